/*
 * Plans technicians' visits: it offers the reasons and technicians to choose from, completes a
 * visit row from its order, stores the finished route and prints its sheet. CompletarLinha changes
 * only the row in memory; MontarRota then writes the rows as they stand and returns the number
 * that FolhaDaRota takes. The sheet is read back from the tables, not from the rows on screen, so
 * a route has to be stored before it can be printed.
 */
#include "registers/service/RotaTecnica.h"

#include "core/db/Session.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

QList<MotivoDaVisita> RotaTecnica::Motivos()
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, descricao FROM t_motcham ORDER BY descricao"_s);
    QList<MotivoDaVisita> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return out;
}

// The first entry, code 0, stands for no technician chosen. A technician whose `ativo` is null
// counts as inactive and is left out.
QList<TecnicoDaRota> RotaTecnica::Tecnicos()
{
    // The names are shown trimmed; the code of each entry, not its name,
    // says who takes the route, so a namesake (active or a former one) never
    // takes the route of the technician chosen.
    QList<TecnicoDaRota> out{{0, u"..."_s}};
    QSqlQuery q = m_session.exec(
        u"SELECT autocod, nome FROM t_tecnico WHERE COALESCE(ativo, 'N') = 'S' ORDER BY nome, autocod"_s);
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return out;
}

// Text comes back only when the order belongs to another customer than the row's. An empty result
// means either that the row was filled or that there was nothing to fill it from: no order number,
// or an unknown one, which leaves the row untouched.
std::optional<QString> RotaTecnica::CompletarLinha(VisitaDaRota &l)
{
    if (l.Ordem <= 0)
        return std::nullopt;
    // The left joins keep an order whose customer or payment type is not found; those fields then
    // come out blank. If several companies hold the number, the lowest company code wins.
    QSqlQuery v = m_session.exec(u"SELECT v.cdcli_v, v.cdtpg_v, v.totven_v, v.nrpedcli_v, c.decli, c.endcli, c.numcli, "
                                 "c.baicli, c.fonecli, c.celcli, t.detpg FROM t_vendas v "
                                 "LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                                 "LEFT JOIN t_tpgto t ON t.cdtpg = v.cdtpg_v WHERE v.nrven_v = ? ORDER BY v.cdemp_v"_s,
                                 {l.Ordem});
    if (!v.next())
        return std::nullopt;
    const int cliente = v.value(0).toInt();
    // A row without a customer accepts any order and takes its customer below. On a mismatch only
    // the order number is cleared; the rest of the row stays as it was.
    if (l.cdcli > 0 && l.cdcli != cliente) {
        l.Ordem = 0;
        return u"O cliente deste pedido é diferente do cliente do agendamento!"_s;
    }
    // Everything needed is copied out before finish(), because the query's values cannot be read
    // after it and other queries follow.
    const int cdtpg = v.value(1).toInt();
    const Currency total = Currency::fromVariant(v.value(2));
    const QString serial = v.value(3).toString().trimmed();
    const QString decli = v.value(4).toString().trimmed();
    const QString endcli = v.value(5).toString().trimmed();
    const QString numcli = v.value(6).toString().trimmed();
    const QString baicli = v.value(7).toString();
    const QString fonecli = v.value(8).toString().trimmed();
    const QString celcli = v.value(9).toString().trimmed();
    const QString detpg = v.value(10).toString().trimmed();
    v.finish();
    QString bairroInst, enderecoInst, pontoRef, complemento;
    // A blank serial names no piece: matching it would send the technician to
    // whichever of the customer's pieces has no serial either.
    if (!serial.isEmpty()) {
        // Serial and customer must both match, so another customer's piece with the same serial is
        // not used. Of several matches the lowest AUTOCOD is taken.
        QSqlQuery e = m_session.exec(u"SELECT BAIRRO_INST, ENDERECO_INST, PONTO_REFERENCA_INST, COMPLEMENTO_INST "
                                     "FROM t_equip WHERE NUMERO_SERIAL = ? AND ID_CLIENTE = ? ORDER BY AUTOCOD"_s,
                                     {serial, cliente});
        if (e.next()) {
            bairroInst = e.value(0).toString();
            enderecoInst = e.value(1).toString().trimmed();
            pontoRef = e.value(2).toString().trimmed();
            complemento = e.value(3).toString().trimmed();
        }
        e.finish();
    }
    const QString primeiroItem = m_session
                                     .scalar(u"SELECT deitem_iv FROM t_itsven WHERE nrven_iv = ? ORDER BY registro"_s,
                                             {l.Ordem})
                                     .toString()
                                     .trimmed();
    // District and street fall back to the customer's record independently, so a piece with only a
    // street filled still shows the customer's district. The house number is joined on only to the
    // customer's street: "Rua A" and "10" give "Rua A,10".
    l.Bairro = !bairroInst.trimmed().isEmpty() ? bairroInst : baicli;
    l.Endereco = !enderecoInst.isEmpty() ? enderecoInst : endcli + u","_s + numcli;
    l.Fone = !celcli.isEmpty() ? celcli : fonecli;
    l.PontoRef = pontoRef;
    l.Complemento = complemento;
    l.Cliente = decli;
    l.cdcli = cliente;
    // Period, service and reason are filled only where the row has none, so what was typed
    // survives a repeated call; address, phone and payment are overwritten each time.
    if (l.Periodo.trimmed().isEmpty())
        l.Periodo = u"M"_s;
    if (l.servico.trimmed().isEmpty())
        l.servico = primeiroItem;
    // Reason 1 is the default, with its description read from the table; if that row does not
    // exist the description is blank.
    if (l.cdmotcham <= 0) {
        l.cdmotcham = 1;
        l.demotcham =
            m_session.scalar(u"SELECT descricao FROM t_motcham WHERE autocod = 1"_s).toString().trimmed();
    }
    l.Total = total;
    l.cdtpg = cdtpg;
    l.detpg = detpg;
    return std::nullopt;
}

