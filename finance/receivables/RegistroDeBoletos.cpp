/*
 * Registers boletos with a digital bank's service over HTTPS, along two separate paths. For a
 * batch, PrepararRegistroDeBoletos reads bank and customers and builds the whole request, then
 * EnviarRegistroDeBoletos obtains a token and posts it; RegistrarBoletos runs both. For a single
 * boleto, GerarJsonBoleto writes the body, ObterTokenGateway gets the token and
 * RegistrarBoletoGateway posts them and reads the reply. Both paths share the address from base(),
 * the JSON text escaping and the reply limit, and report failures by throwing Error. A token is
 * requested anew each time and not kept here.
 */
#include "finance/receivables/RegistroDeBoletos.h"

#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/net/HttpClient.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "finance/pix/PixSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

constexpr int TempoDoRegistroMs = 15000;
// Caps at 4 MiB how much of a reply is accepted.
constexpr qint64 LimiteDaResposta = 4 * 1024 * 1024;

QByteArray texto(const QString &t)
{
    QByteArray out = "\"";
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u == u'"')
            out += "\\\"";
        else if (u == u'\\')
            out += "\\\\";
        else if (u < 32 || u > 127)
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
        else
            out += char(u);
    }
    return out + '"';
}

// The value goes in as it is and must already be JSON: text has to pass through texto() first,
// while true or a number is given bare.
QByteArray par(const char *chave, const QByteArray &valor)
{
    return texto(QString::fromLatin1(chave)) + ':' + valor;
}

// Amounts travel as text with two decimals, independent of the user's locale: 2.345 gives "2.35".
QString ponto(Currency v)
{
    return v.roundedHalfAwayFromZero(2).toInvariantString(2);
}

// The last second of the day, so that the due day itself is still within the term: 10 March 2025
// gives "2025-03-10T23:59:59".
QString dataDoServico(const QDate &d)
{
    return d.toString(u"yyyy-MM-dd"_s) + u"T23:59:59"_s;
}

// Prefers the billing value and falls back to the main one when it is blank. The choice is made
// field by field.
QString ouPrincipal(const QString &cobranca, const QString &principal)
{
    return cobranca.trimmed().isEmpty() ? principal : cobranca;
}

// What an error message can quote: the body when the exchange completed, else the transport's own
// error.
QString resposta(const HttpResponse &r)
{
    return r.completed ? QString::fromUtf8(r.body) : r.error;
}

// Gives the root to which callers append "/token" or "/boleto". A setting ending in "/api" or
// "/api/" yields "/api/bt" either way. Plain HTTP is refused because the client's secret and the
// bearer token travel in these requests.
QString base()
{
    QString b = pix::PixSettings::value(pix::PixSettings::GatewayDigital).trimmed();
    if (b.isEmpty())
        throw Error(u"Endereço do serviço de boletos (gateway do banco digital) não configurado."_s);
    if (!b.startsWith(u"https://"_s, Qt::CaseInsensitive))
        throw Error(u"O endereço do serviço de boletos deve usar HTTPS: %1"_s.arg(b));
    if (!b.endsWith(u'/'))
        b += u'/';
    return b + u"bt"_s;
}

// An empty token means the token request itself, sent without an Authorization header. The status
// is not judged here; the caller must look at completed first and then at status.
HttpResponse postar(const QString &url, const QByteArray &corpo, const QString &token, const QString &caFile,
                    int tempoMs)
{
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = corpo;
    r.setHeader("Content-Type", "application/json");
    if (!token.isEmpty()) {
        r.setHeader("Authorization", "Bearer " + token.toUtf8());
        r.setHeader("Accept", "application/json");
    }
    // The credentials and the bearer never follow a redirection.
    r.followRedirects = false;
    r.timeoutMs = tempoMs;
    r.maxBodyBytes = LimiteDaResposta;
    r.caFile = caFile;
    return HttpClient::perform(r);
}

} // namespace

const Setting &CnpjDoRegistroDeBoletos()
{
    static const Setting s{.group = u"ContasAReceber/BoletoOnline"_s, .key = u"CNPJ"_s,
                           .label = u"CNPJ da empresa que registra boletos online"_s, .maximum = 18,
                           .environment = "VENDRIX_BOLETO_ONLINE_CNPJ"};
    return s;
}

