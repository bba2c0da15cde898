#include "ui/login/registrationrules.h"

#include "text/gbk.h"

namespace varnok::ui {

RuleCheck checkAccountName(const QString &account)
{
    const int length = text::gbkLength(account);
    if (length < AccountMinBytes)
        return {false, QStringLiteral("帐号不能少于%1位").arg(AccountMinBytes)};
    if (length > AccountMaxBytes)
        return {false, QStringLiteral("帐号不能大于%1位").arg(AccountMaxBytes)};
    return {true, QStringLiteral("帐号格式输入正确")};
}

RuleCheck checkPassword(const QString &password)
{
    const int length = text::gbkLength(password);
    if (length == 0)
        return {false, QStringLiteral("密码不能为空")};
    if (length < PasswordMinBytes)
        return {false, QStringLiteral("密码不能少于%1位").arg(PasswordMinBytes)};
    if (length > PasswordMaxBytes)
        return {false, QStringLiteral("密码不能大于%1位").arg(PasswordMaxBytes)};
    return {true, QStringLiteral("密码输入正确")};
}

RuleCheck checkRepeat(const QString &password, const QString &repeat)
{
    if (password != repeat)
        return {false, QStringLiteral("两次密码输入不一致")};
    return {true, QStringLiteral("密码输入正确")};
}

}  // namespace varnok::ui
