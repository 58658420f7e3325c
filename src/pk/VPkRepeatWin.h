#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class VPKRepeatWin;
}
class QLabel;

// The win-streak strip of the two PK anchors: a red half for a winning
// streak, a blue one for a losing streak, nothing for less than two.
class VPkRepeatWin : public QWidget
{
    Q_OBJECT
public:
    explicit VPkRepeatWin(QWidget* parent = nullptr);
    ~VPkRepeatWin() override;
    // Shows the two streaks: the watched room's anchor first.
    void setScore(int own, int opponent);
    // Hides and clears both streaks.
    void reset();
    bool isShowing() const { return m_shown; }
    int ownStreak() const { return m_own; }
    int peerStreak() const { return m_peer; }

private:
    static void showSide(QLabel* icon, QLabel* score, int value);
    static void hideSide(QLabel* icon, QLabel* score);

    std::unique_ptr<Ui::VPKRepeatWin> ui;
    bool m_shown = false;
    int m_own = 0;
    int m_peer = 0;
};
