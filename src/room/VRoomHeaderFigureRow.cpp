// The room header's figure row: the nobility, guard, fans and big-spender
// buttons over their labels, their hover popups, the guard purchase card and
// help, today's big-spender figure, and the places of the anchor block's own
// children.
#include "VRoomHeader.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "QMyButton.h"
#include "SendGiftBroadCast.h"
#include "VFansModel.h"
#include "vFansShow.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "VLiveMgr.h"
#include "VNobilityList.h"
#include "vNobleMainWidget.h"
#include "vNobleManager.h"
#include "vNobleUserListModel.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"
#include "VRoomHost.h"
#include "VRoomRect.h"
#include "vSignalsMgr.h"
#include "VTyrantList.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QtPromise>

namespace {

// How many fans sltFansShow asks for; the hover popup set up in initFans asks for 50 instead.
constexpr int kFansShowCount = 100;

// The flag is passed because the call takes it, and its answer is dropped: the guard code needs
// the id alone.
QString guardsAnchorId()
{
    bool isSelf = false;
    return VLiveMgr::getInstance()->getCurrentAnchorId(&isSelf);
}

// Asks for the anchor's fans group and then announces the new count. The fail handler returns
// normally, so the promise handed back is fulfilled even when the request failed, and a caller
// such as showGuardsPopup still goes on to its next step.
QtPromise::QPromise<void> refreshGuardsNum(const QString& anchorId)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    return live->getFansGroupData(anchorId).then(live, [live] { emit live->sigUpdateGuardsNum(1); }).fail([] {
        qInfo() << "获取守护团信息失败";
    });
}

// Keeps a widget the size of the widget it watches.
class VSameSize : public QObject
{
public:
    // The filter is a child of the watched widget and dies with it, so the caller keeps no pointer
    // to it.
    VSameSize(QWidget* watched, QWidget* follower)
        : QObject(watched)
        , m_follower(follower)
    {
        watched->installEventFilter(this);
    }

    // Acts on resizes alone; a follower that is a child of the watched widget moves with it
    // anyway. The event is passed on to the base class, so the watched widget still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The size comes from the event: a label growing from 80x20 to 130x20 gives the follower
        // 130x20 at once.
        if (event->type() == QEvent::Resize && m_follower)
            m_follower->setFixedSize(static_cast<QResizeEvent*>(event)->size());
        return QObject::eventFilter(watched, event);
    }

private:
    // Guarded, because the follower may be deleted before the widget it follows.
    QPointer<QWidget> m_follower;
};

} // namespace

// Lays the guard button over its label, then joins the three guard windows: hovering opens the
// panel, a click opens the purchase card, and the card opens the help.
void VRoomHeader::initGuards()
{
    m_guardsButton->setParent(m_form.guard);
    m_guardsButton->setDefaultStyle();
    m_guardsButton->setFixedSize(m_form.guard->size());
    m_guardsButton->move(0, 0);
    // Changing a widget's parent hides it, so the button has to be shown again.
    m_guardsButton->show();
    connect(m_guardsButton, &QPushButton::clicked, this, [this] {
        // Comes first, so that a guard fetch still running can't bring the panel up over the card.
        closeHoverList(m_guardsWidget);
        centreOnRoomRect(m_guardsSuggest);
        // When this returns false the card stays hidden, though the hover list is closed by then.
        if (!m_guardsSuggest->setOpenInfo())
            return;
        m_guardsSuggest->show();
        m_guardsSuggest->activateWindow();
    });
    // The help takes the place the guard panel would have, centred on the room.
    connect(m_guardsSuggest, &VGuardsSuggest::sigGuardsHelp, this, [this] {
        // With a room at x 100 and 1000 wide and a panel 400 wide, the help goes to x 100 + (1000
        // - 400) / 2 = 400. The panel's size is used, not the help's own.
        const PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
        m_guardsHelp->move(pc.x + (pc.width - m_guardsWidget->width()) / 2,
                           pc.y + (pc.height - m_guardsWidget->height()) / 2);
        m_fansShow->hide();
        m_guardsHelp->show();
        m_guardsHelp->activateWindow();
    });
    adoptChild(m_guardsWidget, m_host.roomWindow());
    // The anchor id is read when the signal arrives, not when it is connected, so the count
    // follows a change of room.
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigUpdateFansGroupData, this,
            [] { refreshGuardsNum(guardsAnchorId()); });
    // Passes the outside signal on as the button's own WidgetShow, so it opens the panel by the
    // same path as the mouse.
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigGuardsWidgetShow, m_guardsButton, &QMyButton::WidgetShow);
    hoverPopup(m_guardsButton, m_guardsWidget, [this] { showGuardsPopup(); });
    // hoverPopup takes a plain QWidget and can't make this connection, so each init method adds it
    // for its popup. Without it the list would close while the mouse is on it.
    connect(m_guardsWidget, &VGuardsWidget::WidgetShow, &m_popupHideTimer, &QTimer::stop);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigExistGuards, m_guardsWidget, &VGuardsWidget::sltExistGuards);
}

