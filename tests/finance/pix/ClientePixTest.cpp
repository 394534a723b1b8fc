#include "finance/pix/PSPGerenciaNet.h"
#include "finance/pix/PixCD.h"
#include "finance/pix/PixErros.h"
#include "finance/pix/PixJson.h"
#include "tests/finance/pix/PixArtefatos.h"
#include "tests/support/PixStandIn.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <zlib.h>

using namespace vx;
using namespace vx::pix;
using namespace vx::test;
using namespace Qt::StringLiterals;

namespace {

// A clock that stands still until a test moves agora. The component and the provider are built on
// the same instance, so one assignment ages the token for both without any waiting.
class RelogioDeTeste final : public Clock
{
public:
    QDateTime agora = QDateTime::currentDateTime();
    QDateTime now() const override { return agora; }
};

// Reads the whole file as bytes. A file that cannot be opened reads as an empty array, which is
// why the credential test asserts that the log has text before it looks for what must be absent.
QByteArray lerArquivo(const QString &nome)
{
    QFile f(nome);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The texts of the log file's lines, without the time before them.
QStringList linhasEscritas(const QString &arquivo)
{
    QStringList escritas;
    // The log ends its lines with CRLF, so splitting at LF leaves a CR to chop. The empty piece
    // after the last LF is skipped, like anything of 24 bytes or less. A 30-byte line gives 6
    // bytes after the time, and 5 once the CR is gone.
    for (const QByteArray &l : lerArquivo(arquivo).split('\n'))
        if (l.size() > 24)
            escritas << QString::fromLatin1(l.mid(24)).chopped(l.endsWith('\r') ? 1 : 0);
    return escritas;
}

// The component and the GerenciaNet provider set up as the counter sets
// them, pointed at the stand-in's host.
class ClientePix : public ::testing::Test
{
protected:
    explicit ClientePix(const PixPspStandIn::Opcoes &opcoes = {}) : psp(opcoes)
    {
        qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
        qputenv("VENDRIX_PIX_GERENCIANET_HOMOLOGACAO", psp.servidor().toUtf8());
        // Production is somewhere else: a request that goes there fails.
        qputenv("VENDRIX_PIX_GERENCIANET_PRODUCAO", "https://127.0.0.1:9");
        // In milliseconds: ten seconds leaves room for a slow machine, and the test of the time
        // limit lowers it to 300.
        cd.TimeOut = 10000;
        cd.ArqLOG = log.filePath(u"Log.txt"_s);
        cd.Recebedor().setNome(u"Loja do Teste"_s);
        cd.Recebedor().setCidade(u"Curitiba"_s);
        // The provider has to be attached before its first request; without a component
        // PrepararHTTP raises an exception.
        cd.setPSP(&gn);
        gn.setChavePIX(u"123e4567-e12b-12d1-a456-426655440000"_s);
        gn.setClientID(u"vendrix-loja"_s);
        gn.setClientSecret(u"segredo-de-teste"_s);
        gn.setArquivoPFX(TestPki::instance().clientPkcs12File());
        gn.setSenhaPFX(TestPki::clientPkcs12Password());
    }
    ~ClientePix() override
    {
        // Back to no address at all, as every test starts.
        qunsetenv("VENDRIX_EXTRA_CA");
        qputenv("VENDRIX_PIX_GERENCIANET_HOMOLOGACAO", "");
        qputenv("VENDRIX_PIX_GERENCIANET_PRODUCAO", "");
    }

    // Fills the request record for one immediate charge that lasts 3600 seconds. It has to run
    // before every create, since a create empties the record and refuses an empty one. The raw
    // amount counts ten-thousandths, so 105000 is sent as "10.50".
    void solicitar(Currency valor = Currency::fromRaw(105000))
    {
        TVIVoPIXCobSolicitada &s = gn.epCob().CobSolicitada();
        s.Clear();
        s.setChave(gn.ChavePIX());
        s.calendario().setExpiracao(3600);
        s.valor().setOriginal(valor);
    }

    // Creates a charge whose txid the provider chooses and returns that txid, asking for a token
    // on the way if none is held. It uses EXPECT rather than ASSERT because ASSERT leaves by a
    // plain return, which a function with a result cannot do; after a failure the test therefore
    // goes on.
    QString criar()
    {
        solicitar();
        EXPECT_TRUE(gn.epCob().CriarCobrancaImediata({})) << gn.epCob().Problema().AsJSON().toStdString();
        return gn.epCob().CobGerada().txId();
    }

    PixPspStandIn psp;
    // Members are destroyed in reverse order: gn first, then cd, and the clock after both. The
    // clock has to stay above them, since both are constructed from it and may still ask it for
    // the time.
    RelogioDeTeste relogio;
    QTemporaryDir log;
    // Lines a test's log handler gathers; it outlives the component, whose
    // last line comes when the provider is freed.
    QStringList linhas;
    TVIVoPixCD cd{relogio};
    TVIVoPSPGerenciaNet gn{relogio};
};

class ClientePixSemCopiaECola : public ClientePix
{
protected:
    ClientePixSemCopiaECola() : ClientePix(PixPspStandIn::Opcoes{.copiaECola = false}) {}
};

class ClientePixGzip : public ClientePix
{
protected:
    ClientePixGzip() : ClientePix(PixPspStandIn::Opcoes{.gzip = true}) {}
};

// Tokens last 300 seconds here instead of the 3600 the other tests count on.
class ClientePixTokenCurto : public ClientePix
{
protected:
    ClientePixTokenCurto() : ClientePix(PixPspStandIn::Opcoes{.validadeToken = 300}) {}
};

} // namespace

TEST_F(ClientePix, CreateQueryAndReviseACharge)
{
    // The script gives the status each query finds: the first sees ATIVA, the second CONCLUIDA.
    // The two queries below depend on that order.
    psp.roteiro({u"ATIVA"_s, u"CONCLUIDA"_s});
    solicitar();
    gn.epCob().CobSolicitada().devedor().setCpf(u"52998224725"_s);
    gn.epCob().CobSolicitada().devedor().setNome(u"Maria da Silva"_s);
    ASSERT_TRUE(gn.epCob().CriarCobrancaImediata({})) << gn.epCob().Problema().AsJSON().toStdString();
    EXPECT_TRUE(gn.epCob().CobSolicitada().IsEmpty()) << "the request is emptied by every create";
    const QString txid = gn.epCob().CobGerada().txId();
    EXPECT_EQ(txid, psp.ultimoTxid());
    EXPECT_EQ(gn.epCob().CobGerada().status(), TVIVoPIXStatusCobranca::stcATIVA);
    EXPECT_TRUE(gn.epCob().CobGerada().pixCopiaECola().startsWith(u"000201"_s));
    RegistrarPayload(u"copia e cola do provedor"_s, gn.epCob().CobGerada().pixCopiaECola());

    // Kept as a copy, because the queries further down replace the last request.
    const StandInRequest criado = psp.http().lastRequest();
    EXPECT_EQ(criado.method, "POST");
    EXPECT_EQ(criado.path, "/v2/cob");
    // The body is compared as exact text, so the order of the fields and the amount with two
    // decimals count as well as the values. Fields that were not set do not appear.
    EXPECT_EQ(criado.body, R"({"calendario":{"expiracao":3600},"devedor":{"cpf":"52998224725","nome":"Maria da Silva"},)"
                           R"("valor":{"original":"10.50"},"chave":"123e4567-e12b-12d1-a456-426655440000"})");
    EXPECT_EQ(criado.header("Content-Type"), "application/json");
    EXPECT_EQ(criado.header("Accept-Encoding"), "gzip, compress, deflate");
    EXPECT_TRUE(criado.header("Authorization").startsWith("Bearer tok-1-"));
    EXPECT_EQ(criado.clientCertificate, u"Cliente de teste"_s);
    // The name is searched for in the list because the value expected is empty: the header must be
    // there and hold nothing, and comparing the value alone would not show that it was sent.
    bool parceiro = false;
    for (const auto &h : criado.headers)
        parceiro |= h.first.compare("x-partner-token", Qt::CaseInsensitive) == 0 && h.second.isEmpty();
    EXPECT_TRUE(parceiro) << "x-partner-token goes on every request, also empty";

    ASSERT_TRUE(gn.epCob().ConsultarCobrancaImediata(txid));
    EXPECT_EQ(gn.epCob().CobCompleta().status(), TVIVoPIXStatusCobranca::stcATIVA);
    EXPECT_TRUE(psp.http().lastRequest().query.isEmpty()) << "revision 0 sends no revisao";
    // With a revision other than 0 the query parameter appears. This is also the second query of
    // the script, so the charge now comes back as paid, with its one Pix.
    ASSERT_TRUE(gn.epCob().ConsultarCobrancaImediata(txid, 2));
    EXPECT_EQ(psp.http().lastRequest().query, "revisao=2");
    EXPECT_EQ(gn.epCob().CobCompleta().status(), TVIVoPIXStatusCobranca::stcCONCLUIDA);
    ASSERT_EQ(gn.epCob().CobCompleta().pix().Count(), 1);
    EXPECT_EQ(gn.epCob().CobCompleta().pix()[0].endToEndId().size(), 32);

    const QString outro = criar();
    gn.epCob().CobRevisada().setStatus(TVIVoPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
    ASSERT_TRUE(gn.epCob().RevisarCobrancaImediata(outro)) << gn.epCob().Problema().AsJSON().toStdString();
    EXPECT_EQ(psp.http().lastRequest().method, "PATCH");
    EXPECT_EQ(psp.http().lastRequest().body, R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})");
    EXPECT_EQ(gn.epCob().CobGerada().status(), TVIVoPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
    EXPECT_EQ(gn.epCob().CobGerada().revisao(), 1);
    EXPECT_EQ(psp.tokensEmitidos(), 1) << "one token served every request";
}

TEST_F(ClientePix, ATxIdOfOurOwnIsPut)
{
    // With a txid of the caller's own the charge is created by PUT on that txid's path, where an
    // empty txid gives a POST on the collection.
    const QString txid = u"VendrixPedido000000000000000001"_s;
    solicitar();
    ASSERT_TRUE(gn.epCob().CriarCobrancaImediata(txid)) << gn.epCob().Problema().AsJSON().toStdString();
    EXPECT_EQ(psp.http().lastRequest().method, "PUT");
    EXPECT_EQ(psp.http().lastRequest().path, "/v2/cob/" + txid.toLatin1());
    EXPECT_EQ(gn.epCob().CobGerada().txId(), txid);

    // The record is filled again because the first create emptied it; otherwise the call would
    // raise an exception instead of reaching the provider.
    solicitar();
    EXPECT_FALSE(gn.epCob().CriarCobrancaImediata(txid)) << "the provider refuses a second charge with the txid";
    EXPECT_EQ(gn.epCob().Problema().status(), 400);
    // The charge of the successful create is gone: the answer records are emptied for each
    // operation, so a failure cannot be mistaken for the earlier success.
    EXPECT_TRUE(gn.epCob().CobGerada().IsEmpty());

    // A path parameter is percent-encoded, so it stays one segment.
    EXPECT_FALSE(gn.epCob().ConsultarCobrancaImediata(u"a b/c"_s));
    EXPECT_EQ(psp.http().lastRequest().target, "/v2/cob/a%20b%2Fc");
    EXPECT_EQ(gn.epCob().Problema().status(), 404);
    EXPECT_EQ(gn.epCob().Problema().title(), u"Não Encontrado"_s);
}

TEST_F(ClientePix, TheTokenIsReusedThenRenewedBeforeItExpires)
{
    criar();
    // The token was issued for 3600 seconds and 3480 have now passed, so 120 remain. Another 90
    // seconds leave 30, and there the token is renewed. The margin therefore lies between those
    // two values, and the new expiry counts from the moment of renewal.
    relogio.agora = relogio.agora.addSecs(3600 - 120);
    criar();
    EXPECT_EQ(psp.tokensEmitidos(), 1) << "two minutes before the end the token still serves";
    relogio.agora = relogio.agora.addSecs(90);
    criar();
    EXPECT_EQ(psp.tokensEmitidos(), 2) << "thirty seconds before the end a new one is asked for";
    EXPECT_EQ(gn.ValidadeToken(), relogio.agora.addSecs(3600));
}

TEST_F(ClientePixTokenCurto, AShortLivedTokenIsNotRenewedTheMomentItComes)
{
    // The clock does not move between the two charges, so the full 300 seconds remain at the
    // second. A renewal margin as long as the token's life would fetch a new one for every
    // request.
    criar();
    criar();
    EXPECT_EQ(psp.tokensEmitidos(), 1);
}

TEST_F(ClientePix, ARevokedTokenIsReplacedAndTheRequestRetriedOnce)
{
    const QString txid = criar();
    // The client still believes in its token, since the clock has not moved. It learns of the loss
    // from a 401, fetches a second token and sends the same GET again, hence two tokens and two
    // GETs.
    psp.revogarTokens();
    ASSERT_TRUE(gn.epCob().ConsultarCobrancaImediata(txid)) << gn.epCob().Problema().AsJSON().toStdString();
    EXPECT_EQ(psp.tokensEmitidos(), 2);
    EXPECT_EQ(psp.pedidos("GET", "/v2/cob/"), 2);

    // A provider that keeps answering 401: one retry, then the problem.
    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.path.startsWith("/v2/"))
            return StandInResponse::json(401, R"({"type":"x","title":"Não autorizado","status":401,"detail":"negado"})");
        return std::nullopt;
    });
    EXPECT_FALSE(gn.epCob().ConsultarCobrancaImediata(txid));
    EXPECT_EQ(psp.pedidos("GET", "/v2/cob/"), 4);
    EXPECT_EQ(gn.epCob().Problema().status(), 401);
    EXPECT_EQ(gn.epCob().Problema().detail(), u"negado"_s);
    EXPECT_FALSE(gn.Autenticado()) << "the next request authenticates again";
}

