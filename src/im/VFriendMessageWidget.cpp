/*
 * Runs the column of contacts, messages and followed anchors and keeps its page buttons,
 * underlines, contact boxes and red points in step. The constructor sets up the form, places the
 * boxes, runs the init steps and then connects scroll bars, buttons and the shared signal hub to
 * the slots. A page button that becomes checked brings its page to the front and lights its
 * underline. Chat updates pass through a short timer before the red points are redrawn, while a
 * second timer ticks once a second for the follow list.
 */
#include "VFriendMessageWidget.h"

#include "concernWidget.h"
#include "IMFriendListWidget.h"
#include "vFriendChatManager.h"
#include "VImPort.h"
#include "VListView.h"
#include "VLiveSession.h"
#include "vSecurityCenter.h"
#include "vSignalsMgr.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

namespace {
const char* const kUnderlineOn = "QLabel { background-color: rgba(14, 242, 209, 100%); }";
// Same colour with zero alpha: the label keeps its place and size while nothing of it is seen. The
// red point below works the same way.
const char* const kUnderlineOff = "QLabel { background-color: rgba(14, 242, 209, 0%); }";
const char* const kFriPointOn = "background-color: rgba(255, 52, 52, 1);border-radius: 3px;";
const char* const kFriPointOff = "background-color: rgba(255, 52, 52, 0);border-radius: 3px;";

// The page's underline lit, the two others dark.
void lightUnderline(QLabel* on, QLabel* off1, QLabel* off2)
{
    on->setStyleSheet(QLatin1String(kUnderlineOn));
    off1->setStyleSheet(QLatin1String(kUnderlineOff));
    off2->setStyleSheet(QLatin1String(kUnderlineOff));
}
} // namespace

// The initializers fill m_windows in Category order and m_boxes in box type order, because both
// arrays are indexed by those values. A change of order here has to be made in the enum or the
// types as well.
VFriendMessageWidget::VFriendMessageWidget(QWidget* parent)
    : QWidget(parent)
    , m_windows { &m_friWindow,   &m_unionWindow, &m_brogroupWindow, &m_userSafeWindow,
                  &m_groupWindow, &m_sysWindow,   &m_nobleWindow,    &m_subscribeWindow }
    , m_boxes { &m_strangerBox, &m_friendBox, &m_closeFriendBox, &m_groupBox }
{
    // An update from the chat manager restarts this single shot, so a burst of updates less than
    // 300 ms apart ends in one redraw, 300 ms after the last of them.
    m_unreadTimer.setSingleShot(true);
    m_unreadTimer.setInterval(300);
    ui.setupUi(this);
    // One tab type per category in enum order, matching the numbers the notice windows are
    // constructed with: System is index 5 and gets 16.
    const int tabs[CategoryCount] = { 2, 5, 20, 21, 6, 16, 17, 18 };
    for (int i = 0; i < CategoryCount; ++i)
        m_tabTypes[i].append(tabs[i]);
    ui.radioButton_fri->installEventFilter(this);
    // Types run from 1 to 4, one above the array index; toggleBox depends on this offset.
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setType(i + 1);
    for (IMToolBox* box : m_boxes)
        ui.widget_message->addItemWidget(box);
    ui.widget_message->addStretch();
    initWidget();
    initFriMsg();
    initUnionMsg();
    initBrogroupMsg();
    initUserSafeMsg();
    initGroupMsg();
    initSysMsg();
    initNobleMsg();
    initSubscribe();
    initSafeEducation();

    // A relative path, resolved against the working directory. If the file can't be opened, both
    // scroll bars keep the style they have.
    QFile scrollStyle(QStringLiteral("ui/") + QStringLiteral("/qss/") + QStringLiteral("whiteScrollbar.qss"));
    if (scrollStyle.open(QIODevice::ReadOnly)) {
        const QString style = QString::fromUtf8(scrollStyle.readAll());
        ui.scrollArea_liveconcern->verticalScrollBar()->setStyleSheet(style);
        ui.scrollArea_unliveconcern->verticalScrollBar()->setStyleSheet(style);
    }

    connect(ui.scrollArea_liveconcern->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &VFriendMessageWidget::sltGetLiveFollowAnchorInfo);
    connect(ui.scrollArea_unliveconcern->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &VFriendMessageWidget::sltGetUnLiveFollowAnchorInfo);
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    connect(hub, &vSignalsMgr::sigRequestLiveFollowAnchorInfoFinsh, this, &VFriendMessageWidget::livePageFinished);
    connect(hub, &vSignalsMgr::sigRequestUnLiveFollowAnchorInfoFinsh, ui.scrollAreaWidget_unliveconcern,
            &concernWidget::sltRequestUnLiveFollowAnchorInfoFinsh);
    connect(ui.radioButton_refresh, &QRadioButton::clicked, this, &VFriendMessageWidget::sltUpdateFollowAnchorList);

    // Qt's default coarse timer may be off by five percent of its interval; the precise type holds
    // the one second beat to about a millisecond.
    m_followRefreshTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_followRefreshTimer, &QTimer::timeout, this, &VFriendMessageWidget::sltUpdateFollowAnchorListData);
    m_followRefreshTimer.start(1000);
}

