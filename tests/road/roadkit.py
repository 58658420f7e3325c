"""Harness of the road with real windows: virtual displays with a compositing
manager, the local platform server and client programs in run folders of
their own, input events through xdotool, the client's window report through
its test hook (CV_TEST_HOOK, src/ui/VTestHook.h) and the checks every step
makes. Standard library only."""

import ctypes
import json
import os
import re
import select
import shutil
import signal
import socket
import subprocess
import time
import urllib.parse
import urllib.request

# Windows a person opens on their own; another window without owner is a
# pop-up of the main window it opens over.
MAIN_WINDOWS = {"VLoginWidget", "VAudiencePanel", "VLivePanel", "vFriendChatManager"}
# The road's screens: larger than the windows, so that a window centred on
# the screen instead of over its owner shows as one off its owner once the
# owner stands away from the middle.
SCREEN_SIZE = (2560, 1440)
# How often a bounded wait looks again (the waits end on the event, not on
# a fixed time).
POLL_SECONDS = 0.2

PERCENT = re.compile(r"%[0-9A-Fa-f]{2}")
MARKUP = re.compile(r"</?[A-Za-z][A-Za-z0-9-]*(\s[^<>]*)?/?>|&(?:[A-Za-z]+|#[0-9]+|#x[0-9A-Fa-f]+);")
HTTP_LINE = re.compile(r"^devserver: HTTP (\S+) (\S+) -> (\d+)")


class RoadFailure(Exception):
    """A step that could not go on."""


def _die_with_parent():
    # A child ends with the road, also when the road is killed outright.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def rect_contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ix >= ox and iy >= oy and ix + iw <= ox + ow and iy + ih <= oy + oh


def rect_intersection(a, b):
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return [left, top, right - left, bottom - top] if right > left and bottom > top else None


def rect_touches(a, b):
    return a[0] <= b[0] + b[2] and b[0] <= a[0] + a[2] and a[1] <= b[1] + b[3] and b[1] <= a[1] + a[3]


def center(rect):
    return rect[0] + rect[2] // 2, rect[1] + rect[3] // 2


class Children:
    """The road's child processes, each in a process group of its own."""

    def __init__(self):
        self.started = []

    def start(self, name, args, **options):
        process = subprocess.Popen(args, start_new_session=True, preexec_fn=_die_with_parent, **options)
        self.started.append((name, process))
        return process

    def stop_all(self):
        for _, process in reversed(self.started):
            self._signal(process, signal.SIGTERM)
        deadline = time.monotonic() + 10
        for _, process in reversed(self.started):
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                pass
            # Whatever the program started (the web engine's processes) goes too.
            self._signal(process, signal.SIGKILL)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                pass
        self.started = []

    @staticmethod
    def _signal(process, number):
        try:
            os.killpg(process.pid, number)
        except (ProcessLookupError, PermissionError):
            pass


class Waiter:
    """Bounded waits; each look first checks that the programs live."""

    def __init__(self, timeout, liveness):
        self.timeout = timeout
        self.liveness = liveness

    def until(self, what, probe, timeout=None):
        deadline = time.monotonic() + (timeout or self.timeout)
        last_error = None
        while True:
            self.liveness()
            try:
                result = probe()
                if result:
                    return result
            except RoadFailure:
                raise
            except (OSError, ValueError, KeyError) as error:
                last_error = error
            if time.monotonic() > deadline:
                detail = f" (last error: {last_error})" if last_error else ""
                raise RoadFailure(f"{what}: not within {timeout or self.timeout} s{detail}")
            time.sleep(POLL_SECONDS)


