#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <tuple>

// One message-centre message.
struct MessageInfo
{
    QString id;
    QString receiveId;
    QString senderId;
    QString thirdpartyId;
    bool read = false;
    int status = 0;
    int tabType = 0;
    QString msgId;
    QString msgTitle;
    QStringList msgParams;
    qint64 createTime = 0;
    QString viewSenderId;
    int newNum = 0;
};

inline bool operator==(const MessageInfo& a, const MessageInfo& b)
{
    return std::tie(a.id, a.receiveId, a.senderId, a.thirdpartyId, a.read, a.status, a.tabType, a.msgId, a.msgTitle,
                    a.msgParams, a.createTime, a.viewSenderId, a.newNum)
        == std::tie(b.id, b.receiveId, b.senderId, b.thirdpartyId, b.read, b.status, b.tabType, b.msgId, b.msgTitle,
                    b.msgParams, b.createTime, b.viewSenderId, b.newNum);
}

Q_DECLARE_METATYPE(MessageInfo)
