-- The ledger's totals per code beside it: entries, exits and the number of rows, one
-- signed row per ledger change (ESTFIC_TOTAL), folded per code together with ESTSALDO.
-- Unlike ESTSALDO a code whose rows cancel keeps its row, so that the reports of the
-- stock up to a date and of a period know which codes have rows. They read these
-- totals and take off only the ledger rows outside the dates they ask for. The trigger
-- and the first rows (the whole ledger summed per code) come in one transaction; a
-- database that has the trigger is left as it is.
-- @quando-falta gatilho ESTFIC_TOTAL
CREATE TABLE ESTTOTAL (
  CODIGO VARCHAR(14),
  ENTRADA DOUBLE PRECISION,
  SAIDA DOUBLE PRECISION,
  LINHAS INTEGER
);

CREATE INDEX ESTTOTAL_CODIGO ON ESTTOTAL (CODIGO);

-- @transacao reservando ESTFIC
SET TERM ^ ;

CREATE TRIGGER ESTFIC_TOTAL FOR ESTFIC ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 11 AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.CODIGO IS NOT DISTINCT FROM OLD.CODIGO AND NEW.ENTRADA IS NOT DISTINCT FROM OLD.ENTRADA
        AND NEW.SAIDA IS NOT DISTINCT FROM OLD.SAIDA) THEN EXIT;
  IF (UPDATING OR DELETING) THEN
    INSERT INTO ESTTOTAL (CODIGO, ENTRADA, SAIDA, LINHAS)
      VALUES (OLD.CODIGO, -COALESCE(OLD.ENTRADA, 0), -COALESCE(OLD.SAIDA, 0), -1);
  IF (INSERTING OR UPDATING) THEN
    INSERT INTO ESTTOTAL (CODIGO, ENTRADA, SAIDA, LINHAS)
      VALUES (NEW.CODIGO, COALESCE(NEW.ENTRADA, 0), COALESCE(NEW.SAIDA, 0), 1);
END^

SET TERM ; ^

DELETE FROM ESTTOTAL;
INSERT INTO ESTTOTAL (CODIGO, ENTRADA, SAIDA, LINHAS)
  SELECT CODIGO, SUM(COALESCE(ENTRADA, 0)), SUM(COALESCE(SAIDA, 0)), COUNT(*) FROM ESTFIC GROUP BY CODIGO;
-- @fim
-- @fim
