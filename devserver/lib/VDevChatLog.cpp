#include "VDevChatLog.h"

#include "VDevAccounts.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServerThread.h"

#include <QCryptographicHash>

namespace {
const QString kChatLogSalt = QStringLiteral("CvChatLog2026Slt");

QString chatFormValue(const QUrlQuery& form, const char* key)
{
    return form.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

VDevHttpReply chatLogAnswer(int code)
{
    VDevHttpReply reply;
    reply.status = code == VDevChatLog::kAccepted ? 200 : 403;
    reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
    reply.body = QStringLiteral("{\"code\":%1}").arg(code).toUtf8();
    return reply;
}
} // namespace

VDevChatLog::VDevChatLog(const VDevAccounts& accounts, const VDevServerThread& thread)
    : m_accounts(accounts)
    , m_thread(thread)
{
}

QString VDevChatLog::salt()
{
    return kChatLogSalt;
}

QString VDevChatLog::signOf(const QString& userId, const QString& chatInfo, const QString& chatTime)
{
    const QByteArray text = (userId + chatInfo + chatTime + kChatLogSalt).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

VDevHttpReply VDevChatLog::answer(const VDevHttpRequest& request)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    const int code = check(request, form);
    if (code == kAccepted)
        m_reports.append(form);
    else
        ++m_refused;
    return chatLogAnswer(code);
}

QList<QUrlQuery> VDevChatLog::reports() const
{
    return m_thread.run([this] { return m_reports; });
}

int VDevChatLog::refusedCount() const
{
    return m_thread.run([this] { return m_refused; });
}

int VDevChatLog::check(const VDevHttpRequest& request, const QUrlQuery& form) const
{
    const QString sessionUser = m_accounts.userOfSession(QString::fromUtf8(request.header(kSessionHeader)));
    const QString kxId = chatFormValue(form, "kxId");
    if (sessionUser.isEmpty() || kxId != sessionUser)
        return kBadSession;
    const QString sign = signOf(kxId, chatFormValue(form, "chatInfo"), chatFormValue(form, "chatTime"));
    return chatFormValue(form, "sign") == sign ? kAccepted : kBadSign;
}
