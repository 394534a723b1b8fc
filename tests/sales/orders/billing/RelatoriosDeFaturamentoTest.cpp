/*
 * Checks the billing reports from their queries to their printouts, on two database engines.
 * Expected figures are either recomputed from the fixture's pedidos and clientes lists with
 * conta(), liquido() and noPeriodo(), or are literals worked out from known rows. Queries are read
 * whole through ler() or in small pages through emPaginas(). The printing tests render a
 * report::Document and read it back as folded text through textoDoPdf(), or look at the items on
 * its pages. Tests that insert orders of their own use a month without seeded orders, append them
 * to pedidos, or compare the report before and after.
 */
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Renderer.h"
#include "core/util/Error.h"
#include "sales/reports/ComissaoDeCompradores.h"
#include "sales/reports/ConsultasDeFaturamento.h"
#include "sales/reports/FaturamentoPorCliente.h"
#include "sales/reports/PedidosDesbloqueados.h"
#include "sales/reports/RankingDeVendas.h"
#include "sales/reports/RelatorioDeClientes.h"
#include "core/util/PlanilhaXlsx.h"
#include "tests/sales/orders/billing/FaturamentoFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::relatorios;
namespace fat = vx::sales::relatorios::faturamento;
namespace sql = vx::procedures::sql;

// Brings a database value to cents before a comparison. The two engines need not return a computed
// amount in the same form, and a share with more than two decimals would not equal a rounded
// expectation.
Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).roundedHalfAwayFromZero(2);
}

// Adds reading helpers to the fixture: a consultation can be taken whole or walked by its keys,
// and a result can be reduced to one integer column whose order is compared with a literal list.
class RelatoriosDeFaturamentoTest : public FaturamentoTest
{
protected:
    PaginaDaConsulta ler(const ConsultaPaginada &c) { return fat::LerTudo(db(), c); }
    // The same consultation read through the pages a grid asks for, three
    // rows at a time: the keys must walk every row once.
    QList<QVariantList> emPaginas(const ConsultaPaginada &c)
    {
        // A page starts after the key of the previous page's last row, and a page with fewer than
        // three rows ends the walk. Six rows therefore take three reads, the last of them empty.
        // Keys that do not tell two rows apart would skip one of them at a page border, which the
        // callers notice by comparing sizes.
        QList<QVariantList> r;
        QVariantList depois;
        for (;;) {
            const PaginaDaConsulta p = LerPagina(db(), c, depois, 3);
            r << p.linhas;
            if (p.linhas.size() < 3)
                return r;
            // Reached after a full page, so last() has a row to read.
            depois = c.ChaveDe(p.colunas, p.linhas.last());
        }
    }
    static QList<qint64> coluna(const PaginaDaConsulta &p, const QString &c)
    {
        // toLongLong() gives 0 for a null or non-numeric value, so a missing code appears as 0 in
        // the list and does not shorten it.
        QList<qint64> r;
        for (int i = 0; i < p.linhas.size(); ++i)
            r << p.valor(i, c).toLongLong();
        return r;
    }
};

// ---- customer report ----

TEST_P(RelatoriosDeFaturamentoTest, CustomerReportFiltersAsEachControlSays)
{
    // The expected codes follow the names: ALFA 10, BETA 11, DELTA 13, EPSILON 14, ETA 16, GAMA
    // 12, TETA 17, ZETA 15. ETA is inactive, so 16 appears just in the two cases that set
    // mostrarInativos.
    const struct
    {
        // Printed with a failure, since the cases share the same two checks.
        const char *regra;
        // Applied to a fresh filter, so controls that a case does not name keep their defaults.
        std::function<void(FiltroDeClientes &)> ajuste;
        QList<qint64> esperados; // by name
    } casos[] = {
        {"no filter: the active customers only", [](FiltroDeClientes &) {}, {10, 11, 13, 14, 12, 17, 15}},
        {"Mostrar Inativos ticked shows the inactive too", [](FiltroDeClientes &f) { f.mostrarInativos = true; },
         {10, 11, 13, 14, 16, 12, 17, 15}},
        {"city", [](FiltroDeClientes &f) { f.cidade = u"LONDRINA"_s; }, {13, 12, 17}},
        {"salesperson code read from the entry, not its first three characters",
         [](FiltroDeClientes &f) { f.vendedor = fat::CodigoDaEntrada(u"7 - ANA"_s); f.mostrarInativos = true; }, {16, 17}},
        {"registered on one day", [](FiltroDeClientes &f) { f.de = f.ate = QDate(2026, 1, 3); }, {12}},
        {"validity date instead", [](FiltroDeClientes &f) { f.de = f.ate = QDate(2026, 1, 3); f.porValidade = true; }, {}},
        {"code range", [](FiltroDeClientes &f) { f.codigoInicial = 12; f.codigoFinal = 13; }, {13, 12}},
        {"name range", [](FiltroDeClientes &f) { f.nomeInicial = u"B"_s; f.nomeFinal = u"E"_s; }, {11, 13}},
        {"wholesale", [](FiltroDeClientes &f) { f.tipo = FiltroDeClientes::Tipo::Atacadista; }, {11, 13, 17, 15}},
        {"normal", [](FiltroDeClientes &f) { f.tipo = FiltroDeClientes::Tipo::Normal; }, {10, 14, 12}},
        {"company", [](FiltroDeClientes &f) { f.pessoa = FiltroDeClientes::Pessoa::Juridica; }, {12, 15}},
        {"credit limit", [](FiltroDeClientes &f) { f.somenteComLimite = true; }, {10, 11, 12}},
        {"association", [](FiltroDeClientes &f) { f.convenio = 10; }, {17, 15}},
        {"birth month", [](FiltroDeClientes &f) { f.mesNascimento = 12; }, {11}},
        {"birth day", [](FiltroDeClientes &f) { f.diaNascimento = 14; }, {14}},
    };
    // Two results need a second look. The name range B to E returns BETA and DELTA but not
    // EPSILON, because a longer text sorts after its own prefix E. The birth month 12 returns
    // customer 11, as the seed computes 11 % 12 + 1 = 12.
    for (const auto &c : casos) {
        FiltroDeClientes f;
        c.ajuste(f);
        // The whole reading checks which customers come and in what order; the paged one below
        // checks that walking by keys reaches the same number of rows.
        EXPECT_EQ(coluna(ler(ConsultaDeClientes(db(), f)), u"cdcli"_s), c.esperados) << c.regra;
        EXPECT_EQ(emPaginas(ConsultaDeClientes(db(), f)).size(), c.esperados.size()) << c.regra;
    }
    // The default order is by name, so the other two orders need a filter of their own.
    FiltroDeClientes porCodigo;
    porCodigo.ordem = FiltroDeClientes::Ordem::Codigo;
    EXPECT_EQ(coluna(ler(ConsultaDeClientes(db(), porCodigo)), u"cdcli"_s), (QList<qint64>{10, 11, 12, 13, 14, 15, 17}));
    // By district the four customers of CENTRO come as 10, 14, 12, 17. That is the order of their
    // names, ALFA, EPSILON, GAMA and TETA, and not that of their codes.
    FiltroDeClientes porBairro;
    porBairro.ordem = FiltroDeClientes::Ordem::Bairro;
    EXPECT_EQ(coluna(ler(ConsultaDeClientes(db(), porBairro)), u"cdcli"_s), (QList<qint64>{11, 10, 14, 12, 17, 13, 15}));
}

TEST_P(RelatoriosDeFaturamentoTest, CustomerFiguresCountTheEffectiveOrdersOfItsCompany)
{
    // IOTA is inserted without orders, to reach the fallback of the last-order date, and with a
    // validity date that no seeded customer has, so the value found can come from this row alone.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, ativocli, dtvalidade) VALUES (18, 1, 'IOTA', 'S', ?)"_s,
                 {sql::bind(QDateTime(QDate(2027, 6, 30), QTime(0, 0)))});
    FiltroDeClientes f;
    f.ordem = FiltroDeClientes::Ordem::Codigo;
    // The report and the export are compared row by row with the same index further down, so both
    // must be read with the same filter and order.
    const PaginaDaConsulta rel = ler(ConsultaDeClientes(db(), f));
    const PaginaDaConsulta exp = ler(ExportacaoDeClientes(db(), f));
    // Seven active customers of the seed and IOTA. ETA is inactive and stays out.
    ASSERT_EQ(rel.linhas.size(), 8);
    // The screen's statement reads only what its list and printouts show:
    // every one of those fields is there, each export column in the export's.
    for (const QString &campo : CamposDoRelatorioDeClientes())
        EXPECT_TRUE(rel.colunas.contains(campo.toUpper())) << campo.toStdString();
    for (const ColunaDaGrade &c : ColunasDaExportacao())
        EXPECT_TRUE(exp.colunas.contains(c.campo.toUpper())) << c.campo.toStdString();
    for (int i = 0; i < rel.linhas.size(); ++i) {
        const qint64 cdcli = rel.valor(i, u"cdcli"_s).toLongLong();
        // Recomputed from the orders of both companies: gravar() stores empcli 1 in each order, so
        // the customer's company decides here and not the company that sold.
        int qtd = 0;
        Currency total;
        QDateTime ultimo;
        for (const Pedido &p : pedidos)
            if (p.cdcli == cdcli && conta(p)) {
                ++qtd;
                total += p.totven;
                // The last order goes by emission. The efetivado moment lies an hour later in the
                // seeded orders and would not match.
                ultimo = std::max(ultimo, p.emissao);
            }
        EXPECT_EQ(rel.valor(i, u"qtdped"_s).toInt(), qtd) << cdcli;
        EXPECT_EQ(dinheiro(rel.valor(i, u"total"_s)), total) << cdcli;
        // The two branches hold the one difference between report and export: what stands in
        // ultped for a customer who bought nothing.
        if (qtd) {
            EXPECT_EQ(sql::dateTime(rel.valor(i, u"ultped"_s)), ultimo) << cdcli;
            EXPECT_EQ(sql::dateTime(exp.valor(i, u"ultped"_s)), ultimo) << cdcli;
        } else {
            // Without orders the report falls back on the validity date; the export stays empty.
            EXPECT_EQ(sql::dateTime(rel.valor(i, u"ultped"_s)).date(), QDate(2027, 6, 30));
            EXPECT_TRUE(exp.valor(i, u"ultped"_s).isNull());
        }
    }
    // The export always filters on the registration date.
    FiltroDeClientes validade;
    // Customer 12 was registered on 3 January 2026 and no customer has that validity date. A
    // result of 12 therefore shows that porValidade made no difference; had it been obeyed, the
    // list would be empty.
    validade.de = validade.ate = QDate(2026, 1, 3);
    validade.porValidade = true;
    EXPECT_EQ(coluna(ler(ExportacaoDeClientes(db(), validade)), u"cdcli"_s), (QList<qint64>{12}));
}

TEST_P(RelatoriosDeFaturamentoTest, CityRenamesRunWholeAndRefuseBlanks)
{
    // A refusal is recognised by the beginning of its message, so the rest of the wording may
    // change without breaking the test.
    const struct
    {
        const char *regra;
        QString atual, nova;
        const char *erro;
    } recusados[] = {
        {"no city chosen", QString(), u"CTBA"_s, "Escolha a cidade"},
        {"blank new name", u"CURITIBA"_s, u"  "_s, "Informe o novo nome"},
    };
    for (const auto &c : recusados) {
        try {
            RenomearCidade(db(), c.atual, c.nova);
            // Reached when the rename accepted the input. Without this line a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << c.regra;
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.erro))) << c.regra << e.message().toStdString();
        }
    }
    // Customers 10, 11, 14 and 16 are in CURITIBA. The inactive 16 is renamed with the others,
    // hence 4 and not 3.
    EXPECT_EQ(RenomearCidade(db(), u"CURITIBA"_s, u"CTBA"_s), 4);
    // All three city columns must carry the new name in the same four rows, together with a change
    // stamp that the seed's insert does not fill in.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cidcli = 'CTBA' AND cident = 'CTBA' AND cidcob = 'CTBA' "
                          "AND dataultalt IS NOT NULL"_s).toInt(), 4);
    // A failure on the way leaves every column as it was.
    injectFailure(db(), u"t_cli"_s, u"UPDATE"_s, u"NEW.cidcob = 'LDA'"_s);
    // The injected failure is tied to the new value of cidcob, the seed having put the same city
    // in all three columns. Customers 12, 13 and 17 still counted under LONDRINA below show that
    // cidcli was not left changed by the failed rename.
    EXPECT_THROW(RenomearCidade(db(), u"LONDRINA"_s, u"LDA"_s), Error);
    removeInjectedFailure(db(), u"t_cli"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cidcli = 'LONDRINA'"_s).toInt(), 3);
    // The billing screens rename the address city alone.
    EXPECT_EQ(RenomearCidadeDosClientes(db(), u"LONDRINA"_s, u"LDA"_s, false), 3);
    // With false as the last argument cident keeps the old name, although cidcli was changed in
    // the same three rows.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cident = 'LONDRINA'"_s).toInt(), 3);
}

