/*
 * Checks the commission rules of ComissoesDosVendedores directly, without the screen. Processar
 * turns sales and rentals into daily entries in T_COMVEN, Pagar adds payments beside them, Excluir
 * removes a payment and Consultar sums the entries into a statement, while Detalhes and
 * Consolidado give lists of sales and receipts. The seed gives sale 101 one commission on its
 * header and a different one through its lines, so the two ways of earning can be told apart by
 * their figures. The receipt and the consolidated printout are tested on their own, from values
 * passed in.
 */
#include "sales/orders/commissions/ComissoesDosVendedores.h"

#include "tests/core/procedures/ProcedureFixture.h"

#include "core/report/DisplayList.h"
#include "core/report/Report.h"
#include "core/util/Error.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::sales::comissoes;

namespace {

// Salesperson 3 (half of his commission retained while titles are open) of
// the procedure shop, products 10 and 20 paying 5 % each, and three effective
// sales of March 2024: 101 on the 4th with an open title, 102 on the 4th
// settled, 103 on the 31st at 23:59:30.
class ComissoesTest : public test::ProcedureTest
{
protected:
    // The base seed runs first, since the updates below change rows that must already exist.
    void semear() override
    {
        ProcedureTest::semear();
        Transaction tx(db());
        db().command(QStringLiteral("UPDATE T_VENDE SET PERCREC = 50, PCOMVEN = 5, ATIVOSN = 'S' WHERE CDVEN = 3"));
        db().command(QStringLiteral("UPDATE T_ITENS SET PERCOM = 5"));
        // Each header commission is 5 % of the sale's total: 42.03 gives 2.1015, 0.25 gives 0.0125
        // and 20 gives 1. The lines of 101 come to just 27.50, so its result shows which of the
        // two sources was used.
        venda(101, QDateTime(QDate(2024, 3, 4), QTime(9, 0)), "2.1015", "42.03");
        venda(102, QDateTime(QDate(2024, 3, 4), QTime(17, 0)), "0.0125", "0.25");
        venda(103, QDateTime(QDate(2024, 3, 31), QTime(23, 59, 30)), "1", "20");
        // 101: 10 × 3 at 10 % off and two lines of 0.25 whose shares, 0.0125
        // each, round to a cent only together.
        item(101, 10, "10", "3", "10");
        item(101, 20, "0.25", "1", "0");
        item(101, 20, "0.25", "1", "0");
        item(102, 20, "0.25", "1", "0");
        item(103, 10, "20", "1", "0");
        // Status 'A' leaves 101's title open, which blocks part of its commission; 'Q' marks 102's
        // as settled, which blocks nothing. Sale 103 has no title.
        db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, CODCLI, NRVEN, EMPVEN, VALTIT, STATIT) "
                                    "VALUES (50, 1, 1, 5, 101, 1, 42.03, 'A'), (51, 1, 1, 5, 102, 1, 0.25, 'Q')"));
        // The two rentals with status 'Q' make 7.5 + 2.5 = 10.00 for the 5th; the 9 of the one
        // with status 'A' must not be added.
        db().command(QStringLiteral("INSERT INTO T_LOCACAO (ATENDENTE, DTPAGAMENTO, COMISSAO, STATUSLOC) VALUES "
                                    "(3, ?, 7.5, 'Q'), (3, ?, 2.5, 'Q'), (3, ?, 9, 'A')"),
                     {QDateTime(QDate(2024, 3, 5), QTime(10, 0)), QDateTime(QDate(2024, 3, 5), QTime(15, 0)),
                      QDateTime(QDate(2024, 3, 5), QTime(15, 0))});
        tx.commit();
    }

    // Amounts are passed as text so that 2.1015 or 0.0125 is not turned into a binary double on
    // the way. The one date serves as issue and effective date, and the one total fills both total
    // columns.
    void venda(int nr, const QDateTime &efetivada, const char *comissao, const char *total)
    {
        db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, EMISVEN_V, "
                                    "DTEFETIV, COMVEN_V, TOTVEN_V, TOTPRO_V) VALUES (?, 1, 5, 3, 'E', ?, ?, ?, ?, ?)"),
                     {nr, efetivada, efetivada, QString::fromLatin1(comissao), QString::fromLatin1(total),
                      QString::fromLatin1(total)});
    }
    // The line's salesperson is fixed at 3, so a line of anybody else needs its own insert, as in
    // the test of the shared sale.
    void item(int nr, int cditem, const char *preco, const char *qtde, const char *desconto)
    {
        db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, CDVEN_IV, "
                                    "PRECPRA_IV, QTDESOL_IV, PERDES_IV, ST, MP) VALUES (?, 1, 1, ?, 1, 3, ?, ?, ?, 'S', "
                                    "'N')"),
                     {nr, cditem, QString::fromLatin1(preco), QString::fromLatin1(qtde), QString::fromLatin1(desconto)});
    }

    // With true, commission is worked out from the lines and goes to each line's salesperson; with
    // false, it is the amount on the sale's header, and rentals are added.
    ComissoesDosVendedores comissoes(bool porAtendente) { return ComissoesDosVendedores(db(), 1, porAtendente, m_clock); }

    // Turns the whole of T_COMVEN into one text per entry, so that a test compares every column at
    // once. Sorting by date and then by ST puts "C" before "D" and "P" within a day. Texts are
    // trimmed because fixed-width columns can come back padded with blanks.
    QStringList lancamentos()
    {
        QStringList l;
        QSqlQuery q = db().exec(QStringLiteral("SELECT CDVEN, DATALAN, HISTO, VALOR, ST, TIPO FROM T_COMVEN ORDER BY "
                                               "DATALAN, ST, HISTO"));
        // The texts go in through a single arg call, which fills their places in one pass, so a
        // percent sign inside a description is not mistaken for another place.
        while (q.next())
            l << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(q.value(0).toInt())
                     .arg(dateOf(q.value(1)).toString(Qt::ISODate), q.value(2).toString().trimmed(),
                          Currency::fromVariant(q.value(3)).toInvariantString(2), q.value(4).toString().trimmed(),
                          q.value(5).toString().trimmed());
        return l;
    }
};

