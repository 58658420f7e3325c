#pragma once

#include <QStringList>
#include <QWebEngineView>

class QWebChannel;
class WebConnect;

// A web view whose page talks to the client through the "content" object.
// Texts sent while no page listens are held (the newest kMaxPendingTexts)
// and delivered in order once the page is ready.
class vWebLobby : public QWebEngineView
{
    Q_OBJECT
public:
    explicit vWebLobby(QWidget* parent = nullptr);

    void sendToWeb(const QString& text);
    void setPageType(int type);
    int pageType() const;

    // A page that sends this text once it listens is ready from then on;
    // other pages are ready when loaded and listening to "CppToJs".
    static QString readyText();
    bool pageReady() const { return m_ready; }
    int pendingCount() const { return m_pending.size(); }
    static constexpr int kMaxPendingTexts = 200;

signals:
    void sigReceiveFromWebPage(const QString& text);
    void sigCloseWidget();
    void sigPageReady();

private:
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onPageText(const QString& text);
    void onPageListens();
    void becomeReady();

    WebConnect* m_bridge = nullptr;
    QWebChannel* m_channel = nullptr;
    int m_pageType = 0;
    QStringList m_pending;
    bool m_ready = false;
    bool m_loaded = false;
    // The page has sent the ready text before: wait for it on every load.
    bool m_pageSaysReady = false;
};
