#pragma once

// Requisitions between stores: one store asks another for goods. The lines
// live in T_REQVEN under one negative number per requisition; saving moves
// no stock (the transfer that serves a line does), and the write-off and
// cancellation only change the lines' status.

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::stock {

// A product as the requisition's lookups find it, with its balance at the
// supplying store (none when that store has no balance row for it).
struct ProdutoParaRequisitar
{
    qint64 cditem = 0, cdemp = 0; // code and register company
    QString undven, deitem, mrcitem, barcodeit;
    std::optional<Currency> saldo;
};

// Where the lookups search: the products of `empresaCad`, with their
// balance at `fornecedora`.
struct OndeProcurar
{
    qint64 empresaCad = 1;
    qint64 fornecedora = 0;
    bool somenteComSaldo = true;
    bool ordenarPorSaldo = true;
};

// The code field's lookup: a text longer than six characters is a barcode,
// otherwise a product code. Empty when nothing matches.
std::optional<ProdutoParaRequisitar> ProdutoPorCodigoOuBarras(Session &session, const QString &texto,
                                                               const OndeProcurar &onde);

// The description search. The text's start says where to look: two spaces,
// the manufacturer anywhere; one space, the description, the maker's code
// or the product note anywhere; anything else, the description or the
// barcode by prefix.
QList<ProdutoParaRequisitar> ProcurarParaRequisitar(Session &session, const QString &texto,
                                                    const OndeProcurar &onde);

// One line of the requisition being entered.
struct LinhaRequisitada
{
    qint64 cditem = 0, empitem = 0;
    QString deitem, undven, mrcitem;
    Currency saldo;   // at the supplying store when looked up
    Currency qtdesol; // quantity asked
};

// Whether a product found by a lookup may become a line; the message to
// show otherwise. Products are the same when code and register company are.
struct ConferenciaDoProduto
{
    bool aceito = false;
    QString mensagem;
};
ConferenciaDoProduto ConferirProdutoDaLookup(const std::optional<ProdutoParaRequisitar> &produto,
                                             const QList<LinhaRequisitada> &lista, bool exigirSaldo);
bool JaNaLista(const QList<LinhaRequisitada> &lista, qint64 cditem, qint64 empitem);

// The quantity typed for a line against its balance: above it, cut to the
// balance (when there is one) with a message; a line left at zero or below
// goes away.
struct QuantidadeDaLinha
{
    Currency qtde;
    QString mensagem;
    bool descartar = false;
};
QuantidadeDaLinha ConferirQuantidadeRequisitada(Currency qtde, Currency saldo);

struct NovaRequisicao
{
    qint64 fornecedora = 0;  // the store asked
    qint64 solicitante = 0;  // the logged store
    QString usuario;          // who asks (also written as the authoriser)
    QString observacao;
    QList<LinhaRequisitada> linhas;
};

// A line cut at the save because the supplier has less available.
struct CorteNaGravacao
{
    LinhaRequisitada linha;
    Currency disponivel;
    QString mensagem;
};

struct RequisicaoGravada
{
    qint64 numero = 0; // 0 when no line was left to save
    QList<LinhaRequisitada> gravadas;
    QList<CorteNaGravacao> cortes;
};

// Saves the requisition in one transaction: each line is checked against
// what the supplier has available (balance less open reservations, read
// under the products' lock) and cut to it, a line cut to nothing is
// dropped, and the rest are written under one new negative number from the
// counters table, so two stations saving at once never share one.
RequisicaoGravada GravarRequisicao(Session &session, const NovaRequisicao &requisicao, const Clock &clock);

// The requisitions screen's filters.
struct FiltroDeRequisicoes
{
    QString empresa;      // supplying store, blank for all
    QString numero;       // requisition number
    QString produto;      // part of the description
    QString usuario;      // requesting user
    std::optional<QDate> inicio, fim;
    QString status;       // blank: open lines
    bool canceladas = false, baixadas = false, vendas = false;
};

struct LinhaDeRequisicao
{
    qint64 autocod = 0, nrven = 0, empven = 0, cdemp = 0, cditem = 0, empitem = 0;
    Currency qtdesol, qtde, sldloc;
    QString st, codusu, gerente, obs, usualt, motcanc;
    QDateTime data;
    QString deitem, mrcitem, endest, decli, deven, empsolic, loja;
};

// The listing ("OK"), or with `paraImprimir` the printout's rows, whose
// status condition ignores the status box.
QList<LinhaDeRequisicao> ListarRequisicoes(Session &session, const FiltroDeRequisicoes &filtro,
                                           bool paraImprimir = false);
// The requesting users of the lines the printout would take.
QStringList UsuariosDasRequisicoes(Session &session, const FiltroDeRequisicoes &filtro);

// Write-off ("B") or cancellation ("C") of a line or, with `todas`, of its
// whole requisition. Only lines still open change: a served or cancelled
// line keeps its status and its user. A line of another requesting store
// is refused. A cancellation needs its reason, stored with the lines.
// Gives the number of lines changed.
enum class MudancaDaRequisicao : std::uint8_t { Baixar, Cancelar };
int MudarRequisicao(Session &session, MudancaDaRequisicao mudanca, const LinhaDeRequisicao &linha, bool todas,
                    qint64 empresaLogada, const QString &usuario, const QString &motivo = {});

// The refusals for a line of another requesting store.
QString RecusaDeOutraEmpresa(MudancaDaRequisicao mudanca);

} // namespace vx::stock
