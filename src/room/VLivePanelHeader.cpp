// The room header: room name and number, the anchor block (logo, head frame,
// head stamp, charm level, follow button), the big-spender figure and the
// popups that open from the header.
#include "VLivePanel.h"

#include "BroGroupCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "OnlineBroGroupInfo.h"
#include "PixmapUtils.h"
#include "QMyButton.h"
#include "RoomBorUserInfo.h"
#include "SendGiftBroadCast.h"
#include "ui_VLivePanel.h"
#include "vBroRoomUserListWidget.h"
#include "VCharmLevel.h"
#include "VChatList.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VImageLoader.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VPanelChildren.h"
#include "VPkLevel.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VReplySettle.h"
#include "vRoomInfoManager.h"
#include "VRoomPk.h"
#include "VRoomVisit.h"
#include "VSystemConfigMgr.h"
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

QString headerOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// A round 60 x 60 copy on white.
QPixmap roundLogo(const QPixmap& picture)
{
    return generatePixmap(picture, QRect(0, 0, 60, 60), 60, false, 0, Qt::white);
}

// Dynamic property that counts the picture requests of a label. It is stored on the label itself,
// so it goes away with the label and no separate table needs tidying.
const char kPictureRequest[] = "cvPictureRequest";

// An unset property reads as 0, so a label's first request gets 1 and the next one 2. Raising the
// number is what makes the earlier requests stale.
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
    // Taken before the load starts. If decode A holds 1 and clearPicture then raises the property
    // to 2, latest() compares 2 with 1 when A settles and A is dropped. A failed decode passes the
    // same test, so a late failure cannot blank a newer picture.
    const quint64 request = nextPictureRequest(label);
    const auto latest = [label, request] { return label->property(kPictureRequest).toULongLong() == request; };
    // The load delivers a QImage, which may be built outside the GUI thread; the QPixmap is made
    // only in the callback.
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

// Changes the gap a spacer leaves; callers pass 0 to close it when the neighbouring widget is
// hidden. A null spacer is ignored.
void setSpacerWidth(QWidget* owner, QSpacerItem* spacer, int width)
{
    if (!spacer)
        return;
    spacer->changeSize(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // changeSize does not make the layout recalculate, so the layout that holds the spacer has to
    // be invalidated. It may be a nested one, hence the search through all the layouts below
    // owner.
    for (QLayout* layout : owner->findChildren<QLayout*>()) {
        if (layout->indexOf(spacer) >= 0)
            layout->invalidate();
    }
}

// Takes no error argument but asks vCurrentFailure() for it, so it belongs inside a fail handler,
// where its callers here use it.
void logFailure(const char* text)
{
    const KxPromiseError error = vCurrentFailure();
    qInfo() << text << error.message() << error.code();
}

} // namespace

// ---- Follow button ----

void VLivePanel::sltConcernButton()
{
    bool isSelf = false;
    const QString anchorId = VLiveMgr::getInstance()->getCurrentAnchorId(&isSelf);
    // The button's text is the state: "关注" means not followed yet, so the click follows, and any
    // other text makes it unfollow. The texts set in setFollowButtonState and clearRoomInfo must
    // stay equal to this literal.
    const bool follow = m_followButton->text() == QStringLiteral("关注");
    qInfo() << "VLivePanel::sltConcernButton" << anchorId << follow;
    // The button is not changed here, whatever the outcome. The empty handler swallows a failure
    // without a log line.
    VLiveMgr::getInstance()->addFollow(anchorId, follow).fail([] {});
}

// Gives the button the look and text for the follow state, which sltConcernButton later reads
// back. For the user's own id the button is hidden and its text and size stay as they were.
void VLivePanel::setFollowButtonState(const QString& userId, bool followed)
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
    // clearRoomInfo leaves the button disabled, so it is enabled again here before it is shown.
    m_followButton->setEnabled(true);
    m_followButton->show();
}

