#!/usr/bin/env python3
"""Reads ITENSMGV.txt the way a label-printing scale does, by fixed widths,
and compares the fields with the products the golden test wrote."""
import sys

LAYOUT = [("departamento", 2), ("venda", 1), ("codigo", 6), ("preco", 6), ("validade", 3),
          ("descricao", 42), ("unidade", 2), ("filler", 6)]

ESPERADO = [
    {"departamento": "05", "venda": "0", "codigo": 123, "preco": 4290, "validade": 15,
     "descricao": "Queijo Minas Frescal", "unidade": "KG"},
    {"departamento": "05", "venda": "0", "codigo": 45, "preco": 1899, "validade": 0,
     "descricao": "Pão Francês", "unidade": "KG"},
    {"departamento": "10", "venda": "1", "codigo": 900001, "preco": 450, "validade": 180,
     "descricao": "Refrigerante Lata 350 ml", "unidade": "UN"},
    {"departamento": "12", "venda": "0", "codigo": 7, "preco": 2999, "validade": 3,
     "descricao": "Coração de Frango Temperado com Alho e Erv", "unidade": "KG"},
]


def main():
    dados = open(sys.argv[1], "rb").read()
    falhas = []
    if not dados.endswith(b"\r\n"):
        falhas.append("last line without CR LF")
    linhas = dados.split(b"\r\n")[:-1]
    if len(linhas) != len(ESPERADO):
        falhas.append(f"{len(linhas)} lines, expected {len(ESPERADO)}")
    for n, (linha, esperado) in enumerate(zip(linhas, ESPERADO), 1):
        if len(linha) != 68:
            falhas.append(f"line {n}: {len(linha)} bytes")
            continue
        texto = linha.decode("cp1252")
        campos, pos = {}, 0
        for nome, largura in LAYOUT:
            campos[nome] = texto[pos:pos + largura]
            pos += largura
        lido = {
            "departamento": campos["departamento"], "venda": campos["venda"], "codigo": int(campos["codigo"]),
            "preco": int(campos["preco"]), "validade": int(campos["validade"]),
            "descricao": campos["descricao"].rstrip(" "), "unidade": campos["unidade"].rstrip(" "),
        }
        if campos["filler"] != "000000":
            falhas.append(f"line {n}: filler {campos['filler']!r}")
        for k, v in esperado.items():
            if lido[k] != v:
                falhas.append(f"line {n}: {k} {lido[k]!r}, expected {v!r}")
    for f in falhas:
        print("FAIL " + f)
    print("ok" if not falhas else "")
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
