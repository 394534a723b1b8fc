/*
 * Checks against a real database what the DAO writes, reads back and refuses. The fixture creates
 * the three sample tables and one query, which the DAOs made in single tests share with the
 * fixture's own. Tests write through a DAO, then look at the row either through a find or with
 * plain SQL, so that a conversion wrong in both directions would still show. Clauses built with
 * SQL() stay in the DAO until a find uses them up, so what one step leaves there changes the next
 * find.
 */
#include "core/db/Session.h"
#include "core/orm/Ddl.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/SecretBox.h"
#include "tests/core/orm/SampleEntities.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <functional>

using namespace vx;
using vx::test::TT_AMOSTRA;
using vx::test::TT_PARES;
using vx::test::TT_SEMCHAVE;

namespace {

// Several tests count the rows of a whole table, so they need the tables empty when they start.
class DaoTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function; this one
        // must stop by itself before it uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const orm::TableDef *t : {&TT_AMOSTRA::definition(), &TT_PARES::definition(), &TT_SEMCHAVE::definition()})
            db().command(orm::Ddl::createTable(*t, dialect()));
        m_query = orm::TSimpleQuery::New(db());
        m_dao = orm::TSimpleDAO<TT_AMOSTRA>::New(m_query);
    }
    // Reads one stored column past the DAO, so NULL can still be told from empty text or 0, which
    // a property cannot do. The column name is pasted into the statement, since a placeholder
    // cannot stand for a name; the key is bound.
    QVariant raw(const QString &column, int codigo)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM T_AMOSTRA WHERE CODIGO = ?").arg(column), {codigo});
    }

    // As the first member it is built before SetUp runs and destroyed after the query and the DAO.
    test::ScopedHome m_home;
    std::shared_ptr<orm::TSimpleQuery> m_query;
    std::shared_ptr<orm::TSimpleDAO<TT_AMOSTRA>> m_dao;
};

TEST_P(DaoTest, InsertReadsTheNewKeyBackAndFindReturnsTheRow)
{
    TT_AMOSTRA a;
    a.SetNOME(QStringLiteral("Café"));
    a.SetVALOR(Currency::fromRaw(123456789));
    // The 700 ms must be cut, not rounded: the row reads back 23:59:58, while rounding would give
    // 23:59:59.
    a.SetEMISSAO(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 700)));
    a.SetHORA(QTime(8, 5, 0));
    a.SetMARCA(-32768);
    m_dao->Insert(a);
    ASSERT_GT(a.CODIGO(), 0);
    // A second record, left at its initial values, must get the very next key.
    TT_AMOSTRA b;
    m_dao->Insert(b);
    EXPECT_EQ(b.CODIGO(), a.CODIGO() + 1);

    auto found = m_dao->Find(a.CODIGO());
    EXPECT_EQ(found->CODIGO(), a.CODIGO());
    EXPECT_EQ(found->NOME(), QStringLiteral("Café"));
    EXPECT_EQ(found->VALOR().raw(), 123456789);
    EXPECT_EQ(found->EMISSAO(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))) << "written to the second";
    EXPECT_EQ(found->HORA(), QTime(8, 5, 0));
    EXPECT_EQ(found->MARCA(), -32768);
}

