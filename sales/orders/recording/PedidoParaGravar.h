#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx::sales::pedidos {

// What the order screen hands to the recording: the header being edited,
// its item rows with the product figures they were priced with, the raw
// materials of composite rows, the lot boxes, the vehicle, the delivery
// address, what the confirmation dialog decided and the terminal's id of
// the order. Plain values only; the screen fills them, the rules read them.

// The company the order is recorded in (the logged one).
struct EmpresaDoPedido
{
    int CDEMP = 0;
    bool REPRESN = false;             // works as a representative: no stock written off
    bool GERTITNAVEND = false;        // receivables made when the order is recorded
    bool COMISSAOPORMARKUP = false;
    Currency CUSTOPER, TRIBFED, PISCOFINS; // operating cost, federal tax and PIS/COFINS, percent
};

// The order's seller.
struct VendedorDoPedido
{
    int CDVEN = 0;
    QString TPCOMVEN;                 // "G" by group, "L" by line, "I" by product, "V" by seller
    Currency PCOMVEN;
    bool NAOSOMAFAT = false;          // earns no commission
};

// A band of commission by markup of the company.
struct FaixaDeComissao
{
    Currency MAKUP;                   // lowest markup of the band, percent
    Currency COMISSAO;                // percent
};

// A raw material of a composite row: the formula's (or the screen's) line
// and the raw material's own product row with its group and tax situation.
struct MateriaPrimaDoPedido
{
    int CDEMP = 0;                    // the formula line's company (stock location)
    int MATPRIMA = 0;                 // the raw material's product code
    Currency QTDEMP;                  // per unit of the sold item
    // The raw material's product row.
    QString DEITEM, UNDVEN, MRCITEM, CODCST;
    int CDGRUIT = 0;
    int CDEMPMP = 0;                  // its register company
    Currency PRECOMIN, PRECO, PESOBR, VALCMP, CUSTO, RESTICMS;
    Currency precoPromocional;        // running promotion, 0 when none
    // Its group and tax situation.
    Currency PERCCOMGRU, COMLINHA;
    Currency ICMS_L;
    bool PAGIMP = false;
};

// One item row of the order as the screen holds it.
struct ItemParaGravar
{
    int item = 0;                     // links the row to its raw materials
    int cdemp_iv = 0;                 // stock location
    int cditem_iv = 0;
    int empitem = 1;
    QString deitem_iv, unditem_iv, marca_iv, codcst_iv, locEst_iv;
    int cdgru_iv = 0;
    Currency precmin_iv, precven_iv, precpra_iv, precopromo;
    Currency qtdeSol_iv;
    Currency pesoBruto;               // the product's unit gross weight (the screen's QtdeAte_iv)
    Currency percentualDeComissao;    // the product's commission percentage (the screen's embitem_iv)
    Currency QtdeEnt_iv, qtdepend, compra_iv, custo_iv, custo_l, IcmsNtf;
    Currency perdes_iv;               // the row's own discount, percent
    Currency vDesc_iv;                // the row's share of the order discount
    Currency PComPrcMin;              // the product's commission at the minimum price
    Currency ICMS_L, rest_icms;
    Currency Fator;                   // units written off per unit sold; 0 counts as 1
    Currency saldolocal;
    QString entimed_sn, obs, obs2, NumSerie, itprodSN;
    bool PedAutSN = true;             // false: the row needs an authorisation
    bool GeraCtaPag = false;          // material bought back from the customer
    bool servico = false;             // a service: it moves no stock
    int nrlista = 0, emplista = 0;
    // The product row.
    Currency PERCOM, CUSTO, PRECOMIN;
    // Its group.
    Currency PERCCOMGRU, COMLINHA;
    QList<MateriaPrimaDoPedido> materiasPrimas;
    // The line of the quote the order is made from, when there is one.
    int cditemDoOrcamento = 0;
    // That line's SEQ when the row was loaded from it: the row marks that
    // line alone (a quote may offer one product on several lines).
    qint64 seqDoOrcamento = 0;
};

// A lot box chosen for the order.
struct CaixaDoPedido
{
    int cditem = 0;
    int Lote = 0;
    int Caixa = 0;
    QDate Validade;
    Currency Peso;
    qint64 autocod = 0;               // key of the box's lot row
};

struct VeiculoDoPedido
{
    qint64 CDVEIC = 0;                // 0: a new row
    QString placa, modelo, marcaveic, idchassi, cidorig, uforig, ciddest, ufdest, autrepet;
    int anofab = 0, anomod = 0;
    QDate DataNasc;
};

