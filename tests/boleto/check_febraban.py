#!/usr/bin/env python3
"""Independent checks of what the boleto tests leave behind.

usage: check_febraban.py [--so-barras] <artifact folder "boleto"> [<golden folder "data">]

barras/*.json   every barcode a test made, with the due date and amount it
                was made for: 44 digits, the general check digit (modulo
                11, weights 2 to 9 from the right, 0, 10 and 11 become 1),
                the due factor of the date (days since 1997-10-07, starting
                again at 1000 after 9999), the amount in cents, and the
                typeable line (three modulo-10 fields, the general digit and
                factor plus amount, in their positions).
barras/*.png    read again with zbarimg when it is installed.
<case>/         with the golden folder, every expected file committed there:
                barcode.txt and linha.txt against the due dates and amounts
                of input.json, remessa.rem as any remittance file.
chaves/*.json   the free field of every barcode of a bank with a check key
                (ASBACE) and the bank's rule: its two check digits computed
                again by asbace.py.
remessas/*.rem  every remittance file, with its sidecar: Windows-1252 without
                a byte-order mark, CR LF after every line, the lengths the
                bank's layout allows, record types in order, sequence
                numbers, lot and file counts, trailer sums, the order of each
                title's CNAB 240 segments (P, Q, R, S, Y) and the amounts of
                the titles in their detail records; the invoices of type-4
                records (value, issue date, a 44-digit access key with its
                modulo-11 digit) and the keys after position 400.
"""

import concurrent.futures
import datetime
import glob
import json
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import asbace  # noqa: E402

FAILURES = []


def fail(where, message):
    FAILURES.append(f"{where}: {message}")


def modulo11_geral(digits):
    total, weight = 0, 2
    for ch in reversed(digits):
        total += int(ch) * weight
        weight = 2 if weight == 9 else weight + 1
    dv = 11 - total % 11
    return 1 if dv in (0, 10, 11) else dv


def modulo10(digits):
    total, weight = 0, 2
    for ch in reversed(digits):
        product = int(ch) * weight
        total += product // 10 + product % 10
        weight = 1 if weight == 2 else 2
    return (10 - total % 10) % 10


def fator(date_text):
    if not date_text:
        return "0000"
    days = (datetime.date.fromisoformat(date_text) - datetime.date(1997, 10, 7)).days
    if days < 0:
        return "0000"
    if days > 9999:
        days = (days - 1000) % 9000 + 1000
    return f"{days:04d}"


LINHA = re.compile(r"^(\d{5})\.(\d{5}) (\d{5})\.(\d{6}) (\d{5})\.(\d{6}) (\d) (\d{14})$")


def check_barcode(path):
    side = json.load(open(path, encoding="utf-8"))
    where = os.path.basename(path)
    text = path[:-5] + ".txt"
    if os.path.exists(text) and open(text, encoding="ascii").read().strip() != side["codigo"]:
        fail(where, "the barcode text differs from its sidecar")
    check_barcode_values(where, side["codigo"], side["linha"], side["vencimento"], side["valor_centavos"])


def check_barcode_values(where, code, line, vencimento, valor_centavos):
    if not re.fullmatch(r"\d{44}", code):
        fail(where, f"barcode is not 44 digits: {code!r}")
        return
    if code[3] != "9":
        fail(where, "currency digit is not 9")
    if int(code[4]) != modulo11_geral(code[:4] + code[5:]):
        fail(where, f"general check digit {code[4]} is wrong")
    if code[5:9] != fator(vencimento):
        fail(where, f"due factor {code[5:9]} for {vencimento}, expected {fator(vencimento)}")
    if code[9:19] != valor_centavos.rjust(10, "0"):
        fail(where, f"amount {code[9:19]} is not {valor_centavos} cents")
    m = LINHA.match(line)
    if not m:
        fail(where, f"typeable line is not five fields of 47 digits: {line!r}")
        return
    f1, f2, f3 = m.group(1) + m.group(2), m.group(3) + m.group(4), m.group(5) + m.group(6)
    if f1[:9] != code[0:4] + code[19:24] or f2[:10] != code[24:34] or f3[:10] != code[34:44]:
        fail(where, "typeable line fields do not hold the barcode's positions")
    for name, field in (("1", f1), ("2", f2), ("3", f3)):
        if int(field[-1]) != modulo10(field[:-1]):
            fail(where, f"check digit of field {name} is wrong")
    if m.group(7) != code[4] or m.group(8) != code[5:19]:
        fail(where, "fields 4 and 5 are not the general digit, factor and amount")


