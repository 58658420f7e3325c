#include "VUnionChannelChooser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Names may come percent-encoded.
QString shownChannelName(const QString& name)
{
    return name.contains(QLatin1Char('%')) ? QUrl::fromPercentEncoding(name.toUtf8()) : name;
}
} // namespace

VUnionChannelChooser::VUnionChannelChooser(const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("unionChannelChooser"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("VUnionChannelChooser { background: #2b2b33; border-radius: 6px; }"
                                 "QLabel { color: white; } QListWidget { background: #1f1f26; color: white; }"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("label_chooserTitle"));
    layout->addWidget(title);
    auto* lists = new QHBoxLayout;
    m_unionList = new QListWidget(this);
    m_unionList->setObjectName(QStringLiteral("listWidget_unions"));
    m_channelList = new QListWidget(this);
    m_channelList->setObjectName(QStringLiteral("listWidget_channels"));
    lists->addWidget(m_unionList);
    lists->addWidget(m_channelList);
    layout->addLayout(lists);
    m_buttonRow = new QWidget(this);
    new QHBoxLayout(m_buttonRow);
    layout->addWidget(m_buttonRow);
    resize(420, 260);
    connect(m_unionList, &QListWidget::currentRowChanged, this, &VUnionChannelChooser::showUnion);
    connect(m_channelList, &QListWidget::currentRowChanged, this, &VUnionChannelChooser::chooseChannel);
}

void VUnionChannelChooser::addButton(QPushButton* button, bool action)
{
    button->setParent(m_buttonRow);
    m_buttonRow->layout()->addWidget(button);
    if (!action)
        return;
    m_actionButton = button;
    button->setEnabled(hasChoice());
}

void VUnionChannelChooser::setChannels(const QVector<stUnionChannel>& unions)
{
    m_unions = unions;
    m_unionRow = -1;
    m_channelRow = -1;
    {
        const QSignalBlocker blockUnions(m_unionList);
        const QSignalBlocker blockChannels(m_channelList);
        m_unionList->clear();
        m_channelList->clear();
        for (const stUnionChannel& entry : m_unions)
            m_unionList->addItem(entry.unionName.isEmpty() ? entry.unionId : shownChannelName(entry.unionName));
    }
    if (m_actionButton)
        m_actionButton->setEnabled(false);
    if (!m_unions.isEmpty())
        m_unionList->setCurrentRow(0);
}

bool VUnionChannelChooser::hasChoice() const
{
    return m_unionRow >= 0 && m_unionRow < m_unions.size() && m_channelRow >= 0
           && m_channelRow < m_unions.at(m_unionRow).rooms.size();
}

void VUnionChannelChooser::showUnion(int row)
{
    m_unionRow = row;
    m_channelRow = -1;
    {
        const QSignalBlocker block(m_channelList);
        m_channelList->clear();
        if (row >= 0 && row < m_unions.size()) {
            for (const stUnionRoom& room : m_unions.at(row).rooms) {
                const QString name = shownChannelName(room.roomName);
                m_channelList->addItem(QStringLiteral("%1 (%2)%3")
                                           .arg(name.isEmpty() ? room.roomId : name, room.roomId,
                                                room.needPwd ? QStringLiteral(" [密码]") : QString()));
            }
        }
    }
    if (m_actionButton)
        m_actionButton->setEnabled(false);
}

void VUnionChannelChooser::chooseChannel(int row)
{
    m_channelRow = row;
    if (m_actionButton)
        m_actionButton->setEnabled(hasChoice());
}
