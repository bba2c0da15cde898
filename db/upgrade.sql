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
  -- The reasons A-H of the plant's daily report form, added once (A-D were first made without names)
  IF NOT EXISTS (SELECT 1 FROM `stop_reasons` WHERE `代码` IN ('E', 'F', 'G', 'H')) THEN
    INSERT IGNORE INTO `stop_reasons` (`代码`, `名称`, `类别`, `计入计划时间`) VALUES
      ('A', '待料（混料）', '待料', 1), ('B', '待料（切料）', '待料', 1), ('C', '试模', '换模', 1),
      ('D', '换模', '换模', 1), ('E', '清洗模', '其他', 1), ('F', '产品异常处理', '品质', 1),
      ('G', '机台异常处理', '故障', 1), ('H', '其它', '其他', 1);
  END IF;
  -- A-D as first made, named by the form unless the plant has renamed them since
  UPDATE `stop_reasons` SET
    `名称` = CASE `代码` WHEN 'A' THEN '待料（混料）' WHEN 'B' THEN '待料（切料）' WHEN 'C' THEN '试模' ELSE '换模' END,
    `类别` = CASE `代码` WHEN 'A' THEN '待料' WHEN 'B' THEN '待料' ELSE '换模' END
  WHERE `类别` = '其他' AND ((`代码` = 'A' AND `名称` = '原因A') OR (`代码` = 'B' AND `名称` = '原因B') OR
                             (`代码` = 'C' AND `名称` = '原因C') OR (`代码` = 'D' AND `名称` = '原因D'));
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
  -- The values that must be unique in their column (订单号, 工号, 身份证号, 模具型号, 停机原因代码), one
  -- key each, naming the record that holds it; written in the save's transaction, so that a cluster
  -- certifies it and two PCs saving one value on two nodes cannot both commit
  CREATE TABLE IF NOT EXISTS `unique_values` (
    `表名` VARCHAR(64) NOT NULL,
    `列名` VARCHAR(64) NOT NULL,
    `值` VARCHAR(255) NOT NULL,
    `记录Id` INT NOT NULL,
    PRIMARY KEY (`表名`, `列名`, `值`),
    KEY `ix_unique_values_记录Id` (`表名`, `记录Id`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
  -- Values stored before their keys existed: the first row of each keeps it, a later duplicate stays
  -- unkeyed (and keeps its value through a modify).
  INSERT IGNORE INTO `unique_values` (`表名`, `列名`, `值`, `记录Id`)
    SELECT 'po', '订单号', `订单号`, MIN(Id) FROM `po` WHERE TRIM(`订单号`) <> '' GROUP BY `订单号`
    UNION ALL SELECT 'personnel', '工号', `工号`, MIN(Id) FROM `personnel` WHERE TRIM(`工号`) <> '' GROUP BY `工号`
    UNION ALL SELECT 'personnel', '身份证号', `身份证号`, MIN(Id) FROM `personnel` WHERE TRIM(`身份证号`) <> '' GROUP BY `身份证号`
    UNION ALL SELECT 'mould', '模具型号', `模具型号`, MIN(Id) FROM `mould` WHERE TRIM(`模具型号`) <> '' GROUP BY `模具型号`
    UNION ALL SELECT 'stop_reasons', '代码', `代码`, MIN(Id) FROM `stop_reasons` WHERE TRIM(`代码`) <> '' GROUP BY `代码`;
END
