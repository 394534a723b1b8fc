/*
 * Writes sales through GravarVendaCompleta and checks what reaches the database: against values
 * computed by hand, against the row-by-row procedures and by counting rows after a failure. The
 * fixture builds a valid sale, tests change parts of it, and the fixture's counts, snapshots and
 * balances tell whether anything was written. The terminal's id ties the retry tests together: the
 * same id sent again must give the same number and no second sale, also when a proxy drops replies
 * or cuts the connection. The last tests check the commission rule and the card instalments as
 * plain calculations.
 */
#include "core/db/SqlArray.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/procedures/SaleRows.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <QSet>
#include <QSize>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

using namespace vx;
using procedures::Parameters;

namespace {

// The counter's 20-item sale (product 101 + i, quantity 1 + i % 3 at 3.00,
// list price 2.50, total 117.00) over the 30/60/90-day term, with a composite line (product
// 120 made of two units of 118 and one of 119, its formula), a delivery
// address, a cash payment, a card payment of 100.00 in three at 3 % every 30
// days, 5.00 of customer credit used and the sale row's last values.
class WholeSaleTest : public test::ProxiedSaleTest
{
protected:
    // Quantities run 1, 2, 3 in turn: six rounds of 6 units for the first eighteen lines, then 1
    // and 2, make 39 units, and 39 x 3.00 = 117.00. A change to Items, to the quantities or to the
    // price must change this text too, or the sale no longer adds up.
    static constexpr const char *Total = "117.00";

    // Each call without an argument gets an id of its own, so two calls make two sales. A test
    // that wants the same sale sent again passes the id, and the rest of the content comes out the
    // same.
    VendaCompleta sale(const QString &id = NovoIdDeVenda())
    {
        VendaCompleta v;
        v.idTerminal = id;
        v.cabecalho = saleHeader(Total);
        v.cabecalho.set(QStringLiteral("dtStat_v"), QDate(2020, 1, 1)); // never sent: the day of the call is
        for (int i = 0; i < Items; ++i) {
            // Kept in a variable because constData() is used twice below and its pointer must not
            // outlive the bytes.
            const QByteArray q = quantityOf(i).toInvariantString().toLatin1();
            ItemDaVendaCompleta item;
            // No sale number is known yet; the row-by-row test sets nrven_iv on its own copies
            // once it has one.
            item.item = saleItem(0, FirstProduct + i, q.constData(), "2.50");
            item.item.set(QStringLiteral("precpra_iv"), "3.00");
            // Weight, packing and delivered quantity are not stored as given on an ordinary line:
            // the first must end with weight 3, taken from QtdeAte_iv and not from this 2.5, and
            // with packing and delivered quantity 0.
            item.item.set(QStringLiteral("pesobr_iv"), "2.5");
            item.item.set(QStringLiteral("QtdeAte_iv"), i == 0 ? "3" : "0");
            item.item.set(QStringLiteral("embitem_iv"), "6");
            item.baixa = requisition(0, FirstProduct + i, q.constData());
            v.itens << item;
        }
        // Product 120 is the last line, so its raw material is the last item row and the tests
        // find it at the end of the returned ids. The reference holds while nothing more is
        // appended to v.itens.
        ItemDaVendaCompleta &composite = v.itens.last();
        Parameters mp = saleItem(0, FirstProduct + 17, "2", "0.00");
        // MP "S" marks the row as a raw material. Unlike on an ordinary line, the values set here
        // must be stored as they stand: packing 6, delivered 2, weight 0.75, margin 1.10 and list
        // 4.
        mp.set(QStringLiteral("MP"), "S");
        mp.set(QStringLiteral("embitem_iv"), "6");
        mp.set(QStringLiteral("QtdeAte_iv"), "2");
        mp.set(QStringLiteral("pesobr_iv"), "0.75");
        mp.set(QStringLiteral("precopig"), "1.10");
        mp.set(QStringLiteral("nrlista"), 4);
        composite.materiasPrimas << mp;
        composite.baixasDasMateriasPrimas << requisition(0, FirstProduct + 17, "2");
        composite.formulas << Parameters{{"cdemp", 1},          {"cditem_iv", FirstProduct + 19}, {"qtdesol_iv", "3"},
                                         {"undven", "UN"},      {"MatPrima", FirstProduct + 17},  {"QtdeMP", "2"},
                                         {"UndMP", "UN"},       {"Deitem_iv", "PRODUTO 17"},      {"empitem_iv", 1},
                                         {"empitemMP", 1},      {"Precomin", "1"},                {"Preco", "2"},
                                         {"PrecPra", "2"},      {"custo", "1"},                   {"salva", "S"}};
        v.endereco = Parameters{{"ende", "RUA DAS FLORES, 10"}, {"complem", "FUNDOS"}, {"cep", "01001-000"},
                                {"bair", "CENTRO"},             {"cida", "SAO PAULO"}, {"uf", "SP"},
                                {"pref", "PORTAO AZUL"}};
        v.titulos = Parameters{{"cdemp", 1},   {"cdcli", 5},   {"cdven", 3},     {"cdtpg", 1},
                               {"cdfpg", 7},   {"PORTADOR", 1}, {"empcli", 1},   {"obstit", "VENDA BALCAO"}};
        PagamentoDaVenda dinheiro;
        dinheiro.cdtpg = 1;
        dinheiro.valor = money("17.00");
        dinheiro.cdusu = QStringLiteral("CAIXA1");
        dinheiro.nrcx = 7;
        // Copied from the cash payment, so user and register are the same on both; 17.00 in cash
        // and 100.00 by card make the 117.00 of the sale.
        PagamentoDaVenda cartao = dinheiro;
        cartao.cdtpg = 2;
        cartao.valor = money("100.00");
        cartao.parcelas = 3;
        cartao.codpor = QStringLiteral("41");
        cartao.taxa = money("3");
        // The card's receivables are owed by customer 900, carry a fee of 3 % and fall due every
        // 30 days: 100.00 in three gives 33.33, 33.33 and 33.34, with 1.00 of fee on each.
        cartao.cartao = CartaoDoPagamento{900, money("3"), 30, 110, 41, 3, QStringLiteral("CAIXA1"),
                                          QStringLiteral("PED.:5-CLIENTE CINCO")};
        v.pagamentos << dinheiro << cartao;
        v.debitos << DebitoDoCredito{money("5.00"), QStringLiteral("CAIXA1"), 9};
        // These values reach the sale's row as its last state: the test of the written rows reads
        // CODCX 7 and STATUS_V "E" back from T_VENDAS.
        v.atualizacaoFinal = {{QStringLiteral("CODCX"), 7}, {QStringLiteral("STATUS_V"), QStringLiteral("E")}};
        return v;
    }

    qint64 rowsOfSales()
    {
        // One sum over the tables is enough to see a partial sale, since a refused sale may add to
        // none of them. It does not see an updated row, so the tests also look at balances or at
        // the snapshot of everyRow.
        qint64 n = 0;
        for (const char *t : {"T_VENDAS", "T_ITSVEN", "T_ITSRQV", "T_REC", "T_PGCAIXA", "T_DEBCRECLI", "T_ENDENT",
                              "T_FORMULA_PEDIDO", "T_SALDOIT"})
            n += countOf(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
        return n + countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V'"));
    }
    // Every table of the database, row by row (in an order of their own):
    // what a refused sale must leave as it found, whichever tables the call
    // writes or changes (commissions, cash flow, stock, balances, the
    // register, the configuration's counters).
    QStringList everyRow()
    {
        QStringList tables;
        {
            // The two engines list their tables in different places. On SQLite the names that
            // start with "sqlite" are the engine's own bookkeeping and are left out.
            QSqlQuery q = db().exec(db().dialect().isPostgreSQL()
                                        ? QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = "
                                                         "current_schema() ORDER BY 1")
                                        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                         "name NOT LIKE 'sqlite%' ORDER BY 1"));
            while (q.next())
                tables << q.value(0).toString();
        }
        // Without this, a catalogue query that found nothing would give two empty snapshots that
        // compare equal, and the checks on them would pass for no reason.
        EXPECT_GT(tables.size(), 100) << "the shop's tables";
        QStringList out;
        for (const QString &t : tables) {
            QStringList rows;
            QSqlQuery q = db().exec(QStringLiteral("SELECT * FROM %1").arg(db().dialect().quoteIdentifier(t)));
            while (q.next()) {
                QStringList values;
                const QSqlRecord r = q.record();
                // A null and an empty text would both print as nothing; the marker keeps a change
                // from one to the other visible.
                for (int i = 0; i < r.count(); ++i)
                    values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
                rows << values.join(u'|');
            }
            // SELECT without ORDER BY promises no order, so the rows are sorted to make the
            // snapshot stable.
            rows.sort();
            // The count in the heading catches what a set of rows would miss: a second row equal
            // to one already there turns "T: 3" into "T: 4".
            out << t + QStringLiteral(": ") + QString::number(rows.size()) << rows;
        }
        return out;
    }
    // The rows that came or went since `before` (a few of each), empty when
    // the database is as it was.
    std::string changedSince(const QStringList &before)
    {
        const QStringList after = everyRow();
        // Looking rows up in sets keeps the comparison quick over a whole database. An updated row
        // shows twice, once as written with its new text and once as gone with the old one.
        const QSet<QString> a(before.cbegin(), before.cend()), b(after.cbegin(), after.cend());
        std::string said;
        int n = 0;
        // n moves on for a changed row alone, because && stops at contains; the first five are
        // printed and the loop passes over the others.
        for (const QString &r : after)
            if (!a.contains(r) && n++ < 5)
                said += "written: " + r.left(200).toStdString() + "\n";
        n = 0;
        for (const QString &r : before)
            if (!b.contains(r) && n++ < 5)
                said += "gone or changed: " + r.left(200).toStdString() + "\n";
        return said;
    }
    // line counts from 0 as in sale(): 0 is product 101, 17 is product 118, which also serves as
    // raw material, and 19 is the composite, product 120.
    Currency balanceOf(int line) { return balance(1, FirstProduct + line); }
    // What the call says of the sale: its refusal, or nothing once it is
    // written; either way no transaction is left open.
    QString ditoAoGravar(const VendaCompleta &v)
    {
        QString dito;
        try {
            // The number is checked inside the try: a return without a number above 0 fails here
            // and is not mistaken for a refusal, whose sign is a non-empty text.
            EXPECT_GT(GravarVendaCompleta(db(), v, m_clock).nrven, 0);
        } catch (const Error &e) {
            dito = e.message();
        }
        EXPECT_EQ(db().transactionDepth(), 0);
        return dito;
    }
};

