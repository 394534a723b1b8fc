// Payment receipts and the printer list on both engines, and the data
// module's printouts installed as the application installs them.

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/CflSys.h"
#include "core/util/VendrixHome.h"
#include "devices/forms/ReciboEmRelatorio.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::StringLiterals;

using namespace vx;

namespace {

// Runs receipt numbering, the printer list and the installed printouts against the engine the test
// parameter selects. SetUp points the connection file at the test database, creates the tables and
// only then connects two data modules, which stand for two terminals writing to the same tables.
// The tests act through the modules and check the outcome through the fixture's own db() or
// through the file a printout leaves in the scoped home. Files that a printout reads or writes
// must therefore be resolved under that home, and the session must be set before the printout asks
// for the company.
class ReciboDbTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the steps below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        test::ApontarArquivoDeConexao(info());
        test::CriarTabelas(db(), {&TT_RECIBO::definition(), &TT_EMP::definition()});
        // The autocod values give the registration order that the list test expects, and cdemp
        // ties a printer to its company.
        db().exec(QStringLiteral("CREATE TABLE t_printers (autocod INTEGER PRIMARY KEY, cdemp INTEGER, "
                                 "local VARCHAR(200), descricao VARCHAR(60))"));
        for (TDM *dm : {&dm1, &dm2}) {
            dm->AutorizarConexaoPorLogin();
            dm->Conexao();
        }
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp was skipped or failed, so this must also work
        // when the modules never connected.
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    static TT_RECIBO novo(const QString &cliente)
    {
        TT_RECIBO r;
        r.SetCDEMP(1);
        r.SetDECLI(cliente);
        r.SetVALOR(Currency::fromInt(10));
        return r;
    }
    test::ScopedHome home;
    test::DialogSink caixas;
    TDM dm1{TDM::Migracao::Nenhuma};
    TDM dm2{TDM::Migracao::Nenhuma};
};

TEST_P(ReciboDbTest, NumbersFromTwoConnectionsAreUniqueAndTheirOwn)
{
    QSet<int> numeros;
    for (int i = 0; i < 10; ++i) {
        // Even turns use dm1 and odd turns dm2, five receipts each, so the two connections
        // alternate and a number kept privately by one module would soon repeat.
        TDM &dm = i % 2 ? dm2 : dm1;
        TT_RECIBO r = novo(u"cliente %1"_s.arg(i));
        const int numero = dm.GerarRecibo(r);
        // GerarRecibo both returns the number and writes it into the entity passed in; the two
        // must agree.
        EXPECT_EQ(numero, r.RECNO());
        EXPECT_FALSE(numeros.contains(numero)) << numero;
        numeros.insert(numero);
        // The number names the row just written, not another terminal's.
        EXPECT_EQ(db().scalar(u"SELECT decli FROM t_recibo WHERE recno = ?"_s, {numero}).toString(),
                  u"cliente %1"_s.arg(i));
    }
}

TEST_P(ReciboDbTest, PrintersOfTheCompanyInRegistrationOrder)
{
    // The rows go in as 3, 1, 2 and number 2 belongs to another company, so the expected 1 then 3
    // proves both the sorting and the filter.
    db().exec(QStringLiteral("INSERT INTO t_printers (autocod, cdemp, local, descricao) VALUES "
                             "(3, 1, 'TCP:10.0.0.9', 'Cozinha'), (1, 1, 'RAW:caixa', 'Caixa'), (2, 2, 'LPT1', 'Outra')"));
    QSqlQuery &q = dm1.GetImpressoras(u" 1 "_s);
    QStringList locais;
    while (q.next())
        locais << q.value(0).toString() + u'|' + q.value(1).toString();
    EXPECT_EQ(locais, (QStringList{u"RAW:caixa|Caixa"_s, u"TCP:10.0.0.9|Cozinha"_s}));
    // The company code is text, and a quote inside it must stay part of the value: it matches no
    // company, so no row comes back instead of the whole table.
    QSqlQuery &nada = dm1.GetImpressoras(u"1' OR '1'='1"_s);
    EXPECT_FALSE(nada.next());
}

TEST_P(ReciboDbTest, InstalledPrintoutsReadTheCurrentCompany)
{
    try {
        // Must run before InstalarImpressaoNoDM below, as it checks the refusal of a module that
        // has no printouts yet.
        dm1.ImprimirTexto({u"x"_s}, u"a.txt"_s);
        FAIL() << "printed without printouts installed";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"A impressão de recibos e textos não está disponível nesta instalação."_s);
    }
    TT_EMP empresa;
    empresa.SetDEEMP(u"Mercado Central"_s);
    orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Insert(empresa);
    // The company code is read back from the entity after the insert, so the session points at the
    // row just written whatever number it received.
    TSessaoDoLogin sessao;
    sessao.CDEMP = empresa.CDEMP();
    dm1.DefinirSessao(sessao);
    devices::InstalarImpressaoNoDM(dm1);

    QFile ini(VendrixHome::file(VendrixHome::programName() + u".ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The port is a plain file name, so the receipt lands in the home directory, where the test
    // can read it back.
    ini.write("[CONFIG]\r\nModelo=1\r\nPorta=recibo.txt\r\n");
    ini.close();
    QFile cfl(TCflSys::arquivo());
    ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
    cfl.write("MODO TEXTO 40 cols\r\n");
    cfl.close();

    TT_RECIBO r = novo(u"Ana"_s);
    dm1.GerarRecibo(r);
    dm1.ImprimirRecibo(false, false, false, false, r, 2025, 5, 3, {});
    QFile saida(home.path() + u"/recibo.txt"_s);
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(saida.readAll());
    EXPECT_TRUE(texto.contains(u"%1 -Mercado Central"_s.arg(empresa.CDEMP()))) << texto.toStdString();
    // The number is padded to six digits, so receipt 1 reads "RECIBO 000001".
    EXPECT_TRUE(texto.contains(u"RECIBO %1"_s.arg(r.RECNO(), 6, 10, QLatin1Char('0'))));
}

VX_DB_TEST_SUITE(ReciboDbTest);

} // namespace
