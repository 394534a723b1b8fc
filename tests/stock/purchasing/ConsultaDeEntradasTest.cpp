/*
 * Runs the purchase-entry searches against a test database and checks what they list, total,
 * correct and hand on. Each database test first writes notes through stock::ConcluirNota, then
 * often adjusts single columns with SQL to reach a state the receipt alone would not give, and
 * finally reads back through the stock functions. The rows a search returns are themselves the
 * input of the mirror functions, so a wrong row also shows up as wrong lines, instalments or
 * balances. Expected dates rest on the test clock standing at 25/03/2024, while arrival and issue
 * dates are set on the notes. The percentage test alone needs no database, as it fills the
 * structure by hand.
 */
#include "core/util/Error.h"
#include "stock/purchasing/ConsultaDeEntradas.h"
#include "stock/purchasing/CustoDaNota.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <QHash>

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using namespace Qt::StringLiterals;

using stock::FiltroDaConsultaDeEntradas;
using Por = FiltroDaConsultaDeEntradas::Por;

// Adds to the receipt fixture a common set of notes and a shortcut that reduces a search to its
// note numbers. The notes are not created on set-up: a test calls notas() itself when it wants
// them, and one that needs other data builds its own.
class ConsultaDeEntradasTest : public RecebimentoTest
{
protected:
    // Note 123 (pens and paper, arrived 22/03) and note 4560 (paper only,
    // CFOP 1949, arrived 28/03), both of supplier 7; a pre-received note 999.
    void notas()
    {
        // 10 pens at 8 and 4 papers at 5 make this note's total 100, the figure the totals and
        // instalments are compared with later. The instalments have to be in place before
        // ConcluirNota is called, since they travel inside the note.
        stock::NotaDeEntrada a = nota({{10, "10", "8"}, {20, "4", "5"}});
        a.parcelas = stock::MontarParcelas(a.cabecalho.totnf, 2, 30, QDate(2024, 4, 10), QStringLiteral("123"),
                                           QStringLiteral("123"), {});
        stock::ConcluirNota(db(), a, {}, ambiente);
        // 3 papers at 6 make 18. Number, CFOP, issue and arrival all differ from note 123's, so
        // that a filter on any one of them can tell the two apart.
        stock::NotaDeEntrada b = nota({{20, "3", "6"}});
        b.cabecalho.nrNFC = QStringLiteral("4560");
        b.cabecalho.CFOP = QStringLiteral("1949");
        b.cabecalho.prvFat = QDate(2024, 3, 27);
        b.cabecalho.Dtche = QDate(2024, 3, 28);
        stock::ConcluirNota(db(), b, {}, ambiente);
        // The negative case for the searches: it is stored with a number and a product like the
        // others, but only pre-received, so a search for entered notes must leave it out. Its
        // single pen must not count in the stock either.
        stock::NotaDeEntrada c = nota({{10, "1", "1"}});
        c.cabecalho.nrNFC = QStringLiteral("999");
        stock::OpcoesDaConclusao pre;
        pre.preRecebimento = true;
        stock::ConcluirNota(db(), c, pre, ambiente);
    }

    // Keeps the order of the search result, so comparing the returned list checks both which notes
    // were found and how they were sorted.
    QStringList numeros(const FiltroDaConsultaDeEntradas &f)
    {
        QStringList r;
        for (const stock::NotaConsultada &n : stock::ConsultarEntradas(db(), f).notas)
            r << n.nrnfc;
        return r;
    }
};