// The payment is made before the first rebuild, so both rebuilds have to leave it alone while they
// replace the entries they produce themselves. No rental entry is expected in this mode.
TEST_P(ComissoesTest, ProcessarPeloVendedorDoItemDuasVezesDaOsMesmosLancamentos)
{
    const ComissoesDosVendedores c = comissoes(true);
    c.Pagar(3, QDate(2024, 3, 10), QStringLiteral("ADIANTAMENTO"), money("5"));
    c.Processar();
    const QStringList primeira = lancamentos();
    // 4th: 10 × 3 × 0.9 × 5 % = 1.35 plus 0.0125 × 3 = 0.0375, 1.3875 → 1.39;
    // blocked, 101 only: (1.35 + 0.025) × 50 % = 0.6875 → 0.69.
    const QStringList esperado{
        QStringLiteral("3|2024-03-04|VENDAS DO DIA|1.39|C|VE"),
        QStringLiteral("3|2024-03-04|SALDO BLOQUEADO|0.69|D|VE"),
        QStringLiteral("3|2024-03-10|ADIANTAMENTO|5.00|P|"),
        QStringLiteral("3|2024-03-31|VENDAS DO DIA|1.00|C|VE"),
    };
    // Rounding line by line would give 1.35 + 3 × 0.01 = 1.38; the 1.39 shows that the day is
    // rounded once, on its sum.
    EXPECT_EQ(primeira, esperado);
    c.Processar();
    EXPECT_EQ(lancamentos(), primeira) << "a second rebuild changes nothing and keeps the payment";
}

// The same seed, earned by the sales' headers: the lines play no part, and the rentals come in
// under the day they were paid.
TEST_P(ComissoesTest, ProcessarPelaVendaSomaAsComissoesDasVendasEAsLocacoes)
{
    comissoes(false).Processar();
    // 4th: 2.1015 + 0.0125 = 2.114 → 2.11; blocked 2.1015 × 50 % → 1.05.
    EXPECT_EQ(lancamentos(), (QStringList{QStringLiteral("3|2024-03-04|VENDAS DO DIA|2.11|C|VE"),
                                          QStringLiteral("3|2024-03-04|SALDO BLOQUEADO|1.05|D|VE"),
                                          QStringLiteral("3|2024-03-05|LOCACOES DO DIA|10.00|C|LO"),
                                          QStringLiteral("3|2024-03-31|VENDAS DO DIA|1.00|C|VE")}));
}

