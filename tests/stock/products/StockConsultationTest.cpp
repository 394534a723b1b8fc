/*
 * Checks the stock lists against a live test database by comparing their rows and totals, as text,
 * with values worked out by hand. Each test adds its own movements, sales, invoices or transfers
 * to the fixture's products, fills in a filter and builds a ConsultaPaginada from it. The helper
 * tudo walks that query page by page by key, and totais reads its sums, so both ways of reading
 * are held to the same data. Several tests go on changing one filter or the tables between checks,
 * so the order of their statements matters. The same expectations serve every engine the suite
 * runs on.
 */
#include "core/db/LeituraEmFatias.h"
#include "core/db/Session.h"
#include "stock/inventory/ConsultaDoEstoque.h"
#include "stock/inventory/InventarioGerencial.h"
#include "stock/inventory/ReposicaoDeEstoque.h"
#include "tests/stock/products/InventoryFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

namespace cs = stock::consulta;

// Rows and totals are compared as text, so one expected literal fits whatever numeric type an
// engine hands back for a column. Balances are stored exactly as a test gives them; nothing here
// works them out from earlier movements.
class StockConsultationTest : public InventoryDbTest
{
protected:
    // Every row of the list, read in pages of `tamanho` by key, as
    // "COLUNA=valor" joined by blanks for the columns asked.
    QStringList tudo(const ConsultaPaginada &c, const QStringList &colunas, int tamanho = 2)
    {
        // An empty key asks for the first page, and from then on the key of the last row read says
        // where the next page begins. With the default page of 2, a list of three rows already
        // crosses a page border, so a key that does not agree with the list's order would show as
        // a repeated or a missing row.
        QStringList r;
        QVariantList depois;
        for (;;) {
            const PaginaDaConsulta p = LerPagina(db(), c, depois, tamanho);
            for (int i = 0; i < p.linhas.size(); ++i) {
                QStringList l;
                for (const QString &k : colunas) {
                    const QVariant v = p.valor(i, k);
                    // Whether a value is shown as a number depends on its text and not on its
                    // column type. Code 1 therefore reads 1.00 in the expected rows, and a text
                    // made only of digits is written with two decimals as well.
                    bool numero = false;
                    v.toString().toDouble(&numero);
                    // A null becomes an empty text but keeps its place in the row, so a null
                    // between two values shows as two blanks in a row: "3.00  3.00" is a movement
                    // whose ENTRADA is null and whose SAIDA is 3.
                    l << (v.isNull() ? QString()
                          : numero ? Currency::fromVariant(v).toInvariantString(2)
                                   : v.toString().trimmed());
                }
                // Trimming the joined row drops the blanks left by nulls at its end, so "1.00
                // 10.00" stands for a row whose third column is null.
                r << l.join(u' ').trimmed();
            }
            // A page with fewer rows than asked ends the list. When the row count is an exact
            // multiple of the page size, one more page is read and comes back empty. Leaving here
            // also means that last() below is only reached with a full page, never with an empty
            // one.
            if (p.linhas.size() < tamanho)
                return r;
            depois = c.ChaveDe(p.colunas, p.linhas.last());
        }
    }
    // `fatias` as LerTotais takes it; `casas` the decimals shown.
    QStringList totais(const ConsultaPaginada &c, int fatias = 0, int casas = 2)
    {
        // The sums come back in the order the query defines, and the tests address them by
        // position with mid, at, first and last. Reordering the totals of a query therefore breaks
        // the expectations here even when the values are right.
        QStringList r;
        for (const QVariant &v : LerTotais(db(), c, fatias))
            r << Currency::fromVariant(v).toInvariantString(casas);
        return r;
    }
    // The text is taken by value because replace changes it in place. "2026-05-01 10:00:00"
    // becomes "2026-05-01T10:00:00" before it is parsed as an ISO date.
    static QDateTime momento(QString texto)
    {
        return QDateTime::fromString(texto.replace(u' ', u'T'), Qt::ISODateWithMs);
    }
    // A movement with the balances it was posted with.
    void movimento(qint64 nrlan, qint64 cdemp, qint64 cditem, const char *st, const char *especie, const char *qtde,
                   const char *saldoant, const char *sldantemp, const QString &data, qint64 numdoc = 0,
                   qint64 clifor = 0, const QString &obsit = {}, const char *valor = "1")
    {
        // One moment fills DATA, DATADOC and DATALAN, so a test made with this helper cannot tell
        // which of the three a filter reads. EMPITEM and EMPFOR are fixed at 1 and the user at
        // ANA; a test that needs something else updates the row afterwards. A document or party of
        // 0 and an empty OBSIT are stored as null. The bound values must follow the order of the
        // question marks, with the store given a second time at the end for EMPMOV.
        db().command(u"INSERT INTO T_MOVEST (NRLAN, CDEMP, CDITEM, EMPITEM, ST, ESPECIE, QTDE, SALDOANT, SLDANTEMP, "
                     "DATA, DATADOC, DATALAN, NUMDOC, CLIFOR, EMPFOR, OBSIT, VALOR, CODUSU, EMPMOV) "
                     "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 'ANA', ?)"_s,
                     {nrlan, cdemp, cditem, QString::fromLatin1(st), QString::fromLatin1(especie), c(qtde).toVariant(),
                      c(saldoant).toVariant(), c(sldantemp).toVariant(), momento(data), momento(data), momento(data),
                      numdoc ? QVariant(numdoc) : QVariant(), clifor ? QVariant(clifor) : QVariant(),
                      obsit.isEmpty() ? QVariant() : QVariant(obsit), c(valor).toVariant(), cdemp});
    }
    // The products active with no minimum stock, and a deactivated paint
    // (40) under its minimum of 2 without any balance row.
    void tintaDesativadaSemSaldo()
    {
        // This update has to run before the insert: run after it, it would also set the paint to
        // 'S' with a minimum of 0, and the paint would no longer be the deactivated product under
        // its minimum.
        db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S', EMINITEM = 0"_s);
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, ATIVOPROD, EMINITEM) VALUES "
                     "(40, 1, 'TINTA', 'LT', 50, 'N', 2)"_s);
        // Deleting after the insert leaves the paint without balance rows even where adding a
        // product creates them.
        db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 40"_s);
    }
    // Reads the stored balances straight from the table in posting order, without going through
    // any list. Three decimals are shown so that a quantity such as 0.125 stays visible.
    QStringList saldosAnteriores(qint64 cditem, const char *coluna)
    {
        QStringList r;
        // A column name cannot be bound as a parameter, so it is put into the statement's text;
        // the tests pass only the fixed names SALDOANT and SLDANTEMP. The product code is bound.
        QSqlQuery q = db().exec(u"SELECT NRLAN, %1 FROM T_MOVEST WHERE CDITEM = ? ORDER BY NRLAN"_s.arg(
                                    QLatin1String(coluna)),
                                {cditem});
        while (q.next())
            r << u"%1:%2"_s.arg(q.value(0).toString(), Currency::fromVariant(q.value(1)).toInvariantString(3));
        return r;
    }
};

