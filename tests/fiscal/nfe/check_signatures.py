#!/usr/bin/env python3
"""Independent checks over the signed documents the DF-e kit's and the NF-e
tests write (usage: check_signatures.py <schemas> <test binary>...):
xmlsec1 must accept every signature and refuse it once a value changes, and
the digest of the canonical infNFe (xmllint --c14n, SHA-1, Base64) must
equal DigestValue. Documents named *-nfe.xml are also validated against the
published layout schema.

The test programs run at once, each into a folder of its own; the schema
and the accepted signatures are checked many documents to a process, and
the processes that take one document each (a changed copy, its canonical
form) run side by side."""

import base64
import concurrent.futures
import glob
import hashlib
import os
import re
import subprocess
import sys
import tempfile

# Documents per xmllint or xmlsec1 run over many: enough that starting the
# tool (the schema alone is hundreds of types) is paid seldom, few enough
# that the runs spread over the cores.
BATCH = 12
# As many tools at once as the entry asks ctest for (its PROCESSORS).
WORKERS = 4

failures = []


def fail(message, log=""):
    failures.append(message)
    print(message)
    if log.strip():
        print(log.rstrip())


def run(args, **kw):
    # A guard against a tool that hangs, not a measure: each run takes well
    # under a second on a quiet machine.
    return subprocess.run(args, capture_output=True, timeout=300, **kw)


def batches(items):
    return [items[i:i + BATCH] for i in range(0, len(items), BATCH)]


def trust(path):
    # The signer chains to the root of the tests' ICP-Brasil; xmlsec1 is
    # held to the authorities' form as the system is.
    area = os.path.dirname(path)
    return ["--trusted-pem", os.path.join(area, "icp-raiz.pem"), "--trusted-pem",
            os.path.join(area, "icp-intermediaria.pem"), "--enabled-key-data", "x509",
            "--enabled-reference-uris", "same-doc", "--id-attr:Id", "infNFe"]


def verify(paths):
    """Exit status and log of one xmlsec1 run over documents of one folder
    (xmlsec1 stops at the first it refuses)."""
    p = run(["xmlsec1", "--verify"] + trust(paths[0]) + paths)
    return p.returncode, (p.stdout + p.stderr).decode(errors="replace")


def check_schema(paths, schemas):
    p = run(["xmllint", "--noout", "--schema", os.path.join(schemas, "nfe_v4.00.xsd")] + paths)
    log = p.stderr.decode(errors="replace")
    valid = {line[:-len(" validates")] for line in log.splitlines() if line.endswith(" validates")}
    refused = [path for path in paths if path not in valid]
    if p.returncode != 0 and not refused:
        refused = paths
    for path in refused:
        own = "\n".join(line for line in log.splitlines() if line.startswith(path))
        fail(f"schema: {os.path.basename(path)}", own or log)


def check_signatures(paths):
    status, log = verify(paths)
    if status == 0:
        return
    # Which of them: each alone.
    for path in paths:
        status, log = verify([path])
        if status != 0:
            fail(f"signature refused: {os.path.basename(path)}", log)


def altered(text):
    """The document with the first digit inside infNFe's first text value changed."""
    m = re.search(r"(<infNFe[^>]*>.*?>)(\d)", text, re.S)
    d = "1" if m.group(2) != "1" else "2"
    return text[:m.end(1)] + d + text[m.end(2):]


def canonical_infnfe_source(text):
    """infNFe alone, with the namespace it inherits written on it, as the signer canonicalised it."""
    inf = re.search(r"<infNFe\b.*?</infNFe>", text, re.S).group(0)
    if "xmlns=" not in inf.split(">", 1)[0]:
        inf = inf.replace("<infNFe", '<infNFe xmlns="http://www.portalfiscal.inf.br/nfe"', 1)
    return inf


def check_one(path):
    """The changed copy refused and the digest of the canonical infNFe, each
    written beside the document (its folder holds the authorities)."""
    name = os.path.basename(path)
    text = open(path, encoding="utf-8").read()
    changed = path[:-len(".xml")] + ".alterado"
    with open(changed, "w", encoding="utf-8") as f:
        f.write(altered(text))
    status, _ = verify([changed])
    if status == 0:
        fail(f"altered document still verifies: {name}")
    inf = path[:-len(".xml")] + ".infNFe"
    with open(inf, "w", encoding="utf-8") as f:
        f.write(canonical_infnfe_source(text))
    p = run(["xmllint", "--c14n", inf])
    digest = base64.b64encode(hashlib.sha1(p.stdout).digest()).decode()
    m = re.search(r"<DigestValue>([^<]*)</DigestValue>", text)
    expected = m.group(1) if m else ""
    if p.returncode != 0 or digest != expected:
        fail(f"digest differs: {name} ({digest} vs {expected})", p.stderr.decode(errors="replace"))


def main():
    schemas, programs = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory() as work:
        folders = [os.path.join(work, str(i)) for i in range(len(programs))]
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        running = [subprocess.Popen([program, "--gtest_filter=AssinadorXml.*:NFeArtifacts.*"],
                                    env=dict(env, VENDRIX_TEST_ARTIFACTS=folder),
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                   for program, folder in zip(programs, folders)]
        files = []
        for program, folder, process in zip(programs, folders, running):
            out, _ = process.communicate(timeout=600)
            if process.returncode != 0:
                print(out.decode(errors="replace"))
                print(f"{program} failed")
                return 1
            written = sorted(glob.glob(os.path.join(folder, "*", "*.xml")))
            if not written:
                print(f"no artifacts written by {program}")
                return 1
            files += written
        # Every test process of a run signs under the run's one ICP-Brasil and
        # writes its authorities beside its documents.
        for path in files:
            if not os.path.isfile(os.path.join(os.path.dirname(path), "icp-raiz.pem")):
                print(f"the test authorities were not written in {os.path.dirname(path)}")
                return 1
        texts = {path: open(path, encoding="utf-8").read() for path in files}
        signed = [path for path in files if "<Signature" in texts[path]]
        by_folder = {}
        for path in signed:
            by_folder.setdefault(os.path.dirname(path), []).append(path)
        documents = [path for path in files if path.endswith("-nfe.xml")]
        with concurrent.futures.ThreadPoolExecutor(max_workers=WORKERS) as pool:
            jobs = [pool.submit(check_schema, b, schemas) for b in batches(documents)]
            jobs += [pool.submit(check_signatures, b) for group in by_folder.values() for b in batches(group)]
            jobs += [pool.submit(check_one, path) for path in signed]
            for job in jobs:
                job.result()
        print(f"{len(files)} documents, {len(documents)} against the schema, {len(signed)} signatures, "
              f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
