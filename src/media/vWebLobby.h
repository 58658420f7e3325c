#pragma once

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWebEnginePage>
#include <QWebEngineView>

class QJsonObject;
class QTimer;
class QWebChannel;
class WebConnect;

// A web view whose page talks to the client through the "content" object.
// Texts sent while no page listens are held (the newest kMaxPendingTexts)
// and delivered in order once the page is ready. Page texts are taken only
// from our own H5 pages; each view runs the page actions of its action set.
class vWebLobby : public QWebEngineView
{
    Q_OBJECT
public:
    explicit vWebLobby(QWidget* parent = nullptr);

    void sendToWeb(const QString& text);
    // Loads url; texts sent from now on wait for the new page, unless only
    // the fragment changes (the page stays).
    void load(const QUrl& url);
    // A type other than 0 nudges the height by one pixel on each show.
    void setPageType(int type);
    int pageType() const;

    // A page that sends this text once it listens is ready from then on;
    // other pages are ready when loaded and listening to "CppToJs".
    static QString readyText();
    bool pageReady() const { return m_ready; }
    int pendingCount() const { return m_pending.size(); }
    static constexpr int kMaxPendingTexts = 200;

    // A page of lines: while its window is minimised or hidden the view
    // keeps the newest kMaxHeldLines texts itself and hands them over, in
    // order, once the window shows again.
    void setKeepsLinesWhileHidden(bool keeps);
    bool holdsLines() const { return m_holding; }
    static constexpr int kMaxHeldLines = 300;

    // The page actions a view runs: all of them, unless its host narrows
    // them (the report rules' close action would otherwise open the gift
    // panel or enter a room).
    static QSet<int> allActions();
    void setActionSet(const QSet<int>& actions);
    QSet<int> actionSet() const { return m_actions; }

    // A text the page at pageUrl sent (the page's own calls come here with
    // its current address): heard only from a page of ours.
    void receivePageText(const QUrl& pageUrl, const QString& text);

signals:
    void sigReceiveFromWebPage(const QString& text);
    void sigCloseWidget();
    void sigPageReady();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onPageText(const QString& text);
    void onPageListens();
    void becomeReady();
    void deliverPending();
    void watchWindow();
    void updateHolding();
    void onRenderCrash(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void reloadAfterCrash();

    // The page actions (vWebLobbyActions.cpp).
    void onReceiveFromJs(const QString& text);
    void runAction(int action, const QJsonObject& json);
    bool gateOpen(const QJsonObject& json) const;
    void openBrowser(const QJsonObject& json, int action);
    void openExternal(const QString& url);
    void playVideo(const QString& url);
    void enterRoom(const QString& roomId, bool checkSelfLive, int source);
    void enterFirstRoomOrBrowse(const QJsonObject& json);
    void showGiftOrEnter(const QJsonObject& json);
    void sendGift(const QJsonObject& json);
    void openBrowserSetWidth(const QJsonObject& json);

    WebConnect* m_bridge = nullptr;
    QWebChannel* m_channel = nullptr;
    int m_pageType = 0;
    int m_nudge = 1;
    QStringList m_pending;
    bool m_ready = false;
    bool m_loaded = false;
    // The page has sent the ready text before: wait for it on every load.
    bool m_pageSaysReady = false;
    bool m_keepsLinesWhileHidden = false;
    bool m_holding = false;
    QPointer<QWidget> m_watchedWindow;
    QSet<int> m_actions;
    QTimer* m_crashTimer = nullptr;
};
