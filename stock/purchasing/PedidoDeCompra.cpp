/*
 * Takes a purchase order from its first keyed line to its deletion: lines are posted onto a
 * PedidoDeCompra in memory, filled from the product register, totalled into the header, then
 * stored, reloaded, listed or removed through a Session. PostarLinha draws on ProdutoDoPedido and
 * CompletarLinha for register data and on RecalcularTotais for the header. GravarPedidoDeCompra
 * stores those totals as they stand, so they must be current before it runs. A line's registro
 * ties it to its stored row and decides between update and insert. Saving and deleting each use
 * one transaction; posting a line can write to the product before any save.
 */
#include "stock/purchasing/PedidoDeCompra.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "stock/inventory/DatasNoBanco.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace sql = procedures::sql;

Currency LinhaDoPedido::vlIpi() const
{
    // The rate is a percentage, hence the division by 100: 20 units at 5.00 with a rate of 10 give
    // 10 * 5 * 20 / 100 = 10.00.
    return descipi * valcmp * qtdeSol / 100;
}

Currency LinhaDoPedido::totalPro() const
{
    return qtdeSol * valcmp + vlIpi();
}

Currency LinhaDoPedido::embalagens() const
{
    // A packing quantity of 0 counts as 1, which also avoids dividing by zero: 36 units in packs
    // of 12 are 3 packages, with 0 they are 36.
    return embitem.isZero() ? qtdeSol : qtdeSol / embitem;
}

void RecalcularTotais(PedidoDeCompra &p)
{
    // The sums start from zero and replace the header's values, so repeated calls don't accumulate
    // and an order without lines ends with zero totals. Freight and discount are left alone.
    Currency totpro, ipi, peso;
    for (const LinhaDoPedido &l : std::as_const(p.linhas)) {
        totpro += l.totalPro();
        ipi += l.vlIpi();
        peso += l.pesoTotal();
    }
    p.cabecalho.totpro = totpro;
    p.cabecalho.vlIPI = ipi;
    p.cabecalho.pesobr = peso;
}

int LinhaRepetida(const PedidoDeCompra &p, int cditem)
{
    // The first match only sets the flag; the next one is reported. With products 7, 9, 7 the
    // answer for 7 is index 2 and for 9 it is -1.
    bool visto = false;
    for (qsizetype i = 0; i < p.linhas.size(); ++i)
        if (p.linhas.at(i).cditem == cditem) {
            if (visto)
                return int(i);
            visto = true;
        }
    return -1;
}

std::optional<LinhaDoPedido> ProdutoDoPedido(Session &s, int cditem, int empresa)
{
    // The time comes from the database, so the sales window doesn't depend on the clock of the
    // workstation.
    const QDateTime agora = s.scalar(u"SELECT "_s + s.dialect().now()).toDateTime();
    // The subqueries return one value each, so the product stays a single row however many sales
    // it has. Cancelled sales (status 'C') are left out of the quantity sold but not out of the
    // latest sale date. The values below are read by position, so a column added here shifts the
    // indexes.
    QSqlQuery q = s.exec(
        u"SELECT i.CDEMP, i.OBSITEM, i.COD_DO_FAB, i.DEITEM, i.UNDVEN, i.MRCITEM, i.EMINITEM, i.VALCMP, i.PERCIPI, "
        "i.PESOBR, i.QTEMBITEM, "
        "(SELECT SUM(s.SALDO) FROM T_SALDOIT s WHERE s.CDITEM = i.CDITEM AND s.EMPITEM = i.CDEMP), "
        "(SELECT MAX(v.EMISVEN_V) FROM T_ITSVEN l JOIN T_VENDAS v ON v.NRVEN_V = l.NRVEN_IV AND v.CDEMP_V = l.EMPVEN "
        "WHERE l.CDITEM_IV = i.CDITEM AND l.EMPITEM = i.CDEMP AND (l.ST IS NULL OR l.ST = 'S')), "
        "(SELECT SUM(l.QTDESOL_IV) FROM T_ITSVEN l JOIN T_VENDAS v ON v.NRVEN_V = l.NRVEN_IV AND v.CDEMP_V = l.EMPVEN "
        "WHERE l.CDITEM_IV = i.CDITEM AND l.EMPITEM = i.CDEMP AND (l.ST IS NULL OR l.ST = 'S') AND "
        "COALESCE(v.STATUS_V, '') <> 'C' AND "_s +
            colunaDeData(s, u"v.EMISVEN_V"_s) +
            u" >= ?) FROM T_ITENS i WHERE i.CDITEM = ? AND i.CDEMP = ?"_s,
        {valorDeData(s, agora.addDays(-180)), cditem, empresa});
    if (!q.next())
        return std::nullopt;
    LinhaDoPedido l;
    l.cditem = cditem;
    l.empitem = q.value(0).toInt();
    l.obsitem = q.value(1).toString();
    l.codDoFab = q.value(2).toString();
    l.deitem = q.value(3).toString();
    l.unditem = q.value(4).toString();
    l.marca = q.value(5).toString();
    l.precmin = sql::money(q.value(6));
    l.valcmp = sql::money(q.value(7));
    l.descipi = sql::money(q.value(8));
    l.pesoUnit = sql::money(q.value(9));
    // A missing or zero packing quantity becomes 1, so the line counts packages one by one.
    l.embitem = q.value(10).isNull() || sql::money(q.value(10)).isZero() ? Currency::fromInt(1) : sql::money(q.value(10));
    l.estoque = sql::money(q.value(11));
    l.ultVen = sql::dateTime(q.value(12));
    // The 180 days summed above count as six months: 90 units sold give 15 a month.
    l.giro = sql::money(q.value(13)) / 6;
    return l;
}

