/*
 * Writes what the register receives for things that already exist: an imported order or a
 * receivable title. Both writers refuse an open transaction, assemble the payment rows in memory,
 * then lock or claim their row inside one transaction and write the rest around it, with the
 * commit as last step. An order received in full also goes through efetiva_Requisicao, which joins
 * the caller's transaction and either makes requisitions effective or takes the lines out of
 * stock. Errors raised inside the transaction are rethrown with a message that names the
 * operation.
 */
#include "sales/counter/FinalizacaoNoPdv.h"

#include "registers/rentals/QuitacaoDaLocacao.h"

#include "finance/receivables/ValorDevido.h"
#include "sales/counter/TitulosParaBaixar.h"
#include "sales/counter/VendaDoPdv.h"

#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/procedures/SaleRequisition.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx::sales {

using procedures::Parameters;

namespace {

// One sale line copied out of the query, its values kept as the database gave them, NULL included.
struct LinhaParaBaixar
{
    QVariant nrven, cdemp, empitem, cditem, qtde, preco, obs;
};

// Both writers tell the cashier that nothing was written when they fail, which holds when the
// transaction they open is their own and not part of an outer one.
void semTransacaoAberta(Session &s)
{
    if (s.transactionDepth() > 0)
        throw Error(QStringLiteral("A conexão com o banco de dados já tem uma transação aberta: nada foi gravado. "
                                   "Tente finalizar novamente."));
}

// The header values the payment rows read.
Parameters cabecalhoDosPagamentos(int cdemp, const CabecalhoDoPdv &cab)
{
    // The company is passed apart from the header because the two callers differ: an order uses
    // its own company, a title the one logged in.
    return Parameters{{"cdemp_v", cdemp}, {"cdcli_v", cab.CDCLI_V}, {"empcli", cab.EMPCLI}, {"cdfpg_v", cab.CDFPG_V}};
}

void gravarPagamentos(Session &s, const VendaCompleta &vc, const QVariant &nrven, const QDateTime &agora)
{
    // The rows are collected first and sent in one run, on the caller's transaction; with no
    // payment there is nothing to send.
    procedures::sql::Batch b;
    PagamentosDaVenda(s.dialect(), b, vc, nrven, agora);
    if (!b.isEmpty())
        b.run(s);
}

} // namespace

ResultadoDaEfetivacao efetiva_Requisicao(Session &s, const EfetivacaoDoPedido &p, const Clock &clock)
{
    ResultadoDaEfetivacao r;
    // An exchange returns with both counts at zero and touches neither requisitions nor stock.
    if (p.trocreq.trimmed().compare(u"S", Qt::CaseInsensitive) == 0)
        return r;
    // A count above zero ends the work here. Going on would take the same goods out of stock a
    // second time through the exits below.
    r.requisicoes = procedures::EfetivarRequisicaoDaVenda(s, p.nrven, p.cdemp, clock);
    if (r.requisicoes > 0)
        return r;

    // A cancelled line sold nothing: only the active ones leave the stock.
    QList<LinhaParaBaixar> linhas;
    {
        // The lines are read to the end in their own block, so this query is gone before the loop
        // starts writing to the stock.
        QSqlQuery q = s.exec(QStringLiteral("SELECT NRVEN_IV, CDEMP_IV, EMPITEM, CDITEM_IV, QTDESOL_IV, PRECVEN_IV, OBS "
                                            "FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = ? AND COALESCE(ST, 'S') = "
                                            "'S' ORDER BY REGISTRO"),
                             {p.nrven, p.cdemp});
        while (q.next())
            linhas << LinhaParaBaixar{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5),
                                      q.value(6)};
    }
    // Read once, so the movements of one order share the same moment.
    const QDateTime agora = clock.now();
    for (const LinhaParaBaixar &l : std::as_const(linhas)) {
        // Every company gets the product's balance row it lacks; one that
        // another terminal created meanwhile is left as it is.
        s.command(QStringLiteral("INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO, DTALTSLD) "
                                 "SELECT ?, e.CDEMP, ?, 0, ? FROM T_EMP e WHERE e.CDEMP IS NOT NULL "
                                 "ON CONFLICT (CDITEM, EMPITEM, CDEMP) DO NOTHING"),
                  {l.cditem, l.empitem, agora});
        try {
            // Three companies take part: "emp" is the line's, "empven" the sale's and "empmov" the
            // one logged in. Swapping them would move another company's balance.
            AjustaSaldoEstoque(s,
                               Parameters{{"tipo", "S"},
                                          {"data", agora},
                                          {"datadoc", p.emissao},
                                          {"numdoc", l.nrven.toString()},
                                          {"clifor", p.cdcli},
                                          {"numOF", ""},
                                          {"obs", l.obs.toString()},
                                          {"obsit", l.obs.toString()},
                                          {"usu", p.usuario},
                                          {"empmov", p.empresaLogada},
                                          {"especie", "V"},
                                          {"emp", l.cdemp},
                                          {"empitem", l.empitem},
                                          {"empven", p.cdemp},
                                          {"cditem", l.cditem},
                                          {"qtde", l.qtde},
                                          {"preco", l.preco},
                                          {"empfor", p.empcli},
                                          {"ip", p.ip}},
                               clock);
        } catch (const Error &e) {
            // The first failing line stops the loop. Exits already written for earlier lines are
            // undone by the caller's rollback, so this must not be called outside a transaction.
            throw Error(QStringLiteral("Falha na exclusão. Detalhe: ") + e.message());
        }
        ++r.saidas;
    }
    return r;
}

