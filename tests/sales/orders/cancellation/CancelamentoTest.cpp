/*
 * Runs order cancellations against a test database and checks that stock, titles, cash book,
 * commissions and lot boxes end up as they should. The fixture seeds a shop, and its helpers
 * record orders or write bare headers and stock movements, then cancel through Abrir followed by
 * Cancelar. Most checks compare text snapshots taken before and after, so a case has to take its
 * first snapshot at the right moment: before the sale to prove that it was undone, or after it to
 * prove that a refused or failed cancellation left no trace. One plain test at the end checks the
 * printed notice and needs no database.
 */
#include "sales/orders/cancellation/CancelamentoDoPedido.h"
#include "sales/orders/recording/GravacaoDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>

using namespace vx;
using namespace vx::sales::pedidos;

namespace {

// The shop of the whole-sale tests (products 101…120, 1000 of each; 103 is
// made of two 118 and one 119) with a closed register opening 20.
class CancelamentoTest : public test::ProxiedSaleTest
{
protected:
    // The lot row must match the box that gravarPedido hands over (product 103, lot 12, box 1,
    // weight 2.5), and it starts undelivered so that the count of delivered boxes can rise and
    // fall. Opening 20 has a closing time one hour after it opened, which makes it the closed
    // register the second kind of sale is tied to.
    void PrepararLoja(Session &s) override
    {
        ComporProduto103(s);
        s.command(QStringLiteral("INSERT INTO T_LOTE (AUTOCOD, CDITEM, LOTE, CAIXA, PESO, ENTREGUE) VALUES "
                                 "(1, 103, 12, 1, 2.5, 'N')"));
        s.command(QStringLiteral("INSERT INTO T_CXABE (CODABE, CODEMP, DATABE, DATFEC) VALUES (20, 1, ?, ?)"),
                  {QDateTime(QDate(2024, 3, 25), QTime(8, 0)), QDateTime(QDate(2024, 3, 25), QTime(9, 0))});
    }

    // The settings start with company 1. The first flag admits orders of other companies, the
    // second admits orders of earlier days, and the last, fixed to false here, is representation
    // mode, which NaRepresentacaoNemRequisicaoNemEstoque sets by building its own object.
    CancelamentoDoPedido cancelamento(bool todas = false, bool anteriores = false)
    {
        return CancelamentoDoPedido(db(), {1, todas, anteriores, false}, m_clock);
    }

    // What a sale takes and a cancellation gives back.
    QStringList estado()
    {
        // The product balances come first and exactly four totals follow.
        // NaRepresentacaoNemRequisicaoNemEstoque cuts the last four entries off to keep only the
        // balances, so a total added here changes that number too.
        QStringList e;
        QSqlQuery q = db().exec(QStringLiteral("SELECT CDITEM, SALDO FROM T_SALDOIT WHERE CDEMP = 1 ORDER BY CDITEM"));
        while (q.next())
            e << QStringLiteral("saldo %1 = %2").arg(q.value(0).toInt()).arg(Currency::fromVariant(q.value(1)).toString(4));
        q.finish();
        // Only open titles count, less what was already received on them, so a cancelled title
        // drops out of the sum by its status alone.
        e << QStringLiteral("a receber %1")
                 .arg(moneyOf(QStringLiteral("SELECT SUM(VALTIT - COALESCE(PCTIT, 0)) FROM T_REC WHERE STATIT = 'A'"))
                          .toString(4));
        // Debits are subtracted, so credits of 43 and 20 give 63, and it takes debits of the same
        // amount, or the removal of the credits, to get back to the figure before the sale.
        e << QStringLiteral("caixa %1")
                 .arg(moneyOf(QStringLiteral("SELECT SUM(CASE WHEN STATUS = 'D' THEN -VALOR ELSE VALOR END) FROM T_FLUXOCX"))
                          .toString(4));
        // Limited to sales of company 1. Commissions of another company under the same order
        // number need their own check, made in ComissaoDoMesmoNumeroEmOutraEmpresaFica.
        e << QStringLiteral("comissões %1")
                 .arg(moneyOf(QStringLiteral("SELECT SUM(VALORCOM) FROM T_COMCOMP WHERE EMPVEN = 1")).toString(4));
        e << QStringLiteral("caixas entregues %1")
                 .arg(countOf(QStringLiteral("SELECT COUNT(*) FROM T_LOTE WHERE ENTREGUE = 'S'")));
        return e;
    }

