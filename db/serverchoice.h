#pragma once

#include "db/connectionprofile.h"

#include <QList>

namespace varnok::db {

// Which server of a profile's list sessions go to, for the whole process. Every session of the
// program stays on the server that answered last, so all the PCs' writes meet on one node of a
// cluster; when it stops answering, the next connect tries the following ones in list order.
class ServerChoice {
public:
    // The indexes of servers to try, starting with the one that answered last.
    static QList<int> tryOrder(const ConnectionProfile &profile);
    static void answered(const ConnectionProfile &profile, int index);
    // Forgets every choice (tests).
    static void reset();
};

}  // namespace varnok::db