TEST_F(ClientePix, TheClientCertificateIsRequired)
{
    gn.setArquivoPFX({});
    solicitar();
    try {
        gn.epCob().CriarCobrancaImediata({});
        FAIL() << "a charge without a client certificate";
    } catch (const EVIVoPixHttpException &e) {
        EXPECT_TRUE(e.message().startsWith(u"Erro HTTP: 0, Metodo: POST, URL: "_s + psp.servidor() + u"/oauth/token"_s))
            << e.message().toStdString();
    }
    EXPECT_EQ(psp.http().requestCount(), 0);

    // Content given from memory takes the place of the file name, and the password set by the
    // fixture still applies to it.
    gn.setPFX(lerArquivo(TestPki::instance().clientPkcs12File()));
    EXPECT_TRUE(gn.ArquivoPFX().isEmpty());
    criar();
    EXPECT_EQ(psp.http().lastRequest().clientCertificate, u"Cliente de teste"_s) << "the PKCS#12 content from memory";

    // The token of the charge just created is still held, so it is the charge request itself that
    // fails on the unusable certificate. That is reported through Problema() and a false result,
    // not through an exception.
    gn.setSenhaPFX(u"errada"_s);
    solicitar();
    EXPECT_FALSE(gn.epCob().CriarCobrancaImediata({}));
    EXPECT_EQ(gn.epCob().Problema().title(), u"Não foi possível usar o certificado do cliente."_s);
}

TEST_F(ClientePix, RedirectsStayWithTheSameServer)
{
    // Creating a charge first also fetches the token. The cases below count requests, and a token
    // request among them would spoil the counts.
    const QString txid = criar();
    const QByteArray porta = QByteArray::number(psp.http().port());
    // One redirection: the first request's method, the Location sent with the code, whether the
    // client follows it, and the method of the second request if it does.
    struct Caso
    {
        const char *nome;
        int codigo;
        QByteArray metodo, destino; // the location sent
        bool segue;
        QByteArray metodoSeguinte;
    };
    // Scheme, host name and port must all match the first request for the redirection to be
    // followed; another name for the same machine does not count. A relative address is resolved
    // first: the txid alone replaces the last segment of /v2/cob/txid. POST turns into GET on 301
    // and 302 and stays on 307, while PATCH stays on 302 and turns into GET on 303.
    const Caso casos[] = {
        {"302 to a POST goes on as GET", 302, "POST", "/v2/cob?movido=1", true, "GET"},
        {"307 keeps the POST", 307, "POST", "/v2/cob?movido=1", true, "POST"},
        {"303 to a GET", 303, "GET", "/v2/cob/" + txid.toLatin1() + "?movido=1", true, "GET"},
        {"301 with a full address on the same server", 301, "GET",
         "https://127.0.0.1:" + porta + "/v2/cob/" + txid.toLatin1() + "?movido=1", true, "GET"},
        {"another host name", 302, "GET", "https://localhost:" + porta + "/v2/cob/" + txid.toLatin1(), false, {}},
        {"plain HTTP", 302, "GET", "http://127.0.0.1:" + porta + "/v2/cob/" + txid.toLatin1(), false, {}},
        {"another port", 307, "GET", "https://127.0.0.1:1/v2/cob/" + txid.toLatin1(), false, {}},
        {"an address without its scheme", 302, "GET", "//127.0.0.1:" + porta + "/v2/cob/" + txid.toLatin1() + "?movido=1",
         true, "GET"},
        {"a path beside the current one", 307, "GET", txid.toLatin1() + "?movido=1", true, "GET"},
        {"a www. address is another server", 302, "GET", "www.127.0.0.1.nip.io/v2/cob/" + txid.toLatin1() + "?movido=1",
         false, {}},
        {"301 to a POST goes on as GET", 301, "POST", "/v2/cob?movido=1", true, "GET"},
        {"a location cut at its first semicolon", 307, "POST", "/v2/cob?movido=1 ; rel=novo", true, "POST"},
        {"302 keeps a PATCH", 302, "PATCH", "/v2/cob/" + txid.toLatin1() + "?movido=1", true, "PATCH"},
        {"303 turns a PATCH into GET", 303, "PATCH", "/v2/cob/" + txid.toLatin1() + "?movido=1", true, "GET"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = psp.http().requestCount();
        std::atomic<bool> desviado{false};
        psp.interceptar([&](const StandInRequest &r) -> std::optional<StandInResponse> {
            if (r.path.startsWith("/v2/cob") && !r.query.contains("movido") && !desviado.exchange(true))
                return StandInResponse{c.codigo, {{"Location", c.destino}}, {}};
            return std::nullopt;
        });
        // The results of the calls are ignored on purpose: a POST turned into a GET on the
        // collection need not give a charge. What counts is which requests arrived.
        if (c.metodo == "POST") {
            solicitar();
            gn.epCob().CriarCobrancaImediata({});
        } else if (c.metodo == "PATCH") {
            gn.epCob().CobRevisada().setSolicitacaoPagador(u"Pedido revisto"_s);
            gn.epCob().RevisarCobrancaImediata(txid);
        } else {
            gn.epCob().ConsultarCobrancaImediata(txid);
        }
        // Cuts off the requests of the earlier cases, so index 0 is the diverted request and index
        // 1 the one that followed it.
        const QList<StandInRequest> pedidos = psp.http().requests().mid(antes);
        // A refused redirection ends as a problem carrying the redirection's own code, with a
        // detail that begins by saying it was refused.
        if (!c.segue) {
            ASSERT_EQ(pedidos.size(), 1) << "nothing goes to the other address";
            EXPECT_EQ(gn.epCob().Problema().status(), c.codigo);
            EXPECT_TRUE(gn.epCob().Problema().detail().startsWith(u"Redirecionamento recusado para "_s));
            continue;
        }
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_EQ(pedidos[1].method, c.metodoSeguinte);
        EXPECT_TRUE(pedidos[1].query.contains("movido=1"));
        EXPECT_FALSE(pedidos[1].query.contains("rel")) << pedidos[1].query.toStdString();
        EXPECT_TRUE(pedidos[1].header("Authorization").startsWith("Bearer "));
        EXPECT_EQ(pedidos[0].method, c.metodo);
        // A method that is kept must carry the same body again. A request turned into GET must
        // carry none.
        if (c.metodoSeguinte != "GET")
            EXPECT_EQ(pedidos[1].body, pedidos[0].body);
        else
            EXPECT_TRUE(pedidos[1].body.isEmpty());
    }

    // The counter starts at 0 and is checked before each redirection: eleven
    // are followed, the twelfth is not.
    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.path.startsWith("/v2/cob/"))
            return StandInResponse::redirect("/v2/cob/" + r.path.mid(8) + "?n=" + QByteArray::number(r.query.size()));
        return std::nullopt;
    });
    const int antes = psp.http().requestCount();
    EXPECT_FALSE(gn.epCob().ConsultarCobrancaImediata(txid));
    EXPECT_EQ(psp.http().requestCount() - antes, 12);
    EXPECT_EQ(gn.epCob().Problema().status(), 302);
}

