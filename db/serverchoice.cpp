/*
 * Parses a profile's comma-separated host list into server addresses and keeps, for each server
 * list, the index of the server that answered last. The choice map is a function-local static
 * reached only under choiceLock, so sessions on several threads can read and record choices at
 * once. Choices are keyed by the servers' texts, not by user or database.
 */
#include "db/serverchoice.h"

#include <QHash>
#include <QStringList>
#include <mutex>

namespace varnok::db {

namespace {

std::mutex choiceLock;
QHash<QString, int> &choices()
{
    static QHash<QString, int> chosen;
    return chosen;
}

// Profiles naming the same servers share their choice.
QString keyOf(const ConnectionProfile &profile)
{
    QStringList names;
    for (const ServerAddress &server : profile.servers())
        names << server.text();
    return names.join(u',');
}

}  // namespace

QList<ServerAddress> ConnectionProfile::servers() const
{
    QList<ServerAddress> list;
    // For example, host "db1:3307, db2" with port 3306 gives db1:3307 and db2:3306. "db:70000" and
    // "::1" keep their whole text with the profile's port.
    for (const QString &entry : host.split(u',')) {
        const QString trimmed = entry.trimmed();
        if (trimmed.isEmpty())
            continue;
        // One colon is a port; more are an IPv6 address without one.
        const qsizetype colon = trimmed.indexOf(u':');
        bool portOk = false;
        const int ownPort = colon > 0 && trimmed.count(u':') == 1 ? trimmed.mid(colon + 1).toInt(&portOk) : 0;
        if (portOk && ownPort > 0 && ownPort < 65536)
            list.append({trimmed.left(colon), ownPort});
        else
            list.append({trimmed, port});
    }
    // A host of only commas or blanks still gives one entry, so the list is never empty.
    if (list.isEmpty())
        list.append({host.trimmed(), port});
    return list;
}

QString ConnectionProfile::describe() const
{
    QStringList names;
    for (const ServerAddress &server : servers())
        names << server.text();
    return QStringLiteral("%1@%2/%3").arg(user, names.join(u','), database);
}

QList<int> ServerChoice::tryOrder(const ConnectionProfile &profile)
{
    const int count = static_cast<int>(profile.servers().size());
    int first = 0;
    {
        const std::lock_guard lock(choiceLock);
        first = choices().value(keyOf(profile), 0);
    }
    // A stored index past the end of the list, as after the host list changed, starts over at 0.
    // With 3 servers and 2 stored, the order is 2, 0, 1.
    if (first >= count)
        first = 0;
    QList<int> order;
    for (int i = 0; i < count; ++i)
        order << (first + i) % count;
    return order;
}

void ServerChoice::answered(const ConnectionProfile &profile, int index)
{
    const std::lock_guard lock(choiceLock);
    choices().insert(keyOf(profile), index);
}

void ServerChoice::reset()
{
    const std::lock_guard lock(choiceLock);
    choices().clear();
}

}  // namespace varnok::db
