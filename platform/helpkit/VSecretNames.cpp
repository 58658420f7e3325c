/*
 * Decides whether a name stands for a secret value, ignoring case. Both tests lower the given name
 * and compare it with lower-case copies of the two public lists; the copies are made once, at
 * first use, and then shared.
 */
#include "VSecretNames.h"

namespace {
QStringList lowered(const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        result << name.toLower();
    return result;
}

const QStringList& lowerNames()
{
    // Built from names() at the first call, so a name added there is matched without a change
    // here.
    static const QStringList names = lowered(VSecretNames::names());
    return names;
}

const QStringList& lowerEndings()
{
    static const QStringList endings = lowered(VSecretNames::endings());
    return endings;
}
} // namespace

const QStringList& VSecretNames::names()
{
    // The endings are appended, so each of them is also a full name: "token" alone is secret for
    // both tests.
    static const QStringList all = QStringList {
        QStringLiteral("pwd"),
        QStringLiteral("passwd"),
        QStringLiteral("userPwd"),
        QStringLiteral("passwordMd5"),
        QStringLiteral("tlsSig"),
        QStringLiteral("trtcUserSig"),
        QStringLiteral("userSig"),
        QStringLiteral("IMSign"),
        QStringLiteral("TRTCSign"),
        QStringLiteral("tickToken"),
        QStringLiteral("appKey"),
        // Identity data and SMS codes of the account-security forms.
        QStringLiteral("msgCode"),
        QStringLiteral("idCard"),
        QStringLiteral("realName"),
    } + endings();
    return all;
}

const QStringList& VSecretNames::endings()
{
    static const QStringList list = {
        QStringLiteral("password"),  QStringLiteral("sign"),  QStringLiteral("sig"),
        QStringLiteral("sessionId"), QStringLiteral("token"),
    };
    return list;
}

bool VSecretNames::isSecretName(const QString& name)
{
    return lowerNames().contains(name.toLower());
}

// The exact names come first, then the endings: "accessToken" is not listed but is lowered to
// "accesstoken", which ends with "token".
bool VSecretNames::isSecretFieldName(const QString& name)
{
    const QString lower = name.toLower();
    if (lowerNames().contains(lower))
        return true;
    for (const QString& ending : lowerEndings()) {
        if (lower.endsWith(ending))
            return true;
    }
    return false;
}
