-- The version row: the number of the last script this database has taken and the
-- signature of its catalogue when the upgrade last left it (the upgrade's own row).
CREATE TABLE ESQUEMA (
  VERSAO INTEGER NOT NULL,
  ASSINATURA VARCHAR(40)
);
