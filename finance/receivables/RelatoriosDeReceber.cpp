/*
 * Builds four receivables printouts from lists and totals that the caller has already worked out;
 * nothing is queried or sorted here, so rows print in the order given. The detailed report is only
 * translated into row and header structures and handed to MontarRelatorioDeReceber. The other
 * three fill a TableDataSource with one row per line and then add bands whose labels refer to its
 * fields by name. The values of a row must therefore stand in the same order as the field names
 * given to the source, and the names used by the columns must match them exactly.
 */
#include "finance/receivables/RelatoriosDeReceber.h"

#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "finance/receivables/PecasDeRelatorio.h"
#include "finance/receivables/RelatorioDeContasAReceber.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

using namespace report;
using namespace pecas;

// `largura` is the printable width in millimetres and must fit the page set up by the caller:
// portrait A4 with margins of 10 leaves 210 - 20 = 190, landscape with margins of 8 leaves 297 -
// 16 = 281. Labels on the right are placed back from it, so with 190 the page number starts at 150
// and ends at the margin.
void cabecalhoERodape(Report &r, const QString &titulo, const CabecalhoDeReceber &c, const QList<Coluna> &colunas,
                      double largura)
{
    Band &cab = r.addBand(BandKind::PageHeader, u"cabecalho"_s, 20);
    cab.addLabel({0, 0, 90, 5}, c.empresa).setFont(fonte(8));
    cab.addLabel({0, 5, largura, 7}, titulo).setFont(fonte(12, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({largura - 40, 0, 40, 5}, pagina()).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 11, 120, 4}, u"Período "_s + c.periodo).setFont(fonte(8));
    // The column titles start at 15.5, below the period line that ends at 15, and have to fit in
    // what is left of the band's 20.
    titulos(cab, colunas, 15.5);
    Band &rod = r.addBand(BandKind::PageFooter, u"rodape"_s, 6);
    rod.addLabel({0, 1, 80, 4}, u"Impresso em: "_s + c.emissao.toString(u"dd/MM/yyyy HH:mm"_s)).setFont(fonte(7));
    rod.addLabel({largura - 60, 1, 60, 4}, c.produto).setFont(fonte(7)).setAlignment(Qt::AlignRight);
}

void detalhe(Report &r, const QList<Coluna> &colunas)
{
    // The height goes both to the band and to its fields, so the two have to be changed together.
    campos(r.addBand(BandKind::Detail, u"detalhe"_s, 4.2), colunas, 4.2);
}

} // namespace

