/*
 * Runs the server's command-line dump and client tools, streaming through gzip: dumpDatabase pipes
 * the dump tool's output into a gzip file, and loadDump inflates a gzip file into the client's
 * input. Both pass the connection in a temporary option file rather than as arguments. Each feeds
 * every byte to the DumpScanner and calls finish before asking completed. Each stops a tool that
 * makes no progress for idleSeconds. errorLine and toolFailure turn a tool's error output into one
 * line.
 */
#include "backup/dbtools.h"

#include "db/dbsession.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <zlib.h>

namespace varnok::backup {

namespace {

// Bytes per read of the dump tool's output and per gzread in loadDump: 1 MiB.
constexpr int ChunkBytes = 1 << 20;

// An option-file value in double quotes, with the escapes the tools read back.
QByteArray optionValue(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    // Backslashes are doubled before quotes are escaped, so the quotes' new backslashes are not
    // doubled again: a"b\c becomes "a\"b\\c".
    bytes.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + bytes + '"';
}

// The [client] options of a profile, in an owner-only temporary file. Of several servers (a
// cluster) the tools go to the one the program's sessions use now.
bool writeClientOptions(QTemporaryFile &file, const db::ConnectionProfile &profile)
{
    if (!file.open())
        return false;
    // No servers gives a default address; with several, a probe session picks the server it
    // connected to, and if it cannot open, the first is kept.
    db::ServerAddress server = profile.servers().value(0);
    if (profile.servers().size() > 1) {
        const db::DbSession probe(profile);
        if (probe.isOpen())
            server = probe.server();
    }
    QByteArray text = "[client]\n";
    text += "host=" + optionValue(server.host) + '\n';
    text += "port=" + QByteArray::number(server.port) + '\n';
    text += "user=" + optionValue(profile.user) + '\n';
    text += "password=" + optionValue(profile.password) + '\n';
    if (profile.requiresTls()) {
        text += "ssl\nssl-verify-server-cert\n";
        if (!profile.sslCa.isEmpty())
            text += "ssl-ca=" + optionValue(profile.sslCa) + '\n';
    }
    // True only if every byte went out and was flushed; the closed file stays on disk until the
    // QTemporaryFile is destroyed, which the callers hold past the tool's end.
    const bool written = file.write(text) == text.size() && file.flush();
    file.close();
    return written;
}

QString toolFailure(const QString &tool, QProcess &process)
{
    // A tool that never started is named by its full path; otherwise by file name, with the exit
    // code (-1 for a crash) and the best line of its error output.
    if (process.error() == QProcess::FailedToStart)
        return QStringLiteral("无法启动数据库工具 %1").arg(tool);
    const QString line = errorLine(QString::fromUtf8(process.readAllStandardError()));
    return QStringLiteral("数据库工具 %1 出错(退出码 %2)%3")
        .arg(QFileInfo(tool).fileName())
        .arg(process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode())
        .arg(line.isEmpty() ? QString() : QStringLiteral(": ") + line);
}

QString idleFailure(const QString &tool, int idleSeconds)
{
    return QStringLiteral("数据库工具 %1 超过 %2 秒没有进展，已停止(数据库服务器可能已暂停或网络已中断)")
        .arg(QFileInfo(tool).fileName())
        .arg(idleSeconds);
}

}  // namespace

QString errorLine(const QString &errorOutput)
{
    // The client echoes the failed statement between lines of dashes before its "ERROR …" line.
    QString fallback;
    for (const QString &raw : errorOutput.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(QStringLiteral("ERROR")) || line.contains(QStringLiteral("Got error")))
            return line.left(300);
        static const QRegularExpression separator(QStringLiteral("^-+$"));
        if (fallback.isEmpty() && !line.isEmpty() && !separator.match(line).hasMatch())
            fallback = line.left(300);
    }
    return fallback;
}

QString findTool(const QString &tool)
{
    // A name with a slash is a path and must be executable; a bare name is searched on PATH; ""
    // when not found.
    if (tool.contains(u'/'))
        return QFileInfo(tool).isExecutable() ? tool : QString();
    return QStandardPaths::findExecutable(tool);
}

