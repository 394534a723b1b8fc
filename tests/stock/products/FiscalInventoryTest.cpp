#include "core/db/Session.h"
#include "stock/inventory/ArquivoSped.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace stock::inventario;

const QDate Fechamento(2025, 12, 31);
const QDate Data(2026, 3, 31);

// The year closed with 4 of flour (10), 1 of cake (20) and 2 screws (30,
// valued 3,50); through the year, entries and exits of store 1 by stock
// movement and by invoice, and a movement of store 2 that is not counted.
class FiscalInventoryTest : public ProductDbTest
{
protected:
    void semear() override
    {
        ProductDbTest::semear();
        Session &s = db();
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, PRECOMIN, ATIVOSN, CODCST) "
                  "VALUES (30, 1, 'PARAFUSO', 'UN', 2, 3, 6, 5, 'S', '000')"_s);
        s.command(u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDO, VALCMP, ST, DTINVENT) VALUES "
                  "(10, 'FARINHA', 'KG', 1, 1, 4, 4, 'A', ?), (20, 'BOLO', 'UN', 1, 1, 1, 10, 'A', ?), "
                  "(30, 'PARAFUSO', 'UN', 1, 1, 2, 3.5, 'A', ?)"_s,
                  {dia(Fechamento), dia(Fechamento), dia(Fechamento)});
        // Stock movements: receipt 88 twice (one document), 89 is no receipt,
        // sale 501 became an invoice; store 2's receipt is not store 1's.
        s.command(u"INSERT INTO T_PDC (NRREQ, NRNFC, CDEMP, STATUS, PRVFAT) VALUES (40, '0088', 1, 'E', ?)"_s,
                  {dia(QDate(2026, 2, 1))});
        s.command(u"INSERT INTO T_NFS (AUTOCOD, NRVEN, NUMNF, EMIS, ST) VALUES (7, 501, 1001, ?, 'A')"_s,
                  {dia(QDate(2026, 3, 1))});
        const QString mov = u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, NUMDOC, DATADOC, DATA, "
                             "SLDANTEMP) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, 0)"_s;
        for (const auto &[emp, item, qtde, st, especie, doc] :
             {std::tuple{1, 10, 6, "E", "C", 88}, std::tuple{1, 10, 6, "E", "C", 88}, std::tuple{1, 10, 9, "E", "C", 89},
              std::tuple{1, 10, 3, "S", "V", 501}, std::tuple{1, 20, 2, "S", "V", 501},
              std::tuple{2, 10, 5, "E", "C", 88}})
            s.command(mov, {emp, item, qtde, QString::fromLatin1(st), QString::fromLatin1(especie), doc,
                            dia(QDate(2026, 2, 1)), dia(QDate(2026, 2, 1))});
        // Invoice lines: an entry of 6 flour (CFOP 1102), an exit of 3 flour
        // (5102) and a return of 2 cakes (1202) on the exit invoice.
        s.command(u"INSERT INTO T_ITPDC (NRREQ, CDEMP, CDITEM, CFOP, QTSOL) VALUES (40, 1, 10, '1102', 6)"_s);
        s.command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, CDITEM, CFOP, QTDE) VALUES (7, 1, 10, '5102', 3), "
                  "(7, 1, 20, '1202', 2)"_s);
    }

    static QVariant dia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

    // "cditem saldoant entradas saidas saldo valcmp" per row.
    static QStringList resumo(const QList<LinhaDoInventario> &linhas)
    {
        QStringList r;
        for (const LinhaDoInventario &l : linhas)
            r << u"%1 %2 %3 %4 %5 %6"_s.arg(l.cditem)
                     .arg(l.saldoant.toString(2, false), l.entradas.toString(2, false), l.saidas.toString(2, false),
                          l.saldo.toString(2, false), l.valcmp.toString(2, false));
        return r;
    }
    QStringList salvos(int cdemp, const QDate &d)
    {
        return resumo(AbrirInventario(db(), cdemp, d));
    }
    int conjuntoDeTrabalho(int cdemp)
    {
        return contar(u"SELECT COUNT(*) FROM T_INVENTARIO WHERE CDEMP = ? AND DTINVENT IS NULL"_s, {cdemp});
    }
};

