#pragma once

#include "fiscal/nfse/emissao/CargaDaNotaDeServico.h"
#include "fiscal/nfse/emissao/ConfiguracaoDaNFSe.h"
#include "fiscal/nfse/emissao/EnvioDaNotaDeServico.h"

#include <QString>

namespace vx::nfse {

class TVIVoNFSeX;
class TVIVoNFSeXDANFSeClass;

// Hands the print settings the configuration returned to the DANFSe
// printer and links it to the component: the city hall's name and logo, the
// provider's logo, the PDF folder, the city system and the environment.
void AplicarImpressaoDaNFSe(TVIVoNFSeX &nfse, TVIVoNFSeXDANFSeClass &danfse, const ImpressaoDaNFSe &impressao);

// Writes the DANFSe of an issued invoice as "<id>-nfse.pdf" in the print
// folder and returns the file's path. The component holds the invoice after
// a send; an invoice found by asking the city for its RPS is read back from
// the XML the send stored. An answer without number or identifier has no
// DANFSe: that is refused with a message.
QString GerarPDFDaNotaEnviada(TVIVoNFSeX &nfse, TVIVoNFSeXDANFSeClass &danfse, const ResultadoDoEnvio &envio);

// The DANFSe of a stored invoice printed again from the XML its send kept,
// with the number and verification code its row holds where the file lacks
// them (a city that answered with the note's key alone). An invoice not
// sent has no DANFSe: refused with a message.
QString ReimprimirNotaGuardada(TVIVoNFSeX &nfse, TVIVoNFSeXDANFSeClass &danfse, const NotaGuardada &nota);

} // namespace vx::nfse
