#!/usr/bin/env python3
"""Fails when a screen class that a menu entry owns is built anywhere but in
a factory of the screen registry or through shell::CriarTela /
shell::CriarTelaDoPasso, which ask the right first.

The registry asks the right of the entry that owns a class before its
factory runs; a screen that builds such a class itself (with `new`,
`std::make_unique`, `std::make_shared` or on the stack) would pass by that
right. The owned classes are read from the menu catalogue
(core/shell/CatalogoDoMenu.inc: every entry that names a class, unless an
entry shown to everyone names it too) and from the main form's handler pairs
in core/shell/CatalogoDoMenu.cpp. The class that CriarTela is given must
also be the one whose right it asks.

Usage: screen_rights.py <source root>            check the tree
       screen_rights.py --self-test <source root> check the check
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP_DIRS = {'.git', 'build', '.ci', 'tests', 'bench', 'tools', 'cmake', 'scripts', 'packaging'}
MENU = re.compile(r'^VX_MENU\((\w+),\s*(\w+),\s*"(?:\\.|[^"\\])*",\s*(-?\d+),\s*"[^"]*",\s*"(\w*)"', re.M)
NOISE = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)
QUALIFIED = r'(?:\w+::)*'


def catalogue(root):
    shell = os.path.join(root, 'core', 'shell')
    with open(os.path.join(shell, 'CatalogoDoMenu.inc'), encoding='utf-8') as f:
        inc = f.read()
    tag_of = {}
    owners = {}
    for parent, name, tag, screen in MENU.findall(inc):
        tag_of[name.lower()] = int(tag)
        if screen:
            owners.setdefault(screen, []).append(int(tag))
    with open(os.path.join(shell, 'CatalogoDoMenu.cpp'), encoding='utf-8') as f:
        cpp = f.read()
    handlers = re.search(r'DonosPorHandler\[\]\s*=\s*\{(.*?)\};', cpp, re.S)
    if not handlers:
        raise SystemExit('screen_rights: DonosPorHandler not found in CatalogoDoMenu.cpp')
    for screen, item in re.findall(r'\{\s*"(\w+)"\s*,\s*"(\w+)"\s*\}', handlers.group(1)):
        if item.lower() in tag_of:
            owners.setdefault(screen, []).append(tag_of[item.lower()])
    service = re.search(r'TelasDeServico\[\]\s*=\s*\{(.*?)\};', cpp, re.S)
    free = set(re.findall(r'"(\w+)"', service.group(1))) if service else set()
    return {c for c, tags in owners.items() if c not in free and 1 not in tags}


def without_noise(text):
    """Comments and literals blanked, line breaks kept; the literals in order."""
    literals = []

    def blank(m):
        token = m.group(0)
        if token.startswith('"') or token.startswith('R"'):
            literals.append(token)
            return '"%d"' % (len(literals) - 1) + '\n' * token.count('\n')
        return ' ' + '\n' * token.count('\n')
    return NOISE.sub(blank, text), literals


def registrar_calls(code):
    """The spans of every registrar(...) call: what a factory builds there is asked by the registry."""
    spans = []
    for m in re.finditer(r'\bregistrar\s*(?:<[^<>;]*>)?\s*\(', code):
        depth = 0
        for i in range(m.end() - 1, len(code)):
            if code[i] == '(':
                depth += 1
            elif code[i] == ')':
                depth -= 1
                if depth == 0:
                    spans.append((m.start(), i + 1))
                    break
    return spans


def findings(root):
    owned = catalogue(root)
    if len(owned) < 100:
        raise SystemExit('screen_rights: only %d owned screen classes read from the catalogue' % len(owned))
    names = '|'.join(sorted(map(re.escape, owned), key=len, reverse=True))
    built = re.compile(
        r'\bnew\s+' + QUALIFIED + r'(' + names + r')\b'
        r'|\bmake_(?:unique|shared)\s*<\s*' + QUALIFIED + r'(' + names + r')\s*>'
        r'|^[ \t]*(?:const\s+)?' + QUALIFIED + r'(' + names + r')[ \t]+\w+[ \t]*[({;]', re.M)
    asked = re.compile(r'\bCriarTela\s*<\s*' + QUALIFIED + r'(\w+)\s*>\s*\(\s*[^,()]+,\s*(?:u|L)?"(\d+)"')
    out = []
    for directory, dirs, files in os.walk(root):
        rel_dir = os.path.relpath(directory, root)
        if rel_dir == '.':
            dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith('build')]
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding='utf-8', errors='replace') as f:
                code, literals = without_noise(f.read())
            spans = registrar_calls(code)
            rel = os.path.relpath(path, root)
            for m in built.finditer(code):
                if any(a <= m.start() < b for a, b in spans):
                    continue
                cls = next(g for g in m.groups() if g)
                line = code.count('\n', 0, m.start()) + 1
                out.append('%s:%d: %s built outside the registry without asking its right '
                           '(use shell::CriarTela)' % (rel, line, cls))
            for m in asked.finditer(code):
                cls, literal = m.group(1), literals[int(m.group(2))]
                said = re.sub(r'^(?:u|L)?"|"$', '', literal)
                if said != cls:
                    line = code.count('\n', 0, m.start()) + 1
                    out.append('%s:%d: CriarTela<%s> asks the right of "%s"' % (rel, line, cls, said))
    return out


def check(root):
    found = findings(root)
    for f in found:
        print(f)
    return 1 if found else 0


def self_test(root):
    """The check over a throwaway tree: silent on allowed constructions, loud on each planted one."""
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        for f in ('CatalogoDoMenu.inc', 'CatalogoDoMenu.cpp'):
            os.makedirs(os.path.join(tmp, 'core', 'shell'), exist_ok=True)
            shutil.copy(os.path.join(root, 'core', 'shell', f), os.path.join(tmp, 'core', 'shell', f))
        os.makedirs(os.path.join(tmp, 'sales'))
        allowed = os.path.join(tmp, 'sales', 'Permitido.cpp')
        with open(allowed, 'w', encoding='utf-8') as f:
            f.write('''void setup(R &registry) {
    registry.registrar(u"TF_Locacao"_s, [](C &c, QWidget *dono) -> QWidget * {
        return new TF_Locacao(c, dono);
    });
    registrar<Tf_marca>(registry, "Tf_marca");
}
void abrir(C &c) {
    // new TF_Locacao(c) in a comment is no construction
    const char *t = "Tf_marca m(c);";
    auto a = shell::CriarTela<registers::TF_Locacao>(c, u"TF_Locacao", c, this);
    auto b = shell::CriarTelaDoPasso<TF_IncReceber>(c, u"alterartitulosareceber1", u"x"_s, c, this);
    TF_Locacao *p = nullptr;
    Tf_recibo r(c);
}
''')
        code = subprocess.run([sys.executable, __file__, tmp], capture_output=True, text=True)
        if code.returncode != 0:
            failures.append('allowed constructions were flagged:\n' + code.stdout + code.stderr)
        planted = {
            'new': 'auto *t = new registers::TF_Locacao(c, this);',
            'stack': '    Tf_marca marcas(m_contexto, this);',
            'make_unique': 'auto p = std::make_unique<TF_PedComp>(c);',
            'make_shared': 'auto p = std::make_shared<Tf_CancelVendas>(c, this);',
            'handler-owned class': 'Tf_CancelVendasOtica d(c, 1, 1, this);',
            'the wrong class named': 'auto a = shell::CriarTela<Tf_CancelVendas>(c, u"Tf_AlteraVenda", c, this);',
        }
        for what, line in planted.items():
            bad = os.path.join(tmp, 'sales', 'Plantado.cpp')
            with open(bad, 'w', encoding='utf-8') as f:
                f.write('void f(C &c) {\n%s\n}\n' % line)
            r = subprocess.run([sys.executable, __file__, tmp], capture_output=True, text=True)
            if r.returncode != 1 or 'sales/Plantado.cpp:2:' not in r.stdout:
                failures.append('%s was not caught:\n%s%s' % (what, r.stdout, r.stderr))
            os.remove(bad)
    for f in failures:
        print(f)
    print('%d planted cases checked, %d failures' % (len(planted) + 1, len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) == 3 and sys.argv[1] == '--self-test':
        sys.exit(self_test(sys.argv[2]))
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(check(sys.argv[1]))
