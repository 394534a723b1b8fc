#include "core/net/TDMRestClient.h"
#include "core/util/Error.h"
#include "tests/support/StandIn.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace vx;
using namespace vx::test;

namespace {

// Points the platform and both public lookups at one server, under separate paths. The lookup
// addresses end in a slash because the number searched for is appended to them.
TPlataformaConfig configFor(const StandInServer &server)
{
    TPlataformaConfig c;
    c.servidor = server.url();
    c.usuario = QStringLiteral("vendrix-loja");
    c.senha = QStringLiteral("p@ss:word");
    c.servicoCep = server.url(QStringLiteral("/ws/"));
    c.servicoCnpj = server.url(QStringLiteral("/v1/cnpj/"));
    c.caFile = TestPki::instance().caFile();
    // A guard only: the stand-in answers in milliseconds.
    c.timeoutMs = 30000;
    return c;
}

// The quotes in the name test JSON escaping. The two blanks on either side of the e-mail show
// which calls trim it and which send it as stored.
TRegistroUsuario usuario()
{
    return {QStringLiteral("Maria \"Caixa\" Souza"), QStringLiteral("  maria@loja.com.br  "), QStringLiteral("11"),
            QStringLiteral("999990000")};
}

// An empty or blank vpn makes the e-mail serve as the login; its single outer blanks show where
// that value is trimmed.
TRegistroVendedor vendedor(const QString &vpn)
{
    return {QStringLiteral("JOÃO VENDEDOR"), vpn, QStringLiteral(" joao@loja.com.br "), QStringLiteral("21"),
            QStringLiteral("988887777")};
}

// Basic authentication joins name and password with a colon before encoding. The password may
// itself contain one, since the receiver splits at the first colon; "p@ss:word" covers that.
QByteArray basic()
{
    return "Basic " + QByteArray("vendrix-loja:p@ss:word").toBase64();
}

} // namespace

TEST(TDMRestClient, UserRecordMembersInTheRegistrysOrder)
{
    const QByteArray json = TDMRestClient::RegistroJson(QStringLiteral("VENDRIX_LOJA1"), QStringLiteral("12345678000195"),
                                                        usuario());
    // The comparison is byte for byte, so member order and value types count as well as content:
    // the user's con is the text "0". The e-mail is trimmed, and the quotes in the name are
    // escaped.
    EXPECT_EQ(json, QByteArray(R"({"banco":"VENDRIX_LOJA1","nome":"Maria \"Caixa\" Souza","cnpj":"12345678000195",)"
                               R"("login":"maria@loja.com.br","adm":"N","ativo":"S","con":"0","pwd":"N","ddd":"11",)"
                               R"("whatsapp":"999990000"})"));
    EXPECT_FALSE(QJsonDocument::fromJson(json).isNull()) << "a name with quotes is still valid JSON";
}

TEST(TDMRestClient, SalespersonRecordUsesTheVpnLoginOrElseTheEmail)
{
    struct Case
    {
        const char *name;
        QString vpn;
        QString login;
    };
    const Case cases[] = {
        {"VPN user given", QStringLiteral(" jvend "), QStringLiteral("jvend")},
        {"VPN user empty", QString(), QStringLiteral(" joao@loja.com.br ")},
        {"VPN user only blanks", QStringLiteral("   "), QStringLiteral(" joao@loja.com.br ")},
    };
    for (const Case &c : cases) {
        const QJsonObject o = QJsonDocument::fromJson(TDMRestClient::RegistroJson(QStringLiteral("B"), QStringLiteral("C"),
                                                                                  vendedor(c.vpn)))
                                  .object();
        EXPECT_EQ(o.value(QStringLiteral("login")).toString(), c.login) << c.name;
        // Unlike the user's record, where con is a text, so the two builders cannot simply be
        // merged.
        EXPECT_TRUE(o.value(QStringLiteral("con")).isDouble()) << "the salesperson's con is a number";
        EXPECT_EQ(o.value(QStringLiteral("whatsapp")).toString(), QStringLiteral("988887777"));
        EXPECT_EQ(TDMRestClient::LoginDe(vendedor(c.vpn)), c.login.trimmed()) << c.name;
    }
}

