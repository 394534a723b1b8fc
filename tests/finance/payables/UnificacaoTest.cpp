// Merging duplicated accounts, payment types and conditions: every column
// marked with the key moves, the origin goes, all or nothing; and every
// column that looks like one of those keys carries the mark.

#include "tests/finance/FinanceFixture.h"
#include "tests/support/NomearEmTudo.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/migration/EsquemaBase.h"
#include "core/orm/Unificacao.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/payables/Unificacoes.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::finance {
namespace {

// ------------------------------------------------------------ schema marks

struct ChaveUnificavel
{
    // The key being merged, by table and column. Both names go into the report through fromLatin1,
    // so they have to stay plain Latin-1 text.
    const char *tabela, *coluna;
    QRegularExpression parecidas; // integer columns named like it
};

const QList<ChaveUnificavel> &chaves()
{
    // The patterns are anchored at both ends, so a name has to fit as a whole: CTASOMA fits
    // CTA[A-Z_]*, CTCUSTASREC fits CT[A-Z]*(REC|PAG) and CDTPGTO fits [A-Z_]*TPG[A-Z_0-9]*. A
    // column that refers to one of these keys under a name of a new form is caught only once a
    // pattern here covers that form.
    static const QList<ChaveUnificavel> c{
        {"T_PLACON", "CODRED",
         QRegularExpression(u"^(CODRED|CTA[A-Z_]*|CT[A-Z]*(REC|PAG)|CONT[A-Z]*|CDCONTA[A-Z_]*|CODCONTA[A-Z_]*)$"_s)},
        {"T_TPGTO", "CDTPG", QRegularExpression(u"^([A-Z_]*TPG[A-Z_0-9]*|CODDIN|CODCHE|CODPG[A-Z]*)$"_s)},
        {"T_FPGTO", "CDFPG", QRegularExpression(u"^([A-Z_]*FPG[A-Z_0-9]*|CODCON|CODCAUTELA|CODVENDAAVISTA)$"_s)},
    };
    return c;
}

// Integer columns named like a key that are not that key, each with why.
const QList<std::pair<orm::ColumnRef, const char *>> &isentas()
{
    // An entry names one column of one table: T_FLUXOCX_DIA.CDTPG is let through, while a CDTPG in
    // another table still needs its mark. The entries are needed because a pattern catches them;
    // CDCONTAB, for one, fits CDCONTA[A-Z_]* with B as the rest. The reason beside it is for the
    // reader and takes no part in the check.
    static const QList<std::pair<orm::ColumnRef, const char *>> i{
        {{u"T_FPGTO"_s, u"CDFPGEXT"_s}, "the condition's code in an external system"},
        {{u"T_TPGTO"_s, u"CDTPGEXT"_s}, "the type's code in an external system"},
        {{u"T_PLACON"_s, u"CDCONTAB"_s}, "the accounting system's code, not a reduced code"},
        {{u"T_CONFIG"_s, u"CODVENDAAVISTA"_s}, "read again from T_FPGTO on every read"},
        {{u"T_FLUXOCX_DIA"_s, u"CDTPG"_s}, "day sums kept by the triggers of T_FLUXOCX, moved with its entries"},
    };
    return i;
}

// The columns of `tables` that look like one of the merged keys but carry
// no mark and no exemption.
QStringList ParecidasSemMarca(const QList<const orm::TableDef *> &tables)
{
    QStringList faltam;
    for (const orm::TableDef *t : tables) {
        if (t->isView() || t->isRecord())
            continue;
        for (const orm::ColumnDef &c : t->columns) {
            // The key columns, those already marked and those that are not integers drop out
            // first. A text column called CONTA is therefore not reported, although its name fits
            // CONT[A-Z]*.
            if (c.isKey() || c.references.isSet() || c.type != orm::ValueType::Integer)
                continue;
            // The patterns are written in capitals and match case, so a name in small letters
            // would slip past them without this.
            const QString nome = c.bareColumnName().toUpper();
            const orm::ColumnRef ref{t->tableName(), nome};
            bool isenta = false;
            for (const auto &[coluna, porque] : isentas())
                isenta = isenta || orm::listsColumn({coluna}, ref);
            if (isenta)
                continue;
            // There is no break after a match: a name that fitted two keys would be reported once
            // for each.
            for (const ChaveUnificavel &k : chaves())
                if (k.parecidas.match(nome).hasMatch())
                    faltam << u"%1.%2 (como %3.%4)"_s.arg(ref.table, nome, QString::fromLatin1(k.tabela),
                                                            QString::fromLatin1(k.coluna));
        }
    }
    return faltam;
}

// Holds the real schema to the rule, then runs the same check on a made-up table. The second half
// is what gives the first its meaning, since a check that found nothing at all would pass the
// first half too.
TEST(UnificationMarks, EveryColumnThatLooksLikeAMergedKeyIsMarked)
{
    const QStringList faltam = ParecidasSemMarca(TabelasDoBanco(Dialect::sqlite()));
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(u"\n"_s).toStdString();

    // An unmarked look-alike is caught.
    static const orm::ColumnDef colunas[] = {
        {"AUTOCOD", "AUTOCOD", orm::ValueType::Integer, {orm::SqlKind::Integer}, orm::ColumnFlag::Key},
        {"CODRED", "CODRED", orm::ValueType::Integer, {orm::SqlKind::Integer}, 0},
        {"CDTPGTO", "CDTPGTO", orm::ValueType::Integer, {orm::SqlKind::Integer}, 0},
        {"CONTA", "CONTA", orm::ValueType::String, {orm::SqlKind::Varchar, 20}, 0},
    };
    // Two of the four columns are left to report: AUTOCOD is the key and CONTA is text. The order
    // of the report is the order of the columns.
    const orm::TableDef nova{"TT_NOVA", nullptr, "T_NOVA", colunas};
    EXPECT_EQ(ParecidasSemMarca({&nova}),
              (QStringList{u"T_NOVA.CODRED (como T_PLACON.CODRED)"_s, u"T_NOVA.CDTPGTO (como T_TPGTO.CDTPG)"_s}));
}

// ---------------------------------------------------------------- merging

class UnificationTest : public test::FinanceTest
{
protected:
    // One row in every table with a column marked with the key, every such
    // column naming `valor` (the configuration's own row is updated).
    QList<orm::ColumnRef> nomearEmTudo(const char *tabela, const char *coluna, int valor)
    {
        return test::NomearEmTudo(db(), tabela, coluna, valor);
    }

