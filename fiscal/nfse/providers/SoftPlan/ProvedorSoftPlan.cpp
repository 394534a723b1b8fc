/*
 * Issues, substitutes, cancels and queries service notes over a REST interface that takes XML
 * documents and answers in XML or JSON. A Preparar method checks the input, records path, HTTP
 * method and type in m_operacao through definir, and leaves any body in ArquivoEnvio;
 * CriarTransporte then turns m_operacao into a transport, so the preparation must come first. The
 * matching TratarRetorno method reads the reply into the response and loads the note. The access
 * token lives in the provider and is shared by its transports, which ask for it through callbacks.
 * The field tables serve writing, length checks and reading alike.
 */
#include "fiscal/nfse/providers/SoftPlan/ProvedorSoftPlan.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TransporteNFSe.h"
#include "fiscal/nfse/providers/comum/EscritorDeUmaTabela.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

using T = TVIVoTipoCampo;
using N = TNFSe;
using I = TItemServicoCollectionItem;

// Stands in for each secret in the saved copy of the token form. Its length is fixed, so the copy
// does not even tell how long the real value is.
const QString kMascara = u"********"_s;

// Short name for the date conversion used by the tables, by dataLida and by the reply handlers, so
// dates that arrive as text are all read in one way.
QDateTime data(const QString &texto) { return DataHoraDoTexto(texto); }

// The JSON object of a reply: "X212" when the text is no JSON (kept as the
// correction, for diagnosis), "X999" when it does not parse as an object.
bool objetoDaResposta(TNFSeWebserviceResponse &r, QJsonObject &o)
{
    const QString texto = r.ArquivoRetorno.trimmed();
    // Only an object passes: a reply opening with '[' is X212 as well, though it may be valid
    // JSON. The caller gets false with the error already in r, and `o` is left untouched.
    if (!texto.startsWith(u'{')) {
        r.Erro(u"X212"_s, u"Não foi retornado nenhum JSON."_s, texto.left(500));
        return false;
    }
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (!d.isObject()) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + erro.errorString());
        return false;
    }
    o = d.object();
    return true;
}

// A date row may hand over either the raw text or a value already converted. Text goes through the
// same conversion as the other dates; anything else is taken as the date it holds.
QDateTime dataLida(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QString ? data(v.toString()) : v.toDateTime();
}

// The accessor returns a reference, so one function serves both to write the field and to fill it.
// It is a plain function pointer: the lambdas passed here must capture nothing.
CampoDoLeiaute texto(const QString &elemento, int min, int max, int ocorrencia, QString &(*campo)(N &), bool soDigitos = false)
{
    return CampoDeTexto(elemento, min, max, ocorrencia, campo, soDigitos);
}

// Binds an element to one amount of Servico.Valores through a pointer to member, which both
// lambdas keep by value. The row can therefore outlive the call that built it.
CampoDoLeiaute valor(const QString &elemento, Decimal TValores::*c, int ocorrencia = 1)
{
    return ValorDe(
        elemento, T::tcDe2, 1, 15, ocorrencia, [c](const N &n, int) { return QVariant::fromValue(n.Servico.Valores.*c); },
        [c](N &n, int, const QVariant &v) { n.Servico.Valores.*c = DecimalLido(v); });
}

// Writes the amount 0 whatever the note holds. The setter does nothing, so an amount found under
// this element when reading is dropped instead of landing in some field of the model.
CampoDoLeiaute zero(const QString &elemento)
{
    return ValorDe(
        elemento, T::tcDe2, 1, 15, 0, [](const N &, int) { return QVariant::fromValue(Decimal()); }, [](N &, int, const QVariant &) {});
}

// The content is fixed when the table is built, not taken from the note. Reading ignores the
// element, which is why a table made only for reading may be built without the value.
CampoDoLeiaute fixo(const QString &elemento, int min, int max, const QString &conteudo)
{
    return ValorDe(
        elemento, T::tcStr, min, max, 1, [conteudo](const N &, int) { return QVariant(conteudo); }, [](N &, int, const QVariant &) {});
}

// Same idea as valor, for a decimal of one service item: `i` is the item's position in the list,
// and the pointer to member picks the field. The format varies, since quantities and prices differ
// in decimals.
CampoDoLeiaute item(const QString &elemento, T formato, int max, Decimal I::*c)
{
    return ValorDe(
        elemento, formato, 1, max, 1, [c](const N &n, int i) { return QVariant::fromValue(n.Servico.ItemServico.Items(i).*c); },
        [c](N &n, int i, const QVariant &v) { n.Servico.ItemServico.Items(i).*c = DecimalLido(v); });
}

// Kept apart from itensCompletos because the substitution layout sends an item with its
// description alone. Both layouts thus share one definition and one limit of 1500 characters.
CampoDoLeiaute descricaoDoItem()
{
    return ValorDe(
        u"descricaoServico"_s, T::tcStr, 0, 1500, 1,
        [](const N &n, int i) { return QVariant(n.Servico.ItemServico.Items(i).Descricao); },
        [](N &n, int i, const QVariant &v) { n.Servico.ItemServico.Items(i).Descricao = v.toString(); });
}

// Wraps the item rows in itensServico/itemServico. `filhos` is the only part that changes from one
// layout to another: the full rows for a note, the description alone for a substitution.
CampoDoLeiaute listaDeItens(TabelaDeCampos filhos)
{
    return Grupo(u"itensServico"_s,
                 {Lista(
                     u"itemServico"_s, [](const N &n) { return n.Servico.ItemServico.Count(); },
                     [](N &n) {
                         // Reading appends an item and returns its index, so the first itemServico
                         // yields 0 and the second 1 only if the list starts empty. LerDocumento
                         // clears the list for that reason.
                         n.Servico.ItemServico.New();
                         return n.Servico.ItemServico.Count() - 1;
                     },
                     std::move(filhos))});
}