TEST_P(WholeSaleTest, OneCallWritesEveryRowOfTheSaleAsComputedByHand)
{
    const VendaGravada g = GravarVendaCompleta(db(), sale(), m_clock);
    ASSERT_GT(g.nrven, 0);
    EXPECT_FALSE(g.jaGravada);
    // Twenty lines and one raw material. The ids come in the order of the rows, the raw material
    // after its composite, which the checks of REGISTRO and ID_ITSVEN below rely on.
    ASSERT_EQ(g.itens.size(), Items + 1);
    const QVariantList key{g.nrven};

    // Header: the day of the call, the last values, the terminal's id.
    EXPECT_EQ(dateOf(db().scalar(QStringLiteral("SELECT DTSTAT_V FROM T_VENDAS WHERE NRVEN_V = ?"), key)),
              QDate(2024, 3, 25));
    EXPECT_EQ(countOf(QStringLiteral("SELECT CODCX FROM T_VENDAS WHERE NRVEN_V = ?"), key), 7);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"), key).toString(), "E");
    // The id fills its column: 36 characters is also the limit named when a longer id is refused.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT LENGTH(ID_VENDA_TERMINAL) FROM T_VENDAS WHERE NRVEN_V = ?"), key)
                  .toInt(),
              36);

    // Items: gross weight from QtdeAte_iv, packaging and delivered 0, margin 3.00 − 2.50.
    const QString item = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ? AND MP = 'N'");
    // The weight is 3 because QtdeAte_iv was 3; on the second line QtdeAte_iv was 0 and so is the
    // weight, though both gave 2.5 as pesobr_iv.
    EXPECT_EQ(moneyOf(item.arg("PESOBR_IV"), {g.nrven, FirstProduct}), money("3"));
    EXPECT_EQ(moneyOf(item.arg("PESOBR_IV"), {g.nrven, FirstProduct + 1}), money("0"));
    EXPECT_EQ(moneyOf(item.arg("EMBITEM_IV"), {g.nrven, FirstProduct}), money("0"));
    EXPECT_EQ(moneyOf(item.arg("QTDEATE_IV"), {g.nrven, FirstProduct}), money("0"));
    EXPECT_EQ(moneyOf(item.arg("PRECOPIG"), {g.nrven, FirstProduct + 5}), money("0.50"));
    // The raw material: every input as given.
    const QString raw = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND MP = 'S'");
    EXPECT_EQ(moneyOf(raw.arg("EMBITEM_IV"), key), money("6"));
    EXPECT_EQ(moneyOf(raw.arg("QTDEATE_IV"), key), money("2"));
    EXPECT_EQ(moneyOf(raw.arg("PESOBR_IV"), key), money("0.75"));
    EXPECT_EQ(moneyOf(raw.arg("PRECOPIG"), key), money("1.10"));
    EXPECT_EQ(countOf(raw.arg("NRLISTA"), key), 4);
    EXPECT_EQ(countOf(raw.arg("REGISTRO"), key), g.itens.last());
    // The formula points at its item's row (the composite, before its raw material).
    EXPECT_EQ(countOf(QStringLiteral("SELECT ID_ITSVEN FROM T_FORMULA_PEDIDO WHERE NRVEN = ?"), key),
              g.itens.at(Items - 1));

    // Stock: each line and the raw material; product 118 sold 1 + 17 % 3 = 3 and 2 as raw material.
    EXPECT_EQ(balanceOf(0), money("999"));
    EXPECT_EQ(balanceOf(17), money("995"));
    EXPECT_EQ(balanceOf(19), money("998"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = ? AND ESPECIE = 'V'"), key),
              Items + 1);

    // Receivables of the term: 39.00 three times, then the card's titles.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND NRTIT = ?"), {g.nrven, g.nrtit}),
              3);
    // Summed by title number alone, which the card's titles do not share: had they taken the same
    // number, the sum would be 217.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALTIT) FROM T_REC WHERE NRTIT = ?"), {g.nrtit}), money("117"));
    const QString card = QStringLiteral("SELECT %1 FROM T_REC WHERE NRVEN = ? AND CDTPG = 2 AND SEQTIT = ?");
    EXPECT_EQ(moneyOf(card.arg("VALTIT"), {g.nrven, 1}), money("33.33"));
    EXPECT_EQ(moneyOf(card.arg("VALTIT"), {g.nrven, 2}), money("33.33"));
    EXPECT_EQ(moneyOf(card.arg("VALTIT"), {g.nrven, 3}), money("33.34"));
    // The fee is 3 % of 100.00, 3.00 in all and so 1.00 on each title. The last title falls due 3
    // x 30 days after 25 March, on 23 June.
    EXPECT_EQ(moneyOf(card.arg("VLDESC"), {g.nrven, 3}), money("1.00"));
    EXPECT_EQ(dateOf(db().scalar(card.arg("VENTIT"), {g.nrven, 3})), QDate(2024, 6, 23));
    EXPECT_EQ(countOf(card.arg("CODCLI"), {g.nrven, 1}), 900);
    EXPECT_EQ(countOf(card.arg("NRTIT"), {g.nrven, 1}), g.nrtit + 1) << "the card's own title number";

    // Payments, credit, address.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = ? AND TIPO = 'V'"), key),
              money("117"));
    // The text carries the sale's number, which the caller could not know when it built the debit,
    // so the call has to fill it in.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT HISTO FROM T_DEBCRECLI WHERE NRVENDA = ?"), key).toString(),
              QStringLiteral("SALDO USADO REF PED %1").arg(g.nrven));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PREF FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"), key).toString(),
              "PORTAO AZUL");
}

// The rows of one sale in a table, as text, without the columns that number
// rows or carry the sale's number or a stamp, nor the balance a movement
// found (the second sale finds what the first left).
QStringList rowsOf(Session &s, const QString &table, const QString &saleColumn, qint64 nrven)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, saleColumn), {nrven});
    QStringList out;
    while (q.next()) {
        QStringList cells;
        const QSqlRecord r = q.record();
        for (int c = 0; c < r.count(); ++c) {
            // PostgreSQL reports unquoted names in lower case; upper case makes the list below
            // hold on both engines.
            const QString name = r.fieldName(c).toUpper();
            if (name == saleColumn.toUpper() || name.contains(u"REGISTRO") || name.startsWith(u"AUTOCOD")
                || name == u"NRLAN" || name == u"ID_ITSVEN" || name == u"REGENDENT" || name == u"UPDATEDAT"
                || name == u"CREATEDAT" || name == u"ID_VENDA_TERMINAL" || name == u"SALDOANT" || name == u"SLDANTEMP")
                continue;
            // Amounts compared by value: "2" and "2.0000" are the same price.
            const QString text = r.value(c).toString();
            // A text that is no number is compared as it is. The column's name in front keeps
            // equal values of different columns apart.
            const auto amount = Currency::parseInvariant(text);
            cells << name + u'=' + (amount ? amount->toInvariantString() : text);
        }
        out << cells.join(u';');
    }
    out.sort();
    return out;
}

TEST_P(WholeSaleTest, RowByRowAndInOneCallTheSameSaleGivesTheSameRows)
{
    const VendaCompleta v = sale();
    qint64 byRow = 0;
    {
        // One transaction surrounds all the steps, since header, lines, stock and address belong
        // to one sale; the commit at the end of the block is what makes them stay.
        Transaction tx(db());
        byRow = GravaCabecalhoDaVenda(db(), v.cabecalho, m_clock);
        for (const ItemDaVendaCompleta &i : v.itens) {
            // v is const and is used again for the one-call sale, so the number goes on copies.
            // The loops over raw materials and formulas take their element by value for the same
            // reason.
            Parameters item = i.item;
            item.set(QStringLiteral("nrven_iv"), byRow);
            // The row id returned here is what the formula needs further down as id_itsven, so the
            // item has to be written before its formula.
            const int registro = GravaItensDaVenda(db(), item);
            Parameters baixa = *i.baixa;
            baixa.set(QStringLiteral("nrven_V"), byRow);
            BaixaEstoqueDaVenda(db(), baixa, m_clock);
            for (Parameters mp : i.materiasPrimas) {
                mp.set(QStringLiteral("nrven_iv"), byRow);
                GravaMateriaPrimaDoItem(db(), mp);
            }
            for (Parameters b : i.baixasDasMateriasPrimas) {
                b.set(QStringLiteral("nrven_V"), byRow);
                BaixaEstoqueDaMateriaPrima(db(), b, m_clock);
            }
            for (Parameters f : i.formulas) {
                // sale() leaves these three out: the sale's number, its company and the item's
                // row. The one-call writer has to supply them itself to arrive at the same formula
                // row.
                f.set(QStringLiteral("nrven"), byRow);
                f.set(QStringLiteral("empven"), 1);
                f.set(QStringLiteral("id_itsven"), registro);
                GravarFormulaDoPedido(db(), f);
            }
        }
        Parameters endereco = *v.endereco;
        endereco.set(QStringLiteral("nrven_v"), byRow);
        endereco.set(QStringLiteral("cdemp"), 1);
        GravarEnderecoDoPedido(db(), endereco);
        tx.commit();
    }
    VendaCompleta whole = v;
    // Receivables, credit and last values have no step in the block above, so they are taken out
    // here. Left in, the last values would set columns of T_VENDAS that the row-by-row sale did
    // not.
    whole.titulos.reset();
    // A settled sale is paid when it is written; the payment's rows are not
    // among the rows compared.
    whole.pagamentos.resize(1);
    // The one payment kept is the cash of 17.00, raised to the whole 117.00; with the receivables
    // gone, the call would otherwise refuse the sale as not paid.
    whole.pagamentos[0].valor = money(Total);
    whole.debitos.clear();
    whole.atualizacaoFinal.clear();
    const qint64 inOneCall = GravarVendaCompleta(db(), whole, m_clock).nrven;
    // The next number in sequence shows that the call wrote a sale of its own and that no number
    // was used up in between. Comparing a sale with itself would prove nothing.
    ASSERT_EQ(inOneCall, byRow + 1);
    const QList<QPair<QString, QString>> tables{{"T_VENDAS", "NRVEN_V"},         {"T_ITSVEN", "NRVEN_IV"},
                                                {"T_ITSRQV", "NRVEN_V"},         {"T_MOVEST", "NUMDOC"},
                                                {"T_FORMULA_PEDIDO", "NRVEN"},   {"T_ENDENT", "NRVEN"}};
    for (const auto &[table, column] : tables) {
        SCOPED_TRACE(table.toStdString());
        const QStringList a = rowsOf(db(), table, column, byRow);
        // Guards the comparison that follows: two sales with no rows in a table would compare
        // equal.
        EXPECT_FALSE(a.isEmpty());
        EXPECT_EQ(a.join(u'\n').toStdString(), rowsOf(db(), table, column, inOneCall).join(u'\n').toStdString());
    }
}

