#pragma once

#include "VDialogDrag.h"

#include <QWidget>

class LabelToast;
class QWebEngineView;

// What the frameless H5 page windows share: hidden until a real page has
// loaded, shown and raised after each successful load, page actions 0 and 10
// close it, closing unloads the page (about:blank), Escape closes it (also
// while the page has the focus), a toast centred over the window and
// dragging by any point the page does not take. A window that
// deletes itself on close closes when its page fails before it showed.
class VH5PageWindow : public QWidget
{
    Q_OBJECT
public:
    explicit VH5PageWindow(QWidget* parent = nullptr);
    ~VH5PageWindow() override;

    // Completes the address and loads it; hideCloseBar hides the window's
    // close controls.
    virtual void loadUrl(const QString& url, bool hideCloseBar) = 0;
    void showToast(const QString& text);
    LabelToast* toast() const { return m_toast; }

public slots:
    // A JSON text from the page: actions 0 and 10 close the window.
    void sltReceiveFromWebPage(const QString& text);

protected:
    // The view whose loads show the window and that closing unloads.
    void attachView(QWebEngineView* view);
    QWebEngineView* pageView() const { return m_view; }
    void centreToast();
    // A move event of a window that drags while the left button is among
    // those held (the base drags with the left button alone).
    void dragWithLeftAmongOthers(const QMouseEvent* event);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void sltPageLoadFinished(bool ok);

private:
    QWebEngineView* m_view = nullptr;
    LabelToast* m_toast = nullptr;
    VDialogDrag m_drag;
};
