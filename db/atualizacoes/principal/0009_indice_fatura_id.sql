-- The sale lists run newest first: the re-print list reads its pages down this index.
CREATE DESCENDING INDEX FATURA_ID_DESC ON FATURA (ID);
