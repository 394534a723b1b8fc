#!/bin/sh
# The DPS documents the IBS/CBS writer's run left, checked by xmllint against
# the national schema: every variant validates, and the one with 100
# referenced notes (one over the schema's limit, which the writer reports as
# an alert) is refused.
set -e
dir="$1"; schemas="$2"
xsd="$schemas/nacional/1.01/DPS_v1.01.xsd"
n=0
for f in "$dir"/dps-ibscbs-*.xml; do
  [ -e "$f" ] || { echo "nenhum DPS em $dir"; exit 1; }
  case "$f" in
    *referencias-100.xml)
      if xmllint --noout --schema "$xsd" "$f" 2>/dev/null; then echo "aceito sem poder: $f"; exit 1; fi ;;
    *) xmllint --noout --schema "$xsd" "$f" ;;
  esac
  n=$((n + 1))
done
[ "$n" -ge 8 ] || { echo "só $n DPS em $dir"; exit 1; }
echo "$n DPS conferidos"
