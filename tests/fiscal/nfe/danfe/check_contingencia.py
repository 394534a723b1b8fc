#!/usr/bin/env python3
"""Reads the FS-DA DANFE the tools test wrote (pdftoppm renders it, zbarimg
reads its barcodes) and recomputes the check digit of the 36-digit
contingency data independently: weights 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 9 …
from the first digit over the first 35, and 11 minus the remainder of 11
(0 for remainders 0 and 1)."""
import glob
import os
import subprocess
import sys
import tempfile


def digito(primeiros35):
    pesos = [4, 3, 2] + [9, 8, 7, 6, 5, 4, 3, 2] * 4
    soma = sum(int(c) * p for c, p in zip(primeiros35, pesos))
    resto = soma % 11
    return 0 if resto <= 1 else 11 - resto


def main(pasta):
    pdf = os.path.join(pasta, "danfe-fsda.pdf")
    if not os.path.exists(pdf):
        print("missing", pdf)
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["pdftoppm", "-r", "200", "-gray", "-png", pdf, os.path.join(tmp, "p")], check=True)
        imagens = sorted(glob.glob(os.path.join(tmp, "p-*.png")))
        saida = subprocess.run(["zbarimg", "-q"] + imagens, capture_output=True, text=True).stdout
    codigos = [linha.split(":", 1)[1] for linha in saida.splitlines() if linha.startswith("CODE-128:")]
    contingencia = [c for c in codigos if len(c) == 36]
    chaves = [c for c in codigos if len(c) == 44]
    if not contingencia or not chaves:
        print("barcodes found:", codigos)
        return 1
    dados = contingencia[0]
    esperado = digito(dados[:35])
    if int(dados[35]) != esperado:
        print("contingency data", dados, "check digit", dados[35], "expected", esperado)
        return 1
    if dados[2] != "5":
        print("emission type of FS-DA expected in the third digit:", dados)
        return 1
    print("FS-DA contingency data", dados, "check digit", esperado, "ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
