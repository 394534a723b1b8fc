#include "core/db/EstatisticasDoSQLite.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/ConferenciaDoEsquema.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/SchemaVersion.h"
#include "core/util/Error.h"
#include "core/util/TLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSqlQuery>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// The look that only reads, taken where the connection is opened ahead,
// against the check at connect itself: it says "nothing to do" exactly when
// the check writes nothing, and the check given it returns, writes and logs
// what the check alone does.
class SchemaLookAheadTest : public test::DbTest
{
protected:
    static ResultadoDaAtualizacao atualizar(Session &s, const ConferenciaDoEsquema *conferida = nullptr)
    {
        OpcoesDaAtualizacao o;
        o.saidaDeDepuracao = [](const QString &) {};
        return AtualizarEstruturaDoBanco(s, o, conferida);
    }
    // The test's case on `s`: the database made and then changed as it says.
    void preparar(Session &s);
    // What another connection sees of a write: the schema's cookie and the
    // data version on SQLite; the catalog's and the kept rows' versions on
    // PostgreSQL.
    QStringList escritas(Session &outra) const
    {
        QString sql = u"SELECT 'schema_version:' || schema_version FROM pragma_schema_version "
                      "UNION ALL SELECT 'data_version:' || data_version FROM pragma_data_version"_s;
        if (isPostgres()) {
            sql = u"SELECT 'c' || c.relname || ':' || c.xmin FROM pg_class c WHERE c.relnamespace = "
                  "current_schema()::regnamespace"_s;
            for (const char *tabela : {"t_config", "t_placon", "t_marca_do_esquema"})
                if (outra.scalar(u"SELECT to_regclass(?) IS NOT NULL"_s, {QLatin1String(tabela)}).toBool())
                    sql += u" UNION ALL SELECT '%1:' || xmin FROM %1"_s.arg(QLatin1String(tabela));
        }
        QStringList r;
        QSqlQuery q = outra.exec(sql);
        while (q.next())
            r << q.value(0).toString();
        r.sort();
        return r;
    }
    // The application log's lines written since `desde`, their times left out.
    static QStringList linhasDoLog(qsizetype &desde)
    {
        QFile f(TLog::ArquivoDoDia(QDate::currentDate()));
        QStringList r;
        if (!f.open(QIODevice::ReadOnly))
            return r;
        const QByteArray tudo = f.readAll();
        const QString novas = QString::fromUtf8(tudo.mid(desde));
        desde = tudo.size();
        static const QRegularExpression hora(u" - \\d\\d:\\d\\d:\\d\\d\\|"_s);
        for (QString l : novas.split(u'\n', Qt::SkipEmptyParts))
            r << l.trimmed().replace(hora, u" - |"_s);
        return r;
    }
    static qsizetype tamanhoDoLog()
    {
        return QFile(TLog::ArquivoDoDia(QDate::currentDate())).size();
    }
    test::ScopedHome m_home;
};

struct Caso
{
    const char *nome;
    // Run on a database the check brought up to date, before the look.
    void (*preparar)(Session &, bool postgres);
    bool vazio = false; // the database left empty instead
    bool aFazer = true; // the check has something to write
    bool soNoSQLite = false; // what it changes is only the embedded database's
};

// A top account with no type, as the first start wrote the starter chart
// before (the check types a starter group) or as a shop makes its own (left).
void conta(Session &s, const char *nome, const char *natureza)
{
    s.command(u"INSERT INTO T_PLACON (DECTA, DEBCRE, CTASOMA) VALUES (?, ?, 0)"_s,
              {QString::fromUtf8(nome), QString::fromLatin1(natureza)});
}

void nada(Session &, bool) {}

// The mark made to match the schema again after the case changed it.
void remarcar(Session &s)
{
    s.command(u"UPDATE T_MARCA_DO_ESQUEMA SET BANCO = 'sqlite:' || (SELECT schema_version FROM pragma_schema_version)"_s);
}

