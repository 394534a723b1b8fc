#!/usr/bin/env python3
"""Independent reader of the label jobs in tests/devices/data/etq-*.

Each language's documented command forms are held in a table (parameter
count and ranges); every command of every job is parsed against it. Text
fields must not hide a command: in ZPL no raw control byte or caret in
field data, in the line languages every quote inside a field escaped, in
PPLA no control byte inside a record. ~DY uploads in Base64 carry a
CRC-16/XMODEM that is checked with binascii.crc_hqx.
"""
import base64
import binascii
import os
import re
import sys

FALHAS = []


def falha(caso, msg):
    FALHAS.append(f"{caso}: {msg}")


def faixa(caso, cmd, nome, valor, minimo, maximo):
    try:
        v = int(valor)
    except ValueError:
        falha(caso, f"{cmd}: {nome} {valor!r} is not a number")
        return
    if not minimo <= v <= maximo:
        falha(caso, f"{cmd}: {nome} {v} outside {minimo}-{maximo}")


# ---------------------------------------------------------------- ZPL II / ESC/Label

ZPL = {
    # command: (parameter count, [(name, min, max) or None per parameter])
    "^FO": (2, [("x", 0, 32000), ("y", 0, 32000)]),
    "^BY": (3, [("narrow", 1, 10), None, ("height", 1, 32000)]),
    "^GB": (5, [("width", 1, 32000), ("height", 1, 32000), ("thickness", 1, 32000), None, ("rounding", 0, 8)]),
    "^PQ": (1, [("copies", 1, 99999999)]),
    "~SD": (1, [("darkness", 0, 30)]),
    "^PR": (1, [("speed", 2, 12)]),
    "^CI": (1, [("charset", 0, 36)]),
    "^BQ": (4, [None, ("model", 1, 2), ("magnification", 1, 10), None]),
    "^XG": (3, [None, ("x multiplier", 1, 10), ("y multiplier", 1, 10)]),
}


