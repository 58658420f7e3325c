#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include "E_VoteTabType.h"
#include "VDialogDrag.h"

class LabelToast;
class MaskWidget;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class VInstanceOwner;
class vVoting;

// The room's vote window, one for the program: the running vote and the
// history of finished votes. It owns the throttled request of the running
// vote, the paged history and the free-ticket votes, and hosts the vote
// dialogs over a mask.
class voteMenu : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static voteMenu* getInstance();

    // Forgets the last request time and a pending request.
    void resetVoteInfoRequest();
    // The running vote of the configured room, at most once a second: a call
    // within a second of the last one is made when the second is over.
    void requestVoteInfo();
    // The first page of the history.
    void requestVoteHistory();
    // Casts ticketNum free tickets for the option of the running vote.
    void freeTicketVote(const QString& optionId, int ticketNum);
    void showToast(const QString& text);
    // A vote dialog as a centred child over the mask; the caller shows it.
    void showDialog(QWidget* dialog);

    // The tab checked now.
    E_VoteTabType currentTab() const;
    bool voteInfoRequested() const { return m_voteInfoRequested; }
    bool voteInfoPending() const { return m_voteInfoPending; }
    bool historyLoading() const { return m_historyLoading; }
    bool freeVoteRequested() const { return m_freeVoteRequested; }
    vVoting* votingPanel() const { return votingWidget; }
    MaskWidget* mask() const { return m_mask; }
    LabelToast* toast() const { return m_toast; }
    const QVector<QWidget*>& recordCards() const { return m_recordCards; }
    // The refresh period while shown (5000 ms) and the throttle (1000 ms).
    void setRefreshIntervalMs(int ms) { m_refreshTimer.setInterval(ms); }
    void setThrottleMs(int ms);

signals:
    // A relay: a row whose anchor avatar is ready tells every row.
    void sigSetAnchorLogo(const QString& anchorId, const QPixmap& logo);

public slots:
    void openVoteMenu(E_VoteTabType tabType = E_VoteTab_Default, bool bOnlyShowed = false);
    void sltShowToast(const QString& text);

protected slots:
    void sltToggledVoting(bool checked);
    void sltToggledRecord(bool checked);
    void sltShowVoteHistory(int index);
    void sltHasVoting(bool bHasVoting);
    void sltRequestVoteHistoryByScrollBar(int value);
    void sltTimerVotingInfo();
    void sltTimerDelayRequestVoteInfo();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    voteMenu();
    ~voteMenu() override;

    void buildForm();
    void buildVotingPage();
    void buildRecordPage();
    void showVotingTab();
    void updateCenterStyle();
    void setTabLook(bool voting);
    void setCenterBox(bool box);
    void showVoteRecords(int index);
    void clearRecords();
    void centreOnScreenArea();

    // The form.
    QFrame* frame = nullptr;
    QLabel* label_voting = nullptr;
    QLabel* label_record = nullptr;
    QLabel* label_top = nullptr;
    QWidget* widget_center = nullptr;
    QStackedWidget* stackedWidget_center = nullptr;
    QWidget* page_voting = nullptr;
    QScrollArea* scrollArea_voting = nullptr;
    vVoting* votingWidget = nullptr;
    QWidget* widget_noStyle_voting = nullptr;
    QWidget* page_record = nullptr;
    QScrollArea* scrollArea_record = nullptr;
    QWidget* recordWidget = nullptr;
    QWidget* widget_noStyle_record = nullptr;
    QPushButton* pushButton_close = nullptr;
    QRadioButton* radioButton_voting = nullptr;
    QRadioButton* radioButton_record = nullptr;

    VDialogDrag m_drag { VDialogDrag::Hold::LeftAmongOthers };
    LabelToast* m_toast = nullptr;
    QVBoxLayout* m_recordLayout = nullptr;
    QVector<QWidget*> m_recordCards;
    bool m_historyLoading = false;
    MaskWidget* m_mask = nullptr;
    bool m_freeVoteRequested = false;
    QTimer m_refreshTimer;
    bool m_voteInfoRequested = false;
    QDateTime m_lastVoteInfoTime;
    QTimer m_delayTimer;
    bool m_voteInfoPending = false;
};