def check_key(path):
    side = json.load(open(path, encoding="utf-8"))
    problem = asbace.key_problem(side["chave"], side["regra"])
    if problem:
        fail(os.path.basename(path), problem)


def check_png(path):
    if not shutil.which("zbarimg"):
        return
    side = path[:-4] + ".json"
    if not os.path.exists(side):
        return
    code = json.load(open(side, encoding="utf-8"))["codigo"]
    out = subprocess.run(["zbarimg", "-q", "--set", "i25.min-length=2", path], capture_output=True, text=True).stdout.strip()
    if out != "I2/5:" + code:
        fail(os.path.basename(path), f"zbarimg read {out!r}, expected {code}")


def lines_of(path, where):
    data = open(path, "rb").read()
    if data.startswith(b"\xef\xbb\xbf"):
        fail(where, "starts with a byte-order mark")
    if not data.endswith(b"\r\n"):
        fail(where, "the last line does not end with CR LF")
    body = data[:-2].split(b"\r\n")
    for i, raw in enumerate(body, 1):
        if b"\r" in raw or b"\n" in raw:
            fail(where, f"line {i} holds a bare CR or LF")
    try:
        return [raw.decode("cp1252") for raw in body]
    except UnicodeDecodeError as e:
        fail(where, f"not Windows-1252: {e}")
        return []


# Banks whose CNAB 240 lot trailer counts titles per kind of collection:
# the slices of each pair of count and total.
LOT_TRAILER_PER_KIND = {
    422: [(23, 29, 29, 46), (46, 52, 52, 69), (69, 75, 75, 92), (92, 98, 98, 115)],  # Safra
    21: [(23, 29, 29, 46), (75, 81, 81, 98), (101, 107, 107, 124)],  # Banestes: simple, pledged, discounted
    246: [(23, 29, 29, 46), (46, 52, 52, 69), (69, 75, 75, 92), (92, 98, 98, 115)],  # ABC Brasil: simple, linked, pledged, discounted
}

# Banks whose CNAB 400 detail may be of type 7 (Bradesco's type 7 is the
# guarantor's): Banco do Brasil and CrediSIS for a long agreement, Ailos
# always.
DETAIL_TYPE_7 = {1, 85, 97}

# Banks whose CNAB 400 details keep the case of names and addresses.
DETAILS_KEEP_CASE = {422, 89, 655}  # Safra, Credisan, Votorantim

# Banks whose CNAB 240 lot trailer carries only the record count, and what
# follows it there.
LOT_TRAILER_WITHOUT_TOTALS = {
    33: " " * 217,             # Santander
    3: "0" * 92 + " " * 125,   # Banco da Amazônia
    748: "0" * 92 + " " * 125, # Sicredi
    97: "0" * 23 + " " * 194,  # CrediSIS
}


# Banks whose CNAB 240 lot trailer writes zeros for the title count but sums
# the titles' amounts (BTG Pactual).
LOT_TRAILER_TOTAL_WITHOUT_COUNT = {208}


# Collection types whose CNAB 240 lot trailer holds zeros where the others
# count and sum the titles (their bank number is shared with another type).
LOT_TRAILER_ZEROS_BY_TYPE = {
    "cobCaixaSicob": "0" * 23 + " " * 23 + "0" * 23 + " " * 148,
}


# The order of a title's segments, from its P on; a bank may put its own
# segment before another (Santander writes Y before S). Only Y repeats
# (one segment per invoice or key).
SEGMENT_ORDER = {33: "PQRYS"}


def check_segment_order(where, details, side):
    order = SEGMENT_ORDER.get(side["banco"], "PQRSY")
    letters = "".join(line[13] for line in details)
    if letters and letters[0] != "P":
        fail(where, f"the first segment is {letters[0]}, not P")
    for title, segments in enumerate(re.findall(r"P[^P]*", letters), 1):
        if any(c not in order for c in segments):
            fail(where, f"title {title} has segments {segments}, outside {order}")
            continue
        ranks = [order.index(c) for c in segments]
        if any(b < a or (b == a and segments[i + 1] != "Y") for i, (a, b) in enumerate(zip(ranks, ranks[1:]))):
            fail(where, f"title {title} has its segments in the order {segments}")


