/*
 * Checks the sales ranking and its totals against a small database, on SQLite and on PostgreSQL,
 * then the period buttons and the rounding rules without any database. Most database tests start
 * from the January filter, change the rows or the filter, and compare either with figures worked
 * out by hand or with a second reading of the same data. In those comparisons the statement over
 * the view is the reference that the base tables, the ranges of sales and the pages must match row
 * for row. Pages are followed by handing the last row's key to the next read. Helpers that alter
 * rows must run before the reading that serves as the reference, since both sides have to see the
 * same data.
 */
#include "tests/sales/reports/rankings/RankingFixture.h"

#include "sales/reports/FaturamentoERanking.h"
#include "sales/reports/ModeloDoRanking.h"

#include "core/db/InterrupcaoDaConsulta.h"
#include "core/db/LeituraEmFatias.h"
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "tests/support/EsperaNaTela.h"

#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <atomic>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace vx;
using namespace vx::sales::relatorios;

namespace {

// The starting filter of most tests: only the period is set, so whatever a test adds is the single
// cause of a different total. The end day counts in full, as the sale of 31 January is part of the
// 58,50.
FiltroDoFaturamento Janeiro()
{
    FiltroDoFaturamento f;
    f.inicio = QDate(2026, 1, 1);
    f.fim = QDate(2026, 1, 31);
    return f;
}

// Takes amounts as the screens write them, with a decimal comma and a point for thousands, as in
// "1.234,56". The result of the parse is dereferenced without a check, so the text must be a valid
// amount.
Currency R(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

// Adds nothing to the fixture. It gives the tests of this suite a name of their own, which the
// instantiation further down runs once per engine.
class RankingDbTest : public test::RankingTest
{
};

// The list read one row a page, each page after the last row's keys (up to
// ten): "code:column" of each row.
QStringList LinhaALinha(Session &sessao, const ConsultaPaginada &q, const QString &coluna)
{
    QStringList ordem;
    QVariantList depois;
    // Ten turns bound the loop: a key that failed to move past its row would give a list with
    // repeated rows, which the comparison reports, and not a test that hangs.
    for (int i = 0; i < 10; ++i) {
        const PaginaDaConsulta p = LerPagina(sessao, q, depois, 1);
        if (p.linhas.isEmpty())
            break;
        ordem << p.valor(0, u"CODIGO"_s).toString() + u':' + p.valor(0, coluna).toString();
        // The key is taken from the row just read, under the column names of that same page.
        // Reading the next page from a key, not from an offset, is what these lists are meant to
        // prove.
        depois = q.ChaveDe(p.colunas, p.linhas.first());
    }
    return ordem;
}

TEST_P(RankingDbTest, JanuaryTotalsCostTaxesAndResultLine)
{
    // January holds three sales: 25,50 on the 5th (20,00 + 15,50 less a return of 10,00), 10,00 on
    // the 10th and 23,00 on the 31st, together 58,50. The return is already off the total and is
    // shown apart as well.
    const TotaisDoFaturamento t = LerTotais(db(), Janeiro());
    EXPECT_EQ(t.total, R("58,50"));
    EXPECT_EQ(t.devolucoes, R("10,00"));
    EXPECT_EQ(t.custo, R("20,00"));
    EXPECT_EQ(t.comissao, R("3,55"));
    EXPECT_EQ(t.custoOp, R("0,30"));
    EXPECT_EQ(t.icms, R("0,50"));
    EXPECT_EQ(t.Impostos(), R("0,50"));
    // 20,00 of cost + 3,55 of commission + 0,30 of operating cost + 0,50 of taxes = 24,35, which
    // leaves 58,50 − 24,35 = 34,15 as the result.
    EXPECT_EQ(t.CustoTotal(), R("24,35"));
    // (58,50 ÷ 24,35 − 1) × 100 = 140,2464…
    EXPECT_EQ(t.Resultado(), u"34,15 = 140,25%"_s);
    EXPECT_EQ(t.itens, 4);
    EXPECT_EQ(t.pedidos, 3);
    EXPECT_EQ(t.clientes, 2);
    // Total − cost − operating cost − federal taxes − ICMS + credit.
    EXPECT_EQ(t.LucroReal(), u"37,70"_s);
}

TEST_P(RankingDbTest, AMonthWithoutSalesShowsZero)
{
    FiltroDoFaturamento f = Janeiro();
    // One day without sales. The sums over no lines must come out as zero, and the result line
    // must leave out its percentage, as there is no cost to divide by.
    f.inicio = f.fim = QDate(2025, 6, 1);
    const TotaisDoFaturamento t = LerTotais(db(), f);
    EXPECT_TRUE(t.total.isZero());
    EXPECT_EQ(t.Resultado(), u"0,00"_s);
    // No sales means no rows at all, not one row of zeros.
    EXPECT_TRUE(LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::Fornecedor, f), {}, 10).linhas.isEmpty());
}

struct CasoDeFiltro
{
    const char *nome;
    // Changes a filter that already holds the period, so a case may also move the dates, as the
    // one of the last day does.
    std::function<void(FiltroDoFaturamento &)> aplicar;
    // The total expected for January, written with the decimal comma. Only the test of each filter
    // compares it; the others that use these cases compare two readings with each other.
    const char *total;
};

// Each filter of the screen alone and some combined, with the total each leaves of January.
const QList<CasoDeFiltro> &CasosDeFiltro()
{
    // A text that begins with a blank is searched anywhere in the field and any other only at its
    // start: " ROZ" finds ARROZ while "ROZ" finds nothing. The characters that LIKE treats
    // specially must count as themselves: "S_CO" would find SUCO if the underscore stood for any
    // letter, and " 1%" would find the description with 100% if the percent sign stood for any
    // text.
    static const QList<CasoDeFiltro> casos{
        {"todas", [](FiltroDoFaturamento &) {}, "58,50"},
        {"empresa 1", [](FiltroDoFaturamento &f) { f.empresa = 1; }, "48,50"},
        {"empresa 2", [](FiltroDoFaturamento &f) { f.empresa = 2; }, "10,00"},
        {"vendedor 6", [](FiltroDoFaturamento &f) { f.vendedor = 6; }, "23,00"},
        {"vendedor 5 por atendimento", [](FiltroDoFaturamento &f) { f.vendedor = 5; f.comPorAtd = true; }, "35,50"},
        {"cliente 7", [](FiltroDoFaturamento &f) { f.cliente = 7; }, "35,50"},
        {"produto 10", [](FiltroDoFaturamento &f) { f.produto = 10; }, "20,00"},
        {"fornecedor 2", [](FiltroDoFaturamento &f) { f.fornecedor = 2; }, "30,50"},
        {"grupo 2", [](FiltroDoFaturamento &f) { f.grupo = 2; }, "23,00"},
        {"tipo 1", [](FiltroDoFaturamento &f) { f.tipoDePagamento = 1; }, "35,50"},
        {"tipo 1 não constar", [](FiltroDoFaturamento &f) { f.tipoDePagamento = 1; f.naoConstarTipo = true; }, "23,00"},
        {"descrição começa", [](FiltroDoFaturamento &f) { f.descricao = u"arr"_s; }, "20,00"},
        {"descrição contém", [](FiltroDoFaturamento &f) { f.descricao = u" ROZ"_s; }, "20,00"},
        {"descrição sem o branco", [](FiltroDoFaturamento &f) { f.descricao = u"ROZ"_s; }, "0,00"},
        {"aspa e por cento", [](FiltroDoFaturamento &f) { f.descricao = u" D'UVA 100%"_s; }, "15,00"},
        {"por cento não é coringa", [](FiltroDoFaturamento &f) { f.descricao = u" 1%"_s; }, "0,00"},
        {"sublinhado não é coringa", [](FiltroDoFaturamento &f) { f.descricao = u"S_CO"_s; }, "0,00"},
        {"barra invertida não escapa", [](FiltroDoFaturamento &f) { f.descricao = u"\\CAFE"_s; }, "0,00"},
        {"marca", [](FiltroDoFaturamento &f) { f.marca = u"VA"_s; }, "15,00"},
        {"sublinhado na marca não é coringa", [](FiltroDoFaturamento &f) { f.marca = u"V_LE"_s; }, "0,00"},
        {"por cento na marca não é coringa", [](FiltroDoFaturamento &f) { f.marca = u"VA%"_s; }, "0,00"},
        {"cidade começa", [](FiltroDoFaturamento &f) { f.cidadeDoCliente = u"SAO"_s; }, "35,50"},
        {"cidade contém", [](FiltroDoFaturamento &f) { f.cidadeDoCliente = u" PAULO"_s; }, "35,50"},
        {"cidade sem o branco", [](FiltroDoFaturamento &f) { f.cidadeDoCliente = u"PAULO"_s; }, "0,00"},
        {"sublinhado na cidade não é coringa", [](FiltroDoFaturamento &f) { f.cidadeDoCliente = u"S_O"_s; }, "0,00"},
        {"cidade e estado", [](FiltroDoFaturamento &f) { f.cidadeUf = u"CAMPINAS-SP"_s; }, "23,00"},
        {"último dia inteiro", [](FiltroDoFaturamento &f) { f.inicio = QDate(2026, 1, 31); }, "23,00"},
        {"por nota", [](FiltroDoFaturamento &f) { f.porNota = PorNotaFiscal::Cfops; }, "20,00"},
        {"por nota com 5401", [](FiltroDoFaturamento &f) { f.porNota = PorNotaFiscal::CfopsCom5401; }, "30,00"},
        {"combinados", [](FiltroDoFaturamento &f) { f.empresa = 1; f.vendedor = 5; f.grupo = 1; }, "25,50"},
        {"combinados por nota",
         [](FiltroDoFaturamento &f) { f.cliente = 7; f.porNota = PorNotaFiscal::CfopsCom5401; f.tipoDePagamento = 1; },
         "30,00"},
    };
    // The list is a local static, so the reference stays valid for the whole run and the callers
    // may copy it to append cases of their own.
    return casos;
}

TEST_P(RankingDbTest, EachFilterAloneAndCombined)
{
    const QList<CasoDeFiltro> &casos = CasosDeFiltro();
    for (const CasoDeFiltro &c : casos) {
        // A new filter for each case: a field left over from the case before would narrow this one
        // too.
        FiltroDoFaturamento f = Janeiro();
        c.aplicar(f);
        const TotaisDoFaturamento t = LerTotais(db(), f);
        EXPECT_EQ(t.total.toString(2), QString::fromLatin1(c.total)) << c.nome;
        // The ranking of the same filter adds up to its total, to the cent.
        Currency soma;
        // The rows are read in one page of up to 100, so the sum covers the whole ranking only
        // while it has no more customers than that.
        const PaginaDaConsulta p = LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::Cliente, f), {}, 100);
        for (int r = 0; r < p.linhas.size(); ++r)
            soma += Currency::fromRaw(p.valor(r, u"TOTAL"_s).toLongLong());
        // TOTAL comes from the statement as a whole number of ten-thousandths, hence fromRaw:
        // 225000 is 22,50. The sum is therefore exact and can be compared for equality.
        EXPECT_EQ(soma, t.total) << c.nome;
    }
}

