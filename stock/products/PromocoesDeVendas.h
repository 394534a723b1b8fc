#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx::stock {

// What "Consultar" of the promotion register lists.
struct FiltroDasPromocoes
{
    int empresa = 0;       // 0: the blank entry
    int empresaLogada = 0; // the EMP column when no company is chosen
    QString produto;       // a letter in it: the beginning of a description; else a code
    bool somenteEmPromocao = false;
};

// One row of the grid: a product with one of its promotion rows (or none).
struct LinhaDaPromocao
{
    std::optional<int> empromo;
    int cditem = 0;
    int cdemp = 0; // the product's owning company
    QString deitem, undven;
    Currency preco, precomin, custo;
    std::optional<Currency> precopromo; // none: no promotional price typed
    QDateTime dataPromo; // invalid: no date
};

// The sales promotions of the items (T_ITPROMO): the listing by pages and
// the save of the grid, in one transaction.
class PromocoesDeVendas
{
public:
    PromocoesDeVendas(Session &session, const Clock &relogio);

    // Products with their promotion rows of the same product row (code and
    // owning company), by description; a promotion that ended before the
    // database server's day shows no date.
    QList<LinhaDaPromocao> Listar(const FiltroDasPromocoes &filtro, int inicio, int quantidade);

    // A row is saved only with a date not yet passed, a promotional price
    // below the minimum and a minimum not above the price.
    static bool PodeGravar(const LinhaDaPromocao &linha, const QDateTime &agora);

    // Every row that may be saved: the product's current promotion rows
    // (not ended before the server's day, their own prices in order) take
    // the new values; a product without one gets a new row. All in one
    // transaction: a failure writes nothing and raises vx::Error. Returns the
    // rows saved.
    int Salvar(const QList<LinhaDaPromocao> &linhas, const QString &hostname, const QString &ip);

private:
    Session &m_session;
    const Clock &m_relogio;
};

} // namespace vx::stock