TEST_P(FiscalInventoryTest, BothBasesGiveTheHandFigures)
{
    struct Caso
    {
        BaseDoCalculo base;
        QStringList esperado;
    };
    // By movements the cake went below zero and is left out; by invoices its
    // return is an entry, and the screws, without entries, keep the value of
    // the closed year.
    for (const Caso &k :
         {Caso{BaseDoCalculo::MovimentacaoDeEstoque, {u"10 4,00 6,00 3,00 7,00 5,00"_s, u"30 2,00 0,00 0,00 2,00 3,00"_s}},
          Caso{BaseDoCalculo::NotasFiscais,
               {u"20 1,00 2,00 0,00 3,00 12,00"_s, u"10 4,00 6,00 3,00 7,00 5,00"_s,
                u"30 2,00 0,00 0,00 2,00 3,50"_s}}}) {
        SCOPED_TRACE(int(k.base));
        const QList<LinhaDoInventario> r = CalcularInventario(db(), 1, Data, k.base, false, relogio);
        EXPECT_EQ(resumo(r), k.esperado);
        EXPECT_EQ(conjuntoDeTrabalho(1), k.esperado.size()) << "one working set, the earlier one replaced";
        EXPECT_EQ(resumo(AbrirInventario(db(), 1, std::nullopt)), k.esperado);
    }
    const TotaisDoInventario t = Totalizar(CalcularInventario(db(), 1, Data, BaseDoCalculo::NotasFiscais, false, relogio));
    EXPECT_EQ(t.antes, c("39")) << "1×12 + 4×5 + 2×3.5";
    EXPECT_EQ(t.compra, c("54"));
    EXPECT_EQ(t.venda, c("15"));
    EXPECT_EQ(t.total, c("78"));
    EXPECT_EQ(t.itens, 3);
}

// The inventory of a date holds that whole day: a sale invoiced in its
// afternoon has left the stock, by movements and by invoices alike; the day
// after does not count.
TEST_P(FiscalInventoryTest, TheInventoryDateCountsWhatMovedThroughThatDay)
{
    const QDateTime tarde(Data, QTime(15, 30)), depois(Data.addDays(1), QTime(9, 0));
    db().command(u"INSERT INTO T_NFS (AUTOCOD, NRVEN, NUMNF, EMIS, ST) VALUES (8, 502, 1002, ?, 'A'), "
                 "(9, 503, 1003, ?, 'A')"_s,
                 {tarde, depois});
    const QString mov = u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, NUMDOC, DATADOC, DATA, "
                         "SLDANTEMP) VALUES (1, 10, 1, ?, 'S', 'V', ?, ?, ?, 0)"_s;
    db().command(mov, {1, 502, tarde, tarde});
    db().command(mov, {2, 503, depois, depois});
    db().command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, CDITEM, CFOP, QTDE) VALUES (8, 1, 10, '5102', 1), "
                 "(9, 1, 10, '5102', 2)"_s);
    for (const BaseDoCalculo base : {BaseDoCalculo::MovimentacaoDeEstoque, BaseDoCalculo::NotasFiscais}) {
        SCOPED_TRACE(int(base));
        const QStringList r = resumo(CalcularInventario(db(), 1, Data, base, false, relogio));
        EXPECT_TRUE(r.contains(u"10 4,00 6,00 4,00 6,00 5,00"_s)) << r.join(u" | ").toStdString();
    }
}

TEST_P(FiscalInventoryTest, SavingReplacesTheDateOrTheWorkingSetAndAFailureKeepsTheOldRows)
{
    QList<LinhaDoInventario> linhas = CalcularInventario(db(), 1, Data, BaseDoCalculo::NotasFiscais, false, relogio);
    SalvarInventario(db(), 1, Data, linhas);
    EXPECT_EQ(conjuntoDeTrabalho(1), 0) << "saving a new date takes the working set's place";
    EXPECT_EQ(salvos(1, Data).size(), 3);
    EXPECT_TRUE(ExisteInventarioSalvo(db(), 1, Data));

    // A computation without overwriting keeps the saved date; a new working set comes.
    CalcularInventario(db(), 1, Data, BaseDoCalculo::MovimentacaoDeEstoque, false, relogio);
    EXPECT_EQ(salvos(1, Data).size(), 3);
    EXPECT_EQ(conjuntoDeTrabalho(1), 2);
    // Saving over the date keeps the working set.
    linhas.removeFirst();
    SalvarInventario(db(), 1, Data, linhas);
    EXPECT_EQ(salvos(1, Data), (QStringList{u"10 4,00 6,00 3,00 7,00 5,00"_s, u"30 2,00 0,00 0,00 2,00 3,50"_s}));
    EXPECT_EQ(conjuntoDeTrabalho(1), 2);
    EXPECT_EQ(valor(u"SELECT QTDE FROM T_INVENTARIO WHERE CDEMP = 1 AND CDITEM = 10 AND DTINVENT = ?"_s, {dia(Data)}),
              c("4"))
        << "the stored quantity is the previous year's";

    // A failure at the second row of a save leaves the saved inventory whole.
    injectFailure(db(), u"T_INVENTARIO"_s, u"INSERT"_s, u"NEW.CDITEM = 30"_s);
    EXPECT_THROW(SalvarInventario(db(), 1, Data, linhas), Error);
    removeInjectedFailure(db(), u"T_INVENTARIO"_s);
    EXPECT_EQ(salvos(1, Data).size(), 2);

    // Overwriting drops the saved date before computing again.
    CalcularInventario(db(), 1, Data, BaseDoCalculo::NotasFiscais, true, relogio);
    EXPECT_FALSE(ExisteInventarioSalvo(db(), 1, Data));
    EXPECT_EQ(conjuntoDeTrabalho(1), 3);
}

