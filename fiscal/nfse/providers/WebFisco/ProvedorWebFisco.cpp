/*
 * Issues, queries and cancels notes through a system that has its own flat XML instead of ABRASF.
 * One table of fields, TabelaDoRps, both writes the RPS and reads it back, so the order and names
 * of the elements live in a single place. Messages are built with the login masked;
 * TransporteWebFisco puts the real login in just before posting and hands back the reply's item
 * element. The reply handlers then judge that item by its "okk" text, and a successful query
 * passes it on to be loaded and saved as a note.
 */
#include "fiscal/nfse/providers/WebFisco/ProvedorWebFisco.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/Documents.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/dfe/xml/XmlWriter.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

const QString kXsi = u"http://www.w3.org/2001/XMLSchema-instance"_s;

// CPF or CNPJ punctuated by its length; any other length unchanged.
QString pontuado(const QString &documento)
{
    // The length is judged on the digits alone, so "123.456.789-01" counts as 11 and is punctuated
    // again, while a foreign document such as "AB-1234" has 4 digits and goes out exactly as it
    // was typed.
    const QString d = vx::TextFold::digitsOnly(documento);
    return d.size() == 11 || d.size() == 14 ? vx::FormataCpfCnpj(d) : documento;
}

bool simples(const TNFSe &n) { return n.OptanteSimplesNacional == TnfseSimNao::snSim; }

QString dec2(const Decimal &v) { return v.toString(2); }

using Valor = std::function<QVariant(const TNFSe &)>;
using Gravar = std::function<void(TNFSe &, const QVariant &)>;

// Every child of EnvNfe: always written, at least one character.
CampoDoLeiaute campo(const QString &elemento, TVIVoTipoCampo formato, int max, Valor valor, Gravar gravar = {})
{
    // A field without a setter can be written but not read. The test for it is needed because
    // calling an empty std::function throws.
    return ValorDe(
        elemento, formato, 1, max, 1, [valor = std::move(valor)](const TNFSe &n, int) { return valor(n); },
        [gravar = std::move(gravar)](TNFSe &n, int, const QVariant &v) {
            if (gravar)
                gravar(n, v);
        });
}

template <typename F> CampoDoLeiaute textoDe(const QString &elemento, int max, F ref)
{
    // One accessor returning a reference serves both directions, so the written and the read
    // member cannot drift apart. The const_cast is there to call it on a const note; the getter
    // only copies the text.
    return campo(elemento, TVIVoTipoCampo::tcStr, max,
                 [ref](const TNFSe &n) { return QVariant(ref(const_cast<TNFSe &>(n))); },
                 [ref](TNFSe &n, const QVariant &v) { ref(n) = v.toString(); });
}

// With `ler` false the amount is written but ignored on reading, for elements that must not
// overwrite the note's value.
CampoDoLeiaute valor(const QString &elemento, int max, Decimal TValores::*c, bool ler = true)
{
    return campo(elemento, TVIVoTipoCampo::tcDe2, max,
                 [c](const TNFSe &n) { return QVariant::fromValue(n.Servico.Valores.*c); },
                 ler ? Gravar([c](TNFSe &n, const QVariant &v) { n.Servico.Valores.*c = DecimalLido(v); }) : Gravar());
}

CampoDoLeiaute vazio(const QString &elemento, int max) { return campo(elemento, TVIVoTipoCampo::tcStr, max, [](const TNFSe &) { return QVariant(QString()); }); }

CampoDoLeiaute zero(const QString &elemento, int max)
{
    // There is no setter, so a value found in such an element when reading is dropped.
    return campo(elemento, TVIVoTipoCampo::tcDe2, max, [](const TNFSe &) { return QVariant::fromValue(Decimal()); });
}

// The note's k-th instalment (1-based), created when the reader needs it.
TParcelasCollectionItem *parcela(const TNFSe &n, int k)
{
    auto &p = const_cast<TNFSe &>(n).CondicaoPagamento.Parcelas;
    // A slot beyond the note's instalments gives null, which the getters turn into an empty
    // element. k must be at least 1.
    return k <= p.Count() ? &p.Items(k - 1) : nullptr;
}
TParcelasCollectionItem &parcelaLida(TNFSe &n, int k)
{
    auto &p = n.CondicaoPagamento.Parcelas;
    // Fills any gap as well: if slot 3 is the first one with data, instalments 1 and 2 are created
    // empty so that the third keeps its position.
    while (p.Count() < k)
        p.New();
    return p.Items(k - 1);
}

// The note's k-th service line (1-based).
TItemServicoCollectionItem *linha(const TNFSe &n, int k)
{
    // The readers of rate, value and description also use this, and they skip a line that does not
    // exist. Only the reader of "itemN" creates lines.
    auto &i = const_cast<TNFSe &>(n).Servico.ItemServico;
    return k <= i.Count() ? &i.Items(k - 1) : nullptr;
}

// An element child's trimmed text, empty when there is none.
Decimal decimalDe(const TVIVoXmlNode &pai, const QString &nome)
{
    // Takes a decimal comma or a decimal point, so "12,50" and "12.50" give the same amount. A
    // missing element or a text that is no number counts as zero.
    return Decimal::parse(TextoDoFilho(pai, nome).replace(u',', u'.')).value_or(Decimal());
}

// "2026-12-30" and "14:05:00" as the system sends them; the time may be
// missing. An empty date gives the null date.
QDateTime dataHora(const QString &data, const QString &hora)
{
    // Dashes are turned into slashes first, so "2026-12-30" and "2026/12/30" are both accepted by
    // one format.
    const QDate d = QDate::fromString(QString(data).replace(u'-', u'/'), u"yyyy/MM/dd"_s);
    if (!d.isValid())
        return {};
    // The time is tried with seconds, then without them. Anything else becomes midnight, so an odd
    // time does not cost the note its date.
    QTime t = QTime::fromString(hora, u"hh:mm:ss"_s);
    if (!t.isValid())
        t = QTime::fromString(hora, u"hh:mm"_s);
    return QDateTime(d, t.isValid() ? t : QTime(0, 0));
}

