/*
 * Speaks to the Conam city system: it writes RPS as Reg20Item elements, sends them as an
 * asynchronous batch, and reads back the status, the notes, the printing link and the
 * cancellation. For each operation a Preparar method checks the input and builds the message in
 * r.ArquivoEnvio, TransporteConam wraps it for the wire and cuts the reply element out, and a
 * TratarRetorno method reads that element. Sending yields only a protocol; the status and batch
 * queries need it to learn the outcome and fetch the notes. TabelaDoRps serves both writing and
 * reading of an RPS, while TabelaDaNota only reads the city's notes.
 */
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/providers/Conam/ProvedorConam.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ChecagensDoPedido.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/CampoCalculado.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TextoDoEscritor.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// The taker as the layout names it: "CONSUMIDOR" (not identified),
// "EXTERIOR" (abroad) or the digits of the document.
QString tomador(const TNFSe &n)
{
    // The two words are compared exactly, in capitals; other text is reduced to its digits, so
    // "123.456.789-09" gives "12345678909" and "Consumidor" gives an empty string. MunTom,
    // SiglaUFTom, CepTom and other fields of TabelaDoRps choose their content by this result.
    const QString t = n.Tomador.IdentificacaoTomador.CpfCnpj.trimmed();
    return t == u"CONSUMIDOR"_s || t == u"EXTERIOR"_s ? t : vx::TextFold::digitsOnly(t);
}

// The apostrophe becomes a blank and the name goes in capitals, so "Santa Bárbara d'Oeste" is sent
// as "SANTA BÁRBARA D OESTE". Accents stay.
QString cidade(const TEndereco &e) { return QString(e.xMunicipio).replace(u'\'', u' ').toUpper(); }

// A text element of the RPS: always written, read back into the same field.
template <typename F> CampoDoLeiaute texto(const QString &elemento, int min, int max, F campo)
{
    // One accessor that returns a reference serves both directions. The const_cast only lets the
    // getter call it on a const note; the getter reads and never assigns.
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, min, max, 1,
        [campo](const TNFSe &n, int) { return QVariant(campo(const_cast<TNFSe &>(n))); },
        [campo](TNFSe &n, int, const QVariant &v) { campo(n) = v.toString(); });
}

// Binds an amount of Servico.Valores to a two-place element in both directions; the member pointer
// says which amount. TabelaDaNota uses it too, for VlDed.
CampoDoLeiaute dec2(const QString &elemento, int max, Decimal TValores::*campo)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 1, max, 1,
        [campo](const TNFSe &n, int) { return QVariant::fromValue(n.Servico.Valores.*campo); },
        [campo](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*campo = DecimalLido(v); });
}

// The federal taxes of Reg30, in the layout's order.
struct Tributo
{
    // The text of TributoSigla, both when an item is written and when tributoPelaSigla looks it
    // up, so a change here alters what can be read back.
    const char16_t *sigla;
    // The rate decides whether the tax gets an item at all; the value alone does not.
    Decimal TValores::*aliquota;
    Decimal TValores::*valor;
};
// The order here is the order of the Reg30Item elements. A tax added here is written and read by
// the table, but the sums in lerReg30 and PrepararEmitir name the five values one by one and must
// be extended by hand.
constexpr Tributo kTributos[] = {
    {u"PIS", &TValores::AliquotaPis, &TValores::ValorPis},
    {u"COFINS", &TValores::AliquotaCofins, &TValores::ValorCofins},
    {u"CSLL", &TValores::AliquotaCsll, &TValores::ValorCsll},
    {u"INSS", &TValores::AliquotaInss, &TValores::ValorInss},
    {u"IR", &TValores::AliquotaIr, &TValores::ValorIr},
};

// The taxes of a note with a rate, in order.
std::vector<const Tributo *> tributosComAliquota(const TNFSe &n)
{
    // The pointers refer to kTributos, which lives as long as the program, so callers may keep
    // them. With rates for PIS and INSS only, the result is PIS at index 0 and INSS at index 1; a
    // zero or negative rate is left out.
    std::vector<const Tributo *> t;
    for (const Tributo &k : kTributos)
        if (n.Servico.Valores.*k.aliquota > Decimal())
            t.push_back(&k);
    return t;
}

// Gives nullptr for a code that is not in kTributos; lerReg30 skips such an item. The comparison
// is exact, case included.
const Tributo *tributoPelaSigla(const QString &sigla)
{
    for (const Tributo &k : kTributos)
        if (sigla == QString::fromUtf16(k.sigla))
            return &k;
    return nullptr;
}

// Reads a day/month/year date and throws, naming the element, when the text is not one. Empty text
// throws as well, so callers with an optional date test for it first.
QDate data(const QString &texto, const QString &elemento)
{
    const QDate d = QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw EVIVoNFSeException(u"%1: \"%2\" não é uma data válida."_s.arg(elemento, texto));
    return d;
}

QString filho(const TVIVoXmlNode &pai, const QString &nome) { return TextoDoFilho(pai, nome); }

const TVIVoXmlNode *procurar(const TVIVoXmlNode &pai, const QString &nome)
{
    if (pai.LocalName() == nome)
        return &pai;
    for (const auto &c : pai.Childrens())
        if (const TVIVoXmlNode *a = procurar(*c, nome))
            return a;
    return nullptr;
}

// One web-service operation: its element and the reply element names.
struct OperacaoConam
{
    // Name of the element, in the "NFe" namespace, that wraps the message in the SOAP body.
    QString elemento;
    // Reply element names that count as an answer to the operation. The last one is the name shown
    // in the error when none is found.
    QStringList resposta;
};

// Keyed by the operation name that arrives in ChamadaNFSe. An operation needs an entry here before
// Enviar will send it.
const QHash<QString, OperacaoConam> &operacoes()
{
    static const QHash<QString, OperacaoConam> o{
        {u"ws_nfe.PROCESSARPS"_s, {u"ws_nfe.PROCESSARPS"_s, {u"Sdt_processarpsout"_s}}},
        {u"ws_nfe.CONSULTAPROTOCOLO"_s, {u"ws_nfe.CONSULTAPROTOCOLO"_s, {u"Sdt_consultaprotocoloout"_s}}},
        {u"ws_nfe.CONSULTANOTASPROTOCOLO"_s,
         {u"ws_nfe.CONSULTANOTASPROTOCOLO"_s, {u"Sdt_consultanotasprotocoloout"_s}}},
        {u"ws_nfe.IMPRESSAOLINKNFSE"_s, {u"ws_nfe.IMPRESSAOLINKNFSE"_s, {u"Xml_saida"_s, u"SDT_IMPRESSAO_OUT"_s}}},
        {u"ws_nfe.CANCELANOTAELETRONICA"_s, {u"ws_nfe.CANCELANOTAELETRONICA"_s, {u"Sdt_retornocancelanfe"_s}}},
    };
    return o;
}