// ---- buyer commissions ----

TEST_P(RelatoriosDeFaturamentoTest, CommissionBalancesCarryTheEntriesBeforeThePeriod)
{
    // The first entry lies before the period and becomes the opening balance. The last one belongs
    // to referrer 8, and its large value would show at once if the referrer filter let it in.
    const struct
    {
        const char *data, *valor, *st;
        int indicador;
    } entradas[] = {{"2026-03-01 10:00:00", "20", "C", 7}, {"2026-03-10 10:00:00", "100", "C", 7},
                    {"2026-03-11 10:00:00", "50", "C", 7}, {"2026-03-12 10:00:00", "30", "D", 7},
                    {"2026-03-12 11:00:00", "999", "C", 8}};
    for (const auto &e : entradas)
        db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, codindic, datalan, valorcom, st, histo) VALUES "
                     "(1, 10, 1, ?, ?, ?, ?, 'X')"_s,
                     {e.indicador, QString::fromLatin1(e.data), QString::fromLatin1(e.valor), QString::fromLatin1(e.st)});
    FiltroDaComissao f;
    f.cliente = 10;
    f.empresaDoCliente = 1;
    f.indicador = 7;
    f.de = QDate(2026, 3, 5);
    f.ate = QDate(2026, 3, 31);
    // From 5 to 31 March there are credits of 100 + 50 = 150 and a debit of 30. The balance of the
    // period is 150 - 30 = 120, and with the 20 carried over the current balance is 140.
    const ExtratoDaComissao e = ConsultarComissao(db(), f);
    // The entry of 1 March counts in anterior but is not listed, so three entries remain.
    EXPECT_EQ(e.lancamentos.size(), 3);
    EXPECT_EQ(e.anterior, m("20"));
    EXPECT_EQ(e.debito, m("30"));
    EXPECT_EQ(e.credito, m("150"));
    EXPECT_EQ(e.periodo(), m("120"));
    EXPECT_EQ(e.atual(), m("140"));

    // A paid-out entry counts as a debit too; the referrer alone lists every customer of his.
    db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, codindic, datalan, valorcom, st) VALUES "
                 "(1, 11, 1, 7, '2026-03-20 10:00:00', 5, 'P')"_s);
    // With the referrer alone, the entry of customer 11 joins the three of customer 10, and the
    // debits become 30 + 5 = 35.
    FiltroDaComissao soIndicador;
    soIndicador.indicador = 7;
    soIndicador.de = f.de;
    soIndicador.ate = f.ate;
    const ExtratoDaComissao i = ConsultarComissao(db(), soIndicador);
    EXPECT_EQ(i.lancamentos.size(), 4);
    EXPECT_EQ(i.debito, m("35"));
    // A filter that names neither customer nor referrer is refused, not answered with the entries
    // of everybody.
    EXPECT_THROW(ConsultarComissao(db(), FiltroDaComissao{}), Error);

    // The referrers of effective orders in the period.
    EXPECT_EQ(IndicadoresDoPeriodo(db(), QDate(2026, 3, 1), QDate(2026, 3, 31)), QStringList{u"007 - JOAO ARQ"_s});
}

TEST_P(RelatoriosDeFaturamentoTest, CommissionPercentageAndPaymentWrites)
{
    // The first entry belongs to an order and carries a total of 1000 to take a percentage of. The
    // second is a debit with no order and a total of 0.
    db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, datalan, valorcom, percom, totven, st, nrven, empven) "
                 "VALUES (1, 10, 1, '2026-03-10 10:00:00', 10, 1, 1000, 'C', 1000, 1), "
                 "(1, 10, 1, '2026-03-11 10:00:00', 30, 0, 0, 'D', 0, 0)"_s);
    FiltroDaComissao f;
    f.cliente = 10;
    f.empresaDoCliente = 1;
    ExtratoDaComissao e = ConsultarComissao(db(), f);
    ASSERT_EQ(e.lancamentos.size(), 2);
    // At 2.5 % of 1000 the value goes from 10 to 25, and the user who changed it is recorded. The
    // same change on the debit is refused below.
    AlterarPercentual(db(), e.lancamentos[0], m("2.5"), u"GERENTE"_s);
    EXPECT_THROW(AlterarPercentual(db(), e.lancamentos[1], m("2.5"), u"GERENTE"_s), Error);
    // e still holds the values read before the change, so the statement is consulted again.
    e = ConsultarComissao(db(), f);
    EXPECT_EQ(e.lancamentos[0].valorcom, m("25"));
    EXPECT_EQ(e.lancamentos[0].usuario, u"GERENTE"_s);

    // One payment record is confirmed three times: with a failing insert, as a new entry and, once
    // autocod is set, as a change to an existing entry.
    PagamentoDaComissao p;
    p.cdemp = 1;
    p.cdcli = 10;
    p.empcli = 1;
    p.codindic = 7;
    p.hoje = agora;
    p.valor = m("40");
    p.historico = u"pago em dinheiro"_s;
    p.usuario = u"CAIXA1"_s;
    p.vendedor = u"CAIXA1"_s;
    p.st = u"D"_s;
    // A failed write prints no receipt.
    QList<QStringList> impressos;
    // The callback collects the receipt's lines instead of printing them. An empty list after the
    // failure shows that it is called after the write and not before.
    injectFailure(db(), u"t_comcomp"_s, u"INSERT"_s);
    EXPECT_THROW(ConfirmarPagamento(db(), p, [&](const QStringList &l) { impressos << l; }), Error);
    removeInjectedFailure(db(), u"t_comcomp"_s);
    EXPECT_TRUE(impressos.isEmpty());
    // The same record is confirmed again. If the failed attempt had left a row behind, the count
    // of 3 checked below would be 4.
    ConfirmarPagamento(db(), p, [&](const QStringList &l) { impressos << l; });
    ASSERT_EQ(impressos.size(), 1);
    const QString si = QString(QChar(15)) + QChar(14);
    // The receipt is compared whole. The 25 strings start empty, so a line not set here must come
    // out blank, and a text that moves by one line fails the test.
    QStringList recibo(25);
    recibo[0] = si + u"     RECIBO DE COMISSAO R$: 40,00"_s + QChar(18);
    recibo[1] = QString(QChar(27)) + QChar(18);
    recibo[5] = u"      Vendedor : CAIXA1"_s;
    // The history was given in lower case and is expected in capitals, on the receipt as well as
    // in the stored histo below.
    recibo[9] = u"      Referente: PAGO EM DINHEIRO"_s;
    recibo[10] = u"      Data     : 04/05/2026"_s;
    recibo[11] = u"      Emissao  : 04/05/2026 10:00:00"_s;
    recibo[12] = u"      Usuario  : CAIXA1"_s;
    recibo[17] = u"      Autorizacao:_____________________    Comprador:________________________  "_s;
    EXPECT_EQ(impressos.first(), recibo);
    // Listed by date, the payment of 4 May 2026 comes after the two entries of March, which puts
    // it at index 2.
    e = ConsultarComissao(db(), f);
    ASSERT_EQ(e.lancamentos.size(), 3);
    EXPECT_EQ(e.lancamentos[2].histo, u"PAGO EM DINHEIRO"_s);
    EXPECT_EQ(e.lancamentos[2].codindic, 7);
    // A change writes the same row, dated today.
    p.autocod = e.lancamentos[1].autocod;
    // Entry 1, the debit of 30, becomes 35. Together with the payment of 40 the debits are 75, and
    // the count stays at 3 because no row is added. No callback is passed, as no receipt is looked
    // at here.
    p.valor = m("35");
    ConfirmarPagamento(db(), p, {});
    e = ConsultarComissao(db(), f);
    EXPECT_EQ(e.lancamentos.size(), 3);
    EXPECT_EQ(e.debito, m("75"));
    EXPECT_THROW(ConfirmarPagamento(db(), PagamentoDaComissao{0, 1, 10, 1, {}, agora, m("1"), u"X"_s, u"U"_s, u"X"_s},
                                    {}),
                 Error);
    // The entry is named by its autocod, taken from the list just read again; two of the three
    // remain.
    ExcluirLancamento(db(), e.lancamentos[0].autocod, 1);
    EXPECT_EQ(ConsultarComissao(db(), f).lancamentos.size(), 2);
}

// ---- ranking and suppliers ----

TEST_P(RelatoriosDeFaturamentoTest, RankingSharesAreOfEverySalespersonsNetSoTheListedMayPassAHundred)
{
    // EDU's returns outweigh his sales: he is left out of the list, but his
    // negative net still lowers the total the shares are of.
    Pedido volta{4000, 1, 10, 1, u"E"_s, u"N"_s, QDateTime(QDate(2026, 3, 20), QTime(9, 0)), {}, {}, {}, {}, {}};
    volta.efetivado = volta.emissao;
    // Five returned at 10 make -50 for salesperson 5, in an order whose own salesperson is 1: the
    // ranking credits the salesperson of the line. The seed gives its lines to 1, 2 and 3, so this
    // line is EDU's whole figure.
    volta.linhas << Linha{100, 5, m("10"), Currency(), m("9"), 5, u"E"_s};
    gravar(volta);
    // The expected figures are worked out from pedidos, which would otherwise not contain this
    // order.
    pedidos << volta;

    // vendedores names who may be listed in a case. EDU is missing from each set because he is
    // followed apart: he can count in the total without being listed.
    const struct
    {
        const char *regra;
        FiltroDoRanking::Tipo tipo;
        int loja;
        QSet<int> vendedores;
    } casos[] = {{"both kinds", FiltroDoRanking::Tipo::Ambos, 0, {1, 2, 3}},
                 {"internal: blank kind counts as internal", FiltroDoRanking::Tipo::Interno, 0, {1, 3}},
                 {"external", FiltroDoRanking::Tipo::Externo, 0, {2}},
                 {"one store", FiltroDoRanking::Tipo::Ambos, 2, {1, 2, 3}}};
    for (const auto &c : casos) {
        QMap<int, Currency> esperado;
        for (const Pedido &p : pedidos) {
            // This is the one place where the order's own salesperson matters. An order of
            // salesperson 4 is dropped with all its lines, although these belong to 1, 2 or 3.
            if (!conta(p) || p.cdven == 4 || !noPeriodo(p.emissao, de, ate) || (c.loja && p.cdemp != c.loja))
                continue;
            for (const Linha &l : p.linhas) {
                // EDU is kept among the expected figures although he must not be listed, because
                // the shares are taken of a total that includes him.
                if (!c.vendedores.contains(l.cdven) && l.cdven != 5)
                    continue;
                // The line's discount comes off and the amount is rounded before the sign is
                // applied. A line of 20 with 10 % off counts 18; a returned line is subtracted.
                const Currency v = (l.preco * l.qtde - l.preco * l.qtde * l.perdes / 100).roundedHalfAwayFromZero(2);
                esperado[l.cdven] += l.st == u"E" ? -v : v;
            }
        }
        FiltroDoRanking f{de, ate, c.loja, c.tipo};
        const RankingDeVendas r = ConsultarRanking(db(), f);
        double soma = 0;
        Currency total;
        // A map compares who is listed and with what amount, but forgets the order of the rows,
        // which is therefore checked separately at the end of the loop.
        QMap<int, Currency> obtido;
        for (const LinhaDoRanking &l : r.linhas) {
            obtido[int(l.cdven)] = l.efetivas;
            soma += l.perc;
            total += l.efetivas;
        }
        // EDU is an external salesperson: the internal ranking leaves him out altogether.
        const Currency doEdu = c.tipo == FiltroDoRanking::Tipo::Interno ? Currency() : esperado.value(5);
        // His figure has been read into doEdu, so he can leave the map before it is compared with
        // the list.
        esperado.remove(5);
        EXPECT_EQ(obtido, esperado) << c.regra;
        // The base of the shares is the listed total plus EDU's negative net. If the listed people
        // had 1000 and he -50, the base would be 950 and the shares would add up to about 105.3.
        const Currency geral = total + doEdu;
        for (const LinhaDoRanking &l : r.linhas)
            EXPECT_NEAR(l.perc, l.efetivas.toDouble() / geral.toDouble() * 100, 1e-9) << c.regra << " " << l.cdven;
        // His return belongs to company 1. For store 2, as for the internal ranking, his part is
        // zero and the shares add up to 100 again.
        if (doEdu.isNegative())
            EXPECT_GT(soma, 100.0 + 1e-9) << c.regra;
        else
            EXPECT_NEAR(soma, 100, 1e-9) << c.regra;
        EXPECT_EQ(r.total, total) << c.regra << ": \"Total -->\" is of the rows listed";
        for (int i = 1; i < r.linhas.size(); ++i)
            EXPECT_GE(r.linhas[i - 1].efetivas, r.linhas[i].efetivas) << c.regra;
    }
    // A period without orders has a total of zero. It must give an empty list and not fail on the
    // shares.
    EXPECT_TRUE(ConsultarRanking(db(), {QDate(2020, 1, 1), QDate(2020, 1, 2)}).linhas.isEmpty());
    // Colour numbers run from 1 to 26 and then start over: position 26 keeps 26, position 27 gives
    // 1, and position 30 gives 30 - 26 = 4.
    const int cores[][2] = {{1, 1}, {26, 26}, {27, 1}, {30, 4}};
    for (const auto &c : cores)
        EXPECT_EQ(NumeroDaCor(c[0]), c[1]);
}

