#pragma once

#include "core/util/Currency.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Previsão de faturamento": an order's total split by a payment condition,
// each instalment set against the money expected in and out up to it. Page
// "C" shows the whole grid, page "V" the dates and values only. Callers of
// other areas set the properties "ST", "Valor" (text) and "fpgto" and run it.
class TF_PrevFpgto final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PrevFpgto(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // Chooses the page, reads the grid and shows the form modally.
    int Execute(const QString &ST, Currency Valor, int fpgto);
    // The same without the modal loop.
    void Preparar(const QString &ST, Currency Valor, int fpgto);

    QStackedWidget *paginas;
    QTableWidget *gradeC;
    QTableWidget *gradeV;
    QPushButton *BitBtn1;

protected:
    void showEvent(QShowEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
    bool m_preparado = false;
};

} // namespace vx::finance::forms
