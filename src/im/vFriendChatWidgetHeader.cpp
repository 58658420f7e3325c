// The chat page's header: the partner or the group.
#include "vFriendChatWidget.h"

#include "BroGroupInfo.h"
#include "GroupInfo.h"
#include "kxUtility.h"
#include "VAsynLabel.h"
#include "vGroupAvatarFiles.h"
#include "VGroupMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {
// Passed to playConfigFlash as the scale of an animated head frame.
constexpr float kFrameFlashScale = 0.44f;

// The name colour of a VIP plan length.
QString vipColourStyle(int planDays)
{
    // Keyed by the plan length in days and built once, on the first call. A length of 90 gives
    // "color :rgb(23, 191, 255);", while one that is not listed, such as 45, falls through to red.
    static const QHash<int, QColor> colours { { 30, QColor(143, 255, 138) },
                                              { 90, QColor(23, 191, 255) },
                                              { 180, QColor(255, 130, 35) },
                                              { 360, QColor(255, 69, 237) } };
    const auto colour = colours.constFind(planDays);
    if (colour == colours.constEnd())
        return QStringLiteral("color:red;");
    return QStringLiteral("color :rgb(%1, %2, %3);").arg(colour->red()).arg(colour->green()).arg(colour->blue());
}

// Converts the live members to the entry type that liveMemberWindow takes. The user id goes in
// twice, as the first and as the last value of the entry.
QVector<StuLiveRoomInfo> unionLiveMembers(const GroupInfo& group)
{
    QVector<StuLiveRoomInfo> members;
    for (const UnionLiveInfo& live : group.liveMembers)
        members.append({ live.userId, live.roomId, live.headUrl, live.nickName, live.userId });
    return members;
}

// The same conversion for the other group type, whose list is inRoomMembers. Both converters must
// yield the same field order, since one window shows either result.
QVector<StuLiveRoomInfo> broLiveMembers(const BroGroupInfo& group)
{
    QVector<StuLiveRoomInfo> members;
    for (const BroGroupMember& member : group.inRoomMembers)
        members.append({ member.userId, member.roomId, member.headUrl, member.nickName, member.userId });
    return members;
}
} // namespace

// The names are the users' own texts: escaped inside the rich-text label.
void vFriendChatWidget::refreshUserHeader(QString userId, int updateType)
{
    // The header shows neither the online state nor the room, so these two updates would only
    // repeat work and image requests.
    if (updateType == E_DataUpdate_Online || updateType == E_DataUpdate_Room)
        return;
    // A hidden page drops the update and nothing here remembers it, so the header has to be
    // refreshed again once the page is shown.
    if (!isVisible() || userId.isEmpty() || userId != convId)
        return;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const QSharedPointer<vUserInfo> user = users->getUserInfo(userId);
    if (!user)
        return;
    // The remark given to a friend wins over the nickname; the nickname is used only when the
    // remark is empty.
    const QString name = user->getFriendRemark().isEmpty() ? user->getNickName() : user->getFriendRemark();
    setWindowTitle(name);
    const bool service = users->isServiceAccount(userId);
    // Two forms of the name are kept from here on: name is raw, for the title and plain text, and
    // shown is escaped, for rich text.
    QString shown = name.toHtmlEscaped();
    if (service)
        shown = QStringLiteral("<span style=' font-size:10pt; color:white;'>%1</span>").arg(shown);
    if (user->getVipLevel() == 1) {
        // The three-argument arg() fills all places in one pass, so a name that contains "%1" is
        // left as it is. For plan type 90 the picture is vip90.png and the text takes the colour
        // that vipColourStyle gives for 90.
        ui.labelName->setTextFormat(Qt::RichText);
        ui.labelName->setText(QStringLiteral("<img src=':/vip/vip/vip%3.png' style='vertical-align: top;'/>"
                                             "<span style=' font-size:10pt; %1'>%2</span>")
                                  .arg(vipColourStyle(user->getVipType()), shown, QString::number(user->getVipType())));
    } else {
        // A service name carries its own span and needs rich text. An ordinary name is set raw as
        // plain text; the escaped form would show "&amp;" to the reader.
        ui.labelName->setTextFormat(service ? Qt::RichText : Qt::PlainText);
        ui.labelName->setText(service ? shown : name);
    }
    showPrettyNumber(*user);
    if (service)
        ui.pushButton_gift->hide();
    showHeadFrame(*user);
    // Status 1 alone counts as a friend. Any other value shows both the stranger label and the add
    // button.
    const bool stranger = user->getFriendStatus() != 1;
    ui.labelStranger->setVisible(stranger);
    ui.pushButtonAddFriend->setVisible(stranger);
    VLiveSession::pages().setMedalListUser(ui.widgetMedals, userId);
}

// Shows the cute number in red with its icon, or else the ordinary id with no icon.
void vFriendChatWidget::showPrettyNumber(const vUserInfo& user)
{
    const QString userId = user.getUserId();
    if (user.getCuteNumber().isEmpty()) {
        ui.labelID->setText(QStringLiteral("ID:%1").arg(userId));
        // The label may still hold the icon of an earlier refresh, so it is emptied as well as
        // hidden.
        ui.labelCuteIco->clear();
        ui.labelCuteIco->hide();
        return;
    }
    ui.labelID->setText(QStringLiteral("<font color=#FF1E44>ID:%1</font>").arg(user.getCuteNumber().toHtmlEscaped()));
    ui.labelCuteIco->show();
    // Done or failed, the label shows the file that is there, or nothing.
    const auto showIcon = [this, userId] {
        // The lambda holds its own copy of the user id, because the user reference may be gone by
        // the time the request finishes.
        const QString path = vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_CuteIcon);
        if (QFileInfo::exists(path))
            ui.labelCuteIco->setPixmap(QPixmap(path));
        else
            ui.labelCuteIco->clear();
    };
    vUserImageInfoManager::getInstance()->requestLoadImage(userId, E_LoadImage_CuteIcon).then(this, showIcon, showIcon);
}

