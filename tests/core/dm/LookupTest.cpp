/*
 * Exercises the lookup side of the data module on a real database: password confirmation, finds by
 * description, grid edits, date checks, record lookups, and the product and tab queries. The tests
 * write rows through a session and read them back through the object that Cadastros() returns, so
 * data passes through SQL in both directions. The first fixture creates its tables from the entity
 * definitions and connects a TDM that runs no migration. The second leaves the whole set-up to its
 * test, which builds a default TDM. In both, AutorizarConexaoPorLogin() comes before the first
 * Conexao().
 */
#include "core/db/ConnectionFile.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_ITENS.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/PasswordHash.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

// A clock that stands still until a test moves it, so a wait of 30 seconds is checked without
// sleeping. Users hold a pointer to it, so a change to agora is seen by the next call that asks
// the time.
class RelogioFixo : public Clock
{
public:
    QDateTime now() const override { return agora; }
    QDateTime agora = QDateTime(QDate(2026, 3, 10), QTime(14, 5));
};

// The order in apontado() matters: tables first, then the permission to connect, then the
// connection itself.
class LookupTest : public test::ArquivoNoBancoTest
{
protected:
    void apontado() override
    {
        // Since dm is built with Migracao::Nenhuma, a test that touches a further table needs its
        // definition added to this list.
        test::CriarTabelas(db(), {&TT_USERS::definition(), &TT_MARCA::definition(), &TT_MODELO::definition(),
                                  &TT_TIPOEQUIPAMENTO::definition(), &TT_ITENS::definition(), &TT_CLI::definition(),
                                  &TT_IMOVEL::definition()});
        dm.AutorizarConexaoPorLogin();
        dm.Conexao();
    }
    // Declared before dm, so it is built first and destroyed last, and covers the whole life of
    // dm.
    test::DialogSink caixas;
    TDM dm{TDM::Migracao::Nenhuma};
};

// All calls up to the session part share one TConfirmacaoDeSenha. Its count of failures carries
// over from one call to the next, so moving or adding a call can change a later result.
TEST_P(LookupTest, PasswordConfirmationChecksTheHashAndThrottles)
{
    TT_USERS u;
    u.SetCDUSU(QStringLiteral("MARIA"));
    u.SetSENHA(QStringLiteral("Caixa#2026"));
    // The row goes in through the entity and its DAO, which turn the plain text into a hash on the
    // way to the column. A hand-written INSERT would store the text as it is.
    orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(db())).Insert(u);
    // What lies in the column is a salted hash, never the password.
    EXPECT_TRUE(PasswordHash::isHash(db().scalar(QStringLiteral("SELECT senha FROM t_users")).toString()));

    RelogioFixo relogio;
    TConfirmacaoDeSenha c(&relogio);
    // The right password comes first and four wrong ones follow, one short of the five that start
    // the wait, so the whole table gives plain true or false answers.
    struct Caso
    {
        const char *nome;
        QString senha;
        bool certa;
    } casos[] = {
        {"right", QStringLiteral("Caixa#2026"), true},
        {"wrong", QStringLiteral("caixa#2026"), false},
        {"empty", QString(), false},
        {"wildcards", QStringLiteral("%"), false},
        {"the stored hash itself", db().scalar(QStringLiteral("SELECT senha FROM t_users")).toString(), false},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(c.Confirmar(db(), QStringLiteral("MARIA"), k.senha), k.certa) << k.nome;
    // A success ends the run of failures.
    EXPECT_TRUE(c.Confirmar(db(), QStringLiteral("MARIA"), QStringLiteral("Caixa#2026")));
    // No row for JOAO was inserted: an unknown user gets false, just like a wrong password, and
    // not an exception.
    EXPECT_FALSE(c.Confirmar(db(), QStringLiteral("JOAO"), QStringLiteral("Caixa#2026")));
    // This success leaves MARIA with no failures, so the loop below counts from zero.
    EXPECT_TRUE(c.Confirmar(db(), QStringLiteral("MARIA"), QStringLiteral("Caixa#2026")));

    // Five failures in a row: even the right password waits.
    const ControleDeTentativas::Politica politica = c.Tentativas().politica();
    // The numbers are pinned because the loop and the clock steps below are built on them.
    EXPECT_EQ(politica.falhasLivres, 5);
    EXPECT_EQ(politica.esperaInicial, 30);
    // The fifth failure still returns false; only the attempt after it is held up.
    for (int i = 0; i < politica.falhasLivres; ++i)
        EXPECT_FALSE(c.Confirmar(db(), QStringLiteral("MARIA"), QStringLiteral("x")));
    // An exception means the password was not accepted for now, while false means it was wrong.
    EXPECT_THROW(c.Confirmar(db(), QStringLiteral("MARIA"), QStringLiteral("Caixa#2026")), Error);
    // Another user is not held up by MARIA's failures.
    EXPECT_FALSE(c.Confirmar(db(), QStringLiteral("JOAO"), QStringLiteral("x")));
    // 29 seconds after the failures the wait still holds; one more second makes 30 and the
    // password passes. The attempts refused in between did not lengthen the wait.
    relogio.agora = relogio.agora.addSecs(politica.esperaInicial - 1);
    EXPECT_THROW(c.Confirmar(db(), QStringLiteral("MARIA"), QStringLiteral("Caixa#2026")), Error);
    relogio.agora = relogio.agora.addSecs(1);
    EXPECT_TRUE(c.Confirmar(db(), QStringLiteral("MARIA"), QStringLiteral("Caixa#2026")));

    // Confirmarusuario takes only the password. The user comes from the session, which must
    // therefore be set first.
    TSessaoDoLogin s;
    s.CDUSU = QStringLiteral("MARIA");
    dm.DefinirSessao(s);
    EXPECT_TRUE(dm.Confirmarusuario(QStringLiteral("Caixa#2026")));
    EXPECT_FALSE(dm.Confirmarusuario(QStringLiteral("outra")));
}

