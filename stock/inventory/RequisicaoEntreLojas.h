#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// A store the requisition dialog offers: the own store first, then the
// distribution centres, each with what it has available of the item.
struct LojaDaRequisicao
{
    qint64 cdemp = 0;
    QString apelido;
    qint64 cditem = 0, empitem = 1;
    QString deitem, undven, mrcitem;
    Currency saldo; // balance less the open reservations held there
    Currency sol;   // quantity asked of this store
    Currency precoatac, qtembitem;
    bool negativo = false;         // the item may go below zero
    bool replica = false;          // nothing may be asked of this store
    bool vendMultEmb = false;      // sold in whole packages only
    bool abaixoDaEmbalagem = false; // the store sells below the package (AutVendAbxQteEmb)
    bool bloqVenRem = false;       // selling from this store needs an authorisation
    bool servico = false;          // a service: it holds no stock, so no balance limits it
    QString cepemp, numemp;
};

QList<LojaDaRequisicao> LojasDaRequisicao(Session &session, qint64 cditem, qint64 empitem, qint64 cdemp);

// The quantity rounded to whole packages where the store and the item ask
// for it, with the number of packages; unchanged otherwise.
struct QuantidadeEmEmbalagens
{
    Currency sol;
    std::optional<Currency> embalagens;
};
QuantidadeEmEmbalagens ArredondarPelaEmbalagem(const LojaDaRequisicao &loja, Currency sol);

// The rules of a quantity typed for a store: package rounding, the balance
// check (a message when the item may not go negative; otherwise, with
// `pedSenGer`, the supervisor's release of the excess through `liberar`,
// mode 3), and the package rounding again.
struct QuantidadeConferida
{
    Currency sol;
    std::optional<Currency> embalagens;
    bool saldoInsuficiente = false; // "Saldo insuficiente!" is to be shown
};
QuantidadeConferida ConferirQuantidadeDaLoja(const LojaDaRequisicao &loja, Currency sol, bool pedSenGer,
                                            const std::function<bool(Currency excesso)> &liberar);

// Whether asking a store needs the supervisor (mode 5): it blocks remote
// sales and is not the logged store; with LibVenRem a store at another
// address goes unauthorised (the order lines are marked so) instead.
enum class AutorizacaoDaLoja : std::uint8_t { Dispensada, MarcarNaoAutorizado, PedirSupervisor };
AutorizacaoDaLoja AutorizacaoParaPedir(const LojaDaRequisicao &loja, qint64 empresaLogada, bool libVenRem,
                                       const QString &cepLogada, const QString &numLogada);

} // namespace vx::stock
