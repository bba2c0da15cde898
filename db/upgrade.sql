-- Brings the tables of the current database made by older versions up to date: tables of newer
-- versions are added (as schema.sql makes them), and every text column gets the binary NO PAD
-- collation ('A ' <> 'A'). Changes nothing when all are up to date.
-- One compound statement: run it with a delimiter that does not occur in it (mariadb --delimiter='$$').
BEGIN NOT ATOMIC
  -- Older versions counted failed logins by the PC's clock; the server's count starts afresh.
  DROP TABLE IF EXISTS `login_failures`;
  CREATE TABLE IF NOT EXISTS `login_throttle` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `范围` VARCHAR(8) NOT NULL,
    `名称` VARCHAR(255) NOT NULL,
    `连续失败次数` INT NOT NULL DEFAULT 0,
    `最后失败时间` DATETIME(6) DEFAULT NULL,
    UNIQUE KEY `uq_login_throttle_范围_名称` (`范围`, `名称`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  CREATE TABLE IF NOT EXISTS `backup_log` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `时间` VARCHAR(32) NOT NULL,
    `文件` VARCHAR(255) NOT NULL,
    `大小` BIGINT NOT NULL DEFAULT 0,
    `表数` INT NOT NULL DEFAULT 0,
    `行数` BIGINT NOT NULL DEFAULT 0,
    `结果` VARCHAR(16) NOT NULL,
    `原因` VARCHAR(1000) DEFAULT NULL,
    KEY `ix_backup_log_时间` (`时间`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  CREATE TABLE IF NOT EXISTS `mould_shots` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `模具Id` INT NOT NULL,
    `来源` VARCHAR(16) NOT NULL,
    `报表` VARCHAR(64) DEFAULT NULL,
    `报表Id` INT DEFAULT NULL,
    `日期` VARCHAR(64) DEFAULT NULL,
    `班次` VARCHAR(64) DEFAULT NULL,
    `机台号` VARCHAR(255) DEFAULT NULL,
    `模数` BIGINT NOT NULL DEFAULT 0,
    `录入员` VARCHAR(255) DEFAULT NULL,
    `时间` VARCHAR(32) DEFAULT NULL,
    KEY `ix_mould_shots_模具Id` (`模具Id`),
    UNIQUE KEY `uq_mould_shots_报表` (`报表`, `报表Id`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  -- Maintenance and repairs of the moulds, each with the mould's shot counter at that moment
  CREATE TABLE IF NOT EXISTS `mould_service` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `模具Id` INT NOT NULL,
    `日期` VARCHAR(64) NOT NULL,
    `类别` VARCHAR(16) NOT NULL,
    `备注` VARCHAR(1000) DEFAULT NULL,
    `模数` BIGINT NOT NULL DEFAULT 0,
    `录入员` VARCHAR(255) DEFAULT NULL,
    `时间` VARCHAR(32) DEFAULT NULL,
    KEY `ix_mould_service_模具Id` (`模具Id`, `日期`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

  -- A mould's own maintenance intervals; a NULL keeps the plant's
  CREATE TABLE IF NOT EXISTS `mould_service_interval` (
    `模具Id` INT PRIMARY KEY,
    `间隔模数` BIGINT DEFAULT NULL,
    `间隔天数` INT DEFAULT NULL
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  CREATE TABLE IF NOT EXISTS `stop_reasons` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `代码` VARCHAR(32) NOT NULL,
    `名称` VARCHAR(255) NOT NULL,
    `类别` VARCHAR(16) NOT NULL,
    `计入计划时间` TINYINT NOT NULL DEFAULT 1,
    UNIQUE KEY `uq_stop_reasons_代码` (`代码`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  IF NOT EXISTS (SELECT 1 FROM `stop_reasons`) THEN
    INSERT INTO `stop_reasons` (`代码`, `名称`, `类别`, `计入计划时间`) VALUES
      ('A', '原因A', '其他', 1), ('B', '原因B', '其他', 1), ('C', '原因C', '其他', 1), ('D', '原因D', '其他', 1);
  END IF;
  CREATE TABLE IF NOT EXISTS `report_stops` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `报表` VARCHAR(16) NOT NULL,
    `报表Id` INT NOT NULL,
    `原因代码` VARCHAR(32) NOT NULL DEFAULT '',
    `分钟` BIGINT NOT NULL DEFAULT 0,
    UNIQUE KEY `uq_report_stops_报表` (`报表`, `报表Id`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  FOR t IN (SELECT DISTINCT TABLE_NAME AS name FROM information_schema.COLUMNS
            WHERE TABLE_SCHEMA = DATABASE() AND COLLATION_NAME IS NOT NULL
              AND COLLATION_NAME <> 'utf8mb4_nopad_bin') DO
    EXECUTE IMMEDIATE CONCAT('ALTER TABLE `', REPLACE(t.name, '`', '``'),
                             '` CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin');
  END FOR;
  CREATE TABLE IF NOT EXISTS `pay_rate` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `姓名` VARCHAR(255) NOT NULL,
    `时薪` DECIMAL(12,4) NOT NULL,
    `录入员` VARCHAR(255) DEFAULT NULL,
    `时间` VARCHAR(32) DEFAULT NULL,
    UNIQUE KEY `uq_pay_rate_姓名` (`姓名`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  CREATE TABLE IF NOT EXISTS `pay_adjustment` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `月份` VARCHAR(7) NOT NULL,
    `作业员` VARCHAR(255) NOT NULL,
    `类别` VARCHAR(16) NOT NULL,
    `数量` VARCHAR(64) DEFAULT NULL,
    `金额` DECIMAL(14,2) NOT NULL,
    `原因` VARCHAR(1000) NOT NULL,
    `录入员` VARCHAR(255) DEFAULT NULL,
    `时间` VARCHAR(32) DEFAULT NULL,
    KEY `ix_pay_adjustment_月份` (`月份`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  CREATE TABLE IF NOT EXISTS `pay_confirmation` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `月份` VARCHAR(7) NOT NULL,
    `确认人` VARCHAR(255) NOT NULL,
    `确认时间` VARCHAR(32) NOT NULL,
    `取消人` VARCHAR(255) DEFAULT NULL,
    `取消时间` VARCHAR(32) DEFAULT NULL,
    KEY `ix_pay_confirmation_月份` (`月份`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  CREATE TABLE IF NOT EXISTS `pay_confirmation_rate` (
    `Id` INT AUTO_INCREMENT PRIMARY KEY,
    `确认Id` INT NOT NULL,
    `姓名` VARCHAR(255) DEFAULT NULL,
    `时薪` VARCHAR(64) DEFAULT NULL,
    KEY `ix_pay_confirmation_rate_确认Id` (`确认Id`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
END