// The wire of the system: the message inside the operation element of the
// "NFe" namespace (the printing link's escaped into Xml_entrada), and the
// reply element of the operation cut out of the answer.
class TransporteConam : public ITransporteNFSe
{
public:
    // Keeps a reference to the SSL object, which must outlive the transport, and its own copy of
    // the texts to be masked in the stored request.
    explicit TransporteConam(vx::dfe::TDFeSSL &ssl, QStringList segredos) : m_ssl(ssl), m_segredos(std::move(segredos)) {}
    QString Enviar(const ChamadaNFSe &c) override
    {
        // An unknown operation throws here, before anything is built or posted.
        const auto it = operacoes().constFind(c.Operacao);
        if (it == operacoes().cend())
            throw EVIVoNFSeException(u"Operação desconhecida do Conam: %1."_s.arg(c.Operacao));
        // The printing link's message travels as text inside Xml_entrada, so its markup is escaped
        // once more here. A "&" in a value was already escaped when the message was built and is
        // thus escaped twice; the receiver undoes one level to get the XML and the other when
        // parsing it.
        const QString conteudo = c.Operacao == u"ws_nfe.IMPRESSAOLINKNFSE"_s
                                     ? u"<Xml_entrada>"_s + EscaparValor(c.Mensagem) + u"</Xml_entrada>"_s
                                     : c.Mensagem;
        DadosDoFio d;
        d.Mensagem = u"<nfe:"_s + it->elemento + u'>' + conteudo + u"</nfe:"_s + it->elemento + u'>';
        d.Acao = c.SoapAction;
        d.NameSpaces = {u"xmlns:nfe=\"NFe\""_s};
        d.MimeType = u"text/xml"_s;
        const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
        // The stored request comes from the copy meant for saving, with the secrets masked, not
        // from what is posted. It is set before the post, so it is there even if the post throws.
        m_envio = QString::fromUtf8(Mascarar(p.CopiaParaSalvar, m_segredos));
        PostarPedido(m_ssl, p, c.URL, m_retorno);
        // Looks in the whole answer for one of the operation's reply elements. Only that element
        // is returned, and it is what the TratarRetorno methods then see as the root of their
        // document.
        const QString elemento = TVIVoNFSeProviderConam::ElementoDaResposta(m_retorno, it->resposta);
        if (elemento.isEmpty()) {
            // A fault that came with HTTP 200, a page, anything else: never
            // a reply to read.
            const QString motivo = MotivoDoErroHttp(m_retorno);
            throw EVIVoNFSeException(u"A resposta não trouxe %1%2"_s.arg(
                it->resposta.last(), motivo.isEmpty() ? u"."_s : u": "_s + motivo));
        }
        return elemento;
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    QStringList m_segredos;
};

// Writes one RPS with Reg20Item as its root, driven by TabelaDoRps. LerDocumento recognises an RPS
// by that same root name.
class TNFSeW_Conam : public TNFSeWDeUmaTabela
{
public:
    using TNFSeWDeUmaTabela::TNFSeWDeUmaTabela;
    // Line-break mark that the caller uses in the descriptions. It must be set before GerarXml,
    // which passes it to the table; EscreverRps takes it from the configuration.
    QString quebra = u"|"_s;
    bool GerarXml() override
    {
        Configuracao();
        // Amounts in the RPS use a decimal comma, like those of ValorDoEnvio in the batch totals.
        // It is set after Configuracao(), so it overrides whatever that call leaves in the option.
        Opcoes().DecimalChar = u',';
        return GerarDaTabela(u"Reg20Item"_s, {}, TVIVoNFSeProviderConam::TabelaDoRps(quebra), NFSe);
    }
};

} // namespace

TVIVoNFSeProviderConam::TVIVoNFSeProviderConam(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // These settings come after the base constructor has received the built-in definition, so they
    // have the last word over what it put in the same fields.
    ConfigGeral().Identificador.clear();
    ConfigGeral().QuebradeLinha = u"\\\\"_s;
    ConfigGeral().UseCertificateHTTP = false;
    // A send is answered with a protocol, not with notes. The status and the notes come from the
    // later queries by protocol.
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().ConsultaNFSe = false;
}

QString TVIVoNFSeProviderConam::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderConam"));
}

void TVIVoNFSeProviderConam::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderConam>(u"TVIVoNFSeProviderConam"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderConam::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    // Set on the shared SSL object as well as in the general configuration, so the posts made
    // through it use no client certificate.
    m_ssl.UseCertificateHTTP = false;
    // The password and the two keys are the texts that TransporteConam masks in its stored copy of
    // the request. A further secret sent in a message has to join this list.
    return std::make_unique<TransporteConam>(m_ssl, QStringList{e.WSSenha(), e.WSChaveAcesso(), e.WSChaveAutoriz()});
}

// Two maps, one for each direction: state to code, then code to state. A change to one must be
// made in the other too, or a state would not survive a round trip; sLoteProcessadoErro gives "3"
// and "3" gives it back.
const TabelaDeCodigos &TVIVoNFSeProviderConam::TabelaSituacaoDoLote()
{
    using S = TSituacaoLoteRps;
    static const TabelaDeCodigos t{
        {{int(S::sLoteNaoProcessado), u"1"_s},
         {int(S::sLoteEmProcessamento), u"2"_s},
         {int(S::sLoteProcessadoErro), u"3"_s},
         {int(S::sLoteProcessadoAviso), u"4"_s},
         {int(S::sLoteProcessadoSucesso), u"5"_s}},
        {{u"1"_s, int(S::sLoteNaoProcessado)},
         {u"2"_s, int(S::sLoteEmProcessamento)},
         {u"3"_s, int(S::sLoteProcessadoErro)},
         {u"4"_s, int(S::sLoteProcessadoAviso)},
         {u"5"_s, int(S::sLoteProcessadoSucesso)}}};
    return t;
}

QString TVIVoNFSeProviderConam::DescricaoDaSituacao(TSituacaoLoteRps s)
{
    switch (s) {
    case TSituacaoLoteRps::sLoteNaoProcessado: return u"Aguardando Processamento"_s;
    case TSituacaoLoteRps::sLoteEmProcessamento: return u"Em Processamento"_s;
    case TSituacaoLoteRps::sLoteProcessadoErro: return u"Lote Processado com Erro"_s;
    case TSituacaoLoteRps::sLoteProcessadoAviso: return u"Lote Processado com Aviso"_s;
    case TSituacaoLoteRps::sLoteProcessadoSucesso: return u"Lote Processado com Sucesso"_s;
    // A state with no text of its own gives an empty description.
    default: return {};
    }
}

QString TVIVoNFSeProviderConam::SituacaoLoteRpsToStr(TSituacaoLoteRps t) const
{
    return TabelaSituacaoDoLote().Texto(int(t));
}

TSituacaoLoteRps TVIVoNFSeProviderConam::StrToSituacaoLoteRps(bool &ok, QStringView s) const
{
    return TSituacaoLoteRps(TabelaSituacaoDoLote().Valor(s, &ok));
}

namespace {
// "#.00": two places, no thousands separator, no digit before the
// separator when the integer part is zero.
QString padrao00(const Decimal &v, QChar separador)
{
    // Rounds first, then sets the sign aside so that the test for a leading zero also works on
    // negative amounts. With a comma, 1234.5 gives "1234,50", 0.5 gives ",50", -0.5 gives "-,50"
    // and zero gives ",00".
    QString t = v.rounded(2).toString(2);
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    if (t.startsWith(u"0."_s))
        t.remove(0, 1);
    t.replace(u'.', separador);
    return negativo ? u"-"_s + t : t;
}
} // namespace

// For amounts in the batch header and totals, with a comma: 10 gives "10,00".
QString TVIVoNFSeProviderConam::ValorDoEnvio(const Decimal &v) { return padrao00(v, u','); }
// For the value of the note in a cancellation, with a point: 10 gives "10.00". The two forms are
// not interchangeable.
QString TVIVoNFSeProviderConam::ValorDoCancelamento(const Decimal &v) { return padrao00(v, u'.'); }