// The guard panel loads the anchor's guards once at a time.
void VRoomHeader::showGuardsPopup()
{
    m_nobilityList->hide();
    m_tyrantList->hide();
    // Set before the check for a running fetch: after a click has dropped the panel, a new hover
    // during the same fetch makes its reply show the panel again.
    m_guardsWanted = true;
    if (m_guardsRequested)
        return;
    m_guardsRequested = true;
    // A hide started by leaving another button would otherwise close this panel as well.
    m_popupHideTimer.stop();
    locateTopWidgets();
    // Kept for both requests, so that the count and the member list belong to the same anchor.
    const QString anchorId = guardsAnchorId();
    VLiveMgr* live = VLiveMgr::getInstance();
    // Emptied before asking, so that members from the last fetch don't stand in the panel for this
    // one.
    live->getFansModel()->clear();
    m_guardsWidget->showOpenGuard();
    // The closing step below is not bound to the header and may run after its end, so it needs a
    // guarded pointer.
    const QPointer<VRoomHeader> self = this;
    refreshGuardsNum(anchorId)
        // Bound to the header: the room may close, and the session end, while asked.
        .then(this, [anchorId] { return VLiveMgr::getInstance()->getFansGroupList(anchorId, 1, 100); })
        .then(this,
              [this] {
                  qInfo() << "获取守护团成员信息成功";
                  // Not after a click on the button closed the list.
                  if (!m_guardsWanted)
                      return;
                  m_guardsWidget->show();
                  // Over the boxes along the video, which the window made later.
                  m_guardsWidget->raise();
                  m_fansShow->hide();
              })
        .fail([] { qInfo() << "获取守护团成员信息失败"; })
        .finally([self] {
            // Runs after success and failure alike. If the flag stayed set, no later hover could
            // load the guards again.
            if (self)
                self->m_guardsRequested = false;
        });
}

// A click on a hover button opens the button's own window alone: its list,
// shown or still loading, stays closed.
void VRoomHeader::closeHoverList(QWidget* list)
{
    // Both flags go, whichever button was clicked. A request on its way is not cancelled; its
    // reply just finds the flag down and shows nothing. m_guardsRequested is left alone, so the
    // guards are not fetched twice at once.
    m_guardsWanted = false;
    m_nobilityWanted = false;
    m_popupHideTimer.stop();
    list->hide();
}

// Opens the purchase card with a duration already chosen. Unlike a click on the guard button, it
// leaves the hover lists as they are.
void VRoomHeader::sltShowGuardsPay(int index)
{
    centreOnRoomRect(m_guardsSuggest);
    const bool ok = m_guardsSuggest->setOpenInfo();
    // Comes after setOpenInfo and does not depend on its result; only showing the card does.
    m_guardsSuggest->selectDuration(index);
    if (!ok)
        return;
    m_guardsSuggest->show();
    m_guardsSuggest->activateWindow();
}

// Opens the fans list without a hover. The other popups and the guard help go first, since they
// share its part of the window.
void VRoomHeader::sltFansShow()
{
    for (QWidget* w : std::initializer_list<QWidget*> { m_guardsWidget, m_guardsHelp, m_nobilityList, m_tyrantList })
        w->hide();
    m_fansShow->requestFansTopList(guardsAnchorId(), kFansShowCount);
    m_fansShow->move(10, 176);
    m_fansShow->show();
}

