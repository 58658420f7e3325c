#pragma once

#include <QWidget>

// The result panel of a drum-and-flower game.
class vMultiAnchorConnectMicBeatGameResultWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiAnchorConnectMicBeatGameResultWidget(QWidget* parent = nullptr);
};
