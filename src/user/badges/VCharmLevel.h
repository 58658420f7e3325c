#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The charm-level badge (68x22): the level's icon over the left end of the
// tier's colour band.
class VCharmLevel : public QWidget
{
    Q_OBJECT
public:
    explicit VCharmLevel(QWidget* parent = nullptr);
    ~VCharmLevel() override;

    void setCharmLevel(int level);
    int charmLevel() const { return m_level; }
    // The tooltip text of a level, by tier name and the level within the tier.
    static QString setCharmToolTip(int level);
    void showIconOnly(int w, int h);
    void setMouseHover(bool on);

    static QString iconPicture(int level);
    // The band of a level; empty below 0.
    static QString bandPicture(int level);

private:
    QWidget* m_main = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_bg = nullptr;
    int m_level = 0;
};
