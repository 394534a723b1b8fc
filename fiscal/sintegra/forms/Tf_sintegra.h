#pragma once

#include "fiscal/sintegra/GeracaoDoSintegra.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
} // namespace vx::shell

namespace vx::sintegra {

// "Gerar Sintegra": the company, the month and the year of the SINTEGRA
// file, its generation off the screen's thread with the log growing as it
// goes, the file opened or checked by the validator, and the log saved.
class Tf_sintegra : public QDialog
{
public:
    explicit Tf_sintegra(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void SpeedButton1Click();
    void Edit1Exit();
    void cbmesClick();
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn3Click();
    void BitBtn7Click();
    void AbrirArquivo(const QString &caminho);
    // The log as shown, line by line.
    const QList<LinhaDoLog> &Log() const { return m_log; }

    QLabel *Label1 = nullptr, *deemp = nullptr, *lbcgc = nullptr, *Label9 = nullptr, *Label10 = nullptr,
           *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr, *ini = nullptr, *fin = nullptr, *Edit2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QComboBox *cbmes = nullptr;
    QSpinBox *cbano = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn5 = nullptr, *BitBtn6 = nullptr, *BitBtn7 = nullptr, *BitBtn3 = nullptr,
                *BitBtn2 = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    QFrame *Panel1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Add_Log(const LinhaDoLog &linha);
    void LimparLog();

    shell::IContextoDoMenu &m_contexto;
    QList<LinhaDoLog> m_log;
};

// Registers "Tf_sintegra".
void setupSintegraScreens(shell::RegistroDeTelas &registry);

} // namespace vx::sintegra
