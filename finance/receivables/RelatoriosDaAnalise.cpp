/*
 * Builds three printed reports of the financial analysis: the account statement, the cash flow and
 * the trial balance. Each follows the same path: the lines become rows of text in a table, a
 * column list places headings and detail fields over it, and a summary band closes the report with
 * totals fixed before printing. Shading and bold type are decided row by row in handlers that run
 * just before a detail band prints. Those handlers find their controls by name, so control names
 * and field names have to stay in step.
 */
#include "finance/receivables/RelatoriosDaAnalise.h"

#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "finance/receivables/PecasDeRelatorio.h"

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

using namespace report;
using namespace pecas;

// Rows shaded alternately white and silver, the first white unless asked.
void zebrar(Band &detalhe, double largura, double altura, bool primeiraPrateada = false)
{
    // Both callers shade the band before placing its fields, which keeps this box the band's first
    // control, with the texts added after it.
    Box &fundo = detalhe.add(std::make_unique<Box>(QRectF{0, 0, largura, altura}));
    fundo.setBorderMm(0);
    fundo.setName(u"fundo"_s);
    // The offset swaps the parity: row 0 is even and white without it, while 0 + 1 is odd and
    // silver with it.
    const int desvio = primeiraPrateada ? 1 : 0;
    // The handler runs during printing, after this function has returned, so it holds the offset
    // by value and looks the box up by name. If the name no longer matched, the rows would lose
    // their shading without any error.
    detalhe.setBeforePrint([desvio](BandEvent &e) {
        if (auto *b = e.band.control<Box>(u"fundo"_s))
            b->setFill((e.context.row() + desvio) % 2 == 0 ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
    });
}

} // namespace

namespace {

// How the statement heads its pages: the analysis screen's way, the page as
// "Página: " and the period label alone; or the ledger's, "Página# " and a
// "Período" caption before the period label.
enum class Cabecalho { DaAnalise, DoRazao };

// The shared body of both statements. The issue date comes as finished text because one form
// prints the date alone and the other the time as well; the form decides only the page number and
// the period line.
std::unique_ptr<report::Report> razonete(const Extrato &e, const QString &periodo, const QString &nomeDaConta,
                                         const QString &emissao, Cabecalho forma)
{
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"RAZONETE"_s;
    // Field order for the rows below, which are filled by position.
    auto dados = std::make_shared<TableDataSource>(QStringList{u"datalan"_s, u"numdoc"_s, u"histo"_s, u"deban"_s,
                                                               u"detpg"_s, u"valor"_s, u"status"_s});
    for (const LinhaDoExtrato &l : e.linhas)
        dados->addRow({data(l.datalan.date(), "dd/MM/yyyy"), l.numdoc, l.histo, l.deban, l.detpg, dinheiro(l.valor),
                       l.status});
    r->setDataSource(dados);
    const QList<Coluna> colunas{{u"Data"_s, u"datalan"_s, 0, 20},       {u"DOC"_s, u"numdoc"_s, 20, 16},
                                {u"HISTORICO"_s, u"histo"_s, 36, 62},   {u"PORTADOR"_s, u"deban"_s, 98, 30},
                                {u"PAGAMENTO"_s, u"detpg"_s, 128, 27},  {u"VALOR"_s, u"valor"_s, 155, 24, true},
                                {u"STATUS"_s, u"status"_s, 181, 9}};
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 24);
    cab.addLabel({0, 0, 190, 7}, u"RAZONETE"_s).setFont(fonte(12, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 7, 80, 4.5}, u"Emissão: "_s + emissao).setFont(fonte(8));
    cab.addLabel({150, 7, 40, 4.5}, forma == Cabecalho::DoRazao ? paginaNumero() : pagina())
        .setFont(fonte(8))
        .setAlignment(Qt::AlignRight);
    // The caller's period label as it is ("Período de … à …").
    if (forma == Cabecalho::DoRazao) {
        cab.addLabel({0, 11.5, 14, 4.5}, u"Período"_s).setFont(fonte(8));
        cab.addLabel({14, 11.5, 120, 4.5}, periodo).setFont(fonte(8));
    } else {
        cab.addLabel({0, 11.5, 120, 4.5}, periodo).setFont(fonte(8));
    }
    cab.addLabel({0, 15, 190, 4.5}, nomeDaConta).setFont(fonte(8, true));
    titulos(cab, colunas, 19.5);
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    zebrar(det, 190, 4.5);
    campos(det, colunas, 4.5);
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 18);
    // The amounts end at 150 + 29 = 179 mm, the right edge of the "VALOR" column (155 + 24), so
    // the totals line up beneath it.
    const auto linha = [&](double y, const QString &rotulo, Currency v) {
        sum.addLabel({110, y, 40, 4.5}, rotulo).setFont(fonte(8, true));
        sum.addLabel({150, y, 29, 4.5}, v.toString(2)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    };
    // The totals are the ones the statement carries; they are not added up again from the printed
    // lines.
    linha(2, u"Créditos"_s, e.creditos);
    linha(7, u"Débitos"_s, e.debitos);
    linha(12, u"Saldo"_s, e.saldo());
    return r;
}

} // namespace

