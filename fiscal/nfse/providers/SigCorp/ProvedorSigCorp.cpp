/*
 * Adapts the shared ABRASF 2.x provider to the 2.04 and 2.03 services of one city system, changing
 * the definition, the SOAP wrapping, the writer's settings and, for 2.03, how dates are read. Each
 * CriarTransporte hands the transport two lambdas: one turns a call into the request body and
 * action, the other takes the escaped ABRASF answer out of the reply. Both lambdas of a pair map
 * the operation through the same helper, so the request element and the reply's Result element
 * stay in step. The 2.04 namespace comes from the city table and its absence is an error; the 2.03
 * namespace is fixed.
 */
#include "fiscal/nfse/providers/SigCorp/ProvedorSigCorp.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"

#include <QHash>
#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

// The row behind Linha() is dereferenced before the base is built, so the configuration must
// already have its city chosen. m_ssl is only a reference, which means the TDFeSSL object has to
// outlive this provider.
TVIVoNFSeProviderSigCorp204::TVIVoNFSeProviderSigCorp204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // Assigned after the base constructor has run, so these values replace whatever it set for the
    // same options.
    ConfigGeral().QuebradeLinha = u"|"_s;
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

// DefinicaoComTodosOsServicos supplies the whole layout and the assignments below change only what
// this city does differently. The constructor passes the resulting text to DefinicaoOuPadrao
// together with the definition it received.
QString TVIVoNFSeProviderSigCorp204::DefinicaoPadrao()
{
    // Every operation of the layout, the four queries among them.
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.04"_s, u"abrasf-2/2.04"_s, u"nfse_v2-04.xsd"_s);
    d.ConsultaDeLote = true;
    // The batch's CpfCnpj and InscricaoMunicipal inside "Prestador".
    d.GeralExtra = u"GerarPrestadorLoteRps=1\n"_s;
    // The substitution is signed as a whole message, over the signed
    // cancellation; the RPS inside it goes unsigned.
    d.AssinarSubstituicao = true;
    d.AssinarRpsSubstituicao = false;
    return d.Texto();
}

void TVIVoNFSeProviderSigCorp204::Registrar()
{
    RegistrarMembroABRASFv2<TVIVoNFSeProviderSigCorp204>(u"TVIVoNFSeProviderSigCorp204"_s);
}

// Blanks around the number are accepted, so " 1 " gives 1. An empty text, "abc" or "1.0" fails the
// conversion and gives 0, which CriarTransporte treats as the form without a header.
int TVIVoNFSeProviderSigCorp204::SubVersao(const QString &valor)
{
    bool ok = false;
    const int v = valor.trimmed().toInt(&ok);
    return ok ? v : 0;
}

namespace {

// The action of each operation where it is not the operation's own name.
QString acaoSigCorp(const QString &operacao)
{
    if (operacao == u"ConsultarNfsePorFaixa"_s)
        return u"ConsultarNfseFaixa"_s;
    return operacao;
}

} // namespace

// The lambdas capture ns, base and comCabecalho by value, so they do not depend on this call's
// locals, and a later change of environment reaches only the next transport made. With namespace
// "urn:x" and no SoapAction, ConsultarNfsePorFaixa is sent with the action
// "urn:x#ConsultarNfseFaixa".
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSigCorp204::CriarTransporte()
{
    // The SSL object is shared by reference, so the option is copied again for each transport
    // instead of trusting what an earlier call left in it.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // Read at each call: the environment and the city's entry of that moment.
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const TWebserviceInfo &info = producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao;
    const QString ns = info.NameSpace.trimmed();
    // Without the city's namespace no operation of the system can be named.
    if (ns.isEmpty())
        throw EVIVoNFSeException(u"Não informado o namespace do serviço da cidade (%1) na tabela de cidades da NFS-e."_s.arg(
            producao ? u"ProNameSpace"_s : u"HomNameSpace"_s));
    // A SoapAction made only of blanks counts as absent and falls back to the namespace.
    const QString base = info.SoapAction.trimmed().isEmpty() ? ns : info.SoapAction.trimmed();
    const bool comCabecalho = SubVersao(ConfigGeral().Params.ValorParametro(u"SubVersao"_s)) == 1;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [ns, base, comCabecalho](const ChamadaNFSe &c) {
            const QString a = acaoSigCorp(c.Operacao);
            const QStringList declaracao{u"xmlns:ws=\""_s + ns + u'"'};
            if (comCabecalho)
                return T::OperacaoAbrasf(c, u"ws:"_s + a + u"Request"_s, {}, base + u'#' + a, declaracao);
            DadosDoFio d;
            // In CDATA the message's own tags travel as text and are not parsed as part of the
            // envelope. For GerarNfse the body is "<ws:GerarNfse><xml>...</xml></ws:GerarNfse>",
            // with no "Request" after the name.
            d.Mensagem = u"<ws:"_s + a + u"><xml>"_s + vx::dfe::EnvolverEmCDATA(c.Mensagem) + u"</xml></ws:"_s + a + u'>';
            d.Acao = base + u'#' + a;
            d.NameSpaces = declaracao;
            return d;
        },
        [comCabecalho](const QString &corpo, const ChamadaNFSe &c) {
            // Two names are needed here: the element holding the reply uses the mapped action,
            // while the ABRASF answer inside it is found from the original operation. Without a
            // header, ConsultarNfsePorFaixa is looked up under "ConsultarNfseFaixaResult".
            const QString a = acaoSigCorp(c.Operacao);
            const QString resposta = RespostaAbrasfDaOperacao(c.Operacao);
            return LerRespostaEscapada(corpo, comCabecalho ? QStringList{u"outputXML"_s} : QStringList{a + u"Result"_s},
                                       resposta);
        });
}

