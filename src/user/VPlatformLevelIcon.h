/*
 * A small label that shows a level and remembers it; level() is 0 until one is set.
 */
#pragma once

#include <QLabel>

// The platform-level badge.
class VPlatformLevelIcon : public QLabel
{
    Q_OBJECT
public:
    explicit VPlatformLevelIcon(QWidget* parent = nullptr);

    void setPlatformLevel(int level);
    int level() const { return m_level; }

private:
    int m_level = 0;
};