// Rows with each value as text.
QList<QStringList> ComoTexto(const QList<QVariantList> &linhas)
{
    // A null gets a mark of its own, since toString gives an empty text for it as well as for a
    // blank value, and a reading that turned one into the other would go unnoticed. Text also lets
    // the rows be compared when two statements return a number under different types.
    QList<QStringList> r;
    for (const QVariantList &l : linhas) {
        QStringList t;
        for (const QVariant &v : l)
            t << (v.isNull() ? u"<nulo>"_s : v.toString());
        r << t;
    }
    return r;
}

// Every row of a statement, each value as text.
QList<QStringList> TodasAsLinhas(Session &s, const ConsultaPaginada &c)
{
    // The limit stands for "all of them": it is far above the rows of the test data, and rows past
    // it would be left out without a word.
    return ComoTexto(LerPagina(s, c, {}, 100000).linhas);
}

// Every row of a statement read `tamanho` rows a page, each page after
// the last row of the one before, as the grids read them.
QList<QStringList> EmPaginas(Session &s, const ConsultaPaginada &c, int tamanho)
{
    // Ends at the first page that comes back short. Four rows by two are read as 2, 2 and 0, so a
    // list that fills its last page costs one more read. The size must be at least 1: the key is
    // taken from the last row, which exists only in a page that came back full. The loop has no
    // limit of turns and relies on the key moving on.
    QList<QStringList> linhas;
    QVariantList depois;
    for (;;) {
        const PaginaDaConsulta p = LerPagina(s, c, depois, tamanho);
        linhas << ComoTexto(p.linhas);
        if (p.linhas.size() < tamanho)
            return linhas;
        depois = c.ChaveDe(p.colunas, p.linhas.last());
    }
}

// The totals' statement's row, read from the view or from the base tables.
QVariantList LinhaDosTotais(Session &s, const FiltroDoFaturamento &f, OrigemDasLinhas o)
{
    // The values bound to the statement come together with its text and have to be passed with it
    // in the same order.
    const auto [sql, valores] = ConsultaDosTotais(s.dialect(), f, o);
    QSqlQuery q = s.exec(sql, valores);
    // The fields of all the rows go into one flat list. The callers expect 16 fields, so a second
    // row shows up as a wrong size and not as a silent extra.
    QVariantList l;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            l << q.value(i);
    return l;
}

void Executar(Session &s, std::initializer_list<const char *> comandos)
{
    // The commands run in the order given, which matters when one changes what the next reads. The
    // text goes through Latin-1, so the statements here keep to plain ASCII.
    for (const char *sql : comandos)
        s.command(QString::fromLatin1(sql));
}

// What the fixture leaves out: card fees (recorded and the type's),
// balances, a service, a discount with cents to round, invoice ICMS, a
// group commission and a line by another salesperson.
void ComOQueOFixtureDeixaDeFora(Session &s)
{
    // The balances differ by product (4 for product 10, 5 for product 20), so a balance joined to
    // the wrong product shows. The discount of 7,33 % takes the line of 15,50 to 14,36385, which
    // forces a rounding to cents.
    Executar(s, {"UPDATE T_TPGTO SET TAXA_ADM = 2.5 WHERE CDTPG = 2",
                 "UPDATE T_PGCAIXA SET TAXA_PG = 1.75 WHERE REGISTRO = 1",
                 "UPDATE T_SALDOIT SET SALDO = 3 + CDITEM / 10",
                 "UPDATE T_ITENS SET SERVICOSN = 'S' WHERE CDITEM = 40",
                 "UPDATE T_ITSVEN SET PERDES_IV = 7.33, ICMSNTF = 18 WHERE REGISTRO = 2",
                 "UPDATE T_ITSVEN SET CDVEN_IV = 6 WHERE REGISTRO = 3",
                 "UPDATE T_VENDE SET TPCOMVEN = 'G' WHERE CDVEN = 6",
                 "UPDATE T_GRITENS SET PERCCOMGRU = 3.5 WHERE CDGRU = 2"});
}

// The filter cases and the drill-downs, which name one member of a ranking.
QList<CasoDeFiltro> CasosComOsMembros()
{
    // Starts from a copy, as the shared list must keep to the cases that have a known total. A
    // product member is named by code and company, a city by its text and a salesperson by code,
    // so the three cases cover the kinds of key a member can have. Their own total is not
    // compared.
    QList<CasoDeFiltro> casos = CasosDeFiltro();
    casos.append({"membro produto", [](FiltroDoFaturamento &f) { f.membro = Dimensao::Produto; f.codigoDoMembro = 10; f.empresaDoMembro = 1; }, ""});
    casos.append({"membro cidade", [](FiltroDoFaturamento &f) { f.membro = Dimensao::Cidade; f.codigoDoMembro = u"CAMPINAS"_s; }, ""});
    casos.append({"membro vendedor por atendimento", [](FiltroDoFaturamento &f) { f.membro = Dimensao::Vendedor; f.codigoDoMembro = 6; f.comPorAtd = true; }, ""});
    return casos;
}

// Reads the names as UTF-8 because some carry accents. The lookup in casoDe decodes them the same
// way; decoding one side as Latin-1 would leave the accented cases without a match.
QStringList NomesDosCasos(const QList<CasoDeFiltro> &casos)
{
    QStringList nomes;
    for (const CasoDeFiltro &c : casos)
        nomes << QString::fromUtf8(c.nome);
    return nomes;
}

// The two comparisons below read every ranking of a filter in several ways:
// each filter case is a test of its own, as all of them in one ran past a
// minute on a loaded machine.
class RankingPorFiltroTest : public RankingDbTest
{
protected:
    // Returns a reference into the list it receives, so the callers pass a static list that
    // outlives the test's use of it.
    const CasoDeFiltro &casoDe(const QList<CasoDeFiltro> &casos) const
    {
        for (const CasoDeFiltro &c : casos)
            if (QString::fromUtf8(c.nome) == caso())
                return c;
        // A function that returns a value cannot use the fatal assertions, so the failure is
        // recorded and the first case is returned to let the test go on. The test still ends as
        // failed, whatever that case gives.
        ADD_FAILURE() << "no filter case " << caso().toStdString();
        return casos.front();
    }
};

// A suite of its own, because its list of cases includes the drill-down members and so differs
// from that of the consultation tests.
class RankingDasTabelasTest : public RankingPorFiltroTest
{
};

TEST_P(RankingDasTabelasTest, TheBaseTablesGiveTheViewsRowsForTheFilterAndEveryRanking)
{
    // Runs before any reading, so that fees, balances, services and group commissions are not zero
    // on both sides. Two readings that both ignored them would otherwise agree.
    ComOQueOFixtureDeixaDeFora(db());
    const Dimensao dimensoes[] = {Dimensao::Fornecedor, Dimensao::Cliente,  Dimensao::Produto,          Dimensao::Grupo,
                                  Dimensao::Vendedor,   Dimensao::Cidade,   Dimensao::FormaDePagamento, Dimensao::TipoDePagamento};
    static const QList<CasoDeFiltro> casos = CasosComOsMembros();
    const CasoDeFiltro &c = casoDe(casos);
    FiltroDoFaturamento f = Janeiro();
    c.aplicar(f);
    // The same filter read from either origin, each field as text, so that the two lists can be
    // compared whole.
    const auto totais = [&](OrigemDasLinhas o) {
        QStringList t;
        for (const QVariant &v : LinhaDosTotais(db(), f, o))
            t << v.toString();
        return t;
    };
    const QStringList daVisao = totais(OrigemDasLinhas::Visao);
    EXPECT_EQ(totais(OrigemDasLinhas::Tabelas), daVisao) << c.nome;
    // Sixteen fields in one row: the twelve amounts and four counts that CamposDosTotais lists. It
    // also rules out two empty readings passing as equal.
    EXPECT_EQ(daVisao.size(), 16) << c.nome;
    for (Dimensao d : dimensoes) {
        // The view's rows are the reference for the two readings of the base tables that follow.
        // The lists are compared in order, so ties between equal totals have to fall the same way
        // in both.
        const auto linhas = TodasAsLinhas(db(), ConsultaDoRanking(dialect(), d, f, OrigemDasLinhas::Visao));
        EXPECT_EQ(TodasAsLinhas(db(), ConsultaDoRanking(dialect(), d, f, OrigemDasLinhas::Tabelas)), linhas)
            << c.nome << " / " << int(d);
        // Counts worked out page by page give the same rows.
        EXPECT_EQ(EmPaginas(db(), ConsultaDoRanking(dialect(), d, f, OrigemDasLinhas::Tabelas), 2), linhas)
            << c.nome << " / " << int(d);
        // Ordered by a distinct count (counted over every member), by the
        // product's name (read for every product) or by another column;
        // the payment types have none of them.
        if (d == Dimensao::TipoDePagamento)
            continue;
        // Pages of three over the tables against one reading of the view, with one descending and
        // two ascending orders. The column ordered by becomes part of the key between pages, so a
        // wrong key would drop or repeat rows here even when the default order is right.
        for (const auto &[coluna, descendente] :
             {std::pair{u"CLIENTES"_s, true}, std::pair{u"NOME"_s, false}, std::pair{u"QTDE"_s, false}})
            EXPECT_EQ(EmPaginas(db(), ConsultaDoRanking(dialect(), d, f, coluna, descendente, OrigemDasLinhas::Tabelas), 3),
                      TodasAsLinhas(db(), ConsultaDoRanking(dialect(), d, f, coluna, descendente, OrigemDasLinhas::Visao)))
                << c.nome << " / " << int(d) << " / " << coluna.toStdString();
    }
    // The list of orders depends on the filter and not on a ranking, so it is compared once per
    // case, outside the loop.
    EXPECT_EQ(TodasAsLinhas(db(), ConsultaDosPedidos(dialect(), f, OrigemDasLinhas::Tabelas)),
              TodasAsLinhas(db(), ConsultaDosPedidos(dialect(), f, OrigemDasLinhas::Visao)))
        << c.nome;
}

// The names come from the same function that fills the list searched by casoDe, so a case added
// there becomes a test without any change here.
INSTANTIATE_TEST_SUITE_P(Filtros, RankingDasTabelasTest,
                         ::testing::ValuesIn(test::dbNamedCases(NomesDosCasos(CasosComOsMembros()))), test::engineName);

