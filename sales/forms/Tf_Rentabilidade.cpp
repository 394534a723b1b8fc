/*
 * Shows billing and sales rankings, one tab per dimension such as supplier, customer or product.
 * The tabs are data: Paginas() describes fields, columns, totals and drill-downs, and montarPagina
 * turns entry n into tab n and m_paginas[n]. Consultar builds a filter from the header and the
 * fields, reads totals and the first rows through a cancellable query and gives the model a reader
 * for later pages. Charts, spreadsheets, drill-downs and sorting then start from that model, so
 * they need a consultation first. While an item list with F10 is open, m_gradeDoDetalhe and
 * m_moverItens let the event filter serve that key.
 */
#include "sales/forms/Tf_Rentabilidade.h"

#include "sales/cash/ListasDasVendas.h"

#include "sales/forms/ConsultaCancelavel.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "sales/reports/FiltrosDeRentabilidade.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"

#include "core/db/RecuperacaoDeTimeout.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/PlanilhaXlsx.h"
#include "core/ui/Tf_detalheCons.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/auxiliary/CadastroDeVendedores.h"
#include "registers/forms/Controles.h"
#include "stock/forms/TF_PedComp.h"
#include "stock/purchasing/PedidoDeCompra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::sales {

using relatorios::ColunaDoRanking;
using relatorios::Dimensao;
using relatorios::FiltroDoFaturamento;
using relatorios::FormatoDoRanking;
using relatorios::ModeloDoRanking;
using relatorios::PorNotaFiscal;