    // Everything a cancellation writes, for "nothing changed".
    QStringList tudo()
    {
        // Starts from the totals and adds row detail, because two opposite errors could cancel out
        // in a sum. Stock movements, commissions and cash book entries are added as counts, with
        // the summed quantity for the movements, so a pair of entries that leaves the balance
        // unchanged still shows up.
        QStringList e = estado();
        // Queries that return several rows have a fixed ORDER BY; without it two equal states
        // could give lists in different order and fail the comparison.
        for (const char *sql :
             {"SELECT AUTOCOD_V, STATUS_V, MOTIVOCANC, DATACANC FROM T_VENDAS ORDER BY AUTOCOD_V",
              "SELECT NRTIT, SEQTIT, STATIT, VALTIT, OBSTIT FROM T_REC ORDER BY NRTIT, SEQTIT",
              "SELECT REGISTRO, STATUS_V FROM T_ITSRQV ORDER BY REGISTRO",
              "SELECT COUNT(*), SUM(QTDE) FROM T_MOVEST", "SELECT COUNT(*) FROM T_COMCOMP",
              "SELECT REGISTRO, VALOR FROM T_PGCAIXA ORDER BY REGISTRO", "SELECT COUNT(*) FROM T_FLUXOCX",
              "SELECT AUTOCOD, ENTREGUE, PEDIDO FROM T_LOTE ORDER BY AUTOCOD"}) {
            QSqlQuery q = db().exec(QString::fromLatin1(sql));
            while (q.next()) {
                QStringList linha;
                // The column count comes from the record, so queries of different widths share
                // this loop. A null and an empty text both become an empty field and look the same
                // in the snapshot.
                for (int c = 0; c < q.record().count(); ++c)
                    linha << q.value(c).toString();
                e << linha.join(u'|');
            }
        }
        return e;
    }

    // The order of the recording tests (63.00 in three titles, the
    // composite product 103 with its raw materials, a lot box), recorded.
    qint64 gravarPedido(const QString &status, const QString &restricao)
    {
        // Status A with restriction S gives the held order of these tests, and E with N the
        // completed sale. The returned number is what the other helpers use to attach commissions
        // and payments or to cancel.
        PedidoParaGravar p = test::pedidoDeTeste(m_clock.now());
        p.idTerminal = NovoIdDeVenda();
        p.cabecalho.status_v = status;
        p.cabecalho.restricaoDaCondicao = restricao;
        // Names the very box seeded in PrepararLoja. Two cases of the first test record this order
        // one after the other, so the second takes the box that the first cancellation gave back.
        p.caixas = {{103, 12, 1, QDate(2025, 1, 31), test::dinheiro("2.5"), 1}};
        return GravarPedido(db(), p, nullptr, m_clock).nrven;
    }

    // The selling company is a parameter so that two companies can hold a commission under the
    // same order number. The amount travels as text, which keeps 6.30 out of binary floating
    // point.
    void comissaoDoComprador(qint64 nrven, int empven, const char *valor)
    {
        db().command(QStringLiteral("INSERT INTO T_COMCOMP (CDEMP, CDCLI, EMPCLI, NRVEN, EMPVEN, VALORCOM, ST) VALUES "
                                    "(1, 5, 1, ?, ?, ?, 'C')"),
                     {nrven, empven, QString::fromLatin1(valor)});
    }

    // Posts one movement through the stock routine and commits it by itself, so the balance and
    // the movement row change together. Type E adds to the balance and S takes from it; the
    // species is V for a sale and T for an exchange.
    void movimento(int cditem, const char *qtde, const char *tipo, const char *especie, qint64 numdoc)
    {
        Transaction tx(db());
        AjustaSaldoEstoque(db(),
                           {{"emp", 1}, {"cditem", cditem}, {"qtde", QString::fromLatin1(qtde)}, {"tipo", tipo},
                            {"numdoc", numdoc}, {"especie", especie}, {"preco", "2"}, {"data", m_clock.now()},
                            {"clifor", 5}, {"usu", "VENDAS1"}, {"datadoc", m_clock.now()}, {"empitem", 1},
                            {"empven", 1}, {"empmov", 1}, {"empfor", 1}},
                           m_clock);
        tx.commit();
    }

