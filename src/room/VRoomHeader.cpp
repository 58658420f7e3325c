// The room header: room name and number, the anchor block (logo, head frame,
// head stamp, charm level, follow button), the grade popups, location,
// remark names, the user-info openers and the summon lines.
#include "VRoomHeader.h"

#include "BroGroupCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "OnlineBroGroupInfo.h"
#include "PixmapUtils.h"
#include "QMyButton.h"
#include "RoomBorUserInfo.h"
#include "vBroRoomUserListWidget.h"
#include "VCharmLevel.h"
#include "vFansShow.h"
#include "VGlobalConfig.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "VHeadStampDataMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VImageLoader.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VNobilityList.h"
#include "VPanelChildren.h"
#include "VPkLevel.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VReplySettle.h"
#include "VRoomHost.h"
#include "vRoomInfoManager.h"
#include "VSystemConfigMgr.h"
#include "VTyrantList.h"
#include "vUnionGradeIntroduce.h"
#include "vUnionLiveGrade.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>

#include <functional>

namespace {

const char kFollowStyle[] = "QPushButton{background:rgba(0,230,197,1);border-radius:4px;font-size:12px;"
                            "font-family:微软雅黑;color:rgba(34,35,36,1);}";
const char kCuteNumberStyle[] = "color: rgb(255, 30, 68);";
const char kSummonBubble[] = "app/images/nineImage/pc_brother_call_bg@3x.png";

// A round 60 x 60 copy on white.
QPixmap roundLogo(const QPixmap& picture)
{
    return generatePixmap(picture, QRect(0, 0, 60, 60), 60, false, 0, Qt::white);
}

const char kPictureRequest[] = "cvPictureRequest";

quint64 nextPictureRequest(QLabel* label)
{
    const quint64 request = label->property(kPictureRequest).toULongLong() + 1;
    label->setProperty(kPictureRequest, request);
    return request;
}

// Empties the label; a decode still under way for it is dropped.
void clearPicture(QLabel* label)
{
    nextPictureRequest(label);
    label->setPixmap(QPixmap());
}

// The picture file decoded on a pool thread (fitted into fitSize when it is
// valid), handed to shown (null when it does not decode) while label lives,
// unless a later decode or clearPicture came for the label.
void decodeForLabel(QLabel* label, const QString& path, std::function<void(const QPixmap&)> shown,
                    const QSize& fitSize = QSize())
{
    const quint64 request = nextPictureRequest(label);
    const auto latest = [label, request] { return label->property(kPictureRequest).toULongLong() == request; };
    VImageLoader::loadAsync(path, fitSize)
        .then(label,
              [shown, latest](const QImage& picture) {
                  if (latest())
                      shown(QPixmap::fromImage(picture));
              })
        .fail(label, [shown, latest](const KxPromiseError&) {
            if (latest())
                shown(QPixmap());
        });
}

} // namespace

QString VRoomHeader::headerOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

void VRoomHeader::logFailure(const char* text)
{
    const KxPromiseError error = vCurrentFailure();
    qInfo() << text << error.message() << error.code();
}

VRoomHeader::VRoomHeader(VRoomHost& host)
    : m_host(host)
    , m_popupHideTimer(host.roomWindow())
{
    QWidget* window = host.roomWindow();
    m_liveGradeButton = makeHiddenChild<vLiveGradeButton>(window);
    m_unionLiveGrade = std::make_unique<vUnionLiveGrade>();
    m_fansButton = makeHiddenChild<QMyButton>(window);
    m_fansShow = makeHiddenChild<vFansShow>(window);
    m_guardsButton = makeHiddenChild<QMyButton>(window);
    m_guardsWidget = makeHiddenChild<VGuardsWidget>(window);
    m_guardsHelp = makeHiddenChild<VGuardsHelp>(window);
    m_guardsSuggest = makeHiddenChild<VGuardsSuggest>(window);
    m_tyrantButton = makeHiddenChild<QMyButton>(window);
    m_tyrantList = makeHiddenChild<VTyrantList>(window);
    m_nobilityButton = makeHiddenChild<QMyButton>(window);
    m_nobilityList = makeHiddenChild<VNobilityList>(window);
    m_followButton = makeHiddenChild<QPushButton>(window);
    m_popupHideTimer.setInterval(500);
    m_popupHideTimer.setSingleShot(true);
    m_popupHideTimer.setObjectName(QStringLiteral("popupHideTimer"));
}

