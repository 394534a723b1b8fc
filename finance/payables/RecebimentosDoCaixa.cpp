/*
 * Lists the payments taken at the registers together with their sales, and prints such a list. The
 * query starts from the payment and joins the sale, its condition, its salesperson, the payment
 * type and the company; the filter adds conditions and their values side by side. The report runs
 * no query of its own: it prints the rows it is handed and adds up their values, so the list and
 * the paper agree when the caller passes the same rows.
 */
#include "finance/payables/RecebimentosDoCaixa.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Exibicao.h"
#include "finance/receivables/CondicoesSql.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {
namespace sql = procedures::sql;
} // namespace

// All the joins are inner: a payment whose sale, company, payment type, condition or salesperson
// has no row is not listed. The sale is found by number and EMPVEN together, while the company
// filter and the name shown follow the payment's own CDEMP.
QList<RecebimentoDoCaixa> RecebimentosDoCaixa(Session &s, const FiltroDosRecebimentos &f)
{
    CondicoesSql c;
    // This piece carries the WHERE and must stay first, since the later ones begin with AND.
    // COALESCE keeps rows whose status or flag is null: a plain NULL <> 'C' is unknown in SQL and
    // would drop them.
    c.add(u" WHERE COALESCE(V.STATUS_V, '') <> 'C' AND COALESCE(VE.NAOSOMAFAT, '') <> 'S'"_s);
    c.se(f.cdemp, u" AND P.CDEMP = ?"_s);
    c.se(f.nrcx, u" AND P.NRCX = ?"_s);
    c.se(f.nrven, u" AND P.NRVEN = ?"_s);
    c.se(f.vendedor, u" AND V.CDVEN_V = ?"_s);
    c.se(f.condicao, u" AND F.CDFPG = ?"_s);
    c.se(f.tipo, u" AND P.CDTPG = ?"_s);
    // The user as the list offers it, trimmed: a code stored with blanks
    // after it is the same user.
    if (!f.usuario.trimmed().isEmpty())
        c.add(u" AND TRIM(P.CDUSU) = ?"_s, {f.usuario.trimmed()});
    // The whole last day: a sale at 23:59:30 is of that day.
    c.periodo(u"V.EMISVEN_V"_s, f.de, f.ate);
    QSqlQuery q = s.exec(u"SELECT P.CODPOR, P.NRCX, P.CDEMP, E.APELIDO, P.CDUSU, P.NRVEN, P.VALOR, P.PARCELAS, P.CDTPG, "
                         "T.DETPG, V.CDFPG_V, F.DEFPG, V.EMISVEN_V, V.CDVEN_V, VE.DEVEN FROM T_PGCAIXA P "
                         "JOIN T_EMP E ON E.CDEMP = P.CDEMP "
                         "JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
                         "JOIN T_FPGTO F ON F.CDFPG = V.CDFPG_V "
                         "JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
                         "JOIN T_VENDE VE ON VE.CDVEN = V.CDVEN_V"_s
                             + c.texto + u" ORDER BY P.NRCX, P.NRVEN, P.REGISTRO"_s,
                         c.valores);
    QList<RecebimentoDoCaixa> out;
    while (q.next()) {
        // Columns are read by position, 0 to 14, so a change in the SELECT list has to be followed
        // here.
        RecebimentoDoCaixa r;
        r.codpor = q.value(0).toString().trimmed();
        r.nrcx = q.value(1).toInt();
        r.cdemp = q.value(2).toInt();
        r.deemp = q.value(3).toString().trimmed();
        r.cdusu = q.value(4).toString().trimmed();
        r.nrven = q.value(5).toLongLong();
        r.valor = sql::money(q.value(6));
        r.parcelas = q.value(7).toInt();
        r.cdtpg = q.value(8).toInt();
        r.detpg = q.value(9).toString().trimmed();
        r.cdfpg = q.value(10).toInt();
        r.defpg = q.value(11).toString().trimmed();
        r.emissao = sql::dateTime(q.value(12));
        r.cdven = q.value(13).toInt();
        r.deven = q.value(14).toString().trimmed();
        out << r;
    }
    return out;
}

