/*
 * Puts pictures on labels, from a local file where one exists and otherwise through a promise of
 * vUserImageInfoManager. The label is the context of each continuation, which ties the callback to
 * the label's lifetime. A failed download is swallowed and leaves the label as it was.
 */
#include "vBroGroupPictures.h"

#include "kxUtility.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vUserImageInfoManager.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QtPromise>

namespace {

void setScaledBadge(QLabel* label, const QString& path)
{
    const QPixmap badge(path);
    // An unreadable file keeps the label's present picture and visibility.
    if (badge.isNull())
        return;
    // Uses the label's size at this moment, which after a download is the size it has by then.
    label->setPixmap(badge.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    label->setVisible(true);
}

} // namespace

namespace vBroGroupPictures {

QString headUrl(const QString& url)
{
    // The prefix test covers https addresses too.
    if (url.startsWith(QLatin1String("http")))
        return url;
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("res/logo/")) + url;
}

void showCircle(QLabel* label, const QString& url, const QSize& checkSize, const QSize& size, int radius)
{
    vUserImageInfoManager::getInstance()
        ->requestTempImage(url)
        .then(label,
              [label, checkSize, size, radius](const QString& path) {
                  // checkSize only decides whether the file is accepted; the disc is drawn from
                  // the full file at size.
                  if (path.isEmpty() || kxUtility::checkImageSize(path, checkSize, true).isNull())
                      return;
                  label->setPixmap(kxUtility::generatePixmap(QPixmap(path), size, radius));
              })
        .fail([] {});
}

void showNobleIcon(QLabel* label, int nobleId, int kind)
{
    const QString path = vUserImageInfoManager::getNobleImagePath(nobleId, kind);
    if (path.isEmpty()) {
        label->hide();
        return;
    }
    if (QFileInfo::exists(path)) {
        setScaledBadge(label, path);
        return;
    }
    // The page port's address may be relative, so it goes through headUrl before the download.
    const QString url = headUrl(VLiveSession::pages().nobleImageUrl(nobleId, kind));
    vUserImageInfoManager::getInstance()
        ->requestImage(path, url, true)
        .then(label, [label, path] { setScaledBadge(label, path); })
        .fail([] {});
}

} // namespace vBroGroupPictures
