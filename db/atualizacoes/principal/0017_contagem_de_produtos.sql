-- The number of products kept beside PRODUTOS: one signed row per product added or
-- deleted (PRODUTOS_CONTA), never an update of a shared row, so terminals adding
-- products at once never wait on each other and a rolled-back change takes its row
-- with it. The count is the rows' sum; the rows are folded into one now and then. The
-- trigger and the first row (the products counted once) come in one transaction; a
-- database that has the trigger is left as it is.
-- @quando-falta gatilho PRODUTOS_CONTA
CREATE TABLE PRODCONTA (
  QTD INTEGER
);

-- @transacao reservando PRODUTOS
SET TERM ^ ;

CREATE TRIGGER PRODUTOS_CONTA FOR PRODUTOS ACTIVE AFTER INSERT OR DELETE POSITION 10 AS
BEGIN
  IF (INSERTING) THEN
    INSERT INTO PRODCONTA (QTD) VALUES (1);
  ELSE
    INSERT INTO PRODCONTA (QTD) VALUES (-1);
END^

SET TERM ; ^

DELETE FROM PRODCONTA;
INSERT INTO PRODCONTA (QTD) SELECT COUNT(*) FROM PRODUTOS;
-- @fim
-- @fim