QStringList UsuariosDosRecebimentos(Session &s)
{
    // Trimming before DISTINCT makes "ANA" and "ANA  " one user, in the same form the filter
    // compares with. Null and blank users are left out.
    QSqlQuery q = s.exec(u"SELECT DISTINCT TRIM(CDUSU) FROM T_PGCAIXA WHERE TRIM(COALESCE(CDUSU, '')) <> '' ORDER BY 1"_s);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::unique_ptr<report::Report> RelatorioDosRecebimentos(const QList<RecebimentoDoCaixa> &linhas,
                                                         const QStringList &filtros, const QDateTime &emissao)
{
    using namespace report;
    // The order of these names is shared by the values in addRow and by the entries of colunas
    // below; the three have to change together.
    const QStringList campos{u"nrcx"_s, u"cdusu"_s, u"nrven"_s, u"valor"_s, u"detpg"_s, u"defpg"_s, u"data"_s,
                             u"deven"_s};
    auto dados = std::make_shared<TableDataSource>(campos);
    Currency total;
    for (const RecebimentoDoCaixa &r : linhas) {
        // Currency is not a type QVariant knows by itself, so it is wrapped with fromValue.
        dados->addRow({r.nrcx, r.cdusu, r.nrven, QVariant::fromValue(r.valor), r.detpg, r.defpg,
                       r.emissao.toString(u"dd/MM/yyyy"_s), r.deven});
        total += r.valor;
    }
    auto rel = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    rel->info().title = u"RELATÓRIO DE RECEBIMENTO DE CAIXA"_s;
    rel->setDataSource(dados);
    // The header grows with the filter lines, 5 for each from y = 9. Two filters give 14 + 10 =
    // 24: they end at 19, the column titles start at 24 and the band is 31 high.
    const double altura = 14 + 5 * double(filtros.size());
    Band &cab = rel->addBand(BandKind::PageHeader, u"cabecalho"_s, altura + 7);
    cab.addLabel({0, 0, 150, 7}, u"RELATÓRIO DE RECEBIMENTO DE CAIXA"_s).setFont(Arial(12, true));
    cab.addLabel({150, 0, 40, 5}, pageText(u"Página %1"_s)).setFont(Arial(8)).setAlignment(Qt::AlignRight);
    cab.addLabel({150, 5, 40, 5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy hh:mm"_s))
        .setFont(Arial(8))
        .setAlignment(Qt::AlignRight);
    for (int i = 0; i < filtros.size(); ++i)
        cab.addLabel({0, 9 + 5.0 * i, 150, 5}, filtros[i]).setFont(Arial(8));
    const struct
    {
        double x, w;
        const char *titulo;
        bool direita;
    } colunas[] = {{0, 14, "CAIXA", false},          {14, 22, "USUÁRIO", false},       {36, 18, "PEDIDO", false},
                   {54, 22, "VALOR", true},          {78, 32, "TIPO DE PAGTO", false}, {110, 32, "FORMA DE PAGTO", false},
                   {142, 18, "DATA", false},         {160, 30, "VENDEDOR", false}};
    Band &detalhe = rel->addBand(BandKind::Detail, u"detalhe"_s, 5);
    // The title and the value take the same x, width and alignment, so they stay one above the
    // other.
    for (int i = 0; i < campos.size(); ++i) {
        const auto &c = colunas[i];
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, altura, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(Arial(8, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.w, 5}, field(campos[i])).setFont(Arial(7)).setAlignment(a);
    }
    Band &resumo = rel->addBand(BandKind::Summary, u"resumo"_s, 12);
    resumo.addLine({0, 0.5}, {190, 0.5});
    // Counts payments, not sales: a sale paid half in cash and half by card adds two.
    resumo.addLabel({0, 2, 80, 5}, u"Total de Documentos: "_s + QString::number(linhas.size())).setFont(Arial(8, true));
    // ",0.##": the decimals only where there are any.
    resumo.addLabel({90, 2, 100, 5}, u"Valor Total: R$ "_s + NumeroExibido(total, 2)).setFont(Arial(8, true));
    return rel;
}

} // namespace vx::finance
