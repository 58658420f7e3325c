// The chat page's frame: construction, connections, first load, events.
#include "vFriendChatWidget.h"

#include "FriendMatchItem.h"
#include "InteractiveCmd.h"
#include "VAsynLabel.h"
#include "VAsynLabelManager.h"
#include "VBrotherInviteWidget.h"
#include "VBrotherUpWidget.h"
#include "vChatSystemSafe.h"
#include "vContactManager.h"
#include "vFriendChatManager.h"
#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vQuickInputMessageWidget.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QActionGroup>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
// Builds and drives one conversation page, for a user (type 1) or a group (other types). The
// constructor sets up the form, the type's controls, the connections and the header; initChat,
// called by the window at each opening, then loads history or keeps what is there. Input arrives
// through eventFilter, which handles sending keys, the wheel that asks for older messages and
// clicks on the top area. Scrolling to the end goes through scrollTimer, and floating controls are
// placed by relayoutOverlays on show and resize.
constexpr int kWheelLoadGapMs = 600;
constexpr int kGroupRefreshMs = 5000;
} // namespace

vFriendChatWidget::vFriendChatWidget(QString convId, int convType)
    : QWidget(nullptr)
    , convId(std::move(convId))
    , convType(convType)
{
    // Both timers are single-shot: one start gives one timeout, so a scroll to the end does not
    // repeat until the timer is started again.
    scrollTimer.setInterval(200);
    scrollTimer.setSingleShot(true);
    biuTimer.setInterval(1000);
    biuTimer.setSingleShot(true);
    // These three have no parent widget; the smart pointers own them and delete them with the
    // page.
    levelUpWindow.reset(new VBrotherUpWidget(nullptr));
    inviteWindow.reset(new VBrotherInviteWidget(nullptr));
    safeCard.reset(new vChatSystemSafe(nullptr));
    groupRefreshTimer = new QTimer(this);

    ui.setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    // Mouse events pass through these three to whatever lies beneath, so they do not swallow
    // clicks.
    ui.labelName->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui.labelFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui.widgetFlash->setAttribute(Qt::WA_TransparentForMouseEvents);

    // initUi comes first because it sets inputEdit and, for groups, makes the extra button that
    // later steps and handlers use.
    initUi();
    initSendKeyMenu();
    initConnections();
    // this-> matters in this body: the parameter of the same name was moved from in the
    // initializer list, so its content can no longer be relied on.
    if (this->convType == 1)
        refreshUserHeader(this->convId, 1);
    else
        refreshGroupHeader(this->convId, 1);

    // eventFilter tests for exactly these four widgets, so a new case there needs its widget added
    // here. The casts give the braced list one element type, without which the loop would not
    // compile.
    for (QWidget* watched : { ui.widgetTop, static_cast<QWidget*>(ui.textEditSend), static_cast<QWidget*>(ui.labelLogo),
                              ui.widgetBrowser })
        watched->installEventFilter(this);

    ui.widget_quickInput->setMaxWidth(width());
    ui.widget_quickInput->hide();
    connect(ui.widget_quickInput, &vQuickInputMessageWidget::sigSelectCopywriter, this,
            &vFriendChatWidget::sltSendMsgQuickText);
    connect(ui.widget_quickInput, &vQuickInputMessageWidget::sigQuickWidgetUpadate, this,
            &vFriendChatWidget::sltHandleEmojiTipShow);

    // Only a user chat shows the effect layer and gives the card a user id.
    if (this->convType == 1) {
        effectQueue.setParent(this);
        effectQueue.setGeometry(0, 50, 750, 500);
        effectQueue.show();
        safeCard->setUserId(this->convId);
    }
    safeCard->hide();
}

// The members go in reverse order; the row widgets with rowHolder.
vFriendChatWidget::~vFriendChatWidget() = default;