TEST_P(FiscalInventoryTest, BranchesAreAddedIntoTheHeadOfficesInventory)
{
    // The head office names itself as its own head office: it is no
    // branch of itself, or its own quantities would count twice.
    db().command(u"UPDATE T_EMP SET CDMATRIZ = 1 WHERE CDEMP IN (1, 2, 3)"_s);
    const QString linha = u"INSERT INTO T_INVENTARIO (CDITEM, DEITEM, UNDVEN, CDEMP, EMPITEM, SALDOANT, ENTRADAS, SAIDAS, "
                           "SALDO, QTDE, VALCMP, ST, DTINVENT) VALUES (?, ?, 'UN', ?, 1, ?, 0, 0, ?, ?, 5, 'A', ?)"_s;
    for (const auto &[item, nome, emp, qtde] : {std::tuple{10, "FARINHA", 1, 7}, std::tuple{10, "FARINHA", 2, 2},
                                                std::tuple{20, "BOLO", 2, 1}, std::tuple{20, "BOLO", 3, 4},
                                                std::tuple{30, "PARAFUSO", 4, 9}})
        db().command(linha, {item, QString::fromLatin1(nome), emp, qtde, qtde, qtde, dia(Data)});
    // A failing copy of the product the head office lacks undoes the sums too.
    injectFailure(db(), u"T_INVENTARIO"_s, u"INSERT"_s);
    EXPECT_THROW(SomarComDepositos(db(), 1, Data), Error);
    removeInjectedFailure(db(), u"T_INVENTARIO"_s);
    EXPECT_EQ(salvos(1, Data), (QStringList{u"10 7,00 0,00 0,00 7,00 5,00"_s}));

    SomarComDepositos(db(), 1, Data);
    // The cake the head office lacked comes with both branches' quantities.
    EXPECT_EQ(salvos(1, Data), (QStringList{u"20 5,00 0,00 0,00 5,00 5,00"_s, u"10 9,00 0,00 0,00 9,00 5,00"_s}));
    EXPECT_EQ(valor(u"SELECT QTDE FROM T_INVENTARIO WHERE CDEMP = 1 AND CDITEM = 20 AND DTINVENT = ?"_s, {dia(Data)}),
              c("5"));
    EXPECT_EQ(salvos(2, Data).size(), 2) << "the branches keep their own";
    // Run again, the branches are added again: the sum is no merge.
    SomarComDepositos(db(), 1, Data);
    EXPECT_EQ(salvos(1, Data), (QStringList{u"20 10,00 0,00 0,00 10,00 5,00"_s, u"10 11,00 0,00 0,00 11,00 5,00"_s}));
    // A company without branches of its own changes nothing, its head
    // office's inventory included.
    SomarComDepositos(db(), 2, Data);
    EXPECT_EQ(salvos(2, Data), (QStringList{u"20 1,00 0,00 0,00 1,00 5,00"_s, u"10 2,00 0,00 0,00 2,00 5,00"_s}));
    EXPECT_EQ(salvos(1, Data), (QStringList{u"20 10,00 0,00 0,00 10,00 5,00"_s, u"10 11,00 0,00 0,00 11,00 5,00"_s}));
    // A date nobody saved changes nothing.
    SomarComDepositos(db(), 1, Data.addDays(1));
    EXPECT_TRUE(salvos(1, Data.addDays(1)).isEmpty());
    // Nor does a date only the branches saved: there is no inventory of the
    // head office to add them into.
    db().command(linha, {20, u"BOLO"_s, 2, 6, 6, 6, dia(Data.addDays(2))});
    db().command(linha, {30, u"PARAFUSO"_s, 3, 8, 8, 8, dia(Data.addDays(2))});
    SomarComDepositos(db(), 1, Data.addDays(2));
    EXPECT_TRUE(salvos(1, Data.addDays(2)).isEmpty());
    EXPECT_EQ(salvos(2, Data.addDays(2)), QStringList{u"20 6,00 0,00 0,00 6,00 5,00"_s});
}

