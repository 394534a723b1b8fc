/*
 * Repairs the stock effects of a purchase note: takes the note out of stock, posts entries that
 * are missing, or reverts those posted entries. Each operation first loads the T_PDC header,
 * because its supplier, companies and document number select the rows in the other tables. Posting
 * and reverting are tied by t_auditoriaEstoque: the first writes a row with the movement's number,
 * and the second finds its work through it. Both then rebuild the previous balances stored on the
 * movements, since a change on a past day shifts those after it.
 */
#include "stock/purchasing/ManutencaoDaEntrada.h"

#include "core/db/Session.h"
#include "core/entities/TT_ITPDC.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/ReceiptLines.h"
#include "core/procedures/SqlSupport.h"
#include "core/procedures/StockLedger.h"
#include "core/util/Error.h"

#include <QSqlQuery>

#include <algorithm>
#include <deque>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace sql = procedures::sql;

namespace {

const QString Estorno = u"SAIDA EM EXTORNO DA MOV. ANTERIOR DESTE DOC."_s;

// The whole trimmed text must be a number: "000123" gives 123, while "12A" or an empty text gives
// an invalid QVariant. Test isValid() before using the result to filter T_MOVEST.
QVariant numeroDoDocumento(const NotaParaManutencao &n)
{
    bool ok = false;
    const qint64 v = n.nrnfc.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

// A movement of a product as the previous-balance rules read it.
struct Movimento
{
    qint64 nrlan = 0;
    int cdemp = 0;
    QDateTime quando;
    Currency sinal; // quantity, negative for an exit
    // Balances as they stood before this movement, for its company and over all companies. Adding
    // sinal gives the balance after it.
    Currency sldantemp, saldoant;
};

// The movements of product (cditem, empitem) in order of movement date then
// number; `cdemp` 0 for every company.
QList<Movimento> movimentos(Session &s, int cditem, int empitem, int cdemp = 0)
{
    QString sql = u"SELECT NRLAN, CDEMP, COALESCE(DATALAN, DATA), ST, QTDE, SLDANTEMP, SALDOANT FROM T_MOVEST WHERE "
                  "CDITEM = ? AND COALESCE(EMPITEM, 1) = ?"_s;
    QVariantList v{cditem, empitem};
    if (cdemp > 0) {
        sql += u" AND CDEMP = ?"_s;
        v << cdemp;
    }
    QSqlQuery q = s.exec(sql, v);
    QList<Movimento> r;
    while (q.next()) {
        Movimento m;
        m.nrlan = q.value(0).toLongLong();
        m.cdemp = q.value(1).toInt();
        m.quando = sql::dateTime(q.value(2));
        const Currency qtde = sql::money(q.value(4));
        // Anything other than "E" counts as an exit: an entry of 5 reads as 5, an exit of 5 as -5.
        m.sinal = q.value(3).toString().trimmed() == u"E" ? qtde : -qtde;
        m.sldantemp = sql::money(q.value(5));
        m.saldoant = sql::money(q.value(6));
        r << m;
    }
    // Callers walk this list as a running balance, so the order decides their result. NRLAN
    // settles ties, which are common because ConferirLancamento() gives its entries the same
    // end-of-day time.
    std::sort(r.begin(), r.end(), [](const Movimento &a, const Movimento &b) {
        return a.quando != b.quando ? a.quando < b.quando : a.nrlan < b.nrlan;
    });
    return r;
}

// The balance after the last movement not later than `ate`, from the
// company's (or the overall) previous balance it carries.
Currency saldoAte(const QList<Movimento> &ms, const QDateTime &ate, bool daEmpresa)
{
    // The list is ascending, so the last match wins. With no movement up to `ate` the balance is
    // zero.
    const Movimento *ultimo = nullptr;
    for (const Movimento &m : ms)
        if (m.quando <= ate)
            ultimo = &m;
    if (!ultimo)
        return {};
    return (daEmpresa ? ultimo->sldantemp : ultimo->saldoant) + ultimo->sinal;
}

Currency saldoDaLinha(Session &s, int cdemp, int cditem, int empitem)
{
    return sql::money(s.scalar(u"SELECT SALDO FROM T_SALDOIT WHERE CDEMP = ? AND CDITEM = ? AND EMPITEM = ?"_s,
                               {cdemp, cditem, empitem}));
}

// The product row is the lock of its stock, as every posting takes it.
void travarProduto(Session &s, int cditem, int empitem)
{
    // The value read is not used; the statement is run for the row lock, so call this inside a
    // transaction.
    s.scalar(u"SELECT CDITEM FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s + sql::forUpdate(s), {cditem, empitem});
}

// A movement of the note's document: its number, supplier, company and the
// user's terminal; entries "E"/"C", exits "S"/"D".
procedures::StockMovement movimentoDaNota(const NotaParaManutencao &n, const AmbienteDaManutencao &a, int cdemp,
                                          int cditem, int empitem, Currency qtde, bool entrada)
{
    procedures::StockMovement m;
    m.cdemp = cdemp;
    m.cditem = cditem;
    m.empitem = empitem;
    m.qtde = qtde;
    m.st = entrada ? u"E"_s : u"S"_s;
    m.especie = entrada ? u"C"_s : u"D"_s;
    m.numdoc = numeroDoDocumento(n);
    m.clifor = n.codfor;
    m.numof = QString();
    m.codusu = a.codusu.left(10);
    // The company of the note, which can differ from cdemp, the company whose stock moves.
    // ExcluirNotaDeEntrada() filters on EMPMOV to find the note's movements.
    m.empmov = n.cdemp;
    m.empven = 0;
    m.empfor = n.empfor;
    m.ip = a.ip.left(15);
    m.datadoc = QDateTime(n.chegada, QTime(0, 0));
    return m;
}

// Serves both as the date of a posted entry and as the limit for reading the balance before it, so
// the arrival day's other movements up to that time count as earlier.
QDateTime fimDoDia(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59, 997));
}

} // namespace

