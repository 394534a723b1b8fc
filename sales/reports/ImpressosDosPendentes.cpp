/*
 * Prints two lists: instalment orders with neither invoices nor cheques, and issued receipts. Each
 * function copies its typed records into rows keyed by field name, keeping the order it was given,
 * describes the columns over those same keys and lets Montar lay them out. A key must therefore be
 * spelled alike in the row and in its column.
 */
#include "sales/reports/ImpressosDosPendentes.h"

#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

using namespace colunas;
using F = FormatoDaColuna;

report::Document ImprimirPedidosNaoFaturados(const QList<PedidoNaoFaturado> &pedidos, const QDateTime &emissao)
{
    QList<QVariantMap> linhas;
    // Amounts go in as invariant text, the form in which the cancellation list's rows carry them
    // too, so the decimal sign does not depend on the machine's locale.
    for (const PedidoNaoFaturado &p : pedidos)
        linhas << QVariantMap{{u"decli"_s, p.cliente},        {u"totven_v"_s, p.total.toInvariantString()},
                              {u"defpg"_s, p.condicao},       {u"deven"_s, p.vendedor},
                              {u"nrven_v"_s, p.nrven},        {u"nrnfven_v"_s, p.nota},
                              {u"emisven_v"_s, p.emissao}};
    Impresso imp;
    imp.cabecalho = {QString(), u"ACOMPANHAMENTO PEDIDOS PARCELADOS SEM FATURAS E SEM CHEQUES"_s};
    imp.colunas = {{u"Nome/Razão Social"_s, u"decli"_s, 0, 62},     {u"Valor"_s, u"totven_v"_s, 63, 20, F::Moeda},
                   {u"Pagamento"_s, u"defpg"_s, 85, 32},             {u"Vendedor"_s, u"deven"_s, 118, 30},
                   {u"Pedido"_s, u"nrven_v"_s, 149, 14},             {u"Nota"_s, u"nrnfven_v"_s, 164, 12},
                   {u"Emissão"_s, u"emisven_v"_s, 177, 17, F::Data}};
    return Montar(imp, linhas, emissao);
}

report::Document ImprimirRecibos(const QList<ReciboEmitido> &recibos, const QDateTime &emissao)
{
    QList<QVariantMap> linhas;
    // The three reference texts share one column: the join puts a blank between them and
    // simplified() removes the extra ones left by empty parts, so "A", "" and "B" read "A B".
    for (const ReciboEmitido &r : recibos)
        linhas << QVariantMap{{u"recno"_s, r.recno},   {u"data"_s, r.data},
                              {u"decli"_s, r.decli},   {u"cdusu"_s, r.cdusu},
                              {u"valor"_s, r.valor.toInvariantString()},
                              {u"ref"_s, QStringList{r.ref1, r.ref2, r.ref3}.join(u' ').simplified()}};
    Impresso imp;
    imp.cabecalho = {QString(), u"RECIBO EMITIDOS"_s};
    // The receipt's date is printed with its time, in a width of 30 against 17 for the plain date
    // of the other printout.
    imp.colunas = {{u"NR REC"_s, u"recno"_s, 0, 14},       {u"EMISSÃO"_s, u"data"_s, 15, 30, F::DataHora},
                   {u"CLIENTE"_s, u"decli"_s, 46, 55},      {u"USUÁRIO"_s, u"cdusu"_s, 102, 18},
                   {u"VALOR"_s, u"valor"_s, 121, 20, F::Moeda}, {u"REF."_s, u"ref"_s, 143, 51}};
    imp.totais = {{u"TOTAL R$"_s, Soma(u"valor"_s), 80}};
    return Montar(imp, linhas, emissao);
}

} // namespace vx::sales::relatorios