// Stores the route's header, then one item per visit, all with the same technician, user and date.
// An empty list still creates a route, a case FolhaDaRota provides for.
int RotaTecnica::MontarRota(int tecnico, const QList<VisitaDaRota> &visitas, const AutorDaRota &a)
{
    const QString host = a.hostname.left(20);
    // Header, items and the marks on the calls stand or fall together: a failure halfway must not
    // leave calls assigned to a route that was not stored.
    Transaction tx(m_session);
    // The number is the key this insert returns, never the terminal's
    // highest: two terminals with one host name build routes at once.
    const int rota = m_session
                         .scalar(u"INSERT INTO T_ROTATEC (CDEMP, TECNICO, USUARIO, DATA, HOSTNAME, IP) "
                                 "VALUES (?, ?, ?, ?, ?, ?) RETURNING AUTOCOD"_s,
                                 {a.cdemp, tecnico, a.usuario, sql::data(a.data), host, a.ip})
                         .toInt();
    for (const VisitaDaRota &v : visitas) {
        // The equipment is read from the call, not from the visit row; a call that is not found or
        // has none gives 0.
        const int equipamento =
            m_session.scalar(u"SELECT CDEQUIP FROM T_LIGCLI WHERE AUTOCOD = ?"_s, {v.Agenda}).toInt();
        // Sixteen columns bound by position. `v.Agenda` appears twice on purpose, for ATENDIMENTO
        // and for AGENDA.
        m_session.command(u"INSERT INTO T_ROTATECIT (CDEMP, CODROTA, OS, ATENDIMENTO, TECNICO, USUARIO, DATA, MOTIVO, "
                          "PERIODO, AGENDA, CLIENTE, EQUIPAMENTO, SERVICO, OBS, HOSTNAME, IP) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                          {a.cdemp, rota, v.Ordem, v.Agenda, tecnico, a.usuario, sql::data(a.data), v.cdmotcham,
                           v.Periodo, v.Agenda, v.cdcli, equipamento, v.servico, v.obs, host, a.ip});
        // Writes the route number on the call, so the call itself shows which route took it.
        m_session.command(u"UPDATE T_LIGCLI SET NRROTA = ? WHERE AUTOCOD = ?"_s, {rota, v.Agenda});
    }
    tx.commit();
    return rota;
}

