/*
 * Connects the provider to cities that run versions 2.03 and 2.04 of the ABRASF v2 layout over
 * SOAP. For each version, a provider class supplies the default city definition and the transport,
 * and a writer class adjusts how the RPS fields are generated. The transport wraps the message for
 * its operation, and on return takes the content of the "<operation>Result" element and tidies it
 * before the common code reads it. Version 2.03 needs its dates and one root name rewritten, while
 * 2.04 needs only its line breaks normalised but refuses to work without a service namespace. Both
 * send batches synchronously by default.
 */
#include "fiscal/nfse/providers/Etherium/ProvedorEtherium.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// `substituicaoAssinada`: the substitution signed as a whole message, its
// RPS unsigned (2.04); otherwise the RPS inside it is signed (2.03).
QString definicao(const QString &versao, const QString &schema, const QString &servicos, const QString &geral,
                  const QString &cabecalho = {}, const QHash<QString, QString> &operacoes = {},
                  bool substituicaoAssinada = false)
{
    // The two substitution flags are always opposites, so exactly one signature applies: the whole
    // message or the RPS inside it.
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = versao;
    // Version "2.03" gives the folder "abrasf-2/2.03", so the schema name passed in has to belong
    // to that same version.
    d.PastaSchemas = u"abrasf-2/"_s + versao;
    d.Schema = schema;
    d.Servicos = servicos;
    d.GeralExtra = geral;
    d.Cabecalho = cabecalho;
    d.Operacoes = operacoes;
    d.AssinarSubstituicao = substituicaoAssinada;
    d.AssinarRpsSubstituicao = !substituicaoAssinada;
    return d.Texto();
}

} // namespace

TVIVoNFSeProviderEtherium203::TVIVoNFSeProviderEtherium203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TProvedorABRASFv2ComNameSpace(configuracoes, ssl, definicao)
{
    // Set after the base constructor has run, so this mode replaces whatever that constructor left
    // there.
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
}

// The header declares the system's service namespace, not the layout's.
QString TVIVoNFSeProviderEtherium203::DefinicaoPadrao()
{
    return definicao(u"2.03"_s, u"nfse_v2-03.xsd"_s,
                     u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,"
                     u"ConsultarFaixaNfse,CancelarNfse,SubstituirNfse"_s,
                     u"NameSpaceServico=http://tempuri.org/\n"_s,
                     u"<cabecalho xmlns=\"http://tempuri.org/\" versao=\"2.03\"><versaoDados>%VersaoDados%</versaoDados></cabecalho>"_s);
}

void TVIVoNFSeProviderEtherium203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderEtherium203>(u"TVIVoNFSeProviderEtherium203"_s);
}

QString TVIVoNFSeProviderEtherium203::RenomearResposta(const QString &resposta)
{
    // Works on a copy and replaces every occurrence, so the opening and closing tags change
    // together and the XML stays well formed.
    return QString(resposta).replace(u"EnviarLoteRpsResposta"_s, u"RecepcionarLoteRpsSincrono"_s);
}