void CompletarLinha(LinhaDoPedido &l, const LinhaDoPedido &p, bool manterPreco)
{
    // The whole line is overwritten by the product below, so whatever belongs to the order and not
    // to the register is set aside first. A new order-side field in LinhaDoPedido has to be saved
    // and restored here too, or it is lost when the product is filled in.
    const Currency preco = l.valcmp;
    const Currency qtde = l.qtdeSol;
    const int registro = l.registro;
    const Currency recebido = l.qtdeAte;
    const std::optional<Currency> anterior = l.precpra;
    const Currency saldoUltEnt = l.saldoUltEnt;
    const QDateTime dataUltEnt = l.dataUltEnt;
    l = p;
    l.qtdeSol = qtde;
    l.registro = registro;
    l.qtdeAte = recebido;
    l.precpra = anterior;
    l.saldoUltEnt = saldoUltEnt;
    l.dataUltEnt = dataUltEnt;
    // Without this the register's purchase price, copied with the rest of the product, stands.
    if (manterPreco)
        l.valcmp = preco;
}

ResultadoDaLinha PostarLinha(Session &s, PedidoDeCompra &p, LinhaDoPedido l, int empresa, bool preenchimento,
                             int indice)
{
    // An index outside the list, not just -1, means the line is appended.
    const bool nova = indice < 0 || indice >= p.linhas.size();
    // For an appended line the comparison is with the last line's product, or 0 on an empty order;
    // for an edited line it is with the product stored at that index.
    const int anterior = nova ? (p.linhas.isEmpty() ? 0 : p.linhas.constLast().cditem) : p.linhas.at(indice).cditem;
    // The buyer keeps the product's packing quantity from the order: a line
    // posted with one writes it to the register at once, whether the order
    // is recorded or not (0 is not written). A line whose product was just
    // changed still holds the old product's packing: the new product's own
    // comes from its register and nothing is written.
    const bool trocouDeProduto = !nova && l.cditem != anterior;
    // This runs before the product lookup and the duplicate check, so a line that is then refused
    // as repeated has already updated the register. When the line names no company, the one passed
    // in is used.
    if (l.cditem > 0 && l.embitem > Currency() && !trocouDeProduto)
        s.command(u"UPDATE T_ITENS SET QTEMBITEM = ? WHERE CDITEM = ? AND CDEMP = ?"_s,
                  {sql::bind(QVariant::fromValue(l.embitem)), l.cditem, l.empitem > 0 ? l.empitem : empresa});
    bool invalido = false;
    // The register is read when the product changed or the line has no description yet. A line
    // that arrives with just a code, as one built from the stock position does, is therefore
    // completed even if its code equals the previous one.
    if (l.cditem != anterior || l.deitem.isEmpty()) {
        // A handed-over line keeps the mark its sender gave it (the sales
        // ranking marks its suggestions with the day they were made).
        const QString marcaEntregue = l.marca;
        if (const std::optional<LinhaDoPedido> produto = ProdutoDoPedido(s, l.cditem, empresa)) {
            // The given price stays in fill mode, and also for an edited line that keeps its
            // product and merely lacked its description. A changed product takes the register's
            // price.
            CompletarLinha(l, *produto, preenchimento || (l.cditem == anterior && !nova));
            if (preenchimento && !marcaEntregue.isEmpty())
                l.marca = marcaEntregue;
        } else {
            invalido = true;
        }
    }
    // Fill mode accepts the line as it is: an unknown product stays with what the sender gave, a
    // product already on the order is not looked for, and the totals are not touched. After a
    // batch of such lines RecalcularTotais still has to run before the header is used.
    if (preenchimento) {
        if (nova)
            p.linhas << l;
        else
            p.linhas[indice] = l;
        return ResultadoDaLinha::Gravada;
    }
    if (invalido) {
        // An edited line that now has an unknown code leaves the order; an appended one was never
        // put in, so there is nothing to remove.
        if (!nova)
            p.linhas.removeAt(indice);
        RecalcularTotais(p);
        return ResultadoDaLinha::CodigoInvalido;
    }
    // Of two lines of one product the later in the list leaves: the posted
    // one, unless it is an edited line ahead of the other.
    for (qsizetype i = 0; i < p.linhas.size(); ++i)
        if (i != indice && p.linhas.at(i).cditem == l.cditem) {
            if (!nova && indice < i) {
                p.linhas[indice] = l;
                p.linhas.removeAt(i);
            } else if (!nova) {
                p.linhas.removeAt(indice);
            }
            RecalcularTotais(p);
            return ResultadoDaLinha::Repetida;
        }
    if (nova)
        p.linhas << l;
    else
        p.linhas[indice] = l;
    RecalcularTotais(p);
    return ResultadoDaLinha::Gravada;
}

