/*
 * Builds the sales map of one register opening and its printed report. MapaDeVendas turns each
 * payment of the opening into a row, resolving whether it belongs to a sale, a rental, an order
 * tab or a receivable, and fills date, customer and kind from that source. TotalizarMapa adds the
 * rows by kind, and RelatorioDoMapaDeVendas lays out the same rows with those totals.
 * LinhaDoMapa::novoTotal decides for both what a row is worth, so the printed values and the sums
 * follow one rule.
 */
#include "finance/payables/MapaDeVendas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {
namespace sql = procedures::sql;
} // namespace

// "A" and "E" count in full and a cancelled "C" counts as zero. Another status has no value: the
// report prints a blank and the totals add nothing.
std::optional<Currency> LinhaDoMapa::novoTotal() const
{
    if (status == u"A"_s || status == u"E"_s)
        return total;
    if (status == u"C"_s)
        return Currency();
    return std::nullopt;
}

// The payment drives the query and the left joins look for its source, so a payment without one
// still gives a row. NRVEN 0 marks the payment of a receivable, found through CODREC. Sales and
// rentals of sellers with NAOSOMAFAT "S" are left out; the COALESCE keeps rows that have no
// seller, which a plain comparison with NULL would drop.
QList<LinhaDoMapa> MapaDeVendas(Session &s, const FiltroDoMapa &f)
{
    // A rental's payment carries the rental's key as its document, so it is
    // never read as a sale's; an order tab is looked up only without a sale.
    QString sqlText =
        u"SELECT P.NRVEN, V.NRNFVEN_V, R.NRTIT, R.SEQTIT, A.CODUSU, R.DTREG, C.DTABERT, L.DTINICIO, V.EMISVEN_V, "
        "A.DATABE, RC.DECLI, CC.DECLI, C.NOMECLI, LC.DECLI, VC.DECLI, V.CDCLI_V, T.DETPG, FP.DEFPG, FV.DEFPG, P.NRCX, "
        "V.STATUS_V, P.TIPO, V.TPVEN_V, P.VALOR, V.NRVEN_V FROM T_PGCAIXA P "
        "JOIN T_CXABE A ON A.CODABE = P.NRCX AND A.CODEMP = P.CDEMP "
        "LEFT JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN AND COALESCE(P.TIPO, '') <> 'L' "
        "AND P.NRVEN <> 0 "
        "LEFT JOIN T_LOCACAO L ON L.AUTOCOD = P.NRVEN AND P.TIPO = 'L' "
        "LEFT JOIN T_COMANDA C ON C.AUTOCOD = P.NRVEN AND V.NRVEN_V IS NULL AND L.AUTOCOD IS NULL AND P.NRVEN <> 0 "
        "LEFT JOIN T_REC R ON R.AUTOCOD = P.CODREC AND P.NRVEN = 0 "
        "LEFT JOIN T_CLI RC ON RC.CDCLI = R.CODCLI AND RC.CDEMP = R.EMPCLI "
        "LEFT JOIN T_CLI CC ON CC.CDCLI = C.CDCLI AND CC.CDEMP = C.EMPCLI "
        "LEFT JOIN T_CLI LC ON LC.CDCLI = L.LOCADOR AND LC.CDEMP = L.CDEMP "
        "LEFT JOIN T_CLI VC ON VC.CDCLI = V.CDCLI_V AND VC.CDEMP = V.EMPCLI "
        "LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG "
        "LEFT JOIN T_FPGTO FP ON FP.CDFPG = P.CDFPG AND P.CDFPG > 0 "
        "LEFT JOIN T_FPGTO FV ON FV.CDFPG = V.CDFPG_V "
        "LEFT JOIN T_VENDE VV ON VV.CDVEN = V.CDVEN_V "
        "LEFT JOIN T_VENDE VL ON VL.CDVEN = L.ATENDENTE "
        "WHERE P.NRCX = ? AND P.CDEMP = ? AND COALESCE(VV.NAOSOMAFAT, '') <> 'S' "
        "AND COALESCE(VL.NAOSOMAFAT, '') <> 'S'"_s;
    // Values are bound by position, so each filter below must append its text and its values in
    // the same order.
    QVariantList valores{f.nrcx, f.cdemp};
    if (f.vendedor) {
        // Tabs and receivables have neither seller and compare as 0, so choosing a seller other
        // than 0 removes them.
        sqlText += u" AND (COALESCE(V.CDVEN_V, 0) = ? OR COALESCE(L.ATENDENTE, 0) = ?)"_s;
        valores << *f.vendedor << *f.vendedor;
    }
    // Without COALESCE the comparison with NULL would also drop the payments that have no sale.
    if (f.semCancelados)
        sqlText += u" AND COALESCE(V.STATUS_V, '') <> 'C'"_s;
    // Looks at the sale's own terms, not those stored with the payment, which the row may show
    // instead.
    if (f.condicao) {
        sqlText += u" AND COALESCE(V.CDFPG_V, 0) = ?"_s;
        valores << *f.condicao;
    }
    if (f.apenasCupom)
        sqlText += u" AND COALESCE(V.TPVEN_V, '') = 'CUP'"_s;
    if (f.tipo) {
        sqlText += u" AND P.CDTPG = ?"_s;
        valores << *f.tipo;
    }
    sqlText += u" ORDER BY P.NRVEN, P.REGISTRO"_s;
    QSqlQuery q = s.exec(sqlText, valores);
    QList<LinhaDoMapa> out;
    while (q.next()) {
        LinhaDoMapa l;
        l.nrven = q.value(0).toLongLong();
        const bool titulo = l.nrven == 0;
        // Column 24 is the sale's key, NULL when the join found no sale; the status and date
        // choices rely on it.
        const bool venda = !q.value(24).isNull();
        // A receivable shows its number and sequence, such as 1234/2, in place of the invoice
        // number.
        l.nrnfven = titulo ? u"%1/%2"_s.arg(q.value(2).toString(), q.value(3).toString())
                           : q.value(1).toString().trimmed();
        l.usuCx = q.value(4).toString().trimmed();
        // The date comes from the source: the receivable's registration, the tab's opening or else
        // the rental's start, or the sale's issue.
        if (titulo)
            l.emissao = sql::dateTime(q.value(5));
        else if (!venda)
            l.emissao = q.value(6).isNull() ? sql::dateTime(q.value(7)) : sql::dateTime(q.value(6));
        else
            l.emissao = sql::dateTime(q.value(8));
        l.databe = sql::dateTime(q.value(9));
        if (titulo)
            l.decli = q.value(10).toString().trimmed();
        else if (q.value(15).isNull()) {
            // A tab prefers its registered customer and falls back to the name typed on it. If
            // both are empty, the rental's customer is used.
            const QString comanda = !q.value(11).isNull() ? q.value(11).toString() : q.value(12).toString();
            l.decli = (comanda.trimmed().isEmpty() ? q.value(13).toString() : comanda).trimmed();
        } else
            l.decli = q.value(14).toString().trimmed();
        l.detpg = q.value(16).toString().trimmed();
        // The terms stored with the payment win; the sale's are used only when the payment has
        // none that are registered.
        l.defpg = (!q.value(17).isNull() ? q.value(17) : q.value(18)).toString().trimmed();
        l.nrcx = q.value(19).toInt();
        // Only sales carry a status here. The other rows get "A" so that novoTotal counts them in
        // full.
        l.status = venda ? q.value(20).toString().trimmed() : u"A"_s;
        const QString tipoSale = q.value(22).toString().trimmed();
        // The rental test comes first because a rental has no sale type and would otherwise fall
        // into "COM". What remains without a type gets "COM", payments of receivables included.
        if (q.value(21).toString().trimmed() == u"L"_s)
            l.tpven = u"LOC"_s;
        else if (tipoSale.isEmpty())
            l.tpven = u"COM"_s;
        else
            l.tpven = tipoSale;
        l.total = sql::money(q.value(23));
        out << l;
    }
    return out;
}

