#pragma once

#include "core/util/QtForward.h"

#include <QString>

namespace vx::devices {
class IPortaDaBalanca;
}

namespace vx::sales {

// The counter's scale reading: the settings file and the port opened anew
// for every attempt, one weight asked, the port closed; when no weight
// comes the cashier tries again or types it.
class PesoDaBalanca
{
public:
    // `pastaDoPrograma`: where "dll_balancas" is; empty: the program's folder.
    explicit PesoDaBalanca(devices::IPortaDaBalanca &porta, QString pastaDoPrograma = {});

    // The codes of the settings file handed to the port; 1: open. vx::Error
    // when the file is missing or short.
    int AbrirPorta();
    // A weight above 0 read from the scale, or the one the cashier typed
    // (which may be 0). vx::Error when the settings file cannot be read.
    double PegarPeso();
    // "Peso na balança": the typed kilograms; 0 when cancelled or not a number.
    double DigitarPeso();

    void definirDono(QWidget *dono) { m_dono = dono; }

    static const QString MensagemErroNaPorta;
    static const QString PerguntaDaLeitura;

private:
    devices::IPortaDaBalanca &m_porta;
    QString m_pasta;
    QWidget *m_dono = nullptr;
};

} // namespace vx::sales
