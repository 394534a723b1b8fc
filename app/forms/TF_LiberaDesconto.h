#pragma once

#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::app::forms {

// "Liberar Desconto": the supervisor release every area shares. The caller
// fills a PedidoDeLiberacao (mode, titles, the order screen's hooks) and
// reads ok and descmax after execute.
//
// The user code is typed in upper case; the password keeps its case, as
// the stored hash is of what the person chose. A check that cannot run (a
// database error, or the attempt brake) is shown and the dialog stays.
//
// Screens that open it through the screen registry ("TF_LiberaDesconto")
// set the same fields as properties (Tag, Lbcaption, rotina, ChamadoPelo,
// cditem, empitem) before the modal call and read "ok" and "descmax".
class TF_LiberaDesconto final : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ modo WRITE definirModo)
    Q_PROPERTY(QString Lbcaption READ titulo WRITE definirTitulo)
    Q_PROPERTY(bool ok MEMBER ok)
    Q_PROPERTY(double descmax MEMBER descmax)
    Q_PROPERTY(QString rotina MEMBER rotina)
    Q_PROPERTY(QString ChamadoPelo MEMBER ChamadoPelo)
    Q_PROPERTY(int cditem MEMBER cditem)
    Q_PROPERTY(int empitem MEMBER empitem)
public:
    TF_LiberaDesconto(shell::IContextoDoMenu &contexto, const shell::PedidoDeLiberacao &pedido,
                      QWidget *parent = nullptr);

    int modo() const { return Tag; }
    // The mode; only mode 0 shows the granted discount.
    void definirModo(int modo);
    QString titulo() const;
    void definirTitulo(const QString &titulo);

    // Shows the dialog modally; returns ok.
    bool execute();
    shell::RespostaDaLiberacao resposta() const;

    // Results, read after the modal call.
    bool ok = false;
    double descmax = 0;
    // Set by the caller (taken from the request).
    QString ChamadoPelo;
    QString rotina;
    int cditem = 0;
    int empitem = 0;
    int Tag = 0;

    QFrame *Panel5;
    QLabel *Lbcaption;
    QLabel *Label1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QLineEdit *Edit2;
    QGroupBox *GroupBox1;
    QLabel *Label3;
    QGroupBox *GroupBox2;
    QLabel *Label4;
    QPushButton *VerSaldo;
    QFrame *Panel2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void BitBtn1Click();
    void BitBtn2Click();
    // Opens the stock of one item in every company ("TF_PropItens" of the
    // screen registry, given the properties "cditem" and "empitem").
    void VerSaldoClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool doPedido() const;

    shell::IContextoDoMenu &m_contexto;
    shell::ITelaDoPedidoDeVendas *m_telaDoPedido;
    QString m_autorizador;
};

} // namespace vx::app::forms