    // Writes a header alone, without titles, requisition lines or stock, so a test adds only what
    // it wants undone. The issue time is the test clock's now, which gets past the rule that only
    // today's orders may be cancelled. An origin of 0 is stored as a null PEDORGTR, meaning that
    // no order is pointed to.
    qint64 cabecalho(qint64 nrven, const char *status, const char *restringe, const char *troca, qint64 origem = 0)
    {
        db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, RESTRINGE_V, "
                                    "TROCREQ, PEDORGTR, EMISVEN_V, TOTVEN_V, PDESC_V, TPENT, CODCX) VALUES "
                                    "(?, 1, 5, 1, ?, ?, ?, ?, ?, 10, 0, 'E', 0)"),
                     {nrven, status, restringe, troca, origem ? QVariant(origem) : QVariant(QMetaType(QMetaType::Int)),
                      m_clock.now()});
        return nrven;
    }

    // Opens and cancels in one go for company 1, so an Error from here may be a refusal in Abrir
    // or a failure in Cancelar. Tests that care which one it was look at the message or at the
    // data afterwards.
    void cancelar(qint64 nrven, const QString &motivo = QStringLiteral("CLIENTE DESISTIU"))
    {
        const CancelamentoDoPedido c = cancelamento();
        c.Cancelar(c.Abrir(nrven, 1), motivo, QStringLiteral("GERENTE"), QStringLiteral("10.0.0.7"));
    }
};

// Each kind of order the cancellation undoes: what it takes is made after
// the first snapshot, and the cancellation must bring every figure back.
struct Caso
{
    const char *nome;
    // Runs only after the first snapshot and returns the number of the order to cancel.
    std::function<qint64()> vender;
};

// The cases share one database and run in sequence. Each must restore the totals before the next
// one starts, since the next takes its own first snapshot from whatever was left behind.
TEST_P(CancelamentoTest, CadaPedidoDevolveExatamenteOQueAVendaTomou)
{
    const QList<Caso> casos{
        {"pedido retido com linhas de requisição, títulos, caixa de lote e comissão",
         [this] {
             const qint64 nr = gravarPedido(QStringLiteral("A"), QStringLiteral("S"));
             comissaoDoComprador(nr, 1, "6.30");
             return nr;
         }},
        {"venda efetivada em caixa fechado, com parcelas",
         [this] {
             const qint64 nr = gravarPedido(QStringLiteral("E"), QStringLiteral("N"));
             // Ties the sale to the closed opening, since the recorded order alone does not belong
             // to opening 20.
             db().command(QStringLiteral("UPDATE T_VENDAS SET CODCX = 20 WHERE NRVEN_V = ?"), {nr});
             // The two payments, 43 and 20, add up to the order's 63.00. The cash book entries
             // below carry the same amounts but have the opening's number as document, not the
             // order's, so the cancellation cannot find them by the sale number.
             db().command(QStringLiteral("INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, NRCX, CDTPG, VALOR, "
                                           "TIPO) VALUES (1, 'CAIXA1', ?, 1, 20, 1, 43, 'V'), "
                                           "(1, 'CAIXA1', ?, 1, 20, 2, 20, 'V')"),
                            {nr, nr});
             // The closing of opening 20 took the sale's payments into the cash book.
             db().command(QStringLiteral("INSERT INTO T_FLUXOCX (CDEMP, DATALAN, NUMDOC, CDTPG, HISTO, VALOR, STATUS) "
                                           "VALUES (1, ?, '20', 1, 'FECHAMENTO', 43, 'C'), "
                                           "(1, ?, '20', 2, 'FECHAMENTO', 20, 'C')"),
                            {m_clock.now(), m_clock.now()});
             return nr;
         }},
        {"pedido retido sem linhas: cada saída que ele lançou volta",
         [this] {
             // With no requisition lines, the movements are the only record of what left the
             // stock. Product 105 stands at 1000 - 3 + 1 = 998 before the cancellation, so a net 2
             // must come back; returning the full 3 and ignoring the entry would leave 1001.
             const qint64 nr = cabecalho(900, "A", "S", "N");
             movimento(105, "3", "S", "V", nr);
             movimento(106, "1.5", "S", "V", nr);
             movimento(105, "1", "E", "V", nr); // one unit already came back
             return nr;
         }},
        {"troca com matérias-primas",
         [this] {
             // The exchange 801 points to order 800, and the raw materials leave under number 800
             // while the product movements carry 801. Cancelling 801 must still bring all four
             // balances back: 101 loses the 2 returned units, 103 gains 1, 118 gains 2 and 119
             // gains 1.
             const qint64 origem = cabecalho(800, "E", "N", "N");
             const qint64 nr = cabecalho(801, "A", "S", "S", origem);
             db().command(QStringLiteral("UPDATE T_VENDAS SET STATUS_V = 'C' WHERE NRVEN_V = 800"));
             movimento(101, "2", "E", "T", nr);     // returned
             movimento(103, "1", "S", "T", nr);     // taken, made of 2 × 118 and 1 × 119
             movimento(118, "2", "S", "T", origem); // its raw materials
             movimento(119, "1", "S", "T", origem);
             return nr;
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QStringList antes = estado();
        // The order writer opens its own transaction.
        const qint64 nr = caso.vender();
        // Guards against an empty pass: if the sale had changed nothing, the equality after the
        // cancellation would hold without proving anything.
        ASSERT_NE(estado(), antes) << "the sale took something";
        ASSERT_NO_THROW(cancelar(nr));
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"), {nr})
                      .toString(),
                  QStringLiteral("C"));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT MOTIVOCANC FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"), {nr})
                      .toString(),
                  QStringLiteral("CLIENTE DESISTIU"));
        EXPECT_FALSE(db().scalar(QStringLiteral("SELECT DATACANC FROM T_VENDAS WHERE NRVEN_V = ?"), {nr}).isNull());
        // The first cancellation left status C, so this second attempt is refused and cannot give
        // the goods back twice.
        EXPECT_THROW(cancelar(nr), Error) << "a cancelled order is not found again";
    }
}

