#include "db/transaction.h"

namespace varnok::db {

Transaction::Transaction(DbSession &session) : m_session(session)
{
    m_open = m_session.beginTransaction();
}

Transaction::~Transaction()
{
    // A lost connection rolls back on the server by itself. The rollback keeps the failure that
    // ended the transaction readable for the caller.
    if (m_open && m_session.isOpen() && !m_session.connectionLost()) {
        const DbSession::Failure failure = m_session.lastFailure();
        const QString error = m_session.lastError();
        const int number = m_session.lastErrorNumber();
        m_session.rollback();
        m_session.restoreFailure(failure, error, number);
    }
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    m_open = false;
    return m_session.commit();
}

}  // namespace varnok::db
