/*
 * Tests the supplier merge directly on the database, without a screen: what it moves, what it
 * leaves, what it refuses and what a failure undoes. `semear` spreads rows of supplier 9 over
 * eight tables, and `queNomeiamOrigem` counts the rows that still carry that code. Comparing the
 * result with `antes` shows that nothing changed; comparing it with another list shows exactly
 * which rows stayed.
 */
#include "core/util/Error.h"
#include "stock/purchasing/UnificacaoDeFornecedores.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

// Supplier 9 is supplier 7 registered again (the same CNPJ written with
// its mask); supplier 11 is another firm. Supplier 9 has two entry notes,
// a purchase and a return movement, a payable, a product code, a purchase
// order, an entry-book row and a product of the head office (company 1),
// and the same of company 2; customer 9 has a sale movement.
class UnificacaoTest : public RecebimentoTest
{
protected:
    // The base rows go in first: the updates at the end need products 10 and 20 to exist already,
    // as an UPDATE that matches no row changes nothing and raises no error.
    void semear() override
    {
        RecebimentoTest::semear();
        Session &s = db();
        s.command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR) VALUES "
                                 "(9, 1, 'PAPELARIA SUL LTDA', '44.555.666/0001-00'), "
                                 "(11, 1, 'OUTRA FIRMA', '12345678000199')"));
        // Supplier 7 has a note of its own, so a complete merge leaves it with 2 + 1 = 3.
        s.command(QStringLiteral("INSERT INTO T_PDC (CodFor, empfor, cdemp, nrNFC, StaReq) VALUES "
                                 "(9, 1, 1, '1', 'E'), (9, 1, 1, '2', 'A'), (7, 1, 1, '3', 'E')"));
        s.command(QStringLiteral("INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, CLIFOR, DATA) VALUES "
                                 "(1, 10, 1, 1, 'E', 'C', 9, '2024-03-01 10:00:00'), "
                                 "(1, 10, 1, 1, 'S', 'D', 9, '2024-03-02 10:00:00'), "
                                 "(1, 10, 1, 1, 'S', 'V', 9, '2024-03-03 10:00:00')"));
        s.command(QStringLiteral("INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, STATIT) VALUES "
                                 "(1, '1', '1/1', 9, 1, 10, 'A')"));
        s.command(QStringLiteral("INSERT INTO t_itfor (cdemp, cditem, empitem, cdfor, empfor, cditfor, deitfor) VALUES "
                                 "(1, 10, 1, 9, 1, 'A-10', 'CANETA AZUL')"));
        s.command(QStringLiteral("INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, STAREQ) VALUES (40, 1, 9, 'N')"));
        // A supplier is known by code and company together. The second row names supplier 9 of
        // company 2, which a merge in company 1 must not touch; product 20 below plays the same
        // part.
        s.command(QStringLiteral("INSERT INTO T_LVENT (CDEMP, NUMNF, CDFOR, EMPFOR) VALUES (1, '1', 9, 1), "
                                 "(2, '1', 9, 2)"));
        s.command(QStringLiteral("UPDATE T_ITENS SET CDFOR = 9, EMPFOR = 1 WHERE CDITEM = 10"));
        s.command(QStringLiteral("UPDATE T_ITENS SET CDFOR = 9, EMPFOR = 2 WHERE CDITEM = 20"));
    }

    // Rows still naming supplier 9, table by table.
    QList<qint64> queNomeiamOrigem()
    {
        // The order of the tables here is the order of the numbers in `antes` and in the expected
        // lists. The counts go by code alone, so rows of company 2 and the customer's sale are
        // included.
        return {contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC WHERE CodFor = 9")),
                contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE CLIFOR = 9")),
                contar(QStringLiteral("SELECT COUNT(*) FROM T_PAG WHERE CDFOR = 9")),
                contar(QStringLiteral("SELECT COUNT(*) FROM t_itfor WHERE cdfor = 9")),
                contar(QStringLiteral("SELECT COUNT(*) FROM T_PEDCMP WHERE CODFOR = 9")),
                contar(QStringLiteral("SELECT COUNT(*) FROM T_LVENT WHERE CDFOR = 9")),
                contar(QStringLiteral("SELECT COUNT(*) FROM T_ITENS WHERE CDFOR = 9")),
                contar(QStringLiteral("SELECT COUNT(*) FROM T_FOR WHERE CDFOR = 9"))};
    }
    // The state right after `semear`; a new row for code 9 there has to be added here too. The 3
    // is two supplier movements and one sale, and each 2 near the end is one row of company 1 and
    // one of company 2.
    const QList<qint64> antes{2, 3, 1, 1, 1, 2, 2, 1};
};

