#pragma once

#include <QWebEngineView>

class QWebChannel;
class WebConnect;

// A web view whose page talks to the client through the "content" object.
class vWebLobby : public QWebEngineView
{
    Q_OBJECT
public:
    explicit vWebLobby(QWidget* parent = nullptr);

    void sendToWeb(const QString& text);
    void setPageType(int type);
    int pageType() const;

signals:
    void sigReceiveFromWebPage(const QString& text);
    void sigCloseWidget();

private:
    WebConnect* m_bridge = nullptr;
    QWebChannel* m_channel = nullptr;
    int m_pageType = 0;
};