// The type of the issue date selects the form: a QDate gives the analysis heading, a QDateTime the
// ledger's. Changing the argument's type at a call therefore changes the page heading too.
std::unique_ptr<report::Report> MontarRazonete(const Extrato &e, const QString &periodo, const QString &nomeDaConta,
                                              const QDate &emissao)
{
    return razonete(e, periodo, nomeDaConta, data(emissao, "dd/MM/yyyy"), Cabecalho::DaAnalise);
}

std::unique_ptr<report::Report> MontarRazonete(const Extrato &e, const QString &periodo, const QString &nomeDaConta,
                                              const QDateTime &emissao)
{
    return razonete(e, periodo, nomeDaConta, emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s), Cabecalho::DoRazao);
}

// The monthly and daily prints share one table and one set of money columns; the flags in the
// heading data change only captions, the first columns, the order of the header lines and the
// shading.
std::unique_ptr<report::Report> MontarRelatorioDoFluxo(const FluxoDeCaixa &f, const CabecalhoDaAnalise &c)
{
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    const QString titulo = c.mensal ? u"Análise Financeiro - Mensal"_s : u"Análise Financeiro - Diário"_s;
    r->info().title = titulo;
    auto dados = std::make_shared<TableDataSource>(QStringList{u"c1"_s, u"c2"_s, u"receber"_s, u"pagar"_s,
                                                               u"avista"_s, u"saldo"_s, u"acumulado"_s});
    // In the monthly print a date in March 2024 gives the month text for 3 and "2024"; in the
    // daily print the whole date goes into c1 and c2 stays empty, with no column to show it.
    for (const LinhaDoFluxo &l : f.linhas)
        dados->addRow({c.mensal ? MesDoFluxo(l.data.month()) : data(l.data, "dd/MM/yyyy"),
                       c.mensal ? QString::number(l.data.year()) : QString(), dinheiro(l.aReceber), dinheiro(l.aPagar),
                       dinheiro(l.aVista), dinheiro(l.saldo), dinheiro(l.acumulado)});
    r->setDataSource(dados);
    // Only the captions depend on this flag; the amounts are printed as they come.
    const QString receber = c.consolidado ? u"Recebidas"_s : u"A Receber"_s;
    const QString pagar = c.consolidado ? u"Pagas"_s : u"A Pagar"_s;
    QList<Coluna> colunas;
    // Month and year together take the same 28 mm as the single due date, so the money columns
    // start at 30 in both prints.
    if (c.mensal)
        colunas = {{u"Mes"_s, u"c1"_s, 0, 14}, {u"Ano"_s, u"c2"_s, 14, 14}};
    else
        colunas = {{u"Vencimento"_s, u"c1"_s, 0, 28}};
    colunas << Coluna{receber, u"receber"_s, 30, 26, true} << Coluna{pagar, u"pagar"_s, 58, 26, true}
            << Coluna{u"Avulso"_s, u"avista"_s, 86, 26, true}
            << Coluna{c.mensal ? u"Saldo do Mês"_s : u"Saldo do Dia"_s, u"saldo"_s, 114, 30, true}
            << Coluna{c.mensal ? u"Acumulado do Mês"_s : u"Saldo Acumulado"_s, u"acumulado"_s, 148, 36, true};
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 30);
    cab.addLabel({0, 0, 190, 7}, titulo).setFont(fonte(12, true)).setAlignment(Qt::AlignHCenter);
    // The daily print names the company first, the monthly one the period.
    cab.addLabel({0, c.mensal ? 12.5 : 8, 120, 4.5}, c.empresa).setFont(fonte(8));
    cab.addLabel({0, c.mensal ? 8 : 12.5, 120, 4.5}, c.periodo).setFont(fonte(8));
    cab.addLabel({0, 17, 120, 4.5}, c.emitido).setFont(fonte(8));
    cab.addLabel({150, 17, 40, 4.5}, pagina()).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    titulos(cab, colunas, 24);
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    zebrar(det, 190, 4.5, c.primeiraPrateada);
    campos(det, colunas, 4.5);
    // The accumulated column gets no total: it is headed as a running balance, and adding such
    // balances together would count the same amounts repeatedly.
    Currency receberT, pagarT, avista, saldo;
    for (const LinhaDoFluxo &l : f.linhas) {
        receberT += l.aReceber;
        pagarT += l.aPagar;
        avista += l.aVista;
        saldo += l.saldo;
    }
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 13);
    sum.addLabel({0, 2, 28, 4.5}, u"Totais"_s).setFont(fonte(8, true));
    // Left edges and widths repeat those of the money columns above and must move with them. The
    // first entry spells out std::tuple so that the braced entries after it take its type.
    for (auto [x, w, v] : {std::tuple{30.0, 26.0, receberT}, {58.0, 26.0, pagarT}, {86.0, 26.0, avista},
                           {114.0, 30.0, saldo}})
        sum.addLabel({x, 2, w, 4.5}, v.toString(2)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    sum.addLabel({0, 7.5, 60, 4.5}, u"Sistema Vendrix"_s).setFont(fonte(7));
    return r;
}