std::optional<FornecedorDoPedido> BuscarFornecedorDoPedido(Session &s, int cdfor, int empresa)
{
    QSqlQuery q = s.exec(u"SELECT CDFOR, DEFOR, CDEMP FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s, {cdfor, empresa});
    if (!q.next())
        return std::nullopt;
    // The register company is the third column but the second member, so the indexes are out of
    // sequence on purpose.
    return FornecedorDoPedido{q.value(0).toInt(), q.value(2).toInt(), q.value(1).toString().trimmed()};
}

QString UltimosPedidosDoFornecedor(Session &s, int cdfor, int empfor)
{
    // Orders of the same date are ranked by number, so the higher number counts as the later one.
    // The left join keeps an order whose payment condition has no register row.
    QSqlQuery q = s.exec(u"SELECT p.DTREQ, f.DEFPG FROM T_PEDCMP p LEFT JOIN T_FPGTO f ON f.CDFPG = p.FPGTO WHERE "
                         "p.CODFOR = ? AND p.EMPFOR = ? AND p.STAREQ = 'E' ORDER BY p.DTREQ DESC, p.NRREQ DESC"_s,
                         {cdfor, empfor});
    QString linha;
    // Stops after three orders or when the rows run out. Each entry ends with " - ", the last one
    // too, and an empty text after the loop means that no order matched.
    for (int n = 0; n < 3 && q.next(); ++n) {
        const QString data = sql::dateTime(q.value(0)).toString(u"dd/MM/yyyy"_s);
        const QString condicao = q.value(1).toString().trimmed();
        linha += condicao.isEmpty() ? data + u" NÃO INFORMADO "_s + u" - "_s : data + u"  "_s + condicao + u" - "_s;
    }
    return linha.isEmpty() ? u"Primeiro pedido de compra com este fornecedor"_s : u"Ultimos Pedido: "_s + linha;
}

std::optional<QString> VerificarPedido(const PedidoDeCompra &p)
{
    // The supplier is checked first, so with both missing the buyer is told about the supplier
    // alone.
    if (p.cabecalho.codFor <= 0)
        return MensagensDoPedido::SemFornecedor;
    if (p.cabecalho.fPgto <= 0)
        return MensagensDoPedido::SemCondicao;
    return std::nullopt;
}

namespace {

QVariant dinheiro(Currency c)
{
    return sql::bind(QVariant::fromValue(c));
}

QVariant momento(const QDateTime &d)
{
    // An invalid date is bound as null, so an order without an expected arrival stores no date.
    return d.isValid() ? sql::bind(d) : QVariant();
}

QString nomeDoItem(Session &s, int cditem, int empitem)
{
    const QString d =
        s.scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = ? AND CDEMP = ?"_s, {cditem, empitem}).toString().trimmed();
    // For error messages: code and description, or the bare code when the product has no row or no
    // description.
    return d.isEmpty() ? QString::number(cditem) : u"%1 - %2"_s.arg(cditem).arg(d);
}

} // namespace

int GravarPedidoDeCompra(Session &s, PedidoDeCompra &p, const AmbienteDoPedido &a)
{
    // Checked before the transaction opens, so an incomplete order causes no database work.
    if (const auto falta = VerificarPedido(p))
        throw Error(*falta);
    CabecalhoDoPedido &h = p.cabecalho;
    const QDateTime agora = a.relogio->now();
    const bool novo = h.nrreq <= 0;
    // A new order belongs to the logged company; a stored one keeps its own company, whoever is
    // logged in.
    const int cdemp = novo ? a.empresaLogada : h.cdemp;
    // The stored lines are found by this company, so it must equal the EMPREC they were written
    // with. A stored order that carries none falls back to its own company.
    const int emprec = novo ? a.empresaLogada : (h.emprec > 0 ? h.emprec : h.cdemp);
    const QDateTime dtReq = h.dtReq.isValid() ? h.dtReq : agora;

    // Every check that throws below does so before the commit, and `p` isn't changed until after
    // it, so a failed save can be corrected and tried again with the same object.
    Transaction tx(s);
    if (p.importado)
        sql::insert(s, u"t_pedimport"_s,
                    {{u"cdemp"_s, a.empresaLogada},
                     {u"cnpj"_s, p.importado->cnpj},
                     {u"nrven"_s, p.importado->nrven},
                     {u"empven"_s, p.importado->empven},
                     {u"cdven"_s, p.importado->cdven}});

    // The columns shared by insert and update. Status, user and the order's company are not among
    // them: they are set on insert, and an update leaves them as stored.
    const sql::Columns valores = {
        {u"DTREQ"_s, momento(dtReq)},      {u"PRVENT"_s, momento(h.prvEnt)},  {u"CODFOR"_s, h.codFor},
        {u"CODTRS"_s, h.codTrs},           {u"FPGTO"_s, h.fPgto},             {u"VLFRE"_s, dinheiro(h.vlFre)},
        {u"TOTPRO"_s, dinheiro(h.totpro)}, {u"VLDESC"_s, dinheiro(h.vlDesc)}, {u"TOTNF"_s, dinheiro(h.totalDoPedido())},
        {u"VLIPI"_s, dinheiro(h.vlIPI)},   {u"PESOBR"_s, dinheiro(h.pesobr)}, {u"OBSCMP"_s, h.obscmp},
        {u"OBS2"_s, h.obs2},               {u"OBS3"_s, h.obs3},               {u"EMPENT"_s, h.empfat},
        {u"EMPFAT"_s, h.empfat},
    };
    int nrreq = h.nrreq;
    if (novo) {
        sql::Columns c = valores;
        // A new order starts in status 'N', with the user and the day on which it was given that
        // status.
        c << qMakePair(u"STAREQ"_s, QVariant(u"N"_s)) << qMakePair(u"DTSTA"_s, sql::bindDate(agora.date()))
          << qMakePair(u"USUSTA"_s, QVariant(a.usuario)) << qMakePair(u"CDEMP"_s, QVariant(cdemp))
          << qMakePair(u"EMPFOR"_s, QVariant(h.empfor));
        // The database assigns the number, and the lines below need it, so the header is written
        // before them.
        nrreq = sql::insert(s, u"T_PEDCMP"_s, c, u"NRREQ"_s).toInt();
    } else {
        QStringList sets;
        QVariantList v;
        // Column names and values are gathered in the same pass so that placeholders and values
        // stay aligned; the two key values must come last, as in the WHERE clause.
        for (const auto &[coluna, valor] : valores) {
            sets << coluna + u" = ?"_s;
            v << sql::fit(u"T_PEDCMP"_s, coluna, valor);
        }
        v << nrreq << cdemp;
        // No row updated means the order is gone, for instance deleted while it was being edited.
        // Stopping here avoids writing lines without a header.
        if (s.command(u"UPDATE T_PEDCMP SET %1 WHERE NRREQ = ? AND CDEMP = ?"_s.arg(sets.join(u", "_s)), v) == 0)
            throw Error(u"O pedido de compra %1 não foi encontrado: nada foi gravado."_s.arg(nrreq));
    }

    // The stored lines, under lock: a receipt may be raising their received
    // quantities right now.
    struct Guardada
    {
        int cditem, empitem;
        Currency qtate;
    };
    // Keyed by REGISTRO. It stays empty for a new order, so every line of it takes the insert
    // branch.
    QHash<int, Guardada> guardadas;
    if (!novo) {
        QSqlQuery q = s.exec(u"SELECT REGISTRO, CDITEM, EMPITEM, QTATE FROM T_ITPEDCMP WHERE NRREQ = ? AND EMPREC = ?"_s +
                                 sql::forUpdate(s),
                             {nrreq, emprec});
        while (q.next())
            guardadas.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toInt(), sql::money(q.value(3))});
    }
    // `mantidas` collects the stored rows that are still on the order, to find the removed ones
    // later. `chaves` gets one key per line, in the order of `p.linhas`.
    QSet<int> mantidas;
    QList<int> chaves;
    for (const LinhaDoPedido &l : std::as_const(p.linhas)) {
        const auto g = guardadas.constFind(l.registro);
        // A line whose registro is no longer among the stored rows is inserted again under a new
        // key.
        if (l.registro > 0 && g != guardadas.cend()) {
            mantidas.insert(l.registro);
            // With 5 received, ordering 5 is accepted and 3 is refused. The comparison uses the
            // quantity just read under lock, not the one the order was loaded with.
            if (l.qtdeSol < g->qtate)
                throw Error(u"O item %1 já tem %2 recebido(s): a quantidade pedida não pode ser menor.\nNada foi "
                            "gravado."_s.arg(nomeDoItem(s, l.cditem, l.empitem), g->qtate.toString(2)));
            // The product may be swapped as long as nothing was received. The message names the
            // stored product, since that is the one that arrived.
            if (l.cditem != g->cditem && !g->qtate.isZero())
                throw Error(u"O item %1 já foi recebido e não pode ser trocado por outro produto.\nNada foi gravado."_s.arg(
                    nomeDoItem(s, g->cditem, g->empitem)));
            // QTATE is left out so that the received quantity survives the update. The IPI is
            // stored as a value here, while the line holds a rate; CarregarPedidoDeCompra converts
            // it back.
            s.command(u"UPDATE T_ITPEDCMP SET CDITEM = ?, EMPITEM = ?, QTSOL = ?, VALCMP = ?, VALANT = ?, IPI = ? "
                      "WHERE REGISTRO = ?"_s,
                      {l.cditem, l.empitem, dinheiro(l.qtdeSol), dinheiro(l.valcmp),
                       l.precpra ? dinheiro(*l.precpra) : QVariant(), dinheiro(l.vlIpi()), l.registro});
            chaves << l.registro;
        } else {
            chaves << sql::insert(s, u"T_ITPEDCMP"_s,
                                  {{u"NRREQ"_s, nrreq},
                                   {u"CDEMP"_s, cdemp},
                                   {u"CDITEM"_s, l.cditem},
                                   {u"QTSOL"_s, dinheiro(l.qtdeSol)},
                                   {u"VALCMP"_s, dinheiro(l.valcmp)},
                                   {u"VALANT"_s, l.precpra ? dinheiro(*l.precpra) : QVariant()},
                                   {u"EMPITEM"_s, l.empitem},
                                   {u"EMPREC"_s, emprec},
                                   {u"IPI"_s, dinheiro(l.vlIpi())}},
                                  u"REGISTRO"_s)
                          .toInt();
        }
        // The packing quantity the buyer keeps on the product, and what
        // the order expects of it.
        // A packing quantity of 0 is not written.
        const bool embalagem = l.embitem > Currency();
        // These values follow the placeholders of the UPDATE below: the optional packing quantity
        // comes after the rate and before the two keys. The expected quantity is set, not added,
        // so with two lines of one product the last one stands.
        QVariantList v{momento(h.prvEnt), dinheiro(l.qtdeSol), dinheiro(l.descipi)};
        if (embalagem)
            v << dinheiro(l.embitem);
        v << l.cditem << l.empitem;
        s.command(u"UPDATE T_ITENS SET updatedAt = %1, PRVCHEG = ?, QTDEPRVCHE = ?, PERCIPI = ?%2 WHERE CDITEM = ? AND "
                  "CDEMP = ?"_s.arg(s.dialect().now(), embalagem ? u", QTEMBITEM = ?"_s : QString()),
                  v);
    }
    // What is stored but no longer on the order was removed by the buyer. It is deleted only if
    // nothing of it was received; otherwise the Error abandons the whole save, including the
    // updates above.
    for (auto it = guardadas.cbegin(); it != guardadas.cend(); ++it) {
        if (mantidas.contains(it.key()))
            continue;
        if (!it->qtate.isZero())
            throw Error(u"O item %1 já tem %2 recebido(s) e não pode sair do pedido.\nNada foi gravado."_s.arg(
                nomeDoItem(s, it->cditem, it->empitem), it->qtate.toString(2)));
        s.command(u"DELETE FROM T_ITPEDCMP WHERE REGISTRO = ?"_s, {it.key()});
    }
    tx.commit();

    // From here on the order in memory matches the database. With its number and line keys set,
    // another save updates the same rows and doesn't insert them again.
    h.nrreq = nrreq;
    h.cdemp = cdemp;
    h.emprec = emprec;
    h.dtReq = dtReq;
    if (novo)
        h.stareq = u"N"_s;
    for (qsizetype i = 0; i < p.linhas.size(); ++i)
        p.linhas[i].registro = chaves.at(i);
    // The origin is recorded once; left in place, the next save would insert a second import row.
    p.importado.reset();
    return nrreq;
}

