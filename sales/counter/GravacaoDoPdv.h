#pragma once

#include "sales/counter/PagamentoDoPdv.h"

#include "core/dm/GravacaoDaVenda.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales {

class ArquivoDeItens;
class VendaDoPdv;

// The company's settings the costing of a line reads.
struct EmpresaDoPdv
{
    int CDEMP = 0;
    QString REGFISC;            // "SN": simplified regime, no ICMS on the line
    bool comissaoPorMarkup = false;
    bool REPRESN = false;       // only represents: no raw-material stock nor formulas
    bool PDVMODOFICHA = false;  // tickets instead of order printouts
    Currency CUSTOPER;          // operating cost, percent
    Currency IMPSTVEN;          // federal tax, percent
    Currency PISCOFINS;         // percent
};

struct VendedorDoPdv
{
    int CDVEN = 0;
    QString TPCOMVEN;   // "G", "L", "I", "V"
    Currency PCOMVEN;
    bool NAOSOMAFAT = false;
};

struct FaixaDeMarkup
{
    Currency MAKUP;     // minimum markup, percent
    Currency COMISSAO;  // percent
};

// A raw material of a composite product: its formula row and the product.
struct MateriaPrimaDoItem
{
    int CDEMP = 0;          // the formula's company
    int MATPRIMA = 0;
    int EMPITEMMP = 0;
    Currency QTDEMP;        // per unit sold
    QString UNDVEN;         // the formula's unit
    // The raw material's product.
    QString DEITEM, UNDVENMP, MRCITEM, CODCST;
    int CDGRUIT = 0, CDEMPMP = 0;
    Currency PRECOMIN, PRECO, PESOBR, VALCMP, CUSTO, RESTICMS;
    Currency ICMS_L;        // its tax situation's rate
    bool PAGIMP = false;
};

// What the costing of a line needs of its product beyond the line itself,
// read when the item was entered (the save reads nothing).
struct CusteioDoProduto
{
    QString MRCITEM;
    Currency QTEMBITEM;
    Currency PERCOM, PCOMPRCMIN;
    Currency PERCCOMGRU, COMLINHA;   // of its group
    Currency REST_ICMS;              // of its fiscal classification
    bool PAGIMP = false;             // of its tax situation
    int localDeEstoque = 0;          // T_SALDOIT's company for the line
    Currency precoPromocional;       // lowest running promotion, 0 when none
    QString POSVENDATIPO;            // "01", "02", "03": a follow-up date
    int POSVENDADIAS = 0;
    QList<MateriaPrimaDoItem> materiasPrimas;
};

// The counter's running commission sums: each product counted adds its
// group's two rates and its own.
struct ComissoesDoPdv
{
    Currency TotalComissaoGrupo1; // the groups' PERCCOMGRU
    Currency TotalComissaoGrupo2; // the groups' COMLINHA
    Currency TotalComissaoItem;   // the products' PERCOM
    void Somar(const CusteioDoProduto &produto)
    {
        TotalComissaoGrupo1 += produto.PERCCOMGRU;
        TotalComissaoGrupo2 += produto.COMLINHA;
        TotalComissaoItem += produto.PERCOM;
    }
};

// One line's costing, commission and result.
struct CusteioDaLinha
{
    Currency COMGRU_IV;
    Currency COMISSAO;
    Currency CUSTOP, TRIBFED, PISCOFINS_IV, ICMS, CREDICMS, LR;
    Currency PICMS_IV, REST_ICMS_IV;
};

// The commission rate and result of a line sold at `preco` × `quantidade`
// with `perdes` % of discount. Without a cost the markup is not defined and
// no markup tier applies.
CusteioDaLinha CustearLinha(Currency preco, Currency quantidade, Currency perdes, Currency custo,
                            Currency precomin, Currency notifica_p, Currency icms_l, int cdgru,
                            const CusteioDoProduto &produto, const EmpresaDoPdv &empresa,
                            const VendedorDoPdv &vendedor, const QList<FaixaDeMarkup> &faixas);

