#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/ResumoDoMapaDeVendas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Resumo de Mapa de Vendas": the register openings of a company with their
// balances, and for the chosen one the summary of the sales map as a PDF
// report or as receipt text.
class Tf_ConsResMapaVendas final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_ConsResMapaVendas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_ConsResMapaVendas() override;

    QComboBox *cbemp, *cbusu;
    QLineEdit *nrcx, *ini, *fin;
    QTableWidget *DBGrid1;
    QCheckBox *cbMostrarComValor, *chkRes;
    QPushButton *Button1, *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn2;

    void Button1Click();  // "Ok"
    void BitBtn1Click();  // "Imprimir"
    void BitBtn3Click();  // "Excel"
    void BitBtn4Click();  // "E-mail"
    const QList<AberturaDoCaixa> &Aberturas() const { return m_aberturas; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    int empresa() const;
    // The report of the current row, or null when the list is empty.
    std::unique_ptr<report::Report> relatorio();

    shell::IContextoDoMenu &m_contexto;
    QList<AberturaDoCaixa> m_aberturas;
    bool m_mostrado = false;
};

} // namespace vx::finance::forms
