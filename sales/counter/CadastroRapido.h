#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::sales {

// What the cashier types in the quick product registration. The unit, CST
// and group are the entries of their lists ("060 - ...", "0003 - ...").
struct ItemRapido
{
    QString descricao;
    QString unidade;
    QString ncm;
    QString barras;
    QString cst;
    QString grupo;
    Currency compra;
    Currency preco;
};

// A product that already has the barcode typed.
struct ItemDoCodigoDeBarras
{
    int cditem = 0;
    QString deitem;
    Currency preco;
};

// The quick registration at the counter: a product with the few data a
// cashier has at hand and its zero balance in every company.
class CadastroRapidoDeItens
{
public:
    CadastroRapidoDeItens(Session &session, const Clock &relogio);

    // The lists of the form: unit codes; "CST - description"; active
    // groups as "0000 - description".
    QStringList Unidades();
    QStringList Csts();
    QStringList Grupos();

    // The product (highest code) whose description, trimmed and in upper
    // case, equals the one typed; the text is a value, never a pattern.
    std::optional<int> DescricaoCadastrada(const QString &descricao);
    // The last product read whose barcode is the one typed (trimmed).
    std::optional<ItemDoCodigoDeBarras> ItemComBarras(const QString &barras);

    // (price − purchase) / purchase × 100; 0 without a purchase value.
    static Currency Margem(Currency compra, Currency preco);

    // Registers the product and, in the same transaction, its zero balance
    // row in every company. Returns the new code, or nothing when the
    // description is already registered (nothing is written then). A group
    // entry that does not start with a number raises vx::Error before
    // anything is written; a database failure leaves nothing behind.
    std::optional<int> Cadastrar(const ItemRapido &item, const QString &computador);

private:
    Session &m_session;
    const Clock &m_relogio;
};

// Tells a barcode reader from typing: a reader sends the whole code faster
// than 0.3 s from the first key to Enter.
class LeitorDeBarras
{
public:
    explicit LeitorDeBarras(const Clock &relogio) : m_relogio(relogio) {}

    // The box got the focus: nothing typed yet.
    void Entrou() { m_inicio = {}; }
    // A key other than Enter: the first one starts the count.
    void Tecla();
    // Enter: whether the code came from a reader; the count starts over.
    bool Enter();

    static constexpr qint64 LimiteMs = 300;

private:
    const Clock &m_relogio;
    QDateTime m_inicio;
};

} // namespace vx::sales
