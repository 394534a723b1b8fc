/*
 * Checks ConcluirNotaDeServico, which turns a header and its lines into a numbered, stored service
 * invoice and marks the sale it came from. semear leaves a header, two lines and a request that
 * conclude without refusal, and the tests alter one of these before calling concluir. The contract
 * they pin: a refusal comes before any write, the invoice, the sale marks and the company register
 * change together or not at all, and the numbers of a company run without gaps or repeats, even
 * with several connections. estado condenses the written tables into one text for comparing before
 * and after.
 */
#include "fiscal/nfse/emissao/ConclusaoDaNotaDeServico.h"

#include "core/db/Session.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TerminaisAoMesmoTempo.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using nfse::CabecalhoDaNotaDeServico;
using nfse::ItemDaNotaDeServico;

Currency v(const char *texto) { return *Currency::parseInvariant(QString::fromLatin1(texto)); }

// Company 1 (last service invoice 40, ISS 5 %), customer 7, and sale 500 of
// company 1 with two service lines (registers 11, 12) and a product line
// (13), one separation row per service.
class ConclusaoTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // ULTNFSV 40 with no stored invoice makes 41 the first number a conclusion gives out.
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, ULTNFSV, ALIQISS) VALUES (1, 'SERVICOS LTDA', 40, 5)"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (7, 1, 'MARIA')"_s);
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, SERVICOSN) VALUES (100, 1, 'INSTALACAO', 'S'), "
                     "(101, 1, 'MANUTENCAO', 'S'), (102, 1, 'CABO', '')"_s);
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, STATUS_V, TPVEN_V) VALUES (500, 1, 7, 'A', 'BOL')"_s);
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, EMPVEN, NRVEN_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, QTDEATE_IV, "
                     "ITEMTRANSF) VALUES (11, 1, 500, 100, 1, 2, NULL, 'A'), (12, 1, 500, 101, 1, 3, 1, 'A'), "
                     "(13, 1, 500, 102, 1, 1, 0, 'A')"_s);
        AlinharIdentidade(db(), u"T_ITSVEN"_s, u"REGISTRO"_s);
        // The product 102 has a separation row too; it is not on the invoice, so its NF must
        // remain NULL.
        db().command(u"INSERT INTO T_ITSEP (NRVEN, EMPVEN, CDITEM, EMPITEM, NF) VALUES (500, 1, 100, 1, NULL), "
                     "(500, 1, 101, 1, NULL), (500, 1, 102, 1, NULL)"_s);
        cab.cdcli = 7;
        cab.cdfpg = 1;
        cab.serie = u"1"_s;
        cab.modelo = u"99"_s;
        cab.tiponfe = 1;
        cab.finalidadenfe = 2;
        cab.emis = QDateTime(QDate(2026, 12, 30), QTime(8, 0));
        cab.dtsai = cab.emis;
        // This is the empty input mask, not an empty text; the conclusion has to recognise it and
        // store nothing.
        cab.numOS = u"    /    "_s;
        // The lines give 2 x 50 + 1 x 80 = 180 and, at 5 %, an ISS of 9, the figures the first
        // test looks for in the stored row. The quantities also decide how much the sale lines
        // grow.
        itens = {item(100, 11, "2", "50"), item(101, 12, "1", "80")};
        nfse::AliquotasDaNotaDeServico a({v("5"), v("0"), u"SN"_s, v("0")});
        // Totals have to be computed after the lines are set, since the header's values are
        // derived from them and the conclusion stores the header.
        nfse::AtualizarTotaisNFSe(cab, itens, a, false);
        pedido.pedido = u"500"_s;
        pedido.cdemp = 1;
        pedido.empven = 1;
        pedido.empcli = 1;
        pedido.usuario = u"ANA"_s;
        pedido.computador = u"BALCAO-2"_s;
        // The seeded sale is still open, status A; with this flag on, the first test expects it to
        // end as E.
        pedido.efetivaPedNaNF = true;
    }

    // Builds a line without amounts for total or ISS; AtualizarTotaisNFSe has to run over it
    // before it can be concluded. The register ties it to the sale line that will be marked.
    static ItemDaNotaDeServico item(int cditem, int registro, const char *qtde, const char *preco)
    {
        ItemDaNotaDeServico i;
        i.cditem = cditem;
        i.empitem = 1;
        i.cdemp = 1;
        i.regitsven = registro;
        i.deitem = u"SERVICO %1"_s.arg(cditem);
        i.und = u"UN"_s;
        i.qtde = v(qtde);
        i.preco = v(preco);
        i.codserv = u"7.02"_s;
        return i;
    }

    // The fixture's own header goes in and its numnf is changed by the call, so cab is not the
    // same after a conclusion as before it.
    nfse::NotaDeServicoConcluida concluir() { return nfse::ConcluirNotaDeServico(db(), cab, itens, pedido, relogio); }
    // A NULL result turns into 0 here, so a check against 0 does not tell an empty column from a
    // stored zero.
    int contar(const QString &sql, const QVariantList &valores = {}) { return db().scalar(sql, valores).toInt(); }
    // Everything the conclusion writes, as one text to compare before and after.
    QString estado()
    {
        QStringList partes;
        // COALESCE matters in the concatenation: a NULL invoice number would make the whole text
        // NULL and hide a change of status. For the counter, -1 stands for no row yet, which keeps
        // that state apart from a counter at 0.
        for (const QString &sql :
             {u"SELECT COUNT(*) FROM T_NFSV"_s, u"SELECT COUNT(*) FROM T_ITNFSV"_s,
              u"SELECT COALESCE(ULTNFSV, 0) FROM T_EMP WHERE CDEMP = 1"_s,
              u"SELECT COALESCE(NRNFVEN_V, '') || STATUS_V || TPVEN_V FROM T_VENDAS WHERE NRVEN_V = 500"_s,
              u"SELECT COUNT(*) FROM T_ITSEP WHERE NF = 'S'"_s, u"SELECT COUNT(*) FROM T_ITSVEN WHERE ITEMTRANSF = 'T'"_s,
              u"SELECT SUM(COALESCE(QTDEATE_IV, 0)) FROM T_ITSVEN"_s,
              u"SELECT COALESCE(MAX(VALOR), -1) FROM T_CONTADOR WHERE NOME = 'T_NFSV.1'"_s})
            partes << db().scalar(sql).toString();
        return partes.join(u'|');
    }

    CabecalhoDaNotaDeServico cab;
    std::vector<ItemDaNotaDeServico> itens;
    nfse::PedidoDeConclusao pedido;
    // Braces are needed because a default member initialiser cannot use parentheses. The hour
    // differs from the 8:00 of the header's emission, the date is the same.
    RelogioFixo relogio{QDateTime(QDate(2026, 12, 30), QTime(9, 15))};
};