// The rows of the item the city returns beside those the shop writes.
TabelaDeCampos itensCompletos()
{
    return {
        // The layout carries the rate as a fraction (5 % goes as 0.0500):
        // read back, it is the model's percent again.
        ValorDe(
            u"aliquota"_s, T::tcDe4, 1, 6, 1,
            [](const N &n, int i) { return QVariant::fromValue(n.Servico.ItemServico.Items(i).Aliquota / Decimal::fromInt(100)); },
            [](N &n, int i, const QVariant &v) {
                // Reverses the division made when writing: a rate of 5 leaves as 0.0500 and must
                // come back as 5, or a note read and written again would carry a hundredth of its
                // rate.
                n.Servico.ItemServico.Items(i).Aliquota = TNFSeRClass::NormatizarAliquota(DecimalLido(v), true);
            }),
        item(u"baseCalculo"_s, T::tcDe4, 15, &I::BaseCalculo),
        ValorDe(
            u"cst"_s, T::tcStr, 1, 5, 1, [](const N &n, int i) { return QVariant(n.Servico.ItemServico.Items(i).CodServ); },
            [](N &n, int i, const QVariant &v) { n.Servico.ItemServico.Items(i).CodServ = v.toString(); }),
        descricaoDoItem(),
        ValorDe(
            u"idCNAE"_s, T::tcStr, 0, 5, 1,
            [](const N &n, int i) {
                // The city's own identifier wins and the CNAE code is only the fallback. Reading
                // fills idCnae alone; CodigoCnae is set later by LerDocumento from another
                // element.
                const I &it = n.Servico.ItemServico.Items(i);
                return QVariant(it.idCnae.isEmpty() ? it.CodigoCnae : it.idCnae);
            },
            [](N &n, int i, const QVariant &v) { n.Servico.ItemServico.Items(i).idCnae = v.toString(); }),
        item(u"quantidade"_s, T::tcDe2, 8, &I::Quantidade),
        item(u"valorTotal"_s, T::tcDe4, 15, &I::ValorTotal),
        item(u"valorUnitario"_s, T::tcDe4, 15, &I::ValorUnitario),
    };
}

// The authorisation number belongs to the issuer, not to the note, so it comes in as an argument.
// Since the row ignores what it reads, LerDocumento can use the tables with no number.
CampoDoLeiaute aedf(const QString &numero) { return fixo(u"numeroAEDF"_s, 6, 7, numero); }

CampoDoLeiaute dadosAdicionais(const QString &quebra)
{
    // Writing sends the text as it stands; only reading converts the separator. With ";" a
    // received "a;b" becomes two lines, "a" and "b". An empty separator leaves the text alone.
    return ValorDe(
        u"dadosAdicionais"_s, T::tcStr, 0, 600, 0, [](const N &n, int) { return QVariant(n.OutrasInformacoes); },
        [quebra](N &n, int, const QVariant &v) {
            QString t = v.toString();
            n.OutrasInformacoes = quebra.isEmpty() ? t : t.replace(quebra, u"\r\n"_s);
        });
}

// This row and the telephone one are shared by the two layouts that are sent, so their limits
// cannot drift apart. The table of the returned note has looser rows of its own.
CampoDoLeiaute emailTomador() { return texto(u"emailTomador"_s, 6, 500, 1, [](N &n) -> QString & { return n.Tomador.Contato.Email; }); }
CampoDoLeiaute telefoneTomador()
{
    return texto(u"telefoneTomador"_s, 0, 10, 0, [](N &n) -> QString & { return n.Tomador.Contato.Telefone; }, true);
}

// Writes one note from a field table. The layout follows from the note itself, so whoever wants a
// substitution must fill NfseSubstituida before the XML is generated.
class TNFSeW_SoftPlan : public TNFSeWDeUmaTabela
{
public:
    using TNFSeWDeUmaTabela::TNFSeWDeUmaTabela;
    bool GerarXml() override
    {
        // The document takes the RPS number as its identifier, set before the table is written.
        NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
        // Spaces alone do not count as a replaced note: "  " still gives the ordinary layout,
        // while "123" gives the substitution one, with its own root element and its shorter table.
        const bool substituta = !NFSe.NfseSubstituida.trimmed().isEmpty();
        if (substituta)
            return GerarDaTabela(u"xmlProcessamentoNfpseSubstituta"_s, {},
                                 TVIVoNFSeProviderSoftPlan::TabelaDaSubstituta(ChaveAutoriz), NFSe);
        return GerarDaTabela(u"xmlProcessamentoNfpse"_s, {}, TVIVoNFSeProviderSoftPlan::TabelaDaNota(ChaveAutoriz), NFSe);
    }
};

// The system's wire: the operation's path after the service address, its
// method and type; the token request with the client in a Basic header,
// every other call with the token as Bearer (asked for first when there is
// none, renewed once on a 401). The saved copies hold neither the token nor
// the credentials of the token's query string.
class TransporteSoftPlan : public ITransporteNFSe
{
public:
    using Token = std::function<QString(bool renovar)>;
    using AoReceber = std::function<void(const QString &token, int segundos)>;