// Compares digits only, so a formatted CNPJ matches a bare one. Without a configured CNPJ the
// answer is false for every company, even one whose own CNPJ is blank.
bool RegistroDeBoletosDisponivel(const QString &cnpjDaEmpresa)
{
    auto digitos = [](const QString &t) {
        QString d;
        for (QChar c : t)
            if (c.isDigit())
                d += c;
        return d;
    };
    const QString configurado = digitos(CnpjDoRegistroDeBoletos().text());
    return !configurado.isEmpty() && configurado == digitos(cnpjDaEmpresa);
}

// The service expects the secret under the name "private_key". Both values are escaped, so a quote
// inside them cannot break the JSON.
QByteArray CorpoDoToken(const QString &clientId, const QString &segredo)
{
    return '{' + par("client_id", texto(clientId)) + ',' + par("private_key", texto(segredo)) + '}';
}

// Writes a JSON array with one object per title, in the order given. The two lists run in
// parallel: clientes[i] must be the customer of titulos[i]. Only the sizes are checked here, so
// the pairing is up to the caller.
QByteArray CorpoDoRegistro(const QList<TituloParaRegistro> &titulos, const QList<TT_CLI> &clientes,
                           const TT_EMP &empresa)
{
    if (titulos.isEmpty())
        throw Error(u"Nenhum boleto selecionado"_s);
    if (clientes.size() != titulos.size())
        throw Error(u"Os clientes dos boletos não foram todos encontrados."_s);
    QList<QByteArray> itens;
    for (qsizetype i = 0; i < titulos.size(); ++i) {
        const TituloParaRegistro &t = titulos[i];
        const TT_CLI &c = clientes[i];
        const QString ident = u"%1/%2"_s.arg(t.nrtit).arg(t.seqtit);
        // The payer's document number prefers the invoice: title 123/1 with invoice 456 gives
        // "456/1", and without one "123/1". The external identifier above stays with the title's
        // number in both cases.
        const QString documento = (t.numnf.trimmed().isEmpty() ? QString::number(t.nrtit) : t.numnf.trimmed())
                                  + u"/"_s + QString::number(t.seqtit);
        // Percentages are turned into money for the printed text: on 200.00, a fine of 2 gives
        // 4.00 and a daily rate of 0.1 gives 0.20 a day.
        const QByteArray instrucao =
            '[' + texto(u" MULTA APOS VENCTO R$: "_s + (t.valtit * t.mulven / 100).toString(2)) + ','
            + texto(u"APÓS O VENCIMENTO COBRAR MORA DE R$ "_s + (t.valtit * t.jurdia / 100).toString(2) + u" AO DIA"_s)
            + ',' + texto(u"PROTESTAR APOS %1 DIAS DO VENCIMENTO"_s.arg(empresa.DIASPROTESTO())) + ']';
        // A billing street of "O Mesmo" is a note meaning the main address, not a street, so it is
        // replaced by the customer's own street. The house number is read from the main address
        // alone.
        const QByteArray endereco =
            '{' + par("cep", texto(ouPrincipal(c.CEPCOB(), c.CEPCLI()))) + ','
            + par("cidade", texto(ouPrincipal(c.CIDCOB(), c.CIDCLI()))) + ','
            + par("uf", texto(ouPrincipal(c.ESTCOB(), c.ESTCLI()))) + ','
            + par("rua", texto(c.ENDCOB().trimmed().compare(u"O Mesmo"_s, Qt::CaseInsensitive) == 0
                                   ? c.ENDCLI()
                                   : ouPrincipal(c.ENDCOB(), c.ENDCLI())))
            + ',' + par("numero", texto(c.NUMCLI())) + ','
            + par("complemento", texto(ouPrincipal(c.COMPCOB(), c.COMPCLI()))) + ','
            + par("bairro", texto(ouPrincipal(c.BAICOB(), c.BAICLI()))) + '}';
        const QByteArray pagador = '{' + par("nome", texto(c.DECLI().trimmed())) + ',' + par("documento", texto(documento))
                                   + ',' + par("endereco", endereco) + '}';
        // Only type "F" is sent as cpf; any other value, blank included, goes as cnpj.
        const QByteArray cliente =
            '{' + par("nome", texto(c.DECLI())) + ','
            + par("tipo_documento", texto(c.TIPOCLI().trimmed() == u"F"_s ? u"cpf"_s : u"cnpj"_s)) + ','
            + par("numero_documento", texto(c.CNPJ_CPFCLI())) + ',' + par("e-mail", texto(c.EMAILCLI())) + '}';
        QByteArray o(1, '{');
        o += par("valor", texto(ponto(t.valtit))) + ',';
        o += par("vencimento", texto(dataDoServico(t.ventit))) + ',';
        o += par("tipo_transacao", texto(u"boletoCashin"_s)) + ',';
        o += par("identificador_externo", texto(ident)) + ',';
        o += par("descricao", texto(t.decta)) + ',';
        o += par("instrucao", instrucao) + ',';
        o += par("pagador", pagador) + ',';
        o += par("aplicar_multa", "true") + ',';
        o += par("tipo_multa", texto(u"percentual"_s)) + ',';
        o += par("multa", texto(ponto(empresa.MULAPV()))) + ',';
        o += par("aplicar_juros", "true") + ',';
        o += par("tipo_juros", texto(u"percentual"_s)) + ',';
        o += par("juros", texto(ponto(empresa.JURDIA()))) + ',';
        // The discount is declared as enabled but with a rate of 0.00, its limit being the day
        // before the due date.
        o += par("aplicar_desconto", "true") + ',';
        o += par("tipo_desconto", texto(u"percentual"_s)) + ',';
        o += par("data_limite_desconto", texto(dataDoServico(t.ventit.addDays(-1)))) + ',';
        o += par("desconto", texto(u"0.00"_s)) + ',';
        // A bare number here, whereas GerarJsonBoleto writes the same member as text.
        o += par("dias_expirar", "30") + ',';
        o += par("cliente", cliente);
        o += '}';
        itens << o;
    }
    QByteArray corpo = "[";
    for (qsizetype i = 0; i < itens.size(); ++i) {
        if (i)
            corpo += ',';
        corpo += itens[i];
    }
    return corpo + ']';
}

