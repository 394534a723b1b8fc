#pragma once

// The dialogs the order screen (TForm_Vendas) opens for its rules: each
// takes value objects, runs its dialog and hands back what was chosen, so
// the screen only turns the outcome into its own state.

#include "core/util/QtForward.h"
#include "sales/forms/TF_CompItem.h"
#include "sales/orders/entry/FormulacaoDoItem.h"
#include "sales/orders/entry/RegrasDePrecoDoPedido.h"
#include "sales/orders/recording/PedidoParaGravar.h"
#include "stock/forms/TF_ReqVendas.h"

#include <functional>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The supervisor release the price rules ask for, through the shared
// dialog; a discount release (mode 0) names who authorised it.
class LiberacaoPelaTela final : public pedidos::ILiberacaoDoItem
{
public:
    LiberacaoPelaTela(shell::IContextoDoMenu &contexto, const pedidos::ItemDoPedido &item, QString *autorizador)
        : m_contexto(contexto), m_item(item), m_autorizador(autorizador)
    {
    }
    bool liberar(const pedidos::PedidoDeLiberacaoDoItem &p) override;

private:
    shell::IContextoDoMenu &m_contexto;
    const pedidos::ItemDoPedido &m_item;
    QString *m_autorizador;
};

// "Venda só liberada com senha:": an item sold only with a supervisor's password.
bool LiberarVendaComSenha(shell::IContextoDoMenu &contexto);

// The requisition between stores of the row being typed: what each store is
// asked, and the packages text of a row sold in whole packages.
struct RequisicaoEntreLojas
{
    QList<stock::LojaDaRequisicao> lojas;
    QString embalagens;
    bool naoAutorizado = false; // a store asked sells here only with an authorisation
};
// `solicitada`: the quantity typed for a row not entered by its code, put
// on the store's own line where stock is kept by store.
RequisicaoEntreLojas RequisitarLinhaEntreLojas(shell::IContextoDoMenu &contexto, QWidget *dono,
                                               const pedidos::ItemDoPedido &linha, pedidos::Decimal preco,
                                               std::optional<pedidos::Decimal> solicitada = std::nullopt);

// The order screen's line of the formulation log for the produced row
// `linha` (`etapa` "AbrirCompItem" on entry, "ReabrirCompItemF6" with F6),
// under the description its dialog shows, `rotulo` when not empty.
void RegistrarFormulacaoNaTela(shell::IContextoDoMenu &contexto, const pedidos::ItemDoPedido &linha,
                               const QString &etapa, const QString &rotulo, qsizetype componentes);
// A produced row entered: its standard formula, and the log's line of its
// opening, written whether it is then formulated, kept or fixed. None when
// it cannot be read (the error told).
std::optional<QList<pedidos::LinhaDaFormula>> FormulaDaEntrada(shell::IContextoDoMenu &contexto,
                                                               const pedidos::ItemDoPedido &linha,
                                                               const QString &rotulo);
// The formulation dialog of a produced row, from `formula`; the screen's
// lookups come in `fontes`, the log, the rights and the requisition are
// filled here. Whatever the dialog holds when it closes becomes the row's
// raw materials. `etapa` and `rotulo` as for TForm_Vendas::Formular; the
// opener writes its own line of the log.
void FormularNaTela(shell::IContextoDoMenu &contexto, QWidget *dono, pedidos::PedidoEmDigitacao &pedido,
                    pedidos::ItemDoPedido &linha, const QList<pedidos::LinhaDaFormula> &formula,
                    const QString &etapa, const QString &rotulo, FontesDaFormulacao fontes);

// Company kind "01": the customer's orders with the same purchase-order
// number told one by one, then a supervisor's release asked. True when the
// release was refused and the number may not stand; orders that cannot be
// read are told and refuse nothing.
bool OrdemDeCompraRecusada(shell::IContextoDoMenu &contexto, int cdcli, int empcli, const QString &numero);
// Company kinds "03" and "05": the number typed is a plate; its registered
// vehicle (of the order's customer, in a pet shop) comes into the vehicle
// dialog, and a vehicle saved there into the order's references.
void VeiculoDaOrdemDeCompra(shell::IContextoDoMenu &contexto, QWidget *dono, pedidos::PedidoEmDigitacao &pedido,
                            const QString &placa);

// The equipment register for the order's customer, named `nome` at its top
// (the name the order shows). "Confirmar" hands the piece's serial and
// installation address to `aoConfirmar`; the serial of the piece chosen is
// returned when `tomarOEscolhido` asks for it.
using EquipamentoConfirmado = std::function<void(const QString &serial, const pedidos::EnderecoDoPedido &instalacao)>;
std::optional<QString> AbrirEquipamentoDoPedido(shell::IContextoDoMenu &contexto, QWidget *dono,
                                                const pedidos::CabecalhoDoPedido &cabecalho, const QString &nome,
                                                bool tomarOEscolhido, EquipamentoConfirmado aoConfirmar);

// The picking papers of a recorded order of the logged company, straight to
// the printers of its locations: the separation and requisitions, or the
// immediate-delivery paper (`imediata`).
void ImprimirPapeisDoPedido(shell::IContextoDoMenu &contexto, int nrven, bool imediata);

// A screen of the registry run modally, `preparar` setting it up first and
// `depois` reading it afterwards; when the registry holds no dialog of that
// class the user is told the feature named `titulo` is not available.
bool ExecutarTelaRegistrada(shell::IContextoDoMenu &contexto, QWidget *dono, const QString &classe,
                            const QString &titulo, const std::function<void(QDialog &)> &preparar = {},
                            const std::function<void(QDialog &)> &depois = {});

// "Informações Gerais" of a customer, with "Importar": the order chosen there
// to import (its number and company), when one was.
struct PedidoImportado
{
    int nrven = 0, empven = 0;
};
std::optional<PedidoImportado> InformacoesGeraisDoCliente(shell::IContextoDoMenu &contexto, QWidget *dono, int cdcli,
                                                          int empcli, bool primeiraPagina);

// The terminal's last text printout, through the print dialog again.
void RecuperarUltimaImpressao(shell::IContextoDoMenu &contexto);

} // namespace vx::sales
