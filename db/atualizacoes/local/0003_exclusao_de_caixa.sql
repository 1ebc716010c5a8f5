-- A session's delete under way: noted here before the main database's rows go, and
-- taken away with the session's row once they are gone. A process that dies between
-- the two databases leaves the note; the next start finishes the delete.
-- @quando-falta tabela EXCLUSAOCAIXA
CREATE TABLE EXCLUSAOCAIXA (
  TERMINAL INTEGER,
  CAIXA INTEGER
);
-- @fim
