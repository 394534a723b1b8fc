#pragma once

#include "core/report/DisplayList.h"
#include "core/report/RelatorioNaHome.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/VendrixHome.h"
#include "tests/support/DialogSink.h"

#include <QFile>

#include <QAbstractItemModel>
#include <QMap>

#include <utility>
#include "tests/support/ContextoDeTeste.h"

#include <functional>
#include <optional>

namespace vx::test {

// The shared dialogs as a screen test scripts them, put in place in the
// test context for the object's life: lookups answer `respostas` in turn,
// then `resposta`, prints
// are recorded and succeed, previews are counted by their pages, releases
// are recorded and answered by
// `liberar` (by default with `liberacao`).
struct DialogosDeTeste final : shell::IDialogosDoMenu
{
    explicit DialogosDeTeste(ContextoDeTeste &c) : contexto(c)
    {
        contexto.dialogos = this;
        report::AoGravarRelatorioNaHome([this](const report::Document &d) {
            paginasNaHome << d.pageCount();
            gravadoNaHome = d;
        });
    }
    ~DialogosDeTeste() override
    {
        report::AoGravarRelatorioNaHome({});
        contexto.dialogos = nullptr;
    }
    // The last report written to "Relatorio.pdf" of the home, as it was drawn.
    report::Document gravadoNaHome;
    QList<int> paginasNaHome; // and the pages of each one written

    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &p) override
    {
        consultas << p.tabela;
        pedidos << p;
        return {respostas.isEmpty() ? resposta : respostas.takeFirst(), {}};
    }
    bool Imprimir(const QStringList &l, const QString &titulo) override
    {
        titulos << titulo;
        linhas = l;
        impressoes << l;
        return true;
    }
    shell::RespostaDaLiberacao LiberaDesconto(const shell::PedidoDeLiberacao &p) override
    {
        liberacoes << p;
        return liberar ? liberar(p) : liberacao;
    }
    QWidget *Visualizar(const report::Document &d, const QString &titulo, shell::ZoomDaVisualizacao zoom) override
    {
        paginas << d.pageCount();
        visualizado = d;
        tituloDoVisualizado = titulo;
        zoomDoVisualizado = zoom;
        return std::exchange(janelaDoVisualizado, nullptr);
    }
    report::Document visualizado; // the last preview
    // The window the next preview hands back (a test's own, freed when it
    // is closed); none by default.
    QWidget *janelaDoVisualizado = nullptr;
    QString tituloDoVisualizado;  // and its window's caption
    shell::ZoomDaVisualizacao zoomDoVisualizado = shell::ZoomDaVisualizacao::Padrao; // and how it was first drawn
    // The order printouts asked for, as "<kind> <order>/<company>"; the
    // order's own reprint only with `comSegundaViaPed` (else "not available").
    void SegundaViaPed(int pedido, int cdemp) override
    {
        if (!comSegundaViaPed)
            return IDialogosDoMenu::SegundaViaPed(pedido, cdemp);
        segundasVias << QStringLiteral("Pedido %1/%2").arg(pedido).arg(cdemp);
    }
    bool comSegundaViaPed = false;
    void SegundaViaTroca(const QString &pedido, const QString &empresa) override
    {
        segundasVias << QStringLiteral("Troca %1/%2").arg(pedido, empresa);
    }
    void ImprimirPedidoGrafico(int pedido, int cdemp, ImpressoGrafico impresso) override
    {
        segundasVias << (impresso == ImpressoGrafico::Reimpressao ? QStringLiteral("Reimpressão %1/%2") : QStringLiteral("Fabricação %1/%2"))
                            .arg(pedido)
                            .arg(cdemp);
    }
    QStringList segundasVias;
    void MostrarGrafico(const shell::GraficoDemonstrativo &g) override { graficos << g; }
    QList<shell::GraficoDemonstrativo> graficos;
    // Each long note opened: "order/company: note", and whether it could be edited.
    void EditarObservacaoDoPedido(int pedido, int empresa, const QString &nota, bool editavel) override
    {
        observacoes << QStringLiteral("%1/%2: %3").arg(pedido).arg(empresa).arg(nota) + (editavel ? QStringLiteral(" (editável)") : QString());
    }
    QStringList observacoes;
    // The last export: its columns' titles and its rows as shown.
    void ExportarDados(const QAbstractItemModel &m, const QList<int> &colunas) override
    {
        exportado.clear();
        QStringList titulos;
        for (int c : colunas)
            titulos << m.headerData(c, Qt::Horizontal).toString();
        exportado << titulos;
        for (int l = 0; l < m.rowCount(); ++l) {
            QStringList linha;
            for (int c : colunas)
                linha << m.index(l, c).data().toString();
            exportado << linha;
        }
    }
    QList<QStringList> exportado;
    void ParaExcel(const QTableView &grade) override
    {
        ++exportacoes;
        if (aoExportar)
            aoExportar(grade);
    }
    // Sees the grid of each ParaExcel, while it exists.
    std::function<void(const QTableView &)> aoExportar;
    // The salesperson confirmation answers `aoConfirmarVendedor` (none:
    // the dialog was left); each call is counted.
    std::optional<shell::VendedorConfirmado> ConfirmarVendedor() override
    {
        ++confirmacoesDeVendedor;
        return aoConfirmarVendedor ? aoConfirmarVendedor() : std::nullopt;
    }
    std::function<std::optional<shell::VendedorConfirmado>()> aoConfirmarVendedor;
    int confirmacoesDeVendedor = 0;
    // The printer ports: what each one got, in order.
    struct Porta final : shell::IPortaDeImpressao
    {
        bool GravarDestinoEmArquivo(const QString &, const QString &, bool) override { return false; }
        void Enviar(const QString &porta, const QByteArray &bytes) override { enviado[porta] += bytes; }
        QMap<QString, QByteArray> enviado;
    } porta;
    shell::IPortaDeImpressao &PortaDeImpressao() override { return porta; }
    // The sender account: `contaDeEnvio` when set, else closed.
    bool AutenticarEnvio(int tag, QString &login, QString &senha) override
    {
        tagsDeAutenticacao << tag;
        if (!contaDeEnvio)
            return false;
        login = contaDeEnvio->first;
        senha = contaDeEnvio->second;
        return true;
    }
    std::optional<QPair<QString, QString>> contaDeEnvio;
    QList<int> tagsDeAutenticacao;

