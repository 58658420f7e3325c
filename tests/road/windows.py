#!/usr/bin/env python3
"""Every kind of window the client shows, opened once from the demo data and
held to the road's window rules: a viewer and a second viewer (the demo's
cloaked one) on screens of their own open each window of the lobby and of
the live room, each pop-up the room's pushes bring and the vote window a
second time; after each opening both screens are checked with the rules of
every road step (inside the screen, over the window it opens over, above
it, closable, opaque unless declared, no text covered or cut unless
declared) and with three more: no clear part of a window takes clicks, no
text is cut off by the edge of the widget that holds it, and no pop-up of a
main window piles on another one. Each window is closed again by its control
or Escape. Midway the room is left with its pop-ups open: none of them may
stay. A screenshot of each screen goes to
<build>/screenshots/windows-<step>-<client>.png.

    windows.py --build <build dir> [--client CvAudience] [--server cvdevserver]
               [--step-timeout seconds]

What the rules would count as faults but the client's own rules prescribe
stands in KNOWN with the issue item that found it: printed, not failing the
run. A row whose fault is no longer seen is printed too (its row goes)."""

import os
import re
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
import roadkit  # noqa: E402
import roadreach  # noqa: E402
from roadkit import RoadFailure  # noqa: E402

# The rules, each by the words of its faults.
RULES = (
    ("outside-screen", "lies outside the screen"),
    ("shows-nothing", "is a window that shows nothing"),
    ("page-without-close", "is a page window without a control"),
    ("opens-over-nothing", "opens over no window of its program"),
    ("not-over-owner", "does not lie over"),
    ("owner-hidden", "is shown while its owner window is hidden"),
    ("away-from-owner", "lies away from its owner"),
    ("below-owner", "the window it was opened from"),
    ("over-modal", "stands over the modal"),
    ("not-closable", "has no control to close it"),
    ("not-closed", "does not close by"),
    ("see-through", "lets what lies under it show through"),
    ("clear-takes-clicks", "takes clicks on its clear part"),
    ("pile", "stacks on"),
    ("outlives-room", "outlives the room"),
    ("step-failed", "could not go on"),
    ("percent", "shows percent-encoding"),
    ("markup", "shows raw markup"),
    ("page-text-covered", "of the page"),
    ("text-covered", "its text under"),
    ("text-clipped", "its text cut off by the edge of"),
    ("text-cut", "its text cut:"),
    ("covers", " covers "),
    ("server", "the server answered"),
)

# What the window rules would count as faults but the client's own rules
# prescribe: (window class, rule, a part of the fault's text; "*" for any
# class or rule) -> the item of issue 109 that found it, or None. A fault
# listed here is printed as known and does not fail the run.
KNOWN = {
    # Each kind of room pop-up opens centred on the room, one window per kind, and
    # stays until its own buttons close it; pop-ups of different kinds that came
    # one after another lie on each other there.
    ("vBonusResult", "pile", ""): 4,
    ("vAnnualBoxAward", "pile", ""): 4,
    ("voteMenu", "pile", ""): 4,
    # Leaving, the day's reminder opens on the room's pop-ups, which close with
    # the room right after.
    ("vBlindBoxTaskPopup", "covers", ""): 4,
    ("vBlindBoxTaskPopup", "pile", ""): 4,
    # The quick-phrase bar is as wide as the chat and scrolls with the wheel: the
    # third chip starts at its edge.
    ("VLivePanel", "text-clipped", "'来了来了'"): 10,
    # Right after entering the room again, as they are made to: the brothers group's
    # arrival effect plays over the middle of the video (a clear overlay with its
    # animation and "…降临"), and the entry line slides in from the right edge of
    # the area it plays in, its name cut by its holder until it has come in.
    ("VLivePanel", "text-covered", "in vBroGroupEntryEffect"): None,
    ("VLivePanel", "text-clipped", "'label_name' shows its text cut off by the edge of QWidget 'widget_bg'"): None,
    # Friend chat: the message list scrolls to its end, so the line at its top is cut
    # by its edge; its scroll bar wears the shared light style, whose faint handle
    # the rules do not count as drawn.
    ("vFriendChatManager", "text-clipped", "cut off by the edge of QScrollArea 'scrollArea'"): None,
    # Last, as the rows before name the faults of its own: the server's rain
    # brings the annual-box result every 90 s; it lies over whatever is open and
    # closes by its own buttons only.
    ("*", "*", "vAnnualBoxAward"): 2,
}


