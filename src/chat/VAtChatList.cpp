#include "VAtChatList.h"

#include <QDebug>
#include <QTextEdit>

#include <algorithm>

VAtChatList::VAtChatList(QWidget* parent, bool tipMode) : QWidget(parent), m_tipMode(tipMode)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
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
    hide();
    m_editBox->setFocus(Qt::OtherFocusReason);
    const QString shown = !remarkName.isEmpty() ? remarkName : !nickName.isEmpty() ? nickName : userId;
    const QString mention = QLatin1Char('@') + shown;
    const bool present = m_editBox->toPlainText().contains(mention);
    const int index = m_userIds.indexOf(userId);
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
    insertMention(mention);
}

void VAtChatList::insertMention(const QString& mention)
{
    m_editBox->insertPlainText(mention + QLatin1Char(' '));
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
    std::sort(dropped.begin(), dropped.end(), std::greater<int>());
    for (int i : dropped) {
        for (QStringList* list : {&userIds, &nickNames, &names}) {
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
