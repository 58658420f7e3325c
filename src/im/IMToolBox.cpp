/*
 * Shows one contact group as a header that folds a list open and shut, with a placeholder for an
 * empty group. The box is built without a group; setType then picks the model, the delegate and
 * the placeholder. Model changes and header clicks both measure the list through calcListHeight
 * and choose between list and placeholder, with m_expanded remembering whether the box is open.
 */
#include "IMToolBox.h"

#include "vFriendChatManager.h"
#include "VImPort.h"
#include "VKitStyleFile.h"
#include "VListView.h"
#include "VLiveSession.h"
#include "vUserListModel.h"

#include <QVBoxLayout>

namespace {
constexpr int kContactRowHeight = 56;

// The result can be null, so callers that use the model check it first.
vUserListModel* groupModel(int type)
{
    return VLiveSession::im().contactListModel(type);
}
} // namespace

IMToolBox::IMToolBox(QWidget* parent)
    : QWidget(parent)
    , m_header(this)
    , m_noStyle(this)
{
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_header.setFixedSize(325, 40);
    m_layout->addWidget(&m_header);
    m_listView = new VListView;
    m_layout->addWidget(m_listView);
    m_listView->hide();
    m_listView->setResizeMode(QListView::Adjust);
    // The list never scrolls by itself. sltAdjustSize gives it the height of all its rows, and
    // scrolling is left to whatever contains the box.
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setCursor(Qt::PointingHandCursor);
    const QString listStyle = VKitStyleFile::read(QStringLiteral("listView.qss"));
    if (!listStyle.isEmpty())
        m_listView->setStyleSheet(listStyle);
    m_layout->addWidget(&m_noStyle);
    m_noStyle.hide();
    setLayout(m_layout);

    m_repaintTimer.setInterval(200);
    connect(&m_repaintTimer, &QTimer::timeout, this, [this] { update(); });
    m_repaintTimer.start();

    // The group is not known yet, so the box listens to all four models. A change in another group
    // merely repeats a harmless measurement.
    for (int type : { E_Friend, E_CloseFriend, E_Stranger, E_GroupChat }) {
        if (vUserListModel* model = groupModel(type))
            connect(model, &vUserListModel::sigUserListChanged, this, &IMToolBox::sltAdjustSize);
    }
    connect(VLiveSession::getInstance(), &VLiveSession::sigFinishGetFirList, this, &IMToolBox::sltAdjustSize);
    // m_type is read at the time of the press, so the signal carries the group set later by
    // setType.
    connect(m_listView, &VListView::sigMousePress, this, [this] { emit sigSelected(m_type); });
    connect(&m_header, &vIMToolBoxChild::sigMouseClicked, this, &IMToolBox::sltMouseClickedIMToolBox);
}

IMToolBox::~IMToolBox()
{
    // The list view goes before the delegates it paints with.
    delete m_listView;
}

vFriendChatDelegate& IMToolBox::friendDelegate(int groupIndex)
{
    // Index 0 is strangers, 1 friends and anything else close friends. setType passes type - 1, so
    // type 2 selects the friend delegate.
    return groupIndex == 0 ? m_strangerDelegate : groupIndex == 1 ? m_friendDelegate : m_closeFriendDelegate;
}

void IMToolBox::setType(int type)
{
    m_header.setTitle(chatGroupTitle(type));
    m_type = E_ChatGroupType(type);
    // A type outside this range gets a title and a placeholder but no model, and calcListHeight
    // then keeps returning the stored height.
    if (type >= E_Stranger && type <= E_GroupChat) {
        m_listView->setModel(groupModel(type));
        m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
        m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_listView->setUpdatesEnabled(true);
        if (type == E_GroupChat) {
            m_listView->setItemDelegate(&m_groupDelegate);
        } else {
            vFriendChatDelegate& delegate = friendDelegate(type - 1);
            delegate.setGroupIndex(type - 1);
            // The view does not take ownership of a delegate; these are members and have to
            // outlive it.
            m_listView->setItemDelegate(&delegate);
        }
    }
    if (type == E_CloseFriend) {
        m_noStyle.setImage(QStringLiteral("/messageIcon/ic_qst_07.png)"));
        m_noStyle.setText(QStringLiteral("暂无亲密好友\n多跟主播互动互动吧"));
    } else {
        m_noStyle.setImage(QStringLiteral("/messageIcon/ic_qst_06.png)"));
        m_noStyle.setText(QStringLiteral("你都不主动，怎么会有故事"));
    }
    // A model filled before the box was typed announces nothing more.
    sltAdjustSize();
}

void IMToolBox::updateRedPoint()
{
    m_header.setRedPoint(vFriendChatManager::getInstance()->getUnreadCount(m_type) > 0);
}

void IMToolBox::updateListVisibility()
{
    if (calcListHeight() == 0 && m_expanded) {
        m_listView->hide();
        m_noStyle.show();
    } else {
        m_noStyle.hide();
    }
}

int IMToolBox::calcListHeight()
{
    if (m_type < E_Stranger || m_type > E_GroupChat)
        return m_listHeight;
    vUserListModel* model = groupModel(m_type);
    // Three contacts give 3 * 56 = 168 pixels. A missing model counts as empty.
    m_listHeight = model ? model->rowCount() * kContactRowHeight : 0;
    return m_listHeight;
}

void IMToolBox::sltAdjustSize()
{
    const int height = calcListHeight();
    m_listView->setFixedHeight(height);
    if (height == 0) {
        m_listView->hide();
        // m_expanded is left as it is when the group is empty. An open box shows the placeholder,
        // and once a first contact arrives the next call swaps it for the list. A folded box just
        // takes the new height.
        m_noStyle.setVisible(m_expanded);
    } else if (m_expanded) {
        m_listView->show();
        m_noStyle.hide();
    }
    update();
}

void IMToolBox::sltMouseClickedIMToolBox()
{
    // With no rows the list stays hidden and cannot tell whether the box is open, so m_expanded is
    // flipped directly and the placeholder follows it.
    if (calcListHeight() == 0) {
        m_listView->hide();
        m_expanded = !m_expanded;
        m_header.setSelected(m_expanded);
        m_noStyle.setVisible(m_expanded);
        return;
    }
    // Must be read before setVisible changes it: a hidden list means this click opens the box.
    // isHidden is the list's own flag, so it holds even if the page is not on screen.
    m_expanded = m_listView->isHidden();
    m_listView->setVisible(m_expanded);
    m_header.setSelected(m_expanded);
    m_listView->clearSelection();
}
