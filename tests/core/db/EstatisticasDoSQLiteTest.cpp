#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

#include <QSqlQuery>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// The search tables' statistics: which rows the correction takes (the
// small row counts of the rowid tables FTS5 keeps beside each full-text
// table, and only those), that the question asked before it and its count
// folded into another statement say so exactly, and that nothing is left
// for either after it.
class EstatisticasDoSQLiteTest : public test::DbTest
{
protected:
    // Every statistics row, as "table|index|stat", in order; none when the
    // database was never analysed.
    QStringList linhas()
    {
        QStringList r;
        if (db().scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"_s).toInt() == 0)
            return r;
        QSqlQuery q = db().exec(u"SELECT tbl || '|' || coalesce(idx, '') || '|' || stat FROM sqlite_stat1"_s);
        while (q.next())
            r << q.value(0).toString();
        r.sort();
        return r;
    }
};

// Two rows in a full-text table: ANALYZE records none of an empty table.
void busca(Session &s, const QString &nome, const QString &opcoes = {})
{
    s.command(u"CREATE VIRTUAL TABLE %1 USING fts5(texto%2)"_s.arg(nome, opcoes));
    for (int i = 1; i <= 2; ++i)
        s.command(u"INSERT INTO %1 (rowid, texto) VALUES (?, 'caneta azul')"_s.arg(nome), {i});
}

void tabelaSemIndice(Session &s, const QString &nome)
{
    s.command(u"CREATE TABLE %1 (texto VARCHAR(20))"_s.arg(nome));
    s.command(u"INSERT INTO %1 VALUES ('a'), ('b'), ('c')"_s.arg(nome));
}

enum class Analise { Nenhuma, SoOAnalyze, ComACorrecao };

struct Caso
{
    const char *nome;
    void (*tabelas)(Session &);
    Analise analise;
    // The rows the correction takes, by table; the rest stay as they are.
    QStringList corrigidas;
    // Run after the analysis, on what it recorded.
    const char *depois = nullptr;
};

const Caso casos[] = {
    {"nunca_analisada", [](Session &s) { busca(s, u"t_busca"_s); }, Analise::Nenhuma, {}},
    {"analisada_e_corrigida",
     [](Session &s) {
         busca(s, u"t_busca"_s);
         tabelaSemIndice(s, u"t_notas"_s);
     },
     Analise::ComACorrecao, {}},
    {"tabelas_da_busca_pequenas", [](Session &s) { busca(s, u"t_busca"_s); }, Analise::SoOAnalyze,
     {u"t_busca_content"_s, u"t_busca_data"_s, u"t_busca_docsize"_s}},
    {"busca_sem_conteudo_proprio", [](Session &s) { busca(s, u"t_busca"_s, u", content = ''"_s); }, Analise::SoOAnalyze,
     {u"t_busca_data"_s, u"t_busca_docsize"_s}},
    {"busca_escrita_em_maiusculas",
     [](Session &s) {
         s.command(u"CREATE VIRTUAL TABLE T_BUSCA USING FTS5(texto)"_s);
         s.command(u"INSERT INTO T_BUSCA (texto) VALUES ('caneta'), ('lápis')"_s);
     },
     Analise::SoOAnalyze, {u"T_BUSCA_content"_s, u"T_BUSCA_data"_s, u"T_BUSCA_docsize"_s}},
    {"tabelas_comuns_sem_indice",
     [](Session &s) {
         tabelaSemIndice(s, u"t_notas"_s);
         // Named as a search's table is, of a full-text table that is not there.
         tabelaSemIndice(s, u"t_notas_data"_s);
         tabelaSemIndice(s, u"t_caixa_docsize"_s);
     },
     Analise::SoOAnalyze, {}},
    {"busca_entre_tabelas_comuns",
     [](Session &s) {
         busca(s, u"t_busca"_s);
         tabelaSemIndice(s, u"t_busca2_data"_s);
         tabelaSemIndice(s, u"t_notas_content"_s);
     },
     Analise::SoOAnalyze, {u"t_busca_content"_s, u"t_busca_data"_s, u"t_busca_docsize"_s}},
    {"tabelas_de_uma_busca_fts4",
     [](Session &s) {
         s.command(u"CREATE VIRTUAL TABLE t_antiga USING fts4(texto)"_s);
         s.command(u"INSERT INTO t_antiga (texto) VALUES ('caneta'), ('lápis')"_s);
     },
     Analise::SoOAnalyze, {}},
    {"contagens_ja_grandes", [](Session &s) { busca(s, u"t_busca"_s); }, Analise::SoOAnalyze, {u"t_busca_docsize"_s},
     "UPDATE sqlite_stat1 SET stat = CASE tbl WHEN 't_busca_data' THEN '1000000' WHEN 't_busca_content' THEN '2500000' "
     "ELSE stat END"},
};

TEST_P(EstatisticasDoSQLiteTest, TheCorrectionTakesTheSearchTablesSmallCountsOnly)
{
    if (isPostgres()) {
        // PostgreSQL keeps no such statistics: nothing to ask or mend.
        EXPECT_FALSE(EstatisticasDasBuscasACorrigir(db()));
        EXPECT_FALSE(CorrigirEstatisticasDasBuscas(db()));
        AnalisarSQLite(db());
        return;
    }
    const Caso &c = test::tableCase(casos, caso());
    c.tabelas(db());
    if (c.analise == Analise::SoOAnalyze)
        db().command(u"ANALYZE"_s);
    else if (c.analise == Analise::ComACorrecao)
        AnalisarSQLite(db());
    if (c.depois)
        db().command(QString::fromUtf8(c.depois));
    const QStringList antes = linhas();
    QStringList esperadas;
    for (const QString &l : antes) {
        const QStringList partes = l.split(u'|');
        esperadas << (c.corrigidas.contains(partes[0]) && partes[1].isEmpty() ? partes[0] + u"||1000000"_s : l);
    }
    esperadas.sort();

    EXPECT_EQ(EstatisticasDasBuscasACorrigir(db()), !c.corrigidas.isEmpty());
    if (!antes.isEmpty())
        EXPECT_EQ(db().scalar(ContagemDasEstatisticasDasBuscasACorrigir()).toLongLong(), c.corrigidas.size());
    EXPECT_EQ(linhas(), antes) << "the questions read only";

    EXPECT_EQ(CorrigirEstatisticasDasBuscas(db()), !c.corrigidas.isEmpty());
    EXPECT_EQ(linhas(), esperadas);
    EXPECT_FALSE(EstatisticasDasBuscasACorrigir(db())) << "nothing left to mend";
    EXPECT_FALSE(CorrigirEstatisticasDasBuscas(db()));
    EXPECT_EQ(linhas(), esperadas);
}

INSTANTIATE_TEST_SUITE_P(Casos, EstatisticasDoSQLiteTest, ::testing::ValuesIn(test::dbTableCases(casos)),
                         ::vx::test::engineName);

} // namespace
