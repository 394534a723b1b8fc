#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"
#include "registers/service/DadosDaOS.h"
#include "registers/service/SessaoDeTrabalho.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx::registers {

// One item of the order being edited (a work row): a product of a service.
struct ItemDaOS
{
    int cdServ = 0;
    int cdItem = 0;
    int cdemp = 0;
    int cdstatus = 0;
    QString descServico;
    QString deItem;
    Currency valorItem;
    Currency valorMaoObra;
    int quantidade = 1;

    // "Total Item": the quantity times the item value (labour apart).
    Currency totalItem() const { return valorItem * qint64(quantidade); }
};

struct ServicoDaOS
{
    int cdServ = 0;
    QString descServico;
};

// A product offered for a service by the item dialog, with the values it
// takes into the order: a service product with a service code and without
// a labour value of its own brings its price as labour (`preco` 0), any
// other its price as the item value and its labour value as labour.
struct ProdutoDoServico
{
    int cdItem = 0;
    int cdemp = 0;
    QString deItem;
    Currency preco;
    Currency valorMaoObra;
};

// The three totals of the screen, over the items whose status counts.
struct TotaisDaOS
{
    Currency maoDeObra; // "Valor M.O": labour once per item, whatever the quantity
    Currency itens;     // "Valor Item(ns)": quantity times item value
    Currency total() const { return maoDeObra + itens; }
};

// The order's header as the screen shows it.
struct CabecalhoDaOS
{
    int numero = 0; // 0 while the order is new
    int cdcli = 0;
    int cdemp = 0; // the customer's company
    QString decli;
    int cdRecla = 0;
    QString descRecla;
    int cdMarca = 0;
    QString descMarca;
    int cdModelo = 0;
    QString descModelo;
    int cdEquip = 0;
    QDateTime dataCadastro;
};

// What the printout needs beyond the stored order.
struct ImpressaoDaOS
{
    QString logo; // the company logo's file; loaded only when it exists
    QDateTime emissao;
};

// The rules of the service-order screen: the work rows of the order being
// edited (kept per session), its totals, the whole save and the printout.
class OrdemDeServico
{
public:
    OrdemDeServico(Session &session, SessaoDeTrabalho sessao) : m_session(session), m_sessao(std::move(sessao)) {}

    // The work rows a previous run of this session left behind.
    void LimparSessao();
    // The work rows of the customer and equipment shown ("&Novo", before
    // another order is loaded, after a save, on closing).
    void Descartar(int cdcli, int cdEquip);

    // Loads order `numero` as typed: the header, and its items copied into
    // the work rows. Refuses an empty number and an unknown one.
    CabecalhoDaOS Carregar(const QString &numero);

    bool ServicoJaSelecionado(int cdcli, int cdEquip, int cdServ);
    // Every product of the service becomes a work row in status `cdStatus`,
    // valued as ProdutoDoServico says.
    // Refuses a service already in the order and a missing customer,
    // equipment or service, in that order.
    void AdicionarServico(int cdcli, int cdEquip, int cdServ, int cdStatus);
    // The products of the dialog's service whose description starts with `inicio`.
    QList<ProdutoDoServico> ProdutosDoServico(int cdServ, const QString &inicio);
    // What the item dialog offers: the service's own products first, then
    // every other product (the parts a repair uses), each group by description.
    QList<ProdutoDoServico> ItensParaAOS(int cdServ, const QString &inicio);
    // Adds one product through the item dialog; refused when the service already has it.
    void AdicionarItem(const TDados &dados, const ProdutoDoServico &produto);

    QList<ServicoDaOS> Servicos(int cdcli, int cdEquip);
    QList<ItemDaOS> Itens(int cdcli, int cdEquip, int cdServ);
    // Writes an edited item's status, values and quantity back to its work row.
    void GravarItem(int cdcli, int cdEquip, const ItemDaOS &item);
    void AplicarStatus(int cdcli, int cdEquip, int cdServ, int cdStatus);
    // Refused with "Item não pode ser Excluído" when the item's status does not allow it.
    void RemoverItem(int cdcli, int cdEquip, const ItemDaOS &item);
    TotaisDaOS Totais(int cdcli, int cdEquip);

    // Stores the order whole in one transaction (a new order's number from
    // the counters table, the equipment mark, the services, the items and
    // the removed items) and returns its number. A failure stores nothing.
    int Salvar(const CabecalhoDaOS &cabecalho, const QDateTime &agora);

    // The printout of a stored order.
    report::Document Impressao(int numero, const ImpressaoDaOS &dados);

private:
    Session &m_session;
    SessaoDeTrabalho m_sessao;
};

} // namespace vx::registers
