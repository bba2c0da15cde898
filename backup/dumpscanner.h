#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>

namespace varnok::backup {

// Reads the text of a dump as it streams by, in chunks of any size: which tables it holds, the rows
// of each (counted from its INSERT statements, so they are the rows of the dump's own snapshot) and
// whether the dump tool reached its closing line.
class DumpScanner {
public:
    struct Table {
        QString name;
        qint64 rows = 0;
    };

    // Called when the dump reaches the data of another table.
    std::function<void(const QString &table)> onTable;

    void feed(QByteArrayView chunk);
    // The last line, when it has no line end.
    void finish();

    const QList<Table> &tables() const { return m_tables; }
    qint64 totalRows() const;
    bool completed() const { return m_completed; }

private:
    void readLine(QByteArrayView line);
    Table *table(const QString &name);

    QByteArray m_partial;
    QString m_inserting;  // the table whose INSERT statement runs on over the next lines
    QList<Table> m_tables;
    bool m_completed = false;
};

// The tuples "(…),(…)" in a piece of an INSERT's VALUES list; quotes and escapes inside values are
// skipped. endsStatement, when given, tells whether the piece ends with the statement's ";".
qint64 countValueTuples(QByteArrayView values, bool *endsStatement = nullptr);

}  // namespace varnok::backup
