/*
 * Turns entered rows into items of an open tab with their stock exits, and takes a single item
 * back out again. Both directions run inside one Transaction and get their movements from
 * MovimentosDoItem; they differ in the movement type, the note text and where the inputs come
 * from. LancarItens validates before it opens the transaction, finds or creates the tab, then
 * writes each row, its movements and its complements. CancelarItem rebuilds those inputs from the
 * stored rows before deleting them. A failure leaves as an exception ahead of the commit.
 */
#include "sales/cash/comandas/LancamentoDaComanda.h"

#include "core/db/ValoresSql.h"

#include "core/db/Session.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/procedures/OrderProcedures.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx::sales {

using procedures::Parameters;

namespace {

// A step's failure under the step's own message; nothing of the launch stays.
template<typename F>
auto passo(const QString &prefixo, F &&f)
{
    // Returning the call directly also serves the steps that yield nothing, because a function
    // with a deduced void type may return a void expression.
    try {
        return f();
    } catch (const Error &e) {
        // The prefix goes on the message only and the detail passes on unchanged. Exceptions of
        // other types are not caught here and leave without a prefix.
        throw Error(prefixo + e.message(), e.detail());
    }
}

// Raw materials are found by product and trimmed description together, so a product can have a
// different formula for each description. With QTDEMP 0.5 and qtde 3 the movement is 1.5. The
// price is the item's own, not the raw material's, and a product without formula rows gives an
// empty list.
QList<MovimentoDaComanda> formula(Session &s, int cditem, const QString &descricao, Currency qtde, Currency preco)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT MATPRIMA, QTDEMP FROM T_FORMULAS WHERE CDITEM = ? AND DEITEM_IV = ? "
                                        "ORDER BY MATPRIMA"),
                         {cditem, descricao.trimmed()});
    QList<MovimentoDaComanda> out;
    while (q.next())
        out << MovimentoDaComanda{q.value(0).toInt(), Currency::fromVariant(q.value(1)) * qtde, preco};
    return out;
}

// Holds what the movements of one launch or cancellation have in common, so that postar needs just
// the product, quantity and price of each.
struct Movimentacao
{
    // A reference, not a copy: the tab must outlive this object.
    const Comanda &comanda;
    QString tipo;          // "S" launch, "E" cancellation
    QString usuario, ip;
    QDateTime hoje;
    // The launch sets this for each row from the tab; the cancellation passes the company stored
    // on the item row.
    int empresaDoItem = 0;

    void postar(Session &s, const MovimentoDaComanda &m) const
    {
        // The type alone picks the note: "S" words it as an exit by the tab, any other value as an
        // entry by its cancellation.
        const QString obs = tipo == u"S"
                                ? QStringLiteral("Saída pela Comanda nr.: %1").arg(comanda.AUTOCOD)
                                : QStringLiteral("Entrada pelo Cancelamento da Comanda nr.: %1").arg(comanda.AUTOCOD);
        // The quantity goes in as it is for both types, so the direction of the movement rests on
        // "tipo" and not on a sign. The user is cut to 10 characters and the ip to 15.
        AjustaSaldoEstoque(s, Parameters{{"tipo", tipo},
                                         {"data", hoje},
                                         {"datadoc", hoje},
                                         {"numdoc", QString::number(comanda.AUTOCOD)},
                                         {"clifor", comanda.CDCLI},
                                         {"numOF", QString()},
                                         {"obs", obs},
                                         {"obsit", obs},
                                         {"usu", usuario.left(10)},
                                         {"empmov", comanda.CDEMP},
                                         {"especie", QStringLiteral("C")},
                                         {"emp", empresaDoItem},
                                         {"empitem", 1},
                                         {"empven", 0},
                                         {"cditem", m.cditem},
                                         {"qtde", m.qtde.toVariant()},
                                         {"preco", m.preco.toVariant()},
                                         {"empfor", comanda.EMPCLI},
                                         {"ip", ip.left(15)}});
    }
};

} // namespace

QList<MovimentoDaComanda> MovimentosDoItem(Session &s, int cditem, const QString &descricao, Currency qtde,
                                           Currency preco, const QList<ComplementoDaEntrada> &complementos)
{
    // The product itself must stay first: LancarItens posts the first movement and the remaining
    // ones as separate steps with different error messages. The list is therefore never empty.
    QList<MovimentoDaComanda> out{{cditem, qtde, preco}};
    out << formula(s, cditem, descricao, qtde, preco);
    // A complement's formula is multiplied by the item's quantity, as a complement has none of its
    // own here. Two units of an item whose complement needs 0.1 of a material take 0.2.
    for (const ComplementoDaEntrada &c : complementos)
        out << formula(s, c.cdcmp, c.descricao, qtde, preco);
    return out;
}