// The rows the filter cases above compare take in what the fixture leaves
// out: fees, balances and the group commission.
TEST_P(RankingDbTest, TheComparedFiguresTakeInTheFeesBalancesAndGroupCommission)
{
    ComOQueOFixtureDeixaDeFora(db());
    const TotaisDoFaturamento t = LerTotais(db(), Janeiro());
    // Guards the comparisons above: had these amounts stayed at zero, equal figures from the view
    // and the tables would say nothing about them.
    EXPECT_GT(t.taxaAdm, Currency());
    EXPECT_GT(t.icmsNtf, Currency());
    const PaginaDaConsulta p = LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::Produto, Janeiro()), {}, 10);
    bool comSaldo = false;
    // One product with a balance is enough. The column is looked up by name in the page, so its
    // place in the statement does not matter.
    for (int r = 0; r < p.linhas.size(); ++r)
        comSaldo = comSaldo || p.valor(r, u"SALDO"_s).toDouble() > 0;
    EXPECT_TRUE(comSaldo);
}

// The filter cases and the whole history.
QList<CasoDeFiltro> CasosComTodoOHistorico()
{
    // The added case replaces both dates of the January filter, which brings in the sales of
    // February 2026 as well.
    QList<CasoDeFiltro> casos = CasosDeFiltro();
    casos.append({"the whole history", [](FiltroDoFaturamento &f) { f.inicio = QDate(2000, 1, 1); f.fim = QDate(2100, 12, 31); }, ""});
    return casos;
}

// Fees, an invoice's ICMS and a group commission: amounts the totals add up.
void ComTaxasEComissao(Session &s)
{
    // The invoice ICMS, the card fee and the group commission each rest on a percentage, so they
    // produce fractions below the cent. These are the amounts that a sum taken in parts could
    // round differently from one taken at once.
    Executar(s, {"UPDATE T_TPGTO SET TAXA_ADM = 2.5 WHERE CDTPG = 2",
                 "UPDATE T_ITSVEN SET PERDES_IV = 7.33, ICMSNTF = 18 WHERE REGISTRO = 2",
                 "UPDATE T_VENDE SET TPCOMVEN = 'G' WHERE CDVEN = 6",
                 "UPDATE T_GRITENS SET PERCCOMGRU = 3.5 WHERE CDGRU = 2"});
}

// A discount with cents to round, a product without supplier, a second
// unit and fractions of a unit: what the product ranking adds up.
void ComDescontoEFracoes(Session &s)
{
    // ARROZ goes from 20,00 to 22,50, as 1,25 × 10,00 takes the place of the 10,00 sold by the
    // other company, and FEIJAO from 15,50 to 14,36. Product 40 loses its supplier but has to stay
    // in the ranking of products.
    Executar(s, {"UPDATE T_ITSVEN SET PERDES_IV = 7.33 WHERE REGISTRO = 2",
                 "UPDATE T_ITSVEN SET QTDESOL_IV = 1.25 WHERE REGISTRO = 6",
                 "UPDATE T_ITSVEN SET UNDITEM_IV = 'CX' WHERE REGISTRO = 7",
                 "UPDATE T_ITENS SET CDFOR = NULL WHERE CDITEM = 40"});
}

// Every field of the totals, as text.
QStringList CamposDosTotais(const TotaisDoFaturamento &t)
{
    QStringList l;
    // Four decimals are all that the amounts hold, so a difference of one ten-thousandth is seen
    // here though the screen would hide it.
    for (Currency c : {t.total, t.devolucoes, t.custo, t.comissao, t.custoOp, t.taxaAdm, t.icms, t.pisCofins,
                       t.credIcms, t.tribFed, t.icmsNtf, t.compra})
        l << c.toString(4);
    for (qint64 n : {t.itens, t.pedidos, t.clientes, t.cidades})
        l << QString::number(n);
    return l;
}

TEST_P(RankingDbTest, TheTotalsReadInRangesOfSalesAreTheOneStatementsForEveryFilter)
{
    ComTaxasEComissao(db());
    // The fixture's sales lie in several ranges, and so do its products and customers.
    EXPECT_EQ(LeituraEmFatias(db(), 3).fatias(), isPostgres() ? 1 : 3);
    QList<CasoDeFiltro> casos = CasosComTodoOHistorico();
    casos.append({"membro produto", [](FiltroDoFaturamento &f) { f.membro = Dimensao::Produto; f.codigoDoMembro = 10; f.empresaDoMembro = 1; }, ""});
    for (const CasoDeFiltro &c : casos) {
        FiltroDoFaturamento f = Janeiro();
        c.aplicar(f);
        // One range is the plain statement, and so the reference for the others. The distinct
        // counts are the delicate part: a customer with sales in two ranges must still count once
        // in the sum.
        const QStringList umaSo = CamposDosTotais(LerTotais(db(), f, 1));
        for (int fatias : {2, 3, 5})
            EXPECT_EQ(CamposDosTotais(LerTotais(db(), f, fatias)), umaSo) << c.nome << ", " << fatias << " ranges";
    }
    // A wider period with the sales of two months, to show that the figures compared were not
    // empty: several products, several customers and a fee above zero.
    FiltroDoFaturamento tudo = Janeiro();
    tudo.fim = QDate(2026, 2, 28);
    const TotaisDoFaturamento t = LerTotais(db(), tudo, 5);
    EXPECT_GT(t.itens, 1);
    EXPECT_GT(t.clientes, 1);
    EXPECT_GT(t.taxaAdm, Currency());
}

TEST_P(RankingDbTest, TheProductRankingReadInRangesOfSalesIsTheViewsRowForRow)
{
    // What the ranges add up must still be the view's to the last digit.
    ComDescontoEFracoes(db());
    QList<CasoDeFiltro> casos = CasosComTodoOHistorico();
    for (const CasoDeFiltro &c : casos) {
        FiltroDoFaturamento f = Janeiro();
        c.aplicar(f);
        // Here the reference is the view, not the reading in one range, so the case of one range
        // is put to the test as well.
        const auto daVisao = TodasAsLinhas(db(), ConsultaDoRanking(dialect(), Dimensao::Produto, f, OrigemDasLinhas::Visao));
        for (int fatias : {1, 2, 3, 5}) {
            const ConsultaPaginada consulta =
                ConsultaDoRanking(dialect(), Dimensao::Produto, f, u"TOTAL"_s, true, OrigemDasLinhas::Tabelas, fatias);
            // The whole list is compared first and its pages after it, which tells a wrong sum
            // from a wrong key when one of them fails.
            EXPECT_EQ(TodasAsLinhas(db(), consulta), daVisao) << c.nome << ", " << fatias << " ranges";
            // Page after page, by key, the same rows.
            QList<QStringList> porPaginas;
            QVariantList depois;
            // Ten turns of two rows hold twenty products, well above the four the sales use. As in
            // LinhaALinha, the limit turns a key that does not advance into a wrong list instead
            // of an endless loop.
            for (int volta = 0; volta < 10; ++volta) {
                const PaginaDaConsulta p = LerPagina(db(), consulta, depois, 2);
                for (const QVariantList &l : p.linhas) {
                    QStringList t;
                    for (const QVariant &v : l)
                        t << (v.isNull() ? u"<nulo>"_s : v.toString());
                    porPaginas << t;
                }
                if (p.linhas.size() < 2)
                    break;
                depois = consulta.ChaveDe(p.colunas, p.linhas.last());
            }
            EXPECT_EQ(porPaginas, daVisao) << c.nome << ", " << fatias << " ranges, by pages of two";
        }
    }
}

// Runs over the cases with the whole history, so it needs an instantiation apart from the
// comparison of the tables.
class ConsultaDoRankingTest : public RankingPorFiltroTest
{
};

