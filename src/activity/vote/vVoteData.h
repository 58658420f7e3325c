#pragma once

#include "VoteOptionData.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// One option of a finished vote in the history: its share as a bar in the
// colour of its place, its text, a crown for the first place and its count.
class vVoteData : public QWidget
{
    Q_OBJECT
public:
    explicit vVoteData(QWidget* parent = nullptr);

    void setData(const VoteOptionData& option, qint64 totalTicket);
    void setRankStyle(qint64 totalTicket, qint64 optionTicket, int rank);

    // Pixels kept free right of the option text.
    int reservedWidth() const { return m_reservedWidth; }

private:
    QProgressBar* progressBar = nullptr;
    QLabel* label_nickName = nullptr;
    QLabel* label_image = nullptr;
    QLabel* label_data = nullptr;
    int m_reservedWidth = 0;
};