namespace {

// What a filter field of a page filters.
enum class Tipo { Vendedor, Fornecedor, Grupo, Subgrupo, Cliente, Produto, TipoPgto, CidadeCliente, CidadeUf, Descricao, Marca };

// A register lookup: the table, the columns to show with their titles at the same positions, and
// the column whose value is handed back. A null tabela means that the field has no lookup, and
// montarPagina then gives it neither a button nor F2.
struct Consulta
{
    const char *tabela;
    QStringList campos, titulos;
    const char *retorno;
};

// One filter field of a page. The tables fill it by position and leave out the trailing members
// that keep their defaults, so a new member belongs at the end.
struct CampoDef
{
    // Also the widget's object name. campo() searches the whole window for it, not just the page,
    // so it must be unique across the tabs.
    const char *nome;
    const char *rotulo;
    Tipo tipo;
    // Restricts the typing to digits. Fields that hold a code but leave this false are still
    // checked, by CodigoDoCampo, when the filter is built.
    bool numeros = false;
    const char *enter = nullptr;      // Enter goes there (else to the next control)
    // Object name of a label that shows the salesperson's name. When null, neither the label nor
    // the name lookup exists for the field.
    const char *nomeDoVendedor = nullptr;
    const char *botao = nullptr;      // the lookup button's name (else the field's name and "F2")
    // The lookup also shows the customer's trade name or the product's brand.
    bool comSegundaColuna = false;
};

// Where a page's invoice rule comes from.
enum class Nota { Configuracao, Empresa, EmpresaCom5401 };

// The figure a total label shows. Consultar takes them from the totals it read, except
// QtdeDosNumerados, which it adds up from the rows of the grid.
enum class Mostra { Itens, Pedidos, Clientes, Cidades, Total, CustoTotal, Resultado, Devolucoes, Compra, Custo, CustoOp,
                    TribFed, Icms, CredIcms, LucroReal, LucroPerc, Comissao, Taxas, Impostos, QtdeDosNumerados };

// A total at the foot of a page. With an empty nome the label is called "lbl", the page name and
// the position, so position 2 of "ts3" would be "lblts32"; montarPagina and Consultar both build
// that name and must agree on it.
struct TotalDef
{
    const char *nome, *legenda;
    Mostra mostra;
};

// A drill-down button of a page and the list it opens for the current row. When pedidos is set,
// the list is one of orders and `por` does not choose the query.
struct DetalheDef
{
    const char *nome, *legenda;
    bool pedidos;            // the member's sales instead of a ranking
    Dimensao por;
    const char *titulo;      // in front of the member's name
    int modo;                // 1: items of a supplier, 2: items of a group (F10)
    QList<ColunaDoRanking> colunas;
    bool semEmpresa = false; // the city's drill-downs ignore the header's company
    const char *ordem = nullptr; // a result column ordering the list descending (else the total)
    bool porUnidade = false;     // items: a row per unit of the lines, whose quantities never add up
    bool comNota = false;        // counts only the invoiced lines when the page's ranking does
    // A time-out of the server rebuilds the indexes of the list's tables and
    // reads it once more without one.
    bool recuperaTempo = false;
};

// One tab as data, filled by position in Paginas(). The row of const char pointers holds the
// object names of the buttons and the grid in a fixed order, so inserting or swapping one shifts
// names silently: the compiler sees only strings.
struct PaginaDef
{
    const char *aba, *legenda;
    Dimensao dimensao;
    const char *consultar, *legendaConsultar, *voltar, *avancar, *grafico, *excel, *imprimir, *sair, *grade;
    QList<CampoDef> campos;
    const char *naoConstar;
    QList<ColunaDoRanking> colunas;
    QList<TotalDef> totais;
    QList<DetalheDef> detalhes;
    // The invoice rule of the ranking and that of the totals. They differ on the customer page
    // alone, where the ranking follows the configuration and the totals follow the company with
    // 5401; Consultar builds a second filter for that case.
    Nota nota, notaDosTotais;
    // How many rows get a place number. With 100, the rows after the hundredth show 0; the pages
    // with 0 have a place column without that cut, and the pages with -1 have no place column.
    int numerados;
    bool vermelho;
    const char *tituloDoGrafico;
    // The longest chart label, in characters; Grafico cuts names to it.
    int letras;
};

// Field names are read as Latin-1 and titles as UTF-8, because the titles carry accents.
ColunaDoRanking C(const char *campo, const char *titulo, FormatoDoRanking f)
{
    return {QString::fromLatin1(campo), QString::fromUtf8(titulo), f};
}

constexpr auto Tx = FormatoDoRanking::Texto;
constexpr auto Cd = FormatoDoRanking::Codigo;
constexpr auto Ct = FormatoDoRanking::Contagem;
constexpr auto Dn = FormatoDoRanking::Dinheiro;
// The underscore keeps the name apart from the Qt namespace.
constexpr auto Qt_ = FormatoDoRanking::Quantidade;
constexpr auto Vl = FormatoDoRanking::Valor;
constexpr auto Qf = FormatoDoRanking::QuantidadeFixa;
constexpr auto Pc = FormatoDoRanking::Percentual;
constexpr auto Zr = FormatoDoRanking::CodigoComZeros;

// The description comes first in campos and the code last; ImprimirVendedores relies on that,
// taking campos.value(0) as the name to print. The two-column variants exist for customers and
// products only, and the flag is ignored for other types. Types that are typed as free text, such
// as a city or a brand, fall to the default and get a null table.
Consulta ConsultaDoTipo(Tipo t, bool comSegundaColuna = false)
{
    if (comSegundaColuna && t == Tipo::Cliente)
        return {"t_cli", {u"decli"_s, u"fantcli"_s, u"cdcli"_s}, {u"Descrição"_s, u"Fantasia"_s, u"Código"_s}, "cdcli"};
    if (comSegundaColuna && t == Tipo::Produto)
        return {"t_itens", {u"deitem"_s, u"mrcitem"_s, u"cditem"_s}, {u"Descrição"_s, u"Marca"_s, u"Código"_s}, "cditem"};
    switch (t) {
    case Tipo::Vendedor:
        return {"t_vende", {u"deven"_s, u"cdven"_s}, {u"Descrição"_s, u"Código"_s}, "cdven"};
    case Tipo::Fornecedor:
        return {"t_for", {u"defor"_s, u"cdfor"_s}, {u"Descrição"_s, u"Código"_s}, "cdfor"};
    case Tipo::Grupo:
        return {"t_gritens", {u"degru"_s, u"cdgru"_s}, {u"Descrição"_s, u"Código"_s}, "cdgru"};
    case Tipo::Subgrupo:
        return {"t_subgr", {u"desub"_s, u"cdsub"_s}, {u"Descrição"_s, u"Código"_s}, "cdsub"};
    case Tipo::Cliente:
        return {"t_cli", {u"decli"_s, u"cdcli"_s}, {u"Descrição"_s, u"Código"_s}, "cdcli"};
    case Tipo::Produto:
        return {"t_itens", {u"deitem"_s, u"cditem"_s}, {u"Descrição"_s, u"Código"_s}, "cditem"};
    case Tipo::TipoPgto:
        return {"t_tpgto", {u"detpg"_s, u"cdtpg"_s}, {u"Descrição"_s, u"Código"_s}, "cdtpg"};
    default:
        return {nullptr, {}, {}, nullptr};
    }
}

// The list of tabs, built on the first call and shared after that. An entry's position is its tab
// number and its index in m_paginas, and SugerirCompra reaches the product page through the
// constant PorProduto, so the order cannot be changed alone. The order of the fields is their
// order on the screen, and the order of the drill-downs is the index that Detalhar receives.
const QList<PaginaDef> &Paginas()
{
    static const QList<PaginaDef> p{
        {"ts1", "Por Fornecedor", Dimensao::Fornecedor, "btn2", "Consultar", "SpeedButton10", "SpeedButton11", "BitBtn5",
         "btn6", "btn7", "btn1", "dbgrd1",
         {{"edtven1", "Vendedor", Tipo::Vendedor, false, nullptr, "lbvendeFor", "btn8"}},
         nullptr,
         {C("POS", "Pos", Ct), C("CODIGO", "Código", Zr), C("NOME", "Fornecedor", Tx), C("ITENS", "Qtde Itens", Ct),
          C("PEDIDOS", "Qtde Peds", Ct), C("CLIENTES", "Qtde Clis", Ct), C("CUSTO", "Custo Total", Dn),
          C("TOTAL", "Valor Total", Dn), C("PARTIC", "% Partic", Dn), C("MARKUP", "% Markup", Dn)},
         {{"lblItens", "Qtde de Itens:", Mostra::Itens},
          {"lbltot", "Valor Total:", Mostra::Total},
          {"Label27", "Custo Total:", Mostra::CustoTotal},
          {"Label19", "Resultado:", Mostra::Resultado},
          {"lbdev", "Devoluções:", Mostra::Devolucoes}},
         {{"btn10", "Vendedores", false, Dimensao::Vendedor, "", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Vendedor", Tx), C("TOTAL", "Total", Dn),
            C("PEDIDOS", "Qtde de Peds", Ct), C("PARTIC", "% Partic", Pc)}},
          // The dialog reads the code and the company of the selected items
          // by name; the sold quantity orders them.
          {"btn3", "Itens", false, Dimensao::Produto, "", 1,
           {C("CODIGO", "Código", Cd), C("NOME", "Nome do Produto", Tx), C("QTDE", "Qtde Vendido", Qf),
            C("TOTAL", "Total", Dn), C("PEDIDOS", "Em Pedidos", Ct), C("CLIENTES", "Em Clientes", Ct),
            C("PARTIC", "% Partic", Dn), C("EMP", "EMP", Ct)},
           false, "QTDE", true},
          {"btn4", "Pedidos", true, Dimensao::Fornecedor, "", 0,
           {C("CODIGO", "Pedido", Cd), C("EMISSAO", "Emissão", FormatoDoRanking::Data), C("NOME", "Vendedor", Tx),
            C("VALOR", "Valor", Dn), C("TOTAL", "Total / Forn", Dn), C("PARTPED", "% Part Forn", Pc),
            C("PARTIC", "% Partic", Pc)}},
          {"btn5", "Clientes", false, Dimensao::Cliente, "", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Nome", Tx), C("TOTAL", "Total", Dn),
            C("PEDIDOS", "Qtde Pedidos", Ct), C("PARTIC", "% Partic", Pc)}}},
         Nota::Configuracao, Nota::Configuracao, 100, true, "Ranking de vendas por fornecedores", 15},
        {"ts2", "Por Cliente", Dimensao::Cliente, "btn11", "Consultar", "SpeedButton12", "SpeedButton13", "BitBtn6",
         "btn18", "btn19", "BitBtn26", "dbgrd2",
         {{"edtven2", "Vendedor", Tipo::Vendedor, false, nullptr, nullptr, "btn9"},
          {"Edit8", "Cidade", Tipo::CidadeCliente},
          {"edtItem", "Item", Tipo::Produto, false, "edtTpgto", nullptr, "SpeedButton29"},
          {"edtTpgto", "Tipo de pagamento", Tipo::TipoPgto, true, nullptr, nullptr, "SpeedButton30"},
          {"edtCdcliCLI", "Cliente", Tipo::Cliente, true, "btn11", nullptr, "SpeedButton35"}},
         "chkNaoConstar",
         {C("POS", "Pos", Ct), C("CODIGO", "Código", Cd), C("NOME", "Nome do Cliente", Tx), C("CUSTO", "Custo", Dn),
          C("TOTAL", "Total", Dn), C("MARKUP", "% Markup", Dn), C("PARTIC", "% Partic", Dn),
          C("ITENS", "Qtde Itens", Ct), C("PEDIDOS", "Qtde Peds", Ct), C("VENDEDORES", "Nº Vnds", Ct)},
         {{"Label15", "Clientes:", Mostra::Clientes},
          {"lbl33", "Pedidos:", Mostra::Pedidos},
          {"lbl35", "Valor Total:", Mostra::Total},
          {"Label31", "Custo Total:", Mostra::CustoTotal},
          {"Label29", "Resultado:", Mostra::Resultado}},
         {{"btn20", "Itens", false, Dimensao::Produto, "", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Descrição", Tx), C("UND", "Und", Tx), C("QTDE", "Qtde", Qf),
            C("TOTAL", "Total", Dn), C("PRCMED", "Preço Médio", Dn), C("PEDIDOS", "Em Pedidos", Ct),
            C("PARTIC", "% Partic", Dn)},
           false, "TOTAL", true},
          {"btn22", "Vendedores", false, Dimensao::Vendedor, "", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Nome do Vendedor", Tx), C("ITENS", "Qtde Itens", Ct),
            C("TOTAL", "Total", Dn), C("PEDIDOS", "Qtde Peds", Ct), C("PARTIC", "% Partic", Pc)}}},
         Nota::Configuracao, Nota::EmpresaCom5401, 100, true, "Ranking de vendas por clientes", 15},
        {"ts3", "Por Produto", Dimensao::Produto, "Button1", "OK", "SpeedButton15", "SpeedButton16", "BitBtn7",
         "BitBtn3", "BitBtn4", "BitBtn21", "dbgrd3",
         {{"edt3", "Fornec", Tipo::Fornecedor, false, "edt4", nullptr, "SpeedButton1"},
          {"edt4", "Grupo", Tipo::Grupo, false, "Edit9", nullptr, "SpeedButton2"},
          {"Edit9", "SubGru", Tipo::Subgrupo, false, "edt10", nullptr, "SpeedButton25"},
          {"edt10", "Vendedor", Tipo::Vendedor, false, "edtTpgtoItem", "lbvendePro", "SpeedButton3"},
          {"edtTpgtoItem", "Tipo de pagamento", Tipo::TipoPgto, true, "Edit1", nullptr, "SpeedButton31"},
          {"Edit1", "Cliente", Tipo::Cliente, false, "Edit6", nullptr, "SpeedButton4", true},
          {"Edit6", "Produto", Tipo::Produto, false, "EdtDescIt", nullptr, "SpeedButton9", true},
          {"EdtDescIt", "Desc.", Tipo::Descricao, false, "Edit7"},
          {"Edit7", "Marca", Tipo::Marca, false, "cbcidade"},
          {"cbcidade", "Cidade:", Tipo::CidadeUf, false, "Button1"}},
         "chkNaoConstarItem",
         {C("POS", "Pos", Ct), C("CODIGO", "Código", Cd), C("NOME", "Descrição", Tx), C("MARCA", "Fabricante", Tx),
          C("COMPRA", "Compra", Dn), C("CUSTO", "Custo", Dn), C("PRECO", "venda", Vl), C("SALDO", "Saldo", Qf),
          C("QTDE", "Qtd Vend", Qf), C("TOTAL", "Total Venda", Dn), C("PEDIDOS", "Qtd Peds", Ct),
          C("VENDEDORES", "Qtd Vends", Ct), C("CLIENTES", "Qtd Cli", Ct), C("UND", "UND", Tx),
          C("PARTIC", "% Partic", Dn), C("MARKUP", "% Markup", Dn), C("PRECOMED", "Preço Méd", Dn)},
         {{"Label2", "Qtde Itens:", Mostra::Itens},
          {"Label4", "Total Compra:", Mostra::Compra},
          {"lbCustoLqprod", "- Total Custo:", Mostra::Custo},
          {"lbCustoOpProd", "- Custo Op:", Mostra::CustoOp},
          {"lbImpostofedProd", "- Tributos Fed.:", Mostra::TribFed},
          {"lbICMSProd", "- ICMS:", Mostra::Icms},
          {"lbCredICMSProd", "+ CredICMS:", Mostra::CredIcms},
          {"lbTotalVendProd", "Total Venda:", Mostra::Total},
          {"lbLRprod", "Lucro Real:", Mostra::LucroReal},
          {"lbLRProdPerc", "", Mostra::LucroPerc},
          {"lbTotaItensProd", "Total Itens:", Mostra::QtdeDosNumerados}},
         {{"BitBtn1", "Vendedores", false, Dimensao::Vendedor, "", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Nome", Tx), C("TOTAL", "Total", Dn), C("PEDIDOS", "Peds", Ct),
            C("QTDE", "Qtde", Qt_), C("PRECOMED", "Prç Médio", Dn), C("PARTIC", "% Partic", Dn)},
           false, nullptr, false, true, true},
          {"BitBtn2", "Clientes", false, Dimensao::Cliente, "", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Nome do Cliente", Tx), C("TOTAL", "TotalPro", Dn),
            C("PEDIDOS", "Peds", Ct), C("PARTIC", "% Partic", Pc), C("QTDE", "QtdeItens", Qt_),
            C("PRECOMED", "PrecoMedio", Dn)},
           false, nullptr, false, false, true}},
         Nota::Configuracao, Nota::Configuracao, 100, true, "Ranking de vendas por produtos", 20},
        {"ts6", "Por Grupo de Produto", Dimensao::Grupo, "btn13", "Consultar", "SpeedButton17", "SpeedButton18",
         "BitBtn8", "btn15", "btn14", "BitBtn19", "dbgrd7",
         {{"edtven4", "Vendedor", Tipo::Vendedor, false, nullptr, "lbvendeGRU", "btn12"}},
         nullptr,
         {C("POS", "Pos", Ct), C("CODIGO", "Código", Cd), C("NOME", "Nome do Grupo", Tx),
          C("CUSTO", "Custo Total", Dn), C("TOTAL", "Total Venda", Dn), C("PARTIC", "% Partic", Dn),
          C("MARKUPC", "Markup%", Dn), C("ITENS", "Qtde Itens", Ct), C("PEDIDOS", "Em Peds", Ct),
          C("CLIENTES", "Em Clientes", Ct), C("FORNECEDORES", "Em Forn", Ct)},
         {{"lbl29", "Qtde de Itens:", Mostra::Itens},
          {"lbl27", "Valor Total:", Mostra::Total},
          {"Label33", "Total Custo:", Mostra::CustoTotal},
          {"Label35", "Resultado:", Mostra::Resultado}},
         {{"btn16", "Fornecedores", false, Dimensao::Fornecedor, "FORNECEDORES DO GRUPO ", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Fornecedor", Tx), C("ITENS", "Qtde Itens", Ct),
            C("CUSTO", "Custo Total", Dn), C("TOTAL", "Total Vendas", Dn), C("MARKUPC", "Markup%", Dn),
            C("PARTIC", "% Partic", Dn)}},
          // The dialog reads the code and the company of the selected items by name.
          {"btn17", "Itens", false, Dimensao::Produto, "ITENS DO GRUPO ", 2,
           {C("CODIGO", "Código", Cd), C("NOME", "Descrição", Tx), C("UND", "Und", Tx),
            C("QTDE", "Qtde Prods", Qt_), C("CUSTO", "Custo Total", Dn), C("TOTAL", "Total venda", Dn),
            C("MARKUPC", "Markup%", Pc), C("PARTIC", "% Partic", Pc), C("EMP", "EMP", Ct)},
           false, "TOTAL", true}},
         Nota::Configuracao, Nota::Configuracao, 0, false, "Ranking de vendas por grupo de produtos", 15},
        {"ts5", "Por Vendedor", Dimensao::Vendedor, "btn23", "Consultar", "SpeedButton19", "SpeedButton20", "BitBtn10",
         "BitBtn11", "BitBtn9", "BitBtn22", "dbgrd4",
         {{"edt1", "Fornecedor", Tipo::Fornecedor, true, nullptr, nullptr, "btn21"},
          {"edt2", "Grupo", Tipo::Grupo, true, nullptr, nullptr, "btn24"},
          {"Edit2", "Produto", Tipo::Produto, true, nullptr, nullptr, "SpeedButton5", true},
          {"edtTpgtoVend", "Tipo de PGTO", Tipo::TipoPgto, true, nullptr, nullptr, "SpeedButton32"},
          {"edtCliVend", "Cliente", Tipo::Cliente, true, nullptr, nullptr, "SpeedButton33"},
          {"edtVenVend", "Vendedor", Tipo::Vendedor, true, "btn23", nullptr, "SpeedButton34"}},
         "chkNaoConstarVend",
         {C("POS", "Pos", Ct), C("CODIGO", "Código", Cd), C("NOME", "Nome", Tx), C("TOTAL", "Total", Dn),
          C("CUSTO", "Custo", Dn), C("PARTIC", "% Partic", Dn), C("MARKUP", "% Markup", Dn),
          C("PEDIDOS", "Peds", Ct), C("CLIENTES", "Qtd Cli", Ct), C("ITENS", "Qtd It", Ct),
          C("CARTEIRA", "Carteira", Ct)},
         {{"Label17", "Qtde de Pedidos:", Mostra::Pedidos},
          {"Label21", "Total Custo:", Mostra::CustoTotal},
          {"Label23", "Total Venda:", Mostra::Total},
          {"Label25", "Resultado:", Mostra::Resultado}},
         {{"BitBtn13", "Itens", false, Dimensao::Produto, "ITENS DO VENDEDOR ", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Descrição", Tx), C("UND", "Und", Tx), C("QTDE", "Qtde", Qt_),
            C("PRECOMED", "PrcMed", Dn), C("TOTAL", "Total", Dn), C("PARTIC", "% Partic", Pc)},
           false, "TOTAL", true},
          {"BitBtn12", "Clientes", false, Dimensao::Cliente, "CLIENTES DO VENDEDOR ", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Descrição", Tx), C("TOTAL", "Total", Dn), C("PARTIC", "% Partic", Pc),
            C("ITENS", "QtdItens", Ct)}}},
         Nota::Empresa, Nota::Empresa, 0, true, "Ranking de vendas por vendedores", 15},
        {"ts4", "Por Cidades", Dimensao::Cidade, "Button2", "Consultar", "SpeedButton21", "SpeedButton22", "BitBtn18",
         "BitBtn16", "BitBtn17", "BitBtn20", "dbgrd6",
         {{"Edit3", "Fornecedor", Tipo::Fornecedor, false, nullptr, nullptr, "SpeedButton6"},
          {"Edit4", "Vendedor", Tipo::Vendedor, false, nullptr, "lbvendeCid", "SpeedButton7"}},
         nullptr,
         {C("POS", "Pos", Ct), C("NOME", "Cidade", Tx), C("TOTAL", "Total", Dn), C("CUSTO", "Custo", Dn),
          C("PARTIC", "% Partic", Dn), C("MARKUP", "% Markup", Dn), C("PEDIDOS", "Peds", Ct),
          C("VENDEDORES", "Nº Vnds", Ct), C("ITENS", "Qtde Itens", Ct), C("CARTEIRA", "Clientes", Tx)},
         {{"Label39", "Cidades:", Mostra::Cidades},
          {"Label41", "Qtde de Pedidos:", Mostra::Pedidos},
          {"Label43", "Custo Total:", Mostra::CustoTotal},
          {"Label45", "Valor Total:", Mostra::Total},
          {"Label47", "Resultado:", Mostra::Resultado}},
         {{"BitBtn15", "Vendedores", false, Dimensao::Vendedor, "VENDEDORES DE ", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Nome", Tx), C("TOTAL", "Total", Dn), C("PEDIDOS", "Peds", Ct),
            C("PARTIC", "% Partic", Pc)},
           true},
          {"BitBtn14", "Clientes", false, Dimensao::Cliente, "CLIENTES DE ", 0,
           {C("CODIGO", "Código", Cd), C("NOME", "Nome", Tx), C("TOTAL", "Total", Dn), C("PARTIC", "% Partic", Pc)},
           true}},
         Nota::Configuracao, Nota::Configuracao, 0, true, "Ranking de vendas por cidades", 20},
        {"TabSheet1", "Por  Forma de Pagamento", Dimensao::FormaDePagamento, "Button3", "Consultar", "SpeedButton23",
         "SpeedButton24", "BitBtn29", "BitBtn25", "BitBtn27", "BitBtn28", "DBGrid7",
         {{"Edit5", "Vendedor", Tipo::Vendedor, false, nullptr, "lbvendeFPG", "SpeedButton8"}},
         nullptr,
         {C("CODIGO", "Código", Cd), C("NOME", "Forma de Pagamento", Tx), C("ITENS", "Qtde Itens", Ct),
          C("TOTAL", "Total", Dn), C("PEDIDOS", "Peds", Ct), C("CLIENTES", "Qtde Cli", Ct), C("CUSTO", "Custo", Dn),
          C("PARTIC", "% Partic", Dn), C("MARKUP", "% M.L", Dn)},
         {{"Label55", "Custo Total:", Mostra::CustoTotal},
          {"Label57", "Valor Total:", Mostra::Total},
          {"Label59", "Resultado:", Mostra::Resultado}},
         {}, Nota::Configuracao, Nota::Configuracao, -1, true,
         "Ranking de vendas por condições de pagamento", 20},
        {"TabSheet2", "Por Tipo de Pagamento", Dimensao::TipoDePagamento, "Button4", "Consultar", "SpeedButton27",
         "SpeedButton28", "BitBtn32", "BitBtn30", "BitBtn31", "BitBtn33", "DBGrid8",
         {{"Edit10", "Vendedor", Tipo::Vendedor, false, nullptr, "lbvendeTPG", "SpeedButton26"}},
         nullptr,
         {C("CODIGO", "Código", Cd), C("NOME", "Tipo de Pagamento", Tx), C("TOTAL", "Total", Dn),
          C("TAXA", "Taxa", Dn), C("CUSTOP", "C. Op.", Dn), C("CUSTO", "Custo", Dn), C("COMISSAO", "Comissão", Dn),
          C("PEDIDOS", "Peds", Ct), C("PARTIC", "% Partic", Dn), C("MARKUP", "% M.L", Dn)},
         {{"Label80", "Total:", Mostra::Total},
          {"Label78", "Custo:", Mostra::Custo},
          {"lbcomissao", "Comissão:", Mostra::Comissao},
          {"lbCustoOp", "C. Op.:", Mostra::CustoOp},
          {"lbTaxas", "Taxas:", Mostra::Taxas},
          {"lbImpostos", "Impostos:", Mostra::Impostos},
          {"Label82", "Resultado:", Mostra::Resultado}},
         {}, Nota::Configuracao, Nota::Configuracao, -1, false,
         "Ranking de vendas por condições de pagamento", 20},
    };
    return p;
}

