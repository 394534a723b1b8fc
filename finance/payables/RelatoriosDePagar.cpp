/*
 * Builds the printed listings of accounts payable: open titles in detail, summaries by supplier,
 * by day and by account, and the bills already paid. Each one starts from novo, which makes the
 * page, the heading and the column titles, then fills a data source row by row while adding up the
 * totals, and ends with a summary band. The simple summaries share detalheESoma; the two listings
 * with group subtotals add their own bands. Rows are printed in the order received, so the caller
 * must sort them to suit the order it asks for.
 */
#include "finance/payables/RelatoriosDePagar.h"

#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "finance/receivables/PecasDeRelatorio.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

using namespace report;
using namespace pecas;

// How a page of a listing tells its printing: the moment in the page
// footer, or the paid bills' way, "Emissão: " and "Página# " in the header
// and no footer.
enum class Impressao { NoRodape, NoCabecalho };

// Makes the page and its heading but no data source or detail, which the caller adds. A largura
// above Largura turns the page to landscape with margins of 8; otherwise it is portrait with
// margins of 10.
std::unique_ptr<Report> novo(const QString &titulo, const CabecalhoDePagar &c, const QList<Coluna> &colunas,
                             double largura = Largura, Impressao impressao = Impressao::NoRodape)
{
    auto r = std::make_unique<Report>(largura > Largura
                                          ? PageSetup::a4(PageSetup::Orientation::Landscape).setMargins(8, 8, 8, 8)
                                          : PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = titulo;
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 26);
    cab.addLabel({0, 0, largura, 5}, c.empresa).setFont(fonte(9, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 5.5, largura, 7}, titulo).setFont(fonte(12, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 13, 25, 4}, u"Período"_s).setFont(fonte(8));
    cab.addLabel({0, 17, 100, 4}, c.periodo).setFont(fonte(8));
    titulos(cab, colunas, 21.5);
    // This way prints the moment and the page number in the header and returns early, which is
    // what leaves the page without a footer.
    if (impressao == Impressao::NoCabecalho) {
        cab.addLabel({largura - 80, 13, 80, 4}, u"Emissão: "_s + c.emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s))
            .setFont(fonte(8))
            .setAlignment(Qt::AlignRight);
        cab.addLabel({largura - 40, 17, 40, 4}, paginaNumero()).setFont(fonte(8)).setAlignment(Qt::AlignRight);
        return r;
    }
    cab.addLabel({largura - 40, 13, 40, 4}, pagina()).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    Band &rod = r->addBand(BandKind::PageFooter, u"rodape"_s, 7);
    rod.addLine({0, 0.5}, {largura, 0.5});
    QFont marca = fonte(7, true);
    marca.setItalic(true);
    rod.addLabel({0, 1.5, 60, 4}, u"Sistema Vendrix"_s).setFont(marca);
    rod.addLabel({largura - 70, 1.5, 70, 4}, u"Impresso em: "_s + c.emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s))
        .setFont(fonte(7))
        .setAlignment(Qt::AlignRight);
    rod.addLine({0, 6}, {largura, 6});
    return r;
}

// Adds a bold label aligned to the right, so a total lines up with a money column when given that
// column's x and width.
Label &total(Band &b, QRectF rect, const QString &texto)
{
    return b.addLabel(rect, texto).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
}

// A one-line-a-row listing over `dados`: its detail band, and the summary
// band under it opened by a rule across the page, given back for the totals.
Band &detalheESoma(Report &r, std::shared_ptr<TableDataSource> dados, const QList<Coluna> &colunas)
{
    r.setDataSource(std::move(dados));
    campos(r.addBand(BandKind::Detail, u"detalhe"_s, 4.2), colunas, 4.2);
    Band &sum = r.addBand(BandKind::Summary, u"totais"_s, 8);
    // The rule is as long as Largura, so this helper suits the portrait listings only.
    sum.addLine({0, 0.5}, {Largura, 0.5});
    return sum;
}

} // namespace

