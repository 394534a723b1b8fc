/*
 * Merges a customer's open orders into one new sale. Orders are listed by filter, totalled and
 * read line by line, and lines may be corrected while their order is still open.
 * GravarVendaAgrupada then writes the sale, its items, payments and titles and cancels the old
 * orders, all in one transaction. The totals and the items must be read for the same orders and
 * the same `destino`, because the discount percentage worked out from the totals is written on
 * each line. The printout at the end is built purely from the data handed to it and reads no
 * table.
 */
#include "sales/counter/AgrupamentoDeVendas.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/TrocasETransferencias.h"
#include "core/procedures/SaleRequisition.h"
#include "core/shell/Senhas.h"
#include "core/util/Celulas.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "core/db/ValoresSql.h"

#include <QSqlQuery>

#include <algorithm>

namespace vx::sales {

using procedures::Parameters;

namespace {

QVariant v(Currency c)
{
    return c.toVariant();
}

// "IN (?, ?, ?)" for the numbers, bound one by one.
QString marcas(const QList<int> &numeros, QVariantList &valores)
{
    // Appends to `valores` instead of replacing it, so the call has to come at the point where the
    // list's marks stand among the statement's other marks. An empty list would give "IN ()",
    // which is why the callers return or throw on an empty list first.
    QStringList m;
    for (int n : numeros) {
        m << QStringLiteral("?");
        valores << n;
    }
    return m.join(QStringLiteral(", "));
}

QString aEsquerda(const QString &t, int largura)
{
    // The result is exactly `largura` wide: longer text is cut and shorter text is filled with
    // blanks, so the columns after it keep their place.
    return t.size() >= largura ? t.left(largura) : t + QString(largura - t.size(), u' ');
}

QString aDireita(const QString &t, int largura)
{
    // Unlike aEsquerda this never cuts: a number too wide for its column keeps all its digits and
    // pushes the rest of the line to the right.
    return t.size() >= largura ? t : QString(largura - t.size(), u' ') + t;
}

// ",0.00#": two decimals, a third one only when it is not 0.
QString quantidade(Currency q)
{
    // 2.5 is written with three decimals as 2.500 and loses its last zero, giving 2.50; 0.125 ends
    // in 5 and stays whole. Only one zero is dropped, so two decimals always remain.
    QString t = q.toString(3);
    if (t.endsWith(u'0'))
        t.chop(1);
    return t;
}

// The columns of an order's line that the new sale's item takes.
const char *const ColunasDoItem[] = {"cdemp_iv",  "cditem_iv",  "deitem_iv",  "unditem_iv", "marca_iv",  "locEst_iv",
                                     "embitem_iv", "cdgru_iv",  "comgru_iv",  "precmin_iv", "precven_iv", "precpra_iv",
                                     "qtdeSol_iv", "QtdeAte_iv", "QtdeEnt_iv", "codcst_iv",  "emisven_iv", "Status_iv",
                                     "cdven_iv",   "pesobr_iv",  "empitem",    "custo_iv",   "precopig",   "comissao",
                                     "tpcom"};

} // namespace

// PedidoDaLinha reads the order number back from the start of this line, so the number must stay
// first, in six places followed by a blank. The other columns are for reading only; seller and
// terms are cut to 18 and 15 characters before being filled to 22 and 18, which leaves a gap
// between them.
QString LinhaDaCautela(const PedidoAgrupavel &p)
{
    return aDireita(QString::number(p.nrven), 6) + u' ' + p.emissao.date().toString(QStringLiteral("dd/MM/yy"))
           + QStringLiteral("  ") + aEsquerda(p.vendedor.trimmed().left(18), 22)
           + aEsquerda(p.condicao.trimmed().left(15), 18) + aDireita(p.total.toString(2), 14)
           + aDireita(QString::number(p.cdemp), 2);
}

// Inverse of LinhaDaCautela for the order number: "    42 " gives 42, and a number of seven
// digits, which pushes the line by one, is still read whole. A heading, a blank line or other text
// gives 0, meaning no order.
int PedidoDaLinha(const QString &linha)
{
    bool ok = false;
    const int n = linha.left(7).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Each number brings its own comma and the closing 0 takes the last one, so the list is well
// formed even when empty: 12 and 15 give "( 12, 15,  0)" and no orders give "(  0)". The text goes
// into the new sale's note; the statements here bind their numbers through marcas instead.
QString ListaDePedidos(const QList<int> &pedidos)
{
    QString t = QStringLiteral("( ");
    for (int n : pedidos)
        t += QString::number(n) + QStringLiteral(", ");
    return t + QStringLiteral(" 0)");
}

// `tentativas` may be null, in which case passwords are checked without counting attempts. Neither
// pointer nor session is owned here, so both must outlive this object.
AgrupamentoDeVendas::AgrupamentoDeVendas(Session &session, ControleDeTentativas *tentativas)
    : m_session(session), m_tentativas(tentativas)
{
}

std::optional<ClienteDoAgrupamento> AgrupamentoDeVendas::Cliente(int cdcli)
{
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDCLI, DECLI, PORTCLI, CDEMP FROM T_CLI WHERE CDCLI = ?"), {cdcli});
    if (!q.next())
        return std::nullopt;
    // The record is filled by position and its order differs from the SELECT's: the company is the
    // fourth column read but the second field. Change both together.
    return ClienteDoAgrupamento{q.value(0).toInt(), q.value(3).toInt(), q.value(1).toString().trimmed(),
                                q.value(2).toString().trimmed()};
}

bool AgrupamentoDeVendas::SenhaDoVendedor(int cdven, const QString &senha)
{
    // The key carries the seller's code, so failed attempts are counted per seller and not per
    // screen or user.
    const QString chave = QStringLiteral("vendedor:%1").arg(cdven);
    const QString quem = QStringLiteral("vendedor %1").arg(cdven);
    const QString onde = QStringLiteral("F_AgruparVendas");
    // The check for a blocked seller comes before the stored password is read and compared, so a
    // blocked one gets no answer about whether the typed password was right.
    if (m_tentativas)
        shell::ExigirAcessoLiberado(*m_tentativas, chave, quem, onde);
    const QString armazenada =
        m_session.scalar(QStringLiteral("SELECT SENHA FROM T_VENDE WHERE CDVEN = ?"), {cdven}).toString().trimmed();
    // A code without a row gives an empty stored text and still takes the same path through the
    // check and the attempt count as an existing seller.
    const bool ok = shell::VerificarSenha(senha.trimmed(), armazenada);
    if (m_tentativas) {
        if (ok)
            m_tentativas->registrarSucesso(chave);
        else
            shell::RegistrarFalhaDeAcesso(*m_tentativas, chave, quem, onde);
    }
    return ok;
}

QList<PedidoAgrupavel> AgrupamentoDeVendas::Pedidos(const FiltroDoAgrupamento &f)
{
    // Each filter adds its condition and its value in the same step, because the marks are bound
    // by position. A new filter must keep the two lists in the same order. Only open orders
    // (status A) are ever listed.
    QStringList onde{QStringLiteral("v.STATUS_V = 'A'")};
    QVariantList valores;
    if (f.vendedor > 0) {
        onde << QStringLiteral("v.CDVEN_V = ?");
        valores << f.vendedor;
    }
    if (f.porClienteDaObra) {
        // Here the customer is the owner of the building site, not the buyer on the order, so
        // orders of several buyers can come back. The site code is text on the order and is
        // compared as text with T_OBRAS, hence the cast and the trim.
        onde << QStringLiteral("TRIM(v.CDOBRA) IN (SELECT CAST(o.CDOBRA AS VARCHAR(12)) FROM T_OBRAS o "
                               "WHERE o.CDCLI = ?)");
        valores << f.cdcli;
    } else {
        onde << QStringLiteral("v.EMPCLI = ? AND v.CDCLI_V = ?");
        valores << f.cdemp << f.cdcli;
    }
    if (f.de) {
        onde << QStringLiteral("v.EMISVEN_V >= ?");
        valores << sql::momento(QDateTime(*f.de, QTime(0, 0)));
    }
    // Both ends of the period count: the first day starts at 00:00:00 and the last one runs to
    // 23:59:59, so orders issued during the last day are included.
    if (f.ate) {
        onde << QStringLiteral("v.EMISVEN_V <= ?");
        valores << sql::momento(QDateTime(*f.ate, QTime(23, 59, 59)));
    }
    if (f.cdfpg > 0) {
        onde << QStringLiteral("v.CDFPG_V = ?");
        valores << f.cdfpg;
    }
    if (!f.cdobra.trimmed().isEmpty()) {
        onde << QStringLiteral("v.CDOBRA = ?");
        valores << f.cdobra.trimmed();
    }
    if (f.pedido > 0) {
        // The same typed number is looked up either as the customer's own requisition, a text
        // column, or as the order number, so it is bound as text in one case and as a number in
        // the other.
        onde << (f.porRequisicao ? QStringLiteral("TRIM(v.NRPEDCLI_V) = ?") : QStringLiteral("v.NRVEN_V = ?"));
        valores << (f.porRequisicao ? QVariant(QString::number(f.pedido)) : QVariant(f.pedido));
    }
    // The left joins keep orders whose seller or payment terms no longer exist; their names come
    // back empty. The newest order number comes first.
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT v.NRVEN_V, v.CDEMP_V, v.EMISVEN_V, ve.DEVEN, f.DEFPG, v.TOTVEN_V "
                                                "FROM T_VENDAS v LEFT JOIN T_FPGTO f ON f.CDFPG = v.CDFPG_V "
                                                "LEFT JOIN T_VENDE ve ON ve.CDVEN = v.CDVEN_V WHERE ")
                                     + onde.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY v.NRVEN_V DESC"),
                                 valores);
    QList<PedidoAgrupavel> out;
    while (q.next())
        out << PedidoAgrupavel{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDateTime(),
                               q.value(3).toString(), q.value(4).toString(), ValorDaCelula(q.value(5))};
    return out;
}