TEST_P(RelatoriosDeFaturamentoTest, SupplierBillingWithTheReturnsOfTheChosenCompany)
{
    // An empty option stands for both companies together.
    for (const std::optional<int> empresa : {std::optional<int>(), std::optional<int>(1), std::optional<int>(2)}) {
        QMap<qint64, Currency> total, custo;
        Currency devolucoes;
        for (const Pedido &p : pedidos) {
            if (!noPeriodo(p.emissao, de, ate) || (empresa && p.cdemp != *empresa))
                continue;
            // The returns are added before the conditions that follow, so an effective order with
            // a negative total counts here whoever sold it, while its products total keeps it out
            // of the suppliers' sales.
            if (p.status == u"E" && p.totven.isNegative())
                devolucoes += p.totven;
            // totpro is a divisor below. Skipping totals of zero or less avoids the division by
            // zero and keeps the exchange orders from being spread over suppliers.
            if (!conta(p) || p.cdven == 4 || p.totpro <= Currency())
                continue;
            for (const Linha &l : p.linhas) {
                if (l.st != u"S")
                    continue;
                // Repeats the link from item to supplier that the seed writes to t_itens. Key 0
                // stands for no supplier, as value_or(0) does for the rows of the report.
                const qint64 fornecedor = l.cditem == 100 ? 1 : l.cditem == 200 ? 2 : 0;
                // The order's discount is spread over its lines by value. Order 1002 has 3 off 50,
                // so its 30 of item 100 become 30 - 30 x 3 / 50 = 28.20. The line's own perdes is
                // not taken off here, unlike in the ranking.
                total[fornecedor] += (l.preco * l.qtde - l.preco * l.qtde * p.vdesc / p.totpro).roundedHalfAwayFromZero(2);
                // The cost is the item's registered cost, 5 or 8, times the quantity. It takes no
                // share of the order's discount.
                custo[fornecedor] += (l.cditem == 100 ? m("5") : l.cditem == 200 ? m("8") : Currency()) * l.qtde;
            }
        }
        const FaturamentoPorFornecedor r = ConsultarPorFornecedor(db(), {de, ate, empresa});
        QMap<qint64, Currency> obtidoTotal, obtidoCusto;
        for (const LinhaDoFornecedor &l : r.linhas) {
            obtidoTotal[l.codigo.value_or(0)] = l.total;
            obtidoCusto[l.codigo.value_or(0)] = l.custo;
            // A markup over a cost of zero cannot be computed, so the option must be empty in
            // exactly those rows.
            EXPECT_EQ(l.mark.has_value(), l.custo > Currency());
        }
        EXPECT_EQ(obtidoTotal, total);
        EXPECT_EQ(obtidoCusto, custo);
        EXPECT_EQ(r.devolucoes, devolucoes);
        // The returns are held as zero or a negative amount, and the final total is the sales less
        // their absolute value.
        EXPECT_EQ(r.totalFinal(), r.totalVendas - (devolucoes.isNegative() ? -devolucoes : devolucoes));
    }
    // Exchange order 2001 of company 1 is worth -150 and order 2002 of company 2 is worth -40,
    // together -190.
    EXPECT_EQ(ConsultarPorFornecedor(db(), {de, ate, 1}).devolucoes, m("-150"));
    EXPECT_EQ(ConsultarPorFornecedor(db(), {de, ate, {}}).devolucoes, m("-190"));
}

// Declared ahead of its definition further down, because the supplier and ranking tests print
// before it. It takes a document, while the fixture's TextoDoPdf, with a capital T, takes a file
// name.
QString textoDoPdf(const QString &nome, const report::Document &d);