// The movement named in the call keeps its own previous balance. Each later one gets that balance
// plus the quantities posted in between, entries added and exits taken off.
TEST_P(StockConsultationTest, RecomputationRewritesTheLaterBalancesInPostingOrder)
{
    struct Caso
    {
        const char *nome;
        QList<std::tuple<qint64, qint64, const char *, const char *>> linhas; // nrlan, store, st, qtde
        // Without a store the recomputation rewrites SALDOANT, the balance over all stores; with
        // one it rewrites SLDANTEMP from that store's movements alone.
        std::optional<qint64> empresa;
        const char *coluna;
        QStringList esperado;
    };
    // In the first case movement 1 starts from 4 and brings in 10, so movement 2 gets 14, movement
    // 3 gets 14 + 5 = 19 and movement 4 gets 19 + 2 = 21. The quantity of the last movement goes
    // into no balance, since nothing follows it. In the store case movement 4 gets 14 - 2 = 12,
    // and the 5 of store 2 is passed over.
    const QList<Caso> casos = {
        {"three later entries", {{1, 1, "E", "10"}, {2, 1, "E", "5"}, {3, 1, "E", "2"}, {4, 1, "E", "1"}}, {},
         "SALDOANT", {u"1:4.000"_s, u"2:14.000"_s, u"3:19.000"_s, u"4:21.000"_s}},
        {"an exit lowers what follows", {{1, 1, "E", "10"}, {2, 1, "S", "3"}, {3, 1, "E", "1"}}, {}, "SALDOANT",
         {u"1:4.000"_s, u"2:14.000"_s, u"3:11.000"_s}},
        {"weighed goods keep their decimals",
         {{1, 1, "E", "10"}, {2, 1, "E", "0.125"}, {3, 1, "E", "0.125"}, {4, 1, "S", "0.125"}}, {}, "SALDOANT",
         {u"1:4.000"_s, u"2:14.000"_s, u"3:14.125"_s, u"4:14.250"_s}},
        // Store 2's rows keep 99, also the one between the rewritten ones.
        {"one store", {{1, 1, "E", "10"}, {2, 2, "E", "5"}, {3, 1, "S", "2"}, {4, 1, "E", "1"}}, 1, "SLDANTEMP",
         {u"1:4.000"_s, u"2:99.000"_s, u"3:14.000"_s, u"4:12.000"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases number their movements from 1 again, so the table has to be emptied before
        // each.
        db().command(u"DELETE FROM T_MOVEST"_s);
        // Only movement 1 starts with a true balance. The others start at 99, which no case
        // expects as a recomputed value, so a row left alone is easy to tell from a rewritten one.
        // All share one date, which leaves NRLAN as the only thing to order them by.
        for (const auto &[nrlan, loja, st, qtde] : k.linhas)
            movimento(nrlan, loja, 10, st, "C", qtde, nrlan == 1 ? "4" : "99", nrlan == 1 ? "4" : "99",
                      u"2026-05-01 10:00:00"_s);
        cs::RecalcularSaldoAnterior(db(), 1, 10, 1, k.empresa);
        EXPECT_EQ(saldosAnteriores(10, k.coluna), k.esperado);
        if (k.empresa) { // the all-store balances are not touched
            EXPECT_EQ(saldosAnteriores(10, "SALDOANT"),
                      (QStringList{u"1:4.000"_s, u"2:99.000"_s, u"3:99.000"_s, u"4:99.000"_s}));
        }
    }
    // Another product's movement, and the same code of another register
    // company, neither move the sum nor are rewritten.
    db().command(u"DELETE FROM T_MOVEST"_s);
    // Only movement 4 may change, to 4 + 10 = 14. If movement 3 were added in, it would read 21,
    // and the starting values 99, 98 and 97 show which row was touched. The returned count is the
    // number of rewritten rows.
    movimento(1, 1, 10, "E", "C", "10", "4", "4", u"2026-05-01 10:00:00"_s);
    movimento(2, 1, 20, "E", "C", "5", "99", "99", u"2026-05-01 10:00:00"_s);
    movimento(3, 1, 10, "E", "C", "7", "98", "98", u"2026-05-01 10:00:00"_s);
    movimento(4, 1, 10, "E", "C", "1", "97", "97", u"2026-05-01 10:00:00"_s);
    // The helper posts every movement under register company 1, so the other company has to be set
    // afterwards.
    db().command(u"UPDATE T_MOVEST SET EMPITEM = 2 WHERE NRLAN = 3"_s);
    EXPECT_EQ(cs::RecalcularSaldoAnterior(db(), 1, 10, 1), 1);
    EXPECT_EQ(saldosAnteriores(10, "SALDOANT"), (QStringList{u"1:4.000"_s, u"3:98.000"_s, u"4:14.000"_s}));
    EXPECT_EQ(saldosAnteriores(20, "SALDOANT"), QStringList{u"2:99.000"_s});
    // The last movement, and no movement chosen, rewrite nothing.
    EXPECT_EQ(cs::RecalcularSaldoAnterior(db(), 4, 10, 1), 0);
    EXPECT_EQ(cs::RecalcularSaldoAnterior(db(), 0, 10, 1), 0);
    // Movement 4 still reads 14 after both calls, so the zero they returned matches what is in the
    // table.
    EXPECT_EQ(saldosAnteriores(10, "SALDOANT").last(), u"4:14.000"_s);
}

// Document 500 is at once a sale and a transfer. Movement 2, a sale, must name the salesperson
// JOAO, while movements 3 and 4 carry the same number as transfers and must name none.
TEST_P(StockConsultationTest, DetailedMovementsWithTheirPartiesAndTotals)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (50, 1, 'MARIA')"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (60, 1, 'MOINHO')"_s);
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'JOAO')"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, CDVEN_V) VALUES "
                 "(500, 1, '2026-05-02 10:00:00', 'E', 3)"_s);
    db().command(u"INSERT INTO T_TRANSF (CODTRANSF, CDEMPSAIDA, CDEMPENTRADA, STATUSTRANSF) VALUES (500, 1, 2, 'E')"_s);
    movimento(1, 1, 10, "E", "C", "10", "0", "0", u"2026-05-01 09:00:00"_s, 77, 60);
    // The serial is only a part of the OBSIT text. Searching for "ABC1" therefore has to find it
    // in the middle of the note.
    movimento(2, 1, 10, "S", "V", "2", "10", "10", u"2026-05-02 10:00:00"_s, 500, 50, u"SN ABC123 X"_s);
    movimento(3, 1, 10, "S", "F", "3", "8", "8", u"2026-05-03 10:00:00"_s, 500, 2);
    movimento(4, 2, 10, "E", "F", "3", "5", "0", u"2026-05-03 10:00:00"_s, 500, 2);
    movimento(5, 2, 10, "E", "I", "1", "8", "3", u"2026-05-04 10:00:00"_s, 0, 2);

    cs::FiltroDetalhado f;
    f.cditem = 10;
    const QStringList colunas{u"NRLAN"_s, u"PARTE"_s, u"DEVEN"_s};
    // The transfer's exit names the receiving store only on the entry side.
    EXPECT_EQ(tudo(cs::MovimentacaoDetalhada(db(), f), colunas),
              (QStringList{u"1.00 MOINHO"_s, u"2.00 MARIA JOAO"_s, u"3.00"_s, u"4.00 CENTRO SUL"_s,
                           u"5.00 CENTRO SUL"_s}));
    // The totals are entries, exits and the number of movements: 10 + 3 + 1 = 14 came in, 2 + 3 =
    // 5 went out, over 5 rows. For store 2 alone they are 3 + 1 = 4, nothing, and 2 rows.
    EXPECT_EQ(totais(cs::MovimentacaoDetalhada(db(), f)), (QStringList{u"14.00"_s, u"5.00"_s, u"5.00"_s}));
    f.empresa = 2;
    EXPECT_EQ(totais(cs::MovimentacaoDetalhada(db(), f)), (QStringList{u"4.00"_s, u"0.00"_s, u"2.00"_s}));
    f.empresa.reset();
    f.serie = u"ABC1"_s;
    EXPECT_EQ(tudo(cs::MovimentacaoDetalhada(db(), f), {u"NRLAN"_s}), QStringList{u"2.00"_s});
    // A serial typed in another case finds it on either engine.
    f.serie = u"abc123 x"_s;
    EXPECT_EQ(tudo(cs::MovimentacaoDetalhada(db(), f), {u"NRLAN"_s}), QStringList{u"2.00"_s});
    // The serial has to be cleared first, or the period would be checked on movement 2 alone and
    // give an empty list.
    f.serie.clear();
    f.base = cs::FiltroDetalhado::Base::DataMov;
    // The period's first and last day are the same, and both movements posted at 10:00 that day
    // are found, so the end date covers its whole day and not just midnight.
    f.periodo = {QDate(2026, 5, 3), QDate(2026, 5, 3)};
    EXPECT_EQ(tudo(cs::MovimentacaoDetalhada(db(), f), {u"NRLAN"_s}), (QStringList{u"3.00"_s, u"4.00"_s}));
    // The text of a kind can depend on the direction: C is CONSUMO on an exit and COMPRA on an
    // entry. A kind that is not known gives an empty text.
    EXPECT_EQ(cs::NomeEsp(u"C"_s, u"S"_s), u"CONSUMO"_s);
    EXPECT_EQ(cs::NomeEsp(u"F"_s, u"E"_s), u"TRANSF"_s);
    EXPECT_EQ(cs::NomeEsp(u"Z"_s, u"E"_s), QString());
    EXPECT_EQ(cs::EntradaDaEspecie(u"I"_s), u"I-Inventário"_s);
}

// Every kind of movement with its text, its entry of the kind list and the
// register its party is read from; the party's code 2 is a customer, a
// supplier and a store of names of their own, so a kind reading the wrong
// register shows.
TEST_P(StockConsultationTest, EveryKindOfMovementWithItsTextEntryAndParty)
{
    // Together with the store CENTRO SUL, which has code 2 as well, these two rows give the party
    // code three possible names.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (2, 1, 'ANA CLIENTE')"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (2, 1, 'MOINHO DOIS')"_s);
    // The party follows the kind, and for C also the direction: an entry reads the supplier, an
    // exit the store. The text and the list entry are separate mappings, and a kind may be in just
    // one of them: P has a text but no entry, O an entry but no text. Z is in neither and still
    // shows the store as its party.
    const struct
    {
        const char *especie, *st, *tipo, *entrada, *parte;
    } kinds[] = {
        {"V", "S", "VENDA", "V-Venda", "ANA CLIENTE"},
        {"V", "E", "VENDA", "V-Venda", "ANA CLIENTE"},
        {"T", "E", "TROCA", "T-Troca", "ANA CLIENTE"},
        {"C", "E", "COMPRA", "C-Consumo", "MOINHO DOIS"},
        {"C", "S", "CONSUMO", "C-Consumo", "CENTRO SUL"},
        {"D", "S", "DEVO", "D-Compra", "MOINHO DOIS"},
        {"R", "S", "NF RET", "R-NF Retorno", "CENTRO SUL"},
        {"I", "E", "INVE", "I-Inventário", "CENTRO SUL"},
        {"P", "E", "PRODUCAO", "", "CENTRO SUL"},
        {"Q", "S", "REQ", "", "CENTRO SUL"},
        {"O", "E", "", "O-Fabricação", "CENTRO SUL"},
        {"A", "S", "", "A-Avaria", "CENTRO SUL"},
        {"Z", "E", "", "", "CENTRO SUL"},
    };
    QStringList esperado;
    qint64 nrlan = 0;
    for (const auto &k : kinds) {
        ++nrlan;
        movimento(nrlan, 1, 10, k.st, k.especie, "1", "0", "0", u"2026-05-01 09:00:00"_s, 900 + nrlan, 2);
        // The number is written with two decimals because tudo shows it that way, so the first row
        // reads "1.00 ANA CLIENTE".
        esperado << u"%1 %2"_s.arg(double(nrlan), 0, 'f', 2).arg(QString::fromUtf8(k.parte));
        // The codes are plain ASCII, while the expected texts hold accented letters such as in
        // I-Inventário and must be read as UTF-8.
        EXPECT_EQ(cs::NomeEsp(QString::fromLatin1(k.especie), QString::fromLatin1(k.st)), QString::fromUtf8(k.tipo))
            << k.especie << k.st;
        EXPECT_EQ(cs::EntradaDaEspecie(QString::fromLatin1(k.especie)), QString::fromUtf8(k.entrada)) << k.especie;
    }
    cs::FiltroDetalhado f;
    f.cditem = 10;
    // A page of 50 takes the 13 movements in one read, so paging plays no part in this check.
    EXPECT_EQ(tudo(cs::MovimentacaoDetalhada(db(), f), {u"NRLAN"_s, u"PARTE"_s}, 50), esperado);
}

// The opening balance is the previous balance stored on the last movement before the period,
// corrected by that movement's own quantity. The closing balance adds the period's entries and
// takes off its exits: for the flour 8 + 5 - 9 = 4.
TEST_P(StockConsultationTest, DailyPositionStartsFromTheLastMovementBeforeThePeriod)
{
    movimento(1, 1, 10, "E", "C", "10", "0", "0", u"2026-04-20 09:00:00"_s);
    movimento(2, 1, 10, "S", "V", "2", "10", "10", u"2026-04-30 10:00:00"_s);
    movimento(3, 2, 10, "E", "C", "5", "8", "0", u"2026-05-02 10:00:00"_s);
    // Posted in the last second of the final day, this exit still belongs to the period although
    // the filter only holds dates.
    movimento(4, 1, 10, "S", "V", "9", "13", "8", u"2026-05-03 23:59:59"_s);
    movimento(5, 1, 20, "S", "V", "1", "0", "0", u"2026-05-02 10:00:00"_s);

    cs::FiltroPosicaoDiaria f;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 3);
    const QStringList colunas{u"CDITEM"_s, u"SALDOANT"_s, u"ENTRADA"_s, u"SAIDA"_s, u"SALDO"_s};
    // The exit of 2 after 10 leaves 8; a product without movements starts at 0.
    EXPECT_EQ(tudo(cs::PosicaoDiaria(db(), f), colunas),
              (QStringList{u"20.00 0.00 0.00 1.00 -1.00"_s, u"10.00 8.00 5.00 9.00 4.00"_s,
                           u"30.00 0.00 0.00 0.00 0.00"_s}));
    // The totals are opening balance, entries, exits, closing balance and number of products: 0 +
    // 8 + 0 = 8, then 5, then 1 + 9 = 10, then -1 + 4 + 0 = 3, over 3 products.
    EXPECT_EQ(totais(cs::PosicaoDiaria(db(), f)),
              (QStringList{u"8.00"_s, u"5.00"_s, u"10.00"_s, u"3.00"_s, u"3.00"_s}));
    f.empresa = 1;
    // For store 1 the opening comes from the store's own balance, 10 - 2 = 8, and the entry of 5
    // in store 2 no longer counts, so 8 - 9 leaves -1.
    EXPECT_EQ(tudo(cs::PosicaoDiaria(db(), f), colunas).at(1), u"10.00 8.00 0.00 9.00 -1.00"_s);
    f.somenteComMovimento = true;
    f.saldoNegativo = true;
    // Store 1 is still chosen. Cake and flour both moved there and both close at -1; the screws
    // fail both conditions.
    EXPECT_EQ(tudo(cs::PosicaoDiaria(db(), f), {u"CDITEM"_s}), (QStringList{u"20.00"_s, u"10.00"_s}));
    // An invalid end date is refused with an Error instead of being read as an open period.
    f.fim = QDate();
    EXPECT_THROW(cs::PosicaoDiaria(db(), f), Error);
}

