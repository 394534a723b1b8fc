/*
 * Checks the platform layer's rules as plain function calls, with no server, broker or database
 * behind them. Most tests feed fixed inputs and compare with literal results, either in a
 * parameterised table or in a local array walked by a loop. The two hashing tests instead compute
 * the expected digest in a separate Python process, so python3 must be on the PATH. The tests
 * share no state and can run in any order.
 */
#include "platform/mqtt/ConfiguracaoDaPlataforma.h"
#include "platform/mqtt/TMqttClienteSimples.h"
#include "platform/mqtt/TopicosDaPlataforma.h"
#include "platform/rest/AcessoAoBackend.h"
#include "platform/rest/LinhasParaJson.h"
#include "platform/rest/TSincronizacaoPlataformaDigital.h"
#include "platform/rest/TrocaComPlataforma.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace Qt::StringLiterals;
using namespace vx::platform;

namespace {

struct Caso
{
    const char *nome;
    QString entrada;
    QString esperado;
};

class SlugTest : public ::testing::TestWithParam<Caso>
{};

// The slug is made of the first two words, lower-cased and stripped of accents. A connective such
// as "de" or "da" does not count as the second word, so "Casa de Carnes Boi" gives casadecarnes
// and drops "Boi", while "Casa do" has nothing to add and gives casado.
TEST_P(SlugTest, NomeDaEmpresa)
{
    EXPECT_EQ(SlugDeNome(GetParam().entrada), GetParam().esperado);
}

// The last case fixes the length limit: 30 letters a and 30 letters b are cut to 30 + 20 = 50
// characters. A name made only of blanks gives an empty slug. The lambda turns each nome into the
// test's name, so a nome must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, SlugTest,
    ::testing::Values(Caso{"conectivo_junta_a_terceira", u"Casa de Carnes Boi"_s, u"casadecarnes"_s},
                      Caso{"acentos_caem", u"Padaria São João Ltda"_s, u"padariasao"_s},
                      Caso{"simbolos_viram_espaco", u"Açougue & Cia"_s, u"acouguecia"_s},
                      Caso{"uma_palavra", u"Mercado"_s, u"mercado"_s},
                      Caso{"conectivo_sem_terceira", u"Casa do"_s, u"casado"_s},
                      Caso{"vazio", u"   "_s, QString()},
                      Caso{"maiusculas_do_conectivo", u"LOJA DA ESQUINA"_s, u"lojadaesquina"_s},
                      Caso{"cinquenta_caracteres", QString(30, u'a') + u" "_s + QString(30, u'b'),
                           QString(30, u'a') + QString(20, u'b')}),
    [](const auto &info) { return std::string(info.param.nome); });

