#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <ostream>

// Readable failure output for the Qt types the calendar tests compare.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate &date, std::ostream *os)
{
    *os << date.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QDateTime &time, std::ostream *os)
{
    *os << time.toString(Qt::ISODate).toStdString();
}
