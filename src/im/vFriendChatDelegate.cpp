/*
 * Draws contact rows straight from the user, image and message caches and turns mouse events on
 * them into chats, menus and confirmations. A right click runs from editorEvent() through
 * requestMenu() to the server, and the reply leads to showMenu(), which fixes the user that
 * sltMenuTrigger() will act on. Deleting and unfollowing take one more step: the user id is parked
 * in a confirmation widget and read back when that widget reports consent. Everything after the
 * click is asynchronous, so each stage carries its own copy of the user id instead of relying on
 * the row last touched.
 */
#include "vFriendChatDelegate.h"

#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "MyQuestionBox.h"
#include "PixmapUtils.h"
#include "VChangeRemark.h"
#include "vChatRowPaint.h"
#include "vFriendChatManager.h"
#include "VImageFrameInfoListMgr.h"
#include "VImMsg.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kContactPreviewColour(255, 255, 255, 126);
const char* const kContactMenuStyle
    = "QMenu { background-color: rgb(255, 255, 255); border-radius: 4px; padding-top: 8px;} \t\tQMenu::item { "
      "font-family: PingFangSC-Regular; font-size: 12px; color: #222324;padding:1px 20px; margin:2px 1px;}\t\t"
      "QMenu::item::selected { background-color: rgb(241, 241, 241); color: rgb(0, 0, 0); } \t\tQMenu::right-arrow "
      "{ border: none; } \t\t";
// Stands in for the menu's real width when its position is worked out, so a wider entry or style
// needs a new value here.
constexpr int kContactMenuWidth = 90;

// A known user's record; null when the cache has none.
QSharedPointer<vUserInfo> knownUser(const QString& userId)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    return !userId.isEmpty() && users->hasUserInfo(userId) ? users->getUserInfo(userId) : nullptr;
}

// The list types count from 1 (strangers 1, friends 2, close friends 3), one more than the group
// index of the same list. A list without a model counts as not containing the user.
bool inContactList(int groupType, const QString& userId)
{
    vUserListModel* model = VLiveSession::im().contactListModel(groupType);
    return model && model->contains(userId);
}

// Without a picture file the row stays without an avatar for this pass: the load is requested and
// nothing is drawn. Painting runs often, hence the throttled request.
void drawContactAvatar(QPainter* painter, int x, int y, const QString& userId, bool online)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(userId, E_LoadImage_Avatar);
    if (!QFileInfo::exists(path)) {
        images->requestLoadImageThrottled(userId, E_LoadImage_Avatar, true);
        return;
    }
    QPixmap picture(path);
    if (!online)
        picture = VLiveSession::toGrayPixmap(picture);
    const QPixmap round = generatePixmap(picture, QRect(0, 0, 36, 36), 36, false, 0, Qt::white);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!round.isNull())
        painter->drawPixmap(x + 14, y + 10, round);
}