TEST_P(ConsultaDoRankingTest, TheConsultationGivesTheTotalsAndTheFirstPageAsEachReadApart)
{
    // What both readings add up; on PostgreSQL the totals ride on the first
    // page's statement, summed over its products.
    ComTaxasEComissao(db());
    ComDescontoEFracoes(db());
    static const QList<CasoDeFiltro> casos = CasosComTodoOHistorico();
    const int primeiras = 3;
    // Another connection, as the screen reads the later pages on.
    const std::unique_ptr<Session> segunda = openSession();
    Session &outra = *segunda;
    // The tabs read in ranges of sales on SQLite, and two that are not.
    const Dimensao dimensoes[] = {Dimensao::Produto, Dimensao::Fornecedor, Dimensao::Cliente,  Dimensao::Grupo,
                                  Dimensao::FormaDePagamento, Dimensao::Vendedor, Dimensao::Cidade};
    const CasoDeFiltro &c = casoDe(casos);
    FiltroDoFaturamento f = Janeiro();
    c.aplicar(f);
    // Read once, outside the loops: the totals depend on the filter, not on the tab or on the
    // number of ranges, so each consultation below has to repeat them.
    const QStringList totais = CamposDosTotais(LerTotais(db(), f, 1));
    for (const Dimensao d : dimensoes) {
        const QList<QStringList> daVisao = TodasAsLinhas(db(), ConsultaDoRanking(dialect(), d, f, OrigemDasLinhas::Visao));
        // Ordered by a title of the grid: an amount, and a distinct count.
        const QList<std::pair<QString, bool>> titulos{{u"QTDE"_s, false}, {u"CLIENTES"_s, true}};
        QList<QList<QStringList>> porTitulo;
        // Read from the view before the consultations, one list per title and in the order of the
        // titles, as the last loop pairs them by index.
        for (const auto &[coluna, descendente] : titulos)
            porTitulo << TodasAsLinhas(db(), ConsultaDoRanking(dialect(), d, f, coluna, descendente, OrigemDasLinhas::Visao));
        // Ranges of sales are SQLite's alone: PostgreSQL reads the same
        // statements whatever their number.
        for (int fatias : isPostgres() ? QList<int>{1} : QList<int>{1, 2, 3, 5}) {
            const QString rotulo = u"%1 / tab %2, %3 ranges"_s.arg(QString::fromUtf8(c.nome)).arg(int(d)).arg(fatias);
            // The first filter is the ranking's and the second the totals'; here they are the
            // same, which is what lets one reading serve both.
            const ConsultaDoFaturamento r = ConsultarFaturamento(db(), d, f, f, primeiras, fatias);
            EXPECT_EQ(CamposDosTotais(r.totais), totais) << rotulo.toStdString();
            // A filter may leave fewer rows than a first page holds, or none. mid then gives what
            // there is, so such cases need no branch.
            EXPECT_EQ(ComoTexto(r.primeira.linhas), daVisao.mid(0, primeiras)) << rotulo.toStdString();
            // The ranking it gives reads on as the one read apart, on
            // its own connection and on another, in pages of one too.
            EXPECT_EQ(EmPaginas(db(), r.ranking, primeiras), daVisao) << rotulo.toStdString();
            EXPECT_EQ(EmPaginas(outra, r.ranking, 1), daVisao) << rotulo.toStdString() << ", other connection";
            // Back on the first connection after the second one has read, to show that neither
            // reading disturbs the other.
            EXPECT_EQ(EmPaginas(db(), r.ranking, 1), daVisao) << rotulo.toStdString() << ", back";
            // Ordered by a title of the grid, the same rows in that order.
            for (qsizetype t = 0; t < titulos.size(); ++t) {
                // The new order is built from the ranking already consulted. Its rows must be
                // those of the view in that order, at the same number of ranges as the
                // consultation.
                const ConsultaPaginada outraOrdem =
                    OutraOrdemDoRanking(dialect(), d, f, titulos[t].first, titulos[t].second, r.ranking);
                EXPECT_EQ(EmPaginas(db(), outraOrdem, 2), porTitulo[t])
                    << rotulo.toStdString() << ", by " << titulos[t].first.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Filtros, ConsultaDoRankingTest,
                         ::testing::ValuesIn(test::dbNamedCases(NomesDosCasos(CasosComTodoOHistorico()))),
                         test::engineName);

// Totals under another filter (by invoice) are that filter's; another
// dimension reads them apart as well.
TEST_P(RankingDbTest, TheConsultationsTotalsAreThoseOfItsOwnFilter)
{
    ComTaxasEComissao(db());
    ComDescontoEFracoes(db());
    FiltroDoFaturamento f = Janeiro();
    f.fim = QDate(2026, 2, 28);
    FiltroDoFaturamento porNota = f;
    porNota.porNota = PorNotaFiscal::CfopsCom5401;
    for (const Dimensao d : {Dimensao::Produto, Dimensao::Fornecedor}) {
        // The ranking follows f while the totals follow porNota. A reading that took the totals
        // from the products of the ranking would give those of f and fail here.
        const ConsultaDoFaturamento r = ConsultarFaturamento(db(), d, f, porNota, 100, 3);
        EXPECT_EQ(CamposDosTotais(r.totais), CamposDosTotais(LerTotais(db(), porNota, 1))) << int(d);
        EXPECT_EQ(ComoTexto(r.primeira.linhas), TodasAsLinhas(db(), ConsultaDoRanking(dialect(), d, f, OrigemDasLinhas::Visao)))
            << int(d);
    }
    // Shows that the invoice rule changes the totals over this period. Were the two filters to
    // give the same figures, the loop above would pass whichever one was used.
    EXPECT_NE(CamposDosTotais(LerTotais(db(), porNota, 1)), CamposDosTotais(LerTotais(db(), f, 1)));
}

TEST_P(RankingDbTest, TheLinesAmountsAddUpAsTheViewsAtEveryRoundingEdge)
{
    // Each step changes some lines and keeps the steps before; after each,
    // the sums over the base tables and the consultation's one pass give
    // the view's figures, to the ten-thousandth.
    const struct
    {
        const char *nome;
        // The arrays behind these lists live as long as passos, because the table is initialised
        // in place with braces. Copying one of the lists elsewhere would not keep its strings'
        // array alive.
        std::initializer_list<const char *> comandos;
    } passos[] = {
        {"halves of a cent", {"UPDATE T_ITSVEN SET QTDESOL_IV = 1, PRECPRA_IV = 0.125 WHERE REGISTRO = 1",
                              "UPDATE T_ITSVEN SET QTDESOL_IV = 3, PRECPRA_IV = 0.335 WHERE REGISTRO = 6"}},
        {"a half after a discount", {"UPDATE T_ITSVEN SET PRECPRA_IV = 10.05, PERDES_IV = 50 WHERE REGISTRO = 2"}},
        {"a return with halves",
         {"UPDATE T_ITSVEN SET QTDESOL_IV = 1, PRECPRA_IV = 2.345, CUSTO_IV = 3.3333, COMPRA_IV = 0.3335 WHERE REGISTRO = 3"}},
        {"negative amounts", {"UPDATE T_ITSVEN SET QTDESOL_IV = -1.5, PRECPRA_IV = 0.125, CUSTO_IV = 3.3333, ICMS = 0.25, "
                              "CUSTOP = 0.0333 WHERE REGISTRO = 7"}},
        {"no costs nor taxes", {"UPDATE T_ITSVEN SET CUSTO_IV = NULL, COMPRA_IV = NULL, ICMS = NULL, CUSTOP = NULL, "
                                "PISCOFINS = NULL, TRIBFED = NULL, CREDICMS = NULL WHERE REGISTRO = 4"}},
        {"a discount of 100 %", {"UPDATE T_ITSVEN SET PERDES_IV = 100 WHERE REGISTRO = 5"}},
        {"no discount recorded", {"UPDATE T_ITSVEN SET PERDES_IV = NULL WHERE REGISTRO = 6"}},
        {"four decimals everywhere",
         {"UPDATE T_ITSVEN SET QTDESOL_IV = 1.2345, PRECPRA_IV = 9.8765, PERDES_IV = 3.3333, CUSTO_IV = 1.1111, "
          "COMPRA_IV = 0.9999, ICMS = 0.1234, CUSTOP = 0.0001, TRIBFED = 0.5555, CREDICMS = 0.0123, PISCOFINS = 1.0001, "
          "ICMSNTF = 17.5 WHERE REGISTRO = 2"}},
        {"a commission of half a ten-thousandth",
         {"UPDATE T_VENDE SET PCOMVEN = 0.5 WHERE CDVEN = 5",
          "UPDATE T_ITSVEN SET QTDESOL_IV = 1, PRECPRA_IV = 0.01, PERDES_IV = 0 WHERE REGISTRO IN (1, 3)"}},
        {"fees and invoice ICMS of half a ten-thousandth",
         {"UPDATE T_TPGTO SET TAXA_ADM = 0.5 WHERE CDTPG = 2", "UPDATE T_ITSVEN SET ICMSNTF = 0.5 WHERE REGISTRO IN (1, 3)",
          "UPDATE T_PGCAIXA SET TAXA_PG = 1.75 WHERE REGISTRO = 3"}},
        {"commissions by the product's prices",
         {"UPDATE T_VENDE SET TPCOMVEN = 'I' WHERE CDVEN = 6",
          "UPDATE T_ITENS SET PRECOMIN = 5, PERCOM = 2.5, PCOMPRCMIN = 1.25 WHERE CDITEM = 30",
          "UPDATE T_ITENS SET PRECOMIN = 7.99, PERCOM = 2.5, PCOMPRCMIN = 1.25 WHERE CDITEM = 40",
          "UPDATE T_ITSVEN SET PERDES_IV = 0.1 WHERE REGISTRO = 5"}},
        {"commissions by the group and by the line",
         {"UPDATE T_VENDE SET TPCOMVEN = 'L' WHERE CDVEN = 5", "UPDATE T_GRITENS SET COMLINHA = 1.5, PERCCOMGRU = 3.5",
          "UPDATE T_VENDE SET TPCOMVEN = 'G' WHERE CDVEN = 6"}},
        {"a service, sold and returned", {"UPDATE T_ITENS SET SERVICOSN = 'S' WHERE CDITEM = 10"}},
        {"a line neither sold nor returned", {"UPDATE T_ITSVEN SET ST = 'X' WHERE REGISTRO = 7"}},
    };
    // A century around the sales, so that whichever line a step changes falls inside the period,
    // be it of January or February.
    FiltroDoFaturamento f;
    f.inicio = QDate(2000, 1, 1);
    f.fim = QDate(2100, 12, 31);
    const auto totais = [&](OrigemDasLinhas o) { return LinhaDosTotais(db(), f, o); };
    // The steps aim at values that lie exactly on a half: 1 × 0,125 and 3 × 0,335 = 1,005 for the
    // cent, 10,05 less 50 % = 5,025 after a discount, and 0,5 % of 0,01 = 0,00005 for the
    // ten-thousandth. There, a sum in floating point or a rounding done at another moment gives a
    // different last digit. As the steps pile up, their order is part of the test.
    for (const auto &passo : passos) {
        Executar(db(), passo.comandos);
        const QVariantList daVisao = totais(OrigemDasLinhas::Visao);
        // Fatal, as the row is turned into totals right after and a row of another size would make
        // those comparisons meaningless.
        ASSERT_EQ(daVisao.size(), 16) << passo.nome;
        EXPECT_EQ(CamposDosTotais(TotaisDaLinha(totais(OrigemDasLinhas::Tabelas))), CamposDosTotais(TotaisDaLinha(daVisao)))
            << passo.nome;
        // Products and salespeople group the same lines in different ways, so an amount rounded
        // per group instead of per line would show in one of them.
        for (const Dimensao d : {Dimensao::Produto, Dimensao::Vendedor})
            EXPECT_EQ(TodasAsLinhas(db(), ConsultaDoRanking(dialect(), d, f, OrigemDasLinhas::Tabelas)),
                      TodasAsLinhas(db(), ConsultaDoRanking(dialect(), d, f, OrigemDasLinhas::Visao)))
                << passo.nome << " / " << int(d);
        // One range and a first page of 100 rows: the whole ranking and the totals come from a
        // single consultation, to be compared with the view's.
        const ConsultaDoFaturamento r = ConsultarFaturamento(db(), Dimensao::Produto, f, f, 100, 1);
        EXPECT_EQ(CamposDosTotais(r.totais), CamposDosTotais(TotaisDaLinha(daVisao))) << passo.nome;
        EXPECT_EQ(ComoTexto(r.primeira.linhas),
                  TodasAsLinhas(db(), ConsultaDoRanking(dialect(), Dimensao::Produto, f, OrigemDasLinhas::Visao)))
            << passo.nome;
    }
    // The steps reached the amounts compared.
    const TotaisDoFaturamento t = TotaisDaLinha(totais(OrigemDasLinhas::Visao));
    EXPECT_NE(t.comissao, Currency());
    EXPECT_NE(t.taxaAdm, Currency());
    EXPECT_NE(t.icmsNtf, Currency());
    EXPECT_NE(t.devolucoes, Currency());
}

TEST_P(RankingDbTest, AConsultationKeepsItsOwnProductsAndANewOneReadsTheLinesAnew)
{
    ComDescontoEFracoes(db());
    const FiltroDoFaturamento janeiro = Janeiro();
    FiltroDoFaturamento beta = Janeiro();
    beta.fornecedor = 2;
    // Reads the database at the moment of the call, so calling it again after the new sale gives
    // the new reference.
    const auto daVisao = [&](const FiltroDoFaturamento &f) {
        return TodasAsLinhas(db(), ConsultaDoRanking(dialect(), Dimensao::Produto, f, OrigemDasLinhas::Visao));
    };
    const QList<QStringList> deJaneiro = daVisao(janeiro);
    const QList<QStringList> doBeta = daVisao(beta);
    // Were the two lists equal, mixing up the products of the two consultations would pass
    // unnoticed.
    ASSERT_NE(deJaneiro, doBeta);
    const std::unique_ptr<Session> segunda = openSession();
    Session &outra = *segunda;
    // Two consultations (two tabs, two windows) read on the same
    // connections in turn: each reads its own products.
    const ConsultaDoFaturamento a = ConsultarFaturamento(db(), Dimensao::Produto, janeiro, janeiro, 1, 3);
    const ConsultaDoFaturamento b = ConsultarFaturamento(db(), Dimensao::Produto, beta, beta, 1, 3);
    // The first connection is read, then the other, then the first again, with the two rankings in
    // turn on each, so that products kept for one consultation would be caught turning up in the
    // other.
    for (Session *s : {&db(), &outra, &db()}) {
        EXPECT_EQ(EmPaginas(*s, a.ranking, 2), deJaneiro);
        EXPECT_EQ(EmPaginas(*s, b.ranking, 2), doBeta);
    }
    // A sale of January added after the consultations.
    Executar(db(), {"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDTPG_V, STATUS_V, RESTRINGE_V, "
                    "TOTVEN_V, EMISVEN_V) VALUES (105, 1, 8, 1, 6, 1, 'E', 'N', 40, '2026-01-20 10:00:00')",
                    "INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                    "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
                    "(9, 105, 1, 1, 30, 1, 8, 5, 0, 'S', 2, 1, 0, 0, 6, 'N')"});
    const QList<QStringList> comAVenda = daVisao(janeiro);
    ASSERT_NE(comAVenda, deJaneiro);
    if (!isPostgres()) {
        // On SQLite a consultation's later pages, in its own order or
        // another, take the products' sums it read, not the lines again
        // (the distinct counts are each page's own).
        const auto somas = [](Session &s, const ConsultaPaginada &c) {
            QStringList l;
            QVariantList depois;
            for (;;) {
                const PaginaDaConsulta p = LerPagina(s, c, depois, 2);
                for (int r = 0; r < p.linhas.size(); ++r)
                    l << p.valor(r, u"CODIGO"_s).toString() + u" "_s + p.valor(r, u"TOTAL"_s).toString();
                if (p.linhas.size() < 2)
                    return l;
                depois = c.ChaveDe(p.colunas, p.linhas.last());
            }
        };
        // Ten-thousandths: 22,50, 15,00, 14,36 and 8,00, the totals from before the sale was
        // added, largest first.
        const QStringList antes{u"10 225000"_s, u"30 150000"_s, u"20 143600"_s, u"40 80000"_s};
        EXPECT_EQ(somas(db(), a.ranking), antes);
        EXPECT_EQ(somas(outra, a.ranking), antes);
        // Another order built on the old consultation keeps its old sums: product 30 still shows
        // 15,00 although the sale of 40,00 is already in the database.
        const ConsultaPaginada porCodigo = OutraOrdemDoRanking(dialect(), Dimensao::Produto, janeiro, u"CODIGO"_s, false, a.ranking);
        EXPECT_EQ(somas(outra, porCodigo), (QStringList{u"10 225000"_s, u"20 143600"_s, u"30 150000"_s, u"40 80000"_s}));
        // A ranking built without a consultation has no sums to reuse, so it reads the lines and
        // gives product 30 its 15,00 + 40,00 = 55,00, now in first place.
        EXPECT_EQ(somas(db(), ConsultaDoRanking(dialect(), Dimensao::Produto, janeiro, u"TOTAL"_s, true,
                                                OrigemDasLinhas::Tabelas, 3)),
                  (QStringList{u"30 550000"_s, u"10 225000"_s, u"20 143600"_s, u"40 80000"_s}));
    }
    // A new consultation reads the lines as they are now, on any connection.
    for (Session *s : {&db(), &outra}) {
        const ConsultaDoFaturamento nova = ConsultarFaturamento(*s, Dimensao::Produto, janeiro, janeiro, 1, 3);
        EXPECT_EQ(EmPaginas(*s, nova.ranking, 2), comAVenda);
        // The totals must be as fresh as the rows: new rows beside totals from before the sale
        // would give shares that do not add up.
        EXPECT_EQ(CamposDosTotais(nova.totais), CamposDosTotais(LerTotais(db(), janeiro, 1)));
        EXPECT_EQ(EmPaginas(*s, ConsultaDoRanking(dialect(), Dimensao::Produto, janeiro, u"TOTAL"_s, true,
                                                  OrigemDasLinhas::Tabelas, 3),
                            2),
                  comAVenda);
    }
}

TEST_P(RankingDbTest, SupplierRankingWithSharesAndMarkups)
{
    const FiltroDoFaturamento f = Janeiro();
    const TotaisDoFaturamento t = LerTotais(db(), f);
    const PaginaDaConsulta p = LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::Fornecedor, f), {}, 10);
    ASSERT_EQ(p.linhas.size(), 3);
    // Names and formats are all that the values need, so the titles are left empty. POS, PARTIC
    // and MARKUP are worked out from the row and the rules.
    const QList<ColunaDoRanking> colunas{{u"POS"_s, {}, FormatoDoRanking::Contagem},
                                         {u"CODIGO"_s, {}, FormatoDoRanking::Codigo},
                                         {u"NOME"_s, {}, FormatoDoRanking::Texto},
                                         {u"TOTAL"_s, {}, FormatoDoRanking::Dinheiro},
                                         {u"CUSTO"_s, {}, FormatoDoRanking::Dinheiro},
                                         {u"ITENS"_s, {}, FormatoDoRanking::Contagem},
                                         {u"PEDIDOS"_s, {}, FormatoDoRanking::Contagem},
                                         {u"CLIENTES"_s, {}, FormatoDoRanking::Contagem},
                                         {u"PARTIC"_s, {}, FormatoDoRanking::Dinheiro},
                                         {u"MARKUP"_s, {}, FormatoDoRanking::Dinheiro}};
    // The base of the shares is the total of the whole period, not that of the page, and 100 is
    // the last place that is numbered.
    const RegrasDoRanking regras{t.total, 100, true};
    QStringList linhas;
    double partes = 0;
    for (const QVariantList &l : p.linhas) {
        QStringList campos;
        for (const ColunaDoRanking &c : colunas)
            campos << ValorDoRanking(c, p.colunas, l, regras, true).toString();
        linhas << campos.join(u'|');
        // The last argument asks for the number instead of the text. The shares are added
        // unrounded because the displayed ones do not close: 52,14 + 34,19 + 13,68 = 100,01.
        partes += ValorDoRanking({u"TOTAL"_s, {}, FormatoDoRanking::Dinheiro}, p.colunas, l, regras, false).toDouble()
            / t.total.toDouble() * 100;
    }
    // For BETA, 30,50 of 58,50 is 52,14 % and 30,50 ÷ 12,00 − 1 is 154,17 %. The product without a
    // supplier gets a row with code 0, and its cost of zero makes the markup 100,00 instead of a
    // division by zero. Orders do not add up across rows, since one order may hold items of two
    // suppliers.
    EXPECT_EQ(linhas, (QStringList{u"1|2|BETA|30,50|12,00|2|2|2|52,14|154,17"_s,
                                   u"2|1|ALFA|20,00|8,00|1|2|1|34,19|150,00"_s,
                                   u"3|0|NÃO INFORMADO|8,00|0,00|1|1|1|13,68|100,00"_s}));
    EXPECT_NEAR(partes, 100.0, 1e-9);
    // Only the numbered places show: past the limit the place is 0.
    const RegrasDoRanking dois{t.total, 2, true};
    EXPECT_EQ(ValorDoRanking(colunas.first(), p.colunas, p.linhas.at(2), dois, true).toString(), u"0"_s);
}

TEST_P(RankingDbTest, PagesFollowOneAnotherByKey)
{
    const ConsultaPaginada q = ConsultaDoRanking(dialect(), Dimensao::Produto, Janeiro());
    // LINHA has to go on counting from one page to the next. With one row a page, a number given
    // inside the page would be 1 in all four rows.
    const QStringList ordem = LinhaALinha(db(), q, u"LINHA"_s);
    // ARROZ 20,00 (2 sold, 1 returned, 1 sold by the other company), FEIJAO 15,50, SUCO 15,00, CAFE 8,00.
    EXPECT_EQ(ordem, (QStringList{u"10:1"_s, u"20:2"_s, u"30:3"_s, u"40:4"_s}));
}

// A list ordered by a title whose column is missing in some rows (a
// product without a brand, another with a blank one) is read to its end
// page after page, in either direction and on either engine, those rows in
// their place.
TEST_P(RankingDbTest, AListOrderedByAColumnWithEmptyValuesIsReadWhole)
{
    // A comparison with NULL is neither true nor false in SQL, so a plain "greater than the last
    // key" would end the list at this product. The engines also differ by default on which end the
    // nulls go to, hence the fixed places expected below.
    db().command(u"UPDATE T_ITENS SET MRCITEM = NULL WHERE CDITEM = 20"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = '' WHERE CDITEM = 40"_s);
    const ConsultaPaginada lida = ConsultaDoRanking(dialect(), Dimensao::Produto, Janeiro());
    for (const bool descendente : {false, true}) {
        SCOPED_TRACE(descendente ? "descending" : "ascending");
        const ConsultaPaginada q =
            OutraOrdemDoRanking(dialect(), Dimensao::Produto, Janeiro(), u"MARCA"_s, descendente, lida);
        // Null and blank both read as an empty text here, so it is the code before the colon that
        // tells the two products apart.
        const QStringList ordem = LinhaALinha(db(), q, u"MARCA"_s);
        // The brandless FEIJAO 20 comes first ascending and last descending,
        // CAFE 40's blank brand next to it.
        const QStringList subindo{u"20:"_s, u"40:"_s, u"10:TIO"_s, u"30:VALE"_s};
        const QStringList descendo{u"30:VALE"_s, u"10:TIO"_s, u"40:"_s, u"20:"_s};
        EXPECT_EQ(ordem, descendente ? descendo : subindo);
    }
}

// A supplier's items sold in two units (ARROZ by the bag in sale 100, by
// the kilo given back there and sold by the other company) are a row per
// unit: a bag and a kilo never add up to one quantity.
TEST_P(RankingDbTest, TheItemsOfAMemberAreARowPerUnitOfTheirLines)
{
    db().command(u"UPDATE T_ITSVEN SET UNDITEM_IV = 'SC' WHERE REGISTRO = 1"_s);
    FiltroDoFaturamento f = Janeiro();
    f.membro = Dimensao::Fornecedor;
    f.codigoDoMembro = 1;
    // The quantity comes as a number and goes through fromVariant, while the total comes in
    // ten-thousandths and goes through fromRaw. Swapping the two would put the amounts out by a
    // factor of ten thousand.
    const auto linha = [](const PaginaDaConsulta &p, int r) {
        return QStringList{p.valor(r, u"CODIGO"_s).toString(), p.valor(r, u"EMP"_s).toString(),
                           p.valor(r, u"NOME"_s).toString(), p.valor(r, u"UND"_s).toString(),
                           Currency::fromVariant(p.valor(r, u"QTDE"_s)).toString(2),
                           Currency::fromRaw(p.valor(r, u"TOTAL"_s).toLongLong()).toString(2),
                           p.valor(r, u"PEDIDOS"_s).toString(), p.valor(r, u"CLIENTES"_s).toString()}
            .join(u'|');
    };
    const ConsultaPaginada q = ConsultaDosItensPorUnidade(dialect(), f, u"QTDE"_s, true);
    const PaginaDaConsulta todas = LerPagina(db(), q, {}, 10);
    ASSERT_EQ(todas.linhas.size(), 2);
    // By the kilo, one given back and one sold cancel out: −1 + 1 = 0,00 and −10,00 + 10,00 =
    // 0,00. The row stays all the same, with the two orders it was part of.
    EXPECT_EQ((QStringList{linha(todas, 0), linha(todas, 1)}),
              (QStringList{u"10|1|ARROZ|SC|2,00|20,00|1|1"_s, u"10|1|ARROZ|KG|0,00|0,00|2|1"_s}));
    // One row a page: the unit is part of the key the pages follow.
    QStringList umaAUma;
    QVariantList depois;
    // The two rows share company and code, so without the unit in the key the second page would
    // skip the kilos or bring the bags back. Four turns leave room to see a repeated row.
    for (int i = 0; i < 4; ++i) {
        const PaginaDaConsulta p = LerPagina(db(), q, depois, 1);
        if (p.linhas.isEmpty())
            break;
        umaAUma << p.valor(0, u"UND"_s).toString();
        depois = q.ChaveDe(p.colunas, p.linhas.first());
    }
    EXPECT_EQ(umaAUma, (QStringList{u"SC"_s, u"KG"_s}));
    const PaginaDaConsulta pelaQuantidade =
        LerPagina(db(), ConsultaDosItensPorUnidade(dialect(), f, u"QTDE"_s, false), {}, 10);
    ASSERT_EQ(pelaQuantidade.linhas.size(), 2);
    // In ascending order the kilos, with 0,00, come before the two bags.
    EXPECT_EQ(pelaQuantidade.valor(0, u"UND"_s).toString(), u"KG"_s);
}

// A customer's and a group's items by unit (ARROZ by the bag in sale 100,
// by the kilo given back there and sold in sale 102): a row per unit, each
// with its own quantity, total, cost and orders.
TEST_P(RankingDbTest, TheItemsOfACustomerAndOfAGroupAreARowPerUnit)
{
    db().command(u"UPDATE T_ITSVEN SET UNDITEM_IV = 'SC' WHERE REGISTRO = 1"_s);
    const auto linhas = [&](Dimensao membro, int codigo) {
        FiltroDoFaturamento f = Janeiro();
        f.membro = membro;
        f.codigoDoMembro = codigo;
        // Largest total first: 20,00, 15,50 and 0,00, the order in which the expected text lists
        // the rows.
        const PaginaDaConsulta p = LerPagina(db(), ConsultaDosItensPorUnidade(dialect(), f, u"TOTAL"_s, true), {}, 10);
        QStringList l;
        for (int r = 0; r < p.linhas.size(); ++r)
            l << QStringList{p.valor(r, u"CODIGO"_s).toString(), p.valor(r, u"EMP"_s).toString(),
                             p.valor(r, u"NOME"_s).toString().trimmed(), p.valor(r, u"UND"_s).toString(),
                             Currency::fromVariant(p.valor(r, u"QTDE"_s)).toString(2),
                             Currency::fromRaw(p.valor(r, u"TOTAL"_s).toLongLong()).toString(2),
                             Currency::fromRaw(p.valor(r, u"CUSTO"_s).toLongLong()).toString(2),
                             p.valor(r, u"PEDIDOS"_s).toString(), p.valor(r, u"CLIENTES"_s).toString()}
                     .join(u'|');
        return l.join(u'\n');
    };
    const QString porUnidade = u"10|1|ARROZ|SC|2,00|20,00|8,00|1|1\n"
                               "20|1|FEIJAO|KG|1,00|15,50|6,00|1|1\n"
                               "10|1|ARROZ|KG|0,00|0,00|0,00|2|1"_s;
    // Customer 7 and group 1 take in the same lines, all of ARROZ and FEIJAO in sales 100 and 102,
    // so one expected text serves both. The cost of the kilos cancels out like their total.
    EXPECT_EQ(linhas(Dimensao::Cliente, 7), porUnidade);
    EXPECT_EQ(linhas(Dimensao::Grupo, 1), porUnidade);
}

TEST_P(RankingDbTest, DrillDownOfOneMemberIgnoresTheInvoiceRule)
{
    FiltroDoFaturamento f = Janeiro();
    f.membro = Dimensao::Fornecedor;
    f.codigoDoMembro = 1;
    const PaginaDaConsulta itens = LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::Produto, f), {}, 10);
    ASSERT_EQ(itens.linhas.size(), 1);
    // Two sold, one returned and one sold by the other company: 2 − 1 + 1 = 2. The sale made by
    // company 2 counts because the supplier's code is not tied to a company here.
    EXPECT_EQ(itens.valor(0, u"QTDE"_s).toDouble(), 2.0);
    const PaginaDaConsulta pedidos = LerPagina(db(), ConsultaDosPedidos(dialect(), f), {}, 10);
    ASSERT_EQ(pedidos.linhas.size(), 2);
    EXPECT_EQ(pedidos.valor(0, u"CODIGO"_s).toInt(), 100);
    // VALOR is the whole order and TOTAL the part that belongs to the member. In sale 100 the
    // supplier has 20,00 − 10,00 = 10,00 of the 25,50.
    EXPECT_EQ(Currency::fromRaw(pedidos.valor(0, u"VALOR"_s).toLongLong()), R("25,50"));
    EXPECT_EQ(Currency::fromRaw(pedidos.valor(0, u"TOTAL"_s).toLongLong()), R("10,00"));
    // A product member is its code in its own company.
    FiltroDoFaturamento p = Janeiro();
    p.membro = Dimensao::Produto;
    p.codigoDoMembro = 10;
    p.empresaDoMembro = 1;
    // The member narrows the lines whatever ranking is asked for: the salespeople of one product
    // are listed, and ANA alone sold it.
    const PaginaDaConsulta vendedores = LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::Vendedor, p), {}, 10);
    ASSERT_EQ(vendedores.linhas.size(), 1);
    EXPECT_EQ(vendedores.valor(0, u"NOME"_s).toString(), u"ANA"_s);
}

