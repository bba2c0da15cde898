/*
 * Tests the program's settings and application state. It covers connection profiles with their
 * defaults, file overrides, host lists and owner-only saving, plus the OEE traffic-light limits,
 * the payroll administrators and hourly rate, the profile AppState makes active, the random
 * picture choice and a redirected program directory. Each settings test writes an ini file into
 * its own QTemporaryDir and loads it through the type's static load. The defaults are what the
 * tests expect whenever a file is missing, empty or holds a refused value.
 */
#include "app/appstate.h"
#include "app/programdirectory.h"
#include "app/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnok::app;

namespace {

// A settings file holding text, in dir; its path.
QString settingsFile(const QTemporaryDir &dir, const char *text)
{
    // If the file cannot be opened, the path is still returned. The load then finds no file and
    // keeps the defaults. Empty text gives an empty file.
    const QString path = dir.filePath(QStringLiteral("varnok.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

}  // namespace

// The program's own account on the two usual servers; no password is built in, so only the file gives one.
TEST(ConnectionSettings, DefaultsNameTheProgramsAccountAndHoldNoPassword)
{
    const ConnectionSettings settings = ConnectionSettings::defaults();
    // The two profiles differ only in port: 3306 for remote and 3106 for local.
    for (const auto &[profile, port] : {std::pair(settings.remote, 3306), std::pair(settings.local, 3106)}) {
        SCOPED_TRACE(port);
        EXPECT_EQ(profile.host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(profile.port, port);
        EXPECT_EQ(profile.user, QStringLiteral("varnok"));
        EXPECT_EQ(profile.password, QString());
        EXPECT_EQ(profile.database, QStringLiteral("clone"));
    }
}

TEST(ConnectionSettings, AProfileWithoutAPasswordSaysWhereToPutOne)
{
    ConnectionSettings settings = ConnectionSettings::defaults();
    // The message must name the section, the ini file, the key to fill and the account. A profile
    // that has a password gets an empty string instead.
    const QString text = missingPasswordText(QStringLiteral("remote"), settings.remote);
    for (const char *part : {"[remote]", "没有填写密码", "varnok.ini", "password=", "varnok"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    settings.local.password = QStringLiteral("x");
    EXPECT_EQ(missingPasswordText(QStringLiteral("local"), settings.local), QString());
}

TEST(ConnectionSettings, FileOverridesOnlyWhatItHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("varnok.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file holds only the remote host and port. Everything else, the remote password and
        // the whole local profile included, keeps its default.
        file.write("[remote]\nhost=10.1.2.3\nport=3106\n");
    }
    const ConnectionSettings settings = ConnectionSettings::load(path);
    EXPECT_EQ(settings.remote.host, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(settings.remote.port, 3106);
    EXPECT_EQ(settings.remote.password, QString());
    // 3106 here is local's own default, not the remote value read from the file.
    EXPECT_EQ(settings.local.port, 3106);

    // A missing file loads as the defaults, so the remote port is 3306.
    EXPECT_EQ(ConnectionSettings::load(dir.filePath(QStringLiteral("missing.ini"))).remote.port, 3306);
}

TEST(OeeLimits, FileSetsTheTrafficLightUnlessItsLimitsMakeNoSense)
{
    // The defaults are red 65 and green 85. A lone key is merged with the other default, as in
    // 50.5/85. A refused file resets both limits: red 90 above green 80, a non-number, green 120
    // or red -5 all give 65/85.
    const std::tuple<const char *, double, double> cases[] = {
        {"", 65, 85},
        {"[analysis]\noeeRed=70\noeeGreen=90\n", 70, 90},
        {"[analysis]\noeeRed=50.5\n", 50.5, 85},
        {"[analysis]\noeeRed=90\noeeGreen=80\n", 65, 85},
        {"[analysis]\noeeRed=abc\n", 65, 85},
        {"[analysis]\noeeGreen=120\n", 65, 85},
        {"[analysis]\noeeRed=-5\n", 65, 85},
    };
    for (const auto &[ini, red, green] : cases) {
        QTemporaryDir dir;
        const OeeLimits limits = OeeLimits::load(settingsFile(dir, ini));
        EXPECT_EQ(limits.red, red) << ini;
        EXPECT_EQ(limits.green, green) << ini;
    }
}

TEST(PaySettings, AdministratorsAndThePlantHourlyRateComeFromTheFile)
{
    // The defaults are "admin" and no rate. Names are trimmed, so " li " gives "li". The escaped
    // bytes in the quoted value also separate names, giving wang and li. A value of only blanks
    // and commas falls back to admin. The rate is kept as text, "18.5".
    const std::tuple<const char *, QStringList, QString> cases[] = {
        {"", {QStringLiteral("admin")}, QString()},
        {"[payroll]\nadministrators=wang\n", {QStringLiteral("wang")}, QString()},
        {"[payroll]\nadministrators=wang, li ,zhao\ndefaultHourlyRate=18.5\n",
         {QStringLiteral("wang"), QStringLiteral("li"), QStringLiteral("zhao")}, QStringLiteral("18.5")},
        {"[payroll]\nadministrators=\"wang\xef\xbc\x8cli\"\n", {QStringLiteral("wang"), QStringLiteral("li")}, QString()},
        {"[payroll]\nadministrators= , \n", {QStringLiteral("admin")}, QString()},
    };
    for (const auto &[ini, administrators, rate] : cases) {
        QTemporaryDir dir;
        const PaySettings settings = PaySettings::load(settingsFile(dir, ini));
        EXPECT_EQ(settings.administrators, administrators) << ini;
        EXPECT_EQ(settings.defaultHourlyRate, rate) << ini;
    }
}

TEST(ConnectionSettings, SeveralHostsReadAsOneListOfServers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("varnok.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Three remote servers, one with its own port, and a password that contains a comma and
        // must still read as one string. The local host list is quoted.
        file.write("[remote]\nhost=10.0.0.5,10.0.0.6:3307,10.0.0.7\npassword=a,b\n"
                   "[local]\nhost=\"127.0.0.1,127.0.0.2\"\n");
    }
    ConnectionSettings settings = ConnectionSettings::load(path);
    // host keeps the whole text, and servers() splits it into three entries.
    EXPECT_EQ(settings.remote.host, QStringLiteral("10.0.0.5,10.0.0.6:3307,10.0.0.7"));
    EXPECT_EQ(settings.remote.servers().size(), 3);
    EXPECT_EQ(settings.remote.password, QStringLiteral("a,b"));
    EXPECT_EQ(settings.local.host, QStringLiteral("127.0.0.1,127.0.0.2"));

    // Written back, the list reads the same.
    ASSERT_TRUE(settings.save(path));
    // A save followed by a load keeps both comma-holding values intact.
    EXPECT_EQ(ConnectionSettings::load(path).remote.host, settings.remote.host);
    EXPECT_EQ(ConnectionSettings::load(path).remote.password, QStringLiteral("a,b"));
}

TEST(ConnectionSettings, SavedFileIsOwnerOnlyAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("varnok.ini"));
    ConnectionSettings settings = ConnectionSettings::defaults();
    settings.remote.port = 3106;
    // The password holds @, ;, = and quotes, and must come back unchanged from the file.
    settings.remote.password = QStringLiteral("p@ss;word=\"1\"");
    ASSERT_TRUE(settings.save(path));
    // None of the group or other read and write bits may be set on the saved file.
    EXPECT_EQ(QFile::permissions(path) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    const ConnectionSettings back = ConnectionSettings::load(path);
    EXPECT_EQ(back.remote.port, 3106);
    EXPECT_EQ(back.remote.password, settings.remote.password);

    // Saving again over the file keeps it owner-only.
    ASSERT_TRUE(settings.save(path));
    // A second save over an existing file must not widen its permissions.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST(AppState, ProfileFollowsUseRemoteServer)
{
    ConnectionSettings settings = ConnectionSettings::defaults();
    settings.remote.host = QStringLiteral("10.0.0.9");
    AppState state(settings);

    // Only the value 1 selects remote. 0, 2 and -1 all select local, seen from port 3106, since
    // remote keeps 3306.
    state.useRemoteServer = 1;
    EXPECT_EQ(state.activeProfile().host, QStringLiteral("10.0.0.9"));
    for (int other : {0, 2, -1}) {
        state.useRemoteServer = other;
        EXPECT_EQ(state.activeProfile().port, 3106);
    }
}

TEST(AppState, PictureChoiceIsOneOrTwo)
{
    bool seen[3] = {false, false, false};
    // 200 draws. The seen array is indexed by the choice itself, so index 0 stays unused.
    for (int i = 0; i < 200; ++i) {
        const int choice = AppState::drawPictureChoice();
        ASSERT_TRUE(choice == 1 || choice == 2) << choice;
        seen[choice] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2]);
}

TEST(ProgramDirectory, TestsCanPointItElsewhere)
{
    QTemporaryDir dir;
    setProgramDirectory(dir.path());
    EXPECT_EQ(programFile(QStringLiteral("update.ini")), dir.filePath(QStringLiteral("update.ini")));
    // An empty path drops the override, after which programDirectory no longer names the temporary
    // folder.
    setProgramDirectory(QString());
    EXPECT_NE(programDirectory(), dir.path());
}
