#pragma once

#include <QString>
#include <QWidget>

// The result popup of an opened gift box (a shell: it logs the box it was
// asked to show).
class vChargeBoxResult : public QWidget
{
    Q_OBJECT
public:
    explicit vChargeBoxResult(QWidget* parent = nullptr);

    void showResult(const QString& giftId);
    // The box of the last result shown.
    QString giftId() const { return m_giftId; }

private:
    QString m_giftId;
};
