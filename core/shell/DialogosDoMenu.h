#pragma once

#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/QtForward.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::report {
struct Document;
}

namespace vx::shell {

class IPortaDeImpressao;

// Who the salesperson confirmation let through.
struct VendedorConfirmado
{
    int cdven = 0;
    QString deven;
    int tipoven = 2; // 1: internal (TIPOVEN "I"), 2: the others
};

// How the report preview first draws its pages: at the size it always
// opened with, or fitted to the width of its window.
enum class ZoomDaVisualizacao { Padrao, LarguraDaPagina };

// One point of the chart window: the same label, value and colour go into
// the bar, pie, area and line forms.
struct PontoDoGrafico
{
    QString rotulo;
    double valor = 0;
    QColor cor;
};

// The colour of the n-th chart series (counted from 1): the sixteen
// standard colours in order, 17 the tooltip background, navy otherwise.
QColor cor(int nr);

// What a report screen hands to the chart window ("Demonstrativo Gráfico").
struct GraficoDemonstrativo
{
    QStringList titulos;     // title lines, e.g. a title and "Período de … a …"
    int tamanhoDaFonte = 14; // of the title
    QList<PontoDoGrafico> pontos;
};

// The dialogs every screen shares, opened through the main form: the F2
// lookup, the text-printer dialog, the supervisor release, the report
// preview, the chart window and its order-observation editor, and the two
// spreadsheet exports. The main
// form implements it (IContextoDoMenu::Dialogos), so a screen of any area
// reaches them without knowing the program's own folder. Every method runs
// on the user-interface thread.
class IDialogosDoMenu
{
public:
    virtual ~IDialogosDoMenu();

    // TConsulta.Execute: the lookup, modal. An empty value means that
    // nothing was chosen. A request that cannot run raises vx::Error before
    // the dialog shows.
    virtual ResultadoDaConsulta Consultar(const PedidoDeConsulta &pedido) = 0;

    // TImprimir.execute: the printers of the company, the last one used
    // preselected; true when the text went to a file, a port or the receipt
    // printer, false when cancelled or no printer was chosen. `caption`
    // replaces "Impressão Matricial".
    virtual bool Imprimir(const QStringList &conteudo, const QString &caption = {}) = 0;

    // TF_LiberaDesconto.execute: the supervisor release in the request's
    // mode, modal; the answer holds the dialog's ok and descmax. A check
    // that cannot run is shown inside the dialog, which stays open.
    virtual RespostaDaLiberacao LiberaDesconto(const PedidoDeLiberacao &pedido) = 0;

    // TFrmPreview: the pages of a laid-out report, shown without waiting;
    // the window frees itself when closed. `caption` replaces "Relatório...";
    // `zoom` is how the pages are first drawn.
    virtual QWidget *Visualizar(const report::Document &documento, const QString &caption = {},
                                ZoomDaVisualizacao zoom = ZoomDaVisualizacao::Padrao) = 0;

    // TfShowGrafico, chart face: modal.
    virtual void MostrarGrafico(const GraficoDemonstrativo &grafico) = 0;
    // TfShowGrafico, editor face: the long observation of order `pedido` of
    // company `empPed`, editable (and saved into t_vendas.obslongped) only
    // when `podeAlterar`; modal.
    virtual void EditarObservacaoDoPedido(int pedido, int empPed, const QString &observacao, bool podeAlterar) = 0;

    // TfExport: the export dialog over a screen's data; `colunas` are the
    // columns marked for export (the original's fields with tag 1), in order.
    virtual void ExportarDados(const QAbstractItemModel &dados, const QList<int> &colunas) = 0;
    // TF_Menu.ParaExcel: every column of the grid as shown (hidden ones too).
    virtual void ParaExcel(const QTableView &grade) = 0;
    // Where texts for the terminal's text and expedition printers go (the
    // ports the printers register names). Without one every send fails
    // with a message.
    virtual IPortaDeImpressao &PortaDeImpressao();
    // TF_Menu.SegundaViaPed: the order's reprint on the terminal's order
    // printer (the main form's dialogs print it through the order printouts).
    // Where no printouts are installed it raises vx::Error saying so; the
    // caller shows it and goes on.
    virtual void SegundaViaPed(int pedido, int cdemp);
    // TF_Menu.SegundaViaTroca: the exchange voucher of exchange `pedido` of
    // company `empresa` (both as typed) on the terminal's text printer.
    // Where no printouts are installed it raises vx::Error saying so.
    virtual void SegundaViaTroca(const QString &pedido, const QString &empresa);
    // The graphic order of a recorded order marked as a reprint
    // ("RE-IMPRESSÃO !..") in the terminal's graphic layout (the order page
    // for "MODO GRÁFICO", two copies side by side for "MODO GRÁFICO 2
    // COLUNAS", nothing for another mode), or with `ordemDeFabricacao` the
    // production board's manufacturing order (its number in eight digits),
    // written to "Relatorio.pdf" of the home and opened with the desktop's viewer.
    // Where no printouts are installed it raises vx::Error saying so.
    enum class ImpressoGrafico { Reimpressao, OrdemDeFabricacao };
    virtual void ImprimirPedidoGrafico(int pedido, int cdemp, ImpressoGrafico impresso);
    // TF_AutenticaEnvio with `tag` (3: the mail marketing): the sending
    // account's address and password as typed, modal; false when closed
    // without "Enviar". Nothing is stored. Where the dialog is not
    // installed it raises vx::Error saying so.
    virtual bool AutenticarEnvio(int tag, QString &login, QString &senha);
    // TFrnConfirmaVendedor in salesperson mode (Tag 1), modal: the
    // salesperson whose code and password were confirmed, or none when the
    // dialog was left without. Where the dialog is not installed it raises
    // vx::Error saying so.
    virtual std::optional<VendedorConfirmado> ConfirmarVendedor();
};

} // namespace vx::shell