void vFriendChatWidget::initUi()
{
    const QString scrollStyle = vFriendChatManager::styleFileText(QStringLiteral("whiteScrollbar.qss"));
    if (!scrollStyle.isEmpty()) {
        ui.scrollArea->verticalScrollBar()->setStyleSheet(scrollStyle);
        ui.textEditSend->verticalScrollBar()->setStyleSheet(scrollStyle);
    }
    inputEdit = ui.textEditSend;
    // defaultTextOption returns a copy, so the changed option has to be set back to take effect.
    QTextOption option = inputEdit->document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    inputEdit->document()->setDefaultTextOption(option);
    ui.verticalLayout_4->setAlignment(Qt::AlignTop);
    ui.horizontalLayout_medal->setAlignment(Qt::AlignLeft);

    // The floating controls are members by value with this page as parent. They are destroyed
    // before the QWidget base deletes its children and leave the child list by themselves, so the
    // parent does not delete them.
    emotionWindow.hide();
    emotionWindow.setParent(this);
    liveRoomButton.setParent(this);
    liveRoomButton.setCursor(Qt::PointingHandCursor);
    liveRoomButton.setFixedSize(81, 23);
    liveMemberWindow.hide();
    liveMemberWindow.setParent(this);
    liveListButton.setParent(this);
    liveListButton.setCursor(Qt::PointingHandCursor);
    liveListButton.hide();
    ui.pushButton_broRedEnvelope->hide();

    // User chats end here. Everything below is for groups, and relayoutOverlays checks
    // broGroupButton and liveListButton before placing them for that reason.
    if (convType == 1) {
        liveRoomButton.hide();
        liveRoomButton.setUserId(convId);
        return;
    }
    ui.stackedWidget->setCurrentWidget(ui.page_union);
    // These controls belong to user chats: the live button gets no user id in a group, and the
    // match panel is filled for type 1 alone.
    for (QWidget* hidden : { static_cast<QWidget*>(ui.widget_match), static_cast<QWidget*>(ui.pushButton_biu),
                             static_cast<QWidget*>(ui.pushButton_recreation), static_cast<QWidget*>(ui.pushButton_hi),
                             static_cast<QWidget*>(ui.pushButtonAddFriend), static_cast<QWidget*>(ui.labelStranger),
                             static_cast<QWidget*>(ui.frame_biu), static_cast<QWidget*>(&liveRoomButton) })
        hidden->hide();
    broGroupButton = new QPushButton(QStringLiteral("查看兄弟团"), this);
    broGroupButton->setObjectName(QStringLiteral("broGroupButton"));
    broGroupButton->setStyleSheet(
        QStringLiteral("border-image: url(:/BroGroup/BroGroup/brogroup_check.png);font: 12px;color:#E1B589;"));
    // Same rectangle as in relayoutOverlays, which moves the button along with the right edge;
    // change both together.
    broGroupButton->setGeometry(width() - 82, 129, 88, 32);
    // Keeps the button below the member list, which would otherwise open behind it. stackUnder
    // needs both to have the same parent, so liveMemberWindow is parented earlier.
    broGroupButton->stackUnder(&liveMemberWindow);
    connect(broGroupButton, &QPushButton::clicked, this, &vFriendChatWidget::openBroGroupHome);
    // An id that passes isGroupId loses the home and gift buttons; other group conversations keep
    // them and get the red envelope button as well.
    if (VGroupMgr::isGroupId(convId)) {
        broGroupButton->hide();
        ui.pushButton_gift->hide();
    } else {
        ui.pushButton_broRedEnvelope->show();
    }
    liveListButton.show();
    connect(&liveListButton, &vLiveListRoomBtn::sigClicked, this, &vFriendChatWidget::sltLiveListClicked);
    connect(&liveMemberWindow, &VLiveMemerWidget::sigClicked, this, &vFriendChatWidget::sltLiveMemberClicked);
}

void vFriendChatWidget::initSendKeyMenu()
{
    sendKeyMenu.setWindowFlags(sendKeyMenu.windowFlags() | Qt::Popup | Qt::FramelessWindowHint);
    sendKeyMenu.setAttribute(Qt::WA_TranslucentBackground);
    sendKeyMenu.setStyleSheet(QStringLiteral(
        "QMenu {font-size:12px; background-color: white; padding: 8px 0px; border-radius: 4px;}QMenu::item {padding: "
        "13px 15px 13px 45px;}QMenu::item:selected {color: #16D6BA; background-color:rgb(235, "
        "235, 235);}QMenu::indicator:checked{padding-left: 16px; image: "
        "url(:/Chat/FriendChat/lt_ic_xz.png);}QMenu::indicator{width: 20px; height: 20px;}"));
    auto* group = new QActionGroup(&sendKeyMenu);
    group->setExclusive(true);
    // The order of the two actions is part of the logic: showSendKeyMenu uses the stored key as an
    // index, so Enter must stay 0 and Ctrl+Enter 1.
    QAction* enterKey = sendKeyMenu.addAction(QStringLiteral("按Enter键发送消息"));
    QAction* ctrlEnterKey = sendKeyMenu.addAction(QStringLiteral("按Ctrl+Enter键发送消息"));
    for (QAction* action : { enterKey, ctrlEnterKey }) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // In the exclusive group one choice toggles both actions. Only the one being checked stores
    // its value; without the test the one being unchecked would store its own as well.
    connect(enterKey, &QAction::toggled, this, [](bool checked) {
        if (checked)
            vFriendChatManager::getInstance()->setSendKey(0);
    });
    connect(ctrlEnterKey, &QAction::toggled, this, [](bool checked) {
        if (checked)
            vFriendChatManager::getInstance()->setSendKey(1);
    });
    connect(ui.pushButtonKey, &QPushButton::clicked, this, &vFriendChatWidget::showSendKeyMenu);
}

