#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/OperacoesDoCaixa.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Relatório de Fluxo de Caixa": the cash-book entries of a period grouped
// by day, with the opening and closing balances, previewed or exported.
class Tf_ConsRelFluxoCx final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_ConsRelFluxoCx(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLineEdit *ini, *fin, *edthist;
    QComboBox *cbemp, *cbpor, *cbconta, *cbusu;
    QPushButton *BitBtn3, *BitBtn2, *BitBtn4;

    // The filters as chosen; throws on a date that is not one.
    FiltroDoFluxoDoCaixa filtro() const;
    void BitBtn3Click(); // Imprimir
    void BitBtn2Click(); // Excel

protected:
    void showEvent(QShowEvent *e) override;

private:
    PortadoresPermitidos portadores() const;

    shell::IContextoDoMenu &m_contexto;
    bool m_mostrado = false;
};

} // namespace vx::finance::forms
