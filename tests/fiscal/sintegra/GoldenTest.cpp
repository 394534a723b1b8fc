// The SINTEGRA file of each case folder, on both engines: the fixture rows
// (data/base.txt and the case's linhas.txt) in, the expected file's bytes
// and the run's log out. Every file written is left for the checker.

#include "core/migration/AtualizacaoDoBanco.h"
#include "fiscal/sintegra/GeracaoDoSintegra.h"
#include "tests/fiscal/sintegra/SintegraDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::test;
using namespace Qt::StringLiterals;

namespace {

const QString Raiz = QStringLiteral(VX_SINTEGRA_TEST_DATA);

class SintegraGolden : public DbTest
{
};

TEST_P(SintegraGolden, Arquivo)
{
    AtualizarEstruturaDoBanco(db());
    sintegra::PedidoDoSintegra pedido;
    CarregarLinhas(db(), Raiz + u"/base.txt"_s);
    const QString pasta = Raiz + u'/' + caso();
    CarregarLinhas(db(), pasta + u"/linhas.txt"_s, &pedido);
    ASSERT_FALSE(HasFatalFailure());
    QTemporaryDir saida;
    pedido.arquivo = saida.filePath(u"SINTEGRA%1.txt"_s.arg(pedido.inicio.month(), 2, 10, QLatin1Char('0')));

    RelogioFixo relogio(QDateTime(QDate(2026, 4, 2), QTime(9, 30)));
    LogEmTexto log;
    sintegra::GeracaoDoSintegra geracao(db(), relogio, log);
    const sintegra::ResultadoDoSintegra r = geracao.gerar(pedido);

    compareWithGolden(pasta + u"/log.txt"_s, log.texto().replace(saida.path().toUtf8(), "<saida>"));
    ASSERT_TRUE(r.gravado) << log.texto().toStdString();
    const QByteArray arquivo = readFile(pedido.arquivo);
    compareWithGolden(pasta + u"/SINTEGRA.txt"_s, arquivo);
    writeArtifact(u"sintegra"_s,
                  u"%1-%2.txt"_s.arg(caso(), isPostgres() ? u"postgresql"_s : u"sqlite"_s), arquivo);
    // Nothing but the file is left in its folder: the temporary name is gone.
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, SintegraGolden, ::testing::ValuesIn(dbGoldenCases(Raiz, u"*"_s, u"linhas.txt"_s)),
                         engineName);

} // namespace
