/*
 * Declares the movement dialog and the account window that opens it. The window hands the dialog a
 * movement by value and reloads its own list when the dialog closes, so no edits pass back through
 * shared data. The widgets are public and owned by Qt through their parents; the pointers here are
 * never deleted by hand. Both classes keep a reference to the context, which must outlive them.
 */
#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/ContasDeClientes.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class TeclasDoCadastro;

// "Manutenção Conta de Clientes": one movement entered or changed by hand;
// the save prints the credit document on the text printer.
class Tf_CCCMnt final : public QDialog
{
    Q_OBJECT
public:
    // `podeAlterarData`: the date box is editable.
    Tf_CCCMnt(shell::IContextoDoMenu &contexto, const MovimentoDaConta &movimento, bool podeAlterarData,
              QWidget *dono = nullptr);
    ~Tf_CCCMnt() override;

    void SalvarClick();
    // Starts as the number of the movement being edited and becomes what the save returns, which
    // is printed on the credit document.
    int numdoccre = 0;
    // The movement as given until a save succeeds, and the saved values from then on.
    const MovimentoDaConta &movimento() const { return m_movimento; }

    QLineEdit *edData = nullptr, *edHistorico = nullptr, *edValor = nullptr;
    QRadioButton *rbCredito = nullptr, *rbBloqueado = nullptr, *rbDebito = nullptr, *rbSim = nullptr, *rbNao = nullptr;
    QPushButton *btSalvar = nullptr, *btFechar = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    MovimentoDaConta m_movimento;
    QString m_statusAnterior; // when the dialog opened
};

// "Controle de Saldos de Clientes": a customer's movements with totals, the
// general list of balances and the movements of a period.
class Tf_CCCli final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_CCCli(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_CCCli() override;

    // CodigoEnter clears the movements and CodigoExit loads them; eventFilter calls them as the
    // focus enters and leaves the code.
    void CodigoEnter();
    void CodigoExit();
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void ExtratoClick();
    void ConsultaGeralClick();
    void ImprimirGeralClick();
    void CreditosClick();
    void ImprimirCreditosClick();
    void ExcelClick();

    QTabWidget *pgc = nullptr;
    QComboBox *cbEmpresa = nullptr;
    QLineEdit *edCliente = nullptr;
    QLabel *lbNome = nullptr, *lbCredito = nullptr, *lbDebito = nullptr, *lbBloqueado = nullptr, *lbSaldo = nullptr,
           *lbComComissao = nullptr, *lbSemComissao = nullptr;
    QTableWidget *grdMovimento = nullptr;
    QPushButton *btF2 = nullptr, *btIncluir = nullptr, *btAlterar = nullptr, *btExcluir = nullptr, *btExtrato = nullptr;

    QComboBox *cbCidade = nullptr;
    QPushButton *btOkGeral = nullptr, *btImprimirGeral = nullptr;
    QTableWidget *grdGeral = nullptr;
    QLabel *lbClientes = nullptr, *lbSaldoGeral = nullptr;

    QLineEdit *edInicio = nullptr, *edFim = nullptr;
    QComboBox *cbUsuario = nullptr, *cbDC = nullptr;
    QPushButton *btOkCreditos = nullptr, *btImprimirCreditos = nullptr, *btExcel = nullptr;
    QTableWidget *grdCreditos = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int empresa() const;
    void carregar();
    void mostrarTotais();
    void abrirManutencao(const MovimentoDaConta &m);
    ContasDeClientes contas();

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    // Row i of each grid is element i of its list.
    QList<MovimentoDaConta> m_movimentos;
    QList<SaldoDoCliente> m_saldos;
    QList<CreditoGerado> m_creditos;
    // The filter that produced m_creditos, kept for its report.
    FiltroDosCreditos m_filtro;
    // True until the first opening has filled the combos.
    bool m_primeiraVez = true;
};

} // namespace vx::registers
