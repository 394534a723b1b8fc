#pragma once

#include "core/report/DisplayList.h"
#include "sales/reports/ListaDeCancelamentos.h"

#include <QDate>
#include <QDateTime>

namespace vx {
class Session;
}

// "Consultar Rota Técnica": the technicians' routes, their visits and the
// listing of the visits of the routes found.
namespace vx::sales::relatorios {

struct FiltroDeRotas
{
    int empresa = 0, tecnico = 0, rota = 0, cliente = 0;
    qint64 os = 0;
    QDate de, ate;
};

// One row per route ("rota", "emissao", "usuario", "empresa", "tecnico",
// "hostname", "nometec"), by number.
ListaDeCancelados RotasTecnicas(Session &s, const FiltroDeRotas &f);
// The visits of one route, by the customer's district and the service order.
ListaDeCancelados VisitasDaRota(Session &s, int rota);
// The visits of the routes found, the period on the visit's date. A visit
// without payment type, technician or reason is listed too.
ListaDeCancelados VisitasDasRotas(Session &s, const FiltroDeRotas &f);

const QList<ColunaDaLista> &ColunasDasRotas();
const QList<ColunaDaLista> &ColunasDasVisitas();

struct CabecalhoDaListagem
{
    QString empresa, de, ate, cliente, tecnico;
    QDateTime emissao;
};
report::Document ImprimirListagemDasRotas(const ListaDeCancelados &visitas, const CabecalhoDaListagem &c);

} // namespace vx::sales::relatorios
