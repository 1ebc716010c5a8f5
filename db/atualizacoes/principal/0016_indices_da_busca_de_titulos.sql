-- Indexes the title search pages by: receivable and payable titles in issue-date
-- order, both ways, so each page of the grid is one indexed range whatever the
-- number of titles found. Each one is skipped where an index on the same columns in
-- the same direction exists.
CREATE INDEX RECARQ_EMISSAO_ID ON RECARQ (EMISSAO, ID);
CREATE DESCENDING INDEX RECARQ_EMISSAO_ID_DESC ON RECARQ (EMISSAO, ID);
CREATE INDEX PAGARQ_EMISSAO_ID ON PAGARQ (EMISSAO, ID);
CREATE DESCENDING INDEX PAGARQ_EMISSAO_ID_DESC ON PAGARQ (EMISSAO, ID);
