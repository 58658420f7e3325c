#pragma once

#include <QTimer>
#include <QWidget>

struct ActivityInfo;
class QLabel;
class WidgetFlash;

// The room's red-envelope-rain box: the rain animation with the skin icon
// on top, a badge with the rains still to come and the seconds to the next
// one. It counts down by itself, asks for fresh activity-rain data every ten
// seconds, consumes a rain each time the count runs out and closes when none
// is left. A press on the icon opens the rain's page; a press elsewhere on
// the box asks for the rain's explanation (sigMouseClicked).
class vRedEnveLopeBox : public QWidget
{
    Q_OBJECT
public:
    explicit vRedEnveLopeBox(QWidget* parent = nullptr);
    ~vRedEnveLopeBox() override;

    // Resets the box and hides it with its animation (the room is left).
    void closeBox();

    // The countdown period; 1000 ms unless a test sets it.
    void setTickMs(int ms);
    int rainsLeft() const { return m_rainsLeft; }
    int secondsLeft() const { return m_secondsLeft; }
    QString pageUrl() const { return m_pageUrl; }
    bool counting() const { return m_countdown.isActive(); }
    WidgetFlash* flash() const { return webEngineView; }

signals:
    void sigMouseClicked();
    void sigIconMouseClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void sltUpdateTime();
    void sltRequestHongBaoRainInfoUpdate(ActivityInfo info);
    void sltActivityRainInfoUpdate(ActivityInfo info);
    void sltIconMouseClicked();

private:
    void buildForm();
    void resetBox();
    void setRedEnvelopeNum(int count);
    void setLeftTime(int seconds);
    void updateBox(int count, int milliseconds);
    // The page and the count of a record; false when it hid the box.
    bool takeRecord(const ActivityInfo& info);
    void playDefaultAnimation();
    void setBoxVisible(bool visible);
    void loadIcon(const QString& name);

    WidgetFlash* webEngineView = nullptr;
    QLabel* label_timerNum = nullptr;
    QLabel* label_Icon = nullptr;
    QLabel* label_redEnvelopeNum = nullptr;

    int m_rainsLeft = 0;
    QTimer m_countdown;
    int m_secondsLeft = 60;
    QString m_pageUrl;
    int m_tickMs = 1000;
};
