#include "app/settings.h"

#include "app/programdirectory.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

namespace varnok::app {

namespace {

// A text as written: an unquoted value holding commas (several hosts) reads as a list.
QString textValue(const QSettings &ini, const QString &key, const QString &fallback)
{
    const QVariant value = ini.value(key, fallback);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
}

db::ConnectionProfile readProfile(QSettings &ini, const QString &group, db::ConnectionProfile profile)
{
    ini.beginGroup(group);
    profile.host = textValue(ini, QStringLiteral("host"), profile.host);
    profile.port = ini.value(QStringLiteral("port"), profile.port).toInt();
    profile.user = textValue(ini, QStringLiteral("user"), profile.user);
    profile.password = textValue(ini, QStringLiteral("password"), profile.password);
    profile.database = textValue(ini, QStringLiteral("database"), profile.database);
    profile.ssl = textValue(ini, QStringLiteral("ssl"), profile.ssl);
    profile.sslCa = textValue(ini, QStringLiteral("sslCa"), profile.sslCa);
    // A CA file named without a folder lies beside the program, like the settings file.
    if (!profile.sslCa.isEmpty() && QDir::isRelativePath(profile.sslCa))
        profile.sslCa = programFile(profile.sslCa);
    ini.endGroup();
    return profile;
}

void writeProfile(QSettings &ini, const QString &group, const db::ConnectionProfile &profile)
{
    ini.beginGroup(group);
    ini.setValue(QStringLiteral("host"), profile.host);
    ini.setValue(QStringLiteral("port"), profile.port);
    ini.setValue(QStringLiteral("user"), profile.user);
    ini.setValue(QStringLiteral("password"), profile.password);
    ini.setValue(QStringLiteral("database"), profile.database);
    ini.endGroup();
}

}  // namespace

ConnectionSettings ConnectionSettings::defaults()
{
    // The program's own account; its password is made when the server is set up and only ever comes
    // from the file.
    ConnectionSettings settings;
    settings.remote.host = QStringLiteral("127.0.0.1");
    settings.remote.port = 3306;
    settings.remote.user = QStringLiteral("varnok");
    settings.remote.database = QStringLiteral("clone");
    settings.local = settings.remote;
    settings.local.port = 3106;
    return settings;
}

QString missingPasswordText(const QString &group, const db::ConnectionProfile &profile)
{
    if (!profile.password.isEmpty())
        return QString();
    return QStringLiteral("连接设置 [%1] 没有填写密码（用户 %2）。\n"
                          "请在程序目录下 %3 的 [%1] 段中写入 password=程序账号的密码"
                          "（本机由 ./run 自动写入，工厂服务器的密码由 scripts/plantserver.sh setup 给出）。")
        .arg(group, profile.user, QString::fromLatin1(SettingsFileName));
}

ConnectionSettings ConnectionSettings::load(const QString &iniPath)
{
    ConnectionSettings settings = defaults();
    QSettings ini(iniPath, QSettings::IniFormat);
    settings.remote = readProfile(ini, QStringLiteral("remote"), settings.remote);
    settings.local = readProfile(ini, QStringLiteral("local"), settings.local);
    return settings;
}

bool ConnectionSettings::save(const QString &iniPath) const
{
    // Create the file owner-only before any password is written into it.
    {
        QFile file(iniPath);
        if (!file.open(QIODevice::Append))
            return false;
    }
    QFile::setPermissions(iniPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSettings ini(iniPath, QSettings::IniFormat);
    writeProfile(ini, QStringLiteral("remote"), remote);
    writeProfile(ini, QStringLiteral("local"), local);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool saveDatabaseName(const QString &iniPath, const QString &group, const QString &database)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setValue(group + QStringLiteral("/database"), database);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString loadDefaultLoginPassword(const QString &iniPath)
{
    return QSettings(iniPath, QSettings::IniFormat).value(QStringLiteral("login/defaultPassword")).toString();
}

OeeLimits OeeLimits::load(const QString &iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    bool redRead = false;
    bool greenRead = false;
    const double red = ini.value(QStringLiteral("analysis/oeeRed"), 65).toDouble(&redRead);
    const double green = ini.value(QStringLiteral("analysis/oeeGreen"), 85).toDouble(&greenRead);
    if (!redRead || !greenRead || red < 0 || green > 100 || red > green)
        return OeeLimits();
    return {red, green};
}

PaySettings PaySettings::load(const QString &iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    PaySettings settings;
    QStringList named;
    // Either comma separates, the Chinese one too: the file is edited by hand.
    for (const QString &name : textValue(ini, QStringLiteral("payroll/administrators"), QString())
                                   .split(QRegularExpression(QStringLiteral("[,，]"))))
        if (!name.trimmed().isEmpty())
            named << name.trimmed();
    if (!named.isEmpty())
        settings.administrators = named;
    settings.defaultHourlyRate = textValue(ini, QStringLiteral("payroll/defaultHourlyRate"), QString()).trimmed();
    return settings;
}

}  // namespace varnok::app
