-- Indexes the stock reports read by: ledger rows by date (a period, the stock up to a
-- day) and the monthly snapshot by month and product. Each one is skipped where an
-- index on the same columns in the same direction exists.
CREATE INDEX ESTFIC_DATA ON ESTFIC (DATA);
CREATE INDEX MEMORIA_MES_CODIGO ON MEMORIA (MES, CODIGO);
