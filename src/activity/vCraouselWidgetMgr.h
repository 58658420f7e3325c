#pragma once

#include "vCraouselWidgetBase.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class vRevenueLevelCornerWidget;

// The room's corner strip: shows one visible page at a time and, while two
// or more are visible, slides to the next one every switch period. Pages are
// held by guarded pointers; the carousel owns only the corner page it makes,
// and on destruction hands every other page back without a parent.
class vCraouselWidgetMgr : public vCraouselWidgetBase
{
    Q_OBJECT
public:
    static constexpr int kStripWidth = 78;
    static constexpr int kFrames = 24;

    explicit vCraouselWidgetMgr(QWidget* parent = nullptr);
    ~vCraouselWidgetMgr() override;

    void addPage(QWidget* page);
    void setRevenueCorner(bool requestData, bool create);
    QPointer<vRevenueLevelCornerWidget> revenueCorner() const;
    void refreshWishPool();
    void clearPage() override;

    void setSwitchInterval(int ms) { m_switchTimer.setInterval(ms); }
    void setAnimationInterval(int ms) { m_animationTimer.setInterval(ms); }
    QList<QWidget*> pages() const;
    int currentIndex() const { return m_current; }
    int previousIndex() const { return m_previous; }
    bool isSwitching() const { return m_switchTimer.isActive(); }
    bool isAnimating() const { return m_animationTimer.isActive(); }
    // Paused (its window minimised) it neither switches nor slides; resumed
    // it goes on where it stopped.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

signals:
    // A switch made another page current.
    void sigCurrentChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltAnimationTimeout();
    void sltSwitchTimeout();

private:
    bool isValidIndex(int index) const { return index >= 0 && index < m_pages.size(); }
    QWidget* pageAt(int index) const { return isValidIndex(index) ? m_pages.at(index).data() : nullptr; }
    bool isShownPage(int index) const;
    int nextIndex();
    void refreshPages(bool animate);
    void parkWaitingPages();
    void dropPage(QObject* gone);
    static int forget(int index, int removed);

    QList<QPointer<QWidget>> m_pages;
    int m_current = 0;
    int m_previous = 0;
    QTimer m_animationTimer;
    QTimer m_switchTimer;
    QPointer<vRevenueLevelCornerWidget> m_corner;
    bool m_paused = false;
    bool m_slideHeld = false; // a slide the pause stopped
};