// The product grid is striped lighter; the group grid is not striped.
QColor ListraDaGrade(Dimensao d)
{
    if (d == Dimensao::Produto)
        return QColor(0xF7, 0xF7, 0xF7);
    // An invalid colour means no stripes; the drill-down lists pass the same.
    if (d == Dimensao::Grupo)
        return {};
    return QColor(0xEF, 0xEF, 0xEF);
}

QString Nome(const char *n)
{
    return QString::fromLatin1(n);
}

// Windows colour values keep blue in the high byte.
QColor DoWindows(quint32 bgr)
{
    // For example 0xFF0000 gives red 0, green 0 and blue 255, which is blue and not red.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Strict reading of a header date: an unfinished mask or a day that does not exist, such as 31
// February, throws, so each caller needs a catch around it.
QDate DataDoCampo(const QLineEdit *e)
{
    const QDate d = QDate::fromString(e->text(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"Data Inválida"_s);
    return d;
}

// The city list takes an empty or unfinished date as no bound.
QDate DataOuNada(const QLineEdit *e)
{
    return QDate::fromString(e->text(), u"dd/MM/yyyy"_s);
}

// Reads a code field. Empty or blank gives no value, which means no restriction; "12" gives 12;
// "12a" throws, and Filtro lets that error pass on to its caller.
std::optional<int> CodigoDoCampo(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw Error(u"\rInforme somente números!"_s);
    return v;
}

// Only "S" turns the invoice rule on; an empty or different setting counts all sales. com5401
// matters only when it is on.
PorNotaFiscal Regra(const QString &valor, bool com5401)
{
    if (valor.trimmed() != u"S"_s)
        return PorNotaFiscal::Nao;
    return com5401 ? PorNotaFiscal::CfopsCom5401 : PorNotaFiscal::Cfops;
}

// A ranking grid selects whole rows (the charts and the purchase suggestion
// take them), yet with one row selected only its current cell reads white
// on navy: the rest of the row keeps its stripe and its font, and the cell
// shows the column F2 searches. Several rows selected draw as the style
// does.
class CelulaAtualDaGrade final : public QStyledItemDelegate
{
public:
    CelulaAtualDaGrade(const ModeloDoRanking &modelo, QObject *dono) : QStyledItemDelegate(dono), m_modelo(modelo) {}

protected:
    // Runs for each cell before it is painted and decides whether the style sees it as selected.
    // While several rows are selected the model answers coresDoEstilo() and nothing is changed
    // here, so the normal selection shows.
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, i);
        const auto *grade = qobject_cast<const QAbstractItemView *>(opcao->widget);
        if (!grade || m_modelo.coresDoEstilo())
            return;
        // The current cell reads so even when its row was unselected.
        if (i == grade->currentIndex()) {
            // The state is set by hand because Qt keeps the current cell and the selection apart:
            // a cell can be current in a row that is not selected.
            opcao->state |= QStyle::State_Selected;
            return;
        }
        // Without the selected state the style draws the ordinary text and background, even though
        // the row is still selected for the actions that use it.
        opcao->state &= ~QStyle::State_Selected;
        // The view has already filled the selected row with the highlight;
        // an unstriped grid's cell covers it with the grid's own base.
        if (opcao->backgroundBrush.style() == Qt::NoBrush)
            opcao->backgroundBrush = opcao->palette.brush(QPalette::Base);
    }

private:
    // Not owned. The model must exist for as long as the grid paints with this delegate.
    const ModeloDoRanking &m_modelo;
};

// Sorted by a title, a grid whose new order left it without a current cell
// stands on the first row in the column it was on (`coluna`), as after a
// consultation, so that F2 and the drill-downs have their cell.
void FicarNaPrimeiraLinha(QTableView &grade, int coluna)
{
    // A cell that is still current is left alone, as when the clicked column cannot be sorted and
    // nothing was read again.
    if (!grade.currentIndex().isValid() && grade.model()->rowCount() > 0)
        grade.setCurrentIndex(grade.model()->index(0, coluna));
}

} // namespace

Tf_Rentabilidade::Tf_Rentabilidade(shell::IContextoDoMenu &contexto, QWidget *dono) : QWidget(dono), m_ctx(contexto)
{
    setObjectName(u"f_Rentabilidade"_s);
    setWindowTitle(u"Faturamento e Ranking de Vendas"_s);
    // Closing the window deletes it, so it must be created with new and nobody may go on using a
    // pointer to it after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // As a window of its own it stays on top; a tab page that takes it in
    // makes it a plain widget again, and the hint goes with that.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    montar();
}

// Centres the window only when the event is its opening and it stands alone; inside a tab page its
// position belongs to the container.
void Tf_Rentabilidade::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (ui::AberturaDaJanela(evento) && isWindow())
        ui::CentrarNaTela(this);
}

// The call runs here because the child widgets still exist at this point; QWidget's destructor
// deletes them after this body.
Tf_Rentabilidade::~Tf_Rentabilidade()
{
    registers::DesligarDoFormulario(this);
}

// Builds the header, then the tabs, and only then the styling and the selection colours, since
// these work on grids that must already exist. The header edits have to come first as well: the
// pages' handlers read them.
void Tf_Rentabilidade::montar()
{
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    medtini = new QLineEdit(this);
    medtini->setObjectName(u"medtini"_s);
    medtfin = new QLineEdit(this);
    medtfin->setObjectName(u"medtfin"_s);
    topo->addWidget(new QLabel(u"Loja:"_s, this));
    topo->addWidget(cbemp);
    topo->addWidget(new QLabel(u"Período de:"_s, this));
    topo->addWidget(medtini);
    topo->addWidget(new QLabel(u"à"_s, this));
    topo->addWidget(medtfin);
    topo->addStretch(1);
    for (QLineEdit *d : {medtini, medtfin}) {
        // The mask keeps the slashes in the text at all times, so the "dd/MM/yyyy" parsing used
        // elsewhere matches as soon as the eight digits are typed.
        d->setInputMask(u"99/99/9999;_"_s);
        d->setText(m_ctx.Relogio().today().toString(u"dd/MM/yyyy"_s));
        d->installEventFilter(this);
    }
    // Stays at index 0 and carries no data: Filtro takes an index above 0 as a company and
    // anything else as all of them.
    cbemp->addItem(u"<todas>"_s);
    try {
        for (const ItemDaLista &e : ListasDasVendas(m_ctx.DM().Conexao()).ApelidosDasEmpresas())
            cbemp->addItem(TextoComCodigo(e, u"-"_s), e.codigo.toInt());
    } catch (const Error &e) {
        // A failure to list the companies does not stop the window from opening; "<todas>" remains
        // available.
        MensagemDoErro(e);
    }
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    raiz->addWidget(PageControl1, 1);
    for (int i = 0; i < Paginas().size(); ++i)
        montarPagina(i);
    PageControl1->setCurrentIndex(0);
    AplicaEstiloNasGrades(this);
    // The selected cell reads white on navy, focused or not; with several
    // rows selected the grid draws with the style's own colours.
    for (const Pagina &p : std::as_const(m_paginas)) {
        QTableView *grade = p.grade;
        ModeloDoRanking *modelo = p.modelo;
        // Taken after the style is applied and before the navy colours are set. This is the
        // palette the grid gets back when several rows are selected.
        const QPalette doEstilo = grade->palette();
        CoresDaSelecao(grade, QColor(0x00, 0x00, 0x80), QColor(Qt::white));
        // Switches the grid between its two sets of colours. The pointers and the palette are
        // captured by value because p and doEstilo end with each turn of the loop.
        const auto cores = [grade, modelo, doEstilo] {
            const bool varias = grade->selectionModel()->selectedRows().size() > 1;
            // The model remembers which set is in use, so the palette is touched only when the
            // selection passes between one row and several, not at every change of it.
            if (varias == modelo->coresDoEstilo())
                return;
            modelo->CoresDoEstilo(varias);
            if (varias)
                grade->setPalette(doEstilo);
            else
                CoresDaSelecao(grade, QColor(0x00, 0x00, 0x80), QColor(Qt::white));
        };
        connect(grade->selectionModel(), &QItemSelectionModel::selectionChanged, this, cores);
        // A list read again (sorted or consulted anew) drops the selection
        // without a signal of it.
        connect(modelo, &QAbstractItemModel::modelReset, this, cores);
    }
    ui::TeclasDaTela::de(this)
        .enterFaz(medtini,
                  [this] {
                      medtfin->setFocus(Qt::TabFocusReason);
                      return false;
                  })
        .enterFaz(medtfin, [this] {
            // The page is looked up when Enter is pressed, so the focus goes to the button of
            // whichever tab is open then.
            m_paginas[PageControl1->currentIndex()].consultar->setFocus(Qt::TabFocusReason);
            return false;
        });
    // Set last, when the pages exist, so the user starts on the first date.
    medtini->setFocus();
}

