#pragma once

#include <QWidget>

struct FlashEffectItem;

// Base of the code-drawn effects the effect queue plays by class name.
class vCustomAnimationBase : public QWidget
{
    Q_OBJECT
public:
    explicit vCustomAnimationBase(QWidget* parent = nullptr);

    virtual void startAnimation(const FlashEffectItem& item) = 0;
    virtual void stopAnimation() = 0;
    // True: the queue lays the animation over its whole area.
    virtual bool fillsParent() const;

signals:
    // 0 started, 1 finished.
    void sigAnimationEvent(int animationEv);
};
