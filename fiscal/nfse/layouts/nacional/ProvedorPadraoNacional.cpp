/*
 * Carries the provider operations over the national NFS-e REST API. An operation runs as a pair: a
 * Preparar method checks the request and leaves the path and the HTTP verb in m_caminho and
 * m_metodo, and the matching TratarRetorno method turns the answer into fields of the response
 * object. CriarTransporte and ValidarSchema read those members, so the Preparar step has to come
 * before them. JSON answers go through lerJson, which gathers the errors first; PDF answers are
 * recognised before it. Documents travel packed inside the JSON: anexarNFSe attaches an unpacked
 * note to the note collection, and lerEvento reads an unpacked event.
 */
#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"
#include "fiscal/nfse/layouts/nacional/EscritorDPS.h"
#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"
#include "fiscal/nfse/layouts/nacional/LeitorDPS.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

QString semQuebras(QString t)
{
    t.remove(u'\r');
    t.remove(u'\n');
    return t;
}

// Accepts a null node and then gives null, so calls can be nested, as in infNFSe, DPS, infDPS,
// without a test at each level: one missing level makes the whole chain null.
const TVIVoXmlNode *filho(const TVIVoXmlNode *n, const QString &nome)
{
    return n ? n->Childrens().FindAnyNs(nome) : nullptr;
}

// A missing element and an empty one both give an empty string, so callers test only for emptiness
// and can't tell the two apart.
QString texto(const TVIVoXmlNode *n, const QString &nome)
{
    const TVIVoXmlNode *f = filho(n, nome);
    return f ? f->Content().trimmed() : QString();
}

