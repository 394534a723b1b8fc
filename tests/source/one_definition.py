#!/usr/bin/env python3
"""Fails when two files define a class, struct or union of one qualified name.

Two such types linked into one program break the one-definition rule: the
linker keeps one copy of each inline function (constructors, destructors,
vtables) and the other file's code runs on the wrong layout. The compiler
only reports it with link-time optimisation, so the sources are read here:
comments, strings and preprocessor lines are set aside, braces are followed,
and every type defined directly inside named namespaces is collected (types
in anonymous namespaces, in functions and in other classes are left out).

Usage: one_definition.py <source root>
"""
import collections
import os
import re
import sys

SKIP_DIRS = {'.git', 'build', '.ci'}
NOISE = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)
TOKENS = re.compile(
    r'\bnamespace\s+([\w:]*)\s*\{'
    r'|\b(?:struct|class|union)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\([^)]*\)\s*)?([A-Za-z_]\w*)\s*(?:final\s*)?'
    r'(?::(?!:)[^;{()]*)?\{'
    r'|[{}]')


def definitions(text):
    text = NOISE.sub(' ', text)
    text = re.sub(r'^\s*#.*$', '', text, flags=re.M)
    scopes = []  # the name of each open named namespace, or None
    for m in TOKENS.finditer(text):
        token = m.group(0)
        if token == '}':
            if scopes:
                scopes.pop()
        elif token == '{':
            scopes.append(None)
        elif m.group(2) is not None:
            if all(s for s in scopes):
                yield '::'.join(scopes + [m.group(2)])
            scopes.append(None)
        else:
            scopes.append(m.group(1) or None)


def main(root):
    where = collections.defaultdict(set)
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith('build')]
        for name in files:
            if name.endswith(('.h', '.hpp', '.cpp')):
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8', errors='replace') as f:
                    for qualified in definitions(f.read()):
                        where[qualified].add(os.path.relpath(path, root))
    twice = {q: sorted(p) for q, p in where.items() if len(p) > 1}
    for q, paths in sorted(twice.items()):
        print(f'{q} is defined in {" and ".join(paths)}')
    return 1 if twice else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
