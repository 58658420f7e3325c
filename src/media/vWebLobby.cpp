/*
 * Connects a web page to the client and queues outgoing texts until the page can take them. Two
 * flags gate delivery: m_ready, set once the page listens, and m_holding, set while the watched
 * window is hidden or minimised. Texts wait in m_pending until both allow them through. A new load
 * resets readiness, and becomeReady restores it. Incoming texts pass an address check before they
 * reach the page actions and the signal.
 */
#include "vWebLobby.h"

#include "VHttpComm.h"
#include "vWebLobbyPage.h"
#include "WebConnect.h"

#include <QDebug>
#include <QShowEvent>
#include <QTimer>
#include <QWebChannel>

#include <utility>

namespace {
constexpr int kCrashReloadDelayMs = 500;
} // namespace

vWebLobby::vWebLobby(QWidget* parent)
    : QWebEngineView(parent)
    , m_actions(allActions())
{
    // Set first, because the background, the channel and the crash signal below attach to the
    // object page() returns.
    setPage(new vWebLobbyPage(this));
    setContextMenuPolicy(Qt::NoContextMenu);
    page()->setBackgroundColor(Qt::transparent);
    m_bridge = new WebConnect(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("content"), m_bridge);
    page()->setWebChannel(m_channel);
    connect(m_bridge, &WebConnect::sigReceiveFromJs, this, &vWebLobby::onPageText, Qt::UniqueConnection);
    m_bridge->setListenHook([this] { onPageListens(); });
    connect(this, &QWebEngineView::loadStarted, this, &vWebLobby::onLoadStarted);
    connect(this, &QWebEngineView::loadFinished, this, &vWebLobby::onLoadFinished);
    m_crashTimer = new QTimer(this);
    m_crashTimer->setObjectName(QStringLiteral("crashReloadTimer"));
    m_crashTimer->setSingleShot(true);
    m_crashTimer->setInterval(kCrashReloadDelayMs);
    connect(m_crashTimer, &QTimer::timeout, this, &vWebLobby::reloadAfterCrash);
    connect(page(), &QWebEnginePage::renderProcessTerminated, this, &vWebLobby::onRenderCrash);
}

QString vWebLobby::readyText()
{
    return QStringLiteral("{\"pageReady\":true}");
}

void vWebLobby::sendToWeb(const QString& text)
{
    // Page lines carry user text: log their size only.
    qInfo() << "send to web:" << text.size();
    if (m_ready && !m_holding) {
        emit m_bridge->CppToJs(text);
        return;
    }
    m_pending.append(text);
    // The limit follows the current state. If 300 lines were held and the window returns before
    // the page is ready, the next text makes 301 and trims the list to the newest 200.
    const int cap = m_holding ? kMaxHeldLines : kMaxPendingTexts;
    while (m_pending.size() > cap)
        m_pending.removeFirst();
}

void vWebLobby::load(const QUrl& url)
{
    const QUrl current = this->url();
    // Going from x.html#a to x.html#b keeps the document and its listener, so readiness is kept.
    // Loading exactly the current address counts as a new load.
    const bool sameDocument = url != current && url.hasFragment()
        && url.adjusted(QUrl::RemoveFragment) == current.adjusted(QUrl::RemoveFragment);
    // Reset before the load signal arrives, so a text sent right after this call waits for the new
    // page.
    if (!sameDocument)
        onLoadStarted();
    QWebEngineView::load(url);
}

void vWebLobby::setKeepsLinesWhileHidden(bool keeps)
{
    m_keepsLinesWhileHidden = keeps;
    // Until it shows, the view may not be in its final window yet.
    if (keeps && !isVisible())
        return;
    watchWindow();
    updateHolding();
}

