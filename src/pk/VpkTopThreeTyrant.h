#pragma once

#include <QWidget>

// The top three fans of each PK side.
class VpkTopThreeTyrant : public QWidget
{
    Q_OBJECT
public:
    explicit VpkTopThreeTyrant(QWidget* parent = nullptr);
    // Empties the six avatars.
    void clear();
};