void GravarPedidoDoPdv(Session &s, const VendaDoPdv &venda, const ContextoDaGravacao &ctx, const Clock &clock)
{
    semTransacaoAberta(s);
    const CabecalhoDoPdv &cab = venda.cabecalho();
    VendaCompleta vc;
    vc.cabecalho = cabecalhoDosPagamentos(cab.CDEMP_V, cab);
    // Built before the transaction opens, so the order's row is not held while the payments are
    // assembled in memory.
    PagamentosDoPdv(venda, ctx, vc);
    try {
        Transaction tx(s);
        // A partial receipt leaves the order open: the next import takes
        // what was received off the total to pay.
        const int n = ctx.efetivar
                          ? s.command(QStringLiteral("UPDATE T_VENDAS SET STATUS_V = 'E', DTEFETIV = ?, DTSTAT_V = ?, "
                                                     "CODCX = ?, VLRPGDINH = ?, VLRTROCO = ?, CDTPG_V = ? "
                                                     "WHERE AUTOCOD_V = ? AND STATUS_V = 'A'"),
                                      {ctx.agora, ctx.agora, ctx.caixa, ctx.pagoEmDinheiro.toVariant(),
                                       ctx.troco.toVariant(), ctx.ultimoTipo > 0 ? ctx.ultimoTipo : cab.CDTPG_V,
                                       cab.AUTOCOD_V})
                          : s.command(QStringLiteral("UPDATE T_VENDAS SET DTSTAT_V = ? WHERE AUTOCOD_V = ? AND "
                                                     "STATUS_V = 'A'"),
                                      {ctx.agora, cab.AUTOCOD_V});
        // The UPDATE asks for status "A" and its count is the proof of ownership. If two registers
        // take the same order, the second one finds the status already "E", changes 0 rows and
        // stops here, before a payment row is written.
        if (n != 1)
            throw Error(QStringLiteral("O pedido %1 não está mais em aberto: foi recebido ou cancelado em outro caixa.")
                            .arg(cab.NRVEN_V));
        gravarPagamentos(s, vc, QVariant(cab.NRVEN_V), ctx.agora);
        // An order that groups others had its requisitions marked when it was made.
        const bool agrupamento =
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_OBSAGUP WHERE NRVEN = ? AND EMPVEN = ?"),
                     {cab.NRVEN_V, cab.CDEMP_V})
                .toInt()
            > 0;
        // A partial receipt skips this, so the goods leave the stock once, with the receipt that
        // closes the order.
        if (ctx.efetivar && !agrupamento) {
            EfetivacaoDoPedido e;
            e.nrven = int(cab.NRVEN_V);
            e.cdemp = cab.CDEMP_V;
            e.trocreq = cab.TROCREQ;
            // The order's own issue date is read from its row, as the movement's document date;
            // the receipt may happen days later.
            e.emissao = s.scalar(QStringLiteral("SELECT EMISVEN_V FROM T_VENDAS WHERE AUTOCOD_V = ?"), {cab.AUTOCOD_V})
                            .toDateTime();
            e.cdcli = cab.CDCLI_V;
            e.empcli = cab.EMPCLI;
            e.usuario = ctx.usuario;
            e.empresaLogada = ctx.empresaLogada;
            e.ip = ctx.ip;
            efetiva_Requisicao(s, e, clock);
        }
        // The commit comes after the stock movements: an exit that fails leaves the payments and
        // the new status unwritten too.
        tx.commit();
    } catch (const Error &e) {
        throw Error(QStringLiteral("Erro ao gravar o recebimento do pedido %1: nada foi gravado. %2")
                        .arg(cab.NRVEN_V)
                        .arg(e.message()));
    }
}

