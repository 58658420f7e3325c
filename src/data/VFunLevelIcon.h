#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPainter;
class VBadgeHoverTip;

// The still wealth-level badge (42x20): the level's picture over a capsule
// bar of the tier's colours with the level number.
class VFunLevelIcon : public QWidget
{
    Q_OBJECT
public:
    explicit VFunLevelIcon(QWidget* parent = nullptr);
    ~VFunLevelIcon() override;

    void setFunLevel(int level);
    int funLevel() const { return m_level; }
    QString levelName() const { return m_levelName; }
    void setTipEnabled(bool enabled);
    QString tipText() const;
    void showIconOnly();
    void setMouseHover(bool on);
    void setVerticalMargin(int margin);

    // The bar's sheet for a level; empty below 1.
    static QString getFunLevelStyle(int level);
    // Draws the badge at (x, y) and moves x past it (w + 27, w the level
    // name's width); the colour flag off draws it grey. Leaves the painter's
    // font, pen, brush and antialiasing changed.
    static void paintFunLevel(QPainter* painter, int& x, int y, int level, bool colour);

private:
    QWidget* m_bg = nullptr;
    QWidget* m_container = nullptr;
    QLabel* m_levelLabel = nullptr;
    QLabel* m_pic = nullptr;
    QString m_levelName;
    VBadgeHoverTip* m_tip = nullptr;
    int m_level = 0;
};