struct EnderecoDoPedido
{
    QString NOME, ENDE, COMPLEM, BAIR, CEP, CIDA, UF, PREF;
};

// The confirmation's works site, carrier and consignee, as typed: codes as
// text, the freight "CIF", "FOB" or empty, the transport modes and places
// of delivery as chosen.
struct RepresentacaoDoPedido
{
    QString obra, transportadora, consignataria;
    QString freteTransp, transporte, localEntregaTransp;
    QString freteConsig, transporteConsig, localEntregaConsig;
    QString tipoDeVenda;              // "VENDA DIRETA" or "REVENDA"
    bool considerarDataDeEntrega = false;
};

// The header row being edited with what the confirmation dialog decided.
struct CabecalhoParaGravar
{
    int cdcli_v = 0;                  // 0: the default consumer
    int empcli = 0;
    int cdemp = 0;                    // company of the customer's register row
    QString nomeDoCliente;
    int conv = 0;                     // the account that pays for the customer, 0 when none
    int portcli = 0;                  // the customer's bearer, 0 when none
    QString nrpedcli_v, obsven_v, status_v, restringe_v;
    QDateTime przent_v;
    QString tipoDeEntrega;            // "IMEDIATA", "ENTREGAR", "VEM BUSCAR", "DELIVERY", "JA ENTREGUE", "FORA OU PORTO"
    Currency totpro_V, pdesc_v, vdesc_v;
    Currency descicms_v, descpis_v, desccofins_v, descipi_v;
    Currency pdescicms_v, pdescpis_v, pdesccofins_v, pdescipi_v;
    int cdtpg_v = 0, cdfpg_v = 0, codtab = 0;
    QString restricaoDaCondicao;      // RESTRV of the payment condition
    Currency pesovol_v, comcli_v, comven_g, comven_l, comven_i;
    QString tipocomissao;             // the seller's commission kind in the dialog
    QString tpgnaogeracomis;          // "S": the payment type earns no commission
    QString zona;
    QString cdtrsp_v, cdobra;
    QString UsuAutDesc;
    QString GERAUTDESC;               // the supervisor who released a wholesale discount
    Currency txfin_v, vlr_acresc, VLRPGDINH, VLRTROCO;
    QString obslongped, NomeIdCx, TROCREQ;
    int INDICPOR = 0;
};

// The payment of the order.
struct PagamentoDoPedido
{
    bool quitaNaHora = false;         // QUITPG "S" and COMPLCHEQ not "S"
    int parcelasBoleto = 0;           // boleto instalments of the condition
    int FORTAXA = 0;                  // bearer of the payment type
    bool considerarDataDeEntrega = false; // receivables dated by the delivery date
};

struct PedidoParaGravar
{
    QString idTerminal;               // kept for every retry of the order
    EmpresaDoPedido empresa;
    VendedorDoPedido vendedor;
    QList<FaixaDeComissao> faixas;
    CabecalhoParaGravar cabecalho;
    QList<ItemParaGravar> itens;
    QList<CaixaDoPedido> caixas;
    std::optional<VeiculoDoPedido> veiculo;
    QList<VeiculoDoPedido> referencias; // the screen's reference list, which a quote keeps
    EnderecoDoPedido endereco;
    PagamentoDoPedido pagamento;
    RepresentacaoDoPedido representacao;
    bool representante = false;       // the program works in representative mode
    // A representative's order is billed to the represented supplier's
    // customer record (0: the order's customer, or the account paying for
    // him), in the supplier's company.
    int clienteDoRepresentado = 0, empresaDoRepresentado = 0;
    // The representative's commission on the order, percent: the supplier's
    // direct-sale or distribution percentage by the confirmation's kind of
    // sale, when that supplier's record pays; 0 otherwise.
    Currency comissaoDoRepresentado;
    int nrorcam = 0;                  // the quote the order is made from, 0 when none
    int emporc = 0;
    int agenda = 0;                   // the follow-up (t_ligcli) the order was issued from, 0 when none
    int empAgenda = 0;
    int consumidor = 0;               // the default consumer's customer code
    QString usuario;                  // the logged user's code
    QString gerenteRequisitou;
    QString hostname, ip;
    bool salvaFormula = false;        // the formulation dialog kept the formula
    // The supplier's company of the payable for material bought back: 1,
    // or the register company chosen on the screen where registers are
    // replicated between companies.
    int empresaDoFornecedor = 1;
    QDate dataDeTrabalho;             // the working date of the main form
    QDateTime agora;
};

} // namespace vx::sales::pedidos