class Display:
    """A virtual screen with a compositing manager and no window manager."""

    def __init__(self, children, name, number=None, size=SCREEN_SIZE):
        self.children = children
        self.name = name
        self.number = number
        self.size = size
        self.env = None

    def start(self, timeout):
        read_end, write_end = os.pipe()
        args = ["Xvfb"] + ([f":{self.number}"] if self.number is not None else [])
        args += ["-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", f"{self.size[0]}x{self.size[1]}x24"]
        self.children.start(f"Xvfb {self.name}", args, pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + timeout
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(0, left))
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                os.close(read_end)
                raise RoadFailure(f"Xvfb for {self.name} did not start")
            number += chunk
        os.close(read_end)
        self.number = int(number.strip())
        self.env = dict(os.environ, DISPLAY=f":{self.number}")
        self.children.start(f"xcompmgr {self.name}", ["xcompmgr"], env=self.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def composited(self):
        return any(name == "xcompmgr" for _, name in self.root_windows())

    def run(self, *args):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, text=True, timeout=60).stdout

    def root_windows(self):
        """The root's children, top first: (id, name)."""
        windows = []
        for line in self.run("xwininfo", "-root", "-children").splitlines():
            match = re.match(r'^\s+(0x[0-9a-f]+) (?:"(.*)"|\(has no name\))', line)
            if match:
                windows.append((int(match.group(1), 16), match.group(2) or ""))
        return windows

    def stacking(self):
        """Window id -> place from the top (0 the topmost)."""
        return {window: place for place, (window, _) in enumerate(self.root_windows())}

    def run_bytes(self, *args):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, timeout=60).stdout

    def screenshot(self, path):
        self.run("import", "-window", "root", path)

    def click(self, point, button=1):
        x, y = point
        self.run("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def drag(self, start, end):
        """A press at start, the pointer moved to end with the button held, a release."""
        self.run("xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1",
                 "mousemove", str(start[0] + 5), str(start[1] + 5),
                 "mousemove", str(end[0]), str(end[1]), "mouseup", "1")

    def type(self, text):
        self.run("xdotool", "type", "--delay", "15", "--", text)

    def move(self, point):
        x, y = point
        self.run("xdotool", "mousemove", str(x), str(y))

    def wheel(self, point, down):
        x, y = point
        self.run("xdotool", "mousemove", str(x), str(y), "click", "5" if down else "4")

    def key(self, *names):
        self.run("xdotool", "key", "--", *names)


class Server:
    """cvdevserver on a free port, its log in a file."""

    def __init__(self, children, program, workdir):
        self.children = children
        self.program = program
        self.out_path = os.path.join(workdir, "server.out")
        self.log_path = os.path.join(workdir, "server.log")
        self.process = None
        self._lines = []
        self._offset = 0
        self._partial = b""

    def start(self, config_path):
        with open(self.out_path, "wb") as out, open(self.log_path, "wb") as log:
            # A state of the run's own, started from the demo data.
            state = os.path.join(os.path.dirname(self.out_path), "state.sqlite")
            self.process = self.children.start("cvdevserver", [self.program, "--port", "0", "--write-config",
                                                               config_path, "--state", state, "--fresh"],
                                               stdout=out, stderr=log)

    def kill_and_start_again(self):
        """SIGKILL, then the program again on the same port and state file."""
        port = urllib.parse.urlparse(self.base()).port
        Children._signal(self.process, signal.SIGKILL)
        self.process.wait(30)
        state = os.path.join(os.path.dirname(self.out_path), "state.sqlite")
        # The log goes on where it was; the output names the new start.
        with open(self.out_path, "wb") as out, open(self.log_path, "ab") as log:
            self.process = self.children.start("cvdevserver", [self.program, "--port", str(port), "--state", state],
                                               stdout=out, stderr=log)

    def output(self):
        with open(self.out_path, encoding="utf-8", errors="replace") as out:
            return out.read()

    def ready(self):
        with open(self.out_path, encoding="utf-8", errors="replace") as out:
            return any(line.startswith("cvdevserver ready") for line in out)

    def lines(self):
        with open(self.log_path, "rb") as log:
            log.seek(self._offset)
            data = self._partial + log.read()
            self._offset = log.tell()
        *complete, self._partial = data.split(b"\n")
        self._lines.extend(line.decode("utf-8", "replace") for line in complete)
        return self._lines

    def mark(self):
        return len(self.lines())

    def find(self, pattern, since=0):
        regex = re.compile(pattern)
        return next((line for line in self.lines()[since:] if regex.search(line)), None)

    def base(self):
        with open(self.out_path, encoding="utf-8", errors="replace") as out:
            for line in out:
                if line.startswith("cvdevserver ready "):
                    return line.split()[2]
        raise RoadFailure("the server named no address")

    def post(self, path, form):
        """A form posted to the server as another device would."""
        body = urllib.parse.urlencode(form).encode()
        with urllib.request.urlopen(self.base() + path, data=body, timeout=30) as answer:
            return answer.read()

    def http_faults(self, since):
        """The 4xx and 5xx answers logged since the mark."""
        faults = []
        for line in self.lines()[since:]:
            match = HTTP_LINE.match(line)
            if match and match.group(3)[0] in "45":
                faults.append(f"{match.group(1)} {match.group(2)} -> {match.group(3)}")
        return faults


class Report:
    """One answer of a client's test hook."""

    def __init__(self, data):
        self.data = data
        self.screen = data["screen"]
        # Windows of no size are never mapped on the screen.
        self.windows = [w for w in data["windows"] if w["geometry"][2] > 0 and w["geometry"][3] > 0]
        self.by_id = {w["id"]: w for w in self.windows}

    def window(self, cls):
        return next((w for w in self.windows if w["class"] == cls), None)

    def save(self, path):
        """The report as the hook gave it, for a look after the road."""
        with open(path, "w", encoding="utf-8") as out:
            json.dump(self.data, out, ensure_ascii=False, indent=1)

    def texts(self, window=None, text=None, contains=None, cls=None, obj=None, **fields):
        """The text entries of a window (or of all) whose fields equal these
        (the text as it reads, without the spaces around it)."""
        if cls is not None:
            fields["class"] = cls
        if obj is not None:
            fields["object"] = obj
        found = []
        for w in [window] if window else self.windows:
            for entry in w["texts"]:
                if all(entry.get(key) == value for key, value in fields.items()) and (
                        text is None or entry["text"].strip() == text) and (
                        contains is None or contains in entry["text"]):
                    found.append(entry)
        return found

    def first(self, **query):
        found = self.texts(**query)
        return found[0] if found else None

    def owner_chain(self, window):
        chain = []
        current = window
        while current:
            owner = current.get("owner") or current.get("parent")
            current = self.by_id.get(owner) if owner else None
            if current and current not in chain:
                chain.append(current)
            else:
                break
        return chain

    def root(self, window):
        chain = self.owner_chain(window)
        return chain[-1] if chain else window


def describe(window):
    name = window["class"]
    if window["object"] and window["object"] != window["class"]:
        name += f" '{window['object']}'"
    if window["title"]:
        name += f" \"{window['title']}\""
    return f"{name} {window['geometry']}"


def is_decoration(window):
    """A window its widgets take no clicks in: a frame or an overlay of its owner."""
    return bool(window.get("mouseTransparent") or window.get("inputTransparent"))


# The main windows: every other window has a control that closes it or
# closes on Escape.
OWN_WINDOWS = {"VLoginWidget", "VAudiencePanel", "VLivePanel"}
# Windows without owner that a main window opens: the main window's class.
OPENED_FROM = {"vGiftPanel": "VLivePanel"}
# Windows that place their pop-ups beside themselves rather than over them,
# with where and why: such a pop-up touches its owner and lies over the main
# window its owner opens over (OPENED_FROM).
PLACED_BESIDE = {
    "vGiftPanel": "the gift panel's pop-ups (lucky bags, festival bags, gift-box contents, week star) stand centred "
                  "above its frame, their bottom edge 6 px over the frame's top",
}
# Windows whose content is meant to show what lies under them, with why.
TRANSLUCENT = {
    "LabelToast": "a free-standing toast is rgba(0, 0, 0, 70%)",
    "VPKKillResult": "the PK result is a frameless tool window with a translucent background around its animation",
}
# Widgets (class, object or "*") meant to lie over texts of their window, with why.
OVERLAYS = {
    ("vFlashManager", "*"): "the effect layers play over the room, the video and the chat",
    ("vQRCode", "*"): "the payment code opens over the recharge window's choices until the order is paid or closed",
    ("VGuardPrompt", "*"): "the purchase question stands over the guard card it asks about",
    ("VGuardPromptSuccess", "*"): "the purchase's result stands over the guard card",
    ("VGuardPromptRenew", "*"): "the renewal's result stands over the guard card",
    ("VGuardPromptFail", "*"): "the purchase's failure stands over the guard card",
    ("LabelToast", "*"): "a toast shows over its window for two seconds",
    ("LabelToastAuto", "*"): "a toast shows over its window for two seconds",
    ("vToastWidget", "*"): "a toast shows over its window for two seconds",
    ("VWaitpkResponse", "*"): "the PK invitation's answer shows over the score bar for its closing countdown",
}
# A widget that lies over one text of its window only, as (text, cover), with why.
COVERED_TEXTS = {
    ("QLabel 'label_main'", "QLabel 'label_icon'"):
        "the kill strip's sword icon (0, 0, 28, 28) stands over the left end of its pill (13, 0)",
    ("QLabel 'label_peerName'", "WidgetFlash 'widget_connect'"):
        "the score bar's split marker (300 x 300) is raised over the two names",
    ("QLabel 'label_myName'", "WidgetFlash 'widget_connect'"):
        "the score bar's split marker (300 x 300) is raised over the two names",
    ("QLabel 'label_timeValue'", "QLabel 'label_time'"):
        "in the kill moment the timer's background is stacked over the time, the kill seconds show",
}
# Texts (class, object or "*") that run past their room or are not drawn
# where a label draws them, with why.
CUT_TEXTS = {
    ("VMarqueeLabel", "*"): "a marquee scrolls a text longer than its room through it",
    ("VArcLabel", "*"): "draws its text along an arc",
    ("VGifLabel", "*"): "draws its picture only",
    ("QLabel", "label_funLevel"): "the wealth badge's level is 7 pt bold in a fixed 18 x 10 label, three digits run past",
    ("QLabel", "label_textloading"): "the video placeholder's form sets 8 pt text in 64 px; the longer line's outer "
                                     "pixel on each side falls outside",
}
# Widgets that slide the texts they hold through their edge, with why.
SLIDING_HOLDERS = {
    "vCraouselWidgetMgr": "the banner strip slides one page out and the next in",
}
# Texts that slide in through the edge of their holder, with why.
SLIDING_TEXTS = {
    ("QLabel", "label_come"): "the entry line slides in from the chat column's edge",
}
# Windows closed otherwise than by a control or Escape, with how.
CLOSED_OTHERWISE = {
    "vGiftPanel": "the gift panel closes when it loses activation (a click on the room) and by the gift button",
    "vWeekStarW": "the gift panel's week-star card hides with another gift, with the panel and when a click leaves "
                  "both",
    "LabelToast": "a free-standing toast closes on its own after two seconds",
}
# Close buttons (window class, object) whose name and text do not say so, with why.
CLOSE_BUTTONS = {
    ("vBrowser", "pushButton"): "the browser's close button in its top strip is its form's unnamed picture button",
}


CLOSE_NAME = re.compile(r"close|exit|cancel|back|ignore", re.IGNORECASE)
CLOSE_TEXTS = {"关闭", "×", "x", "X", "返回", "取消", "确定", "知道了", "好的"}


def close_control(window):
    """A shown control that closes the window: a button named or labelled so,
    or such a text on its page."""
    for entry in window["texts"]:
        button = "Button" in entry["class"] or entry["class"] in ("QMyButton", "action")
        if button and (CLOSE_NAME.search(entry["object"]) or entry["text"].strip() in CLOSE_TEXTS
                       or (window.get("class"), entry["object"]) in CLOSE_BUTTONS):
            return entry
        if entry["class"] == "page" and entry["text"].strip() in CLOSE_TEXTS:
            return entry
    return None


def is_page_window(window):
    """A window that a web page fills (an activity or service page)."""
    area = window["geometry"][2] * window["geometry"][3]
    return any(entry["class"] in ("vWebLobby", "QWebEngineView") and area
               and entry["geometry"][2] * entry["geometry"][3] >= 0.8 * area for entry in window["texts"])


def opened_over_faults(report, window, place):
    """A pop-up without owner belongs to the topmost main window under it."""
    under = [main for main in report.windows if main["class"] in MAIN_WINDOWS and place(main) > place(window)
             and rect_intersection(main["geometry"], window["geometry"])]
    if not under:
        return [f"{describe(window)} opens over no window of its program"]
    main = min(under, key=place)
    if not rect_contains(main["geometry"], window["geometry"]):
        return [f"{describe(window)} does not lie over the window it opens over, {describe(main)}"]
    return []


def beside_owner_faults(report, window, owner):
    """An owned window outside its owner: one its owner places beside itself
    must touch it and lie over the main window the owner opens over."""
    if owner["class"] not in PLACED_BESIDE or not rect_touches(owner["geometry"], window["geometry"]):
        return [f"{describe(window)} does not lie over its owner {describe(owner)}"]
    mains = [main for main in report.windows if main["class"] == OPENED_FROM.get(owner["class"])]
    if any(rect_contains(main["geometry"], window["geometry"]) for main in mains):
        return []
    under = f" {describe(mains[0])}," if mains else ""
    return [f"{describe(window)} does not lie over{under} the window its owner {describe(owner)} opens over"]


def stacking_faults(report, place):
    """An owned window below a window it was opened from, a window over a
    modal of its own program that the modal did not open."""
    faults = []
    for window in report.windows:
        # A frame may stand behind its owner; what lies inside it is hidden there.
        below = rect_contains if is_decoration(window) else rect_intersection
        openers = report.owner_chain(window) or [w for w in report.windows
                                                 if w["class"] == OPENED_FROM.get(window["class"])]
        owner = next((o for o in openers if place(o) < place(window)
                      and below(o["geometry"], window["geometry"])), None)
        if owner:
            faults.append(f"{describe(window)} stands below {describe(owner)}, the window it was opened from")
    for modal in (w for w in report.windows if w.get("modal")):
        root = report.root(modal)
        for other in report.windows:
            if other is modal or other.get("modal") or is_decoration(other) or other.get("type") == "tooltip":
                continue
            if modal in report.owner_chain(other) or other in report.owner_chain(modal):
                continue  # its own pop-ups; its owners are checked above
            if root is not modal and report.root(other) is not root:
                continue  # another window's modal
            if place(other) < place(modal) and rect_intersection(other["geometry"], modal["geometry"]):
                faults.append(f"{describe(other)} stands over the modal {describe(modal)}")
    return faults


def closable_faults(report):
    """A window but the main ones with neither a close control nor Escape."""
    faults = []
    for window in report.windows:
        if window["class"] in OWN_WINDOWS or is_decoration(window) or window.get("type") == "tooltip":
            continue
        if window["class"] in CLOSED_OTHERWISE or is_page_window(window) or window.get("escape") or close_control(window):
            continue  # a page window needs its control (checked on its own)
        faults.append(f"{describe(window)} has no control to close it and does not close on Escape")
    return faults


def translucent_faults(report):
    """A window that lets what lies under it show through without being meant to
    (an overlay that clicks go through shows what lies under it by nature)."""
    return [f"{describe(window)} lets what lies under it show through at {window.get('translucentPart')}"
            for window in report.windows
            if window.get("translucent") and not is_decoration(window) and window["class"] not in TRANSLUCENT]


def window_faults(report, stacking):
    """The placement, stacking and overlap faults of one client's mapped windows."""
    faults = []
    screen = report.screen
    windows = report.windows

    def place(window):
        return stacking.get(int(window["id"], 16), len(stacking))

    for window in windows:
        geometry = window["geometry"]
        if not rect_contains(screen, geometry):
            faults.append(f"{describe(window)} lies outside the screen {screen}")
        if window.get("empty"):
            faults.append(f"{describe(window)} is a window that shows nothing")
        if window["class"] not in MAIN_WINDOWS and is_page_window(window) and not close_control(window):
            faults.append(f"{describe(window)} is a page window without a control to close it")
        owner_id = window.get("owner") or window.get("parent")
        if not owner_id:
            if window["class"] not in MAIN_WINDOWS:
                faults.extend(opened_over_faults(report, window, place))
            continue
        owner = report.by_id.get(owner_id)
        if owner is None:
            faults.append(f"{describe(window)} is shown while its owner window is hidden")
        elif is_decoration(window):
            if not rect_touches(owner["geometry"], geometry):
                faults.append(f"{describe(window)} lies away from its owner {describe(owner)}")
        elif not rect_contains(owner["geometry"], geometry):
            faults.extend(beside_owner_faults(report, window, owner))

    def hidden(part, upper):
        # Under a window above both that is no frame or overlay.
        return any(place(other) < place(upper) and not is_decoration(other)
                   and rect_contains(other["geometry"], part) for other in windows)

    for upper in windows:
        for lower in windows:
            if upper is lower or place(upper) > place(lower):
                continue
            part = rect_intersection(upper["geometry"], lower["geometry"])
            if part is None or hidden(part, upper):
                continue
            upper_chain = report.owner_chain(upper)
            if lower in upper_chain:
                continue  # a pop-up over its owner
            if is_decoration(lower) and report.by_id.get(lower.get("owner") or lower.get("parent")) in upper_chain:
                continue  # a pop-up over its owner's frame
            if upper in report.owner_chain(lower):
                continue  # checked with the stacking
            upper_root, lower_root = report.root(upper), report.root(lower)
            if upper_root is not lower_root and place(upper_root) < place(lower_root):
                continue  # windows of their own in the order they stand
            if upper.get("inputTransparent"):
                continue  # an overlay that clicks go through
            faults.append(f"{describe(upper)} covers {describe(lower)}")
    return faults + stacking_faults(report, place) + closable_faults(report) + translucent_faults(report)


def text_faults(report, allowed=(), opened=()):
    """Shown texts with percent-encoding or raw markup, and page texts under
    another part of their window (but for the pop-ups opened to cover them)."""
    faults = []
    for window in report.windows:
        for entry in window["texts"]:
            text = entry["text"]
            if not text or text in allowed:
                continue
            if PERCENT.search(text):
                faults.append(f"{describe(window)}: {entry['class']} '{entry['object']}' shows percent-encoding: "
                              f"{text!r}")
            if MARKUP.search(text):
                faults.append(f"{describe(window)}: {entry['class']} '{entry['object']}' shows raw markup: {text!r}")
            if entry["class"] == "page" and entry.get("coveredBy") and entry.get("coverPart") not in opened:
                faults.append(f"{describe(window)}: the text {text!r} of the page '{entry['object']}' lies under "
                              f"{entry['coveredBy']}")
            faults.extend(drawn_text_faults(window, entry, opened))
    return faults


def overlay(cover):
    """Whether a widget named "Class 'object'" (or "… in …") is a declared overlay."""
    return any(f"{cls} '{obj}'" == part or (obj == "*" and part.startswith(f"{cls} '"))
               for part in cover.split(" in ") for cls, obj in OVERLAYS)


def cut_by_design(entry):
    """Whether a text runs past its room by design (CUT_TEXTS)."""
    return bool({(entry["class"], entry["object"]), (entry["class"], "*")} & CUT_TEXTS.keys())


def text_shown(window, entry):
    """The start of a fault of a shown text: its window and widget, and the
    text itself for a widget without name (a named widget is named without
    its text, which may change from step to step)."""
    name = f"{describe(window)}: {entry['class']} '{entry['object']}'"
    return f"{name} shows" if entry["object"] else f"{name} shows {entry['text']!r}"


def drawn_text_faults(window, entry, opened=()):
    """A text another widget of its window draws over, a text that does not fit."""
    faults = []
    shows = text_shown(window, entry)
    cover = entry.get("textCoveredBy")
    text = f"{entry['class']} '{entry['object']}'"
    if cover and entry.get("textCoverPart") not in opened and not overlay(cover) and not overlay(text) \
            and (text, cover.split(" in ")[0]) not in COVERED_TEXTS:
        faults.append(f"{shows} its text under {cover}")
    if entry.get("cut") and not cut_by_design(entry):
        faults.append(f"{shows} its text cut: wider than its room, neither wrapped nor elided")
    return faults


def clear_click_faults(report):
    """A window whose clear part (its translucent background painting nothing)
    still takes the clicks meant for what shows under it."""
    # A page draws what the window's own painting leaves out.
    return [f"{describe(window)} takes clicks on its clear part {window['clearClickPart']}"
            for window in report.windows
            if window.get("clearClickPart") and not is_decoration(window) and not is_page_window(window)]


def popup_pile_faults(report, stacking):
    """A pop-up over another pop-up of the same main window that did not open
    it: what a person reads in the lower one is hidden by a window that came later."""
    def place(window):
        return stacking.get(int(window["id"], 16), len(stacking))

    def main_of(window):
        root = report.root(window)
        if root["class"] in MAIN_WINDOWS:
            return root
        # A window without owner opens over the topmost main window under it.
        under = [w for w in report.windows if w["class"] in MAIN_WINDOWS and place(w) > place(window)
                 and rect_intersection(w["geometry"], window["geometry"])]
        return min(under, key=place) if under else None

    # Windows a person reads and closes (not strips and banners of the room).
    popups = [w for w in report.windows if w["class"] not in MAIN_WINDOWS and not is_decoration(w)
              and w.get("type") != "tooltip" and (w.get("escape") or close_control(w) or is_page_window(w))]
    faults = []
    for upper in popups:
        for lower in popups:
            if upper is lower or place(upper) > place(lower) or lower in report.owner_chain(upper) \
                    or upper in report.owner_chain(lower) or not rect_intersection(upper["geometry"], lower["geometry"]):
                continue
            main = main_of(upper)
            if main is not None and main is main_of(lower):
                faults.append(f"{describe(upper)} stacks on {describe(lower)}, another pop-up of {describe(main)}")
    return faults


def clipped_text_faults(report):
    """A text cut off by the edge of a widget holding it (but for the texts
    that run past their room by design)."""
    faults = []
    for window in report.windows:
        for entry in window["texts"]:
            holder = entry.get("clippedBy")
            if holder and not cut_by_design(entry) and (entry["class"], entry["object"]) not in SLIDING_TEXTS \
                    and holder.split(" ")[0] not in SLIDING_HOLDERS:
                faults.append(f"{text_shown(window, entry)} its text cut off by the edge of {holder}")
    return faults


ASSET_LINE = re.compile(r"加载动画失败|folder not found|图片不存在|Could not create pixmap")
QUOTED_PICTURE = re.compile(r'"([^"]+\.(?:png|jpg|jpeg|gif|webp|svga))"', re.IGNORECASE)


def asset_faults(run_dir, log_paths):
    """The log lines of a missing asset: an animation or folder that failed,
    a pixmap that could not be made, or a picture that was still missing when
    the program ended (one the program only waited for has arrived by then)."""
    faults = []
    for path in log_paths:
        try:
            with open(path, encoding="utf-8", errors="replace") as log:
                lines = log.readlines()
        except OSError:
            continue
        for line in lines:
            if not ASSET_LINE.search(line):
                continue
            if "图片不存在" in line:
                pictures = QUOTED_PICTURE.findall(line)
                if pictures and any(os.path.exists(p if os.path.isabs(p) else os.path.join(run_dir, p))
                                    for p in pictures):
                    continue
            # The time stamp goes, so that a fault is told once.
            faults.append(re.sub(r"^\S+ \S+ ", "", line.strip()))
    return sorted(set(faults))


class Client:
    """One CvAudience in a run folder of its own on a display of its own."""

    def __init__(self, children, name, user, password, display, program, run_template, workdir, tmpdir):
        self.children = children
        self.name = name
        self.user = user
        self.password = password
        self.display = display
        self.program = program
        self.run_template = run_template
        self.home = os.path.join(tmpdir, f"home-{name}")
        self.run_dir = os.path.join(tmpdir, f"run-{name}")
        self.hook_path = os.path.join(tmpdir, f"hook-{name}")
        self.log_path = os.path.join(workdir, f"client-{name}.log")
        self.process = None
        self.may_exit = False
        # What this client's run sets beyond the common environment.
        self.env = {}
        self._socket = None
        self._buffer = b""

    def __str__(self):
        return f"client {self.name} ({self.user})"

    # What a person's run of the program leaves in the build's run folder:
    # saved logins and settings, the server's state. A road starts without them.
    LEFT_BY_A_RUN = ("login.ini", "account.ini", "Cvsetting.ini", "devserver-state.sqlite*", "cache")

    def lay_out(self, config_path):
        """A copy of the build's run folder with the server's configuration,
        without what a person's run left there."""
        shutil.copytree(self.run_template, self.run_dir, symlinks=True,
                        ignore=shutil.ignore_patterns(*self.LEFT_BY_A_RUN))
        shutil.copy2(self.program, os.path.join(self.run_dir, os.path.basename(self.program)))
        shutil.copy2(config_path, os.path.join(self.run_dir, "Config", "GlobalConfig.json"))
        for sub in ("config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(self.home, sub), exist_ok=True)
        os.chmod(os.path.join(self.home, "runtime"), 0o700)

    def start(self):
        env = dict(self.display.env,
                   HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_DATA_HOME=os.path.join(self.home, "data"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                   XDG_RUNTIME_DIR=os.path.join(self.home, "runtime"),
                   QTWEBENGINE_DISABLE_SANDBOX="1",
                   QT_QUICK_BACKEND="software",
                   CV_TEST_HOOK=self.hook_path,
                   **self.env)
        with open(self.log_path, "wb") as log:
            self.process = self.children.start(str(self), ["./" + os.path.basename(self.program)], cwd=self.run_dir,
                                               env=env, stdin=subprocess.DEVNULL, stdout=log,
                                               stderr=subprocess.STDOUT)

    def expect_exit(self):
        """From now on the program may end (its exit is checked on its own)."""
        self.may_exit = True

    def alive(self):
        return self.process is not None and self.process.poll() is None

    def report(self, checks=False):
        """The hook's report; checks asks for the fields that take longer to find."""
        if self._socket is None:
            connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            connection.settimeout(30)
            connection.connect(self.hook_path)
            self._socket = connection
            self._buffer = b""
        try:
            self._socket.sendall(b"windows check\n" if checks else b"windows\n")
            while b"\n" not in self._buffer:
                chunk = self._socket.recv(1 << 20)
                if not chunk:
                    raise OSError("the test hook closed the connection")
                self._buffer += chunk
        except OSError:
            self._socket.close()
            self._socket = None
            raise
        line, self._buffer = self._buffer.split(b"\n", 1)
        return Report(json.loads(line))

    def click(self, entry):
        self.display.click(center(entry["geometry"]))

    def _log_files(self):
        """The client's own log files, by name."""
        folder = os.path.join(self.run_dir, "log")
        names = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        return {name: os.path.join(folder, name) for name in names if name.endswith(".txt")}

    def log_mark(self):
        """Where the client's own log files end now."""
        return {name: os.path.getsize(path) for name, path in self._log_files().items()}

    def log_since(self, mark):
        """What the client's own log files got after mark."""
        text = []
        for name, path in self._log_files().items():
            with open(path, "rb") as log:
                log.seek(mark.get(name, 0))
                text.append(log.read().decode("utf-8", errors="replace"))
        return "".join(text)

    def log_tail(self, lines=40):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return "".join(log.readlines()[-lines:])
        except OSError:
            return ""