def rule_of(fault):
    return next((name for name, words in RULES if words in fault), "other")


def known_row(fault):
    """The row of KNOWN a fault is, or None."""
    rule = rule_of(fault)
    return next(((cls, known_rule, part) for cls, known_rule, part in KNOWN
                 if known_rule in (rule, "*") and part in fault
                 and (cls == "*" or re.search(rf"(^|: ){re.escape(cls)}[ ']", fault))), None)


def without_geometry(fault):
    """A fault without its rectangles: the same fault wherever its window stands."""
    return re.sub(r"\[-?\d+(, -?\d+)*\]", "[]", fault)


class WindowWalk(road.Road):
    def __init__(self, *args):
        super().__init__(*args)
        # (step, fault) in the order first seen.
        self.found = []
        self.in_room = {}
        # The panels of the room that stayed open.
        self.left_open = []
        self.kinds = []

    def clear_shots(self):
        if os.path.isdir(self.shots):
            for name in os.listdir(self.shots):
                if name.startswith("windows-") and name.endswith(".png"):
                    os.remove(os.path.join(self.shots, name))

    def record(self, step, fault):
        key = without_geometry(fault)
        if key not in self.seen_faults:
            self.seen_faults.add(key)
            self.found.append((step, fault))

    def note_fault(self, step, fault):
        self.record(step, fault)
        print(f"fault at {step}: {fault}", flush=True)

    def check(self, step, opened=()):
        """The road's checks of every step and those of this walk."""
        started = time.monotonic()
        self.step_number += 1
        os.makedirs(self.shots, exist_ok=True)
        self.check_alive()
        seen = 0
        for client in self.clients:
            shot = os.path.join(self.shots, f"windows-{self.step_number:02d}-{step}-{client.name}.png")
            if not client.alive():
                continue
            report = client.report(checks=True)
            report.save(os.path.join(self.workdir, f"windows-{self.step_number:02d}-{step}-{client.name}.json"))
            faults = roadkit.window_faults(report, client.display.stacking()) \
                + roadkit.text_faults(report, self.typed, tuple(opened) + tuple(self.left_open)) \
                + roadkit.clear_click_faults(report) + roadkit.popup_pile_faults(report, client.display.stacking()) \
                + roadkit.clipped_text_faults(report)
            for fault in faults:
                self.record(step, f"{client}: {fault}")
            seen += len(faults)
            client.display.screenshot(shot)
        mark = self.server.mark()
        for fault in self.server.http_faults(self.server_mark):
            self.record(step, f"the server answered {fault}")
        self.server_mark = mark
        print(f"step {self.step_number:02d} {step}: {seen} fault(s) seen "
              f"(checked in {time.monotonic() - started:.1f} s)", flush=True)

    # -- opening and closing one window ----------------------------------------

    def opened_window(self, client, kind, before):
        return self.wait_report(client, f"the window {kind}", lambda r: next(
            (w for w in r.windows if w["class"] == kind and w["id"] not in before), None))

    def close_opened(self, client, window):
        """Closes a window by its control, else by Escape; a window that stays is a fault."""
        report = client.report()
        current = report.by_id.get(window["id"])
        if current is None:
            return
        control = roadkit.close_control(current)
        if control is not None:
            client.click(control)
        else:
            # Escape goes to the window with the input focus.
            client.display.run("xdotool", "windowfocus", str(int(window["id"], 16)))
            try:
                self.wait_report(client, f"{window['class']} active",
                                 lambda r: (r.by_id.get(window["id"]) or {"active": True}).get("active"))
            except RoadFailure:
                pass  # Escape tells
            client.display.key("Escape")
        how = f"its control '{control['object'] or control['text']}'" if control else "Escape"
        try:
            self.wait_report(client, f"{window['class']} closing", lambda r: window["id"] not in r.by_id)
        except RoadFailure:
            self.note_fault(f"close-{window['class']}", f"{client}: {roadkit.describe(window)} does not close by "
                            f"{how}")

    def open_by_control(self, client, holder, kind, what, step=None, opened=(), **query):
        """Clicks a control of a window, checks the window of the kind it opens and closes it."""
        before = {w["id"] for w in client.report().windows}
        self.press(client, holder, what, **query)
        window = self.opened_window(client, kind, before)
        self.kinds.append(kind)
        self.check(step or f"open-{kind}", opened)
        self.close_opened(client, window)
        return window

    def open_by_push(self, client, kind, name, fields, step=None):
        """A push of the server to the client, the window of the kind it opens checked and closed."""
        before = {w["id"] for w in client.report().windows}
        roadreach.admin_request(self.server, "/admin/push", {"name": name, "userId": client.user, "fields": fields})
        window = self.opened_window(client, kind, before)
        self.kinds.append(kind)
        self.check(step or f"push-{kind}")
        self.close_opened(client, window)
        return window

    # -- the walk ----------------------------------------------------------------

    def walk(self):
        self.start([("a", "10001", "demo1234", "演示观众"), ("b", "10010", "demo5678", "小红")])
        a, b = self.clients
        self.login()
        self.enter_room()
        # The windows of a client in the room before any opening.
        self.in_room = {client.name: {w["id"] for w in client.report().windows} for client in self.clients}
        for step in (lambda: self.room_windows(a), lambda: self.gift_panel(a), lambda: self.room_panels(a),
                     lambda: self.room_pushes(a), lambda: self.vote_twice(a), lambda: self.leave_with_popups(a),
                     lambda: self.guard_heart(a), lambda: self.crown(a), lambda: self.friend_chat(a, "10002", "演示主播"),
                     lambda: self.stranger_chat(a, "10003"),
                     lambda: self.service_page(a), lambda: self.activity_page(b), lambda: self.wish_pool(a, "880001")):
            self.go_on(step)
        for client in (a, b):
            self.leave(client)
        for client in (a, b):
            self.exit(client)
        print(f"opened: {', '.join(self.kinds)}", flush=True)

    def go_on(self, step):
        """A step; one that cannot go on is a fault, and the walk goes on from
        the room with the windows the step left closed."""
        try:
            step()
            self.dismiss_notices()
            return
        except RoadFailure as failure:
            self.note_fault("step", f"a step could not go on: {failure}")
            for client in self.clients:
                client.display.screenshot(os.path.join(self.shots, f"windows-{self.step_number:02d}-stuck-"
                                                                   f"{client.name}.png"))
        for client in self.clients:
            for window in client.report().windows:
                if window["id"] not in self.in_room[client.name] and not roadkit.is_decoration(window) \
                        and window.get("type") != "tooltip":
                    self.close_opened(client, window)
            if not client.report().window("VLivePanel"):
                self.enter_by_card(client)
                self.move_window(client, "VLivePanel", "widget_title", (60, 70))

    def room_windows(self, client):
        for kind, what, query in ROOM_CONTROLS:
            self.open_by_control(client, "VLivePanel", kind, what, **query)
            self.dismiss_notices()

    def room_panels(self, client):
        """Each panel opened inside the room, checked over the parts it covers and closed."""
        for kind, what, query in ROOM_PANELS:
            def panel(r):
                return r.first(window=r.window("VLivePanel"), cls=kind)
            self.press(client, "VLivePanel", what, **query)
            self.wait_report(client, f"the panel {kind}", panel)
            self.kinds.append(kind)
            self.check(f"panel-{kind}", opened=(kind,))
            # Its own close control, its opening control again, Escape, a
            # click beside it: what a person tries.
            ways = (lambda: self.close_panel_by_control(client, panel),
                    lambda: self.press(client, "VLivePanel", what, **query), lambda: client.display.key("Escape"),
                    lambda: client.display.click(roadreach.plain_spot(client.report(), client.report().window(
                        "VLivePanel"), self.place_of(client))))
            for way in ways:
                if not panel(client.report()):
                    break
                way()
            try:
                self.wait_report(client, f"the panel {kind} closing", lambda r: not panel(r))
            except RoadFailure:
                self.note_fault(f"close-{kind}", f"{client}: {kind} (a panel of the room) does not close by its "
                                "control, Escape or a click beside it")
                # What it covers from now on is told by this fault.
                self.left_open.append(kind)

    def close_panel_by_control(self, client, panel):
        """Clicks the close control among the parts of an open panel of the room, if it has one, and
        waits for the panel to go: its opening control, tried next, may open it again."""
        report = client.report()
        shown = panel(report)
        parts = [e for e in report.window("VLivePanel")["texts"]
                 if roadkit.rect_contains(shown["geometry"], e["geometry"])]
        # A close button before a cancel one, which may be off until a choice.
        controls = sorted((e for e in parts if roadkit.close_control({"texts": [e]})),
                          key=lambda e: "close" not in e["object"].lower())
        if controls:
            client.click(controls[0])
            try:
                self.wait_report(client, "the panel closing by its control", lambda r: not panel(r))
            except RoadFailure:
                pass  # the ways after it tell

    def stranger_chat(self, client, user_id):
        """The chat window opened from the card of a user who is no friend: its
        line that the user is no friend stands over the chat."""
        self.press(client, "VLivePanel", f"{user_id} in the online list", button=3, cls="item", obj="listViewLive",
                   text=user_id)
        self.press(client, "QMenu", "the menu's 查看资料", cls="action", text="查看资料")
        self.wait_report(client, "the user card", lambda r: r.first(window=r.window("VUserInfoPanel"),
                                                                     obj="pushButton_chating"))
        self.press(client, "VUserInfoPanel", "the chat button", obj="pushButton_chating")
        window = self.wait_report(client, "the chat window", lambda r: r.window("vFriendChatManager"))
        self.kinds.append("vFriendChatManager")
        self.check("stranger-chat")
        self.close_opened(client, window)
        card = client.report().window("VUserInfoPanel")
        if card:
            self.close_opened(client, card)

    def gift_panel(self, client):
        """The gift panel, closed by a click on the room beside it."""
        self.open_gift_panel(client)
        self.kinds.append("vGiftPanel")
        self.check("open-vGiftPanel")
        report = client.report()
        client.display.click(roadreach.plain_spot(report, report.window("VLivePanel"), self.place_of(client)))
        self.wait_report(client, "the gift panel closing", lambda r: not r.window("vGiftPanel"))

    def room_pushes(self, client):
        for kind, name, fields in ROOM_PUSHES:
            self.open_by_push(client, kind, name, fields)

    def vote_twice(self, client):
        """The vote window opened, closed and opened again: both times over the room."""
        self.open_by_control(client, "VLivePanel", "voteMenu", "the vote button", step="vote-first",
                             obj="pushButton_vote")
        # A person looks back at the room before opening it again.
        report = client.report()
        client.display.click(roadreach.plain_spot(report, report.window("VLivePanel"), self.place_of(client)))
        self.open_by_control(client, "VLivePanel", "voteMenu", "the vote button", step="vote-again",
                             obj="pushButton_vote")

    def leave_with_popups(self, client):
        """The room left while its pop-ups are open: none of them stays."""
        before = {w["id"] for w in client.report().windows}
        for kind, name, fields in ROOM_PUSHES:
            roadreach.admin_request(self.server, "/admin/push", {"name": name, "userId": client.user,
                                                                 "fields": fields})
            self.opened_window(client, kind, before)
        self.press(client, "VLivePanel", "the vote button", obj="pushButton_vote")
        self.opened_window(client, "voteMenu", before)
        report = client.report()
        popups = [w for w in report.windows if w["id"] not in before and not roadkit.is_decoration(w)]
        self.check("room-with-popups")
        self.close_room(client)
        report = self.wait_report(client, "the lobby without the room", lambda r: not r.window("VLivePanel")
                                  and r.window("VAudiencePanel") and r)
        for window in popups:
            if window["id"] in report.by_id:
                self.note_fault("left-with-popups", f"{client}: {roadkit.describe(window)} outlives the room it "
                                "was opened in")
        self.check("left-with-popups")
        for window in popups:
            self.close_opened(client, window)
        self.enter_by_card(client)
        self.move_window(client, "VLivePanel", "widget_title", (60, 70))
        # The vote window once more, now that a new room window stands over where it was.
        self.open_by_control(client, "VLivePanel", "voteMenu", "the vote button", step="vote-after-reentry",
                             obj="pushButton_vote")