// The frame's kind decides its size and offset around the 36 pixel avatar at (14, 10): kind 1 is
// 38 pixels wide, kind 2 is 45. Another kind leaves the rectangle empty, and then neither a load
// nor a drawing takes place.
void drawContactFrame(QPainter* painter, int x, int y, const vUserInfo& user)
{
    const QString frameId = user.getHeadFrameId();
    if (frameId.isEmpty())
        return;
    VImageFrameInfoListMgr* frames = VImageFrameInfoListMgr::getInstance();
    const int id = frameId.toInt();
    const int kind = frames->getInfoById(id).kind;
    const QRect rect = kind == 1 ? QRect(x + 11, y + 10, 38, 38) : kind == 2 ? QRect(x + 7, y + 5, 45, 45) : QRect();
    if (rect.isEmpty())
        return;
    const QString path = frames->getFramePathById(id);
    vUserImageInfoManager::getInstance()->requestLoadImageThrottled(user.getUserId(), E_LoadImage_HeadFrame, true);
    const QPixmap frame(path);
    // The load requested above may still be under way, in which case the pixmap is null and the
    // frame is left out.
    if (!frame.isNull())
        painter->drawPixmap(rect.topLeft(), frame.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void drawOfficialBadge(QPainter* painter, int x, int y)
{
    const QRect rect(x + 56, y + 13, 32, 14);
    const QColor blue(28, 168, 255);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(blue);
    painter->setBrush(blue);
    painter->drawRoundedRect(rect, 7, 7);
    painter->setFont(vChatRowPaint::rowFont(7));
    painter->setPen(Qt::white);
    painter->drawText(rect, Qt::AlignCenter, QStringLiteral("官方"));
}

// Name, preview and time of the row's user.
void drawContactTexts(QPainter* painter, int x, int y, const vUserInfo& user, bool service)
{
    painter->setFont(vChatRowPaint::rowFont(9));
    QColor pen = service ? QColor(QStringLiteral("#FFE26C")) : QColor(Qt::white);
    // Being offline overrides the service colour too, so an offline service account has a grey
    // name.
    if (!user.isOnline())
        pen = QColor(Qt::gray);
    painter->setPen(pen);
    QRect nameRect(x + 56, y + 12, 160, 14);
    // Makes room for the badge, which covers x+56 to x+88: the name now starts at x+92. setLeft()
    // keeps the right edge, so the width shrinks from 160 to 124 and the name is elided earlier.
    if (service)
        nameRect.setLeft(nameRect.left() + 36);
    const QString remark = user.getFriendRemark();
    vChatRowPaint::drawElided(painter, nameRect, remark.isEmpty() ? user.getNickName() : remark,
                              Qt::AlignLeft | Qt::AlignVCenter);

    const QSharedPointer<VImMsg> last = vFriendChatManager::getInstance()->getLastMsg(user.getUserId());
    painter->setFont(vChatRowPaint::rowFont(8));
    painter->setPen(kContactPreviewColour);
    // For such a user just the preview is held back; the time below is still drawn.
    if (!user.isHighRiskProhibit()) {
        QString preview = vFriendChatManager::getBriefText(last, false);
        if (preview.isEmpty())
            preview = QStringLiteral("好久没有聊天了，聊聊吧");
        vChatRowPaint::drawElided(painter, QRect(x + 56, y + 30, 192, 14), preview, Qt::AlignLeft | Qt::AlignVCenter);
    }
    QString time = last ? vFriendChatManager::formatMsgTime(last->getTime()) : QString();
    // Reached without a displayable message and also for a negative message time, for which
    // formatMsgTime() returns an empty text.
    if (time.isEmpty())
        time = QStringLiteral("7天前");
    vChatRowPaint::drawElided(painter, QRect(x + 240, y + 12, 58, 14), time, Qt::AlignRight | Qt::AlignVCenter);
}
} // namespace

vFriendChatDelegate::vFriendChatDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    buildMenu();
    connect(&m_menu, &QMenu::triggered, this, &vFriendChatDelegate::sltMenuTrigger);
    // Counterpart of the signal sent at the end of showMenu(): each time the menu closes, by a
    // choice or a click elsewhere, listeners learn that it is gone.
    connect(&m_menu, &QMenu::aboutToHide, this, [] { emit vSignalsMgr::getInstance()->sigQMenuVisible(false); });
    connect(&m_delConfirm, &VOperationWarnWidget::sigToSureOperationByParameter, this, &vFriendChatDelegate::sltDelFri);
    connect(&m_attentionWarn, &vAttentionWarnWidget::sigToSureOperationByParameter, this,
            &vFriendChatDelegate::sltUnfriended);
    m_delConfirm.setModal(true);
}

vFriendChatDelegate::~vFriendChatDelegate() = default;

// The entry texts double as keys: sltMenuTrigger() compares them literally and menuAction()
// searches by them, so a label changed here has to change there as well.
void vFriendChatDelegate::buildMenu()
{
    m_menu.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_menu.setAttribute(Qt::WA_TranslucentBackground);
    m_menu.setStyleSheet(QString::fromUtf8(kContactMenuStyle));
    m_menu.addAction(QStringLiteral("查看资料"));
    m_addFriendAction = m_menu.addAction(QStringLiteral("添加好友"));
    m_chatAction = m_menu.addAction(QStringLiteral("聊天"));
    m_remarkAction = m_menu.addAction(QStringLiteral("修改备注"));
    m_followAction = m_menu.addAction(QStringLiteral("关注"));
    m_menu.addAction(QStringLiteral("举报"));
    m_delFriendAction = m_menu.addAction(QStringLiteral("删除好友"));
    m_delMarkAction = m_menu.addAction(QStringLiteral("删除标记"));
    m_removeConvAction = m_menu.addAction(QStringLiteral("移除对话框"));
    m_clearHistoryAction = m_menu.addAction(QStringLiteral("清空聊天记录"));
}

