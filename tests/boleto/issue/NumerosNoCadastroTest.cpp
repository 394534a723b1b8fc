// The bank register refuses, naming the field, an agency or account that
// the fields of the account's bank do not take (more digits, or anything
// but digits), and writes nothing then; a carrier that makes no boletos
// keeps what it is given. On both engines.

#include "boleto/banks/Bancos.h"
#include "boleto/engine/Boleto.h"
#include "boleto/issue/CadastroDeBancos.h"
#include "core/entities/TT_BCO.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "tests/support/DbFixture.h"
#include "tests/support/MensagemDoErro.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Each test starts with an empty T_BCO, on which the row counts below depend.
class NumerosNoCadastroTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so control
        // still arrives here. Without this check the structure update would run on a database that
        // may not be ready.
        if (!IsSkipped() && !HasFatalFailure())
            AtualizarEstruturaDoBanco(db());
    }
    int contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }
};

TEST_P(NumerosNoCadastroTest, EveryBanksWidthsAtTheLimitOnePastTenDigitsAndLetters)
{
    boleto::setupBoletoBanks();
    // Gives each attempt its own CDBAN, T001, T002 and so on, so no case can be refused for
    // repeating a key.
    int codigo = 0;
    int gravadas = 0;
    for (const boleto::PerfilDoBanco &p : boleto::tabelaDeBancos()) {
        if (!boleto::classeDisponivel(p.ordinal))
            continue;
        boleto::Boleto b;
        b.setTipoCobranca(p.ordinal);
        for (const bool agencia : {true, false}) {
            // The widths come from the object after its type is set, so the limits tested are
            // those of the bank in turn.
            const int n = agencia ? b.banco().perfil().TamanhoAgencia : b.banco().perfil().TamanhoConta;
            struct
            {
                QString valor;
                bool cabe;
                const char *motivo;
            } casos[] = {{QString(std::max(n, 1), u'9'), true, ""},
                         {u'1' + QString(n, u'0'), n <= 0, "mais dígitos que os"},
                         {u"9876543210"_s, n <= 0 || n >= 10, "mais dígitos que os"},
                         {u"12A4"_s, false, "não é um número"}};
            for (const auto &c : casos) {
                SCOPED_TRACE((p.tipoCobranca + (agencia ? u" agência "_s : u" conta "_s) + c.valor).toStdString());
                TT_BCO conta;
                conta.SetCDBAN(u"T%1"_s.arg(++codigo, 3, 10, QChar(u'0')));
                conta.SetDEBAN(u"BANCO DE TESTE"_s);
                conta.SetTIPOCOB(p.tipoCobranca);
                conta.SetEMITEBOL(u"S"_s);
                // The field not under test holds "1", which fits every width, so a refusal can
                // only come from the other one.
                conta.SetAGENCIA(agencia ? c.valor : u"1"_s);
                conta.SetCONTA(agencia ? u"1"_s : c.valor);
                // The empty first record makes this an insert. An empty message means that nothing
                // was thrown.
                const QString erro = MensagemDoErro([&] { boleto::SalvarConta(db(), TT_BCO(), conta); });
                if (c.cabe) {
                    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
                    ++gravadas;
                } else {
                    EXPECT_TRUE(erro.startsWith((agencia ? u"A agência "_s : u"A conta "_s))) << erro.toStdString();
                    EXPECT_TRUE(erro.contains(c.valor)) << erro.toStdString();
                    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
                    EXPECT_TRUE(erro.contains(b.banco().Nome())) << erro.toStdString();
                    EXPECT_TRUE(erro.endsWith(u"nada foi gravado."_s)) << erro.toStdString();
                }
                // Checked after every case, not once at the end, so a refused account that still
                // left a row is caught under its own trace.
                EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_BCO"_s), gravadas);
            }
        }
    }
    // Guards against an empty pass: if the table were empty or every bank skipped, the loop would
    // check nothing and still succeed.
    EXPECT_GT(gravadas, 50);
}

TEST_P(NumerosNoCadastroTest, TheBankNumberDecidesWhenNoTypeIsChosenAndACarrierWithoutBoletosKeepsItsText)
{
    TT_BCO conta;
    // No TIPOCOB is set, so the limit of 7 has to be found from the code 237. The agency "1234"
    // fits, which leaves the ten-digit account as the cause.
    conta.SetCDBAN(u"237"_s);
    conta.SetDEBAN(u"BRADESCO"_s);
    conta.SetEMITEBOL(u"S"_s);
    conta.SetAGENCIA(u"1234"_s);
    conta.SetCONTA(u"9876543210"_s);
    const QString erro = MensagemDoErro([&] { boleto::SalvarConta(db(), TT_BCO(), conta); });
    EXPECT_TRUE(erro.startsWith(u"A conta 9876543210 do beneficiário tem mais dígitos que os 7"_s)) << erro.toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_BCO"_s), 0);

    // A carrier of cash or cheques, no bank's rules behind it.
    conta.SetCDBAN(u"CX"_s);
    // The same record is reused with the agency kept. "GAVETA 1" has letters and a blank, which a
    // bank's account rule would refuse, so saving it shows that the rule is not applied here.
    conta.SetEMITEBOL(u"N"_s);
    conta.SetCONTA(u"GAVETA 1"_s);
    EXPECT_EQ(boleto::SalvarConta(db(), TT_BCO(), conta), boleto::ResultadoDaGravacao::Incluido);
    EXPECT_EQ(db().scalar(u"SELECT CONTA FROM T_BCO WHERE CDBAN = 'CX'"_s).toString().trimmed(), u"GAVETA 1"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, NumerosNoCadastroTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