// Throws when the note does not exist, so callers use the result without testing it. The status is
// trimmed here because it is later compared with exactly "E".
NotaParaManutencao LerNotaParaManutencao(Session &s, int nrreq, int cdemp)
{
    QSqlQuery q = s.exec(u"SELECT NrReq, cdemp, emprec, CodFor, empfor, pedcmp, nrNFC, obscmp, StaReq, Dtche FROM T_PDC "
                         "WHERE NrReq = ? AND cdemp = ?"_s,
                         {nrreq, cdemp});
    if (!q.next())
        throw Error(u"A nota de entrada %1 não foi encontrada."_s.arg(nrreq));
    NotaParaManutencao n;
    n.nrreq = q.value(0).toInt();
    n.cdemp = q.value(1).toInt();
    n.emprec = q.value(2).isNull() ? n.cdemp : q.value(2).toInt();
    n.codfor = q.value(3).toInt();
    n.empfor = q.value(4).toInt();
    n.pedcmp = q.value(5).toInt();
    n.nrnfc = q.value(6).toString().trimmed();
    n.obscmp = q.value(7).toString();
    n.stareq = q.value(8).toString().trimmed();
    n.chegada = sql::dateTime(q.value(9)).date();
    return n;
}

bool NotaTemTituloPago(Session &s, int nrreq, int cdemp)
{
    const NotaParaManutencao n = LerNotaParaManutencao(s, nrreq, cdemp);
    // The payable is matched by supplier, number and supplier company, the same three columns as
    // the DELETE on T_PAG in ExcluirNotaDeEntrada(). The two conditions must stay alike, or a
    // settled payable could be deleted.
    return s.scalar(u"SELECT COUNT(*) FROM T_PAGB b JOIN T_PAG p ON b.CODPAG = p.AUTOCOD AND b.EMPPAG = p.CDEMP WHERE "
                    "p.CDFOR = ? AND p.NUMNF = ? AND p.EMPFOR = ?"_s,
                    {n.codfor, n.nrnfc, n.empfor})
               .toLongLong() > 0;
}

