#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/ClienteDaOtica.h"

#include <QDialog>
#include <QHash>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class TeclasDoCadastro;

// ".:: Cadastro de Clientes" of optical stores: the customer's personal,
// address and credit-interview data, and the customer's eyeglass
// prescriptions with the registration card and the prescription print.
class TFr_Incli final : public QDialog
{
    Q_OBJECT
public:
    explicit TFr_Incli(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TFr_Incli() override;

    QTabWidget *paginas = nullptr;
    QLineEdit *Edit1 = nullptr;            // "Código"
    QHash<QString, QLineEdit *> campos;    // the customer's boxes by column
    QComboBox *cbUf = nullptr, *cbEstadoCivil = nullptr, *cbCasaPropria = nullptr;
    QLabel *lbGrupo = nullptr, *lbCidade = nullptr, *lbBairro = nullptr, *lbConvenio = nullptr, *lbNome = nullptr;
    QPushButton *btCep = nullptr, *btGravar = nullptr, *btCancelar = nullptr;

    // The prescriptions' tab.
    QLineEdit *Edit2 = nullptr;            // "Receita No."
    QLabel *lbClienteDaReceita = nullptr;
    QTableWidget *gradeReceitas = nullptr;
    QHash<QString, QLineEdit *> receita;   // NUMLOJA, the twenty values, ADIC, ADICESQ, DOUTOR, OBS
    QPushButton *btNovo = nullptr, *btCancela = nullptr, *btRecarregar = nullptr, *btSalvar = nullptr,
                *btFicha = nullptr, *btReceita = nullptr;

    void CarregarCliente();
    void GravarClick();
    void NovoClick();
    void SalvarClick();
    void FichaClick();
    void ReceitaClick();
    void BuscarCep();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLineEdit *caixa(QWidget *pagina, const char *coluna, int tamanho = 0);
    void atualizarRotulos();
    void mostrar(const DadosDoCliente &d);
    DadosDoCliente dadosDaTela() const;
    int codigo() const;
    void listarReceitas(int numero = 0);
    void mostrarReceita(int linha);
    void esferaDePerto(const char *esfera, const char *adicao, const char *perto);
    void conferirDocumento();
    bool novo() const { return m_cdcli == 0; }

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    DadosDoCliente m_dados;
    int m_cdcli = 0;
    QList<Receita> m_receitas;
    int m_receitaAtual = 0; // 0: a new one
};

} // namespace vx::registers
