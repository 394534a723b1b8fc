#pragma once

#include "core/util/QtForward.h"
#include "core/util/VendrixForward.h"
#include "registers/service/FolhaDePagamento.h"

#include <QDialog>

#include <functional>

namespace vx::registers {

class TeclasDoCadastro;

// A code box with its F2 button and the name of what the code names.
struct CampoDeCodigo
{
    QLineEdit *codigo = nullptr;
    QPushButton *pesquisar = nullptr;
    QLabel *nome = nullptr;
    int valor() const;
};

// The start of a payroll dialog: named for tests and titled, with the keys
// of its boxes in `teclas` when asked; returns its root layout.
QVBoxLayout *AbrirDialogoDaFolha(QDialog *dialogo, const char *nome, const QString &titulo);
QVBoxLayout *AbrirDialogoDaFolha(QDialog *dialogo, const char *nome, const QString &titulo, TeclasDoCadastro *&teclas);
// A row of buttons added under `raiz`, pushed to the right.
QHBoxLayout *BarraADireita(QBoxLayout *raiz);
// Each label beside its field in the rows of `grade` from `inicio` on,
// `colunas` pairs to a row.
void LinhasRotuladas(QGridLayout *grade, QWidget *dono, const QList<QPair<QString, QWidget *>> &campos, int inicio,
                     int colunas = 2);

// The logged user's code as the payroll's work lists file their rows: in
// upper case, as the main window shows it.
QString Usuario(shell::IContextoDoMenu &c);

// A labelled code box with its F2 button and name in a row of `grade`; F2
// and the button run `consulta`, Enter moves on.
CampoDeCodigo CampoComConsulta(QWidget *dono, QGridLayout *grade, int linha, const QString &rotulo, const char *nome,
                               TeclasDoCadastro *teclas, std::function<void()> consulta);
// The shared lookup of `tabela` by its column `coluna`: the chosen code and
// its name into the field; false when nothing was chosen. Bank numbers are
// text (`textual`).
bool EscolherCodigo(shell::IContextoDoMenu &contexto, CampoDeCodigo &campo, const QString &tabela,
                    const QString &coluna, const QString &titulo, const QString &retorno, bool textual = false);

// "Cadastro Dias e Horas Extras Trabalhados": the days one employee worked
// this month and his overtime hours of each kind.
class Tf_HoraExtraFuncionario final : public QDialog
{
    Q_OBJECT
public:
    Tf_HoraExtraFuncionario(shell::IContextoDoMenu &contexto, FuncionarioDaFolha funcionario, int cdemp,
                            QDate vencimento, QWidget *dono = nullptr);

    void btGerarClick();

    QLabel *lbFuncionario = nullptr;
    QComboBox *cbDias = nullptr;
    QTableWidget *grdHoras = nullptr;
    QPushButton *btGerar = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    FuncionarioDaFolha m_funcionario;
    int m_cdemp;
    QList<HoraExtraDaFolha> m_horas;
};

// "Cadastro de Lançamento Conta A Pagar Funcionário": the month's payroll of
// a company into payables.
class Tf_lancamentoContaPagarFuncionario final : public QDialog
{
    Q_OBJECT
public:
    Tf_lancamentoContaPagarFuncionario(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_lancamentoContaPagarFuncionario() override;

    void sbPesquisarEmpFuncClick();
    void sbPesquisarEmpPagFuncClick();
    void sbPesquisarBancoClick();
    void DBGrid1DblClick();
    void btGerarClick();
    // The run's due date; an Error when the payment day cannot be used.
    QDate calcularVencimento() const;

    CampoDeCodigo empresa, empresaPagadora, banco;
    QTableWidget *DBGrid1 = nullptr;
    QCheckBox *ckProximoMes = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btGerar = nullptr, *btFechar = nullptr;

private:
    void carregarFuncionarios(int cdemp);
    void diasDigitados(QTableWidgetItem *celula);
    FolhaDePagamento folha();

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    QList<FuncionarioDaFolha> m_funcionarios;
    // The company the list shown was read for; a code typed in the box
    // afterwards does not make its employees another company's.
    int m_empresaDaLista = 0;
};

// "Cadastro de Baixa Conta Funcionário": the open payroll payables found,
// per employee and per account, settled into the cash book at once.
class Tf_baixaPagarFuncionario final : public QDialog
{
    Q_OBJECT
public:
    Tf_baixaPagarFuncionario(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_baixaPagarFuncionario() override;

    void btPesquisarTituloClick();
    void btBaixaClick();

    CampoDeCodigo banco, conta, empresa, funcionario;
    QLineEdit *ini = nullptr, *fin = nullptr;
    QTabWidget *paginas = nullptr;
    QTableWidget *grdContas = nullptr, *grdResumo = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btPesquisarTitulo = nullptr, *bSair = nullptr, *btBaixa = nullptr;

private:
    void limparFiltros();

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    QList<ContaDaBaixa> m_contas;
};

void setupPayrollScreens(shell::RegistroDeTelas &registry);

} // namespace vx::registers