ToolResult dumpDatabase(const QString &dumpTool, const db::ConnectionProfile &profile, const QString &path,
                        DumpScanner &scanner, int idleSeconds)
{
    QTemporaryFile options;
    if (!writeClientOptions(options, profile))
        return {false, QStringLiteral("无法写入临时连接设置文件")};

    // Mode wb1 writes at compression level 1, the fastest.
    gzFile out = gzopen(QFile::encodeName(path).constData(), "wb1");
    if (!out)
        return {false, QStringLiteral("无法创建备份文件 %1").arg(path)};
    // The plant's data, password hashes included: readable by its owner only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QProcess process;
    process.setProgram(dumpTool);
    // One consistent snapshot, rows streamed rather than held per table, with routines, events and
    // triggers included.
    process.setArguments({QStringLiteral("--defaults-extra-file=") + options.fileName(),
                          QStringLiteral("--single-transaction"), QStringLiteral("--routines"),
                          QStringLiteral("--events"), QStringLiteral("--triggers"),
                          QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--quick"),
                          profile.database});
    process.start(QIODevice::ReadOnly);

    QString writeError;
    QElapsedTimer idle;
    idle.start();
    // Drains every byte now buffered, restarting the idle timer if any came; the scanner sees each
    // chunk, and the first failed gzwrite kills the tool.
    auto take = [&] {
        if (process.bytesAvailable() > 0)
            idle.restart();
        while (process.bytesAvailable() > 0) {
            const QByteArray chunk = process.read(ChunkBytes);
            scanner.feed(chunk);
            if (writeError.isEmpty() && gzwrite(out, chunk.constData(), unsigned(chunk.size())) != int(chunk.size()))
                writeError = QStringLiteral("写入备份文件失败(磁盘已满或文件夹不可写)");
            if (!writeError.isEmpty()) {
                process.kill();
                return;
            }
        }
    };
    bool stalled = false;
    // Polls every 200 ms; after the tool exits, one more take drains what was still buffered.
    if (process.waitForStarted(idleSeconds * 1000)) {
        while (process.state() == QProcess::Running) {
            process.waitForReadyRead(200);
            take();
            if (idle.hasExpired(qint64(idleSeconds) * 1000)) {
                stalled = true;
                process.kill();
                process.waitForFinished(5000);
            }
        }
        take();
    }
    // finish and gzclose always run; the checks that follow put a write error before a stall, and
    // both before the tool's exit, the gzip close and the scanner.
    scanner.finish();
    const int closed = gzclose(out);
    if (!writeError.isEmpty())
        return {false, writeError};
    if (stalled)
        return {false, idleFailure(dumpTool, idleSeconds)};
    if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {false, toolFailure(dumpTool, process)};
    if (closed != Z_OK)
        return {false, QStringLiteral("写入备份文件失败(磁盘已满或文件夹不可写)")};
    if (!scanner.completed())
        return {false, QStringLiteral("备份输出不完整: 数据库工具没有写到结尾")};
    return {true, {}};
}

ToolResult loadDump(const QString &clientTool, const db::ConnectionProfile &profile, const QString &path,
                    DumpScanner &scanner, int idleSeconds)
{
    QTemporaryFile options;
    if (!writeClientOptions(options, profile))
        return {false, QStringLiteral("无法写入临时连接设置文件")};
    gzFile in = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!in)
        return {false, QStringLiteral("无法读取备份文件 %1").arg(path)};
    // 256 KiB gzip input buffer.
    gzbuffer(in, 256 * 1024);

    QProcess process;
    process.setProgram(clientTool);
    process.setArguments({QStringLiteral("--defaults-extra-file=") + options.fileName(),
                          QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--batch"),
                          profile.database});
    // Separate channels keep the error output apart for toolFailure.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();

    // A client that takes no bytes for idleSeconds waits on a server that does not answer.
    bool stalled = false;
    // Writes bytes and waits until the client has taken them; the idle timer restarts each time
    // the pending count drops, so only idleSeconds without any progress counts as a stall. False
    // also once the client has ended.
    auto send = [&](const QByteArray &bytes) {
        process.write(bytes);
        QElapsedTimer idle;
        idle.start();
        qint64 left = process.bytesToWrite();
        while (left > 0) {
            if (!process.waitForBytesWritten(1000) && process.state() != QProcess::Running)
                return false;
            if (process.bytesToWrite() < left) {
                left = process.bytesToWrite();
                idle.restart();
            } else if (idle.hasExpired(qint64(idleSeconds) * 1000)) {
                stalled = true;
                return false;
            }
        }
        return true;
    };

    QString readError;
    bool sent = process.waitForStarted(idleSeconds * 1000);
    // One transaction per table's rows instead of one per statement: several times faster to load.
    sent = sent && send("SET autocommit=0;\n");
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    while (sent) {
        const int got = gzread(in, chunk.data(), unsigned(chunk.size()));
        int code = Z_OK;
        const char *zError = gzerror(in, &code);
        if (got < 0 || (code != Z_OK && code != Z_STREAM_END)) {
            // A changed byte fails the inflate or the stored check sum; a cut file ends too early.
            readError = QStringLiteral("备份文件已损坏或不完整(%1)").arg(QString::fromLatin1(zError));
            break;
        }
        // got 0 with no error is the stream's end.
        if (got == 0)
            break;
        const QByteArray data = chunk.left(got);
        scanner.feed(data);
        sent = send(data);
    }
    scanner.finish();
    gzclose(in);
    if (readError.isEmpty() && sent)
        send("\nCOMMIT;\n");
    else
        process.kill();  // a damaged stream must not reach its end as if it were whole
    // Closing the input tells the client no more is coming; one that does not exit within
    // idleSeconds counts as stalled.
    process.closeWriteChannel();
    if (!process.waitForFinished(idleSeconds * 1000)) {
        stalled = true;
        process.kill();
        process.waitForFinished(5000);
    }
    if (!readError.isEmpty())
        return {false, readError};
    if (stalled)
        return {false, idleFailure(clientTool, idleSeconds)};
    // A send that failed without a stall means the client stopped taking input, reported as a tool
    // failure.
    if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0 || !sent)
        return {false, toolFailure(clientTool, process)};
    if (!scanner.completed())
        return {false, QStringLiteral("备份文件不完整: 缺少结尾")};
    return {true, {}};
}

// Lowercase hex SHA-256 of the file's bytes (64 characters), or "" when it cannot be opened or
// read.
QString fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace varnok::backup
