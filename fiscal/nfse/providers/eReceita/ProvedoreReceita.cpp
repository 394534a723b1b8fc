#include "fiscal/nfse/providers/eReceita/ProvedoreReceita.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProvidereReceita202::TVIVoNFSeProvidereReceita202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                definicao.sections().isEmpty() ? vx::IniFile::fromText(DefinicaoPadrao()) : definicao),
      m_ssl(ssl)
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
}

QString TVIVoNFSeProvidereReceita202::DefinicaoPadrao()
{
    return QStringLiteral(R"([Geral]
Identificador=Id
VersaoDados=2.02
PastaSchemas=abrasf-2/2.02
Transporte=soap11
Cabecalho=<cabecalho xmlns="http://www.abrasf.org.br/nfse.xsd" versao="2.02"><versaoDados>%VersaoDados%</versaoDados></cabecalho>
Servicos=EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,CancelarNfse,SubstituirNfse
ConsultaSitLote=0
ConsultaLote=0
[Assinar]
IncluirURI=1
Rps=1
RpsGerarNFSe=1
[XmlRps]
xmlns=http://www.abrasf.org.br/nfse.xsd
DocElemento=Rps
InfElemento=InfDeclaracaoPrestacaoServico
[RecepcionarSincrono]
xmlns=http://www.abrasf.org.br/nfse.xsd
DocElemento=EnviarLoteRpsSincronoEnvio
InfElemento=LoteRps
Assinar=1
Schema=nfse_v2_02.xsd
Operacao=RecepcionarLoteRpsSincrono
[Recepcionar]
xmlns=http://www.abrasf.org.br/nfse.xsd
DocElemento=EnviarLoteRpsEnvio
InfElemento=LoteRps
Assinar=1
Schema=nfse_v2_02.xsd
Operacao=RecepcionarLoteRps
[GerarNFSe]
xmlns=http://www.abrasf.org.br/nfse.xsd
DocElemento=GerarNfseEnvio
Schema=nfse_v2_02.xsd
Operacao=GerarNfse
[ConsultarNFSeRps]
xmlns=http://www.abrasf.org.br/nfse.xsd
DocElemento=ConsultarNfseRpsEnvio
Schema=nfse_v2_02.xsd
Operacao=ConsultarNfsePorRps
[CancelarNFSe]
xmlns=http://www.abrasf.org.br/nfse.xsd
DocElemento=Pedido
InfElemento=InfPedidoCancelamento
Assinar=1
Schema=nfse_v2_02.xsd
Operacao=CancelarNfse
[SubstituirNFSe]
xmlns=http://www.abrasf.org.br/nfse.xsd
DocElemento=SubstituirNfseEnvio
Schema=nfse_v2_02.xsd
Operacao=SubstituirNfse
)");
}

void TVIVoNFSeProvidereReceita202::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProvidereReceita202"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProvidereReceita202>(c, s, d);
                                   });
}

bool TVIVoNFSeProvidereReceita202::producao()
{
    return Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProvidereReceita202::CriarTransporte()
{
    // Read at every operation, so a change of environment takes both.
    const EnderecosDoAmbiente e = EnderecosDoAmbiente::Exigir(ConfigWebServices, producao());
    m_ssl.UseCertificateHTTP = false;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [e](const ChamadaNFSe &c) {
            return T::OperacaoAbrasf(c, u"nfs:"_s + c.Operacao + u"Request"_s, u"nfs:"_s, e.AcaoBase + c.Operacao,
                                     {u"xmlns:nfs=\""_s + T::ComoAtributo(e.NameSpace) + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &) { return T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}); });
}

void TVIVoNFSeProvidereReceita202::PrepararEmitir(TNFSeEmiteResponse &r)
{
    EnderecosDoAmbiente::Exigir(ConfigWebServices, producao());
    TVIVoNFSeProviderABRASFv2::PrepararEmitir(r);
}

void TVIVoNFSeProvidereReceita202::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    EnderecosDoAmbiente::Exigir(ConfigWebServices, producao());
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
}

void TVIVoNFSeProvidereReceita202::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    EnderecosDoAmbiente::Exigir(ConfigWebServices, producao());
    TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProvidereReceita202::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_eReceita202>(*this, nfse);
    ConfigurarEscritor(*w);
    return w;
}

TNFSeW_eReceita202::TNFSeW_eReceita202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_eReceita202::Configuracao();
}

void TNFSeW_eReceita202::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrAliquota = 1;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
}

} // namespace vx::nfse
