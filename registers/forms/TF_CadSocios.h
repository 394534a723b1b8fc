#pragma once

#include "core/util/QtForward.h"
#include "registers/service/CadastroDeSocios.h"

#include <QDialog>
#include <QPalette>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {


// The instalment count and the first due date of a financing run.
class TF_PrimeiroVenc final : public QDialog
{
    Q_OBJECT
public:
    TF_PrimeiroVenc(const QDate &hoje, QWidget *dono = nullptr);
    QSpinBox *spParcelas = nullptr;
    QDateEdit *dtVencimento = nullptr;
    QPushButton *btConfirmar = nullptr;
};

// "Financiamento": the member, its dependants and its quotas, and the run
// that turns the quotas into receivable titles.
class TF_CadSocios final : public QDialog
{
    Q_OBJECT
public:
    TF_CadSocios(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_CadSocios() override;

    void LimparTela();
    void CarregarSocio(int cdcli);
    void edCodigoExit();
    void edRgExit();
    void btSalvarClick();
    void btExcluirClick();
    void btAdicionarDependenteClick();
    void btRemoverDependenteClick();
    void edValorExit();
    void btRemoverContaClick();
    void btGerarFinanciamentoClick();
    void btImprimirClick();
    void btFinanceiroClick();
    void btConsultarCepClick();
    void ConsultarCNPJ();
    int codigo() const { return m_socio.cdcli; }

    QLineEdit *edCodigo = nullptr, *edNome = nullptr, *edDocumento = nullptr, *edRg = nullptr, *edOrgao = nullptr,
              *edUfEmissao = nullptr, *edEndereco = nullptr, *edNumero = nullptr, *edCep = nullptr,
              *edComplemento = nullptr, *edDdd = nullptr, *edFone = nullptr, *edCelular = nullptr, *edEmail = nullptr,
              *edNascimento = nullptr, *edNacionalidade = nullptr, *edNaturalidade = nullptr, *edFiliacao = nullptr,
              *edCnh = nullptr, *edClassificacao = nullptr, *edAdmissao = nullptr, *edPlacaNac = nullptr,
              *edPlacaMun = nullptr;
    QComboBox *cbTipo = nullptr, *cbUf = nullptr, *cbCidade = nullptr, *cbBairro = nullptr, *cbEstadoCivil = nullptr,
              *cbFatorRh = nullptr;
    QCheckBox *ckAtivo = nullptr, *ckContrato = nullptr, *ckJurosNasParcelas = nullptr, *ckJurosPorPeriodo = nullptr,
              *ckMultaPorPeriodo = nullptr;
    QLabel *lbAlteracao = nullptr, *lbCodigo = nullptr;
    QPushButton *btPesquisar = nullptr, *btConsultarCNPJ = nullptr, *btConsultarCep = nullptr;
    // Dependants.
    QLineEdit *edDepCodigo = nullptr, *edDepNome = nullptr, *edDepNascimento = nullptr;
    QComboBox *cbDepRh = nullptr, *cbDepTipo = nullptr, *cbDepSexo = nullptr;
    QTableWidget *grdDependentes = nullptr;
    QPushButton *btAdicionarDependente = nullptr, *btRemoverDependente = nullptr;
    QCheckBox *ckRetrato = nullptr, *ckSemFundo = nullptr;
    // Quotas.
    QLineEdit *edConta = nullptr, *edDescricao = nullptr, *edValor = nullptr, *edJuros = nullptr, *edMulta = nullptr;
    QComboBox *cbPlano = nullptr;
    QTableWidget *grdContas = nullptr;
    QPushButton *btRemoverConta = nullptr;
    QTabWidget *paginas = nullptr;
    QPushButton *btNovo = nullptr, *btFinanceiro = nullptr, *btSalvar = nullptr, *btExcluir = nullptr, *btImprimir = nullptr,
                *btGerarFinanciamento = nullptr, *btFechar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrarListas();
    void limparEntradas();
    void limparCampos();
    // The chart of accounts searched by the quota's description, in the
    // quota grid; the account chosen there goes into the entry boxes.
    // The member lookup of F2: the chosen customer's registration (or code)
    // into the code box, to be loaded when it is left.
    void pesquisarSocio();
    void pesquisarContas();
    void tomarConta();
    void encerrarPesquisa();
    // The state's cities, or the city's districts, into their list.
    void preencherLocalidades(QComboBox *caixa);
    // A description or value edited in the quota grid goes into the list.
    void grdContasCellChanged(int linha, int coluna);
    bool gravar(bool perguntarFinanciamento);
    // Whether the code box holds the member loaded; "Cliente não
    // encontrado!" and the focus on the box when not.
    bool socioNaCaixa();
    AutorDoSocio autor() const;

    shell::IContextoDoMenu &m_contexto;
    DadosDoSocio m_socio;
    QList<int> m_dependentesExcluidos, m_contasExcluidas;
    QList<QPair<int, QString>> m_contasAchadas;
    bool m_pesquisando = false;
    // The customer the lookup chose: the code box then shows its
    // registration number, which may be another customer's code.
    int m_cdcliConsultado = 0;
    QPalette m_paletaDaGrade;
};

} // namespace vx::registers
