#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

// Pause/play button, current and total time and the seek slider of a local
// player. The button text is the play state: "暂停" while playing.
class VPlayerSlider : public QWidget
{
    Q_OBJECT

public:
    explicit VPlayerSlider(QWidget* parent = nullptr);

    void resetTimes();
    // hours only when there are any: 00:00, 01:05, 1:02:05
    static QString timeText(qint64 ms);

signals:
    void sigPlay(bool isPlay);
    void sigSeek(int pos, int base);

public slots:
    void sltSetTotalTime(qlonglong iTime);
    void sltSetCurrentTime(qlonglong iTime);

protected slots:
    void sltPlayButton();
    void sltSliderMoved(int pos);
    void sltSliderPressed();
    void sltSliderReleased();

private:
    void buildForm();

    QPushButton* m_playButton = nullptr;
    QLabel* m_currentTime = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_totalTimeLabel = nullptr;
    qint64 m_totalTime = 0;
    int m_pressedValue = 0;
};
