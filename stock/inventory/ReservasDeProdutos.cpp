/*
 * Holds stock for another store: finds a product with its free balance, saves a batch of
 * reservations in T_ITRESERV, lists them and cancels one. ProdutoParaReserva and
 * QuantidadeReservavel serve the line being typed, and their figures can be stale by the save, so
 * GravarReservas works out the availability again under the products' lock. It runs
 * RecusaDoSolicitante first, and its later parsing of the requesting store relies on that check. A
 * reservation starts with status 'A', and CancelarReserva changes only one still in it.
 */
#include "stock/inventory/ReservasDeProdutos.h"

#include "core/db/Counters.h"
#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/inventory/DatasNoBanco.h"
#include "stock/inventory/Disponibilidade.h"
#include "stock/inventory/LoteDeEstoque.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

std::optional<ProdutoParaReservar> ProdutoParaReserva(Session &s, qint64 cditem, qint64 empresaCad,
                                                       qint64 empresaLogada)
{
    // The plain JOIN means a product with no balance row at the logged store is reported as not
    // found.
    QSqlQuery q = s.exec(u"SELECT I.CDITEM, I.CDEMP, I.DEITEM, I.UNDVEN, S.SALDO FROM T_ITENS I JOIN T_SALDOIT S ON "
                         "S.CDITEM = I.CDITEM AND S.EMPITEM = I.CDEMP AND S.CDEMP = ? WHERE I.CDITEM = ? AND "
                         "I.CDEMP = ?"_s,
                         {empresaLogada, cditem, empresaCad});
    if (!q.next())
        return std::nullopt;
    ProdutoParaReservar p;
    p.cditem = q.value(0).toLongLong();
    p.empitem = q.value(1).toLongLong();
    p.deitem = q.value(2).toString().trimmed().left(60);
    p.undven = q.value(3).toString().trimmed().left(10);
    p.saldo = ValorDaCelula(q.value(4));
    q.finish();
    // A balance of 10 with 4 in open reservations gives 6; more reserved than held gives a
    // negative number.
    p.disponivel = p.saldo - ReservasAbertas(s, empresaLogada, p.cditem, p.empitem);
    return p;
}

// Sets no floor at zero: with disponivel at -2 the result is at most -2, and GravarReservas drops
// a line like that.
Currency QuantidadeReservavel(Currency qtde, const ProdutoParaReservar &p)
{
    return qtde > p.disponivel ? p.disponivel : qtde;
}

QString RecusaDoSolicitante(Session &s, const QString &solicitante, qint64 empresaLogada)
{
    const QString t = solicitante.trimmed();
    if (t.isEmpty())
        return u"Informe a Empresa solicitante!"_s;
    bool ok = false;
    const qint64 cod = t.toLongLong(&ok);
    if (!ok)
        return u"Empresa solicitante inválida: "_s + t;
    if (cod == empresaLogada)
        return u"Empresa solicitante não pode ser a mesma logada!!!"_s;
    // The table is asked only after the text has proved to be a number other than the logged
    // store's; the empty string at the end means accepted.
    if (s.scalar(u"SELECT COUNT(*) FROM T_EMP WHERE CDEMP = ?"_s, {cod}).toInt() == 0)
        return u"Empresa solicitante não cadastrada: "_s + t;
    return {};
}

ReservaGravada GravarReservas(Session &s, const NovaReserva &r, const Clock &clock)
{
    if (const QString recusa = RecusaDoSolicitante(s, r.solicitante, r.empresaLogada); !recusa.isEmpty())
        throw Error(recusa);
    const qint64 solicitante = r.solicitante.trimmed().toLongLong();
    ReservaGravada g;
    Transaction tx(s);
    QList<qint64> itens;
    for (const LinhaReservada &l : r.linhas)
        itens << l.cditem;
    LoteDeEstoque lote(s);
    // Taken before any balance is read, so that stations using this lock cannot change the stock
    // between the check and the inserts.
    if (!itens.isEmpty())
        lote.travar(itens);
    // What this batch holds already counts against its next lines.
    QList<LinhaReservada> linhas;
    for (LinhaReservada l : r.linhas) {
        if (l.cditem <= 0 || l.deitem.trimmed().isEmpty())
            continue;
        Currency disponivel = lote.saldo(r.empresaLogada, l.cditem, l.empitem) -
                              ReservasAbertas(s, r.empresaLogada, l.cditem, l.empitem);
        // ReservasAbertas cannot know of lines not yet inserted. With 10 available, two lines of 6
        // for one product are saved as 6 and 4; a third finds 0 and is dropped.
        for (const LinhaReservada &antes : linhas)
            if (antes.cditem == l.cditem && antes.empitem == l.empitem)
                disponivel -= antes.qtde;
        // The cut gives no message; the caller sees it by comparing gravadas with what it sent.
        if (l.qtde > disponivel)
            l.qtde = disponivel;
        if (l.qtde <= Currency())
            continue;
        linhas << l;
    }
    if (linhas.isEmpty())
        return g;
    // The batch is numbered by the highest reservation id read just before
    // it (0 for an empty table). The counter shared with the transfers'
    // reservations keeps two batches from sharing a number, whichever
    // station or screen wrote them.
    const qint64 maior = s.scalar(u"SELECT COALESCE(MAX(AUTOCOD), 0) FROM T_ITRESERV"_s).toLongLong();
    // The floor is one below the highest id because nextAbove goes past it: with ids up to 50 the
    // floor is 49 and the batch 50, unless the counter is already further on.
    g.lote = Counters::nextAbove(s, u"T_ITRESERV.TRANSFERENCIA"_s, maior - 1);
    const QDateTime dia = clock.now().date().startOfDay();
    const QString obs = r.observacao.trimmed().left(100);
    QList<BatchStatement> escritas;
    // The batch number is stored negated in NRVEN, so batch 50 is written as -50. The logged store
    // fills both EMPVEN and CDEMP, and the requesting store goes to EMPSOLIC.
    for (const LinhaReservada &l : linhas)
        escritas << BatchStatement{
            u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, QTDE, CODUSU, USUSOLIC, EMPSOLIC, ST, NRVEN, EMPVEN, DEITEM, "
            "UNDVEN, SLDLOC, DATA, OBS, CDEMP) VALUES (?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {l.cditem, l.empitem, l.qtde.toVariant(), r.usuario.left(10), r.usuarioSolicitante.trimmed().left(10),
             solicitante, -g.lote, r.empresaLogada, l.deitem.trimmed().left(60), l.undven.trimmed().left(10),
             l.sldloc.toVariant(), dia, obs.isEmpty() ? QVariant() : QVariant(obs), r.empresaLogada}};
    tx.commitWith(escritas);
    g.gravadas = linhas;
    return g;
}