// By attendance each item line counts for the salesperson who sold it: CAIO's
// line of 7,00 in ANA's order 100 goes to CAIO's row, which counts that
// order too, and ANA's row keeps only her own lines.
TEST_P(RankingDbTest, ByAttendanceEachLineCountsForItsOwnSalesperson)
{
    // Returns the ranking by name, so that the rows can be compared before and after the new line
    // without depending on their order.
    const auto vendedores = [this] {
        FiltroDoFaturamento f = Janeiro();
        f.comPorAtd = true;
        const PaginaDaConsulta p = LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::Vendedor, f), {}, 10);
        QMap<QString, QString> linhas;
        for (int r = 0; r < p.linhas.size(); ++r)
            linhas.insert(p.valor(r, u"NOME"_s).toString(),
                          u"%1 %2 peds %3 itens"_s.arg(Currency::fromRaw(p.valor(r, u"TOTAL"_s).toLongLong()).toString(2))
                              .arg(p.valor(r, u"PEDIDOS"_s).toInt())
                              .arg(p.valor(r, u"ITENS"_s).toInt()));
        return linhas;
    };
    const QMap<QString, QString> antes = vendedores();
    ASSERT_EQ(antes.value(u"CAIO"_s), u"23,00 1 peds 2 itens"_s);
    // The line goes into ANA's order 100 but carries salesperson 6, and its product is one CAIO
    // has already sold in his own order.
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                 "PRECPRA_IV, PERDES_IV, ST, CUSTO_IV, COMPRA_IV, ICMS, CUSTOP, CDVEN_IV, SERVICOSN_IV) VALUES "
                 "(90, 100, 1, 1, 30, 1, 1, 7, 0, 'S', 2, 1, 0, 0, 6, 'N')"_s);
    const QMap<QString, QString> depois = vendedores();
    EXPECT_EQ(depois.value(u"ANA"_s), antes.value(u"ANA"_s));
    // 23,00 + 7,00 = 30,00 and a second order, while the products stay at two, as ITENS counts
    // distinct products and not lines.
    EXPECT_EQ(depois.value(u"CAIO"_s), u"30,00 2 peds 2 itens"_s);
}