// The mirror's percentages and the listing's freight by type, each term of
// its own value.
TEST(PercentuaisDoEspelho, DescontoFreteESubstituicao)
{
    // All seven arguments are strings, so two swapped ones still compile; the order is products,
    // products with substitution, discount, freight type, freight, note total, substitution tax.
    // The parsed values are dereferenced unchecked, which requires every literal to be a valid
    // amount.
    const auto nota = [](const char *totpro, const char *sub, const char *desc, const char *tpfre, const char *frete,
                         const char *totnf, const char *st) {
        stock::NotaConsultada n;
        n.totpro = *Currency::parse(QString::fromLatin1(totpro));
        n.totalprosub = *Currency::parse(QString::fromLatin1(sub));
        n.vldesc = *Currency::parse(QString::fromLatin1(desc));
        n.tpfre = QString::fromLatin1(tpfre);
        n.vlfre = *Currency::parse(QString::fromLatin1(frete));
        n.totnf = *Currency::parse(QString::fromLatin1(totnf));
        n.substrib = *Currency::parse(QString::fromLatin1(st));
        return n;
    };
    // Discount 8 / (150 + 50) = 4%, freight 12 / 240 = 5%, substitution 9 / 50 = 18%. With type F
    // the whole freight is reported by fob() and cif() stays at zero.
    const stock::NotaConsultada fob = nota("150", "50", "8", "F", "12", "240", "9");
    EXPECT_DOUBLE_EQ(fob.perDesc(), 4.0) << "discount over both product totals";
    EXPECT_DOUBLE_EQ(fob.perFrete(), 5.0) << "freight over the note's total";
    EXPECT_DOUBLE_EQ(fob.perSub(), 18.0) << "substitution over the products with it";
    EXPECT_EQ(fob.fob(), *Currency::parse(u"12"_s));
    EXPECT_TRUE(fob.cif().isZero());

    // Zero bases are replaced by 1 for discount and substitution, so 3 / 1 gives 300% and 2 / 1
    // gives 200%.
    const stock::NotaConsultada cif = nota("0", "0", "3", "C", "7", "0", "2");
    EXPECT_DOUBLE_EQ(cif.perDesc(), 300.0) << "no products: the discount over 1";
    EXPECT_DOUBLE_EQ(cif.perFrete(), 0.0) << "CIF freight is the supplier's";
    EXPECT_DOUBLE_EQ(cif.perSub(), 200.0) << "no products with substitution: over 1";
    EXPECT_EQ(cif.cif(), *Currency::parse(u"7"_s));
    EXPECT_TRUE(cif.fob().isZero());

    // The CIF note above also has total 0, but its type already explains the zero percentage. Type
    // F with freight 4 isolates the other rule: a zero total yields 0 here, not a division by 1 as
    // for the discount.
    EXPECT_DOUBLE_EQ(nota("10", "0", "0", "F", "4", "0", "0").perFrete(), 0.0) << "a note of total 0: no percentage";
}

