/*
 * Saves, loads and deletes students through the register and checks the outcome, partly with
 * Carregar and partly by SQL on t_cli, so that a wrong column shows even when the register reads
 * back what it wrote. The fixture updates the structure and then stores customers 10 and 11; the
 * totals of 2 asserted later rest on those two rows. The logged company is number 2 while the
 * register is handed 1 as its last argument, which lets the tests tell the two codes apart. The
 * moment of saving is passed in, so expected dates are exact.
 */
#include "core/db/Session.h"
#include "core/entities/TT_EMP.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "registers/customers/CadastroDeAlunos.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::FichaDoAluno;

// Fixed moment handed to Salvar: a new student's registration date must come out as 15 April 2026,
// and the change column as that day at 09:00.
const QDateTime Agora(QDate(2026, 4, 15), QTime(9, 0));

class AlunoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        // Deliberately different from the 1 given to the register and stored in the rows, so a
        // student saved under the logged company would show up as cdemp 2.
        empresa.SetCDEMP(2);
        empresa.setField(u"BAIEMP", u"CENTRO"_s);
        empresa.setField(u"CIDEMP", u"MANAUS"_s);
        empresa.setField(u"ESTEMP", u"AM"_s);
        // Neither row has a responsible (CONV 0) and no birth date is given. The column names need
        // the updated structure, so this insert comes after the update.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, DATACADCLI, CONV) VALUES "
                     "(10, 1, 'PAI DO ALUNO', '2020-01-01 00:00:00', 0), "
                     "(11, 1, 'ALUNO ANTIGO', '2021-06-01 00:00:00', 0)"_s);
    }
    // Builds a new register for each call, so a Carregar that follows a Salvar cannot answer from
    // what the saving object holds.
    registers::CadastroDeAlunos cadastro() { return registers::CadastroDeAlunos(db(), empresa, 1); }
    TT_EMP empresa;
};

TEST_P(AlunoTest, NewStudentTakesTheDefaults)
{
    // The code is left unset, which makes this a new student; the fields not filled here are the
    // ones whose defaults are checked below.
    FichaDoAluno a;
    a.responsavel = u"10"_s;
    // The blanks around the name are there to be trimmed: the row must hold JOANA.
    a.decli = u" JOANA "_s;
    a.sexo = u"F"_s;
    a.nascimento = QDate(2012, 3, 4);
    a.renovacao = QDate(2026, 5, 1);
    const int codigo = cadastro().Salvar(a, Agora);
    const auto lido = cadastro().Carregar(codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->decli, u"JOANA"_s);
    EXPECT_EQ(lido->responsavel, u"10"_s);
    EXPECT_EQ(lido->cpf, u"00000000000"_s);
    EXPECT_EQ(lido->rg, u"ISENTO"_s);
    EXPECT_EQ(lido->fone, u"999999999"_s);
    EXPECT_EQ(lido->cep, u"69000000"_s);
    EXPECT_EQ(lido->endereco, u"."_s);
    // District, city and state were not typed; they come from the company record filled in SetUp.
    EXPECT_EQ(lido->bairro, u"CENTRO"_s);
    EXPECT_EQ(lido->cidade, u"MANAUS"_s);
    EXPECT_EQ(lido->uf, u"AM"_s);
    EXPECT_EQ(lido->cadastro, Agora.date());
    EXPECT_EQ(lido->renovacao, QDate(2026, 5, 1));
    EXPECT_FALSE(lido->avaliacao.isValid()) << "an empty box stays empty";
    EXPECT_EQ(db().scalar(u"SELECT cdemp FROM t_cli WHERE cdcli = ?"_s, {codigo}).toInt(), 1) << "the head office";
    EXPECT_EQ(cadastro().NomeDoResponsavel(u"10"_s), u"PAI DO ALUNO"_s);
}

