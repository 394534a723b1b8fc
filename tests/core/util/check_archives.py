#!/usr/bin/env python3
"""Reads the archives written by test_util's Artifacts test with Python's own
zlib and zipfile modules: the streams other programs get must decode there."""
import sys
import zipfile
import zlib
from pathlib import Path

folder = Path(sys.argv[1])
sample = (folder / "sample.txt").read_bytes()

stream = (folder / "sample.zlib").read_bytes()
assert zlib.decompress(stream) == sample, "zlib stream does not decode to the sample"
assert stream[0] == 0x78, "not a zlib (RFC 1950) header"

with zipfile.ZipFile(folder / "sample.zip") as z:
    assert z.testzip() is None, "zip CRC check failed"
    names = z.namelist()
    assert names == ["Conexao_Local.ini", "NFC/", "NFC/ação.txt"], names
    assert z.read("Conexao_Local.ini") == sample
    assert z.read("NFC/ação.txt") == b"acentuado\r\n"
    assert z.getinfo("NFC/").is_dir()
print("archives ok")