// Each of the order's five discounts takes its share off the supplier's
// total, each with a value of its own so that a dropped term shows; only
// effective or restricted orders, goods out, of a salesperson who counts
// and with a products total, enter.
TEST_P(RelatoriosDeFaturamentoTest, SupplierBillingTakesOffEachOfTheOrdersDiscounts)
{
    // Four units at 50 make 200 of goods whatever totpro says. The five discounts add up to 10 + 5
    // + 3 + 2 + 1 = 21, which totven 179 reflects for a products total of 200.
    const auto venda = [&](qint64 nrven, const char *status, const char *restringe, int cdven, const char *totpro,
                           const char *st) {
        gravar(VendaDeUmItem{.nrven = nrven, .status = status, .restringe = restringe, .cdven = cdven, .totven = "179",
                             .totpro = totpro, .vdesc = "10", .desccofins = "5", .descicms = "3", .descipi = "2",
                             .descpis = "1", .cditem = 100, .qtde = "4", .preco = "50", .st = st});
    };
    venda(6001, "E", "N", 1, "200", "S"); // counts: 200 × (1 − 21 / 200) = 179,00
    venda(6002, "A", "S", 2, "200", "S"); // restricted: counts
    venda(6003, "A", "N", 1, "200", "S"); // open: out
    venda(6004, "E", "N", 4, "200", "S"); // its salesperson is out of the billing
    venda(6005, "E", "N", 1, "0", "S");   // no products total
    venda(6006, "E", "N", 1, "200", "E"); // goods back: out
    // Cancelled after it was written, with restringe still S, so the cancellation must outweigh
    // the restriction. Order 6007 then takes its place as the restricted order that counts.
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 6002"_s);
    venda(6007, "A", "S", 2, "200", "S"); // restricted, not cancelled: counts
    // No seeded order falls in July 2026, so the figures below come from orders 6001 and 6007
    // alone.
    const FaturamentoPorFornecedor r = ConsultarPorFornecedor(db(), {QDate(2026, 7, 1), QDate(2026, 7, 31), {}});
    // One row also means that the orders left out bring in no supplier of their own. The assertion
    // guards the index 0 used from here on.
    ASSERT_EQ(r.linhas.size(), 1);
    EXPECT_EQ(r.linhas[0].codigo.value_or(0), 1);
    EXPECT_EQ(r.linhas[0].fornecedor, u"FORNECEDOR A"_s);
    EXPECT_EQ(r.linhas[0].ddd, u"41"_s);
    EXPECT_EQ(r.linhas[0].fone, u"33330000"_s);
    EXPECT_EQ(r.linhas[0].contato, u"PAULO"_s);
    EXPECT_EQ(r.linhas[0].total, m("358")) << "two orders of 179,00";
    EXPECT_EQ(r.linhas[0].custo, m("40")) << "cost 5 × 4 of each";
    ASSERT_TRUE(r.linhas[0].mark.has_value());
    // The markup is the total as a percentage of the cost: 358 / 40 x 100 = 895.
    EXPECT_NEAR(*r.linhas[0].mark, 895, 1e-9);
    EXPECT_EQ(r.totalVendas, m("358"));
    EXPECT_EQ(r.devolucoes, Currency());
    EXPECT_EQ(r.totalFinal(), m("358"));
    // The printout gives the markup ",0.00", as its money: 895 % is printed
    // "895,00" (the screen shows "895").
    const QString impresso = textoDoPdf(u"fornecedor-descontos"_s, ImprimirPorFornecedor(r, QDateTime(QDate(2026, 7, 31), QTime(9, 0))));
    // Matching from the contact to the markup in one run ties the figures to this supplier and
    // fixes the order of the columns.
    EXPECT_TRUE(impresso.simplified().contains(u"PAULO 358,00 40,00 895,00"_s)) << impresso.toStdString();
    // QTDE counts the rows printed: 1 here, and 4 in the next test, which prints four suppliers.
    for (const QString &t : {u"FATURAMENTO POR FORNECEDOR"_s, u"EMISSÃO 31/07/2026 09:00:00"_s, u"Página: 1"_s, u"CÓDIGO"_s,
                             u"FORNECEDOR"_s, u"DDD"_s, u"FONE"_s, u"CONTATO"_s, u"TOTAL"_s, u"Custo"_s, u"Markup%"_s,
                             u"QTDE 1"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(u"Página#"_s)) << impresso.toStdString();
    // Letter, portrait, where the ranking is on A4.
    const report::Document carta = ImprimirPorFornecedor(r, QDateTime(QDate(2026, 7, 31), QTime(9, 0)));
    // first() needs a page to return, so an empty document has to stop the test before the size is
    // read.
    ASSERT_GT(carta.pageCount(), 0);
    EXPECT_NEAR(carta.pages.first().sizeMm.width(), 215.9, 0.1);
    EXPECT_NEAR(carta.pages.first().sizeMm.height(), 279.4, 0.1);
    // The ranking of the same days is printed for its page size alone; its contents are checked in
    // the ranking's own test.
    const report::Document a4 = ImprimirRanking(ConsultarRanking(db(), {QDate(2026, 7, 1), QDate(2026, 7, 31)}),
                                                u"01/07/2026"_s, u"31/07/2026"_s, QDateTime(QDate(2026, 7, 31), QTime(9, 0)));
    ASSERT_GT(a4.pageCount(), 0);
    EXPECT_NEAR(a4.pages.first().sizeMm.width(), 210, 0.1);
    EXPECT_NEAR(a4.pages.first().sizeMm.height(), 297, 0.1);
}

// The supplier printout gives every markup two decimals with its thousands,
// whole, fractional or above a thousand, and none to a supplier without cost.
TEST_P(RelatoriosDeFaturamentoTest, TheSupplierPrintoutGivesEachMarkupTwoDecimals)
{
    // The result is built by hand, because the printout takes its figures from the object passed
    // in. Markups above a thousand or with a fraction can be tried without orders that would lead
    // to them.
    FaturamentoPorFornecedor r;
    r.linhas << LinhaDoFornecedor{1, u"FORNECEDOR A"_s, u"41"_s, u"33330000"_s, u"ANA"_s, m("12345"), m("1000"), 1234.5}
             << LinhaDoFornecedor{2, u"FORNECEDOR B"_s, u"41"_s, u"33330001"_s, u"BETO"_s, m("45"), m("40"), 112.5}
             << LinhaDoFornecedor{3, u"FORNECEDOR C"_s, u"41"_s, u"33330002"_s, u"CARLA"_s, m("16"), m("8"), 200.0}
             << LinhaDoFornecedor{4, u"FORNECEDOR D"_s, u"41"_s, u"33330003"_s, u"DIRCEU"_s, m("8"), Currency(), {}};
    // The sums of the four rows: 12345 + 45 + 16 + 8 = 12414 of sales and 1000 + 40 + 8 = 1048 of
    // cost.
    r.totalVendas = m("12414");
    r.totalCusto = m("1048");
    const QString impresso =
        textoDoPdf(u"fornecedor-markups"_s, ImprimirPorFornecedor(r, QDateTime(QDate(2026, 7, 31), QTime(9, 0))))
            .simplified();
    // 1234.5 must gain both the thousands point and a second decimal, and the whole 200 must be
    // printed with two decimals too.
    for (const QString &t : {u"ANA 12.345,00 1.000,00 1.234,50"_s, u"BETO 45,00 40,00 112,50"_s,
                             u"CARLA 16,00 8,00 200,00"_s, u"QTDE 4"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.toStdString();
    // The text looked for is 16 characters long, so mid(d + 16) begins right after the cost. A
    // 0,00 following there would be a markup printed for a supplier that has none.
    const qsizetype d = impresso.indexOf(u"DIRCEU 8,00 0,00"_s);
    ASSERT_GE(d, 0) << impresso.toStdString();
    EXPECT_FALSE(impresso.mid(d + 16).startsWith(u" 0,00"_s)) << impresso.toStdString();
}

// The ranking's printout read back: its title, issue, period, headings and
// one line per salesperson with name, net sales, share and code, for two
// salespeople of different figures, and the sum.
TEST_P(RelatoriosDeFaturamentoTest, TheRankingPrintoutCarriesEachSalespersonsLine)
{
    // Three units at 100 against two at 100: of 500 in all, ANA has 60 % and BRUNO 40 %. Different
    // amounts also leave no doubt about which row comes first.
    gravar(VendaDeUmItem{.nrven = 6101, .cdven = 1, .totven = "300", .totpro = "300", .qtde = "3", .preco = "100"});
    gravar(VendaDeUmItem{.nrven = 6102, .cdven = 2, .totven = "200", .totpro = "200", .qtde = "2", .preco = "100"});
    const RankingDeVendas r = ConsultarRanking(db(), {QDate(2026, 7, 1), QDate(2026, 7, 31)});
    ASSERT_EQ(r.linhas.size(), 2);
    const QString impresso =
        textoDoPdf(u"ranking-linhas"_s, ImprimirRanking(r, u"01/07/2026"_s, u"31/07/2026"_s,
                                                        QDateTime(QDate(2026, 7, 31), QTime(9, 0))))
            .simplified();
    // Name, total, share and code are matched in one run, so a figure printed on the other
    // salesperson's row fails. The shares are printed here as whole numbers, without decimals.
    for (const QString &t : {u"RANKING DE VENDAS"_s, u"EMISSÃO: 31/07/2026 09:00:00"_s, u"PERIODO DE 01/07/2026 A 31/07/2026"_s,
                             u"VENDEDOR TOTAL % CÓDIGO"_s, u"ANA 300,00 60 1"_s, u"BRUNO 200,00 40 2"_s, u"500,00"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.toStdString();
    // A second stamp would mean that the issue moment is printed in two places on the report.
    EXPECT_EQ(impresso.count(u"EMISSÃO"_s), 1) << impresso.toStdString();
    EXPECT_LT(impresso.indexOf(u"ANA 300,00"_s), impresso.indexOf(u"BRUNO 200,00"_s)) << "the higher first";
}

// ---- unblocked orders ----

TEST_P(RelatoriosDeFaturamentoTest, UnblockedOrdersFilterOnTheStoredDiscount)
{
    // Order 1002/1: minimum 46 of a products total 50, so DescMax 8.
    const struct
    {
        qint64 nrven;
        int cdemp;
        const char *pdesc;
        const char *data;
        bool listado;
        const char *regra;
    } casos[] = {{1002, 1, "6", "2026-03-10 10:00:00", false, "6 % under the 8 % the minimum allows is hidden"},
                 {1004, 1, "0", "2026-03-11 10:00:00", false, "no discount with a positive DescMax is hidden"},
                 {1007, 2, "9", "2026-03-12 10:00:00", true, "a discount past DescMax is listed"},
                 {3001, 2, "0", "2026-03-13 10:00:00", true, "a products total of 0 gives DescMax 0"}};
    // The table's discount is written into the order, because the report reads the stored pdesc_v.
    // Order 1007 has 2 x 10 + 20 = 40 of products and a minimum of 2 x 9 + 19 = 37. Its maximum
    // discount is 3 / 40, or 7.5 %, and 9 % is past it.
    for (const auto &c : casos) {
        db().command(u"UPDATE t_vendas SET pdesc_v = ? WHERE nrven_v = ? AND cdemp_v = ?"_s,
                     {QString::fromLatin1(c.pdesc), c.nrven, c.cdemp});
        // The customer is read from the order itself, so the release and the order name the same
        // one.
        db().command(u"INSERT INTO t_desb (cdemp, data, cdcli, nrven, empven, empcli, limite, usuario) VALUES "
                     "(?, ?, (SELECT cdcli_v FROM t_vendas WHERE nrven_v = ? AND cdemp_v = ?), ?, ?, 1, '500,00', 'GER')"_s,
                     {c.cdemp, QString::fromLatin1(c.data), c.nrven, c.cdemp, c.nrven, c.cdemp});
    }
    FiltroDosDesbloqueios f;
    const PaginaDaConsulta p = ler(PedidosDesbloqueados(db(), f));
    QList<qint64> listados;
    // The cases are in order of rising date and the report gives the newest release first, hence
    // prepend() and not append().
    for (const auto &c : casos)
        if (c.listado)
            listados.prepend(c.nrven);
    EXPECT_EQ(coluna(p, u"nrven"_s), listados);
    // A products total of 0 would be the divisor of the maximum discount. Order 3001 must come out
    // with a maximum of 0 instead of failing the query.
    for (int i = 0; i < p.linhas.size(); ++i)
        if (p.valor(i, u"nrven"_s).toLongLong() == 3001)
            EXPECT_EQ(dinheiro(p.valor(i, u"descmax"_s)), Currency());
    f.empresa = 1;
    // The releases of company 1 are 1002 and 1004, both hidden by their discount, so nothing is
    // left to list.
    EXPECT_TRUE(ler(PedidosDesbloqueados(db(), f)).linhas.isEmpty());
    // The filter starts over; with company 1 still set, order 1007 of company 2 would not be
    // found.
    f = {};
    f.pedido = 1007;
    EXPECT_EQ(coluna(ler(PedidosDesbloqueados(db(), f)), u"nrven"_s), (QList<qint64>{1007}));
    // The order number is cleared, or the day filter below would be combined with 1007 and find
    // nothing.
    f.pedido.reset();
    // The same day at both ends takes in the whole of it: the release of order 3001 is at 10:00.
    f.de = f.ate = QDate(2026, 3, 13);
    EXPECT_EQ(coluna(ler(PedidosDesbloqueados(db(), f)), u"nrven"_s), (QList<qint64>{3001}));

    // In the seed the odd numbers belong to company 2, so 1006 is the one that the company filter
    // drops. Without that filter four orders come, read as a page of three and a page of one.
    db().command(u"UPDATE t_vendas SET usuautdesc = 'GERENTE' WHERE nrven_v IN (1005, 1006, 1007, 1009)"_s);
    FiltroDosDesbloqueios g;
    g.empresa = 2;
    EXPECT_EQ(coluna(ler(DescontosAutorizados(db(), g)), u"nrven_v"_s), (QList<qint64>{1009, 1007, 1005}));
    g.empresa.reset();
    EXPECT_EQ(emPaginas(DescontosAutorizados(db(), g)).size(), 4);
}

TEST_P(RelatoriosDeFaturamentoTest, OrderItemsWindowByNumberAndCompany)
{
    // Price table 2 adds 10 %, and the order itself gets a discount of 10 %. Order 1000 has three
    // lines: one of item 100 at 10, one of item 200 at 20, and a returned one of item 100.
    db().command(u"UPDATE t_vendas SET codtab = 2, pdesc_v = 10 WHERE nrven_v = 1000 AND cdemp_v = 1"_s);
    // A line of the same number in another company belongs to no order here.
    db().command(u"INSERT INTO t_itsven (nrven_iv, empven, cditem_iv, empitem, qtdesol_iv, precpra_iv, st) VALUES "
                 "(1000, 2, 300, 1, 9, 4, 'S')"_s);
    const QList<ItemDoPedidoBloqueado> comTabela = ItensDoPedidoBloqueado(db(), 1000, 1);
    // The returned line counts among the three. The line of item 300 does not, as it carries
    // company 2.
    ASSERT_EQ(comTabela.size(), 3);
    // By the table 10 plus 10 % is 11, while the price sold is 10 less the 10 % of discount, which
    // is 9.
    EXPECT_EQ(comTabela[0].prTabela, m("11"));
    EXPECT_EQ(comTabela[0].vendido, m("9"));
    // The value matches the minimum price less the price sold: 9 - 9 = 0 on the first line and 19
    // - 18 = 1 on the second.
    EXPECT_EQ(comTabela[0].valorDesc, Currency());
    EXPECT_EQ(comTabela[1].vendido, m("18"));
    EXPECT_EQ(comTabela[1].valorDesc, m("1"));
    EXPECT_EQ(comTabela[0].detab, u"PRAZO"_s);
    // Without a price table the lines still show.
    const QList<ItemDoPedidoBloqueado> semTabela = ItensDoPedidoBloqueado(db(), 1001, 2);
    ASSERT_EQ(semTabela.size(), 2);
    // The seed gives this order no price table, so the table price is an empty option, while the
    // quantity, 1 % 3 + 1 = 2, is still read.
    EXPECT_FALSE(semTabela[0].prTabela.has_value());
    EXPECT_EQ(semTabela[0].qtde, m("2"));
}

// ---- products by customer ----

TEST_P(RelatoriosDeFaturamentoTest, ProductsByCustomerMatchLinesToTheirOrderByCompany)
{
    // Keyed by customer name, which is unique in the seed. Orders that are not cancelled count,
    // the open ones too, so conta() would be too strict here.
    QMap<QString, Currency> esperado;
    for (const Pedido &p : pedidos)
        if (p.status != u"C" && noPeriodo(p.emissao, de, ate))
            for (const Linha &l : p.linhas)
                if (l.cditem == 200)
                    esperado[cliente(p.cdcli).nome] += Currency::fromInt(l.qtde);
    const PaginaDaConsulta r = ler(ProdutosPorCliente(db(), {u"200"_s, de, ate}));
    QMap<QString, Currency> obtido;
    for (int i = 0; i < r.linhas.size(); ++i) {
        obtido[r.valor(i, u"decli"_s).toString()] = dinheiro(r.valor(i, u"quantidade"_s));
        // Quantities must not rise from one row to the next. Equal ones are accepted, since
        // several customers may have bought the same number.
        if (i)
            EXPECT_GE(dinheiro(r.valor(i - 1, u"quantidade"_s)), dinheiro(r.valor(i, u"quantidade"_s)));
    }
    EXPECT_EQ(obtido, esperado);
    // A period that ends before it starts finds nothing and raises no error.
    EXPECT_TRUE(ler(ProdutosPorCliente(db(), {u"200"_s, ate, de})).linhas.isEmpty());
    // Each case leaves out one of the three required entries. A product code made of a blank
    // counts as not given.
    const struct
    {
        FiltroProdutoPorCliente f;
        const char *erro;
    } recusados[] = {{{u" "_s, de, ate}, "Produto não informado!"},
                     {{u"200"_s, {}, ate}, "Data inicial não informada!"},
                     {{u"200"_s, de, {}}, "Data final não informada!"}};
    for (const auto &c : recusados) {
        try {
            // Building the consultation is enough to raise the error; no page of it has to be
            // read.
            ProdutosPorCliente(db(), c.f);
            ADD_FAILURE() << c.erro;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.erro));
        }
    }
}

// ---- billing by customer, district, city and salesperson ----

TEST_P(RelatoriosDeFaturamentoTest, BillingByCustomerCountsGroupedOrdersAtTheirNet)
{
    // The latest call of sistema VENDAS is that of 2 April. The one of 2 May is later but belongs
    // to OS, and must not become the last contact.
    db().command(u"INSERT INTO t_ligcli (cdcli, data, sistema) VALUES (10, '2026-03-02 10:00:00', 'VENDAS'), "
                 "(10, '2026-04-02 10:00:00', 'VENDAS'), (10, '2026-05-02 10:00:00', 'OS')"_s);
    // The other company's customer 10 is someone else: his call is not ours.
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, data, sistema) VALUES (10, 2, '2026-04-25 10:00:00', 'VENDAS')"_s);
    const struct
    {
        const char *regra;
        FiltroPorCliente f;
    } casos[] = {{"period", {de, ate}},
                 {"city", {de, ate, u"LONDRINA"_s}},
                 {"district of a city", {de, ate, u"CURITIBA"_s, u"CENTRO"_s}},
                 {"salesperson", {de, ate, {}, {}, 2}}};
    for (const auto &c : casos) {
        // Number of orders and net total for each customer.
        QMap<qint64, QPair<int, Currency>> esperado;
        for (const Pedido &p : pedidos) {
            const Cliente &cl = cliente(p.cdcli);
            // The salesperson filter goes by the one who sold the order, p.cdven, and not by the
            // one to whom the customer is assigned. Orders of 4, out of the billing, and of 5,
            // inactive, are dropped in each case.
            if (!conta(p) || p.cdven == 4 || p.cdven == 5 || !noPeriodo(p.emissao, c.f.de, c.f.ate) ||
                (!c.f.cidade.isEmpty() && cl.cidade != c.f.cidade) || (!c.f.bairro.isEmpty() && cl.bairro != c.f.bairro) ||
                (c.f.vendedor && p.cdven != *c.f.vendedor))
                continue;
            esperado[p.cdcli].first += 1;
            // The net comes from liquido(), which leaves fractions of a cent in place until the
            // whole sum is rounded.
            esperado[p.cdcli].second += liquido(p);
        }
        // Kept in a variable because the totals further down are asked of the same consultation as
        // the rows.
        const ConsultaPaginada consulta = FaturamentoPorCliente(db(), c.f);
        const PaginaDaConsulta r = ler(consulta);
        QMap<qint64, QPair<int, Currency>> obtido;
        for (int i = 0; i < r.linhas.size(); ++i) {
            obtido[r.valor(i, u"cdcli"_s).toLongLong()] = {r.valor(i, u"qtde"_s).toInt(), dinheiro(r.valor(i, u"total"_s))};
            if (i)
                EXPECT_GE(dinheiro(r.valor(i - 1, u"total"_s)), dinheiro(r.valor(i, u"total"_s))) << c.regra;
        }
        // Rounded once, after the sum. Rounding each order's net first could move a customer's
        // total by a cent.
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            it->second = it->second.roundedHalfAwayFromZero(2);
        EXPECT_EQ(obtido, esperado) << c.regra;
        // The first total is the number of customers listed, so it must equal the size of the map
        // and not the number of orders.
        const QVariantList totais = LerTotais(db(), consulta);
        EXPECT_EQ(totais.value(0).toInt(), esperado.size()) << c.regra;
    }
    const PaginaDaConsulta todos = ler(FaturamentoPorCliente(db(), {de, ate}));
    for (int i = 0; i < todos.linhas.size(); ++i)
        if (todos.valor(i, u"cdcli"_s).toLongLong() == 10)
            EXPECT_EQ(sql::dateTime(todos.valor(i, u"ultcontato"_s)), QDateTime(QDate(2026, 4, 2), QTime(10, 0)));
    FiltroPorCliente porCidade{de, ate};
    porCidade.ordem = FiltroPorCliente::Ordem::Cidade;
    const PaginaDaConsulta c = ler(FaturamentoPorCliente(db(), porCidade));
    // Several customers share a city, so equal neighbours are accepted.
    for (int i = 1; i < c.linhas.size(); ++i)
        EXPECT_LE(c.valor(i - 1, u"cidcli"_s).toString(), c.valor(i, u"cidcli"_s).toString());
    // A city alone does not tell customers apart. Reading three rows at a time shows whether the
    // keys still separate those of CURITIBA or LONDRINA at a page border.
    EXPECT_EQ(emPaginas(FaturamentoPorCliente(db(), porCidade)).size(), c.linhas.size());

    // The products the customer bought, whatever the order's state.
    const PaginaDaConsulta itens = ler(ItensDoCliente(db(), 10, 1, de, ate));
    // The loop below would check nothing on an empty result, so there must be rows.
    ASSERT_FALSE(itens.linhas.isEmpty());
    // Worked out without conta(): open and cancelled orders enter, and so do those of the inactive
    // salesperson 5. Orders of salesperson 4 and returned lines stay out.
    Currency cimento;
    for (const Pedido &p : pedidos)
        if (p.cdcli == 10 && p.cdven != 4 && noPeriodo(p.emissao, de, ate))
            for (const Linha &l : p.linhas)
                if (l.cditem == 100 && l.st == u"S")
                    cimento += Currency::fromInt(l.qtde);
    for (int i = 0; i < itens.linhas.size(); ++i)
        if (itens.valor(i, u"cditem"_s).toLongLong() == 100)
            EXPECT_EQ(dinheiro(itens.valor(i, u"qtdmov"_s)), cimento);
}

// A sale whose salesperson is none or no longer registered is still the
// customer's purchase; only an inactive salesperson or one kept out of the
// billing leaves an order out.
TEST_P(RelatoriosDeFaturamentoTest, BillingByCustomerAndPlaceCountSalesWithNoSalesperson)
{
    // Gives one customer's number of orders and total. A customer who is not listed gives 0 and 0,
    // so the difference taken later also holds if the sales below were the first.
    const auto porCliente = [&](qint64 cdcli) {
        const PaginaDaConsulta r = ler(FaturamentoPorCliente(db(), {de, ate}));
        for (int i = 0; i < r.linhas.size(); ++i)
            if (r.valor(i, u"cdcli"_s).toLongLong() == cdcli)
                return QPair<int, Currency>{r.valor(i, u"qtde"_s).toInt(), dinheiro(r.valor(i, u"total"_s))};
        return QPair<int, Currency>{0, Currency()};
    };
    // The same pair for a city, which the report names in the column local, with the number of
    // orders in peds.
    const auto porCidade = [&](const QString &cidade) {
        FiltroPorLocal f;
        f.agrupar = FiltroPorLocal::Agrupar::Cidade;
        f.de = de;
        f.ate = ate;
        const PaginaDaConsulta r = ler(FaturamentoPorLocal(db(), f));
        for (int i = 0; i < r.linhas.size(); ++i)
            if (r.valor(i, u"local"_s).toString() == cidade)
                return QPair<int, Currency>{r.valor(i, u"peds"_s).toInt(), dinheiro(r.valor(i, u"total"_s))};
        return QPair<int, Currency>{0, Currency()};
    };
    // Customer 15 is the one customer in MARINGA, so the sales inserted below must move both
    // reports by the same count and amount. Both are read before the first insert.
    const auto antesDoCliente = porCliente(15);
    const auto antesDaCidade = porCidade(u"MARINGA"_s);
    // The three sales that count add up to 88.99 + 10.00 + 1.01 = 100.00. The other two carry
    // amounts well above that, so either of them would show clearly in the total.
    const struct
    {
        qint64 nrven;
        // A QVariant, because the cases need a code of 0 and a NULL as two different values.
        QVariant cdven;
        const char *valor;
        bool conta;
    } vendas[] = {{5001, 0, "88.99", true},          // a counter sale of a user who is no salesperson
                  {5002, QVariant(), "10.00", true}, // no salesperson at all
                  {5003, 99, "1.01", true},          // a salesperson since removed
                  {5004, 5, "500.00", false},        // the inactive salesperson
                  {5005, 4, "700.00", false}};       // the one kept out of the billing
    Currency somados;
    int contados = 0;
    for (const auto &v : vendas) {
        // Written to the tables without touching pedidos; the test compares after with before
        // instead of recomputing the reports. The emission, three days after de, lies inside the
        // period of both filters.
        db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, cdcli_v, empcli, cdven_v, status_v, "
                     "restringe_v, totpro_v, vdesc_v, totven_v) VALUES (?, 1, ?, 15, 1, ?, 'E', 'S', ?, 0, ?)"_s,
                     {v.nrven, sql::bind(QDateTime(de.addDays(3), QTime(15, 0))), v.cdven, m(v.valor).toVariant(),
                      m(v.valor).toVariant()});
        if (v.conta) {
            somados += m(v.valor);
            ++contados;
        }
    }
    const auto depoisDoCliente = porCliente(15);
    EXPECT_EQ(depoisDoCliente.first, antesDoCliente.first + contados);
    EXPECT_EQ(depoisDoCliente.second, antesDoCliente.second + somados);
    const auto depoisDaCidade = porCidade(u"MARINGA"_s);
    EXPECT_EQ(depoisDaCidade.first, antesDaCidade.first + contados);
    EXPECT_EQ(depoisDaCidade.second, antesDaCidade.second + somados);
}

TEST_P(RelatoriosDeFaturamentoTest, BillingByDistrictAndCityAndTheirRenames)
{
    // Districts and cities go through the same check. The place is a field of the customer, so an
    // order counts once in either grouping.
    for (const auto agrupar : {FiltroPorLocal::Agrupar::Bairro, FiltroPorLocal::Agrupar::Cidade}) {
        FiltroPorLocal f;
        f.agrupar = agrupar;
        f.de = de;
        f.ate = ate;
        // Orders, distinct customers and net total by place. The customers need a set, as one
        // customer has several orders.
        QMap<QString, int> peds;
        QMap<QString, QSet<qint64>> clis;
        QMap<QString, Currency> total;
        for (const Pedido &p : pedidos) {
            if (!conta(p) || p.cdven == 4 || p.cdven == 5 || !noPeriodo(p.emissao, de, ate))
                continue;
            const Cliente &c = cliente(p.cdcli);
            // A district is taken by its name across cities: CENTRO gathers customers of CURITIBA
            // and of LONDRINA in one row.
            const QString local = agrupar == FiltroPorLocal::Agrupar::Bairro ? c.bairro : c.cidade;
            peds[local] += 1;
            clis[local].insert(p.cdcli);
            total[local] += liquido(p);
        }
        const ConsultaPaginada consulta = FaturamentoPorLocal(db(), f);
        const PaginaDaConsulta r = ler(consulta);
        // Same number of rows as places in the map. A row for an unknown place would be compared
        // with the zero that value() returns, and fail.
        ASSERT_EQ(r.linhas.size(), peds.size());
        for (int i = 0; i < r.linhas.size(); ++i) {
            const QString local = r.valor(i, u"local"_s).toString();
            EXPECT_EQ(r.valor(i, u"peds"_s).toInt(), peds.value(local)) << local.toStdString();
            EXPECT_EQ(r.valor(i, u"clientes"_s).toInt(), clis.value(local).size()) << local.toStdString();
            EXPECT_EQ(dinheiro(r.valor(i, u"total"_s)), total.value(local).roundedHalfAwayFromZero(2));
        }
        f.ordem = FiltroPorLocal::Ordem::Nome;
        const PaginaDaConsulta porNome = ler(FaturamentoPorLocal(db(), f));
        // By name the places are expected from the last letter to the first. The comparison is
        // strict, since a place has one row.
        for (int i = 1; i < porNome.linhas.size(); ++i)
            EXPECT_GT(porNome.valor(i - 1, u"local"_s).toString(), porNome.valor(i, u"local"_s).toString());
        // Here the first total is the number of orders, where in the report by customer it is the
        // number of rows.
        EXPECT_EQ(LerTotais(db(), consulta).value(0).toInt(), std::accumulate(peds.begin(), peds.end(), 0));
    }
    // agrupar keeps its default, under which the report must list districts. The customers of
    // CURITIBA live in two, BATEL and CENTRO.
    FiltroPorLocal curitiba;
    curitiba.cidade = u"CURITIBA"_s;
    curitiba.de = de;
    curitiba.ate = ate;
    QStringList bairros;
    const PaginaDaConsulta r = ler(FaturamentoPorLocal(db(), curitiba));
    for (int i = 0; i < r.linhas.size(); ++i)
        bairros << r.valor(i, u"local"_s).toString();
    // Sorted before the comparison, because the check is about which districts come and not about
    // their order.
    bairros.sort();
    EXPECT_EQ(bairros, (QStringList{u"BATEL"_s, u"CENTRO"_s}));

    // A blank new name is refused with a city and without one.
    EXPECT_THROW(RenomearBairro(db(), u"CURITIBA"_s, u"CENTRO"_s, u" "_s), Error);
    EXPECT_THROW(RenomearBairro(db(), QString(), u"CENTRO"_s, QString()), Error);
    // CENTRO is a district of Curitiba and of Londrina: only Curitiba's changes.
    EXPECT_EQ(RenomearBairro(db(), u"CURITIBA"_s, u"CENTRO"_s, u"CENTRO HISTORICO"_s), 2);
    // Customers 12 and 17 of LONDRINA keep CENTRO, while 10 and 14 of CURITIBA have taken the new
    // name.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = 'CENTRO' AND cidcli = 'LONDRINA'"_s).toInt(), 2);
    // A name comes once even where several customers share it, and the list is in alphabetical
    // order.
    EXPECT_EQ(BairrosDosClientes(db()),
              (QStringList{u"BATEL"_s, u"CENTRO"_s, u"CENTRO HISTORICO"_s, u"GLEBA"_s, u"ZONA 7"_s}));
    // With no city chosen the row is the district of that name in every
    // city: all its customers take the new name.
    EXPECT_EQ(RenomearBairro(db(), QString(), u"CENTRO HISTORICO"_s, u"CENTRO"_s), 2);
    // The two customers of CURITIBA have just been given CENTRO back; with the two of LONDRINA
    // that makes four.
    EXPECT_EQ(RenomearBairro(db(), QString(), u"CENTRO"_s, u"CENTRO VELHO"_s), 4);
    // The four rows must come from two cities, which the count alone would not show.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(DISTINCT cidcli) FROM t_cli WHERE baicli = 'CENTRO VELHO'"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = 'CENTRO'"_s).toInt(), 0);
}

TEST_P(RelatoriosDeFaturamentoTest, SalespersonBillingToTheLastSecondAndCommissionCorrection)
{
    // Thirty seconds before midnight of the last day: a period that ended at the start of that
    // day, or at 23:59:00, would lose the order. The total of 1000 serves the commission check
    // below.
    db().command(u"UPDATE t_vendas SET dtefetiv = ?, totven_v = 1000 WHERE nrven_v = 1011 AND cdemp_v = 2"_s,
                 {sql::bind(QDateTime(ate, QTime(23, 59, 30)))});
    const PaginaDaConsulta r = ler(FaturamentoDoVendedor(db(), 2, de, ate));
    // An order is known by its number and company together, so pairs are compared.
    QSet<QPair<qint64, int>> esperado, obtido;
    // The record of 1011 still holds its old effective moment, so that order is admitted by its
    // number. The others go by the effective date and not by the emission.
    for (const Pedido &p : pedidos)
        if (p.cdven == 2 && p.status == u"E" &&
            (noPeriodo(p.efetivado, de, ate) || p.nrven == 1011))
            esperado.insert({p.nrven, p.cdemp});
    for (int i = 0; i < r.linhas.size(); ++i)
        obtido.insert({r.valor(i, u"nrven_v"_s).toLongLong(), r.valor(i, u"cdemp_v"_s).toInt()});
    EXPECT_EQ(obtido, esperado);
    EXPECT_TRUE(obtido.contains({1011, 2}));
    // Without dates the period is open, and the effective orders of salesperson 2 come whatever
    // their date.
    EXPECT_EQ(ler(FaturamentoDoVendedor(db(), 2, {}, {})).linhas.size(),
              std::count_if(pedidos.begin(), pedidos.end(), [](const Pedido &p) { return p.cdven == 2 && p.status == u"E"; }));
    // A commission of 3 % on the total of 1000 set above is 30. The last argument is the new
    // salesperson, read back from cdven_v below.
    EXPECT_EQ(CorrigirComissao(db(), 1011, 2, m("3"), 1), m("30"));
    // Number 1011 exists in company 2 alone, so the pair with company 1 must be refused and not
    // change the other company's order.
    EXPECT_THROW(CorrigirComissao(db(), 1011, 1, m("3"), 1), Error);
    EXPECT_EQ(dinheiro(db().scalar(u"SELECT comven_v FROM t_vendas WHERE nrven_v = 1011 AND cdemp_v = 2"_s)), m("30"));
    EXPECT_EQ(db().scalar(u"SELECT cdven_v FROM t_vendas WHERE nrven_v = 1011 AND cdemp_v = 2"_s).toInt(), 1);
    // Another effective order of salesperson 2 must keep the 0 it was written with, which shows
    // that the correction reached one order.
    EXPECT_EQ(dinheiro(db().scalar(u"SELECT comven_v FROM t_vendas WHERE nrven_v = 1016 AND cdemp_v = 1"_s)), Currency());

    // Customer 16 is inactive and is listed all the same: this report goes by the assigned
    // salesperson.
    FiltroDosClientesDoVendedor c;
    c.vendedor = 7;
    EXPECT_EQ(coluna(ler(ClientesDoVendedor(db(), c)), u"cdcli"_s), (QList<qint64>{16, 17}));
    // LOND finds LONDRINA as a part of the name. With exato set the whole name must match, and no
    // customer has a city called LOND.
    c.cidade = u"LOND"_s;
    EXPECT_EQ(coluna(ler(ClientesDoVendedor(db(), c)), u"cdcli"_s), (QList<qint64>{17}));
    c.exato = true;
    EXPECT_TRUE(ler(ClientesDoVendedor(db(), c)).linhas.isEmpty());
    // The districts offered are the whole register's, blanks left out.
    db().command(u"UPDATE t_cli SET baicli = '  ' WHERE cdcli = 15"_s);
    // Customer 15 was the one in ZONA 7, so that name leaves the list together with the blank that
    // replaced it.
    EXPECT_EQ(BairrosDosClientes(db()), (QStringList{u"BATEL"_s, u"CENTRO"_s, u"GLEBA"_s}));
}

// ---- printouts and exports ----

QString textoDoPdf(const QString &nome, const report::Document &d)
{
    // The document goes to a file first because pdftotext is given a path. The text that comes
    // back has its line breaks folded into blanks.
    return TextoDoPdf(writeArtifact(u"billing"_s, nome, report::pdfBytes(d)));
}

// The summary read back whole for two customers of every field apart: one
// with effective orders (its count, total and last order), one without
// (no total, its validity date as the last order); the last phone column
// is "CPF/CNPJ" with the box ticked and "OUTROS FONES" without.
TEST_P(RelatoriosDeFaturamentoTest, TheCustomerSummaryPrintsEveryColumnOfItsRows)
{
    // Codes 30 and 31 lie outside the seed's 10 to 17. The texts looked for below differ from
    // field to field, so a phone printed in the fax column would not pass for the right one.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli, dddcli, fonecli, faxcli, fonerespcli, cnpj_cpfcli, "
                 "nasctocli, lmtcredcli, dtvalidade, ativocli, datacadcli) VALUES "
                 "(30, 1, 'OMEGA MATERIAIS', 'omega@loja.com', '43', '33221100', '33221199', '99887766', '12.345.678/0001-90', "
                 "?, 1500, ?, 'S', ?), "
                 "(31, 1, 'PSI TINTAS', 'psi@tintas.com', '44', '30304040', '30304041', '91919191', '987.654.321-00', "
                 "?, 0, ?, 'S', ?)"_s,
                 {sql::bind(QDateTime(QDate(1975, 7, 23), QTime(0, 0))), sql::bind(QDateTime(QDate(2027, 3, 31), QTime(0, 0))),
                  sql::bind(QDateTime(QDate(2026, 2, 1), QTime(8, 0))), sql::bind(QDateTime(QDate(1990, 11, 5), QTime(0, 0))),
                  sql::bind(QDateTime(QDate(2028, 8, 15), QTime(0, 0))), sql::bind(QDateTime(QDate(2026, 2, 1), QTime(9, 0)))});
    // The effective orders of 1234.50 and 100.00 add up to 1.334,50, the later on 20 April. The
    // cancelled one is dated later still, so both its amount and its date would show if it
    // counted.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, cdcli_v, empcli, cdven_v, status_v, restringe_v, "
                 "totven_v) VALUES (5001, 1, '2026-04-10 10:00:00', 30, 1, 1, 'E', 'N', 1234.5), "
                 "(5002, 2, '2026-04-20 10:00:00', 30, 1, 1, 'E', 'N', 100), (5003, 1, '2026-04-25 10:00:00', 30, 1, 1, 'C', 'N', 999)"_s);
    FiltroDeClientes f;
    f.codigoInicial = 30;
    f.codigoFinal = 31;
    f.ordem = FiltroDeClientes::Ordem::Codigo;
    // The first list names the fields that hold amounts and the second those that hold dates.
    const QList<QVariantMap> clientes =
        fat::ParaImpressao(ler(ConsultaDeClientes(db(), f)), {u"total"_s, u"lmtcredcli"_s}, {u"ultped"_s, u"nasctocli"_s});
    // The expected texts speak of two customers, so another number of rows stops the test here.
    ASSERT_EQ(clientes.size(), 2);
    const QDateTime emissao(QDate(2026, 5, 4), QTime(10, 0, 0));
    // The flag chooses what the last phone column shows. Both states are printed, under different
    // names.
    for (const bool cpf : {true, false}) {
        const QString texto = textoDoPdf(cpf ? u"clientes-colunas-cpf"_s : u"clientes-colunas-fones"_s,
                                         ImprimirClientesResumido(clientes, {{}, u"01/02/2026"_s, u"28/02/2026"_s, cpf, true,
                                                                             emissao}));
        // The birth date is expected as day and month, 23/07 and 05/11, while the last order keeps
        // its year.
        QStringList esperados{u"CÓDIGO"_s, u"NOME"_s, u"E-mail"_s, u"DDD"_s, u"FONE"_s, u"FAX"_s, u"DIA/MES"_s, u"PEDIDOS"_s,
                              u"TOTAL"_s, u"ULT PED"_s, u"LIMITE CRED"_s, u"Relatório de Clientes Resumido"_s,
                              u"Cadastrado entre: 01/02/2026 e 28/02/2026"_s, u"PÁGINA: 1"_s, u"Sistema Vendrix"_s,
                              // the customer with orders
                              u"OMEGA MATERIAIS"_s, u"omega@loja.com"_s, u"33221100"_s, u"33221199"_s, u"23/07"_s,
                              u"1.334,50"_s, u"20/04/2026"_s, u"1.500,00"_s,
                              // the one without: its validity date as the last order
                              u"PSI TINTAS"_s, u"psi@tintas.com"_s, u"30304040"_s, u"05/11"_s, u"15/08/2028"_s};
        esperados << (cpf ? QStringList{u"CPF/CNPJ"_s, u"12.345.678/0001-90"_s, u"987.654.321-00"_s}
                          : QStringList{u"OUTROS FONES"_s, u"99887766"_s, u"91919191"_s});
        for (const QString &e : esperados)
            EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
        // Heading and values of the other state must be absent, or a report that printed both
        // columns at once would pass.
        for (const QString &ausente : cpf ? QStringList{u"OUTROS FONES"_s, u"99887766"_s}
                                          : QStringList{u"CPF/CNPJ"_s, u"12.345.678/0001-90"_s})
            EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString();
        EXPECT_FALSE(texto.contains(u"999"_s)) << "a cancelled order counts for nothing";
        // Two effective orders of OMEGA, none of PSI.
        const QStringList linhas = texto.split(u'\n');
        const auto linhaDe = [&](const QString &nome) {
            for (const QString &l : linhas)
                if (l.contains(nome))
                    return l.simplified();
            return QString();
        };
        EXPECT_TRUE(linhaDe(u"OMEGA MATERIAIS"_s).contains(u" 2 "_s)) << linhaDe(u"OMEGA MATERIAIS"_s).toStdString();
        EXPECT_TRUE(linhaDe(u"PSI TINTAS"_s).contains(u" 0 "_s)) << linhaDe(u"PSI TINTAS"_s).toStdString();
    }
}

