"""Prints the text of each paragraph of the main part of an OpenDocument text
or Office Open XML file, one paragraph per line, read with zipfile and
xml.etree (independent of the program's own zip and XML code)."""
import sys
import zipfile
import xml.etree.ElementTree as ET

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
T = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}"

path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    if path.endswith(".docx"):
        root = ET.fromstring(z.read("word/document.xml"))
        for p in root.iter(W + "p"):
            print("".join(t.text or "" for t in p.iter(W + "t")))
    else:
        assert z.namelist()[0] == "mimetype", "mimetype must be the first entry"
        assert z.getinfo("mimetype").compress_type == zipfile.ZIP_STORED, "mimetype must be stored"
        root = ET.fromstring(z.read("content.xml"))
        for p in root.iter():
            if p.tag in (T + "p", T + "h"):
                print("".join(p.itertext()))