// A call's named inputs in the procedures' own types, as the counter gives
// them: each input given by name set in its declared type.
template <procedures::ParamKind Kind>
typename procedures::InputOf<Kind>::type typedValue(const QVariant &v)
{
    // The branch is chosen at compile time, so each kind converts by its own rule and returns its
    // declared type. Kinds other than Int, Text and Decimal go through the last branch as date and
    // time.
    if constexpr (Kind == procedures::ParamKind::Int)
        return v.toLongLong();
    else if constexpr (Kind == procedures::ParamKind::Text)
        return v.toString();
    else if constexpr (Kind == procedures::ParamKind::Decimal)
        return Currency::fromVariant(v);
    else
        return v.toDateTime();
}

// Expanded once for each input in a procedure's list. #name makes the lookup key out of the
// field's own name, and an input absent from the named ones leaves its field at the default. size
// and scale belong to the list's shape and are not used here.
#define VX_TYPED_INPUT(kind, name, size, scale)                                                                        \
    if (named.contains(QStringLiteral(#name)))                                                                          \
        typed.name = typedValue<procedures::ParamKind::kind>(named.value(QStringLiteral(#name)));

procedures::SaleItemInputs typedItem(const Parameters &named)
{
    procedures::SaleItemInputs typed;
    VX_STPGRAVAITEM_INPUTS(VX_TYPED_INPUT)
    return typed;
}

procedures::RequisitionInputs typedWriteOff(const Parameters &named)
{
    procedures::RequisitionInputs typed;
    VX_STP_INSITSRQV_INPUTS(VX_TYPED_INPUT)
    return typed;
}

#undef VX_TYPED_INPUT

// The items and write-offs given in their declared types, as the counter
// gives them, write the rows the same inputs given by name write: the
// writer's rules over an item's inputs (its weight, packing, delivered
// quantity and margin) included.
TEST_P(WholeSaleTest, ItemsGivenInTheirOwnTypesWriteWhatTheirNamedInputsWrite)
{
    VendaCompleta named = sale();
    named.titulos.reset();
    named.pagamentos.resize(1);
    named.pagamentos[0].valor = money(Total);
    named.debitos.clear();
    named.atualizacaoFinal.clear();
    VendaCompleta typed = named;
    // A new id, because with the same one the second call would be taken for a repeat of the first
    // and write nothing.
    typed.idTerminal = NovoIdDeVenda();
    for (ItemDaVendaCompleta &i : typed.itens) {
        i.entradasDoItem = typedItem(i.item);
        // The named inputs are emptied once the typed ones are filled from them, so these rows can
        // come from the typed fields alone. Raw materials and formulas stay named in both sales.
        i.item = Parameters();
        i.entradasDaBaixa = typedWriteOff(*i.baixa);
        i.baixa.reset();
    }
    const qint64 byName = GravarVendaCompleta(db(), named, m_clock).nrven;
    const qint64 byType = GravarVendaCompleta(db(), typed, m_clock).nrven;
    ASSERT_EQ(byType, byName + 1);
    // T_PGCAIXA can be compared here, unlike in the row-by-row test, because both sales went
    // through the same call with the same cash payment.
    const QList<QPair<QString, QString>> tables{{"T_VENDAS", "NRVEN_V"},       {"T_ITSVEN", "NRVEN_IV"},
                                                {"T_ITSRQV", "NRVEN_V"},       {"T_MOVEST", "NUMDOC"},
                                                {"T_FORMULA_PEDIDO", "NRVEN"}, {"T_ENDENT", "NRVEN"},
                                                {"T_PGCAIXA", "NRVEN"}};
    for (const auto &[table, column] : tables) {
        SCOPED_TRACE(table.toStdString());
        const QStringList a = rowsOf(db(), table, column, byName);
        EXPECT_FALSE(a.isEmpty());
        EXPECT_EQ(a.join(u'\n').toStdString(), rowsOf(db(), table, column, byType).join(u'\n').toStdString());
    }
}

// Where a failure is injected: the table and the row that refuses.
struct Injection
{
    const char *name;
    const char *table;
    // SQL over the row being inserted, which the trigger sees as NEW; the insert is refused when
    // it holds.
    const char *condition;
};

// Ten places to fail. Tables that receive two kinds of row are told apart by the condition:
// product 107 with MP 'N' is the seventh line and MP 'S' the raw material; CDTPG 1 is a receivable
// of the term and CDTPG 2 a title of the card.
const Injection Injections[] = {
    {"header", "T_VENDAS", "NEW.CDEMP_V = 1"},
    {"item 7", "T_ITSVEN", "NEW.CDITEM_IV = 107 AND NEW.MP = 'N'"},
    {"write-off 12", "T_ITSRQV", "NEW.CDITEM = 112"},
    {"raw material", "T_ITSVEN", "NEW.MP = 'S'"},
    {"receivable", "T_REC", "NEW.CDTPG = 1"},
    {"card title", "T_REC", "NEW.CDTPG = 2"},
    {"payment", "T_PGCAIXA", "NEW.CDTPG = 2"},
    {"credit debit", "T_DEBCRECLI", "NEW.STATUS = 'D'"},
    {"formula", "T_FORMULA_PEDIDO", "NEW.CDEMP = 1"},
    {"address", "T_ENDENT", "NEW.CDEMP = 1"},
};

TEST_P(WholeSaleTest, AFailureAtAnyStepLeavesNoRowAndGivesTheNumberBack)
{
    // A complete sale comes first, so that the failures are measured against existing rows and a
    // known number.
    const qint64 first = GravarVendaCompleta(db(), sale(), m_clock).nrven;
    const qint64 rows = rowsOfSales();
    for (const Injection &i : Injections) {
        SCOPED_TRACE(i.name);
        injectFailure(QString::fromLatin1(i.table), QStringLiteral("INSERT"), QString::fromLatin1(i.condition));
        // sale() makes a new id on each pass, so no pass can end early as a repeat of a sale
        // already written.
        EXPECT_THROW(GravarVendaCompleta(db(), sale(), m_clock), Error);
        EXPECT_EQ(rowsOfSales(), rows);
        // 995 is what the first sale left. The write-off of product 118 may already have run when
        // a later step fails, so this shows that stock is undone as well as rows.
        EXPECT_EQ(balanceOf(17), money("995"));
        // The trigger must go before the next pass: T_ITSVEN and T_REC come twice in the list and
        // would reuse its name, and one left behind would refuse the closing sale. PostgreSQL
        // wants the table after ON, which SQLite does not take.
        db().command(QStringLiteral("DROP TRIGGER vx_falha_%1%2")
                         .arg(QLatin1String(i.table), isPostgres() ? QStringLiteral(" ON ") + i.table : QString()));
    }
    // Ten refused sales lie between the two numbers, and they still differ by one.
    EXPECT_EQ(GravarVendaCompleta(db(), sale(), m_clock).nrven, first + 1) << "no number was lost";
}

TEST_P(WholeSaleTest, TheSameIdSentAgainReturnsTheNumberAndWritesNothing)
{
    const QString id = NovoIdDeVenda();
    const VendaGravada g = GravarVendaCompleta(db(), sale(id), m_clock);
    const qint64 rows = rowsOfSales();
    // The content is equal too, but it is the id that decides: the same goods under a new id, at
    // the end of the test, are a second sale with the next number.
    const VendaGravada again = GravarVendaCompleta(db(), sale(id), m_clock);
    EXPECT_TRUE(again.jaGravada);
    EXPECT_EQ(again.nrven, g.nrven);
    EXPECT_EQ(rowsOfSales(), rows);
    EXPECT_EQ(balanceOf(17), money("995"));
    EXPECT_EQ(GravarVendaCompleta(db(), sale(), m_clock).nrven, g.nrven + 1);
}

TEST_P(WholeSaleTest, ASaleTakesAtMostThreeRoundTripsAndALostAcknowledgementLeavesOneSale)
{
    if (!isPostgres())
        GTEST_SKIP() << "no network on SQLite";
    auto terminal = openProxied();
    GravarVendaCompleta(*terminal, sale(), m_clock); // statements prepared, as on a terminal that sold before
    // Counting starts after the first sale, so the extra work of preparing statements is not
    // counted in.
    proxy().reset();
    const VendaGravada g = GravarVendaCompleta(*terminal, sale(), m_clock);
    const int trips = proxy().roundTrips();
    EXPECT_LE(trips, 3);
    std::cout << "[ round trips ] whole 20-item sale: " << trips << "\n";

    // The COMMIT reaches the server, its reply is lost with the connection:
    // the call finds its sale by the id on a new connection and answers its
    // number; the terminal's own retry gets the same number and writes nothing.
    const QString id = NovoIdDeVenda();
    const qint64 before = countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS"));
    const int connections = proxy().connectionsAccepted();
    // The number of trips just measured points at the last one, which carries the COMMIT: with 3
    // trips, the third reply is dropped.
    proxy().dropReplyOf(trips);
    const VendaGravada lost = GravarVendaCompleta(*terminal, sale(id), m_clock);
    // 0 switches the dropping off, so that the checks and the retry run undisturbed.
    proxy().dropReplyOf(0);
    EXPECT_GT(proxy().connectionsAccepted(), connections) << "the acknowledgement was lost with its connection";
    EXPECT_EQ(lost.nrven, g.nrven + 1);
    // True although this was the first call with the id: the sale was found in the database after
    // the loss, and that is how the call learned its number.
    EXPECT_TRUE(lost.jaGravada);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), before + 1);
    const qint64 rows = rowsOfSales();
    const VendaGravada retry = GravarVendaCompleta(*terminal, sale(id), m_clock);
    EXPECT_TRUE(retry.jaGravada);
    EXPECT_EQ(retry.nrven, g.nrven + 1);
    EXPECT_EQ(rowsOfSales(), rows);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?"), {id}), 1);
    // Each sale takes 5 of product 118. With the two sales before and the lost one, 1000 - 5 x 3 =
    // 985, so the retry took nothing.
    EXPECT_EQ(balanceOf(17), money("1000") - money("5") * (before + 1));
}

TEST_P(WholeSaleTest, TwoTerminalsSellingTheSameItemsWhileAcknowledgementsAreLostKeepEverySaleOnce)
{
    if (!isPostgres())
        GTEST_SKIP() << "no network on SQLite";
    constexpr int perTerminal = 8;
    QList<VendaCompleta> sales[2];
    // The sales are built before the threads start, so the id of each is fixed and every attempt
    // at it sends the same one.
    for (auto &list : sales)
        for (int i = 0; i < perTerminal; ++i)
            list << sale();
    std::mutex mutex;
    QList<qint64> numbers;
    QStringList unexpected;
    // Replies are dropped only once both terminals are connected: a lost
    // reply while connecting is another story than a lost acknowledgement.
    std::atomic<int> connected = 0;
    auto terminal = [&](const QList<VendaCompleta> &mine) {
        // Each thread works on a connection of its own. What they share is the atomic counter and
        // the lists numbers and unexpected, which are touched under the mutex.
        auto s = openProxied();
        ++connected;
        for (const VendaCompleta &v : mine) {
            // The terminal sends each sale until it hears its number.
            for (int attempt = 0; attempt < 20; ++attempt) {
                // An error before the twentieth attempt is to be expected while replies are being
                // lost, and leads to another attempt with the same id. The message of the last
                // attempt is recorded for the main thread to check after the joins.
                try {
                    const VendaGravada g = GravarVendaCompleta(*s, v, m_clock);
                    std::lock_guard lock(mutex);
                    numbers << g.nrven;
                    break;
                } catch (const Error &e) {
                    std::lock_guard lock(mutex);
                    if (attempt == 19)
                        unexpected << e.message();
                }
            }
        }
    };
    // std::thread copies its arguments; std::cref hands the lists over by reference, which holds
    // because both threads are joined before sales goes out of scope.
    std::thread a(terminal, std::cref(sales[0])), b(terminal, std::cref(sales[1]));
    // At most 30000 waits of a millisecond, so a connection that does not come up cannot hold the
    // test at this loop for good.
    for (int waited = 0; connected < 2 && waited < 30000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        // The argument runs through 2, 3, 4 and again 2, 3, 4, so the losses fall at different
        // steps. Which sale is hit depends on timing, and the checks below must hold whichever it
        // is.
        proxy().dropReplyOf(2 + i % 3);
    }
    a.join();
    b.join();
    proxy().dropReplyOf(0);

    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
    ASSERT_EQ(numbers.size(), 2 * perTerminal);
    // Two sales answered with one number would shrink the set below the 16 numbers heard.
    const QSet<qint64> unique(numbers.cbegin(), numbers.cend());
    EXPECT_EQ(unique.size(), numbers.size());
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 2 * perTerminal);
    // 16 sales of 21 rows are 336; a sale written twice would add another 21.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN")), 2 * perTerminal * (Items + 1));
    // 1000 - 5 x 16 = 920 for product 118 and, below, 1000 - 16 = 984 for product 101.
    EXPECT_EQ(balanceOf(17), money("1000") - money("5") * (2 * perTerminal));
    EXPECT_EQ(balanceOf(0), money("1000") - money("1") * (2 * perTerminal));
}

// A round trip the client refuses before anything of it leaves.
struct ClientRefusal
{
    const char *name;
    bool postgresOnly; // SQLite has no arrays, and binds any value as text
    // A function and not a ready statement, so the values, 300000 of them in one case, are built
    // when the case's turn comes.
    BatchStatement (*statement)();
};

BatchStatement integerBeyondItsRange()
{
    // 4294967297 is 2^32 + 1: cut to 32 bits it would pass as 1, a wrong value that no later step
    // could notice.
    return {QStringLiteral("SELECT * FROM unnest(CAST(? AS INTEGER[]))"),
            {QVariant::fromValue(SqlArray{SqlArray::Element::Integer, {qint64(4294967297)}})}};
}

BatchStatement smallintBeyondItsRange()
{
    // SMALLINT ends at 32767; cut to 16 bits, 70000 would arrive as 4464.
    return {QStringLiteral("SELECT * FROM unnest(CAST(? AS SMALLINT[]))"),
            {QVariant::fromValue(SqlArray{SqlArray::Element::SmallInt, {70000}})}};
}

BatchStatement aValueWithNoForm()
{
    // A QSize is a valid QVariant, but it has no text or number form that could be sent.
    return {QStringLiteral("SELECT CAST(? AS TEXT)"), {QVariant(QSize(1, 2))}};
}

// More values than libpq sends in one statement, and than SQLite binds.
BatchStatement tooManyValues()
{
    // PostgreSQL counts the parameters of a statement in 16 bits, at most 65535, and 300000 is
    // well past that.
    constexpr int count = 300000;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < count; ++i) {
        marks << QStringLiteral("?");
        values << i;
    }
    return {QStringLiteral("SELECT 1 WHERE 1 IN (%1)").arg(marks.join(u',')), values};
}

TEST_P(WholeSaleTest, ARoundTripTheClientRefusesUndoesItsLevelAndTheNextSaleIsWrittenForAll)
{
    const ClientRefusal refusals[] = {
        {"an integer beyond INTEGER", true, integerBeyondItsRange},
        {"a smallint beyond SMALLINT", true, smallintBeyondItsRange},
        {"a value with no form", true, aValueWithNoForm},
        {"a statement with more values than the client sends", false, tooManyValues},
    };
    // This second connection does the work while countOf reads through another, so a row is
    // counted once it is committed and not before.
    auto terminal = openSession();
    // Raised before each use, so every inserted salesperson has a code of its own and a count of 1
    // can be put down to a single insert.
    int salesperson = 100;
    const QString addSalesperson = QStringLiteral("INSERT INTO T_VENDE (CDVEN, NAOSOMAFAT) VALUES (?, 'N')");
    const QString salespeople = QStringLiteral("SELECT COUNT(*) FROM T_VENDE WHERE CDVEN = ?");
    for (const ClientRefusal &r : refusals) {
        if (r.postgresOnly && !isPostgres())
            continue;
        for (const bool inSavepoint : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (inSavepoint ? ", ending a savepoint" : ", ending the transaction"));
            const int before = ++salesperson;
            {
                // Empty in the plain case. When filled, it turns the inner Transaction into a
                // savepoint, and the row inserted under it is the work that must survive the inner
                // failure.
                std::optional<Transaction> outer;
                if (inSavepoint) {
                    outer.emplace(*terminal);
                    terminal->command(addSalesperson, {before});
                }
                {
                    // This block ends before the depth is read, so the destructor of tx has run by
                    // then. Exactly one level must be gone: depth 1 is left under an outer
                    // transaction and 0 without one.
                    Transaction tx(*terminal);
                    EXPECT_THROW(tx.commitWith({r.statement()}), Error);
                }
                EXPECT_EQ(terminal->transactionDepth(), inSavepoint ? 1 : 0);
                if (outer)
                    outer->commit();
            }
            EXPECT_EQ(terminal->transactionDepth(), 0);
            if (inSavepoint)
                EXPECT_EQ(countOf(salespeople, {before}), 1) << "the outer transaction kept its own work";
            // A statement outside a transaction is committed at once: no
            // BEGIN was left waiting to go in front of it.
            terminal->command(addSalesperson, {++salesperson});
            EXPECT_EQ(countOf(salespeople, {salesperson}), 1);
            // The same connection must still carry a full sale. jaGravada false shows that it was
            // written by this call and not found again after a lost connection.
            const VendaGravada g = GravarVendaCompleta(*terminal, sale(), m_clock);
            EXPECT_FALSE(g.jaGravada);
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE NRVEN_V = ?"), {g.nrven}), 1)
                << "seen from another connection";
        }
    }
}

TEST_P(WholeSaleTest, ASaleIsNotStartedInsideATransactionItDidNotOpen)
{
    auto terminal = openSession();
    const qint64 rows = rowsOfSales();
    {
        Transaction tx(*terminal);
        try {
            GravarVendaCompleta(*terminal, sale(), m_clock);
            ADD_FAILURE() << "a sale inside an open transaction must be refused";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("A conexão com o banco de dados já tem uma transação aberta")))
                << e.message().toStdString();
        }
        // The refusal must leave the caller's transaction as it was, neither ended nor one level
        // deeper.
        EXPECT_EQ(terminal->transactionDepth(), 1);
    }
    // tx left its block without a commit, so nothing of it is kept, and the last line shows that
    // the connection sells normally afterwards.
    EXPECT_EQ(rowsOfSales(), rows);
    EXPECT_GT(GravarVendaCompleta(*terminal, sale(), m_clock).nrven, 0);
}