    // The modes of the releases asked for, in order.
    QList<int> modos() const
    {
        QList<int> m;
        for (const auto &p : liberacoes)
            m << p.modo;
        return m;
    }

    ContextoDeTeste &contexto;
    QStringList consultas, titulos, linhas;
    QList<shell::PedidoDeConsulta> pedidos; // the lookups asked for, in order
    QList<QStringList> impressoes;
    QList<int> paginas; // of each preview, in order
    int exportacoes = 0; // grids sent to a spreadsheet
    QString resposta;
    // Answers of the next lookups in turn, before `resposta` answers again.
    QStringList respostas;
    QList<shell::PedidoDeLiberacao> liberacoes;
    shell::RespostaDaLiberacao liberacao;
    std::function<shell::RespostaDaLiberacao(const shell::PedidoDeLiberacao &)> liberar;
};

// "Relatorio.pdf" of the home, when it is the last file handed to the
// desktop's viewer, copied to `destino` to be read whole.
inline bool CopiarRelatorioAberto(const DialogSink &caixas, const QString &destino)
{
    const QString pdf = VendrixHome::file(QStringLiteral("Relatorio.pdf"));
    if (caixas.opened().isEmpty() || caixas.opened().last() != pdf)
        return false;
    QFile::remove(destino);
    return QFile::copy(pdf, destino);
}

} // namespace vx::test
