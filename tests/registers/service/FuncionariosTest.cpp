/*
 * Exercises the employee register, the dependant work list and the charges register through a
 * database session, checking what the calls return or refuse and what the tables hold afterwards.
 * The tests build on the rows that semear() inserts, and codes such as district 5, bank 3 and
 * position 1 point at them. Novo() supplies a complete employee that can be saved as it stands,
 * and the tests save it, reload it or spoil one field of it. Refusals are checked together with
 * the state they must leave untouched, so a changed message, seeded code or order of saving shows
 * up here.
 */
#include "core/db/Session.h"
#include "registers/service/CadastroDeFuncionarios.h"
#include "registers/service/ListaDeDependentes.h"
#include "core/db/ValoresSql.h"
#include "tests/registers/service/ServiceFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// The employee register, the change of salary and the charges register.
class FuncionariosTest : public ServiceTest
{
protected:
    // Adds to the base rows the lookup rows that an employee refers to. Tests repeat these codes
    // and texts as literals, so a change here has to be carried into Novo() and the expected
    // values.
    void semear() override
    {
        ServiceTest::semear();
        Session &s = db();
        s.command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (1, 'BELO HORIZONTE', 'MG')"_s);
        // District 6 exists but points at city 99, which is not inserted. It lets a test give a
        // known district and still end up without city and state.
        s.command(u"INSERT INTO t_bai (autocod, debai, codcid) VALUES (5, 'CENTRO', 1), (6, 'SEM CIDADE', 99)"_s);
        s.command(u"INSERT INTO t_cargo (autocod, descCargo) VALUES (1, 'TECNICO'), (2, 'GERENTE')"_s);
        // The amounts 2200 and 3500 are expected again where the salary of a range is looked up.
        // Range 9 is left out so that the lookup can miss.
        s.command(u"INSERT INTO t_insulmoSalarioFuncionario (autocod, salario) VALUES (1, 2200), (2, 3500)"_s);
        // The bank code is inserted as text, while the employee carries the number 3, so the
        // register has to match the two. Bank 4 must stay absent: two tests rely on it being
        // refused.
        s.command(u"INSERT INTO t_bco (cdban, deban) VALUES ('3', 'BANCO TRES')"_s);
    }

    // Returns a fresh employee on each call, so a test may alter its copy freely. The names are in
    // lower case on purpose: the stored ones are expected in capitals.
    static DadosDoFuncionario Novo()
    {
        DadosDoFuncionario d;
        d.cdemp = 1;
        d.matricula = u"M1"_s;
        d.nome = u"ana souza"_s;
        d.cpf = u"52998224725"_s;
        d.rg = u"MG123"_s;
        d.ctps = u"111"_s;
        d.pis = u"222"_s;
        d.nascimento = QDate(1990, 4, 1);
        d.admissao = QDate(2024, 1, 2);
        d.cdBairro = 5;
        d.endereco = u"rua a, 10"_s;
        d.cep = u"30100000"_s;
        d.ddd = u"31"_s;
        d.fone = u"3222-0000"_s;
        d.cdBanco = 3;
        d.conta = u"999-1"_s;
        d.cdCargo = 1;
        d.cdSalario = 1;
        d.inicio = QDate(2024, 1, 2);
        // The -1 is the code of a dependant that has no stored row yet, the same value
        // ParaGravar() gives to rows that were only typed.
        d.dependentes = {{-1, u"bia"_s, QDate(2015, 5, 5), false}};
        return d;
    }
    // A fixed moment, handed to Gravar() instead of the clock, keeps the results the same on
    // whatever day the tests run.
    const QDateTime agora{QDate(2024, 5, 20), QTime(9, 0)};
};

