/*
 * Builds a customer's financial statement: sales orders, receivable titles and cheques in one
 * list, with interest, totals and a printable report. VisaoFichaCli writes the SQL that brings the
 * three sources to the same columns. ConsultarFicha wraps it with the filters, computes days,
 * interest and balance for each row, and sums the rows by kind and state. MontarFichaFinanceira
 * lays out that result and calculates no interest itself, so it must receive the same filter the
 * query ran with, whose base date it prints.
 */
#include "finance/receivables/FichaFinanceira.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "finance/receivables/PecasDeRelatorio.h"
#include "finance/receivables/ValorDevido.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// Number columns have to become text to share a column of the union with cheque numbers and with
// title numbers such as "123/1". SQLite and the other databases take different type names in the
// cast.
QString comoTexto(const Dialect &d, const QString &x)
{
    return d.isSQLite() ? u"CAST(%1 AS TEXT)"_s.arg(x) : u"CAST(%1 AS VARCHAR(30))"_s.arg(x);
}

} // namespace

// The three SELECTs are joined by position, so they must keep the same 16 columns in the same
// order; the names come from the first one. The kind is marked 'PD' for orders, 'TI' for titles
// and 'CH' for cheques, and ConsultarFicha decides by it. UNION ALL keeps rows that happen to be
// identical, which a plain UNION would merge into one.
QString VisaoFichaCli(const Dialect &d)
{
    // The settlement date and note of a title are those of its last settlement.
    const QString ultimaBaixa = u"(SELECT MAX(B.DTBAI) FROM T_RECB B WHERE B.CODREC = R.AUTOCOD AND B.EMPREC = R.CODEMP)"_s;
    const QString obsDaBaixa =
        u"(SELECT MAX(B.OBS) FROM T_RECB B WHERE B.CODREC = R.AUTOCOD AND B.EMPREC = R.CODEMP)"_s;
    // Orders have no part payments here, so their paid amount is a fixed 0, and without a delivery
    // date they fall due on the day of issue. Cheques carry an empty salesperson, so a filter by
    // salesperson leaves them out.
    return u"SELECT V.CDEMP_V AS empresa, V.CDCLI_V AS cdcli_v, V.EMPCLI AS empcli, 'PD' AS St, "
           "%1 AS CH_TIT_PV, V.NRNFVEN_V AS nota, V.STATUS_V AS status_v, V.EMISVEN_V AS Emissao, "
           "COALESCE(V.PRZENT_V, V.EMISVEN_V) AS Vencto, V.DTEFETIV AS Pagto, V.TOTVEN_V AS Valor, 0 AS Pago, "
           "W.DEVEN AS deven, P.DETPG AS defpg, V.OBSVEN_V AS obs, '' AS obsbaixa "
           "FROM T_VENDAS V LEFT JOIN T_VENDE W ON W.CDVEN = V.CDVEN_V LEFT JOIN T_TPGTO P ON P.CDTPG = V.CDTPG_V "
           "UNION ALL "
           "SELECT R.CODEMP, R.CODCLI, R.EMPCLI, 'TI', %2, R.NUMNF, R.STATIT, R.DTREG, R.VENTIT, %3, R.VALTIT, "
           "COALESCE(R.PCTIT, 0), W.DEVEN, P.DETPG, R.OBSTIT, %4 "
           "FROM T_REC R LEFT JOIN T_VENDE W ON W.CDVEN = R.VENCLI LEFT JOIN T_TPGTO P ON P.CDTPG = R.CDTPG "
           "UNION ALL "
           "SELECT C.CDEMP, C.CDCLI, C.EMPCLI, 'CH', C.NRCHEQUE, C.NRCHEQUE, C.STATUS, C.EMISSAO, C.VENCTO, "
           "C.DTBAIXA, C.VALOR, COALESCE(C.PGCONTA, 0), '', P.DETPG, C.OBS, '' "
           "FROM T_CHEQUES C LEFT JOIN T_TPGTO P ON P.CDTPG = C.CDTPG"_s
        .arg(comoTexto(d, u"V.NRVEN_V"_s), d.concat({comoTexto(d, u"R.NRTIT"_s), u"'/'"_s, comoTexto(d, u"R.SEQTIT"_s)}),
             ultimaBaixa, obsDaBaixa);
}