// A sale the call refuses, and the words that must say why.
struct BadSale
{
    const char *name;
    std::function<void(VendaCompleta &)> change;
    // The start of the message, in UTF-8; more may follow it, as the test compares with
    // startsWith.
    const char *said;
};

TEST_P(WholeSaleTest, BadInputIsRefusedNamingTheLineAndWritesNothing)
{
    // Sets the line and its write-off together, so the two agree and the quantity itself is what
    // gets refused. Index 2 is the third line, hence "O item 3" in the messages. q points to a
    // string literal, so the captured pointer stays valid.
    const auto quantity = [](const char *q) {
        return [q](VendaCompleta &v) {
            v.itens[2].item.set(QStringLiteral("qtdeSol_iv"), QString::fromLatin1(q));
            v.itens[2].baixa->set(QStringLiteral("qtde"), QString::fromLatin1(q));
        };
    };
    // Each case spoils one thing in a sale that is otherwise good. Amounts may go up to
    // 99999999999.9999, so 100000000000 is the first whole number refused. The total of twenty
    // digits gets another message, about the parameter @totven_v, because it does not fit the
    // parameter to begin with.
    const BadSale cases[] = {
        {"a negative quantity", quantity("-3"), "O item 3 (ITEM) tem a quantidade -3,000: a quantidade vendida deve ser maior que zero"},
        {"a quantity of zero", quantity("0"), "O item 3 (ITEM) tem a quantidade 0,000: a quantidade vendida deve ser maior que zero"},
        {"more decimals than the stock keeps", quantity("1.2345"),
         "O item 3 (ITEM) tem a quantidade 1,2345, com mais casas decimais do que o estoque do item guarda (3)"},
        {"a negative write-off", [](VendaCompleta &v) { v.itens[4].baixa->set(QStringLiteral("qtde"), QStringLiteral("-2")); },
         "A baixa de estoque 5 (ITEM) tem a quantidade -2,000"},
        {"no items", [](VendaCompleta &v) { v.itens.clear(); }, "A venda não tem itens: nada foi gravado."},
        {"no terminal's id", [](VendaCompleta &v) { v.idTerminal = QStringLiteral("  "); },
         "A venda não tem o identificador do terminal: nada foi gravado."},
        {"a terminal's id longer than its column", [](VendaCompleta &v) { v.idTerminal = QString(37, u'7'); },
         "O identificador da venda no terminal tem mais de 36 caracteres: nada foi gravado."},
        {"a raw material's write-off of another product",
         [](VendaCompleta &v) {
             // The write-off now names product 119 while the raw material stays 118.
             v.itens.last().baixasDasMateriasPrimas[0].set(QStringLiteral("cditem"), FirstProduct + 18);
         },
         "A matéria-prima 1 do item 20 (ITEM) é do produto 118 e a sua baixa de estoque, do produto 119: nada foi "
         "gravado."},
        {"a payment beyond what the engines keep exactly",
         [](VendaCompleta &v) { v.pagamentos[1].valor = *Currency::parseInvariant(u"922337203685477.58"); },
         "O pagamento 2 (922.337.203.685.477,58) é grande demais: o banco de dados guarda valores de até "
         "99.999.999.999,9999."},
        {"credit used beyond it",
         [](VendaCompleta &v) { v.debitos[0].valor = *Currency::parseInvariant(u"100000000000"); },
         "O crédito usado 1 (100.000.000.000,00) é grande demais"},
        {"a total beyond it",
         [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("totven_v"), QStringLiteral("100000000000.00")); },
         "A venda: o valor de totven_v (100.000.000.000,00) é grande demais"},
        {"a price beyond it",
         [](VendaCompleta &v) {
             // Both prices go beyond the limit, and the message names the first of them,
             // precven_iv.
             for (const char *price : {"precven_iv", "precpra_iv"})
                 v.itens[0].item.set(QString::fromLatin1(price), QStringLiteral("123456789012.5"));
         },
         "O item 1 (ITEM): o valor de precven_iv (123.456.789.012,50) é grande demais"},
        {"an unknown customer", [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("cdcli_v"), 77); },
         "O cliente 77 da venda não está cadastrado: nada foi gravado."},
        {"an unknown payment type", [](VendaCompleta &v) { v.pagamentos[1].cdtpg = 44; },
         "O tipo de pagamento 44 do pagamento 2 não está cadastrado: nada foi gravado."},
        {"a total of twenty digits",
         [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("totven_v"), QStringLiteral("12345678901234567890")); },
         "O valor 12345678901234567890 é grande demais para o parâmetro @totven_v"},
    };
    const qint64 rows = rowsOfSales();
    // Taken once before the loop: since no case may write, the same snapshot serves for all of
    // them.
    const QStringList database = everyRow();
    for (const BadSale &c : cases) {
        SCOPED_TRACE(c.name);
        VendaCompleta v = sale();
        c.change(v);
        try {
            GravarVendaCompleta(db(), v, m_clock);
            ADD_FAILURE() << "the sale must be refused";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.said))) << e.message().toStdString();
        }
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(rowsOfSales(), rows);
        // Product 103 is the third line, whose quantity the first cases change; a negative
        // quantity let through could have raised its stock above 1000.
        EXPECT_EQ(balanceOf(2), money("1000"));
        EXPECT_EQ(changedSince(database), std::string()) << "nothing written in any table";
    }
}

