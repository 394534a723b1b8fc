/*
 * Puts orders on delivery loads: it lists the candidates, keeps the selection and its running
 * totals in memory, and writes the load with its orders. PedidosParaCarga yields the rows that
 * MontagemDaCarga holds, and naCarga gives the keys in the form GravarCarga takes.
 * CargaRapidaDoMotorista and GravarCargaRapida are a shorter path for one driver's orders of one
 * day. Both writers insert the T_ROMFRE row first, because its number is stamped on the orders,
 * and both leave it to amarrarPedidos to refuse the whole load when an order is no longer free.
 */
#include "sales/orders/expedition/CargasDeEntrega.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/QuantidadesDoPedido.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

namespace {

// An order that may still be put on a load: on none, or back from one.
const QString LivreParaCarga =
    u"(COALESCE(nrrom_v, 0) = 0 OR tpent = 'C') AND COALESCE(status_v, 'A') <> 'C'"_s;

QString listaDePedidos(const QList<qint64> &numeros)
{
    QStringList l;
    for (qint64 n : numeros)
        l << QString::number(n);
    return l.join(u", "_s);
}

} // namespace

// The filter grows as SQL text in w and as values in valores, and the two must grow in step: a
// value is appended right after the condition that holds its placeholder. The select list and the
// sort order have no placeholders, so the values of w are the only ones to bind.
QList<PedidoDaCarga> PedidosParaCarga(Session &s, const FiltroDaCarga &f, const QDate &hoje)
{
    QVariantList valores;
    QString w = u"v.tpent IN ('C', 'E', 'V', 'P', 'F') AND COALESCE(v.status_v, 'A') <> 'C'"_s;
    // Without the waiver an order needs an invoice number; null, blank and "0" all count as none.
    if (!f.semNota)
        w += u" AND COALESCE(TRIM(v.nrnfven_v), '') NOT IN ('', '0')"_s;
    if (!f.tipo.trimmed().isEmpty()) {
        w += u" AND v.tpent = ?"_s;
        valores << f.tipo.trimmed();
    }
    if (f.empresa > 0) {
        w += u" AND v.cdemp_v = ?"_s;
        valores << f.empresa;
    }
    // Without a start date the list begins today, so overdue orders show up only when an earlier
    // date is given.
    const QDate de = f.de.isValid() ? f.de : hoje;
    w += u" AND v.przent_v >= ?"_s;
    valores << sql::bind(de.startOfDay());
    if (f.ate.isValid()) {
        // The last second of the day makes the end date inclusive: with an end of 10/05, an order
        // due on 10/05 at 15:30 is still listed.
        w += u" AND v.przent_v <= ?"_s;
        valores << sql::bind(QDateTime(f.ate, QTime(23, 59, 59)));
    }
    if (f.zona > 0) {
        // The zone may come from the customer's neighbourhood (z1) or from the order's own
        // delivery address (z2); either match is enough, hence the value bound twice.
        w += u" AND (z1.codzona = ? OR z2.codzona = ?)"_s;
        valores << f.zona << f.zona;
    }
    if (f.rota > 0) {
        w += u" AND r1.codrota = ?"_s;
        valores << f.rota;
    }
    // A route or zone leads the sort only when it is filtered on. Company and order number close
    // it, so the order of the rows is fully determined.
    QStringList ordem;
    if (f.rota > 0)
        ordem << u"r1.descrota"_s;
    if (f.zona > 0)
        ordem << u"COALESCE(z2.desczona, z1.desczona)"_s;
    // Within a city the delivery note (a driver's own sequence) leads, else
    // the neighbourhood.
    ordem << u"COALESCE(NULLIF(en.cida, ''), c.cident)"_s
          << u"COALESCE(NULLIF(TRIM(v.obsent), ''), NULLIF(en.bair, ''), c.baient)"_s
          << u"COALESCE(NULLIF(en.bair, ''), c.baient)"_s << u"v.cdemp_v"_s << u"v.nrven_v"_s;
    // One own address row and one neighbourhood row per order, so that a
    // doubled register row never lists an order twice.
    QSqlQuery q = s.exec(
        u"SELECT v.cdemp_v, v.nrven_v, v.emisven_v, v.nrnfven_v, v.cdcli_v, v.empcli, c.decli, v.totven_v, v.pesovol_v, "
        "v.tpent, v.nrrom_v, v.przent_v, v.status_v, v.trocreq, fp.defpg, ve.deven, c.fonecli, "
        "c.endent, c.coment, c.baient, c.cepent, c.cident, c.estent, c.prefcli, "
        "en.ende, en.complem, en.bair, en.cep, en.cida, en.uf, en.pref, "
        "COALESCE(z2.desczona, z1.desczona), COALESCE(r2.descrota, r1.descrota) "
        "FROM t_vendas v "
        "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
        "LEFT JOIN t_cid cd ON cd.autocod = (SELECT MIN(x.autocod) FROM t_cid x WHERE x.decid = c.cidcli AND x.uf = c.estcli) "
        "LEFT JOIN t_vende ve ON ve.cdven = v.cdven_v "
        "LEFT JOIN t_fpgto fp ON fp.cdfpg = v.cdfpg_v "
        "LEFT JOIN t_endent en ON en.regendent = (SELECT MAX(x.regendent) FROM t_endent x WHERE x.nrven = v.nrven_v "
        "AND x.cdemp = v.cdemp_v) "
        "LEFT JOIN t_bai b1 ON b1.autocod = (SELECT MIN(x.autocod) FROM t_bai x WHERE TRIM(x.debai) = TRIM(c.baient) "
        "AND x.codcid = cd.autocod) "
        "LEFT JOIN t_zona z1 ON z1.codzona = b1.codzona LEFT JOIN t_rota r1 ON r1.codrota = z1.codrota "
        "LEFT JOIN t_bai b2 ON b2.autocod = (SELECT MIN(x.autocod) FROM t_bai x WHERE TRIM(x.debai) = TRIM(en.bair) "
        "AND x.codcid = cd.autocod) "
        "LEFT JOIN t_zona z2 ON z2.codzona = b2.codzona LEFT JOIN t_rota r2 ON r2.codrota = z2.codrota "
        "WHERE %1 ORDER BY %2"_s.arg(w, ordem.join(u", "_s)),
        valores);
    QList<PedidoDaCarga> r;
    while (q.next()) {
        PedidoDaCarga p;
        // Columns are read by position, so a change in the select list shifts every index below
        // it. The key takes the number first and the company second, the reverse of the select
        // list.
        p.chave = {q.value(1).toLongLong(), q.value(0).toInt()};
        p.emissao = sql::dateTime(q.value(2));
        p.nota = q.value(3).toInt();
        p.cdcli = q.value(4).toInt();
        p.empcli = q.value(5).toInt();
        p.cliente = TextoDaCelula(q.value(6));
        p.total = sql::money(q.value(7));
        p.peso = sql::money(q.value(8));
        // tpent changes as the order is ticked, while tpentGravado keeps the stored state so that
        // unticking can bring it back.
        p.tpent = p.tpentGravado = TextoDaCelula(q.value(9));
        p.nrrom = q.value(10).toInt();
        p.prazo = sql::dateTime(q.value(11));
        p.status = TextoDaCelula(q.value(12));
        p.trocreq = TextoDaCelula(q.value(13));
        p.pagamento = TextoDaCelula(q.value(14));
        p.vendedor = TextoDaCelula(q.value(15));
        p.fone = TextoDaCelula(q.value(16));
        // The two addresses are filled by position from seven columns each, 17 to 23 for the
        // customer's and 24 to 30 for the order's own, and both lists keep the same sequence:
        // street, complement, neighbourhood, postcode, city, state, reference.
        p.doCliente = {TextoDaCelula(q.value(17)), TextoDaCelula(q.value(18)), TextoDaCelula(q.value(19)), TextoDaCelula(q.value(20)),
                       TextoDaCelula(q.value(21)), TextoDaCelula(q.value(22)), TextoDaCelula(q.value(23))};
        p.proprio = {TextoDaCelula(q.value(24)), TextoDaCelula(q.value(25)), TextoDaCelula(q.value(26)), TextoDaCelula(q.value(27)),
                     TextoDaCelula(q.value(28)), TextoDaCelula(q.value(29)), TextoDaCelula(q.value(30))};
        p.zona = TextoDaCelula(q.value(31));
        p.rota = TextoDaCelula(q.value(32));
        r << p;
    }
    return r;
}

