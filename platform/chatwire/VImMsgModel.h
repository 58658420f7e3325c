#pragma once

#include "TIMConvType.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>

class VImMsg;

// The messages of one conversation by message key (ascending = oldest
// first) and its unread count. Held in a QSharedPointer; changed by the IM
// client only.
class VImMsgModel
{
public:
    // Messages kept per conversation; past it the oldest are dropped.
    static constexpr int kMaxMessages = 1000;

    VImMsgModel(const QString& convId, TIMConvType convType);

    QString getConvId() const;
    TIMConvType getConvType() const;

    quint64 getUnReadNum() const;
    void setUnReadNum(quint64 count);
    void addUnRead();

    QMap<quint64, QSharedPointer<VImMsg>> getMsgList() const;
    bool contains(quint64 key) const;
    // False (nothing changed) when the key is taken, the message is null, or
    // the model is full and the key older than every one held. A full model
    // drops its oldest message to take a newer one.
    bool insertMsg(quint64 key, const QSharedPointer<VImMsg>& msg);
    // Moves a message to a new key; false when from is missing or to taken.
    bool moveMsg(quint64 from, quint64 to);
    void clear();
    // 0 when empty.
    quint64 oldestKey() const;
    quint64 newestKey() const;

    // The server said there is no older history.
    bool isHistoryComplete() const;
    void setHistoryComplete(bool complete);

private:
    QString m_convId;
    TIMConvType m_convType = TIMConvInvalid;
    quint64 m_unread = 0;
    bool m_historyComplete = false;
    QMap<quint64, QSharedPointer<VImMsg>> m_msgs;
};