# Collection types whose CNAB 240 file has a shape of its own: SICOOB titles
# issued on Banco do Brasil write one header of record type 1 under the
# correspondent's number, P and Q under bank and lot zero, and one trailer
# of type 5 that counts the file's records and sums the titles.
OWN_FILES_240 = {"cobBancoDoBrasilSICOOB": "756"}


def check_240_own_shape(where, lines, side, header_bank):
    kinds = "".join(line[7] for line in lines)
    if not re.fullmatch(r"13+5", kinds):
        fail(where, f"record types in the wrong order: {kinds}")
        return
    if lines[0][:8] != header_bank + "00001":
        fail(where, f"the header starts {lines[0][:8]!r}")
    details = lines[1:-1]
    for n, line in enumerate(details, 1):
        if line[:8] != "00000003":
            fail(where, f"segment {n} starts {line[:8]!r}")
        if int(line[8:13]) != n:
            fail(where, f"segment {n} is numbered {line[8:13]}")
    check_segment_order(where, details, side)
    trailer = lines[-1]
    if trailer[:8] != "00000005":
        fail(where, f"the trailer starts {trailer[:8]!r}")
    if int(trailer[17:23]) != len(lines):
        fail(where, f"trailer counts {trailer[17:23]} records, the file holds {len(lines)}")
    amounts = [line[85:100] for line in details if line[13] == "P"]
    if [int(a) for a in amounts] != [int(v) for v in side["valores_centavos"]]:
        fail(where, f"segment P amounts {amounts} are not the titles' {side['valores_centavos']}")
    if int(trailer[23:40]) != sum(int(a) for a in amounts):
        fail(where, f"trailer total {trailer[23:40]} is not the sum of the titles written")


def check_240(where, lines, side):
    if side.get("tipo") in OWN_FILES_240:
        check_240_own_shape(where, lines, side, OWN_FILES_240[side["tipo"]])
        return
    bank = f"{side['banco']:03d}"
    kinds = "".join(line[7] for line in lines)
    if not re.fullmatch(r"013+59", kinds):
        fail(where, f"record types in the wrong order: {kinds}")
        return
    for i, line in enumerate(lines, 1):
        if line[:3] != bank:
            fail(where, f"line {i} is of bank {line[:3]}, not {bank}")
    lot = {"0": "0000", "1": "0001", "3": "0001", "5": "0001", "9": "9999"}
    for i, line in enumerate(lines, 1):
        if line[3:7] != lot[line[7]]:
            fail(where, f"line {i} is in lot {line[3:7]}")
    details = lines[2:-2]
    for n, line in enumerate(details, 1):
        if int(line[8:13]) != n:
            fail(where, f"segment {n} is numbered {line[8:13]}")
    check_segment_order(where, details, side)
    trailer, file_trailer = lines[-2], lines[-1]
    if int(trailer[17:23]) != len(details) + 2:
        fail(where, f"lot trailer counts {trailer[17:23]} records, the lot holds {len(details) + 2}")
    if file_trailer[17:23] != "000001":
        fail(where, "file trailer does not count one lot")
    if int(file_trailer[23:29]) != len(lines):
        fail(where, f"file trailer counts {file_trailer[23:29]} records, the file holds {len(lines)}")
    amounts = [line[85:100] for line in details if line[13] == "P"]
    if [int(a) for a in amounts] != [int(v) for v in side["valores_centavos"]]:
        fail(where, f"segment P amounts {amounts} are not the titles' {side['valores_centavos']}")
    if side.get("tipo") in LOT_TRAILER_ZEROS_BY_TYPE:
        if trailer[23:] != LOT_TRAILER_ZEROS_BY_TYPE[side["tipo"]]:
            fail(where, "the lot trailer of this collection type holds something after its record count")
        return
    if side["banco"] in LOT_TRAILER_WITHOUT_TOTALS:
        if trailer[23:] != LOT_TRAILER_WITHOUT_TOTALS[side["banco"]]:
            fail(where, "the lot trailer of this bank holds something after its record count")
        return
    if side["banco"] in LOT_TRAILER_TOTAL_WITHOUT_COUNT:
        if trailer[23:29] != "000000" or trailer[46:115] != "0" * 69:
            fail(where, "the lot trailer of this bank counts titles or fills the other totals")
        if int(trailer[29:46]) != sum(int(a) for a in amounts):
            fail(where, f"lot trailer total {trailer[29:46]} is not the sum of the titles written")
        return
    # A bank may count its titles per kind of collection, in four pairs of
    # count and total; their sums are the titles written.
    pairs = LOT_TRAILER_PER_KIND.get(side["banco"], [(23, 29, 29, 46)])
    count = sum(int(trailer[a:b]) for a, b, _, _ in pairs)
    total = sum(int(trailer[c:d]) for _, _, c, d in pairs)
    if count != len(amounts):
        fail(where, f"lot trailer counts {count} titles, {len(amounts)} were written")
    if total != sum(int(a) for a in amounts):
        fail(where, f"lot trailer total {total} is not the sum of the titles written")