    // Counts the rows whose column holds the value. Names of tables and columns cannot be bound as
    // parameters, so they are put into the text, and only the value is bound.
    qint64 contar(const orm::ColumnRef &c, int valor)
    {
        return db().scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(c.table, c.column), {valor}).toLongLong();
    }

    // The terminal's time, which the merges receive as an argument. The stamps are compared with
    // agoraNoServidor() instead, so a merge that stamped rows with this time would fail the tests.
    QDateTime agora() const { return m_relogio.now(); }
};

// Takes one account through a merge that fails and then one that succeeds, over the same rows. The
// list returned by nomearEmTudo drives the checks, so a column marked later is covered without a
// change here.
TEST_P(UnificationTest, AnAccountNamedEverywhereMovesWholly)
{
    const int origem = conta("DESPESAS GERAIS", "D", "A");
    const int destino = conta("DESPESAS GERAIS", "D", "A");
    const QList<orm::ColumnRef> marcadas = nomearEmTudo("T_PLACON", "CODRED", origem);
    // A sample of columns that must be in the list, so that a lost mark is noticed: the loops
    // below visit only what the list holds. T_PLACON.CTASOMA shows that the account table refers
    // to itself.
    for (const char *esperada : {"T_CONFIG.CTCUSTASREC", "T_CONFIG.CONTCHECOMP", "T_LOCACAO.CODRED", "T_PAG.CODRED",
                                 "T_FLUXOCX.CODRED", "T_PLACON.CTASOMA"}) {
        const QStringList partes = QString::fromLatin1(esperada).split(u'.');
        EXPECT_TRUE(orm::listsColumn(marcadas, {partes[0], partes[1]})) << esperada;
    }
    // The starting point has to hold before anything is merged. A column with no row naming the
    // origin would prove nothing when it is later found free of it.
    for (const orm::ColumnRef &c : marcadas)
        ASSERT_GE(contar(c, origem), 1) << c.table.toStdString() << "." << c.column.toStdString();

    // A failure part of the way leaves everything as it was.
    test::injectFailure(db(), u"T_PAG"_s, u"UPDATE"_s);
    // The injected failure hits the UPDATE of T_PAG. Whatever the merge had written to other
    // tables by then has to be undone, which the loop below checks column by column.
    EXPECT_THROW(UnificarContas(db(), origem, destino, agora()), Error);
    // The failure has to be lifted here, or the real merge further down would stop at the same
    // table.
    test::removeInjectedFailure(db(), u"T_PAG"_s);
    for (const orm::ColumnRef &c : marcadas)
        EXPECT_GE(contar(c, origem), 1) << c.table.toStdString() << "." << c.column.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE CODRED = ?"_s, {origem}), 1);

    // Two accounts of one description merge: codes are compared.
    const QDateTime antes = agoraNoServidor();
    // The server's time is read on both sides of the call, which gives the bounds for the stamp
    // checked at the end.
    UnificarContas(db(), origem, destino, agora());
    const QDateTime depois = agoraNoServidor();
    // No marked column may still hold the origin; the loop after it asks for the opposite half,
    // that the rows now name the destination and were not simply deleted.
    EXPECT_FALSE(orm::firstColumnHolding(db(), TabelasDoBanco(db().dialect()), marcadas, origem));
    for (const orm::ColumnRef &c : marcadas)
        EXPECT_GE(contar(c, destino), 1) << c.table.toStdString() << "." << c.column.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE CODRED = ?"_s, {origem}), 0);
    // The titles moved carry the change, stamped with the server's moment
    // (the terminal's clock stands at 2024 here).
    QList<int> titulos;
    for (const QString &k : rows(u"SELECT AUTOCOD FROM T_REC WHERE CODRED = ?"_s, {destino}))
        titulos << k.toInt();
    // Exactly one title is expected, the one nomearEmTudo put in T_REC. ASSERT stops the test
    // here, as an empty list would leave the stamp check with nothing to look at.
    ASSERT_EQ(titulos.size(), 1);
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, titulos, antes, depois);
}

