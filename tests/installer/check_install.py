#!/usr/bin/env python3
"""Runs the unattended installer into temporary homes and reads the embedded
database back with Python's sqlite3: a fresh install, a re-run that must not
double anything, bad input that must leave no database, and a failure
injected in the seeds that must leave no seed behind."""
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

installer, catalogue, version = sys.argv[1], sys.argv[2], sys.argv[3]
PASSWORD = "Segr3do!x"
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def rights_of_catalogue():
    names = set()
    pat = re.compile(r'^VX_MENU\(\s*\w+\s*,\s*(\w+)\s*,\s*"((?:[^"\\]|\\.)*)"\s*,\s*(-?\d+)\s*,')
    with open(catalogue, encoding="utf-8") as f:
        for line in f:
            m = pat.match(line)
            if m and int(m.group(3)) == 0 and m.group(2) != "-":
                names.add(m.group(1))
    return names


INI = """[Instalacao]
Banco=SQLite
CNPJ=11.222.333/0001-81
IE=04.123.456-7
RazaoSocial=  MERCADO BOM PREÇO LTDA
NomeFantasia=BOM PRECO
Contato=JOSÉ  DA SILVA SOUZA
Whatsapp=(92) 98765-4321
Email=jose@example.com
Cidade=MANAUS
Estado=AM
IdCSC=3
UltimaNFC=120
SerieNFC=2
"""


def run(home, ini_text, stdin_text):
    ini = os.path.join(home, "instalacao.ini")
    with open(ini, "w", encoding="utf-8") as f:
        f.write(ini_text)
    env = dict(os.environ, VENDRIX_HOME=home)
    p = subprocess.run([installer, "--sem-janela", ini], input=stdin_text.encode(), env=env,
                       capture_output=True, timeout=240)
    return p.returncode, p.stdout.decode(), p.stderr.decode()


def counts(db):
    c = sqlite3.connect(db)
    try:
        return {t: c.execute(f"SELECT COUNT(*) FROM {t}").fetchone()[0]
                for t in ("T_EMP", "T_VENDE", "T_USERS", "T_USERE", "T_USERSN", "T_CLI")}
    finally:
        c.close()


rights = rights_of_catalogue()
check(len(rights) >= 5, "catalogue rights parsed")

with tempfile.TemporaryDirectory() as home:
    secrets = f"{PASSWORD}\n{PASSWORD}\ntoken-csc-123\n"
    rc, out, err = run(home, INI, secrets)
    check(rc == 0, f"fresh install exits 0 (rc={rc}, stderr={err!r})")
    check(PASSWORD not in out + err, "the password is never echoed")
    db = os.path.join(home, "vendrix.db")
    check(os.path.exists(db), "vendrix.db in the home")
    # What the installer wrote in the home is for its owner alone.
    for name in sorted(os.listdir(home)):
        if name == "instalacao.ini":
            continue  # the answers file this script wrote
        mode = os.stat(os.path.join(home, name)).st_mode & 0o777
        check(mode & 0o077 == 0, f"{name} is the owner's only (mode {mode:o})")
    if os.path.exists(db):
        c = sqlite3.connect(db)
        v = c.execute("SELECT VERSAO_DB FROM T_CONFIG ORDER BY AUTOCOD LIMIT 1").fetchone()
        check(v is not None and v[0] == version, f"schema version {v} == {version}")
        emp = c.execute("SELECT CDEMP, CNPJEMP, DEEMP, TIPO, IDCSC, ULTNFC, SERIENFC, DDDEMP, FONEMP, NRTOKEN "
                        "FROM T_EMP").fetchall()
        check(len(emp) == 1 and emp[0][:9] == (1, "11222333000181", "MERCADO BOM PREÇO LTDA", "J", 3, 120, 2,
                                               "92", "987654321"), f"company 1: {emp}")
        check(len(emp) == 1 and "token-csc-123" not in str(emp[0][9]), "CSC token not stored in clear")
        ven = c.execute("SELECT CDVEN, CDEMP, DEVEN, SENHA, ATIVOSN FROM T_VENDE").fetchall()
        check(len(ven) == 1 and ven[0][:3] == (2, 1, "JOSÉ DA") and ven[0][4] == "S", f"salesperson 2: {ven}")
        check(len(ven) == 1 and ven[0][3] and PASSWORD not in ven[0][3] and len(ven[0][3]) > 40,
              "salesperson password is a hash")
        usr = c.execute("SELECT CDUSU, DEUSU, SENHA, ADM, ATIVO, CDVEN, EMPCX FROM T_USERS").fetchall()
        check(len(usr) == 1 and usr[0][0] == "JOSE" and usr[0][1] == "JOSÉ  DA SILVA SOUZA"
              and usr[0][3:] == ("S", "S", 2, 1), f"administrator: {usr}")
        if usr:
            h = usr[0][2] or ""
            check(PASSWORD not in h and len(h) > 40, "administrator password is a salted hash")
            check(usr[0][2] != ven[0][3] if ven else True, "salesperson and administrator hashes have own salts")
        link = c.execute("SELECT CODUSU, CODEMP FROM T_USERE").fetchall()
        check(link == [("JOSE", 1)], f"link: {link}")
        got = {r[0] for r in c.execute("SELECT CODROT FROM T_USERSN WHERE CODUSU = 'JOSE'")}
        check(got == rights, f"rights differ: missing {sorted(rights - got)[:5]} extra {sorted(got - rights)[:5]}")
        c.close()
        before = counts(db)
        rc, out, err = run(home, INI, secrets)
        check(rc == 0, f"re-run exits 0 ({err!r})")
        check(counts(db) == before, f"re-run doubles nothing: {before} vs {counts(db)}")

