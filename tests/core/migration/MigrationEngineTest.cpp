/*
 * Runs the database update engine over small made-up registries and checks which steps ran, which
 * version T_CONFIG held at each of them, and what reached the logs. A test stores a start version,
 * builds the engine from blocks and options, calls atualizabanco() once and then reads the results
 * back from the database, the log files and the engine's own flags. The steps are the probes: each
 * successful one made by ok() records its name beside the stored version, so one line of text
 * shows both the order of the steps and the moment of each version write.
 */
#include "core/db/Session.h"
#include "core/migration/TAtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "core/util/TLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QStringDecoder>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace QString is declared in, which these macros open when Qt is built with one. Moved into
// the anonymous namespace below it would not be found, and a failed comparison would no longer
// print the string as quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace vx;

namespace {

// Higher than every gate in registro(), so a run that reaches its end leaves a version no block
// could have written.
const QString AppVersion = QStringLiteral("1.0.3.690");

class FixedClock final : public Clock
{
public:
    // The log tests depend on this exact moment: the date picks the update log's file (4 May 2026)
    // and the time gives the "13:05:09|" that starts an entry. The one-digit minutes and seconds
    // also show that the fields are padded.
    QDateTime now() const override { return QDateTime(QDate(2026, 5, 4), QTime(13, 5, 9)); }
};

// A step that succeeds and leaves its name and the stored version at that
// moment in vx_passos, so a test sees what ran and what was written when.
PassoDeAtualizacao ok(const QString &name)
{
    // The SELECT reads VERSAO_DB when the step runs, not when the registry is built. It inserts
    // one row per row of T_CONFIG, so the table must hold exactly one; with none the step would
    // succeed without leaving a trace. The name is pasted into the SQL text, so it must be free of
    // quotes and fit the 20 characters of vx_passos.nome.
    return PassoDeAtualizacao::sql(
        QStringLiteral("INSERT INTO vx_passos (nome, versao) SELECT '%1', VERSAO_DB FROM T_CONFIG").arg(name));
}

// A step that fails in the database engine.
PassoDeAtualizacao quebra()
{
    return PassoDeAtualizacao::sql(QStringLiteral("INSERT INTO vx_nao_existe (x) VALUES (1)"));
}

// The way the chosen step fails and the reaction attached to it. Fatal is a failure with no
// reaction attached; ClasseGeral is the one kind whose error does not come from the database.
enum class Falha { Nenhuma, Fatal, Aviso, Rotulo, Silenciosa, Depuracao, ClasseBanco, ClasseGeral, Condicional };

// Builds the step that takes the place of the one chosen to fail. The condicionais pointer is
// captured by the Condicional reaction and written when the step fails, so the list must outlive
// the run; callers that use another kind may pass nullptr.
PassoDeAtualizacao comFalha(Falha f, QStringList *condicionais)
{
    switch (f) {
    case Falha::Fatal: return quebra();
    case Falha::Aviso: return quebra().aviso(QStringLiteral("Erro ao criar: "));
    case Falha::Rotulo: return quebra().rotulo(QStringLiteral("Erro ao criar coluna X"));
    case Falha::Silenciosa: return quebra().silenciosa();
    case Falha::Depuracao: return quebra().soDepuracao(QStringLiteral("Depura: "));
    case Falha::ClasseBanco: return quebra().avisoPorClasse(QStringLiteral("Erro FireDAC: "), QStringLiteral("Erro Geral: "));
    case Falha::ClasseGeral:
        // Throws from a routine instead of running SQL, so avoisoPorClasse gets an error of the
        // general class; ClasseBanco above covers the database class with the same two prefixes.
        return PassoDeAtualizacao::rotina([](ContextoDoPasso &) { throw Error(QStringLiteral("sem disco")); })
            .avisoPorClasse(QStringLiteral("Erro FireDAC: "), QStringLiteral("Erro Geral: "));
    case Falha::Condicional:
        // The reaction notes which class of error it was told about, then runs a statement of its
        // own through the context. The literal version 'x' makes the repair show up as "reparo=x"
        // in passos(), in the place where d1 would have stood.
        return quebra().condicional([condicionais](ContextoDoPasso &ctx, const QString &msg, bool doBanco) {
            condicionais->append(doBanco ? QStringLiteral("banco") : QStringLiteral("geral"));
            ctx.executar(QStringLiteral("INSERT INTO vx_passos (nome, versao) VALUES ('reparo', 'x')"));
        });
    case Falha::Nenhuma: break;
    }
    // No expected text contains "?", so a step that came here by mistake would show up in the
    // comparison.
    return ok(QStringLiteral("?"));
}

// A registry shaped like the real one: one block of every kind, in the
// order the kinds occur.
QList<BlocoDeAtualizacao> registro(const QString &falhaEm, Falha falha, QStringList *condicionais)
{
    struct B
    {
        const char *gate;
        TipoDeBloco tipo;
        const char *abertura;
        QStringList steps;
    };
    const QList<B> blocos = {
        {"1.0.0.0", TipoDeBloco::ProtegidoAlvoMantido, "Estrutura inicial", {"a1", "a2"}},
        {"1.0.0.45", TipoDeBloco::ProtegidoAlvoGravado, "", {"b1", "b2"}},
        {"1.0.0.160", TipoDeBloco::ProtegidoAlvoGravado, "", {"c1"}},
        {"1.0.3.232", TipoDeBloco::AbertoAberturaPrimeiro, "Ajustes gerais de estrutura", {"d1"}},
        {"1.0.3.235", TipoDeBloco::AbertoSemAbertura, "", {"e1", "e2"}},
        {"1.0.3.238", TipoDeBloco::ProtegidoAlvoGravado, "", {"f1"}},
        {"1.0.3.271", TipoDeBloco::ProtegidoAlvoGravado, "Ajustes de pedidos online", {"g1"}},
        {"1.0.3.289", TipoDeBloco::AbertoAlvoPrimeiro, "Reestruturacao ampla do banco", {"h1", "h2"}},
        {"1.0.3.526", TipoDeBloco::Simples, "", {"i1"}},
    };
    QList<BlocoDeAtualizacao> out;
    for (const B &b : blocos) {
        BlocoDeAtualizacao bloco{QString::fromLatin1(b.gate), b.tipo, QString::fromLatin1(b.abertura), {}};
        // An empty falhaEm equals no step name, which is how a test asks for a registry without
        // failures.
        for (const QString &s : b.steps)
            bloco.passos << (s == falhaEm ? comFalha(falha, condicionais) : ok(s));
        out << bloco;
    }
    return out;
}

// Gives every test a one-row T_CONFIG, the vx_passos trace table, a fixed clock and a list that
// catches debug output, with helpers that turn each result into text to compare.
class MigrationEngineTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so it has
        // to be checked here before the tables are made.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(QStringLiteral("CREATE TABLE T_CONFIG (ID INTEGER, VERSAO_DB VARCHAR(15) NOT NULL DEFAULT '1.0.0.0')"));
        db().command(QStringLiteral("INSERT INTO T_CONFIG (ID) VALUES (1)"));
        db().command(QStringLiteral("CREATE TABLE vx_passos (ordem %1, nome VARCHAR(20), versao VARCHAR(15))")
                         .arg(dialect().identityColumn()));
    }

    void guardar(const QString &version)
    {
        db().command(QStringLiteral("UPDATE T_CONFIG SET VERSAO_DB = ?"), {version});
    }
    QString guardada() { return db().scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG")).toString(); }
    QString passos()
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT nome, versao FROM vx_passos ORDER BY ordem"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + u'=' + q.value(1).toString();
        return out.join(u' ');
    }
    // The date must match FixedClock. A file that cannot be opened gives an empty string, so a
    // check that some text is absent means something only beside one that proves the log has
    // content. The file is read without text mode, which keeps any carriage return visible.
    QString logDaAtualizacao() const
    {
        QFile f(TAtualizacaoDoBanco::NomeDoArquivoDeLog(QDate(2026, 5, 4)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
    QString logDaAplicacao() const
    {
        // Uses the real date, unlike the update log above: the fixed clock is handed to the
        // engine's options alone.
        QFile f(TLog::ArquivoDoDia(QDate::currentDate()));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

    // The options point at m_clock and the debug callback captures the fixture, so an engine built
    // from them must not be used after the test ends. Tests that need another setting change the
    // returned copy.
    OpcoesDaAtualizacao opcoes()
    {
        OpcoesDaAtualizacao o;
        o.versaoDoPrograma = AppVersion;
        o.relogio = &m_clock;
        o.saidaDeDepuracao = [this](const QString &s) { m_depuracao << s; };
        return o;
    }

    test::ScopedHome m_home;
    FixedClock m_clock;
    QStringList m_depuracao;
};

// One run of registro() with a single failure and all that is expected of it. With Falha::Nenhuma,
// falhaEm stays empty.
struct CasoDeBloco
{
    const char *regra;
    const char *falhaEm;
    Falha falha;
    const char *passos;     // "name=stored version" of every step that ran
    const char *guardada;   // VERSAO_DB after the run
    bool interrompida;
    bool advertencias;
};

// The engine parameter comes from DbTest, so the cases are a row table
// walked inside each test.
class BlockKinds : public MigrationEngineTest
{
public:
    static const QList<CasoDeBloco> &casos();
};

const QList<CasoDeBloco> &BlockKinds::casos()
{
    static const QList<CasoDeBloco> c = {
        {"clean run writes each opening and finally the program's version", "", Falha::Nenhuma,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 "
         "g1=1.0.3.271 h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, false},
        {"fatal in protected-kept block skips its rest and writes nothing", "a1", Falha::Fatal,
         "b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 g1=1.0.3.271 "
         "h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, true},
        {"fatal in protected-written block writes its own version and goes on", "b1", Falha::Fatal,
         "a1=1.0.0.0 a2=1.0.0.0 c1=1.0.0.45 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 g1=1.0.3.271 "
         "h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, true},
        {"fatal in open block without opening ends the run at the last written version", "e1", Falha::Fatal,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160", "1.0.0.160", true, true},
        {"fatal in open target-first block keeps that block's version", "h2", Falha::Fatal,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 "
         "g1=1.0.3.271 h1=1.0.3.289",
         "1.0.3.289", true, true},
        {"fatal in bare block ends the run", "i1", Falha::Fatal,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 "
         "g1=1.0.3.271 h1=1.0.3.289 h2=1.0.3.289",
         "1.0.3.289", true, true},
        {"warning records and the block goes on", "e1", Falha::Aviso,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 g1=1.0.3.271 "
         "h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, true},
        {"own label records and the block goes on", "h1", Falha::Rotulo,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 "
         "g1=1.0.3.271 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, true},
        {"silent failure leaves no trace", "e1", Falha::Silenciosa,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 g1=1.0.3.271 "
         "h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, false},
        {"debug-only failure goes to the debug output only", "b1", Falha::Depuracao,
         "a1=1.0.0.0 a2=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 "
         "g1=1.0.3.271 h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, false},
        {"warning by class of a database error", "g1", Falha::ClasseBanco,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 "
         "h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, true},
        {"warning by class of another error", "g1", Falha::ClasseGeral,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 "
         "h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, true},
        {"conditional reaction runs its own repair", "d1", Falha::Condicional,
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 reparo=x e1=1.0.0.160 e2=1.0.0.160 f1=1.0.0.160 "
         "g1=1.0.3.271 h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.690", false, false},
    };
    return c;
}

TEST_P(BlockKinds, EveryCaseOfKindAndReaction)
{
    for (const CasoDeBloco &c : casos()) {
        SCOPED_TRACE(c.regra);
        db().command(QStringLiteral("DELETE FROM vx_passos"));
        guardar(QStringLiteral("1.0.0.0"));
        QFile::remove(TAtualizacaoDoBanco::NomeDoArquivoDeLog(QDate(2026, 5, 4)));
        m_depuracao.clear();
        QStringList condicionais;

        TAtualizacaoDoBanco engine(db(), registro(QString::fromLatin1(c.falhaEm), c.falha, &condicionais), opcoes());
        engine.atualizabanco();

        EXPECT_EQ(passos(), QString::fromLatin1(c.passos));
        EXPECT_EQ(guardada(), QString::fromLatin1(c.guardada));
        EXPECT_EQ(engine.interrompida(), c.interrompida);
        // One expected value drives three signs that must agree: the engine's flag, the dated file
        // on disk and the path the engine returns. Silent, debug-only and conditional reactions
        // leave all three unset although a step did fail.
        EXPECT_EQ(engine.houveFalha(), c.advertencias);
        EXPECT_EQ(QFile::exists(TAtualizacaoDoBanco::NomeDoArquivoDeLog(QDate(2026, 5, 4))), c.advertencias);
        EXPECT_EQ(engine.arquivoDeLog().isEmpty(), !c.advertencias);
        if (c.falha == Falha::Depuracao) {
            ASSERT_EQ(m_depuracao.size(), 1);
            EXPECT_TRUE(m_depuracao.first().startsWith(QStringLiteral("Depura: Falha ao executar")));
        } else {
            EXPECT_TRUE(m_depuracao.isEmpty());
        }
        if (c.falha == Falha::Condicional) {
            EXPECT_EQ(condicionais, QStringList{QStringLiteral("banco")});
        }
    }
    // Checked after the loop because the application log is not removed between cases: it has
    // gathered the three possible endings, interrupted, successful and with warnings, from
    // different rows.
    const QString app = logDaAplicacao();
    EXPECT_TRUE(app.contains(QStringLiteral("Atualizacao do banco interrompida apos falha registrada.")));
    EXPECT_TRUE(app.contains(QStringLiteral("Atualizacao do banco finalizada com sucesso.")));
    EXPECT_TRUE(app.contains(QStringLiteral("Atualizacao do banco finalizada com advertencias. Arquivo: ")));
}

TEST_P(BlockKinds, FailureTextCarriesContextStatementVersionsAndRegression)
{
    guardar(QStringLiteral("1.0.0.0"));
    TAtualizacaoDoBanco engine(db(), registro(QStringLiteral("e1"), Falha::Aviso, nullptr), opcoes());
    engine.atualizabanco();

    const QString log = logDaAtualizacao();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.startsWith(QStringLiteral("13:05:09|[versao=1.0.3.232][etapa=Ajustes gerais de estrutura] "
                                              "Atualizacao do Banco: Erro ao criar: Falha ao executar")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\nSQL: INSERT INTO vx_nao_existe (x) VALUES (1)\n\nVersao Banco: "
                                            "0.0.0.0 | Versao Sistema: 1.0.3.690\nStatus T_CONFIG: Regredido "
                                            "automaticamente para a ultima versão validada (1.0.0.160).\nMotivo / "
                                            "Erro da Excecao capturada: Erro ao criar: Falha ao executar")))
        << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral("\n")));
    EXPECT_FALSE(log.contains(u'\r')) << "log lines end with LF alone";

    const QString app = logDaAplicacao();
    EXPECT_TRUE(app.contains(QStringLiteral("Iniciando atualizacao do banco de dados.")));
    EXPECT_TRUE(app.contains(QStringLiteral("Atualização de banco de dados. Versao app=1.0.3.690 Versao banco=0.0.0.0")));
    EXPECT_TRUE(app.contains(QStringLiteral("TDM - ")));
    EXPECT_TRUE(app.contains(QStringLiteral("Iniciando bloco de atualizacao [versao=1.0.0.0][etapa=Estrutura inicial]")));
    EXPECT_TRUE(app.contains(
        QStringLiteral("Iniciando bloco de atualizacao [versao=1.0.3.289][etapa=Reestruturacao ampla do banco]")));
    EXPECT_TRUE(app.contains(QStringLiteral("Atualizacao do banco finalizada com advertencias. Arquivo: ")
                             + engine.arquivoDeLog()));
}

TEST_P(BlockKinds, LogOfTheDayCollectsEveryRun)
{
    for (int run = 0; run < 2; ++run) {
        guardar(QStringLiteral("1.0.0.0"));
        TAtualizacaoDoBanco engine(db(), registro(QStringLiteral("a1"), Falha::Rotulo, nullptr), opcoes());
        engine.atualizabanco();
    }
    const QString log = logDaAtualizacao();
    // A step's own label takes the place of the "Atualizacao do Banco: " lead and gets a colon
    // after it, whereas the prefix given to aviso() is used as written. Two matches prove that the
    // second engine appended to the day's file instead of replacing it.
    EXPECT_EQ(log.count(QStringLiteral("13:05:09|[versao=1.0.0.0][etapa=Estrutura inicial] Erro ao criar coluna X: ")), 2)
        << log.toStdString();
    // No version was validated beyond zero yet, so nothing is regressed.
    EXPECT_FALSE(log.contains(QStringLiteral("Regredido")));
}

TEST_P(BlockKinds, WarningRegressesToLastValidatedAndALaterWriteRestores)
{
    guardar(QStringLiteral("1.0.3.238"));
    QList<BlocoDeAtualizacao> blocos = {
        {QStringLiteral("1.0.3.268"), TipoDeBloco::AbertoAlvoPrimeiro, QStringLiteral("Ajustes de combos e itens"),
         {PassoDeAtualizacao::sql(QStringLiteral("UPDATE T_CONFIG SET VERSAO_DB = '7.7.7.7'")), ok(QStringLiteral("x1")),
          quebra().aviso(QString()), ok(QStringLiteral("x2"))}},
        {QStringLiteral("1.0.3.270"), TipoDeBloco::AbertoAlvoPrimeiro, QStringLiteral("Ajustes de pedidos online"),
         {ok(QStringLiteral("y1"))}},
    };
    TAtualizacaoDoBanco engine(db(), blocos, opcoes());
    engine.atualizabanco();
    // The first opening of a run has no context yet, so it writes nothing:
    // the last validated version is still the start version.
    EXPECT_EQ(passos(), QStringLiteral("x1=7.7.7.7 x2=1.0.3.238 y1=1.0.3.270"));
    EXPECT_EQ(guardada(), AppVersion);
    EXPECT_TRUE(engine.houveFalha());
}

TEST_P(BlockKinds, FailedVersionWriteEndsTheRun)
{
    // The stored version can be refused by the database; at an opening that
    // ends the run, and inside a protected block's handler too.
    db().command(QStringLiteral("CREATE TABLE vx_recusa (v VARCHAR(15))"));
    // Refuses any update of T_CONFIG whose new version is listed in vx_recusa, so a case can make
    // one chosen write fail. PostgreSQL needs a function for the trigger to call, while SQLite
    // takes the condition and the abort in the trigger itself. The refused update changes nothing,
    // so the version before it stays stored.
    const QString gatilho = isPostgres()
        ? QStringLiteral("CREATE FUNCTION vx_recusa_fn() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                         "IF EXISTS (SELECT 1 FROM vx_recusa WHERE v = NEW.versao_db) THEN RAISE EXCEPTION 'recusada'; "
                         "END IF; RETURN NEW; END $$; CREATE TRIGGER vx_recusa_tg BEFORE UPDATE ON t_config FOR EACH "
                         "ROW EXECUTE FUNCTION vx_recusa_fn();")
        : QStringLiteral("CREATE TRIGGER vx_recusa_tg BEFORE UPDATE ON T_CONFIG FOR EACH ROW WHEN EXISTS (SELECT 1 FROM "
                         "vx_recusa WHERE v = NEW.VERSAO_DB) BEGIN SELECT RAISE(ABORT, 'recusada'); END");
    db().command(gatilho);

    struct Caso
    {
        const char *regra;
        const char *recusada;
        const char *falhaEm;
        const char *passos;
        const char *guardada;
    };
    const Caso casos[] = {
        {"at a target-first opening", "1.0.3.289", "",
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 "
         "f1=1.0.0.160 g1=1.0.3.271",
         "1.0.3.271"},
        {"in the handler of a protected-written block", "1.0.0.45", "b1", "a1=1.0.0.0 a2=1.0.0.0", "1.0.0.0"},
        {"at the end", "1.0.3.690", "",
         "a1=1.0.0.0 a2=1.0.0.0 b1=1.0.0.0 b2=1.0.0.0 c1=1.0.0.0 d1=1.0.0.160 e1=1.0.0.160 e2=1.0.0.160 "
         "f1=1.0.0.160 g1=1.0.3.271 h1=1.0.3.289 h2=1.0.3.289 i1=1.0.3.289",
         "1.0.3.289"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(QStringLiteral("DELETE FROM vx_recusa"));
        db().command(QStringLiteral("DELETE FROM vx_passos"));
        // This update passes through the trigger too, so the reset must not use a version that is
        // listed in vx_recusa.
        guardar(QStringLiteral("1.0.0.0"));
        db().command(QStringLiteral("INSERT INTO vx_recusa (v) VALUES (?)"), {QString::fromLatin1(c.recusada)});
        TAtualizacaoDoBanco engine(db(), registro(QString::fromLatin1(c.falhaEm), Falha::Fatal, nullptr), opcoes());
        engine.atualizabanco();
        EXPECT_TRUE(engine.interrompida());
        EXPECT_EQ(passos(), QString::fromLatin1(c.passos));
        EXPECT_EQ(guardada(), QString::fromLatin1(c.guardada));
    }
}

struct CasoDePortao
{
    const char *regra;
    const char *guardada;
    const char *blocos; // gates of the blocks that ran
};

TEST_P(BlockKinds, GatesAreComparedWithTheStartVersion)
{
    const CasoDePortao casos[] = {
        {"never migrated runs everything", "1.0.0.0", "125 130a 130b 140 237 238"},
        {"blank runs everything", "  ", "125 130a 130b 140 237 238"},
        {"below both twin gates runs both", "1.0.0.129", "130a 130b 140 237 238"},
        {"at the twin gate skips both", "1.0.0.130", "140 237 238"},
        {"1.0.3.237 runs the 1.0.3.238 block", "1.0.3.237", "238"},
        {"1.0.3.238 skips it", "1.0.3.238", ""},
        {"a non-numeric part counts as zero", "1.0.x.200", "237 238"},
    };
    auto passo = [](const char *n) { return ok(QString::fromLatin1(n)); };
    const QList<BlocoDeAtualizacao> blocos = {
        {QStringLiteral("1.0.0.125"), TipoDeBloco::ProtegidoAlvoGravado, {}, {passo("125")}},
        {QStringLiteral("1.0.0.130"), TipoDeBloco::ProtegidoAlvoGravado, {}, {passo("130a")}},
        {QStringLiteral("1.0.0.130"), TipoDeBloco::ProtegidoAlvoGravado, {}, {passo("130b")}},
        {QStringLiteral("1.0.0.140"), TipoDeBloco::ProtegidoAlvoGravado, {}, {passo("140")}},
        {QStringLiteral("1.0.3.237"), TipoDeBloco::AbertoSemAbertura, {}, {passo("237")}},
        {QStringLiteral("1.0.3.238"), TipoDeBloco::ProtegidoAlvoGravado, {}, {passo("238")}},
    };
    for (const CasoDePortao &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(QStringLiteral("DELETE FROM vx_passos"));
        guardar(QString::fromLatin1(c.guardada));
        TAtualizacaoDoBanco engine(db(), blocos, opcoes());
        engine.atualizabanco();
        QSqlQuery q = db().exec(QStringLiteral("SELECT nome FROM vx_passos ORDER BY ordem"));
        QStringList ran;
        while (q.next())
            ran << q.value(0).toString();
        EXPECT_EQ(ran.join(u' '), QString::fromLatin1(c.blocos));
        EXPECT_EQ(guardada(), AppVersion);
        EXPECT_FALSE(engine.houveFalha());
    }
}

TEST_P(BlockKinds, MissingVersionColumnIsAddedAndReadAsZero)
{
    db().command(QStringLiteral("DROP TABLE T_CONFIG"));
    db().command(QStringLiteral("CREATE TABLE T_CONFIG (ID INTEGER)"));
    db().command(QStringLiteral("INSERT INTO T_CONFIG (ID) VALUES (1)"));
    db().command(QStringLiteral("CREATE TABLE vx_lidos (v VARCHAR(15))"));
    const QList<BlocoDeAtualizacao> blocos = {
        {QStringLiteral("1.0.0.0"), TipoDeBloco::ProtegidoAlvoMantido, QStringLiteral("Estrutura inicial"),
         {PassoDeAtualizacao::sql(QStringLiteral("INSERT INTO vx_lidos SELECT VERSAO_DB FROM T_CONFIG"))}},
    };
    TAtualizacaoDoBanco engine(db(), blocos, opcoes());
    engine.atualizabanco();
    EXPECT_EQ(engine.versaoInicial(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT v FROM vx_lidos")).toString(), QStringLiteral("1.0.0.0"));
    EXPECT_EQ(guardada(), AppVersion);
    EXPECT_FALSE(engine.houveFalha());
}

TEST_P(BlockKinds, UnreadableVersionRunsEverythingAndIsRecorded)
{
    db().command(QStringLiteral("DROP TABLE T_CONFIG"));
    // These steps insert a name alone: ok() selects from T_CONFIG, which is gone, and would fail
    // for a reason this test is not about.
    const QList<BlocoDeAtualizacao> blocos = {
        {QStringLiteral("1.0.0.0"), TipoDeBloco::ProtegidoAlvoMantido, QStringLiteral("Estrutura inicial"),
         {PassoDeAtualizacao::sql(QStringLiteral("INSERT INTO vx_passos (nome) VALUES ('a')"))}},
        {QStringLiteral("1.0.3.690"), TipoDeBloco::Simples, {},
         {PassoDeAtualizacao::sql(QStringLiteral("INSERT INTO vx_passos (nome) VALUES ('b')"))}},
    };
    TAtualizacaoDoBanco engine(db(), blocos, opcoes());
    engine.atualizabanco();
    EXPECT_EQ(engine.versaoInicial(), QStringLiteral("0.0.0.0"));
    EXPECT_TRUE(engine.houveFalha());
    // Every block ran; only the final version write, with no table to hold
    // it, ends the run.
    EXPECT_TRUE(engine.interrompida());
    const QString log = logDaAtualizacao();
    EXPECT_TRUE(log.contains(QStringLiteral("[etapa=Inicializacao] Erro ao criar coluna VERSAO_DB: "))) << log.toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM vx_passos")).toInt(), 2);
}

TEST_P(BlockKinds, WithoutTheLoginReleaseNoVersionIsWritten)
{
    guardar(QStringLiteral("1.0.3.200"));
    OpcoesDaAtualizacao o = opcoes();
    o.liberadaPeloLogin = false;
    TAtualizacaoDoBanco engine(db(), registro(QString(), Falha::Nenhuma, nullptr), o);
    engine.atualizabanco();
    EXPECT_EQ(passos(), QStringLiteral("d1=1.0.3.200 e1=1.0.3.200 e2=1.0.3.200 f1=1.0.3.200 g1=1.0.3.200 "
                                       "h1=1.0.3.200 h2=1.0.3.200 i1=1.0.3.200"));
    EXPECT_EQ(guardada(), QStringLiteral("1.0.3.200"));
    EXPECT_EQ(engine.ultimaVersaoValidada(), AppVersion);
    EXPECT_TRUE(logDaAplicacao().contains(
        QStringLiteral("VERSAO_DB nao foi atualizada porque a rotina nao foi liberada pelo login.")));
}

TEST_P(BlockKinds, LowerProgramVersionIsWrittenAtTheEnd)
{
    guardar(QStringLiteral("1.0.3.900"));
    OpcoesDaAtualizacao o = opcoes();
    o.versaoDoPrograma = QStringLiteral("1.0.3.600");
    TAtualizacaoDoBanco engine(db(), registro(QString(), Falha::Nenhuma, nullptr), o);
    engine.atualizabanco();
    EXPECT_EQ(passos(), QString());
    EXPECT_EQ(guardada(), QStringLiteral("1.0.3.600"));
}

TEST_P(BlockKinds, OpenTransactionLeftByAStatementIsCommitted)
{
    guardar(QStringLiteral("1.0.3.600"));
    const QList<BlocoDeAtualizacao> blocos = {
        {QStringLiteral("1.0.3.620"), TipoDeBloco::Simples, {},
         {PassoDeAtualizacao::sql(QStringLiteral("BEGIN")), ok(QStringLiteral("t1"))}},
    };
    TAtualizacaoDoBanco engine(db(), blocos, opcoes());
    engine.atualizabanco();
    // A second session sees committed data only. Reading through db() would show the rows even
    // with the transaction left open by BEGIN, and so would prove nothing.
    auto other = openSession();
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM vx_passos")).toInt(), 1);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG")).toString(), AppVersion);
}

VX_DB_TEST_SUITE(BlockKinds);

} // namespace
