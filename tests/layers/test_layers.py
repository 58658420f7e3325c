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

CLEAN = {
    'platform/helpkit/VLog.h': '#pragma once\n#include <QString>\n',
    'platform/comlane/KxServerComm.h': '#include "VLog.h"\n',
    'platform/comlane/CMakeLists.txt': 'target_link_libraries(cv_comlane PUBLIC cv_helpkit)\n',
    'src/ui/vSignalsMgr.h': '#include "KxServerComm.h"\n',
    'src/ui/MyMessageBox.ui': '<ui/>\n',
    'src/ui/MyMessageBox.cpp': '#include "ui_MyMessageBox.h"\n#include "vSignalsMgr.h"\n',
    'src/ui/CMakeLists.txt': 'cv_area(ui DEPS cv_helpkit cv_comlane)\n',
    'src/net/RoomCmd.h': '#include "KxServerComm.h"\n',
    'src/net/CMakeLists.txt': 'cv_area(net DEPS cv_comlane)\n',
    'src/app/VLauncher.h': '#include "vSignalsMgr.h"\n#include "RoomCmd.h"\n',
    'src/app/CMakeLists.txt': 'cv_area(app DEPS cv_ui cv_net)\n',
}

# (file, text added to it, expected words of the report)
BREACHES = [
    ('platform/helpkit/VLog.cpp', '#include "vSignalsMgr.h"\n', 'platform/helpkit/VLog.cpp:1: includes vSignalsMgr.h of src/ui'),
    ('platform/comlane/KxServerComm.cpp', '\n#include <RoomCmd.h>\n', 'platform/comlane/KxServerComm.cpp:2: includes RoomCmd.h of src/net'),
    ('platform/comlane/CMakeLists.txt', 'target_link_libraries(cv_comlane PRIVATE cv_app)\n', 'links cv_app of src/app'),
    ('src/ui/LabelToast.cpp', '#include "VLauncher.h"\n', 'src/ui/LabelToast.cpp:1: includes VLauncher.h of src/app (the UI kit'),
    ('src/ui/LabelToast.h', '#include "../net/RoomCmd.h"\n', 'includes ../net/RoomCmd.h of src/net'),
    ('src/ui/CMakeLists.txt', 'target_link_libraries(cv_ui PUBLIC cv_net)\n', 'src/ui/CMakeLists.txt:2: links cv_net'),
    ('src/net/UserCmd.cpp', '#include "vSignalsMgr.h"\n', 'src/net/UserCmd.cpp:1: includes vSignalsMgr.h of src/ui (the command builders'),
    ('src/net/UserCmd.cpp', '#include "ui_MyMessageBox.h"\n', 'includes ui_MyMessageBox.h of src/ui'),
]


def write_tree(root, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        with open(path, 'a', encoding='utf-8') as out:
            out.write(text)


class LayerCheck(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(pathlib.Path(folder), CLEAN)
            self.assertEqual(check_layers.check(folder), [])

    def test_each_breach_is_reported(self):
        for name, text, expected in BREACHES:
            with self.subTest(file=name, text=text.strip()), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                write_tree(root, CLEAN)
                write_tree(root, {name: text})
                problems = check_layers.check(folder)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])

    def test_exit_status(self):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            write_tree(root, CLEAN)
            self.assertEqual(check_layers.main(['check-layers', folder]), 0)
            write_tree(root, {'src/ui/Bad.cpp': '#include "VLauncher.h"\n'})
            self.assertEqual(check_layers.main(['check-layers', folder]), 1)


if __name__ == '__main__':
    unittest.main()
