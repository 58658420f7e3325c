/*
 * Lets the user pick a union and then one of its channels from two lists. A click on a union fills
 * the channel list, and a click there enables the action button. Both clicks remember a row and an
 * id, and the row getters compare these with a list fetched afresh, so a list that has changed
 * since the click gives -1 rather than a different entry. The buttons' names, text and extra style
 * come from the subclass, and their clicks are not connected here.
 */
#include "VUnionChannelChooser.h"

#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "VTitleFollower.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {
// The selectors match object names given in buildForm, so a renamed widget loses its look. The
// back button's name comes from the subclass and has to be one of the two listed here to get the
// picture.
const char kFormStyle[] = "#widget_container { background: white; border-radius: 8px; }"
                          "#label_selectLiveChannel { color: #222324; font-size: 16px; }"
                          "#label_union, #label_channel { color: #222324; font-size: 14px; }"
                          "QListWidget { border: 1px solid rgba(200,200,200,1); border-radius: 4px; color: #333333; }"
                          "QListWidget::item { font-size: 12px; height: 28px; }"
                          "QListWidget::item:selected { background: #E6F0FF; color: #0078FF; }"
                          "#pushButton_backToLiveOption, #pushButton_hosterGoBack { border: none;"
                          " image: url(:/live_kb_ic_back.png); }";

QListWidget* channelList(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
    list->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("blackScrollbar.qss")));
    return list;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* shown = new QLabel(text, parent);
    shown->setObjectName(QString::fromLatin1(name));
    shown->setGeometry(geometry);
    return shown;
}
} // namespace

VUnionChannelChooser::VUnionChannelChooser(const Names& names, QWidget* parent)
    : QWidget(parent)
{
    // The form comes first because the connections below need the two lists it creates.
    buildForm(names);
    connect(m_unionList, &QListWidget::itemClicked, this, &VUnionChannelChooser::onUnionClicked);
    connect(m_channelList, &QListWidget::itemClicked, this, &VUnionChannelChooser::onChannelClicked);
    // A child that is not hidden explicitly would appear together with its parent.
    hide();
}

void VUnionChannelChooser::buildForm(const Names& names)
{
    setObjectName(QStringLiteral("VGuildLivePanel"));
    setFixedSize(369, 370);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QString::fromLatin1(kFormStyle) + QString::fromLatin1(names.actionStyle));
    auto* container = new VTitleFollower(this);
    container->setObjectName(QStringLiteral("widget_container"));
    container->setGeometry(0, 0, 369, 370);
    container->setFollowTarget(this);
    auto* back = new QPushButton(container);
    back->setObjectName(QString::fromLatin1(names.backButton));
    back->setGeometry(16, 14, 24, 24);
    label(container, "label_selectLiveChannel", QStringLiteral("选择开播频道"), QRect(124, 14, 160, 24));
    label(container, "label_union", QStringLiteral(" 公会："), QRect(20, 52, 100, 20));
    m_unionList = channelList(container, "listWidget_union", QRect(20, 76, 156, 200));
    label(container, "label_channel", QStringLiteral("频道："), QRect(192, 52, 100, 20));
    m_channelList = channelList(container, "listWidget_channel", QRect(192, 76, 156, 200));
    // The caption is read as UTF-8 because it may hold Chinese text; the object names are read as
    // Latin-1.
    m_actionButton = new QPushButton(QString::fromUtf8(names.actionText), container);
    m_actionButton->setObjectName(QString::fromLatin1(names.actionButton));
    m_actionButton->setGeometry(84, 300, 200, 40);
    m_actionButton->setEnabled(false);
}

QVector<stUnionChannel> VUnionChannelChooser::currentUnions()
{
    return VLiveSession::room().unionChannelList();
}

int VUnionChannelChooser::unionRow() const
{
    const QVector<stUnionChannel> unions = currentUnions();
    // The row alone is not enough, since the list may have been reordered. If union A was clicked
    // in row 2 and B stands there now, the result is -1, even when A has only moved to row 3.
    if (m_unionRow < 0 || m_unionRow >= unions.size() || unions.at(m_unionRow).unionId != m_unionId)
        return -1;
    return m_unionRow;
}

int VUnionChannelChooser::channelRow() const
{
    const int row = unionRow();
    if (row < 0 || m_channelRow < 0)
        return -1;
    const QList<stUnionRoom>& rooms = currentUnions().at(row).rooms;
    if (m_channelRow >= rooms.size() || rooms.at(m_channelRow).roomId != m_roomId)
        return -1;
    return m_channelRow;
}

void VUnionChannelChooser::showEvent(QShowEvent* event)
{
    refill();
    QWidget::showEvent(event);
}

void VUnionChannelChooser::refill()
{
    m_unionList->clear();
    m_channelList->clear();
    // With the channel list emptied there is nothing to act on, so the button stays off until the
    // next channel click.
    m_actionButton->setEnabled(false);
    for (const stUnionChannel& entry : currentUnions())
        m_unionList->addItem(entry.unionName);
}

void VUnionChannelChooser::onUnionClicked(QListWidgetItem* item)
{
    m_channelList->clear();
    m_actionButton->setEnabled(false);
    const QVector<stUnionChannel> unions = currentUnions();
    const int row = m_unionList->row(item);
    m_unionRow = row;
    // Cleared before the range check: if the manager's list has shrunk since the widget was
    // filled, the id stays empty and no channels are added.
    m_unionId.clear();
    if (row < 0 || row >= unions.size())
        return;
    m_unionId = unions.at(row).unionId;
    for (const stUnionRoom& room : unions.at(row).rooms) {
        // Creating the item with the list as its parent appends it and makes the list its owner.
        // The rows therefore follow the order of rooms, which onChannelClicked relies on.
        auto* channel = new QListWidgetItem(room.roomName, m_channelList);
        if (room.needPwd)
            channel->setIcon(QIcon(QStringLiteral(":/ic_fjs.png")));
    }
}

void VUnionChannelChooser::onChannelClicked(QListWidgetItem* item)
{
    m_channelRow = m_channelList->row(item);
    const int row = unionRow();
    const QList<stUnionRoom> rooms = row >= 0 ? currentUnions().at(row).rooms : QList<stUnionRoom>();
    // If the union is no longer found or the row is out of range, the id becomes empty.
    m_roomId = m_channelRow >= 0 && m_channelRow < rooms.size() ? rooms.at(m_channelRow).roomId : QString();
    m_actionButton->setEnabled(true);
}