// Counts the customer's open orders in every company. An order without a seller counts as seller
// 0, so it is included for any `cdven` other than 0; without the COALESCE the comparison with null
// would drop it.
int AgrupamentoDeVendas::PedidosDeOutrosVendedores(int cdcli, int cdven)
{
    return m_session
        .scalar(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS WHERE STATUS_V = 'A' AND CDCLI_V = ? AND "
                               "COALESCE(CDVEN_V, 0) <> ?"),
                {cdcli, cdven})
        .toInt();
}

// Two ways to the same record. Without `destino` the stored totals of the orders are added up,
// commission included. With it the totals are rebuilt from the items at list price and the
// commission stays zero. No orders give zero totals, which GravarVendaAgrupada refuses.
TotaisDoAgrupamento AgrupamentoDeVendas::Totais(const QList<int> &pedidos, int cdcli, int cdemp, bool destino)
{
    TotaisDoAgrupamento t;
    if (pedidos.isEmpty())
        return t;
    QVariantList valores;
    const QString lista = marcas(pedidos, valores);
    valores << cdcli << cdemp;
    if (!destino) {
        QSqlQuery q = m_session.exec(QStringLiteral("SELECT SUM(TOTVEN_V), SUM(TOTPRO_V), SUM(VDESC_V), "
                                                    "SUM(COALESCE(COMVEN_V, 0)) FROM T_VENDAS WHERE NRVEN_V IN (%1) "
                                                    "AND CDCLI_V = ? AND EMPCLI = ?")
                                         .arg(lista),
                                     valores);
        // The fields are items, discount, total and commission, while the query gives the total
        // first; that is why the indexes run 1, 2, 0, 3.
        if (q.next())
            t = {ValorDaCelula(q.value(1)), ValorDaCelula(q.value(2)), ValorDaCelula(q.value(0)), ValorDaCelula(q.value(3))};
        return t;
    }
    // The items at their list price: the gross value, the net one and the
    // discount between them; no commission.
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT i.PRECVEN_IV, i.QTDESOL_IV, i.PERDES_IV FROM T_ITSVEN i JOIN T_VENDAS v ON "
                       "v.NRVEN_V = i.NRVEN_IV AND v.CDEMP_V = i.EMPVEN WHERE i.NRVEN_IV IN (%1) AND v.CDCLI_V = ? "
                       "AND v.EMPCLI = ? AND COALESCE(i.ST, 'S') = 'S'")
            .arg(lista),
        valores);
    while (q.next()) {
        // Three units at 10.00 with a 5 percent discount add 30.00 to the items and 1.50 to the
        // discount, leaving a total of 28.50. The sums are kept unrounded until the loop ends, so
        // small fractions of many lines are not lost one by one.
        const Currency bruto = ValorDaCelula(q.value(0)) * ValorDaCelula(q.value(1));
        const Currency desconto = bruto * ValorDaCelula(q.value(2)) / 100;
        t.itens += bruto;
        t.desconto += desconto;
    }
    // The sale's products total is the gross value and its total what is
    // left after the discount, as in an ordinary grouping: the items go in
    // at list price less that share, and the titles take the net value.
    t.itens = t.itens.roundedHalfAwayFromZero(2);
    t.desconto = t.desconto.roundedHalfAwayFromZero(2);
    // Subtracting the two rounded values makes items less discount equal the total to the cent.
    t.total = t.itens - t.desconto;
    return t;
}

