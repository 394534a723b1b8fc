/*
 * Releases held orders against a database and reads back what was written to the sale, its lines,
 * its titles and the release log. The release tests follow one path: gravarPedido records an order
 * with three open titles, Abrir reads it, alteracao fills in the changes a user would type, and
 * Concluir rewrites the order and returns the number of the new titles, or throws before writing.
 * The plan split, the credit panel and the discount arithmetic are checked apart, without
 * releasing an order. The fixture's clock dates the orders as well as the titles, so expected due
 * dates can be worked out from it.
 */
#include "sales/orders/cancellation/DesbloqueioDoPedido.h"
#include "sales/orders/recording/GravacaoDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include "core/dm/GravacaoDaVenda.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace vx;
using namespace vx::sales::pedidos;

namespace {

// The shop of the whole-sale tests with condition 20 (three instalments of
// a third at 30, 60 and 90 days), condition 21 (two equal halves at 30
// days) and payment type 5, which splits by the condition and settles on
// payment.
class DesbloqueioTest : public test::ProxiedSaleTest
{
protected:
    void PrepararLoja(Session &s) override
    {
        s.command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30/60/90', 100), "
                                 "(21, '30/30', 100)"));
        // The rows of condition 20 go in out of due order (60, 30, 90), so a plan read without
        // sorting would show in the test of Parcelas. Its percentages add up to exactly 100. The
        // two rows of condition 21 differ in SEQPARC alone, so merging equal rows would lose a
        // title.
        s.command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC, PERCPARC) VALUES "
                                 "(20, 60, 2, 33.3333), (20, 30, 1, 33.3333), (20, 90, 3, 33.3334), "
                                 "(21, 30, 1, 50), (21, 30, 2, 50)"));
        // The two types differ in DUP_POR_PARCCND: with 'P' a release creates titles from the
        // plan, with 'C' it creates none.
        s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, DUP_POR_PARCCND, QUITPG, FORTAXA, ATIVOSN) "
                                 "VALUES (5, 'BOLETO', 'P', 'S', 7, 'S'), (6, 'CARTEIRA', 'C', 'S', 7, 'S')"));
    }

    // The session is a parameter so that a second terminal can release on a connection of its own.
    DesbloqueioDoPedido desbloqueio(Session &s) { return DesbloqueioDoPedido(s, 1, false, m_clock); }

    qint64 gravarPedido()
    {
        // A new idTerminal goes into the order on each call, so two orders recorded by one test do
        // not share it.
        PedidoParaGravar p = test::pedidoDeTeste(m_clock.now());
        p.idTerminal = NovoIdDeVenda();
        return GravarPedido(db(), p, nullptr, m_clock).nrven;
    }

    // Takes the customer from the opened order, so a test that changes nothing else releases it to
    // the same customer. The discount fields are left alone and set by the tests that need them.
    // The panel figures are text with a decimal comma, because the log table keeps them as shown
    // on the screen and is compared with these very strings.
    AlteracaoDoDesbloqueio alteracao(const PedidoADesbloquear &p, qint64 cdfpg, qint64 cdtpg)
    {
        AlteracaoDoDesbloqueio a;
        a.cdcli = p.cdcli;
        a.cdven = 3;
        a.cdfpg = cdfpg;
        a.cdtpg = cdtpg;
        a.obs = QStringLiteral("LIBERADO");
        a.tpent = QStringLiteral("V");
        a.limite = QStringLiteral("1.000,00");
        a.aVencer = QStringLiteral("63,00");
        a.vencidos = QStringLiteral("0,00");
        a.maiorAtraso = QStringLiteral("0");
        a.chequesDevolvidos = QStringLiteral("0,00");
        return a;
    }

    // Values of the order's open titles in SEQTIT order; cancelled ones carry STATIT 'C' and drop
    // out. When nrtit is given it ends with the number on the last row, which speaks for the order
    // because its titles share one number. With no rows it keeps the value it had.
    QList<Currency> titulosAbertos(qint64 nrven, qint64 *nrtit = nullptr)
    {
        QList<Currency> v;
        QSqlQuery q = db().exec(QStringLiteral("SELECT VALTIT, NRTIT FROM T_REC WHERE NRVEN = ? AND EMPVEN = 1 AND "
                                               "STATIT = 'A' ORDER BY SEQTIT"),
                                {nrven});
        while (q.next()) {
            v << Currency::fromVariant(q.value(0));
            if (nrtit)
                *nrtit = q.value(1).toLongLong();
        }
        return v;
    }
};

