/*
 * Shows a lucky bag's contents or its collection progress, with a background fetched per bag. The
 * base class calls the hooks contentsArrived, progressArrived and guaranteedNameShown as data
 * comes in. A contents reply also starts loadBagBackground, which downloads the picture, checks
 * that it decodes, stores it and sets it as the style, or falls back to a built-in one.
 * m_downloadingBackgroundIds keeps a bag from being fetched twice at once.
 */
#include "vTanabataLuckBagWidget.h"
#include "ui_vTanabataLuckBagWidget.h"

#include "VCacheFile.h"
#include "VGiftListMgr.h"
#include "VHttpComm.h"
#include "VImageLoader.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

namespace {
const char kTanabataFallbackBackground[] = ":/gift/gift/tanabata_luckbag_bg.png";
const char kTanabataRules[]
    = "1、每次送出该福袋将累计典藏值；\n2、典藏值达到100%时，下次送出该福袋，必定开出【%1】礼物；\n"
      " 3、每次从该福袋中开出【%1】礼物时，典藏值将会清空重置。";
} // namespace

vTanabataLuckBagWidget::vTanabataLuckBagWidget(QWidget* parent)
    : vCollectionLuckyBagBase(parent)
    , ui(new Ui::vTanabataLuckBagWidget)
{
    ui->setupUi(this);
    // The form's widgets exist only after setupUi, so binding comes second.
    bindForm(twoPageForm(ui.data()));
}

vTanabataLuckBagWidget::~vTanabataLuckBagWidget() = default;

bool vTanabataLuckBagWidget::containsLuckyId(const QString& luckyId) const
{
    return m_serverLuckyIds.contains(luckyId);
}

bool vTanabataLuckBagWidget::servesBag(const QString& luckyId) const
{
    return m_serverLuckyIds.contains(luckyId);
}

// Up to four gifts get roomy cells, up to three the widest places.
void vTanabataLuckBagWidget::contentsArrived(const QString& luckyId)
{
    const int count = m_contentGiftIds.size();
    const bool roomy = count >= 1 && count <= 4;
    // Three gifts get 80 with wide margins, four get 60 with the same margins, five or more get 46
    // with narrow ones. An empty bag also takes 46 and the narrow margins, but the last argument
    // is then false.
    const int hint = count == 4 ? 60 : (roomy ? 80 : 46);
    fillContentList(hint, roomy ? QMargins(18, 2, 18, 2) : QMargins(1, 2, 1, 2), count > 4);
    showPage(ui->page_normal);
    ui->widget_prompt->hide();
    // The page does not wait for the download; the background is set when it arrives.
    loadBagBackground(luckyId);
    showQuestForLink(luckyId);
    show();
}

void vTanabataLuckBagWidget::progressArrived(int value, qint64 progress, qint64 threshold)
{
    logProgress(value, progress, threshold);
    showPage(ui->page_collection);
    ui->widget_prompt->hide();
    ui->widget_quest->setVisible(true);
    repaint();
    show();
}

void vTanabataLuckBagWidget::guaranteedNameShown(const QString& elided)
{
    setRuleGiftName(elided);
}

void vTanabataLuckBagWidget::setRuleGiftName(QString name)
{
    // A single arg call fills both %1 places. The percent sign after 100 is left alone because no
    // digit follows it.
    ui->label->setText(QString::fromUtf8(kTanabataRules).arg(name));
}

// The bag's tab icon, fetched at each contents reply unless a fetch of it
// is under way or failed.
void vTanabataLuckBagWidget::loadBagBackground(QString luckyId)
{
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const QString address = gifts->getGiftShowTabIconUrlById(luckyId);
    if (address.isEmpty()) {
        setBagBackground(QString());
        return;
    }
    if (m_downloadingBackgroundIds.contains(luckyId))
        return;
    // Marked before the request starts, so another contents reply for the same bag does not begin
    // a second download.
    m_downloadingBackgroundIds.insert(luckyId);
    const QString path = gifts->getGiftShowTabIconPathById(luckyId);
    VHttpComm::getInstance()
        ->get(QUrl(address, QUrl::TolerantMode))
        .then(this, [this, path, luckyId](const QByteArray& body) {
            // Decoding is just a test that the bytes are a picture; the image is dropped and the
            // original bytes are stored.
            VImageLoader::loadDataAsync(body, QSize())
                .then(this, [this, path, luckyId, body](const QImage&) { storeBagBackground(luckyId, path, body); })
                .fail(this, [this, luckyId] {
                    qInfo() << "vTanabataLuckBagWidget: background of" << luckyId << "is no picture, not stored";
                    // Frees the id, so the next contents reply tries again.
                    m_downloadingBackgroundIds.remove(luckyId);
                    setBagBackground(QString());
                });
        });
}

// Only a whole picture replaces the file.
void vTanabataLuckBagWidget::storeBagBackground(const QString& luckyId, const QString& path, const QByteArray& body)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists()) {
        qInfo().noquote() << QStringLiteral("礼物Tab背景图路径不存在，路径为：") << folder;
        const bool made = QDir().mkpath(folder);
        qInfo().noquote() << QStringLiteral("创建礼物Tab背景图路径") << folder << QStringLiteral(" 创建结果： ")
                          << made;
    }
    // An empty path counts as a failed write, so both cases pass through the one handler below,
    // which frees the id and picks the background.
    const QtPromise::QPromise<bool> written
        = path.isEmpty() ? QtPromise::resolve(false) : VCacheFile::writeAsync(path, body);
    written.then(this, [this, luckyId, path](bool stored) {
        if (!stored)
            qInfo().noquote() << QStringLiteral("打开文件失败，文件路径：") << path;
        m_downloadingBackgroundIds.remove(luckyId);
        setBagBackground(stored ? path : QString());
    });
}

void vTanabataLuckBagWidget::setBagBackground(QString path)
{
    // An empty path is how callers ask for the built-in picture.
    if (path.isEmpty())
        path = QString::fromLatin1(kTanabataFallbackBackground);
    setBarStyle(QStringLiteral("#widget{\timage: url(%1);}").arg(path));
}
