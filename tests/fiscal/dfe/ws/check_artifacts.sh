#!/usr/bin/env bash
# Independent checks over the documents the DF-e service tests write: the
# published schemas accept the processed NFC-e (procNFe) and the processed
# disablement (procInutNFe), and xmlsec1 accepts their signatures with the
# test CA that issued the company's certificate.
schemas=$2
. "$(dirname "$0")/../../../support/artefatos_assinados.sh"
rodar_testes "$1" 'Servicos.NFCeAutorizadaNaHoraViraNfeProc:Servicos.InutilizacaoHomologadaERepetida' dfews
check "$dir/nfce-autorizada-procNFe.xml" procNFe_v4.00.xsd infNFe
check "$dir/inutilizacao-procInutNFe.xml" procInutNFe_v4.00.xsd infInut
exit $fail
