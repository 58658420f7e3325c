#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

// One line of connect-mic news over the video, gone 3 seconds after the
// last text.
class VConnectMicResult : public QWidget
{
    Q_OBJECT
public:
    explicit VConnectMicResult(QWidget* parent = nullptr);

    // Sets the text, fits the pill to it and restarts the 3 seconds; the caller shows it.
    void showText(const QString& text);
    QString text() const;
    int remainingMs() const { return m_timer.remainingTime(); }

private:
    QLabel* m_label = nullptr;
    QTimer m_timer;
};