// Does everything that can fail locally before the network is touched: bank, customers, body and
// address. An Error from here therefore means that nothing was sent.
RegistroPronto PrepararRegistroDeBoletos(Session &session, const QString &portador,
                                         const QList<TituloParaRegistro> &titulos, const TT_EMP &empresa)
{
    if (titulos.isEmpty())
        throw Error(u"Nenhum boleto selecionado"_s);
    bool ok = false;
    // Takes the code from the first four characters of the box: "0077 - X" gives 77. The number is
    // then looked up as "77", "077" and "0077".
    const int cdban = portador.left(4).trimmed().toInt(&ok);
    if (!ok)
        throw Error(u"Banco não encontrado"_s);
    orm::TSimpleDAO<TT_BCO> bancos(orm::TSimpleQuery::New(session));
    orm::TEntityList<TT_BCO> lidos;
    // The box shows the code in four digits ("0077"); the register keeps it
    // as it was typed, usually in three ("077").
    bancos.SQL()
        .Where(u"TRIM(CDBAN) IN (:a, :b, :c)"_s)
        .Param(u"a"_s, QString::number(cdban))
        .Param(u"b"_s, u"%1"_s.arg(cdban, 3, 10, QLatin1Char('0')))
        .Param(u"c"_s, u"%1"_s.arg(cdban, 4, 10, QLatin1Char('0')))
        .End()
        .Find(lidos);
    if (lidos.empty())
        throw Error(u"Banco não encontrado"_s);
    // When more than one row matches, the last one read supplies the credentials.
    const TT_BCO &banco = *lidos.back();

    orm::TSimpleDAO<TT_CLI> clientesDao(orm::TSimpleQuery::New(session));
    QList<TT_CLI> clientes;
    // One lookup per title, even for a repeated customer, keeps clientes in step with titulos as
    // CorpoDoRegistro requires. A customer is identified by code and company together.
    for (const TituloParaRegistro &t : titulos) {
        orm::TEntityList<TT_CLI> achados;
        clientesDao.SQL()
            .Where(u"CDCLI = :cdcli AND CDEMP = :cdemp"_s)
            .Param(u"cdcli"_s, t.codcli)
            .Param(u"cdemp"_s, t.empcli)
            .End()
            .Find(achados);
        if (achados.empty())
            throw Error(u"O cliente %1 do título %2/%3 não foi encontrado."_s.arg(t.codcli).arg(t.nrtit).arg(t.seqtit));
        // Copied, since achados and the entities it holds last only for this turn of the loop.
        clientes << *achados.front();
    }
    QByteArray corpo = CorpoDoRegistro(titulos, clientes, empresa);
    return {banco.ClientID(), banco.ClientSecret(), std::move(corpo), base()};
}