QList<ReservaListada> ListarReservas(Session &s, const FiltroDeReservas &f)
{
    QString sql = u"SELECT R.AUTOCOD, R.CDITEM, R.EMPITEM, R.EMPSOLIC, R.EMPVEN, R.CDEMP, R.NRVEN, R.QTDE, R.SLDLOC, "
                  "R.CODUSU, R.USUSOLIC, R.ST, R.DEITEM, R.UNDVEN, R.OBS, R.DATA FROM T_ITRESERV R JOIN T_ITENS I "
                  "ON I.CDITEM = R.CDITEM AND I.CDEMP = R.EMPITEM WHERE 1 = 1"_s;
    // Values are added in the same order as their placeholders, and a blank filter adds neither. A
    // blank status therefore lists reservations whatever their status.
    QVariantList v;
    if (!f.status.trimmed().isEmpty()) {
        sql += u" AND R.ST = ?"_s;
        v << f.status.trimmed();
    }
    if (!f.solicitante.trimmed().isEmpty()) {
        bool ok = false;
        const qint64 cod = f.solicitante.trimmed().toLongLong(&ok);
        if (!ok)
            throw Error(u"Empresa solicitante inválida: "_s + f.solicitante.trimmed());
        sql += u" AND R.EMPSOLIC = ?"_s;
        v << cod;
    }
    if (!f.produto.trimmed().isEmpty()) {
        sql += u" AND I.DEITEM LIKE ? ESCAPE '\\'"_s;
        v << LikeContendo(f.produto);
    }
    if (!f.usuario.trimmed().isEmpty()) {
        sql += u" AND R.USUSOLIC = ?"_s;
        v << f.usuario.trimmed();
    }
    FiltrarPelosDias(s, sql, v, u"R.DATA"_s, f.inicio, f.fim);
    QSqlQuery q = s.exec(sql + u" ORDER BY R.AUTOCOD"_s, v);
    QList<ReservaListada> r;
    while (q.next()) {
        ReservaListada l;
        l.autocod = q.value(0).toLongLong();
        l.cditem = q.value(1).toLongLong();
        l.empitem = q.value(2).toLongLong();
        l.empsolic = q.value(3).toLongLong();
        l.empven = q.value(4).toLongLong();
        l.cdemp = q.value(5).toLongLong();
        l.nrven = q.value(6).toLongLong();
        l.qtde = ValorDaCelula(q.value(7));
        l.sldloc = ValorDaCelula(q.value(8));
        l.codusu = q.value(9).toString().trimmed();
        l.ususolic = q.value(10).toString().trimmed();
        l.st = q.value(11).toString().trimmed();
        l.deitem = q.value(12).toString().trimmed();
        l.undven = q.value(13).toString().trimmed();
        l.obs = q.value(14).toString().trimmed();
        l.data = q.value(15).toDateTime();
        r << l;
    }
    return r;
}

bool CancelarReserva(Session &s, qint64 autocod, qint64 cdemp)
{
    Transaction tx(s);
    // Store and status are tested in the UPDATE itself, so a false result covers an unknown id,
    // another store's reservation and one no longer open, without telling them apart.
    const int n = s.command(u"UPDATE T_ITRESERV SET ST = 'C' WHERE AUTOCOD = ? AND CDEMP = ? AND ST = 'A'"_s,
                            {autocod, cdemp});
    tx.commit();
    return n > 0;
}

} // namespace vx::stock
