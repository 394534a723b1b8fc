/*
 * Speaks to a municipal note system with its own format: the note goes out as JSON inside an RPC
 * call over SOAP, and an issued note comes back as an XML page fetched with GET. Each operation is
 * a pair, one method that validates and prepares the request and one that reads ArquivoRetorno,
 * with TransportePrescon carrying the exchange. Two field tables drive the conversions, one for
 * the JSON in both directions and one for reading the page. A note needs its number before it is
 * sent, and the range query asks the system for the next one.
 */
#include "fiscal/nfse/providers/Prescon/ProvedorPrescon.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/net/OrderedJson.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/CompletarNotaDevolvida.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

constexpr auto kCodificacaoSoap = "http://schemas.xmlsoap.org/soap/encoding/";
const QString kSuporte = u"suporte@prescon.com.br"_s;

bool retido(const TNFSe &n) { return n.Servico.Valores.IssRetido != TnfseSituacaoTributaria::stNormal; }

QString juntar(const QString &tipo, const QString &endereco) { return (tipo + u' ' + endereco).trimmed(); }

// A text member of the JSON note read back into the same field.
CampoJson texto(const QString &chave, QString &(*campo)(TNFSe &))
{
    // One accessor serves both directions, which is why it takes a non-const note. The const_cast
    // holds only while campo merely returns a reference and changes nothing; the lambda itself
    // returns a copy of the text.
    return JsonTexto(
        chave, [campo](const TNFSe &n) { return campo(const_cast<TNFSe &>(n)); },
        [campo](TNFSe &n, const QString &v) { campo(n) = v; });
}

// A value of the page read as text into a field.
CampoDoLeiaute lido(const QString &elemento, std::function<void(TNFSe &, const QString &)> gravar)
{
    // The first lambda, the writing side, returns an empty QVariant because these fields exist for
    // reading alone. The text is trimmed here, so the setters in the table can compare it with "1"
    // or "0" without minding blanks.
    return ValorDe(
        elemento, TVIVoTipoCampo::tcStr, 0, 0, 0, [](const TNFSe &, int) { return QVariant(); },
        [gravar](TNFSe &n, int, const QVariant &v) { gravar(n, v.toString().trimmed()); });
}

CampoDoLeiaute lidoEm(const QString &elemento, QString &(*campo)(TNFSe &))
{
    return lido(elemento, [campo](TNFSe &n, const QString &v) { campo(n) = v; });
}

CampoDoLeiaute valorLido(const QString &elemento, Decimal TValores::*campo)
{
    return ValorDe(
        elemento, TVIVoTipoCampo::tcDe2, 0, 0, 0, [](const TNFSe &, int) { return QVariant(); },
        [campo](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.*campo = DecimalLido(v); });
}

QString comQuebras(QString t)
{
    // The system's free texts come with any of the line breaks.
    t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    // By now each break is a lone \n, so this gives exactly one \r\n per break: "a\r\nb\rc"
    // becomes "a\nb\nc" and then "a\r\nb\r\nc". Replacing \n in the raw text would turn an
    // existing \r\n into \r\r\n.
    return t.replace(u'\n', u"\r\n"_s);
}

// The first element named `nome` at any depth, `raiz` included.
const TVIVoXmlNode *procurar(const TVIVoXmlNode &raiz, const QString &nome)
{
    // The test comes before the descent, so an outer element wins over one of the same name inside
    // it, and an earlier branch over a later one. The pointer returned belongs to the document
    // tree and is valid no longer than it.
    if (raiz.LocalName() == nome)
        return &raiz;
    for (const auto &c : raiz.Childrens())
        if (const TVIVoXmlNode *a = procurar(*c, nome))
            return a;
    return nullptr;
}

void procurarTodos(const TVIVoXmlNode &raiz, const QString &nome, std::vector<const TVIVoXmlNode *> &achados)
{
    if (raiz.LocalName() == nome) {
        achados.push_back(&raiz);
        // A match is not searched further, so an element of the same name nested inside it is not
        // listed and cannot have its message reported as well.
        return;
    }
    for (const auto &c : raiz.Childrens())
        procurarTodos(*c, nome, achados);
}

QString filho(const TVIVoXmlNode &pai, const QString &nome)
{
    // Looks at direct children only. A missing child and an empty one both give an empty text, so
    // callers cannot tell them apart.
    const TVIVoXmlNode *n = pai.Childrens().FindAnyNs(nome);
    return n ? n->Content() : QString();
}

bool inteiroPositivo(const QString &t)
{
    // The pattern excludes signs, blanks and decimals, and the conversion yields 0 on overflow, so
    // a number beyond 64 bits is refused as well. "0012" passes; "0", "-3" and an empty text do
    // not.
    static const QRegularExpression digitos(u"^[0-9]+$"_s);
    return digitos.match(t).hasMatch() && t.toULongLong() > 0;
}

// A parameter of an RPC call: typed as a string, its value escaped once.
QString parametro(const QString &nome, const QString &valor)
{
    return u"<"_s + nome + u" xsi:type=\"xsd:string\">"_s + EscaparValor(valor) + u"</"_s + nome + u'>';
}

QString chamada(const QString &funcao, const QList<QPair<QString, QString>> &parametros)
{
    // Parameters are written in the order of the list. The soapenv prefix is not declared here and
    // has to come from the envelope that PrepararEnvio puts around the body. Function and
    // parameter names are inserted unescaped, so they must be valid element names.
    QString corpo = u"<"_s + funcao + u" soapenv:encodingStyle=\""_s + QString::fromLatin1(kCodificacaoSoap) + u"\">"_s;
    for (const auto &[nome, valor] : parametros)
        corpo += parametro(nome, valor);
    return corpo + u"</"_s + funcao + u'>';
}