// The header of no room: names, pictures, the follow button and the room's
// list buttons go.
void VLivePanel::clearRoomInfo()
{
    ui.label_liveRoomName->clear();
    ui.label_cuteIcon->hide();
    ui.label_liveRoomId->clear();
    clearPicture(m_anchorFrameLabel);
    if (m_anchorFrameFlash)
        m_anchorFrameFlash->stopFlash();
    ui.label_liveMasterLogo->setPixmap(QPixmap());
    m_anchorFrameLabel2->clear();
    // The button goes back to its not-followed look while hidden and disabled, so no state of the
    // last anchor lingers in its text.
    m_followButton->setFixedSize(51, 20);
    m_followButton->setStyleSheet(QString::fromUtf8(kFollowStyle));
    m_followButton->setIcon(QIcon(QStringLiteral(":/gz_ic.png")));
    m_followButton->setText(QStringLiteral("关注"));
    m_followButton->setEnabled(false);
    m_followButton->hide();
    ui.widget_level->hide();
    ui.widget_pkLevel->clearPkLevel();
    // These widgets come back through sltShowInfoUI_UpLive, whose list contains each of them.
    for (QWidget* w :
         std::initializer_list<QWidget*> { m_liveGradeButton, ui.label_nobility, m_nobilityButton, ui.label_guard,
                                           m_guardsButton, ui.label_fire, ui.label_todayPop, m_tyrantButton })
        w->hide();
    ui.label_todayPop->setText(QStringLiteral("豪客榜:0"));
}

void VLivePanel::refreshFollowButton()
{
    const QString id = VLiveMgr::getInstance()->getCurrentRoomId();
    // Copied before the request. The reply compares it with the member and does nothing if the
    // panel has moved on to another room generation in between.
    const int generation = m_roomGeneration;
    vUserInfoManager::getInstance()
        ->requestUserInfo(id, false, false, true)
        .then(this,
              [this, id, generation] {
                  if (generation != m_roomGeneration)
                      return;
                  const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(id);
                  // A user missing from the cache after the reply counts as not followed.
                  setFollowButtonState(id, user && user->getLiveFocus());
              })
        .fail([] { logFailure("VLivePanel::refreshFollowButton fail"); });
}

// ---- Anchor block ----

bool VLivePanel::isHeaderOf(const QString& userId, int generation) const
{
    // The test for late replies about the anchor block. The generation catches a room change, the
    // id a change of user within the same room; sltShowUserInfoEx sets m_infoUserId.
    return generation == m_roomGeneration && userId == m_infoUserId;
}

void VLivePanel::sltShowUserInfo(const QString& userId)
{
    bool isSelf = false;
    const QString anchorId = VLiveMgr::getInstance()->getCurrentAnchorId(&isSelf);
    // A signal about somebody other than the anchor is ignored, except when the user is the
    // anchor: then any id leads to a refresh. What gets shown is the anchor's id in both cases,
    // not the id passed in.
    if (isSelf || userId == anchorId)
        sltShowUserInfoEx(anchorId, false);
}

