/*
 * Runs the vote window, with one tab for the running vote and one for past votes. Requests for the
 * running vote are throttled, repeated by a timer while the window is open, and their result is
 * sent out through vSignalsMgr. The history is loaded page by page into a record model, and a
 * signal with a start index then makes the window build its cards from that model. Flags keep a
 * second request of the same sort from starting while one is under way. The window also sends free
 * ticket votes and hosts toasts and masked dialogs as its children.
 */
#include "voteMenu.h"

#include "KxPromiseError.h"
#include "LabelToast.h"
#include "MaskWidget.h"
#include "promiseErrorMessage.h"
#include "RoomCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VoteRecordDataModel.h"
#include "VPaintedShape.h"
#include "VRoomPort.h"
#include "VRoomRect.h"
#include "vSignalsMgr.h"
#include "vVoteLook.h"
#include "vVoteRecord.h"
#include "vVoting.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The shortest gap between two requests for the running vote, unless setThrottleMs changes it;
// kVoteRefreshMs is the slower regular refresh.
constexpr int kVoteInfoIntervalMs = 1000;
constexpr int kVoteRefreshMs = 5000;
constexpr int kHistoryPage = 5;
// A press starts a drag of the window when its y is below this value, so 85 drags and 86 does not.
constexpr int kDragBandHeight = 86;
const QString kBoxStyle = QStringLiteral("#widget_center{border-image: url(:/vote/vote/box.png);}");

QString menuRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// May be null, so the callers test it before use.
VoteRecordDataModel* menuRecordModel()
{
    return VLiveSession::room().getVoteRecordModel();
}

// An empty lastId asks for the first page; otherwise the page continues after that record.
QtPromise::QPromise<void> menuHistoryPage(const QString& roomId, const QString& lastId)
{
    return VLiveSession::room().getRoomVoteSubjectInfosHistory(roomId, lastId, kHistoryPage);
}

// The style is bound to the object name, so the picture is not inherited by children and the name
// must be a valid selector.
QLabel* menuPicture(QWidget* parent, const char* name, const QRect& geometry, const QString& image)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(QStringLiteral("#%1{border-image: url(%2);}").arg(QLatin1String(name), image));
    return label;
}

// The empty state of a page: its picture and its line.
QWidget* menuEmptyState(QWidget* parent, const char* name, const char* imageName, const QString& image,
                        const char* textName, int textX, const QString& text)
{
    auto* empty = new QWidget(parent);
    empty->setObjectName(QLatin1String(name));
    menuPicture(empty, imageName, QRect(96, 103, 130, 130), image);
    QLabel* line = vVoteLook::label(empty, textName, QRect(textX, 248, 311, 20), 14,
                                    QStringLiteral("rgba(150,147,192,1)"), text);
    line->setAlignment(Qt::AlignCenter);
    // Uses the layout that menuPage gave the page, so the page has to be built before its empty
    // state.
    parent->layout()->addWidget(empty);
    return empty;
}

// A page of the stack: a scroll area over content; the empty state goes under it.
QWidget* menuPage(QStackedWidget* stack, const char* name, int bottomMargin, QWidget* content, QScrollArea*& area)
{
    auto* page = new QWidget(stack);
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, bottomMargin);
    area = new QScrollArea(page);
    // mid(5) drops "page_": "page_voting" becomes "scrollArea_voting", the name the stylesheet in
    // buildForm selects.
    area->setObjectName(QStringLiteral("scrollArea_") + QLatin1String(name).mid(5));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the content, which is why the page builders create it
    // without a parent.
    area->setWidget(content);
    layout->addWidget(area);
    stack->addWidget(page);
    return page;
}

QRadioButton* menuTab(QWidget* parent, const char* name, const QString& text)
{
    auto* tab = new QRadioButton(text, parent);
    tab->setObjectName(QLatin1String(name));
    // The range of 38 to 44 leaves room for the two heights that setTabLook switches between.
    tab->setMinimumSize(122, 38);
    tab->setMaximumSize(122, 44);
    tab->setFont(vVoteLook::font(14, true));
    tab->setCursor(Qt::PointingHandCursor);
    return tab;
}
} // namespace

voteMenu* voteMenu::getInstance()
{
    return VInstanceOwner::instance<voteMenu>();
}