// Tells which customers and building sites the chosen orders belong to, so that a caller can see
// whether they share one. Orders no longer open are left out, and an empty selection gives empty
// lists.
DestinoDosPedidos AgrupamentoDeVendas::Destino(const QList<int> &pedidos)
{
    DestinoDosPedidos d;
    if (pedidos.isEmpty())
        return d;
    QVariantList valores;
    const QString lista = marcas(pedidos, valores);
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT DISTINCT v.CDCLI_V, v.EMPCLI, TRIM(COALESCE(v.CDOBRA, '')), o.CDCLI FROM T_VENDAS v "
                       "LEFT JOIN T_OBRAS o ON CAST(o.CDOBRA AS VARCHAR(12)) = TRIM(v.CDOBRA) "
                       "WHERE v.NRVEN_V IN (%1) AND v.STATUS_V = 'A'")
            .arg(lista),
        valores);
    while (q.next()) {
        const std::pair<int, int> cliente{q.value(0).toInt(), q.value(1).toInt()};
        // DISTINCT works on all four columns, so a customer with orders for two sites comes in two
        // rows and must be filtered here. Customer code and company form the key together.
        if (!d.clientes.contains(cliente))
            d.clientes << cliente;
        // An order without a site gives an entry with an empty code, which tells it apart from
        // those that have one. The owner is 0 when T_OBRAS has no such site.
        const ObraDoAgrupamento obra{q.value(2).toString().trimmed(), q.value(3).toInt()};
        if (std::none_of(d.obras.cbegin(), d.obras.cend(), [&](const ObraDoAgrupamento &o) {
                return o.cdobra == obra.cdobra;
            }))
            d.obras << obra;
    }
    return d;
}

