/*
 * Checks in the database that saving a collection writes its header, its lines, the stock
 * movements and the balance as one unit, or nothing at all. The fixture seeds two items and a
 * supplier and builds one three-line collection, which the saving tests store as it is or altered
 * before they read the tables back. The last test leaves collections aside and asks who may
 * release a purchase above the normal price.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "registers/rentals/Coleta.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DinheiroDeTeste.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers::rentals;

class ColetaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal assertion in the base SetUp returns from that function only, so this
        // override has to look for it before it uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, VALCMP, VALCMPMAX) VALUES "
                     "(10, 1, 'COBRE', 30, 35), (11, 1, 'ALUMINIO', 5, 0)"_s);
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (1, 1, 'FORNECEDOR PADRAO')"_s);
    }
    ColetaParaGravar coleta()
    {
        ColetaParaGravar k;
        k.cdemp = 1;
        k.cdusu = u"OPER"_s;
        k.cdfor = 1;
        k.empfor = 1;
        k.nome = u"JOAO COLETOR"_s;
        k.hostname = u"BALCAO"_s;
        k.ip = u"10.0.0.5"_s;
        k.emissao = QDateTime(QDate(2026, 5, 4), QTime(9, 15));
        // Item 10 comes twice, so its balance has to add two lines up: 1,2345 + 2 = 3,2345.
        // Weights and prices go to four decimals, which the rows must keep although the totals go
        // to the cent.
        k.linhas = {{10, 1, Dinheiro("1,2345"), Dinheiro("2,35")},
                    {11, 1, Dinheiro("10,5"), Dinheiro("4,1234")},
                    {10, 1, Dinheiro("2"), Dinheiro("30")}};
        TotalDaColeta t;
        for (const auto &l : k.linhas)
            t.adicionar(ValorDaLinha(l.peso, l.preco));
        // The caller supplies the subtotal, so a test that changes the lines has to change it too,
        // as the empty collection does below.
        k.subtotal = t.valor();
        return k;
    }
    Currency saldo(int item)
    {
        // COALESCE turns the sum over no rows into 0, so an item that never moved compares equal
        // to an empty Currency.
        return Currency::fromVariant(
            db().scalar(u"SELECT COALESCE(SUM(SALDO), 0) FROM T_SALDOIT WHERE CDITEM = ? AND CDEMP = 1"_s, {item}));
    }
    int linhas(const QString &sql) { return db().scalar(sql).toInt(); }
};

TEST_P(ColetaTest, FinishingWritesHeaderLinesAndStockTogether)
{
    ColetaParaGravar k = coleta();
    // The difference is signed: 106,20 - 0,33 gives the total 105,87, and the negative sign turns
    // it into a positive DESCONTO with ACRESCIMO at zero.
    k.diferenca = Dinheiro("-0,33");
    const qint64 n = GravarColeta(db(), k);
    QSqlQuery h = db().exec(u"SELECT ST, TOTAL, SUBTOTAL, DESCONTO, ACRESCIMO, NOME, CDUSU, HOSTNAME, IP FROM T_COLETA "
                            "WHERE CDCOLETA = ?"_s,
                            {n});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), u"A"_s);
    // 2,9011 → 2,90; + 43,3007 → 46,20; + 60 → 106,20.
    EXPECT_EQ(Currency::fromVariant(h.value(2)), Dinheiro("106,20"));
    EXPECT_EQ(Currency::fromVariant(h.value(1)), Dinheiro("105,87"));
    EXPECT_EQ(Currency::fromVariant(h.value(3)), Dinheiro("0,33"));
    EXPECT_EQ(Currency::fromVariant(h.value(4)), Currency());
    EXPECT_EQ(h.value(5).toString(), u"JOAO COLETOR"_s);
    h.finish();
    QSqlQuery i = db().exec(u"SELECT PESO, PRECO FROM T_COLETAITEM WHERE NRCOLETA = ? ORDER BY AUTOCOD"_s, {n});
    ASSERT_TRUE(i.next());
    EXPECT_EQ(Currency::fromVariant(i.value(0)), Dinheiro("1,2345")) << "the line keeps the weight that was summed";
    EXPECT_EQ(Currency::fromVariant(i.value(1)), Dinheiro("2,35"));
    ASSERT_TRUE(i.next());
    EXPECT_EQ(Currency::fromVariant(i.value(0)), Dinheiro("10,5"));
    EXPECT_EQ(Currency::fromVariant(i.value(1)), Dinheiro("4,1234")) << "and the price";
    i.finish();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'C' AND ST = 'E'"_s), 3);
    EXPECT_EQ(saldo(10), Dinheiro("3,2345")) << "the stock takes the weight with four decimals";
    EXPECT_EQ(saldo(11), Dinheiro("10,5"));

    // A second collection moves the balance on from where the first left it.
    const qint64 m = GravarColeta(db(), coleta());
    EXPECT_GT(m, n);
    // 3,2345 twice is 6,469; a save that replaced the balance would leave 3,2345.
    EXPECT_EQ(saldo(10), Dinheiro("6,469"));
}

TEST_P(ColetaTest, AFailurePartWayLeavesNothingAndEmptyCollectionsAreRefused)
{
    // Item 11 is the second line, so the failure strikes after the first line's turn, and the
    // checks below show that the header and that line went too.
    injectFailure(db(), u"T_MOVEST"_s, u"INSERT"_s, u"NEW.CDITEM = 11"_s);
    EXPECT_THROW(GravarColeta(db(), coleta()), Error);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_COLETA"_s), 0);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_COLETAITEM"_s), 0);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_MOVEST"_s), 0);
    EXPECT_EQ(saldo(10), Currency());
    removeInjectedFailure(db(), u"T_MOVEST"_s);

    ColetaParaGravar vazia = coleta();
    vazia.linhas.clear();
    vazia.subtotal = {};
    EXPECT_THROW(GravarColeta(db(), vazia), Error);
    ColetaParaGravar zero = coleta();
    // The lines stay, but the difference cancels the subtotal, so the total is zero and the save
    // is refused.
    zero.diferenca = -zero.subtotal;
    EXPECT_THROW(GravarColeta(db(), zero), Error);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_COLETA"_s), 0);
}

TEST_P(ColetaTest, APriceAboveTheNormalOneIsReleasedByARightOrAnAdministrator)
{
    // All four users share one password, so only the active flag, the administrator flag and the
    // right in T_USERSN tell them apart.
    const QString h = PasswordHash::hash(u"segredo"_s);
    db().command(u"INSERT INTO T_USERS (CDUSU, SENHA, ATIVO, ADM) VALUES ('CHEFE', ?, 'S', 'N'), ('ADMIN', ?, 'S', 'S'), "
                 "('COMUM', ?, 'S', 'N'), ('INATIVO', ?, 'N', 'S')"_s,
                 {h, h, h, h});
    db().command(u"INSERT INTO T_USERSN (CODUSU, CODROT) VALUES ('CHEFE', 'ComprarAcimadoPrecodeCompr1')"_s);
    // One counter serves all six attempts in order; CHEFE succeeds before his wrong password is
    // tried.
    ControleDeTentativas tentativas(SystemClock::instance());
    const struct
    {
        const char *usuario, *senha;
        bool liberado;
    } casos[] = {
        {"CHEFE", "segredo", true},  {"ADMIN", "segredo", true},  {"COMUM", "segredo", false},
        {"INATIVO", "segredo", false}, {"CHEFE", "errada", false}, {"", "", false},
    };
    for (const auto &k : casos)
        EXPECT_EQ(AutorizaCompraAcimaDoPreco(db(), &tentativas, QString::fromLatin1(k.usuario),
                                             QString::fromLatin1(k.senha)),
                  k.liberado)
            << k.usuario << "/" << k.senha;
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so the tests above
// depend on this line.
VX_DB_TEST_SUITE(ColetaTest);

} // namespace
} // namespace vx::test
