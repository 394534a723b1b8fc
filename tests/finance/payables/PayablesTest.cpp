// Payable titles: the charges, the instalments, the entry, the single and
// the batch settlement, on both engines.

#include "tests/finance/FinanceFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "finance/payables/BaixaAPagar.h"
#include "finance/payables/ConsultaDePagar.h"
#include "finance/payables/ContasPagas.h"
#include "finance/payables/RelatoriosDePagar.h"
#include "finance/payables/TitulosAPagar.h"
#include "finance/receivables/AnaliseFinanceira.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <functional>

#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::finance {
namespace {

Currency reais(const char *t)
{
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

// ---------------------------------------------------------------- charges

struct ChargeCase
{
    const char *name;
    const char *valtit, *pctit, *jurdia, *mulven, *vldesc;
    QDate ventit;
    qint64 dias;
    const char *juros, *total;
};

class PayableCharges : public ::testing::TestWithParam<ChargeCase>
{};

TEST_P(PayableCharges, DaysInterestAndTotalAtTheDate)
{
    const ChargeCase &c = GetParam();
    TituloAPagar t;
    t.valtit = reais(c.valtit);
    t.pctit = reais(c.pctit);
    t.jurdia = reais(c.jurdia);
    t.mulven = reais(c.mulven);
    t.vldesc = reais(c.vldesc);
    t.ventit = c.ventit;
    const EncargosAPagar e = CalcularEncargosAPagar(t, QDate(2024, 3, 25));
    EXPECT_EQ(e.dias, c.dias);
    EXPECT_EQ(e.juros, reais(c.juros));
    EXPECT_EQ(e.total, reais(c.total));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PayableCharges,
    ::testing::Values(
        // 10 days × 1,234 = 12,34 rounded once (not 1,23 × 10).
        ChargeCase{"TenDaysLate", "1000", "200", "1.234", "15", "5", QDate(2024, 3, 15), 10, "12.34", "822.34"},
        ChargeCase{"DueToday", "1000", "200", "1.234", "15", "5", QDate(2024, 3, 25), 0, "0", "795"},
        ChargeCase{"DueLater", "300", "0", "2", "9", "0", QDate(2024, 4, 2), 0, "0", "300"},
        // 3 × 0,335 = 1,005 → 1,01 half away from zero.
        ChargeCase{"HalfCentRoundsUp", "100", "0", "0.335", "0", "0", QDate(2024, 3, 22), 3, "1.01", "101.01"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- postings

struct PostingCase
{
    const char *name;
    const char *pago, *juros, *multa, *oficio, *outras;
    int ctaJuros, ctaMulta, ctaCustas;
    QStringList entries; // account|value
    qint64 dias = 10;    // days late
};

class PayablePostings : public ::testing::TestWithParam<PostingCase>
{};

TEST_P(PayablePostings, EntriesAddUpToTheAmountPaid)
{
    const PostingCase &c = GetParam();
    PedidoDeBaixaAPagar p;
    p.titulo.cdtit = u"000123"_s;
    p.titulo.seqtit = u"1/2"_s;
    p.titulo.defor = u"ACME"_s;
    p.dataDaBaixa = QDate(2024, 3, 25);
    p.pago = reais(c.pago);
    p.encargos.dias = c.dias;
    p.encargos.juros = reais(c.juros);
    p.encargos.multa = reais(c.multa);
    p.encargos.oficio = reais(c.oficio);
    p.encargos.outras = reais(c.outras);
    p.codred = 300;
    p.cdtpg = 1;
    p.codpor = u"0341"_s;
    const QList<LancamentoNoCaixa> l =
        LancamentosDaBaixaAPagar(p, {c.ctaJuros, c.ctaMulta, c.ctaCustas}, {1, u"CAIXA1"_s, false});
    QStringList got;
    Currency soma;
    for (const LancamentoNoCaixa &x : l) {
        got << u"%1|%2"_s.arg(x.codred).arg(x.valor.toInvariantString(2));
        soma += x.valor;
        EXPECT_EQ(x.status, u"D"_s);
        EXPECT_EQ(x.tpimp, u"P"_s);
        EXPECT_EQ(x.numdoc, u"P000123/1/"_s) << "cut to 10";
        EXPECT_EQ(x.histo, u"ACME"_s) << "no remark: the supplier";
        EXPECT_EQ(x.codpor, 341);
    }
    EXPECT_EQ(got, c.entries);
    EXPECT_EQ(soma, reais(c.pago));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PayablePostings,
    ::testing::Values(
        PostingCase{"InterestAndFineApart", "107", "5", "2", "0", "0", 310, 311, 312,
                    {u"300|100.00"_s, u"310|5.00"_s, u"311|2.00"_s}},
        PostingCase{"NoAccountsKeepAllInThePrincipal", "107", "5", "2", "0", "0", 0, 0, 0, {u"300|107.00"_s}},
        PostingCase{"UnsetFineStaysInThePrincipal", "107", "5", "2", "0", "0", 310, 0, 312,
                    {u"300|102.00"_s, u"310|5.00"_s}},
        PostingCase{"FeesAndExpensesTogether", "110", "0", "0", "4", "6", 310, 311, 312,
                    {u"300|100.00"_s, u"312|10.00"_s}},
        PostingCase{"PartBelowTheInterest", "3", "5", "2", "0", "0", 310, 311, 312, {u"310|3.00"_s}},
        PostingCase{"OnTimeTheStoredFineStaysInThePrincipal", "104", "0", "2", "4", "0", 310, 311, 312,
                    {u"300|100.00"_s, u"312|4.00"_s}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// ------------------------------------------------------------- instalments

struct DueCase
{
    const char *name;
    QDate primeiro;
    int quantidade, intervalo;
    bool diaFixo;
    QList<QDate> esperado;
};

class PayableInstalments : public ::testing::TestWithParam<DueCase>
{};

TEST_P(PayableInstalments, DueDates)
{
    const DueCase &c = GetParam();
    EXPECT_EQ(VencimentosDasParcelas(c.primeiro, c.quantidade, c.intervalo, c.diaFixo), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PayableInstalments,
    ::testing::Values(
        // 2025: 28/02 is a Friday, 30/03 a Sunday, 30/04 a Wednesday, 31/05 a Saturday.
        DueCase{"FixedDayFrom30January", QDate(2025, 1, 30), 4, 0, true,
                {QDate(2025, 1, 30), QDate(2025, 2, 28), QDate(2025, 3, 31), QDate(2025, 4, 30)}},
        // 31 in April becomes 30; 31/05/2025 (Saturday) moves to Monday 02/06.
        DueCase{"FixedDayFrom31January", QDate(2025, 1, 31), 5, 0, true,
                {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31), QDate(2025, 4, 30), QDate(2025, 6, 2)}},
        // February stays 28 in a leap year too; 28/02/2026 is a Saturday.
        DueCase{"FixedDayLeapAndWeekend", QDate(2024, 1, 29), 2, 0, true, {QDate(2024, 1, 29), QDate(2024, 2, 28)}},
        DueCase{"FirstKeepsAWeekendDate", QDate(2025, 11, 30), 3, 0, true,
                {QDate(2025, 11, 30), QDate(2025, 12, 30), QDate(2026, 1, 30)}},
        DueCase{"Interval30From15January", QDate(2025, 1, 15), 3, 30, false,
                {QDate(2025, 1, 15), QDate(2025, 2, 14), QDate(2025, 3, 16)}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PayableReceipt, SupplierDocumentLines)
{
    TituloAPagar t;
    t.cidade = u"CAMPINAS"_s;
    t.estado = u"SP"_s;
    t.endereco = u"RUA A"_s;
    t.bairro = u"CENTRO"_s;
    t.cep = u"13000000"_s;
    t.cnpjcpf = u"12345678909"_s;
    t.inscrg = u"112233"_s;
    FornecedorDoRecibo r = DadosDoFornecedorNoRecibo(t);
    EXPECT_EQ(r.cidade, u"CAMPINAS/SP"_s);
    EXPECT_EQ(r.endereco, u"END.: RUA A - CENTRO"_s);
    EXPECT_EQ(r.cep, u"CEP.: 13000000"_s);
    EXPECT_EQ(r.documento, u"CPF: 12345678909     RG: 112233"_s);
    t.cnpjcpf = u"11222333000181"_s;
    EXPECT_EQ(DadosDoFornecedorNoRecibo(t).documento, u"CNPJ: 11222333000181     INSC.EST.: 112233"_s);
    t.estado.clear();
    t.inscrg.clear();
    r = DadosDoFornecedorNoRecibo(t);
    EXPECT_EQ(r.cidade, u"CAMPINAS"_s);
    EXPECT_EQ(r.documento, u"CNPJ: 11222333000181"_s);
    EXPECT_EQ(DocumentoDoLote(u"000123"_s, u"1/2"_s), u"P-000123/1/2"_s);
    EXPECT_EQ(DocumentoDoLote(u"ABCDEFGHIJKL"_s, u"10/12"_s), u"P-ABCDEFGHIJKL/"_s);
}

// ---------------------------------------------------------------- database

class PayablesDbTest : public test::FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        cadastrosDePagar();
    }

    TituloAPagar modelo(const char *cdtit = "000123", const char *seqtit = "1/1", const char *valor = "100",
                        QDate ventit = QDate(2024, 3, 15))
    {
        TituloAPagar t;
        t.cdemp = 1;
        t.cdtit = QString::fromLatin1(cdtit);
        t.seqtit = QString::fromLatin1(seqtit);
        t.cdfor = 50;
        t.empfor = 1;
        t.cdpor = u"341"_s;
        t.dtreg = QDate(2024, 3, 1);
        t.valtit = reais(valor);
        t.ventit = ventit;
        t.jurdia = reais("0.5");
        t.mulven = reais("2");
        t.codred = 300;
        return t;
    }

    int novo(const TituloAPagar &t) { return GravarTituloAPagar(db(), t, {u"CAIXA1"_s}); }

    // The filter lists the title `autocod` alone on 25/03/2024, with its
    // value as the list's principal.
    void listaSo(const FiltroDePagar &f, int autocod, const Currency &valor)
    {
        const QList<LinhaDePagar> linhas = ListarTitulosAPagar(db(), f, QDate(2024, 3, 25), 200);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].autocod, autocod);
        EXPECT_EQ(TotalizarTitulosAPagar(db(), f, QDate(2024, 3, 25)).principal, valor);
    }

    // The supplier and daily summaries under the filter: one line each, of `valor`.
    void resumosSo(const FiltroDePagar &f, const Currency &valor, QDate ventit)
    {
        const QList<ResumoDeFornecedor> fornecedores = ResumirPorFornecedor(db(), f);
        ASSERT_EQ(fornecedores.size(), 1);
        EXPECT_EQ(fornecedores[0].principal, valor);
        const QList<ResumoDoDia> dias = ResumirPorDia(db(), f);
        ASSERT_EQ(dias.size(), 1);
        EXPECT_EQ(dias[0].ventit, ventit);
        EXPECT_EQ(dias[0].principal, valor);
    }

    // Two expense accounts under "DESPESAS", with one title each: the rent's
    // of company 1, the energy's of company `empresaDaEnergia`.
    struct TitulosDeDuasContas
    {
        int aluguel, energia, doAluguel, daEnergia;
    };
    TitulosDeDuasContas titulosDeDuasContas(const char *cdtit, const char *aluguel, QDate venceAluguel,
                                            const char *energia, QDate venceEnergia, int empresaDaEnergia = 1)
    {
        TitulosDeDuasContas r{};
        const int despesas = conta("DESPESAS", "D", "S");
        r.aluguel = conta("ALUGUEL", "D", "A", despesas);
        r.energia = conta("ENERGIA", "D", "A", despesas);
        TituloAPagar um = modelo(cdtit, "1/1", aluguel, venceAluguel);
        um.codred = r.aluguel;
        r.doAluguel = novo(um);
        TituloAPagar dois = modelo(cdtit, "1/2", energia, venceEnergia);
        dois.codred = r.energia;
        dois.cdemp = empresaDaEnergia;
        r.daEnergia = novo(dois);
        return r;
    }

    // A payment of company 1 written straight into T_PAGB, settled on a day
    // of March 2024.
    void pagamentoEmMarco(int codpag, const QVariant &codred, const char *valor, int dia)
    {
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, codpag}, {u"EMPPAG"_s, 1}, {u"CDEMP"_s, 1}, {u"CODRED"_s, codred},
                                 {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"DTBAI"_s, procedures::sql::bind(QVariant(QDate(2024, 3, dia).startOfDay()))},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(QVariant(QDate(2024, 3, dia).startOfDay()))}});
    }

    PedidoDeBaixaAPagar pedido(Session &s, int autocod, const char *pago, int cdemp = 1)
    {
        PedidoDeBaixaAPagar p;
        p.titulo = *TituloAPagarPorChave(s, autocod, cdemp);
        p.dataDaBaixa = hoje();
        p.encargos = CalcularEncargosAPagar(p.titulo, p.dataDaBaixa);
        p.pago = reais(pago);
        p.codred = p.titulo.codred;
        p.cdtpg = 1;
        p.codpor = u"0341"_s;
        return p;
    }

    AutorDaBaixa autor() const { return {1, u"CAIXA1"_s, false}; }
    QDateTime agora() const { return m_relogio.now(); }

    // A payment of `valor` of title `k` on 20/03/2024 at carrier `portador`, written as it comes.
    void pagarNoDia20(int k, const char *valor, const QVariant &portador)
    {
        const QVariant dia = procedures::sql::bind(QVariant(QDate(2024, 3, 20).startOfDay()));
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, k}, {u"EMPPAG"_s, 1}, {u"CDEMP"_s, 1}, {u"CODRED"_s, 300},
                                 {u"CDTPG"_s, 1}, {u"CODPOR"_s, portador}, {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"CODUSU"_s, u"CAIXA1"_s}, {u"DTBAI"_s, dia}, {u"DTREGISTRO"_s, dia}});
    }
};

