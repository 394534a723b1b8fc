#pragma once

#include "sales/orders/recording/PedidoParaGravar.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

class ArquivosDoPedido;

// A raw material of a composite quote line, with its product row.
struct MateriaPrimaDoOrcamento
{
    int cdemp = 0;                    // its stock location
    int cditem = 0;
    Currency qtde, preco;
    // The product row.
    int empitem = 0;
    QString DEITEM, MRCITEM, UNDVEN, CODCST, COD_DO_FAB, OBSITEM, ITPRODSN;
    int CDGRUIT = 0;
    Currency PESOBR, PRECOMIN, PRECO, CUSTO, PRECOATAC;
};

struct LinhaDoOrcamento
{
    int cdemp_iv = 0, cditem_iv = 0, empitem = 1, cdgru_iv = 0;
    QString deitem_iv, marca_iv, unditem_iv, codcst_iv, NumSerie, obs, obs2, itprodSN;
    Currency pesoBruto;               // the screen's QtdeAte_iv
    Currency qtdeSol_iv, precpra_iv, precmin_iv, precven_iv;
    QList<MateriaPrimaDoOrcamento> materiasPrimas;
};

// A quote as the order screen and the confirmation dialog leave it.
struct OrcamentoParaGravar
{
    int cdemp = 0;                    // the logged company
    int cdcli = 0, empcli = 0;
    QString nomcli, NomeCx;
    int cdven = 0, tpg = 0, fpg = 0, codtab = 0, codconsig = 0;
    QDate data;
    QDateTime entrega;
    QString usuario, tipoDeEntrega, obsven, obslongorc, ip, cdobra, cdtrsp;
    QString fretetransp, tipotransporte, localentregatransp, freteconsig, tipotransporteconsig, localentregaconsig;
    bool vencimentoPelaEntrega = false;
    Currency totpro, vdesc, descicms, descpis, desccofins, descipi;
    Currency pdescicms, pdescpis, pdesccofins, pdescipi;
    Currency pesobr, txfin, txEntrega;
    QList<LinhaDoOrcamento> linhas;
    QList<VeiculoDoPedido> veiculos;
};

// Records the quote in one transaction: its header (the number by the
// insert's RETURNING, never the highest of the terminal's address), a
// product line per row followed by the lines of its raw materials, a
// formula row per raw material pointing at its product line, and the
// vehicles as the quote's. An observation longer than the header's 60
// characters keeps its first 60. The work files of the screen go after the
// commit. Returns the quote number; a failure raises vx::Error naming the
// row and writes nothing.
int GravarOrcamento(Session &session, const OrcamentoParaGravar &orcamento, ArquivosDoPedido *arquivos = nullptr);

// A quote line as it comes back into the order screen.
struct LinhaCarregada
{
    qint64 seq = 0;                   // the quote line; the order later marks it
    int cdemp = 0, cditem = 0, empitem = 0, cdgruit = 0;
    QString deitem, und, marca, codcst, NumSerie, obs, obs2, itprodSN, cod_do_fab, cepemp;
    Currency pesobr;
    Currency qtde;                    // what is left to order (all of it when every item is asked for)
    Currency preco, precopig, precomin, precoatac, precoDeLista, precoMinimoDoProduto;
    Currency percom, pcomprcmin, perccomgru, comlinha, valcmp, custo, qtembitem;
    Currency saldo, sldAtual;
    bool negativo = false;
    bool servico = false;             // a service: it holds no stock
    bool bloqueiaVenda = false;       // BloqVenRem "S": the order needs an authorisation
    bool fixaFormula = false;
    bool precoSegueFormula = false;   // the register's RECPRCFORM "S": its prices are its raw materials' sums
    QList<MateriaPrimaDoOrcamento> materiasPrimas;
};

struct OrcamentoCarregado
{
    bool encontrado = false;
    int cdorc = 0, emporc = 0;
    int cdcli = 0, empcli = 0, cdven = 0, fpg = 0, tpg = 0, codtab = 0;
    Currency pdesc, vdesc, descicms, descipi, descpis, desccofins, pdescicms, pdescipi, pdescpis, pdesccofins;
    QString nrpedcli;                 // "PROP" + the quote number
    QString obslongorc;
    QList<LinhaCarregada> linhas;
    QList<VeiculoDoPedido> veiculos;
    QStringList avisos;               // the lines without enough stock, as the screen shows them
};

// What decides which lines come back and how much of them.
struct CargaDoOrcamento
{
    int cdorc = 0;
    int emporc = 0;                   // 0: the company of the only quote of that number
    bool todosOsItens = false;        // every line at its full quantity
    bool estoquePorLoja = false;      // orders served from other stores' stock: the line's store counts
    bool representante = false;
    bool modoOrcamento = false;       // the screen's "Orçamento" box: no stock rule
    int empresaLogada = 0;
    Currency aliquotaIss;
};

// Reads a quote back for the order screen; writes nothing. A quote of
// total plus discount 0 comes back with 0 % of discount.
OrcamentoCarregado CarregarOrcamento(Session &session, const CargaDoOrcamento &carga);

} // namespace vx::sales::pedidos