QList<ItemAgrupado> AgrupamentoDeVendas::Itens(const QList<int> &pedidos, int cdcli, int cdemp)
{
    QList<ItemAgrupado> out;
    if (pedidos.isEmpty())
        return out;
    QVariantList valores;
    const QString lista = marcas(pedidos, valores);
    valores << cdcli << cdemp;
    // ColunasDoItem drives both the SELECT and the reading below, so a column added there is read
    // and carried to the new sale's item without further change here.
    QStringList colunas;
    for (const char *c : ColunasDoItem)
        colunas << QStringLiteral("i.") + QString::fromLatin1(c);
    QSqlQuery q = m_session.exec(
        QStringLiteral("SELECT i.NRVEN_IV, i.REGISTRO, %1 FROM T_ITSVEN i JOIN T_VENDAS v ON v.NRVEN_V = i.NRVEN_IV AND "
                       "v.CDEMP_V = i.EMPVEN WHERE i.NRVEN_IV IN (%2) AND v.CDCLI_V = ? AND v.EMPCLI = ? AND "
                       "COALESCE(i.ST, 'S') = 'S' AND COALESCE(i.MP, 'N') = 'N' ORDER BY i.NRVEN_IV, i.REGISTRO")
            .arg(colunas.join(QStringLiteral(", ")), lista),
        valores);
    while (q.next()) {
        ItemAgrupado i;
        i.nrven = q.value(0).toInt();
        i.registro = q.value(1).toInt();
        // The order number and the line's key take positions 0 and 1; the listed columns start at
        // 2 and follow in the list's order.
        int k = 2;
        for (const char *c : ColunasDoItem)
            i.linha.set(QString::fromLatin1(c), q.value(k++));
        // The named fields are copies for the screen and the printout. When the sale is written
        // the line goes over from `linha`, with only its number, price, discount and company
        // replaced, so a changed description or quantity reaches the sale by being stored with
        // GravarItem and read again.
        i.cditem = i.linha.value(QStringLiteral("cditem_iv")).toInt();
        i.descricao = i.linha.value(QStringLiteral("deitem_iv")).toString().trimmed();
        i.und = i.linha.value(QStringLiteral("unditem_iv")).toString().trimmed();
        i.marca = i.linha.value(QStringLiteral("marca_iv")).toString().trimmed();
        i.qtde = ValorDaCelula(i.linha.value(QStringLiteral("qtdeSol_iv")));
        i.precven = ValorDaCelula(i.linha.value(QStringLiteral("precven_iv")));
        i.precpra = ValorDaCelula(i.linha.value(QStringLiteral("precpra_iv")));
        out << i;
    }
    return out;
}

// Stores a corrected description, quantity and price on the order's own line, found by its
// REGISTRO. The values are checked before anything is written: the description may not be blank,
// the quantity must be above zero and the price may be zero but not negative.
void AgrupamentoDeVendas::GravarItem(const ItemAgrupado &item)
{
    const QString descricao = item.descricao.trimmed();
    if (descricao.isEmpty())
        throw Error(QStringLiteral("Informe a descrição do item."));
    if (item.qtde <= Currency())
        throw Error(QStringLiteral("A quantidade do item deve ser maior que zero."));
    if (item.precpra < Currency())
        throw Error(QStringLiteral("O valor do item não pode ser negativo."));
    // An order grouped or cancelled on another terminal meanwhile keeps its lines.
    const int gravados = m_session.command(
        QStringLiteral("UPDATE T_ITSVEN SET DEITEM_IV = ?, QTDESOL_IV = ?, PRECPRA_IV = ? WHERE REGISTRO = ? AND "
                       "EXISTS (SELECT 1 FROM T_VENDAS v WHERE v.NRVEN_V = T_ITSVEN.NRVEN_IV AND "
                       "v.CDEMP_V = T_ITSVEN.EMPVEN AND v.STATUS_V = 'A')"),
        {descricao.left(60), v(item.qtde), v(item.precpra), item.registro});
    // The open status is tested inside the UPDATE itself, so no other terminal can close the order
    // between a check and the write. No row changed means the order has left status A or the line
    // is gone.
    if (gravados == 0)
        throw Error(QStringLiteral("O pedido %1 não está mais em aberto: o item não foi alterado.").arg(item.nrven));
}