TEST_P(DaoTest, ValueRulesOnWriteAndRead)
{
    TT_AMOSTRA a; // nothing assigned
    m_dao->Insert(a);
    // Empty text stays empty text, zero dates and times are NULL.
    EXPECT_EQ(raw(QStringLiteral("NOME"), a.CODIGO()).toString(), QString());
    // toString() gives an empty string for NULL too, so only isNull() proves which of the two was
    // stored.
    EXPECT_FALSE(raw(QStringLiteral("NOME"), a.CODIGO()).isNull()) << "empty text must not become NULL";
    EXPECT_TRUE(raw(QStringLiteral("EMISSAO"), a.CODIGO()).isNull());
    EXPECT_TRUE(raw(QStringLiteral("HORA"), a.CODIGO()).isNull());
    EXPECT_EQ(raw(QStringLiteral("QTDE"), a.CODIGO()).toInt(), 0);
    EXPECT_FALSE(raw(QStringLiteral("QTDE"), a.CODIGO()).isNull());

    // NULL reads back as empty text, 0 and no date.
    db().command(QStringLiteral("UPDATE T_AMOSTRA SET NOME = NULL, QTDE = NULL, VALOR = NULL, TAXA = NULL"));
    auto found = m_dao->Find(a.CODIGO());
    EXPECT_TRUE(found->NOME().isEmpty());
    EXPECT_EQ(found->QTDE(), 0);
    EXPECT_TRUE(found->VALOR().isZero());
    EXPECT_EQ(found->TAXA(), 0.0);
    EXPECT_FALSE(found->EMISSAO().isValid());
}

TEST_P(DaoTest, AmountsAreWrittenAtFourDecimalsAndReadAtTheColumnScale)
{
    TT_AMOSTRA a;
    a.SetTAXA(1.234567);
    a.SetVALOR(Currency::fromRaw(-5)); // -0.0005
    a.SetPRECO2(Currency::fromRaw(12345)); // 1.2345 into a 2-decimal column
    m_dao->Insert(a);
    auto found = m_dao->Find(a.CODIGO());
    // 1.234567 is rounded, not cut, to 1.2346.
    EXPECT_DOUBLE_EQ(found->TAXA(), 1.2346);
    EXPECT_EQ(found->VALOR().raw(), -5);
    // 1.2345 is stored as 1.23, which at four decimals is raw 12300.
    EXPECT_EQ(found->PRECO2().raw(), 12300);
}

