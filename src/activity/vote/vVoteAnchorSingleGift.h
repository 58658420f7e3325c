#pragma once

#include "vVoteGiftDialog.h"

struct stVotingInfo;

// The gift vote of an anchor vote with one gift: the gift, a count, the
// tickets it adds and the anchor's standing, followed while open.
class vVoteAnchorSingleGift : public vVoteGiftDialog
{
    Q_OBJECT
public:
    explicit vVoteAnchorSingleGift(QWidget* parent = nullptr);
    ~vVoteAnchorSingleGift() override;

    // The record's gift may still be used for votes at the server's time.
    static bool isGiftValid(const stVoteGift& voteGift);
    void setVoteGift(const stVoteGift& voteGift);

public slots:
    void sltComboBoxNumChanged(const QString& text) override;
    void sltPushButtonSend() override;
    void sltUpdateInfo(const stVotingInfo& votingInfo);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* label_gift = nullptr;
    QLabel* label_desc = nullptr;
    QLabel* label_rank = nullptr;
};