Currency GravarBaixaDoTitulo(Session &s, const VendaDoPdv &venda, const ContextoDaGravacao &ctx)
{
    semTransacaoAberta(s);
    const TituloDoPdv &titulo = venda.titulo();
    // What stays in the drawer: 100.00 received with 12.50 of change settles 87.50. It is rounded
    // to cents before it is compared with the debt and added to PCTIT.
    const Currency pago = (ctx.totalRecebido - ctx.troco).roundedHalfAwayFromZero(2);
    if (pago <= Currency())
        throw Error(QStringLiteral("Nenhum valor foi recebido para o título: nada foi gravado."));
    VendaCompleta vc;
    vc.cabecalho = cabecalhoDosPagamentos(ctx.empresaLogada, venda.cabecalho());
    PagamentosDoPdv(venda, ctx, vc);
    // The title's dates are stored as days, at midnight, while the payment rows get the full
    // moment.
    const QDateTime hoje(ctx.agora.date(), QTime(0, 0));
    try {
        Transaction tx(s);
        QVariantList t;
        {
            // The row is locked as it is read, where the database supports it, so that a second
            // register waits and then sees the status this one left. The columns are used by
            // position below: their order and the count of 11 belong together.
            QSqlQuery q = s.exec(QStringLiteral("SELECT VALTIT, PCTIT, JURDIA, MULVEN, VLDESC, VENTIT, CODRED, CDTPG, "
                                                "CODEMP, LOCACAO, STATIT FROM T_REC WHERE AUTOCOD = ?")
                                     + procedures::sql::forUpdate(s),
                                 {titulo.autocod});
            if (q.next())
                for (int i = 0; i < 11; ++i)
                    t << q.value(i);
        }
        // The empty test comes first because at(10) on an empty list would be out of range; it
        // also covers a title that is gone.
        if (t.isEmpty() || t.at(10).toString().trimmed() != u"A")
            throw Error(QStringLiteral("O título não está mais em aberto: foi baixado ou cancelado em outro caixa."));
        const Currency pctit = Currency::fromVariant(t.at(1));
        // What the title costs today, with what was paid before taken off:
        // a title paid in instalments is settled when the last one covers it.
        finance::TituloDevido aberto;
        aberto.valtit = Currency::fromVariant(t.at(0));
        aberto.pctit = pctit;
        aberto.jurdia = Currency::fromVariant(t.at(2));
        aberto.mulven = Currency::fromVariant(t.at(3));
        aberto.vldesc = Currency::fromVariant(t.at(4));
        aberto.ventit = t.at(5).toDateTime().date();
        const Currency devido = finance::CalcularValorDevido(aberto, ctx.agora.date()).total;
        // With 150.00 still owed, a payment of 150.00 settles the title and one of 100.00 leaves
        // it open. Either way the payment is added to PCTIT, which the next receipt starts from.
        const QString statit = pago >= devido ? QStringLiteral("Q") : QStringLiteral("A");
        s.command(QStringLiteral("UPDATE T_REC SET STATIT = ?, PCTIT = ?, DTSTA = ?, REC_BAI = ? WHERE AUTOCOD = ?"),
                  {statit, (pctit + pago).toVariant(), hoje, hoje, titulo.autocod});
        if (t.at(9).toInt() > 0)
            registers::rentals::quitarLocacaoDoTitulo(s, t.at(9).toInt(), ctx.agora.date());
        s.command(QStringLiteral("INSERT INTO T_RECB (CODREC, DTBAI, VALOR, CODRED, CODUSU, CDTPG, OBS, DTREGISTRO, "
                                 "PORTBAIXA, CDEMP, EMPREC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {titulo.autocod, hoje, pago.toVariant(), t.at(6), ctx.usuario, t.at(7),
                   QStringLiteral("Recebido no caixa nr.'%1'").arg(ctx.caixa), hoje, ctx.portadorDaBaixa,
                   ctx.empresaLogada, t.at(8)});
        // A title belongs to no sale of this register, hence the number 0 on its payment rows.
        gravarPagamentos(s, vc, QVariant(0), ctx.agora);
        tx.commit();
    } catch (const Error &e) {
        throw Error(QStringLiteral("Erro ao gravar o recebimento do título: nada foi gravado. %1").arg(e.message()));
    }
    return pago;
}

} // namespace vx::sales
