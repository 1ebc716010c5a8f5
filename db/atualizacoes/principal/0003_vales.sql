-- Employee vouchers: the table, its generator and its trigger, made together when the
-- table is missing. A generator left from older data is used as it stands; the trigger
-- numbers every row, whatever ID it brought.
-- @quando-falta tabela VALES
CREATE TABLE VALES (
  ID INTEGER NOT NULL,
  CODIGO INTEGER,
  DATA DATE,
  HISTORICO VARCHAR(40),
  DEBITO DECIMAL(12,2),
  CREDITO DECIMAL(12,2)
);

CREATE GENERATOR VALES;

SET TERM ^ ;

CREATE TRIGGER vales_bi0 FOR VALES ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  NEW.ID = GEN_ID(VALES, 1);
END^

SET TERM ; ^
-- @fim