// Copies each line of the list into a row of the receivables report, gives it the group key that
// suits `ordem`, and leaves the layout to MontarRelatorioDeReceber. The totals are taken from
// `totais` and not added up again from the rows, so the caller must pass totals that belong to the
// same list.
std::unique_ptr<report::Report> MontarRelatorioDetalhado(const QList<LinhaDaConsulta> &linhas,
                                                        const TotaisDaConsulta &totais, FiltroDaConsulta::Ordem ordem,
                                                        bool detalhado, const CabecalhoDeReceber &c)
{
    QList<LinhaDoRelatorioDeReceber> impressas;
    impressas.reserve(linhas.size());
    for (const LinhaDaConsulta &l : linhas) {
        LinhaDoRelatorioDeReceber i;
        i.codemp = QString::number(l.codemp);
        i.cliente = l.cliente;
        i.titulo = l.titulo();
        i.dtreg = l.dtreg.date();
        i.numnf = l.numnf;
        i.detpg = l.detpg;
        i.deban = l.deban;
        i.valtit = l.valtit;
        i.ventit = l.ventit;
        i.dias = l.dias;
        i.jurmul = l.jurMul();
        i.custas = l.custas;
        i.vldesc = l.vldesc;
        i.pctit = l.pctit;
        i.saldo = l.saldo;
        i.statit = l.statit;
        i.deven = l.deven;
        i.fonecli = l.fonecli;
        i.obstit = l.obstit;
        // The groups follow the list's order.
        switch (ordem) {
        // The key is the due date as text: titles due on 5 March 2024 all get "05/03/2024".
        case FiltroDaConsulta::Ordem::Vencto:
            i.grupo = data(l.ventit, "dd/MM/yyyy");
            break;
        // Only the date part of dtreg enters the key, so titles registered at different hours of
        // one day share a group.
        case FiltroDaConsulta::Ordem::Emissao:
            i.grupo = data(l.dtreg.date(), "dd/MM/yyyy");
            break;
        case FiltroDaConsulta::Ordem::Cliente:
            // The key joins the customer and the title's value, so two titles of one customer
            // share it only when their values are equal too. The control character between them
            // keeps the parts apart: without it "Loja1" with 50 and "Loja" with 150 would both
            // begin "Loja150".
            i.grupo = l.cliente + u'\x1f' + l.valtit.toInvariantString();
            break;
        case FiltroDaConsulta::Ordem::Portador:
            i.grupo = l.deban;
            break;
        }
        impressas << i;
    }
    RelatorioDeReceber r;
    r.produto = c.produto;
    r.emissao = c.emissao;
    r.periodo = c.periodo;
    r.empresa = c.empresa;
    r.detalhado = detalhado;
    r.totalValor = totais.valorListado.toString(2);
    // Without `detalhado` these four texts stay as constructed, while the listed value and the
    // totals with and without interest are set in both modes.
    if (detalhado) {
        r.totalDesc = totais.descontos.toString(2);
        // Interest and fines share one total: 10.00 of interest and 2.50 of fines print as a
        // single 12.50.
        r.totalJurosMultas = (totais.juros + totais.multas).toString(2);
        r.totalCustas = totais.custas.toString(2);
        r.totalRecebido = totais.recebido().toString(2);
    }
    // The list's value boxes "Calculado" and "Normal".
    r.totalComJuros = totais.calculado.toString(2);
    r.totalSemJuros = totais.normal.toString(2);
    return MontarRelatorioDeReceber(impressas, r);
}

