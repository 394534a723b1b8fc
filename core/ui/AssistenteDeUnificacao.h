#pragma once

#include "core/util/QtForward.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx::ui {

// Pieces of the merge wizards, the screens that move a register kept twice
// (a supplier, a product) from its origin code to its destination code over
// three pages: origin, destination, the count of what moves and the merge.

// The bold "Procedimento Perigoso" headline and, under it, its warnings.
void AvisoDePerigo(QWidget *dono, QVBoxLayout *v, const QStringList &avisos);

// One row of the last page: what moves, how many records (the screen's
// label under `nome`), and whether it was done (reads "Não" until then).
struct LinhaDoResumo
{
    QString rotulo;
    QLabel **quantos;
    QLabel **ok;
    const char *nome;
};
// The rows from the grid's second line on (the first holds the heads).
void LinhasDoResumo(QGridLayout *g, QWidget *dono, const QList<LinhaDoResumo> &linhas);
// Every indicator reads "OK", in bold with `negrito`.
void MarcarProcessados(const QList<QLabel *> &indicadores, bool negrito);

// The hourglass while a merge runs, taken away however the merge ends.
class CursorDeEspera
{
public:
    CursorDeEspera();
    ~CursorDeEspera();
    CursorDeEspera(const CursorDeEspera &) = delete;
    CursorDeEspera &operator=(const CursorDeEspera &) = delete;
};

} // namespace vx::ui
