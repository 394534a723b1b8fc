#pragma once

#include "core/util/QtForward.h"
#include "core/util/VendrixForward.h"
#include "registers/forms/TelasDaFolha.h"
#include "registers/service/CadastroDeFuncionarios.h"
#include "registers/service/ListaDeDependentes.h"

#include <QDialog>

#include <memory>

namespace vx::registers {

// "Cadastro de Dependente": a row of the employee's dependant work list,
// the one its data object names or a new one.
class Tf_dependenteFuncionario final : public QDialog
{
    Q_OBJECT
public:
    Tf_dependenteFuncionario(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void setDadoAuxDependente(const TAuxDependenteFuncionario &dado);
    void FormShow();
    void btSalvarClick();

    QLineEdit *edNome = nullptr, *edNascimento = nullptr, *edIdade = nullptr;
    QComboBox *cbDeficiente = nullptr;
    QPushButton *btSalvar = nullptr, *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    TAuxDependenteFuncionario m_dado;
};

// "Cadastro de Funcionários": the employee, his first position and salary,
// his photo's path and his dependants.
class Tf_funcionario final : public QDialog
{
    Q_OBJECT
public:
    Tf_funcionario(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_funcionario() override;

    void FormShow();
    void sbPesquisarEmpresaClick();
    void sbPesqauisarBancoClick();
    void sbNovoDependeteClick();
    void sbAlterarDependeteClick();
    void sbExcluirDependeteClick();
    void Label27Click();
    void btSalvarClick();
    // The work rows of the list's company emptied.
    void FormClose();

    CampoDeCodigo empresa, bairro, banco, cargo;
    QLineEdit *edMatricula = nullptr, *edNome = nullptr, *edCpf = nullptr, *edRg = nullptr, *edCtps = nullptr,
              *edPis = nullptr, *edNascimento = nullptr, *edAdmissao = nullptr, *edDemissao = nullptr,
              *edEndereco = nullptr, *edCep = nullptr, *edDdd = nullptr, *edFone = nullptr, *edCelular = nullptr,
              *edEmail = nullptr, *edAgencia = nullptr, *edConta = nullptr, *edObs = nullptr, *edHora = nullptr, *edInicio = nullptr;
    QComboBox *cbFaixa = nullptr;
    QLabel *lbFoto = nullptr;
    QPushButton *btInserirFoto = nullptr, *btNovo = nullptr, *btSalvar = nullptr, *btFechar = nullptr,
                *sbNovoDependete = nullptr, *sbAlterarDependete = nullptr, *sbExcluirDependete = nullptr;
    QTableWidget *grdDependentes = nullptr;
    QTabWidget *paginas = nullptr;
    QWidget *grupoCargo = nullptr;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    ListaDeDependentes lista();
    // The list follows the company in "Empresa": rows listed under another
    // company go to the one typed. False, with its message, when there is
    // no company or the rows could not be moved.
    bool acompanharEmpresa();
    void esvaziarLista();
    void mostrarDependentes();
    void carregar(int cdemp, int cdcli);
    void escolherBairro();
    QString caminhoDasFotos() const;

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    int m_cdcli = 0;
    QString m_foto;
    int m_cdempDaLista = 0; // the company whose work rows the tab shows
    QList<LinhaDeDependente> m_dependentes;
    std::unique_ptr<TCidade> m_cidade;
    int m_bairroDaCidade = 0; // the district m_cidade was read for
};

// "Alterar Salário Funcionário": the open period closed and a new one opened.
class Tf_trocaSalarioFuncionario final : public QDialog
{
    Q_OBJECT
public:
    Tf_trocaSalarioFuncionario(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void sbPesquisarFuncionarioClick();
    void btSalvarClick();

    QLineEdit *edEmpresa = nullptr;
    QLabel *lbEmpresa = nullptr, *lbNome = nullptr, *lbSalarioAtual = nullptr;
    QPushButton *sbPesquisarFuncionario = nullptr, *btSalvar = nullptr, *btFechar = nullptr;
    CampoDeCodigo cargo;
    QLineEdit *edInicio = nullptr;
    QComboBox *cbFaixa = nullptr;

private:
    void limpar();
    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    int m_cdemp = 0, m_cdcli = 0;
};

// "Cadastro Encargo Para Calculo": a payroll charge with its band and its
// rate or family quota.
class Tf_CadEncargoCalculo final : public QDialog
{
    Q_OBJECT
public:
    Tf_CadEncargoCalculo(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void FormShow();
    void sbPesquisarClick();
    void chValorClick();
    void btSalvarClick();

    CampoDeCodigo encargo;
    QLineEdit *edDe = nullptr, *edAte = nullptr, *edAliquota = nullptr, *edCota = nullptr;
    QCheckBox *chValor = nullptr, *chIncidir = nullptr;
    QLabel *lbCota = nullptr, *lbAliquota = nullptr;
    QPushButton *btNovo = nullptr, *btSalvar = nullptr, *btFechar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrarNomeDaConta();

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    int m_autocod = 0;
};

void setupPayrollRegisterScreens(shell::RegistroDeTelas &registry);

} // namespace vx::registers