QList<CodigoEDescricao> Zonas(Session &s)
{
    return LerCodigosEDescricoes(s, u"SELECT codzona, desczona FROM t_zona ORDER BY desczona, codzona"_s, {}, DescricaoLida::Aparada);
}

QList<CodigoEDescricao> Rotas(Session &s)
{
    return LerCodigosEDescricoes(s, u"SELECT codrota, descrota FROM t_rota ORDER BY descrota, codrota"_s, {}, DescricaoLida::Aparada);
}

QString TextoDaZonaOuRota(const CodigoEDescricao &z)
{
    // Code 7 gives "00007 - " and the description; a code of more than five digits is not cut.
    return u"%1 - %2"_s.arg(z.codigo, 5, 10, QLatin1Char('0')).arg(z.descricao);
}

Urgencia UrgenciaDoPedido(const PedidoDaCarga &p, const QDateTime &agora)
{
    if (p.tpent == u"R")
        return Urgencia::NaCarga;
    // The day is compared before the moment because a deadline is often midnight, as RemarcarPrazo
    // stores it. One of 10/05 00:00 seen on 10/05 at 14:00 is Hoje; the last comparison alone
    // would make it Atrasado.
    if (p.prazo.date() == agora.date())
        return Urgencia::Hoje;
    return p.prazo > agora ? Urgencia::NoPrazo : Urgencia::Atrasado;
}

