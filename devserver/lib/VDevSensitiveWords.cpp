#include "VDevSensitiveWords.h"

#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevSafeChatCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {
QStringList wordList(const QJsonObject& o, const char* key)
{
    QStringList words;
    for (const QJsonValue& value : o.value(QLatin1String(key)).toArray()) {
        if (!value.toString().isEmpty())
            words.append(value.toString());
    }
    return words;
}
} // namespace

bool VDevSensitiveWords::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "devserver: cannot read" << path;
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return false;
    m_masked = wordList(doc.object(), "masked");
    m_refused = wordList(doc.object(), "refused");
    return true;
}

QString VDevSensitiveWords::masked(const QString& text) const
{
    QString result = text;
    for (const QString& word : m_masked + m_refused)
        result.replace(word, QString(word.size(), QLatin1Char('*')));
    return result;
}

bool VDevSensitiveWords::isRefused(const QString& text) const
{
    for (const QString& word : m_refused) {
        if (text.contains(word))
            return true;
    }
    return false;
}

VDevReply VDevSensitiveWords::answer(const VDevRequest& request) const
{
    const QString text = requestText(request, "checkContent");
    VDevReply reply = replyOf(request, { { QStringLiteral("data"), masked(text) } });
    if (reply.code == 1 && isRefused(text)) {
        reply.code = kRefused;
        reply.text = QStringLiteral("发送内容包含敏感词");
    }
    return reply;
}

VDevModuleRows VDevSensitiveWords::rows(VDevServer& server)
{
    VDevModuleRows rows;
    auto words = std::make_shared<VDevSensitiveWords>();
    words->load(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("sensitivewords.json")));
    VDevServer* target = &server;
    rows.command(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter"), [words, target](const VDevRequest& r) {
        if (VDevSafeChatCommands::isInChatSafeMode(*target, r.userId))
            return refusalOf(VDevSafeChatCommands::kChatSafeMode, VDevSafeChatCommands::safeModeText());
        return words->answer(r);
    });
    server.im().setTextCheck([words](const QString& text) { return words->masked(text) == text; });
    return rows;
}
