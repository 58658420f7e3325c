#pragma once

#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class VProtoBufMessage;
class WidgetFlash;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room's annual box: the animation of the current rain's kind, a badge
// with the number of waiting boxes and the seconds before the rain. At 0 and
// every ten seconds below it the box asks for fresh rain info. A left click
// opens the queue list.
class vAnnualBox : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualBox(QWidget* parent = nullptr);
    ~vAnnualBox() override;

    // A rain-info message (reply or push): the waiting boxes, the current
    // rain, its kind and the seconds left; no message or none waiting hides
    // the box.
    void applyRainInfo(VProtoMsgPtr pbMsg);
    // "RedPacketRainCmd.getRoomRedPacketRainInfo" for the room; a reply of a
    // room left since is dropped, a failure shows as a room toast.
    void requestRainInfo(const QString& roomId);
    // Back to the hidden, empty box.
    void reset();

    int boxNum() const { return num; }
    QString rainId() const { return m_rainId; }
    int rainType() const { return type; }
    int countdown() const { return m_countdown; }
    QString badgeText() const;
    bool badgeShown() const;
    QString countdownText() const;
    // The animation asked for last; empty once stopped.
    QString flashName() const { return m_flashName; }
    const QTimer& tickTimer() const { return timer; }

signals:
    void sigOpenAnnualBox();
    void sigHideAnnualBox();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void sltTimeOut();

private:
    void updateView();
    void updateCountdownText();
    void clearRain();

    QLabel* label_num = nullptr;
    QLabel* label_text = nullptr;
    WidgetFlash* widget_flash = nullptr;
    int num = 0;
    QString m_rainId;
    int m_countdown = 0;
    int type = 0;
    QTimer timer;
    QString m_flashName;
};