TEST_P(FiscalInventoryTest, AnAddedProductTakesTheBalanceOfTheInventorysCompany)
{
    const QString mov = u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, SLDANTEMP, SALDOANT, DATA) "
                         "VALUES (?, 20, 1, ?, ?, 'I', ?, 50, ?)"_s;
    db().command(mov, {1, 2, u"E"_s, 10, dia(QDate(2026, 3, 1))});
    db().command(mov, {2, 1, u"S"_s, 3, dia(QDate(2026, 3, 2))});
    db().command(mov, {1, 4, u"S"_s, 12, dia(QDate(2026, 4, 2))}); // after the date
    // The screws came into store 2 in the afternoon of the date itself.
    db().command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, SLDANTEMP, SALDOANT, DATA) "
                 "VALUES (2, 30, 1, 3, 'E', 'I', 4, 50, ?), (2, 30, 1, 1, 'S', 'I', 7, 53, ?)"_s,
                 {QDateTime(Data, QTime(15, 30)), QDateTime(Data.addDays(1), QTime(8, 0))});
    db().command(u"UPDATE T_ITENS SET CUSTLQMD = 11.5 WHERE CDITEM = 20"_s);
    struct Caso
    {
        int cditem, cdemp;
        const char *saldo, *valor;
    };
    for (const Caso &k : {Caso{20, 1, "12", "11.5"}, Caso{20, 2, "2", "11.5"}, Caso{30, 1, "0", "3"},
                          Caso{30, 2, "7", "3"}}) {
        SCOPED_TRACE(k.cdemp);
        const LinhaDoInventario l = ProdutoParaOInventario(db(), k.cditem, 1, k.cdemp, Data, relogio);
        EXPECT_EQ(l.saldoant, c(k.saldo));
        EXPECT_EQ(l.saldo, c(k.saldo));
        EXPECT_EQ(l.valcmp, c(k.valor)) << "the average net cost when there is one";
        EXPECT_EQ(l.empitem, 1);
    }
    EXPECT_THROW(ProdutoParaOInventario(db(), 999, 1, 1, Data, relogio), Error);

    // The product is sought in the logged company's register, then in the
    // head office's (company 1); one of a third company's register only in
    // its own.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CUSTO, ATIVOSN) VALUES (40, 3, 'ACUCAR', 'KG', 6, 'S')"_s);
    EXPECT_EQ(ProdutoParaOInventario(db(), 20, 2, 1, Data, relogio).empitem, 1);
    const LinhaDoInventario acucar = ProdutoParaOInventario(db(), 40, 3, 1, Data, relogio);
    EXPECT_EQ(acucar.empitem, 3);
    EXPECT_EQ(acucar.deitem.trimmed(), u"ACUCAR"_s);
    EXPECT_EQ(acucar.valcmp, c("6")) << "no average net cost: the cost";
    EXPECT_EQ(acucar.saldo, c("0")) << "no movement up to the date";
    EXPECT_THROW(ProdutoParaOInventario(db(), 40, 2, 1, Data, relogio), Error);
}

// A bookkeeping file of the closed year: flour and cake are registered, the
// sugar (a Latin-1 description) is not; item 999 has no item record.
QByteArray arquivoSped(const QByteArray &codigoDoAcucar = "502")
{
    return QByteArray("|0000|019|0|01122025|31122025|LOJA MATRIZ|12345678000195||AM|\r\n"
                      "|0200|501|FARINHA|||KG|00|11010010||||18||\r\n"
                      "|0200|" + codigoDoAcucar + "|A\xc7\xda" "CAR CRISTAL|7891234567895||UND|00|17019900||||18|1704600|\r\n"
                      "|0200|503|BOLO||||UN|00|19059090|||0||\r\n"
                      "|H001|0|\r\n"
                      "|H005|31122025|1000,00|01|\r\n"
                      "|H010|501|KG|10,000|10,00|100,00|0|||||\r\n"
                      "|H010|502|UN|1.234,500|2,5|3086,25|0|||||\r\n"
                      "|H010|503|UN|3||36,00|0|||||\r\n"
                      "|H010|999|UN|1|1,00|1,00|0|||||\r\n"
                      "|H990|7|\r\n");
}