// The supplier, the manufacturer and a part of the description typed in any
// case, accented letters included, each narrow the list by itself.
TEST_P(StockConsultationTest, DailyPositionFiltersBySupplierManufacturerAndPartOfTheName)
{
    // The new names also change the order of the list, which goes by description: AÇÚCAR now comes
    // before BOLO, so product 10 is expected ahead of 20, unlike in the other tests of this list.
    db().command(u"UPDATE T_ITENS SET DEITEM = 'AÇÚCAR CRISTAL', MRCITEM = 'UNIÃO', CDFOR = 60 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET DEITEM = 'BOLO DE AÇAÍ', MRCITEM = 'DONA BENTA', CDFOR = 61 WHERE CDITEM = 20"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'UNIÃO', CDFOR = 61 WHERE CDITEM = 30"_s);
    movimento(1, 1, 10, "E", "C", "6", "0", "0", u"2026-05-02 10:00:00"_s);
    movimento(2, 1, 20, "E", "C", "3", "0", "0", u"2026-05-02 11:00:00"_s);
    struct Caso
    {
        const char *nome;
        std::optional<qint64> fornecedor;
        QString fabricante, produto;
        QStringList linhas;
    };
    // Suppliers and manufacturers overlap on purpose: 20 and 30 share supplier 61, while 10 and 30
    // share the brand UNIÃO. Only the screws meet both, so the combined case would return more
    // than one row if the two conditions were joined by "or". They are listed with 0.00, since
    // this filter does not ask for movement.
    const QList<Caso> casos = {
        {"no filter", std::nullopt, {}, {}, {u"10.00 6.00"_s, u"20.00 3.00"_s, u"30.00 0.00"_s}},
        {"the supplier", 61, {}, {}, {u"20.00 3.00"_s, u"30.00 0.00"_s}},
        {"the manufacturer", std::nullopt, u"UNIÃO"_s, {}, {u"10.00 6.00"_s, u"30.00 0.00"_s}},
        {"a part of the name in small letters", std::nullopt, {}, u"açúcar"_s, {u"10.00 6.00"_s}},
        {"a part in the middle of the name", std::nullopt, {}, u" de aç"_s, {u"20.00 3.00"_s}},
        {"supplier and manufacturer together", 61, u"UNIÃO"_s, {}, {u"30.00 0.00"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        cs::FiltroPosicaoDiaria f;
        f.inicio = QDate(2026, 5, 1);
        f.fim = QDate(2026, 5, 31);
        f.fornecedor = k.fornecedor;
        f.fabricante = k.fabricante;
        f.produto = k.produto;
        EXPECT_EQ(tudo(cs::PosicaoDiaria(db(), f), {u"CDITEM"_s, u"ENTRADA"_s}), k.linhas);
        // The last total is the number of products. It is read by a statement of its own, so it
        // shows whether the filter reaches the totals as well as the page.
        EXPECT_EQ(totais(cs::PosicaoDiaria(db(), f)).last(), QString::number(k.linhas.size()) + u".00"_s);
    }
}

// The page looks each product's period up and the totals sum the period in
// one grouped pass: both must see the same movements, at the period's first
// and last moment, of the chosen store alone, and a product without any.
TEST_P(StockConsultationTest, DailyPositionPagesAndTotalsCountTheSameMovements)
{
    // The flour moves before, on the first and last moment of and after
    // May, in both stores; the cake only around it; the screws never.
    const struct
    {
        // Each row carries both previous balances: saldoant over all stores and sldantemp for its
        // own store. Movement 3 finds 10 + 4 = 14 overall but only 10 in store 1, so reading the
        // wrong column changes the opening balance.
        qint64 nrlan, cdemp, cditem;
        const char *st, *especie, *qtde, *saldoant, *sldantemp, *data;
    } lancamentos[] = {
        {1, 1, 10, "E", "C", "10", "0", "0", "2026-04-20 09:00:00"},
        {2, 2, 10, "E", "C", "4", "10", "0", "2026-04-25 09:00:00"},
        {3, 1, 10, "S", "V", "3", "14", "10", "2026-05-01 00:00:00"},
        {4, 2, 10, "E", "C", "2", "11", "4", "2026-05-10 12:00:00"},
        {5, 1, 10, "S", "V", "1", "13", "7", "2026-05-31 23:59:59"},
        {6, 2, 10, "S", "V", "5", "12", "6", "2026-06-01 00:00:00"},
        {7, 2, 20, "S", "V", "2", "0", "0", "2026-04-30 23:59:59"},
        {8, 2, 20, "E", "C", "7", "-2", "-2", "2026-06-02 09:00:00"},
    };
    // For the flour over all stores, 14 opens May, the exits of 3 and 1 and the entry of 2 fall
    // inside it, and 14 + 2 - 4 = 12 closes it. The exit of 5 at midnight on 1 June is already
    // outside. The cake's exit of 2 in the last second of April leaves it at -2, and its June
    // entry does not count.
    for (const auto &l : lancamentos)
        movimento(l.nrlan, l.cdemp, l.cditem, l.st, l.especie, l.qtde, l.saldoant, l.sldantemp,
                  QString::fromLatin1(l.data));
    struct Caso
    {
        const char *nome;
        std::optional<qint64> empresa;
        bool somenteComMovimento, saldoNegativo;
        QStringList linhas; // CDITEM SALDOANT ENTRADA SAIDA SALDO, in the list's order
        QStringList totais;
    };
    // The totals take negative balances at their sign: in the first case -2 + 14 + 0 = 12 opens
    // and -2 + 12 + 0 = 10 closes. In store 1 the cake opens at 0, because its exit happened in
    // store 2, whose own closing total is -2 + 6 + 0 = 4.
    const QList<Caso> casos = {
        {"every store, the cake only moved outside the period, the screws never",
         std::nullopt,
         false,
         false,
         {u"20.00 -2.00 0.00 0.00 -2.00"_s, u"10.00 14.00 2.00 4.00 12.00"_s, u"30.00 0.00 0.00 0.00 0.00"_s},
         {u"12.00"_s, u"2.00"_s, u"4.00"_s, u"10.00"_s, u"3.00"_s}},
        {"store 1 from its own balances and movements",
         1,
         false,
         false,
         {u"20.00 0.00 0.00 0.00 0.00"_s, u"10.00 10.00 0.00 4.00 6.00"_s, u"30.00 0.00 0.00 0.00 0.00"_s},
         {u"10.00"_s, u"0.00"_s, u"4.00"_s, u"6.00"_s, u"3.00"_s}},
        {"store 2 from its own balances and movements",
         2,
         false,
         false,
         {u"20.00 -2.00 0.00 0.00 -2.00"_s, u"10.00 4.00 2.00 0.00 6.00"_s, u"30.00 0.00 0.00 0.00 0.00"_s},
         {u"2.00"_s, u"2.00"_s, u"0.00"_s, u"4.00"_s, u"3.00"_s}},
        {"only what moved in the period",
         std::nullopt,
         true,
         false,
         {u"10.00 14.00 2.00 4.00 12.00"_s},
         {u"14.00"_s, u"2.00"_s, u"4.00"_s, u"12.00"_s, u"1.00"_s}},
        {"only a negative balance",
         std::nullopt,
         false,
         true,
         {u"20.00 -2.00 0.00 0.00 -2.00"_s},
         {u"-2.00"_s, u"0.00"_s, u"0.00"_s, u"-2.00"_s, u"1.00"_s}},
        {"store 2, only what moved there in the period",
         2,
         true,
         false,
         {u"10.00 4.00 2.00 0.00 6.00"_s},
         {u"4.00"_s, u"2.00"_s, u"0.00"_s, u"6.00"_s, u"1.00"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        cs::FiltroPosicaoDiaria f;
        f.inicio = QDate(2026, 5, 1);
        f.fim = QDate(2026, 5, 31);
        f.empresa = k.empresa;
        f.somenteComMovimento = k.somenteComMovimento;
        f.saldoNegativo = k.saldoNegativo;
        EXPECT_EQ(tudo(cs::PosicaoDiaria(db(), f),
                       {u"CDITEM"_s, u"SALDOANT"_s, u"ENTRADA"_s, u"SAIDA"_s, u"SALDO"_s}),
                  k.linhas);
        EXPECT_EQ(totais(cs::PosicaoDiaria(db(), f)), k.totais);
    }
}

// Ungrouped, each movement is a row and its quantity stands under ENTRADA or SAIDA, with the other
// column null. Grouped, there is one row for each product and kind, with the quantity summed and
// the value averaged.
TEST_P(StockConsultationTest, EntriesAndExitsOneRowPerMovementOrGroupedPerProductAndKind)
{
    movimento(1, 1, 10, "E", "C", "10", "0", "0", u"2026-05-01 09:00:00"_s, 1, 0, {}, "4");
    movimento(2, 1, 10, "E", "I", "2", "10", "10", u"2026-05-01 10:00:00"_s, 2, 0, {}, "4");
    movimento(3, 1, 10, "S", "V", "3", "12", "12", u"2026-05-02 10:00:00"_s, 3, 0, {}, "10");
    movimento(4, 1, 10, "S", "A", "1", "9", "9", u"2026-05-02 11:00:00"_s, 4, 0, {}, "4");
    // Entries and exits that cancel out: no average value to divide by.
    movimento(5, 1, 20, "E", "C", "2", "0", "0", u"2026-05-02 12:00:00"_s, 5, 0, {}, "10");
    // The entries of 2 and -2 bring the cake's grouped quantity to 0. Its average would then
    // divide by zero, and the expected row shows 0.00 instead.
    movimento(6, 1, 20, "E", "C", "-2", "2", "2", u"2026-05-02 13:00:00"_s, 6, 0, {}, "10");

    cs::FiltroEntradasESaidas f;
    f.periodo = {QDate(2026, 5, 1), QDate(2026, 5, 2)};
    // The cake is marked as a composition product, so without this flag its rows would not be in
    // the list.
    f.mostrarProdSN = true;
    const QStringList colunas{u"NRLAN"_s, u"ENTRADA"_s, u"SAIDA"_s};
    EXPECT_EQ(tudo(cs::EntradasESaidas(db(), f), colunas),
              (QStringList{u"1.00 10.00"_s, u"2.00 2.00"_s, u"3.00  3.00"_s, u"4.00  1.00"_s, u"5.00 2.00"_s,
                           u"6.00 -2.00"_s}));
    // Values at the movement's value where it carries no prices.
    EXPECT_EQ(totais(cs::EntradasESaidas(db(), f)).mid(0, 6),
              (QStringList{u"48.00"_s, u"48.00"_s, u"48.00"_s, u"34.00"_s, u"34.00"_s, u"34.00"_s}));
    // In the grouped rows the user reads ADM, although the helper posted every movement as ANA.
    f.agruparPorProduto = true;
    EXPECT_EQ(tudo(cs::EntradasESaidas(db(), f), {u"CDITEM"_s, u"ESPECIE"_s, u"QTDE"_s, u"CODUSU"_s, u"VALOR"_s}),
              (QStringList{u"20.00 C 0.00 ADM 0.00"_s, u"10.00 A 1.00 ADM 4.00"_s, u"10.00 V 3.00 ADM 10.00"_s,
                           u"10.00 I 2.00 ADM 4.00"_s, u"10.00 C 10.00 ADM 4.00"_s}));
    // Summed per product the print still values entries and exits at each
    // row's average value.
    f.agora = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    // Four totals are checked here: quantities in, 10 + 2 + 0 = 12, and out, 3 + 1 = 4, then their
    // values, 10 × 4 + 2 × 4 = 48 and 3 × 10 + 1 × 4 = 34. The values equal those of the ungrouped
    // list, so grouping must not change the money.
    EXPECT_EQ(totais(cs::EntradasESaidas(db(), f)).mid(6, 4),
              (QStringList{u"12.00"_s, u"4.00"_s, u"48.00"_s, u"34.00"_s}));
    // Grouping is switched off again because the next checks name single movements by NRLAN.
    f.agruparPorProduto = false;
    f.produto = u"FAR"_s;
    f.st = u"S"_s;
    EXPECT_EQ(tudo(cs::EntradasESaidas(db(), f), {u"NRLAN"_s}), (QStringList{u"3.00"_s, u"4.00"_s}));
    f.produto = u"ARINHA"_s; // starts with, not contains
    EXPECT_TRUE(tudo(cs::EntradasESaidas(db(), f), {u"NRLAN"_s}).isEmpty());
    f.produto.clear();
    f.st.clear();
    // Without the composition products only the flour's four movements remain of the six.
    f.mostrarProdSN = false; // the cake is a composition product
    EXPECT_EQ(tudo(cs::EntradasESaidas(db(), f), {u"NRLAN"_s}).size(), 4);
    // Both choice lists begin with an empty entry, which stands for no choice. After it come only
    // the kinds and users that occur in the period, each once.
    EXPECT_EQ(cs::EspeciesDoPeriodo(db(), f.periodo),
              (QStringList{QString(), u"A-Avaria"_s, u"C-Consumo"_s, u"I-Inventário"_s, u"V-Venda"_s}));
    EXPECT_EQ(cs::UsuariosDoPeriodo(db(), f.periodo), (QStringList{QString(), u"ANA"_s}));
}

// Summed per product and kind, the value is the average weighted by the
// quantities, with its decimals: 2 at 4,00 and 1 at 5,00 are 3 at 4,33, on
// every engine (whole amounts and quantities divide into a fraction too).
TEST_P(StockConsultationTest, EntriesAndExitsGroupedAverageTheValueWithItsDecimals)
{
    movimento(1, 1, 10, "E", "C", "2", "0", "0", u"2026-05-01 09:00:00"_s, 1, 0, {}, "4");
    movimento(2, 1, 10, "E", "C", "1", "2", "2", u"2026-05-01 10:00:00"_s, 2, 0, {}, "5");
    // Sales of 4 at 10 and 3 at 11 give 73 for 7 pieces, 10.43 each. A plain average of the two
    // values would read 10.50, so the quantities must weigh in.
    movimento(3, 1, 10, "S", "V", "4", "3", "3", u"2026-05-02 10:00:00"_s, 3, 0, {}, "10");
    movimento(4, 1, 10, "S", "V", "3", "-1", "-1", u"2026-05-02 11:00:00"_s, 4, 0, {}, "11");
    cs::FiltroEntradasESaidas f;
    f.periodo = {QDate(2026, 5, 1), QDate(2026, 5, 2)};
    f.mostrarProdSN = true;
    f.agruparPorProduto = true;
    f.agora = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    EXPECT_EQ(tudo(cs::EntradasESaidas(db(), f), {u"CDITEM"_s, u"ESPECIE"_s, u"ST"_s, u"QTDE"_s, u"VALOR"_s}),
              (QStringList{u"10.00 V S 7.00 10.43"_s, u"10.00 C E 3.00 4.33"_s}));
}

// Whole totals over a whole quantity still give the average price with its
// decimals: 25,00 for 3 is 8,33 each.
TEST_P(StockConsultationTest, SalesOutputAveragePriceKeepsItsDecimals)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, DTEFETIV, STATUS_V, CDVEN_V) VALUES "
              "(700, 1, '2026-05-02 10:00:00', '2026-05-02 10:00:00', 'E', 1), "
              "(701, 1, '2026-05-03 10:00:00', '2026-05-03 10:00:00', 'E', 1)"_s);
    // Both lines are of product 10, in two sales, and fold into one row with 2 + 1 = 3 pieces and
    // 20 + 5 = 25. The amounts are inserted as whole numbers, for which an engine's integer
    // division would give 8.
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
              "PERDES_IV, ST) VALUES (700, 1, 1, 10, 1, 2, 10, 0, 'S'), (701, 1, 1, 10, 1, 1, 5, 0, 'S')"_s);
    cs::FiltroSaidasPorVenda f;
    f.periodo = {QDate(2026, 5, 1), QDate(2026, 5, 31)};
    EXPECT_EQ(tudo(cs::SaidasPorVenda(db(), f), {u"CDITEM_IV"_s, u"QTDE"_s, u"PRECO"_s, u"PRECOTOTAL"_s}),
              QStringList{u"10.00 3.00 8.33 25.00"_s});
}

TEST_P(StockConsultationTest, SalesOutputNetOfReturnsWithThePeriodsSummary)
{
    Session &s = db();
    // Sale 702 is the only one whose two dates fall in different months: issued on 28 April,
    // effective on 3 May. It tells which of the dates a period is compared with.
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, DTEFETIV, STATUS_V, CDVEN_V) VALUES "
              "(700, 1, '2026-05-02 10:00:00', '2026-05-02 10:00:00', 'E', 1), "
              "(701, 1, '2026-05-03 10:00:00', '2026-05-03 10:00:00', 'E', 1), "
              "(702, 1, '2026-04-28 10:00:00', '2026-05-03 10:00:00', 'E', 1)"_s);
    // ST 'S' is a sold line and 'E' a returned one. The flour nets 10 - 2 = 8 at 30, so 240; the
    // cake nets 10 - 10 = 0 and drops out of the rows. The summary still has 300 + 50 = 350 sold,
    // 60 + 50 = 110 returned and 240 net.
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
              "PERDES_IV, ST) VALUES (700, 1, 1, 10, 1, 10, 30, 0, 'S'), (701, 1, 1, 10, 1, 2, 30, 0, 'E'), "
              "(700, 1, 1, 20, 1, 10, 5, 0, 'S'), (701, 1, 1, 20, 1, 10, 5, 0, 'E'), "
              "(702, 1, 1, 30, 1, 1, 2, 0, 'S')"_s);
    cs::FiltroSaidasPorVenda f;
    f.periodo = {QDate(2026, 5, 1), QDate(2026, 5, 31)};
    EXPECT_EQ(tudo(cs::SaidasPorVenda(db(), f), {u"CDITEM_IV"_s, u"QTDE"_s, u"NROVEN"_s, u"PRECO"_s,
                                                  u"PRECOTOTAL"_s}),
              QStringList{u"10.00 8.00 2.00 30.00 240.00"_s});
    // The cake's sale and return still count in the summary.
    EXPECT_EQ(totais(cs::SaidasPorVenda(db(), f)),
              (QStringList{u"2.00"_s, u"350.00"_s, u"110.00"_s, u"240.00"_s, u"0.00"_s, u"2.00"_s, u"1.00"_s}));
    // Issued before the start, effective inside: left out by the effective period.
    f.periodo = {QDate(2026, 4, 1), QDate(2026, 5, 31)};
    // Starting in April brings in the issue date of sale 702, and its single screw joins the list
    // after the 8 of flour.
    EXPECT_EQ(tudo(cs::SaidasPorVenda(db(), f), {u"CDITEM_IV"_s}), (QStringList{u"10.00"_s, u"30.00"_s}));
    f.periodo = {QDate(2026, 5, 1), QDate(2026, 5, 31)};
    f.periodoDeEfetivacao = true;
    EXPECT_EQ(tudo(cs::SaidasPorVenda(db(), f), {u"CDITEM_IV"_s}), QStringList{u"10.00"_s});
    // No sale has an invoice yet, so asking for invoiced sales leaves nothing. The row added to
    // T_NFS next covers sale 700 only.
    f.comNF = true;
    EXPECT_TRUE(tudo(cs::SaidasPorVenda(db(), f), {u"CDITEM_IV"_s}).isEmpty());
    // Only the invoiced sale counts: the returns of the other are not netted.
    s.command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NRVEN, ST, EMIS) VALUES (1, 1, 700, 'A', '2026-05-02 11:00:00')"_s);
    // The returns sit in sale 701, which has no invoice. Both products are back at their full 10,
    // and the cake, which netted to zero before, is listed.
    EXPECT_EQ(tudo(cs::SaidasPorVenda(db(), f), {u"CDITEM_IV"_s, u"QTDE"_s}),
              (QStringList{u"10.00 10.00"_s, u"20.00 10.00"_s}));
}

