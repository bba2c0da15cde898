#pragma once

#include <QString>

namespace varnok::ui {

// One rule of the register page applied to what was typed: whether it holds, and what its hint says.
struct RuleCheck {
    bool ok = false;
    QString hint;
};

inline constexpr int AccountMinBytes = 6;
inline constexpr int AccountMaxBytes = 15;
inline constexpr int PasswordMinBytes = 6;
inline constexpr int PasswordMaxBytes = 20;

// Lengths count GBK bytes, as the hints say: a Chinese character counts 2. An account name has no
// space at either end and no control or invisible character.
RuleCheck checkAccountName(const QString &account);
RuleCheck checkPassword(const QString &password);
RuleCheck checkRepeat(const QString &password, const QString &repeat);

}  // namespace varnok::ui
