/*
 * Draws the win or loss streak of both PK sides from signed numbers, where a positive value counts
 * wins and a negative one losses. setScore stores and paints both sides, and reset returns them to
 * the hidden state the constructor sets up.
 */
#include "VPkRepeatWin.h"

#include "ui_VPkRepeatWin.h"

#include <QDebug>
#include <QPixmap>

VPkRepeatWin::VPkRepeatWin(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VPKRepeatWin>())
{
    ui->setupUi(this);
    // Clicks go through the strip to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideSide(ui->label_myicon, ui->label_myscore);
    hideSide(ui->label_peericon, ui->label_peerscore);
    // setScore shows only the labels, so showing the strip itself is up to its owner.
    hide();
}

VPkRepeatWin::~VPkRepeatWin() = default;

void VPkRepeatWin::setScore(int own, int opponent)
{
    qInfo() << "VPkRepeatWin::setScore" << own << opponent;
    // Records that scores were set since the last reset, even if both streaks are too short to be
    // drawn.
    m_shown = true;
    m_own = own;
    m_peer = opponent;
    showSide(ui->label_myicon, ui->label_myscore, own);
    showSide(ui->label_peericon, ui->label_peerscore, opponent);
}

void VPkRepeatWin::reset()
{
    m_shown = false;
    m_own = 0;
    m_peer = 0;
    hideSide(ui->label_myicon, ui->label_myscore);
    hideSide(ui->label_peericon, ui->label_peerscore);
}

void VPkRepeatWin::showSide(QLabel* icon, QLabel* score, int value)
{
    // Values from -1 to 1 are no streak and also clear an earlier one.
    if (value > -2 && value < 2) {
        hideSide(icon, score);
        return;
    }
    const bool winning = value >= 2;
    icon->setPixmap(QPixmap(winning ? QStringLiteral(":/pk_ic_ls.png") : QStringLiteral(":/pk_ic_lb.png")));
    score->setStyleSheet(winning
                             ? QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                              "stop:0 rgba(255, 22, 105, 255), stop:1 rgba(255, 22, 105, 0));")
                             : QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                              "stop:0 rgba(35, 104, 255, 0.9), stop:1 rgba(35, 104, 255, 0));"));
    // A loss streak is negated for display, so -3 reads 已连败：3.
    score->setText(
        (winning ? QStringLiteral("已连胜：%1") : QStringLiteral("已连败：%1")).arg(winning ? value : -value));
    icon->show();
    score->show();
}

void VPkRepeatWin::hideSide(QLabel* icon, QLabel* score)
{
    score->clear();
    icon->hide();
    score->hide();
}
