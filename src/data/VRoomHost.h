#pragma once

class QWidget;

// What a feature's room part reaches of the room window: the form's widgets
// it places its own children in, centring over the middle column, the
// window's layout pass and the room generation. The room window implements it; a part's test fakes it.
class VRoomHost
{
public:
    virtual ~VRoomHost() = default;

    // The window itself: the parent of a part's children until its
    // construction steps place them in the form.
    virtual QWidget* roomWindow() = 0;
    // The video area and the middle column of the form.
    virtual QWidget* cameraContainer() const = 0;
    virtual QWidget* midColumn() const = 0;
    // The anchor's PK level (a VPkLevel) in the room header.
    virtual QWidget* pkLevelWidget() const = 0;

    // Centres a widget on the middle column, yOffset pixels lower.
    virtual void moveToCenter(QWidget* widget, int yOffset) = 0;
    // Places every child that floats over the form.
    virtual void locateWidgets() = 0;
    // Grows at every room entry and leave: a reply asked for at an older
    // value belongs to a room no longer shown.
    virtual int roomGeneration() const = 0;
};
