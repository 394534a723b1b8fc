/*
 * Asks the tax authority whether its service is running and turns the outcome into one line of
 * text for the screen. The settings are first written into the caller's component, which keeps
 * them afterwards, and then the status service is executed. A refused query and a standard
 * exception both end in the same prefix followed by a reason.
 */
#include "sales/counter/StatusDaSefaz.h"
#include "core/util/AmbienteFiscal.h"

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/component/WebServices.h"
#include "fiscal/nfe/envio/CertificadoDaEmpresa.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

const QString NaoValidado = u"Status do Serviço não validado! Erro :"_s;

void preparar(nfe::TVIVoNFe &componente, const TT_EMP &empresa, const TT_CONFIG &config)
{
    using namespace vx::nfe;
    TConfiguracoesNFe &c = componente.Configuracoes();
    c.WebServices().setUF(empresa.ESTEMP().trimmed());
    c.WebServices().Ambiente = vx::NFeEmProducao(config.MODONFE()) ? TVIVoTipoAmbiente::taProducao
                                                                : TVIVoTipoAmbiente::taHomologacao;
    const QString versao = config.VERSAONFE().trimmed();
    if (versao == u"3.10"_s)
        c.Geral().VersaoDF = TpcnVersaoDF::ve310;
    else if (versao == u"4.00"_s)
        c.Geral().VersaoDF = TpcnVersaoDF::ve400;
    c.Geral().VersaoQRCode = TpcnVersaoQrCode::veqr200;
    c.Geral().setModeloDF(TpcnModeloDF::moNFCe);
    // No certificate store here: the company's A1 file and its password.
    c.Certificados().setNumeroSerie(empresa.CERTIFICADO());
    nfe::AplicarCertificadoDaEmpresa(empresa, c);
}

} // namespace

QString ConsultarStatusDaSefaz(nfe::TVIVoNFe &componente, const TT_EMP &empresa, const TT_CONFIG &config)
{
    // The preparation is inside the try too, so a standard exception raised while applying the
    // certificate also comes back as text.
    try {
        preparar(componente, empresa, config);
        nfe::TNFeStatusServico &st = componente.WebServices().StatusServico;
        if (!st.Executar()) {
            // A positive cStat means there is a status code to show with its reason; otherwise the
            // component's own message is used.
            const QString motivo = st.cStat() > 0 ? u"%1 - %2"_s.arg(st.cStat()).arg(st.xMotivo()) : st.Msg().trimmed();
            return NaoValidado + motivo;
        }
        return u"Status do Serviço: %1 - %2"_s.arg(st.cStat()).arg(st.xMotivo());
    } catch (const std::exception &e) {
        return NaoValidado + dfe::MensagemDaExcecao(e);
    }
}

} // namespace vx::sales
