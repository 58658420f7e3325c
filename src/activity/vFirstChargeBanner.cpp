/*
 * Draws a 42 px square banner whose click is ignored while its badge counts down. The recharge
 * levels come from the shared activity result manager and are read anew for the picture and for
 * the page address. updateImage and startCountdown are independent calls; a mouse press builds the
 * address and hands it to the relay signal that asks for a browser.
 */
#include "vFirstChargeBanner.h"

#include "vActivityWebResultManager.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "vUiKitRelay.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr int kFirstChargePageDefine = 46;
constexpr int kFirstChargeBannerSide = 42;

const QHash<int, QString>& firstChargePictures()
{
    static const QHash<int, QString> pictures {
        { 1, QStringLiteral(":/Activity/Activity/charge_banner1.png") },
        { 2, QStringLiteral(":/Activity/Activity/charge_banner2.png") },
    };
    return pictures;
}

QString trueOrFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

vFirstChargeBanner::vFirstChargeBanner(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vFirstChargeBanner"));
    setWindowTitle(QStringLiteral("vFirstChargeBanner"));
    setFixedSize(kFirstChargeBannerSide, kFirstChargeBannerSide);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_labelBg = new QLabel(this);
    m_labelBg->setObjectName(QStringLiteral("label_bg"));
    m_labelBg->setScaledContents(true);
    m_labelBg->setPixmap(QPixmap(firstChargePictures().value(1)));
    layout->addWidget(m_labelBg);
    // Child of the picture label and outside the layout, so the badge overlays the picture; 28 +
    // 14 puts its lower edge at the banner's 42.
    m_labelText = new QLabel(m_labelBg);
    m_labelText->setObjectName(QStringLiteral("label_text"));
    m_labelText->setGeometry(3, 28, 37, 14);
    m_labelText->setStyleSheet(QStringLiteral("background-color: rgb(254, 59, 145);\ncolor:white;\nborder-radius:6px;\n"
                                              "font:10px 微软雅黑"));
    m_labelText->setLineWidth(0);
    m_labelText->setAlignment(Qt::AlignCenter);
    // The timer is a member, so it is destroyed before the QWidget base deletes its children and
    // is not deleted twice.
    m_countdownTimer.setParent(this);
    m_countdownTimer.setObjectName(QStringLiteral("countdownTimer"));
    m_countdownTimer.setInterval(1000);
    connect(&m_countdownTimer, &QTimer::timeout, this, &vFirstChargeBanner::updateCountdown);
}

vFirstChargeBanner::~vFirstChargeBanner() = default;

void vFirstChargeBanner::updateImage()
{
    const EverChargeInfo& levels = vActivityWebResultManager::getInstance()->everChargeInfo();
    // Level 1 comes first: with neither reached the key is 1, with level 1 alone reached it is 2,
    // and 0 leaves the picture as it is.
    const int key = !levels.level1Reached ? 1 : !levels.level2Reached ? 2 : 0;
    if (key != 0)
        m_labelBg->setPixmap(QPixmap(firstChargePictures().value(key)));
}

void vFirstChargeBanner::startCountdown()
{
    // One above the first value shown, as updateCountdown subtracts before it writes: the badge
    // reads "10s" at once, "1s" after nine ticks and "领取" after ten.
    m_countdown = 11;
    m_countdownTimer.start();
    updateCountdown();
}

// Keeps counting below zero; the badge reads "领取" until the next start.
void vFirstChargeBanner::updateCountdown()
{
    --m_countdown;
    m_labelText->setText(m_countdown > 0 ? QStringLiteral("%1s").arg(m_countdown) : QStringLiteral("领取"));
}

void vFirstChargeBanner::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    openFirstChargePage();
}

QString vFirstChargeBanner::firstChargePage() const
{
    // A table path is resolved below the H5 server, never appended to it.
    const QString address = vH5WebConfigMgr::getInstance()->getInfoByDefine(kFirstChargePageDefine).url.trimmed();
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    QUrl page = address.startsWith(QLatin1String("http")) ? QUrl(address) : h5ServerPage(address, server);
    if (address.isEmpty() || page.isEmpty() || !page.isValid()) {
        qInfo().noquote() << "first charge page not below H5WebServer, left out:" << address;
        return QString();
    }
    const EverChargeInfo& levels = vActivityWebResultManager::getInstance()->everChargeInfo();
    // Starts from the query the address already has, so its own items survive setQuery.
    QUrlQuery query(page);
    // An item is "true" while its level is still open: with level 1 alone reached the page gets
    // isOneYuan=false and is98Yuan=true.
    query.addQueryItem(QStringLiteral("isOneYuan"), trueOrFalse(!levels.level1Reached));
    query.addQueryItem(QStringLiteral("is98Yuan"), trueOrFalse(!levels.level2Reached));
    page.setQuery(query);
    return page.toString(QUrl::FullyEncoded);
}

void vFirstChargeBanner::openFirstChargePage()
{
    // The count is 0 from construction, so a banner whose countdown was not started opens the page
    // at the first press.
    if (m_countdown > 0)
        return;
    const QString page = firstChargePage();
    if (page.isEmpty())
        return;
    qInfo().noquote() << "open first charge banner" << page;
    emit vUiKitRelay::getInstance()->sigOpenBrowser(page, true, false);
}