// Each filter of the sales output against three sales that differ in
// everything the filters read: store, customer and its register,
// payment, salesperson, group, supplier, description, manufacturer and the
// composition mark.
TEST_P(StockConsultationTest, SalesOutputFiltersEachKeepTheirOwnSales)
{
    Session &s = db();
    s.command(u"UPDATE T_ITENS SET CDFOR = 60, MRCITEM = 'DONA BENTA' WHERE CDITEM = 10"_s);
    s.command(u"UPDATE T_ITENS SET CDFOR = 61, MRCITEM = 'BENTA' WHERE CDITEM = 20"_s);
    s.command(u"UPDATE T_ITENS SET CDFOR = 60, MRCITEM = 'CISER' WHERE CDITEM = 30"_s);
    // Sales 700 and 701 both have customer code 5, but in registers 1 and 2, so the code alone
    // does not tell which customer is meant.
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, DTEFETIV, STATUS_V, CDVEN_V, CDCLI_V, EMPCLI, "
              "CDTPG_V) VALUES (700, 1, '2026-05-02 10:00:00', '2026-05-02 10:00:00', 'E', 1, 5, 1, 3), "
              "(701, 1, '2026-05-03 10:00:00', '2026-05-03 10:00:00', 'E', 2, 5, 2, 4), "
              "(702, 1, '2026-05-04 10:00:00', '2026-05-04 10:00:00', 'E', 1, 6, 1, 3)"_s);
    // All three sales are headed by store 1; only the cake's line has store 2 in CDEMP_IV. The
    // store filter is therefore checked on the line and not on the head of the sale. The
    // quantities 4, 3 and 2 fix the order of the rows.
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
              "PERDES_IV, ST, CDVEN_IV, CDGRU_IV) VALUES (700, 1, 1, 10, 1, 2, 10, 0, 'S', 1, 7), "
              "(701, 1, 2, 20, 1, 3, 5, 0, 'S', 2, 8), (702, 1, 1, 30, 1, 4, 1, 0, 'S', 1, 8)"_s);
    const struct
    {
        const char *nome;
        // Each case sets only the fields it is about, on a fresh filter that already has the
        // period, so one case cannot leak into the next.
        std::function<void(cs::FiltroSaidasPorVenda &)> filtro;
        QStringList produtos; // by net quantity, largest first
    } casos[] = {
        {"no filter", [](auto &) {}, {u"30.00"_s, u"20.00"_s, u"10.00"_s}},
        {"store of the sale", [](auto &f) { f.empresa = 2; }, {u"20.00"_s}},
        {"salesperson", [](auto &f) { f.vendedor = 1; }, {u"30.00"_s, u"10.00"_s}},
        {"payment type", [](auto &f) { f.tipoDePagamento = 4; }, {u"20.00"_s}},
        {"customer of register 1", [](auto &f) { f.cliente = 5; }, {u"10.00"_s}},
        {"the same code in register 2",
         [](auto &f) {
             // With the code alone the customer is taken from register 1 and finds the flour.
             // Naming register 2 turns the same code into the buyer of the cake.
             f.cliente = 5;
             f.empresaDoCliente = 2;
         },
         {u"20.00"_s}},
        {"group", [](auto &f) { f.grupo = 7; }, {u"10.00"_s}},
        {"supplier", [](auto &f) { f.fornecedor = 60; }, {u"30.00"_s, u"10.00"_s}},
        {"description that starts so", [](auto &f) { f.descricao = u"bo"_s; }, {u"20.00"_s}},
        {"description that only contains it", [](auto &f) { f.descricao = u"ARINHA"_s; }, {}},
        {"a blank first: contains", [](auto &f) { f.descricao = u" SEXTA"_s; }, {u"30.00"_s}},
        {"manufacturer contained", [](auto &f) { f.fabricante = u"benta"_s; }, {u"20.00"_s, u"10.00"_s}},
        {"manufacturer's start", [](auto &f) { f.fabricante = u"DONA"_s; }, {u"10.00"_s}},
        {"product code", [](auto &f) { f.produto = 30; }, {u"30.00"_s}},
        {"without composition products", [](auto &f) { f.mostrarProdSN = false; }, {u"30.00"_s, u"10.00"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        cs::FiltroSaidasPorVenda f;
        f.periodo = {QDate(2026, 5, 1), QDate(2026, 5, 31)};
        k.filtro(f);
        EXPECT_EQ(tudo(cs::SaidasPorVenda(db(), f), {u"CDITEM_IV"_s}), k.produtos);
        // Every product was sold in a sale of its own, so the first total equals the number of
        // rows. It reads 0.00 for the case that finds nothing.
        EXPECT_EQ(totais(cs::SaidasPorVenda(db(), f)).first(), u"%1.00"_s.arg(k.produtos.size()));
    }
}

// Each filter and order of the entries and exits against three movements
// that differ in store, user, kind, document, supplier, party and sale.
TEST_P(StockConsultationTest, EntriesAndExitsFiltersEachKeepTheirOwnMovements)
{
    // The party of movement 3 has code 6, which is never entered in T_CLI. Filtering by customer 6
    // must find nothing even though the movement carries that code.
    Session &s = db();
    s.command(u"UPDATE T_ITENS SET CDFOR = 60 WHERE CDITEM IN (10, 30)"_s);
    s.command(u"UPDATE T_ITENS SET CDFOR = 61 WHERE CDITEM = 20"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (5, 2, 'MARIA')"_s);
    // The documents 700 and 701 of the two exits are these sales, and this is how a movement gets
    // to the salesperson asked for in the filter.
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, CDVEN_V) VALUES "
              "(700, 2, '2026-05-02 10:00:00', 'E', 2), (701, 1, '2026-05-03 10:00:00', 'E', 1)"_s);
    // Previous balances differ in every movement and between its two columns (9 and 4, 8 and 6, 7
    // and 5), so the second value of a row shows which balance was read. With a store chosen,
    // SALDOANT holds the store's own: 4 and 5 instead of 9 and 7.
    movimento(1, 1, 10, "E", "C", "10", "9", "4", u"2026-05-01 09:00:00"_s, 11, 60);
    movimento(2, 2, 20, "S", "V", "3", "8", "6", u"2026-05-02 10:00:00"_s, 700, 5);
    movimento(3, 1, 30, "S", "V", "2", "7", "5", u"2026-05-03 10:00:00"_s, 701, 6);
    // The helper always posts as ANA. The case that filters by user types the name with blanks
    // around it, so it must be trimmed before it is compared.
    s.command(u"UPDATE T_MOVEST SET CODUSU = 'BIA' WHERE NRLAN = 2"_s);
    const struct
    {
        const char *nome;
        std::function<void(cs::FiltroEntradasESaidas &)> filtro;
        // The kind is chosen by its entry in the list, "V-Venda", and has to be matched with the
        // code V stored in the movement.
        QStringList linhas; // NRLAN SALDOANT
    } casos[] = {
        {"by document", [](auto &) {}, {u"1.00 9.00"_s, u"2.00 8.00"_s, u"3.00 7.00"_s}},
        {"by name", [](auto &f) { f.ordenarPorNome = true; }, {u"2.00 8.00"_s, u"1.00 9.00"_s, u"3.00 7.00"_s}},
        {"store, with its own previous balance", [](auto &f) { f.empresa = 1; }, {u"1.00 4.00"_s, u"3.00 5.00"_s}},
        {"user", [](auto &f) { f.usuario = u" BIA "_s; }, {u"2.00 8.00"_s}},
        {"kind", [](auto &f) { f.especie = u"V-Venda"_s; }, {u"2.00 8.00"_s, u"3.00 7.00"_s}},
        {"document", [](auto &f) { f.documento = 701; }, {u"3.00 7.00"_s}},
        {"direction", [](auto &f) { f.st = u"E"_s; }, {u"1.00 9.00"_s}},
        {"product's supplier", [](auto &f) { f.fornecedor = 60; }, {u"1.00 9.00"_s, u"3.00 7.00"_s}},
        {"a registered customer", [](auto &f) { f.cliente = 5; }, {u"2.00 8.00"_s}},
        {"a party that is no customer", [](auto &f) { f.cliente = 6; }, {}},
        {"salesperson of the sale", [](auto &f) { f.vendedor = 1; }, {u"3.00 7.00"_s}},
        {"description: starts with", [](auto &f) { f.produto = u"PAR"_s; }, {u"3.00 7.00"_s}},
        {"description: not further on", [](auto &f) { f.produto = u"SEXTA"_s; }, {}},
        {"description: a blank first, contains", [](auto &f) { f.produto = u" SEXTA"_s; }, {u"3.00 7.00"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        cs::FiltroEntradasESaidas f;
        f.periodo = {QDate(2026, 5, 1), QDate(2026, 5, 31)};
        f.mostrarProdSN = true;
        k.filtro(f);
        EXPECT_EQ(tudo(cs::EntradasESaidas(db(), f), {u"NRLAN"_s, u"SALDOANT"_s}), k.linhas);
    }
}

// The value totals come from the current balance times each product's prices, with negative
// balances included. At the sale prices 13 × 10 + 5 × 30 - 4 × 1.20 gives 275.20.
TEST_P(StockConsultationTest, CurrentPositionValuesTheStock)
{
    // Only the flour is given a weight, 1 a unit, so the first total is its balance of 13.
    db().command(u"UPDATE T_ITENS SET CDFOR = 60, MRCITEM = 'DONA BENTA', PESOBR = 1 WHERE CDITEM = 10"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'BENTA' WHERE CDITEM = 20"_s);
    cs::FiltroPosicaoAtual f;
    const QStringList colunas{u"CDITEM"_s, u"SALDO"_s};
    EXPECT_EQ(tudo(cs::PosicaoAtual(db(), f), colunas),
              (QStringList{u"20.00 5.00"_s, u"10.00 13.00"_s, u"30.00 -4.00"_s}));
    // The screws' negative stock lowers the totals: purchase 13×4 + 5×10 − 4×0,5.
    EXPECT_EQ(totais(cs::PosicaoAtual(db(), f)),
              (QStringList{u"13.00"_s, u"100.00"_s, u"122.60"_s, u"275.20"_s, u"3.00"_s}));
    f.empresa = 2;
    EXPECT_EQ(tudo(cs::PosicaoAtual(db(), f), colunas),
              (QStringList{u"20.00 0.00"_s, u"10.00 3.00"_s, u"30.00 -4.00"_s}));
    f.empresa.reset();
    // "bent" finds BENTA but not DONA BENTA: in this list the manufacturer must begin with the
    // text, in either case of letters.
    f.fabricante = u"bent"_s;
    EXPECT_EQ(tudo(cs::PosicaoAtual(db(), f), colunas), QStringList{u"20.00 5.00"_s});
    f.fabricante.clear();
    f.fornecedor = 60;
    EXPECT_EQ(tudo(cs::PosicaoAtual(db(), f), colunas), QStringList{u"10.00 13.00"_s});
    // A supplier is identified by company and code together, so code 60 of company 2 is another
    // supplier and matches nothing.
    f.empresaDoFornecedor = 2;
    EXPECT_TRUE(tudo(cs::PosicaoAtual(db(), f), colunas).isEmpty());
    // The filter is started afresh because the supplier left in it would keep the cake out of the
    // group check.
    f = {};
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5 WHERE CDITEM = 20"_s);
    f.grupo = 5;
    EXPECT_EQ(tudo(cs::PosicaoAtual(db(), f), colunas), QStringList{u"20.00 5.00"_s});

    // The latest movement and the largest previous balance follow the company.
    movimento(1, 1, 10, "E", "C", "1", "7", "7", u"2026-05-01 09:00:00"_s);
    movimento(2, 2, 10, "E", "C", "1", "9", "2", u"2026-05-03 09:00:00"_s);
    // The brand narrows the list to the flour, so each query gives one row. The largest previous
    // balance is joined with the first ten characters of the date, as in "9.00 2026-05-03"; the
    // time is cut off.
    const auto ultima = [&](std::optional<qint64> empresa) {
        cs::FiltroPosicaoAtual p;
        p.empresa = empresa;
        p.fabricante = u"DONA"_s;
        const QStringList l = tudo(cs::PosicaoAtual(db(), p), {u"ULTIMAMOV"_s});
        return tudo(cs::PosicaoAtual(db(), p), {u"SALDOANTDATA"_s}).join(u',') + u" "_s +
               (l.isEmpty() ? QString() : l.first().left(10));
    };
    EXPECT_EQ(ultima(std::nullopt), u"9.00 2026-05-03"_s);
    EXPECT_EQ(ultima(1), u"7.00 2026-05-01"_s);
    // Store 2 shows 9 and not 2: the store decides which movements are looked at, but the balance
    // shown is still the one over all stores.
    EXPECT_EQ(ultima(2), u"9.00 2026-05-03"_s);
}

TEST_P(StockConsultationTest, EntriesByInvoiceCountOnlyEffectedNotes)
{
    db().command(u"UPDATE T_ITENS SET PESOBR = 2 WHERE CDITEM = 10"_s);
    // The two requests differ in status and invoice number but share supplier and date, so only
    // the status 'E' can bring in the first and keep out the second.
    db().command(u"INSERT INTO T_PDC (NRREQ, CDEMP, EMPENT, EMPFAT, STAREQ, DTSTA, NRNFC, EMPFOR, CODFOR) VALUES "
                 "(7, 1, 1, 1, 'E', '2026-05-02 08:00:00', '123', 1, 60), "
                 "(8, 1, 1, 1, 'A', '2026-05-02 08:00:00', '124', 1, 60)"_s);
    db().command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDITEM, EMPITEM, QTSOL, VALCMP) VALUES "
                 "(7, 1, 10, 1, 5, 4), (7, 1, 20, 1, 1, 10), (8, 1, 10, 1, 50, 4)"_s);
    cs::FiltroEntradasPorNota f;
    f.periodo = {QDate(2026, 5, 1), QDate(2026, 5, 31)};
    // Weight and value are per row: 5 of flour at a weight of 2 make 10, and at a price of 4 make
    // 20. The 50 pieces of request 8 must not show up.
    EXPECT_EQ(tudo(cs::EntradasPorNota(db(), f), {u"CDITEM"_s, u"QTDE"_s, u"PESOTOTAL"_s, u"TOTAL"_s}),
              (QStringList{u"20.00 1.00 0.00 10.00"_s, u"10.00 5.00 10.00 20.00"_s}));
    // The totals are weight, value, quantity and rows: 10 + 0, 20 + 10 = 30, 5 + 1 = 6, and 2.
    EXPECT_EQ(totais(cs::EntradasPorNota(db(), f)), (QStringList{u"10.00"_s, u"30.00"_s, u"6.00"_s, u"2.00"_s}));
    // Asking for the invoice by its number does not get round the status: note 124 exists but was
    // not effected.
    f.nota = u"124"_s;
    EXPECT_TRUE(tudo(cs::EntradasPorNota(db(), f), {u"CDITEM"_s}).isEmpty());
}

TEST_P(StockConsultationTest, TransfersNewestFirstAndTheirItems)
{
    // The three transfers differ in status, date and sender, and only the first has a receiving
    // user. Transfer 3 runs the other way, into store 1, so the name of the receiving store is not
    // the same in all rows.
    db().command(u"INSERT INTO T_TRANSF (CODTRANSF, CDEMPSAIDA, CDEMPENTRADA, STATUSTRANSF, CODUSU_TRANSF, CODUSU_REC, "
                 "DATAHORATRANSF) VALUES (1, 1, 2, 'E', 'ANA', 'BIA', '2026-05-01 10:00:00'), "
                 "(2, 1, 2, 'C', 'ANA', NULL, '2026-05-02 10:00:00'), (3, 2, 1, 'A', 'CAIO', NULL, "
                 "'2026-05-03 10:00:00')"_s);
    db().command(u"INSERT INTO T_ITTRANSF (CDITEMTRANSF, CDTRANSF, CDITEM, EMPITEM, QTDITEM) VALUES "
                 "(1, 1, 10, 1, 3), (2, 1, 20, 1, 1.5), (3, 3, 10, 1, 2)"_s);
    cs::FiltroTransferencias f;
    EXPECT_EQ(tudo(cs::Transferencias(db(), f), {u"CODTRANSF"_s, u"APELIDOENTRADA"_s}),
              (QStringList{u"3.00 CENTRO"_s, u"2.00 CENTRO SUL"_s, u"1.00 CENTRO SUL"_s}));
    // The status is given as the text of its list entry, and only the code at its start is stored
    // in the table.
    f.status = u"C - Cancelada"_s;
    EXPECT_EQ(tudo(cs::Transferencias(db(), f), {u"CODTRANSF"_s}), QStringList{u"2.00"_s});
    f.status.clear();
    f.enviadoPor = u"ZECA"_s;
    EXPECT_TRUE(tudo(cs::Transferencias(db(), f), {u"CODTRANSF"_s}).isEmpty());
    // The items ignore the users.
    EXPECT_EQ(tudo(cs::ItensDasTransferencias(db(), f), {u"TRANSFERENCIA"_s, u"CODIGO"_s, u"QTDE"_s}),
              (QStringList{u"1.00 20.00 1.50"_s, u"1.00 10.00 3.00"_s, u"3.00 10.00 2.00"_s}));
    // The flag asks for the receiving users. Two transfers have none, and their nulls must not
    // become an entry.
    EXPECT_EQ(cs::UsuariosDasTransferencias(db(), true), QStringList{u"BIA"_s});
}

TEST_P(StockConsultationTest, ManagerialInventoryValuesOnlyTheVisiblePricesOfWhatIsInStock)
{
    namespace inv = stock::inventario;
    Session &s = db();
    tintaDesativadaSemSaldo();
    inv::FiltroDoInventario f;
    // The four flags say which prices may be seen. Turning off the second one further down blanks
    // the cost.
    f.precos = {true, true, true, true};
    const QStringList colunas{u"CODIGO"_s, u"SALDOEMP"_s, u"SLDATUAL"_s};
    // Without a company the store balance is the whole balance.
    EXPECT_EQ(tudo(inv::Inventario(s, f), colunas), (QStringList{u"20.00 5.00 5.00"_s, u"10.00 13.00 13.00"_s}));
    // The totals are purchase, cost, minimum and sale values, then the balance and the number of
    // products. Purchase is 13 × 4 + 5 × 10 = 102, the balance 13 + 5 = 18, over 2 products.
    EXPECT_EQ(totais(inv::Inventario(s, f)),
              (QStringList{u"102.00"_s, u"125.00"_s, u"252.00"_s, u"280.00"_s, u"18.00"_s, u"2.00"_s}));
    // A negative balance is listed but adds to no total.
    f.saldos = inv::Saldos::SaldoNegativo;
    EXPECT_EQ(tudo(inv::Inventario(s, f), colunas), QStringList{u"30.00 -4.00 -4.00"_s});
    EXPECT_EQ(totais(inv::Inventario(s, f)).mid(3), (QStringList{u"0.00"_s, u"0.00"_s, u"1.00"_s}));
    // A balance of -4 counts as having no stock, so the screws are listed here as well as among
    // the negative ones. The paint is missing only because it is deactivated.
    f.saldos = inv::Saldos::SemSaldo;
    EXPECT_EQ(tudo(inv::Inventario(s, f), {u"CODIGO"_s}), QStringList{u"30.00"_s});
    // The paint without balance rows is under its minimum stock, once deactivated ones are shown.
    f.saldos = inv::Saldos::EstoqueMinimo;
    // The paint has no balance row, and its missing balance has to count as 0 against a minimum of
    // 2. An inner join to the balances would lose it.
    f.mostrarDesativados = true;
    EXPECT_EQ(tudo(inv::Inventario(s, f), {u"CODIGO"_s}), (QStringList{u"30.00"_s, u"40.00"_s}));
    f.somenteDesativados = true;
    EXPECT_EQ(tudo(inv::Inventario(s, f), {u"CODIGO"_s}), QStringList{u"40.00"_s});
    // Asking for only the deactivated products while not showing them leaves an empty list; the
    // first flag does not switch on the second.
    f.mostrarDesativados = false;
    EXPECT_TRUE(tudo(inv::Inventario(s, f), {u"CODIGO"_s}).isEmpty());
    // A store's balance, and a cost the user may not see never leaves the database.
    f = {};
    f.empresa = 2;
    f.saldos = inv::Saldos::Ambos;
    f.precos = {true, false, true, true};
    // The hidden cost and its total are null, hence the three blanks between the balance and the
    // price. The visible price still comes through in the same row.
    EXPECT_EQ(tudo(inv::Inventario(s, f), {u"CODIGO"_s, u"SALDOEMP"_s, u"CUSTO"_s, u"TOTALCUS"_s, u"PRECO"_s}),
              (QStringList{u"20.00 0.00   30.00"_s, u"10.00 3.00   10.00"_s, u"30.00 -4.00   1.20"_s}));
    // The second total is the cost, which reads 0.00 when it is hidden, not a sum the user could
    // work back from.
    EXPECT_EQ(totais(inv::Inventario(s, f)).at(1), u"0.00"_s);
}

// Each filter of the listing on products that differ in all of them: the
// brand by its start, the group (0 also when none), sub-group, family,
// supplier (0 also when none), the description by its start, and only what
// a chosen store holds. Cake, flour and screws, by description.
TEST_P(StockConsultationTest, ManagerialInventoryKeepsWhatEachFilterChooses)
{
    namespace inv = stock::inventario;
    Session &s = db();
    tintaDesativadaSemSaldo();
    // The brands are chosen so that DONA BENTA begins two of them, while CISER DONA only contains
    // a part of it. The flour and the screws share sub-group 7 but differ in family.
    s.command(u"UPDATE T_ITENS SET MRCITEM = 'DONA BENTA', CDGRUIT = 1, SUBGRU = 7, FAMILIAIT = 70, CDFOR = 60 "
              "WHERE CDITEM = 10"_s);
    // The cake's missing supplier is null and that of the screws is 0. Both must answer to the
    // choice "no supplier", which a plain comparison with 0 would not do for the null.
    s.command(u"UPDATE T_ITENS SET MRCITEM = 'DONA BENTA FINA', CDGRUIT = 2, SUBGRU = 8, FAMILIAIT = 80, CDFOR = NULL "
              "WHERE CDITEM = 20"_s);
    s.command(u"UPDATE T_ITENS SET MRCITEM = 'CISER DONA', CDGRUIT = NULL, SUBGRU = 7, FAMILIAIT = 71, CDFOR = 0 "
              "WHERE CDITEM = 30"_s);
    const struct
    {
        const char *regra;
        std::function<void(inv::FiltroDoInventario &)> filtro;
        QStringList codigos;
    } casos[] = {
        {"no filter", [](auto &) {}, {u"20.00"_s, u"10.00"_s, u"30.00"_s}},
        {"a brand's start", [](auto &f) { f.fabricante = u"DONA BENTA"_s; }, {u"20.00"_s, u"10.00"_s}},
        {"a longer brand", [](auto &f) { f.fabricante = u"DONA BENTA FINA"_s; }, {u"20.00"_s}},
        {"a group", [](auto &f) { f.grupo = 1; }, {u"10.00"_s}},
        {"no group", [](auto &f) { f.grupo = 0; }, {u"30.00"_s}},
        {"a sub-group", [](auto &f) { f.subgrupo = 7; }, {u"10.00"_s, u"30.00"_s}},
        {"a family", [](auto &f) { f.familia = 71; }, {u"30.00"_s}},
        {"a supplier", [](auto &f) { f.fornecedor = 60; }, {u"10.00"_s}},
        {"no supplier, empty or 0", [](auto &f) { f.fornecedor = 0; }, {u"20.00"_s, u"30.00"_s}},
        {"a description's start, trimmed", [](auto &f) { f.descricao = u"  PARAFUSO SEX "_s; }, {u"30.00"_s}},
        {"a description's middle", [](auto &f) { f.descricao = u"SEXTAVADO"_s; }, {}},
        {"only what store 2 holds", [](auto &f) {
             // Store 2 holds 3 of flour, 0 of cake and -4 of screws. Only a balance above zero
             // counts as held, even though the loop asks for all balances.
             f.empresa = 2;
             f.somenteDestaEmpresa = true;
         }, {u"10.00"_s}},
        {"what store 1 holds, under a group", [](auto &f) {
             // In store 1 the cake has 5 and is the only product of group 2. The flour is held
             // there too, so the group has to narrow the list further.
             f.empresa = 1;
             f.somenteDestaEmpresa = true;
             f.grupo = 2;
         }, {u"20.00"_s}},
    };
    for (const auto &c : casos) {
        inv::FiltroDoInventario f;
        // Every balance is asked for, since otherwise the screws at -4 would be missing from cases
        // that expect them.
        f.saldos = inv::Saldos::Ambos;
        c.filtro(f);
        EXPECT_EQ(tudo(inv::Inventario(s, f), {u"CODIGO"_s}), c.codigos) << c.regra;
        EXPECT_EQ(totais(inv::Inventario(s, f)).last(), u"%1.00"_s.arg(c.codigos.size())) << c.regra;
    }
}

// A "%" or "_" typed in a description or brand filter is sought as itself:
// of two products alike but where the wildcard would match, only the one
// holding it is listed, by the inventory and by the sales output.
TEST_P(StockConsultationTest, TheTextFiltersSeekAPercentOrUnderscoreAsItself)
{
    namespace inv = stock::inventario;
    Session &s = db();
    tintaDesativadaSemSaldo();
    // With "%" and "_" taken as wildcards, "desc 50%" would also match DESC 500 X, and "12_4"
    // would also match 1234. The two products differ only in that one character of each text.
    s.command(u"UPDATE T_ITENS SET DEITEM = 'DESC 50% X', MRCITEM = 'MARCA 12_4' WHERE CDITEM = 10"_s);
    s.command(u"UPDATE T_ITENS SET DEITEM = 'DESC 500 X', MRCITEM = 'MARCA 1234' WHERE CDITEM = 20"_s);
    // Both products are sold in one sale, so the sales output has the same two candidates as the
    // inventory and a product can be missing only because of the text filter.
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, DTEFETIV, STATUS_V, CDVEN_V, CDCLI_V, EMPCLI, "
              "CDTPG_V) VALUES (700, 1, '2026-05-02 10:00:00', '2026-05-02 10:00:00', 'E', 1, 5, 1, 3)"_s);
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
              "PERDES_IV, ST, CDVEN_IV, CDGRU_IV) VALUES (700, 1, 1, 10, 1, 2, 10, 0, 'S', 1, 7), "
              "(700, 1, 1, 20, 1, 3, 5, 0, 'S', 1, 8)"_s);
    const struct
    {
        const char *regra;
        std::function<void(inv::FiltroDoInventario &)> inventario;
        // The two lists need filters of their own because the inventory compares the start of the
        // brand and the sales output any part of it: "MARCA 12_" for one, "12_4" for the other.
        std::function<void(cs::FiltroSaidasPorVenda &)> saidas;
        QStringList codigos;
    } casos[] = {
        {"a percent in the description's start", [](auto &f) { f.descricao = u"desc 50%"_s; },
         [](auto &f) { f.descricao = u"desc 50%"_s; }, {u"10.00"_s}},
        {"a lone percent is no 'everything'", [](auto &f) { f.descricao = u"%"_s; },
         [](auto &f) { f.descricao = u"%"_s; }, {}},
        {"an underscore in the brand", [](auto &f) { f.fabricante = u"MARCA 12_"_s; },
         [](auto &f) { f.fabricante = u"12_4"_s; }, {u"10.00"_s}},
        {"no wildcard: both", [](auto &f) { f.fabricante = u"MARCA 12"_s; },
         [](auto &f) { f.fabricante = u"RCA 12"_s; }, {u"10.00"_s, u"20.00"_s}},
    };
    for (const auto &c : casos) {
        inv::FiltroDoInventario f;
        f.saldos = inv::Saldos::Ambos;
        c.inventario(f);
        QStringList achados = tudo(inv::Inventario(s, f), {u"CODIGO"_s});
        // The lists have different orders, so the codes are sorted before they are compared.
        // Sorting as text is enough here because both codes have two digits.
        achados.sort();
        EXPECT_EQ(achados, c.codigos) << "inventory: " << c.regra;
        cs::FiltroSaidasPorVenda v;
        v.periodo = {QDate(2026, 5, 1), QDate(2026, 5, 31)};
        c.saidas(v);
        achados = tudo(cs::SaidasPorVenda(s, v), {u"CDITEM_IV"_s});
        achados.sort();
        EXPECT_EQ(achados, c.codigos) << "sales output: " << c.regra;
    }
}

