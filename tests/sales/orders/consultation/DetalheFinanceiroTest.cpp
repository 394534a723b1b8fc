#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "sales/orders/consultation/DetalheFinanceiro.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/RelogiosDeTeste.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using namespace vx::sales::consulta;

namespace vx::test {
namespace {

Currency dinheiro(const char *texto)
{
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

// Customer 5, whose rows name customer company 1 or 2: all of them are
// his; customer 6 holds rows that must never show.
class DetalheFinanceiroTest : public BancoAtualizadoTest
{
protected:
    void titulo(int nrtit, int cdcli, int empcli, const char *status, QDate vencimento, const char *valor,
                const char *pago, const char *juros, const char *multa)
    {
        db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, EMPVEN, NRVEN, STATIT, DTREG, VENTIT, VALTIT, "
                     "PCTIT, JURDIA, MULVEN, NUMNF) VALUES (?, 1, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {nrtit, cdcli, empcli, nrtit + 1000, QString::fromLatin1(status),
                      QDateTime(QDate(2026, 1, 5), QTime(9, 0)), vencimento.startOfDay(),
                      dinheiro(valor).toInvariantString(), dinheiro(pago).toInvariantString(),
                      dinheiro(juros).toInvariantString(), dinheiro(multa).toInvariantString(), u"NF%1"_s.arg(nrtit)});
    }

    RelogioFixo relogio{QDateTime(QDate(2026, 3, 10), QTime(14, 30))};
};

struct TituloEsperado
{
    int nrtit;
    int dias;
    const char *corrigido;
};

// Due today is still to fall due; overdue titles carry the whole fine and
// a day's interest per day; the customer's titles under either customer
// company show; paid titles and other customers' never show.
TEST_P(DetalheFinanceiroTest, TitulosAVencerEVencidosComJurosEMulta)
{
    titulo(1, 5, 1, "A", QDate(2026, 3, 10), "100", "0", "1", "2");     // due today
    titulo(2, 5, 1, "A", QDate(2026, 3, 9), "100", "10", "1", "2");     // one day overdue, 10 paid
    titulo(3, 5, 1, "A", QDate(2026, 3, 20), "50", "0", "1", "2");      // future
    titulo(4, 5, 1, "A", QDate(2026, 2, 28), "33.33", "0", "0.333", "2"); // ten days overdue
    titulo(5, 5, 2, "A", QDate(2026, 3, 1), "70", "0", "0", "0");       // under customer company 2
    titulo(6, 5, 1, "Q", QDate(2026, 3, 1), "80", "80", "0", "0");      // settled
    titulo(7, 6, 1, "A", QDate(2026, 3, 1), "90", "0", "0", "0");       // another customer
    const DetalheFinanceiro d(db(), relogio);

    struct Caso
    {
        const char *nome;
        QList<TituloDoCliente> lidos;
        QList<TituloEsperado> esperados;
    };
    const QList<Caso> casos = {
        {"a vencer", d.TitulosAVencer(5), {{3, 0, "50"}, {1, 0, "100"}}},
        // 1 + 2 + 100 - 10; 33,33 x 0,333% x 10 + 33,33 x 2% + 33,33 = 35,1066;
        // title 5 names customer company 2.
        {"vencidos", d.TitulosVencidos(5), {{2, 1, "93"}, {5, 9, "70"}, {4, 10, "35.11"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(c.lidos.size(), c.esperados.size());
        for (int i = 0; i < c.lidos.size(); ++i) {
            EXPECT_EQ(c.lidos[i].nrtit, c.esperados[i].nrtit);
            EXPECT_EQ(c.lidos[i].dias, c.esperados[i].dias);
            EXPECT_EQ(c.lidos[i].corrigido, dinheiro(c.esperados[i].corrigido));
            EXPECT_EQ(c.lidos[i].pedido, c.esperados[i].nrtit + 1000);
            EXPECT_EQ(c.lidos[i].nota, u"NF%1"_s.arg(c.esperados[i].nrtit));
        }
    }
    EXPECT_EQ(casos[1].lidos[0].porConta, dinheiro("10"));
    EXPECT_EQ(casos[1].lidos[0].vencimento, QDate(2026, 3, 9));
    EXPECT_EQ(casos[1].lidos[0].emissao, QDate(2026, 1, 5));
}

TEST_P(DetalheFinanceiroTest, ChequesAbertosEDevolvidosPorVencimento)
{
    const auto cheque = [this](const char *nr, int empcli, const char *status, QDate vencto, const char *valor) {
        db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NRCHEQUE, BANCO, EMISSAO, VENCTO, VALOR, PGCONTA, "
                     "STATUS) VALUES (1, 5, ?, ?, '341', ?, ?, ?, 0, ?)"_s,
                     {empcli, QString::fromLatin1(nr), QDate(2026, 2, 1).startOfDay(), vencto.startOfDay(),
                      dinheiro(valor).toInvariantString(), QString::fromLatin1(status)});
    };
    cheque("000020", 1, "A", QDate(2026, 4, 1), "20");
    cheque("000010", 1, "D", QDate(2026, 3, 5), "10");
    cheque("000030", 1, "Q", QDate(2026, 3, 1), "30"); // settled
    cheque("000040", 2, "A", QDate(2026, 3, 1), "40"); // the customer's, under customer company 2
    const QList<ChequeDoCliente> l = DetalheFinanceiro(db(), relogio).Cheques(5);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].cheque, u"000040"_s) << "the customer's, under customer company 2";
    EXPECT_EQ(l[0].dias, 9);
    EXPECT_EQ(l[1].cheque, u"000010"_s);
    EXPECT_TRUE(l[1].devolvido);
    EXPECT_EQ(l[1].dias, 5);
    EXPECT_EQ(l[1].banco, u"341"_s);
    EXPECT_EQ(l[2].cheque, u"000020"_s);
    EXPECT_FALSE(l[2].devolvido);
    EXPECT_EQ(l[2].dias, 0) << "not yet due";
    EXPECT_EQ(l[2].valor, dinheiro("20"));
}

// A held order leaves the list when a live title of that order (number and
// company) exists; a title of the same number in another company or a
// cancelled one does not hide it.
TEST_P(DetalheFinanceiroTest, PendenciasSaoOsPedidosRetidosSemTitulo)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, '30/60/90')"_s);
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'JOAO')"_s);
    const auto pedido = [this](int nrven, int cdemp, int empcli, const char *status, const char *restringe) {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, RESTRINGE_V, EMISVEN_V, "
                     "TOTVEN_V, CDFPG_V, CDVEN_V) VALUES (?, ?, 5, ?, ?, ?, ?, ?, 20, 3)"_s,
                     {nrven, cdemp, empcli, QString::fromLatin1(status), QString::fromLatin1(restringe),
                      QDate(2026, 3, 1).startOfDay(), u"%1.50"_s.arg(nrven)});
    };
    const auto tituloDe = [this](int nrven, int empven, const char *status) {
        db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, NRVEN, EMPVEN, STATIT, VALTIT) "
                     "VALUES (?, 1, 5, 1, ?, ?, ?, 10)"_s,
                     {nrven, nrven, empven, QString::fromLatin1(status)});
    };
    pedido(700, 1, 1, "A", "S"); // a title of 700 in company 2 only
    tituloDe(700, 2, "A");
    pedido(701, 1, 1, "A", "S"); // its title was cancelled
    tituloDe(701, 1, "C");
    pedido(702, 1, 1, "A", "S"); // already titled
    tituloDe(702, 1, "A");
    pedido(703, 2, 1, "A", "S"); // another store's order of the customer
    pedido(704, 1, 1, "E", "S"); // effective
    pedido(705, 1, 1, "A", "N"); // not held
    pedido(706, 1, 2, "A", "S"); // the customer's, under customer company 2
    const QList<PedidoPendente> l = DetalheFinanceiro(db(), relogio).Pendencias(5);
    QList<std::pair<qint64, qint64>> chaves;
    for (const PedidoPendente &p : l)
        chaves << std::pair{p.pedido, p.empresa};
    const QList<std::pair<qint64, qint64>> esperadas{{706, 1}, {703, 2}, {701, 1}, {700, 1}};
    EXPECT_EQ(chaves, esperadas);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[1].formaDePagamento, u"30/60/90"_s);
    EXPECT_EQ(l[1].vendedor, u"JOAO"_s);
    EXPECT_EQ(l[1].valor, dinheiro("703.50"));
    EXPECT_EQ(l[1].emissao, QDate(2026, 3, 1));
}