using PayablesWriteTest = PayablesDbTest;

TEST_P(PayablesWriteTest, EntrySavesChecksInOrderAndAnEditNeedsTheTitleOpen)
{
    const int k = novo(modelo());
    EXPECT_EQ(rows(u"SELECT CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, STATIT, USUSTA, CODRED, PCTIT FROM T_PAG "
                   "WHERE AUTOCOD = ?"_s,
                   {k}),
              QStringList{u"1|000123|1/1|50|1|100.00|A|CAIXA1|300|0.00"_s});
    const std::optional<TituloAPagar> lido = TituloAPagarPorChave(db(), k, 1);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->defor, u"ACME DISTRIBUIDORA"_s);
    EXPECT_TRUE(TituloAPagarRepetido(db(), u"000123"_s, u"1/1"_s, 50, 1));
    EXPECT_FALSE(TituloAPagarRepetido(db(), u"000123"_s, u"1/2"_s, 50, 1));

    struct Refused
    {
        const char *name;
        std::function<void(TituloAPagar &)> change;
        CampoDoTitulo campo;
        const char *message;
    };
    const Refused refused[] = {
        {"company", [](TituloAPagar &t) { t.cdemp = 9; }, CampoDoTitulo::Empresa, "Empresa não cadastrada!!"},
        {"supplier", [](TituloAPagar &t) { t.cdfor = 0; }, CampoDoTitulo::Fornecedor,
         "Você precisa informar o fornecedor do Título!"},
        {"number", [](TituloAPagar &t) { t.cdtit = u"  "_s; }, CampoDoTitulo::Titulo,
         "Você precisa informar o número do Título!"},
        {"instalment", [](TituloAPagar &t) { t.seqtit.clear(); }, CampoDoTitulo::Parcela,
         "Você precisa informar a parcela do Título!"},
        {"value", [](TituloAPagar &t) { t.valtit = Currency(); }, CampoDoTitulo::Valor,
         "Você precisa informar o valor do Título!"},
        {"due", [](TituloAPagar &t) { t.ventit = {}; }, CampoDoTitulo::Vencimento,
         "Você precisa informar a data de vencimento!"},
        {"account", [](TituloAPagar &t) { t.codred = 999; }, CampoDoTitulo::Conta, "Código da Conta Despesa Inválido!!!"},
    };
    for (const Refused &c : refused) {
        TituloAPagar t = modelo("000777");
        c.change(t);
        try {
            novo(t);
            ADD_FAILURE() << c.name;
        } catch (const RecusaDoTitulo &e) {
            EXPECT_EQ(e.campo(), c.campo) << c.name;
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.message)) << c.name;
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), 1);

    TituloAPagar editado = *lido;
    editado.valtit = reais("120");
    editado.obstit = u"REVISADO"_s;
    EXPECT_EQ(GravarTituloAPagar(db(), editado, {u"GERENTE"_s}), k);
    EXPECT_EQ(rows(u"SELECT VALTIT, OBSTIT, USUSTA FROM T_PAG WHERE AUTOCOD = ?"_s, {k}),
              QStringList{u"120.00|REVISADO|GERENTE"_s});
    db().command(u"UPDATE T_PAG SET STATIT = 'Q' WHERE AUTOCOD = ?"_s, {k});
    editado.valtit = reais("130");
    try {
        GravarTituloAPagar(db(), editado, {u"GERENTE"_s});
        ADD_FAILURE() << "a paid title was changed";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"não está mais em aberto"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(rows(u"SELECT VALTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"120.00"_s});
}

// A title's payments name it by its key and its company: an edit that moved
// a partly paid title to another company would leave them naming nothing.
TEST_P(PayablesWriteTest, AnEditThatChangesTheCompanyIsRefusedAndKeepsThePaymentsWithTheirTitle)
{
    const int k = novo(modelo());
    GravarBaixaAPagar(db(), pedido(db(), k, "40"), autor(), agora());
    const QStringList antes = rows(u"SELECT CDEMP, VALTIT, OBSTIT, PCTIT, STATIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k});
    ASSERT_EQ(antes, QStringList{u"1|100.00||40.00|A"_s});

    TituloAPagar editado = *TituloAPagarPorChave(db(), k, 1);
    editado.cdemp = 2; // typed over in the company box; company 2 exists
    editado.valtit = reais("120");
    editado.obstit = u"REVISADO"_s;
    try {
        GravarTituloAPagar(db(), editado, {u"GERENTE"_s});
        ADD_FAILURE() << "the title left its company";
    } catch (const RecusaDoTitulo &e) {
        EXPECT_EQ(e.campo(), CampoDoTitulo::Empresa);
        EXPECT_EQ(e.mensagem(), u"A empresa de um título já lançado não pode ser alterada: o título 000123 parcela 1/1 "
                                "é da empresa 001. Nada foi gravado."_s);
    }
    EXPECT_EQ(rows(u"SELECT CDEMP, VALTIT, OBSTIT, PCTIT, STATIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), antes);
    EXPECT_EQ(rows(u"SELECT P.CDTIT FROM T_PAGB B JOIN T_PAG P ON P.AUTOCOD = B.CODPAG AND P.CDEMP = B.EMPPAG"_s),
              QStringList{u"000123"_s});

    // Back in its own company the same edit is written.
    editado.cdemp = 1;
    EXPECT_EQ(GravarTituloAPagar(db(), editado, {u"GERENTE"_s}), k);
    EXPECT_EQ(rows(u"SELECT CDEMP, VALTIT, OBSTIT, PCTIT, STATIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}),
              QStringList{u"1|120.00|REVISADO|40.00|A"_s});
}

TEST_P(PayablesWriteTest, InstalmentsAreWrittenTogetherOrNotAtAll)
{
    const QDateTime antes = agoraNoServidor();
    const QList<int> chaves = GerarParcelasAPagar(db(), modelo("000500", "", "80", QDate(2024, 4, 10)), u"03"_s,
                                                  u"30"_s, false, {u"CAIXA1"_s});
    EXPECT_EQ(chaves.size(), 3);
    EXPECT_EQ(rows(u"SELECT SEQTIT, VALTIT, VENTIT FROM T_PAG ORDER BY AUTOCOD"_s),
              (QStringList{u"1/03|80.00|2024-04-10 00:00:00"_s, u"2/03|80.00|2024-05-10 00:00:00"_s,
                           u"3/03|80.00|2024-06-09 00:00:00"_s}));
    // Stamped by the database's clock, not the terminal's.
    esperarCarimboDoServidor(u"T_PAG"_s, u"REGISTRO"_s, chaves, antes, agoraNoServidor());

    test::injectFailure(db(), u"T_PAG"_s, u"INSERT"_s, u"NEW.SEQTIT LIKE '3/%'"_s);
    EXPECT_THROW(GerarParcelasAPagar(db(), modelo("000600"), u"4"_s, QString(), true, {u"CAIXA1"_s}), Error);
    test::removeInjectedFailure(db(), u"T_PAG"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG WHERE CDTIT = '000600'"_s), 0) << "none of the four";

    for (const auto &[quantidade, intervalo, campo] :
         {std::tuple{"0", "30", CampoDoTitulo::Quantidade}, std::tuple{"x", "30", CampoDoTitulo::Quantidade},
          std::tuple{"2", "dez", CampoDoTitulo::Intervalo}, std::tuple{"2", "-1", CampoDoTitulo::Intervalo}}) {
        try {
            GerarParcelasAPagar(db(), modelo("000700"), QString::fromLatin1(quantidade), QString::fromLatin1(intervalo),
                                false, {u"CAIXA1"_s});
            ADD_FAILURE() << quantidade << " " << intervalo;
        } catch (const RecusaDoTitulo &e) {
            EXPECT_EQ(e.campo(), campo) << quantidade << " " << intervalo;
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG WHERE CDTIT = '000700'"_s), 0);
}

TEST_P(PayablesWriteTest, APartThenTheRestWithChargesPostedApart)
{
    // 10 days late at 0,50 a day: 5,00 of interest, 2,00 of fine.
    const int k = novo(modelo());
    PedidoDeBaixaAPagar p = pedido(db(), k, "40");
    EXPECT_EQ(p.encargos.dias, 10);
    EXPECT_EQ(p.encargos.total, reais("107"));
    const QDateTime antes = agoraNoServidor();
    const BaixaAPagarFeita parte = GravarBaixaAPagar(db(), p, autor(), agora());
    esperarCarimboDoServidor(u"T_PAGB"_s, u"DTREGISTRO"_s, {int(parte.pagamento)}, antes, agoraNoServidor());
    EXPECT_EQ(parte.statit, u"A"_s);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"A|40.00"_s});
    EXPECT_EQ(money(u"SELECT TOTJUROS FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), reais("5"));

    PedidoDeBaixaAPagar resto = pedido(db(), k, "67");
    EXPECT_EQ(resto.encargos.total, reais("67")) << "the balance counts what was paid";
    resto.obs = u"PAGO NO BANCO"_s;
    const BaixaAPagarFeita final = GravarBaixaAPagar(db(), resto, autor(), agora());
    EXPECT_EQ(final.statit, u"Q"_s);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"Q|107.00"_s});
    EXPECT_EQ(rows(u"SELECT CODPAG, EMPPAG, CDEMP, VALOR, CODRED, CDTPG, CODPOR, CODUSU FROM T_PAGB ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|1|1|40.00|300|1|0341|CAIXA1"_s.arg(k), u"%1|1|1|67.00|300|1|0341|CAIXA1"_s.arg(k)}));
    EXPECT_EQ(rows(u"SELECT CODRED, STATUS, VALOR, TPIMP, NUMDOC, HISTO, CODPOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"300|D|33.00|P|P000123/1/|ACME DISTRIBUIDORA|341"_s, u"310|D|5.00|P|P000123/1/|ACME DISTRIBUIDORA|341"_s,
                           u"311|D|2.00|P|P000123/1/|ACME DISTRIBUIDORA|341"_s,
                           u"300|D|67.00|P|P000123/1/|PAGO NO BANCO|341"_s}))
        << "the charges the part paid are not posted again with the rest";
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX"_s), reais("107"));
}

// A first payment below the charges covers only part of the interest: the
// rest posts what is left of the interest, the fine and the principal.
TEST_P(PayablesWriteTest, APartBelowTheChargesThenTheRestPostEachChargeOnce)
{
    const int k = novo(modelo());
    GravarBaixaAPagar(db(), pedido(db(), k, "3"), autor(), agora());
    PedidoDeBaixaAPagar resto = pedido(db(), k, "104");
    EXPECT_EQ(resto.encargos.total, reais("104"));
    GravarBaixaAPagar(db(), resto, autor(), agora());
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"Q|107.00"_s});
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"310|3.00"_s, u"300|100.00"_s, u"310|2.00"_s, u"311|2.00"_s}));
    for (const auto &[conta, total] : {std::pair{300, "100"}, std::pair{310, "5"}, std::pair{311, "2"}})
        EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX WHERE CODRED = ?"_s, {conta}), reais(total)) << conta;
}

