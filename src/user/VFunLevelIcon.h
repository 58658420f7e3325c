#pragma once

#include <QString>
#include <QWidget>

class QPainter;

// The wealth-level badge: a pill with the level's short name (or its
// picture when the level's still picture is on disk).
class VFunLevelIcon : public QWidget
{
    Q_OBJECT
public:
    explicit VFunLevelIcon(QWidget* parent = nullptr);

    // Paints the pill at (x, y) and advances x past it; a level of 0 or less
    // paints nothing. mode 0: 20 px high, any other: the compact 16 px.
    static void paintFunLevel(QPainter* painter, int& x, int& y, int level, int mode);
    static QSize pillSize(int level, int mode);

    void setFunLevel(int level);
    int funLevel() const { return m_level; }
    QString levelName() const { return m_name; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_level = 0;
    QString m_name;
};