// The layout's own checks come first, and when they fail the namespace is not examined. The
// environment is chosen exactly as in CriarTransporte; the two must stay alike, or a login
// accepted here could still end in the exception thrown there.
bool TVIVoNFSeProviderSigCorp204::ChecarLogin(TNFSeWebserviceResponse &r)
{
    if (!TVIVoNFSeProviderABRASFv2::ChecarLogin(r))
        return false;
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const TWebserviceInfo &info = producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao;
    if (info.NameSpace.trimmed().isEmpty()) {
        r.Erro(u"X146"_s, u"A cidade não informa %1 na tabela de cidades: o sistema SigCorp usa esse valor como namespace "
                          u"e ação do serviço."_s.arg(producao ? u"ProNameSpace"_s : u"HomNameSpace"_s));
        return false;
    }
    return true;
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSigCorp204::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_SigCorp204>(*this, nfse);
}

// While the base part is being constructed a virtual call resolves to the base's version, so this
// override has to be run from here. The qualified name shows that a class derived from this one
// would need the same call in its own constructor.
TNFSeW_SigCorp204::TNFSeW_SigCorp204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_SigCorp204::Configuracao();
}

// The base settings are loaded first and then overridden; in the reverse order the base would undo
// the values below.
void TNFSeW_SigCorp204::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrInformacoesComplemetares = 0;
    NrOcorrCepTomador = 1;
    NrOcorrAliquota = 1;
    NrOcorrCodigoPaisTomador = -1;
    TagTomador = u"TomadorServico"_s;
}

// As in 2.04, the city's row must exist before construction and the TDFeSSL object must outlive
// the provider.
TVIVoNFSeProviderSigCorp203::TVIVoNFSeProviderSigCorp203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().QuebradeLinha = u"|"_s;
    ConfigWebServices.AtribVerLote = u"versao"_s;
    // The city writes the batch's reception month first.
    FpFormatoDataRecebimento = vx::dfe::TVIVoTipoCampo::tcDatUSA;
}

// The static local lives until the program ends, so the returned reference stays valid. The
// value's final slash matters: CriarTransporte appends the element name straight after it to form
// the action, with no "#" between them.
const QString &TVIVoNFSeProviderSigCorp203::NameSpaceDoServico()
{
    static const QString ns = u"http://tempuri.org/"_s;
    return ns;
}

QString TVIVoNFSeProviderSigCorp203::DefinicaoPadrao()
{
    // Every operation of the layout, the four queries among them.
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.03"_s, u"abrasf-2/2.03"_s, u"nfse_v2-03.xsd"_s);
    d.ConsultaDeLote = true;
    // The RPS and the cancellation are signed, the batch is not.
    d.AssinarLote = false;
    d.AssinarRpsSubstituicao = false;
    return d.Texto();
}

void TVIVoNFSeProviderSigCorp203::Registrar()
{
    RegistrarMembroABRASFv2<TVIVoNFSeProviderSigCorp203>(u"TVIVoNFSeProviderSigCorp203"_s);
}

