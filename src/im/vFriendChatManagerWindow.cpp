// The friend chat window: form, conversation rows, pages and its effects.
#include "vFriendChatManager.h"

#include "FlashEffectItem.h"
#include "IniSettings.h"
#include "ScrollBannerItem.h"
#include "stEnterRoom.h"
#include "TIMConvType.h"
#include "vChatItemWidget.h"
#include "vContactManager.h"
#include "vFlashManager.h"
#include "vFriendChatWidget.h"
#include "VGiftListMgr.h"
#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VImPort.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "VScrollAnimation.h"
#include "VStateRadioMessage.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QTextCodec>
#include <QVBoxLayout>

namespace {
// Runs the chat window around two maps keyed by conversation id: rows in the list on the left and
// pages in the stack on the right. Opening goes from openChat, for a user through two asynchronous
// lookups, to showConversation, which makes the page, then the row; selecting the row switches the
// stack through sltItemChanged. Rows and pages live differently: closing the window or removing a
// row leaves the page in its map for the next opening. Incoming messages enter at onRecvFriendMsg,
// which feeds an existing page and settles the unread state. Geometry follows the number of rows.
constexpr int kServiceDefine = 146;
constexpr int kNarrowWidth = 812;
constexpr int kWideWidth = 1020;
constexpr int kWindowHeight = 700;
constexpr int kUserInfoTimeoutMs = 2000;
const char kSettingsFile[] = "Cvsetting.ini";

// With a null parent the caller owns the result, which is why both users wrap it in a
// QScopedPointer. The relative file name is resolved against the working directory.
QSettings* openSendKeySettings(QObject* parent)
{
    IniSettings::waitForWrites(); // the live manager writes the file too
    auto* settings = new QSettings(QString::fromLatin1(kSettingsFile), QSettings::IniFormat, parent);
    // The codec has to be set before the first value is read or written, otherwise that access
    // uses QSettings' default decoding.
    settings->setIniCodec(QTextCodec::codecForLocale());
    return settings;
}

// Falls back to the bare id while no record of the user is loaded, so a banner still has something
// to show.
QString nickNameOrId(const QString& userId)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    return user ? user->getNickName() : userId;
}
} // namespace

// Nests the window as frame, then the list pane beside frame_chat with its stack. The "#..." style
// selectors match object names, so renaming an object without its selector loses the style.
void vFriendChatManagerForm::setupUi(QWidget* window)
{
    window->setObjectName(QStringLiteral("vFriendChatManager"));
    window->resize(847, 700);
    window->setMinimumSize(712, 700);
    window->setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family: 微软雅黑;\n}"));
    window->setWindowTitle(QStringLiteral("聊天"));
    auto* verticalLayout = new QVBoxLayout(window);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);
    frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setStyleSheet(QStringLiteral("#frame\n{\n\tbackground:#1C1C1E;\n\tborder-radius:8px;\n}"));
    verticalLayout->addWidget(frame);
    auto* horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->setSpacing(0);

    widget = new QWidget(frame);
    widget->setObjectName(QStringLiteral("widget"));
    // The 208 px hold the list and the 8 px line beside it, which leaves 200 for the list. The
    // same 208 is the difference between kWideWidth and kNarrowWidth (1020 - 812), so the chat
    // area keeps its width when the pane appears; change them together.
    widget->setFixedWidth(208);
    widget->setStyleSheet(QStringLiteral("#widget{background:transparent;}"));
    auto* horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_2->setSpacing(0);
    listWidget = new QListWidget(widget);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setFocusPolicy(Qt::NoFocus);
    listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listWidget->setStyleSheet(QStringLiteral(
        "QListWidget{font-size:16px;outline:0px;background:transparent;border:none;border-top-left-radius:8px;"
        "border-bottom-left-radius:8px;padding:10px 0px 10px 0px;}"
        "QListWidget::item{height:64px;}"
        "QListWidget::item:selected,QListWidget::item:hover{background:rgba(234, 234, 234, 0.15);}"));
    line = new QFrame(widget);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(0);
    line->setFixedWidth(8);
    line->setStyleSheet(QStringLiteral("background:#232325;"));
    horizontalLayout_2->addWidget(listWidget);
    horizontalLayout_2->addWidget(line);

    frame_chat = new QFrame(frame);
    frame_chat->setObjectName(QStringLiteral("frame_chat"));
    frame_chat->setMinimumWidth(200);
    auto* verticalLayout_3 = new QVBoxLayout(frame_chat);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_3->setSpacing(0);
    stackedWidget = new QStackedWidget(frame_chat);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget{background:transparent;border:none;}"));
    verticalLayout_3->addWidget(stackedWidget);
    horizontalLayout->addWidget(widget);
    horizontalLayout->addWidget(frame_chat);
}