// A part paid on time pays no fine and no interest; the part paid late
// covers some of the interest; the rest posts what is left of each charge.
TEST_P(PayablesWriteTest, AnOnTimePartThenALatePartThenTheRestPostEachChargeOnce)
{
    const int k = novo(modelo());
    PedidoDeBaixaAPagar noPrazo = pedido(db(), k, "40");
    noPrazo.dataDaBaixa = QDate(2024, 3, 10);
    noPrazo.encargos = CalcularEncargosAPagar(noPrazo.titulo, noPrazo.dataDaBaixa);
    EXPECT_EQ(noPrazo.encargos.total, reais("100")) << "on time the stored fine is not due";
    GravarBaixaAPagar(db(), noPrazo, autor(), agora());
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s), QStringList{u"300|40.00"_s})
        << "a payment on time is all principal";

    PedidoDeBaixaAPagar atrasado = pedido(db(), k, "3");
    EXPECT_EQ(atrasado.encargos.total, reais("67"));
    GravarBaixaAPagar(db(), atrasado, autor(), agora());
    PedidoDeBaixaAPagar resto = pedido(db(), k, "64");
    EXPECT_EQ(resto.encargos.total, reais("64"));
    GravarBaixaAPagar(db(), resto, autor(), agora());
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"Q|107.00"_s});
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"300|40.00"_s, u"310|3.00"_s, u"300|60.00"_s, u"310|2.00"_s, u"311|2.00"_s}));
    for (const auto &[conta, total] : {std::pair{300, "100"}, std::pair{310, "5"}, std::pair{311, "2"}})
        EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX WHERE CODRED = ?"_s, {conta}), reais(total)) << conta;
}

// A charge without its account stays in the principal of each payment: a
// part paid late books the fine apart and the rest of the interest in the
// principal, and the rest does not book the fine again.
TEST_P(PayablesWriteTest, WithNoInterestAccountTheRestDoesNotPostTheFineAgain)
{
    db().command(u"UPDATE T_CONFIG SET CTAJUROSPAG = 0"_s);
    const int k = novo(modelo());
    GravarBaixaAPagar(db(), pedido(db(), k, "5"), autor(), agora());
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"300|3.00"_s, u"311|2.00"_s}));
    PedidoDeBaixaAPagar resto = pedido(db(), k, "102");
    EXPECT_EQ(resto.encargos.total, reais("102"));
    GravarBaixaAPagar(db(), resto, autor(), agora());
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"Q|107.00"_s});
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"300|3.00"_s, u"311|2.00"_s, u"300|102.00"_s}));
    for (const auto &[conta, total] : {std::pair{300, "105"}, std::pair{311, "2"}})
        EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX WHERE CODRED = ?"_s, {conta}), reais(total)) << conta;
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX"_s), reais("107")) << "the cash book takes what was paid";
}

TEST_P(PayablesWriteTest, RefusalsAndFailuresWriteNothing)
{
    const int k = novo(modelo());
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, VENTIT, STATIT, CODRED, PCTIT) "
                 "VALUES (15, '9', '1/1', 50, 1, 10, ?, 'A', 300, 0)"_s,
                 {procedures::sql::bind(QVariant(QDate(2024, 3, 1).startOfDay()))});
    const int outra = db().scalar(u"SELECT AUTOCOD FROM T_PAG WHERE CDEMP = 15"_s).toInt();
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (15, 'LOJA 15')"_s);
    db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'S'"_s);
    struct Refused
    {
        const char *name;
        std::function<void(PedidoDeBaixaAPagar &)> change;
        const char *message;
    };
    const Refused refused[] = {
        {"tomorrow", [this](PedidoDeBaixaAPagar &p) { p.dataDaBaixa = hoje().addDays(1); },
         "A data de baixa não pode ser maior que a data de hoje!"},
        {"above due", [](PedidoDeBaixaAPagar &p) { p.pago = reais("107.01"); }, "Valor informado maior o normal corrigido!"},
        {"no account", [](PedidoDeBaixaAPagar &p) { p.codred = 0; }, "Informar a conta!"},
        {"unknown account", [](PedidoDeBaixaAPagar &p) { p.codred = 999; }, "Código da Conta Despesa Inválido!!!"},
        {"synthetic account", [this](PedidoDeBaixaAPagar &p) { p.codred = conta("DESPESAS", "D", "S"); },
         "Código da Conta Despesa Inválido!!!"},
        {"other company", [&](PedidoDeBaixaAPagar &p) { p = pedido(db(), outra, "10", 15); },
         "Este Título só poderá ser baixado se logado na empresa 015"},
    };
    for (const Refused &c : refused) {
        PedidoDeBaixaAPagar p = pedido(db(), k, "107");
        c.change(p);
        try {
            GravarBaixaAPagar(db(), p, autor(), agora());
            ADD_FAILURE() << c.name;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
        }
    }
    // Paid in full at cents, with more decimals typed.
    PedidoDeBaixaAPagar exato = pedido(db(), k, "107.0049");
    EXPECT_TRUE(QuitaOTitulo(exato.pago, exato.encargos.total));

    for (const auto &[table, event] : {std::pair{"T_PAGB", "INSERT"}, std::pair{"T_PAG", "UPDATE"},
                                       std::pair{"T_FLUXOCX", "INSERT"}}) {
        test::injectFailure(db(), QString::fromLatin1(table), QString::fromLatin1(event));
        EXPECT_THROW(GravarBaixaAPagar(db(), pedido(db(), k, "107"), autor(), agora()), Error) << table;
        test::removeInjectedFailure(db(), QString::fromLatin1(table));
    }
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"A|0.00"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
}

TEST_P(PayablesWriteTest, TwoTerminalsPayingOneTitlePayItOnce)
{
    const int k = novo(modelo());
    const PedidoDeBaixaAPagar lido = pedido(db(), k, "107");
    ExigirUmSoTerminal(EmDoisTerminais([&](Session &s) { GravarBaixaAPagar(s, lido, autor(), agora()); }));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 1);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"Q|107.00"_s});
}

