#pragma once

#include "stFightUser.h"

#include <QDialog>
#include <QList>

// The result panel shown over the room when a PK ends.
class VPKKillResult : public QDialog
{
    Q_OBJECT
public:
    explicit VPKKillResult(QWidget* parent = nullptr);

    void closeResult();
    // Fills the panel from the stored result, and counts down to its close.
    void applyResult();
    void startCloseCountdown();
    // Shows the panel unless its parent window is minimised.
    void showUnlessParentMinimized();

    int closeSeconds() const { return m_closeSeconds; }
    // Fills the panel: kind 0 win, 1 draw, 2 loss; the contributors and the own total.
    void toSetType(int kind, const QList<stFightUser>& users, int total);
    // Keeps a kill result (3 win, 4 loss), shown after the kill effect.
    void setResult(int kind, const QList<stFightUser>& users, int total);
    int kind() const { return m_kind; }
    int total() const { return m_total; }
    QList<stFightUser> users() const { return m_users; }
    // Opened by a result push (not by the room's entry).
    void setOpenedByPush(bool byPush) { m_byPush = byPush; }
    bool openedByPush() const { return m_byPush; }

signals:
    // A punishment phase follows the result.
    void sigPKResultStopForPunishment();

private:
    int m_closeSeconds = 0;
    int m_kind = -1;
    int m_total = 0;
    QList<stFightUser> m_users;
    bool m_byPush = false;
};