// The first element named `nome` at any depth below `pai`.
const TVIVoXmlNode *procurar(const TVIVoXmlNode &pai, const QString &nome)
{
    // Goes depth first in document order: a match inside an earlier sibling wins over a later
    // direct child. The element `pai` itself is not tested, so a caller that may already hold the
    // wanted element has to check it first.
    for (const auto &c : pai.Childrens()) {
        if (c->NodeType() != vx::dfe::TVIVoXmlNodeType::ntElement)
            continue;
        if (c->LocalName() == nome)
            return c.get();
        if (const TVIVoXmlNode *a = procurar(*c, nome))
            return a;
    }
    return nullptr;
}

// A login element of a message: the masked copy every saved file and log
// keeps, and the real value only on the wire.
const QRegularExpression &loginMascarado(const QString &elemento)
{
    static QHash<QString, QRegularExpression> cache;
    auto it = cache.find(elemento);
    // Matches exactly eight asterisks, which must be what Mascara() gives. With a mask of another
    // length nothing would match and the asterisks would be sent as the login. The captured group
    // keeps the element's attributes, such as xsi:type.
    if (it == cache.end())
        it = cache.insert(elemento, QRegularExpression(u"<"_s + elemento + u"(\\s[^>]*)?>\\*{8}</"_s + elemento + u">"_s));
    return *it;
}

QString comLogin(QString mensagem, const QString &usuario, const QString &senha)
{
    for (auto [elemento, valor] : {std::pair{u"usuario"_s, usuario}, std::pair{u"pass"_s, senha}}) {
        const QRegularExpressionMatch m = loginMascarado(elemento).match(mensagem);
        // Spliced in by position and not through a regular expression replacement, because a
        // password with a backslash and a digit would be taken there as a reference to a group.
        // The value is escaped, so "a&b" cannot break the XML. A message without login elements
        // passes unchanged.
        if (m.hasMatch())
            mensagem.replace(m.capturedStart(), m.capturedLength(),
                             u"<"_s + elemento + m.captured(1) + u">"_s + EscaparValor(valor) + u"</"_s + elemento + u">"_s);
    }
    return mensagem;
}

// The wire of the system: the message in a SOAP 1.1 envelope that declares
// xsi and xsd, the SOAPAction on the system's base, the reply's return/item.
class TransporteWebFisco : public ITransporteNFSe
{
public:
    // `base` is the common start of the actions and `emissao` the rest of the issuing action, used
    // when a call brings no action of its own.
    TransporteWebFisco(vx::dfe::TDFeSSL &ssl, QString usuario, QString senha, QString base, QString emissao)
        : m_ssl(ssl), m_usuario(std::move(usuario)), m_senha(std::move(senha)), m_base(std::move(base)),
          m_emissao(std::move(emissao))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        DadosDoFio d;
        // The call's own action, when present, is only the part after the base, like the issuing
        // one.
        d.Acao = m_base + (c.SoapAction.isEmpty() ? m_emissao : c.SoapAction);
        d.NameSpaces = {u"xmlns:xsi=\""_s + kXsi + u'"', u"xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""_s};
        d.MimeType = u"text/xml"_s;
        d.Senha = m_senha;
        // The copy that may be saved is built from the masked message.
        d.Mensagem = c.Mensagem;
        // This first envelope is built just for its copy to save. It must come before the login is
        // put in, otherwise the saved request would hold the password.
        m_envio = QString::fromUtf8(PrepararEnvio(TFormaDoFio::Soap11, d).CopiaParaSalvar);
        // User and password are trimmed here, which matches the access check, where blanks alone
        // count as not given.
        d.Mensagem = comLogin(c.Mensagem, m_usuario.trimmed(), m_senha.trimmed());
        const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
        PostarPedido(m_ssl, p, c.URL, m_retorno);
        vx::dfe::TVIVoXmlDocument doc;
        // The SOAP body is cut out first and parsed as a document of its own.
        doc.LoadFromXml(ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno));
        // "return" may be the root of that content or lie deeper, below the operation's response
        // element, and procurar does not look at the root itself.
        const TVIVoXmlNode *retorno = doc.Root() ? (doc.Root()->LocalName() == u"return"_s ? doc.Root()
                                                                                           : procurar(*doc.Root(), u"return"_s))
                                                 : nullptr;
        const TVIVoXmlNode *item = retorno ? procurar(*retorno, u"item"_s) : nullptr;
        // A reply of another shape stops here with an exception, so the handlers can rely on
        // getting an item as their root.
        if (!item)
            throw EVIVoNFSeException(u"A resposta do webservice não trouxe o elemento return/item."_s);
        return item->OuterXml();
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_usuario, m_senha, m_base, m_emissao;
};

// Writes the RPS from the same table that reads it, with the access data fixed when the writer is
// made.
class TNFSeW_WebFisco : public TNFSeWDeUmaTabela
{
public:
    TNFSeW_WebFisco(TVIVoNFSeXProvider &p, TNFSe &n, TVIVoNFSeProviderWebFisco::Acesso a)
        : TNFSeWDeUmaTabela(p, n), m_acesso(std::move(a))
    {
    }
    bool GerarXml() override
    {
        // The last argument runs over the finished root and marks each direct child as xsd:string,
        // numbers and dates included. The prefix xsi is not declared here; EscreverRps adds it to
        // the stored copy and the envelope does so for the message sent.
        return GerarDaTabela(
            u"EnvNfe"_s, {}, TVIVoNFSeProviderWebFisco::TabelaDoRps(m_acesso), NFSe, [&](vx::dfe::TVIVoXmlNode &raiz) {
                for (const auto &c : raiz.Childrens())
                    if (c->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement)
                        c->SetAttribute(u"xsi:type"_s, u"xsd:string"_s);
            });
    }

private:
    TVIVoNFSeProviderWebFisco::Acesso m_acesso;
};

} // namespace