TEST_F(ClientePixGzip, PackedAnswersAreUnpacked)
{
    const QString txid = criar();
    ASSERT_TRUE(gn.epCob().ConsultarCobrancaImediata(txid));
    EXPECT_EQ(gn.epCob().CobCompleta().txId(), txid);

    // The same bytes without "Content-Encoding" are taken as they are, and
    // do not read as a charge.
    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.method == "GET")
            return StandInResponse{200, {{"Content-Type", "application/json"}}, QByteArray::fromHex("1f8b0800000000000203abae050043bfa6a302000000")};
        return std::nullopt;
    });
    EXPECT_FALSE(gn.epCob().ConsultarCobrancaImediata(txid));
    EXPECT_EQ(gn.epCob().Problema().title(), u"Resposta inválida do PSP"_s);
}

TEST(PixDescompactar, ArchivesByTheirFirstBytes)
{
    const QByteArray texto = R"({"status":"ATIVA"})";
    // The window argument chooses the wrapping zlib writes: 16 + MAX_WBITS gives gzip, MAX_WBITS a
    // zlib header, and the negative value bare deflate data, which is what a zip entry holds.
    auto comprimir = [&](int janela) { return Compactar(texto, janela); };
    const QByteArray cru = comprimir(-MAX_WBITS);
    // One zip entry: the local header, then the deflated bytes.
    QByteArray zip = QByteArray("PK\x03\x04", 4) + QByteArray::fromHex("1400000008000000000000000000") +
                     QByteArray(4, '\0') + QByteArray(4, '\0') + QByteArray::fromHex("01000000") + "x" + cru;
    const qint32 tamanho = qint32(cru.size());
    // Writes the length of the packed data into the entry's header at offset 18, after the 4 bytes
    // of the mark and the 14 that follow, lowest byte first. A length of 300, for example, is
    // stored as 2C 01 00 00. The length is known only after packing, so the header is filled in
    // last.
    for (int i = 0; i < 4; ++i)
        zip[18 + i] = char((tamanho >> (8 * i)) & 0xFF);
    EXPECT_EQ(DescompactarResposta(comprimir(16 + MAX_WBITS), 1024), texto);
    EXPECT_EQ(DescompactarResposta(comprimir(MAX_WBITS), 1024), texto);
    EXPECT_EQ(DescompactarResposta(zip, 1024), texto);
    EXPECT_EQ(DescompactarResposta(texto, 1024), texto) << "plain bytes stay as they are";
    // The text is 18 bytes long, so a limit of 10 is passed while unpacking, and that raises an
    // exception rather than giving a shortened text. An archive cut off after 12 bytes raises one
    // too.
    EXPECT_THROW(DescompactarResposta(comprimir(16 + MAX_WBITS), 10), EVIVoPixHttpException) << "bounded";
    EXPECT_THROW(DescompactarResposta(comprimir(16 + MAX_WBITS).left(12), 1024), EVIVoPixHttpException);
}

TEST_F(ClientePix, UnexpectedAnswersBecomeProblems)
{
    const QString txid = criar();
    struct Caso
    {
        const char *nome;
        StandInResponse resposta;
        int status;
        QString titulo, detalhe;
    };
    // The title falls back to the reason phrase of the HTTP answer when there is no problem
    // document, and the detail falls back to the body as received. Text that is not valid UTF-8 is
    // read as Latin-1. In "Cobran\xe7" the literal is split before the "a", because a hex escape
    // takes in every hex digit that follows and would swallow that letter.
    const Caso casos[] = {
        {"400 with an empty body", {400, {}, {}}, 400, u"Bad Request"_s, QString()},
        {"500 that is no JSON", StandInResponse::text(500, "quebrou"), 500, u"Internal Server Error"_s, u"quebrou"_s},
        {"a problem document without detail", StandInResponse::json(503, R"({"type":"t","title":"Fora do ar","status":503})"),
         503, u"Fora do ar"_s, QString::fromUtf8(R"({"type":"t","title":"Fora do ar","status":503})")},
        {"a problem document in single-byte text",
         StandInResponse::json(400, "{\"type\":\"t\",\"title\":\"Cobran\xe7" "a\",\"status\":400,\"detail\":\"inv\xe1lida\"}"), 400,
         u"Cobrança"_s, u"inválida"_s},
        {"a problem document", StandInResponse::json(403, R"({"type":"t","title":"Acesso negado","status":403,"detail":"sem escopo"})"),
         403, u"Acesso negado"_s, u"sem escopo"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        psp.interceptar([&](const StandInRequest &r) -> std::optional<StandInResponse> {
            if (r.method == "GET")
                return c.resposta;
            return std::nullopt;
        });
        EXPECT_FALSE(gn.epCob().ConsultarCobrancaImediata(txid));
        // No charge may be left in the record that a caller reads after a query, whatever form the
        // error took.
        EXPECT_TRUE(gn.epCob().CobCompleta().IsEmpty());
        EXPECT_EQ(gn.epCob().Problema().status(), c.status);
        EXPECT_EQ(gn.epCob().Problema().title(), c.titulo);
        EXPECT_EQ(gn.epCob().Problema().detail(), c.detalhe);
    }

    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.method == "GET") {
            StandInResponse lenta = StandInResponse::json(200, "{}");
            // The answer comes after 3000 ms and the limit below is 300 ms, so the client gives up
            // long before it. With no HTTP answer there is no code, and the problem's status is 0.
            lenta.delayMs = 3000;
            return lenta;
        }
        return std::nullopt;
    });
    cd.TimeOut = 300;
    EXPECT_FALSE(gn.epCob().ConsultarCobrancaImediata(txid));
    EXPECT_EQ(gn.epCob().Problema().status(), 0);
    EXPECT_TRUE(gn.epCob().Problema().title().startsWith(u"Tempo de espera esgotado"_s))
        << gn.epCob().Problema().title().toStdString();
}

TEST_F(ClientePixSemCopiaECola, TheComponentBuildsTheMissingPaymentText)
{
    criar();
    const QString texto = gn.epCob().CobGerada().pixCopiaECola();
    // The component builds the text from the charge's location. In 62070503*** field 62 has length
    // 07 and holds subfield 05 with length 03 and the value ***, which makes 2 + 2 + 3 = 7
    // characters. The amount 10.50 would have appeared as field 54 with length 05.
    EXPECT_TRUE(texto.contains(PixPspStandIn::prefixoDeLocation())) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"62070503***"_s));
    EXPECT_FALSE(texto.contains(u"5405"_s)) << "no amount";
    RegistrarPayload(u"copia e cola do componente"_s, texto);

    // The receiver's name is needed for the text. Without it the create still succeeds, as criar()
    // checks, and just the text is missing.
    cd.Recebedor().setNome({});
    criar();
    EXPECT_TRUE(gn.epCob().CobGerada().pixCopiaECola().isEmpty()) << "without a receiver name the text stays empty";
}

TEST_F(ClientePix, TheListOfChargesGoesInUtc)
{
    criar();
    // Eight o'clock at three hours behind UTC is 11:00 UTC, which is what the query has to carry.
    // The end, a day later, is shifted by the same three hours.
    const QDateTime inicio(QDate(2024, 5, 1), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600);
    ASSERT_TRUE(gn.epCob().ConsultarCobrancas(inicio, inicio.addDays(1), u"529.982.247-25"_s, true,
                                              TVIVoPIXStatusCobranca::stcATIVA, 2, 50))
        << gn.epCob().Problema().AsJSON().toStdString();
    const StandInRequest r = psp.http().lastRequest();
    EXPECT_EQ(r.queryValue(u"inicio"_s), u"2024-05-01T11:00:00.000Z"_s);
    EXPECT_EQ(r.queryValue(u"fim"_s), u"2024-05-02T11:00:00.000Z"_s);
    EXPECT_EQ(r.queryValue(u"cpf"_s), u"52998224725"_s);
    EXPECT_EQ(r.queryValue(u"locationPresente"_s), u"true"_s);
    EXPECT_EQ(r.queryValue(u"status"_s), u"ATIVA"_s);
    EXPECT_EQ(r.queryValue(u"paginacao.paginaAtual"_s), u"2"_s);
    EXPECT_EQ(gn.epCob().CobsConsultadas().cobs().Count(), 1);
    // Eleven digits are taken as a CPF, and its check digits are verified: nine ones call for 11
    // at the end, not 12.
    EXPECT_THROW(gn.epCob().ConsultarCobrancas(inicio, inicio, u"11111111112"_s), EVIVoPixException);
}

TEST_F(ClientePix, TheLogShowsNoCredential)
{
    // Starts from an empty log at the most detailed level, where headers and bodies are written
    // and a credential would be most likely to show.
    QFile::remove(cd.ArqLOG);
    cd.NivelLog = 4;
    QStringList vistas;
    cd.QuandoGravarLog = [&](const QString &linha, bool &) { vistas << linha; };
    const QString txid = criar();
    gn.epCob().ConsultarCobrancaImediata(txid);
    const QString arquivo = QString::fromLatin1(lerArquivo(cd.ArqLOG));
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(vistas.size(), arquivo.count(u"\r\n"_s)) << "every line is offered to the handler first";
    EXPECT_TRUE(arquivo.contains(u"Authorization: ********"_s));
    EXPECT_TRUE(arquivo.contains(u"\"access_token\":\"********\""_s));
    EXPECT_TRUE(arquivo.contains(u"ResultCode: 201 - Created"_s));
    // The secret, the certificate's password, the start of the token, and the base64 form in which
    // id and secret travel in the token request. The last one has to be searched for on its own,
    // since the plain secret does not appear in it.
    for (const QString &segredo : {u"segredo-de-teste"_s, TestPki::clientPkcs12Password(), u"tok-1-"_s,
                                   QString::fromLatin1(QByteArray("vendrix-loja:segredo-de-teste").toBase64())})
        EXPECT_FALSE(arquivo.contains(segredo)) << segredo.toStdString();

    // The handler holds a reference to the local list vistas, while the component lives on after
    // the test body and writes its last line when it is torn down. Left in place, the handler
    // would then write to a list that is gone.
    cd.QuandoGravarLog = nullptr;
    QTemporaryDir outro;
    cd.ArqLOG = outro.filePath(u"nao/existe/Log.txt"_s);
    EXPECT_NO_THROW(criar()) << "a log that cannot be written stops nothing";
}

