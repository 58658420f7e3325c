#pragma once

#include <QDialog>

class QSize;
class QUrl;
class QWidget;
class vWebLobby;

// An activity's H5 page laid over the room window: a frameless dialog of the
// window's size whose page covers the video area, the rest dimmed. Only pages
// below the H5 server ("H5WebServer") load; the page runs no action that
// spends or opens other addresses.
class vActivityWeb : public QDialog
{
    Q_OBJECT
public:
    explicit vActivityWeb(QWidget* parent = nullptr);
    ~vActivityWeb() override;

    // The page of the H5 server that url names (a path resolved against the
    // server, or an address inside it); invalid for anything else.
    static QUrl activityPageUrl(const QString& url);

    // The widths of the side columns and the page's size (the window's left
    // column, right area and video area).
    void applySizes(const QSize& left, const QSize& right, const QSize& camera);
    void loadWeb(const QString& url);
    vWebLobby* webView() const { return m_web; }

signals:
    // The page loaded.
    void sigLoadFinished();

private:
    void onPageText(const QString& text);

    QWidget* m_top = nullptr;
    QWidget* m_left = nullptr;
    QWidget* m_right = nullptr;
    QWidget* m_bottom = nullptr;
    vWebLobby* m_web = nullptr;
};