VFriendMessageWidget::~VFriendMessageWidget()
{
    m_securityCenter.reset();
}

void VFriendMessageWidget::initWidget()
{
    connect(ui.radioButton_fri, &QRadioButton::toggled, this, &VFriendMessageWidget::sltToggledFri);
    connect(ui.radioButton_msg, &QRadioButton::toggled, this, &VFriendMessageWidget::sltToggledMsg);
    connect(ui.radioButton_concern, &QRadioButton::toggled, this, &VFriendMessageWidget::sltToggledConcern);
    connect(ui.radioButton_live, &QRadioButton::toggled, this, &VFriendMessageWidget::sltToggleLive);
    connect(ui.radioButton_unlive, &QRadioButton::toggled, this, &VFriendMessageWidget::sltToggleUnlive);
    connect(ui.radioButton_addFri, &QRadioButton::clicked, this, &VFriendMessageWidget::sltToShowAddFriWidget);
    for (IMToolBox* box : m_boxes)
        connect(box, &IMToolBox::sigSelected, this, &VFriendMessageWidget::clearOtherSelections);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigIMToolBoxClicked, this, &VFriendMessageWidget::toggleBox);
    connect(vFriendChatManager::getInstance(), &vFriendChatManager::sigUpdate, &m_unreadTimer,
            QOverload<>::of(&QTimer::start));
    connect(&m_unreadTimer, &QTimer::timeout, this, &VFriendMessageWidget::refreshUnreadPoints);
}

void VFriendMessageWidget::sltToggledFri(bool checked)
{
    // The signal also comes from the button that is being switched off. Without this check the
    // page being left could be brought back to the front.
    if (!checked)
        return;
    for (IMToolBox* box : m_boxes)
        box->updateListVisibility();
    ui.stackedWidget->setCurrentWidget(ui.page_fri);
    lightUnderline(ui.label_fri, ui.label_msg, ui.label_concern);
}

void VFriendMessageWidget::sltToggledMsg(bool checked)
{
    if (!checked)
        return;
    ui.stackedWidget->setCurrentWidget(ui.page_msg);
    lightUnderline(ui.label_msg, ui.label_fri, ui.label_concern);
}

void VFriendMessageWidget::sltToggledConcern(bool checked)
{
    if (!checked)
        return;
    ui.stackedWidget->setCurrentWidget(ui.page_concern);
    lightUnderline(ui.label_concern, ui.label_msg, ui.label_fri);
    // A change of state is needed for toggled to fire, so sltToggleLive runs from here only if the
    // live button was not checked yet.
    ui.radioButton_live->setChecked(true);
}

bool VFriendMessageWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.radioButton_fri && event->type() == QEvent::MouseButtonDblClick) {
        VLiveSession::im().reloadFriendLists();
        // Consumed, so the button itself doesn't get the double click. The first click of the pair
        // has already reached it as a normal press.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VFriendMessageWidget::sltToShowAddFriWidget()
{
    // A dialog already on screen keeps its search and is just brought forward; only one that was
    // hidden starts afresh.
    if (!m_addFri.isVisible()) {
        m_addFri.resetSearch();
        m_addFri.show();
    }
    m_addFri.activateWindow();
}

void VFriendMessageWidget::clearOtherSelections(E_ChatGroupType type)
{
    for (IMToolBox* box : m_boxes) {
        // Keeps one selection across the four lists. A box without a list view is passed over.
        if (box->type() != type && box->listView())
            box->listView()->clearSelection();
    }
}

void VFriendMessageWidget::toggleBox(E_ChatGroupType type)
{
    // Type 3 gives index 2, the close friends box. Values outside 1 to 4 fall out of the range
    // check and do nothing.
    const int index = int(type) - 1;
    if (index >= 0 && index < 4)
        m_boxes[index]->sltMouseClickedIMToolBox();
}

void VFriendMessageWidget::refreshUnreadPoints()
{
    const bool unread = vFriendChatManager::getInstance()->getTotalUnread() >= 1;
    ui.label_friPoint->setStyleSheet(QLatin1String(unread ? kFriPointOn : kFriPointOff));
    for (IMToolBox* box : m_boxes)
        box->updateRedPoint();
}