// Makes one group per due date. `linhas` must arrive with equal due dates next to each other,
// because both the carrying back of the running total and the group look at neighbouring rows and
// nothing here sorts them.
std::unique_ptr<report::Report> MontarRelatorioPorVencimento(const QList<LinhaDaConsulta> &linhas, const QString &periodo)
{
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"CONTAS A RECEBER POR DIA"_s;
    auto dados = std::make_shared<TableDataSource>(QStringList{u"dtreg"_s, u"ventit"_s, u"Titulo"_s, u"ValTit"_s,
                                                               u"detpg"_s, u"acumulado"_s});
    // The running total at the end of each row's date, so the date's
    // footer reads it from any of its rows.
    QList<Currency> acumulados;
    Currency acumulado;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        acumulado += linhas[i].valtit;
        acumulados << acumulado;
    }
    // Goes from the end to the start so that a date's last total reaches all its rows, however
    // many there are. With 100 and 50 due on the 5th and 30 on the 6th, the totals 100, 150, 180
    // become 150, 150, 180. Going forward would move each total back by one row only. For an empty
    // list i starts at -1 and the loop does not run.
    for (qsizetype i = linhas.size() - 1; i > 0; --i)
        if (linhas[i - 1].ventit == linhas[i].ventit)
            acumulados[i - 1] = acumulados[i];
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const LinhaDaConsulta &l = linhas[i];
        // The sixth value, the running total, belongs to no column; only the group footer prints
        // it.
        dados->addRow({data(l.dtreg.date(), "dd/MM/yyyy"), data(l.ventit, "dd/MM/yyyy"), l.titulo(), dinheiro(l.valtit),
                       l.detpg, dinheiro(acumulados[i])});
    }
    r->setDataSource(dados);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 20);
    cab.addLabel({0, 0, 190, 7}, u"CONTAS A RECEBER POR DIA"_s).setFont(fonte(12, true)).setAlignment(Qt::AlignHCenter);
    cab.addLabel({0, 8, 120, 5}, u"Periodo: "_s + periodo).setFont(fonte(8));
    cab.addLabel({150, 8, 40, 5}, pagina()).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    // Each entry gives title, field, left edge and width, then whether it is money; money totals
    // in this file are aligned right. The last column ends at 120 + 70 = 190, the printable width.
    const QList<Coluna> colunas{{u"Emissão"_s, u"dtreg"_s, 0, 25},
                                {u"Vencto"_s, u"ventit"_s, 25, 25},
                                {u"Documento"_s, u"Titulo"_s, 50, 35},
                                {u"Valor"_s, u"ValTit"_s, 85, 30, true},
                                {u"Tipo de Pagamento"_s, u"detpg"_s, 120, 70}};
    titulos(cab, colunas, 15, 8);
    Group &g = r->addGroup(u"data"_s, u"ventit"_s);
    Band &gh = g.header(6);
    gh.addLabel({0, 1, 15, 4.5}, u"DATA"_s).setFont(fonte(8, true));
    gh.addLabel({15, 1, 40, 4.5}, field(u"ventit"_s)).setFont(fonte(8, true));
    Band &gf = g.footer(11);
    gf.addLabel({50, 1, 35, 4.5}, u"TOTAL"_s).setFont(fonte(8, true));
    gf.addLabel({85, 1, 30, 4.5}, sumText(u"ValTit"_s)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    gf.addLabel({50, 5.5, 35, 4.5}, u"ACUMULADO"_s).setFont(fonte(8, true));
    // Printed as it stands and not summed, since every row of the date already holds the full
    // figure: in a date with two rows at 150, a sum would show 300.
    gf.addLabel({85, 5.5, 30, 4.5}, moeda(u"acumulado"_s)).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    detalhe(*r, colunas);
    return r;
}

