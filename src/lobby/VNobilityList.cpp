/*
 * Shows the room's nobles in a popup whose rows come from the live manager's model and are painted
 * by VNobilityDelegate. Scrolling to the bottom asks the manager for more nobles, with m_loading
 * holding back a second request until the first has settled. updateBuyButton refreshes what
 * depends on outside state: the button caption, the title and the choice between list and empty
 * notice. The popup hides itself when the mouse leaves it.
 */
#include "VNobilityList.h"

#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLobbyConfig.h"
#include "vNobleUserListModel.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The object name is set before the style, and the parent owns the label.
QLabel* formLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    return label;
}
} // namespace

VNobilityList::VNobilityList(QWidget* parent)
    : VArrowPopup(parent)
{
    // Has to run first: it creates the child widgets that the rest of the constructor uses through
    // their pointers.
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    widget_no->hide();
    // The path is relative to the working directory. If the file can't be opened, the scroll bar
    // keeps its default look.
    QFile style(QStringLiteral("ui/") + QStringLiteral("/qss/") + QStringLiteral("blackScrollbar.qss"));
    if (style.open(QIODevice::ReadOnly))
        listView_nobility->verticalScrollBar()->setStyleSheet(QString::fromUtf8(style.readAll()));
    connect(listView_nobility->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &VNobilityList::sltGetNobilityList);
    // The model belongs to the live manager and not to this popup, so its rows can change while
    // the popup is hidden.
    listView_nobility->setModel(VLiveMgr::getInstance()->getNobleUserListModel());
    listView_nobility->setSelectionMode(QAbstractItemView::SingleSelection);
    listView_nobility->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_nobility->setUpdatesEnabled(true);
    // The view does not take ownership of a delegate, so it is a member that lives as long as the
    // popup.
    listView_nobility->setItemDelegate(&m_delegate);
    connect(pushButtonBuyOrOpen, &QPushButton::clicked, this, &VNobilityList::onBuyOrOpenClicked);
}

