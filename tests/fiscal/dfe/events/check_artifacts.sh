#!/usr/bin/env bash
# Independent checks over the event documents the tests write: the published
# schemas accept every signed envEvento (one per event type) and the
# registered cancellation's procEventoNFe, and xmlsec1 accepts their
# signatures with the test CA that issued the company's certificate.
schemas=$2
. "$(dirname "$0")/../../../support/artefatos_assinados.sh"
rodar_testes "$1" 'Tipos/EscritaPorTipo.*:ServicoDeEventos.CancelamentoRegistradoViraProcEventoValidoEAssinado' dfeevents
count=0
for f in "$dir"/*-envEvento.xml; do
  check "$f" envEvento_v1.00.xsd infEvento
  count=$((count + 1))
done
[ "$count" -ge 35 ] || { echo "only $count event messages written"; fail=1; }
check "$dir/cancelamento-procEventoNFe.xml" procEventoNFe_v1.00.xsd infEvento
exit $fail
