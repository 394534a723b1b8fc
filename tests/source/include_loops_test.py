#!/usr/bin/env python3
"""The include-loop check on throwaway copies of fiscal/: it passes on the
tree as it stands and fails, naming the folders and the include lines, once
a back include is planted, once three folders close a ring, and once a known
loop has gone but is still listed.

Usage: include_loops_test.py <source root> <include_loops.py> <known-loops file>
"""
import os
import shutil
import subprocess
import sys
import tempfile


def run(check, root, known=None):
    args = [sys.executable, check, root] + ([known] if known else [])
    r = subprocess.run(args, capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def append(path, line):
    with open(path, 'a', encoding='utf-8') as f:
        f.write('\n' + line + '\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main(argv):
    source_root, check, known = argv[1:4]
    failures = []
    checked = []

    def expect(condition, message, output):
        checked.append(message)
        if not condition:
            failures.append(message + '\n' + output)

    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, 'tree')
        shutil.copytree(os.path.join(source_root, 'fiscal'), os.path.join(copy, 'fiscal'),
                        ignore=shutil.ignore_patterns('data', 'schemas'))

        code, out = run(check, copy, known)
        expect(code == 0, 'the copied tree must pass', out)

        # The shared codes reaching back into the event writer, which includes them.
        planted = os.path.join(copy, 'fiscal', 'dfe', 'codes', 'DFeTypes.h')
        append(planted, '#include "fiscal/dfe/events/EventoDFe.h"')
        code, out = run(check, copy, known)
        expect(code == 1, 'a planted back include must fail', out)
        expect('fiscal/dfe/codes' in out and 'fiscal/dfe/events' in out, 'the loop names both folders', out)
        expect('fiscal/dfe/codes/DFeTypes.h -> fiscal/dfe/events/EventoDFe.h' in out,
               'the planted include line is printed', out)

        # A relative include closes the loop as well.
        with open(planted, encoding='utf-8') as f:
            text = f.read().replace('#include "fiscal/dfe/events/EventoDFe.h"', '#include "../events/EventoDFe.h"')
        write(planted, text)
        code, out = run(check, copy, known)
        expect(code == 1, 'a relative back include must fail', out)

    with tempfile.TemporaryDirectory() as tmp:
        # Three folders in a ring, none including its neighbour back directly.
        write(os.path.join(tmp, 'fiscal', 'a', 'A.h'), '#include "fiscal/b/B.h"\n')
        write(os.path.join(tmp, 'fiscal', 'b', 'B.h'), '#include "fiscal/c/C.h"\n')
        write(os.path.join(tmp, 'fiscal', 'c', 'C.cpp'), '#include "fiscal/a/A.h"\n')
        code, out = run(check, tmp)
        expect(code == 1, 'a ring of three folders must fail', out)
        expect('fiscal/a, fiscal/b, fiscal/c' in out, 'the ring names its folders', out)

        # A listed loop that is gone must be taken off the list.
        write(os.path.join(tmp, 'fiscal', 'c', 'C.cpp'), '// no include\n')
        lista = os.path.join(tmp, 'known.txt')
        write(lista, 'fiscal/a fiscal/b\n')
        code, out = run(check, tmp, lista)
        expect(code == 1 and 'no longer exists' in out, 'a stale known loop must fail', out)
        code, out = run(check, tmp)
        expect(code == 0, 'a tree without loops passes', out)

    for f in failures:
        print('FAILED:', f)
    print(f'{len(checked) - len(failures)} passed, {len(failures)} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
