#!/usr/bin/env python3
"""The road with real windows: the shipped cvdevserver and two CvAudience
clients, each on a virtual display of its own with a compositing manager and
no window manager, driven only by input events along the road a person
walks. After every step each client's mapped windows are checked (inside the
screen, over their owner, none covering another that is not its owner, no
window showing nothing), both programs must live, the server must have
answered no address the clients asked for with a 4xx or 5xx, and no shown
text may hold percent-encoding or raw markup; a screenshot of each screen
goes to <build>/screenshots/road-<step>-<client>.png. Midway the server is
killed with SIGKILL and started again on its state file: both clients log on
again in their room, and the wallet keeps what was spent before. The road
also takes what people did: a click on the lobby behind the blind-box
reminder, a red-envelope result arriving under the cloak question, the cloak
in the fans list and the room history, search and 确定, a server stopped for
40 s (SIGSTOP), the guard heart, the crown, the service headset, the wish
pool, two anchors going live on screens of their own (the first one typing
in the public chat) and a PK between them
that the server runs, with a gift and both anchors' moving videos on the
viewer's and the anchors' screens (then the first anchor presses the room's
− and no window of the lobby comes over it), the vote window opened again once
the room was entered anew (over the room, gone with it), the room dragged with
pop-ups open and a client in chat safe mode. The viewers alone in the demo's live room see its
anchor's video; one viewer's online list keeps the other who left and came
back, whose history shows the combo's run count; a room entered again after
the restart shows the lines sent before it.

    road.py --build <build dir> [--client CvAudience] [--server cvdevserver]
            [--step-timeout seconds]

CV_ROAD_DISPLAYS="70 71 72" puts the screens on these display numbers
(default: free ones)."""

import argparse
import json
import os
import re
import shutil
import signal
import struct
import sys
import tempfile
import time
import traceback
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import roadkit  # noqa: E402
import roadreach  # noqa: E402
from roadkit import RoadFailure  # noqa: E402


def write_png(path, width, height, colour):
    """A picture of one colour."""
    row = b"\x00" + bytes(colour) * width
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as picture:
        picture.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


