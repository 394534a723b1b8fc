#pragma once

#include "core/util/Clock.h"

#include <QString>

namespace vx::nfe {

class TSaidaDANFe;
class TVIVoNFe;

// The event the component has just had registered (a cancellation, a
// correction letter) printed as PDF in `pasta`, from the answered batch; the
// path of the file. No database; it runs on any thread. A failure raises.
// `logo`: the picture printed at its head, when that file exists.
QString GravarEventoEmPdf(TVIVoNFe &componente, const QString &pasta, const vx::Clock &relogio,
                          const QString &logo = {});
// The same event on the clerk's output: the preview (or the printer), on the
// user-interface thread once the send is over.
void MostrarEvento(TVIVoNFe &componente, TSaidaDANFe &saida, const vx::Clock &relogio, const QString &logo = {});

} // namespace vx::nfe
