#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/payables/TitulosAPagar.h"

namespace vx::finance::forms {

// "Lançamentos de Contas a Pagar": enters payable titles one at a time or
// as a run of instalments ("Inclusão em Lote", one transaction), and edits
// an open title that the payables query hands over through "Tag" 1 with
// "cod" and "emp".
class Tf_IncPagar final : public TelaDaFinanca
{
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int cod MEMBER cod)
    Q_PROPERTY(int emp MEMBER emp)
public:
    explicit Tf_IncPagar(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    int Tag = 0;
    int cod = 0;
    int emp = 0;

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10,
        *DBEdit12, *DBEdit13, *DBEdit14, *DBEdit15, *DBEdit16, *DBEdit17, *DBEdit18, *EdtDtReg;
    QLabel *st_for, *st_conta;
    QComboBox *cbempcad;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *forn, *BitBtn4, *SpeedButton1, *SpeedButton2, *SpeedButton4;

    // The questions of "Inclusão em Lote"; tests answer them.
    Pergunta pergunta;

    void DBEdit1Exit();
    void DBEdit3Exit();
    void DBEdit4Exit();
    void DBEdit13Exit();
    void DBEdit14Exit();
    void EdtDtRegExit();
    void BitBtn1Click();
    void BitBtn3Click();

    bool editando() const { return m_lido.autocod > 0; }

protected:
    void aoAbrir() override;

private:
    void mostrar();
    void preencher(const TituloAPagar &t);
    TituloAPagar lerTitulo() const;
    void focar(CampoDoTitulo campo);
    void pesquisarEmpresa();
    void pesquisarFornecedor();
    void pesquisarConta();
    int empresaCad() const;

    TituloAPagar m_lido;  // the title being edited (autocod 0: a new one)
    QDate m_dtreg;
};

} // namespace vx::finance::forms
