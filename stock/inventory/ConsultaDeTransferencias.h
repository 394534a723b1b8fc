#pragma once

#include "stock/inventory/Transferencias.h"

#include <QDate>

namespace vx::stock {

struct FiltroDeTransferencias
{
    std::optional<QDate> inicio, fim;
    std::optional<qint64> origem, destino, item;
    QString status; // "A", "E", "C"; empty: any
};

struct TransferenciaConsultada
{
    qint64 codtransf = 0, cdempsaida = 0, cdempentrada = 0;
    QDateTime datahoratransf, datahorarec;
    QString statustransf, observacao, codusuTransf, codusuRec;
};

// The transfers the filter selects, newest first; a transfer holding the
// item twice is listed once.
QList<TransferenciaConsultada> TransferenciasConsultadas(Session &session, const FiltroDeTransferencias &filtro);

// "Itens - Excel": the lines of every transfer the filter selects (its
// item filter left aside), by transfer and then code, highest first; the
// product joined on its code and company.
struct ItemTransferidoParaExportar
{
    qint64 cditemtransf = 0, cdtransf = 0, cditem = 0;
    Currency qtde, custo; // the line's cost, or the product's when it has none
    QString deitem;
};
QList<ItemTransferidoParaExportar> ItensDasTransferencias(Session &session, FiltroDeTransferencias filtro);
// The lines of one transfer, in the order they were recorded ("&Itens").
QList<ItemTransferidoParaExportar> ItensDaTransferenciaConsultada(Session &session, qint64 codtransf);

// "Valor Total:" of every listed transfer and "Valor Em Trânsito:" of the
// open ones: quantity times the line's cost, or the product's current cost
// where the line has none.
struct TotaisDasTransferencias
{
    Currency total, emTransito;
};
TotaisDasTransferencias TotaisDe(Session &session, const QList<TransferenciaConsultada> &transferencias);

// The "2ª - Via" of a transfer: the document with the re-print line, the
// products' current sale prices and the stub of the reprint.
QStringList ReimpressaoDaTransferencia(Session &session, const TransferenciaConsultada &transferencia,
                                       const QString &origem, const QString &destino, const QDateTime &agora);

} // namespace vx::stock