// The checks come first; then the stock exits and line changes are gathered in `plano` and written
// together; then the order, the header and the payables follow. A refusal throws before the
// commit.
void ExcluirNotaDeEntrada(Session &s, int nrreq, int cdemp, const AmbienteDaManutencao &a)
{
    Transaction tx(s);
    // Locks the header before its status is read, so two deletions of the same note cannot both go
    // on from status "E".
    s.scalar(u"SELECT NrReq FROM T_PDC WHERE NrReq = ? AND cdemp = ?"_s + sql::forUpdate(s), {nrreq, cdemp});
    const NotaParaManutencao n = LerNotaParaManutencao(s, nrreq, cdemp);
    if (n.stareq != u"E")
        throw Error(u"A nota %1 não está lançada: nada foi excluído."_s.arg(n.nrnfc));
    if (NotaTemTituloPago(s, nrreq, cdemp))
        throw Error(MensagensDaManutencao::TituloPago);

    const QDateTime agora = a.relogio->now();
    procedures::ReceiptPlan plano;

    // What the note's own movements left in stock, per company and product:
    // its entries less any exit an earlier re-entry of the note made.
    struct Saldo
    {
        int cdemp, cditem, empitem;
        Currency qtde;
        QVariant valor;
    };
    QList<Saldo> saldos;
    // Without a numeric document number no movement can be matched, so no stock exit is planned.
    if (const QVariant numdoc = numeroDoDocumento(n); numdoc.isValid()) {
        QSqlQuery q = s.exec(u"SELECT CDEMP, CDITEM, COALESCE(EMPITEM, 1), ST, QTDE, VALOR FROM T_MOVEST WHERE NUMDOC = ? "
                             "AND CLIFOR = ? AND EMPFOR = ? AND EMPMOV = ? AND ((ST = 'E' AND ESPECIE = 'C') OR (ST = "
                             "'S' AND ESPECIE = 'D')) ORDER BY NRLAN"_s,
                             {numdoc, n.codfor, n.empfor, n.cdemp});
        while (q.next()) {
            const int e = q.value(0).toInt(), item = q.value(1).toInt(), dono = q.value(2).toInt();
            const Currency qtde = sql::money(q.value(4));
            const bool entrada = q.value(3).toString().trimmed() == u"E";
            auto it = std::find_if(saldos.begin(), saldos.end(), [&](const Saldo &x) {
                return x.cdemp == e && x.cditem == item && x.empitem == dono;
            });
            if (it == saldos.end()) {
                saldos << Saldo{e, item, dono, {}, {}};
                it = saldos.end() - 1;
            }
            // Entry 10, exit 10 from an earlier deletion and entry 10 after a re-entry leave 10 to
            // take out; entry 10 with exit 4 leaves 6. Rows come in NRLAN order, so valor ends as
            // that of the latest entry.
            it->qtde += entrada ? qtde : -qtde;
            if (entrada)
                it->valor = q.value(5);
        }
        q.finish();
        for (const Saldo &x : std::as_const(saldos)) {
            // Nothing of this product is left from the note, so there is no exit to make.
            if (x.qtde <= Currency())
                continue;
            procedures::StockMovement m = movimentoDaNota(n, a, x.cdemp, x.cditem, x.empitem, x.qtde, false);
            m.obs = m.obsit = Estorno;
            m.valor = x.valor;
            m.data = agora;
            plano.stock(m);
        }
    }

    // The lines back to pre-received: the writer takes from the order what
    // each entered line had added to it.
    auto dao = orm::TSimpleDAO<TT_ITPDC>::New(orm::TSimpleQuery::New(s));
    orm::TEntityList<TT_ITPDC> linhas;
    dao->SQL()
        .Where(u"NRREQ = :NRREQ AND EMPREC = :EMPREC"_s)
        .Param(u"NRREQ"_s, n.nrreq)
        .Param(u"EMPREC"_s, n.emprec)
        .End()
        .Find(linhas);
    // Lines in any other status are not handed to the writer and so take nothing from the order.
    for (const auto &l : linhas)
        if (l->STATUS() == u"E") {
            l->SetSTATUS(u"A"_s);
            plano.update(*l);
        }
    plano.write(s);

    // A note without a purchase order has none to reopen.
    if (n.pedcmp > 0)
        s.command(u"UPDATE T_PEDCMP SET STAREQ = 'N' WHERE NRREQ = ? AND CODFOR = ? AND EMPFOR = ?"_s,
                  {n.pedcmp, n.codfor, n.empfor});
    s.command(u"UPDATE T_PDC SET UsuSta = ?, StaReq = 'A' WHERE NrReq = ? AND cdemp = ?"_s,
              {sql::fit(u"T_PDC"_s, u"UsuSta"_s, a.usuario), n.nrreq, n.cdemp});
    s.command(u"DELETE FROM T_PAG WHERE CDFOR = ? AND NUMNF = ? AND EMPFOR = ?"_s, {n.codfor, n.nrnfc, n.empfor});
    tx.commit();
}