// The exact spelling wins; only when it is absent are the keys compared without regard to case, so
// "idDPS" also finds "idDps". With no match the result is a null value, which reads as an empty
// string or an empty array further on.
QJsonValue membro(const QJsonObject &o, const QString &nome)
{
    if (o.contains(nome))
        return o.value(nome);
    for (auto it = o.constBegin(); it != o.constEnd(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QString textoJson(const QJsonObject &o, const QString &nome)
{
    const QJsonValue v = membro(o, nome);
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

// The six digits of an event's code ("e101101" → "101101").
QString digitosDoEvento(TtpEvento t) { return tpEventoToStr(t).mid(1); }

// The xDesc of each event request as the national schema fixes it; the
// display names of the code table differ (no accents, no "Manifestação"),
// and a request carrying them is refused by the schema.
QString descricaoDoPedido(TtpEvento t)
{
    using enum TtpEvento;
    switch (t) {
    case teCancelamento: return u"Cancelamento de NFS-e"_s;
    case teCancelamentoSubstituicao: return u"Cancelamento de NFS-e por Substituição"_s;
    case teAnaliseParaCancelamento: return u"Solicitação de Análise Fiscal para Cancelamento de NFS-e"_s;
    case teCancelamentoDeferido: return u"Cancelamento de NFS-e Deferido por Análise Fiscal"_s;
    case teCancelamentoIndeferido: return u"Cancelamento de NFS-e Indeferido por Análise Fiscal"_s;
    case teConfirmacaoPrestador: return u"Manifestação de NFS-e - Confirmação do Prestador"_s;
    case teConfirmacaoTomador: return u"Manifestação de NFS-e - Confirmação do Tomador"_s;
    case teConfirmacaoIntermediario: return u"Manifestação de NFS-e - Confirmação do Intermediário"_s;
    case teConfirmacaoTacita: return u"Manifestação de NFS-e - Confirmação Tácita"_s;
    case teRejeicaoPrestador: return u"Manifestação de NFS-e - Rejeição do Prestador"_s;
    case teRejeicaoTomador: return u"Manifestação de NFS-e - Rejeição do Tomador"_s;
    case teRejeicaoIntermediario: return u"Manifestação de NFS-e - Rejeição do Intermediário"_s;
    case teAnulacaoRejeicao: return u"Manifestação de NFS-e - Anulação da Rejeição"_s;
    // Events outside the list above fall back on the display name of the code table.
    default: return tpEventoToDesc(t);
    }
}

// One row ties the regime's enum value to the code written in the layout and to the description
// shown to people. The code is kept as UTF-16 text so it can be compared with a QStringView
// without a conversion.
struct Regime
{
    TnfseRegimeEspecialTributacao valor;
    const char16_t *codigo, *descricao;
};
// The three regime lookups below walk this one table, so a regime added here is known to all of
// them. Codes and values must stay unique, because the first matching row is the one returned.
constexpr Regime kRegimes[] = {
    {TnfseRegimeEspecialTributacao::retNenhum, u"0", u"0 - Nenhum"},
    {TnfseRegimeEspecialTributacao::retCooperativa, u"1", u"1 - Cooperativa"},
    {TnfseRegimeEspecialTributacao::retEstimativa, u"2", u"2 - Estimativa"},
    {TnfseRegimeEspecialTributacao::retMicroempresaMunicipal, u"3", u"3 - Microempresa Municipal"},
    {TnfseRegimeEspecialTributacao::retNotarioRegistrador, u"4", u"4 - Notário ou Registrador"},
    {TnfseRegimeEspecialTributacao::retISSQNAutonomos, u"5", u"5 - Profissional Autônomo"},
    {TnfseRegimeEspecialTributacao::retSociedadeProfissionais, u"6", u"6 - Sociedade de Profissionais"},
};

// A key that goes into a URL path: 50 digits with its check digit ("X118"
// with the reason otherwise), so that it can only name a note.
bool chaveDoCaminho(TNFSeWebserviceResponse &r, const QString &chave)
{
    // An empty reason means the key is valid. The missing key gets its own message before the
    // validator is asked, and the same string then decides both the error and the return value.
    const QString motivo =
        chave.isEmpty() ? u"Chave da NFSe não informada."_s : nacional::MotivoDaChaveInvalida(chave);
    if (!motivo.isEmpty())
        r.Erro(u"X118"_s, motivo);
    return motivo.isEmpty();
}

// Everything but ve100 becomes "1.01", the same choice CriarEscritor makes for versions that are
// not national.
QString versaoDoLeiaute(TVersaoNFSe v) { return v == TVersaoNFSe::ve100 ? u"1.00"_s : u"1.01"_s; }

} // namespace

// A definition without sections is replaced by the built-in one for the configured layout version;
// one with sections is used as given. The configuration's Linha() is dereferenced here, so it must
// be set before the provider is built. The assignments in the body run after the base constructor
// and so override whatever it left in those settings.
TVIVoNFSeProviderPadraoNacional::TVIVoNFSeProviderPadraoNacional(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                 const vx::IniFile &d)
    : TVIVoNFSeProviderProprio(*c.Geral().Linha(), c, ssl,
                               d.sections().isEmpty()
                                   ? vx::IniFile::fromText(DefinicaoPadrao(versaoDoLeiaute(c.Geral().Versao)))
                                   : d),
      m_ssl(ssl)
{
    // The API writes a line break of a description as the two characters "\n".
    ConfigGeral().QuebradeLinha = u"\\n"_s;
    // Emission posts to "/nfse" without a lot, which is why sending is unitary, the lot query is
    // off and one RPS is generated at a time.
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    ConfigGeral().ConsultaLote = false;
    ConfigGeral().NumMaxRpsGerar = 1;
    ConfigGeral().Particularidades.AtendeReformaTributaria = true;
}

QString TVIVoNFSeProviderPadraoNacional::CabecalhoDaDefinicao(const QString &versao, const QString &transporte,
                                                              const QString &servicos)
{
    // The three values go in with one arg call, which replaces the markers in a single pass: a "%"
    // inside one value is not taken as a marker for the next. The order of the arguments is the
    // order of the markers in the embedded text.
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderPadraoNacional.cabecalho")).arg(versao, transporte, servicos);
}

QString TVIVoNFSeProviderPadraoNacional::DefinicaoPadrao(const QString &versao)
{
    // The header comes first and the embedded body after it, both filled with the same version.
    // The comma-separated names are the services this definition declares, so an operation added
    // to the class has to be listed here as well.
    return CabecalhoDaDefinicao(versao, u"nacional"_s,
                                u"EnviarUnitario,ConsultarNfseChave,ConsultarRps,EnviarEvento,ConsultarEvento,"
                                u"ConsultarDFe,ConsultarParam,ObterDANFSE"_s)
           + DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderPadraoNacional")).arg(versao);
}

void TVIVoNFSeProviderPadraoNacional::Registrar() { RegistrarComo(u"TVIVoNFSeProviderPadraoNacional"_s); }

// Registers this same class under a name of the caller's choice, so several names can lead to one
// implementation. The lambda captures nothing and builds a new provider from the arguments it gets
// at each call.
void TVIVoNFSeProviderPadraoNacional::RegistrarComo(const QString &classe)
{
    FabricaDeProvedores::Registrar(classe, [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
        return std::make_unique<TVIVoNFSeProviderPadraoNacional>(c, s, d);
    });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderPadraoNacional::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_PadraoNacional>(*this, nfse);
    // Configuring has to precede the version test below, so that the test judges the version the
    // writer really ends up with.
    ConfigurarEscritor(*w);
    // A city that runs an ABRASF version (2.03) on its own national
    // interface still sends the national layout: its DPS says "1.01", the
    // schemas' version, never the city's.
    if (w->VersaoNFSe != TVersaoNFSe::ve100 && w->VersaoNFSe != TVersaoNFSe::ve101)
        w->VersaoNFSe = TVersaoNFSe::ve101;
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderPadraoNacional::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_PadraoNacional>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

QString TVIVoNFSeProviderPadraoNacional::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const
{
    for (const Regime &r : kRegimes)
        if (r.valor == t)
            return QString::fromUtf16(r.codigo);
    return {};
}

// The returned value alone is not enough: "0" and an unknown code both give retNenhum, and only ok
// tells them apart. Spaces around the code are ignored, so " 4 " gives retNotarioRegistrador.
TnfseRegimeEspecialTributacao TVIVoNFSeProviderPadraoNacional::StrToRegimeEspecialTributacao(bool &ok,
                                                                                           QStringView s) const
{
    for (const Regime &r : kRegimes)
        if (s.trimmed().compare(QStringView(r.codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return r.valor;
        }
    ok = false;
    return TnfseRegimeEspecialTributacao::retNenhum;
}

QString TVIVoNFSeProviderPadraoNacional::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const
{
    for (const Regime &r : kRegimes)
        if (r.valor == t)
            return QString::fromUtf16(r.descricao);
    return {};
}

// Collects errors and alerts from a reply whose member names and shapes vary. Names are matched
// exactly here, unlike in membro, which is why both spellings are tried. It only appends, so
// messages already in the response stay.
void TVIVoNFSeProviderPadraoNacional::ProcessarMensagemErrosJson(const QJsonObject &o, TNFSeWebserviceResponse &r,
                                                                 const QString &lista)
{
    auto ler = [&](const QString &nome, TNFSeEventoCollection &destino) {
        const QJsonValue v = o.value(nome);
        // A list may come as an array or as one bare object; the object is wrapped so the loop
        // sees an array of one. Any other kind, a missing member included, gives an empty array.
        const QJsonArray itens = v.isArray() ? v.toArray() : v.isObject() ? QJsonArray{v} : QJsonArray{};
        for (const QJsonValue &i : itens) {
            const QJsonObject m = i.toObject();
            auto campo = [&](const QString &k) {
                const QJsonValue c = m.value(k);
                return c.isDouble() ? QString::number(c.toInteger()) : c.toString();
            };
            // The code decides which spelling the entry uses, and the description and complement
            // are then read in that same spelling. An entry with no code in either spelling is not
            // added.
            if (!campo(u"Codigo"_s).isEmpty())
                destino.append({campo(u"Codigo"_s), campo(u"Descricao"_s), campo(u"Complemento"_s)});
            else if (!campo(u"codigo"_s).isEmpty())
                destino.append({campo(u"codigo"_s), campo(u"descricao"_s), campo(u"complemento"_s)});
        }
    };
    // The caller's list name is read first and the usual names follow. The test for repeats keeps
    // a list from being read twice: with "erros" as the given name, the names are "erros" and
    // "erro", not "erros" two times.
    QStringList nomes{lista};
    for (const QString &n : {u"erros"_s, u"erro"_s})
        if (!nomes.contains(n))
            nomes.append(n);
    for (const QString &n : nomes)
        ler(n, r.Erros);
    for (const QString &n : {u"Alertas"_s, u"alertas"_s})
        ler(n, r.Alertas);
}

// Gives lerJson one shape to work on. PDF text and text that looks like JSON pass unchanged;
// anything else, such as an HTML error page, is wrapped in a JSON object whose "erros" holds code
// E9999 with the whole text as its description. Only the outer brackets are looked at, so broken
// JSON inside them is still left for the parser to refuse.
QString TVIVoNFSeProviderPadraoNacional::TratarXmlRetornado(const QString &t)
{
    if (t.contains(u"%PDF-"_s))
        return t;
    const QString limpo = t.trimmed();
    if ((limpo.startsWith(u'{') && limpo.endsWith(u'}')) || (limpo.startsWith(u'[') && limpo.endsWith(u']')))
        return t;
    QJsonObject erro{{u"mensagem"_s, QString()}, {u"codigo"_s, u"E9999"_s}, {u"descricao"_s, t}, {u"complemento"_s, QString()}};
    QJsonObject o;
    // The usual reply members are present but empty, so a caller reading them finds no key and no
    // packed document, just the error.
    for (const QString &k : {u"tipoAmbiente"_s, u"versaoAplicativo"_s, u"dataHoraProcessamento"_s, u"idDps"_s,
                             u"chaveAcesso"_s, u"nfseXmlGZipB64"_s})
        o.insert(k, QString());
    o.insert(u"erros"_s, QJsonArray{erro});
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Takes the verb and path left by the last Preparar call, so it must be called after it. The
// certificate choice is written to m_ssl, the connection object passed in at construction, and not
// to the transport itself.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderPadraoNacional::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    auto t = std::make_unique<TransporteNacionalNFSe>(m_ssl);
    t->Metodo = m_metodo;
    t->Caminho = m_caminho;
    return t;
}

void TVIVoNFSeProviderPadraoNacional::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // A query carries only its path: nothing to validate.
    if (m_metodo == "GET")
        return;
    // Requests with a body, the DPS and the event, take the base class's validation.
    TVIVoNFSeXProvider::ValidarSchema(r, mensagem);
}

// Returns false when there is no JSON object to read, with the reason already in the response.
// True only means the object was read: it may still carry the API's errors, and the caller decides
// whether those stop it. membroData names the member that holds the processing time.
bool TVIVoNFSeProviderPadraoNacional::lerJson(TNFSeWebserviceResponse &r, QJsonObject &o, const QString &membroData)
{
    // Tested before the text is normalised, since TratarXmlRetornado would otherwise wrap a blank
    // answer as an E9999 error with a blank description.
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(TratarXmlRetornado(r.ArquivoRetorno).toUtf8(), &erro);
    // Reached by malformed JSON, by a PDF where JSON was expected, and by a top-level array, which
    // parses but is not an object.
    if (!d.isObject()) {
        r.Erro(u"X999"_s, u"Erro de Conexão: a resposta da API nacional não é um objeto JSON."_s);
        return false;
    }
    o = d.object();
    ProcessarMensagemErrosJson(o, r);
    // Success is judged on the whole error list, so it must follow the reading of the messages. An
    // error put in the response earlier also makes it false.
    r.Sucesso = r.Erros.isEmpty();
    // Without the member the date already in the response is kept.
    if (const QString data = textoJson(o, membroData); !data.isEmpty())
        r.Data = QDateTime::fromString(data, Qt::ISODateWithMs);
    return true;
}

// A GET has no body, so the path is stored as the sent text. The GET verb set here is also what
// makes ValidarSchema skip the request.
void TVIVoNFSeProviderPadraoNacional::get(TNFSeWebserviceResponse &r, const QString &caminho)
{
    m_caminho = caminho;
    m_metodo = QByteArrayLiteral("GET");
    r.ArquivoEnvio = caminho;
}

// Runs in stages: the count, the checks on each note, the signing, then the path and verb. A stage
// that finds errors stops the ones after it, so nothing is signed while any note in the set is
// refused.
void TVIVoNFSeProviderPadraoNacional::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    const int quantidade = notas.Count();
    if (!QuantidadeAceita(r))
        return;

    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    // What would make a wrong DPS stops the note before it is signed: a key
    // that cannot hold its parts (two DPS cut to the same digits would share
    // one id), and a taker named by tax id alone, whose group the layout
    // would leave out whole.
    for (int i = 0; i < quantidade; ++i) {
        const TNFSe &n = notas.Items(i).NFSe();
        // The issuer's configured CNPJ comes first; the provider's document in the note serves
        // only when none is configured.
        const QString doc = !e.CNPJ.isEmpty() ? e.CNPJ : n.Prestador.IdentificacaoPrestador.CpfCnpj;
        const nacional::TIdentificador id =
            nacional::MontarIdDPS(ConfigGeral().CodIBGE, doc, n.IdentificacaoRps.Numero, n.IdentificacaoRps.Serie);
        // The loop goes on after an error, so one call reports the problems of all the notes
        // together.
        if (!id.Valido())
            r.Erro(id.Codigo, id.Mensagem);
        const TIdentificacao &t = n.Tomador.IdentificacaoTomador;
        // The tax id counts only if it has digits, so a mask with nothing but punctuation is
        // treated as absent. A name made only of spaces counts as missing.
        if ((!vx::TextFold::digitsOnly(t.CpfCnpj).isEmpty() || !t.Nif.isEmpty()) && n.Tomador.RazaoSocial.trimmed().isEmpty())
            r.Erro(u"X129"_s, u"Tomador com CPF/CNPJ ou NIF e sem nome (razão social): informe o nome do tomador do "
                              u"RPS %1."_s.arg(n.IdentificacaoRps.Numero));
    }
    if (!r.Erros.isEmpty())
        return;

    if (!AssinarNotas(r))
        return;
    // Set only once every note has been signed.
    m_caminho = u"/nfse"_s;
    m_metodo = QByteArrayLiteral("POST");
}

// An empty set gives X002 and one above the response's limit gives X003: with a limit of 1 and 2
// notes, the message shows 1 and 2. The result looks at the whole error list, so errors recorded
// before the call refuse the emission too.
bool TVIVoNFSeProviderPadraoNacional::QuantidadeAceita(TNFSeEmiteResponse &r)
{
    const int quantidade = NotasOuFalha().Count();
    if (quantidade == 0)
        r.Erro(u"X002"_s, u"Nenhum RPS adicionado ao componente."_s);
    if (quantidade > r.MaxRps)
        r.Erro(u"X003"_s, u"Conjunto de DPS transmitidos (máximo de %1 DPS) excedido. Quantidade atual: %2"_s.arg(r.MaxRps).arg(
                              quantidade));
    return r.Erros.isEmpty();
}

// Generates, normalises, signs and saves each note in turn, then joins the signed texts into the
// text to send. At the first signing failure it stops with X801 and leaves ArquivoEnvio unset;
// notes handled before that one are already signed and saved.
bool TVIVoNFSeProviderPadraoNacional::AssinarNotas(TNFSeEmiteResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    // The definition may not describe this message; the signing call then falls back on "DPS" as
    // the document element and "infDPS" as the signed one.
    const TDocElement *rps = ConfigMsgDados.Mensagem(u"XmlRps"_s);
    QString envio;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal &nota = notas.Items(i);
        nota.GerarXML();
        // Encoding and line breaks are settled before signing. Doing it afterwards would change
        // the signed content, and the signature would no longer match.
        nota.XmlRps = semQuebras(vx::dfe::NormalizarXmlUtf8(nota.XmlRps));
        try {
            nota.XmlRps = AssinarXml(nota.XmlRps, rps ? rps->DocElemento : u"DPS"_s, rps ? rps->InfElemento : u"infDPS"_s);
        } catch (const std::exception &ex) {
            r.Erro(u"X801"_s, u"Erro ao Assinar: "_s + vx::dfe::MensagemDaExcecao(ex));
            return false;
        }
        SalvarXmlRps(nota);
        envio += nota.XmlRps;
    }
    r.ArquivoEnvio = envio;
    return true;
}

// Ties an issued note to the one in the collection through the DPS number it carries, saves it,
// and returns the number of the note, empty if the XML has none. Exceptions are left to the
// callers, which call it inside a try.
QString TVIVoNFSeProviderPadraoNacional::anexarNFSe(const QString &xml)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    // The path followed is infNFSe directly under the root, then DPS, then infDPS; a missing level
    // ends in an empty DPS number.
    const TVIVoXmlNode *inf = filho(&raiz, u"infNFSe"_s);
    const TVIVoXmlNode *infDps = filho(filho(inf, u"DPS"_s), u"infDPS"_s);
    const QString numeroRps = texto(infDps, u"nDPS"_s);
    TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByRps(numeroRps), xml);
    SalvarXmlNfse(nota);
    return texto(inf, u"nNFSe"_s);
}

// The JSON gives the DPS id and the access key, the latter stored in Link. The note itself is
// packed in "nfseXmlGZipB64"; when that is empty there is nothing more to read, and the errors
// lerJson found are already in the response.
void TVIVoNFSeProviderPadraoNacional::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    QJsonObject o;
    if (!lerJson(r, o))
        return;
    r.idNota = textoJson(o, u"idDPS"_s);
    r.Link = textoJson(o, u"chaveAcesso"_s);
    const QString b64 = textoJson(o, u"nfseXmlGZipB64"_s);
    if (b64.isEmpty())
        return;
    try {
        const QString xml = TransporteNacionalNFSe::Desempacotar(b64);
        vx::dfe::TVIVoXmlDocument doc;
        const TVIVoXmlNode *inf = filho(&RaizDoDocumento(doc, xml), u"infNFSe"_s);
        // The note's own processing time replaces the one lerJson took from the JSON.
        if (const QString proc = texto(inf, u"dhProc"_s); !proc.isEmpty())
            r.Data = vx::dfe::StringToDateTimeFiscal(proc);
        // From here the response holds the note's XML in place of the JSON, so whatever is needed
        // from the JSON must be read before this line.
        r.ArquivoRetorno = xml;
        r.NumeroNota = anexarNFSe(xml);
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

// NumeroRps must hold the full DPS id, not the plain RPS number, because the API looks it up by
// that id. It is validated before it becomes part of the path, and an empty one gets a message of
// its own.
void TVIVoNFSeProviderPadraoNacional::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    const QString id = r.NumeroRps.trimmed();
    if (id.isEmpty()) {
        r.Erro(u"X126"_s, u"Chave da DPS não informada."_s);
        return;
    }
    if (const QString motivo = nacional::MotivoDoIdDPSInvalido(id); !motivo.isEmpty()) {
        r.Erro(u"X126"_s, motivo);
        return;
    }
    get(r, u"/dps/"_s + id);
}

void TVIVoNFSeProviderPadraoNacional::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    QJsonObject o;
    // The reply names the note issued from the DPS: its access key becomes idNota, with which the
    // note can then be queried.
    if (lerJson(r, o))
        r.idNota = textoJson(o, u"chaveAcesso"_s);
}