// One layout serves five summaries: `t.tipo` picks the title and columns first and the contents of
// each row later. The fields c1, c2 and c5 change meaning with the type, so a change in one switch
// needs the matching change in the other.
std::unique_ptr<report::Report> MontarRelatorioDeResumo(const TabelaDeResumo &t, const CabecalhoDeReceber &c)
{
    auto r = std::make_unique<Report>(PageSetup::a4().setMargins(10, 10, 10, 10));
    QString titulo;
    QList<Coluna> colunas;
    // This local list hides the helper campos() within the function, which is why the fields are
    // laid out through detalhe().
    QStringList campos{u"c1"_s, u"c2"_s, u"total"_s, u"qtde"_s, u"c5"_s};
    switch (t.tipo) {
    case TipoDeResumo::Vendedor:
        titulo = u"Contas a Receber por Vendedor"_s;
        colunas = {{u"Código"_s, u"c1"_s, 0, 20}, {u"Vendedor"_s, u"c2"_s, 20, 80}, {u"Títulos"_s, u"qtde"_s, 100, 20},
                   {u"Valor Total"_s, u"total"_s, 120, 35, true}, {u"+ Antigo"_s, u"c5"_s, 160, 30}};
        break;
    case TipoDeResumo::Mensal:
        titulo = u"Contas a Receber - Resumo Mensal"_s;
        colunas = {{u"Mês"_s, u"c1"_s, 0, 40}, {u"Ano"_s, u"c2"_s, 40, 20}, {u"Valor Total"_s, u"total"_s, 60, 40, true},
                   {u"Títulos"_s, u"qtde"_s, 110, 20}};
        break;
    case TipoDeResumo::Diario:
        titulo = u"Contas a Receber - Resumo Diário"_s;
        colunas = {{u"Data"_s, u"c1"_s, 0, 25}, {u"Dia"_s, u"c2"_s, 25, 20}, {u"Valor Total"_s, u"total"_s, 45, 40, true},
                   {u"Títulos"_s, u"qtde"_s, 95, 20}, {u"Nº Clientes"_s, u"c5"_s, 120, 25}};
        break;
    case TipoDeResumo::Clientes:
        titulo = u"Contas a Receber por Clientes"_s;
        colunas = {{u"Código"_s, u"c1"_s, 0, 20}, {u"Cliente"_s, u"c2"_s, 20, 90},
                   {u"Valor Total"_s, u"total"_s, 110, 40, true}, {u"Títulos"_s, u"qtde"_s, 160, 20}};
        break;
    case TipoDeResumo::Portador:
        titulo = u"Contas a Receber por Portador"_s;
        colunas = {{u"Código"_s, u"c1"_s, 0, 20}, {u"Portador"_s, u"c2"_s, 20, 90},
                   {u"Valor Total"_s, u"total"_s, 110, 40, true}, {u"Títulos"_s, u"qtde"_s, 160, 20}};
        break;
    }
    r->info().title = titulo;
    auto dados = std::make_shared<TableDataSource>(campos);
    // Adds up the customer counts of the rows and is printed only by the daily summary. Days with
    // 3 and 2 customers give 5, whether or not the same customer appears on both.
    qint64 clientes = 0;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const LinhaDeResumo &l : t.linhas) {
        clientes += l.clientes;
        switch (t.tipo) {
        case TipoDeResumo::Vendedor:
            dados->addRow({l.codigo, l.nome, dinheiro(l.total), l.qtde, data(l.data)});
            break;
        case TipoDeResumo::Mensal:
            // The monthly summary has no column for c5; the empty text only fills the fifth place
            // of the row.
            dados->addRow({l.nome, l.ano, dinheiro(l.total), l.qtde, QString()});
            break;
        case TipoDeResumo::Diario:
            // The weekday comes from the Brazilian Portuguese locale made above, so it does not
            // change with the system's language.
            dados->addRow({data(l.data, "dd/MM/yyyy"), br.toString(l.data, u"ddd"_s), dinheiro(l.total), l.qtde, l.clientes});
            break;
        case TipoDeResumo::Clientes:
        case TipoDeResumo::Portador:
            dados->addRow({l.codigo, l.nome, dinheiro(l.total), l.qtde, QString()});
            break;
        }
    }
    r->setDataSource(dados);
    cabecalhoERodape(*r, titulo, c, colunas, 190);
    detalhe(*r, colunas);
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 10);
    // The number in brackets counts the summary's rows, not the titles: 12 salespeople give
    // "(12)", while the number of titles goes under its own column.
    sum.addLabel({0, 2, 60, 5}, u"Total a Receber (%1)"_s.arg(t.linhas.size())).setFont(fonte(8, true));
    // Each total takes the position and width of its column, so it follows when a layout above is
    // changed. Columns without a total leave `valor` empty and get no label.
    for (const Coluna &col : colunas) {
        QString valor;
        // The money total and the number of titles come ready in the table; of the printed totals
        // only the customer count is summed here.
        if (col.campo == u"total"_s)
            valor = t.normal.toString(2);
        else if (col.campo == u"qtde"_s)
            valor = QString::number(t.titulos);
        else if (col.campo == u"c5"_s && t.tipo == TipoDeResumo::Diario)
            valor = QString::number(clientes);
        if (!valor.isEmpty())
            sum.addLabel({col.x, 2, col.w, 5}, valor)
                .setFont(fonte(8, true))
                .setAlignment(col.dinheiro ? Qt::AlignRight : Qt::AlignLeft);
    }
    return r;
}

