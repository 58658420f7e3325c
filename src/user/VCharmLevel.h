#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The anchor's charm-level badge in the room header.
class VCharmLevel : public QWidget
{
    Q_OBJECT
public:
    explicit VCharmLevel(QWidget* parent = nullptr);
    ~VCharmLevel() override;

    void setCharmLevel(int level);
    int charmLevel() const { return m_level; }
    // The tooltip text for a level.
    QString setCharmToolTip(int level);

private:
    QLabel* m_levelLabel = nullptr;
    int m_level = 0;
};
