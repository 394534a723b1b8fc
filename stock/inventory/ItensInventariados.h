#pragma once

// The result of the stock counts: the count postings (movements of kind
// "I") of one company in a period, with the balance before, the difference
// and the balance of the day.

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace vx::stock {

struct ItemInventariado
{
    QDateTime data;
    int cditem = 0;
    QString deitem, st, codusu;
    Currency saldoAnterior, qtde;
    // A surplus ("E") adds to the balance before, a shortage takes from it.
    Currency saldoDoDia() const { return st == u"E" ? saldoAnterior + qtde : saldoAnterior - qtde; }
};

// Both days whole: the end bound is the end of the last day.
QList<ItemInventariado> ItensInventariados(Session &session, int cdemp, const QDate &inicio, const QDate &fim);

// "ITENS INVENTARIADO DA EMPRESA: " + the company, A4 portrait.
std::unique_ptr<report::Report> RelatorioDosItensInventariados(const QList<ItemInventariado> &itens, int cdemp,
                                                               const QDateTime &emissao);

} // namespace vx::stock
