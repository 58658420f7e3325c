#include "VBannerItem.h"

#include "KxPromiseError.h"
#include "kxUtility.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "vLineLabel.h"
#include "vUiKitRelay.h"
#include "vUserImageInfoManager.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

VBannerItem::VBannerItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VBannerItem"));
    resize(94, 82);
    setMaximumWidth(94);
    setStyleSheet(QStringLiteral("#label_point{background:#FF2040;border-radius:4px;}"
                                 "#label{font-size:10px;color:#FFFFFF;font-family:\"微软雅黑\";}"));
    m_labelImg = new QLabel(this);
    m_labelImg->setObjectName(QStringLiteral("label_img"));
    m_labelImg->setGeometry(13, 7, 34, 34);
    m_labelImg->setFixedSize(34, 34);
    m_labelImg->setScaledContents(true);
    m_label = new vLineLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(5, 43, 50, 16);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(QStringLiteral("隐身周卡"));
    m_labelPoint = new QLabel(this);
    m_labelPoint->setObjectName(QStringLiteral("label_point"));
    m_labelPoint->setGeometry(43, 3, 8, 8);
    m_labelPoint->hide();
    installEventFilter(this);
}

void VBannerItem::setInfo(const VBannerInfo& info)
{
    m_info = info;
    m_labelPoint->setVisible(info.tipNum > 0);
    m_label->setElidedText(info.title);
    const QString icon = info.iconUrl;
    const QPointer<QLabel> img = m_labelImg;
    vUserImageInfoManager::getInstance()
        ->requestTempImage(icon)
        .then(this,
              [this, img, icon](const QString& path) {
                  // A later entry of this slot keeps its own icon.
                  if (img && m_info.iconUrl == icon)
                      img->setPixmap(QPixmap(path));
              })
        .fail(this, [] {});
}

bool VBannerItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonRelease) {
        openPage();
        reportClick();
    }
    return QWidget::eventFilter(watched, event);
}

// Addresses are resolved against the H5 server; other origins open nothing.
void VBannerItem::openPage()
{
    if (m_info.jumpUrl.isEmpty())
        return;
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    const QUrl page = h5ServerPage(m_info.jumpUrl, server);
    if (page.isEmpty()) {
        qInfo() << "VBannerItem: page refused, host" << server.resolved(QUrl(m_info.jumpUrl)).host();
        return;
    }
    emit vUiKitRelay::getInstance()->sigOpenBrowser(page.toString(), m_info.halfScreen != 0, false);
}

void VBannerItem::reportClick()
{
    VHttpComm::getInstance()
        ->addPasBannerTrack(QStringLiteral("829"), QString::number(m_info.id),
                            QStringLiteral("win %1").arg(kxUtility::getWindowsVersion()))
        .then(this,
              [](const QByteArray& reply) {
                  qInfo().noquote() << QStringLiteral("语音房间常驻banner上报成功。") + QString::fromUtf8(reply);
              })
        .fail(this,
              [](const KxPromiseError& error) {
                  qInfo().noquote() << QStringLiteral("语音房常驻banner上报失败。 code: ") << error.code()
                                    << QStringLiteral(" text: ") << error.message();
              })
        .fail(this, [] {});
}
