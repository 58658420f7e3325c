#pragma once

#include <QString>

// One member of a room: role and score.
class vRoomUserInfo
{
public:
    explicit vRoomUserInfo(const QString& userId = QString()) : m_userId(userId) {}

    QString getUserId() const { return m_userId; }
    int getJobId() const { return m_jobId; }
    void setJobId(int jobId) { m_jobId = jobId; }
    qint64 getScore() const { return m_score; }
    void setScore(qint64 score) { m_score = score; }

private:
    QString m_userId;
    int m_jobId = 0;
    qint64 m_score = 0;
};