// The totals restart at zero, which fits the rows only while none of them arrives as "R".
// PedidosParaCarga keeps to that, since "R" is not among the states it selects.
void MontagemDaCarga::Carregar(QList<PedidoDaCarga> pedidos)
{
    m_pedidos = std::move(pedidos);
    m_qtde = 0;
    m_peso = m_total = Currency();
}

// Ticks or unticks a row and keeps the count, weight and value equal to the sums over the rows in
// state "R". Ticking weights 10 and 5 gives 15; unticking the first leaves 5. Returns false, with
// nothing changed, for a row out of range.
bool MontagemDaCarga::Alternar(int linha)
{
    if (linha < 0 || linha >= m_pedidos.size())
        return false;
    PedidoDaCarga &p = m_pedidos[linha];
    if (p.tpent == u"R") {
        // Goes back to the state the order was loaded with, such as "P" or "C", and not to a fixed
        // one.
        p.tpent = p.tpentGravado;
        m_peso -= p.peso;
        m_total -= p.total;
        --m_qtde;
    } else {
        p.tpent = u"R"_s;
        m_peso += p.peso;
        m_total += p.total;
        ++m_qtde;
    }
    return true;
}

// Changes only the row in memory; RemarcarPrazo writes the date to the database. A row out of
// range is ignored.
void MontagemDaCarga::DefinirPrazo(int linha, const QDateTime &prazo)
{
    if (linha >= 0 && linha < m_pedidos.size())
        m_pedidos[linha].prazo = prazo;
}

// The keys come in the order of the rows, not in the order of ticking.
QList<ChaveDoPedido> MontagemDaCarga::naCarga() const
{
    QList<ChaveDoPedido> r;
    for (const PedidoDaCarga &p : m_pedidos)
        if (p.tpent == u"R")
            r << p.chave;
    return r;
}