TVIVoNFSeProviderWebFisco::TVIVoNFSeProviderWebFisco(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // The given definition or the built-in one supplies the base of the SOAP actions. It is read
    // once, so a later change to the definition has no effect on this object.
    const vx::IniFile def = DefinicaoOuPadrao(d, DefinicaoPadrao());
    m_base = def.value(u"Geral"_s, u"SoapActionURL"_s).trimmed();
    // The city table marks the services the system's sections give with "*",
    // which is no address: an operation without its own one is told so
    // before anything is sent.
    for (TWebserviceInfo *info : {&ConfigWebServices.Producao, &ConfigWebServices.Homologacao}) {
// Applied by VX_NFSE_ENDPOINTS to each address field, for production and homologation alike. Left
// in place, "*" would look like a configured address and would be posted to.
#define VX_NFSE_SEM_MARCA(nome)                                                                                      \
    if (info->nome.trimmed() == u"*"_s)                                                                                \
        info->nome.clear();
        VX_NFSE_ENDPOINTS(VX_NFSE_SEM_MARCA)
#undef VX_NFSE_SEM_MARCA
    }
    ConfigGeral().Identificador.clear();
    // One RPS goes in each request, since the message has a single flat set of fields and no list
    // of notes.
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().DetalharServico = true;
}

QString TVIVoNFSeProviderWebFisco::DefinicaoPadrao(const QString &base)
{
    // The embedded text has one place marker, which takes the base address.
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderWebFisco"))
        .arg(base);
}

// The built-in bases are deployment data: a definition file of the class
// with its own SoapActionURL replaces them.
void TVIVoNFSeProviderWebFisco::Registrar()
{
    RegistrarMembro<TVIVoNFSeProviderWebFisco>(u"TVIVoNFSeProviderWebFisco"_s, u"https://www.webfisco.com.br/issqn/wservice/"_s);
}
void TVIVoNFSeProviderFacundo::Registrar()
{
    RegistrarMembro<TVIVoNFSeProviderFacundo>(u"TVIVoNFSeProviderFacundo"_s, u"https://www.facundo.com.br/issqn/wservice/"_s);
}
void TVIVoNFSeProviderFGMaiss::Registrar()
{
    RegistrarMembro<TVIVoNFSeProviderFGMaiss>(u"TVIVoNFSeProviderFGMaiss"_s, u"https://www.fgmaiss.com.br:443/issqn/wservice/"_s);
}

bool TVIVoNFSeProviderWebFisco::Producao() const
{
    // The const_cast only reaches the settings through a non-const accessor; nothing is changed.
    return const_cast<TVIVoNFSeProviderWebFisco *>(this)->Configuracoes().WebServices().Ambiente ==
           vx::dfe::TVIVoTipoAmbiente::taProducao;
}

QString TVIVoNFSeProviderWebFisco::SoapActionURL() const { return m_base; }

