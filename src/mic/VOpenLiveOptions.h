#pragma once

#include <QWidget>

// The open-live settings: title, logo, camera, live mode and live type.
class VOpenLiveOptions : public QWidget
{
    Q_OBJECT
public:
    explicit VOpenLiveOptions(QWidget* parent = nullptr);

    // Shows the settings with the current video parameters.
    void showOptions();
};
