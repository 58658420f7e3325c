#!/usr/bin/env python3
"""The layer check passes on a clean tree and reports each kind of breach."""
import importlib.util
import pathlib
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / 'scripts' / 'check-layers.py'
spec = importlib.util.spec_from_file_location('check_layers', SCRIPT)
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)

ORDER = ['app', 'room', 'lobby', 'live', 'gift shop', 'data', 'ui net']


def areas(order, comment='# Ranks, top line highest.'):
    """An area order file whose first rank is on line 3 (a comment and a blank line before it)."""
    return f'{comment}\n\n' + ''.join(line + '\n' for line in order)


CLEAN = {
    'cmake/areas.txt': areas(ORDER),
    'platform/qtpromise/QtPromise': '#include "qpromise.h"\n',
    'platform/qtpromise/qpromise.h': '#pragma once\n',
    'platform/qtpromise/CMakeLists.txt': 'target_link_libraries(cv_qtpromise PUBLIC Qt5::Core)\n',
    'platform/helpkit/VLog.h': '#pragma once\n#include <QString>\n',
    'platform/helpkit/CMakeLists.txt': 'target_link_libraries(cv_helpkit\n  PUBLIC Qt5::Core cv_qtpromise)\n',
    'platform/ziputils/ZipUtils.h': '#pragma once\n',
    'platform/ziputils/CMakeLists.txt': 'target_link_libraries(cv_ziputils PUBLIC Qt5::Core)\n',
    'platform/trtc/ITRTCCloud.h': '#pragma once\n',
    'platform/trtc/CMakeLists.txt': 'add_library(cv_trtc SHARED ITRTCCloud.h)\n',
    'platform/comlane/KxServerComm.h': '#include "VLog.h"\n',
    'platform/comlane/KxHttp.cpp': '#include "ZipUtils.h"\n#include <QtPromise>\n',
    'platform/comlane/CMakeLists.txt': 'target_link_libraries(cv_comlane PUBLIC cv_helpkit PRIVATE cv_ziputils)\n',
    'src/CMakeLists.txt': 'add_subdirectory(ui)\ntarget_link_libraries(CvAudience PRIVATE cv_app cv_ui)\n',
    'src/ui/vSignalsMgr.h': '#include "KxServerComm.h"\n',
    'src/ui/MyMessageBox.ui': '<ui/>\n',
    # QtPromise comes through cv_comlane and cv_helpkit, both PUBLIC.
    'src/ui/MyMessageBox.cpp': '#include "ui_MyMessageBox.h"\n#include "vSignalsMgr.h"\n#include <QtPromise>\n',
    'src/ui/CMakeLists.txt': 'cv_area(ui DEPS cv_helpkit cv_comlane)\n',
    'src/net/RoomCmd.h': '#include "KxServerComm.h"\n',
    'src/net/CMakeLists.txt': 'cv_area(net DEPS cv_comlane)\n',
    # VLog.h through cv_ui's PUBLIC cv_helpkit.
    'src/data/UserCache.h': '#include "vSignalsMgr.h"\n#include "RoomCmd.h"\n#include "VLog.h"\n',
    'src/data/CMakeLists.txt': 'cv_area(data DEPS cv_ui cv_net)\n',
    'src/shop/vNobleManager.h': '#include "UserCache.h"\n',
    # A comment in the command is no DEPS entry.
    'src/shop/CMakeLists.txt': 'cv_area(shop DEPS\n  cv_data  # cv_gift is side by side\n)\n',
    'src/gift/vGiftManager.h': '#include "UserCache.h"\n#include "vSignalsMgr.h"\n',
    'src/gift/vGiftManager.cpp': '#include "vGiftManager.h"\n',
    'src/gift/CMakeLists.txt': 'cv_area(gift DEPS cv_data cv_ui)\n',
    'src/live/VLiveMgr.h': '#include "vGiftManager.h"\n#include "vNobleManager.h"\n',
    'src/live/VLiveMgr.cpp': '#include "ITRTCCloud.h"\n',
    'src/live/CMakeLists.txt': 'cv_area(live DEPS cv_gift cv_shop cv_data)\ntarget_link_libraries(cv_live PRIVATE cv_trtc)\n',
    'src/lobby/stEnterRoom.h': '#include "UserCache.h"\n',
    'src/lobby/CMakeLists.txt': 'cv_area(lobby DEPS cv_data)\n',
    'src/room/VLivePanel.h': '#include "stEnterRoom.h"\n#include "VLiveMgr.h"\n',
    'src/room/CMakeLists.txt': 'cv_area(room DEPS cv_lobby cv_live)\n',
    'src/app/VLauncher.h': '#include "vSignalsMgr.h"\n#include "RoomCmd.h"\n#include "VLivePanel.h"\n',
    'src/app/CMakeLists.txt': 'cv_area(app DEPS\n  cv_room cv_ui cv_net)\n',
}


class Replace(str):
    """File text that replaces the clean fixture's file instead of being added to it."""