// Order numbers repeat between companies. Of 6.30 for company 1 and 4.00 for company 2, only the
// 4.00 may remain, so the removal has to match the company as well as the number.
TEST_P(CancelamentoTest, ComissaoDoMesmoNumeroEmOutraEmpresaFica)
{
    const qint64 nr = gravarPedido(QStringLiteral("A"), QStringLiteral("S"));
    comissaoDoComprador(nr, 1, "6.30");
    comissaoDoComprador(nr, 2, "4.00");
    cancelar(nr);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALORCOM) FROM T_COMCOMP")), money("4"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_COMCOMP WHERE EMPVEN = 2")), 1);
}

// Makes one write fail at a time and expects the whole cancellation to be rolled back. Two orders
// are needed because an exchange and an ordinary order go through different steps.
TEST_P(CancelamentoTest, UmaFalhaEmQualquerPassoNaoMudaNada)
{
    const qint64 pedido = gravarPedido(QStringLiteral("A"), QStringLiteral("S"));
    qint64 troca = 0;
    {
        Transaction tx(db());
        comissaoDoComprador(pedido, 1, "6.30");
        troca = cabecalho(801, "A", "S", "S");
        tx.commit();
    }
    // Posted after the block above has committed, because movimento opens a transaction of its
    // own. The raw materials 118 and 119 are not posted for the exchange; the cancellation brings
    // them in from the make-up of 103.
    movimento(101, "2", "E", "T", troca);
    movimento(103, "1", "S", "T", troca);
    // Table, event and condition choose the write that fails, with an empty condition leaving it
    // unrestricted. The last field selects whether the exchange or the ordinary order is
    // cancelled.
    struct Falha
    {
        const char *passo;
        const char *tabela;
        const char *evento;
        const char *condicao;
        bool naTroca;
    };
    // The conditions aim at a write in the middle of the work. For the exchange, the reversal of
    // 101 is posted before that of 103, and 118 before 119, so failing on the later product proves
    // that the earlier posting is undone too. The header condition picks the update that fills the
    // cancellation date.
    const Falha falhas[] = {
        {"movimento da troca", "T_MOVEST", "INSERT", "NEW.CDITEM = 103", true},
        {"matéria-prima da troca", "T_MOVEST", "INSERT", "NEW.CDITEM = 119", true},
        {"comissões do comprador", "T_COMCOMP", "DELETE", "", false},
        {"títulos", "T_REC", "UPDATE", "", false},
        {"cabeçalho", "T_VENDAS", "UPDATE", "NEW.DATACANC IS NOT NULL", false},
        {"linha de requisição", "T_ITSRQV", "UPDATE", "NEW.CDITEM = 118", false},
        {"estoque devolvido", "T_MOVEST", "INSERT", "NEW.CDITEM = 119", false},
        {"caixas de lote", "T_LOTE", "UPDATE", "", false},
    };
    // One snapshot serves the whole loop, so a trace left by one failed attempt would also show in
    // the passes that follow.
    const QStringList antes = tudo();
    for (const Falha &f : falhas) {
        SCOPED_TRACE(f.passo);
        test::injectFailure(db(), QString::fromLatin1(f.tabela), QString::fromLatin1(f.evento),
                            QString::fromLatin1(f.condicao));
        EXPECT_THROW(cancelar(f.naTroca ? troca : pedido), Error);
        // Lifted before the next pass; otherwise two failures would be active and the earlier step
        // could hide the one under test.
        test::removeInjectedFailure(db(), QString::fromLatin1(f.tabela));
        EXPECT_EQ(tudo(), antes);
    }
    // Without the injected failures both orders cancel normally. This shows that the errors above
    // came from the injection and that the failed attempts left the orders still cancellable.
    EXPECT_NO_THROW(cancelar(pedido));
    EXPECT_NO_THROW(cancelar(troca));
    EXPECT_NE(tudo(), antes);
}

