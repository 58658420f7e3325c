#pragma once

#include <QObject>

class QPoint;
class QRect;
class QSize;

// Places the windows that nothing placed, as a desktop's window manager
// would where there is none: a top-level window without a parent that was
// never moved shows centred on the available area of its screen the first
// time. Pop-ups, tool tips and windows over a parent keep their own places.
class VDefaultPlacement : public QObject
{
    Q_OBJECT
public:
    // Watches the application's windows from now on (once).
    static void install();
    // The top left of a window of this size centred on the area.
    static QPoint centred(const QSize& size, const QRect& area);
    // rect moved the least so that it lies inside area; one larger than the
    // area keeps its top left inside.
    static QRect keptInside(const QRect& rect, const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VDefaultPlacement(QObject* parent);
};