// The accounts differ in one respect at a time: D against C is expense against revenue, and A
// against S is analytic against summing. Each refused pair therefore has a single cause.
TEST_P(UnificationTest, RefusalsChangeNothing)
{
    const int despesa = conta("ALUGUEL", "D", "A");
    const int receita = conta("VENDAS BALCAO", "C", "A");
    const int sintetica = conta("DESPESAS", "D", "S");
    // A title that names the expense account, so that a merge which moved rows before refusing
    // would show in the count at the end.
    procedures::sql::insert(db(), u"T_PAG"_s, {{u"CDEMP"_s, 1}, {u"CODRED"_s, despesa}, {u"STATIT"_s, u"A"_s}});
    struct Caso
    {
        const char *name;
        int origem, destino;
        // Null where the wording is not compared as a whole; the text then only has to contain
        // "tipos diferentes".
        const char *message;
    };
    const Caso casos[] = {
        {"same", despesa, despesa, "O destino não pode ser o mesmo de origem!"},
        {"none", 0, 0, "O destino não pode ser o mesmo de origem!"},
        {"missing destination", despesa, 999, "O destino 999 não existe: nada foi alterado."},
        {"revenue into expense", despesa, receita, nullptr},
        {"analytic into summing", despesa, sintetica, nullptr},
    };
    for (const Caso &c : casos) {
        try {
            UnificarContas(db(), c.origem, c.destino, agora());
            // Reached only when the merge did not throw. ADD_FAILURE records the case and goes on,
            // so the remaining cases still run.
            ADD_FAILURE() << c.name;
        } catch (const Error &e) {
            if (c.message)
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
            else
                EXPECT_TRUE(e.message().contains(u"tipos diferentes"_s)) << c.name;
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG WHERE CODRED = ?"_s, {despesa}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE CODRED IN (?, ?, ?)"_s, {despesa, receita, sintetica}), 3);
}

