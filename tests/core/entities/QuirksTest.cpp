/*
 * Checks entity behaviours that a plain copy of columns would not give, against a real database.
 * The fixture creates the tables and sets the main connection, the tests take typed DAOs that
 * share m_query, and raw SQL through db() plants values or looks at what was stored, past the
 * classes' own conversions. Getters that ask the database use that main connection, which
 * TearDown() takes away again.
 */
#include "core/entities/Entidade/TT_COLETA.h"
#include "core/entities/Entidades/TT_COLETA.h"
#include "core/entities/TRegras_Transicao_Reforma.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_DI.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_FPGTO.h"
#include "core/entities/TT_FPGTO2.h"
#include "core/entities/TT_ITNFS.h"
#include "core/entities/TT_OBSAGUP.h"
#include "core/entities/TT_UF.h"
#include "core/entities/TV_ORDEMDEPAGAMENTO.h"
#include "core/entities/compras/TT_PEDCMP.h"
#include "core/entities/recebimento/TT_PEDCMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "tests/core/entities/EntityDb.h"

#include <QSqlQuery>

using namespace vx;
using orm::TSimpleDAO;

namespace {

class EntityQuirks : public test::EntityDbTest
{
protected:
    // Makes a new DAO on each call, all on the fixture's one query object. m_query is filled in by
    // semear(), so this is for test bodies, not for constructors.
    template<typename T>
    std::shared_ptr<TSimpleDAO<T>> dao()
    {
        return TSimpleDAO<T>::New(m_query);
    }
    // Raw SQL lets the test choose CDFPG itself, which matters where the outcome depends on which
    // code is found.
    void addCondition(int code, const QString &description)
    {
        db().command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (?, ?)"), {code, description});
    }
};

// The property is text while the column is a number, so "6" is stored as 6. NULL and 5 are planted
// by SQL because the setter would not let them through; both read back as "4".
TEST_P(EntityQuirks, CompanyDigitsColumnHoldsFourOrSix)
{
    auto d = dao<TT_EMP>();
    TT_EMP e;
    e.SetDEEMP(QStringLiteral("LOJA"));
    e.SetLERBARRASMOD2DIGITOS(QStringLiteral("6"));
    d->Insert(e);
    EXPECT_GT(e.CDEMP(), 0) << "the new key is read back";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT LERBARRASMOD2DIGITOS FROM T_EMP")).toInt(), 6);
    db().command(QStringLiteral("UPDATE T_EMP SET LERBARRASMOD2DIGITOS = NULL"));
    EXPECT_EQ(d->Find(e.CDEMP())->LERBARRASMOD2DIGITOS(), QStringLiteral("4"));
    db().command(QStringLiteral("UPDATE T_EMP SET LERBARRASMOD2DIGITOS = 5"));
    EXPECT_EQ(d->Find(e.CDEMP())->LERBARRASMOD2DIGITOS(), QStringLiteral("4"));
}

TEST_P(EntityQuirks, InvoiceItemPriceKeepsSixDecimalsInTheTable)
{
    auto d = dao<TT_ITNFS>();
    TT_ITNFS it;
    it.SetPRECO(1.2345678);
    d->Insert(it);
    // Truncated, not rounded: 1.2345678 gives 1.234567, where rounding would give 1.234568.
    EXPECT_DOUBLE_EQ(d->Find(it.SEQ())->PRECO(), 1.234567);
    // PostgreSQL rounds 9.9999999 to the column's six decimals at the UPDATE, so 10.0 is already
    // stored. SQLite keeps the digits as given, and the entity cuts them to 9.999999 when the row
    // is read.
    db().command(QStringLiteral("UPDATE T_ITNFS SET PRECO = 9.9999999"));
    EXPECT_DOUBLE_EQ(d->Find(it.SEQ())->PRECO(), isPostgres() ? 10.0 : 9.999999)
        << "the column keeps six decimals; what it holds is truncated on the way in";
}

TEST_P(EntityQuirks, CashSaleConditionIsAskedOfTheDatabase)
{
    TT_CONFIG cfg;
    EXPECT_EQ(cfg.CODVENDAAVISTA(), 0) << "no condition yet";
    addCondition(7, QStringLiteral("30 DIAS AVista"));
    // Codes 7 and 3 both count as cash sale, in spite of differing case and spacing. 7 goes in
    // first, so taking the first inserted row would fail the check for 3.
    addCondition(3, QStringLiteral(" A VISTA"));
    addCondition(9, QStringLiteral("30/60"));
    cfg.SetCODVENDAAVISTA(9);
    EXPECT_EQ(cfg.CODVENDAAVISTA(), 3) << "the assigned value is never returned";

    auto d = dao<TT_CONFIG>();
    d->Insert(cfg);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CODVENDAAVISTA FROM T_CONFIG")).toInt(), 3);
    // Condition 3 stops matching while T_CONFIG still holds 3. The update has to ask again and
    // write 7, not carry the loaded code over.
    db().command(QStringLiteral("UPDATE T_FPGTO SET DEFPG = '30/60/90' WHERE CDFPG = 3"));
    auto loaded = d->Find(cfg.AUTOCOD());
    d->Update(*loaded);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CODVENDAAVISTA FROM T_CONFIG")).toInt(), 7)
        << "a save writes the newly computed code";
}

// Without a key there is nothing to pick out one row by, so both calls must throw rather than
// touch the whole table. Insert needs no key and works.
TEST_P(EntityQuirks, KeylessTablesAreNeverUpdatedOrDeleted)
{
    auto d = dao<TT_OBSAGUP>();
    TT_OBSAGUP o;
    d->Insert(o);
    EXPECT_THROW(d->Update(o), Error);
    EXPECT_THROW(d->Delete(o), Error);
}

// Two classes map T_PEDCMP, and the receiving one must not disturb the authorisation columns the
// purchasing one writes. The row is written by one, updated by the other and read by the first
// again.
TEST_P(EntityQuirks, GoodsReceiptClassLeavesTheAuthorisationAlone)
{
    compras::TT_PEDCMP full;
    full.SetAutorizado(QStringLiteral("S"));
    full.SetUsuAutoriz(QStringLiteral("ANA"));
    full.SetDataAutoriz(QDateTime(QDate(2024, 4, 2), QTime(9, 0)));
    dao<compras::TT_PEDCMP>()->Insert(full);

    auto receipt = dao<recebimento::TT_PEDCMP>();
    auto order = receipt->Find(full.NRREQ());
    // Find() hands back an empty record when no row matches, so the key is compared before the
    // record is changed and saved.
    ASSERT_EQ(order->NRREQ(), full.NRREQ());
    order->SetOBS2(QStringLiteral("recebido"));
    receipt->Update(*order);
    auto again = dao<compras::TT_PEDCMP>()->Find(full.NRREQ());
    EXPECT_EQ(again->Autorizado(), QStringLiteral("S"));
    EXPECT_EQ(again->UsuAutoriz(), QStringLiteral("ANA"));
    EXPECT_EQ(again->OBS2(), QStringLiteral("recebido"));

    recebimento::TT_PEDCMP fresh;
    receipt->Insert(fresh);
    // NULL, not an empty string, shows that the insert gave the column no value.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Autorizado FROM T_PEDCMP WHERE NRREQ = ?"), {fresh.NRREQ()}).isNull());
}

// DESC is an SQL keyword, so the column name has to be quoted in every statement. The DAO does
// this in the SQL it builds; text given to Where() carries its own quotes.
TEST_P(EntityQuirks, ReservedColumnNameIsAlwaysQuoted)
{
    auto d = dao<TT_UF>();
    TT_UF uf;
    uf.SetUF(QStringLiteral("AM"));
    uf.SetDESC(QStringLiteral("Amazonas"));
    d->Insert(uf);
    auto found = d->Find(uf.CDUF());
    EXPECT_EQ(found->DESC(), QStringLiteral("Amazonas"));
    EXPECT_TRUE(d->selectSql().contains(QStringLiteral("\"DESC\"")));
    orm::TEntityList<TT_UF> list;
    d->SQL().Where(QStringLiteral("\"DESC\" = :d")).Param(QStringLiteral("d"), QStringLiteral("Amazonas")).End().Find(list);
    EXPECT_EQ(list.size(), 1u);
}

TEST_P(EntityQuirks, ImportDeclarationKeyIsNamedInItsOwnCase)
{
    auto d = dao<TT_DI>();
    TT_DI di;
    di.SetCODNF(12);
    d->Insert(di);
    EXPECT_GT(di.AUTOCOD(), 0);
    EXPECT_EQ(d->Find(di.AUTOCOD())->CODNF(), 12);
}

TEST_P(EntityQuirks, PaymentOrderViewMatchesBothKeyColumns)
{
    // The view belongs to the schema; a table of its columns stands in for it.
    orm::TableDef standIn = TV_ORDEMDEPAGAMENTO::definition();
    // Assigning the flags replaces those of the copied definition, so the table is created without
    // a unique key. The DAO below still works from the class's own definition.
    standIn.flags = orm::TableFlag::KeyNotUnique;
    db().command(orm::Ddl::createTable(standIn, dialect()));
    db().command(QStringLiteral("INSERT INTO V_ORDEMDEPAGAMENTO (SEQ, TIPO, NRDOC) VALUES (5, 'PG', 'pagar'), "
                                "(5, 'RC', 'receber')"));
    auto d = dao<TV_ORDEMDEPAGAMENTO>();
    // Both rows have SEQ 5 and only TIPO tells them apart; the values are given in the order SEQ,
    // TIPO.
    auto rc = d->FindByKeys({5, QStringLiteral("RC")});
    EXPECT_EQ(rc->NRDOC(), QStringLiteral("receber"));
    rc->SetNRDOC(QStringLiteral("mudou"));
    // The lower-case update() and remove() return the number of rows touched. Matching on SEQ
    // alone would give 2 and overwrite 'pagar' too.
    EXPECT_EQ(d->update(*rc), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NRDOC FROM V_ORDEMDEPAGAMENTO WHERE TIPO = 'PG'")).toString(),
              QStringLiteral("pagar"));
    EXPECT_EQ(d->remove(*rc), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM V_ORDEMDEPAGAMENTO")).toInt(), 1);
}

TEST_P(EntityQuirks, InstallmentsAreListedByTheirCondition)
{
    for (int days : {30, 60, 90})
        db().command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO) VALUES (4, ?)"), {days});
    // A row of another condition, which the filter on 4 must leave out of the list.
    db().command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO) VALUES (5, 15)"));
    auto d = dao<TT_FPGTO2>();
    orm::TEntityList<TT_FPGTO2> list;
    d->SQL().Where(QStringLiteral("CDFPGTO = :c")).Param(QStringLiteral("c"), 4).OrderBy(QStringLiteral("DIASVENCTO")).End().Find(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2]->DIASVENCTO(), 90);
    // No row has key -1; the result is still a usable object, with its fields at zero.
    auto none = d->Find(-1);
    EXPECT_EQ(none->CDFPGTO(), 0);
    EXPECT_EQ(none->DIASVENCTO(), 0);
}

