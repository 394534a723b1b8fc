/*
 * Lays out the landscape list of orders and quotes: heading lines, columns and closing totals are
 * set in one Impresso, which Montar turns into the document together with the rows. No query runs
 * here; the rows arrive ready, keyed by the column fields.
 */
#include "sales/reports/ListagemDePedidos.h"

#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

report::Document ImprimirListagemDePedidos(const ListagemDePedidos &c, const QList<QVariantMap> &linhas,
                                           const QDateTime &emissao)
{
    using namespace colunas;
    using F = FormatoDaColuna;
    Impresso imp;
    imp.orientacao = report::PageSetup::Orientation::Landscape;
    imp.cabecalho = {u"Empresa : "_s + c.empresa, u"LISTAGEM DE PEDIDOS / ORÇAMENTOS"_s, c.periodo};
    // The title comes before the field here, the reverse of ColunaDaLista. The two numbers chain:
    // each first number is the previous pair's sum plus one (9 + 14 + 1 = 24), so widening one
    // column shifts all after it, and the 164 of totven_v is repeated in the totals below.
    imp.colunas = {{u"Emp"_s, u"cdemp_v"_s, 0, 8},           {u"Código"_s, u"cdcli"_s, 9, 14},
                   {u"Cliente"_s, u"decli"_s, 24, 50},        {u"Tipo"_s, u"tipo"_s, 75, 9},
                   {u"Numero"_s, u"nrven_v"_s, 85, 14},       {u"Emissão"_s, u"emisven_v"_s, 100, 16, F::DataLonga},
                   {u"Tot Prod"_s, u"totpro_v"_s, 117, 18, F::Moeda}, {u"Vlr Desc"_s, u"vdesc_v"_s, 136, 15, F::Moeda},
                   {u"% Desc"_s, u"pdesc_v"_s, 152, 11, F::Moeda},    {u"Total"_s, u"totven_v"_s, 164, 18, F::Moeda},
                   {u"NFE"_s, u"nrnfven_v"_s, 183, 12},       {u"VENDEDOR"_s, u"deven"_s, 196, 26},
                   {u"PRAZO"_s, u"defpg"_s, 223, 18},         {u"TIPO"_s, u"detpg"_s, 242, 16},
                   {u"EFETIVA"_s, u"dtefetiv"_s, 259, 16, F::DataLonga}, {u"ST"_s, u"status_v"_s, 276, 5}};
    // The totals go two to a line; the cancelled and the net total stand
    // under the listed total, each on its own line.
    imp.totais = {{u"Nr. Vendas"_s, Fixo(TextoDaContagem(linhas.size())), 0},
                  {u"Total"_s, Soma(u"totven_v"_s), 164},
                  {QString(), Fixo(QString()), 0},
                  {u"(-) Cancelados"_s, Fixo(c.cancelados.toString(2)), 164},
                  {QString(), Fixo(QString()), 0},
                  {u"(=) Total"_s, Fixo(c.total.toString(2)), 164}};
    return Montar(imp, linhas, emissao);
}

} // namespace vx::sales::relatorios
