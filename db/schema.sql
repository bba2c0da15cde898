-- Varnok production management: database tables.
-- Run against the selected database on first start. Creates missing tables
-- only and never drops or changes existing data, so it is safe to run again.
-- All values are kept as text (dates as yyyy-MM-dd text), binary NO PAD
-- collation so that look-ups and duplicate checks are exact: 'A ' <> 'A'.
-- upgrade.sql brings tables made by older versions to the same collation.

-- Login accounts (password column holds an Argon2id hash string)
CREATE TABLE IF NOT EXISTS `user` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `用户名` VARCHAR(255) DEFAULT NULL,
  `密码` VARCHAR(255) DEFAULT NULL,
  `注册日期` VARCHAR(64) DEFAULT NULL,
  KEY `idx_user_用户名` (`用户名`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Failed logins in a row per account name typed (known or not) and per PC (范围 账号 or 电脑), timed
-- by this server's clock, for the growing wait after five; a try is counted before its password is
-- checked, and the rows go when the right password is given (upgrade.sql makes the same table)
CREATE TABLE IF NOT EXISTS `login_throttle` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `范围` VARCHAR(8) NOT NULL,
  `名称` VARCHAR(255) NOT NULL,
  `连续失败次数` INT NOT NULL DEFAULT 0,
  `最后失败时间` DATETIME(6) DEFAULT NULL,
  UNIQUE KEY `uq_login_throttle_范围_名称` (`范围`, `名称`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- One row per backup run: the file, what it held and whether its restore was verified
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

-- The shots each mould made, one row per moulding report (and per hand adjustment): 已生产模数
-- of `mould` is kept equal to their sum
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

-- Company details, a single row with Id 1
CREATE TABLE IF NOT EXISTS `company` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `公司名称` VARCHAR(255) DEFAULT NULL,
  `地址` VARCHAR(255) DEFAULT NULL,
  `电话` VARCHAR(64) DEFAULT NULL,
  `邮箱` VARCHAR(255) DEFAULT NULL,
  `网站` VARCHAR(255) DEFAULT NULL,
  `联系人` VARCHAR(255) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Product master data, one row per product model
CREATE TABLE IF NOT EXISTS `data_base` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `客户名称` VARCHAR(255) DEFAULT NULL,
  `客户料号` VARCHAR(255) DEFAULT NULL,
  `模具编号` VARCHAR(255) DEFAULT NULL,
  `存放位置` VARCHAR(255) DEFAULT NULL,
  `穴数` VARCHAR(64) DEFAULT NULL,
  `损坏穴数` VARCHAR(64) DEFAULT NULL,
  `尺寸规格` VARCHAR(255) DEFAULT NULL,
  `模具数量` VARCHAR(64) DEFAULT NULL,
  `图纸编号` VARCHAR(255) DEFAULT NULL,
  `物料名称` VARCHAR(255) DEFAULT NULL,
  `材质` VARCHAR(255) DEFAULT NULL,
  `成品库存` VARCHAR(64) DEFAULT NULL,
  `产品颜色` VARCHAR(255) DEFAULT NULL,
  `每模料重` VARCHAR(64) DEFAULT NULL,
  `硬度` VARCHAR(64) DEFAULT NULL,
  `成型产能模` VARCHAR(64) DEFAULT NULL,
  `每班用料` VARCHAR(64) DEFAULT NULL,
  `不良率` VARCHAR(64) DEFAULT NULL,
  `裁切尺寸` VARCHAR(255) DEFAULT NULL,
  `成型单价` VARCHAR(64) DEFAULT NULL,
  `每模条数` VARCHAR(64) DEFAULT NULL,
  `拆边产能` VARCHAR(64) DEFAULT NULL,
  `拆边单价` VARCHAR(64) DEFAULT NULL,
  `检查产能` VARCHAR(64) DEFAULT NULL,
  `检查单价` VARCHAR(64) DEFAULT NULL,
  `料单重` VARCHAR(64) DEFAULT NULL,
  `是否预警` VARCHAR(64) DEFAULT NULL,
  `预警高` VARCHAR(64) DEFAULT NULL,
  `预警低` VARCHAR(64) DEFAULT NULL,
  `本厂料号` VARCHAR(255) DEFAULT NULL,
  `成型时间` VARCHAR(64) DEFAULT NULL,
  `成型压力` VARCHAR(255) DEFAULT NULL,
  `成型温度` VARCHAR(255) DEFAULT NULL,
  `出库单价` VARCHAR(64) DEFAULT NULL,
  KEY `idx_data_base_产品型号` (`产品型号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Snapshot of a product's stock data, one row per product save
CREATE TABLE IF NOT EXISTS `inventory` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `客户名称` VARCHAR(255) DEFAULT NULL,
  `客户料号` VARCHAR(255) DEFAULT NULL,
  `模具编号` VARCHAR(255) DEFAULT NULL,
  `尺寸规格` VARCHAR(255) DEFAULT NULL,
  `物料名称` VARCHAR(255) DEFAULT NULL,
  `材质` VARCHAR(255) DEFAULT NULL,
  `成品库存` VARCHAR(64) DEFAULT NULL,
  `产品颜色` VARCHAR(255) DEFAULT NULL,
  `硬度` VARCHAR(64) DEFAULT NULL,
  `预警高` VARCHAR(64) DEFAULT NULL,
  `预警低` VARCHAR(64) DEFAULT NULL,
  `本厂料号` VARCHAR(255) DEFAULT NULL,
  KEY `idx_inventory_产品型号` (`产品型号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Stock-warning list, emptied when the main window opens
CREATE TABLE IF NOT EXISTS `cpyj` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `产品型号` VARCHAR(255) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Customer orders
CREATE TABLE IF NOT EXISTS `po` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `下单日期` VARCHAR(64) DEFAULT NULL,
  `订单号` VARCHAR(255) DEFAULT NULL,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `客户名称` VARCHAR(255) DEFAULT NULL,
  `物料名称` VARCHAR(255) DEFAULT NULL,
  `尺寸规格` VARCHAR(255) DEFAULT NULL,
  `材质` VARCHAR(255) DEFAULT NULL,
  `客户料号` VARCHAR(255) DEFAULT NULL,
  `订单数` VARCHAR(64) DEFAULT NULL,
  `纳期` VARCHAR(255) DEFAULT NULL,
  `可否分批` VARCHAR(64) DEFAULT NULL,
  `剩余单数` VARCHAR(64) DEFAULT NULL,
  `预计生产日期` VARCHAR(64) DEFAULT NULL,
  `预计完成日期` VARCHAR(64) DEFAULT NULL,
  `预计用料` VARCHAR(64) DEFAULT NULL,
  `是否完成` VARCHAR(64) DEFAULT NULL,
  `拆边余单` VARCHAR(64) DEFAULT NULL,
  `检查余单` VARCHAR(64) DEFAULT NULL,
  `客户订单号` VARCHAR(255) DEFAULT NULL,
  `产品颜色` VARCHAR(255) DEFAULT NULL,
  `成品库存` VARCHAR(64) DEFAULT NULL,
  `订单类别` VARCHAR(64) DEFAULT NULL,
  KEY `idx_po_订单号` (`订单号`),
  KEY `idx_po_产品型号` (`产品型号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Moulding schedule
CREATE TABLE IF NOT EXISTS `cxpd` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `排单日期` VARCHAR(64) DEFAULT NULL,
  `订单号` VARCHAR(255) DEFAULT NULL,
  `机台号` VARCHAR(255) DEFAULT NULL,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `订单数量` VARCHAR(64) DEFAULT NULL,
  `出货日期` VARCHAR(255) DEFAULT NULL,
  `已生产数` VARCHAR(64) DEFAULT NULL,
  `需生产数` VARCHAR(64) DEFAULT NULL,
  `日产能` VARCHAR(64) DEFAULT NULL,
  `标准产能` VARCHAR(64) DEFAULT NULL,
  `产生工时` VARCHAR(64) DEFAULT NULL,
  `模具位置` VARCHAR(255) DEFAULT NULL,
  `硬度颜色` VARCHAR(255) DEFAULT NULL,
  `开始日期` VARCHAR(64) DEFAULT NULL,
  `结束日期` VARCHAR(64) DEFAULT NULL,
  `第1天` VARCHAR(64) DEFAULT NULL,
  `第2天` VARCHAR(64) DEFAULT NULL,
  `第3天` VARCHAR(64) DEFAULT NULL,
  `第4天` VARCHAR(64) DEFAULT NULL,
  `第5天` VARCHAR(64) DEFAULT NULL,
  `第6天` VARCHAR(64) DEFAULT NULL,
  `第7天` VARCHAR(64) DEFAULT NULL,
  `录入员` VARCHAR(255) DEFAULT NULL,
  KEY `idx_cxpd_订单号` (`订单号`),
  KEY `idx_cxpd_产品型号` (`产品型号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Trimming schedule
CREATE TABLE IF NOT EXISTS `cbpd` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `排单日期` VARCHAR(64) DEFAULT NULL,
  `订单号` VARCHAR(255) DEFAULT NULL,
  `机台号` VARCHAR(255) DEFAULT NULL,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `订单数量` VARCHAR(64) DEFAULT NULL,
  `出货日期` VARCHAR(255) DEFAULT NULL,
  `已生产数` VARCHAR(64) DEFAULT NULL,
  `需生产数` VARCHAR(64) DEFAULT NULL,
  `日产能` VARCHAR(64) DEFAULT NULL,
  `标准产能` VARCHAR(64) DEFAULT NULL,
  `产生工时` VARCHAR(64) DEFAULT NULL,
  `模具位置` VARCHAR(255) DEFAULT NULL,
  `硬度颜色` VARCHAR(255) DEFAULT NULL,
  `开始日期` VARCHAR(64) DEFAULT NULL,
  `结束日期` VARCHAR(64) DEFAULT NULL,
  `第1天` VARCHAR(64) DEFAULT NULL,
  `第2天` VARCHAR(64) DEFAULT NULL,
  `第3天` VARCHAR(64) DEFAULT NULL,
  `第4天` VARCHAR(64) DEFAULT NULL,
  `第5天` VARCHAR(64) DEFAULT NULL,
  `第6天` VARCHAR(64) DEFAULT NULL,
  `第7天` VARCHAR(64) DEFAULT NULL,
  `录入员` VARCHAR(255) DEFAULT NULL,
  KEY `idx_cbpd_订单号` (`订单号`),
  KEY `idx_cbpd_产品型号` (`产品型号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Inspection schedule
CREATE TABLE IF NOT EXISTS `jcpd` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `排单日期` VARCHAR(64) DEFAULT NULL,
  `订单号` VARCHAR(255) DEFAULT NULL,
  `机台号` VARCHAR(255) DEFAULT NULL,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `订单数量` VARCHAR(64) DEFAULT NULL,
  `出货日期` VARCHAR(255) DEFAULT NULL,
  `已生产数` VARCHAR(64) DEFAULT NULL,
  `需生产数` VARCHAR(64) DEFAULT NULL,
  `日产能` VARCHAR(64) DEFAULT NULL,
  `标准产能` VARCHAR(64) DEFAULT NULL,
  `产生工时` VARCHAR(64) DEFAULT NULL,
  `模具位置` VARCHAR(255) DEFAULT NULL,
  `硬度颜色` VARCHAR(255) DEFAULT NULL,
  `开始日期` VARCHAR(64) DEFAULT NULL,
  `结束日期` VARCHAR(64) DEFAULT NULL,
  `第1天` VARCHAR(64) DEFAULT NULL,
  `第2天` VARCHAR(64) DEFAULT NULL,
  `第3天` VARCHAR(64) DEFAULT NULL,
  `第4天` VARCHAR(64) DEFAULT NULL,
  `第5天` VARCHAR(64) DEFAULT NULL,
  `第6天` VARCHAR(64) DEFAULT NULL,
  `第7天` VARCHAR(64) DEFAULT NULL,
  `录入员` VARCHAR(255) DEFAULT NULL,
  KEY `idx_jcpd_订单号` (`订单号`),
  KEY `idx_jcpd_产品型号` (`产品型号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Moulding daily reports
CREATE TABLE IF NOT EXISTS `cxrb` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `生产日期` VARCHAR(64) DEFAULT NULL,
  `机台号` VARCHAR(255) DEFAULT NULL,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `客户名称` VARCHAR(255) DEFAULT NULL,
  `材质` VARCHAR(255) DEFAULT NULL,
  `料号` VARCHAR(255) DEFAULT NULL,
  `尺寸规格` VARCHAR(255) DEFAULT NULL,
  `班次` VARCHAR(64) DEFAULT NULL,
  `穴数` VARCHAR(64) DEFAULT NULL,
  `模数` VARCHAR(64) DEFAULT NULL,
  `开始时间` VARCHAR(64) DEFAULT NULL,
  `结束时间` VARCHAR(64) DEFAULT NULL,
  `作业工时` VARCHAR(64) DEFAULT NULL,
  `除外时间` VARCHAR(64) DEFAULT NULL,
  `总时间` VARCHAR(64) DEFAULT NULL,
  `作业员` VARCHAR(255) DEFAULT NULL,
  `不良率` VARCHAR(64) DEFAULT NULL,
  `不良总数` VARCHAR(64) DEFAULT NULL,
  `缺料` VARCHAR(64) DEFAULT NULL,
  `异物` VARCHAR(64) DEFAULT NULL,
  `麻面` VARCHAR(64) DEFAULT NULL,
  `包风` VARCHAR(64) DEFAULT NULL,
  `尺寸` VARCHAR(64) DEFAULT NULL,
  `落地` VARCHAR(64) DEFAULT NULL,
  `粘模` VARCHAR(64) DEFAULT NULL,
  `其他` VARCHAR(64) DEFAULT NULL,
  `除外原因` TEXT DEFAULT NULL,
  `录入员` VARCHAR(255) DEFAULT NULL,
  `订单号` VARCHAR(255) DEFAULT NULL,
  `作业数` VARCHAR(64) DEFAULT NULL,
  `标准产能` VARCHAR(64) DEFAULT NULL,
  `批次` VARCHAR(255) DEFAULT NULL,
  `总价` VARCHAR(64) DEFAULT NULL,
  `成型单价` VARCHAR(64) DEFAULT NULL,
  `IPQC确认` VARCHAR(255) DEFAULT NULL,
  `是否计时` VARCHAR(64) DEFAULT NULL,
  KEY `idx_cxrb_订单号` (`订单号`),
  KEY `idx_cxrb_产品型号` (`产品型号`),
  KEY `idx_cxrb_生产日期` (`生产日期`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Trimming daily reports
CREATE TABLE IF NOT EXISTS `cbrb` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `生产日期` VARCHAR(64) DEFAULT NULL,
  `机台号` VARCHAR(255) DEFAULT NULL,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `客户名称` VARCHAR(255) DEFAULT NULL,
  `材质` VARCHAR(255) DEFAULT NULL,
  `料号` VARCHAR(255) DEFAULT NULL,
  `尺寸规格` VARCHAR(255) DEFAULT NULL,
  `班次` VARCHAR(64) DEFAULT NULL,
  `穴数` VARCHAR(64) DEFAULT NULL,
  `模数` VARCHAR(64) DEFAULT NULL,
  `开始时间` VARCHAR(64) DEFAULT NULL,
  `结束时间` VARCHAR(64) DEFAULT NULL,
  `作业工时` VARCHAR(64) DEFAULT NULL,
  `除外时间` VARCHAR(64) DEFAULT NULL,
  `总时间` VARCHAR(64) DEFAULT NULL,
  `作业员` VARCHAR(255) DEFAULT NULL,
  `不良率` VARCHAR(64) DEFAULT NULL,
  `不良总数` VARCHAR(64) DEFAULT NULL,
  `缺料` VARCHAR(64) DEFAULT NULL,
  `异物` VARCHAR(64) DEFAULT NULL,
  `麻面` VARCHAR(64) DEFAULT NULL,
  `包风` VARCHAR(64) DEFAULT NULL,
  `尺寸` VARCHAR(64) DEFAULT NULL,
  `落地` VARCHAR(64) DEFAULT NULL,
  `粘模` VARCHAR(64) DEFAULT NULL,
  `其他` VARCHAR(64) DEFAULT NULL,
  `除外原因` TEXT DEFAULT NULL,
  `录入员` VARCHAR(255) DEFAULT NULL,
  `订单号` VARCHAR(255) DEFAULT NULL,
  `作业数` VARCHAR(64) DEFAULT NULL,
  `标准产能` VARCHAR(64) DEFAULT NULL,
  `批次` VARCHAR(255) DEFAULT NULL,
  `总价` VARCHAR(64) DEFAULT NULL,
  `成型单价` VARCHAR(64) DEFAULT NULL,
  `IPQC确认` VARCHAR(255) DEFAULT NULL,
  `是否计时` VARCHAR(64) DEFAULT NULL,
  KEY `idx_cbrb_订单号` (`订单号`),
  KEY `idx_cbrb_产品型号` (`产品型号`),
  KEY `idx_cbrb_生产日期` (`生产日期`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Inspection daily reports
CREATE TABLE IF NOT EXISTS `jcrb` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `生产日期` VARCHAR(64) DEFAULT NULL,
  `机台号` VARCHAR(255) DEFAULT NULL,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `客户名称` VARCHAR(255) DEFAULT NULL,
  `材质` VARCHAR(255) DEFAULT NULL,
  `料号` VARCHAR(255) DEFAULT NULL,
  `尺寸规格` VARCHAR(255) DEFAULT NULL,
  `班次` VARCHAR(64) DEFAULT NULL,
  `穴数` VARCHAR(64) DEFAULT NULL,
  `模数` VARCHAR(64) DEFAULT NULL,
  `开始时间` VARCHAR(64) DEFAULT NULL,
  `结束时间` VARCHAR(64) DEFAULT NULL,
  `作业工时` VARCHAR(64) DEFAULT NULL,
  `除外时间` VARCHAR(64) DEFAULT NULL,
  `总时间` VARCHAR(64) DEFAULT NULL,
  `作业员` VARCHAR(255) DEFAULT NULL,
  `不良率` VARCHAR(64) DEFAULT NULL,
  `不良总数` VARCHAR(64) DEFAULT NULL,
  `缺料` VARCHAR(64) DEFAULT NULL,
  `异物` VARCHAR(64) DEFAULT NULL,
  `麻面` VARCHAR(64) DEFAULT NULL,
  `包风` VARCHAR(64) DEFAULT NULL,
  `尺寸` VARCHAR(64) DEFAULT NULL,
  `落地` VARCHAR(64) DEFAULT NULL,
  `粘模` VARCHAR(64) DEFAULT NULL,
  `其他` VARCHAR(64) DEFAULT NULL,
  `除外原因` TEXT DEFAULT NULL,
  `录入员` VARCHAR(255) DEFAULT NULL,
  `订单号` VARCHAR(255) DEFAULT NULL,
  `作业数` VARCHAR(64) DEFAULT NULL,
  `标准产能` VARCHAR(64) DEFAULT NULL,
  `批次` VARCHAR(255) DEFAULT NULL,
  `总价` VARCHAR(64) DEFAULT NULL,
  `成型单价` VARCHAR(64) DEFAULT NULL,
  `IPQC确认` VARCHAR(255) DEFAULT NULL,
  `是否计时` VARCHAR(64) DEFAULT NULL,
  KEY `idx_jcrb_订单号` (`订单号`),
  KEY `idx_jcrb_产品型号` (`产品型号`),
  KEY `idx_jcrb_生产日期` (`生产日期`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Finished goods booked into the warehouse
CREATE TABLE IF NOT EXISTS `rkrb` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `订单号` VARCHAR(255) DEFAULT NULL,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `生产日期` VARCHAR(64) DEFAULT NULL,
  `入库日期` VARCHAR(64) DEFAULT NULL,
  `入库数量` VARCHAR(64) DEFAULT NULL,
  `填表人` VARCHAR(255) DEFAULT NULL,
  `确认人` VARCHAR(255) DEFAULT NULL,
  `录入员` VARCHAR(255) DEFAULT NULL,
  `材料批号` VARCHAR(255) DEFAULT NULL,
  `客户名称` VARCHAR(255) DEFAULT NULL,
  `材质` VARCHAR(255) DEFAULT NULL,
  `料号` VARCHAR(255) DEFAULT NULL,
  `尺寸规格` VARCHAR(255) DEFAULT NULL,
  `生产月` VARCHAR(64) DEFAULT NULL,
  `入库月` VARCHAR(64) DEFAULT NULL,
  KEY `idx_rkrb_订单号` (`订单号`),
  KEY `idx_rkrb_产品型号` (`产品型号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Finished goods shipped out of the warehouse
CREATE TABLE IF NOT EXISTS `ckrb` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `订单号` VARCHAR(255) DEFAULT NULL,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `生产日期` VARCHAR(64) DEFAULT NULL,
  `出库日期` VARCHAR(64) DEFAULT NULL,
  `出库数量` VARCHAR(64) DEFAULT NULL,
  `填表人` VARCHAR(255) DEFAULT NULL,
  `确认人` VARCHAR(255) DEFAULT NULL,
  `录入员` VARCHAR(255) DEFAULT NULL,
  `材料批号` VARCHAR(255) DEFAULT NULL,
  `客户名称` VARCHAR(255) DEFAULT NULL,
  `材质` VARCHAR(255) DEFAULT NULL,
  `料号` VARCHAR(255) DEFAULT NULL,
  `尺寸规格` VARCHAR(255) DEFAULT NULL,
  `生产月` VARCHAR(64) DEFAULT NULL,
  `出库月` VARCHAR(64) DEFAULT NULL,
  KEY `idx_ckrb_订单号` (`订单号`),
  KEY `idx_ckrb_产品型号` (`产品型号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Employees
CREATE TABLE IF NOT EXISTS `personnel` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `姓名` VARCHAR(255) DEFAULT NULL,
  `部门` VARCHAR(255) DEFAULT NULL,
  `职位` VARCHAR(255) DEFAULT NULL,
  `入职日期` VARCHAR(64) DEFAULT NULL,
  `身份证号` VARCHAR(64) DEFAULT NULL,
  `家庭住址` VARCHAR(255) DEFAULT NULL,
  `联系电话` VARCHAR(64) DEFAULT NULL,
  `工号` VARCHAR(64) DEFAULT NULL,
  `岗位` VARCHAR(255) DEFAULT NULL,
  `离职日期` VARCHAR(64) DEFAULT NULL,
  `离职原因` TEXT DEFAULT NULL,
  `是否住厂` VARCHAR(64) DEFAULT NULL,
  `宿舍` VARCHAR(255) DEFAULT NULL,
  KEY `idx_personnel_姓名` (`姓名`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Transfers, leave and absence of employees
CREATE TABLE IF NOT EXISTS `ptransfer` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `姓名` VARCHAR(255) DEFAULT NULL,
  `原部门` VARCHAR(255) DEFAULT NULL,
  `原职位` VARCHAR(255) DEFAULT NULL,
  `原岗位` VARCHAR(255) DEFAULT NULL,
  `入职日期` VARCHAR(64) DEFAULT NULL,
  `工号` VARCHAR(64) DEFAULT NULL,
  `现部门` VARCHAR(255) DEFAULT NULL,
  `现职位` VARCHAR(255) DEFAULT NULL,
  `现岗位` VARCHAR(255) DEFAULT NULL,
  `开始日期` VARCHAR(64) DEFAULT NULL,
  `结束日期` VARCHAR(64) DEFAULT NULL,
  `请假天数` VARCHAR(64) DEFAULT NULL,
  `原因概述` TEXT DEFAULT NULL,
  `旷工天数` VARCHAR(64) DEFAULT NULL,
  `月份` VARCHAR(64) DEFAULT NULL,
  `次数` VARCHAR(64) DEFAULT NULL,
  KEY `idx_ptransfer_姓名` (`姓名`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Equipment register
CREATE TABLE IF NOT EXISTS `equipment` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `资材编号` VARCHAR(255) DEFAULT NULL,
  `设备编号` VARCHAR(255) DEFAULT NULL,
  `设备名称` VARCHAR(255) DEFAULT NULL,
  `使用部门` VARCHAR(255) DEFAULT NULL,
  `购入日期` VARCHAR(64) DEFAULT NULL,
  `存放位置` VARCHAR(255) DEFAULT NULL,
  `设备状态` VARCHAR(64) DEFAULT NULL,
  `备注` TEXT DEFAULT NULL,
  KEY `idx_equipment_资材编号` (`资材编号`),
  KEY `idx_equipment_设备编号` (`设备编号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Equipment repairs and changes
CREATE TABLE IF NOT EXISTS `equipmentchange` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `资材编号` VARCHAR(255) DEFAULT NULL,
  `设备编号` VARCHAR(255) DEFAULT NULL,
  `设备名称` VARCHAR(255) DEFAULT NULL,
  `使用部门` VARCHAR(255) DEFAULT NULL,
  `购入日期` VARCHAR(64) DEFAULT NULL,
  `存放位置` VARCHAR(255) DEFAULT NULL,
  `维修日期` VARCHAR(64) DEFAULT NULL,
  `维修原因` TEXT DEFAULT NULL,
  `更换配件` TEXT DEFAULT NULL,
  `维修人员` VARCHAR(255) DEFAULT NULL,
  `设备状态` VARCHAR(64) DEFAULT NULL,
  `填写记录` VARCHAR(64) DEFAULT NULL,
  `备注` TEXT DEFAULT NULL,
  `月份` VARCHAR(64) DEFAULT NULL,
  `次数` VARCHAR(64) DEFAULT NULL,
  KEY `idx_equipmentchange_资材编号` (`资材编号`),
  KEY `idx_equipmentchange_设备编号` (`设备编号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Changes to product data
CREATE TABLE IF NOT EXISTS `Material_change` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `产品型号` VARCHAR(255) DEFAULT NULL,
  `变更日期` VARCHAR(64) DEFAULT NULL,
  `原材质` VARCHAR(255) DEFAULT NULL,
  `原客户料号` VARCHAR(255) DEFAULT NULL,
  `原本厂料号` VARCHAR(255) DEFAULT NULL,
  `原颜色` VARCHAR(255) DEFAULT NULL,
  `原硬度` VARCHAR(64) DEFAULT NULL,
  `原存放位置` VARCHAR(255) DEFAULT NULL,
  `原产品尺寸` VARCHAR(255) DEFAULT NULL,
  `原裁切尺寸` VARCHAR(255) DEFAULT NULL,
  `原条数` VARCHAR(64) DEFAULT NULL,
  `旧料单重` VARCHAR(64) DEFAULT NULL,
  `原每模料重` VARCHAR(64) DEFAULT NULL,
  `现材质` VARCHAR(255) DEFAULT NULL,
  `现客户料号` VARCHAR(255) DEFAULT NULL,
  `现本厂料号` VARCHAR(255) DEFAULT NULL,
  `现颜色` VARCHAR(255) DEFAULT NULL,
  `现硬度` VARCHAR(64) DEFAULT NULL,
  `现存放位置` VARCHAR(255) DEFAULT NULL,
  `现产品尺寸` VARCHAR(255) DEFAULT NULL,
  `现裁切尺寸` VARCHAR(255) DEFAULT NULL,
  `现条数` VARCHAR(64) DEFAULT NULL,
  `现料单重` VARCHAR(64) DEFAULT NULL,
  `现每模料重` VARCHAR(64) DEFAULT NULL,
  `月份` VARCHAR(64) DEFAULT NULL,
  `次数` VARCHAR(64) DEFAULT NULL,
  `变更人` VARCHAR(255) DEFAULT NULL,
  `填写记录` VARCHAR(64) DEFAULT NULL,
  `变更原因` TEXT DEFAULT NULL,
  KEY `idx_material_change_产品型号` (`产品型号`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Mould register
CREATE TABLE IF NOT EXISTS `mould` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `模具型号` VARCHAR(255) DEFAULT NULL,
  `模具套数` VARCHAR(64) DEFAULT NULL,
  `开模日期` VARCHAR(64) DEFAULT NULL,
  `首用日期` VARCHAR(64) DEFAULT NULL,
  `预生产模数` VARCHAR(64) DEFAULT NULL,
  `已生产模数` VARCHAR(64) DEFAULT NULL,
  `余生产模数` VARCHAR(64) DEFAULT NULL,
  `开模穴数` VARCHAR(64) DEFAULT NULL,
  `生产型号1` VARCHAR(255) DEFAULT NULL,
  `生产型号2` VARCHAR(255) DEFAULT NULL,
  `生产型号3` VARCHAR(255) DEFAULT NULL,
  `生产型号4` VARCHAR(255) DEFAULT NULL,
  `实际穴数1` VARCHAR(64) DEFAULT NULL,
  `实际穴数2` VARCHAR(64) DEFAULT NULL,
  `实际穴数3` VARCHAR(64) DEFAULT NULL,
  `实际穴数4` VARCHAR(64) DEFAULT NULL,
  `模具状态` VARCHAR(64) DEFAULT NULL,
  `开模年` VARCHAR(64) DEFAULT NULL,
  `开模月` VARCHAR(64) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- 5S workplace evaluations
CREATE TABLE IF NOT EXISTS `5S` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `评价日期` VARCHAR(64) DEFAULT NULL,
  `被评价人` VARCHAR(255) DEFAULT NULL,
  `项目1` VARCHAR(64) DEFAULT NULL,
  `项目2` VARCHAR(64) DEFAULT NULL,
  `项目3` VARCHAR(64) DEFAULT NULL,
  `项目4` VARCHAR(64) DEFAULT NULL,
  `项目5` VARCHAR(64) DEFAULT NULL,
  `项目6` VARCHAR(64) DEFAULT NULL,
  `综合得分` VARCHAR(64) DEFAULT NULL,
  `评价人` VARCHAR(255) DEFAULT NULL,
  `评价年` VARCHAR(64) DEFAULT NULL,
  `评价月` VARCHAR(64) DEFAULT NULL,
  `备注` TEXT DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Problem reports about the program
CREATE TABLE IF NOT EXISTS `BUG` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `发现日期` VARCHAR(64) DEFAULT NULL,
  `所在窗口` VARCHAR(255) DEFAULT NULL,
  `问题描述` TEXT DEFAULT NULL,
  `建议` TEXT DEFAULT NULL,
  `发现人` VARCHAR(255) DEFAULT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- The company row must always exist
INSERT IGNORE INTO `company` (`Id`, `公司名称`) VALUES (1, '');

-- Why machines stood still: the plant's stop reasons, each in a category of loss; a stop inside
-- planned time lowers availability, one outside it (a planned stop) shortens the planned time
CREATE TABLE IF NOT EXISTS `stop_reasons` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `代码` VARCHAR(32) NOT NULL,
  `名称` VARCHAR(255) NOT NULL,
  `类别` VARCHAR(16) NOT NULL,
  `计入计划时间` TINYINT NOT NULL DEFAULT 1,
  UNIQUE KEY `uq_stop_reasons_代码` (`代码`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;
-- The reasons A-H of the plant's own daily report form, named as the form names them
INSERT IGNORE INTO `stop_reasons` (`代码`, `名称`, `类别`, `计入计划时间`) VALUES
  ('A', '待料（混料）', '待料', 1), ('B', '待料（切料）', '待料', 1), ('C', '试模', '换模', 1),
  ('D', '换模', '换模', 1), ('E', '清洗模', '其他', 1), ('F', '产品异常处理', '品质', 1),
  ('G', '机台异常处理', '故障', 1), ('H', '其它', '其他', 1);

-- The stop of each daily report (cxrb, cbrb, jcrb), written with the report: its reason code
-- (empty when 除外原因 names none) and minutes
CREATE TABLE IF NOT EXISTS `report_stops` (
  `Id` INT AUTO_INCREMENT PRIMARY KEY,
  `报表` VARCHAR(16) NOT NULL,
  `报表Id` INT NOT NULL,
  `原因代码` VARCHAR(32) NOT NULL DEFAULT '',
  `分钟` BIGINT NOT NULL DEFAULT 0,
  UNIQUE KEY `uq_report_stops_报表` (`报表`, `报表Id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_nopad_bin;

-- Piece-rate pay: hourly rates per person, adjustments and month confirmations (a history:
-- a cancelled confirmation keeps its row)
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
-- The hourly rates a confirmation was worked out with, kept so that a rate changed later does not
-- change a confirmed month: one row per person, and one without a name for the plant's default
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
