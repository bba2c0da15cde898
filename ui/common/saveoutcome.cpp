#include "ui/common/saveoutcome.h"

namespace varnok::ui {

QString failureCause(const db::DbSession &session)
{
    switch (session.lastFailure()) {
    case db::DbSession::Failure::NoSession:
        return QStringLiteral("无法连接数据库服务器，请检查网络或稍后再试。");
    case db::DbSession::Failure::ConnectionLost:
        return QStringLiteral("数据库服务器没有响应，请稍后再试。");
    case db::DbSession::Failure::Server:
        // Every try of the save lost to another PC's save of the same data; none of it is stored.
        if (session.lostToAConflict())
            return QStringLiteral("其他电脑正在同时保存相同的数据，本次保存没有完成，数据没有改变，请再保存一次。");
        return QString();
    default:
        return QString();
    }
}

void showSaveOutcome(app::Interaction &interaction, SaveOutcome outcome, const QString &success, const QString &failure,
                     const db::DbSession &session)
{
    switch (outcome) {
    case SaveOutcome::Saved:
        interaction.successNotice(success);
        break;
    case SaveOutcome::Failed: {
        const QString cause = failureCause(session);
        interaction.failureNotice(cause.isEmpty() ? failure : failure + u'\n' + cause);
        break;
    }
    case SaveOutcome::Unknown:
        interaction.failureNotice(QStringLiteral("保存结果未知：提交时与数据库服务器的连接中断。\n"
                                                 "列表将重新读取，请查看数据是否已保存。"));
        break;
    case SaveOutcome::Refused:
        break;
    }
}

}  // namespace varnok::ui
