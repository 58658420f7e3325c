/*
 * Filters the events of the window and its cover, and signals only when the covered state changes.
 * Shows and activations decide which of the two is on top; hides, moves, resizes and state changes
 * merely trigger another check.
 */
#include "VCoverWatch.h"

#include <QEvent>
#include <QWidget>

VCoverWatch::VCoverWatch(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void VCoverWatch::setCover(QWidget* cover)
{
    if (cover == m_cover)
        return;
    if (m_cover) {
        m_cover->removeEventFilter(this);
        disconnect(m_cover, nullptr, this, nullptr);
    }
    m_cover = cover;
    // A cover already shown and active counts as on top at once; otherwise its next show or
    // activation decides.
    m_coverOnTop = cover && cover->isVisible() && cover->isActiveWindow();
    if (cover) {
        cover->installEventFilter(this);
        connect(cover, &QObject::destroyed, this, &VCoverWatch::recheck);
    }
    recheck();
}

bool VCoverWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        // The last of the two shown or activated is the one on top.
        m_coverOnTop = watched == m_cover;
        recheck();
        break;
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        recheck();
        break;
    default:
        break;
    }
    // Events are only observed, so both widgets still receive them.
    return false;
}

void VCoverWatch::recheck()
{
    const QWidget* cover = m_cover;
    // Equal edges count as covered: a cover 800 wide at x 0 holds a window 100 wide at x 700, but
    // not at x 701.
    const bool covered = cover && m_coverOnTop && cover->isVisible() && !cover->isMinimized() && m_window->isVisible()
        && cover->frameGeometry().contains(m_window->frameGeometry());
    if (covered == m_covered)
        return;
    m_covered = covered;
    emit sigCoveredChanged(covered);
}
