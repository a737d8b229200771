#!/usr/bin/env python3
"""Checks that the libraries depend one way, from the bottom up:

    platform -> converters -> conversion -> foundation -> textview
             -> controls -> views -> tabs -> (trees, editor, charts) -> setup

Two checks, either of which fails the run:
- includes: a source under one library's folder includes a header of a
  library above it, or of a sibling on its own floor;
- links: a CMake target links a library above its own floor, or the target
  graph (read from `cmake --graphviz`) has a cycle.

Usage: check_layers.py <source root> [<graphviz file>]
"""
import os
import re
import sys

# Floor of each library folder; siblings share a floor and may not use each
# other.
FLOORS = {
    'platform': 0,
    'lib/converters': 1,
    'lib/conversion': 2,
    'lib/foundation': 3,
    'lib/textview': 4,
    'lib/controls': 5,
    'lib/views': 6,
    'lib/tabs': 7,
    'lib/trees': 8,
    'lib/editor': 8,
    'lib/charts': 8,
    'setup': 9,
}

# CMake targets of each folder (prefix match on the target's name).
TARGET_FOLDERS = [
    ('platform_', 'platform'),
    ('converters', 'lib/converters'),
    ('conversion', 'lib/conversion'),
    ('foundation', 'lib/foundation'),
    ('textview', 'lib/textview'),
    ('controls', 'lib/controls'),
    ('views', 'lib/views'),
    ('tabs', 'lib/tabs'),
    ('trees', 'lib/trees'),
    ('editor', 'lib/editor'),
    ('charts', 'lib/charts'),
    ('setup_', 'setup'),
    ('Setup', 'setup'),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_ENDINGS = ('.h', '.cpp', '.c', '.rc')


def folder_of(path):
    """The library folder a repository-relative path belongs to, or None."""
    for folder in sorted(FLOORS, key=len, reverse=True):
        if path == folder or path.startswith(folder + '/'):
            return folder
    return None


def may_use(user, used):
    return used == user or FLOORS[used] < FLOORS[user]


def check_includes(root):
    faults = []
    for folder in FLOORS:
        top = os.path.join(root, folder)
        for directory, _, files in os.walk(top):
            for name in files:
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                with open(path, encoding='utf-8', errors='replace') as source:
                    text = source.read()
                for header in INCLUDE.findall(text):
                    used = folder_of(header)
                    if used and not may_use(folder, used):
                        faults.append(f'{relative} includes {header} ({used} is not below {folder})')
    return faults


def read_graph(path):
    labels, edges = {}, []
    node = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"')
    edge = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')
    with open(path, encoding='utf-8') as dot:
        for line in dot:
            m = edge.match(line)
            if m:
                edges.append(m.groups())
                continue
            m = node.match(line)
            if m:
                labels[m.group(1)] = m.group(2)
    graph = {}
    for a, b in edges:
        graph.setdefault(labels[a], set()).add(labels[b])
    return graph


def target_folder(name):
    for prefix, folder in TARGET_FOLDERS:
        if name == prefix or name.startswith(prefix):
            # test programs are named after their area but are not libraries
            if name.endswith(('_test', '_tests', '_fuzz', '_bench')):
                return None
            return folder
    return None


def find_cycle(graph):
    state, stack = {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check_links(graph):
    faults = []
    cycle = find_cycle(graph)
    if cycle:
        faults.append('target cycle: ' + ' -> '.join(cycle))
    for user, used_set in sorted(graph.items()):
        user_folder = target_folder(user)
        if not user_folder:
            continue
        for used in sorted(used_set):
            used_folder = target_folder(used)
            if used_folder and not may_use(user_folder, used_folder):
                faults.append(f'target {user} links {used} ({used_folder} is not below {user_folder})')
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    faults = check_includes(argv[1])
    if len(argv) == 3:
        faults += check_links(read_graph(argv[2]))
    for fault in faults:
        print('layer fault: ' + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