// The date must fill the first ten characters of the trimmed text. "05/10/2023 14:30:00" is 5
// October under "CancDDMMAAAA" and 10 May under "CancMMDDAAAA". A "T" before the time is dropped
// and only hh:mm:ss is read, so what follows the seconds is ignored. A missing or unreadable time
// gives midnight and does not reject the date.
QDateTime TVIVoNFSeProviderSigCorp203::DataDaResposta(const QString &texto, const QString &formatoData,
                                                      const QString &chave)
{
    const QString t = texto.trimmed();
    const QString data = t.left(10), resto = t.mid(10).trimmed().remove(u'T');
    // Each key is searched with its own prefix, so one parameter can mix orders:
    // "CancDDMMAAAA,RpsMMDDAAAA" reads cancellations day first, RPS dates month first and NFSe
    // dates year first.
    QString mascara = u"yyyy/MM/dd"_s;
    if (formatoData.contains(chave + u"DDMMAAAA"_s, Qt::CaseInsensitive))
        mascara = u"dd/MM/yyyy"_s;
    if (formatoData.contains(chave + u"MMDDAAAA"_s, Qt::CaseInsensitive))
        mascara = u"MM/dd/yyyy"_s;
    // The system writes its dates with "/" or "-" between the parts.
    const QDate d = QDate::fromString(QString(data).replace(u'-', u'/'), mascara);
    if (!d.isValid())
        return {};
    const QTime h = QTime::fromString(resto.left(8), u"hh:mm:ss"_s);
    return QDateTime(d, h.isValid() ? h : QTime(0, 0));
}