// Fills the whole anchor block from the cached user: title, number, charm level, follow button
// and, later, the pictures. An empty id or a user not in the cache leaves the header untouched.
// The bool is not used.
void VLivePanel::sltShowUserInfoEx(const QString& userId, bool)
{
    const QSharedPointer<vUserInfo> user
        = userId.isEmpty() ? QSharedPointer<vUserInfo>() : vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return;
    const int generation = m_roomGeneration;
    VLiveMgr* live = VLiveMgr::getInstance();
    // In room type 2 the title is not taken from the user; the room base is requested instead, and
    // only when both ids are known.
    if (live->roomType == 2) {
        if (!live->currentRoomId.isEmpty() && !live->currentUnionId.isEmpty())
            requestRoomBase(live->currentRoomId, live->currentUnionId);
    } else {
        // Plain text keeps a nickname such as "<b>x</b>" from being rendered as markup.
        ui.label_liveRoomName->setTextFormat(Qt::PlainText);
        ui.label_liveRoomName->setText(QStringLiteral("%1的直播间").arg(user->getNickName()));
        showRoomNumber(userId, userId, user->getCuteNumber(), generation);
    }
    showCharmLevel(user->getCharmLevel());
    m_liveGradeButton->move(ui.widget_liveGrade->x() + 9, ui.widget_liveGrade->y() + 45);
    setFollowButtonState(userId, user->getLiveFocus());
    const bool changed = userId != m_infoUserId;
    // m_infoUserId has to change before the picture calls below, because their callbacks compare
    // against it through isHeaderOf. From here on, pictures still loading for the previous user
    // are refused.
    if (changed) {
        m_infoUserId = userId;
        clearPicture(m_anchorFrameLabel);
        if (m_anchorFrameFlash)
            m_anchorFrameFlash->stopFlash();
    }
    showHeadFrame(userId, user->getHeadFrameId(), generation);
    // Only a new user empties the logo and the stamp. A refresh of the same user keeps the old
    // pictures until the new ones are ready, so the header does not flicker.
    if (changed) {
        ui.label_liveMasterLogo->setPixmap(QPixmap());
        m_anchorFrameLabel2->clear();
    }
    showAnchorPictures(userId, generation);
}

// The number beside the room name: the pretty number with its icon (asked
// with key) when there is one, else the plain id.
void VLivePanel::showRoomNumber(const QString& key, const QString& id, const QString& cuteNumber, int generation)
{
    QLabel* icon = ui.label_cuteIcon;
    ui.label_liveRoomId->setTextFormat(Qt::PlainText);
    // Without a pretty number the icon, its gap and the red text colour all have to go, since an
    // earlier room may have set them.
    if (cuteNumber.isEmpty()) {
        icon->hide();
        setSpacerWidth(this, ui.horizontalSpacer_2, 0);
        ui.label_liveRoomId->setText(QStringLiteral("ID:%1").arg(id));
        ui.label_liveRoomId->setStyleSheet(QString());
        return;
    }
    // The number is shown at once; only its icon waits for the download. If that fails, the label
    // keeps the picture and width it had.
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(key, E_LoadImage_CuteIcon, true)
        .then(this, [this, key, generation] { onCuteIcon(key, generation); })
        .fail([] { logFailure("VLivePanel::showRoomNumber cute icon fail"); });
    icon->show();
    setSpacerWidth(this, ui.horizontalSpacer_2, 4);
    ui.label_liveRoomId->setText(QStringLiteral("ID:%1").arg(cuteNumber));
    ui.label_liveRoomId->setStyleSheet(QString::fromLatin1(kCuteNumberStyle));
}

// The pretty-number picture, looked up again once its download settled: its
// width at the label's height, or a square empty label without the file.
void VLivePanel::onCuteIcon(const QString& key, int generation)
{
    if (generation != m_roomGeneration)
        return;
    QLabel* label = ui.label_cuteIcon;
    const QString path = vUserImageInfoManager::getInstance()->getImagePath(key, E_LoadImage_CuteIcon);
    // The fixed width has to be reset along with the picture, or the label would keep the width of
    // an earlier, wider icon. At a height of 20 the empty label is 20 x 20.
    const auto square = [label] {
        label->setFixedWidth(label->height());
        clearPicture(label);
    };
    if (!QFile::exists(path)) {
        square();
        return;
    }
    const QPointer<VLivePanel> self = this;
    // The room is checked a second time because it can change during the decode as well as during
    // the download.
    decodeForLabel(label, path, [self, label, generation, square](const QPixmap& picture) {
        if (!self || generation != self->m_roomGeneration)
            return;
        if (picture.isNull()) {
            square();
            return;
        }
        // The height is fixed by the label and the width follows: an 80 x 40 picture in a label 20
        // high becomes 40 x 20, and the label is then made 40 wide.
        const QPixmap scaled = picture.scaledToHeight(label->height(), Qt::SmoothTransformation);
        label->setFixedWidth(scaled.width());
        label->setPixmap(scaled);
    });
}