VRoomHeader::~VRoomHeader() = default;

// The head frame's flash and labels lie over the form, made after it.
void VRoomHeader::initAnchorFrames()
{
    QWidget* window = m_host.roomWindow();
    m_anchorFrameFlash = new WidgetFlash(window);
    m_anchorFrameFlash->setAttribute(Qt::WA_DeleteOnClose);
    m_anchorFrameLabel = new QLabel(window);
    m_anchorFrameLabel2 = new QLabel(window);
}

void VRoomHeader::initGrades()
{
    QWidget* window = m_host.roomWindow();
    adoptChild(m_liveGradeButton, window);
    m_liveGradeButton->installEventFilter(window);
    connect(m_liveGradeButton, &vLiveGradeButton::sigUnionGrade, this, &VRoomHeader::sltOpenUnionGrade);
    m_unionLiveGrade->setWindowFlags(Qt::FramelessWindowHint);
    m_unionLiveGrade->hide();
    connect(m_unionLiveGrade.get(), &vUnionLiveGrade::sigOpenGradeIntroduce, this, &VRoomHeader::sltOpenGradeIntroduce);
}

void VRoomHeader::initBroUserList()
{
    if (!m_broUserList)
        m_broUserList = makeSharedWidget<vBroRoomUserListWidget>(m_host.roomWindow());
    m_broUserList->hide();
}

// A spacer of the form at a fixed width; the layouts that hold it lay out again.
void VRoomHeader::setSpacerWidth(QSpacerItem* spacer, int width)
{
    if (!spacer)
        return;
    spacer->changeSize(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    for (QLayout* layout : m_host.roomWindow()->findChildren<QLayout*>()) {
        if (layout->indexOf(spacer) >= 0)
            layout->invalidate();
    }
}

QString VRoomHeader::groupThousands(qint64 value)
{
    QString text = QString::number(value);
    const int signs = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int pos = text.length() - 3; pos > signs; pos -= 3)
        text.insert(pos, QLatin1Char(','));
    return text;
}

// ---- Follow button ----

void VRoomHeader::initFollowButton()
{
    adoptChild(m_followButton, m_host.roomWindow());
    m_followButton->setFixedSize(51, 20);
    m_followButton->setIconSize(QSize(14, 14));
    m_followButton->setCursor(Qt::PointingHandCursor);
    m_followButton->setToolTip(QStringLiteral("关注主播不迷路"));
    connect(m_followButton, &QPushButton::clicked, this, &VRoomHeader::sltConcernButton);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigAddFollow, this, [this](const QString& userId, bool status) {
        if (userId.isEmpty() || userId != VLiveMgr::getInstance()->getCurrentRoomId())
            return;
        setFollowButtonState(userId, status);
    });
}

void VRoomHeader::sltConcernButton()
{
    bool isSelf = false;
    const QString anchorId = VLiveMgr::getInstance()->getCurrentAnchorId(&isSelf);
    const bool follow = m_followButton->text() == QStringLiteral("关注");
    VLiveMgr::getInstance()->addFollow(anchorId, follow).fail([] {});
}

