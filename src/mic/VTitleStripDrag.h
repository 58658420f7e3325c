#pragma once

#include "VDialogDrag.h"

#include <QObject>

class QWidget;

// Left-button dragging of a frameless window by its title strip: a press
// whose y in the window lies in [top, bottom] starts the drag, moves with the
// button held move the window, the release ends it. A child of the window,
// watching its mouse events.
class VTitleStripDrag : public QObject
{
    Q_OBJECT
public:
    VTitleStripDrag(QWidget* window, int top, int bottom);

    bool isDragging() const { return m_drag.isPressed(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    int m_top;
    int m_bottom;
    VDialogDrag m_drag;
};
