#pragma once

#include <QLabel>

// The animated wealth-level badge (levels from 51 up).
class VFunLevelIconDynamic : public QLabel
{
    Q_OBJECT
public:
    explicit VFunLevelIconDynamic(QWidget* parent = nullptr);

    void setFunLevel(int level);
    int level() const { return m_level; }

private:
    int m_level = 0;
};