void VRoomHeader::setFollowButtonState(const QString& userId, bool followed)
{
    if (userId == headerOwnId()) {
        m_followButton->hide();
        return;
    }
    if (followed) {
        m_followButton->setFixedSize(59, 20);
        m_followButton->setIcon(QIcon());
        m_followButton->setText(QStringLiteral("取消关注"));
    } else {
        m_followButton->setFixedSize(51, 20);
        m_followButton->setIcon(QIcon(QStringLiteral(":/gz_ic.png")));
        m_followButton->setText(QStringLiteral("关注"));
    }
    m_followButton->setStyleSheet(QString::fromUtf8(kFollowStyle));
    m_followButton->setEnabled(true);
    m_followButton->show();
}

// The header of no room: names, pictures, the follow button and the room's
// list buttons go.
void VRoomHeader::clearRoomInfo()
{
    m_form.roomName->clear();
    m_form.cuteIcon->hide();
    m_form.roomId->clear();
    clearPicture(m_anchorFrameLabel);
    if (m_anchorFrameFlash)
        m_anchorFrameFlash->stopFlash();
    m_form.masterLogo->setPixmap(QPixmap());
    m_anchorFrameLabel2->clear();
    m_followButton->setFixedSize(51, 20);
    m_followButton->setStyleSheet(QString::fromUtf8(kFollowStyle));
    m_followButton->setIcon(QIcon(QStringLiteral(":/gz_ic.png")));
    m_followButton->setText(QStringLiteral("关注"));
    m_followButton->setEnabled(false);
    m_followButton->hide();
    m_form.charmLevel->hide();
    m_form.pkLevel->clearPkLevel();
    for (QWidget* w :
         std::initializer_list<QWidget*> { m_liveGradeButton, m_form.nobility, m_nobilityButton, m_form.guard,
                                           m_guardsButton, m_form.fire, m_form.todayPop, m_tyrantButton })
        w->hide();
    m_form.todayPop->setText(QStringLiteral("豪客榜:0"));
}

void VRoomHeader::refreshFollowButton()
{
    const QString id = VLiveMgr::getInstance()->getCurrentRoomId();
    const int generation = m_host.roomGeneration();
    vUserInfoManager::getInstance()
        ->requestUserInfo(id, false, false, true)
        .then(this,
              [this, id, generation] {
                  if (generation != m_host.roomGeneration())
                      return;
                  const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(id);
                  setFollowButtonState(id, user && user->getLiveFocus());
              })
        .fail([] {});
}

// ---- Anchor block ----

bool VRoomHeader::isHeaderOf(const QString& userId, int generation) const
{
    return generation == m_host.roomGeneration() && userId == m_infoUserId;
}

void VRoomHeader::sltShowUserInfo(const QString& userId)
{
    bool isSelf = false;
    const QString anchorId = VLiveMgr::getInstance()->getCurrentAnchorId(&isSelf);
    if (isSelf || userId == anchorId)
        sltShowUserInfoEx(anchorId, false);
}

void VRoomHeader::sltShowUserInfoEx(const QString& userId, bool)
{
    const QSharedPointer<vUserInfo> user
        = userId.isEmpty() ? QSharedPointer<vUserInfo>() : vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return;
    const int generation = m_host.roomGeneration();
    VLiveMgr* live = VLiveMgr::getInstance();
    if (live->roomType == 2) {
        if (!live->currentRoomId.isEmpty() && !live->currentUnionId.isEmpty())
            m_host.requestRoomBase(live->currentRoomId, live->currentUnionId);
    } else {
        m_form.roomName->setTextFormat(Qt::PlainText);
        m_form.roomName->setText(QStringLiteral("%1的直播间").arg(user->getNickName()));
        showRoomNumber(userId, userId, user->getCuteNumber(), generation);
    }
    showCharmLevel(user->getCharmLevel());
    m_liveGradeButton->move(m_form.liveGrade->x() + 9, m_form.liveGrade->y() + 45);
    setFollowButtonState(userId, user->getLiveFocus());
    const bool changed = userId != m_infoUserId;
    if (changed) {
        m_infoUserId = userId;
        clearPicture(m_anchorFrameLabel);
        if (m_anchorFrameFlash)
            m_anchorFrameFlash->stopFlash();
    }
    showHeadFrame(userId, user->getHeadFrameId(), generation);
    if (changed) {
        m_form.masterLogo->setPixmap(QPixmap());
        m_anchorFrameLabel2->clear();
    }
    showAnchorPictures(userId, generation);
}