// The wire of the system: the RPC calls in a SOAP 1.1 envelope without an
// action, and the note page as a GET of its address with the code. The copy
// that may be saved keeps the token and the password out.
class TransportePrescon : public ITransporteNFSe
{
public:
    // The code and the secrets are held as values from the moment the transport is created; a
    // later change of the provider's m_codigo does not reach it. m_ssl is a reference and must
    // outlive this object.
    TransportePrescon(vx::dfe::TDFeSSL &ssl, QString codigo, QStringList segredos)
        : m_ssl(ssl), m_codigo(std::move(codigo)), m_segredos(std::move(segredos))
    {
    }
    QString Enviar(const ChamadaNFSe &c) override
    {
        // m_envio and m_retorno are inherited. Clearing the reply first keeps an earlier answer
        // from being taken for this one if the send throws.
        m_retorno.clear();
        const bool pagina = c.Operacao == u"ConsultarNFSeRps"_s;
        // m_ssl outlives this call, and a GET left in MetodoHttp or a header left behind would
        // change the next request. The lambda puts back POST and no extra headers, on the normal
        // path and on the failing one.
        auto restaurar = [this] {
            m_ssl.CabecalhosExtras.clear();
            m_ssl.MetodoHttp = QByteArrayLiteral("POST");
        };
        try {
            if (pagina) {
                // The code is the caller's text: encoded whole, it can only
                // be the value of its key.
                const QString url = c.URL + u"?codigo="_s + QString::fromLatin1(QUrl::toPercentEncoding(m_codigo)) +
                                    u"&nome=xml"_s;
                // The configured address must carry no query of its own, as "?codigo=" is appended
                // to it; a code "A/1" ends as "?codigo=A%2F1&nome=xml". This GET has no body, so
                // the copy of the sent message is left empty.
                m_envio.clear();
                m_ssl.MetodoHttp = QByteArrayLiteral("GET");
                m_retorno = m_ssl.EnviarCorpo({}, url, QByteArrayLiteral("text/xml"), {}, false);
            } else {
                DadosDoFio d;
                d.Mensagem = c.Mensagem;
                // Needed by the xsi:type="xsd:string" that parametro writes on each value; without
                // these declarations both prefixes would be unbound.
                d.NameSpaces = {u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""_s,
                                u"xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""_s};
                d.MimeType = u"text/xml"_s;
                const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
                // Only the copy is masked; p.Corpo, sent below, still holds the real token or
                // password that the service needs.
                m_envio = QString::fromUtf8(Mascarar(p.CopiaParaSalvar, m_segredos));
                m_ssl.CabecalhosExtras = p.Cabecalhos;
                m_retorno = m_ssl.EnviarCorpo(p.Corpo, c.URL, p.ContentType, {}, false);
            }
        } catch (...) {
            restaurar();
            throw;
        }
        // Restored before the status check, so m_ssl is already reset should the check or the
        // clean-up of the reply throw.
        restaurar();
        VerificarStatusHttp(m_ssl.HTTPResultCode(), c.URL, m_retorno);
        return TratarXmlRetornado(m_retorno);
    }

    // The note page as it came; a call's reply whole, so the namespaces its
    // envelope declares stay with the elements that use them.
    static QString TratarXmlRetornado(const QString &retorno)
    {
        static const QRegularExpression entreTags(u">\\s+<"_s);
        QString t = retorno.trimmed();
        // Removes only white space that fills the whole gap between two tags: "<a>\n  <b>x y</b>"
        // becomes "<a><b>x y</b>", with the text inside b untouched.
        t.replace(entreTags, u"><"_s);
        t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        return RemoverDeclaracaoXml(t).trimmed();
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_codigo;
    QStringList m_segredos;
};

} // namespace

TVIVoNFSeProviderPrescon::TVIVoNFSeProviderPrescon(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDoRpsComoEscrito(c, ssl, d, DefinicaoPadrao())
{
    // These lines run after the base constructor, so they prevail over whatever it set, a
    // definition passed in included. Requiring the motive matches PrepararCancelaNFSe, which
    // refuses a cancellation without one.
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().CancPreencherMotivo = true;
    ConfigGeral().Identificador.clear();
}

QString TVIVoNFSeProviderPrescon::DefinicaoPadrao()
{
    // Every send ends on setInvoice, whatever mode the caller asked for.
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderPrescon"));
}

void TVIVoNFSeProviderPrescon::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderPrescon>(u"TVIVoNFSeProviderPrescon"_s);
}

QString TVIVoNFSeProviderPrescon::AtividadeDoItem(const QString &codigo)
{
    // Must stay static: a lambda in TabelaDaNota that captures nothing calls it without a provider
    // object.
    return TNFSeWClass::FormatarItemServico(codigo, TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda);
}

// Builds the one table that both EscreverRps and LerDocumento use, so a key added here needs its
// writing and its reading side. The municipality is passed in because the lambdas see only the
// note; it is copied into the one that needs it and so stays valid after this call returns.
TabelaJson TVIVoNFSeProviderPrescon::TabelaDaNota(const QString &municipioDoPrestador)
{
    using N = TNFSe;
    using V = TValores;
    CampoJson data = JsonTexto(
        u"DataEmissao"_s,
        [](const N &n) {
            // An invalid date, or one of 1899 or earlier, goes out as an empty text. Only the day
            // is kept: a note issued at 14:30 is read back at 00:00.
            return n.DataEmissao.isValid() && n.DataEmissao.date().year() > 1899 ? n.DataEmissao.toString(u"yyyy-MM-dd"_s)
                                                                                 : QString();
        },
        [](N &n, const QString &v) { n.DataEmissao = QDateTime(QDate::fromString(v, u"yyyy-MM-dd"_s), QTime(0, 0)); });
    CampoJson tipoDoc = JsonTexto(
        u"tipoDocTomador"_s,
        [](const N &n) {
            // The letters hold less than the enumeration. Every type but these two goes out as
            // "J", so reading gives tpPJdoMunicipio whichever of the others the note had.
            switch (n.Tomador.IdentificacaoTomador.Tipo) {
            case TTipoPessoa::tpPF: return u"F"_s;
            case TTipoPessoa::tpPJforaPais: return u"E"_s;
            default: return u"J"_s;
            }
        },
        [](N &n, const QString &v) {
            n.Tomador.IdentificacaoTomador.Tipo = v == u"F"_s   ? TTipoPessoa::tpPF
                                                  : v == u"E"_s ? TTipoPessoa::tpPJforaPais
                                                                : TTipoPessoa::tpPJdoMunicipio;
        });
    CampoJson issRetido = JsonTexto(
        u"issRetido"_s, [](const N &n) { return retido(n) ? u"1"_s : u"0"_s; },
        [](N &n, const QString &v) {
            // Only an exact "0" means not withheld; any other text passed here, an empty one
            // included, is stored as withheld.
            n.Servico.Valores.IssRetido = v == u"0"_s ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
        });
    // Derived from other fields, so the reader ignores it. Without withholding it is "0". With
    // withholding it is "0" only when the taker is responsible and its municipality differs from
    // the provider's; a taker in the provider's own city gives "1". The codes are compared as
    // text, so an empty taker code counts as a different municipality.
    CampoJson devido = JsonTexto(
        u"devidoNoLocal"_s,
        [municipioDoPrestador](const N &n) {
            if (!retido(n))
                return u"0"_s;
            return n.Servico.ResponsavelRetencao == TnfseResponsavelRetencao::rtTomador &&
                           n.Tomador.Endereco.CodigoMunicipio != municipioDoPrestador
                       ? u"0"_s
                       : u"1"_s;
        },
        [](N &, const QString &) {});
    CampoJson atividade = JsonTexto(
        u"atividade"_s, [](const N &n) { return AtividadeDoItem(n.Servico.ItemListaServico); },
        [](N &n, const QString &v) { n.Servico.ItemListaServico = v; });
    CampoJson material;
    material.chave = u"deducaoMaterial"_s;
    material.valor = [](const N &n) {
        // Both the flag and an item are required. The first deduction of the materials type
        // supplies the amount; without one the value is zero.
        if (n.DeducaoMateriais == TnfseSimNao::snSim)
            for (int i = 0; i < n.Servico.Deducao.Count(); ++i)
                if (n.Servico.Deducao.Items(i).TipoDeducao == TTipoDeducao::tdMateriais)
                    return NumeroJson(n.Servico.Deducao.Items(i).ValorDeduzir);
        return NumeroJson(Decimal());
    };
    material.gravar = [](N &n, const QJsonValue &v) {
        const Decimal d = DecimalDoJson(v);
        if (d > Decimal()) {
            n.DeducaoMateriais = TnfseSimNao::snSim;
            auto &item = n.Servico.Deducao.New();
            item.TipoDeducao = TTipoDeducao::tdMateriais;
            item.ValorDeduzir = d;
        }
    };
    CampoJson enquadramento = JsonTexto(
        u"tipoEnquadramento"_s,
        [](const N &n) {
            // The order decides when both flags are set: Simples wins and "N" is written. Reading
            // sets both flags from the one letter, so an empty text turns both off.
            return n.OptanteSimplesNacional == TnfseSimNao::snSim ? u"N"_s
                   : n.OptanteMEISimei == TnfseSimNao::snSim      ? u"E"_s
                                                                  : QString();
        },
        [](N &n, const QString &v) {
            n.OptanteSimplesNacional = v == u"N"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
            n.OptanteMEISimei = v == u"E"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        });
    CampoJson tipoIss = JsonTexto(
        u"tipoIss"_s, [](const N &n) { return n.FrmRec == TFrmRec::frmFixoMensal ? u"M"_s : u"F"_s; },
        [](N &n, const QString &v) {
            // Writing gives "F" for everything but the fixed monthly form, so "F" does not
            // identify one value and reading it leaves FrmRec as it was.
            if (v == u"M"_s)
                n.FrmRec = TFrmRec::frmFixoMensal;
        });
    // Positions matter to DescricaoDoErro, whose key list follows the same sequence: code S003 is
    // the third entry, DataEmissao. Entries 24 and 36, devidoNoLocal and aliquota, are blank
    // there. Insert or move an entry only together with that list. The two logradouro fields are
    // written as type plus street but read whole into Endereco, and hashMd5 is written empty and
    // ignored on reading.
    return {
        texto(u"im"_s, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
        texto(u"NumeroNota"_s, [](N &n) -> QString & { return n.Numero; }),
        data,
        texto(u"NomeTomador"_s, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
        tipoDoc,
        texto(u"documentoTomador"_s, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
        texto(u"InscricaoEstadualTomador"_s, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
        JsonTexto(
            u"logradouroTomador"_s, [](const N &n) { return juntar(n.Tomador.Endereco.TipoLogradouro, n.Tomador.Endereco.Endereco); },
            [](N &n, const QString &v) { n.Tomador.Endereco.Endereco = v; }),
        texto(u"numeroTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
        texto(u"complementoTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
        texto(u"bairroTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        texto(u"cidadeTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
        texto(u"ufTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.UF; }),
        texto(u"PAISTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.xPais; }),
        texto(u"emailTomador"_s, [](N &n) -> QString & { return n.Tomador.Contato.Email; }),
        JsonTexto(
            u"logradouroServico"_s,
            [](const N &n) { return juntar(n.ConstrucaoCivil.Endereco.TipoLogradouro, n.ConstrucaoCivil.Endereco.Endereco); },
            [](N &n, const QString &v) { n.ConstrucaoCivil.Endereco.Endereco = v; }),
        texto(u"CEPTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.CEP; }),
        texto(u"numeroServico"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Numero; }),
        texto(u"complementoServico"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Complemento; }),
        texto(u"bairroServico"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Bairro; }),
        texto(u"cidadeServico"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.xMunicipio; }),
        texto(u"ufServico"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.UF; }),
        issRetido,
        devido,
        texto(u"observacao"_s, [](N &n) -> QString & { return n.OutrasInformacoes; }),
        JsonValor(u"INSS"_s, &V::ValorInss),
        JsonValor(u"IRPJ"_s, &V::ValorIr),
        JsonValor(u"CSLL"_s, &V::ValorCsll),
        JsonValor(u"COFINS"_s, &V::ValorCofins),
        JsonValor(u"PISPASEP"_s, &V::ValorPis),
        texto(u"CEPServico"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.CEP; }),
        texto(u"PAISServico"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.xPais; }),
        texto(u"descricao"_s, [](N &n) -> QString & { return n.Servico.Discriminacao; }),
        atividade,
        JsonValor(u"valor"_s, &V::ValorServicos),
        JsonValor(u"aliquota"_s, &V::Aliquota),
        material,
        JsonValor(u"descontoCondicional"_s, &V::DescontoCondicionado),
        JsonValor(u"descontoIncondicional"_s, &V::DescontoIncondicionado),
        JsonValor(u"valorDeducao"_s, &V::ValorDeducoes),
        JsonValor(u"baseCalculo"_s, &V::BaseCalculo),
        JsonValor(u"valorIss"_s, &V::ValorIss),
        JsonValor(u"valorTotalNota"_s, &V::ValorLiquidoNfse),
        enquadramento,
        tipoIss,
        JsonTexto(u"hashMd5"_s, [](const N &) { return QString(); }, [](N &, const QString &) {}),
    };
}

// Describes the page that the note query returns, each group naming a child element of its root.
// The header group has to stay first: LerDocumento applies grupos.front() to the header it has
// already found under either spelling and looks the others up by name.
std::vector<TVIVoNFSeProviderPrescon::GrupoDaNota> TVIVoNFSeProviderPrescon::TabelaDaNotaDevolvida()
{
    using N = TNFSe;
    using V = TValores;
    CampoDoLeiaute aliquota = lido(u"aliquota"_s, [](N &n, const QString &v) {
        // "5.00%" or "5,00": the system writes the rate either way.
        QString t = v;
        // Both separators become commas here and points in the next line, so "5.00%" goes through
        // "5,00" to "5.00", and "5,00" ends the same. A text that does not parse gives a rate of
        // zero.
        t.remove(u'%').replace(u'.', u',');
        n.Servico.Valores.Aliquota = Decimal::parse(t.replace(u',', u'.')).value_or(Decimal());
    });
    CampoDoLeiaute material = ValorDe(
        u"deducaoMaterial"_s, TVIVoTipoCampo::tcDe2, 0, 0, 0, [](const N &, int) { return QVariant(); },
        [](N &n, int, const QVariant &v) {
            const Decimal d = DecimalLido(v);
            // A page showing zero adds no deduction item, so the list holds only real amounts.
            if (d > Decimal()) {
                auto &item = n.Servico.Deducao.New();
                item.TipoDeducao = TTipoDeducao::tdMateriais;
                item.ValorDeduzir = d;
            }
        });
    return {
        {u"NfeCabecario"_s,
         {
             lidoEm(u"numeroNota"_s, [](N &n) -> QString & { return n.Numero; }),
             lido(u"dataEmissao"_s,
                  [](N &n, const QString &v) {
                      // The page writes the day first, unlike the yyyy-MM-dd of the JSON. An
                      // unreadable date clears DataEmissao instead of leaving an old value, and
                      // Competencia follows it either way.
                      const QDate d = QDate::fromString(v, u"dd/MM/yyyy"_s);
                      n.DataEmissao = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
                      n.Competencia = n.DataEmissao;
                  }),
             lidoEm(u"codigoAutenticacao"_s, [](N &n) -> QString & { return n.CodigoVerificacao; }),
             lido(u"notacancelada"_s,
                  [](N &n, const QString &v) {
                      if (v == u"1"_s)
                          n.SituacaoNfse = TStatusNFSe::snCancelado;
                  }),
         }},
        {u"DadosPrestador"_s,
         {
             lido(u"razaoSocial"_s, [](N &n, const QString &v) { n.Prestador.RazaoSocial = n.Prestador.NomeFantasia = v; }),
             lidoEm(u"documento"_s, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }),
             lidoEm(u"im"_s, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
             lidoEm(u"endereco"_s, [](N &n) -> QString & { return n.Prestador.Endereco.Endereco; }),
             lidoEm(u"numero"_s, [](N &n) -> QString & { return n.Prestador.Endereco.Numero; }),
             lidoEm(u"complemento"_s, [](N &n) -> QString & { return n.Prestador.Endereco.Complemento; }),
             lidoEm(u"bairro"_s, [](N &n) -> QString & { return n.Prestador.Endereco.Bairro; }),
             lidoEm(u"municipio"_s, [](N &n) -> QString & { return n.Prestador.Endereco.xMunicipio; }),
             lidoEm(u"uf"_s, [](N &n) -> QString & { return n.Prestador.Endereco.UF; }),
             lidoEm(u"cep"_s, [](N &n) -> QString & { return n.Prestador.Endereco.CEP; }),
             lidoEm(u"tel"_s, [](N &n) -> QString & { return n.Prestador.Contato.Telefone; }),
         }},
        {u"DadosTomador"_s,
         {
             lido(u"razaoSocial"_s, [](N &n, const QString &v) { n.Tomador.RazaoSocial = n.Tomador.NomeFantasia = v; }),
             lidoEm(u"documento"_s, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
             lidoEm(u"ie"_s, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
             lidoEm(u"logradouro"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
             lidoEm(u"numero"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
             lidoEm(u"complemento"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
             lidoEm(u"bairro"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
             lidoEm(u"cidade"_s, [](N &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
             lidoEm(u"uf"_s, [](N &n) -> QString & { return n.Tomador.Endereco.UF; }),
             lidoEm(u"cep"_s, [](N &n) -> QString & { return n.Tomador.Endereco.CEP; }),
             lidoEm(u"email"_s, [](N &n) -> QString & { return n.Tomador.Contato.Email; }),
         }},
        {u"DadosPrestador"_s,
         {
             lidoEm(u"logradouro"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Endereco; }),
             lidoEm(u"numero"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Numero; }),
             lidoEm(u"complemento"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Complemento; }),
             lidoEm(u"bairro"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.Bairro; }),
             lidoEm(u"cidade"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.xMunicipio; }),
             lidoEm(u"uf"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.UF; }),
             lidoEm(u"cep"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.CEP; }),
             lidoEm(u"pais"_s, [](N &n) -> QString & { return n.ConstrucaoCivil.Endereco.xPais; }),
         }},
        {u"DetalhesServico"_s,
         {
             lidoEm(u"codigo"_s, [](N &n) -> QString & { return n.Servico.ItemListaServico; }),
             lido(u"descricao"_s, [](N &n, const QString &v) { n.Servico.Discriminacao = comQuebras(v); }),
             valorLido(u"valorServico"_s, &V::ValorServicos),
             aliquota,
             valorLido(u"inss"_s, &V::ValorInss),
             valorLido(u"ir"_s, &V::ValorIr),
             valorLido(u"csll"_s, &V::ValorCsll),
             valorLido(u"cofins"_s, &V::ValorCofins),
             valorLido(u"pispasep"_s, &V::ValorPis),
             lido(u"issretido"_s,
                  [](N &n, const QString &v) {
                      n.Servico.Valores.IssRetido =
                          v == u"0"_s ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
                  }),
             lido(u"obs"_s, [](N &n, const QString &v) { n.OutrasInformacoes = comQuebras(v); }),
         }},
        {u"Totais"_s,
         {
             valorLido(u"descontoCondicional"_s, &V::DescontoCondicionado),
             valorLido(u"descontoIncondicional"_s, &V::DescontoIncondicionado),
             valorLido(u"valorDeducao"_s, &V::ValorDeducoes),
             valorLido(u"BaseCalculo"_s, &V::BaseCalculo),
             valorLido(u"valorIss"_s, &V::ValorIss),
             valorLido(u"valorLiquidoNota"_s, &V::ValorLiquidoNfse),
             material,
         }},
    };
}

bool TVIVoNFSeProviderPrescon::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &)
{
    // One compact line: a line break inside a value is JSON-escaped, so the
    // text the city reads is JSON through and through.
    const QString municipio = QString::number(Configuracoes().Geral().CodigoMunicipio());
    // The note is wrapped as a list of one, and LerDocumento takes the first element when it reads
    // such a list back. The municipality is there for the devidoNoLocal rule.
    xml = u"["_s + QString::fromUtf8(EscreverJson(TabelaDaNota(municipio), nfse)) + u"]"_s;
    return true;
}

bool TVIVoNFSeProviderPrescon::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                            TImpressaoDaNota &)
{
    const QString t = xml.trimmed();
    // xmlTratado gets the input unchanged. The first character after any blanks picks the format:
    // "[" or "{" means the JSON form of EscreverRps, anything else is taken for the XML page.
    xmlTratado = xml;
    if (t.startsWith(u'[') || t.startsWith(u'{')) {
        // The note as this system's writer sent it.
        QJsonParseError erro;
        const QJsonDocument d = QJsonDocument::fromJson(t.toUtf8(), &erro);
        if (erro.error != QJsonParseError::NoError)
            throw EVIVoNFSeException(u"Documento JSON inválido: "_s + erro.errorString());
        const QJsonObject o = d.isArray() ? d.array().first().toObject() : d.object();
        tipo = TtpXML::txmlRPS;
        LerJson(o, TabelaDaNota(QString::number(Configuracoes().Geral().CodigoMunicipio())), n);
        return true;
    }
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    tipo = TtpXML::txmlNFSe;
    // The header marks the document as a note, and either spelling is accepted. With neither, the
    // method still returns true: tipo already says txmlNFSe and n keeps the values it came with.
    const TVIVoXmlNode *cabecalho = raiz.Childrens().FindAnyNs(u"NfeCabecario"_s);
    if (!cabecalho)
        cabecalho = raiz.Childrens().FindAnyNs(u"NfeCabecalho"_s);
    if (!cabecalho)
        return true;
    const auto grupos = TabelaDaNotaDevolvida();
    LerCampos(*cabecalho, grupos.front().campos, n);
    for (std::size_t i = 1; i < grupos.size(); ++i)
        if (const TVIVoXmlNode *g = raiz.Childrens().FindAnyNs(grupos[i].elemento)) {
            LerCampos(*g, grupos[i].campos, n);
            // A missing withholding flag is read as withheld, as the system means it.
            if (grupos[i].elemento == u"DetalhesServico"_s && !g->Childrens().FindAnyNs(u"issretido"_s))
                n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
        }
    // Summed once the groups have filled the parts: INSS 11.00, IR 1.50, CSLL 1.00, COFINS 3.00
    // and PIS 0.65 give 17.15.
    TValores &v = n.Servico.Valores;
    v.RetencoesFederais = v.ValorInss + v.ValorIr + v.ValorCsll + v.ValorCofins + v.ValorPis;
    // The city's own page is the note's link, not the base's template.
    CompletarNotaDevolvida(*this, n, {.link = false});
    if (!n.CodigoVerificacao.isEmpty())
        n.Link = link(n.Numero, n.CodigoVerificacao);
    return true;
}

QString TVIVoNFSeProviderPrescon::link(const QString &numero, const QString &codigo)
{
    TLinkNFSeParam p;
    // One lower than the configured code: 1 becomes 0 and 2 becomes 1.
    p.Ambiente = Configuracoes().WebServices().AmbienteCodigo() - 1;
    // Each city prints its notes on its own host: its row's page first.
    const TabelaDeCidadesNFSe &cidades = Configuracoes().Cidades();
    p.ProLinkURL = cidades.Valor(ConfigGeral().CodIBGE, u"ProLinkURL"_s);
    p.HomLinkURL = cidades.Valor(ConfigGeral().CodIBGE, u"HomLinkURL"_s);
    // Each environment falls back on its own: a city row with only a production page still takes
    // the test page from the provider's settings.
    if (p.ProLinkURL.isEmpty())
        p.ProLinkURL = ConfigWebServices.Producao.LinkURL;
    if (p.HomLinkURL.isEmpty())
        p.HomLinkURL = ConfigWebServices.Homologacao.LinkURL;
    p.NumNFSe = numero;
    p.CodVerificacao = codigo;
    p.CNPJ = Configuracoes().Geral().Emitente.CNPJ;
    p.InscMun = Configuracoes().Geral().Emitente.InscMun;
    return TNFSe().LinkNFSe(&p);
}

QString TVIVoNFSeProviderPrescon::AjustarQuebraDeLinha(const QString &texto, const QString &) const
{
    // Text made only of blanks or line breaks is returned as it is, without references.
    if (texto.trimmed().isEmpty())
        return texto;
    QString t = texto;
    // The pair \r\n goes first, or it would give two references instead of one: "a\r\nb" becomes
    // "a&#10;b".
    t.replace(u"\r\n"_s, u"&#10;"_s).replace(u'\r', u"&#10;"_s).replace(u'\n', u"&#10;"_s);
    // Text escaped earlier may already hold a reference whose ampersand was escaped too; this
    // undoes that, so "a&amp;#10;b" ends as "a&#10;b".
    return t.replace(u"&amp;#10;"_s, u"&#10;"_s);
}

QString TVIVoNFSeProviderPrescon::token() { return Configuracoes().Geral().Emitente.WSChaveAutoriz(); }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderPrescon::CriarTransporte()
{
    // m_codigo is handed over here, so for the page query PrepararConsultaNFSeporRps must have run
    // before the transport is created. The token and the password are passed as the texts to mask
    // in the saved copy.
    const auto &e = Configuracoes().Geral().Emitente;
    m_ssl.UseCertificateHTTP = false;
    return std::make_unique<TransportePrescon>(m_ssl, m_codigo, QStringList{e.WSChaveAutoriz(), e.WSSenha()});
}

void TVIVoNFSeProviderPrescon::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    r.MaxRps = r.MinRps = 0;
    // The system numbers its notes itself: a note without the number it
    // gave would be refused or, worse, take another's place.
    TNotasFiscais &notas = NotasOuFalha();
    // Stops at the first note whose number is missing, zero or not made of digits, and builds no
    // message, so one such note holds back the whole batch. An empty list passes this test.
    for (int i = 0; i < notas.Count(); ++i)
        if (!inteiroPositivo(notas.Items(i).NFSe().Numero.trimmed())) {
            r.Erro(u"X999"_s, u"Número da NFSe não informado. Utilize o ConsultarNFSePorFaixa para receber o próximo "
                              u"número do provedor."_s);
            return;
        }
    if (token().isEmpty()) {
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada."_s);
        return;
    }
    r.ArquivoEnvio = chamada(u"setInvoice"_s, {{u"strJsonInvoice"_s, p.Xml}, {u"strToken"_s, token()}});
}

// Common path of the SOAP replies. It returns true only if the named element exists and r holds no
// error, those recorded before the call included. True can still come with an empty retorno, since
// a blank answer is not recorded as an error; the caller decides what that means. A document that
// fails to load, or another standard exception, becomes an X999 entry and does not leave the
// method.
bool TVIVoNFSeProviderPrescon::lerRetorno(TNFSeWebserviceResponse &r, const QString &elemento,
                                          const QString &codigoAusente, const QString &textoAusente, QString &retorno)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    try {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(r.ArquivoRetorno);
        if (!doc.Root())
            throw EVIVoNFSeException(u"Webservice não retornou informações"_s);
        ProcessarMensagemErros(doc.Root(), r, elemento, {});
        const TVIVoXmlNode *e = procurar(*doc.Root(), elemento);
        if (!e) {
            r.Erro(codigoAusente, textoAusente);
            return false;
        }
        retorno = filho(*e, u"retorno"_s).trimmed();
        return r.Erros.isEmpty();
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
        return false;
    }
}

QString TVIVoNFSeProviderPrescon::ValorApos(const QString &texto, const QString &marcador)
{
    // In "Nota:123 cod.Autenticação:AB12" the marker "Nota:" gives "123" and "cod.Autenticação:"
    // gives "AB12". The match is case-sensitive, blanks right after the marker are skipped, and a
    // missing marker gives an empty text.
    const qsizetype i = texto.indexOf(marcador);
    if (i < 0)
        return {};
    // To the first blank or, when none follows, to the end of the text.
    const QString resto = texto.mid(i + marcador.size()).trimmed();
    const qsizetype branco = resto.indexOf(u' ');
    return branco < 0 ? resto : resto.left(branco);
}

void TVIVoNFSeProviderPrescon::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    QString retorno;
    if (lerRetorno(r, u"setInvoiceResponse"_s, u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s, retorno)) {
        const QString numero = ValorApos(retorno, u"Nota:"_s);
        if (inteiroPositivo(numero))
            r.NumeroNota = numero;
        const QString codigo = ValorApos(retorno, u"cod.Autenticação:"_s);
        r.CodigoVerificacao = codigo;
        // Written again through the base type, so code that holds the response as
        // TNFSeWebserviceResponse sees the same value even where the derived type has its own
        // member of that name.
        static_cast<TNFSeWebserviceResponse &>(r).CodigoVerificacao = codigo;
        if (!r.NumeroNota.isEmpty() && !codigo.isEmpty())
            r.Link = link(r.NumeroNota, codigo);
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderPrescon::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    // The range query serves to ask for the next note number: no range is sent, only the token,
    // and the number comes back in NumeroNota. Errors from an earlier use of r are cleared first,
    // because TratarRetornoConsultaNFSeporFaixa derives Sucesso from the list being empty.
    r.Erros.clear();
    if (token().isEmpty()) {
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada."_s);
        return;
    }
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    r.ArquivoEnvio = chamada(u"getNextInvoice"_s, {{u"strToken"_s, token()}});
}

void TVIVoNFSeProviderPrescon::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    QString retorno;
    if (lerRetorno(r, u"getNextInvoiceResponse"_s, u"X213"_s, u"Não foi retornado nenhum Token."_s, retorno)) {
        r.NumeroNota = retorno;
        // An empty answer gets this far because ProcessarMensagemErros passes over blanks, so it
        // is turned into an error here.
        if (retorno.isEmpty())
            r.Erro(u"X203"_s, u"Não foi retornado o próximo número da NFSe."_s);
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderPrescon::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (token().isEmpty()) {
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada."_s);
        return;
    }
    if (r.CodigoVerificacao.trimmed().isEmpty()) {
        r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
        return;
    }
    // Kept for the transport, which puts it in the address of the page and does not see r. The
    // message is emptied because this query is a GET.
    m_codigo = r.CodigoVerificacao.trimmed();
    r.ArquivoEnvio.clear();
}

void TVIVoNFSeProviderPrescon::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        r.Sucesso = false;
        return;
    }
    try {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(r.ArquivoRetorno);
        const TVIVoXmlNode *raiz = doc.Root();
        const TVIVoXmlNode *cab = raiz ? raiz->Childrens().FindAnyNs(u"NfeCabecario"_s) : nullptr;
        if (raiz && !cab)
            cab = raiz->Childrens().FindAnyNs(u"NfeCabecalho"_s);
        if (!cab) {
            // A page without the note's header is no note.
            r.Erro(u"X999"_s, u"Erro de Conexão: Webservice não retornou informações"_s);
        } else {
            // The number comes straight from the header, while the code and the link below are
            // taken from the loaded note and can only be read once CarregarXmlNfse has returned.
            const QString numero = filho(*cab, u"numeroNota"_s).trimmed();
            r.NumeroNota = numero;
            TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByRps(numero), raiz->OuterXml());
            SalvarXmlNfse(nota);
            r.CodigoVerificacao = nota.NFSe().CodigoVerificacao;
            r.Link = nota.NFSe().Link;
        }
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderPrescon::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    const QString &inscricao = Configuracoes().Geral().Emitente.InscMun;
    // The chain reports the first missing item only. Errors already in r also stop the request,
    // since the list is tested below and not cleared here.
    if (c.NumeroNFSe.isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.MotCancelamento.isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    else if (token().isEmpty())
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada."_s);
    else if (inscricao.isEmpty())
        r.Erro(u"X129"_s, u"Emitente.InscMun não informada."_s);
    if (!r.Erros.isEmpty())
        return;
    vx::OrderedJson j;
    j.add(u"im"_s, QJsonValue(inscricao));
    j.add(u"numeroNota"_s, QJsonValue(c.NumeroNFSe));
    j.add(u"motivoCancelamento"_s, QJsonValue(c.MotCancelamento));
    r.ArquivoEnvio = chamada(u"setCancelNfeOnly"_s, {{u"strJsonCancelInvoice"_s, u"["_s + QString::fromUtf8(j.toJson()) + u"]"_s},
                                                     {u"strToken"_s, token()}});
}

