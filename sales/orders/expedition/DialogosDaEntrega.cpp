/*
 * Serves the dialogs around a delivery: the forecast of a day, the loads of an order, its delivery
 * address and the items of an exchange. GravarEnderecoDeEntrega is the one function that writes,
 * in a transaction; the others turn query rows into plain structs. The address functions share
 * helpers that keep seven fields in one fixed order. Opening and saving look at the same two
 * sources, the order's own row first and then the customer's, so accepting the customer's address
 * unchanged stores nothing.
 */
#include "sales/orders/expedition/DialogosDaEntrega.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::sales::expedicao {

namespace sql = procedures::sql;

// An order whose customer is missing is still listed, but one whose seller is missing from t_vende
// is not, because that join is an inner one.
PrevisaoDeEntrega PrevisaoDoDia(Session &s, const QDate &dia)
{
    QSqlQuery q = s.exec(u"SELECT v.nrven_v, c.decli, c.baicli, c.fonecli, v.nrnfven_v, ve.deven, SUM(v.pesovol_v) "
                         "FROM t_vendas v LEFT JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                         "JOIN t_vende ve ON ve.cdven = v.cdven_v WHERE v.tpent = 'E' AND COALESCE(v.status_v, 'A') <> 'C' "
                         "AND v.przent_v >= ? AND v.przent_v <= ? "
                         "GROUP BY v.nrven_v, c.decli, c.baicli, c.fonecli, v.nrnfven_v, ve.deven ORDER BY c.baicli, v.nrven_v"_s,
                         {sql::bind(dia.startOfDay()), sql::bind(QDateTime(dia, QTime(23, 59, 59)))});
    PrevisaoDeEntrega r;
    QString anterior;
    while (q.next()) {
        // Columns 4 and 5 are taken in swapped order because Linha declares vendedor before nota.
        PrevisaoDeEntrega::Linha l{q.value(0).toLongLong(), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)),
                                   TextoDaCelula(q.value(5)), q.value(4).toInt(), sql::money(q.value(6))};
        r.pesoTotal += l.peso;
        // Relies on the ORDER BY baicli of the query: Centro, Centro, Lapa gives 2. The isEmpty
        // test counts the first row even when its neighbourhood is blank and so equals the initial
        // anterior.
        if (r.linhas.isEmpty() || l.bairro != anterior)
            ++r.bairros;
        anterior = l.bairro;
        r.linhas << l;
    }
    return r;
}

QList<StatusDaEntrega> StatusDoPedido(Session &s, const ChaveDoPedido &p)
{
    // t_sepcon is joined twice, once for the checker and once for the driver; a load lacking
    // either is still returned, with that name blank. The load is matched by its own company,
    // emprom, which need not be the order's.
    QSqlQuery q = s.exec(u"SELECT r.cdrom, r.qtdeped, r.placa, c.desep, m.desep, r.hrsai, r.dtsaida FROM t_romfre r "
                         "JOIN t_vendas v ON v.nrrom_v = r.cdrom AND v.emprom = r.cdemp "
                         "LEFT JOIN t_sepcon c ON c.cdsep = r.confer LEFT JOIN t_sepcon m ON m.cdsep = r.motoris "
                         "WHERE v.nrven_v = ? AND v.cdemp_v = ? ORDER BY r.cdrom"_s,
                         {p.nrven, p.cdemp});
    QList<StatusDaEntrega> r;
    while (q.next())
        r << StatusDaEntrega{q.value(0).toInt(),  q.value(1).toInt(),   TextoDaCelula(q.value(2)),         TextoDaCelula(q.value(3)),
                             TextoDaCelula(q.value(4)),   TextoDaCelula(q.value(5)),    sql::dateTime(q.value(6))};
    return r;
}

namespace {

// A customer that is not found gives an address with all fields empty, not an error.
EnderecoDeEntrega doCliente(Session &s, int cdcli, int empcli)
{
    QSqlQuery q = s.exec(u"SELECT endent, coment, baient, cepent, cident, estent, prefcli FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s,
                         {cdcli, empcli});
    if (!q.next())
        return {};
    return {TextoDaCelula(q.value(0)), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)),
            TextoDaCelula(q.value(4)), TextoDaCelula(q.value(5)), TextoDaCelula(q.value(6))};
}

