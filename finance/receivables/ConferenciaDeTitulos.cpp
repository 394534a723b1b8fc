/*
 * Lists sales whose count of uncancelled receivable titles differs from the number of instalments
 * in their payment form, marks a sale as checked or unchecked, and lays a list of sales out as a
 * printable report. VendasParaConferir filters on T_VENDAS.JACONF, the column MarcarConferencia
 * writes, so a sale just marked leaves the unchecked list at the next query.
 * RelatorioDaConferencia reads nothing from the database: it prints the rows it receives, and the
 * company, period and order texts of its heading come from the caller.
 */
#include "finance/receivables/ConferenciaDeTitulos.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "finance/receivables/CondicoesSql.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {
namespace sql = procedures::sql;

// The total as the mask ",0.##" prints it: thousands grouped, at most two
// decimals and none that are trailing zeros ("1.234,5", "240").
QString SemZerosAoFim(Currency valor)
{
    QString t = valor.toString(2);
    // "240,00" shrinks to "240," here and loses the comma below; requiring a comma keeps a text
    // without decimals from losing the zeros of its whole part.
    while (t.endsWith(u'0') && t.contains(u','))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}
} // namespace

QList<VendaParaConferir> VendasParaConferir(Session &session, const FiltroDaConferencia &f)
{
    const Dialect &d = session.dialect();
    CondicoesSql c;
    // A form with 3 instalments lists the sale when it has 2 titles or 4, but not when it has 3.
    // COALESCE makes a sale without titles count as 0; comparing with NULL would drop it.
    c.add(u" WHERE P.PARC <> COALESCE(R.TITULOS, 0)"
          " AND COALESCE(V.STATUS_V, '') <> 'C' AND T.DUP_POR_PARCCND = 'P' AND NOT %1"
          " AND V.NEWNRVEN IS NULL"
          " AND NOT EXISTS (SELECT 1 FROM T_CONFIG K WHERE K.CODCAUTELA = V.CDFPG_V)"_s.arg(
              d.ciLike(u"T.DETPG"_s, u"'%cheque%'"_s)));
    // The placeholders are positional, so each condition must add its text and its values
    // together, in the same order.
    c.se(f.pedido, u" AND V.NRVEN_V = ?"_s);
    c.se(f.empresa, u" AND V.CDEMP_V = ?"_s);
    c.periodo(u"V.EMISVEN_V"_s, f.de, f.ate);
    // Stricter than a count of 0 in R: cancelled titles are found here too, so a sale whose titles
    // were all cancelled is left out.
    if (f.semTitulos)
        c.add(u" AND NOT EXISTS (SELECT 1 FROM T_REC X WHERE X.NRVEN = V.NRVEN_V AND X.EMPVEN = V.CDEMP_V)"_s);
    c.add(f.jaConferidos ? u" AND V.JACONF = 'S'"_s : u" AND COALESCE(TRIM(V.JACONF), '') = ''"_s);
    // T_FPGTO2 and T_REC are grouped before they are joined, so instalments and titles do not
    // multiply each other's rows. The left join keeps sales without titles, while a payment form
    // with no row in T_FPGTO2 drops its sales.
    QSqlQuery q = session.exec(
        u"SELECT V.NRVEN_V, V.CDCLI_V, C.DECLI, V.TOTVEN_V, R.RECEBER, V.EMISVEN_V, F.DEFPG, T.DETPG, P.PARC, "
        "R.TITULOS, V.JACONF FROM T_VENDAS V "
        "JOIN T_CLI C ON C.CDCLI = V.CDCLI_V AND C.CDEMP = V.EMPCLI "
        "JOIN T_TPGTO T ON T.CDTPG = V.CDTPG_V "
        "JOIN T_FPGTO F ON F.CDFPG = V.CDFPG_V "
        "JOIN (SELECT CDFPGTO, COUNT(*) AS PARC FROM T_FPGTO2 GROUP BY CDFPGTO) P ON P.CDFPGTO = V.CDFPG_V "
        "LEFT JOIN (SELECT NRVEN, EMPVEN, COUNT(*) AS TITULOS, SUM(VALTIT) AS RECEBER FROM T_REC "
        "WHERE COALESCE(STATIT, '') <> 'C' GROUP BY NRVEN, EMPVEN) R "
        "ON R.NRVEN = V.NRVEN_V AND R.EMPVEN = V.CDEMP_V"_s
            + c.texto + u" ORDER BY V.NRVEN_V"_s,
        c.valores);
    QList<VendaParaConferir> out;
    while (q.next()) {
        VendaParaConferir v;
        v.pedido = q.value(0).toLongLong();
        v.codcli = q.value(1).toInt();
        v.cliente = q.value(2).toString().trimmed();
        v.total = sql::money(q.value(3));
        v.receber = sql::money(q.value(4));
        v.emissao = sql::dateTime(q.value(5));
        v.condicao = q.value(6).toString().trimmed().left(30);
        v.tipo = q.value(7).toString().trimmed();
        v.parcelas = q.value(8).toInt();
        // NULL for a sale without titles, which toInt reads as 0.
        v.titulos = q.value(9).toInt();
        v.marcada = q.value(10).toString().trimmed() == u"S"_s;
        out << v;
    }
    return out;
}

