#include "fiscal/nfse/providers/Saatri/ProvedorSaatri.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/IdDoRpsABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

const QString kSecext = u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd"_s;
const QString kUtility = u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd"_s;
const QString kPasswordText =
    u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText"_s;

} // namespace

TVIVoNFSeProviderSaatri201::TVIVoNFSeProviderSaatri201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                       const vx::IniFile &definicao)
    : TVIVoNFSeProviderSaatri201(configuracoes, ssl, definicao, u"2.01"_s)
{
}

TVIVoNFSeProviderSaatri201::TVIVoNFSeProviderSaatri201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                       const vx::IniFile &definicao, const QString &versao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao(versao))),
      m_ssl(ssl)
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().Autenticacao.RequerLogin = true;
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = ConfigAssinar.RpsSubstituirNFSe = true;
}

QString TVIVoNFSeProviderSaatri201::DefinicaoPadrao(const QString &versao)
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = versao;
    d.PastaSchemas = u"abrasf-2/"_s + versao;
    d.Schema = versao == u"2.01"_s ? u"nfse_v2_01.xsd"_s : u"nfse_v2-03.xsd"_s;
    // Every operation of the layout, the four queries among them.
    d.Servicos = TodosOsServicosABRASFv2();
    return d.Texto();
}

void TVIVoNFSeProviderSaatri201::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderSaatri201>(u"TVIVoNFSeProviderSaatri201"_s); }

TVIVoNFSeProviderSaatri203::TVIVoNFSeProviderSaatri203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                       const vx::IniFile &definicao)
    : TVIVoNFSeProviderSaatri201(configuracoes, ssl, definicao, u"2.03"_s)
{
}

void TVIVoNFSeProviderSaatri203::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderSaatri203>(u"TVIVoNFSeProviderSaatri203"_s); }

// The values are escaped: a password holding "<" or "&" reaches the city
// as typed instead of breaking the envelope.
QString TVIVoNFSeProviderSaatri201::DadosUsuario(const QString &usuario, const QString &senha)
{
    using T = TransporteSoapDaCidade;
    return u"<wsse:Security soapenv:mustUnderstand=\"1\" xmlns:wsse=\""_s + kSecext + u"\" xmlns:wsu=\""_s + kUtility
           + u"\"><wsse:UsernameToken wsu:Id=\"UsernameToken-18\"><wsse:Username>"_s + T::ComoTexto(usuario)
           + u"</wsse:Username><wsse:Password Type=\""_s + kPasswordText + u"\">"_s + T::ComoTexto(senha)
           + u"</wsse:Password></wsse:UsernameToken></wsse:Security>"_s;
}

bool TVIVoNFSeProviderSaatri201::exigirLogin(TNFSeWebserviceResponse &r)
{
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    if (e.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
    if (e.WSSenha().isEmpty())
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
    return r.Erros.isEmpty();
}

void TVIVoNFSeProviderSaatri201::PrepararEmitir(TNFSeEmiteResponse &r)
{
    if (exigirLogin(r))
        TVIVoNFSeProviderABRASFv2::PrepararEmitir(r);
}

void TVIVoNFSeProviderSaatri201::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (exigirLogin(r))
        TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
}

void TVIVoNFSeProviderSaatri201::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (exigirLogin(r))
        TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSaatri201::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = false;
    using T = TransporteSoapDaCidade;
    const QString ns = u"http://nfse.abrasf.org.br"_s;
    // Built at every call from the settings of that moment; the password is
    // masked in every saved copy.
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    const QString seguranca = DadosUsuario(e.WSUser, e.WSSenha());
    return std::make_unique<T>(
        m_ssl,
        [ns, seguranca](const ChamadaNFSe &c) {
            DadosDoFio d = T::OperacaoAbrasf(c, u"nfse:"_s + c.Operacao + u"Request"_s, {}, ns + u"/Infse/"_s + c.Operacao,
                                             {u"xmlns:nfse=\""_s + ns + u'"'});
            d.Cabecalho = seguranca;
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            // The path is walked first, so a declaration inside the escaped
            // reply never sits in the middle of the document being read.
            return AplicarLimpeza({u"NormalizarQuebrasDeLinha"_s, u"DecodificarEntidadesXml"_s},
                                  T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}));
        },
        QStringList{e.WSSenha()});
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSaatri201::CriarEscritor(TNFSe &nfse)
{
    std::unique_ptr<TNFSeWClass> w;
    if (ConfigWebServices.VersaoDados == u"2.03"_s)
        w = std::make_unique<TNFSeW_Saatri203>(*this, nfse);
    else
        w = std::make_unique<TNFSeW_Saatri201>(*this, nfse);
    ConfigurarEscritor(*w);
    return w;
}

TNFSeW_Saatri201::TNFSeW_Saatri201(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_Saatri201::Configuracao();
}

void TNFSeW_Saatri201::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrValorIss = 1;
    NrOcorrAliquota = 1;
}

void TNFSeW_Saatri201::DefinirIDDeclaracao()
{
    NFSe.InfID.ID = u"Declaracao_"_s + vx::TextFold::digitsOnly(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj);
}

bool TNFSeW_Saatri201::GerarXml()
{
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    MarcarIdDoRps(Document().Root(), NFSe, Provider());
    return ok;
}

} // namespace vx::nfse