// Builds tab `aba` from its entry in Paginas(). The filter grid has one column per field: caption
// in row 0, edit in row 1, F2 button in row 2 and salesperson's name in row 3. The page is
// appended to m_paginas at the end, so this must be called once for each index in rising order;
// otherwise the indexes held by the button handlers would point at other pages.
void Tf_Rentabilidade::montarPagina(int aba)
{
    const PaginaDef &def = Paginas().at(aba);
    Pagina p;
    p.aba = new QWidget(PageControl1);
    p.aba->setObjectName(Nome(def.aba));
    PageControl1->addTab(p.aba, QString::fromUtf8(def.legenda));
    auto *raiz = new QVBoxLayout(p.aba);
    auto *filtros = new QGridLayout;
    raiz->addLayout(filtros);
    int col = 0;
    for (const CampoDef &c : def.campos) {
        QLineEdit *e = nullptr;
        if (c.tipo == Tipo::CidadeUf) {
            // The cities of the period's buyers, read again each time the list drops down.
            auto *lista = new ui::ListaAoAbrir(p.aba);
            lista->setObjectName(Nome(c.nome));
            lista->setEditable(true);
            lista->setInsertPolicy(QComboBox::NoInsert);
            lista->antes = [this, lista] { listarCidades(*lista); };
            lista->installEventFilter(this);
            // From here the combo's inner edit is treated like any other field, so Filtro can read
            // the city with campo().
            e = lista->lineEdit();
            filtros->addWidget(lista, 1, col);
        } else {
            e = new QLineEdit(p.aba);
            filtros->addWidget(e, 1, col);
        }
        // The city combo and its inner edit share one object name. That works because searches are
        // by type: campo() asks for a QLineEdit, and the Enter setup below asks for a QComboBox.
        e->setObjectName(Nome(c.nome));
        filtros->addWidget(new QLabel(QString::fromUtf8(c.rotulo), p.aba), 0, col);
        e->installEventFilter(this);
        if (c.numeros)
            ui::TeclasDaTela::de(this).somenteDigitos(e, u"\rInforme somente números!"_s);
        const Consulta consulta = ConsultaDoTipo(c.tipo, c.comSegundaColuna);
        if (consulta.tabela) {
            // Registers the edit for the F2 key; eventFilter finds the field's name by the object
            // that received the key.
            m_f2.insert(e, e->objectName());
            auto *f2 = new QPushButton(u"F2"_s, p.aba);
            f2->setObjectName(c.botao ? Nome(c.botao) : e->objectName() + u"F2"_s);
            f2->setAutoDefault(false);
            // A click on the button then takes the focus from no one, so the edit being filled in
            // does not report editingFinished because of it.
            f2->setFocusPolicy(Qt::NoFocus);
            filtros->addWidget(f2, 2, col);
            // Captures the name and not the edit; consultarF2 looks the widget up again and
            // returns if it is not there.
            connect(f2, &QPushButton::clicked, this, [this, n = e->objectName()] { consultarF2(n); });
        }
        if (c.nomeDoVendedor) {
            auto *l = new QLabel(p.aba);
            l->setObjectName(Nome(c.nomeDoVendedor));
            filtros->addWidget(l, 3, col);
            // editingFinished comes with Enter or when the focus leaves, so the name is read once
            // per entry and not at each digit.
            connect(e, &QLineEdit::editingFinished, this, [this, n = e->objectName()] { nomeDoVendedor(n); });
        }
        ++col;
        // The box that turns the payment type into an exclusion sits beside its field and uses up
        // a column, which is why col advances twice here.
        if (c.tipo == Tipo::TipoPgto && def.naoConstar) {
            auto *chk = new QCheckBox(p.aba);
            chk->setObjectName(Nome(def.naoConstar));
            chk->setToolTip(u"Não Constar"_s);
            filtros->addWidget(chk, 1, col++);
        }
    }
    // The payment types are those received at the till: orders not yet
    // effected there have none.
    if (def.dimensao == Dimensao::TipoDePagamento) {
        auto *aviso = new QLabel(u"ATENÇÃO: APENAS OS PEDIDOS EFETIVADOS NO CAIXA"_s, p.aba);
        QFont fonte = aviso->font();
        fonte.setBold(true);
        aviso->setFont(fonte);
        raiz->addWidget(aviso);
    }
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    using registers::BotaoDaBarra;
    p.voltar = BotaoDaBarra(p.aba, botoes, def.voltar, u"<<"_s);
    p.avancar = BotaoDaBarra(p.aba, botoes, def.avancar, u">>"_s);
    p.consultar = BotaoDaBarra(p.aba, botoes, def.consultar, QString::fromUtf8(def.legendaConsultar));
    botoes->addStretch(1);
    p.grade = new QTableView(p.aba);
    p.grade->setObjectName(Nome(def.grade));
    p.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    p.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.grade->installEventFilter(this);
    // The model belongs to the window and the delegate below to the grid; the delegate keeps a
    // reference to the model.
    p.modelo = new ModeloDoRanking(def.colunas, this);
    p.grade->setModel(p.modelo);
    p.grade->setItemDelegate(new CelulaAtualDaGrade(*p.modelo, p.grade));
    // Pages after the first are read from within the model, outside Consultar's try block; what it
    // reports through this signal is shown to the user.
    connect(p.modelo, &ModeloDoRanking::Falhou, this, [](const QString &m) { MensagemOK(m); });
    p.grade->horizontalHeader()->setSectionsClickable(true);
    // The title of the clicked column alone reads bold: a header that
    // highlights the columns of the selection would draw every title bold
    // while a row is selected.
    p.grade->horizontalHeader()->setHighlightSections(false);
    // The handler captures the tab index and looks the page up when it runs. It cannot keep a
    // reference to p, a local of montarPagina that is copied into m_paginas.
    connect(p.grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, aba](int coluna) {
        Pagina &pg = m_paginas[aba];
        // Read before the sort, since a new result leaves the grid without a current cell. max
        // turns the -1 of a missing cell into column 0.
        const int naColuna = std::max(pg.grade->currentIndex().column(), 0);
        // pg.filtro is the filter of the last consultation, not what the fields hold now, so
        // sorting reorders the same result. The final false makes the first click on a title
        // ascending.
        OrdenarPeloTitulo(*pg.modelo, Paginas().at(aba).dimensao, pg.filtro, coluna, false);
        FicarNaPrimeiraLinha(*pg.grade, naColuna);
    });
    raiz->addWidget(p.grade, 1);
    auto *painel = new QGridLayout;
    raiz->addLayout(painel);
    int t = 0;
    for (const TotalDef &td : def.totais) {
        auto *l = new QLabel(u"0"_s, p.aba);
        const QString nome = *td.nome ? Nome(td.nome) : u"lbl%1%2"_s.arg(Nome(def.aba)).arg(t);
        l->setObjectName(nome);
        painel->addWidget(new QLabel(QString::fromUtf8(td.legenda), p.aba), t / 4, (t % 4) * 2);
        painel->addWidget(l, t / 4, (t % 4) * 2 + 1);
        p.totais.insert(nome, l);
        ++t;
    }
    auto *baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    for (const DetalheDef &dd : def.detalhes) {
        QPushButton *b = BotaoDaBarra(p.aba, baixo, dd.nome, QString::fromUtf8(dd.legenda));
        // The position before the append equals the position in def.detalhes, and Detalhar uses it
        // to find the definition again.
        const int i = int(p.detalhes.size());
        p.detalhes << b;
        connect(b, &QPushButton::clicked, this, [this, aba, i] { Detalhar(aba, i); });
    }
    // This button exists on the product page alone, whose rows carry the stock and packing values
    // that SugerirCompra reads.
    if (def.dimensao == Dimensao::Produto) {
        p.pedidoDeCompra = BotaoDaBarra(p.aba, baixo, "BitBtn23", u"Pedido de Compra"_s);
        p.pedidoDeCompra->setToolTip(u"Transferir para o PEDIDO DE COMPRA"_s);
        connect(p.pedidoDeCompra, &QPushButton::clicked, this, &Tf_Rentabilidade::SugerirCompra);
    }
    baixo->addStretch(1);
    p.grafico = BotaoDaBarra(p.aba, baixo, def.grafico, u"Gráfico"_s);
    if (def.dimensao == Dimensao::Vendedor) {
        p.porPeriodo = new QCheckBox(p.aba);
        p.porPeriodo->setObjectName(u"CheckBox1"_s);
        p.porPeriodo->setToolTip(u"Gráfico dos vendedores escolhidos ao longo do período"_s);
        // Inserted at the chart button's position, so the box stands just before the button it
        // modifies. Grafico tests porPeriodo for null because other pages do not create it.
        baixo->insertWidget(baixo->indexOf(p.grafico), p.porPeriodo);
    }
    p.excel = BotaoDaBarra(p.aba, baixo, def.excel, u"Excel"_s);
    p.imprimir = BotaoDaBarra(p.aba, baixo, def.imprimir, u"Imprimir"_s);
    p.sair = BotaoDaBarra(p.aba, baixo, def.sair, u"Sair"_s);
    // Only the customer and salesperson pages print; the other buttons have
    // no report behind them.
    p.imprimir->setEnabled(def.dimensao == Dimensao::Cliente || def.dimensao == Dimensao::Vendedor);
    connect(p.consultar, &QPushButton::clicked, this, [this, aba] { Consultar(aba); });
    connect(p.voltar, &QPushButton::clicked, this, [this, aba] { MoverPeriodo(aba, -1); });
    connect(p.avancar, &QPushButton::clicked, this, [this, aba] { MoverPeriodo(aba, 1); });
    connect(p.grafico, &QPushButton::clicked, this, [this, aba] { Grafico(aba); });
    connect(p.excel, &QPushButton::clicked, this, [this, aba] { Excel(aba); });
    connect(p.imprimir, &QPushButton::clicked, this, [this, aba] { Imprimir(aba); });
    connect(p.sair, &QPushButton::clicked, this, &Tf_Rentabilidade::btn1Click);
    // m_paginas receives a copy, so p must be complete here; members set on p after this line
    // would be lost.
    m_paginas << p;
    // Enter targets are resolved once every control of the page exists; a
    // field without one moves on to the next control of its page.
    ui::TeclasDaTela &teclas = ui::TeclasDaTela::de(this);
    for (const CampoDef &c : def.campos) {
        // The city list is declared itself: it hands its typing to its edit.
        QWidget *controle = p.aba->findChild<QComboBox *>(Nome(c.nome));
        if (!controle)
            controle = campo(Nome(c.nome));
        // The absence of a target in the table means the plain behaviour, moving on to the next
        // control.
        if (!c.enter) {
            teclas.enterAvanca({controle});
            continue;
        }
        // The target is searched inside this page only, so the name in the table must belong to
        // the same tab. The QPointer becomes null if the widget is destroyed, and the key then
        // does nothing.
        QPointer<QWidget> alvo = p.aba->findChild<QWidget *>(Nome(c.enter));
        teclas.enterFaz(controle, [alvo] {
            // With the Tab reason a line edit behaves as if tabbed into and selects its text,
            // ready to be typed over.
            if (alvo)
                alvo->setFocus(Qt::TabFocusReason);
            return false;
        });
    }
}

// Searches by type and object name through the whole window and returns null when there is no such
// edit.
QLineEdit *Tf_Rentabilidade::campo(const QString &nome) const
{
    return findChild<QLineEdit *>(nome);
}

