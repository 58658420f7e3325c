#pragma once

#include <QObject>

#include <functional>

class QLocalServer;
class QLocalSocket;

// A window report for tests that drive the program from outside, off unless
// the environment variable CV_TEST_HOOK names the path of a local socket.
// The program then listens there (owner-only access; not on a path that
// exists already) and answers each line "windows" it reads with one line of
// JSON:
//   {"pid": n, "screen": [x, y, w, h],
//    "windows": [{"id": "0x…" (the X window), "class", "object", "title",
//                 "geometry": [x, y, w, h], "owner": id or null (the transient
//                 owner), "parent": id or null (the parent widget's window),
//                 "type": "window" | "dialog" | "tool" | "popup" | …,
//                 "mouseTransparent": true when its widgets take no clicks,
//                 "inputTransparent": true when clicks go through the window,
//                 "empty": true for a label window that shows nothing,
//                 "active": true for the active window,
//                 "texts": [{"class", "object", "text", "geometry",
//                            "focus": true for the focus widget,
//                            "coveredBy", "coverPart": the widget of another
//                            part of the window over its middle (a control's
//                            clicks, a page's text), that part's class}]}]}
// The windows are the shown top-level widgets; their texts are those of the
// shown labels (rich text as it reads), buttons (also without text, to be
// found by object name), line and text edits (a password field's text left
// out), combo boxes, the rows of item views (class "item"), the actions of
// menus (class "action") and the texts of web pages in view (class "page"),
// each with the global rectangle of its shown part; widgets of our own
// classes or names come without text. Geometry is in screen pixels.
// "pagesUnanswered" counts the pages that did not answer in time.
class VTestHook : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kVariable = "CV_TEST_HOOK";

    // Starts listening when CV_TEST_HOOK is set; does nothing otherwise.
    static void startFromEnvironment();

    // The JSON line of the windows, given to done once the pages in view
    // answered (or after a second without their answer).
    static void describeWindows(QObject* context, const std::function<void(const QByteArray&)>& done);

private:
    explicit VTestHook(QObject* parent);
    bool listen(const QString& path);
    void serve(QLocalSocket* socket);

    QLocalServer* m_server = nullptr;
};