class Delete(str):
    """Removes the clean fixture's file."""


SIDE = 'are side by side in the area order and never use each other'

# (case, changes to the clean tree, the expected words of each report)
BREACHES = [
    # platform/ uses nothing of src/
    ('platform includes area', {'platform/helpkit/VLog.cpp': '#include "vSignalsMgr.h"\n'},
     ['platform/helpkit/VLog.cpp:1: includes vSignalsMgr.h of src/ui (platform layers use nothing of src/)']),
    ('platform includes area by <>', {'platform/comlane/KxServerComm.cpp': '\n#include <RoomCmd.h>\n'},
     ['platform/comlane/KxServerComm.cpp:2: includes RoomCmd.h of src/net']),
    ('platform links area', {'platform/comlane/CMakeLists.txt': 'target_link_libraries(cv_comlane PRIVATE cv_app)\n'},
     ['platform/comlane/CMakeLists.txt:2: links cv_app of src/app (platform layers use nothing of src/)']),
    ('platform names area', {'platform/comlane/CMakeLists.txt': 'add_dependencies(cv_comlane cv_data)\n'},
     ['platform/comlane/CMakeLists.txt:2: names cv_data of src/data (platform layers use nothing of src/)']),
    # upward include
    ('ui includes app', {'src/ui/LabelToast.cpp': '#include "VLauncher.h"\n'},
     ['src/ui/LabelToast.cpp:1: includes VLauncher.h of src/app (app is above ui in the area order)']),
    ('net includes form header', {'src/net/UserCmd.cpp': '#include "ui_MyMessageBox.h"\n'},
     [f'src/net/UserCmd.cpp:1: includes ui_MyMessageBox.h of src/ui (ui and net {SIDE})']),
    ('data includes live', {'src/data/UserCache.cpp': '#include "VLiveMgr.h"\n'},
     ['src/data/UserCache.cpp:1: includes VLiveMgr.h of src/live (live is above data in the area order)']),
    ('include by path', {'src/gift/vGiftManager.cpp': '#include "../room/VLivePanel.h"\n'},
     ['src/gift/vGiftManager.cpp:2: includes ../room/VLivePanel.h of src/room (room is above gift in the area order)']),
    # same-rank include
    ('ui includes net', {'src/ui/LabelToast.h': '#include "../net/RoomCmd.h"\n'},
     [f'src/ui/LabelToast.h:1: includes ../net/RoomCmd.h of src/net (net and ui {SIDE})']),
    ('net includes ui', {'src/net/UserCmd.cpp': '#include "vSignalsMgr.h"\n'},
     [f'src/net/UserCmd.cpp:1: includes vSignalsMgr.h of src/ui (ui and net {SIDE})']),
    ('gift includes shop', {'src/gift/vGiftManager.cpp': '#include "vNobleManager.h"\n'},
     [f'src/gift/vGiftManager.cpp:2: includes vNobleManager.h of src/shop (shop and gift {SIDE})']),
    # DEPS upward or side by side
    ('ui links net', {'src/ui/CMakeLists.txt': 'target_link_libraries(cv_ui PUBLIC cv_net)\n'},
     [f'src/ui/CMakeLists.txt:2: links cv_net of src/net (net and ui {SIDE})']),
    ('gift links shop', {'src/gift/CMakeLists.txt': 'target_link_libraries(cv_gift PRIVATE cv_shop)\n'},
     [f'src/gift/CMakeLists.txt:2: links cv_shop of src/shop (shop and gift {SIDE})']),
    ('live links lobby', {'src/live/CMakeLists.txt': 'target_link_libraries(cv_live PUBLIC cv_lobby)\n'},
     ['src/live/CMakeLists.txt:3: links cv_lobby of src/lobby (lobby is above live in the area order)']),
    ('live DEPS lobby', {'src/live/CMakeLists.txt': Replace(
        'cv_area(live DEPS cv_gift cv_shop cv_data\n  cv_lobby)\ntarget_link_libraries(cv_live PRIVATE cv_trtc)\n')},
     ['src/live/CMakeLists.txt:2: links cv_lobby of src/lobby (lobby is above live in the area order)']),
    # include without DEPS
    ('area reached only through another area',
     {'src/gift/vGiftManager.cpp': '#include "RoomCmd.h"\n'},
     ['src/gift/vGiftManager.cpp:2: includes RoomCmd.h of src/net, but cv_net is not in the DEPS of cv_gift']),
    ('layer not reached', {'src/shop/vNobleManager.cpp': '#include "ITRTCCloud.h"\n'},
     ['src/shop/vNobleManager.cpp:1: includes ITRTCCloud.h of platform/trtc, '
      'but cv_shop does not reach cv_trtc through its DEPS']),
    ('private link of a layer is not handed on', {'src/ui/LabelToast.cpp': '#include "ZipUtils.h"\n'},
     ['src/ui/LabelToast.cpp:1: includes ZipUtils.h of platform/ziputils, '
      'but cv_ui does not reach cv_ziputils through its DEPS']),
    ('private link of an area is not handed on', {'src/room/VLivePanel.cpp': '#include "ITRTCCloud.h"\n'},
     ['src/room/VLivePanel.cpp:1: includes ITRTCCloud.h of platform/trtc, '
      'but cv_room does not reach cv_trtc through its DEPS']),
    ('layer includes unlinked layer', {'platform/ziputils/ZipUtils.cpp': '#include "VLog.h"\n'},
     ['platform/ziputils/ZipUtils.cpp:1: includes VLog.h of platform/helpkit, '
      'but cv_ziputils does not reach cv_helpkit through its links']),
    # DEPS cycle
    ('area names itself', {'src/net/CMakeLists.txt': Replace('cv_area(net DEPS cv_comlane cv_net)\n')},
     ['src/net/CMakeLists.txt:1: DEPS cycle among net: net -> net']),
    ('two areas', {'src/data/CMakeLists.txt': 'target_link_libraries(cv_data PRIVATE cv_shop)\n'},
     ['src/data/CMakeLists.txt:2: links cv_shop of src/shop (shop is above data in the area order)',
      'src/data/CMakeLists.txt:2: DEPS cycle among data, shop: data -> shop -> data']),
    ('many areas', {'src/data/CMakeLists.txt': 'target_link_libraries(cv_data PRIVATE cv_room)\n'},
     ['src/data/CMakeLists.txt:2: links cv_room of src/room (room is above data in the area order)',
      'src/data/CMakeLists.txt:2: DEPS cycle among data, gift, live, lobby, room, shop: data -> room -> live -> data']),
    # duplicate header name
    ('area header named like a layer header', {'src/gift/VLog.h': '#pragma once\n'},
     ['src/gift/VLog.h:1: header name VLog.h is taken by platform/helpkit/VLog.h too']),
    ('two forms', {'src/lobby/MyMessageBox.ui': '<ui/>\n'},
     ['src/ui/MyMessageBox.ui:1: header name ui_MyMessageBox.h is taken by src/lobby/MyMessageBox.ui too']),
    ('header named like a form header', {'src/data/ui_MyMessageBox.h': '#pragma once\n'},
     ['src/ui/MyMessageBox.ui:1: header name ui_MyMessageBox.h is taken by src/data/ui_MyMessageBox.h too']),
    ('QtPromise', {'src/data/QtPromise': '#pragma once\n'},
     ['src/data/QtPromise:1: header name QtPromise is taken by platform/qtpromise/QtPromise too']),
    # area without rank and the order file itself
    ('area without rank', {'src/pk/CMakeLists.txt': '# PK battles.\ncv_area(pk DEPS cv_ui)\n',
                           'src/pk/PkBar.h': '#include "vSignalsMgr.h"\n'},
     ["src/pk/CMakeLists.txt:2: area pk has no rank in the area order (cmake/areas.txt)"]),
    ('area folder without CMakeLists', {'src/pk/PkBar.h': '#pragma once\n'},
     ["src/pk/CMakeLists.txt:1: area pk has no rank in the area order (cmake/areas.txt)"]),
    ('order names a missing folder', {'cmake/areas.txt': Replace(areas(ORDER[:4] + ['gift shop mic'] + ORDER[5:]))},
     ['cmake/areas.txt:7: area order names mic, which is no folder of src/']),
    # A comment after the names of a line is no area.
    ('order lists an area twice', {'cmake/areas.txt': Replace(areas(ORDER + ['data  # again']))},
     ['cmake/areas.txt:10: area order lists data twice (also line 8)']),
    ('no order file', {'cmake/areas.txt': Delete()},
     ['cmake/areas.txt:1: no area order']),
    ('order file of comments only', {'cmake/areas.txt': Replace('# app\n\n   # room\n')},
     ['cmake/areas.txt:1: no area order']),
]


def write_tree(root, files):
    for name, text in files.items():
        path = root / name
        if isinstance(text, Delete):
            path.unlink()
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        with open(path, 'w' if isinstance(text, Replace) else 'a', encoding='utf-8') as out:
            out.write(text)


class LayerCheck(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(pathlib.Path(folder), CLEAN)
            self.assertEqual(check_layers.check(folder), [])

    def test_each_breach_is_reported(self):
        for case, changes, expected in BREACHES:
            with self.subTest(case), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                write_tree(root, CLEAN)
                write_tree(root, changes)
                problems = check_layers.check(folder)
                self.assertEqual(len(problems), len(expected), problems)
                for words in expected:
                    self.assertTrue(any(words in problem for problem in problems), (words, problems))

    def test_exit_status(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            write_tree(root, CLEAN)
            self.assertEqual(check_layers.main(['check-layers', folder]), 0)
            write_tree(root, {'src/ui/Bad.cpp': '#include "VLauncher.h"\n'})
            self.assertEqual(check_layers.main(['check-layers', folder]), 1)


if __name__ == '__main__':
    unittest.main()
