/*
 * Checks the rules a customer object applies as its setters run, and the loader that fills such an
 * object from a T_CLI row. Each rule case builds a new object, runs a chain of setters, then
 * compares the refusal message and the value left behind. The rules learn about validation and
 * company type through callbacks and look up cities and block codes through the session, so the
 * fixture fills those tables first. Some rules depend on fields set earlier in the chain, so
 * setter order is part of what is tested. The last test has no database and keeps validation off.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/DadosIniciais.h"
#include "core/util/Error.h"
#include "registers/customers/CarregarCliente.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Customer code handed to ClientePadrao. An individual whose cdcli equals it is excused from the
// document and phone refusals; the cases use code 7 for a customer who gets no such excuse.
constexpr int Consumidor = 1;

// Fixture with an updated database, the cities and block code the rules look up, and a factory for
// customer objects whose validation and company type are chosen per case.
class ClienteTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, not this one, so it
        // has to be asked for here. Going on would run the statements below without a prepared
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The structure has to come first, because the statements after it write to its tables.
        AtualizarEstruturaDoBanco(db());
        // The cities the program ships (names in capitals, with accents),
        // then a few of the test's own.
        DadosIniciais::CadastrosDaLoja::EstadosECidades(db());
        // One city for each outcome of the city rule: a usable IBGE code, code 0, a NULL code, and
        // a name stored with trailing blanks. The second and third must be refused alike, and the
        // fourth must be found when typed without the blanks.
        db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('MANAUS', 'AM', 1302603), ('VILA NOVA', 'AM', 0), "
                     "('SEM CODIGO', 'AM', NULL), ('VILA DO TESTE  ', 'AM', 1399999)"_s);
        // The flag stored here is 'N' while the cases pass 'S' to lib_opr, so reading 'N' back
        // proves that the value came from this row and not from the argument.
        db().command(u"INSERT INTO T_BLOQ (CDBLOQ, DEBLOQ, LIB_OPR) VALUES (3, 'ATRASO', 'N')"_s);
    }

    // Builds a customer bound to the test database. Both callbacks return fixed answers for the
    // life of the object, so a case cannot change validation halfway through its chain.
    std::shared_ptr<registers::iCliente> novo(bool validar, const char *tipoEmpresa = "01")
    {
        registers::RegrasDoCliente r;
        r.session = &db();
        r.validar = [validar] { return validar; };
        // The callback captures this QString by value, so it does not depend on the caller's
        // pointer after novo returns.
        const QString tipo = QString::fromLatin1(tipoEmpresa);
        r.tipoEmpresa = [tipo] { return tipo; };
        return registers::TCliente::New(r);
    }
};

using Cliente = registers::iCliente;

// One row of the rule table. The rows are filled by position, so a new or moved field means
// changing every row.
struct CasoDeRegra
{
    // Text shown by SCOPED_TRACE, which tells the rows apart when one of them fails.
    const char *regra;
    bool validar;
    const char *tipoEmpresa;
    // Runs the setters and may leave by an Error halfway; the setters that ran before it keep
    // their effect.
    std::function<void(Cliente &)> fazer;
    // Reads the one field the row is about. It is called even after a refusal, so a row also
    // states what a refused value leaves behind.
    std::function<QString(const Cliente &)> ler;
    const char *esperado; // the value read afterwards
    const char *erro;     // the refusal, or null
};

TEST_P(ClienteTest, RuleSetters)
{
    // Prepares an individual with the given code before the setter under test, since the document
    // and phone rules need the default code, the own code and the person type by then. The inner
    // lambda captures codigo by value because it is used after the outer one has returned.
    auto individuo = [](int codigo) {
        return [codigo](Cliente &c) { c.ClientePadrao(Consumidor).cdcli(codigo).tipocli(u"F"_s); };
    };
    // Setter and getter share a name and differ in their parameters, so these small lambdas pick
    // the getter for the table.
    auto documento = [](const Cliente &c) { return c.cnpj_cpfcli(); };
    auto fone = [](const Cliente &c) { return c.fonecli(); };
    auto cidade = [](const Cliente &c) { return c.cidcli(); };
    auto inscricao = [](const Cliente &c) { return c.insc_rgcli(); };
    // Worked example: default code 1, own code 1 and type F with an empty document give
    // "11111111111", while own code 7 raises "CPF inválido" and leaves the document empty. With
    // type J the default code gives no excuse and the CNPJ is checked. Company types "08" and
    // "0801" take any document. Refusals differ in what they leave: a refused document or city is
    // not stored, but a refused state registration is, so its row expects the wrong number to be
    // read back.
    const std::vector<CasoDeRegra> casos = {
        {"consumer without a document gets eleven ones", true, "01",
         [&](Cliente &c) { individuo(Consumidor)(c); c.cnpj_cpfcli(QString()); }, documento, "11111111111", nullptr},
        {"another individual without a document is refused", true, "01",
         [&](Cliente &c) { individuo(7)(c); c.cnpj_cpfcli(QString()); }, documento, "", "CPF inválido"},
        {"a company without a document is refused", true, "01",
         [](Cliente &c) { c.cdcli(7).tipocli(u"J"_s).cnpj_cpfcli(QString()); }, documento, "", "CNPJ inválido"},
        {"a valid CPF is kept", true, "01", [&](Cliente &c) { individuo(7)(c); c.cnpj_cpfcli(u"529.982.247-25"_s); },
         documento, "529.982.247-25", nullptr},
        {"a wrong CPF is refused and the former kept", true, "01",
         [&](Cliente &c) {
             // The first number passes and is stored. The second differs in its last check digit
             // and raises the error, so the read must still give the number ending in 25.
             individuo(7)(c);
             c.cnpj_cpfcli(u"52998224725"_s).cnpj_cpfcli(u"52998224726"_s);
         },
         documento, "52998224725", "CPF inválido"},
        {"a valid CNPJ is kept", true, "01", [](Cliente &c) { c.cdcli(7).tipocli(u"J"_s).cnpj_cpfcli(u"11222333000181"_s); },
         documento, "11222333000181", nullptr},
        {"the consumer's CPF is not checked", true, "01",
         [&](Cliente &c) { individuo(Consumidor)(c); c.cnpj_cpfcli(u"123"_s); }, documento, "123", nullptr},
        {"a gym takes any document", true, "08",
         [&](Cliente &c) { individuo(7)(c); c.cnpj_cpfcli(QString()); }, documento, "", nullptr},
        {"a gym takes a wrong CNPJ", true, "0801", [](Cliente &c) { c.cdcli(7).tipocli(u"J"_s).cnpj_cpfcli(u"1"_s); },
         documento, "1", nullptr},
        {"validation off takes any document", false, "01",
         [&](Cliente &c) { individuo(7)(c); c.cnpj_cpfcli(u"999"_s); }, documento, "999", nullptr},
        {"empty phone refused", true, "01", [&](Cliente &c) { individuo(7)(c); c.fonecli(QString()); }, fone, "",
         "Telefone Não Informado"},
        {"the consumer needs no phone", true, "01",
         [&](Cliente &c) { individuo(Consumidor)(c); c.fonecli(QString()); }, fone, "", nullptr},
        {"a blank is a phone", true, "01", [&](Cliente &c) { individuo(7)(c); c.fonecli(u" "_s); }, fone, " ", nullptr},
        {"validation off takes an empty phone", false, "01", [&](Cliente &c) { individuo(7)(c); c.fonecli(QString()); },
         fone, "", nullptr},
        {"empty city refused", true, "01", [](Cliente &c) { c.cidcli(QString()); }, cidade, "", "Cidade Não informada"},
        {"a blank city is searched and refused", true, "01", [](Cliente &c) { c.cidcli(u" "_s); }, cidade, "",
         "Código do Município Inválido"},
        {"a city with IBGE code 0 is refused", true, "01", [](Cliente &c) { c.cidcli(u"VILA NOVA"_s); }, cidade, "",
         "Código do Município Inválido"},
        {"a city without IBGE code is refused", true, "01", [](Cliente &c) { c.cidcli(u"SEM CODIGO"_s); }, cidade, "",
         "Código do Município Inválido"},
        {"a registered city is kept", true, "01", [](Cliente &c) { c.cidcli(u"MANAUS"_s); }, cidade, "MANAUS", nullptr},
        {"a city typed in other case is the registered city", true, "01", [](Cliente &c) { c.cidcli(u"Manaus"_s); },
         cidade, "Manaus", nullptr},
        {"the consumer as a company has his CNPJ checked", true, "01",
         [](Cliente &c) { c.ClientePadrao(Consumidor).cdcli(Consumidor).tipocli(u"J"_s).cnpj_cpfcli(u"123"_s); },
         documento, "", "CNPJ inválido"},
        {"the consumer as a company without a document is refused", true, "01",
         [](Cliente &c) { c.ClientePadrao(Consumidor).cdcli(Consumidor).tipocli(u"J"_s).cnpj_cpfcli(QString()); },
         documento, "", "CNPJ inválido"},
        {"validation off takes any city", false, "01", [](Cliente &c) { c.cidcli(u"NENHUMA"_s); }, cidade, "NENHUMA",
         nullptr},
        {"empty issuing state refused", true, "01", [](Cliente &c) { c.UfEmisRG_IE(QString()); },
         [](const Cliente &c) { return c.UfEmisRG_IE(); }, "", "UF de Emissão da Inscrição Estadual não informado"},
        {"validation off takes an empty issuing state", false, "01",
         [](Cliente &c) { c.UfEmisRG_IE(u"AM"_s).UfEmisRG_IE(QString()); },
         [](const Cliente &c) { return c.UfEmisRG_IE(); }, "", nullptr},
        {"an issuing state is kept", true, "01", [](Cliente &c) { c.UfEmisRG_IE(u"PA"_s); },
         [](const Cliente &c) { return c.UfEmisRG_IE(); }, "PA", nullptr},
        {"an individual's registration is exempt", true, "01",
         [](Cliente &c) { c.tipocli(u"F"_s).insc_rgcli(u"12345"_s); }, inscricao, "Isento", nullptr},
        {"a company's valid registration is kept", true, "01",
         [](Cliente &c) { c.tipocli(u"J"_s).estcli(u"SP"_s).insc_rgcli(u"110.042.490.114"_s); }, inscricao,
         "110.042.490.114", nullptr},
        {"a company's wrong registration is refused and stays", true, "01",
         [](Cliente &c) { c.tipocli(u"J"_s).estcli(u"SP"_s).insc_rgcli(u"110042490115"_s); }, inscricao,
         "110042490115", "Inscrição Estadual inválida"},
        {"validation off takes a company's registration", false, "01",
         [](Cliente &c) { c.tipocli(u"J"_s).estcli(u"SP"_s).insc_rgcli(u"1"_s); }, inscricao, "1", nullptr},
        {"the person type set later changes nothing", true, "01",
         [](Cliente &c) { c.insc_rgcli(u"12345"_s).tipocli(u"F"_s); }, inscricao, "12345", nullptr},
        {"same state sells under 5102", true, "01",
         [](Cliente &c) { c.UfEmitente(u"AM"_s).estcli(u"AM"_s).cfopcli(u"6108"_s); },
         [](const Cliente &c) { return c.cfopcli(); }, "5102", nullptr},
        {"both states empty count as equal", true, "01", [](Cliente &c) { c.cfopcli(QString()); },
         [](const Cliente &c) { return c.cfopcli(); }, "5102", nullptr},
        {"another state sells under 6102", false, "01",
         [](Cliente &c) { c.UfEmitente(u"AM"_s).estcli(u"PA"_s).cfopcli(u"5102"_s); },
         [](const Cliente &c) { return c.cfopcli(); }, "6102", nullptr},
        {"a state stored in small letters with a blank is the issuing state", true, "01",
         [](Cliente &c) { c.UfEmitente(u"AM"_s).estcli(u"am "_s).cfopcli(u"6108"_s); },
         [](const Cliente &c) { return c.cfopcli(); }, "5102", nullptr},
        {"a state in small letters is still another state", true, "01",
         [](Cliente &c) { c.UfEmitente(u"AM"_s).estcli(u"pa"_s).cfopcli(u"5102"_s); },
         [](const Cliente &c) { return c.cfopcli(); }, "6102", nullptr},
        {"a company typed in small letters has its CNPJ checked", true, "01",
         [](Cliente &c) { c.cdcli(7).tipocli(u"j "_s).cnpj_cpfcli(u"11222333000181"_s); }, documento,
         "11222333000181", nullptr},
        {"a company typed in small letters without a document is refused", true, "01",
         [](Cliente &c) { c.cdcli(7).tipocli(u"j"_s).cnpj_cpfcli(QString()); }, documento, "", "CNPJ inválido"},
        {"an individual typed in small letters is exempt", true, "01",
         [](Cliente &c) { c.tipocli(u"f "_s).insc_rgcli(u"12345"_s); }, inscricao, "Isento", nullptr},
        {"a company typed in small letters has its registration checked", true, "01",
         [](Cliente &c) { c.tipocli(u"j"_s).estcli(u"sp"_s).insc_rgcli(u"110042490115"_s); }, inscricao,
         "110042490115", "Inscrição Estadual inválida"},
        {"a city with blanks around it is the registered city", true, "01",
         [](Cliente &c) { c.cidcli(u" Manaus  "_s); }, cidade, " Manaus  ", nullptr},
        {"a shipped city typed in small letters with its accents", true, "01",
         [](Cliente &c) { c.cidcli(u"são paulo de olivença"_s); }, cidade, "são paulo de olivença", nullptr},
        {"a registered city stored with blanks is found", true, "01",
         [](Cliente &c) { c.cidcli(u"vila do teste"_s); }, cidade, "vila do teste", nullptr},
        {"release flag without block code is kept", true, "01", [](Cliente &c) { c.lib_opr(u"S"_s); },
         [](const Cliente &c) { return c.lib_opr(); }, "S", nullptr},
        {"release flag of the block code", true, "01", [](Cliente &c) { c.codbloq(3).lib_opr(u"S"_s); },
         [](const Cliente &c) { return c.lib_opr(); }, "N", nullptr},
        {"block code without a row empties the flag", true, "01", [](Cliente &c) { c.codbloq(9).lib_opr(u"S"_s); },
         [](const Cliente &c) { return c.lib_opr(); }, "", nullptr},
    };
    for (const CasoDeRegra &c : casos) {
        SCOPED_TRACE(c.regra);
        // A new object per row keeps fields set by one case from reaching the next.
        auto cliente = novo(c.validar, c.tipoEmpresa);
        QString erro;
        // Only Error counts as a refusal. Any other exception leaves the loop and fails the test,
        // so a broken query is not mistaken for a rule that said no.
        try {
            c.fazer(*cliente);
        } catch (const Error &e) {
            erro = e.message();
        }
        // Both directions are covered: a null erro expects an empty message, so an unexpected
        // refusal fails just as a missing one does.
        EXPECT_EQ(erro, c.erro ? QString::fromUtf8(c.erro) : QString());
        EXPECT_EQ(c.ler(*cliente), QString::fromUtf8(c.esperado));
    }
}

// Loads stored rows through the same rules, where the order in which the loader calls the setters
// decides the result. A registration set before the person type would stay as stored instead of
// becoming "Isento".
TEST_P(ClienteTest, LoaderFillsTheObjectInRuleOrder)
{
    // Row 7 stores values the rules must override, row 8 has an empty issuing state that
    // validation refuses, and row 9 has type, city and state in small letters, two of them with
    // trailing blanks. Row 7 also has block code 3, whose flag exists in T_BLOQ, so an empty flag
    // after loading cannot be blamed on a missing row.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, CIDCLI, ESTCLI, FONECLI, CNPJ_CPFCLI, INSC_RGCLI, "
                 "UFEMISRG_IE, CFOPCLI, LMTCREDCLI, PERCOMRESP, NASCTOCLI, CODBLOQ, IDSESSION, EMAILCLI) VALUES "
                 "(7, 1, 'F', 'MARIA', 'MANAUS', 'AM', '3234-5678', '52998224725', 'RG 1', 'AM', '6108', 1500.5, 2.5, "
                 "'1990-05-04 00:00:00', 3, NULL, 'maria@exemplo.com.br'), "
                 "(8, 1, 'F', 'JOSE', 'MANAUS', 'PA', '3234', '52998224725', '', '', '5102', 0, 0, NULL, 0, 4, ''), "
                 "(9, 1, 'f ', 'ANA', 'manaus ', 'am', '3234-0000', '52998224725', 'RG 9', 'AM', '6102', 0, 0, NULL, 0, "
                 "NULL, '')"_s);
    // No session is put into the rules here; the connection goes to the loader as an argument of
    // its own.
    registers::RegrasDoCliente r;
    r.validar = [] { return true; };
    r.tipoEmpresa = [] { return u"01"_s; };
    const auto c = registers::CarregarCliente(db(), 7, 1, Consumidor, u"AM"_s, r);
    // A null result means that no row was found, so this must stop the test before the pointer is
    // used.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->cdcli(), 7);
    EXPECT_EQ(c->decli(), u"MARIA"_s);
    EXPECT_EQ(c->insc_rgcli(), u"Isento"_s);
    EXPECT_EQ(c->cfopcli(), u"5102"_s) << "derived, whatever is stored";
    EXPECT_EQ(c->lib_opr(), QString()) << "the loader does not set the release flag";
    // Currency counts in ten-thousandths: 1500.5 times 10000 is 15005000. Comparing the raw value
    // avoids any rounding in the test itself.
    EXPECT_EQ(c->lmtcredcli(), Currency::fromRaw(15005000));
    EXPECT_DOUBLE_EQ(c->percomresp(), 2.5);
    EXPECT_EQ(c->nasctocli().date(), QDate(1990, 5, 4));
    // The column is NULL in this row and reads as 0; row 8, with 4 stored, shows the other case
    // further down.
    EXPECT_EQ(c->IDSession(), 0);
    EXPECT_EQ(c->ClientePadrao(), Consumidor);
    EXPECT_EQ(c->UfEmitente(), u"AM"_s);
    EXPECT_EQ(c->emailcli(), u"maria@exemplo.com.br"_s);

    // Typed in the order's customer window: small letters and blanks.
    const auto digitado = registers::CarregarCliente(db(), 9, 1, Consumidor, u"AM"_s, r);
    ASSERT_TRUE(digitado);
    // The row stores 6102, but 'am' equals the issuing state AM once case is ignored, so the code
    // becomes 5102.
    EXPECT_EQ(digitado->cfopcli(), u"5102"_s) << "the issuing company's state";
    EXPECT_EQ(digitado->insc_rgcli(), u"Isento"_s);
    EXPECT_EQ(digitado->cidcli(), u"manaus "_s);
    EXPECT_EQ(digitado->estcli(), u"am"_s) << "stored as read";

    // The customer code alone does not identify a row. Code 7 exists in company 1, and asking for
    // it in company 2 gives null, not an error.
    EXPECT_FALSE(registers::CarregarCliente(db(), 7, 2, Consumidor, u"AM"_s, r)) << "another company's code";
    try {
        // A refusal raised by a setter passes through the loader to its caller, unlike a missing
        // row, which gives null.
        registers::CarregarCliente(db(), 8, 1, Consumidor, u"AM"_s, r);
        ADD_FAILURE() << "an empty issuing state must be refused";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"UF de Emissão da Inscrição Estadual não informado"_s);
    }
    // The same row loads once validation is off. The CFOP is still derived, since PA differs from
    // AM: 6102 replaces the stored 5102.
    r.validar = [] { return false; };
    const auto semValidar = registers::CarregarCliente(db(), 8, 1, Consumidor, u"AM"_s, r);
    ASSERT_TRUE(semValidar);
    EXPECT_EQ(semValidar->cfopcli(), u"6102"_s);
    EXPECT_EQ(semValidar->IDSession(), 4);
}

VX_DB_TEST_SUITE(ClienteTest);

// Without validation the rules read nothing: an object given no connection
// takes an unknown city, an empty phone and issuing state, and a release flag
// without block code, where a lookup would fail for the missing connection.
TEST(ClienteSemValidacao, ReadsNothingFromTheDatabase)
{
    // A plain TEST without the fixture, so session keeps whatever RegrasDoCliente gives it by
    // default.
    registers::RegrasDoCliente r;
    r.validar = [] { return false; };
    r.tipoEmpresa = [] { return u"01"_s; };
    const auto c = registers::TCliente::New(r);
    // Code 7 is not the default customer, so the empty phone below is accepted because validation
    // is off and not through the consumer's exemption.
    c->ClientePadrao(Consumidor).cdcli(7).tipocli(u"F"_s);
    // No block code has been set when lib_opr runs, so the flag is taken from the argument and
    // needs no lookup.
    EXPECT_NO_THROW(c->cidcli(u"NENHUMA"_s).fonecli(QString()).UfEmisRG_IE(QString()).lib_opr(u"S"_s));
    EXPECT_EQ(c->cidcli(), u"NENHUMA"_s);
    EXPECT_EQ(c->fonecli(), QString());
    EXPECT_EQ(c->UfEmisRG_IE(), QString());
    EXPECT_EQ(c->lib_opr(), u"S"_s);
}

} // namespace
} // namespace vx::test
