#pragma once

#include "vVoteGiftDialog.h"

// The gift vote of a subject vote paid with the vote's gift: the gift, a
// count and the tickets it adds; sent as one request of the live manager.
class vVoteSubjectGift : public vVoteGiftDialog
{
    Q_OBJECT
public:
    explicit vVoteSubjectGift(QWidget* parent = nullptr);
    ~vVoteSubjectGift() override;

    // The record's gift may still be used for votes at the server's time.
    static bool isGiftValid(const stVoteGift& voteGift);
    void setVoteGift(const stVoteGift& voteGift);

public slots:
    void sltComboBoxNumChanged(const QString& text) override;
    void sltPushButtonSend() override;

private:
    QLabel* label_gift = nullptr;
    QLabel* label_desc = nullptr;
};