TEST_P(FuncionariosTest, ANewEmployeeIsACustomerWithEmploymentPeriodAndDependants)
{
    CadastroDeFuncionarios c(db());
    const int cdcli = c.Gravar(Novo(), agora);
    // City and state are not fields filled by Novo(). They are reached from the district: 5 leads
    // to city 1, which gives BELO HORIZONTE and MG.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = ? AND tipocli = 'F' AND decli = 'ANA SOUZA' "
                     "AND cidcli = 'BELO HORIZONTE' AND estcob = 'MG' AND ativocli = 'S'"_s,
                     {cdcli}),
              1);
    // A null dismissal date means still employed, and a null dataFinal below means the salary
    // period is still open.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_funcionario WHERE cdcli = ? AND demisao IS NULL"_s, {cdcli}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_salarioFuncionario WHERE cdcli = ? AND dataFinal IS NULL"_s, {cdcli}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependenteFuncionario WHERE cdcli = ? AND nome = 'BIA'"_s, {cdcli}), 1);

    // Loaded and saved again: dismissed, the dependant edited, no second period.
    DadosDoFuncionario d = *c.Carregar(1, cdcli);
    EXPECT_EQ(d.nome, u"ANA SOUZA"_s);
    ASSERT_EQ(d.dependentes.size(), 1);
    d.demissao = QDate(2024, 5, 1);
    d.dependentes[0].deficiente = true;
    // The loaded record carries its customer code, so this save updates the same employee. The
    // counts below would show a second salary period if it were treated as a new one.
    c.Gravar(d, agora);
    // The active flag follows the dismissal date: a date gives N here, and clearing it further
    // down gives S again.
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"N"_s);
    EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT demisao FROM t_funcionario WHERE cdcli = ?"_s, {cdcli})).date(),
              QDate(2024, 5, 1));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_salarioFuncionario WHERE cdcli = ?"_s, {cdcli}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependenteFuncionario WHERE deficiente = 'S'"_s), 1);
    // A bank typed over the stored one that names no bank: refused, the
    // stored bank kept.
    DadosDoFuncionario outroBanco = d;
    outroBanco.cdBanco = 4;
    // The spoiled record is a copy, so d still holds bank 3 and can be saved again afterwards.
    EXPECT_THROW(c.Gravar(outroBanco, agora), ErroNoCampo);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_funcionario WHERE cdcli = ? AND cdBanco = 3"_s, {cdcli}), 1);
    // A default QDate is null and stands for no dismissal. Saving it has to put NULL back in the
    // column, not keep the earlier date.
    d.demissao = QDate();
    c.Gravar(d, agora);
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"S"_s);
    EXPECT_TRUE(db().scalar(u"SELECT demisao FROM t_funcionario WHERE cdcli = ?"_s, {cdcli}).isNull());
}

// The dependant work list of one user: rows typed under one company and
// moved to another go after the rows that company's list already has, and
// another user's rows stay where they are.
TEST_P(FuncionariosTest, ADependantWorkListMovedToAnotherCompanyGoesAfterItsRows)
{
    // The ages below are passed in by the caller and agree with this date: PEDRO, born on 5 May
    // 2015, is 9 on 20 May 2024.
    const QDate hoje(2024, 5, 20);
    // Both lists work on the same session and differ only in the user name, which is what must
    // keep their rows apart.
    ListaDeDependentes ana(db(), u"ANA"_s), beto(db(), u"BETO"_s);
    // Turns each row into position, name and age, such as "2 PEDRO 9", so one comparison covers
    // the order, the numbering and the content.
    auto nomes = [](const QList<LinhaDeDependente> &linhas) {
        QStringList r;
        for (const LinhaDeDependente &l : linhas)
            r << u"%1 %2 %3"_s.arg(l.ordernar).arg(l.nome).arg(l.idade);
        return r;
    };
    // LIA goes into company 2 first, so that the move meets a list that is not empty and has to
    // number after it.
    ana.Gravar(ana.ParaNovo(2), u"LIA"_s, QDate(2020, 1, 1), false, 4, hoje);
    ana.Gravar(ana.ParaNovo(1), u"PEDRO"_s, QDate(2015, 5, 5), false, 9, hoje);
    ana.Gravar(ana.ParaNovo(1), u"RUI"_s, QDate(2010, 1, 1), true, 14, hoje);
    beto.Gravar(beto.ParaNovo(1), u"ZECA"_s, QDate(2018, 1, 1), false, 6, hoje);
    // Moves from company 1 to company 2. LIA keeps position 1, and PEDRO and RUI follow as 2 and 3
    // in the order they were typed.
    ana.Levar(1, 2);
    EXPECT_TRUE(ana.Linhas(1).isEmpty());
    EXPECT_EQ(nomes(ana.Linhas(2)), (QStringList{u"1 LIA 4"_s, u"2 PEDRO 9"_s, u"3 RUI 14"_s}));
    EXPECT_EQ(nomes(beto.Linhas(1)), QStringList{u"1 ZECA 6"_s});
    // The row at position 2 edited in place, then the first deleted.
    const LinhaDeDependente pedro = ana.Linhas(2).at(1);
    ana.Gravar(ana.ParaAlterar(2, pedro), u"PEDRO H"_s, QDate(2015, 5, 5), true, 9, hoje);
    // Company 2, position 1, which is LIA. The remaining rows close the gap: PEDRO H goes from 2
    // to 1 and RUI from 3 to 2.
    ana.Excluir(2, 1);
    EXPECT_EQ(nomes(ana.Linhas(2)), (QStringList{u"1 PEDRO H 9"_s, u"2 RUI 14"_s}));
    // The work rows come out in the form that an employee's dependants field takes. They were
    // never saved to an employee, hence -1, and the edit of the deficiente flag must have
    // survived.
    const QList<DependenteDoFuncionario> aGravar = ana.ParaGravar(2);
    ASSERT_EQ(aGravar.size(), 2);
    EXPECT_EQ(aGravar.at(0).autocod, -1);
    EXPECT_TRUE(aGravar.at(0).deficiente);
}

