#pragma once

#include "stConnectMicBoxInfo.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;
class WidgetFlash;
class vJointVideoBoxWidget;
class vJointVideoProgressBar;

// The treasure-box bar of two anchors' joined rooms: both sides' diamonds on
// the progress strip, up to three boxes along it, the countdown, and an
// arrow over a side whose diamonds just grew. It keeps the last two
// snapshots and asks the server again when a phase ends or a box opened.
class vJointVideoWidget : public QWidget
{
    Q_OBJECT
public:
    // Width fractions of the boxes by their place on the bar.
    static constexpr double kBoxPositions[3] = { 0.4011, 0.6209, 0.9601 };

    explicit vJointVideoWidget(QWidget* parent = nullptr);
    ~vJointVideoWidget() override;

    // A new snapshot from a push (fromBroadcast: the statuses shown stay for
    // the box ids already known) or a reply.
    void updateBoxInfo(const VProtoMsgPtr& pbMsg, bool fromBroadcast);
    // Asks the server for the room's snapshot; a refused or failed request is dropped.
    void requestBoxInfo();
    // Hides the bar and stops its countdown.
    void closeBar();

    int getConnectMicLeftTime() const { return m_current.connectMicLeftTime; }
    QString getInviterId() const { return m_current.inviterId; }
    QString getInviteeId() const { return m_current.inviteeId; }
    // The box can be opened: the box countdown is the connection's.
    bool isBoxOpenPhase() const { return m_current.connectMicLeftTime == m_current.leftTime; }

    const stConnectMicBoxInfo& currentInfo() const { return m_current; }
    const stConnectMicBoxInfo& previousInfo() const { return m_previous; }
    bool lastFromBroadcast() const { return m_fromBroadcast; }
    bool countdownRunning() const { return m_countdown.isActive(); }
    vJointVideoProgressBar* progressBar() const { return m_schedule; }
    // The box widget of a box id (null when no list named it).
    vJointVideoBoxWidget* boxWidget(int boxId) const;
    QList<int> boxIds() const { return m_boxes.keys(); }
    WidgetFlash* inviterArrow() const { return m_arrowFirst; }
    WidgetFlash* inviteeArrow() const { return m_arrowSecond; }
    // The countdown's period (1000 ms; tests shorten it).
    void setTickInterval(int ms) { m_countdown.setInterval(ms); }

signals:
    // The connection time left after each second of the countdown.
    void sigConnectMicLeftChanged(int leftMs);

public slots:
    void sltScheduleWidgetSizeChanged();
    void sltTimeout();
    void sltBoxOpened();
    void sltFlashTimeoutFirst();
    void sltFlashTimeoutSecond();

private:
    void buildForm();
    void updateLayout();
    void updateProgress();
    void layoutBoxes();
    void playArrowFlash(WidgetFlash* arrow, const QString& name, int x);

    QHBoxLayout* m_horizontalLayout = nullptr;
    QVBoxLayout* m_verticalLayout = nullptr;
    QSpacerItem* m_verticalSpacer = nullptr;
    vJointVideoProgressBar* m_schedule = nullptr;
    stConnectMicBoxInfo m_current;
    stConnectMicBoxInfo m_previous;
    WidgetFlash* m_arrowFirst = nullptr;
    QTimer m_arrowFirstTimer;
    WidgetFlash* m_arrowSecond = nullptr;
    QTimer m_arrowSecondTimer;
    QMap<int, QPointer<vJointVideoBoxWidget>> m_boxes;
    QTimer m_countdown;
    bool m_fromBroadcast = false;
};
