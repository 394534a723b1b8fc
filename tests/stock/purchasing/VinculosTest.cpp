/*
 * Tests how the links between a product and its suppliers' codes are loaded and saved. Each test
 * loads the list of product 10, edits it in memory, saves it and reads the database again through
 * `linhas`. Saving adds links and changes those of the logged company, but leaves alone links of
 * another company and links missing from the list.
 */
#include "core/util/Error.h"
#include "stock/purchasing/ItensDoFornecedor.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

// Product 10 of company 1 is sold by supplier 7 as "A-10" (link recorded by
// company 1) and by supplier 12 as "Z-9" (recorded by company 2).
class VinculosTest : public RecebimentoTest
{
protected:
    void SetUp() override
    {
        RecebimentoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Supplier 13 gets no link here, so the tests can add its first one.
        db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (12, 1, 'DISTRIBUIDORA NORTE'), "
                                    "(13, 1, 'ATACADO LESTE')"));
        // The first column is the company that recorded the link, the one compared with the logged
        // company on saving. Both suppliers themselves belong to company 1.
        db().command(QStringLiteral("INSERT INTO t_itfor (cdemp, cditem, empitem, cdfor, empfor, cditfor, deitfor) VALUES "
                                    "(1, 10, 1, 7, 1, 'A-10', 'CANETA AZUL'), (2, 10, 1, 12, 1, 'Z-9', 'CANETA')"));
    }
    // Loads the links afresh and writes each as supplier:code:description:recording company, as in
    // "12:Z-9:CANETA:2", so one comparison covers content, order and number of rows.
    QString linhas()
    {
        QStringList l;
        for (const stock::VinculoDoFornecedor &v : stock::CarregarVinculos(db(), 10, 1))
            l << QStringLiteral("%1:%2:%3:%4").arg(v.cdfor).arg(v.cditfor, v.deitfor).arg(v.cdemp);
        return l.join(u' ');
    }
};

TEST_P(VinculosTest, SalvarInsereAtualizaENuncaApagaNumaTransacao)
{
    const QString antes = QStringLiteral("7:A-10:CANETA AZUL:1 12:Z-9:CANETA:2");
    QList<stock::VinculoDoFornecedor> lista = stock::CarregarVinculos(db(), 10, 1);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(0).defor, QStringLiteral("PAPELARIA SUL"));
    // The last argument is the logged company, 1; supplier 12's link was recorded by company 2.
    stock::SalvarVinculos(db(), 10, 1, lista, 1);
    EXPECT_EQ(linhas(), antes) << "a list only loaded writes nothing";

    // Supplier 7 replaced by 13, supplier 12's link (company 2's) retyped.
    lista.removeAt(0);
    // With the first entry gone, index 0 is now supplier 12's link.
    lista[0].cditfor = QStringLiteral("Z-10");
    stock::VinculoDoFornecedor novo;
    novo.cdfor = 13;
    novo.empfor = 1;
    novo.cditfor = QStringLiteral("L-1");
    novo.deitfor = QStringLiteral("CANETA AZUL CX");
    lista << novo;
    // Just the insert for supplier 13 fails, and the whole save has to fail with it.
    injetarFalha(QStringLiteral("t_itfor"), QStringLiteral("INSERT"), QStringLiteral("NEW.cdfor = 13"));
    EXPECT_THROW(stock::SalvarVinculos(db(), 10, 1, lista, 1), Error);
    removerFalha(QStringLiteral("t_itfor"));
    EXPECT_EQ(linhas(), antes) << "nothing of a failed save stays";

    // The retry uses the list as the failed save left it, and supplier 13 must still be inserted.
    stock::SalvarVinculos(db(), 10, 1, lista, 1);
    EXPECT_EQ(linhas(), QStringLiteral("7:A-10:CANETA AZUL:1 12:Z-9:CANETA:2 13:L-1:CANETA AZUL CX:1"))
        << "a link taken off the list stays; another company's link is not changed";
    // Saving writes the key of the inserted row back into the caller's list.
    EXPECT_GT(lista.last().autocod, 0);
}

TEST_P(VinculosTest, FornecedorDuasVezesNaListaFicaComUmVinculo)
{
    // Supplier 13 added twice: the second row finds the link the first one
    // inserted and, the logged company's and with another code, changes it.
    QList<stock::VinculoDoFornecedor> lista = stock::CarregarVinculos(db(), 10, 1);
    // The second description ends in a space, which is gone when the link is read back: "CANETA CX
    // 12".
    const std::pair<QString, QString> linhasDoTreze[] = {{QStringLiteral("L-1"), QStringLiteral("CANETA AZUL CX")},
                                                         {QStringLiteral("L-2"), QStringLiteral("CANETA CX 12 ")}};
    for (const auto &[codigo, descricao] : linhasDoTreze) {
        stock::VinculoDoFornecedor v;
        v.cdfor = 13;
        v.empfor = 1;
        v.cditfor = codigo;
        v.deitfor = descricao;
        lista << v;
    }
    stock::SalvarVinculos(db(), 10, 1, lista, 1);
    EXPECT_EQ(linhas().toStdString(), "7:A-10:CANETA AZUL:1 12:Z-9:CANETA:2 13:L-2:CANETA CX 12:1");
    // Positions 0 and 1 are the loaded links, 2 and 3 the two entries for supplier 13; both end up
    // with the key of the same row.
    EXPECT_EQ(lista.at(2).autocod, lista.at(3).autocod);
}

// The lookup needs both the code and the company of registration: 12 in company 1 gives the name,
// 12 in company 2 gives an empty result.
TEST_P(VinculosTest, FornecedorDaEmpresaDeCadastro)
{
    const auto f = stock::FornecedorDoVinculo(db(), 12, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->first, QStringLiteral("DISTRIBUIDORA NORTE"));
    EXPECT_FALSE(stock::FornecedorDoVinculo(db(), 12, 2)) << "not registered in company 2";
}

} // namespace

VX_DB_TEST_SUITE(VinculosTest);

} // namespace vx::test