// The number beside the room name: the pretty number with its icon (asked
// with key) when there is one, else the plain id.
void VRoomHeader::showRoomNumber(const QString& key, const QString& id, const QString& cuteNumber, int generation)
{
    QLabel* icon = m_form.cuteIcon;
    m_form.roomId->setTextFormat(Qt::PlainText);
    if (cuteNumber.isEmpty()) {
        icon->hide();
        setSpacerWidth(m_form.roomNumberSpacer, 0);
        m_form.roomId->setText(QStringLiteral("ID:%1").arg(id));
        m_form.roomId->setStyleSheet(QString());
        return;
    }
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(key, E_LoadImage_CuteIcon, true)
        .then(this, [this, key, generation] { onCuteIcon(key, generation); })
        .fail([] { onLogoFailed(vCurrentFailure()); });
    icon->show();
    setSpacerWidth(m_form.roomNumberSpacer, 4);
    m_form.roomId->setText(QStringLiteral("ID:%1").arg(cuteNumber));
    m_form.roomId->setStyleSheet(QString::fromLatin1(kCuteNumberStyle));
}

// The pretty-number picture, looked up again once its download settled: its
// width at the label's height, or a square empty label without the file.
void VRoomHeader::onCuteIcon(const QString& key, int generation)
{
    if (generation != m_host.roomGeneration())
        return;
    QLabel* label = m_form.cuteIcon;
    const QString path = vUserImageInfoManager::getInstance()->getImagePath(key, E_LoadImage_CuteIcon);
    const auto square = [label] {
        label->setFixedWidth(label->height());
        clearPicture(label);
    };
    if (!QFile::exists(path)) {
        square();
        return;
    }
    const QPointer<VRoomHeader> self = this;
    decodeForLabel(label, path, [self, label, generation, square](const QPixmap& picture) {
        if (!self || generation != self->m_host.roomGeneration())
            return;
        if (picture.isNull()) {
            square();
            return;
        }
        const QPixmap scaled = picture.scaledToHeight(label->height(), Qt::SmoothTransformation);
        label->setFixedWidth(scaled.width());
        label->setPixmap(scaled);
    });
}

void VRoomHeader::updateRoomTitle(const QString& unionId)
{
    if (unionId.isEmpty() || unionId != VLiveMgr::getInstance()->currentUnionId)
        return;
    showRoomNumber(unionId, unionId, vRoomInfoManager::getInstance()->getUnionCuteNumber(unionId),
                   m_host.roomGeneration());
}

void VRoomHeader::showCharmLevel(int level)
{
    if (level != 0) {
        setSpacerWidth(m_form.charmSpacer, 8);
        m_form.charmLevel->setCharmLevel(level);
        m_form.charmLevel->setToolTip(m_form.charmLevel->setCharmToolTip(level));
        m_form.charmLevel->show();
        return;
    }
    setSpacerWidth(m_form.charmSpacer, 0);
    m_form.charmLevel->hide();
    m_form.masterInfo->update();
}