TEST_P(ConclusaoTest, PedidoViraNotaComNumeroLinhasEMarcasDaVenda)
{
    const auto r = concluir();
    EXPECT_EQ(r.numero, 41) << "the register's last number 40 comes first";
    EXPECT_EQ(cab.numnf, 41);
    EXPECT_EQ(r.linhas, 2);
    ASSERT_GT(r.autocod, 0);
    auto q = db().exec(u"SELECT NUMNF, CDEMP, NRVEN, CDCLI, VLSERV, VLNF, VLRISS, BASE, ENV, ST, HOSTNAME, CDUSU, "
                       "NUMOS, TIPONF, TIPONFE, FINALIDADENFE, RETISS, EMPVEN, EMPCLI, DATAINSERT FROM T_NFSV "
                       "WHERE AUTOCOD = ?"_s,
                       {r.autocod});
    // The row is looked up by the key the conclusion returned; the indexes below follow the order
    // of the SELECT list, so a column added in the middle shifts them all.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 41);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 500);
    EXPECT_EQ(q.value(3).toInt(), 7);
    EXPECT_EQ(Currency::fromVariant(q.value(4)), v("180"));
    EXPECT_EQ(Currency::fromVariant(q.value(5)), v("180"));
    EXPECT_EQ(Currency::fromVariant(q.value(6)), v("9"));
    EXPECT_EQ(Currency::fromVariant(q.value(7)), v("180"));
    EXPECT_EQ(q.value(8).toString(), u"N"_s);
    EXPECT_EQ(q.value(9).toString(), u"A"_s);
    EXPECT_EQ(q.value(10).toString(), u"BALCAO-2"_s);
    EXPECT_EQ(q.value(11).toString(), u"ANA"_s);
    EXPECT_EQ(q.value(12).toString(), QString()) << "the service-order mask alone stores nothing";
    EXPECT_EQ(q.value(13).toString().trimmed(), u"1"_s);
    EXPECT_EQ(q.value(14).toInt(), 1);
    EXPECT_EQ(q.value(15).toInt(), 2);
    EXPECT_EQ(q.value(16).toString(), u"N"_s);
    EXPECT_EQ(q.value(17).toInt(), 1);
    EXPECT_EQ(q.value(18).toInt(), 1);
    // Ends the read before the next statements run on the same connection.
    q.finish();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITNFSV WHERE CODNF = ? AND NUMNF = 41 AND _NRVEN = 500"_s, {r.autocod}), 2);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SUM(VLRISS) FROM T_ITNFSV WHERE CODNF = ?"_s, {r.autocod})),
              v("9"));
    // The sale: closed, invoiced as NF 41 today.
    q = db().exec(u"SELECT NRNFVEN_V, TPVEN_V, STATUS_V, EMISNF_V, DTSTAT_V FROM T_VENDAS WHERE NRVEN_V = 500"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), u"41"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"NF"_s);
    EXPECT_EQ(q.value(2).toString(), u"E"_s);
    // The start of the text is compared because the column may come back with a time after the
    // date.
    EXPECT_TRUE(q.value(3).toString().startsWith(u"2026-12-30"_s)) << q.value(3).toString().toStdString();
    q.finish();
    // Separation and transfer marks on the invoiced lines only; served
    // quantities grow by what was invoiced.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSEP WHERE NF = 'S' AND CDITEM IN (100, 101)"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSEP WHERE NF IS NULL AND CDITEM = 102"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE ITEMTRANSF = 'T'"_s), 2);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 11"_s)), v("2"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 12"_s)), v("2"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 13"_s)), v("0"));
    EXPECT_EQ(contar(u"SELECT ULTNFSV FROM T_EMP WHERE CDEMP = 1"_s), 41);
}

