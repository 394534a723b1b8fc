/*
 * Turns the rows of the cancellation list into printable documents, one function for each of its
 * tabs. Three of them describe header, columns and totals in an Impresso and hand it to Montar
 * with the rows; the receivables one fills the finance module's own report and adds up the totals
 * itself. Columns and sums find their values by the lower-case field names that the list's readers
 * give the rows, so a field renamed in a query there must be renamed here too. The rows are
 * neither filtered nor sorted again here.
 */
#include "sales/reports/ImpressosDosCancelamentos.h"

#include "core/report/Report.h"
#include "finance/receivables/RelatorioDeContasAReceber.h"
#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

using namespace vx::report;

namespace {

using namespace colunas;
using F = FormatoDaColuna;

// Blanks around the name are removed, and a name made of blanks counts as no company.
QString empresa(const CabecalhoDosCancelamentos &c)
{
    return u"Empresa: "_s + (c.empresa.trimmed().isEmpty() ? u"TODAS"_s : c.empresa.trimmed());
}

// The count is taken while the printout is being described and passed on as ready text, with
// thousands separated: 1500 reads "1.500".
TextFn contagem(const ListaDeCancelados &l)
{
    return Fixo(TextoDaContagem(l.linhas.size()));
}

} // namespace

// Expects the rows of PedidosCancelados. Its query also selects tpven_v, which this printout shows
// although the screen has no column for it.
Document ImprimirPedidosCancelados(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c)
{
    Impresso imp;
    imp.cabecalho = {u"Sistema Vendrix - Dudazovar Comercial"_s, u"Relatório Geral de Pedidos Cancelados"_s, empresa(c),
                     u"Período de: "_s + c.de + u" à "_s + c.ate};
    // The two numbers are a column's start and width: Vendedor starts at 17 and takes 24, ending
    // at 41, just before Cliente at 42. Widening one column means moving those after it.
    imp.colunas = {{u"Data"_s, u"emisven_v"_s, 0, 16, F::Data},      {u"Vendedor"_s, u"deven"_s, 17, 24},
                   {u"Cliente"_s, u"decli"_s, 42, 40},               {u"Nr Venda"_s, u"nrven_v"_s, 83, 14},
                   {u"Nr NF/CF"_s, u"nrnfven_v"_s, 98, 14},          {u"Pagamento"_s, u"defpg"_s, 113, 22},
                   {u"Tipo"_s, u"detpg"_s, 136, 16},                 {u"O.C"_s, u"nrpedcli_v"_s, 153, 10},
                   {u"Valor"_s, u"totven_v"_s, 163, 18, F::Moeda},   {u"TIP"_s, u"tpven_v"_s, 182, 7},
                   {u"ST"_s, u"status_v"_s, 189, 5}};
    // The cancelled total comes ready in the header data, while the sums run over the rows.
    // totpro_v and vdesc_v are summed here without having a printed column.
    imp.totais = {{u"Nr. Vendas"_s, contagem(l), 0},
                  {u"Cancelados"_s, Fixo(c.cancelados.toString(2)), 100},
                  {u"Total Produtos"_s, Soma(u"totpro_v"_s), 0},
                  {u"Total Descontos"_s, Soma(u"vdesc_v"_s), 100},
                  {u"Efetivados"_s, Soma(u"totven_v"_s), 0}};
    return Montar(imp, l.linhas, c.emissao);
}

