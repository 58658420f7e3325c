#pragma once

#include "VH5PageWindow.h"

class QColor;
class QFrame;
class QLabel;
class QPushButton;
class vWebLobby;

// The report rules ("举报管理条例") as an H5 page in a small frameless
// window: hidden until the page has loaded, closed by its buttons or by the
// page (actions 0 and 10). The page runs none of the bridge's own actions.
class vReportBrowser : public VH5PageWindow
{
    Q_OBJECT
public:
    explicit vReportBrowser(QWidget* parent = nullptr);
    ~vReportBrowser() override;

    // Completes the address with the user's common page items and loads it;
    // hideTitle hides the title bar and the close cross.
    void loadUrl(const QString& url, bool hideTitle) override;
    void setBackgroundColor(const QColor& color);
    void setWebViewWidth(int width);

public slots:
    // A JSON text of the page: actions 0 and 10 close the window.
    void onPageMessage(const QString& text);

private:
    void buildForm();

    QFrame* frame = nullptr;
    QWidget* widget = nullptr;
    QLabel* label = nullptr;
    QPushButton* pushButton = nullptr;
    vWebLobby* webEngineView = nullptr;
    QWidget* widget_close = nullptr;
    QPushButton* pushButton_close = nullptr;
};
