#pragma once

#include "fiscal/sintegra/GeracaoDoSintegra.h"

#include <QByteArray>
#include <QColor>
#include <QList>

namespace vx {
struct Setting;
}

namespace vx::sintegra {

// The colour a log line is shown and saved in.
QColor CorDaLinha(CorDoLog cor);

// The log as a rich-text (RTF) document with its colours, 10-point lines,
// as "Salvar Log" writes it whatever the file's extension; characters
// beyond ASCII go as RTF Unicode escapes, so any reader shows them.
QByteArray LogEmRtf(const QList<LinhaDoLog> &linhas);

// The program that checks a written file (the state's validator or one the
// shop prefers), started with the file as its only argument; none set hides
// the screen's "Validador" button.
const Setting &ValidadorDoSintegra();

} // namespace vx::sintegra
