/*
 * Checks the write-off of produced goods. LinhasParaProduzir loads what an order still needs, the
 * test changes quantities or details, and ConcluirBaixaDaProducao turns the lines into stock
 * entries at the logged store and a transfer to the destination, whose code it returns. Loading
 * again then shows what is left, and an order with nothing left changes its STPROD. SetUp creates
 * order 500 of store 1, and tests on another store's order add 501 themselves; contexto keeps the
 * logged store at 1 throughout.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/BaixaDaProducao.h"
#include "stock/inventory/Transferencias.h"
#include "tests/stock/products/InventoryFixture.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class ProductionWriteOffTest : public InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Order 500 of store 1 in production: 4 cakes, 3 flour, a raw-material
        // line and a cancelled one.
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STPROD, STATUS_V) VALUES (500, 1, 'S', 'A')"_s);
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST, STATUS_IV, "
                     "MP, FINPROD, NUMSERIE) VALUES (71, 500, 1, 20, 1, 4, 'S', 'A', 'N', 'N', 'SN-1'), "
                     "(72, 500, 1, 10, 1, 3, NULL, NULL, NULL, NULL, NULL), "
                     "(73, 500, 1, 30, 1, 9, 'S', 'A', 'S', 'N', NULL), (74, 500, 1, 30, 1, 9, 'S', 'C', 'N', 'N', NULL)"_s);
    }
    // The values fit order 500. For another order the caller has to replace nrven and
    // empresaDoPedido, or the entries would be booked against 500.
    stock::BaixaDaProducao baixa(QList<stock::LinhaDaProducao> linhas)
    {
        stock::BaixaDaProducao b;
        b.nrven = 500;
        b.empresaDoPedido = 1;
        b.destino = 2;
        b.observacao = u"LOTE DE MAIO"_s;
        b.linhas = std::move(linhas);
        return b;
    }
    // Order 501 of store 2, in production: one line of five cakes.
    void ordemDaLoja2(const QString &numserie = {})
    {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STPROD, STATUS_V) VALUES (501, 2, 'P', 'A')"_s);
        // An empty serial number is bound as null, not as an empty text.
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, QTDESOL_IV, ST, STATUS_IV, "
                     "MP, FINPROD, NUMSERIE) VALUES (81, 501, 2, 20, 1, 5, 'S', 'A', 'N', 'N', ?)"_s,
                     {numserie.isEmpty() ? QVariant() : QVariant(numserie)});
    }
    static stock::ContextoDaProducao contexto()
    {
        // Logged store, user, workstation and its address, in that order; the movement and the
        // transfer item show them again.
        return {1, u"PRODUCAO"_s, u"FABRICA"_s, u"10.0.0.3"_s};
    }
};

TEST_P(ProductionWriteOffTest, WhatIsProducedEntersAndTravelsUntilTheOrderIsDone)
{
    auto linhas = stock::LinhasParaProduzir(db(), 500, 1);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).cditem, 20);
    EXPECT_EQ(linhas.at(0).solicitado, c("4"));
    EXPECT_EQ(linhas.at(0).obsit, u"SN-1"_s);
    EXPECT_EQ(linhas.at(1).cditem, 10);
    // Three of the four cakes now; the flour whole, with its details.
    linhas[0].produzido = c("3");
    // The flour's produzido stays as loaded, which writes off the whole quantity asked for, 3.
    linhas[1].detalhes = u"embalar em sacos de 1 kg"_s;
    const qint64 n = stock::ConcluirBaixaDaProducao(db(), baixa(linhas), contexto(), relogio);
    // An entry by production of 3 on a previous balance of 5, in store 1 for order 500; hence the
    // balance of 8 below.
    EXPECT_EQ(movimentos(20), QStringList{u"E P 3.00 5.00 1 500"_s});
    EXPECT_EQ(movimentos(10), QStringList{u"E P 3.00 10.00 1 500"_s});
    EXPECT_EQ(saldo(1, 20), c("8"));
    const auto itens = stock::ItensDaTransferencia(db(), n);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens.at(0).qtde, c("3"));
    EXPECT_EQ(db().scalar(u"SELECT STATUSTRANSF FROM T_TRANSF WHERE CODTRANSF = ?"_s, {n}).toString(), u"A"_s);
    EXPECT_EQ(db().scalar(u"SELECT OBS FROM T_ITSVEN WHERE REGISTRO = 72"_s).toString(), u"EMBALAR EM SACOS DE 1 KG"_s);
    // The flour is complete, 3 of 3, and its line is closed. The cakes stand at 3 of 4, and that
    // one open line keeps the order in production.
    EXPECT_EQ(db().scalar(u"SELECT FINPROD FROM T_ITSVEN WHERE REGISTRO = 72"_s).toString(), u"S"_s);
    EXPECT_EQ(db().scalar(u"SELECT FINPROD FROM T_ITSVEN WHERE REGISTRO = 71"_s).toString(), u"N"_s);
    EXPECT_EQ(db().scalar(u"SELECT STPROD FROM T_VENDAS WHERE NRVEN_V = 500"_s).toString(), u"S"_s);

    // The next loading asks for the one cake left; producing it ends the order.
    linhas = stock::LinhasParaProduzir(db(), 500, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().solicitado, c("1"));
    // Read before the write-off, so it is a lower bound for DTSTAT_V. The status date comes from
    // the server's clock and not from the relogio passed in; the assertion below makes sure the
    // two are far enough apart to tell which one was used.
    const QDateTime servidor = db().scalar(u"SELECT "_s + db().dialect().now()).toDateTime();
    // The workstation's clock (the fixture's) stands far from the server's.
    ASSERT_LT(relogio.now(), servidor.addDays(-1));
    stock::ConcluirBaixaDaProducao(db(), baixa(linhas), contexto(), relogio);
    EXPECT_EQ(db().scalar(u"SELECT STPROD FROM T_VENDAS WHERE NRVEN_V = 500"_s).toString(), u"N"_s);
    EXPECT_GE(db().scalar(u"SELECT DTSTAT_V FROM T_VENDAS WHERE NRVEN_V = 500"_s).toDateTime(), servidor);
    EXPECT_TRUE(stock::LinhasParaProduzir(db(), 500, 1).isEmpty());
}

// An order of another store produced here: the entries go into the logged
// store's stock, and the next loading still counts them as produced.
TEST_P(ProductionWriteOffTest, AnOrderOfAnotherStoreCountsWhatWasProducedHere)
{
    ordemDaLoja2();
    auto linhas = stock::LinhasParaProduzir(db(), 501, 2);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().solicitado, c("5"));
    linhas[0].produzido = c("2");
    stock::BaixaDaProducao b = baixa(linhas);
    b.nrven = 501;
    b.empresaDoPedido = 2;
    b.destino = 3;
    stock::ConcluirBaixaDaProducao(db(), b, contexto(), relogio);
    EXPECT_EQ(movimentos(20), QStringList{u"E P 2.00 5.00 1 501"_s}) << "entered at the logged store";

    linhas = stock::LinhasParaProduzir(db(), 501, 2);
    ASSERT_EQ(linhas.size(), 1);
    // 5 asked less the 2 entered at store 1, although the order belongs to store 2. Looking for
    // entries in the order's own store would find none and ask for all five again.
    EXPECT_EQ(linhas.first().solicitado, c("3")) << "two of the five were produced";
    // The structure is used again with the fresh lines; the old ones still carry 2 as the quantity
    // produced.
    b.linhas = linhas;
    stock::ConcluirBaixaDaProducao(db(), b, contexto(), relogio);
    EXPECT_EQ(db().scalar(u"SELECT STPROD FROM T_VENDAS WHERE NRVEN_V = 501"_s).toString(), u"N"_s);
    EXPECT_TRUE(stock::LinhasParaProduzir(db(), 501, 2).isEmpty());
}

// The observations typed with the order stay on its lines unless the
// details of a line are typed at the write-off.
TEST_P(ProductionWriteOffTest, TheOrderLinesKeepTheirObservationsUnlessTheDetailsAreTyped)
{
    db().command(u"UPDATE T_ITSVEN SET OBS = 'FRAGIL', OBS2 = 'ENTREGAR NA PORTA' WHERE REGISTRO = 71"_s);
    db().command(u"UPDATE T_ITSVEN SET OBS = 'SACOS', OBS2 = 'DE PAPEL' WHERE REGISTRO = 72"_s);
    auto linhas = stock::LinhasParaProduzir(db(), 500, 1);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).obs, u"FRAGIL"_s);
    EXPECT_EQ(linhas.at(0).obs2, u"ENTREGAR NA PORTA"_s);
    // An unset detalhes means that nothing was typed, and OBS and OBS2 stay as they are. A typed
    // one replaces OBS in upper case and empties OBS2, so no rest of the old text remains.
    EXPECT_FALSE(linhas.at(0).detalhes.has_value());
    linhas[0].numserie = u"sn-9"_s;
    linhas[1].detalhes = u"sacos de 1 kg"_s;
    stock::ConcluirBaixaDaProducao(db(), baixa(linhas), contexto(), relogio);
    auto linha = [this](int registro) {
        QSqlQuery q = db().exec(u"SELECT NUMSERIE, OBS, OBS2 FROM T_ITSVEN WHERE REGISTRO = ?"_s, {registro});
        // Not a fatal assertion, because the lambda returns a value and those need a void
        // function.
        EXPECT_TRUE(q.next());
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    };
    EXPECT_EQ(linha(71), (QStringList{u"SN-9"_s, u"FRAGIL"_s, u"ENTREGAR NA PORTA"_s}));
    EXPECT_EQ(linha(72), (QStringList{QString(), u"SACOS DE 1 KG"_s, QString()}));
}

// What a write-off of another store's order writes, read whole: the entry
// at the logged store (1) carrying the order's store (2), the transfer from
// the logged store to the destination (3) and its item, signed by the
// workstation.
TEST_P(ProductionWriteOffTest, TheEntryAndTheTransferReadWhole)
{
    ordemDaLoja2(u"SN-7"_s);
    auto linhas = stock::LinhasParaProduzir(db(), 501, 2);
    ASSERT_EQ(linhas.size(), 1);
    linhas[0].produzido = c("2");
    linhas[0].numserie = u"sn-8"_s;
    stock::BaixaDaProducao b = baixa(linhas);
    b.nrven = 501;
    b.empresaDoPedido = 2;
    b.destino = 3;
    b.observacao = u"  LOTE DE JUNHO "_s;
    const qint64 n = stock::ConcluirBaixaDaProducao(db(), b, contexto(), relogio);
    const QString hora = relogio.now().toString(u"hh:mm"_s);
    // Gives each row as one text, with a null as "-", so a single comparison covers all its
    // columns and tells null from blank.
    auto ler = [this](const QString &sql, const QVariantList &v) {
        QSqlQuery q = db().exec(sql, v);
        QStringList r;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant x = q.value(i);
                campos << (x.isNull() ? u"-"_s : x.toString().trimmed());
            }
            r << campos.join(u'|');
        }
        return r;
    };
    // OBSIT carries SN-7, the serial number loaded with the line, although sn-8 was typed; the
    // typed one goes to the order line, as the last check shows. The spaces around the observation
    // are gone.
    EXPECT_EQ(ler(u"SELECT CDEMP, ST, ESPECIE, NUMDOC, CDITEM, EMPITEM, CLIFOR, CODUSU, OBS, IP, EMPVEN, EMPMOV, "
                  "OBSIT, EMPFOR FROM T_MOVEST"_s,
                  {}),
              QStringList{u"1|E|P|501|20|1|1|PRODUCAO|LOTE DE JUNHO|10.0.0.3|2|1|SN-7|1"_s});
    EXPECT_EQ(valor(u"SELECT QTDE FROM T_MOVEST"_s), c("2"));
    // Both dates hold the day alone, at midnight, taken from the workstation's clock.
    EXPECT_EQ(db().scalar(u"SELECT DATA FROM T_MOVEST"_s).toDateTime(), QDateTime(relogio.now().date(), QTime(0, 0)));
    EXPECT_EQ(db().scalar(u"SELECT DATADOC FROM T_MOVEST"_s).toDateTime(), QDateTime(relogio.now().date(), QTime(0, 0)));
    EXPECT_EQ(ler(u"SELECT CDEMP, CDEMPSAIDA, CDEMPENTRADA, OBSERVACAO, CODUSU_TRANSF, STATUSTRANSF FROM T_TRANSF "
                  "WHERE CODTRANSF = ?"_s,
                  {n}),
              QStringList{u"1|1|3|LOTE DE JUNHO|PRODUCAO|A"_s});
    EXPECT_EQ(ler(u"SELECT CDITEM, EMPITEM, CDEMP, OBSIT FROM T_ITTRANSF WHERE CDTRANSF = ?"_s, {n}),
              QStringList{u"20|1|1|SN-7 FABRICA 10.0.0.3 "_s + hora});
    EXPECT_EQ(valor(u"SELECT QTDITEM FROM T_ITTRANSF WHERE CDTRANSF = ?"_s, {n}), c("2"));
    // A null would come back as -1, so 0 shows that a cost of zero was really written.
    EXPECT_EQ(valor(u"SELECT COALESCE(CUSTO, -1) FROM T_ITTRANSF WHERE CDTRANSF = ?"_s, {n}), c("0"));
    EXPECT_EQ(ler(u"SELECT NUMSERIE, FINPROD FROM T_ITSVEN WHERE REGISTRO = 81"_s, {}), QStringList{u"SN-8|N"_s}) << "two of five: the line stays open";
}

TEST_P(ProductionWriteOffTest, RefusedOrFailingWriteOffsLeaveNothing)
{
    const auto linhas = stock::LinhasParaProduzir(db(), 500, 1);
    auto semObs = baixa(linhas);
    // Spaces alone count as no observation.
    semObs.observacao = u"  "_s;
    EXPECT_THROW(stock::ConcluirBaixaDaProducao(db(), semObs, contexto(), relogio), Error);
    EXPECT_THROW(stock::ConcluirBaixaDaProducao(db(), baixa({}), contexto(), relogio), Error);
    // Strikes at the transfer item of the flour, the second line loaded, when other rows of the
    // same write-off may already be written. The zero counts below follow all three attempts and
    // show that entries, transfer header and closed lines are undone together.
    injectFailure(db(), u"T_ITTRANSF"_s, u"INSERT"_s, u"NEW.CDITEM = 10"_s);
    EXPECT_THROW(stock::ConcluirBaixaDaProducao(db(), baixa(linhas), contexto(), relogio), Error);
    EXPECT_EQ(movimentosNoTotal(), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE FINPROD = 'S'"_s), 0);
}

VX_DB_TEST_SUITE(ProductionWriteOffTest);

} // namespace
} // namespace vx::test