// One of the four hover buttons of the anchor block: entering it opens its
// popup, leaving it starts the shared hide timer, entering the popup stops it.
void VRoomHeader::hoverPopup(QMyButton* button, QWidget* popup, const std::function<void()>& onEnter)
{
    // The timer is shared and its timeout is connected once per popup, so a single timeout hides
    // all four popups. That is why each way of opening one has to stop the timer.
    connect(button, &QMyButton::WidgetShow, this, onEnter);
    // The overload without an argument is picked, so the timer keeps the interval it was given.
    connect(button, &QMyButton::WidgetHide, &m_popupHideTimer, qOverload<>(&QTimer::start));
    // The popup is the context object, so the connection ends with it and the captured pointer
    // can't outlive it.
    connect(&m_popupHideTimer, &QTimer::timeout, popup, [this, popup] {
        popup->hide();
        // A QTimer repeats unless told otherwise; one timeout is enough here.
        m_popupHideTimer.stop();
    });
}

void VRoomHeader::initNobility()
{
    m_nobilityButton->setParent(m_form.nobility);
    m_nobilityButton->setDefaultStyle();
    m_nobilityButton->setFixedSize(m_form.nobility->size());
    m_nobilityButton->move(0, 0);
    adoptChild(m_nobilityList, m_host.roomWindow());
    connect(m_nobilityButton, &QPushButton::clicked, this, [this] {
        closeHoverList(m_nobilityList);
        // The cast gives null when there is no such window or it has another type, and then the
        // click just closes the list.
        if (auto* noble = qobject_cast<vNobleMainWidget*>(vGlobalWidgetManager::getInstance()->getNobleMainWidget()))
            noble->showNoblePage(0, false);
    });
    // A purchase that did not succeed leaves the banners alone.
    connect(vNobleManager::getInstance(), &vNobleManager::sigPurchaseNoble, this, [this](bool status) {
        if (!status)
            return;
        m_host.reloadBanners();
    });
    // The list opens with the reply, not with the hover. A failed request therefore shows nothing.
    hoverPopup(m_nobilityButton, m_nobilityList, [this] {
        m_guardsWidget->hide();
        m_tyrantList->hide();
        m_popupHideTimer.stop();
        locateTopWidgets();
        VLiveMgr* live = VLiveMgr::getInstance();
        live->getNobleUserListModel()->clear();
        // Reset together with the model, so that the count doesn't speak of entries just cleared.
        live->nobleCount = 0;
        // The list belongs to the window and may be gone when the reply comes.
        const QPointer<VNobilityList> list = m_nobilityList;
        // Raised before asking; a click on the button during the request lowers it, and the reply
        // then leaves the list closed.
        m_nobilityWanted = true;
        live->getNobleList(VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")), 0)
            .then(this, [this, list] {
                if (!list || !m_nobilityWanted)
                    return;
                list->updateBuyButton();
                list->show();
            });
    });
    connect(m_nobilityList, &VNobilityList::WidgetShow, &m_popupHideTimer, &QTimer::stop);
}

// The fans popup is shown at once and filled when its data comes, unlike the guard and nobility
// lists, which wait for their reply.
void VRoomHeader::initFans()
{
    m_fansButton->setParent(m_form.fans);
    m_fansButton->setDefaultStyle();
    m_fansButton->setGeometry(0, 0, m_form.fans->width(), m_form.fans->height());
    m_fansButton->show();
    adoptChild(m_fansShow, m_host.roomWindow());
    hoverPopup(m_fansButton, m_fansShow, [this] {
        for (QWidget* w :
             std::initializer_list<QWidget*> { m_guardsWidget, m_nobilityList, m_tyrantList, m_guardsHelp })
            w->hide();
        locateTopWidgets();
        bool isSelf = false;
        m_fansShow->requestFansTopList(VLiveMgr::getInstance()->getCurrentAnchorId(&isSelf), 50);
        m_fansShow->setArrowX(m_form.fans->x() + m_form.fans->width() / 2 - 10);
        // Must follow locateTopWidgets, which puts the popup at y 155; the later move decides, so
        // it opens at 176.
        m_fansShow->move(10, 176);
        m_fansShow->show();
    });
    connect(m_fansShow, &vFansShow::WidgetShow, &m_popupHideTimer, &QTimer::stop);
}

// The figure row's spacers give their width up to the big-spender figure
// when the header is at its narrowest; with room they keep it.
void VRoomHeader::letFigureRowSpacersYield()
{
    for (QSpacerItem* spacer : m_form.figureSpacers) {
        // A copy taken before changeSize, which overwrites both directions. Adding the shrink flag
        // turns Fixed into Maximum and Minimum into Preferred; the vertical policy is handed back
        // as it was.
        const QSizePolicy policy = spacer->sizePolicy();
        spacer->changeSize(spacer->sizeHint().width(), spacer->sizeHint().height(),
                           QSizePolicy::Policy(policy.horizontalPolicy() | QSizePolicy::ShrinkFlag),
                           policy.verticalPolicy());
    }
    // changeSize doesn't tell the layout, which would go on using its cached sizes.
    m_form.figureRow->invalidate();
}

void VRoomHeader::initTyrant()
{
    letFigureRowSpacersYield();
    m_tyrantButton->setParent(m_form.todayPop);
    m_tyrantButton->setDefaultStyle();
    m_tyrantButton->setFixedSize(m_form.todayPop->size());
    m_tyrantButton->move(0, 0);
    // The label's width comes with the next layout pass after a new figure.
    new VSameSize(m_form.todayPop, m_tyrantButton);
    adoptChild(m_tyrantList, m_host.roomWindow());
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigControlBanditButton, this,
            [this](bool flag) { m_tyrantButton->setVisible(flag); });
    hoverPopup(m_tyrantButton, m_tyrantList, [this] {
        m_nobilityList->hide();
        m_guardsWidget->hide();
        m_popupHideTimer.stop();
        locateTopWidgets();
        // Done before showing, so that the list appears in the right mode for the room.
        m_tyrantList->applyRoomMode();
        m_tyrantList->show();
        // Over the boxes along the video, which the window made later.
        m_tyrantList->raise();
    });
    connect(m_tyrantList, &VTyrantList::WidgetShow, &m_popupHideTimer, &QTimer::stop);
}