// Describes a Reg20Item field by field, each with its element name, limits, getter and setter. The
// lambdas capture quebra by value because the returned table outlives this call.
TabelaDeCampos TVIVoNFSeProviderConam::TabelaDoRps(const QString &quebra)
{
    using V = TValores;
    using S = TnfseSituacaoTributaria;
    // Turns the caller's line-break mark into the two backslashes the city expects, so with "|"
    // the text "a|b" goes with two backslashes between a and b. The test for an empty mark is
    // needed because replacing an empty string in a QString would insert the backslashes around
    // every character.
    auto comQuebra = [quebra](QString t) { return quebra.isEmpty() ? t : t.replace(quebra, u"\\\\"_s); };
    // The inverse of comQuebra, used when an RPS is read back. It restores the text only if the
    // mark is the one used for writing, and two backslashes typed in the original text also come
    // back as the mark.
    auto semQuebra = [quebra](QString t) { return quebra.isEmpty() ? t : t.replace(u"\\\\"_s, quebra); };
    // An unidentified taker sends an empty telephone. For the others only the last eight digits
    // go, so "(11) 3456-7890" gives "34567890" without the area code.
    const auto consumidor = [](const TNFSe &n) { return tomador(n) == u"CONSUMIDOR"_s; };
    // Unidentified and foreign takers have no local address: their CepTom is eight zeros and their
    // municipal registration is empty. For a local taker the postal code goes as digits, so
    // "01310-100" gives "01310100".
    const auto semEndereco = [](const TNFSe &n) { return tomador(n) == u"CONSUMIDOR"_s || tomador(n) == u"EXTERIOR"_s; };
    auto noPrestador = [](const TNFSe &n, int) {
        return n.LogradouLocalPrestacaoServico == TLogradouroLocalPrestacaoServico::llpPrestador;
    };
    // Adds to a field the condition that the service was performed at the provider's address. For
    // another place the LocPre elements wrapped by it are left out.
    auto local = [noPrestador](CampoDoLeiaute c) {
        c.quando = noPrestador;
        return c;
    };
    CampoDoLeiaute numRps = texto(u"NumRps"_s, 1, 9, [](TNFSe &n) -> QString & { return n.IdentificacaoRps.Numero; });
    numRps.descricao = u"Numero do RPS"_s;
    // An empty series is sent as "001" and therefore reads back as "001", not as empty.
    CampoDoLeiaute serRps = CampoCalculado(
        u"SerRps"_s, 1, 3,
        [](const TNFSe &n) { return n.IdentificacaoRps.Serie.isEmpty() ? u"001"_s : n.IdentificacaoRps.Serie; },
        [](TNFSe &n, const QString &v) { n.IdentificacaoRps.Serie = v; });
    serRps.descricao = u"Serie do RPS"_s;
    // Email1 is the taker's contact address, while Email2 and Email3 come from the first two
    // entries of the note's e-mail list. Hence the shift: Email2 is item 0 and Email3 is item 1.
    CampoDoLeiaute email2 = CampoCalculado(u"Email2"_s, 1, 120, [](const TNFSe &n) { return n.email.Items(0).emailCC; },
                                           [](TNFSe &n, const QString &v) {
                                               // Makes the entry exist before it is assigned. For
                                               // Email3 the loop runs up to two entries, so reading
                                               // an Email3 without an Email2 leaves an empty entry
                                               // in front of it.
                                               while (n.email.Count() < 1)
                                                   n.email.New();
                                               n.email.Items(0).emailCC = v;
                                           });
    // Protects Items(0) on an empty list: without an entry the element is not written at all.
    // Email3 does the same for the second entry.
    email2.quando = [](const TNFSe &n, int) { return n.email.Count() >= 1; };
    CampoDoLeiaute email3 = CampoCalculado(u"Email3"_s, 1, 120, [](const TNFSe &n) { return n.email.Items(1).emailCC; },
                                           [](TNFSe &n, const QString &v) {
                                               while (n.email.Count() < 2)
                                                   n.email.New();
                                               n.email.Items(1).emailCC = v;
                                           });
    email3.quando = [](const TNFSe &n, int) { return n.email.Count() >= 2; };
    // Reg30: one item per federal tax with a rate; the reader maps the items
    // back by their TributoSigla (LerDocumento).
    auto itemTributo = [](const TNFSe &n, int i) { return tributosComAliquota(n).at(std::size_t(i)); };
    // The index of an item counts only the taxes with a rate, so with PIS and INSS item 1 is INSS,
    // not COFINS. The setters are empty because an item's tax is known only from its own code, not
    // from its position; lerReg30 does the reading. Without any rate the whole group is left out.
    CampoDoLeiaute reg30 = Grupo(
        u"Reg30"_s,
        {Lista(u"Reg30Item"_s, [](const TNFSe &n) { return int(tributosComAliquota(n).size()); },
               [](TNFSe &) { return -1; },
               {ValorDe(
                    u"TributoSigla"_s, TVIVoTipoCampo::tcStr, 1, 6, 1,
                    [itemTributo](const TNFSe &n, int i) { return QVariant(QString::fromUtf16(itemTributo(n, i)->sigla)); },
                    [](TNFSe &, int, const QVariant &) {}),
                ValorDe(
                    u"TributoAliquota"_s, TVIVoTipoCampo::tcDe2, 1, 5, 1,
                    [itemTributo](const TNFSe &n, int i) { return QVariant::fromValue(n.Servico.Valores.*itemTributo(n, i)->aliquota); },
                    [](TNFSe &, int, const QVariant &) {}),
                ValorDe(
                    u"TributoValor"_s, TVIVoTipoCampo::tcDe2, 1, 16, 1,
                    [itemTributo](const TNFSe &n, int i) { return QVariant::fromValue(n.Servico.Valores.*itemTributo(n, i)->valor); },
                    [](TNFSe &, int, const QVariant &) {})})},
        [](const TNFSe &n, int) { return !tributosComAliquota(n).empty(); });
    // Both the writer and LerDocumento use this list, so a field added here is sent and also read
    // back. A getter that fills in a substitute, such as "001" or the provider's city, makes the
    // reading return that substitute.
    return {
        CampoCalculado(
            u"TipoNFS"_s, 1, 3, [](const TNFSe &n) { return n.IdentificacaoRps.Tipo == TTipoRPS::trRPS ? u"RPS"_s : u"RPC"_s; },
            [](TNFSe &n, const QString &v) { n.IdentificacaoRps.Tipo = v == u"RPS"_s ? TTipoRPS::trRPS : TTipoRPS::trNFConjugada; }),
        numRps,
        serRps,
        CampoCalculado(
            u"DtEmi"_s, 1, 10, [](const TNFSe &n) { return n.DataEmissaoRps.toString(u"dd/MM/yyyy"_s); },
            [](TNFSe &n, const QString &v) { n.DataEmissaoRps = QDateTime(data(v, u"DtEmi"_s), QTime(0, 0)); }),
        CampoCalculado(
            u"RetFonte"_s, 1, 3,
            [](const TNFSe &n) {
                // Only these two states count as not withheld; every other one is sent as "SIM".
                // Reading knows just two results, so stDevidoForaMunicipioNaoRetido goes as "NAO"
                // and comes back as stNormal.
                const S s = n.Servico.Valores.IssRetido;
                return s == S::stNormal || s == S::stDevidoForaMunicipioNaoRetido ? u"NAO"_s : u"SIM"_s;
            },
            [](TNFSe &n, const QString &v) { n.Servico.Valores.IssRetido = v == u"SIM"_s ? S::stRetencao : S::stNormal; }),
        texto(u"CodSrv"_s, 1, 5, [](TNFSe &n) -> QString & { return n.Servico.ItemListaServico; }),
        CampoCalculado(
            u"DiscrSrv"_s, 1, 4000, [comQuebra](const TNFSe &n) { return comQuebra(n.Servico.Discriminacao); },
            [semQuebra](TNFSe &n, const QString &v) { n.Servico.Discriminacao = semQuebra(v); }),
        dec2(u"VlNFS"_s, 16, &V::ValorServicos),
        dec2(u"VlDed"_s, 16, &V::ValorDeducoes),
        CampoCalculado(
            u"DiscrDed"_s, 1, 4000, [comQuebra](const TNFSe &n) { return comQuebra(n.Servico.Valores.JustificativaDeducao); },
            [semQuebra](TNFSe &n, const QString &v) { n.Servico.Valores.JustificativaDeducao = semQuebra(v); }),
        dec2(u"VlBasCalc"_s, 16, &V::BaseCalculo),
        dec2(u"AlqIss"_s, 5, &V::Aliquota),
        dec2(u"VlIss"_s, 16, &V::ValorIss),
        dec2(u"VlIssRet"_s, 16, &V::ValorIssRetido),
        CampoCalculado(u"CpfCnpTom"_s, 1, 14, tomador,
                       [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v; }),
        texto(u"RazSocTom"_s, 1, 60, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; }),
        texto(u"TipoLogtom"_s, 1, 10, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.TipoLogradouro; }),
        texto(u"LogTom"_s, 1, 60, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        texto(u"NumEndTom"_s, 1, 10, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; }),
        texto(u"ComplEndTom"_s, 1, 60, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
        texto(u"BairroTom"_s, 1, 60, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        CampoCalculado(
            u"MunTom"_s, 1, 60,
            [](const TNFSe &n) {
                // An unidentified taker gets the provider's city, a foreign one the literal word,
                // and any other taker the city of their own address. SiglaUFTom follows the same
                // three cases, so city and state stay consistent with each other.
                const QString t = tomador(n);
                return t == u"CONSUMIDOR"_s ? cidade(n.Prestador.Endereco)
                       : t == u"EXTERIOR"_s ? u"EXTERIOR"_s
                                            : cidade(n.Tomador.Endereco);
            },
            [](TNFSe &n, const QString &v) { n.Tomador.Endereco.xMunicipio = v; }),
        CampoCalculado(
            u"SiglaUFTom"_s, 2, 2,
            [](const TNFSe &n) {
                // The counterpart of MunTom: the provider's state, "EX" for abroad, or the taker's
                // own state.
                const QString t = tomador(n);
                return t == u"CONSUMIDOR"_s ? n.Prestador.Endereco.UF : t == u"EXTERIOR"_s ? u"EX"_s : n.Tomador.Endereco.UF;
            },
            [](TNFSe &n, const QString &v) { n.Tomador.Endereco.UF = v; }),
        CampoCalculado(
            u"CepTom"_s, 1, 8,
            [semEndereco](const TNFSe &n) { return semEndereco(n) ? u"00000000"_s : vx::TextFold::digitsOnly(n.Tomador.Endereco.CEP); },
            [](TNFSe &n, const QString &v) { n.Tomador.Endereco.CEP = v; }),
        CampoCalculado(
            u"Telefone"_s, 1, 10,
            [consumidor](const TNFSe &n) { return consumidor(n) ? QString() : vx::TextFold::digitsOnly(n.Tomador.Contato.Telefone).right(8); },
            [](TNFSe &n, const QString &v) { n.Tomador.Contato.Telefone = v; }),
        CampoCalculado(
            u"InscricaoMunicipal"_s, 1, 20,
            [semEndereco](const TNFSe &n) {
                return semEndereco(n) ? QString() : n.Tomador.IdentificacaoTomador.InscricaoMunicipal;
            },
            [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.InscricaoMunicipal = v; }),
        local(texto(u"TipoLogLocPre"_s, 1, 10, [](TNFSe &n) -> QString & { return n.Prestador.Endereco.TipoLogradouro; })),
        local(texto(u"LogLocPre"_s, 1, 60, [](TNFSe &n) -> QString & { return n.Prestador.Endereco.Endereco; })),
        local(texto(u"NumEndLocPre"_s, 1, 10, [](TNFSe &n) -> QString & { return n.Prestador.Endereco.Numero; })),
        local(texto(u"ComplEndLocPre"_s, 1, 60, [](TNFSe &n) -> QString & { return n.Prestador.Endereco.Complemento; })),
        local(texto(u"BairroLocPre"_s, 1, 60, [](TNFSe &n) -> QString & { return n.Prestador.Endereco.Bairro; })),
        local(CampoCalculado(u"MunLocPre"_s, 1, 60, [](const TNFSe &n) { return cidade(n.Prestador.Endereco); },
                             [](TNFSe &n, const QString &v) {
                                 n.Prestador.Endereco.xMunicipio = v;
                                 // These elements are written only when the service was performed
                                 // at the provider's address, so finding the city among them
                                 // restores that place on reading.
                                 n.LogradouLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpPrestador;
                             })),
        local(texto(u"SiglaUFLocpre"_s, 2, 2, [](TNFSe &n) -> QString & { return n.Prestador.Endereco.UF; })),
        local(texto(u"CepLocPre"_s, 1, 8, [](TNFSe &n) -> QString & { return n.Prestador.Endereco.CEP; })),
        texto(u"Email1"_s, 1, 120, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; }),
        email2,
        email3,
        reg30,
    };
}