void RemarcarPrazo(Session &s, const ChaveDoPedido &p, const QDate &novo, const QDate &dataDeTrabalho,
                   const QDateTime &agora)
{
    if (!novo.isValid())
        throw Error(u"Data inválida!"_s);
    // The working date itself is accepted; only an earlier day is refused.
    if (novo < dataDeTrabalho)
        throw Error(u"A data não pode ser menor que a data atual!"_s);
    s.command(u"UPDATE t_vendas SET przent_v = ?, dtstat_v = ? WHERE nrven_v = ? AND cdemp_v = ?"_s,
              {sql::bind(novo.startOfDay()), sql::bind(agora), p.nrven, p.cdemp});
}

// One block per recorded return, oldest first: destination, date and user, the three reasons on
// one line, and an empty line. An order that never came back gives an empty text.
QString MotivosDoRetorno(Session &s, const ChaveDoPedido &p)
{
    QSqlQuery q = s.exec(u"SELECT e.apelido, r.data, r.usuario, r.obsret1, r.obsret2, r.obsret3 FROM t_romret r "
                         "LEFT JOIN t_emp e ON e.cdemp = r.empret WHERE r.nrven_v = ? AND r.empven = ? "
                         "ORDER BY r.data, r.autocod"_s,
                         {p.nrven, p.cdemp});
    QStringList linhas;
    while (q.next()) {
        linhas << u"Para: "_s + TextoDaCelula(q.value(0));
        linhas << sql::dateTime(q.value(1)).toString(u"dd/MM/yyyy"_s) + u" por "_s + TextoDaCelula(q.value(2));
        linhas << (TextoDaCelula(q.value(3)) + u" "_s + TextoDaCelula(q.value(4)) + u" "_s + TextoDaCelula(q.value(5))).trimmed();
        linhas << QString();
    }
    return linhas.join(u"\n"_s);
}

namespace {

// Stamps the orders with the load inside the caller's transaction; any
// order that is on a load already or cancelled refuses the whole load.
void amarrarPedidos(Session &s, const QList<ChaveDoPedido> &pedidos, const QString &set, const QVariantList &valores)
{
    // Refused orders are gathered to the end of the loop, so that the message names all of them
    // and not just the first.
    QList<qint64> recusados;
    for (const ChaveDoPedido &p : pedidos) {
        // The values for the placeholders in set come before the key in the statement. Extending a
        // fresh copy for each order keeps the keys from piling up.
        QVariantList v = valores;
        v << p.nrven << p.cdemp;
        // The test for a free order is part of the update, so nothing can slip in between a check
        // and the write. A count other than 1 means the order is taken, cancelled or unknown.
        if (s.command(u"UPDATE t_vendas SET %1 WHERE nrven_v = ? AND cdemp_v = ? AND %2"_s.arg(set, LivreParaCarga), v)
            != 1)
            recusados << p.nrven;
    }
    // The throw reaches the caller before its commit, so the load row already inserted and the
    // orders already stamped are not kept.
    if (!recusados.isEmpty())
        throw Error(u"Pedido(s) já em outro romaneio ou cancelado(s): %1. Nenhum romaneio foi gravado."_s.arg(
            listaDePedidos(recusados)));
}

} // namespace

