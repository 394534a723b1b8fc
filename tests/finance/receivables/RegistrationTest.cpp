#include "tests/finance/FinanceFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "finance/receivables/RegistroDeBoletos.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class BoletoRegistrationTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        // A skip or an ASSERT in the base SetUp returns only from that function, so the state is
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
        qputenv("VENDRIX_PIX_GATEWAY", servidor.url(u"/"_s).toUtf8());
        // Written with punctuation, while the availability check below passes bare digits: the two
        // forms have to match.
        qputenv("VENDRIX_BOLETO_ONLINE_CNPJ", "12.345.678/0001-95");
        // The quotes inside the secret make the token request prove its JSON escaping.
        credenciais(u"341"_s, u"cliente-341"_s, u"segredo \"de teste\""_s);
        // credenciais asserts too, and its ASSERT leaves only the helper.
        if (HasFatalFailure())
            return;
        // Maria pays at her collection postal code, with the main street.
        db().command(u"UPDATE T_CLI SET CEPCOB = '04002000', ENDCOB = '  ', DECLI = 'MARIA SOUZA  ' WHERE CDCLI = 10"_s);
        // The customer's blank collection street counts as missing: the expected body pairs the
        // collection postal code 04002000 with the main street, RUA DAS FLORES.
        empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
    }
    // The carrier's credentials go in through the entity, which keeps the
    // secret encrypted.
    void credenciais(const QString &cdban, const QString &id, const QString &segredo)
    {
        orm::TSimpleDAO<TT_BCO> dao(orm::TSimpleQuery::New(db()));
        orm::TEntityList<TT_BCO> bancos;
        dao.SQL().Where(u"CDBAN = :cdban"_s).Param(u"cdban"_s, cdban).End().Find(bancos);
        // Exactly one match is needed before front() is used; with none, front() on an empty list
        // would be undefined.
        ASSERT_EQ(bancos.size(), 1u);
        bancos.front()->SetClientID(id);
        bancos.front()->SetClientSecret(segredo);
        dao.Update(*bancos.front());
    }
    void TearDown() override
    {
        qunsetenv("VENDRIX_EXTRA_CA");
        qunsetenv("VENDRIX_PIX_GATEWAY");
        qunsetenv("VENDRIX_BOLETO_ONLINE_CNPJ");
        FinanceTest::TearDown();
    }
    // Two titles that differ where the body branches. The first has rates and a blank document, so
    // it is identified as "700/1"; the second has zero rates and the document "NF 88", which
    // becomes "NF 88/2". The 10 and the 30 near the end select the customers, Maria and João.
    QList<finance::TituloParaRegistro> titulos()
    {
        finance::TituloParaRegistro a{700, 1, reais("150"), reais("0.33"), reais("2"), QDate(2024, 4, 1), u" "_s,
                                      u"VENDAS Ç"_s, 10, 1};
        finance::TituloParaRegistro b{701, 2, reais("1234.5"), reais("0"), reais("0"), QDate(2024, 5, 15), u"NF 88"_s,
                                      u"VENDAS"_s, 30, 1};
        return {a, b};
    }
    ScopedHome home;
    StandInServer servidor;
    TT_EMP empresa;
};

TEST_P(BoletoRegistrationTest, TheBodyGoesByteForByteWithTheToken)
{
    // The answer lists two tokens, and the request that follows must carry the last one.
    servidor.route("POST", "/bt/token", StandInResponse::json(200, R"([{"token":"velho"},{"token":"tk-123"}])"));
    servidor.route("POST", "/bt/boleto", StandInResponse::json(201, "{}"));
    finance::RegistrarBoletos(db(), u"0341-ITAU"_s, titulos(), empresa);
    // Asserted first, because the requests are then read by index: token at 0, titles at 1.
    ASSERT_EQ(servidor.requestCount(), 2);
    const StandInRequest token = servidor.requests()[0];
    EXPECT_EQ(token.body, QByteArray(R"({"client_id":"cliente-341","private_key":"segredo \"de teste\""})"));
    const StandInRequest r = servidor.requests()[1];
    EXPECT_EQ(r.header("Authorization"), "Bearer tk-123");
    EXPECT_EQ(r.header("Accept"), "application/json");
    const QByteArray esperado =
        R"([{"valor":"150.00","vencimento":"2024-04-01T23:59:59","tipo_transacao":"boletoCashin",)"
        R"("identificador_externo":"700/1","descricao":"VENDAS \u00c7","instrucao":[" MULTA APOS VENCTO R$: 3,00",)"
        R"("AP\u00d3S O VENCIMENTO COBRAR MORA DE R$ 0,50 AO DIA","PROTESTAR APOS 5 DIAS DO VENCIMENTO"],)"
        R"("pagador":{"nome":"MARIA SOUZA","documento":"700/1","endereco":{"cep":"04002000","cidade":"SAO PAULO",)"
        R"("uf":"SP","rua":"RUA DAS FLORES","numero":"12","complemento":"CASA 2","bairro":"CENTRO"}},)"
        R"("aplicar_multa":true,"tipo_multa":"percentual","multa":"2.00","aplicar_juros":true,"tipo_juros":"percentual",)"
        R"("juros":"0.33","aplicar_desconto":true,"tipo_desconto":"percentual",)"
        R"("data_limite_desconto":"2024-03-31T23:59:59","desconto":"0.00","dias_expirar":30,)"
        R"("cliente":{"nome":"MARIA SOUZA  ","tipo_documento":"cpf","numero_documento":"12345678909",)"
        R"("e-mail":"maria@example.com"}},)"
        R"({"valor":"1234.50","vencimento":"2024-05-15T23:59:59","tipo_transacao":"boletoCashin",)"
        R"("identificador_externo":"701/2","descricao":"VENDAS","instrucao":[" MULTA APOS VENCTO R$: 0,00",)"
        R"("AP\u00d3S O VENCIMENTO COBRAR MORA DE R$ 0,00 AO DIA","PROTESTAR APOS 5 DIAS DO VENCIMENTO"],)"
        R"("pagador":{"nome":"JOAO LIMA","documento":"NF 88/2","endereco":{"cep":"20040002","cidade":"RIO DE JANEIRO",)"
        R"("uf":"RJ","rua":"AV BRASIL","numero":"500","complemento":"","bairro":"JARDIM"}},)"
        R"("aplicar_multa":true,"tipo_multa":"percentual","multa":"2.00","aplicar_juros":true,"tipo_juros":"percentual",)"
        R"("juros":"0.33","aplicar_desconto":true,"tipo_desconto":"percentual",)"
        R"("data_limite_desconto":"2024-05-14T23:59:59","desconto":"0.00","dias_expirar":30,)"
        R"("cliente":{"nome":"JOAO LIMA","tipo_documento":"cnpj","numero_documento":"11222333000181",)"
        R"("e-mail":"joao@example.com"}}])";
    EXPECT_EQ(r.body, esperado);
    // Read by plain SQL, past the entity, to see the column as it is stored.
    EXPECT_FALSE(db().scalar(u"SELECT ClientSecret FROM T_BCO WHERE CDBAN = '341'"_s).toString().contains(u"segredo"_s))
        << "the secret is not stored in the clear";
    EXPECT_TRUE(finance::RegistroDeBoletosDisponivel(u"12345678000195"_s));
    EXPECT_FALSE(finance::RegistroDeBoletosDisponivel(u"98765432000198"_s));
}

