#!/usr/bin/env python3
"""Checks Barueri remittance files on their own, apart from the code that
wrote them: every line ends in CR LF, each record type has its width, the
records come in the layout's order (header, then each RPS followed by its
retentions, then the trailer), and the trailer's line count and totals match
what the records carry. Prints one line per file and exits non-zero on the
first fault."""
import sys

LARGURAS = {"1": 25, "2": 1970, "3": 18, "9": 38}


def centavos(texto, onde):
    if not texto.isdigit():
        raise ValueError(f"{onde}: valor não numérico {texto!r}")
    return int(texto)


def verificar(caminho):
    dados = open(caminho, "rb").read()
    texto = dados.decode("utf-8")
    if not texto.endswith("\r\n"):
        raise ValueError("a última linha não termina em CR LF")
    linhas = texto[:-2].split("\r\n")
    for i, linha in enumerate(linhas, 1):
        if "\r" in linha or "\n" in linha:
            raise ValueError(f"linha {i}: quebra solta dentro do registro")
        tipo = linha[:1]
        if tipo not in LARGURAS:
            raise ValueError(f"linha {i}: tipo de registro {tipo!r}")
        if len(linha) != LARGURAS[tipo]:
            raise ValueError(f"linha {i}: tipo {tipo} com {len(linha)} caracteres, esperado {LARGURAS[tipo]}")
    tipos = "".join(l[0] for l in linhas)
    if not (tipos.startswith("1") and tipos.endswith("9") and tipos.count("1") == 1 and tipos.count("9") == 1):
        raise ValueError(f"ordem dos registros {tipos}")
    if tipos[1] != "2":
        raise ValueError("o primeiro registro após o cabeçalho não é um RPS")
    if linhas[0][8:14] != "PMB002":
        raise ValueError("cabeçalho sem PMB002")
    servicos = 0
    retencoes_arquivo = 0
    rps = None
    retencoes_rps = 0

    def fechar():
        if rps is not None:
            declarado = centavos(rps[483:498], "total de retenções do RPS")
            if declarado != retencoes_rps:
                raise ValueError(f"RPS {rps[15:25]}: retenções {declarado} declaradas, {retencoes_rps} nos registros 3")

    for linha in linhas[1:-1]:
        if linha[0] == "2":
            fechar()
            rps = linha
            retencoes_rps = 0
            servicos += centavos(linha[463:478], "valor do serviço")
            if linha[39] not in "EC":
                raise ValueError(f"situação {linha[39]!r}")
        else:
            if linha[1:3] not in ("01", "02", "03", "04"):
                raise ValueError(f"código de retenção {linha[1:3]!r}")
            valor = centavos(linha[3:18], "retenção")
            retencoes_rps += valor
            retencoes_arquivo += valor
    fechar()
    rodape = linhas[-1]
    if centavos(rodape[1:8], "linhas") != len(linhas):
        raise ValueError(f"rodapé conta {rodape[1:8]} linhas, o arquivo tem {len(linhas)}")
    if centavos(rodape[8:23], "total de serviços") != servicos:
        raise ValueError(f"rodapé com serviços {rodape[8:23]}, soma {servicos}")
    if centavos(rodape[23:38], "total de retenções") != retencoes_arquivo:
        raise ValueError(f"rodapé com retenções {rodape[23:38]}, soma {retencoes_arquivo}")
    return len(linhas), servicos, retencoes_arquivo


def main():
    falhou = False
    for caminho in sys.argv[1:]:
        try:
            linhas, servicos, retencoes = verificar(caminho)
            print(f"ok {caminho}: {linhas} linhas, serviços {servicos}, retenções {retencoes}")
        except Exception as e:  # every fault is reported with its file
            print(f"FALHA {caminho}: {e}")
            falhou = True
    return 1 if falhou or len(sys.argv) < 2 else 0


if __name__ == "__main__":
    sys.exit(main())
