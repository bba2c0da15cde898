#pragma once

#include "closing/closedmonth.h"
#include "closing/closedmonthstore.h"
#include "db/dbsession.h"
#include "payroll/payrules.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The pay sheet's reads and writes: the month's reports, the register, hourly rates, adjustments
// and the month confirmations that lock a month's reports.
namespace varnok::payroll {

// Sessions of their own for reading stages side by side.
using SessionFactory = std::function<db::DbSession()>;

// What the sheet of month is worked out from, reports alike in all that decides pay read as groups
// summed by the server, the others one by one. The hourly rates are today's (plantRate the plant's
// default) while the month is open, and those kept with its confirmation once it is confirmed.
// With stageSessions, trimming and inspection are read on sessions of their own beside moulding on
// session. nullopt when a read failed; failure (when given) then says why.
std::optional<PayInput> loadPayInput(db::DbSession &session, const QString &month, const QString &plantRate,
                                     const SessionFactory &stageSessions = {}, QString *failure = nullptr);
// One operator's reports of the month (by trimmed name), each on its own, by date.
std::optional<QList<PayLine>> reportsOfOperator(db::DbSession &session, const QString &month,
                                                const QString &operatorName);
QHash<QString, QString> loadHourlyRates(db::DbSession &session);

using closing::nextMonth;

struct Confirmation {
    QString id;
    QString month;
    QString confirmedBy;
    QString confirmedAt;
    QString cancelledBy;
    QString cancelledAt;
    bool active() const { return cancelledAt.isEmpty(); }
};
// Every confirmation of month, oldest first.
QList<Confirmation> confirmationsOf(db::DbSession &session, const QString &month);

// Failed first: an outcome nobody set is a failure, never a confirmation.
enum class ConfirmResult { Failed, Done, AlreadyConfirmed, NotConfirmed, NotAllowed };
// The confirmation recorded inside the caller's transaction, with the hourly rates it was worked out
// with: every person's and plantRate, the plant's default.
ConfirmResult recordConfirmation(db::DbSession &session, const QString &month, const QString &who,
                                 const QDateTime &now, const QString &plantRate);
// Records the confirmation of month by who (an account; Failed when empty), in its own transaction,
// redone after a conflict.
ConfirmResult confirmMonth(db::DbSession &session, const QString &month, const QString &who, const QDateTime &now,
                           const QString &plantRate);
// Reopens month, recording who and when; only one of administrators may (NotAllowed, nothing
// written, for anyone else).
ConfirmResult cancelConfirmation(db::DbSession &session, const QString &month, const QString &who,
                                 const QStringList &administrators, const QDateTime &now);
bool isAdministrator(const QString &account, const QStringList &administrators);

// Adjustments of month, in the order they were entered.
std::optional<QList<Adjustment>> adjustmentsOf(db::DbSession &session, const QString &month);

struct WriteResult {
    bool ok = false;
    QString refusal;  // why it was refused, in Chinese; empty when it failed (or went through)
};
// Adds (empty id) or changes an adjustment, refused in a confirmed month (the stored one's month too).
WriteResult saveAdjustment(db::DbSession &session, const Adjustment &adjustment);
WriteResult removeAdjustment(db::DbSession &session, const QString &id);
// A person's own hourly rate; an empty rate removes it.
WriteResult saveHourlyRate(db::DbSession &session, const QString &name, const QString &rate, const QString &clerk,
                           const QDateTime &now);

}  // namespace varnok::payroll
