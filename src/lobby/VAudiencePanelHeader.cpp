// The lobby header: avatar, head frame, nickname, id line and badge row.
#include "VAudiencePanel.h"

#include "FlowLayout.h"
#include "PixmapUtils.h"
#include "vAchieveLeveIIcon.h"
#include "VAsynLabel.h"
#include "VAsynLabelManager.h"
#include "vBroLevelIcon.h"
#include "VCharmLevel.h"
#include "VFunLevelIcon.h"
#include "VFunLevelIconDynamic.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VImageFrameInfoListMgr.h"
#include "VImageLoader.h"
#include "VLiveMgr.h"
#include "VLobbyConfig.h"
#include "VMedalFile.h"
#include "VMedalMgr.h"
#include "VPlatformLevelIcon.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QPointer>

namespace {
const char kLabelHover[] = "QLabel:hover { background-color: rgba(255, 255, 255, 0.15); border-radius: 2px; }";
const char kBgHover[] = "#widget_bg:hover { background-color: rgba(255, 255, 255, 0.15); border-radius: 2px; }";
const char kMainHover[] = "#widget_main:hover { background-color: rgba(255, 255, 255, 0.15); border-radius: 2px; }";
const char kNobleHover[]
    = "#widgetFlashNobilityLevel:hover { background-color: rgba(255, 255, 255, 0.15); border-radius: 2px; }";
// First level drawn with the dynamic icon; levels 1 to 50 use the plain one.
constexpr int kDynamicFunLevel = 51;
constexpr int kNobleNew = 100;
constexpr int kMedalMarked = 1;
constexpr int kMedalActivity = 4;

// setStyleSheet replaces the whole sheet, so the rule is added behind what the widget already has.
// Calling this again on a kept badge would add the rule twice, which is why those get it only when
// they are created.
void appendStyle(QWidget* widget, const char* style)
{
    widget->setStyleSheet(widget->styleSheet() + QLatin1String(style));
}

} // namespace

void VAudiencePanel::sltShowUserInfo(QString userId)
{
    // Notices about other users are ignored. The test for an empty id keeps an empty notice from
    // matching when the lobby has no user id either.
    if (!userId.isEmpty() && userId == lobbyUserId())
        sltShowUserInfoEx();
}

void VAudiencePanel::sltShowUserInfoEx()
{
    const QSharedPointer<vUserInfo> info = vUserInfoManager::getInstance()->getMyUserInfo();
    // Without a user record the header stays as it is.
    if (!info)
        return;
    const QString userId = lobbyUserId();
    ui.label_audiencename->setText(info->getNickName());
    showIdLine(userId, info->getCuteNumber());
    showHeadFrame(userId, info->getHeadFrameId());
    showAvatar(userId);
    sltShowMedal();
}

void VAudiencePanel::showIdLine(const QString& userId, const QString& cuteId)
{
    // Without a cute number the line shows the user id in white and no icon. User 1001 reads
    // "ID:1001"; with the cute number 888 it reads "ID:888" in red, with the icon in front.
    if (cuteId.isEmpty()) {
        ui.label_audienceid->setText(QStringLiteral("ID:%1").arg(userId));
        ui.label_audienceid->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
        ui.label_audienceliang->clear();
        ui.label_audienceliang->hide();
        return;
    }
    ui.label_audienceid->setText(QStringLiteral("ID:%1").arg(cuteId));
    ui.label_audienceid->setStyleSheet(QStringLiteral("color: rgb(255, 30, 68);"));
    ui.label_audienceliang->show();
    // The answer can arrive after the panel has been destroyed, so the handler holds a guarded
    // pointer and tests it before use.
    const QPointer<VAudiencePanel> self(this);
    vUserImageInfoManager::getInstance()->requestLoadImage(userId, E_LoadImage_CuteIcon, true).then([self, userId] {
        if (!self)
            return;
        QLabel* label = self->ui.label_audienceliang;
        const QString path = vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_CuteIcon);
        // The label is passed as context, which ties the handlers to it. A failed load empties the
        // icon rather than leaving an older picture.
        VImageLoader::loadAsync(path, QSize())
            .then(label, [label](const QImage& picture) { label->setPixmap(QPixmap::fromImage(picture)); })
            .fail(label, [label] { label->clear(); });
    });
}