// The totals sum the balances in a grouped pass of their own and the page
// looks them up per product: each total is the sum of the listed rows'
// values above zero, whatever the store and the balances asked.
TEST_P(StockConsultationTest, ManagerialInventoryTotalsAreTheSumsOfItsRows)
{
    namespace inv = stock::inventario;
    Session &s = db();
    s.command(u"UPDATE T_ITENS SET PRECOMIN = 1"_s);
    tintaDesativadaSemSaldo();
    struct Caso
    {
        const char *nome;
        std::optional<qint64> empresa;
        inv::Saldos saldos;
        bool mostrarDesativados;
        // The expected number of rows is given by hand, so that a case which lists nothing cannot
        // pass by comparing zero with zero.
        int linhas;
    };
    // In store 2 a minimum of 0 is met by the cake at 0 and the screws at -4, and the minimum of 2
    // by the paint without a balance. With the flour at 3 left out that makes 3 rows, so a balance
    // equal to its minimum is counted.
    const QList<Caso> casos = {
        {"every store, every balance", std::nullopt, inv::Saldos::Ambos, true, 4},
        {"store 1, whose screws have no balance row", 1, inv::Saldos::Ambos, false, 3},
        {"store 2 in stock", 2, inv::Saldos::ComSaldo, false, 1},
        {"store 2 under the minimum, deactivated included", 2, inv::Saldos::EstoqueMinimo, true, 3},
        {"every store, negative", std::nullopt, inv::Saldos::SaldoNegativo, false, 1},
    };
    // These columns must stand in the order in which the query returns its totals, because both
    // lists are compared position by position.
    const QStringList somadas{u"TOTALCMP"_s, u"TOTALCUS"_s, u"TOTALMIN"_s, u"TOTALVEN"_s, u"SALDOEMP"_s};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        inv::FiltroDoInventario f;
        f.empresa = k.empresa;
        f.saldos = k.saldos;
        f.mostrarDesativados = k.mostrarDesativados;
        f.precos = {true, true, true, true};
        // A page of 100 takes every row in one read, and the values are added up from it at their
        // full precision.
        const PaginaDaConsulta p = LerPagina(s, inv::Inventario(s, f), {}, 100);
        ASSERT_EQ(p.linhas.size(), k.linhas);
        QList<Currency> esperados(somadas.size());
        // Nulls are skipped and so is every value that is not above zero, as the totals do: the -4
        // of screws adds nothing but still counts as a row.
        for (int l = 0; l < p.linhas.size(); ++l)
            for (int i = 0; i < somadas.size(); ++i)
                if (const QVariant v = p.valor(l, somadas.at(i)); !v.isNull() && Currency::fromVariant(v) > Currency())
                    esperados[i] += Currency::fromVariant(v);
        QStringList esperado;
        for (const Currency &v : esperados)
            esperado << v.toInvariantString(2);
        // The number of products follows the five sums as the last total.
        esperado << u"%1.00"_s.arg(k.linhas);
        EXPECT_EQ(totais(inv::Inventario(s, f)), esperado);
    }
}