struct CasoDeNumero
{
    const char *nome;
    int ultnfsv;
    int maiorGuardado; // 0: none stored
    // The higher of the register's number and the highest stored one, plus one: 100 and 120 give
    // 121, 100 and 57 give 101.
    int esperado;
    friend void PrintTo(const CasoDeNumero &c, std::ostream *os) { *os << c.nome; }
};

TEST_P(ConclusaoTest, NumerosTabela)
{
    const CasoDeNumero casos[] = {{"nada_guardado_cadastro_zero", 0, 0, 1},
                                  {"cadastro_acima_do_guardado", 100, 57, 101},
                                  {"guardado_acima_do_cadastro", 100, 120, 121},
                                  {"guardado_de_outro_tipo_tambem_conta", 0, 9, 10}};
    // Each case gets a company of its own, 11 to 14, so the numbers of one case do not move the
    // next.
    int empresa = 10;
    for (const CasoDeNumero &c : casos) {
        SCOPED_TRACE(c.nome);
        ++empresa;
        db().command(u"INSERT INTO T_EMP (CDEMP, ULTNFSV) VALUES (?, ?)"_s, {empresa, c.ultnfsv});
        if (c.maiorGuardado > 0)
            db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF, TIPONF) VALUES (?, ?, 'x')"_s, {empresa, c.maiorGuardado});
        pedido.cdemp = empresa;
        // Without a sale the numbering is tested alone: sale 500 belongs to company 1 and is not
        // touched.
        pedido.pedido = QString();
        EXPECT_EQ(concluir().numero, c.esperado);
        // The second call must read what the first left behind; a number worked out without being
        // kept would come out the same twice.
        EXPECT_EQ(concluir().numero, c.esperado + 1) << "each conclusion takes the next";
    }
}

