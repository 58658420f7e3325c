#!/usr/bin/env python3
"""Checks the dependency rules between the platform layers and client areas.

- platform/ never includes or links anything of src/;
- src/ui (the shared UI kit) includes and links no other area of src/;
- src/net includes and links only the platform layers.

Usage: check-layers.py [root]   (exit 1 and one line per breach)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^>"]+)[>"]', re.M)
SOURCES = ('.h', '.hpp', '.cpp', '.cc')
# Areas that may use no other area (besides the platform layers).
SELF_CONTAINED = ('ui', 'net')


def owners(root):
    """Header file name -> owning folder ('platform/x' or 'src/y')."""
    found = {}
    for top in ('platform', 'src'):
        base = root / top
        if not base.is_dir():
            continue
        for path in base.rglob('*'):
            if not path.is_file():
                continue
            owner = '/'.join(path.relative_to(root).parts[:2])
            if path.suffix in ('.h', '.hpp') or path.name == 'QtPromise':
                found.setdefault(path.name, owner)
            elif path.suffix == '.ui':
                found.setdefault('ui_' + path.stem + '.h', owner)
    return found


def allowed(owner, target):
    """May code of folder owner use folder target?"""
    if target == owner or target.startswith('platform/'):
        return True
    if owner.startswith('platform/'):
        return False
    return owner.split('/')[1] not in SELF_CONTAINED


def rule(owner):
    if owner.startswith('platform/'):
        return 'platform layers use nothing of src/'
    if owner == 'src/ui':
        return 'the UI kit uses no other area'
    return 'the command builders use only the platform layers'


def check(root):
    root = pathlib.Path(root).resolve()
    headers = owners(root)
    areas = sorted(p.name for p in (root / 'src').iterdir() if p.is_dir()) if (root / 'src').is_dir() else []
    problems = []
    for top in ('platform', 'src'):
        base = root / top
        if not base.is_dir():
            continue
        for path in sorted(base.rglob('*')):
            if not path.is_file():
                continue
            owner = '/'.join(path.relative_to(root).parts[:2])
            rel = path.relative_to(root).as_posix()
            text = path.read_text(encoding='utf-8', errors='replace')
            if path.suffix in SOURCES or path.name == 'QtPromise':
                for match in INCLUDE.finditer(text):
                    name = pathlib.PurePosixPath(match.group(1)).name
                    target = headers.get(name)
                    if target and not allowed(owner, target):
                        line = text.count('\n', 0, match.start()) + 1
                        problems.append(f'{rel}:{line}: includes {match.group(1)} of {target} ({rule(owner)})')
            elif path.name == 'CMakeLists.txt':
                for area in areas:
                    target = 'src/' + area
                    for match in re.finditer(r'\bcv_%s\b' % re.escape(area), text):
                        if not allowed(owner, target):
                            line = text.count('\n', 0, match.start()) + 1
                            problems.append(f'{rel}:{line}: links cv_{area} of {target} ({rule(owner)})')
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f'check-layers: {len(problems)} breach(es) of the layer rules', file=sys.stderr)
        return 1
    print('check-layers: layer rules hold')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
