#!/usr/bin/env python3
"""Checks the dependency rules between the platform layers and client areas.

The order of the areas is cmake/areas.txt: one line per rank, top line
highest, each line may use only the lines below it, areas on one line never
use each other ('#' starts a comment); the platform layers are below every
line.

- platform/ never includes or links anything of src/;
- every folder of src/ has a rank in the area order;
- an area includes headers of, and names in its DEPS, only lower areas;
- an area that includes a header of another area names it in its own DEPS
  (cv_area DEPS or target_link_libraries(cv_<area> ...)); a platform layer
  (platform/<layer> is cv_<layer>) that an area or another layer includes
  may also be reached through the PUBLIC links of a named area or layer,
  as CMake hands those on;
- the DEPS of the areas form no cycle;
- no two headers of src/ and platform/ share a file name (includes are
  found by bare name over the include folders); a form <name>.ui makes
  the header ui_<name>.h of its folder.

Usage: check-layers.py [root]   (exit 1 and one line per breach)
"""
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*[<"]([^>"]+)[>"]', re.M)
SOURCES = ('.h', '.hpp', '.cpp', '.cc')
HEADERS = ('.h', '.hpp')
# Headers without a suffix.
BARE_HEADERS = ('QtPromise',)
COMMAND = re.compile(r'\b(cv_area|target_link_libraries)[ \t]*\(([^()]*)\)', re.I)
ARGUMENT = re.compile(r'[^\s()]+')
VISIBILITY = {'PUBLIC': True, 'INTERFACE': True, 'LINK_PUBLIC': True, 'LINK_INTERFACE_LIBRARIES': True,
              'PRIVATE': False, 'LINK_PRIVATE': False}
ORDER_FILE = 'cmake/areas.txt'


def line_of(text, offset):
    return text.count('\n', 0, offset) + 1


def is_source(path):
    return path.suffix in SOURCES or path.name in BARE_HEADERS


def files_of(root, top):
    base = root / top
    return sorted(p for p in base.rglob('*') if p.is_file()) if base.is_dir() else []


def folder_of(root, path):
    """'src/<area>' or 'platform/<layer>' of a file, None for files directly under src/."""
    parts = path.relative_to(root).parts
    return '/'.join(parts[:2]) if len(parts) > 2 else None


def read_order(root):
    """(area -> rank, problems); rank 1 is the lowest line, None without ranks."""
    path = root / ORDER_FILE
    lines = path.read_text(encoding='utf-8', errors='replace').splitlines() if path.is_file() else []
    block = [(n + 1, line.split('#', 1)[0].split()) for n, line in enumerate(lines)]
    block = [(number, names) for number, names in block if names]
    if not block:
        return None, [f'{ORDER_FILE}:1: no area order (one line per rank, top line highest)']
    ranks, where, problems = {}, {}, []
    for index, (number, names) in enumerate(block):
        for name in names:
            if name in ranks:
                problems.append(f'{ORDER_FILE}:{number}: area order lists {name} twice (also line {where[name]})')
                continue
            ranks[name] = len(block) - index
            where[name] = number
    areas = {p.name for p in (root / 'src').iterdir() if p.is_dir()} if (root / 'src').is_dir() else set()
    for name in sorted(set(ranks) - areas):
        problems.append(f'{ORDER_FILE}:{where[name]}: area order names {name}, which is no folder of src/')
    return ranks, problems


class Link:
    def __init__(self, target, public, rel, line):
        self.target, self.public, self.rel, self.line = target, public, rel, line


def strip_comments(text):
    """CMake text with comments blanked (offsets and lines kept)."""
    out = []
    for line in text.split('\n'):
        quoted = False
        for index, char in enumerate(line):
            if char == '"':
                quoted = not quoted
            elif char == '#' and not quoted:
                line = line[:index] + ' ' * (len(line) - index)
                break
        out.append(line)
    return '\n'.join(out)


def read_links(root, cmake_files):
    """cv_<x> target -> [Link] from cv_area(...) and target_link_libraries(...)."""
    links = collections.defaultdict(list)
    for path in cmake_files:
        rel = path.relative_to(root).as_posix()
        text = strip_comments(path.read_text(encoding='utf-8', errors='replace'))
        for command in COMMAND.finditer(text):
            words = [(m.group(0), command.start(2) + m.start()) for m in ARGUMENT.finditer(command.group(2))]
            if not words:
                continue
            area_form = command.group(1).lower() == 'cv_area'
            owner = 'cv_' + words[0][0] if area_form else words[0][0]
            public = True
            for word, offset in words[1:]:
                if area_form and word == 'DEPS':
                    continue
                if not area_form and word in VISIBILITY:
                    public = VISIBILITY[word]
                    continue
                links[owner].append(Link(word, public, rel, line_of(text, offset)))
    return links


def reach(links, target):
    """Targets usable by target's own code: its links and what they hand on PUBLIC."""
    seen = set()
    todo = [link.target for link in links.get(target, [])]
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        todo.extend(link.target for link in links.get(name, []) if link.public)
    return seen


def order_reason(owner, target, ranks):
    """Why area owner may not use area target, or None if it may (or a rank is missing)."""
    if ranks is None or owner not in ranks or target not in ranks:
        return None
    if ranks[target] > ranks[owner]:
        return f'{target} is above {owner} in the area order'
    if ranks[target] == ranks[owner]:
        return f'{target} and {owner} are side by side in the area order and never use each other'
    return None


def cycles(graph):
    """Strongly connected groups of areas that hold a cycle, each sorted."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1 or node in graph.get(node, ()):
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(groups)


def shortest_cycle(graph, group):
    """One shortest cycle from the group's first area back to it."""
    start, members = group[0], set(group)
    came = {start: None}
    queue = collections.deque([start])
    while queue:
        node = queue.popleft()
        for nxt in sorted(graph.get(node, ())):
            if nxt == start:
                path = [node]
                while came[path[-1]] is not None:
                    path.append(came[path[-1]])
                return list(reversed(path)) + [start]
            if nxt in members and nxt not in came:
                came[nxt] = node
                queue.append(nxt)
    return [start, start]


def check(root):
    root = pathlib.Path(root).resolve()
    problems = []
    ranks, order_problems = read_order(root)
    problems += order_problems

    platform_files = files_of(root, 'platform')
    src_files = files_of(root, 'src')
    areas = sorted(p.name for p in (root / 'src').iterdir() if p.is_dir()) if (root / 'src').is_dir() else []
    layers = sorted(p.name for p in (root / 'platform').iterdir() if p.is_dir()) if (root / 'platform').is_dir() else []
    folder_of_target = {f'cv_{name}': f'platform/{name}' for name in layers}
    folder_of_target.update({f'cv_{name}': f'src/{name}' for name in areas})
    links = read_links(root, [p for p in platform_files + src_files if p.name == 'CMakeLists.txt'])

    # Headers by bare name; the first folder wins unless the includer has its own.
    headers = collections.defaultdict(list)
    for path in platform_files + src_files:
        folder = folder_of(root, path)
        if folder is None:
            continue
        if path.suffix in HEADERS or path.name in BARE_HEADERS:
            headers[path.name].append((folder, path.relative_to(root).as_posix()))
        elif path.suffix == '.ui':
            headers[f'ui_{path.stem}.h'].append((folder, path.relative_to(root).as_posix()))
    for name, holders in sorted(headers.items()):
        first = holders[0][1]
        for _, rel in holders[1:]:
            problems.append(f'{rel}:1: header name {name} is taken by {first} too (includes find headers by bare name)')

    if ranks is not None:
        for area in areas:
            if area not in ranks:
                where = f'src/{area}/CMakeLists.txt:1'
                for link in links.get(f'cv_{area}', [])[:1]:
                    where = f'{link.rel}:{link.line}'
                problems.append(f"{where}: area {area} has no rank in the area order ({ORDER_FILE})")

    # Links: platform names nothing of src/, areas name only lower areas.
    graph = collections.defaultdict(set)
    for owner, owned in sorted(links.items()):
        owner_folder = folder_of_target.get(owner)
        for link in owned:
            target_folder = folder_of_target.get(link.target)
            from_platform = link.rel.startswith('platform/')
            if target_folder is None or not target_folder.startswith('src/'):
                continue
            if from_platform:
                problems.append(f'{link.rel}:{link.line}: links {link.target} of {target_folder} '
                                '(platform layers use nothing of src/)')
                continue
            if owner_folder is None or not owner_folder.startswith('src/'):
                continue
            source, target = owner_folder[4:], target_folder[4:]
            graph[source].add(target)
            if source != target:
                reason = order_reason(source, target, ranks)
                if reason:
                    problems.append(f'{link.rel}:{link.line}: links {link.target} of {target_folder} ({reason})')
    # A platform CMakeLists names no area anywhere (not only in link commands).
    area_name = re.compile(r'\bcv_(%s)\b' % '|'.join(map(re.escape, areas))) if areas else None
    for path in platform_files:
        if path.name != 'CMakeLists.txt' or area_name is None:
            continue
        rel = path.relative_to(root).as_posix()
        text = strip_comments(path.read_text(encoding='utf-8', errors='replace'))
        reported = {(link.target, link.line) for owned in links.values() for link in owned if link.rel == rel}
        for match in area_name.finditer(text):
            line = line_of(text, match.start())
            if (match.group(0), line) not in reported:
                problems.append(f'{rel}:{line}: names {match.group(0)} of src/{match.group(1)} '
                                '(platform layers use nothing of src/)')

    # Includes.
    reachable = {}
    for path in platform_files + src_files:
        owner = folder_of(root, path)
        if owner is None or not is_source(path):
            continue
        rel = path.relative_to(root).as_posix()
        text = path.read_text(encoding='utf-8', errors='replace')
        owner_target = 'cv_' + owner.split('/')[1]
        for match in INCLUDE.finditer(text):
            name = pathlib.PurePosixPath(match.group(1)).name
            holders = [folder for folder, _ in headers.get(name, [])]
            if not holders or owner in holders:
                continue
            target = holders[0]
            target_target = 'cv_' + target.split('/')[1]
            where = f'{rel}:{line_of(text, match.start())}: includes {match.group(1)} of {target}'
            if owner.startswith('platform/') and target.startswith('src/'):
                problems.append(f'{where} (platform layers use nothing of src/)')
            elif target.startswith('src/'):
                reason = order_reason(owner[4:], target[4:], ranks)
                if reason:
                    problems.append(f'{where} ({reason})')
                elif all(link.target != target_target for link in links.get(owner_target, [])):
                    problems.append(f'{where}, but {target_target} is not in the DEPS of {owner_target}')
            else:
                if owner_target not in reachable:
                    reachable[owner_target] = reach(links, owner_target)
                if target_target not in reachable[owner_target]:
                    how = 'its links' if owner.startswith('platform/') else 'its DEPS'
                    problems.append(f'{where}, but {owner_target} does not reach {target_target} through {how}')

    # Cycles of the area DEPS.
    for group in cycles(graph):
        cycle = shortest_cycle(graph, group)
        link = next(l for l in links[f'cv_{cycle[0]}'] if l.target == f'cv_{cycle[1]}')
        problems.append(f'{link.rel}:{link.line}: DEPS cycle among {", ".join(group)}: {" -> ".join(cycle)}')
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