// Carries two running balances through the movements, one per company and one overall, and touches
// only T_MOVEST. Say the last movement before `dia` is an exit of 2 by company 1 with previous
// balances 10 and 30: the bases become 8 and 28. If company 2 stands at 20 and enters 5 on the
// day, that movement gets 20 and 28, and the balances go on as 25 and 33.
void RecalcularSaldosAnteriores(Session &s, int cditem, int empitem, const QDate &dia)
{
    const QList<Movimento> ms = movimentos(s, cditem, empitem);
    QHash<int, Currency> porEmpresa;
    Currency geral;
    // The bases: the balances left by the movements before the day.
    for (const Movimento &m : ms)
        if (m.quando.date() < dia) {
            // Each pass overwrites the one before, so the last earlier movement of each company
            // sets its base, and the last of all sets the overall one.
            porEmpresa[m.cdemp] = m.sldantemp + m.sinal;
            geral = m.saldoant + m.sinal;
        }
    for (const Movimento &m : ms) {
        if (m.quando.date() < dia)
            continue;
        // A company with no movement before this one starts from zero.
        const Currency empresa = porEmpresa.value(m.cdemp);
        // Rows that already hold the right balances are not written.
        if (empresa != m.sldantemp || geral != m.saldoant)
            s.command(u"UPDATE T_MOVEST SET SLDANTEMP = ?, SALDOANT = ? WHERE NRLAN = ?"_s,
                      {sql::bind(QVariant::fromValue(empresa)), sql::bind(QVariant::fromValue(geral)), m.nrlan});
        // Must follow the comparison: the stored figures are balances before the movement, so its
        // own quantity counts only for the next ones.
        porEmpresa[m.cdemp] = empresa + m.sinal;
        geral += m.sinal;
    }
}

