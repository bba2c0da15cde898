/*
 * Wraps libsodium's Argon2id password hashing. Stored values are either hash strings or, in older
 * rows, passwords as typed. passwordMatches picks the check by that form and runs the verifier
 * once either way, using the dummy hash so every answer costs the same.
 */
#include "ui/login/passwordhash.h"

#include <sodium.h>

namespace varnok::ui {

namespace {
bool sodiumReady()
{
    // A function-local static: sodium_init runs once, on first use, and its result is kept for
    // every later call.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
}  // namespace

QString hashPassword(const QString &password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray bytes = password.toUtf8();
    // crypto_pwhash_STRBYTES is the room libsodium needs for the hash string, including its
    // terminating zero.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    // The hash string libsodium writes is plain ASCII, so Latin-1 reads it unchanged.
    return QString::fromLatin1(hash);
}

bool isPasswordHash(const QString &stored)
{
    // Older rows holding the password as typed lack this prefix; that is how the two forms are
    // told apart.
    return stored.startsWith(QStringLiteral("$argon2id$"));
}

bool verifyPasswordHash(const QString &password, const QString &hash)
{
    if (!sodiumReady())
        return false;
    const QByteArray hashBytes = hash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hashBytes.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

const QString &dummyPasswordHash()
{
    // Made once by hashPassword from 32 random bytes that were then thrown away.
    static const QString hash = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$jOqk8MDnObNsjEEefeWLrQ$DBHNuakuEPkJlAy5G62k/aIGiJaLcV4kwm6RB07sk2M");
    return hash;
}

bool passwordMatches(const QString &password, const QString &stored, const HashVerifier &verify)
{
    if (isPasswordHash(stored))
        return verify(password, stored);
    // Run for a plain stored password too, so its check takes as long as a real hash check; its
    // result is ignored.
    verify(password, dummyPasswordHash());
    if (stored.isEmpty())  // NULL reads as "": no password was kept, so none can match
        return false;
    return password == stored;
}

}  // namespace varnok::ui