// Inserting and updating share the path /login and differ only in the HTTP method, POST or PUT.
// The overload chosen by the record type decides which JSON is sent.
TEST(TDMRestClient, InsertAndUpdateSendTheRecordWithAuthentication)
{
    StandInServer server;
    server.route("POST", "/login", StandInResponse::json(200, "{}"));
    server.route("PUT", "/login", StandInResponse::json(200, "{}"));
    TDMRestClient client(configFor(server));
    client.IserirLoginDeAcesso(QStringLiteral("BASE"), QStringLiteral("123"), usuario());
    client.AtualizarAcesso(QStringLiteral("BASE"), QStringLiteral("123"), vendedor(QString()));
    client.IserirLoginDeAcesso(QStringLiteral("BASE"), QStringLiteral("123"), vendedor(QStringLiteral("jv")));
    const QList<StandInRequest> got = server.requests();
    // Stops the test on a wrong count, since the indexing below would otherwise run past the end
    // of the list.
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[1].method, "PUT");
    for (const StandInRequest &r : got) {
        EXPECT_EQ(r.target, "/login");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        EXPECT_EQ(r.header("Authorization"), basic()) << "salesperson writes authenticate too";
    }
    // The body must be exactly what RegistroJson returns, so the tests of that function also cover
    // what goes over the wire.
    EXPECT_EQ(got[0].body, TDMRestClient::RegistroJson(QStringLiteral("BASE"), QStringLiteral("123"), usuario()));
    EXPECT_EQ(got[1].body, TDMRestClient::RegistroJson(QStringLiteral("BASE"), QStringLiteral("123"), vendedor(QString())));
}

// The message is made of a prefix for the operation and the body of the answer. The status only
// decides that the write failed: 409 and 500 do not appear in the text.
TEST(TDMRestClient, WritesThatAreNotAcceptedRaiseWithTheAnswer)
{
    StandInServer server;
    server.route("POST", "/login", StandInResponse::text(409, "login ja cadastrado"));
    server.route("PUT", "/login", StandInResponse::text(500, "falha interna"));
    TDMRestClient client(configFor(server));
    struct Case
    {
        const char *name;
        // Holding the calls as closures lets one loop cover both overloads of both operations.
        // They refer to the client above, which outlives them.
        std::function<void()> call;
        QString message;
    };
    const Case cases[] = {
        {"user insert", [&] { client.IserirLoginDeAcesso({}, {}, usuario()); },
         QStringLiteral("Erro ao inserir acesso: login ja cadastrado")},
        {"user update", [&] { client.AtualizarAcesso({}, {}, usuario()); },
         QStringLiteral("Erro ao atualizar acesso: falha interna")},
        {"salesperson insert", [&] { client.IserirLoginDeAcesso({}, {}, vendedor({})); },
         QStringLiteral("Erro ao inserir acesso: login ja cadastrado")},
        {"salesperson update", [&] { client.AtualizarAcesso({}, {}, vendedor({})); },
         QStringLiteral("Erro ao atualizar acesso: falha interna")},
    };
    for (const Case &c : cases) {
        try {
            c.call();
            // Reached only when the call returns normally, which is itself a failure. Catching
            // Error alone means that an exception of another type is not mistaken for the expected
            // one.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
    }
}

// The result is one string for success and failure alike, so a caller has to look for the "Erro: "
// prefix. Result is trimmed and cut to 60 characters, so 70 letters come back as 60. An accepted
// answer that is not JSON is returned as it stands, but a JSON object without Result is an error.
TEST(TDMRestClient, LoginLookupOfAUser)
{
    struct Case
    {
        const char *name;
        StandInResponse answer;
        QString expected;
    };
    const Case cases[] = {
        {"JSON answer", StandInResponse::json(200, R"({"Result":"  maria.login  "})"), QStringLiteral("maria.login")},
        {"long answer cut to 60",
         StandInResponse::json(200, "{\"Result\":\"" + QByteArray(70, 'a') + "\"}"), QString(60, u'a')},
        {"plain text answer", StandInResponse::text(200, "OK"), QStringLiteral("OK")},
        {"unauthorised", StandInResponse::text(401, "nao"),
         QStringLiteral("Erro: Erro ao acessar o serviço: 401")},
        {"object without Result", StandInResponse::json(200, R"({"x":1})"),
         QStringLiteral("Erro: a resposta do serviço não traz o campo Result.")},
    };
    for (const Case &c : cases) {
        StandInServer server;
        server.route("GET", "/login", c.answer);
        TDMRestClient client(configFor(server));
        EXPECT_EQ(client.ChecarLoginDeAcesso(usuario()), c.expected) << c.name;
        const StandInRequest r = server.lastRequest();
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.queryValue(QStringLiteral("email")), QStringLiteral("maria@loja.com.br"));
        EXPECT_EQ(r.header("Accept"), "application/json");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        EXPECT_EQ(r.header("Authorization"), basic());
    }
}

