#!/usr/bin/env bash
# Independent checks over the event documents the tests write: the published
# schemas accept every signed envEvento (one per event type) and the
# registered cancellation's procEventoNFe, and xmlsec1 accepts their
# signatures with the test CA that issued the company's certificate.
set -euo pipefail
test_bin=$1
schemas=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
VENDRIX_TEST_ARTIFACTS="$work" QT_QPA_PLATFORM=offscreen "$test_bin" \
  --gtest_filter='Tipos/EscritaPorTipo.*:ServicoDeEventos.CancelamentoRegistradoViraProcEventoValidoEAssinado' \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
dir="$work/dfeevents"
fail=0
check() {
  local file=$1 schema=$2
  xmllint --noout --schema "$schemas/$schema" "$file" 2>"$work/xsd.log" \
    || { echo "schema: $file"; cat "$work/xsd.log"; fail=1; }
  xmlsec1 --verify --trusted-pem "$dir/ac-de-teste.pem" --id-attr:Id infEvento "$file" >"$work/v.log" 2>&1 \
    || { echo "signature refused: $file"; cat "$work/v.log"; fail=1; }
}
count=0
for f in "$dir"/*-envEvento.xml; do
  check "$f" envEvento_v1.00.xsd
  count=$((count + 1))
done
[ "$count" -ge 35 ] || { echo "only $count event messages written"; fail=1; }
[ -f "$dir/cancelamento-procEventoNFe.xml" ] || { echo "missing cancelamento-procEventoNFe.xml"; fail=1; }
[ -f "$dir/cancelamento-procEventoNFe.xml" ] && check "$dir/cancelamento-procEventoNFe.xml" procEventoNFe_v1.00.xsd
exit $fail
