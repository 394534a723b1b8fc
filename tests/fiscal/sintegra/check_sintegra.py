#!/usr/bin/env python3
"""Independent check of SINTEGRA files (Convênio ICMS 57/95 records 10, 11,
50, 54, 75 and 90), written from the standard's own tables and nothing of the
program: CR LF lines in Windows-1252 without BOM, 126 characters each, the
records in order, number fields all digits, dates valid and inside the
period, record 90's counts, every record 54 with its record 50 and its
product's record 75, the items' values adding up to their record 50 per CFOP
and rate, each record 50's total being its base, exempt and other amounts,
no product twice in 75.

Usage: check_sintegra.py FOLDER_OR_FILE... [--autoteste]
Exit 0 when every file passes; 1 with one line per fault otherwise."""

import datetime
import os
import sys

LENGTH = 126

# (start, end) of the number fields of each record, 1-based, inclusive.
NUMBERS = {
    "10": [(3, 16), (98, 107), (108, 115), (116, 123), (124, 126)],
    "11": [(37, 41), (79, 86), (115, 126)],
    "50": [(3, 16), (31, 38), (41, 42), (46, 51), (52, 55), (57, 125)],
    "54": [(3, 16), (17, 18), (22, 27), (28, 31), (35, 126)],
    "75": [(3, 32), (100, 126)],
    "90": [(3, 16), (33, 40), (43, 50), (53, 60), (63, 70), (126, 126)],
}
ORDER = ["10", "11", "50", "54", "75", "90"]


def f(line, a, b):
    return line[a - 1:b]


def date(text):
    try:
        return datetime.date(int(text[:4]), int(text[4:6]), int(text[6:8]))
    except ValueError:
        return None


def check_bytes(data):
    faults = []
    if data.startswith(b"\xef\xbb\xbf"):
        faults.append("arquivo com BOM")
    try:
        text = data.decode("cp1252")
    except UnicodeDecodeError as e:
        return faults + ["não é Windows-1252: %s" % e], []
    if not text.endswith("\r\n"):
        faults.append("a última linha não termina em CR LF")
    body = text[:-2] if text.endswith("\r\n") else text
    lines = body.split("\r\n")
    for n, line in enumerate(lines, 1):
        if "\r" in line or "\n" in line:
            faults.append("linha %d: fim de linha que não é CR LF" % n)
    return faults, lines


def check(data):
    faults, lines = check_bytes(data)
    if not lines:
        return faults + ["arquivo vazio"]
    seen = []
    for n, line in enumerate(lines, 1):
        if len(line) != LENGTH:
            faults.append("linha %d: %d caracteres em vez de %d" % (n, len(line), LENGTH))
            continue
        kind = line[:2]
        if kind not in NUMBERS:
            faults.append("linha %d: tipo de registro desconhecido %r" % (n, kind))
            continue
        for a, b in NUMBERS[kind]:
            if not f(line, a, b).isdigit():
                faults.append("linha %d (tipo %s): posições %d-%d não numéricas: %r" % (n, kind, a, b, f(line, a, b)))
        seen.append((n, kind, line))
    kinds = [k for _, k, _ in seen]
    if kinds.count("10") != 1 or kinds.count("11") != 1 or kinds.count("90") != 1:
        faults.append("deve haver um registro 10, um 11 e um 90")
    ranks = [ORDER.index(k) for k in kinds]
    if ranks != sorted(ranks):
        faults.append("registros fora de ordem: %s" % " ".join(kinds))
    if faults:
        return faults
    r10 = seen[0][2]
    start, end = date(f(r10, 108, 115)), date(f(r10, 116, 123))
    if not start or not end or start > end:
        return faults + ["período inválido no registro 10"]
    by = {k: [(n, l) for n, kk, l in seen if kk == k] for k in ORDER}

    docs = {}      # (doc, model, series, number) -> emitter
    totals = {}    # (key, cfop, rate) -> [total, base]
    sides = []
    for n, l in by["50"]:
        d = date(f(l, 31, 38))
        if not d or not start <= d <= end:
            faults.append("linha %d: data %s fora do período" % (n, f(l, 31, 38)))
        key = (f(l, 3, 16), f(l, 41, 42), f(l, 43, 45), f(l, 46, 51))
        docs[key] = f(l, 56, 56)
        sides.append(f(l, 56, 56))
        rate = f(l, 122, 125)
        t = totals.setdefault((key, f(l, 52, 55), rate), [0, 0])
        if int(f(l, 57, 69)) != int(f(l, 70, 82)) + int(f(l, 96, 108)) + int(f(l, 109, 121)):
            faults.append("linha %d: valor total diferente de base + isentas + outras" % n)
        t[0] += int(f(l, 57, 69))
        t[1] += int(f(l, 70, 82))
        if f(l, 56, 56) not in "PT" or f(l, 126, 126) != "N":
            faults.append("linha %d: emitente ou situação inválidos" % n)
        if f(l, 17, 30).strip() == "":
            faults.append("linha %d: inscrição estadual vazia" % n)
    if sides != sorted(sides):
        faults.append("registros 50 de entrada antes dos de saída")

    products = [f(l, 19, 32) for _, l in by["75"]]
    if len(products) != len(set(products)):
        faults.append("produto repetido no registro 75")
    if products != sorted(products):
        faults.append("registros 75 fora da ordem dos códigos")
    for n, l in by["75"]:
        if f(l, 3, 10) != f(r10, 108, 115) or f(l, 11, 18) != f(r10, 116, 123):
            faults.append("linha %d: período do 75 difere do registro 10" % n)

    items = {}
    sides = []
    for n, l in by["54"]:
        key = (f(l, 3, 16), f(l, 17, 18), f(l, 19, 21), f(l, 22, 27))
        if key not in docs:
            faults.append("linha %d: item sem registro 50 %s" % (n, "/".join(key)))
            continue
        sides.append(docs[key])
        if f(l, 38, 51) not in products:
            faults.append("linha %d: produto %s sem registro 75" % (n, f(l, 38, 51)))
        if not f(l, 32, 34).isdigit():
            faults.append("linha %d: situação tributária %r não é um código de 3 dígitos" % (n, f(l, 32, 34)))
        t = items.setdefault((key, f(l, 28, 31), f(l, 123, 126)), [0, 0])
        t[0] += int(f(l, 63, 74)) - int(f(l, 75, 86))
        t[1] += int(f(l, 87, 98))
    if sides != sorted(sides):
        faults.append("registros 54 de entrada antes dos de saída")
    for k, (total, base) in items.items():
        if k not in totals:
            faults.append("itens de %s no CFOP %s e alíquota %s sem registro 50 desse CFOP e alíquota"
                          % ("/".join(k[0]), k[1], k[2]))
        elif totals[k] != [total, base]:
            faults.append("%s CFOP %s alíquota %s: itens somam %d/%d, registro 50 diz %d/%d"
                          % ("/".join(k[0]), k[1], k[2], total, base, totals[k][0], totals[k][1]))

    r90 = by["90"][0][1]
    if f(r90, 3, 16) != f(r10, 3, 16):
        faults.append("CNPJ do registro 90 difere do registro 10")
    counts = {"50": len(by["50"]), "54": len(by["54"]), "75": len(by["75"]), "99": len(lines)}
    for kind, a, b in (("50", 31, 40), ("54", 41, 50), ("75", 51, 60), ("99", 61, 70)):
        if f(r90, a, a + 1) != kind or int(f(r90, a + 2, b)) != counts[kind]:
            faults.append("registro 90: total de %s %s, o arquivo tem %d" % (kind, f(r90, a, b), counts[kind]))
    if f(r90, 126, 126) != "1":
        faults.append("registro 90 sem 1 na posição 126")
    return faults


