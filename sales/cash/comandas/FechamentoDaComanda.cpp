/*
 * Turns a paid tab into a sale, and keeps partial receipts on a tab that stays open. FecharComanda
 * checks payment and state, has MontarVendaDaComanda gather every change into one plan, and hands
 * that plan to GravarVendaCompleta. SalvarRecebimentos works earlier and on its own, writing
 * receipts and card titles that carry no sale yet. The two paths meet only through stored values:
 * type C and the tab's key on receipts, sale number 0 on titles. A change to what one side writes
 * must be matched in what the other side looks up.
 */
#include "sales/cash/comandas/FechamentoDaComanda.h"

#include "core/db/ValoresSql.h"
#include "sales/counter/ConsultasDoPdv.h"
#include "sales/counter/VendaDoPdv.h"

#include "core/db/Session.h"
#include "core/procedures/SalePlan.h"
#include "core/procedures/SaleRows.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <QSet>
#include <QSqlQuery>

namespace vx::sales {

namespace {

using Colunas = QList<QPair<QString, QVariant>>;

// Builds one column/value pair for the plan. The name is read as Latin-1, so it must be a plain
// literal; the names used here are all ASCII.
QPair<QString, QVariant> col(const char *nome, const QVariant &valor)
{
    return qMakePair(QString::fromLatin1(nome), valor);
}

// Filled by position in itensDaComanda, so the order of these fields must follow the order of the
// SELECT columns there.
struct ItemDaComanda
{
    qint64 autocod = 0;
    int cditem = 0;
    Currency qtde, preco;
    // A NULL in the table becomes 0 through toInt(), and a cdagenda of 0 means that no call-back
    // hangs on the item.
    int cdven = 0, cdemp = 0, cdagenda = 0;
};

// Reads the rows by the tab's key, not by its visible number. The AUTOCOD order is also the order
// in which the items are added to the sale.
QList<ItemDaComanda> itensDaComanda(Session &s, qint64 comanda)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT AUTOCOD, CDITEM, QTDITEM, PRECO, CDVEN, CDEMP, CDAGENDAIT FROM T_COMANDAIT "
                                        "WHERE CODCOMAN = ? ORDER BY AUTOCOD"),
                         {comanda});
    QList<ItemDaComanda> out;
    while (q.next())
        out << ItemDaComanda{q.value(0).toLongLong(),          q.value(1).toInt(), Currency::fromVariant(q.value(2)),
                             Currency::fromVariant(q.value(3)), q.value(4).toInt(), q.value(5).toInt(),
                             q.value(6).toInt()};
    return out;
}

// The cash payment condition: the lowest whose description says "Vista".
int condicaoAVista(Session &s)
{
    // When no description matches, MIN gives NULL and toInt() makes it 0, so a missing condition
    // comes back as 0 and not as an error.
    return s.scalar(QStringLiteral("SELECT MIN(CDFPG) FROM T_FPGTO WHERE TRIM(DEFPG) LIKE ?"), {QStringLiteral("%Vista%")})
        .toInt();
}

// The plan finds stock movements by comparing OBSIT with this text, so it must equal the stored
// text character by character. For tab key 57 the exit reads "Saída pela Comanda nr.: 57".
// Rewording it would leave movements already stored untouched by the closing.
QString textoDoMovimento(bool saida, qint64 comanda)
{
    return saida ? QStringLiteral("Saída pela Comanda nr.: %1").arg(comanda)
                 : QStringLiteral("Entrada pelo Cancelamento da Comanda nr.: %1").arg(comanda);
}

} // namespace