// Each case starts from a valid employee and spoils one field, so the refusal can only come from
// that field. The tables are counted once at the end, which covers all the cases together.
TEST_P(FuncionariosTest, AMissingFieldWritesNothing)
{
    struct Caso
    {
        std::function<void(DadosDoFuncionario &)> tirar;
        QString mensagem;
    };
    // Blank text counts as missing, as the ddd of one space shows. District 6 is refused with the
    // same message as a missing field because its city cannot be found. Codes that are filled in
    // but unknown (99, 4, 7) are named in their own messages.
    const QList<Caso> casos{
        {[](DadosDoFuncionario &d) { d.matricula.clear(); }, u"Campo Matrícula Obrigatório"_s},
        {[](DadosDoFuncionario &d) { d.admissao = {}; }, u"Campo Admisão Obrigatório"_s},
        {[](DadosDoFuncionario &d) { d.cdSalario = 0; }, u"Campo Faixa Salarial Obrigatório"_s},
        {[](DadosDoFuncionario &d) { d.ddd = u" "_s; },
         u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"_s},
        {[](DadosDoFuncionario &d) { d.cdBairro = 6; },
         u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"_s},
        {[](DadosDoFuncionario &d) { d.cdCargo = 99; }, u"Cargo 99 não cadastrado."_s},
        {[](DadosDoFuncionario &d) { d.cdBanco = 4; }, u"Banco 4 não cadastrado."_s},
        {[](DadosDoFuncionario &d) { d.cdemp = 7; }, u"Empresa 7 não cadastrada."_s},
    };
    for (const Caso &k : casos) {
        DadosDoFuncionario d = Novo();
        k.tirar(d);
        try {
            CadastroDeFuncionarios(db()).Gravar(d, agora);
            // Reached only when the save was accepted. ADD_FAILURE records that and lets the loop
            // go on to the other cases, where FAIL would leave the test.
            ADD_FAILURE() << k.mensagem.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), k.mensagem);
        }
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_funcionario"_s), 0);
    // An employee is also a customer row of type F, so that table must be empty of them too. The
    // filter leaves customers of other types out of the count.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE tipocli = 'F'"_s), 0);
}

TEST_P(FuncionariosTest, ANewSalaryClosesTheOpenPeriod)
{
    CadastroDeFuncionarios c(db());
    const int cdcli = c.Gravar(Novo(), agora);
    // Position 2 and range 2 from 1 June. The period opened by the first save, with range 1, must
    // then end on that same day, not the day before.
    c.TrocarSalario(1, cdcli, 2, 2, QDate(2024, 6, 1));
    EXPECT_EQ(c.PeriodoAberto(1, cdcli), (std::pair{2, 2}));
    EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT dataFinal FROM t_salarioFuncionario WHERE cdcli = ? AND cdSalario = 1"_s,
                                          {cdcli}))
                  .date(),
              QDate(2024, 6, 1));
    try {
        // Range 1 belongs to the period that is already closed. A closed period still counts, so
        // going back to an earlier range is refused.
        c.TrocarSalario(1, cdcli, 1, 1, QDate(2024, 7, 1));
        FAIL() << "a range he already had";
    } catch (const Error &e) {
        // The trailing space is part of the expected message.
        EXPECT_EQ(e.message(), u"Faixa Salarial Já Cadastrada Para O Funcionário "_s);
    }
    EXPECT_EQ(c.PeriodoAberto(1, cdcli), (std::pair{2, 2})) << "the open period stays open";
    // Zero for company and employee names nobody, and must be refused as well.
    EXPECT_THROW(c.TrocarSalario(0, 0, 1, 1, QDate(2024, 7, 1)), Error);
    // A position code typed that no position has is refused, the period kept.
    db().command(u"INSERT INTO t_insulmoSalarioFuncionario (autocod, salario) VALUES (3, 4100)"_s);
    // Range 3 was just added because this employee has not had it. With range 1 or 2 the refusal
    // could come from the repeated range instead of from position 99.
    try {
        c.TrocarSalario(1, cdcli, 99, 3, QDate(2024, 8, 1));
        ADD_FAILURE() << "a position that does not exist";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Cargo 99 não cadastrado."_s);
    }
    EXPECT_EQ(c.PeriodoAberto(1, cdcli), (std::pair{2, 2}));
}