void vFriendChatWidget::showHeadFrame(const vUserInfo& user)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // Asked for ahead of the early returns below, so a user without a head frame gets the avatar
    // too.
    images->downLoadImageBySignals(user.getUserId(), E_LoadImage_Avatar, true);
    // Both frame displays are reset before anything is chosen; otherwise a frame that was taken
    // off, or one of the other sort, would stay visible.
    ui.labelFrame->clear();
    ui.widgetFlash->stopFlash();
    // An empty id and "0" both mean that no frame is worn.
    if (user.getHeadFrameId().isEmpty() || user.getHeadFrameId() == QLatin1String("0"))
        return;
    const VImageFrameInfo frame = VImageFrameInfoListMgr::getInstance()->getInfoById(user.getHeadFrameId().toInt());
    // An animation takes precedence: when a name is set, the still picture is not requested.
    if (!frame.animationName.isEmpty()) {
        ui.widgetFlash->playConfigFlash(frame.animationName, kFrameFlashScale);
        return;
    }
    // The two kinds differ in size and offset, 91 by 91 at (10, 5) and 99 by 99 at (5, 0). Any
    // other kind leaves the label's geometry unchanged.
    if (frame.kind == 1)
        ui.labelFrame->setGeometry(10, 5, 91, 91);
    else if (frame.kind == 2)
        ui.labelFrame->setGeometry(5, 0, 99, 99);
    images->downLoadImageBySignals(user.getUserId(), E_LoadImage_HeadFrame, true, ui.labelFrame);
}

void vFriendChatWidget::refreshGroupHeader(QString groupId, int updateType)
{
    Q_UNUSED(updateType)
    if (groupId.isEmpty() || groupId != convId)
        return;
    // Both branches below fill these five values, and the code after them no longer needs to know
    // which group type it has.
    QStringList urls;
    QString name;
    int onlines = 0;
    QString liveText;
    bool anyLive = false;
    if (VGroupMgr::isGroupId(groupId)) {
        // The struct is both question and answer: roomId says which group is meant and the call
        // fills in the rest. If it returns false, the header stays as it was.
        GroupInfo group;
        group.roomId = groupId;
        if (!VGroupMgr::getInstance()->getGroupInfo(group))
            return;
        urls = group.headUrls;
        name = group.roomName;
        onlines = group.onlines;
        liveText = QStringLiteral("%1个成员正在直播").arg(group.liveMembers.size());
        anyLive = !group.liveMembers.isEmpty();
    } else {
        BroGroupInfo group;
        group.roomId = groupId;
        if (!VGroupMgr::getInstance()->getBroGroupInfo(group))
            return;
        urls = group.headUrls;
        name = group.roomName;
        onlines = group.onLineCount;
        // Here the number comes from the group's inRoomCount field, whereas the branch above
        // counts the entries of its member list.
        liveText = QStringLiteral("%1个成员正在直播间").arg(group.inRoomCount);
        anyLive = group.inRoomCount > 0;
    }
    const QStringList files = vGroupAvatarFiles::getInstance()->pictureFiles(groupId, urls);
    ui.labelUnionLogo->setPixmap(
        kxUtility::generatePixmap(files, ui.labelUnionLogo->rect(), ui.labelUnionLogo->width()));
    // Plain text makes markup in a group name appear literally, so no escaping is needed.
    ui.labelUnionName->setTextFormat(Qt::PlainText);
    ui.labelUnionName->setText(name);
    ui.labelUnionOnlines->setText(QStringLiteral("%1人在线").arg(onlines));
    liveListButton.setInfo(liveText, anyLive);
    // With nobody live the window would have nothing to list. Hiding it first also turns the
    // refresh below into a no-op.
    if (!anyLive && liveMemberWindow.isVisible())
        liveMemberWindow.hide();
    refreshLiveMembers(true);
}

// Reads the group again by convId and refills the window. If the lookup fails, the window keeps
// the members it had.
void vFriendChatWidget::refreshLiveMembers(bool onlyIfVisible)
{
    // With onlyIfVisible set, a closed window is not refilled; a caller about to open it passes
    // false.
    if (onlyIfVisible && !liveMemberWindow.isVisible())
        return;
    if (VGroupMgr::isGroupId(convId)) {
        GroupInfo group;
        group.roomId = convId;
        if (VGroupMgr::getInstance()->getGroupInfo(group))
            liveMemberWindow.setMembers(unionLiveMembers(group));
        return;
    }
    BroGroupInfo group;
    group.roomId = convId;
    if (VGroupMgr::getInstance()->getBroGroupInfo(group))
        liveMemberWindow.setMembers(broLiveMembers(group));
}

void vFriendChatWidget::activateChat(bool showLiveMembers)
{
    // The rest needs a group id in convId, and type 2 is the group conversation; other types leave
    // at once.
    if (convType != 2)
        return;
    VGroupMgr::getInstance()->requestGroupData(convId);
    liveMemberWindow.setVisible(showLiveMembers);
    liveListButton.setChecked(false);
}
