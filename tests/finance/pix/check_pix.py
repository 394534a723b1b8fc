#!/usr/bin/env python3
"""Independent checks of what the PIX tests leave behind.

usage: check_pix.py <openapi.yaml> <artifact folder "pix">

qr/*.png + qr/*.json  every payment text a test made: zbarimg reads the
                      picture, this script walks the text itself (ID, length,
                      value, the four templates) and computes its CRC, and
                      everything must agree with what the program wrote and
                      with what its own reader found.
api/*.json            every exchange the PIX provider's stand-in saw: the
                      request body and the answer are validated against the
                      schemas of the central bank's published API.
"""

import glob
import json
import os
import subprocess
import sys

import jsonschema
import yaml

TEMPLATES = {"26", "27", "62", "80"}


def crc16_ccitt_false(data: bytes) -> int:
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else (crc << 1)
            crc &= 0xFFFF
    return crc


def walk(text: str) -> dict:
    """ID (two digits), length (two digits), value; the whole text consumed.
    Lengths count the UTF-8 bytes of the value, as payers' apps read them."""
    data = text.encode("utf-8")
    elements, i = {}, 0
    while i < len(data):
        ident, size = data[i:i + 2].decode("ascii", "replace"), data[i + 2:i + 4].decode("ascii", "replace")
        if not (ident.isdigit() and size.isdigit()) or len(ident) != 2 or len(size) != 2:
            raise ValueError(f"bad element head at byte {i}: {data[i:i + 4]!r}")
        n = int(size)
        raw = data[i + 4:i + 4 + n]
        if len(raw) != n or n == 0:
            raise ValueError(f"element {ident} says {n} bytes, has {len(raw)}")
        if ident in elements:
            raise ValueError(f"element {ident} twice")
        try:
            value = raw.decode("utf-8")
        except UnicodeDecodeError:
            raise ValueError(f"element {ident}: its {n} bytes end inside a character")
        if any(ord(c) < 0x20 or ord(c) == 0x7F for c in value):
            raise ValueError(f"element {ident} holds a control character: {value!r}")
        elements[ident] = value
        i += 4 + n
    ids = list(elements)
    if ids != sorted(ids):
        raise ValueError(f"elements out of order: {ids}")
    return elements


def parse_payload(payload: str) -> dict:
    top = walk(payload)
    for ident in TEMPLATES & top.keys():
        top[ident] = walk(top[ident])
    return top


def zbar(png: str) -> str:
    # QR codes only: zbarimg's linear readers can find a stray short code in
    # a QR picture's modules and print it as a second symbol. The symbol's
    # bytes as they are (binary): the payload is UTF-8, as payers' apps read
    # it, and zbarimg's own guess of the character set takes some runs of
    # accented letters for Japanese or Chinese.
    run = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable", "-Sqrcode.binary", png],
                         capture_output=True)
    if run.returncode != 0:
        raise ValueError(f"zbarimg found no code (exit {run.returncode})")
    out = run.stdout.decode("utf-8")
    return out[:-1] if out.endswith("\n") else out


def check_qr(folder: str) -> int:
    docs = sorted(glob.glob(os.path.join(folder, "qr", "*.json")))
    if not docs:
        raise SystemExit(f"no payment texts under {folder}/qr: the tests did not run")
    for doc_file in docs:
        name = os.path.basename(doc_file)
        doc = json.load(open(doc_file, encoding="utf-8"))
        payload = doc["payload"]
        try:
            decoded = zbar(doc_file[:-5] + ".png")
            if decoded != payload:
                raise ValueError(f"the picture holds {decoded!r}, not {payload!r}")
            if not payload.startswith("000201"):
                raise ValueError("the payload does not begin with element 00 = 01")
            if payload[-8:-4] != "6304":
                raise ValueError("the payload does not end with the CRC element")
            crc = payload[-4:]
            expected = crc16_ccitt_false(payload[:-4].encode("utf-8"))
            if crc != crc.upper() or int(crc, 16) != expected:
                raise ValueError(f"CRC {crc} is not {expected:04X}")
            elements = parse_payload(payload)
            for ident in ("52", "53", "58", "60"):
                if ident not in elements:
                    raise ValueError(f"element {ident} missing")
            if "26" in elements and elements["26"].get("00") != "br.gov.bcb.pix":
                raise ValueError("element 26 does not name br.gov.bcb.pix")
            if elements != doc["elementos"]:
                raise ValueError(f"the program read {doc['elementos']}, the walk found {elements}")
        except (ValueError, OSError) as e:
            raise SystemExit(f"{name}: {e}")
    return len(docs)