TEST_P(RelatoriosDeFaturamentoTest, PrintoutsCarryTitlesPeriodsAndTotals)
{
    const QDateTime emissao(QDate(2026, 5, 4), QTime(10, 0, 0));
    // LONDRINA has three active customers, DELTA, GAMA and TETA, whose names are looked for in the
    // print.
    FiltroDeClientes f;
    f.cidade = u"LONDRINA"_s;
    const QList<QVariantMap> clientes =
        fat::ParaImpressao(ler(ConsultaDeClientes(db(), f)), {u"total"_s, u"lmtcredcli"_s}, {u"ultped"_s, u"nasctocli"_s});
    // The second date is an entry mask left blank. It is expected in print as __/__/____, beside a
    // first date that was given.
    const QString resumo = textoDoPdf(u"clientes-resumo"_s, ImprimirClientesResumido(clientes, {{}, u"01/01/2026"_s,
                                                                                                  u"  /  /    "_s, true, true, emissao}));
    for (const char *t : {"Relatório de Clientes Resumido", "Cadastrado entre: 01/01/2026 e __/__/____", "CPF/CNPJ",
                          "DELTA", "GAMA", "TETA", "EMISSÃO: 04/05/2026 10:00:00"})
        EXPECT_TRUE(resumo.contains(QString::fromUtf8(t))) << t << "\n" << resumo.toStdString();
    const QString fichas = textoDoPdf(u"clientes-fichas"_s, ImprimirFichasDeClientes(clientes, emissao));
    for (const char *t : {"RELAÇÃO DE CLIENTES - MODELO FICHA", "CLIENTE", "DELTA", "TETA", "LONDRINA", "PÁGINA: 1"})
        EXPECT_TRUE(fichas.contains(QString::fromUtf8(t))) << t << "\n" << fichas.toStdString();

    // The expected total and first name are taken from the result itself. This checks that the
    // printout repeats them; whether they are right is checked in the ranking test.
    const RankingDeVendas r = ConsultarRanking(db(), {de, ate});
    const QString ranking = textoDoPdf(u"ranking"_s, ImprimirRanking(r, u"05/03/2026"_s, u"20/04/2026"_s, emissao));
    for (const QString &t : {u"RANKING DE VENDAS"_s, u"PERIODO DE 05/03/2026 A 20/04/2026"_s, r.total.toString(2),
                             r.linhas.first().deven})
        EXPECT_TRUE(ranking.contains(t)) << t.toStdString() << "\n" << ranking.toStdString();

    const FaturamentoPorFornecedor fo = ConsultarPorFornecedor(db(), {de, ate, {}});
    const QString fornecedores = textoDoPdf(u"fornecedores"_s, ImprimirPorFornecedor(fo, emissao));
    for (const QString &t : {u"FATURAMENTO POR FORNECEDOR"_s, u"FORNECEDOR A"_s, fo.totalVendas.toString(2),
                             fo.totalCusto.toString(2)})
        EXPECT_TRUE(fornecedores.contains(t)) << t.toStdString() << "\n" << fornecedores.toStdString();

    // A credit with order, percentage and salesperson, so that the columns of the statement have
    // something to print: 25 is 2.5 % of 1000, and salesperson 2 must appear by name as BRUNO.
    db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, datalan, valorcom, percom, totven, st, nrven, empven, cdven) "
                 "VALUES (1, 10, 1, '2026-03-10 10:00:00', 25, 2.5, 1000, 'C', 1000, 1, 2)"_s);
    FiltroDaComissao fc;
    fc.cliente = 10;
    fc.empresaDoCliente = 1;
    // Customer and period are captions handed to the printout. The filter itself has no dates, so
    // the period text does not limit the entries.
    const QString extrato = textoDoPdf(u"extrato"_s, ImprimirExtratoDaComissao(ConsultarComissao(db(), fc), u"10 - ALFA"_s,
                                                                             u"01/03/2026 - 31/03/2026"_s, emissao));
    for (const char *t : {"Extrato de Bonificação", "Cliente: 10 - ALFA", "Período: 01/03/2026 - 31/03/2026", "1.000,00",
                          "25,00", "BRUNO", "Nr. Pedido", "Emissão", "Vl. Total", "Vl. do Bônus", "Vl. Bônus Pago",
                          "Saldo liberado", "Comissão(%)", "Vendedor", "2,50", "10/03/2026", "Pedidos", "Página: 1",
                          "Impresso em: 04/05/2026 10:00:00", "Sistema Vendrix"})
        EXPECT_TRUE(extrato.contains(QString::fromUtf8(t))) << t << "\n" << extrato.toStdString();

    // The releases' report, landscape, with its own columns.
    db().command(u"UPDATE t_vendas SET pdesc_v = 9 WHERE nrven_v = 1007 AND cdemp_v = 2"_s);
    // With the 9 % just stored, order 1007 is past its maximum of 7.5 %, and this release makes it
    // the one row expected below.
    db().command(u"INSERT INTO t_desb (cdemp, data, cdcli, nrven, empven, empcli, limite, usuario) VALUES "
                 "(2, '2026-03-12 10:00:00', (SELECT cdcli_v FROM t_vendas WHERE nrven_v = 1007 AND cdemp_v = 2), 1007, 2, "
                 "1, '500,00', 'LIBERADOR')"_s);
    const QList<QVariantMap> liberados =
        fat::ParaImpressao(ler(PedidosDesbloqueados(db(), {})), {u"totven_v"_s, u"pdesc_v"_s, u"descmax"_s}, {u"data"_s});
    ASSERT_EQ(liberados.size(), 1);
    const report::Document docLiberados =
        ImprimirPedidosDesbloqueados(liberados, {u" - "_s, u"01/03/2026 - 31/03/2026"_s, emissao});
    ASSERT_GE(docLiberados.pageCount(), 1);
    EXPECT_GT(docLiberados.pages[0].sizeMm.width(), docLiberados.pages[0].sizeMm.height()) << "landscape";
    const QString lib = textoDoPdf(u"desbloqueados"_s, docLiberados);
    // No company was chosen, so the caption passed is a dash between blanks; it must still be
    // printed after its label.
    for (const char *t : {"Relatório de Pedidos desbloqueados", "Página: 1", "Empresa: - ", "Período: 01/03/2026 - 31/03/2026",
                          "Data", "Usuário", "Cliente", "Pedido", "Vlr - Total", "Desc. Max(%)", "Desc. (%)", "Limite",
                          "LIBERADOR", "1007", "500,00", "Sistema Vendrix", "Impresso em: 04/05/2026"})
        EXPECT_TRUE(lib.contains(QString::fromUtf8(t))) << t << "\n" << lib.toStdString();

    // The authorising user stored in usuautdesc is what brings an order into this report. The
    // filter passed is empty, so the company in the heading is a caption.
    db().command(u"UPDATE t_vendas SET usuautdesc = 'GERENTE' WHERE nrven_v = 1009"_s);
    const QList<QVariantMap> descontos = fat::ParaImpressao(ler(DescontosAutorizados(db(), {})), {u"totven_v"_s, u"pdesc_v"_s},
                                                            {u"emissao"_s});
    const QString ger = textoDoPdf(u"descontos"_s, ImprimirDescontosAutorizados(descontos, {u"2 - NORTE"_s,
                                                                                           u"01/03/2026 - 31/03/2026"_s, emissao}));
    for (const char *t : {"Relatório de Pedidos desbloqueados pelo Gerente", "Página: 1", "Empresa: 2 - NORTE",
                          "Período: 01/03/2026 - 31/03/2026", "1009", "GERENTE", "Sistema Vendrix", "Impresso em: 04/05/2026"})
        EXPECT_TRUE(ger.contains(QString::fromUtf8(t))) << t << "\n" << ger.toStdString();

    const ConsultaPaginada porBairro = FaturamentoPorLocal(db(), {FiltroPorLocal::Agrupar::Bairro, {}, u"CURITIBA"_s, {}, de, ate});
    // The third total, at index 2, is the amount billed. It must appear in the print as the sum
    // under the districts.
    const QVariantList totais = LerTotais(db(), porBairro);
    const QString bairros = textoDoPdf(u"bairros"_s, ImprimirFaturamentoPorLocal(FiltroPorLocal::Agrupar::Bairro,
                                                                                 fat::ParaImpressao(ler(porBairro), {u"total"_s}),
                                                                                 {u"05/03/2026 - 20/04/2026"_s, u"CURITIBA"_s, emissao}));
    for (const QString &t : {u"FATURAMENTO POR BAIRRO"_s, u"PERÍODO: 05/03/2026 - 20/04/2026"_s, u"CIDADE: CURITIBA"_s,
                             u"BATEL"_s, dinheiro(totais.value(2)).toString(2)})
        EXPECT_TRUE(bairros.contains(t)) << t.toStdString() << "\n" << bairros.toStdString();

    // The period is passed with two blanks after "de" and looked for with one, because the text
    // read back is folded.
    const QString produtos = textoDoPdf(
        u"produtos"_s, ImprimirProdutosPorCliente(fat::ParaImpressao(ler(ProdutosPorCliente(db(), {u"200"_s, de, ate})),
                                                                     {u"quantidade"_s}),
                                                  u"Produto: 200 AREIA"_s, u"Período de  05/03/2026 até 20/04/2026"_s, u"M3"_s,
                                                  emissao));
    for (const char *t : {"Produtos x Clientes", "Produto: 200 AREIA", "Período de 05/03/2026 até 20/04/2026", "M3",
                          "emissão: 04/05/2026 10:00:00", "Total:"})
        EXPECT_TRUE(produtos.contains(QString::fromUtf8(t))) << t << "\n" << produtos.toStdString();
    EXPECT_FALSE(produtos.contains(u"Emissão:"_s)) << "the caption of the printing moment in lower case\n" << produtos.toStdString();
}

