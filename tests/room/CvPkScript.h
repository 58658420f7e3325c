/*
 * Builds a fixed list of push messages and sends them through a local server, one per timer tick.
 * The static builders each return a message name with its fields, steps() strings them together,
 * and play() takes that list and starts the timer. Each tick runs next(), which sends one step and
 * stops at the end of the list or at the first push refused. The object and its server must
 * outlive the play, and the thread needs a running event loop. The position only moves forward, so
 * an object serves for one play().
 */
#pragma once

// A PK between the demo rooms 880003 (anchor 10002) and LP10006 (anchor 10006)
// as the servers push it: the invitation, a heartbeat each second, the two
// rooms' scores through every kill-moment state, the special events, the
// result, punishment and end, then a second PK ended early and a third one
// the peer anchor flees.

#include "VDevServer.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>

class CvPkScript
{
public:
    using Step = QPair<QString, QVariantMap>;

    static QString ownRoom() { return QStringLiteral("880003"); }
    static QString peerRoom() { return QStringLiteral("LP10006"); }
    static QString ownAnchor() { return QStringLiteral("10002"); }
    static QString peerAnchor() { return QStringLiteral("10006"); }

    static Step invite(int type, int duration = 0)
    {
        return { QStringLiteral("LiveResult.InviteActionBroadcast"),
                 { { "inviterId", ownAnchor() },
                   { "inviterName", QStringLiteral("演示主播") },
                   { "inviteeId", peerAnchor() },
                   { "inviteeName", QStringLiteral("对战主播") },
                   { "type", type },
                   { "duration", duration },
                   { "title", QStringLiteral("PK挑战") },
                   { "content", QStringLiteral("来一场PK吧") },
                   { "waitFightDuration", 15 } } };
    }
    static Step heartbeat(int type, int duration)
    {
        return { QStringLiteral("LiveResult.FightHeartBeatBroadcast"), { { "type", type }, { "duration", duration } } };
    }
    // The two countdowns depend on killStatus: 0 gives 30 seconds to enter, 1 gives 20 seconds to
    // succeed, and the others, -1 included, leave both at 0.
    static Step rank(const QString& roomId, int total, int killStatus)
    {
        return { QStringLiteral("LiveResult.FightRankInfo"),
                 { { "roomId", roomId },
                   { "total", total },
                   { "isChange", true },
                   { "userInfos",
                     QVariantList { QVariantMap {
                         { "userId", "10001" }, { "userName", "演示观众" }, { "funLevel", 5 }, { "score", total } } } },
                   { "killMomentStatus", killStatus },
                   { "remainSecondToEnterKillMoment", killStatus == 0 ? 30 : 0 },
                   { "pkLeadValue", total / 2 },
                   { "remainSecondToSuccessKill", killStatus == 1 ? 20 : 0 },
                   { "targetPkValue", 5000 },
                   { "propCountDown", 10 },
                   { "bufferText", QStringLiteral("积分加成") } } };
    }
    // The name follows from secondId: any id but the own anchor's gets the peer's name.
    static Step special(int type, const QString& secondId)
    {
        return { QStringLiteral("LiveResult.FightSpecialBroadcast"),
                 { { "userId", "10001" },
                   { "userName", QStringLiteral("演示观众") },
                   { "secondId", secondId },
                   { "secondName", secondId == ownAnchor() ? QStringLiteral("演示主播") : QStringLiteral("对战主播") },
                   { "type", type } } };
    }
    // Always seen from the own anchor: total is its score, fightTotal the peer's. Only type 6
    // carries a countdown, which the heartbeats of type 6 after it continue from 60.
    static Step win(int type, int total, int fightTotal, int killEnd = 0)
    {
        return { QStringLiteral("LiveResult.FightWinInfoBroadcast"),
                 { { "userId", ownAnchor() },
                   { "total", total },
                   { "fightId", peerAnchor() },
                   { "fightTotal", fightTotal },
                   { "type", type },
                   { "countDown", type == 6 ? 60 : 0 },
                   { "userInfos",
                     QVariantList { QVariantMap {
                         { "userId", "10001" }, { "userName", "演示观众" }, { "funLevel", 5 }, { "score", total } } } },
                   { "pkKillMomentEnd", killEnd } } };
    }
    static Step flee(const QString& userId)
    {
        return { QStringLiteral("LiveResult.FleeFightBroadcast"), { { "userId", userId }, { "fightId", "f1" } } };
    }

    // The whole script, one step a second when played.
    static QList<Step> steps()
    {
        QList<Step> list { invite(0), invite(2, 30) };
        int total = 0;
        for (int second = 30; second > 0; --second) {
            list << heartbeat(5, second);
            // Scores come at 30, 25, 20, 15, 10 and 5, so total climbs from 400 to 2400. The own
            // room's status runs 0, 1, 2, 3, 0, 1; at 10 it is (30 - 10) / 5 % 4 = 0. The peer
            // room has half the score and stays at -1.
            if (second % 5 == 0) {
                total += 400;
                list << rank(ownRoom(), total, (30 - second) / 5 % 4) << rank(peerRoom(), total / 2, -1);
            }
            // 12 is no multiple of 5, so the special events fall between the scores of 15 and 10.
            if (second == 12)
                list << special(1, peerAnchor()) << special(2, ownAnchor());
        }
        // The punishment is cut to two beats, 60 and 59, before type 7 closes it.
        list << win(6, total, total / 2) << heartbeat(6, 60) << heartbeat(6, 59) << win(7, total, total / 2);
        list << invite(2, 30) << heartbeat(5, 30) << win(8, 100, 0);
        list << invite(2, 30) << heartbeat(5, 30) << flee(peerAnchor()) << flee(ownAnchor());
        return list;
    }

    // Plays the steps to every session, one each intervalMs; done(true) after the last.
    explicit CvPkScript(VDevServer& server)
        : m_server(server)
    {
    }
    void play(int intervalMs, std::function<void(bool)> done)
    {
        m_steps = steps();
        m_done = std::move(done);
        // The first step goes out after one interval, not at once.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { next(); });
        m_timer.start(intervalMs);
    }
    int sent() const { return m_sent; }

private:
    void next()
    {
        // The end is noticed on the tick after the last step, so done(true) comes one interval
        // later. The timer stops first, so done is called only once.
        if (m_sent >= m_steps.size()) {
            m_timer.stop();
            if (m_done)
                m_done(true);
            return;
        }
        // Counted before the push, so sent() includes a step that was refused: if the fifth fails,
        // it returns 5.
        const Step& step = m_steps.at(m_sent++);
        if (!m_server.sendPush(QString(), step.first, step.second)) {
            m_timer.stop();
            if (m_done)
                m_done(false);
        }
    }

    VDevServer& m_server;
    QTimer m_timer;
    QList<Step> m_steps;
    std::function<void(bool)> m_done;
    int m_sent = 0;
};
