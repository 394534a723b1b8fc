/*
 * Builds the rows of an exchange in memory, reading prices, balances and the source order through
 * the session and writing nothing back. AbrirPedido fills m_itens and m_pedido, which the price
 * suggestion, the checks of returned rows, the warehouse list and DevolverTodos then rely on, so
 * it must run before them when there is a source order. Adicionar, Alterar and DevolverTodos pass
 * their rows through postar for the minimum price before storing them in m_linhas. ConferirSaldos
 * comes last, because balances may have changed since the rows were typed.
 */
#include "sales/orders/exchange/ListaDaTroca.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

#include <algorithm>

namespace vx::sales::trocas {

// The session is kept by reference and must outlive this object; the rules are a copy, so a right
// changed later needs a new list.
ListaDaTroca::ListaDaTroca(Session &session, Regras regras) : m_session(session), m_regras(regras)
{
}

void ListaDaTroca::AbrirPedido(const QString &numero)
{
    // Reset before the number is looked at, so a blank or refused number leaves no order open.
    // Rows already in m_linhas are kept.
    m_itens.clear();
    m_pedido = m_cliente = m_linhaEscolhida = 0;
    const QString n = numero.trimmed();
    if (n.isEmpty()) {
        if (m_regras.trocaPorPedido)
            throw Error(QStringLiteral("Para trocas ou devoluções, você precisa informar o número do pedido de vendas "
                                       "de origem!"));
        return;
    }
    bool ok = false;
    const qint64 nr = n.toLongLong(&ok);
    const QString naoEncontrado = QStringLiteral("Pedido não encontrado ou cancelado, tente mudar o campo Empresa Cad "
                                                 "antes de digitar o número do pedido!!!");
    // Text that is not a number, zero and negatives get the same message as an order that does not
    // exist.
    if (!ok || nr <= 0)
        throw Error(naoEncontrado);
    // The number alone is matched, without the company; if several sales share it, the one with
    // the highest AUTOCOD_V supplies the customer.
    QSqlQuery v = m_session.exec(QStringLiteral("SELECT CDCLI_V FROM T_VENDAS WHERE NRVEN_V = ? AND "
                                                "COALESCE(STATUS_V, '') <> 'C' ORDER BY AUTOCOD_V DESC"),
                                 {nr});
    if (!v.next())
        throw Error(naoEncontrado);
    m_pedido = nr;
    m_cliente = v.value(0).toLongLong();
    v.finish();
    // The inner SUM is the returned total of the product over the whole order, so two order lines
    // of one product both carry the same figure. The bindings follow the text: the order number
    // for PEDORGTR, again for NRVEN_IV, then the logged company. An order with no items in that
    // company opens with m_itens empty.
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT i.REGISTRO, i.CDITEM_IV, COALESCE(i.EMPITEM, 1), i.CDEMP_IV, i.CDGRU_IV, i.DEITEM_IV, "
                       "i.UNDITEM_IV, i.MARCA_IV, i.CODCST_IV, i.QTDESOL_IV, i.PRECPRA_IV, i.PERDES_IV, i.PRECVEN_IV, "
                       "i.PRECMIN_IV, (SELECT SUM(t.QTDESOL_IV) FROM T_ITSVEN t JOIN T_VENDAS x ON x.NRVEN_V = "
                       "t.NRVEN_IV AND x.CDEMP_V = t.EMPVEN WHERE x.TROCREQ = 'S' AND COALESCE(x.STATUS_V, '') <> 'C' "
                       "AND x.PEDORGTR = ? AND t.ST = 'E' AND t.CDITEM_IV = i.CDITEM_IV AND COALESCE(t.EMPITEM, 1) = "
                       "COALESCE(i.EMPITEM, 1)) FROM T_ITSVEN i WHERE i.NRVEN_IV = ? AND i.EMPVEN = ? AND "
                       "COALESCE(i.ST, 'S') = 'S' AND COALESCE(i.MP, 'N') <> 'S' ORDER BY i.REGISTRO"),
        {nr, nr, m_regras.empresa});
    // What came back is taken from the order's rows of the product in order.
    QHash<QPair<qint64, qint64>, Currency> devolvido;
    while (q.next()) {
        ItemDoPedidoDeOrigem i;
        i.registro = q.value(0).toLongLong();
        i.cditem = q.value(1).toLongLong();
        i.empitem = q.value(2).toLongLong();
        i.cdemp = q.value(3).toLongLong();
        i.cdgru = q.value(4).toLongLong();
        i.deitem = q.value(5).toString().trimmed();
        i.unditem = q.value(6).toString().trimmed();
        i.marca = q.value(7).toString().trimmed();
        i.codcst = q.value(8).toString().trimmed();
        i.vendida = ValorDaCelula(q.value(9));
        i.preco = ValorDaCelula(q.value(10));
        i.perdes = ValorDaCelula(q.value(11));
        i.precven = ValorDaCelula(q.value(12));
        i.precmin = ValorDaCelula(q.value(13));
        const QPair<qint64, qint64> chave(i.cditem, i.empitem);
        // Inserted at the product's first line only; inserting again would restore the full total
        // and deduct it a second time.
        if (!devolvido.contains(chave))
            devolvido.insert(chave, ValorDaCelula(q.value(14)));
        // A reference into the hash, so what this line uses up is gone for the product's next
        // line. With lines of 5 and 3 sold and 6 returned, the first uses 5 and keeps 0, the
        // second uses the last 1 and keeps 2.
        Currency &resto = devolvido[chave];
        const Currency usado = resto < i.vendida ? resto : i.vendida;
        i.restante = i.vendida - usado;
        resto = resto - usado;
        m_itens << i;
    }
}

