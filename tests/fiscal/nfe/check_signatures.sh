#!/usr/bin/env bash
# Independent checks over the signed documents the DF-e kit's and the NF-e
# tests write (usage: check_signatures.sh <schemas> <test binary>...):
# xmlsec1 must accept every signature and refuse it once a value changes,
# and the digest of the canonical infNFe (xmllint --c14n, SHA-1, Base64)
# must equal DigestValue. Documents named *-nfe.xml are also validated
# against the published layout schema.
set -euo pipefail
schemas=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
written=0
for test_bin in "$@"; do
  VENDRIX_TEST_ARTIFACTS="$work" QT_QPA_PLATFORM=offscreen "$test_bin" \
    --gtest_filter='AssinadorXml.*:NFeArtifacts.*' >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
  files=("$work"/*/*.xml)
  [ ${#files[@]} -gt "$written" ] || { echo "no artifacts written by $test_bin"; exit 1; }
  written=${#files[@]}
done
fail=0
for f in "${files[@]}"; do
  # Every test process of a run signs under the run's one ICP-Brasil and
  # writes its authorities beside its documents.
  area=$(dirname "$f")
  [ -f "$area/icp-raiz.pem" ] || { echo "the test authorities were not written in $area"; exit 1; }
  trust=(--trusted-pem "$area/icp-raiz.pem" --trusted-pem "$area/icp-intermediaria.pem"
         --enabled-key-data x509 --enabled-reference-uris same-doc --id-attr:Id infNFe)
  name=$(basename "$f")
  case "$name" in
    *-nfe.xml)
      xmllint --noout --schema "$schemas/nfe_v4.00.xsd" "$f" 2>"$work/xsd.log" \
        || { echo "schema: $name"; cat "$work/xsd.log"; fail=1; } ;;
  esac
  grep -q "<Signature" "$f" || continue
  # The signer chains to the root of the tests' ICP-Brasil; xmlsec1 is held
  # to the authorities' form as the system is.
  xmlsec1 --verify "${trust[@]}" "$f" >"$work/v.log" 2>&1 || { echo "signature refused: $name"; cat "$work/v.log"; fail=1; }
  python3 - "$f" "$work/altered.xml" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
# change the first digit inside infNFe's first text value
m = re.search(r"(<infNFe[^>]*>.*?>)(\d)", text, re.S)
d = "1" if m.group(2) != "1" else "2"
open(sys.argv[2], "w", encoding="utf-8").write(text[:m.end(1)] + d + text[m.end(2):])
PY
  if xmlsec1 --verify "${trust[@]}" "$work/altered.xml" >/dev/null 2>&1; then
    echo "altered document still verifies: $name"; fail=1
  fi
  python3 - "$f" "$work/inf.xml" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
inf = re.search(r"<infNFe\b.*?</infNFe>", text, re.S).group(0)
if "xmlns=" not in inf.split(">", 1)[0]:
    inf = inf.replace("<infNFe", '<infNFe xmlns="http://www.portalfiscal.inf.br/nfe"', 1)
open(sys.argv[2], "w", encoding="utf-8").write(inf)
PY
  digest=$(xmllint --c14n "$work/inf.xml" | openssl dgst -sha1 -binary | base64)
  expected=$(grep -o -m1 '<DigestValue>[^<]*</DigestValue>' "$f" | sed 's/<[^>]*>//g')
  [ "$digest" = "$expected" ] || { echo "digest differs: $name ($digest vs $expected)"; fail=1; }
done
exit $fail
