#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace varnok::backup {

// What one table of a backup holds and how it is stored.
struct TableFacts {
    QString name;
    qint64 rows = 0;
    QString checksum;    // CHECKSUM TABLE of the verified copy; empty until verified
    QString collation;   // the table's default collation
    QString columns;     // "column:collation;…" of its text columns, in column order

    bool operator==(const TableFacts &) const = default;
};

// The record kept beside each backup file. Only a backup whose restore was checked against it is good.
struct Manifest {
    enum class State { Unverified, Good, Bad };

    QString programVersion;
    QString serverVersion;
    QString database;
    QString characterSet;  // the database's defaults
    QString collation;
    QDateTime createdAt;
    QString file;          // the backup file's name, beside the manifest
    qint64 size = 0;
    QString sha256;        // of the backup file, hex
    QList<TableFacts> tables;
    State state = State::Unverified;
    QString reason;        // why a bad backup is bad

    qint64 totalRows() const;
    const TableFacts *table(const QString &name) const;
    TableFacts *table(const QString &name);

    QByteArray toJson() const;
    // nullopt-like: ok false when the text is not a manifest.
    static Manifest fromJson(const QByteArray &json, bool *ok);

    // Written whole or not at all; false when the folder refuses it.
    bool save(const QString &path) const;
    static Manifest load(const QString &path, bool *ok);
};

// The manifest's path for a backup file: "<file>.manifest.json".
QString manifestPathFor(const QString &backupPath);

}  // namespace varnok::backup
