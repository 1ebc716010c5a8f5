-- The months of the stock snapshot, one row each: a run of "Gerar" takes its month's
-- row before it reads or writes anything else, in the transaction that stores the
-- month, so two stations storing one month at once meet on this row and the second is
-- refused, whether the month was stored before or not.
CREATE TABLE MEMORIAMES (
  MES VARCHAR(6) NOT NULL PRIMARY KEY
);
