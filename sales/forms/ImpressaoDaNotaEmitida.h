#pragma once

#include "devices/escpos/ImpressaoDoDanfe.h"

#include <QString>

namespace vx {
class Session;
}

namespace vx::nfe {
class TDMEnvioDeNotaFiscal;
class TSaidaDANFe;
class TVIVoNFe;
}

namespace vx::sales {

// How this terminal prints the auxiliary document of an issued invoice.
struct ImpressoraDaNota
{
    int DanfePor = 0;     // 0: the print report; other: the receipt printer
    QString ArquivoDanfe; // the DANFCe report's template
    QString NomeDoSistema;
    nfe::TSaidaDANFe *saida = nullptr; // where the report goes (the spooler when null)
};

// The DANFE (NF-e) or DANFCe (NFC-e) of `nota` printed through the data
// module's print chain in the terminal's way. The caller's actions ask,
// tell, choose a missing file and make the PDF copy; the print report is
// the terminal's unless the caller gives its own.
void ImprimirNotaEmitida(Session &sessao, nfe::TVIVoNFe &componente, nfe::TDMEnvioDeNotaFiscal &envio,
                         const TT_EMP &empresa, const TT_CONFIG &config, const ImpressoraDaNota &impressora,
                         TT_NFS &nota, bool confirmar, devices::AcoesDaImpressaoDoDanfe acoes);

} // namespace vx::sales
