#pragma once

#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/report/DisplayList.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/util/Clock.h"

#include <QStringList>

namespace vx::test {

// What the screens asked of the shell's shared dialogs: the lookups (their
// tables), the text prints (caption and lines) and the previews (how many
// pages each). Lookups answer `resposta`.
struct DialogosDeTeste final : shell::IDialogosDoMenu
{
    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &p) override
    {
        consultas << p;
        return {resposta, {}};
    }
    bool Imprimir(const QStringList &l, const QString &titulo) override
    {
        impressoes << qMakePair(titulo, l);
        return true;
    }
    QWidget *Visualizar(const report::Document &d, const QString &titulo) override
    {
        previas << qMakePair(titulo, int(d.pages.size()));
        return nullptr;
    }
    void MostrarGrafico(const shell::GraficoDemonstrativo &) override {}
    void EditarObservacaoDoPedido(int, int, const QString &, bool) override {}
    void ExportarDados(const QAbstractItemModel &, const QList<int> &) override { ++exportacoes; }
    void ParaExcel(const QTableView &) override {}

    QList<shell::PedidoDeConsulta> consultas;
    QList<QPair<QString, QStringList>> impressoes;
    QList<QPair<QString, int>> previas;
    int exportacoes = 0;
    QString resposta;
};

// A device screen over a migrated test database: the home in a temporary
// folder, the standard boxes scripted through `caixas`, the logged company
// 1 and the shared dialogs recorded.
class TelasTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    static void processar(int ms = 0);
    static bool esperar(const std::function<bool()> &pronto, int ms = 10000);

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{SystemClock::instance()};
    DialogosDeTeste dialogos;
};

} // namespace vx::test
