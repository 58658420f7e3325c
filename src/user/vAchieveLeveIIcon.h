#pragma once

#include <QLabel>

// The achievement-level badge.
class vAchieveLeveIIcon : public QLabel
{
    Q_OBJECT
public:
    explicit vAchieveLeveIIcon(QWidget* parent = nullptr);

    void setAchieveLevel(int level);
    int level() const { return m_level; }

private:
    int m_level = 0;
};