ContextoDaImportacao contextoDaImportacao()
{
    return {Fechamento, 1, u"BALCAO"_s, u"GERENTE"_s};
}

TEST(SpedPriceRuleTest, TheUnitValueSetsCostAndRaisesThePrices)
{
    struct Caso
    {
        const char *valcmp, *custo, *preco, *precomin, *unitario;
        const char *novoValcmp, *novoPreco, *novoMinimo;
    };
    for (const Caso &k : {Caso{"2", "1", "15", "8", "10", "10", "15", "15"},
                          Caso{"9", "1", "15", "15", "20", "9", "40", "40"},
                          Caso{"4", "5", "10", "9", "12", "4", "24", "24"},     // a third of 12 is 4: not below
                          Caso{"3.9999", "5", "10", "9", "12", "12", "24", "24"},
                          Caso{"4", "5", "10", "9", "1.23456", "4", "10", "9"}}) {
        SCOPED_TRACE(k.unitario);
        const PrecosDoProduto p = PrecosPeloSped({c(k.valcmp), c(k.custo), c(k.preco), c(k.precomin)}, c(k.unitario));
        EXPECT_EQ(p.custo, c(k.unitario).roundedHalfAwayFromZero(4));
        EXPECT_EQ(p.valcmp, c(k.novoValcmp));
        EXPECT_EQ(p.preco, c(k.novoPreco));
        EXPECT_EQ(p.precomin, c(k.novoMinimo));
    }
}

TEST(SpedRecordsTest, TypesFieldsAndLineNumbers)
{
    const QList<RegistroSped> r = LerRegistrosSped("|0200|7|X|\r\n\r\n0000|a|b\n| |9|\n|H010||\n");
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r.at(0).tipo, u"0200"_s);
    EXPECT_EQ(r.at(0).campo(2), u"7"_s);
    EXPECT_EQ(r.at(0).campo(3), u"X"_s);
    EXPECT_EQ(r.at(0).campo(9), QString());
    EXPECT_EQ(r.at(1).linha, 3) << "blank lines keep their numbers";
    EXPECT_EQ(r.at(1).tipo, u"0000"_s) << "a type before the first bar";
    EXPECT_EQ(r.at(1).campo(2), u"a"_s);
    EXPECT_EQ(r.at(2).tipo, u"0000"_s) << "a blank type keeps the one before";
    EXPECT_EQ(r.at(2).campo(2), u"9"_s);
    EXPECT_EQ(r.at(3).tipo, u"H010"_s);
}