// The grand total takes every row, while a row of a kind outside the five tested adds to no
// partial sum, so the parts may come to less than the total. Example: NF 100.00, CUP 50.00 and a
// cancelled NF of 30.00 give nf 100.00, cup 50.00 and total 150.00.
TotaisDoMapa TotalizarMapa(const QList<LinhaDoMapa> &linhas)
{
    TotaisDoMapa t;
    for (const LinhaDoMapa &l : linhas) {
        const Currency v = l.novoTotal().value_or(Currency());
        t.total += v;
        if (l.tpven == u"NF"_s)
            t.nf += v;
        else if (l.tpven == u"CUP"_s)
            t.cup += v;
        else if (l.tpven == u"COM"_s)
            t.com += v;
        else if (l.tpven == u"LOC"_s)
            t.loc += v;
        else if (l.tpven == u"BOL"_s)
            t.bol += v;
    }
    return t;
}

// Prints the rows in the order given and does no query of its own, so what the caller filtered is
// what appears.
std::unique_ptr<report::Report> RelatorioDoMapaDeVendas(const QList<LinhaDoMapa> &linhas, const QString &empresa,
                                                        const QString &caixa)
{
    using namespace report;
    // These names are what the detail cells ask for through `campo` below; a name changed here
    // must change there too.
    auto dados = std::make_shared<TableDataSource>(QStringList{u"nrven"_s, u"emissao"_s, u"databe"_s, u"decli"_s,
                                                               u"detpg"_s, u"defpg"_s, u"novo"_s, u"tpven"_s,
                                                               u"nrnfven"_s, u"status"_s});
    for (const LinhaDoMapa &l : linhas) {
        const std::optional<Currency> novo = l.novoTotal();
        // Values follow the order of the column names above, as they are matched by position.
        dados->addRow({l.nrven, l.emissao.toString(u"dd/MM/yyyy"_s), l.databe.toString(u"dd/MM/yyyy"_s), l.decli,
                       l.detpg, l.defpg, novo ? novo->toString(2) : QString(), l.tpven, l.nrnfven, l.status});
    }
    const TotaisDoMapa t = TotalizarMapa(linhas);
    // With 8 mm on each side an A4 page leaves 194 mm, the width every band is laid out for.
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(8, 10, 8, 10));
    r->info().title = u"CAIXA - MAPA DE VENDAS"_s;
    r->setDataSource(dados);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 27);
    cab.addLabel({0, 0, 160, 5}, empresa).setFont(Arial(9, true));
    cab.addLabel({160, 0, 34, 5}, pageText(u"Página# %1"_s)).setFont(Arial(8)).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 6, 194, 7}, u"CAIXA - MAPA DE VENDAS"_s).setFont(Arial(12, true));
    cab.addLabel({0, 14, 120, 5}, u"Nº Caixa: "_s + caixa).setFont(Arial(8));
    // The user comes from the first row, as the map covers a single register opening; an empty
    // list prints only the label.
    cab.addLabel({120, 14, 74, 5}, u"Usuário: "_s + (linhas.isEmpty() ? QString() : linhas.first().usuCx))
        .setFont(Arial(8));
    // One table sets both the heading and the cell of each column, so they stay aligned. The last
    // column ends at 188 + 6 = 194, the full width; a new one needs room taken from the others.
    const struct
    {
        double x, w;
        const char *titulo, *campo;
        bool direita;
    } colunas[] = {{0, 14, "Docto", "nrven", false},        {14, 17, "Emissão", "emissao", false},
                   {31, 17, "Data Cx", "databe", false},      {48, 46, "Nome Cliente", "decli", false},
                   {94, 24, "Tipo", "detpg", false},          {118, 24, "Pagamento", "defpg", false},
                   {142, 18, "Valor", "novo", true},          {161, 8, "TP", "tpven", false},
                   {169, 18, "CF / NOTA", "nrnfven", false},  {188, 6, "ST", "status", false}};
    Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    for (const auto &c : colunas) {
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        // Titles are decoded as UTF-8 because of accents such as in "Emissão"; the field names are
        // plain ASCII.
        cab.addLabel({c.x, 21, c.w, 5}, QString::fromUtf8(c.titulo)).setFont(Arial(7, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.w, 4.5}, field(QString::fromLatin1(c.campo))).setFont(Arial(7)).setAlignment(a);
    }
    cab.addLine({0, 26.5}, {194, 26.5});
    Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 40);
    resumo.addLine({0, 0.5}, {194, 0.5});
    double y = 2;
    // Each call prints one line and moves `y` down by 5. Six calls take it from 2 to 32, so the
    // footer sits at 33 to 37 inside the band's 40; more than one extra line would need a taller
    // band.
    const auto linha = [&](const QString &rotulo, Currency v) {
        resumo.addLabel({100, y, 40, 5}, rotulo).setFont(Arial(8, true));
        resumo.addLabel({140, y, 20, 5}, v.toString(2)).setFont(Arial(8)).setAlignment(Qt::AlignRight);
        y += 5;
    };
    linha(u"Vendas NF"_s, t.nf);
    linha(u"CUP"_s, t.cup);
    linha(u"Orçamento"_s, t.bol);
    linha(u"Comanda"_s, t.com);
    linha(u"Locação"_s, t.loc);
    linha(u"Total -->"_s, t.total);
    resumo.addLabel({0, y + 1, 60, 4}, u"Sistema Vendrix"_s).setFont(Arial(7));
    return r;
}

} // namespace vx::finance