namespace {

// The element of each operation where it is not the operation's own name,
// and the ABRASF answer under its Result.
QString elementoSigCorp203(const QString &operacao)
{
    // Used for the request element, the action and the Result element alike. A new exception added
    // here therefore changes all three together.
    return operacao == u"CancelarNfse"_s ? u"CancelaNota"_s : operacao;
}

QString respostaSigCorp203(const QString &operacao)
{
    // The synchronous batch is answered as the asynchronous one, or under
    // its own name.
    if (operacao == u"RecepcionarLoteRpsSincrono"_s)
        return u"EnviarLoteRps"_s;
    return RespostaAbrasfDaOperacao(operacao);
}

// Reads an NFS-e with the issue dates in the city's order: each
// DataEmissao of the NFS-e ("NFSe...") and of its RPS ("Rps...") is put in
// the layout's form before the layout reads it.
class TNFSeR_SigCorp203 : public TNFSeR_ABRASFv2
{
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    // Rebuilds Arquivo piece by piece: the text between matches is copied as it is and only the
    // DataEmissao elements are replaced. This has to happen before the base LerXml, which reads
    // the rewritten text.
    bool LerXml() override
    {
        const QString formato = Provider().ConfigGeral().Params.ValorParametro(u"FormatoData"_s);
        // The backreference demands the same namespace prefix on the closing tag, and the content
        // may hold no "<", so only an element with plain text matches.
        static const QRegularExpression data(u"<((?:\\w+:)?)DataEmissao>([^<]*)</\\1DataEmissao>"_s);
        static const QRegularExpression abreRps(u"<(?:\\w+:)?Rps[ >]"_s), fechaRps(u"</(?:\\w+:)?Rps>"_s);
        QString texto = Arquivo, saida;
        qsizetype ate = 0;
        for (auto it = data.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString antes = texto.left(m.capturedStart());
            // A date belongs to the RPS when the last Rps tag opened before it has not been closed
            // yet. With neither tag before it both searches give -1, and the date counts as the
            // NFS-e's.
            const bool doRps = antes.lastIndexOf(abreRps) > antes.lastIndexOf(fechaRps);
            const QDateTime d = TVIVoNFSeProviderSigCorp203::DataDaResposta(m.captured(2), formato,
                                                                           doRps ? u"Rps"_s : u"NFSe"_s);
            saida += texto.mid(ate, m.capturedStart() - ate);
            // A date that cannot be read stays exactly as received. A readable one is written in
            // ISO form with its time, so "05/10/2023" read day first becomes
            // "2023-10-05T00:00:00".
            saida += d.isValid() ? u"<%1DataEmissao>%2</%1DataEmissao>"_s.arg(m.captured(1), d.toString(Qt::ISODate))
                                 : m.captured(0);
            ate = m.capturedEnd();
        }
        Arquivo = saida + texto.mid(ate);
        return TNFSeR_ABRASFv2::LerXml();
    }
};

} // namespace

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSigCorp203::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = false;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            const QString e = elementoSigCorp203(c.Operacao);
            return T::OperacaoAbrasf(c, u"tem:"_s + e, u"tem:"_s, NameSpaceDoServico() + e,
                                     {u"xmlns:tem=\""_s + NameSpaceDoServico() + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            return LerRespostaEscapada(corpo, {elementoSigCorp203(c.Operacao) + u"Result"_s},
                                       respostaSigCorp203(c.Operacao));
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSigCorp203::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_SigCorp203>(*this, nfse);
}

// The local reader class must be the one returned, since its LerXml is what applies FormatoData to
// the issue dates of a note.
std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderSigCorp203::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_SigCorp203>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

// The shared reading runs first to collect the reply's messages; RetCancelamento is then emptied,
// so what remains in it comes only from the confirmation walked below. Each missing level reports
// its own error and stops there.
void TVIVoNFSeProviderSigCorp203::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    // The messages as every reply of the layout has them.
    LerRetornoDoCancelamento(r);
    r.RetCancelamento = TRetCancelamento();
    TratarRespostaXml(r, [&](const vx::dfe::TVIVoXmlNode &raiz) {
        // Accepts a null parent and returns null, so lookups can be nested. A missing Cancelamento
        // and a missing Confirmacao therefore both arrive as a null conf and share the one X204
        // test.
        const auto filho = [](const vx::dfe::TVIVoXmlNode *n, const QString &nome) {
            return n ? n->Childrens().FindAnyNs(nome) : nullptr;
        };
        const vx::dfe::TVIVoXmlNode *ret = filho(&raiz, u"RetCancelamento"_s);
        if (!ret) {
            r.Erro(u"X209"_s, u"Retorno do Cancelamento não encontrado."_s);
            return;
        }
        const vx::dfe::TVIVoXmlNode *nfse = filho(ret, u"NfseCancelamento"_s);
        if (!nfse) {
            r.Erro(u"X210"_s, u"Nfse do Cancelamento não encontrada."_s);
            return;
        }
        const vx::dfe::TVIVoXmlNode *conf = filho(filho(nfse, u"Cancelamento"_s), u"Confirmacao"_s);
        if (!conf) {
            r.Erro(u"X204"_s, u"Confirmação do Cancelamento não encontrada."_s);
            return;
        }
        r.RetCancelamento.DataHora = DataDaResposta(TextoDoFilho(conf, u"DataHoraCancelamento"_s),
                                                    ConfigGeral().Params.ValorParametro(u"FormatoData"_s), u"Canc"_s);
        const vx::dfe::TVIVoXmlNode *inf = filho(filho(conf, u"Pedido"_s), u"InfPedidoCancelamento"_s);
        TPedidoCancelamento &p = r.RetCancelamento.Pedido;
        if (inf) {
            // The attribute holding the request's ID carries the configured Identificador when
            // signatures include the URI, otherwise it is "ID".
            const QString atributo = ConfigAssinar.IncluirURI ? ConfigGeral().Identificador : u"ID"_s;
            p.InfID.ID = inf->Attribute(atributo);
            p.CodigoCancelamento = TextoDoFilho(inf, u"CodigoCancelamento"_s);
            const vx::dfe::TVIVoXmlNode *id = filho(inf, u"IdentificacaoNfse"_s);
            p.IdentificacaoNfse.Numero = TextoDoFilho(id, u"Numero"_s);
            p.IdentificacaoNfse.Cnpj = TextoDoFilho(id, u"Cnpj"_s);
            p.IdentificacaoNfse.InscricaoMunicipal = TextoDoFilho(id, u"InscricaoMunicipal"_s);
            p.IdentificacaoNfse.CodigoMunicipio = TextoDoFilho(id, u"CodigoMunicipio"_s);
        }
        // Success needs both conditions: no error from the shared reading or from this walk, and a
        // confirmation date that DataDaResposta could read.
        if (r.Erros.isEmpty() && r.RetCancelamento.DataHora.isValid())
            r.RetCancelamento.Sucesso = u"S"_s;
    });
}

TNFSeW_SigCorp203::TNFSeW_SigCorp203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_SigCorp203::Configuracao();
}

// Runs the base configuration first, since the assignments below must have the last word.
void TNFSeW_SigCorp203::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss =
        NrOcorrDescIncond = NrOcorrDescCond = 1;
}

} // namespace vx::nfse