void TVIVoNFSeProviderPadraoNacional::PrepararConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r)
{
    const QString chave = r.InfConsultaNFSe.ChaveNFSe.trimmed();
    if (!chaveDoCaminho(r, chave))
        return;
    r.Metodo = TMetodo::tmConsultarNFSePorChave;
    get(r, u"/nfse/"_s + chave);
}

// The return kind splits the handling: a PDF is checked and saved without touching lerJson, which
// would report it as not being JSON. Otherwise the JSON is read and the note inside it unpacked
// and attached.
void TVIVoNFSeProviderPadraoNacional::TratarRetornoConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r)
{
    if (r.ArquivoRetorno.isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    const QString chave = r.InfConsultaNFSe.ChaveNFSe.trimmed();
    if (r.InfConsultaNFSe.tpRetorno == TtpRetorno::trPDF) {
        // Only a PDF is kept under the PDF name; any other answer is told.
        if (!r.ArquivoRetorno.startsWith(u"%PDF-"_s)) {
            r.Erro(u"X214"_s, u"Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado."_s);
            return;
        }
        // toLatin1 turns each character back into one byte, so the file is right only as long as
        // the answer was turned into text as Latin-1.
        r.PathNome = SalvarPDFNfse(chave, r.ArquivoRetorno.toLatin1());
        return;
    }
    QJsonObject o;
    // Here errors in the reply end the handling even if a document came along, unlike emission,
    // which goes on whenever there is one.
    if (!lerJson(r, o) || !r.Erros.isEmpty())
        return;
    const QString b64 = textoJson(o, u"nfseXmlGZipB64"_s);
    try {
        // A missing document and one that unpacks to nothing both end as an empty string, so the
        // single test below covers the two cases.
        const QString xml = b64.isEmpty() ? QString() : TransporteNacionalNFSe::Desempacotar(b64);
        if (xml.isEmpty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        r.ArquivoRetorno = xml;
        r.NumeroNota = anexarNFSe(xml);
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

void TVIVoNFSeProviderPadraoNacional::PrepararObterDANFSE(TNFSeObterDANFSEResponse &r)
{
    const QString chave = r.ChaveNFSe.trimmed();
    if (!chaveDoCaminho(r, chave))
        return;
    r.Metodo = TMetodo::tmObterDANFSE;
    get(r, u"/danfse/"_s + chave);
}

void TVIVoNFSeProviderPadraoNacional::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse &r)
{
    if (r.ArquivoRetorno.isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    const QString naoAchado = u"Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado."_s;
    if (r.ArquivoRetorno.startsWith(u"%PDF-"_s)) {
        r.PathNome = SalvarPDFNfse(r.ChaveNFSe.trimmed(), r.ArquivoRetorno.toLatin1());
        // Set by hand because this branch never reaches lerJson, which is where success is
        // otherwise decided.
        r.Sucesso = true;
        return;
    }
    // A JSON reply is never saved as a PDF: its errors are the city's, and
    // without any it is still no document.
    QJsonObject o;
    if (!lerJson(r, o))
        return;
    // With no errors of its own the reply gets X214. With errors, X214 is added to them only for
    // status 404, which textoJson yields as "404" whether it came as a number or as text.
    if (r.Erros.isEmpty())
        r.Erro(u"X214"_s, naoAchado);
    else if (textoJson(o, u"status"_s) == u"404"_s)
        r.Erro(u"X214"_s, naoAchado);
}

void TVIVoNFSeProviderPadraoNacional::PrepararEnviarEvento(TNFSeEnviarEventoResponse &r)
{
    // A reference into the response, so the trimmed key, the id, the environment, the moment and
    // the application version filled in below remain visible to the caller after the call.
    TpedRegEvento &p = r.InfEvento.pedRegEvento;
    if (p.chNFSe.trimmed().isEmpty()) {
        r.Erro(u"X004"_s, u"Nenhum Evento adicionado ao componente"_s);
        return;
    }
    p.chNFSe = p.chNFSe.trimmed();
    if (!chaveDoCaminho(r, p.chNFSe))
        return;
    // Only a cancellation by substitution names a second note, and its key has to pass the same
    // validation. The prefix in the message tells which of the two keys was refused.
    if (p.tpEvento == TtpEvento::teCancelamentoSubstituicao) {
        if (const QString motivo = nacional::MotivoDaChaveInvalida(p.chSubstituta.trimmed()); !motivo.isEmpty()) {
            r.Erro(u"X118"_s, u"Nota substituta: "_s + motivo);
            return;
        }
    }
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    QString autor;
    // Punctuation is dropped but letters stay, so a CNPJ that contains letters keeps its full
    // length.
    for (QChar c : e.CNPJ)
        if (c.isLetterOrNumber())
            autor += c;
    // The length picks the element: 14 characters are written as CNPJAutor, and the 11 of a CPF as
    // CPFAutor.
    const QString tagAutor = autor.size() > 13 ? u"CNPJAutor"_s : u"CPFAutor"_s;
    // The layout's id is "PRE", the key and the six digits of the event:
    // its schema has no place for a request sequence.
    p.ID = p.chNFSe + digitosDoEvento(p.tpEvento);

    // Escapes the value but not the element name, so names must be literals. What it returns is
    // finished markup and can be joined, but must not be passed through it again.
    auto el = [](const QString &nome, const QString &valor) {
        return u"<"_s + nome + u">"_s + EscaparValor(valor) + u"</"_s + nome + u">"_s;
    };
    QString corpo;
    // Builds the part that changes with the event. Kinds not listed, such as the confirmations,
    // have no extra fields and send only the description.
    switch (p.tpEvento) {
    case TtpEvento::teCancelamento:
    case TtpEvento::teAnaliseParaCancelamento:
        corpo = el(u"cMotivo"_s, QString::number(p.cMotivo)) + el(u"xMotivo"_s, p.xMotivo);
        break;
    case TtpEvento::teCancelamentoSubstituicao:
        // The reason code is padded to two digits here, so 1 is written "01", while the plain
        // cancellation above writes "1".
        corpo = el(u"cMotivo"_s, u"%1"_s.arg(p.cMotivo, 2, 10, QLatin1Char('0'))) + el(u"xMotivo"_s, p.xMotivo) +
                el(u"chSubstituta"_s, p.chSubstituta.trimmed());
        break;
    case TtpEvento::teRejeicaoPrestador:
    case TtpEvento::teRejeicaoTomador:
    case TtpEvento::teRejeicaoIntermediario:
        // Rejections carry the same two fields, but inside an infRej group.
        corpo = u"<infRej>"_s + el(u"cMotivo"_s, QString::number(p.cMotivo)) + el(u"xMotivo"_s, p.xMotivo) + u"</infRej>"_s;
        break;
    default:
        break;
    }
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    // Written as 1 for production and 2 for any other environment.
    p.tpAmb = producao ? 1 : 2;
    // The same state serves both for the clock time and for the offset written beside it; taking
    // them from different states would shift the instant.
    const QString uf = Configuracoes().Geral().xUF();
    // The event's moment is written as the shop's clock shows it beside the
    // state's offset: this machine's wall clock, in another zone, would
    // state another instant (hours ahead on a machine in UTC).
    if (!p.dhEvento.isValid())
        p.dhEvento = vx::dfe::FusoHorario::NaUF(uf, QDateTime::currentDateTime());
    // A version supplied by the caller is kept; this one only fills a blank.
    if (p.verAplic.isEmpty())
        p.verAplic = u"Vendrix"_s;
    // The full code, letter included, is the element name, as in e101101, whereas the id above
    // takes only its six digits.
    const QString codigo = tpEventoToStr(p.tpEvento);
    const TDocElement *d = ConfigMsgDados.Mensagem(u"EnviarEvento"_s);
    // The elements follow one fixed sequence: environment, application version, moment, author,
    // key, then the event group. Keep that order, since a schema sequence refuses the same
    // elements in another one. corpo goes in unescaped because it is already markup.
    const QString xml =
        QString::fromLatin1(vx::dfe::DeclaracaoUtf8) + u"<pedRegEvento xmlns=\""_s +
        (d ? d->xmlns : TNFSeW_PadraoNacional::NameSpace()) + u"\" versao=\""_s + ConfigWebServices.VersaoAtrib +
        u"\"><infPedReg Id=\"PRE"_s + p.ID + u"\">"_s + el(u"tpAmb"_s, QString::number(p.tpAmb)) +
        el(u"verAplic"_s, p.verAplic) +
        el(u"dhEvento"_s, DataHoraNacional(p.dhEvento, vx::dfe::FusoHorario::OffsetUF(uf, p.dhEvento))) +
        el(tagAutor, autor) + el(u"chNFSe"_s, p.chNFSe) + u"<"_s + codigo + u">"_s +
        el(u"xDesc"_s, descricaoDoPedido(p.tpEvento)) + corpo + u"</"_s + codigo + u"></infPedReg></pedRegEvento>"_s;
    r.ArquivoEnvio = semQuebras(xml);
    // The file name starts with the 50-digit key and the six event digits, so a second request of
    // the same kind for the same note gets the same name.
    r.PathNome = SalvarXmlEvento(p.ID + u"-pedRegEvento"_s, r.ArquivoEnvio.toUtf8());
    m_caminho = u"/nfse/"_s + p.chNFSe + u"/eventos"_s;
    m_metodo = QByteArrayLiteral("POST");
}

// Reads one returned event into the response and into the two output arguments, and saves its XML.
// Each call overwrites the response's event fields, so a caller looping over events must copy them
// before the next call. It throws when infEvento is missing, and its callers catch that.
void TVIVoNFSeProviderPadraoNacional::lerEvento(const QString &xml, TNFSeWebserviceResponse &r, TtpEvento &tipo,
                                               int &sequencia)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    // infEvento may be the root itself or a child of it.
    const TVIVoXmlNode *inf = raiz.LocalName() == u"infEvento"_s ? &raiz : filho(&raiz, u"infEvento"_s);
    if (!inf)
        throw EVIVoNFSeException(u"O evento devolvido pela API nacional não tem infEvento."_s);
    const QString id = vx::TextFold::digitsOnly(inf->Attribute(u"Id"_s));
    r.idEvento = id;
    sequencia = texto(inf, u"nSeqEvento"_s).toInt();
    if (const QString proc = texto(inf, u"dhProc"_s); !proc.isEmpty())
        r.Data = vx::dfe::StringToDateTimeFiscal(proc);
    bool ok = false;
    // Once reduced to digits, the Id starts with the 50 digits of the key, and the next six are
    // the event's code: "101101" at position 50 becomes "e101101", the form the code table uses.
    tipo = StrTotpEvento(ok, u"e"_s + id.mid(50, 6));
    r.tpEvento = tipo;
    r.nSeqEvento = sequencia;
    r.ArquivoRetorno = xml;
    r.idNota = texto(filho(filho(inf, u"pedRegEvento"_s), u"infPedReg"_s), u"chNFSe"_s);
    r.PathNome = SalvarXmlEvento(id + u"-procEveNFSe"_s, xml.toUtf8());
}

// The reply's JSON carries the registered event packed in "eventoXmlGZipB64". Without it, the
// messages lerJson collected are the whole outcome.
void TVIVoNFSeProviderPadraoNacional::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse &r)
{
    QJsonObject o;
    if (!lerJson(r, o))
        return;
    const QString b64 = textoJson(o, u"eventoXmlGZipB64"_s);
    if (b64.isEmpty())
        return;
    try {
        const QString xml = TransporteNacionalNFSe::Desempacotar(b64);
        if (xml.isEmpty()) {
            r.Erro(u"X211"_s, u"Não foi retornado nenhum Evento."_s);
            return;
        }
        TtpEvento tipo = TtpEvento::teCancelamento;
        int sequencia = 0;
        lerEvento(xml, r, tipo, sequencia);
        // Runs after lerEvento, so an XML without infEvento has already thrown and InfEvento is
        // left as it was.
        TransporteNacionalNFSe::LerInfEvento(xml, r.InfEvento);
        // True only for the plain cancellation; other events leave it false and the description
        // empty.
        r.SucessoCanc = tipo == TtpEvento::teCancelamento;
        r.DescSituacao = r.SucessoCanc ? u"Nota Cancelada"_s : QString();
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

void TVIVoNFSeProviderPadraoNacional::PrepararConsultarEvento(TNFSeConsultarEventoResponse &r)
{
    const QString chave = r.ChaveNFSe.trimmed();
    if (!chaveDoCaminho(r, chave))
        return;
    // All the note's events, those of one kind, or one of a kind by its sequence.
    QString caminho = u"/nfse/"_s + chave + u"/eventos"_s;
    // Remembered for TratarRetornoConsultarEvento, since the encoding of the answer depends on
    // which of the three forms was asked for.
    m_tipoConsultaEvento = 1;
    // The sequence is tested first because it is the narrowest form and needs the event's kind in
    // the path as well. For e101101 and sequence 1, the path ends in "/eventos/101101/001".
    if (r.nSeqEvento != 0) {
        m_tipoConsultaEvento = 3;
        caminho += u'/' + digitosDoEvento(r.tpEvento) + u"/%1"_s.arg(r.nSeqEvento, 3, 10, QLatin1Char('0'));
    } else if (r.tpEvento != TtpEvento::teNenhum) {
        m_tipoConsultaEvento = 2;
        caminho += u'/' + digitosDoEvento(r.tpEvento);
    }
    get(r, caminho);
}

void TVIVoNFSeProviderPadraoNacional::TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse &r)
{
    QJsonObject o;
    if (!lerJson(r, o))
        return;
    // A missing list reads as an empty array, so the loop does nothing and the response keeps only
    // what lerJson set.
    for (const QJsonValue &v : membro(o, u"eventos"_s).toArray()) {
        const QJsonObject ev = v.toObject();
        TNFSeResumoCollectionItem item;
        item.ChaveDFe = textoJson(ev, u"chaveAcesso"_s);
        bool ok = false;
        // A first value taken from the JSON; lerEvento replaces it with the kind found in the
        // event's own Id, so this one remains only when the XML can't be read.
        item.tpEvento = StrTotpEvento(ok, u"e"_s + textoJson(ev, u"tipoEvento"_s));
        item.TipoDoc = u"Evento de "_s + tpEventoToDesc(item.tpEvento);
        try {
            QString b64 = textoJson(ev, u"arquivoXml"_s);
            // One event by its sequence comes Base64-encoded once more.
            if (m_tipoConsultaEvento == 3 && !b64.isEmpty()) {
                // The strict option makes a foreign character fail the decoding instead of being
                // skipped, and the failure is then told below as an error. What comes out is again
                // Base64 text, the packed form Desempacotar takes.
                const auto interno = QByteArray::fromBase64Encoding(b64.trimmed().toLatin1(),
                                                                    QByteArray::AbortOnBase64DecodingErrors);
                if (!interno)
                    throw EVIVoNFSeException(u"O evento devolvido pela API nacional não está em Base64."_s);
                b64 = QString::fromLatin1(*interno);
            }
            const QString xml = b64.isEmpty() ? QString() : TransporteNacionalNFSe::Desempacotar(b64);
            // An event without a document ends the reading at once, while one that throws is told
            // and the loop goes on.
            if (xml.isEmpty()) {
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
                return;
            }
            lerEvento(xml, r, item.tpEvento, item.nSeqEvento);
            // Copied now because the next event overwrites these fields of the response.
            item.idEvento = r.idEvento;
            item.idNota = r.idNota;
            item.Data = r.Data;
        } catch (const std::exception &e) {
            r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        }
        // Also reached after an exception, so a damaged event still appears in the list with what
        // the JSON said about it.
        r.Resumos.append(item);
    }
}

void TVIVoNFSeProviderPadraoNacional::PrepararConsultarDFe(TNFSeConsultarDFeResponse &r)
{
    // A key takes precedence: the query then goes to that note's events and the NSU is not looked
    // at. Without a key, the query is by NSU, and zero is a valid starting value.
    const QString chave = r.ChaveNFSe.trimmed();
    if (!chave.isEmpty()) {
        if (!chaveDoCaminho(r, chave))
            return;
        get(r, u"/NFSe/"_s + chave + u"/Eventos"_s);
        return;
    }
    if (r.NSU < 0) {
        r.Erro(u"X118"_s, u"NSU inválido: %1 (é um número de zero em diante)."_s.arg(r.NSU));
        return;
    }
    get(r, u"/DFe/"_s + QString::number(r.NSU));
}

void TVIVoNFSeProviderPadraoNacional::TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse &r)
{
    QJsonObject o;
    if (!lerJson(r, o, u"DataHoraProcessamento"_s))
        return;
    r.Situacao = textoJson(o, u"StatusProcessamento"_s);
    // Any other status means there is no batch to read; messages that came with it were already
    // collected by lerJson.
    if (r.Situacao != u"DOCUMENTOS_LOCALIZADOS"_s)
        return;
    for (const QJsonValue &v : membro(o, u"LoteDFe"_s).toArray()) {
        const QJsonObject d = v.toObject();
        TNFSeResumoCollectionItem item;
        item.NSU = textoJson(d, u"NSU"_s).toInt();
        item.ChaveDFe = textoJson(d, u"ChaveAcesso"_s);
        item.TipoDoc = textoJson(d, u"TipoDocumento"_s);
        item.TipoEvento = textoJson(d, u"TipoEvento"_s);
        // One broken document is told and the others are still read.
        try {
            const QString b64 = textoJson(d, u"ArquivoXml"_s);
            const QString xml = b64.isEmpty() ? QString() : TransporteNacionalNFSe::Desempacotar(b64);
            if (xml.isEmpty()) {
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
                // Listed with its NSU and key even without content, so the caller can see which
                // document came empty.
                r.Resumos.append(item);
                continue;
            }
            item.XmlRetorno = xml;
            // Whatever is not typed as an NFSE is read as an event, so another kind of document
            // would throw for lack of infEvento and be told as an error.
            if (item.TipoDoc.compare(u"NFSE"_s, Qt::CaseInsensitive) != 0) {
                lerEvento(xml, r, item.tpEvento, item.nSeqEvento);
                item.Data = r.Data;
                item.idEvento = r.idEvento;
                item.idNota = r.idNota;
            } else {
                vx::dfe::TVIVoXmlDocument doc;
                const TVIVoXmlNode *inf = filho(&RaizDoDocumento(doc, xml), u"infNFSe"_s);
                const TVIVoXmlNode *infDps = filho(filho(inf, u"DPS"_s), u"infDPS"_s);
                const TVIVoXmlNode *prest = filho(infDps, u"prest"_s);
                const QString cnpj = texto(prest, u"CNPJ"_s);
                // The match is on issuer, series and number together, because a DPS number alone
                // can repeat across issuers and series. The CPF is used only when there is no
                // CNPJ.
                TNotaFiscal *nota = NotasOuFalha().FindByCnpjCpfSerieRps(
                    cnpj.isEmpty() ? texto(prest, u"CPF"_s) : cnpj, texto(infDps, u"serie"_s), texto(infDps, u"nDPS"_s));
                TNotaFiscal &destino = CarregarXmlNfse(nota, xml);
                SalvarXmlNfse(destino);
                item.NumeroNota = texto(inf, u"nNFSe"_s);
            }
        } catch (const std::exception &e) {
            r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        }
        r.Resumos.append(item);
    }
}

namespace {

// The service code as the parameter paths take it: "01.01.01.000".
QString codigoDoServicoNaUrl(const QString &codigo)
{
    // Cuts the digits into groups of 2, 2, 2 and 3. A shorter code would leave groups short or
    // empty, which is why PrepararConsultarParam demands nine digits for the queries that use it.
    // The same form is the key of the rates in the reply.
    const QString d = vx::TextFold::digitsOnly(codigo);
    return QStringList{d.mid(0, 2), d.mid(2, 2), d.mid(4, 2), d.mid(6, 3)}.join(u'.');
}

QString dataIso(const QString &t)
{
    // Only the date part counts, and the time is shown as midnight: "2025-01-31T14:00:00" becomes
    // "31/01/2025 00:00:00". Text that is no ISO date, an empty one included, is returned
    // unchanged.
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? QDateTime(d, QTime(0, 0)).toString(u"dd/MM/yyyy hh:mm:ss"_s) : t;
}

// Appends a start line and an end line for each period and adds nothing when there is no history.
void historico(const QJsonObject &o, QStringList &linhas)
{
    for (const QJsonValue &h : o.value(u"historico"_s).toArray()) {
        linhas << u"Data Inicial: "_s + dataIso(h[u"dataInicioVigencia"_s].toString())
               << u"Data Final: "_s + dataIso(h[u"dataFimVigencia"_s].toString());
    }
}

} // namespace

void TVIVoNFSeProviderPadraoNacional::PrepararConsultarParam(TNFSeConsultarParamResponse &r)
{
    // Each part goes into a URL path: the city and the service are digits.
    const QString cidade = QString::number(r.CodigoMunicipio);
    // The range is exactly the numbers of seven digits, so the city's part of the path always has
    // that length.
    if (r.CodigoMunicipio < 1000000 || r.CodigoMunicipio > 9999999) {
        r.Erro(u"X128"_s, u"Código do município inválido: %1 (são 7 dígitos)."_s.arg(r.CodigoMunicipio));
        return;
    }
    // These three kinds have the service in their path; for the others the service code is neither
    // checked nor used.
    const bool comServico = r.tpParamMunic == TParamMunic::pmAliquota || r.tpParamMunic == TParamMunic::pmHistoricoAliquota ||
                            r.tpParamMunic == TParamMunic::pmRegimesEspeciais;
    const QString digitos = vx::TextFold::digitsOnly(r.CodigoServico);
    if (comServico && (digitos.size() != 9 || digitos != r.CodigoServico.trimmed().remove(u'.'))) {
        r.Erro(u"X128"_s, u"Código do serviço inválido: %1 (são 9 dígitos)."_s.arg(r.CodigoServico));
        return;
    }
    // The agreement and the rate history have no date in their path, so only the other kinds need
    // a valid month of reference.
    const bool comData = r.tpParamMunic != TParamMunic::pmConvenio && r.tpParamMunic != TParamMunic::pmHistoricoAliquota;
    if (comData && !r.Competencia.isValid()) {
        r.Erro(u"X128"_s, u"Competência não informada."_s);
        return;
    }
    const QString beneficio = r.NumeroBeneficio.trimmed();
    // The benefit number is free text, so it must come out of percent-encoding unchanged. That
    // limits it to letters, digits and a few marks such as "-" and ".", and keeps it a single
    // segment of the path.
    if (r.tpParamMunic == TParamMunic::pmBeneficios && (beneficio.isEmpty() || beneficio.contains(u'/') ||
                                                        QUrl::toPercentEncoding(beneficio) != beneficio.toUtf8())) {
        r.Erro(u"X128"_s, u"Número do benefício inválido: %1."_s.arg(beneficio));
        return;
    }
    const QString servico = codigoDoServicoNaUrl(r.CodigoServico);
    // The month comes first in the path: 31 January 2025 is written "01-31-2025".
    const QString data = r.Competencia.toString(u"MM-dd-yyyy"_s);
    QString caminho = u"/parametrizacao/"_s + cidade;
    switch (r.tpParamMunic) {
    case TParamMunic::pmAliquota: caminho += u'/' + servico + u'/' + data + u"/aliquota"_s; break;
    case TParamMunic::pmHistoricoAliquota: caminho += u'/' + servico + u"/historicoaliquotas"_s; break;
    case TParamMunic::pmConvenio: caminho += u"/convenio"_s; break;
    case TParamMunic::pmRegimesEspeciais: caminho += u'/' + servico + u'/' + data + u"/regimes_especiais"_s; break;
    case TParamMunic::pmRetencoes: caminho += u'/' + data + u"/retencoes"_s; break;
    case TParamMunic::pmBeneficios: caminho += u'/' + beneficio + u'/' + data + u"/beneficio"_s; break;
    }
    get(r, caminho);
}

void TVIVoNFSeProviderPadraoNacional::TratarRetornoConsultarParam(TNFSeConsultarParamResponse &r)
{
    QJsonObject o;
    // The date in this reply is written day first, which lerJson's ISO reading can't take. It is
    // therefore given another member name, and the date is read just below from its first ten
    // characters.
    if (!lerJson(r, o, u"naoHa"_s))
        return;
    if (const QDate d = QDate::fromString(textoJson(o, u"dataHoraProcessamento"_s).left(10), u"dd-MM-yyyy"_s); d.isValid())
        r.Data = QDateTime(d, QTime(0, 0));
    QStringList &p = r.Parametros;
    // Emptied first, so a response object used again does not keep the lines of the previous
    // query.
    p.clear();
    p << u"Mensagem: "_s + textoJson(o, u"mensagem"_s);
    // The rates come as an object keyed by the dotted service code, so the code asked for picks
    // its own list; a code that is not there adds no lines.
    if (const QJsonValue a = o.value(u"aliquotas"_s); a.isObject())
        for (const QJsonValue &v : a.toObject().value(codigoDoServicoNaUrl(r.CodigoServico)).toArray()) {
            const QJsonObject i = v.toObject();
            p << u"Incidência: "_s + textoJson(i, u"Incidencia"_s) << u"Alíquota: "_s + QString::number(i[u"Aliq"_s].toDouble())
              << u"Data Inicial: "_s + dataIso(textoJson(i, u"DtIni"_s)) << u"Data Final: "_s + dataIso(textoJson(i, u"DtFim"_s));
        }
    if (const QJsonValue c = o.value(u"parametrosConvenio"_s); c.isObject()) {
        const QJsonObject i = c.toObject();
        // Shows the raw value beside its meaning: 1 gives "1 - Sim", and anything else, an empty
        // value too, ends in " - Não".
        auto simNao = [&](const QString &k) {
            const QString v = textoJson(i, k);
            return v + (v == u"1"_s ? u" - Sim"_s : u" - Não"_s);
        };
        p << u"Aderente ao Ambiente Nacional: "_s + simNao(u"aderenteAmbienteNacional"_s)
          << u"Aderente ao Emissor Nacional: "_s + simNao(u"aderenteEmissorNacional"_s)
          << u"Aderente ao MAN: "_s + simNao(u"aderenteMAN"_s) << u"orig Cad: "_s + textoJson(i, u"origCad"_s)
          << u"Permite Aproveitamento de Créditos: "_s + textoJson(i, u"permiteAproveitametoDeCreditos"_s);
    }
    // Three independent groups follow: article six, the city's own withholdings and the
    // responsible taxpayers. A group that is absent adds no lines.
    if (const QJsonValue rt = o.value(u"retencoes"_s); rt.isObject()) {
        const QJsonObject ret = rt.toObject();
        if (const QJsonValue a6 = ret.value(u"artigoSexto"_s); a6.isObject()) {
            p << u"Habilitado: "_s + textoJson(a6.toObject(), u"habilitado"_s);
            historico(a6.toObject(), p);
        }
        for (const QJsonValue &v : ret.value(u"retencoesMunicipais"_s).toArray()) {
            const QJsonObject m = v.toObject();
            p << u"Descrição: "_s + textoJson(m, u"descricao"_s)
              << u"Data Inicial: "_s + dataIso(textoJson(m, u"dataInicioVigencia"_s))
              << u"Data Final: "_s + dataIso(textoJson(m, u"dataFimVigencia"_s));
            // Services belong to the withholding listed just before them, and each is followed by
            // its own periods. The flat list shows this nesting only through its order.
            for (const QJsonValue &s : m.value(u"servicos"_s).toArray()) {
                p << u"Código: "_s + textoJson(s.toObject(), u"codigoCompleto"_s);
                historico(s.toObject(), p);
            }
        }
        for (const QJsonValue &v : ret.value(u"respTrib"_s).toArray()) {
            const QJsonObject m = v.toObject();
            p << u"Tipo Inscrição: "_s + textoJson(m, u"tpInsc"_s) << u"Inscrição: "_s + textoJson(m, u"insc"_s);
            historico(m, p);
        }
    }
}

} // namespace vx::nfse