namespace {

// `sql` must give a numeric code first and a name second. Code 7 becomes "007 - NAME"; codes above
// 999 are written in full.
QStringList entradas(Session &s, const QString &sql)
{
    QStringList out;
    QSqlQuery q = s.exec(sql);
    while (q.next())
        out << QStringLiteral("%1 - %2").arg(q.value(0).toInt(), 3, 10, QChar(u'0')).arg(q.value(1).toString().trimmed());
    return out;
}

} // namespace

QStringList AgrupamentoDeVendas::Condicoes()
{
    // Only payment terms that have a name and are marked RESTRV = 'S' are offered.
    return entradas(m_session, QStringLiteral("SELECT CDFPG, DEFPG FROM T_FPGTO WHERE TRIM(COALESCE(DEFPG, '')) <> '' "
                                              "AND RESTRV = 'S' ORDER BY DEFPG"));
}

QStringList AgrupamentoDeVendas::Vendedores()
{
    return entradas(m_session, QStringLiteral("SELECT CDVEN, DEVEN FROM T_VENDE WHERE TRIM(COALESCE(DEVEN, '')) <> '' "
                                              "ORDER BY DEVEN"));
}

QStringList AgrupamentoDeVendas::TiposDePagamento()
{
    return entradas(m_session, QStringLiteral("SELECT CDTPG, DETPG FROM T_TPGTO ORDER BY DETPG"));
}