TEST_P(DesbloqueioTest, ParcelasPeloPlanoComAUltimaLevandoOResto)
{
    const DesbloqueioDoPedido d = desbloqueio(db());
    QList<Currency> valores;
    QList<int> dias;
    for (const ParcelaDoDesbloqueio &p : d.Parcelas(20, money("100"))) {
        valores << p.valor;
        dias << p.dias;
    }
    // 33.3333 % of 100 rounds to 33.33 twice, and the last title takes 100 − 66.66 = 33.34. Its
    // own 33.3334 % would also round to 33.33 and leave the titles a cent short of the sale.
    EXPECT_EQ(valores, (QList<Currency>{money("33.33"), money("33.33"), money("33.34")}));
    EXPECT_EQ(dias, (QList<int>{30, 60, 90})) << "in due order";
    EXPECT_EQ(d.Parcelas(21, money("10.01")).size(), 2) << "two equal plan rows are two titles";
    // Half of 10.01 is 5.005: the first title rounds up to 5.01 and the last gets the 5.00 that
    // remains.
    EXPECT_EQ(d.Parcelas(21, money("10.01")).last().valor, money("5"));
    // An unknown condition gives an empty list and no error, so it falls to Concluir to refuse
    // such a code before it cancels titles.
    EXPECT_TRUE(d.Parcelas(99, money("10")).isEmpty());
}

TEST_P(DesbloqueioTest, ConcluirReescreveOPedidoERefazOsTitulos)
{
    const qint64 nr = gravarPedido();
    // The old number is kept to show that the release cancels those three titles and opens new
    // ones under another number, instead of changing them in place.
    qint64 antigo = 0;
    ASSERT_EQ(titulosAbertos(nr, &antigo).size(), 3);
    const DesbloqueioDoPedido d = desbloqueio(db());
    const PedidoADesbloquear p = d.Abrir(nr);
    EXPECT_EQ(p.totpro, money("70"));
    AlteracaoDoDesbloqueio a = alteracao(p, 20, 5);
    a.vdesc = money("10");
    // The discount is passed both as a value and as a percentage: 10 of 70 is about 14.29 %. The
    // sale falls from 70 to 60, which condition 20 splits into 20, 20 and 20.
    a.pdesc = DesbloqueioDoPedido::PercentualDoValor(p.totpro, a.vdesc);
    const qint64 nrtit = d.Concluir(p, a, QStringLiteral("GERENTE"));
    ASSERT_GT(nrtit, 0);
    EXPECT_NE(nrtit, antigo);
    qint64 lido = 0;
    EXPECT_EQ(titulosAbertos(nr, &lido), (QList<Currency>{money("20"), money("20"), money("20")}));
    EXPECT_EQ(lido, nrtit);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC WHERE NRTIT = ? AND STATIT = 'C' AND OBSTIT = "
                                     "'CANCELADO PELO DESBLOQUEIO DE VENDAS'"),
                      {antigo}),
              3);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nr}), money("60"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"), {nr}).toString(),
              QStringLiteral("V"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_DESB WHERE NRVEN = ? AND USUARIO = 'GERENTE' AND "
                                     "VENCER = '63,00'"),
                      {nr}),
              1);
    // The header's result is the sum of its sold lines' results.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT LR FROM T_VENDAS WHERE NRVEN_V = ?"), {nr}),
              moneyOf(QStringLiteral("SELECT SUM(LR) FROM T_ITSVEN WHERE NRVEN_IV = ? AND ST = 'S'"), {nr}));
    // 101: 2 × 10 at 1/7 off less 2 × 4 of cost.
    const Currency v = money("20") * (Currency::fromInt(1) - money("10") / money("70"));
    // v is about 17.14 after the discount, which leaves about 9.14. Only the cost of the goods
    // comes off here; the next test sets the percentages that reduce the result further.
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT LR FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 101 AND ST = 'S'"),
                      {nr}),
              v - money("8"));
}