// Shows an animated frame, a still frame or none. An animation empties the still label, a still
// frame stops the animation, and an empty id does both, so a frame of one sort does not remain
// under the other.
void VAudiencePanel::showHeadFrame(const QString& userId, const QString& frameId)
{
    bool animated = false;
    if (!frameId.isEmpty()) {
        VImageFrameInfoListMgr* frames = VImageFrameInfoListMgr::getInstance();
        const VImageFrameInfo frame = frames->getInfoById(frameId.toInt());
        if (!frame.animationName.isEmpty()) {
            animated = true;
            m_headFrameFlash->setGeometry(24, 16, 99, 99);
            m_headFrameFlash->playConfigFlash(frame.animationName, 0.44F);
        } else {
            // The sizes differ but share a centre: 31 + 86 / 2 = 74 for kind 1, 26 + 95 / 2 = 73.5
            // for kind 2 and 24 + 99 / 2 = 73.5 for the animation. Move all three together.
            // Another kind leaves the label where it is.
            if (frame.kind == 1)
                m_headFrameLabel->setGeometry(31, 23, 86, 86);
            else if (frame.kind == 2)
                m_headFrameLabel->setGeometry(26, 18, 95, 95);
            m_headFrameType = frame.kind;
            const QString path = frames->getFramePathById(frame.id);
            VAsynLabelManager* labels = VLiveMgr::getInstance()->asynLabelManager;
            // This runs at each refresh of the header; the unique connection keeps one picture
            // from being set several times.
            connect(labels, &VAsynLabelManager::sigSetPixmap, m_headFrameLabel, &VAsynLabel::sltSetPixmap,
                    Qt::UniqueConnection);
            // A frame already on disk is set directly. Otherwise the picture is requested first,
            // and the same path goes out through the manager's signal once the request succeeds.
            if (!path.isEmpty() && QFile::exists(path)) {
                m_headFrameLabel->sltSetPixmap(m_headFrameLabel, path);
            } else {
                const QPointer<VAsynLabel> label(m_headFrameLabel);
                vUserImageInfoManager::getInstance()
                    ->requestLoadImage(userId, E_LoadImage_HeadFrame, true)
                    .then([label, path] {
                        if (label)
                            emit VLiveMgr::getInstance()->asynLabelManager->sigSetPixmap(label, path);
                    })
                    .fail([](const KxPromiseError& error) {
                        qInfo() << "VAudiencePanel::sltShowUserInfoEx getLogo fail" << error.message();
                    });
            }
        }
    }
    if (frameId.isEmpty() || animated)
        m_headFrameLabel->setPixmap(QPixmap());
    if (!animated)
        m_headFrameFlash->stopFlash();
}

void VAudiencePanel::showAvatar(const QString& userId)
{
    // Unique for the same reason: the connection is made again at every refresh.
    connect(this, &VAudiencePanel::sigLogoPixmap, ui.label_audiencelogo, &QLabel::setPixmap, Qt::UniqueConnection);
    const QPointer<VAudiencePanel> self(this);
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(userId, E_LoadImage_Avatar, true)
        .then([self, userId] {
            if (!self)
                return;
            const QPixmap pixmap(vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar));
            // An unreadable file leaves the previous avatar in place.
            if (!pixmap.isNull())
                emit self->sigLogoPixmap(generatePixmap(pixmap, QRect(0, 0, 80, 80), 80, false, 0, Qt::white));
        })
        .fail([](const KxPromiseError& error) {
            qInfo() << "VAudiencePanel::sltShowUserInfoEx getLogo fail" << error.message();
        });
}

// The badge joins the row before it is shown, because a widget without a parent would open as a
// window of its own. Recording it lets the next sltShowMedal remove it.
void VAudiencePanel::addBadge(QWidget* badge)
{
    m_badgeLayout->addWidget(badge);
    m_badgeWidgets.append(badge);
    badge->show();
}

