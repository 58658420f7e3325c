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
again in their room, and the wallet keeps what was spent before.

    road.py --build <build dir> [--client CvAudience] [--server cvdevserver]
            [--step-timeout seconds]

CV_ROAD_DISPLAYS="70 71" puts the two screens on these display numbers
(default: free ones)."""

import argparse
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

        def focused(report):
            window = report.window(window_class)
            return window and any(entry.get("focus") and roadkit.rect_contains(field["geometry"], entry["geometry"])
                                  for entry in window["texts"])
        self.wait_report(client, f"the focus in '{obj}'", focused)
        client.display.type(text)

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
            self.press(sender, "vCloakPopup", "the send button", obj="pushButton_ok2")
            self.waiter.until(f"{sender}: the send of the red envelope",
                              lambda: self.server.find(r"RedPacketCmd\.sendRedPacket -> 1$", mark))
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

    def in_card(self, report, obj, **query):
        """An entry of the room's guard card, a window of its own."""
        card = report.window("VGuardsSuggest")
        return card and report.first(window=card, obj=obj, **query)

    def guard(self, client):
        self.press(client, "VLivePanel", "the guard button", obj="label_guard")
        self.wait_report(client, "the guard card", lambda r: self.in_card(r, "pushButton_join"))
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

    def walk(self):
        self.start([("a", "10001", "demo1234", "演示观众"), ("b", "10010", "demo5678", "小红")])
        a, b = self.clients
        self.login()
        self.enter_room()
        self.chat(a, b, "hello from the road a")
        self.chat(b, a, "hello back from the road b")
        for step in (lambda: self.gifts(a, b), lambda: self.red_envelope(b, a), lambda: self.server_killed(a, b),
                     lambda: self.vote(a),
                     lambda: self.guard(a), lambda: self.recharge(a),
                     lambda: self.friend_chat(a, "10002", "演示主播"), lambda: self.activity_page(b)):
            step()
            self.dismiss_notices()
        for client in (a, b):
            self.leave(client)
        self.check("leave")
        for client in (a, b):
            self.exit(client)
        self.check("exit")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the build folder (run/, screenshots/)")
    parser.add_argument("--client", help="the client program (default: <build>/run/CvAudience)")
    parser.add_argument("--server", help="the server program (default: <build>/bin/cvdevserver)")
    parser.add_argument("--step-timeout", type=float,
                        default=float(os.environ.get("CV_ROAD_STEP_TIMEOUT", "60")),
                        help="the bound of each wait in seconds (default 60)")
    args = parser.parse_args()
    # A stopped run still ends its children.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    build = os.path.abspath(args.build)
    road = Road(build, args.client or os.path.join(build, "run", "CvAudience"),
                args.server or os.path.join(build, "bin", "cvdevserver"), args.step_timeout)
    failure = None
    try:
        road.walk()
    except RoadFailure as error:
        failure = str(error)
    except Exception:  # noqa: BLE001 - the children go whatever broke
        failure = traceback.format_exc()
    finally:
        if failure:
            # The screens as the failure left them.
            for client in road.clients:
                try:
                    client.display.screenshot(os.path.join(road.shots, f"road-failed-{client.name}.png"))
                except Exception:  # noqa: BLE001
                    pass
        road.stop()
    for fault in road.faults:
        print(f"FAULT {fault}")
    if failure:
        print(f"ROAD STOPPED: {failure}")
        for client in road.clients:
            print(f"--- the end of the output of {client}:\n{client.log_tail()}")
        return 1
    if road.faults:
        print(f"{len(road.faults)} fault(s) on the road")
        return 1
    print("the road is clear")
    return 0


if __name__ == "__main__":
    sys.exit(main())
