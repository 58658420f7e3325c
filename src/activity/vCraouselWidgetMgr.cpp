/*
 * Rotates the pages that are currently shown through a narrow strip, one at a time. The switch
 * timer picks the next page, and the animation timer then slides the old one out to the left while
 * the new one enters from the right. m_current and m_previous are indexes into m_pages, with -1
 * for none, and must be corrected whenever an entry goes. Adding, clearing, showing or resuming
 * ends in refreshPages, which decides from the number of shown pages whether timers run and the
 * strip is visible.
 */
#include "vCraouselWidgetMgr.h"

#include "vRevenueLevelCornerWidget.h"
#include "vWishPoolManager.h"
#include "vWishPoolProgressWidget.h"

#include <QEvent>

#include <utility>

namespace {
// Step and interval both derive from kFrames, so crossing the strip takes about one second; both
// divisions round down.
constexpr int kCarouselStep = vCraouselWidgetMgr::kStripWidth / vCraouselWidgetMgr::kFrames;
constexpr int kCarouselFrameMs = 1000 / vCraouselWidgetMgr::kFrames;
constexpr int kCarouselSwitchMs = 5000;
} // namespace

vCraouselWidgetMgr::vCraouselWidgetMgr(QWidget* parent)
    : vCraouselWidgetBase(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kStripWidth, 32);
    m_animationTimer.setInterval(kCarouselFrameMs);
    m_switchTimer.setInterval(kCarouselSwitchMs);
    connect(&m_animationTimer, &QTimer::timeout, this, &vCraouselWidgetMgr::sltAnimationTimeout);
    connect(&m_switchTimer, &QTimer::timeout, this, &vCraouselWidgetMgr::sltSwitchTimeout);
}

// Pages may outlive the carousel. Their signals and event filter are detached first, then pages
// other than the revenue corner are unparented so that the QWidget destructor does not delete
// them. The corner stays a child and goes with the carousel.
vCraouselWidgetMgr::~vCraouselWidgetMgr()
{
    for (const QPointer<QWidget>& page : qAsConst(m_pages)) {
        if (!page)
            continue;
        disconnect(page, nullptr, this, nullptr);
        page->removeEventFilter(this);
        if (page.data() != static_cast<QWidget*>(m_corner.data()) && page->parent() == this)
            page->setParent(nullptr);
    }
}

QList<QWidget*> vCraouselWidgetMgr::pages() const
{
    QList<QWidget*> live;
    for (const QPointer<QWidget>& page : m_pages) {
        if (page)
            live.append(page);
    }
    return live;
}

bool vCraouselWidgetMgr::isShownPage(int index) const
{
    QWidget* page = pageAt(index);
    // isVisibleTo ignores whether the carousel itself is hidden. With isVisible, a hidden strip
    // would count no pages and could never show itself again.
    return page && page->isVisibleTo(this);
}

void vCraouselWidgetMgr::addPage(QWidget* page)
{
    if (!page)
        return;
    const bool currentShown = isShownPage(m_current);
    // With a current page on display, the new one waits just past the right edge. Otherwise it
    // stands flush right: a page 20 pixels narrower than the strip goes to x = 20.
    const int x = currentShown ? kStripWidth + 1 : kStripWidth - page->width();
    page->installEventFilter(this);
    m_pages.append(page);
    connect(page, &QObject::destroyed, this, &vCraouselWidgetMgr::dropPage);
    page->move(x, 0);
}

// Adjusts an index after a removal: with entry 1 gone, 3 becomes 2, 0 stays 0 and 1 becomes -1.
int vCraouselWidgetMgr::forget(int index, int removed)
{
    if (index == removed)
        return -1;
    return index > removed ? index - 1 : index;
}

void vCraouselWidgetMgr::dropPage(QObject* gone)
{
    // A widget reports its end before its guarded pointers clear.
    for (int i = m_pages.size() - 1; i >= 0; --i) {
        if (m_pages.at(i) && m_pages.at(i).data() != gone)
            continue;
        m_pages.removeAt(i);
        m_current = forget(m_current, i);
        m_previous = forget(m_previous, i);
    }
}

void vCraouselWidgetMgr::setRevenueCorner(bool requestData, bool create)
{
    if (!m_corner && !create)
        return;
    if (!m_corner) {
        m_corner = new vRevenueLevelCornerWidget(this);
        addPage(m_corner);
    }
    // Shown before the refresh, which counts only shown pages.
    m_corner->show();
    refreshPages(false);
    if (requestData)
        m_corner->requestStarValue();
}

QPointer<vRevenueLevelCornerWidget> vCraouselWidgetMgr::revenueCorner() const
{
    return m_corner;
}

void vCraouselWidgetMgr::refreshWishPool()
{
    QPointer<vWishPoolProgressWidget> progress = vWishPoolManager::getInstance()->getProgressWidget();
    if (!progress)
        return;
    if (!m_pages.contains(progress.data())) {
        // Reparenting hides a widget and moves it to (0, 0), so it comes before addPage, which
        // sets the real position.
        progress->setParent(this);
        addPage(progress);
    }
    refreshPages(false);
}

