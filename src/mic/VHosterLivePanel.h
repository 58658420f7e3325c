#pragma once

#include <QWidget>

// The host's choice of the union room to join.
class VHosterLivePanel : public QWidget
{
    Q_OBJECT
public:
    explicit VHosterLivePanel(QWidget* parent = nullptr);

    // Chosen rows into the union channel list.
    int m_unionRow = -1;
    int m_channelRow = -1;
};
