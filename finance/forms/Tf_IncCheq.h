#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/Cheques.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Inclusão de Cheques". In free entry (Tag 0) "Confirmar" stores the list
// with its cash-book credits in one transaction. In the settlement modes
// (2: one title, 3: a batch) nothing is written here: the list goes back to
// the caller, which writes it in the settlement's own transaction, so a
// short list writes nothing and a retry posts once. In the sale mode (4, the
// counter) "Confirmar" stores the cheques of type "V" for the sale's order,
// without cash-book credits: the register's payments reach the cash book
// when it closes.
class Tf_IncCheq final : public QDialog
{
    Q_OBJECT
public:
    Tf_IncCheq(shell::IContextoDoMenu &contexto, EntradaDeCheques::Modo modo, Currency aReceber,
               QWidget *parent = nullptr);

    // What the callers of the settlement modes pass.
    QString codcli;
    QString codconta;
    int empcli = 0;
    // The sale mode's: the sale's company and the purchase value of its cheques.
    int empven = 0;
    Currency valorcompra;

    QLineEdit *cdcli, *nome, *cgc, *ddd, *fone, *banco, *agencia, *conta, *cheque, *emis, *vencimento, *valor,
        *pedido, *codred, *DBEdit3, *DBEdit4, *Edit1;
    QComboBox *cbempcad;
    QLabel *St_ctacred;
    QRadioButton *rbTitulo, *rbVenda;
    QTableWidget *DBGrid1;
    QPushButton *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn2;
    // "F2" beside the customer and the credit account.
    QPushButton *SpeedButton1, *SpeedButton2;

    // The caller's answer: the cheques were accepted (modes 2 and 3).
    bool passou() const { return m_passou; }
    // The accepted cheques, for the caller's transaction.
    QList<ChequeRecebido> cheques() const { return m_entrada.cheques(); }
    Currency soma() const { return m_entrada.soma(); }

    void BitBtn1Click();  // +
    void BitBtn3Click();  // -
    void BitBtn4Click();  // Confirmar
    void BitBtn2Click();  // Voltar
    void cdcliExit();
    // Leaving the credit account: its name, or (asked) the lookup.
    void codredExit();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mostrarLista();
    void novaLinha();
    void pesquisarCliente();
    void pesquisarConta();
    // The credit account's name; false when no credit account has the code.
    bool mostrarConta();

    shell::IContextoDoMenu &m_contexto;
    EntradaDeCheques m_entrada;
    bool m_passou = false;
};

} // namespace vx::finance::forms