// Runs only SELECTs of its own and leaves all writing to the returned plan, so an error thrown
// here abandons the closing before the sale is written. The lines and payments are collected in a
// VendaDoPdv, the settings and costing in a ContextoDaGravacao; MontarVendaDoPdv joins the two,
// and the result is then adjusted for what the tab has already done.
VendaCompleta MontarVendaDaComanda(Session &s, const Comanda &comanda, const PagamentoDaComanda &pagamento,
                                   const ContextoDoFechamento &ctx, const QString &idTerminal)
{
    const QList<ItemDaComanda> itens = itensDaComanda(s, comanda.AUTOCOD);
    if (itens.isEmpty())
        throw Error(QStringLiteral("A comanda %1 não tem itens: nada a fechar.").arg(comanda.NRCOMAN));

    ConsultasDoPdv consultas(s, ctx.empresa.CDEMP, ctx.agora);
    VendaDoPdv venda;
    ContextoDaGravacao g;
    g.empresa = ctx.empresa;
    // The tab's stock left when its items were launched; tabs print no tickets.
    g.empresa.REPRESN = false;
    g.empresa.PDVMODOFICHA = false;
    g.faixas = ctx.faixas;
    g.tipos = ctx.tipos;
    g.CODDIN = ctx.CODDIN;
    g.CODPGSCOM = ctx.CODPGSCOM;
    g.CODCONS = ctx.CODCONS;
    g.caixa = ctx.caixa;
    g.usuarioDoCaixa = ctx.usuario;
    g.usuario = ctx.usuario;
    g.hostname = ctx.hostname;
    g.ip = ctx.ip;
    g.agora = ctx.agora;
    g.troco = pagamento.troco();
    g.pagoEmDinheiro = pagamento.PagoEmDinheiro();
    g.ultimoTipo = pagamento.ultimoTipo();

    // The logged user's own seller wins; with 0 there, the default VENDPDV is used. With
    // vendedorDoUsuario 0 and VENDPDV 9 the sale goes to seller 9.
    const int cdvenDaVenda = ctx.vendedorDoUsuario > 0 ? ctx.vendedorDoUsuario : ctx.VENDPDV;
    if (const auto v = consultas.ObterVendedor(cdvenDaVenda))
        g.vendedor = v->regra;
    // Set after the lookup, because the assignment above replaces the whole rule; this way the
    // code is right whether or not the seller was found.
    g.vendedor.CDVEN = cdvenDaVenda;

    // A set, so several items that point to the same call-back produce a single update of it.
    QSet<int> agendamentos;
    for (const ItemDaComanda &i : itens) {
        const std::optional<ItemDoPdv> produto = consultas.Item(i.cditem);
        if (!produto)
            throw Error(QStringLiteral("O produto %1 da comanda não está cadastrado: a venda não foi gravada.")
                            .arg(i.cditem));
        // A copy, since the raw materials are added to it per tab item: two rows of the same
        // product may carry different complements.
        CusteioDoProduto custeio = produto->custeio;
        if (produto->produto.ItProdSN.compare(u"S", Qt::CaseInsensitive) != 0)
            custeio.materiasPrimas =
                consultas.MateriasPrimas(i.cditem, produto->produto.deitem, produto->produto.empitem);
        // The product's own raw materials depend on its ItProdSN flag, but those of the
        // complements picked for this row are appended in either case.
        QSqlQuery c = s.exec(QStringLiteral("SELECT MATPRIMA FROM T_FORMULA_COMANDA WHERE id_comandait = ? "
                                            "ORDER BY AUTOCOD"),
                             {i.autocod});
        while (c.next())
            custeio.materiasPrimas << consultas.MateriasPrimasDoComplemento(c.value(0).toInt());
        c.finish();
        // Quantity, price and seller come from the tab row, so a price changed in the product
        // record since the launch does not alter the sale. The returned sequence number links the
        // line to its costing and its seller's rule in the two maps below.
        const int seq = venda.AdicionarItem(produto->produto, i.preco, i.qtde, i.cdven, i.cdemp);
        g.produtos.insert(seq, custeio);
        if (const auto v = consultas.ObterVendedor(i.cdven))
            g.vendedoresDasLinhas.insert(seq, v->regra);
        if (i.cdagenda > 0)
            agendamentos.insert(i.cdagenda);
    }

    for (const LinhaDePagamento &l : pagamento.linhas())
        venda.AdicionarPagamento(l.cdtpg, l.detpg, l.valor, l.parcelas);

    // A customer that is not found does not stop the closing: the name typed on the tab is used
    // instead.
    const std::optional<ConsultasDoPdv::Cliente> cliente = consultas.ObterCliente(comanda.CDCLI);
    g.nomeDoCliente = cliente ? cliente->nome : comanda.NOMECLI;
    CabecalhoDoPdv &cab = venda.cabecalho();
    cab.VLR_ACRESC = comanda.VlrAcresc;
    cab.CDFPG_V = condicaoAVista(s);
    cab.CPFNFC = ctx.cpf;
    cab.CODCOMAN = int(comanda.AUTOCOD);
    venda.PreencherCabecalhoVenda(comanda.CDCLI, comanda.EMPCLI, ctx.empresa.CDEMP, cdvenDaVenda, ctx.usuario,
                                  pagamento.PagoEmDinheiro());

    VendaCompleta vc = MontarVendaDoPdv(venda, g, idTerminal);
    vc.cabecalho.set(QStringLiteral("cdmid"), 4);
    // These would move the stock a second time: 3 units that left at the launch would leave again
    // here, 6 in all. They must be cleared after MontarVendaDoPdv, which returns the finished
    // lines.
    for (ItemDaVendaCompleta &i : vc.itens) {
        i.baixa.reset();
        i.entradasDaBaixa.reset();
        i.baixasDasMateriasPrimas.clear();
    }
    // The same mark that SalvarRecebimentos puts on its titles, so titles from both paths carry
    // the same origin.
    for (PagamentoDaVenda &p : vc.pagamentos)
        if (p.cartao)
            p.cartao->geradoPor = QStringLiteral("CO");
    vc.atualizacaoFinal << col("TPVEN_V", QStringLiteral("BOL")) << col("NRCOMAN", comanda.NRCOMAN);

    const int empresa = ctx.empresa.CDEMP;
    const QVariant agora = sql::momento(ctx.agora);
    // Each update lists the table, the values to set and the key to match. Once ST is "F", the
    // check for "A" in FecharComanda no longer lets this tab through.
    vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_COMANDA"),
                                          {col("ST", QStringLiteral("F")), col("DTFECHA", agora)},
                                          {col("AUTOCOD", comanda.AUTOCOD), col("CDEMP", comanda.CDEMP)}};
    // The call-back is matched with the tab's CDEMPAG, which is a different field from the company
    // of the tab itself.
    for (const int a : agendamentos)
        vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_LIGCLI"),
                                              {col("DTST", agora), col("ST", QStringLiteral("R"))},
                                              {col("AUTOCOD", a), col("CDEMP", comanda.CDEMPAG)}};
    // The receipts kept on the tab, and the titles of their cards, become the sale's.
    QSqlQuery r = s.exec(QStringLiteral("SELECT P.REGISTRO, (SELECT R.NRTIT FROM T_REC R WHERE R.AUTOCOD = P.CODREC) "
                                        "FROM T_PGCAIXA P WHERE P.NRVEN = ? AND P.TIPO = 'C' ORDER BY P.REGISTRO"),
                         {comanda.AUTOCOD});
    while (r.next()) {
        // The last list names the column that receives the sale number, which is not yet known
        // while the plan is built. Changing TIPO from C to V also takes the receipt out of the
        // SELECT above, where NRVEN is still read as a tab key.
        vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_PGCAIXA"),
                                              {col("EMPVEN", empresa), col("TIPO", QStringLiteral("V"))},
                                              {col("REGISTRO", r.value(0))},
                                              {QStringLiteral("NRVEN")}};
        // A receipt points to just one title row, the lowest of its number, so the update goes by
        // NRTIT to reach every instalment. The key NRVEN 0 limits it to titles that belong to no
        // sale yet. Receipts without titles give NULL here and need only the update above.
        if (!r.value(1).isNull())
            vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_REC"),
                                                  {col("EMPVEN", empresa), col("VENCLI", cdvenDaVenda)},
                                                  {col("NRTIT", r.value(1)), col("CODEMP", empresa), col("NRVEN", 0)},
                                                  {QStringLiteral("NRVEN")}};
    }
    r.finish();
    // The launch's movements are the sale's exits from now on.
    for (const bool saida : {true, false})
        vc.atualizacoes << AtualizacaoDaVenda{QStringLiteral("T_MOVEST"),
                                              {col("ESPECIE", QStringLiteral("V")), col("EMPVEN", empresa)},
                                              {col("NUMDOC", comanda.AUTOCOD), col("ESPECIE", QStringLiteral("C")),
                                               col("EMPMOV", comanda.CDEMP),
                                               col("OBSIT", textoDoMovimento(saida, comanda.AUTOCOD))},
                                              {QStringLiteral("NUMDOC")}};
    return vc;
}

