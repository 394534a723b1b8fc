#pragma once

#include "core/util/VendrixForward.h"

#include <QString>
#include <QStringList>

namespace vx::nfe {

class DeclaracoesDaNota;
class RegrasDaNota;

struct NotaReaberta
{
    bool achada = false;
    bool enviada = false;          // ENV "S": sending it again would be a duplicate
    QStringList observacoes;       // the stored observation cut at every ";"
    QString nfRef;                 // the referenced invoice
};

// procurarNota: the stored NF-e of the logged company's series with that
// number (and order, when given), not cancelled, the newest when two share
// the number, back into the rules: header, customer, CFOP, items (their
// texts with double blanks folded, the IBS/CBS values computed where none
// was stored) and import declarations. Reads only; the item events stay
// suspended while the rows come in.
NotaReaberta ProcurarNota(Session &principal, Session &consulta, RegrasDaNota &regras, DeclaracoesDaNota &declaracoes,
                          const QString &nota, const QString &pedido);

QString MensagemNotaNaoEncontrada();

} // namespace vx::nfe
