# Sourced by the artifact checks of the tests that write signed fiscal
# documents: runs the test program's chosen tests with an artifact folder,
# each pattern of the filter in a process of its own as a test run does, and
# offers `check FILE SCHEMA ID`, which passes the document through the
# published schema (xmllint) and its signature through xmlsec1 with the test
# CA left beside it, whichever process wrote it. `fail` ends as 1 on any refusal.
# Usage: rodar_testes TEST_BIN FILTER SUBDIR; then check ...; exit $fail
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
rodar_testes() {
  local padrao
  IFS=':' read -r -a padroes <<<"$2"
  for padrao in "${padroes[@]}"; do
    VENDRIX_TEST_ARTIFACTS="$work" QT_QPA_PLATFORM=offscreen "$1" --gtest_filter="$padrao" \
      >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
  done
  dir="$work/$3"
}
check() {
  local file=$1 schema=$2 id=$3
  [ -f "$file" ] || { echo "missing artifact $file"; fail=1; return; }
  xmllint --noout --schema "$schemas/$schema" "$file" 2>"$work/xsd.log" \
    || { echo "schema: $file"; cat "$work/xsd.log"; fail=1; }
  xmlsec1 --verify --trusted-pem "$dir/ac-de-teste.pem" --id-attr:Id "$id" "$file" >"$work/v.log" 2>&1 \
    || { echo "signature refused: $file"; cat "$work/v.log"; fail=1; }
}