TEST_P(PayablesWriteTest, BatchPaysEachOpenBalanceInOneTransaction)
{
    const int a = novo(modelo("000123", "1/2", "100", QDate(2024, 3, 20)));
    const int b = novo(modelo("000124", "1/1", "50", QDate(2024, 3, 21)));
    TituloAPagar beta = modelo("000125", "1/1", "70", QDate(2024, 3, 22));
    beta.cdfor = 51;
    const int c = novo(beta);
    db().command(u"UPDATE T_PAG SET PCTIT = 30 WHERE AUTOCOD = ?"_s, {a});

    FiltroDoLoteAPagar f;
    f.cdemp = 1;
    f.ini = QDate(2024, 3, 20);
    f.fin = QDate(2024, 3, 21);
    db().command(u"UPDATE T_PAG SET VENTIT = ? WHERE AUTOCOD = ?"_s,
                 {procedures::sql::bind(QVariant(QDateTime(QDate(2024, 3, 21), QTime(18, 30)))), b});
    QList<TituloDoLote> lista = TitulosDoLoteAPagar(db(), f);
    ASSERT_EQ(lista.size(), 2) << "the end date takes its whole day";
    EXPECT_EQ(lista[0].autocod, a);
    EXPECT_EQ(lista[0].aberto(), reais("70"));
    f.fin.reset();
    f.cdfor = 51;
    f.empcad = 1;
    lista = TitulosDoLoteAPagar(db(), f);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].defor, u"BETA PAPEIS"_s);

    BaixaEmLoteAPagar lote;
    lote.marcados = TitulosDoLoteAPagar(db(), {});
    lote.dataDaBaixa = hoje();
    lote.cdtpg = 1;
    lote.codpor = u"341"_s;
    lote.obs = u"LOTE DE MARCO"_s;

    // A failure at the third title leaves all three open.
    test::injectFailure(db(), u"T_PAGB"_s, u"INSERT"_s, u"NEW.CODPAG = %1"_s.arg(c));
    EXPECT_THROW(GravarBaixaEmLoteAPagar(db(), lote, autor()), Error);
    test::removeInjectedFailure(db(), u"T_PAGB"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG WHERE STATIT = 'A'"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s) + count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);

    const QDateTime antes = agoraNoServidor();
    const QList<qint64> pagos = GravarBaixaEmLoteAPagar(db(), lote, autor());
    ASSERT_EQ(pagos.size(), 3);
    // Stamped by the database's clock, not the terminal's.
    esperarCarimboDoServidor(u"T_PAGB"_s, u"DTREGISTRO"_s, {int(pagos[0]), int(pagos[1]), int(pagos[2])}, antes,
                             agoraNoServidor());
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG ORDER BY AUTOCOD"_s),
              (QStringList{u"Q|100.00"_s, u"Q|50.00"_s, u"Q|70.00"_s}));
    EXPECT_EQ(rows(u"SELECT CODPAG, VALOR, OBS FROM T_PAGB ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|70.00|LOTE DE MARCO"_s.arg(a), u"%1|50.00|LOTE DE MARCO"_s.arg(b),
                           u"%1|70.00|LOTE DE MARCO"_s.arg(c)}));
    EXPECT_EQ(rows(u"SELECT NUMDOC, VALOR, HISTO, STATUS, TPIMP FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"P-000123/1/2|70.00|ACME DISTRIBUIDORA|D|P"_s, u"P-000124/1/1|50.00|ACME DISTRIBUIDORA|D|P"_s,
                           u"P-000125/1/1|70.00|BETA PAPEIS|D|P"_s}));

    // Listed before another terminal paid one: the whole batch stops.
    const int d = novo(modelo("000126", "1/1", "10", QDate(2024, 3, 22)));
    const int e = novo(modelo("000127", "1/1", "20", QDate(2024, 3, 22)));
    lote.marcados = TitulosDoLoteAPagar(db(), {});
    db().command(u"UPDATE T_PAG SET PCTIT = 5 WHERE AUTOCOD = ?"_s, {e});
    EXPECT_THROW(GravarBaixaEmLoteAPagar(db(), lote, autor()), Error);
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_PAG WHERE AUTOCOD = ?"_s, {d}), QStringList{u"A"_s});

    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, VENTIT, STATIT, CODRED, PCTIT) "
                 "VALUES (2, '9', '1/1', 50, 1, 10, ?, 'A', 300, 0)"_s,
                 {procedures::sql::bind(QVariant(QDate(2024, 3, 1).startOfDay()))});
    const QList<TituloDoLote> todas = TitulosDoLoteAPagar(db(), {});
    EXPECT_NO_THROW(ValidarLoteDaEmpresa(db(), todas, 1));
    db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'S'"_s);
    EXPECT_THROW(ValidarLoteDaEmpresa(db(), todas, 1), Error);
}

// A batch dated ahead (a payment scheduled with the bank) is paid on that
// day in the payment, the title and the cash book; only an impossible date
// is refused, and it writes nothing.
TEST_P(PayablesWriteTest, ABatchDatedAheadIsPaidOnThatDayAndAnInvalidDayWritesNothing)
{
    const int a = novo(modelo("000140", "1/2", "100", QDate(2024, 3, 20)));
    const int b = novo(modelo("000141", "2/2", "45", QDate(2024, 4, 20)));
    BaixaEmLoteAPagar lote;
    lote.marcados = TitulosDoLoteAPagar(db(), {});
    ASSERT_EQ(lote.marcados.size(), 2);
    lote.cdtpg = 1;
    lote.codpor = u"341"_s;
    lote.obs = u"AGENDADO"_s;

    lote.dataDaBaixa = QDate();
    try {
        GravarBaixaEmLoteAPagar(db(), lote, autor());
        ADD_FAILURE() << "an invalid day was taken";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Data inválida"_s);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s) + count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG WHERE STATIT = 'A'"_s), 2);

    const QDate adiante = hoje().addDays(12);
    lote.dataDaBaixa = adiante;
    EXPECT_NO_THROW(ValidarBaixaEmLoteAPagar(lote));
    ASSERT_EQ(GravarBaixaEmLoteAPagar(db(), lote, autor()).size(), 2);
    const QString dia = adiante.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
    EXPECT_EQ(rows(u"SELECT CODPAG, DTBAI, VALOR FROM T_PAGB ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|%2|100.00"_s.arg(a).arg(dia), u"%1|%2|45.00"_s.arg(b).arg(dia)}));
    EXPECT_EQ(rows(u"SELECT STATIT, DTPAG FROM T_PAG ORDER BY AUTOCOD"_s),
              (QStringList{u"Q|"_s + dia, u"Q|"_s + dia}));
    EXPECT_EQ(rows(u"SELECT NUMDOC, DATALAN, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"P-000140/1/2|%1|100.00"_s.arg(dia), u"P-000141/2/2|%1|45.00"_s.arg(dia)}));

    // The single settlement still holds its day to today.
    const int c = novo(modelo("000142", "1/1", "30", QDate(2024, 3, 20)));
    PedidoDeBaixaAPagar um = pedido(db(), c, "30");
    um.dataDaBaixa = adiante;
    EXPECT_THROW(ValidarBaixaAPagar(um, hoje()), Error);
}

TEST_P(PayablesWriteTest, AccountTotalsOfOpenAndPaidPayablesSumUpTheLevels)
{
    const int despesas = conta("DESPESAS", "D", "S");
    const int operacionais = conta("OPERACIONAIS", "D", "S", despesas);
    const int aluguel = conta("ALUGUEL", "D", "A", operacionais);
    const int energia = conta("ENERGIA", "D", "A", operacionais);
    conta("VENDAS", "C", "A");
    auto titulo = [&](int codred, const char *valor, QDate ventit, const char *pago, int cdemp = 1) {
        TituloAPagar t = modelo("000900", "1/1", valor, ventit);
        t.codred = codred;
        t.cdemp = cdemp;
        const int k = novo(t);
        db().command(u"UPDATE T_PAG SET PCTIT = ? WHERE AUTOCOD = ?"_s, {procedures::sql::bind(reais(pago).toVariant()), k});
        return k;
    };
    titulo(aluguel, "300", QDate(2024, 3, 10), "100");
    titulo(energia, "80", QDate(2024, 3, 31), "0");
    titulo(energia, "45", QDate(2024, 4, 5), "0");
    titulo(aluguel, "999", QDate(2024, 3, 15), "0", 2);
    auto pagamento = [&](int codred, const char *valor, QDateTime quando) {
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, 1}, {u"EMPPAG"_s, 1}, {u"CDEMP"_s, 1}, {u"CODRED"_s, codred},
                                 {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"DTBAI"_s, procedures::sql::bind(QVariant(quando))}});
    };
    pagamento(aluguel, "150", QDateTime(QDate(2024, 3, 12), QTime(0, 0)));
    pagamento(energia, "40", QDateTime(QDate(2024, 3, 31), QTime(17, 45)));
    pagamento(energia, "25", QDateTime(QDate(2024, 4, 1), QTime(0, 0)));

    const auto valores = [](const Balancete &b) {
        QStringList out;
        for (const LinhaDoBalancete &l : b.linhas)
            out << u"%1%2=%3"_s.arg(l.descricaoIndentada(), l.tipo == u"A"_s ? u"*"_s : QString(), l.valor.toString(2));
        return out;
    };
    // Two sessions ask at once: each gets its own rows.
    Session outra(info());
    outra.open();
    const Balancete abertos = STP_RELCONTA(db(), 1, u"B"_s, 0, {2024, 3, 1}, {2024, 3, 31});
    const Balancete abril = STP_RELCONTA(outra, 1, u"B"_s, 0, {2024, 4, 1}, {2024, 4, 30});
    EXPECT_EQ(valores(abertos), (QStringList{u"DESPESAS=280,00"_s, u"  OPERACIONAIS=280,00"_s, u"    ALUGUEL*=200,00"_s,
                                             u"    ENERGIA*=80,00"_s}));
    EXPECT_EQ(valores(abril), (QStringList{u"DESPESAS=45,00"_s, u"  OPERACIONAIS=45,00"_s, u"    ENERGIA*=45,00"_s}));
    EXPECT_EQ(valores(STP_RELCONTA(db(), 0, u"B"_s, aluguel, {2024, 3, 1}, {2024, 3, 31})),
              QStringList{u"    ALUGUEL*=1.199,00"_s}) << "every company; one account";
    EXPECT_EQ(valores(STP_RELCONTA(db(), 1, u"C"_s, 0, {2024, 3, 1}, {2024, 3, 31})),
              (QStringList{u"DESPESAS=190,00"_s, u"  OPERACIONAIS=190,00"_s, u"    ALUGUEL*=150,00"_s,
                           u"    ENERGIA*=40,00"_s}))
        << "the last day whole";
}

// Each line of the account totals as "  NAME=1.234,56", indented by level.
QStringList valores(const Balancete &b)
{
    QStringList out;
    for (const LinhaDoBalancete &l : b.linhas)
        out << u"%1=%2"_s.arg(l.descricaoIndentada(), l.valor.toString(2));
    return out;
}

// What the payables queries total: the analytic rows.
QString totalDasAnaliticas(const Balancete &b)
{
    Currency soma;
    for (const LinhaDoBalancete &l : b.linhas)
        if (l.tipo == u"A"_s)
            soma += l.valor;
    return soma.toString(2);
}

// Company 1's payments settled in March 2024.
FiltroDePagas pagasEmMarco()
{
    FiltroDePagas f;
    f.cdemp = 1;
    f.ini = QDate(2024, 3, 1);
    f.fin = QDate(2024, 3, 31);
    f.data = FiltroDePagas::Data::Baixa;
    return f;
}

