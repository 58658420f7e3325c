#pragma once

#include <QRadioButton>
#include <QString>

class QLabel;

// One selectable gift of a gift grid: its picture and name.
class vGiftItem : public QRadioButton
{
    Q_OBJECT
public:
    explicit vGiftItem(QWidget* parent = nullptr);

    // Shows an ordinary gift of the gift table.
    void setGift(const QString& giftId, int sendType);

private:
    QLabel* m_image = nullptr;
    QLabel* m_name = nullptr;
};