int GravarCarga(Session &s, const CargaParaGravar &c)
{
    if (c.pedidos.isEmpty())
        throw Error(u"Qtde de pedidos=0, favor selecionar!"_s);
    const CabecalhoDaCarga &h = c.cabecalho;
    Transaction tx(s);
    // Orders and their lines are locked before anything is written, so the quantities still to
    // separate are worked out on rows this transaction holds.
    for (const ChaveDoPedido &p : c.pedidos) {
        TravarPedido(s, p.nrven, p.cdemp);
        TravarLinhasDoPedido(s, p.nrven, p.cdemp);
    }
    const QVariant agora = sql::bind(c.agora);
    // The insert hands back the new CDROM, which the orders and the separation rows below both
    // need. KMFIN starts at 0 and is filled in by BaixarRomaneio.
    const int cdrom = sql::insert(s, u"T_ROMFRE"_s,
                                  {{u"CDEMP"_s, h.cdemp},
                                   {u"DATA"_s, agora},
                                   {u"PLACA"_s, sql::fit(u"T_ROMFRE"_s, u"PLACA"_s, h.placa)},
                                   {u"PESOBR"_s, h.pesobr.toVariant()},
                                   {u"TOTALNTS"_s, h.totalnts.toVariant()},
                                   {u"QTDEPED"_s, int(c.pedidos.size())},
                                   {u"KMINI"_s, h.kmini},
                                   {u"KMFIN"_s, 0},
                                   {u"CONFER"_s, h.confer},
                                   {u"MOTORIS"_s, h.motoris},
                                   {u"OBS"_s, sql::fit(u"T_ROMFRE"_s, u"OBS"_s, h.obs)},
                                   {u"QTDAJU"_s, h.qtdaju},
                                   {u"DTSAIDA"_s, sql::bind(h.dtsaida)},
                                   {u"HRSAI"_s, sql::fit(u"T_ROMFRE"_s, u"HRSAI"_s, h.hrsai)},
                                   {u"CDUSU"_s, sql::fit(u"T_ROMFRE"_s, u"CDUSU"_s, h.cdusu)}},
                                  u"CDROM"_s)
                          .toInt();
    // Stamping comes before the separation rows, so a refused order stops the load early. The
    // fifth value is the invoice waiver tested in the CASE: with "N", an order with an active line
    // of 10 asked and 10 attended goes to "P", otherwise to "R". An order given twice is refused,
    // since its first update has already put it on this load.
    amarrarPedidos(s, c.pedidos,
                   u"usuent = ?, dtstat_v = ?, nrrom_v = ?, emprom = ?, tpent = CASE WHEN ? = 'S' OR NOT EXISTS "
                   "(SELECT 1 FROM t_itsven i WHERE i.nrven_iv = t_vendas.nrven_v AND i.empven = t_vendas.cdemp_v AND "
                   "COALESCE(i.st, 'S') = 'S' AND COALESCE(i.qtdeate_iv, 0) >= i.qtdesol_iv) THEN 'R' ELSE 'P' END"_s,
                   {c.quemConfirma.trimmed().left(10), agora, cdrom, h.cdemp, c.semNota ? u"S"_s : u"N"_s});

    // What was not separated yet goes on this load now.
    for (const ChaveDoPedido &p : c.pedidos) {
        // The fourth column is what remains of the line after the quantity already separated. With
        // 10 asked and 4 separated the new row carries 10 as qtdesol and 6 as qtdesep; a line with
        // nothing left is not selected.
        QSqlQuery q = s.exec(u"SELECT i.registro, i.cditem_iv, i.qtdesol_iv, i.qtdesol_iv - %1, i.deitem_iv, i.empitem, "
                             "i.cdemp_iv, i.numserie FROM t_itsven i WHERE i.nrven_iv = ? AND i.empven = ? "
                             "AND COALESCE(i.st, 'S') = 'S' AND i.qtdesol_iv > %1 ORDER BY i.registro"_s.arg(SeparadoDaLinha()),
                             {p.nrven, p.cdemp});
        // The rows are copied out and the query finished before the loop below writes to the
        // tables it was reading.
        QList<QVariantList> linhas;
        while (q.next()) {
            QVariantList l;
            for (int i = 0; i < 8; ++i)
                l << q.value(i);
            linhas << l;
        }
        q.finish();
        for (const QVariantList &l : linhas) {
            LinhaDeSeparacao nova;
            nova.nrven = p.nrven;
            nova.empven = p.cdemp;
            nova.registro = l[0].toInt();
            nova.cditem = l[1].toInt();
            // The indexes follow the select list, not the sequence of the fields: 5 and 6 are the
            // item's company and cdemp_iv, 4 the description and 7 the serial number.
            nova.empitem = l[5].toInt();
            nova.cdemp = l[6].toInt();
            nova.cdsep = h.confer;
            nova.qtdesol = sql::money(l[2]);
            nova.qtdesep = sql::money(l[3]);
            nova.deitem = TextoDaCelula(l[4]);
            nova.obsit = TextoDaCelula(l[7]);
            nova.dia = c.agora.date();
            nova.nrrom = cdrom;
            nova.emprom = h.cdemp;
            InserirSeparacao(s, nova);
            // RetornarPedido sets this mark back to "N" when the order returns. Lines that needed
            // no new separation keep the mark they had.
            s.command(u"UPDATE t_itsven SET entregue = 'S' WHERE registro = ? AND empven = ?"_s, {l[0], p.cdemp});
        }
    }
    tx.commit();
    return cdrom;
}

