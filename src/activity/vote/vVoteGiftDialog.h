#pragma once

#include "stVoteGift.h"
#include "vVoteDialogFrame.h"

#include <QDialog>
#include <QVector>

class LabelToast;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct VGiftInfo;
struct stVotingInfo;

// What the three gift vote dialogs share: the violet frame, the count combo
// with its choices and checks, the tickets it adds, the toast, the recharge
// window and the send button; each press of it sends a vote of its own.
class vVoteGiftDialog : public QDialog
{
    Q_OBJECT
public:
    ~vVoteGiftDialog() override;

    // 1, 10, 66, 188, 520, 1314, 3344, 8888.
    const QVector<int>& countChoices() const { return m_counts; }
    QComboBox* countCombo() const { return comboBox_num; }
    QLineEdit* ticketEdit() const { return lineEdit_ticket; }
    QPushButton* sendButton() const { return pushButton_send; }
    LabelToast* toast() const { return m_toast; }
    const stVoteGift& voteGift() const { return m_voteGift; }

    // "名（价蓝钻）", the name alone below a price of 1.
    static QString giftLine(const VGiftInfo& gift);

signals:
    void sigShowToast(const QString& text);
    void sigShowPaymentWidget();

public slots:
    virtual void sltComboBoxNumChanged(const QString& text) = 0;
    virtual void sltPushButtonSend() = 0;
    void sltShowToast(const QString& text);
    void sltShowPaymentWidget();

protected:
    struct CountRows
    {
        int comboX = 0;
        int numY = 0;
        int ticketY = 0;
    };
    vVoteGiftDialog(QWidget* parent, const char* name, const QSize& size, const vVoteDialogFrame::Places& places,
                    const CountRows& rows, const QRect& sendRect);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The combo's number: 0 when it is no number.
    int comboNumber() const;
    // The count of a text: at least 1.
    static int countOf(const QString& text);
    // The combo shows n when text is not empty and not n's own form.
    void correctCountText(const QString& text, int n);
    // The choices up to limit (all of them for a limit below 1), the first current.
    void refreshNumList(int limit);
    // The largest group count of a known gift; -1 otherwise.
    static int groupLimitOf(const QString& giftId);
    // The gift's picture and line in the two labels; both empty without a gift.
    static void showGift(const QString& giftId, QLabel* picture, QLabel* line);
    // A gift vote may no longer use the gift at the server's time.
    static bool giftUsable(const QString& giftId);

    // Toasts the first missing part of a gift send; true when one is missing.
    bool refuseSend(const QString& roomId, const QString& receiver, const QString& giftId, int n);
    // The anchor dialogs follow the running vote while shown: the standing of
    // their option as a fresh record (true), or nothing when hidden, when the
    // option is missing, or when another vote runs (the dialog closes).
    bool standingOf(const stVotingInfo& info, stVoteGift& record);
    // The send of the anchor dialogs: the gift of kind 0 or 4 for n groups to
    // the receiver; logged under logName, the vote info asked again after it.
    void sendAnchorGift(const QString& logName, const QString& receiver, const QString& giftId, int n,
                        const QString& roomId);
    vVoteDialogFrame m_form;
    QComboBox* comboBox_num = nullptr;
    QLineEdit* lineEdit_ticket = nullptr;
    QPushButton* pushButton_send = nullptr;
    LabelToast* m_toast = nullptr;
    stVoteGift m_voteGift;
    QVector<int> m_counts;
};