std::unique_ptr<report::Report> MontarRelatorioAnaliticoDePagar(const QList<LinhaDePagar> &linhas,
                                                                FiltroDePagar::Ordem ordem, const CabecalhoDePagar &c)
{
    // The subtotal and total labels further down repeat these positions by hand: 96 and 18 for
    // Valor, 159 and 22 for Total. Moving a column means moving them too.
    const QList<Coluna> colunas{{u"Emp"_s, u"emp"_s, 0, 8},          {u"Título"_s, u"titulo"_s, 8, 20},
                                {u"Parc"_s, u"parc"_s, 28, 10},      {u"Emissão"_s, u"emissao"_s, 38, 13},
                                {u"Fornecedor"_s, u"fornecedor"_s, 51, 45}, {u"Valor"_s, u"valor"_s, 96, 18, true},
                                {u"Banco"_s, u"banco"_s, 115, 12},   {u"Vencto"_s, u"vencto"_s, 127, 13},
                                {u"Vlr Pago"_s, u"pago"_s, 140, 18, true}, {u"Total"_s, u"saldo"_s, 159, 22, true},
                                {u"ST"_s, u"st"_s, 183, 7}};
    auto r = novo(u"Contas a Pagar - Analítico"_s, c, colunas);
    // The last two names are not among the printed columns: obs feeds the second line of a row and
    // grupo decides where a subtotal falls.
    auto dados = std::make_shared<TableDataSource>(
        QStringList{u"emp"_s, u"titulo"_s, u"parc"_s, u"emissao"_s, u"fornecedor"_s, u"valor"_s, u"banco"_s,
                    u"vencto"_s, u"pago"_s, u"saldo"_s, u"st"_s, u"obs"_s, u"grupo"_s});
    Currency valores, pagos, saldos;
    for (const LinhaDePagar &l : linhas) {
        QString grupo;
        // The group key has to follow the order of the rows, or the subtotals would cut across it.
        // Any order without a case of its own groups by due date.
        switch (ordem) {
        case FiltroDePagar::Ordem::Emissao: grupo = l.registro.date().toString(u"dd/MM/yyyy"_s); break;
        case FiltroDePagar::Ordem::Banco: grupo = l.cdpor; break;
        case FiltroDePagar::Ordem::Fornecedor: grupo = QString::number(l.cdfor); break;
        default: grupo = l.ventit.toString(u"dd/MM/yyyy"_s); break;
        }
        // A lone "-" counts as no observation, so it does not open a second line.
        const QString obs = l.obstit.trimmed() == u"-"_s ? QString() : l.obstit.trimmed();
        dados->addRow({l.cdemp, l.cdtit, l.seqtit, data(l.dtreg), l.defor, dinheiro(l.valtit), l.cdpor, data(l.ventit),
                       dinheiro(l.pctit), dinheiro(l.saldo()), l.statit, obs, grupo});
        // The totals are kept as Currency, apart from the row's formatted cells. The amount due is
        // the sum of each title's saldo(), not a difference of the other two totals.
        valores += l.valtit;
        pagos += l.pctit;
        saldos += l.saldo();
    }
    r->setDataSource(dados);
    Group &g = r->addGroup(u"ordem"_s, u"grupo"_s);
    g.header(0.5);
    Band &gf = g.footer(5.5);
    gf.addLabel({120, 0.5, 38, 4}, u"subtotal -->"_s).setFont(fonte(7, true)).setAlignment(Qt::AlignRight);
    // The group adds up the same saldo column that the rows print, under the Total heading.
    gf.addLabel({159, 0.5, 22, 4}, sumText(u"saldo"_s)).setFont(fonte(7, true)).setAlignment(Qt::AlignRight);
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.2);
    campos(det, colunas, 4.2);
    QFont italico = fonte(7);
    italico.setItalic(true);
    // One test serves both the label's visibility and the height of the row, so the two cannot
    // disagree.
    auto temObs = [](const Context &ctx) { return !ctx.value(u"obs"_s).toString().isEmpty(); };
    det.addLabel({8, 4.2, 180, 4}, field(u"obs"_s)).setFont(italico).setVisibleWhen(temObs);
    // A row with an observation takes two lines of 4.2, hence 8.4, and the label sits at y = 4.2
    // on the second. The others shrink to 4.2, which avoids a blank line under them.
    det.setBeforePrint([temObs](BandEvent &e) { e.height = temObs(e.context) ? 8.4 : 4.2; });
    // Room for three lines of totals, at 1.5, 6.5 and 11.5, each with its value under the Valor
    // column.
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 20);
    sum.addLine({0, 0.5}, {Largura, 0.5});
    sum.addLabel({0, 1.5, 40, 4}, inteiro(linhas.size())).setFont(fonte(8, true));
    sum.addLabel({60, 1.5, 35, 4}, u"Total Geral"_s).setFont(fonte(8, true));
    total(sum, {96, 1.5, 18, 4}, valores.toString(2));
    sum.addLabel({60, 6.5, 35, 4}, u"Pago por conta:"_s).setFont(fonte(8, true));
    total(sum, {96, 6.5, 18, 4}, pagos.toString(2));
    sum.addLabel({60, 11.5, 35, 4}, u"Total a Pagar:"_s).setFont(fonte(8, true));
    total(sum, {96, 11.5, 18, 4}, saldos.toString(2));
    return r;
}