def zpl(caso, b):
    i = 0
    hex_escape = False
    while i < len(b):
        c = b[i:i + 1]
        if c in (b"\r", b"\n"):
            i += 1
            continue
        if c not in (b"^", b"~"):
            falha(caso, f"stray byte {b[i:i+20]!r} at {i}")
            return
        cmd = b[i:i + 3].decode("latin-1")
        if cmd in ("^FD",):
            fim = b.find(b"^FS", i)
            dados = b[i + 3:fim]
            if any(x < 32 for x in dados):
                falha(caso, f"control byte in field data {dados!r}")
            if b"^" in dados or b"~" in dados:
                falha(caso, f"command prefix inside field data {dados!r}")
            if hex_escape:
                for m in re.finditer(rb"\\(..)", dados):
                    if not re.fullmatch(rb"[0-9A-F]{2}", m.group(1)):
                        falha(caso, f"bad hex escape {m.group(0)!r}")
            elif b"\\" in dados:
                falha(caso, f"backslash in unescaped field {dados!r}")
            hex_escape = False
            i = fim + 3
            continue
        if cmd == "^FH":
            hex_escape = True
            i += 4
            continue
        if cmd == "~DY":
            m = re.match(rb"~DY([RE]:[A-Z0-9]{1,8}\.[A-Z]{3}),([A-Z]),([A-Z]),(\d+),(\d+),", b[i:])
            if not m:
                falha(caso, f"bad ~DY {b[i:i+40]!r}")
                return
            i += m.end()
            if m.group(2) == b"P" and b[i:i + 5] == b":B64:":
                fim = b.index(b":", i + 5)
                texto = b[i + 5:fim]
                crc = b[fim + 1:fim + 5]
                if int(m.group(4)) != len(base64.b64decode(texto)) + 6:
                    falha(caso, "~DY size is not the image size + 6")
                if crc.decode() != "%04X" % binascii.crc_hqx(texto, 0):
                    falha(caso, f"~DY CRC {crc!r} differs from crc_hqx")
                i = fim + 5
            else:
                i += int(m.group(4))
            continue
        if cmd == "~DG":
            m = re.match(rb"~DG([RE]:[A-Z0-9]{1,8}\.GRF),(\d+),(\d+),([0-9A-F]*)", b[i:])
            if not m or len(m.group(4)) != 2 * int(m.group(2)) or int(m.group(2)) % int(m.group(3)):
                falha(caso, f"bad ~DG {b[i:i+40]!r}")
                return
            i += m.end()
            continue
        # the parameters run to the next caret or tilde
        j = i + 1
        while j < len(b) and b[j:j + 1] not in (b"^", b"~", b"\r", b"\n"):
            j += 1
        corpo = b[i:j].decode("latin-1")
        i = j
        if corpo.startswith("^A") and len(corpo) > 2 and corpo[2] != ",":
            m = re.fullmatch(r"\^A([0-9A-Z])([NBIR]),(\d+),(\d+)", corpo)
            if not m:
                falha(caso, f"bad font {corpo!r}")
                continue
            faixa(caso, "^A", "height", m.group(3), 1, 32000)
            faixa(caso, "^A", "width", m.group(4), 1, 32000)
            continue
        if corpo.startswith("^B") and corpo[2] not in "YQ":
            m = re.fullmatch(r"\^B([0-9A-Z])([NBIR]),(\d+),([YN]),N", corpo)
            if not m:
                falha(caso, f"bad barcode {corpo!r}")
            continue
        chave = corpo[:3]
        if chave in ZPL:
            n, limites = ZPL[chave]
            partes = corpo[3:].split(",")
            if len(partes) != n:
                falha(caso, f"{chave} has {len(partes)} parameters, not {n}: {corpo!r}")
                continue
            for p, lim in zip(partes, limites):
                if lim and p:
                    faixa(caso, chave, lim[0], p, lim[1], lim[2])
        elif not re.fullmatch(r"\^(XA|XZ|MM[TC]|MCY|PO[NI]|PH|FS|FR|ID[RE]:.*|RFW,[AH]|S\(.*|F\(C[\d,D]*)|~JS[AO]", corpo):
            falha(caso, f"unknown command {corpo!r}")


# ---------------------------------------------------------------- EPL2 and TSPL

def campos(linha, tspl):
    """Comma-separated parameters; a quoted one keeps its commas. Inside
    quotes EPL2 escapes with a backslash, TSPL writes a quote as \\["]."""
    out, atual, aspas, i = [], "", False, 0
    while i < len(linha):
        c = linha[i]
        if aspas and tspl and linha.startswith('\\["]', i):
            atual += linha[i:i + 4]
            i += 4
            continue
        if aspas and not tspl and c == "\\" and i + 1 < len(linha):
            atual += linha[i:i + 2]
            i += 2
            continue
        if c == '"':
            aspas = not aspas
        if c == "," and not aspas:
            out.append(atual)
            atual = ""
        else:
            atual += c
        i += 1
    if aspas:
        raise ValueError("unterminated quote")
    out.append(atual)
    return out


def quoted(caso, cmd, texto, tspl):
    if not (len(texto) >= 2 and texto[0] == '"' and texto[-1] == '"'):
        falha(caso, f"{cmd}: text {texto!r} not quoted")
        return
    interior = texto[1:-1]
    if tspl:
        interior = interior.replace('\\["]', "")
        if '"' in interior:
            falha(caso, f"{cmd}: bare quote in {texto!r}")
    else:
        if re.search(r'(?<!\\)(\\\\)*"', interior):
            falha(caso, f"{cmd}: bare quote in {texto!r}")