// A find that matches nothing still returns an entity to read from, and key 0 marks it as not
// stored.
TEST_P(LookupTest, FindByDescriptionTrimsAndGivesKeyZeroWhenNew)
{
    // No key is given, so the database assigns it and the test can only ask for a value above 0.
    db().command(QStringLiteral("INSERT INTO t_marca (descmarca) VALUES ('TRAMONTINA'), ('ARNO')"));
    TConsultasDeCadastro c = dm.Cadastros();
    EXPECT_EQ(c.GetMarca(QStringLiteral("  ARNO ")).get()->DESCMARCA(), QStringLiteral("ARNO"));
    EXPECT_GT(c.GetMarca(QStringLiteral("ARNO"))->AUTOCOD(), 0);
    EXPECT_EQ(c.GetMarca(QStringLiteral("WALITA"))->AUTOCOD(), 0);
    EXPECT_EQ(c.GetModelo(QStringLiteral("X"))->AUTOCOD(), 0);
    EXPECT_EQ(c.GetTipoDeEquipamento(QStringLiteral("X"))->CDTIPO(), 0);

    TT_IMOVEL imovel;
    c.putImovel(imovel);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM t_imovel")).toInt(), 1);
}

// Row 0 is the header and column 0 holds the key. Deleting removes every row with that key,
// adjacent or not: keys 5, 7, 5 leave only 7 under the header.
TEST_P(LookupTest, GridRowsAreRemovedByKey)
{
    TGradeDeTexto g{{QStringLiteral("Código"), QStringLiteral("Descrição")},
                    {QStringLiteral("5"), QStringLiteral("a")},
                    {QStringLiteral("7"), QStringLiteral("b")},
                    {QStringLiteral("5"), QStringLiteral("c")}};
    TConsultasDeCadastro::deletarGridString(g, QStringLiteral("9"));
    EXPECT_EQ(g.size(), 4);
    TConsultasDeCadastro::deletarGridString(g, QStringLiteral("5"));
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0][0], QStringLiteral("Código"));
    EXPECT_EQ(g[1][0], QStringLiteral("7"));

    // The query must already stand on a row when it is handed over. That row is appended last,
    // with the number 11 turned into text.
    QSqlQuery q = db().exec(QStringLiteral("SELECT 11, 'Furadeira'"));
    ASSERT_TRUE(q.next());
    TConsultasDeCadastro::carregarGridString(g, q);
    EXPECT_EQ(g.last(), (QStringList{QStringLiteral("11"), QStringLiteral("Furadeira")}));
}