// The checks run from cheapest to dearest, and nothing is written until the last call. The caller
// must have no transaction open and must keep the same idTerminal when it tries again.
VendaGravada FecharComanda(Session &s, const Comanda &comanda, const PagamentoDaComanda &pagamento,
                           const ContextoDoFechamento &ctx, const QString &idTerminal, const Clock &clock)
{
    RefuseOpenTransaction(s, QStringLiteral("a venda não foi gravada. Tente finalizar a comanda novamente."));
    // Both sides are rounded to cents first, so a fraction below a cent does not block the
    // closing: 10.00 received against 10.004 due passes, 9.99 does not.
    if (Arredonda(pagamento.TotalRecebido(), 2) < Arredonda(pagamento.devido(), 2))
        throw Error(QStringLiteral("A comanda ainda não foi paga por inteiro: a venda não foi gravada."));
    // Read again from the table, because the Comanda passed in may be older than a closing made
    // elsewhere. A tab that no longer exists gives an empty text and falls into the same branch as
    // a closed one.
    const QString st =
        s.scalar(QStringLiteral("SELECT ST FROM T_COMANDA WHERE AUTOCOD = ?"), {comanda.AUTOCOD}).toString().trimmed();
    if (st != u"A") {
        // A retry of a sale whose acknowledgement was lost finds it written.
        const QVariant nr =
            s.scalar(QStringLiteral("SELECT NRVEN_V FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?"), {idTerminal});
        // If sale 812 was written but its answer never arrived, the second call finds the tab
        // closed, finds 812 by the terminal id and returns it as success. Only nrven and jaGravada
        // are filled in that answer. With another id the tab is simply refused.
        if (nr.isValid() && !nr.isNull()) {
            VendaGravada g;
            g.nrven = nr.toLongLong();
            g.jaGravada = true;
            return g;
        }
        throw Error(QStringLiteral("A comanda %1 não está aberta: a venda não foi gravada.").arg(comanda.NRCOMAN));
    }
    // Kept outside the try, so that its errors, such as a tab without items, reach the user
    // without the write-error prefix.
    const VendaCompleta plano = MontarVendaDaComanda(s, comanda, pagamento, ctx, idTerminal);
    try {
        return GravarVendaCompleta(s, plano, clock);
    } catch (const Error &e) {
        throw Error(QStringLiteral("Erro ao Gravar Venda Do PDV: ") + e.message(), e.detail());
    }
}