void TVIVoNFSeProviderPrescon::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    QString retorno;
    if (lerRetorno(r, u"setCancelNfeOnlyResponse"_s, u"X209"_s, u"Retorno do Cancelamento não encontrado."_s, retorno))
        r.RetCancelamento.MsgCanc = retorno;
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderPrescon::PrepararGerarToken(TNFSeGerarTokenResponse &r)
{
    // Unlike the other requests this one does not ask for a token, which is what it is meant to
    // obtain; the municipal registration and the password take its place.
    const auto &e = Configuracoes().Geral().Emitente;
    r.Erros.clear();
    if (e.InscMun.isEmpty()) {
        r.Erro(u"X129"_s, u"Emitente.InscMun não informada."_s);
        return;
    }
    if (e.WSSenha().isEmpty()) {
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
        return;
    }
    r.ArquivoEnvio = chamada(u"getToken"_s, {{u"strInscricaoMunicipal"_s, e.InscMun}, {u"strSenha"_s, e.WSSenha()}});
}

void TVIVoNFSeProviderPrescon::TratarRetornoGerarToken(TNFSeGerarTokenResponse &r)
{
    QString retorno;
    if (lerRetorno(r, u"getTokenResponse"_s, u"X213"_s, u"Não foi retornado nenhum Token."_s, retorno)) {
        // The token is only placed in r here. token() reads WSChaveAutoriz from the settings, so
        // the other operations use what is stored there.
        r.Token = retorno;
        if (retorno.isEmpty())
            r.Erro(u"X213"_s, u"Não foi retornado nenhum Token."_s);
    }
    r.Sucesso = r.Erros.isEmpty();
}