// Null on pages whose definition has no such box; Filtro then leaves the exclusion at its default.
QCheckBox *Tf_Rentabilidade::naoConstar(int aba) const
{
    const char *n = Paginas().at(aba).naoConstar;
    return n ? findChild<QCheckBox *>(Nome(n)) : nullptr;
}

// Turns the header and the fields of tab `aba` into a filter, reading the widgets as they stand at
// the call. It throws on an invalid date or a code that is not a number. With comNota false the
// invoice rule keeps its default, as the drill-downs, the chart over time and the printouts want;
// with true it takes the ranking's rule, never that of the totals.
FiltroDoFaturamento Tf_Rentabilidade::Filtro(int aba, bool comNota) const
{
    const PaginaDef &def = Paginas().at(aba);
    FiltroDoFaturamento f;
    f.inicio = DataDoCampo(medtini);
    f.fim = DataDoCampo(medtfin);
    // Index 0 is "<todas>" and -1 is no choice; both leave the company unset.
    if (cbemp->currentIndex() > 0)
        f.empresa = cbemp->currentData().toInt();
    f.comPorAtd = m_ctx.EmpresaAtual().COMPORATD().trimmed() == u"S"_s;
    for (const CampoDef &c : def.campos) {
        const QLineEdit *e = campo(Nome(c.nome));
        // Codes pass through CodigoDoCampo, where empty means no restriction. City, description
        // and brand go as typed, without trimming.
        switch (c.tipo) {
        case Tipo::Vendedor: f.vendedor = CodigoDoCampo(e); break;
        case Tipo::Fornecedor: f.fornecedor = CodigoDoCampo(e); break;
        case Tipo::Grupo: f.grupo = CodigoDoCampo(e); break;
        case Tipo::Subgrupo: f.subgrupo = CodigoDoCampo(e); break;
        case Tipo::Cliente: f.cliente = CodigoDoCampo(e); break;
        case Tipo::Produto: f.produto = CodigoDoCampo(e); break;
        case Tipo::TipoPgto: f.tipoDePagamento = CodigoDoCampo(e); break;
        case Tipo::CidadeCliente: f.cidadeDoCliente = e->text(); break;
        case Tipo::CidadeUf: f.cidadeUf = e->text(); break;
        case Tipo::Descricao: f.descricao = e->text(); break;
        case Tipo::Marca: f.marca = e->text(); break;
        }
    }
    if (QCheckBox *chk = naoConstar(aba))
        f.naoConstarTipo = chk->isChecked();
    if (comNota) {
        // Configuracao reads the setting from the general configuration; the other two read it
        // from the current company and differ only in whether 5401 is included.
        const Nota n = def.nota;
        f.porNota = n == Nota::Configuracao ? Regra(m_ctx.ConfigAtual().FaturamentoPorNF(), false)
                                            : Regra(m_ctx.EmpresaAtual().FaturamentoPorNF(), n == Nota::EmpresaCom5401);
    }
    return f;
}

// Runs the work under a cancellable wait and hands it the session to use. The work must use that
// session and leave the widgets alone. Callers read false as cancelled and stop without a message;
// failures arrive as Error exceptions, so each caller has its own catch.
bool Tf_Rentabilidade::executar(const QString &mensagem, const std::function<void(Session &)> &trabalho)
{
    return ExecutarConsultaCancelavel(this, m_ctx.DM().ConexaoDeConsulta().info(), mensagem, trabalho);
}

