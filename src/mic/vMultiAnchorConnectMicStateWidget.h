#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The state bar of a multi-anchor connection at the bottom of the video
// area: "即将开始", the game or topic while it runs, "结果展示", the kind
// icon and a mm:ss countdown; ten seconds before the end of a running
// drum-and-flower game it asks the room for its countdown effect.
class vMultiAnchorConnectMicStateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiAnchorConnectMicStateWidget(QWidget* parent = nullptr);

    void reset();
    void setLeftSeconds(int seconds) { m_leftSeconds = seconds; }
    // type 0 chat, 1 drum-and-flower game; state 1 to 4 of the game.
    void setState(int type, const QString& title, int state);

    bool countdownRunning() const;

signals:
    void sigTenSFlash();

public slots:
    void sltTimeout();

private:
    void setBackground(const QString& picture);
    void showWaiting();
    void startCountdown();
    void refresh();
    void showTime();

    QWidget* m_widget = nullptr;
    QLabel* m_labelIcon = nullptr;
    QLabel* m_labelTitle = nullptr;
    QLabel* m_labelTime = nullptr;
    int m_type = 0;
    int m_state = -1;
    int m_leftSeconds = 0;
    QString m_title;
    QSharedPointer<QTimer> m_countdown;
    bool m_flashed = false;
    bool m_startShown = false;
};
