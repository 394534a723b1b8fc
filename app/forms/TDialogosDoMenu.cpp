#include "app/forms/TDialogosDoMenu.h"

#include "app/forms/TConsulta.h"
#include "app/forms/TF_LiberaDesconto.h"
#include "app/forms/TFrmPreview.h"
#include "app/forms/TImprimir.h"
#include "app/forms/TfExport.h"
#include "app/forms/TfShowGrafico.h"
#include "app/forms/Tf_Printers.h"
#include "app/forms/Tf_cademp.h"
#include "app/forms/Tf_config.h"
#include "core/db/Session.h"
#include "core/report/DisplayList.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/dm/TDM.h"
#include "core/shell/ExportacaoDePlanilha.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/ArquivoGravado.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/NomeDoArquivoDoRelatorio.h"
#include "sales/orders/printouts/ImpressaoDoPedido.h"
#include "sales/orders/printouts/PedidoGrafico.h"
#include "sales/orders/printouts/RelatorioDoPedido.h"
#include "sales/orders/printouts/SegundaViaTroca.h"

#include <QApplication>
#include <QScopeGuard>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::app::forms {

namespace {

// An open window that stays on top of the others (the billing screen as a
// window of its own), or none. A preview kept on top for such a window is
// not one itself: else every later preview would stay on top for it; nor is
// a window that takes no keyboard (the "Processando..." notice), which asks
// for nothing.
QWidget *janelaNaFrente()
{
    const QWidgetList janelas = QApplication::topLevelWidgets();
    const auto j = std::find_if(janelas.cbegin(), janelas.cend(), [](const QWidget *w) {
        return w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
               && !w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) && !qobject_cast<const TFrmPreview *>(w);
    });
    return j == janelas.cend() ? nullptr : *j;
}

} // namespace

TDialogosDoMenu::TDialogosDoMenu(shell::IContextoDoMenu &contexto, QWidget *janela)
    : m_contexto(contexto), m_janela(janela)
{
}

TDialogosDoMenu::~TDialogosDoMenu()
{
    delete m_consulta.data();
}

TConsulta &TDialogosDoMenu::Consulta()
{
    if (!m_consulta)
        m_consulta = new TConsulta(m_contexto, m_janela);
    return *m_consulta;
}

QWidget *TDialogosDoMenu::janelaQuePede() const
{
    // A dialog belongs to the window that asked for it: closed, it hands the
    // keyboard back to that window, which stays in front of the main form.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *ativa = QApplication::activeWindow())
        return ativa;
    // Right after a dialog closes (a screen's progress window) none is
    // active until the window system hands the activation back. A window
    // that stays on top would then cover a dialog of the main form's, which
    // waits for a click nobody can give: such a window is the one that asks.
    QWidget *frente = janelaNaFrente();
    return frente ? frente : m_janela;
}

shell::ResultadoDaConsulta TDialogosDoMenu::Consultar(const shell::PedidoDeConsulta &pedido)
{
    TConsulta &consulta = Consulta();
    // The one lookup dialog is lent to the asking window while it is open
    // and comes back to the main form, so it never dies with a screen.
    QWidget *dono = janelaQuePede();
    const bool emprestada = dono && dono != &consulta && dono != consulta.parentWidget();
    if (emprestada)
        consulta.setParent(dono, consulta.windowFlags());
    const auto devolver = qScopeGuard([&] {
        if (emprestada && m_consulta)
            m_consulta->setParent(m_janela, m_consulta->windowFlags());
    });
    return consulta.Execute(pedido);
}

bool TDialogosDoMenu::Imprimir(const QStringList &conteudo, const QString &caption)
{
    TImprimir d(m_contexto, *m_porta, m_cupom, janelaQuePede());
    if (!caption.isEmpty())
        d.setWindowTitle(caption);
    return d.execute(conteudo);
}

shell::RespostaDaLiberacao TDialogosDoMenu::LiberaDesconto(const shell::PedidoDeLiberacao &pedido)
{
    // A pop-up of the window that asks (a dialog of a screen asks too), so
    // it stays above it.
    TF_LiberaDesconto d(m_contexto, pedido, janelaQuePede());
    d.execute();
    return d.resposta();
}

