#pragma once

#include <QString>

#include <functional>

namespace vx {
class Session;
class TT_BCO;
}

namespace vx::boleto {

// The counters of a bank account never repeat: each advances by one
// UPDATE … RETURNING inside the transaction that writes what it numbers, so
// the row lock orders two stations and a rollback gives the number back.
// An account never numbered (0 or empty) starts at 1.
qint64 ProximoNossoNumero(Session &session, int codConta);
int ProximaRemessa(Session &session, int codConta);

// A title's own number as the run leaves it.
struct NossoNumeroDoTitulo
{
    int autocod = 0;
    QString nossoNumero, digito;
    bool novo = false; // numbered by this call
};

// The check digit of an own number, from the bank's rules.
using DigitoDoNossoNumero = std::function<QString(const QString &nossoNumero)>;

// Numbers one open title of the account in a transaction of its own: the
// account's counter, the title's NOSSONUM ("0000042"), DIGITONUM, CODPOR
// and, for a title never sent, EMTBOR "N" go together or not at all. A
// title that already has an own number writes nothing and keeps it. A title
// settled, cancelled or numbered by another station meanwhile is refused.
NossoNumeroDoTitulo NumerarTitulo(Session &session, const TT_BCO &conta, int autocod, const DigitoDoNossoNumero &digito);

// The carrier code as the titles store it (CODPOR): the whole code as a
// number; refused when it is none.
int CodigoDoPortador(const TT_BCO &conta);

} // namespace vx::boleto
