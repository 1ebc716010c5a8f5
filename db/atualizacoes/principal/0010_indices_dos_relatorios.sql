-- Indexes the cash and staff reports read by: stock-ledger rows by session number (every
-- terminal), by salesperson and session, and by customer; titles by issue date. Each one
-- is skipped where an index on the same columns in the same direction exists.
CREATE INDEX ESTFIC_CAIXA ON ESTFIC (CAIXA);
CREATE INDEX ESTFIC_VENDEDOR_CAIXA ON ESTFIC (VENDEDOR, CAIXA);
CREATE INDEX ESTFIC_CLIENTE ON ESTFIC (CLIENTE);
CREATE INDEX RECARQ_EMISSAO ON RECARQ (EMISSAO);
