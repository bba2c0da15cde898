#pragma once

#include <QString>
#include <QStringList>

// SQL text built from the values of entry controls. Every value that reaches SQL text goes through
// quoteText; table and column names come from the program, never from input.
namespace varnok::db {

// The value as one single-quoted literal: quotes doubled ("it's" -> 'it''s'). Double quotes and
// backslashes are stored as typed (sessions run with NO_BACKSLASH_ESCAPES).
QString quoteText(const QString &value);

// A LIKE pattern literal for a fuzzy search: the typed text between % wildcards. The user's own
// % and _ stay wildcards; a backslash matches itself (LIKE would read it as its escape character).
QString containsPattern(const QString &typed);

// Why a text cannot be stored in a column that holds at most maxCharacters characters.
enum class ValueProblem { None, Unencodable, TooLong };
ValueProblem valueProblem(const QString &text, int maxCharacters);

// Entries "column=value", value already in SQL form, collected for the next INSERT or UPDATE.
class FieldList {
public:
    // column=quoteText(value)
    void add(const QString &column, const QString &value);
    // column=sqlValue, inserted as it stands (a bare number, say)
    void addRaw(const QString &column, const QString &sqlValue);
    // a ready entry of the form column=value
    void addEntry(const QString &entry);

    const QStringList &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

private:
    QStringList m_entries;
};

// "INSERT INTO t (a, b) VALUES(x, y)", or "" for an empty list. Entries without "=", or with
// nothing before or after the first "=", are left out.
QString buildInsert(const QString &table, const FieldList &fields);

// "UPDATE t SET a=x, b=y WHERE condition", or "" for an empty list; same skip rule.
QString buildUpdate(const QString &table, const FieldList &fields, const QString &condition);

// The condition that addresses one row by its key: Id = '5'.
QString idCondition(const QString &id);

// "DELETE FROM t WHERE Id='5'"
QString buildDeleteById(const QString &table, const QString &id);

// "select * from t where key=<quoted value>"
QString buildSelectWhere(const QString &table, const QString &keyColumn, const QString &keyValue);

}  // namespace varnok::db
