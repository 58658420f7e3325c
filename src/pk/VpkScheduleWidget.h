#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The PK progress bar between the two anchors' videos.
class VpkScheduleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VpkScheduleWidget(QWidget* parent = nullptr);
    void resizeBar(int width, int height);
    bool isPunishmentOver() const;
    // Enters the punishment phase with seconds left: 0 the own side lost,
    // 1 a draw, 2 the own side won; other values keep the label.
    void startPunishment(int seconds, int result);
    void stopTimer();

    // The two anchors of a PK (own side first) and its phase; the scores
    // start again at 0 when the pair changes.
    void setPkInfo(int seconds, const QString& ownId, const QString& ownName, const QString& peerId,
                   const QString& peerName, bool bPunish);
    // The fight phase with seconds left; the countdown runs.
    void startFight(int seconds, bool startTimer);
    // A room's score: the own side when roomId is the watched room ("roomId").
    void setScore(const QString& roomId, int total);
    // True when either score is above the shown one.
    bool scoreIncreased(int ownTotal, int peerTotal) const;
    // True when an update is to be ignored: an id empty, a score negative, or
    // the same two anchors shown with either score below the shown one.
    bool isStaleScore(const QString& ownId, const QString& peerId, int ownTotal, int peerTotal) const;
    void startKillMoment(bool on, int seconds);
    void playKillSuccess();
    void setPropBuff(bool ownSide, const QDateTime& endTime, const QString& text);
    // The two anchors' avatars from the image cache.
    void loadLogos(const QString& ownId, const QString& peerId);
    bool isPunishment() const { return m_punish; }
    void stopCountdown();
    void restartCountdown();

    QString ownId() const { return m_ownId; }
    QString peerId() const { return m_peerId; }
    QString ownName() const;
    QString peerName() const;
    int ownScore() const { return m_ownScore; }
    int peerScore() const { return m_peerScore; }
    int seconds() const { return m_seconds; }
    int punishResult() const { return m_punishResult; }
    bool isCounting() const;
    bool isKillMoment() const { return m_killMoment; }
    int killSuccessCount() const { return m_killSuccess; }
    QString propBuffText(bool ownSide) const { return ownSide ? m_ownBuff : m_peerBuff; }
    QDateTime propBuffEnd(bool ownSide) const { return ownSide ? m_ownBuffEnd : m_peerBuffEnd; }

signals:
    void sigShowFight(bool show);

public slots:
    void sltActionBarTaopao(const QString& userId);

private:
    void sltRunTimer();

    QTimer* m_timer = nullptr;
    QLabel* m_ownName = nullptr;
    QLabel* m_peerName = nullptr;
    QLabel* m_ownNum = nullptr;
    QLabel* m_peerNum = nullptr;
    bool m_punish = false;
    int m_seconds = 0;
    int m_punishResult = -1;
    QString m_ownId;
    QString m_peerId;
    int m_ownScore = 0;
    int m_peerScore = 0;
    bool m_killMoment = false;
    int m_killSuccess = 0;
    QString m_ownBuff;
    QString m_peerBuff;
    QDateTime m_ownBuffEnd;
    QDateTime m_peerBuffEnd;
};