std::unique_ptr<report::Report> MontarRelatorioPorFornecedor(const QList<ResumoDeFornecedor> &linhas,
                                                             const CabecalhoDePagar &c)
{
    // The last column has no title; it holds the number of titles of each supplier.
    const QList<Coluna> colunas{{u"Código"_s, u"codigo"_s, 0, 15},   {u"Fornecedor"_s, u"fornecedor"_s, 15, 85},
                                {u"DDD"_s, u"ddd"_s, 100, 10},        {u"Fone"_s, u"fone"_s, 110, 25},
                                {u"Valor Total"_s, u"total"_s, 135, 30, true}, {QString(), u"qtde"_s, 168, 15}};
    auto r = novo(u"Contas a Pagar por Fornecedor"_s, c, colunas);
    auto dados = std::make_shared<TableDataSource>(
        QStringList{u"codigo"_s, u"fornecedor"_s, u"ddd"_s, u"fone"_s, u"total"_s, u"qtde"_s});
    Currency soma;
    qint64 qtde = 0;
    for (const ResumoDeFornecedor &l : linhas) {
        dados->addRow({l.cdfor, l.defor, l.dddfor, l.fonefor, dinheiro(l.principal), l.qtde});
        soma += l.principal;
        qtde += l.qtde;
    }
    Band &sum = detalheESoma(*r, dados, colunas);
    // Two different counts share this line: the number of suppliers here at the left, and the sum
    // of their titles at the right under the untitled column.
    sum.addLabel({0, 1.5, 40, 4}, inteiro(linhas.size())).setFont(fonte(8, true));
    sum.addLabel({100, 1.5, 34, 4}, u"Total a Pagar"_s).setFont(fonte(8, true));
    total(sum, {135, 1.5, 30, 4}, soma.toString(2));
    total(sum, {168, 1.5, 15, 4}, inteiro(qtde));
    return r;
}

std::unique_ptr<report::Report> MontarRelatorioDiarioDePagar(const QList<ResumoDoDia> &linhas, const CabecalhoDePagar &c)
{
    const QList<Coluna> colunas{{u"Vencimento"_s, u"vencimento"_s, 0, 25}, {u"Dia"_s, u"dia"_s, 25, 20},
                                {u"Valor Total"_s, u"total"_s, 45, 35, true}, {u"Títulos"_s, u"qtde"_s, 85, 20}};
    auto r = novo(u"Contas a Pagar - Resumo Diário"_s, c, colunas);
    auto dados = std::make_shared<TableDataSource>(QStringList{u"vencimento"_s, u"dia"_s, u"total"_s, u"qtde"_s});
    // The weekday is written in Brazilian Portuguese whatever the locale of the machine.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    Currency soma;
    qint64 qtde = 0;
    for (const ResumoDoDia &l : linhas) {
        dados->addRow({data(l.ventit, "dd/MM/yyyy"), br.toString(l.ventit, u"ddd"_s), dinheiro(l.principal), l.qtde});
        soma += l.principal;
        qtde += l.qtde;
    }
    Band &sum = detalheESoma(*r, dados, colunas);
    // Counts the days listed; the number of titles is qtde, printed at the right end of the line.
    sum.addLabel({0, 1.5, 25, 4}, inteiro(linhas.size())).setFont(fonte(8, true));
    sum.addLabel({25, 1.5, 20, 4}, u"Total a Pagar"_s).setFont(fonte(8, true));
    total(sum, {45, 1.5, 35, 4}, soma.toString(2));
    total(sum, {85, 1.5, 20, 4}, inteiro(qtde));
    return r;
}