TEST_P(ConclusaoTest, SemPedidoNaoMarcaVendaNenhuma)
{
    // A text of blanks has to count as no sale, like an empty one.
    pedido.pedido = u"   "_s;
    pedido.empven = 0;
    const auto r = concluir();
    EXPECT_EQ(r.numero, 41);
    EXPECT_EQ(contar(u"SELECT NRVEN FROM T_NFSV WHERE AUTOCOD = ?"_s, {r.autocod}), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE ITEMTRANSF = 'T'"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSEP WHERE NF = 'S'"_s), 0);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = 500"_s).toString(), u"A"_s);
}

struct CasoDeRecusa
{
    const char *nome;
    const char *mensagem;
    nfse::CampoDaRecusa campo;
    // Spoils a valid header and its lines for one case. The lambdas capture nothing, which is what
    // lets them convert to this plain function pointer.
    void (*estragar)(CabecalhoDaNotaDeServico &, std::vector<ItemDaNotaDeServico> &);
};

TEST_P(ConclusaoTest, RecusasNaOrdemSemGravarNada)
{
    // The first two cases break two things at once and expect the message of the earlier check,
    // which pins the order: lines, customer, payment condition. The last two each break a single
    // thing.
    const CasoDeRecusa casos[] = {
        {"sem_itens_antes_do_cliente", "Lista de itens da nota está vazia!", nfse::CampoDaRecusa::Itens,
         [](CabecalhoDaNotaDeServico &c, std::vector<ItemDaNotaDeServico> &i) {
             i.clear();
             c.cdcli = 0;
         }},
        {"sem_cliente", "Favor informar o Cliente!", nfse::CampoDaRecusa::Cliente,
         [](CabecalhoDaNotaDeServico &c, std::vector<ItemDaNotaDeServico> &) {
             c.cdcli = 0;
             c.cdfpg = 0;
         }},
        {"sem_condicao", "Favor informar condição de pagamento!", nfse::CampoDaRecusa::CondicaoDePagamento,
         [](CabecalhoDaNotaDeServico &c, std::vector<ItemDaNotaDeServico> &) { c.cdfpg = 0; }},
        {"total_negativo", "Valor incorreto!", nfse::CampoDaRecusa::Grade,
         [](CabecalhoDaNotaDeServico &c, std::vector<ItemDaNotaDeServico> &) { c.vlnf = -Currency::fromRaw(100); }},
    };
    const QString antes = estado();
    const CabecalhoDaNotaDeServico original = cab;
    const auto itensOriginais = itens;
    for (const CasoDeRecusa &c : casos) {
        SCOPED_TRACE(c.nome);
        // Header and lines are restored first, because each case spoils them and the damage would
        // otherwise add up.
        cab = original;
        itens = itensOriginais;
        c.estragar(cab, itens);
        try {
            concluir();
            ADD_FAILURE() << "concluded";
        } catch (const nfse::ConclusaoRecusada &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
            // The field is part of the contract as well as the text: it tells the caller which
            // part of the invoice the refusal is about.
            EXPECT_EQ(e.campo(), c.campo);
        }
        EXPECT_EQ(estado(), antes);
    }
    cab = original;
    // The boundary of the total check: a negative value is refused, zero is not.
    cab.vlnf = Currency();
    EXPECT_NO_THROW(concluir()) << "a total of 0 passes";
}

