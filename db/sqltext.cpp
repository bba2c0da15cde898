/*
 * Builds SQL text from control values. Literals are quoted by doubling single quotes, and LIKE
 * patterns double backslashes. FieldList entries of the form column=value are split back at their
 * first = to build INSERT and UPDATE statements. valueProblem checks a text against the
 * connection's GBK encoding and a column width before it is stored.
 */
#include "db/sqltext.h"

#include "text/gbk.h"

namespace varnok::db {

namespace {

// Splits an entry at its first "="; false when it has no column or no value.
bool splitEntry(const QString &entry, QString &column, QString &value)
{
    // For example, "a=b=c" gives column a and value b=c, while "=x" and "a=" are refused.
    const qsizetype equals = entry.indexOf(u'=');
    if (equals <= 0 || equals == entry.size() - 1)
        return false;
    column = entry.left(equals);
    value = entry.mid(equals + 1);
    return true;
}

}  // namespace

QString quoteText(const QString &value)
{
    QString doubled = value;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString containsPattern(const QString &typed)
{
    QString pattern = typed;
    // The backslash is doubled before quoting: typed a\b becomes '%a\\b%', which matches the
    // single backslash.
    pattern.replace(u'\\', QStringLiteral("\\\\"));
    return quoteText(u'%' + pattern + u'%');
}

ValueProblem valueProblem(const QString &text, int maxCharacters)
{
    // A NUL would be read back cut short; GBK is what the connection carries.
    if (text.contains(QChar(u'\0')) || !text::toGbk(text))
        return ValueProblem::Unencodable;
    // A negative maxCharacters means no limit. The length counts QString code units.
    if (maxCharacters >= 0 && text.size() > maxCharacters)
        return ValueProblem::TooLong;
    return ValueProblem::None;
}

void FieldList::add(const QString &column, const QString &value)
{
    m_entries << column + u'=' + quoteText(value);
}

void FieldList::addRaw(const QString &column, const QString &sqlValue)
{
    m_entries << column + u'=' + sqlValue;
}

void FieldList::addEntry(const QString &entry)
{
    m_entries << entry;
}

QString buildInsert(const QString &table, const FieldList &fields)
{
    QStringList columns;
    QStringList values;
    QString column;
    QString value;
    for (const QString &entry : fields.entries()) {
        if (splitEntry(entry, column, value)) {
            columns << column;
            values << value;
        }
    }
    if (fields.isEmpty())
        return QString();
    return QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString buildUpdate(const QString &table, const FieldList &fields, const QString &condition)
{
    QStringList assignments;
    QString column;
    QString value;
    for (const QString &entry : fields.entries()) {
        // The entry is kept whole, since it is already in column=value form.
        if (splitEntry(entry, column, value))
            assignments << entry;
    }
    if (fields.isEmpty())
        return QString();
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments.join(QStringLiteral(", ")), condition);
}

QString idCondition(const QString &id)
{
    return QStringLiteral("Id = ") + quoteText(id);
}

QString buildDeleteById(const QString &table, const QString &id)
{
    return QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE Id=") + quoteText(id);
}

QString buildSelectWhere(const QString &table, const QString &keyColumn, const QString &keyValue)
{
    return QStringLiteral("select * from ") + table + QStringLiteral(" where ") + keyColumn + u'=' +
           quoteText(keyValue);
}

}  // namespace varnok::db
