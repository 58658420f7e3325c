#include "VImMsgModel.h"

#include "VImMsg.h"

VImMsgModel::VImMsgModel(const QString& convId, TIMConvType convType)
    : m_convId(convId)
    , m_convType(convType)
{
}

QString VImMsgModel::getConvId() const
{
    return m_convId;
}

TIMConvType VImMsgModel::getConvType() const
{
    return m_convType;
}

quint64 VImMsgModel::getUnReadNum() const
{
    return m_unread;
}

void VImMsgModel::setUnReadNum(quint64 count)
{
    m_unread = count;
}

void VImMsgModel::addUnRead()
{
    ++m_unread;
}

QMap<quint64, QSharedPointer<VImMsg>> VImMsgModel::getMsgList() const
{
    return m_msgs;
}

bool VImMsgModel::contains(quint64 key) const
{
    return m_msgs.contains(key);
}

bool VImMsgModel::insertMsg(quint64 key, const QSharedPointer<VImMsg>& msg)
{
    if (!msg || m_msgs.contains(key))
        return false;
    if (m_msgs.size() >= kMaxMessages) {
        if (key < m_msgs.firstKey())
            return false;
        m_msgs.erase(m_msgs.begin());
    }
    m_msgs.insert(key, msg);
    return true;
}

bool VImMsgModel::moveMsg(quint64 from, quint64 to)
{
    if (from == to)
        return m_msgs.contains(from);
    if (!m_msgs.contains(from) || m_msgs.contains(to))
        return false;
    m_msgs.insert(to, m_msgs.take(from));
    return true;
}

void VImMsgModel::clear()
{
    m_msgs.clear();
    m_unread = 0;
    m_historyComplete = false;
}

quint64 VImMsgModel::oldestKey() const
{
    return m_msgs.isEmpty() ? 0 : m_msgs.firstKey();
}

quint64 VImMsgModel::newestKey() const
{
    return m_msgs.isEmpty() ? 0 : m_msgs.lastKey();
}

bool VImMsgModel::isHistoryComplete() const
{
    return m_historyComplete;
}

void VImMsgModel::setHistoryComplete(bool complete)
{
    m_historyComplete = complete;
}