// Reads a note returned by the city; LerDocumento adds what needs several fields at once. The
// helper lambdas below give getters with no value and zero limits, since notes are never written
// from this table.
TabelaDeCampos TVIVoNFSeProviderConam::TabelaDaNota()
{
    auto t = [](const QString &e, QString TNFSe::*campo) { return Texto(e, 0, 0, 0, campo); };
    // The flag picks whose address receives the text: true for the provider, false for the taker.
    auto ender = [](const QString &e, QString TEndereco::*campo, bool prestador) {
        return ValorDe(
            e, TVIVoTipoCampo::tcStr, 0, 0, 0, [](const TNFSe &, int) { return QVariant(); },
            [campo, prestador](TNFSe &n, int, const QVariant &v) {
                (prestador ? n.Prestador.Endereco : n.Tomador.Endereco).*campo = v.toString();
            });
    };
    auto valor = [](const QString &e, std::function<void(TNFSe &, const QString &)> gravar) {
        return ValorDe(
            e, TVIVoTipoCampo::tcStr, 0, 0, 0, [](const TNFSe &, int) { return QVariant(); },
            [gravar](TNFSe &n, int, const QVariant &v) { gravar(n, v.toString()); });
    };
    // These amounts go to ValoresNfse, the values of the issued note. LerDocumento afterwards
    // copies the base and the rate from there to Servico.Valores, so it must run this table first.
    auto nfse = [](const QString &e, Decimal TValoresNfse::*campo) {
        return ValorDe(
            e, TVIVoTipoCampo::tcDe2, 0, 0, 0, [](const TNFSe &, int) { return QVariant(); },
            [campo](TNFSe &n, int, const QVariant &v) { n.ValoresNfse.*campo = DecimalLido(v); });
    };
    return {
        t(u"NumNf"_s, &TNFSe::Numero),
        t(u"SerNf"_s, &TNFSe::SeriePrestacao),
        valor(u"SitNf"_s, [](TNFSe &n, const QString &v) {
            // Only "2" changes the status. Any other value leaves the snNormal that LerDocumento
            // sets before it applies the table.
            if (v == u"2"_s)
                n.SituacaoNfse = TStatusNFSe::snCancelado;
        }),
        t(u"MotivoCncNf"_s, &TNFSe::MotivoCancelamento),
        valor(u"DtEmiRps"_s, [](TNFSe &n, const QString &v) {
            // The date of the RPS is optional here, and data() would throw on an empty text.
            if (!v.isEmpty())
                n.DataEmissaoRps = QDateTime(data(v, u"DtEmiRps"_s), QTime(0, 0));
        }),
        valor(u"DtHrGerNf"_s, [](TNFSe &n, const QString &v) {
            // The seconds may be missing: "05/03/2024 14:30:15" matches the first form and
            // "05/03/2024 14:30" the second. Text that fits neither gives the moment of reading
            // instead of an exception.
            QDateTime d = QDateTime::fromString(v, u"dd/MM/yyyy hh:mm:ss"_s);
            if (!d.isValid())
                d = QDateTime::fromString(v, u"dd/MM/yyyy hh:mm"_s);
            n.dhRecebimento = d.isValid() ? d : QDateTime::currentDateTime();
        }),
        valor(u"NumRps"_s, [](TNFSe &n, const QString &v) { n.IdentificacaoRps.Numero = v; }),
        valor(u"SerRps"_s, [](TNFSe &n, const QString &v) { n.IdentificacaoRps.Serie = v; }),
        t(u"CodVernf"_s, &TNFSe::CodigoVerificacao),
        valor(u"TipoTribPre"_s, [](TNFSe &n, const QString &v) {
            n.OptanteSimplesNacional = v == u"SN"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        }),
        valor(u"DtAdeSN"_s, [](TNFSe &n, const QString &v) {
            // "/  /" is a date with nothing filled in and counts as absent; passing it to data()
            // would make the reading of the whole note fail.
            if (!v.isEmpty() && v != u"/  /"_s)
                n.DataOptanteSimplesNacional = QDateTime(data(v, u"DtAdeSN"_s), QTime(0, 0));
        }),
        valor(u"RazSocPre"_s, [](TNFSe &n, const QString &v) { n.Prestador.RazaoSocial = v; }),
        valor(u"CpfCnpjPre"_s, [](TNFSe &n, const QString &v) { n.Prestador.IdentificacaoPrestador.CpfCnpj = v; }),
        valor(u"IEPr"_s, [](TNFSe &n, const QString &v) { n.Prestador.IdentificacaoPrestador.InscricaoEstadual = v; }),
        valor(u"CodCadBic"_s, [](TNFSe &n, const QString &v) { n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = v; }),
        ender(u"LogPre"_s, &TEndereco::Endereco, true),
        ender(u"NumEndPre"_s, &TEndereco::Numero, true),
        ender(u"BairroPre"_s, &TEndereco::Bairro, true),
        ender(u"ComplEndPre"_s, &TEndereco::Complemento, true),
        ender(u"MunPre"_s, &TEndereco::xMunicipio, true),
        ender(u"CepPre"_s, &TEndereco::CEP, true),
        ender(u"SiglaUFPre"_s, &TEndereco::UF, true),
        valor(u"CodSrv"_s, [](TNFSe &n, const QString &v) { n.Servico.ItemListaServico = v; }),
        nfse(u"VlBasCalc"_s, &TValoresNfse::BaseCalculo),
        nfse(u"AlqIss"_s, &TValoresNfse::Aliquota),
        nfse(u"VlIss"_s, &TValoresNfse::ValorIss),
        dec2(u"VlDed"_s, 16, &TValores::ValorDeducoes),
        valor(u"DiscrDed"_s, [](TNFSe &n, const QString &v) { n.Servico.Valores.JustificativaDeducao = v; }),
        valor(u"RazSocTom"_s, [](TNFSe &n, const QString &v) { n.Tomador.RazaoSocial = v; }),
        valor(u"CpfCnpjTom"_s, [](TNFSe &n, const QString &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = v; }),
        ender(u"LogTom"_s, &TEndereco::Endereco, false),
        ender(u"NumEndTom"_s, &TEndereco::Numero, false),
        ender(u"ComplEndTom"_s, &TEndereco::Complemento, false),
        ender(u"BairroTom"_s, &TEndereco::Bairro, false),
        ender(u"MunTom"_s, &TEndereco::xMunicipio, false),
        ender(u"SiglaUFTom"_s, &TEndereco::UF, false),
        ender(u"CepTom"_s, &TEndereco::CEP, false),
    };
}