PedidoDeCompra CarregarPedidoDeCompra(Session &s, int nrreq, int cdemp)
{
    PedidoDeCompra p;
    CabecalhoDoPedido &h = p.cabecalho;
    {
        QSqlQuery q = s.exec(u"SELECT DTREQ, PRVENT, CODFOR, CODTRS, FPGTO, EMPFOR, EMPFAT, VLFRE, VLDESC, OBSCMP, OBS2, "
                             "OBS3, TPFRE, STAREQ, TOTPRO, VLIPI, PESOBR FROM T_PEDCMP WHERE NRREQ = ? AND CDEMP = ?"_s,
                             {nrreq, cdemp});
        if (!q.next())
            throw Error(u"O pedido de compra %1 não foi encontrado."_s.arg(nrreq));
        h.nrreq = nrreq;
        // The lines are looked up with the header's company, so both members get the same value.
        h.cdemp = h.emprec = cdemp;
        h.dtReq = sql::dateTime(q.value(0));
        h.prvEnt = sql::dateTime(q.value(1));
        h.codFor = q.value(2).toInt();
        h.codTrs = q.value(3).toInt();
        h.fPgto = q.value(4).toInt();
        h.empfor = q.value(5).toInt();
        h.empfat = q.value(6).toInt();
        h.vlFre = sql::money(q.value(7));
        h.vlDesc = sql::money(q.value(8));
        h.obscmp = q.value(9).toString();
        h.obs2 = q.value(10).toString();
        h.obs3 = q.value(11).toString();
        h.tpFre = q.value(12).toString().trimmed();
        h.stareq = q.value(13).toString().trimmed();
        h.totpro = sql::money(q.value(14));
        h.vlIPI = sql::money(q.value(15));
        h.pesobr = sql::money(q.value(16));
    }
    // The lines are the order's: its number in the company that receives it.
    QSqlQuery q = s.exec(u"SELECT l.REGISTRO, l.CDITEM, l.EMPITEM, l.QTSOL, l.QTATE, l.VALCMP, l.VALANT, l.EMPREC, "
                         "l.IPI, i.DEITEM, i.UNDVEN, i.QTEMBITEM, i.PESOBR, i.COD_DO_FAB, i.MRCITEM, i.OBSITEM, "
                         "i.EMINITEM FROM T_ITPEDCMP l LEFT JOIN T_ITENS i ON i.CDITEM = l.CDITEM AND i.CDEMP = "
                         "l.EMPITEM WHERE l.NRREQ = ? AND l.EMPREC = ? ORDER BY l.REGISTRO"_s,
                         {nrreq, cdemp});
    while (q.next()) {
        LinhaDoPedido l;
        l.registro = q.value(0).toInt();
        l.cditem = q.value(1).toInt();
        // A line stored without a product company is read as belonging to company 1, the same
        // default a new line has.
        l.empitem = q.value(2).isNull() ? 1 : q.value(2).toInt();
        l.qtdeSol = sql::money(q.value(3));
        l.qtdeAte = sql::money(q.value(4));
        l.valcmp = sql::money(q.value(5));
        // A null stays an empty optional, so "no previous price" is kept apart from a price of 0
        // and is written back as null.
        if (!q.value(6).isNull())
            l.precpra = sql::money(q.value(6));
        // The stored IPI is a value; the line keeps its percentage.
        const Currency base = l.qtdeSol * l.valcmp;
        // The reverse of vlIpi: 10.00 of IPI on 20 units at 5.00 is 10 * 100 / 100 = 10 percent.
        // With quantity or price at 0 there is no base to divide by and the rate becomes 0.
        l.descipi = base.isZero() ? Currency() : sql::money(q.value(8)) * Currency::fromInt(100) / base;
        l.deitem = q.value(9).toString();
        l.unditem = q.value(10).toString();
        l.embitem = sql::money(q.value(11)).isZero() ? Currency::fromInt(1) : sql::money(q.value(11));
        l.pesoUnit = sql::money(q.value(12));
        l.codDoFab = q.value(13).toString();
        l.marca = q.value(14).toString();
        l.obsitem = q.value(15).toString();
        l.precmin = sql::money(q.value(16));
        p.linhas << l;
    }
    // The line query is finished before ProdutoDoPedido runs its own queries on the same session.
    q.finish();
    // What the register tells of each product now, as a typed line shows
    // it: its stock, latest sale and monthly sales.
    for (LinhaDoPedido &l : p.linhas)
        if (const std::optional<LinhaDoPedido> produto = ProdutoDoPedido(s, l.cditem, l.empitem)) {
            // Just these three are refreshed. Price, IPI rate and quantities stay as the order
            // stored them, even if the register has changed since. A product no longer registered
            // leaves them at their defaults.
            l.estoque = produto->estoque;
            l.ultVen = produto->ultVen;
            l.giro = produto->giro;
        }
    return p;
}

