#pragma once

#include "tests/support/TestEnv.h"
#include "devices/escpos/TVIVoPosPrinter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx::test {

// A receipt printer whose port is a recorder: what the component sends is
// kept in `enviado` (one entry per transmission) and reads are answered
// from `respostas`, in order. The port name only decides the kind of port
// (a serial line answers, a text file does not); nothing is opened.
class ImpressoraGravada
{
public:
    explicit ImpressoraGravada(devices::TVIVoPosPrinterModelo modelo = devices::TVIVoPosPrinterModelo::ppEscPosEpson,
                               const QString &porta = QStringLiteral("/dev/ttyS0"));

    // Declared before the printer, which logs while it is destroyed.
    QList<QByteArray> enviado;
    QList<QByteArray> respostas;
    // When not empty, reads are answered by the last command sent (what a
    // printer answers to each question), in place of `respostas`.
    QHash<QByteArray, QByteArray> respondePor;
    QByteArray ultimoEnviado;
    QStringList log;
    devices::TVIVoPosPrinter p;

    QByteArray tudo() const;
    // Prints the text and returns what went to the port, without the
    // initialisation that precedes the first transmission.
    QByteArray imprimir(const QString &texto);
    // The initialisation the model sends first.
    QByteArray inicializacao();
};

// Bytes from hexadecimal pairs ("1B 40"); and bytes shown as hexadecimal
// pairs, for failure messages.
QByteArray hex(const char *pares);
std::string mostrar(const QByteArray &bytes);
// Each transmission shown as hexadecimal pairs, so that a list of them
// compares whole and a mismatch reads as bytes.
QStringList emHex(const QList<QByteArray> &transmissoes);

} // namespace vx::test