// A value the column cannot hold is refused before the statement, naming
// the column, on both engines: PostgreSQL would refuse it in English and
// SQLite would keep it. An update so refused leaves the row as it was.
TEST_P(DaoTest, AValueItsColumnCannotHoldIsRefusedNamingTheColumn)
{
    // `mudar` puts the value in a record and runs twice for a refused case: on a new record to
    // insert, then on one already stored. The rounding case is refused because 9999999.995 becomes
    // 10000000.00 at two decimals, an eighth digit before the comma; its message still quotes the
    // amount before rounding.
    struct Caso
    {
        const char *nome;
        std::function<void(TT_AMOSTRA &)> mudar;
        const char *dito; // nullptr: written
    } casos[] = {
        {"an amount with more digits than NUMERIC(9,2) keeps",
         [](TT_AMOSTRA &a) { a.SetPRECO2(*Currency::parseInvariant(u"10000000.00")); },
         "O valor 10.000.000,00 não cabe na coluna PRECO2 de T_AMOSTRA, que guarda números de até 7 dígitos antes "
         "da vírgula. Nada foi gravado."},
        {"one that rounds up past it", [](TT_AMOSTRA &a) { a.SetPRECO2(*Currency::parseInvariant(u"9999999.995")); },
         "O valor 9.999.999,9950 não cabe na coluna PRECO2 de T_AMOSTRA, que guarda números de até 7 dígitos antes "
         "da vírgula. Nada foi gravado."},
        {"the largest it keeps", [](TT_AMOSTRA &a) { a.SetPRECO2(*Currency::parseInvariant(u"9999999.99")); }, nullptr},
        {"a NUL in a bounded text",
         [](TT_AMOSTRA &a) { a.SetNOME(QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B")); },
         "O texto da coluna NOME de T_AMOSTRA tem um caractere nulo, que o banco de dados não guarda. Nada foi "
         "gravado."},
        {"a NUL in a long text", [](TT_AMOSTRA &a) { a.SetOBS(QString(QChar(u'\0'))); },
         "O texto da coluna OBS de T_AMOSTRA tem um caractere nulo, que o banco de dados não guarda. Nada foi "
         "gravado."},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Counted anew for each case, because earlier ones leave rows behind: the value accepted,
        // and the ANTES row of each refusal.
        const qint64 antes = db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AMOSTRA")).toLongLong();
        TT_AMOSTRA a;
        k.mudar(a);
        QString dito;
        try {
            m_dao->Insert(a);
        } catch (const Error &e) {
            dito = e.message();
        }
        // `dito` stays empty when nothing is thrown, so an accepted case compares with empty text.
        EXPECT_EQ(dito.toStdString(), std::string(k.dito ? k.dito : ""));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AMOSTRA")).toLongLong(), antes + (k.dito ? 0 : 1));
        if (k.dito) {
            // The same value in an update of a row that exists.
            TT_AMOSTRA b;
            b.SetNOME(QStringLiteral("ANTES"));
            m_dao->Insert(b);
            // This changes only the record in memory. In the NOME case it replaces ANTES there,
            // and the stored row must still say ANTES.
            k.mudar(b);
            EXPECT_THROW(m_dao->Update(b), Error);
            EXPECT_EQ(raw(QStringLiteral("NOME"), b.CODIGO()).toString(), QStringLiteral("ANTES"));
            EXPECT_TRUE(raw(QStringLiteral("PRECO2"), b.CODIGO()).isNull()
                        || raw(QStringLiteral("PRECO2"), b.CODIGO()).toDouble() == 0.0);
        }
    }
}

TEST_P(DaoTest, FindByMissingKeyGivesAnEntityAtItsInitialValues)
{
    // A missing row is neither null nor an exception: the caller tells it by the key, still 0.
    auto e = m_dao->Find(999);
    EXPECT_EQ(e->CODIGO(), 0);
    EXPECT_TRUE(e->NOME().isEmpty());
}

TEST_P(DaoTest, ClauseValuesAreDataNeverSql)
{
    const QString nasty = QStringLiteral("O'Brien\"; DROP TABLE T_AMOSTRA; -- 100% OR 1=1");
    TT_AMOSTRA a;
    // NOME holds 40 characters. The cut drops only the final OR 1=1; the quotes, the semicolons,
    // the comment dashes and the percent sign remain.
    a.SetNOME(nasty.left(40));
    m_dao->Insert(a);
    TT_AMOSTRA other;
    other.SetNOME(QStringLiteral("outro"));
    m_dao->Insert(other);

    orm::TEntityList<TT_AMOSTRA> list;
    m_dao->SQL().Where(QStringLiteral("NOME = :nome")).Param(QStringLiteral("nome"), nasty.left(40)).End().Find(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->NOME(), nasty.left(40));
    // PostgreSQL takes the backslash as an escape, SQLite does not without an ESCAPE clause, so
    // only the table is checked afterwards, not the list.
    m_dao->SQL().Where(QStringLiteral("NOME LIKE :p")).Param(QStringLiteral("p"), QStringLiteral("%100\\%%")).End().Find(list);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_AMOSTRA")).toInt(), 2);
}

TEST_P(DaoTest, FragmentsCannotCarryASecondStatement)
{
    // The fragment is refused as it is added, before any find builds a statement.
    EXPECT_THROW(m_dao->SQL().Where(QStringLiteral("1=1; DELETE FROM T_AMOSTRA")), Error);
    EXPECT_THROW(m_dao->SQL().OrderBy(QStringLiteral("NOME -- x")), Error);
    // A semicolon inside a quoted literal is data and passes.
    EXPECT_NO_THROW(m_dao->SQL().Where(QStringLiteral("NOME <> ';'")));
    // The accepted fragment is still held, as no find has used it.
    m_dao->clauses().clear();
}

TEST_P(DaoTest, ClausesAppendAndAreClearedAfterAFind)
{
    // Inserted out of order, so that the sorting shows, and with QTDE 0 for c alone, so that the
    // filter on 1 leaves a and b.
    for (const char *n : {"b", "a", "c"}) {
        TT_AMOSTRA a;
        a.SetNOME(QString::fromLatin1(n));
        a.SetQTDE(n[0] == 'c' ? 0 : 1);
        m_dao->Insert(a);
    }
    orm::TEntityList<TT_AMOSTRA> list;
    // The second Where brings its own AND: the caller writes the connective between fragments.
    m_dao->SQL()
        .Fields(QStringLiteral("codigo, nome"))
        .Where(QStringLiteral("QTDE = :q"))
        .Where(QStringLiteral("AND NOME <> :n"))
        .Param(QStringLiteral("q"), 1)
        .Param(QStringLiteral("n"), QStringLiteral("z"))
        .OrderBy(QStringLiteral("nome asc"))
        .End()
        .Find(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->NOME(), QStringLiteral("a"));
    EXPECT_EQ(list[1]->NOME(), QStringLiteral("b"));
    EXPECT_TRUE(m_dao->clauses().where().isEmpty());
    // The list held two rows and ends with three, not five: a find replaces its content.
    m_dao->Find(list);
    EXPECT_EQ(list.size(), 3u) << "a find without clauses lists every row";
}

TEST_P(DaoTest, UpdateAfterAReducedFieldListWritesEveryColumn)
{
    TT_AMOSTRA a;
    a.SetNOME(QStringLiteral("x"));
    a.SetQTDE(7);
    a.SetEMISSAO(QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)));
    m_dao->Insert(a);
    orm::TEntityList<TT_AMOSTRA> list;
    // QTDE and EMISSAO are not selected, so the record holds 0 and no date for them. Update writes
    // those too, and the stored 7 and the date are lost. CODIGO has to be selected, as the update
    // finds its row by it.
    m_dao->SQL().Fields(QStringLiteral("CODIGO, NOME")).End().Find(list);
    ASSERT_EQ(list.size(), 1u);
    list[0]->SetNOME(QStringLiteral("y"));
    m_dao->Update(*list[0]);
    auto found = m_dao->Find(a.CODIGO());
    EXPECT_EQ(found->NOME(), QStringLiteral("y"));
    EXPECT_EQ(found->QTDE(), 0);
    EXPECT_FALSE(found->EMISSAO().isValid());
}