// A charge has its value either as a rate or as a quota, each in its own table under the charge's
// code. Changing the kind must remove the row of the old one.
TEST_P(FuncionariosTest, AChargeKeepsOneKindOfValue)
{
    CadastroDeEncargos c(db());
    EncargoDoCadastro e;
    e.codred = 120;
    e.de = Currency();
    e.ate = Currency::fromInt(3000);
    e.valor = 9;
    e.incidir = true;
    // The kind is not set here, so the default applies, and the reload below shows that it is the
    // rate.
    const int k = c.Gravar(e);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaAliquotaEncargo WHERE autocod = ?"_s, {k}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaSalarioFamilia WHERE autocod = ?"_s, {k}), 0);
    EncargoDoCadastro lido = *c.Carregar(k);
    EXPECT_TRUE(lido.porAliquota);
    EXPECT_DOUBLE_EQ(lido.valor, 9);
    EXPECT_TRUE(lido.incidir);
    lido.porAliquota = false;
    lido.cota = Currency::fromRaw(620400);
    // Saved under the code it was loaded with, so k still identifies the charge after the change
    // of kind.
    c.Gravar(lido);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaAliquotaEncargo WHERE autocod = ?"_s, {k}), 0);
    EXPECT_FALSE(c.Carregar(k)->porAliquota);
    EXPECT_EQ(c.Carregar(k)->cota, Currency::fromRaw(620400)) << "the change of kind is stored, not lost";
    EXPECT_THROW(c.Gravar(EncargoDoCadastro{}), Error);
}

// A rate is kept to the six decimals its column and the screen hold, the
// same on both engines, and loads back as stored.
TEST_P(FuncionariosTest, ARateIsKeptToTheSixDecimalsItShows)
{
    // The rate is rounded, not cut: 7.1234567 becomes 7.123457 and 12.3456789 becomes 12.345679. A
    // rate below half of the last decimal, 0.0000004, becomes 0.
    const struct
    {
        double digitada, guardada;
    } casos[] = {{7.1234567, 7.123457}, {7.5, 7.5}, {0.0000004, 0}, {12.3456789, 12.345679}};
    CadastroDeEncargos c(db());
    for (const auto &k : casos) {
        SCOPED_TRACE(k.digitada);
        EncargoDoCadastro e;
        e.codred = 120;
        e.ate = Currency::fromInt(3000);
        e.valor = k.digitada;
        const int chave = c.Gravar(e);
        // Both sides are written with 12 significant digits, so the comparison ignores binary
        // noise in the last bits of a double but still sees a difference in the sixth decimal.
        EXPECT_EQ(QString::number(db().scalar(u"SELECT valor FROM t_cotaAliquotaEncargo WHERE autocod = ?"_s, {chave})
                                      .toDouble(), 'g', 12),
                  QString::number(k.guardada, 'g', 12));
        EXPECT_DOUBLE_EQ(c.Carregar(chave)->valor, k.guardada);
    }
}