// The anchor frame decorations and the follow button.
void VRoomHeader::locateAnchorBlock()
{
    // The decorations keep fixed offsets from the middle of the left part. At a width of 200 the
    // middle is 100, the flash starts at x 56 and the follow button at 140.
    const int leftHalf = m_form.left->width() / 2;
    if (m_anchorFrameFlash)
        m_anchorFrameFlash->setGeometry(leftHalf - 44, 44, 79, 79);
    if (m_anchorFrameLabel) {
        // The two states use frames of different size, 66 and 75 pixels. In another state the
        // label keeps its last place.
        if (m_infoShownState == 1)
            m_anchorFrameLabel->setGeometry(leftHalf - 37, 53, 66, 66);
        else if (m_infoShownState == 2)
            m_anchorFrameLabel->setGeometry(leftHalf - 40, 47, 75, 75);
    }
    if (m_anchorFrameLabel2) {
        QLabel* logo = m_form.masterLogo;
        // The logo's position is relative to its own parent, so it is mapped up to the window,
        // which must be an ancestor of the logo.
        m_anchorFrameLabel2->setGeometry(QRect(logo->mapTo(m_host.roomWindow(), QPoint(0, 0)), logo->size()));
    }
    m_followButton->move(leftHalf + 40, 95);
}

// Places the four popups, hidden or not. Each hover handler calls it before showing its popup,
// because the labels' places and widths may have changed since.
void VRoomHeader::locateTopWidgets()
{
    // Points at the middle of a label: x 200 and width 60 give 200 + 30 - 10 = 220.
    const auto arrowOf = [](const QLabel* label) { return label->x() + label->width() / 2 - 10; };
    m_fansShow->setArrowX(arrowOf(m_form.fans));
    m_fansShow->move(10, 155);
    m_nobilityList->setArrowX(arrowOf(m_form.nobility));
    m_nobilityList->move(10, 155);
    m_guardsWidget->moveIndicator(arrowOf(m_form.guard));
    m_guardsWidget->move(10, 155);
    m_tyrantButton->setFixedSize(m_form.todayPop->size());
    // The middle of the fire icon and the figure taken as one block. With the icon at 300 and 20
    // wide and a figure 120 wide this is 300 + 70 = 370.
    const int f = m_form.fire->x() + (m_form.todayPop->width() + m_form.fire->width()) / 2;
    const int masterWidth = m_form.masterInfo->width();
    int x = 10;
    int arrowX = f - 10;
    // A list narrower than the anchor block moves to its right end, and the arrow is counted from
    // the new left edge. With a block of 600 and a list of 400, x is 210 and the arrow for 370 is
    // at 160; a wider list stays at 10 with the arrow at 360.
    if (m_tyrantList->width() < masterWidth) {
        x = masterWidth - m_tyrantList->width() + 10;
        arrowX = f - x;
    }
    m_tyrantList->setArrowX(arrowX);
    m_tyrantList->move(x, 185);
}

