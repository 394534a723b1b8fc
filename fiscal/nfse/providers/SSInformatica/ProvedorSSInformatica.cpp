/*
 * Adapts the shared ABRASF 2.03 provider to a service that wants a WS-Security user token in the
 * SOAP header of each call. The transport checks the operation, builds the call, and then fills
 * the header with a token made at that moment from the issuer's settings. The reply is unwrapped
 * by a path that depends on the operation. A user name must be configured, which the credential
 * check enforces.
 */
#include "fiscal/nfse/providers/SSInformatica/ProvedorSSInformatica.h"

#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

const QString kNsServico = u"http://nfse.abrasf.org.br"_s;
const QString kSecext = u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd"_s;
const QString kUtility = u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd"_s;
const QString kTexto = u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText"_s;
const QString kBase64 = u"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary"_s;

// Latin-1 is enough, since Base64 text is plain ASCII.
QString base64(const QByteArray &b) { return QString::fromLatin1(b.toBase64()); }

// The reply element of each operation; the unit send's answer sits one
// step deeper, inside nfseDadosMsg.
QStringList caminhoDaResposta(const QString &operacao)
{
    RespostaAbrasfDaOperacao(operacao); // an operation outside the ten stops here
    return operacao == u"GerarNfse"_s ? QStringList{u"outputXML"_s, u"nfseDadosMsg"_s} : QStringList{u"outputXML"_s};
}

} // namespace

TVIVoNFSeProviderSSInformatica203::TVIVoNFSeProviderSSInformatica203(TConfiguracoesNFSe &configuracoes,
                                                                     vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TProvedorABRASFv2ComCredencial(configuracoes, ssl, definicao)
{
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderSSInformatica203::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.03"_s, u"abrasf-2/2.03"_s, u"nfse_v2-03.xsd"_s);
    // An extra line for the general section of the definition text, so it brings its own line end.
    d.GeralExtra = u"RequerLogin=1\n"_s;
    // Only the RPS is signed.
    d.AssinarLote = d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderSSInformatica203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSSInformatica203>(u"TVIVoNFSeProviderSSInformatica203"_s);
}

// Has no clock or random source of its own: the same four inputs give the same token, and
// NovoToken supplies the changing ones.
TVIVoNFSeProviderSSInformatica203::Token TVIVoNFSeProviderSSInformatica203::MontarToken(const QString &usuario,
                                                                                     const QString &cnpj,
                                                                                     const QString &criado,
                                                                                     quint32 numero)
{
    Token t;
    // The number is encoded as its decimal digits, not as its four bytes: 12345 becomes the text
    // "12345" and then "MTIzNDU=".
    t.nonce = base64(QByteArray::number(numero));
    t.criado = criado;
    t.senha = base64(cnpj.toUtf8());
    // Hashes the encoded nonce, the creation time and the encoded password in this order, so those
    // three must be set before it. Another order would give another id.
    t.id = base64(QCryptographicHash::hash((t.nonce + t.criado + t.senha).toUtf8(), QCryptographicHash::Sha1));
    using T = TransporteSoapDaCidade;
    // The user name is free text and is escaped. The Base64 values need no escaping, as their
    // alphabet has no character that is special in XML. The creation time is inserted as received.
    t.bloco = u"<wsse:Security soapenv:mustUnderstand=\"1\" xmlns:wsse=\""_s + kSecext + u"\" xmlns:wsu=\""_s + kUtility
              + u"\"><wsse:UsernameToken wsu:Id=\"UsernameToken-"_s + t.id + u"\"><wsse:Username>"_s
              + T::ComoTexto(usuario) + u"</wsse:Username><wsse:Password Type=\""_s + kTexto + u"\">"_s + t.senha
              + u"</wsse:Password><wsse:Nonce EncodingType=\""_s + kBase64 + u"\">"_s + t.nonce
              + u"</wsse:Nonce><wsu:Created>"_s + t.criado + u"</wsu:Created></wsse:UsernameToken></wsse:Security>"_s;
    return t;
}

TVIVoNFSeProviderSSInformatica203::Token TVIVoNFSeProviderSSInformatica203::NovoToken(const QString &usuario,
                                                                                   const QString &cnpj,
                                                                                   const QString &uf)
{
    // Taken once, before the token is built. The nonce number drawn below lies between 0 and
    // 99999998, as the upper limit of bounded is excluded.
    const QDateTime agora = QDateTime::currentDateTime();
    // The instant of now, told in the state's offset, whatever the terminal's zone.
    const QString criado = vx::dfe::FusoHorario::DataHoraNaUF(uf, agora);
    // The system's cryptographic generator: a nonce nobody can foresee.
    return MontarToken(usuario, cnpj, criado, QRandomGenerator::system()->bounded(99999999U));
}

bool TVIVoNFSeProviderSSInformatica203::ExigirCredencial(TNFSeWebserviceResponse &r) const
{
    // Configuracoes() is not const, hence the cast; the settings are only read here.
    TConfiguracoesNFSe &c = const_cast<TVIVoNFSeProviderSSInformatica203 *>(this)->Configuracoes();
    if (c.Geral().Emitente.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Usuário do SS Informática não informado nas configurações do emitente (WSUser)."_s);
    // False as well when the response already had errors on entry, not just when the user name is
    // blank.
    return r.Erros.isEmpty();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSSInformatica203::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    // The first lambda keeps `this`, so the provider must outlive the transport it creates.
    return std::make_unique<T>(
        m_ssl,
        [this](const ChamadaNFSe &c) {
            // Called for its check alone; the path it returns is used only when the reply arrives.
            caminhoDaResposta(c.Operacao); // an operation the system does not offer stops here
            DadosDoFio d = T::OperacaoAbrasf(c, u"nfse:"_s + c.Operacao + u"Request"_s, {},
                                             kNsServico + u'/' + c.Operacao, {u"xmlns:nfse=\""_s + kNsServico + u'"'});
            // Built for this call from the settings of this moment.
            TConfiguracoesNFSe &cfg = Configuracoes();
            const TEmitenteConfNFSe &e = cfg.Geral().Emitente;
            // Goes in after the call is built and fills its header with the token block. The user
            // name is trimmed as in the credential check, and a repeated call gets a new time and
            // nonce.
            d.Cabecalho = NovoToken(e.WSUser.trimmed(), e.CNPJ, cfg.WebServices().UF()).bloco;
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            return T::ConteudoPeloCaminho(corpo, caminhoDaResposta(c.Operacao));
        });
}

TNFSeW_SSInformatica203::TNFSeW_SSInformatica203(TVIVoNFSeXProvider &provedor, TNFSe &nfse)
    : TNFSeW_ABRASFv2(provedor, nfse)
{
    // Needed because the base constructor runs before this class's override can be reached.
    TNFSeW_SSInformatica203::Configuracao();
}

void TNFSeW_SSInformatica203::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    // Two places for the rate in all cases, set after the base so that its choice does not
    // prevail.
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
}

} // namespace vx::nfse