# Bad input: a clear message on standard error, exit 1, no database made.
for ini_text, stdin_text, message in [
    (INI.replace("CNPJ=11.222.333/0001-81", "CNPJ=123"), f"{PASSWORD}\n{PASSWORD}\n",
     "Falha durante a instalação: Informe um CPF/CNPJ válido antes de instalar."),
    (INI, "12345\n12345\n", "Falha durante a instalação: A senha deve ter pelo menos 8 caracteres."),
    (INI, f"{PASSWORD}\noutra-senha\n", "Falha durante a instalação: As duas senhas digitadas não conferem."),
    (INI.replace("UltimaNFC=120", "UltimaNFC=12a"), f"{PASSWORD}\n{PASSWORD}\n",
     "Falha durante a instalação: Última NFC inválida."),
    (INI.replace("Banco=SQLite", "Banco=Oracle"), f"{PASSWORD}\n{PASSWORD}\n",
     "Falha durante a instalação: Banco desconhecido: Oracle. Use SQLite ou PostgreSQL."),
]:
    with tempfile.TemporaryDirectory() as home:
        rc, out, err = run(home, ini_text, stdin_text)
        check(rc == 1 and err.strip() == message, f"bad input: rc={rc} stderr={err!r}, want {message!r}")
        check(not os.path.exists(os.path.join(home, "vendrix.db")), "bad input leaves no database")

# A failure inside the seeds rolls every seed back; the next run completes.
SEEDS = ("T_USERS", "T_USERSN", "T_USERE", "T_EMP", "T_VENDE", "T_CLI", "T_BLOQ", "T_FPGTO")
with tempfile.TemporaryDirectory() as home:
    secrets = f"{PASSWORD}\n{PASSWORD}\n"
    rc, out, err = run(home, INI, secrets)
    check(rc == 0, f"install for the injection ({err!r})")
    db = os.path.join(home, "vendrix.db")
    # Back to a database with the schema and none of the seeds, and a
    # trigger that makes the last seed (the user-company link) fail.
    c = sqlite3.connect(db)
    for t in SEEDS:
        c.execute(f"DELETE FROM {t}")
    if c.execute("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_sequence'").fetchone()[0]:
        c.execute(f"DELETE FROM sqlite_sequence WHERE UPPER(name) IN ({','.join('?' * len(SEEDS))})", SEEDS)
    c.execute("CREATE TRIGGER falha_injetada BEFORE INSERT ON T_USERE BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
    c.commit()
    c.close()
    empty = counts(db)
    rc, out, err = run(home, INI, secrets)
    check(rc == 1 and err.startswith("Falha durante a instalação: "), f"injected failure reported: rc={rc} {err!r}")
    check(counts(db) == empty, f"injected failure leaves no seed: {counts(db)}")
    c = sqlite3.connect(db)
    c.execute("DROP TRIGGER falha_injetada")
    c.commit()
    c.close()
    rc, out, err = run(home, INI, secrets)
    check(rc == 0, f"the next run completes ({err!r})")
    n = counts(db)
    check(n["T_USERS"] == 1 and n["T_EMP"] == 1 and n["T_VENDE"] == 1 and n["T_USERE"] == 1
          and n["T_USERSN"] == len(rights), f"the next run seeds everything once: {n}")
    c = sqlite3.connect(db)
    check(c.execute("SELECT CDEMP FROM T_EMP").fetchall() == [(1,)], "company 1 after the retry")
    c.close()

if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("ok")
