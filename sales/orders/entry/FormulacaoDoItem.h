#pragma once

#include "sales/orders/entry/ConsultaDeItensDoPedido.h"
#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// One raw material of the formula being edited for a produced row, per
// unit of that row.
struct LinhaDaFormula
{
    int cdemp = 0;        // the stock company it is taken from
    int empitem = 0;      // the company of its register
    int cditem = 0;
    QString deitem, und, marca;
    QString status;       // "N": never beyond its balance; empty for the standard formula's rows
    Decimal qtde = Decimal::fromInt(1);
    Decimal preco, precven, precmin, precopromo, precoatac, custo, saldo;
    // quantity × unit price, each taken to four places, rounded to three.
    Decimal total() const;
};

// What one store is asked of a raw material taken into a formula.
struct PedidoALoja
{
    int cdemp = 0;
    Decimal qtde;
    Decimal precoatac; // the store's wholesale price
};

// What the user may do to the prices of a formula.
struct DireitosDaFormulacao
{
    bool administrador = false;
    bool soParaCima = false;      // "Pedido de Vendas - Alterar Preços pra Cima"
    bool abaixoDoMinimo = false;  // "Pedido Vendas - Abaixo prço mínimo"
    bool verFabricante = false;   // "Pedido de Vendas - Ver fabricante"
};

// The formulation of a produced order row ("FORMULAÇÃO DO PRODUTO") without
// its widgets: the formula it starts from, the raw materials taken into it,
// the rules each row passes when posted, the totals, and the hand-over to
// the row.
class FormulacaoDoItem
{
public:
    // The standard formula: the T_FORMULAS rows of the item's code and
    // description with their raw materials' register prices (the wholesale
    // price the minimum when it is not above 0), each from its formula row's
    // company (the logged one when the row names none), in one statement.
    static QList<LinhaDaFormula> FormulaPadrao(Session &session, int cditem, const QString &deitem, int empresaLogada);
    // The standard formula of a row formulated without the dialog: the
    // promotion is each raw material's running one on `hoje` (0 when none)
    // and the wholesale price the register's as it is.
    static QList<LinhaDaFormula> FormulaPadraoSemDialogo(Session &session, int cditem, const QString &deitem,
                                                         int empresaLogada, const QDate &hoje);
    // The raw materials the row already has (reopened with F6), with their
    // register's figures read in one statement.
    static QList<LinhaDaFormula> FormulaDaLinha(Session &session, const PedidoEmDigitacao &pedido, int item);

    // How a raw material is taken: by its code, or from the description
    // search at its price (Enter, "1") or at its minimum price ("2").
    enum class Tomada { PeloCodigo, DaPesquisa, DaPesquisaNoMinimo };
    // A raw material found by the item lookup as a new row: refused with
    // the user's message when it is no raw material, has no balance and may
    // not go negative, or is in the formula already. By its code, its list
    // and promotional prices are taken to cents and a minimum price of 0
    // becomes 0,01; from the search, the three are taken as found.
    static std::variant<LinhaDaFormula, QString> Tomar(const ItemDaConsulta &q, const QList<LinhaDaFormula> &formula,
                                                       int empresaLogada, const DireitosDaFormulacao &d,
                                                       Tomada tomada = Tomada::PeloCodigo);

    // A raw material asked of other stores: one posted row per store with
    // a quantity above 0, taken from that store with that quantity and the
    // register's minimum price as it is (no 0,01 floor); taken from the
    // search, each row has its store's wholesale price. The posting rules'
    // messages are added to `avisos`.
    static QList<LinhaDaFormula> LinhasDasLojas(const LinhaDaFormula &base, const ItemDaConsulta &q,
                                                const QList<PedidoALoja> &lojas, bool daPesquisa,
                                                const DireitosDaFormulacao &d, QStringList &avisos);

    // The rules of a posted row: a price only-up user cannot lower it below
    // the list price; without the right the floor is the promotional price
    // when it lies above 0 and below the minimum, else the minimum; a raw
    // material that may not go negative is cut to its balance (the message
    // returned, else empty).
    static QString Postar(LinhaDaFormula &linha, const DireitosDaFormulacao &d);

    // The sum of the rows' totals, and that sum to two places.
    static Decimal TotalPro(const QList<LinhaDaFormula> &formula);
    static Decimal ValorTotal(const QList<LinhaDaFormula> &formula) { return TotalPro(formula).rounded(2); }

    // Whether the wholesale sum of a transfer is kept under the row's
    // registered minimum: so for the standard formula taken without the
    // dialog; the dialog's sum is the row's as it adds up.
    enum class Atacado { ComoSomado, AteOMinimoDaLinha };
    // TransferirFormulaParaPedido: the rows become the raw materials of
    // `linha` (linked by its `item`, replacing any it had, so a formula
    // reopened with F6 stays with the row it came from), the row is marked
    // produced and, when its price follows the formula, its prices become
    // the sums of quantity × the raw materials' figures. An empty formula
    // changes nothing.
    static void Transferir(const QList<LinhaDaFormula> &formula, PedidoEmDigitacao &pedido, ItemDoPedido &linha,
                           Atacado atacado = Atacado::ComoSomado);
};

// One line of the formulation log, "Log/FormulacaoItem_<yyyymmdd>.log" in
// `pasta` (created when missing): the moment, the origin ("_MultiVendas"
// for the order screen, "_CompItem" for the dialog), the stage, the calling
// screen, the item, its three marks and the number of raw materials.
// Failures to write are swallowed: the log never stops an order.
struct LinhaDoLogDaFormulacao
{
    QString origem, etapa, tela;
    int cditem = 0;
    QString deitem, ItProdSN, FixaForm;
    bool RecPrcForm = false;
    qsizetype componentes = 0;
};
void RegistrarLogFormulacao(const QString &pasta, const QDateTime &agora, const LinhaDoLogDaFormulacao &linha);

} // namespace vx::sales::pedidos