// Every column the release writes, on figures that differ from one another:
// the company's cost, federal tax and PIS/COFINS percentages, a tax code
// that pays PIS/COFINS and one that does not, each with its own ICMS, a
// packing cost, another seller, a bearer of the customer's own and none.
TEST_P(DesbloqueioTest, ConcluirGravaCadaColunaComSeusValores)
{
    // portcli is the bearer registered for the customer and codpor the one expected on the titles.
    // With 12 the titles get 12; with 0 they fall back to 7, the FORTAXA of payment type 5.
    struct Caso
    {
        const char *nome;
        int portcli;
        qint64 codpor;
    };
    for (const Caso &caso : {Caso{"portador do cliente", 12, 12}, Caso{"portador do tipo", 0, 7}}) {
        SCOPED_TRACE(caso.nome);
        const qint64 nr = gravarPedido();
        {
            // These figures change after the order was recorded, so the amounts checked further
            // down have to be worked out by the release and cannot be left over from the
            // recording.
            Transaction tx(db());
            db().command(QStringLiteral("UPDATE T_EMP SET CUSTOPER = 10, IMPSTVEN = 4, PISCOFINS = 3 WHERE CDEMP = 1"));
            // The loop comes through here twice; without the delete the second round would insert
            // both codes again.
            db().command(QStringLiteral("DELETE FROM T_CST WHERE CODCST IN ('000', '040')"));
            db().command(QStringLiteral("INSERT INTO T_CST (CODCST, PAGIMP, ICMS_L) VALUES ('000', 'S', 18), "
                                        "('040', 'N', 7)"));
            db().command(QStringLiteral("UPDATE T_ITSVEN SET CODCST_IV = '040' WHERE NRVEN_IV = ? AND CDITEM_IV = 102"),
                         {nr});
            db().command(QStringLiteral("UPDATE T_ITSVEN SET PRECOPIG = 1.5 WHERE NRVEN_IV = ? AND CDITEM_IV = 101"),
                         {nr});
            // 'O' goes against the 'V' that alteracao asks for, so the header check below can tell
            // a kept value from an overwritten one.
            db().command(QStringLiteral("UPDATE T_VENDAS SET TPENT = 'O' WHERE NRVEN_V = ?"), {nr});
            db().command(QStringLiteral("UPDATE T_CLI SET PORTCLI = ? WHERE CDCLI = 5"), {caso.portcli});
            db().command(QStringLiteral("UPDATE T_VENDE SET DEVEN = 'MARIA' WHERE CDVEN = 4"));
            tx.commit();
        }
        const DesbloqueioDoPedido d = desbloqueio(db());
        const PedidoADesbloquear p = d.Abrir(nr);
        AlteracaoDoDesbloqueio a = alteracao(p, 20, 5);
        // Replaces the helper's seller 3. The 4 has to reach the lines, the header and the VENCLI
        // of the titles.
        a.cdven = 4;
        a.vdesc = money("14"); // 20 % of 70
        a.pdesc = DesbloqueioDoPedido::PercentualDoValor(p.totpro, a.vdesc);
        const qint64 nrtit = d.Concluir(p, a, QStringLiteral("GERENTE"));
        ASSERT_GT(nrtit, 0);

        // Turns a result set into text, columns joined by | and rows by line breaks, so that one
        // comparison covers them. A column is shown as money with two decimals when it arrives as
        // a double or when its alias starts with _; the alias marks amounts that a driver may
        // return under another type. Numbers and strings are trimmed, so padding does not count as
        // a difference.
        const auto linha = [this](const QString &sql, const QVariantList &valores) {
            QStringList l;
            QSqlQuery q = db().exec(sql, valores);
            while (q.next()) {
                QStringList c;
                for (int k = 0; k < q.record().count(); ++k) {
                    const QVariant v = q.value(k);
                    const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
                                        || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::QString;
                    c << (v.typeId() == QMetaType::Double || q.record().fieldName(k).startsWith(u'_')
                              ? Currency::fromVariant(v).toString(2)
                              : (numero ? v.toString().trimmed() : v.toString()));
                }
                l << c.join(u'|');
            }
            return l.join(u'\n').toStdString();
        };
        // 101: 2 × 10 at 20 % off is 16: cost 1,60, federal 0,64, PIS/COFINS
        // 0,48, ICMS 2,88; result 16 − (2 × 4 + 1,5 × 0,8) − 5,60 = 1,20.
        // 102: 1 × 20 off is 16: no PIS/COFINS, ICMS at 7 %.
        EXPECT_EQ(linha(QStringLiteral("SELECT CDITEM_IV, CDVEN_IV, PERDES_IV AS _P, CUSTOP AS _C, TRIBFED AS _T, "
                                       "PISCOFINS AS _PC, ICMS AS _I FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = 1 AND "
                                       "ST = 'S' AND CDITEM_IV IN (101, 102) ORDER BY CDITEM_IV"),
                        {nr}),
                  "101|4|20,00|1,60|0,64|0,48|2,88\n102|4|20,00|1,60|0,64|0,00|1,12");
        // The 5,60 taken off is 1,60 + 0,64 + 0,48 + 2,88, the four amounts just compared. The
        // packing cost shrinks with the discount too, from 1,5 to 1,2.
        EXPECT_EQ(moneyOf(QStringLiteral("SELECT LR FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 101"), {nr}),
                  money("1.2"));
        EXPECT_EQ(linha(QStringLiteral("SELECT CDVEN_V, TPENT, CODUSU_V, OBSVEN_V, VDESC_V AS _V, TOTVEN_V AS _T FROM "
                                       "T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1"),
                        {nr}),
                  "4|O|GERENTE|LIBERADO|14,00|56,00")
            << "a delivered order keeps its delivery kind";
        EXPECT_EQ(linha(QStringLiteral("SELECT CDEMP, CDCLI, LIMITE, VENCER, VENCIDO, MAIORATRZ, CHDEV, USUARIO, "
                                       "EMPVEN, EMPCLI FROM T_DESB WHERE NRVEN = ?"),
                        {nr}),
                  "1|5|1.000,00|63,00|0,00|0|0,00|GERENTE|1|1");
        // One expected title, with its columns in the order of the SELECT below. QString::arg
        // fills the lowest marker still left, so the calls must follow the numbering: sequence,
        // bearer, value, original value, and then both dates together.
        const QString titulo = QStringLiteral("%1|1|5|%2|%3|%4|5|1|100|GERENTE|PEDIDO DESBLOQUEADO POR GERENTE|4|VE|1|"
                                              "%5|%6|0,33|2,00");
        const QString hoje = m_clock.now().date().toString(u"dd/MM/yyyy");
        QStringList esperados;
        int seq = 0;
        // 70 less 14 is 56. A third of it rounds to 18,67 twice, and the last title takes 56 −
        // 37,34 = 18,66. The due dates count from the day of the release.
        for (const auto &[dias, valor] : {std::pair{30, "18,67"}, std::pair{60, "18,67"}, std::pair{90, "18,66"}})
            esperados << titulo.arg(++seq)
                             .arg(caso.codpor)
                             .arg(QString::fromLatin1(valor))
                             .arg(QString::fromLatin1(valor))
                             .arg(hoje, m_clock.now().date().addDays(dias).toString(u"dd/MM/yyyy"));
        QStringList lidos;
        QSqlQuery q = db().exec(QStringLiteral("SELECT SEQTIT, CODEMP, CODCLI, CODPOR, VALTIT, VALTITORIG, CDTPG, EMPCLI, "
                                               "CODRED, USUSTA, OBSTIT, VENCLI, GERADOPOR, EMPVEN, DTREG, VENTIT, JURDIA, "
                                               "MULVEN, NRTIT FROM T_REC WHERE NRVEN = ? AND STATIT = 'A' ORDER BY SEQTIT"),
                                {nr});
        while (q.next()) {
            // The title number is not known beforehand, so it is compared with what Concluir
            // returned and left out of the text; that is why the loop below stops before column
            // 18.
            EXPECT_EQ(q.value(18).toLongLong(), nrtit);
            QStringList c;
            for (int k = 0; k < 18; ++k) {
                // Amounts and dates are brought to one format here, so the comparison does not
                // depend on the type in which the driver returns them.
                if (k == 4 || k == 5 || k == 16 || k == 17)
                    c << Currency::fromVariant(q.value(k)).toString(2);
                else if (k == 14 || k == 15)
                    c << procedures::sql::dateTime(q.value(k)).date().toString(u"dd/MM/yyyy");
                else
                    c << q.value(k).toString().trimmed();
            }
            lidos << c.join(u'|');
        }
        q.finish();
        EXPECT_EQ(lidos.join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
    }
}

TEST_P(DesbloqueioTest, TipoQueNaoDivideDeixaOsTitulosCancelados)
{
    const qint64 nr = gravarPedido();
    const DesbloqueioDoPedido d = desbloqueio(db());
    const PedidoADesbloquear p = d.Abrir(nr);
    // The condition is 20 again, so the payment type alone changes the outcome. A return of 0
    // means that no title was created, not that the release failed: the old titles are cancelled
    // all the same.
    EXPECT_EQ(d.Concluir(p, alteracao(p, 20, 6), QStringLiteral("GERENTE")), 0);
    EXPECT_TRUE(titulosAbertos(nr).isEmpty());
}

TEST_P(DesbloqueioTest, TituloRecebidoOuPedidoSemProdutosRecusam)
{
    const qint64 nr = gravarPedido();
    // An amount of 1 received on one title out of three is enough to refuse the whole release. The
    // other two must stay open as well, and the log must get no row.
    db().command(QStringLiteral("UPDATE T_REC SET PCTIT = 1 WHERE NRVEN = ? AND SEQTIT = 2"), {nr});
    const DesbloqueioDoPedido d = desbloqueio(db());
    const PedidoADesbloquear p = d.Abrir(nr);
    EXPECT_THROW(d.Concluir(p, alteracao(p, 20, 5), QStringLiteral("GERENTE")), Error);
    EXPECT_EQ(titulosAbertos(nr).size(), 3) << "nothing was written";
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_DESB")), 0);
    PedidoADesbloquear vazio = p;
    vazio.totpro = Currency();
    EXPECT_THROW(d.Concluir(vazio, alteracao(p, 20, 5), QStringLiteral("GERENTE")), Error);
}

// A code typed in place of the order's own that names no customer, seller,
// payment form or payment type stops the release before anything is
// written: the sale's titles are not cancelled for a plan that gives none,
// nor the order handed to no one.
TEST_P(DesbloqueioTest, CodigoDigitadoSemCadastroNaoDesbloqueia)
{
    const qint64 nr = gravarPedido();
    const DesbloqueioDoPedido d = desbloqueio(db());
    const PedidoADesbloquear p = d.Abrir(nr);
    struct Caso
    {
        const char *nome;
        // A pointer to member lets one loop put the wrong code into a different field each time.
        qint64 AlteracaoDoDesbloqueio::*campo;
        qint64 codigo;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"cliente", &AlteracaoDoDesbloqueio::cdcli, 9999, "Cliente 9999 não cadastrado!"},
        {"vendedor", &AlteracaoDoDesbloqueio::cdven, 999, "Vendedor 999 não cadastrado!"},
        {"condição", &AlteracaoDoDesbloqueio::cdfpg, 99, "Condição de pagamento 99 não cadastrada!"},
        {"tipo", &AlteracaoDoDesbloqueio::cdtpg, 98, "Tipo de pagamento 98 não cadastrado!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round starts from valid changes and spoils one field, so the message can be traced
        // to that field. p is opened once and reused, which works because a refused release leaves
        // the order as it was.
        AlteracaoDoDesbloqueio a = alteracao(p, 20, 5);
        a.*c.campo = c.codigo;
        try {
            d.Concluir(p, a, QStringLiteral("GERENTE"));
            // ADD_FAILURE records the failure and does not throw an Error, so the catch below
            // cannot swallow it.
            ADD_FAILURE() << "released with an unregistered code";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(titulosAbertos(nr).size(), 3) << "the sale's titles stay";
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_DESB")), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT CDCLI_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nr}).toLongLong(),
                  p.cdcli);
    }
    // The registered codes release it.
    EXPECT_GT(d.Concluir(p, alteracao(p, 21, 5), QStringLiteral("GERENTE")), 0);
    EXPECT_EQ(titulosAbertos(nr).size(), 2);
}

TEST_P(DesbloqueioTest, DoisTerminaisDesbloqueandoTemNumerosDiferentes)
{
    // Both orders are recorded before the first terminal opens its transaction, so the second
    // connection can see order b.
    const qint64 a = gravarPedido(), b = gravarPedido();
    qint64 na = 0, nb = 0;
    if (isPostgres()) {
        // The first terminal holds its transaction open while the second
        // releases: the second waits for the counter, not for a MAX + 1.
        Transaction tx(db());
        const DesbloqueioDoPedido da = desbloqueio(db());
        const PedidoADesbloquear pa = da.Abrir(a);
        // Concluir runs inside the outer transaction, so the counter stays locked after it
        // returns, until tx.commit().
        na = da.Concluir(pa, alteracao(pa, 20, 5), QStringLiteral("T1"));
        QString erro;
        std::atomic<bool> terminou{false};
        // An exception that left the thread's function would end the whole program, so its text is
        // kept in erro and checked after the join. nb and erro are plain variables because the
        // main thread reads them after join(); terminou is read while the thread still runs and
        // has to be atomic.
        std::thread segundo([&] {
            try {
                // A connection belongs to the thread that opens it.
                std::unique_ptr<Session> outro = openSession();
                const DesbloqueioDoPedido db2 = desbloqueio(*outro);
                const PedidoADesbloquear pb = db2.Abrir(b);
                nb = db2.Concluir(pb, alteracao(pb, 21, 5), QStringLiteral("T2"));
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
            terminou = true;
        });
        const bool esperou = test::AlguemEsperaPelaTrava(db(), [&] { return terminou.load(); });
        // This has to be an EXPECT: an ASSERT would return with the thread still joinable, and
        // destroying it in that state ends the program.
        EXPECT_TRUE(esperou || terminou) << "the second terminal neither waited for the counter nor ended";
        // The commit must come before the join. The second terminal may be waiting for the lock
        // that this transaction holds, and joining first would leave both waiting for each other.
        tx.commit();
        segundo.join();
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    } else {
        std::unique_ptr<Session> outro = openSession();
        const DesbloqueioDoPedido da = desbloqueio(db());
        const PedidoADesbloquear pa = da.Abrir(a);
        na = da.Concluir(pa, alteracao(pa, 20, 5), QStringLiteral("T1"));
        const DesbloqueioDoPedido db2 = desbloqueio(*outro);
        const PedidoADesbloquear pb = db2.Abrir(b);
        nb = db2.Concluir(pb, alteracao(pb, 21, 5), QStringLiteral("T2"));
    }
    EXPECT_GT(na, 0);
    EXPECT_GT(nb, 0);
    EXPECT_NE(na, nb);
    // The titles of one release share a number and the original ones are cancelled, so two
    // releases leave exactly two numbers among the open titles.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT NRTIT) FROM T_REC WHERE STATIT = 'A'")), 2);
}

TEST_P(DesbloqueioTest, PainelPorClienteEEmpresaComOVencimentoDeHojeEmDia)
{
    const QDateTime hoje = QDateTime(m_clock.now().date(), QTime(0, 0));
    db().command(QStringLiteral("UPDATE T_CLI SET LMTCREDCLI = 500 WHERE CDCLI = 5"));
    // Title 900 gives the panel its figures: 40 due today plus 25 in ten days is 65 to fall due,
    // and 30 with 10 received leaves 20 overdue. 901 has a customer of company 2 and 902 is
    // cancelled. Both are thirty days late, so letting either in would also raise the longest
    // delay from 3 to 30.
    db().command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, CODCLI, EMPCLI, VALTIT, PCTIT, STATIT, VENTIT) "
                                "VALUES (900, 1, 1, 5, 1, 40, 0, 'A', ?), (900, 2, 1, 5, 1, 30, 10, 'A', ?), "
                                "(900, 3, 1, 5, 1, 25, 0, 'A', ?), (901, 1, 1, 5, 2, 99, 0, 'A', ?), "
                                "(902, 1, 1, 5, 1, 77, 0, 'C', ?)"),
                 {hoje, hoje.addDays(-3), hoje.addDays(10), hoje.addDays(-30), hoje.addDays(-30)});
    db().command(QStringLiteral("INSERT INTO T_CHEQUES (CDCLI, EMPCLI, VALOR, STATUS) VALUES (5, 1, 12, 'D'), "
                                "(5, 1, 8, 'A'), (5, 2, 100, 'D')"));
    // Order 700 is held (RESTRINGE_V 'S') and gives the 15 pending. 701 is not held but still
    // counts in the sales total and is the earliest order. 702 is cancelled and counts in neither.
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, RESTRINGE_V, "
                                "TOTVEN_V, EMISVEN_V) VALUES (700, 1, 5, 1, 'A', 'S', 15, ?), "
                                "(701, 1, 5, 1, 'A', 'N', 15, ?), (702, 1, 5, 1, 'C', 'S', 99, ?)"),
                 {hoje, hoje.addDays(-5), hoje});
    const CreditoDoDesbloqueio c = desbloqueio(db()).Painel(5, 1);
    EXPECT_EQ(c.aVencer, money("65")) << "due today counts as to fall due";
    EXPECT_EQ(c.vencidos, money("20")) << "what is left of the title three days late";
    EXPECT_EQ(c.maiorAtraso, 3);
    EXPECT_EQ(c.ultimoVencimento, hoje.date().addDays(10));
    EXPECT_EQ(c.pendentes, money("15"));
    EXPECT_EQ(c.chequesDevolvidos, money("12"));
    EXPECT_EQ(c.chequesAbertos, money("8"));
    EXPECT_EQ(c.totalDeVendas, money("30")) << "two orders of 15 are 30, not one distinct total";
    // 65 to fall due, 20 overdue, 15 pending, 12 in returned cheques and 8 in open ones make 120,
    // and the limit of 500 leaves 380.
    EXPECT_EQ(c.usado(), money("120"));
    EXPECT_EQ(c.disponivel(), money("380"));
    EXPECT_EQ(c.primeiroPedido, hoje.date().addDays(-5));
}