TEST_P(UnificacaoTest, TudoDoFornecedorPassaParaODestino)
{
    // Counted before the merge, while the rows still carry code 9.
    const stock::RegistrosDoFornecedor r = stock::ContarRegistrosDoFornecedor(db(), 9);
    EXPECT_EQ(r.notas, 2);
    EXPECT_EQ(r.estoque, 2) << "the customer's sale is not the supplier's";
    EXPECT_EQ(r.pagar, 1);
    EXPECT_EQ(r.outros, 1);

    stock::UnificarFornecedores(db(), 9, 7, 1, true, relogio);
    EXPECT_EQ(queNomeiamOrigem(), (QList<qint64>{0, 1, 0, 0, 0, 1, 1, 0}))
        << "left: the customer's sale, company 2's entry book and product";
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC WHERE CodFor = 7")), 3);
    // The table holds a single order, so the query needs no WHERE and returns that order's
    // supplier.
    EXPECT_EQ(contar(QStringLiteral("SELECT CODFOR FROM T_PEDCMP")), 7);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE CLIFOR = 9 AND ESPECIE = 'V'")), 1);
}

// With the fifth argument false, the notes move as before and the row in T_FOR is kept.
TEST_P(UnificacaoTest, SemExcluirAOrigemElaFicaCadastrada)
{
    stock::UnificarFornecedores(db(), 9, 7, 1, false, relogio);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_FOR WHERE CDFOR = 9")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC WHERE CodFor = 9")), 0);
}

// One refused merge: the pair of codes and a fragment the error message must contain.
struct Recusa
{
    const char *nome;
    int origem, destino;
    const char *mensagem;
};

TEST_P(UnificacaoTest, RecusasNaoMudamNada)
{
    // Equal codes need a check of their own, since a supplier's CNPJ always matches itself. Codes
    // 99 and 98 are not registered, one tried as origin and the other as destination.
    const Recusa recusas[] = {
        {"codigos iguais", 9, 9, "deve ser outro"},
        {"CNPJ diferente", 9, 11, "CNPJ diferentes"},
        {"origem inexistente", 99, 7, "não foi encontrado"},
        {"destino inexistente", 9, 98, "não foi encontrado"},
    };
    // The cases share one database, so each must leave it untouched for the next; the counts are
    // compared after every case, with its name in the trace.
    for (const Recusa &r : recusas) {
        SCOPED_TRACE(r.nome);
        try {
            stock::UnificarFornecedores(db(), r.origem, r.destino, 1, true, relogio);
            // Reached when no exception came. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "unified";
        } catch (const Error &e) {
            // The fragments are UTF-8 literals with accents and are decoded as such before the
            // comparison.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.mensagem))) << e.message().toStdString();
        }
        EXPECT_EQ(queNomeiamOrigem(), antes);
    }
}

TEST_P(UnificacaoTest, FalhaNoMeioDesfazTudo)
{
    // The fault strikes as product 10 is handed to supplier 7. Whatever the merge wrote before
    // that has to be rolled back, or the counts would differ from `antes`.
    injetarFalha(QStringLiteral("T_ITENS"), QStringLiteral("UPDATE"), QStringLiteral("NEW.CDFOR = 7"));
    EXPECT_THROW(stock::UnificarFornecedores(db(), 9, 7, 1, true, relogio), Error);
    removerFalha(QStringLiteral("T_ITENS"));
    EXPECT_EQ(queNomeiamOrigem(), antes);
}

} // namespace

VX_DB_TEST_SUITE(UnificacaoTest);

} // namespace vx::test