QString TVIVoNFSeProviderWebFisco::SoapAction() const
{
    // Relative to SoapActionURL(). The two environments differ in the script name, not in the
    // operation.
    return Producao() ? u"wsnfeenvia.php/EnvNfe"_s : u"wsnfe_teste_homologacao.php/EnvNfe"_s;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderWebFisco::CriarTransporte()
{
    const auto &e = Configuracoes().Geral().Emitente;
    // The user and password travel inside the message, so no certificate is offered to the server.
    // The flag is set on the shared SSL object each time, as another user of it may have turned it
    // on.
    m_ssl.UseCertificateHTTP = false;
    return std::make_unique<TransporteWebFisco>(m_ssl, e.WSUser, e.WSSenha(), SoapActionURL(), SoapAction());
}

// The order of the entries is the order of the elements, so a field must not be moved or left out
// when it has no data. Many slots exist only to be written empty or zero. Some setters also depend
// on that order: an "itemN" has to be read before its rate, value and description, because it is
// what creates the service line.
TabelaDeCampos TVIVoNFSeProviderWebFisco::TabelaDoRps(const Acesso &a)
{
    using T = TVIVoTipoCampo;
    using V = TValores;
    TabelaDeCampos t;
    // Gives a getter for a constant. These fields have no setter, so reading an RPS takes neither
    // the login nor the city's CNPJ from it.
    auto fixo = [](const QString &v) { return [v](const TNFSe &) { return QVariant(v); }; };
    // Group 1: access and parties.
    if (a.producao) {
        // Outside production the RPS goes without any login elements, and comLogin then finds
        // nothing to replace.
        t.push_back(campo(u"usuario"_s, T::tcStr, 6, fixo(a.usuario)));
        t.push_back(campo(u"pass"_s, T::tcStr, 6, fixo(a.senha)));
    }
    // Missing leading zeros are restored before the punctuation: "1234567000195" becomes
    // "01234567000195" and is written as "01.234.567/0001-95", which fills the 18 characters.
    t.push_back(campo(u"prf"_s, T::tcStr, 18,
                      fixo(vx::FormataCpfCnpj(vx::TextFold::digitsOnly(a.cnpjPrefeitura).rightJustified(14, u'0')))));
    // Written with punctuation but kept as digits when read, so the note holds one form whatever
    // the XML had. The customer's document below works the same way.
    t.push_back(campo(
        u"usr"_s, T::tcStr, 18, [](const TNFSe &n) { return QVariant(pontuado(n.Prestador.IdentificacaoPrestador.CpfCnpj)); },
        [](TNFSe &n, const QVariant &v) { n.Prestador.IdentificacaoPrestador.CpfCnpj = vx::TextFold::digitsOnly(v.toString()); }));
    // The RPS number; queries and cancellations send the number they refer to under this same
    // name.
    t.push_back(textoDe(u"ctr"_s, 8, [](TNFSe &n) -> QString & { return n.IdentificacaoRps.Numero; }));
    t.push_back(campo(
        u"cnpj"_s, T::tcStr, 18, [](const TNFSe &n) { return QVariant(pontuado(n.Tomador.IdentificacaoTomador.CpfCnpj)); },
        [](TNFSe &n, const QVariant &v) { n.Tomador.IdentificacaoTomador.CpfCnpj = vx::TextFold::digitsOnly(v.toString()); }));
    t.push_back(textoDe(u"cnpjn"_s, 60, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; }));
    t.push_back(textoDe(u"ie"_s, 20, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }));
    t.push_back(textoDe(u"im"_s, 15, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }));
    t.push_back(textoDe(u"lgr"_s, 60, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }));
    t.push_back(textoDe(u"num"_s, 6, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; }));
    t.push_back(textoDe(u"cpl"_s, 20, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Complemento; }));
    t.push_back(textoDe(u"bai"_s, 40, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }));
    t.push_back(textoDe(u"cid"_s, 40, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }));
    t.push_back(textoDe(u"est"_s, 2, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; }));
    t.push_back(textoDe(u"cep"_s, 8, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }));
    t.push_back(textoDe(u"fon"_s, 12, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Telefone; }));
    t.push_back(textoDe(u"mail"_s, 50, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; }));
    t.push_back(campo(u"dat"_s, T::tcDatVcto, 10, [](const TNFSe &n) { return QVariant(n.DataEmissao); },
                      [](TNFSe &n, const QVariant &v) { n.DataEmissao = v.toDateTime(); }));

    // Group 2: instalments 1 to 6, each slot written, filled or empty.
    for (int k = 1; k <= 6; ++k) {
        // Each slot has three elements, such as "f1n", "f1d" and "f1v" for number, due date and
        // value. An instalment after the sixth has no place in the message and is not written.
        const QString f = u"f"_s + QString::number(k);
        t.push_back(campo(
            f + u"n"_s, T::tcStr, 15, [k](const TNFSe &n) { return QVariant(parcela(n, k) ? parcela(n, k)->Parcela : QString()); },
            [k](TNFSe &n, const QVariant &v) {
                // Only a filled slot may create an instalment; without this test, reading any RPS
                // would leave six of them.
                if (!v.toString().isEmpty())
                    parcelaLida(n, k).Parcela = v.toString();
            }));
        t.push_back(campo(
            f + u"d"_s, T::tcStr, 10,
            [k](const TNFSe &n) {
                const TParcelasCollectionItem *p = parcela(n, k);
                // A date in 1899 or before stands for no date, as with 30/12/1899, the zero of
                // some date types, and is written empty.
                return QVariant(p && p->DataVencimento.isValid() && p->DataVencimento.date().year() > 1899
                                    ? p->DataVencimento.toString(u"dd/MM/yyyy"_s)
                                    : QString());
            },
            [k](TNFSe &n, const QVariant &v) {
                const QDate d = QDate::fromString(v.toString(), u"dd/MM/yyyy"_s);
                if (d.isValid())
                    parcelaLida(n, k).DataVencimento = QDateTime(d, QTime(0, 0));
            }));
        t.push_back(campo(
            f + u"v"_s, T::tcStr, 12,
            [k](const TNFSe &n) {
                const TParcelasCollectionItem *p = parcela(n, k);
                // Written as text so that a slot without a value stays empty; as a decimal field
                // it would show 0.00.
                return QVariant(p && p->Valor > Decimal() ? dec2(p->Valor) : QString());
            },
            [k](TNFSe &n, const QVariant &v) {
                // An empty, zero or negative value creates no instalment and leaves an existing
                // one as it is.
                if (const auto d = Decimal::parse(v.toString()); d && *d > Decimal())
                    parcelaLida(n, k).Valor = *d;
            }));
    }

    // Group 3: service lines 1 to 3, in three runs. The reader keeps the
    // lines up to the first empty "item".
    for (int k = 1; k <= 3; ++k)
        t.push_back(campo(
            u"item"_s + QString::number(k), T::tcStr, 5,
            [k](const TNFSe &n) { return QVariant(linha(n, k) ? linha(n, k)->ItemListaServico : QString()); },
            [k](TNFSe &n, const QVariant &v) {
                // The line is taken only when all earlier ones were. With "item1" filled, "item2"
                // empty and "item3" filled, the count is 1 when k is 3, not the needed 2, so the
                // third is skipped and the list has no holes.
                if (v.toString().isEmpty() || n.Servico.ItemServico.Count() != k - 1)
                    return;
                n.Servico.ItemServico.New().ItemListaServico = v.toString();
            }));
    // The runs are not interleaved: "aliq1" to "aliq3" come first, then "val1" to "val3". A
    // missing line gives zero in both, and the rate has 5 characters where the value has 12.
    for (auto [nome, membro] : {std::pair{u"aliq"_s, &TItemServicoCollectionItem::Aliquota},
                                std::pair{u"val"_s, &TItemServicoCollectionItem::ValorUnitario}})
        for (int k = 1; k <= 3; ++k)
            t.push_back(campo(
                nome + QString::number(k), T::tcDe2, nome == u"aliq"_s ? 5 : 12,
                [k, membro](const TNFSe &n) { return QVariant::fromValue(linha(n, k) ? linha(n, k)->*membro : Decimal()); },
                [k, membro](TNFSe &n, const QVariant &v) {
                    // The rate or value of a line that was not kept is dropped instead of creating
                    // a line without a service code.
                    if (TItemServicoCollectionItem *l = linha(n, k))
                        l->*membro = DecimalLido(v);
                }));

    // Group 4: place, description, values and taxes.
    t.push_back(campo(
        u"loc"_s, T::tcStr, 4,
        [](const TNFSe &n) {
            // When the tax is due in the provider's own city the code is replaced by "0000". The
            // provider's code is text and the place of incidence a number, hence the conversion
            // before comparing.
            return QVariant(n.Prestador.Endereco.CodigoMunicipio == QString::number(n.Servico.MunicipioIncidencia)
                                ? u"0000"_s
                                : n.Servico.CodigoMunicipio);
        },
        [](TNFSe &n, const QVariant &v) { n.Servico.CodigoMunicipio = v.toString(); }));
    t.push_back(campo(
        u"ret"_s, T::tcStr, 3,
        [](const TNFSe &n) {
            // Only stRetencao is written as "SIM"; every other situation becomes "NAO" and is read
            // back as stNormal, so the finer distinction does not survive a round trip.
            return QVariant(n.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao ? u"SIM"_s : u"NAO"_s);
        },
        [](TNFSe &n, const QVariant &v) {
            n.Servico.Valores.IssRetido =
                v.toString() == u"SIM"_s ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
        }));
    // The message has one description for the whole note, taken from the first service line; the
    // descriptions of further lines are not written.
    t.push_back(campo(
        u"txt"_s, T::tcStr, 720, [](const TNFSe &n) { return QVariant(linha(n, 1) ? linha(n, 1)->Descricao : QString()); },
        [](TNFSe &n, const QVariant &v) {
            if (TItemServicoCollectionItem *l = linha(n, 1))
                l->Descricao = v.toString();
        }));
    t.push_back(valor(u"val"_s, 12, &V::ValorServicos));
    // Repeats the value of the services under a second name. It is not read, as "val" already
    // fills the member.
    t.push_back(valor(u"valtrib"_s, 12, &V::ValorServicos, false));
    t.push_back(valor(u"iss"_s, 12, &V::ValorIss));
    t.push_back(valor(u"issret"_s, 12, &V::ValorIssRetido));
    t.push_back(valor(u"desci"_s, 12, &V::DescontoIncondicionado));
    t.push_back(valor(u"desco"_s, 12, &V::DescontoCondicionado));
    // Bases first, then rates, all zero whatever the note says; only the tax amounts below carry
    // its data.
    for (const char16_t *b : {u"binss", u"birrf", u"bcsll", u"bpis", u"bcofins"})
        t.push_back(zero(QString::fromUtf16(b), 12));
    for (const char16_t *b : {u"ainss", u"airrf", u"acsll", u"apis", u"acofins"})
        t.push_back(zero(QString::fromUtf16(b), 6));
    t.push_back(valor(u"inss"_s, 12, &V::ValorInss));
    // This one and "csll" are written but not read, so reading an RPS leaves ValorIr and ValorCsll
    // as they were.
    t.push_back(valor(u"irrf"_s, 12, &V::ValorIr, false));
    t.push_back(valor(u"csll"_s, 12, &V::ValorCsll, false));
    t.push_back(valor(u"pis"_s, 12, &V::ValorPis));
    t.push_back(valor(u"cofins"_s, 12, &V::ValorCofins));

    // Group 5: service lines 4 to 8, always empty.
    for (int k = 4; k <= 8; ++k)
        t.push_back(vazio(u"item"_s + QString::number(k), 5));
    for (const QString &nome : {u"aliq"_s, u"val"_s})
        for (int k = 4; k <= 8; ++k)
            t.push_back(zero(nome + QString::number(k), 5));

    // Group 6: the Simples Nacional lines; slot 1 only, for an SN note.
    t.push_back(campo(
        u"iteser1"_s, T::tcStr, 5, [](const TNFSe &n) { return QVariant(simples(n) ? n.Servico.ItemListaServico : QString()); },
        [](TNFSe &n, const QVariant &v) { n.Servico.ItemListaServico = v.toString(); }));
    for (int k = 2; k <= 8; ++k)
        t.push_back(vazio(u"iteser"_s + QString::number(k), 5));
    t.push_back(campo(
        u"alqser1"_s, T::tcDe2, 5,
        [](const TNFSe &n) { return QVariant::fromValue(simples(n) ? n.Servico.Valores.Aliquota : Decimal()); },
        [](TNFSe &n, const QVariant &v) { n.Servico.Valores.Aliquota = DecimalLido(v); }));
    for (int k = 2; k <= 8; ++k)
        t.push_back(zero(u"alqser"_s + QString::number(k), 5));
    // Has no setter because the amount is the same one that "val" already gives.
    t.push_back(campo(u"valser1"_s, T::tcDe2, 12, [](const TNFSe &n) {
        return QVariant::fromValue(simples(n) ? n.Servico.Valores.ValorServicos : Decimal());
    }));
    for (int k = 2; k <= 8; ++k)
        t.push_back(zero(u"valser"_s + QString::number(k), 12));

    // Group 7: Simples Nacional data and the trailing slots.
    t.push_back(vazio(u"paisest"_s, 60));
    t.push_back(campo(
        u"ssrecbr"_s, T::tcDe2, 12,
        [](const TNFSe &n) { return QVariant::fromValue(simples(n) ? n.Prestador.ValorReceitaBruta : Decimal()); },
        [](TNFSe &n, const QVariant &v) { n.Prestador.ValorReceitaBruta = DecimalLido(v); }));
    t.push_back(campo(u"ssanexo"_s, T::tcStr, 15, [](const TNFSe &n) { return QVariant(simples(n) ? n.Prestador.Anexo : QString()); },
                      [](TNFSe &n, const QVariant &v) { n.Prestador.Anexo = v.toString(); }));
    t.push_back(campo(
        u"ssdtini"_s, T::tcStr, 10,
        [](const TNFSe &n) {
            // Without a date a single blank is written, unlike the instalment dates, which are
            // left empty. On reading, the blank is no valid date and the member keeps its value.
            return QVariant(simples(n) && n.Prestador.DataInicioAtividade.isValid()
                                ? n.Prestador.DataInicioAtividade.toString(u"dd/MM/yyyy"_s)
                                : u" "_s);
        },
        [](TNFSe &n, const QVariant &v) {
            const QDate d = QDate::fromString(v.toString(), u"dd/MM/yyyy"_s);
            if (d.isValid())
                n.Prestador.DataInicioAtividade = QDateTime(d, QTime(0, 0));
        }));
    t.push_back(vazio(u"percded"_s, 6));
    for (int k = 1; k <= 5; ++k)
        for (const char16_t *b : {u"itemsac", u"itemsaq", u"itemsav", u"itemsat"})
            t.push_back(vazio(QString::fromUtf16(b) + QString::number(k), 60));
    t.push_back(campo(u"sslimite"_s, T::tcStr, 6, fixo(u"NAO"_s)));
    t.push_back(campo(
        u"descoutros"_s, T::tcStr, 12,
        [](const TNFSe &n) {
            // Zero is left empty here, while most other amounts of the note are written as 0.00.
            return QVariant(n.Servico.Valores.OutrosDescontos > Decimal() ? dec2(n.Servico.Valores.OutrosDescontos) : QString());
        },
        [](TNFSe &n, const QVariant &v) {
            // An empty or unreadable text resets the discount to zero, which undoes the empty form
            // used when writing.
            n.Servico.Valores.OutrosDescontos = Decimal::parse(v.toString()).value_or(Decimal());
        }));
    // Slots for instalments 7 to 12, always empty, placed at the end and not after the first six.
    for (int k = 7; k <= 12; ++k) {
        const QString f = u"f"_s + QString::number(k);
        t.push_back(vazio(f + u"n"_s, 15));
        t.push_back(vazio(f + u"d"_s, 10));
        t.push_back(vazio(f + u"v"_s, 12));
    }
    return t;
}

