#pragma once

#include "core/db/ConnectionFile.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/DialogosDoMenu.h"
#include "tests/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

namespace vx::test {

// 2 June 2025, 09:30: the moment of the shell's screen tests.
class RelogioDasTelas final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2025, 6, 2), QTime(9, 30)); }
};

// The shared dialogs as the screen tests answer them: the lookup gives
// `resposta` and records the tables asked; the grid export is counted.
struct DialogosDeTeste final : shell::IDialogosDoMenu
{
    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &p) override
    {
        tabelas << p.tabela;
        return {resposta, {}};
    }
    bool Imprimir(const QStringList &, const QString &) override { return false; }
    QWidget *Visualizar(const report::Document &, const QString &) override { return nullptr; }
    void MostrarGrafico(const shell::GraficoDemonstrativo &) override {}
    void EditarObservacaoDoPedido(int, int, const QString &, bool) override {}
    void ExportarDados(const QAbstractItemModel &, const QList<int> &) override {}
    void ParaExcel(const QTableView &) override { ++exportacoes; }
    QStringList tabelas;
    QString resposta;
    int exportacoes = 0;
};

// A screen of the shell over a test database with the program's schema, on
// both engines: the main form's context connected to it, the message boxes
// scripted, the Vendrix home (and the secret box's key) in a temporary folder.
class TelaComBancoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        AtualizarEstruturaDoBanco(db());
        ApontarArquivoDeConexao(info());
        contexto.dm.AutorizarConexaoPorLogin();
        contexto.dm.Conectar();
        contexto.dialogos = &consultas;
    }
    void TearDown() override
    {
        contexto.dialogos = nullptr;
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }

    ScopedHome home;
    DialogSink dialogs;
    ModalGuard modais;
    RelogioDasTelas relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste consultas;
};

} // namespace vx::test
