#pragma once

#include "stVoteGift.h"

#include <QDialog>

class QLabel;
class QPushButton;
struct stVotingInfo;

// Asks the viewer to confirm one option of a subject choice vote, then
// sends the vote; while open it follows the option's count.
class vVoteSelectConfirm : public QDialog
{
    Q_OBJECT
public:
    explicit vVoteSelectConfirm(QWidget* parent = nullptr);

    void setVoteGift(const stVoteGift& voteGift);
    // Follows a new record while shown; closes for no vote or another vote.
    void refreshInfo(const stVotingInfo& info);
    // The count as "1.23E", "1.23W" or the digits; a negative count is 0.
    static void formatTickets(qint64 tickets, QString& text);

    const stVoteGift& voteGift() const { return m_voteGift; }

public slots:
    void sltPushButtonOk();

private:
    void showTickets(qint64 tickets);

    stVoteGift m_voteGift;
    QLabel* label_text = nullptr;
    QLabel* label_number = nullptr;
    QPushButton* pushButton_ok = nullptr;
};
