#pragma once

#include <QWidget>

// The page of the anchor's PK level.
class VPkLevelInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VPkLevelInfoWidget(QWidget* parent = nullptr);

    // Asks for the anchor's PK level data before the page is shown.
    void reload();
};
