#pragma once

#include "stVoteFreeShow.h"
#include "stVoteGift.h"
#include "stVoteGiftTicket.h"
#include "stVoteOption.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QFontMetrics;
class QGraphicsOpacityEffect;
class QLabel;
class QProgressBar;
struct stVotingInfo;

// One option row of the running vote: its text, tickets and rank-coloured
// bar, the viewer's share, a check mark or the anchor's avatar, and a short
// "+N" after free tickets were counted. A click becomes the action of the
// vote's kind, always as a signal.
class vVotingItem : public QWidget
{
    Q_OBJECT
public:
    explicit vVotingItem(QWidget* parent = nullptr);
    ~vVotingItem() override;

    // By the vote's kind: subject choice, subject gift, and the three anchor kinds.
    void setSelectOption(const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver);
    void setGiftOption(const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver);
    void setAnchorOption(const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver);

    // "贡献" (with the prefix) and the count with "票", and its width in metrics.
    static void formatTickets(qint64 tickets, bool withPrefix, const QFontMetrics& metrics, QString& text, int& width);

    QString voteId() const { return m_voteId; }
    QString typeName() const { return m_typeName; }
    const stVoteOption& option() const { return m_option; }
    // The running "+N" (0 when none) and its step.
    int fadeNumber() const { return m_fadeNumber; }
    int fadeStep() const { return m_fadeStep; }
    // The fade period (62 ms).
    void setFadeIntervalMs(int ms) { m_fadeTimer.setInterval(ms); }

signals:
    void sigVote();
    void sigShowToast(const QString& text);
    void sigVoteSubjectSelect(const stVoteGift& voteSelect);
    void sigVoteSubjectGift(const stVoteGift& voteGift);
    void sigVoteAnchorSingleGift(const stVoteGift& voteGift);
    void sigVoteAnchorMulipleGift(const stVoteGift& voteGift);
    void sigVoteFree(const QString& anchorId, int lessFreeTicket);

public slots:
    void sltVote();
    void sltSetAnchorLogo(const QString& anchorId, const QPixmap& logo);
    void sltShowVoteFree(const QString& voteId, const QString& optionId, int number);
    void sltTimerShowFree();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind
    {
        Select,
        Gift,
        Anchor,
    };
    void buildForm();
    void setOption(Kind kind, const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver);
    void handOverFreeShow(const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver);
    void placeBar(int x, int width);
    void showContribution();
    void placeFreeLabel();
    void loadAnchorLogo(const QString& anchorId);
    static void onAnchorLogoLoaded(const QString& path, const QString& anchorId);
    void setDefaultLogo();
    void logVote(const char* label, const QString& numbers) const;
    // The gift record of the first gift, or of the whole list.
    stVoteGift giftRecord(bool withStanding, bool wholeList) const;

    QWidget* widget_bg = nullptr;
    QProgressBar* progressBar_voting = nullptr;
    QLabel* label_option = nullptr;
    QLabel* label_number = nullptr;
    QLabel* label_select = nullptr;
    QLabel* label_myself = nullptr;
    QLabel* label_anchor_logo = nullptr;
    QWidget* widget_image = nullptr;
    QLabel* widget_showFree = nullptr;

    QString m_voteId;
    QString m_typeName;
    int m_mulipleLimit = 0;
    int m_voteMore = 0;
    int m_lessFreeTicket = 0;
    stVoteOption m_option;
    QList<stVoteGiftTicket> m_giftTickets;
    qint64 m_topTicket = 0;
    qint64 m_secondTicket = 0;
    QPointer<QGraphicsOpacityEffect> m_opacity;
    QTimer m_fadeTimer;
    int m_fadeStep = 0;
    int m_fadeNumber = 0;
};