// Analysed, and checked again after, as a shop's database is once its
// maintenance ran. Addresses in the search of postal codes, so that ANALYZE
// records its contents and sizes too.
void analisadoEConferido(Session &s)
{
    for (const char *cep : {"01001000", "20040002"})
        s.command(u"INSERT INTO T_CEP (CODIGO, ENDERECO, BAIRRO, CIDADE) VALUES (?, 'PRAÇA DA SÉ', 'SÉ', 'SÃO PAULO')"_s,
                  {QLatin1String(cep)});
    AnalisarSQLite(s);
    OpcoesDaAtualizacao o;
    o.saidaDeDepuracao = [](const QString &) {};
    AtualizarEstruturaDoBanco(s, o);
}

const Caso casos[] = {
    {"em_dia", nada, false, false},
    {"indice_apagado", [](Session &s, bool) { s.command(u"DROP INDEX IX_T_CLI_DECLI"_s); }},
    {"marca_de_outro_programa",
     [](Session &s, bool) { s.command(u"UPDATE T_MARCA_DO_ESQUEMA SET PROGRAMA = '0.0.0.1/outro'"_s); }},
    {"passo_de_versao", [](Session &s, bool) { s.command(u"UPDATE T_CONFIG SET VERSAO_DB = '1.0.0.0'"_s); }},
    {"conta_inicial_sem_tipo", [](Session &s, bool) { conta(s, "RECEITAS", "C"); }},
    {"conta_da_loja_sem_tipo", [](Session &s, bool) { conta(s, "ALUGUÉIS RECEBIDOS", "C"); }, false, false},
    {"estatisticas_da_busca_pequenas",
     [](Session &s, bool postgres) {
         if (postgres)
             return;
         // The statistics alone to mend.
         analisadoEConferido(s);
         ASSERT_GT(s.command(u"UPDATE sqlite_stat1 SET stat = '2' WHERE idx IS NULL AND tbl LIKE '%\\_data' ESCAPE '\\'"_s),
                   0);
     },
     false, true, true},
    {"nunca_analisado",
     [](Session &s, bool postgres) {
         if (postgres)
             return;
         s.command(u"DROP TABLE sqlite_stat1"_s);
         remarcar(s);
     },
     false, false},
    {"analisado_e_corrigido",
     [](Session &s, bool postgres) {
         if (!postgres)
             analisadoEConferido(s);
     },
     false, false},
    {"estatisticas_pequenas_do_conteudo_da_busca",
     [](Session &s, bool postgres) {
         if (postgres)
             return;
         analisadoEConferido(s);
         ASSERT_EQ(s.command(u"UPDATE sqlite_stat1 SET stat = '2' WHERE idx IS NULL AND tbl IN ('t_cep_busca_content', "
                             "'t_cep_busca_docsize')"_s),
                   2);
     },
     false, true, true},
    {"estatisticas_pequenas_de_tabelas_sem_indice",
     [](Session &s, bool postgres) {
         if (postgres)
             return;
         analisadoEConferido(s);
         // Small counts for every ordinary table with no index, in place of
         // what ANALYZE found; the searches' own tables left as corrected.
         const QString comum = u"NOT GLOB '*_busca_*' AND %1 NOT GLOB '*_trgm_*'"_s;
         s.command(u"DELETE FROM sqlite_stat1 WHERE idx IS NULL AND tbl "_s + comum.arg(u"tbl"_s));
         ASSERT_GT(s.command(u"INSERT INTO sqlite_stat1 (tbl, idx, stat) SELECT t.name, NULL, '3' FROM sqlite_master t "
                             "WHERE t.type = 'table' AND t.name NOT LIKE 'sqlite%' AND t.sql NOT LIKE 'create virtual%' "
                             "AND NOT EXISTS (SELECT 1 FROM sqlite_master i WHERE i.type = 'index' AND i.tbl_name = t.name) "
                             "AND t.name "_s
                             + comum.arg(u"t.name"_s)),
                   0);
     },
     false, false},
    {"marca_repetida",
     [](Session &s, bool) {
         s.command(u"INSERT INTO T_MARCA_DO_ESQUEMA (PROGRAMA, BANCO) SELECT PROGRAMA, BANCO FROM T_MARCA_DO_ESQUEMA"_s);
     }},
    {"trigramas_de_outras_colunas",
     [](Session &s, bool postgres) {
         if (postgres)
             return;
         s.command(u"DROP TABLE t_itens_trgm"_s);
         s.command(u"CREATE VIRTUAL TABLE t_itens_trgm USING fts5(deitem, mrcitem, tokenize = 'trigram')"_s);
         // The columns alone tell.
         remarcar(s);
     },
     false, true, true},
    {"ordem_da_busca_gasta",
     [](Session &s, bool postgres) {
         if (postgres)
             return;
         // Every place past the ordered ones, and more of them than the least.
         s.command(u"DELETE FROM t_itens_pos"_s);
         s.command(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO t_itens_pos (cditem, pos) SELECT i, ? + i FROM n"_s,
                   {MinimoForaDeOrdem + 20, PrimeiraPosicaoForaDeOrdem});
     },
     false, true, true},
    {"banco_vazio", nada, true},
};