TEST_P(ConclusaoTest, FalhaEmCadaComandoNaoDeixaNada)
{
    // One entry per table the conclusion writes, with the kind of command it uses there. A new
    // write in the conclusion needs an entry here, or its rollback goes untested.
    const char *alvos[][2] = {{"T_CONTADOR", "UPDATE"}, {"T_VENDAS", "UPDATE"}, {"T_NFSV", "INSERT"},
                              {"T_ITNFSV", "INSERT"},   {"T_ITSEP", "UPDATE"},  {"T_ITSVEN", "UPDATE"},
                              {"T_EMP", "UPDATE"}};
    // An invoice without sale first: the counter row exists, so its UPDATE
    // is what fails, and every sale row is still there to be marked.
    pedido.pedido = QString();
    concluir();
    pedido.pedido = u"500"_s;
    const QString antes = estado();
    for (const auto &alvo : alvos) {
        const QString tabela = QString::fromLatin1(alvo[0]);
        SCOPED_TRACE(alvo[0]);
        injectFailure(db(), tabela, QString::fromLatin1(alvo[1]));
        EXPECT_THROW(concluir(), Error);
        // EXPECT_THROW does not leave the test when it fails, so the injected failure is removed
        // either way and does not reach the next table's round.
        removeInjectedFailure(db(), tabela);
        EXPECT_EQ(estado(), antes);
        // Rolling back is not enough: a transaction left open would swallow the work that follows
        // on this connection.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
    EXPECT_EQ(concluir().numero, 42) << "the failed attempts gave their numbers back";
}

TEST_P(ConclusaoTest, ChaveUnicaRecusaNumeroRepetido)
{
    db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF) VALUES (1, 5)"_s);
    // The key is company and number together: 5 twice in company 1 is refused, while 5 in company
    // 2 goes in.
    EXPECT_THROW(db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF) VALUES (1, 5)"_s), Error);
    EXPECT_NO_THROW(db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF) VALUES (2, 5)"_s));
}

TEST_P(ConclusaoTest, OitoConexoesConcluindoAoMesmoTempo)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite";
    constexpr int conexoes = 8, porConexao = 4;
    const TVendrixDbConnectionInfo settings = info();
    // Without a sale the connections compete for the number and the company's row alone, and no
    // sale is invoiced repeatedly.
    pedido.pedido = QString();
    const QSet<int> todos = NumerosDosTerminaisAoMesmoTempo<int>(conexoes, [&](int) {
        // Each worker opens its own session from the copied settings, since a Qt database
        // connection may be used only in the thread that created it.
        Session s(settings);
        s.open();
        QList<int> numeros;
        for (int i = 0; i < porConexao; ++i) {
            // The conclusion writes the number into the header, so each call gets its own copy;
            // sharing cab between threads would be a data race.
            CabecalhoDaNotaDeServico c = cab;
            numeros << nfse::ConcluirNotaDeServico(s, c, itens, pedido, relogio).numero;
        }
        return numeros;
    });
    // The set drops repeats, so a size of 8 x 4 = 32 means that no number was given twice.
    // Together with the lowest 41 and the highest 72 it also means that none was skipped.
    EXPECT_EQ(todos.size(), conexoes * porConexao);
    EXPECT_EQ(*std::min_element(todos.begin(), todos.end()), 41);
    EXPECT_EQ(*std::max_element(todos.begin(), todos.end()), 40 + conexoes * porConexao);
    EXPECT_EQ(contar(u"SELECT COUNT(DISTINCT NUMNF) FROM T_NFSV WHERE CDEMP = 1"_s), conexoes * porConexao);
    EXPECT_EQ(contar(u"SELECT ULTNFSV FROM T_EMP WHERE CDEMP = 1"_s), 40 + conexoes * porConexao);
}

// Stays below the fixture, which the macro takes by name; without an instantiation the TEST_P
// bodies above would not run.
VX_DB_TEST_SUITE(ConclusaoTest);

} // namespace
} // namespace vx::test
