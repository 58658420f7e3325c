#pragma once

#include "VDialogDrag.h"

#include <QWidget>

// The guard group's help window: five questions with their answers and the
// privileges picture; dragged by its 48-pixel header, closed (hidden) by its
// close button.
class VGuardsHelp : public QWidget
{
    Q_OBJECT
public:
    explicit VGuardsHelp(QWidget* parent = nullptr);

    bool isDragging() const { return drag.isPressed(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    VDialogDrag drag { VDialogDrag::Hold::LeftAmongOthers };
};
