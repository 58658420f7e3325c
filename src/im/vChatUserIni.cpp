/*
 * Opens the INI file afresh for each read, write or key listing, inside the group named by the
 * current user's id, so once that id changes, later calls work in another group.
 */
#include "vChatUserIni.h"

#include "IniSettings.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"

#include <QDateTime>
#include <QSettings>
#include <QTextCodec>

#include <memory>

namespace {
std::unique_ptr<QSettings> openUserGroup(const QString& file)
{
    IniSettings::waitForWrites(); // the file may be one IniSettings writes too
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    // The codec has to be in place before the first key is read or written.
    settings->setIniCodec(QTextCodec::codecForName("System"));
    settings->beginGroup(VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
    return settings;
}
} // namespace

QVariant vChatUserIni::value(const QString& file, const QString& key, const QVariant& defaultValue)
{
    return openUserGroup(file)->value(key, defaultValue);
}

void vChatUserIni::setValue(const QString& file, const QString& key, const QVariant& value)
{
    // The temporary QSettings dies at the end of this statement, and its destructor flushes the
    // new value to disk.
    openUserGroup(file)->setValue(key, value);
}

QStringList vChatUserIni::keys(const QString& file)
{
    return openUserGroup(file)->childKeys();
}

QString vChatUserIni::serverDate()
{
    return QDateTime::fromSecsSinceEpoch(VLiveSession::getInstance()->getServerTime())
        .toString(QStringLiteral("yyyy-MM-dd"));
}
