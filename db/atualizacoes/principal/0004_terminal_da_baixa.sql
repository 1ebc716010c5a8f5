-- The settling terminal of a receivable, kept apart from the creating one (TERMINAL).
ALTER TABLE RECARQ ADD TERMINALBAIXA INTEGER;
