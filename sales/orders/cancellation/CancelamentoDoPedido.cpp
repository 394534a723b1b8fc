/*
 * Cancels a sales order and gives back the stock it took. Empresas finds the companies that hold
 * the number, Abrir loads one order and refuses those that cannot be cancelled here, and Cancelar
 * takes the loaded order and makes the changes in one transaction. For the stock it chooses
 * between two procedures and two private helpers, which post opposite movements through
 * AjustaSaldoEstoque. Refusals are thrown as Error with the text for the user. Guia and
 * BytesDaGuia prepare the printed notice and touch no data.
 */
#include "sales/orders/cancellation/CancelamentoDoPedido.h"

#include "core/db/Session.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>
#include <QStringEncoder>

namespace vx::sales::pedidos {

using procedures::Parameters;

namespace {

// Shared by Empresas, Abrir and Cancelar for several refusals, so the text alone does not tell
// which condition failed.
const QString PedidoInvalido =
    QStringLiteral("Pedido inválido, já cancelado, emitido por outra empresa ou nota Fiscal já emitida!!!");

// An invoice that is neither cancelled nor anything but active: a missing
// status counts as active.
const QString NotaAtiva = QStringLiteral(
    "EXISTS (SELECT 1 FROM T_NFS n WHERE n.NRVEN = v.NRVEN_V AND n.EMPVEN = v.CDEMP_V AND COALESCE(n.ST, '') IN ('A', ''))");

} // namespace

CancelamentoDoPedido::CancelamentoDoPedido(Session &session, DireitosDoCancelamento direitos, const Clock &clock)
    : m_session(session), m_direitos(direitos), m_clock(clock)
{
}

// Gives one entry per company, since the same order number can exist in more than one. Without the
// right to all companies the search is limited to the current one. The caller gets at least one
// entry or an Error.
QList<OrdemNaEmpresa> CancelamentoDoPedido::Empresas(qint64 nrven) const
{
    // MAX(AUTOCOD_V) takes the latest row when a company holds the number twice, the same one
    // Abrir picks with its descending order. COALESCE keeps sales whose status is NULL, which a
    // plain <> 'C' would drop.
    QString sql = QStringLiteral("SELECT v.CDEMP_V, MAX(v.AUTOCOD_V), MAX(e.APELIDO) FROM T_VENDAS v "
                                 "LEFT JOIN T_EMP e ON e.CDEMP = v.CDEMP_V "
                                 "WHERE v.NRVEN_V = ? AND COALESCE(v.STATUS_V, '') <> 'C'");
    QVariantList valores{nrven};
    // Condition and value are appended together, which keeps the placeholders and the bound values
    // in the same order.
    if (!m_direitos.todasAsEmpresas) {
        sql += QStringLiteral(" AND v.CDEMP_V = ?");
        valores << m_direitos.empresaAtual;
    }
    sql += QStringLiteral(" GROUP BY v.CDEMP_V ORDER BY v.CDEMP_V");
    QSqlQuery q = m_session.exec(sql, valores);
    QList<OrdemNaEmpresa> empresas;
    while (q.next())
        empresas << OrdemNaEmpresa{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString().trimmed()};
    if (empresas.isEmpty())
        throw Error(PedidoInvalido);
    return empresas;
}

// Only reads, without a lock, so the order may still change before Cancelar runs. The checks go
// from company right and exchange to existence, date, invoice and grouping, and the first that
// fails decides the message.
PedidoACancelar CancelamentoDoPedido::Abrir(qint64 nrven, qint64 cdemp) const
{
    if (!m_direitos.todasAsEmpresas && cdemp != m_direitos.empresaAtual)
        throw Error(PedidoInvalido);
    // Searches for another, active exchange sale whose PEDORGTR names this order. The order's own
    // exchange flag is a different matter: it is read below into trocreq.
    if (m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE TROCREQ = 'S' AND STATUS_V = 'A' AND "
                                        "PEDORGTR = ? AND CDEMP_V = ?"),
                         {nrven, cdemp})
            .toLongLong()
        > 0)
        throw Error(QStringLiteral("Este pedido não pode ser cancelado por fazer parte de uma troca"));

    // NotaAtiva replaces %1 and refers to the alias v, so T_VENDAS must keep that alias here. The
    // LEFT JOINs let an order load even when its company, customer, seller or payment row is
    // missing.
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT v.AUTOCOD_V, v.CDCLI_V, v.TPENT, v.CDEMP_V, v.CODCX, v.EMISVEN_V, e.DEEMP, c.DECLI, "
                       "ve.DEVEN, v.OBSVEN_V, v.TOTVEN_V, f.DEFPG, v.RESTRINGE_V, v.STATUS_V, v.TROCREQ, v.EMPCLI, "
                       "CASE WHEN %1 THEN 1 ELSE 0 END "
                       "FROM T_VENDAS v LEFT JOIN T_EMP e ON e.CDEMP = v.CDEMP_V "
                       "LEFT JOIN T_CLI c ON c.CDCLI = v.CDCLI_V LEFT JOIN T_VENDE ve ON ve.CDVEN = v.CDVEN_V "
                       "LEFT JOIN T_FPGTO f ON f.CDFPG = v.CDFPG_V "
                       "WHERE v.NRVEN_V = ? AND v.CDEMP_V = ? AND COALESCE(v.STATUS_V, '') <> 'C' "
                       "ORDER BY v.AUTOCOD_V DESC")
            .arg(NotaAtiva),
        {nrven, cdemp});
    if (!q.next())
        throw Error(PedidoInvalido);
    PedidoACancelar p;
    p.autocod = q.value(0).toLongLong();
    p.nrven = nrven;
    p.cdcli = q.value(1).toLongLong();
    p.tpent = q.value(2).toString().trimmed();
    p.cdemp = q.value(3).toLongLong();
    p.codcx = q.value(4).toLongLong();
    p.emissao = procedures::sql::dateTime(q.value(5));
    p.empresa = q.value(6).toString().trimmed();
    p.cliente = q.value(7).toString().trimmed();
    p.vendedor = q.value(8).toString().trimmed();
    p.obs = q.value(9).toString().trimmed();
    p.total = ValorDaCelula(q.value(10));
    p.pagamento = q.value(11).toString().trimmed();
    p.restringe = q.value(12).toString().trimmed();
    p.status = q.value(13).toString().trimmed();
    p.trocreq = q.value(14).toString().trimmed();
    p.empcli = q.value(15).toLongLong();
    // Taken before finish(), after which the query no longer gives values.
    const bool comNota = q.value(16).toInt() == 1;
    q.finish();

    // Only the calendar day counts: without the right to earlier dates, an order issued at 23:50
    // is refused twenty minutes later, at 00:10. An order without a valid issue date passes this
    // check.
    if (p.emissao.isValid() && p.emissao.date() < m_clock.now().date() && !m_direitos.datasAnteriores)
        throw Error(QStringLiteral("Caro usuário, você só está autorizado a cancelar pedidos de hoje!!! "));
    if (comNota)
        throw Error(PedidoInvalido);
    if (p.tpent == u"A")
        throw Error(QStringLiteral("Pedido Agrupado, não é possível cancelar nesta tela!"));
    if (p.status == u"B")
        throw Error(QStringLiteral("Pedido faz parte de um agrupamento, não é possível cancelar!"));
    return p;
}

