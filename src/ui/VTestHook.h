#pragma once

#include <QObject>

#include <functional>

class QLocalServer;
class QLocalSocket;

// A window report for tests that drive the program from outside, off unless
// the environment variable CV_TEST_HOOK names the path of a local socket.
// The program then listens there (owner-only access; not on a path that
// exists already) and answers each line "windows" it reads with one line of
// JSON (the line "windows check" also gives "translucent",
// "translucentPart", "clearClickPart", "cut", "clippedBy", "textCoveredBy"
// and "textCoverPart", which take longer to find):
//   {"pid": n, "screen": [x, y, w, h],
//    "windows": [{"id": "0x…" (the X window), "class", "object", "title",
//                 "geometry": [x, y, w, h], "owner": id or null (the transient
//                 owner), "parent": id or null (the parent widget's window),
//                 "type": "window" | "dialog" | "tool" | "popup" | …,
//                 "mouseTransparent": true when its widgets take no clicks,
//                 "inputTransparent": true when clicks go through the window,
//                 "empty": true for a label window that shows nothing,
//                 "active": true for the active window,
//                 "minimized": true once the window was minimised,
//                 "modal": true for a modal window,
//                 "escape": true when its code closes it on Escape (a
//                 dialog, a pop-up, a shortcut or action on Escape),
//                 "translucent": true when what lies under it shows through
//                 (an opacity below 1, see-through pixels inside its body),
//                 "translucentPart": the rectangle where it does,
//                 "clearClickPart": the rectangle of the squares of 16
//                 pixels its translucent background leaves clear where it
//                 still takes clicks (inside its input shape),
//                 "texts": [{"class", "object", "text", "geometry",
//                            "focus": true for the focus widget,
//                            "coveredBy", "coverPart": the widget of another
//                            part of the window over its middle (a control's
//                            clicks, a page's text), that part's class,
//                            "textCoveredBy", "textCoverPart": a widget that
//                            draws over the text of a label, button or line
//                            edit, and its part's class,
//                            "cut": true for a label's or button's text wider
//                            than its room, neither wrapped nor elided,
//                            "clippedBy": the widget holding it whose edge
//                            cuts its text}]}]}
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
    // answered (or after a second without their answer); checks adds what
    // takes longer to find ("translucent", "cut", "textCoveredBy").
    static void describeWindows(QObject* context, const std::function<void(const QByteArray&)>& done,
                                bool checks = false);

private:
    explicit VTestHook(QObject* parent);
    bool listen(const QString& path);
    void serve(QLocalSocket* socket);

    QLocalServer* m_server = nullptr;
};
