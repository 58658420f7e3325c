#pragma once

#include <QMetaType>
#include <QString>

// One chat-record report waiting for its send to come back.
struct ChatReportRecord
{
    QString chatInfo;
    int chatType = 0;
    QString roomId;
    int roomStatus = 0;
    QString receiverId;
    bool filterStatus = false;
    // The own send it belongs to (0: none).
    quint64 sendId = 0;
};

Q_DECLARE_METATYPE(ChatReportRecord)
