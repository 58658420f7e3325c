#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

// The PK guard and prop tips over the video area: each prop line is shown
// for a second, then the next one; the strip hides when none is left.
class vPKGuardTips : public QWidget
{
    Q_OBJECT
public:
    explicit vPKGuardTips(QWidget* parent = nullptr);

    // One prop line of a PK (gift id and its message); a gift id already
    // shown or waiting adds nothing.
    void showTips(const QString& giftId, const QString& message);
    // The line on show (plain text).
    QString shownText() const;
    // The gift ids on show and waiting, the one on show first.
    QStringList queuedGiftIds() const;

public slots:
    // Shows or hides the guard tips as the PK guard comes and goes.
    void showGuardTips(bool status);

signals:
    void sigPkGuardTipsHide(bool isHide);

private slots:
    void sltTimeout();

private:
    void displayTips(const QString& message);

    QList<QPair<QString, QString>> m_tips;
    QTimer m_timer;
    QLabel* m_text = nullptr;
};