// The table has the column, but the DAO neither selects nor writes it: true in memory leaves NULL
// in the row, and a fresh find gives false.
TEST_P(EntityQuirks, CustomerDeletedMarkNeverReachesTheTable)
{
    auto d = dao<TT_CLI>();
    TT_CLI c;
    c.SetISDELETED(true);
    d->Insert(c);
    EXPECT_FALSE(d->selectSql().contains(QStringLiteral("ISDELETED")));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT ISDELETED FROM T_CLI")).isNull());
    EXPECT_FALSE(d->Find(c.CDCLI())->ISDELETED());
}

TEST_P(EntityQuirks, EstimatedTotalRateIsComputedByTheDatabase)
{
    db().command(QStringLiteral("INSERT INTO Regras_Transicao_Reforma (cClassTrib, Ano, Aliq_IBS, Aliq_CBS) "
                                "VALUES ('000001', 2027, 0.1, 8.8)"));
    orm::TEntityList<TRegras_Transicao_Reforma> list;
    dao<TRegras_Transicao_Reforma>()->Find(list);
    ASSERT_EQ(list.size(), 1u);
    // The INSERT names no total, so the value comes from the engine: 0.1 + 8.8 = 8.9, which is
    // 89000 in Currency's raw units of a ten-thousandth.
    EXPECT_EQ(list[0]->Aliq_Total_Estimada().raw(), 89000);
}

// Either class must see what the other saved: the row is inserted through one, changed through the
// other and read through the first.
TEST_P(EntityQuirks, BothCollectionClassesReachTheSameRow)
{
    Entidade::TT_COLETA a;
    a.SetST(QStringLiteral("A"));
    dao<Entidade::TT_COLETA>()->Insert(a);
    auto b = dao<Entidades::TT_COLETA>()->Find(a.CDCOLETA());
    EXPECT_EQ(b->CDCOLETA(), a.CDCOLETA());
    b->SetST(QStringLiteral("Q"));
    dao<Entidades::TT_COLETA>()->Update(*b);
    EXPECT_EQ(dao<Entidade::TT_COLETA>()->Find(a.CDCOLETA())->ST(), QStringLiteral("Q"));
}

// Parameterised tests run only once their suite is instantiated, so new TEST_P cases of this
// fixture depend on this line.
VX_DB_TEST_SUITE(EntityQuirks);

} // namespace