// A part payment of 10 on one of the three titles is enough to refuse the whole order, although
// the other two are untouched.
TEST_P(CancelamentoTest, TituloJaRecebidoRecusaOCancelamento)
{
    const qint64 nr = gravarPedido(QStringLiteral("A"), QStringLiteral("S"));
    db().command(QStringLiteral("UPDATE T_REC SET PCTIT = 10 WHERE NRVEN = ? AND SEQTIT = 1"), {nr});
    // Taken after the part payment is written, so the comparison covers only what the refused
    // cancellation did.
    const QStringList antes = tudo();
    try {
        cancelar(nr);
        // Reached only if no Error was thrown. Without it, a cancellation that went through would
        // skip the message check below.
        FAIL() << "a received title must refuse the cancellation";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("título já recebido"))) << e.message().toStdString();
    }
    EXPECT_EQ(tudo(), antes);
}

// Each reversal of an exchange read back whole: the opposite type, the
// movement's own quantity and value, the reason in full, cut to 60 for the
// item note and to 40 for the raw materials, whose price is the product's
// less the exchange's discount and whose supplier company is the customer's.
TEST_P(CancelamentoTest, CadaMovimentoDaTrocaVoltaComOsSeusValores)
{
    const QString motivo =
        QStringLiteral("CLIENTE DESISTIU DA TROCA DEPOIS DE LEVAR O PRODUTO PARA CASA E VOLTOU HOJE");
    // A reason of 60 characters or fewer would not be cut at all, and the checks on the shortened
    // notes would prove nothing.
    ASSERT_GT(motivo.size(), 60);
    qint64 troca = 0;
    {
        Transaction tx(db());
        troca = cabecalho(801, "A", "N", "S");
        // The 10 percent discount turns the prices 5 and 3.5 set below into 4.50 and 3.15.
        // Customer company 3 differs from the 1 used elsewhere, so the supplier company of the raw
        // materials can be told apart.
        db().command(QStringLiteral("UPDATE T_VENDAS SET PDESC_V = 10, EMPCLI = 3 WHERE NRVEN_V = 801"));
        db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 5 WHERE CDITEM = 118"));
        db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3.5 WHERE CDITEM = 119"));
        tx.commit();
    }
    // Like movimento, but with a price for each movement. The values 7 and 9 let the test see that
    // a reversal repeats the movement's own value.
    const auto lancar = [this, troca](int cditem, const char *qtde, const char *tipo, const char *preco) {
        Transaction tx(db());
        AjustaSaldoEstoque(db(),
                           {{"emp", 1}, {"cditem", cditem}, {"qtde", QString::fromLatin1(qtde)}, {"tipo", tipo},
                            {"numdoc", troca}, {"especie", "T"}, {"preco", QString::fromLatin1(preco)},
                            {"data", m_clock.now()}, {"clifor", 5}, {"usu", "VENDAS1"}, {"datadoc", m_clock.now()},
                            {"empitem", 1}, {"empven", 1}, {"empmov", 1}, {"empfor", 1}},
                           m_clock);
        tx.commit();
    };
    lancar(101, "2", "E", "7");   // returned
    // For 1.5 units of 103 the raw materials come to 1.5 × 2 = 3 of 118 and 1.5 × 1 = 1.5 of 119.
    lancar(103, "1.5", "S", "9"); // taken: made of 2 × 118 and 1 × 119
    // Marks the last movement posted by the fixture, so that the query below reads only what the
    // cancellation adds.
    const qint64 ultimo = countOf(QStringLiteral("SELECT MAX(NRLAN) FROM T_MOVEST"));

    const CancelamentoDoPedido c = cancelamento();
    c.Cancelar(c.Abrir(troca, 1), motivo, QStringLiteral("GERENTE"), QStringLiteral("10.0.0.7"));

    QStringList lidos;
    QSqlQuery q = db().exec(QStringLiteral("SELECT ST, CDITEM, QTDE, VALOR, NUMDOC, ESPECIE, CLIFOR, CODUSU, OBS, OBSIT, "
                                           "EMPITEM, EMPVEN, EMPMOV, EMPFOR, IP, DATA, CDEMP FROM T_MOVEST WHERE NRLAN > ? "
                                           "ORDER BY NRLAN"),
                            {ultimo});
    while (q.next())
        lidos << QStringList{q.value(0).toString(),
                             q.value(1).toString(),
                             Currency::fromVariant(q.value(2)).toString(2),
                             Currency::fromVariant(q.value(3)).toString(2),
                             q.value(4).toString(),
                             q.value(5).toString(),
                             q.value(6).toString(),
                             q.value(7).toString(),
                             q.value(8).toString(),
                             q.value(9).toString(),
                             q.value(10).toString(),
                             q.value(11).toString(),
                             q.value(12).toString(),
                             q.value(13).toString(),
                             q.value(14).toString(),
                             procedures::sql::dateTime(q.value(15)).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                             q.value(16).toString()}
                     .join(u'|');
    q.finish();
    const QString inteiro = QStringLiteral("Cancelada por: ") + motivo;
    const QString m60 = motivo.left(60), m40 = motivo.left(40);
    // Rows are in posting order: the reversals of the two movements, then the raw materials. The
    // raw material rows carry the date with midnight as time, have the reason cut to 40 in both
    // notes without the prefix, and end their company columns with 3.
    const QStringList esperado{
        QStringLiteral("S|101|2,00|7,00|801|T|5|GERENTE|%1|%2|1|1|1|1|10.0.0.7|25/03/2024 10:00|1").arg(inteiro, m60),
        QStringLiteral("E|103|1,50|9,00|801|T|5|GERENTE|%1|%2|1|1|1|1|10.0.0.7|25/03/2024 10:00|1").arg(inteiro, m60),
        QStringLiteral("E|118|3,00|4,50|801|T|5|GERENTE|%1|%1|1|1|1|3|10.0.0.7|25/03/2024 00:00|1").arg(m40),
        QStringLiteral("E|119|1,50|3,15|801|T|5|GERENTE|%1|%1|1|1|1|3|10.0.0.7|25/03/2024 00:00|1").arg(m40),
    };
    EXPECT_EQ(lidos.join(u'\n').toStdString(), esperado.join(u'\n').toStdString());
    // Returned and taken back out, taken and returned; the raw materials
    // (whose exits this fixture did not post) come in.
    EXPECT_EQ(balance(1, 101), money("1000"));
    EXPECT_EQ(balance(1, 103), money("1000"));
    EXPECT_EQ(balance(1, 118), money("1003"));
    EXPECT_EQ(balance(1, 119), money("1001.5"));
}

