#!/usr/bin/env bash
# Independent checks over the documents the DF-e service tests write: the
# published schemas accept the processed NFC-e (procNFe) and the processed
# disablement (procInutNFe), and xmlsec1 accepts their signatures with the
# test CA that issued the company's certificate.
set -euo pipefail
test_bin=$1
schemas=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
VENDRIX_TEST_ARTIFACTS="$work" QT_QPA_PLATFORM=offscreen "$test_bin" \
  --gtest_filter='Servicos.NFCeAutorizadaNaHoraViraNfeProc:Servicos.InutilizacaoHomologadaERepetida' \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
dir="$work/dfews"
fail=0
check() {
  local file=$1 schema=$2 id=$3
  [ -f "$dir/$file" ] || { echo "missing artifact $file"; fail=1; return; }
  xmllint --noout --schema "$schemas/$schema" "$dir/$file" 2>"$work/xsd.log" \
    || { echo "schema: $file"; cat "$work/xsd.log"; fail=1; }
  xmlsec1 --verify --trusted-pem "$dir/ac-de-teste.pem" --id-attr:Id "$id" "$dir/$file" >"$work/v.log" 2>&1 \
    || { echo "signature refused: $file"; cat "$work/v.log"; fail=1; }
}
check nfce-autorizada-procNFe.xml procNFe_v4.00.xsd infNFe
check inutilizacao-procInutNFe.xml procInutNFe_v4.00.xsd infInut
exit $fail
