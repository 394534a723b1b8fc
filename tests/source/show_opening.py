#!/usr/bin/env python3
"""Fails when a screen's show handler does not ask whether the show opens it.

A window restored from minimized (or shown back by the window manager) gets
a show event of the window system's own. A handler that clears the boxes,
starts a blank record, reads its lists again or sets its default dates on
that show wipes what the user was typing. Every showEvent defined in the
product's sources (tests/ and bench/ aside) therefore goes through
vx::ui::AberturaDaJanela (core/ui/AberturaDaJanela.h), asked in the
condition of an "if" of the handler's own body. A handler reviewed
as one that must run whole on every show is named in the allow-list, one
"<file> <Class>: <reason>" a line ('#' starts a comment). Comments and
strings are set aside before the sources are read.

Usage: show_opening.py <source root> <allow-list>
       show_opening.py --self-test
"""
import os
import re
import sys
import tempfile

SKIPPED = {'tests', 'bench', 'packaging', 'scripts', 'cmake'}
NOISE = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])\'|//[^\n]*|/\*.*?\*/', re.S)
# Out of the class ("void X::showEvent(QShowEvent *e)", a nested class's
# "Outer::Inner::", a namespace's or a template's qualifier) or inside it
# ("void showEvent(QShowEvent *e) override", "final" or both), followed by
# its body. The class is the last name of the qualifier.
DEFINITION = re.compile(r'\bvoid\s+((?:\w+\s*(?:<[^<>;{}()]*>\s*)?::\s*)*)showEvent\s*\(\s*(?:::\s*)?QShowEvent'
                        r'\s*\*\s*(?:const\s+)?\w*\s*\)\s*(?:(?:override|final|Q_DECL_OVERRIDE|Q_DECL_FINAL|noexcept)\s*)*\{')
SOURCES = ('.h', '.hpp', '.hh', '.hxx', '.cpp', '.cc', '.cxx', '.inl', '.ipp')
RULE = re.compile(r'\bAberturaDaJanela\s*\(')


