#include "core/db/Session.h"
#include "core/entities/Tables.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/Visoes.h"
#include "core/orm/Ddl.h"
#include "tests/support/DbFixture.h"

#include <QSqlRecord>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// The percentages of a sale line (cost, taxes and credits over the line's
// net amount) are worked out when read. Databases made when they were
// stored columns move to that form at their next login and read the same
// values, on the table where the engine can and through the views.
const QStringList Percentuais = {"PerCrdIcms", "PercPISCOF", "PercCOper", "PercTribFed", "PercIcms", "PercCusto"};

struct Linha
{
    const char *caso;
    int produto;  // 10 a product, 11 a service
    const char *servicoNaLinha, *preco, *desconto, *quantidade, *st;
    const char *percCusto;  // worked out by hand; nullptr: NULL
};

// Each line also carries CredIcms 1, PisCofins 2, CustOp 0.5, TribFed 3,
// Icms 1.8 and a unit cost of 4.
const Linha Linhas[] = {
    {"sold, 10 % off", 10, "N", "10", "10", "2", "S", "44.4444"},
    {"returned", 10, "N", "10", "10", "2", "E", "-44.4444"},
    {"service line", 10, "S", "10", "0", "1", "S", "0.0000"},
    {"service product", 11, "N", "10", "0", "1", "S", "40.0000"},
    {"zero price", 10, "N", "0", "0", "3", "S", "0.0000"},
    {"whole price off", 10, "N", "10", "100", "1", "S", "0.0000"},
    {"neither sold nor returned", 10, "N", "10", "0", "1", nullptr, "0.0000"},
    {"line flag unset, odd discount", 10, nullptr, "7.77", "33.3333", "3", "S", "77.2200"},
    {"no discount given", 10, "N", "10", nullptr, "1", "S", nullptr},
};

class ComputedColumnsTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            atualizar();
    }

    // The login's migration.
    void atualizar()
    {
        OpcoesDaAtualizacao o;
        AtualizarEstruturaDoBanco(db(), o);
    }

    // Hidden kind of each percentage on SQLite (2 virtual, 3 stored); on
    // PostgreSQL whether the table has the column.
    QStringList formaNoBanco()
    {
        QStringList out;
        for (const QString &c : Percentuais) {
            if (isPostgres())
                out << (db().scalar(u"SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                                    u"current_schema() AND table_name = 't_itsven' AND column_name = lower(?)"_s,
                                    {c})
                                .toInt()
                            ? u"coluna"_s
                            : u"sem coluna"_s);
            else
                out << db().scalar(u"SELECT hidden FROM pragma_table_xinfo('T_ITSVEN') WHERE lower(name) = lower(?)"_s,
                                   {c})
                           .toString();
        }
        return out;
    }

    // The table as databases made while the percentages were stored have it.
    void comColunasGuardadas()
    {
        for (auto it = VisoesDoEsquema().rbegin(); it != VisoesDoEsquema().rend(); ++it)
            db().command(RemoverVisao(*it, dialect()));
        const TabelaDoEsquema *t = EsquemaBase::Tabela(u"T_ITSVEN"_s);
        ASSERT_NE(t, nullptr);
        if (isPostgres()) {
            const orm::TableDef *entidade = nullptr;
            for (const orm::TableDef *e : entities::allTables())
                if (e->tableName().compare(u"T_ITSVEN"_s, Qt::CaseInsensitive) == 0 && !e->isSecondary())
                    entidade = e;
            ASSERT_NE(entidade, nullptr);
            for (const QString &nome : Percentuais) {
                db().command(u"DROP FUNCTION %1(t_itsven)"_s.arg(nome.toLower()));
                for (const orm::ColumnDef &c : entidade->schemaColumns)
                    if (c.bareColumnName() == nome)
                        db().command(orm::Ddl::addColumn(*entidade, c, dialect()));
            }
        } else {
            QString criar = t->criar(dialect());
            ASSERT_EQ(criar.count(u") VIRTUAL"_s), Percentuais.size());
            criar.replace(u") VIRTUAL"_s, u") STORED"_s);
            db().command(u"DROP TABLE T_ITSVEN"_s);
            db().command(criar);
        }
        for (const DefinicaoDeVisao &v : VisoesDoEsquema())
            db().command(CriarVisao(v, dialect()));
    }

    void inserirLinhas()
    {
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'LOJA')"_s);
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, SERVICOSN) VALUES (10, 1, 'ARROZ', 'UN', "
                     u"'N'), (11, 1, 'INSTALACAO', 'UN', 'S')"_s);
        int n = 0;
        for (const Linha &l : Linhas) {
            ++n;
            db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STATUS_V, RESTRINGE_V) VALUES (?, 1, 'E', 'N')"_s,
                         {n});
            auto valor = [](const char *v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
            db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, SERVICOSN_IV, "
                         u"PRECPRA_IV, PERDES_IV, QTDESOL_IV, ST, CREDICMS, PISCOFINS, CUSTOP, TRIBFED, ICMS, CUSTO_IV) "
                         u"VALUES (?, ?, 1, 1, ?, 1, ?, ?, ?, ?, ?, 1, 2, 0.5, 3, 1.8, 4)"_s,
                         {n, n, l.produto, valor(l.servicoNaLinha), valor(l.preco), valor(l.desconto),
                          valor(l.quantidade), valor(l.st)});
        }
    }

    static QString texto(const QVariant &v)
    {
        return v.isNull() ? u"NULL"_s : QString::number(v.toDouble(), 'f', 4);
    }

    // The rows of a query, one text per row.
    QStringList linhas(const QString &sql)
    {
        QSqlQuery q = db().exec(sql);
        QStringList out;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << texto(q.value(i));
            out << campos.join(u'|');
        }
        return out;
    }

    // The percentages read from the table: the columns where the table has
    // them, else the functions of the row.
    QStringList daTabela()
    {
        QStringList c;
        for (const QString &p : Percentuais)
            c << u"i."_s + p;
        return linhas(u"SELECT %1 FROM T_ITSVEN i ORDER BY i.REGISTRO"_s.arg(c.join(u", "_s)));
    }

    QStringList daVisao()
    {
        return linhas(u"SELECT PerCrdIcms, PercPISCOF, PercCOper, PercTribFed, PercIcms FROM v_fatgeral ORDER BY "
                      u"nrven_v"_s);
    }

    // The line's own columns, all of them.
    QStringList baseDasLinhas()
    {
        return linhas(u"SELECT REGISTRO, NRVEN_IV, CDITEM_IV, PRECPRA_IV, PERDES_IV, QTDESOL_IV, CREDICMS, PISCOFINS, "
                      u"CUSTOP, TRIBFED, ICMS, CUSTO_IV FROM T_ITSVEN ORDER BY REGISTRO"_s);
    }
};

