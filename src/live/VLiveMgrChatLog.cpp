#include "VLiveMgr.h"

#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QHostAddress>
#include <QUrl>
#include <QUrlQuery>

namespace {
const QString kChatLogPath = QStringLiteral("burySite/kxMessageRecord");

QString chatTypeName(int chatType)
{
    switch (chatType) {
    case 2:
        return QStringLiteral("PC用户端视频房公聊");
    case 3:
        return QStringLiteral("PC用户端视频房私聊");
    case 5:
        return QStringLiteral("PC用户端好友");
    case 6:
        return QStringLiteral("PC群聊");
    case 7:
        return QStringLiteral("PC兄弟团群聊天");
    default:
        return QString();
    }
}

QString chatRecordSign(const QString& userId, const QString& chatInfo, const QString& chatTime, const QString& salt)
{
    const QByteArray text = (userId + chatInfo + chatTime + salt).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

// A literal "%" would be read as the start of an escape.
void addChatFormItem(QUrlQuery& form, const QString& key, QString value)
{
    form.addQueryItem(key, value.replace(QLatin1Char('%'), QStringLiteral("%25")));
}

// The session goes along: plain http only to this machine.
bool chatLogSchemeAllowed(const QUrl& url)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QString host = url.host();
    return url.scheme() == QLatin1String("http")
        && (host == QLatin1String("localhost") || QHostAddress(host).isLoopback());
}

// The report address under the server's path; https, or http to this machine.
QUrl chatLogUrl(const QString& server)
{
    QUrl url(server);
    if (!url.isValid() || url.host().isEmpty() || !chatLogSchemeAllowed(url))
        return QUrl();
    QString path = url.path(QUrl::FullyDecoded) + kChatLogPath;
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    url.setPath(path, QUrl::DecodedMode);
    return url;
}
} // namespace

void VLiveMgr::reportChatRecord(const QString& chatInfo, int chatType, const QString& roomId, int roomStatus,
                                const QString& receiverId, bool filterStatus)
{
    if (chatInfo.isEmpty())
        return;
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString server = config->getConfig(QStringLiteral("ChatLogServer"));
    if (server.isEmpty()) {
        qInfo() << "CHAT_LOG_SERVER为空";
        return;
    }
    const QUrl url = chatLogUrl(server);
    if (url.isEmpty()) {
        qInfo() << "CHAT_LOG_SERVER地址无效";
        return;
    }
    const QString salt = config->getConfig(QStringLiteral("chatLogSalt"));
    if (salt.isEmpty()) {
        qInfo() << "CHAT_LOG_SALT为空";
        return;
    }
    const bool locked = roomStatus == 1;
    const QString userId = config->getConfig(QStringLiteral("userId"));
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const QSharedPointer<vUserInfo> me = users->hasUserInfo(userId) ? users->getUserInfo(userId) : nullptr;
    const QString chatTime = QString::number(getServerTimeMs());

    QUrlQuery form;
    addChatFormItem(form, QStringLiteral("chatTime"), chatTime);
    addChatFormItem(form, QStringLiteral("kxId"), userId);
    addChatFormItem(form, QStringLiteral("nickName"), me ? me->getNickName() : QString());
    addChatFormItem(form, QStringLiteral("chatInfo"), chatInfo);
    addChatFormItem(form, QStringLiteral("roomId"), roomId);
    addChatFormItem(form, QStringLiteral("chatType"), QString::number(chatType));
    addChatFormItem(form, QStringLiteral("chatTypeName"), chatTypeName(chatType));
    addChatFormItem(form, QStringLiteral("richLevel"), me ? QString::number(me->getFunLevel()) : QString());
    addChatFormItem(form, QStringLiteral("anchorLevel"), me ? QString::number(me->getLiveLevel()) : QString());
    addChatFormItem(form, QStringLiteral("roomStatus"), locked ? QStringLiteral("1") : QStringLiteral("0"));
    addChatFormItem(form, QStringLiteral("roomStatusStr"), locked ? QStringLiteral("上锁") : QStringLiteral("正常"));
    addChatFormItem(form, QStringLiteral("sign"), chatRecordSign(userId, chatInfo, chatTime, salt));
    addChatFormItem(form, QStringLiteral("receiverId"), receiverId);
    addChatFormItem(form, QStringLiteral("filterStatus"), filterStatus ? QStringLiteral("1") : QStringLiteral("0"));
    addChatFormItem(form, QStringLiteral("anchorId"), getCurrentRoomId());

    const QMap<QByteArray, QByteArray> headers { { QByteArrayLiteral("X-Session-Id"),
                                                   config->getConfig(QStringLiteral("sessionId")).toUtf8() } };
    VHttpComm::getInstance()
        ->post(url, form.toString(QUrl::PrettyDecoded).toUtf8(), VHttpComm::Form, headers)
        .fail([]() {});
}

ChatReportRecord VLiveMgr::takePendingChatReport()
{
    return pendingChatReports.isEmpty() ? ChatReportRecord() : pendingChatReports.takeFirst();
}