voteMenu::voteMenu()
{
    buildForm();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The band above the picture passes its clicks on.
    vShapeToPaintedOnShow(this);
    label_record->hide();
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    // Connected after buildForm has checked the voting tab, so constructing the window sends no
    // request.
    connect(radioButton_voting, &QRadioButton::toggled, this, &voteMenu::sltToggledVoting);
    connect(radioButton_record, &QRadioButton::toggled, this, &voteMenu::sltToggledRecord);
    connect(votingWidget, &vVoting::sigHasVoting, this, &voteMenu::sltHasVoting);
    connect(votingWidget, &vVoting::sigShowToast, this, &voteMenu::sltShowToast);
    // The window's own history requests report through this signal too: their handlers emit it,
    // and sltShowVoteHistory does the drawing.
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestVoteHistoryFinsh, this, &voteMenu::sltShowVoteHistory);
    m_recordLayout = new QVBoxLayout(recordWidget);
    m_recordLayout->setContentsMargins(6, 10, 6, 10);
    m_recordLayout->setSpacing(10);
    m_recordLayout->setAlignment(Qt::AlignTop);
    m_toast = vVoteLook::makeToast(this);
    m_mask = new MaskWidget(this);
    m_mask->setTarget(this);
    vVoteLook::styleScrollBar(scrollArea_record->verticalScrollBar(), 3);
    // Reaching the bottom of the list asks for the next page.
    connect(scrollArea_record->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &voteMenu::sltRequestVoteHistoryByScrollBar);
    m_refreshTimer.setInterval(kVoteRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &voteMenu::sltTimerVotingInfo);
    // This single timer measures the throttle gap and, when it runs out, sends a request that was
    // held back meanwhile.
    m_delayTimer.setSingleShot(true);
    m_delayTimer.setInterval(kVoteInfoIntervalMs);
    connect(&m_delayTimer, &QTimer::timeout, this, &voteMenu::sltTimerDelayRequestVoteInfo);
}

voteMenu::~voteMenu()
{
    resetVoteInfoRequest();
}