TEST_P(DaoTest, AliasMeetsThePropertyIgnoringCase)
{
    TT_AMOSTRA a;
    a.SetNOME(QStringLiteral("n"));
    m_dao->Insert(a);
    db().command(QStringLiteral("UPDATE T_AMOSTRA SET OBS = NULL"));
    orm::TEntityList<TT_AMOSTRA> list;
    // OBS is NULL, so the expression gives '92', and its lower-case alias fills NOME in place of
    // the stored n.
    m_dao->SQL().Fields(QStringLiteral("codigo, %1 nome").arg(dialect().isNull(QStringLiteral("OBS"), QStringLiteral("'92'")))).End().Find(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->NOME(), QStringLiteral("92"));
}

TEST_P(DaoTest, IgnoredPropertyNeverReachesTheTable)
{
    TT_AMOSTRA a;
    a.SetAPAGADO(true);
    m_dao->Insert(a);
    // The column exists, or this query would fail, yet the true set above was not written to it.
    EXPECT_TRUE(raw(QStringLiteral("APAGADO"), a.CODIGO()).isNull());
    EXPECT_FALSE(m_dao->selectSql().contains(QStringLiteral("APAGADO")));
}

TEST_P(DaoTest, PasswordsAreHashedAndSecretsEncryptedAtRest)
{
    TT_AMOSTRA a;
    a.SetSENHA(QStringLiteral("1234"));
    a.SetSEGREDO(QStringLiteral("client-secret"));
    m_dao->Insert(a);
    const QString storedPw = raw(QStringLiteral("SENHA"), a.CODIGO()).toString();
    const QString storedSecret = raw(QStringLiteral("SEGREDO"), a.CODIGO()).toString();
    // The hash cannot be turned back, so a password is checked with verify(); the secret below is
    // encrypted and the find decrypts it.
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("1234"), storedPw));
    EXPECT_TRUE(SecretBox::isEncrypted(storedSecret));
    EXPECT_FALSE(storedSecret.contains(QStringLiteral("secret")));

    auto found = m_dao->Find(a.CODIGO());
    EXPECT_EQ(found->SEGREDO(), QStringLiteral("client-secret"));
    EXPECT_EQ(found->SENHA(), storedPw) << "the hash is what the entity holds";
    m_dao->Update(*found); // an update keeps the hash, it does not hash it again
    EXPECT_EQ(raw(QStringLiteral("SENHA"), a.CODIGO()).toString(), storedPw);
    EXPECT_TRUE(orm::TableDef(TT_AMOSTRA::definition()).columns[TT_AMOSTRA::c_SEGREDO].isHidden());
}

