/*
 * Describes the general orders listing as data, an Impresso holding paper, header, columns and
 * totals, and hands it with the rows to Montar, which produces the document. Values are looked up
 * by field name, so the column fields, the second-line test and the sums must match the keys of
 * the row maps. The cancelled figure arrives ready as text in the header struct, while the order
 * count comes from the number of rows and the money totals from Soma.
 */
#include "sales/reports/RelatorioGeralDePedidos.h"

#include "sales/reports/ListaDeCancelamentos.h"
#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

report::Document ImprimirRelatorioGeralDePedidos(const QList<QVariantMap> &linhas, const CabecalhoDoRelatorioGeral &c)
{
    using namespace colunas;
    using F = FormatoDaColuna;
    Impresso imp;
    // Letter portrait: the eleven columns share the page's 200 mm.
    imp.papel = {215.9, 279.4};
    imp.cabecalho = {u"Sistema Vendrix"_s, u"Relatório Geral de Pedidos"_s, u"Empresa: "_s + c.empresa,
                     u"Período de: "_s + c.periodo};
    imp.cabecalhoEmNegrito = {0};
    imp.colunas = {{u"Data"_s, u"emisven_v"_s, 0, 15, F::DataLonga},
                   {u"Vendedor"_s, u"deven"_s, 16, 22},
                   {u"Cliente"_s, u"decli"_s, 39, 38},
                   {u"Nr Venda"_s, u"nrven_v"_s, 78, 12, F::Centro},
                   {u"Nr NF/CF"_s, u"nrnfven_v"_s, 91, 12},
                   {u"Pagamento"_s, u"defpg"_s, 104, 24},
                   {u"Tipo"_s, u"detpg"_s, 129, 26},
                   {u"O.C"_s, u"nrpedcli_v"_s, 156, 12},
                   {u"Total"_s, u"totven_v"_s, 169, 18, F::Moeda},
                   {u"TIP"_s, u"tpven_v"_s, 188, 5.5, F::Centro},
                   {u"ST"_s, u"status_v"_s, 194, 5.5, F::Centro}};
    // A cancelled order shows its note (why it was cancelled) on a second
    // line; any other order takes one line.
    imp.segundaLinha = u"obsven_v"_s;
    imp.rotuloDaSegundaLinha = u"Obs.:"_s;
    // The status is trimmed before the comparison, so a padded "C " still counts as cancelled. The
    // test is case-sensitive, so a lower-case "c" takes one line.
    imp.segundaLinhaQuando = [](const report::Context &ctx) {
        return ctx.value(u"status_v"_s).toString().trimmed() == u"C"_s;
    };
    imp.totais = {{u"Nr. Vendas"_s, Fixo(TextoDaContagem(linhas.size())), 0},
                  {u"Cancelados"_s, Fixo(c.cancelados), 100},
                  {u"Subtotal"_s, Soma(u"totpro_v"_s), 0},
                  {u"Descontos"_s, Soma(u"vdesc_v"_s), 100},
                  {u"Total"_s, Soma(u"totven_v"_s), 0}};
    imp.rodape = u"Sistema Vendrix          Impresso em: "_s + c.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    return Montar(imp, linhas, c.emissao);
}

} // namespace vx::sales::relatorios
