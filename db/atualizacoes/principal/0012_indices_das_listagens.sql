-- Indexes the title listings read by: receivables by due and settlement date, payables
-- by due, issue and settlement date and by supplier. Each one is skipped where an
-- index on the same columns in the same direction exists.
CREATE INDEX RECARQ_VENCIMENTO ON RECARQ (VENCIMENTO);
CREATE INDEX RECARQ_BAIXA ON RECARQ (BAIXA);
CREATE INDEX PAGARQ_VENCIMENTO ON PAGARQ (VENCIMENTO);
CREATE INDEX PAGARQ_EMISSAO ON PAGARQ (EMISSAO);
CREATE INDEX PAGARQ_BAIXA ON PAGARQ (BAIXA);
CREATE INDEX PAGARQ_CODIGO ON PAGARQ (CODIGO);
-- The sale of a credit sale's cheques travels with them to the cheques database.
ALTER TABLE CHEQUESPENDENTES ADD NFISCAL INTEGER;
