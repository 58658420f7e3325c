#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class VBadgeHoverTip;
class WidgetFlash;

// The wealth-level badge whose picture is the level's animation when it has one.
class VFunLevelIconDynamic : public QWidget
{
    Q_OBJECT
public:
    explicit VFunLevelIconDynamic(QWidget* parent = nullptr);
    ~VFunLevelIconDynamic() override;

    void setFunLevel(int level);
    // The name and the picture (animation or still) only, without number and colours.
    void setFunLevelPicture(int level);
    int level() const { return m_level; }
    QString levelName() const { return m_levelName; }
    void setTipEnabled(bool enabled);
    QString tipText() const;
    void showIconOnly();

private:
    void showPicture(int capped);

    QWidget* m_bg = nullptr;
    QWidget* m_container = nullptr;
    QLabel* m_levelLabel = nullptr;
    WidgetFlash* m_flash = nullptr;
    QLabel* m_icon = nullptr;
    QString m_levelName;
    VBadgeHoverTip* m_tip = nullptr;
    int m_level = 0;
};
