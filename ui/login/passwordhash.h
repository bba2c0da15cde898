#pragma once

#include <QString>

#include <functional>

namespace varnok::ui {

// Passwords are kept as Argon2id hash strings, never as typed.
QString hashPassword(const QString &password);
bool isPasswordHash(const QString &stored);
// Whether password matches an Argon2id hash string.
bool verifyPasswordHash(const QString &password, const QString &hash);
// A hash of no one's password at the cost hashPassword uses: checking against it takes as long as
// checking a real account, so a wrong name answers no faster than a wrong password.
const QString &dummyPasswordHash();

// The Argon2id check a login runs; tests count the calls.
using HashVerifier = std::function<bool(const QString &password, const QString &hash)>;

// Whether password matches what is stored: a hash, or (in older rows) the password itself.
// Nothing stored (NULL or empty) matches no password, not even an empty one. Runs verify exactly
// once whatever is stored (the dummy hash stands in for a missing one), so every answer costs the same.
bool passwordMatches(const QString &password, const QString &stored, const HashVerifier &verify = verifyPasswordHash);

}  // namespace varnok::ui