// Table of filters, each starting from the default search and changing only what its case names.
// Most cases have a note that must be found and one that must not.
TEST_P(ConsultaDeEntradasTest, FiltrosDaConsulta)
{
    notas();
    struct Caso
    {
        const char *nome;
        FiltroDaConsultaDeEntradas filtro;
        QStringList esperadas;
    };
    // Fixes the issue-date order before applying the case's change, so the expected lists do not
    // depend on the default order.
    const auto com = [](auto mudar) {
        FiltroDaConsultaDeEntradas f;
        f.ordem = FiltroDaConsultaDeEntradas::Ordem::Emissao;
        mudar(f);
        return f;
    };
    // In issue order: note 123 was issued before 27/03, the date of note 4560.
    const QStringList ambas{QStringLiteral("123"), QStringLiteral("4560")};
    const Caso casos[] = {
        {"no filter: entered notes only", com([](auto &) {}), ambas},
        {"number contained", com([](auto &f) { f.nota = QStringLiteral("56"); }), {QStringLiteral("4560")}},
        {"CFOP contained", com([](auto &f) { f.cfop = QStringLiteral("194"); }), {QStringLiteral("4560")}},
        {"product", com([](auto &f) { f.cditem = QStringLiteral("10"); }), {QStringLiteral("123")}},
        {"supplier", com([](auto &f) { f.fornecedor = QStringLiteral("7"); }), ambas},
        {"supplier of another register", com([](auto &f) {
             // A supplier code means something only within the company that registered it: code 7
             // finds both notes in the default register and none in register 2.
             f.fornecedor = QStringLiteral("7");
             f.empresaCadastro = 2;
         }),
         {}},
        {"billed company", com([](auto &f) { f.empresa = QStringLiteral("2"); }), {}},
        {"receiving company", com([](auto &f) {
             f.empresa = QStringLiteral("1");
             f.pelaEmpresaQueDeuEntrada = true;
         }),
         ambas},
        {"arrival up to 22/03, the whole day", com([](auto &f) {
             // The arrival is a date with a time, so the upper limit has to cover the day to its
             // end; a limit at midnight could drop a note that arrived later on 22/03.
             f.por = Por::Chegada;
             f.ate = QDate(2024, 3, 22);
         }),
         {QStringLiteral("123")}},
        {"issue from 27/03", com([](auto &f) {
             f.por = Por::Emissao;
             f.de = QDate(2024, 3, 27);
         }),
         {QStringLiteral("4560")}},
        {"entry on the day the clock says", com([](auto &f) {
             // With no date kind chosen the range applies to the entry, which is 25/03 for both
             // notes although they arrived on 22/03 and 28/03. Equal limits select that one day.
             f.de = f.ate = QDate(2024, 3, 25);
         }),
         ambas},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(numeros(c.filtro), c.esperadas) << c.nome;

    // Company codes arrive as text. One that is not a number must raise Error, not pass as a
    // search that found nothing.
    FiltroDaConsultaDeEntradas errado;
    errado.empresa = QStringLiteral("1A");
    EXPECT_THROW(stock::ConsultarEntradas(db(), errado), Error);
}

// Follows one search result through its uses: totals, the lines and instalments of the mirror,
// then a correction written back and read again.
TEST_P(ConsultaDeEntradasTest, TotaisEspelhoECorrecao)
{
    notas();
    const stock::ResultadoDaConsultaDeEntradas r = stock::ConsultarEntradas(db(), {});
    ASSERT_EQ(r.notas.size(), 2);
    EXPECT_EQ(r.total, m("100") + m("18"));
    // Costs as the receipt recorded them per line.
    const Currency custos = dinheiro(QStringLiteral("SELECT SUM(l.QTSOL * l.CUSTO) FROM T_ITPDC l JOIN T_PDC p ON "
                                                    "p.NrReq = l.NRREQ WHERE p.StaReq = 'E'"));
    // Guards the next comparison, which would also hold if both sides were zero.
    ASSERT_GT(custos, Currency());
    EXPECT_EQ(r.custoTotal, custos);

    // The default order is not assumed here, so the note is picked by number; the size check above
    // makes both positions valid.
    const stock::NotaConsultada &n = r.notas.at(0).nrnfc == u"123" ? r.notas.at(0) : r.notas.at(1);
    EXPECT_EQ(n.defor, QStringLiteral("PAPELARIA SUL"));
    const QList<stock::ItemDoEspelho> itens = stock::ItensDoEspelho(db(), n);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens.at(0).cditem, 10);
    EXPECT_EQ(itens.at(0).qtSol, m("10"));
    EXPECT_EQ(itens.at(0).saldoAnt, m("0"));
    EXPECT_EQ(itens.at(0).saldoAtual(), m("10"));
    EXPECT_EQ(itens.at(0).deitem, QStringLiteral("CANETA"));
    const QList<stock::ParcelaDoEspelho> parcelas = stock::ParcelasDoEspelho(db(), n);
    ASSERT_EQ(parcelas.size(), 2);
    EXPECT_EQ(parcelas.at(0).valor + parcelas.at(1).valor, m("100"));

    // The correction works on a copy of the listed row: the fields that identify the note stay as
    // the search gave them and only the values under test change.
    stock::NotaConsultada corrigida = n;
    corrigida.basecalc = m("90");
    corrigida.bcoutras = m("10");
    corrigida.aliq = m("12");
    corrigida.cfop = QStringLiteral("2102");
    stock::CorrigirValoresDaNota(db(), corrigida);
    // Searches again so that the checks see what was stored, not the copy in memory. The row must
    // be taken by value, because the result holding it is a temporary that ends with this
    // statement.
    const stock::NotaConsultada relida = stock::ConsultarEntradas(db(), [] {
                                             FiltroDaConsultaDeEntradas f;
                                             f.nota = QStringLiteral("123");
                                             return f;
                                         }())
                                             .notas.at(0);
    EXPECT_EQ(relida.basecalc, m("90"));
    EXPECT_EQ(relida.bcoutras, m("10"));
    EXPECT_EQ(relida.aliq, m("12"));
    EXPECT_EQ(relida.cfop, QStringLiteral("2102"));
    // The arrival was not edited, so saving the correction must leave it as it was.
    EXPECT_EQ(relida.chegada.date(), QDate(2024, 3, 22));
}

