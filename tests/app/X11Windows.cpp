/*
 * Walks the window tree of the X display and applies an action to each viewable window whose
 * _NET_WM_PID names the given process. Both public functions rest on the same walker, one with an
 * empty action and one that sends a close request. Each call opens and closes its own connection,
 * while the Xlib error handler it swaps in is shared by the whole process.
 */
#include "X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <functional>

namespace {

// Windows of other programs on the display come and go while we walk
// the tree: a request on a vanished window fails with BadWindow, which must
// not end the test (Xlib's default handler exits the process).
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

qint64 windowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Stays -1 when the property is absent or has another type or format.
    qint64 pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data)
            == Success
        && data && count == 1 && format == 32) {
        // Xlib delivers format 32 items as unsigned long, even where that type has 64 bits.
        pid = static_cast<qint64>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data)
        XFree(data);
    return pid;
}

bool isMapped(Display* display, Window window)
{
    XWindowAttributes attributes;
    // IsViewable also requires mapped ancestors, so a mapped window inside an unmapped parent does
    // not count.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Calls visit for every mapped window below the root that belongs to pid.
int forEachWindow(qint64 pid, const std::function<void(Display*, Window)>& visit)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const XErrorHandler previous = XSetErrorHandler(ignoreXError);
    // True means the atom is not created: if it does not exist yet, pidAtom is None and no window
    // can match.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    int found = 0;
    std::function<void(Window)> walk = [&](Window parent) {
        Window root = 0;
        Window parentOut = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, parent, &root, &parentOut, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i) {
            const Window child = children[i];
            if (pidAtom != None && windowPid(display, child, pidAtom) == pid && isMapped(display, child)) {
                ++found;
                visit(display, child);
            }
            // Descends whether or not the child matched, because window managers often put a
            // program's window inside a frame of their own.
            walk(child);
        }
        if (children)
            XFree(children);
    };
    walk(DefaultRootWindow(display));
    // Makes the server handle the queued requests now, so that their errors arrive while
    // ignoreXError is still installed.
    XSync(display, False);
    XCloseDisplay(display);
    XSetErrorHandler(previous);
    return found;
}

} // namespace

bool X11Windows::hasMappedWindow(qint64 pid)
{
    return forEachWindow(pid, [](Display*, Window) {}) > 0;
}

int X11Windows::requestClose(qint64 pid)
{
    // The result counts the windows asked, not those that closed.
    return forEachWindow(pid, [](Display* display, Window window) {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the event goes to the client that created the window.
        XSendEvent(display, window, False, NoEventMask, &event);
    });
}
