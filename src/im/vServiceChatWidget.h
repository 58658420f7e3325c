#pragma once

#include "VDialogDrag.h"

#include <QUrl>
#include <QWidget>

class QFrame;
class QWebEngineView;

// The customer-service web chat: the desk page of the outside provider for
// the current user, in a stays-on-top window that only hides on close.
class vServiceChatWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vServiceChatWidget(QWidget* parent = nullptr);
    ~vServiceChatWidget() override;

    // The desk page address for the current user; isNeedSource adds the
    // report source to the metadata.
    static QUrl serviceChatUrl(bool isNeedSource);

public slots:
    // Loads the desk page and brings the window up (message boxes call it by name).
    void openServiceChat(bool isNeedSource);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFrame* frame = nullptr;
    QWebEngineView* webEngineView = nullptr;
    VDialogDrag drag;
};