// Expects `p` as Abrir returned it. Status and received titles are checked again here; company
// right, date, invoice and grouping are not.
void CancelamentoDoPedido::Cancelar(const PedidoACancelar &p, const QString &motivo, const QString &usuario,
                                    const QString &ip) const
{
    const QString razao = motivo.trimmed();
    if (razao.isEmpty())
        throw Error(QStringLiteral("\rPara seu maior controle, favor informe o motivo de cancelamento deste pedido!"));
    // Read once, so that the titles, the order row and the movements posted by the helpers carry
    // the same time.
    const QDateTime agora = m_clock.now();
    // The shortened reason goes to the titles, the order row and the procedures. The exchange
    // helper receives the whole text and cuts it itself.
    const QString motivo60 = razao.left(60);

    Transaction tx(m_session);
    // The order as it stands now: another terminal may have cancelled it
    // since it was shown.
    const QVariant status = m_session.scalar(
        QStringLiteral("SELECT STATUS_V FROM T_VENDAS WHERE AUTOCOD_V = ?") + procedures::sql::forUpdate(m_session),
        {p.autocod});
    if (!status.isValid() || status.toString().trimmed() == u"C")
        throw Error(PedidoInvalido);
    // Stp_CancelaPedido zeroes the amount received of the sale's titles: a
    // received title must be reversed where it was received first.
    if (m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND EMPVEN = ? AND "
                                        "COALESCE(STATIT, 'A') <> 'C' AND (COALESCE(PCTIT, 0) <> 0 OR STATIT = 'Q')"),
                         {p.nrven, p.cdemp})
            .toLongLong()
        > 0)
        throw Error(QStringLiteral("Este pedido tem título já recebido: estorne o recebimento antes de cancelar o "
                                   "pedido!"));

    // For an exchange this is the only helper that runs: devolveEstoque below is false for it,
    // which rules out both CancelarVenda and devolverSaidasDoPedido.
    if (p.troca())
        devolverMovimentosDaTroca(p, razao, usuario, ip, agora);

    m_session.command(QStringLiteral("DELETE FROM T_COMCOMP WHERE NRVEN = ? AND EMPVEN = ?"), {p.nrven, p.cdemp});

    // Open titles are cancelled only if no invoice other than a cancelled one exists. This is
    // wider than NotaAtiva: an invoice whose status is neither active, empty nor 'C' lets the
    // order through Abrir, yet keeps its titles as they are here. A missing status counts as
    // active.
    if (m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_NFS WHERE NRVEN = ? AND EMPVEN = ? AND "
                                        "COALESCE(ST, 'A') <> 'C'"),
                         {p.nrven, p.cdemp})
            .toLongLong()
        == 0)
        m_session.command(QStringLiteral("UPDATE T_REC SET STATIT = 'C', DTSTA = ?, OBSTIT = ? WHERE NRVEN = ? AND "
                                         "EMPVEN = ? AND STATIT = 'A'"),
                          {agora, motivo60, p.nrven, p.cdemp});

    // Both procedures below take this same set, so the choice between them does not change what
    // they are told.
    const Parameters dinheiroDaVenda{{"cx", p.codcx},   {"ped", p.nrven},       {"usu", usuario},
                                     {"moti", motivo60}, {"empven", p.cdemp}, {"autocod_V", p.autocod}};
    // Stock goes back here only for an order that is neither an exchange nor made under
    // representation, and that is marked 'S' in restringe or has status 'E'. The status is the one
    // just read inside the transaction, not the one in `p`.
    const bool devolveEstoque = !p.troca() && !m_direitos.representacao
                                && (p.restringe == u"S" || status.toString().trimmed() == u"E");
    // Counts the order's uncancelled T_ITSRQV rows, and only when stock has to go back. With rows,
    // CancelarVenda does the work; without them, Stp_CancelaPedido runs and devolverSaidasDoPedido
    // follows. When no stock goes back, Stp_CancelaPedido runs alone.
    const bool temLinhas = devolveEstoque
                           && m_session
                                      .scalar(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND "
                                                             "EMPVEN = ? AND COALESCE(STATUS_V, '') <> 'C'"),
                                              {p.nrven, p.cdemp})
                                      .toLongLong()
                                  > 0;
    if (temLinhas)
        procedures::CancelarVenda(m_session, dinheiroDaVenda, m_clock);
    else
        procedures::Stp_CancelaPedido(m_session, dinheiroDaVenda, m_clock);

    // Addressed by AUTOCOD_V, so just the row Abrir loaded is marked, even if the number occurs
    // more than once.
    m_session.command(QStringLiteral("UPDATE T_VENDAS SET STATUS_V = 'C', DATACANC = ?, DTSTAT_V = ?, MOTIVOCANC = ? "
                                     "WHERE AUTOCOD_V = ?"),
                      {agora, agora, motivo60, p.autocod});

    // Without rows for CancelarVenda to work on, the quantities are taken from the stock movements
    // instead.
    if (devolveEstoque && !temLinhas)
        devolverSaidasDoPedido(p, usuario, ip, agora);

    m_session.command(QStringLiteral("UPDATE T_LOTE SET ENTREGUE = 'N', PEDIDO = 0 WHERE PEDIDO = ?"), {p.nrven});
    // The changes become final together here; an Error thrown anywhere above leaves the method
    // before this point.
    tx.commit();
}

