#pragma once

#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QMyButton;
class QProgressBar;
class vHeadlineToast;
struct KxServerResponse;

// The headline race's bar over the top of the gift panel: the room's headline
// value against the value that opens the highlight moment, and the seconds
// left in the phase, counted down here. It follows the signal hub and the
// gift manager's receiver changes (onSendUserChanged).
class vHeadlineProgress : public QWidget
{
    Q_OBJECT
public:
    explicit vHeadlineProgress(QWidget* parent);
    ~vHeadlineProgress() override;

    void setGiftId(const QString& giftId);
    void hideProgress();
    void refreshIfVisible();
    void onSendUserChanged(const QString& userId);
    // "HeadLineCmd.getBufferProcess" for the room and the selected gift.
    void requestBufferProcess();
    void startCountdown(int seconds);
    void onCountdownTick();
    void showToast();
    void hideToast();

    QString giftId() const { return m_giftId; }
    bool isProgressActive() const { return m_progressActive; }
    int leftSeconds() const { return m_leftTime; }
    bool isCountingDown() const { return m_countdownTimer.isActive(); }
    vHeadlineToast* ruleToast() const { return m_ruleToast.data(); }

private:
    void buildForm();
    void applyBufferReply(const KxServerResponse& reply);

    QLabel* m_boardLab = nullptr;
    QLabel* m_textLab = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QMyButton* m_pushButtonMsg = nullptr;
    QLabel* m_labelTime = nullptr;
    QString m_giftId;
    bool m_progressActive = false;
    QTimer m_countdownTimer;
    int m_leftTime = 0;
    QSharedPointer<vHeadlineToast> m_ruleToast;
};