class Road:
    def __init__(self, build, client, server, step_timeout):
        self.build = build
        self.client_program = client
        self.children = roadkit.Children()
        self.waiter = roadkit.Waiter(step_timeout, self.check_alive)
        self.faults = []
        self.seen_faults = set()
        self.step_number = 0
        self.shots = os.path.join(build, "screenshots")
        self.workdir = os.getcwd()
        self.tmpdir = tempfile.mkdtemp(prefix="cv-road.")
        self.server = roadkit.Server(self.children, server, self.workdir)
        self.server_mark = 0
        self.clients = []
        # Texts the road typed itself are shown as typed.
        self.typed = set()

    # -- set-up -------------------------------------------------------------

    def start(self, accounts):
        self.clear_shots()
        numbers = os.environ.get("CV_ROAD_DISPLAYS", "").split()
        # The server fills its addresses into the build's configuration.
        config = os.path.join(self.tmpdir, "GlobalConfig.json")
        shutil.copy2(os.path.join(os.path.dirname(self.client_program), "Config", "GlobalConfig.json"), config)
        self.server.start(config)
        displays = []
        for index, (name, *_) in enumerate(accounts):
            number = int(numbers[index]) if index < len(numbers) else None
            display = roadkit.Display(self.children, name, number)
            display.start(self.waiter.timeout)
            displays.append(display)
        self.waiter.until("the server is ready", self.server.ready)
        for display in displays:
            self.waiter.until(f"the compositing manager of screen {display.name}", display.composited)
        program = self.client_program
        for (name, user, password, nickname), display in zip(accounts, displays):
            client = roadkit.Client(self.children, name, user, password, display, program,
                                    os.path.dirname(program), self.workdir, self.tmpdir)
            client.nickname = nickname
            client.lay_out(config)
            client.start()
            self.clients.append(client)

    def check_alive(self):
        if self.server.process.poll() is not None:
            raise RoadFailure(f"cvdevserver ended with status {self.server.process.returncode}")
        for client in self.clients:
            if client.process is not None and not client.alive() and not client.may_exit:
                raise RoadFailure(f"{client} ended with status {client.process.returncode}")

    def stop(self):
        self.children.stop_all()
        for client in self.clients:
            log_dir = os.path.join(client.run_dir, "log")
            if os.path.isdir(log_dir):
                shutil.copytree(log_dir, os.path.join(self.workdir, f"log-{client.name}"), dirs_exist_ok=True)
        shutil.rmtree(self.tmpdir, ignore_errors=True)

    # -- the checks of every step -------------------------------------------

    def clear_shots(self):
        """The screenshots of an earlier road go."""
        if os.path.isdir(self.shots):
            for name in os.listdir(self.shots):
                if name.startswith("road-") and name.endswith(".png"):
                    os.remove(os.path.join(self.shots, name))

    def check(self, step, opened=()):
        """The checks of every step; opened names the in-window pop-ups the step
        opened over the window's other parts."""
        started = time.monotonic()
        self.step_number += 1
        os.makedirs(self.shots, exist_ok=True)
        if self.step_number == 1:
            for name in os.listdir(self.workdir):
                if name.startswith("report-") and name.endswith(".json"):
                    os.remove(os.path.join(self.workdir, name))
        self.check_alive()
        found = []
        for client in self.clients:
            if not client.alive():
                client.display.screenshot(os.path.join(self.shots, f"road-{self.step_number:02d}-{step}-"
                                                                   f"{client.name}.png"))
                continue
            report = client.report(checks=True)
            report.save(os.path.join(self.workdir, f"report-{self.step_number:02d}-{step}-{client.name}.json"))
            stacking = client.display.stacking()
            for fault in roadkit.window_faults(report, stacking) + roadkit.text_faults(report, self.typed, opened):
                found.append(f"{client}: {fault}")
            client.display.screenshot(os.path.join(self.shots, f"road-{self.step_number:02d}-{step}-{client.name}.png"))
        mark = self.server.mark()
        for fault in self.server.http_faults(self.server_mark):
            found.append(f"the server answered {fault}")
        self.server_mark = mark
        for fault in found:
            # A fault is reported at the first step that shows it.
            if fault not in self.seen_faults:
                self.seen_faults.add(fault)
                self.faults.append(f"[{self.step_number:02d} {step}] {fault}")
        print(f"step {self.step_number:02d} {step}: {len(found)} fault(s) seen "
              f"(checked in {time.monotonic() - started:.1f} s)", flush=True)

    # -- steps ----------------------------------------------------------------

    def wait_report(self, client, what, probe):
        """Waits until probe(report) gives something, and gives it."""
        return self.waiter.until(f"{client}: {what}", lambda: probe(client.report()))

    def type_into(self, client, window_class, obj, text):
        """Clicks the field, waits for the focus inside it and types."""
        field = self.wait_report(client, f"the field '{obj}'",
                                 lambda r: r.window(window_class) and r.first(window=r.window(window_class), obj=obj))
        client.click(field)
        self.wait_report(client, f"the focus in '{obj}'", lambda r: self.field_focused(r, window_class, field))
        client.display.type(text)

    @staticmethod
    def field_focused(report, window_class, field):
        """Whether the focus is in the field of the window."""
        window = report.window(window_class)
        return window and any(entry.get("focus") and roadkit.rect_contains(field["geometry"], entry["geometry"])
                              for entry in window["texts"])

    # Notices that open on their own (a box's award, a spending reminder) and
    # the button a person closes each with when it stands in the way.
    NOTICES = {"vAnnualBoxAward": ("pushButton_ok", "pushButton_close"),
               "vDailyComsumptionLimitWidget": ("pushButton_confirm",),
               "vBonusResult": ("pushButton_close",)}

    def dismiss_notices(self):
        """Closes the notices the clients show, as a person reads and closes them."""
        for client in self.clients:
            for window in client.report().windows:
                if window["class"] in self.NOTICES:
                    self.close_notice(client, window)

    def covering(self, client, report, window, point):
        """The topmost other window over the point, or None."""
        stacking = client.display.stacking()
        mine = stacking.get(int(window["id"], 16), len(stacking))
        over = [w for w in report.windows if w is not window and not w.get("inputTransparent")
                and stacking.get(int(w["id"], 16), len(stacking)) < mine
                and roadkit.rect_contains(w["geometry"], [point[0], point[1], 1, 1])]
        return min(over, key=lambda w: stacking.get(int(w["id"], 16))) if over else None

    def press(self, client, window_class, what=None, button=1, **query):
        """Clicks a shown control, after closing a notice that stands over it."""
        what = what or f"{query} in {window_class}"
        while True:
            report, window, entry = self.waiter.until(
                f"{client}: {what}", lambda: self._find(client, window_class, query))
            point = roadkit.center(entry["geometry"])
            if entry.get("coveredBy"):
                # A hover pop-up of the window closes once the pointer leaves it.
                corner = window["geometry"][0] + 2, window["geometry"][1] + 2
                client.display.move(point)
                client.display.move(corner)
                self.waiter.until(f"{client}: {what} under {entry['coveredBy']}", lambda: not (
                    self._find(client, window_class, query) or (None, None, {}))[2].get("coveredBy"))
                continue
            cover = self.covering(client, report, window, point)
            if cover is None:
                client.display.click(point, button)
                return entry
            if cover["class"] not in self.NOTICES:
                raise RoadFailure(f"{client}: {roadkit.describe(cover)} covers {what}")
            self.close_notice(client, cover)

    def press_to_open(self, client, window_class, what, opened, **query):
        """Clicks a control until opened(report) gives something: a click that
        lands as a pop-up of the window slides over the control (the anchor's
        grade bar unfolds over the header row for a while after an entry) is
        the pop-up's, and a person clicks again once it is gone."""
        while True:
            self.press(client, window_class, what, **query)
            result = self.waiter.until(f"{client}: what {what} opens", lambda: self._opened_or_covered(
                client, window_class, opened, query))
            if result is not True:
                return result

    def _opened_or_covered(self, client, window_class, opened, query):
        report = client.report()
        result = opened(report)
        if result:
            return result
        window = report.window(window_class)
        entry = window and report.first(window=window, **query)
        return True if entry and entry.get("coveredBy") else None

    def _find(self, client, window_class, query):
        report = client.report()
        window = report.window(window_class)
        entry = window and report.first(window=window, **query)
        return (report, window, entry) if entry else None

    def close_notice(self, client, notice):
        report = client.report()
        window = report.by_id.get(notice["id"])
        button = window and next((report.first(window=window, obj=name) for name in self.NOTICES[notice["class"]]
                                  if report.first(window=window, obj=name)), None)
        if button is None:
            raise RoadFailure(f"{client}: {roadkit.describe(notice)} has no button to close it")
        client.click(button)
        self.wait_report(client, f"{notice['class']} closing", lambda r: notice["id"] not in r.by_id)

    def login(self):
        for client in self.clients:
            self.wait_report(client, "the login window", lambda r: r.window("VLoginWidget"))
        self.check("login")
        for client in self.clients:
            self.type_into(client, "VLoginWidget", "comboBox_userName", client.user)
            self.wait_report(client, "the typed account",
                             lambda r: r.first(window=r.window("VLoginWidget"), obj="comboBox_userName",
                                               text=client.user))
            self.type_into(client, "VLoginWidget", "lineEdit_password", client.password)
            button = self.wait_report(client, "the login button",
                                      lambda r: r.first(window=r.window("VLoginWidget"), obj="pushButton_login"))
            client.click(button)
        for client in self.clients:
            self.wait_report(client, "the lobby with the user's name",
                             lambda r: r.window("VAudiencePanel")
                             and r.first(window=r.window("VAudiencePanel"), obj="label_audiencename",
                                         text=client.nickname)
                             and r.first(window=r.window("VAudiencePanel"), cls="page", text="演示直播间"))
        self.check("lobby")

    def enter_room(self):
        for client in self.clients:
            card = self.wait_report(client, "the hall's room card",
                                    lambda r: r.first(window=r.window("VAudiencePanel"), cls="page", text="演示直播间"))
            client.click(card)
        for client in self.clients:
            self.wait_report(client, "the room window with its chat input",
                             lambda r: r.window("VLivePanel")
                             and r.first(window=r.window("VLivePanel"), obj="label_liveRoomName", text="演示主播的直播间")
                             and r.first(window=r.window("VLivePanel"), obj="SendTextEdit"))
        self.check("room")
        # A person moves the room window away from the middle of the screen:
        # what opens over it from now on must follow it.
        for client in self.clients:
            self.move_window(client, "VLivePanel", "widget_title", (60, 70))

    def move_window(self, client, window_class, handle, to):
        """Drags the window by its title strip until its top left stands at to."""
        report = client.report()
        window = report.window(window_class)
        strip = report.first(window=window, obj=handle)
        if strip is None:
            raise RoadFailure(f"{client}: {window_class} has no '{handle}' to drag it by")
        start = roadkit.center(strip["geometry"])
        cover = self.covering(client, report, window, start)
        if cover is not None:
            raise RoadFailure(f"{client}: {roadkit.describe(cover)} covers the '{handle}' of {window_class}")
        end = (start[0] + to[0] - window["geometry"][0], start[1] + to[1] - window["geometry"][1])
        client.display.drag(start, end)
        self.wait_report(client, f"{window_class} at {to}",
                         lambda r: r.window(window_class) and r.window(window_class)["geometry"][:2] == list(to))

    def chat(self, sender, receiver, text):
        self.typed.add(text)
        self.type_into(sender, "VLivePanel", "SendTextEdit", text)
        self.wait_report(sender, "the typed chat line",
                         lambda r: r.first(window=r.window("VLivePanel"), obj="SendTextEdit", text=text))
        sender.display.key("Return")
        self.wait_report(receiver, f"the chat line of {sender}",
                         lambda r: r.first(window=r.window("VLivePanel"), cls="page", contains=text))
        self.wait_report(sender, "the own chat line",
                         lambda r: r.first(window=r.window("VLivePanel"), cls="page", contains=text))
        self.check(f"chat-{sender.name}-to-{receiver.name}")

    def open_gift_panel(self, client):
        if not client.report().window("vGiftPanel"):
            self.press(client, "VLivePanel", "the gift button", obj="pushButton_gift")
        self.wait_report(client, "the gift panel", lambda r: r.window("vGiftPanel"))

    def pick_gift(self, client, name):
        """Clicks a gift of the panel's first tab, scrolling the grid to it."""
        def find(report):
            panel = report.window("vGiftPanel")
            label = panel and report.first(window=panel, obj="label_name", text=name)
            items = label and [e for e in report.texts(window=panel, cls="vGiftItem")
                               if roadkit.rect_contains(e["geometry"], label["geometry"])]
            return items[0] if items else None

        def shown_names(report):
            panel = report.window("vGiftPanel")
            return [e["text"] for e in report.texts(window=panel, obj="label_name")] if panel else []

        while True:
            report = client.report()
            item = find(report)
            if item:
                self.press(client, "vGiftPanel", f"the gift {name}", cls="vGiftItem", geometry=item["geometry"])
                return
            grid = report.first(window=report.window("vGiftPanel"), obj="vGiftScroll")
            if grid is None:
                raise RoadFailure(f"{client}: the gift panel has no gift grid")
            before = shown_names(report)
            client.display.wheel(roadkit.center(grid["geometry"]), down=True)
            self.wait_report(client, f"the gift grid scrolling to {name}",
                             lambda r: find(r) or shown_names(r) != before)

    def send_gift(self, sender, name):
        mark = self.server.mark()
        self.press(sender, "vGiftPanel", "the send button", obj="pushButton_send")
        self.waiter.until(f"{sender}: the send of {name}",
                          lambda: self.server.find(r"BagCmd\.sendGiftNew -> 1$", mark))

    def room_line(self, client, what, contains):
        self.wait_report(client, what, lambda r: r.first(window=r.window("VLivePanel"), cls="page",
                                                          obj="web_public", contains=contains))

    def gifts(self, a, b):
        # One gift, then the same gift twice more: a combo of three.
        self.open_gift_panel(a)
        self.pick_gift(a, "玫瑰")
        mark = self.server.mark()
        self.send_gift(a, "玫瑰")
        self.room_line(b, f"the gift line of {a}", "玫瑰")
        self.send_gift(a, "玫瑰")
        self.send_gift(a, "玫瑰")
        self.waiter.until(f"{a}: the end of the combo of three",
                          lambda: sum(int(line.split()[-2]) for line in self.server.lines()[mark:]
                                      if line.startswith("devserver gifts: combo end G02 ")) == 3)
        self.room_line(b, f"the combo line of {a}", "连击3")
        self.check("gift-and-combo")
        # A big gift with its effect over the room.
        self.open_gift_panel(b)
        mark = self.server.mark()
        self.pick_gift(b, "跑车")
        self.send_gift(b, "跑车")
        self.room_line(a, f"the big gift line of {b}", "跑车")
        self.waiter.until(f"{b}: the request of the big gift's effect",
                          lambda: self.server.find(r"HTTP GET /res/app/flash/\S*gift_g09\S* -> ", mark))
        self.check("big-gift")

    def shown_diamonds(self, client):
        """The diamonds the open gift panel shows."""
        self.open_gift_panel(client)
        label = self.wait_report(client, "the diamonds of the gift panel",
                                 lambda r: r.first(window=r.window("vGiftPanel"), obj="label_diamond"))
        return float(label["text"])

    def server_killed(self, a, b):
        """The server killed and started again: both clients log on again and
        stay in the room, and what they spent before is still spent."""
        before = self.shown_diamonds(a)
        mark = self.server.mark()
        self.server.kill_and_start_again()
        self.waiter.until("the server is ready again", self.server.ready)
        if "taken up" not in self.server.output():
            raise RoadFailure(f"the server did not take up its state: {self.server.output()}")
        self.waiter.until("both clients logged on again",
                          lambda: sum(1 for line in self.server.lines()[mark:]
                                      if re.search(r"UserCmd\.logon -> 1$", line)) >= 2)
        for client in (a, b):
            self.wait_report(client, "the room window after the server's restart",
                             lambda r: r.first(window=r.window("VLivePanel"), obj="SendTextEdit"))
        self.check("server-killed")
        # One more 玫瑰 (20 diamonds) is taken from what was left, not from the demo data's wallet.
        self.pick_gift(a, "玫瑰")
        self.send_gift(a, "玫瑰")
        self.wait_report(a, "the wallet after the restart's gift",
                         lambda r: r.first(window=r.window("vGiftPanel"), obj="label_diamond",
                                           text=f"{before - 20:g}"))
        self.check("gift-after-restart")

    def close_window(self, client, window_class, obj="pushButton_close"):
        self.press(client, window_class, f"the close button of {window_class}", obj=obj)
        self.wait_report(client, f"{window_class} closing", lambda r: not r.window(window_class))

    def red_envelope(self, sender, grabber):
        self.press(sender, "VLivePanel", "the red envelope button", obj="pushButton_bonus")
        self.wait_report(sender, "the red envelope window", lambda r: r.window("vSendBonusWidget"))
        self.press(sender, "vSendBonusWidget", "the amount 520", cls="QLabel", text="520")
        self.press(sender, "vSendBonusWidget", "the grab time 0 s", cls="QLabel", text="0秒")
        mark = self.server.mark()
        self.press(sender, "vSendBonusWidget", "the confirm button", obj="pushButton_confirm")
        # A sender under the warrior cloak is asked whether to take it off.
        sent = self.wait_report(sender, "the send of the red envelope",
                                lambda r: self.server.find(r"RedPacketCmd\.sendRedPacket -> 1$", mark)
                                or r.window("vCloakPopup"))
        if isinstance(sent, dict):
            self.check("red-envelope-cloak")
            self.result_under_question(sender)
            self.press(sender, "vCloakPopup", "the send button", obj="pushButton_ok2")
            self.waiter.until(f"{sender}: the send of the red envelope",
                              lambda: self.server.find(r"RedPacketCmd\.sendRedPacket -> 1$", mark))
            self.check("red-envelope-result-after-question")
        self.press(grabber, "VLivePanel", "the red envelope in the room", obj="vBonusBox")
        self.wait_report(grabber, "the grab window", lambda r: r.first(window=r.window("vBonusCheckWidget"),
                                                                         obj="pushButton_open"))
        self.check("red-envelope")
        mark = self.server.mark()
        self.press(grabber, "vBonusCheckWidget", "the open button", obj="pushButton_open")
        self.waiter.until(f"{grabber}: the grab", lambda: self.server.find(r"RedPacketCmd\.openRedPacket -> 1$", mark))
        self.wait_report(grabber, "the grabbed value", lambda r: r.first(window=r.window("vBonusCheckWidget"),
                                                                          obj="label_value", contains="钻石"))
        self.check("red-envelope-grab")
        # Closing the grab shows who took the shares.
        self.press(grabber, "vBonusCheckWidget", "the close button", obj="pushButton_close2")
        self.wait_report(grabber, "the red envelope's results", lambda r: r.first(
            window=r.window("vBonusResult"), obj="label_name", text=grabber.nickname))
        self.check("red-envelope-results")
        self.close_window(grabber, "vBonusResult")

    def vote(self, client):
        self.press(client, "VLivePanel", "the vote button", obj="pushButton_vote")
        self.wait_report(client, "the vote window", lambda r: r.first(window=r.window("voteMenu"), obj="label_option"))
        mark = self.server.mark()
        self.press(client, "voteMenu", "the option 演示主播", obj="label_option", text="演示主播")
        self.waiter.until(f"{client}: the vote", lambda: self.server.find(r"RoomCmd\.freeTicketVote -> 1$", mark))
        self.wait_report(client, "the own ticket", lambda r: r.first(window=r.window("voteMenu"), obj="label_myself",
                                                                      contains="1票"))
        self.check("vote")
        self.close_window(client, "voteMenu")

    def vote_twice(self, client):
        """The vote window opened again once the room was entered anew: it
        stands over the room, and it goes with the room when that is left."""
        self.leave(client)
        self.enter_by_card(client)
        self.press(client, "VLivePanel", "the vote button", obj="pushButton_vote")
        self.wait_report(client, "the vote window opened again",
                         lambda r: r.first(window=r.window("voteMenu"), obj="label_option"))
        if not self.above(client, "voteMenu", "VLivePanel"):
            self.note_fault("vote-twice", f"{client}: the vote window opened a second time behind the room window")
        self.check("vote-twice")
        self.leave(client)
        if client.report().window("voteMenu"):
            self.note_fault("vote-twice", f"{client}: the vote window stays over the lobby after the room was left")
            self.check("vote-after-leave")
            self.close_window(client, "voteMenu")
        self.enter_by_card(client)

    def in_card(self, report, obj, **query):
        """An entry of the room's guard card, a window of its own."""
        card = report.window("VGuardsSuggest")
        return card and report.first(window=card, obj=obj, **query)

    def guard(self, client):
        self.press_to_open(client, "VLivePanel", "the guard button", lambda r: self.in_card(r, "pushButton_join"),
                           obj="label_guard")
        self.check("guard-card", opened=("VGuardsWidget",))
        self.press(client, "VGuardsSuggest", "the buy button", obj="pushButton_join")
        self.wait_report(client, "the purchase question", lambda r: self.in_card(r, "pushButton_ok", text="确定"))
        mark = self.server.mark()
        ok = self.in_card(client.report(), "pushButton_ok", text="确定")
        self.press(client, "VGuardsSuggest", "the confirm button", obj="pushButton_ok", geometry=ok["geometry"])
        self.waiter.until(f"{client}: the purchase", lambda: self.server.find(r"ShopCmd\.buyFansGroup -> 1$", mark))
        self.wait_report(client, "the purchase's answer", lambda r: self.in_card(r, "pushButton_ok", text="确定")
                         and r.first(window=r.window("VGuardsSuggest"), contains="成功"))
        self.check("guard-bought", opened=("VGuardsWidget",))
        ok = self.in_card(client.report(), "pushButton_ok", text="确定")
        self.press(client, "VGuardsSuggest", "the answer's button", obj="pushButton_ok", geometry=ok["geometry"])
        self.wait_report(client, "the guard card closing", lambda r: not self.in_card(r, "pushButton_join"))

    def recharge(self, client):
        before = int(self.wait_report(client, "the diamond balance", lambda r: r.first(
            window=r.window("VLivePanel"), obj="label_diamond"))["text"].replace(",", ""))
        self.press(client, "VLivePanel", "the recharge button", obj="pushButton_charge", text="充值")
        self.wait_report(client, "the recharge window", lambda r: r.first(window=r.window("vPayment"), text="3000钻石"))
        self.press(client, "vPayment", "the 3000 diamonds gear", text="3000钻石")
        self.press(client, "vPayment", "Alipay", obj="radioButtonAliPay")
        mark = self.server.mark()
        self.press(client, "vPayment", "the confirm button", obj="pushButtonConfirm")
        order = self.waiter.until(f"{client}: the order", lambda: self.server.find(
            r"^devserver pay: order [0-9a-f]{32} of user " + client.user, mark)).split()[3]
        self.wait_report(client, "the payment code", lambda r: r.first(window=r.window("vPayment"), contains="请使用"))
        self.check("recharge-order")
        # The payer's phone confirms the order on the pay page.
        self.server.post("/pay/confirm", {"orderId": order})
        self.waiter.until(f"{client}: the paid order", lambda: self.server.find(
            f"^devserver pay: order {order} paid", mark))
        self.wait_report(client, "the new balance", lambda r: r.first(
            window=r.window("VLivePanel"), obj="label_diamond", text=f"{before + 3000:,}"))
        self.check("recharge-paid")
        self.close_window(client, "vPayment", obj="pushButtonClose")

    def friend_chat(self, client, friend_id, friend_name):
        """Text, an emoji and a picture to a friend, opened from the friend's card."""
        self.press(client, "VLivePanel", f"{friend_id} in the online list", button=3, cls="item", obj="listViewLive",
                   text=friend_id)
        self.press(client, "QMenu", "the menu's 查看资料", cls="action", text="查看资料")
        self.wait_report(client, "the user card", lambda r: r.first(window=r.window("VUserInfoPanel"),
                                                                     obj="label_userNickName", text=friend_name))
        self.check("user-card")
        self.press(client, "VUserInfoPanel", "the chat button", obj="pushButton_chating")
        self.wait_report(client, "the friend chat", lambda r: r.first(window=r.window("vFriendChatManager"),
                                                                        obj="labelName", text=friend_name))

        def bubbles(report, **query):
            return report.texts(window=report.window("vFriendChatManager"), cls="vChatTextBrowser", **query)

        text = "hello friend from the road"
        self.typed.add(text)
        self.type_into(client, "vFriendChatManager", "textEditSend", text)
        self.press(client, "vFriendChatManager", "the send button", obj="pushButtonSend")
        # The friend's demo client answers a text it is sent.
        self.wait_report(client, "the sent text and the friend's answer",
                         lambda r: bubbles(r, text=text) and bubbles(r, text="收到：" + text))
        self.check("friend-chat-text")
        # An emoji of the picker's face page stands in the text as an object.
        shown = len(bubbles(client.report(), text="\ufffc"))
        self.press(client, "vFriendChatManager", "the emoji button", obj="pushButtonEmoji")
        picker = self.wait_report(client, "the emoji picker", lambda r: r.first(
            window=r.window("vFriendChatManager"), obj="CustomEmotionWindowClass"))
        pages = [e for e in client.report().texts(window=client.report().window("vFriendChatManager"),
                                                   cls="QRadioButton")
                 if roadkit.rect_contains(picker["geometry"], e["geometry"])]
        client.click(pages[3])
        face = self.wait_report(client, "the faces", lambda r: next(
            (e for e in r.texts(window=r.window("vFriendChatManager"), cls="item")
             if roadkit.rect_contains(picker["geometry"], e["geometry"]) and e["geometry"][2] < 40), None))
        client.click(face)
        self.wait_report(client, "the emoji in the text", lambda r: r.first(
            window=r.window("vFriendChatManager"), obj="textEditSend", contains="\ufffc"))
        self.press(client, "vFriendChatManager", "the send button", obj="pushButtonSend")
        self.wait_report(client, "the sent emoji", lambda r: len(bubbles(r, text="\ufffc")) > shown)
        self.check("friend-chat-emoji")
        # A picture chosen in the file dialog.
        pictures = len(client.report().texts(window=client.report().window("vFriendChatManager"),
                                             cls="vChatImageLabel"))
        path = os.path.join(self.tmpdir, "road-picture.png")
        write_png(path, 120, 80, (0xF0, 0x90, 0x30))
        self.press(client, "vFriendChatManager", "the picture button", obj="pushButton_photo")
        self.wait_report(client, "the file dialog", lambda r: r.window("QFileDialog"))
        self.check("friend-chat-file-dialog")
        self.type_into(client, "QFileDialog", "fileNameEdit", path)
        client.display.key("Return")
        self.wait_report(client, "the sent picture", lambda r: not r.window("QFileDialog") and len(r.texts(
            window=r.window("vFriendChatManager"), cls="vChatImageLabel")) > pictures)
        self.check("friend-chat-picture")
        self.close_window(client, "vFriendChatManager", obj="pushButtonClose")

    def activity_page(self, client):
        """The room's small banner opens its activity page."""
        # The strip turns its pages: one without a jump answers with the client's notice.
        def opened(r):
            return next((w for w in r.windows if roadkit.is_page_window(w) and r.texts(window=w, cls="page")), None)

        def notice(r):
            return next((w for w in r.windows if w["class"] == "MyMessageBox"
                         and r.first(window=w, contains="该活动不支持电脑操作")), None)

        self.press(client, "VLivePanel", "the small banner", obj="widgetSmallBanner")
        page = self.wait_report(client, "the activity page or its notice", lambda r: opened(r) or notice(r))
        if page["class"] == "MyMessageBox":
            print(f"{client}: the small banner showed a page without a jump", flush=True)
            self.check("activity-page")
            close = roadkit.close_control(page)
            if close is None:
                raise RoadFailure(f"{client}: {roadkit.describe(page)} has no button to close it")
            client.click(close)
            self.wait_report(client, "the notice closing", lambda r: page["id"] not in r.by_id)
            return
        self.check("activity-page")
        close = roadkit.close_control(page)
        if close:
            client.click(close)
            self.wait_report(client, "the activity page closing", lambda r: page["id"] not in r.by_id)
        # Without one the page stays where it is (the check reports it).

    def room_close_button(self, report):
        """The room window's own close button, at its top right."""
        window = report.window("VLivePanel")
        buttons = window and [e for e in report.texts(window=window, obj="pushButton_close")
                              if e["geometry"][1] < window["geometry"][1] + 40]
        return max(buttons, key=lambda e: e["geometry"][0]) if buttons else None

    def leave(self, client):
        mark = self.server.mark()
        log = client.log_mark()
        self.close_room(client)
        self.left_room(client, mark)
        # A card pressed before the client's own reset finds it still in the room.
        self.waiter.until(f"{client}: the room's state cleared", lambda: "清除所有房间信息" in client.log_since(log))

    def close_room(self, client):
        """The room window's close button; a reminder of the day's tasks it
        brings first is ignored."""
        button = self.wait_report(client, "the room's close button", self.room_close_button)
        self.press(client, "VLivePanel", "the room's close button", obj="pushButton_close",
                   geometry=button["geometry"])
        # The first close may remind of the day's tasks; the second one leaves.
        left = self.wait_report(client, "the room closing", lambda r: not r.window("VLivePanel")
                                or r.window("vBlindBoxTaskPopup"))
        if isinstance(left, dict):
            self.check(f"leave-reminder-{client.name}")
            self.press(client, "vBlindBoxTaskPopup", "the reminder's ignore button", obj="btn_ignore")
            self.press(client, "VLivePanel", "the room's close button", obj="pushButton_close",
                       geometry=button["geometry"])

    def left_room(self, client, mark):
        """The lobby shows without the room, and the server took the leave."""
        self.wait_report(client, "the lobby without the room", lambda r: not r.window("VLivePanel")
                         and r.window("VAudiencePanel"))
        self.waiter.until(f"{client}: the leave", lambda: self.server.find(r"RoomCmd\.leave -> 1$", mark))

    def exit(self, client):
        mark = self.server.mark()
        client.expect_exit()
        self.press(client, "VAudiencePanel", "the lobby's close button", obj="pushButton_close")
        logout = r"UserCmd\.offline -> 1$"
        self.waiter.until(f"{client}: the logout or the lobby going", lambda: self.server.find(logout, mark)
                          or not client.alive() or not client.report().window("VAudiencePanel"))
        if client.alive() and not self.server.find(logout, mark):
            self.check(f"exit-{client.name}")
            raise RoadFailure(f"{client}: the lobby's close button hid the lobby without logging out; with no "
                              "system tray on the desktop nothing is left to show it again or to exit through")
        self.waiter.until(f"{client}: the logout", lambda: self.server.find(logout, mark))
        status = self.waiter.until(f"{client}: the end of the program", lambda: client.process.poll() is not None
                                   and (client.process.returncode,))[0]
        if status != 0:
            raise RoadFailure(f"{client} ended with status {status}")

    # -- what a person did beyond the first road -----------------------------

    def note_fault(self, step, fault):
        """A fault a step saw itself, reported as the checks' faults are."""
        if fault not in self.seen_faults:
            self.seen_faults.add(fault)
            self.faults.append(f"[{self.step_number:02d} {step}] {fault}")
        print(f"fault at {step}: {fault}", flush=True)

    def place_of(self, client):
        """Window -> its place from the top of the client's screen."""
        stacking = client.display.stacking()
        return lambda window: stacking.get(int(window["id"], 16), len(stacking))

    def above(self, client, upper_class, lower_class):
        """Whether the first shown window of upper_class stands over the one of lower_class."""
        report = client.report()
        upper, lower = report.window(upper_class), report.window(lower_class)
        place = self.place_of(client)
        return upper is not None and lower is not None and place(upper) < place(lower)

    def reminder_and_lobby_click(self, client):
        """Leaving shows the day's blind-box reminder over the room; a click on a
        free spot of the lobby behind keeps it there, and the room still takes
        input once it is answered."""
        button = self.wait_report(client, "the room's close button", self.room_close_button)
        self.press(client, "VLivePanel", "the room's close button", obj="pushButton_close",
                   geometry=button["geometry"])
        self.wait_report(client, "the blind-box reminder", lambda r: r.window("vBlindBoxTaskPopup"))
        report = client.report()
        spot = roadreach.plain_spot(report, report.window("VAudiencePanel"), self.place_of(client))
        if spot is None:
            raise RoadFailure(f"{client}: no free spot of the lobby shows beside the room")
        client.display.click(spot)
        self.wait_report(client, "the lobby taking the click",
                         lambda r: (r.window("VAudiencePanel") or {}).get("active"))
        step = f"reminder-after-lobby-click-{client.name}"
        if not client.report().window("vBlindBoxTaskPopup"):
            raise RoadFailure(f"{client}: a click on the lobby closed the blind-box reminder")
        if not self.above(client, "vBlindBoxTaskPopup", "VLivePanel"):
            self.note_fault(step, f"{client}: a click on the lobby raised the room window over its blind-box reminder")
        self.check(step)
        self.press(client, "vBlindBoxTaskPopup", "the reminder's ignore button", obj="btn_ignore")
        self.wait_report(client, "the reminder closing", lambda r: not r.window("vBlindBoxTaskPopup"))
        # The room answers its own close button again.
        mark = self.server.mark()
        self.press(client, "VLivePanel", "the room's close button", obj="pushButton_close",
                   geometry=button["geometry"])
        self.left_room(client, mark)

    def lobby_search_field(self, report):
        """The window holding the lobby's search field."""
        return next((w for w in report.windows if w["class"] in ("VSearchComboBox", "VAudiencePanel")
                     and report.first(window=w, obj="lineEdit_search")), None)

    def search_to_room(self, client, anchor_id, anchor_name):
        """An anchor's id typed into the lobby's search field and 确定: the room
        opens over the lobby, all of it on the screen."""
        field = self.wait_report(client, "the lobby's search field", self.lobby_search_field)
        self.typed.add(anchor_id)
        self.type_into(client, field["class"], "lineEdit_search", anchor_id)
        self.wait_report(client, f"the suggestion {anchor_name}", lambda r: any(
            r.first(window=w, obj="label_name", text=anchor_name) for w in r.windows if w["class"] == "VSearchResult"))
        self.press(client, field["class"], "the search's 确定", obj="pushButton_go", text="确定")
        room = self.wait_report(client, "the room from the search", lambda r: r.window("VLivePanel")
                                and r.first(window=r.window("VLivePanel"), obj="SendTextEdit")
                                and r.window("VLivePanel"))
        if not roadkit.rect_contains(client.report().screen, room["geometry"]):
            self.note_fault("search-room", f"{client}: the room opened from the search lies partly off the screen: "
                            f"{roadkit.describe(room)}")
        if not self.above(client, "VLivePanel", "VAudiencePanel"):
            self.note_fault("search-room", f"{client}: the room opened from the search stands behind the lobby")
        self.check(f"search-room-{client.name}")

    @staticmethod
    def online_row(report, user_id):
        """The user's row of the room window's online list."""
        room = report.window("VLivePanel")
        return room and report.first(window=room, cls="item", obj="listViewLive", text=user_id)

    def online_list_follows(self, watcher, mover, leave, enter):
        """The watcher's online list while the mover leaves the room and
        comes back: the mover's row goes with the leave and is there again
        after the entry."""
        self.wait_report(watcher, f"{mover.user} in the online list", lambda r: self.online_row(r, mover.user))
        leave()
        self.wait_report(watcher, f"{mover.user} gone from the online list",
                         lambda r: r.window("VLivePanel") and not self.online_row(r, mover.user))
        enter()
        try:
            self.wait_report(watcher, f"{mover.user} in the online list again", lambda r: self.online_row(r, mover.user))
        except RoadFailure as failure:
            self.note_fault("online-list-reentry", f"{watcher}: the online list lost {mover.user} who came back "
                            f"({failure})")
        self.check("online-list-reentry")

    def combo_history(self, client):
        """The room entered again shows the gifts' lines of its history with
        their run counts: the combo of three sent before the leave."""
        try:
            self.room_line(client, "the history's combo line", "连击3")
        except RoadFailure as failure:
            self.note_fault("combo-history", f"{client}: the room's history lost the run count of the combo of "
                            f"three ({failure})")
        self.check("combo-history")

    def enter_by_card(self, client):
        """The room entered again from the hall's room card."""
        card = self.wait_report(client, "the hall's room card",
                                lambda r: r.first(window=r.window("VAudiencePanel"), cls="page", text="演示直播间"))
        client.click(card)
        self.wait_report(client, "the room window with its chat input",
                         lambda r: r.first(window=r.window("VLivePanel"), obj="SendTextEdit"))

    def history_after_restart(self, client, line):
        """A room entered again after the server's restart shows in its history
        a line sent before the restart."""
        self.leave(client)
        self.enter_by_card(client)
        try:
            self.wait_report(client, f"the history line {line!r}", lambda r: r.first(
                window=r.window("VLivePanel"), cls="page", text=line))
        except RoadFailure as failure:
            self.note_fault("history-after-restart", f"{client}: the room's history after the server's restart "
                            f"lacks the line {line!r} sent before it ({failure})")
        self.check("history-after-restart")

    CLOAK_NAME = "身披勇士斗篷的用户"

    def cloaked_history(self, reader, sender, line):
        """A line the sender wrote under the cloak, read in the room's history
        after the cloak came off: named by the cloak, never by her name."""
        entry = self.wait_report(reader, f"the history line of {sender}", lambda r: r.first(
            window=r.window("VLivePanel"), cls="page", text=line))
        report = reader.report()
        room = report.window("VLivePanel")
        names = [e["text"].strip() for e in roadreach.row_of(report, room, entry)]
        if any(sender.nickname in name for name in names) or self.CLOAK_NAME not in names:
            self.note_fault("cloaked-history", f"{reader}: the history names the line {line!r} sent under the "
                            f"cloak as {' '.join(names)!r}")
        # No cloaked line of the history carries its sender's noble tag.
        for cloak in report.texts(window=room, cls="page", text=self.CLOAK_NAME):
            marks = [e["text"].strip() for e in roadreach.row_of(report, room, cloak)]
            if any(re.fullmatch(r"贵\d+", mark) for mark in marks):
                self.note_fault("cloaked-history", f"{reader}: a cloaked line of the history shows a noble tag: "
                                f"{' '.join(marks)!r}")
        self.check("cloaked-history")

    def result_under_question(self, client):
        """A red-envelope result arriving while the modal cloak question is open
        goes behind the question, whose buttons stay in reach."""
        self.push_red_envelope_result(client)
        step = "red-envelope-result-under-question"
        # The window rules run once the question is answered: they take the
        # modal question over the result that went behind it for a cover.
        client.display.screenshot(os.path.join(self.shots, f"road-{self.step_number:02d}-{step}-{client.name}.png"))
        if not self.above(client, "vCloakPopup", "vBonusResult"):
            self.note_fault(step, f"{client}: the red-envelope result opened over the modal cloak question")
        report = client.report()
        question = report.window("vCloakPopup")
        for name in ("pushButton_ok2", "pushButton_cancel2"):
            button = report.first(window=question, obj=name)
            cover = button and self.covering(client, report, question, roadkit.center(button["geometry"]))
            if cover:
                self.note_fault(step, f"{client}: {roadkit.describe(cover)} covers the question's '{name}'")

    def gift_button(self, client, step):
        """The gift button opens the gift panel over the room."""
        report = client.report()
        if report.window("vGiftPanel"):
            # The panel closes once a click elsewhere takes the focus from it.
            spot = roadreach.plain_spot(report, report.window("VLivePanel"), self.place_of(client))
            if spot is None:
                raise RoadFailure(f"{client}: no free spot of the room shows beside the gift panel")
            client.display.click(spot)
            self.wait_report(client, "the gift panel closing", lambda r: not r.window("vGiftPanel"))
        self.press(client, "VLivePanel", "the gift button", obj="pushButton_gift")
        self.wait_report(client, "the gift panel", lambda r: r.window("vGiftPanel"))
        if not self.above(client, "vGiftPanel", "VLivePanel"):
            self.note_fault(step, f"{client}: the gift button opened the gift panel behind the room window")
        self.check(step)

    STALL_SECONDS = 40

    def server_stalled(self, a, b):
        """The server stopped for 40 s: the clients show the reconnect bar, it
        goes once the server runs again, and the gift button still works."""
        def bar(report):
            room = report.window("VLivePanel")
            return room and report.first(window=room, obj="label_reconnect", text="网络出现异常，正在重新连接…")

        stopped = time.monotonic()
        os.kill(self.server.process.pid, signal.SIGSTOP)
        try:
            for client in (a, b):
                self.waiter.until(f"{client}: the reconnect bar of a stalled server", lambda: bar(client.report()),
                                  timeout=self.STALL_SECONDS + 20)
            print(f"the reconnect bar showed {time.monotonic() - stopped:.0f} s into the stall", flush=True)
            self.check("server-stalled")
            # The stall lasts its time, whatever the clients did meanwhile.
            time.sleep(max(0.0, self.STALL_SECONDS - (time.monotonic() - stopped)))
        finally:
            os.kill(self.server.process.pid, signal.SIGCONT)
        for client in (a, b):
            self.wait_report(client, "the reconnect bar going", lambda r: r.window("VLivePanel") and not bar(r))
        self.check("server-back")
        self.gift_button(a, "gift-button-after-stall")

    def guard_heart(self, client):
        """One click on the guard heart opens the guard card alone."""
        self.press_to_open(client, "VLivePanel", "the guard heart", lambda r: self.in_card(r, "pushButton_join"),
                           obj="label_guard")
        report = client.report()
        if report.first(window=report.window("VLivePanel"), cls="VGuardsWidget"):
            self.note_fault("guard-heart", f"{client}: one click on the guard heart opened the guard list with "
                            "the guard card")
        self.check("guard-heart")
        self.close_by_control(client, "VGuardsSuggest")

    def crown(self, client):
        """One click on the crown opens the nobility page alone."""
        self.press_to_open(client, "VLivePanel", "the crown", lambda r: r.window("vNobleMainWidget"),
                           obj="label_nobility")
        report = client.report()
        if report.first(window=report.window("VLivePanel"), cls="VNobilityList"):
            self.note_fault("crown", f"{client}: one click on the crown opened the 贵宾席 list with the nobility page")
        self.check("crown")
        self.close_by_control(client, "vNobleMainWidget")

    def close_by_control(self, client, window_class):
        window = client.report().window(window_class)
        close = window and roadkit.close_control(window)
        if close is None:
            raise RoadFailure(f"{client}: {window_class} has no control to close it")
        client.click(close)
        self.wait_report(client, f"{window_class} closing", lambda r: not r.window(window_class))

    def service_page(self, client):
        """The room's headset opens the service chat page; Escape closes it."""
        before = {w["id"] for w in client.report().windows}
        self.press(client, "VLivePanel", "the headset", obj="pushButton_service")
        page = self.wait_report(client, "the service page", lambda r: next(
            (w for w in r.windows if w["id"] not in before and w["class"] == "vServiceChatWidget"), None))
        self.check("service-page")
        client.display.key("Escape")
        try:
            self.wait_report(client, "Escape closing the service page", lambda r: page["id"] not in r.by_id)
        except RoadFailure:
            self.note_fault("service-page", f"{client}: Escape does not close {roadkit.describe(page)}")
            self.close_by_control(client, page["class"])

    def pool_wishes(self, room_id):
        """The wishes of a room's pool in the server's demo data."""
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "devserver", "data", "rooms.json")
        with open(path, encoding="utf-8") as data:
            rooms = json.load(data)
        return next(room.get("wishPool", []) for room in rooms if room.get("roomId") == room_id)

    def press_wish_chip(self, client):
        """Clicks the wish chip just after the strip turned to it: the strip
        shows the star value and the wish pool by turns, five seconds each,
        and a click opens the page that shows."""
        def whole(report):
            room = report.window("VLivePanel")
            strip = room and report.first(window=room, cls="vCraouselWidgetMgr")
            chip = room and report.first(window=room, cls="vWishPoolProgressWidget")
            return chip if strip and chip and chip["geometry"] == strip["geometry"] else None

        state = {"was": True}

        def turned_to_chip():
            chip = whole(client.report())
            turned = chip if chip and not state["was"] else None
            state["was"] = chip is not None
            return turned

        chip = self.waiter.until(f"{client}: the strip turning to the wish chip", turned_to_chip)
        client.click(chip)

    def wish_pool(self, client, room_id):
        """The wish chip opens the pool's panel with every wish of the pool."""
        def panel(report):
            room = report.window("VLivePanel")
            return room and report.first(window=room, cls="vWishPoolWidget")

        def items(report):
            shown = panel(report)
            return [e for e in report.texts(window=report.window("VLivePanel"))
                    if e["object"].startswith("widget_poolItem_") and roadkit.rect_contains(shown["geometry"],
                                                                                             e["geometry"])]

        self.press_wish_chip(client)
        self.wait_report(client, "the wish pool's panel", lambda r: panel(r) and items(r))
        wishes = self.pool_wishes(room_id)
        shown = len(items(client.report()))
        if shown != len(wishes):
            self.note_fault("wish-pool", f"{client}: the wish pool's panel shows {shown} of the pool's "
                            f"{len(wishes)} wishes")
        self.check("wish-pool", opened=("vWishPoolWidget",))
        report = client.report()
        close = next((e for e in report.texts(window=report.window("VLivePanel"), obj="pushButton_close")
                      if roadkit.rect_contains(panel(report)["geometry"], e["geometry"])), None)
        if close is None:
            raise RoadFailure(f"{client}: the wish pool's panel has no close button")
        self.press(client, "VLivePanel", "the wish panel's close button", obj="pushButton_close",
                   geometry=close["geometry"])
        self.wait_report(client, "the wish panel closing", lambda r: not panel(r))

    def push_red_envelope_result(self, client):
        """A red-envelope result the server pushes to the client's sessions."""
        roadreach.admin_request(self.server, "/admin/push", {
            "name": "RedPacketResult.RedPacketNotice", "userId": client.user,
            "fields": {"type": 1, "totalNum": 5, "totalValue": 500, "time": 2, "userNum": 1, "sender": "演示主播",
                       "moral": "恭喜发财", "userList": [{"userId": "10003", "name": "简单密码用户", "value": 120,
                                                         "createTime": "12:00:01"}]}})
        self.wait_report(client, "the pushed red-envelope result", lambda r: r.window("vBonusResult"))

    def room_moved_with_popups(self, client):
        """The room window dragged while its pop-ups are open: each follows it or closes."""
        self.push_red_envelope_result(client)
        self.press(client, "VLivePanel", "the vote button", obj="pushButton_vote")
        self.wait_report(client, "the vote window", lambda r: r.first(window=r.window("voteMenu"), obj="label_option"))
        report = client.report()
        room = report.window("VLivePanel")
        # Its own windows, and those without owner that open over it.
        popups = {w["id"]: w["geometry"] for w in report.windows
                  if w["class"] not in roadkit.MAIN_WINDOWS and not roadkit.is_decoration(w)
                  and (room in report.owner_chain(w) or not (w.get("owner") or w.get("parent"))
                       and roadkit.rect_contains(room["geometry"], w["geometry"]))}
        start = room["geometry"][:2]
        to = (start[0] + 240, start[1] + 90)
        self.move_window(client, "VLivePanel", "widget_title", to)
        delta = (to[0] - start[0], to[1] - start[1])

        def stayed(r):
            return [r.by_id[pid] for pid, geometry in popups.items() if pid in r.by_id
                    and r.by_id[pid]["geometry"][:2] != [geometry[0] + delta[0], geometry[1] + delta[1]]]
        try:
            self.wait_report(client, "the room's pop-ups following it", lambda r: not stayed(r))
        except RoadFailure:
            for window in stayed(client.report()):
                self.note_fault("room-moved", f"{client}: {roadkit.describe(window)} stayed where it was, "
                                f"{popups[window['id']]}, when the room window moved by {delta}")
        print(f"{client}: moved the room with {len(popups)} pop-up(s) open", flush=True)
        self.check("room-moved-with-popups")
        self.close_window(client, "voteMenu")
        if client.report().window("vBonusResult"):
            self.close_window(client, "vBonusResult")
        self.move_window(client, "VLivePanel", "widget_title", tuple(start))

    def type_past_notices(self, client, window_class, obj, text, attempts=3):
        """Types into a field; a notice that opens meanwhile and takes the focus
        is closed first, as a person would."""
        for attempt in range(attempts):
            self.dismiss_notices()
            field = self.wait_report(client, f"the field '{obj}'", lambda r: r.first(
                window=r.window(window_class), obj=obj))
            client.click(field)
            try:
                self.waiter.until(f"{client}: the focus in '{obj}'",
                                  lambda: self.field_focused(client.report(), window_class, field), timeout=10)
            except RoadFailure:
                if attempt == attempts - 1:
                    raise
                continue
            client.display.type(text)
            return

    def late_client(self, name, user, password, nickname, env=None):
        """One more client on a screen of its own, logged in by typing."""
        numbers = os.environ.get("CV_ROAD_DISPLAYS", "").split()
        number = int(numbers[len(self.clients)]) if len(self.clients) < len(numbers) else None
        display = roadkit.Display(self.children, name, number)
        display.start(self.waiter.timeout)
        self.waiter.until(f"the compositing manager of screen {name}", display.composited)
        client = roadkit.Client(self.children, name, user, password, display, self.client_program,
                                os.path.dirname(self.client_program), self.workdir, self.tmpdir)
        client.nickname = nickname
        client.env = dict(env or {})
        client.lay_out(os.path.join(self.tmpdir, "GlobalConfig.json"))
        client.start()
        self.clients.append(client)
        self.wait_report(client, "the login window", lambda r: r.window("VLoginWidget"))
        self.type_into(client, "VLoginWidget", "comboBox_userName", client.user)
        self.type_into(client, "VLoginWidget", "lineEdit_password", client.password)
        self.press(client, "VLoginWidget", "the login button", obj="pushButton_login")
        return client

    def safe_mode_client(self, name, user, password, nickname):
        """A third client of an account in chat safe mode: its first room line
        brings the 请注意 panel over the room."""
        client = self.late_client(name, user, password, nickname)
        card = self.wait_report(client, "the hall's room card", lambda r: r.first(
            window=r.window("VAudiencePanel"), cls="page", text="演示直播间"))
        client.click(card)
        self.wait_report(client, "the room window", lambda r: r.first(window=r.window("VLivePanel"),
                                                                       obj="SendTextEdit"))
        self.move_window(client, "VLivePanel", "widget_title", (60, 70))
        text = "hello from the safe mode"
        self.typed.add(text)
        self.type_past_notices(client, "VLivePanel", "SendTextEdit", text)
        client.display.key("Return")
        panel = self.wait_report(client, "the 请注意 panel", lambda r: r.window("VSafeChatModeWidget"))
        room = client.report().window("VLivePanel")
        middle, room_middle = roadkit.center(panel["geometry"]), roadkit.center(room["geometry"])
        if abs(middle[0] - room_middle[0]) > 16 or abs(middle[1] - room_middle[1]) > 16:
            self.note_fault("safe-mode", f"{client}: the 请注意 panel {panel['geometry']} is not centred on the room "
                            f"{room['geometry']}")
        self.check("safe-mode-panel")
        self.close_window(client, "VSafeChatModeWidget")
        return client

    def cloaked_fans_list(self, client):
        """The room's 粉丝团 list while 小红, one of its members, wears the cloak."""
        fans = self.wait_report(client, "the 粉丝团 figure", lambda r: r.first(window=r.window("VLivePanel"),
                                                                            obj="label_fans"))
        client.display.move(roadkit.center(fans["geometry"]))

        def shown(report):
            room = report.window("VLivePanel")
            title = room and report.first(window=room, obj="label_title", contains="粉丝团")
            return report.first(window=room, cls="vFansShow") and title and "（0）" not in title["text"]
        self.wait_report(client, "the 粉丝团 list", shown)
        report = client.report()
        room = report.window("VLivePanel")
        listed = report.first(window=room, cls="vFansShow")
        named = [e["text"] for e in report.texts(window=room) if roadkit.rect_contains(listed["geometry"],
                                                                                        e["geometry"])
                 and "小红" in e["text"]]
        if named:
            self.note_fault("cloaked-fans", f"{client}: the 粉丝团 list names the cloaked member: {named}")
        self.check("cloaked-fans-list", opened=("vFansShow",))
        # The list closes once the pointer leaves it.
        corner = room["geometry"][0] + 2, room["geometry"][1] + 2
        client.display.move(corner)
        self.wait_report(client, "the 粉丝团 list closing", lambda r: not r.first(window=r.window("VLivePanel"),
                                                                              cls="vFansShow"))

    PK_SECONDS = 20
    CAMERA = "本机测试摄像头"

    def go_live(self, name, user, password, nickname):
        """An anchor's client logs in and goes live through the open-live
        options the room window offers (named by CV_ROOM_SLOTS, as the
        launcher of an anchor's desk does)."""
        client = self.late_client(name, user, password, nickname, {"CV_ROOM_SLOTS": "sltOpenAnchorOptionPanel",
                                                                   "CV_TRTC_CAMERAS": self.CAMERA})
        def holder(report):
            return next((w for w in report.windows if report.first(window=w, obj="pushButton_openLive")), None)
        options = self.wait_report(client, "the open-live options", holder)["class"]
        title = client.report().first(window=client.report().window(options), obj="lineEdit_liveTitle")
        if title is None or not title["text"].strip():
            self.type_past_notices(client, options, "lineEdit_liveTitle", f"{nickname}的直播间")
        # The open-live button waits for a camera.
        self.press(client, options, "the camera list", obj="comboBox_camera")
        # The list's first row asks for a choice; the camera is the next one.
        client.display.key("Down")
        client.display.key("Return")
        self.wait_report(client, "the chosen camera", lambda r: r.first(obj="comboBox_camera", text=self.CAMERA))
        self.press(client, options, "the open-live button", obj="pushButton_openLive")
        self.wait_report(client, "the own live room", lambda r: r.first(
            window=r.window("VLivePanel"), obj="label_liveRoomName", text=f"{nickname}的直播间")
            and not r.first(obj="pushButton_openLive"))
        self.move_window(client, "VLivePanel", "widget_title", (60, 70))
        return client

    def anchor_minimise(self, host):
        """The anchor presses the own room's −. With no window manager to take
        it off the screen the room stays where it is: no window of the lobby
        (its skin frame, ornaments and search field) may come over it."""
        self.press(host, "VLivePanel", "the room's minimise button", obj="pushButton_min")
        self.wait_report(host, "the room minimised", lambda r: (r.window("VLivePanel") or {}).get("minimized"))
        report = host.report()
        room = report.window("VLivePanel")
        place = self.place_of(host)
        lobby = report.window("VAudiencePanel")
        for window in report.windows:
            if lobby is None or window is lobby or report.root(window) is not lobby:
                continue
            if place(window) < place(room) and roadkit.rect_intersection(window["geometry"], room["geometry"]):
                self.note_fault("anchor-minimise", f"{host}: the lobby's {roadkit.describe(window)} lies over the "
                                                   f"live room after its −")
        self.check("anchor-minimise")

    def stop_live(self, client):
        """The anchor leaves the own live room by the window's close button."""
        self.close_room(client)
        self.wait_report(client, "the live's end", lambda r: not r.window("VLivePanel") and r.window("VAudiencePanel"))

    LOADING_TEXTS = ("正在连接", "精彩马上呈现")

    def video_areas(self, report):
        """The shown video areas of the room window, and the loading texts it shows."""
        room = report.window("VLivePanel")
        if room is None:
            return [], []
        areas = [e["geometry"] for e in report.texts(window=room, cls="VideoRender")
                 if e["geometry"][2] >= 80 and e["geometry"][3] >= 80]
        loading = [e["text"] for e in report.texts(window=room) if any(t in e["text"] for t in self.LOADING_TEXTS)]
        return areas, loading

    def area_pixels(self, client, rect):
        """The screen's pixels inside rect (x, y, width, height), as RGB bytes."""
        shot = os.path.join(self.tmpdir, f"video-{client.name}.png")
        client.display.screenshot(shot)
        x, y, width, height = rect
        return client.display.run_bytes("convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "rgb:-")

    def both_videos(self, client):
        """Two video areas show moving pictures: no loading text, each area's
        pixels many-coloured and changing."""
        areas, loading = self.waiter.until(f"{client}: two video areas without a loading text", lambda: (
            lambda found: found if len(found[0]) >= 2 and not found[1] else None)(self.video_areas(client.report())))
        for rect in areas[:2]:
            first = self.area_pixels(client, rect)
            if len(set(first[i:i + 3] for i in range(0, len(first), 3 * 97))) < 8:
                self.note_fault("pk-videos", f"{client}: the video area {rect} shows no pattern")
            self.waiter.until(f"{client}: the picture of the video area {rect} moving",
                              lambda: self.area_pixels(client, rect) != first)
        return areas

    def engine_shows(self, client, user_id):
        """Whether the client's audio/video engine was asked to show the user's stream."""
        folder = os.path.join(client.run_dir, "log", "TRTCSDK")
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as log:
                if any(line.rstrip().endswith(f"startRemoteView {user_id} stream 0") for line in log):
                    return True
        return False

    def main_video_area(self, report):
        """The room's main video area: the shown video render, else the part of
        the middle column above its chat area."""
        areas, loading = self.video_areas(report)
        if loading:
            return None
        if areas:
            return areas[0]
        room = report.window("VLivePanel")
        main = room and report.first(window=room, obj="widget_main")
        middle = room and report.first(window=room, obj="widget_mid")
        if not main or not middle or middle["geometry"][1] - main["geometry"][1] < 80:
            return None
        return [middle["geometry"][0], main["geometry"][1], middle["geometry"][2],
                middle["geometry"][1] - main["geometry"][1]]

    def demo_video(self, client, anchor_id):
        """A viewer in the demo's live room, its anchor logged in nowhere, sees
        the anchor's video: the engine shows the anchor's stream in the main
        video area, without a loading text, its picture many-coloured and moving."""
        try:
            self.waiter.until(f"{client}: the stream of {anchor_id} shown", lambda: self.engine_shows(client, anchor_id))
            rect = self.waiter.until(f"{client}: the video area without a loading text",
                                     lambda: self.main_video_area(client.report()))
            first = self.area_pixels(client, rect)
            if len(set(first[i:i + 3] for i in range(0, len(first), 3 * 97))) < 8:
                raise RoadFailure(f"the video area {rect} shows no pattern")
            self.waiter.until(f"{client}: the picture of the video area {rect} moving",
                              lambda: self.area_pixels(client, rect) != first, timeout=20)
        except RoadFailure as failure:
            self.note_fault("demo-video", f"{client}: the demo's live room shows no video of its anchor ({failure})")
        self.check("demo-video")

    def pk_with_gifts(self, sender, viewer):
        """Both anchors go live, and a PK of 10002 against 10006 that the
        server runs: the viewers and both anchors see both anchors' videos,
        a gift moves the own side's score, and the PK ends on its time;
        then the anchors stop their live."""
        def score(report, obj):
            room = report.window("VLivePanel")
            return room and report.first(window=room, obj=obj)

        host = self.go_live("x", "10002", "anchor1234", "演示主播")
        # The anchor types in the room's public chat, as a viewer does.
        self.chat(host, sender, "the anchor greets the road")
        rival = self.go_live("y", "10006", "anchor1234", "对战主播")
        self.check("anchors-live")
        roadreach.admin_request(self.server, "/admin/pk", {"inviterId": "10002", "inviteeId": "10006",
                                                           "seconds": self.PK_SECONDS, "punishSeconds": 5})
        peers = {sender: "对战主播", viewer: "对战主播", host: "对战主播", rival: "演示主播"}
        for client, peer in peers.items():
            self.wait_report(client, "the PK's two sides", lambda r: score(r, "label_myNum")
                             and (score(r, "label_peerName") or {}).get("text") == peer)
        for client in (sender, host, rival):
            self.both_videos(client)
        before = int(score(sender.report(), "label_myNum")["text"].replace(",", "") or 0)
        self.gift_button(sender, "pk-gift-panel")
        self.pick_gift(sender, "玫瑰")
        self.send_gift(sender, "玫瑰")
        # 玫瑰 is worth 20 diamonds.
        for client in (sender, viewer, host):
            self.wait_report(client, "the PK score of the gift", lambda r: (score(r, "label_myNum") or {}).get(
                "text", "").replace(",", "") == str(before + 20))
        for client in (sender, host, rival):
            self.both_videos(client)
        self.check("pk-with-gifts")
        for client in peers:
            self.waiter.until(f"{client}: the end of the PK", lambda: not score(client.report(), "label_myNum"),
                              timeout=self.PK_SECONDS + 60)
        # A notice that opened meanwhile is read and closed, as a person would.
        self.dismiss_notices()
        self.check("pk-over")
        self.anchor_minimise(host)
        for client in (host, rival):
            self.stop_live(client)
        self.check("anchors-off")
        return host, rival

    def walk(self):
        self.start([("a", "10001", "demo1234", "演示观众"), ("b", "10010", "demo5678", "小红")])
        a, b = self.clients
        anchors = []
        self.login()
        self.enter_room()
        self.demo_video(a, "10002")
        self.chat(a, b, "hello from the road a")
        # 小红 wears the warrior cloak until the red envelope takes it off.
        cloaked_line = "hello back from the road b"
        self.chat(b, a, cloaked_line)
        for step in (lambda: self.cloaked_fans_list(a), lambda: self.gifts(a, b), lambda: self.red_envelope(b, a),
                     lambda: self.online_list_follows(b, a, lambda: self.reminder_and_lobby_click(a),
                                                      lambda: self.search_to_room(a, "10002", "演示主播")),
                     lambda: self.combo_history(a),
                     lambda: self.cloaked_history(a, b, cloaked_line),
                     lambda: self.server_stalled(a, b),
                     lambda: self.server_killed(a, b), lambda: self.gift_button(a, "gift-button-after-restart"),
                     lambda: self.history_after_restart(b, "hello from the road a"),
                     lambda: self.vote(a), lambda: self.vote_twice(a),
                     lambda: self.guard_heart(a), lambda: self.crown(a),
                     lambda: self.guard(a), lambda: self.recharge(a),
                     lambda: self.friend_chat(a, "10002", "演示主播"), lambda: self.activity_page(b),
                     lambda: self.service_page(a), lambda: self.wish_pool(a, "880001"),
                     lambda: anchors.extend(self.pk_with_gifts(a, b)), lambda: self.room_moved_with_popups(a)):
            step()
            self.dismiss_notices()
        c = self.safe_mode_client("c", "10007", "demo7777", "安全模式用户")
        self.dismiss_notices()
        for client in (a, b, c):
            self.leave(client)
        self.check("leave")
        for client in (a, b, c, *anchors):
            self.exit(client)
        self.check("exit")
        self.check_assets()

    def check_assets(self):
        """No client met a missing picture, animation or folder on the road."""
        for client in self.clients:
            log_dir = os.path.join(client.run_dir, "log")
            logs = [os.path.join(log_dir, name) for name in sorted(os.listdir(log_dir))] \
                if os.path.isdir(log_dir) else []
            for fault in roadkit.asset_faults(client.run_dir, logs + [client.log_path]):
                self.faults.append(f"[assets] {client}: {fault}")

def run(walker, prefix="road"):
    """Walks the road; the screens as a failure left them are kept and the
    children end. Gives the failure, or None."""
    # A stopped run still ends its children.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    failure = None
    try:
        walker.walk()
    except RoadFailure as error:
        failure = str(error)
    except Exception:  # noqa: BLE001 - the children go whatever broke
        failure = traceback.format_exc()
    finally:
        if failure:
            for client in walker.clients:
                try:
                    client.display.screenshot(os.path.join(walker.shots, f"{prefix}-failed-{client.name}.png"))
                except Exception:  # noqa: BLE001
                    pass
        walker.stop()
    return failure


def print_stop(walker, what, failure):
    """Why a walk stopped, and the end of each client's output."""
    print(f"{what} STOPPED: {failure}")
    for client in walker.clients:
        print(f"--- the end of the output of {client}:\n{client.log_tail()}")


def programs(description):
    """The build folder, the client, the server and the bound of each wait
    from the command line."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--build", required=True, help="the build folder (run/, screenshots/)")
    parser.add_argument("--client", help="the client program (default: <build>/run/CvAudience)")
    parser.add_argument("--server", help="the server program (default: <build>/bin/cvdevserver)")
    parser.add_argument("--step-timeout", type=float,
                        default=float(os.environ.get("CV_ROAD_STEP_TIMEOUT", "60")),
                        help="the bound of each wait in seconds (default 60)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    return (build, args.client or os.path.join(build, "run", "CvAudience"),
            args.server or os.path.join(build, "bin", "cvdevserver"), args.step_timeout)


def main():
    road = Road(*programs(__doc__.splitlines()[0]))
    failure = run(road)
    for fault in road.faults:
        print(f"FAULT {fault}")
    if failure:
        print_stop(road, "ROAD", failure)
        return 1
    if road.faults:
        print(f"{len(road.faults)} fault(s) on the road")
        return 1
    print("the road is clear")
    return 0


if __name__ == "__main__":
    sys.exit(main())
