-- Passwords are stored as a salted hash: an older SENHA, made for plain passwords of 10
-- characters, is widened to the hash's column. Widening keeps every value.
ALTER TABLE QUINTOR ALTER COLUMN SENHA TYPE VARCHAR(120);
