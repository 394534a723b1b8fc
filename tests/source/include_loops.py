#!/usr/bin/env python3
"""Fails when the folders of fiscal/ include one another in a loop.

Each folder of fiscal/ is a layer: the files directly inside it form one node
(fiscal/dfe, fiscal/dfe/codes, fiscal/nfe/model, ...), and a file's
`#include "fiscal/..."` lines (or includes relative to the file) are edges
from its folder to the folder of the included file. A folder that includes
one which includes it back, directly or through others, has no order in
which the two can be built, read or tested apart: every such cycle is
printed with the include lines that close it.

A loop that is still being taken apart is listed in the known-loops file
(two folders per line, `#` starts a comment). Only that pair may include
each other, and a listed pair that no longer does so is reported too, so
the list can only shrink.

Usage: include_loops.py <source root> [<known-loops file>]
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCES = ('.h', '.hpp', '.cpp', '.in')


def folder_edges(root):
    """{(from folder, to folder): [(file, included path), ...]} of fiscal/."""
    edges = collections.defaultdict(list)
    base = os.path.join(root, 'fiscal')
    for directory, subdirs, files in os.walk(base):
        subdirs.sort()
        here = os.path.relpath(directory, root).replace(os.sep, '/')
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                target = included
                if not target.startswith('fiscal/'):
                    relative = os.path.normpath(os.path.join(here, included)).replace(os.sep, '/')
                    if not relative.startswith('fiscal/') or not os.path.exists(os.path.join(root, relative)):
                        continue
                    target = relative
                there = os.path.dirname(target)
                if there != here:
                    edges[(here, there)].append((here + '/' + name, target))
    return edges


def read_known(path):
    known = set()
    if not path:
        return known
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2:
                raise SystemExit(f'{path}:{number}: two folders expected, found: {line}')
            known.add(frozenset(parts))
    return known


def cycles(graph):
    """The strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__)
        return 2
    root = argv[1]
    known = read_known(argv[2] if len(argv) == 3 else None)
    edges = folder_edges(root)
    problems = []

    for pair in sorted(known, key=sorted):
        a, b = sorted(pair)
        if not ((a, b) in edges and (b, a) in edges):
            problems.append(f'known loop {a} <-> {b} no longer exists: remove it from the list')

    graph = collections.defaultdict(set)
    for (a, b) in edges:
        if frozenset((a, b)) not in known:
            graph[a].add(b)
    for component in cycles(graph):
        members = set(component)
        lines = [f'include loop between {", ".join(component)}:']
        for (a, b), uses in sorted(edges.items()):
            if a in members and b in members and frozenset((a, b)) not in known:
                for source, target in uses:
                    lines.append(f'    {source} -> {target}')
        problems.append('\n'.join(lines))

    for p in problems:
        print(p)
    if problems:
        return 1
    print(f'no include loop among the folders of fiscal/ ({len(known)} known)')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