// The open titles of an order without an invoice are all cancelled with the
// reason (those the sale generated keep it: the sale's cancellation passes
// over a title already cancelled); with an invoice that is neither active
// nor cancelled they stay open, save those the sale generated, which the
// sale's cancellation takes.
TEST_P(CancelamentoTest, TitulosAbertosSoSemNota)
{
    struct Linha
    {
        const char *nome;
        const char *statusDaNota; // nullptr: no invoice
        QStringList titulos;      // GERADOPOR|STATIT|OBSTIT after the cancellation
    };
    const QString motivo = QStringLiteral("CLIENTE DESISTIU");
    // In the last row the sale's title carries a different note from the reason, which shows that
    // it was closed by the sale's cancellation and not by the step that closes open titles.
    const QList<Linha> linhas{
        {"sem nota", nullptr, {QStringLiteral("VE|C|") + motivo, QStringLiteral("V|C|") + motivo}},
        {"nota cancelada", "C", {QStringLiteral("VE|C|") + motivo, QStringLiteral("V|C|") + motivo}},
        {"nota de outro estado", "X", {QStringLiteral("VE|C|VENDA CANCELADA POR GERENTE"), QStringLiteral("V|A|")}},
    };
    qint64 nr = 600;
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.nome);
        // Gives each row an order of its own, 601 to 603, and title numbers ten times that, such
        // as 6010, so the rows do not collide in the shared database.
        ++nr;
        {
            Transaction tx(db());
            cabecalho(nr, "A", "N", "N");
            db().command(QStringLiteral("INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, NRVEN, EMPVEN, STATIT, "
                                        "GERADOPOR, VALTIT, VENTIT) VALUES (1, ?, 1, 5, 1, ?, 1, 'A', 'VE', 6, ?), "
                                        "(1, ?, 2, 5, 1, ?, 1, 'A', 'V', 4, ?)"),
                         {nr * 10, nr, m_clock.now(), nr * 10, nr, m_clock.now()});
            // A null pointer means no invoice row at all. That differs from a row with a null
            // status, which makes Abrir refuse the order, as order 16 shows in
            // OsPedidosQueATelaRecusa.
            if (l.statusDaNota)
                db().command(QStringLiteral("INSERT INTO T_NFS (NRVEN, EMPVEN, ST) VALUES (?, 1, ?)"),
                             {nr, QString::fromLatin1(l.statusDaNota)});
            tx.commit();
        }
        ASSERT_NO_THROW(cancelar(nr, motivo));
        QStringList titulos;
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT GERADOPOR, STATIT, OBSTIT FROM T_REC WHERE NRVEN = ? ORDER BY SEQTIT"), {nr});
        while (q.next())
            titulos << QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                   q.value(2).toString().trimmed()}
                           .join(u'|');
        q.finish();
        EXPECT_EQ(titulos.join(u'\n').toStdString(), l.titulos.join(u'\n').toStdString());
    }
}

