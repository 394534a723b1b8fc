/*
 * Adapts the ABRASF 2 layout to a service with two operations, the unit send and the query by RPS.
 * The constructor and the default definition restrict the provider to those two, and the writer
 * reduces the RPS in two stages: occurrence settings before generation, then removal of nodes from
 * the finished tree. The query message is built by the base class and cut down afterwards as text.
 * The transport wraps each message according to its operation and cleans the reply taken from
 * outputXML.
 */
#include "fiscal/nfse/providers/MegaSoft/ProvedorMegaSoft.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// Used for both the message namespace and the header's xmlns, so that the two cannot drift apart.
const QString kNsEsquema = u"http://nfse.megasoft.example/xsd/nfse_v01.xsd"_s;

} // namespace

TVIVoNFSeProviderMegaSoft200::TVIVoNFSeProviderMegaSoft200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TProvedorABRASFv2ComNameSpace(configuracoes, ssl, definicao)
{
    // Unit mode has to agree with the Servicos list of DefinicaoPadrao, which offers no batch
    // service. The disabled note query likewise appears there as ConsultaNFSe=0, so change both
    // places together.
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    ConfigGeral().ConsultaNFSe = false;
    // The system's notes carry no Simples Nacional option to print.
    ConfigGeral().ImprimirOptanteSN = false;
    ConfigAssinar.RpsGerarNFSe = true;
    ConfigSchemas.SeInstalado = true;
}

// The system's schema "nfse_v01.xsd" does not come with the program: where
// the shop installed it (MegaSoft/2.00 below the schemas' root) the unit
// send and the RPS query are checked against it and one that breaks it is
// refused (X800); without it they go with the X800 alert that says so.
QString TVIVoNFSeProviderMegaSoft200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    // This version matches the one written in the header below; the 2.00 in the schema folder is a
    // separate value.
    d.Versao = u"1.00"_s;
    d.PastaSchemas = u"MegaSoft/2.00"_s;
    d.Schema = u"nfse_v01.xsd"_s;
    d.NameSpace = kNsEsquema;
    d.Cabecalho = u"<cabecalho xmlns=\""_s + kNsEsquema + u"\" versao=\"1.00\"><versaoDados>1.00</versaoDados></cabecalho>"_s;
    d.Servicos = u"EnviarUnitario,ConsultarRps"_s;
    d.GeralExtra = u"NameSpaceServico=http://ws.megasoft.example\nConsultaNFSe=0\n"_s;
    d.Secoes = {u"GerarNFSe"_s, u"ConsultarNFSeRps"_s};
    return d.Texto();
}

void TVIVoNFSeProviderMegaSoft200::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderMegaSoft200>(u"TVIVoNFSeProviderMegaSoft200"_s); }

// Cuts from the opening Serie tag up to the closing IdentificacaoRps tag, which stays. With Numero
// 12, Serie A and Tipo 1 in that order, only Numero 12 remains in the group. The search is for
// literal text, so Numero must come before Serie, and a message lacking either tag is returned
// unchanged.
QString TVIVoNFSeProviderMegaSoft200::SoONumeroDoRps(const QString &mensagem)
{
    const qsizetype i = mensagem.indexOf(u"<Serie>"_s);
    const qsizetype f = i < 0 ? -1 : mensagem.indexOf(u"</IdentificacaoRps>"_s, i);
    return f < 0 ? mensagem : mensagem.left(i) + mensagem.mid(f);
}

void TVIVoNFSeProviderMegaSoft200::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    // The base must run first, since it fills the ArquivoEnvio that is shortened next.
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
    r.ArquivoEnvio = SoONumeroDoRps(r.ArquivoEnvio);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderMegaSoft200::CriarTransporte()
{
    using T = TransporteSoapDaCidade;
    return TransporteDoServico(
        ConfigGeral().UseCertificateHTTP,
        [](const ChamadaNFSe &c, const QString &ns) {
            // The unit send carries header and message in CDATA, the query escaped.
            const TPortador portador =
                c.Operacao == u"GerarNfse"_s ? TPortador::CabecalhoEDados : TPortador::CabecalhoEDadosEscapados;
            // For GerarNfse the element is ws:GerarNfseRequest, while the action is the service
            // namespace followed by /GerarNfse, without the Request suffix.
            return T::OperacaoNoPrefixo(u"ws"_s, c.Operacao + u"Request"_s,
                                        EmbalarMensagem(portador, c.Mensagem, c.Cabecalho), ns,
                                        ns + u'/' + c.Operacao);
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            return AplicarLimpeza({u"DecodificarEntidadesXml"_s, u"RemoverDeclaracaoXml"_s, u"NormalizarQuebrasDeLinha"_s,
                                   u"RemoverEspacosEntreTags"_s},
                                  T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}));
        });
}

TNFSeW_MegaSoft200::TNFSeW_MegaSoft200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_MegaSoft200::Configuracao();
}

void TNFSeW_MegaSoft200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    FormatoCompetencia = vx::dfe::TVIVoTipoCampo::tcDatHor;
    // In this writer -1 leaves a field out, 1 always writes it and 0 leaves it to the content.
    NrOcorrSerieRPS = NrOcorrTipoRPS = -1;
    NrOcorrCompetencia = NrOcorrRegimeEspecialTributacao = NrOcorrOptanteSimplesNacional = NrOcorrIncentCultural = -1;
    NrOcorrValorIss = -1;
    NrOcorrRespRetencao = NrOcorrItemListaServico = NrOcorrCodigoCNAE = -1;
    // The layout has two places for these fields. Closing the first and opening the second moves
    // them after the city without writing them twice; the taker's CEP is switched in the same way
    // below.
    NrOcorrCodTribMun_1 = NrOcorrDiscriminacao_1 = -1;
    NrOcorrCodTribMun_2 = 0;
    NrOcorrDiscriminacao_2 = 1;
    NrOcorrInfAdicional = 0;
    NrOcorrCodigoPaisServico = NrOcorrExigibilidadeISS = NrOcorrMunIncid = -1;
    NrOcorrUFTomador = NrOcorrCodigoPaisTomador = NrOcorrCepTomador = -1;
    NrOcorrCepTomador_2 = 0;
}

// The taker's contact and the RPS status are never written, whatever the
// note holds.
bool TNFSeW_MegaSoft200::GerarXml()
{
    // The nodes to drop exist only once the base has built the tree. Its result is returned
    // unchanged, as the removals do not affect success.
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    vx::dfe::TVIVoXmlNode *raiz = Document().Root();
    vx::dfe::TVIVoXmlNode *inf = raiz ? raiz->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    // Without a root or a declaration group there is nothing to remove.
    if (!inf)
        return ok;
    if (vx::dfe::TVIVoXmlNode *rps = inf->Childrens().FindAnyNs(u"Rps"_s))
        if (vx::dfe::TVIVoXmlNode *status = rps->Childrens().FindAnyNs(u"Status"_s))
            rps->Childrens().Remove(status);
    // The taker's group is looked up under both names, and a missing group or contact is simply
    // skipped.
    for (const QString &grupo : {u"Tomador"_s, u"TomadorServico"_s})
        if (vx::dfe::TVIVoXmlNode *tomador = inf->Childrens().FindAnyNs(grupo))
            if (vx::dfe::TVIVoXmlNode *contato = tomador->Childrens().FindAnyNs(u"Contato"_s))
                tomador->Childrens().Remove(contato);
    return ok;
}

} // namespace vx::nfse
