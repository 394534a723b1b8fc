#pragma once

#include "core/util/QtForward.h"

#include <QString>

namespace vx {

// The two routines of the helpers that need the desktop: a folder chooser and
// the current printer. They live with the widgets so that vx_util stays free
// of them.

// Shows the folder-selection dialog with that caption and returns the chosen
// folder; an empty text when the user cancels.
QString EscolhePasta(const QString &titulo, QWidget *parent = nullptr);

// The name of the default printer; "Nenhuma impressora instalada" when there is none.
QString ImpressoraPadrao();

} // namespace vx
