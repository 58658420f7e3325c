#pragma once

#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

class QPropertyAnimation;

namespace Ui {
class vPKGuardTips;
}

// The PK guard and prop tips over the video area: each prop line is shown
// for a second, then slides up and out in a second, then the next one; the
// strip goes back to its place and hides when none is left.
class vPKGuardTips : public QWidget
{
    Q_OBJECT
public:
    explicit vPKGuardTips(QWidget* parent = nullptr);
    ~vPKGuardTips() override;

    // One prop line of a PK (gift id and its message); a gift id already
    // shown or waiting adds nothing.
    void showTips(const QString& giftId, const QString& message);
    // The line on show (plain text).
    QString shownText() const;
    // The gift ids on show and waiting, the one on show first.
    QStringList queuedGiftIds() const;
    // Where the strip rests between slides.
    QPoint origin() const { return m_origin; }
    // Shows or hides the guard tips as the PK guard comes and goes.
    void showGuardTips(bool status);

signals:
    void sigPkGuardTipsHide(bool isHide);

private slots:
    void sltTimeout();
    void sltAnimationOut();

private:
    void displayTips(const QString& giftId, const QString& message);

    std::unique_ptr<Ui::vPKGuardTips> ui;
    QList<QPair<QString, QString>> m_tips;
    QTimer m_timer;
    QPropertyAnimation* m_animation = nullptr;
    QPoint m_origin;
};