// Each line is handled completely before the next: lock the product, make sure it has a balance
// row, look for an existing entry, post, audit, rebuild. The rebuild comes last because it has to
// include the new movement.
ResultadoDaConferencia ConferirLancamento(Session &s, int nrreq, int cdemp, const AmbienteDaManutencao &a)
{
    const NotaParaManutencao n = LerNotaParaManutencao(s, nrreq, cdemp);
    const QVariant numdoc = numeroDoDocumento(n);
    if (n.nrnfc.isEmpty() || !numdoc.isValid())
        throw Error(MensagensDaManutencao::SemNumero);
    // A note without an arrival date is posted on the current day.
    const QDate dia = n.chegada.isValid() ? n.chegada : a.relogio->now().date();
    const QDateTime d1 = fimDoDia(dia);

    struct Linha
    {
        int cdemp, cditem, empitem;
        Currency qtde;
        QVariant valcmp;
    };
    QList<Linha> linhas;
    {
        QSqlQuery q = s.exec(u"SELECT CDEMP, CDITEM, COALESCE(EMPITEM, 1), QTATE, QTSOL, VALCMP FROM T_ITPDC WHERE "
                             "NRREQ = ? AND EMPREC = ? ORDER BY REGISTRO"_s,
                             {n.nrreq, n.cdemp});
        while (q.next()) {
            const Currency ate = sql::money(q.value(3));
            // QTATE is taken unless it is zero, then QTSOL: 9 and 12 give 9, 0 and 12 give 12.
            linhas << Linha{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                            ate.isZero() ? sql::money(q.value(4)) : ate,
                            q.value(5).isNull() ? QVariant(0) : q.value(5)};
        }
    }
    if (linhas.isEmpty())
        throw Error(MensagensDaManutencao::SemItens);
    QString obs = n.obscmp.trimmed();
    if (obs.isEmpty())
        obs = u"ENTRADA POR MANUTENCAO DA NF %1"_s.arg(n.nrnfc);

    ResultadoDaConferencia r;
    Transaction tx(s);
    for (const Linha &l : std::as_const(linhas)) {
        if (l.qtde <= Currency()) {
            ++r.ignorados;
            continue;
        }
        travarProduto(s, l.cditem, l.empitem);
        // Creates a zero balance row only where none exists. The product lock taken just before
        // keeps two sessions that both take it from inserting the same row.
        s.command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) SELECT ?, ?, ?, 0 WHERE NOT EXISTS (SELECT 1 "
                  "FROM T_SALDOIT WHERE CDEMP = ? AND CDITEM = ? AND EMPITEM = ?)"_s,
                  {l.cdemp, l.cditem, l.empitem, l.cdemp, l.cditem, l.empitem});
        // Suppliers number their invoices each on their own: another
        // supplier's entry under the same number is not this note's. An
        // entry that names no supplier still counts, so it is not doubled.
        const qint64 ja = s.scalar(u"SELECT COUNT(*) FROM T_MOVEST WHERE CDEMP = ? AND CDITEM = ? AND COALESCE(EMPITEM, "
                                   "1) = ? AND NUMDOC = ? AND ST = 'E' AND ESPECIE = 'C' AND (CLIFOR = ? OR CLIFOR IS "
                                   "NULL)"_s,
                                   {l.cdemp, l.cditem, l.empitem, numdoc, n.codfor})
                               .toLongLong();
        if (ja > 0) {
            ++r.ignorados;
            continue;
        }
        // Read before posting; afterwards the history up to d1 could already include the new
        // entry, and the audit row's previous balance would be wrong.
        const Currency bemp = saldoAte(movimentos(s, l.cditem, l.empitem, l.cdemp), d1, true);

        procedures::StockMovement m = movimentoDaNota(n, a, l.cdemp, l.cditem, l.empitem, l.qtde, true);
        m.valor = l.valcmp;
        m.obs = obs.left(100);
        m.obsit = obs.left(255);
        m.data = d1;
        const procedures::PostedMovement posto = procedures::StockLedger::post(s, m);
        // Without a movement number the audit row could not lead back to the movement, so the
        // whole operation is given up.
        if (posto.nrlan < 1)
            throw Error(u"Falha ao gerar T_MOVEST para o item %1 da nota %2."_s.arg(l.cditem).arg(n.nrnfc));
        // movimentos() prefers DATALAN to DATA; making them equal places the entry in the balance
        // chain by its DATA.
        s.command(u"UPDATE T_MOVEST SET DATALAN = DATA WHERE NRLAN = ?"_s, {posto.nrlan});
        const Currency s1 = saldoDaLinha(s, l.cdemp, l.cditem, l.empitem);
        sql::insert(s, u"t_auditoriaEstoque"_s,
                    {{u"data"_s, sql::bind(a.relogio->now())},
                     {u"usuario"_s, a.codusu.left(20)},
                     {u"cdemp"_s, l.cdemp},
                     {u"cditem"_s, l.cditem},
                     {u"qtde"_s, sql::bind(QVariant::fromValue(l.qtde))},
                     {u"tipo"_s, u"E"_s},
                     {u"saldo_ant"_s, sql::bind(QVariant::fromValue(bemp))},
                     {u"saldo_atual"_s, sql::bind(QVariant::fromValue(s1))},
                     {u"origem"_s, MensagensDaManutencao::OrigemDaAuditoria},
                     {u"NRLAN"_s, posto.nrlan}});
        RecalcularSaldosAnteriores(s, l.cditem, l.empitem, dia);
        ++r.lancados;
    }
    tx.commit();
    return r;
}

