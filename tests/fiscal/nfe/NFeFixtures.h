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
// The IBS and CBS of an item of `vProd` at the test rates: IBS 0.1 % to the
// state and none to the city, CBS 0.9 %, each rounded to cents.
void ibsPadrao(TIBSCBS &ibs, TCSTIBSCBS cst, const QString &classe, vx::Currency vProd);
// Freight paid by the issuer, carried by the test certificate's company in
// its truck from São Paulo.
void transportadoraPadrao(TNFe &nfe);

} // namespace vx::nfe::test
