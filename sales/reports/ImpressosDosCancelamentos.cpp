#include "sales/reports/ImpressosDosCancelamentos.h"

#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

using namespace vx::report;

namespace {

using namespace colunas;
using F = FormatoDaColuna;

QString empresa(const CabecalhoDosCancelamentos &c)
{
    return u"Empresa: "_s + (c.empresa.trimmed().isEmpty() ? u"TODAS"_s : c.empresa.trimmed());
}

TextFn contagem(const ListaDeCancelados &l)
{
    return Fixo(TextoDaContagem(l.linhas.size()));
}

} // namespace

Document ImprimirPedidosCancelados(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c)
{
    Impresso imp;
    imp.cabecalho = {u"Sistema Vendrix - Dudazovar Comercial"_s, u"Relatório Geral de Pedidos Cancelados"_s, empresa(c),
                     u"Período de: "_s + c.de + u" à "_s + c.ate};
    imp.colunas = {{u"Data"_s, u"emisven_v"_s, 0, 16, F::Data},      {u"Vendedor"_s, u"deven"_s, 17, 24},
                   {u"Cliente"_s, u"decli"_s, 42, 40},               {u"Nr Venda"_s, u"nrven_v"_s, 83, 14},
                   {u"Nr NF/CF"_s, u"nrnfven_v"_s, 98, 14},          {u"Pagamento"_s, u"defpg"_s, 113, 22},
                   {u"Tipo"_s, u"detpg"_s, 136, 16},                 {u"O.C"_s, u"nrpedcli_v"_s, 153, 10},
                   {u"Valor"_s, u"totven_v"_s, 163, 18, F::Moeda},   {u"TIP"_s, u"tpven_v"_s, 182, 7},
                   {u"ST"_s, u"status_v"_s, 189, 5}};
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
    imp.orientacao = PageSetup::Orientation::Landscape;
    imp.cabecalho = {u"Impresso em: "_s + c.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s),
                     u"Relatório de Notas Fiscais Canceladas"_s, empresa(c),
                     u"Período de: "_s + c.de + u" à "_s + c.ate};
    imp.colunas = {{u"Emissão"_s, u"emis"_s, 0, 14, F::Data},       {u"Nota"_s, u"numnf"_s, 15, 12},
                   {u"Série"_s, u"serie"_s, 28, 8},                 {u"Pedido"_s, u"nrven"_s, 37, 12},
                   {u"Cliente"_s, u"decli"_s, 50, 50},              {u"Produtos"_s, u"vlpro"_s, 101, 18, F::Moeda},
                   {u"Desconto"_s, u"vldes"_s, 120, 16, F::Moeda},  {u"Total"_s, u"vlnf"_s, 137, 18, F::Moeda},
                   {u"Marg%"_s, u"margem"_s, 156, 12, F::Numero},   {u"Pagto"_s, u"defpg"_s, 169, 22},
                   {u"Tipo"_s, u"detpg"_s, 192, 16},                {u"Peso Kg"_s, u"peso"_s, 209, 14, F::Moeda},
                   {u"CFOP"_s, u"cfop"_s, 224, 10},                 {u"Base Calc"_s, u"base"_s, 235, 16, F::Moeda},
                   {u"ICMS"_s, u"icms"_s, 252, 14, F::Moeda},       {u"Status"_s, u"st"_s, 267, 14}};
    imp.totais = {{u"Nº de Notas   "_s, contagem(l), 0},      {u"Produtos"_s, Soma(u"vlpro"_s), 140},
                  {u"Desconto"_s, Soma(u"vldes"_s), 0},         {u"Total"_s, Soma(u"vlnf"_s), 140},
                  {u"Peso Kg"_s, Soma(u"peso"_s), 0},           {u"Base Calc"_s, Soma(u"base"_s), 140},
                  {u"ICMS"_s, Soma(u"icms"_s), 0}};
    imp.rodape = u"Sistema Vendrix"_s;
    return Montar(imp, l.linhas, c.emissao);
}

