/*
 * Drives a scale from a dialog: pick a port and speed, connect, then read the weight or send a
 * price or tare. The button handlers call m_balanca, whose messages come back through a callback
 * into the log. The connection state is kept in the scale object alone; mostrarEstado copies it to
 * the controls and has to run after anything that may change it.
 */
#include "devices/forms/TF_ConfigurarBalancaPrix.h"

#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "devices/forms/ControlesDosDispositivos.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::devices::forms {

// m_balanca is built before the widgets, and its callback writes to mmoLog, which the body creates
// later: no scale call that logs may come before that.
TF_ConfigurarBalancaPrix::TF_ConfigurarBalancaPrix(QWidget *parent)
    : QDialog(parent), m_balanca([this](const QString &t) { RegistrarLogBalanca(t); })
{
    setObjectName(u"F_ConfigurarBalancaPrix"_s);
    setWindowTitle(u"Configurar Balança Prix"_s);
    // Both boxes take what is typed too: a port of this machine that the
    // list lacks, and a speed (anything but a number connects at 9600).
    cbPort = new QComboBox(this);
    cbPort->setObjectName(u"cbPort"_s);
    cbPort->setEditable(true);
    cbPort->addItems({u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s});
    // Ports found on this machine follow the fixed four, and findText keeps one such as COM3 from
    // being listed twice.
    for (const QString &p : TVIVoDevice::AcharPortasSeriais())
        if (cbPort->findText(p) < 0)
            cbPort->addItem(p);
    cbBaud = new QComboBox(this);
    cbBaud->setObjectName(u"cbBaud"_s);
    cbBaud->setEditable(true);
    cbBaud->addItems({u"9600"_s, u"4800"_s, u"2400"_s, u"115200"_s});
    btnConectar = novoBotao(this, "btnConectar", u"Conectar"_s);
    btnDesconectar = novoBotao(this, "btnDesconectar", u"Desconectar"_s);
    btnProcurar = novoBotao(this, "btnProcurar", u"..."_s);
    btnProcurar->setToolTip(u"Procurar Impressoras USB"_s);
    btnLerPeso = novoBotao(this, "btnLerPeso", u"Ler Peso"_s);
    edtPreco = novoCampo(this, "edtPreco");
    edtTara = novoCampo(this, "edtTara");
    // A "." typed in the price is its comma: read as a thousands mark it
    // would send 16.58 to the scale as 1.658,00 a kilo.
    ui::TeclasDaTela::de(this).decimal(edtPreco);
    btnEnviarPreco = novoBotao(this, "btnEnviarPreco", u"Enviar"_s);
    btnEnviarTara = novoBotao(this, "btnEnviarTara", u"Enviar"_s);
    btnFechar = novoBotao(this, "btnFechar", u"&Fechar"_s);
    lblWeightValue = new QLabel(m_balanca.Peso(), this);
    lblWeightValue->setObjectName(u"lblWeightValue"_s);
    lblStatusValue = new QLabel(m_balanca.Status(), this);
    lblStatusValue->setObjectName(u"lblStatusValue"_s);
    mmoLog = new QPlainTextEdit(this);
    mmoLog->setObjectName(u"mmoLog"_s);
    mmoLog->setReadOnly(true);

    auto *porta = new QHBoxLayout;
    porta->addWidget(cbPort, 1);
    porta->addWidget(btnProcurar);
    porta->addWidget(cbBaud);
    porta->addWidget(btnConectar);
    porta->addWidget(btnDesconectar);
    auto *comandos = new QGridLayout;
    comandos->addWidget(btnLerPeso, 0, 0);
    comandos->addWidget(new QLabel(u"Preço/kg (Ex: 16,58):"_s, this), 1, 0);
    comandos->addWidget(edtPreco, 1, 1);
    comandos->addWidget(btnEnviarPreco, 1, 2);
    comandos->addWidget(new QLabel(u"Tara (gramas, Ex: 360):"_s, this), 2, 0);
    comandos->addWidget(edtTara, 2, 1);
    comandos->addWidget(btnEnviarTara, 2, 2);
    auto *visor = new QFormLayout;
    visor->addRow(u"Peso: "_s, lblWeightValue);
    visor->addRow(u"Status:"_s, lblStatusValue);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(porta);
    raiz->addLayout(comandos);
    raiz->addLayout(visor);
    raiz->addWidget(mmoLog, 1);
    raiz->addWidget(btnFechar, 0, Qt::AlignRight);

    connect(btnConectar, &QPushButton::clicked, this, [this] { btnConectarClick(); });
    connect(btnDesconectar, &QPushButton::clicked, this, [this] { btnDesconectarClick(); });
    connect(btnLerPeso, &QPushButton::clicked, this, [this] { btnLerPesoClick(); });
    connect(btnEnviarPreco, &QPushButton::clicked, this, [this] { btnEnviarPrecoClick(); });
    connect(btnEnviarTara, &QPushButton::clicked, this, [this] { btnEnviarTaraClick(); });
    connect(btnProcurar, &QPushButton::clicked, this, [this] { btnProcurarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // finished comes from the close button and from Esc alike, so the port doesn't stay held after
    // the dialog is gone.
    connect(this, &QDialog::finished, this, [this] {
        if (m_balanca.IsConnected())
            m_balanca.Desconectar();
    });
    // Nothing is connected yet, so this leaves Conectar enabled and the weight, price and tare
    // controls disabled.
    mostrarEstado();
}

void TF_ConfigurarBalancaPrix::RegistrarLogBalanca(const QString &texto)
{
    mmoLog->appendPlainText(QTime::currentTime().toString(u"hh:mm:ss.zzz"_s) + u" - "_s + texto);
}

void TF_ConfigurarBalancaPrix::mostrarEstado()
{
    const bool conectado = m_balanca.IsConnected();
    btnConectar->setEnabled(!conectado);
    btnDesconectar->setEnabled(conectado);
    for (QWidget *w : std::initializer_list<QWidget *>{btnLerPeso, btnEnviarPreco, btnEnviarTara, edtPreco, edtTara})
        w->setEnabled(conectado);
    // Port, speed and search are locked while connected because Conectar alone reads them: a
    // change now would show a setting that isn't in use.
    cbPort->setEnabled(!conectado);
    cbBaud->setEnabled(!conectado);
    btnProcurar->setEnabled(!conectado);
    lblStatusValue->setText(m_balanca.Status());
    lblWeightValue->setText(m_balanca.Peso());
}

void TF_ConfigurarBalancaPrix::btnConectarClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Keeps a second click out should the connection attempt process events. Enabling the window
    // again does not enable buttons that were disabled on their own; mostrarEstado then sets those
    // by the new state.
    setEnabled(false);
    m_balanca.Conectar(cbPort->currentText().trimmed(), cbBaud->currentText());
    setEnabled(true);
    mostrarEstado();
    QApplication::restoreOverrideCursor();
}

void TF_ConfigurarBalancaPrix::btnDesconectarClick()
{
    m_balanca.Desconectar();
    mostrarEstado();
}

void TF_ConfigurarBalancaPrix::btnLerPesoClick()
{
    lblStatusValue->setText(u"Solicitando peso…"_s);
    lblWeightValue->setText(u"----"_s);
    // Paints the two interim texts now; without it mostrarEstado could replace them before they
    // were ever drawn.
    QApplication::processEvents();
    m_balanca.LerPeso();
    mostrarEstado();
}

void TF_ConfigurarBalancaPrix::btnEnviarPrecoClick()
{
    try {
        // The text goes as typed and the scale class does the reading; an Error becomes a message
        // and leaves the box as it was, ready to correct.
        m_balanca.EnviarPreco(edtPreco->text());
    } catch (const Error &e) {
        MostraErro(e.message(), u"Erro"_s);
    }
}

void TF_ConfigurarBalancaPrix::btnEnviarTaraClick()
{
    try {
        m_balanca.EnviarTara(edtTara->text());
    } catch (const Error &e) {
        MostraErro(e.message(), u"Erro"_s);
    }
}

void TF_ConfigurarBalancaPrix::btnProcurarClick()
{
    // clear also drops the fixed COM1 to COM4 and any typed name, so the list then holds just what
    // the search returned, its first entry selected.
    cbPort->clear();
    cbPort->addItems(BalancaPrix::PortasDisponiveis());
}

} // namespace vx::devices::forms