const Caso &casoDe(const QString &nome)
{
    return test::tableCase(casos, nome);
}

void SchemaLookAheadTest::preparar(Session &s)
{
    const Caso &c = casoDe(caso());
    if (c.vazio)
        return;
    OpcoesDaAtualizacao o;
    o.saidaDeDepuracao = [](const QString &) {};
    ASSERT_TRUE(AtualizarEstruturaDoBanco(s, o).criado);
    c.preparar(s, isPostgres());
}

TEST_P(SchemaLookAheadTest, SaysNothingToDoExactlyWhenTheCheckWritesNothing)
{
    preparar(db());
    std::unique_ptr<Session> outra = openSession();
    const QStringList antes = escritas(*outra);
    const ConferenciaDoEsquema olhada = ConferenciaDoEsquema::Ler(db());
    EXPECT_EQ(escritas(*outra), antes) << "the look reads only";
    const ResultadoDaAtualizacao r = atualizar(db());
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    const bool escreveu = escritas(*outra) != antes;
    if (isPostgres())
        EXPECT_FALSE(olhada.nadaAFazer()) << "only the embedded database is looked at ahead";
    else
        EXPECT_EQ(olhada.nadaAFazer(), !escreveu);
    EXPECT_EQ(escreveu, casoDe(caso()).aFazer && !(isPostgres() && casoDe(caso()).soNoSQLite));
}

TEST_P(SchemaLookAheadTest, TheCheckGivenTheLookDoesWhatTheCheckAloneDoes)
{
    if (isPostgres()) {
        // Never "nothing to do" there: the check given the look is the whole
        // check, and the next one finds nothing left.
        preparar(db());
        const ConferenciaDoEsquema olhada = ConferenciaDoEsquema::Ler(db());
        EXPECT_FALSE(atualizar(db(), &olhada).houveFalha);
        std::unique_ptr<Session> outra = openSession();
        const QStringList antes = escritas(*outra);
        atualizar(db());
        EXPECT_EQ(escritas(*outra), antes);
        return;
    }
    // Twice from the same state, each on a database of its own: the check
    // alone, then the check given the look; the same result, writes and
    // log lines.
    struct Passada
    {
        ResultadoDaAtualizacao r;
        QStringList log;
        bool escreveu = false;
        QStringList escritasDepois;
    } passadas[2];
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (int comOlhada = 0; comOlhada < 2; ++comOlhada) {
        TVendrixDbConnectionInfo i = info();
        i.Database = pasta.filePath(QStringLiteral("loja%1.db").arg(comOlhada));
        Session s(i);
        s.open();
        preparar(s);
        Session outra(i);
        outra.open();
        const QStringList antes = escritas(outra);
        const ConferenciaDoEsquema olhada = ConferenciaDoEsquema::Ler(s);
        qsizetype desde = tamanhoDoLog();
        Passada &p = passadas[comOlhada];
        p.r = atualizar(s, comOlhada ? &olhada : nullptr);
        p.log = linhasDoLog(desde);
        p.escreveu = escritas(outra) != antes;
    }
    EXPECT_EQ(passadas[1].r.criado, passadas[0].r.criado);
    EXPECT_EQ(passadas[1].r.versaoInicial, passadas[0].r.versaoInicial);
    EXPECT_EQ(passadas[1].r.houveFalha, passadas[0].r.houveFalha);
    EXPECT_EQ(passadas[1].r.avisos, passadas[0].r.avisos);
    EXPECT_EQ(passadas[1].escreveu, passadas[0].escreveu);
    EXPECT_EQ(passadas[1].log, passadas[0].log);
    EXPECT_FALSE(passadas[0].log.isEmpty()) << "the check logs its version step";
}