bool TVIVoNFSeProviderConam::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    // The writer takes a note it may change, so it works on a copy and the caller's const note
    // stays as it was.
    TNFSe copia = nfse;
    TNFSeW_Conam w(*this, copia);
    // Accents are kept in the text of the RPS.
    w.Opcoes().RetirarAcentos = false;
    // Must come before the writing, since GerarXml builds the table with this mark. LerDocumento
    // takes the mark from the same setting, which is what makes the descriptions read back
    // unchanged.
    w.quebra = Configuracoes().WebServices().QuebradeLinha;
    return TextoDoEscritor(w, xml, alertas);
}

namespace {
// A query by the protocol of a batch: "X101" when there is none.
bool protocoloInformado(TNFSeWebserviceResponse &r)
{
    if (!r.Protocolo.trimmed().isEmpty())
        return true;
    r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
    return false;
}

// Shared by the status query and the batch query, which differ only in the outer element. The
// protocol is escaped here, while login must already be finished XML, as login() returns it,
// because it is inserted as it is.
QString pedidoPeloProtocolo(const QString &elemento, const QString &protocolo, const QString &login)
{
    return u"<"_s + elemento + u"><Protocolo>"_s + EscaparValor(protocolo) + u"</Protocolo>"_s + login + u"</"_s +
           elemento + u'>';
}

void lerReg30(const TVIVoXmlNode &dados, TNFSe &n)
{
    // The group is optional: without it the rates, the values and the total of the federal taxes
    // stay untouched.
    const TVIVoXmlNode *reg30 = dados.Childrens().FindAnyNs(u"Reg30"_s);
    if (!reg30)
        return;
    TValores &v = n.Servico.Valores;
    for (const TVIVoXmlNode *i : reg30->Childrens().FindAllAnyNs(u"Reg30Item"_s)) {
        // Items are matched by their code, so their order does not matter and an unknown code is
        // skipped.
        if (const Tributo *t = tributoPelaSigla(filho(*i, u"TributoSigla"_s))) {
            v.*t->aliquota = DecimalLido(vx::dfe::TVIVoXmlReader::ObterConteudo(
                i->Childrens().FindAnyNs(u"TributoAliquota"_s), TVIVoTipoCampo::tcDe2));
            v.*t->valor = DecimalLido(vx::dfe::TVIVoXmlReader::ObterConteudo(
                i->Childrens().FindAnyNs(u"TributoValor"_s), TVIVoTipoCampo::tcDe2));
        }
        // Recomputed from all five values after each item, so it is complete after the last one.
        // PIS 6.50 followed by COFINS 30.00 gives 6.50 and then 36.50, if the other three are
        // zero.
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    }
}

Decimal dec2De(const TVIVoXmlNode &pai, const QString &nome)
{
    return DecimalLido(vx::dfe::TVIVoXmlReader::ObterConteudo(pai.Childrens().FindAnyNs(nome), TVIVoTipoCampo::tcDe2));
}
} // namespace

