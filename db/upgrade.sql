-- Brings the tables of the current database made by older versions up to date: every text column
-- gets the binary NO PAD collation ('A ' <> 'A'). Changes nothing when all are up to date.
-- One compound statement: run it with a delimiter that does not occur in it (mariadb --delimiter='$$').
BEGIN NOT ATOMIC
  FOR t IN (SELECT DISTINCT TABLE_NAME AS name FROM information_schema.COLUMNS
            WHERE TABLE_SCHEMA = DATABASE() AND COLLATION_NAME IS NOT NULL
              AND COLLATION_NAME <> 'utf8mb4_nopad_bin') DO
    EXECUTE IMMEDIATE CONCAT('ALTER TABLE `', REPLACE(t.name, '`', '``'),
                             '` CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin');
  END FOR;
END
