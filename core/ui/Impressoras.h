#pragma once

#include "core/ui/IModuloDeImpressao.h"

// The spooler's printers, through the printing module (Qt Print Support is
// loaded the first time a printer is needed, not at every start). GUI thread
// only.
namespace vx {

// The printing module; throws Error ("Não foi possível carregar o módulo de
// impressão: …") when it cannot be loaded.
IModuloDeImpressao &moduloDeImpressao();

// The system's default printer (the module's error when it cannot be loaded).
Impressora novaImpressora(bool altaResolucao = false);

// The printers installed and the system's default name: none when the
// module cannot be loaded (printing then says why).
QStringList impressorasInstaladas();
QString impressoraDoSistema();

} // namespace vx
