#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/Cheques.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Alteração de Cheques": the descriptive columns of one cheque.
class TF_AltCheques final : public QDialog
{
    Q_OBJECT
public:
    TF_AltCheques(shell::IContextoDoMenu &contexto, const ChequeRecebido &cheque, QWidget *parent = nullptr);

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10,
        *DBEdit11, *DBEdit12, *DBEdit13, *DBEdit14, *DBEdit15, *DBEdit16;
    QPushButton *Salvar, *Cancela;
    // "F2" beside "Nosso Cliente": the customer lookup (F2 in any box too).
    QPushButton *SpeedButton1;

    void SalvarClick();

private:
    shell::IContextoDoMenu &m_contexto;
    ChequeRecebido m_cheque;
};

// "Controle de Cheques Recebidos": the received cheques by filters, with
// days, interest and totals; cancellation after the user's own password,
// the change dialog and the collection letter "cheques.html".
class TF_Cheques final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Cheques(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QComboBox *cbemp, *cbpor, *st;
    QLineEdit *ini, *fin, *Edit1, *nomecli, *nrche, *Jur, *Pedido;
    QRadioButton *vct, *ems, *baixa;
    QRadioButton *rgEmissao, *rgVencto, *rgCliente;
    QCheckBox *CheckBox1;
    QTableWidget *DBGrid1;
    QLabel *qtd, *princ, *pago, *total, *lbobs;
    // The colour key below the grid: "Aberto", "Quitado", "Devolvido", "Substituído".
    QLabel *lbAberto, *lbQuitado, *lbDevolvido, *lbSubstituido;
    QPushButton *SpeedButton1; // our customer's lookup, beside Edit1
    QPushButton *BitBtn7, *BitBtn3, *BitBtn2, *BitBtn1, *BitBtn4, *BitBtn6;

    // The reason asked on cancelling (InputQuery); tests answer it.
    Pergunta perguntar;
    std::function<int(TF_AltCheques &)> executarAlteracao;
    const ListaDeCheques &lista() const { return m_lista; }

    void BitBtn7Click();  // Consultar
    void BitBtn2Click();  // Cancelar
    void BitBtn3Click();  // Alterar
    void BitBtn4Click();  // Email
    void BitBtn1Click();  // Imprimir

protected:
    void showEvent(QShowEvent *e) override;

private:
    void linhaAtual();

    shell::IContextoDoMenu &m_contexto;
    ListaDeCheques m_lista;
    bool m_preparado = false;
};

} // namespace vx::finance::forms