bool TVIVoNFSeProviderWebFisco::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    const auto &e = Configuracoes().Geral().Emitente;
    // The writer takes a note it may change, so it works on a copy and the caller's note stays as
    // it was.
    TNFSe copia = nfse;
    TNFSeW_WebFisco w(*this, copia, {Producao(), e.WSUser, e.WSSenha(), Configuracoes().Geral().CNPJPrefeitura});
    w.GerarXml();
    // The RPS is kept, saved and logged with the login masked; the transport
    // puts the real one in on the wire only. Its copy declares xsi, so that
    // any XML reader takes it; inside the envelope the declaration is the
    // envelope's.
    xml = w.Document().Xml();
    // The back reference makes the closing tag agree with the opening one, and the second group
    // keeps the attributes, so only the text between them becomes the mask.
    static const QRegularExpression login(u"<(usuario|pass)(\\s[^>]*)?>[^<]*</\\1>"_s);
    xml.replace(login, u"<\\1\\2>"_s + Mascara() + u"</\\1>"_s);
    // Matches only the bare opening tag, so a root that already had attributes would not get the
    // declaration.
    xml.replace(u"<EnvNfe>"_s, u"<EnvNfe xmlns:xsi=\""_s + kXsi + u"\">"_s);
    alertas = w.ListaDeAlertas();
    return true;
}