vFriendChatManager* vFriendChatManager::getInstance()
{
    return VInstanceOwner::instance<vFriendChatManager>();
}

vFriendChatManager::vFriendChatManager()
    : QWidget(nullptr)
    , m_toast(nullptr)
{
    ui.setupUi(this);
    // The window paints no background of its own, so the area outside the rounded corners of
    // ui.frame stays transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    {
        // The inner scope closes the settings object as soon as the value is read. A missing entry
        // gives 0, which sends on Enter.
        QScopedPointer<QSettings> settings(openSendKeySettings(nullptr));
        m_sendKey = settings->value(QStringLiteral("SendKey/value"), 0).toInt();
    }
    initConnections();

    // The toast is a member by value as well as a child widget. Members are destroyed before the
    // QWidget base deletes its children, and the toast leaves the child list then, so it is not
    // deleted twice. Parented after setupUi, it also lies above the form.
    m_toast.setParent(this);
    m_toast.setStyleSheet(
        QStringLiteral("color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 16px "
                       "Microsoft YaHei;padding-left:20px;padding-right:20px;"));
    m_toast.hide();
    m_toast.resize(300, 100);
    const QString scrollStyle = styleFileText(QStringLiteral("blackScrollbar.qss"));
    if (!scrollStyle.isEmpty())
        ui.listWidget->verticalScrollBar()->setStyleSheet(scrollStyle);

    m_broadcastBar.reset(new VStateRadioMessage(this));
    layoutBar();
    m_broadcastBar->show();
    connect(VLiveSession::getInstance(), &VLiveSession::sigStartOfficialBroadcast, this,
            &vFriendChatManager::sltStartOfficialBroadcast);

    // Both effect widgets are children of frame_chat, so their positions count from the chat
    // area's corner and not from the window's.
    m_effectPlayer.reset(new vFlashManager(ui.frame_chat));
    m_effectPlayer->show();
    m_effectPlayer->move(0, 0);
    m_giftBanner.reset(new VScrollAnimation(ui.frame_chat));
    m_giftBanner->hide();
}

// Children held by shared pointers go first, before the form's tree.
vFriendChatManager::~vFriendChatManager()
{
    m_rows.clear();
    m_giftBanner.reset();
    m_effectPlayer.reset();
    m_broadcastBar.reset();
}

void vFriendChatManager::initConnections()
{
    VLiveSession* session = VLiveSession::getInstance();
    connect(session, &VLiveSession::sigRecvFriendMsg, this,
            [this](QSharedPointer<VImMsg> msg) { onRecvFriendMsg(msg); });
    connect(ui.listWidget, &QListWidget::itemSelectionChanged, this, &vFriendChatManager::sltItemChanged);
    // Queued, so sltUpdateChatList runs from the event loop after the emitting code has returned,
    // not in the middle of its work.
    connect(&VImMgr::getInstance(), &VImMgr::sigNotifyConvEvent, this, &vFriendChatManager::sltUpdateChatList,
            Qt::QueuedConnection);
    // Banned users lose their row here while their page and messages stay. Ids without a row are
    // passed over by removeChatItem, and a report with banned false changes nothing.
    connect(session, &VLiveSession::sigDangerUserList, this, [this](bool banned, QStringList userIds) {
        if (!banned)
            return;
        for (const QString& userId : userIds)
            removeChatItem(userId);
    });
}

QListWidget* vFriendChatManager::listWidget() const
{
    return ui.listWidget;
}

QStackedWidget* vFriendChatManager::stackedWidget() const
{
    return ui.stackedWidget;
}

