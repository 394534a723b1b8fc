#pragma once

#include "core/util/Currency.h"
#include "sales/orders/expedition/CargasDeEntrega.h"

#include <QDateTime>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

// ",0.####": thousands with ".", up to four decimals after ",".
QString QuantidadeSemZeros(Currency q);

// "Listagem de Embarque" of a load, in two sections: the goods separated on
// this load, per stock location, and the goods of its orders that came
// back on other loads; condensed lines for the dot-matrix print dialog.
QStringList LinhasDaListagemDeEmbarque(Session &s, int cdrom, int cdemp);

// "Impressão de Etiqueta": one block per order of the load with the
// customer's registered delivery address, the driver, the checker, the
// exit date and the order number.
QStringList LinhasDasEtiquetas(Session &s, int cdrom, int cdemp);

// The loading list of a quick load ("Impressão Romaneio Nº"), with the
// driver's whole name; each product's text cut to `largura` characters.
QStringList LinhasDaCargaRapida(int cdrom, const QString &motorista, const QTime &saida,
                                const QList<expedicao::MercadoriaDaCarga> &mercadorias, int largura = 27);

} // namespace vx::sales::relatorios
