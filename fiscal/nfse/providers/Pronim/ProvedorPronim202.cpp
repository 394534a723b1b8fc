/*
 * Adapts the ABRASF v2 provider at two points: the writer sets its occurrence switches from the
 * note just before generating the XML, and the message loses its default namespace once it has
 * been validated.
 */
#include "fiscal/nfse/providers/Pronim/ProvedorPronim202.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

void TVIVoNFSeProviderPronim202::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderPronim202>(u"TVIVoNFSeProviderPronim202"_s);
}

void TVIVoNFSeProviderPronim202::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem);
    // With errors or an empty message there is nothing to strip or sign.
    if (!r.Erros.isEmpty() || r.ArquivoEnvio.isEmpty())
        return;
    const QString semDeclaracao =
        QString(r.ArquivoEnvio).remove(u" xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s);
    // If no declaration was removed the text is unchanged, so the signature it carries still fits
    // and no second signing is made.
    if (semDeclaracao == r.ArquivoEnvio)
        return;
    r.ArquivoEnvio = semDeclaracao;
    AssinarDeNovo(r, mensagem);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderPronim202::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_Pronim202>(*this, nfse,
                                              !ConfigGeral().Params.TemParametro(u"NaoSuprimirDecimais"_s));
}

bool TNFSeW_Pronim202::GerarXml()
{
    Opcoes().SuprimirDecimais = m_suprimirDecimais;
    // A writer serves one note: the switches follow that note alone.
    const bool retido = NFSe.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao;
    // The switch is only ever raised here; for other notes the configured value stands.
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim || retido)
        NrOcorrAliquota = 1;
    if (!retido)
        NrOcorrRespRetencao = -1;
    if (NFSe.Tomador.Endereco.CodigoMunicipio != u"9999999"_s)
        NrOcorrCodigoPaisTomador = -1;
    return TNFSeW_ABRASFv2::GerarXml();
}

} // namespace vx::nfse