void TVIVoNFSeProviderPrescon::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                      const QString &elemento, const QString &)
{
    if (!raiz)
        return;
    std::vector<const TVIVoXmlNode *> respostas;
    // The reply has no separate field for errors: the retorno text is either a known good form or
    // the message itself. The loop therefore skips what it recognises as good and records the
    // rest, so a new success text must be added to the conditions below.
    procurarTodos(*raiz, elemento, respostas);
    // Exactly 32 characters without blanks. A getToken answer of another length is recorded as an
    // error, unless one of the general forms in the loop accepts it.
    static const QRegularExpression token(u"^\\S{32}$"_s);
    for (const TVIVoXmlNode *e : respostas) {
        const QString t = filho(*e, u"retorno"_s).trimmed();
        if (t.isEmpty() || t.startsWith(u"Sucesso"_s) || t == u"Notas canceladas com sucesso"_s ||
            t.startsWith(u"[{"_s) || t.startsWith(u"{\""_s))
            continue;
        if (elemento == u"getTokenResponse"_s && token.match(t).hasMatch())
            continue;
        // Tied to the element: "57" is the awaited answer to getNextInvoice but would be an error
        // in reply to setInvoice.
        if (elemento == u"getNextInvoiceResponse"_s && inteiroPositivo(t))
            continue;
        // The whole text becomes the code, so what the service said is still reported when
        // DescricaoDoErro has no description and returns an empty one.
        r.Erro(t, DescricaoDoErro(t));
    }
}

