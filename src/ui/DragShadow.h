#pragma once

#include <QImage>
#include <QWidget>

// Dotted outline, four pixels thick, that previews a window's new geometry
// while an edge is dragged; each dot inverts the screen under it.
class DragShadow : public QWidget
{
    Q_OBJECT
public:
    DragShadow();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor inverseAt(int x, int y) const;

    QImage screen; // the primary screen as grabbed at the last show
};
