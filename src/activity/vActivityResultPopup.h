#pragma once

#include "VDialogDrag.h"

#include <QTimer>
#include <QWidget>

class QPushButton;

// What the activity result popups share: widget_main in a margin-free
// layout, the single-shot 29 s close timer and dragging with the left button
// from a press above the drag band. Closing only hides the popup.
class vActivityResultPopup : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCloseMs = 29000;

    ~vActivityResultPopup() override;

    // (Re)starts the close timer.
    void startCloseTimer();
    // Stops the close timer and hides the popup.
    void closeResult();

    // Tests shorten the close period.
    void setClosePeriod(int ms) { m_closeMs = ms; }
    QTimer& closeTimer() { return m_closeTimer; }

protected:
    // dragBand: presses at this y or lower do not drag.
    vActivityResultPopup(QWidget* parent, const char* formName, int dragBand);

    // widget_main's style, applied at once also before the first show.
    void setMainStyle(const QString& style);
    // pushButton_ok at geometry, in style, with the form's font.
    QPushButton* addOkButton(const QRect& geometry, const QString& style);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    QWidget* m_main = nullptr;
    QTimer m_closeTimer;

private:
    VDialogDrag m_drag;
    int m_dragBand;
    int m_closeMs = kCloseMs;
};
