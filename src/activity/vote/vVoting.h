#pragma once

#include "stVoteGift.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class vVoteAnchorMulipleGift;
class vVoteAnchorSingleGift;
class vVoteSelectConfirm;
class vVoteSubjectGift;
class vVotingItem;
struct stVotingInfo;

// The current-vote tab of the vote menu: title, kind line, countdown, one
// row per option and the viewer's own votes. Every record of the signal hub
// refreshes the rows (the same vote) or rebuilds them; a click on a row
// becomes a dialog inside the menu or a free-ticket vote sent in batches.
class vVoting : public QWidget
{
    Q_OBJECT
public:
    explicit vVoting(QWidget* parent = nullptr);
    ~vVoting() override;

    QString currentVoteId() const { return m_currentVoteId; }
    bool hasVoting() const { return m_hasVoting; }
    // Empties the panel and closes its dialogs; the labels stay.
    void resetVoting();

    const QVector<vVotingItem*>& optionItems() const { return m_items; }
    vVoteSelectConfirm* selectConfirm() const;
    vVoteSubjectGift* subjectGift() const;
    vVoteAnchorSingleGift* anchorSingleGift() const;
    vVoteAnchorMulipleGift* anchorMulipleGift() const;
    qint64 endTime() const { return m_endTime; }
    bool countdownRunning() const { return m_countdown.isActive(); }
    int pendingFreeVotes() const { return m_pendingFree; }
    // The free-vote batch period (1000 ms).
    void setFreeBatchMs(int ms) { m_freeTimer.setInterval(ms); }

signals:
    void sigHasVoting(bool bHasVoting);
    void sigShowToast(const QString& text);
    void sigShowVoteFree(const QString& voteId, const QString& optionId, int number);

public slots:
    void sltShowVotingInfo(const stVotingInfo& votingInfo);
    void sltTimerVotingTimeout();
    void sltVoteSubjectSelect(const stVoteGift& voteSelect);
    void sltVoteSubjectGift(const stVoteGift& voteGift);
    void sltVoteAnchorSingleGift(const stVoteGift& voteGift);
    void sltVoteAnchorMulipleGift(const stVoteGift& voteGift);
    void sltVoteFreeTicket(const QString& anchorId, int lessFreeTicket);
    void sltTimerContFree();

private:
    void buildForm();
    void buildOptionItems(const stVotingInfo& info, bool rebuild);
    vVotingItem* makeItem();
    void setTypeLine(const QString& typeName, int mulipleLimit, int lessFreeTicket, qint64 endTime);
    void updateCountdown();
    void setResultLine(const QString& typeName, int mulipleLimit, int voteMore);
    void removeItems();
    void clearFreeRun();
    // Hosts the dialog in the vote menu and shows it.
    void hostDialog(QWidget* dialog);

    QWidget* widget_main = nullptr;
    QLabel* label_item = nullptr;
    QWidget* widget_type = nullptr;
    QLabel* label_type = nullptr;
    QWidget* widget_time = nullptr;
    QLabel* label_timeIocn = nullptr;
    QLabel* label_time = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidget = nullptr;
    QLabel* label_result = nullptr;

    bool m_hasVoting = false;
    QString m_currentVoteId;
    QTimer m_countdown;
    qint64 m_endTime = 0;
    QVector<vVotingItem*> m_items;
    // Built with the panel without a parent; the menu adopts them when it hosts them.
    QPointer<vVoteSelectConfirm> m_selectConfirm;
    QPointer<vVoteSubjectGift> m_subjectGift;
    QPointer<vVoteAnchorSingleGift> m_anchorSingleGift;
    QPointer<vVoteAnchorMulipleGift> m_anchorMulipleGift;
    QTimer m_freeTimer;
    int m_pendingFree = 0;
    int m_freeClicks = 0;
    int m_reportedFree = 0;
    QString m_pendingOptionId;
};
