#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/AtendimentoTelefonico.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// Whose contacts and agendas the logged user sees, by his menu rights.
VisaoDaAgenda VisaoDoUsuario(const shell::IContextoDoMenu &contexto);

// The fixed lists of the attendance and of the contact list's filters.
const QStringList &MidiasDoContato();
const QStringList &StatusDoContato();
const QStringList &SegmentosDoContato();

// "Atendimento Telefônico": one telemarketing contact per save. Tag 0
// clears the screen for the next call; Tag 1 (a contact being rescheduled,
// `remarcar` its key) marks that contact "R" with the save and closes.
class TF_Contato final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Contato(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_Contato() override;

    int Tag = 0;
    int remarcar = 0;
    QString nrorc, emporc;

    void Limpar();
    void DBEdit1Exit();
    bool DBEdit4Exit();
    bool cbcidadeExit();
    void PreencherOperadores();
    void HorasLivres();
    // Leaving the operator opens the return day's calendar.
    void cboperExit();
    // Leaving the return day offers its free hours, dropped down.
    void DateTimePicker1Exit();
    bool ComboBox2Exit();
    void PreencherMotivos();
    // The reasons read again, the chosen one kept.
    void RecarregarMotivos();
    // Every registered city as its name, "-" and state; what is typed stays.
    void PreencherCidades();
    // Opens the reasons' register and reads the reasons again.
    void SpeedButton11Click();
    // The operator a caller fills in before showing the screen.
    void OperadorDoContato(const QString &operador);
    void BitBtn1Click();

    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr,
              *DBEdit6 = nullptr;
    QComboBox *cbcidade = nullptr, *cboper = nullptr, *ComboBox2 = nullptr, *ComboBox1 = nullptr, *cbmidia = nullptr,
              *cbstatus = nullptr, *cbgrupo = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QCheckBox *chkRetorno = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QRadioButton *rbPorNos = nullptr, *rbPeloCliente = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *SpeedButton11 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void SaidaDaCidade();
    void SaidaDaHora();
    AtendimentoTelefonico atendimento();
    shell::IContextoDoMenu &m_contexto;
    bool m_primeiraVez = true;
};

} // namespace vx::registers