TEST(DescontoDoDesbloqueio, ValorEPercentual)
{
    const auto m = [](const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); };
    EXPECT_EQ(DesbloqueioDoPedido::PercentualDoValor(m("70"), m("7")), m("10"));
    // A sale of zero gives 0 % instead of a division by zero.
    EXPECT_EQ(DesbloqueioDoPedido::PercentualDoValor(Currency(), m("7")), Currency());
    struct Caso
    {
        const char *pdesc, *vdescAtual, *esperado;
    };
    // 10 % of 70 is 7. A current value within a cent of that is kept, so 7.01 stays, while 7.02 is
    // two cents away and gives way to 7. 3.333 % of 70 is 2.3331, which is rounded to 2.33.
    for (const Caso &c : {Caso{"10", "7", "7"}, Caso{"10", "7.01", "7.01"}, Caso{"10", "7.02", "7"},
                          Caso{"3.333", "0", "2.33"}}) {
        SCOPED_TRACE(c.pdesc);
        EXPECT_EQ(DesbloqueioDoPedido::ValorDoPercentual(m("70"), m(c.pdesc), m(c.vdescAtual)), m(c.esperado));
    }
    // 70 − 2.3331 is 67.6669, rounded to cents.
    EXPECT_EQ(DesbloqueioDoPedido::TotalDaVenda(m("70"), m("2.3331")), m("67.67"));
}

} // namespace

VX_DB_TEST_SUITE(DesbloqueioTest);