TEST_P(DetalheFinanceiroTest, SaldoMostraOsDezPrimeirosLancamentos)
{
    // Dates falling while the entries rise: the order is the entry number's.
    for (int i = 1; i <= 12; ++i)
        db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, DATAPG, HISTO, VALOR, STATUS) "
                     "VALUES (1, 5, 1, ?, ?, ?, ?)"_s,
                     {QDate(2026, 3, 1).addDays(-i).startOfDay(), u"LANC %1"_s.arg(i), u"%1.00"_s.arg(i),
                      i % 3 == 0 ? u"D"_s : u"C"_s});
    db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, HISTO, VALOR, STATUS) VALUES (1, 5, 2, 'OUTRA', 1, 'C')"_s);
    const QList<LancamentoDeSaldo> l = DetalheFinanceiro(db(), relogio).Saldos(5);
    ASSERT_EQ(l.size(), 10);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].historico, u"LANC %1"_s.arg(i + 1));
        EXPECT_EQ(l[i].debito(), (i + 1) % 3 == 0);
    }
    EXPECT_EQ(l[0].valor, dinheiro("1"));
    EXPECT_EQ(l[0].data, QDate(2026, 2, 28));
}

// The customer's entries under either customer company take their place
// by entry number: the first one, under company 2, leads the ten; another
// customer's never shows.
TEST_P(DetalheFinanceiroTest, SaldoDeQualquerEmpresaDoClientePeloNumeroDoLancamento)
{
    db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, DATAPG, HISTO, VALOR, STATUS) VALUES "
                 "(1, 5, 2, ?, 'NA LOJA DOIS', 7.25, 'D')"_s,
                 {QDate(2026, 1, 2).startOfDay()});
    db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, HISTO, VALOR, STATUS) VALUES (1, 6, 1, 'OUTRO', 3, 'C')"_s);
    for (int i = 1; i <= 10; ++i)
        db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, HISTO, VALOR, STATUS) VALUES (1, 5, 1, ?, ?, 'C')"_s,
                     {u"LANC %1"_s.arg(i), i});
    const QList<LancamentoDeSaldo> l = DetalheFinanceiro(db(), relogio).Saldos(5);
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[0].historico, u"NA LOJA DOIS"_s);
    EXPECT_EQ(l[0].valor, dinheiro("7.25"));
    EXPECT_TRUE(l[0].debito());
    EXPECT_EQ(l[0].data, QDate(2026, 1, 2));
    EXPECT_EQ(l[9].historico, u"LANC 9"_s);
}

VX_DB_TEST_SUITE(DetalheFinanceiroTest);

} // namespace
} // namespace vx::test
