#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

// The separated quantity of the order line aliased `i` (t_itsven): the sum
// of its separation rows that are not cancelled (a null state counts as
// active), on any load.
QString SeparadoDaLinha(const QString &i = QStringLiteral("i"));

// The lines of an order as they stand inside the confirming transaction:
// the order's lines are locked first (on PostgreSQL; SQLite has one writer
// at a time), then the separated quantities are read afresh, so two
// terminals confirming one order see each other's rows.
struct LinhaDoPedido
{
    int registro = 0;
    int cditem = 0, empitem = 0, cdemp_iv = 0;
    Currency solicitado, atendido, separado;
    QString entregue, st, entimed;
    Currency pendente() const { return solicitado - separado; }
    bool ativa() const { return st.isEmpty() || st == QStringLiteral("S"); }
};
QHash<int, LinhaDoPedido> TravarLinhasDoPedido(Session &s, qint64 nrven, int empven);

// The order's own row locked too, and its delivery kind and status; an
// order that does not exist raises vx::Error.
struct SituacaoDoPedido
{
    QString tpent, status;
    int nrrom = 0, emprom = 0;
};
SituacaoDoPedido TravarPedido(Session &s, qint64 nrven, int empven);

// The order still has raw material to separate: it is not cancelled, has an
// active raw-material line with more ordered than attended, and one such
// line, not made from a formula, with more ordered than separated.
bool FaltaMateriaPrima(Session &s, qint64 nrven, int empven);

// One separation row (t_itsep), as the separation, the hand-over and the
// load write it: active, not delivered yet. Returns its key (NRLAN).
struct LinhaDeSeparacao
{
    qint64 nrven = 0;
    int empven = 0, registro = 0, cditem = 0, empitem = 0, cdemp = 0, cdsep = 0;
    Currency qtdesol, qtdesep;
    QString deitem, obsit;
    QDate dia;
    int lote = 0, caixa = 0;  // 0: none
    int nrrom = 0, emprom = 0; // 0: on no load
};
int InserirSeparacao(Session &s, const LinhaDeSeparacao &l);

// The quantity as the screens and messages show it ("2,50").
QString TextoDaQuantidade(Currency q);

} // namespace vx::sales::expedicao
