// Merging duplicated customers, salespeople and cities: every column that
// names the origin moves to the destination, the origin goes, and a refusal
// or a failure on the way leaves everything as it was.

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/orm/Unificacao.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "registers/auxiliary/UnificacaoDeCadastros.h"
#include "tests/support/DbFixture.h"
#include "tests/support/NomearEmTudo.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// The moment given to each merge, and so the exact stamp expected on the rows it changes.
const QDateTime Agora(QDate(2026, 5, 4), QTime(10, 30));

// The data holds pairs worth merging: cities 1 and 2 spelled differently, salespeople 5 and 6 with
// one name, customers 10 and 20 with one name. City 3 and salesperson 7 stand apart.
class UnificacaoDeCadastrosTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (1, 'MANAOS', 'AM'), (2, 'MANAUS', 'AM'), "
                     "(3, 'BELEM', 'PA')"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (5, 'JOSE'), (6, 'JOSE'), (7, 'ANA')"_s);
        // Customer 10 names city 1 by code and by text, yet delivers in BELEM, a name that a merge
        // of MANAOS must leave alone. Neither customer has a state on its addresses.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, TIPOCLI, CIDCLI, CIDCOB, CIDENT, CODCIDCLI) VALUES "
                     "(10, 1, 'MARIA SOUZA', 'F', 'MANAOS', 'MANAOS', 'BELEM', 1), "
                     "(20, 1, 'MARIA SOUZA', 'F', 'MANAUS', 'MANAUS', 'MANAUS', 2)"_s);
        // The codes above were written by hand, so the counters are moved past them; a later
        // insert that leaves its code to the database would otherwise collide.
        AlinharIdentidade(db(), u"T_CID"_s, u"AUTOCOD"_s);
        AlinharIdentidade(db(), u"T_VENDE"_s, u"CDVEN"_s);
        AlinharIdentidade(db(), u"T_CLI"_s, u"CDCLI"_s);
    }

    // Writes rows so that the columns referring to the given key hold the value, and returns those
    // columns. The tests then check the returned list instead of a fixed one.
    QList<orm::ColumnRef> nomearEmTudo(const char *tabela, const char *coluna, int valor)
    {
        return NomearEmTudo(db(), tabela, coluna, valor);
    }

    qint64 contar(const QString &sql, const QVariantList &valores = {})
    {
        return db().scalar(sql, valores).toLongLong();
    }
    // Counts the rows naming the value in one column. The number is first turned into that
    // column's own type, taken from the schema, since a code need not be stored as an integer
    // everywhere. The table must be in the base schema and the value must fit the column.
    qint64 contar(const orm::ColumnRef &c, int valor)
    {
        const orm::TableDef &def = EsquemaBase::Tabela(c.table)->definicao(db().dialect());
        const auto v = orm::valueForColumn(def.columns[std::size_t(def.indexOf(c.column))], valor);
        return contar(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(c.table, c.column), {*v});
    }
    // Dates are written in one fixed format, so that the expected text does not depend on how a
    // database returns them; other values are trimmed.
    QStringList linhas(const QString &sql, const QVariantList &valores = {})
    {
        QStringList l;
        QSqlQuery q = db().exec(sql, valores);
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << (q.value(i).typeId() == QMetaType::QDateTime
                               ? q.value(i).toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)
                               : q.value(i).toString().trimmed());
            l << campos.join(u'|');
        }
        return l;
    }
    // Which marked columns still name `valor` (empty: none).
    QString quemNomeia(const QList<orm::ColumnRef> &marcadas, int valor)
    {
        const auto c = orm::firstColumnHolding(db(), TabelasDoBanco(db().dialect()), marcadas, valor);
        return c ? c->table + u"."_s + c->column : QString();
    }
};