TEST_P(AlunoTest, RegistrationDateOnlyForANewStudent)
{
    // Customer 11 was registered on 1 June 2021. Its date is cleared before the save, and the
    // stored one must survive: neither emptied nor replaced by the day of Agora.
    auto a = cadastro().Carregar(11);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->responsavel, u"0"_s);
    a->responsavel.clear();
    a->cadastro = QDate();
    // An Error thrown here would fail the test, so a recorded student whose row was inserted
    // without a birth date must still be accepted.
    cadastro().Salvar(*a, Agora);
    EXPECT_EQ(cadastro().Carregar(11)->cadastro, QDate(2021, 6, 1)) << "saved without a responsible, kept";
}

TEST_P(AlunoTest, NewStudentNeedsNameAndBirthDate)
{
    // Each pair lacks one of the two required values, so either gap alone must be enough to refuse
    // the save.
    for (const auto &[nome, nascimento] : {std::pair{u""_s, QDate(2010, 1, 1)}, std::pair{u"PEDRO"_s, QDate()}}) {
        FichaDoAluno a;
        a.decli = nome;
        a.nascimento = nascimento;
        try {
            cadastro().Salvar(a, Agora);
            ADD_FAILURE() << "saved";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Informe o Nome e a Data de Nascimento do Aluno!"_s);
        }
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli"_s).toInt(), 2);
}

TEST_P(AlunoTest, DeleteRefusedWhileSomethingNamesTheStudent)
{
    // Customer 12 names 10 as its responsible, 13 gets a sale in the next insert, and 14 is named
    // by nothing; so 10 and 13 must stay and 14 must go.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CONV) VALUES (12, 1, 'FILHO', 10), (13, 1, 'COM VENDA', 0), "
                 "(14, 1, 'SEM NADA', 0)"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI) VALUES (1, 1, 13, 1)"_s);
    for (const auto &[cdcli, recusado] : {std::pair{10, true}, {13, true}, {14, false}}) {
        SCOPED_TRACE(cdcli);
        bool erro = false;
        try {
            cadastro().Excluir(cdcli);
        } catch (const Error &e) {
            // Another message leaves the flag false. For 14 that alone would pass, which is why
            // the row count is checked as well.
            erro = e.message() == u"Você não pode excluir este cliente!"_s;
        }
        EXPECT_EQ(erro, recusado);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toInt(), recusado ? 1 : 0);
    }
}