void VRoomHeader::hideFigureRow()
{
    // Labels and their buttons are hidden together; the fans label and its button are not part of
    // this.
    for (QWidget* w : std::initializer_list<QWidget*> { m_form.nobility, m_nobilityButton, m_form.guard, m_guardsButton,
                                                        m_form.fire, m_form.todayPop, m_tyrantButton })
        w->hide();
}

void VRoomHeader::closeGuardPopups()
{
    for (QWidget* w : std::initializer_list<QWidget*> { m_guardsWidget, m_guardsSuggest, m_guardsHelp }) {
        // Tolerates windows that have not been made, unlike closeGuardDialogs, which needs both of
        // its windows.
        if (w)
            w->hide();
    }
}

void VRoomHeader::closeGuardDialogs()
{
    m_guardsHelp->close();
    m_guardsSuggest->close();
}

// ---- Big-spender figure ----

void VRoomHeader::sltChangeTodayPop(const QString& txt)
{
    // The text may come from outside; as plain text, tags in it are shown and not interpreted.
    m_form.todayPop->setTextFormat(Qt::PlainText);
    m_form.todayPop->setText(QStringLiteral("豪客榜:%1").arg(txt));
    m_tyrantButton->setFixedSize(m_form.todayPop->width(), m_form.todayPop->height());
}

// Asks for the room's live data first and takes the anchor id from the manager only after the
// reply. If that request fails, the figure on screen stays.
void VRoomHeader::sltClearTyrantData(int flag)
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const int generation = m_host.roomGeneration();
    VLiveMgr::getInstance()
        ->getLiveRoomLiveList(roomId)
        .then(this,
              [this, flag, roomId, generation] {
                  // The generation was noted before asking; a different one now means the user has
                  // gone to another room.
                  if (generation != m_host.roomGeneration())
                      return;
                  // The room's owner, or the anchor on air.
                  VLiveMgr* live = VLiveMgr::getInstance();
                  const QString anchorId = flag == 1 ? live->liveRoomId : live->liveUserId;
                  requestTyrantFigure(anchorId, roomId, "VLivePanel::sltClearTyrantData::onReply");
              })
        .fail([] {});
}

// Fetches the figure of the user's own room: the own id serves as the anchor and, converted, as
// the room.
void VRoomHeader::sltRestoreTyrantData()
{
    const QString userId = headerOwnId();
    requestTyrantFigure(userId, VLiveMgr::toLiveGroupId(userId), "VLivePanel::sltRestoreTyrantData::onReply");
}

// The anchor's "contribute" in the room, shown when the reply is still for
// the room on screen.
void VRoomHeader::requestTyrantFigure(const QString& anchorId, const QString& roomId, const char* name)
{
    const int generation = m_host.roomGeneration();
    VLiveMgr::getInstance()
        ->getLiveUserInfo(anchorId, roomId)
        .then(this,
              [this, generation, name](const KxServerResponse& reply) {
                  // A refusal by the server still arrives as a fulfilled promise, so the code is
                  // tested here besides the fail handler below.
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
                  if (generation != m_host.roomGeneration())
                      return;
                  // Goes through the host and does not set the label here; 1234567 is passed on as
                  // "1,234,567".
                  m_host.announceTodayPop(groupThousands(reply.pbMsg->intValue(QStringLiteral("contribute"))));
              })
        .fail([] { logFailure("获取主播信息失败"); });
}

// The income replaces the figure shown; nothing is added up here.
void VRoomHeader::sltGiftBroadCast(const SendGiftBroadCast& gift)
{
    sltChangeTodayPop(groupThousands(gift.income));
}