TEST_P(UnificacaoDeCadastrosTest, ACustomerNamedEverywhereMovesWhollyOrNotAtAll)
{
    const QList<orm::ColumnRef> marcadas = nomearEmTudo("T_CLI", "CDCLI", 10);
    // The key goes by different names, CDCLI_V, CODCLI or CDCLI. Checking a few known columns also
    // makes sure that the list is not empty, as the loops over it would then prove nothing.
    for (const char *esperada : {"T_VENDAS.CDCLI_V", "T_CHEQUES.CDCLI", "T_REC.CODCLI", "T_NFS.CDCLI",
                                 "T_DEBCRECLI.CDCLI", "T_ORC.CDCLI", "T_OFS.CDCLI", "T_RECEITAS.CODCLI"}) {
        const QStringList partes = QString::fromLatin1(esperada).split(u'.');
        EXPECT_TRUE(orm::listsColumn(marcadas, {partes[0], partes[1]})) << esperada;
    }
    // In this table the meaning of CLIFOR depends on ST: on an exit, S, it names a customer, on an
    // entry, E, a supplier. Both rows hold 10, and just the exit belongs to customer 10.
    db().command(u"INSERT INTO T_MOVEST (CDITEM, ST, CLIFOR) VALUES (1, 'S', 10), (1, 'E', 10)"_s);

    const ResumoDoMovimento resumo = ResumirMovimento(MovimentoDoCliente(db(), 10));
    EXPECT_EQ(resumo.vendas, 1);
    EXPECT_EQ(resumo.cheques, 1);
    EXPECT_EQ(resumo.titulos, 1);
    EXPECT_EQ(resumo.ofs, 1);
    // A lower bound, since this figure gathers the tables without a count of their own.
    EXPECT_GE(resumo.outros, 2) << "budgets, notes, prescriptions, the exit and the rest";
    for (const UsoDoCadastro &u : MovimentoDoCliente(db(), 10))
        EXPECT_FALSE(orm::listsColumn({u.coluna}, {u"T_ENDCLI"_s, u"CDCLI"_s})) << "addresses are the customer's own";

    // A failure at any of the statements leaves everything as it was.
    for (const char *tabela : {"T_MOVEST", "T_VENDAS", "T_ORC", "T_RECEITAS"}) {
        // Breaking the merge at four different tables shows that it is undone from wherever it
        // stops, including the updates already made.
        injectFailure(db(), QString::fromLatin1(tabela), u"UPDATE"_s);
        EXPECT_THROW(UnificarClientes(db(), 10, 20, true, Agora), Error) << tabela;
        // Removed before the checks, so that the next round fails at its own table and the final
        // merge can run.
        removeInjectedFailure(db(), QString::fromLatin1(tabela));
        for (const orm::ColumnRef &c : marcadas)
            EXPECT_GE(contar(c, 10), 1) << tabela << ": " << c.table.toStdString() << "." << c.column.toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CLIFOR = 10 AND ST = 'S'"_s), 1) << tabela;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CLI WHERE CDCLI = 10"_s), 1) << tabela;
    }

    // The true asks for the origin to be deleted once its references have moved.
    UnificarClientes(db(), 10, 20, true, Agora);
    EXPECT_EQ(quemNomeia(marcadas, 10), QString());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CLI WHERE CDCLI = 10"_s), 0);
    // Zero for both codes: the addresses were deleted with the origin and not handed to customer
    // 20.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ENDCLI WHERE CDCLI IN (10, 20)"_s), 0) << "the origin's addresses went";
    EXPECT_EQ(linhas(u"SELECT ST, CLIFOR FROM T_MOVEST ORDER BY ST"_s), (QStringList{u"E|10"_s, u"S|20"_s}))
        << "an entry names a supplier and stays";
    // Moved sales and budgets are stamped with the moment of the merge.
    EXPECT_EQ(linhas(u"SELECT DTSTAT_V FROM T_VENDAS WHERE CDCLI_V = 20"_s), QStringList{u"2026-05-04 10:30:00"_s});
    EXPECT_EQ(linhas(u"SELECT DTALTORC FROM T_ORC WHERE CDCLI = 20"_s), QStringList{u"2026-05-04 10:30:00"_s});
    // Having no trace of 10 is not enough, as deleted rows would give that too; each moved column
    // must now name 20. The address table is the exception, its rows having gone.
    for (const orm::ColumnRef &c : marcadas)
        if (!orm::listsColumn({c}, {u"T_ENDCLI"_s, u"CDCLI"_s}))
            EXPECT_GE(contar(c, 20), 1) << c.table.toStdString() << "." << c.column.toStdString();
}

