#pragma once

#include "devices/scale/ArquivoItensMGV.h"

namespace vx {
class Session;
}

namespace vx::devices {

// The filters of the items-file screen, as typed.
struct FiltroItensMGV
{
    QString Grupo;     // the group entry: its first three characters are the code
    QString Codigo;
    QString Descricao; // a prefix; starting with a blank, a word found anywhere
    QString UND;
};

// The products of the filters ordered by description, every typed value
// bound as a parameter and "%" and "_" typed by the user matching
// themselves. Runs on whatever connection it is given, so a worker thread
// can pass one of its own.
QList<ItemMGV> ConsultarItensMGV(Session &s, const FiltroItensMGV &f);

} // namespace vx::devices