// Posts the opposite of each movement the exchange made, and the same for the raw materials of
// composite products. Movements with CLIFOR -1 are left out, and a missing EMPITEM counts as 1.
void CancelamentoDoPedido::devolverMovimentosDaTroca(const PedidoACancelar &p, const QString &motivo,
                                                     const QString &usuario, const QString &ip,
                                                     const QDateTime &agora) const
{
    struct Movimento
    {
        QString st;
        qint64 cdemp, cditem, empitem;
        Currency qtde, valor;
    };
    // The movements are collected and the query finished before the first adjustment, so no result
    // set is open while stock is being posted.
    QList<Movimento> movimentos;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT ST, CDEMP, CDITEM, COALESCE(EMPITEM, 1), QTDE, VALOR FROM "
                                                "T_MOVEST WHERE NUMDOC = ? AND ESPECIE = 'T' AND COALESCE(CLIFOR, 0) "
                                                "<> -1 AND EMPVEN = ? ORDER BY NRLAN"),
                                 {p.nrven, p.cdemp});
    while (q.next())
        movimentos << Movimento{q.value(0).toString().trimmed(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                q.value(3).toLongLong(),         ValorDaCelula(q.value(4)),    ValorDaCelula(q.value(5))};
    q.finish();
    // Discount percentage of the sale, used only for the raw material prices; the product itself
    // goes back at the value of its movement.
    const Currency desconto = ValorDaCelula(
        m_session.scalar(QStringLiteral("SELECT PDESC_V FROM T_VENDAS WHERE AUTOCOD_V = ?"), {p.autocod}));
    // The raw materials are posted with the day at midnight, the product with the full time.
    const QDateTime dia(agora.date(), QTime(0, 0));

    for (const Movimento &m : movimentos) {
        // An entry is answered by an exit, and whatever else was recorded by an entry: 2 pieces
        // that left with 'S' come back with 'E'.
        const QString contrario = m.st == u"E" ? QStringLiteral("S") : QStringLiteral("E");
        AjustaSaldoEstoque(m_session,
                           {{"emp", m.cdemp},        {"cditem", m.cditem},
                            {"qtde", m.qtde.toVariant()}, {"tipo", contrario},
                            {"numdoc", p.nrven},     {"especie", "T"},
                            {"preco", m.valor.toVariant()}, {"data", agora},
                            {"clifor", p.cdcli},     {"numOF", " "},
                            {"usu", usuario},        {"datadoc", agora},
                            {"obs", QStringLiteral("Cancelada por: ") + motivo}, {"empitem", m.empitem},
                            {"empven", p.cdemp},     {"empmov", p.cdemp},
                            {"obsit", motivo.left(60)}, {"empfor", 1},
                            {"ip", ip}},
                           m_clock);
        // The raw materials of a composite product went with it.
        QSqlQuery f = m_session.exec(
            QStringLiteral("SELECT f.CDEMP, f.MATPRIMA, COALESCE(f.EMPITEMMP, 1), f.QTDEMP, i.PRECO FROM T_FORMULAS f "
                           "LEFT JOIN T_ITENS i ON i.CDITEM = f.MATPRIMA AND i.CDEMP = COALESCE(f.EMPITEMMP, 1) "
                           "WHERE f.CDITEM = ? AND COALESCE(f.EMPITEM, ?) = ? ORDER BY f.AUTOCOD"),
            {m.cditem, m.empitem, m.empitem});
        // A formula row without EMPITEM applies to whichever one the movement has, which is why
        // m.empitem is bound twice in the query above. A product without a formula leaves this
        // list empty, and nothing more is posted for it.
        QList<Parameters> materias;
        while (f.next()) {
            // The item price less the sale's discount: 20.00 with 10 percent gives 20.00 * (1 -
            // 0.10) = 18.00. The quantity below is the formula's per unit times the pieces moved,
            // so 0.5 for 4 pieces gives 2.
            const Currency preco = ValorDaCelula(f.value(4)) * (Currency::fromInt(1) - desconto / 100);
            materias << Parameters{{"emp", f.value(0)},
                                   {"empmov", f.value(0)},
                                   {"cditem", f.value(1)},
                                   {"empitem", f.value(2)},
                                   {"numdoc", p.nrven},
                                   {"usu", usuario},
                                   {"qtde", (ValorDaCelula(f.value(3)) * m.qtde).toVariant()},
                                   {"data", dia},
                                   {"datadoc", agora},
                                   {"empven", p.cdemp},
                                   {"preco", preco.toVariant()},
                                   {"tipo", contrario},
                                   {"especie", "T"},
                                   {"clifor", p.cdcli},
                                   {"numOF", ""},
                                   {"obs", motivo.left(40)},
                                   {"obsit", motivo.left(40)},
                                   {"empfor", p.empcli},
                                   {"ip", ip}};
        }
        f.finish();
        for (const Parameters &mp : materias)
            AjustaSaldoEstoque(m_session, mp, m_clock);
    }
}