void VLivePanel::updateRoomTitle(const QString& unionId)
{
    // An answer for a union that is no longer the current one is dropped, as is an empty id, which
    // would otherwise match an empty currentUnionId.
    if (unionId.isEmpty() || unionId != VLiveMgr::getInstance()->currentUnionId)
        return;
    showRoomNumber(unionId, unionId, vRoomInfoManager::getInstance()->getUnionCuteNumber(unionId), m_roomGeneration);
}

void VLivePanel::showCharmLevel(int level)
{
    // Level 0 means nothing to show: the badge is hidden and its gap closed. Any other value, a
    // negative one included, is handed to the widget.
    if (level != 0) {
        setSpacerWidth(this, ui.horizontalSpacer_5, 8);
        ui.widget_level->setCharmLevel(level);
        ui.widget_level->setToolTip(ui.widget_level->setCharmToolTip(level));
        ui.widget_level->show();
        return;
    }
    setSpacerWidth(this, ui.horizontalSpacer_5, 0);
    ui.widget_level->hide();
    ui.widget_liveMasterInfo->update();
}

void VLivePanel::showHeadFrame(const QString& userId, const QString& frameId, int generation)
{
    bool numeric = false;
    const int id = frameId.toInt(&numeric);
    // An empty id is not a number either, so a user without a frame ends here with both the still
    // picture and the animation removed.
    if (!numeric) {
        clearPicture(m_anchorFrameLabel);
        if (m_anchorFrameFlash)
            m_anchorFrameFlash->stopFlash();
        return;
    }
    VImageFrameInfoListMgr* frames = VImageFrameInfoListMgr::getInstance();
    const VImageFrameInfo info = frames->getInfoById(id);
    // An animated frame wins over a still one. The still label is emptied first, so the two never
    // lie over each other, and the file lookup below is skipped.
    if (!info.animationName.isEmpty()) {
        clearPicture(m_anchorFrameLabel);
        if (m_anchorFrameFlash)
            m_anchorFrameFlash->playConfigFlash(info.animationName, 0.31f);
        return;
    }
    // The frame is placed relative to the middle of the left widget. With a width of 200, half is
    // 100: kind 1 starts at x 63 and is 66 wide, kind 2 starts at x 60 and is 75 wide. Any other
    // kind keeps the geometry and the state of the frame before it.
    const int half = ui.widget_left->width() / 2;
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
    // A frame file already on disk is drawn without a download. Otherwise the picture is requested
    // first, and onHeadFrame then reads the same path that was worked out here.
    if (!path.isEmpty() && QFile::exists(path)) {
        onHeadFrame(userId, generation, path);
        return;
    }
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(userId, E_LoadImage_HeadFrame, true)
        .then(this, [this, userId, generation, path] { onHeadFrame(userId, generation, path); })
        .fail([] { onLogoFailed(vCurrentFailure()); });
}

void VLivePanel::onHeadFrame(const QString& userId, int generation, const QString& path)
{
    if (!isHeaderOf(userId, generation))
        return;
    const QPointer<VLivePanel> self = this;
    QLabel* label = m_anchorFrameLabel;
    // The picture is set without a null check, so a frame file that does not decode empties the
    // label. onLogo differs here and keeps the old picture.
    decodeForLabel(label, path, [self, label, userId, generation](const QPixmap& picture) {
        if (self && self->isHeaderOf(userId, generation))
            label->setPixmap(picture);
    });
}

// A failed download of the anchor's pictures: logged, the label keeps what it had.
void VLivePanel::onLogoFailed(const KxPromiseError& error)
{
    // A code of 0 is left out of the log line, and the message stands alone.
    if (error.code() != 0)
        qInfo() << "VLivePanel::sltShowUserInfoEx getLogo fail" << error.message() << error.code();
    else
        qInfo() << "VLivePanel::sltShowUserInfoEx getLogo fail" << error.message();
}