TEST_F(ClientePix, TheComponentsOwnRules)
{
    // A refused key leaves the former key and its type as they were, so a failed setter does not
    // leave the provider without a key.
    try {
        gn.setChavePIX(u"não é chave"_s);
        FAIL();
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"Chave Inválida: não é chave"_s);
    }
    EXPECT_EQ(gn.ChavePIX(), u"123e4567-e12b-12d1-a456-426655440000"_s);
    EXPECT_EQ(gn.TipoChave(), TVIVoPIXTipoChave::tchAleatoria);

    criar();
    gn.setClientSecret(u"segredo-de-teste"_s);
    EXPECT_TRUE(gn.Autenticado()) << "the same secret again changes nothing";
    // A different secret makes the provider drop its token. Other tests rely on this: they set
    // another secret and then the right one again, which leaves the settings unchanged but forces
    // a new token request.
    gn.setClientSecret(u"outro"_s);
    EXPECT_FALSE(gn.Autenticado());
    EXPECT_EQ(gn.ClientSecret(), u"outro"_s);

    gn.epCob().CobSolicitada().Clear();
    try {
        gn.epCob().CriarCobrancaImediata({});
        FAIL();
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"Objeto CobSolicitada não preenchido"_s);
    }
    try {
        // A txid of nothing but blanks counts as missing, and an empty one is refused by the query
        // as well. These are mistakes of the calling program, so they are raised instead of being
        // put into Problema().
        gn.epCob().RevisarCobrancaImediata(u"  "_s);
        FAIL();
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"Parâmetros txid inválido ou não informado"_s);
    }
    EXPECT_THROW(gn.epCob().ConsultarCobrancaImediata({}), EVIVoPixException);

    // The base class can be created and attached, but it knows no address of a provider. Before it
    // is attached the first complaint is the missing component; afterwards it is the address
    // method a subclass has to supply.
    TVIVoPSP base;
    TVIVoPixCD outro;
    try {
        base.PrepararHTTP();
        FAIL();
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"Componente VIVoPSP não atribuido"_s);
    }
    outro.setPSP(&base);
    // Setting the key alone makes the record count as filled, so the create gets past that check
    // and on to the missing address.
    base.epCob().CobSolicitada().setChave(gn.ChavePIX());
    try {
        base.epCob().CriarCobrancaImediata({});
        FAIL();
    } catch (const EVIVoPixHttpException &e) {
        EXPECT_EQ(e.message(), u"Método ObterURLAmbiente não implementado na Classe TVIVoPSP"_s);
    }

    EXPECT_EQ(gn.EscopoParaTexto(gn.Scopes), u"cob.write cob.read pix.write pix.read"_s);
    EXPECT_THROW(cd.Recebedor().setCodCategoriaComerciante(50), EVIVoPixException);
    cd.Recebedor().setCodCategoriaComerciante(9999);
    EXPECT_EQ(cd.Recebedor().CodCategoriaComerciante(), 9999);
}

TEST_F(ClientePix, OnlyProductionGoesToTheProductionHost)
{
    for (const TVIVoPixCDAmbiente a : {TVIVoPixCDAmbiente::ambTeste, TVIVoPixCDAmbiente::ambPreProducao}) {
        cd.Ambiente = a;
        gn.setClientSecret(QString::number(int(a)));
        gn.setClientSecret(u"segredo-de-teste"_s);
        criar();
    }
    EXPECT_EQ(psp.tokensEmitidos(), 2);
    cd.Ambiente = TVIVoPixCDAmbiente::ambProducao;
    // The token has to go here too. With the old one still held, the charge request would fail as
    // a problem, not as the exception expected from a failed token request.
    gn.setClientSecret(u"x"_s);
    gn.setClientSecret(u"segredo-de-teste"_s);
    solicitar();
    EXPECT_THROW(gn.epCob().CriarCobrancaImediata({}), EVIVoPixHttpException) << "the production host is not the stand-in";
    EXPECT_EQ(psp.tokensEmitidos(), 2);
}

TEST_F(ClientePix, GerarTokenHandsOutATokenAndForgetsIt)
{
    QString token;
    QDateTime validade;
    // The token and its expiry are handed to the caller and not kept, so the provider counts as
    // unauthenticated afterwards and its next request needs a token again.
    ASSERT_TRUE(gn.GerarToken(token, validade));
    EXPECT_TRUE(token.startsWith(u"tok-1-"_s));
    EXPECT_EQ(validade, relogio.agora.addSecs(3600));
    EXPECT_FALSE(gn.Autenticado());
    EXPECT_FALSE(gn.ValidadeToken().isValid());

    // A token the application supplies itself.
    gn.OnAntesAutenticar = [&](QString &t, QDateTime &v) {
        t = token;
        v = validade;
    };
    criar();
    EXPECT_EQ(psp.tokensEmitidos(), 1) << "the supplied token served";
}

TEST(PixEndPoint, AnEndpointNeedsItsProviderAndTakesItsCentralBankFlag)
{
    try {
        TVIVoPixEndPointCob semProvedor(nullptr);
        FAIL() << "an endpoint without a provider";
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"Componente VIVoPSP não atribuido"_s);
    }
    // For a provider that follows the central bank's rules the txid is checked in each record that
    // takes one, here refused for its five characters. The check belongs to the records: other
    // tests query with a short txid and the request does go out.
    TVIVoPSPGerenciaNet gn;
    ASSERT_TRUE(gn.IsBacen());
    EXPECT_THROW(gn.epCob().CobGerada().setTxId(u"curto"_s), EVIVoPixException) << "the answer's txid is checked";
    EXPECT_THROW(gn.epCob().CobCompleta().setTxId(u"curto"_s), EVIVoPixException);
    EXPECT_THROW(gn.epCob().CobSolicitada().loc().setTxId(u"curto"_s), EVIVoPixException);
    EXPECT_EQ(gn.epCob().EndPoint(), u"/cob"_s);
}

