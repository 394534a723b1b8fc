#!/usr/bin/env python3
"""Reads the golden work files of an unfinished order as Windows-1252
fixed-width text (1-based positions, CR LF after every line) by a table of
its own and checks them against esperado.json: item lines of 498
characters, formula lines of 451, box lines of 54; numbers zero-padded with
a decimal comma, a negative one with its sign in the field's first place."""
import json
import os
import sys
from decimal import Decimal

FIELDS = {  # file: {name: (first, last)}
    "itens001.sys": {"cdemp_iv": (1, 5), "precven_iv": (40, 47), "cditem_iv": (67, 72), "deitem_iv": (73, 134),
                     "marca_iv": (159, 180), "qtdeSol_iv": (210, 218), "NumSerie": (220, 281),
                     "precpra_iv": (285, 292), "QtdeAte_iv": (294, 302), "precopig": (318, 325),
                     "itprodSN": (354, 354), "_cepemp": (465, 475), "item": (494, 498)},
    "formula001.sys": {"cdemp": (1, 5), "preco": (40, 47), "cditem": (67, 71), "deitem": (73, 134),
                       "saldoLocal": (200, 208), "qtde": (210, 218), "item": (447, 451)},
    "caixa001.sys": {"Lote": (1, 9), "Caixa": (11, 15), "Validade": (17, 26), "Peso": (28, 35),
                     "cditem": (37, 44), "autocod": (46, 54)},
}
WIDTHS = {"itens001.sys": 498, "formula001.sys": 451, "caixa001.sys": 54}


TEXTS = {"deitem_iv", "marca_iv", "NumSerie", "itprodSN", "_cepemp", "deitem", "Validade"}


def value(text, name):
    text = text.strip()
    if name in TEXTS:
        return text
    if text and (text[0] in "-0123456789") and all(c in "-0123456789," for c in text):
        if "," in text:
            return Decimal(text.replace(",", "."))
        return int(text)
    return text


def main(folder):
    expected = json.load(open(os.path.join(folder, "esperado.json"), encoding="utf-8"))
    errors = []
    for name, lines in expected.items():
        raw = open(os.path.join(folder, name), "rb").read()
        if not raw.endswith(b"\r\n") or b"\n" in raw.replace(b"\r\n", b""):
            errors.append(f"{name}: every line must end with CR LF")
        text = raw.decode("cp1252").split("\r\n")[:-1]
        if len(text) != len(lines):
            errors.append(f"{name}: {len(text)} lines, expected {len(lines)}")
        for n, (line, want) in enumerate(zip(text, lines), 1):
            if len(line) != WIDTHS[name]:
                errors.append(f"{name} line {n}: {len(line)} characters, expected {WIDTHS[name]}")
            for field, wanted in want.items():
                first, last = FIELDS[name][field]
                got = value(line[first - 1:last], field)
                if isinstance(got, Decimal):
                    wanted = Decimal(str(wanted))
                if got != wanted:
                    errors.append(f"{name} line {n} {field}: {got!r}, expected {wanted!r}")
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