// The logo and the head stamp arrive later; each lands only while the block
// still shows the user of the same room.
void VLivePanel::showAnchorPictures(const QString& userId, int generation)
{
    // Two separate chains: the logo and the stamp may arrive in either order, and the failure of
    // one does not hold up the other.
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(userId, E_LoadImage_Avatar, true)
        .then(this, [this, userId, generation] { onLogo(userId, generation); })
        .fail([] { onLogoFailed(vCurrentFailure()); });
    VHeadStampDataMgr::getInstance()
        ->loadUserStamp(userId, QString(), true)
        .then(this, [this, userId, generation](const QString& path) { onStampLogo(userId, generation, path); })
        .fail([] { logFailure("VLivePanel::sltShowUserInfoEx head stamp fail"); });
}

// The anchor's logo, round on white; a picture that does not decode changes nothing.
void VLivePanel::onLogo(const QString& userId, int generation)
{
    if (!isHeaderOf(userId, generation))
        return;
    const QPointer<VLivePanel> self = this;
    QLabel* label = ui.label_liveMasterLogo;
    // The path is asked for only now, after the download has settled, and not when the request was
    // made.
    const QString path = vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar);
    decodeForLabel(label, path, [self, label, userId, generation](const QPixmap& picture) {
        if (!picture.isNull() && self && self->isHeaderOf(userId, generation))
            label->setPixmap(roundLogo(picture));
    });
}