bool TVIVoNFSeProviderConam::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                          TImpressaoDaNota &)
{
    // Owns the tree that raiz and dados point into, so it has to live until the end of the method.
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = &RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    // The RPS written here is a Reg20Item root; the city's note comes as a
    // Reg20Item (or CompNfse) below the root. The root decides, never a word
    // somewhere in the text.
    if (raiz->LocalName() == u"Reg20Item"_s) {
        // An RPS needs only the table and the federal taxes; the derived values further down
        // belong to the city's notes.
        tipo = TtpXML::txmlRPS;
        n.SituacaoNfse = TStatusNFSe::snNormal;
        LerCampos(*raiz, TabelaDoRps(Configuracoes().WebServices().QuebradeLinha), n);
        lerReg30(*raiz, n);
        return true;
    }
    tipo = TtpXML::txmlNFSe;
    n.SituacaoNfse = TStatusNFSe::snNormal;
    const TVIVoXmlNode *dados = raiz->Childrens().FindAnyNs(u"Reg20Item"_s);
    if (!dados)
        dados = raiz->Childrens().FindAnyNs(u"CompNfse"_s);
    // A document without either element is still accepted: it is reported as a note, but only its
    // type, text and normal status are set.
    if (!dados)
        return true;
    LerCampos(*dados, TabelaDaNota(), n);
    // The issue date may come under either name, DtEmi first. It also becomes the competence of
    // the note; when both are missing, the two dates are left alone.
    QString emissao = filho(*dados, u"DtEmi"_s);
    if (emissao.isEmpty())
        emissao = filho(*dados, u"DtEmiNf"_s);
    if (!emissao.isEmpty()) {
        n.DataEmissao = QDateTime(data(emissao, u"DtEmi"_s), QTime(0, 0));
        n.Competencia = n.DataEmissao;
    }
    // The identifier joins the digits of the RPS number and the series: number "12" with series
    // "001" gives "12001". It relies on TabelaDaNota having filled both.
    n.InfID.ID = vx::TextFold::digitsOnly(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    // The two backslashes that stand for a line break on the wire become a real CR LF here, not
    // the configured mark that an RPS gets.
    n.Servico.Discriminacao = filho(*dados, u"DiscrSrv"_s).replace(u"\\\\"_s, u"\r\n"_s);
    const Decimal retido = dec2De(*dados, u"VlIssRet"_s);
    n.ValoresNfse.ValorLiquidoNfse = dec2De(*dados, u"VlNFS"_s);
    // The net value is the value of the note less the withheld ISS: 1000.00 with 50.00 withheld
    // gives 950.00. Without withholding it is the value of the note itself.
    if (retido > Decimal())
        n.ValoresNfse.ValorLiquidoNfse = n.ValoresNfse.ValorLiquidoNfse - retido;
    TValores &v = n.Servico.Valores;
    v.ValorServicos = n.ValoresNfse.ValorLiquidoNfse;
    v.BaseCalculo = n.ValoresNfse.BaseCalculo;
    v.Aliquota = n.ValoresNfse.Aliquota;
    v.ValorIssRetido = retido;
    // A withheld amount above zero is what marks the note as withheld. In that case the provider's
    // own ISS in Servico.Valores is zero, while ValoresNfse.ValorIss keeps the VlIss of the note.
    if (retido > Decimal()) {
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        v.ValorIss = Decimal();
    } else {
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
        v.ValorIss = dec2De(*dados, u"VlIss"_s);
    }
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    lerReg30(*dados, n);
    // Runs last, so that it works on a note whose fields have all been read.
    CompletarNotaDevolvida(*this, n);
    return true;
}

QString TVIVoNFSeProviderConam::PrepararRpsParaLote(const QString &xml) const
{
    // Takes the content between the first opening and the last closing Reg20Item, with or without
    // a prefix or attributes, and across line breaks. The expression is static so that it is
    // compiled once rather than for each RPS.
    static const QRegularExpression item(u"<(?:\\w+:)?Reg20Item(?:\\s[^>]*)?>(.*)</(?:\\w+:)?Reg20Item>"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    // The element is written anew without prefix or attributes, because the item now sits inside
    // the Reg20 of the batch.
    return u"<Reg20Item>"_s + item.match(xml).captured(1) + u"</Reg20Item>"_s;
}

// Reports one missing part at a time, the user before the password.
bool TVIVoNFSeProviderConam::loginInformado(TNFSeWebserviceResponse &r)
{
    const auto &e = Configuracoes().Geral().Emitente;
    if (e.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
    else if (e.WSSenha().trimmed().isEmpty())
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
    // Looks at every error in the response, not just those added above, so an earlier error also
    // makes this false.
    return r.Erros.isEmpty();
}

QString TVIVoNFSeProviderConam::login() const
{
    // The const_cast is there to reach the configuration from a const method; the issuer's data is
    // only read.
    const auto &e = const_cast<TVIVoNFSeProviderConam *>(this)->Configuracoes().Geral().Emitente;
    // The user goes in CodigoUsuario and the password in CodigoContribuinte, both escaped. The
    // printing link builds its own Login instead, because it also needs a Versao inside it.
    return u"<Login><CodigoUsuario>"_s + EscaparValor(e.WSUser) + u"</CodigoUsuario><CodigoContribuinte>"_s +
           EscaparValor(e.WSSenha()) + u"</CodigoContribuinte></Login>"_s;
}

void TVIVoNFSeProviderConam::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TNotasFiscais &notas = NotasOuFalha();
    const int quantidade = notas.Count();
    ConferirQuantidadeDeRps(r, quantidade);
    // The login is checked before any RPS is written or stored: a stored
    // RPS is one the shop takes for sent.
    if (!r.Erros.isEmpty() || !loginInformado(r))
        return;
    const auto &e = Configuracoes().Geral().Emitente;

    // The loop below writes the items and gathers the batch totals in the same pass, so Reg90 is
    // computed from the very notes that go in Reg20.
    QString lista;
    QDateTime inicio, fim;
    Decimal servicos, iss, deducoes, retido, federais;
    int registros30 = 0;
    for (int i = 0; i < quantidade; ++i) {
        TNotaFiscal &nota = notas.Items(i);
        GerarRpsSemQuebras(nota);
        // An XML declaration is allowed only at the start of a document, so it is removed from
        // each RPS before the RPS is nested in the batch.
        lista += PrepararRpsParaLote(RemoverDeclaracaoXml(nota.XmlRps));
        const TNFSe &n = nota.NFSe();
        // The first note sets both ends because inicio and fim start out invalid. Later notes only
        // widen the period, so the notes need not be in date order.
        if (!inicio.isValid() || n.DataEmissao < inicio)
            inicio = n.DataEmissao;
        if (!fim.isValid() || n.DataEmissao > fim)
            fim = n.DataEmissao;
        const TValores &v = n.Servico.Valores;
        servicos += v.ValorServicos;
        iss += v.ValorIss;
        deducoes += v.ValorDeducoes;
        retido += v.ValorIssRetido;
        federais += v.ValorIr + v.ValorCofins + v.ValorPis + v.ValorInss + v.ValorCsll;
        // Counts with the same function that decides which Reg30Item elements are written, so
        // QtdReg30 agrees with the items. One note with PIS and COFINS rates and another with INSS
        // give 3.
        registros30 += int(tributosComAliquota(n).size());
    }
    lista = AjustarQuebraDeLinha(lista, QString());

    // The tax regime of the batch is the first note's.
    const TNFSe &primeira = notas.Items(0).NFSe();
    // Simples Nacional is tested first and wins over the ISS situation; it alone carries the date
    // of joining and a rate. Items(0) above needs at least one note, so an empty batch has to be
    // stopped by the quantity check at the start.
    QString regime;
    if (primeira.OptanteSimplesNacional == TnfseSimNao::snSim) {
        regime = u"<TipoTrib>4</TipoTrib><DtAdeSN>"_s + primeira.DataOptanteSimplesNacional.toString(u"dd/MM/yyyy"_s) +
                 u"</DtAdeSN><AlqIssSN_IP>"_s + ValorDoEnvio(primeira.Servico.Valores.AliquotaSN) + u"</AlqIssSN_IP>"_s;
    } else {
        using X = TnfseExigibilidadeISS;
        // Three kinds of untaxed service share code 2 and the two kinds of suspension share code
        // 3. Any other value leaves regime empty, and the batch then has no TipoTrib.
        switch (primeira.Servico.ExigibilidadeISS) {
        case X::exiExigivel: regime = u"<TipoTrib>1</TipoTrib>"_s; break;
        case X::exiNaoIncidencia:
        case X::exiIsencao:
        case X::exiImunidade: regime = u"<TipoTrib>2</TipoTrib>"_s; break;
        case X::exiSuspensaDecisaoJudicial:
        case X::exiSuspensaProcessoAdministrativo: regime = u"<TipoTrib>3</TipoTrib>"_s; break;
        case X::exiExportacao: regime = u"<TipoTrib>5</TipoTrib>"_s; break;
        default: break;
        }
    }
    // The year and month are those of the earliest note: notes of 30/01 and 02/02 give Mes "01",
    // DTIni on 30/01 and DTFin on 02/02. The login and regime pieces and the list are finished XML
    // and go in unescaped, unlike the CNPJ.
    r.ArquivoEnvio = u"<Sdt_processarpsin>"_s + login() + u"<SDTRPS><Ano>"_s + inicio.toString(u"yyyy"_s) +
                     u"</Ano><Mes>"_s + inicio.toString(u"MM"_s) + u"</Mes><CPFCNPJ>"_s + EscaparValor(e.CNPJ) +
                     u"</CPFCNPJ><DTIni>"_s + inicio.toString(u"dd/MM/yyyy"_s) + u"</DTIni><DTFin>"_s +
                     fim.toString(u"dd/MM/yyyy"_s) + u"</DTFin>"_s + regime + u"<Versao>2.00</Versao><Reg20>"_s +
                     lista + u"</Reg20><Reg90><QtdRegNormal>"_s + QString::number(quantidade) +
                     u"</QtdRegNormal><ValorNFS>"_s + ValorDoEnvio(servicos) + u"</ValorNFS><ValorISS>"_s +
                     ValorDoEnvio(iss) + u"</ValorISS><ValorDed>"_s + ValorDoEnvio(deducoes) +
                     u"</ValorDed><ValorIssRetTom>"_s + ValorDoEnvio(retido) + u"</ValorIssRetTom><QtdReg30>"_s +
                     QString::number(registros30) + u"</QtdReg30><ValorTributos>"_s + ValorDoEnvio(federais) +
                     u"</ValorTributos></Reg90></SDTRPS></Sdt_processarpsin>"_s;
}

QString TVIVoNFSeProviderConam::ElementoDaResposta(const QString &retorno, const QStringList &nomes)
{
    return ElementoDaRespostaSoap(retorno, nomes);
}

void TVIVoNFSeProviderConam::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                    const QString &lista, const QString &mensagem)
{
    if (!raiz)
        return;
    // The messages may be in a list or directly below the root; without the list the root itself
    // is searched.
    const TVIVoXmlNode *l = raiz->Childrens().FindAnyNs(lista);
    if (!l)
        l = raiz;
    for (const TVIVoXmlNode *m : l->Childrens().FindAllAnyNs(mensagem)) {
        const QString id = filho(*m, u"Id"_s);
        const TNFSeEventoCollectionItem item{id, filho(*m, u"Description"_s), {}};
        // The city sends good news through the same messages as errors. "Arquivo Aceito" is kept
        // as an alert, "OK" and "EXITO" are dropped, and any other Id, an empty one included, is
        // an error. The comparison is exact, so "Ok" would count as an error.
        if (id == u"Arquivo Aceito"_s)
            r.Alertas.append(item);
        else if (id != u"OK"_s && id != u"EXITO"_s)
            r.Erros.append(item);
    }
}

// The common start of most replies. True means that the document could be loaded, not that the
// city accepted the request; that is in r.Sucesso, and callers go on to read the other fields even
// after a refusal.
bool TVIVoNFSeProviderConam::carregar(TNFSeWebserviceResponse &r, vx::dfe::TVIVoXmlDocument &doc)
{
    if (!CarregarResposta(r, doc))
        return false;
    ProcessarMensagemErros(doc.Root(), r, u"Messages"_s, u"Message"_s);
    r.Sucesso = r.Erros.isEmpty();
    return true;
}

void TVIVoNFSeProviderConam::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (!carregar(r, doc))
        return;
    // This protocol is what the status and batch queries must receive later.
    r.Protocolo = filho(*doc.Root(), u"Protocolo"_s);
}

