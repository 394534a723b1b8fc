/*
 * Wraps one ledger posting so that a whole document is locked, added up in memory and written in
 * one go. The order is travar, then saldo and lancar as often as needed, then gravar; nothing
 * reaches the database as a movement before gravar.
 */
#include "stock/inventory/LoteDeEstoque.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

namespace vx::stock {

namespace {

QVariant cortado(const QVariant &texto, int tamanho)
{
    // A null note stays null instead of turning into an empty text. Otherwise the cut comes before
    // the trim, so leading blanks use up part of the allowed length.
    if (texto.isNull())
        return texto;
    return texto.toString().left(tamanho).trimmed();
}

} // namespace

LoteDeEstoque::LoteDeEstoque(Session &session) : m_sessao(session), m_lancamento(session) {}

void LoteDeEstoque::travar(const QList<qint64> &itens)
{
    RequireTransaction(m_sessao, "O lançamento do documento de estoque");
    procedures::sql::Batch leituras;
    m_lancamento.lockProducts(leituras, itens);
    leituras.run(m_sessao);
    m_lancamento.productsRead(leituras);
    m_travado = true;
}

Currency LoteDeEstoque::saldo(qint64 cdemp, qint64 cditem, qint64 empitem) const
{
    return m_lancamento.balance(cdemp, cditem, empitem);
}

procedures::PostedMovement LoteDeEstoque::lancar(procedures::StockMovement m)
{
    if (!m_travado)
        throw Error(QStringLiteral("Os produtos do documento não foram travados antes do lançamento."));
    m.obs = cortado(m.obs, 100);
    m.obsit = cortado(m.obsit, 255);
    return m_lancamento.add(m);
}

QList<procedures::PostedMovement> LoteDeEstoque::gravar()
{
    if (m_lancamento.isEmpty())
        return {};
    procedures::sql::Batch escritas;
    m_lancamento.addBalanceWrites(escritas);
    m_lancamento.addMovementWrites(escritas);
    return m_lancamento.runWrites(m_sessao, escritas);
}

} // namespace vx::stock
