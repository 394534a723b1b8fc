#pragma once

// Manufacturing orders ("OF"): jobs done for a customer under a contract,
// and the stock issued to them (movements of kind "O" carrying the number).

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vx::stock {

struct OrdemDeFabricacao
{
    QString numof; // "0000/0000"
    int cdcli = 0;
    QString deof, contrato, engresp;
    QDate dataini, datafin;
    Currency valof;
    QString status; // "A" open, "C" concluded
};

std::optional<OrdemDeFabricacao> LerOrdemDeFabricacao(Session &session, const QString &numof);
// Inserted when no order has the number, else updated (the number stays).
// Texts in upper case; a status other than "A" or "C" is refused.
void GravarOrdemDeFabricacao(Session &session, const OrdemDeFabricacao &of);
// Refused with "Erro! Existe movimento para esta obra." while movements carry the number.
void ExcluirOrdemDeFabricacao(Session &session, const QString &numof);
QString NomeDoClienteDaOF(Session &session, int cdcli);

// The order as the consultation heads it, with its customer's name.
struct CabecalhoDaOF
{
    QString numof, decli, deof, contrato, engresp;
    QDate dataini, datafin;
};
std::optional<CabecalhoDaOF> LerCabecalhoDaOF(Session &session, const QString &numof);

struct SaidaDaOF
{
    QDateTime data;
    int cditem = 0;
    QString deitem, numdoc;
    Currency peso, qtde, custo; // the product's gross weight; the movement's quantity and cost
    Currency pesoTotal() const { return (peso * qtde).roundedHalfAwayFromZero(4); }
    Currency custoTotal() const { return (custo * qtde).roundedHalfAwayFromZero(4); }
};
QList<SaidaDaOF> SaidasDaOF(Session &session, const QString &numof);

// "Relatório de Saídas por Fabricação": the order's head, one line per
// issue, the sums of weight and cost.
std::unique_ptr<report::Report> RelatorioDeSaidasPorFabricacao(const CabecalhoDaOF &of, const QList<SaidaDaOF> &saidas);

} // namespace vx::stock
