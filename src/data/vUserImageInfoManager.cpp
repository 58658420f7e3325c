#include "vUserImageInfoManager.h"

#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VReplySettle.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace {

constexpr qint64 kMaxImageBytes = 8LL * 1024 * 1024;

QString md5Upper(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

void writeImageFile(const QString& path, const QByteArray& body)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit())
        throw KxPromiseError(QStringLiteral("图片保存失败"), 0);
}

QString myLogoFile(const QString& userId)
{
    return QStringLiteral("%1/myLogo/%2").arg(QStringLiteral("res/logo"), userId);
}

} // namespace

vUserImageInfoManager* vUserImageInfoManager::getInstance()
{
    return VInstanceOwner::instance<vUserImageInfoManager>();
}

vUserImageInfoManager::vUserImageInfoManager()
{
    qRegisterMetaType<E_LoadImageType>("E_LoadImageType");
}

vUserImageInfoManager::~vUserImageInfoManager() = default;

QString vUserImageInfoManager::urlKey(const QString& key, E_LoadImageType kind)
{
    return QString::number(int(kind)) + QLatin1Char(':') + key;
}

QString vUserImageInfoManager::completeUrl(const QString& url)
{
    if (url.isEmpty() || url.startsWith(QLatin1String("http")))
        return url;
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + url;
}

void vUserImageInfoManager::setImageUrl(const QString& key, const QString& url, E_LoadImageType kind)
{
    m_urls.insert(urlKey(key, kind), url);
}

QString vUserImageInfoManager::getImageUrl(const QString& key, E_LoadImageType kind) const
{
    return m_urls.value(urlKey(key, kind));
}

QString vUserImageInfoManager::getImagePath(const QString& key, E_LoadImageType kind) const
{
    const QString url = completeUrl(getImageUrl(key, kind));
    switch (kind) {
    case E_LoadImage_Avatar:
        return QStringLiteral("%1/%2_%3").arg(QStringLiteral("res/logo/"), key, md5Upper(url));
    case E_LoadImage_CuteIcon:
        return QStringLiteral("%1/%2").arg(QStringLiteral("res/logo/cute"), md5Upper(url));
    default:
        return {};
    }
}

QtPromise::QPromise<void> vUserImageInfoManager::requestLoadImage(const QString& key, E_LoadImageType kind, int flag)
{
    Q_UNUSED(flag)
    const QString path = getImagePath(key, kind);
    const QString url = getImageUrl(key, kind);
    if (path.isEmpty() || url.isEmpty() || QFile::exists(path))
        return QtPromise::QPromise<void>::resolve();
    return requestImage(path, url).then(this, [this, key, kind](const QString& localPath) {
        emit sigDownLoadImageFinsh(key, localPath, kind);
    });
}

QtPromise::QPromise<QString> vUserImageInfoManager::requestImage(const QString& path, const QString& url, bool overwrite)
{
    if (url.isEmpty())
        return QtPromise::QPromise<QString>::resolve(QString());
    if (!overwrite && QFile::exists(path))
        return QtPromise::QPromise<QString>::resolve(path);
    return VHttpComm::getInstance()
        ->get(QUrl(completeUrl(url)), kMaxImageBytes)
        .then([path](const QByteArray& body) {
            writeImageFile(path, body);
            return path;
        })
        .fail([]() -> QString { throw vCurrentFailure(); });
}

void vUserImageInfoManager::setHeadFrameId(const QString& key, const QString& headFrameId)
{
    m_headFrames.insert(key, headFrameId);
}

QString vUserImageInfoManager::getHeadFrameId(const QString& key) const
{
    return m_headFrames.value(key);
}

void vUserImageInfoManager::LoadMyLogo(const QString& userId)
{
    if (userId.isEmpty()) {
        qInfo() << "vUserImageInfoManager::LoadMyLogo: empty user id";
        return;
    }
    const QString url = QStringLiteral("%1/myLogo/%2")
                            .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), userId);
    requestImage(myLogoFile(userId), url, true).fail([](const KxPromiseError& error) {
        qInfo() << "LoadMyLogo fail" << error.message() << error.code();
        return QString();
    });
}

QString vUserImageInfoManager::getMyLogoPath(const QString& userId) const
{
    const QString path = myLogoFile(userId);
    // The built-in default avatar stands in for a missing logo file.
    return QFile::exists(path) ? path : QStringLiteral(":/default.jpg");
}
