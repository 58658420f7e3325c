#pragma once

#include <QTimer>
#include <QWidget>

// The headline race's result for a viewer who did not win: a picture and an
// OK button; closing only hides it.
class vHeadlineTextResult : public QWidget
{
    Q_OBJECT
public:
    explicit vHeadlineTextResult(QWidget* parent = nullptr);
    ~vHeadlineTextResult() override;

    void startCloseTimer();
    void closeResult();

private:
    QTimer m_closeTimer;
};