    // `corpoDoToken`: the token request's form body (and `corpoSalvo` its
    // masked copy), empty for the other operations, whose body is the message.
    TransporteSoftPlan(vx::dfe::TDFeSSL &ssl, QString caminho, QString caminhoSalvo, QByteArray metodo, QString mimeType,
                       QString basico, QString corpoDoToken, QString corpoSalvo, Token token, AoReceber aoReceber,
                       QStringList segredos)
        : m_ssl(ssl), m_caminho(std::move(caminho)), m_caminhoSalvo(std::move(caminhoSalvo)), m_metodo(std::move(metodo)),
          m_mimeType(std::move(mimeType)), m_basico(std::move(basico)), m_corpoDoToken(std::move(corpoDoToken)),
          m_corpoSalvo(std::move(corpoSalvo)), m_token(std::move(token)), m_aoReceber(std::move(aoReceber)),
          m_segredos(std::move(segredos))
    {
    }
    // Sends one call and returns the reply for the handlers to read. m_envio and m_retorno hold
    // the masked versions, while the text returned for an ordinary call is the original, because
    // the note must be loaded exactly as it came.
    QString Enviar(const ChamadaNFSe &c) override
    {
        const bool get = m_metodo == "GET";
        // A non-empty Basic header is what marks the token request. CriarTransporte fills it
        // together with the form body and its masked copy, so the three are present or absent
        // together.
        const bool doToken = !m_basico.isEmpty();
        const QString url = c.URL + m_caminho;
        // The record is built before sending, so it is there even when the connection fails. A GET
        // gets only its request line, having no body to show.
        m_envio = QString::fromUtf8(m_metodo) + u' ' + c.URL + m_caminhoSalvo;
        if (doToken)
            m_envio += u"\n\n"_s + m_corpoSalvo;
        else if (!get && !c.Mensagem.isEmpty())
            m_envio += u"\n\n"_s + QString::fromUtf8(Mascarar(c.Mensagem.toUtf8(), m_segredos));
        const QByteArray corpo = doToken ? m_corpoDoToken.toUtf8() : get ? QByteArray() : c.Mensagem.toUtf8();
        // Asking for the token may run a whole token request over the same m_ssl. It has to finish
        // before postar sets the method and headers of this call, or the inner request would reset
        // them.
        QString autorizacao = doToken ? m_basico : u"Bearer "_s + m_token(false);
        int status = postar(url, corpo, autorizacao, !doToken);
        if (status == 401 && !doToken) {
            // A token the server no longer takes: a new one, and the call once more.
            autorizacao = u"Bearer "_s + m_token(true);
            status = postar(url, corpo, autorizacao, true);
        }
        // Checked after the retry, so a 401 cured by a new token is not treated as a failure. The
        // text handed over is masked because it may end up in an error message.
        VerificarStatusHttp(status, c.URL, mascarar(m_retorno));
        QString retorno = m_retorno.trimmed();
        if (doToken && retorno.startsWith(u'{')) {
            // The token must be taken out here, while the reply is still unmasked: the text
            // returned at the end no longer shows it. The provider receives it through the
            // callback, and lerToken later relies on that.
            const QJsonObject o = QJsonDocument::fromJson(retorno.toUtf8()).object();
            const QString token = o.value(u"access_token"_s).toString();
            if (!token.isEmpty()) {
                // The lifetime is accepted as a number or as text, 3600 or "3600". When it is
                // missing or unreadable the result is 0, which guardarToken takes as an unknown
                // expiry.
                const QJsonValue expira = o.value(u"expires_in"_s);
                m_aoReceber(token, expira.isString() ? expira.toString().toInt() : expira.toInt());
                // The new token joins the secrets before the two masking calls below; otherwise
                // the reply that delivers it would be saved and returned with it readable.
                m_segredos << token;
            }
        }
        m_retorno = mascarar(m_retorno);
        return doToken ? mascarar(retorno) : retorno;
    }

private:
    QString mascarar(const QString &t) const { return QString::fromUtf8(Mascarar(t.toUtf8(), m_segredos)); }
    // Makes a single request and returns its HTTP status, leaving the body in m_retorno.
    // `comBearer` adds the extra headers, which the token request goes without.
    int postar(const QString &url, const QByteArray &corpo, const QString &autorizacao, bool comBearer)
    {
        m_ssl.MetodoHttp = m_metodo;
        if (comBearer)
            m_ssl.CabecalhosExtras = {{"Connection", "keep-alive"}, {"Accept", "*/*"}};
        // The connection is shared with the rest of the component, so method and headers are put
        // back on both ways out, after success and before the exception leaves. A later POST would
        // otherwise go out as a GET after a query.
        auto restaurar = [this] {
            m_ssl.MetodoHttp = QByteArrayLiteral("POST");
            m_ssl.CabecalhosExtras.clear();
        };
        try {
            m_retorno = m_ssl.EnviarCorpo(corpo, url, m_mimeType.toUtf8(), autorizacao, false);
        } catch (const std::exception &e) {
            restaurar();
            // The reason of a transport failure may name the address or
            // quote what was sent: the credentials masked.
            throw EVIVoNFSeException(mascarar(vx::dfe::MensagemDaExcecao(e)).replace(url, m_caminhoSalvo));
        }
        restaurar();
        return m_ssl.HTTPResultCode();
    }

    // Borrowed from the provider, as are the objects behind the two callbacks: the transport must
    // not outlive the provider that created it.
    vx::dfe::TDFeSSL &m_ssl;
    QString m_caminho, m_caminhoSalvo;
    QByteArray m_metodo;
    QString m_mimeType, m_basico, m_corpoDoToken, m_corpoSalvo;
    // Called with false to get a usable token and with true to force a new one. It may throw, and
    // then the operation itself is never sent.
    Token m_token;
    AoReceber m_aoReceber;
    // Texts to be masked in whatever is saved or reported. The list starts with the issuer's
    // secrets and the token known at creation, and grows when this transport obtains a token.
    QStringList m_segredos;
};

} // namespace

TVIVoNFSeProviderSoftPlan::TVIVoNFSeProviderSoftPlan(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    // These settings are applied after the base constructor has run, so they prevail over what it
    // left there. QuebradeLinha matters most: LerDocumento uses it to split descriptions and
    // additional data into lines.
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    ConfigGeral().ConsultaNFSe = false;
    ConfigGeral().Identificador.clear();
    ConfigGeral().DetalharServico = true;
    ConfigGeral().QuebradeLinha = u";"_s;
}

QString TVIVoNFSeProviderSoftPlan::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderSoftPlan"));
}

void TVIVoNFSeProviderSoftPlan::Registrar()
{
    // The name registered is the same one under which DefinicaoPadrao looks up the embedded
    // definition; the two have to stay equal.
    RegistrarClasseDoComponente<TVIVoNFSeProviderSoftPlan>(u"TVIVoNFSeProviderSoftPlan"_s);
}