# CNAB 400 record lengths of the banks whose details run past position 400:
# Bradesco's access key of the invoice, C6's detail of 710 positions.
LONGER_400 = {237: [400, 444], 336: [400, 710], 70: [39, 400]}  # and BRB's short header

# The record lengths each collection type declares in the bank table
# (comprimentos_400: a detail of 400 positions followed by an access key).
BANK_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "boleto", "banks", "data", "banks.tsv")


def declared_400_lengths(tipo):
    if not os.path.exists(BANK_TABLE):
        return None
    rows = open(BANK_TABLE, encoding="utf-8").read().split("\n")
    head = rows[0].split("\t")
    for row in rows[1:]:
        cells = row.split("\t") + [""] * len(head)
        if cells[head.index("tipo")] == tipo:
            text = cells[head.index("comprimentos_400")]
            return [int(n) for n in text.split(",")] if text else [400]
    return None


# CNAB 400 headers that name a correspondent in place of the collecting
# bank, with the number they write there.
HEADER_400_OTHER_BANK = {"ATHENABANCO": "000", "BANCO PINE": "643", "BANCO SOFISA SA": "637", "BANCOOB": "756", "BANCO SAFRA": "422", "BICBANCO": "320"}

# Detail records of a bank that carry the title's amount elsewhere than at
# 127-139: record prefix and the amount's slice.
OWN_DETAILS = {
    341: {"61": (31, 44)},  # Itaú's direct-collection wallets
    70: {"01": (195, 209)},  # BRB
    218: {"1": (129, 142)},  # BS2
    655: {"1": (93, 106)},  # Votorantim
}

# Banks with a CNAB 400 file of their own: the header's start, and whether
# only the trailer carries a sequence number.
OWN_FILES_400 = {70: "DCB001"}  # BRB


# CNAB 400 trailers that count what the file holds: the slice of the count
# and what it counts, and the slice of the titles' total (None: no total).
TRAILER_400_COUNTS = {
    33: ((1, 7, "lines"), (7, 20)),          # Santander: records of the file, total of the titles
    77: ((1, 7, "details"), None),           # Inter: detail records
    422: ((368, 376, "titles"), (376, 391)), # Safra: details and their total
}


# Banks whose CNAB 400 header has blanks where the others write service "01".
HEADER_400_WITHOUT_SERVICE = {41}  # Banrisul


# Invoice records (type 4) of the banks that lend against receivables:
# the start (0-based) of each invoice slot of 80 positions (number 15,
# value 13, issue date ddmmyyyy, access key 44).
INVOICE_SLOTS_400 = {707: (1, 81, 161), 643: (1, 81, 161), 237: (1, 81, 161), 637: (1, 81, 161)}
# The banks whose 444-position details carry a key the checker can verify
# (the Bradesco family's golden files keep the placeholder keys they began with).
KEYED_444 = {637, 33, 341}