// The picked line counts only if it holds this product; otherwise the lowest REGISTRO of the
// product wins, as m_itens is in that order. The pointer leads into m_itens and is valid only
// until AbrirPedido runs again; null means the order lacks the product.
const ItemDoPedidoDeOrigem *ListaDaTroca::itemDoPedido(qint64 cditem) const
{
    for (const ItemDoPedidoDeOrigem &i : m_itens)
        if (i.registro == m_linhaEscolhida && i.cditem == cditem)
            return &i;
    for (const ItemDoPedidoDeOrigem &i : m_itens)
        if (i.cditem == cditem)
            return &i;
    return nullptr;
}

// Where several companies register the code, the lowest CDEMP is taken and becomes empitem.
// Without a row, existe stays false and the other fields keep their defaults, so callers that need
// a real product must test it.
ListaDaTroca::Produto ListaDaTroca::produto(qint64 cditem) const
{
    Produto p;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDEMP, CDGRUIT, DEITEM, UNDVEN, MRCITEM, CODCST, PRECO, PRECOMIN, "
                                                "CUSTO, VALCMP, PERCOM FROM T_ITENS WHERE CDITEM = ? ORDER BY CDEMP"),
                                 {cditem});
    if (q.next()) {
        p.existe = true;
        p.empitem = q.value(0).toLongLong();
        p.cdgru = q.value(1).toLongLong();
        p.deitem = q.value(2).toString().trimmed();
        p.unditem = q.value(3).toString().trimmed();
        p.marca = q.value(4).toString().trimmed();
        p.codcst = q.value(5).toString().trimmed();
        p.preco = ValorDaCelula(q.value(6));
        p.precmin = ValorDaCelula(q.value(7));
        p.custo = ValorDaCelula(q.value(8));
        p.compra = ValorDaCelula(q.value(9));
        p.percom = ValorDaCelula(q.value(10));
    }
    return p;
}

// A line at 100 with a 10 percent discount suggests 100 × (1 - 10 / 100) = 90.
Currency ListaDaTroca::PrecoSugerido(const QString &tipo, qint64 cditem) const
{
    if (m_pedido > 0 && tipo.startsWith(u'E')) {
        const ItemDoPedidoDeOrigem *i = itemDoPedido(cditem);
        return i ? i->precoLiquido() : Currency();
    }
    return produto(cditem).preco;
}

