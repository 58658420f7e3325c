#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QLabel;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// Title bar of the dragon activity: the top-user title (the period's time
// left, the anchor's and the top contributor's values) or the top-one title
// (the anchor leads the period, or no longer does).
class vDragonTitle : public QWidget
{
    Q_OBJECT
public:
    explicit vDragonTitle(QWidget* parent = nullptr);
    ~vDragonTitle() override;

    // A period runs for this room; the join push shows the entry button only then.
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // A rank push: the values stored; shown only when the push names both users.
    void updateTopUser(VProtoMsgPtr pbMsg);
    // A top-one push ("isTopOne" true when absent).
    void updateInfo(VProtoMsgPtr pbMsg);

    int remainSecond() const { return m_remainSecond; }
    qint64 score() const { return m_score; }
    bool isTopOne() const { return m_isTopOne; }
    // The activity page, only below the H5 server.
    QString url() const { return m_url; }
    QString timeText() const;

private:
    void refresh(int seconds);

    QLabel* m_timeLabel = nullptr;
    bool m_active = false;
    int m_remainSecond = 0;
    qint64 m_differ = 0;
    qint64 m_score = 0;
    qint64 m_subScore = 0;
    bool m_isTopOne = false;
    QString m_url;
};