QString TVIVoNFSeProviderWebFisco::PrepararRpsParaLote(const QString &xml) const
{
    // Undoes the declaration added by EscreverRps and must repeat its text exactly, leading blank
    // and quotes included, or the attribute would stay in the message.
    return QString(xml).replace(u" xmlns:xsi=\""_s + kXsi + u'"', QString());
}

// Reads either kind of document into the note. An RPS goes through the field table; anything else
// is taken as the system's reply item, whose elements have other names and are read one by one.
// Neither way fails on missing elements: they give empty texts and zeros.
bool TVIVoNFSeProviderWebFisco::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                             TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    // The kind comes from the root: "EnvNfe" is the RPS; the word "Nfe"
    // inside a name or description decides nothing.
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    const QString quebra = ConfigGeral().QuebradeLinha;
    // The configured marker for a line break becomes a real one. An empty marker is tested apart,
    // since replacing an empty text would put breaks between all the characters.
    auto linhas = [&quebra](QString t) { return quebra.isEmpty() ? t : t.replace(quebra, u"\r\n"_s); };
    if (raiz.LocalName() == u"EnvNfe"_s) {
        tipo = TtpXML::txmlRPS;
        // Both lists are emptied first because the setters append to them, and reading into a used
        // note would otherwise mix old entries with new ones. The "itemN" setter in particular
        // needs a count of 0 to accept the first line.
        n.Servico.ItemServico.Clear();
        n.CondicaoPagamento.Parcelas.Clear();
        // Default access data will do here, as the fields made from it have no setters.
        LerCampos(raiz, TabelaDoRps({}), n);
        if (n.Servico.ItemServico.Count() > 0)
            n.Servico.ItemServico.Items(0).Descricao = linhas(n.Servico.ItemServico.Items(0).Descricao);
        return true;
    }
    tipo = TtpXML::txmlNFSe;
    auto t = [&raiz](const char16_t *e) { return TextoDoFilho(raiz, QString::fromUtf16(e)); };
    auto d2 = [&raiz](const char16_t *e) { return decimalDe(raiz, QString::fromUtf16(e)); };
    n.Numero = t(u"nfenumero");
    n.DataEmissao = dataHora(t(u"nfedata"), t(u"nfehora"));
    n.CodigoVerificacao = t(u"nfeautenticacao");
    // "SIM" in any letter case marks a cancelled note; every other text, and a missing element,
    // leaves it normal.
    n.SituacaoNfse = t(u"nfestatus").toUpper() == u"SIM"_s ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
    n.InfID.ID = t(u"nfecontrole");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = t(u"emitentecnpj");
    n.IdentificacaoRps.Numero = t(u"nfenumerorps");
    // Turns an "&amp;" that is still in the text into a plain "&", so the address can be opened as
    // it is.
    n.Link = t(u"nfelink").replace(u"&amp;"_s, u"&"_s);
    n.MotivoCancelamento = t(u"nfeobservacoes");
    n.Tomador.RazaoSocial = t(u"destinatariorsocial");
    n.Tomador.IdentificacaoTomador.CpfCnpj = t(u"destinatariocnpj");
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = t(u"destinatarioinscest");
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = t(u"destinatarioinscmun");
    n.Tomador.Endereco.Endereco = t(u"destinatarioendereco");
    n.Tomador.Endereco.Numero = t(u"destinatarionumero");
    n.Tomador.Endereco.Complemento = t(u"destinatariocomplemento");
    n.Tomador.Endereco.Bairro = t(u"destinatariobairro");
    n.Tomador.Endereco.xMunicipio = t(u"destinatariocidade");
    n.Tomador.Endereco.UF = t(u"destinatarioestado");
    n.Tomador.Endereco.CEP = t(u"destinatariocep");
    n.CondicaoPagamento.Parcelas.Clear();
    // The instalments are numbered from 1 with no count given, so the first missing or empty
    // number ends the list and anything after a gap is not read.
    for (int k = 1;; ++k) {
        const QString numero = TextoDoFilho(raiz, u"nfenumfatura"_s + QString::number(k));
        if (numero.isEmpty())
            break;
        auto &p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = numero;
        // These dates come as day, month and year, unlike the issue date, which starts with the
        // year and goes through dataHora.
        const QDate d = QDate::fromString(TextoDoFilho(raiz, u"nfedatfatura"_s + QString::number(k)), u"dd/MM/yyyy"_s);
        p.DataVencimento = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
        p.Valor = decimalDe(raiz, u"nfevalfatura"_s + QString::number(k));
    }
    TValores &v = n.Servico.Valores;
    // The reply has one total, used both as the value of the services and as the net value.
    v.ValorServicos = v.ValorLiquidoNfse = d2(u"nfevalor");
    v.ValorIss = d2(u"nfevaliss");
    v.ValorIssRetido = d2(u"nfevalissretido");
    v.DescontoIncondicionado = d2(u"nfevaldescincondicional");
    v.DescontoCondicionado = d2(u"nfevaldescoutros");
    v.AliquotaPis = d2(u"nfealiqpis");
    v.ValorPis = d2(u"nfevalpis");
    v.AliquotaCofins = d2(u"nfealiqcofins");
    v.ValorCofins = d2(u"nfevalcofins");
    v.AliquotaCsll = d2(u"nfealiqcsll");
    v.ValorCsll = d2(u"nfevalcsll");
    v.AliquotaInss = d2(u"nfealiqinss");
    v.ValorInss = d2(u"nfevalinss");
    v.AliquotaIr = d2(u"nfealiqirrf");
    v.ValorIr = d2(u"nfevalirrf");
    n.Servico.ItemServico.Clear();
    // Ends at the first empty service code, by the same rule as the instalments.
    for (int k = 1;; ++k) {
        const QString item = TextoDoFilho(raiz, u"nfeitemserv"_s + QString::number(k));
        if (item.isEmpty())
            break;
        auto &i = n.Servico.ItemServico.New();
        i.ItemListaServico = item;
        i.Aliquota = decimalDe(raiz, u"nfealiqserv"_s + QString::number(k));
        // No quantity is given, so it is set to 1 and the unit value equals the total of the line.
        i.ValorUnitario = i.ValorTotal = decimalDe(raiz, u"nfevalserv"_s + QString::number(k));
        i.Quantidade = Decimal::fromInt(1);
        // The single description of the note goes to the first line, the same place from which the
        // RPS writes it.
        if (k == 1)
            i.Descricao = linhas(t(u"nfedescricaoservicos"));
    }
    // Computed here from the amounts just read, so it must stay after them. Withheld federal taxes
    // do not reduce the note's total: services of 1000.00 with discounts of 50.00 and 100.00 give
    // 850.00.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    return true;
}

