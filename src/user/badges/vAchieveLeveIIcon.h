#pragma once

#include <QObjectCleanupHandler>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPainter;

// The achievement-level badge (25x25, levels 1..50 in five tiers): the tier's
// picture with the level's digits at its bottom right.
class vAchieveLeveIIcon : public QWidget
{
    Q_OBJECT
public:
    explicit vAchieveLeveIIcon(QWidget* parent = nullptr);
    ~vAchieveLeveIIcon() override;

    void setAchieveLevel(int level);
    int level() const { return m_level; }
    // Draws the badge at (x, y - 4) and moves x by 28; nothing below level 1.
    static void makeAchievePixmap(QPainter* painter, int& x, int& y, int level);
    static QString tierPicture(int level);
    static QString digitPicture(QChar digit);

private:
    QLabel* m_ico = nullptr;
    QHBoxLayout* m_digits = nullptr;
    QObjectCleanupHandler m_digitLabels;
    int m_level = 0;
};