// The three orders of the list, each telling the notes apart, and the
// mirror's lines: the attended quantity where it was given, the product's
// average cost where the line has none, the balance the note's entry found.
TEST_P(ConsultaDeEntradasTest, OrdensDaListaEEspelhoPelaQuantidadeAtendida)
{
    notas();
    // This name sorts before PAPELARIA SUL, which puts note 4560 first in the supplier order;
    // notes 130 and 123 share a supplier and are separated by number.
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (9, 1, 'ATACADO NORTE')"));
    db().command(QStringLiteral("UPDATE T_PDC SET CodFor = 9 WHERE nrNFC = '4560'"));
    // Keeps the fixture's issue date, as note 123 does, so the issue order has to fall back on the
    // number for these two. Its arrival on 29/03 is the latest, which moves it behind note 4560 in
    // the arrival order.
    stock::NotaDeEntrada c = nota({{10, "2", "8"}});
    c.cabecalho.nrNFC = QStringLiteral("130");
    c.cabecalho.Dtche = QDate(2024, 3, 29);
    stock::ConcluirNota(db(), c, {}, ambiente);
    using Ordem = FiltroDaConsultaDeEntradas::Ordem;
    const auto em = [](Ordem o) {
        FiltroDaConsultaDeEntradas f;
        f.ordem = o;
        return f;
    };
    EXPECT_EQ(numeros(em(Ordem::Fornecedor)),
              (QStringList{QStringLiteral("4560"), QStringLiteral("130"), QStringLiteral("123")}))
        << "by supplier name, then number descending";
    EXPECT_EQ(numeros(em(Ordem::Emissao)),
              (QStringList{QStringLiteral("123"), QStringLiteral("130"), QStringLiteral("4560")}))
        << "by issue date, then number";
    EXPECT_EQ(numeros(em(Ordem::Chegada)),
              (QStringList{QStringLiteral("123"), QStringLiteral("4560"), QStringLiteral("130")}))
        << "by arrival date, then number";

    // Note 123's paper: 4 asked, 3 attended, its cost left to the product's
    // average.
    db().command(QStringLiteral("UPDATE T_ITPDC SET QTATE = 3, CUSTO = NULL WHERE CDITEM = 20 AND NRREQ = (SELECT "
                                "NrReq FROM T_PDC WHERE nrNFC = '123')"));
    // Four decimals show whether the cost is rounded too early: 3 x 4.4321 = 13.2963, whereas 4.43
    // would give 13.29 and the 4 asked would give 17.7284.
    db().command(QStringLiteral("UPDATE T_ITENS SET CUSTOMD = 4.4321 WHERE CDITEM = 20"));
    const stock::ResultadoDaConsultaDeEntradas r = stock::ConsultarEntradas(db(), em(Ordem::Emissao));
    ASSERT_EQ(r.notas.size(), 3);
    QList<stock::ItemDoEspelho> itens = stock::ItensDoEspelho(db(), r.notas.at(0));
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens.at(1).cditem, 20);
    EXPECT_EQ(itens.at(1).qtSol, m("3"));
    EXPECT_EQ(itens.at(1).custo, m("4.4321"));
    EXPECT_EQ(itens.at(1).totalGeral(), m("13.2963"));
    // Adds up the mirrors line by line, so the search total must use the same choice of quantity
    // and cost as the mirror, including the line whose own cost is null.
    Currency custos;
    for (const stock::NotaConsultada &n : r.notas)
        for (const stock::ItemDoEspelho &i : stock::ItensDoEspelho(db(), n))
            custos += i.totalGeral();
    EXPECT_EQ(r.custoTotal, custos) << "the search's cost is the mirrors' of every listed note";

    // Note 130's pens entered on top of the 10 of note 123 (note 4560's CFOP
    // moves no stock).
    ASSERT_EQ(r.notas.at(1).nrnfc, QStringLiteral("130"));
    itens = stock::ItensDoEspelho(db(), r.notas.at(1));
    ASSERT_EQ(itens.size(), 1);
    // Had the pre-received note 999 moved its one pen, 11 would be found here instead of 10.
    EXPECT_EQ(itens.at(0).saldoAnt, m("10"));
    EXPECT_EQ(itens.at(0).saldoAtual(), m("12"));
}

