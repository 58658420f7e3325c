#pragma once

#include "VRoomHost.h"

#include <QWidget>

// A room window of plain widgets for a room part's tests: a camera area and a
// middle column; it counts the layout passes, and a test moves the room
// generation on as a room change would.
class CvFakeRoomHost : public VRoomHost
{
public:
    CvFakeRoomHost()
    {
        window.resize(1000, 700);
        cam = new QWidget(&window);
        cam->setGeometry(0, 0, 640, 360);
        mid = new QWidget(&window);
        mid->setGeometry(100, 0, 700, 600);
    }

    QWidget* roomWindow() override { return &window; }
    QWidget* cameraContainer() const override { return cam; }
    QWidget* midColumn() const override { return mid; }
    QWidget* pkLevelWidget() const override { return pkLevel; }
    void moveToCenter(QWidget*, int) override {}
    void locateWidgets() override { ++locates; }
    int roomGeneration() const override { return generation; }

    QWidget window;
    QWidget* cam = nullptr;
    QWidget* mid = nullptr;
    QWidget* pkLevel = nullptr;
    int locates = 0;
    int generation = 1;
};
