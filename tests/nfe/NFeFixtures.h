#pragma once

#include "fiscal/nfe/model/NFe.h"

#include <QString>

namespace vx::nfe::test {

vx::Currency R(const char *text);
Decimal D(const char *text);

// Fills a document the way the counter and the invoice screen will: a shop
// in São Paulo, the test certificate's CNPJ, homologation environment.
void preencherCabecalho(TNFe &nfe, int modelo, int numero);
// Adds an item with vProd = qCom x vUnCom (rounded once, to cents), PIS and
// COFINS of the normal regime and ICMS 00 at 18 %.
TDetCollectionItem &adicionarItem(TNFe &nfe, const QString &codigo, const QString &descricao, const char *qCom,
                                  const char *vUnCom);
// Sums the items into the totals, as the sale does before generating.
void totalizar(TNFe &nfe);
// One cash payment of the whole amount (vNF).
void pagarEmDinheiro(TNFe &nfe);

} // namespace vx::nfe::test
