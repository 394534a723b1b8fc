#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/CadastroDeFornecedor.h"

#include <QDialog>
#include <QHash>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro de Fornecedores": one supplier at a time.
class TF_CadFor final : public QDialog
{
    Q_OBJECT
public:
    TF_CadFor(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void BitBtn1Click(); // "&Novo"
    void BitBtn2Click(); // "&Salvar"
    void BitBtn3Click(); // "&Excluir"
    void DBEdit137Exit(); // the code
    void DBEdit139Exit(); // the CNPJ/CPF
    void DBEdit140Exit(); // the name
    void DBEdit149Exit(); // the state registration
    void sbConsultaCEPClick();
    void btnConsultarCNPJClick();
    void edtCodredExit(); // the expense account: its name beside it
    void cbUFExit();      // the state: its cities in the city box
    // The F2 lookups: the supplier into the code, the expense account and
    // the customer who takes this supplier's receivables.
    void SpeedButtonCodigoClick();
    void SpeedButtonContaClick();
    void SpeedButtonClienteClick();

    QLineEdit *editDe(const QString &coluna) const
    {
        return m_edits.value(coluna.toUpper(), m_numeros.value(coluna.toUpper()));
    }
    bool novo() const { return m_novo; }

    QLineEdit *DBEdit137 = nullptr; // code
    QLineEdit *DBEdit139 = nullptr; // CNPJ/CPF
    QLineEdit *DBEdit149 = nullptr; // I.E/RG
    QLineEdit *DBEdit140 = nullptr; // name
    QLineEdit *DBEdit145 = nullptr; // postal code
    QLineEdit *edtCodred = nullptr; // "Conta Despesa"
    QLabel *lbConta = nullptr;      // the account's name
    QLineEdit *edtCadcli = nullptr; // "Contas a Receber Para:"
    QPushButton *btnConsultarCNPJ = nullptr;
    QPushButton *SpeedButtonCodigo = nullptr;
    QPushButton *SpeedButtonConta = nullptr;
    QPushButton *SpeedButtonCliente = nullptr;
    QComboBox *cbUF = nullptr;
    QComboBox *cbCidade = nullptr;
    QComboBox *cbBairro = nullptr;
    QCheckBox *chkAtivo = nullptr;
    QCheckBox *chkPedCompra = nullptr; // "Pedido Compras Obrigatório"
    QCheckBox *CheckBox1 = nullptr;    // "Integrar na Venda": shows the receivables' customer
    QLabel *lbDataCadastro = nullptr;  // "Data Cadastro", read-only
    QLabel *lbUsuario = nullptr;       // "Usuário", read-only
    QComboBox *cbempcad = nullptr;
    QPushButton *sbConsultaCEP = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn5 = nullptr;

    // Esc, "Fechar" and the window's close: a form with typed changes asks first.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The card opens on "Código": a supplier is found by its code first.
    void showEvent(QShowEvent *evento) override;

private:
    static constexpr int TamanhoDaInscricao = 14; // characters "I.E/RG" takes when typed
    QLineEdit *editar(QWidget *dono, const char *nome, const char *coluna);
    // An edit of a percentage (or, `inteiro`, of a whole number of days)
    // column, shown and read as a number.
    QLineEdit *numero(QWidget *dono, const char *nome, const char *coluna, bool inteiro = false);
    void mostrarIntegracao();
    void mostrar();
    void recolher();
    AmbienteDoFornecedor ambiente() const;
    void focar(const QString &coluna);

    shell::IContextoDoMenu &m_contexto;
    QHash<QString, QLineEdit *> m_edits;   // text columns
    QHash<QString, QLineEdit *> m_numeros; // percentage and day columns
    QFormLayout *m_formulario = nullptr;
    QLayout *m_linhaDoCliente = nullptr; // "Contas a Receber Para:" and its button
    TT_FOR m_fornecedor;
    bool m_novo = true;
};

} // namespace vx::registers