TEST_P(ComputedColumnsTest, ANewDatabaseWorksThePercentagesOutWhenRead)
{
    const QStringList esperada(Percentuais.size(), isPostgres() ? u"sem coluna"_s : u"2"_s);
    EXPECT_EQ(formaNoBanco(), esperada);
    inserirLinhas();
    QStringList custo;
    for (const Linha &l : Linhas)
        custo << (l.percCusto ? QString::fromLatin1(l.percCusto) : u"NULL"_s);
    EXPECT_EQ(linhas(u"SELECT i.PercCusto FROM T_ITSVEN i ORDER BY i.REGISTRO"_s), custo);
}

TEST_P(ComputedColumnsTest, ADatabaseThatStoredThemMovesAndReadsTheSameValues)
{
    comColunasGuardadas();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(formaNoBanco(), QStringList(Percentuais.size(), isPostgres() ? u"coluna"_s : u"3"_s));
    inserirLinhas();
    const QStringList guardados = daTabela();
    const QStringList base = baseDasLinhas();
    ASSERT_EQ(guardados.size(), std::size(Linhas));

    // The reports leave a service product's percentages but the operating
    // cost's at zero (the last column, the cost, is the view's own and not
    // compared here).
    QStringList naVisao;
    for (qsizetype i = 0; i < guardados.size(); ++i) {
        QStringList campos = guardados.at(i).split(u'|');
        campos.removeLast();
        if (Linhas[i].produto == 11)
            for (qsizetype c = 0; c < campos.size(); ++c)
                if (Percentuais.at(c) != u"PercCOper"_s)
                    campos[c] = u"0.0000"_s;
        naVisao << campos.join(u'|');
    }
    EXPECT_EQ(daVisao(), naVisao);

    atualizar();

    EXPECT_EQ(formaNoBanco(), QStringList(Percentuais.size(), isPostgres() ? u"sem coluna"_s : u"2"_s));
    EXPECT_EQ(baseDasLinhas(), base);
    EXPECT_EQ(daTabela(), guardados);
    EXPECT_EQ(daVisao(), naVisao);

    // A later login finds nothing to move and keeps it so.
    atualizar();
    EXPECT_EQ(daTabela(), guardados);
    EXPECT_EQ(daVisao(), naVisao);
}

VX_DB_TEST_SUITE(ComputedColumnsTest);

} // namespace