TEST_P(UnificacaoDeCadastrosTest, AKeptOriginKeepsOnlyItsAddresses)
{
    const QList<orm::ColumnRef> marcadas = nomearEmTudo("T_CLI", "CDCLI", 10);
    // With false the origin's row stays, and its address with it.
    UnificarClientes(db(), 10, 20, false, Agora);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CLI WHERE CDCLI = 10"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ENDCLI WHERE CDCLI = 10"_s), 1);
    // The address still names customer 10 but does not count as movement, so the list is empty.
    EXPECT_EQ(MovimentoDoCliente(db(), 10).size(), 0);
    EXPECT_GE(contar(u"SELECT COUNT(*) FROM T_VENDAS WHERE CDCLI_V = 20"_s), 1);
}

TEST_P(UnificacaoDeCadastrosTest, NamesakeSalespeopleMergeByCode)
{
    // The list is ordered by name: ANA comes first although her code, 7, is the highest.
    EXPECT_EQ(VendedoresUnificaveis(db()).size(), 3);
    EXPECT_EQ(VendedoresUnificaveis(db()).first().texto, u"ANA"_s);
    const QList<orm::ColumnRef> marcadas = nomearEmTudo("T_VENDE", "CDVEN", 6);
    for (const char *esperada : {"T_VENDAS.CDVEN_V", "T_CLI.CODVENCLI", "T_USERS.CDVEN", "T_ITSVEN.CDVEN_IV"}) {
        const QStringList partes = QString::fromLatin1(esperada).split(u'.');
        EXPECT_TRUE(orm::listsColumn(marcadas, {partes[0], partes[1]})) << esperada;
    }
    // The sale checked below lies in another table than the failing one, so it shows that the
    // whole merge was taken back.
    injectFailure(db(), u"T_ITSVEN"_s, u"UPDATE"_s);
    EXPECT_THROW(UnificarVendedores(db(), 6, 5, Agora), Error);
    removeInjectedFailure(db(), u"T_ITSVEN"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS WHERE CDVEN_V = 6"_s), 1);

    UnificarVendedores(db(), 6, 5, Agora);
    EXPECT_EQ(quemNomeia(marcadas, 6), QString());
    // Of the two namesakes just the destination remains.
    EXPECT_EQ(linhas(u"SELECT CDVEN FROM T_VENDE WHERE DEVEN = 'JOSE'"_s), QStringList{u"5"_s});
    EXPECT_EQ(linhas(u"SELECT DTSTAT_V FROM T_VENDAS WHERE CDVEN_V = 5"_s), QStringList{u"2026-05-04 10:30:00"_s});
}

TEST_P(UnificacaoDeCadastrosTest, ACityMovesItsCodesAndItsNameOnCustomers)
{
    // Cities are shown with their state, which tells namesakes apart, and are ordered by name.
    EXPECT_EQ(CidadesUnificaveis(db()).first().texto, u"BELEM - PA"_s);
    const QList<orm::ColumnRef> marcadas = nomearEmTudo("T_CID", "AUTOCOD", 1);
    for (const char *esperada : {"T_CLI.CODCIDCLI", "T_BAI.CODCID", "T_FOR.CDCIDADE"}) {
        const QStringList partes = QString::fromLatin1(esperada).split(u'.');
        EXPECT_TRUE(orm::listsColumn(marcadas, {partes[0], partes[1]})) << esperada;
    }
    // The failure comes while districts are being moved; the customers' city names, which are text
    // and not codes, must be back as they were too.
    injectFailure(db(), u"T_BAI"_s, u"UPDATE"_s);
    EXPECT_THROW(UnificarCidades(db(), 1, 2, Agora), Error);
    removeInjectedFailure(db(), u"T_BAI"_s);
    EXPECT_EQ(linhas(u"SELECT CIDCLI, CIDCOB, CIDENT FROM T_CLI WHERE CDCLI = 10"_s),
              QStringList{u"MANAOS|MANAOS|BELEM"_s});

    // Namesakes in other states: a customer of Pará whose town is also
    // spelled MANAOS, and one of Amazonas billed at such a town in Pará.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, TIPOCLI, CIDCLI, ESTCLI, CIDCOB, ESTCOB, CIDENT, ESTENT) "
                 "VALUES (30, 1, 'JOAO', 'F', 'MANAOS', 'PA', 'MANAOS', 'PA', 'MANAOS', 'pa'), "
                 "(40, 1, 'ANA', 'F', 'MANAOS', 'am ', 'MANAOS', 'PA', 'MANAOS', 'AM')"_s);
    // Beyond moving the code, this merge rewrites the city's name on each of a customer's three
    // addresses, provided that the address's state agrees with the origin city's or is missing.
    UnificarCidades(db(), 1, 2, Agora);
    EXPECT_EQ(quemNomeia(marcadas, 1), QString());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CID WHERE AUTOCOD = 1"_s), 0);
    // The two MANAOS become MANAUS, BELEM stays, the code goes from 1 to 2 and the customer gets
    // the merge's stamp.
    EXPECT_EQ(linhas(u"SELECT CIDCLI, CIDCOB, CIDENT, CODCIDCLI, DATAULTALT FROM T_CLI WHERE CDCLI = 10"_s),
              QStringList{u"MANAUS|MANAUS|BELEM|2|2026-05-04 10:30:00"_s})
        << "no state on the address: the name is all it has";
    // The lower-case 'pa' on the delivery address is still another state and does not pass for a
    // missing one.
    EXPECT_EQ(linhas(u"SELECT CIDCLI, CIDCOB, CIDENT FROM T_CLI WHERE CDCLI = 30"_s),
              QStringList{u"MANAOS|MANAOS|MANAOS"_s})
        << "another state's town keeps its name";
    // The state 'am ' matches AM in spite of case and trailing space, so the first name changes;
    // the billing address in PA keeps its own.
    EXPECT_EQ(linhas(u"SELECT CIDCLI, CIDCOB, CIDENT FROM T_CLI WHERE CDCLI = 40"_s),
              QStringList{u"MANAUS|MANAOS|MANAUS"_s})
        << "each address by its own state";
}

