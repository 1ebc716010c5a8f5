-- The cheques of a credit sale, written in the sale's own transaction and kept here
-- until the cheques database holds them. A process that dies between the two commits
-- leaves them here; the next start moves them.
-- @quando-falta tabela CHEQUESPENDENTES
CREATE TABLE CHEQUESPENDENTES (
  ID INTEGER NOT NULL PRIMARY KEY,
  BANCO DOUBLE PRECISION,
  CHEQUE DOUBLE PRECISION,
  CONTA DOUBLE PRECISION,
  EMISSAO DATE,
  VENCIMENTO DATE,
  VALOR DOUBLE PRECISION,
  CODCLI INTEGER,
  NOMEEMITENTE VARCHAR(120),
  FATURA VARCHAR(48),
  VENDEDOR INTEGER,
  TERMINAL INTEGER,
  CAIXA INTEGER
);

CREATE GENERATOR CHEQUESPENDENTES;
-- @fim
