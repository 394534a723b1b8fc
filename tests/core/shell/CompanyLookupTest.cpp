#include "core/shell/TDMRotinas.h"
#include "core/util/Error.h"
#include "tests/support/StandIn.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::shell;
using namespace vx::test;
using namespace Qt::StringLiterals;

namespace {

// Builds the JSON by plain concatenation without escaping, so arguments must not contain quotes or
// backslashes. The spaces around EXEMPLO are deliberate: the record is expected to hold the
// trimmed text.
QByteArray empresa(const QByteArray &telefone, const QByteArray &cep = "80.010-000", const QByteArray &nome = "LOJA EXEMPLO LTDA")
{
    return "{\"nome\":\"" + nome + "\",\"fantasia\":\" EXEMPLO \",\"logradouro\":\"RUA XV DE NOVEMBRO\","
           "\"numero\":\"1000\",\"bairro\":\"CENTRO\",\"municipio\":\"CURITIBA\",\"uf\":\"PR\",\"cep\":\"" + cep + "\","
           "\"email\":\"contato@exemplo.com.br\",\"complemento\":\"SALA 2\",\"telefone\":\"" + telefone + "\"}";
}

class CompanyLookupTest : public ::testing::Test
{
protected:
    // The server must stay declared before m_rotinas, whose initializer calls m_servidor.url();
    // members are constructed in declaration order.
    StandInServer m_servidor;
    TDMRotinas m_rotinas{m_servidor.url(u"/v1/cnpj/"_s), TestPki::instance().caFile()};
};

TEST_F(CompanyLookupTest, TheAnswerFillsTheRecordByTheFieldRules)
{
    // The telephone is split at the area code and loses its punctuation: "(41) 3333-4444" gives
    // ddd 41 and telefone 33334444. Both spellings of the postal code reduce to 80010000.
    const struct
    {
        const char *regra;
        QByteArray telefone, cep, nome;
        QString ddd, fone, cepLido, razao;
    } casos[] = {
        {"(dd) nnnn-nnnn", "(41) 3333-4444", "80.010-000", "LOJA", u"41"_s, u"33334444"_s, u"80010000"_s, u"LOJA"_s},
        {"(dd) nnnnn-nnnn keeps nine digits", "(41) 99876-5432", "80010-000", "LOJA", u"41"_s, u"998765432"_s,
         u"80010000"_s, u"LOJA"_s},
        {"a 70-character name is cut to 60", "(41) 3333-4444", "80.010-000", QByteArray(70, 'N'), u"41"_s,
         u"33334444"_s, u"80010000"_s, QString(60, u'N')},
    };
    for (const auto &c : casos) {
        m_servidor.enqueue(StandInResponse::json(200, empresa(c.telefone, c.cep, c.nome)));
        // Without this, a field the current answer failed to fill could still pass with the value
        // from the previous case.
        m_rotinas.Pessoa.Clear();
        m_rotinas.BuscaCNPJ(u"12.345.678/0001-95"_s);
        const TPessoa &p = m_rotinas.Pessoa;
        EXPECT_EQ(p.ddd, c.ddd) << c.regra;
        EXPECT_EQ(p.telefone, c.fone) << c.regra;
        EXPECT_EQ(p.cep, c.cepLido) << c.regra;
        EXPECT_EQ(p.razao, c.razao) << c.regra;
        EXPECT_EQ(p.fantasia, u"EXEMPLO") << c.regra;
        EXPECT_EQ(p.uf, u"PR") << c.regra;
        EXPECT_EQ(p.numero, u"1000") << c.regra;
    }
    // This is the request of the last case. The CNPJ was passed as 12.345.678/0001-95, and the
    // path carries its 14 digits alone.
    const StandInRequest r = m_servidor.lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/v1/cnpj/12345678000195");
    EXPECT_EQ(r.header("Accept"), "application/json");
}

TEST_F(CompanyLookupTest, AnswersThatFillNothing)
{
    // The falha column separates two outcomes. With status 200, an empty object, an empty body or
    // text that is not JSON is tolerated without an error, whereas an array, an object lacking
    // expected members, or a 404 throws.
    const struct
    {
        const char *regra;
        StandInResponse resposta;
        bool falha;
    } casos[] = {
        {"an empty object", StandInResponse::json(200, "{}"), false},
        {"no body", StandInResponse::json(200, ""), false},
        {"a body that is not JSON", StandInResponse::text(200, "<html>limite</html>"), false},
        {"an array", StandInResponse::json(200, "[{\"nome\":\"X\"}]"), true},
        {"a missing member", StandInResponse::json(200, "{\"status\":\"ERROR\",\"message\":\"CNPJ inválido\"}"), true},
        {"404", StandInResponse::json(404, "{\"nome\":\"X\"}"), true},
    };
    for (const auto &c : casos) {
        m_servidor.enqueue(c.resposta);
        m_rotinas.Pessoa.Clear();
        if (c.falha)
            EXPECT_THROW(m_rotinas.BuscaCNPJ(u"12345678000195"_s), Error) << c.regra;
        else
            EXPECT_NO_THROW(m_rotinas.BuscaCNPJ(u"12345678000195"_s)) << c.regra;
        // Checked for throwing and non-throwing cases alike. The 404 body does contain a nome, so
        // an empty razao shows that the body of a failed response is not used.
        EXPECT_TRUE(m_rotinas.Pessoa.razao.isEmpty()) << c.regra;
        EXPECT_TRUE(m_rotinas.Pessoa.telefone.isEmpty()) << c.regra;
    }
}

TEST_F(CompanyLookupTest, FieldsBeforeAMissingMemberKeepTheirValues)
{
    // The answer stops after logradouro. Fields are stored as they are read and nothing is rolled
    // back on the throw, so a caller that catches Error may be holding a half-filled record.
    m_servidor.enqueue(StandInResponse::json(200, "{\"nome\":\"LOJA\",\"fantasia\":\"F\",\"logradouro\":\"RUA\"}"));
    EXPECT_THROW(m_rotinas.BuscaCNPJ(u"12345678000195"_s), Error);
    EXPECT_EQ(m_rotinas.Pessoa.razao, u"LOJA");
    EXPECT_EQ(m_rotinas.Pessoa.logradouro, u"RUA");
    EXPECT_TRUE(m_rotinas.Pessoa.bairro.isEmpty());
}

TEST_F(CompanyLookupTest, OnlyACnpjReachesTheAddressAndTlsIsVerified)
{
    EXPECT_THROW(m_rotinas.BuscaCNPJ(u"123/../../admin"_s), Error);
    // Dropping the non-digits here would leave 13 digits plus the final 1, a plausible 14-digit
    // number. The throw shows that such input is rejected instead of being reduced to its digits.
    EXPECT_THROW(m_rotinas.BuscaCNPJ(u"1234567800019?x=1"_s), Error);
    // Has to come before the TLS part below; zero requests proves that both bad values were
    // refused before anything was sent.
    EXPECT_EQ(m_servidor.requestCount(), 0);
    TDMRotinas semCa(m_servidor.url(u"/v1/cnpj/"_s));
    // A complete, valid answer is queued so that the missing CA file is the only reason left for
    // the call to throw.
    m_servidor.enqueue(StandInResponse::json(200, empresa("(41) 3333-4444")));
    EXPECT_THROW(semCa.BuscaCNPJ(u"12345678000195"_s), Error) << "the stand-in's CA is not trusted";
}

TEST_F(CompanyLookupTest, APublicJsonResource)
{
    m_servidor.route("GET", "/alertas.json", StandInResponse::json(200, "{\"mensagens\":[]}"));
    QString texto;
    m_rotinas.GetJsonArrayPublico(m_servidor.url(u"/alertas.json"_s), texto);
    EXPECT_EQ(texto, u"{\"mensagens\":[]}");
    QString vazio;
    m_rotinas.GetJsonArrayPublico(m_servidor.url(u"/nada.json"_s), vazio);
    EXPECT_TRUE(vazio.isEmpty()) << "404 leaves the text as it was";
    // An initially empty string cannot tell "left alone" from "cleared", so the 404 is repeated
    // with text already in place.
    QString antes = u"antes"_s;
    m_rotinas.GetJsonArrayPublico(m_servidor.url(u"/nada.json"_s), antes);
    EXPECT_EQ(antes, u"antes");
}

} // namespace