// Prints one line per account, with the amount set further right the deeper the account lies, then
// the balance of the top level.
std::unique_ptr<report::Report> MontarRelatorioDoBalancete(const Balancete &b, const CabecalhoDoBalancete &c)
{
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"Balancete - Receitas e Despesas"_s;
    auto dados = std::make_shared<TableDataSource>(QStringList{u"codred"_s, u"CODCTA"_s, u"caDesc"_s, u"a"_s, u"b"_s,
                                                               u"c"_s, u"d"_s, u"e"_s, u"tipo"_s});
    for (const LinhaDoBalancete &l : b.linhas) {
        // Positions 3 to 7 are the depth columns "a" to "e", left empty here; the amount then goes
        // to 3 plus the depth, so depth 0 lands in "a" and depth 2 in "c". There is room for
        // depths 0 to 4 only, as position 8 holds the account type.
        QVariantList v{l.codred, l.codcta, l.descricaoIndentada(), {}, {}, {}, {}, {}, l.tipo};
        // Rounds to cents explicitly before formatting, halves away from zero: 2.345 becomes 2.35
        // and -2.345 becomes -2.35.
        v[3 + l.profundidade()] = l.valor.roundedHalfAwayFromZero(2).toString(2);
        dados->addRow(v);
    }
    r->setDataSource(dados);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 28);
    // Without a logo the space at the left stays blank; the title keeps its place at 35 mm.
    if (!c.logo.isNull())
        cab.addImage({0, 0, 30, 15}).setImage(c.logo);
    cab.addLabel({35, 0, 155, 7}, u"Balancete - Receitas e Despesas"_s).setFont(fonte(12, true));
    cab.addLabel({35, 8, 120, 4.5}, u"Período "_s + c.periodo).setFont(fonte(8));
    cab.addLabel({150, 8, 40, 4.5}, pagina()).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    // Five amount columns of 20 mm run from 90 to 190, the full width between the margins. Only
    // the first has a heading, which stands for them all.
    const QList<Coluna> colunas{{u"Código"_s, u"codred"_s, 0, 14},       {u"Conta"_s, u"CODCTA"_s, 14, 20},
                                {u"Descrição"_s, u"caDesc"_s, 34, 56},   {u"Totalizadores..."_s, u"a"_s, 90, 20},
                                {QString(), u"b"_s, 110, 20},            {QString(), u"c"_s, 130, 20},
                                {QString(), u"d"_s, 150, 20},            {QString(), u"e"_s, 170, 20}};
    titulos(cab, colunas, 22);
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // The depth columns hold the value as text, and nothing in the others.
    campos(det, colunas, 4.5);
    // This has to follow the placing of the fields, since it looks up the labels by their field
    // names.
    for (const char *campo : {"a", "b", "c", "d", "e"})
        if (auto *l = det.control<Label>(QString::fromLatin1(campo)))
            l->setAlignment(Qt::AlignRight);
    // The amounts of synthetic accounts in bold; codes and names plain.
    det.setBeforePrint([](BandEvent &e) {
        // The account type is carried in the table for this test alone and has no column of its
        // own.
        const bool sintetica = e.context.value(u"tipo"_s).toString() == u"S"_s;
        // The one-letter names are exactly the amount columns, hence the length test. The font is
        // set on every row, bold or plain, because the same labels serve all rows and would
        // otherwise keep the bold of an earlier one.
        for (const char *campo : {"codred", "CODCTA", "caDesc", "a", "b", "c", "d", "e"})
            if (auto *l = e.band.control<Label>(QString::fromLatin1(campo)))
                l->setFont(fonte(7, sintetica && qstrlen(campo) == 1));
    });
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 22);
    // The revenues less the expenses of every top-level account, analytic
    // ones included (the cash book holds the expenses as negative amounts).
    Currency saldo;
    // Deeper accounts are left out, as are those marked neither "C" nor "D". Plain addition gives
    // the difference because of the signs: revenues of 1000 and expenses of -400 leave 600. The
    // unrounded amounts are added, not the rounded texts of the rows.
    for (const LinhaDoBalancete &l : b.linhas)
        if (l.profundidade() == 0 && (l.debcred == u"C"_s || l.debcred == u"D"_s))
            saldo += l.valor;
    sum.addLabel({90, 2, 40, 4.5}, u"Saldo"_s).setFont(fonte(8, true));
    sum.addLabel({130, 2, 60, 4.5}, saldo.toString(2)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    sum.addLabel({0, 8, 190, 4.5}, u"Custo Operacional: "_s + c.custoOperacional).setFont(fonte(8));
    sum.addLabel({0, 13, 190, 4.5}, u"Conta Restrita: "_s + c.contaRestrita).setFont(fonte(8));
    // The revenue and expense balance stamps each page; the financial
    // analysis prints the same report without a footer.
    if (c.emissao.isValid())
        rodapeDoSistema(*r, c.emissao);
    return r;
}

} // namespace vx::finance