// Reads the totals and the first rows of tab `aba` and shows them. Input errors end it before any
// query. The results go into locals and reach the page only after the query succeeds, so a
// failure, like a cancellation, leaves the former figures and rows on screen together.
void Tf_Rentabilidade::Consultar(int aba)
{
    const PaginaDef &def = Paginas().at(aba);
    FiltroDoFaturamento ranking, totais;
    try {
        ranking = Filtro(aba, true);
        totais = ranking;
        // Only the invoice rule is replaced; dates, company and fields stay equal to the
        // ranking's, so both describe the same request.
        if (def.notaDosTotais != def.nota) {
            const bool com5401 = def.notaDosTotais == Nota::EmpresaCom5401;
            totais.porNota = Regra(def.notaDosTotais == Nota::Configuracao ? m_ctx.ConfigAtual().FaturamentoPorNF()
                                                                          : m_ctx.EmpresaAtual().FaturamentoPorNF(),
                                   com5401);
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    relatorios::TotaisDoFaturamento t;
    ConsultaPaginada consulta;
    PaginaDaConsulta primeira;
    try {
        if (!executar(u"Consultando o faturamento…"_s, [&](Session &s) {
                relatorios::ConsultaDoFaturamento lida =
                    relatorios::ConsultarFaturamento(s, def.dimensao, ranking, totais, ModeloDoRanking::TamanhoDaPagina);
                t = lida.totais;
                // The query object is kept beyond the call: the model needs it to read later
                // pages, and the sort and the spreadsheet ask the model for it.
                consulta = std::move(lida.ranking);
                primeira = std::move(lida.primeira);
            }))
            return; // cancelled: the page keeps what it showed
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Pagina &p = m_paginas[aba];
    p.ultimos = t;
    // Kept for the titles, which sort this result even if the fields have been changed since. The
    // totals stored above serve the salesperson printout.
    p.filtro = ranking;
    for (int i = 0; i < def.totais.size(); ++i) {
        const TotalDef &td = def.totais.at(i);
        QLabel *l = p.totais.value(*td.nome ? Nome(td.nome) : u"lbl%1%2"_s.arg(Nome(def.aba)).arg(i));
        // Counts are written through Currency with no decimals, so they are formatted like the
        // amounts beside them.
        auto conta = [](qint64 n) { return Currency::fromInt(n).toString(0); };
        QString texto;
        switch (td.mostra) {
        case Mostra::Itens: texto = conta(t.itens); break;
        case Mostra::Pedidos: texto = conta(t.pedidos); break;
        case Mostra::Clientes: texto = conta(t.clientes); break;
        case Mostra::Cidades: texto = conta(t.cidades); break;
        case Mostra::Total: texto = t.total.toString(2); break;
        case Mostra::CustoTotal: texto = t.CustoTotal().toString(2); break;
        case Mostra::Resultado: texto = t.Resultado(); break;
        case Mostra::Devolucoes: texto = t.devolucoes.toString(2); break;
        case Mostra::Compra: texto = t.compra.toString(2); break;
        case Mostra::Custo: texto = t.custo.toString(2); break;
        case Mostra::CustoOp: texto = t.custoOp.toString(2); break;
        case Mostra::TribFed: texto = t.tribFed.toString(2); break;
        case Mostra::Icms: texto = t.icms.toString(2); break;
        case Mostra::CredIcms: texto = t.credIcms.toString(2); break;
        case Mostra::LucroReal: texto = t.LucroReal(); break;
        case Mostra::LucroPerc: texto = t.PercentualDoLucroReal(); break;
        case Mostra::Comissao: texto = t.comissao.toString(2); break;
        case Mostra::Taxas: texto = t.taxaAdm.toString(2); break;
        case Mostra::Impostos: texto = t.Impostos().toString(2); break;
        // The continue skips setText for this label; it needs the model's new rows, which are set
        // only further down.
        case Mostra::QtdeDosNumerados: continue; // from the grid's rows, below
        }
        l->setText(texto);
    }
    // Travels with the model: sorting passes the same rules back to Definir, and the spreadsheet
    // applies them to the rows it writes.
    relatorios::RegrasDoRanking regras{t.total, def.numerados, def.vermelho, ListraDaGrade(def.dimensao)};
    // The reader given to the model captures this connection by reference and is called long after
    // this method ends, so the connection must outlive the model. The session used inside executar
    // was only for that call.
    Session &leitor = m_ctx.DM().ConexaoDeConsulta();
    p.modelo->Definir(consulta, primeira, regras, [&leitor](const ConsultaPaginada &q, const QVariantList &depois, int n) {
        return LerPagina(leitor, q, depois, n);
    });
    for (int i = 0; i < def.totais.size(); ++i)
        if (def.totais.at(i).mostra == Mostra::QtdeDosNumerados) {
            // The quantity sold of the rows that get a line number (the best
            // ones, all within the first page read).
            Currency soma;
            // With 40 rows and a limit of 100 it adds 40; with 250 rows it adds the first 100. The
            // sum follows the order of this consultation and is not redone when a title is
            // clicked.
            for (int r = 0; r < std::min<int>(p.modelo->rowCount(), def.numerados); ++r)
                soma += Currency::fromVariant(p.modelo->valor(r, u"QTDE"_s));
            if (QLabel *l = p.totais.value(Nome(def.totais.at(i).nome)))
                l->setText(soma.toString(2));
        }
    // Widths are measured with the first page loaded, since that is what the model holds now.
    p.grade->resizeColumnsToContents();
    // Gives the drill-downs their row and F2 its cell straight after the consultation. An empty
    // result has no cell to stand on.
    if (p.modelo->rowCount() > 0)
        p.grade->setCurrentIndex(p.modelo->index(0, 0));
}

// Moves both dates by one month, back with -1 and forward with 1, and consults at once. The new
// dates are written before the query, so they remain in the fields even if the consultation is
// cancelled.
void Tf_Rentabilidade::MoverPeriodo(int aba, int sentido)
{
    QDate ini, fim;
    // Both dates are read before either field is changed, so an invalid one leaves the period as
    // it was.
    try {
        ini = DataDoCampo(medtini);
        fim = DataDoCampo(medtfin);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    const auto [novoIni, novoFim] = relatorios::MoverUmMes(ini, fim, sentido);
    medtini->setText(novoIni.toString(u"dd/MM/yyyy"_s));
    medtfin->setText(novoFim.toString(u"dd/MM/yyyy"_s));
    Consultar(aba);
}

// The colour of a chart point by its position. The table holds 24 Windows values, turned round by
// DoWindows: position 3 is 0x000080, which gives red 128 with no green or blue. The range check
// protects the chart over time, whose number of points is not limited.
QColor Tf_Rentabilidade::Cor(int posicao)
{
    static const quint32 cores[] = {0x000000, 0xE1FFFF, 0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                    0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                    0xFF0000, 0xFF00FF, 0xFFFF00, 0xC0C0C0, 0x808080, 0xFFFFFF, 0xC0DCC0,
                                    0xF0CAA6, 0xF0FBFF, 0xA4A0A0};
    // Position 1 is the tool-tip background; past 23 the array holds black.
    if (posicao < 0 || posicao >= int(std::size(cores)))
        return QColor(Qt::black);
    return DoWindows(cores[posicao]);
}

QString Tf_Rentabilidade::rotuloDoPeriodo() const
{
    return u"Período de "_s + medtini->text() + u" a "_s + medtfin->text();
}

// Charts the selected rows of tab `aba`, with their name and total taken from the model, so no
// query is needed. On the salesperson page a ticked box hands the same rows to graficoNoTempo,
// which draws the period instead.
void Tf_Rentabilidade::Grafico(int aba)
{
    const PaginaDef &def = Paginas().at(aba);
    Pagina &p = m_paginas[aba];
    QList<int> linhas;
    for (const QModelIndex &i : p.grade->selectionModel()->selectedRows())
        linhas << i.row();
    // The selection model promises no order for its rows. Sorted, the points follow the grid from
    // top to bottom, and so do their colours.
    std::sort(linhas.begin(), linhas.end());
    if (linhas.size() <= 1) {
        MensagemOK(u"Selecione mais de 01 registro para montar o gráfico!"_s);
        return;
    }
    if (linhas.size() >= 22) {
        MensagemOK(u"Selecione até 20 registro para montar o gráfico!"_s);
        return;
    }
    shell::GraficoDemonstrativo g;
    g.titulos << QString::fromUtf8(def.tituloDoGrafico) << rotuloDoPeriodo();
    // The pointer is null on pages without the box, so it is tested first. The titles are already
    // in g when it is passed on.
    if (p.porPeriodo && p.porPeriodo->isChecked()) {
        graficoNoTempo(aba, linhas, g);
        return;
    }
    int n = 1;
    for (int r : linhas) {
        QString rotulo = p.modelo->valor(r, u"NOME"_s).toString().trimmed();
        if (def.dimensao == Dimensao::Produto)
            rotulo = p.modelo->valor(r, u"CODIGO"_s).toString() + u"-"_s + rotulo;
        // The cut comes after the code is put in front, so the code uses part of the length: with
        // 20 letters and code 1234, "1234-" takes 5 and leaves 15 for the name. Colours start at
        // position 1.
        g.pontos << shell::PontoDoGrafico{rotulo.left(def.letras), p.modelo->dinheiro(r, u"TOTAL"_s).toDouble(), Cor(n)};
        ++n;
    }
    m_ctx.Dialogos().MostrarGrafico(g);
}

// Reads the sales of the chosen salespeople over the period and charts them as points in time.
// Unlike the plain chart it queries again, with the fields as they are now and without the invoice
// rule. A cancelled query shows nothing.
void Tf_Rentabilidade::graficoNoTempo(int aba, const QList<int> &linhas, shell::GraficoDemonstrativo &g)
{
    Pagina &p = m_paginas[aba];
    QList<int> vendedores;
    for (int r : linhas)
        vendedores << p.modelo->valor(r, u"CODIGO"_s).toInt();
    QList<relatorios::PontoNoTempo> pontos;
    try {
        const FiltroDoFaturamento f = Filtro(aba, false);
        if (!executar(u"Montando o gráfico…"_s, [&](Session &s) { pontos = relatorios::VendasNoTempo(s, f, vendedores); }))
            return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (pontos.isEmpty()) {
        MensagemOK(u"Os vendedores escolhidos não venderam no período."_s);
        return;
    }
    int n = 1;
    // The points are coloured in the order they were read; from the 24th on, Cor answers black.
    for (const relatorios::PontoNoTempo &ponto : pontos)
        g.pontos << shell::PontoDoGrafico{ponto.rotulo, ponto.total.toDouble(), Cor(n++)};
    m_ctx.Dialogos().MostrarGrafico(g);
}

// Refills the city list just before it drops down, from the dates then in the header. The list is
// cleared only after the reading succeeds, so a failure keeps the earlier cities.
void Tf_Rentabilidade::listarCidades(QComboBox &lista)
{
    const QString atual = lista.currentText();
    QStringList cidades;
    try {
        cidades = relatorios::CidadesDoPeriodo(m_ctx.DM().ConexaoDeConsulta(), DataOuNada(medtini), DataOuNada(medtfin));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    lista.clear();
    lista.addItems(cidades);
    // Clearing and filling an editable combo changes its text, so what the user had typed is put
    // back.
    lista.setEditText(atual);
}

namespace {

// The whole result of a ranking, page by page, each page handed on as it
// is read, so that no more than one page is held.
void CadaPagina(Session &s, const ConsultaPaginada &consulta, const std::function<void(const PaginaDaConsulta &)> &usar)
{
    // Each page starts after the key of the last row of the one before. 4500 rows come as 2000,
    // 2000 and 500, and the short page ends the loop; 4000 rows need a third reading, which comes
    // back empty and ends it.
    constexpr int tamanho = 2000;
    QVariantList depois;
    for (;;) {
        const PaginaDaConsulta p = LerPagina(s, consulta, depois, tamanho);
        if (p.linhas.isEmpty())
            break;
        usar(p);
        if (p.linhas.size() < tamanho)
            break;
        // The key comes from the last row read. It identifies a place in the query's order, so
        // consulta must not change between pages.
        depois = consulta.ChaveDe(p.colunas, p.linhas.last());
    }
}

} // namespace

// Writes the whole ranking of tab `aba` to a spreadsheet, in the order on screen, by running the
// model's query again from its first row. Nothing is asked of the user when the grid is empty, and
// an empty file name means the choice was abandoned.
void Tf_Rentabilidade::Excel(int aba)
{
    Pagina &p = m_paginas[aba];
    if (!p.modelo->definido() || p.modelo->rowCount() == 0) {
        MensagemOK(u"O DataSet não possui registros para exportar."_s);
        return;
    }
    const QString nome = p.grade->objectName();
    const QString arquivo = EscolheArquivoDaPlanilha(nome);
    if (arquivo.isEmpty())
        return;
    try {
        // Query, rules and columns are copied out of the model first, so the work inside executar
        // uses locals and does not touch the model behind the grid.
        const ConsultaPaginada consulta = p.modelo->Consulta();
        const relatorios::RegrasDoRanking regras = p.modelo->Regras();
        const QList<ColunaDoRanking> colunas = p.modelo->Colunas();
        QStringList titulos;
        for (const ColunaDoRanking &c : colunas)
            titulos << c.titulo;
        // The whole result goes to the file as it is read, on the worker.
        if (!executar(u"Preparando a planilha…"_s, [&](Session &s) {
                // Created inside the work, so the file is written by the same code that reads the
                // rows. The grid's object name serves as suggested file name above and is passed
                // along here.
                PlanilhaXlsxEmFluxo planilha(arquivo, titulos, nome);
                CadaPagina(s, consulta, [&](const PaginaDaConsulta &pagina) {
                    for (const QList<QVariant> &linha : relatorios::TabelaDoRanking(colunas, pagina, regras).linhas)
                        planilha.linha(linha);
                });
                // Reached only when all pages were written; a cancelled or failed export returns
                // before the offer to open the file.
                planilha.fechar();
            }))
            return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    OfereceAbrirPlanilha(arquivo);
}

// Sorts a page grid or a drill-down list by the clicked title. It works out the key and the
// direction, rewrites the order of the query the model holds, reads a first page and gives both
// back to the model. A kept result is reordered in memory and anything else goes to the database.
// Worked-out columns that the query does not give leave the order alone.
void Tf_Rentabilidade::OrdenarPeloTitulo(ModeloDoRanking &modelo, Dimensao dimensao, const FiltroDoFaturamento &filtro,
                                         int coluna, bool primeiroDescendente, bool porUnidade)
{
    // Marked before the checks, so a title reads bold even on a list not yet consulted or on a
    // column that cannot be sorted.
    modelo.MarcarTitulo(coluna);
    if (!modelo.definido())
        return;
    const ColunaDoRanking &c = modelo.Colunas().at(coluna);
    // The place is the row's number in the ranking, which the statement
    // gives; the other worked-out columns are not in it: the order stays.
    const QString campo = c.campo == u"POS"_s ? u"LINHA"_s : c.campo;
    // The first test lets the place column through: its name was just replaced by LINHA, which the
    // query does give.
    if (campo == c.campo && relatorios::ColunaCalculada(c.campo))
        return;
    // Where only the first rows are numbered the rest show 0, and the
    // place orders as it is shown.
    const int numerados = modelo.Regras().numerados;
    // Applies only where places are cut, such as the pages with 100; there the rows past the limit
    // all show 0 and sort as 0. Elsewhere the real line number is the key.
    const bool pelaExibida = campo == u"LINHA"_s && numerados > 0 && !porUnidade;
    const QString chave = pelaExibida ? QString::fromLatin1(relatorios::PosicaoExibida) : campo;
    // The order the list was read in is not a title's: the first click on
    // any title takes its first direction.
    const auto &ordem = modelo.OrdemDoTitulo();
    // The same key again reverses the direction; a new key takes the first one. A page grid passes
    // false and goes ascending, descending, ascending; a drill-down passes true and starts
    // descending.
    const bool descendente = ordem && ordem->coluna == chave ? !ordem->descendente : primeiroDescendente;
    const ConsultaPaginada lida = modelo.Consulta();
    ConsultaPaginada consulta;
    PaginaDaConsulta primeira;
    // The dialect is a parameter of its own because the in-memory branch uses a session without a
    // connection and takes the dialect from the connection's settings.
    const auto naOrdemDoTitulo = [&](Session &s, const Dialect &d) {
        // The rows the list read, in the title's order.
        consulta = porUnidade
            ? NaOrdem(lida, relatorios::ConsultaDosItensPorUnidade(d, filtro, campo, descendente).ordem)
            : relatorios::OutraOrdemDoRanking(d, dimensao, filtro, campo, descendente, lida);
        if (pelaExibida)
            consulta = relatorios::PelaPosicaoExibida(std::move(consulta), numerados, descendente);
        primeira = LerPagina(s, consulta, {}, ModeloDoRanking::TamanhoDaPagina);
    };
    try {
        // The drill-down lists come this way, as Detalhar attaches the rows it read to their
        // query. The page grids hold no such rows and take the other branch.
        if (lida.resultado) {
            // The list keeps every row it read: they are reordered where
            // they are, with nothing asked of the database, and the list
            // cuts its later pages from them as before.
            const Dialect &dialeto = DialetoDaConexao(m_ctx.DM().ParametrosDaConexao());
            ExecutarComEspera(this, u"Ordenando…"_s, [&] {
                Session semConexao;
                naOrdemDoTitulo(semConexao, dialeto);
            });
            // Fetched before Definir replaces the model's state, so the list goes on with the
            // reader it already had.
            const ModeloDoRanking::Leitor leitor = modelo.LeitorDasPaginas();
            modelo.Definir(consulta, primeira, modelo.Regras(), leitor);
        } else {
            if (!executar(u"Ordenando…"_s, [&](Session &s) { naOrdemDoTitulo(s, s.dialect()); }))
                return;
            Session &leitor = m_ctx.DM().ConexaoDeConsulta();
            modelo.Definir(consulta, primeira, modelo.Regras(),
                           [&leitor](const ConsultaPaginada &q, const QVariantList &depois, int n) {
                               return LerPagina(leitor, q, depois, n);
                           });
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    modelo.MarcarTitulo(coluna);
    // Recorded only after the new order is in the model. When a sort is cancelled or fails the
    // former direction stands, and the next click asks for the same order again.
    modelo.OrdemDoTitulo({chave, descendente});
}

// Shows a drill-down, through the mostrarDetalhe hook if one is set and by the modal loop
// otherwise. Detalhar's dialog is a local variable, so the hook must be finished with it when it
// returns.
void Tf_Rentabilidade::mostrar(QDialog &d)
{
    if (mostrarDetalhe)
        mostrarDetalhe(d);
    else
        d.exec();
}

// Opens drill-down `detalhe` for the current row of tab `aba`. The filter comes from the fields as
// they are now, narrowed to the row's member; the list is read whole into a new model, which the
// dialog shows. Lists of a supplier's or a group's items also allow moving products with F10.
// Nothing opens without a consultation, without a current row or when the reading fails.
void Tf_Rentabilidade::Detalhar(int aba, int detalhe)
{
    const PaginaDef &def = Paginas().at(aba);
    const DetalheDef &dd = def.detalhes.at(detalhe);
    Pagina &p = m_paginas[aba];
    const QModelIndex atual = p.grade->currentIndex();
    if (!p.modelo->definido() || !atual.isValid())
        return;
    const int r = atual.row();
    // The drill-downs count every line of the member, invoiced or not,
    // unless they follow the page's invoice rule.
    std::optional<FiltroDoFaturamento> filtro;
    if (dd.comNota) {
        try {
            filtro = Filtro(aba, true);
        } catch (const Error &e) {
            MensagemOK(e.message());
            return;
        }
    } else {
        // Reports a bad field to the user itself, so an empty result needs no second message here.
        filtro = FiltroSemNota(aba);
    }
    if (!filtro)
        return;
    FiltroDoFaturamento &f = *filtro;
    if (dd.semEmpresa)
        f.empresa.reset();
    // The selected customer stands for whatever the customer field holds
    // now; a salesperson's lists take in all his customers.
    if (def.dimensao == Dimensao::Cliente || def.dimensao == Dimensao::Vendedor)
        f.cliente.reset();
    // Names the dimension, the code and the company of the row, which together pick out the
    // member. EMP is not a column of the page grid; valor is asked for it by field name.
    f.membro = def.dimensao;
    f.codigoDoMembro = p.modelo->valor(r, u"CODIGO"_s);
    f.empresaDoMembro = p.modelo->valor(r, u"EMP"_s).toInt();
    // The member's total as shown on the page. It takes the place in the list's rules that the
    // grand total has in the page's, and it is printed in the dialog.
    const Currency base = p.modelo->dinheiro(r, u"TOTAL"_s);
    const QString nome = p.modelo->valor(r, u"NOME"_s).toString().trimmed();
    // The dialog titles and shows the columns of its editing modes by their
    // place; they stay so when the list is read again.
    auto *modelo = new ModeloDoRanking(relatorios::ColunasDoModo(dd.modo, dd.colunas));
    connect(modelo, &ModeloDoRanking::Falhou, this, [](const QString &m) { MensagemOK(m); });
    // Reads the list into the model and answers whether it did. The filter, the definition and the
    // base are captured by value, because F10 runs the same function again later. On failure or
    // cancellation the model keeps its earlier rows.
    auto carregar = [this, f, dd, base, modelo]() -> bool {
        ConsultaPaginada consulta;
        PaginaDaConsulta primeira;
        try {
            if (!executar(u"Consultando…"_s, [&](Session &s) {
                    // An order list has a query of its own; then come the items per unit, then a
                    // ranking ordered by a given column, descending, and last a ranking in its
                    // default order. porUnidade is tested before ordem because such entries fill
                    // both.
                    consulta = dd.pedidos ? relatorios::ConsultaDosPedidos(s.dialect(), f)
                               : dd.porUnidade
                                   ? relatorios::ConsultaDosItensPorUnidade(s.dialect(), f, QString::fromLatin1(dd.ordem), true)
                               : dd.ordem ? relatorios::ConsultaDoRanking(s.dialect(), dd.por, f,
                                                                          QString::fromLatin1(dd.ordem), true)
                                          : relatorios::ConsultaDoRanking(s.dialect(), dd.por, f);
                    // The list is read whole once and kept: its pages, its
                    // orders and its spreadsheet are the rows it read.
                    const auto ler = [&] {
                        // The whole list is read once, without a limit, and attached to its query.
                        // The first page is then cut from those rows, and sorting later finds them
                        // through `resultado` and needs no connection.
                        ConsultaPaginada lida = ComOResultado(consulta, LerPagina(s, consulta, {}, LinhasSemLimite));
                        primeira = LerPagina(s, lida, {}, ModeloDoRanking::TamanhoDaPagina);
                        consulta = std::move(lida);
                    };
                    // ler replaces consulta only in its last step, so a reading that fails
                    // half-way can be run again from the same statement.
                    if (dd.recuperaTempo)
                        ExecutarSqlComRecuperacaoDeTimeout(s, QString(consulta.selecao), ler);
                    else
                        ler();
                }))
                return false;
        } catch (const Error &e) {
            MensagemDoErro(e);
            return false;
        }
        Session &leitor = m_ctx.DM().ConexaoDeConsulta();
        // The dialog draws its rows as its grid does: no stripes, no red.
        modelo->Definir(consulta, primeira, {base, -1, false, QColor()},
                        [&leitor](const ConsultaPaginada &q, const QVariantList &depois, int n) {
                            return LerPagina(leitor, q, depois, n);
                        });
        return true;
    };
    // The model has no parent yet, so it must be deleted by hand on this way out.
    if (!carregar()) {
        delete modelo;
        return;
    }
    // Only the salesperson list of a customer announces that it is empty; the dialog opens after
    // the message all the same.
    if (dd.por == Dimensao::Vendedor && !dd.pedidos && def.dimensao == Dimensao::Cliente && modelo->rowCount() == 0)
        MensagemOK(u"Vazia"_s);
    // The spreadsheet takes the whole list, not only the rows read so far.
    Tf_detalheCons d(
        modelo,
        [this, modelo](const QTableView &g) {
            // If the remaining rows cannot be read, no spreadsheet is made rather than a partial
            // one.
            if (modelo->LerTudo())
                m_ctx.Dialogos().ParaExcel(g);
        },
        this);
    // From here the dialog owns the model and deletes it when this method ends.
    modelo->setParent(&d);
    d.lblcampo->setText(QString::fromLatin1(dd.titulo) + nome);
    d.lbltotal->setText(u"Total R$ "_s + base.toString(2));
    d.DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    d.DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Mode 1 lists a supplier's items and mode 2 a group's. Both need the company code beside the
    // product code, because the pair identifies the item to be moved.
    if (dd.modo != 0) {
        auto *lbf10 = new QLabel(dd.modo == 1 ? u"F10 - Mudar Fornecedor"_s : u"F10 - Mudar Grupo"_s, &d);
        lbf10->setObjectName(u"lbf10"_s);
        if (auto *l = qobject_cast<QBoxLayout *>(d.layout()))
            l->insertWidget(1, lbf10);
        const int modo = dd.modo;
        // Uses the window's own filter, which recognises this grid by m_gradeDoDetalhe, set a
        // little further down.
        d.DBGrid1->installEventFilter(this);
        // F10 moves the selected products (all or none) and reads the list again.
        auto mover = [this, &d, modelo, modo, carregar] {
            // Administrators pass at once; other users need the right to alter products. It is
            // checked at each F10, before the lookup opens.
            if (!m_ctx.Sessao().administrador && !m_ctx.Direitos().possui(u"EstoquecadastrodeProdutosAlterar1"_s)) {
                MensagemOK(u"Usuário sem permissão para alterar o cadastro de produtos."_s);
                return;
            }
            QList<std::pair<int, int>> itens;
            QList<int> linhas;
            for (const QModelIndex &i : d.DBGrid1->selectionModel()->selectedRows())
                linhas << i.row();
            std::sort(linhas.begin(), linhas.end());
            for (int l : linhas)
                itens << std::pair{modelo->valor(l, u"CODIGO"_s).toInt(), modelo->valor(l, u"EMP"_s).toInt()};
            if (itens.isEmpty())
                return;
            // Supplier or group, to match the mode; the lookup returns the code of the new owner
            // of the items.
            const Consulta c = ConsultaDoTipo(modo == 1 ? Tipo::Fornecedor : Tipo::Grupo);
            const QString codigo = registers::ConsultarCodigoNaTabela(m_ctx, QString::fromLatin1(c.tabela), c.campos,
                                                                      c.titulos, QString::fromLatin1(c.retorno));
            // An empty code means the lookup was left without a choice.
            if (codigo.isEmpty())
                return;
            if (MensagemSimNao(modo == 1 ? u"Deseja alterar todos itens selecionados para o novo Fornecedor?"_s
                                         : u"Deseja alterar todos itens selecionados para o novo Grupo?"_s) != 1)
                return;
            try {
                // Writes through the main connection, while the lists are read through the query
                // one.
                relatorios::MoverItens(m_ctx.DM().Conexao(),
                                       modo == 1 ? relatorios::DestinoDosItens::Fornecedor
                                                 : relatorios::DestinoDosItens::Grupo,
                                       codigo.toInt(), itens);
            } catch (const Error &e) {
                MensagemDoErro(e);
                return;
            }
            // Reads the list again with the same filter, in its opening order. The result is not
            // tested: if the reading fails, the message was shown and the former rows stay.
            carregar();
        };
        m_gradeDoDetalhe = d.DBGrid1;
        m_moverItens = mover;
        // A title sorts the items on its column, descending first, then
        // ascending, then descending again.
        if (!dd.pedidos) {
            d.DBGrid1->horizontalHeader()->setSectionsClickable(true);
            QTableView *grade = d.DBGrid1;
            // The dialog is the context of the connection, so the handler goes away with it.
            // Dimension, filter and unit mode are those the list was read with, which the new
            // order has to match.
            connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, &d, [this, grade, modelo, dd, f](int coluna) {
                const int naColuna = std::max(grade->currentIndex().column(), 0);
                OrdenarPeloTitulo(*modelo, dd.por, f, coluna, true, dd.porUnidade);
                FicarNaPrimeiraLinha(*grade, naColuna);
            });
        }
    }
    mostrar(d);
    // The stored function refers to the dialog, which is about to be destroyed. Both members must
    // be cleared now, or a later F10 could reach it.
    m_gradeDoDetalhe = nullptr;
    m_moverItens = nullptr;
}

// Takes the selected products to a new purchase order, with what was sold beyond the stock and the
// quantity already expected. It does nothing with fewer than two rows selected. Rows are read by
// field name, including fields the grid does not show, such as QTPREV and VALCMP.
void Tf_Rentabilidade::SugerirCompra()
{
    Pagina &p = m_paginas[PorProduto];
    QList<int> linhas;
    for (const QModelIndex &i : p.grade->selectionModel()->selectedRows())
        linhas << i.row();
    if (linhas.size() <= 1 || p.modelo->rowCount() == 0)
        return;
    std::sort(linhas.begin(), linhas.end());
    // What was sold and is neither in stock nor on its way.
    QList<stock::LinhaDoPedido> itens;
    for (int r : linhas) {
        const Currency vendida = Currency::fromVariant(p.modelo->valor(r, u"QTDE"_s));
        const Currency saldo = Currency::fromVariant(p.modelo->valor(r, u"SALDO"_s));
        // Sold 30, expected 10 and in stock 8 suggests 12. Sold 10 with 15 in stock gives -5, and
        // that product is left out.
        const Currency sugestao = vendida - (Currency::fromVariant(p.modelo->valor(r, u"QTPREV"_s)) + saldo);
        if (sugestao <= Currency())
            continue;
        stock::LinhaDoPedido l;
        l.cditem = p.modelo->valor(r, u"CODIGO"_s).toInt();
        l.empitem = p.modelo->valor(r, u"EMP"_s).toInt();
        l.deitem = p.modelo->valor(r, u"NOME"_s).toString().trimmed();
        l.unditem = p.modelo->valor(r, u"UND"_s).toString().trimmed();
        l.codDoFab = p.modelo->valor(r, u"REFERENCIA"_s).toString().trimmed();
        l.embitem = Currency::fromVariant(p.modelo->valor(r, u"EMBALAGEM"_s));
        l.valcmp = Currency::fromVariant(p.modelo->valor(r, u"VALCMP"_s));
        l.pesoUnit = Currency::fromVariant(p.modelo->valor(r, u"PESO"_s));
        l.estoque = saldo;
        l.qtdeSol = sugestao;
        l.marca = m_ctx.Relogio().today().toString(u"dd/MM/yyyy"_s);
        itens << l;
    }
    // The order screen is created by name and without a parent, so it outlives this window, which
    // closes below.
    QWidget *tela = m_ctx.Telas().criar(u"TF_PedComp"_s, m_ctx, nullptr);
    auto *pedido = dynamic_cast<stock::TF_PedComp *>(tela);
    if (!pedido) {
        // criar may have returned null or a widget of another type. delete copes with both, and
        // the user is told that the screen is not available.
        delete tela;
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Pedido de Compra"_s));
        return;
    }
    pedido->setAttribute(Qt::WA_DeleteOnClose);
    // Shown before the lines are added. If adding them fails, the order window stays open and so
    // does this one, with its selection intact.
    pedido->show();
    try {
        pedido->AcrescentarLinhas(itens);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Only after the lines were accepted. It must stay the last step, because closing also deletes
    // this window.
    close();
}

// Filtro without the invoice rule, for callers that only need to stop on bad input: the error is
// shown here and comes back as an empty optional.
std::optional<FiltroDoFaturamento> Tf_Rentabilidade::FiltroSemNota(int aba) const
{
    try {
        return Filtro(aba, false);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return std::nullopt;
    }
}

// Prints the customer or the salesperson page with the fields as they are now. The test on the
// dimension repeats what the disabled buttons ensure, for calls that do not come from a button.
void Tf_Rentabilidade::Imprimir(int aba)
{
    const PaginaDef &def = Paginas().at(aba);
    if (def.dimensao != Dimensao::Cliente && def.dimensao != Dimensao::Vendedor)
        return;
    const std::optional<FiltroDoFaturamento> filtro = FiltroSemNota(aba);
    if (!filtro)
        return;
    const FiltroDoFaturamento &f = *filtro;
    if (def.dimensao == Dimensao::Cliente) {
        ImprimirClientes(f);
        return;
    }
    ImprimirVendedores(aba, f);
}

// Fills the salesperson report's filter and heading and runs it. The report is created by name and
// used through its interface, so this code does not depend on its class; if the screen is absent
// or of another kind the user is told and nothing is printed.
void Tf_Rentabilidade::ImprimirVendedores(int aba, const FiltroDoFaturamento &f)
{
    std::unique_ptr<QWidget> relatorio(m_ctx.Telas().criar(u"TF_RelRentabilidade"_s, m_ctx, this));
    auto *rel = dynamic_cast<relatorios::IRelRentabilidade *>(relatorio.get());
    if (!rel) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Rentabilidade"_s));
        return;
    }
    try {
        // The header names each code typed on the page by its register's
        // description; a code that names none is printed as typed.
        Session &s = m_ctx.DM().Conexao();
        const auto nome = [&](Tipo tipo, const std::optional<int> &codigo) {
            if (!codigo)
                return u"< todos >"_s;
            const Consulta q = ConsultaDoTipo(tipo);
            QSqlQuery r = s.exec(u"SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1"_s.arg(q.campos.value(0),
                                                                                QString::fromLatin1(q.tabela),
                                                                                QString::fromLatin1(q.retorno)),
                                 {*codigo});
            const QString texto = r.next() ? r.value(0).toString().trimmed() : QString();
            return texto.isEmpty() ? QString::number(*codigo) : texto;
        };
        relatorios::TFiltroVendedor filtro;
        relatorios::CabecalhoDoVendedor cabecalho;
        // The report's filter has plain numbers where the page has optional ones; a field left
        // empty is passed as 0.
        filtro.cdemp = f.empresa.value_or(0);
        filtro.CDFOR = f.fornecedor.value_or(0);
        filtro.CDCLI = f.cliente.value_or(0);
        filtro.CDVEN = f.vendedor.value_or(0);
        filtro.CDTPG = f.tipoDePagamento.value_or(0);
        filtro.CDITEM = f.produto.value_or(0);
        // The group typed restricts the page's rows and its total, and the
        // header names it: the report counts the same rows.
        filtro.CDGRUIT = f.grupo.value_or(0);
        filtro.DIFCDTPG = f.naoConstarTipo;
        filtro.ini = medtini->text();
        filtro.fin = medtfin->text();
        // The total of the page's last consultation, not a new reading. The other values come from
        // the fields.
        filtro.TotalVendas = m_paginas[aba].ultimos.total;
        // One lookup fills both the filter's description and the heading's, so the two cannot
        // differ.
        filtro.DEFOR = cabecalho.lbFornecedor = nome(Tipo::Fornecedor, f.fornecedor);
        filtro.DEGRU = cabecalho.lbgrupo = nome(Tipo::Grupo, f.grupo);
        filtro.DEITEM = cabecalho.lbItem = nome(Tipo::Produto, f.produto);
        filtro.DETPG = cabecalho.lbtipo = nome(Tipo::TipoPgto, f.tipoDePagamento);
        cabecalho.lbdataini = filtro.ini;
        cabecalho.lbdatafim = filtro.fin;
        rel->execute(filtro, cabecalho);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Prints the customer ranking. An options window fills part of the filter first, and this method
// then adds the codes, the company and the period. Both screens are created before anything is
// asked, so the user is not led through the options for a report that is not available.
void Tf_Rentabilidade::ImprimirClientes(const FiltroDoFaturamento &f)
{
    std::unique_ptr<QWidget> config(m_ctx.Telas().criar(u"TF_ConfigRelatorio"_s, m_ctx, this));
    std::unique_ptr<QWidget> relatorio(m_ctx.Telas().criar(u"TF_RelRentabilidade"_s, m_ctx, this));
    auto *opcoes = dynamic_cast<relatorios::IConfigRelatorio *>(config.get());
    auto *rel = dynamic_cast<relatorios::IRelRentabilidade *>(relatorio.get());
    if (!opcoes || !rel) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Rentabilidade"_s));
        return;
    }
    relatorios::TFiltroCliente filtro;
    // Has to come before the options window runs, since it changes what that window offers. Any
    // value other than "S" hides the exchanges.
    if (m_ctx.EmpresaAtual().ContabilizaTroca().trimmed() != u"S")
        opcoes->OcultarTrocas();
    opcoes->execute(filtro);
    // Destroys the options window before the report opens rather than at the end of the method.
    config.reset();
    try {
        // Each code names its register's row; a code that names none leaves
        // the report open on that register (code 0, no name).
        const ListasDasVendas listas(m_ctx.DM().Conexao());
        if (f.vendedor)
            if (const auto v = listas.Vendedor(*f.vendedor)) {
                filtro.cdven = *f.vendedor;
                filtro.deven = v->deven;
            }
        if (f.cliente)
            if (const auto c = listas.ClientePorCodigo(*f.cliente)) {
                filtro.cdcli = c->cdcli;
                filtro.decli = c->decli;
            }
        if (f.produto)
            if (const auto i = listas.ItemPorCodigo(*f.produto)) {
                filtro.cditem = int(i->cditem);
                filtro.deitem = i->deitem;
            }
        if (f.tipoDePagamento)
            if (const auto t = listas.Tipo(*f.tipoDePagamento)) {
                filtro.cdtpg = *f.tipoDePagamento;
                filtro.detpg = t->detpg;
            }
        // The name is the entry shown in the company list, so without a company it reads "<todas>"
        // beside code 0.
        filtro.deemp = cbemp->currentText();
        filtro.cdemp = f.empresa.value_or(0);
        filtro.ini = medtini->text();
        filtro.fin = medtfin->text();
        filtro.DIFCDTPG = f.naoConstarTipo;
        rel->execute(filtro);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_Rentabilidade::btn1Click()
{
    close();
}

// Opens the register lookup for a field, from its button or from F2. The field's definition is
// found by name through all the pages, which is another reason why names must not repeat.
void Tf_Rentabilidade::consultarF2(const QString &nomeDoCampo)
{
    QLineEdit *e = campo(nomeDoCampo);
    if (!e)
        return;
    for (const PaginaDef &def : Paginas())
        for (const CampoDef &c : def.campos)
            if (Nome(c.nome) == nomeDoCampo) {
                const Consulta q = ConsultaDoTipo(c.tipo, c.comSegundaColuna);
                // The answer is written as it comes: an empty one empties the field, which then
                // restricts nothing.
                e->setText(registers::ConsultarCodigoNaTabela(m_ctx, QString::fromLatin1(q.tabela), q.campos, q.titulos,
                                                              QString::fromLatin1(q.retorno)));
                e->setFocus();
                // setText does not emit editingFinished, so the salesperson's name has to be
                // refreshed here.
                if (c.nomeDoVendedor)
                    nomeDoVendedor(nomeDoCampo);
                return;
            }
}

// Shows the name for the salesperson code typed in a field. Text that is not a number, an empty
// field included, and a code that does not exist leave the label as it was.
void Tf_Rentabilidade::nomeDoVendedor(const QString &nomeDoCampo)
{
    const QLineEdit *e = campo(nomeDoCampo);
    for (const PaginaDef &def : Paginas())
        for (const CampoDef &c : def.campos)
            if (Nome(c.nome) == nomeDoCampo && c.nomeDoVendedor) {
                bool ok = false;
                const int cd = e->text().trimmed().toInt(&ok);
                if (!ok)
                    return;
                try {
                    // The current company is part of the search, whatever company is chosen in the
                    // header.
                    const auto v = registers::CadastroDeVendedores(m_ctx.DM().Conexao())
                                       .Carregar(cd, m_ctx.EmpresaAtual().CDEMP());
                    if (v)
                        findChild<QLabel *>(Nome(c.nomeDoVendedor))->setText(v->deven);
                } catch (const Error &) {
                    // The name is only a help: the label keeps its text.
                }
                return;
            }
}

// One filter for the header dates, the page fields, the page grids and an open drill-down's grid.
// It tells them apart by object and event. Returning true ends the event here; false lets the
// widget handle it as usual.
bool Tf_Rentabilidade::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && (objeto == medtini || objeto == medtfin)) {
        auto *e = static_cast<QLineEdit *>(objeto);
        // Leaving a date that is not valid brings the user back to it. Switching windows or
        // opening a popup also takes the focus away, and the reasons tested here keep those from
        // raising the message.
        if (!QDate::fromString(e->text(), u"dd/MM/yyyy"_s).isValid() && isVisible()
            && static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason) {
            MensagemOK(u"Data Inválida"_s);
            // The focus change is still under way here, so the return to the edit is queued until
            // it is over. Because e is the context object, the call is dropped if the edit is
            // destroyed first.
            QMetaObject::invokeMethod(e, [e] { e->setFocus(); }, Qt::QueuedConnection);
        }
        // The edit still needs its own focus-out handling, even when the date was refused.
        return false;
    }
    // A right click on the product page's salesperson and a click on the
    // payment-form page's one name him too; the right click brings no menu.
    if (evento->type() == QEvent::ContextMenu && objeto == campo(u"edt10"_s)) {
        nomeDoVendedor(u"edt10"_s);
        return true;
    }
    if (evento->type() == QEvent::MouseButtonRelease && objeto == campo(u"Edit5"_s)) {
        nomeDoVendedor(u"Edit5"_s);
        // Not consumed, so the click also reaches the edit normally.
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    // m_moverItens is set only while a list with F10 is open; the key on any other widget goes on
    // its way.
    if (k->key() == Qt::Key_F10 && objeto == m_gradeDoDetalhe && m_moverItens) {
        m_moverItens();
        return true;
    }
    // The search belongs to the page grids; a drill-down's grid, whose keys
    // come here for F10, has none (its box would open behind the dialog).
    if (auto *grade = qobject_cast<QTableView *>(objeto);
        grade && grade != m_gradeDoDetalhe && k->key() == Qt::Key_F2) {
        // The search of a text column: the first row that begins with the value.
        const QModelIndex atual = grade->currentIndex();
        // Without a current cell, or on a column that is not text, F2 finds nothing to search and
        // is swallowed.
        auto *m = qobject_cast<ModeloDoRanking *>(grade->model());
        if (!m || !atual.isValid() || m->Colunas().at(atual.column()).formato != FormatoDoRanking::Texto)
            return true;
        QString valor;
        // A hook that, when set, supplies the text in place of the input box; it receives the
        // column's title just as the box does.
        if (pedirTexto) {
            valor = pedirTexto(m->Colunas().at(atual.column()).titulo);
        } else {
            bool ok = false;
            valor = QInputDialog::getText(this, u".:: Pesquisa"_s, m->Colunas().at(atual.column()).titulo,
                                          QLineEdit::Normal, {}, &ok);
            if (!ok)
                return true;
        }
        // The whole result is searched, not only the rows read so far (an
        // empty value, which every row begins with, finds the first).
        for (int r = 0;; ++r) {
            // Reads further pages whenever r passes the rows loaded. When LerMais brings nothing
            // more, r is still past the end and the test below stops the search with the current
            // cell unmoved.
            while (r >= m->rowCount() && m->LerMais()) {
            }
            if (r >= m->rowCount())
                break;
            const QModelIndex celula = m->index(r, atual.column());
            // Compares the text as displayed, from its beginning and ignoring case: "mar" finds
            // "Maria" but not "Ana Maria". The search starts at the first row each time, so
            // repeating it finds the same row.
            if (m->data(celula).toString().startsWith(valor, Qt::CaseInsensitive)) {
                // Only the current row moves: rows selected for a chart or a
                // purchase stay so; a single one follows the row found.
                if (grade->selectionModel()->selectedRows().size() > 1)
                    grade->selectionModel()->setCurrentIndex(celula, QItemSelectionModel::NoUpdate);
                else
                    grade->setCurrentIndex(celula);
                break;
            }
        }
        return true;
    }
    // The edits with a lookup, registered by montarPagina; F2 in any other field goes on to the
    // base class.
    if (k->key() == Qt::Key_F2 && m_f2.contains(objeto)) {
        consultarF2(m_f2.value(objeto));
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::sales
