/*
 * Prints the auxiliary document of one issued invoice by putting together the print chain for a
 * single call. A report action is filled in only when the caller brought none, then the
 * receipt-printer object and the chain are built as locals, and the chain receives the actions and
 * runs. What is assembled here is gone once the call returns.
 */
#include "sales/forms/ImpressaoDaNotaEmitida.h"

#include "devices/escpos/TImpressaoDoDM.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/ComponenteVIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/model/NFe.h"

#include <memory>

namespace vx::sales {

using namespace Qt::StringLiterals;

void ImprimirNotaEmitida(Session &sessao, nfe::TVIVoNFe &componente, nfe::TDMEnvioDeNotaFiscal &envio,
                         const TT_EMP &empresa, const TT_CONFIG &config, const ImpressoraDaNota &impressora,
                         TT_NFS &nota, bool confirmar, devices::AcoesDaImpressaoDoDanfe acoes)
{
    // The trim lets a padded model such as "65 " still choose the NFC-e layout; other models take
    // the NF-e one, which needs no template file.
    const bool nfce = nota.MODELO().trimmed() == u"65"_s;
    // The component and printer settings are captured by reference, so the action must not outlive
    // this call. It is moved into the local chain object below, which keeps to that.
    if (!acoes.imprimirRelatorio)
        acoes.imprimirRelatorio = [&componente, &impressora, nfce](nfe::NotaFiscal &documento) {
            nfe::TComponenteVIVoNFe ligacao(componente);
            if (nfce) {
                nfe::TVIVoNFeDANFCEFR relatorio;
                relatorio.SetSaida(impressora.saida);
                relatorio.SetVIVoNFe(&ligacao);
                relatorio.SetFastFile(impressora.ArquivoDanfe);
                relatorio.MostraPreview = false;
                relatorio.MostraSetup = false;
                relatorio.Sistema = impressora.NomeDoSistema;
                relatorio.ImprimirDANFE(&documento.NFe());
                return;
            }
            nfe::TVIVoNFeDANFeRL relatorio;
            relatorio.SetSaida(impressora.saida);
            relatorio.SetVIVoNFe(&ligacao);
            relatorio.MostraPreview = false;
            relatorio.MostraSetup = false;
            relatorio.Sistema = impressora.NomeDoSistema;
            relatorio.ImprimirDANFE(&documento.NFe());
        };
    devices::TImpressaoDoDM impressao([empresa] { return std::make_shared<const TT_EMP>(empresa); });
    devices::TDMImpressaoDoDanfe danfe(sessao, componente, envio, impressao, empresa, config, impressora.DanfePor,
                                       std::move(acoes));
    danfe.NomeDoSistema = impressora.NomeDoSistema;
    danfe.imprimirDanfe(nota, confirmar);
}

} // namespace vx::sales
