#!/usr/bin/env python3
"""Reads the golden order files (one folder per case under the given folder)
as Windows-1252 fixed-width text by a field table of its own (1-based first
column and width) and checks them against esperado.json of the case: CR LF
after every line, every line of a type the same length ("008" 652 or 592
characters, told apart by length), the records in type order, codes of six
digits, numbers with a decimal comma, and the listed field values."""
import json
import os
import re
import sys

PESSOA = [("codigo", 4, 6), ("nome", 10, 40), ("fantasia", 50, 40), ("endereco", 90, 60), ("numero", 150, 10),
          ("cep", 160, 11), ("bairro", 171, 30), ("cidade", 201, 20), ("uf", 221, 2), ("contato", 223, 30),
          ("ddd", 253, 3), ("fone", 256, 10), ("fax", 266, 10), ("email", 276, 40), ("site", 316, 50),
          ("documento", 366, 14), ("inscricao", 380, 14)]
ITEM = [("produto", 4, 6), ("fornecedor", 10, 6), ("embalagem", 16, 5), ("minimo", 21, 5), ("grupo", 26, 6),
        ("subgrupo", 32, 6), ("familia", 38, 6), ("descricao", 44, 60), ("faturamento", 104, 250),
        ("unidade", 354, 5), ("marca", 359, 20), ("preco", 379, 12), ("quantidade", 391, 12), ("peso", 403, 5),
        ("fabricante", 408, 20), ("ncm", 428, 10), ("barras", 438, 18), ("cst", 456, 3), ("negativo", 459, 1),
        ("ativoprod", 460, 1), ("ativo", 461, 1), ("complementar", 462, 1), ("nomegrupo", 463, 30),
        ("nomesubgrupo", 493, 45), ("nomefamilia", 538, 45)]
PRECOS = [("compra", 583, 12), ("custo", 595, 12), ("venda", 607, 12), ("minimo_preco", 619, 12),
          ("atacado", 631, 12)]
LAYOUT = {
    "001": (393, PESSOA),
    "002": (393, PESSOA),
    "003": (40, [("codigo", 4, 6), ("nome", 10, 30), ("ativo", 40, 1)]),
    "004": (60, [("grupo", 4, 6), ("codigo", 10, 6), ("nome", 16, 45)]),
    "005": (66, [("grupo", 4, 6), ("subgrupo", 10, 6), ("codigo", 16, 6), ("nome", 22, 45)]),
    "006": (140, [("codigo", 4, 3), ("nome", 7, 30), ("icms_f", 37, 5), ("icms_l", 42, 5), ("texto1", 47, 40),
                  ("texto2", 87, 40), ("pagimp", 127, 1), ("cfopext", 128, 4), ("cfopint", 132, 4),
                  ("substituicao", 136, 5)]),
    "007": (277, [("codigo", 4, 10), ("nome", 14, 254), ("restricao", 268, 5), ("percentual", 273, 5)]),
}
CODES = {"codigo", "produto", "fornecedor", "grupo", "subgrupo", "familia"}
NUMBERS = {"restricao", "icms_f", "icms_l", "substituicao", "percentual", "embalagem", "minimo", "preco", "quantidade", "peso",
           "compra", "custo", "venda", "minimo_preco", "atacado"}


def layout(line):
    kind = line[:3]
    if kind == "008":
        if len(line) == 652:
            return 652, ITEM + PRECOS + [("cest", 643, 10)]
        return 592, ITEM + [("cest", 583, 10)]
    return LAYOUT[kind]


def read(path):
    data = open(path, "rb").read()
    text = data.decode("cp1252")
    assert text.endswith("\r\n"), "the last line must end in CR LF"
    lines = text[:-2].split("\r\n")
    for line in lines:
        assert "\r" not in line and "\n" not in line, "a loose line break inside a record"
    records = []
    for line in lines:
        width, fields = layout(line)
        assert len(line) == width, "%s: %d characters, not %d" % (line[:3], len(line), width)
        record = {"tipo": line[:3]}
        for name, first, size in fields:
            value = line[first - 1:first - 1 + size]
            if name in CODES and line[:3] != "006" and not (line[:3] == "007" and name == "codigo"):
                assert re.fullmatch(r"\d{6}", value), "%s %s: %r is no code" % (line[:3], name, value)
            if name in NUMBERS and value.strip():
                assert re.fullmatch(r"-?\d+(,\d+)?", value.strip()), "%s %s: %r" % (line[:3], name, value)
                assert not value.startswith(" "), "numbers are left-aligned"
            record[name] = value.rstrip() if name == "cest" else value.strip()
        if line[:3] == "008":
            record["cest_bruto"] = line[-10:]
        records.append(record)
    kinds = [r["tipo"] for r in records]
    assert kinds == sorted(kinds), "records out of type order: %s" % kinds
    assert kinds[0] == "001" and kinds.count("001") == 1
    return records


def main(folder):
    cases = sorted(d for d in os.listdir(folder) if os.path.isdir(os.path.join(folder, d)))
    assert cases, "no case in " + folder
    for case in cases:
        base = os.path.join(folder, case)
        expected = json.load(open(os.path.join(base, "esperado.json"), encoding="utf-8"))
        files = [f for f in os.listdir(base) if f.endswith(".txt")]
        assert files == [expected["arquivo"]], "%s: files %s" % (case, files)
        records = read(os.path.join(base, files[0]))
        assert [r["tipo"] for r in records] == expected["tipos"], "%s: %s" % (case, [r["tipo"] for r in records])
        for check in expected["campos"]:
            got = records[check["linha"]][check["campo"]]
            assert got == check["valor"], "%s line %d %s: %r, expected %r" % (
                case, check["linha"], check["campo"], got, check["valor"])
        print("%s: %d records checked" % (case, len(records)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