TEST_P(RankingDbTest, PaymentTypesShareTheSalesCostsByWhatEachPaid)
{
    const FiltroDoFaturamento f = Janeiro();
    const TotaisDoFaturamento t = LerTotaisDosPagamentos(db(), f);
    EXPECT_EQ(t.total, R("58,50"));
    // The cost is split among the payments in proportion, which leaves fractions below the cent,
    // so the sum is rounded before it is compared.
    EXPECT_EQ(t.custo.roundedHalfAwayFromZero(2), R("20,00"));
    EXPECT_EQ(t.comissao.roundedHalfAwayFromZero(2), R("3,55"));
    EXPECT_EQ(t.pedidos, 3);
    const PaginaDaConsulta p = LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::TipoDePagamento, f), {}, 10);
    QStringList linhas;
    for (int r = 0; r < p.linhas.size(); ++r)
        linhas << u"%1|%2|%3|%4|%5"_s.arg(p.valor(r, u"CODIGO"_s).toString(), p.valor(r, u"NOME"_s).toString(),
                                         Currency::fromRaw(p.valor(r, u"TOTAL"_s).toLongLong()).toString(2),
                                         Currency::fromRaw(p.valor(r, u"CUSTO"_s).toLongLong()).toString(2),
                                         p.valor(r, u"PEDIDOS"_s).toString());
    // Sale 100 cost 10,00: 15,50 of 25,50 of it in type 1, the rest in type 2.
    EXPECT_EQ(linhas, (QStringList{u"2|CARTAO|33,00|9,92|2"_s, u"1|DINHEIRO|25,50|10,08|2"_s}));
    FiltroDoFaturamento caio = f;
    caio.vendedor = 6;
    EXPECT_EQ(LerTotaisDosPagamentos(db(), caio).total, R("23,00"));
    // Half the total is the base without product cost nor commission.
    TotaisDoFaturamento semCusto;
    semCusto.baseSemCustoDosProdutos = true;
    semCusto.total = R("10,00");
    semCusto.taxaAdm = R("1,00");
    // The amount takes off the fee, 10,00 − 1,00 = 9,00, while the percentage uses half the total
    // as its base: 10,00 ÷ 5,00 − 1 = 100 %.
    EXPECT_EQ(semCusto.Resultado(), u"9,00 = 100%"_s);
}