// A settled sale is paid when it is written, as the counter checks: by its
// payment lines or by the receivables of its terms; an order left for
// payment later (status "A") needs neither. A value a column cannot hold is
// refused on both engines alike, naming the column, where PostgreSQL alone
// would refuse it in English and SQLite would keep it.
TEST_P(WholeSaleTest, ASettledSaleMustBePaidAndEveryValueMustFitItsColumn)
{
    // Takes away each way of settling that sale() gives: receivables, payments and customer
    // credit.
    const auto semPagamento = [](VendaCompleta &v) {
        v.titulos.reset();
        v.pagamentos.clear();
        v.debitos.clear();
    };
    // Leaves one cash payment of the given amount as the whole settlement; resize(1) drops the
    // card, and no receivables or credit remain to make up a difference.
    const auto emDinheiro = [](const char *valor) {
        return [valor](VendaCompleta &v) {
            v.titulos.reset();
            v.debitos.clear();
            v.pagamentos.resize(1);
            v.pagamentos[0].valor = *Currency::parseInvariant(QString::fromLatin1(valor));
        };
    };
    const auto paraDepois = [semPagamento](VendaCompleta &v) {
        semPagamento(v);
        // The status has to change in the header and in the last values alike, since sale() puts
        // "E" among the latter and the row would otherwise end as settled.
        v.cabecalho.set(QStringLiteral("status_v"), QStringLiteral("A"));
        v.atualizacaoFinal = {{QStringLiteral("CODCX"), 7}, {QStringLiteral("STATUS_V"), QStringLiteral("A")}};
    };
    // Joined from three parts so that the NUL sits inside the text: 6 + 1 + 4 = 11 characters. As
    // a plain C string it would end after CANETA.
    const QString nul = QStringLiteral("CANETA") + QChar(u'\0') + QStringLiteral("AZUL");
    struct Caso
    {
        const char *nome;
        std::function<void(VendaCompleta &)> mudar;
        const char *dito; // nullptr: written
    } casos[] = {
        {"settled with no payment and no receivables", semPagamento,
         "A venda de 117,00 tem 0,00 em pagamentos: falta pagar 117,00. Nada foi gravado."},
        {"settled and paid short", emDinheiro("116.99"),
         "A venda de 117,00 tem 116,99 em pagamentos: falta pagar 0,01. Nada foi gravado."},
        {"settled and paid in full", emDinheiro("117.00"), nullptr},
        {"settled on the receivables of its terms", [](VendaCompleta &v) { v.pagamentos.clear(); }, nullptr},
        {"an order left for payment later", paraDepois, nullptr},
        {"a small integer beyond its range",
         [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("cdmid"), 70000); },
         "O valor 70000 não cabe na coluna CDMID de T_VENDAS, que guarda números inteiros de -32.768 a 32.767. "
         "Nada foi gravado."},
        {"a small integer below its range, typed as text",
         [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("cdmid"), QStringLiteral("-32769")); },
         "O valor -32769 não cabe na coluna CDMID de T_VENDAS, que guarda números inteiros de -32.768 a 32.767. "
         "Nada foi gravado."},
        {"the largest small integer", [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("cdmid"), 32767); },
         nullptr},
        {"a NUL in the header's text",
         [nul](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("hostname"), nul); },
         "O texto da coluna HOSTNAME de T_VENDAS tem um caractere nulo, que o banco de dados não guarda. "
         "Nada foi gravado."},
        {"a NUL in an item's description",
         [nul](VendaCompleta &v) { v.itens[1].item.set(QStringLiteral("deitem_iv"), nul); },
         "O texto da coluna DEITEM_IV de T_ITSVEN tem um caractere nulo, que o banco de dados não guarda. "
         "Nada foi gravado."},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Read on each pass, because the accepted cases add rows and move the baseline.
        const qint64 linhas = rowsOfSales();
        VendaCompleta v = sale();
        k.mudar(v);
        const QString dito = ditoAoGravar(v);
        if (k.dito) {
            // Compared whole, so the figures, the column and its limits are checked too: 116.99
            // paid of 117.00 must say that 0,01 is missing.
            EXPECT_EQ(dito.toStdString(), std::string(k.dito));
            EXPECT_EQ(rowsOfSales(), linhas) << "nothing written";
        } else {
            EXPECT_TRUE(dito.isEmpty()) << dito.toStdString();
            EXPECT_GT(rowsOfSales(), linhas);
        }
    }
    // One row each: the accepted 32767 was stored unchanged, and the order left for later ended
    // with status "A".
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE CDMID = 32767")), 1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE STATUS_V = 'A'")), 1);
}