Comanda LancarItens(Session &s, const PedidoDeLancamento &p, const Clock &clock)
{
    // Trimming and upper-casing come before both the insert and the lookup, so " a12 " and "A12"
    // reach the same tab.
    const QString numero = p.nrcomanda.trimmed().toUpper();
    if (numero.isEmpty())
        throw Error(QStringLiteral("Informe o número da comanda."));
    if (numero.size() > 20)
        throw Error(QStringLiteral("O número da comanda tem mais de 20 caracteres."));
    if (p.linhas.isEmpty())
        throw Error(QStringLiteral("Não há itens para lançar na comanda."));
    // A row passes only with a positive Item and MatPrima "N". Checking all rows before the
    // transaction starts means that one pending row stops the launch with nothing written.
    for (const LinhaDaEntrada &l : p.linhas)
        if (l.Item <= 0 || l.MatPrima.trimmed() != u"N")
            throw Error(QStringLiteral("Há um item em digitação: conclua ou apague o item \"%1\" antes de lançar a "
                                       "comanda.")
                            .arg(l.deitem.trimmed()));

    // The clock is read once, so the opening time of a new tab and the date of its movements come
    // from the same instant.
    const QDateTime agora = clock.now();
    Transaction tx(s);
    // One statement: the unique key on the open tabs lets only one terminal
    // insert the number; the other finds that row.
    const qint64 autocod = passo(QStringLiteral("Erro ao abrir a comanda: "), [&] {
        QSqlQuery q = s.exec(QStringLiteral("INSERT INTO T_COMANDA (CDEMP, NRCOMAN, CDCLI, ST, DTABERT, NOMECLI, "
                                            "OBSCOMANDA, CDUSU, EMPCLI, TROCOPARA) VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?, 0) "
                                            "ON CONFLICT DO NOTHING RETURNING AUTOCOD"),
                             {p.empresa, numero, p.codcli, sql::momento(agora), p.nomecli.trimmed().left(100),
                              p.obscomanda.trimmed(), p.usuario, p.empcli});
        // On a conflict the statement returns no row, which leaves 0 here and leads to the lookup
        // of the tab already open. That tab keeps its own customer, name and note; those in the
        // request are used only when the insert succeeds.
        const qint64 novo = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        if (novo > 0)
            return novo;
        return s.scalar(QStringLiteral("SELECT AUTOCOD FROM T_COMANDA WHERE CDEMP = ? AND NRCOMAN = ? AND ST = 'A'"),
                        {p.empresa, numero})
            .toLongLong();
    });
    TDMComanda dm(s, clock);
    // The tab is read back even when just created, because the items and movements below take
    // company, number, customer and state from the stored row.
    const Comanda comanda = passo(QStringLiteral("Erro encontrar a comanda: "), [&] {
        const std::optional<Comanda> c = autocod > 0 ? dm.LerComanda(autocod) : std::nullopt;
        if (!c)
            throw Error(QStringLiteral("a comanda %1 não foi gravada.").arg(numero));
        // Adding items clears what the customer said he would pay with.
        s.command(QStringLiteral("UPDATE T_COMANDA SET TROCOPARA = 0 WHERE AUTOCOD = ?"), {c->AUTOCOD});
        return *c;
    });

    // Movements carry the date at midnight, without the time of day.
    Movimentacao mov{comanda, QStringLiteral("S"), p.usuario, p.ip, QDateTime(agora.date(), QTime(0, 0)), 0};
    for (const LinhaDaEntrada &l : p.linhas) {
        // The returned id ties the complement rows below to this item, which is how the
        // cancellation finds them again.
        const qint64 item = passo(QStringLiteral("Erro baixar o estoque dos itens: "), [&] {
            return procedures::stp_InserirItemDaComanda(
                s, Parameters{{"cdemp", comanda.CDEMP},
                              {"nrcoman", comanda.NRCOMAN},
                              {"cditem", l.cditem},
                              {"qtditem", l.qtde.toVariant()},
                              {"obsitem", l.obsitem.trimmed().left(60)},
                              {"tipo", QStringLiteral("E")},
                              {"preco", l.preco.toVariant()},
                              {"cdven", l.cdven},
                              {"dtatend", comanda.DTABERT},
                              {"codcoman", comanda.AUTOCOD},
                              {"imprimiu", QVariant()},
                              {"cdagendait", QVariant()},
                              {"st", comanda.ST},
                              {"mp", l.MatPrima.trimmed()},
                              {"descricao", l.deitem.trimmed().left(70)}});
        });
        mov.empresaDoItem = comanda.CDEMP;
        const QList<MovimentoDaComanda> movimentos =
            MovimentosDoItem(s, l.cditem, l.deitem, l.qtde, l.preco, l.complementos);
        passo(QStringLiteral("Erro ao baixar o estoque do item: "), [&] { mov.postar(s, movimentos.first()); });
        passo(QStringLiteral("Erro ao baixar o estoque da materia prima: "), [&] {
            // Starts at 1 because the product's own movement was posted in the step before.
            for (qsizetype i = 1; i < movimentos.size(); ++i)
                mov.postar(s, movimentos.at(i));
        });
        passo(QStringLiteral("Erro baixar o estoque dos itens: "), [&] {
            for (const ComplementoDaEntrada &c : l.complementos)
                s.command(QStringLiteral("INSERT INTO T_FORMULA_COMANDA (CDEMP, COMANDA, EMPCOMANDA, CDITEM_IV, "
                                         "QTDESOL_IV, UNDVEN, MATPRIMA, QTDEMP, DEITEM_IV, EMPITEM_IV, EMPITEMMP, PRECO, "
                                         "id_comandait) VALUES (?, ?, ?, ?, ?, 'UN', ?, 1, ?, 1, 1, ?, ?)"),
                          {comanda.CDEMP, comanda.AUTOCOD, comanda.CDEMP, l.cditem, l.qtde.toVariant(), c.cdcmp,
                           c.descricao.trimmed().left(100), l.preco.toVariant(), item});
        });
    }
    // The commit is a step as well, so a failure that surfaces only there still reaches the caller
    // with a message.
    passo(QStringLiteral("Erro baixar o estoque dos itens: "), [&] { tx.commit(); });
    Comanda escrita = comanda;
    // The tab was read before the update that cleared this column, so the returned copy has to be
    // cleared by hand to match the stored row.
    escrita.TROCOPARA = {};
    return escrita;
}