// The ordinary note as it is sent. The same table writes the XML, tells escreverNotas which texts
// are too long and reads a saved RPS back, so a changed limit or element affects all three at
// once.
TabelaDeCampos TVIVoNFSeProviderSoftPlan::TabelaDaNota(const QString &numeroAedf)
{
    using V = TValores;
    // Only the date travels here, in ten characters, so the time of DataEmissao does not survive
    // writing and reading back.
    CampoDoLeiaute emissao = ValorDe(
        u"dataEmissao"_s, T::tcDat, 1, 10, 1, [](const N &n, int) { return QVariant(n.DataEmissao); },
        [](N &n, int, const QVariant &v) { n.DataEmissao = dataLida(v); });
    CampoDoLeiaute pais = ValorDe(
        u"paisTomador"_s, T::tcInt, 0, 9, 0, [](const N &n, int) { return QVariant(n.Tomador.Endereco.CodigoPais); },
        [](N &n, int, const QVariant &v) { n.Tomador.Endereco.CodigoPais = v.toInt(); });
    return {
        texto(u"bairroTomador"_s, 0, 60, 1, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        valor(u"baseCalculo"_s, &V::BaseCalculo),
        zero(u"baseCalculoSubstituicao"_s),
        texto(u"cfps"_s, 4, 4, 1, [](N &n) -> QString & { return n.Servico.CFPS; }),
        texto(u"codigoMunicipioTomador"_s, 7, 7, 0, [](N &n) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; }),
        texto(u"codigoPostalTomador"_s, 8, 8, 1, [](N &n) -> QString & { return n.Tomador.Endereco.CEP; }, true),
        texto(u"complementoEnderecoTomador"_s, 1, 30, 0, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
        dadosAdicionais(u";"_s),
        emissao,
        emailTomador(),
        texto(u"identificacao"_s, 1, 10, 1, [](N &n) -> QString & { return n.IdentificacaoRps.Numero; }),
        texto(u"identificacaoTomador"_s, 0, 20, 1, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }, true),
        texto(u"inscricaoMunicipalTomador"_s, 0, 30, 0,
              [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        listaDeItens(itensCompletos()),
        texto(u"logradouroTomador"_s, 0, 60, 1, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        texto(u"nomeMunicipioTomador"_s, 0, 60, 0, [](N &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
        aedf(numeroAedf),
        texto(u"numeroEnderecoTomador"_s, 0, 9, 0, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
        pais,
        texto(u"razaoSocialTomador"_s, 0, 80, 1, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
        telefoneTomador(),
        texto(u"ufTomador"_s, 2, 2, 0, [](N &n) -> QString & { return n.Tomador.Endereco.UF; }),
        valor(u"valorISSQN"_s, &V::ValorIss),
        zero(u"valorISSQNSubstituicao"_s),
        valor(u"valorTotalServicos"_s, &V::ValorServicos),
    };
}

// The substitution sends less than a note: no amounts, no dates, no city or state of the customer,
// and items with their description only. What it adds is the number of the note being replaced.
TabelaDeCampos TVIVoNFSeProviderSoftPlan::TabelaDaSubstituta(const QString &numeroAedf)
{
    // The model keeps the number as text while the layout wants an integer, hence the conversion
    // each way. Leading zeros are lost: "00123" is sent as 123 and comes back as "123".
    CampoDoLeiaute substituida = ValorDe(
        u"nuNotaFiscal"_s, T::tcInt, 0, 9, 1,
        [](const N &n, int) { return QVariant(InteiroDoCampo(n.NfseSubstituida.trimmed(), u"nuNotaFiscal"_s)); },
        [](N &n, int, const QVariant &v) { n.NfseSubstituida = QString::number(v.toLongLong()); });
    return {
        texto(u"bairroTomador"_s, 0, 60, 1, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        texto(u"codigoPostalTomador"_s, 8, 8, 1, [](N &n) -> QString & { return n.Tomador.Endereco.CEP; }, true),
        texto(u"complementoEnderecoTomador"_s, 1, 30, 0, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
        dadosAdicionais(u";"_s),
        emailTomador(),
        texto(u"identificacao"_s, 1, 10, 1, [](N &n) -> QString & { return n.IdentificacaoRps.Numero; }),
        texto(u"inscricaoMunicipalTomador"_s, 0, 30, 0,
              [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        listaDeItens({descricaoDoItem()}),
        texto(u"logradouroTomador"_s, 0, 60, 1, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        aedf(numeroAedf),
        texto(u"numeroEnderecoTomador"_s, 0, 9, 0, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
        substituida,
        texto(u"razaoSocialTomador"_s, 0, 80, 1, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
        telefoneTomador(),
    };
}

// The note as the city returns it, used only for reading. Its text rows accept from 0 to 500
// characters and are optional, so the limits of the sent layouts do not apply to it, and issuer,
// cancellation and status data appear here alone.
TabelaDeCampos TVIVoNFSeProviderSoftPlan::TabelaDaNotaDevolvida(const QString &quebra)
{
    using V = TValores;
    // Most rows differ only in element and field, so this shortens them to those two.
    auto t = [](const QString &e, QString &(*campo)(N &)) { return texto(e, 0, 500, 0, campo); };
    // Dates come as text of up to 30 characters and go through the shared conversion. The
    // const_cast is there because the accessor takes a mutable note; the getter only reads through
    // it.
    auto dataEm = [](const QString &e, QDateTime &(*campo)(N &)) {
        return ValorDe(
            e, T::tcStr, 0, 30, 0, [campo](const N &n, int) { return QVariant(campo(const_cast<N &>(n))); },
            [campo](N &n, int, const QVariant &v) { campo(n) = data(v.toString()); });
    };
    auto inteiro = [](const QString &e, int &(*campo)(N &)) {
        return ValorDe(
            e, T::tcInt, 0, 9, 0, [campo](const N &n, int) { return QVariant(campo(const_cast<N &>(n))); },
            [campo](N &n, int, const QVariant &v) { campo(n) = v.toInt(); });
    };
    return {
        t(u"numeroSerie"_s, [](N &n) -> QString & { return n.Numero; }),
        t(u"codigoVerificacao"_s, [](N &n) -> QString & { return n.CodigoVerificacao; }),
        dataEm(u"dataEmissao"_s, [](N &n) -> QDateTime & { return n.DataEmissao; }),
        dataEm(u"dataCancelamento"_s, [](N &n) -> QDateTime & { return n.NfseCancelamento.DataHora; }),
        t(u"motivoCancelamento"_s, [](N &n) -> QString & { return n.MotivoCancelamento; }),
        t(u"cfps"_s, [](N &n) -> QString & { return n.Servico.CFPS; }),
        inteiro(u"statusNFPSe"_s, [](N &n) -> int & { return n.Situacao; }),
        valor(u"baseCalculo"_s, &V::BaseCalculo),
        valor(u"valorISSQN"_s, &V::ValorIss),
        valor(u"valorTotalServicos"_s, &V::ValorServicos),
        t(u"cnpjPrestador"_s, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }),
        t(u"inscricaoMunicipalPrestador"_s, [](N &n) -> QString & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
        t(u"razaoSocialPrestador"_s, [](N &n) -> QString & { return n.Prestador.RazaoSocial; }),
        t(u"logradouroPrestador"_s, [](N &n) -> QString & { return n.Prestador.Endereco.Endereco; }),
        t(u"bairroPrestador"_s, [](N &n) -> QString & { return n.Prestador.Endereco.Bairro; }),
        t(u"nomeMunicipioPrestador"_s, [](N &n) -> QString & { return n.Prestador.Endereco.xMunicipio; }),
        t(u"codigoPostalPrestador"_s, [](N &n) -> QString & { return n.Prestador.Endereco.CEP; }),
        t(u"ufPrestador"_s, [](N &n) -> QString & { return n.Prestador.Endereco.UF; }),
        t(u"emailPrestador"_s, [](N &n) -> QString & { return n.Prestador.Contato.Email; }),
        t(u"telefonePrestador"_s, [](N &n) -> QString & { return n.Prestador.Contato.Telefone; }),
        t(u"identificacao"_s, [](N &n) -> QString & { return n.IdentificacaoRps.Numero; }),
        t(u"identificacaoTomador"_s, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
        t(u"inscricaoMunicipalTomador"_s, [](N &n) -> QString & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
        t(u"razaoSocialTomador"_s, [](N &n) -> QString & { return n.Tomador.RazaoSocial; }),
        t(u"logradouroTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
        t(u"numeroEnderecoTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Numero; }),
        t(u"complementoEnderecoTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Complemento; }),
        t(u"bairroTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.Bairro; }),
        t(u"codigoMunicipioTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.CodigoMunicipio; }),
        t(u"nomeMunicipioTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
        t(u"codigoPostalTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.CEP; }),
        t(u"ufTomador"_s, [](N &n) -> QString & { return n.Tomador.Endereco.UF; }),
        inteiro(u"paisTomador"_s, [](N &n) -> int & { return n.Tomador.Endereco.CodigoPais; }),
        t(u"emailTomador"_s, [](N &n) -> QString & { return n.Tomador.Contato.Email; }),
        t(u"telefoneTomador"_s, [](N &n) -> QString & { return n.Tomador.Contato.Telefone; }),
        ValorDe(
            u"homologacao"_s, T::tcStr, 0, 5, 0, [](const N &n, int) { return QVariant(n.Producao == TnfseSimNao::snNao ? u"true"_s : u"false"_s); },
            [](N &n, int, const QVariant &v) {
                // The element says "test", the model says "production", so the sense is inverted:
                // "true" or "TRUE" gives snNao and any other text gives snSim. When the element is
                // absent, the snSim set beforehand by LerDocumento stands.
                n.Producao = v.toString().trimmed().compare(u"true"_s, Qt::CaseInsensitive) == 0 ? TnfseSimNao::snNao
                                                                                                  : TnfseSimNao::snSim;
            }),
        listaDeItens(itensCompletos()),
        dadosAdicionais(quebra),
    };
}

// Builds the transport for whatever operation m_operacao describes at this moment. The values are
// copied into it, so changing m_operacao afterwards, as tokenValido does, does not disturb a
// transport already made.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSoftPlan::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    const auto &e = Configuracoes().Geral().Emitente;
    // The current token is added to the issuer's secrets so that a server message quoting it is
    // masked too.
    QStringList segredos = e.Segredos();
    if (!m_token.isEmpty())
        segredos << m_token;
    QString basico, corpoDoToken, corpoSalvo;
    if (m_operacao.token) {
        // Client identifier and secret joined by a colon and encoded in Base64, as HTTP Basic
        // requires: "a:b" becomes "YTpi". The user and password go in the form body instead.
        basico = u"Basic "_s + QString::fromLatin1((e.WSChaveAcesso() + u':' + e.WSFraseSecr()).toLatin1().toBase64());
        corpoDoToken = CorpoDoToken(false);
        corpoSalvo = CorpoDoToken(true);
    }
    // The path is passed twice because the second one is what gets recorded. They can be equal
    // here, as the credentials travel in the header and the body. Both callbacks hold `this`, so
    // the provider has to stay alive while the transport is in use.
    return std::make_unique<TransporteSoftPlan>(
        m_ssl, m_operacao.caminho, m_operacao.caminho, m_operacao.metodo, m_operacao.mimeType, basico, corpoDoToken, corpoSalvo,
        [this](bool renovar) { return tokenValido(renovar); },
        [this](const QString &token, int segundos) { guardarToken(token, segundos); }, segredos);
}

bool TVIVoNFSeProviderSoftPlan::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComEscritor<TNFSeW_SoftPlan>(*this, nfse, xml, alertas);
}

// Reads either a note returned by the city or an RPS written by this provider. The table depends
// on the root element; item texts, totals and status are completed afterwards, because they depend
// on fields already read.
bool TVIVoNFSeProviderSoftPlan::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                             TImpressaoDaNota &)
{
    // The root and the item nodes are references into this document, which therefore has to live
    // until the end of the method.
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    xmlTratado = xml;
    const QString quebra = ConfigGeral().QuebradeLinha;
    // The kind comes from the root, never from a word inside a text.
    tipo = raiz.LocalName() == u"xmlNfpse"_s ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    n.tpXML = tipo;
    // The list is emptied only if the document brings items, since reading appends. A document
    // without itensServico keeps the items the note already had.
    const TVIVoXmlNode *itens = raiz.Childrens().FindAnyNs(u"itensServico"_s);
    if (itens)
        n.Servico.ItemServico.Clear();
    if (tipo == TtpXML::txmlNFSe) {
        // Set before reading so that a note with no homologacao element counts as production.
        n.Producao = TnfseSimNao::snSim;
        LerCampos(raiz, TabelaDaNotaDevolvida(quebra), n);
    } else {
        // No authorisation number is needed: the row that carries it ignores what is read.
        LerCampos(raiz, raiz.LocalName() == u"xmlProcessamentoNfpseSubstituta"_s ? TabelaDaSubstituta() : TabelaDaNota(), n);
    }
    if (itens) {
        const auto linhas = itens->Childrens().FindAllAnyNs(u"itemServico"_s);
        // The k-th node belongs to the k-th item because the list was cleared and then filled in
        // document order. Both counts bound the loop, so a mismatch cannot index past either one.
        for (int k = 0; k < n.Servico.ItemServico.Count() && k < int(linhas.size()); ++k) {
            I &i = n.Servico.ItemServico.Items(k);
            const QString cnae = TextoDoFilho(linhas[k], u"codigoCNAE"_s);
            const QString descricaoCnae = TextoDoFilho(linhas[k], u"descricaoCNAE"_s);
            i.CodigoCnae = cnae;
            // The CNAE heads the text only when the city sent one.
            if (!cnae.isEmpty() || !descricaoCnae.isEmpty())
                i.Descricao = u"("_s + cnae + u" - "_s + descricaoCnae + u")"_s + quebra + i.Descricao;
            // Done after the CNAE heading is joined on, so its separator is converted too. With
            // ";" the result is "(code - name)", a line break and then the description; with no
            // separator the two parts simply run together.
            if (!quebra.isEmpty())
                i.Descricao.replace(quebra, u"\r\n"_s);
        }
    }
    if (tipo == TtpXML::txmlNFSe) {
        // The reply carries no withheld tax or net value of its own in the table, so they are
        // derived: the whole ISS counts as withheld. With services of 1000.00 and ISS of 50.00,
        // the net is 950.00 and the total stays 1000.00.
        TValores &v = n.Servico.Valores;
        v.ValorIssRetido = v.ValorIss;
        v.ValorLiquidoNfse = v.ValorServicos - v.ValorIssRetido;
        v.ValorTotalNotaFiscal = v.ValorServicos;
        if (n.NfseCancelamento.DataHora.isValid())
            n.SituacaoNfse = TStatusNFSe::snCancelado;
        // Runs last, when the note's fields are already filled.
        TNFSeRClass leitor(*this, n);
        ConfigurarLeitor(leitor);
        leitor.LerCampoLink();
    }
    return true;
}

// Describes the next request. CriarTransporte reads it later, so each operation must call this
// before its transport is created. `token` marks the token request, which goes with the Basic
// header and the form body.
void TVIVoNFSeProviderSoftPlan::definir(const QString &caminho, const QByteArray &metodo, const QString &mimeType, bool token)
{
    m_operacao = {caminho, metodo, mimeType, token};
}

// Any setting other than taNaoAssinar means signing, both for notes and for cancellations.
bool TVIVoNFSeProviderSoftPlan::assinarMensagens() const { return ConfigAssinar.Assinaturas != TAssinaturas::taNaoAssinar; }

// Turns the loaded notes into the request body, keeping in each note the exact XML that is sent.
// On false the reason is in r and ArquivoEnvio has not been set, since it is assigned only after
// the last note succeeds.
bool TVIVoNFSeProviderSoftPlan::escreverNotas(TNFSeWebserviceResponse &r, bool substituta)
{
    TNotasFiscais &notas = NotasOuFalha();
    // The name of the root, which is also the element to sign. It has to match the root that
    // GerarXml picks from the note.
    const QString elemento = substituta ? u"xmlProcessamentoNfpseSubstituta"_s : u"xmlProcessamentoNfpse"_s;
    // A text longer than its field does not go: cut, the city's note would
    // say something else.
    const QString aedf = Configuracoes().Geral().Emitente.WSChaveAutoriz().trimmed();
    if (!TextosQueOLeiauteLeva(r, notas, substituta ? TabelaDaSubstituta(aedf) : TabelaDaNota(aedf)))
        return false;
    QString corpo;
    for (int i = 0; i < notas.Count(); ++i) {
        TNotaFiscal &nota = notas.Items(i);
        QString xml = RemoverDeclaracaoXml(nota.GerarXML());
        // Line breaks go before signing, never after: removing them from a signed document would
        // change the content the signature covers.
        xml.remove(u'\r').remove(u'\n');
        xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + xml;
        if (assinarMensagens()) {
            try {
                xml = AssinarXml(xml, elemento, elemento);
            } catch (const std::exception &e) {
                r.Erro(u"X801"_s, u"Erro ao Assinar: "_s + vx::dfe::MensagemDaExcecao(e));
                return false;
            }
        }
        // The signed text replaces the one in the note before saving, so the file, the note and
        // the body sent are the same.
        nota.XmlRps = xml;
        SalvarXmlRps(nota);
        corpo += xml;
    }
    r.ArquivoEnvio = corpo;
    return true;
}

void TVIVoNFSeProviderSoftPlan::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // Recorded before the checks, so the operation is this one even when they fail; the XML is
    // built only if no error was added.
    definir(u"/processamento/notas/processa"_s, "POST", u"application/xml"_s);
    TNotasFiscais &notas = NotasOuFalha();
    if (notas.Count() == 0)
        r.Erro(u"X002"_s, u"Nenhum RPS adicionado ao componente."_s);
    else if (notas.Count() > r.MaxRps)
        r.Erro(u"X003"_s, u"Conjunto de RPS transmitidos (máximo de %1 RPS) excedido. Quantidade atual: %2"_s.arg(r.MaxRps).arg(
                              notas.Count()));
    if (r.Erros.isEmpty())
        escreverNotas(r, false);
}

void TVIVoNFSeProviderSoftPlan::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    // Exactly one note is accepted, because the request names a single note to be replaced.
    definir(u"/processamento/notas/processa-substituta"_s, "POST", u"application/xml"_s);
    TNotasFiscais &notas = NotasOuFalha();
    if (notas.Count() == 0)
        r.Erro(u"X002"_s, u"Nenhum RPS adicionado ao componente."_s);
    else if (notas.Count() > 1)
        r.Erro(u"X003"_s, u"Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: %1"_s.arg(notas.Count()));
    if (!r.Erros.isEmpty())
        return;
    // The note being replaced is the one the substitution names, unless the
    // note says it itself.
    TNFSe &n = notas.Items(0).NFSe();
    // Has to happen before escreverNotas: GerarXml chooses the substitution layout by this field,
    // and with it empty the document would come out as an ordinary note.
    if (n.NfseSubstituida.trimmed().isEmpty())
        n.NfseSubstituida = r.InfCancelamento.NumeroNFSe.trimmed();
    if (n.NfseSubstituida.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    escreverNotas(r, true);
}

void TVIVoNFSeProviderSoftPlan::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // A substitution sends one request, its own: the cancellation builds
    // nothing then, and its signing stays as it is for the next one.
    if (Status() == TStatusVIVoNFSe::stNFSeSubstituicao)
        return;
    definir(u"/cancelamento/notas/cancela"_s, "POST", u"application/xml"_s);
    // The checks stop at the first missing item, so the caller sees one error at a time, in this
    // order: reason, authorisation number, note number, verification code.
    const TInfCancelamento &c = r.InfCancelamento;
    const QString aedf = Configuracoes().Geral().Emitente.WSChaveAutoriz().trimmed();
    if (c.MotCancelamento.trimmed().isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    else if (aedf.isEmpty())
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada."_s);
    else if (c.NumeroNFSe.trimmed().isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.CodVerificacao.trimmed().isEmpty())
        r.Erro(u"X117"_s, u"Código de Verificação/Validação não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    // Built by hand rather than from a table, so each value is escaped here: a reason containing
    // "&" or "<" would otherwise break the document.
    const QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlCancelamentoNfpse><motivoCancelamento>"_s +
                        EscaparValor(c.MotCancelamento) + u"</motivoCancelamento><nuAedf>"_s + EscaparValor(aedf) +
                        u"</nuAedf><nuNotaFiscal>"_s + EscaparValor(c.NumeroNFSe.trimmed()) + u"</nuNotaFiscal><codigoVerificacao>"_s +
                        EscaparValor(c.CodVerificacao.trimmed()) + u"</codigoVerificacao></xmlCancelamentoNfpse>"_s;
    if (!assinarMensagens()) {
        r.ArquivoEnvio = xml;
        return;
    }
    // A failed signature leaves ArquivoEnvio unset and adds X801, so an unsigned cancellation does
    // not take its place.
    try {
        r.ArquivoEnvio = AssinarXml(xml, u"xmlCancelamentoNfpse"_s, u"xmlCancelamentoNfpse"_s);
    } catch (const std::exception &e) {
        r.Erro(u"X801"_s, u"Erro ao Assinar: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

QString TVIVoNFSeProviderSoftPlan::CaminhoDoToken() { return u"/autenticacao/oauth/token"_s; }

// Builds the form twice over, with real values for sending and with the mask for the saved copy.
// The user name is the one value shown in both.
QString TVIVoNFSeProviderSoftPlan::CorpoDoToken(bool mascarado) const
{
    const auto &e = const_cast<TVIVoNFSeProviderSoftPlan *>(this)->Configuracoes().Geral().Emitente;
    // Percent-encoding keeps a value from being read as form syntax: a password "a&b" goes as
    // "a%26b", where the bare "&" would start another field.
    auto q = [mascarado](const QString &v) { return mascarado ? kMascara : QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return u"grant_type=password&username="_s + QString::fromLatin1(QUrl::toPercentEncoding(e.WSUser)) + u"&password="_s +
           q(e.WSSenha()) + u"&client_id="_s + q(e.WSChaveAcesso()) + u"&client_secret="_s + q(e.WSFraseSecr());
}

// Reports the first missing credential. The password is not trimmed, since spaces may be part of
// it. The result also counts errors that were already in r, so it is true only for a response with
// none.
bool TVIVoNFSeProviderSoftPlan::conferirCredenciais(TNFSeWebserviceResponse &r)
{
    const auto &e = Configuracoes().Geral().Emitente;
    if (e.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
    else if (e.WSSenha().isEmpty())
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
    else if (e.WSChaveAcesso().trimmed().isEmpty())
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
    return r.Erros.isEmpty();
}

void TVIVoNFSeProviderSoftPlan::PrepararGerarToken(TNFSeGerarTokenResponse &r)
{
    // The old token is dropped before anything can fail. Afterwards a non-empty m_token can only
    // have come from this request, which is how lerToken knows that one was obtained.
    r.Token.clear();
    r.DataExpiracao = {};
    m_token.clear();
    m_expira = {};
    if (!conferirCredenciais(r))
        return;
    r.ArquivoEnvio.clear();
    definir(CaminhoDoToken(), "POST", u"application/x-www-form-urlencoded"_s, true);
}

void TVIVoNFSeProviderSoftPlan::guardarToken(const QString &token, int segundos)
{
    // The margin is 30 seconds: 3600 gives an expiry 3570 seconds away, while a lifetime of 20 is
    // held at 1 second instead of going negative. With 0 the date stays invalid, and the token is
    // used until the server answers 401.
    m_token = token;
    // A margin, so a token does not expire on its way to the server.
    m_expira = segundos > 0 ? QDateTime::currentDateTimeUtc().addSecs(std::max(1, segundos - 30)) : QDateTime();
}

// Shared by the explicit token operation and by tokenValido. It judges the reply but takes the
// token from m_token, because the transport has already masked it in the text.
void TVIVoNFSeProviderSoftPlan::lerToken(TNFSeGerarTokenResponse &r)
{
    QJsonObject o;
    if (!objetoDaResposta(r, o))
        return;
    // The expiry given out is the shortened one, converted from UTC to local time for the caller.
    if (!m_token.isEmpty()) {
        r.Token = m_token;
        r.DataExpiracao = m_expira.toLocalTime();
    }
    // An error named in the reply is reported with its description; only without one is a missing
    // token reported as X213.
    const QString falha = o.value(u"error"_s).toString();
    if (!falha.isEmpty())
        r.Erro(u"X999"_s, falha, o.value(u"error_description"_s).toString());
    else if (r.Token.isEmpty())
        r.Erro(u"X213"_s, u"Não foi retornado nenhum Token."_s);
}

void TVIVoNFSeProviderSoftPlan::TratarRetornoGerarToken(TNFSeGerarTokenResponse &r) { lerToken(r); }

// Returns the stored token while it is good, or fetches another one. It never returns without a
// token from a successful request: any failure becomes an exception, which stops the operation
// that needed it.
QString TVIVoNFSeProviderSoftPlan::tokenValido(bool renovar)
{
    // An invalid expiry means the lifetime is unknown, not that it is over, so such a token is
    // still used.
    if (!renovar && !m_token.isEmpty() && (!m_expira.isValid() || QDateTime::currentDateTimeUtc() < m_expira))
        return m_token;
    // The token request on the wire before the call that needs it; its
    // reply is never saved.
    TNFSeGerarTokenResponse t;
    // PrepararGerarToken overwrites m_operacao, and CriarTransporte reads it. The pending
    // operation is saved here and put back on each way out, including the exception, so the
    // provider still describes the call that asked for the token.
    const Operacao antes = m_operacao;
    PrepararGerarToken(t);
    if (t.Erros.isEmpty()) {
        std::unique_ptr<ITransporteNFSe> ws = CriarTransporte();
        ChamadaNFSe c;
        c.URL = URLDoServico(u"GerarToken"_s);
        try {
            // The transport hands the new token to guardarToken during this call, so m_token is
            // already filled when lerToken runs.
            t.ArquivoRetorno = ws->Enviar(c);
        } catch (const std::exception &e) {
            m_operacao = antes;
            throw EVIVoNFSeException(u"Não foi possível obter o token de acesso: "_s + vx::dfe::MensagemDaExcecao(e));
        }
        lerToken(t);
    }
    m_operacao = antes;
    if (!t.Erros.isEmpty()) {
        const TNFSeEventoCollectionItem &e = t.Erros.first();
        throw EVIVoNFSeException(u"Não foi possível obter o token de acesso (%1): %2%3"_s.arg(
            e.Codigo, e.Descricao, e.Correcao.isEmpty() ? QString() : u" - "_s + e.Correcao));
    }
    return m_token;
}

void TVIVoNFSeProviderSoftPlan::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &,
                                                       const QString &mensagem)
{
    if (!raiz)
        return;
    // The element's presence is the refusal: even when it is blank an error is added, with a stock
    // sentence, because an empty error list would let the reply pass as a note. The code is empty,
    // as only a text is read.
    if (const TVIVoXmlNode *m = raiz->Childrens().FindAnyNs(mensagem))
        r.Erro({}, m->Content().trimmed().isEmpty() ? u"O sistema da prefeitura recusou o pedido sem dizer o motivo."_s
                                                    : m->Content().trimmed());
}

// Common reading for issuing, substitution and cancellation, whose replies share one form. It
// sorts the text into empty, not XML, refused or a note, and only the last one reaches the note
// list.
void TVIVoNFSeProviderSoftPlan::tratarNota(TNFSeWebserviceResponse &r, const QString &campoDoNumero)
{
    const QString texto = r.ArquivoRetorno.trimmed();
    if (texto.isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    if (!texto.contains(u'<') || !texto.contains(u'>')) {
        // The city's errors in JSON; any other text is an error with it.
        const QJsonObject o = QJsonDocument::fromJson(texto.toUtf8()).object();
        // Text that is not JSON parses to an empty object, so it falls to the second branch and
        // its first 300 characters are kept in the message.
        if (o.contains(u"error"_s))
            r.Erro(o.value(u"error"_s).toString(), o.value(u"error_description"_s).toString());
        else
            r.Erro(u"X999"_s, u"Erro de Conexão: resposta não reconhecida: "_s + texto.left(300));
        return;
    }
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        // Looked for first, since a refusal has none of the note's fields and would otherwise be
        // reported as X203, hiding the city's reason.
        ProcessarMensagemErros(&raiz, r, {}, u"message"_s);
        if (!r.Erros.isEmpty())
            return;
        r.CodigoVerificacao = TextoDoFilho(raiz, u"codigoVerificacao"_s);
        r.Data = data(TextoDoFilho(raiz, u"dataEmissao"_s));
        r.DataCanc = data(TextoDoFilho(raiz, u"dataCancelamento"_s));
        r.DescSituacao = TextoDoFilho(raiz, u"motivoCancelamento"_s);
        r.NumeroNota = TextoDoFilho(raiz, campoDoNumero);
        // The note is found by its RPS number, which the reply carries.
        r.NumeroRps = TextoDoFilho(raiz, u"identificacao"_s);
        // Either number is enough to go on. Without an RPS number no search is made and the null
        // pointer goes to CarregarXmlNfse; with one, the loaded note that carries it receives the
        // document.
        if (r.NumeroNota.isEmpty() && r.NumeroRps.isEmpty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        TNotaFiscal *nota = r.NumeroRps.isEmpty() ? nullptr : NotasOuFalha().FindByRps(r.NumeroRps);
        SalvarXmlNfse(CarregarXmlNfse(nota, raiz.OuterXml()));
    });
}

void TVIVoNFSeProviderSoftPlan::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    tratarNota(r, u"numeroSerie"_s);
    // The issuing response has a field of the same name that hides the one in its base. tratarNota
    // sees only the base, so the value is copied across; without this the caller would find the
    // code empty.
    r.CodigoVerificacao = r.TNFSeWebserviceResponse::CodigoVerificacao;
}

void TVIVoNFSeProviderSoftPlan::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    tratarNota(r, u"numeroSerie"_s);
    // The reply describes the new note, so its number is that of the one taking the other's place.
    r.NumNotaSubstituidora = r.NumeroNota;
}

void TVIVoNFSeProviderSoftPlan::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    tratarNota(r, u"numeroSerie"_s);
}

void TVIVoNFSeProviderSoftPlan::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    const QString numero = r.InfConsultaNFSe.NumeroIniNFSe.trimmed();
    if (numero.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    // A GET carries everything in its address, so the body is emptied. The number is
    // percent-encoded because a "/" or "?" in it would change the path.
    r.ArquivoEnvio.clear();
    definir(u"/consultas/notas/numero/"_s + QString::fromLatin1(QUrl::toPercentEncoding(numero)), "GET", u"application/json"_s);
}

void TVIVoNFSeProviderSoftPlan::TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r)
{
    const QString texto = r.ArquivoRetorno.trimmed();
    if (texto.isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    QJsonObject o;
    if (!objetoDaResposta(r, o))
        return;
    // The data may come as the object itself or inside a "notas" array; in the second case the
    // first entry takes its place and the rest are not read.
    const QJsonArray notas = o.value(u"notas"_s).toArray();
    if (!notas.isEmpty())
        o = notas.first().toObject();
    if (o.contains(u"error"_s)) {
        r.Erro(o.value(u"error"_s).toString(), o.value(u"error_description"_s).toString());
        return;
    }
    const QJsonValue id = o.value(u"id"_s);
    r.CodigoVerificacao = o.value(u"cdVerificacao"_s).toString();
    r.Data = data(o.value(u"dataEmissao"_s).toString());
    r.DataCanc = data(o.value(u"dataCancelamento"_s).toString());
    r.DescSituacao = o.value(u"motivoCancelamento"_s).toString();
    const QJsonValue numero = o.value(u"numero"_s);
    // The number may come as a JSON number or as text. Going through an integer avoids the default
    // format for doubles, which would turn 1234567 into "1.23457e+06".
    r.NumeroNota = numero.isDouble() ? QString::number(qint64(numero.toDouble())) : numero.toString();
    // The identifier is what the next query needs, so a reply without a number or a non-empty text
    // there counts as no note found.
    if (!id.isDouble() && !(id.isString() && !id.toString().isEmpty())) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    // The note's document through the document query, with its own response.
    TNFSeConsultarDFeResponse documento;
    // The identifier goes as NSU, which PrepararConsultarDFe places in the path. The second query
    // has its own response: if it fails, r keeps the JSON and the fields read above, and that
    // query's errors stay out of r.
    documento.NSU = id.isDouble() ? int(id.toDouble()) : id.toString().toInt();
    ConsultarDFe(documento);
    if (documento.Sucesso && documento.Erros.isEmpty())
        r.ArquivoRetorno = documento.ArquivoRetorno;
}

void TVIVoNFSeProviderSoftPlan::PrepararConsultarDFe(TNFSeConsultarDFeResponse &r)
{
    // -1 is the value that stands for "not given"; 0 is accepted as a number.
    if (r.NSU == -1) {
        r.Erro(u"X128"_s, u"NSU não informado."_s);
        return;
    }
    r.ArquivoEnvio.clear();
    // The path holds the note and the issuer's registration, digits only: NSU 15 with "123.456-7"
    // gives /consultas/notas/xml/15/1234567.
    definir(u"/consultas/notas/xml/"_s + QString::number(r.NSU) + u'/' + vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun), "GET",
            u"application/xml"_s);
}

void TVIVoNFSeProviderSoftPlan::TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse &r)
{
    const QString texto = r.ArquivoRetorno.trimmed();
    if (texto.isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    // Unlike tratarNota, text that is not XML is not searched for a JSON error here: it simply
    // means that no note came.
    if (!texto.contains(u'<') || !texto.contains(u'>')) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    TratarRespostaXml(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, {}, u"message"_s);
        if (!r.Erros.isEmpty())
            return;
        // Only the two numbers are copied into the response. The remaining data reaches the caller
        // through the note loaded below, matched by RPS number when there is one.
        r.NumeroNota = TextoDoFilho(raiz, u"numeroSerie"_s);
        r.NumeroRps = TextoDoFilho(raiz, u"identificacao"_s);
        TNotaFiscal *nota = r.NumeroRps.isEmpty() ? nullptr : NotasOuFalha().FindByRps(r.NumeroRps);
        SalvarXmlNfse(CarregarXmlNfse(nota, raiz.OuterXml()));
    });
}

} // namespace vx::nfse