TEST_F(ClientePix, OnlyTheExpectedCodeIsSuccess)
{
    const QString txid = u"VendrixPedido000000000000000002"_s;
    struct Caso
    {
        const char *nome;
        QByteArray metodo; // intercepted
        int codigo;
        std::function<bool(TVIVoPixEndPointCob &)> operacao;
        bool sucesso;
    };
    // Each case gets the same well-formed charge, so the code alone decides. Create expects 201,
    // by POST and by PUT; revision and query expect 200. Another code from the 2xx range is an
    // error.
    const QByteArray cobranca = R"({"txid":"VendrixPedido000000000000000002","status":"ATIVA","revisao":0})";
    auto criarPost = [this](TVIVoPixEndPointCob &ep) { solicitar(); return ep.CriarCobrancaImediata({}); };
    auto criarPut = [this, txid](TVIVoPixEndPointCob &ep) { solicitar(); return ep.CriarCobrancaImediata(txid); };
    auto revisar = [txid](TVIVoPixEndPointCob &ep) {
        ep.CobRevisada().setStatus(TVIVoPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
        return ep.RevisarCobrancaImediata(txid);
    };
    auto consultar = [txid](TVIVoPixEndPointCob &ep) { return ep.ConsultarCobrancaImediata(txid); };
    const Caso casos[] = {
        {"POST answered 200", "POST", 200, criarPost, false},
        {"PUT answered 200", "PUT", 200, criarPut, false},
        {"PUT answered 201", "PUT", 201, criarPut, true},
        {"PATCH answered 201", "PATCH", 201, revisar, false},
        {"PATCH answered 200", "PATCH", 200, revisar, true},
        {"GET answered 201", "GET", 201, consultar, false},
        {"GET answered 200", "GET", 200, consultar, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        psp.interceptar([&](const StandInRequest &r) -> std::optional<StandInResponse> {
            if (r.method == c.metodo && r.path.startsWith("/v2/"))
                return StandInResponse::json(c.codigo, cobranca);
            return std::nullopt;
        });
        EXPECT_EQ(c.operacao(gn.epCob()), c.sucesso);
        // A query fills CobCompleta, while create and revise fill CobGerada. Both are looked at
        // through the type they share.
        TVIVoPIXCobGerada &lida = c.metodo == "GET" ? static_cast<TVIVoPIXCobGerada &>(gn.epCob().CobCompleta())
                                                    : gn.epCob().CobGerada();
        EXPECT_EQ(lida.txId(), c.sucesso ? txid : QString());
        // Success must also clear the problem of the case before it. On failure the charge that
        // came with the wrong code is kept as text in the problem's detail.
        EXPECT_EQ(gn.epCob().Problema().status(), c.sucesso ? 0 : c.codigo);
        EXPECT_EQ(gn.epCob().Problema().detail(), c.sucesso ? QString() : QString::fromLatin1(cobranca));
    }
}

TEST_F(ClientePix, ARevisionNeedsItsRecordAndItsTxId)
{
    psp.roteiro({u"CONCLUIDA"_s});
    const QString txid = criar();
    const int antes = psp.http().requestCount();
    try {
        // CobRevisada is still empty, so the call stops before anything is sent; the request count
        // taken above proves it.
        gn.epCob().RevisarCobrancaImediata(txid);
        FAIL();
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"Objeto CobRevisada não preenchido"_s);
    }
    EXPECT_EQ(psp.http().requestCount(), antes) << "nothing goes out";
    ASSERT_TRUE(gn.epCob().ConsultarCobrancaImediata(txid));
    gn.epCob().CobRevisada().setStatus(TVIVoPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
    EXPECT_FALSE(gn.epCob().RevisarCobrancaImediata(txid)) << "a paid charge cannot be removed";
    EXPECT_EQ(psp.http().lastRequest().target, "/v2/cob/" + txid.toLatin1());
    EXPECT_EQ(gn.epCob().Problema().status(), 400);
    EXPECT_EQ(gn.epCob().Problema().detail(), u"A cobrança não está ATIVA: CONCLUIDA"_s);
    EXPECT_TRUE(gn.epCob().CobGerada().IsEmpty());
    EXPECT_TRUE(gn.epCob().CobRevisada().IsEmpty()) << "the endpoint empties its records before it sends";
}

TEST_F(ClientePix, TheListOfChargesWithACnpjAndNoFilters)
{
    criar();
    // From midnight, 86399 seconds reach 23:59:59 of the same day. In the query the colons are
    // percent-encoded and the punctuation of the CNPJ is dropped.
    const QDateTime inicio(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC);
    ASSERT_TRUE(gn.epCob().ConsultarCobrancas(inicio, inicio.addSecs(86399), u"11.222.333/0001-81"_s))
        << gn.epCob().Problema().AsJSON().toStdString();
    EXPECT_EQ(psp.http().lastRequest().target, "/v2/cob?inicio=2024-05-01T00%3A00%3A00.000Z&fim=2024-05-01T23%3A59%3A59.000Z"
                                               "&cnpj=11222333000181&locationPresente=false")
        << "no status and no pages when none is asked for";
    EXPECT_EQ(gn.epCob().CobsConsultadas().cobs().Count(), 1);

    cd.QuandoGravarLog = [&](const QString &linha, bool &) { linhas << linha; };
    try {
        // The number has 13 digits here. That is more than the 11 of a CPF, so it is measured as a
        // CNPJ and found one short.
        gn.epCob().ConsultarCobrancas(inicio, inicio, u"11.222.333/0001-8"_s);
        FAIL();
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"CNPJ deve ter 14 caracteres."_s) << "more than 11 digits are a CNPJ";
        EXPECT_TRUE(linhas.contains(u"EVIVoPixException: "_s + e.message())) << "logged before it is raised";
    }
}

TEST_F(ClientePix, EachLineOfTheRequestAtItsLevel)
{
    const QString url = psp.servidor() + u"/v2/cob"_s;
    // A log line and the lowest level at which it is written. Lines whose end depends on the run
    // are compared by their beginning only.
    struct Linha
    {
        QString texto;
        int nivel;
        bool inicio = false; // the line begins so (the rest varies)
    };
    const Linha esperadas[] = {
        {u"CriarCobrancaImediata(  )"_s, 2},
        {u"AcessarEndPoint( POST, /cob )"_s, 2},
        {u"TransmitirHttp( POST, "_s + url + u" )"_s, 2},
        {u"  ResultCode: 201 - Created"_s, 2},
        {u"  ResultCode:201"_s, 2},
        {u"PrepararHTTP"_s, 3},
        {u"Autenticar"_s, 3},
        {u"LimparHTTP"_s, 3},
        {u"ConfigurarHTTP"_s, 3},
        {u"ConfigurarAutenticacao( POST, /cob )"_s, 3},
        {u"ConfigurarHeaders( POST, "_s + url + u" )"_s, 3},
        {u"  Req.Headers:"_s, 3, true},
        {u"  Req.Body:{\"calendario\""_s, 3, true},
        {u"Resp.Body:{"_s, 3, true},
        {u"  RespostaHttp: {"_s, 3, true},
        {u"ConfigurarProxy"_s, 4},
        {u"ConfigurarTimeOut"_s, 4},
        {u"CalcularURLEndPoint( POST, /cob )"_s, 4},
        {u"  "_s + url, 4},
        {u"Http.Sock.SSL.PFX: "_s + TestPki::instance().clientPkcs12File(), 4},
        {u"  Sock.LastError: "_s, 4, true},
        {u"  Resp.Headers:"_s, 4, true},
    };
    // Each line is checked in both directions: it must be there from its level on, and must be
    // missing below it. At level 1 none of the expected lines may appear.
    for (int nivel = 1; nivel <= 4; ++nivel) {
        SCOPED_TRACE(nivel);
        QFile::remove(cd.ArqLOG);
        cd.NivelLog = nivel;
        // Drops the token, so that each round makes both the token request and the charge. Without
        // that the line "Autenticar" would be missing after the first round.
        gn.setClientSecret(u"outro"_s);
        gn.setClientSecret(u"segredo-de-teste"_s);
        criar();
        const QStringList escritas = linhasEscritas(cd.ArqLOG);
        for (const Linha &l : esperadas) {
            SCOPED_TRACE(l.texto.toStdString());
            const bool achada = std::any_of(escritas.cbegin(), escritas.cend(), [&](const QString &e) {
                return l.inicio ? e.startsWith(l.texto) : e == l.texto;
            });
            EXPECT_EQ(achada, nivel >= l.nivel);
        }
    }
}

TEST_F(ClientePix, TheTokenRequestOfTheProvider)
{
    gn.PartinerToken = u"parceiro-7"_s;
    criar();
    // The token request comes first and the charge second. The optional partner token goes with
    // both of them.
    const QList<StandInRequest> pedidos = psp.http().requests();
    ASSERT_EQ(pedidos.size(), 2);
    const StandInRequest &token = pedidos[0];
    EXPECT_EQ(token.method, "POST");
    EXPECT_EQ(token.target, "/oauth/token");
    EXPECT_EQ(token.body, R"({"grant_type":"client_credentials"})");
    EXPECT_EQ(token.header("Content-Type"), "application/json");
    EXPECT_EQ(token.header("Authorization"), "Basic " + QByteArray("vendrix-loja:segredo-de-teste").toBase64());
    EXPECT_EQ(token.header("x-partner-token"), "parceiro-7");
    EXPECT_EQ(token.header("Accept-Encoding"), "gzip, compress, deflate");
    EXPECT_EQ(token.clientCertificate, u"Cliente de teste"_s);
    EXPECT_EQ(pedidos[1].header("x-partner-token"), "parceiro-7");
    EXPECT_EQ(gn.ValidadeToken(), relogio.agora.addSecs(3600)) << "now plus expires_in";

    struct Caso
    {
        const char *nome;
        StandInResponse resposta;
        QString mensagem;
    };
    // Either the HTTP code is an error and the message names the request, or the code is 200 and
    // no usable token can be read. A token of nothing but blanks counts as none.
    const Caso casos[] = {
        {"refused", StandInResponse::json(401, R"({"error":"invalid_client"})"),
         u"Erro HTTP: 401, Metodo: POST, URL: "_s + psp.servidor() + u"/oauth/token"_s},
        {"a blank token", StandInResponse::json(200, R"({"access_token":"  ","expires_in":3600})"), u"Erro de Autenticação"_s},
        {"no JSON", StandInResponse::text(200, "ok"), u"Erro de Autenticação"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        psp.interceptar([&](const StandInRequest &r) -> std::optional<StandInResponse> {
            if (r.path == "/oauth/token")
                return c.resposta;
            return std::nullopt;
        });
        linhas.clear();
        cd.QuandoGravarLog = [&](const QString &linha, bool &) { linhas << linha; };
        gn.setClientSecret(u"outro"_s);
        gn.setClientSecret(u"segredo-de-teste"_s);
        solicitar();
        const int antes = psp.http().requestCount();
        // The missing exception is noted with ADD_FAILURE, since FAIL would leave the test and
        // skip the remaining cases.
        try {
            gn.epCob().CriarCobrancaImediata({});
            ADD_FAILURE() << "no exception";
        } catch (const EVIVoPixHttpException &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
        EXPECT_TRUE(linhas.contains(u"EVIVoPixHttpException: "_s + c.mensagem)) << "logged before it is raised";
        // Exactly one request was made, the one for the token. The charge is given up as soon as
        // no token can be had.
        EXPECT_EQ(psp.http().requestCount(), antes + 1) << "no charge goes without a token";
        EXPECT_FALSE(gn.Autenticado());
    }
}

TEST_F(ClientePix, TheApplicationMaySupplyOrReplaceTheToken)
{
    QString token;
    QDateTime validade;
    cd.QuandoGravarLog = [this](const QString &linha, bool &) { linhas << linha; };
    ASSERT_TRUE(gn.GerarToken(token, validade));
    ASSERT_EQ(psp.tokensEmitidos(), 1);
    EXPECT_EQ(linhas.value(0), u"GerarToken"_s) << "at level 1";

    int pedidos = 0;
    QString informado;
    gn.OnPrecisaAutenticar = [&](QString &t, QDateTime &v) {
        ++pedidos;
        t = token;
        v = validade;
    };
    gn.OnDepoisAutenticar = [&](const QString &t, const QDateTime &) { informado = t; };
    criar();
    criar();
    EXPECT_EQ(pedidos, 1) << "replaces Autenticar, once while the token lasts";
    EXPECT_EQ(psp.tokensEmitidos(), 1);
    EXPECT_EQ(informado, token);
    EXPECT_TRUE(psp.http().lastRequest().header("Authorization") == "Bearer " + token.toUtf8());

    // One second past the expiry the handler is asked once more. It gives the same token with the
    // same past expiry, and the charge still goes out without asking again.
    relogio.agora = validade.addSecs(1);
    criar();
    EXPECT_EQ(pedidos, 2) << "renewed after the expiry";
}

TEST_F(ClientePix, TheHttpEventsMayChangeTheRequestAndTheAnswer)
{
    cd.NivelLog = 3;
    cd.QuandoGravarLog = [&](const QString &linha, bool &) { linhas << linha; };
    // The event runs just before sending and may change the request through its references. The
    // address is checked first because the token request passes through here as well and has to
    // stay as it is.
    gn.QuandoTransmitirHttp = [](QString &url, QByteArray &, QByteArray &corpo, const QList<QPair<QByteArray, QByteArray>> &) {
        if (url.endsWith(u"/v2/cob"_s))
            corpo.replace("\"10.50\"", "\"11.00\"");
    };
    // Runs before the answer is judged: the charge was created with 201, but the client works with
    // the 503 and the body set here, and reports failure.
    gn.QuandoReceberRespostaHttp = [](const QString &url, const QByteArray &metodo, QByteArray &corpo, int &codigo,
                                      const QList<QPair<QByteArray, QByteArray>> &) {
        if (metodo == "POST" && url.endsWith(u"/v2/cob"_s)) {
            codigo = 503;
            corpo = R"({"type":"t","title":"Trocado","status":503,"detail":"pelo programa"})";
        }
    };
    solicitar();
    EXPECT_FALSE(gn.epCob().CriarCobrancaImediata({}));
    EXPECT_TRUE(psp.http().lastRequest().body.contains(R"("original":"11.00")")) << psp.http().lastRequest().body.toStdString();
    EXPECT_EQ(gn.epCob().Problema().title(), u"Trocado"_s);
    EXPECT_TRUE(linhas.contains(u"  ResultCode modificado: 201 -> 503"_s));
}

TEST_F(ClientePix, TheProxyOfTheComponentGoesWithEveryRequest)
{
    // A token is fetched before the proxy is set, so the failing request is the charge itself and
    // ends in Problema() instead of an exception.
    criar();
    cd.Proxy.Host = u"127.0.0.1"_s;
    cd.Proxy.Port = u"9"_s;
    cd.Proxy.User = u"loja"_s;
    cd.Proxy.Pass = u"senha-do-proxy"_s;
    const int antes = psp.http().requestCount();
    solicitar();
    EXPECT_FALSE(gn.epCob().CriarCobrancaImediata({}));
    EXPECT_EQ(psp.http().requestCount(), antes) << "the request went to the proxy, which is not there";
    // Http() still holds the settings of the last request, which shows that the component's proxy
    // was carried over into it.
    EXPECT_EQ(gn.Http().proxy, u"127.0.0.1:9"_s);
    EXPECT_EQ(gn.Http().proxyUser, u"loja"_s);
    EXPECT_EQ(gn.Http().proxyPassword, u"senha-do-proxy"_s);
    EXPECT_EQ(gn.epCob().Problema().status(), 0);
    EXPECT_FALSE(gn.epCob().Problema().title().isEmpty());
}

namespace {

// A provider of its own that rewrites an endpoint's request and answer
// through the two events the base offers its subclasses.
class PSPQueReescreve final : public TVIVoPSPGerenciaNet
{
public:
    explicit PSPQueReescreve(const Clock &relogio) : TVIVoPSPGerenciaNet(relogio)
    {
        // Called with the address and method already worked out, before the request leaves. The
        // handlers are set in the constructor and this one holds the object's own pointer, so it
        // has to stay with this object.
        QuandoAcessarEndPoint = [this](const QString &endPoint, QString &url, QByteArray &metodo) {
            vistos << endPoint;
            // Appending with a question mark works because the query in the test asks for revision
            // 0, which leaves the address without parameters.
            if (metodo == "GET")
                url += u"?reescrito=1"_s;
            if (metodo == "PATCH") {
                // A whole charge, as the API wants a PUT.
                metodo = "PUT";
                Http().body = R"({"calendario":{"expiracao":3600},"valor":{"original":"3.00"},)"
                              R"("chave":"123e4567-e12b-12d1-a456-426655440000","solicitacaoPagador":"reescrito"})";
            }
        };
        QuandoReceberRespostaEndPoint = [](const QString &, const QString &, const QByteArray &metodo, QByteArray &corpo,
                                           int &codigo) {
            if (metodo == "GET" && codigo == 200)
                corpo.replace("\"ATIVA\"", "\"CONCLUIDA\"");
            if (metodo == "PUT")
                codigo = 200;
        };
    }
    // The body hook of a provider, before the request's body is set.
    void AjustarCorpoRequisicao(const QByteArray &metodo, const QString &endPoint, QByteArray &corpo) override
    {
        if (metodo == "POST" && endPoint == u"/cob"_s)
            corpo.replace(R"("expiracao":3600)", R"("expiracao":1800)");
    }
    // The endpoint paths passed to the request event, without the txid: create, query and revision
    // of the test each add "/cob".
    QStringList vistos;
};

} // namespace

TEST_F(ClientePix, AProviderMayRewriteItsEndpointRequestsAndAnswers)
{
    PSPQueReescreve proprio(relogio);
    proprio.setChavePIX(gn.ChavePIX());
    proprio.setClientID(u"vendrix-loja"_s);
    proprio.setClientSecret(u"segredo-de-teste"_s);
    proprio.setArquivoPFX(TestPki::instance().clientPkcs12File());
    proprio.setSenhaPFX(TestPki::clientPkcs12Password());
    // Replaces the fixture's provider on the same component. The new one starts without settings,
    // so key, client and certificate are given to it again above.
    cd.setPSP(&proprio);
    cd.NivelLog = 3;
    cd.QuandoGravarLog = [this](const QString &linha, bool &) { linhas << linha; };

    TVIVoPIXCobSolicitada &s = proprio.epCob().CobSolicitada();
    s.setChave(proprio.ChavePIX());
    s.calendario().setExpiracao(3600);
    s.valor().setOriginal(Currency::fromInt(3));
    ASSERT_TRUE(proprio.epCob().CriarCobrancaImediata({})) << proprio.epCob().Problema().AsJSON().toStdString();
    const QString txid = proprio.epCob().CobGerada().txId();
    EXPECT_TRUE(psp.http().lastRequest().body.contains(R"("expiracao":1800)")) << "the body as the provider's hook left it";

    ASSERT_TRUE(proprio.epCob().ConsultarCobrancaImediata(txid));
    EXPECT_EQ(psp.http().lastRequest().query, "reescrito=1");
    EXPECT_EQ(proprio.epCob().CobCompleta().status(), TVIVoPIXStatusCobranca::stcCONCLUIDA) << "the answer as rewritten";
    EXPECT_EQ(psp.statusDe(txid), u"ATIVA"_s);
    const QString url = psp.servidor() + u"/v2/cob/"_s + txid;
    EXPECT_TRUE(linhas.contains(u"  URL modificada: "_s + url + u" -> "_s + url + u"?reescrito=1"_s));
    EXPECT_TRUE(std::any_of(linhas.cbegin(), linhas.cend(),
                            [](const QString &l) { return l.startsWith(u"  RespostaHTTP Modificada:"_s); }));

    proprio.epCob().CobRevisada().setStatus(TVIVoPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
    linhas.clear();
    EXPECT_TRUE(proprio.epCob().RevisarCobrancaImediata(txid)) << "the code as rewritten";
    EXPECT_EQ(psp.http().lastRequest().method, "PUT");
    EXPECT_TRUE(psp.http().lastRequest().body.contains("reescrito"));
    EXPECT_TRUE(linhas.contains(u"  Method modificado: PATCH -> PUT"_s));
    EXPECT_TRUE(linhas.contains(u"  Body Modificado"_s));
    EXPECT_TRUE(std::any_of(linhas.cbegin(), linhas.cend(),
                            [](const QString &l) { return l.startsWith(u"  ResultCode modificado: 400 -> 200"_s); }));
    // One entry for each of the three operations; the token request does not go through the
    // endpoint event.
    EXPECT_EQ(proprio.vistos, QStringList({u"/cob"_s, u"/cob"_s, u"/cob"_s}));
    // The local provider ends with this test body, while the component lives on until the fixture
    // is destroyed, so the fixture's provider is attached again.
    cd.setPSP(&gn);
}

TEST_F(ClientePix, ACertificateAndAKeyInPlaceOfThePkcs12)
{
    const TestPki &pki = TestPki::instance();
    // The PKCS#12 file of the fixture is taken away, so that the certificate and the key alone can
    // identify the client.
    gn.setArquivoPFX({});
    ASSERT_FALSE(gn.TemPFX());
    struct Caso
    {
        const char *nome;
        std::function<void()> definir;
        QStringList tls; // the TLS lines of the log, at level 4, in order
    };
    // The order matters: the second case gives contents over the file names of the first, and its
    // expected log shows both file names empty. A content is logged just as "(definido)", a file
    // by its name. The blanks around the certificate's file name must be trimmed.
    const Caso casos[] = {
        {"two files", [&] { gn.setArquivoCertificado(u" "_s + pki.clientCertFile() + u" "_s), gn.setArquivoChavePrivada(pki.clientKeyFile()); },
         {u"Http.Sock.SSL.PFX: "_s, u"Http.Sock.SSL.PrivateKey: "_s, u"Http.Sock.SSL.Certificate: "_s,
          u"Http.Sock.SSL.PrivateKeyFile: "_s + pki.clientKeyFile(), u"Http.Sock.SSL.CertificateFile: "_s + pki.clientCertFile()}},
        {"two PEM contents", [&] { gn.setCertificado(lerArquivo(pki.clientCertFile())), gn.setChavePrivada(lerArquivo(pki.clientKeyFile())); },
         {u"Http.Sock.SSL.PFX: "_s, u"Http.Sock.SSL.PrivateKey: (definido)"_s, u"Http.Sock.SSL.Certificate: (definido)"_s,
          u"Http.Sock.SSL.PrivateKeyFile: "_s, u"Http.Sock.SSL.CertificateFile: "_s}},
    };
    cd.NivelLog = 4;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.definir();
        EXPECT_TRUE(gn.TemCertificado());
        EXPECT_TRUE(gn.TemChavePrivada());
        // With the token dropped there are two requests in each case, so the five TLS lines appear
        // twice, which is what the comparison below expects.
        gn.setClientSecret(u"outro"_s);
        gn.setClientSecret(u"segredo-de-teste"_s);
        QFile::remove(cd.ArqLOG);
        criar();
        EXPECT_EQ(psp.http().lastRequest().clientCertificate, u"Cliente de teste"_s);
        const QStringList escritas = linhasEscritas(cd.ArqLOG);
        QStringList tls;
        for (const QString &l : escritas)
            if (l.startsWith(u"Http.Sock.SSL."_s))
                tls << l;
        // The token request and the charge: the same five lines for each.
        EXPECT_EQ(tls.join(u'\n').toStdString(), (c.tls + c.tls).join(u'\n').toStdString());
        EXPECT_FALSE(lerArquivo(cd.ArqLOG).contains("PRIVATE KEY")) << "no key content in the log";
    }
    // These checks go on from the state the second case left. A file name and a content exclude
    // each other, and whichever was set last stays; the same holds for the PKCS#12 further down.
    EXPECT_TRUE(gn.ArquivoCertificado().isEmpty()) << "a content empties the file name";
    EXPECT_TRUE(gn.ArquivoChavePrivada().isEmpty());
    gn.setArquivoCertificado(pki.clientCertFile());
    EXPECT_TRUE(gn.Certificado().isEmpty()) << "and a file name the content";
    EXPECT_EQ(gn.ArquivoCertificado(), pki.clientCertFile());
    gn.setPFX(lerArquivo(pki.clientPkcs12File()));
    EXPECT_TRUE(gn.TemPFX());
    gn.setArquivoPFX(u" "_s + pki.clientPkcs12File() + u" "_s);
    EXPECT_TRUE(gn.PFX().isEmpty());
    EXPECT_EQ(gn.ArquivoPFX(), pki.clientPkcs12File()) << "trimmed";
}

namespace {

// A provider whose base address ends in slashes.
class PSPComBarra final : public TVIVoPSPGerenciaNet
{
public:
    PSPComBarra(const Clock &relogio, const QString &base) : TVIVoPSPGerenciaNet(relogio), m_base(base) {}

protected:
    // Gives the same address for every environment, exactly as the test passed it in, so removing
    // the slashes is left to the base classes.
    QString ObterURLAmbiente(TVIVoPixCDAmbiente) const override { return m_base; }

private:
    QString m_base;
};

} // namespace

TEST_F(ClientePix, TheBaseAddressLosesItsTrailingSlashes)
{
    PSPComBarra proprio(relogio, psp.servidor() + u"/v2//"_s);
    proprio.setClientID(u"vendrix-loja"_s);
    proprio.setClientSecret(u"segredo-de-teste"_s);
    proprio.setArquivoPFX(TestPki::instance().clientPkcs12File());
    proprio.setSenhaPFX(TestPki::clientPkcs12Password());
    cd.setPSP(&proprio);
    // With the slashes kept the target would be /v2///cob/abc. The 404 comes from the query
    // itself, which means the token was obtained before it.
    EXPECT_FALSE(proprio.epCob().ConsultarCobrancaImediata(u"abc"_s));
    EXPECT_EQ(psp.http().lastRequest().target, "/v2/cob/abc");
    EXPECT_EQ(proprio.epCob().Problema().status(), 404);
    cd.setPSP(&gn);
}

TEST_F(ClientePix, ATokenTheApplicationSuppliesCountsOnlyWithItsExpiry)
{
    QString real;
    QDateTime validadeReal;
    ASSERT_TRUE(gn.GerarToken(real, validadeReal));
    cd.NivelLog = 2;

    struct Caso
    {
        const char *nome;
        QString token;
        QDateTime validade;
        bool aceito;
    };
    const Caso casos[] = {
        {"a token and its expiry", real, validadeReal, true},
        {"no token", {}, validadeReal, false},
        {"a token without an expiry", real, {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        gn.setClientSecret(u"outro"_s);
        gn.setClientSecret(u"segredo-de-teste"_s);
        QFile::remove(cd.ArqLOG);
        int chamadas = 0;
        // Offered before the provider authenticates itself, with both values empty, so nothing of
        // the dropped token shows through to the application.
        gn.OnAntesAutenticar = [&](QString &t, QDateTime &v) {
            ++chamadas;
            EXPECT_TRUE(t.isEmpty());
            EXPECT_FALSE(v.isValid());
            t = c.token;
            v = c.validade;
        };
        const int emitidos = psp.tokensEmitidos();
        criar();
        EXPECT_EQ(chamadas, 1);
        EXPECT_EQ(psp.tokensEmitidos(), emitidos + (c.aceito ? 0 : 1)) << "otherwise the provider's own token";
        const QByteArray log = lerArquivo(cd.ArqLOG);
        // The log is written in Latin-1, so the accented letters of the expected line are given as
        // single bytes. The line names the expiry the application supplied and must be missing
        // when the provider used its own token.
        const QByteArray linha = "Efetuada autentica\xe7\xe3o manual, Validade: " +
                                 validadeReal.toString(u"dd/MM/yyyy hh:mm:ss"_s).toLatin1() + "\r\n";
        EXPECT_EQ(log.contains(linha), c.aceito) << log.toStdString();
    }

    // Level 1 keeps the manual authentication out of the file.
    gn.OnAntesAutenticar = [&](QString &t, QDateTime &v) {
        t = real;
        v = validadeReal;
    };
    cd.NivelLog = 1;
    gn.setClientSecret(u"outro"_s);
    gn.setClientSecret(u"segredo-de-teste"_s);
    QFile::remove(cd.ArqLOG);
    criar();
    EXPECT_FALSE(lerArquivo(cd.ArqLOG).contains("manual"));
}

TEST_F(ClientePix, ATokenWithoutAnExpiryIsNeverRenewed)
{
    QString real;
    QDateTime validadeReal;
    ASSERT_TRUE(gn.GerarToken(real, validadeReal));
    int chamadas = 0;
    // Unlike OnAntesAutenticar, this handler replaces the authentication, and a token it gives
    // without an expiry is accepted.
    gn.OnPrecisaAutenticar = [&](QString &t, QDateTime &v) {
        ++chamadas;
        t = real;
        v = QDateTime();
    };
    criar();
    // 400 days is far beyond the 3600 seconds the token was issued for. With no expiry to compare
    // the clock to, the provider keeps it and the handler is not called a second time.
    relogio.agora = relogio.agora.addDays(400);
    criar();
    EXPECT_EQ(chamadas, 1) << "an expiry of 0 asks for no renewal";
    EXPECT_EQ(psp.tokensEmitidos(), 1);
}

TEST_F(ClientePixGzip, TheRedirectionAndTheUnpackingAreLogged)
{
    const QString txid = criar();
    cd.NivelLog = 3;
    cd.QuandoGravarLog = [this](const QString &linha, bool &) { linhas << linha; };
    std::atomic<bool> desviado{false};
    psp.interceptar([&](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.method == "GET" && !desviado.exchange(true))
            return StandInResponse::redirect("/v2/cob/" + txid.toLatin1() + "?movido=1");
        return std::nullopt;
    });
    ASSERT_TRUE(gn.epCob().ConsultarCobrancaImediata(txid)) << gn.epCob().Problema().AsJSON().toStdString();
    EXPECT_EQ(gn.epCob().CobCompleta().txId(), txid);
    // There is one redirection and one unpacking: two answers came in, but only the charge itself
    // was unpacked.
    EXPECT_EQ(linhas.filter(u"Redirect"_s), QStringList{u"  Redirect: 1"_s});
    EXPECT_EQ(linhas.count(u"    Decompress Content"_s), 1);

    cd.NivelLog = 2;
    linhas.clear();
    QFile::remove(cd.ArqLOG);
    // Lets the next query be redirected again, so that the lines are missing because of the level
    // and not because nothing happened.
    desviado = false;
    ASSERT_TRUE(gn.epCob().ConsultarCobrancaImediata(txid));
    const QByteArray log = lerArquivo(cd.ArqLOG);
    EXPECT_FALSE(log.contains("Redirect") || log.contains("Decompress")) << "both at level 3 and up";
}

TEST_F(ClientePix, TheTransmissionEventMayChangeTheAddressAndTheMethod)
{
    const QString txid = u"VendrixPedido000000000000000002"_s;
    QStringList vistos;
    gn.QuandoTransmitirHttp = [&](QString &url, QByteArray &metodo, QByteArray &, const QList<QPair<QByteArray, QByteArray>> &) {
        // Noted before the change, so the list holds the addresses as the client had worked them
        // out, the token request first.
        vistos << QString::fromLatin1(metodo) + u' ' + url;
        if (metodo == "POST" && url.endsWith(u"/v2/cob"_s)) {
            // Turns the create without a txid into one with a txid of the application's choice.
            // The client still reads the answer as that of its own POST, which works because a PUT
            // is answered with 201 as well.
            url += u'/' + txid;
            metodo = "PUT";
        }
    };
    solicitar();
    ASSERT_TRUE(gn.epCob().CriarCobrancaImediata({})) << gn.epCob().Problema().AsJSON().toStdString();
    EXPECT_EQ(psp.http().lastRequest().method, "PUT");
    EXPECT_EQ(psp.http().lastRequest().path, "/v2/cob/" + txid.toLatin1());
    EXPECT_EQ(gn.epCob().CobGerada().txId(), txid);
    EXPECT_EQ(vistos, QStringList({u"POST "_s + psp.servidor() + u"/oauth/token"_s, u"POST "_s + psp.servidor() + u"/v2/cob"_s}))
        << "the token request passes the event too";
}

TEST_F(ClientePixGzip, ADamagedPackedAnswerIsLoggedBeforeItIsRaised)
{
    const QString txid = criar();
    cd.QuandoGravarLog = [this](const QString &linha, bool &) { linhas << linha; };
    // The answer is declared as gzip but cannot be unpacked. Although the code is 200, this is
    // raised as an exception, and the handler must have seen the line before that.
    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.method == "GET")
            return StandInResponse{200, {{"Content-Type", "application/json"}, {"Content-Encoding", "gzip"}},
                                   QByteArray::fromHex("1f8b08000000000002030000")};
        return std::nullopt;
    });
    try {
        gn.epCob().ConsultarCobrancaImediata(txid);
        FAIL() << "a damaged answer was read";
    } catch (const EVIVoPixHttpException &e) {
        EXPECT_EQ(e.message(), u"Resposta compactada do PSP danificada"_s);
        EXPECT_TRUE(linhas.contains(u"EVIVoPixHttpException: "_s + e.message())) << linhas.join(u'\n').toStdString();
    }
}

TEST_F(ClientePix, TheListOfChargesIsReadWhole)
{
    criar();
    // The answer is written out here so that the reader of the list meets every field, among them
    // a status in small letters and an end time that is not in UTC.
    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.method == "GET" && r.path == "/v2/cob")
            return StandInResponse::json(
                200, R"({"parametros":{"inicio":"2024-05-01T11:00:00.000Z","fim":"2024-05-02T10:59:59.500-03:00",)"
                     R"("cnpj":"11222333000181","locationPresente":true,"status":"concluida",)"
                     R"("paginacao":{"paginaAtual":2,"itensPorPagina":3,"quantidadeDePaginas":4,"quantidadeTotalDeItens":11}},)"
                     R"("cobs":[{"txid":"ListaDeCobrancas00000000000001","status":"ATIVA","valor":{"original":"1.25"}},)"
                     R"({"txid":"ListaDeCobrancas00000000000002","status":"CONCLUIDA","valor":{"original":"7.50"},)"
                     R"("pix":[{"endToEndId":"E12345678202405011020abcdefghijk","valor":"7.50"}]}]})");
        return std::nullopt;
    });
    const QDateTime inicio(QDate(2024, 5, 1), QTime(8, 0), Qt::OffsetFromUTC, -3 * 3600);
    ASSERT_TRUE(gn.epCob().ConsultarCobrancas(inicio, inicio.addDays(1), u"11.222.333/0001-81"_s, true,
                                              TVIVoPIXStatusCobranca::stcCONCLUIDA, 2, 3))
        << gn.epCob().Problema().AsJSON().toStdString();
    EXPECT_EQ(psp.http().lastRequest().queryValue(u"paginacao.itensPorPagina"_s), u"3"_s);
    TVIVoPIXCobsConsultadas &lidas = gn.epCob().CobsConsultadas();
    TVIVoPIXCobsConsultadasParametros &p = lidas.parametros();
    EXPECT_EQ(p.inicio().valor, QDateTime(QDate(2024, 5, 1), QTime(11, 0)));
    EXPECT_EQ(p.inicio().fuso, 0);
    // The time is kept as it was written, not moved to UTC, and the offset stands beside it in
    // minutes, counted positive towards the west: -03:00 gives 180.
    EXPECT_EQ(p.fim().valor, QDateTime(QDate(2024, 5, 2), QTime(10, 59, 59, 500)));
    EXPECT_EQ(p.fim().fuso, 180);
    EXPECT_EQ(p.cnpj(), u"11222333000181"_s);
    EXPECT_TRUE(p.cpf().isEmpty());
    EXPECT_TRUE(p.locationPresente());
    EXPECT_EQ(p.status(), TVIVoPIXStatusCobranca::stcCONCLUIDA);
    EXPECT_EQ(p.paginacao().paginaAtual(), 2);
    EXPECT_EQ(p.paginacao().itensPorPagina(), 3);
    EXPECT_EQ(p.paginacao().quantidadeDePaginas(), 4);
    EXPECT_EQ(p.paginacao().quantidadeTotalDeItens(), 11);
    ASSERT_EQ(lidas.cobs().Count(), 2);
    EXPECT_EQ(lidas.cobs()[0].txId(), u"ListaDeCobrancas00000000000001"_s);
    EXPECT_EQ(lidas.cobs()[0].status(), TVIVoPIXStatusCobranca::stcATIVA);
    // In ten-thousandths, 1.25 is 12500 and 7.50 is 75000.
    EXPECT_EQ(lidas.cobs()[0].valor().original(), Currency::fromRaw(12500));
    EXPECT_EQ(lidas.cobs()[1].status(), TVIVoPIXStatusCobranca::stcCONCLUIDA);
    EXPECT_EQ(lidas.cobs()[1].valor().original(), Currency::fromRaw(75000));
    ASSERT_EQ(lidas.cobs()[1].pix().Count(), 1);
    EXPECT_EQ(lidas.cobs()[1].pix()[0].endToEndId(), u"E12345678202405011020abcdefghijk"_s);

    // A failed list leaves nothing of the last one.
    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.method == "GET" && r.path == "/v2/cob")
            return StandInResponse::json(400, R"({"type":"t","title":"Consulta inválida","status":400,"detail":"fim antes de inicio"})");
        return std::nullopt;
    });
    // The two charges read above must be gone, so that a program which overlooks the false result
    // does not show an old list as the answer to this query.
    EXPECT_FALSE(gn.epCob().ConsultarCobrancas(inicio, inicio));
    EXPECT_TRUE(gn.epCob().CobsConsultadas().IsEmpty());
    EXPECT_EQ(gn.epCob().Problema().detail(), u"fim antes de inicio"_s);
}