void voteMenu::buildForm()
{
    setObjectName(QStringLiteral("vVoteMenu"));
    setWindowTitle(QStringLiteral("投票"));
    setFixedSize(377, 600);
    setStyleSheet(
        QStringLiteral("#radioButton_voting{border-image: url(:/vote/vote/dangqiantoupiao.png); font-size:16px; "
                       "font-family:微软雅黑; color: rgba(35,33,41,1); padding-left:-8px;}"
                       "#radioButton_record{border-image: url(:/vote/vote/toupiaojilu.png); font-size:14px; "
                       "font-family:微软雅黑; color: rgba(35,33,41,1);}"
                       "#radioButton_voting::indicator, #radioButton_record::indicator{width:0px; height:0px;}"
                       "#stackedWidget_center, #page_voting, #page_record{background: rgba(255, 255, 255, 0);}"
                       "#scrollArea_voting, #votingWidget, #scrollArea_record, #recordWidget{border: none; background: "
                       "transparent;}"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(377, 600);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("#frame{border-image: url(:/vote/vote/bg.png);}"));
    grid->addWidget(frame, 0, 0);

    // Bottom to top.
    label_top = menuPicture(frame, "label_top", QRect(21, 116, 335, 26), QStringLiteral(":/vote/vote/gaizi.png"));
    label_top->setFixedSize(335, 26);
    widget_center = new QWidget(frame);
    widget_center->setObjectName(QStringLiteral("widget_center"));
    widget_center->setAttribute(Qt::WA_StyledBackground);
    widget_center->setGeometry(28, 140, 321, 432);
    widget_center->setFixedSize(321, 432);
    widget_center->setStyleSheet(kBoxStyle);
    auto* centerGrid = new QGridLayout(widget_center);
    centerGrid->setSpacing(0);
    centerGrid->setContentsMargins(0, 0, 0, 0);
    stackedWidget_center = new QStackedWidget(widget_center);
    stackedWidget_center->setObjectName(QStringLiteral("stackedWidget_center"));
    stackedWidget_center->setFixedHeight(432);
    centerGrid->addWidget(stackedWidget_center, 0, 0);
    buildVotingPage();
    buildRecordPage();
    stackedWidget_center->setCurrentWidget(page_voting);

    pushButton_close = new QPushButton(frame);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(323, 46, 34, 37);
    pushButton_close->setFixedSize(34, 37);
    pushButton_close->setCursor(Qt::PointingHandCursor);
    pushButton_close->setToolTip(QStringLiteral("关闭"));
    pushButton_close->setStyleSheet(QStringLiteral("#pushButton_close{border-image: url(:/vote/vote/close.png);}"));
    // The two tabs share a parent, so as radio buttons they exclude each other. A switch fires
    // toggled on both, and the slots ignore the one that was unchecked.
    radioButton_voting = menuTab(frame, "radioButton_voting", QStringLiteral("      当前投票"));
    radioButton_voting->setGeometry(59, 80, 122, 44);
    radioButton_voting->setChecked(true);
    radioButton_record = menuTab(frame, "radioButton_record", QStringLiteral("      投票记录"));
    radioButton_record->setGeometry(196, 86, 122, 38);
    label_voting = menuPicture(frame, "label_voting", QRect(72, 41, 32, 53), QStringLiteral(":/vote/vote/hands.png"));
    label_record = menuPicture(frame, "label_record", QRect(273, 41, 32, 53), QStringLiteral(":/vote/vote/hands2.png"));
    for (QLabel* hand : { label_voting, label_record }) {
        hand->setMinimumSize(32, 53);
        hand->setMaximumSize(32, 53);
    }
}

void voteMenu::buildVotingPage()
{
    votingWidget = new vVoting;
    votingWidget->setObjectName(QStringLiteral("votingWidget"));
    page_voting = menuPage(stackedWidget_center, "page_voting", 0, votingWidget, scrollArea_voting);
    scrollArea_voting->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget_noStyle_voting = menuEmptyState(page_voting, "widget_noStyle_voting", "label_images",
                                           QStringLiteral(":/vote/vote/quesheng_icon.png"), "label_txts", 4,
                                           QStringLiteral("暂无进行中的投票"));
}

void voteMenu::buildRecordPage()
{
    recordWidget = new QWidget;
    recordWidget->setObjectName(QStringLiteral("recordWidget"));
    recordWidget->setGeometry(0, 0, 100, 30);
    page_record = menuPage(stackedWidget_center, "page_record", 6, recordWidget, scrollArea_record);
    widget_noStyle_record = menuEmptyState(page_record, "widget_noStyle_record", "label_image",
                                           QStringLiteral(":/vote/vote/quesheng_icon2.png"), "label_txt", 0,
                                           QStringLiteral("暂无投票记录"));
}

// Reports one of the two real tabs, never E_VoteTab_Default.
E_VoteTabType voteMenu::currentTab() const
{
    return radioButton_record->isChecked() ? E_VoteTab_Record : E_VoteTab_Voting;
}

// requestVoteInfo reads its gap from this timer's interval, so the time test and the timer change
// together.
void voteMenu::setThrottleMs(int ms)
{
    m_delayTimer.setInterval(ms);
}

// ---- opening and the tabs ----

void voteMenu::openVoteMenu(E_VoteTabType tabType, bool bOnlyShowed)
{
    // With bOnlyShowed the call updates a window that is already open and never opens or raises
    // one. A Voting call is then ignored while the user reads the history. Default and Record
    // clear the running vote, and Record also says that it has ended and moves to the history.
    bool hidden = !isVisible();
    if (bOnlyShowed) {
        if (hidden)
            return;
        if (tabType == E_VoteTab_Voting) {
            if (!radioButton_voting->isChecked())
                return;
            hidden = true;
        } else if (tabType == E_VoteTab_Default || tabType == E_VoteTab_Record) {
            votingWidget->resetVoting();
            widget_noStyle_voting->show();
            scrollArea_voting->hide();
            updateCenterStyle();
        }
    }
    // Hides old content until an answer decides what to show. Default on an open window skips this
    // and keeps the current tab and its content.
    if (tabType != E_VoteTab_Default || hidden) {
        widget_noStyle_voting->hide();
        scrollArea_voting->hide();
        widget_noStyle_record->hide();
        scrollArea_record->hide();
    }
    switch (tabType) {
    case E_VoteTab_Default:
        if (hidden)
            showVotingTab();
        break;
    case E_VoteTab_Voting:
        showVotingTab();
        break;
    case E_VoteTab_Record:
        if (bOnlyShowed)
            showToast(QStringLiteral("当前投票已结束"));
        // Checking the button starts the load through sltToggledRecord. An already checked button
        // fires no toggled, so the load is then started directly, unless one is running.
        if (!radioButton_record->isChecked())
            radioButton_record->setChecked(true);
        else if (!m_historyLoading)
            requestVoteHistory();
        break;
    }
    if (!bOnlyShowed) {
        centreOnScreenArea();
        show();
        // Shown again, a window keeps its old place in the stack: under a room
        // window raised since.
        raise();
        activateWindow();
    }
}

void voteMenu::centreOnScreenArea()
{
    // Without a measured area the window is centred on the primary screen. For 1920 x 1040 usable
    // pixels from the origin that is (959, 519) - (188, 299) = (771, 220).
    const PCInfo& area = VGlobalConfig::getInstance()->getPCInfo();
    if (area.width > 0 && area.height > 0) {
        centreOnRoomRect(this);
        return;
    }
    // No room window has measured its screen yet.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Starts from an empty voting page and closes the mask. Both branches end in one requestVoteInfo:
// directly when the tab is checked already, otherwise through sltToggledVoting.
void voteMenu::showVotingTab()
{
    setCenterBox(true);
    votingWidget->resetVoting();
    m_mask->close();
    if (radioButton_voting->isChecked())
        requestVoteInfo();
    else
        radioButton_voting->setChecked(true);
}

void voteMenu::sltToggledVoting(bool checked)
{
    if (!checked)
        return;
    updateCenterStyle();
    stackedWidget_center->setCurrentWidget(page_voting);
    setTabLook(true);
    requestVoteInfo();
}

// The page is not switched here. sltShowVoteHistory does that when the first page of records has
// arrived.
void voteMenu::sltToggledRecord(bool checked)
{
    if (!checked)
        return;
    scrollArea_record->verticalScrollBar()->setValue(0);
    requestVoteHistory();
}

// List and empty state are opposites, and the box behind them depends on the same answer, so the
// three are updated together.
void voteMenu::sltHasVoting(bool bHasVoting)
{
    widget_noStyle_voting->setVisible(!bHasVoting);
    scrollArea_voting->setVisible(bHasVoting);
    updateCenterStyle();
}

// The box is dropped in one case: the voting tab is checked and a vote is running.
void voteMenu::updateCenterStyle()
{
    setCenterBox(!(radioButton_voting->isChecked() && votingWidget->hasVoting()));
}

// Without the picture the centre is 7 pixels wider, 328 instead of 321. The empty rule takes the
// place of the old style, which removes the border image.
void voteMenu::setCenterBox(bool box)
{
    widget_center->setStyleSheet(box ? kBoxStyle : QStringLiteral("#widget_center{}"));
    widget_center->setFixedSize(box ? 321 : 328, 432);
}

void voteMenu::setTabLook(bool voting)
{
    QRadioButton* selected = voting ? radioButton_voting : radioButton_record;
    QRadioButton* other = voting ? radioButton_record : radioButton_voting;
    // A widget's own stylesheet wins over the one buildForm sets on the window, so these rules
    // replace the initial look of the tabs.
    selected->setStyleSheet(QStringLiteral(
        "QRadioButton{border-image: url(:/vote/vote/dangqiantoupiao.png);font-size:16px;padding-left:-8px;}"));
    other->setStyleSheet(QStringLiteral(
        "QRadioButton{border-image: url(:/vote/vote/toupiaojilu.png);font-size:14px;padding-left:0px;}"));
    // The selected tab is taller but both end at the same line: 80 + 44 and 86 + 38 are both 124.
    radioButton_voting->setGeometry(59, voting ? 80 : 86, 122, voting ? 44 : 38);
    radioButton_record->setGeometry(196, voting ? 86 : 80, 122, voting ? 38 : 44);
    label_voting->setVisible(voting);
    label_record->setVisible(!voting);
    // The taller tab and its hand change places.
    if (isVisible())
        vShapeToPainted(this);
}

// ---- the running vote ----

void voteMenu::requestVoteInfo()
{
    // Three checks come before a request: a room, the throttle and a request already under way.
    // With a gap of 1000 ms, calls at 0, 300 and 700 ms send one request at once and a single
    // further one when the timer runs out.
    const QString roomId = menuRoomId();
    if (roomId.isEmpty()) {
        qInfo() << "不在房间，不能获取投票信息";
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // Both tests must hold to delay a call. If the system clock is set back, the measured gap
    // stays small, but once the timer has run out the request still goes.
    if (m_lastVoteInfoTime.isValid() && m_lastVoteInfoTime.msecsTo(now) < m_delayTimer.interval()
        && m_delayTimer.isActive()) {
        m_voteInfoPending = true;
        return;
    }
    m_lastVoteInfoTime = now;
    m_delayTimer.start();
    m_voteInfoPending = false;
    // A call that gets here is dropped, not held back; while the window is open the refresh timer
    // asks again.
    if (m_voteInfoRequested) {
        qInfo() << "获取投票信息太频繁";
        return;
    }
    // Cleared on success and on failure alike. If one path left it set, no later request would go
    // out. The answer itself carries no data, so the success handler reads the result from the
    // room.
    m_voteInfoRequested = true;
    VLiveSession::room().getRoomVoteSubjectInfo(roomId).then(
        this,
        [this] {
            m_voteInfoRequested = false;
            emit vSignalsMgr::getInstance()->sigShowVotingInfo(VLiveSession::room().currentVotingInfo());
        },
        [this] { m_voteInfoRequested = false; });
}

// Makes the next call go through without waiting. A request already under way keeps its flag and
// still blocks a second one.
void voteMenu::resetVoteInfoRequest()
{
    m_lastVoteInfoTime = QDateTime();
    m_delayTimer.stop();
    m_voteInfoPending = false;
}

void voteMenu::sltTimerDelayRequestVoteInfo()
{
    if (!m_voteInfoPending)
        return;
    // Cleared before the call, because requestVoteInfo may set it again.
    m_voteInfoPending = false;
    requestVoteInfo();
}

void voteMenu::sltTimerVotingInfo()
{
    requestVoteInfo();
}

// ---- the history ----

void voteMenu::requestVoteHistory()
{
    // Holds off paging and a second load until the answer arrives. The tab button is disabled for
    // the same time, and both handlers must undo both.
    m_historyLoading = true;
    radioButton_record->setEnabled(false);
    const QString roomId = menuRoomId();
    // Emptied first, so the new records start at index 0, the value emitted below to rebuild the
    // list from scratch.
    if (VoteRecordDataModel* model = menuRecordModel())
        model->clear();
    menuHistoryPage(roomId, QString())
        .then(
            this,
            [this] {
                m_historyLoading = false;
                radioButton_record->setEnabled(true);
                emit vSignalsMgr::getInstance()->sigRequestVoteHistoryFinsh(0);
            },
            [this] {
                m_historyLoading = false;
                radioButton_record->setEnabled(true);
            });
}

void voteMenu::sltRequestVoteHistoryByScrollBar(int value)
{
    // Acts at the very bottom of the list, and not while another page or a fresh load is still
    // running.
    if (value != scrollArea_record->verticalScrollBar()->maximum() || m_historyLoading)
        return;
    VoteRecordDataModel* model = menuRecordModel();
    // The count before the request is the index of the first new record. With 5 rows loaded, the
    // next page is drawn from index 5 on. Without rows there is no last id to continue from.
    const int rows = model ? model->rowCount() : 0;
    // Only a request that goes out holds the flag.
    if (rows <= 0)
        return;
    m_historyLoading = true;
    menuHistoryPage(menuRoomId(), model->lastId())
        .then(
            this,
            [this, rows] {
                m_historyLoading = false;
                qInfo() << "正在拉取已投票历史记录列表..." << rows;
                emit vSignalsMgr::getInstance()->sigRequestVoteHistoryFinsh(rows);
            },
            [this] { m_historyLoading = false; });
}

// Brings box, tabs, list and empty state in line with the model, then switches the page. index is
// the first record that has no card yet; 0 means a new list.
void voteMenu::sltShowVoteHistory(int index)
{
    setCenterBox(true);
    setTabLook(false);
    VoteRecordDataModel* model = menuRecordModel();
    const bool rows = model && model->rowCount() > 0;
    widget_noStyle_record->setVisible(!rows);
    scrollArea_record->setVisible(rows);
    if (rows)
        showVoteRecords(index);
    else
        clearRecords();
    stackedWidget_center->setCurrentWidget(page_record);
}

// Adds cards from index on and keeps the earlier ones, so paging does not rebuild the list. If a
// page brought nothing new, index equals the number of ids and the loop does not run.
void voteMenu::showVoteRecords(int index)
{
    if (index == 0)
        clearRecords();
    VoteRecordDataModel* model = menuRecordModel();
    if (!model)
        return;
    const QVector<QString> ids = model->getIds();
    for (int i = qMax(0, index); i < ids.size(); ++i) {
        auto* card = new vVoteRecord;
        card->setRecord(ids.at(i));
        m_recordLayout->addWidget(card, 0);
        m_recordCards.append(card);
    }
}

// Empties the list in three steps: out of the layout, data cleared, then deleteLater, which frees
// the card once control is back in the event loop. The pointer list is cleared at the end, as its
// entries are about to become invalid.
void voteMenu::clearRecords()
{
    if (!m_recordLayout)
        return;
    for (QWidget* card : std::as_const(m_recordCards)) {
        m_recordLayout->removeWidget(card);
        if (auto* record = qobject_cast<vVoteRecord*>(card))
            record->clearData();
        card->deleteLater();
    }
    m_recordCards.clear();
}

// ---- free tickets, toasts and dialogs ----

void voteMenu::freeTicketVote(const QString& optionId, int ticketNum)
{
    const QString roomId = menuRoomId();
    if (roomId.isEmpty()) {
        qInfo() << "不在房间，无法投票";
        return;
    }
    // One free vote at a time, so quick clicks cannot send the same tickets twice.
    if (m_freeVoteRequested) {
        qInfo() << "免费投票太频繁";
        return;
    }
    m_freeVoteRequested = true;
    // Taken when the vote is sent, as another vote may be running by the time of the answer.
    // vVotingItem::sltShowVoteFree compares this id before it shows a "+N".
    const QString voteId = votingWidget->currentVoteId();
    // The answer may come after the window is gone, so the handlers test self before touching
    // members. The notices for a failed request go through VLiveSession and need no window.
    const QPointer<voteMenu> self(this);
    RoomCmd_freeTicketVote(roomId, optionId, ticketNum)
        .then([self, voteId, optionId, ticketNum](const KxServerResponse& reply) {
            // The channel's own failures are failed requests.
            if (reply.code == KxResultCode::NetworkError || reply.code == KxResultCode::Timeout) {
                emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("免费投票失败"));
            } else if (!self) {
                return;
            } else if (reply.code == KxResultCode::Success) {
                // The success signal carries the number that was sent, which becomes the "+N" on
                // the row.
                qInfo() << "免费投票成功" << optionId << ticketNum;
                emit self->votingWidget->sigShowVoteFree(voteId, optionId, ticketNum);
            } else {
                self->showToast(promiseErrorMessage(reply));
            }
        })
        .fail([] { emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("免费投票失败")); })
        .finally([self] {
            // Runs after success and failure alike, so a failed vote does not block the next one.
            if (self)
                self->m_freeVoteRequested = false;
        });
}

// The toast is a child of the window and is raised first, or a dialog opened earlier would cover
// it.
void voteMenu::showToast(const QString& text)
{
    m_toast->raise();
    m_toast->showToast(text);
}

void voteMenu::sltShowToast(const QString& text)
{
    showToast(text);
}

void voteMenu::showDialog(QWidget* dialog)
{
    if (!dialog)
        return;
    // Removing the window type bits turns the dialog into a plain child inside the menu instead of
    // a window of its own.
    dialog->setParent(this, dialog->windowFlags() & ~Qt::WindowType_Mask);
    // Comes after setParent, which moves the widget to (0, 0). A 300 x 200 dialog lands at (188,
    // 299) - (149, 99) = (39, 200).
    dialog->move(rect().center() - dialog->rect().center());
    m_mask->showFor(dialog);
    // Puts the dialog above its siblings, the mask among them, so that it can be used.
    dialog->raise();
    // A toast of the click that opened the dialog stays readable.
    if (m_toast->isVisible())
        m_toast->raise();
}

// ---- the window ----

void voteMenu::showEvent(QShowEvent* event)
{
    // Show events also arrive when a minimised window is restored. The test keeps such an event
    // from restarting the 5 second period.
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
    QWidget::showEvent(event);
}

// Ends the regular requests and drops the shown vote and the mask, so the next opening starts
// without old content.
void voteMenu::closeEvent(QCloseEvent* event)
{
    votingWidget->resetVoting();
    m_mask->close();
    m_refreshTimer.stop();
    QWidget::closeEvent(event);
}

void voteMenu::mousePressEvent(QMouseEvent* event)
{
    // Presses below the band start no drag but still reach the base class, as do those inside it.
    if (event->pos().y() < kDragBandHeight)
        m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void voteMenu::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void voteMenu::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}