QAction* vFriendChatDelegate::menuAction(const QString& text) const
{
    for (QAction* action : m_menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Later parts lie on top of earlier ones: row background, avatar, frame, badge, texts, unread
// count. A user missing from the cache leaves the row completely blank, without even the selection
// background.
void vFriendChatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    const QSharedPointer<vUserInfo> user = knownUser(userId);
    if (!user)
        return;
    // The helpers change pen, brush, font and render hints freely; the matching restore() keeps
    // that from leaking into the next row.
    painter->save();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    const int x = option.rect.x();
    const int y = option.rect.y();
    const bool service = vUserInfoManager::getInstance()->isServiceAccount(userId);
    drawContactAvatar(painter, x, y, userId, user->isOnline());
    drawContactFrame(painter, x, y, *user);
    if (service)
        drawOfficialBadge(painter, x, y);
    drawContactTexts(painter, x, y, *user, service);
    vChatRowPaint::drawUnreadBadge(painter, x, y, userId, false);
    painter->restore();
}

bool vFriendChatDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    if (!knownUser(userId))
        return false;
    // Set for every event that reaches a known row, whatever its type, so it can move on while a
    // menu is open. The menu therefore keeps its own id in m_menuUserId.
    m_currentUserId = userId;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton && option.rect.contains(press->pos())) {
            QPoint at = press->globalPos();
            // Shifts the menu left when it would pass the row's right edge. In a row 300 wide
            // starting at 0, a press at x 280 and global x 1000 gives 1000 - 280 + 300 - 90 = 930,
            // so the menu ends at 1020, exactly the row's global right edge.
            if (option.rect.width() < press->pos().x() + kContactMenuWidth)
                at.setX(press->globalPos().x() - press->pos().x() + option.rect.width() - kContactMenuWidth);
            requestMenu(userId, at);
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        vFriendChatManager::getInstance()->openChat(userId, 1);
    }
    // Returning false even for handled events leaves the view its normal processing, such as
    // selecting the row.
    return false;
}

void vFriendChatDelegate::requestMenu(const QString& userId, const QPoint& globalPos)
{
    // Clicking user A takes ticket 1 and then user B ticket 2; when A's reply arrives late, 1 no
    // longer equals m_menuRequest and it is dropped, so the menu cannot open for the wrong user.
    const quint64 ticket = ++m_menuRequest;
    LiveRoomCmd_getLiveUserInfo(userId, VLiveSession::getInstance()->currentRoomId)
        .then(this,
              [this, ticket, userId, globalPos](const KxServerResponse& reply) {
                  if (ticket != m_menuRequest || reply.code != 1)
                      return;
                  // A reply without a message body counts as not followed, and the menu then
                  // offers to follow.
                  const bool follows = reply.pbMsg && reply.pbMsg->boolValue(QStringLiteral("myFollows"));
                  showMenu(userId, follows, globalPos);
              })
        .fail([] {});
}

// Adjusts the one shared menu to the user before opening it. The id is stored first, because a
// choice made in the menu is carried out on m_menuUserId.
void vFriendChatDelegate::showMenu(const QString& userId, bool follows, const QPoint& globalPos)
{
    m_menuUserId = userId;
    m_followAction->setText(follows ? QStringLiteral("取消关注") : QStringLiteral("关注"));
    // Close friends are tested before friends, so a user found in both lists gets the entry that
    // removes the mark, not the one that deletes the friend.
    if (inContactList(3, userId)) {
        m_addFriendAction->setVisible(false);
        m_delMarkAction->setVisible(true);
        m_delFriendAction->setVisible(false);
    } else if (inContactList(2, userId)) {
        m_addFriendAction->setVisible(false);
        m_delMarkAction->setVisible(false);
        m_delFriendAction->setVisible(true);
    }
    // Tested last and on its own, so membership in the stranger list overrides the choice made
    // above.
    const bool stranger = inContactList(1, userId);
    if (stranger) {
        m_addFriendAction->setVisible(true);
        m_delMarkAction->setVisible(false);
        m_delFriendAction->setVisible(false);
    }
    m_remarkAction->setVisible(!stranger);
    m_removeConvAction->setVisible(stranger);
    m_clearHistoryAction->setVisible(!stranger);
    // popup() returns at once, so the "visible" signal goes out while the menu is open. With a
    // blocking exec() it would follow the "hidden" one and leave listeners in the wrong state.
    m_menu.popup(globalPos);
    emit vSignalsMgr::getInstance()->sigQMenuVisible(true);
}