def fix_patterns(node):
    """The published CPF pattern is written as a JavaScript literal
    ("/^\\d{11}$/"); as a regular expression it would refuse every CPF."""
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "pattern" and isinstance(value, str) and len(value) > 2 and value[0] == "/" and value[-1] == "/":
                node[key] = value[1:-1]
            else:
                fix_patterns(value)
    elif isinstance(node, list):
        for item in node:
            fix_patterns(item)


def follow(api: dict, node: dict) -> dict:
    while isinstance(node, dict) and "$ref" in node:
        target = api
        for part in node["$ref"].lstrip("#/").split("/"):
            target = target[part]
        node = target
    return node


def validate(api: dict, schema: dict, instance, what: str):
    # References resolve against a root that carries the whole components section.
    root = dict(schema)
    root["components"] = api["components"]
    try:
        jsonschema.Draft7Validator(root).validate(instance)
    except jsonschema.ValidationError as e:
        path = "/".join(str(p) for p in e.absolute_path)
        raise SystemExit(f"{what}: {e.message} at '{path}'")


def check_api(folder: str, api_file: str) -> dict:
    api = yaml.safe_load(open(api_file, encoding="utf-8"))
    fix_patterns(api)
    seen = {}
    for doc_file in sorted(glob.glob(os.path.join(folder, "api", "*.json"))):
        name = os.path.basename(doc_file)
        doc = json.load(open(doc_file, encoding="utf-8"))
        method, path = doc["operacao"].split(" ", 1)
        operation = api["paths"].get(path, {}).get(method.lower())
        if operation is None:
            raise SystemExit(f"{name}: {doc['operacao']} is not an operation of the API")
        if doc["pedido"]:
            body = follow(api, operation["requestBody"])
            validate(api, body["content"]["application/json"]["schema"], json.loads(doc["pedido"]),
                     f"{name}: request of {doc['operacao']}")
            seen.setdefault(doc["operacao"] + " request", 0)
            seen[doc["operacao"] + " request"] += 1
        answer = operation["responses"].get(str(doc["status"]))
        if answer is None:
            continue  # a status the API does not list (401 of an expired token)
        answer = follow(api, answer)
        content = answer.get("content", {})
        media = "application/json" if "application/json" in content else "application/problem+json"
        validate(api, content[media]["schema"], json.loads(doc["resposta"]),
                 f"{name}: answer {doc['status']} of {doc['operacao']}")
        key = f"{doc['operacao']} {doc['status']}"
        seen[key] = seen.get(key, 0) + 1
    return seen


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    api_file, folder = sys.argv[1], sys.argv[2]
    payloads = check_qr(folder)
    seen = check_api(folder, api_file)
    wanted = ["POST /cob request", "PUT /cob/{txid} request", "PATCH /cob/{txid} request",
              "POST /cob 201", "PUT /cob/{txid} 201", "GET /cob/{txid} 200", "PATCH /cob/{txid} 200",
              "GET /cob 200", "GET /cob/{txid} 404"]
    missing = [w for w in wanted if w not in seen]
    if missing:
        raise SystemExit(f"exchanges never checked: {missing}")
    print(f"{payloads} payment texts agree; API exchanges checked: {json.dumps(seen, sort_keys=True)}")


if __name__ == "__main__":
    main()