// Only the row with the highest regendent is read. nullopt means that there is no row, which
// differs from a row with blank fields.
std::optional<EnderecoDeEntrega> proprio(Session &s, const ChaveDoPedido &p)
{
    QSqlQuery q = s.exec(u"SELECT ende, complem, bair, cep, cida, uf, pref FROM t_endent WHERE nrven = ? AND cdemp = ? "
                         "ORDER BY regendent DESC"_s,
                         {p.nrven, p.cdemp});
    if (!q.next())
        return std::nullopt;
    return EnderecoDeEntrega{TextoDaCelula(q.value(0)), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)), TextoDaCelula(q.value(3)),
                             TextoDaCelula(q.value(4)), TextoDaCelula(q.value(5)), TextoDaCelula(q.value(6))};
}

// Trimming keeps padding from counting as a change; upper and lower case still count, so "Rua A"
// differs from "RUA A".
QList<QString> campos(const EnderecoDeEntrega &e)
{
    return {e.rua.trimmed(), e.complemento.trimmed(), e.bairro.trimmed(), e.cep.trimmed(),
            e.cidade.trimmed(), e.uf.trimmed(), e.referencia.trimmed()};
}

// The order of the columns must match campos() and the column lists of both the UPDATE and the
// INSERT, since the values are bound by position.
QVariantList valores(const EnderecoDeEntrega &e)
{
    const QStringList colunas{u"ENDE"_s, u"COMPLEM"_s, u"BAIR"_s, u"CEP"_s, u"CIDA"_s, u"UF"_s, u"PREF"_s};
    QVariantList v;
    const QList<QString> c = campos(e);
    for (int i = 0; i < colunas.size(); ++i)
        v << sql::fit(u"T_ENDENT"_s, colunas[i], c[i].toUpper());
    return v;
}

} // namespace

std::optional<EnderecoDeEntrega> EnderecoDoPedido(Session &s, const ChaveDoPedido &p) { return proprio(s, p); }

EnderecoDeEntrega EnderecoParaEditar(Session &s, const ChaveDoPedido &p, int cdcli, int empcli)
{
    if (const auto e = proprio(s, p))
        return *e;
    return doCliente(s, cdcli, empcli);
}

bool GravarEnderecoDeEntrega(Session &s, const ChaveDoPedido &p, int cdcli, int empcli, const EnderecoDeEntrega &e)
{
    Transaction tx(s);
    // An existing row is updated even if the new text equals the customer's address. The UPDATE is
    // keyed by order and company alone, so it reaches each address row of the order.
    if (proprio(s, p)) {
        QVariantList v = valores(e);
        v << p.nrven << p.cdemp;
        s.command(u"UPDATE t_endent SET ende = ?, complem = ?, bair = ?, cep = ?, cida = ?, uf = ?, pref = ? "
                  "WHERE nrven = ? AND cdemp = ?"_s,
                  v);
        tx.commit();
        return true;
    }
    // Leaves before the commit, with nothing written.
    if (campos(e) == campos(doCliente(s, cdcli, empcli)))
        return false;
    QVariantList v{p.nrven, p.cdemp};
    v << valores(e);
    s.command(u"INSERT INTO t_endent (nrven, cdemp, ende, complem, bair, cep, cida, uf, pref) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
              v);
    tx.commit();
    return true;
}

ItensDaTroca LerItensDaTroca(Session &s, qint64 doc, int empven)
{
    // A null clifor is read as 0, so those movements stay in; only -1 is left out.
    QSqlQuery q = s.exec(u"SELECT m.cditem, it.deitem, it.mrcitem, m.qtde, m.valor, m.st, m.cdemp FROM t_movest m "
                         "LEFT JOIN t_itens it ON it.cditem = m.cditem WHERE m.numdoc = ? AND m.especie = 'T' "
                         "AND m.empven = ? AND COALESCE(m.clifor, 0) <> -1 ORDER BY m.st, m.nrlan"_s,
                         {doc, empven});
    ItensDaTroca r;
    while (q.next()) {
        ItensDaTroca::Linha l{q.value(0).toInt(), q.value(6).toInt(), TextoDaCelula(q.value(1)), TextoDaCelula(q.value(2)),
                              TextoDaCelula(q.value(5)), sql::money(q.value(3)), sql::money(q.value(4))};
        // Rows of another state are listed but enter neither sum. With "E" 2 × 10.00 and "S" 1 ×
        // 35.00, entrada is 20.00, saida 35.00 and total() 15.00.
        if (l.st == u"E")
            r.entrada += l.qtde * l.valor;
        else if (l.st == u"S")
            r.saida += l.qtde * l.valor;
        r.linhas << l;
    }
    return r;
}

} // namespace vx::sales::expedicao
