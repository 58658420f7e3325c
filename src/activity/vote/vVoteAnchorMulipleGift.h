#pragma once

#include "vVoteGiftDialog.h"

#include <QMap>
#include <QObjectCleanupHandler>
#include <QVector>

class QButtonGroup;
class QScrollArea;
class QVBoxLayout;
struct stVotingInfo;

// The gift vote of an anchor vote with several gifts: the gifts as rows,
// one chosen, a count, the tickets it adds and the anchor's standing, which
// follows the running vote while the dialog is open.
class vVoteAnchorMulipleGift : public vVoteGiftDialog
{
    Q_OBJECT
public:
    explicit vVoteAnchorMulipleGift(QWidget* parent = nullptr);
    ~vVoteAnchorMulipleGift() override;

    void setVoteGift(const stVoteGift& voteGift);
    // "暂列第N，" with the lead over the second place or the gap to the first.
    static QString rankText(const stVoteGift& record);
    // "1.23E", "1.23W" or the digits; a negative count is 0.
    static QString formatTicket(qint64 tickets);

    // The gift rows shown, in order, and the checked gifts.
    const QVector<QWidget*>& giftRows() const { return m_rows; }
    const QMap<QString, int>& selectedGifts() const { return m_selected; }

public slots:
    void sltComboBoxNumChanged(const QString& text) override;
    void sltPushButtonSend() override;
    void sltUpdateInfo(const stVotingInfo& votingInfo);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadGiftItems(const QList<stVoteGiftTicket>& gifts, bool changed);
    QWidget* makeGiftRow(const stVoteGiftTicket& entry);
    void onGiftToggled(const QString& giftId, int tickets, bool checked);
    void refreshNumList();
    void clearGiftItems();
    void sendOneGift(const QString& receiver, const QString& giftId, int n, const QString& roomId);

    QScrollArea* scrollArea_gift = nullptr;
    QWidget* scrollAreaWidgetContents_gift = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label_rank = nullptr;
    QVector<QWidget*> m_rows;
    QObjectCleanupHandler m_rowOwner;
    QMap<QString, int> m_selected;
    QButtonGroup* m_giftGroup = nullptr;
};
