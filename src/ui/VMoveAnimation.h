#pragma once

#include "MoveBannerItem.h"

#include <QMutex>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>

namespace Ui {
class VMoveAnimation;
}

// Small pill-shaped banner queue: shows the head of its queue for 9 s, then
// the next one. A left click enters the banner's room.
class VMoveAnimation : public QWidget
{
    Q_OBJECT
public:
    // Banners held, the shown one included; past it the oldest waiting one
    // is dropped.
    static constexpr int kMaxQueued = 50;

    explicit VMoveAnimation(QWidget* parent = nullptr);
    ~VMoveAnimation() override;

    void addItem(const MoveBannerItem& item);
    void clearQueue();

    int queueSize() const;
    const QTimer& stopTimer() const { return m_stopTimer; }

signals:
    // A banner went on screen; the owner puts the widget in place.
    void sigStartMoveScroll();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void sltStopAnimation();

private:
    // Both run with m_queueMutex held.
    void showHead();
    void showTexts(const MoveBannerItem& item);
    void showCount(const MoveBannerItem& item);
    bool applyLook(const MoveBannerItem& item);
    // A window of its own takes clicks only while a banner shows; idle, they
    // reach the window under it.
    void updateClickThrough();

    std::unique_ptr<Ui::VMoveAnimation> ui;
    QVector<MoveBannerItem> m_queue;
    mutable QMutex m_queueMutex;
    QTimer m_stopTimer;
};