TEST_P(FiscalInventoryTest, TheSpedFileLinksCreatesAndPricesWhole)
{
    AlinharIdentidade(db(), u"T_ITENS"_s, u"CDITEM"_s); // the fixture's products carry their own codes
    ResultadoDaImportacao r = ImportarSped(db(), arquivoSped(), contextoDaImportacao(), relogio);
    EXPECT_EQ(r.vinculados, 2);
    EXPECT_EQ(r.criados, 1);
    const int acucar = db().scalar(u"SELECT CDITEM FROM T_ITENS WHERE PARTSPED = 502"_s).toInt();
    ASSERT_GT(acucar, 30);
    QSqlQuery q = db().exec(u"SELECT DEITEM, DEFAT, UNDVEN, BARCODEIT, CLASFIS, CODCST, CEST, CDEMP, HOSTNAME, USUCADIT, "
                             "ATIVOSN, NEGATIVO FROM T_ITENS WHERE CDITEM = ?"_s,
                            {acucar});
    ASSERT_TRUE(q.next());
    const QStringList novo{u"AÇÚCAR CRISTAL"_s, u"AÇÚCAR CRISTAL"_s, u"UN"_s,     u"7891234567895"_s,
                           u"17019900"_s,       u"000"_s,             u"1704600"_s, u"1"_s,
                           u"BALCAO"_s,         u"GERENTE"_s,         u"S"_s,       u"N"_s};
    for (int i = 0; i < novo.size(); ++i)
        EXPECT_EQ(q.value(i).toString().trimmed(), novo.at(i)) << i;
    q.finish();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ? AND SALDO = 0"_s, {acucar}),
              contar(u"SELECT COUNT(*) FROM T_EMP"_s))
        << "one zero balance in every company";
    EXPECT_EQ(resumo(r.linhas), (QStringList{u"10 10,00 0,00 0,00 10,00 10,00"_s,
                                             u"%1 1234,50 0,00 0,00 1234,50 2,50"_s.arg(acucar),
                                             u"20 3,00 0,00 0,00 3,00 12,00"_s}));
    EXPECT_EQ(r.linhas.at(1).st, u"S"_s);
    EXPECT_EQ(r.linhas.at(1).data.date(), Fechamento);
    // Flour: cost 10, its purchase price 4 is not below a third, its minimum
    // 9 rises to the price 10; the cake without a unit value keeps its cost.
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10"_s), c("10"));
    EXPECT_EQ(valor(u"SELECT VALCMP FROM T_ITENS WHERE CDITEM = 10"_s), c("4"));
    EXPECT_EQ(valor(u"SELECT PRECOMIN FROM T_ITENS WHERE CDITEM = 10"_s), c("10"));
    EXPECT_EQ(valor(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = ?"_s, {acucar}), c("5"));
    EXPECT_EQ(valor(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = 20"_s), c("12"));

    // Once more: the links are made again and nothing is doubled.
    const int produtos = contar(u"SELECT COUNT(*) FROM T_ITENS"_s);
    r = ImportarSped(db(), arquivoSped(), contextoDaImportacao(), relogio);
    EXPECT_EQ(r.criados, 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), produtos);
    EXPECT_EQ(r.linhas.size(), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE PARTSPED IS NOT NULL"_s), 3);
}

TEST_P(FiscalInventoryTest, ABadLineIsNamedAndLeavesNothing)
{
    db().command(u"UPDATE T_ITENS SET PARTSPED = 77 WHERE CDITEM = 30"_s);
    const int produtos = contar(u"SELECT COUNT(*) FROM T_ITENS"_s);
    // The sugar's code is no number: the flour linked before it is undone.
    try {
        ImportarSped(db(), arquivoSped("5X2"), contextoDaImportacao(), relogio);
        ADD_FAILURE() << "a code that is no number was taken";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Linha 3 do arquivo (registro 0200): o código do item '5X2' não é um número inteiro."_s);
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), produtos);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE PARTSPED = 77"_s), 1) << "the earlier links stay";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE PARTSPED = 501"_s), 0);
    // A created product needs its ICMS rate.
    QByteArray semAliquota = arquivoSped();
    semAliquota.replace("|00|17019900||||18|", "|00|17019900|||||");
    EXPECT_THROW(ImportarSped(db(), semAliquota, contextoDaImportacao(), relogio), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), produtos);
}

// A new product whose balance rows cannot be written stops the import under
// its message, and nothing of the file stays.
TEST_P(FiscalInventoryTest, ABalanceRowThatFailsIsToldAndLeavesNothing)
{
    ContextoDaImportacao c = contextoDaImportacao();
    c.matriz = 2; // the balance rows the product trigger writes are of company 1
    const int produtos = contar(u"SELECT COUNT(*) FROM T_ITENS"_s);
    const int saldos = contar(u"SELECT COUNT(*) FROM T_SALDOIT"_s);
    injectFailure(db(), u"T_SALDOIT"_s, u"INSERT"_s, u"NEW.DTALTSLD IS NOT NULL"_s);
    try {
        ImportarSped(db(), arquivoSped(), c, relogio);
        ADD_FAILURE() << "the import went on without the balance rows";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Erro ao lançar item na T_SALDOIT"_s);
        EXPECT_TRUE(e.detail().startsWith(u"Linha 3 do arquivo (registro 0200): "_s)) << e.detail().toStdString();
    }
    removeInjectedFailure(db(), u"T_SALDOIT"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), produtos);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT"_s), saldos);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE PARTSPED IS NOT NULL"_s), 0);
    // Without the failure the same file creates the sugar with a row in every company.
    const ResultadoDaImportacao r = ImportarSped(db(), arquivoSped(), c, relogio);
    EXPECT_EQ(r.criados, 1);
    const int acucar = db().scalar(u"SELECT CDITEM FROM T_ITENS WHERE PARTSPED = 502"_s).toInt();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = ? AND EMPITEM = 2"_s, {acucar}),
              contar(u"SELECT COUNT(*) FROM T_EMP"_s));
}

VX_DB_TEST_SUITE(FiscalInventoryTest);

} // namespace
} // namespace vx::test
