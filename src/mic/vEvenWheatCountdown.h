#pragma once

#include <QWidget>

class QLabel;

// The badge over the video with the connect-mic time left.
class vEvenWheatCountdown : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatCountdown(QWidget* parent = nullptr);

    // Whole seconds, cut toward zero.
    void setRemainMs(int ms);
    QString text() const;

private:
    QLabel* m_label = nullptr;
};
