// The fans badge of the chat panel's public talk-to bar and its page.
#include "VChatList.h"

#include "FansClubCmd.h"
#include "KxServerResponse.h"
#include "VFansPage.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VLiveMgr.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// A relative picture address lives on the image server.
QString imageUrl(const QString& url)
{
    return url.startsWith(QLatin1String("http")) ? url : config("ImageResServer") + url;
}

// Takes a single digit, 0 to 9, which selects the picture; applyFanIcon splits the level before
// calling.
QString digitStyle(int digit)
{
    return QStringLiteral("border-image: url(:/fans/fans/sz_%1.png);").arg(digit);
}

// k is the medal's band as worked out in applyFanIcon, 1 to 7 for levels 1 to 30.
QString plateStyle(int k)
{
    return QStringLiteral("background-image: url(:/fans/fans/ic_fsxz%1.png); color: #FFFFFF; font-size: 10px;"
                          " padding-right: 3px;")
        .arg(k);
}
} // namespace

// Asks the server for the user's badge and returns at once; the labels change when the answer
// comes. A failed request or a refused one is only logged, and the badge stays as it was.
void VChatList::sltInitBottomIcon()
{
    // This slot may run more than once. Without the unique connection each run would add another,
    // and one click would open the fans page several times.
    connect(m_toFans, &QPushButton::released, this, &VChatList::sltOpenFansH5, Qt::UniqueConnection);
    // The reply can arrive after the panel is gone. The guarded pointer is then null and the
    // answer is dropped.
    QPointer<VChatList> self(this);
    FansClubCmd_getFanIconInfo()
        .then([self](const KxServerResponse& reply) {
            if (!self)
                return;
            // applyFanIcon dereferences pbMsg unchecked, so a reply without a message has to stop
            // here.
            if (reply.code != KxResultCode::Success || !reply.pbMsg) {
                qInfo() << "获取守护团信息失败";
                return;
            }
            self->applyFanIcon(reply);
        })
        .fail([] { qInfo() << "获取守护团信息失败"; });
}

// Turns one reply into either a single status icon or a full medal of plate, name and level.
// Requires a non-null pbMsg.
void VChatList::applyFanIcon(const KxServerResponse& reply)
{
    const VProtoBufMessage& msg = *reply.pbMsg;
    const int iconType = int(msg.intValue(QStringLiteral("iconType")));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->fansIconType = iconType;
    // Types 0 and 1 have no medal to show, so one icon replaces all the medal labels. The return
    // leaves the live manager's medal fields at their earlier values; only fansIconType is new.
    if (iconType == 0 || iconType == 1) {
        m_labelFansIcon->setStyleSheet(iconType == 0 ? QStringLiteral("border-image: url(:/fans/fans/icon_bcfs.png);")
                                                     : QStringLiteral("border-image: url(:/fans/fans/icon_wpd.png);"));
        m_labelFansIcon->show();
        for (QLabel* l : { m_labelAnchor, m_labelLev, m_labelShi, m_labelGe })
            l->hide();
        return;
    }
    const int level = int(msg.intValue(QStringLiteral("medalLevel")));
    // Five levels share a band: 1 to 5 give 1, 6 gives 2 and 29 gives 28 / 5 + 1 = 6. Level 30
    // would also come out as 6, so it is singled out to get 7.
    const int k = level == 30 ? 7 : (level - 1) / 5 + 1;
    const QString name = msg.stringValue(QStringLiteral("medalName"));
    bool custom = false;
    msg.getBool(QStringLiteral("isCustomMedal"), &custom, false);
    m_labelFansIcon->hide();
    m_labelAnchor->setStyleSheet(plateStyle(k));
    m_labelAnchor->show();
    m_labelLev->show();
    if (custom) {
        // The picture arrives later and may outlive the label, hence a guarded pointer to the
        // label itself.
        QPointer<QLabel> lev(m_labelLev);
        vUserImageInfoManager::getInstance()
            ->requestTempImage(imageUrl(msg.stringValue(QStringLiteral("customMedalIcon"))))
            .then([lev](const QString& path) {
                if (!lev)
                    return;
                lev->setPixmap(QPixmap(path).scaled(lev->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
                lev->setScaledContents(true);
            })
            .fail([] {});
        // Level 27 shows the digits 2 and 7; level 7 hides the tens label and shows only the 7, so
        // no leading zero appears.
        m_labelShi->setVisible(level >= 10);
        if (level >= 10)
            m_labelShi->setStyleSheet(digitStyle(level / 10));
        m_labelGe->setStyleSheet(digitStyle(level % 10));
        m_labelGe->show();
        m_labelAnchor->setText(name + QLatin1Char(' '));
        // Removes a number left by an earlier plain medal, since the digit labels now carry the
        // level.
        m_labelLev->setText(QString());
    } else {
        m_labelAnchor->setText(name + (level == 30 ? QStringLiteral(" ") : QStringLiteral("  ")));
        m_labelLev->setText(QString::number(level));
        m_labelLev->setStyleSheet(QStringLiteral("background-image: url(:/fans/fans/ic_x%1.png); color: #FFFFFF;"
                                                 " background-color: transparent; font-size: 10px;")
                                      .arg(k));
        // A custom medal from an earlier reply may have left the digit labels visible.
        m_labelShi->hide();
        m_labelGe->hide();
    }
    live->fansMedalLevel = QString::number(level);
    live->fansMedalName = name;
    // Outgoing lines carry the anchor's medal as "medalIcon" and the plate as "medalBg".
    live->fansAnchorMedalIcon2 = imageUrl(msg.stringValue(QStringLiteral("anchorMedalIcon2")));
    live->fansCustomMedalIcon = imageUrl(msg.stringValue(QStringLiteral("customMedalIcon")));
    live->fansMedalIcon2 = imageUrl(msg.stringValue(QStringLiteral("medalIcon2")));
    // The custom icon address is stored for plain medals as well, so this flag tells which kind of
    // medal is current.
    live->fansIsCustomMedal = custom;
}

// The fans page of the current room, on the H5 server only.
void VChatList::sltOpenFansH5()
{
    const QUrl url = VFansPage::address();
    // Fully encoded, so that special characters in the address stay percent-encoded in the string
    // handed on.
    emit VLiveMgr::getInstance()->sigOpenBrowserSetWidth(url.toString(QUrl::FullyEncoded), VFansPage::kWidth, true,
                                                         false);
}
