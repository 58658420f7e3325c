#pragma once

#include "BroSummonInfo.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class WidgetFlash;

// The brothers-group summon notice: the summoner and the anchor's room, a
// button that enters that room, closed after a 60-step countdown.
class vBroRoomSummonWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCountdown = 60;

    explicit vBroRoomSummonWidget(QWidget* parent = nullptr);
    ~vBroRoomSummonWidget() override;

    void showSummon(BroSummonInfo info);
    BroSummonInfo summon() const { return m_info; }
    int countdown() const { return m_countdown; }
    // The countdown's step, 1000 ms unless a test shortens it.
    void setTickInterval(int ms) { m_timer.setInterval(ms); }
    bool isCounting() const { return m_timer.isActive(); }

private slots:
    void sltTimeOut();
    void sltClose();

private:
    void setupUi();
    void playSummonFlash();
    void enterSummonRoom();
    void requestAvatar();
    void stopNotice();

    QWidget* widget = nullptr;
    QWidget* widget_bg = nullptr;
    WidgetFlash* widget_flash = nullptr;
    QWidget* widget_Name = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_text = nullptr;
    QPushButton* pushButton_summon = nullptr;
    QLabel* label_logo = nullptr;
    QLabel* label_title = nullptr;
    QPushButton* pushButton_close = nullptr;
    BroSummonInfo m_info;
    int m_countdown = kCountdown;
    QTimer m_timer;
};