Document ImprimirNotasCanceladas(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c)
{
    Impresso imp;
    // The columns reach 267 + 14 = 281, against 189 + 5 = 194 for the cancelled orders, so they
    // need the wider page.
    imp.orientacao = PageSetup::Orientation::Landscape;
    imp.cabecalho = {QString(), u"Relatório de Notas Fiscais Canceladas"_s, empresa(c),
                     u"Período de: "_s + c.de + u" à "_s + c.ate};
    imp.rotuloDaPagina = u"Página : "_s;
    imp.rotuloDaEmissao = u"Impresso em: "_s;
    // vlpro, vldes and peso are not on the screen's list; NotasCanceladas names them apart so that
    // they too arrive as exact amounts.
    imp.colunas = {{u"Emissão"_s, u"emis"_s, 0, 14, F::Data},       {u"Nota"_s, u"numnf"_s, 15, 12},
                   {u"Série"_s, u"serie"_s, 28, 8},                 {u"Pedido"_s, u"nrven"_s, 37, 12},
                   {u"Cliente"_s, u"decli"_s, 50, 50},              {u"Produtos"_s, u"vlpro"_s, 101, 18, F::Moeda},
                   {u"Desconto"_s, u"vldes"_s, 120, 16, F::Moeda},  {u"Total"_s, u"vlnf"_s, 137, 18, F::Moeda},
                   {u"Marg%"_s, u"margem"_s, 156, 12, F::Numero},   {u"Pagto"_s, u"defpg"_s, 169, 22},
                   {u"Tipo"_s, u"detpg"_s, 192, 16},                {u"Peso Kg"_s, u"peso"_s, 209, 14, F::Moeda},
                   {u"CFOP"_s, u"cfop"_s, 224, 10},                 {u"Base Calc"_s, u"base"_s, 235, 16, F::Moeda},
                   {u"ICMS"_s, u"icms"_s, 252, 14, F::Moeda},       {u"Status"_s, u"st"_s, 267, 14}};
    // Weight, base and tax sum as ",0.##"; the amounts as money.
    imp.totais = {{u"Nº de Notas   "_s, contagem(l), 0},        {u"Produtos"_s, Soma(u"vlpro"_s), 140},
                  {u"Desconto"_s, Soma(u"vldes"_s), 0},           {u"Total"_s, Soma(u"vlnf"_s), 140},
                  {u"Peso Kg"_s, SomaDecimal(u"peso"_s), 0},      {u"Base Calc"_s, SomaDecimal(u"base"_s), 140},
                  {u"ICMS"_s, SomaDecimal(u"icms"_s), 0}};
    imp.rodape = u"Sistema Vendrix"_s;
    return Montar(imp, l.linhas, c.emissao);
}

// Expects rows that went through ReceberCancelados, which adds titulo, dias, jurmul and saldo to
// the queried fields.
Document ImprimirReceberCancelados(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c)
{
    // Amounts travel in the rows as invariant text. A missing or unreadable one counts as zero, so
    // it neither stops the report nor changes a total.
    const auto dinheiro = [](const QVariantMap &linha, const QString &campo) {
        return Currency::parseInvariant(linha.value(campo).toString()).value_or(Currency());
    };
    QList<finance::LinhaDoRelatorioDeReceber> linhas;
    Currency valor, jurosMultas, custas, descontos, recebido, comJuros, semJuros;
    qsizetype cancelados = 0;
    // One pass copies a row into the finance type and adds it to the totals, so the totals cover
    // exactly the printed lines.
    for (const QVariantMap &m : l.linhas) {
        finance::LinhaDoRelatorioDeReceber i;
        i.codemp = m.value(u"codemp"_s).toString();
        i.cliente = m.value(u"cliente"_s).toString();
        i.titulo = m.value(u"titulo"_s).toString();
        // A missing date gives an invalid QDate here, and likewise for the due date below.
        i.dtreg = m.value(u"dtreg"_s).toDateTime().date();
        i.numnf = m.value(u"numnf"_s).toString();
        i.detpg = m.value(u"detpg"_s).toString();
        i.deban = m.value(u"deban"_s).toString();
        i.valtit = dinheiro(m, u"valtit"_s);
        i.ventit = m.value(u"ventit"_s).toDateTime().date();
        i.dias = m.value(u"dias"_s).toLongLong();
        i.jurmul = dinheiro(m, u"jurmul"_s);
        i.custas = dinheiro(m, u"custas"_s);
        i.vldesc = dinheiro(m, u"vldesc"_s);
        i.pctit = dinheiro(m, u"pctit"_s);
        i.saldo = dinheiro(m, u"saldo"_s);
        i.statit = m.value(u"statit"_s).toString();
        // ReceberCancelados selects titles with statit 'C' alone, so for its rows this equals the
        // number of lines.
        if (i.statit == u"C")
            ++cancelados;
        valor += i.valtit;
        jurosMultas += i.jurmul;
        custas += i.custas;
        descontos += i.vldesc;
        recebido += i.pctit;
        // The totals with and without interest over every row.
        comJuros += i.saldo;
        // With 100 of value, 30 received and 5 of interest and fine, saldo is 75 and goes to
        // comJuros, while semJuros gets 70.
        semJuros += i.valtit - i.pctit;
        linhas << i;
    }
    finance::RelatorioDeReceber r;
    r.produto = u"Sistema Vendrix - Dudazovar Comercial"_s;
    r.titulo = u"RELATÓRIO DE CONTAS A RECEBER CANCELADAS"_s;
    r.emissao = c.emissao;
    r.periodo = c.de + u" - "_s + c.ate;
    // Each due date sums its value, received and balance.
    r.rotuloDoGrupo.clear();
    r.somasDoGrupo = {u"valtit"_s, u"pctit"_s, u"saldo"_s};
    r.totalValor = valor.toString(2);
    r.totalJurosMultas = jurosMultas.toString(2);
    r.totalCustas = custas.toString(2);
    r.totalDesc = descontos.toString(2);
    r.totalRecebido = recebido.toString(2);
    r.totalComJuros = comJuros.toString(2);
    r.totalSemJuros = semJuros.toString(2);
    r.notas = {u"Vendrix Software"_s, u"Títulos Canc.: "_s + TextoDaContagem(cancelados)};
    return finance::MontarRelatorioDeReceber(linhas, r)->build();
}

