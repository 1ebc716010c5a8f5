-- A customer's open titles (the debt figure of the customer register) through one
-- index range, whatever the number of titles settled long ago; and the sessions of a
-- terminal (the session picker) as index jumps, one per session and date.
CREATE INDEX RECARQ_CODIGO_BAIXA ON RECARQ (CODIGO, BAIXA);
CREATE INDEX ESTFIC_TERMINAL_CAIXA_DATA ON ESTFIC (TERMINAL, CAIXA, DATA);
