/*
 * Drives a stock count from reading the balances to posting the differences, against a real
 * database. A list is read for one company, counts are set on its rows, and concluding it writes
 * movements and balances, which the tests then read back. The company counted and the company
 * logged in are passed separately, and several tests depend on keeping them apart. A list
 * remembers the balances it was read with, so it has to be read again after a posting changes
 * them, unless the call accepts moved balances. Time comes from the fixture's clock for movements
 * and from the database server for product stamps.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/ContagemDeEstoque.h"
#include "tests/stock/products/InventoryFixture.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::ListaDaContagem;

class StockCountTest : public InventoryDbTest
{
protected:
    // The company here is the logged one; the counted company goes to ConcluirContagem as its own
    // argument. The user ends in CODUSU, the address in IP, and the station and address in OBS.
    static stock::ContextoDaContagem contexto(qint64 empresa = 2)
    {
        return {empresa, u"CONTADOR"_s, u"DEPOSITO"_s, u"10.0.0.9"_s};
    }
    // With no description the list holds every product, in the order the search returns them.
    ListaDaContagem listaDe(qint64 empresa, const QString &descricao = {})
    {
        stock::FiltroDaContagem f;
        f.descricao = descricao;
        ListaDaContagem l;
        for (const auto &linha : stock::BuscarParaContagem(db(), f, empresa))
            l.acrescentar(linha);
        return l;
    }
};

TEST_P(StockCountTest, TheBalanceEndsAtTheCount)
{
    const struct
    {
        const char *nome;
        const char *antes;
        // No value means that nobody typed a count, which leaves the stock alone; "0" means
        // counted and found empty, which takes the balance to zero.
        std::optional<const char *> contagem;
        // Each text gives direction, kind, quantity, balance before, company and count number. %1
        // is filled in after the posting, because the number is known only then. For 10 counted as
        // 12, the movement is an entry of 2 over a balance of 10.
        QStringList movimento;
    } casos[] = {
        {"more than the balance enters", "10", "12", {u"E I 2.00 10.00 2 %1"_s}},
        {"less than the balance leaves", "10", "7", {u"S I 3.00 10.00 2 %1"_s}},
        {"counted as nothing", "10", "0", {u"S I 10.00 10.00 2 %1"_s}},
        {"a negative balance counted 0", "-4", "0", {u"E I 4.00 -4.00 2 %1"_s}},
        {"equal: nothing", "10", "10", {}},
        {"no count typed: nothing", "10", std::nullopt, {}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Clears the previous case's movements, since movimentos(10) is compared as a whole list.
        db().command(u"DELETE FROM T_MOVEST"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = ? WHERE CDITEM = 10 AND CDEMP = 2"_s, {c(k.antes).toVariant()});
        // Read after the balance is set: a list read earlier would hold the old balance and the
        // conclusion would refuse it as outdated.
        ListaDaContagem lista = listaDe(2, u"FARI"_s);
        ASSERT_EQ(lista.tamanho(), 1);
        EXPECT_EQ(lista.linhas().first().saldo, c(k.antes));
        lista.definirContagem(0, k.contagem ? std::optional(c(*k.contagem)) : std::nullopt);
        const auto r = stock::ConcluirContagem(db(), lista, 2, contexto(), false, relogio);
        QStringList esperado;
        for (const QString &m : k.movimento)
            esperado << m.arg(r.numero);
        EXPECT_EQ(movimentos(10), esperado);
        // Without a count the balance must stay at what the case set, not go to zero.
        EXPECT_EQ(saldo(2, 10), k.contagem ? c(*k.contagem) : c(k.antes));
        // Company 1 holds the same product, and its balance must not move with company 2's.
        EXPECT_EQ(saldo(1, 10), c("10"));
    }
}

TEST_P(StockCountTest, ASaleBetweenReadingAndConcludingIsShownThenCountedFrom)
{
    ListaDaContagem lista = listaDe(1, u"FARI"_s);
    lista.definirContagem(0, c("9"));
    // Another terminal sells 3 after the list was read.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 7 WHERE CDITEM = 10 AND CDEMP = 1"_s);
    try {
        // The false asks for a refusal when a balance has moved since the list was read; the
        // exception carries both values, so that the operator can be shown them.
        stock::ConcluirContagem(db(), lista, 1, contexto(1), false, relogio);
        ADD_FAILURE() << "concluded over a moved balance";
    } catch (const stock::ContagemDesatualizada &e) {
        ASSERT_EQ(e.linhas().size(), 1);
        EXPECT_EQ(e.linhas().first().lido, c("10"));
        EXPECT_EQ(e.linhas().first().atual, c("7"));
    }
    // The refused attempt must leave no movement, or the second call would post on top of it.
    EXPECT_EQ(movimentosNoTotal(), 0);
    // The true accepts the moved balances. The difference is taken from the current 7, not from
    // the 10 first read: 9 - 7 gives an entry of 2, where 9 - 10 would have given an exit of 1 and
    // a wrong final balance.
    const auto r = stock::ConcluirContagem(db(), lista, 1, contexto(1), true, relogio);
    EXPECT_EQ(movimentos(10), QStringList{u"E I 2.00 7.00 1 %1"_s.arg(r.numero)});
    EXPECT_EQ(saldo(1, 10), c("9"));
    // The report reads the counted quantity back from the posting.
    const auto itens = stock::ItensContados(db(), r.numero, 1);
    ASSERT_EQ(itens.size(), 1);
    // The posting holds a balance before of 7 and an entry of 2, which together give the count of
    // 9.
    EXPECT_EQ(itens.first().qtde, c("9"));
}

TEST_P(StockCountTest, APostedProductIsStampedWithTheServerClock)
{
    const QDateTime antigo(QDate(2020, 2, 3), QTime(8, 15));
    // Every product starts with the same old stamps, so that a changed row stands out from an
    // untouched one.
    db().command(u"UPDATE T_ITENS SET UPDATEDAT = ?, DTALTERACAO = ?"_s, {antigo, antigo});
    ListaDaContagem lista = listaDe(1);
    const int farinha = lista.indiceDe(10), bolo = lista.indiceDe(20);
    ASSERT_GE(farinha, 0);
    ASSERT_GE(bolo, 0);
    // One product gets a difference of 5 and so a movement; the other is counted at exactly its
    // balance and gets none.
    lista.definirContagem(farinha, lista.linhas().at(farinha).saldo + c("5"));
    lista.definirContagem(bolo, lista.linhas().at(bolo).saldo);
    // Taken before the conclusion, so a stamp from the server's clock can only be equal or later.
    const QDateTime servidor =
        db().scalar(u"SELECT "_s + db().dialect().now()).toDateTime();
    // The workstation's clock (the fixture's) stands years away from the server's.
    ASSERT_LT(relogio.now(), servidor.addDays(-1));
    stock::ConcluirContagem(db(), lista, 1, contexto(1), false, relogio);
    auto carimbos = [&](qint64 cditem) {
        QSqlQuery q = db().exec(u"SELECT UPDATEDAT, DTALTERACAO FROM T_ITENS WHERE CDITEM = ?"_s, {cditem});
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a lambda that returns one.
        EXPECT_TRUE(q.next());
        return std::pair{q.value(0).toDateTime(), q.value(1).toDateTime()};
    };
    const auto [atualizado, alterado] = carimbos(10);
    EXPECT_GE(atualizado, servidor);
    EXPECT_GE(alterado, servidor);
    // A product whose count equals its balance is not touched.
    EXPECT_EQ(carimbos(20).second, antigo);
}

// Store 2 logged in counts store 3's stock: the movement moves store 3 and
// carries the logged store as its mover, customer and sale company.
TEST_P(StockCountTest, APostingCarriesTheCountedStoreAndTheLoggedOneApart)
{
    ListaDaContagem lista = listaDe(3, u"FARI"_s);
    ASSERT_EQ(lista.tamanho(), 1);
    EXPECT_EQ(lista.linhas().first().valcmp, c("5")) << "the product's cost";
    // Four above the balance, so the expected movement is an entry of 4 whatever store 3 holds.
    lista.definirContagem(0, lista.linhas().first().saldo + c("4"));
    const auto r = stock::ConcluirContagem(db(), lista, 3, contexto(2), false, relogio);
    QSqlQuery q = db().exec(u"SELECT CDEMP, EMPITEM, QTDE, ST, ESPECIE, NUMDOC, VALOR, CLIFOR, NUMOF, OBS, OBSIT, "
                            "EMPVEN, EMPMOV, EMPFOR, CODUSU, IP, DATA, DATADOC FROM T_MOVEST WHERE CDITEM = 10"_s);
    ASSERT_TRUE(q.next());
    QStringList lido;
    // The first 16 columns are compared as text; the two dates after them are checked as values
    // further down.
    for (int i = 0; i < 16; ++i)
        lido << q.value(i).toString();
    // Quantity and value go through Currency to get one fixed form, "4,00", instead of whatever
    // text the database driver gives.
    lido[2] = Currency::fromVariant(q.value(2)).toString(2);
    lido[6] = Currency::fromVariant(q.value(6)).toString(2);
    // The counted store 3 appears only in CDEMP. EMPITEM and EMPFOR are 1, and the logged store 2
    // stands in CLIFOR, EMPVEN and EMPMOV.
    EXPECT_EQ(lido, (QStringList{u"3"_s, u"1"_s, u"4,00"_s, u"E"_s, u"I"_s, QString::number(r.numero), u"5,00"_s,
                                 u"2"_s, QString(), u"Contagem de Inventário DEPOSITO 10.0.0.9"_s,
                                 u"Horário: 10:30"_s, u"2"_s, u"2"_s, u"1"_s, u"CONTADOR"_s, u"10.0.0.9"_s}));
    EXPECT_EQ(q.value(16).toDateTime(), relogio.now());
    EXPECT_EQ(q.value(17).toDateTime(), relogio.now());
    // One count of one product gives exactly one movement row.
    EXPECT_FALSE(q.next());
    EXPECT_EQ(saldo(3, 10), lista.linhas().first().saldo + c("4"));
    // The logged store has its own balance of the product, which must stay at 3.
    EXPECT_EQ(saldo(2, 10), c("3"));
}

TEST_P(StockCountTest, CountNumbersFollowPerLoggedCompanyAndAFailureGivesItBack)
{
    // Both rows belong to earlier counts: number 41 moved by company 1 and number 90 moved by
    // company 2. EMPMOV, the last column, is what the numbering follows.
    db().command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, NUMDOC, EMPMOV) VALUES "
                 "(1, 20, 1, 1, 'E', 'I', 41, 1), (2, 20, 1, 1, 'E', 'I', 90, 2)"_s);
    ListaDaContagem lista = listaDe(1, u"BOLO"_s);
    lista.definirContagem(0, c("6"));
    // The earlier counts of company 1 end at 41.
    EXPECT_EQ(stock::ConcluirContagem(db(), lista, 1, contexto(1), false, relogio).numero, 42);
    injectFailure(db(), u"T_MOVEST"_s, u"INSERT"_s);
    // Read again because the first count took the balance from its old value to 6.
    lista = listaDe(1, u"BOLO"_s);
    lista.definirContagem(0, c("8"));
    EXPECT_THROW(stock::ConcluirContagem(db(), lista, 1, contexto(1), false, relogio), Error);
    removeInjectedFailure(db(), u"T_MOVEST"_s);
    EXPECT_EQ(saldo(1, 20), c("6"));
    // The failed attempt had its number returned, so the next one is 43 and not 44. The same list
    // still serves, as the rollback left the balance at the 6 it was read with.
    EXPECT_EQ(stock::ConcluirContagem(db(), lista, 1, contexto(1), false, relogio).numero, 43);
    // The stock is still company 1's but the logged company is 2, so the number follows 90 and not
    // 43. A fresh list is needed because the balance is now 8.
    EXPECT_EQ(stock::ConcluirContagem(db(), listaDe(1, u"BOLO"_s), 1, contexto(2), false, relogio).numero, 91);
}

TEST_P(StockCountTest, AProductTheDatabaseRefusesIsNamedAndNothingOfTheCountIsKept)
{
    // The refusal falls on the balance of one product, then on the product
    // row of another: each time the message names the one refused.
    const struct
    {
        const char *tabela;
        const char *evento;
        // Limits the refusal to one product, so the others of the same count can be written first
        // and have to be undone.
        const char *condicao;
        qint64 recusado;
    } casos[] = {
        {"T_SALDOIT", "UPDATE", "NEW.CDITEM = 20", 20},
        {"T_ITENS", "UPDATE", "NEW.CDITEM = 10", 10},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tabela);
        ListaDaContagem lista = listaDe(1);
        ASSERT_EQ(lista.tamanho(), 3);
        QList<Currency> antes;
        for (int i = 0; i < lista.tamanho(); ++i) {
            // Kept in the list's order, so that antes.at(i) belongs to row i when the balances are
            // compared at the end.
            antes << saldo(1, lista.linhas().at(i).cditem);
            // Every product differs from its balance by 5, so each of them has something to post.
            lista.definirContagem(i, antes.last() + c("5"));
        }
        injectFailure(db(), QString::fromLatin1(k.tabela), QString::fromLatin1(k.evento),
                      QString::fromLatin1(k.condicao));
        try {
            stock::ConcluirContagem(db(), lista, 1, contexto(1), false, relogio);
            ADD_FAILURE() << "concluded over a refused product";
        } catch (const Error &e) {
            // The message names the product for the operator, while the database's own text is
            // kept in the detail.
            EXPECT_EQ(e.message(), u"Problemas na Baixa do Item %1"_s.arg(k.recusado));
            EXPECT_TRUE(e.detail().contains(u"falha injetada"_s)) << e.detail().toStdString();
        }
        // Removed before the next case, which injects its own refusal and must not meet this one.
        removeInjectedFailure(db(), QString::fromLatin1(k.tabela));
        // A transaction left open would hold the half-done work and take in whatever the next case
        // writes.
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(movimentosNoTotal(), 0);
        for (int i = 0; i < lista.tamanho(); ++i)
            EXPECT_EQ(saldo(1, lista.linhas().at(i).cditem), antes.at(i));
    }
}

TEST_P(StockCountTest, AProductStandsOnceAndTheCompanyChangeReadsItsOwnRegister)
{
    ListaDaContagem lista = listaDe(1, u"FARI"_s);
    // Adds all three products to a list that already has 10. The repeated one is dropped and keeps
    // its first position, so the size is 3 and not 4.
    for (const auto &l : stock::BuscarParaContagem(db(), {}, 1))
        lista.acrescentar(l);
    EXPECT_EQ(lista.tamanho(), 3);
    EXPECT_EQ(lista.indiceDe(10), 0);
    // A list built elsewhere with a product twice is refused whole.
    ListaDaContagem dupla;
    // Writing straight into linhas() goes around the check in acrescentar, which is why concluding
    // has to look for duplicates again.
    dupla.linhas() << lista.linhas().first() << lista.linhas().first();
    dupla.definirContagem(0, c("1"));
    EXPECT_THROW(stock::ConcluirContagem(db(), dupla, 1, contexto(1), false, relogio), Error);
    EXPECT_EQ(movimentosNoTotal(), 0);

    // A typed count of 99 belongs to company 1's shelves. After the change it must be gone, with
    // balance and count both read as company 2's 3.
    lista.definirContagem(lista.indiceDe(10), c("99"));
    stock::TrocarEmpresaDaContagem(db(), lista, 2);
    const auto &f = lista.linhas().at(lista.indiceDe(10));
    EXPECT_EQ(f.saldo, c("3"));
    EXPECT_EQ(f.contagem, c("3"));
    const auto &p = lista.linhas().at(lista.indiceDe(30));
    EXPECT_EQ(p.saldo, c("-4"));
}

TEST_P(StockCountTest, SearchFiltersByDescriptionStartOrInside)
{
    // Returns only the codes found, so a whole search compares as one list.
    auto codigos = [&](const QString &texto) {
        QList<qint64> r;
        stock::FiltroDaContagem f;
        f.descricao = texto;
        for (const auto &l : stock::BuscarParaContagem(db(), f, 1))
            r << l.cditem;
        return r;
    };
    EXPECT_EQ(codigos(u"PARA"_s), QList<qint64>{30});
    // The text is also matched against the start of the manufacturer's code and of the barcode:
    // this line finds PS-38 and the next finds a barcode by its first twelve digits.
    EXPECT_EQ(codigos(u"PS-3"_s), QList<qint64>{30});
    EXPECT_EQ(codigos(u"789000000030"_s), QList<qint64>{30});
    // SEXTA stands only in the middle of the description, so a search from the start misses it;
    // the leading space in the next line asks for a search inside the text.
    EXPECT_EQ(codigos(u"SEXTA"_s), QList<qint64>{});
    EXPECT_EQ(codigos(u" SEXTA"_s), QList<qint64>{30});
    // No balance row in the company: balance and count 0.
    const auto linhas = stock::BuscarParaContagem(db(), {}, 1);
    for (const auto &l : linhas)
        if (l.cditem == 30) {
            EXPECT_EQ(l.saldo, Currency());
            EXPECT_EQ(l.contagem, Currency());
        }
    stock::FiltroDaContagem comCodigo;
    comCodigo.codigo = u"30"_s;
    // Puts the manufacturer's code before the description. "PS-38 " and the 54 characters of the
    // text make exactly 60, so nothing is cut here.
    comCodigo.codigoDoFabricanteNaDescricao = true;
    const auto r = stock::BuscarParaContagem(db(), comCodigo, 1);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().deitem, u"PS-38 PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO COM PORCA"_s);
    // A longer description is cut so that code and text fit in 60.
    db().command(u"UPDATE T_ITENS SET COD_DO_FAB = 'PS-38-ZINC12' WHERE CDITEM = 30"_s);
    const auto cortada = stock::BuscarParaContagem(db(), comCodigo, 1);
    ASSERT_EQ(cortada.size(), 1);
    // The code and its space now take 13 characters, which leaves 47 for the description, and it
    // ends at "CO".
    EXPECT_EQ(cortada.first().deitem, u"PS-38-ZINC12 PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO CO"_s);
    EXPECT_EQ(cortada.first().deitem.size(), 60);
    stock::FiltroDaContagem errado;
    errado.fornecedor = u"abc"_s;
    // A supplier that is not a number is an error, not a search that finds nothing.
    EXPECT_THROW(stock::BuscarParaContagem(db(), errado, 1), Error);
}

VX_DB_TEST_SUITE(StockCountTest);

} // namespace
} // namespace vx::test
