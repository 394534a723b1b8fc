#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales {

// The filters of the titles settled at the register; an empty box adds no
// condition.
struct FiltroDeTitulos
{
    QString cliente;       // customer code, digits
    QString nossoNumero;
    QString titulo;        // title number, digits
    QString parcela;       // instalment, digits
    std::optional<QDate> vencimentoDe, vencimentoAte;
    QString codigoDeBarras;
};

// One title found, with what it costs today (the receivables' amount-due
// rule). The amount due travels beside the title: the stored VALTIT is
// never replaced by it.
struct TituloParaBaixar
{
    int autocod = 0;
    int nrtit = 0;
    int seqtit = 0;
    QString nossonumero;
    int cdcli = 0;
    QString decli;
    QDate ventit;
    Currency valtit;   // as stored
    Currency devido;   // due today
};

// A date box's text ("dd/mm/yyyy", blanks and mask characters allowed):
// nothing when the box is empty, the date when it is one, otherwise an
// error that names the box.
std::optional<QDate> DataDaCaixa(const QString &texto, const QString &nomeDaCaixa);

// The open titles that the register settles: never the walk-in customer's
// (`codcons`) and never card receivables. Ordered by due date, title and
// instalment.
QList<TituloParaBaixar> TitulosParaBaixar(Session &session, const FiltroDeTitulos &filtro, int codcons,
                                          const QDate &hoje);

// The customer's name, empty when the code has no customer.
QString NomeDoCliente(Session &session, int cdcli);

} // namespace vx::sales