// The head stamp of the anchor still shown, round like the logo; a file that
// does not decode empties the stamp label, a user no longer on air drops it.
void VLivePanel::onStampLogo(const QString& userId, int generation, const QString& path)
{
    bool isSelf = false;
    // The stamp needs more than the logo does: the user must also still be the current anchor, not
    // just the one the block shows.
    if (!isHeaderOf(userId, generation) || VLiveMgr::getInstance()->getCurrentAnchorId(&isSelf) != userId)
        return;
    QLabel* label = m_anchorFrameLabel2;
    // An empty path means there is no stamp to draw. clearPicture also cancels a stamp decode that
    // is still running, which would otherwise put the old stamp back.
    if (path.isEmpty()) {
        clearPicture(label);
        return;
    }
    // Checked and fitted into 256 x 256 by the decode, off the GUI thread.
    const QPointer<VLivePanel> self = this;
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

QList<QWidget*> VLivePanel::liveInfoWidgets() const
{
    // One list for both showing and hiding, so the two slots below cannot drift apart.
    // clearRoomInfo has its own list without widget_headLine, so a widget added here is not hidden
    // there by itself.
    return { m_liveGradeButton, ui.label_nobility, m_nobilityButton, ui.label_guard,    m_guardsButton,
             ui.label_fire,     ui.label_todayPop, m_tyrantButton,   ui.widget_headLine };
}

// Shows only the widgets of the list. The follow button and the charm level, which
// sltHideInfoUI_DownLive hides too, return through sltShowUserInfoEx, since they depend on the
// user.
void VLivePanel::sltShowInfoUI_UpLive()
{
    for (QWidget* w : liveInfoWidgets())
        w->show();
}

// Empties the anchor block but leaves the room's name and number standing, unlike clearRoomInfo,
// which removes those as well.
void VLivePanel::sltHideInfoUI_DownLive()
{
    clearPicture(m_anchorFrameLabel);
    if (m_anchorFrameFlash)
        m_anchorFrameFlash->stopFlash();
    ui.label_liveMasterLogo->setPixmap(QPixmap());
    m_anchorFrameLabel2->clear();
    m_followButton->hide();
    ui.widget_level->hide();
    ui.widget_pkLevel->clearPkLevel();
    // Progress and grade go back to 0, so the values of the ended broadcast are not seen when the
    // button is shown again.
    m_liveGradeButton->collapse();
    m_liveGradeButton->setProgress(0, 0);
    m_liveGradeButton->setGrade(0);
    for (QWidget* w : liveInfoWidgets())
        w->hide();
}

// ---- Grade popups ----

void VLivePanel::sltOpenUnionGrade()
{
    // The levels are requested first, but the popup does not wait for the reply and opens at once.
    VLiveMgr::getInstance()->getAnchorsLevel(true);
    m_unionLiveGrade->raise();
    m_unionLiveGrade->show();
}

void VLivePanel::sltOpenGradeIntroduce()
{
    // A new widget is built for each call and replaces the one held before. It has no parent, so
    // it opens as a window of its own, at the position of the grade popup.
    m_unionGradeIntroduce = makeSharedWidget<vUnionGradeIntroduce>(nullptr);
    // Set before show(), because changing the window flags of a visible widget hides it.
    m_unionGradeIntroduce->setWindowFlags(Qt::FramelessWindowHint);
    m_unionGradeIntroduce->move(m_unionLiveGrade->pos());
    m_unionGradeIntroduce->raise();
    m_unionGradeIntroduce->show();
}

// ---- Header texts ----

void VLivePanel::sltChangeTodayPop(const QString& txt)
{
    ui.label_todayPop->setTextFormat(Qt::PlainText);
    ui.label_todayPop->setText(QStringLiteral("豪客榜:%1").arg(txt));
    // The button is given the size the label has at this moment, so the two stay equally large.
    m_tyrantButton->setFixedSize(ui.label_todayPop->width(), ui.label_todayPop->height());
}

void VLivePanel::sltSetLabelLocation(const QString& location)
{
    ui.label_location->setTextFormat(Qt::PlainText);
    // Without a location the icon goes too, so that it does not stand alone. The branch below has
    // to show it again.
    if (location.isEmpty()) {
        ui.label_location->setText(QString());
        ui.label_location_ico->hide();
        return;
    }
    ui.label_location_ico->setVisible(true);
    ui.label_location->setText(QStringLiteral(" %1").arg(location));
}

void VLivePanel::sltChangeSystemConfigData()
{
    VSystemConfigMgr* config = VSystemConfigMgr::getInstance();
    // Only a value that reads as 1 switches the level display on. An empty or non-numeric value
    // converts to 0 and switches it off.
    const bool showPk = config->getInfoById(QStringLiteral("62")).value.toInt() == 1;
    if (!showPk) {
        setSpacerWidth(this, ui.horizontalSpacer_6, 0);
        // When the display is switched on but the widget is disabled, neither branch runs, and the
        // gap and visibility stay as they are.
        ui.widget_pkLevel->hide();
    } else if (ui.widget_pkLevel->isEnabled()) {
        setSpacerWidth(this, ui.horizontalSpacer_6, 8);
        ui.widget_pkLevel->show();
    }
    // Follows the setting alone, whether or not the level widget is enabled.
    m_pk->setRepeatWinAllowed(showPk);
    ui.label_help->setText(config->getInfoByDefine(59).value);
}

void VLivePanel::updataRemarkName(const QString& userId, const QString& newName)
{
    // The user is fetched only when the manager already has it. For an unknown user no remark is
    // stored, but the private-chat combo is still repainted.
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->hasUserInfo(userId)
        ? vUserInfoManager::getInstance()->getUserInfo(userId)
        : QSharedPointer<vUserInfo>();
    if (user && user->getFriendRemark() != newName)
        user->setFriendRemark(newName);
    ui.widget_liveRoomChat->talkToComboPrivate()->update();
}

// ---- Brothers-group list ----

void VLivePanel::sltOpenUserInfoWidget(const RoomBorUserInfo& info)
{
    // Created on first use and kept. The slot below shares the same widget, so whichever of them
    // runs last decides which group it holds.
    if (!m_broUserList)
        m_broUserList = makeSharedWidget<vBroRoomUserListWidget>(this);
    m_broUserList->setGroupInfo(info);
}

void VLivePanel::sltOpenUserInfoWidgetFromOnlineInfo(const OnlineBroGroupInfo& info)
{
    if (!m_broUserList)
        m_broUserList = makeSharedWidget<vBroRoomUserListWidget>(this);
    m_broUserList->setGroupInfo(info);
}

// ---- Big-spender figure ----

void VLivePanel::sltClearTyrantData(int flag)
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    qInfo() << "VLivePanel::sltClearTyrantData" << flag << roomId;
    // Two requests follow one another. This copy guards the first reply, and requestTyrantFigure
    // takes a copy of its own for the second.
    const int generation = m_roomGeneration;
    VLiveMgr::getInstance()
        ->getLiveRoomLiveList(roomId)
        .then(this,
              [this, flag, roomId, generation] {
                  if (generation != m_roomGeneration)
                      return;
                  // The room's owner, or the anchor on air.
                  VLiveMgr* live = VLiveMgr::getInstance();
                  // The ids are read after the list reply, not before the request, so the figure
                  // is asked for whoever they name by then.
                  const QString anchorId = flag == 1 ? live->liveRoomId : live->liveUserId;
                  requestTyrantFigure(anchorId, roomId, "VLivePanel::sltClearTyrantData::onReply");
              })
        .fail([] { logFailure("VLivePanel::sltClearTyrantData::onLiveList fail"); });
}

