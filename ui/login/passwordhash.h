#pragma once

#include <QString>

namespace varnok::ui {

// Passwords are kept as Argon2id hash strings, never as typed.
QString hashPassword(const QString &password);
bool isPasswordHash(const QString &stored);
// Whether password matches what is stored: a hash, or (in older rows) the password itself.
// Nothing stored (NULL or empty) matches no password, not even an empty one.
bool passwordMatches(const QString &password, const QString &stored);

}  // namespace varnok::ui