QString vFriendChatManager::styleFileText(const QString& name)
{
    QFile file(QStringLiteral("ui/") + QStringLiteral("/qss/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool vFriendChatManager::openServiceConversation()
{
    // The configured value is used as a user id, so it takes the same path as any other user chat.
    // The lookups finish later; the result says that opening was started, not that the window is
    // up.
    const QString account = VSystemConfigMgr::getInstance()->getInfoByDefine(kServiceDefine).value;
    openChat(account, 1);
    return true;
}

// Types other than 1 and 2 do nothing, and a group is opened at once because it needs no user
// lookup.
void vFriendChatManager::openChat(const QString& convId, const int& convType)
{
    if (convType == 1) {
        openUserChat(convId);
    } else if (convType == 2) {
        if (!VGroupMgr::getInstance()->containsGroup(convId))
            return;
        vContactManager::getInstance()->clearCache();
        showConversation(convId, 2);
    }
}

// Contact record, then the user record within 2 s; a refusal or a time-out
// opens nothing.
void vFriendChatManager::openUserChat(const QString& convId)
{
    // The lambdas hold copies of convId: the answers come later, when the caller's string behind
    // the reference may be gone. Passing this as context ties the steps to the window.
    vContactManager::getInstance()
        ->requestContactInfo(convId, false)
        .then(
            this,
            [convId]() { return vUserInfoManager::getInstance()->requestUserInfo(convId).timeout(kUserInfoTimeoutMs); })
        .then(this,
              [this, convId]() {
                  // The record is read again from the manager, as the chain passes no value on. It
                  // can still be null here, which is reported to the user like a prohibited
                  // account instead of opening an empty chat.
                  const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(convId);
                  if (!user) {
                      emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("用户资料获取失败"));
                      return;
                  }
                  if (user->isHighRiskProhibit()) {
                      emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("用户被封禁"));
                      return;
                  }
                  showConversation(convId, 1);
              })
        .fail([] {});
}

void vFriendChatManager::showConversation(const QString& convId, int convType)
{
    // The page must exist before the row. addChatItem selects the row, which runs sltItemChanged
    // at once, and without a page that slot returns and the stack keeps showing the former
    // conversation. The order also lets initChat see that the row is missing and load the newest
    // history again.
    createChatWidget(convId, convType);
    addChatItem(convId, convType);
    // Needed besides the reset in sltItemChanged: reopening the row that is already current
    // changes no selection, so that slot does not run.
    VImMgr::getInstance().resetConvUnRead(convId);
    activateWindow();
    raise();
    // Brings back a hidden or minimized window, and also takes a maximized one back to its normal
    // size.
    showNormal();
}

// Keeps one page per id and reuses it. convType counts for a new page; an existing one stays the
// type it was built with. initChat runs on each call and decides itself whether history has to be
// loaded.
void vFriendChatManager::createChatWidget(const QString& convId, int convType)
{
    vFriendChatWidget* page = m_pages.value(convId);
    if (!page) {
        qInfo() << "create chat widget" << convId;
        page = new vFriendChatWidget(convId, convType);
        // The cleanup handler deletes the pages it still holds when it is destroyed; a page
        // deleted earlier by its parent drops out of it.
        m_pageCleanup.add(page);
        connect(page, &vFriendChatWidget::sigShowMinimized, this, &QWidget::showMinimized);
        connect(page, &vFriendChatWidget::sigShowMaxOrNomal, this, [this] {
            if (isMaximized())
                showNormal();
            else
                showMaximized();
        });
        connect(page, &vFriendChatWidget::sigClose, this, &QWidget::close);
        // The page asks for its row to go, but is not deleted itself: m_pages and the stack keep
        // it.
        connect(page, &vFriendChatWidget::sigDelete, this, &vFriendChatManager::removeChatItem);
        connect(page, &vFriendChatWidget::sigEnterLiveRoom, this, &vFriendChatManager::sltToEnterLiveRoom);
        m_pages.insert(convId, page);
        ui.stackedWidget->addWidget(page);
    }
    page->initChat();
}

void vFriendChatManager::addChatItem(const QString& convId, int convType)
{
    QListWidgetItem* item = m_rows.value(convId);
    if (!item) {
        auto* row = new vChatItemWidget(convId, convType, nullptr);
        connect(row, &vChatItemWidget::sigDeleteItem, this, &vFriendChatManager::removeChatItem);
        item = new QListWidgetItem();
        // UserRole holds the type and UserRole + 1 the id. currentConvId reads the id from there,
        // so both places have to agree.
        item->setData(Qt::UserRole, convType);
        item->setData(Qt::UserRole + 1, convId);
        ui.listWidget->addItem(item);
        ui.listWidget->setItemWidget(item, row);
        m_rows.insert(convId, item);
    }
    // Selecting a row that was not current emits itemSelectionChanged, which shows its page. For a
    // row just added this must come after the m_pages entry exists.
    ui.listWidget->setCurrentItem(item);
    layoutList();
}

void vFriendChatManager::removeChatItem(const QString& convId)
{
    if (convId.isEmpty() || !m_rows.contains(convId))
        return;
    // Taken out of the map first, so m_rows holds no pointer to an item about to be deleted.
    // Deleting the item removes it from the list; if it was current, the view moves to a neighbour
    // and sltItemChanged shows that page. layoutList comes last because it counts the remaining
    // rows.
    QListWidgetItem* item = m_rows.take(convId);
    QWidget* row = ui.listWidget->itemWidget(item);
    ui.listWidget->removeItemWidget(item);
    delete row;
    delete item;
    layoutList();
}

// Clears the data but keeps the row and the page object: the user leaves contact group 1, the IM
// client drops the conversation, and the page is emptied if there is one. The change is reported
// last, when the data is already gone.
void vFriendChatManager::removeConversation(const QString& convId)
{
    VImPort& live = VLiveSession::im();
    if (vUserListModel* strangers = live.contactListModel(1))
        strangers->removeUser(convId);
    VImMgr::getInstance().removeConv(convId);
    if (vFriendChatWidget* page = m_pages.value(convId))
        page->clearMessages();
    live.onUserInfoDataChanged(convId, E_DataUpdate_Online);
}

void vFriendChatManager::deleteConversation(const QString& convId)
{
    removeConversation(convId);
    removeChatItem(convId);
}

bool vFriendChatManager::hasChatItem(const QString& convId) const
{
    return m_rows.contains(convId);
}

// Gives "" when no row is current, for instance after the window was closed; callers test for that
// before using the id.
QString vFriendChatManager::currentConvId() const
{
    const QListWidgetItem* item = ui.listWidget->currentItem();
    return item ? item->data(Qt::UserRole + 1).toString() : QString();
}

void vFriendChatManager::setSendKey(int key)
{
    // 0 sends on Enter and 1 on Ctrl+Enter, as handleSendKey of the page reads it. The member
    // changes first, so open pages follow at the next key press; sync then writes the file at
    // once.
    m_sendKey = key;
    QScopedPointer<QSettings> settings(openSendKeySettings(nullptr));
    settings->setValue(QStringLiteral("SendKey/value"), key);
    settings->sync();
}

void vFriendChatManager::showToast(const QString& text)
{
    m_toast.move(ui.stackedWidget->geometry().center() - m_toast.rect().center());
    m_toast.showToast(text);
}

int vFriendChatManager::getUnreadCount(int groupType) const
{
    // A missing list counts as 0, and so does a user without a message model. Three users with 2
    // unread, no model and 5 unread give 7.
    vUserListModel* model = VLiveSession::im().contactListModel(groupType);
    if (!model)
        return 0;
    int sum = 0;
    for (const QString& id : model->getUserIds()) {
        if (const auto messages = VImMgr::getInstance().getImMsgModelById(id))
            sum += int(messages->getUnReadNum());
    }
    return sum;
}

int vFriendChatManager::getTotalUnread() const
{
    return getUnreadCount(1) + getUnreadCount(2) + getUnreadCount(3);
}

void vFriendChatManager::layoutList()
{
    const int rows = m_rows.size();
    // The last row going hides the window. The layout below still runs, so the next opening starts
    // from the narrow form.
    if (rows == 0)
        close();
    // The list pane is shown from two rows on; a single conversation fills the window alone.
    ui.widget->setVisible(rows >= 2);
    layoutWindow();
}

void vFriendChatManager::layoutWindow()
{
    m_toast.move(ui.stackedWidget->geometry().center() - m_toast.rect().center());
    // One row gives 812 x 700, two or more 1020 x 700. The resize comes back here through
    // resizeEvent and ends there, since asking for the size the window already has sends no
    // further event. A maximized window keeps its size.
    if (!isMaximized())
        resize(m_rows.size() < 2 ? kNarrowWidth : kWideWidth, kWindowHeight);
    layoutBar();
    if (m_effectPlayer)
        m_effectPlayer->resize(ui.frame_chat->size());
    if (m_giftBanner)
        m_giftBanner->move((ui.frame_chat->width() - m_giftBanner->width()) / 2 + 30, 0);
}

void vFriendChatManager::layoutBar()
{
    // The bar is null while the window is being built or torn down, and layout calls can come
    // then.
    if (!m_broadcastBar)
        return;
    // isVisibleTo ignores whether the window itself is shown, so this also works before the first
    // show. With a 200 px list in a 1020 px window the bar is 1020 - 28 - 200 = 792 wide and
    // starts at (200 + 1020 - 792) / 2 = 214, which leaves 14 px on both sides.
    const int listWidth = ui.widget->isVisibleTo(this) ? ui.listWidget->width() : 0;
    const int barWidth = width() - 28 - listWidth;
    m_broadcastBar->resizeBar(barWidth, 32);
    m_broadcastBar->move((listWidth + width() - barWidth) / 2, 106);
}

void vFriendChatManager::sltItemChanged()
{
    const QString convId = currentConvId();
    vFriendChatWidget* page = m_pages.value(convId);
    // An empty selection leaves the stack on its last page.
    if (convId.isEmpty() || !page)
        return;
    page->activateChat(false);
    ui.stackedWidget->setCurrentWidget(page);
    // The short delay gives the page time to lay out before its timer scrolls it to the end.
    if (VImMgr::getInstance().resetConvUnRead(convId) != 0)
        page->restartScrollTimer(100);
}

// The live manager hands over every group message, the room's lines too; a
// group the IM client keeps no conversation for (a room group) is none of ours.
bool vFriendChatManager::isOwnConversation(const VImMsg& msg)
{
    return msg.getConvType() != TIMConvGroup || VImMgr::getInstance().getImMsgModelById(msg.getConvId());
}

void vFriendChatManager::onRecvFriendMsg(QSharedPointer<VImMsg> msg)
{
    if (!msg || msg->getConvId().isEmpty() || !isOwnConversation(*msg))
        return;
    const QString convId = msg->getConvId();
    handleGroupSystemMsg(msg);
    // Without a page the message is not kept here; a page made later loads its history in
    // initChat.
    if (vFriendChatWidget* page = m_pages.value(convId)) {
        page->appendMessage(msg, true);
        page->restartScrollTimer(100);
        // With 0 the alert lasts until the window becomes active; for a window that is already
        // active it does nothing.
        QApplication::alert(this, 0);
    }
    // The conversation on display counts as read at once. A closed window has no current row, so
    // its messages stay unread and sigUpdate goes out.
    if (convId == currentConvId())
        VImMgr::getInstance().resetConvUnRead(convId);
    else
        emit sigUpdate();
    VLiveSession::im().onUserInfoDataChanged(convId, E_DataUpdate_Online);
}

void vFriendChatManager::sltUpdateChatList()
{
    emit sigUpdate();
}

void vFriendChatManager::sltToEnterLiveRoom(QString roomId)
{
    stEnterRoom entry;
    entry.roomId = roomId;
    entry.bCheckSelfLive = true;
    VLiveSession::room().enterRoomByPanel(entry);
}

void vFriendChatManager::sltStartOfficialBroadcast(QString officialContent, int officialPlayCount)
{
    m_broadcastBar->showMessage(QStringLiteral("<font size=4 color=#fff>%1</font>").arg(officialContent),
                                officialPlayCount);
}

bool vFriendChatManager::playGiftFlash(const QString& giftId)
{
    if (giftId.isEmpty())
        return false;
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const VGiftInfo gift = gifts->getGiftInfoById(giftId);
    // Other gift types have no flash over the chat; false tells the caller that nothing was
    // queued.
    if (gift.typeValue != 1 && gift.typeValue != 5)
        return false;
    FlashEffectItem item;
    item.url = gifts->getGiftAnimationUrlById(giftId);
    item.path = gifts->getGiftAnimationPathById(giftId);
    item.name = gifts->getGiftAnimationNameById(giftId);
    item.playCount = 1;
    item.scale = float(gift.animationScale);
    item.placement = 0;
    // Full scale overrides the gift's own factor: animationScale 0.5 with isFullScale set plays
    // with placement 1 and scale 1.0.
    if (gift.isFullScale) {
        item.placement = 1;
        item.scale = 1.0f;
    }
    m_effectPlayer->addFlash(item);
    return true;
}

// Nicknames are the users' own texts: escaped before they join the template.
void vFriendChatManager::playGiftBanner(const QString& giftId, const QString& fromUserId, const QString& toUserId)
{
    if (giftId.isEmpty())
        return;
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const VGiftInfo gift = gifts->getGiftInfoById(giftId);
    if (gift.bgAnimationName.isEmpty() && gift.bgAndAnimationName.isEmpty())
        return;
    ScrollBannerItem item;
    // The combined animation wins when a gift names both; the image and its rectangle belong to
    // the plain background case alone.
    if (!gift.bgAndAnimationName.isEmpty()) {
        item.animationName = gift.bgAndAnimationName;
        item.animationPath = gifts->getGiftBGAndAnimationPathById(giftId);
        item.animationUrl = gifts->getGiftBGAndAnimationUrlById(giftId);
    } else {
        item.imageUrl = gifts->getGiftBGImageUrlById(giftId);
        item.animationName = gift.bgAnimationName;
        item.animationPath = gifts->getGiftBGAnimationPathById(giftId);
        item.animationUrl = gifts->getGiftBGAnimationUrlById(giftId);
        item.imageRect = QRect(12, 30, 320, 50);
    }
    // All four texts go into one arg call, which replaces the markers in a single pass. With
    // chained calls a nickname containing "%2" would itself be filled in by the next text.
    item.text = QStringLiteral("<font color=#fff>全服广播：%1%2%3%4</font>")
                    .arg(nickNameOrId(fromUserId).toHtmlEscaped(), gift.bannerTextBefore.toHtmlEscaped(),
                         nickNameOrId(toUserId).toHtmlEscaped(), gift.bannerTextAfter.toHtmlEscaped());
    item.textRect = QRect(80, 45, 220, 20);
    m_giftBanner->addBannerItem(item);
}

void vFriendChatManager::mousePressEvent(QMouseEvent* event)
{
    // Stores where inside the window the press happened. A press at (500, 300) on a window at
    // (400, 250) keeps (100, 50); moving to (520, 310) then puts the window at (420, 260). A
    // maximized window is not dragged.
    if (event->button() == Qt::LeftButton && !isMaximized()) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void vFriendChatManager::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void vFriendChatManager::mouseMoveEvent(QMouseEvent* event)
{
    // The comparison is exact, so the window stands still while a second button is held along with
    // the left one.
    if (m_dragging && event->buttons() == Qt::LeftButton)
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void vFriendChatManager::keyPressEvent(QKeyEvent* event)
{
    // Exactly Alt+C, with no further modifier. While the input box has the focus, the page's
    // handleSendKey takes the same key and reaches removeChatItem through sigDelete.
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::AltModifier) {
        const QString convId = currentConvId();
        if (convId.isEmpty())
            return;
        removeChatItem(convId);
    }
    QWidget::keyPressEvent(event);
}

void vFriendChatManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutWindow();
}

void vFriendChatManager::closeEvent(QCloseEvent* event)
{
    // The map goes first because clear() deletes the items it points to. The pages stay, and the
    // missing rows make initChat reload the newest history when a conversation is opened again.
    m_rows.clear();
    ui.listWidget->clear();
    event->accept();
}

void vFriendChatManager::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Repeated at each show, because the layouts may give frame_chat its real size only when the
    // window appears, and positions computed earlier would be stale.
    layoutBar();
    if (m_effectPlayer)
        m_effectPlayer->resize(ui.frame_chat->size());
    if (m_giftBanner)
        m_giftBanner->move((ui.frame_chat->width() - m_giftBanner->width()) / 2 + 30, 0);
}