// Company 1's account totals of the March payments: the rows, and the
// analytic total, which is the paid list's own.
void esperarAsPagasDeMarco(Session &s, const QStringList &linhas, const char *total)
{
    const Balancete pagas = STP_RELCONTA(s, 1, u"C"_s, 0, {2024, 3, 1}, {2024, 3, 31});
    EXPECT_EQ(valores(pagas), linhas);
    EXPECT_EQ(totalDasAnaliticas(pagas), QString::fromLatin1(total));
    EXPECT_EQ(TotalPago(ListarPagamentos(s, pagasEmMarco())).toString(2), QString::fromLatin1(total));
}

// A title of company 1 paid at company 2's counter, and one of company 2
// paid at company 1's: each payment is totalled by account under the
// company where it was paid, the company the paid list shows it under.
TEST_P(PayablesWriteTest, PaidAccountTotalsFollowTheCompanyWhereEachPaymentWasMade)
{
    const auto [aluguel, energia, doUm, doDois] =
        titulosDeDuasContas("000950", "500", QDate(2024, 3, 10), "90", QDate(2024, 3, 12), 2);
    auto pagamento = [&](int codpag, int emppag, int cdemp, int codred, const char *valor, int dia) {
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, codpag}, {u"EMPPAG"_s, emppag}, {u"CDEMP"_s, cdemp},
                                 {u"CODRED"_s, codred}, {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"DTBAI"_s, procedures::sql::bind(QVariant(QDate(2024, 3, dia).startOfDay()))},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(QVariant(QDate(2024, 3, dia).startOfDay()))}});
    };
    pagamento(doUm, 1, 2, aluguel, "320", 11);
    pagamento(doUm, 1, 1, aluguel, "180", 14);
    pagamento(doDois, 2, 1, energia, "90", 13);
    EXPECT_EQ(valores(STP_RELCONTA(db(), 2, u"C"_s, 0, {2024, 3, 1}, {2024, 3, 31})),
              (QStringList{u"DESPESAS=320,00"_s, u"  ALUGUEL=320,00"_s}));
    EXPECT_EQ(valores(STP_RELCONTA(db(), 1, u"C"_s, 0, {2024, 3, 1}, {2024, 3, 31})),
              (QStringList{u"DESPESAS=270,00"_s, u"  ALUGUEL=180,00"_s, u"  ENERGIA=90,00"_s}));
    EXPECT_EQ(valores(STP_RELCONTA(db(), 0, u"C"_s, 0, {2024, 3, 1}, {2024, 3, 31})),
              (QStringList{u"DESPESAS=590,00"_s, u"  ALUGUEL=500,00"_s, u"  ENERGIA=90,00"_s}));
    // The paid list of each company sums what its account page totals.
    for (int cdemp : {1, 2}) {
        FiltroDePagas f;
        f.cdemp = cdemp;
        f.ini = QDate(2024, 3, 1);
        f.fin = QDate(2024, 3, 31);
        f.data = FiltroDePagas::Data::Baixa;
        Currency analiticas;
        for (const LinhaDoBalancete &l : STP_RELCONTA(db(), cdemp, u"C"_s, 0, *f.ini, *f.fin).linhas)
            if (l.tipo == u"A"_s)
                analiticas += l.valor;
        EXPECT_EQ(TotalPago(ListarPagamentos(db(), f)).toString(2), analiticas.toString(2)) << cdemp;
    }
}

// A payment recorded in April for a settlement dated in March (a day typed
// back by whom may settle earlier) is paid in March: the account totals
// read the settlement date, as the paid list does under "Baixa"; under
// "Movimento" the list shows it on the day it was recorded.
TEST_P(PayablesWriteTest, PaidAccountTotalsTakeEachPaymentOnItsSettlementDay)
{
    const auto [aluguel, energia, doUm, doDois] =
        titulosDeDuasContas("000960", "700", QDate(2024, 3, 5), "65", QDate(2024, 3, 28));
    auto pagamento = [&](int codpag, int codred, const char *valor, QDateTime baixa, QDateTime registro) {
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, codpag}, {u"EMPPAG"_s, 1}, {u"CDEMP"_s, 1}, {u"CODRED"_s, codred},
                                 {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"DTBAI"_s, procedures::sql::bind(QVariant(baixa))},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(QVariant(registro))}});
    };
    pagamento(doUm, aluguel, "700", QDateTime(QDate(2024, 3, 5), QTime(0, 0)),
              QDateTime(QDate(2024, 3, 5), QTime(9, 15)));
    pagamento(doDois, energia, "65", QDateTime(QDate(2024, 3, 29), QTime(0, 0)),
              QDateTime(QDate(2024, 4, 1), QTime(10, 40)));
    EXPECT_EQ(valores(STP_RELCONTA(db(), 1, u"C"_s, 0, {2024, 3, 1}, {2024, 3, 31})),
              (QStringList{u"DESPESAS=765,00"_s, u"  ALUGUEL=700,00"_s, u"  ENERGIA=65,00"_s}));
    EXPECT_TRUE(STP_RELCONTA(db(), 1, u"C"_s, 0, {2024, 4, 1}, {2024, 4, 30}).linhas.isEmpty());
    const auto pago = [&](FiltroDePagas::Data data, QDate ini, QDate fin) {
        FiltroDePagas f;
        f.cdemp = 1;
        f.ini = ini;
        f.fin = fin;
        f.data = data;
        return TotalPago(ListarPagamentos(db(), f)).toString(2);
    };
    EXPECT_EQ(pago(FiltroDePagas::Data::Baixa, {2024, 3, 1}, {2024, 3, 31}), u"765,00"_s);
    EXPECT_EQ(pago(FiltroDePagas::Data::Movimento, {2024, 3, 1}, {2024, 3, 31}), u"700,00"_s);
    EXPECT_EQ(pago(FiltroDePagas::Data::Movimento, {2024, 4, 1}, {2024, 4, 30}), u"65,00"_s);
}

// Payments on an account the chart keeps without a code, on an account
// code the chart lacks and on no account at all are money paid in the
// period too: each is listed under an analytic row of its own, so the
// account page sums what the paid list of the same rows sums.
TEST_P(PayablesWriteTest, PaidAmountsOnAccountsWithoutACodeStillCountInTheAccountTotals)
{
    const auto [aluguel, energia, doUm, doDois] =
        titulosDeDuasContas("000970", "400", QDate(2024, 3, 6), "55", QDate(2024, 3, 18));
    const int taxas = conta("TAXAS", "D", "A");
    db().command(u"UPDATE T_PLACON SET CODCTA = NULL WHERE CODRED = ?"_s, {taxas});
    pagamentoEmMarco(doUm, aluguel, "400", 6);
    pagamentoEmMarco(doDois, taxas, "12.34", 18);
    pagamentoEmMarco(doDois, 987654, "7.5", 19);
    pagamentoEmMarco(doDois, QVariant(QMetaType::fromType<int>()), "3.21", 20);
    const Balancete b = STP_RELCONTA(db(), 1, u"C"_s, 0, {2024, 3, 1}, {2024, 3, 31});
    EXPECT_EQ(valores(b), (QStringList{u"DESPESAS=400,00"_s, u"  ALUGUEL=400,00"_s, u"SEM CONTA=3,21"_s,
                                       u"TAXAS=12,34"_s, u"CONTA 987654 NÃO CADASTRADA=7,50"_s}));
    FiltroDePagas f = pagasEmMarco();
    EXPECT_EQ(TotalPago(ListarPagamentos(db(), f)).toString(2), u"423,05"_s);
    EXPECT_EQ(totalDasAnaliticas(b), u"423,05"_s);
    // One account chosen: that account's subtree alone, none of the others;
    // an account without a code is that account alone, as the paid list
    // filtered by it.
    EXPECT_EQ(valores(STP_RELCONTA(db(), 1, u"C"_s, aluguel, {2024, 3, 1}, {2024, 3, 31})),
              QStringList{u"  ALUGUEL=400,00"_s});
    EXPECT_EQ(valores(STP_RELCONTA(db(), 1, u"C"_s, taxas, {2024, 3, 1}, {2024, 3, 31})),
              QStringList{u"TAXAS=12,34"_s});
    EXPECT_EQ(valores(STP_RELCONTA(db(), 1, u"C"_s, 987654, {2024, 3, 1}, {2024, 3, 31})),
              QStringList{u"CONTA 987654 NÃO CADASTRADA=7,50"_s});
    f.codred = taxas;
    EXPECT_EQ(TotalPago(ListarPagamentos(db(), f)).toString(2), u"12,34"_s);
}

// A title or a payment booked on a summary account itself is money of the
// period too: it is listed on an analytic row one level below that account,
// in its sum, and in the analytic total the queries show.
TEST_P(PayablesWriteTest, AmountsBookedOnASummaryAccountItselfCountInTheAccountTotals)
{
    const auto [aluguel, energia, doUm, doDois] =
        titulosDeDuasContas("000980", "400", QDate(2024, 3, 6), "55", QDate(2024, 3, 18));
    const int despesas = db().scalar(u"SELECT CODRED FROM T_PLACON WHERE DECTA = 'DESPESAS'"_s).toInt();
    TituloAPagar t = modelo("000981", "1/1", "33.3", QDate(2024, 3, 20));
    t.codred = despesas;
    novo(t);
    pagamentoEmMarco(doUm, aluguel, "400", 6);
    pagamentoEmMarco(doDois, despesas, "21.45", 18);
    esperarAsPagasDeMarco(db(), {u"DESPESAS=421,45"_s, u"  DESPESAS=21,45"_s, u"  ALUGUEL=400,00"_s}, "421,45");
    // The summary account chosen: its own amount and its branch.
    EXPECT_EQ(valores(STP_RELCONTA(db(), 1, u"C"_s, despesas, {2024, 3, 1}, {2024, 3, 31})),
              (QStringList{u"DESPESAS=421,45"_s, u"  DESPESAS=21,45"_s, u"  ALUGUEL=400,00"_s}));
    // Still open: 33,30 on the summary account, 55,00 on energy, 400,00 of rent.
    const Balancete abertos = STP_RELCONTA(db(), 1, u"B"_s, 2, {2024, 3, 1}, {2024, 3, 31});
    EXPECT_EQ(valores(abertos), (QStringList{u"DESPESAS=488,30"_s, u"  DESPESAS=33,30"_s, u"  ALUGUEL=400,00"_s,
                                             u"  ENERGIA=55,00"_s}));
    EXPECT_EQ(totalDasAnaliticas(abertos), u"488,30"_s);
}

