#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/CadastroDeAlunos.h"

#include <QDialog>
#include <QHash>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro de Alunos": the students of a gym and their responsibles.
class TF_CadAluno final : public QDialog
{
    Q_OBJECT
    // Set by the opener: the student to open; empty for a new one.
    Q_PROPERTY(QString codcli MEMBER codcli)
public:
    TF_CadAluno(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    QString codcli;
    bool mostrar = false;

    void Ajustartela();
    void LimparTela();
    void edtCodigoExit();
    void edtConvenioExit();
    void btSalvarClick();
    void btExcluirClick();

    QLineEdit *edtConvenio = nullptr;
    QLabel *lbResponsavel = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QRadioButton *rbM = nullptr;
    QRadioButton *rbF = nullptr;
    QLineEdit *edtDecli = nullptr;
    QLineEdit *edtNascimento = nullptr;
    QWidget *pnlDados = nullptr;
    QLineEdit *edtCPF = nullptr;
    QLineEdit *edtRG = nullptr;
    QLineEdit *edtFone = nullptr;
    QLineEdit *edtCEP = nullptr;
    QLineEdit *edtEndereco = nullptr;
    QComboBox *cbBairro = nullptr;
    QComboBox *cbCidade = nullptr;
    QComboBox *cbUF = nullptr;
    QLineEdit *edtCadastro = nullptr;
    QLineEdit *edtRenovacao = nullptr;
    QLineEdit *edtAvaliacao = nullptr;
    QLineEdit *edtTroca = nullptr;
    QLineEdit *edtObs = nullptr;
    QComboBox *cbUniforme = nullptr;
    QPushButton *btNovo = nullptr;
    QPushButton *btExcluir = nullptr;
    QPushButton *btSalvar = nullptr;
    QPushButton *btFechar = nullptr;
    QPushButton *btMais = nullptr;
    QPushButton *btF2Responsavel = nullptr;
    QPushButton *btF2Codigo = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    CadastroDeAlunos cadastro() const;
    // The student's code in its box: 0 when blank, none when it names no
    // customer by its form (more digits than a code holds, or 0).
    std::optional<int> codigoDoAluno() const;
    void mostrarAluno(const FichaDoAluno &a);
    void limparAluno();

    shell::IContextoDoMenu &m_contexto;
    // The uniform size recorded for the student loaded, saved again while no
    // size of the list is chosen.
    QString m_uniformeGravado;
    // The CPF, RG and CEP recorded for the student loaded, with the text
    // their boxes showed then.
    struct Gravado
    {
        QString mostrado, valor;
    };
    QHash<const QLineEdit *, Gravado> m_gravados;
};

} // namespace vx::registers