// In representation mode the shop keeps no stock of its own for the order:
// its requisition lines stay and no stock comes back, while the order, its
// titles and lot boxes are cancelled as any other's.
TEST_P(CancelamentoTest, NaRepresentacaoNemRequisicaoNemEstoque)
{
    const qint64 nr = gravarPedido(QStringLiteral("A"), QStringLiteral("S"));
    // COALESCE is needed because in SQL a null status compared with 'C' is not true, and such
    // lines would drop out of the count unnoticed.
    const qint64 linhas = countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND "
                                                 "COALESCE(STATUS_V, '') <> 'C'"),
                                  {nr});
    ASSERT_GT(linhas, 0) << "the held order has requisition lines";
    const qint64 movimentos = countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST"));
    // Taken after the order was recorded, so the later comparison demands that the balances stay
    // at the level the sale left them, not that they return. The four totals are cut off because
    // titles and boxes do change here.
    const QStringList saldos = estado().mid(0, estado().size() - 4);
    const CancelamentoDoPedido c(db(), {1, false, false, true}, m_clock);
    c.Cancelar(c.Abrir(nr, 1), QStringLiteral("CLIENTE DESISTIU"), QStringLiteral("GERENTE"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND COALESCE(STATUS_V, '') <> 'C'"),
                      {nr}),
              linhas);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")), movimentos) << "no stock movement";
    EXPECT_EQ(estado().mid(0, estado().size() - 4), saldos);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nr}).toString(),
              QStringLiteral("C"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'A'"), {nr}), 0);
    // The box must no longer point to the order, which is how it is released in this mode as well.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_LOTE WHERE PEDIDO = ?"), {nr}), 0);
}

