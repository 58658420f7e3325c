#pragma once

#include <QWidget>

class QLabel;
class VBadgeHoverTip;

// The platform-level badge (37x22): the band's picture over a pill of the
// band's colours with the level number; bands of five levels, 1..30.
class VPlatformLevelIcon : public QWidget
{
    Q_OBJECT
public:
    explicit VPlatformLevelIcon(QWidget* parent = nullptr);
    ~VPlatformLevelIcon() override;

    void setPlatformLevel(int level);
    int level() const { return m_level; }
    void setTipEnabled(bool enabled);
    QString tipText() const;
    void showIconOnly(int width, int height);
    void setMouseHover(bool on);

    // The band's pill sheet and picture of a level (clamped to 1..30).
    static QString bandStyle(int level);
    static QString bandPicture(int level);

private:
    QWidget* m_bg = nullptr;
    QLabel* m_rect = nullptr;
    QLabel* m_pic = nullptr;
    VBadgeHoverTip* m_tip = nullptr;
    int m_level = 0;
};