// Suppliers number their invoices each on their own: the mirror's previous
// balance is the one the note's own entry found, not that of another
// supplier's invoice of the same number, nor of a transfer under it.
TEST_P(ConsultaDeEntradasTest, SaldoAnteriorDaPropriaEntradaDaNota)
{
    stock::NotaDeEntrada a = nota({{10, "10", "8"}});
    stock::ConcluirNota(db(), a, {}, ambiente);
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (9, 1, 'ATACADO NORTE')"));
    stock::NotaDeEntrada b = nota({{10, "2", "8"}});
    b.cabecalho.CodFor = 9;
    stock::ConcluirNota(db(), b, {}, ambiente);
    db().command(QStringLiteral("INSERT INTO T_MOVEST (CDEMP, DATA, NUMDOC, ESPECIE, CDITEM, EMPITEM, QTDE, ST, "
                                "SALDOANT, EMPMOV) VALUES (1, '2024-03-25 12:00:00', 123, 'T', 10, 1, 5, 'E', 50, 1)"));
    // Keyed by supplier because both notes carry the number 123. A repeated supplier would
    // overwrite its entry, so the size check after the loop proves that both were listed.
    QHash<int, Currency> saldos;
    for (const stock::NotaConsultada &n : stock::ConsultarEntradas(db(), {}).notas) {
        ASSERT_EQ(n.nrnfc, QStringLiteral("123"));
        const QList<stock::ItemDoEspelho> itens = stock::ItensDoEspelho(db(), n);
        ASSERT_EQ(itens.size(), 1);
        saldos.insert(n.codfor, itens.at(0).saldoAnt);
    }
    ASSERT_EQ(saldos.size(), 2);
    EXPECT_EQ(saldos.value(7), m("0")) << "the first entry found no stock";
    EXPECT_EQ(saldos.value(9), m("10")) << "the second found the first one's pens";
}