// The checks of the screen when the number is left, as a table.
TEST_P(CancelamentoTest, OsPedidosQueATelaRecusa)
{
    Transaction tx(db());
    cabecalho(10, "A", "N", "N");
    cabecalho(11, "E", "N", "N");
    // Order 12 is the exchange that blocks its origin: 11 is refused while 12 itself can be
    // opened.
    cabecalho(12, "A", "N", "S", 11); // an open exchange made from order 11
    cabecalho(13, "A", "N", "N");
    db().command(QStringLiteral("UPDATE T_VENDAS SET EMISVEN_V = ? WHERE NRVEN_V = 13"),
                 {m_clock.now().addDays(-1)});
    cabecalho(14, "A", "N", "N");
    db().command(QStringLiteral("UPDATE T_VENDAS SET TPENT = 'A' WHERE NRVEN_V = 14"));
    cabecalho(15, "B", "N", "N");
    cabecalho(16, "A", "N", "N");
    // An invoice with a null status counts as issued and refuses the order, while the cancelled
    // one of order 17 does not stand in the way.
    db().command(QStringLiteral("INSERT INTO T_NFS (NRVEN, EMPVEN, ST) VALUES (16, 1, NULL)"));
    cabecalho(17, "A", "N", "N");
    db().command(QStringLiteral("INSERT INTO T_NFS (NRVEN, EMPVEN, ST) VALUES (17, 1, 'C')"));
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, STATUS_V, EMISVEN_V) VALUES "
                                "(18, 2, 5, 'A', ?)"),
                 {m_clock.now()});
    tx.commit();

    const QString invalido =
        QStringLiteral("Pedido inválido, já cancelado, emitido por outra empresa ou nota Fiscal já emitida!!!");
    // One call to Abrir: the number, the company, the two rights and the exact message expected.
    struct Linha
    {
        qint64 nr;
        qint64 empresa;
        bool todas, anteriores;
        QString recusa; // empty: opens
    };
    // Orders 13 and 18 appear twice, first without and then with the right that admits them. This
    // works because the loop only opens orders and cancels none, so the data stays the same from
    // row to row.
    const QList<Linha> linhas{
        {10, 1, false, false, {}},
        {11, 1, false, false, QStringLiteral("Este pedido não pode ser cancelado por fazer parte de uma troca")},
        {12, 1, false, false, {}},
        {13, 1, false, false, QStringLiteral("Caro usuário, você só está autorizado a cancelar pedidos de hoje!!! ")},
        {13, 1, false, true, {}},
        {14, 1, false, false, QStringLiteral("Pedido Agrupado, não é possível cancelar nesta tela!")},
        {15, 1, false, false, QStringLiteral("Pedido faz parte de um agrupamento, não é possível cancelar!")},
        {16, 1, false, false, invalido},
        {17, 1, false, false, {}},
        {18, 2, false, false, invalido},
        {18, 2, true, false, {}},
    };
    for (const Linha &l : linhas) {
        SCOPED_TRACE(QStringLiteral("pedido %1 da empresa %2").arg(l.nr).arg(l.empresa).toStdString());
        const CancelamentoDoPedido c = cancelamento(l.todas, l.anteriores);
        try {
            const PedidoACancelar p = c.Abrir(l.nr, l.empresa);
            // Fails when an order that should be refused opens. In the opposite case the handler
            // compares the message with an empty text, which fails and shows the unexpected
            // refusal.
            EXPECT_TRUE(l.recusa.isEmpty());
            EXPECT_EQ(p.nrven, l.nr);
            EXPECT_EQ(p.cdemp, l.empresa);
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), l.recusa);
        }
    }
    // Another company's number is found only with the right.
    const QList<OrdemNaEmpresa> empresas = cancelamento(true).Empresas(18);
    // Must stop the test on a mismatch, since first() may not be called on an empty list.
    ASSERT_EQ(empresas.size(), 1);
    EXPECT_EQ(empresas.first().cdemp, 2);
    EXPECT_EQ(cancelamento(false).Empresas(10).first().cdemp, 1);
    // Without the right the search does not return an empty list; it throws.
    EXPECT_THROW(cancelamento(false).Empresas(18), Error);
}

TEST(GuiaDeCancelamento, LinhasDaGuia)
{
    PedidoACancelar p;
    p.nrven = 321;
    p.cliente = QStringLiteral("CLIENTE CINCO");
    p.vendedor = QStringLiteral("JOAO");
    // The reason is given with a space on both sides and must come out trimmed, and the time is
    // printed to the second.
    const QStringList l = CancelamentoDoPedido::Guia(p, QStringLiteral("GERENTE"), QStringLiteral(" DESISTIU "),
                                                     QDateTime(QDate(2024, 3, 25), QTime(10, 5, 7)));
    const QString n(QChar(0x12));
    // The literal is split after the second escape because a hexadecimal escape takes in every hex
    // digit that follows, and the A of AVISO would be read as part of it. The first line is the
    // only one without the prefix character.
    QStringList esperado{QStringLiteral("\x0f\x0e" "AVISO DE CANCELAMENTO PEDIDO  ( 321 )"),
                         n,
                         n + QStringLiteral("CLIENTE : CLIENTE CINCO"),
                         n + QStringLiteral("CONSULTOR: JOAO"),
                         n + QStringLiteral("USUARIO : GERENTE"),
                         n + QStringLiteral("MOTIVO  : DESISTIU"),
                         n + QStringLiteral("DATA    : 25/03/2024 10:05:07"),
                         n,
                         n + QStringLiteral("FAVOR CONFERIR OS ITENS JUNTOS AO PEDIDO ORIGINAL...")};
    // The notice ends with seven lines that hold only the prefix character, and the full list
    // comparison makes their number part of the check.
    for (int k = 0; k < 7; ++k)
        esperado << n;
    EXPECT_EQ(l, esperado);
}

} // namespace

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated, so the parameterised
// tests above depend on this line; the plain TEST of the notice does not.
VX_DB_TEST_SUITE(CancelamentoTest);
