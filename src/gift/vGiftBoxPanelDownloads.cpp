// The background pictures of the gift-box strip: each box's tab picture and
// the shared lucky-bag picture, stored only when they decode as a picture.
#include "vGiftBoxPanel.h"

#include "KxPromiseError.h"
#include "VCacheFile.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VImageLoader.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <QUrl>

namespace {

const char kGiftBoxLuckyBagPicture[] = "rn/images/tpx/gift/lukey_bg@3x.png";
const char kGiftBoxLuckyBagFolder[] = "res/gift/tabBgImg/";

// The log texts of one kind of background picture.
struct GiftBoxPictureTexts
{
    const char* folderMissing;
    const char* folderMade;
};

const GiftBoxPictureTexts kGiftBoxTabTexts { "礼盒框框路径不存在，路径为：", "创建礼盒框框路径" };
const GiftBoxPictureTexts kGiftBoxLuckyBagTexts { "福袋默认图片的路径不存在，路径为：", "创建福袋默认图片的路径" };

void giftBoxMakeFolder(const QString& path, const GiftBoxPictureTexts& texts)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QDir(folder).exists())
        return;
    qInfo().noquote() << QString::fromUtf8(texts.folderMissing) << folder;
    const bool made = QDir().mkpath(folder);
    qInfo().noquote() << QString::fromUtf8(texts.folderMade) << folder << QStringLiteral(" 创建结果： ") << made;
}

// Decodes the bytes off the GUI thread, then (while context lives) replaces
// the file with them whole; rejects when they are no picture or not written.
QtPromise::QPromise<void> giftBoxSavePicture(const QObject* context, const QString& path, const QByteArray& bytes,
                                             const GiftBoxPictureTexts& texts)
{
    return VImageLoader::loadDataAsync(bytes, QSize())
        .then(context,
              [path, bytes, texts](const QImage&) {
                  giftBoxMakeFolder(path, texts);
                  return VCacheFile::writeAsync(path, bytes);
              })
        .then(context, [path](bool written) {
            if (!written)
                throw KxPromiseError(QStringLiteral("picture not written: %1").arg(path));
        });
}

} // namespace

void vGiftBoxPanel::downloadTabBackground(const QString& id)
{
    // A download under way, or one that failed: not asked again.
    if (m_downloading.contains(id))
        return;
    m_downloading.insert(id);
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const QString path = gifts->getGiftShowTabIconPathById(id);
    const QUrl url(gifts->getGiftShowTabIconUrlById(id));
    // No picture to fetch: the same as a download that failed.
    if (path.isEmpty() || !url.isValid() || url.isRelative())
        return;
    // The picture is stored even when the panel goes meanwhile.
    VHttpComm* http = VHttpComm::getInstance();
    http->get(url)
        .then(http,
              [http, path](const QByteArray& body) { return giftBoxSavePicture(http, path, body, kGiftBoxTabTexts); })
        .then(this,
              [this, id] {
                  m_downloading.remove(id);
                  emit sigDownloadFinished(id);
              })
        .fail(this, [] {});
}

void vGiftBoxPanel::prepareLuckyBagImage()
{
    const QString address
        = QStringLiteral("%1/%2").arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")),
                                      QLatin1String(kGiftBoxLuckyBagPicture));
    const QByteArray name = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
    m_luckyBagImagePath = QLatin1String(kGiftBoxLuckyBagFolder) + QString::fromLatin1(name);
    if (QFileInfo::exists(m_luckyBagImagePath))
        return;
    const QString path = m_luckyBagImagePath;
    // Nothing here touches the panel: the picture is stored even when it goes.
    VHttpComm* http = VHttpComm::getInstance();
    http->get(QUrl(address))
        .then(http,
              [http, path](const QByteArray& body) {
                  return giftBoxSavePicture(http, path, body, kGiftBoxLuckyBagTexts);
              })
        .then(http, [path] { qInfo().noquote() << "福袋默认图片下载结束。文件大小：" << QFileInfo(path).size(); })
        .fail(http, [] {});
}