// "Notas de Entrada": the notes billed to the logged company by each filter,
// its price-formed notes only when asked for, in the order chosen.
TEST_P(ConsultaDeEntradasTest, FiltrosDoSeletorDeNotas)
{
    // Adds two states to the common notes: a freight document on 4560, and a note 777 marked as
    // price-formed, which the default filter must hide.
    notas();
    db().command(QStringLiteral("UPDATE T_PDC SET confre = 'CT77' WHERE nrNFC = '4560'"));
    stock::NotaDeEntrada d = nota({{20, "1", "2"}});
    d.cabecalho.nrNFC = QStringLiteral("777");
    stock::ConcluirNota(db(), d, {}, ambiente);
    db().command(QStringLiteral("UPDATE T_PDC SET jaform = 'S' WHERE nrNFC = '777'"));
    using F = stock::FiltroDoSeletorDeNotas;
    struct Caso
    {
        const char *nome;
        F filtro;
        QStringList esperadas; // in the list's order
    };
    const auto com = [](auto mudar) {
        F f;
        f.ordem = F::Ordem::Nota;
        mudar(f);
        return f;
    };
    // Numbers descend as text, not by value: with the formed notes included, 777 comes before
    // 4560, because "7" is greater than "4".
    const QStringList entradas{QStringLiteral("4560"), QStringLiteral("123")};
    const Caso casos[] = {
        {"entered notes not yet formed, by number descending", com([](F &) {}), entradas},
        {"the formed ones too", com([](F &f) { f.jaFormado = true; }),
         {QStringLiteral("777"), QStringLiteral("4560"), QStringLiteral("123")}},
        {"another company's bills", com([](F &f) { f.empresa = 2; }), {}},
        {"supplier", com([](F &f) { f.fornecedor = QStringLiteral("7"); }), entradas},
        {"another supplier", com([](F &f) { f.fornecedor = QStringLiteral("8"); }), {}},
        {"freight document", com([](F &f) { f.conhecimento = QStringLiteral("CT77"); }), {QStringLiteral("4560")}},
        {"note number, whole", com([](F &f) { f.nf = QStringLiteral("123"); }), {QStringLiteral("123")}},
        {"note number, not its beginning", com([](F &f) { f.nf = QStringLiteral("12"); }), {}},
        {"\"NF\": entered with a number", com([](F &f) { f.st = QStringLiteral("NF"); }), entradas},
        {"\"PR\": pre-received with a number", com([](F &f) { f.st = QStringLiteral("PR"); }), {QStringLiteral("999")}},
        {"entry on the clock's day", com([](F &f) { f.de = f.ate = QDate(2024, 3, 25); }), entradas},
        {"entry up to the day before", com([](F &f) { f.ate = QDate(2024, 3, 24); }), {}},
        {"entry from the day after", com([](F &f) { f.de = QDate(2024, 3, 26); }), {}},
    };
    // Compares whole lists, so order counts in every case; the case name in the message tells
    // which row of the table failed.
    for (const Caso &c : casos) {
        QStringList r;
        for (const stock::NotaDoSeletor &n : stock::ListarNotasDoSeletor(db(), c.filtro))
            r << n.nrnfc;
        EXPECT_EQ(r, c.esperadas) << c.nome;
    }
    // As in the other search, a supplier code that is not a number raises Error instead of giving
    // an empty list.
    F errado;
    errado.fornecedor = QStringLiteral("7A");
    EXPECT_THROW(stock::ListarNotasDoSeletor(db(), errado), Error);
}

