#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

#include <array>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Cadastro de Condições de Pagamento": a condition's header and its
// instalment plan, saved together in one transaction; the shares of the
// plan must make 100 %.
class TF_CadCondPgto final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadCondPgto(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_CadCondPgto() override;

    QLineEdit *Edit1;     // Código
    QLineEdit *DBEdit165; // Descrição
    QLineEdit *DBEdit1;   // Conta
    QLineEdit *DBEdit2;   // Tabela
    QCheckBox *DBCheckBox4, *DBCheckBox8, *DBCheckBox1;
    QRadioButton *rbNunca, *rbQuandoTirar, *rbQuandoPassar;
    QTableWidget *DBGrid1; // "Dias", "Parcela%"
    QLabel *Image1;        // the theme's logo
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *SpeedButton2;
    QPushButton *SpeedButton1, *SpeedButton3, *SpeedButton4; // F2 of the code, account and price table

    void Edit1Exit();
    void SpeedButton2Click(); // "-": removes the current instalment
    void BitBtn2Click();      // Salvar
    void BitBtn3Click();      // Excluir
    void FormShow();          // also "Novo"

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The lookup (F2) of one field: the chosen code goes into it.
    void pesquisar(QLineEdit *campo, const QString &tabela, const QStringList &campos, const QStringList &titulos,
                   const QString &retorno, bool somenteAnaliticas);
    // The plan is typed only under a condition that has its code: a new one
    // is saved first, and its instalments are entered afterwards.
    void habilitarPlano();
    // A blank header without a code, its plan shut: "Novo", and a code that
    // names no condition.
    void limparCabecalho();
    void mostrarImpressao(const QString &marca);

    shell::IContextoDoMenu &m_contexto;
    QPushButton *m_maisParcela = nullptr;
    int m_codigo = 0;
    QString m_impressaoLida; // the loaded condition's dispatch mark as stored
    std::array<bool, 3> m_marcasLidas{}; // its stock, blocked and purchase marks as shown
};

} // namespace vx::finance::forms