TEST_P(LookupTest, DatesAndObjectsAndRecordLookups)
{
    // Dates are read day first and must exist in the calendar: 29 February passes in 2024, a leap
    // year, and fails in 2023.
    EXPECT_FALSE(TConsultasDeCadastro::ValidaData(QStringLiteral("31/02/2024")));
    EXPECT_TRUE(TConsultasDeCadastro::ValidaData(QStringLiteral("29/02/2024")));
    EXPECT_FALSE(TConsultasDeCadastro::ValidaData(QStringLiteral("29/02/2023")));
    EXPECT_FALSE(TConsultasDeCadastro::ValidaData(QStringLiteral("   ")));

    TConsultasDeCadastro c = dm.Cadastros();
    EXPECT_TRUE(c.ExisteTrigger(QStringLiteral("t_marca")));
    EXPECT_FALSE(c.ExisteTrigger(QStringLiteral("tr_nao_existe")));

    db().command(QStringLiteral("INSERT INTO t_itens (cditem, cdemp, deitem) VALUES (10, 3, 'PARAFUSO')"));
    db().command(QStringLiteral("INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (20, 2, 'ANA')"));
    EXPECT_EQ(c.recuperarCdEmpresaDoItem(10), 3);
    EXPECT_EQ(c.recuperarCdEmpresaDoItem(11), 0);
    // Starts at -1 so that each write shows: a hit sets 2, and the miss that follows resets it to
    // 0 instead of leaving the old company.
    int emp = -1;
    EXPECT_EQ(c.recuperarCdEmpresaDoCliente(20, emp), QStringLiteral("ANA"));
    EXPECT_EQ(emp, 2);
    EXPECT_TRUE(c.recuperarCdEmpresaDoCliente(21, emp).isEmpty());
    EXPECT_EQ(emp, 0);

    // The caller prepares the statement with one placeholder and the function supplies the key.
    // The query comes back inactive, so no open result is left on the connection.
    QSqlQuery q = db().newQuery();
    ASSERT_TRUE(q.prepare(QStringLiteral("SELECT deitem FROM t_itens WHERE cditem = ?")));
    EXPECT_EQ(TConsultasDeCadastro::recuperarDescricaoDoObjeto(q, 10), QStringLiteral("PARAFUSO"));
    EXPECT_FALSE(q.isActive());

    // Inserted through dm's own connection rather than db(), because the engines keep the last
    // generated key per connection. The new row has the highest key, hence the comparison with
    // MAX.
    dm.Conexao().command(QStringLiteral("INSERT INTO t_marca (descmarca) VALUES ('BOSCH')"));
    EXPECT_EQ(c.recuperarPrimaryKey(), dm.Conexao().scalar(QStringLiteral("SELECT MAX(autocod) FROM t_marca")).toInt());

    EXPECT_EQ(c.ChecaLink(QStringLiteral("t_itens"), 10, QStringLiteral("deitem"), QStringLiteral("cditem")),
              QStringLiteral("PARAFUSO"));
    caixas.setDefaultAnswer(QStringLiteral("OK"));
    EXPECT_TRUE(c.ChecaLink(QStringLiteral("t_itens"), 99, QStringLiteral("deitem"), QStringLiteral("cditem")).isEmpty());
    // Exactly one box: the earlier misses for item 11 and client 21 showed nothing, and only
    // ChecaLink tells the user.
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Código não cadastrado!")});
    // Table and column names cannot be bound as parameters, so a name that carries a second
    // statement has to end in an Error.
    EXPECT_THROW(c.ChecaLink(QStringLiteral("t_itens; DROP TABLE t_cli"), 1, QStringLiteral("a"), QStringLiteral("b")), Error);

    const auto rows = TConsultasDeCadastro::JsonToDataset(QStringLiteral(R"([{"a":1},{"a":2}])"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][QStringLiteral("a")].toInt(), 2);
    EXPECT_TRUE(TConsultasDeCadastro::JsonToDataset(QString()).isEmpty());
}

class DeviceLookupTest : public test::ArquivoNoBancoTest
{
};