PedidoListado::Cor PedidoListado::cor() const
{
    // The status decides first, so a cancelled order is grey even with lines pending. Pending
    // lines matter for the remaining statuses: a 'P' order is black while something is missing and
    // blue once all has arrived.
    if (stareq == u"C")
        return Cor::Cinza;
    if (stareq == u"E")
        return Cor::Azul;
    if (stareq == u"N")
        return Cor::Preto;
    return pendente ? Cor::Preto : Cor::Azul;
}

QList<PedidoListado> ListarPedidosDeCompra(Session &s, const FiltroDosPedidos &f)
{
    // A missing received quantity counts as 0: 10 ordered with nothing recorded leaves 10, with 4
    // received it leaves 6. The text refers to the alias `l`, so each subquery that uses it must
    // name the lines that way.
    const QString pendente = u"(l.QTSOL - COALESCE(l.QTATE, 0))"_s;
    // The pending value sums only lines above 0, so a line received in excess doesn't reduce what
    // the others still lack. The outer parentheses in the WHERE keep the OR together when the
    // filters below add their AND conditions.
    QString sql = u"SELECT p.NRREQ, p.CDEMP, p.EMPFAT, p.EMPFOR, p.CODFOR, p.DTREQ, fo.DEFOR, fp.DEFPG, p.USUSTA, "
                  "p.STAREQ, p.TOTNF, "
                  "(SELECT SUM(t.VALTIT) FROM T_PAG t WHERE t.CDFOR = p.CODFOR AND t.EMPFOR = p.EMPFOR AND "
                  "t.PEDCOM = p.NRREQ), "
                  "(SELECT SUM(%1 * l.VALCMP) FROM T_ITPEDCMP l WHERE l.NRREQ = p.NRREQ AND l.EMPREC = p.CDEMP AND "
                  "%1 > 0), "
                  "CASE WHEN EXISTS (SELECT 1 FROM T_ITPEDCMP l WHERE l.NRREQ = p.NRREQ AND l.EMPREC = p.CDEMP AND "
                  "%1 > 0) THEN 1 ELSE 0 END "
                  "FROM T_PEDCMP p LEFT JOIN T_FOR fo ON fo.CDFOR = p.CODFOR AND fo.CDEMP = p.EMPFOR "
                  "LEFT JOIN T_FPGTO fp ON fp.CDFPG = p.FPGTO "
                  "WHERE (p.STAREQ IN ('P', 'N') OR EXISTS (SELECT 1 FROM T_ITPEDCMP l WHERE l.NRREQ = p.NRREQ AND "
                  "l.EMPREC = p.CDEMP AND %1 > 0))"_s.arg(pendente);
    QVariantList v;
    if (f.fornecedor > 0) {
        // A supplier code is matched together with its register company, since the order
        // identifies its supplier by both.
        sql += u" AND p.CODFOR = ? AND p.EMPFOR = ?"_s;
        v << f.fornecedor << f.empresaCadastro;
    }
    if (f.de) {
        sql += u" AND "_s + colunaDeData(s, u"p.DTREQ"_s) + u" >= ?"_s;
        v << valorDeData(s, QDateTime(*f.de, QTime(0, 0)));
    }
    if (f.ate) {
        sql += u" AND "_s + colunaDeData(s, u"p.DTREQ"_s) + u" <= ?"_s;
        // The end day is included up to its last second; midnight would drop the orders made
        // during that day.
        v << valorDeData(s, QDateTime(*f.ate, QTime(23, 59, 59)));
    }
    sql += u" ORDER BY p.NRREQ DESC"_s;
    QSqlQuery q = s.exec(sql, v);
    QList<PedidoListado> r;
    while (q.next()) {
        PedidoListado p;
        p.nrreq = q.value(0).toInt();
        p.cdemp = q.value(1).toInt();
        p.empfat = q.value(2).toInt();
        p.empfor = q.value(3).toInt();
        p.codfor = q.value(4).toInt();
        p.dtreq = sql::dateTime(q.value(5));
        p.defor = q.value(6).toString().trimmed();
        p.defpg = q.value(7).toString().trimmed();
        p.ususta = q.value(8).toString().trimmed();
        p.stareq = q.value(9).toString().trimmed();
        p.totnf = sql::money(q.value(10));
        p.titPagar = sql::money(q.value(11));
        p.totPend = sql::money(q.value(12));
        p.pendente = q.value(13).toInt() == 1;
        r << p;
    }
    return r;
}