// Needs no Session: the prepared registration holds all it uses, so the network wait can be kept
// apart from the database work.
void EnviarRegistroDeBoletos(const RegistroPronto &registro, const QString &caFile)
{
    const QByteArray &corpo = registro.corpo;
    const QString &raiz = registro.endereco;
    const HttpResponse auth = postar(raiz + u"/token"_s, CorpoDoToken(registro.clientId, registro.segredo), {},
                                     caFile, 30000);
    // Tested before the status, which means nothing when the exchange did not complete.
    if (!auth.completed)
        throw Error(auth.error);
    if (auth.status != 200)
        throw Error(u"API request falhou com o código %1. Resposta: %2"_s.arg(auth.status).arg(resposta(auth)));
    QString token;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(auth.body, &erro);
    // The token may come in an object or in an array of objects; in an array the last one that has
    // it counts. A reply that is not JSON, or a token that is not text, leaves the string empty
    // and is refused below, before any boleto is posted.
    if (doc.isArray()) {
        for (const QJsonValue &v : doc.array())
            if (v.isObject() && v.toObject().contains(u"token"_s))
                token = v.toObject().value(u"token"_s).toString();
    } else if (doc.isObject()) {
        token = doc.object().value(u"token"_s).toString();
    }
    if (token.trimmed().isEmpty())
        throw Error(u"O serviço de boletos não devolveu o token de acesso; nenhum boleto foi registrado. "
                    "Resposta: %1"_s.arg(resposta(auth)));

    const HttpResponse r = postar(raiz + u"/boleto"_s, corpo, token, caFile, TempoDoRegistroMs);
    if (!r.completed)
        throw Error(r.error);
    // Success is judged by the status alone; the body is not examined, so results for single
    // titles within the batch are not reported.
    if (r.status >= 200 && r.status <= 202)
        return;
    if (r.status >= 400 && r.status <= 499)
        throw Error(u"Erro de requisição (%1): %2"_s.arg(r.status).arg(resposta(r)));
    if (r.status >= 500 && r.status <= 599)
        throw Error(u"Erro no servidor (%1): %2"_s.arg(r.status).arg(resposta(r)));
    // Reached by the remaining codes, among them redirections, which postar() does not follow.
    throw Error(u"StatusCode inesperado (%1): %2"_s.arg(r.status).arg(resposta(r)));
}

void RegistrarBoletos(Session &session, const QString &portador, const QList<TituloParaRegistro> &titulos,
                      const TT_EMP &empresa, const QString &caFile)
{
    EnviarRegistroDeBoletos(PrepararRegistroDeBoletos(session, portador, titulos, empresa), caFile);
}

namespace {

// A JSON value whose object members keep the order they were added in,
// written indented by two blanks a level.
struct Json
{
    // Selects the field in use: Texto and Cru write valor, Objeto writes membros and Lista writes
    // itens. The default makes a plain "Json x;" an empty object ready for com().
    enum Tipo { Texto, Cru, Objeto, Lista } tipo = Objeto;
    QByteArray valor;
    // A list of pairs keeps the order of insertion; QJsonObject would sort the members by key.
    QList<QPair<QByteArray, Json>> membros;
    QList<Json> itens;

