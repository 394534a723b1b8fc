#pragma once

#include "sales/orders/recording/ConclusaoDoPedido.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vx {
class Session;
}

namespace vx::sales {

// "Confirmar Venda": the order's delivery kind and address, observations,
// delivery date and seller, ending in "Pedido" (record the order),
// "Orçamento" or F5 (record a quote), "Email" (record a quote and e-mail
// its proposal) or "Voltar". "Pedido" asks for a
// seller whose password the check accepts, unless the seller came
// confirmed (the user's bound seller or the customer's exclusive one): no
// stored password is ever copied into the field.
class TF_SepaMnt final : public QDialog
{
    Q_OBJECT
public:
    // `conferirSenha(cdven, senha)`: true when the password is the seller's.
    using ConferirSenha = std::function<bool(int, const QString &)>;
    explicit TF_SepaMnt(ConferirSenha conferirSenha, QWidget *parent = nullptr);
    // The check against the seller's salted hash in T_VENDE.
    static ConferirSenha SenhaDoVendedor(Session &session);

    void Preencher(const pedidos::DadosDaConfirmacao &dados);
    pedidos::DadosDaConfirmacao Dados() const;

    void BitBtn1Click();       // "Pedido"
    void BtnOrcamentoClick();  // "Orçamento"
    void BtnVoltarClick();     // "Voltar"
    void BtnEmailClick();      // "Email"

    bool confirmou = false;
    bool proposta = false;
    bool Email = false;        // the quote's proposal goes by e-mail

    QLabel *deven;
    QComboBox *DbSep;
    QLineEdit *ed_end, *ed_comp, *ed_bairro, *ed_cep, *ed_cidade, *ed_uf, *ed_ref, *contato, *EdtNome, *DBEditOBS;
    QLineEdit *DBEdit1, *senha;
    QDateEdit *przEnt;
    QPlainTextEdit *RichEdit1;
    QComboBox *destino;        // e-mail destinations of the proposal
    QCheckBox *matricial;      // "Orçamento na Matricial"
    QPushButton *BitBtn1, *BtnOrcamento, *BtnEmail, *BtnVoltar;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    ConferirSenha m_conferir;
    pedidos::DadosDaConfirmacao m_dados;
};

} // namespace vx::sales