void VRoomHeader::showHeadFrame(const QString& userId, const QString& frameId, int generation)
{
    bool numeric = false;
    const int id = frameId.toInt(&numeric);
    if (!numeric) {
        clearPicture(m_anchorFrameLabel);
        if (m_anchorFrameFlash)
            m_anchorFrameFlash->stopFlash();
        return;
    }
    VImageFrameInfoListMgr* frames = VImageFrameInfoListMgr::getInstance();
    const VImageFrameInfo info = frames->getInfoById(id);
    if (!info.animationName.isEmpty()) {
        clearPicture(m_anchorFrameLabel);
        if (m_anchorFrameFlash)
            m_anchorFrameFlash->playConfigFlash(info.animationName, 0.31f);
        return;
    }
    const int half = m_form.left->width() / 2;
    if (info.kind == 1) {
        m_infoShownState = 1;
        m_anchorFrameLabel->setGeometry(half - 37, 53, 66, 66);
    } else if (info.kind == 2) {
        m_infoShownState = 2;
        m_anchorFrameLabel->setGeometry(half - 40, 47, 75, 75);
    }
    if (m_anchorFrameFlash)
        m_anchorFrameFlash->stopFlash();
    const QString path = frames->getFramePathById(id);
    m_anchorFrameLabel->setScaledContents(true);
    if (!path.isEmpty() && QFile::exists(path)) {
        onHeadFrame(userId, generation, path);
        return;
    }
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(userId, E_LoadImage_HeadFrame, true)
        .then(this, [this, userId, generation, path] { onHeadFrame(userId, generation, path); })
        .fail([] { onLogoFailed(vCurrentFailure()); });
}

void VRoomHeader::onHeadFrame(const QString& userId, int generation, const QString& path)
{
    if (!isHeaderOf(userId, generation))
        return;
    const QPointer<VRoomHeader> self = this;
    QLabel* label = m_anchorFrameLabel;
    decodeForLabel(label, path, [self, label, userId, generation](const QPixmap& picture) {
        if (self && self->isHeaderOf(userId, generation))
            label->setPixmap(picture);
    });
}

// A failed download of the anchor's pictures: logged, the label keeps what it had.
void VRoomHeader::onLogoFailed(const KxPromiseError& error)
{
    if (error.code() != 0)
        qInfo() << "VLivePanel::sltShowUserInfoEx getLogo fail" << error.message() << error.code();
    else
        qInfo() << "VLivePanel::sltShowUserInfoEx getLogo fail" << error.message();
}

// The logo and the head stamp arrive later; each lands only while the block
// still shows the user of the same room.
void VRoomHeader::showAnchorPictures(const QString& userId, int generation)
{
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(userId, E_LoadImage_Avatar, true)
        .then(this, [this, userId, generation] { onLogo(userId, generation); })
        .fail([] { onLogoFailed(vCurrentFailure()); });
    VHeadStampDataMgr::getInstance()
        ->loadUserStamp(userId, QString(), true)
        .then(this, [this, userId, generation](const QString& path) { onStampLogo(userId, generation, path); })
        .fail([] {});
}

// The anchor's logo, round on white; a picture that does not decode changes nothing.
void VRoomHeader::onLogo(const QString& userId, int generation)
{
    if (!isHeaderOf(userId, generation))
        return;
    const QPointer<VRoomHeader> self = this;
    QLabel* label = m_form.masterLogo;
    const QString path = vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar);
    decodeForLabel(label, path, [self, label, userId, generation](const QPixmap& picture) {
        if (!picture.isNull() && self && self->isHeaderOf(userId, generation))
            label->setPixmap(roundLogo(picture));
    });
}

// The head stamp of the anchor still shown, round like the logo; a file that
// does not decode empties the stamp label, a user no longer on air drops it.
void VRoomHeader::onStampLogo(const QString& userId, int generation, const QString& path)
{
    bool isSelf = false;
    if (!isHeaderOf(userId, generation) || VLiveMgr::getInstance()->getCurrentAnchorId(&isSelf) != userId)
        return;
    QLabel* label = m_anchorFrameLabel2;
    if (path.isEmpty()) {
        clearPicture(label);
        return;
    }
    // Checked and fitted into 256 x 256 by the decode, off the GUI thread.
    const QPointer<VRoomHeader> self = this;
    decodeForLabel(
        label, path,
        [self, label, userId, generation](const QPixmap& picture) {
            if (!self || !self->isHeaderOf(userId, generation))
                return;
            if (picture.isNull())
                label->clear();
            else
                label->setPixmap(roundLogo(picture));
        },
        QSize(256, 256));
}

