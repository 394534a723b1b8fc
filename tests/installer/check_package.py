#!/usr/bin/env python3
"""Builds the Debian package with CPack and checks it with Debian's own
tools, in three steps that are tests of their own:

  gerar     the package made by CPack from this build: its file name, the
            control fields and dependencies (dpkg-deb --info) and the files
            (dpkg-deb --contents); it is left in FOLDER for the other two;
  extraido  the programs extracted from it (dpkg -x): the desktop entries
            (desktop-file-validate), and the installer sets a shop up
            unattended;
  apt       that apt resolves it (apt-get -s) and, as root, a real apt-get
            install and remove.

usage: check_package.py BUILD SOURCE VERSION gerar|extraido|apt ARTIFACTS

The package lies in pacote-debian under $VENDRIX_TEST_ARTIFACTS (ARTIFACTS
without it)."""
import fcntl
import glob
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(*args, **kw):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=kw.pop("timeout", 900), **kw)


def gerar(build, version, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with tempfile.TemporaryDirectory() as work:
        p = run("cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", work)
        check(p.returncode == 0, f"cpack: {p.stdout}{p.stderr}")
        debs = [f for f in os.listdir(work) if f.endswith(".deb")]
        check(len(debs) == 1, f"one package made: {debs}")
        if failures:
            return
        shutil.move(os.path.join(work, debs[0]), folder)
    deb = os.path.join(folder, debs[0])
    check(debs[0].startswith(f"vendrix_{version}_"), f"package file name: {debs[0]}")

    info = run("dpkg-deb", "--info", deb).stdout
    fields = {}
    for line in info.splitlines():
        line = line.strip()
        if ":" in line and not line.startswith("new Debian"):
            k, v = line.split(":", 1)
            fields.setdefault(k.strip(), v.strip())
    check(fields.get("Package") == "vendrix", f"Package: {fields.get('Package')}")
    check(fields.get("Version") == version, f"Version: {fields.get('Version')}")
    depends = [d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",")]
    for needed in ("libqt6sql6-sqlite", "libqt6sql6-psql", "qt6-qpa-plugins", "fonts-liberation2",
                   "libqt6widgets6", "libpq5", "libc6"):
        check(needed in depends, f"Depends names {needed}: {fields.get('Depends')}")
    check("postgresql" in fields.get("Suggests", ""), f"Suggests: {fields.get('Suggests')}")

    contents = run("dpkg-deb", "--contents", deb).stdout
    paths = {line.split()[-1] for line in contents.splitlines() if line.strip()}
    for path in ("./usr/bin/vendrix", "./usr/bin/instalador_vendrix",
                 "./usr/share/applications/vendrix.desktop", "./usr/share/applications/instalador-vendrix.desktop",
                 "./usr/share/icons/hicolor/scalable/apps/vendrix.svg", "./usr/share/vendrix/schemas/nfe_v4.00.xsd",
                 "./usr/share/vendrix/vendrix-modelo.db"):
        check(path in paths, f"the package holds {path}")


def extraido(deb):
    with tempfile.TemporaryDirectory() as work:
        root = os.path.join(work, "root")
        p = run("dpkg", "-x", deb, root)
        check(p.returncode == 0, f"dpkg -x: {p.stderr}")
        validator = shutil.which("desktop-file-validate")
        check(validator is not None, "desktop-file-validate is on the machine (desktop-file-utils)")
        if validator:
            for entry in ("vendrix.desktop", "instalador-vendrix.desktop"):
                p = run(validator, os.path.join(root, "usr/share/applications", entry))
                check(p.returncode == 0 and not p.stdout.strip(), f"desktop-file-validate {entry}: {p.stdout}{p.stderr}")

        # The extracted installer sets a shop up on the embedded database.
        home = os.path.join(work, "home")
        os.makedirs(home)
        ini = os.path.join(work, "instalacao.ini")
        with open(ini, "w", encoding="utf-8") as f:
            f.write("[Instalacao]\nBanco=SQLite\nCNPJ=11.222.333/0001-81\nRazaoSocial=MERCADO DO PACOTE\n"
                    "Contato=MARIA SOUZA\nCidade=MANAUS\nEstado=AM\nWhatsapp=(92) 98765-4321\nEmail=maria@example.com\n")
        env = dict(os.environ, VENDRIX_HOME=home, QT_QPA_PLATFORM="offscreen")
        p = subprocess.run([os.path.join(root, "usr/bin/instalador_vendrix"), "--sem-janela", ini],
                           input="Pacote-123\nPacote-123\n\n", env=env, capture_output=True, text=True, timeout=300)
        check(p.returncode == 0, f"the extracted installer: {p.returncode} {p.stderr}")
        db = os.path.join(home, "vendrix.db")
        if os.path.exists(db):
            c = sqlite3.connect(db)
            check(c.execute("SELECT DEEMP FROM T_EMP WHERE CDEMP = 1").fetchone() == ("MERCADO DO PACOTE",),
                  "company 1 from the extracted installer")
            check(c.execute("SELECT COUNT(*) FROM T_USERS WHERE CDUSU = 'MARIA'").fetchone() == (1,),
                  "administrator from the extracted installer")
            c.close()
        else:
            check(False, "the extracted installer made vendrix.db")


def apt(deb):
    # Test runs of other checkouts on this machine install the same
    # package: one resolve-install-check-remove at a time (apt-get -s finds
    # nothing to install while another run has it installed).
    lockfile = open("/tmp/vendrix-package-install.lock", "w")
    fcntl.flock(lockfile, fcntl.LOCK_EX)
    already = "install ok installed" in run("dpkg-query", "-W", "-f=${Status}", "vendrix").stdout
    if already:
        print("vendrix is installed on this machine already; the resolve, install and remove are left out")
    else:
        p = run("apt-get", "-s", "-o", "Debug::NoLocking=1", "install", deb)
        check(p.returncode == 0 and "Inst vendrix" in p.stdout,
              f"apt-get -s install resolves: {p.stdout[-800:]}{p.stderr}")
    if os.geteuid() == 0 and not already:
        lock = ["-o", "DPkg::Lock::Timeout=600"]
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        p = run("apt-get", *lock, "install", "-y", "--no-install-recommends", deb, env=env)
        check(p.returncode == 0, f"apt-get install: {p.stdout[-800:]}{p.stderr}")
        check(os.access("/usr/bin/instalador_vendrix", os.X_OK), "installed /usr/bin/instalador_vendrix")
        p = run("apt-get", *lock, "remove", "-y", "vendrix", env=env)
        check(p.returncode == 0, f"apt-get remove: {p.stdout[-800:]}{p.stderr}")
        check(not os.path.exists("/usr/bin/vendrix"), "removed /usr/bin/vendrix")
    fcntl.flock(lockfile, fcntl.LOCK_UN)
    lockfile.close()


def main(argv):
    if len(argv) != 5 or argv[3] not in ("gerar", "extraido", "apt"):
        raise SystemExit(__doc__)
    build, _source, version, step, artifacts = argv
    folder = os.path.abspath(os.path.join(os.environ.get("VENDRIX_TEST_ARTIFACTS") or artifacts, "pacote-debian"))
    if step == "gerar":
        gerar(build, version, folder)
    else:
        debs = glob.glob(os.path.join(folder, f"vendrix_{version}_*.deb"))
        check(len(debs) == 1, f"the package made by the step gerar in {folder}: {debs}")
        if debs:
            (extraido if step == "extraido" else apt)(debs[0])
    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    print("package checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
