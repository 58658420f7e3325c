#pragma once

#include <QWidget>

// The notice that a video mic connection failed.
class VideoConnetMicFailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoConnetMicFailWidget(QWidget* parent = nullptr);
};
