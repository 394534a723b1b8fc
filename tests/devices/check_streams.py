#!/usr/bin/env python3
"""Independent check of the receipt byte streams the tests leave behind.

For every case folder of tests/devices/data that holds "entrada.txt", the
stream <artifacts>/devices/<case>.bin is walked command by command with the
printer family's own grammar (written here from the printers' manuals, not
from the program): the printed text is rebuilt in the code page the stream
selects, QR payloads and barcodes are taken out, and pictures are redrawn
dot by dot. Then:
  - the words printed are the words of the tagged input once its tags are
    taken away (rules of "-" and "=" aside);
  - each QR payload is the content of the input's QR block, or, for a
    DANFCe case, the document's qrCode in "qrcode.txt";
  - each picture equals the case's BMP, dot for dot;
  - cuts and drawer pulses appear when the input asks for them.
Exits non-zero and names the case and the difference on any mismatch.
"""

import configparser
import os
import re
import struct
import sys

ESCPOS, BEMATECH, DARUMA = "escpos", "bematech", "daruma"
FAMILIA = {1: ESCPOS, 5: ESCPOS, 7: ESCPOS, 8: ESCPOS, 9: ESCPOS, 10: ESCPOS, 11: ESCPOS, 12: ESCPOS,
           2: BEMATECH, 4: BEMATECH, 3: DARUMA}
PAGINAS_ESCPOS = {0: "cp437", 2: "cp850", 3: "cp860", 16: "cp1252", 18: "cp852"}
PAGINAS_BEMATECH = {3: "cp437", 2: "cp850", 4: "cp860", 8: "utf-8"}
PAGINAS_INI = {"pc437": "cp437", "pc850": "cp850", "pc852": "cp852", "pc860": "cp860", "pc1252": "cp1252",
               "pcUTF8": "utf-8", "pcNone": "ascii"}


class Falha(Exception):
    pass


def le16(b, i):
    return b[i] | (b[i + 1] << 8)


class Leitura:
    def __init__(self, familia, pagina):
        self.familia = familia
        self.pagina = pagina
        self.texto = bytearray()
        self.pedacos = []  # (code page, bytes) of printed text
        self.qrs = []
        self.barras = []
        self.imagens = []  # (width, height, set of (x, y))
        self.cortes = 0
        self.gavetas = 0
        self.bandas = []  # ESC * bands of the picture being drawn

    def fechar_texto(self):
        if self.texto:
            self.pedacos.append((self.pagina, bytes(self.texto)))
            self.texto = bytearray()

    def trocar_pagina(self, nova):
        self.fechar_texto()
        self.pagina = nova

    def fechar_bandas(self):
        if not self.bandas:
            return
        largura = max(n for n, _ in self.bandas)
        pontos = set()
        for k, (n, dados) in enumerate(self.bandas):
            for x in range(n):
                for byte in range(3):
                    v = dados[x * 3 + byte]
                    for bit in range(8):
                        if v & (0x80 >> bit):
                            pontos.add((x, k * 24 + byte * 8 + bit))
        self.imagens.append((largura, 24 * len(self.bandas), pontos))
        self.bandas = []