TEST_P(ComissoesTest, ExtratoComSaldosEOTotalAteOUltimoSegundo)
{
    const ComissoesDosVendedores c = comissoes(false);
    c.Processar();
    c.Pagar(3, QDate(2024, 2, 20), QStringLiteral("FEVEREIRO"), money("3"));
    // Written straight into the table after Processar, so that rebuild cannot touch it. If it
    // counted, the balance before the period would be -12 instead of -3.
    db().command(QStringLiteral("INSERT INTO T_COMVEN (CDEMP, CDVEN, DATALAN, HISTO, VALOR, ST, TIPO) VALUES "
                                "(1, 3, ?, 'SALDO BLOQUEADO', 9, 'D', 'VE')"),
                 {QDateTime(QDate(2024, 2, 1), QTime(0, 0))});
    const qint64 pago = c.Pagar(3, QDate(2024, 3, 20), QStringLiteral("MARCO"), money("1.50"));

    // An order of 0 means that the statement is not narrowed to one order.
    const ExtratoDeComissao e = c.Consultar({3, QDate(2024, 3, 1), QDate(2024, 3, 31), 0});
    EXPECT_EQ(e.anterior, money("-3")) << "only a payment before the period; the old blocked entry does not count";
    // Earned: 2.11 + 10.00 + 1.00 = 13.11. Debits: 1.05 blocked + 1.50 paid = 2.55. With the -3
    // brought forward, 13.11 − 2.55 − 3 = 7.56.
    EXPECT_EQ(e.creditos, money("13.11"));
    EXPECT_EQ(e.debitos, money("2.55"));
    EXPECT_EQ(e.atual(), money("7.56"));
    // 42.03 + 0.25 + 20 = 62.28; leaving out the last day's sale would give 42.28.
    EXPECT_EQ(e.totalDeVendas, money("62.28")) << "the sale at 23:59:30 of the last day counts";
    EXPECT_EQ(e.lancamentos.size(), 5);

    // Entries are kept by day, so asking for an order returns the entry of that sale's day, with
    // the total of that sale alone. The same order asked for salesperson 4 returns no entry.
    const ExtratoDeComissao doPedido = c.Consultar({3, QDate(2024, 3, 1), QDate(2024, 3, 31), 103});
    ASSERT_EQ(doPedido.lancamentos.size(), 1);
    EXPECT_EQ(doPedido.lancamentos.first().data, QDate(2024, 3, 31));
    EXPECT_EQ(doPedido.totalDeVendas, money("20"));
    EXPECT_TRUE(c.Consultar({4, QDate(2024, 3, 1), QDate(2024, 3, 31), 103}).lancamentos.isEmpty());

    // Pagar returned the key that Excluir takes. Two removals are asked for, but five entries
    // become four, because the second one is not a payment.
    c.Excluir(pago);
    c.Excluir(e.lancamentos.first().autocod); // an earned entry is not removed
    EXPECT_EQ(c.Consultar({3, QDate(2024, 3, 1), QDate(2024, 3, 31), 0}).lancamentos.size(), 4);
    // A payment of zero is refused with an exception.
    EXPECT_THROW(c.Pagar(3, QDate(2024, 3, 20), QStringLiteral("ZERO"), Currency()), Error);
}