QList<MercadoriaDaCarga> MercadoriasDoPedido(Session &s, const ChaveDoPedido &p)
{
    QList<MercadoriaDaCarga> r;
    // Lines with mp other than "N" are left out, a null counting as "N". CargaRapidaDoMotorista
    // filters the same way, so both sides of RetirarMercadorias cover the same kind of line.
    QSqlQuery q = s.exec(u"SELECT cditem_iv, deitem_iv, qtdesol_iv, pesobr_iv FROM t_itsven WHERE nrven_iv = ? AND "
                         "empven = ? AND COALESCE(mp, 'N') = 'N' ORDER BY registro"_s,
                         {p.nrven, p.cdemp});
    while (q.next())
        r << MercadoriaDaCarga{q.value(0).toInt(), TextoDaCelula(q.value(1)), sql::money(q.value(2)), sql::money(q.value(3))};
    return r;
}

// Takes one order's goods out of a list of summed goods, matching on the item code alone. With 10
// in the list, taking 4 leaves 6; taking 6 more leaves zero and the row goes. Codes missing from
// the list are skipped.
void RetirarMercadorias(QList<MercadoriaDaCarga> &mercadorias, const QList<MercadoriaDaCarga> &doPedido)
{
    for (const MercadoriaDaCarga &item : doPedido) {
        for (qsizetype i = 0; i < mercadorias.size(); ++i) {
            if (mercadorias[i].cditem != item.cditem)
                continue;
            mercadorias[i].qtde -= item.qtde;
            mercadorias[i].peso -= item.peso;
            // Stepping back after the removal makes the loop look at the row that moved into this
            // place. The index is signed, so removing row 0 passes through -1 without harm.
            if (mercadorias[i].qtde == Currency())
                mercadorias.removeAt(i--);
        }
    }
}