QString RotaTecnica::CaptionDaFolha()
{
    return u"Rota de Atendimento"_s;
}

report::Document RotaTecnica::FolhaDaRota(int rota, const QString &usuario, const QDate &hoje)
{
    const Dialect &d = m_session.dialect();
    // Builds the SQL for "installation value, or the customer's when that is null or blank".
    // NULLIF turns a blank into null so that COALESCE moves on to the second.
    auto ou = [&](const QString &inst, const QString &cli) {
        return u"COALESCE(NULLIF(TRIM(%1), ''), %2)"_s.arg(inst, cli);
    };
    // The street is cut to its 40 characters before the number is added.
    const QString endereco = d.concat({u"SUBSTR(COALESCE(%1, ''), 1, 40)"_s.arg(ou(u"e.ENDERECO_INST"_s, u"c.endcli"_s)),
                                       u"','"_s, u"COALESCE(%1, '')"_s.arg(ou(u"e.NUMERO_INST"_s, u"c.numcli"_s))});
    // Sorting by reason first is what the group below relies on: it opens a new header whenever
    // the reason changes, so unsorted rows would repeat headers. The left joins keep visits
    // without an order, customer or equipment. The five fragments go into one arg() call, and %3,
    // the district, serves both as a column and as the last sort key.
    QSqlQuery q = m_session.exec(
        u"SELECT r.AUTOCOD, r.DATA, t.nome, i.PERIODO, i.MOTIVO, m.descricao, i.OS, c.decli, %1, %2, %3, %4, "
        "p.detpg, i.SERVICO, i.OBS FROM T_ROTATECIT i JOIN T_ROTATEC r ON r.AUTOCOD = i.CODROTA "
        "LEFT JOIN t_vendas v ON v.nrven_v = i.OS LEFT JOIN t_tpgto p ON p.cdtpg = v.cdtpg_v "
        "LEFT JOIN t_tecnico t ON t.autocod = r.TECNICO LEFT JOIN t_motcham m ON m.autocod = i.MOTIVO "
        "LEFT JOIN t_cli c ON c.cdcli = i.CLIENTE LEFT JOIN t_equip e ON e.AUTOCOD = i.EQUIPAMENTO "
        "WHERE r.AUTOCOD = ? ORDER BY i.MOTIVO, i.SERVICO, i.OS, %5, %3"_s.arg(
            endereco, ou(u"e.COMPLEMENTO_INST"_s, u"c.compcli"_s), ou(u"e.BAIRRO_INST"_s, u"c.baicli"_s),
            ou(u"e.PONTO_REFERENCA_INST"_s, u"c.prefcli"_s), ou(u"e.CIDADE_INST"_s, u"c.cidcli"_s)),
        {rota});
    // The first nine names follow the printed columns from left to right; the last two serve the
    // group, which breaks on the code and shows the description.
    const QStringList campos{u"periodo"_s, u"nomecli"_s, u"endereco"_s, u"complemento"_s, u"bairro"_s,
                             u"pref"_s,    u"servico"_s, u"detpg"_s,    u"obs"_s,         u"motivo"_s,
                             u"demotivo"_s};
    auto fonte = std::make_shared<report::TableDataSource>(campos);
    QString tecnico;
    QDate data;
    while (q.next()) {
        tecnico = q.value(2).toString().trimmed();
        data = sql::lerMomento(q.value(1)).date();
        // Cuts column `i` to `n` characters so that a long text does not outgrow its field. The
        // address gets 61: 40 of street, the comma and 20 for the number.
        auto t = [&](int i, int n) { return q.value(i).toString().trimmed().left(n); };
        // Must follow the order of `campos`, not that of the SELECT: service (13) comes before
        // payment (12) here.
        fonte->addRow({t(3, 10), t(7, 28), t(8, 61), t(9, 28), t(10, 15), t(11, 30), t(13, 100), t(12, 30),
                       t(14, 200), q.value(4).toInt(), t(5, 100)});
    }
    q.finish();
    // A route without items gives no rows above, so its date and technician are read from the
    // header and the sheet still names them. For an unknown route both stay blank.
    if (data.isNull()) {
        QSqlQuery h = m_session.exec(u"SELECT r.DATA, t.nome FROM T_ROTATEC r LEFT JOIN t_tecnico t ON "
                                     "t.autocod = r.TECNICO WHERE r.AUTOCOD = ?"_s,
                                     {rota});
        if (h.next()) {
            data = sql::lerMomento(h.value(0)).date();
            tecnico = h.value(1).toString().trimmed();
        }
    }
    report::Report r(report::PageSetup::a4(report::PageSetup::Orientation::Landscape));
    r.page().setMargins(8, 8, 8, 8);
    r.info().title = u"ROTA DE ATENDIMENTO"_s;
    r.setDataSource(fonte);
    QFont negrito;
    negrito.setBold(true);
    QFont pequeno;
    pequeno.setPointSize(7);
    report::Band &topo = r.addBand(report::BandKind::PageHeader, u"cabecalho"_s, 22);
    topo.addLabel({0, 0, 140, 6}, u"TÉCNICO: "_s + tecnico).setFont(negrito);
    topo.addLabel({100, 0, 80, 6}, u"ROTA DE ATENDIMENTO"_s).setFont(negrito).setAlignment(Qt::AlignHCenter);
    // Padded with zeros to seven digits: route 42 prints as 0000042.
    topo.addLabel({200, 0, 80, 6}, u"ROTA Nº: "_s + u"%1"_s.arg(rota, 7, 10, QChar(u'0'))).setAlignment(Qt::AlignRight);
    topo.addLabel({200, 7, 80, 6}, u"EMITIDA EM:"_s + data.toString(u"dd/MM/yyyy"_s)).setAlignment(Qt::AlignRight);
    // Nine columns shared by headings and detail. The last ends at 262 + 19 = 281, the landscape
    // A4 width of 297 less two margins of 8, so widening one means narrowing another.
    const double x[] = {0, 8, 58, 118, 153, 180, 215, 248, 262};
    const double w[] = {8, 50, 60, 35, 27, 35, 33, 14, 19};
    const QString titulos[] = {u"M"_s,      u"CLIENTE"_s,            u"ENDEREÇO"_s, u"COMPLEMENTO"_s, u"BAIRRO"_s,
                               u"PONTO DE REFERÊNCIA"_s, u"SERVIÇOS"_s, u"PGTO"_s,   u"OBSERVAÇÃO"_s};
    for (int k = 0; k < 9; ++k)
        topo.addLabel({x[k], 15, w[k], 5}, titulos[k]).setFont(negrito);
    report::Group &g = r.addGroup(u"motivo"_s, u"motivo"_s);
    g.header(7).addLabel({0, 1, 200, 5}, report::field(u"demotivo"_s)).setFont(negrito);
    report::Band &linha = r.addBand(report::BandKind::Detail, u"visitas"_s, 6);
    // Stops at nine, so the two group fields of `campos` are not printed as columns.
    for (int k = 0; k < 9; ++k)
        linha.addLabel({x[k], 0, w[k], 5}, report::field(campos[k])).setFont(pequeno);
    report::Band &fim = r.addBand(report::BandKind::Summary, u"resumo"_s, 10);
    // This is the day of printing passed in by the caller; the route's own date is in the page
    // header.
    fim.addLabel({0, 3, 80, 5}, u"DATA: "_s + hoje.toString(u"dd/MM/yyyy"_s));
    fim.addLabel({90, 3, 80, 5}, u"USUÁRIO: "_s + usuario);
    return r.build();
}

} // namespace vx::registers
