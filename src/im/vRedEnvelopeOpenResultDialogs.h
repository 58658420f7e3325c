/*
 * Declares the four outcomes of opening an envelope as dialogs on one common base. A caller
 * constructs the one that fits and then hands it the record through setData, which fills the
 * widgets built by the constructor.
 */
#pragma once

#include "vRedEnvelopeOpenResultWidget.h"

// The share in blue diamonds.
class vRedEnvelopeOpenResultDiamond : public vRedEnvelopeOpenResultWidget
{
    Q_OBJECT
public:
    explicit vRedEnvelopeOpenResultDiamond(QWidget* parent = nullptr);
    void setData(stBroRedEnvelopeInfo info) override;

protected:
    void initConnect() override;

private:
    // Created in the constructor and owned by their Qt parents, so no destructor is needed.
    QFrame* frame_content = nullptr;
    QLabel* label_giftImg = nullptr;
    QFrame* frame_money = nullptr;
    QLabel* label_money = nullptr;
    QLabel* label_moneyUnit = nullptr;
    QLabel* label_exchange = nullptr;
};

// The share as a gift, its cover fetched from the image server.
class vRedEnvelopeOpenResultGift : public vRedEnvelopeOpenResultWidget
{
    Q_OBJECT
public:
    explicit vRedEnvelopeOpenResultGift(QWidget* parent = nullptr);
    void setData(stBroRedEnvelopeInfo info) override;

protected:
    void initConnect() override;

private:
    // Reads the cover path from m_info, so it runs at the end of setData.
    void loadGiftCover();

    QFrame* frame_content = nullptr;
    QLabel* label_giftImg = nullptr;
    QLabel* label_giftName = nullptr;
    QLabel* label_money = nullptr;
    QLabel* label_exchange = nullptr;
};

// A show-off envelope the user may not open.
class vRedEnvelopeOpenResultLock : public vRedEnvelopeOpenResultWidget
{
    Q_OBJECT
public:
    explicit vRedEnvelopeOpenResultLock(QWidget* parent = nullptr);
    void setData(stBroRedEnvelopeInfo info) override;

protected:
    void initConnect() override;

private:
    // Text fixed at construction; setData leaves it alone.
    QLabel* label_text = nullptr;
};

// An envelope that is gone or expired.
class vRedEnvelopeOpenResultText : public vRedEnvelopeOpenResultWidget
{
    Q_OBJECT
public:
    explicit vRedEnvelopeOpenResultText(QWidget* parent = nullptr);
    void setData(stBroRedEnvelopeInfo info) override;

protected:
    void initConnect() override;

private:
    // Filled by setData from the record's state, in contrast to the fixed notice of the locked
    // dialog.
    QLabel* label_text = nullptr;
};
