#pragma once

#include <QMap>
#include <QSize>
#include <QStringList>
#include <QWidget>

class QLabel;
class QParallelAnimationGroup;
class QPropertyAnimation;

// The "biubiu" overlay of a chat page: the icon flies from the bottom-right
// corner to the centre and fades, then pictures burst from the centre and
// the overlay fades out and deletes itself. It never takes mouse input.
class PopAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit PopAnimation(QWidget* parent = nullptr);

    void addImages(const QStringList& pictures);
    // Sizes the overlay and builds the fly-in stage.
    void setTargetSize(QSize size);
    // Makes the burst's labels and their animations.
    void setPopCount(int count);
    void start();

    int flyDuration() const { return m_flyDuration; }
    QStringList pictures() const { return m_pictures; }
    QList<QLabel*> popLabels() const { return m_popLabels.keys(); }

public slots:
    void sltStartAnimationGroup();
    void sltStartAnimationOpacityEffect();

private:
    void buildFlyIn();

    QParallelAnimationGroup* m_burstGroup = nullptr;
    QMap<QLabel*, QSize> m_popLabels;
    QMap<QPropertyAnimation*, QSize> m_burstAnimations;
    int m_popCount = 0;
    QParallelAnimationGroup* m_flyInGroup = nullptr;
    int m_flyDuration = 500;
    int m_burstDuration = 1000;
    QSize m_burstArea = QSize(700, 420);
    QStringList m_pictures = { QStringLiteral(":/Chat/FriendChat/ic_biubiu.png") };
};