void MarcarConferencia(Session &session, qint64 pedido, bool marcada)
{
    // Unmarking stores a space, which the query trims and treats like NULL. Both directions also
    // renew DTSTAT_V, and no row updated means the order number does not exist.
    if (session.command(u"UPDATE T_VENDAS SET JACONF = ?, DTSTAT_V = ? WHERE NRVEN_V = ?"_s,
                        {marcada ? u"S"_s : u" "_s, AgoraNoServidorLigado(session), pedido})
        == 0)
        throw Error(u"A venda %1 não foi encontrada."_s.arg(pedido));
}

std::unique_ptr<report::Report> RelatorioDaConferencia(const QList<VendaParaConferir> &vendas, const QString &empresa,
                                                       const QString &periodo, const QString &pedido)
{
    auto dados = std::make_shared<report::TableDataSource>(QStringList{
        u"pedido"_s, u"codcli"_s, u"cliente"_s, u"valor"_s, u"emissao"_s, u"condicao"_s, u"tipo"_s, u"parc"_s,
        u"titulos"_s});
    Currency total;
    for (const VendaParaConferir &v : vendas) {
        // Values follow the order of the column names given to the data source above.
        dados->addRow({v.pedido, v.codcli, v.cliente, v.total.toString(2), v.emissao.toString(u"dd/MM/yyyy"_s),
                       v.condicao, v.tipo, v.parcelas, v.titulos});
        total += v.total;
    }
    auto r = std::make_unique<report::Report>(report::PageSetup::custom(QSizeF(215.9, 279.4)).setMargins(10, 10, 10, 10));
    r->info().title = u"Relatorio de Conferência do Financeiro"_s;
    r->setDataSource(dados);
    report::Band &cab = r->addBand(report::BandKind::PageHeader, u"cabecalho"_s, 26);
    cab.addLabel({0, 0, 195, 7}, u"Relatorio de Conferência do Financeiro"_s).setFont(report::Arial(12, true));
    cab.addLabel({0, 8, 80, 5}, empresa).setFont(report::Arial(8));
    cab.addLabel({80, 8, 75, 5}, periodo).setFont(report::Arial(8));
    cab.addLabel({155, 8, 40, 5}, pedido).setFont(report::Arial(8));
    // Positions and widths shared by the headings and the detail cells, so both stay aligned. The
    // last column ends at 185 + 10 = 195, within the 195.9 that the margins leave; campo must
    // match a data source column.
    const struct
    {
        double x, w;
        const char *titulo, *campo;
        bool direita;
    } colunas[] = {{0, 16, "Pedido", "pedido", false},     {16, 14, "Código", "codcli", false},
                   {30, 50, "Descrição", "cliente", false}, {80, 20, "Valor", "valor", true},
                   {102, 18, "Emissão", "emissao", false},  {120, 30, "Forma", "condicao", false},
                   {150, 25, "Tipo", "tipo", false},        {175, 10, "Parc", "parc", true},
                   {185, 10, "Titulos", "titulos", true}};
    report::Band &detalhe = r->addBand(report::BandKind::Detail, u"detalhe"_s, 5);
    for (const auto &c : colunas) {
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, 19, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(report::Arial(8, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.w, 5}, report::field(QString::fromLatin1(c.campo)))
            .setFont(report::Arial(7))
            .setAlignment(a);
    }
    cab.addLine({0, 25.5}, {195, 25.5});
    report::Band &resumo = r->addBand(report::BandKind::Summary, u"resumo"_s, 14);
    resumo.addLine({0, 0.5}, {195, 0.5});
    resumo.addLabel({0, 2, 90, 5}, u"ValorTotal: R$ "_s + SemZerosAoFim(total)).setFont(report::Arial(8, true));
    // The count goes through Currency to get the same grouping, so 1200 rows print as "1.200".
    resumo.addLabel({100, 2, 60, 5}, u"Docs: "_s + SemZerosAoFim(Currency::fromInt(vendas.size())))
        .setFont(report::Arial(8, true));
    resumo.addLabel({0, 8, 60, 5}, u"Sistema Vendrix"_s).setFont(report::Arial(7));
    return r;
}

} // namespace vx::finance