// The three billing printouts read back whole over orders of their own
// month: two customers of two cities and districts with totals that differ,
// one emission stamp each, the customer list's "PÁGINA:" and footer.
TEST_P(RelatoriosDeFaturamentoTest, BillingPrintoutsByCustomerPlaceAndSalespersonReadWhole)
{
    const QDateTime emissao(QDate(2026, 8, 3), QTime(11, 15, 20));
    // ALFA has two orders, 300.50 + 99.25 = 399.75, and DELTA has one of 1200.00, together
    // 1599.75. One of the orders has no nota, so a row with an empty column is printed as well.
    const struct
    {
        int nrven, cdcli;
        const char *total;
        QVariant nota;
    } vendas[] = {{7001, 10, "300.50", u"4401"_s}, {7002, 10, "99.25", QVariant()}, {7003, 13, "1200.00", u"4403"_s}};
    // The orders are effective on the day after their emission, so the two date columns of the
    // salesperson's report cannot be mistaken for each other.
    for (const auto &v : vendas)
        db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, dtefetiv, cdcli_v, empcli, cdven_v, status_v, "
                     "restringe_v, totven_v, totpro_v, vdesc_v, comven_v, nrnfven_v) VALUES (?, 1, '2026-07-10 10:00:00', "
                     "'2026-07-11 09:00:00', ?, 1, 2, 'E', 'N', ?, ?, 0, ?, ?)"_s,
                     {v.nrven, v.cdcli, QString::fromLatin1(v.total), QString::fromLatin1(v.total),
                      (m(v.total) * 3 / 100).toVariant(), v.nota});
    // July 2026 holds none of the seeded orders, which is why the totals below can be literals.
    const QDate jd(2026, 7, 1), ja(2026, 7, 31);

    FiltroPorCliente pc;
    pc.de = jd;
    pc.ate = ja;
    const QString cli = textoDoPdf(u"por-cliente"_s, ImprimirFaturamentoPorCliente(
                                                         fat::ParaImpressao(ler(FaturamentoPorCliente(db(), pc)), {u"total"_s},
                                                                            {u"ultcontato"_s}),
                                                         u"01/07/2026 - 31/07/2026"_s, emissao));
    // A row is matched from the code to the district in one run, so the order of the columns is
    // checked along with the values.
    for (const char *t : {"FATURAMENTO POR CLIENTE", "PERÍODO 01/07/2026 - 31/07/2026", "EMISSÃO 03/08/2026 11:15:20",
                          "CÓDIGO NOME DDD FONE CIDADES PEDIDOS TOTAL BAIRRO", "13 DELTA LONDRINA 1 1.200,00 GLEBA",
                          "10 ALFA CURITIBA 2 399,75 CENTRO", "CLIENTES 2", "1.599,75"})
        EXPECT_TRUE(cli.contains(QString::fromUtf8(t))) << t << "\n" << cli.toStdString();
    EXPECT_EQ(cli.count(u"EMISSÃO"_s), 1) << cli.toStdString();
    EXPECT_LT(cli.indexOf(u"DELTA"_s), cli.indexOf(u"ALFA"_s)) << "the larger total first";

    FiltroPorLocal pl;
    pl.agrupar = FiltroPorLocal::Agrupar::Cidade;
    pl.de = jd;
    pl.ate = ja;
    // The second member of the heading data is a state when the places are cities and a city when
    // they are districts. The caption has to follow the grouping.
    const QString cid = textoDoPdf(u"por-cidade"_s, ImprimirFaturamentoPorLocal(
                                                        FiltroPorLocal::Agrupar::Cidade,
                                                        fat::ParaImpressao(ler(FaturamentoPorLocal(db(), pl)), {u"total"_s}),
                                                        {u"01/07/2026 - 31/07/2026"_s, u"PR"_s, emissao}));
    EXPECT_TRUE(cid.contains(u"U.F: PR"_s)) << "the state the cities were filtered by\n" << cid.toStdString();
    EXPECT_FALSE(cid.contains(u"CIDADE: PR"_s)) << cid.toStdString();
    // CURITIBA shows 2 orders of 1 customer, so the two counts cannot be exchanged unnoticed.
    for (const char *t : {"FATURAMENTO POR CIDADE", "EMISSÃO: 03/08/2026 11:15:20", "CIDADE PEDIDOS CLIENTES TOTAL",
                          "LONDRINA 1 1 1.200,00", "CURITIBA 2 1 399,75", "1.599,75"})
        EXPECT_TRUE(cid.contains(QString::fromUtf8(t))) << t << "\n" << cid.toStdString();
    EXPECT_EQ(cid.count(u"EMISSÃO"_s), 1) << cid.toStdString();

    // The seed assigns customers 14 and 15 to salesperson 3.
    FiltroDosClientesDoVendedor cv;
    cv.vendedor = 3;
    const QString filtro = u"TODOS OS CLIENTES DO CONSULTOR 003 CARLA"_s;
    const QString lista = textoDoPdf(u"clientes-do-vendedor"_s, ImprimirClientesDoVendedor(
                                                                    fat::ParaImpressao(ler(ClientesDoVendedor(db(), cv))),
                                                                    filtro, emissao));
    for (const QString &t : {u"RELAÇÃO DE CLIENTES POR VENDEDOR"_s, filtro, u"PÁGINA: 1"_s,
                             u"EMISSÃO: 03/08/2026 11:15:20"_s, u"CÓDIGO NOME Endereço DDD FONE FAX"_s,
                             u"14 EPSILON"_s, u"CENTRO CURITIBA PR"_s, u"15 ZETA"_s, u"ZONA 7 MARINGA PR"_s,
                             u"Sistema Vendrix"_s})
        EXPECT_TRUE(lista.contains(t)) << t.toStdString() << "\n" << lista.toStdString();
    EXPECT_EQ(lista.count(u"EMISSÃO"_s), 1) << lista.toStdString();
    EXPECT_FALSE(lista.contains(u"Página#"_s)) << lista.toStdString();

    const QString fat2 = textoDoPdf(u"faturamento-do-vendedor"_s, ImprimirFaturamentoDoVendedor(
                                                                      fat::ParaImpressao(ler(FaturamentoDoVendedor(db(), 2, jd, ja)),
                                                                                         {u"totven_v"_s, u"custo"_s, u"pcomven"_s, u"comven_v"_s},
                                                                                         {u"emisven_v"_s, u"dtefetiv"_s}),
                                                                      u"002 BRUNO de: 01/07/2026 à 31/07/2026"_s, emissao));
    // The commissions are stored as 3 % without rounding: 9.015, 2.9775 and 36. The first is
    // printed as 9,02, but the sum of 47.9925 is printed as 47,99. Adding amounts already rounded
    // would give 48,00.
    for (const char *t : {"RELATÓRIO DE FATURAMENTO POR VENDEDOR", "VENDEDOR 002 BRUNO de: 01/07/2026 à 31/07/2026",
                          "PEDIDO EMISSAO EFETIV CLIENTE TOTAL % COM VLR COM PAGAMENTO NOTA AT",
                          "7001 10/07/26 11/07/26 ALFA 300,50 3,00 9,02", "4401", "7003 10/07/26 11/07/26 DELTA 1.200,00 3,00 36,00",
                          "1.599,75", "47,99"})
        EXPECT_TRUE(fat2.contains(QString::fromUtf8(t))) << t << "\n" << fat2.toStdString();
    // The column heading EMISSAO is written without the tilde and does not add to this count.
    EXPECT_EQ(fat2.count(u"EMISSÃO"_s), 1) << fat2.toStdString();
}

