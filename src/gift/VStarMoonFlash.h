#pragma once

#include "AnimationWidget.h"
#include "stStarMoonFlashData.h"
#include "vGiftCodeEffect.h"

#include <QPoint>
#include <QTimer>

#include <memory>

class QLabel;

namespace Ui {
class VStarMoonFlash;
}

// The couple flash: the pairing animation over the couple's card; when the
// animation ends the card stays with a skip button counting down, then
// closes, opens the viewer's own page when the viewer is a partner and
// deletes itself. The queue does not lay it over its area: it sits centred
// in the room window.
class VStarMoonFlash : public vGiftCodeEffect
{
    Q_OBJECT
public:
    static constexpr int kCardShowDelayMs = 1500;
    static constexpr int kCountdownStart = 5;

    explicit VStarMoonFlash(QWidget* parent = nullptr);
    ~VStarMoonFlash() override;

    void startAnimation(const FlashEffectItem& item) override;
    void stopAnimation() override;
    bool fillsParent() const override;
    QStringList shownLines() const override;

    // The record of the entry being played.
    const stStarMoonFlashData& data() const { return m_data; }
    AnimationWidget* player() const { return m_player; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void sltPushButtonSave();
    void sltTimerClose();
    void sltAnimationOnEvent(AnimationEvent animationEv);

private:
    void placeInRoomWindow();
    void fillCard();
    void loadAvatar(const QString& userId, const QString& avatar, QLabel* label);
    void showCountdown();
    void closeCard();
    // The viewer's own page when the viewer is a partner; "" otherwise.
    QString ownPage() const;

    std::unique_ptr<Ui::VStarMoonFlash> ui;
    stStarMoonFlashData m_data;
    AnimationWidget* m_player = nullptr;
    QTimer m_timer;
    int m_countdown = 0;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