QString TVIVoNFSeProviderPrescon::DescricaoDoErro(const QString &texto)
{
    // The code is what comes before the first "-", without the blanks
    // around it: "S003 -" is S003.
    QString codigo = texto.section(u'-', 0, 0).trimmed();
    QString numero;
    static const QRegularExpression sequencia(u"^(DT|NF)([0-9]+)$"_s);
    // DT and NF come with a note number attached: "DT15" splits into "DT" and "15". The split has
    // to precede the comparisons below, which expect the bare letters.
    if (const auto m = sequencia.match(codigo); m.hasMatch()) {
        codigo = m.captured(1);
        numero = m.captured(2);
    }
    // Entry i - 1 belongs to the code ending in i, in the order of TabelaDaNota: S005 gives
    // tipoDocTomador. The blanks at 24 and 36 hold their places so that later keys do not shift.
    static const QStringList chaves{
        u"im"_s, u"NumeroNota"_s, u"DataEmissao"_s, u"NomeTomador"_s, u"tipoDocTomador"_s, u"documentoTomador"_s,
        u"InscricaoEstadualTomador"_s, u"logradouroTomador"_s, u"numeroTomador"_s, u"complementoTomador"_s,
        u"bairroTomador"_s, u"cidadeTomador"_s, u"ufTomador"_s, u"PAISTomador"_s, u"emailTomador"_s,
        u"logradouroServico"_s, u"CEPTomador"_s, u"numeroServico"_s, u"complementoServico"_s, u"bairroServico"_s,
        u"cidadeServico"_s, u"ufServico"_s, u"issRetido"_s, {}, u"observação"_s, u"INSS"_s, u"IRPJ"_s, u"CSLL"_s,
        u"COFINS"_s, u"PISPASEP"_s, u"CEPServico"_s, u"PAISServico"_s, u"descrição"_s, u"atividade"_s, u"valor"_s,
        {}, u"deducaoMaterial"_s};
    static const QRegularExpression campo(u"^S0([0-3][0-9])$"_s);
    if (const auto m = campo.match(codigo); m.hasMatch()) {
        const int i = m.captured(1).toInt();
        // The pattern accepts 00 to 39 but the list has 37 entries, so S000, S038 and S039 fail
        // the range check, while S024 and S036 meet a blank. They fall through to the tests below,
        // where S000 has its own text and the other four end without a description.
        if (i >= 1 && i <= chaves.size() && !chaves.at(i - 1).isEmpty())
            return u"Campo "_s + chaves.at(i - 1) + u" não encontrado no arquivo JSON"_s;
    }
    if (codigo == u"L001"_s)
        return u"Usuário ou senha inválidos. Verificar com o responsável do uso do sistema se os dados de usuário e "
               u"senha estão corretos"_s;
    if (codigo == u"L002"_s)
        return u"Erro interno. Entrar em contato com o suporte da Prescon Informática.("_s + kSuporte + u")"_s;
    if (codigo == u"S000"_s)
        return u"Erro na estrutura do JSON"_s;
    if (codigo == u"DT"_s)
        return u"Erro na sequência das Data onde "_s + numero +
               u" é o número da NF. Verificar com o responsável pela geração do arquivo JSON se data de emissão está de "
               u"forma sequencial."_s;
    if (codigo == u"NF"_s)
        return u"Erro na sequência das Notas Fiscais onde "_s + numero +
               u" é o número da NF. Verificar com o responsável pela geração do  arquivo JSON se a numeração das notas "
               u"fiscais estão de forma sequencial."_s;
    if (codigo == u"S9999"_s)
        return u"Erro no formato do arquivo enviado. Verificar se o JSON enviado está de acordo, com os campos "
               u"definidos na documentação."_s;
    if (codigo == u"S045"_s)
        return u"Consta numeração no arquivo enviado que já foi gravada no banco de dados. Verificar o arquivo "
               u"enviado, se as numerações contidas no JSON enviado encontram-se gravadas no sistema"_s;
    if (codigo == u"ATV"_s)
        return u"Consta no arquivo enviado notas onde o código de atividade mencionada não pertence a empresa. "
               u"Verificar as atividades que podem ser utilizadas no envio, no menu->Relatórios->Minhas Atividades, "
               u"do sistema Web."_s;
    // This comparison ignores case, unlike those above, so "Erro" and "ERRO" both match.
    if (codigo.toUpper() == u"ERRO"_s)
        return u"Ocorreu um erro no provedor, sem retorno do motivo. Entre em contato com o provedor."_s;
    return {};
}

} // namespace vx::nfse
