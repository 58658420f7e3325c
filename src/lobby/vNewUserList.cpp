/*
 * Fills a room's online column: it shows either a live page with a flat user list or a union page
 * with a channel tree, chosen by the live manager's room type. setRoom picks the page and attaches
 * the shared online model, while updateRoomData refreshes titles, counts and group cards, also
 * when the room manager signals new data. Heat values arrive by an asynchronous request and end in
 * updateHeatCard. On the union page the tree stays hidden from setRoom until sltExpandUnionRoom
 * shows it. Clicks from the tree's delegate fold or unfold channels or ask to enter another room.
 */
#include "vNewUserList.h"

#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "MyMessageBox.h"
#include "OnlineBroGroupInfo.h"
#include "stEnterRoom.h"
#include "vBroMiniCardWidget.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLobbyConfig.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "VRoomSearchComboBox.h"
#include "vUserListModel.h"
#include "vUserTreeModel.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Values compared with roomType(); for any other value setRoom and updateRoomData leave the pages
// alone.
constexpr int kLiveRoom = 1;
constexpr int kChannelRoom = 2;
constexpr int kSearchUser = 3;
constexpr int kSearchChannel = 9;
constexpr double kTenThousand = 10000;
constexpr int kCardSmall = 36;
constexpr int kCardBig = 166;
// Horizontal span, ends included, in which the pointer turns into a hand over the tree. It is
// measured from the tree's left edge, so it must match where the channel icon is painted.
constexpr int kChannelIconLeft = 12;
constexpr int kChannelIconRight = 30;

const char kTitleStyle[] = "background: #2E3543; font-size: 14px; color: rgb(14,242,209);";
const char kLabelStyle[] = "background: transparent; font: 14px \"微软雅黑\"; color: rgba(14,242,209,1);";
const char kListStyle[]
    = "QListView { background: #2E3543; font: 12px \"Microsoft YaHei\"; color: white; border: none; }"
      "QListView::item { height: 30px; }"
      "QListView::item:selected, QListView::item:hover { background: #414A5B; }";
const char kTreeStyle[]
    = "QTreeView { background: #2E3543; font: 12px \"Microsoft YaHei\"; color: white; border: none; }"
      "QTreeView::item { height: 30px; }"
      "QTreeView::item:selected, QTreeView::item:hover, QTreeView::branch:selected, QTreeView::branch:hover "
      "{ background: #414A5B; }"
      "QToolTip { font-size: 12px; color: white; background: rgba(65,74,91,1); border: 1px solid rgba(148,157,172,1);"
      " border-radius: 4px; min-height: 27px; }";

int roomType()
{
    return VLiveMgr::getInstance()->roomType;
}