// This header has no company line; the Emp column tells the rows' companies apart.
Document ImprimirPagarCancelados(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c)
{
    Impresso imp;
    imp.cabecalho = {u"Sistema Vendrix - Dudazovar Comercial"_s, u"Contas a Pagar - Canceladas"_s, u"Período"_s,
                     c.de + u" - "_s + c.ate};
    // The moment of printing goes in the page footer only.
    imp.rotuloDaPagina = u"Página:  "_s;
    imp.emissaoNoCabecalho = false;
    imp.colunas = {{u"Emp"_s, u"cdemp"_s, 0, 8},                  {u"Título"_s, u"cdtit"_s, 9, 16},
                   {u"Parc"_s, u"seqtit"_s, 26, 9},               {u"Emissão"_s, u"dtreg"_s, 36, 14, F::Data},
                   {u"Fornecedor"_s, u"defor"_s, 51, 50},        {u"Valor"_s, u"valtit"_s, 102, 17, F::Moeda},
                   {u"Banco"_s, u"cdpor"_s, 120, 10},             {u"Vencto"_s, u"ventit"_s, 131, 14, F::Data},
                   {u"Vlr Pago"_s, u"pctit"_s, 146, 16, F::Moeda}, {u"Total"_s, u"saldo"_s, 163, 20, F::Moeda},
                   {u"ST"_s, u"statit"_s, 185, 8}};
    // The title's notes have no column of their own among those above.
    imp.segundaLinha = u"obstit"_s;
    // Grouping by due date fits the order of the rows: PagarCancelados sorts by ventit first, so
    // equal dates stand together and share one subtotal.
    imp.grupo = u"ventit"_s;
    imp.rotuloDoGrupo = u"subtotal -->"_s;
    imp.somasDoGrupo = {{u"saldo"_s, 161}};
    // saldo already holds interest and fine, so Total a Pagar can exceed Total Geral less the
    // amount paid: 100 of value, 30 paid and 5 of charges give 75, not 70.
    imp.totais = {{u"Registros"_s, contagem(l), 0},          {u"Total Geral"_s, Soma(u"valtit"_s), 100},
                  {u"Pago por conta:"_s, Soma(u"pctit"_s), 0}, {u"Total a Pagar:"_s, Soma(u"saldo"_s), 100}};
    imp.rodape = u"Impresso em: "_s + c.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s) + u"    Sistema Vendrix"_s;
    return Montar(imp, l.linhas, c.emissao);
}

} // namespace vx::sales::relatorios