TEST_P(BoletoRegistrationTest, RefusalsAndAnEmptyTokenAreReported)
{
    // One row per refusal: the answers to the token request and to the titles, and a text the
    // error must contain. A row with {} for the second answer ends at the token.
    struct Caso
    {
        const char *nome;
        StandInResponse token, boleto;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"token refused", StandInResponse::json(401, "negado"), {}, "API request falhou com o código 401. Resposta: negado"},
        {"empty token", StandInResponse::json(200, "[]"), {}, "não devolveu o token"},
        {"400", StandInResponse::json(200, R"([{"token":"t"}])"), StandInResponse::json(400, "campo vencimento"),
         "Erro de requisição (400): campo vencimento"},
        {"500", StandInResponse::json(200, R"([{"token":"t"}])"), StandInResponse::json(500, "fora do ar"),
         "Erro no servidor (500): fora do ar"},
        {"302", StandInResponse::json(200, R"([{"token":"t"}])"), StandInResponse::redirect("https://outro/"),
         "StatusCode inesperado (302)"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const int antes = servidor.requestCount();
        servidor.enqueue(k.token);
        // A 200 with an empty body is read as "no second answer". Queued anyway, it would be left
        // over and answer the next case's token request.
        if (k.boleto.status != 200 || !k.boleto.body.isEmpty())
            servidor.enqueue(k.boleto);
        try {
            finance::RegistrarBoletos(db(), u"0341-ITAU"_s, titulos(), empresa);
            // Reached only if nothing was thrown. ADD_FAILURE records it and lets the remaining
            // cases run.
            ADD_FAILURE() << "reported as done";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(k.mensagem))) << e.message().toStdString();
        }
        // At most one token request and one post: a second try after a refusal would go over this.
        EXPECT_LE(servidor.requestCount() - antes, 2);
    }
    // An unknown carrier and an empty list of titles are errors too, not a quiet return.
    EXPECT_THROW(finance::RegistrarBoletos(db(), u"0999-NENHUM"_s, titulos(), empresa), Error);
    EXPECT_THROW(finance::RegistrarBoletos(db(), u"0341-ITAU"_s, {}, empresa), Error);
}

// The carrier box shows the code in four digits; a carrier registered with a
// leading zero ("077") is the one whose credentials go out.
TEST_P(BoletoRegistrationTest, CarrierWithALeadingZeroIsFoundByTheCodeOfTheBox)
{
    // Stored with three digits, while the call below passes "0077-INTER": the lookup has to bridge
    // the extra zero.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('077', 'INTER', 'S')"_s);
    credenciais(u"077"_s, u"cliente-077"_s, u"chave-077"_s);
    // Without this check a failed ASSERT inside credenciais would let the test go on with no
    // credentials stored.
    ASSERT_FALSE(HasFatalFailure());
    servidor.route("POST", "/bt/token", StandInResponse::json(200, R"([{"token":"tk-077"}])"));
    servidor.route("POST", "/bt/boleto", StandInResponse::json(200, "{}"));
    finance::RegistrarBoletos(db(), u"0077-INTER"_s, titulos(), empresa);
    ASSERT_EQ(servidor.requestCount(), 2);
    EXPECT_EQ(servidor.requests()[0].body, QByteArray(R"({"client_id":"cliente-077","private_key":"chave-077"})"));
    EXPECT_EQ(servidor.requests()[1].header("Authorization"), "Bearer tk-077");
    try {
        finance::RegistrarBoletos(db(), u"0078-OUTRO"_s, titulos(), empresa);
        ADD_FAILURE() << "an unknown carrier was registered";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Banco não encontrado"_s);
    }
    // Still the two requests of the first registration: the unknown carrier is refused before
    // anything is sent.
    EXPECT_EQ(servidor.requestCount(), 2);
}

// gtest runs a TEST_P only for an instantiated suite, which is left to this macro.
VX_DB_TEST_SUITE(BoletoRegistrationTest);

} // namespace
} // namespace vx::test