EPL2 = {
    # command: (count, {index: (name, min, max)}, quoted index or None)
    "A": (8, {2: ("rotation", 0, 3), 3: ("font", 1, 5), 4: ("h mult", 1, 24), 5: ("v mult", 1, 24)}, 7),
    "B": (9, {2: ("rotation", 0, 3), 4: ("narrow", 1, 10), 5: ("wide", 2, 30), 6: ("height", 1, 32000)}, 8),
    "b": (8, {}, 7),
    "LO": (4, {2: ("width", 1, 32000), 3: ("height", 1, 32000)}, None),
    "X": (5, {2: ("thickness", 1, 32000)}, None),
    "GG": (3, {}, 2),
    "P": (1, {0: ("copies", 1, 65535)}, None),
    "D": (1, {0: ("density", 0, 15)}, None),
    "S": (1, {0: ("speed", 0, 6)}, None),
    "R": (2, {}, None),
    "I": (3, {}, None),
}

TSPL = {
    "TEXT": (7, {3: ("rotation", 0, 270), 4: ("x mult", 1, 10), 5: ("y mult", 1, 10)}, 6),
    "BARCODE": (9, {3: ("height", 1, 32000), 4: ("readable", 0, 1), 5: ("rotation", 0, 270), 6: ("narrow", 1, 10),
                    7: ("wide", 2, 30)}, 8),
    "QRCODE": (7, {3: ("cell", 1, 10)}, 6),
    "BAR": (4, {2: ("width", 1, 32000), 3: ("height", 1, 32000)}, None),
    "BOX": (5, {4: ("thickness", 1, 32000)}, None),
    "PRINT": (1, {0: ("copies", 1, 65535)}, None),
    "REVERSE": (4, {}, None),
    "PUTPCX": (3, {}, 2),
    "DENSITY": (1, {0: ("density", 0, 15)}, None),
    "SPEED": (1, {0: ("speed", 0, 6)}, None),
    "CODEPAGE": (1, {}, None),
    "DIRECTION": (1, {0: ("direction", 0, 1)}, None),
}


def linhas(caso, b, tabela, tspl):
    i = 0
    while i < len(b):
        fim = b.find(b"\n", i)
        if fim < 0:
            falha(caso, "job does not end with LF")
            return
        linha = b[i:fim].decode("latin-1")
        i = fim + 1
        if not tspl and linha.startswith("GM"):
            m = re.fullmatch(r'GM"([A-Z0-9]{1,8})"(\d+)', linha)
            i += int(m.group(2)) if m else 0
            continue
        if tspl and linha.startswith("DOWNLOAD F,"):
            m = re.match(rb'DOWNLOAD F,"[A-Z0-9]{1,8}",(\d+),', b[fim - len(linha):])
            i = fim - len(linha) + m.end() + int(m.group(1)) + 1
            continue
        if linha in ("N", "O", "OC", "ZT", "ZB", "JF", "JB", "AUTODETECT", "CLS", "SET CUTTER OFF",
                     "SET CUTTER BATCH", "SET BACK ON", "SET BACK OFF") or linha.startswith(("GK", "KILL F,")):
            continue
        m = re.match(r"([A-Z]+ ?|[ABb](?=\d)|LO|GG)", linha) if not tspl else re.match(r"([A-Z]+) ?", linha)
        if not m:
            falha(caso, f"unknown line {linha!r}")
            continue
        cmd = m.group(1).strip()
        if not tspl and cmd not in tabela:
            cmd = linha[:2] if linha[:2] in tabela else linha[:1]
            resto = linha[len(cmd):]
        else:
            resto = linha[m.end():]
        if cmd not in tabela:
            falha(caso, f"unknown command {linha!r}")
            continue
        n, limites, q = tabela[cmd]
        try:
            partes = campos(resto, tspl)
        except ValueError:
            falha(caso, f"unterminated quote in {linha!r}")
            continue
        if len(partes) != n:
            falha(caso, f"{cmd} has {len(partes)} parameters, not {n}: {linha!r}")
            continue
        for k, (nome, a, z) in limites.items():
            faixa(caso, cmd, nome, partes[k].strip('"'), a, z)
        if tspl and cmd == "TEXT" and not re.fullmatch(r'"[0-8]"', partes[2]):
            falha(caso, f"TEXT font {partes[2]!r}")
        if q is not None:
            quoted(caso, cmd, partes[q], tspl)


