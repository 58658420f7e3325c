#pragma once

#include <QWidget>

class QLabel;

// The anchor's PK level in the room header.
class VPkLevel : public QWidget
{
    Q_OBJECT
public:
    explicit VPkLevel(QWidget* parent = nullptr);

    void setPkLevel(int level);
    void clearPkLevel();
    int pkLevel() const { return m_level; }

signals:
    // True when the header must make room for the level.
    void sigAdjustPkLevel(bool shown);

private:
    QLabel* m_label = nullptr;
    int m_level = 0;
};