// Counts print with their thousands and to the right, as the money beside
// them; the customer list's title and filter line sit in the middle of a
// framed header, the filter line and the footer in italics.
TEST_P(RelatoriosDeFaturamentoTest, BillingPrintoutsAlignTheirCountsAndCentreTheCustomerListsHeader)
{
    const QDateTime emissao(QDate(2026, 8, 3), QTime(11, 15, 20));
    // Asks the document's item for its alignment, which the text of a PDF does not tell. A text
    // that is not found gives false, so a number in the wrong format fails the same check.
    const auto direita = [](const report::Document &d, const QString &texto) {
        const report::DisplayItem *i = d.pages.value(0).findText(texto);
        return i ? bool(i->alignment & Qt::AlignRight) : false;
    };
    // Rows made up by hand, with one count above a thousand. The expected sum is 98765.40 + 12.35
    // = 98777.75.
    const QList<QVariantMap> clientes{
        {{u"cdcli"_s, u"31"_s}, {u"decli"_s, u"OMEGA"_s}, {u"dddcli"_s, u"43"_s}, {u"fonecli"_s, u"33334444"_s},
         {u"cidcli"_s, u"LONDRINA"_s}, {u"qtde"_s, u"1234"_s}, {u"total"_s, u"98765.40"_s}, {u"baicli"_s, u"GLEBA"_s}},
        {{u"cdcli"_s, u"32"_s}, {u"decli"_s, u"SIGMA"_s}, {u"dddcli"_s, u"41"_s}, {u"fonecli"_s, u"32221111"_s},
         {u"cidcli"_s, u"CURITIBA"_s}, {u"qtde"_s, u"7"_s}, {u"total"_s, u"12.35"_s}, {u"baicli"_s, u"BATEL"_s}}};
    const report::Document cli = ImprimirFaturamentoPorCliente(clientes, u"01/07/2026 - 31/07/2026"_s, emissao);
    for (const QString &t : {u"1.234"_s, u"7"_s, u"98.765,40"_s, u"98.777,75"_s})
        EXPECT_TRUE(direita(cli, t)) << t.toStdString();
    EXPECT_NEAR(cli.pages.value(0).sizeMm.width(), 210, 0.1);
    EXPECT_NEAR(cli.pages.value(0).sizeMm.height(), 297, 0.1);

    // The printout adds up the columns itself: 1234 + 9 = 1243 orders and 56 + 3 = 59 customers.
    const QList<QVariantMap> locais{
        {{u"local"_s, u"LONDRINA"_s}, {u"peds"_s, u"1234"_s}, {u"clientes"_s, u"56"_s}, {u"total"_s, u"98765.40"_s}},
        {{u"local"_s, u"CURITIBA"_s}, {u"peds"_s, u"9"_s}, {u"clientes"_s, u"3"_s}, {u"total"_s, u"12.35"_s}}};
    // Both groupings print the same rows, so the same texts must be found at the right in each.
    for (const auto agrupar : {FiltroPorLocal::Agrupar::Bairro, FiltroPorLocal::Agrupar::Cidade}) {
        const report::Document loc = ImprimirFaturamentoPorLocal(agrupar, locais, {u"01/07/2026 - 31/07/2026"_s, QString(), emissao});
        for (const QString &t : {u"1.234"_s, u"56"_s, u"9"_s, u"3"_s, u"1.243"_s, u"59"_s, u"98.777,75"_s})
            EXPECT_TRUE(direita(loc, t)) << t.toStdString();
        // On Letter, upright; the customer ranking on A4.
        EXPECT_NEAR(loc.pages.value(0).sizeMm.width(), 215.9, 0.1);
        EXPECT_NEAR(loc.pages.value(0).sizeMm.height(), 279.4, 0.1);
    }

    // A long line, so that centring is tried on more than a short caption.
    const QString filtro = u"TODOS OS CLIENTES DO CONSULTOR 003 CARLA DA CIDADE DE LONDRINA"_s;
    const report::Document lista = ImprimirClientesDoVendedor(
        {{{u"cdcli"_s, u"31"_s}, {u"decli"_s, u"OMEGA"_s}, {u"endcli"_s, u"RUA A 10"_s}, {u"baicli"_s, u"GLEBA"_s},
          {u"cidcli"_s, u"LONDRINA"_s}, {u"estcli"_s, u"PR"_s}}},
        filtro, emissao);
    const report::DisplayPage &pagina = lista.pages.value(0);
    EXPECT_NEAR(pagina.sizeMm.width(), 297, 0.1) << "A4 lying";
    const double meio = pagina.sizeMm.width() / 2;
    // Two things make a text centred: its alignment inside its rectangle, and a rectangle whose
    // centre lies at the middle of the page. Either without the other would leave the text off
    // centre.
    for (const QString &t : {u"RELAÇÃO DE CLIENTES POR VENDEDOR"_s, filtro}) {
        const report::DisplayItem *i = pagina.findText(t);
        // The item is read through the pointer below, so a text that was not found must stop the
        // test here.
        ASSERT_TRUE(i) << t.toStdString();
        EXPECT_TRUE(i->alignment & Qt::AlignHCenter) << t.toStdString();
        EXPECT_NEAR(i->rect.center().x(), meio, 0.5) << t.toStdString();
        // One comparison serves both texts: the title must be upright and the filter line in
        // italics.
        EXPECT_EQ(i->font.italic(), t == filtro) << t.toStdString();
    }
    const report::DisplayItem *rodape = pagina.findText(u"Sistema Vendrix"_s);
    ASSERT_TRUE(rodape);
    EXPECT_TRUE(rodape->font.italic());
    bool moldura = false;
    // One rectangle with a pen width above zero in the header band is enough. A rectangle without
    // a pen draws no frame line and does not count.
    for (const report::DisplayItem *i : pagina.itemsOfBand(u"cabecalho"_s))
        moldura = moldura || (i->kind == report::DisplayItem::Kind::Rect && i->penWidth > 0);
    EXPECT_TRUE(moldura) << "the framed header";
}

