#pragma once

#include "VDialogDrag.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

// The snow-rain failure popup: one picture that carries the message, with an
// OK button drawn on it. It closes itself 29 seconds after startCloseTimer;
// the press on the picture drags it.
class vFaildWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCloseMs = 29000;

    explicit vFaildWidget(QWidget* parent = nullptr);
    ~vFaildWidget() override;

    void startCloseTimer();

    const QTimer& closeTimer() const { return m_closeTimer; }
    bool isDragging() const { return m_drag.isPressed(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void closeByTimer();

    VDialogDrag m_drag;
    QTimer m_closeTimer;
    QLabel* m_label = nullptr;
    QPushButton* m_okButton = nullptr;
};