// The product lists add their totals up over ranges of product codes read
// at once (on SQLite; the managerial inventory on PostgreSQL too): each
// product, its balances and its movements in one range, whatever the store
// and the filter. Over the codes 10 to 40 three ranges start at 20 and 30,
// four at 17, 24 and 31, eight at 13, 16 … 31: a bound one off counts a
// product twice or not at all.
TEST_P(StockConsultationTest, ProductListTotalsReadInRangesAreTheOneStatementsTotals)
{
    namespace inv = stock::inventario;
    Session &s = db();
    tintaDesativadaSemSaldo();
    // Prices and weights with many decimals make a range that rounds its own partial sum differ
    // from the single statement.
    s.command(u"UPDATE T_ITENS SET PRECO = 1.2345, PESOBR = 0.25, PRECOMIN = 1 WHERE CDITEM = 20"_s);
    // Code 31 is itself the start of a range when four are read, so it tests a product lying
    // exactly on a border.
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, VALCMP, CUSTO, PRECO, ATIVOPROD) VALUES "
              "(31, 1, 'PREGO', 'UN', 0.1, 0.15, 0.3, 'S')"_s);
    s.command(u"UPDATE T_SALDOIT SET SALDO = 7 WHERE CDITEM = 31"_s);
    // The movements are spread over all five codes, both stores and both sides of the start of
    // May, so each range has something of its own to add and a product read in the wrong range
    // changes a sum.
    movimento(1, 1, 10, "E", "C", "10", "0", "0", u"2026-04-20 09:00:00"_s);
    movimento(2, 2, 20, "E", "C", "4.5", "0", "0", u"2026-04-25 09:00:00"_s);
    movimento(3, 1, 30, "S", "V", "3", "0", "0", u"2026-05-01 00:00:00"_s);
    movimento(4, 2, 40, "E", "C", "2.25", "0", "0", u"2026-05-10 12:00:00"_s);
    movimento(5, 1, 20, "S", "V", "1", "4.5", "0", u"2026-05-31 23:59:59"_s);
    movimento(6, 2, 10, "S", "V", "5", "10", "0", u"2026-05-12 10:00:00"_s);
    movimento(7, 1, 31, "E", "C", "7", "0", "0", u"2026-05-20 10:00:00"_s);
    // Makes sure the comparison below means something: if SQLite did not really give three slices,
    // the ranges would only be compared with a single read. On PostgreSQL this reader gives one.
    ASSERT_EQ(LeituraEmFatias(s, 3).fatias(), isPostgres() ? 1 : 3);
    const auto diaria = [](std::optional<qint64> empresa, bool somenteComMovimento) {
        cs::FiltroPosicaoDiaria f;
        f.inicio = QDate(2026, 5, 1);
        f.fim = QDate(2026, 5, 31);
        f.empresa = empresa;
        f.somenteComMovimento = somenteComMovimento;
        return f;
    };
    const auto gerencial = [](std::optional<qint64> empresa, inv::Saldos saldos, bool mostrarDesativados) {
        inv::FiltroDoInventario f;
        f.empresa = empresa;
        f.saldos = saldos;
        f.mostrarDesativados = mostrarDesativados;
        f.precos = {true, true, true, true};
        return f;
    };
    cs::FiltroPosicaoAtual daLoja2;
    daLoja2.empresa = 2;
    const struct
    {
        const char *nome;
        // A query is built only when its turn comes, from the session passed in, and the loop then
        // changes a copy of it.
        std::function<ConsultaPaginada(const Session &)> consulta;
    } casos[] = {
        {"current position, every store", [](const Session &d) { return cs::PosicaoAtual(d, {}); }},
        {"current position, store 2", [&](const Session &d) { return cs::PosicaoAtual(d, daLoja2); }},
        {"daily position, every store", [&](const Session &d) { return cs::PosicaoDiaria(d, diaria({}, false)); }},
        {"daily position, store 1, only what moved",
         [&](const Session &d) { return cs::PosicaoDiaria(d, diaria(1, true)); }},
        {"managerial, every balance, deactivated included",
         [&](const Session &d) { return inv::Inventario(d, gerencial({}, inv::Saldos::Ambos, true)); }},
        {"managerial, store 2 in stock",
         [&](const Session &d) { return inv::Inventario(d, gerencial(2, inv::Saldos::ComSaldo, false)); }},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        const ConsultaPaginada c = k.consulta(s);
        // Without porFaixa the copy has its totals read by the one whole statement, which is the
        // reference for every number of ranges. The query itself stays unchanged.
        ConsultaPaginada semFaixas = c;
        semFaixas.porFaixa.reset();
        // Four decimals are compared, since with two a small loss in joining the partial sums
        // could be rounded away.
        const QStringList umaSo = totais(semFaixas, 0, 4);
        ASSERT_FALSE(umaSo.isEmpty());
        EXPECT_NE(umaSo.last(), u"0.0000"_s); // some product is counted
        // A single range is tried as well, where the whole span of codes has to be covered by one
        // pair of bounds.
        for (int fatias : {1, 2, 3, 4})
            EXPECT_EQ(totais(c, fatias, 4), umaSo) << fatias << " ranges";
    }
}

