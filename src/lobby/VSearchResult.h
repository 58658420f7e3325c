#pragma once

#include <QWidget>

// The anchor search result popup of the lobby search box; closes to 0 x 0
// when the live manager asks the search popups to hide.
class VSearchResult : public QWidget
{
    Q_OBJECT
public:
    explicit VSearchResult(QWidget* lobby = nullptr);
};