// Turns month-first dates into ISO ones: "3/15/2024 10:20" inside DataEmissao becomes
// "2024-03-15T10:20:00", and without a time just "2024-03-15". The closing tag must repeat the
// opening one, prefix included, and a value with anything else after the date or time is left as
// it came.
QString TVIVoNFSeProviderEtherium203::DatasDoMesPrimeiro(const QString &resposta)
{
    static const QRegularExpression data(
        u"<((?:[\\w.-]+:)?(?:DataRecebimento|DataEmissao|DataHora|DataHoraCancelamento))>\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})"
        u"(?:[ T](\\d{2}:\\d{2}(?::\\d{2})?))?\\s*</\\1>"_s);
    QString saida;
    qsizetype desde = 0;
    for (auto it = data.globalMatch(resposta); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QDate dia(m.captured(4).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        // With 15/03/2024 the month would be 15, so the date is invalid. Since "desde" does not
        // move, the original text is copied unchanged by the next append.
        if (!dia.isValid())
            continue;
        QString hora = m.captured(5);
        // Five characters means "HH:mm"; the seconds are added to complete the ISO time.
        if (hora.size() == 5)
            hora += u":00"_s;
        saida += QStringView(resposta).mid(desde, m.capturedStart() - desde);
        saida += u'<' + m.captured(1) + u'>' + dia.toString(u"yyyy-MM-dd"_s) + (hora.isEmpty() ? QString() : u'T' + hora)
                 + u"</"_s + m.captured(1) + u'>';
        desde = m.capturedEnd();
    }
    // Copies the tail after the last rewritten date; when nothing was rewritten, this is the whole
    // response.
    saida += QStringView(resposta).mid(desde);
    return saida;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderEtherium203::CriarTransporte()
{
    using T = TransporteSoapDaCidade;
    return TransporteDoServico(
        ConfigGeral().UseCertificateHTTP,
        [](const ChamadaNFSe &c, const QString &ns) {
            DadosDoFio d = T::OperacaoAbrasf(c, c.Operacao, {}, ns + c.Operacao, {});
            // The operation element lives in the service namespace as the default one.
            d.Mensagem.replace(0, c.Operacao.size() + 1, u"<"_s + c.Operacao + u" xmlns=\""_s + T::ComoAtributo(ns) + u'"');
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            // Only the synchronous batch has its root renamed; the answers of the other operations
            // keep their element names.
            const QString texto = DatasDoMesPrimeiro(T::ConteudoPeloCaminho(corpo, {c.Operacao + u"Result"_s}));
            return c.Operacao == u"RecepcionarLoteRpsSincrono"_s ? RenomearResposta(texto) : texto;
        });
}

TVIVoNFSeProviderEtherium204::TVIVoNFSeProviderEtherium204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TProvedorABRASFv2ComConferencia(configuracoes, ssl, definicao)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
}

QString TVIVoNFSeProviderEtherium204::DefinicaoPadrao()
{
    // The empty header argument is there to reach the later ones. The final "true" has the
    // substitution signed as a whole message.
    return definicao(u"2.04"_s, u"nfse_v2-04.xsd"_s,
                     u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,"
                     u"ConsultarFaixaNfse,ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,SubstituirNfse"_s,
                     u"GerarPrestadorLoteRps=1\n"_s, {},
                     // 2.04 names its range query without "Por".
                     {{u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixa"_s}}, true);
}

void TVIVoNFSeProviderEtherium204::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderEtherium204>(u"TVIVoNFSeProviderEtherium204"_s);
}

// Picks the namespace of the current environment, with anything other than production using the
// homologation one. A blank value raises an exception naming the city table parameter to fill in,
// so callers never receive an empty namespace.
QString TVIVoNFSeProviderEtherium204::NameSpaceDoServico()
{
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const QString ns = (producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao).NameSpace.trimmed();
    if (ns.isEmpty())
        throw EVIVoNFSeException(u"Não informado o namespace do serviço da cidade (%1) na tabela de cidades da NFS-e."_s.arg(
            producao ? u"ProNameSpace"_s : u"HomNameSpace"_s));
    return ns;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderEtherium204::CriarTransporte()
{
    // Read at every operation, so a change of environment takes both.
    const QString ns = NameSpaceDoServico();
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    // The namespace is captured by value because the lambda outlives this method. Here the action
    // joins namespace and operation with "#", unlike 2.03, which joins them directly.
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            return T::OperacaoNoPrefixo(u"ws"_s, c.Operacao, u"<xml>"_s + T::ComoTexto(c.Mensagem) + u"</xml>"_s, ns,
                                        ns + u'#' + c.Operacao);
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            QString texto = T::ConteudoPeloCaminho(corpo, {c.Operacao + u"Result"_s});
            // The pairs must be replaced first; otherwise each "\r\n" would end up as two line
            // breaks.
            return texto.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        });
}

bool TVIVoNFSeProviderEtherium204::ConferirAntesDePreparar(TNFSeWebserviceResponse &r)
{
    // Called only for its exception, so a city without a namespace stops before the message is
    // prepared; the result is discarded and "r" is not touched.
    NameSpaceDoServico();
    return true;
}

TNFSeW_Etherium203::TNFSeW_Etherium203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // The base constructor cannot reach this class's version, as the derived part is not yet
    // built, so it is called here.
    TNFSeW_Etherium203::Configuracao();
}

void TNFSeW_Etherium203::Configuracao()
{
    // The base settings come first so that the values below have the last word.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
}

TNFSeW_Etherium204::TNFSeW_Etherium204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_Etherium204::Configuracao();
}

void TNFSeW_Etherium204::Configuracao()
{
    // As in 2.03, the base runs first; the taker's element is then named "TomadorServico" for this
    // layout.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrAliquota = 1;
    NrOcorrCepTomador = 1;
    NrOcorrCodigoPaisTomador = -1;
    TagTomador = u"TomadorServico"_s;
}

} // namespace vx::nfse
