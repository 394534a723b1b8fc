#pragma once

#include "core/util/QtForward.h"
#include "registers/forms/DataComCalendario.h"
#include "registers/service/LigacoesDoCliente.h"

#include <QDialog>
#include <QHash>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

class TeclasDoCadastro;

// "Contatos do Cliente": one contact with one customer, with whom the
// attendant spoke, the subject, the reason, the operator who follows it up
// and when, and the customer's billing address and phones corrected on the
// way. Opened by the agenda (a rescheduled line is resolved by the save),
// the collection summary, the customer list and the optical orders.
class TF_LigaCli final : public QDialog
{
    Q_OBJECT
public:
    TF_LigaCli(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_LigaCli() override;

    // Set by the opener before showing.
    QString cdcli, empcli, sistema;
    QString autocod, cdemp;  // the line being rescheduled, both empty for a new contact
    QString NrPed, EmpPed;   // the sales order, from the optical orders
    // 0 a plain opening, 1 the agenda continues a line (reason, operator and
    // Memo1 preset), 2 from the optical orders.
    int Tag = 0;

    void FormShow();
    void BitBtn2Click();
    void SpeedButtonFiguraClick(FiguraDoCliente figura);
    void SpeedButton5Click();
    void SpeedButton11Click();
    void OperadorEnter();
    // `porClique`: the box was left by a click on another control. Nothing
    // drops down over that click then, nor is the focus moved, so the
    // control clicked gets it.
    void OperadorExit(bool porClique = false);
    void RetornoExit(bool porClique = false);
    void HorarioExit(bool porClique = false);
    void ResolvidoExit(bool porClique = false);
    bool novoContato() const { return m_novo; }

    QLineEdit *edCodigo = nullptr, *edNome = nullptr, *edCnpj = nullptr, *edIe = nullptr;
    QLineEdit *edEndereco = nullptr, *edBairro = nullptr, *edCidade = nullptr, *edUf = nullptr, *edCep = nullptr;
    QLineEdit *edDdd = nullptr, *edFone1 = nullptr, *edFone2 = nullptr, *edFone3 = nullptr;
    QTableWidget *grade = nullptr;
    QComboBox *cbMotivo = nullptr, *cbOperador = nullptr, *cbHorario = nullptr;
    QLineEdit *edAssunto = nullptr, *edContato = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QCheckBox *ckRetorno = nullptr, *ckResolvido = nullptr;
    DataComCalendario *dtRetorno = nullptr;
    QRadioButton *rbPeloCliente = nullptr, *rbPorNos = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton11 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The focus went to "Fechar" or "Novo", which let the contact being
    // typed go: what a box checks on leaving does not hold them.
    bool largaOContato() const;
    void carregarMotivos(bool maiusculas);
    void carregarGrade();
    void linhaEscolhida(int linha);
    QDateTime agendado() const;
    // The time list dropped down on the box's time.
    void abrirHorarios();
    // The corrected address and phones are stored and the attendant told
    // why the contact was not; the focus goes to `caixa`.
    void recusar(const ClienteDoContato &endereco, const QString &motivo, QWidget *caixa);
    LigacoesDoCliente ligacoes();

    shell::IContextoDoMenu &m_contexto;
    TeclasDoCadastro *m_teclas = nullptr;
    QList<LigacaoDoCliente> m_linhas;
    // The width each box of the customer was made with.
    QHash<QLineEdit *, int> m_tamanhos;
    bool m_novo = false;
    bool m_carregando = false;
    // The blank operator is taking the focus back: the control the click
    // went to was not left by the attendant.
    bool m_devolvendo = false;
};

} // namespace vx::registers
