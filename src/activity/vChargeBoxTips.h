#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The gift-box task tips card beside a gift-box cell (a shell: the box's
// task name once the server's task counts are in).
class vChargeBoxTips : public QWidget
{
    Q_OBJECT
public:
    explicit vChargeBoxTips(QWidget* parent = nullptr);

    // Clears the card and asks for the box task counts; the card shows when they come.
    void openTips(QString giftId);
    QString tipsText() const;

private:
    QLabel* m_text = nullptr;
    QString m_giftId;
    int m_request = 0;
};