// Runs two merges on one database, first the types 8 into 7, then the conditions 21 into 20. The
// conditions own instalment rows in T_FPGTO2, which must go with the origin and not be added to
// the destination's plan.
TEST_P(UnificationTest, PaymentTypesAndConditionsMoveWithTheirPlan)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (7, 'PIX', 'S'), (8, 'PIX', 'S')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, '30 DIAS'), (21, '30 DD')"_s);
    // Condition 20 is one instalment of 100 percent at 30 days; 21 is two of 50 percent at 15 and
    // 30 days. Had the rows of 21 been moved to 20, the plan would add up to 200 percent.
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (20, 30, 100, 1), "
                 "(21, 15, 50, 1), (21, 30, 50, 2)"_s);
    test::AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    test::AlinharIdentidade(db(), u"T_FPGTO"_s, u"CDFPG"_s);
    const QList<orm::ColumnRef> tipos = nomearEmTudo("T_TPGTO", "CDTPG", 8);
    const QDateTime antesDosTipos = agoraNoServidor();
    UnificarTiposDePagamento(db(), 8, 7, agora());
    const QDateTime depoisDosTipos = agoraNoServidor();
    EXPECT_FALSE(orm::firstColumnHolding(db(), TabelasDoBanco(db().dialect()), tipos, 8));
    for (const orm::ColumnRef &c : tipos)
        EXPECT_GE(contar(c, 7), 1) << c.table.toStdString() << "." << c.column.toStdString();
    // Both types are called PIX, so asking by description shows which of the two is left.
    EXPECT_EQ(rows(u"SELECT CDTPG FROM T_TPGTO WHERE DETPG = 'PIX'"_s), QStringList{u"7"_s});
    // This column is exempt from the mark and so is not in the list checked above; it needs a
    // check of its own.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX_DIA WHERE CDTPG = 8"_s), 0) << "the day sums follow their entries";

    QList<orm::ColumnRef> condicoes = nomearEmTudo("T_FPGTO", "CDFPG", 21);
    // CODCON looks nothing like CDFPG, so it is the mark and not the name that puts it in the
    // list.
    EXPECT_TRUE(orm::listsColumn(condicoes, {u"T_REC"_s, u"CODCON"_s}));
    const QDateTime antes = agoraNoServidor();
    UnificarCondicoesDePagamento(db(), 21, 20, agora());
    const QDateTime depois = agoraNoServidor();
    EXPECT_FALSE(orm::firstColumnHolding(db(), TabelasDoBanco(db().dialect()), condicoes, 21));
    EXPECT_EQ(rows(u"SELECT CDFPGTO, DIASVENCTO FROM T_FPGTO2 ORDER BY CDFPGTO, SEQPARC"_s),
              QStringList{u"20|30"_s}) << "the origin's plan went with it; the destination's stays";
    // The sales moved carry the server's moment, not the terminal's clock.
    const auto carimbos = [this](const char *onde) {
        // The clause is joined to the statement as it stands, so callers may pass only fixed text
        // such as the two conditions below.
        QList<QDateTime> c;
        QSqlQuery q = db().exec(u"SELECT DTSTAT_V FROM T_VENDAS WHERE "_s + QString::fromLatin1(onde));
        while (q.next())
            c << procedures::sql::dateTime(q.value(0));
        return c;
    };
    for (auto [onde, de, ate] : {std::tuple{"CDTPG_V = 7", antesDosTipos, depoisDosTipos}, {"CDFPG_V = 20", antes, depois}}) {
        const QList<QDateTime> c = carimbos(onde);
        // Without a sale to look at, the loop below would pass with nothing checked.
        ASSERT_FALSE(c.isEmpty()) << onde;
        for (const QDateTime &m : c)
            EXPECT_TRUE(m.isValid() && m >= de.addSecs(-1) && m <= depois.addSecs(1))
                << onde << ": " << m.toString(Qt::ISODate).toStdString() << " not within "
                << de.toString(Qt::ISODate).toStdString() << " .. " << ate.toString(Qt::ISODate).toStdString();
    }
    // The text offered for a condition is its key filled to three digits, a dash and its
    // description, so 20 reads 020.
    EXPECT_EQ(CondicoesUnificaveis(db()).first().texto, u"020 - 30 DIAS"_s);
}

VX_DB_TEST_SUITE(UnificationTest);

} // namespace
} // namespace vx::finance