void vCraouselWidgetMgr::clearPage()
{
    for (const QPointer<QWidget>& page : qAsConst(m_pages)) {
        if (auto* base = qobject_cast<vCraouselWidgetBase*>(page.data()))
            base->clearPage();
        else if (page)
            page->hide();
    }
    refreshPages(false);
}

bool vCraouselWidgetMgr::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent)
        QTimer::singleShot(0, this, [this] { refreshPages(false); });
    return vCraouselWidgetBase::eventFilter(watched, event);
}

// Advances to the next shown page, wrapping to the first, and returns the old index. With 0, 2 and
// 3 shown, 2 leads to 3 and 3 to 0. A lone shown page leads to itself, and none gives -1.
int vCraouselWidgetMgr::nextIndex()
{
    m_previous = m_current;
    int first = -1;
    for (int i = 0; i < m_pages.size(); ++i) {
        if (!isShownPage(i))
            continue;
        if (first < 0)
            first = i;
        if (i > m_current) {
            m_current = i;
            return m_previous;
        }
    }
    m_current = first;
    return m_previous;
}

void vCraouselWidgetMgr::refreshPages(bool animate)
{
    int shown = 0;
    for (int i = 0; i < m_pages.size(); ++i)
        shown += isShownPage(i) ? 1 : 0;
    if (shown == 0) {
        m_switchTimer.stop();
        hide();
        return;
    }
    if (shown == 1) {
        // A slide stops with its partner hidden: the one page stands flush
        // right, and the hidden one is not slid on through the strip.
        m_switchTimer.stop();
        m_animationTimer.stop();
        m_slideHeld = false;
        if (!isShownPage(m_current))
            nextIndex();
        QWidget* current = pageAt(m_current);
        if (current)
            current->move(kStripWidth - current->width(), 0);
        QWidget* previous = pageAt(m_previous);
        // Moved only if its left edge is inside the strip; a page already waiting outside is left
        // there.
        if (previous && m_previous != m_current && previous->x() >= 0 && previous->x() < kStripWidth)
            previous->move(kStripWidth + 1, 0);
    } else if (m_paused) {
        // A slide requested during a pause is remembered and started by setPaused(false).
        m_slideHeld = m_slideHeld || animate;
    } else {
        // Parking during a slide would snatch away the outgoing page, so it is done only at rest.
        if (!animate && !m_animationTimer.isActive())
            parkWaitingPages();
        // A running timer is not restarted, so frequent refreshes do not postpone the next switch.
        if (!m_switchTimer.isActive())
            m_switchTimer.start();
        if (animate && !m_animationTimer.isActive())
            m_animationTimer.start();
    }
    show();
}

void vCraouselWidgetMgr::parkWaitingPages()
{
    // Pages added before any of them showed all stand in the strip: the
    // current one stays, the others wait just outside for their turn.
    if (!isShownPage(m_current))
        nextIndex();
    for (int i = 0; i < m_pages.size(); ++i) {
        QWidget* page = pageAt(i);
        if (i != m_current && isShownPage(i) && page->x() + page->width() > 0 && page->x() < kStripWidth)
            page->move(kStripWidth + 1, 0);
    }
}

void vCraouselWidgetMgr::setPaused(bool paused)
{
    // Repeating a pause must do nothing: the timer is already stopped by then, and reading it
    // again would lose the held slide.
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused) {
        m_slideHeld = m_animationTimer.isActive();
        m_switchTimer.stop();
        m_animationTimer.stop();
        return;
    }
    const bool slide = std::exchange(m_slideHeld, false);
    refreshPages(slide);
}

void vCraouselWidgetMgr::sltSwitchTimeout()
{
    const int before = nextIndex();
    refreshPages(true);
    // refreshPages has just decided whether a slide runs. If so, the new page starts outside the
    // right edge; if only one page is left, it goes straight to its resting place.
    if (QWidget* current = pageAt(m_current))
        current->move(m_animationTimer.isActive() ? kStripWidth + 1 : kStripWidth - current->width(), 0);
    if (m_current != before)
        emit sigCurrentChanged(m_current);
}

void vCraouselWidgetMgr::sltAnimationTimeout()
{
    if (m_previous == m_current)
        return;
    QWidget* old = pageAt(m_previous);
    if (!old) {
        m_animationTimer.stop();
        return;
    }
    bool moved = false;
    // Tests the old page's last pixel column: a page 60 wide still moves at x = -59 and is fully
    // out at -60.
    if (old->x() + old->width() - 1 >= 0) {
        old->move(old->x() - kCarouselStep, old->y());
        moved = true;
    }
    if (QWidget* incoming = pageAt(m_current)) {
        // The distance left until the new page is flush right. The last step is shortened to it,
        // so with a step of 10 and 4 left it moves 4.
        const int over = incoming->x() + incoming->width() - width();
        if (over > 0) {
            incoming->move(incoming->x() - qMin(kCarouselStep, over), incoming->y());
            return;
        }
    }
    // Reached once the new page is in place or gone; the timer stops when the old page has not
    // moved either.
    if (!moved)
        m_animationTimer.stop();
}
