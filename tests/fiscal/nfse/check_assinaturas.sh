#!/bin/sh
# Every signed NFS-e request a test left in the artifacts folder validates
# against its schema (ABRASF 2.04, national 1.01) and its signature verifies
# under the test CA written beside it.
set -e
dir="$1"; schemas="$2"
ca="$dir/ca-teste.pem"
[ -f "$ca" ] || { echo "sem $ca"; exit 1; }
n=0
for f in "$dir"/cancelamento-*.xml; do
    [ -f "$f" ] || continue
    xmllint --noout --nonet --schema "$schemas/abrasf-2/2.04/nfse_v2-04.xsd" "$f"
    xmlsec1 --verify --trusted-pem "$ca" --id-attr:Id "http://www.abrasf.org.br/nfse.xsd:InfPedidoCancelamento" "$f"
    n=$((n + 1))
done
[ "$n" -ge 3 ] || { echo "só $n pedidos assinados"; exit 1; }
# The national API's DPS and event request, against the national 1.01 set.
nacional="$schemas/nacional/1.01"
ns="http://www.sped.fazenda.gov.br/nfse"
xmllint --noout --nonet --schema "$nacional/DPS_v1.01.xsd" "$dir/dps-nacional.xml"
xmlsec1 --verify --trusted-pem "$ca" --id-attr:Id "$ns:infDPS" "$dir/dps-nacional.xml"
xmllint --noout --nonet --schema "$nacional/pedRegEvento_v1.01.xsd" "$dir/evento-nacional.xml"
xmlsec1 --verify --trusted-pem "$ca" --id-attr:Id "$ns:infPedReg" "$dir/evento-nacional.xml"
n=$((n + 2))
echo "$n pedidos assinados conferem"
# The sends of the component: the signed batch and the signed unit RPS.
m=0
for f in "$dir"/emissao-*-env.xml; do
    [ -f "$f" ] || continue
    xmllint --noout --nonet --schema "$schemas/abrasf-2/2.04/nfse_v2-04.xsd" "$f"
    xmlsec1 --verify --trusted-pem "$ca" --id-attr:Id "http://www.abrasf.org.br/nfse.xsd:LoteRps" \
        --id-attr:Id "http://www.abrasf.org.br/nfse.xsd:InfDeclaracaoPrestacaoServico" "$f"
    m=$((m + 1))
done
[ "$m" -ge 2 ] || { echo "só $m envios assinados"; exit 1; }
echo "$m envios assinados conferem"
# The ABRASF 2.0x batches of signed RPS, one for each version, under that
# version's own schema.
k=0
for v in 2.01 2.02 2.03 2.04; do
    f="$dir/abrasf2-lote-$v.xml"
    [ -f "$f" ] || { echo "sem $f"; exit 1; }
    case "$v" in
        2.01) xsd="$schemas/abrasf-2/2.01/nfse_v2_01.xsd" ;;
        2.02) xsd="$schemas/abrasf-2/2.02/nfse_v2_02.xsd" ;;
        2.03) xsd="$schemas/abrasf-2/2.03/nfse_v2-03.xsd" ;;
        *) xsd="$schemas/abrasf-2/2.04/nfse_v2-04.xsd" ;;
    esac
    xmllint --noout --nonet --schema "$xsd" "$f"
    xmlsec1 --verify --trusted-pem "$ca" --id-attr:Id "http://www.abrasf.org.br/nfse.xsd:InfDeclaracaoPrestacaoServico" "$f"
    k=$((k + 1))
done
echo "$k lotes ABRASF 2.0x conferem"