void TVIVoNFSeProviderConam::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    // The && stops at the first failure, so a missing protocol is reported without a login error
    // as well, and ArquivoEnvio is filled only when both checks pass.
    if (protocoloInformado(r) && loginInformado(r))
        r.ArquivoEnvio = pedidoPeloProtocolo(u"Sdt_consultaprotocoloin"_s, r.Protocolo, login());
}

void TVIVoNFSeProviderConam::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (!carregar(r, doc))
        return;
    // The protocol of the response is replaced by the one in the reply.
    r.Protocolo = filho(*doc.Root(), u"PrtCSerRps"_s);
    r.Situacao = filho(*doc.Root(), u"PrtXSts"_s);
    bool ok = false;
    // Situacao keeps the raw code and the description is derived from it: "3" gives "Lote
    // Processado com Erro".
    r.DescSituacao = DescricaoDaSituacao(StrToSituacaoLoteRps(ok, r.Situacao));
}

void TVIVoNFSeProviderConam::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    if (protocoloInformado(r) && loginInformado(r))
        r.ArquivoEnvio = pedidoPeloProtocolo(u"Sdt_consultanotasprotocoloin"_s, r.Protocolo, login());
}

void TVIVoNFSeProviderConam::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (!carregar(r, doc))
        return;
    const TVIVoXmlNode *notas = doc.Root()->Childrens().FindAnyNs(u"XML_Notas"_s);
    // Without XML_Notas nothing is added here, and the messages already read by carregar tell the
    // outcome. XML_Notas without a Reg20 is the case reported as X203.
    if (!notas)
        return;
    const TVIVoXmlNode *reg20 = notas->Childrens().FindAnyNs(u"Reg20"_s);
    if (!reg20) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    for (const TVIVoXmlNode *item : reg20->Childrens().FindAllAnyNs(u"Reg20Item"_s)) {
        // The item is wrapped in a Reg20 element because LerDocumento takes a Reg20Item root for
        // an RPS; only below another root is it read as the city's note. The RPS number links it
        // to the note already in the list.
        TNotaFiscal &nota =
            CarregarXmlNfse(NotasOuFalha().FindByRps(filho(*item, u"NumRps"_s)), u"<Reg20>"_s + item->OuterXml() + u"</Reg20>"_s);
        const TNFSe &n = nota.NFSe();
        TNFSeResumoCollectionItem resumo;
        resumo.NumeroNota = n.Numero;
        resumo.SerieNota = n.SeriePrestacao;
        resumo.NumeroRps = n.IdentificacaoRps.Numero;
        resumo.SerieRps = n.IdentificacaoRps.Serie;
        resumo.Data = n.DataEmissao;
        resumo.Link = n.Link;
        resumo.CodigoVerificacao = n.CodigoVerificacao;
        resumo.Situacao = StatusNFSeToStr(n.SituacaoNfse);
        r.Resumos.append(resumo);
        // Saved after loading, one note at a time, so the notes before a failing item are already
        // stored.
        SalvarXmlNfse(nota);
    }
}