TEST(TDMRestClient, ALookupWithoutTheServerNeverRaises)
{
    TPlataformaConfig c;
    c.servidor = QStringLiteral("https://127.0.0.1:1");
    c.timeoutMs = 2000;
    TDMRestClient client(c);
    // Only the prefix is checked, because the rest of the message depends on how the connection
    // fails.
    EXPECT_TRUE(client.ChecarLoginDeAcesso(usuario()).startsWith(QStringLiteral("Erro: ")));
    TDMRestClient unconfigured{TPlataformaConfig{}};
    // With no server address the lookup still returns a text instead of raising, and this time the
    // full message is known.
    EXPECT_EQ(unconfigured.ChecarLoginDeAcesso(usuario()),
              QStringLiteral("Erro: O endereço do servidor da plataforma não está configurado."));
}

TEST(TDMRestClient, SalespersonLookupAndGetLogin)
{
    StandInServer server;
    // Echoes the e-mail it received as the login, with a blank on each side. GetLogin's result
    // thus shows both what was sent and that the answer is trimmed. The value is pasted in
    // unescaped, so the e-mails used here must not contain quotes or backslashes.
    server.setHandler([](const StandInRequest &r) {
        return StandInResponse::json(200, "{\"Result\":\" ok \",\"login\":\" " + r.queryValue(QStringLiteral("email")).toUtf8() +
                                              " \"}");
    });
    TDMRestClient client(configFor(server));
    EXPECT_EQ(client.ChecarLoginDeAcesso(vendedor(QStringLiteral(" jv+1 "))), QStringLiteral("ok"));
    // A plus sign in a query can be read as a blank, so this checks that it arrives as typed,
    // while the outer blanks are removed before sending.
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("email")), QStringLiteral("jv+1"));
    EXPECT_EQ(client.GetLogin({}, {}, vendedor(QString())), QStringLiteral("joao@loja.com.br"));
    EXPECT_EQ(client.GetLogin({}, {}, usuario()), QStringLiteral("maria@loja.com.br"));
    // The user lookup trims the e-mail before sending and GetLogin does not; the trimmed result
    // above comes from trimming the login in the answer.
    EXPECT_EQ(server.lastRequest().queryValue(QStringLiteral("email")), QStringLiteral("  maria@loja.com.br  "))
        << "GetLogin sends the e-mail as stored";

    // The same answer without JSON has two outcomes: the salesperson lookup raises, though the
    // user lookup accepts plain text, and GetLogin returns an empty string.
    server.setHandler([](const StandInRequest &) { return StandInResponse::text(200, "sem json"); });
    EXPECT_THROW(client.ChecarLoginDeAcesso(vendedor({})), Error);
    EXPECT_EQ(client.GetLogin({}, {}, usuario()), QString());
}

// Both lookups strip punctuation before building the path: "01310-100" asks for /ws/01310100/json/
// and "12.345.678/0001-95" for /v1/cnpj/12345678000195. The routes exist only in that form, so a
// number sent as typed would find nothing.
TEST(TDMRestClient, PostalCodeAndCompanyLookups)
{
    StandInServer server;
    server.route("GET", "/ws/01310100/json/",
                 StandInResponse::json(200, R"({"cep":"01310-100","logradouro":" Avenida Paulista ",)"
                                            R"("complemento":"de 612 a 1510 - lado par","bairro":"Bela Vista",)"
                                            R"("localidade":"São Paulo","uf":"SP","ibge":"3550308","ddd":"11","siafi":"7107"})"));
    server.route("GET", "/v1/cnpj/12345678000195", StandInResponse::json(200, R"({"nome":"LOJA LTDA"})"));
    TDMRestClient client(configFor(server));
    const QJsonObject o = client.BuscaCEP(QStringLiteral("01310-100"));
    EXPECT_EQ(o.value(QStringLiteral("uf")).toString(), QStringLiteral("SP"));
    // BuscaCEP returns the parsed object and also fills the client's cep member. The street is
    // trimmed there, so " Avenida Paulista " loses its outer blanks.
    EXPECT_EQ(client.cep.endereco, QStringLiteral("Avenida Paulista"));
    EXPECT_EQ(client.cep.cidade, QStringLiteral("São Paulo"));
    EXPECT_EQ(client.cep.bairro, QStringLiteral("Bela Vista"));
    EXPECT_EQ(client.cep.ibge, QStringLiteral("3550308"));
    EXPECT_EQ(client.cep.siafi, QStringLiteral("7107"));
    EXPECT_EQ(server.lastRequest().header("Authorization"), QByteArray()) << "public lookups send no credentials";
    EXPECT_EQ(client.BuscarDadosCNPJ(QStringLiteral("12.345.678/0001-95")).value(QStringLiteral("nome")).toString(),
              QStringLiteral("LOJA LTDA"));
    // This text holds no digits at all, and the lookup reports it by raising Error instead of
    // returning an empty object.
    EXPECT_THROW(client.BuscaCEP(QStringLiteral("../../x")), Error);
}