QList<ItemDoPedidoListado> ItensDoPedidoDeCompra(Session &s, int nrreq, int emprec)
{
    // The left join keeps lines whose product has no register row; they show an empty description.
    QSqlQuery q = s.exec(u"SELECT l.CDITEM, l.EMPITEM, i.DEITEM, l.QTSOL, l.QTATE, l.VALCMP, l.VALANT FROM T_ITPEDCMP l "
                         "LEFT JOIN T_ITENS i ON i.CDITEM = l.CDITEM AND i.CDEMP = l.EMPITEM WHERE l.NRREQ = ? AND "
                         "l.EMPREC = ? ORDER BY l.REGISTRO"_s,
                         {nrreq, emprec});
    QList<ItemDoPedidoListado> r;
    while (q.next())
        r << ItemDoPedidoListado{q.value(0).toInt(),        q.value(1).toInt(),       q.value(2).toString().trimmed(),
                                 sql::money(q.value(3)),    sql::money(q.value(4)),   sql::money(q.value(5)),
                                 sql::money(q.value(6))};
    return r;
}

void ExcluirPedidoDeCompra(Session &s, int nrreq, int cdemp)
{
    Transaction tx(s);
    // The row is locked while its existence is checked, so a missing order raises an Error and
    // doesn't pass as a deletion of nothing.
    const QVariant existe =
        s.scalar(u"SELECT NRREQ FROM T_PEDCMP WHERE NRREQ = ? AND CDEMP = ?"_s + sql::forUpdate(s), {nrreq, cdemp});
    if (!existe.isValid() || existe.isNull())
        throw Error(u"O pedido de compra %1 não foi encontrado."_s.arg(nrreq));
    // Whatever its status and whatever arrived: the entry notes keep what was
    // received, and an order number is an identity the database never gives
    // again, so no receipt comes to name another order.
    s.command(u"DELETE FROM T_ITPEDCMP WHERE NRREQ = ? AND EMPREC = ?"_s, {nrreq, cdemp});
    // The header goes after its lines, and both deletions take effect together at the commit.
    s.command(u"DELETE FROM T_PEDCMP WHERE NRREQ = ? AND CDEMP = ?"_s, {nrreq, cdemp});
    tx.commit();
}

} // namespace vx::stock
