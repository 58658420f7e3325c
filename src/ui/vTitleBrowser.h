#pragma once

#include <QWidget>

#include <memory>

class LabelToast;

namespace Ui {
class vTitleBrowser;
}

// Frameless, draggable white panel with a title, a close button and an
// embedded H5 page. It shows itself only once a real page has loaded,
// closes when the page asks, and is hidden (not deleted) on close. One that
// deletes itself on close closes when its page fails to load before it showed.
class vTitleBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit vTitleBrowser(QWidget* parent = nullptr);
    ~vTitleBrowser() override;

    // Completes url with the user's and the room's query items and loads it.
    void loadUrl(const QString& url);
    void showToast(const QString& text);

signals:
    // Text for the page's bridge.
    void sigSendToWeb(const QString& text);

public slots:
    // A JSON message from the page: actions 0 and 10 close the dialog.
    void sltReceiveFromWebPage(const QString& text);
    // A toast code from the live manager, passed on to the page.
    void sltSendToastToJs(const QString& code);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void sltLoadFinished(bool ok);

private:
    std::unique_ptr<Ui::vTitleBrowser> ui;
    LabelToast* m_toast = nullptr;
    int m_dragOffsetX = 0;
    int m_dragOffsetY = 0;
    bool m_pressed = false;
};