    // Qualified because this member hides the free function of the same name.
    static Json texto(const QString &t) { return Json{Texto, vx::finance::texto(t), {}, {}}; }
    static Json cru(const QByteArray &v) { return Json{Cru, v, {}, {}}; }
    // Returns the object itself so that calls can be chained. The value is taken by copy, so a
    // nested object must be complete before it is added; later changes to it would not show in the
    // parent.
    Json &com(const char *chave, Json v)
    {
        membros.append({QByteArray(chave), std::move(v)});
        return *this;
    }
    QByteArray escrever(int nivel = 0) const
    {
        if (tipo == Texto || tipo == Cru)
            return valor;
        // Only the lines inside and the closing bracket are indented here. The opening bracket
        // follows the key or indentation already written by the parent: at level 0 members get two
        // blanks and the last bracket none.
        const QByteArray dentro((nivel + 1) * 2, ' '), fora(nivel * 2, ' ');
        QByteArray out(1, tipo == Objeto ? '{' : '[');
        out += '\n';
        const qsizetype n = tipo == Objeto ? membros.size() : itens.size();
        for (qsizetype i = 0; i < n; ++i) {
            out += dentro;
            if (tipo == Objeto)
                out += vx::finance::texto(QString::fromLatin1(membros[i].first)) + ": " + membros[i].second.escrever(nivel + 1);
            else
                out += itens[i].escrever(nivel + 1);
            out += i + 1 < n ? ",\n" : "\n";
        }
        return out + fora + (tipo == Objeto ? '}' : ']');
    }
};

} // namespace

// Writes one boleto as a single object, not an array. Values, dates and rates arrive as text
// already in the service's format and are only escaped, neither checked nor converted.
QByteArray GerarJsonBoleto(const DadosDoBoletoGateway &d)
{
    Json instrucao{Json::Lista, {}, {}, {}};
    for (const QString &l : d.instrucao)
        if (!l.trimmed().isEmpty())
            instrucao.itens << Json::texto(l);
    // Blank instructions are dropped and the list is then filled up to two entries: one line "X"
    // gives "X" and " ", none gives two blanks. More than two are all kept.
    while (instrucao.itens.size() < 2)
        instrucao.itens << Json::texto(u" "_s);
    Json endereco;
    endereco.com("cep", Json::texto(d.pagador_endereco_cep))
        .com("cidade", Json::texto(d.pagador_endereco_cidade))
        .com("uf", Json::texto(d.pagador_endereco_uf))
        .com("rua", Json::texto(d.pagador_endereco_rua))
        .com("numero", Json::texto(d.pagador_endereco_numero));
    // The one member left out when blank; the other address fields are sent even if empty.
    if (!d.pagador_endereco_complemento.trimmed().isEmpty())
        endereco.com("complemento", Json::texto(d.pagador_endereco_complemento));
    endereco.com("bairro", Json::texto(d.pagador_endereco_bairro));
    Json pagador;
    pagador.com("nome", Json::texto(d.pagador_nome)).com("documento", Json::texto(d.pagador_documento)).com("endereco", endereco);
    Json cliente;
    cliente.com("nome", Json::texto(d.cliente_nome))
        .com("tipo_documento", Json::texto(d.cliente_tipo_documento))
        .com("numero_documento", Json::texto(d.cliente_numero_documento))
        .com("e-mail", Json::texto(d.cliente_e_mail));
    Json o;
    o.com("valor", Json::texto(d.valor))
        .com("vencimento", Json::texto(d.vencimento))
        .com("tipo_transacao", Json::texto(u"boletoCashin"_s))
        .com("identificador_externo", Json::texto(d.identificador_externo))
        .com("descricao", Json::texto(d.descricao))
        .com("instrucao", instrucao)
        .com("pagador", pagador)
        .com("aplicar_multa", Json::cru("true"))
        .com("tipo_multa", Json::texto(u"percentual"_s))
        .com("multa", Json::texto(d.multa))
        .com("aplicar_juros", Json::cru("true"))
        .com("tipo_juros", Json::texto(u"percentual"_s))
        .com("juros", Json::texto(d.juros))
        .com("aplicar_desconto", Json::cru("false"))
        .com("tipo_desconto", Json::texto(u"percentual"_s))
        .com("data_limite_desconto", Json::texto(d.data_limite_desconto))
        .com("desconto", Json::texto(d.desconto))
        .com("dias_expirar", Json::texto(QString::number(d.dias_expirar)))
        .com("cliente", cliente);
    return o.escrever();
}