// Runs codigo with python3 -c; argumentos arrive there as sys.argv[1] onwards. The newline that
// print adds is trimmed off. If the interpreter is absent or gives no answer within 30 seconds the
// result is empty, which is why callers assert the length before they compare.
QString python(const QString &codigo, const QStringList &argumentos = {})
{
    QProcess p;
    p.start(u"python3"_s, QStringList{u"-c"_s, codigo} + argumentos);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(HashTokenTopico, AgreesWithPythonHashlib)
{
    // The padded token proves that blanks at the ends are cut before hashing, the accented one
    // that the text is hashed as UTF-8. The result is the first 24 hex digits, or 12 bytes, of the
    // SHA-256.
    for (const QString &token : {u"tok-123"_s, u"  com espaços  "_s, u"çãé"_s}) {
        const QString esperado = python(
            u"import hashlib,sys; print(hashlib.sha256(sys.argv[1].strip().encode()).hexdigest()[:24])"_s, {token});
        ASSERT_EQ(esperado.size(), 24);
        EXPECT_EQ(HashTokenTopico(token), esperado) << token.toStdString();
    }
}

TEST(AssinaturaDoBackend, AgreesWithPythonHmac)
{
    // Method and path are passed last but open the signed text. The method is upper-cased, the
    // e-mail lower-cased, and the seven fields are joined by CRLF with none after the last. A
    // change to the order or a separator changes the signature.
    const QString texto = AcessoAoBackend::MontarTextoAssinatura(u"cli"_s, u"1700000000"_s, u"ABCDEF"_s,
                                                                 u"Gerente@Loja.com"_s, u"s3nha"_s, u"post"_s,
                                                                 u"/auth/vendrix/token"_s);
    EXPECT_EQ(texto, u"POST\r\n/auth/vendrix/token\r\ncli\r\n1700000000\r\nABCDEF\r\ngerente@loja.com\r\ns3nha"_s);
    // The signed text is spelled out again rather than passed in. The doubled backslashes leave
    // \r\n in the Python source, and Python turns them into the real CR and LF bytes.
    const QString esperado = python(
        u"import hmac,hashlib; print(hmac.new(b'chave-secreta', b'POST\\r\\n/auth/vendrix/token\\r\\ncli\\r\\n"
        "1700000000\\r\\nABCDEF\\r\\ngerente@loja.com\\r\\ns3nha', hashlib.sha256).hexdigest())"_s);
    ASSERT_EQ(esperado.size(), 64);
    EXPECT_EQ(AcessoAoBackend::AssinarHmacSha256(u"chave-secreta"_s, texto), esperado);
}

TEST(ExtrairToken, FindsTheTokenWhereverTheBackendPutsIt)
{
    // The cases cover a token nested under data, an empty member passed over for the next one, a
    // bare JSON string, and a "Bearer" prefix removed along with its blanks. An answer with no
    // known member gives an empty string.
    EXPECT_EQ(AcessoAoBackend::ExtrairToken(R"({"data":{"jwt":"abc"}})"), u"abc"_s);
    EXPECT_EQ(AcessoAoBackend::ExtrairToken(R"({"token":"","access_token":"primeiro"})"), u"primeiro"_s);
    EXPECT_EQ(AcessoAoBackend::ExtrairToken(R"("xyz")"), u"xyz"_s);
    EXPECT_EQ(AcessoAoBackend::ExtrairToken(R"({"accessToken":"Bearer  tkn "})"), u"tkn"_s);
    EXPECT_EQ(AcessoAoBackend::ExtrairToken(R"({"outro":"x"})"), QString());
}

TEST(Broker, ApiHostBecomesMqttHost)
{
    // A leading "api" label, in any letter case, becomes "mqtt"; the port stays, the scheme and
    // path go. A configured broker wins over this after trimming, and a host without that label
    // falls back to the default setting.
    EXPECT_EQ(ResolverHostBrokerMqtt(u"https://API.zevo.com.br:8443/base"_s, {}), u"mqtt.zevo.com.br:8443"_s);
    EXPECT_EQ(ResolverHostBrokerMqtt(u"https://api.loja.net"_s, u" broker.local "_s), u"broker.local"_s);
    EXPECT_EQ(ResolverHostBrokerMqtt(u"https://servidor.net"_s, {}),
              PlataformaSettings::value(PlataformaSettings::BrokerPadrao));
    // One id per company, role and terminal.
    EXPECT_EQ(ClientIdMqtt(3, u"sync"_s, u"CAIXA-01"_s), u"vendrix-3-sync-caixa01"_s);
    // Characters outside plain letters and digits are dropped, not converted: "GERÊNCIA 2" loses
    // its Ê and its blank. The slug rule differs, turning ã into a.
    EXPECT_EQ(ClientIdMqtt(3, u"activation"_s, u"GERÊNCIA 2"_s), u"vendrix-3-activation-gerncia2"_s);
    EXPECT_EQ(ClientIdMqtt(12, u"sync"_s, QString()), u"vendrix-12-sync"_s);
    // An MQTT broker closes the older connection when a second client arrives with the same id, so
    // two terminals must never share one.
    EXPECT_NE(ClientIdMqtt(3, u"sync"_s, u"CAIXA01"_s), ClientIdMqtt(3, u"sync"_s, u"CAIXA02"_s));
}

TEST(BaseUrl, SchemeAddedTrailingSlashesRemovedPortKept)
{
    EXPECT_EQ(TrocaComPlataforma::NormalizarBaseUrl(u"servidor:8443/"_s), u"https://servidor:8443"_s);
    EXPECT_EQ(TrocaComPlataforma::NormalizarBaseUrl(u" servidor "_s), u"https://servidor"_s);
    EXPECT_EQ(TrocaComPlataforma::NormalizarBaseUrl(u"http://servidor/api/"_s), u"http://servidor/api"_s);
    EXPECT_EQ(TrocaComPlataforma::NormalizarBaseUrl(u"https://servidor:9000/base//"_s),
              u"https://servidor:9000/base"_s);
    EXPECT_EQ(TrocaComPlataforma::NormalizarBaseUrl({}),
              PlataformaSettings::value(PlataformaSettings::EnderecoRestPadrao));
    // The base and the path are joined by exactly one slash, whichever side brings it.
    EXPECT_EQ(TrocaComPlataforma(u"https://s/base"_s).endereco(u"/api/x"_s), u"https://s/base/api/x"_s);
    EXPECT_EQ(TrocaComPlataforma(u"https://s/base/"_s).endereco(u"api/x"_s), u"https://s/base/api/x"_s);
}

struct Credencial
{
    const char *nome;
    QString valor;
    bool clientId; // which check
    bool valido;
};

class CredencialTest : public ::testing::TestWithParam<Credencial>
{};

TEST_P(CredencialTest, Formato)
{
    const Credencial &c = GetParam();
    EXPECT_EQ(c.clientId ? ClientIdValido(c.valor) : ClientSecretValido(c.valor), c.valido);
}

// An id is zevo_ plus 24 hex digits, 29 characters in all, and the numbers in the case names count
// the whole string. Letter case and outer blanks are forgiven in an id. A secret has 32
// characters, where - and _ are accepted but +, / and = are not.
INSTANTIATE_TEST_SUITE_P(
    Casos, CredencialTest,
    ::testing::Values(Credencial{"id_valido", u"zevo_0123456789abcdef01234567"_s, true, true},
                      Credencial{"id_prefixo_maiusculo", u" ZEVO_0123456789ABCDEF01234567 "_s, true, true},
                      Credencial{"id_28_digitos", u"zevo_0123456789abcdef0123456"_s, true, false},
                      Credencial{"id_30_digitos", u"zevo_0123456789abcdef012345678"_s, true, false},
                      Credencial{"id_letra_g", u"zevo_0123456789abcdef0123456g"_s, true, false},
                      Credencial{"segredo_valido", u"S3cr3t-S3cr3t_S3cr3t-S3cr3t_abcd"_s, false, true},
                      Credencial{"segredo_com_mais", u"S3cr3t+S3cr3t_S3cr3t-S3cr3t_abcd"_s, false, false},
                      Credencial{"segredo_com_barra", u"S3cr3t/S3cr3t_S3cr3t-S3cr3t_abcd"_s, false, false},
                      Credencial{"segredo_com_igual", u"S3cr3t=S3cr3t_S3cr3t-S3cr3t_abcd"_s, false, false},
                      Credencial{"segredo_31", u"S3cr3t-S3cr3t_S3cr3t-S3cr3t_abc"_s, false, false}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Reconexao, DoublesFromOneSecondUpToAMinuteWithJitter)
{
    // The delay is 1000 ms doubled per attempt, then scaled from 0.75 to 1.25 by sorteio: attempt
    // 6 gives 32000, or 24000 with a draw of 0. Attempt 7 would be 64000 and is held at 60000. The
    // cap also holds after the jitter, since a draw of 1 does not lift it to 75000.
    struct
    {
        int tentativa;
        double sorteio;
        int esperado;
    } casos[] = {{1, 0.5, 1000}, {2, 0.5, 2000}, {3, 0.5, 4000}, {6, 0.5, 32000}, {7, 0.5, 60000},
                 {20, 0.5, 60000}, {1, 0.0, 750},  {1, 1.0, 1250}, {7, 1.0, 60000}, {6, 0.0, 24000}};
    for (const auto &c : casos)
        EXPECT_EQ(AtrasoDeReconexao(c.tentativa, c.sorteio), c.esperado) << c.tentativa << " " << c.sorteio;
}

TEST(FotoDaNuvem, LocalChangeNewerOrEqualWins)
{
    const QDateTime t(QDate(2024, 5, 1), QTime(10, 0));
    // The times are compared first, and the origin matters only when they are equal: then a photo
    // marked LOCAL stays and any other origin gives way. A photo with no stored time always gives
    // way.
    struct
    {
        const char *nome;
        QDateTime guardada;
        QString origem;
        QDateTime nuvem;
        bool prevalece;
    } casos[] = {
        {"sem_data", QDateTime(), u"LOCAL"_s, t, true},
        {"guardada_mais_antiga", t.addSecs(-60), u"LOCAL"_s, t, true},
        {"guardada_mais_nova", t.addSecs(60), u"CLOUD"_s, t, false},
        {"igual_local", t, u"LOCAL"_s, t, false},
        {"igual_nuvem", t, u"CLOUD"_s, t, true},
        {"igual_sem_origem", t, QString(), t, true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FotoDaNuvemPrevalece(c.guardada, c.origem, c.nuvem), c.prevalece) << c.nome;
}

TEST(Mascara, SensitiveMembersAreMaskedAtAnyDepth)
{
    // The names mix upper case, camel case and a suffix, and one sits inside an array of objects,
    // so the match must work on part of a name and at depth. A null stays null, which keeps "no
    // value" readable in the masked copy.
    const QJsonObject o{{u"T_USERS"_s, QJsonArray{QJsonObject{{u"SENHA"_s, u"x"_s}, {u"NOME"_s, u"Ana"_s}}}},
                        {u"ZEVOCLIENTSECRET"_s, u"s"_s},
                        {u"apiToken"_s, u"t"_s},
                        {u"nulo_pass"_s, QJsonValue::Null}};
    const QJsonObject m = MascararSensiveis(o).toObject();
    EXPECT_NE(m.value(u"ZEVOCLIENTSECRET"_s).toString(), u"s"_s);
    EXPECT_NE(m.value(u"apiToken"_s).toString(), u"t"_s);
    EXPECT_TRUE(m.value(u"nulo_pass"_s).isNull());
    const QJsonObject u = m.value(u"T_USERS"_s).toArray().at(0).toObject();
    EXPECT_NE(u.value(u"SENHA"_s).toString(), u"x"_s);
    EXPECT_EQ(u.value(u"NOME"_s).toString(), u"Ana"_s);
}

TEST(JsonEmAscii, EscapesEverythingOutsideAscii)
{
    const QByteArray b = JsonEmAscii(QJsonObject{{u"n"_s, u"Açúcar ã"_s}});
    EXPECT_EQ(b, QByteArray(R"({"n":"A\u00e7\u00facar \u00e3"})"));
    EXPECT_EQ(QJsonDocument::fromJson(b).object().value(u"n"_s).toString(), u"Açúcar ã"_s);
}

TEST(Colunas, NoPasswordSecretTokenOrHashColumnLeaves)
{
    for (const QString &t : {u"T_USERS"_s, u"T_EMP"_s, u"T_VENDE"_s, u"T_CONFIG"_s, u"T_ITENS"_s, u"T_TPGTO"_s}) {
        const QList<ColunaParaEnvio> cs = ColunasParaEnvio(t);
        // An empty column list would let the loop below pass without checking anything.
        ASSERT_FALSE(cs.isEmpty()) << t.toStdString();
        for (const ColunaParaEnvio &c : cs)
            EXPECT_FALSE(NomeSensivel(c.nome)) << t.toStdString() << "." << c.nome.toStdString();
    }
    // Given EMAIL, SENHA and CDUSU, the list drops SENHA and returns the other two in its own
    // order, not the caller's.
    QStringList nomes;
    for (const ColunaParaEnvio &c : ColunasParaEnvio(u"T_USERS"_s, {u"EMAIL"_s, u"SENHA"_s, u"CDUSU"_s}))
        nomes << c.nome.toUpper();
    EXPECT_EQ(nomes, (QStringList{u"CDUSU"_s, u"EMAIL"_s}));
}

} // namespace