CargaDoMotorista CargaRapidaDoMotorista(Session &s, int motorista, const QDate &dia)
{
    // One condition with its values serves both queries, so the goods are summed over exactly the
    // orders listed. It takes orders on no load, not cancelled, issued from midnight to 23:59:59
    // of the day.
    const QString doDia = u"v.codconf_v = ? AND v.emisven_v >= ? AND v.emisven_v <= ? AND COALESCE(v.nrrom_v, 0) = 0 "
                          "AND COALESCE(v.status_v, 'A') <> 'C'"_s;
    const QVariantList valores{motorista, sql::bind(dia.startOfDay()), sql::bind(QDateTime(dia, QTime(23, 59, 59)))};
    CargaDoMotorista r;
    // ORDER BY 5 sorts by the name shown, which is nomeidcx when filled and otherwise the
    // customer's. Inserting a column before the fifth would change the sort without an error.
    QSqlQuery q = s.exec(u"SELECT v.nrven_v, v.cdemp_v, v.emisven_v, v.horaven_v, "
                         "COALESCE(NULLIF(TRIM(v.nomeidcx), ''), c.decli), v.totven_v, v.trocreq FROM t_vendas v "
                         "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli WHERE %1 ORDER BY 5, v.nrven_v"_s
                             .arg(doDia),
                         valores);
    while (q.next()) {
        const QDateTime emissao = sql::dateTime(q.value(2));
        // "14:35:20" becomes "14:35"; a blank time falls back on the time part of the issue date.
        QString hora = TextoDaCelula(q.value(3)).left(5);
        if (hora.isEmpty())
            hora = emissao.time().toString(u"hh:mm"_s);
        r.pedidos << PedidoDaCargaRapida{{q.value(0).toLongLong(), q.value(1).toInt()}, emissao, hora, TextoDaCelula(q.value(4)),
                                         sql::money(q.value(5)), TextoDaCelula(q.value(6))};
    }
    q.finish();
    // Rows are grouped by code, description and unit, so an item sold under two descriptions
    // appears twice.
    QSqlQuery m = s.exec(u"SELECT i.cditem_iv, i.deitem_iv, i.unditem_iv, SUM(i.qtdesol_iv), SUM(i.pesobr_iv) FROM t_vendas v "
                         "JOIN t_itsven i ON i.nrven_iv = v.nrven_v AND i.empven = v.cdemp_v "
                         "WHERE %1 AND COALESCE(i.mp, 'N') = 'N' GROUP BY i.cditem_iv, i.deitem_iv, i.unditem_iv "
                         "ORDER BY i.deitem_iv, i.cditem_iv"_s
                             .arg(doDia),
                         valores);
    while (m.next())
        r.mercadorias << MercadoriaDaCarga{m.value(0).toInt(), (TextoDaCelula(m.value(1)) + u" "_s + TextoDaCelula(m.value(2))).trimmed(),
                                           sql::money(m.value(3)), sql::money(m.value(4))};
    return r;
}

int GravarCargaRapida(Session &s, const CargaRapidaParaGravar &c)
{
    if (c.pedidos.isEmpty())
        throw Error(u"Qtde de pedidos=0, favor selecionar!"_s);
    // The weight comes from the goods and the value from the orders, so the caller must pass goods
    // that match the orders chosen, with those of any dropped order already taken out.
    Currency peso, total;
    for (const MercadoriaDaCarga &m : c.mercadorias)
        peso += m.peso;
    QList<ChaveDoPedido> chaves;
    for (const PedidoDaCargaRapida &p : c.pedidos) {
        total += p.total;
        chaves << p.chave;
    }
    Transaction tx(s);
    const QVariant agora = sql::bind(c.agora);
    // The driver is recorded both as checker and as driver, and departure is the moment of
    // writing; plate and kilometres stay blank or zero.
    const int cdrom = sql::insert(s, u"T_ROMFRE"_s,
                                  {{u"CDEMP"_s, c.cdemp},
                                   {u"DATA"_s, agora},
                                   {u"PLACA"_s, QString()},
                                   {u"PESOBR"_s, peso.toVariant()},
                                   {u"TOTALNTS"_s, total.toVariant()},
                                   {u"QTDEPED"_s, int(c.pedidos.size())},
                                   {u"KMINI"_s, 0},
                                   {u"KMFIN"_s, 0},
                                   {u"QTDAJU"_s, 0},
                                   {u"CONFER"_s, c.motorista},
                                   {u"MOTORIS"_s, c.motorista},
                                   {u"OBS"_s, u"Montado pela consulta de pedidos"_s},
                                   {u"DTSAIDA"_s, agora},
                                   {u"HRSAI"_s, c.agora.time().toString(u"hh:mm:ss"_s)},
                                   {u"CDUSU"_s, sql::fit(u"T_ROMFRE"_s, u"CDUSU"_s, c.cdusu)}},
                                  u"CDROM"_s)
                          .toInt();
    // Unlike GravarCarga, this leaves tpent as it was and adds no separation rows; the orders only
    // receive the load, its company and the time of checking.
    amarrarPedidos(s, chaves, u"nrrom_v = ?, emprom = ?, horconf_v = ?"_s,
                   {cdrom, c.cdemp, c.agora.time().toString(u"hh:mm"_s)});
    tx.commit();
    return cdrom;
}

} // namespace vx::sales::expedicao