// With a balance of 10 and open reservations of 4, 6 are available. T_ITENS is searched with
// empitem as its CDEMP, since that is the company the product is registered under, not the
// warehouse; no row there means it may not go negative.
ListaDaTroca::Saldo ListaDaTroca::SaldoDisponivel(qint64 cditem, qint64 empitem, qint64 cdemp) const
{
    Saldo s;
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT (SELECT SUM(SALDO) FROM T_SALDOIT WHERE CDITEM = ? AND COALESCE(EMPITEM, 1) = ? AND "
                       "CDEMP = ?), (SELECT SUM(QTDE) FROM T_ITRESERV WHERE CDITEM = ? AND COALESCE(EMPITEM, 1) = ? "
                       "AND CDEMP = ? AND ST = 'A'), (SELECT MAX(CASE WHEN SERVICOSN = 'S' OR NEGATIVO = 'S' THEN 1 "
                       "ELSE 0 END) FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?)"),
        {cditem, empitem, cdemp, cditem, empitem, cdemp, cditem, empitem});
    if (q.next()) {
        s.disponivel = ValorDaCelula(q.value(0)) - ValorDaCelula(q.value(1));
        s.podeNegativo = q.value(2).toInt() == 1;
    }
    return s;
}

// Needs precmin filled in beforehand. With a minimum of 50, a price of 45 becomes 50 without the
// right and stays 45 with it.
void ListaDaTroca::postar(LinhaDaTroca &l) const
{
    if (l.preco < l.precmin && !m_regras.abaixoDoMinimo)
        l.preco = l.precmin;
}

// All checks come before the first change to m_linhas, which is what keeps the list intact on a
// refusal. A missing code or a quantity of zero or less returns an empty list without adding
// anything, the same result as a row posted with nothing removed.
QStringList ListaDaTroca::Adicionar(const QString &tipo, qint64 cdemp, qint64 cditem, Currency qtde, Currency preco)
{
    using Campo = RecusaDaLinha::Campo;
    const QString t = tipo.startsWith(u'E') ? QStringLiteral("E") : QStringLiteral("S");
    if (cditem <= 0)
        return {};
    const Produto p = produto(cditem);
    if (!p.existe)
        throw RecusaDaLinha(QStringLiteral("Item inválido!!!"), Campo::Codigo);
    if (preco == Currency())
        throw RecusaDaLinha(QStringLiteral("Informe o Preço do item!"), Campo::Preco);
    const ItemDoPedidoDeOrigem *origem = m_pedido > 0 ? itemDoPedido(cditem) : nullptr;
    if (t == u"E" && m_pedido > 0 && !origem)
        throw RecusaDaLinha(QStringLiteral("o item precisa estar no pedido original informado!"), Campo::Tipo, true);
    if (qtde <= Currency())
        return {};
    if (m_regras.trocaPorPedido && m_pedido <= 0)
        throw RecusaDaLinha(QStringLiteral("Você precisa informar o numero do pedido que originou esta troca!"),
                            Campo::Pedido);
    // Only the new quantity is compared, because a row already listed for the product is replaced,
    // not added to.
    if (t == u"S") {
        const Saldo s = SaldoDisponivel(cditem, p.empitem, cdemp);
        if (!s.podeNegativo && s.disponivel < qtde)
            throw RecusaDaLinha(QStringLiteral("Saldo insuficiente!"), Campo::Quantidade);
    }
    // The remainders of all the order's lines of the product are summed: with 0 and 2 left, 2 can
    // come back and 3 is refused, whichever line was picked.
    if (t == u"E") {
        if (origem) {
            Currency restante;
            for (const ItemDoPedidoDeOrigem &i : m_itens)
                if (i.cditem == cditem)
                    restante += i.restante;
            if (qtde > restante)
                throw RecusaDaLinha(QStringLiteral("A quantidade devolvida não pode ser maior do que o quantidade "
                                                   "disponível para a devolução!"),
                                    Campo::Quantidade);
        }
        // Without a source order the product's current list price is the ceiling.
        const Currency limite = origem ? origem->preco : p.preco;
        if (preco > limite) {
            // A row of the list being typed again offers its limit.
            const bool existente = std::any_of(m_linhas.cbegin(), m_linhas.cend(), [&](const LinhaDaTroca &l) {
                return l.cditem == cditem && l.tipo == t;
            });
            throw RecusaDaLinha(QStringLiteral("O preço de devolução não pode ser maior do que o preço vendido no "
                                               "pedido anterior!"),
                                Campo::Preco, false, existente ? std::optional<Currency>(limite) : std::nullopt);
        }
    }
    LinhaDaTroca l;
    l.tipo = t;
    l.cdemp = cdemp;
    l.cditem = cditem;
    l.empitem = p.empitem;
    l.cdgru = p.cdgru;
    l.deitem = p.deitem.left(60);
    l.unditem = p.unditem.left(5);
    l.marca = p.marca;
    l.codcst = p.codcst;
    l.qtde = qtde;
    l.preco = preco;
    l.precven = p.preco;
    l.precmin = p.precmin;
    l.custo = p.custo;
    l.compra = p.compra;
    postar(l);
    // The quantity is overwritten: 2 listed and 3 typed gives 3. Observations and the other fields
    // of the row stay. The return inside the loop matters, since depoisDePostar may remove rows
    // and invalidate the iteration.
    for (LinhaDaTroca &existente : m_linhas) {
        if (existente.cditem == cditem && existente.tipo == t) {
            existente.qtde = l.qtde;
            existente.preco = l.preco;
            existente.cdemp = cdemp;
            return depoisDePostar(existente);
        }
    }
    m_linhas << l;
    return depoisDePostar(l);
}