// A payment type whose payments add up to zero (a cheque taken and given
// back in sale 100) or less (a voucher returned in sale 101) is no row; the
// others keep their amounts.
TEST_P(RankingDbTest, PaymentTypesThatAddUpToZeroOrLessAreLeftOut)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (3, 'CHEQUE'), (4, 'VALE')"_s);
    // CHEQUE adds up to 7 − 7 = 0 and VALE to −2, one case on the limit and one below it. The
    // payments are real rows, so it is the sum that leaves the types out.
    db().command(u"INSERT INTO T_PGCAIXA (REGISTRO, CDEMP, NRVEN, EMPVEN, CDTPG, VALOR, TIPO) VALUES "
                 "(5, 1, 100, 1, 3, 7, 'V'), (6, 1, 100, 1, 3, -7, 'V'), (7, 1, 101, 1, 4, -2, 'V')"_s);
    const PaginaDaConsulta p =
        LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::TipoDePagamento, Janeiro()), {}, 10);
    QStringList linhas;
    for (int r = 0; r < p.linhas.size(); ++r)
        linhas << p.valor(r, u"NOME"_s).toString() + u' '
                + Currency::fromRaw(p.valor(r, u"TOTAL"_s).toLongLong()).toString(2);
    EXPECT_EQ(linhas, (QStringList{u"CARTAO 33,00"_s, u"DINHEIRO 25,50"_s}));
}

TEST_P(RankingDbTest, CitiesCountTheirBuyersAmongTheRegisteredCustomers)
{
    const PaginaDaConsulta p = LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::Cidade, Janeiro()), {}, 10);
    QStringList linhas;
    for (int r = 0; r < p.linhas.size(); ++r)
        linhas << p.valor(r, u"NOME"_s).toString() + u'|' + p.valor(r, u"CARTEIRA"_s).toString();
    // Cities show a text, the buyers out of the registered customers: CAMPINAS has two customers
    // and one of them bought in January. For salespeople the same column holds a plain number.
    EXPECT_EQ(linhas, (QStringList{u"SAO PAULO|1 de 1"_s, u"CAMPINAS|1 de 2"_s}));
    const PaginaDaConsulta v = LerPagina(db(), ConsultaDoRanking(dialect(), Dimensao::Vendedor, Janeiro()), {}, 10);
    ASSERT_EQ(v.linhas.size(), 2);
    EXPECT_EQ(v.valor(0, u"NOME"_s).toString(), u"ANA"_s);
    EXPECT_EQ(v.valor(0, u"CARTEIRA"_s).toInt(), 1);
    EXPECT_EQ(v.valor(1, u"CARTEIRA"_s).toInt(), 0);
}

TEST_P(RankingDbTest, TheCityListHoldsThePeriodsBuyersAndAnEmptyDateLeavesItsEndOpen)
{
    struct Caso
    {
        // A null date leaves that side of the period open. The blank entry comes first even when
        // nobody bought, as from 6 to 9 January, which falls between two sales. An end on 5
        // January still includes that day's sale.
        QDate inicio, fim;
        QStringList cidades;
    } casos[] = {
        {QDate(2026, 1, 1), QDate(2026, 1, 31), {u" "_s, u"CAMPINAS-SP"_s, u"SAO PAULO-SP"_s}},
        {QDate(2026, 2, 1), QDate(2026, 2, 28), {u" "_s, u"CAMPINAS-SP"_s}},
        {QDate(2026, 1, 6), QDate(2026, 1, 9), {u" "_s}},
        {QDate(), QDate(), {u" "_s, u"CAMPINAS-SP"_s, u"SAO PAULO-SP"_s}},
        {QDate(2026, 2, 1), QDate(), {u" "_s, u"CAMPINAS-SP"_s}},
        {QDate(), QDate(2026, 1, 5), {u" "_s, u"SAO PAULO-SP"_s}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CidadesDoPeriodo(db(), c.inicio, c.fim), c.cidades)
            << c.inicio.toString(Qt::ISODate).toStdString() << " " << c.fim.toString(Qt::ISODate).toStdString();
}

TEST_P(RankingDbTest, TheSalespeopleOverTimeAreSummedByDayMonthOrYear)
{
    struct Caso
    {
        const char *nome;
        // The length of the period sets the step: within one month the points are days, within one
        // year months, and across years whole years. The label changes with it, from "05/01" to
        // "01/2026" to "2026".
        QDate inicio, fim;
        // The salespeople come apart from the filter. One without sales gives an empty list, not
        // points at zero, and days without sales get no point either.
        QList<int> vendedores;
        // Left empty, they do not narrow the sales. With product 10 the return comes off on the
        // day of its sale: 20,00 − 10,00 = 10,00 on 5 January.
        std::optional<int> fornecedor, produto;
        QStringList esperado; // "label=total"
    } casos[] = {
        {"one month by day", QDate(2026, 1, 1), QDate(2026, 1, 31), {5, 6}, {}, {},
         {u"05/01=25,50"_s, u"10/01=10,00"_s, u"31/01=23,00"_s}},
        {"one salesperson", QDate(2026, 1, 1), QDate(2026, 1, 31), {6}, {}, {}, {u"31/01=23,00"_s}},
        {"two months by month", QDate(2026, 1, 1), QDate(2026, 2, 28), {5}, {}, {},
         {u"01/2026=35,50"_s, u"02/2026=50,00"_s}},
        {"across years by year", QDate(2025, 12, 1), QDate(2026, 2, 28), {5, 6}, {}, {}, {u"2026=108,50"_s}},
        {"the supplier applies", QDate(2026, 1, 1), QDate(2026, 1, 31), {5, 6}, 2, {},
         {u"05/01=15,50"_s, u"31/01=15,00"_s}},
        {"the product applies, returns taken off", QDate(2026, 1, 1), QDate(2026, 1, 31), {5}, {}, 10,
         {u"05/01=10,00"_s, u"10/01=10,00"_s}},
        {"nobody sold", QDate(2026, 1, 1), QDate(2026, 1, 31), {99}, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        FiltroDoFaturamento f;
        f.inicio = c.inicio;
        f.fim = c.fim;
        f.fornecedor = c.fornecedor;
        f.produto = c.produto;
        QStringList obtido;
        for (const PontoNoTempo &p : VendasNoTempo(db(), f, c.vendedores))
            obtido << p.rotulo + u"="_s + p.total.toString();
        EXPECT_EQ(obtido, c.esperado) << c.nome;
    }
    FiltroDoFaturamento semData;
    // Without dates there is no period from which to choose day, month or year, so the call fails
    // instead of picking one.
    EXPECT_THROW(VendasNoTempo(db(), semData, {5}), Error);
}

TEST_P(RankingDbTest, MovingProductsIsAllOrNothing)
{
    // Reads the database again at each call, as the point is what was left stored and not what the
    // function returned.
    auto fornecedor = [this](int item) {
        return db().scalar(u"SELECT cdfor FROM t_itens WHERE cditem = ? AND cdemp = 1"_s, {item}).toInt();
    };
    // The failure is set on the second product of the list, after product 30 has been updated, so
    // finding 30 unchanged shows that the first update was undone.
    test::injectFailure(db(), u"T_ITENS"_s, u"UPDATE"_s, u"NEW.cditem = 20"_s);
    EXPECT_THROW(MoverItens(db(), DestinoDosItens::Fornecedor, 1, {{30, 1}, {20, 1}, {40, 1}}), Error);
    EXPECT_EQ(fornecedor(30), 2) << "the first product stays with its supplier";
    // Has to go before the moves that follow: the last one updates product 20 again and is
    // expected to succeed.
    test::removeInjectedFailure(db(), u"T_ITENS"_s);
    // A code that does not exist makes the whole move fail, and the valid product listed before it
    // keeps its group, 2.
    EXPECT_THROW(MoverItens(db(), DestinoDosItens::Grupo, 1, {{30, 1}, {99, 1}}), Error) << "a missing product";
    EXPECT_EQ(db().scalar(u"SELECT cdgruit FROM t_itens WHERE cditem = 30"_s).toInt(), 2);
    MoverItens(db(), DestinoDosItens::Fornecedor, 1, {{30, 1}, {20, 1}});
    EXPECT_EQ(fornecedor(30), 1);
    EXPECT_EQ(fornecedor(20), 1);
}

TEST_P(RankingDbTest, ARunningStatementStopsWhenInterrupted)
{
    // Both statements run far longer than the test is willing to wait, so an early end can only
    // come from the interruption. SQLite has no sleep function in SQL, so it counts through a long
    // recursion.
    const QString longa = isPostgres()
        ? u"SELECT pg_sleep(120)"_s
        : u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 4000000000) "
          "SELECT COUNT(*) FROM c"_s;
    std::atomic_bool falhou{false}, acabou{false};
    // Null until the other thread has opened its session and built the interruption. Until then
    // the loop below has nobody to ask and simply tries again.
    std::atomic<InterrupcaoDaConsulta *> pronta{nullptr};
    const TVendrixDbConnectionInfo conexao = info();
    QThread *t = QThread::create([&] {
        // The session is opened inside the thread that uses it, as Qt allows a database connection
        // to be used only from the thread that created it. That is why the connection's settings
        // are copied first, and not the fixture's session used.
        Session s(conexao);
        InterrupcaoDaConsulta i(s);
        pronta = &i;
        try {
            s.exec(longa);
        } catch (const DbError &) {
            // An interrupted statement has to surface as a DbError. One that ran to its end would
            // leave this false and fail the last check.
            falhou = true;
        }
        pronta = nullptr;
        i.desligar();
        acabou = true;
    });
    t->start();
    // Asked again until it lands: the first request may come before the
    // statement reaches the engine.
    const QDeadlineTimer prazo(test::EsperaMaximaMs);
    // Ends as soon as the thread is done, or at the deadline, so an interruption that does not
    // work is reported as a failure.
    while (!acabou && !prazo.hasExpired()) {
        if (InterrupcaoDaConsulta *i = pronta)
            i->interromper();
        QThread::msleep(20);
    }
    EXPECT_TRUE(acabou) << "the statement still ran " << test::EsperaMaximaMs / 1000 << " s after it was interrupted";
    // The thread uses this function's variables by reference and a QThread must not be deleted
    // while it runs, so it has to finish before anything here goes away.
    t->wait();
    delete t;
    EXPECT_TRUE(falhou);
}

// Runs the tests of this suite on both engines. The two suites by filter have their own
// instantiations and are not covered by this one.
INSTANTIATE_TEST_SUITE_P(Engines, RankingDbTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), test::engineName);