namespace {

// An audited entry joined with its movement: the quantity comes from the audit row, the product's
// company and the date from the movement.
struct Auditado
{
    qint64 autocod, nrlan;
    int cdemp, cditem, empitem;
    Currency qtde;
    QDateTime quando;
};

QList<Auditado> auditados(Session &s, const NotaParaManutencao &n)
{
    const QVariant numdoc = numeroDoDocumento(n);
    if (!numdoc.isValid())
        return {};
    // The inner join is what marks an entry as still standing. Reverting deletes the movement and
    // keeps the audit row, which then finds no partner here and drops out.
    QSqlQuery q = s.exec(u"SELECT a.autocod, a.NRLAN, a.cdemp, a.cditem, a.qtde, COALESCE(m.EMPITEM, 1), "
                         "COALESCE(m.DATALAN, m.DATA) FROM t_auditoriaEstoque a JOIN T_MOVEST m ON m.NRLAN = a.NRLAN "
                         "WHERE a.origem = ? AND a.tipo = 'E' AND m.NUMDOC = ? AND m.CLIFOR = ? AND m.EMPFOR = ?"_s,
                         {MensagensDaManutencao::OrigemDaAuditoria, numdoc, n.codfor, n.empfor});
    QList<Auditado> r;
    while (q.next())
        r << Auditado{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toInt(),
                      q.value(5).toInt(), sql::money(q.value(4)), sql::dateTime(q.value(6))};
    // Newest movement first.
    std::sort(r.begin(), r.end(), [](const Auditado &a, const Auditado &b) {
        return a.quando != b.quando ? a.quando > b.quando : a.nrlan > b.nrlan;
    });
    return r;
}

} // namespace

// A note without a number gives false, where ReverterLancamento() throws.
bool ExisteLancamentoAuditado(Session &s, int nrreq, int cdemp)
{
    const NotaParaManutencao n = LerNotaParaManutencao(s, nrreq, cdemp);
    return !n.nrnfc.isEmpty() && !auditados(s, n).isEmpty();
}

// Works entry by entry: lock, delete the movement, lower the balance, check it, rebuild the
// previous balances. Any failure throws before the commit, so entries already handled in the call
// are not committed either.
int ReverterLancamento(Session &s, int nrreq, int cdemp)
{
    const NotaParaManutencao n = LerNotaParaManutencao(s, nrreq, cdemp);
    if (n.nrnfc.isEmpty())
        throw Error(MensagensDaManutencao::SemNumero);
    Transaction tx(s);
    const QList<Auditado> lista = auditados(s, n);
    if (lista.isEmpty())
        throw Error(MensagensDaManutencao::SemAuditados);
    int revertidos = 0;
    for (const Auditado &x : lista) {
        travarProduto(s, x.cditem, x.empitem);
        const Currency b0 = saldoDaLinha(s, x.cdemp, x.cditem, x.empitem);
        // Zero rows means the movement has gone since the list was read; lowering the balance
        // anyway would take the quantity out twice.
        if (s.command(u"DELETE FROM T_MOVEST WHERE NRLAN = ?"_s, {x.nrlan}) == 0)
            throw Error(u"Falha ao excluir o movimento %1 da nota %2."_s.arg(x.nrlan).arg(n.nrnfc));
        s.command(u"UPDATE T_SALDOIT SET SALDO = ROUND(COALESCE(SALDO, 0) - ?, 4) WHERE CDEMP = ? AND CDITEM = ? AND "
                  "EMPITEM = ?"_s,
                  {sql::bind(QVariant::fromValue(x.qtde)), x.cdemp, x.cditem, x.empitem});
        const Currency b1 = saldoDaLinha(s, x.cdemp, x.cditem, x.empitem);
        // With 15 before and 5 reverted, 10 is expected. A gap of one raw unit, 0.0001 at four
        // decimals, is accepted as rounding. If the UPDATE found no balance row, the gap is the
        // whole quantity and the reversal fails.
        const Currency diferenca = b1 - (b0 - x.qtde);
        if (diferenca > Currency::fromRaw(1) || diferenca < Currency::fromRaw(-1))
            throw Error(u"Falha na reversão do saldo do item %1 na empresa %2."_s.arg(x.cditem).arg(x.cdemp));
        // Runs after the DELETE so the chain closes over the removed movement, starting from that
        // movement's own day.
        RecalcularSaldosAnteriores(s, x.cditem, x.empitem, x.quando.date());
        ++revertidos;
    }
    tx.commit();
    return revertidos;
}

} // namespace vx::stock
