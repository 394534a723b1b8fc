#!/bin/sh
# The batches and cancellations the ABRASF 1.0 city systems on the published
# 1.00 set left in the artifacts folder validate against that set and their
# signatures verify under the test CA written beside them.
set -e
dir="$1"; schemas="$2"
ca="$dir/ca-teste.pem"
[ -f "$ca" ] || { echo "sem $ca"; exit 1; }
ns="http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"
n=0
for f in "$dir"/abrasf1-100-*.xml; do
    [ -f "$f" ] || continue
    xmllint --noout --nonet --schema "$schemas/abrasf-1/1.00/nfse.xsd" "$f"
    xmlsec1 --verify --trusted-pem "$ca" --id-attr:id "$ns:LoteRps" --id-attr:id "$ns:InfRps" \
        --id-attr:id "$ns:InfPedidoCancelamento" "$f"
    n=$((n + 1))
done
[ "$n" -ge 8 ] || { echo "só $n mensagens ABRASF 1.00"; exit 1; }
echo "$n mensagens ABRASF 1.00 conferem"
