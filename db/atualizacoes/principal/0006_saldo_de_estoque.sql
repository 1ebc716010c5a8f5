-- Stock kept beside the ledger: one signed row per ledger change (ESTFIC_SALDO),
-- folded into one row per product from time to time. Its sum per code is the
-- ledger's ENTRADA minus SAIDA. The trigger and the first rows (the whole ledger
-- summed per code) come in one transaction, so the trigger never exists without the
-- rows; a database that has the trigger is left as it is.
-- @quando-falta gatilho ESTFIC_SALDO
CREATE TABLE ESTSALDO (
  CODIGO VARCHAR(14),
  QTD DOUBLE PRECISION
);

-- @transacao reservando ESTFIC
SET TERM ^ ;

CREATE TRIGGER ESTFIC_SALDO FOR ESTFIC ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.CODIGO IS NOT DISTINCT FROM OLD.CODIGO AND NEW.ENTRADA IS NOT DISTINCT FROM OLD.ENTRADA
        AND NEW.SAIDA IS NOT DISTINCT FROM OLD.SAIDA) THEN EXIT;
  IF (UPDATING OR DELETING) THEN
    INSERT INTO ESTSALDO (CODIGO, QTD) VALUES (OLD.CODIGO, COALESCE(OLD.SAIDA, 0) - COALESCE(OLD.ENTRADA, 0));
  IF (INSERTING OR UPDATING) THEN
    INSERT INTO ESTSALDO (CODIGO, QTD) VALUES (NEW.CODIGO, COALESCE(NEW.ENTRADA, 0) - COALESCE(NEW.SAIDA, 0));
END^

SET TERM ; ^

DELETE FROM ESTSALDO;
INSERT INTO ESTSALDO (CODIGO, QTD)
  SELECT CODIGO, SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) FROM ESTFIC GROUP BY CODIGO;
-- @fim
-- @fim
