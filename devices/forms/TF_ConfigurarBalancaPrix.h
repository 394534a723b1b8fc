#pragma once

#include "core/util/QtForward.h"
#include "devices/scale/BalancaPrix.h"

#include <QDialog>

namespace vx::devices::forms {

// The service screen of a Prix scale on a serial port: connect, ask the
// weight, send a price per kilogram or a tare, every step in the log.
class TF_ConfigurarBalancaPrix : public QDialog
{
public:
    explicit TF_ConfigurarBalancaPrix(QWidget *parent = nullptr);

    QComboBox *cbPort, *cbBaud;
    QPushButton *btnConectar, *btnDesconectar, *btnProcurar, *btnLerPeso, *btnEnviarPreco, *btnEnviarTara, *btnFechar;
    QLineEdit *edtPreco, *edtTara;
    QLabel *lblWeightValue, *lblStatusValue;
    QPlainTextEdit *mmoLog;

    void btnConectarClick();
    void btnDesconectarClick();
    void btnLerPesoClick();
    void btnEnviarPrecoClick();
    void btnEnviarTaraClick();
    void btnProcurarClick();
    void RegistrarLogBalanca(const QString &texto);

private:
    void mostrarEstado();

    BalancaPrix m_balanca;
};

} // namespace vx::devices::forms
