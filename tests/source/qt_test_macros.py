#!/usr/bin/env python3
"""Fails when a test uses a checking macro of QtTest.

Every test program here is a GoogleTest program. QVERIFY, QCOMPARE, the
QTRY_ waits and their kin report to QtTest, which such a program never
reads: a check that fails only returns from the test, which then passes.
Waits on a screen go through tests/support/EsperaNaTela.h instead.
Comments and strings are set aside before the sources are read.

Usage: qt_test_macros.py <source root>
       qt_test_macros.py --self-test <source root>
"""
import os
import re
import sys
import tempfile

FOLDERS = ('tests', 'bench')
NOISE = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|//[^\n]*|/\*.*?\*/', re.S)
MACROS = re.compile(r'\b(QVERIFY\w*|QCOMPARE\w*|QTRY_\w+|QFAIL|QSKIP|QEXPECT_FAIL|QFETCH\w*|QTEST_\w*MAIN)\s*\(')


def uses(text):
    for m in MACROS.finditer(NOISE.sub(' ', text)):
        yield m.group(1)


def check(root):
    found = []
    for top in FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if not d.startswith('build')]
            for name in files:
                if name.endswith(('.h', '.hpp', '.cpp')):
                    path = os.path.join(folder, name)
                    with open(path, encoding='utf-8', errors='replace') as f:
                        for macro in uses(f.read()):
                            found.append(f'{os.path.relpath(path, root)}: {macro} reports to QtTest, which no '
                                         'test program reads (use tests/support/EsperaNaTela.h)')
    return found


def self_test():
    with tempfile.TemporaryDirectory() as d:
        os.makedirs(os.path.join(d, 'tests', 'x'))
        with open(os.path.join(d, 'tests', 'x', 'Quiet.cpp'), 'w') as f:
            f.write('// QTRY_VERIFY(x) would never fail\nauto s = "QCOMPARE(a, b)";\nVX_ESPERAR(ok);\n')
        if check(d):
            print('self-test: a macro named in a comment or a string was reported')
            return 1
        with open(os.path.join(d, 'tests', 'x', 'Planted.cpp'), 'w') as f:
            f.write('TEST(A, B) {\n    QTRY_COMPARE(n, 1);\n}\n')
        if len(check(d)) != 1:
            print('self-test: a planted QTRY_COMPARE was not reported')
            return 1
    return 0


if __name__ == '__main__':
    if sys.argv[1] == '--self-test':
        sys.exit(self_test())
    problems = check(sys.argv[1])
    print('\n'.join(problems))
    sys.exit(1 if problems else 0)