struct CasoDoMes
{
    QDate ini, fim;
    // 1 moves the period forward a month and −1 back.
    int sentido;
    QDate novoIni, novoFim;
};

TEST(RankingPeriodTest, OneMonthButtons)
{
    // Both ends keep their day and fall back to the last one when the month is shorter: 31 January
    // gives 28 February, or 29 in 2028, and 2100 is no leap year. An end on the last day of its
    // month stays on the last day, so 30 April gives 31 May. The start does not do so: 29 February
    // 2028 gives 29 March as a start and 31 March as an end.
    const QList<CasoDoMes> casos{
        {QDate(2026, 4, 1), QDate(2026, 4, 30), 1, QDate(2026, 5, 1), QDate(2026, 5, 31)},
        {QDate(2026, 5, 1), QDate(2026, 5, 31), -1, QDate(2026, 4, 1), QDate(2026, 4, 30)},
        {QDate(2027, 1, 31), QDate(2027, 1, 31), 1, QDate(2027, 2, 28), QDate(2027, 2, 28)},
        {QDate(2028, 1, 31), QDate(2028, 1, 31), 1, QDate(2028, 2, 29), QDate(2028, 2, 29)},
        {QDate(2100, 1, 31), QDate(2100, 1, 31), 1, QDate(2100, 2, 28), QDate(2100, 2, 28)},
        {QDate(2024, 12, 1), QDate(2024, 12, 15), 1, QDate(2025, 1, 1), QDate(2025, 1, 15)},
        {QDate(2025, 1, 10), QDate(2025, 1, 31), -1, QDate(2024, 12, 10), QDate(2024, 12, 31)},
        {QDate(2026, 5, 31), QDate(2026, 6, 15), -1, QDate(2026, 4, 30), QDate(2026, 5, 15)},
        {QDate(2028, 2, 29), QDate(2028, 2, 29), 1, QDate(2028, 3, 29), QDate(2028, 3, 31)},
    };
    for (const CasoDoMes &c : casos) {
        const auto [i, f] = MoverUmMes(c.ini, c.fim, c.sentido);
        EXPECT_EQ(i, c.novoIni) << c.ini.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(f, c.novoFim) << c.fim.toString(Qt::ISODate).toStdString();
    }
}

TEST(RankingRulesTest, MarkupAndResultFallbacks)
{
    EXPECT_EQ(Markup(R("10,00"), Currency()).value(), Currency::fromInt(100)) << "no cost: half the total";
    // A total below zero has no markup and a base of zero has no share. Both come back as an
    // absent value, which callers must tell apart from zero.
    EXPECT_FALSE(Markup(R("-5,00"), R("2,00")).has_value());
    EXPECT_FALSE(Participacao(R("5,00"), Currency()).has_value());
    TotaisDoFaturamento t;
    t.total = R("80,00");
    t.credIcms = R("1,00"); // taxes below zero: the total cost is not above zero
    // The credit makes the total cost −1,00, so the amount is 80,00 + 1,00 = 81,00. A cost that is
    // not above zero cannot be divided by, and the percentage falls back to 100.
    EXPECT_EQ(t.Resultado(), u"81,00 = 100%"_s);
    t.custo = R("50,00");
    t.credIcms = Currency();
    // With a cost again, the percentage comes from the division: 80,00 ÷ 50,00 − 1 = 60 %.
    EXPECT_EQ(t.Resultado(), u"30,00 = 60%"_s);
}

// The totals of a page that holds only a total and its cost.
TotaisDoFaturamento TotalECusto(const char *total, const char *custo)
{
    // The other amounts stay at zero, so the total cost is the cost given and a test's figures
    // follow from two numbers.
    TotaisDoFaturamento t;
    t.total = R(total);
    t.custo = R(custo);
    return t;
}

// The real profit's share of the total, rounded once to two decimals: 0,0198
// of 1,99 is 0,99497…%, which a rounding to four decimals first would carry
// up to 1,00%.
TEST(RankingRulesTest, TheRealProfitsPercentageIsRoundedOnce)
{
    const struct
    {
        // The share is (total − cost) ÷ total: 0,01 ÷ 8,00 is 0,125 % and reads 0,13 %. A total of
        // zero gives 0,00 %, with no division.
        const char *total, *custo, *percentual;
    } casos[] = {
        {"1,99", "1,9702", "0,99%"},
        {"8,00", "7,99", "0,13%"},   // 0,125 %: half away from zero
        {"10,00", "12,50", "-25,00%"}, // a loss
        {"3,00", "2,00", "33,33%"},
        {"0,00", "2,00", "0,00%"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(TotalECusto(c.total, c.custo).PercentualDoLucroReal(), QString::fromLatin1(c.percentual));
    }
}

// Shares and markups are rounded once to what the grid or the label shows:
// a share of 0,01 in 1,13 (0,88495… %) reads 0,88 and one of exactly
// 1,00495 % 1,00 (a rounding to four decimals first would carry both up),
// and a markup of exactly 0,505 % reads 0,51 (a floating quotient falls
// just below the half); the average price likewise to its cents, 50,00 over
// 1,010 kg (49,5049…) reading 49,50 and not 49,51.
TEST(RankingRulesTest, SharesAndMarkupsAreRoundedOnceAsShown)
{
    // The names must be in the order of the values of each row built in the loop below, as the
    // columns are found by their place in this list.
    const QStringList nomes{u"TOTAL"_s, u"CUSTO"_s, u"QTDE"_s};
    const struct
    {
        const char *campo;
        FormatoDoRanking formato;
        // The base serves the shares alone. The cases of markup and average price fill it with
        // 1,00, which plays no part in their results.
        const char *total, *custo, *base, *exibido;
        // The number given when no text is asked for, rounded like the text: 0,88 and not
        // 0,88495…. It is compared for exact equality, so a quotient left unrounded fails.
        double exportado;
        // Left out by the cases that do not divide by it. For a quantity of zero PRECOMED gives an
        // empty text and PRCMED 0,00; a negative one leaves PRECOMED empty too.
        double qtde = 0;
    } casos[] = {
        {"PARTIC", FormatoDoRanking::Dinheiro, "10,0495", "0,00", "1000,00", "1,00", 1.00},
        {"PARTIC", FormatoDoRanking::Dinheiro, "2,01", "0,00", "200,00", "1,01", 1.01}, // 1,005 %: half away
        {"PARTIC", FormatoDoRanking::Dinheiro, "0,01", "0,00", "1,13", "0,88", 0.88},   // 0,88495… %
        {"MARKUP", FormatoDoRanking::Dinheiro, "1,14", "1,13", "1,00", "0,88", 0.88},   // 0,88495… %
        {"PARTIC", FormatoDoRanking::Percentual, "0,01", "0,00", "32,00", "0,0313", 0.0313}, // 0,03125 %
        {"PARTIC", FormatoDoRanking::Percentual, "1,00", "0,00", "3,00", "33,3333", 33.3333},
        {"MARKUP", FormatoDoRanking::Dinheiro, "202,0099", "200,00", "1,00", "1,00", 1.00}, // 1,00495 %
        {"MARKUP", FormatoDoRanking::Dinheiro, "201,01", "200,00", "1,00", "0,51", 0.51},   // 0,505 %
        {"MARKUP", FormatoDoRanking::Dinheiro, "8,00", "0,00", "1,00", "100,00", 100.00},   // no cost
        {"MARKUPC", FormatoDoRanking::Percentual, "201,01", "200,00", "1,00", "0,505", 0.505},
        {"MARKUPC", FormatoDoRanking::Percentual, "0,0101", "0,0002", "1,00", "4.950,00", 4950.0},
        {"PARTIC", FormatoDoRanking::Dinheiro, "-2,01", "0,00", "200,00", "-1,01", -1.01}, // a return
        {"PRECOMED", FormatoDoRanking::Dinheiro, "50,00", "0,00", "1,00", "49,50", 49.50, 1.010},
        {"PRECOMED", FormatoDoRanking::Dinheiro, "15,00", "0,00", "1,00", "13,46", 13.46, 1.114}, // 13,464991…
        {"PRECOMED", FormatoDoRanking::Dinheiro, "10,05", "0,00", "1,00", "5,03", 5.03, 2}, // 5,025: half away
        {"PRECOMED", FormatoDoRanking::Dinheiro, "1.234,56", "0,00", "1,00", "411,52", 411.52, 3},
        {"PRECOMED", FormatoDoRanking::Dinheiro, "8,00", "0,00", "1,00", "", 0.0, 0}, // no quantity: no price
        {"PRECOMED", FormatoDoRanking::Dinheiro, "8,00", "0,00", "1,00", "", 0.0, -2},
        {"PRCMED", FormatoDoRanking::Dinheiro, "50,00", "0,00", "1,00", "49,50", 49.50, 1.010},
        {"PRCMED", FormatoDoRanking::Dinheiro, "-50,00", "0,00", "1,00", "-49,50", -49.50, 1.010},
        {"PRCMED", FormatoDoRanking::Dinheiro, "8,00", "0,00", "1,00", "0,00", 0.0, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.total);
        // Total and cost go in as ten-thousandths and the quantity as a floating number, the same
        // forms in which the statements return them.
        const QVariantList linha{R(c.total).raw(), R(c.custo).raw(), c.qtde};
        const RegrasDoRanking regras{R(c.base)};
        const ColunaDoRanking coluna{QString::fromLatin1(c.campo), {}, c.formato};
        // Dinheiro shows two decimals. Percentual shows up to four, without the zeros at the end
        // but with at least two: 0,505, 33,3333 and 4.950,00.
        EXPECT_EQ(ValorDoRanking(coluna, nomes, linha, regras, true).toString(), QString::fromLatin1(c.exibido));
        EXPECT_EQ(ValorDoRanking(coluna, nomes, linha, regras, false).toDouble(), c.exportado);
    }
    const struct
    {
        // The result line rounds amount and percentage apart, each from the exact figures: 2,0099
        // reads 2,01, yet the percentage is 1,00495 rounded to 1, not 2,01 ÷ 200,00 = 1,005
        // rounded up. Zeros at the end of the percentage are dropped, unlike in the real profit's
        // percentage.
        const char *total, *custo, *resultado;
    } totais[] = {
        {"201,01", "200,00", "1,01 = 0,51%"},
        {"202,0099", "200,00", "2,01 = 1%"},
        {"100,50", "100,00", "0,50 = 0,5%"},
        {"100,00", "120,00", "-20,00 = -16,67%"},
    };
    for (const auto &c : totais) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(TotalECusto(c.total, c.custo).Resultado(), QString::fromLatin1(c.resultado));
    }
}

} // namespace
