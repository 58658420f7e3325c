#pragma once

// What the room push tests read of the page lines, banners and caches: the
// JSON lines a page was sent, expected values with server addresses, and a
// user put into the cache.

#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <functional>

inline QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

inline QJsonObject lineOf(const QList<QVariant>& call)
{
    return QJsonDocument::fromJson(call.at(0).toString().toUtf8()).object();
}

// The page lines sent from index from up to the first sentinel line; false
// when no sentinel came within waitMs.
inline bool pushLinesBefore(const QSignalSpy& sent, int from, const std::function<bool(const QJsonObject&)>& isSentinel,
                            QList<QJsonObject>* lines, int waitMs)
{
    const auto seen = [&] {
        for (int i = from; i < sent.size(); ++i) {
            if (isSentinel(lineOf(sent.at(i))))
                return true;
        }
        return false;
    };
    if (!QTest::qWaitFor(seen, waitMs))
        return false;
    lines->clear();
    for (int i = from; i < sent.size() && !isSentinel(lineOf(sent.at(i))); ++i)
        *lines << lineOf(sent.at(i));
    return true;
}

// The line holds every value of expected under its key.
inline bool holds(const QJsonObject& line, const QVariantMap& expected, QString* why)
{
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (line.value(it.key()).toVariant() != it.value()) {
            *why = QStringLiteral("%1: %2").arg(it.key(), QString::fromUtf8(QJsonDocument(line).toJson()));
            return false;
        }
    }
    return true;
}

// "ImageResServer:path" and the like in an expected value: that server's
// address and the path; "{ImageResServer}" inside a text: that address.
inline QVariant withServer(const QVariant& value)
{
    QString text = value.toString();
    if (value.type() == QVariant::String && text.contains(QLatin1String("{ImageResServer}")))
        return text.replace(QLatin1String("{ImageResServer}"), config("ImageResServer"));
    for (const char* key : { "ImageResServer", "KxResServer", "H5WebServer" }) {
        if (text.startsWith(QLatin1String(key) + QLatin1Char(':')))
            return config(key) + text.mid(int(qstrlen(key)) + 1);
    }
    return value;
}

inline QVariantMap withServers(QVariantMap expected)
{
    for (auto it = expected.begin(); it != expected.end(); ++it)
        it.value() = withServer(it.value());
    return expected;
}

inline QVariantMap merged(QVariantMap base, const QVariantMap& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

inline void addCachedUser(const QString& userId, const QString& nickName)
{
    auto user = QSharedPointer<vUserInfo>::create(userId);
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    entry->setString(QStringLiteral("nickName"), nickName);
    user->updateUserInfo(entry);
    vUserInfoManager::getInstance()->addUserInfo(user);
}