QWidget *TDialogosDoMenu::Visualizar(const report::Document &documento, const QString &caption,
                                     shell::ZoomDaVisualizacao zoom)
{
    // Opened from a modal screen (most report screens are), the preview
    // stacks on that screen and is modal too: a window behind a modal dialog
    // takes no input and stays hidden under it.
    QWidget *modal = QApplication::activeModalWidget();
    auto *w = new TFrmPreview(documento, modal ? modal : m_janela);
    // A window that stays on top of the others (the billing screen as a
    // window of its own) covers the main form and all it owns, the preview
    // it asked for among them: while one is open the preview stays on top
    // as well, opening above it, and a click brings either to the front.
    // Which window asked cannot be told from the activation, which the
    // window system hands back only later after a dialog closes.
    if (janelaNaFrente())
        w->setWindowFlag(Qt::WindowStaysOnTopHint);
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    if (!caption.isEmpty())
        w->setWindowTitle(caption);
    w->NomeDoPdf = NomeDoArquivoDoRelatorio(caption.isEmpty() ? u"Relatorio"_s : caption, m_contexto.Relogio().now());
    if (zoom == shell::ZoomDaVisualizacao::LarguraDaPagina)
        w->AjustarALargura();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void TDialogosDoMenu::EscolherServidor(const QList<LinhaDeServidor> &servidores)
{
    TImprimir d(m_contexto, *m_porta, m_cupom, m_janela);
    d.setWindowTitle(QString::fromLatin1(TImprimir::CaptionDoEscolhedor));
    d.DefinirServidores(servidores);
    d.exec();
}

void TDialogosDoMenu::MostrarGrafico(const shell::GraficoDemonstrativo &grafico)
{
    TfShowGrafico d(m_contexto, TfShowGrafico::Face::Grafico, janelaQuePede());
    d.DefinirGrafico(grafico);
    d.exec();
}

void TDialogosDoMenu::EditarObservacaoDoPedido(int pedido, int empPed, const QString &observacao, bool podeAlterar)
{
    TfShowGrafico d(m_contexto, TfShowGrafico::Face::Editor, janelaQuePede());
    d.Pedido = pedido;
    d.EmpPed = empPed;
    d.DefinirObservacao(observacao, podeAlterar);
    d.exec();
}

void TDialogosDoMenu::ExportarDados(const QAbstractItemModel &dados, const QList<int> &colunas)
{
    TfExport d(m_contexto, dados, colunas, janelaQuePede());
    d.exec();
}

bool TDialogosDoMenu::AutenticarEnvio(int tag, QString &login, QString &senha)
{
    if (!m_autenticacao)
        return IDialogosDoMenu::AutenticarEnvio(tag, login, senha);
    return m_autenticacao(tag, login, senha);
}

std::optional<shell::VendedorConfirmado> TDialogosDoMenu::ConfirmarVendedor()
{
    if (!m_confirmacaoDoVendedor)
        return IDialogosDoMenu::ConfirmarVendedor();
    return m_confirmacaoDoVendedor();
}

void TDialogosDoMenu::SegundaViaPed(int pedido, int cdemp)
{
    sales::impressos::Destinos destinos;
    destinos.dialogo = [this](const QStringList &linhas, const QString &titulo) { return Imprimir(linhas, titulo); };
    destinos.aviso = [](const QString &mensagem) { MensagemOK(mensagem); };
    sales::impressos::SegundaViaPed(
        m_contexto.DM().Conexao(),
        sales::impressos::AmbienteDoMenu(m_contexto, shell::ImpressaoMatricial::ModoDeImpressao()), pedido, cdemp,
        destinos);
}

void TDialogosDoMenu::SegundaViaTroca(const QString &pedido, const QString &empresa)
{
    sales::impressos::Destinos destinos;
    destinos.dialogo = [this](const QStringList &linhas, const QString &titulo) { return Imprimir(linhas, titulo); };
    sales::impressos::SegundaViaTroca(
        m_contexto.DM().Conexao(),
        sales::impressos::AmbienteDoMenu(m_contexto, shell::ImpressaoMatricial::ModoDeImpressao()), pedido, empresa,
        destinos);
}

void TDialogosDoMenu::ImprimirPedidoGrafico(int pedido, int cdemp, ImpressoGrafico impresso)
{
    namespace im = sales::impressos;
    Session &s = m_contexto.DM().Conexao();
    const im::AmbienteDeImpressao a = im::AmbienteDoMenu(m_contexto, shell::ImpressaoMatricial::ModoDeImpressao());
    if (impresso == ImpressoGrafico::OrdemDeFabricacao) {
        AbrirArquivoGravado(im::GravarRelatorioDoPedido(im::LerOrdemDeFabricacao(s, a, pedido, cdemp)));
        return;
    }
    // The second copy in the terminal's graphic layout; another mode prints nothing.
    const std::optional<im::LayoutDoPedido> layout = im::LayoutDaSegundaVia(a.modo, false);
    if (!layout)
        return;
    AbrirArquivoGravado(
        im::GravarPedidoGrafico(im::PedidoGraficoDoQuadro(s, im::LerReimpressaoDoPedido(s, a, pedido, cdemp)), *layout));
}

void TDialogosDoMenu::ParaExcel(const QTableView &grade)
{
    const QAbstractItemModel *modelo = grade.model();
    if (!modelo || modelo->rowCount() == 0) {
        MensagemOK(u"O DataSet não possui registros para exportar."_s);
        return;
    }
    // Every column in the order the grid shows them, hidden ones too.
    QList<int> colunas;
    for (int visual = 0; visual < modelo->columnCount(); ++visual)
        colunas << grade.horizontalHeader()->logicalIndex(visual);
    ExportaTabelaParaPlanilha(m_janela, shell::ExportacaoDePlanilha::DoParaExcel(*modelo, colunas),
                              grade.objectName().isEmpty() ? u"Planilha"_s : grade.objectName());
}

void setupAppFormsScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(u"Tf_Printers"_s, [](shell::IContextoDoMenu &contexto, QWidget *dono) {
        return new Tf_Printers(contexto, dono);
    });
    registry.registrar(u"TF_LiberaDesconto"_s, [](shell::IContextoDoMenu &contexto, QWidget *dono) {
        return new TF_LiberaDesconto(contexto, shell::PedidoDeLiberacao{}, dono);
    });
    registry.registrar(u"Tf_cademp"_s, [](shell::IContextoDoMenu &contexto, QWidget *dono) {
        return new Tf_cademp(contexto, dono);
    });
    registry.registrar(u"Tf_config"_s, [](shell::IContextoDoMenu &contexto, QWidget *dono) {
        return new Tf_config(contexto, dono);
    });
}

} // namespace vx::app::forms