// Plain text format makes a room name that contains markup appear literally; the label's default
// would detect and render it as rich text.
QLabel* titleLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* iconLabel(QWidget* parent, const char* name, const char* picture, int size)
{
    QLabel* label = titleLabel(parent, name);
    label->setFixedSize(size, size);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    label->setPixmap(QPixmap(QLatin1String(picture)));
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

vNewUserList::vNewUserList(QWidget* parent)
    : QWidget(parent)
{
    // The form comes first because the delegates, the event filter and the connections below all
    // need the views it creates.
    buildForm();
    applyScrollBarStyle();
    listViewLive->setItemDelegate(&m_liveDelegate);
    treeView->setItemDelegate(&m_unionDelegate);
    m_repaintTimer.setInterval(1000);
    connect(&m_repaintTimer, &QTimer::timeout, this, [this] { update(); });
    m_repaintTimer.start();
    treeView->setMouseTracking(true);
    treeView->installEventFilter(this);
    connectSources();
}

vNewUserList::~vNewUserList()
{
    // The views go with the form; they must not keep the delegates held here.
    listViewLive->setItemDelegate(nullptr);
    treeView->setItemDelegate(nullptr);
}

void vNewUserList::buildForm()
{
    setObjectName(QStringLiteral("vNewUserList"));
    setWindowTitle(QStringLiteral("vNewUserList"));
    // On a widget not yet shown, Qt delays the resize event until show, so resizeEvent first runs
    // when m_body exists.
    resize(290, 710);
    setStyleSheet(QStringLiteral("#vNewUserList { background: #192336; }"));
    // The room window's form gives the list a layout of its own: the content
    // lives in one child that follows the list's size.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("widget_body"));
    auto* column = new QVBoxLayout(m_body);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    widgetTop = new QWidget(m_body);
    widgetTop->setObjectName(QStringLiteral("widgetTop"));
    widgetTop->setFixedHeight(32);
    widgetTop->setStyleSheet(QStringLiteral(
        "#widgetTop { background: #373E4C; border-top-left-radius: 4px; border-top-right-radius: 4px; }"));
    widget_roomsearch = new VRoomSearchComboBox(widgetTop);
    widget_roomsearch->setObjectName(QStringLiteral("widget_roomsearch"));
    // widgetTop has no layout, so the box is placed by hand: 10 pixels from the left and 270 wide,
    // which leaves 10 free at the default width of 290.
    widget_roomsearch->setGeometry(10, 4, 270, 24);
    widget_roomsearch->setFixedSize(270, 24);
    column->addWidget(widgetTop);
    stackedWidget = new QStackedWidget(m_body);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget { background: #2E3543; }"));
    column->addWidget(stackedWidget, 1);

    pageLive = new QWidget(stackedWidget);
    pageLive->setObjectName(QStringLiteral("pageLive"));
    auto* live = new QVBoxLayout(pageLive);
    live->setSpacing(0);
    live->setContentsMargins(0, 0, 0, 0);
    auto* widgetTitle = new QWidget(pageLive);
    widgetTitle->setObjectName(QStringLiteral("widgetTitle"));
    widgetTitle->setFixedHeight(37);
    widgetTitle->setStyleSheet(QLatin1String(kTitleStyle));
    auto* title = new QHBoxLayout(widgetTitle);
    title->setSpacing(4);
    title->setContentsMargins(10, 0, 10, 0);
    labelIco1 = iconLabel(widgetTitle, "labelIco1", ":/Room/RoomInfo/live_pre.png", 18);
    labelIco1->setCursor(Qt::PointingHandCursor);
    labelTitle = titleLabel(widgetTitle, "labelTitle");
    labelTitle->setStyleSheet(QLatin1String(kLabelStyle));
    labelIco2 = iconLabel(widgetTitle, "labelIco2", ":/Room/RoomInfo/people_pre.png", 16);
    labelOnlines = titleLabel(widgetTitle, "labelOnlines");
    labelOnlines->setFixedWidth(44);
    labelOnlines->setStyleSheet(
        QStringLiteral("background: transparent; font: 12px \"微软雅黑\"; color: rgba(14,242,209,1);"));
    labelOnlines->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelOnlines->setText(QStringLiteral("99.99W"));
    title->addWidget(labelIco1);
    title->addWidget(labelTitle, 1);
    title->addWidget(labelIco2);
    title->addWidget(labelOnlines);
    live->addWidget(widgetTitle);
    widget_MiniCard = new vBroMiniCardWidget(pageLive);
    widget_MiniCard->setObjectName(QStringLiteral("widget_MiniCard"));
    widget_MiniCard->setMinimumHeight(26);
    live->addWidget(widget_MiniCard);
    auto* widgetTitle_2 = new QWidget(pageLive);
    widgetTitle_2->setObjectName(QStringLiteral("widgetTitle_2"));
    widgetTitle_2->setFixedHeight(37);
    widgetTitle_2->setStyleSheet(QLatin1String(kTitleStyle));
    labelOnlinesUser = titleLabel(widgetTitle_2, "labelOnlinesUser");
    labelOnlinesUser->setGeometry(10, 10, 120, 20);
    labelOnlinesUser->setMinimumWidth(120);
    labelOnlinesUser->setStyleSheet(
        QStringLiteral("background: transparent; font: 14px \"微软雅黑\"; color: #FFFFFF;"));
    labelOnlinesUser->setText(QStringLiteral("在线列表()"));
    live->addWidget(widgetTitle_2);
    listViewLive = new QListView(pageLive);
    listViewLive->setObjectName(QStringLiteral("listViewLive"));
    listViewLive->setStyleSheet(QLatin1String(kListStyle));
    listViewLive->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listViewLive->setEditTriggers(QAbstractItemView::NoEditTriggers);
    live->addWidget(listViewLive, 1);
    // The order of insertion fixes the page numbers that setRoom uses: 0 for this page, 1 for the
    // union page.
    stackedWidget->addWidget(pageLive);

    pageUnion = new QWidget(stackedWidget);
    pageUnion->setObjectName(QStringLiteral("pageUnion"));
    auto* unionPage = new QVBoxLayout(pageUnion);
    unionPage->setSpacing(5);
    unionPage->setContentsMargins(0, 10, 0, 0);
    widget_UnionMiniCard = new vBroMiniCardWidget(pageUnion);
    widget_UnionMiniCard->setObjectName(QStringLiteral("widget_UnionMiniCard"));
    widget_UnionMiniCard->setMinimumHeight(36);
    unionPage->addWidget(widget_UnionMiniCard);
    treeView = new QTreeView(pageUnion);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setStyleSheet(QLatin1String(kTreeStyle));
    treeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    treeView->setAutoScroll(false);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without indentation, user rows start at the same x as channel rows, so the icon span tested
    // in eventFilter can be a fixed range.
    treeView->setIndentation(0);
    // A double click means entering a channel (sltRoomClicked), so it must not fold the row as
    // well; folding goes through sltIndexIcoClicked.
    treeView->setExpandsOnDoubleClick(false);
    treeView->setHeaderHidden(true);
    unionPage->addWidget(treeView, 1);
    stackedWidget->addWidget(pageUnion);
    stackedWidget->setCurrentIndex(0);
}

void vNewUserList::resizeEvent(QResizeEvent* event)
{
    m_body->setGeometry(rect());
    QWidget::resizeEvent(event);
}

// The path is relative, so it is resolved against the process's working directory. If the file
// can't be opened, both scroll bars keep their current look.
void vNewUserList::applyScrollBarStyle()
{
    QFile file(QStringLiteral("ui/") + QStringLiteral("/qss/whiteScrollbar.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString style = QString::fromUtf8(file.readAll());
    listViewLive->verticalScrollBar()->setStyleSheet(style);
    treeView->verticalScrollBar()->setStyleSheet(style);
}

void vNewUserList::connectSources()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, &VLiveMgr::sigLiveUserInfoUpdated, listViewLive, [this] { listViewLive->update(); });
    connect(vRoomInfoManager::getInstance(), &vRoomInfoManager::sigRoomDataUpdate, this, &vNewUserList::updateRoomData);
    connect(live, &VLiveMgr::sigGetOriginUnionFinished, this, &vNewUserList::sltExpandUnionRoom);
    connect(&m_unionDelegate, &vUnionOnlineListDelegate::sigIndexIcoClicked, this, &vNewUserList::sltIndexIcoClicked);
    connect(&m_unionDelegate, &vUnionOnlineListDelegate::sigIndexDblClicked, this, &vNewUserList::sltRoomClicked);
    // String-based connections are matched by text at run time: a changed parameter type on either
    // side still compiles, and the connection then fails with only a runtime warning.
    connect(live, SIGNAL(sigSelectRoomLiveItem(int32_t, QString, QString, QString)), this,
            SLOT(sltSelectRoomLiveItem(int32_t, QString, QString, QString)));
    for (vBroMiniCardWidget* card : { widget_MiniCard, widget_UnionMiniCard }) {
        connect(card, &vBroMiniCardWidget::sigUpdateCardWidgetSize, this, &vNewUserList::sltSwitchMiniCardSize);
        connect(card, &vBroMiniCardWidget::sigOpenUserList, this, &vNewUserList::sigOpenBroUserList);
    }
}

// Group cards are requested for roomId, while the closing updateRoomData call works on
// lobbyRoomId(). If that is still empty, the title and counts wait for a later update signal.
void vNewUserList::setRoom(const QString& roomId)
{
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    QAbstractItemModel* model = rooms->getOnlineModel();
    if (roomType() == kLiveRoom) {
        if (rooms->findRoomInfo(roomId))
            listViewLive->setModel(model);
        stackedWidget->setCurrentIndex(0);
        widget_MiniCard->requestOnlineBroGroups(roomId);
    } else if (roomType() == kChannelRoom) {
        treeView->setModel(model);
        stackedWidget->setCurrentIndex(1);
        treeView->expandAll();
        // Hidden until sltExpandUnionRoom runs on sigGetOriginUnionFinished, which keeps the
        // expanding and scrolling out of sight.
        treeView->hide();
        widget_UnionMiniCard->requestOnlineBroGroups(roomId);
    }
    updateRoomData(roomId);
}

// Also the slot for sigRoomDataUpdate. The argument is ignored: a signal about any room refreshes
// the lobby's current one, and with no current room nothing happens.
void vNewUserList::updateRoomData(const QString& roomId)
{
    Q_UNUSED(roomId);
    const QString current = lobbyRoomId();
    if (current.isEmpty())
        return;
    if (roomType() == kLiveRoom) {
        const QSharedPointer<vRoomInfo> room = vRoomInfoManager::getInstance()->findRoomInfo(current);
        if (!room)
            return;
        // On a first entry the record comes with the room's online count,
        // after setRoom.
        if (!listViewLive->model())
            listViewLive->setModel(vRoomInfoManager::getInstance()->getOnlineModel());
        labelTitle->setText(room->getRoomName());
        requestHeatCard(current);
        labelOnlinesUser->setText(QStringLiteral("在线列表(%1)").arg(room->getOnlineCount()));
        widget_MiniCard->requestOnlineBroGroups(current);
    } else if (roomType() == kChannelRoom) {
        widget_UnionMiniCard->requestOnlineBroGroups(current);
    }
}

// The reply may come after this widget is gone, so the callback holds a QPointer, which is then
// null, instead of a raw this. A reply that can't be read leaves the old text.
void vNewUserList::requestHeatCard(const QString& roomId)
{
    const QPointer<vNewUserList> self(this);
    LiveRoomCmd_getHeatCardValue(roomId).then([self](const KxServerResponse& reply) {
        double value = 0;
        if (self && vRoomInfo::readHeatCardReply(reply, &value))
            self->updateHeatCard(value);
    });
}

// From 10000 up, the value is divided by 10000 and first printed with two significant digits:
// 12345 gives 1.2345, then "1.2w". The 'g' format switches to an exponent when the whole part
// needs more digits than that: 1234567 gives 123.4567, printed as 1.2e+02, so the text is made
// again without decimals as "123w". 10000 itself gives "1w", while 9999 stays "9999".
QString vNewUserList::heatText(double heat)
{
    if (heat < kTenThousand)
        return QString::number(heat, 'g', 6);
    const double tens = heat / kTenThousand;
    QString text = QString::number(tens, 'g', 2);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(tens, 'f', 0);
    return text + QLatin1Char('w');
}

// The value is stored in the record first, and the label then shows getHeatValue(), the record's
// own figure, not the argument. Without a record nothing changes.
void vNewUserList::updateHeatCard(double value)
{
    const QSharedPointer<vRoomInfo> room = vRoomInfoManager::getInstance()->findRoomInfo(lobbyRoomId());
    if (!room)
        return;
    room->setHeatCardValue(value);
    labelOnlines->setText(heatText(room->getHeatValue()));
}

// Detaching the live model matters for the next room: updateRoomData attaches a model only when
// the list has none.
void vNewUserList::clear()
{
    labelTitle->clear();
    labelOnlines->clear();
    listViewLive->setModel(nullptr);
    treeView->setModel(nullptr);
}

void vNewUserList::sltIndexIcoClicked(QModelIndex index)
{
    if (treeView->isExpanded(index)) {
        treeView->collapse(index);
        return;
    }
    const QString roomId = index.data(Qt::DisplayRole).toString();
    if (roomId == lobbyRoomId()) {
        treeView->expand(index);
        return;
    }
    // The model may change while the request runs. A persistent index follows its row and turns
    // invalid when the row is removed, where a plain QModelIndex would go stale.
    const QPersistentModelIndex row(index);
    const QPointer<QTreeView> view(treeView);
    vRoomInfoManager::getInstance()->requestOnlines(roomId, true).then([view, row] {
        if (view && row.isValid())
            view->expand(row);
    });
    vRoomInfoManager::getInstance()->requestChannelList(VLiveMgr::getInstance()->currentUnionId);
}

// Asks to enter the double-clicked channel. The anchor check comes first, so a user on the anchor
// list gets that message even for the channel they are already in.
void vNewUserList::sltRoomClicked(QString roomId)
{
    const QString userId = lobbyUserId();
    if (VLiveMgr::getInstance()->getCurrentAnchorIds().contains(userId)) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("你当前正在麦序上，无法进入频道"),
                                  false);
        return;
    }
    if (roomId == lobbyRoomId()) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("你已在该频道里"), false);
        return;
    }
    stEnterRoom record;
    record.roomId = roomId;
    emit VLiveMgr::getInstance()->sigEnterRoomByPanel(record);
}