TEST_P(UnificacaoDeCadastrosTest, RefusalsChangeNothing)
{
    // One sale naming both a customer and a salesperson used as origins below, so that a reference
    // moved by a refused merge would show.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDCLI_V, CDVEN_V) VALUES (1, 10, 6)"_s);
    struct Caso
    {
        const char *nome;
        // The calls are stored and run later, one at a time inside the loop, so that each refusal
        // can be caught and compared on its own.
        std::function<void()> unificar;
        const char *mensagem;
    };
    // A destination of 0, nothing chosen, gets the same message as a code that does not exist; a
    // missing origin has a text of its own.
    const Caso casos[] = {
        {"same customer", [&] { UnificarClientes(db(), 10, 10, true, Agora); }, "O destino não pode ser o mesmo de origem!"},
        {"no destination", [&] { UnificarClientes(db(), 10, 0, true, Agora); }, "O destino 0 não existe: nada foi alterado."},
        {"missing customer", [&] { UnificarClientes(db(), 10, 99, true, Agora); }, "O destino 99 não existe: nada foi alterado."},
        {"missing origin", [&] { UnificarClientes(db(), 98, 20, true, Agora); }, "A origem 98 não existe mais: nada foi alterado."},
        {"same salesperson", [&] { UnificarVendedores(db(), 6, 6, Agora); }, "O destino não pode ser o mesmo de origem!"},
        {"missing salesperson", [&] { UnificarVendedores(db(), 6, 99, Agora); }, "O destino 99 não existe: nada foi alterado."},
        {"same city", [&] { UnificarCidades(db(), 1, 1, Agora); }, "O destino não pode ser o mesmo de origem!"},
        {"missing city", [&] { UnificarCidades(db(), 1, 99, Agora); }, "O destino 99 não existe: nada foi alterado."},
    };
    for (const Caso &c : casos) {
        // Caught by hand because the message is compared as well as the type; a merge that goes
        // through without throwing is reported as a failure of its case.
        try {
            c.unificar();
            ADD_FAILURE() << c.nome;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem)) << c.nome;
        }
    }
    // Checked once after the whole table of cases, so a change left by any of them would show
    // here.
    EXPECT_EQ(linhas(u"SELECT CDCLI_V, CDVEN_V FROM T_VENDAS"_s), QStringList{u"10|6"_s});
    EXPECT_EQ(linhas(u"SELECT CIDCLI FROM T_CLI ORDER BY CDCLI"_s), (QStringList{u"MANAOS"_s, u"MANAUS"_s}));
    // Two customers, three salespeople and three cities, as SetUp wrote them: no refusal deleted
    // its origin.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CLI"_s) + contar(u"SELECT COUNT(*) FROM T_VENDE"_s)
                  + contar(u"SELECT COUNT(*) FROM T_CID"_s),
              2 + 3 + 3);
}

VX_DB_TEST_SUITE(UnificacaoDeCadastrosTest);

} // namespace
} // namespace vx::test
