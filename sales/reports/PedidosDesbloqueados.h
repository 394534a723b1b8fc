#pragma once

// "Pedidos desbloqueados": the credit releases of orders (t_desb) and the
// discounts a manager authorised, with the lines of one order against
// their minimum and price-table prices, and both printouts.

#include "core/report/DisplayList.h"
#include "core/dm/ModeloPaginado.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

struct FiltroDosDesbloqueios
{
    std::optional<int> empresa;
    std::optional<qint64> pedido;  // the first page only
    QDate de, ate;                 // invalid: no bound
};

// First page: the releases newest first, with `pdesc_v` the stored
// discount percentage and `descmax` the discount the order could take
// before its lines fall under their minimum prices (0 when its products
// total is 0); only releases whose discount reaches `descmax` are listed.
ConsultaPaginada PedidosDesbloqueados(const Session &s, const FiltroDosDesbloqueios &f);
// Second page: the orders whose discount a manager authorised, newest first.
ConsultaPaginada DescontosAutorizados(const Session &s, const FiltroDosDesbloqueios &f);

const QList<ColunaDaGrade> &ColunasDosDesbloqueados();
const QList<ColunaDaGrade> &ColunasDosDescontos();

// What "&Excel" exports of each page, in its order and under its own
// heading: the first page without the release date, the second headed by
// its field names.
struct ColunaDaExportacao
{
    QString campo, titulo;
};
const QList<ColunaDaExportacao> &ExportacaoDosDesbloqueados();
const QList<ColunaDaExportacao> &ExportacaoDosDescontos();

struct ItemDoPedidoBloqueado
{
    qint64 cditem = 0;
    QString deitem, detab;
    Currency qtde, precven, precmin, precpra, desc, vendido, valorDesc;
    std::optional<Currency> prTabela; // none without a table or with another kind
};
// The order's lines (number and company), with or without a price table.
QList<ItemDoPedidoBloqueado> ItensDoPedidoBloqueado(Session &s, qint64 pedido, int empresa);

struct CabecalhoDosDesbloqueios
{
    QString empresa, periodo;  // "Empresa" + " - " + nickname; start + " - " + end
    QDateTime emissao;
};
// Rows as ParaImpressao gives them.
report::Document ImprimirPedidosDesbloqueados(const QList<QVariantMap> &linhas, const CabecalhoDosDesbloqueios &c);
report::Document ImprimirDescontosAutorizados(const QList<QVariantMap> &linhas, const CabecalhoDosDesbloqueios &c);

} // namespace vx::sales::relatorios