// Requires a customer code made of digits alone: blank text and text such as "12a" are refused
// with different messages. Conditions are added to the SQL and their values to the list in the
// same order, since the placeholders are matched by position. The cdemp parameter does not filter;
// it only picks the company whose rates are shown in the report heading.
FichaFinanceira ConsultarFicha(Session &session, const FiltroDaFicha &f, int cdemp)
{
    if (f.cliente.trimmed().isEmpty())
        throw Error(u"Cliente não informado!"_s);
    bool ok = false;
    const int cliente = f.cliente.trimmed().toInt(&ok);
    if (!ok)
        throw Error(u"Informe somente números em \"Cliente\"."_s);
    // The customer is joined by code and company of the register, and the rates come from the
    // company of each document, so rows of different companies can carry different interest. Both
    // are LEFT JOINs: a document without a register entry or company row still appears, with rates
    // of 0.
    QString t = u"SELECT F.cdcli_v, F.empcli, F.empresa, T.DECLI, T.ENDCLI, T.BAICLI, T.CIDCLI, T.DDDCLI, T.FONECLI, "
                "T.FAXCLI, F.St, F.CH_TIT_PV, F.nota, F.status_v, F.deven, F.defpg, F.obs, F.obsbaixa, F.Emissao, "
                "F.Vencto, F.Pagto, F.Valor, F.Pago, COALESCE(E.JURDIA, 0), COALESCE(E.MULAPV, 0) "
                "FROM (%1) F LEFT JOIN T_CLI T ON T.CDCLI = F.cdcli_v AND T.CDEMP = F.empcli "
                "LEFT JOIN T_EMP E ON E.CDEMP = F.empresa WHERE 1 = 1"_s.arg(VisaoFichaCli(session.dialect()));
    QVariantList v;
    // Works together with the customer condition below: when the code asked for is the default
    // customer itself, the result is empty.
    if (f.sumirClientePadrao) {
        t += u" AND F.cdcli_v <> ?"_s;
        v << f.clientePadrao;
    }
    // Leaves out documents whose payment type is billed by the card's instalments. The IS NOT NULL
    // matters, since a single null in the list makes NOT IN true for no row at all. The COALESCE
    // keeps documents without a payment type, whose null would fail the comparison too.
    if (!f.cartoes)
        t += u" AND COALESCE(F.defpg, '') NOT IN (SELECT DETPG FROM T_TPGTO WHERE DUP_POR_PARCCND = 'C' AND DETPG IS NOT NULL)"_s;
    t += u" AND F.cdcli_v = ?"_s;
    v << cliente;
    if (!f.cidade.trimmed().isEmpty()) {
        // A row with a null city passes neither comparison, so it disappears as soon as a city is
        // given, even with the "different" option.
        t += f.cidadeDiferente ? u" AND T.CIDCLI <> ?"_s : u" AND T.CIDCLI = ?"_s;
        v << f.cidade.trimmed();
    }
    if (!f.vendedor.trimmed().isEmpty()) {
        t += u" AND F.deven = ?"_s;
        v << f.vendedor.trimmed();
    }
    // The column name comes from this fixed choice and not from typed text, so it can be put
    // straight into the SQL. A document without the chosen date, such as an unsettled title by
    // "Pagto", drops out once a period is set.
    const QString coluna = f.tipoDeData == FiltroDaFicha::TipoDeData::Emissao ? u"F.Emissao"_s
                           : f.tipoDeData == FiltroDaFicha::TipoDeData::Pagto ? u"F.Pagto"_s
                                                                              : u"F.Vencto"_s;
    if (f.ini) {
        t += u" AND %1 >= ?"_s.arg(coluna);
        v << sql::bind(f.ini->startOfDay());
    }
    if (f.fin) {
        // The end is exclusive and lies at the start of the following day. With an end of 31 March
        // the limit is 1 April at 00:00, so a document of 31 March at 18:00 is still included.
        t += u" AND %1 < ?"_s.arg(coluna);
        v << sql::bind(f.fin->addDays(1).startOfDay());
    }
    if (f.somenteEmAberto)
        t += u" AND F.status_v = 'A'"_s;
    t += f.ordem == FiltroDaFicha::Ordem::ClienteVencto ? u" ORDER BY T.DECLI, F.St, F.Vencto"_s
                                                        : u" ORDER BY T.BAICLI, T.DECLI, F.St, F.Vencto"_s;
    FichaFinanceira ficha;
    {
        // These rates serve the heading alone; the calculation per row uses l.jurdia and l.mulapv.
        // The block ends the query before the main one starts.
        QSqlQuery e = session.exec(u"SELECT COALESCE(JURDIA, 0), COALESCE(MULAPV, 0) FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
        if (e.next()) {
            ficha.jurdia = sql::money(e.value(0));
            ficha.mulapv = sql::money(e.value(1));
        }
    }
    QSqlQuery q = session.exec(t, v);
    while (q.next()) {
        LinhaDaFicha l;
        // Running index over the 25 columns of the SELECT above. The assignments must follow its
        // order, and a column added in the middle needs its line at the same place here.
        int i = 0;
        l.cdcli = q.value(i++).toInt();
        l.empcli = q.value(i++).toInt();
        l.empresa = q.value(i++).toInt();
        l.decli = TextoDaCelula(q.value(i++));
        l.endcli = TextoDaCelula(q.value(i++));
        l.baicli = TextoDaCelula(q.value(i++));
        l.cidcli = TextoDaCelula(q.value(i++));
        l.dddcli = TextoDaCelula(q.value(i++));
        l.fonecli = TextoDaCelula(q.value(i++));
        l.faxcli = TextoDaCelula(q.value(i++));
        l.st = TextoDaCelula(q.value(i++));
        l.documento = TextoDaCelula(q.value(i++));
        l.nota = TextoDaCelula(q.value(i++));
        // Upper case, because the comparisons below are with "A", "Q" and "E".
        l.status = TextoDaCelula(q.value(i++)).toUpper();
        l.deven = TextoDaCelula(q.value(i++));
        l.defpg = TextoDaCelula(q.value(i++));
        l.obs = TextoDaCelula(q.value(i++));
        l.obsbaixa = TextoDaCelula(q.value(i++));
        l.emissao = sql::dateTime(q.value(i++)).date();
        l.vencto = sql::dateTime(q.value(i++)).date();
        l.pagto = sql::dateTime(q.value(i++)).date();
        l.valor = sql::money(q.value(i++));
        l.pago = sql::money(q.value(i++));
        l.jurdia = sql::money(q.value(i++));
        l.mulapv = sql::money(q.value(i++));
        // Kinds not asked for are dropped before the calculation, so they enter neither the list
        // nor the totals.
        if ((l.st == u"PD"_s && !f.pedidos) || (l.st == u"TI"_s && !f.titulos) || (l.st == u"CH"_s && !f.cheques))
            continue;
        // Open documents are measured against the base date of the filter, not today's date, so
        // the same statement can be drawn up for another day.
        if (l.status == u"A"_s) {
            l.dias = DiasDeAtraso(l.vencto, f.base);
            // Orders show their days late but bear no interest or fine.
            if (l.st != u"PD"_s) {
                const TituloDevido d{l.valor, l.pago, l.jurdia, l.mulapv, {}, {}, l.vencto, l.status, {}, 0};
                const ValorDevido devido = CalcularValorDevido(d, *l.dias, f.base);
                l.juros = devido.jurosEMulta();
            }
            // Balance still due. A title of 100.00 with 30.00 paid and 5.00 of interest and fine
            // gives 75.00.
            l.total = l.valor + l.juros - l.pago;
        } else if (l.status == u"Q"_s) {
            // For a settled document the days run from due date to payment: due on the 10th and
            // paid on the 15th gives 5, paid on the 8th gives -2. If either date is missing it is
            // 0. No balance is calculated, which is why the totals below use the paid amount for
            // these rows.
            l.dias = l.vencto.isValid() && l.pagto.isValid() ? l.vencto.daysTo(l.pagto) : 0;
        } else {
            // Other statuses show the plain difference without interest, and their days stay
            // unset, so the report prints that cell blank.
            l.total = l.valor - l.pago;
        }
        TotaisDaFicha &s = ficha.totais;
        // Exactly 0 days late still counts as not yet due.
        const bool aberto = l.status == u"A"_s, vencido = aberto && l.dias.value_or(0) > 0;
        if (l.st == u"PD"_s) {
            // Orders are summed only when "E" or open; an order in another status is listed but
            // enters no total.
            if (l.status == u"E"_s)
                s.pedidosEfetivados += l.total;
            else if (aberto)
                s.pedidosEmAberto += l.total;
        } else {
            const bool cheque = l.st == u"CH"_s;
            // The conditional picks the field to add to, for cheques or for titles. Each row lands
            // in at most one of the three states, and a status other than "A" and "Q" in none.
            if (aberto && !vencido)
                (cheque ? s.chequesAVencer : s.titulosAVencer) += l.total;
            else if (vencido)
                (cheque ? s.chequesVencidos : s.titulosVencidos) += l.total;
            else if (l.status == u"Q"_s)
                (cheque ? s.chequesQuitados : s.titulosQuitados) += l.pago;
        }
        ficha.linhas << l;
    }
    return ficha;
}

// Positions and sizes are in millimetres. An A4 sheet on its side is 297 wide, and with margins of
// 8 on both sides 281 remain, the width that the title and the columns fill.
std::unique_ptr<report::Report> MontarFichaFinanceira(const FichaFinanceira &ficha, const FiltroDaFicha &f,
                                                     const QString &periodo, const QDateTime &emissao)
{
    using namespace report;
    using namespace pecas;
    auto r = std::make_unique<Report>(PageSetup::a4(PageSetup::Orientation::Landscape).setMargins(8, 8, 8, 8));
    const QString titulo = u"RELATÓRIO DE CONTAS A RECEBER SIMPLIFICADO"_s;
    r->info().title = titulo;
    // The field names are matched by position with the values of addRow below, and the columns,
    // the group and the labels refer to them by name. Renaming one means changing it in all those
    // places.
    auto dados = std::make_shared<TableDataSource>(QStringList{
        u"cliente"_s, u"endereco"_s, u"doc"_s, u"nota"_s, u"emissao"_s, u"valor"_s, u"vencto"_s, u"dias"_s,
        u"juros"_s, u"pago"_s, u"total"_s, u"status"_s, u"pagto"_s, u"deven"_s, u"defpg"_s, u"obs"_s, u"obsbaixa"_s});
    for (const LinhaDaFicha &l : ficha.linhas)
        dados->addRow({u"%1 - %2"_s.arg(l.cdcli).arg(l.decli),
                       QStringList{l.endcli, l.baicli, l.cidcli, l.dddcli, l.fonecli, l.faxcli}.join(u"  "_s),
                       l.st + u" "_s + l.documento, l.nota, data(l.emissao), dinheiro(l.valor), data(l.vencto),
                       l.dias ? QString::number(*l.dias) : QString(), dinheiro(l.juros), dinheiro(l.pago),
                       dinheiro(l.total), l.status, data(l.pagto), l.deven, l.defpg, l.obs, l.obsbaixa});
    r->setDataSource(dados);
    // Each entry gives heading, field, left edge, width and, for amounts, a true that also makes
    // the customer footer sum the column. The last one ends at 242 + 39 = 281, the right edge, so
    // widening a column means taking the space from another.
    const QList<Coluna> colunas{
        {u"TIT/PED"_s, u"doc"_s, 0, 24},          {u"NOTA/CH"_s, u"nota"_s, 24, 18},
        {u"EMISSÃO"_s, u"emissao"_s, 42, 14},     {u"VALOR"_s, u"valor"_s, 56, 20, true},
        {u"VENCTO"_s, u"vencto"_s, 78, 14},       {u"DIAS"_s, u"dias"_s, 92, 10},
        {u"JUR + M"_s, u"juros"_s, 102, 18, true}, {u"VL PAGO"_s, u"pago"_s, 120, 20, true},
        {u"TOTAL"_s, u"total"_s, 140, 20, true},  {u"ST"_s, u"status"_s, 162, 6},
        {u"PAGTO"_s, u"pagto"_s, 168, 14},        {u"VENDEDOR"_s, u"deven"_s, 182, 30},
        {u"PAGTO"_s, u"defpg"_s, 212, 30},        {u"OBS"_s, u"obs"_s, 242, 39}};
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 30);
    cab.addLabel({0, 0, 281, 7}, titulo).setFont(fonte(12, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 7, 90, 4.5}, u"Emissão: "_s + emissao.toString(u"dd/MM/yyyy HH:mm"_s)).setFont(fonte(8));
    cab.addLabel({231, 7, 50, 4.5}, [](const Context &c) { return u"Página# "_s + QString::number(c.page()); })
        .setFont(fonte(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 11.5, 120, 4.5}, u"Período "_s + periodo).setFont(fonte(8));
    cab.addLabel({0, 16, 200, 4.5},
                 u"JUR/DIA: %1% - MULTA APOS VENCTO: %2%"_s.arg(ficha.jurdia.toString(2, false), ficha.mulapv.toString(2, false)))
        .setFont(fonte(8));
    cab.addLabel({0, 20.5, 200, 4.5}, u"DATA BASE PARA CALCULOS: "_s + data(f.base, "dd/MM/yyyy")).setFont(fonte(8));
    titulos(cab, colunas, 25.5);
    // Groups by the text "code - name" and not by the code alone, so the same code registered
    // under two names in different companies forms separate groups.
    Group &g = r->addGroup(u"cliente"_s, u"cliente"_s);
    g.setRepeatHeader(true);
    Band &gh = g.header(10);
    gh.addLabel({0, 1, 120, 4.5}, field(u"cliente"_s)).setFont(fonte(8, true));
    gh.addLabel({0, 5.5, 281, 4.5}, field(u"endereco"_s)).setFont(fonte(7));
    Band &gf = g.footer(6);
    // Places each sum at the position and width of its own column, so the footer follows when the
    // columns are moved.
    for (const Coluna &c : colunas)
        if (c.dinheiro)
            gf.addLabel({c.x, 1, c.w, 4.5}, sumText(c.campo)).setFont(fonte(7, true)).setAlignment(Qt::AlignRight);
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    campos(det, colunas, 4.5);
    // Lies just below the normal row height of 4.5, so it has room only when the handler below
    // raises the band to 9.0.
    det.addLabel({24, 4.5, 257, 4.5}, field(u"obsbaixa"_s)).setFont(fonte(7)).setName(u"linhaDaBaixa"_s);
    // The settlement's note takes a second line.
    det.setBeforePrint([](BandEvent &e) {
        e.height = e.context.value(u"obsbaixa"_s).toString().isEmpty() ? 4.5 : 9.0;
    });
    const TotaisDaFicha &t = ficha.totais;
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 30);
    // Draws one block of totals: a line for each label and amount, then the sum in bold beneath.
    // The sum is passed in by the caller, so a line added to a block must also be added to its
    // sum. Each block is 45 + 25 = 70 wide, and the starts at 0, 72, 144 and 216 leave a gap of 2
    // between them.
    const auto bloco = [&](double x, const QList<std::pair<QString, Currency>> &linhas, Currency total) {
        double y = 2;
        for (const auto &[rotulo, valor] : linhas) {
            sum.addLabel({x, y, 45, 4.5}, rotulo).setFont(fonte(8));
            sum.addLabel({x + 45, y, 25, 4.5}, valor.toString(2)).setFont(fonte(8)).setAlignment(Qt::AlignRight);
            y += 4.5;
        }
        sum.addLabel({x + 45, y, 25, 4.5}, total.toString(2)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    };
    bloco(0, {{u"Pedidos Efetivados"_s, t.pedidosEfetivados}, {u"em Aberto (A)"_s, t.pedidosEmAberto}},
          t.pedidosEfetivados + t.pedidosEmAberto);
    bloco(72, {{u"Cheques a Vencer (A)"_s, t.chequesAVencer}, {u"Vencidos (A)"_s, t.chequesVencidos},
               {u"Quitados"_s, t.chequesQuitados}},
          t.chequesAVencer + t.chequesVencidos + t.chequesQuitados);
    bloco(144, {{u"Titulos a Vencer (A)"_s, t.titulosAVencer}, {u"Vencidos (A)"_s, t.titulosVencidos},
                {u"Quitados"_s, t.titulosQuitados}},
          t.titulosAVencer + t.titulosVencidos + t.titulosQuitados);
    sum.addLabel({216, 2, 30, 4.5}, u"TOTAL (A)"_s).setFont(fonte(8, true));
    sum.addLabel({246, 2, 35, 4.5}, t.totalEmAberto().toString(2)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::finance