// An account of the shop's own chart left without a type (NULL or blank:
// the starter chart's types never reach it) sums into the account above it
// like an analytic one, and is listed and totalled as one.
TEST_P(PayablesWriteTest, AccountsWithoutATypeCountAsAnalyticInTheAccountTotals)
{
    const auto [aluguel, energia, doUm, doDois] =
        titulosDeDuasContas("000985", "400", QDate(2024, 3, 6), "55.55", QDate(2024, 3, 18));
    const int despesas = db().scalar(u"SELECT CODRED FROM T_PLACON WHERE DECTA = 'DESPESAS'"_s).toInt();
    const int agua = conta("AGUA", "D", "A", despesas);
    TituloAPagar t = modelo("000986", "1/1", "12.34", QDate(2024, 3, 20));
    t.codred = agua;
    novo(t);
    db().command(u"UPDATE T_PLACON SET TIPO = NULL WHERE CODRED = ?"_s, {energia});
    db().command(u"UPDATE T_PLACON SET TIPO = ' ' WHERE CODRED = ?"_s, {agua});
    const Balancete abertos = STP_RELCONTA(db(), 1, u"B"_s, 2, {2024, 3, 1}, {2024, 3, 31});
    QStringList tipos;
    for (const LinhaDoBalancete &l : abertos.linhas)
        tipos << l.decta + u"|"_s + l.tipo;
    EXPECT_EQ(valores(abertos), (QStringList{u"DESPESAS=467,89"_s, u"  ALUGUEL=400,00"_s, u"  ENERGIA=55,55"_s,
                                             u"  AGUA=12,34"_s}));
    EXPECT_EQ(tipos, (QStringList{u"DESPESAS|S"_s, u"ALUGUEL|A"_s, u"ENERGIA|A"_s, u"AGUA|A"_s}));
    EXPECT_EQ(totalDasAnaliticas(abertos), u"467,89"_s) << "as the summary account that holds them";
    pagamentoEmMarco(doUm, aluguel, "400", 6);
    pagamentoEmMarco(doDois, energia, "55.55", 18);
    esperarAsPagasDeMarco(db(), {u"DESPESAS=455,55"_s, u"  ALUGUEL=400,00"_s, u"  ENERGIA=55,55"_s}, "455,55");
}

// The payables query asks with account 2 when none is chosen; on a new
// installation 2 is the starter chart's sales account (after "RECEITAS"),
// and the open payables of every account are still listed.
TEST_P(PayablesWriteTest, WithNoAccountChosenThePayablesTotalsCoverTheWholeChartThoughItHasAnAccount2)
{
    const int receitas = conta("RECEITAS", "C", "S");
    const int vendas = conta("VENDAS", "C", "A", receitas);
    db().command(u"UPDATE T_PLACON SET CODRED = 2 WHERE CODRED = ?"_s, {vendas});
    const int despesas = conta("DESPESAS", "D", "S");
    const int fornecedores = conta("FORNECEDORES", "D", "A", despesas);
    const int bancarias = conta("DESPESAS BANCARIAS", "D", "A", despesas);
    for (auto [codred, valor, dia] : {std::tuple{fornecedores, "300", 10}, {bancarias, "12.5", 20}, {2, "7", 25}}) {
        TituloAPagar t = modelo("000901", "1/1", valor, QDate(2024, 3, dia));
        t.codred = codred;
        novo(t);
    }
    EXPECT_EQ(valores(STP_RELCONTA(db(), 1, u"B"_s, 2, {2024, 3, 1}, {2024, 3, 31})),
              (QStringList{u"RECEITAS=7,00"_s, u"  VENDAS=7,00"_s, u"DESPESAS=312,50"_s, u"  FORNECEDORES=300,00"_s,
                           u"  DESPESAS BANCARIAS=12,50"_s}));
    EXPECT_EQ(valores(STP_RELCONTA(db(), 1, u"B"_s, fornecedores, {2024, 3, 1}, {2024, 3, 31})),
              QStringList{u"  FORNECEDORES=300,00"_s}) << "an account chosen: that account alone";
}

