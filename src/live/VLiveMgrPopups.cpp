// Program-wide pop-ups of the live manager, the tray tool tip and small conversions.
#include "VLiveMgr.h"

#include "VGlobalConfig.h"
#include "vGodNoblePayMentTip.h"
#include "VHttpComm.h"
#include "vPayment.h"
#include "vSafeModePopup.h"
#include "vTitleBrowser.h"
#include "vUsePrankCardPopUp.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QDebug>
#include <QSystemTrayIcon>

namespace {
constexpr int kTrayNameMax = 9;
constexpr int kRechargePage = 2;

// First `count` code points of text.
QString leadingCodePoints(const QString& text, int count)
{
    const QVector<uint> points = text.toUcs4();
    return QString::fromUcs4(points.constData(), qMin(count, points.size()));
}
} // namespace

void VLiveMgr::openRechargeOnLowBalance()
{
    VHttpComm::getInstance()->addTrack(QStringLiteral("7"), QStringLiteral("12"),
                                       { { QStringLiteral("diamondentry"), QStringLiteral("2") } });
    vPayment::getInstance()->showPayment(kRechargePage);
}

void VLiveMgr::setGodPopupShow(bool show)
{
    godNoblePopupShown = show;
}

// Shown once per pending notice: the flag is cleared with the showing.
void VLiveMgr::showGodNoblePopup()
{
    qInfo() << "showGodPopUp start " << int(godNoblePopupShown);
    if (!godNoblePopupShown)
        return;
    if (!godNobleTip) {
        qInfo() << "m_GodNoblePayMentTip.isNull() " << int(godNoblePopupShown);
        godNobleTip = QSharedPointer<vGodNoblePayMentTip>::create();
    }
    centerOnLivePanel(godNobleTip.data(), 0);
    qInfo() << "m_GodNoblePayMentTip->openWidget() " << int(godNoblePopupShown);
    godNobleTip->openWidget();
    godNoblePopupShown = false;
}

void VLiveMgr::showUsePrankCardPopup(const QString& roomId)
{
    if (!prankCardPopup) {
        prankCardPopup = QSharedPointer<vUsePrankCardPopUp>::create();
        connect(prankCardPopup.data(), &vUsePrankCardPopUp::sigEnterPrankRoom, this,
                &VLiveMgr::sltUsePrankCardEnterRoom);
    }
    prankCardPopup->showPopup(roomId);
}

void VLiveMgr::openAnchorHealthPage(const QString& url)
{
    if (url.isEmpty())
        return;
    if (!healthBrowser) {
        healthBrowser = QSharedPointer<vTitleBrowser>::create();
        healthBrowser->resize(375, 704);
        healthBrowser->setWindowTitle(QStringLiteral("主播健康分"));
    }
    healthBrowser->loadUrl(url);
}

// Number: the pretty number when there is one; name: at most nine code
// points (eight and an ellipsis beyond), the id when empty.
QString VLiveMgr::trayToolTipText(const QString& userId, const QString& cuteNumber, const QString& nickName)
{
    const QString number = cuteNumber.isEmpty() ? userId : cuteNumber;
    QString name = nickName;
    if (name.toUcs4().size() > kTrayNameMax)
        name = leadingCodePoints(name, kTrayNameMax - 1) + QChar(0x2026);
    if (name.isEmpty())
        name = userId;
    return QStringLiteral("Cv号：%1\n昵称：%2").arg(number, name);
}

void VLiveMgr::updateTrayToolTip()
{
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    QString cute;
    QString nick;
    if (const auto info = vUserInfoManager::getInstance()->getUserInfo(userId)) {
        cute = info->getCuteNumber();
        nick = info->getNickName();
    }
    const QString tip = trayToolTipText(userId, cute, nick);
    if (trayIcon)
        trayIcon->setToolTip(tip);
    qInfo() << "托盘提示" << tip;
}

QString VLiveMgr::formatDate(qint64 ms)
{
    if (ms <= 0)
        return QString();
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-M-d"));
}

QStringList VLiveMgr::splitByKeys(const QString& text, const QStringList& keys,
                                  const QMap<QString, QString>& replacements)
{
    if (text.isEmpty())
        return QStringList();
    QStringList segments { text };
    for (const QString& key : keys) {
        if (key.isEmpty())
            continue;
        QStringList cut;
        for (const QString& segment : qAsConst(segments)) {
            int from = 0;
            for (int at = segment.indexOf(key); at >= 0; at = segment.indexOf(key, from)) {
                if (at > from)
                    cut << segment.mid(from, at - from);
                cut << key;
                from = at + key.size();
            }
            if (from < segment.size())
                cut << segment.mid(from);
        }
        segments = cut;
    }
    for (QString& segment : segments) {
        for (auto it = replacements.cbegin(); it != replacements.cend(); ++it)
            segment.replace(it.key(), it.value());
    }
    return segments;
}
