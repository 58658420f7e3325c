#pragma once

#include "vCustomAnimationBase.h"

#include <QJsonObject>
#include <QStringList>
#include <QTimer>

// A code-drawn gift effect: a panel with a row of round badges and a few
// lines of plain text taken from the entry's parameters, shown for its play
// time, then reported finished.
class vGiftCodeEffect : public vCustomAnimationBase
{
    Q_OBJECT
public:
    static constexpr int kPlayMs = 4000;

    explicit vGiftCodeEffect(QWidget* parent = nullptr);

    void startAnimation(const FlashEffectItem& item) override;
    void stopAnimation() override;

    QStringList shownLines() const { return m_lines; }
    QStringList shownBadges() const { return m_badges; }
    bool isPlaying() const { return m_playTimer.isActive(); }

protected:
    // What the parameters show: the badges' texts and the lines below them.
    virtual QStringList badgesOf(const QJsonObject& params) const = 0;
    virtual QStringList linesOf(const QJsonObject& params) const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    void finishPlay();

    QTimer m_playTimer;
    QStringList m_badges;
    QStringList m_lines;
};