void TVIVoNFSeProviderWebFisco::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    // The RPS is the whole message; there is no batch around it.
    r.ArquivoEnvio = p.Xml;
}

void TVIVoNFSeProviderWebFisco::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                       const QString &lista, const QString &mensagem)
{
    if (!raiz)
        return;
    // With no list name, or when the named list is absent, the messages are looked for directly
    // below the root. The handlers here rely on that, passing an empty list and "okk" as the
    // message.
    const TVIVoXmlNode *onde = lista.isEmpty() ? nullptr : raiz->Childrens().FindAnyNs(lista);
    if (!onde)
        onde = raiz;
    for (const TVIVoXmlNode *m : onde->Childrens().FindAllAnyNs(mensagem)) {
        const QString descricao = TextoDoFilho(*m, u"Descricao"_s);
        // The system puts its refusal as plain text in "okk", without code or description
        // children, so the element's own content becomes the error text.
        r.Erro(TextoDoFilho(*m, u"Codigo"_s), descricao.isEmpty() ? m->Content().trimmed() : descricao);
    }
}

namespace {

// The common reading of a reply: "X201" for an empty one, "X999" for any
// failure; a reply whose "okk" is not the system's word is never a success.
void tratarResposta(TNFSeWebserviceResponse &r, const std::function<void(const TVIVoXmlNode &)> &ler)
{
    TratarRespostaXml(r, ler);
}

void semSituacao(TNFSeWebserviceResponse &r)
{
    // Adds an error only when none was found, which is the case of a reply without "okk". A
    // refusal that brought its own text keeps just that one.
    if (r.Erros.isEmpty())
        r.Erro(u"X999"_s, u"Erro de Conexão: a resposta do webservice não trouxe a situação (okk)."_s);
}

} // namespace

void TVIVoNFSeProviderWebFisco::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    tratarResposta(r, [&](const TVIVoXmlNode &raiz) {
        r.Situacao = TextoDoFilho(raiz, u"okk"_s);
        // The comparison is exact, so "ok" or a text that merely contains the word is treated as a
        // refusal.
        if (r.Situacao != u"OK"_s) {
            ProcessarMensagemErros(&raiz, r, {}, u"okk"_s);
            semSituacao(r);
        }
    });
}