// The argument may be an element of m_linhas itself, so its type and description are copied before
// any removal shifts the rows. Rows match by description, not by code. Posting a taken row against
// two returned ones of the same description keeps the first, removes the second and gives one
// message.
QStringList ListaDaTroca::depoisDePostar(const LinhaDaTroca &postada)
{
    // Of the rows of the other side with the posted row's description, the
    // first stays (one product can go back and out in one exchange); each
    // further one is taken out of the list.
    const QString tipo = postada.tipo, deitem = postada.deitem;
    QStringList avisos;
    bool primeira = true;
    for (qsizetype i = 0; i < m_linhas.size();) {
        const LinhaDaTroca &l = m_linhas.at(i);
        if (l.tipo == tipo || l.deitem != deitem) {
            ++i;
            continue;
        }
        if (primeira) {
            primeira = false;
            ++i;
            continue;
        }
        // The index stays put, because the next row has moved into this position.
        m_linhas.removeAt(i);
        avisos << QStringLiteral("Este código já encontra-se na lista!");
    }
    return avisos;
}

void ListaDaTroca::Remover(int linha)
{
    if (linha >= 0 && linha < m_linhas.size())
        m_linhas.removeAt(linha);
}

// An invalid index is ignored. The warehouse is checked first and the edit is made on a copy, so a
// refused warehouse leaves the row's price unchanged too.
void ListaDaTroca::Alterar(int linha, Currency preco, qint64 cdemp)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    if (!EmpresaValida(cdemp))
        throw Error(QStringLiteral("Empresa/Depósito inválido!!!"));
    LinhaDaTroca l = m_linhas.at(linha);
    l.preco = preco;
    l.cdemp = cdemp;
    postar(l);
    m_linhas[linha] = l;
}

// Capitals come before the cut because they can lengthen the text. With 75 characters, 60 go to
// obs and 15 to obs2; with 60 or fewer, obs2 is emptied of any earlier text.
void ListaDaTroca::Observar(int linha, const QString &texto)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    const QString t = texto.trimmed().toUpper();
    m_linhas[linha].obs = t.left(60);
    m_linhas[linha].obs2 = t.mid(60, 200);
}

bool ListaDaTroca::EmpresaValida(qint64 cdemp) const
{
    return cdemp > 0 && m_session.scalar(QStringLiteral("SELECT COUNT(*) FROM T_EMP WHERE CDEMP = ?"), {cdemp}).toInt() > 0;
}