// ---- Live state of the anchor block ----

QList<QWidget*> VRoomHeader::liveInfoWidgets() const
{
    return { m_liveGradeButton, m_form.nobility, m_nobilityButton, m_form.guard,   m_guardsButton,
             m_form.fire,       m_form.todayPop, m_tyrantButton,   m_form.headLine };
}

void VRoomHeader::sltShowInfoUI_UpLive()
{
    for (QWidget* w : liveInfoWidgets())
        w->show();
}

void VRoomHeader::sltHideInfoUI_DownLive()
{
    clearPicture(m_anchorFrameLabel);
    if (m_anchorFrameFlash)
        m_anchorFrameFlash->stopFlash();
    m_form.masterLogo->setPixmap(QPixmap());
    m_anchorFrameLabel2->clear();
    m_followButton->hide();
    m_form.charmLevel->hide();
    m_form.pkLevel->clearPkLevel();
    m_liveGradeButton->collapse();
    m_liveGradeButton->setProgress(0, 0);
    m_liveGradeButton->setGrade(0);
    for (QWidget* w : liveInfoWidgets())
        w->hide();
}

// ---- Grade popups ----

void VRoomHeader::sltOpenUnionGrade()
{
    VLiveMgr::getInstance()->getAnchorsLevel(true);
    m_unionLiveGrade->raise();
    m_unionLiveGrade->show();
}

void VRoomHeader::sltOpenGradeIntroduce()
{
    m_unionGradeIntroduce = makeSharedWidget<vUnionGradeIntroduce>(nullptr);
    m_unionGradeIntroduce->setWindowFlags(Qt::FramelessWindowHint);
    m_unionGradeIntroduce->move(m_unionLiveGrade->pos());
    m_unionGradeIntroduce->raise();
    m_unionGradeIntroduce->show();
}

// ---- Header texts ----

void VRoomHeader::sltSetLabelLocation(const QString& location)
{
    m_form.location->setTextFormat(Qt::PlainText);
    if (location.isEmpty()) {
        m_form.location->setText(QString());
        m_form.locationIcon->hide();
        return;
    }
    m_form.locationIcon->setVisible(true);
    m_form.location->setText(QStringLiteral(" %1").arg(location));
}

void VRoomHeader::sltChangeSystemConfigData()
{
    VSystemConfigMgr* config = VSystemConfigMgr::getInstance();
    const bool showPk = config->getInfoById(QStringLiteral("62")).value.toInt() == 1;
    if (!showPk) {
        setSpacerWidth(m_form.pkLevelSpacer, 0);
        m_form.pkLevel->hide();
    } else if (m_form.pkLevel->isEnabled()) {
        setSpacerWidth(m_form.pkLevelSpacer, 8);
        m_form.pkLevel->show();
    }
    m_host.setRepeatWinAllowed(showPk);
    m_form.help->setText(config->getInfoByDefine(59).value);
}

void VRoomHeader::updataRemarkName(const QString& userId, const QString& newName)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->hasUserInfo(userId)
        ? vUserInfoManager::getInstance()->getUserInfo(userId)
        : QSharedPointer<vUserInfo>();
    if (user && user->getFriendRemark() != newName)
        user->setFriendRemark(newName);
    for (QComboBox* talkTo : { m_form.talkToPrivate, m_form.talkToFriend }) {
        if (talkTo)
            talkTo->update();
    }
}

// ---- Brothers-group list ----

void VRoomHeader::sltOpenUserInfoWidget(const RoomBorUserInfo& info)
{
    if (!m_broUserList)
        m_broUserList = makeSharedWidget<vBroRoomUserListWidget>(m_host.roomWindow());
    m_broUserList->setGroupInfo(info);
}