// Reports the first missing setting only, in the order of the tests. The result also counts errors
// already in the response, so false may come from an earlier check.
bool TVIVoNFSeProviderWebFisco::checarAcesso(TNFSeWebserviceResponse &r)
{
    const auto &g = Configuracoes().Geral();
    if (g.Emitente.CNPJ.trimmed().isEmpty())
        r.Erro(u"X130"_s, u"Emitente.CNPJ não informado."_s);
    else if (g.Emitente.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
    else if (g.Emitente.WSSenha().trimmed().isEmpty())
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
    else if (g.CNPJPrefeitura.trimmed().isEmpty())
        r.Erro(u"X133"_s, u"Geral.CNPJPrefeitura não informado."_s);
    return r.Erros.isEmpty();
}

QString TVIVoNFSeProviderWebFisco::mensagem(const QString &raiz, const QList<QPair<QString, QString>> &filhos) const
{
    const auto &g = const_cast<TVIVoNFSeProviderWebFisco *>(this)->Configuracoes().Geral();
    // The login goes in masked, so the stored message never holds it; the transport swaps it by
    // these two element names. Unlike the RPS, these messages carry the login in both
    // environments, and both CNPJ values go as configured, without added punctuation.
    QList<QPair<QString, QString>> todos{{u"usuario"_s, Mascara()},
                                         {u"pass"_s, Mascara()},
                                         {u"prf"_s, EscaparValor(g.CNPJPrefeitura.trimmed())},
                                         {u"usr"_s, EscaparValor(g.Emitente.CNPJ.trimmed())}};
    // Values are escaped here, so callers must pass plain text; an already escaped "&amp;" would
    // be escaped twice.
    for (const auto &[nome, valor] : filhos)
        todos.append({nome, EscaparValor(valor)});
    QString m = u"<"_s + raiz + u">"_s;
    for (const auto &[nome, valor] : todos)
        m += u"<"_s + nome + u" xsi:type=\"xsd:string\">"_s + valor + u"</"_s + nome + u">"_s;
    return m + u"</"_s + raiz + u">"_s;
}

void TVIVoNFSeProviderWebFisco::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    if (!checarAcesso(r))
        return;
    // "tipo" tells what the number in "ctr" is: "2" for an RPS and "1" for a note, here and in the
    // cancellation.
    r.ArquivoEnvio = mensagem(u"ConsultaNfe"_s, {{u"ctr"_s, r.NumeroRps.trimmed()}, {u"tipo"_s, u"2"_s}});
}

void TVIVoNFSeProviderWebFisco::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    if (r.InfConsultaNFSe.NumeroIniNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    if (!checarAcesso(r))
        return;
    r.Metodo = TMetodo::tmConsultarNFSe;
    r.ArquivoEnvio =
        mensagem(u"ConsultaNfe"_s, {{u"ctr"_s, r.InfConsultaNFSe.NumeroIniNFSe.trimmed()}, {u"tipo"_s, u"1"_s}});
}

void TVIVoNFSeProviderWebFisco::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty() && c.NumeroRps == 0)
        r.Erro(u"X134"_s, u"Número da NFSe ou RPS não informado."_s);
    else if (c.MotCancelamento.trimmed().isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    // The access settings are tested only when the request itself is complete, so the user sees
    // one problem at a time.
    if (!r.Erros.isEmpty() || !checarAcesso(r))
        return;
    // The RPS number wins when both are given: RPS 15 with note "200" sends "ctr" 15 and "tipo" 2,
    // and the note number is not sent.
    const bool rps = c.NumeroRps != 0;
    r.ArquivoEnvio = mensagem(u"CancelaNfe"_s, {{u"ctr"_s, rps ? QString::number(c.NumeroRps) : c.NumeroNFSe.trimmed()},
                                                {u"tipo"_s, rps ? u"2"_s : u"1"_s},
                                                {u"obs"_s, c.MotCancelamento}});
}

void TVIVoNFSeProviderWebFisco::lerConsulta(TNFSeWebserviceResponse &r)
{
    tratarResposta(r, [&](const TVIVoXmlNode &raiz) {
        // The fields are filled before the status is judged, so a refused query still returns
        // whatever data came with it.
        r.Situacao = TextoDoFilho(raiz, u"okk"_s);
        r.NumeroRps = TextoDoFilho(raiz, u"nfenumerorps"_s);
        r.NumeroNota = TextoDoFilho(raiz, u"nfenumero"_s);
        r.Data = dataHora(TextoDoFilho(raiz, u"nfedata"_s), TextoDoFilho(raiz, u"nfehora"_s));
        r.CodigoVerificacao = TextoDoFilho(raiz, u"nfeautenticacao"_s);
        r.Link = TextoDoFilho(raiz, u"nfelink"_s).replace(u"&amp;"_s, u"&"_s);
        if (TextoDoFilho(raiz, u"nfestatus"_s).toUpper() == u"SIM"_s)
            r.DescSituacao = u"NFSe Cancelada"_s;
        if (r.Situacao != u"OK"_s) {
            ProcessarMensagemErros(&raiz, r, {}, u"okk"_s);
            semSituacao(r);
            return;
        }
        TNotasFiscais &notas = NotasOuFalha();
        // Looks for the note already loaded, so that the reply updates it; when nothing matches, a
        // null note is passed on together with the XML.
        TNotaFiscal *nota = r.NumeroRps.isEmpty() ? nullptr : notas.FindByRps(r.NumeroRps);
        if (!nota && !r.NumeroNota.isEmpty())
            nota = notas.FindByRps(r.NumeroNota);
        SalvarXmlNfse(CarregarXmlNfse(nota, raiz.OuterXml()));
    });
}

void TVIVoNFSeProviderWebFisco::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) { lerConsulta(r); }
void TVIVoNFSeProviderWebFisco::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) { lerConsulta(r); }

void TVIVoNFSeProviderWebFisco::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    tratarResposta(r, [&](const TVIVoXmlNode &raiz) {
        TRetCancelamento &c = r.RetCancelamento;
        // On success "okk" holds the address of the cancelled note instead of "OK", so the test
        // used for the other operations does not apply here.
        c.MsgCanc = TextoDoFilho(raiz, u"okk"_s);
        c.Link = QString(c.MsgCanc).replace(u"&amp;"_s, u"&"_s);
        const bool endereco = c.Link.startsWith(u"https"_s) || c.Link.startsWith(u"http:"_s) || c.Link.startsWith(u"www."_s);
        c.Sucesso = endereco ? u"SIM"_s : u"NÃO"_s;
        if (endereco)
            return;
        // The refusal text had been copied to Link for the test and must not remain there as if it
        // were an address; MsgCanc keeps it.
        c.Link.clear();
        // A refusal is told with the system's own text: without an entry the
        // run would count as a success.
        ProcessarMensagemErros(&raiz, r, {}, u"okk"_s);
        semSituacao(r);
    });
}

} // namespace vx::nfse
