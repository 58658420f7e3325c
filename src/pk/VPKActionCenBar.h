#pragma once

#include <QWidget>

// The prank bar between the two PK videos.
class VPKActionCenBar : public QWidget
{
    Q_OBJECT
public:
    explicit VPKActionCenBar(QWidget* parent = nullptr);
};