def raster(w, h, dados):
    bpl = (w + 7) // 8
    pontos = set()
    for y in range(h):
        for x in range(w):
            if dados[y * bpl + x // 8] & (0x80 >> (x % 8)):
                pontos.add((x, y))
    return (w, h, pontos)


def ler_fluxo(fluxo, familia, pagina):
    r = Leitura(familia, pagina)
    b = fluxo
    i = 0
    n = len(b)
    while i < n:
        c = b[i]
        if c == 0x1B and i + 1 < n and b[i + 1] == 0x2A:  # ESC * m nL nH: a column band
            colunas = le16(b, i + 3)
            r.bandas.append((colunas, b[i + 5:i + 5 + 3 * colunas]))
            i += 5 + 3 * colunas
            if i < n and b[i] == 0x0A:
                i += 1
            continue
        r.fechar_bandas()
        if c == 0x0A or c == 0x0C:
            r.texto.append(0x0A)
            i += 1
        elif c in (0x0D, 0x0F, 0x12, 0x14, 0x07):
            i += 1
        elif c == 0x16 and familia == DARUMA:  # 16 08 16 09: the stored logo
            i += 4
        elif c == 0x1B:
            i = esc(r, b, i)
        elif c == 0x1D:
            i = gs(r, b, i)
        elif c == 0x1C:
            i += 2 if b[i + 1] == 0x2E else 4  # FS . cancels kanji; FS p n m prints a stored logo
        elif c == 0x10 and b[i + 1] == 0x14:  # DLE DC4: real-time drawer pulse
            r.gavetas += 1
            i += 5
        elif c == 0x10:
            raise Falha("status request inside a print job at byte %d" % i)
        elif c < 0x20:
            raise Falha("unexpected control byte %02X at %d" % (c, i))
        else:
            r.texto.append(c)
            i += 1
    r.fechar_bandas()
    r.fechar_texto()
    return r


def esc(r, b, i):
    f = r.familia
    c = b[i + 1]
    if f == ESCPOS:
        tamanhos = {0x40: 2, 0x32: 2, 0x33: 3, 0x21: 3, 0x45: 3, 0x2D: 3, 0x4D: 3, 0x61: 3, 0x4A: 3, 0x4C: 2,
                    0x53: 2, 0x54: 3, 0x57: 10, 0x24: 4, 0x0C: 2, 0x3D: 3, 0x66: 4, 0x34: 2, 0x35: 2}
        if c == 0x74:
            r.trocar_pagina(PAGINAS_ESCPOS[b[i + 2]])
            return i + 3
        if c == 0x70:
            r.gavetas += 1
            return i + 5
        if c == 0x28 and b[i + 2] == 0x41:
            return i + 5 + le16(b, i + 3)
        if c == 0x69 or c == 0x6D:
            r.cortes += 1
            return i + 2
        if c in tamanhos:
            return i + tamanhos[c]
    elif f == BEMATECH:
        tamanhos = {0x40: 2, 0x32: 2, 0x33: 3, 0x21: 3, 0x45: 2, 0x46: 2, 0x57: 3, 0x64: 3, 0x0F: 2, 0x48: 2,
                    0x34: 2, 0x35: 2, 0x2D: 3, 0x61: 3}
        if c == 0x74:
            r.trocar_pagina(PAGINAS_BEMATECH[b[i + 2]])
            return i + 3
        if c in (0x76, 0x80):
            r.gavetas += 1
            return i + 3
        if c in (0x77, 0x6D):
            r.cortes += 1
            return i + 2
        if c == 0x28 and b[i + 2] == 0x41:
            return i + 5 + le16(b, i + 3)
        if c in tamanhos:
            return i + tamanhos[c]
    elif f == DARUMA:
        tamanhos = {0x40: 2, 0x32: 2, 0x33: 3, 0x21: 3, 0x45: 2, 0x46: 2, 0x57: 3, 0x77: 3, 0x0F: 2, 0x2D: 3,
                    0x34: 3, 0x6A: 3}
        if c == 0xC6:
            return i + 2 + 40
        if c == 0x6D:
            r.cortes += 1
            return i + 2
        if c == 0x70:
            r.gavetas += 1
            return i + 2
        if c == 0x62:  # ESC b t w h r data NUL
            fim = b.index(0, i + 6)
            r.barras.append(bytes(b[i + 6:fim]))
            return fim + 1
        if c == 0x81:  # ESC 0x81 nL nH size level data
            total = le16(b, i + 2)
            r.qrs.append(bytes(b[i + 6:i + 4 + total]))
            return i + 4 + total
        if c in tamanhos:
            return i + tamanhos[c]
    raise Falha("unknown ESC %02X at byte %d for %s" % (c, i, f))


def gs(r, b, i):
    c = b[i + 1]
    if c in (0x21, 0x42, 0x77, 0x68, 0x48):
        return i + 3
    if c == 0x56:
        r.cortes += 1
        return i + 3
    if c == 0xF9 and r.familia == BEMATECH:
        return i + 4
    if c == 0x6B:
        m = b[i + 2]
        if m == 0x51 and r.familia == BEMATECH:  # GS k Q e w 00 01 nL nH data
            total = le16(b, i + 7)
            r.qrs.append(bytes(b[i + 9:i + 9 + total]))
            return i + 9 + total
        total = b[i + 3]
        r.barras.append(bytes(b[i + 4:i + 4 + total]))
        return i + 4 + total
    if c == 0x28 or c == 0x38:
        if c == 0x28:
            total = le16(b, i + 3)
            inicio = i + 5
        else:
            total = struct.unpack_from("<I", b, i + 3)[0]
            inicio = i + 7
        p = b[inicio:inicio + total]
        fn = b[i + 2]
        if fn == 0x6B and p[1] == 0x50:
            r.qrs.append(bytes(p[3:]))
        elif fn == 0x4C and p[1] == 0x70:
            w, h = le16(p, 6), le16(p, 8)
            r.imagens.append(raster(w, h, p[10:]))
        return inicio + total
    raise Falha("unknown GS %02X at byte %d" % (c, i))


def ler_bmp(caminho):
    d = open(caminho, "rb").read()
    if d[:2] != b"BM" or struct.unpack_from("<H", d, 28)[0] != 1:
        raise Falha("%s is not a one-bit BMP" % caminho)
    inicio = struct.unpack_from("<I", d, 10)[0]
    cabecalho = struct.unpack_from("<I", d, 14)[0]
    w, h = struct.unpack_from("<ii", d, 18)
    paleta = 14 + cabecalho
    escuro = []
    for k in range(2):
        azul, verde, vermelho = d[paleta + 4 * k:paleta + 4 * k + 3]
        escuro.append(0.30 * vermelho + 0.59 * verde + 0.11 * azul <= 127)
    passo = (w + 31) // 32 * 4
    pontos = set()
    for y in range(abs(h)):
        linha = y if h < 0 else abs(h) - 1 - y
        base = inicio + passo * linha
        for x in range(w):
            if escuro[(d[base + x // 8] >> (7 - x % 8)) & 1]:
                pontos.add((x, y))
    return w, abs(h), pontos


BLOCOS_SEM_TEXTO = ["ean8", "ean13", "std", "inter", "code11", "code39", "code93", "code128", "upca", "upce",
                    "codabar", "msi", "code128a", "code128b", "code128c", "qrcode", "bmp", "qrcode_tipo",
                    "qrcode_largura", "qrcode_error", "barra_mostrar", "barra_largura", "barra_altura",
                    "logo_imprimir", "logo_kc1", "logo_kc2", "logo_fatorx", "logo_fatory", "mp_direcao",
                    "mp_esquerda", "mp_topo", "mp_largura", "mp_altura", "mp_espaco", "mp_pos", "abre_gaveta"]


def palavras_da_entrada(texto):
    for t in BLOCOS_SEM_TEXTO:
        texto = re.sub(r"<%s>.*?</%s>" % (t, t), "", texto, flags=re.S | re.I)
    texto = re.sub(r"<lt>", "\x00", texto, flags=re.I)
    # A tag prints nothing: the words around it stay joined.
    texto = re.sub(r"<[^<>]*>", "", texto)
    return [p.replace("\x00", "<") for p in texto.split() if not re.fullmatch(r"[-=]+", p)]


def palavras_do_fluxo(leitura):
    texto = "".join(bytes(p).decode(pagina) for pagina, p in leitura.pedacos)
    return [p for p in texto.split() if not re.fullmatch(r"[-=]+", p)]


def conteudos(texto, tag):
    return re.findall(r"<%s>(.*?)</%s>" % (tag, tag), texto, flags=re.S | re.I)


def checar_caso(pasta, fluxo_arquivo):
    ini = configparser.ConfigParser()
    ini.read(os.path.join(pasta, "caso.ini"), encoding="utf-8")
    secao = ini["caso"]
    modelo = int(secao.get("modelo"))
    pagina = PAGINAS_INI[secao.get("pagina", "pc850")]
    entrada = open(os.path.join(pasta, "entrada.txt"), encoding="utf-8").read()
    fluxo = open(fluxo_arquivo, "rb").read()
    leitura = ler_fluxo(fluxo, FAMILIA[modelo], pagina)

    # Rules ("-" and "=" runs) are left out on both sides: the printer draws them.
    esperadas = palavras_da_entrada(entrada)
    impressas = palavras_do_fluxo(leitura)
    if esperadas != impressas:
        for k, (a, b) in enumerate(zip(esperadas, impressas)):
            if a != b:
                raise Falha("word %d: expected %r, printed %r" % (k, a, b))
        raise Falha("expected %d words, printed %d" % (len(esperadas), len(impressas)))

    arquivo_qr = os.path.join(pasta, "qrcode.txt")
    if os.path.exists(arquivo_qr):
        qrs = [open(arquivo_qr, encoding="utf-8").read().strip()]
    else:
        qrs = [q for q in conteudos(entrada, "qrcode")]
    qrs = [q.encode(pagina) for q in qrs]
    if qrs != leitura.qrs:
        raise Falha("QR payloads %r, expected %r" % (leitura.qrs, qrs))

    for tag in ("ean13", "code128"):
        for conteudo in conteudos(entrada, tag):
            digitos = conteudo.encode("ascii")
            if tag == "ean13":
                digitos = re.sub(rb"\D", b"", digitos)[:12].rjust(12, b"0")
            if not any(barra.endswith(digitos) for barra in leitura.barras):
                raise Falha("barcode %r missing (found %r)" % (digitos, leitura.barras))

    bmps = sorted(f for f in os.listdir(pasta) if f.lower().endswith(".bmp"))
    if len(bmps) != len(leitura.imagens):
        raise Falha("%d pictures printed, %d in the case" % (len(leitura.imagens), len(bmps)))
    for bmp, (w, h, pontos) in zip(bmps, leitura.imagens):
        bw, bh, esperado = ler_bmp(os.path.join(pasta, bmp))
        if w < bw or h < bh:
            raise Falha("picture %s printed %dx%d, is %dx%d" % (bmp, w, h, bw, bh))
        if pontos != esperado:
            faltam = sorted(esperado - pontos)[:5]
            sobram = sorted(pontos - esperado)[:5]
            raise Falha("picture %s differs: missing %r, extra %r" % (bmp, faltam, sobram))

    quer_corte = bool(re.search(r"</corte(_total|_parcial)?>", entrada, re.I))
    if quer_corte != (leitura.cortes > 0):
        raise Falha("cuts: %d printed, input asks %s" % (leitura.cortes, quer_corte))
    quer_gaveta = bool(re.search(r"</?abre_gaveta>", entrada, re.I))
    if quer_gaveta != (leitura.gavetas > 0):
        raise Falha("drawer pulses: %d, input asks %s" % (leitura.gavetas, quer_gaveta))
    return len(impressas), len(leitura.qrs), len(leitura.imagens)


def main():
    # check_streams.py DATA (ARTIFACTS | --run TEST_BINARY): with --run, the
    # golden tests of the binary are run first, leaving their streams in a
    # folder of their own.
    dados = sys.argv[1]
    if sys.argv[2] == "--run":
        import subprocess
        import tempfile
        artefatos = tempfile.mkdtemp(prefix="vendrix-streams-")
        ambiente = dict(os.environ, VENDRIX_TEST_ARTIFACTS=artefatos, QT_QPA_PLATFORM="offscreen")
        filtro = "--gtest_filter=Casos/*:Danfce*/*"
        if subprocess.run([sys.argv[3], filtro], env=ambiente, stdout=subprocess.DEVNULL).returncode != 0:
            print("the golden tests failed; run %s %s" % (sys.argv[3], filtro))
            return 1
    else:
        artefatos = sys.argv[2]
    passaram = falharam = 0
    for caso in sorted(os.listdir(dados)):
        pasta = os.path.join(dados, caso)
        if not os.path.exists(os.path.join(pasta, "entrada.txt")):
            continue
        fluxo = os.path.join(artefatos, "devices", caso + ".bin")
        try:
            if not os.path.exists(fluxo):
                raise Falha("no stream %s (run the golden tests first)" % fluxo)
            palavras, qrs, imagens = checar_caso(pasta, fluxo)
            print("ok   %s: %d words, %d QR, %d pictures" % (caso, palavras, qrs, imagens))
            passaram += 1
        except (Falha, KeyError, ValueError, IndexError, UnicodeError) as e:
            print("FAIL %s: %s" % (caso, e))
            falharam += 1
    print("%d passed, %d failed" % (passaram, falharam))
    return 1 if falharam or passaram == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