// Serves orders whose quantities must be taken from the movements. Only kind 'V' counts, and the
// result is one entry per company, product and EMPITEM.
void CancelamentoDoPedido::devolverSaidasDoPedido(const PedidoACancelar &p, const QString &usuario,
                                                  const QString &ip, const QDateTime &agora) const
{
    // What the order took and has not been given back yet, per product row
    // and stock: its sale exits less the entries already made for it.
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT CDEMP, CDITEM, COALESCE(EMPITEM, 1), SUM(CASE WHEN ST = 'S' THEN QTDE ELSE -QTDE END), "
                       "MAX(VALOR) FROM T_MOVEST WHERE NUMDOC = ? AND EMPVEN = ? AND ESPECIE = 'V' AND ST IN ('S', 'E') "
                       "GROUP BY CDEMP, CDITEM, COALESCE(EMPITEM, 1) ORDER BY MIN(NRLAN)"),
        {p.nrven, p.cdemp});
    QList<Parameters> entradas;
    const QString obs = QStringLiteral("ENTRADA EM EXTORNO DA MOV. ANTERIOR DESTE DOC.");
    while (q.next()) {
        // With exits of 5 and an earlier entry of 2 the sum is 3, and just those 3 go back. When
        // everything has already been returned the sum is zero and the product is skipped.
        const Currency qtde = ValorDaCelula(q.value(3));
        if (qtde <= Currency())
            continue;
        // Each entry carries the document number, sale company and kind 'V' that the query above
        // filters by. Its price is the highest value among the grouped movements, and its document
        // date is the order's issue date, not today.
        entradas << Parameters{{"tipo", "E"},         {"data", agora},          {"datadoc", p.emissao},
                               {"numdoc", p.nrven},   {"clifor", p.cdcli},      {"numOF", ""},
                               {"obs", obs},          {"obsit", obs},           {"usu", usuario},
                               {"empmov", q.value(0)}, {"especie", "V"},        {"emp", q.value(0)},
                               {"empitem", q.value(2)}, {"empven", p.cdemp},    {"cditem", q.value(1)},
                               {"qtde", qtde.toVariant()}, {"preco", ValorDaCelula(q.value(4)).toVariant()},
                               {"empfor", p.empcli},  {"ip", ip}};
    }
    q.finish();
    // Posted only after the query is finished, in the order in which the products first moved.
    for (const Parameters &e : entradas)
        AjustaSaldoEstoque(m_session, e, m_clock);
}