# The room's controls and the window each opens: (window class, what, query).
ROOM_CONTROLS = (
    ("vSendBonusWidget", "the red envelope button", {"obj": "pushButton_bonus"}),
    ("VNewPrankMenuWidget", "the prank button", {"obj": "pushButton_prank"}),
    ("VAtChatList", "the @ button", {"obj": "pushButton_at_public"}),
    ("vBrowser", "the 粉丝团 page button", {"obj": "pushButton_toFans"}),
    ("vBrowser", "the star value", {"obj": "label_value", "cls": "QLabel"}),
)
# The room's controls that open a panel inside the room window: (panel class, what, query).
ROOM_PANELS = (
    ("NobilityBubble", "the bubble button", {"obj": "pushButtonBubble"}),
    ("VTyrantList", "the 豪客榜", {"obj": "label_todayPop"}),
    ("vBroRoomUserListWidget", "the 兄弟团 card", {"obj": "pushButton_openWidget"}),
)

# The room's pushes that open a pop-up: (window class, push name, fields).
ROOM_PUSHES = (
    ("vAnnualBoxAward", "RedPacketRainResult.RoomRedPacketRainResultNotice",
     {"noticeType": 1, "rainType": 1, "type": 1, "num": 3, "thanking": "感谢演示主播的年度号角！",
      "resultList": [{"userId": "10001", "nickname": "演示观众", "headUrl": "head/10001.png", "type": 1, "num": 3,
                      "isWarriorCloak": False}]}),
    ("vBonusResult", "RedPacketResult.RedPacketNotice",
     {"type": 1, "totalNum": 5, "totalValue": 500, "time": 2, "userNum": 1, "sender": "演示主播", "moral": "恭喜发财",
      "userList": [{"userId": "10003", "name": "简单密码用户", "value": 120, "createTime": "12:00:01"}]}),
)


def main():
    walk = WindowWalk(*road.programs(__doc__.splitlines()[0]))
    failure = road.run(walk, "windows")
    unknown = 0
    seen_rows = set()
    for step, fault in walk.found:
        row = known_row(fault)
        if row is None:
            unknown += 1
            print(f"FAULT [{step}] {fault}")
        else:
            seen_rows.add(row)
            item = KNOWN[row]
            print(f"KNOWN {f'item {item}' if item else 'unnamed'} [{step}] {fault}")
    for row, item in KNOWN.items():
        if row not in seen_rows:
            print(f"NO LONGER SEEN: the row {row} of {f'item {item}' if item else 'no item'}")
    if failure:
        road.print_stop(walk, "WALK", failure)
        return 1
    if unknown:
        print(f"{unknown} fault(s) not known")
        return 1
    print("every window kept the rules" + (" but for the known faults" if seen_rows else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
