#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ControlesDaTela.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/payables/TitulosAPagar.h"
#include "finance/receivables/TitulosAReceber.h"

namespace vx::finance::forms {

struct FeicaoDoLancamento;

// The entry of titles of either side: one title typed and saved, an
// existing one offered for editing, or a run of instalments ("Inclusão em
// Lote", one transaction).
//
// "Lançamentos de Contas a Pagar" (`Tf_IncPagar`) enters payable titles and
// edits an open one that the payables query hands over through "Tag" 1
// with "cod" and "emp".
// "Lançamento de Contas a Receber" (`TF_IncReceber`) enters receivable
// titles or changes one (`EditarTitulo`, the receivables query's edit
// mode, after which it closes sending `salvo()`).
//
// What the two differ in, from captions to the boxes each shows, their
// names, labels and places, is a row of data (`FeicaoDoLancamento`); a box
// the side does not show is null. A box name each side gives another box
// ("DBEdit4" the supplier of a payable, the customer of a receivable)
// stands for the side's own.
class LancamentoDeTitulo : public TelaDaFinanca
{
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int cod MEMBER cod)
    Q_PROPERTY(int emp MEMBER emp)
public:
    LancamentoDeTitulo(const FeicaoDoLancamento &feicao, shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // Edit mode: 1 edits the title "cod" of company "emp" (payables), or
    // the one `EditarTitulo` named (receivables).
    int Tag = 0;
    int cod = 0;
    int emp = 0;

    // Both sides: Salvar, Fechar, Lote and the chart of accounts.
    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr,
              *DBEdit6 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr, *DBEdit10 = nullptr,
              *DBEdit11 = nullptr, *DBEdit12 = nullptr, *DBEdit13 = nullptr, *DBEdit14 = nullptr, *DBEdit15 = nullptr,
              *DBEdit16 = nullptr, *DBEdit17 = nullptr, *DBEdit18 = nullptr, *DBEdit19 = nullptr;
    QLabel *st_conta = nullptr;
    QComboBox *cbempcad = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;
    // The payable side.
    QLineEdit *EdtDtReg = nullptr;
    QLabel *st_for = nullptr;
    QPushButton *forn = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton4 = nullptr;
    // The receivable side.
    QLabel *st_emp = nullptr, *st_cli = nullptr, *st_por = nullptr;
    QCheckBox *DBCheckBox1 = nullptr, *DBCheckBox2 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox2 = nullptr;
    QLineEdit *edtDescNoBoleto = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;

    // The questions of "Inclusão em Lote"; tests answer them.
    Pergunta pergunta;
    Pergunta &perguntar = pergunta;

    // The receivables query's edit mode: the form loads the title and
    // closes after a save, sending salvo() so that the query runs again.
    void EditarTitulo(int autocod, int codemp);

    void BitBtn1Click(); // Salvar
    void BitBtn3Click(); // Inclusão em Lote

    // A payable title is being edited.
    bool editando() const { return m_lido.autocod > 0; }

signals:
    void salvo();

protected:
    void aoAbrir() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool aPagar() const;
    void ligarPagar();
    void ligarReceber();
    // The user takes the offer to edit the existing title typed.
    bool editarOExistente() const;

    // The payable side.
    void mostrar();
    void preencher(const TituloAPagar &t);
    TituloAPagar lerTitulo() const;
    void focar(CampoDoTitulo campo);
    void pesquisarEmpresa();
    void pesquisarFornecedor();
    void pesquisarConta();
    int empresaCad() const;
    // The `empfor` a new title is written with.
    int empforDoNovo() const;
    void DBEdit1Exit();
    void parcelaAPagarExit();
    void fornecedorExit();
    void DBEdit13Exit();
    void contaRecusada();
    void DBEdit14Exit();
    void EdtDtRegExit();
    // An edit-mode form whose title was not found: told, and nothing written.
    QString tituloSumido() const;
    bool semTituloAAlterar();
    void salvarAPagar();
    bool emissaoServe();
    // The amounts of the title read as typed, or the first refused told.
    bool valoresServem();
    void loteAPagar();

    // The receivable side.
    void novaEntrada();
    void carregar(int autocod, int codemp);
    TituloDigitado digitado() const;
    void focar(ErroNoTitulo::Campo campo);
    // Runs `gravar`; a refused title is told with its box focused, any other
    // failure told as it is. False when it failed.
    bool gravou(const std::function<void()> &gravar);
    void pesquisar(QLineEdit *caixa);
    void sairDoCodigo(QLineEdit *caixa);
    void parcelaAReceberExit();
    void clienteExit();
    void tituloAReceberExit();
    void salvarAReceber();
    void loteAReceber();

    const FeicaoDoLancamento &m_feicao;
    TituloAPagar m_lido; // the payable being edited (autocod 0: a new one)
    QDate m_dtreg;
    int m_autocod = 0;
    int m_empcli = 0;
    // The receivable last loaded into the form, kept until it closes: a new
    // entry starts from it (none on a fresh form).
    std::optional<TituloGravado> m_carregado;
};

// The names the menu and the queries open the two sides by, each the entry
// on its own row.
class Tf_IncPagar final : public LancamentoDeTitulo
{
    Q_OBJECT
public:
    explicit Tf_IncPagar(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

class TF_IncReceber final : public LancamentoDeTitulo
{
    Q_OBJECT
public:
    explicit TF_IncReceber(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// What the two sides of the entry differ in.
struct FeicaoDoLancamento
{
    enum class Lado { Pagar, Receber } lado;
    // Its boxes, labels and places; "BitBtn2" of the bar closes.
    FormaDaTela<LancamentoDeTitulo> forma;
};

} // namespace vx::finance::forms
