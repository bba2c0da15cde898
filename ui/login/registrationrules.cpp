#include "ui/login/registrationrules.h"

#include "text/gbk.h"

#include <algorithm>

namespace varnok::ui {

namespace {

// Characters that do not show (tabs, line breaks, zero-width marks): a name holding one looks like another.
bool hasHiddenCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
}

}  // namespace

RuleCheck checkAccountName(const QString &account)
{
    // Names are stored and matched exactly: "admin " must not pass for "admin" anywhere.
    if (hasHiddenCharacter(account))
        return {false, QStringLiteral("帐号不能含控制字符")};
    if (!account.isEmpty() && (account.front().isSpace() || account.back().isSpace()))
        return {false, QStringLiteral("帐号首尾不能有空格")};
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
