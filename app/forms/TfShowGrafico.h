#pragma once

#include "core/shell/DialogosDoMenu.h"
#include "core/util/QtForward.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::app::forms {

// "Demonstrativo Gráfico": a chart the calling screen fills, as bars, pie,
// area or line, with its legend, zoom, print and save; and, on its second
// face, the editor of a sales order's long observation.
//
// The original's chart component also turned and tilted its 3D view; Qt
// Charts draws flat charts only, so there is no rotation or depth control.
class TfShowGrafico final : public QDialog
{
    Q_OBJECT
public:
    enum class Face { Grafico, Editor };
    TfShowGrafico(shell::IContextoDoMenu &contexto, Face face, QWidget *parent = nullptr);

    // Chart face.
    void DefinirGrafico(const shell::GraficoDemonstrativo &grafico);
    QChartView *Chart;
    QScrollBar *ScrollBar1; // "Zoom", 0 to 200, at 100
    QToolButton *ToolButton10; // "Legenda"
    QToolButton *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton4; // bars, pie, area, line
    QToolButton *ToolButton5; // "Salvar"
    QToolButton *ToolButton8; // "Fechar"
    // The form shown: 1 bars, 2 pie, 3 area, 4 line.
    int SerieAtiva() const { return m_serie; }
    void MostrarSerie(int serie);
    // "Salvar": prints the chart in landscape, then asks for a file and
    // saves the chart there as a picture.
    void ToolButton5Click();
    // Printing; tests replace it.
    std::function<void(QChartView &, QPrinter &)> Imprimir;

    // Editor face.
    int Pedido = 0;
    int EmpPed = 0;
    QPushButton *BitBtn1; // "Editar"
    QPushButton *BitBtn2; // "Formatar"
    QPushButton *BitBtn3; // "Salvar"
    QTextEdit *RichEdit1;
    void DefinirObservacao(const QString &texto, bool podeAlterar);
    void BitBtn3Click();

    QStackedWidget *Notebook1;

private:
    void montar();

    shell::IContextoDoMenu &m_contexto;
    shell::GraficoDemonstrativo m_grafico;
    QWidget *m_vista; // the chart view, or why there is none
    int m_serie = 1;
};

} // namespace vx::app::forms