// The products a chosen note hands to a store transfer: active ones with a
// purchase value, in the note's order, each with the quantity the note
// brought and its balance over every store.
TEST_P(ConsultaDeEntradasTest, ProdutosDaNotaParaATransferencia)
{
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, CUSTO, VALCMP, "
                                "MATPRIMA, RECPRCFORM) VALUES (30, 1, 'BORRACHA', 'UN', '000', 3, 1.2, 1, 'N', 'N')"));
    // The lines are deliberately not in product order, 20 before 10, so a result sorted by code
    // would be noticed.
    stock::NotaDeEntrada a = nota({{20, "4", "5"}, {10, "10", "8"}, {30, "6", "1"}});
    stock::ConcluirNota(db(), a, {}, ambiente);
    // The products are changed only after the receipt: the note keeps all three lines, and the
    // listing alone decides which drop out. A null ATIVOSN counts as active, as product 10 must
    // still appear.
    db().command(QStringLiteral("UPDATE T_ITENS SET VALCMP = 0 WHERE CDITEM = 30"));
    db().command(QStringLiteral("UPDATE T_ITENS SET ATIVOSN = 'N' WHERE CDITEM = 20"));
    db().command(QStringLiteral("UPDATE T_ITENS SET ATIVOSN = NULL WHERE CDITEM = 10"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 5 WHERE CDEMP = 2 AND CDITEM = 10 AND EMPITEM = 1"));
    // An UPDATE that matches no row passes silently; this confirms the branch balance really
    // exists before the total of 10 + 5 = 15 relies on it.
    ASSERT_EQ(saldo(2, 10), m("5"));
    // Queries afresh at each call, so the same request can be repeated after the paper is made
    // active again.
    const auto produtos = [&] { return stock::ProdutosDaNotaParaTransferir(db(), a.cabecalho.NrReq, 1); };
    QList<stock::ProdutoDaNotaParaTransferir> p = produtos();
    ASSERT_EQ(p.size(), 1) << "the inactive paper and the eraser without a purchase value are left out";
    EXPECT_EQ(p.at(0).cditem, 10);
    EXPECT_EQ(p.at(0).empitem, 1);
    EXPECT_EQ(p.at(0).deitem, QStringLiteral("CANETA"));
    EXPECT_EQ(p.at(0).undven, QStringLiteral("UN"));
    EXPECT_EQ(p.at(0).qtsol, m("10"));
    EXPECT_EQ(p.at(0).saldoTotal, m("15")) << "10 entered here and 5 in the branch";
    EXPECT_EQ(p.at(0).custo, dinheiro(QStringLiteral("SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10")));

    db().command(QStringLiteral("UPDATE T_ITENS SET ATIVOSN = 'S' WHERE CDITEM = 20"));
    p = produtos();
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p.at(0).cditem, 20) << "the note's order";
    EXPECT_EQ(p.at(0).qtsol, m("4"));
    EXPECT_EQ(p.at(1).cditem, 10);
    EXPECT_TRUE(stock::ProdutosDaNotaParaTransferir(db(), a.cabecalho.NrReq, 2).isEmpty()) << "another company's lines";
}

// The carrier's name has to be found by its code alone. Code 31 is inserted only under company 2,
// so a lookup tied to the supplier's register, company 1, would leave note 123 without a name.
TEST_P(ConsultaDeEntradasTest, TransportadoraPeloCodigoDeQualquerCadastro)
{
    notas();
    // Note 123's carrier was registered by the branch, note 4560's by the
    // head office that also registered the supplier.
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR) VALUES (31, 2, 'TRANSPORTES RIO NEGRO', "
                                "'AM'), (32, 1, 'RODOVIARIO SOLIMOES', 'AM')"));
    db().command(QStringLiteral("UPDATE T_PDC SET CodTrs = 31 WHERE nrNFC = '123'"));
    db().command(QStringLiteral("UPDATE T_PDC SET CodTrs = 32 WHERE nrNFC = '4560'"));
    QHash<QString, QString> transportadoras;
    for (const stock::NotaConsultada &n : stock::ConsultarEntradas(db(), {}).notas)
        transportadoras.insert(n.nrnfc, n.transp);
    EXPECT_EQ(transportadoras.value(QStringLiteral("123")), QStringLiteral("TRANSPORTES RIO NEGRO"));
    EXPECT_EQ(transportadoras.value(QStringLiteral("4560")), QStringLiteral("RODOVIARIO SOLIMOES"));
}

// TEST_P only defines test patterns; they run once the suite is instantiated with parameters, and
// no other line here does that for this suite.
VX_DB_TEST_SUITE(ConsultaDeEntradasTest);

} // namespace
} // namespace vx::test
