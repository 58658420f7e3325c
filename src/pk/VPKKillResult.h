#pragma once

#include "stFightUser.h"

#include <QDialog>
#include <QList>
#include <QSharedPointer>
#include <QTimer>

#include <memory>

namespace Ui {
class VPKKillResult;
}
class QEvent;
class QLabel;

// The result panel shown over the room when a PK ends: the outcome's
// animation, the anchor's name and PK value and the side's top three
// contributors. It closes after a countdown or when it loses activation.
class VPKKillResult : public QDialog
{
    Q_OBJECT
public:
    explicit VPKKillResult(QWidget* parent = nullptr);
    ~VPKKillResult() override;

    // Fills the panel: type 0 win, 1 draw, 2 loss, 3 kill win, 4 kill loss;
    // the side's contributors and the anchor's PK value. Plays the animation
    // and centres the panel over its parent.
    void toSetType(int type, const QList<stFightUser>& users, int pkValue);
    // Keeps a kill result, shown after the kill effect by applyResult.
    void setResult(int type, const QList<stFightUser>& users, int pkValue);
    void applyResult();
    // Closes the panel on the sixth tick from now.
    void startCloseCountdown();
    // Shows the panel unless its parent window is minimised.
    void showUnlessParentMinimized();
    // The end of the countdown leads into the punishment phase.
    void setStopForPunishment();
    // Closes the panel and ends the PK whatever the punishment flag says.
    void closeResult();
    // The display form of a PK value into text; the unit: 0 none,
    // 1 ten-thousands, 2 hundred-millions.
    static int formatPkValue(QString& text, int value);

    int closeSeconds() const { return m_countdown; }
    bool stopsForPunishment() const { return m_stopForPunishment; }
    int kind() const { return m_type; }
    int total() const { return m_pkValue; }
    QList<stFightUser> users() const { return m_users; }
    const QTimer& countdownTimer() const { return *m_countdownTimer; }
    const QTimer& infoTimer() const { return m_infoTimer; }

signals:
    // The panel closed with the punishment flag set.
    void sigPKResultStopForPunishment();
    // The panel closed and the PK is over: every PK widget can go, then the
    // room's layout after a PK. The room part hands both to the live manager.
    void sigClosepkAllWidget();
    void sigSetPanelStatusInClosePk();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void sltRunTimer();
    void sltTimerShowMain();

private:
    void autoClose();
    void stopAndClose();
    void endPk();
    void fillAnchor(int pkValue);
    void fillPlace(int place, const stFightUser& user);

    std::unique_ptr<Ui::VPKKillResult> ui;
    QSharedPointer<QTimer> m_countdownTimer;
    QTimer m_infoTimer;
    int m_countdown = 6;
    bool m_stopForPunishment = false;
    bool m_closed = false;
    int m_type = 0;
    QList<stFightUser> m_users;
    int m_pkValue = 0;
};