void VRoomHeader::sltOpenUserInfoWidgetFromOnlineInfo(const OnlineBroGroupInfo& info)
{
    if (!m_broUserList)
        m_broUserList = makeSharedWidget<vBroRoomUserListWidget>(m_host.roomWindow());
    m_broUserList->setGroupInfo(info);
}

// ---- Summon lines ----

void VRoomHeader::sltUseSummonCardHandle(const QString& userId)
{
    if (userId.isEmpty())
        return;
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    const QString name = user ? user->getNickName() : QString();
    const QString text
        = QStringLiteral("<font color=#FCEB8C>%1</font>刚刚使用召唤卡召唤兄弟们集合 !").arg(name.toHtmlEscaped());
    const int generation = m_host.roomGeneration();
    BroGroupCmd_getBroGroupBaseData()
        .then(this,
              [this, text, generation](const KxServerResponse& reply) { onBroGroupBase(text, generation, reply); })
        .fail([] {});
}

// The summoner's brothers group: each field read only when present.
void VRoomHeader::onBroGroupBase(const QString& text, int generation, const KxServerResponse& reply)
{
    if (generation != m_host.roomGeneration())
        return;
    vCheckCode(reply);
    if (!reply.pbMsg) {
        qDebug() << "error: getTaskRemindInfo pbMsg is null";
        return;
    }
    const VProtoBufMessage& msg = *reply.pbMsg;
    QString groupName;
    QString medalIcon;
    qint32 level = 0;
    bool medalStatus = true;
    msg.getString(QStringLiteral("broGroupName"), &groupName);
    msg.getInt32(QStringLiteral("level"), &level);
    msg.getBool(QStringLiteral("medalStatus"), &medalStatus);
    msg.getString(QStringLiteral("medalIcon"), &medalIcon);
    m_host.insertWebPublic(summonLine(text, medalIcon, groupName, level, medalStatus));
}

void VRoomHeader::sltSummonEnterRoomHandle(const QString&, const QString& userName, int index, int borLevel,
                                           const QString& groupName, bool isShow, const QString& broMedalIcon)
{
    QJsonObject plain;
    plain.insert(QStringLiteral("type"), 1);
    plain.insert(QStringLiteral("text"),
                 QStringLiteral("<font color=#FCEB8C>%1</font>兄弟团成员<font color=#FCEB8C>%2</font>"
                                "通过兄弟团召唤降临本直播间,注意队形 !~")
                     .arg(groupName.toHtmlEscaped(), userName.toHtmlEscaped()));
    plain.insert(QStringLiteral("bubbleUrl"), serverPictureUrl("KxResServer", QString::fromLatin1(kSummonBubble)));
    m_host.insertWebPublic(plain);
    const QString text = QStringLiteral("<font color=#FCEB8C>%1</font>保持队形，第%2个通过召唤卡抵达现场 !")
                             .arg(userName.toHtmlEscaped())
                             .arg(index);
    m_host.insertWebPublic(summonLine(text, broMedalIcon, groupName, borLevel, isShow));
}

QJsonObject VRoomHeader::summonLine(const QString& text, const QString& medalIcon, const QString& groupName, int level,
                                    bool showMedal)
{
    QJsonObject line;
    line.insert(QStringLiteral("type"), 27);
    line.insert(QStringLiteral("text"), text);
    line.insert(QStringLiteral("bubbleUrl"), serverPictureUrl("KxResServer", QString::fromLatin1(kSummonBubble)));
    line.insert(QStringLiteral("icon"), serverPictureUrl("KxResServer", medalIcon));
    line.insert(QStringLiteral("broGroupName"), groupName);
    line.insert(QStringLiteral("broGroupLevel"), level);
    line.insert(QStringLiteral("showBroMedal"), showMedal);
    return line;
}
