/*
 * Simulates two Pix services over HTTP: a payment provider with charges addressed by txid, and a
 * gateway that answers JSON posts. Both are built alike: the outer object owns a server and a
 * shared state, and the server's handler passes each request to that state. There the test's
 * interceptor gets the first word, then the bearer token is checked, then the charge is created or
 * looked up. Repeated queries of a charge walk through a list of statuses set by the test. One
 * mutex per state covers what the handler and the test's calls both touch.
 */
#include "tests/support/PixStandIn.h"

#include "core/report/Barcode.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <atomic>

#include <zlib.h>

using namespace Qt::StringLiterals;

namespace vx::test {

// Compresses in one call. `janela` goes to zlib as the window bits, which also choose the wrapper:
// 15 gives a zlib header, 16 more gives gzip, and a negative value gives raw deflate.
QByteArray Compactar(const QByteArray &dados, int janela)
{
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, janela, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the most the output can take, so the single Z_FINISH call below has room to
    // end the stream. The buffer starts uninitialised and is cut to the bytes written.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(dados.size())) + 32), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    zs.avail_in = uInt(dados.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// A file name for something a test leaves behind: the running test, a counter and the case. The
// counter keeps repeated cases of one test apart and is atomic because threads may ask at once. A
// run of other characters becomes one underscore, so "PUT /cob/{txid}" ends up as "PUT_cob_txid_".
QString NomeDeArtefato(const QString &caso)
{
    static std::atomic<int> contador{0};
    const auto *teste = ::testing::UnitTest::GetInstance()->current_test_info();
    QString n = (teste ? QString::fromLatin1(teste->test_suite_name()) + u'.' + QString::fromLatin1(teste->name())
                       : u"fora"_s) +
                u'-' + QString::number(++contador) + u'-' + caso.left(40);
    n.replace(QRegularExpression(u"[^A-Za-z0-9_.-]+"_s), u"_"_s);
    return n;
}

namespace {

// ---------------------------------------------------------------- helpers of both stand-ins

// The stand-in's own payment text (ID, length, value; CRC-16/CCITT-FALSE),
// written apart from the program's BR Code.
QString elemento(const QString &id, const QString &valor)
{
    // The value "01" under the ID "00" gives "000201". The length has two digits, so a value may
    // have at most 99 characters, nested elements included.
    return id + QString::number(valor.size()).rightJustified(2, u'0') + valor;
}

// An empty `valor` leaves element 54 out altogether. The longest element is 26: with a provider
// location of 59 characters it holds 18 + 63 = 81, within the 99 that two digits can state.
QString textoDePagamento(const QString &location, const QString &valor)
{
    QString s = elemento(u"00"_s, u"01"_s) + elemento(u"01"_s, u"12"_s) +
                elemento(u"26"_s, elemento(u"00"_s, u"br.gov.bcb.pix"_s) + elemento(u"25"_s, location)) +
                elemento(u"52"_s, u"0000"_s) + elemento(u"53"_s, u"986"_s) +
                (valor.isEmpty() ? QString() : elemento(u"54"_s, valor)) + elemento(u"58"_s, u"BR"_s) +
                elemento(u"59"_s, u"LOJA STANDIN"_s) + elemento(u"60"_s, u"CURITIBA"_s) +
                elemento(u"62"_s, elemento(u"05"_s, u"***"_s)) + u"6304"_s;
    // The checksum runs over the text including the "6304" that announces it, so that ID and
    // length are appended before the loop. `b` holds the byte in the top half of 16 bits and moves
    // left in step with `crc`; the test looks at bit 15 alone, so what shifts beyond it does no
    // harm.
    unsigned crc = 0xFFFF;
    for (const char c : s.toLatin1())
        for (int bit = 0, b = quint8(c) << 8; bit < 8; ++bit, b <<= 1)
            crc = ((crc ^ unsigned(b)) & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    // Four digits even for a small checksum: A3 is written as 00A3, matching the announced length
    // of 04.
    return s + QString::number(crc, 16).toUpper().rightJustified(4, u'0');
}

QByteArray gzip(const QByteArray &dados)
{
    // Adding 16 asks zlib for the gzip wrapper, the one that "Content-Encoding: gzip" promises.
    return Compactar(dados, 16 + MAX_WBITS);
}


QString agoraUtc()
{
    return QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
}

QString alfanumerico(int n)
{
    static const QString letras = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"_s;
    QString s;
    for (int i = 0; i < n; ++i)
        s += letras[QRandomGenerator::global()->bounded(int(letras.size()))];
    return s;
}

QByteArray json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// An error in the problem+json form: `tipo` is the last part of the type's address, and the list
// of violations appears when there is one.
StandInResponse problema(int status, const QString &tipo, const QString &titulo, const QString &detalhe,
                         const QJsonArray &violacoes = {})
{
    QJsonObject p{{u"type"_s, u"https://pix.bcb.gov.br/api/v2/error/"_s + tipo},
                  {u"title"_s, titulo},
                  {u"status"_s, status},
                  {u"detail"_s, detalhe}};
    if (!violacoes.isEmpty())
        p.insert(u"violacoes"_s, violacoes);
    return {status, {{"Content-Type", "application/problem+json"}}, json(p)};
}

// Empty when the header is missing or has another scheme. The issued tokens are not empty, so such
// a request fails the token check like one with an unknown token.
QString portador(const StandInRequest &r)
{
    const QByteArray a = r.header("Authorization");
    return a.startsWith("Bearer ") ? QString::fromLatin1(a.mid(7)).trimmed() : QString();
}

void registrarTroca(const QString &operacao, int status, const QByteArray &pedido, const QByteArray &resposta)
{
    const QJsonObject doc{{u"operacao"_s, operacao},
                          {u"status"_s, status},
                          {u"pedido"_s, QString::fromUtf8(pedido)},
                          {u"resposta"_s, QString::fromUtf8(resposta)}};
    // The counter in the name gives repeated operations of a test a file each, numbered in the
    // order they were recorded.
    writeArtifact(u"pix"_s, u"api/"_s + NomeDeArtefato(operacao) + u".json"_s, QJsonDocument(doc).toJson());
}

const QRegularExpression &padraoDeValor()
{
    // One to ten digits, a point and two decimals: "10.00" matches, "10" and "10,00" do not.
    static const QRegularExpression p(u"^\\d{1,10}\\.\\d{2}$"_s);
    return p;
}

// What both stand-ins share: their lock and the test's interceptor.
struct ComInterceptor
{
    mutable QMutex trava;
    std::function<std::optional<StandInResponse>(const StandInRequest &)> interceptor;

    std::optional<StandInResponse> interceptado(const StandInRequest &r) const
    {
        std::function<std::optional<StandInResponse>(const StandInRequest &)> f;
        {
            QMutexLocker l(&trava);
            f = interceptor;
        }
        // Called without the lock: an interceptor may script the stand-in.
        return f ? f(r) : std::nullopt;
    }
};

} // namespace

QByteArray PngDoQRCode(const QString &texto)
{
    const barcode::QrMatrix m = barcode::encodeQr(texto);
    // Six pixels a module and the four light modules that a QR code needs around it: a symbol of
    // 21 modules becomes a picture of (21 + 8) * 6 = 174 pixels a side.
    const int modulo = 6, margem = 4;
    QImage img((m.size + 2 * margem) * modulo, (m.size + 2 * margem) * modulo, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            if (m.at(x, y))
                p.fillRect((x + margem) * modulo, (y + margem) * modulo, modulo, modulo, Qt::black);
    // The painter has to finish with the image before it is saved.
    p.end();
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

// ---------------------------------------------------------------- provider

struct PixPspStandIn::Estado : ComInterceptor
{
    // A charge as stored: the request as it came, plus what the provider adds. The answers are
    // built from it by cobranca().
    struct Cobranca
    {
        QString txid;
        QJsonObject pedido;
        QString status = u"ATIVA"_s;
        // How often this charge was queried on its own, which is also its position in `roteiro`.
        int consultas = 0;
        int revisao = 0;
        qint64 locId = 0;
        QString location, criacao, e2e;
    };

    Opcoes opcoes;
    // The statuses that successive queries of a charge get. Charges share the list but count their
    // own way through it; with this default a charge stays active until the test says otherwise.
    QStringList roteiro{u"ATIVA"_s};
    // The tokens accepted now. Issuing adds one and revogarTokens() empties the set, while
    // `emitidos` goes on counting.
    QSet<QString> tokens;
    int emitidos = 0;
    QMap<QString, Cobranca> cobrancas;
    QString ultimo;
    qint64 proximoLoc = 1000;

    // An intercepted answer goes out as it is, neither recorded nor compressed. The lock is taken
    // inside interceptado() and again inside responder(), not here, so the recording and the
    // compression run without it.
    StandInResponse atender(const StandInRequest &r)
    {
        if (auto resposta = interceptado(r))
            return *resposta;
        QString operacao;
        StandInResponse resposta = responder(r, operacao);
        // `operacao` stays empty for the token path, an unknown path and a refused token, so those
        // exchanges leave no file.
        if (!operacao.isEmpty())
            registrarTroca(operacao, resposta.status, r.body, resposta.body);
        // Compressed after the recording, which therefore keeps readable text, and just for a
        // client that says it accepts gzip.
        if (opcoes.gzip && r.header("Accept-Encoding").contains("gzip") && !resposta.body.isEmpty()) {
            resposta.body = gzip(resposta.body);
            resposta.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        }
        return resposta;
    }

    StandInResponse responder(const StandInRequest &r, QString &operacao)
    {
        // Held until the answer is built. token(), criar(), cobranca() and listar() run under it
        // and must not lock again, the mutex not being recursive.
        QMutexLocker l(&trava);
        if (r.path == "/oauth/token")
            return token(r);
        if (!r.path.startsWith("/v2/cob"))
            return StandInResponse::text(404, "nao encontrado");
        // Checked before the path is looked into, so after revogarTokens() a charge request gets
        // 401 whatever it asks, until the client fetches a new token.
        if (!tokens.contains(portador(r)))
            return problema(401, u"AcessoNegado"_s, u"Não autorizado"_s, u"Token de acesso ausente, inválido ou expirado."_s);
        // "/v2/cob" has 7 characters: "/v2/cob/abc" leaves "/abc", and the txid is what follows
        // the slash.
        const QString resto = QString::fromLatin1(r.path.mid(7));
        if (resto.isEmpty() || resto == u"/"_s) {
            operacao = QString::fromLatin1(r.method) + u" /cob"_s;
            // A POST leaves the txid to the provider; 32 characters lie within the 26 to 35 that a
            // PUT may choose.
            if (r.method == "POST")
                return criar(alfanumerico(32), r.body);
            if (r.method == "GET")
                return listar(r);
            return problema(405, u"MetodoNaoPermitido"_s, u"Método não permitido"_s, QString::fromLatin1(r.method));
        }
        const QString txid = QUrl::fromPercentEncoding(resto.mid(1).toLatin1());
        operacao = QString::fromLatin1(r.method) + u" /cob/{txid}"_s;
        if (r.method == "PUT") {
            if (!QRegularExpression(u"^[a-zA-Z0-9]{26,35}$"_s).match(txid).hasMatch())
                return problema(400, u"CobOperacaoInvalida"_s, u"Cobrança inválida."_s, u"O txid não respeita o schema."_s);
            // A repeated PUT does not replace the charge: the first one stays as it was, with its
            // status and location.
            if (cobrancas.contains(txid))
                return problema(400, u"CobOperacaoInvalida"_s, u"Cobrança inválida."_s, u"Já existe cobrança com este txid."_s);
            return criar(txid, r.body);
        }
        if (!cobrancas.contains(txid))
            return problema(404, u"NaoEncontrado"_s, u"Não Encontrado"_s, u"Entidade não encontrada."_s);
        // The reference into the map holds because nothing is inserted or removed while it is in
        // use.
        Cobranca &c = cobrancas[txid];
        if (r.method == "GET") {
            // The script moves on while the charge is active; any other status is final. With
            // ATIVA, ATIVA, CONCLUIDA the first two queries see it active and the third sees it
            // paid. Past the end the last entry repeats, so a script of ATIVA alone never ends.
            if (c.status == u"ATIVA"_s)
                c.status = roteiro.value(std::min<qsizetype>(c.consultas, roteiro.size() - 1));
            ++c.consultas;
            return StandInResponse::json(200, json(cobranca(c, true)));
        }
        if (r.method == "PATCH") {
            const QJsonObject pedido = QJsonDocument::fromJson(r.body).object();
            if (pedido.value(u"status"_s).toString() != u"REMOVIDA_PELO_USUARIO_RECEBEDOR"_s)
                return problema(400, u"CobOperacaoInvalida"_s, u"Cobrança inválida."_s, u"Revisão sem status aceito."_s);
            // Looks at the status last served, not at the script: a charge whose next entry is
            // CONCLUIDA can still be removed until a query has reached that entry.
            if (c.status != u"ATIVA"_s)
                return problema(400, u"CobOperacaoInvalida"_s, u"Cobrança inválida."_s,
                                u"A cobrança não está ATIVA: "_s + c.status);
            c.status = u"REMOVIDA_PELO_USUARIO_RECEBEDOR"_s;
            ++c.revisao;
            return StandInResponse::json(200, json(cobranca(c, false)));
        }
        return problema(405, u"MetodoNaoPermitido"_s, u"Método não permitido"_s, QString::fromLatin1(r.method));
    }

    StandInResponse token(const StandInRequest &r)
    {
        // HTTP Basic: the Base64 of "id:secret". The header is compared whole, so any difference
        // in it is refused.
        const QByteArray esperado =
            "Basic " + (opcoes.clientId.toUtf8() + ':' + opcoes.clientSecret.toUtf8()).toBase64();
        const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
        if (r.method != "POST" || r.header("Authorization") != esperado ||
            corpo.value(u"grant_type"_s).toString() != u"client_credentials"_s)
            return StandInResponse::json(401, R"({"error":"invalid_client","error_description":"Credenciais inválidas"})");
        // The running number keeps tokens distinct, whatever the random part gives.
        const QString t = u"tok-%1-"_s.arg(++emitidos) + alfanumerico(24);
        tokens.insert(t);
        // The lifetime is merely announced. A token is not expired by the clock here; it stops
        // working when revogarTokens() is called.
        return StandInResponse::json(200, json({{u"access_token"_s, t},
                                                 {u"token_type"_s, u"Bearer"_s},
                                                 {u"expires_in"_s, opcoes.validadeToken},
                                                 {u"scope"_s, u"cob.write cob.read pix.write pix.read"_s}}));
    }

    // Serves POST and PUT alike, the caller having settled the txid. The violations are gathered
    // first and reported together, and a refused request stores nothing.
    StandInResponse criar(const QString &txid, const QByteArray &corpo)
    {
        const QJsonObject pedido = QJsonDocument::fromJson(corpo).object();
        QJsonArray violacoes;
        auto violou = [&violacoes](const QString &razao, const QString &propriedade) {
            violacoes.append(QJsonObject{{u"razao"_s, razao}, {u"propriedade"_s, propriedade}});
        };
        if (!pedido.value(u"chave"_s).isString())
            violou(u"O campo cob.chave não respeita o schema."_s, u"cob.chave"_s);
        if (!padraoDeValor().match(pedido.value(u"valor"_s).toObject().value(u"original"_s).toString()).hasMatch())
            violou(u"O campo cob.valor.original não respeita o schema."_s, u"cob.valor.original"_s);
        if (!pedido.value(u"calendario"_s).isObject())
            violou(u"O campo cob.calendario não respeita o schema."_s, u"cob.calendario"_s);
        if (pedido.contains(u"devedor"_s)) {
            const QJsonObject d = pedido.value(u"devedor"_s).toObject();
            // The two contains() are equal when both documents are given or neither is, so the
            // payer needs exactly one of CPF and CNPJ, and a name.
            if (d.contains(u"cpf"_s) == d.contains(u"cnpj"_s) || d.value(u"nome"_s).toString().isEmpty())
                violou(u"O objeto cob.devedor não respeita o schema."_s, u"cob.devedor"_s);
        }
        if (!violacoes.isEmpty())
            return problema(400, u"CobOperacaoInvalida"_s, u"Cobrança inválida."_s,
                            u"A requisição que busca alterar ou criar uma cobrança para pagamento imediato não respeita o "
                            u"schema ou está semanticamente errada."_s,
                            violacoes);
        Cobranca c;
        c.txid = txid;
        c.pedido = pedido;
        // Incremented before use, so the first charge gets 1001.
        c.locId = ++proximoLoc;
        c.location = prefixoDeLocation() + QUuid::createUuid().toString(QUuid::WithoutBraces);
        c.criacao = agoraUtc();
        cobrancas.insert(txid, c);
        ultimo = txid;
        return StandInResponse::json(201, json(cobranca(c, false)));
    }

    // The JSON of a charge. `completa` is set for queries and listings and adds the payment of a
    // paid charge; the answers to creating and removing go without it.
    QJsonObject cobranca(const Cobranca &c, bool completa) const
    {
        const QJsonObject calendario = c.pedido.value(u"calendario"_s).toObject();
        QJsonObject o{{u"calendario"_s, QJsonObject{{u"criacao"_s, c.criacao},
                                                   {u"expiracao"_s, calendario.value(u"expiracao"_s).toInt(86400)}}},
                      {u"txid"_s, c.txid},
                      {u"revisao"_s, c.revisao},
                      {u"loc"_s, QJsonObject{{u"id"_s, c.locId},
                                             {u"txid"_s, c.txid},
                                             {u"location"_s, c.location},
                                             {u"tipoCob"_s, u"cob"_s},
                                             {u"criacao"_s, c.criacao}}},
                      {u"location"_s, c.location},
                      {u"status"_s, c.status},
                      {u"valor"_s, QJsonObject{{u"original"_s, c.pedido.value(u"valor"_s).toObject().value(u"original"_s)}}},
                      {u"chave"_s, c.pedido.value(u"chave"_s)}};
        // Echoed when the request had them; an absent member stays absent instead of coming back
        // as null.
        for (const QString &k : {u"devedor"_s, u"solicitacaoPagador"_s, u"infoAdicionais"_s})
            if (c.pedido.contains(k))
                o.insert(k, c.pedido.value(k));
        // No amount is passed, so element 54 is missing from this text, unlike the gateway's.
        if (opcoes.copiaECola)
            o.insert(u"pixCopiaECola"_s, textoDePagamento(c.location, {}));
        if (completa && c.status == u"CONCLUIDA"_s) {
            // "E" and 31 characters make 32. The txid is doubled because it may have as few as 26
            // characters, too few to fill them. The result depends on the txid alone, so repeated
            // queries show the same payment.
            const QString e2e = u"E"_s + QString(c.txid + c.txid).left(31);
            o.insert(u"pix"_s, QJsonArray{QJsonObject{
                                   {u"endToEndId"_s, e2e},
                                   {u"txid"_s, c.txid},
                                   {u"valor"_s, c.pedido.value(u"valor"_s).toObject().value(u"original"_s)},
                                   {u"horario"_s, agoraUtc()},
                                   {u"infoPagador"_s, u"Pagamento na loja"_s}}});
        }
        return o;
    }

    // Returns the stored charges in txid order, on one page. The period and the filters are
    // required or echoed but not applied, and listing does not move a charge along the script.
    StandInResponse listar(const StandInRequest &r)
    {
        if (r.queryValue(u"inicio"_s).isEmpty() || r.queryValue(u"fim"_s).isEmpty())
            return problema(400, u"ConsultaCobOperacaoInvalida"_s, u"Consulta inválida."_s, u"inicio e fim são obrigatórios."_s);
        QJsonArray cobs;
        for (const Cobranca &c : cobrancas) {
            QJsonObject o = cobranca(c, true);
            o.insert(u"idCob"_s, c.txid);
            cobs.append(o);
        }
        QJsonObject parametros{{u"inicio"_s, r.queryValue(u"inicio"_s)},
                               {u"fim"_s, r.queryValue(u"fim"_s)},
                               {u"paginacao"_s, QJsonObject{{u"paginaAtual"_s, 0},
                                                            {u"itensPorPagina"_s, 100},
                                                            {u"quantidadeDePaginas"_s, 1},
                                                            {u"quantidadeTotalDeItens"_s, cobs.size()}}}};
        for (const QString &k : {u"cpf"_s, u"cnpj"_s, u"status"_s})
            if (!r.queryValue(k).isEmpty())
                parametros.insert(k, r.queryValue(k));
        return StandInResponse::json(200, json({{u"parametros"_s, parametros}, {u"cobs"_s, cobs}}));
    }
};

PixPspStandIn::PixPspStandIn() : PixPspStandIn(Opcoes{}) {}

// The provider asks for a client certificate on the connection, so a client without one does not
// get as far as the token.
PixPspStandIn::PixPspStandIn(const Opcoes &opcoes) : m_estado(std::make_shared<Estado>())
{
    m_estado->opcoes = opcoes;
    m_http = std::make_unique<StandInServer>(
        StandInServer::Options{.requireClientCert = true, .offerHttp2 = opcoes.ofereceHttp2});
    std::weak_ptr<Estado> estado = m_estado;
    m_http->setHandler([estado](const StandInRequest &r) {
        if (auto e = estado.lock())
            return e->atender(r);
        return StandInResponse::text(503, "parado");
    });
}

PixPspStandIn::~PixPspStandIn() = default;

QString PixPspStandIn::servidor() const
{
    return m_http->url();
}

StandInServer &PixPspStandIn::http()
{
    return *m_http;
}

// Replaces the script, not the counts: a charge already queried twice takes entry 2 of the new
// list next, or its last one when the list is shorter. A charge that has left ATIVA is not
// affected.
void PixPspStandIn::roteiro(const QStringList &status)
{
    QMutexLocker l(&m_estado->trava);
    m_estado->roteiro = status;
}

void PixPspStandIn::revogarTokens()
{
    QMutexLocker l(&m_estado->trava);
    // A client that renews its token after the 401 shows up as tokensEmitidos() one higher.
    m_estado->tokens.clear();
}

// An empty function takes the interceptor away. A call already under way goes on with its own copy
// of the earlier one.
void PixPspStandIn::interceptar(std::function<std::optional<StandInResponse>(const StandInRequest &)> f)
{
    QMutexLocker l(&m_estado->trava);
    m_estado->interceptor = std::move(f);
}

int PixPspStandIn::tokensEmitidos() const
{
    QMutexLocker l(&m_estado->trava);
    return m_estado->emitidos;
}

// Counts by the start of the path: "/v2/cob" takes in the listings and the requests for single
// charges as well.
int PixPspStandIn::pedidos(const QByteArray &metodo, const QByteArray &prefixo) const
{
    int n = 0;
    for (const StandInRequest &r : m_http->requests())
        n += r.method == metodo && r.path.startsWith(prefixo);
    return n;
}

QString PixPspStandIn::ultimoTxid() const
{
    QMutexLocker l(&m_estado->trava);
    return m_estado->ultimo;
}

// The status last served, read without moving the script. An unknown txid yields a default charge
// and so reads as ATIVA.
QString PixPspStandIn::statusDe(const QString &txid) const
{
    QMutexLocker l(&m_estado->trava);
    return m_estado->cobrancas.value(txid).status;
}

QString PixPspStandIn::prefixoDeLocation()
{
    return u"pix.standin.test/qr/v2/"_s;
}

// ---------------------------------------------------------------- gateway

struct PixGatewayStandIn::Estado : ComInterceptor
{
    Opcoes opcoes;
    QStringList roteiro{u"CREATED"_s};
    QSet<QString> tokens;
    // Queries made, by charge ID. The keys double as the list of existing charges: criar() enters
    // an ID with 0, and one not found here gets 404.
    QMap<QString, int> consultas;
    QString ultimoBrcode;
    int cobrancas = 0;

    StandInResponse atender(const StandInRequest &r)
    {
        if (auto resposta = interceptado(r))
            return *resposta;
        // Taken after interceptado(), which locks the same mutex for itself, and held through
        // criar().
        QMutexLocker l(&trava);
        // Exact comparisons: a content type with a charset added is refused too.
        if (r.method != "POST" || r.header("Content-Type") != "application/json" ||
            r.header("Accept") != "application/json")
            return StandInResponse::json(415, R"({"erro":"esperado POST com JSON"})");
        const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
        if (r.path == "/bt/token") {
            if (corpo.value(u"client_id"_s).toString() != opcoes.clientId ||
                corpo.value(u"private_key"_s).toString() != opcoes.privateKey)
                return StandInResponse::json(401, R"({"erro":"credenciais inválidas"})");
            const QString t = u"gw-"_s + alfanumerico(20);
            tokens.insert(t);
            return StandInResponse::json(200, json({{u"token"_s, t}}));
        }
        if (!tokens.contains(portador(r)))
            return StandInResponse::json(401, R"({"erro":"token inválido"})");
        if (r.path == "/bt/pix")
            return criar(r, corpo);
        if (r.path == "/bt/pix/dinamico/consulta") {
            const QString id = corpo.value(u"id_invoice_pix"_s).toString();
            if (!consultas.contains(id))
                return StandInResponse::json(404, R"({"erro":"cobrança não encontrada"})");
            // The count before this query picks the entry: with three entries, queries one to four
            // get 0, 1, 2 and 2. No status is final here, so a script may also go back to an
            // earlier one.
            const int n = consultas[id]++;
            const QString status = roteiro.value(std::min<qsizetype>(n, roteiro.size() - 1));
            StandInResponse resposta = StandInResponse::json(
                200, json({{u"data"_s, QJsonObject{{u"id_invoice_pix"_s, id}, {u"status"_s, status}}}}));
            // The delay travels with the response; sleeping here would keep the state locked for
            // that long.
            resposta.delayMs = opcoes.atrasoDaConsultaMs;
            return resposta;
        }
        return StandInResponse::text(404, "nao encontrado");
    }

    StandInResponse criar(const StandInRequest &r, const QJsonObject &corpo)
    {
        // The members in the order the interface fixes, each once.
        static const QStringList ordem{u"valor"_s, u"tipo_transacao"_s, u"descricao"_s, u"texto_instrucao"_s,
                                       u"identificador_externo"_s, u"identificador_movimento"_s, u"enviar_qr_code"_s,
                                       u"tag"_s};
        qsizetype ultimo = -1;
        for (const QString &m : ordem) {
            // Searched in the raw text, because a QJsonObject does not keep the order of the
            // members. The pattern has no space before the colon. A missing member gives -1, which
            // is never above `ultimo`, so it fails the same test as one out of order.
            const qsizetype p = r.body.indexOf("\"" + m.toUtf8() + "\":");
            if (p <= ultimo)
                return StandInResponse::json(422, R"({"erro":"membros fora de ordem ou ausentes"})");
            ultimo = p;
        }
        const QString valor = corpo.value(u"valor"_s).toString();
        // The amount comes as a string of whole cents: "1990" is accepted, while "0", "0199" and
        // "19.90" are not.
        static const QRegularExpression centavos(u"^[1-9][0-9]*$"_s);
        static const QRegularExpression guid(u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"_s);
        static const QRegularExpression movimento(u"^pdv-[0-9]{17}$"_s);
        if (!centavos.match(valor).hasMatch() || corpo.value(u"tipo_transacao"_s).toString() != u"pixCashin"_s ||
            !guid.match(corpo.value(u"identificador_externo"_s).toString()).hasMatch() ||
            !movimento.match(corpo.value(u"identificador_movimento"_s).toString()).hasMatch() ||
            corpo.value(u"enviar_qr_code"_s) != QJsonValue(true) || corpo.value(u"tag"_s) != QJsonValue(QJsonArray()))
            return StandInResponse::json(422, R"({"erro":"payload inválido"})");
        // Padded to six digits: the first charge is inv000001.
        const QString id = u"inv%1"_s.arg(++cobrancas, 6, 10, QLatin1Char('0'));
        consultas.insert(id, 0);
        const qint64 c = valor.toLongLong();
        ultimoBrcode = textoDePagamento(u"gw.standin.test/qr/"_s + id,
                                        u"%1.%2"_s.arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')));
        QJsonObject cobranca{{opcoes.membroDoId, id}, {u"brcode"_s, ultimoBrcode}, {u"status"_s, u"CREATED"_s}};
        // The options vary the shape of the answer: the names of the ID and image members, an
        // image with or without the data URI prefix, and the charge bare or inside "data". An
        // empty image name leaves the picture out, so a client has the text alone to draw from.
        if (!opcoes.membroDaImagem.isEmpty()) {
            const QString b64 = QString::fromLatin1(PngDoQRCode(ultimoBrcode).toBase64());
            cobranca.insert(opcoes.membroDaImagem, opcoes.dataUri ? u"data:image/png;base64,"_s + b64 : b64);
        }
        return StandInResponse::json(200, json(opcoes.dentroDeData ? QJsonObject{{u"data"_s, cobranca}} : cobranca));
    }
};

PixGatewayStandIn::PixGatewayStandIn() : PixGatewayStandIn(Opcoes{}) {}

PixGatewayStandIn::PixGatewayStandIn(const Opcoes &opcoes) : m_estado(std::make_shared<Estado>())
{
    m_estado->opcoes = opcoes;
    m_http = std::make_unique<StandInServer>();
    // Weak for the same reason as in the provider: the handler must not keep the state alive.
    std::weak_ptr<Estado> estado = m_estado;
    m_http->setHandler([estado](const StandInRequest &r) {
        if (auto e = estado.lock())
            return e->atender(r);
        return StandInResponse::text(503, "parado");
    });
}

PixGatewayStandIn::~PixGatewayStandIn() = default;

QString PixGatewayStandIn::base() const
{
    return m_http->url(u"/"_s);
}

StandInServer &PixGatewayStandIn::http()
{
    return *m_http;
}

void PixGatewayStandIn::roteiro(const QStringList &status)
{
    QMutexLocker l(&m_estado->trava);
    m_estado->roteiro = status;
}

void PixGatewayStandIn::interceptar(std::function<std::optional<StandInResponse>(const StandInRequest &)> f)
{
    QMutexLocker l(&m_estado->trava);
    m_estado->interceptor = std::move(f);
}

// Compares the whole path, so "/bt/pix" counts the charges asked for and not the queries under
// "/bt/pix/dinamico/consulta".
int PixGatewayStandIn::pedidos(const QByteArray &caminho) const
{
    int n = 0;
    for (const StandInRequest &r : m_http->requests())
        n += r.path == caminho;
    return n;
}

// The text of the newest charge, to compare with what a client shows; empty before the first one.
QString PixGatewayStandIn::ultimoBrcode() const
{
    QMutexLocker l(&m_estado->trava);
    return m_estado->ultimoBrcode;
}

} // namespace vx::test