TEST_P(PayablesWriteTest, TheQueryChargesLikeTheSettlementAndTotalsByOneAggregate)
{
    // 19 days late: the settlement's own figures, fees included.
    TituloAPagar t = modelo("000123", "1/2", "1000", QDate(2024, 3, 15));
    t.jurdia = reais("1.234");
    t.mulven = reais("15");
    t.vldesc = reais("5");
    const int atrasado = novo(t);
    db().command(u"UPDATE T_PAG SET PCTIT = 200 WHERE AUTOCOD = ?"_s, {atrasado});
    TituloAPagar beta = modelo("000124", "1/1", "70", QDate(2024, 3, 30));
    beta.cdfor = 51;
    beta.obstit = u"ENTREGA PARCIAL"_s;
    novo(beta);
    TituloAPagar traco = modelo("000125", "2/2", "30", QDate(2024, 3, 15));
    traco.obstit = u"-"_s;
    novo(traco);
    const int pago = novo(modelo("000126", "1/1", "55", QDate(2024, 3, 15)));
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = 55 WHERE AUTOCOD = ?"_s, {pago});

    FiltroDePagar f;
    f.ini = QDate(2024, 3, 1);
    f.fin = QDate(2024, 3, 31);
    f.ordem = FiltroDePagar::Ordem::Fornecedor;
    const QList<LinhaDePagar> linhas = ListarTitulosAPagar(db(), f, QDate(2024, 3, 25), 200);
    ASSERT_EQ(linhas.size(), 3) << "the paid one left out";
    EXPECT_EQ(linhas[0].autocod, atrasado);
    EXPECT_EQ(linhas[0].encargos.dias, 10);
    EXPECT_EQ(linhas[0].encargos.juros, reais("12.34"));
    EXPECT_EQ(linhas[0].saldo(), reais("822.34"));
    const TotaisDePagar totais = TotalizarTitulosAPagar(db(), f, QDate(2024, 3, 25));
    EXPECT_EQ(totais.titulos, 3);
    EXPECT_EQ(totais.principal, reais("1100"));
    EXPECT_EQ(totais.pago, reais("200"));
    EXPECT_EQ(totais.saldo, TotalizarLinhasDePagar(linhas).saldo) << "the aggregate equals the rows";
    EXPECT_EQ(ListarTitulosAPagar(db(), f, QDate(2024, 3, 25), 2, 2).size(), 1) << "the next page";
    f.quitados = true;
    EXPECT_EQ(TotalizarTitulosAPagar(db(), f, QDate(2024, 3, 25)).titulos, 4);
    EXPECT_EQ(ResumirPorDia(db(), f).size(), 2) << "the daily summary counts open titles only";
    f.quitados = false;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"analitico.pdf"_s);
    report::writePdf(MontarRelatorioAnaliticoDePagar(linhas, f.ordem, {u"< TODAS >"_s, u"01/03/2024 à 31/03/2024"_s,
                                                                        agora()})
                         ->build(),
                     pdf);
    const QString texto = test::TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(u"Contas a Pagar - Analítico"_s)) << texto.toStdString();
    // One subtotal per supplier code: ACME 822,34 + (30,00 + 5,00 + 2,00), BETA 70,00.
    EXPECT_TRUE(texto.contains(u"subtotal --> 859,34"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"subtotal --> 70,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"ENTREGA PARCIAL"_s));
    EXPECT_TRUE(texto.contains(u"Total Geral 1.100,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Total a Pagar: "_s + totais.saldo.toString(2))) << texto.toStdString();

    const QString contas = dir.filePath(u"contas.pdf"_s);
    report::writePdf(MontarRelatorioDeClassificacao({{1, u"2"_s, u"DESPESAS"_s, u"S"_s, reais("900")},
                                                     {300, u"2.01"_s, u"FORNECEDORES"_s, u"A"_s, reais("900")}},
                                                    {u"CENTRO"_s, u"01/03/2024 à 31/03/2024"_s, agora()})
                         ->build(),
                     contas);
    const QString classificacao = test::TextoDoPdf(contas);
    EXPECT_TRUE(classificacao.contains(u"Total a Pagar 900,00"_s)) << classificacao.toStdString();
    EXPECT_TRUE(classificacao.contains(u"DESPESAS"_s));
}

// The filter boxes upper-case what is typed; titles entered in small
// letters (an accented one among them) are found all the same, on every
// page, while a title that lacks the text stays out.
TEST_P(PayablesWriteTest, TheQueryFindsTextsStoredInSmallLettersByWhatTheBoxesUpperCase)
{
    TituloAPagar aluguel = modelo("ab-77", "1/1", "700", QDate(2024, 3, 5));
    aluguel.numnf = u"nf12a"_s;
    aluguel.obstit = u"aluguel de março"_s;
    const int a = novo(aluguel);
    // As another program may have stored it, whatever the entry does.
    db().command(u"UPDATE T_PAG SET CDTIT = 'ab-77', NUMNF = 'nf12a', OBSTIT = ? WHERE AUTOCOD = ?"_s,
                 {u"aluguel de março"_s, a});
    TituloAPagar outro = modelo("CD-88", "1/1", "40", QDate(2024, 3, 9));
    outro.numnf = u"NF99B"_s;
    outro.obstit = u"ENERGIA DE ABRIL"_s;
    novo(outro);
    struct Caso
    {
        const char *nome;
        QString FiltroDePagar::*campo;
        QString contido, inteiro;
    };
    for (const Caso &c : {Caso{"nota", &FiltroDePagar::nota, u"F12"_s, u"NF12A"_s},
                          Caso{"titulo", &FiltroDePagar::titulo, u"B-7"_s, u"AB-77"_s},
                          Caso{"obs", &FiltroDePagar::obs, u"MARÇO"_s, u"ALUGUEL DE MARÇO"_s}}) {
        SCOPED_TRACE(c.nome);
        FiltroDePagar f;
        f.ini = QDate(2024, 3, 1);
        f.fin = QDate(2024, 3, 31);
        f.*c.campo = c.contido;
        listaSo(f, a, reais("700"));
        // The summaries take the invoice and the title whole; the
        // observation is contained there too.
        f.*c.campo = &FiltroDePagar::obs == c.campo ? c.contido : c.inteiro;
        resumosSo(f, reais("700"), QDate(2024, 3, 5));
    }
}

// A "%" or "_" typed in the invoice, title or remark box is sought as that
// character: the title holding it is listed, the one where it would only
// match as a wildcard stays out, on the list, its totals and the summaries.
TEST_P(PayablesWriteTest, APercentOrUnderscoreTypedIsSoughtAsItself)
{
    TituloAPagar com = modelo("J_1", "1/1", "300", QDate(2024, 3, 6));
    com.numnf = u"7_5"_s;
    com.obstit = u"DESCONTO 50% PAGO"_s;
    const int a = novo(com);
    TituloAPagar sem = modelo("JX1", "1/1", "45", QDate(2024, 3, 7));
    sem.numnf = u"705"_s;
    sem.obstit = u"DESCONTO 500 PAGO"_s;
    novo(sem);
    struct Caso
    {
        const char *nome;
        QString FiltroDePagar::*campo;
        QString digitado;
    };
    for (const Caso &c : {Caso{"nota", &FiltroDePagar::nota, u"7_5"_s}, Caso{"titulo", &FiltroDePagar::titulo, u"J_1"_s},
                          Caso{"obs", &FiltroDePagar::obs, u"50%"_s}}) {
        SCOPED_TRACE(c.nome);
        FiltroDePagar f;
        f.ini = QDate(2024, 3, 1);
        f.fin = QDate(2024, 3, 31);
        f.*c.campo = c.digitado;
        listaSo(f, a, reais("300"));
        resumosSo(f, reais("300"), QDate(2024, 3, 6));
    }
}

TEST_P(PayablesWriteTest, PaidBillsListEachPaymentAndAReversalReopensTheTitle)
{
    // A title due 15/03 paid twice (20/03 and 22/03), another due 10/04 paid on 20/03 at another carrier.
    const int k = novo(modelo("000123", "1/1", "100", QDate(2024, 3, 15)));
    TituloAPagar outro = modelo("000200", "1/1", "40", QDate(2024, 4, 10));
    outro.cdfor = 51;
    const int j = novo(outro);
    db().command(u"UPDATE T_PAG SET PCTIT = 100, STATIT = 'Q', VLDESC = 3 WHERE AUTOCOD = ?"_s, {k});
    auto pagar = [&](int titulo, const char *valor, QDate dia, const char *portador) {
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, titulo}, {u"EMPPAG"_s, 1}, {u"CDEMP"_s, 1}, {u"CODRED"_s, 300},
                                 {u"CDTPG"_s, 1}, {u"CODPOR"_s, QString::fromLatin1(portador)},
                                 {u"VALOR"_s, reais(valor).toVariant()}, {u"CODUSU"_s, u"CAIXA1"_s},
                                 {u"DTBAI"_s, procedures::sql::bind(QVariant(dia.startOfDay()))},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(QVariant(QDateTime(dia, QTime(9, 0))))}});
    };
    pagar(k, "60", QDate(2024, 3, 20), "0341");
    pagar(k, "40", QDate(2024, 3, 22), "0341");
    pagar(j, "40", QDate(2024, 3, 20), "237");

    FiltroDePagas f;
    f.ini = QDate(2024, 3, 1);
    f.fin = QDate(2024, 3, 31);
    f.data = FiltroDePagas::Data::Baixa;
    QList<PagamentoListado> lista = ListarPagamentos(db(), f);
    ASSERT_EQ(lista.size(), 3) << "one row per payment";
    EXPECT_EQ(TotalPago(lista), reais("140"));
    EXPECT_EQ(lista[0].deban, u"ITAU"_s) << "the carrier by its number, leading zeros aside";
    EXPECT_EQ(lista[0].titulo(), u"000123-1/1"_s);
    {
        // The printed list: one line per payment under its supplier's column.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"pagas.pdf"_s);
        report::writePdf(
            MontarRelatorioDeContasPagas(lista, f.ordem, {u"< TODAS >"_s, u"01/03/2024 à 31/03/2024"_s, agora()})
                ->build(),
            pdf);
        const QString texto = test::TextoDoPdf(pdf);
        EXPECT_TRUE(texto.contains(u"Fornecedor"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"000123-1/1"_s)) << texto.toStdString();
    }
    f.data = FiltroDePagas::Data::Vencimento;
    EXPECT_EQ(ListarPagamentos(db(), f).size(), 2) << "the title due in April is left out";
    f.data = FiltroDePagas::Data::Baixa;
    f.codpor = 237;
    ASSERT_EQ(ListarPagamentos(db(), f).size(), 1);
    f.codpor.reset();

    // Corrections: an emptied arrival date keeps the stored one.
    PagamentoListado p = lista[0];
    p.numnf = u"NF77"_s;
    p.obs2 = u"CONFERIDO"_s;
    p.dtche = QDate(2024, 3, 18);
    GravarCorrecoesDoPagamento(db(), p);
    p.dtche = QDate();
    GravarCorrecoesDoPagamento(db(), p);
    EXPECT_EQ(rows(u"SELECT NUMNF, DTCHE FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"NF77|2024-03-18 00:00:00"_s});
    EXPECT_EQ(rows(u"SELECT OBS FROM T_PAGB WHERE AUTOCOD = ?"_s, {p.autocod}), QStringList{u"CONFERIDO"_s});

    // In settlement-date order the title of the other supplier comes between the two.
    EXPECT_EQ(lista[1].codpag, j);
    const PagamentoListado segundo = lista[2];
    ASSERT_EQ(segundo.codpag, k);
    EXPECT_THROW(EstornarPagamento(db(), segundo, false), Error) << "the right is checked";
    EXPECT_THROW(AlterarPagamento(db(), segundo, CampoDoPagamento::Conta, u"310"_s, false), Error);
    AlterarPagamento(db(), segundo, CampoDoPagamento::Conta, u"310"_s, true);
    EXPECT_THROW(AlterarPagamento(db(), segundo, CampoDoPagamento::Portador, u"999"_s, true), Error);
    EstornarPagamento(db(), segundo, true);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"A|60.00|0.00"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB WHERE CODPAG = ?"_s, {k}), 1);
    try {
        EstornarPagamento(db(), segundo, true);
        ADD_FAILURE() << "reversed twice";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"já foi estornado"_s));
    }
    EXPECT_EQ(rows(u"SELECT PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"60.00"_s});
}

// A change of account, payment type or carrier of a payment reversed
// meanwhile (another terminal) is told and changes nothing.
TEST_P(PayablesWriteTest, AChangeOfAPaymentReversedMeanwhileIsTold)
{
    const int k = novo(modelo("000321", "1/1", "100", QDate(2024, 3, 15)));
    pagarNoDia20(k, "100", u"0341"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (77, 'DEPOSITO')"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_BCO WHERE TRIM(CDBAN) = '237'"_s), 1);
    FiltroDePagas f;
    f.data = FiltroDePagas::Data::Baixa;
    const QList<PagamentoListado> lista = ListarPagamentos(db(), f);
    ASSERT_EQ(lista.size(), 1);
    const PagamentoListado p = lista[0];
    const auto guardado = [&] {
        return rows(u"SELECT CODRED, CDTPG, CODPOR FROM T_PAGB WHERE AUTOCOD = ?"_s, {p.autocod});
    };
    AlterarPagamento(db(), p, CampoDoPagamento::Conta, u"310"_s, true);
    AlterarPagamento(db(), p, CampoDoPagamento::Tipo, u"77"_s, true);
    AlterarPagamento(db(), p, CampoDoPagamento::Portador, u"237"_s, true);
    EXPECT_EQ(guardado(), QStringList{u"310|77|237"_s});

    db().command(u"DELETE FROM T_PAGB WHERE AUTOCOD = ?"_s, {p.autocod});
    const QList<std::pair<CampoDoPagamento, QString>> casos{
        {CampoDoPagamento::Conta, u"300"_s}, {CampoDoPagamento::Tipo, u"1"_s}, {CampoDoPagamento::Portador, u"237"_s}};
    for (const auto &[campo, valor] : casos) {
        SCOPED_TRACE(valor.toStdString());
        try {
            AlterarPagamento(db(), p, campo, valor, true);
            ADD_FAILURE() << "a change of no payment taken as made";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Este pagamento já foi estornado em outro terminal: nada foi alterado."_s);
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB WHERE CODPAG = ?"_s, {k}), 0);
}

// The carrier filter compares the codes as numbers: carrier 0 (the shop's
// own cash, written "0" or "000") names its payments, not those of a blank
// carrier nor of carrier 341 ("0341").
TEST_P(PayablesWriteTest, PaidBillsOfCarrierZeroAreListedByItsCode)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('0', 'CAIXA DA LOJA', 'S')"_s);
    const int k = novo(modelo("000321", "1/1", "100", QDate(2024, 3, 15)));
    auto pagar = [&](const char *valor, const QVariant &portador) { pagarNoDia20(k, valor, portador); };
    pagar("11", u"000"_s);
    pagar("22", u"0"_s);
    pagar("33", u"0341"_s);
    pagar("44", u""_s);
    pagar("55", QVariant());
    FiltroDePagas f;
    f.data = FiltroDePagas::Data::Baixa;
    auto valores = [&] {
        QStringList r;
        for (const PagamentoListado &p : ListarPagamentos(db(), f))
            r << p.valor.toString(2) + u" "_s + p.deban;
        std::sort(r.begin(), r.end());
        return r;
    };
    f.codpor = 0;
    EXPECT_EQ(valores(), (QStringList{u"11,00 CAIXA DA LOJA"_s, u"22,00 CAIXA DA LOJA"_s}));
    f.codpor = 341;
    EXPECT_EQ(valores(), QStringList{u"33,00 ITAU"_s});
}

// A payment without a carrier (blank or never written) is listed without a
// carrier's name, not under carrier 0's; those of carrier 0 and of a
// carrier written with leading zeros carry their own names.
TEST_P(PayablesWriteTest, APaidBillWithoutACarrierIsNotNamedAfterCarrierZero)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('000', 'CAIXA DA LOJA', 'S')"_s);
    const int k = novo(modelo("000321", "1/1", "100", QDate(2024, 3, 15)));
    auto pagar = [&](const char *valor, const QVariant &portador) { pagarNoDia20(k, valor, portador); };
    pagar("11", u"0"_s);
    pagar("22", u"  "_s);
    pagar("33", QVariant());
    pagar("44", u" 0341 "_s);
    FiltroDePagas f;
    f.data = FiltroDePagas::Data::Baixa;
    QStringList r;
    for (const PagamentoListado &p : ListarPagamentos(db(), f))
        r << p.valor.toString(2) + u"|"_s + p.deban;
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (QStringList{u"11,00|CAIXA DA LOJA"_s, u"22,00|"_s, u"33,00|"_s, u"44,00|ITAU"_s}));
}

