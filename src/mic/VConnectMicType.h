#pragma once

#include <QWidget>

// The viewer's choice between a voice and a video mic connection.
class VConnectMicType : public QWidget
{
    Q_OBJECT
public:
    explicit VConnectMicType(QWidget* parent = nullptr);

    // Back to the first choice before the window is shown again.
    void reset();
};
