/*
 * Sums the orders that match the consultation's filter by payment type and lays the sums out as
 * the lines of a printed summary. Linhas builds one SQL statement piece by piece, with the values
 * in a parallel list, and returns one row per group. Texto works only on those rows and the
 * filter, without touching the database. Both look at the same filter boxes to decide whether
 * company, customer and seller appear, so they should be given the same filter.
 */
#include "sales/orders/consultation/ResumoDeVendas.h"

#include "core/db/Session.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

namespace {

QString momento(const QDate &d, QTime t)
{
    // Fixed width with the largest unit first, so comparing these texts gives the same order as
    // comparing the times.
    return QDateTime(d, t).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// Centred on 64 columns: 32 blanks less half the text on each side.
QString centrado(const QString &t)
{
    // A title of 22 characters gets 32 - 11 = 21 blanks on each side, 64 columns in all. One
    // longer than 64 gets none and is not cut.
    const int lado = qMax(0, 32 - int(t.size()) / 2);
    return QString(lado, u' ') + t + QString(lado, u' ');
}

QString direita(const QString &t, int n)
{
    // The width is passed as a qint8, so n must not exceed 127; the widest field here is 64.
    return PreencheTexto(t, u" "_s, u"L"_s, qint8(n));
}

QString esquerda(const QString &t, int n)
{
    return PreencheTexto(t, u" "_s, u"R"_s, qint8(n));
}

} // namespace

ResumoDeVendas::ResumoDeVendas(Session &session) : m_session(session) {}

QList<LinhaDoResumo> ResumoDeVendas::Linhas(const FiltroDaConsulta &entrada, const UsuarioDaConsulta &usuario)
{
    // AplicarPeriodo rewrites the date texts, so it works on a copy and the caller's filter stays
    // as it was. An unreadable date or number throws before any query runs.
    FiltroDaConsulta f = entrada;
    AplicarPeriodo(f, usuario);
    const std::optional<QDate> ini = LerData(f.ini), fin = LerData(f.fin);
    // These three flags choose the selected columns and joins, and later the order in which each
    // row is read. The sequence company, customer, seller must stay the same in both places.
    const bool comEmpresa = !f.empresa.trimmed().isEmpty();
    const bool comCliente = !f.cliente.trimmed().isEmpty();
    const bool comVendedor = !f.vendedor.trimmed().isEmpty();

    QStringList colunas, grupo;
    QString juncoes;
    if (comEmpresa) {
        colunas << u"t_emp.deemp"_s;
        juncoes += u" INNER JOIN t_emp ON t_vendas.cdemp_v = t_emp.cdemp"_s;
    }
    if (comCliente) {
        colunas << u"t_cli.decli"_s;
        juncoes += u" INNER JOIN t_cli ON t_cli.cdcli = t_vendas.cdcli_v AND t_cli.cdemp = t_vendas.empcli"_s;
    }
    if (comVendedor) {
        colunas << u"t_vende.deven"_s;
        juncoes += u" INNER JOIN t_vende ON t_vende.cdven = t_vendas.cdven_v"_s;
    }
    grupo = colunas;
    colunas << u"t_vendas.cdtpg_v"_s << u"t_tpgto.detpg"_s;
    grupo << u"t_vendas.cdtpg_v"_s << u"t_tpgto.detpg"_s;
    // Joined whatever the filter, since the description and the commission condition further down
    // need it. An order whose payment type is not in t_tpgto drops out of the sums.
    juncoes += u" INNER JOIN t_tpgto ON t_tpgto.cdtpg = t_vendas.cdtpg_v"_s;

    // These conditions hold for every summary: status C is excluded even when the filter asks for
    // it, which then gives no rows. A null trocreq counts as "N".
    QString sql = u"SELECT "_s + colunas.join(u", "_s) + u", SUM(t_vendas.totven_v) AS total FROM t_vendas"_s +
                  juncoes + u" WHERE t_vendas.status_v <> 'C'"
                            " AND t_vendas.totpro_v > 0 AND COALESCE(t_vendas.trocreq, 'N') <> 'S'"_s;
    QVariantList v;
    // Adds a condition and its values in one step, which keeps the question marks and the bound
    // values in the same order.
    auto add = [&](const QString &c, const QVariantList &valores = {}) {
        sql += c;
        v += valores;
    };
    if (ini)
        add(u" AND t_vendas.emisven_v >= ?"_s, {momento(*ini, QTime(0, 0))});
    // The end day counts in full, up to its last second.
    if (fin)
        add(u" AND t_vendas.emisven_v <= ?"_s, {momento(*fin, QTime(23, 59, 59))});
    // The summary printed under a company's name sums that company's orders
    // only.
    if (const auto empresa = LerNumero(f.empresa, u"Empresa"_s))
        add(u" AND t_vendas.cdemp_v = ?"_s, {*empresa});
    if (!f.somarVendedorLoja)
        add(u" AND t_vendas.cdven_v NOT IN (SELECT cdven FROM t_vende WHERE naosomafat = 'S')"_s);
    if (f.soEntregues)
        add(u" AND t_vendas.tpent = 'O'"_s);
    if (!f.cidade.trimmed().isEmpty()) {
        const auto [cidade, uf] = CidadeEUf(f.cidade);
        const Dialect &d = m_session.dialect();
        add(u" AND EXISTS (SELECT 1 FROM t_cli cc WHERE cc.cdcli = t_vendas.cdcli_v AND cc.cdemp = t_vendas.empcli AND "_s +
                d.ciEquals(u"TRIM(cc.cidcli)"_s, u"?"_s) + u" AND "_s + d.ciEquals(u"TRIM(cc.estcli)"_s, u"?"_s) +
                u")"_s,
            {cidade, uf});
    }
    // EXISTS rather than a join: an order with two matching rows would otherwise be summed twice.
    // The item condition below relies on the same.
    if (f.soNota)
        add(u" AND EXISTS (SELECT 1 FROM t_nfs n WHERE n.nrven = t_vendas.nrven_v AND n.empven = t_vendas.cdemp_v)"_s);
    if (!f.referencia.isEmpty()) {
        QString sem = f.referencia;
        sem.remove(u'-').remove(u'/');
        add(u" AND (t_vendas.nrpedcli_v = ? OR t_vendas.nrpedcli_v = ?"
            " OR REPLACE(REPLACE(t_vendas.nrpedcli_v, '-', ''), '/', '') = ?)"_s,
            {f.referencia, sem, f.referencia});
    }
    if (const auto pedido = LerNumero(f.pedido, u"Pedido"_s))
        add(f.vendaExterna ? u" AND t_vendas.nrvenext = ?"_s : u" AND t_vendas.nrven_v = ?"_s, {*pedido});
    if (const auto cliente = LerNumero(f.cliente, u"Cliente"_s)) {
        const auto empresa = LerNumero(f.empresaDoCliente, u"Empresa Cad"_s);
        // Without a company for the customer a null is bound, and since nothing equals null in SQL
        // the summary comes out empty.
        add(u" AND t_vendas.cdcli_v = ? AND t_vendas.empcli = ?"_s, {*cliente, empresa ? QVariant(*empresa) : QVariant()});
    }
    if (const auto vendedor = CodigoDoItem(f.vendedor))
        add(u" AND t_vendas.cdven_v = ?"_s, {*vendedor});
    if (const auto condicao = CodigoDoItem(f.condicao))
        add(u" AND t_vendas.cdfpg_v = ?"_s, {*condicao});
    if (const auto tipo = CodigoDoItem(f.tipoPagto)) {
        // The order's own type, or the type of one of its cash payments.
        QString caixa = u" AND (t_vendas.cdtpg_v = ? OR ? IN (SELECT p.cdtpg FROM t_pgcaixa p WHERE p.nrven = "
                        "t_vendas.nrven_v AND p.empven = t_vendas.cdemp_v"_s;
        // The type is bound twice, once for each comparison, before the optional period bounds. An
        // order found through a cash payment is still summed whole under its own type: filtering
        // by 3 can show a row of type 1.
        QVariantList valores = {*tipo, *tipo};
        if (ini && fin) {
            caixa += u" AND t_vendas.emisven_v >= ? AND t_vendas.emisven_v <= ?"_s;
            valores << momento(*ini, QTime(0, 0)) << momento(*fin, QTime(23, 59, 59));
        }
        add(caixa + u"))"_s, valores);
    }
    if (f.naoComissionados)
        add(u" AND COALESCE(t_tpgto.naocomis, 'N') <> 'S'"_s);
    if (f.soCupom)
        add(u" AND t_vendas.tpven_v = 'CUP'"_s);
    if (!f.item.isEmpty()) {
        // Both forms search for the text literally and without regard to case, so "%" or "_" typed
        // by the user are ordinary characters.
        const QString contem = m_session.dialect().isSQLite()
                                   ? u"instr(%1(i.deitem_iv), %1(?)) > 0"_s.arg(QLatin1String(Dialect::FoldFunction))
                                   : u"strpos(lower(i.deitem_iv), lower(?)) > 0"_s;
        add(u" AND EXISTS (SELECT 1 FROM t_itsven i WHERE i.nrven_iv = t_vendas.nrven_v AND i.empven = t_vendas.cdemp_v"
            " AND COALESCE(i.st, 'S') = 'S' AND "_s + contem + u")"_s,
            {f.item});
    }
    // "A" also takes in status B; a blank choice, held as a single space, adds no condition.
    const QString status = f.status.trimmed();
    if (status == u"A"_s)
        add(u" AND t_vendas.status_v IN ('A', 'B')"_s);
    else if (!status.isEmpty())
        add(u" AND t_vendas.status_v = ?"_s, {status});
    // Column 2 depends on the flags: the type's description when none is set, the type's code when
    // one is, and the second name chosen when two or three are.
    sql += u" GROUP BY "_s + grupo.join(u", "_s) + u" ORDER BY 2"_s;

    QSqlQuery q = m_session.exec(sql, v);
    QList<LinhaDoResumo> linhas;
    while (q.next()) {
        LinhaDoResumo l;
        // Walks the columns in the order they were selected, skipping the names that were not
        // asked for.
        int i = 0;
        if (comEmpresa)
            l.empresa = q.value(i++).toString();
        if (comCliente)
            l.cliente = q.value(i++).toString();
        if (comVendedor)
            l.vendedor = q.value(i++).toString();
        l.tipoPagto = q.value(i++).toLongLong();
        l.descricao = q.value(i++).toString();
        l.total = Currency::fromVariant(q.value(i));
        linhas << l;
    }
    return linhas;
}

QStringList ResumoDeVendas::Texto(const QList<LinhaDoResumo> &linhas, const FiltroDaConsulta &f, const QDateTime &agora,
                                  const QString &nomeDoSistema)
{
    // An empty list gives a blank row here instead of failing. The first row is enough for the
    // headings because the filter holds company, customer and seller to one each.
    const LinhaDoResumo primeira = linhas.value(0);
    QStringList t;
    t << u"</zera>"_s << u"<n><c>"_s + centrado(u"RESUMO DIÁRIO DE VENDAS"_s)
      << u"<c>"_s + centrado(u"POR TIPOS DE PAGAMENTO"_s) << u"<c></fn></linha_simples></c>"_s;
    // Label and padded field add up to 40 columns in the name headings: 8 + 32 for the company, 9
    // + 31 for the seller, 7 + 33 for the city.
    if (!f.empresa.trimmed().isEmpty())
        t << u"<c>Empresa:"_s + direita(primeira.empresa.trimmed().left(30), 32) + u"</c>"_s;
    // Prints the dates of the filter passed in. Linhas adjusts only its own copy, so the caller
    // must have applied the period for the heading to show the one used.
    t << u"<c>Período de:    "_s + direita(f.ini + u"  à  "_s + f.fin, 21) + u"</c>"_s;
    if (!f.vendedor.trimmed().isEmpty())
        t << u"<c>Vendedor:"_s + direita(primeira.vendedor.trimmed().left(30), 31) + u"</c>"_s;
    if (!f.cliente.trimmed().isEmpty())
        t << u"<c>Cliente:"_s + direita(primeira.cliente.left(30), 32) + u"</c>"_s;
    if (!f.cidade.trimmed().isEmpty())
        t << u"<c>Cidade:"_s + direita(f.cidade.trimmed(), 33) + u"</c>"_s;
    // Headings, rows and the issue time share the split 31 + 33 = 64, which keeps the columns
    // aligned. Descriptions are cut to 25 and so stay clear of the amounts.
    t << u"<c></fn></linha_dupla></c>"_s << u"<c>"_s + esquerda(u"TIPO DE PAGAMENTO"_s, 31) + direita(u"TOTAL"_s, 33) + u"</c>"_s
      << u"<c></fn></linha_dupla></c>"_s;
    Currency geral;
    for (const LinhaDoResumo &l : linhas) {
        geral += l.total;
        // A type whose total is zero gets no line; leaving it out does not alter the grand total.
        if (!l.total.isZero())
            t << u"<c>"_s + esquerda(l.descricao.left(25), 31) + direita(l.total.toString(2, true), 33) + u"</c>"_s;
    }
    t << QString() << QString() << u"<c></fn></linha_simples></c>"_s
      << u"<c>"_s + direita(u"Total Geral: R$ "_s + geral.toString(2, true), 64) + u"</c>"_s << QString() << QString()
      << u"<c>"_s + esquerda(u"Emitido em:"_s, 31) + direita(agora.toString(u"dd/MM/yyyy HH:mm:ss"_s), 33) + u"</c>"_s
      << u"<c>"_s + direita(nomeDoSistema, 64) + u"</c></N>"_s;
    for (int i = 0; i < 8; ++i)
        t << QString();
    return t;
}

} // namespace vx::sales::consulta
