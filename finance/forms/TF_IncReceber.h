#pragma once

#include "core/util/QtForward.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/TelaDaFinanca.h"
#include "finance/receivables/TitulosAReceber.h"

namespace vx::finance::forms {

// "Lançamento de Contas a Receber": a receivable title entered by hand or
// changed, or a run of instalments ("Inclusão em Lote").
class TF_IncReceber final : public TelaDaFinanca
{
    Q_OBJECT
public:
    explicit TF_IncReceber(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // Edit mode (the query's Tag 1): the form loads the title and closes
    // after a save, sending salvo() so that the query runs again.
    void EditarTitulo(int autocod, int codemp);

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10,
        *DBEdit11, *DBEdit12, *DBEdit13, *DBEdit14, *DBEdit15, *DBEdit16, *DBEdit17, *DBEdit18, *DBEdit19;
    QLabel *st_emp, *st_cli, *st_por, *st_conta;
    QCheckBox *DBCheckBox1, *DBCheckBox2, *CheckBox1;
    QComboBox *DBLookupComboBox1, *DBLookupComboBox2, *cbempcad;
    QLineEdit *edtDescNoBoleto;
    QRadioButton *RadioButton1, *RadioButton2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;

    Pergunta perguntar;
    int Tag() const { return m_tag; }

    void BitBtn1Click();  // Salvar
    void BitBtn3Click();  // Inclusão em Lote
    void DBEdit3Exit();   // the instalment box: an existing title is offered for editing
    void DBEdit4Exit();   // the customer box

signals:
    void salvo();

protected:
    void aoAbrir() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void novaEntrada();
    void carregar(int autocod, int codemp);
    TituloDigitado digitado() const;
    void focar(ErroNoTitulo::Campo campo);
    // Runs `gravar`; a refused title is told with its box focused, any other
    // failure told as it is. False when it failed.
    bool gravou(const std::function<void()> &gravar);
    void pesquisar(QLineEdit *caixa);
    void sairDoCodigo(QLineEdit *caixa);

    int m_tag = 0;
    int m_autocod = 0;
    int m_empcli = 0;
};

} // namespace vx::finance::forms