// The window is watched itself: a hidden tab or a minimised window both
// hide the view, but only the window's state says which.
void vWebLobby::watchWindow()
{
    QWidget* top = m_keepsLinesWhileHidden ? window() : nullptr;
    // A view that is its own window is not watched and so holds nothing.
    if (top == this)
        top = nullptr;
    if (top == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    if (top)
        top->installEventFilter(this);
}

bool vWebLobby::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            updateHolding();
            break;
        default:
            break;
        }
    }
    return QWebEngineView::eventFilter(watched, event);
}

void vWebLobby::updateHolding()
{
    // Without a watched window this is false, so switching the keeping off also releases the held
    // texts if the page is ready.
    const bool hold = m_watchedWindow && (!m_watchedWindow->isVisible() || m_watchedWindow->isMinimized());
    if (hold == m_holding)
        return;
    m_holding = hold;
    if (!m_holding && m_ready)
        deliverPending();
}

void vWebLobby::onLoadStarted()
{
    m_ready = false;
    m_loaded = false;
}

void vWebLobby::onLoadFinished(bool ok)
{
    if (!ok)
        return;
    m_loaded = true;
    // The listener may connect before or after loading ends: this line covers the first order,
    // onPageListens the second. A page that has once sent the ready text is left to send it again.
    if (!m_ready && !m_pageSaysReady && m_bridge->pageListens())
        becomeReady();
}

void vWebLobby::onPageText(const QString& text)
{
    receivePageText(page()->url(), text);
}

// Only a page of our own is heard, whatever it navigated from.
void vWebLobby::receivePageText(const QUrl& pageUrl, const QString& text)
{
    if (!vWebLobbyPage::isAllowedPage(pageUrl, QWebEnginePage::NavigationTypeTyped)) {
        qInfo().noquote() << "vWebLobby: text of a foreign page dropped" << VHttpComm::safeUrlText(pageUrl);
        return;
    }
    // The ready text is used up here and reaches neither the page actions nor
    // sigReceiveFromWebPage.
    if (text == readyText()) {
        m_pageSaysReady = true;
        becomeReady();
        return;
    }
    onReceiveFromJs(text);
    emit sigReceiveFromWebPage(text);
}

// Called while the channel connects the page's listener; it takes texts
// only once that connection is recorded, so deliver from the event loop.
void vWebLobby::onPageListens()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_loaded && !m_pageSaysReady)
                becomeReady();
        },
        Qt::QueuedConnection);
}

void vWebLobby::becomeReady()
{
    // A repeated ready text within one load neither delivers nor signals again.
    if (m_ready)
        return;
    m_ready = true;
    if (!m_holding)
        deliverPending();
    emit sigPageReady();
}

void vWebLobby::deliverPending()
{
    // The list is emptied before sending, so a text queued during the loop does not alter the list
    // being walked.
    const QStringList pending = std::exchange(m_pending, {});
    for (const QString& text : pending)
        emit m_bridge->CppToJs(text);
}

void vWebLobby::setPageType(int type)
{
    m_pageType = type;
}

int vWebLobby::pageType() const
{
    return m_pageType;
}

void vWebLobby::setActionSet(const QSet<int>& actions)
{
    m_actions = actions;
}

void vWebLobby::showEvent(QShowEvent* event)
{
    // Looked up on each show, since the view may have moved to another window meanwhile.
    watchWindow();
    updateHolding();
    if (m_pageType != 0) {
        // The step changes sign each time, so the height does not drift: 600 becomes 601, then 600
        // again.
        setFixedHeight(height() + m_nudge);
        m_nudge = -m_nudge;
    }
    QWebEngineView::showEvent(event);
}

// A crashed page is reloaded after kCrashReloadDelayMs, as often as it happens.
void vWebLobby::onRenderCrash(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode)
{
    qInfo() << "web crash" << status << exitCode;
    // A further crash within the delay restarts the timer, so both lead to a single reload.
    m_crashTimer->start();
}

void vWebLobby::reloadAfterCrash()
{
    reload();
    page()->setBackgroundColor(Qt::yellow);
    page()->setBackgroundColor(Qt::transparent);
}