TEST_P(RelatoriosDeFaturamentoTest, CustomerExportCarriesItsLabelsAndTheRegistrationDate)
{
    // Customer 12 is the one registered on this day, so the sheet has a single row of data.
    FiltroDeClientes f;
    f.de = f.ate = QDate(2026, 1, 3);
    f.porValidade = true; // the export still filters on the registration date
    const PaginaDaConsulta p = ler(ExportacaoDeClientes(db(), f));
    // Titles and cells are both built from ColunasDaExportacao(), so they share one order and the
    // indexes used below hold for either row.
    TabelaExportada t;
    for (const ColunaDaGrade &c : ColunasDaExportacao())
        t.titulos << c.titulo;
    for (int i = 0; i < p.linhas.size(); ++i) {
        QList<QVariant> linha;
        for (const ColunaDaGrade &c : ColunasDaExportacao())
            linha << fat::ValorParaPlanilha(p.valor(i, c.campo), c.formato);
        t.linhas << linha;
    }
    // The directory is removed when the test ends, so the file has to be read back before that.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"clientes.xlsx"_s);
    PlanilhaXlsx::gravar(arquivo, t);
    // A separate program reads the sheet, so the writer is not checked with its own code.
    QProcess py;
    py.start(u"/usr/bin/python3"_s, {QStringLiteral(VX_XLSX_CHECKER), arquivo});
    // A checker that cannot start or takes over a minute stops the test, as there would be no
    // output worth reading.
    ASSERT_TRUE(py.waitForFinished(60000));
    // Output that is not valid JSON turns into an empty array and not into an error; the size
    // check that follows catches it.
    const QJsonArray linhas = QJsonDocument::fromJson(py.readAllStandardOutput()).object().value(u"rows"_s).toArray();
    // The row of titles and the row of customer 12. The checker's error output is added to the
    // message to explain a wrong count.
    ASSERT_EQ(linhas.size(), 2) << py.readAllStandardError().toStdString() << p.linhas.size();
    const QJsonArray titulos = linhas.at(0).toArray();
    // A cell is itself an array, and its value is the second element.
    EXPECT_EQ(titulos.at(0).toArray().at(1).toString(), u"Dia"_s);
    EXPECT_EQ(titulos.at(3).toArray().at(1).toString(), u"Descrição"_s);
    EXPECT_EQ(titulos.at(29).toArray().at(1).toString(), u"Ultima Venda"_s);
    EXPECT_EQ(titulos.at(30).toArray().at(1).toString(), u"Código"_s);
    // GAMA is customer 12; the 500 read below is the credit limit that the seed gives to codes
    // under 13.
    const QJsonArray gama = linhas.at(1).toArray();
    EXPECT_EQ(gama.at(3).toArray().at(1).toString(), u"GAMA"_s);
    EXPECT_EQ(gama.at(30).toArray().at(1).toDouble(), 12);
    EXPECT_EQ(gama.at(26).toArray().at(1).toDouble(), 500);
}

// Runs each TEST_P above once per engine, so the queries and the literal figures must hold on both
// SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, RelatoriosDeFaturamentoTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