void VLivePanel::sltRestoreTyrantData()
{
    const QString userId = headerOwnId();
    qInfo() << "VLivePanel::sltRestoreTyrantData" << userId;
    // The figure of the user's own room: the own id serves as the anchor, and the room id is
    // derived from it.
    requestTyrantFigure(userId, VLiveMgr::toLiveGroupId(userId), "VLivePanel::sltRestoreTyrantData::onReply");
}

// The anchor's "contribute" in the room, shown when the reply is still for
// the room on screen.
void VLivePanel::requestTyrantFigure(const QString& anchorId, const QString& roomId, const char* name)
{
    // The callback keeps name as a bare pointer and reads it after this method has returned, so
    // callers must pass a string literal or other text that outlives the request.
    const int generation = m_roomGeneration;
    VLiveMgr::getInstance()
        ->getLiveUserInfo(anchorId, roomId)
        .then(this,
              [this, generation, name](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success) {
                      qInfo() << "获取主播信息失败";
                      return;
                  }
                  if (!reply.pbMsg) {
                      qDebug().noquote() << QStringLiteral("%1 %2 : ProtoMessage is null, state = %3!")
                                                .arg(QLatin1String(name))
                                                .arg(__LINE__)
                                                .arg(reply.code);
                      return;
                  }
                  if (generation != m_roomGeneration)
                      return;
                  // The figure goes out as a signal instead of being written to the label here. A
                  // reply that fails one of the checks above sends nothing, and the old figure
                  // stays.
                  emit sigChangeTodayPop(
                      VRoomVisit::groupThousands(reply.pbMsg->intValue(QStringLiteral("contribute"))));
              })
        .fail([] { logFailure("获取主播信息失败"); });
}

void VLivePanel::sltGiftBroadCast(const SendGiftBroadCast& gift)
{
    // The broadcast carries the new income itself, so the figure is updated without asking the
    // server.
    sltChangeTodayPop(VRoomVisit::groupThousands(gift.income));
}

// ---- Summon lines ----