void vFriendChatWidget::showSendKeyMenu()
{
    const QList<QAction*> actions = sendKeyMenu.actions();
    const int key = vFriendChatManager::getInstance()->getSendKey();
    // The stored key comes from a settings file and may be out of range; then no mark is changed.
    // Checking an action that was not checked fires toggled and stores the same key again.
    if (key >= 0 && key < actions.size())
        actions.at(key)->setChecked(true);
    QPoint at = ui.pushButtonSend->pos();
    // Normally the menu opens 40 px below the send button's corner. A maximized window has little
    // room underneath, so there it opens 160 px to the left and 60 px higher.
    if (window()->isMaximized())
        at += QPoint(-160, -60);
    else
        at += QPoint(0, 40);
    sendKeyMenu.move(ui.widgetBottom->mapToGlobal(at));
    sendKeyMenu.show();
}

void vFriendChatWidget::showEmotionWindow()
{
    // A group member who may not speak gets no emotion window; user chats skip this test.
    if (convType != 1 && !canSpeakInGroup())
        return;
    emotionWindow.initEmotions();
    // Puts the window's bottom edge on the top edge of the function bar: with the bar at y 500 and
    // a height of 240 it starts at 260. raise is needed because siblings parented later lie above
    // it.
    emotionWindow.move(5, ui.widgetFunction->y() - emotionWindow.height());
    emotionWindow.show();
    emotionWindow.raise();
}

