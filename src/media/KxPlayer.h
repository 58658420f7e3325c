#pragma once

#include "FFPlayer.h"

#include <QWidget>

class QLabel;
class VPlayerSlider;

// The video player window: frames of its FFPlayer scaled to the window's
// height on black, with the slider along the bottom. Plays http, https and
// rtsp addresses only.
class KxPlayer : public QWidget
{
    Q_OBJECT

public:
    explicit KxPlayer(QWidget* parent = nullptr);
    ~KxPlayer() override;

    void play(const QString& url);
    void stop();
    static bool isPlayableUrl(const QString& url);

    FFPlayer& player() { return m_player; }
    // Frames shown since construction.
    int shownFrames() const { return m_shownFrames; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void showFrame(const QImage& image);

    QLabel* m_label = nullptr;
    FFPlayer m_player;
    VPlayerSlider* m_slider = nullptr;
    int m_shownFrames = 0;
};
