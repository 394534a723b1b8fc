#pragma once

#include "sales/counter/PedidosDoPdv.h"

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::sales {

// A recorded quote as the counter takes it in: its header, its lines that
// are not raw materials, and its status ("E": already turned into a sale).
struct OrcamentoParaOPdv
{
    qint64 cdorc = 0;
    int cdemp = 0;
    QString storc;
    int cdcli = 0, empcli = 0, cdven = 0;
    int tpg = 0;            // payment type (T_TPGTO)
    int fpg = 0;            // payment condition (T_FPGTO)
    Currency total, desconto, taxaDeEntrega;
    QList<LinhaDoPedido> linhas;

    bool encontrado() const { return cdorc > 0; }
    bool efetivado() const { return storc.trimmed().compare(u"E", Qt::CaseInsensitive) == 0; }
};

// The quote `cdorc` of company `cdemp`, its lines in their order; not found
// (cdorc 0) when there is none. Reads only.
OrcamentoParaOPdv CarregarOrcamentoParaOPdv(Session &session, qint64 cdorc, int cdemp);

// The quote into the empty sale of the counter, as a new sale (no order
// number): customer, salesperson, payment type and condition, "PROP" +
// the quote's number as the customer's order reference, its discount and
// delivery fee, and one sale line per quote line at the quote's price cut
// to whole cents (the product refreshed from `produto` when it is still
// registered). Returns the number of lines loaded.
int ImportarOrcamento(VendaDoPdv &venda, const OrcamentoParaOPdv &orcamento,
                      const std::function<std::optional<ProdutoDaLinha>(int cditem)> &produto, int cdven,
                      const QString &codusu);

} // namespace vx::sales
