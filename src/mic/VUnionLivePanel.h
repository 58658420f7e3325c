#pragma once

#include <QWidget>

// The union channel choice before a union live.
class VUnionLivePanel : public QWidget
{
    Q_OBJECT
public:
    explicit VUnionLivePanel(QWidget* parent = nullptr);

    // Chosen rows into the union channel list.
    int m_unionRow = -1;
    int m_channelRow = -1;
};