// The caller gives the title, so one layout can serve more than one classification.
std::unique_ptr<report::Report> MontarRelatorioDeClassificacao(const QList<ContaDoResumo> &linhas,
                                                               const CabecalhoDePagar &c, const QString &titulo)
{
    const QList<Coluna> colunas{{u"Código"_s, u"codigo"_s, 0, 18}, {u"Conta"_s, u"conta"_s, 18, 30},
                                {u"Descrição"_s, u"descricao"_s, 48, 90}, {u"Valor Total"_s, u"valor"_s, 140, 35, true}};
    auto r = novo(titulo, c, colunas);
    auto dados = std::make_shared<TableDataSource>(QStringList{u"codigo"_s, u"conta"_s, u"descricao"_s, u"valor"_s});
    Currency soma;
    for (const ContaDoResumo &l : linhas) {
        dados->addRow({l.codred, l.codcta, l.decta, dinheiro(l.valor)});
        // Every account prints its value, but only those of tipo "A" enter the total. With 300 and
        // 500 of tipo "A" and a row of 800 of another tipo, the total is 800, not 1600.
        if (l.tipo == u"A"_s)
            soma += l.valor;
    }
    Band &sum = detalheESoma(*r, dados, colunas);
    // This count takes in all the rows, whatever their tipo, unlike the total beside it.
    sum.addLabel({0, 1.5, 25, 4}, inteiro(linhas.size())).setFont(fonte(8, true));
    sum.addLabel({100, 1.5, 38, 4}, u"Total a Pagar"_s).setFont(fonte(8, true));
    total(sum, {140, 1.5, 35, 4}, soma.toString(2));
    return r;
}

std::unique_ptr<report::Report> MontarRelatorioDeContasPagas(const QList<PagamentoListado> &linhas,
                                                             FiltroDePagas::Ordem ordem, const CabecalhoDePagar &c)
{
    // The width of A4 landscape, 297, less the two margins of 8 that novo sets for a wide page.
    const double largura = 281;
    const QList<Coluna> colunas{{u"Emp"_s, u"emp"_s, 0, 8},           {u"Baixa"_s, u"baixa"_s, 8, 14},
                                {u"Título"_s, u"titulo"_s, 22, 26},   {u"Fornecedor"_s, u"fornecedor"_s, 48, 60},
                                {u"Vencto"_s, u"vencto"_s, 108, 14},  {u"Vlr Título"_s, u"valtit"_s, 122, 20, true},
                                {u"Vlr Pago"_s, u"valor"_s, 143, 20, true}, {u"Pagamento"_s, u"pagamento"_s, 165, 30},
                                {u"Portador/Banco"_s, u"portador"_s, 196, 30}, {u"Observações"_s, u"obs"_s, 227, 54}};
    auto r = novo(u"CONTAS PAGAS"_s, c, colunas, largura, Impressao::NoCabecalho);
    // Replaces the title novo stored in the report's information; the heading printed on the page
    // stays "CONTAS PAGAS".
    r->info().title = u"Relatório Contas Pagas"_s;
    auto dados = std::make_shared<TableDataSource>(QStringList{u"emp"_s, u"baixa"_s, u"titulo"_s, u"fornecedor"_s,
                                                               u"vencto"_s, u"valtit"_s, u"valor"_s, u"pagamento"_s,
                                                               u"portador"_s, u"obs"_s, u"grupo"_s});
    Currency soma;
    for (const PagamentoListado &p : linhas) {
        // Any order other than due date or supplier groups by the day of the settlement. Its time
        // is dropped, so payments at 09:00 and 17:00 of one day share a subtotal.
        const QString grupo = ordem == FiltroDePagas::Ordem::Vencimento   ? data(p.ventit, "dd/MM/yyyy")
                              : ordem == FiltroDePagas::Ordem::Fornecedor ? p.defor
                                                                          : data(p.dtbai.date(), "dd/MM/yyyy");
        dados->addRow({p.cdemp, data(p.dtbai.date()), p.titulo(), p.defor, data(p.ventit), dinheiro(p.valtit),
                       dinheiro(p.valor), p.detpg, p.deban, p.obstit, grupo});
        // The total is of what was paid, valor, not of the face value in valtit.
        soma += p.valor;
    }
    r->setDataSource(dados);
    Group &g = r->addGroup(u"ordem"_s, u"grupo"_s);
    g.header(0.5);
    // The subtotal stands without a caption, at the x and width of the Vlr Pago column.
    g.footer(5.5).addLabel({143, 0.5, 20, 4}, sumText(u"valor"_s)).setFont(fonte(7, true)).setAlignment(Qt::AlignRight);
    campos(r->addBand(BandKind::Detail, u"detalhe"_s, 4.2), colunas, 4.2);
    // Built here instead of through detalheESoma because the rule has to cross the full 281 of the
    // landscape page.
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 8);
    sum.addLine({0, 0.5}, {largura, 0.5});
    sum.addLabel({100, 1.5, 42, 4}, u"TOTAL -- >"_s).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    total(sum, {143, 1.5, 20, 4}, soma.toString(2));
    QFont marca = fonte(7, true);
    marca.setItalic(true);
    // The system's name closes the report here, since this layout has no page footer to carry it.
    sum.addLabel({largura - 60, 1.5, 60, 4}, u"Sistema Vendrix"_s).setFont(marca).setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::finance