QList<int> AgrupamentoDeVendas::Empresas()
{
    QList<int> out;
    QSqlQuery q = m_session.exec(QStringLiteral("SELECT CDEMP FROM T_EMP ORDER BY CDEMP"));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// Order of work: header, note, items, payments, cancelling of orders and open titles, new titles,
// then margins. The header goes first because everything after it needs the new sale number. The
// commit is the last step, so an error anywhere before it never reaches it, and the caller gets
// that error with the "Erro ao Gravar Venda!" prefix.
VendaAgrupada GravarVendaAgrupada(Session &s, const NovaVendaAgrupada &n, const Clock &clock)
{
    if (n.pedidos.isEmpty())
        throw Error(QStringLiteral("Não existe item selecionado para agrupar!"));
    // The discount's share of the items is undefined without items.
    if (n.totais.itens.isZero())
        throw Error(QStringLiteral("Erro ao Gravar Venda! O total dos itens dos pedidos agrupados é 0,00."));
    // Dates of the sale, its payments and its titles are stored at midnight; the cancellations
    // below take `n.agora` with its time.
    const QDateTime hoje(n.agora.date(), QTime(0, 0));
    // One percentage for the whole sale: a discount of 1.50 on items of 30.00 gives 5. It goes on
    // the header and on each item, whatever discount the lines had in their own orders.
    const Currency perdes = n.totais.desconto / n.totais.itens * 100;
    QVariantList lista;
    // The marks and their values serve several statements below. In each of them `lista` has to be
    // joined in exactly where the IN list stands among the other marks.
    const QString marcasDaLista = marcas(n.pedidos, lista);

    VendaAgrupada r;
    try {
        Transaction tx(s);
        const Currency comcli = ValorDaCelula(
            s.scalar(QStringLiteral("SELECT PERCOMRESP FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"), {n.cdcli, n.empcli}));
        const Parameters cab{{"cdemp_v", n.empresa},
                             {"cdcli_v", n.cdcli},
                             {"cdfpg_v", n.cdfpg},
                             {"cdtpg_v", n.cdtpg},
                             {"restringe_v", "S"},
                             {"cdven_v", n.cdven},
                             {"nrpedcli_v", ""},
                             {"przent_v", hoje},
                             {"dtStat_v", hoje},
                             {"tpent", "A"},
                             {"cdmid", 2},
                             {"totpro_V", v(n.totais.itens)},
                             {"obsven_v", n.observacao.left(80)},
                             {"pdesc_v", v(perdes)},
                             {"vdesc_v", v(n.totais.desconto)},
                             {"totven_v", v(n.totais.total)},
                             {"status_v", "A"},
                             {"codusu_v", n.codusu},
                             {"pesovol_v", 0},
                             {"comcli_v", v(comcli)},
                             {"comven_v", v(n.totais.comven)},
                             {"UsuAutDesc", ""},
                             {"codtab", 0},
                             {"hostname", n.hostname.left(20)},
                             {"ip", n.ip},
                             {"empcli", n.empcli}};
        r.nrven = GravaCabecalhoDaVenda(s, cab, clock);
        const QString motivo = QStringLiteral("VENDA AGRUPADA NO PEDIDO NR. %1").arg(r.nrven);
        GravarObservacaoDoAgrupamento(s, r.nrven, n.empresa, ListaDePedidos(n.pedidos));
        for (const ItemAgrupado &i : n.itens) {
            Parameters p = i.linha;
            p.set(QStringLiteral("nrven_iv"), r.nrven);
            // With `destino` the item goes in at list price, the same base Totais uses for the
            // gross value, and `perdes` then takes the discount off. Otherwise the price practised
            // on the order is kept.
            p.set(QStringLiteral("precpra_iv"), v(n.destino ? i.precven : i.precpra));
            p.set(QStringLiteral("perdes_iv"), v(perdes));
            p.set(QStringLiteral("empven"), n.empresa);
            GravarItemDoAgrupamento(s, p);
        }
        // The orders' payments follow them to the new sale.
        s.command(QStringLiteral("INSERT INTO T_PGCAIXA (CDEMP, CDUSU, CDTPG, NRCX, VALOR, PARCELAS, CDFPG, NRVEN, "
                                 "EMPVEN, TIPO, DATA) SELECT CDEMP, CDUSU, CDTPG, NRCX, VALOR, PARCELAS, CDFPG, ?, ?, "
                                 "'V', ? FROM T_PGCAIXA WHERE NRVEN IN (%1)")
                      .arg(marcasDaLista),
                  QVariantList{r.nrven, n.empresa, hoje} + lista);
        // The orders are cancelled, not deleted, and NEWNRVEN and EMPNEWVEN lead from each one to
        // the sale that replaced it. The filter uses the orders' own customer, because the new
        // sale may be for another one.
        s.command(QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = ?, MOTIVOCANC = ?, STATUS_V = 'C', NEWNRVEN = ?, "
                                 "EMPNEWVEN = ? WHERE NRVEN_V IN (%1) AND CDCLI_V = ? AND EMPCLI = ?")
                      .arg(marcasDaLista),
                  QVariantList{n.agora, motivo, r.nrven, n.empresa} + lista
                      + QVariantList{n.cliDosPedidos, n.empcliDosPedidos});
        // Only open titles, and none whose sale has an invoice that stands.
        s.command(QStringLiteral("UPDATE T_REC SET DTSTA = ?, OBSTIT = ?, STATIT = 'C' WHERE NRVEN IN (%1) AND "
                                 "CODCLI = ? AND EMPCLI = ? AND STATIT = 'A' AND NOT EXISTS (SELECT 1 FROM T_NFS nf "
                                 "WHERE nf.NRVEN = T_REC.NRVEN AND (nf.ST IS NULL OR nf.ST <> 'C'))")
                      .arg(marcasDaLista),
                  QVariantList{n.agora, motivo} + lista + QVariantList{n.cliDosPedidos, n.empcliDosPedidos});

        QSqlQuery tp = s.exec(QStringLiteral("SELECT QUITPG, DUP_POR_PARCCND, FORTAXA FROM T_TPGTO WHERE CDTPG = ?"),
                              {n.cdtpg});
        // Titles arise only for a payment type with QUITPG 'S' whose DUP_POR_PARCCND is not 'C'.
        // An unknown payment type gives no row and so no titles, and `fortaxa` is used only when
        // this test has passed.
        const bool geraTitulos = tp.next() && tp.value(0).toString().trimmed() == u"S"
                                 && tp.value(1).toString().trimmed() != u"C";
        const QVariant fortaxa = tp.value(2);
        tp.finish();
        if (geraTitulos) {
            QList<std::pair<int, Currency>> parcelas;
            QSqlQuery pq = s.exec(QStringLiteral("SELECT DISTINCT DIASVENCTO, PERCPARC FROM T_FPGTO2 WHERE CDFPGTO = ? "
                                                 "ORDER BY DIASVENCTO"),
                                  {n.cdfpg});
            while (pq.next())
                parcelas << std::pair{pq.value(0).toInt(), ValorDaCelula(pq.value(1))};
            // Each query is finished before the next statement runs, so no cursor stays open on
            // the connection during the writes.
            pq.finish();
            QSqlQuery e = s.exec(QStringLiteral("SELECT JURDIA, MULAPV FROM T_EMP WHERE CDEMP = ?"), {n.empresa});
            const bool temEmpresa = e.next();
            // Without a row for the company the titles are written with interest and fine of 0
            // instead of null.
            const QVariant jurdia = temEmpresa ? e.value(0) : QVariant(0);
            const QVariant multa = temEmpresa ? e.value(1) : QVariant(0);
            e.finish();
            const QVariant codred =
                s.scalar(QStringLiteral("SELECT CODRED FROM T_FPGTO WHERE CDFPG = ?"), {n.cdfpg});
            const QString portador = n.portador.trimmed();
            // The bearer chosen for the sale wins; blank or "0" means none was chosen and the
            // payment type's FORTAXA is used.
            const QVariant codpor = portador.isEmpty() || portador == u"0" ? fortaxa : QVariant(portador);
            // Terms without instalments create no title and draw no number from the counter.
            if (!parcelas.isEmpty()) {
                // All instalments share this one title number and are told apart by SEQTIT, which
                // starts at 1.
                const qint64 nrtit =
                    Counters::next(s, QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
                Currency lancado;
                for (int k = 0; k < parcelas.size(); ++k) {
                    // The last instalment takes what is left, so the titles add up to the sale's
                    // total whatever the rounding. A total of 100.00 in three parts of 33.33
                    // percent gives 33.33, 33.33 and 33.34; the last row's own percentage is not
                    // used.
                    const bool ultima = k == parcelas.size() - 1;
                    const Currency valor = ultima ? n.totais.total - lancado
                                                  : (n.totais.total * parcelas.at(k).second / 100)
                                                        .roundedHalfAwayFromZero(2);
                    lancado += valor;
                    s.command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CDTPG, CODPOR, CODEMP, CODCLI, DTREG, "
                                             "VALTIT, VALTITORIG, VENTIT, JURDIA, MULVEN, STATIT, USUSTA, OBSTIT, "
                                             "VENCLI, CODRED, NRVEN, GERADOPOR, EMPVEN, EMPCLI, PCTIT) VALUES (?, ?, ?, "
                                             "?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?, ?, 'VE', ?, ?, 0)"),
                              {nrtit, k + 1, n.cdtpg, codpor, n.empresa, n.cdcli, hoje, v(valor), v(valor),
                               QDateTime(hoje.date().addDays(parcelas.at(k).first), QTime(0, 0)), jurdia, multa,
                               n.usuarioDoStatus, QStringLiteral("REFERENTE A AGRUPAMENTO DE VENDAS!"), n.cdven, codred,
                               r.nrven, n.empresa, n.empcli});
                    ++r.titulos;
                }
            }
        }
        procedures::RestringirRequisicoesDasVendas(s, n.pedidos, n.empresa, clock);

        // Each item's margin after the costs, taxes and ICMS of its company and CST.
        struct Margem
        {
            qint64 registro;
            Currency custop, tribfed, piscofins, icms, lr;
        };
        // The margins are gathered first and written after the query is finished, so T_ITSVEN is
        // not updated while it is still being read.
        QList<Margem> margens;
        QSqlQuery m = s.exec(QStringLiteral("SELECT i.REGISTRO, i.QTDESOL_IV, i.PRECPRA_IV, i.PERDES_IV, i.CUSTO_IV, "
                                            "i.PRECOPIG, e.CUSTOPER, e.IMPSTVEN, e.PISCOFINS, c.PAGIMP, c.ICMS_L "
                                            "FROM T_ITSVEN i LEFT JOIN T_EMP e ON e.CDEMP = i.EMPVEN "
                                            "LEFT JOIN T_CST c ON c.CODCST = i.CODCST_IV "
                                            "WHERE i.NRVEN_IV = ? AND i.EMPVEN = ? AND COALESCE(i.ST, 'S') = 'S'"),
                             {r.nrven, n.empresa});
        while (m.next()) {
            const Currency q = ValorDaCelula(m.value(1)), preco = ValorDaCelula(m.value(2));
            // Share of the price left after the discount: 5 percent gives 0.95.
            const Currency resto = Currency::fromInt(1) - ValorDaCelula(m.value(3)) / 100;
            // Three units at 10.00 with 0.95 left give 28.50, the base of all the percentages
            // below.
            const Currency valor = q * preco * resto;
            Margem g{m.value(0).toLongLong(), {}, {}, {}, {}, {}};
            g.custop = valor * ValorDaCelula(m.value(6)) / 100;
            g.tribfed = valor * ValorDaCelula(m.value(7)) / 100;
            // Charged only when the item's CST has PAGIMP 'S'; otherwise it is zero.
            g.piscofins = m.value(9).toString().trimmed() == u"S" ? valor * ValorDaCelula(m.value(8)) / 100 : Currency();
            g.icms = valor * ValorDaCelula(m.value(10)) / 100;
            // On a value of 28.50, with a unit cost of 6.00, PRECOPIG 0, running costs of 10
            // percent, federal tax of 4, ICMS of 18 and no PISCOFINS, the margin is 28.50 - 18.00
            // - 2.85 - 1.14 - 5.13 = 1.38.
            g.lr = valor - (q * ValorDaCelula(m.value(4)) + ValorDaCelula(m.value(5)) * resto) - g.custop - g.tribfed
                   - g.piscofins - g.icms;
            margens << g;
        }
        m.finish();
        for (const Margem &g : std::as_const(margens))
            s.command(QStringLiteral("UPDATE T_ITSVEN SET CUSTOP = ?, TRIBFED = ?, PISCOFINS = ?, ICMS = ?, LR = ? "
                                     "WHERE REGISTRO = ?"),
                      {v(g.custop), v(g.tribfed), v(g.piscofins), v(g.icms), v(g.lr), g.registro});
        // The sale's margin is the sum of its lines, so this must follow the updates above. The
        // outer COALESCE stores 0 when the sale has no valid line.
        s.command(QStringLiteral("UPDATE T_VENDAS SET LR = (SELECT COALESCE(SUM(COALESCE(LR, 0)), 0) FROM T_ITSVEN "
                                 "WHERE NRVEN_IV = ? AND EMPVEN = ? AND COALESCE(ST, 'S') = 'S'), DTSTAT_V = ? "
                                 "WHERE NRVEN_V = ? AND CDEMP_V = ?"),
                  {r.nrven, n.empresa, n.agora, r.nrven, n.empresa});
        tx.commit();
    } catch (const Error &e) {
        throw Error(QStringLiteral("Erro ao Gravar Venda! %1").arg(e.message()));
    }
    return r;
}