Document ImprimirReceberCancelados(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c)
{
    // As the receivables report fills them: the balances of titles that are
    // not cancelled, to fall due (no days overdue) and overdue; the totals
    // with and without interest over every row.
    Currency vencer, vencidas, comJuros, semJuros;
    qsizetype cancelados = 0;
    for (const QVariantMap &linha : l.linhas) {
        const auto dinheiro = [&](const char *campo) {
            return Currency::parseInvariant(linha.value(QString::fromLatin1(campo)).toString()).value_or(Currency());
        };
        comJuros += dinheiro("saldo");
        semJuros += dinheiro("valtit") - dinheiro("pctit");
        if (linha.value(u"statit"_s).toString() == u"C") {
            ++cancelados;
            continue;
        }
        (linha.value(u"dias"_s).toInt() <= 0 ? vencer : vencidas) += dinheiro("saldo");
    }
    Impresso imp;
    imp.orientacao = PageSetup::Orientation::Landscape;
    imp.cabecalho = {u"Sistema Vendrix - Dudazovar Comercial"_s, u"RELATÓRIO DE CONTAS A RECEBER CANCELADAS"_s,
                     u"Período"_s, c.de + u" - "_s + c.ate};
    imp.colunas = {{u"EMP"_s, u"codemp"_s, 0, 8},                 {u"Cliente"_s, u"cliente"_s, 9, 48},
                   {u"Título"_s, u"titulo"_s, 58, 16},            {u"Emissão"_s, u"dtreg"_s, 75, 14, F::Data},
                   {u"Nota Fisc"_s, u"numnf"_s, 90, 14},          {u"PGTO"_s, u"detpg"_s, 105, 18},
                   {u"Portador"_s, u"deban"_s, 124, 22},          {u"Valor"_s, u"valtit"_s, 147, 16, F::Moeda},
                   {u"Vencto"_s, u"ventit"_s, 164, 14, F::Data},  {u"Dias"_s, u"dias"_s, 179, 8},
                   {u"Jur+Mult"_s, u"jurmul"_s, 188, 15, F::Moeda}, {u"Custas"_s, u"custas"_s, 204, 14, F::Moeda},
                   {u"Desc"_s, u"vldesc"_s, 219, 14, F::Moeda},  {u"Recebido"_s, u"pctit"_s, 234, 15, F::Moeda},
                   {u"Total"_s, u"saldo"_s, 250, 18, F::Moeda},  {u"ST"_s, u"statit"_s, 270, 6}};
    imp.grupo = u"ventit"_s;
    imp.somasDoGrupo = {{u"valtit"_s, 141}, {u"pctit"_s, 227}, {u"saldo"_s, 246}};
    imp.totais = {{u"Vendrix Software"_s, Fixo(QString()), 0},
                  {u"Total de Títulos: "_s, contagem(l), 140},
                  {u"Títulos Canc.:"_s, Fixo(TextoDaContagem(cancelados)), 0},
                  {u"Vencer"_s, Fixo(vencer.toString(2)), 140},
                  {u"Vencidas"_s, Fixo(vencidas.toString(2)), 0},
                  {u"Valor"_s, Soma(u"valtit"_s), 140},
                  {u"Jur+Mult"_s, Soma(u"jurmul"_s), 0},
                  {u"Custas"_s, Soma(u"custas"_s), 140},
                  {u"Desc"_s, Soma(u"vldesc"_s), 0},
                  {u"Recebido"_s, Soma(u"pctit"_s), 140},
                  {u"Total com Juros -->"_s, Fixo(comJuros.toString(2)), 0},
                  {u"Total sem Juros -->"_s, Fixo(semJuros.toString(2)), 140}};
    return Montar(imp, l.linhas, c.emissao);
}

Document ImprimirPagarCancelados(const ListaDeCancelados &l, const CabecalhoDosCancelamentos &c)
{
    Impresso imp;
    imp.cabecalho = {u"Sistema Vendrix - Dudazovar Comercial"_s, u"Contas a Pagar - Canceladas"_s, u"Período"_s,
                     c.de + u" - "_s + c.ate};
    imp.colunas = {{u"Emp"_s, u"cdemp"_s, 0, 8},                  {u"Título"_s, u"cdtit"_s, 9, 16},
                   {u"Parc"_s, u"seqtit"_s, 26, 9},               {u"Emissão"_s, u"dtreg"_s, 36, 14, F::Data},
                   {u"Fornecedor"_s, u"defor"_s, 51, 50},        {u"Valor"_s, u"valtit"_s, 102, 17, F::Moeda},
                   {u"Banco"_s, u"cdpor"_s, 120, 10},             {u"Vencto"_s, u"ventit"_s, 131, 14, F::Data},
                   {u"Vlr Pago"_s, u"pctit"_s, 146, 16, F::Moeda}, {u"Total"_s, u"saldo"_s, 163, 20, F::Moeda},
                   {u"ST"_s, u"statit"_s, 185, 8}};
    imp.segundaLinha = u"obstit"_s;
    imp.grupo = u"ventit"_s;
    imp.rotuloDoGrupo = u"subtotal -->"_s;
    imp.somasDoGrupo = {{u"saldo"_s, 161}};
    imp.totais = {{u"Registros"_s, contagem(l), 0},          {u"Total Geral"_s, Soma(u"valtit"_s), 100},
                  {u"Pago por conta:"_s, Soma(u"pctit"_s), 0}, {u"Total a Pagar:"_s, Soma(u"saldo"_s), 100}};
    imp.rodape = u"Impresso em: "_s + c.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s) + u"    Sistema Vendrix"_s;
    return Montar(imp, l.linhas, c.emissao);
}

} // namespace vx::sales::relatorios