void vFriendChatWidget::initConnections()
{
    connect(ui.pushButtonMin, &QPushButton::clicked, this, &vFriendChatWidget::sigShowMinimized);
    connect(ui.pushButtonMax, &QPushButton::clicked, this, &vFriendChatWidget::sigShowMaxOrNomal);
    connect(ui.pushButtonExit, &QPushButton::clicked, this, &vFriendChatWidget::sigClose);
    // Asks the window to remove the row; the page itself stays alive and can be opened again.
    connect(ui.pushButtonClose, &QPushButton::clicked, this, [this] { emit sigDelete(convId); });
    connect(ui.pushButtonSend, &QPushButton::clicked, this, &vFriendChatWidget::sltSendMsgText);
    connect(ui.pushButtonEmoji, &QPushButton::clicked, this, &vFriendChatWidget::showEmotionWindow);
    connect(&emotionWindow, &CustomEmotionWindow::sigEmotionIndex, this, &vFriendChatWidget::insertEmoji);
    connect(ui.pushButton_photo, &QPushButton::clicked, this, &vFriendChatWidget::sltPhotoClicked);
    connect(ui.pushButton_gift, &QPushButton::clicked, this, &vFriendChatWidget::sltGiftClicked);
    // The click took the focus to the emotion window, so it is handed back and typing can go on
    // after the inserted text.
    connect(&emotionWindow, &CustomEmotionWindow::sigFaceText, this, [this](const QString& text) {
        inputEdit->textCursor().insertText(text);
        activateWindow();
        inputEdit->setFocus();
    });
    connect(&emotionWindow, &CustomEmotionWindow::sigCustomEmotion, this, &vFriendChatWidget::sltSendMsgImage);
    connect(&emotionWindow, &CustomEmotionWindow::sigExit, this, [this] { ui.pushButtonEmoji->setChecked(false); });
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigUserInfoDataChanged, this,
            [this](const QString& userId, E_DataUpdateType type) { refreshUserHeader(userId, type); });
    connect(&VImMgr::getInstance(), &VImMgr::sigRecvHisttoryList, this, &vFriendChatWidget::onHistoryReceived);
    // At the end the list follows its growth (pictures arriving).
    connect(&scrollTimer, &QTimer::timeout, this, &vFriendChatWidget::scrollToBottom);
    connect(ui.scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, &vFriendChatWidget::sltScrollRange);
    connect(ui.pushButtonAddFriend, &QPushButton::clicked, this, [this] { VLiveSession::im().addFriend(convId); });
    connect(&liveRoomButton, &vLiveRoomButton::sigSendRoomState, this, &vFriendChatWidget::sigEnterLiveRoom);
    // The label manager is shared by all pages, and the connection goes straight to this page's
    // label. UniqueConnection keeps a second call from delivering a picture twice.
    connect(VLiveSession::getInstance()->asynLabelManager, &VAsynLabelManager::sigSetPixmap, ui.labelFrame,
            &VAsynLabel::sltSetPixmap, Qt::UniqueConnection);
    connect(vUserImageInfoManager::getInstance(), &vUserImageInfoManager::sigDownLoadImageFinsh, this,
            &vFriendChatWidget::sltToShowImage);
    connect(ui.pushButton_hi, &QPushButton::clicked, this, &vFriendChatWidget::sltHelloClicked);
    connect(ui.pushButton_recreation, &QPushButton::clicked, this, &vFriendChatWidget::sltRecreationClicked);
    connect(ui.pushButton_biu, &QPushButton::clicked, this, &vFriendChatWidget::sendIntimacy);
    connect(vContactManager::getInstance(), &vContactManager::sigIntimateBroadcast, this,
            &vFriendChatWidget::onIntimateBroadcast);
    connect(&biuTimer, &QTimer::timeout, this, &vFriendChatWidget::sltTimerBiu);
    connectGroupUpdates();
    connect(ui.pushButton_broRedEnvelope, &QPushButton::clicked, this, &vFriendChatWidget::sltBroRedEnvelopeClicked);
}

// Direct connections that check a weak reference to the page first.
void vFriendChatWidget::connectGroupUpdates()
{
    QPointer<vFriendChatWidget> page(this);
    connect(
        VGroupMgr::getInstance(), &VGroupMgr::signalUpdate, this,
        [page](QString roomId) {
            // The signal reports whichever group changed, so the id decides whether this page is
            // concerned.
            if (!page || roomId != page->convId)
                return;
            if (page->convType == 1)
                page->refreshUserHeader(page->convId, 1);
            else
                page->refreshGroupHeader(page->convId, 1);
        },
        Qt::DirectConnection);
    // User pages need no polling; the timer below is started for groups alone.
    if (convType == 1)
        return;
    groupRefreshTimer->setInterval(kGroupRefreshMs);
    connect(
        groupRefreshTimer, &QTimer::timeout, this,
        [page] {
            // The timer keeps running on hidden pages, but they ask for nothing. As the stack
            // shows one page at a time, only the visible group is refreshed every 5 seconds.
            if (!page || !page->isVisible())
                return;
            VGroupMgr::getInstance()->requestGroupData(page->convId);
            page->update();
        },
        Qt::DirectConnection);
    groupRefreshTimer->start();
}

void vFriendChatWidget::initChat()
{
    if (convId.isEmpty())
        return;
    // No row means that the conversation was closed or is new, so loading starts over from key 0.
    // When the row is still there and history was loaded, the messages stay and the page just
    // scrolls to its end.
    if (!vFriendChatManager::getInstance()->hasChatItem(convId))
        oldestKey = 0;
    if (oldestKey == 0) {
        // Its answer shows the page from its end, as the first one does.
        newestPageAsked = true;
        // The flag is set before the request, so it is already in place whenever the answer
        // arrives.
        VImMgr::getInstance().getConvHistoryMsg(convId, 0);
    }
    if (convType == 1) {
        ui.widget_match->showMatchWidget(convId);
        ui.widget_quickInput->loadData(2);
        ui.widget_quickInput->setMaxWidth(width());
    }
    restartScrollTimer(100);
}