def nfe_key_problem(key):
    """None for an NF-e access key with its modulo-11 digit (weights 2 to 9)."""
    if len(key) != 44 or not key.isdigit():
        return f"access key {key!r} is not 44 digits"
    total, weight = 0, 2
    for ch in reversed(key[:43]):
        total += int(ch) * weight
        weight = 2 if weight == 9 else weight + 1
    rest = total % 11
    digit = 0 if rest < 2 else 11 - rest
    if int(key[43]) != digit:
        return f"access key {key} ends in {key[43]}, its digit is {digit}"
    return None


def check_invoices_400(where, lines, side):
    for i, line in enumerate(lines, 1):
        if len(line) == 444 and line[0] == "1" and side["banco"] in KEYED_444 and line[400:] != "0" * 44:
            problem = nfe_key_problem(line[400:444])
            if problem:
                fail(where, f"record {i}: {problem}")
        slots = INVOICE_SLOTS_400.get(side["banco"])
        if not slots or line[0] != "4":
            continue
        used = 0
        for start in slots:
            slot = line[start:start + 80]
            if slot == " " * 15 + "0" * 65:
                continue
            used += 1
            if not slot[15:28].isdigit() or int(slot[15:28]) == 0:
                fail(where, f"record {i}: invoice {slot[:15].strip()!r} has no value")
            try:
                datetime.datetime.strptime(slot[28:36], "%d%m%Y")
            except ValueError:
                fail(where, f"record {i}: invoice {slot[:15].strip()!r} issued on {slot[28:36]!r}")
            problem = nfe_key_problem(slot[36:80])
            if problem:
                fail(where, f"record {i}: {problem}")
        if not used:
            fail(where, f"record {i} is an invoice record without invoices")


def check_400(where, lines, side):
    check_invoices_400(where, lines, side)
    header = "01REMESSA" + ("  " if side["banco"] in HEADER_400_WITHOUT_SERVICE else "01")
    own = OWN_FILES_400.get(side["banco"])
    if own:
        header = own
    # "01REMESSA" and the service: 01 collection, 02 for the banks that number it so (BicBanco).
    if not lines[0].startswith(header) and not (header.endswith("01") and lines[0].startswith("01REMESSA02")):
        fail(where, "the first record is not a remittance header")
    if lines[-1][0] != "9":
        fail(where, "the last record is not a trailer")
    other = HEADER_400_OTHER_BANK.get(lines[0][79:94].strip())
    if not own and lines[0][76:79] != f"{side['banco']:03d}" and lines[0][76:79] != other:
        fail(where, f"header of bank {lines[0][76:79]}")
    for i, line in enumerate(lines, 1):
        if line.startswith("508"):
            continue  # the negativation record carries no sequence
        if own and i < len(lines):
            if i > 1 and line[394:400].strip():
                fail(where, f"record {i} of this bank holds something at 395-400")
            continue
        if line[394:400] != f"{i:06d}":
            fail(where, f"record {i} is numbered {line[394:400]!r}")
        if line[:400] != line[:400].upper() and line[0] != "0" and not (
                line[0] == "1" and side["banco"] in DETAILS_KEEP_CASE):
            lower = [c for c in line[:400] if "a" <= c <= "z"]
            if lower:
                fail(where, f"record {i} has lower-case letters")
    amounts = []
    for line in lines[1:-1]:
        own = [span for prefix, span in OWN_DETAILS.get(side["banco"], {}).items() if line.startswith(prefix)]
        if own:
            amounts.append(line[own[0][0]:own[0][1]])
        elif line[0] in side["tipos_de_detalhe"] and not line.startswith("508"):
            amounts.append(line[126:139])
    if [int(a) for a in amounts] != [int(v) for v in side["valores_centavos"]]:
        fail(where, f"detail amounts {amounts} are not the titles' {side['valores_centavos']}")
    # A file addressed to the correspondent follows the correspondent's trailer.
    rule = TRAILER_400_COUNTS.get(int(other) if other and other == lines[0][76:79] else side["banco"])
    if rule:
        trailer = lines[-1]
        (a, b, what), totals = rule
        expected = {"lines": len(lines), "details": len(lines) - 2, "titles": len(amounts)}[what]
        if int(trailer[a:b]) != expected:
            fail(where, f"trailer counts {trailer[a:b]}, expected {expected} ({what})")
        if totals and int(trailer[totals[0]:totals[1]]) != sum(int(x) for x in amounts):
            fail(where, f"trailer total {trailer[totals[0]:totals[1]]} is not the sum of the titles")