int CancelarItem(Session &s, qint64 item, const QString &usuario, const QString &ip, const Clock &clock)
{
    Transaction tx(s);
    QSqlQuery q = s.exec(
        QStringLiteral("SELECT CODCOMAN, CDITEM, DESCRICAO, QTDITEM, PRECO, CDEMP FROM T_COMANDAIT WHERE AUTOCOD = ?"),
        {item});
    // An item that was already deleted stops here, before any stock is given back a second time.
    if (!q.next())
        throw Error(QStringLiteral("Erro ao excluir este item da comanda! O item não está mais na comanda."));
    const qint64 codcoman = q.value(0).toLongLong();
    const int cditem = q.value(1).toInt();
    const QString descricao = q.value(2).toString().trimmed();
    const Currency qtde = Currency::fromVariant(q.value(3));
    const Currency preco = Currency::fromVariant(q.value(4));
    const int empresaDoItem = q.value(5).toInt();
    q.finish();
    TDMComanda dm(s, clock);
    const std::optional<Comanda> comanda = dm.LerComanda(codcoman);
    if (!comanda)
        throw Error(QStringLiteral("Erro ao excluir este item da comanda! A comanda do item não existe."));

    QList<ComplementoDaEntrada> complementos;
    // The complements are needed to work out the raw materials to return, so they are read before
    // their rows are deleted.
    QSqlQuery c = s.exec(QStringLiteral("SELECT MATPRIMA, DEITEM_IV FROM T_FORMULA_COMANDA WHERE id_comandait = ? "
                                        "ORDER BY AUTOCOD"),
                         {item});
    while (c.next())
        complementos << ComplementoDaEntrada{c.value(0).toInt(), c.value(1).toString().trimmed()};
    c.finish();

    Movimentacao mov{*comanda, QStringLiteral("E"), usuario, ip, QDateTime(clock.now().date(), QTime(0, 0)),
                     empresaDoItem};
    // Stock entries and deletions share one step and one transaction, so neither remains without
    // the other.
    passo(QStringLiteral("Erro ao excluir este item da comanda! "), [&] {
        for (const MovimentoDaComanda &m : MovimentosDoItem(s, cditem, descricao, qtde, preco, complementos))
            mov.postar(s, m);
        s.command(QStringLiteral("DELETE FROM T_FORMULA_COMANDA WHERE id_comandait = ?"), {item});
        s.command(QStringLiteral("DELETE FROM T_COMANDAIT WHERE AUTOCOD = ?"), {item});
    });
    // Counted after the deletion and inside the same transaction, so the cancelled item is left
    // out; 0 means that the tab is now empty. The tab row itself is not changed here.
    const int restantes =
        s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_COMANDAIT WHERE CODCOMAN = ?"), {codcoman}).toInt();
    tx.commit();
    return restantes;
}

} // namespace vx::sales