TEST_P(DaoTest, CompositeKeyUpdatesAndDeletesOnlyItsRow)
{
    auto dao = orm::TSimpleDAO<TT_PARES>::New(m_query);
    // Both rows have NUM 10, so a statement that left EMP out of its condition would touch both
    // and return 2.
    for (int emp : {1, 2}) {
        TT_PARES p;
        p.SetEMP(emp);
        p.SetNUM(10);
        p.SetNOME(QStringLiteral("e%1").arg(emp));
        dao->Insert(p);
    }
    // The values follow the order of the key columns, here EMP 2 and NUM 10.
    auto p = dao->FindByKeys({2, 10});
    EXPECT_EQ(p->NOME(), QStringLiteral("e2"));
    p->SetNOME(QStringLiteral("mudou"));
    EXPECT_EQ(dao->update(*p), 1);
    EXPECT_EQ(dao->FindByKeys({1, 10})->NOME(), QStringLiteral("e1"));
    EXPECT_EQ(dao->remove(*p), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_PARES")).toInt(), 1);
    // Find by one integer compares every key column with it.
    TT_PARES same;
    same.SetEMP(5);
    same.SetNUM(5);
    dao->Insert(same);
    // Matches only because EMP and NUM are both 5; the row left with 1 and 10 cannot be found by
    // one integer.
    EXPECT_EQ(dao->Find(5)->EMP(), 5);
}

TEST_P(DaoTest, KeylessTableIsInsertAndFindOnly)
{
    auto dao = orm::TSimpleDAO<TT_SEMCHAVE>::New(m_query);
    TT_SEMCHAVE s;
    s.SetNOME(QStringLiteral("a"));
    dao->Insert(s);
    // The generated number is read back even though the table has no key.
    EXPECT_GT(s.AUTOCOD(), 0);
    // With no key, nothing could limit an update or a delete to one row, so both are refused, as
    // is a find by key.
    EXPECT_THROW(dao->Update(s), Error);
    EXPECT_THROW(dao->Delete(s), Error);
    EXPECT_THROW(dao->Find(1), Error);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SEMCHAVE")).toInt(), 1);
}

TEST_P(DaoTest, DatabaseErrorsReachTheCaller)
{
    TT_AMOSTRA a;
    // One character more than NOME holds. SQLite does not enforce declared text lengths, so the
    // refusal is expected on PostgreSQL alone.
    a.SetNOME(QString(41, u'x'));
    if (isPostgres()) {
        EXPECT_THROW(m_dao->Insert(a), DbError) << "a text wider than its column is refused";
    }
    // A dropped table makes the insert fail on either engine.
    db().command(QStringLiteral("DROP TABLE T_PARES"));
    auto dao = orm::TSimpleDAO<TT_PARES>::New(m_query);
    TT_PARES p;
    EXPECT_THROW(dao->Insert(p), DbError);
}

VX_DB_TEST_SUITE(DaoTest);

} // namespace
