#pragma once

#include "core/report/DisplayList.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

namespace vx {
class Session;
}

// The shared print form's immediate-delivery note and exchange note, and
// the address block both print.
namespace vx::sales::relatorios {

// Where the address block reads from: the sale's delivery-address row, the
// customer's delivery address and the customer's main address.
struct FontesDoEndereco
{
    QString ende, complem, bair, cep, cida, uf;              // T_ENDENT
    QString endent, baient, cident, estent, cepent, coment;  // the customer's delivery address
    QString endcli, numcli, baicli, cidcli, estcli, cepcli, compcli, dddcli, fonecli;
};

struct EnderecoDoImpresso
{
    QString endereco, bairro, cidade, cep, referencia, telefone;
};

// Each line from the first source that has it (the sale's row, then the
// customer's delivery address, then the main one; the city is chosen by the
// city alone), the postal code masked "*****-***" and the phone
// "(**) ****-****".
EnderecoDoImpresso MontarEndereco(const FontesDoEndereco &f);

// The sources of sale `nrven` (its last delivery-address row) and of
// customer `cdcli`.
FontesDoEndereco FontesDaVenda(Session &sessao, int nrven, int cdcli);

// "COMPROVANTE DE ENTREGA" of immediate delivery `entrega`: the customer
// block, the delivered items, the checker, the place and date in words
// from `cidadeDaEmpresa` and the delivery's date, and on a second copy
// (`via` 2) the management warning, under the shop's logo `logo` (stretched
// over its band; the band stays empty when the file is missing or holds no
// picture). A delivery that is not found prints empty fields and no items.
report::Document ComprovanteDaEntregaImediata(Session &sessao, int entrega, int via, const QString &cidadeDaEmpresa,
                                              const QString &logo);

// "TROCA DE PRODUTOS" of exchange `troca` (the sale number): the returned
// items ("ENTRADA") and the items taken ("SAÍDA") at their discounted
// prices, their totals, the exchange's total, and on a second copy the
// "SEGUNDA VIA" line.
report::Document NotaDaTroca(Session &sessao, int troca, int via, const QDateTime &emissao);

// The entry and exit totals of an exchange: each item's price less its
// discount times its quantity, rounded to 4 decimals, summed by its status.
struct TotaisDaTroca
{
    Currency entrada, saida;
};
TotaisDaTroca SomarTroca(Session &sessao, int troca);

// "Curitiba, 5 de março de 2026": the city with only its first letter in
// capitals, the day without a leading zero, the month in lower case.
QString LocalEData(const QString &cidade, const QDate &data);

} // namespace vx::sales::relatorios
