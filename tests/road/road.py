#!/usr/bin/env python3
"""The road with real windows: the shipped cvdevserver and two CvAudience
clients, each on a virtual display of its own with a compositing manager and
no window manager, driven only by input events along the road a person
walks. After every step each client's mapped windows are checked (inside the
screen, over their owner, none covering another that is not its owner, no
window showing nothing), both programs must live, the server must have
answered no address the clients asked for with a 4xx or 5xx, and no shown
text may hold percent-encoding or raw markup; a screenshot of each screen
goes to <build>/screenshots/road-<step>-<client>.png.

    road.py --build <build dir> [--client CvAudience] [--server cvdevserver]
            [--step-timeout seconds]

CV_ROAD_DISPLAYS="70 71" puts the two screens on these display numbers
(default: free ones)."""

import argparse
import os
import shutil
import signal
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import roadkit  # noqa: E402
from roadkit import RoadFailure  # noqa: E402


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
            if client.process is not None and not client.alive():
                raise RoadFailure(f"{client} ended with status {client.process.returncode}")

    def stop(self):
        self.children.stop_all()
        for client in self.clients:
            log_dir = os.path.join(client.run_dir, "log")
            if os.path.isdir(log_dir):
                shutil.copytree(log_dir, os.path.join(self.workdir, f"log-{client.name}"), dirs_exist_ok=True)
        shutil.rmtree(self.tmpdir, ignore_errors=True)

    # -- the checks of every step -------------------------------------------

    def check(self, step):
        self.step_number += 1
        os.makedirs(self.shots, exist_ok=True)
        self.check_alive()
        found = []
        for client in self.clients:
            report = client.report()
            stacking = client.display.stacking()
            for fault in roadkit.window_faults(report, stacking) + roadkit.text_faults(report, self.typed):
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
        print(f"step {self.step_number:02d} {step}: {len(found)} fault(s) seen", flush=True)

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

    def walk(self):
        self.start([("a", "10001", "demo1234", "演示观众"), ("b", "10004", "demo5678", "小红")])
        a, b = self.clients
        self.login()
        self.enter_room()
        self.chat(a, b, "hello from the road a")
        self.chat(b, a, "hello back from the road b")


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
