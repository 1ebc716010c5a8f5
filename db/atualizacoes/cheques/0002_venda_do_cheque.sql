-- The sale a cheque paid (its number, as the stock-ledger rows carry it), written by the
-- credit-sale closing; empty on older cheques. The cheques list reads by customer and
-- by settlement date.
ALTER TABLE CHEQUES ADD NFISCAL INTEGER;
CREATE INDEX CHEQUES_CODCLI ON CHEQUES (CODCLI);
CREATE INDEX CHEQUES_BAIXA ON CHEQUES (BAIXA);