void VNobilityList::buildForm()
{
    setObjectName(QStringLiteral("VNobilityListWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(290, 340);
    label_bg
        = formLabel(this, "label_bg", QRect(0, 10, 290, 330), QStringLiteral("background: white; border-radius: 4px;"));
    // The background starts at y = 10, which leaves a strip above it for the 10 pixel high arrow.
    // It goes to the bottom of the stack so that it covers no sibling.
    label_bg->lower();
    label_nobilityNm = formLabel(this, "label_nobilityNm", QRect(0, 25, 290, 22),
                                 QStringLiteral("font: 16px \"微软雅黑\"; color: rgba(35,33,41,1);"));
    label_nobilityNm->setAlignment(Qt::AlignCenter);
    label_nobilityNm->setText(QStringLiteral("贵宾席 (0)"));
    listView_nobility = new QListView(this);
    listView_nobility->setObjectName(QStringLiteral("listView_nobility"));
    listView_nobility->setGeometry(0, 55, 290, 224);
    listView_nobility->setStyleSheet(
        QStringLiteral("QListView { background: white; border: none; border-bottom-left-radius: 4px; "
                       "border-bottom-right-radius: 4px; }"
                       "QListView::item:hover, QListView::item:selected { background: #EDEFF2; border-radius: 8px;"
                       " margin: 2px 4px 2px 4px; }"));
    listView_nobility->viewport()->setCursor(Qt::PointingHandCursor);
    listView_nobility->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget_no = new QWidget(this);
    widget_no->setObjectName(QStringLiteral("widget_no"));
    // Same rectangle as the list and created after it, so the notice covers the list while it is
    // shown.
    widget_no->setGeometry(0, 55, 290, 224);
    QLabel* icon = formLabel(widget_no, "label_icon", QRect(87, 28, 115, 104),
                             QStringLiteral("background-image: url(:/gzhs.png); background-position: center;"));
    icon->setFixedSize(115, 104);
    QLabel* text = formLabel(widget_no, "label_txt", QRect(0, 154, 290, 34),
                             QStringLiteral("font: 12px \"微软雅黑\"; color: rgba(148,150,152,1);"));
    text->setAlignment(Qt::AlignCenter);
    text->setText(QStringLiteral("当前无贵宾入席,\n快成为贵宾入席就座吧!"));
    arrow()->setObjectName(QStringLiteral("label_jiantou"));
    arrow()->setFixedSize(16, 10);
    arrow()->setStyleSheet(QStringLiteral("border-image: url(:/bg_sj.png);"));
    arrow()->raise();
    pushButtonBuyOrOpen = new QPushButton(QStringLiteral("开通贵族"), this);
    pushButtonBuyOrOpen->setObjectName(QStringLiteral("pushButtonBuyOrOpen"));
    pushButtonBuyOrOpen->setGeometry(12, 280, 266, 46);
    pushButtonBuyOrOpen->setCursor(Qt::PointingHandCursor);
    pushButtonBuyOrOpen->setStyleSheet(QStringLiteral("QPushButton { background: #F0D29E; border-radius: 22px; color: "
                                                      "rgba(86,80,68,1); font: bold 16px \"微软雅黑\"; }"
                                                      "QPushButton:hover { background: #FFE1AD; }"));
}

void VNobilityList::moveIndicator(int x)
{
    setArrowX(x);
}

void VNobilityList::sltGetNobilityList(int value)
{
    // Only the very end of the scroll range loads more: with a maximum of 9, the value 8 does
    // nothing. Further signals are dropped while a request is running.
    if (value != listView_nobility->verticalScrollBar()->maximum() || m_loading)
        return;
    m_loading = true;
    VLiveMgr* live = VLiveMgr::getInstance();
    // The number of rows already held is sent as the index, so with 20 rows loaded the request
    // carries 20.
    const int index = live->getNobleUserListModel()->rowCount();
    // The reply may come after the popup has been destroyed. The QPointer is null by then, and the
    // flag is left alone.
    const QPointer<VNobilityList> self(this);
    const auto settle = [self, index] {
        qInfo() << "正在拉取贵族列表..." << index;
        if (self)
            self->m_loading = false;
    };
    // Success and failure settle alike; if a failed request kept m_loading set, no later scroll
    // could load anything.
    live->getNobleList(lobbyRoomId(), index).then(settle).fail(settle);
}

void VNobilityList::updateBuyButton()
{
    const QString userId = lobbyUserId();
    const QSharedPointer<vUserInfo> info = vUserInfoManager::getInstance()->getUserInfo(userId);
    // An id below 1 counts as no nobility, so 0 offers the purchase and 3 offers the privileges.
    // Without a user record the button keeps its last caption.
    if (info)
        pushButtonBuyOrOpen->setText(info->getNobleId() < 1 ? QStringLiteral("开通贵族") : QStringLiteral("查看特权"));
    else
        qInfo() << "获取个人信息失败!" << userId;
    VLiveMgr* live = VLiveMgr::getInstance();
    // The loaded rows decide between list and notice, while the title shows the manager's own
    // count, which does not depend on how far the list has been scrolled.
    if (live->getNobleUserListModel()->rowCount() > 0) {
        widget_no->hide();
        label_nobilityNm->setText(QStringLiteral("贵宾席 (%1)").arg(live->nobleCount));
    } else {
        widget_no->show();
        label_nobilityNm->setText(QStringLiteral("贵宾席"));
    }
    // A change back to 0 also reaches sltGetNobilityList, which ignores it as long as the maximum
    // is above 0.
    listView_nobility->verticalScrollBar()->setValue(0);
}

void VNobilityList::onBuyOrOpenClicked()
{
    // The record is read again at the click, so the signal carries the current noble id even if
    // the caption is older. Without a record the click does nothing.
    const QSharedPointer<vUserInfo> info = vUserInfoManager::getInstance()->getUserInfo(lobbyUserId());
    if (info)
        emit VLiveMgr::getInstance()->sigOpenNobleIntroduce(info->getNobleId(), false);
}

void VNobilityList::leaveEvent(QEvent* event)
{
    hide();
    VArrowPopup::leaveEvent(event);
}