// A settled sale must add up before anything is written: the header's
// totals are what its lines come to (within the sale's rounding, one
// centavo however many lines) less its discounts, the payments cover that
// total without passing what is to pay, no price, discount or payment is
// negative, each write-off takes its line's product and the companies and
// salespeople of the header and of the lines are registered. The legitimate
// shapes of the screens that use the call (a discount, a delivery fee kept
// apart or in the total, an order's tax deductions, cash over the total
// given back as change, an order for payment later, a quantity typed
// "2,000") are written.
TEST_P(WholeSaleTest, ASaleThatDoesNotAddUpIsRefusedAndOneThatDoesIsWritten)
{
    // Twenty lines of one unit at 19.90: 398.00.
    const auto venda = [this] {
        // A plainer sale than sale(): with no receivables, credit, address or raw material, the
        // one cash payment has to cover the total, and a case can change a figure without a second
        // source of money to reckon with.
        VendaCompleta v;
        v.idTerminal = NovoIdDeVenda();
        v.cabecalho = saleHeader("398.00");
        v.cabecalho.set(QStringLiteral("totpro_V"), "398.00");
        for (int i = 0; i < Items; ++i) {
            ItemDaVendaCompleta item;
            item.item = saleItem(0, FirstProduct + i, "1", "19.90");
            item.baixa = requisition(0, FirstProduct + i, "1");
            v.itens << item;
        }
        PagamentoDaVenda dinheiro;
        dinheiro.cdtpg = 1;
        dinheiro.valor = money("398.00");
        dinheiro.cdusu = QStringLiteral("CAIXA1");
        dinheiro.nrcx = 7;
        v.pagamentos << dinheiro;
        v.atualizacaoFinal = {{QStringLiteral("STATUS_V"), QStringLiteral("E")}};
        return v;
    };
    // Takes the products, the discount and the sale total, in that order. 398.00 less 8.00 asks
    // for 390.00, and a further 10.00 of tax deduction makes it 380.00. Discount and deductions
    // may reach the whole 398.00, a sale of nothing to pay, but 300.00 + 98.02 = 398.02 is
    // refused.
    const auto total = [](const char *produtos, const char *desconto, const char *venda) {
        return [=](VendaCompleta &v) {
            v.cabecalho.set(QStringLiteral("totpro_V"), QString::fromLatin1(produtos));
            v.cabecalho.set(QStringLiteral("vdesc_v"), QString::fromLatin1(desconto));
            v.cabecalho.set(QStringLiteral("totven_v"), QString::fromLatin1(venda));
        };
    };
    const auto pagamentos = [](std::initializer_list<const char *> valores) {
        return [valores](VendaCompleta &v) {
            const PagamentoDaVenda modelo = v.pagamentos.first();
            v.pagamentos.clear();
            for (const char *valor : valores) {
                PagamentoDaVenda p = modelo;
                p.valor = *Currency::parseInvariant(QString::fromLatin1(valor));
                v.pagamentos << p;
            }
        };
    };
    // Runs the changes in the order given on the same sale, so a case can move total, fee and
    // payments together and leave a single figure at odds.
    const auto juntos = [](std::initializer_list<std::function<void(VendaCompleta &)>> mudancas) {
        return [m = QList<std::function<void(VendaCompleta &)>>(mudancas)](VendaCompleta &v) {
            for (const auto &f : m)
                f(v);
        };
    };
    const auto acrescimo = [](const char *valor) {
        return [valor](VendaCompleta &v) {
            // The delivery fee travels in the last values, not in the header. With 398.00 of
            // products, 8.00 of discount and a fee of 5.00 the header may say 390.00 or 395.00,
            // and 395.00 is to be paid in both; 400.00 counts the fee twice and is refused as 5,00
            // too much.
            v.atualizacaoFinal << qMakePair(QStringLiteral("VLR_ACRESC"), QVariant(QString::fromLatin1(valor)));
        };
    };
    const auto tresLinhasDeFracao = [](VendaCompleta &v) {
        // The other seventeen lines make 338.30. These three add 59.70 when cut, 59.73 when
        // rounded and 59.715 when summed whole, so headers of 398.00 and 398.03 are accepted,
        // while 398.05 is past the highest of them by more than one centavo.
        for (int i : {8, 9, 10})
            v.itens[i].item.set(QStringLiteral("precpra_iv"), "19.905");
    };
    // Line 5 sold twice over, the quantity as a Brazilian text.
    const auto quantidade = [](const char *q) {
        // One unit more at 19.90 brings the total from 398.00 to 417.90, so "2,000" must be read
        // as 2 with three decimals and not as two thousand. "2,0005" has a fourth decimal, one
        // more than the stock keeps.
        return [q](VendaCompleta &v) {
            v.itens[4].item.set(QStringLiteral("qtdeSol_iv"), QString::fromLatin1(q));
            v.itens[4].baixa->set(QStringLiteral("qtde"), QString::fromLatin1(q));
        };
    };
    struct Caso
    {
        const char *regra;
        // Applied to a good sale that venda() makes anew for each case, with a new id, so no
        // change carries over to the next.
        std::function<void(VendaCompleta &)> mudar;
        const char *dito; // nullptr: written
    } casos[] = {
        {"adds up and paid in cash", [](VendaCompleta &) {}, nullptr},
        {"a header total of 0", total("398.00", "0", "0"),
         "O total da venda (0,00) não confere com os seus itens (398,00 menos 0,00 de desconto): nada foi gravado."},
        {"header totals of 0", total("0", "0", "0"),
         "O total dos produtos da venda (0,00) não confere com os seus itens (398,00): nada foi gravado."},
        {"no header total",
         [](VendaCompleta &v) {
             // The header is rebuilt from its other values to leave totven_v out, comparing names
             // without regard to case since they are written in mixed case. A missing total must
             // then be refused like a total of 0,00.
             Parameters semTotal;
             for (const auto &[nome, valor] : v.cabecalho.values())
                 if (QString::fromStdString(nome).compare(u"totven_v", Qt::CaseInsensitive) != 0)
                     semTotal.set(QString::fromStdString(nome), valor);
             v.cabecalho = semTotal;
         },
         "O total da venda (0,00) não confere com os seus itens (398,00 menos 0,00 de desconto): nada foi gravado."},
        {"a negative payment beside one that covers it", pagamentos({"-100.00", "498.00"}),
         "O pagamento 1 tem o valor -100,00: um pagamento não pode ser negativo. Nada foi gravado."},
        {"a payment beyond the total", pagamentos({"498.00"}),
         "A venda de 398,00 tem 498,00 em pagamentos: 100,00 além do total. Nada foi gravado."},
        {"paid short", pagamentos({"397.99"}),
         "A venda de 398,00 tem 397,99 em pagamentos: falta pagar 0,01. Nada foi gravado."},
        {"a negative price on every line under the header's total",
         [](VendaCompleta &v) {
             // Every line is changed and the message names the first. The lines no longer add up
             // to the header either, yet it is the price that must be named.
             for (ItemDaVendaCompleta &i : v.itens)
                 i.item.set(QStringLiteral("precpra_iv"), "-9.90");
         },
         "O item 1 (ITEM) tem o preço -9,90: o preço de venda não pode ser negativo. Nada foi gravado."},
        {"one line's price raised under the header's total",
         [](VendaCompleta &v) { v.itens[4].item.set(QStringLiteral("precpra_iv"), "29.90"); },
         "O total dos produtos da venda (398,00) não confere com os seus itens (408,00): nada foi gravado."},
        {"an unregistered company", [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("cdemp_v"), 70000); },
         "A empresa 70000 da venda não está cadastrada: nada foi gravado."},
        {"a discount, the delivery fee kept apart",
         juntos({total("398.00", "8.00", "390.00"), acrescimo("5.00"), pagamentos({"100.00", "295.00"})}), nullptr},
        {"the delivery fee in the total",
         juntos({total("398.00", "8.00", "395.00"), acrescimo("5.00"), pagamentos({"395.00"})}), nullptr},
        {"the delivery fee paid twice",
         juntos({total("398.00", "8.00", "395.00"), acrescimo("5.00"), pagamentos({"400.00"})}),
         "A venda de 395,00 tem 400,00 em pagamentos: 5,00 além do total. Nada foi gravado."},
        {"an order's tax deductions",
         juntos({total("398.00", "8.00", "380.00"),
                 [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("descicms_v"), "10.00"); },
                 pagamentos({"380.00"})}),
         nullptr},
        {"cash over the total given back as change",
         [](VendaCompleta &v) { v.atualizacaoFinal << qMakePair(QStringLiteral("VLRTROCO"), QVariant("102.00")); },
         nullptr},
        {"an order for payment later",
         juntos({pagamentos({}),
                 [](VendaCompleta &v) {
                     // Status "A" in the header and in the last values is what lets a sale with an
                     // empty payment list through.
                     v.cabecalho.set(QStringLiteral("status_v"), QStringLiteral("A"));
                     v.atualizacaoFinal = {{QStringLiteral("STATUS_V"), QStringLiteral("A")}};
                 }}),
         nullptr},
        {"a line of an unregistered company, the header's registered",
         [](VendaCompleta &v) {
             // Line and write-off get the same company, so that they agree with each other; the
             // next case changes the write-off alone and must be refused too.
             v.itens[3].item.set(QStringLiteral("cdemp_iv"), 70000);
             v.itens[3].baixa->set(QStringLiteral("cdemp"), 70000);
         },
         "A empresa 70000 do item 4 (ITEM) não está cadastrada: nada foi gravado."},
        {"a write-off of an unregistered company",
         [](VendaCompleta &v) { v.itens[5].baixa->set(QStringLiteral("cdemp"), 70000); },
         "A empresa 70000 do item 6 (ITEM) não está cadastrada: nada foi gravado."},
        {"a line of the other registered company",
         [](VendaCompleta &v) {
             // Company 2 is registered, so this line is accepted although the header keeps its own
             // company: a sale may mix them.
             v.itens[6].item.set(QStringLiteral("cdemp_iv"), 2);
             v.itens[6].baixa->set(QStringLiteral("cdemp"), 2);
         },
         nullptr},
        {"a write-off of another product than its line's",
         [](VendaCompleta &v) { v.itens[2].baixa->set(QStringLiteral("cditem"), FirstProduct + 5); },
         "O item 3 (ITEM) é do produto 103 e a sua baixa de estoque, do produto 106: nada foi gravado."},
        {"a negative discount that raises the total",
         juntos({total("398.00", "-10.00", "408.00"), pagamentos({"408.00"})}),
         "O desconto da venda tem o valor -10,00: um desconto não pode ser negativo. Nada foi gravado."},
        {"a negative tax deduction that raises the total",
         juntos({total("398.00", "0", "408.00"),
                 [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("descicms_v"), "-10.00"); },
                 pagamentos({"408.00"})}),
         "O desconto de ICMS da venda tem o valor -10,00: um desconto não pode ser negativo. Nada foi gravado."},
        // A discount past the products would leave a sale of a negative
        // total, which no payment settles and the register counts as money
        // given out.
        {"a discount past the products, a negative total",
         juntos({total("398.00", "500.00", "-102.00"), pagamentos({})}),
         "Os descontos da venda (500,00) passam o total dos produtos (398,00): nada foi gravado."},
        {"a discount and a tax deduction past the products",
         juntos({total("398.00", "300.00", "0"),
                 [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("descpis_v"), "98.02"); }, pagamentos({})}),
         "Os descontos da venda (398,02) passam o total dos produtos (398,00): nada foi gravado."},
        {"a discount past the products made up by a delivery fee",
         juntos({total("398.00", "500.00", "8.00"), acrescimo("110.00"), pagamentos({"8.00"})}),
         "Os descontos da venda (500,00) passam o total dos produtos (398,00): nada foi gravado."},
        {"a discount of the whole products, a sale of nothing to pay",
         juntos({total("398.00", "398.00", "0"), pagamentos({})}), nullptr},
        {"an unregistered salesperson", [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("cdven_v"), 77); },
         "O vendedor 77 da venda não está cadastrado: nada foi gravado."},
        {"an unregistered salesperson of a line",
         [](VendaCompleta &v) { v.itens[7].item.set(QStringLiteral("cdven_iv"), 78); },
         "O vendedor 78 do item 8 (ITEM) não está cadastrado: nada foi gravado."},
        {"another registered salesperson", [](VendaCompleta &v) { v.cabecalho.set(QStringLiteral("cdven_v"), 4); },
         nullptr},
        {"no salesperson, as the counter sells when it finds none",
         [](VendaCompleta &v) {
             // 0 stands for no salesperson and is accepted in the header and on the lines, whereas
             // the codes 77 and 78 of earlier cases are refused as unregistered.
             v.cabecalho.set(QStringLiteral("cdven_v"), 0);
             for (ItemDaVendaCompleta &i : v.itens)
                 i.item.set(QStringLiteral("cdven_iv"), 0);
         },
         nullptr},
        // Twenty lines were once given a centavo each: the sale's rounding
        // is one centavo, however many lines it has.
        {"the header a centavo below its lines", juntos({total("397.99", "0", "397.99"), pagamentos({"397.99"})}),
         nullptr},
        {"the header two centavos below its lines", juntos({total("397.98", "0", "397.98"), pagamentos({"397.98"})}),
         "O total dos produtos da venda (397,98) não confere com os seus itens (398,00): nada foi gravado."},
        {"the header two centavos above its lines", juntos({total("398.02", "0", "398.02"), pagamentos({"398.02"})}),
         "O total dos produtos da venda (398,02) não confere com os seus itens (398,00): nada foi gravado."},
        // Three lines of 19.905: each cut to 19.90 on the screen, or
        // rounded to 19.91, or summed whole (398.015).
        {"lines of fractions of a centavo, each cut",
         juntos({tresLinhasDeFracao, total("398.00", "0", "398.00"), pagamentos({"398.00"})}), nullptr},
        {"lines of fractions of a centavo, each rounded",
         juntos({tresLinhasDeFracao, total("398.03", "0", "398.03"), pagamentos({"398.03"})}), nullptr},
        {"lines of fractions of a centavo, a header beyond every rounding",
         juntos({tresLinhasDeFracao, total("398.05", "0", "398.05"), pagamentos({"398.05"})}),
         "O total dos produtos da venda (398,05) não confere com os seus itens (398,00): nada foi gravado."},
        {"a line of an unregistered product",
         [](VendaCompleta &v) {
             // Changed on the line and on its write-off alike, because a difference between the
             // two would be refused by the rule on mismatched products and this rule would go
             // untested.
             v.itens[3].item.set(QStringLiteral("cditem_iv"), 99999);
             v.itens[3].baixa->set(QStringLiteral("cditem"), 99999);
         },
         "O produto 99999 não está cadastrado: nada foi gravado."},
        {"a line whose product is of an unregistered company",
         [](VendaCompleta &v) {
             // empitem is the company of the product, apart from cdemp_iv, the company of the
             // line. Both are checked, though a later case shows that an empitem of 0 is let
             // through.
             v.itens[3].item.set(QStringLiteral("empitem"), 70000);
             v.itens[3].baixa->set(QStringLiteral("empitem"), 70000);
         },
         "A empresa 70000 do item 4 (ITEM) não está cadastrada: nada foi gravado."},
        {"a write-off of a product of an unregistered company",
         [](VendaCompleta &v) { v.itens[6].baixa->set(QStringLiteral("empitem"), 70000); },
         "A empresa 70000 do item 7 (ITEM) não está cadastrada: nada foi gravado."},
        {"a product of no company, as some screens leave it",
         [](VendaCompleta &v) { v.itens[6].item.set(QStringLiteral("empitem"), 0); }, nullptr},
        {"a negative delivery fee that lowers the total",
         juntos({total("398.00", "0", "388.00"), acrescimo("-10.00"), pagamentos({"388.00"})}),
         "O acréscimo da venda (taxa de entrega) tem o valor -10,00: um acréscimo não pode ser negativo. Nada foi "
         "gravado."},
        {"a quantity with zeros after the comma",
         juntos({quantidade("2,000"), total("417.90", "0", "417.90"), pagamentos({"417.90"})}), nullptr},
        {"a quantity with a decimal past the stock's after the comma",
         juntos({quantidade("2,0005"), total("417.90", "0", "417.90"), pagamentos({"417.90"})}),
         "O item 5 (ITEM) tem a quantidade 2,0005, com mais casas decimais do que o estoque do item guarda (3): nada "
         "foi gravado."},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        const qint64 linhas = rowsOfSales();
        // Read again on each pass, since accepted sales, and the good sale after each refusal,
        // take one unit of product 101.
        const Currency saldo = balanceOf(0);
        // The snapshot of the whole database is made for refused cases alone; an accepted sale is
        // meant to change it.
        const QStringList banco = k.dito ? everyRow() : QStringList();
        VendaCompleta v = venda();
        k.mudar(v);
        const QString dito = ditoAoGravar(v);
        if (k.dito) {
            EXPECT_EQ(dito.toStdString(), std::string(k.dito));
            EXPECT_EQ(rowsOfSales(), linhas) << "nothing written";
            // This comparison has to come before the good sale below, which writes rows itself.
            EXPECT_EQ(changedSince(banco), std::string()) << "nothing written in any table";
            EXPECT_EQ(balanceOf(0), saldo) << "no stock moved";
            // The refusal left nothing behind that stops the next sale.
            EXPECT_EQ(ditoAoGravar(venda()).toStdString(), std::string());
            // Exactly one unit is gone: the good sale's own, with nothing added by the refused
            // one.
            EXPECT_EQ(balanceOf(0), saldo - money("1"));
        } else {
            EXPECT_TRUE(dito.isEmpty()) << dito.toStdString();
            EXPECT_GT(rowsOfSales(), linhas);
            EXPECT_EQ(balanceOf(0), saldo - money("1"));
        }
    }
    // "2,000" was two units, on the line and on its write-off.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN WHERE CDITEM_IV = ? AND QTDESOL_IV = 2"),
                      {FirstProduct + 4}),
              1);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE CDITEM = ? AND QTDE = 2"), {FirstProduct + 4}),
              1);
}