QList<qint64> ListaDaTroca::Depositos(const QString &tipo, bool mesmoLugar, bool vercd, bool listaAberta) const
{
    QList<qint64> r{m_regras.empresa};
    // Skips companies already listed, which keeps the logged one first and the rest in query
    // order.
    const auto juntar = [&r](QSqlQuery &q) {
        while (q.next())
            if (!r.contains(q.value(0).toLongLong()))
                r << q.value(0).toLongLong();
    };
    const QString naoReplica = QStringLiteral("UPPER(COALESCE(REPLICASN, 'N')) <> 'S'");
    if (tipo.startsWith(u'E')) {
        // Null and blank postal codes or numbers compare as equal. The replica condition is
        // written out here because both sides of the join have the column.
        QSqlQuery q = m_session.exec(
            QStringLiteral("SELECT O.CDEMP FROM T_EMP O JOIN T_EMP L ON L.CDEMP = ? WHERE O.CDEMP <> L.CDEMP AND "
                           "TRIM(COALESCE(O.CEPEMP, '')) = TRIM(COALESCE(L.CEPEMP, '')) AND TRIM(COALESCE(O.NUMEMP, '')) = "
                           "TRIM(COALESCE(L.NUMEMP, '')) AND UPPER(COALESCE(O.REPLICASN, 'N')) <> 'S' ORDER BY O.CDEMP"),
            {m_regras.empresa});
        juntar(q);
        // These are added whatever their address or replica mark.
        if (mesmoLugar && m_pedido > 0)
            for (const ItemDoPedidoDeOrigem &i : m_itens)
                if (!r.contains(i.cdemp))
                    r << i.cdemp;
        return r;
    }
    // vercd takes precedence: when it is set, listaAberta has no effect.
    if (vercd) {
        QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDEMP FROM T_EMP WHERE CDEMP <> ? AND UPPER(COALESCE(CD, 'N')) = 'S' AND ")
                                         + naoReplica + QStringLiteral(" ORDER BY CDEMP"),
                                     {m_regras.empresa});
        juntar(q);
    } else if (listaAberta) {
        QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDEMP FROM T_EMP ORDER BY CDEMP"));
        juntar(q);
    }
    return r;
}

// Starts from an empty list, so taken rows typed earlier are dropped as well. Each order line gets
// its own row, even when two hold the same product.
QStringList ListaDaTroca::DevolverTodos()
{
    QStringList avisos;
    m_linhas.clear();
    for (const ItemDoPedidoDeOrigem &i : m_itens) {
        LinhaDaTroca l;
        l.tipo = QStringLiteral("E");
        l.cdemp = i.cdemp;
        l.cditem = i.cditem;
        l.empitem = i.empitem;
        l.cdgru = i.cdgru;
        l.deitem = i.deitem;
        l.unditem = i.unditem;
        l.marca = i.marca;
        l.codcst = i.codcst;
        l.qtde = i.restante;
        l.preco = i.preco;
        l.precven = i.precven;
        l.precmin = i.precmin;
        // The cost is read from the product's record, as the order's items do not carry it.
        l.custo = produto(i.cditem).custo;
        postar(l);
        m_linhas << l;
        avisos << depoisDePostar(l);
    }
    return avisos;
}

QStringList ListaDaTroca::ConferirSaldos()
{
    QStringList mensagens;
    for (LinhaDaTroca &l : m_linhas) {
        if (l.devolvida())
            continue;
        const Saldo s = SaldoDisponivel(l.cditem, l.empitem, l.cdemp);
        if (s.podeNegativo || l.qtde <= s.disponivel)
            continue;
        // Built before the cut so that it shows the quantity asked for. The texts go in through
        // one arg call, so a percent sign with a digit in the description is not taken for a
        // placeholder.
        mensagens << QStringLiteral("3-Não Existe Saldo Disponível Para Este Item!\nCod.: %1 Desc.: %2\n\nQtde "
                                    "Solicitada: %3\n\nQtde Disponível: %4")
                         .arg(l.cditem)
                         .arg(l.deitem, l.qtde.toString(2), s.disponivel.toString(2));
        // Asking 5 with 3 available leaves 3; with -2 available it leaves 0, and the row stays in
        // the list.
        l.qtde = s.disponivel < Currency() ? Currency() : s.disponivel;
    }
    return mensagens;
}

} // namespace vx::sales::trocas
