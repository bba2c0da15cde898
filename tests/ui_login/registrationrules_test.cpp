#include "ui/login/registrationrules.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

struct Case {
    const char *text;
    bool ok;
    const char *hint;
};

void expectCheck(const ui::RuleCheck &check, const Case &c)
{
    SCOPED_TRACE(c.text);
    EXPECT_EQ(check.ok, c.ok);
    EXPECT_EQ(check.hint.toStdString(), c.hint);
}

}  // namespace

TEST(RegistrationRules, AccountNameTakesSixToFifteenGbkBytes)
{
    const Case cases[] = {{"", false, "帐号不能少于6位"},
                          {"abcde", false, "帐号不能少于6位"},
                          {"王芳", false, "帐号不能少于6位"},  // 4 bytes
                          {"abcdef", true, "帐号格式输入正确"},
                          {"王芳芳", true, "帐号格式输入正确"},
                          {"王a芳b", true, "帐号格式输入正确"},
                          {"abcdefghijklmno", true, "帐号格式输入正确"},
                          {"王芳王芳王芳王a", true, "帐号格式输入正确"},  // 15 bytes
                          {"abcdefghijklmnop", false, "帐号不能大于15位"},
                          {"王芳王芳王芳王芳", false, "帐号不能大于15位"}};  // 16 bytes
    for (const Case &c : cases)
        expectCheck(ui::checkAccountName(QString::fromUtf8(c.text)), c);
}

// Names are matched exactly, so one that only looks like another would be another account.
TEST(RegistrationRules, AccountNameHasNoSpaceAtItsEndsAndNoHiddenCharacter)
{
    const Case cases[] = {{"admin ", false, "帐号首尾不能有空格"},
                          {" admin", false, "帐号首尾不能有空格"},
                          {"wangfang\u3000", false, "帐号首尾不能有空格"},  // the ideographic space
                          {"\u00a0wangfang", false, "帐号首尾不能有空格"},
                          {"admin\t", false, "帐号不能含控制字符"},
                          {"admin\n", false, "帐号不能含控制字符"},
                          {"adm\x01in0", false, "帐号不能含控制字符"},
                          {"admin\u200b", false, "帐号不能含控制字符"},  // zero-width space
                          {"adm\ufeffin", false, "帐号不能含控制字符"},
                          {"wang fang", true, "帐号格式输入正确"}};
    for (const Case &c : cases)
        expectCheck(ui::checkAccountName(QString::fromUtf8(c.text)), c);
}

TEST(RegistrationRules, PasswordTakesSixToTwentyGbkBytesAndIsNeverEmpty)
{
    const Case cases[] = {{"", false, "密码不能为空"},
                          {"1", false, "密码不能少于6位"},
                          {"12345", false, "密码不能少于6位"},
                          {"密码", false, "密码不能少于6位"},
                          {"123456", true, "密码输入正确"},
                          {"密码1234", true, "密码输入正确"},
                          {"12345678901234567890", true, "密码输入正确"},
                          {"密码密码密码密码密码", true, "密码输入正确"},  // 20 bytes
                          {"123456789012345678901", false, "密码不能大于20位"},
                          {"密码密码密码密码密码1", false, "密码不能大于20位"}};
    for (const Case &c : cases)
        expectCheck(ui::checkPassword(QString::fromUtf8(c.text)), c);
}

TEST(RegistrationRules, ConfirmationEqualsThePasswordExactly)
{
    struct Pair {
        const char *password;
        const char *repeat;
        bool ok;
    } cases[] = {{"secret1", "secret1", true},
                 {"secret1", "Secret1", false},
                 {"secret1", "secret1 ", false},
                 {"secret1", "", false},
                 {"", "", true}};  // the password rule refuses this one
    for (const Pair &c : cases) {
        SCOPED_TRACE(std::string(c.password) + " / " + c.repeat);
        const ui::RuleCheck check = ui::checkRepeat(QString::fromUtf8(c.password), QString::fromUtf8(c.repeat));
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.hint, c.ok ? QStringLiteral("密码输入正确") : QStringLiteral("两次密码输入不一致"));
    }
}