namespace {

class ClientePixHttp2 : public ClientePix
{
protected:
    ClientePixHttp2() : ClientePix(PixPspStandIn::Opcoes{.ofereceHttp2 = true}) {}
};

} // namespace

TEST_F(ClientePixHttp2, TheTokenIsAskedForOverHttp11)
{
    QString token;
    QDateTime validade;
    ASSERT_TRUE(gn.GerarToken(token, validade));
    EXPECT_EQ(psp.http().negotiatedProtocols(), QList<QByteArray>{"http/1.1"})
        << "a server that offers HTTP/2 too gets the token request in HTTP/1.1";
}

TEST_F(ClientePix, TheComponentsTimeOutOrTheClientsOwn)
{
    // A request nobody has configured, used for its default limits instead of fixed numbers that
    // would have to follow every change of them.
    const HttpRequest proprio;
    struct Caso
    {
        int timeOut, pedido, conexao;
    };
    // The order matters: 0 means the client's own limits, and coming after 4321 it also shows that
    // the earlier value does not stay behind in the request.
    for (const Caso &c : {Caso{4321, 4321, 4321}, Caso{0, proprio.timeoutMs, proprio.connectTimeoutMs}}) {
        SCOPED_TRACE(c.timeOut);
        cd.TimeOut = c.timeOut;
        criar();
        EXPECT_EQ(gn.Http().timeoutMs, c.pedido);
        EXPECT_EQ(gn.Http().connectTimeoutMs, c.conexao);
    }
    // Guards the first case: if the default were 4321 too, that case would pass without the
    // component's value being used.
    EXPECT_NE(proprio.timeoutMs, 4321);
}

