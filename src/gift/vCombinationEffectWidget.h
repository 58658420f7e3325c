#pragma once

#include "AnimationWidget.h"
#include "vGiftCodeEffect.h"

#include <QList>
#include <QStringList>

// The combination lucky bag's effect: the main animation centred in the
// queue's area and, for results of type 3, up to five element animations
// over it from 4300 ms after its start.
class vCombinationEffectWidget : public vGiftCodeEffect
{
    Q_OBJECT
public:
    static constexpr int kElementsDelayMs = 4300;
    static constexpr int kMaxElements = 5;
    static constexpr int kElementsType = 3;

    // What an element player was asked to play.
    struct ElementPlay
    {
        QString name;
        QString url;
        QString path;
        float scale = 0;
    };

    explicit vCombinationEffectWidget(QWidget* parent = nullptr);
    ~vCombinationEffectWidget() override;

    void startAnimation(const FlashEffectItem& item) override;
    void stopAnimation() override;
    QStringList shownLines() const override;

    AnimationWidget* mainPlayer() const { return m_player; }
    const QList<AnimationWidget*>& elementPlayers() const { return m_elementPlayers; }
    const QList<ElementPlay>& elementPlays() const { return m_elementPlays; }
    int type() const { return m_type; }

private slots:
    void sltAnimationOnEvent(AnimationEvent animationEv);

private:
    void layoutElements();
    void addElementPlayer(const QString& name, const QSize& size, const QPoint& position);
    void stopPlayers();

    QStringList elements;
    QString pcAnimation;
    int m_type = 0;
    AnimationWidget* m_player = nullptr;
    QList<AnimationWidget*> m_elementPlayers;
    QList<ElementPlay> m_elementPlays;
};
