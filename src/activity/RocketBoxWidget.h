#pragma once

#include "ActivityInfo.h"
#include "RocketBoxFialedWidget.h"
#include "RocketBoxOpenInfo.h"
#include "RocketBoxSuccessWidget.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class WidgetFlash;

// The room's rocket box: a 50 x 50 button with the number of waiting boxes
// and the seconds left of the current one. A left click (200 ms after the
// last press) asks to open the current box once; the answer shows the prize
// or the empty-box popup.
class RocketBoxWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 1020;
    static constexpr int kClickMs = 200;

    explicit RocketBoxWidget(QWidget* parent = nullptr);
    ~RocketBoxWidget() override;

    // Back to no box: hidden until the next box info.
    void resetBox();
    // Closes the gift and empty-box popups (the room is left).
    void closePopups();

    unsigned remainingSeconds() const { return m_remaining; }
    unsigned boxNum() const { return m_boxNum; }
    bool isOpened() const { return m_opened; }
    bool refreshPending() const { return m_refreshPending; }
    QString boxId() const { return m_boxId; }
    const QTimer& countdownTimer() const { return m_countdown; }
    const QTimer& clickTimer() const { return m_click; }
    RocketBoxSuccessWidget& successPopup() { return m_success; }
    RocketBoxFialedWidget& failedPopup() { return m_failed; }

signals:
    void sigMoveToPackage();

public slots:
    void sltUpdateInfo(const ActivityInfo& info);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void sltUpdateTime();
    void sltOpenBox(bool success, const RocketBoxOpenInfo& info);
    void sltRequest();

private:
    void buildForm();
    void setOpened(bool opened);
    void setBoxNum(unsigned num);
    void setOverTime(unsigned seconds);
    void showRemaining();
    void playIdle();
    // False when the user keeps the cloak on.
    bool takeOffCloak();

    WidgetFlash* webEngineView = nullptr;
    QLabel* labelImage = nullptr;
    QLabel* labelNum = nullptr;
    QLabel* labelTime = nullptr;
    QTimer m_countdown;
    QTimer m_click;
    unsigned m_remaining = 0;
    unsigned m_boxNum = 0;
    bool m_opened = false;
    bool m_refreshPending = false;
    QString m_boxId;
    RocketBoxSuccessWidget m_success;
    RocketBoxFialedWidget m_failed;
};