// True stops the event at the filter, false lets the watched widget handle it as usual.
bool vFriendChatWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.widgetTop && event->type() == QEvent::MouseButtonDblClick) {
        // Goes through the button, so a double click on the top area and the button share one path
        // to the window's maximize toggle.
        ui.pushButtonMax->click();
        return true;
    }
    // A key that handleSendKey does not take goes on to the text edit, which is how ordinary
    // typing works.
    if (watched == ui.textEditSend && event->type() == QEvent::KeyPress)
        return handleSendKey(static_cast<QKeyEvent*>(event));
    if (watched == ui.labelLogo && event->type() == QEvent::MouseButtonPress) {
        VLiveSession::pages().showUserInfoPanel(convId, false);
        return true;
    }
    if (watched == ui.widgetBrowser && event->type() == QEvent::Wheel) {
        handleBrowserWheel(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// True when the key was taken here.
bool vFriendChatWidget::handleSendKey(QKeyEvent* key)
{
    // Return is the main key and Enter the one on the keypad. The keypad key carries a modifier of
    // its own, so Ctrl is tested as a bit and not by comparing the whole set.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool control = key->modifiers() & Qt::ControlModifier;
    const int sendKey = vFriendChatManager::getInstance()->getSendKey();
    // With key 0 Ctrl+Enter inserts the line break by hand and any other Enter sends, Shift+Enter
    // included. With key 1 only Ctrl+Enter sends, and a plain Enter falls through to the edit as a
    // line break.
    if (enter && sendKey == 0) {
        if (control) {
            inputEdit->insertPlainText(QStringLiteral("\n"));
            inputEdit->ensureCursorVisible();
        } else {
            ui.pushButtonSend->click();
        }
        return true;
    }
    if (enter && sendKey == 1 && control) {
        // click() does nothing on a disabled button, so disabling the send button blocks the
        // keyboard as well.
        ui.pushButtonSend->click();
        return true;
    }
    if (key->key() == Qt::Key_C && key->modifiers() == Qt::AltModifier) {
        emit sigDelete(convId);
        return true;
    }
    return false;
}

void vFriendChatWidget::handleBrowserWheel(QWheelEvent* wheel)
{
    // Positive values mean turning the wheel away from the user, towards older messages; other
    // turns are ignored.
    if (wheel->angleDelta().y() <= 0)
        return;
    const QScrollBar* bar = ui.scrollArea->verticalScrollBar();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Loads only at the very top and more than 600 ms after the last load. After a load at 10000
    // ms a turn at 10600 is still ignored and one at 10601 passes. Without the gap one spin of the
    // wheel would ask for many pages at once.
    if (bar->value() != bar->minimum() || now - lastWheelLoadMs <= kWheelLoadGapMs)
        return;
    lastWheelLoadMs = now;
    askMoreHistory();
}

// Runs each time the page appears, also when the stack switches to it, so the data on display is
// renewed then.
void vFriendChatWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (convType == 1)
        refreshUserHeader(convId, 1);
    relayoutOverlays();
    requestIntimacy();
    // A failed heartbeat is dropped without a message; the next showing sends another.
    InteractiveCmd_interactiveHeartBeat(convId).fail([] {});
    ui.widget_quickInput->setMaxWidth(width());
}

void vFriendChatWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayoutOverlays();
    // A new width wraps the bubbles differently and changes the height of the list, so the page
    // returns to its end shortly afterwards.
    restartScrollTimer(100);
    ui.widget_quickInput->setMaxWidth(width());
}

// Places what no layout manages, so it has to run after every change of size.
void vFriendChatWidget::relayoutOverlays()
{
    setBubbleMaxWidth(ui.widgetBrowser->width() - 200);
    // With an 812 px browser area and the 81 px button x is 812 - 81 + 6 = 737, so the button
    // reaches 6 px past the right edge.
    liveRoomButton.move(ui.widgetBrowser->width() - liveRoomButton.width() + 6, 106);
    // isVisibleTo asks whether the button would show with the page, so the test holds while the
    // page itself is still hidden. The button and the member list share one x, with the list 29 px
    // lower.
    if (liveListButton.isVisibleTo(this)) {
        const int x = width() - liveMemberWindow.width() - 42;
        liveListButton.move(x, 71);
        liveMemberWindow.move(x, 100);
    }
    // The button exists for groups alone. At a width of 812 it spans 730 to 818, and the page's
    // edge cuts off the last 6 px.
    if (broGroupButton && broGroupButton->isVisibleTo(this))
        broGroupButton->setGeometry(width() - 82, 129, 88, 32);
}
