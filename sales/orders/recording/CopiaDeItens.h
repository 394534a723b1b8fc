#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// A raw material recorded with an item of the earlier order.
struct FormulaCopiada
{
    int cdemp = 0, cditem = 0;
    QString deitem;
    Currency qtde;
    Currency preco;                   // the raw material's register price today
    int item = 0;                     // the new row it belongs to
};

// A row of the earlier order copied at today's prices, stock and commission.
struct ItemCopiado
{
    int item = 0;                     // 1, 2, … in the new order
    int cdemp_iv = 0, cditem_iv = 0, empitem = 0, cdgru_iv = 0;
    QString deitem_iv, unditem_iv, marca_iv, codcst_iv, obs, obs2, NumSerie, VendMultEmb, pedcomplSN;
    QString cepemp, numemp;
    Currency qtdeSol_iv, precpra_iv, precven_iv, oldpreco, precmin_iv, precoatac, precopromo, precopig;
    Currency ICMS_L, percentualDeComissao, PComPrcMin, qtdemb, compra_iv, custo_iv, comgru_iv, comgru2_iv;
    Currency saldolocal, saldogeral, pesoBruto;
    bool negativo = false;            // may be sold without stock
    bool servico = false;             // a service: it holds no stock
    bool abaixoDaEmbalagem = false;   // may be sold below a package
    bool composto = false;            // the product's ITPRODSN
    bool formulaFixa = false;         // the product's FIXAFORM: its formula is the register's
    QList<FormulaCopiada> formulas;
};

// What decides the copy: the earlier order, the screen's mode and the
// user's and the company's options.
struct CopiaDoPedido
{
    int nrven = 0;
    int empven = 0;                   // the earlier order's company
    int empresaLogada = 0;
    bool estoquePorLoja = false;      // REQVENDASN and VERCD: the row's own store
    bool representante = false;
    bool modoOrcamento = false;       // the screen's "Orçamento" box: no stock rule
    bool podeVenderAbaixoDoMinimo = false;
    bool vendeAtacado = false;        // the company sells wholesale and the user may
    bool clienteAtacadista = false;
    bool administrador = false;
    bool abaixoDaEmbalagem = false;   // AUTVENDABXQTEEMB: a row may be sold below a package
    Currency aliquotaIss;             // the ISS rate of services
};

struct ItensCopiados
{
    QList<ItemCopiado> itens;
    QStringList avisos;               // rows left out or cut for stock, as the screen shows them
    Currency pesoTotal;
};

// The rows of an earlier order (not its raw-material lines, only those in
// force) copied at today's list, minimum, wholesale and promotional prices,
// balances and commissions: a row without stock is left out, one with less
// stock than its quantity cut to the balance (except in quote mode, or for
// a product sold without stock); a copied price below today's minimum is
// raised to it (or to the promotion, or to the wholesale price for a
// wholesale customer buying a whole package), unless the user may sell
// below the minimum; composite rows bring the formula recorded with them.
ItensCopiados importar_itens(Session &session, const CopiaDoPedido &copia);

} // namespace vx::sales::pedidos