// Prints titles and cheques in one landscape list. The first block of totals is summed from the
// rows, the second is taken ready from `d`, and the third lists the holders in the order received.
std::unique_ptr<report::Report> MontarRelatorioSimplificado(const TitulosECheques &d,
                                                           const QList<TotalPorPortador> &portadores,
                                                           const CabecalhoDeReceber &c)
{
    auto r = std::make_unique<Report>(PageSetup::a4(PageSetup::Orientation::Landscape).setMargins(8, 8, 8, 8));
    const QString titulo = u"RELATÓRIO DE CONTAS A RECEBER SIMPLIFICADO"_s;
    r->info().title = titulo;
    auto dados = std::make_shared<TableDataSource>(QStringList{u"decli"_s, u"Titulo"_s, u"Sequencia"_s, u"emissao"_s,
                                                               u"Valor"_s, u"vencimento"_s, u"Porconta"_s,
                                                               u"TotalCh"_s, u"banco"_s, u"status"_s});
    Currency baixado, receber, geral;
    for (const LinhaTituloCheque &l : d.linhas) {
        // The status fills no column; it is there for the handler that chooses the customer's font
        // before a row prints.
        dados->addRow({l.decli, l.documento, l.sequencia, data(l.emissao.date()), dinheiro(l.valor), data(l.vencimento),
                       dinheiro(l.porConta), dinheiro(l.saldo()), l.banco, l.status});
        baixado += l.porConta;
        receber += l.saldo();
        // The grand total is summed from the full values, not from A and B. It equals A+B as long
        // as saldo() is the value less porConta: 100 with 30 paid on account adds 30, 70 and 100.
        geral += l.valor;
    }
    r->setDataSource(dados);
    const QList<Coluna> colunas{
        {u"Cliente"_s, u"decli"_s, 0, 70},        {u"Documento"_s, u"Titulo"_s, 70, 25},
        {u"Seq"_s, u"Sequencia"_s, 95, 10},       {u"Emissão"_s, u"emissao"_s, 105, 16},
        {u"Valor"_s, u"Valor"_s, 121, 24, true},  {u"Vencto"_s, u"vencimento"_s, 148, 16},
        {u"Por Conta"_s, u"Porconta"_s, 164, 24, true}, {u"Saldo"_s, u"TotalCh"_s, 188, 24, true},
        {u"Portador"_s, u"banco"_s, 216, 50},
    };
    cabecalhoERodape(*r, titulo, c, colunas, 281);
    Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.2);
    campos(det, colunas, 4.2);
    // A returned cheque's customer in bold.
    det.setBeforePrint([](BandEvent &e) {
        // The font is set for both outcomes, bold for "D" and plain for the rest, so that a row
        // does not depend on what the row before it left on the label. If no label has that name,
        // nothing is changed.
        if (auto *l = e.band.control<Label>(u"decli"_s))
            l->setFont(fonte(7, e.context.value(u"status"_s).toString() == u"D"_s));
    });
    Band &sum = r->addBand(BandKind::Summary, u"totais"_s, 44);
    // A block takes 45 for the caption and 30 for the amount, 75 in all, so those at 0, 90 and 180
    // do not touch and the last ends at 255 of the 281 available.
    const auto linha = [&](double x, double y, const QString &rotulo, const QString &valor) {
        sum.addLabel({x, y, 45, 4.5}, rotulo).setFont(fonte(8));
        sum.addLabel({x + 45, y, 30, 4.5}, valor).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    };
    linha(0, 2, u"Baixado (A)"_s, baixado.toString(2));
    linha(0, 7, u"Receber (B)"_s, receber.toString(2));
    linha(0, 12, u"Total Geral (A+B)"_s, geral.toString(2));
    linha(90, 2, u"Cheques - Em aberto"_s, d.chequesAbertos.toString(2));
    linha(90, 7, u"Devolvidos"_s, d.devolvidos.toString(2));
    linha(90, 12, u"Títulos"_s, d.aReceber.toString(2));
    // At most six holders are printed, at heights 2, 7 and so on to 27; the sixth ends at 31.5,
    // within the band's 44. Later ones are left out, so their order in the list decides which
    // appear.
    for (qsizetype i = 0; i < portadores.size() && i < 6; ++i)
        linha(180, 2 + 5 * double(i), portadores[i].banco, portadores[i].total.toString(2));
    return r;
}

} // namespace vx::finance
