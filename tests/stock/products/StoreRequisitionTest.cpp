#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/Disponibilidade.h"
#include "stock/inventory/RequisicoesDeLojas.h"
#include "stock/inventory/ReservasDeProdutos.h"
#include "stock/inventory/Transferencias.h"
#include "tests/stock/products/InventoryFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::LinhaRequisitada;
using stock::MudancaDaRequisicao;

// Store 2 asks store 1 (flour 10 and cake 5 there) for goods.
class StoreRequisitionTest : public InventoryDbTest
{
protected:
    static LinhaRequisitada linha(qint64 cditem, const char *qtde)
    {
        LinhaRequisitada l;
        l.cditem = cditem;
        l.empitem = 1;
        l.deitem = cditem == 10 ? u"FARINHA"_s : u"BOLO"_s;
        l.undven = u"UN"_s;
        l.saldo = cditem == 10 ? c("10") : c("5");
        l.qtdesol = c(qtde);
        return l;
    }
    static stock::NovaRequisicao requisicao(const QList<LinhaRequisitada> &linhas)
    {
        return {1, 2, u"MARIA"_s, u"urgente"_s, linhas};
    }
    // "cditem qtdesol qtde st" of a requisition's lines, in their order.
    QStringList linhas(qint64 nrven)
    {
        QSqlQuery q = db().exec(u"SELECT CDITEM, QTDESOL, QTDE, ST, OBS, CDEMP, EMPVEN FROM T_REQVEN WHERE NRVEN = ? "
                                "ORDER BY AUTOCOD"_s,
                                {nrven});
        QStringList r;
        while (q.next())
            r << u"%1 %2 %3 %4 %5 %6>%7"_s.arg(q.value(0).toString(),
                                             Currency::fromVariant(q.value(1)).toInvariantString(2),
                                             Currency::fromVariant(q.value(2)).toInvariantString(2),
                                             q.value(3).toString(), q.value(4).toString(), q.value(6).toString(),
                                             q.value(5).toString());
        return r;
    }
    stock::LinhaDeRequisicao listada(qint64 nrven, qint64 cditem)
    {
        stock::FiltroDeRequisicoes f;
        f.canceladas = f.baixadas = true;
        for (const auto &l : stock::ListarRequisicoes(db(), f))
            if (l.nrven == nrven && l.cditem == cditem)
                return l;
        ADD_FAILURE() << "line not listed";
        return {};
    }
    stock::NovaReserva reserva(const char *qtde, qint64 cditem = 10)
    {
        stock::LinhaReservada l;
        l.cditem = cditem;
        l.empitem = 1;
        l.deitem = u"FARINHA"_s;
        l.undven = u"UN"_s;
        l.qtde = c(qtde);
        l.sldloc = c("10");
        return {1, u"2"_s, u"JOAO"_s, u"MARIA"_s, u"PARA A LOJA 2"_s, {l}};
    }
    // Runs `gravar` on `estacoes` sessions at once: the numbers they got, sorted.
    template<typename Gravar>
    QList<qint64> aoMesmoTempo(int estacoes, Gravar gravar)
    {
        QList<qint64> numeros(estacoes);
        std::vector<std::thread> t;
        for (int e = 0; e < estacoes; ++e)
            t.emplace_back([&, e] {
                auto s = openSession();
                try {
                    numeros[e] = gravar(*s, e);
                } catch (const Error &err) {
                    ADD_FAILURE() << err.message().toStdString();
                }
            });
        for (auto &x : t)
            x.join();
        std::sort(numeros.begin(), numeros.end());
        return numeros;
    }
};

