/*
 * Turns a Manifest into indented JSON and back, and stores it in an owner-only file beside its
 * backup. toJson writes every field, a format number and the state as a word. fromJson accepts
 * only a JSON object whose format is at least 1 and which holds a tables array; it then reads each
 * field, and a missing or mistyped value keeps its default. save and load wrap these two around a
 * file, and manifestPathFor derives that file's name from the backup's path.
 */
#include "backup/manifest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace varnok::backup {

namespace {

// Written into every manifest; fromJson refuses text whose format is missing or below 1, because
// toInt gives 0 for a missing value.
constexpr int FormatVersion = 1;

// Unverified falls out of the switch to the shared return, so each state maps to one word.
QString stateName(Manifest::State state)
{
    switch (state) {
    case Manifest::State::Good:
        return QStringLiteral("good");
    case Manifest::State::Bad:
        return QStringLiteral("bad");
    case Manifest::State::Unverified:
        break;
    }
    return QStringLiteral("unverified");
}

// Any other word, including a missing state, reads back as Unverified, so text that is not "good"
// can never load as a good backup.
Manifest::State stateOfName(const QString &name)
{
    if (name == QLatin1String("good"))
        return Manifest::State::Good;
    if (name == QLatin1String("bad"))
        return Manifest::State::Bad;
    return Manifest::State::Unverified;
}

}  // namespace

qint64 Manifest::totalRows() const
{
    qint64 rows = 0;
    for (const TableFacts &t : tables)
        rows += t.rows;
    return rows;
}

const TableFacts *Manifest::table(const QString &name) const
{
    for (const TableFacts &t : tables) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

// Calls the const lookup and casts away const from its result; the object that result points into
// is itself non-const here.
TableFacts *Manifest::table(const QString &name)
{
    return const_cast<TableFacts *>(std::as_const(*this).table(name));
}

QByteArray Manifest::toJson() const
{
    QJsonArray tableList;
    for (const TableFacts &t : tables) {
        tableList.append(QJsonObject{{QStringLiteral("name"), t.name},
                                     {QStringLiteral("rows"), t.rows},
                                     {QStringLiteral("checksum"), t.checksum},
                                     {QStringLiteral("collation"), t.collation},
                                     {QStringLiteral("columns"), t.columns}});
    }
    // An invalid createdAt becomes an empty string, and that string reads back as an invalid
    // QDateTime.
    const QJsonObject root{{QStringLiteral("format"), FormatVersion},
                           {QStringLiteral("programVersion"), programVersion},
                           {QStringLiteral("serverVersion"), serverVersion},
                           {QStringLiteral("database"), database},
                           {QStringLiteral("characterSet"), characterSet},
                           {QStringLiteral("collation"), collation},
                           {QStringLiteral("createdAt"), createdAt.toString(Qt::ISODate)},
                           {QStringLiteral("file"), file},
                           {QStringLiteral("size"), size},
                           {QStringLiteral("sha256"), sha256},
                           {QStringLiteral("tables"), tableList},
                           {QStringLiteral("state"), stateName(state)},
                           {QStringLiteral("reason"), reason}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Manifest Manifest::fromJson(const QByteArray &json, bool *ok)
{
    Manifest manifest;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    const QJsonObject root = document.object();
    // When this is false, ok is set and a default Manifest is returned, with its state Unverified
    // and no tables.
    const bool readable = error.error == QJsonParseError::NoError && document.isObject() &&
                          root.value(QStringLiteral("format")).toInt() >= 1 &&
                          root.value(QStringLiteral("tables")).isArray();
    if (ok)
        *ok = readable;
    if (!readable)
        return manifest;
    manifest.programVersion = root.value(QStringLiteral("programVersion")).toString();
    manifest.serverVersion = root.value(QStringLiteral("serverVersion")).toString();
    manifest.database = root.value(QStringLiteral("database")).toString();
    manifest.characterSet = root.value(QStringLiteral("characterSet")).toString();
    manifest.collation = root.value(QStringLiteral("collation")).toString();
    manifest.createdAt = QDateTime::fromString(root.value(QStringLiteral("createdAt")).toString(), Qt::ISODate);
    manifest.file = root.value(QStringLiteral("file")).toString();
    // toInteger reads the size as a 64-bit number; a missing or non-numeric value gives 0.
    manifest.size = root.value(QStringLiteral("size")).toInteger();
    manifest.sha256 = root.value(QStringLiteral("sha256")).toString();
    for (const QJsonValue &value : root.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject t = value.toObject();
        // The values follow the declaration order of TableFacts. A non-object entry still adds a
        // table, with an empty name and 0 rows.
        manifest.tables.append({t.value(QStringLiteral("name")).toString(), t.value(QStringLiteral("rows")).toInteger(),
                                t.value(QStringLiteral("checksum")).toString(),
                                t.value(QStringLiteral("collation")).toString(),
                                t.value(QStringLiteral("columns")).toString()});
    }
    manifest.state = stateOfName(root.value(QStringLiteral("state")).toString());
    manifest.reason = root.value(QStringLiteral("reason")).toString();
    return manifest;
}

bool Manifest::save(const QString &path) const
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed save
    // leaves any earlier manifest in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray json = toJson();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write skips commit, and QSaveFile then discards its temporary file when it goes out
    // of scope.
    return file.write(json) == json.size() && file.commit();
}

Manifest Manifest::load(const QString &path, bool *ok)
{
    QFile file(path);
    // An unreadable file sets ok false just as unparsable text does, so a caller cannot tell the
    // two cases apart.
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    return fromJson(file.readAll(), ok);
}

QString manifestPathFor(const QString &backupPath)
{
    // For backup.sql.gz this gives backup.sql.gz.manifest.json.
    return backupPath + QStringLiteral(".manifest.json");
}

}  // namespace varnok::backup
