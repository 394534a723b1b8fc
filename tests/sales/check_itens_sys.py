#!/usr/bin/env python3
"""Reads every golden interrupted-sale file by the column table of its
layout (1-based columns, 163 characters, Windows-1252, CR LF) and checks it
against the lines the case wrote (entrada.json): numbers are stored times
10,000 with leading zeros, a cancelled line carries the mark in columns
21-80, a description longer than its 61 columns is cut."""
import json
import os
import sys
from decimal import Decimal

COLUMNS = [  # name, first, last
    ("numero", 1, 6), ("cditem", 7, 20), ("deitem", 21, 81), ("zero", 82, 87),
    ("quantidade", 88, 100), ("sep1", 101, 101), ("preco", 102, 114), ("sep2", 115, 115),
    ("desconto", 116, 128), ("sep3", 129, 129), ("total", 130, 142), ("sep4", 143, 143),
    ("peso", 144, 156), ("sep5", 157, 157), ("empitem", 158, 163),
]
MARK = "ITEM CANCELADO DESTA VENDA"


def field(line, first, last):
    return line[first - 1:last]


def check_case(folder):
    raw = open(os.path.join(folder, "Itens.sys"), "rb").read()
    case = json.load(open(os.path.join(folder, "entrada.json"), encoding="utf-8"))
    errors = []
    if not raw.endswith(b"\r\n") or b"\n" in raw.replace(b"\r\n", b""):
        errors.append("lines must end with CR LF")
    lines = raw.decode("cp1252").split("\r\n")[:-1]
    if len(lines) != len(case["linhas"]):
        errors.append("%d lines, expected %d" % (len(lines), len(case["linhas"])))
    for line, want in zip(lines, case["linhas"]):
        if len(line) != 163:
            errors.append("line %s has %d characters" % (want["numero"], len(line)))
            continue
        f = {name: field(line, a, b) for name, a, b in COLUMNS}
        for sep in ("sep1", "sep2", "sep3", "sep4", "sep5"):
            if f[sep] != " ":
                errors.append("line %s: column of %s is not a space" % (want["numero"], sep))
        if f["numero"].rstrip() != str(want["numero"]) or f["cditem"].rstrip() != want["cditem"]:
            errors.append("line %s: number or code %r %r" % (want["numero"], f["numero"], f["cditem"]))
        if f["zero"] != "0     ":
            errors.append("line %s: column 82 must hold 0" % want["numero"])
        cancelled = want["numero"] in case["cancelar"]
        if cancelled:
            if field(line, 21, 80) != MARK.ljust(60) or field(line, 81, 81) != " ":
                errors.append("line %s: no cancel mark" % want["numero"])
        elif f["deitem"].rstrip() != want["deitem"][:61].rstrip():
            errors.append("line %s: description %r" % (want["numero"], f["deitem"]))
        for name in ("quantidade", "preco", "total", "peso"):
            stored = f[name]
            if not stored.isdigit():
                errors.append("line %s: %s is not digits: %r" % (want["numero"], name, stored))
                continue
            if Decimal(int(stored)) / 10000 != Decimal(want[name]):
                errors.append("line %s: %s %s, expected %s" % (want["numero"], name, stored, want[name]))
        if int(f["desconto"]) != 0 or int(f["empitem"]) != want["empitem"]:
            errors.append("line %s: discount or company" % want["numero"])
    return errors


def main(root):
    failed = False
    cases = sorted(d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d)))
    if not cases:
        print("no cases in", root)
        return 1
    for case in cases:
        errors = check_case(os.path.join(root, case))
        for e in errors:
            print("%s: %s" % (case, e))
        failed = failed or bool(errors)
        print("%s: %s" % (case, "FAIL" if errors else "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
