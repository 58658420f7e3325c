#pragma once

#include <QString>
#include <QWidget>

// The gift-box task tips beside a gift-box cell (a shell: it logs the gift
// whose box task counts it was asked to show and stays hidden).
class vChargeBoxTips : public QWidget
{
    Q_OBJECT
public:
    explicit vChargeBoxTips(QWidget* parent = nullptr);

    void openTips(const QString& giftId);
    // The gift of the last ask.
    QString giftId() const { return m_giftId; }

private:
    QString m_giftId;
};