// Shows the tree on the current channel whether or not its row was expanded
// already (a second channel of the same union keeps the rows).
void vNewUserList::sltExpandUnionRoom()
{
    // The cast also gives null when no model is set, as after clear(); the tree then stays as it
    // is.
    auto* model = qobject_cast<vUserTreeModel*>(treeView->model());
    if (!model)
        return;
    const QModelIndex row = model->indexOfUser(lobbyRoomId(), QString());
    if (row.isValid() && !treeView->isExpanded(row))
        treeView->expand(row);
    if (row.isValid())
        treeView->scrollTo(row, QAbstractItemView::PositionAtTop);
    // Outside the row checks, so the tree appears even when the current channel has no row.
    treeView->show();
}

// Selects a search hit in the page of the current room type. On the live page only users can be
// found, by id; in the tree a user needs parentId as the channel and id as the user, while a
// channel is given by id alone.
void vNewUserList::sltSelectRoomLiveItem(int32_t type, QString id, QString name, QString parentId)
{
    Q_UNUSED(name);
    QAbstractItemModel* model = vRoomInfoManager::getInstance()->getOnlineModel();
    if (id.isEmpty() || !model)
        return;
    QModelIndex row;
    QAbstractItemView* view = nullptr;
    if (roomType() == kLiveRoom && type == kSearchUser) {
        if (auto* users = qobject_cast<vUserListModel*>(model))
            row = users->indexOfUser(id);
        view = listViewLive;
    } else if (roomType() == kChannelRoom && (type == kSearchUser || type == kSearchChannel)) {
        auto* tree = qobject_cast<vUserTreeModel*>(model);
        if (tree && type == kSearchUser && !parentId.isEmpty())
            row = tree->indexOfUser(parentId, id);
        else if (tree && type == kSearchChannel)
            row = tree->indexOfUser(id, QString());
        view = treeView;
    }
    if (!view || !row.isValid())
        return;
    view->setCurrentIndex(row);
    view->scrollTo(row, QAbstractItemView::EnsureVisible);
}

void vNewUserList::sltSwitchMiniCardSize(bool isbig)
{
    const int height = isbig ? kCardSmall : kCardBig;
    // Both cards are set, so the height is the same after a change of page.
    widget_MiniCard->setFixedHeight(height);
    widget_UnionMiniCard->setFixedHeight(height);
}

// Installed on treeView only. Hover events set the cursor of this widget, and children without a
// cursor of their own show it; other tree events pass through untouched.
bool vNewUserList::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched)
        return false;
    const bool hover = event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave
        || event->type() == QEvent::HoverMove;
    if (watched == treeView && !hover)
        return false;
    if (watched == treeView && event->type() == QEvent::HoverMove) {
        // User rows have a channel as parent and so fail the test; empty space gives an invalid
        // index, whose parent is invalid too, and passes.
        const QPoint pos = static_cast<QHoverEvent*>(event)->pos();
        // A channel row or no row under the pointer, over the channel icon.
        if (!treeView->indexAt(pos).parent().isValid() && pos.x() >= kChannelIconLeft && pos.x() <= kChannelIconRight) {
            setCursor(Qt::PointingHandCursor);
            return true;
        }
    }
    setCursor(Qt::ArrowCursor);
    return false;
}