QString CancelamentoDoPedido::ImpressoraDaExpedicao(qint64 cdemp) const
{
    return m_session.scalar(QStringLiteral("SELECT IMPEXPED FROM T_EMP WHERE CDEMP = ?"), {cdemp}).toString().trimmed();
}

// Builds the notice for the warehouse to check the goods against the original order. The reason
// appears trimmed but in full, not cut to the 60 characters stored with the order.
QStringList CancelamentoDoPedido::Guia(const PedidoACancelar &p, const QString &usuario, const QString &motivo,
                                       const QDateTime &agora)
{
    // Printer control characters: the heading is set condensed and expanded at once, and each
    // later line begins by switching back to normal, so no line depends on the mode left by the
    // one before.
    const QChar condensado(0x0F), expandido(0x0E), normal(0x12);
    QStringList l;
    l << QString(condensado) + expandido + QStringLiteral("AVISO DE CANCELAMENTO PEDIDO  ( ") + QString::number(p.nrven)
             + QStringLiteral(" )")
      << QString(normal) << normal + QStringLiteral("CLIENTE : ") + p.cliente
      << normal + QStringLiteral("CONSULTOR: ") + p.vendedor << normal + QStringLiteral("USUARIO : ") + usuario
      << normal + QStringLiteral("MOTIVO  : ") + motivo.trimmed()
      << normal + QStringLiteral("DATA    : ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << QString(normal)
      << normal + QStringLiteral("FAVOR CONFERIR OS ITENS JUNTOS AO PEDIDO ORIGINAL...");
    // Lines without text that feed the paper past the last printed one.
    for (int k = 0; k < 7; ++k)
        l << QString(normal);
    return l;
}

// Produces the raw bytes for the printer, ending each line with carriage return and line feed.
QByteArray CancelamentoDoPedido::BytesDaGuia(const QStringList &linhas)
{
    // In this code page an accented letter such as "ã" takes one byte, where UTF-8 would send two.
    // The control characters from Guia keep their values.
    QStringEncoder cp1252("windows-1252");
    QByteArray bytes;
    for (const QString &l : linhas)
        bytes += cp1252.encode(l + QStringLiteral("\r\n"));
    return bytes;
}

} // namespace vx::sales::pedidos
