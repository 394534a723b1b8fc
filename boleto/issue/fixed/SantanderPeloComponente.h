#pragma once

#include "boleto/issue/DeclaracoesAntecipadas.h"
#include "core/report/DisplayList.h"

#include <QDateTime>
#include <QString>

namespace vx::boleto::fixo {

// Santander's boleto of one title of the receivables query's marks.
struct SantanderDoTitulo
{
    QString nome;          // "1000-1"
    QString nossoNumero;   // as stored in NOSSONUM
    QString digito;        // as stored in DIGITONUM: the engine's, the one printed
    bool novo = false;     // numbered by this call
    QString arquivo;       // the PDF written
    report::Document documento;
};

// The printed boleto of a Santander title is the engine's: the title goes to
// it alone (the engine's list is emptied first, so an earlier title is never
// printed again) under Santander's rules and the wallet "101", with the
// issuing company's CNPJ as the beneficiary's. A title numbered under this
// carrier prints its stored number and writes nothing; a new one takes the
// account's next number, stored with its carrier and digit in the
// transaction that took it, and only once its PDF ("boleto_<título>_
// <parcela>.pdf" in `pasta`, or in the month's boleto folder of its due date
// when `pasta` is empty) is written: a refusal of the engine leaves the
// title and the counter as they were. `diasDeProtesto` are the settings'.
SantanderDoTitulo ImprimirSantanderDoTitulo(Session &session, Boleto &boleto, const QString &cdban, int autocod,
                                             int diasDeProtesto, const QString &pasta, const QDateTime &agora);

} // namespace vx::boleto::fixo