# ---------------------------------------------------------------- PPLA

def ppla(caso, b):
    stx_ok = re.compile(rb"\x02(L|V[01]|m|n|Q|f\d{3}|KI<[02]|qA|xAG[A-Z0-9]+|IA[pPFfiI][A-Z0-9]+)$")
    if b == b"\x02qA":  # deleting every image is sent on its own, bare
        return
    i = 0
    while i < len(b):
        fim = b.find(b"\r", i)
        if fim < 0:
            falha(caso, "job does not end with CR")
            return
        r = b[i:fim]
        i = fim + 1
        if r.startswith(b"\x02IA"):
            if r[3:4] in (b"F",):  # hex rows up to FFFF
                fim = b.index(b"FFFF\r", i)
                i = fim + 5
            continue
        if r.startswith(b"\x02"):
            if not stx_ok.match(r):
                falha(caso, f"unknown STX command {r!r}")
            continue
        if any(x < 32 for x in r):
            falha(caso, f"control byte inside {r!r}")
        t = r.decode("latin-1")
        if re.fullmatch(r"H\d{2}|D11|P[A-D]|Q\d{4}|E|A[15]", t):
            continue
        if re.fullmatch(r"[1-4][0-9][0-9A-O]{2}\d{3}\d{4}\d{4}.{0,255}", t):
            continue  # text
        if re.fullmatch(r"1X11000\d{8}L\d{6}", t) or re.fullmatch(r"1X11000\d{8}B\d{12}", t):
            continue  # line, box
        if re.fullmatch(r"1Y\d{2}000\d{8}[A-Z0-9]{1,16}", t):
            continue  # image
        if re.fullmatch(r"1W1D[0-9A-O]{2}000\d{8}[12],[LMQH]A,.*", t):
            continue  # QR
        if re.fullmatch(r"[1-4][A-Ta-t][0-9A-O]{2}\d{3}\d{8}.{0,255}", t):
            continue  # barcode
        falha(caso, f"unknown record {t!r}")


def main():
    raiz = sys.argv[1]
    casos = sorted(d for d in os.listdir(raiz) if d.startswith("etq-")
                   and os.path.exists(os.path.join(raiz, d, "esperado.bin")))
    if not casos:
        print("FAIL no label jobs")
        return 1
    for caso in casos:
        b = open(os.path.join(raiz, caso, "esperado.bin"), "rb").read()
        # A job may hold several languages when a case switches models;
        # each upload or job starts with its language's own opening.
        partes = re.split(rb"(?=\^XA\r\n|\^XA\^|\^ID[RE]:|R0,0\n|JF\n|GK\"|KILL F,|AUTODETECT\n|SET BACK|\x02L\r|\x02IA|\x02qA|\x02xAG)", b)
        for p in partes:
            if not p:
                continue
            if p.startswith((b"^", b"~")):
                zpl(caso, p)
            elif p.startswith((b"R0,0", b"JF", b"GK")):
                linhas(caso, p, EPL2, False)
            elif p.startswith((b"AUTODETECT", b"SET BACK", b"KILL F,")):
                linhas(caso, p, TSPL, True)
            elif p.startswith(b"\x02"):
                ppla(caso, p)
            else:
                falha(caso, f"unknown language at {p[:20]!r}")
        print(("FAIL " if any(f.startswith(caso + ":") for f in FALHAS) else "ok   ") + caso)
    for f in FALHAS:
        print("  " + f)
    return 1 if FALHAS else 0


if __name__ == "__main__":
    sys.exit(main())
