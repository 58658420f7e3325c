#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <memory>

class QCloseEvent;
class QLabel;
class QPushButton;
class QTimer;
class VPKPropBuff;
class WidgetFlash;

namespace Ui {
class VpkScheduleWidget;
}

// The PK score bar along the bottom of the video area: both anchors with
// their avatars, the two scores as a teal (own) and a red (peer) part split
// by the score ratio, the seconds left of the fight or the punishment, the
// kill moment's own countdown and both sides' prop bonuses.
class VpkScheduleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VpkScheduleWidget(QWidget* parent = nullptr);
    ~VpkScheduleWidget() override;

    // Shows a new PK (own side first) from 0 : 0 with its seconds left; the
    // countdown does not start here.
    void setPkInfo(int seconds, const QString& ownId, const QString& ownName, const QString& peerId,
                   const QString& peerName, bool bPunish);
    // The fight phase; keepTimer leaves the running countdown as it is (a
    // correction of the seconds).
    void startFight(int seconds, bool keepTimer);
    // The punishment phase: 0 the own side lost, 1 a draw, 2 the own side
    // won, other values decide by the shown scores. Ticks once at once.
    void startPunishment(int seconds, int result);
    void restartCountdown();
    void stopTimer();
    // A running countdown ends on "0"; a stopped one keeps its text.
    void stopCountdown();
    // A room's score: the own side when roomId is the watched room ("roomId").
    void setScore(const QString& roomId, int score);
    // True when either score is above the shown one.
    bool scoreIncreased(int ownTotal, int peerTotal) const;
    // True when an update is to be ignored: an id empty, a score negative, or
    // the same two anchors shown with either score below the shown one.
    bool isStaleScore(const QString& ownId, const QString& peerId, int ownTotal, int peerTotal) const;
    void startKillMoment(bool start, int seconds);
    void playKillSuccess();
    // Hands the bonus to the side's badge.
    void setPropBuff(bool ownSide, const QDateTime& endTime, const QString& text);
    // Loads each avatar not loaded yet from the image cache.
    void loadLogos(const QString& ownId, const QString& peerId);
    bool isPunishment() const { return m_punish; }
    bool isPunishmentOver() const;
    void showPunishFight();
    void resizeBar(int width, int height);

    // The own part's width of a bar of total width: 33 px at least for a
    // side with score, half for equal scores.
    static int ownPartWidth(int own, int peer, int total);

    QString ownId() const { return m_ownId; }
    QString peerId() const { return m_peerId; }
    QString ownName() const;
    QString peerName() const;
    int ownScore() const { return m_ownScore; }
    int peerScore() const { return m_peerScore; }
    int seconds() const { return m_seconds; }
    int killSeconds() const { return m_killSeconds; }
    // The last result 0..2 given to startPunishment; -1 in a fight.
    int punishResult() const { return m_punishResult; }
    bool isCounting() const;
    bool isKillMoment() const;
    bool isKillCounting() const;
    int killSuccessCount() const { return m_killSuccess; }
    bool logoLoaded(bool ownSide) const { return ownSide ? m_ownLogoLoaded : m_peerLogoLoaded; }
    QString propBuffText(bool ownSide) const { return ownSide ? m_ownBuff : m_peerBuff; }
    QDateTime propBuffEnd(bool ownSide) const { return ownSide ? m_ownBuffEnd : m_peerBuffEnd; }

signals:
    void sigShowFight(bool bPunish);

public slots:
    void sltRunTimer();
    void sltTimerKillMoment();
    void sltOpenPkRulesH5View();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void setBarWidths(int total);
    int parentBarWidth() const;
    void placeProgressFlash();
    void setTimeText(int seconds);
    void updatePunishText();
    void leaveKillLook();
    void playConnectFlash();
    void loadLogo(bool ownSide, const QString& userId, bool withDefault);
    void onLogoDownloaded(bool ownSide, const QString& userId, const QString& path);
    QLabel* logoLabel(bool ownSide) const { return ownSide ? m_greenLogo : m_redLogo; }

    std::unique_ptr<Ui::VpkScheduleWidget> ui;
    QLabel* m_myProgress = nullptr;
    QLabel* m_peerProgress = nullptr;
    QLabel* m_myLogo = nullptr;
    QLabel* m_peerLogo = nullptr;
    QLabel* m_greenLogo = nullptr;
    QLabel* m_redLogo = nullptr;
    QLabel* m_myName = nullptr;
    QLabel* m_peerName = nullptr;
    QLabel* m_myDesc = nullptr;
    QLabel* m_myNum = nullptr;
    QLabel* m_peerNum = nullptr;
    QLabel* m_peerDesc = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_phase = nullptr;
    QLabel* m_timeValue = nullptr;
    QLabel* m_killIcon = nullptr;
    QLabel* m_killTime = nullptr;
    WidgetFlash* m_connect = nullptr;
    WidgetFlash* m_flashProgress = nullptr;
    VPKPropBuff* m_buffLeft = nullptr;
    VPKPropBuff* m_buffRight = nullptr;
    QPushButton* m_rules = nullptr;

    QTimer* m_timer = nullptr;
    QTimer* m_killTimer = nullptr;
    int m_seconds = 0;
    int m_killSeconds = 0;
    QString m_ownId;
    QString m_peerId;
    int m_ownScore = 0;
    int m_peerScore = 0;
    bool m_punish = false;
    bool m_tenSeconds = false;
    bool m_ownLogoLoaded = false;
    bool m_peerLogoLoaded = false;
    int m_punishResult = -1;
    int m_killSuccess = 0;
    QString m_ownBuff;
    QString m_peerBuff;
    QDateTime m_ownBuffEnd;
    QDateTime m_peerBuffEnd;

    // Anchors read from the form.
    int m_barX = 0;
    int m_peerProgressY = 0;
    int m_connectY = 0;
    int m_connectWidth = 0;
    int m_peerLogoY = 0;
    int m_peerLogoWidth = 0;
    int m_peerDescY = 0;
    int m_peerDescWidth = 0;
    int m_peerNumY = 0;
    int m_peerNumWidth = 0;
    int m_peerNameY = 0;
    int m_peerNameWidth = 0;
    int m_redLogoY = 0;
    int m_redLogoWidth = 0;
    int m_timeY = 0;
    int m_timeWidth = 0;
    int m_phaseY = 0;
    int m_typeY = 0;
    int m_timeValueY = 0;
    int m_killIconY = 0;
    int m_myPartWidth = 0;
    int m_peerPartWidth = 0;
};