def closing(text, start, opening, closing_char):
    """Index of the bracket that closes the one at `start` (or the end)."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing_char:
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def body_at(text, brace):
    return text[brace:closing(text, brace, '{', '}') + 1]


def closing_paren(text, opening):
    return closing(text, opening, '(', ')')


def asks_the_rule(body):
    # The rule decides something only as (part of) the condition of an "if"
    # of the handler itself: its answer thrown away, or asked inside a
    # lambda or a nested block that the handler need not run, guards nothing.
    for rule in RULE.finditer(body):
        depth = body[:rule.start()].count('{') - body[:rule.start()].count('}')
        if depth != 1:
            continue
        for condition in re.finditer(r'\bif\s*\(', body[:rule.start()]):
            if closing_paren(body, condition.end() - 1) > rule.start():
                return True
    return False


def qualified_class(qualifier):
    names = re.findall(r'(\w+)\s*(?:<[^<>;{}()]*>\s*)?::', qualifier)
    return names[-1] if names else None


def enclosing_class(text, at):
    # The innermost class or struct whose body holds an in-class definition:
    # not merely the last one opened before it (a class already closed, or
    # an "enum class" of the same class, would lend its name to it).
    found = None
    for m in re.finditer(r'(?<!\benum\s)\b(?:class|struct)\s+(?:\w+\s+)*?(\w+)\s*(?:final\s*)?(?::[^{;]*)?\{',
                         text[:at]):
        if m.end() - 1 + len(body_at(text, m.end() - 1)) > at:
            found = m.group(1)
    return found or '?'


def read_allowed(path):
    allowed = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            m = re.match(r'(\S+)\s+(\w+)\s*:\s*(\S.*)$', line)
            if not m:
                raise SystemExit(f'{path}:{number}: expected "<file> <Class>: <reason>"')
            allowed[(m.group(1), m.group(2))] = m.group(3)
    return allowed


def check(root, allowed):
    found = []
    seen = set()
    for folder, dirs, files in os.walk(root):
        if folder == root:
            # The build folders sit at the top; a product folder deeper
            # down whose name starts with "build" is read like any other.
            dirs[:] = [d for d in dirs if d not in SKIPPED and not d.startswith('build')]
        dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, '/')
            with open(path, encoding='utf-8', errors='replace') as f:
                text = NOISE.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), f.read())
            for m in DEFINITION.finditer(text):
                cls = qualified_class(m.group(1)) or enclosing_class(text, m.start())
                key = (relative, cls)
                if key in allowed:
                    seen.add(key)
                    continue
                if not asks_the_rule(body_at(text, m.end() - 1)):
                    line = text.count('\n', 0, m.start()) + 1
                    found.append(f'{relative}:{line}: {cls}::showEvent runs on every show; ask '
                                 'ui::AberturaDaJanela (core/ui/AberturaDaJanela.h) before the opening step, '
                                 'or name it with its reason in the allow-list')
    for key in sorted(set(allowed) - seen):
        found.append(f'allow-list: {key[0]} {key[1]} defines no showEvent any more; remove the entry')
    return found


def self_test():
    with tempfile.TemporaryDirectory() as d:
        def plant(relative, text):
            path = os.path.join(d, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)

        plant('sales/forms/Guarded.cpp', 'void A::showEvent(QShowEvent *e)\n{\n    QDialog::showEvent(e);\n'
              '    if (!ui::AberturaDaJanela(e))\n        return;\n    novo();\n}\n')
        plant('sales/forms/Inline.h', 'class B final : public QWidget\n{\n    void showEvent(QShowEvent *e) override\n'
              '    {\n        if (ui::AberturaDaJanela(e)) { limpar(); }\n        QWidget::showEvent(e);\n    }\n};\n')
        plant('tests/sales/Fake.cpp', 'void F::showEvent(QShowEvent *e)\n{\n    limpar();\n}\n')
        plant('stock/forms/Sized.cpp', 'void S::showEvent(QShowEvent *e)\n{\n    QDialog::showEvent(e);\n'
              '    dimensionar();\n}\n')
        if check(d, {('stock/forms/Sized.cpp', 'S'): 'only sizes'}):
            print('self-test: a guarded, an allowed or a test handler was reported')
            return 1
        plant('finance/forms/Planted.cpp', 'void P::showEvent(QShowEvent *e)\n{\n    QDialog::showEvent(e);\n'
              '    // ui::AberturaDaJanela(e) named in a comment guards nothing\n    novo();\n}\n')
        plant('core/ui/PlantedInline.h', 'struct Q : QDialog\n{\n    void showEvent(QShowEvent *e) override\n    {\n'
              '        QDialog::showEvent(e);\n        auto s = "AberturaDaJanela(e)";\n        limpar();\n    }\n};\n')
        problems = check(d, {('stock/forms/Sized.cpp', 'S'): 'only sizes'})
        if len(problems) != 2 or not any('Planted.cpp:1: P::' in p for p in problems) \
                or not any('PlantedInline.h:3: Q::' in p for p in problems):
            print('self-test: the planted handlers were not both reported:\n' + '\n'.join(problems))
            return 1
        if not any('no showEvent' in p for p in check(d, {('stock/forms/Gone.cpp', 'G'): 'gone'})):
            print('self-test: an allow-list entry for a handler that is gone was not reported')
            return 1
    with tempfile.TemporaryDirectory() as d:
        def plant(relative, text):
            path = os.path.join(d, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)

        unguarded = '\n{\n    QDialog::showEvent(e);\n    limpar();\n}\n'
        # Each spelling of a definition the first pass would not read, and
        # the class each one is reported under.
        planted = {
            ('sales/forms/Nested.cpp', 'Inner'): 'void Outer::Inner::showEvent(QShowEvent *e)' + unguarded,
            ('sales/forms/Spaced.cpp', 'N'): 'void vx::sales::N::showEvent(QShowEvent *const e)' + unguarded,
            ('sales/forms/Generic.cpp', 'V'): 'template <class B>\nvoid V<B>::showEvent(QShowEvent *e)' + unguarded,
            ('sales/forms/Other.cc', 'W'): 'void W::showEvent(QShowEvent *e)' + unguarded,
            ('sales/builders/Built.cpp', 'X'): 'void X::showEvent(QShowEvent *e)' + unguarded,
            ('sales/forms/Discarded.cpp', 'D'): 'void D::showEvent(QShowEvent *e)\n{\n    QDialog::showEvent(e);\n'
                                                '    (void)ui::AberturaDaJanela(e);\n    limpar();\n}\n',
            ('sales/forms/InLambda.cpp', 'L'): 'void L::showEvent(QShowEvent *e)\n{\n    QDialog::showEvent(e);\n'
                                               '    const auto abre = [e] { if (ui::AberturaDaJanela(e)) return true; '
                                               'return false; };\n    limpar();\n}\n',
            ('sales/forms/Final.h', 'F'): 'class F final : public QDialog\n{\n    void showEvent(QShowEvent *e) override final'
                                          + unguarded + '};\n',
            # The second class's handler is its own: the first one's entry
            # in the allow-list (or its enum class) does not cover it.
            ('sales/forms/Two.h', 'Q'): 'class P : public QDialog\n{\n    enum class Modo { A, B };\n'
                                        '    void showEvent(QShowEvent *e) override\n    {\n        QDialog::showEvent(e);\n'
                                        '        dimensionar();\n    }\n};\nclass Q : public QDialog\n{\n'
                                        '    enum class Modo { A, B };\n    void showEvent(QShowEvent *e) final' + unguarded
                                        + '};\n',
        }
        for (relative, _), text in planted.items():
            plant(relative, text)
        problems = check(d, {('sales/forms/Two.h', 'P'): 'only sizes'})
        for relative, cls in planted:
            if not any(p.startswith(relative + ':') and f' {cls}::showEvent' in p for p in problems):
                print(f'self-test: {cls}::showEvent of {relative} was not reported:\n' + '\n'.join(problems))
                return 1
        if len(problems) != len(planted):
            print('self-test: the sizing handler allowed was reported:\n' + '\n'.join(problems))
            return 1
    return 0


if __name__ == '__main__':
    if sys.argv[1] == '--self-test':
        sys.exit(self_test())
    problems = check(sys.argv[1], read_allowed(sys.argv[2]))
    print('\n'.join(problems))
    sys.exit(1 if problems else 0)
