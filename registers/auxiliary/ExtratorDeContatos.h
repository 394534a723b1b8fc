#pragma once

#include "core/util/LeitorTabular.h"

#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::registers {

// Contacts from files of comma-separated lines (an address book exported by
// a mail program): each line whose first field holds no "@" becomes a
// contact of t_contato named by that field (first 40 characters) in the
// logged company; its last field holding "@" is the contact's e-mail. A
// comma inside double quotes belongs to the field. The table gives each
// contact its code. Each file goes in whole or not at all; a file that
// cannot be read, or passes the reader's limits, stops the extraction with
// its message (the files before it stay).
struct ResultadoDaExtracao
{
    int contatos = 0;
    int semNome = 0; // lines whose first field was an e-mail: no contact
};
ResultadoDaExtracao ExtrairContatos(Session &session, const QStringList &arquivos, int empresa,
                                    const LeitorTabular::Limites &limites = {});

} // namespace vx::registers
