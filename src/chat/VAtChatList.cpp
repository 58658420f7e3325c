/*
 * Builds a frameless popup that either lists the room's other online users or serves as a tip box,
 * and keeps a record of whom the user mentions. A sigInsertAtChat from VLiveMgr reaches
 * sltInsertAtChat, which files the user in three parallel lists and lets insertMention write
 * "@name " into the edit box. takeAtMessage later compares those lists with the text still in the
 * box. setTextEdit has to come first, since without an edit box a pick is ignored and the message
 * is empty. One index stands for one user in all three lists, so they must change together.
 */
#include "VAtChatList.h"

#include "VAtChatDelegate.h"
#include "VKitStyleFile.h"
#include "VLiveMgr.h"
#include "vRoomInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kTipHeight = 58;
constexpr int kRepaintMs = 1000;
const char kAtCloakName[] = "身披勇士斗篷的用户";
} // namespace

#include <algorithm>

VAtChatList::VAtChatList(QWidget* parent, bool tipMode)
    : QWidget(parent)
    , m_tipMode(tipMode)
    , m_listView(new QListView(this))
{
    setObjectName(QStringLiteral("VAtChatList"));
    setWindowTitle(QStringLiteral("VAtChatList"));
    resize(254, 202);
    setStyleSheet(
        QStringLiteral("#VAtChatList { background: rgba(255, 255, 255, 0); }"
                       "#listView_atchatlist { border-radius: 10px; background: rgb(255, 255, 255); padding: 8px; }"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_listView->setObjectName(QStringLiteral("listView_atchatlist"));
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pointer = new QLabel(this);
    pointer->setObjectName(QStringLiteral("label_shanjiao"));
    pointer->setFixedSize(15, 6);
    pointer->setPixmap(QPixmap(QStringLiteral(":/bg_shanjiao.png")));
    pointer->setScaledContents(true);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(12);
    row->addWidget(pointer);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_listView);
    layout->addLayout(row);
    // Tip mode ends here with no model, delegate, timer or VLiveMgr connections, so m_delegate and
    // m_repaintTimer stay null. The view lets mouse events through, so a press on it reaches
    // mousePressEvent and hides the box.
    if (m_tipMode) {
        m_listView->setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(kTipHeight);
        return;
    }
    m_delegate = new VAtChatDelegate(this);
    m_listView->setModel(vRoomInfoManager::getInstance()->getOtherOnlineModel());
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setUpdatesEnabled(true);
    m_listView->setItemDelegate(m_delegate);
    m_listView->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("blackScrollbar.qss")));
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, &VLiveMgr::sigUpdateAtChat, m_listView, [this] { m_listView->viewport()->update(); });
    connect(live, &VLiveMgr::sigInsertAtChat, this, &VAtChatList::sltInsertAtChat);
    m_repaintTimer = new QTimer(this);
    connect(m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_repaintTimer->start(kRepaintMs);
}

void VAtChatList::mousePressEvent(QMouseEvent* event)
{
    if (m_tipMode)
        hide();
    QWidget::mousePressEvent(event);
}

void VAtChatList::setTextEdit(QTextEdit* edit)
{
    m_editBox = edit;
}

void VAtChatList::sltInsertAtChat(const QString& userId, const QString& nickName, const QString& remarkName)
{
    qInfo() << "sltInsertAtChat" << userId << nickName << remarkName
            << (m_editBox ? m_editBox->toPlainText().size() : 0);
    if (!m_editBox || userId.isEmpty())
        return;
    // An open Qt::Popup takes the keyboard, so it must close before the edit box can receive
    // typing.
    hide();
    m_editBox->setFocus(Qt::OtherFocusReason);
    const QString shown = !remarkName.isEmpty() ? remarkName : !nickName.isEmpty() ? nickName : userId;
    const QString mention = QLatin1Char('@') + shown;
    const bool present = m_editBox->toPlainText().contains(mention);
    const int index = m_userIds.indexOf(userId);
    // Both conditions are needed. If the user was recorded but the mention has since been deleted
    // from the text, the names are refreshed in place and the mention is written again, without a
    // second entry.
    if (present && index >= 0)
        return;
    if (index < 0) {
        m_userIds.append(userId);
        m_nickNames.append(nickName);
        m_remarkNames.append(remarkName);
    } else {
        if (index >= m_nickNames.size() || index >= m_remarkNames.size())
            return;
        m_nickNames[index] = nickName;
        m_remarkNames[index] = remarkName;
    }
    insertMention(userId, mention);
}

void VAtChatList::insertMention(const QString& userId, const QString& mention)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    const QString text = user && user->isWarriorCloak() ? QLatin1Char('@') + QString::fromUtf8(kAtCloakName) : mention;
    m_editBox->insertPlainText(text + QLatin1Char(' '));
    m_editBox->activateWindow();
    m_editBox->setFocus(Qt::OtherFocusReason);
}

void VAtChatList::takeAtMessage(QString& message, QString& text, QStringList& userIds, QStringList& nickNames,
                                QStringList& names) const
{
    text = m_editBox ? m_editBox->toPlainText().simplified() : QString();
    message = text;
    userIds = m_userIds;
    nickNames = m_nickNames;
    names.clear();
    QList<int> dropped;
    // With remark "Bo" and nickname "Robert", "@Bo hi" becomes "@Robert hi" in message (3
    // characters replaced), while text keeps "@Bo hi". An entry with no nickname, or whose "@"
    // name is not found, is marked for removal.
    for (int i = 0; i < m_userIds.size(); ++i) {
        const QString remark = m_remarkNames.value(i);
        const QString nick = m_nickNames.value(i);
        const QString shown = remark.isEmpty() ? nick : remark;
        const int at = message.indexOf(QLatin1Char('@') + shown);
        if (nick.isEmpty() || at < 0 || i >= m_nickNames.size())
            dropped.append(i);
        else if (!remark.isEmpty())
            message.replace(at, remark.size() + 1, QLatin1Char('@') + nick);
        names.append(shown);
    }
    // Removal runs from the highest index down: with 1 and 3 dropped, removing 1 first would move
    // entry 3 to 2. Dropped entries were added to names as well, so the indexes fit all three
    // output lists.
    std::sort(dropped.begin(), dropped.end(), std::greater<int>());
    for (int i : dropped) {
        for (QStringList* list : { &userIds, &nickNames, &names }) {
            if (i < list->size())
                list->removeAt(i);
        }
    }
}

void VAtChatList::clearCandidates()
{
    m_userIds.clear();
    m_nickNames.clear();
    m_remarkNames.clear();
}