// Takes the user from the menu, not from the row under the mouse, and looks the record up again
// because the cache may have changed while the menu was open; without a record the choice is
// ignored.
void vFriendChatDelegate::sltMenuTrigger(QAction* action)
{
    const QString userId = m_menuUserId;
    const QSharedPointer<vUserInfo> user = knownUser(userId);
    if (!action || !user)
        return;
    const QString text = action->text();
    if (text == QStringLiteral("查看资料")) {
        qInfo() << "查看资料" << userId;
        VLiveSession::pages().showUserInfoPanel(userId, false);
    } else if (text == QStringLiteral("聊天")) {
        qInfo() << "好友聊天" << userId;
        vFriendChatManager::getInstance()->openChat(userId, 1);
    } else if (text == QStringLiteral("修改备注")) {
        qInfo() << "修改备注" << userId;
        // The dialog has no parent, so the shared pointer owns it; resetting it deletes the dialog
        // of an earlier choice.
        m_remark.reset(new VChangeRemark(userId, user->getFriendRemark(), nullptr));
        m_remark->open();
    } else if (text == QStringLiteral("关注")) {
        qInfo() << "关注用户" << userId;
        VLiveSession::im().addFollow(userId, true).fail([] {});
    } else if (text == QStringLiteral("取消关注")) {
        qInfo() << "取消关注用户" << userId;
        // The id has to be set before the widget is shown: sltUnfriended() reads it back from
        // there, after m_menuUserId may already belong to another menu.
        m_attentionWarn.setParameter(userId);
        m_attentionWarn.show();
        m_attentionWarn.raise();
    } else if (text == QStringLiteral("添加好友")) {
        qInfo() << "(陌生人列表)添加好友" << userId;
        VLiveSession::im().addFriend(userId).fail([] {});
    } else if (text == QStringLiteral("删除好友") || text == QStringLiteral("删除标记")) {
        m_delConfirm.setParameter(userId);
        m_delConfirm.show();
        m_delConfirm.raise();
    } else if (text == QStringLiteral("举报")) {
        qInfo() << "举报用户:" << userId;
        openReport(userId);
    }
    // These two are recognised by their action pointer and not by text, so their labels can change
    // without touching this code.
    if (action == m_removeConvAction)
        askConversation(userId, QStringLiteral("移除对话框将会同时删除聊天记录，是否确定移除？"), false);
    else if (action == m_clearHistoryAction)
        askConversation(userId, QStringLiteral("是否确认清空聊天记录？"), true);
}

// Entrance 0 means that the group index has no report page: 0 gives 24, 1 and 2 give 14, and
// another index ends here without opening anything.
void vFriendChatDelegate::openReport(const QString& userId)
{
    const int entrance = m_groupIndex == 0 ? 24 : (m_groupIndex == 1 || m_groupIndex == 2) ? 14 : 0;
    if (entrance == 0)
        return;
    const QSharedPointer<vUserInfo> user = knownUser(userId);
    VLiveSession::pages().openReport(userId, user ? user->getNickName() : QString(), entrance);
}

// The question is answered without a nested event loop; the answer acts on
// the user it was asked for.
void vFriendChatDelegate::askConversation(const QString& userId, const QString& text, bool remove)
{
    auto* box = new MyQuestionBox(nullptr, QStringLiteral("提示"), text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Having this object as context drops the connection when the delegate is destroyed first. The
    // box is still alive during finished(), as deletion on close is deferred, so its answer can be
    // read here.
    connect(box, &QDialog::finished, this, [box, userId, remove] {
        if (!box->isConfirmed())
            return;
        vFriendChatManager* chats = vFriendChatManager::getInstance();
        if (remove)
            chats->removeConversation(userId);
        else
            chats->deleteConversation(userId);
    });
    box->open();
}

void vFriendChatDelegate::sltDelFri()
{
    const QString userId = m_delConfirm.parameter();
    if (userId.isEmpty())
        return;
    // The list is checked when the user confirms, not when the menu opened. If a close friend
    // became a plain friend in between, the friend is deleted instead of the mark.
    if (inContactList(3, userId)) {
        qInfo() << "删除亲密好友" << userId;
        VLiveSession::im().delCloseFriend(userId);
    } else {
        qInfo() << "删除好友" << userId;
        VLiveSession::im().delFriend(userId).fail([] {});
    }
}

void vFriendChatDelegate::sltUnfriended()
{
    const QString userId = m_attentionWarn.parameter();
    if (userId.isEmpty())
        return;
    qInfo() << "取消关注" << userId;
    VLiveSession::im().addFollow(userId, false).fail([] {});
}