// Builds the slip line by line for a text printer. Subtotal, discount and total arrive as finished
// texts and are printed as given; only each item's total is calculated here.
QStringList LinhasDaImpressaoDoAgrupamento(const ImpressaoDoAgrupamento &d)
{
    // Printer control characters: on ESC/P printers SI turns condensed print on, DC2 turns it off
    // again and SO doubles the width for one line. The 80-column parts therefore begin with DC2
    // and the wide item table with SI.
    const QString DC2(QChar(18)), SI(QChar(15)), SO(QChar(14));
    const QString traco80(80, u'-');
    QStringList l;
    l << DC2 + PreencheTexto(d.empresa, QStringLiteral(" "), QStringLiteral("R"), 62) + QStringLiteral("PEDIDO N: ")
             + QStringLiteral("%1").arg(d.nrven, 7, 10, QChar(u'0'));
    l << QString();
    l << SI + SO + QStringLiteral("CLIENTE : %1 - %2").arg(d.cdcli).arg(d.nomeDoCliente);
    l << DC2 + QStringLiteral("PAGAMENTO: ") + d.condicao;
    l << QStringLiteral("OBS.     : AGRUPAMENTO DAS VENDAS :") + d.listaDePedidos;
    l << QString() << QStringLiteral("PEDIDOS RELACIONADOS") << traco80;
    l << d.linhasDosPedidos;
    l << QString() << traco80;
    QString cabecalho(136, u' ');
    // Column positions count from 1. The text overwrites as many blanks as it is long, so the
    // headings already placed do not move.
    const auto coluna = [&cabecalho](int posicao, const QString &t) { cabecalho.replace(posicao - 1, t.size(), t); };
    coluna(1, QStringLiteral("CODIGO"));
    coluna(8, QStringLiteral("DESCRICAO"));
    coluna(65, QStringLiteral("UND"));
    coluna(71, QStringLiteral("MARCA"));
    coluna(99, QStringLiteral("QTDE"));
    coluna(115, QStringLiteral("PRECO"));
    coluna(132, QStringLiteral("TOTAL"));
    l << SI + cabecalho.trimmed();
    // The SI at the end of the rule leaves condensed print on for the item lines that follow; the
    // rule after them switches it off with DC2.
    l << DC2 + traco80 + SI;
    const QString b = QStringLiteral(" ");
    for (const ItemAgrupado &i : d.itens) {
        // The practised price is printed, and the line's total is that price times the quantity,
        // rounded to cents, without the sale's discount, which has its own line below.
        const Currency preco = i.precpra;
        l << QStringLiteral("%1").arg(i.cditem, 5, 10, QChar(u'0')) + QStringLiteral("  ")
                 + PreencheTexto(i.descricao, b, QStringLiteral("R"), 56) + PreencheTexto(i.und, b, QStringLiteral("R"), 5)
                 + PreencheTexto(i.marca, b, QStringLiteral("R"), 23)
                 + PreencheTexto(quantidade(i.qtde), b, QStringLiteral("L"), 7) + QStringLiteral("   ")
                 + PreencheTexto(preco.toString(2), b, QStringLiteral("L"), 13) + b
                 + PreencheTexto((i.qtde * preco).roundedHalfAwayFromZero(2).toString(2), b, QStringLiteral("L"), 14);
    }
    l << DC2 + traco80;
    l << QString(56, u' ') + QStringLiteral("SUBTOTAL") + QString(5, u' ')
             + PreencheTexto(d.subtotal, b, QStringLiteral("L"), 10);
    l << QString(56, u' ') + QStringLiteral("DESCONTO") + QString(5, u' ')
             + PreencheTexto(d.desconto, b, QStringLiteral("L"), 10);
    l << QString(7, u' ') + QString(28, u'_') + QString(21, u' ') + QString(24, u'-');
    l << QString(13, u' ') + QStringLiteral("ASS. RESPONSAVEL") + QString(27, u' ') + QStringLiteral("TOTAL")
             + QString(8, u' ') + PreencheTexto(d.total, b, QStringLiteral("L"), 10);
    return l;
}

} // namespace vx::sales
