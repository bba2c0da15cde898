/*
 * Splits streamed dump text into lines and reads each line for the dump tool's marker comments and
 * for INSERT statements. It keeps a list of tables with their row counts and a completed flag.
 * feed carries an unfinished line over in m_partial until a later chunk brings its newline, and
 * finish reads whatever is left. An INSERT whose VALUES list runs past its line leaves its table
 * in m_inserting, and each following line is counted as tuples for that table until a top-level
 * ";" ends the statement.
 */
#include "backup/dumpscanner.h"

namespace varnok::backup {

namespace {

// `name` at the start of text, with doubled backticks inside; empty when text holds none.
QString quotedName(QByteArrayView text)
{
    if (!text.startsWith('`'))
        return {};
    QByteArray name;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != '`') {
            name += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '`') {
            name += '`';
            ++i;
        } else {
            return QString::fromUtf8(name);
        }
    }
    // A name whose closing backtick never comes counts as no name.
    return {};
}

}  // namespace

qint64 countValueTuples(QByteArrayView values, bool *endsStatement)
{
    bool ended = false;
    qint64 tuples = 0;
    int depth = 0;
    char quote = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const char c = values[i];
        if (quote) {
            // A backslash inside quotes skips the next character, so 'it\'s' stays one quoted
            // value.
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            // Only a parenthesis opened at depth 0 starts a tuple, so (1,(2)) counts once, and
            // parentheses inside quotes never reach this branch.
            if (depth++ == 0)
                ++tuples;
        } else if (c == ')') {
            --depth;
        } else if (c == ';' && depth == 0) {
            ended = true;
        }
    }
    if (endsStatement)
        *endsStatement = ended;
    return tuples;
}

void DumpScanner::feed(QByteArrayView chunk)
{
    qsizetype start = 0;
    while (true) {
        const qsizetype end = chunk.indexOf('\n', start);
        if (end < 0)
            break;
        // With nothing pending, the line is read in place, without a copy.
        if (m_partial.isEmpty()) {
            readLine(chunk.sliced(start, end - start));
        } else {
            m_partial += chunk.sliced(start, end - start);
            readLine(m_partial);
            m_partial.clear();
        }
        start = end + 1;
    }
    // The tail after the last newline, which may be empty, waits for the next chunk.
    m_partial += chunk.sliced(start);
}

void DumpScanner::finish()
{
    if (!m_partial.isEmpty())
        readLine(m_partial);
    m_partial.clear();
}

qint64 DumpScanner::totalRows() const
{
    qint64 rows = 0;
    for (const Table &t : m_tables)
        rows += t.rows;
    return rows;
}

DumpScanner::Table *DumpScanner::table(const QString &name)
{
    for (Table &t : m_tables) {
        if (t.name == name)
            return &t;
    }
    // An unknown name is appended, so tables keep the order in which the dump first names them.
    m_tables.append({name, 0});
    return &m_tables.last();
}

void DumpScanner::readLine(QByteArrayView line)
{
    static constexpr QByteArrayView Insert = "INSERT INTO ";
    static constexpr QByteArrayView Structure = "-- Table structure for table ";
    static constexpr QByteArrayView Data = "-- Dumping data for table ";
    static constexpr QByteArrayView Completed = "-- Dump completed";
    // Rows follow "VALUES" on the same line or, one per line, on the lines after it.
    bool ended = false;
    if (!m_inserting.isEmpty()) {
        table(m_inserting)->rows += countValueTuples(line, &ended);
        if (ended)
            m_inserting.clear();
    } else if (line.startsWith(Insert)) {
        const QByteArrayView rest = line.sliced(Insert.size());
        const QString name = quotedName(rest);
        // Counting starts at " VALUES", so the column list of INSERT INTO t (a,b) VALUES … is not
        // taken for a tuple.
        const qsizetype values = rest.indexOf(" VALUES");
        if (!name.isEmpty() && values > 0) {
            table(name)->rows += countValueTuples(rest.sliced(values), &ended);
            if (!ended)
                m_inserting = name;
        }
    } else if (line.startsWith(Structure)) {
        // A structure header registers the table with 0 rows, so an empty table still appears in
        // tables().
        table(quotedName(line.sliced(Structure.size())));
    } else if (line.startsWith(Data)) {
        const QString name = quotedName(line.sliced(Data.size()));
        table(name);
        if (onTable)
            onTable(name);
    } else if (line.startsWith(Completed)) {
        m_completed = true;
    }
}

}  // namespace varnok::backup