// By item salesperson each line earns for its own salesperson, whoever the
// sale's is; the sales total of the period stays the sales whose
// salesperson he is, so a sale shared by two is counted once.
TEST_P(ComissoesTest, PeloVendedorDoItemCadaLinhaGanhaParaOSeuEOTotalEDoVendedorDaVenda)
{
    db().command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, DEVEN, PERCREC) VALUES (7, 'OUTRO', 0)"));
    // Sale 104 of salesperson 7 on the 6th, 30,00: a line of 3 (20,00) and one of his own (10,00).
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, EMISVEN_V, "
                                "DTEFETIV, COMVEN_V, TOTVEN_V, TOTPRO_V) VALUES (104, 1, 5, 7, 'E', ?, ?, 1.5, 30, 30)"),
                 {QDateTime(QDate(2024, 3, 6), QTime(10, 0)), QDateTime(QDate(2024, 3, 6), QTime(10, 0))});
    // Two pieces at 10 give salesperson 3 his 20 × 5 % = 1.00, and the line inserted next gives
    // salesperson 7 his 10 × 5 % = 0.50. The 1.5 on the sale's header is not used in this mode.
    item(104, 10, "10", "2", "0");
    db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, CDVEN_IV, "
                                "PRECPRA_IV, QTDESOL_IV, PERDES_IV, ST, MP) VALUES (104, 1, 1, 10, 1, 7, 10, 1, 0, 'S', 'N')"));
    const ComissoesDosVendedores c = comissoes(true);
    c.Processar();
    const QStringList doDia6 = lancamentos().filter(QStringLiteral("2024-03-06"));
    EXPECT_EQ(doDia6, (QStringList{QStringLiteral("3|2024-03-06|VENDAS DO DIA|1.00|C|VE"),
                                   QStringLiteral("7|2024-03-06|VENDAS DO DIA|0.50|C|VE")}));

    // Entries follow the salesperson of the line, the total follows the salesperson of the sale.
    // Salesperson 3 has four entries: earned and blocked on the 4th, earned on the 6th and on the
    // 31st.
    const struct
    {
        qint64 cdven, pedido;
        int entradas;
        const char *total;
    } casos[] = {
        {3, 0, 4, "62.28"}, // 101, 102 and 103; not 104, whose salesperson is 7
        {7, 0, 1, "30"},
        {3, 104, 1, "0"},   // his entry of the 6th by his line; the sale is 7's
        {7, 104, 1, "30"},
    };
    for (const auto &k : casos) {
        const ExtratoDeComissao e = c.Consultar({k.cdven, QDate(2024, 3, 1), QDate(2024, 3, 31), k.pedido});
        EXPECT_EQ(e.lancamentos.size(), k.entradas) << k.cdven << " " << k.pedido;
        EXPECT_EQ(e.totalDeVendas, money(k.total)) << k.cdven << " " << k.pedido;
    }
}

// Processar is not called here: Detalhes works from the sales themselves and does not depend on
// entries built beforehand.
TEST_P(ComissoesTest, DetalhesDoDia)
{
    const ComissoesDosVendedores c = comissoes(false);
    const QList<VendaDoDia> d = c.Detalhes(3, QDate(2024, 3, 4), QStringLiteral("D"));
    ASSERT_EQ(d.size(), 1) << "only the sale with an open title";
    EXPECT_EQ(d.first().pedido, 101);
    // The blocked part is 2.1015 × 50 % = 1.05075, shown as 1.05, and the commission itself is
    // rounded to 2.10.
    EXPECT_EQ(d.first().comissao, money("2.10"));
    EXPECT_EQ(d.first().bloqueado, money("1.05"));
    // Kind "C" also takes in sale 102, whose title is settled.
    EXPECT_EQ(c.Detalhes(3, QDate(2024, 3, 4), QStringLiteral("C")).size(), 2);
    // Earned by the lines, sale 101 gives 1.375, shown as 1.38, instead of the 2.10 of its header.
    const QList<VendaDoDia> a = comissoes(true).Detalhes(3, QDate(2024, 3, 4), QStringLiteral("A"));
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a.first().comissao, money("1.38")) << "1.35 + 0.025";
}

// Recibo is static and gets its values ready formatted, so a plain TEST is enough. The positions
// of the lines matter: the screen test reads the salesperson at index 5 as well.
TEST(ReciboDeComissao, Linhas)
{
    const QStringList l = ComissoesDosVendedores::Recibo(QStringLiteral("1,50"), QStringLiteral("003 - JOAO"),
                                                         QStringLiteral("MARCO"), QDate(2024, 3, 20),
                                                         QDateTime(QDate(2024, 3, 25), QTime(10, 0)),
                                                         QStringLiteral("GERENTE"));
    ASSERT_EQ(l.size(), 25);
    // The control characters at both ends belong to the line and are compared too. The blank after
    // \x0e also ends the escape, which would otherwise swallow any hexadecimal digit that
    // followed.
    EXPECT_EQ(l.at(0), QStringLiteral("\x0f\x0e     RECIBO DE COMISSAO R$: 1,50\x12"));
    EXPECT_EQ(l.at(5), QStringLiteral("      Vendedor : 003 - JOAO"));
    // The date shown is the payment's, the 20th, not the 25th passed as the later date and time.
    EXPECT_EQ(l.at(10), QStringLiteral("      Data     : 20/03/2024"));
    EXPECT_EQ(l.at(17), QStringLiteral("      Autorizacao:_____________________    Vendedor:________________________  "));
}