// The shares of the sale discount over the lines that are not cancelled,
// in list order: each line P × Q × PDESC / 100 cut to cents (uncut when
// that gives 0), the last one the remainder, so they add up to VDESC_V.
QList<Currency> CotasDeDesconto(const VendaDoPdv &venda, Currency pdesc, Currency vdesc);

// A sale's delivery address (a row of T_ENDENT); written only with a street.
struct EnderecoDeEntrega
{
    QString ENDE, COMPLEM, CEP, BAIR, CIDA, UF, PREF, NOME;
};

// A customer's main and delivery columns, as the phone lookup reads them.
struct EntregaDoCliente
{
    QString ENDCLI, COMPCLI, CEPCLI, BAICLI, CIDCLI, ESTCLI, PREFCLI;
    QString ENDENT, COMENT, CEPENT, BAIENT, CIDENT, ESTENT, OBSCLI1, OBSCLI3;
};

// The delivery address of a customer found by phone: the configured
// consumer's delivery columns as they are (the name in OBSCLI3); for any
// other customer only the delivery values that differ from the main address.
EnderecoDeEntrega EnderecoDoCliente(const EntregaDoCliente &cliente, bool consumidor);

// Everything the save of a counter sale reads of the session, the register
// and the settings.
struct ContextoDaGravacao
{
    EmpresaDoPdv empresa;
    VendedorDoPdv vendedor;
    // By line number, from 1: a line sold by a seller of its own (a tab's
    // attendant) earns that seller's commission.
    QMap<int, VendedorDoPdv> vendedoresDasLinhas;
    QList<FaixaDeMarkup> faixas;
    QMap<int, CusteioDoProduto> produtos;   // by line number, from 1
    QMap<int, TipoDePagamento> tipos;       // by code
    int CODDIN = 0, CODPGSCOM = 0, CODPGSALDO = 0, CODCONS = 0;
    int caixa = 0;              // the open register's CODABE
    QString usuarioDoCaixa;     // its CODUSU
    QString usuario;            // the logged user's CDUSU
    QString hostname, ip;
    QString nomeDoCliente;
    Currency troco;
    Currency pagoEmDinheiro;
    int ultimoTipo = 0;         // the type of the last payment line
    Currency totalRecebido;     // what the payments add up to
    int empresaLogada = 0;      // the company the user works in
    QString portadorDaBaixa;    // the user's PORTADOR, else the configuration's CODCARTEIRA
    QDateTime agora;
    bool efetivar = true;       // "E" and the register; false for a partial receipt
    EnderecoDeEntrega endereco; // written with the sale when it has a street
};

// The receivables a card administrator owes for a payment type: its customer
// (CDCLICART, the walk-in consumer when that is no number), fee, interval,
// account and bearer, and the titles' note "PED.:" + customer + "-" + name.
CartaoDoPagamento CartaoDoTipo(const TipoDePagamento &tipo, int codcons, qint64 vendedor, const QString &usuario,
                               int cdcli, const QString &nome);

// The whole sale as one plan for the whole-sale writer: header, the lines
// that are not cancelled with their costing, stock and raw materials,
// payment rows, card titles, the credit spent, follow-up dates, ticket and
// the final values of the sale row.
VendaCompleta MontarVendaDoPdv(const VendaDoPdv &venda, const ContextoDaGravacao &ctx, const QString &idTerminal);

// The sale's payment lines as register rows (card titles with them) and
// the customer credit they spend, into the plan.
void PagamentosDoPdv(const VendaDoPdv &venda, const ContextoDaGravacao &ctx, VendaCompleta &plano);

// Saves the sale in one transaction: the id goes beside the interrupted-
// sale file first, the file and the id go after the commit. A transaction
// already open on the session is refused (nothing is written). A failure
// raises vx::Error with the reason; nothing is written then and the file
// stays. A retry with the same id finds the sale written before.
VendaGravada GravarVendaDoPdv(Session &session, VendaDoPdv &venda, const ContextoDaGravacao &ctx,
                              ArquivoDeItens *arquivo, const QString &idTerminal = NovoIdDeVenda(),
                              const Clock &clock = SystemClock::instance());

} // namespace vx::sales