// For each payment line the titles are created first, because the receipt stores the key of one of
// them. An exception leaves before commit(), so no receipt is kept without its titles.
void SalvarRecebimentos(Session &s, const Comanda &comanda, const QList<LinhaDePagamento> &linhas,
                        const ContextoDoFechamento &ctx, bool comTitulos)
{
    namespace rows = procedures::salerows;
    namespace psql = procedures::sql;
    if (linhas.isEmpty())
        return;
    const int cdfpg = condicaoAVista(s);
    // DATA gets the day at midnight, while the titles below receive the full time in ctx.agora.
    const QDateTime hoje(ctx.agora.date(), QTime(0, 0));
    Transaction tx(s);
    const QString nome =
        s.scalar(QStringLiteral("SELECT DECLI FROM T_CLI WHERE CDCLI = ?"), {comanda.CDCLI}).toString();
    for (const LinhaDePagamento &l : linhas) {
        // A code missing from the map gives a default-constructed type, not an error.
        const TipoDePagamento t = ctx.tipos.value(l.cdtpg);
        QVariant codrec;
        if (comTitulos && t.geraTitulos() && l.parcelas >= 1) {
            psql::Batch batch;
            rows::CardPaymentTitles titulos;
            const CartaoDoPagamento c = CartaoDoTipo(t, ctx.CODCONS, 0, ctx.usuario, comanda.CDCLI, nome);
            titulos.company = ctx.empresa.CDEMP;
            titulos.customer = c.cliente;
            titulos.salesperson = 0;
            titulos.account = c.codred;
            titulos.bearer = c.codpor;
            titulos.paymentType = l.cdtpg;
            titulos.user = c.usuario;
            titulos.note = c.observacao;
            titulos.generatedBy = QStringLiteral("CO");
            // No sale exists yet: company 0 here and number 0 in the cardTitles call leave the
            // title free for the closing, which searches for NRVEN 0.
            titulos.saleCompany = 0;
            titulos.amount = l.valor;
            titulos.instalments = rows::cardInstalments(l.valor, l.parcelas, t.TAXA_ADM, t.INTDIASCART, ctx.agora.date());
            // The result is a position in the batch, not a title number; the number itself can be
            // read from that position only after the batch has run.
            const int numero = rows::cardTitles(s.dialect(), batch, titulos, 0, ctx.agora);
            batch.run(s);
            const QVariant nrtit = batch.rows(numero).value(0).value(0);
            // Several instalments share one NRTIT; the lowest key stands for them all in the
            // receipt.
            codrec = s.scalar(QStringLiteral("SELECT MIN(AUTOCOD) FROM T_REC WHERE NRTIT = ? AND CODEMP = ?"),
                              {nrtit, ctx.empresa.CDEMP});
        }
        // NRVEN holds the tab's key and not a sale number, and the fixed 'C' marks it as such.
        // With that literal in the statement, 13 values fill the 14 columns. CODREC is a typed
        // null for lines without titles, which the closing takes as no title to move.
        s.command(QStringLiteral("INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, CDTPG, NRCX, VALOR, CODPOR, EMPVEN, "
                                 "PARCELAS, CDFPG, TAXA_PG, TIPO, DATA, CODREC) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'C', ?, ?)"),
                  {ctx.empresa.CDEMP, ctx.usuario, comanda.AUTOCOD, l.cdtpg, ctx.caixa, l.valor.toVariant(), t.FORTAXA,
                   comanda.CDEMP, l.parcelas, cdfpg, t.TAXA_ADM.toVariant(), sql::momento(hoje),
                   codrec.isValid() ? codrec : QVariant(QMetaType::fromType<int>())});
    }
    tx.commit();
}

} // namespace vx::sales
