#include "fiscal/nfe/forms/ComponenteDaTela.h"

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/envio/CertificadoDaEmpresa.h"
#include "fiscal/nfe/forms/ConfiguracaoDaTela.h"

namespace vx::nfe {

std::shared_ptr<TVIVoNFe> ComponenteConfigurado(shell::IContextoDoMenu &contexto, const TT_EMP &empresa,
                                                TpcnModeloDF modelo)
{
    auto c = std::make_shared<TVIVoNFe>();
    shell::ConfiguracaoFiscal::Campos campos;
    shell::ConfiguracaoFiscal::LerCampos(campos, [](const QString &texto) { MensagemOK(texto); });
    AplicarConfiguracaoFiscal(campos, empresa.CERTIFICADO().trimmed(), *c);
    TConfiguracoesNFe &conf = c->Configuracoes();
    // Events sign with the certificate the note was sent with.
    AplicarCertificadoDaEmpresa(empresa, conf);
    if (!empresa.ESTEMP().trimmed().isEmpty())
        conf.WebServices().setUF(empresa.ESTEMP().trimmed().toUpper());
    conf.WebServices().Ambiente = shell::ConfiguracaoFiscal::NFeEmProducao(contexto.ConfigAtual())
                                      ? TVIVoTipoAmbiente::taProducao
                                      : TVIVoTipoAmbiente::taHomologacao;
    conf.Geral().setModeloDF(modelo);
    conf.Geral().VersaoDF = TpcnVersaoDF::ve400;
    conf.Geral().VersaoQRCode = TpcnVersaoQrCode::veqr200;
    return c;
}

FabricaDeComponente FabricaPadrao(shell::IContextoDoMenu &contexto)
{
    return [&contexto](const TT_EMP &empresa, TpcnModeloDF modelo) {
        return ComponenteConfigurado(contexto, empresa, modelo);
    };
}

} // namespace vx::nfe