// Clears the row and builds it again from the user record. The order of the calls below is the
// order of the badges, and without a record the row stays empty.
void VAudiencePanel::sltShowMedal()
{
    // The noble badge and the dynamic level badge are reused, and their pointers are kept in
    // members. Deleting them here would leave those pointers dangling, as they are created only
    // when null.
    for (QWidget* widget : qAsConst(m_badgeWidgets)) {
        m_badgeLayout->removeWidget(widget);
        // The kept badges stay children of the row: hide them until added again.
        if (widget == m_nobleWidget || widget == m_funLevelDynamic)
            widget->hide();
        else
            widget->deleteLater();
    }
    m_badgeWidgets.clear();
    const QSharedPointer<vUserInfo> info = vUserInfoManager::getInstance()->getMyUserInfo();
    if (!info)
        return;
    const QString userId = lobbyUserId();
    if (info->getNobleId() >= 1)
        addNobleBadge(info->getNobleId());
    if (info->getVipLevel() >= 1)
        addVipBadge(info->getVipLevel());
    addFunLevelBadge(info->getFunLevel());
    addCharmBadge(info->getCharmLevel());
    // Levels below 1 get no badge.
    if (info->getLevel() >= 1) {
        auto* platform = new VPlatformLevelIcon;
        appendStyle(platform, kBgHover);
        platform->setPlatformLevel(info->getLevel());
        platform->setTipEnabled(true);
        addBadge(platform);
    }
    if (info->getAchievementLevel() >= 1) {
        auto* achieve = new vAchieveLeveIIcon(this);
        achieve->setAchieveLevel(info->getAchievementLevel());
        addBadge(achieve);
    }
    // Two passes over the medals put the marked ones ahead of the activity ones, whatever their
    // order in the record.
    addMedalBadges(userId, kMedalMarked);
    addMedalBadges(userId, kMedalActivity);
    if (info->getIsBroUser()) {
        auto* bro = new vBroLevelIcon;
        bro->setBroLevelUrl(info->getBroMedalIcon(), info->getBroGroupName());
        // The width is read after the badge has received its content; only the height is pinned to
        // 22.
        bro->setFixedSize(bro->width(), 22);
        addBadge(bro);
    }
}

// Built on first use and then kept, so a refresh changes only the animation and the tip.
void VAudiencePanel::addNobleBadge(int nobleId)
{
    if (!m_nobleWidget) {
        m_nobleWidget = new QWidget;
        m_nobleWidget->setObjectName(QStringLiteral("widgetFlashNobilityLevel"));
        m_nobleWidget->setFixedSize(26, 26);
        appendStyle(m_nobleWidget, kNobleHover);
        m_nobleFlash = new WidgetFlash(m_nobleWidget);
        m_nobleFlash->setFixedSize(26, 26);
    }
    // Id 100 gives "gzxzxiaonew100", while id 5 gives "gzxzxiao5".
    const QString name = nobleId == kNobleNew ? QStringLiteral("gzxzxiaonew%1").arg(nobleId)
                                              : QStringLiteral("gzxzxiao%1").arg(nobleId);
    // The tip text comes later, perhaps after the badge is gone, hence the guarded pointer. An
    // empty answer leaves the tip as it was.
    const QPointer<QWidget> noble(m_nobleWidget);
    vUserInfoManager::getInstance()->getNobleTips(nobleId).then([noble](const QString& tips) {
        if (!noble || tips.isEmpty())
            return;
        qDebug() << "====== getVIPTipsText: " << tips;
        noble->setToolTip(tips);
    });
    m_nobleFlash->playConfigFlash(name, 0.5F);
    addBadge(m_nobleWidget);
}

// The same picture stands for each VIP level; the caller has already left out levels below 1.
void VAudiencePanel::addVipBadge(int vipLevel)
{
    Q_UNUSED(vipLevel);
    const QString path = QStringLiteral(":/Audience/Audience/live_ic_vip_gold.png");
    auto* vip = new QLabel;
    appendStyle(vip, kLabelHover);
    const QPixmap pixmap(path);
    // A missing picture is only logged, and the badge still appears with its tip.
    if (pixmap.isNull())
        qInfo() << "'VIP'图片不存在" << path;
    vip->setPixmap(pixmap);
    vip->setFixedSize(28, 14);
    vip->setScaledContents(true);
    const MyLevelInfo& badge = vUserInfoManager::getInstance()->getBadgeRecord();
    // The end time is in milliseconds since the epoch and is shown as a local date.
    const QString date = QDateTime::fromMSecsSinceEpoch(badge.vipOverTime).toString(QStringLiteral("yyyy-MM-dd"));
    // The 'g' format drops trailing zeros, so a rate of 2.0 reads "2倍" and 1.5 reads "1.5倍".
    vip->setToolTip(QString::number(badge.vipRate, 'g', 6) + QStringLiteral("倍加速中，") + date
                    + QStringLiteral("到期"));
    addBadge(vip);
}