TEST_P(DeviceLookupTest, ProductSearchAndOrderTabs)
{
    TDM dm;
    dm.AutorizarConexaoPorLogin();
    Session &s = dm.Conexao();
    // Companies 1 and 2 have cd 'S' and company 3 has 'N', which decides whose stock counts below.
    s.command(QStringLiteral("INSERT INTO t_emp (cdemp, deemp, cd) VALUES (1, 'LOJA', 'S'), (2, 'CD', 'S'), (3, 'FILIAL', 'N')"));
    // Product 9 shares its first word and its brand with product 7 but has ativosn 'N', so a
    // search that ignored that column would return both.
    s.command(QStringLiteral("INSERT INTO t_itens (cditem, cdemp, deitem, mrcitem, preco, ativosn, empit, barcodeit) VALUES "
                             "(7, 1, 'CABO FLEXIVEL', 'SIL', 10, 'S', 0, '7891234567890'),"
                             "(8, 1, 'TOMADA DUPLA', 'PIAL', 5, 'S', 1, ''),"
                             "(9, 1, 'CABO INATIVO', 'SIL', 5, 'N', 0, '')"));
    // The database gives a new product zero balances itself; the shop's figures replace them.
    s.command(QStringLiteral("DELETE FROM t_saldoit"));
    s.command(QStringLiteral("INSERT INTO t_saldoit (cdemp, cditem, empitem, saldo) VALUES (1, 7, 1, 3), (2, 7, 1, 4), (3, 7, 1, 100)"));
    // The far-off end date keeps the promotion in force whenever the test runs.
    s.command(QStringLiteral("INSERT INTO t_promo (autocod, cdemp, st, dtval) VALUES (1, 1, 'A', '2999-01-01 00:00:00')"));
    s.command(QStringLiteral("INSERT INTO t_itpromo (empromo, cdpromo, cditem, empitem, precopromo) VALUES (1, 1, 7, 1, 8.5)"));
    TConsultasDeCadastro c = dm.Cadastros();
    // Collects the first column, the product code, of each row. The check on q inside the loop
    // keeps an absent result from being dereferenced after the expectation has failed.
    const auto codigos = [&](const QString &busca, const QString &anterior) {
        QStringList out;
        auto q = c.ConsultaItensMobile(1, busca, anterior);
        EXPECT_TRUE(q.has_value());
        while (q && q->next())
            out << q->value(0).toString();
        return out;
    };
    // The form of the text picks the search: a code, a barcode or the start of the description.
    // One leading space finds a word inside the description, and two find the brand.
    EXPECT_EQ(codigos(QStringLiteral("7"), {}), QStringList{QStringLiteral("7")});
    EXPECT_EQ(codigos(QStringLiteral("7891234567890"), {}), QStringList{QStringLiteral("7")});
    EXPECT_EQ(codigos(QStringLiteral("CABO"), {}), QStringList{QStringLiteral("7")});
    EXPECT_EQ(codigos(QStringLiteral(" DUPLA"), {}), QStringList{QStringLiteral("8")});
    EXPECT_EQ(codigos(QStringLiteral("  PIAL"), {}), QStringList{QStringLiteral("8")});
    // With no search text, the previous one is used instead.
    EXPECT_EQ(codigos(QString(), QStringLiteral("TOMADA")), QStringList{QStringLiteral("8")});
    auto q = c.ConsultaItensMobile(1, QStringLiteral("7"), {});
    // Column 2 is the price and column 3 the stock. Raw currency counts ten-thousandths, so 8.5 is
    // 85000.
    ASSERT_TRUE(q && q->next());
    // The promotion's lower price; the stock of the distribution centres only.
    EXPECT_EQ(Currency::fromVariant(q->value(2)), Currency::fromRaw(85000));
    // 3 + 4 = 7; the 100 of company 3 is left out.
    EXPECT_EQ(Currency::fromVariant(q->value(3)), Currency::fromInt(7));

    s.command(QStringLiteral("INSERT INTO t_comanda (autocod, cdemp, nrcoman, st, nomecli, dtabert) VALUES "
                             "(1, 1, 15, 'A', 'MESA 15', '2026-03-10 12:00:00'), (2, 1, 16, 'A', 'VAZIA', '2026-03-10 12:05:00')"));
    s.command(QStringLiteral("INSERT INTO t_comandait (cdemp, codcoman, cditem, qtditem, preco, st) VALUES "
                             "(1, 1, 7, 2, 10, 'A'), (1, 1, 8, 1, 5, 'C')"));
    QSqlQuery abertas = c.GetComandasEmAberto(1);
    ASSERT_TRUE(abertas.next());
    EXPECT_EQ(abertas.value(1).toInt(), 15);
    EXPECT_FALSE(abertas.next()) << "a tab without items is not listed";
    QSqlQuery itens = c.GetItensComanda(1, 1);
    ASSERT_TRUE(itens.next());
    EXPECT_EQ(itens.value(2).toString(), QStringLiteral("CABO FLEXIVEL"));
    // 2 units at 10 make 20. The item with st 'C' is not listed at all.
    EXPECT_EQ(Currency::fromVariant(itens.value(7)), Currency::fromInt(20));
    EXPECT_FALSE(itens.next());
}

VX_DB_TEST_SUITE(LookupTest);
VX_DB_TEST_SUITE(DeviceLookupTest);

} // namespace
