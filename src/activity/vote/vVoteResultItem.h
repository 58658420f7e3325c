#pragma once

#include "VoteOptionData.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// One option of a vote that has just ended: its share bar, count, medal of
// the first three places, the anchor's avatar in an anchor vote and the
// viewer's own contribution.
class vVoteResultItem : public QWidget
{
    Q_OBJECT
public:
    explicit vVoteResultItem(QWidget* parent = nullptr);

    // 1 a subject vote, 2 an anchor vote; called before setData.
    void setType(int subjectType);
    void setData(const VoteOptionData& option, qint64 totalTicket);
    void setRankStyle(qint64 totalTicket, qint64 optionTicket, int rank);
    void setContribution(qint64 userJoinTicket);
    void requestAvatar(const QString& anchorId);

    int reservedWidth() const { return m_reservedWidth; }
    int voteKind() const { return m_kind; }
    QString anchorId() const { return m_anchorId; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget_bg = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* label_logo = nullptr;
    QWidget* widget_image = nullptr;
    QLabel* label_nickName = nullptr;
    QLabel* label_number = nullptr;
    QLabel* label_myself = nullptr;
    QLabel* label_rank = nullptr;
    int m_reservedWidth = 0;
    int m_kind = 0;
    QString m_anchorId;
};
