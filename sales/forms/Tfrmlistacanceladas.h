#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/ListaDeCancelamentos.h"

#include <QDialog>

#include <array>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Lista de Tudo que foi Cancelado no Sistema": orders, invoices,
// receivables and payables cancelled in a period, each tab printed; a
// cancelled order is reopened by "Reativar".
class Tfrmlistacanceladas final : public QDialog
{
    Q_OBJECT
public:
    enum Aba { Pedido, NotaFiscal, Receber, Pagar };

    explicit Tfrmlistacanceladas(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Consultar();    // "Consultar": the orders, and the tab "Pedido"
    void ConsultarAba(int aba);
    void ReabrirPedido(); // "Reativar"
    void BitBtn3Click(); // "Imprimir"

    QLineEdit *edDe, *edAte;
    QComboBox *cbEmpresa;
    QTabWidget *abas;
    std::array<QTableWidget *, 4> grades{};
    std::array<QLabel *, 4> motivos{}, quantidades{}, totais{};
    QCheckBox *ckPedidosAutomaticos, *ckTitulosAutomaticos;
    QPushButton *btConsultar, *btReativar, *btImprimir, *btSair;

    const relatorios::ListaDeCancelados &Resultado(int aba) const { return m_resultados[aba]; }

private:
    relatorios::FiltroDeCancelamentos filtro(int aba) const;
    void mostrar(int aba);
    void linhaAtual(int aba);

    shell::IContextoDoMenu &m_contexto;
    std::array<relatorios::ListaDeCancelados, 4> m_resultados;
};

} // namespace vx::sales
