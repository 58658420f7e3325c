#pragma once

#include "E_DataUpdateType.h"

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// One row of a union room's live queue: the anchor's name and place in the
// queue ("审批中" for an application under review), or for the anchor live
// now a live marker and the remaining live time. At 0 the row asks the room
// cache for the live list again, 3 s later.
class VLiveListItem : public QWidget
{
    Q_OBJECT
public:
    VLiveListItem(const QString& name, int seconds, int order, const QString& userId, QWidget* parent = nullptr);

    QString userId() const { return m_userId; }
    QString anchorName() const { return m_name; }
    int order() const { return m_order; }
    int seconds() const { return m_seconds; }
    bool isShownAsLive() const { return m_live; }
    bool isCountingDown() const;
    bool isRefreshPending() const;

    void setAnchorName(const QString& name);
    // The row of the anchor live now.
    void showAsLive();
    void onUserInfoChanged(const QString& userId, E_DataUpdateType type);

public slots:
    void sltControlMic(bool isControlMic);
    void sltCountdown();

private:
    QString m_userId;
    QTimer* m_countdown = nullptr;
    QTimer* m_refresh = nullptr;
    int m_seconds = 0;
    int m_order = 0;
    QString m_name;
    bool m_live = false;
    QLabel* m_indicator = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_timer = nullptr;
    QLabel* m_orderLabel = nullptr;
};