TEST_F(ClientePix, TheErrorBranchTheRenewalAndARewrittenAnswerAtTheirLevel)
{
    const QString txid = criar();
    psp.interceptar([](const StandInRequest &r) -> std::optional<StandInResponse> {
        if (r.method == "GET")
            return StandInResponse::text(404, "sem cobranca");
        return std::nullopt;
    });
    // Only GET is rewritten, so the token request that each round makes by POST keeps its real
    // answer. The code is left at 404, and the client still takes the error path.
    gn.QuandoReceberRespostaHttp = [](const QString &, const QByteArray &metodo, QByteArray &corpo, int &,
                                      const QList<QPair<QByteArray, QByteArray>> &) {
        if (metodo == "GET")
            corpo = R"({"type":"t","title":"Reescrita","status":404,"detail":"pelo programa"})";
    };
    struct Linha
    {
        QString texto;
        int nivel;
    };
    const Linha esperadas[] = {
        {u"RenovarToken"_s, 3},
        {u"TratarRetornoComErro( 404 )"_s, 3},
        {uR"(  RespostaHttp Modificada:{"type":"t","title":"Reescrita","status":404,"detail":"pelo programa"})"_s, 3},
        {u"  ResultCode:404"_s, 2},
    };
    // Every round has to renew the token and fail the query, or the lines of those two branches
    // could not appear. Moving the clock by 3601 seconds goes one second past the token's life.
    for (int nivel = 1; nivel <= 4; ++nivel) {
        SCOPED_TRACE(nivel);
        QFile::remove(cd.ArqLOG);
        cd.NivelLog = nivel;
        // Past the token's expiry, so that this request renews it first.
        relogio.agora = relogio.agora.addSecs(3601);
        const int emitidos = psp.tokensEmitidos();
        EXPECT_FALSE(gn.epCob().ConsultarCobrancaImediata(txid));
        EXPECT_EQ(psp.tokensEmitidos(), emitidos + 1);
        EXPECT_EQ(gn.epCob().Problema().title(), u"Reescrita"_s) << "the problem is read from the rewritten answer";
        EXPECT_EQ(gn.epCob().Problema().detail(), u"pelo programa"_s);
        const QStringList escritas = linhasEscritas(cd.ArqLOG);
        for (const Linha &l : esperadas) {
            SCOPED_TRACE(l.texto.toStdString());
            EXPECT_EQ(escritas.contains(l.texto), nivel >= l.nivel);
        }
    }
}

