/*
 * Checks that invoice numbers are handed out without gaps or repeats, per company, model and
 * series. The fixture seeds two companies with zeroed counters, and the tests take numbers through
 * one helper that asks for the next number, stores its row and updates the company's counter in a
 * single transaction. The cases cover the starting number, rollback, the unique key and parallel
 * connections.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "fiscal/nfe/envio/NumeracaoDaNota.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TerminaisAoMesmoTempo.h"

#include <gtest/gtest.h>

#include <QSet>


using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

namespace NumeracaoDaNota = nfe::NumeracaoDaNota;

class NumeracaoTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, ULTNFEMP, ULTNFC) VALUES (1, 'LOJA', 0, 0), (2, 'FILIAL', 0, 0)"_s);
    }
    void guardar(Session &s, int cdemp, int modelo, const QString &serie, qint64 numero)
    {
        // The bind order follows the column list, not the parameters: numero comes before serie,
        // and modelo goes last, as text.
        s.command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, TIPONF) VALUES (?, ?, ?, ?, 'NFE')"_s,
                  {cdemp, numero, serie, QString::number(modelo)});
    }
    // One number taken and its row stored, as the recording does.
    qint64 gravar(Session &s, int cdemp, int modelo, const QString &serie, qint64 ultima)
    {
        // Proximo throws outside a transaction, so this must be opened first. An exception before
        // the commit undoes the row and the counter together.
        Transaction tx(s);
        const qint64 n = NumeracaoDaNota::Proximo(s, cdemp, modelo, serie, ultima);
        guardar(s, cdemp, modelo, serie, n);
        NumeracaoDaNota::AtualizarUltimaDaEmpresa(s, cdemp, modelo, n);
        tx.commit();
        return n;
    }
    qint64 ultimaNFe(int cdemp) { return db().scalar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toLongLong(); }
};

// The next number never falls below the company's last one nor below what is stored.
TEST_P(NumeracaoTest, MaiorEntreAUltimaDaEmpresaEAGuardada)
{
    const struct
    {
        const char *regra;
        qint64 ultima, guardada, esperado;
    } casos[] = {
        {"company's last above the stored", 120, 118, 121},
        {"stored above the company's last", 118, 120, 121},
        {"nothing yet", 0, 0, 1},
    };
    int serie = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // A fresh series per case keeps rows stored by an earlier case from raising the next one's
        // result.
        const QString s = QString::number(++serie);
        if (c.guardada > 0)
            guardar(db(), 1, 55, s, c.guardada);
        EXPECT_EQ(gravar(db(), 1, 55, s, c.ultima), c.esperado);
        // The same c.ultima is passed again, so the increase can come only from what the first
        // call left in the database: 120 and 118 give 121, then 122.
        EXPECT_EQ(gravar(db(), 1, 55, s, c.ultima), c.esperado + 1) << "the counter goes on";
    }
    // The third case ended by recording 2, yet the 122 reached earlier stays.
    EXPECT_EQ(ultimaNFe(1), 122) << "the company's last number follows and never goes back";
    // A number typed into the company's register later is honoured too.
    EXPECT_EQ(gravar(db(), 1, 55, u"1"_s, 500), 501);
    // Models, series and companies count apart.
    EXPECT_EQ(gravar(db(), 1, 65, u"1"_s, 0), 1);
    EXPECT_EQ(gravar(db(), 2, 55, u"1"_s, 0), 1);
    EXPECT_EQ(db().scalar(u"SELECT ULTNFC FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 1);
}

TEST_P(NumeracaoTest, RollbackDevolveONumeroEChaveUnicaBarraORepetido)
{
    {
        // Leaving the scope without a commit rolls back.
        Transaction tx(db());
        EXPECT_EQ(NumeracaoDaNota::Proximo(db(), 1, 55, u"1"_s, 10), 11);
    }
    EXPECT_EQ(gravar(db(), 1, 55, u"1"_s, 10), 11) << "the rolled-back number is given again";
    EXPECT_THROW(NumeracaoDaNota::Proximo(db(), 1, 55, u"1"_s, 0), Error) << "outside a transaction";
    Transaction tx(db());
    EXPECT_THROW(guardar(db(), 1, 55, u"1"_s, 11), Error) << "the unique key refuses a second invoice 11";
}

TEST_P(NumeracaoTest, OitoConexoesGravandoAoMesmoTempo)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite";
    constexpr int conexoes = 8, porConexao = 5;
    const TVendrixDbConnectionInfo settings = info();
    // The set drops duplicates, so 40 entries mean no number was given twice; with 101 as minimum
    // and 140 as maximum, none was skipped either.
    const QSet<qint64> todos = NumerosDosTerminaisAoMesmoTempo<qint64>(conexoes, [&](int) {
        // Each terminal opens its own session, so the transactions really compete.
        Session s(settings);
        s.open();
        QList<qint64> numeros;
        for (int i = 0; i < porConexao; ++i)
            numeros << gravar(s, 1, 55, u"1"_s, 100);
        return numeros;
    });
    EXPECT_EQ(todos.size(), conexoes * porConexao);
    EXPECT_EQ(*std::min_element(todos.begin(), todos.end()), 101);
    EXPECT_EQ(*std::max_element(todos.begin(), todos.end()), 100 + conexoes * porConexao);
    EXPECT_EQ(ultimaNFe(1), 100 + conexoes * porConexao);
}

VX_DB_TEST_SUITE(NumeracaoTest);

} // namespace
} // namespace vx::test
