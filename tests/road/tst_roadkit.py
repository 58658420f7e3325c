#!/usr/bin/env python3
"""The window rules of the road's every step, on small fixture reports."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import roadkit  # noqa: E402

CLOSE = {"class": "QPushButton", "object": "pushButton_close", "text": "", "geometry": [480, 110, 16, 16]}


def window(ident, cls, geometry, owner=None, texts=(), **fields):
    return dict({"id": ident, "class": cls, "object": "", "title": "", "geometry": geometry, "owner": owner,
                 "parent": None, "type": "window", "texts": list(texts)}, **fields)


def report(*windows):
    return roadkit.Report({"screen": [0, 0, 2560, 1440], "windows": list(windows)})


def stacking(*windows):
    """The X stacking, top first."""
    return {int(w["id"], 16): place for place, w in enumerate(windows)}


ROOM = window("0x10", "VLivePanel", [100, 100, 800, 600])


class WindowRules(unittest.TestCase):
    def faults(self, windows, order):
        return roadkit.window_faults(report(*windows), stacking(*order))

    def test_stacking(self):
        modal = window("0x20", "vCloakPopup", [300, 300, 200, 100], owner="0x10", modal=True, escape=True)
        notice = window("0x30", "vBonusResult", [350, 320, 200, 100], owner="0x10", texts=[CLOSE])
        own = window("0x40", "QMenu", [320, 320, 50, 50], owner="0x20", type="popup", escape=True)
        cases = [
            ("modal over its owner", [ROOM, modal], [modal, ROOM], []),
            ("modal under its owner", [ROOM, modal], [ROOM, modal], ["vCloakPopup [300, 300, 200, 100] stands below "
                                                                     "VLivePanel [100, 100, 800, 600], the window it "
                                                                     "was opened from"]),
            ("window opened over the modal", [ROOM, modal, notice], [notice, modal, ROOM],
             ["vBonusResult [350, 320, 200, 100] stands over the modal vCloakPopup [300, 300, 200, 100]"]),
            ("window waiting behind the modal", [ROOM, modal, notice], [modal, notice, ROOM], []),
            ("the modal's own menu", [ROOM, modal, own], [own, modal, ROOM], []),
            ("pop-up below its owner", [ROOM, notice], [ROOM, notice],
             ["vBonusResult [350, 320, 200, 100] stands below VLivePanel [100, 100, 800, 600], the window it was "
              "opened from"]),
        ]
        gifts = window("0x50", "vGiftPanel", [500, 400, 369, 399])
        lobby = window("0x60", "VAudiencePanel", [0, 0, 1600, 1000])
        cases += [
            ("gift panel over the room", [lobby, ROOM, gifts], [gifts, ROOM, lobby], []),
            ("gift panel behind the room", [lobby, ROOM, gifts], [ROOM, gifts, lobby],
             ["vGiftPanel [500, 400, 369, 399] stands below VLivePanel [100, 100, 800, 600], the window it was "
              "opened from"]),
        ]
        for name, windows, order, expected in cases:
            with self.subTest(name):
                self.assertEqual([f for f in self.faults(windows, order) if "stands" in f], expected)

    def test_popups_beside_their_owner(self):
        room = window("0x10", "VLivePanel", [0, 0, 1300, 900])
        cases = [
            ("gift panel's pop-up above its frame, over the room", [931, 501, 369, 399], "vGiftPanel",
             [934, 424, 362, 106], []),
            ("gift panel's pop-up above its frame, out of the room", [931, 40, 369, 399], "vGiftPanel",
             [934, -37, 362, 106],
             ["vWeekStarW [934, -37, 362, 106] lies outside the screen [0, 0, 2560, 1440]",
              "vWeekStarW [934, -37, 362, 106] does not lie over VLivePanel [0, 0, 1300, 900], the window its owner "
              "vGiftPanel [931, 40, 369, 399] opens over"]),
            ("gift panel's pop-up away from it", [931, 501, 369, 399], "vGiftPanel", [100, 100, 362, 106],
             ["vWeekStarW [100, 100, 362, 106] does not lie over its owner vGiftPanel [931, 501, 369, 399]"]),
            ("another window's pop-up outside it", [931, 501, 369, 399], "vChatGiftPanel", [934, 424, 362, 106],
             ["vWeekStarW [934, 424, 362, 106] does not lie over its owner vChatGiftPanel [931, 501, 369, 399]"]),
        ]
        for name, panel_at, panel_class, popup_at, expected in cases:
            with self.subTest(name):
                panel = window("0x50", panel_class, panel_at)
                popup = window("0x60", "vWeekStarW", popup_at, owner="0x50")
                faults = self.faults([room, panel, popup], [popup, panel, room])
                self.assertEqual([f for f in faults if "lie over" in f or "outside" in f], expected)

    def test_closable_and_translucent(self):
        bare = window("0x20", "vBlindBoxTaskPopup", [300, 300, 200, 100], owner="0x10")
        cases = [
            ("close control", dict(texts=[CLOSE]), []),
            ("Escape", dict(escape=True), []),
            ("neither", {}, ["vBlindBoxTaskPopup [300, 300, 200, 100] has no control to close it and does not close "
                             "on Escape"]),
            ("see-through", dict(escape=True, translucent=True, translucentPart=[310, 310, 20, 20]),
             ["vBlindBoxTaskPopup [300, 300, 200, 100] lets what lies under it show through at [310, 310, 20, 20]"]),
            ("see-through overlay", dict(escape=True, translucent=True, mouseTransparent=True), []),
            ("closed by itself, translucent as meant", dict(translucent=True, **{"class": "LabelToast"}), []),
            ("the gift panel, opaque now", dict(translucent=True, **{"class": "vGiftPanel"}),
             ["vGiftPanel [300, 300, 200, 100] lets what lies under it show through at None"]),
            ("the gift panel's week-star card, which goes with the panel", {"class": "vWeekStarW"}, []),
        ]
        for name, fields, expected in cases:
            with self.subTest(name):
                popup = dict(bare, **fields)
                self.assertEqual(self.faults([ROOM, popup], [popup, ROOM]), expected)

    def test_page_window_close_control(self):
        view = {"class": "vWebLobby", "object": "webEngineView", "text": "", "geometry": [300, 100, 400, 600]}
        strip_button = {"class": "QPushButton", "object": "pushButton", "text": "", "geometry": [650, 116, 32, 32]}
        in_page = {"class": "page", "object": "webEngineView", "text": "关闭", "geometry": [480, 600, 28, 16]}
        cases = [
            ("the browser's strip button", "vBrowser", [view, strip_button], []),
            ("a close text in the page", "vBrowser", [view, in_page], []),
            ("the page alone", "vBrowser", [view],
             ["vBrowser [300, 100, 400, 600] is a page window without a control to close it"]),
            ("a button of that name in another window", "vActivityPage", [view, strip_button],
             ["vActivityPage [300, 100, 400, 600] is a page window without a control to close it"]),
        ]
        for name, cls, texts, expected in cases:
            with self.subTest(name):
                page = window("0x30", cls, [300, 100, 400, 600], texts=texts)
                self.assertEqual(self.faults([ROOM, page], [page, ROOM]), expected)

    def test_texts(self):
        label = {"class": "QLabel", "object": "label_name", "text": "年度盛典", "geometry": [120, 120, 40, 20]}
        cases = [
            ("plain", {}, (), []),
            ("cut", dict(cut=True), (), ["VLivePanel [100, 100, 800, 600]: QLabel 'label_name' shows its text cut: "
                                         "wider than its room, neither wrapped nor elided"]),
            ("marquee", dict(cut=True, **{"class": "VMarqueeLabel"}), (), []),
            ("covered", dict(textCoveredBy="QLabel 'level'", textCoverPart="QLabel"), (),
             ["VLivePanel [100, 100, 800, 600]: QLabel 'label_name' shows its text under QLabel 'level'"]),
            ("under an effect layer", dict(textCoveredBy="MP4View '' in vFlashManager ''",
                                           textCoverPart="vFlashManager"), (), []),
            ("under a pop-up the step opened", dict(textCoveredBy="QLabel 'x' in VGuardsWidget ''",
                                                    textCoverPart="VGuardsWidget"), ("VGuardsWidget",), []),
            ("under a cover declared for another text", dict(textCoveredBy="QLabel 'label_icon'",
                                                             textCoverPart="QLabel"), (),
             ["VLivePanel [100, 100, 800, 600]: QLabel 'label_name' shows its text under QLabel 'label_icon'"]),
        ]
        for name, fields, opened, expected in cases:
            with self.subTest(name):
                room = dict(ROOM, texts=[dict(label, **fields)])
                self.assertEqual(roadkit.text_faults(report(room), opened=opened), expected)

    def test_clear_part_and_clipped_texts(self):
        label = {"class": "QPushButton", "object": "", "text": "来了来了", "geometry": [860, 120, 40, 20]}
        award = window("0x20", "vAnnualBoxAward", [300, 100, 304, 536])
        cases = [
            ("clear part taking clicks", [dict(award, clearClickPart=[300, 100, 304, 160])], [],
             ["vAnnualBoxAward [300, 100, 304, 536] takes clicks on its clear part [300, 100, 304, 160]"]),
            ("clear part of an overlay", [dict(award, clearClickPart=[300, 100, 304, 160], inputTransparent=True)],
             [], []),
            ("text cut off by its holder", [], [dict(label, clippedBy="QWidget 'widget_quick'")],
             ["VLivePanel [100, 100, 800, 600]: QPushButton '' shows '来了来了' its text cut off by the edge of "
              "QWidget 'widget_quick'"]),
            ("marquee running past its holder", [], [dict(label, clippedBy="QWidget 'x'", **{"class": "VMarqueeLabel"})],
             []),
        ]
        for name, popups, texts, expected in cases:
            with self.subTest(name):
                shown = report(dict(ROOM, texts=texts), *popups)
                self.assertEqual(roadkit.clear_click_faults(shown) + roadkit.clipped_text_faults(shown), expected)

    def test_popup_pile(self):
        award = window("0x20", "vAnnualBoxAward", [300, 100, 304, 536], texts=[CLOSE])
        result = window("0x30", "vBonusResult", [310, 120, 314, 491], texts=[CLOSE])
        own = window("0x40", "QMenu", [320, 130, 50, 50], owner="0x30", type="popup", escape=True)
        banner = window("0x50", "VMoveAnimation", [320, 110, 132, 32], owner="0x10")
        cases = [
            ("two pop-ups of the room", [ROOM, award, result], [result, award, ROOM],
             ["vBonusResult [310, 120, 314, 491] stacks on vAnnualBoxAward [300, 100, 304, 536], another pop-up of "
              "VLivePanel [100, 100, 800, 600]"]),
            ("a pop-up's own menu", [ROOM, result, own], [own, result, ROOM], []),
            ("a banner of the room over a pop-up", [ROOM, award, banner], [banner, award, ROOM], []),
        ]
        for name, windows, order, expected in cases:
            with self.subTest(name):
                self.assertEqual(roadkit.popup_pile_faults(report(*windows), stacking(*order)), expected)


class AssetLines(unittest.TestCase):
    def test_missing_assets(self):
        import tempfile
        with tempfile.TemporaryDirectory() as run:
            os.makedirs(os.path.join(run, "res", "cfg"))
            open(os.path.join(run, "res", "cfg", "late.png"), "wb").close()
            log = os.path.join(run, "client.log")
            with open(log, "w", encoding="utf-8") as out:
                out.write('2026-12-30 02:30:39.823 [I] "财富等级7图片不存在" "res/cfg/late.png"\n'
                          '2026-12-30 02:30:39.900 [I] "礼物图片不存在" "G05" "res/gift/G05.png" "http://x/G05.png"\n'
                          '2026-12-30 02:30:40.000 [W] 加载动画失败 "ui/flash/pk"\n'
                          '2026-12-30 02:30:41.000 [I] 进入直播间\n')
            self.assertEqual(roadkit.asset_faults(run, [log, os.path.join(run, "none.log")]), [
                '[I] "礼物图片不存在" "G05" "res/gift/G05.png" "http://x/G05.png"',
                '[W] 加载动画失败 "ui/flash/pk"'])


if __name__ == "__main__":
    unittest.main()
