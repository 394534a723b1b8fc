#pragma once

#include "core/report/DisplayList.h"
#include "core/ui/IModuloDeImpressao.h"
#include "core/util/QtForward.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vx::app::forms {

// The report preview ("Relatório..."): the laid-out pages of a report with
// page navigation, zoom, printer set-up, print, and saving as PDF or as a
// spreadsheet. Shown without waiting;
// it frees itself when closed.
class TFrmPreview final : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmPreview(report::Document documento, QWidget *parent = nullptr);
    ~TFrmPreview() override;

    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QLabel *Label1;
    QToolButton *sbFirst, *sbPrior, *sbNext, *sbLast, *sbPrintSetup, *sbPrint, *sbPdf, *sbPlanilha, *sbClose;
    // The file name "Salvar como PDF" proposes, in the Vendrix home.
    QString NomeDoPdf = QStringLiteral("Relatorio.pdf");

    // Asks where to save the PDF and writes it there; says where it went.
    void SalvarComoPdf();
    // The same for a workbook of the pages' texts (report::TabelaDoRelatorio),
    // proposed under the PDF's name with ".xlsx".
    void SalvarComoPlanilha();
    QLabel *QRPreview1;

    int PaginaAtual() const { return m_pagina; }  // from 1
    int Zoom() const { return m_zoom; }          // percent
    int Paginas() const { return m_documento.pageCount(); }

    void ChecaPaginas();
    void IrPara(int pagina);
    void DefinirZoom(int percentual);
    // Draws the page as wide as the window shows it, and keeps it so as
    // the window takes its size, until a zoom is picked in the box.
    void AjustarALargura();

    // What printing and the printer set-up do; tests and callers with a
    // fixed printer replace them.
    std::function<void(const report::Document &, QPrinter &)> Imprimir;
    std::function<bool(QPrinter &)> ConfigurarImpressora;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void desenhar();
    void ajustar();
    QPrinter &impressora();

    report::Document m_documento;
    Impressora m_impressora{nullptr, nullptr};
    QScrollArea *m_rolagem;
    int m_pagina = 1;
    int m_zoom = 100;
    bool m_naLargura = false;
};

} // namespace vx::app::forms