TEST_P(StoreRequisitionTest, TheRoadFromRequisitionToTransferAndReceipt)
{
    const auto g = stock::GravarRequisicao(db(), requisicao({linha(10, "6"), linha(20, "2")}), relogio);
    ASSERT_LT(g.numero, 0);
    EXPECT_TRUE(g.cortes.isEmpty());
    EXPECT_EQ(linhas(g.numero), (QStringList{u"10 6.00 0.00 A URGENTE 2>1"_s, u"20 2.00 0.00 A URGENTE 2>1"_s}));
    // Saving moves no stock.
    EXPECT_EQ(movimentosNoTotal(), 0);
    EXPECT_EQ(saldo(1, 10), c("10"));

    // Store 1 imports the requisition into a transfer and sends it.
    const auto importada = stock::LinhasDaRequisicao(db(), g.numero, 2, 1, relogio);
    ASSERT_EQ(importada.linhas.size(), 2);
    stock::NovaTransferencia t;
    t.origem = 1;
    t.destino = 2;
    t.nrReq = g.numero;
    t.empReq = 2;
    t.linhas = importada.linhas;
    t.linhas[1].qtde = c("1"); // one cake only
    const qint64 n = stock::ConcluirTransferencia(db(), t, {1, u"JOAO"_s, u"JOAO"_s, u"LOJA1"_s, u"PC1"_s}, relogio);
    EXPECT_EQ(linhas(g.numero), (QStringList{u"10 6.00 6.00 B URGENTE 2>1"_s, u"20 2.00 1.00 A URGENTE 2>1"_s}));
    // What is on its way is held at store 1.
    EXPECT_EQ(stock::SaldoDisponivel(db(), 1, 10, 1), c("4"));
    stock::AceitarTransferencia(db(), n, {}, {2, u"MARIA"_s, u"MARIA"_s, u"LOJA2"_s, u"PC2"_s}, relogio);
    EXPECT_EQ(saldo(1, 10), c("4"));
    EXPECT_EQ(saldo(2, 10), c("9"));
    EXPECT_EQ(saldo(1, 20), c("4"));
    EXPECT_EQ(stock::SaldoDisponivel(db(), 1, 10, 1), c("4"));

    // The open cake line is closed by hand: the served flour line keeps its
    // status and user.
    EXPECT_EQ(stock::MudarRequisicao(db(), MudancaDaRequisicao::Baixar, listada(g.numero, 20), true, 2, u"ANA"_s), 1);
    EXPECT_EQ(linhas(g.numero), (QStringList{u"10 6.00 6.00 B URGENTE 2>1"_s, u"20 2.00 1.00 B URGENTE 2>1"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN WHERE NRVEN = ? AND USUALT = 'ANA'"_s, {g.numero}), 1);
}

TEST_P(StoreRequisitionTest, TheSaveCutsEachLineToWhatIsAvailableAfterReservations)
{
    // Store 1 holds 7 flour for store 2 and all its cake; a cancelled and a
    // settled reservation no longer count.
    ASSERT_EQ(stock::GravarReservas(db(), reserva("7"), relogio).gravadas.size(), 1);
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, EMPSOLIC, QTDE, ST) VALUES (10, 1, 1, 2, 50, 'C'), "
                 "(10, 1, 1, 2, 50, 'Q'), (20, 1, 1, 2, 5, 'A')"_s);
    EXPECT_EQ(stock::SaldoDisponivel(db(), 1, 10, 1), c("3"));
    // The requester's availability is not touched by what is held for it.
    EXPECT_EQ(stock::SaldoDisponivel(db(), 2, 10, 1), c("3"));
    const auto g = stock::GravarRequisicao(db(), requisicao({linha(10, "6"), linha(20, "2"), linha(10, "1")}), relogio);
    ASSERT_EQ(g.cortes.size(), 2);
    EXPECT_EQ(g.cortes.at(0).disponivel, c("3"));
    EXPECT_TRUE(g.cortes.at(0).mensagem.contains(u"Qtde Solicitada: 6"_s)) << g.cortes.at(0).mensagem.toStdString();
    EXPECT_TRUE(g.cortes.at(0).mensagem.contains(u"Qtde Disponível: 3"_s)) << g.cortes.at(0).mensagem.toStdString();
    EXPECT_EQ(g.cortes.at(1).disponivel, Currency());
    // The cake is gone (nothing available), the repeated flour too.
    EXPECT_EQ(linhas(g.numero), (QStringList{u"10 3.00 0.00 A URGENTE 2>1"_s}));
    // With nothing left nothing is written and no number is used.
    const auto vazia = stock::GravarRequisicao(db(), requisicao({linha(20, "1")}), relogio);
    EXPECT_EQ(vazia.numero, 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN"_s), 1);
}

TEST_P(StoreRequisitionTest, NumbersStayUniqueWhenStationsSaveAtOnce)
{
    // An older database: the counter goes on below its lowest number.
    db().command(u"INSERT INTO T_REQVEN (NRVEN, EMPVEN, CDEMP, CDITEM, EMPITEM, QTDESOL, QTDE, ST) VALUES "
                 "(-40, 3, 1, 10, 1, 1, 0, 'A'), (15, 2, 1, 10, 1, 1, 0, 'A')"_s);
    const QList<qint64> numeros = aoMesmoTempo(4, [&](Session &s, int) {
        return stock::GravarRequisicao(s, requisicao({linha(10, "1"), linha(20, "1")}), relogio).numero;
    });
    EXPECT_EQ(numeros, (QList<qint64>{-44, -43, -42, -41}));
    for (qint64 n : numeros)
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN WHERE NRVEN = ?"_s, {n}), 2) << n;
}

// Stations asking for different products hold no stock row in common, so
// only the numbering itself can keep their requisitions apart.
TEST_P(StoreRequisitionTest, StationsAskingForDifferentProductsGetNumbersOfTheirOwn)
{
    const QList<qint64> numeros = aoMesmoTempo(4, [&](Session &s, int e) {
        return stock::GravarRequisicao(s, requisicao({linha(e % 2 ? 20 : 10, "1")}), relogio).numero;
    });
    EXPECT_EQ(numeros, (QList<qint64>{-4, -3, -2, -1}));
    for (qint64 n : numeros)
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN WHERE NRVEN = ?"_s, {n}), 1) << n;
}

// Each number is the negated highest line id plus one, read just before the
// save: a save of two lines is followed by a number lower by two, and lines
// written by the sales orders in between push the next number down too.
TEST_P(StoreRequisitionTest, TheNumberFollowsTheHighestLineId)
{
    const auto maior = [&] { return contar(u"SELECT COALESCE(MAX(AUTOCOD), 0) FROM T_REQVEN"_s); };
    qint64 antes = maior();
    const qint64 a = stock::GravarRequisicao(db(), requisicao({linha(10, "1"), linha(20, "1")}), relogio).numero;
    EXPECT_EQ(a, -(antes + 1));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN WHERE NRVEN = ?"_s, {a}), 2);
    antes = maior();
    const qint64 b = stock::GravarRequisicao(db(), requisicao({linha(10, "1")}), relogio).numero;
    EXPECT_EQ(b, -(antes + 1));
    EXPECT_EQ(b, a - 2);
    // Three lines of a sales order (positive number) come in between.
    db().command(u"INSERT INTO T_REQVEN (NRVEN, EMPVEN, CDEMP, CDITEM, EMPITEM, QTDESOL, QTDE, ST) VALUES "
                 "(15, 2, 1, 10, 1, 1, 0, 'A'), (15, 2, 1, 20, 1, 1, 0, 'A'), (16, 2, 1, 10, 1, 1, 0, 'A')"_s);
    antes = maior();
    const qint64 d = stock::GravarRequisicao(db(), requisicao({linha(20, "1")}), relogio).numero;
    EXPECT_EQ(d, -(antes + 1));
    EXPECT_EQ(d, b - 4);
}

// A batch is numbered by the negated highest reservation id present before
// it: 0 for the first batch of an empty table, every line of it alike.
TEST_P(StoreRequisitionTest, TheBatchNumberIsTheHighestReservationIdBeforeIt)
{
    const auto maior = [&] { return contar(u"SELECT COALESCE(MAX(AUTOCOD), 0) FROM T_ITRESERV"_s); };
    const auto numeros = [&] {
        QStringList r;
        QSqlQuery q = db().exec(u"SELECT NRVEN FROM T_ITRESERV ORDER BY AUTOCOD"_s);
        while (q.next())
            r << q.value(0).toString();
        return r;
    };
    stock::NovaReserva duas = reserva("2");
    duas.linhas << reserva("1", 20).linhas;
    EXPECT_EQ(stock::GravarReservas(db(), duas, relogio).lote, 0);
    EXPECT_EQ(numeros(), (QStringList{u"0"_s, u"0"_s}));
    const qint64 segunda = maior();
    EXPECT_EQ(stock::GravarReservas(db(), reserva("1"), relogio).lote, segunda);
    const qint64 terceira = maior();
    EXPECT_EQ(stock::GravarReservas(db(), reserva("1", 20), relogio).lote, terceira);
    EXPECT_EQ(numeros(), (QStringList{u"0"_s, u"0"_s, QString::number(-segunda), QString::number(-terceira)}));
}

// Stations writing batches at once, of the same product and of different
// ones, each get a number of their own, every line carrying its batch's.
TEST_P(StoreRequisitionTest, BatchNumbersStayUniqueWhenStationsWriteAtOnce)
{
    const QList<qint64> lotes = aoMesmoTempo(4, [&](Session &s, int e) {
        return stock::GravarReservas(s, reserva("1", e % 2 ? 20 : 10), relogio).lote;
    });
    EXPECT_EQ(lotes, (QList<qint64>{0, 1, 2, 3}));
    for (qint64 n : lotes)
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV WHERE NRVEN = ?"_s, {-n}), 1) << n;
}

TEST_P(StoreRequisitionTest, AFailedLineLeavesNothingOfTheRequisition)
{
    injectFailure(db(), u"T_REQVEN"_s, u"INSERT"_s, u"NEW.CDITEM = 20"_s);
    EXPECT_THROW(stock::GravarRequisicao(db(), requisicao({linha(10, "1"), linha(20, "1")}), relogio), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN"_s), 0);
}

TEST_P(StoreRequisitionTest, WriteOffAndCancelOfALineAndOfAWholeRequisition)
{
    const qint64 a = stock::GravarRequisicao(db(), requisicao({linha(10, "2"), linha(20, "2")}), relogio).numero;
    const qint64 b = stock::GravarRequisicao(db(), requisicao({linha(10, "1"), linha(20, "1")}), relogio).numero;
    struct Caso
    {
        MudancaDaRequisicao mudanca;
        qint64 nrven, cditem;
        bool todas;
        int mudadas;
        const char *st10, *st20;
    };
    // A's flour written off alone; then A whole cancelled touches only its
    // open cake; B's cake cancelled alone; then B whole written off.
    const Caso casos[] = {
        {MudancaDaRequisicao::Baixar, a, 10, false, 1, "B", "A"},
        {MudancaDaRequisicao::Cancelar, a, 20, true, 1, "B", "C"},
        {MudancaDaRequisicao::Cancelar, b, 20, false, 1, "A", "C"},
        {MudancaDaRequisicao::Baixar, b, 10, true, 1, "B", "C"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(testing::Message() << k.nrven << ' ' << k.cditem);
        EXPECT_EQ(stock::MudarRequisicao(db(), k.mudanca, listada(k.nrven, k.cditem), k.todas, 2, u"ANA"_s,
                                         u"NÃO PRECISA MAIS"_s),
                  k.mudadas);
        EXPECT_EQ(listada(k.nrven, 10).st, QString::fromLatin1(k.st10));
        EXPECT_EQ(listada(k.nrven, 20).st, QString::fromLatin1(k.st20));
    }
    EXPECT_EQ(listada(a, 20).motcanc, u"NÃO PRECISA MAIS"_s);
    EXPECT_EQ(listada(a, 10).motcanc, QString());
    // Another store's requisition, and a cancellation without its reason.
    const auto outra = stock::GravarRequisicao(db(), {1, 3, u"PEDRO"_s, {}, {linha(10, "1")}}, relogio).numero;
    try {
        stock::MudarRequisicao(db(), MudancaDaRequisicao::Baixar, listada(outra, 10), false, 2, u"ANA"_s);
        ADD_FAILURE() << "another store's requisition was written off";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), stock::RecusaDeOutraEmpresa(MudancaDaRequisicao::Baixar));
        EXPECT_TRUE(e.message().contains(u"baixada"_s));
    }
    EXPECT_THROW(stock::MudarRequisicao(db(), MudancaDaRequisicao::Cancelar, listada(outra, 10), false, 3,
                                        u"PEDRO"_s, u"  "_s),
                 Error);
    EXPECT_EQ(listada(outra, 10).st, u"A"_s);
}

TEST_P(StoreRequisitionTest, TheListingFollowsItsFilters)
{
    const qint64 a = stock::GravarRequisicao(db(), requisicao({linha(10, "2"), linha(20, "2")}), relogio).numero;
    stock::MudarRequisicao(db(), MudancaDaRequisicao::Cancelar, listada(a, 20), false, 2, u"ANA"_s, u"X"_s);
    // A line of a sales order (positive number) and one of yesterday.
    db().command(u"INSERT INTO T_REQVEN (NRVEN, EMPVEN, CDEMP, CDITEM, EMPITEM, QTDESOL, QTDE, ST, CODUSU, DATA) "
                 "VALUES (900, 2, 1, 10, 1, 1, 0, 'A', 'VENDAS', ?), (-3, 2, 1, 20, 1, 1, 0, 'A', 'MARIA', ?)"_s,
                 {relogio.now(), relogio.now().addDays(-1)});
    const QDate hoje = relogio.today();
    struct Caso
    {
        const char *nome;
        stock::FiltroDeRequisicoes f;
        QStringList esperadas; // "nrven cditem st"
    };
    const auto f = [&](auto mudar) {
        stock::FiltroDeRequisicoes x;
        x.empresa = u"1"_s;
        x.inicio = hoje;
        x.fim = hoje;
        mudar(x);
        return x;
    };
    const QString A = QString::number(a);
    const Caso casos[] = {
        {"default", f([](auto &) {}), {A + u" 10 A"_s}},
        {"cancelled too", f([](auto &x) { x.canceladas = true; }), {A + u" 10 A"_s, A + u" 20 C"_s}},
        {"status C", f([](auto &x) { x.status = u"C"_s; }), {A + u" 20 C"_s}},
        {"sales", f([](auto &x) { x.vendas = true; }), {u"900 10 A"_s, A + u" 10 A"_s}},
        {"whole period", f([](auto &x) { x.inicio.reset(); }), {A + u" 10 A"_s, u"-3 20 A"_s}},
        {"product", f([](auto &x) { x.produto = u"ARIN"_s; x.canceladas = true; }), {A + u" 10 A"_s}},
        {"other store", f([](auto &x) { x.empresa = u"2"_s; }), {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        QStringList r;
        for (const auto &l : stock::ListarRequisicoes(db(), k.f))
            r << u"%1 %2 %3"_s.arg(l.nrven).arg(l.cditem).arg(l.st);
        EXPECT_EQ(r, k.esperadas);
    }
    stock::FiltroDeRequisicoes u = f([](auto &x) { x.inicio.reset(); });
    EXPECT_EQ(stock::UsuariosDasRequisicoes(db(), u), (QStringList{QString(), u"MARIA"_s}));
}

TEST_P(StoreRequisitionTest, LookupsFindByCodeBarcodeAndTheSearchGrammar)
{
    stock::OndeProcurar o{1, 1, false, false};
    EXPECT_EQ(stock::ProdutoPorCodigoOuBarras(db(), u"10"_s, o)->deitem, u"FARINHA"_s);
    // Seven characters and more are a barcode; screws have no balance row at
    // store 1, so with "only with balance" they are not found at all.
    const auto parafuso = stock::ProdutoPorCodigoOuBarras(db(), u"7890000000301"_s, o);
    ASSERT_TRUE(parafuso);
    EXPECT_EQ(parafuso->cditem, 30);
    EXPECT_FALSE(parafuso->saldo);
    EXPECT_EQ(stock::ConferirProdutoDaLookup(parafuso, {}, true).mensagem, u"Não existe saldo em estoque!"_s);
    o.somenteComSaldo = true;
    EXPECT_FALSE(stock::ProdutoPorCodigoOuBarras(db(), u"7890000000301"_s, o));
    EXPECT_FALSE(stock::ProdutoPorCodigoOuBarras(db(), u"0"_s, o));
    o.somenteComSaldo = false;
    struct Caso
    {
        QString texto;
        QList<qint64> codigos;
    };
    const Caso casos[] = {
        {u"PARAF"_s, {30}},     // description by prefix
        {u"789000"_s, {30}},    // barcode by prefix
        {u"ARAF"_s, {}},        // a prefix only
        {u" PORCA"_s, {30}},    // anywhere in the description
        {u" S-38"_s, {30}},     // the maker's code anywhere
        {u"  ISE"_s, {30}},     // manufacturer anywhere
    };
    for (const Caso &k : casos) {
        QList<qint64> r;
        for (const auto &p : stock::ProcurarParaRequisitar(db(), k.texto, o))
            r << p.cditem;
        EXPECT_EQ(r, k.codigos) << k.texto.toStdString();
    }
    // The duplicate test compares code and register company.
    QList<LinhaRequisitada> lista{linha(10, "1")};
    auto farinha = stock::ProdutoPorCodigoOuBarras(db(), u"10"_s, o);
    EXPECT_FALSE(stock::ConferirProdutoDaLookup(farinha, lista, true).aceito);
    farinha->cdemp = 2;
    EXPECT_TRUE(stock::ConferirProdutoDaLookup(farinha, lista, true).aceito);
}

TEST_P(StoreRequisitionTest, TheQuantityTestCutsToTheBalance)
{
    struct Caso
    {
        const char *qtde, *saldo, *fica;
        bool mensagem, descartar;
    };
    const Caso casos[] = {
        {"3", "10", "3", false, false},
        {"12", "10", "10", true, false},
        {"2", "0", "2", true, true},
        {"0", "10", "0", false, true},
        {"-1", "10", "-1", false, true},
    };
    for (const Caso &k : casos) {
        const auto r = stock::ConferirQuantidadeRequisitada(c(k.qtde), c(k.saldo));
        EXPECT_EQ(r.qtde, c(k.fica)) << k.qtde;
        EXPECT_EQ(!r.mensagem.isEmpty(), k.mensagem) << k.qtde;
        EXPECT_EQ(r.descartar, k.descartar) << k.qtde;
    }
}

TEST_P(StoreRequisitionTest, ReservationsAreCappedNumberedListedAndCancelled)
{
    // 10 flour: a batch of 6, then one batch of two lines, 3 and 9, which
    // get 3 and the 1 left; a third batch gets nothing.
    const auto p = stock::ProdutoParaReserva(db(), 10, 1, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->saldo, c("10"));
    EXPECT_EQ(stock::QuantidadeReservavel(c("12"), *p), c("10"));
    EXPECT_FALSE(stock::ProdutoParaReserva(db(), 30, 1, 1)); // no balance row at store 1
    const auto b1 = stock::GravarReservas(db(), reserva("6"), relogio);
    auto dupla = reserva("3");
    dupla.linhas << dupla.linhas.first();
    dupla.linhas.last().qtde = c("9");
    const auto b2 = stock::GravarReservas(db(), dupla, relogio);
    ASSERT_EQ(b2.gravadas.size(), 2);
    EXPECT_EQ(b2.gravadas.at(0).qtde, c("3"));
    EXPECT_EQ(b2.gravadas.at(1).qtde, c("1"));
    EXPECT_NE(b1.lote, b2.lote);
    EXPECT_EQ(stock::SaldoDisponivel(db(), 1, 10, 1), Currency());
    EXPECT_EQ(stock::GravarReservas(db(), reserva("1"), relogio).lote, 0);
    // Who asked and who holds.
    QSqlQuery q = db().exec(u"SELECT EMPSOLIC, EMPVEN, CDEMP, CODUSU, USUSOLIC, ST, NRVEN FROM T_ITRESERV ORDER BY "
                            "AUTOCOD"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), u"JOAO"_s);
    EXPECT_EQ(q.value(4).toString(), u"MARIA"_s);
    EXPECT_EQ(q.value(5).toString(), u"A"_s);
    EXPECT_EQ(q.value(6).toLongLong(), -b1.lote);
    q.finish();
    // The requesting store is checked before anything is written.
    for (const QString &recusado : {QString(), u"1"_s, u"99"_s}) {
        auto r = reserva("1");
        r.solicitante = recusado;
        EXPECT_THROW(stock::GravarReservas(db(), r, relogio), Error) << recusado.toStdString();
    }
    EXPECT_EQ(stock::RecusaDoSolicitante(db(), u"1"_s, 1), u"Empresa solicitante não pode ser a mesma logada!!!"_s);
    // Listing and cancelling.
    stock::FiltroDeReservas f;
    f.solicitante = u"2"_s;
    f.inicio = f.fim = relogio.today();
    const auto lista = stock::ListarReservas(db(), f);
    ASSERT_EQ(lista.size(), 3);
    EXPECT_TRUE(stock::CancelarReserva(db(), lista.first().autocod, 1));
    EXPECT_FALSE(stock::CancelarReserva(db(), lista.first().autocod, 1));
    EXPECT_EQ(stock::SaldoDisponivel(db(), 1, 10, 1), c("6"));
    f.status = u"C"_s;
    EXPECT_EQ(stock::ListarReservas(db(), f).size(), 1);
    f.status.clear();
    f.inicio = relogio.today().addDays(1);
    f.fim.reset();
    EXPECT_TRUE(stock::ListarReservas(db(), f).isEmpty());
}

TEST_P(StoreRequisitionTest, AFailedReservationLineLeavesNothing)
{
    auto r = reserva("2");
    r.linhas << r.linhas.first();
    r.linhas.last().cditem = 20;
    r.linhas.last().deitem = u"BOLO"_s;
    injectFailure(db(), u"T_ITRESERV"_s, u"INSERT"_s, u"NEW.CDITEM = 20"_s);
    EXPECT_THROW(stock::GravarReservas(db(), r, relogio), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV"_s), 0);
}

VX_DB_TEST_SUITE(StoreRequisitionTest);

} // namespace
} // namespace vx::test