def check_remittance(path):
    check_remittance_file(path, json.load(open(path[:-4] + ".json", encoding="utf-8")), os.path.basename(path))


def check_remittance_file(path, side, where):
    lines = lines_of(path, where)
    if not lines:
        fail(where, "empty file")
        return
    for i, line in enumerate(lines, 1):
        if len(line) not in side["comprimentos"]:
            fail(where, f"line {i} has {len(line)} characters; the layout allows {side['comprimentos']}")
    if side["layout"] == 240:
        check_240(where, lines, side)
    else:
        check_400(where, lines, side)


def cents(text):
    units, _, decimals = text.partition(".")
    return str(int(units) * 100 + int((decimals + "00")[:2]))


# The banks whose free field is a check key, and how each weighs it: the
# expected barcodes committed for them are checked against asbace.py too.
KEY_RULES = {21: "asbace,esquerda,repete10", 41: "asbace", 70: "asbace", 47: "asbace,esquerda,repete10"}


def check_golden(folder):
    cases = sorted(d for d in glob.glob(os.path.join(folder, "*")) if os.path.exists(os.path.join(d, "input.json")))
    for case in cases:
        name = os.path.basename(case)
        entrada = json.load(open(os.path.join(case, "input.json"), encoding="utf-8"))
        titulos = entrada["titulos"]
        if entrada.get("espera_erro"):
            continue
        codes = open(os.path.join(case, "barcode.txt"), encoding="ascii").read().split("\n")[:-1]
        lines = open(os.path.join(case, "linha.txt"), encoding="ascii").read().split("\n")[:-1]
        if len(codes) != len(titulos) or len(lines) != len(titulos):
            fail(name, "barcode.txt and linha.txt need one line a title")
            continue
        amounts = []
        for i, (t, code, line) in enumerate(zip(titulos, codes, lines), 1):
            amounts.append(cents(t["ValorDocumento"]))
            check_barcode_values(f"{name} title {i}", code, line, t.get("Vencimento", ""), amounts[-1])
            rule = KEY_RULES.get(int(code[:3])) if code[:3].isdigit() else None
            problem = asbace.key_problem(code[19:], rule) if rule else None
            if problem:
                fail(f"{name} title {i}", problem)
        bank = int(codes[0][:3])
        layout = int(entrada["layout"])
        lengths = [240] if layout == 240 else (declared_400_lengths(entrada.get("tipoCobranca"))
                                               or LONGER_400.get(bank, [400]))
        check_remittance_file(os.path.join(case, "remessa.rem"),
                              {"layout": layout, "banco": bank, "comprimentos": lengths, "tipo": entrada["tipoCobranca"],
                               "tipos_de_detalhe": "17" if bank in DETAIL_TYPE_7 else "1", "valores_centavos": amounts},
                              name + "/remessa.rem")
    return len(cases)


def main():
    # "--so-barras": a run that makes barcodes only (the fixed-layout pages).
    so_barras = "--so-barras" in sys.argv
    if so_barras:
        sys.argv.remove("--so-barras")
    root = sys.argv[1]
    barcodes = sorted(glob.glob(os.path.join(root, "barras", "*.json")))
    remittances = sorted(glob.glob(os.path.join(root, "remessas", "*.rem")))
    if not barcodes or (not remittances and not so_barras):
        print(f"nothing to check under {root}")
        return 1
    for path in barcodes:
        check_barcode(path)
    # Each picture is read by a zbarimg process of its own: several at once.
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        list(pool.map(check_png, sorted(glob.glob(os.path.join(root, "barras", "*.png")))))
    keys = sorted(glob.glob(os.path.join(root, "chaves", "*.json")))
    for path in keys:
        check_key(path)
    for path in remittances:
        check_remittance(path)
    golden = check_golden(sys.argv[2]) if len(sys.argv) > 2 else 0
    if len(sys.argv) > 2 and golden == 0:
        fail(sys.argv[2], "no golden case found")
    for f in FAILURES:
        print(f)
    print(f"{len(barcodes)} barcodes, {len(keys)} keys, {len(remittances)} remittance files, {golden} golden cases, {len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