def mutations(data):
    """Damaged copies of a good file, each of which must be refused."""
    lines = data.split(b"\r\n")[:-1]
    def join(ls):
        return b"\r\n".join(ls) + b"\r\n"
    out = [("linha com 127 caracteres", join([lines[0] + b" "] + lines[1:])),
           ("fim de linha LF", data.replace(b"\r\n", b"\n")),
           ("total 99 errado", join(lines[:-1] + [lines[-1][:62] + b"00000099" + lines[-1][70:]])),
           ("sem registro 11", join([lines[0]] + lines[2:])),
           ("com BOM", b"\xef\xbb\xbf" + data)]
    i54 = [i for i, l in enumerate(lines) if l.startswith(b"54")]
    if i54:
        l = lines[i54[0]]
        bad = l[:62] + b"%012d" % (int(l[62:74]) + 1) + l[74:]
        out.append(("valor de item que não fecha com o 50", join(lines[:i54[0]] + [bad] + lines[i54[0] + 1:])))
        cfop = b"5949" if l[27:31] != b"5949" else b"5102"
        bad = l[:27] + cfop + l[31:]
        out.append(("item num CFOP sem registro 50", join(lines[:i54[0]] + [bad] + lines[i54[0] + 1:])))
    i50 = [i for i, l in enumerate(lines) if l.startswith(b"50")]
    if i50:
        l = lines[i50[0]]
        bad = l[:108] + b"%013d" % (int(l[108:121]) + 1) + l[121:]
        out.append(("50 cujo total não é base + isentas + outras", join(lines[:i50[0]] + [bad] + lines[i50[0] + 1:])))
    i75 = [i for i, l in enumerate(lines) if l.startswith(b"75")]
    if i75:
        out.append(("produto repetido no 75", join(lines[:i75[0]] + [lines[i75[0]]] + lines[i75[0]:])))
    return out


def files(paths):
    for p in paths:
        if os.path.isdir(p):
            for root, _, names in os.walk(p):
                for n in sorted(names):
                    if n.upper().startswith("SINTEGRA") or root.rstrip("/").endswith("sintegra"):
                        if n.endswith(".txt"):
                            yield os.path.join(root, n)
        else:
            yield p


def main(argv):
    autoteste = "--autoteste" in argv
    paths = [a for a in argv if a != "--autoteste"]
    checked = failed = 0
    richest = None
    for path in files(paths):
        with open(path, "rb") as fh:
            data = fh.read()
        checked += 1
        faults = check(data)
        if faults:
            failed += 1
            for fault in faults:
                print("%s: %s" % (path, fault))
        elif richest is None or data.count(b"\r\n54") > richest.count(b"\r\n54"):
            richest = data
    if checked == 0:
        print("nenhum arquivo do Sintegra encontrado em %s" % " ".join(paths))
        return 1
    if autoteste:
        if richest is None:
            print("nenhum arquivo correto para o autoteste")
            return 1
        for name, bad in mutations(richest):
            checked += 1
            if check(bad):
                continue
            failed += 1
            print("autoteste: o verificador aceitou um arquivo com %s" % name)
    print("%d passed, %d failed" % (checked - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