TEST_P(WholeSaleTest, ACutAtEachRoundTripSaysTheConnectionFellAndTheSameIdIsWrittenOnce)
{
    if (!isPostgres())
        GTEST_SKIP() << "no network on SQLite";
    auto terminal = openProxied();
    GravarVendaCompleta(*terminal, sale(), m_clock); // statements prepared
    proxy().reset();
    GravarVendaCompleta(*terminal, sale(), m_clock);
    const int trips = proxy().roundTrips();
    // With no trips counted, the loop would not run and the test would pass without a single cut.
    ASSERT_GT(trips, 0);
    // A sale of 3 round trips gives 6 passes: for each trip, once with the request cut off and
    // once with the reply lost after the request went through.
    for (int trip = 1; trip <= trips; ++trip) {
        for (const bool replyLost : {false, true}) {
            SCOPED_TRACE((replyLost ? "reply lost of round trip " : "cut before round trip ") + std::to_string(trip));
            const QString id = NovoIdDeVenda();
            const QString ofTheId = QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?");
            if (replyLost)
                proxy().dropReplyOf(trip);
            else
                proxy().cutAfter(trip);
            // Stays false when the call throws. The row count further down must agree with that
            // answer: 0 after an exception, 1 after a return.
            bool written = false;
            try {
                written = GravarVendaCompleta(*terminal, sale(id), m_clock).jaGravada;
                EXPECT_TRUE(written) << "a call that returns after a cut found its sale written";
            } catch (const QuedaNaGravacaoDaVenda &e) {
                EXPECT_EQ(e.message(),
                          QStringLiteral("A conexão com o servidor caiu; a venda não foi gravada. Finalize a venda novamente."));
                // The server can be reached again at once in this test, so the call can ask about
                // the id and give a definite answer. The uncertain answer belongs to the test in
                // which the server stays away.
                EXPECT_FALSE(e.incerta());
                // SQLSTATE class 08 is the group of connection exceptions. The loop after it makes
                // sure that no SQL text shows in the message or in its detail.
                EXPECT_TRUE(e.detail().startsWith(QStringLiteral("SQLSTATE 08"))) << e.detail().toStdString();
                for (const char *sql : {"SELECT", "INSERT", "CAST", "vx-recusa"})
                    EXPECT_FALSE(e.message().contains(QLatin1String(sql)) || e.detail().contains(QLatin1String(sql)))
                        << e.detail().toStdString();
            }
            // Both are switched off whichever the pass used, so that nothing is left armed for the
            // cashier's next press.
            proxy().cutAfter(0);
            proxy().dropReplyOf(0);
            EXPECT_EQ(countOf(ofTheId, {id}), written ? 1 : 0) << "the answer is the database's";
            // A lost reply may belong to the COMMIT, so there the sale can be written or not; a
            // request that was cut leaves no such doubt.
            if (!replyLost)
                EXPECT_FALSE(written) << "nothing of the cut round trip reached the server";
            EXPECT_EQ(terminal->transactionDepth(), 0);
            // The cashier's next press sends the same id.
            const VendaGravada again = GravarVendaCompleta(*terminal, sale(id), m_clock);
            // After a written sale the press finds it and says so; after an unwritten one it
            // writes it now. Either way one row carries the id.
            EXPECT_EQ(again.jaGravada, written);
            EXPECT_EQ(countOf(ofTheId, {id}), 1);
        }
    }
}