// The consolidated printout read whole: its header, one line per row with
// its kind and wholesale mark, and the five sums, each of its own rows.
TEST(ImpressoDoConsolidado, CabecalhoLinhasESomas)
{
    // Customer and invoice are made from the number, so the text of one row cannot be taken for
    // another's. The amount must be a valid number, as the parsed result is used without a check.
    const auto linha = [](const char *tipo, qint64 numero, int parcela, bool atacado, const char *valor) {
        LinhaConsolidada l;
        l.tipo = QString::fromLatin1(tipo);
        l.numero = numero;
        l.parcela = parcela;
        l.atacado = atacado;
        l.data = QDate(2024, 3, 4);
        l.cliente = QStringLiteral("CLIENTE %1").arg(numero);
        l.nota = QStringLiteral("NF%1").arg(numero);
        l.valor = *Currency::parseInvariant(QString::fromLatin1(valor));
        return l;
    };
    const QList<LinhaConsolidada> linhas{linha("TIT", 50, 1, true, "10"), linha("TIT", 52, 2, false, "8"),
                                         linha("VEN", 101, 1, false, "30"), linha("CHE", 102, 1, true, "0.25")};
    // Both splits of the rows come to 48,25. By kind, the TIT rows give 10 + 8 = 18,00 and VEN
    // with CHE 30 + 0,25 = 30,25; by mark, wholesale gives 10 + 0,25 = 10,25 and the rest 8 + 30 =
    // 38,00.
    const report::Document d =
        MontarConsolidado(linhas, QStringLiteral("003 - JOAO"), QStringLiteral("01/03/2024 - 31/03/2024"))->build();
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_NEAR(d.pages.first().sizeMm.width(), 210, 0.5) << "A4 portrait";
    EXPECT_NEAR(d.pages.first().sizeMm.height(), 297, 0.5);
    const QString texto = d.pages.first().texts().join(u'|');
    for (const QString &esperado :
         {QStringLiteral("PEDIDOS A VISTA E CONTAS RECEBIDAS POR VENDEDOR"), QStringLiteral("VENDEDOR: 003 - JOAO"),
          QStringLiteral("PERÍODO DE: 01/03/2024 - 31/03/2024"),
          QStringLiteral("ST|PED/TIT|Parc|EMIS/BAIXA|NOTA|CLIENTE|VALOR|AT S/n"),
          QStringLiteral("TIT|52|2|04/03/2024|NF52|CLIENTE 52|8,00|N"),
          QStringLiteral("CHE|102|1|04/03/2024|NF102|CLIENTE 102|0,25|S"),
          QStringLiteral("TOTAL GERAL|48,25|CONTAS RECEBIDAS|18,00|PEDIDOS A VISTA|30,25|ATACADO|10,25|NORMAL|38,00")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

// "Consolidado" of salesperson 3 in March: sale 101's cash payment (not the
// one of a type that settles as a title), sale 102's cheque cleared in the
// period (under the sale's date, the 4th, not the clearing's), the write-offs of his customers' titles (a negative balance
// lowers the amount), by number; the period is required.
TEST_P(ComissoesTest, ConsolidadoDeVendasAVistaEContasRecebidas)
{
    Transaction tx(db());
    db().command(QStringLiteral("UPDATE T_VENDAS SET EMPCLI = 1, NRNFVEN_V = 'NF' || CAST(NRVEN_V AS VARCHAR(10))"));
    db().command(QStringLiteral("UPDATE T_CLI SET DECLI = 'CLIENTE CINCO', CLIATAC = 'S' WHERE CDCLI = 5"));
    db().command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, QUITPG) VALUES (91, 'DINHEIRO X', 'N'), "
                                "(92, 'BOLETO X', 'S')"));
    // 30 and 12.03 make up the 42.03 of sale 101, but type 92 has QUITPG 'S', so its part stays
    // out of the list.
    db().command(QStringLiteral("INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, VALOR) VALUES (1, 101, 1, 91, 30), "
                                "(1, 101, 1, 92, 12.03)"));
    // The second cheque clears on 1 April, a day after the period, so its 99 must not appear.
    db().command(QStringLiteral("INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NRVEN, STATUS, DTBAIXA, VALOR) VALUES "
                                "(1, 5, 1, '102', 'Q', ?, 0.25), (1, 5, 1, '102', 'Q', ?, 99)"),
                 {QDateTime(QDate(2024, 3, 10), QTime(11, 0)), QDateTime(QDate(2024, 4, 1), QTime(11, 0))});
    db().command(QStringLiteral("UPDATE T_REC SET VENCLI = 3, EMPCLI = 1, NUMNF = 'NF50' WHERE NRTIT = 50"));
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, CODCLI, EMPCLI, VENCLI, VALTIT, STATIT) "
                                "VALUES (52, 2, 1, 5, 1, 3, 20, 'Q'), (53, 1, 1, 5, 1, 9, 20, 'Q')"));
    // Records a write-off against the title's AUTOCOD, looked up by number, so each number used
    // here has to belong to a single title.
    const auto baixa = [this](int nrtit, const char *valor, const char *saldo, QDate dia) {
        const QVariant titulo = db().scalar(QStringLiteral("SELECT AUTOCOD FROM T_REC WHERE NRTIT = ?"), {nrtit});
        db().command(QStringLiteral("INSERT INTO T_RECB (CODREC, EMPREC, DTBAI, VALOR, SALDO) VALUES (?, 1, ?, ?, ?)"),
                     {titulo, dia.startOfDay(), QString::fromLatin1(valor), QString::fromLatin1(saldo)});
    };
    baixa(50, "10", "0", QDate(2024, 3, 20));
    // The negative balance lowers the amount: 10 − 2 = 8.00. It falls on the last day of the
    // period, which still counts.
    baixa(52, "10", "-2", QDate(2024, 3, 31));
    baixa(53, "20", "0", QDate(2024, 3, 20)); // another salesperson's customer
    tx.commit();

    FiltroConsolidado f;
    f.cdven = 3;
    f.ini = QDate(2024, 3, 1);
    f.fin = QDate(2024, 3, 31);
    const QList<LinhaConsolidada> l = comissoes(false).Consolidado(f);
    QStringList lidas;
    for (const LinhaConsolidada &c : l)
        lidas << QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                     .arg(c.numero)
                     .arg(c.parcela)
                     .arg(c.tipo, c.data.toString(Qt::ISODate), c.valor.toInvariantString(2), c.nota,
                          c.atacado ? QStringLiteral("S") : QStringLiteral("N"));
    // The order is numeric; sorted as text, 101 would come before 50. Title 52 has no invoice
    // number, hence the two blanks before its mark. The "S" in each row comes from CLIATAC of
    // customer 5.
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("50/1 TIT 2024-03-20 10.00 NF50 S"),
                                  QStringLiteral("52/2 TIT 2024-03-31 8.00  S"),
                                  QStringLiteral("101/1 VEN 2024-03-04 30.00 NF101 S"),
                                  QStringLiteral("102/1 CHE 2024-03-04 0.25 NF102 S")}));
    EXPECT_EQ(l.value(0).cliente, QStringLiteral("CLIENTE CINCO"));

    // Title 50 carries order 101 and stays with its payment; title 52 was inserted without an
    // order and drops out.
    f.pedido = 101;
    EXPECT_EQ(comissoes(false).Consolidado(f).size(), 2) << "the order's payment and its own title";
    // The order is still set here, so naming one does not lift the need for a period.
    f.ini = QDate();
    EXPECT_THROW(comissoes(false).Consolidado(f), Error);
}

} // namespace

// TEST_P cases run only when their suite is instantiated; the two plain TEST cases above need
// nothing of the kind.
VX_DB_TEST_SUITE(ComissoesTest);