INSTANTIATE_TEST_SUITE_P(Casos, SchemaLookAheadTest, ::testing::ValuesIn(test::dbTableCases(casos)),
                         ::vx::test::engineName);

class SchemaLookAheadHoldTest : public SchemaLookAheadTest
{
};

// A look that no longer holds is not used: another connection changed the
// database after it, or it was taken on another connection.
TEST_P(SchemaLookAheadHoldTest, ALookThatNoLongerHoldsLeavesTheCheckWhole)
{
    if (isPostgres())
        GTEST_SKIP() << "only the embedded database is looked at ahead";
    ASSERT_TRUE(atualizar(db()).criado);
    const ConferenciaDoEsquema olhada = ConferenciaDoEsquema::Ler(db());
    ASSERT_TRUE(olhada.nadaAFazer());
    EXPECT_TRUE(olhada.valeAinda(db()));
    EXPECT_FALSE(olhada.valeAinda(db(), u"0.0.0.1"_s)) << "another program's version";
    std::unique_ptr<Session> outra = openSession();
    EXPECT_FALSE(olhada.valeAinda(*outra)) << "another connection";

    outra->command(u"DROP INDEX IX_T_CLI_DECLI"_s);
    EXPECT_FALSE(olhada.valeAinda(db())) << "another connection committed since";
    atualizar(db(), &olhada);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = 'ix_t_cli_decli'"_s)
                  .toInt(),
              1)
        << "the check ran in full and mended the index";
}

// A database of another program: the look finds nothing to skip, and the
// check given it refuses the database as the check alone does, writing
// nothing into it.
TEST_P(SchemaLookAheadHoldTest, ADatabaseOfAnotherProgramIsRefusedWithTheLook)
{
    if (isPostgres())
        GTEST_SKIP() << "only the embedded database is looked at ahead";
    db().command(u"CREATE TABLE T_OUTRO_PROGRAMA (CODIGO INTEGER)"_s);
    std::unique_ptr<Session> outra = openSession();
    const QStringList antes = escritas(*outra);
    const ConferenciaDoEsquema olhada = ConferenciaDoEsquema::Ler(db());
    EXPECT_FALSE(olhada.nadaAFazer());
    try {
        atualizar(db(), &olhada);
        ADD_FAILURE() << "a database of another program was taken";
    } catch (const Error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"tabelas de outro programa"_s)) << e.what();
    }
    EXPECT_EQ(escritas(*outra), antes);
}

// The look of an empty database: nothing to skip, and the check given it
// makes the database as the check alone does.
TEST_P(SchemaLookAheadHoldTest, AnEmptyDatabaseIsMadeWithTheLook)
{
    if (isPostgres())
        GTEST_SKIP() << "only the embedded database is looked at ahead";
    const ConferenciaDoEsquema olhada = ConferenciaDoEsquema::Ler(db());
    EXPECT_FALSE(olhada.nadaAFazer());
    EXPECT_TRUE(olhada.versaoLida().isEmpty());
    EXPECT_TRUE(atualizar(db(), &olhada).criado);
    EXPECT_TRUE(ConferenciaDoEsquema::Ler(db()).nadaAFazer()) << "the database just made has nothing left to do";
}

} // namespace

VX_DB_TEST_SUITE(SchemaLookAheadHoldTest);
