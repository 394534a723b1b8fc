#pragma once

// "Demonstrativo Gráfico": the month-by-month sales of two years and the
// day-by-day sales of two months, enlarged from the dashboard.

#include "core/dm/DadosDosGraficos.h"
#include "core/util/QtForward.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
}

namespace vx::sales {

void setupGraficosDeVendasScreens(shell::RegistroDeTelas &registry);

class TF_GraficoVendasMesaMes final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_GraficoVendasMesaMes(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_GraficoVendasMesaMes() override;

    // Draws the two years for the company of the list (0: all of them).
    void lergraficos();
    void Voltar();   // both years back by one
    void Avancar();  // both years forward by one
    void SairDoAnoAnterior();
    void SairDoAnoBase();
    void Salvar();
    void Imprimir();

    int AnoBase = 0, AnoAnterior = 0;
    QChartView *Chart = nullptr;
    QBarSet *Series1 = nullptr, *Series2 = nullptr;
    QPushButton *SpeedButton3, *SpeedButton2, *btnSalvar, *btnImprimir, *btnFechar;
    QLineEdit *edtAnoAnterior, *edtAnoBase;
    QComboBox *cbEmp;
    QList<TDadosDosGraficos::Mes> Meses;
    // Where "Salvar" writes the picture; tests answer it. Empty: nothing saved.
    std::function<QString(const QString &proposta)> escolherArquivo;
    // "Salvar" first prints the chart, landscape, with no dialog.
    telas::ImpressaoDireta imprimir = telas::ImpressoraPadrao();

private:
    int empresa() const;
    shell::IContextoDoMenu &m_contexto;
    QWidget *m_vista; // the chart view, or why there is none
};

class TF_GraficoVendasDiaaDia final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_GraficoVendasDiaaDia(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // Filled by its opener from the terminal's dashboard figures.
    Q_INVOKABLE void Preencher(vx::TDadosDosGraficosPtr dados);
    void Salvar();

    QChartView *Chart1 = nullptr;
    QBarSet *BarSeries1 = nullptr, *BarSeries2 = nullptr;
    QScrollBar *Rotacao, *Profundidade, *Zoom;
    QCheckBox *Legenda, *Barras;
    QList<QCheckBox *> Marcadores; // the three after "Barras", left to right
    QPushButton *btSalvar, *btFechar;
    std::function<QString(const QString &proposta)> escolherArquivo;
    telas::ImpressaoDireta imprimir = telas::ImpressoraPadrao();

private:
    shell::IContextoDoMenu &m_contexto;
    QWidget *m_vista; // the chart view, or why there is none
    int m_zoom = 100;
};

} // namespace vx::sales
