#pragma once

#include "db/dbsession.h"

namespace varnok::db {

// One unit of work on a session: begun when made, rolled back when left without a commit.
class Transaction {
public:
    explicit Transaction(DbSession &session);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // False when the transaction could not even begin.
    bool isOpen() const { return m_open; }
    // True when the server committed. False with session.connectionLost(): the commit may or may
    // not have reached the server.
    bool commit();

private:
    DbSession &m_session;
    bool m_open = false;
};

}  // namespace varnok::db
