#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/AgendaDoAtendente.h"

#include <QDialog>

#include <memory>

namespace vx::shell {
class IComandasDaAgenda;
class IContextoDoMenu;
}

namespace vx::registers {

// "Agenda": one attendant's day as a list of slots, each holding at most one
// customer appointment; a slot opens the appointment page, where a free slot
// is booked (with, for a service, the customer's order tab) or a booked one
// changed.
//
// The openers set the dynamic properties "Panel3" (the owner, the confirmed
// person's name), "cdven" (the seller stored with new appointments),
// "equipamento" (the customer's piece of equipment: the screen closes after
// a save) and "codcli" (the customer offered for a free slot) before showing
// it.
class TfrmAgenda final : public QDialog
{
    Q_OBJECT
public:
    TfrmAgenda(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TfrmAgenda() override;

    int codcli = 0;
    QString cdven;
    int equipamento = 0;

    QFrame *Panel7 = nullptr;          // the bar of the owner and the day
    QPushButton *Panel3 = nullptr;     // the owner; a click offers the other sellers
    QComboBox *cbvende = nullptr;
    QDateEdit *DatePicker1 = nullptr;
    QPushButton *SpeedButton1 = nullptr; // next day
    QPushButton *SpeedButton2 = nullptr; // previous day
    QStackedWidget *paginas = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QLabel *lbatendente = nullptr;
    QLabel *lbhorario = nullptr;
    QLineEdit *edtCliente = nullptr;
    QPushButton *spbtnPesquisar = nullptr;
    QLineEdit *mskFone = nullptr;
    QLineEdit *edtcditem = nullptr;
    QPushButton *SpeedButton5 = nullptr; // service lookup
    QLabel *lbServico = nullptr;
    QComboBox *cbMotivo = nullptr;
    QPushButton *SpeedButton11 = nullptr; // reason register
    QPushButton *SpeedButton3 = nullptr;  // contacts agenda
    QPlainTextEdit *RichEdit1 = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *SpeedButton4 = nullptr; // the quiet save
    QPushButton *SpeedButton6 = nullptr; // back to the slots
    QPushButton *SpeedButton7 = nullptr; // leave (slot list)
    QPushButton *SpeedButton8 = nullptr; // leave (appointment page)

    QString Atendente() const;
    void AtualizarAgenda();
    void ProximoDia();
    void DiaAnterior();
    // Opens the slot of that row on the appointment page.
    void AbrirHorario(int linha);
    void btnSalvarClick();
    void SpeedButton4Click();
    void spbtnPesquisarClick();
    void SpeedButton5Click();
    void Panel3Click();
    void CarregarMotivos();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Esc on the appointment page leaves it as typed (its fields with an
    // Esc of their own go back to the slots): only the slot list closes.
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // Stores the appointment on the page; true when it was stored (a
    // refusal or failure was shown).
    bool Gravar();
    void VoltarParaLista();
    void edtClienteExit();
    void edtcditemExit();
    void MostrarCliente(const ClienteDaAgenda &c);
    // The phone as TextoDoFone gives it, each character in its place.
    void MostrarFone(const QString &texto);
    void MostrarServico(int cditem);
    // The order tabs the appointments book services into: the sales area
    // lends them through the screen registry. vx::Error when none is lent.
    shell::IComandasDaAgenda &comandas();

    shell::IContextoDoMenu &m_contexto;
    std::shared_ptr<shell::IComandasDaAgenda> m_comandas;
    QList<HorarioDaAgenda> m_horarios;
    int m_agendamento = 0; // the appointment on the page; 0: a new one
    QString m_nomeDoHorario; // the customer's name the page opened with
    bool m_mostrada = false;
};

} // namespace vx::registers
