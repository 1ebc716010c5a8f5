-- The lines of one service order (the order form, the sale list, both closings and
-- the service report) through one index range each.
CREATE INDEX ORDARQSERV_CODIGO ON ORDARQSERV (CODIGO);
CREATE INDEX ORDARQPROD_CODIGO ON ORDARQPROD (CODIGO);

-- One order per number, so that two orders never share their lines. An older shop
-- may already hold two orders of one number: its index stays plain, and opening a
-- new order checks in the insert itself that the number is free.
-- @quando-falta indice ORDSERVICO_NUMERO
SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT CODIGO FROM ORDSERVICO GROUP BY CODIGO HAVING COUNT(*) > 1)) THEN
    EXECUTE STATEMENT 'CREATE INDEX ORDSERVICO_NUMERO ON ORDSERVICO (CODIGO)';
  ELSE
    EXECUTE STATEMENT 'CREATE UNIQUE INDEX ORDSERVICO_NUMERO ON ORDSERVICO (CODIGO)';
END^

SET TERM ; ^
-- @fim
