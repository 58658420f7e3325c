#pragma once

#include <QWidget>

// The win-streak badge of the two PK anchors.
class VPkRepeatWin : public QWidget
{
    Q_OBJECT
public:
    explicit VPkRepeatWin(QWidget* parent = nullptr);
    // Shows the two streaks: the watched room's anchor first.
    void setScore(int own, int opponent);
    // Hides and clears both streaks.
    void reset();
    bool isShowing() const { return m_shown; }
    int ownStreak() const { return m_own; }
    int peerStreak() const { return m_peer; }

private:
    bool m_shown = false;
    int m_own = 0;
    int m_peer = 0;
};
