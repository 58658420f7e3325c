#pragma once

#include <QWidget>

// The hot-search and recent-search popup of the lobby search box; closes to
// 0 x 0 when the live manager asks the search popups to hide.
class VSearchReco : public QWidget
{
    Q_OBJECT
public:
    explicit VSearchReco(QWidget* lobby = nullptr);
};