// A band, a rate or a quota past what its column holds is refused, naming
// the column, on both engines alike, and nothing of the charge is written;
// the largest each holds is stored as given.
TEST_P(FuncionariosTest, AChargePastWhatItsColumnsHoldIsRefusedWhole)
{
    // The limits are tried from both sides. 99,999,999,999,999 has fourteen digits and fits a band
    // or quota, and one more is refused. For a rate the last value that fits is 999,999,999,999,
    // and 1e12 is refused.
    const struct
    {
        const char *caso;
        Currency de, ate;
        bool porAliquota;
        double aliquota;
        Currency cota;
        const char *coluna; // refused naming it; empty: stored
    } casos[] = {
        {"a band from past fourteen digits", Currency::fromInt(100'000'000'000'000), Currency::fromInt(3000), true, 9, {},
         "SALARIODE de T_ENCARGOCALCULO"},
        {"a band up to past fourteen digits", Currency(), Currency::fromInt(100'000'000'000'000), false, 0,
         Currency::fromRaw(620400), "SALARIOATE de T_ENCARGOCALCULO"},
        {"a rate past twelve digits", Currency(), Currency::fromInt(3000), true, 1e12, {}, "VALOR de T_COTAALIQUOTAENCARGO"},
        {"a quota past fourteen digits", Currency(), Currency::fromInt(3000), false, 0,
         Currency::fromInt(100'000'000'000'000), "VALOR de T_COTASALARIOFAMILIA"},
        {"the largest rate", Currency(), Currency::fromInt(99'999'999'999'999), true, 999'999'999'999, {}, ""},
        {"the largest quota", Currency(), Currency::fromInt(3000), false, 0, Currency::fromInt(99'999'999'999'999), ""},
    };
    CadastroDeEncargos c(db());
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        EncargoDoCadastro e;
        e.codred = 120;
        e.de = k.de;
        e.ate = k.ate;
        e.porAliquota = k.porAliquota;
        e.valor = k.aliquota;
        e.cota = k.cota;
        // Counted anew for each case, so the check holds whatever earlier cases have stored.
        const int antes = contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s);
        if (*k.coluna) {
            try {
                c.Gravar(e);
                ADD_FAILURE() << "stored";
            } catch (const Error &erro) {
                // Only the part naming the column is compared, so the rest of the message may
                // vary.
                EXPECT_TRUE(erro.message().contains(u"não cabe na coluna %1"_s.arg(QString::fromLatin1(k.coluna))))
                    << erro.message().toStdString();
            }
            // For the rate and quota cases the column that overflows is in another table. The
            // unchanged count here shows that the main row is not left behind without its value.
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_encargoCalculo"_s), antes) << "nothing written";
            continue;
        }
        const EncargoDoCadastro lido = *c.Carregar(c.Gravar(e));
        EXPECT_EQ(lido.ate, k.ate);
        EXPECT_EQ(lido.porAliquota, k.porAliquota);
        if (k.porAliquota)
            EXPECT_DOUBLE_EQ(lido.valor, k.aliquota);
        else
            EXPECT_EQ(lido.cota, k.cota);
    }
}

// Two lookups: the amount of a salary range, where an unknown range gives zero instead of an
// error, and the accounts directly below a given account.
TEST_P(FuncionariosTest, ARangesSalaryAndTheAccountsUnderTheTaxAccount)
{
    CadastroDeFuncionarios f(db());
    const struct
    {
        int autocod;
        Currency salario;
    } faixas[] = {{1, Currency::fromInt(2200)}, {2, Currency::fromInt(3500)}, {9, Currency()}};
    for (const auto &k : faixas)
        EXPECT_EQ(f.SalarioDaFaixa(k.autocod), k.salario) << k.autocod;

    // The accounts form a small tree: 9101 and 9102 under 9100, and 9103 under 9101. 9200 stores 0
    // as its parent, so a plain match on 0 would return it, yet asking for 0 must give nothing.
    // 9103 must not appear under 9100, since only direct children count.
    db().command(u"INSERT INTO t_placon (codred, ctasoma, decta) VALUES (9100, NULL, 'IMPOSTOS'), "
                 "(9101, 9100, 'IRRF'), (9102, 9100, 'INSS'), (9103, 9101, 'IRRF RETIDO'), (9200, 0, 'ATIVO')"_s);
    const struct
    {
        const char *regra;
        int ctasoma;
        QList<int> contas;
    } casos[] = {
        {"the accounts right under it", 9100, {9101, 9102}},
        {"an account under one of them", 9101, {9103}},
        {"an account without children", 9102, {}},
        {"no account, whose 0 a top account holds as its parent", 0, {}},
    };
    CadastroDeEncargos e(db());
    for (const auto &k : casos) {
        QList<int> contas = e.ContasSomadasEm(k.ctasoma);
        // Sorted because the order in which the accounts come back is not part of what is checked.
        std::sort(contas.begin(), contas.end());
        EXPECT_EQ(contas, k.contas) << k.regra;
    }
}

// Instantiates the TEST_P tests above. Without an instantiation, a parameterised suite runs none
// of its tests.
VX_DB_TEST_SUITE(FuncionariosTest);

} // namespace
} // namespace vx::test