// Accepts only an object with a textual token, not the array form that EnviarRegistroDeBoletos
// also reads. The result is meant for RegistrarBoletoGateway and is returned untrimmed.
QString ObterTokenGateway(const QString &clientId, const QString &segredo, const QString &caFile)
{
    HttpRequest r;
    r.method = "POST";
    r.url = base() + u"/token"_s;
    r.body = CorpoDoToken(clientId, segredo);
    r.setHeader("Content-Type", "application/json");
    r.setHeader("Accept", "application/json");
    r.followRedirects = false;
    r.timeoutMs = TempoDoRegistroMs;
    r.maxBodyBytes = LimiteDaResposta;
    r.caFile = caFile;
    const HttpResponse auth = HttpClient::perform(r);
    if (!auth.completed)
        throw Error(auth.error);
    if (auth.status != 200)
        throw Error(u"Auth falhou [%1]: %2"_s.arg(auth.status).arg(resposta(auth)));
    const QJsonDocument doc = QJsonDocument::fromJson(auth.body);
    if (!doc.isObject() || !doc.object().value(u"token"_s).isString())
        throw Error(u"O gateway não devolveu o token de acesso. Resposta: %1"_s.arg(resposta(auth)));
    const QString token = doc.object().value(u"token"_s).toString();
    if (token.trimmed().isEmpty())
        throw Error(u"O gateway devolveu um token de acesso vazio; nenhum boleto foi registrado."_s);
    return token;
}

// Posts one body from GerarJsonBoleto and returns the fields of the reply's "data" object. Without
// a token the request still goes out, but with no Authorization header.
RespostaDoGateway RegistrarBoletoGateway(const QByteArray &json, const QString &token, const QString &caFile)
{
    HttpRequest r;
    r.method = "POST";
    r.url = base() + u"/boleto"_s;
    r.body = json;
    r.setHeader("Content-Type", "application/json");
    r.setHeader("Accept", "application/json");
    if (!token.trimmed().isEmpty())
        r.setHeader("Authorization", "Bearer " + token.toUtf8());
    r.followRedirects = false;
    r.timeoutMs = TempoDoRegistroMs;
    r.maxBodyBytes = LimiteDaResposta;
    r.caFile = caFile;
    const HttpResponse h = HttpClient::perform(r);
    if (!h.completed)
        throw Error(h.error);
    if (h.status >= 500 && h.status <= 599)
        throw Error(u"Erro no servidor (%1): %2"_s.arg(h.status).arg(resposta(h)));
    // Client errors of the 400 range end here too, with the service's own answer in the message.
    if (h.status < 200 || h.status > 202)
        throw Error(u"StatusCode inesperado (%1): %2"_s.arg(h.status).arg(resposta(h)));
    // The service has already reported success at this point, so an Error thrown further down
    // concerns reading the reply and does not prove that the boleto was not registered.
    QByteArray corpo = h.body.trimmed();
    // A reply wrapped in single quotes is not valid JSON, so the pair is removed first. The size
    // test keeps a lone quote, which both starts and ends the text, from being cut to a negative
    // length.
    if (corpo.size() >= 2 && corpo.startsWith('\'') && corpo.endsWith('\''))
        corpo = corpo.mid(1, corpo.size() - 2);
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isObject())
        throw Error(u"JSON inválido ou fora do formato esperado."_s);
    if (!doc.object().contains(u"data"_s) || !doc.object().value(u"data"_s).isObject())
        throw Error(u"Campo \"data\" Não encontrado no JSON."_s);
    const QJsonObject data = doc.object().value(u"data"_s).toObject();
    // Fetches a required field; an absent or null one throws, so the reply is either read in full
    // or refused.
    auto campo = [&data](const char *nome) {
        const QJsonValue v = data.value(QString::fromLatin1(nome));
        if (v.isUndefined() || v.isNull())
            throw Error(u"Campo \"%1\" Não encontrado no JSON."_s.arg(QString::fromLatin1(nome)));
        return v;
    };
    RespostaDoGateway out;
    const QJsonValue id = campo("id_boleto");
    if (!id.isDouble())
        throw Error(u"Campo \"id_boleto\" do gateway não é um número."_s);
    // Goes through an integer because QString::number on a double would give 12345678 as
    // "1.23457e+07". JSON numbers are held as doubles here, exact up to 2 to the power of 53.
    out.idBoleto = QString::number(qint64(id.toDouble()));
    out.link = campo("link").toString();
    out.linhaDigitavel = campo("linha_digitavel").toString();
    out.nossoNumero = campo("nosso_numero").toString();
    // Keeps the reply as it was parsed, without outer blanks and quotes.
    out.corpo = corpo;
    return out;
}

} // namespace vx::finance