TEST_P(StockConsultationTest, InventoryAdjustmentsOfAPeriod)
{
    namespace inv = stock::inventario;
    db().command(u"UPDATE T_ITENS SET ATIVOPROD = 'S'"_s);
    // Movements 1 and 2 are the adjustments of May. Movement 3 has the same product and month but
    // is a sale, and movement 4 is an adjustment of June, so each must be left out for a different
    // reason.
    movimento(1, 1, 10, "E", "I", "3", "0", "0", u"2026-05-01 09:00:00"_s);
    movimento(2, 1, 10, "S", "I", "1", "3", "3", u"2026-05-02 09:00:00"_s);
    movimento(3, 1, 10, "S", "V", "1", "2", "2", u"2026-05-02 10:00:00"_s);
    movimento(4, 2, 20, "E", "I", "2", "0", "0", u"2026-06-01 09:00:00"_s);
    db().command(u"UPDATE T_MOVEST SET CUSTO = 5"_s);
    inv::FiltroDoMovimentado f;
    f.verCusto = true;
    f.fim = QDate(2026, 5, 31);
    EXPECT_EQ(tudo(inv::Movimentado(db(), f), {u"NRLAN"_s, u"ENTRADAS"_s, u"SAIDAS"_s}),
              (QStringList{u"1.00 3.00"_s, u"2.00  1.00"_s}));
    // The totals are the cost of entries, the cost of exits and the number of rows: 3 × 5 = 15, 1
    // × 5 = 5 and 2. No start date was set, so the period is open at its beginning.
    EXPECT_EQ(totais(inv::Movimentado(db(), f)), (QStringList{u"15.00"_s, u"5.00"_s, u"2.00"_s}));
    f.fim.reset();
    f.empresa = 2;
    f.verCusto = false;
    // With the end date gone, the June adjustment of store 2 is found. Its cost of 5 is in the
    // table but not shown, so the row is just its number.
    EXPECT_EQ(tudo(inv::Movimentado(db(), f), {u"NRLAN"_s, u"CUSTO"_s}), QStringList{u"4.00"_s});
}