void VLivePanel::sltUseSummonCardHandle(const QString& userId)
{
    if (userId.isEmpty())
        return;
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    const QString name = user ? user->getNickName() : QString();
    // The text is markup, so the name is escaped: "<b>" becomes "&lt;b&gt;" and shows as typed. A
    // user who is not cached gives an empty name, and the line is still sent.
    const QString text
        = QStringLiteral("<font color=#FCEB8C>%1</font>刚刚使用召唤卡召唤兄弟们集合 !").arg(name.toHtmlEscaped());
    const int generation = m_roomGeneration;
    BroGroupCmd_getBroGroupBaseData()
        .then(this,
              [this, text, generation](const KxServerResponse& reply) { onBroGroupBase(text, generation, reply); })
        .fail([] { logFailure("VLivePanel::sltUseSummonCardHandle fail"); });
}

// The summoner's brothers group: each field read only when present.
void VLivePanel::onBroGroupBase(const QString& text, int generation, const KxServerResponse& reply)
{
    // Checked before anything else, so a summons from a room already left is not written into the
    // chat of the next one.
    if (generation != m_roomGeneration)
        return;
    vCheckCode(reply);
    if (!reply.pbMsg) {
        qDebug() << "error: getTaskRemindInfo pbMsg is null";
        return;
    }
    const VProtoBufMessage& msg = *reply.pbMsg;
    // These start values stand for fields the reply lacks: no group name, no icon, level 0 and no
    // medal.
    QString groupName;
    QString medalIcon;
    qint32 level = 0;
    bool medalStatus = false;
    msg.getString(QStringLiteral("broGroupName"), &groupName);
    msg.getInt32(QStringLiteral("level"), &level);
    msg.getBool(QStringLiteral("medalStatus"), &medalStatus);
    msg.getString(QStringLiteral("medalIcon"), &medalIcon);
    insertWebPublic(summonLine(text, medalIcon, groupName, level, medalStatus));
}

void VLivePanel::sltSummonEnterRoomHandle(const QString&, const QString& userName, int index, int borLevel,
                                          const QString& groupName, bool isShow, const QString& broMedalIcon)
{
    // An arrival writes two chat lines: first a plain one that announces the group member, then
    // one with the medal data that tells the member's place in the arrivals.
    QJsonObject plain;
    plain.insert(QStringLiteral("type"), 1);
    // Both names are filled in by a single arg() call, so a "%2" inside the group name stays text
    // and is not taken for the second placeholder.
    plain.insert(QStringLiteral("text"),
                 QStringLiteral("<font color=#FCEB8C>%1</font>兄弟团成员<font color=#FCEB8C>%2</font>"
                                "通过兄弟团召唤降临本直播间,注意队形 !~")
                     .arg(groupName.toHtmlEscaped(), userName.toHtmlEscaped()));
    plain.insert(QStringLiteral("bubbleUrl"), serverPictureUrl("KxResServer", QString::fromLatin1(kSummonBubble)));
    insertWebPublic(plain);
    const QString text = QStringLiteral("<font color=#FCEB8C>%1</font>保持队形，第%2个通过召唤卡抵达现场 !")
                             .arg(userName.toHtmlEscaped())
                             .arg(index);
    insertWebPublic(summonLine(text, broMedalIcon, groupName, borLevel, isShow));
}

// Builds the chat line that carries the group's medal, for the card's use and for each arrival.
// The text goes in as it is and holds markup, so the caller has to escape the names in it
// beforehand.
QJsonObject VLivePanel::summonLine(const QString& text, const QString& medalIcon, const QString& groupName, int level,
                                   bool showMedal)
{
    QJsonObject line;
    line.insert(QStringLiteral("type"), 27);
    line.insert(QStringLiteral("text"), text);
    line.insert(QStringLiteral("bubbleUrl"), serverPictureUrl("KxResServer", QString::fromLatin1(kSummonBubble)));
    // The icon address is filled in even when the medal is not to be shown; showBroMedal alone
    // carries that choice.
    line.insert(QStringLiteral("icon"), serverPictureUrl("KxResServer", medalIcon));
    line.insert(QStringLiteral("broGroupName"), groupName);
    line.insert(QStringLiteral("broGroupLevel"), level);
    line.insert(QStringLiteral("showBroMedal"), showMedal);
    return line;
}