// A student's code that names no customer saves nothing and says so,
// rather than reporting a save that updated no row; nor is its deletion
// refused as if something named it.
TEST_P(AlunoTest, ACodeThatNamesNoCustomerIsRefused)
{
    FichaDoAluno a;
    a.cdcli = 99;
    a.decli = u"FULANO"_s;
    a.nascimento = QDate(2011, 7, 8);
    for (const bool excluir : {false, true}) {
        SCOPED_TRACE(excluir ? "delete" : "save");
        // Starts empty for each turn, so a call that throws nothing fails the comparison.
        QString mensagem;
        try {
            if (excluir)
                cadastro().Excluir(99);
            else
                cadastro().Salvar(a, Agora);
        } catch (const Error &e) {
            mensagem = e.message();
        }
        EXPECT_EQ(mensagem, u"Cliente não encontrado!"_s);
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'FULANO'"_s).toInt(), 0);
}

// A responsible's code of more digits than a code holds is refused before
// anything is written, for a new student and a recorded one alike, rather
// than saved as no responsible; a code of nobody is still written as typed.
TEST_P(AlunoTest, AResponsibleCodeTooLongIsRefused)
{
    // Gives student 11 a real responsible, so a refused save that still wrote 0 would be noticed.
    db().command(u"UPDATE t_cli SET conv = 10 WHERE cdcli = 11"_s);
    const struct
    {
        const char *regra;
        int cdcli;
        const char *responsavel;
        const char *mensagem; // nullptr: saved
        // Expected conv of customer 11 after the case, also when the case saves a new student. The
        // cases share one database and run in order: the one that changes conv to 42 must stay
        // last.
        int conv;
    } casos[] = {{"a new student", 0, "99999999999", "Responsável não encontrado!", 10},
                 {"a recorded student", 11, "99999999999", "Responsável não encontrado!", 10},
                 {"a recorded student, a code of nobody", 11, " 0042 ", nullptr, 42}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        FichaDoAluno a;
        a.cdcli = c.cdcli;
        a.responsavel = QString::fromLatin1(c.responsavel);
        a.decli = u"ALUNO NOVO"_s;
        a.nascimento = QDate(2013, 9, 10);
        QString mensagem;
        try {
            cadastro().Salvar(a, Agora);
        } catch (const Error &e) {
            mensagem = e.message();
        }
        // A null QString equals an empty one, so a case without a message expects that nothing was
        // thrown.
        EXPECT_EQ(mensagem, c.mensagem ? QString::fromUtf8(c.mensagem) : QString());
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'ALUNO NOVO'"_s).toInt(), c.mensagem ? 0 : 1);
        EXPECT_EQ(db().scalar(u"SELECT conv FROM t_cli WHERE cdcli = 11"_s).toInt(), c.conv);
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli"_s).toInt(), 2);
}

// What a save writes besides the boxes, for a new student and a recorded
// one: active, the head office's code (not the logged company's), the
// company's state as the RG's, "SSP", the sex, size and note given, the
// after-sale dates typed and the moment of the change.
TEST_P(AlunoTest, SaveWritesTheRegistersOwnColumns)
{
    // Every value set here differs from the one expected after the save, so a column the update
    // leaves out keeps N, SP, DETRAN or 5 and fails.
    db().command(u"UPDATE t_cli SET ativocli = 'N', ufemisrg_ie = 'SP', orgaoemisrg = 'DETRAN', cdemp = 5 "
                 "WHERE cdcli = 11"_s);
    for (const int cdcli : {0, 11}) {
        SCOPED_TRACE(cdcli);
        FichaDoAluno a;
        a.cdcli = cdcli;
        a.decli = u"ALUNO %1"_s.arg(cdcli);
        a.sexo = u"F"_s;
        a.nascimento = QDate(2012, 3, 4);
        a.obs = u"ASMA"_s;
        a.uniforme = u"GG"_s;
        a.renovacao = QDate(2026, 5, 1);
        a.avaliacao = QDate(2026, 6, 2);
        a.troca = QDate(2026, 7, 3);
        const int codigo = cadastro().Salvar(a, Agora);
        // A new student's code is chosen by the save, so it can be compared only for the recorded
        // one.
        if (cdcli)
            EXPECT_EQ(codigo, cdcli);
        QSqlQuery q = db().exec(u"SELECT ativocli, cdemp, ufemisrg_ie, orgaoemisrg, sexo, uniforme, obscli1, "
                                "dtposvenda01, dtposvenda02, dtposvenda03, dataultalt, nasctocli FROM t_cli "
                                "WHERE cdcli = ?"_s,
                                {codigo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed(), u"S"_s);
        EXPECT_EQ(q.value(1).toInt(), 1) << "the head office";
        EXPECT_EQ(q.value(2).toString().trimmed(), u"AM"_s);
        EXPECT_EQ(q.value(3).toString().trimmed(), u"SSP"_s);
        EXPECT_EQ(q.value(4).toString().trimmed(), u"F"_s);
        EXPECT_EQ(q.value(5).toString().trimmed(), u"GG"_s);
        EXPECT_EQ(q.value(6).toString().trimmed(), u"ASMA"_s);
        // The three after-sale columns hold renewal, evaluation and exchange in that order; three
        // different dates reveal a swap.
        EXPECT_EQ(q.value(7).toDateTime().date(), QDate(2026, 5, 1));
        EXPECT_EQ(q.value(8).toDateTime().date(), QDate(2026, 6, 2));
        EXPECT_EQ(q.value(9).toDateTime().date(), QDate(2026, 7, 3));
        EXPECT_EQ(q.value(10).toDateTime(), Agora);
        EXPECT_EQ(q.value(11).toDateTime().date(), QDate(2012, 3, 4));
    }
}

VX_DB_TEST_SUITE(AlunoTest);

} // namespace
} // namespace vx::test