TEST_P(StockConsultationTest, ReplenishmentShowsEachStoresBalanceInItsOwnColumn)
{
    namespace rp = stock::reposicao;
    Session &s = db();
    s.command(u"UPDATE T_ITENS SET ATIVOPROD = 'S', ATIVOSN = 'S'"_s);
    // This has to follow the update of all products above. It marks the cake as the only
    // unavailable product.
    s.command(u"UPDATE T_ITENS SET ATIVOSN = 'N' WHERE CDITEM = 20"_s);
    // A blank short name and a repeated one still get a column of their own.
    s.command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (4, 'LOJA QUATRO', ''), (5, 'LOJA CINCO', 'centro ')"_s);
    // The field names come from the store codes, so they stay distinct whatever the titles are. A
    // title is replaced by EMPRESA and the code when the short name is blank or, trimmed and
    // without regard to case, already taken, as "centro " is by CENTRO.
    const QList<rp::ColunaDaLoja> lojas = rp::ColunasDasLojas(s);
    QStringList titulos;
    for (const rp::ColunaDaLoja &l : lojas)
        titulos << l.campo + u"="_s + l.titulo;
    EXPECT_EQ(titulos, (QStringList{u"S1=CENTRO"_s, u"S2=CENTRO SUL"_s, u"S3=INTERIOR"_s, u"S4=EMPRESA 4"_s,
                                    u"S5=EMPRESA 5"_s}));
    rp::FiltroDaReposicao f;
    const QStringList colunas{u"CDITEM"_s, u"SLDATUAL"_s, u"S1"_s, u"S2"_s, u"S3"_s};
    // The whole balance is the sum over the stores, 10 + 3 = 13 for the flour. The screws are
    // missing because their balance is not above zero.
    EXPECT_EQ(tudo(rp::Reposicao(lojas, f), colunas),
              (QStringList{u"20.00 5.00 5.00 0.00 0.00"_s, u"10.00 13.00 10.00 3.00 0.00"_s}));
    f.mostrarSemSaldo = true;
    // The two blanks before -4.00 are the null S1 of the screws, which have no balance row in
    // store 1; S3 shows 0.00.
    EXPECT_EQ(tudo(rp::Reposicao(lojas, f), colunas).last(), u"30.00 -4.00  -4.00 0.00"_s);
    f.apenasDisponiveis = true;
    f.apenasIndisponiveis = true; // the unavailable ones win
    EXPECT_EQ(tudo(rp::Reposicao(lojas, f), {u"CDITEM"_s}), QStringList{u"20.00"_s});
    // Both availability flags are dropped here, as they would otherwise limit the following lists
    // to the cake.
    f = {};
    f.unidade = u"K_"_s;
    EXPECT_EQ(tudo(rp::Reposicao(lojas, f), {u"CDITEM"_s}), QStringList{u"10.00"_s});
    // The description begins with the text; the maker holds it anywhere.
    f = {};
    f.mostrarSemSaldo = true;
    f.descricao = u"far"_s;
    EXPECT_EQ(tudo(rp::Reposicao(lojas, f), {u"CDITEM"_s}), QStringList{u"10.00"_s});
    f.descricao = u"ARINHA"_s;
    EXPECT_TRUE(tudo(rp::Reposicao(lojas, f), {u"CDITEM"_s}).isEmpty());
    f.descricao.clear();
    f.fabricante = u"ise"_s;
    EXPECT_EQ(tudo(rp::Reposicao(lojas, f), {u"CDITEM"_s}), QStringList{u"30.00"_s});
    // An inactive product is never listed.
    s.command(u"UPDATE T_ITENS SET ATIVOPROD = 'N' WHERE CDITEM = 10"_s);
    f = {};
    f.mostrarSemSaldo = true;
    // The flour has stock in two stores and still drops out, so the active mark outweighs the
    // balance.
    EXPECT_EQ(tudo(rp::Reposicao(lojas, f), {u"CDITEM"_s}), (QStringList{u"20.00"_s, u"30.00"_s}));
}

TEST_P(StockConsultationTest, BarcodeListOfOneCompanyOrAll)
{
    namespace rp = stock::reposicao;
    db().command(u"UPDATE T_ITENS SET EMPIT = 1"_s);
    db().command(u"UPDATE T_ITENS SET EMPIT = 2 WHERE CDITEM = 30"_s);
    // The column names are read from the table first, and the list is then built for the columns
    // found there.
    const QStringList nomes = rp::ColunasDosProdutos(db());
    EXPECT_TRUE(nomes.contains(u"BARCODEIT"_s));
    // The last argument chooses the order: by code when true, by description when false, which
    // puts the cake before the flour.
    EXPECT_EQ(tudo(rp::CodigosDeBarra(nomes, std::nullopt, true), {u"CDITEM"_s}),
              (QStringList{u"10.00"_s, u"20.00"_s, u"30.00"_s}));
    EXPECT_EQ(tudo(rp::CodigosDeBarra(nomes, std::nullopt, false), {u"CDITEM"_s}),
              (QStringList{u"20.00"_s, u"10.00"_s, u"30.00"_s}));
    EXPECT_EQ(tudo(rp::CodigosDeBarra(nomes, 2, true), {u"BARCODEIT"_s}), QStringList{u"7890000000301.00"_s}); // read here as a number
    // Company 1 keeps two of the three products, since the screws were moved to company 2 above.
    EXPECT_EQ(totais(rp::CodigosDeBarra(nomes, 1, true)), QStringList{u"2.00"_s});
}

// GoogleTest runs a TEST_P case only for the parameters its suite is instantiated with, and that
// is left to this macro.
VX_DB_TEST_SUITE(StockConsultationTest);

} // namespace
} // namespace vx::test
