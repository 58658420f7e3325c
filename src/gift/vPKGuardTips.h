#pragma once

#include <QWidget>

// The PK guard and prop tips over the video area.
class vPKGuardTips : public QWidget
{
    Q_OBJECT
public:
    explicit vPKGuardTips(QWidget* parent = nullptr);

    // One prop line of a PK (gift id and its message).
    void showTips(const QString& giftId, const QString& message);

public slots:
    // Shows or hides the guard tips as the PK guard comes and goes.
    void showGuardTips(bool status);

signals:
    void sigPkGuardTipsHide(bool isHide);
};