void VAudiencePanel::addFunLevelBadge(int level)
{
    if (level < 1)
        return;
    // Level 50 gets a new plain icon, which the next refresh deletes. Level 51 goes on to the kept
    // dynamic icon below.
    if (level < kDynamicFunLevel) {
        auto* fun = new VFunLevelIcon;
        appendStyle(fun, kBgHover);
        fun->setFunLevel(level);
        fun->setTipEnabled(true);
        addBadge(fun);
        return;
    }
    if (!m_funLevelDynamic) {
        m_funLevelDynamic = new VFunLevelIconDynamic;
        appendStyle(m_funLevelDynamic, kBgHover);
        m_funLevelDynamic->setTipEnabled(true);
    }
    m_funLevelDynamic->setFunLevel(level);
    addBadge(m_funLevelDynamic);
}

void VAudiencePanel::addCharmBadge(int level)
{
    if (level < 1)
        return;
    auto* charm = new VCharmLevel;
    appendStyle(charm, kMainHover);
    charm->setCharmLevel(level);
    const MyLevelInfo& badge = vUserInfoManager::getInstance()->getBadgeRecord();
    // Without a level name the badge has no tip. With one, 120 points to go gives "还需要120点魅力", and
    // anything below 1 reads as the highest level.
    if (!badge.charmLevelName.isEmpty()) {
        if (badge.charmLevelNextPoint >= 1)
            charm->setToolTip(badge.charmLevelName
                              + QStringLiteral("，升级到下个段位还需要%1点魅力").arg(badge.charmLevelNextPoint));
        else
            charm->setToolTip(badge.charmLevelName + QStringLiteral("，已满级"));
    }
    addBadge(charm);
}

// Adds the user's medals of one type. It uses the user record without a test, so call it only
// after checking that there is one, as sltShowMedal does.
void VAudiencePanel::addMedalBadges(const QString& userId, int type)
{
    const QSharedPointer<vUserInfo> info = vUserInfoManager::getInstance()->getMyUserInfo();
    for (const stUserMedal& medal : info->getMedalInfo().medals) {
        // A medal with an empty showUserId counts for the current user; one that names another
        // user is skipped.
        if (medal.type != type || !(medal.showUserId.isEmpty() || medal.showUserId == userId))
            continue;
        // The id names the picture file: only plain ids are shown.
        const QString path = VMedalFile::localPath(medal.id, medal.localPath);
        if (path.isEmpty())
            continue;
        const int width = VLiveMgr::stringToInt(medal.size);
        // The width comes from the medal's size text, so "60" makes a label of 60 by 18. An
        // activity medal without a positive width is left out.
        if (type == kMedalActivity && width < 1) {
            qInfo() << QStringLiteral("活动勋章%1图片因为宽度(%2)无效而被忽略").arg(medal.id).arg(width) << path;
            continue;
        }
        auto* label = new VAsynLabel;
        appendStyle(label, kLabelHover);
        // Looked up once and used again below, so the decision to fetch matches the one made here.
        const bool present = QFile::exists(path);
        if (present)
            label->sltSetPixmap(label, path);
        else if (type == kMedalMarked)
            qInfo() << QStringLiteral("1、标记 勋章%1图片不存在").arg(medal.id) << path;
        else
            qInfo() << QStringLiteral("活动勋章%1图片不存在").arg(medal.id) << path;
        label->setFixedSize(width, 18);
        label->setScaledContents(true);
        label->setToolTip(VMedalMgr::getInstance()->getMedalNameById(medal.id));
        addBadge(label);
        // A medal whose file is missing still gets its badge, which holds the place in the row
        // with its fixed size and tip. The fetch starts after that, with the label, the picture's
        // address and the local path.
        if (!present)
            VMedalFile::fetch(label, medal.imageUrl, path);
    }
}