// Each filter of the paid bills alone, over three payments that differ in
// everything a filter reads: it keeps exactly the payments it names.
TEST_P(PayablesWriteTest, EveryFilterOfThePaidBillsKeepsThePaymentsItNames)
{
    TituloAPagar a = modelo("000123", "1/2", "100", QDate(2024, 3, 15));
    a.numnf = u"4711"_s;
    a.obstit = u"ALUGUEL DA LOJA"_s;
    a.dtche = QDate(2024, 3, 10);
    const int ka = novo(a);
    TituloAPagar b = modelo("000200", "1/1", "40", QDate(2024, 4, 10));
    b.cdfor = 51;
    b.numnf = u"880"_s;
    b.obstit = u"CONTA DE LUZ"_s;
    const int kb = novo(b);
    auto pagar = [&](int titulo, int cdemp, int codred, int cdtpg, const char *portador, const char *valor,
                     const char *usuario, QDate baixa, QDate registro) {
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, titulo}, {u"EMPPAG"_s, 1}, {u"CDEMP"_s, cdemp}, {u"CODRED"_s, codred},
                                 {u"CDTPG"_s, cdtpg}, {u"CODPOR"_s, QString::fromLatin1(portador)},
                                 {u"VALOR"_s, reais(valor).toVariant()}, {u"CODUSU"_s, QString::fromLatin1(usuario)},
                                 {u"DTBAI"_s, procedures::sql::bind(QVariant(baixa.startOfDay()))},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(QVariant(QDateTime(registro, QTime(9, 0))))}});
    };
    // 60,00 of A at company 1, 40,00 of A at company 2 on the next day, 40,00 of B recorded in April.
    pagar(ka, 1, 300, 1, "0341", "60", "CAIXA1", QDate(2024, 3, 20), QDate(2024, 3, 20));
    pagar(ka, 2, 310, 4, "237", "40", "CAIXA2", QDate(2024, 3, 21), QDate(2024, 3, 21));
    pagar(kb, 1, 311, 1, "900", "40.5", "CAIXA1", QDate(2024, 3, 22), QDate(2024, 4, 2));
    auto valores = [&](const FiltroDePagas &f) {
        QStringList r;
        for (const PagamentoListado &p : ListarPagamentos(db(), f))
            r << u"%1@%2"_s.arg(p.valor.toString(2), QString::number(p.cdemp));
        return r;
    };
    FiltroDePagas todos;
    todos.ini = QDate(2024, 3, 1);
    todos.fin = QDate(2024, 3, 31);
    todos.data = FiltroDePagas::Data::Baixa;
    const struct
    {
        const char *caso;
        std::function<void(FiltroDePagas &)> ajuste;
        QStringList esperado;
    } casos[] = {
        {"nothing more", [](FiltroDePagas &) {}, {u"60,00@1"_s, u"40,00@2"_s, u"40,50@1"_s}},
        {"company", [](FiltroDePagas &f) { f.cdemp = 2; }, {u"40,00@2"_s}},
        {"supplier of its register", [](FiltroDePagas &f) { f.cdfor = 51; f.empcad = 1; }, {u"40,50@1"_s}},
        {"supplier of another register", [](FiltroDePagas &f) { f.cdfor = 51; f.empcad = 2; }, {}},
        {"account", [](FiltroDePagas &f) { f.codred = 310; }, {u"40,00@2"_s}},
        {"user", [](FiltroDePagas &f) { f.usuario = u"CAIXA2"_s; }, {u"40,00@2"_s}},
        {"payment type", [](FiltroDePagas &f) { f.cdtpg = 4; }, {u"40,00@2"_s}},
        {"carrier, leading zeros aside", [](FiltroDePagas &f) { f.codpor = 341; }, {u"60,00@1"_s}},
        {"title number contained", [](FiltroDePagas &f) { f.titulo = u"0012"_s; }, {u"60,00@1"_s, u"40,00@2"_s}},
        {"invoice contained", [](FiltroDePagas &f) { f.nf = u"88"_s; }, {u"40,50@1"_s}},
        {"remark contained", [](FiltroDePagas &f) { f.obs = u"DA LOJA"_s; }, {u"60,00@1"_s, u"40,00@2"_s}},
        {"no arrival date", [](FiltroDePagas &f) { f.semChegada = true; }, {u"40,50@1"_s}},
        {"recorded in March", [](FiltroDePagas &f) { f.data = FiltroDePagas::Data::Movimento; },
         {u"60,00@1"_s, u"40,00@2"_s}},
        {"due in March", [](FiltroDePagas &f) { f.data = FiltroDePagas::Data::Vencimento; },
         {u"60,00@1"_s, u"40,00@2"_s}},
        {"settled on the 21st", [](FiltroDePagas &f) { f.ini = f.fin = QDate(2024, 3, 21); }, {u"40,00@2"_s}},
        {"by supplier", [](FiltroDePagas &f) { f.ordem = FiltroDePagas::Ordem::Fornecedor; },
         {u"60,00@1"_s, u"40,00@2"_s, u"40,50@1"_s}},
        {"by due date, latest last", [](FiltroDePagas &f) { f.ordem = FiltroDePagas::Ordem::Vencimento; },
         {u"60,00@1"_s, u"40,00@2"_s, u"40,50@1"_s}},
    };
    for (const auto &c : casos) {
        FiltroDePagas f = todos;
        c.ajuste(f);
        EXPECT_EQ(valores(f), c.esperado) << c.caso;
    }
    // Ordered by supplier the other supplier's payment comes first when its name sorts first.
    db().command(u"UPDATE T_FOR SET DEFOR = 'AAA PAPEIS' WHERE CDFOR = 51"_s);
    FiltroDePagas f = todos;
    f.ordem = FiltroDePagas::Ordem::Fornecedor;
    EXPECT_EQ(valores(f).first(), u"40,50@1"_s);
}

// A payment whose title is gone, and one of a title whose supplier is no
// longer registered, sort the same on every engine: without the due date or
// the name sorted by they come first, among themselves in recording order.
TEST_P(PayablesWriteTest, PaidBillsWithoutTitleOrSupplierSortFirstOnEveryEngine)
{
    const int comNome = novo(modelo("000300", "1/1", "60", QDate(2024, 3, 15)));
    TituloAPagar semFornecedor = modelo("000301", "1/1", "25", QDate(2024, 3, 20));
    semFornecedor.cdfor = 51;
    const int semNome = novo(semFornecedor);
    db().command(u"DELETE FROM T_FOR WHERE CDFOR = 51"_s);
    auto pagar = [&](int titulo, const char *valor) {
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, titulo}, {u"EMPPAG"_s, 1}, {u"CDEMP"_s, 1}, {u"CODRED"_s, 300},
                                 {u"CDTPG"_s, 1}, {u"CODPOR"_s, u"341"_s}, {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"CODUSU"_s, u"CAIXA1"_s},
                                 {u"DTBAI"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 22).startOfDay()))},
                                 {u"DTREGISTRO"_s,
                                  procedures::sql::bind(QVariant(QDateTime(QDate(2024, 3, 22), QTime(9, 0))))}});
    };
    pagar(comNome, "60");
    pagar(semNome, "25");
    pagar(987654, "10"); // its title removed
    const struct
    {
        const char *caso;
        FiltroDePagas::Ordem ordem;
        const char *esperado;
    } casos[] = {
        {"by supplier", FiltroDePagas::Ordem::Fornecedor, "25,00 10,00 60,00"},
        {"by due date", FiltroDePagas::Ordem::Vencimento, "10,00 60,00 25,00"},
    };
    for (const auto &c : casos) {
        FiltroDePagas f;
        f.ordem = c.ordem;
        QStringList valores;
        for (const PagamentoListado &p : ListarPagamentos(db(), f))
            valores << p.valor.toString(2);
        EXPECT_EQ(valores.join(u' ').toStdString(), c.esperado) << c.caso;
    }
}

// The printed list of paid bills read whole: its page header with the
// moment of printing and the page, one line per payment, a subtotal per
// settlement day and the grand total with the product's name.
TEST_P(PayablesWriteTest, ThePaidBillsPrintoutCarriesItsHeaderGroupsAndTotal)
{
    auto pago = [](int emp, QDate dia, const char *titulo, const char *fornecedor, const char *valtit,
                   const char *valor, const char *tipo, const char *banco, const char *obs) {
        PagamentoListado p;
        p.cdemp = emp;
        p.dtbai = dia.startOfDay();
        p.cdtit = QString::fromLatin1(titulo);
        p.seqtit = u"1/2"_s;
        p.defor = QString::fromLatin1(fornecedor);
        p.ventit = dia.addDays(-5);
        p.valtit = reais(valtit);
        p.valor = reais(valor);
        p.detpg = QString::fromLatin1(tipo);
        p.deban = QString::fromLatin1(banco);
        p.obstit = QString::fromLatin1(obs);
        return p;
    };
    const QList<PagamentoListado> lista{
        pago(1, QDate(2024, 3, 20), "000123", "ACME DISTRIBUIDORA", "100", "60", "DINHEIRO", "ITAU", "ALUGUEL"),
        pago(2, QDate(2024, 3, 20), "000200", "BETA LTDA", "40", "25.50", "BOLETO", "BRADESCO", "LUZ"),
        pago(1, QDate(2024, 3, 22), "000123", "ACME DISTRIBUIDORA", "100", "40", "CHEQUE", "ITAU", "SALDO")};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"pagas.pdf"_s);
    report::writePdf(MontarRelatorioDeContasPagas(lista, FiltroDePagas::Ordem::Baixa,
                                                  {u"Empresa: <Todas>"_s, u"01/03/2024 à 31/03/2024"_s,
                                                   QDateTime(QDate(2024, 3, 25), QTime(14, 7, 9))})
                         ->build(),
                     pdf);
    const QString texto = test::TextoDoPdf(pdf);
    for (const QString &t :
         {u"Empresa: <Todas>"_s, u"CONTAS PAGAS"_s, u"Emissão: 25/03/2024 14:07:09"_s, u"Página# 1"_s,
          u"Período"_s, u"01/03/2024 à 31/03/2024"_s,
          u"Emp Baixa Título Fornecedor Vencto Vlr Título Vlr Pago Pagamento Portador/Banco Observações"_s,
          u"1 20/03/24 000123-1/2 ACME DISTRIBUIDORA 15/03/24 100,00 60,00 DINHEIRO ITAU ALUGUEL"_s,
          u"2 20/03/24 000200-1/2 BETA LTDA 15/03/24 40,00 25,50 BOLETO BRADESCO LUZ"_s,
          u"85,50"_s, u"1 22/03/24 000123-1/2 ACME DISTRIBUIDORA 17/03/24 100,00 40,00 CHEQUE ITAU SALDO 40,00"_s,
          u"TOTAL -- > 125,50 Sistema Vendrix"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Impresso em"_s)) << texto.toStdString();
    EXPECT_TRUE(test::programOutput(u"pdfinfo"_s, {pdf}).contains(u"Relatório Contas Pagas"_s));
}

VX_DB_TEST_SUITE(PayablesWriteTest);

} // namespace
} // namespace vx::finance