void TVIVoNFSeProviderConam::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    const auto &e = Configuracoes().Geral().Emitente;
    const TInfConsultaLinkNFSe &i = r.InfConsultaLinkNFSe;
    // A date up to 30/12/1899 counts as not given, just like an invalid one. The note's
    // identification is checked only when the date is good, so one problem is reported at a time.
    if (!i.Competencia.isValid() || i.Competencia.date() <= QDate(1899, 12, 30))
        r.Erro(u"X131"_s, u"Data de Competencia não informada."_s);
    else if (!notaIdentificada(i.NumeroNFSe, i.SerieNFSe, i.NumeroRps, i.SerieRps, r))
        return;
    if (!r.Erros.isEmpty() || !loginInformado(r))
        return;
    // The month goes without a leading zero, so March is "3", unlike the two-digit Mes of the
    // batch. The message is plain XML here; TransporteConam escapes it into Xml_entrada.
    r.ArquivoEnvio = u"<SDT_IMPRESSAO_IN><Login><CodigoUsuario>"_s + EscaparValor(e.WSUser) +
                     u"</CodigoUsuario><CodigoContribuinte>"_s + EscaparValor(e.WSSenha()) +
                     u"</CodigoContribuinte><Versao>2.00</Versao></Login><Nota><Competencia_Mes>"_s +
                     QString::number(i.Competencia.date().month()) + u"</Competencia_Mes><Competencia_Ano>"_s +
                     QString::number(i.Competencia.date().year()) + u"</Competencia_Ano><RPS_Serie>"_s +
                     EscaparValor(i.SerieRps) + u"</RPS_Serie><RPS_Numero>"_s + QString::number(i.NumeroRps) +
                     u"</RPS_Numero><Nota_Serie>"_s + EscaparValor(i.SerieNFSe) + u"</Nota_Serie><Nota_Numero>"_s +
                     EscaparValor(i.NumeroNFSe) + u"</Nota_Numero></Nota></SDT_IMPRESSAO_IN>"_s;
}

void TVIVoNFSeProviderConam::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (!CarregarResposta(r, doc))
        return;
    // This reply states its result in an element of its own, so the outcome is not inferred from
    // the messages as in carregar. Any text other than "true", in whatever case, is a refusal.
    const bool sucesso = filho(*doc.Root(), u"Sucesso"_s).compare(u"true"_s, Qt::CaseInsensitive) == 0;
    if (!sucesso) {
        ProcessarMensagemErros(doc.Root(), r, u"Messages"_s, u"Message"_s);
        // A refusal without its messages is still a refusal.
        if (r.Erros.isEmpty())
            r.Erro(u"X999"_s, u"Erro de Conexão: a resposta não confirmou a consulta do link."_s);
        return;
    }
    const TVIVoXmlNode *lista = doc.Root()->Childrens().FindAnyNs(u"Lista_Notas"_s);
    // A confirmed reply without the list leaves the link as it was, with no error; a list without
    // notes is an error.
    if (!lista)
        return;
    const std::vector<TVIVoXmlNode *> notas = lista->Childrens().FindAllAnyNs(u"Nota"_s);
    if (notas.empty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    // The request names a single note, so the first entry is the one taken.
    r.Link = filho(*notas.front(), u"LinkImpressao"_s);
}

// Requires both the note's and the RPS's number and series, and reports the first one missing in
// that order. An RPS number of zero counts as missing. Used by the printing link and by the
// cancellation.
bool TVIVoNFSeProviderConam::notaIdentificada(const QString &numero, const QString &serie, int numeroRps,
                                              const QString &serieRps, TNFSeWebserviceResponse &r)
{
    if (numero.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (serie.trimmed().isEmpty())
        r.Erro(u"X112"_s, u"Série da NFSe não informada."_s);
    else if (numeroRps == 0)
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
    else if (serieRps.trimmed().isEmpty())
        r.Erro(u"X103"_s, u"Série do Rps não informada."_s);
    return r.Erros.isEmpty();
}

void TVIVoNFSeProviderConam::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (!notaIdentificada(c.NumeroNFSe, c.SerieNFSe, c.NumeroRps, c.SerieRps, r))
        return;
    // The value arrives as a double and is rounded before the test, so what is tested is what
    // would be sent: 0.004 becomes 0.00 and is refused as not informed.
    const Decimal valor = Decimal::fromDouble(c.ValorNFSe).rounded(2);
    if (valor == Decimal())
        r.Erro(u"X113"_s, u"Valor da NFSe não informado."_s);
    else if (c.MotCancelamento.trimmed().isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    if (!r.Erros.isEmpty() || !loginInformado(r))
        return;
    // The value goes with a decimal point here, 1234.5 as "1234.50", unlike the comma used in the
    // batch.
    r.ArquivoEnvio = u"<Sdt_cancelanfe>"_s + login() + u"<Nota><SerieNota>"_s + EscaparValor(c.SerieNFSe) +
                     u"</SerieNota><NumeroNota>"_s + EscaparValor(c.NumeroNFSe) + u"</NumeroNota><SerieRPS>"_s +
                     EscaparValor(c.SerieRps) + u"</SerieRPS><NumeroRps>"_s + QString::number(c.NumeroRps) +
                     u"</NumeroRps><ValorNota>"_s + ValorDoCancelamento(valor) + u"</ValorNota><MotivoCancelamento>"_s +
                     EscaparValor(c.MotCancelamento) + u"</MotivoCancelamento><PodeCancelarGuia>S</PodeCancelarGuia></Nota>"_s +
                     u"</Sdt_cancelanfe>"_s;
}

void TVIVoNFSeProviderConam::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (!carregar(r, doc))
        return;
    // The protocol comes from the same element as in the status reply, and it is read even when
    // the messages report an error.
    r.Protocolo = filho(*doc.Root(), u"PrtCSerRps"_s);
}

} // namespace vx::nfse