// The server goes away during a sale and stays away for several presses of
// it (the cashier's retries under the same id). Once a press may have sent
// the sale, no press while the server is down says it was not written: the
// COMMIT may have landed. Once the server is back the next press settles it:
// found when it landed, written now when not, one sale either way. Only a
// sale that never left the terminal is said not written while it is down.
TEST_P(WholeSaleTest, WhileTheServerIsDownNoPressSaysASaleThatMayHaveLandedWasNotWritten)
{
    if (!isPostgres())
        GTEST_SKIP() << "no network on SQLite";
    auto terminal = openProxied();
    GravarVendaCompleta(*terminal, sale(), m_clock); // statements prepared
    const QByteArray commit("COMMIT", 7);          // the statement's text with its ending NUL
    const QString ofTheId = QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?");
    // What a press must say once the sale may have landed, while the text after it is for a sale
    // that never left. They are compared as whole messages, so a change of wording in the program
    // has to be made here too.
    const QString talvez = QStringLiteral(
        "A conexão com o servidor caiu; a venda pode ter sido gravada e não foi possível confirmar. Finalize a venda "
        "novamente quando a conexão voltar: uma venda já gravada não é gravada outra vez.");
    const QString nao = QStringLiteral(
        "A conexão com o servidor caiu; a venda não foi gravada. Finalize a venda novamente quando a conexão voltar.");
    ASSERT_FALSE(nao.contains(QStringLiteral("pode ter sido")));
    enum class Queda { DepoisDoCommit, AntesDoCommit, AntesDaVenda, EncerradaOciosa };
    // Nothing of the sale could have left the terminal.
    const auto nadaSaiu = [](Queda q) { return q == Queda::AntesDaVenda || q == Queda::EncerradaOciosa; };
    struct Caso
    {
        const char *nome;
        Queda queda;
        bool gravada; // in the database when the server is back
    } casos[] = {
        {"the COMMIT landed, then the server went", Queda::DepoisDoCommit, true},
        {"the server went as the COMMIT left", Queda::AntesDoCommit, false},
        {"the server was gone before the sale left", Queda::AntesDaVenda, false},
        // Stopped, or its process terminated, while the connection sat idle:
        // its last message and the end of file wait on the terminal's socket.
        {"the server ended the idle connection before the sale", Queda::EncerradaOciosa, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString id = NovoIdDeVenda();
        const qint64 antes = countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS"));
        // The failure is tied to the exchange that carries the COMMIT and not to a trip number, so
        // it holds however many round trips the sale takes. Dropping the reply leaves the sale
        // committed; cutting the exchange keeps the COMMIT from arriving.
        if (k.queda == Queda::DepoisDoCommit)
            proxy().dropReplyOfExchangeWith(commit);
        else if (k.queda == Queda::AntesDoCommit)
            proxy().cutExchangeWith(commit);
        else if (k.queda == Queda::AntesDaVenda)
            terminal->close();
        // New connections are refused while the open one goes on working: the first press can
        // still send its sale over it, and it is the reconnecting after the loss that fails.
        proxy().refuseConnections(true);
        if (k.queda == Queda::EncerradaOciosa) {
            // Both figures are taken while the connection still lives: the process id to end it
            // and to watch it go, and the number of open connections to see the proxy close its
            // side.
            const int processo = terminal->serverProcess();
            ASSERT_GT(processo, 0);
            const int abertas = proxy().openConnections();
            // Sent over the fixture's connection, since the terminal's own is the one to be ended.
            // The terminal makes no call in between and finds out at its first press.
            db().scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {processo});
            // The limits only guard a hang: the process ends and the proxy
            // passes its last message on within milliseconds.
            const auto ate = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (countOf(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {processo}) > 0) {
                ASSERT_LT(std::chrono::steady_clock::now(), ate) << "the server process did not end";
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // The proxy's thread passes on the server's last message and its
            // end of file, then closes the terminal's side.
            while (proxy().openConnections() >= abertas) {
                // The deadline is shared with the wait before, so the two together have 60
                // seconds.
                ASSERT_LT(std::chrono::steady_clock::now(), ate)
                    << "the proxy kept the ended connection open: " << proxy().openConnections() << " open, "
                    << abertas << " before the end";
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        QStringList ditos;
        // The first press meets the failure itself and the other four find no server. Those four
        // cannot send the sale, yet after a possible COMMIT they must still report the doubt, so
        // it has to outlast a single call.
        for (int press = 1; press <= 5; ++press) {
            try {
                GravarVendaCompleta(*terminal, sale(id), m_clock);
                ADD_FAILURE() << "press " << press << " answered while the server is down";
            } catch (const QuedaNaGravacaoDaVenda &e) {
                ditos << e.message();
                EXPECT_EQ(e.incerta(), !nadaSaiu(k.queda)) << "press " << press;
            } catch (const Error &e) {
                // Nothing sent: the connection's own failure, which the
                // counter reports as "nada foi gravado".
                ditos << e.message();
                EXPECT_TRUE(nadaSaiu(k.queda)) << e.message().toStdString();
            }
            EXPECT_EQ(terminal->transactionDepth(), 0);
        }
        // An empty text takes the traps away. They must be gone before the server is back, or the
        // press that settles the sale could run into them.
        proxy().dropReplyOfExchangeWith({});
        proxy().cutExchangeWith({});
        ASSERT_EQ(ditos.size(), 5);
        if (nadaSaiu(k.queda))
            for (const QString &d : std::as_const(ditos))
                EXPECT_TRUE(d == nao || d.startsWith(QStringLiteral("Não foi possível conectar ao banco de dados")))
                    << d.toStdString();
        else
            EXPECT_EQ(ditos, QStringList(5, talvez));
        proxy().refuseConnections(false);
        // Counted before the next press, so it shows what the failure itself left: 1 where the
        // COMMIT had landed, 0 in the three other cases.
        EXPECT_EQ(countOf(ofTheId, {id}), k.gravada ? 1 : 0) << "the database's own answer";
        // The server is back: the next press settles it.
        const VendaGravada g = GravarVendaCompleta(*terminal, sale(id), m_clock);
        // Tells which of the two happened: true when the press found the sale that had landed,
        // false when it wrote the sale now.
        EXPECT_EQ(g.jaGravada, k.gravada);
        EXPECT_GT(g.nrven, 0);
        EXPECT_EQ(countOf(ofTheId, {id}), 1) << "one sale, never two";
        // Six presses under one id have added one sale; a seventh, on the next line, finds it
        // again.
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), antes + 1);
        EXPECT_TRUE(GravarVendaCompleta(*terminal, sale(id), m_clock).jaGravada);
    }
}

VX_DB_TEST_SUITE(WholeSaleTest);

struct CommissionCase
{
    const char *name;
    RegraDeComissao rule;
    const char *expected;
};

Currency m(const char *t)
{
    // The text must be a number with a point for its decimals, since the result is dereferenced
    // without a test; the callers here pass literals.
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

class CommissionRule : public ::testing::TestWithParam<CommissionCase>
{
};

TEST_P(CommissionRule, FollowsTheTypeTheDiscountAndTheFlag)
{
    EXPECT_EQ(ComissaoDaVenda(GetParam().rule), m(GetParam().expected));
}

// totpro 200, discount 20 (r = 0.1).
INSTANTIATE_TEST_SUITE_P(
    Cases, CommissionRule,
    ::testing::Values(
        CommissionCase{"group", {"G", m("9"), m("20"), m("200"), m("10"), m("0"), m("0"), m("0"), "N"}, "9.0000"},
        CommissionCase{"line", {"L", m("9"), m("20"), m("200"), m("0"), m("8"), m("0"), m("0"), "N"}, "7.2"},
        CommissionCase{"item", {"I", m("9"), m("20"), m("200"), m("0"), m("0"), m("5"), m("0"), "N"}, "4.5"},
        CommissionCase{"salesperson 2 %", {"V", m("9"), m("20"), m("200"), m("0"), m("0"), m("0"), m("2"), "N"}, "3.6"},
        CommissionCase{"item without total", {"I", m("9"), m("0"), m("0"), m("0"), m("0"), m("5"), m("0"), "N"}, "0"},
        CommissionCase{"group without total", {"G", m("9"), m("0"), m("0"), m("10"), m("0"), m("0"), m("0"), "N"}, "9"},
        CommissionCase{"other type", {"X", m("9"), m("20"), m("200"), m("10"), m("0"), m("0"), m("0"), "N"}, "9"},
        CommissionCase{"no commission", {"V", m("9"), m("20"), m("200"), m("0"), m("0"), m("0"), m("2"), "S"}, "0"},
        CommissionCase{"no percentage", {"V", m("9"), m("20"), m("200"), m("0"), m("0"), m("0"), m("0"), "N"}, "0"}),
    [](const auto &info) {
        // A test name may hold letters, digits and underscores, so "salesperson 2 %" becomes
        // "salesperson_2_". The names must stay different from each other after this.
        QString n = QString::fromLatin1(info.param.name);
        n.replace(u' ', u'_').remove(u'%');
        return n.toStdString();
    });

TEST(CardInstalments, TheLastCompletesTheAmountAndEachCarriesTheFee)
{
    // 100 / 3 is cut to 33.33 for the first two, and the last takes what is left, 100 - 66.66 =
    // 33.34. The fee of 3 % comes to 1.00 on each. Due dates are 30 days apart, counted in days
    // and not in months: 24 April is the first and 23 June the third.
    const auto due = procedures::salerows::cardInstalments(m("100"), 3, m("3"), 30, QDate(2024, 3, 25));
    ASSERT_EQ(due.size(), 3);
    EXPECT_EQ(due[0].value, m("33.33"));
    EXPECT_EQ(due[1].value, m("33.33"));
    EXPECT_EQ(due[2].value, m("33.34"));
    for (const auto &i : due)
        EXPECT_EQ(i.discount, m("1"));
    EXPECT_EQ(due[0].due, QDate(2024, 4, 24));
    EXPECT_EQ(due[2].due, QDate(2024, 6, 23));
    // Here the share is rounded up, 5.005 to 5.01, so the last instalment is the smaller one:
    // 10.01 - 5.01 = 5.00. The sum stays exact in both directions.
    const auto one = procedures::salerows::cardInstalments(m("10.01"), 2, m("0"), 15, QDate(2024, 1, 31));
    EXPECT_EQ(one[0].value, m("5.01"));
    EXPECT_EQ(one[1].value, m("5.00"));
    // Zero instalments would mean a division by zero, so the call must refuse them with an Error.
    EXPECT_THROW(procedures::salerows::cardInstalments(m("10"), 0, m("0"), 30, QDate(2024, 1, 31)), Error);
}

} // namespace
