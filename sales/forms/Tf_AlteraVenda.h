#pragma once

#include "core/util/QtForward.h"
#include "sales/orders/cancellation/DesbloqueioDoPedido.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Desbloqueio de Pedidos de Venda": the held order of the current company
// opened by number with the customer's credit panel, corrected and released
// with the user's own password.
class Tf_AlteraVenda final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_AlteraVenda(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_AlteraVenda() override;

    void Edit1Exit();        // the order number was left
    void DBEdit1Exit();      // the customer code was left
    void DescontoValorExit();
    void DescontoPercentualExit();
    void BitBtn1Click();     // "Concluir"
    void CalculadoraClick(); // "Calculadora"
    void DetalheDoCredito(const QString &modo);

    QLineEdit *Edit1, *DBEdit1, *DBEdit10, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9,
        *DBEdit11, *Edit2;
    QLabel *lbCliente, *lbVendedor, *lbCondicao, *lbTipo;
    // The lookups beside the customer, seller, payment form and payment type
    // codes, as F2 in each.
    QPushButton *btCliente, *btVendedor, *btCondicao, *btTipo;
    QCheckBox *CheckBox1;
    QRadioButton *rbImediata, *rbEntregar, *rbVemBuscar;
    // The credit panel and the margins, as displayed.
    QLabel *lbTotalDeVendas, *lbAVencer, *lbPrimeiro, *lbLimite, *lbVencidos, *lbUltimo, *lbUsado, *lbChequesDev,
        *lbUltimoVencimento, *lbDisponivel, *lbChequesAbertos, *lbAtraso, *lbPendentes, *lbOutros;
    QLabel *lbCustoTotal, *lbDescontoMaximo, *lbComisVendedor, *lbComisComprador;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    // "Títulos Vencidos", "Cheques Dev" and "Pedidos Pendentes": the
    // customer's financial detail in that mode.
    QPushButton *btVencidos, *btChequesDev, *btPendentes;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // F2 in the customer, seller, payment form and payment type codes.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void consultar(QLineEdit *campo);
    void mostrarNomes(); // the seller's, payment form's and payment type's names of the codes typed
    pedidos::DesbloqueioDoPedido regras() const;
    void limpar();
    void limparAvaliacao(); // the credit figures "Avaliar resultados" computes, as at the showing
    void mostrarPainel();
    void marcarEntrega(const QString &tpent); // the button of the order's delivery kind, none for another kind
    void travarDinheiro(bool travar);
    void atualizarTotal();

    shell::IContextoDoMenu &m_contexto;
    std::optional<pedidos::PedidoADesbloquear> m_pedido;
    Currency m_vdesc, m_pdesc;
    bool m_valorDigitado = false;
};

} // namespace vx::sales