TEST_F(ClientePixGzip, AProblemWithoutADocumentHoldsTheAnswerAsItWasRead)
{
    const QString txid = criar();
    struct Caso
    {
        const char *nome;
        StandInResponse resposta; // status 0: the stand-in's own (packed) answer
        std::function<void(QByteArray &, int &)> evento;
        int status;
        QString titulo, detalhe;
    };
    // In the first case the detail holds the unpacked text, not the packed bytes. In the second
    // the server had answered 200 with the phrase "OK", and the title keeps that phrase even
    // though the application changed the code to 503 and replaced the body.
    const Caso casos[] = {
        {"a packed error that is no JSON",
         StandInResponse{500, {{"Content-Type", "text/plain"}, {"Content-Encoding", "gzip"}}, Compactar("quebrou de vez", 16 + MAX_WBITS)},
         nullptr, 500, u"Internal Server Error"_s, u"quebrou de vez"_s},
        {"a packed charge the application turns into an error", StandInResponse{0, {}, {}},
         [](QByteArray &corpo, int &codigo) {
             codigo = 503;
             corpo = "fora do ar";
         },
         503, u"OK"_s, u"fora do ar"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        psp.interceptar([&](const StandInRequest &r) -> std::optional<StandInResponse> {
            if (r.method == "GET" && c.resposta.status != 0)
                return c.resposta;
            return std::nullopt;
        });
        gn.QuandoReceberRespostaHttp = [&](const QString &, const QByteArray &metodo, QByteArray &corpo, int &codigo,
                                           const QList<QPair<QByteArray, QByteArray>> &) {
            // The first case has no event of its own, and calling an empty std::function would
            // throw.
            if (metodo == "GET" && c.evento)
                c.evento(corpo, codigo);
        };
        EXPECT_FALSE(gn.epCob().ConsultarCobrancaImediata(txid));
        EXPECT_EQ(gn.epCob().Problema().status(), c.status);
        EXPECT_EQ(gn.epCob().Problema().title(), c.titulo);
        EXPECT_EQ(gn.epCob().Problema().detail().toStdString(), c.detalhe.toStdString());
    }
}

TEST_F(ClientePix, ANewClientIdAsksForANewTokenTheSameOneDoesNot)
{
    criar();
    gn.setClientID(u"vendrix-loja"_s);
    EXPECT_TRUE(gn.Autenticado()) << "the id it already holds changes nothing";
    criar();
    EXPECT_EQ(psp.tokensEmitidos(), 1);

    gn.setClientID(u"outra-loja"_s);
    EXPECT_FALSE(gn.Autenticado());
    solicitar();
    const int antes = psp.http().requestCount();
    EXPECT_THROW(gn.epCob().CriarCobrancaImediata({}), EVIVoPixHttpException) << "the stand-in knows only its own client";
    ASSERT_EQ(psp.http().requestCount(), antes + 1);
    EXPECT_EQ(psp.http().lastRequest().target, "/oauth/token");
    EXPECT_EQ(psp.http().lastRequest().header("Authorization"),
              "Basic " + QByteArray("outra-loja:segredo-de-teste").toBase64());

    gn.setClientID(u"vendrix-loja"_s);
    criar();
    EXPECT_EQ(psp.tokensEmitidos(), 2);
}

// Nothing of one request survives into the next but the token: neither its
// query, nor its path, nor the records and problem of the endpoint once
// the provider is cleared.
TEST_F(ClientePix, EachRequestStartsFromNothingButTheToken)
{
    const QString txid = criar();
    ASSERT_TRUE(gn.epCob().ConsultarCobrancaImediata(txid, 1));
    EXPECT_EQ(psp.http().lastRequest().query, "revisao=1");
    ASSERT_TRUE(gn.epCob().ConsultarCobrancaImediata(txid));
    EXPECT_EQ(psp.http().lastRequest().target, "/v2/cob/" + txid.toLatin1()) << "the revision of the last request stays behind";

    const QDateTime inicio(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC);
    // Leaves filters and a status in the query parameters, so the create after it shows whether
    // they are cleared before the next request.
    ASSERT_TRUE(gn.epCob().ConsultarCobrancas(inicio, inicio.addDays(1), {}, false, TVIVoPIXStatusCobranca::stcATIVA));
    solicitar();
    ASSERT_TRUE(gn.epCob().CriarCobrancaImediata({}));
    EXPECT_EQ(psp.http().lastRequest().target, "/v2/cob") << "neither the list's filters nor the charge's txid";
    EXPECT_EQ(psp.tokensEmitidos(), 1);

    EXPECT_FALSE(gn.epCob().ConsultarCobrancaImediata(u"NaoExiste0000000000000000000001"_s));
    ASSERT_EQ(gn.epCob().Problema().status(), 404);
    // Fills the request record and, with the 404 above, leaves a problem standing, so that the
    // clearing done by GerarToken has something to clear. The headers and the path and query
    // parameters must be empty afterwards as well.
    gn.epCob().CobSolicitada().setChave(gn.ChavePIX());
    QString token;
    QDateTime validade;
    ASSERT_TRUE(gn.GerarToken(token, validade));
    EXPECT_EQ(gn.epCob().Problema().status(), 0) << "cleared with every endpoint";
    EXPECT_TRUE(gn.epCob().Problema().detail().isEmpty());
    EXPECT_TRUE(gn.epCob().CobSolicitada().IsEmpty());
    EXPECT_TRUE(gn.Http().headers.isEmpty());
    EXPECT_TRUE(gn.ParametrosCaminho().isEmpty());
    EXPECT_TRUE(gn.ParametrosConsulta().isEmpty());
}
