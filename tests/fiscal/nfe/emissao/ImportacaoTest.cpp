// Items of stored invoices copied into the invoice being prepared, and the
// weight and volumes from the items, on both engines.

#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include "core/db/Session.h"
#include "fiscal/nfe/emissao/ImportacaoDeItens.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Seeds stored invoices through SQL and checks what two import routes append to the shared rule
// object, whose items and header totals the assertions then read. One route takes the model 55
// rows with their taxes; the other takes the rows of a number whatever the model, without taxes.
// The fixture leaves an outgoing CFOP selected, and the first route depends on it when choosing
// prices. Weight and volumes are computed by separate calls that need the items in place first.
class ImportacaoTest : public NotaTest
{
protected:
    void SetUp() override
    {
        NotaTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so without this check
        // the inserts would run on a fixture that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Number 50 twice in model 55 (series 1 and 2), and an NFC-e 50 of another row set.
        const QString nota = u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO) VALUES (?, 1, 50, ?, ?)"_s;
        db().command(nota, {501, u"1"_s, u"55"_s});
        db().command(nota, {502, u"2"_s, u"55"_s});
        db().command(nota, {503, u"1"_s, u"65"_s});
        // The nonzero REGITSVEN and SEQ give the later checks for zero something to detect.
        const QString item = u"INSERT INTO T_ITNFS (CODNF, CDEMP, NUMNF, SEQ, CDITEM, DEITEM, UND, QTDE, PRECO, vDesc, "
                             "CODCST, PICMS, CODCLA, CFOP, bcICMS, vICMS, bcST, vST, PESO, INFOADIC, REGITSVEN) "
                             "VALUES (?, 1, 50, ?, ?, ?, 'UN', ?, ?, ?, '000', 18, '22222222', '5102', ?, ?, ?, ?, ?, ?, 7)"_s;
        // The amounts agree with each other: 2 × 90 less 5 gives the base 175, and 18% of that is
        // 31,50.
        db().command(item, {501, 1, 1, u"PARAFUSO"_s, 2, 90, 5, 175, 31.5, 0, 0, 2.5, u"LINHA  COM   BRANCOS"_s});
        db().command(item, {502, 2, 2, u"ARRUELA"_s, 1, 45, 0, 45, 8.1, 10, 1.8, 1, QString()});
        db().command(item, {503, 3, 3, u"REFRIGERANTE"_s, 4, 9, 1, 35, 6.3, 0, 0, 1, QString()});
        regras().cfop = regras().cadastros().BuscarCFOP(u"5102"_s);
    }
};

TEST_P(ImportacaoTest, NotaModelo55DeDuasSeriesComPrecoAtualEImpostosDaOrigem)
{
    EXPECT_EQ(nfe::ImportacaoDeItens::ImportarDaNota(db(), regras(), 50), 2) << "the NFC-e is not taken";
    const auto &itens = regras().itens;
    ASSERT_EQ(itens.size(), 2u);
    // Today's list price (100,00 and 50,00), the source's discount and taxes.
    EXPECT_EQ(itens[0].preco, preco("100"));
    EXPECT_EQ(itens[0].oldPreco, preco("100"));
    EXPECT_EQ(itens[0].vDesc, money("5"));
    // Still the stored tax, although the price is now 100: 18% of the new net value, 195, would be
    // 35,10.
    EXPECT_EQ(itens[0].vICMS, money("31,50"));
    EXPECT_EQ(itens[0].infoAdic, u"LINHA COM BRANCOS"_s);
    EXPECT_EQ(itens[0].regitsven, 0) << "a copied row moves no order";
    EXPECT_EQ(itens[0].seq, 0) << "nor stands for the source's row";
    EXPECT_EQ(itens[1].preco, preco("50"));
    const auto &c = regras().cab;
    EXPECT_EQ(c.vlpro, money("250,00"));
    EXPECT_EQ(c.vlnf, money("245,00"));
    EXPECT_EQ(c.vldes, money("5,00"));
    EXPECT_EQ(c.basesu, money("10,00"));
    EXPECT_EQ(c.icmssu, money("1,80"));
    // Net goods plus the ST tax: 250,00 − 5,00 + 1,80 = 246,80.
    EXPECT_EQ(c.catotalNota, money("246,80"));

    // An entry keeps the price the goods were invoiced at.
    regras().itens.clear();
    // With the list emptied above, index 0 can only be a row of the second import. CFOP 3102 is an
    // entry, so the price stays at the stored 90 instead of the list's 100.
    regras().cfop = regras().cadastros().BuscarCFOP(u"3102"_s);
    nfe::ImportacaoDeItens::ImportarDaNota(db(), regras(), 50);
    EXPECT_EQ(regras().itens[0].preco, preco("90"));
}

TEST_P(ImportacaoTest, MaisMaisCopiaAsLinhasDeQualquerModeloSemImpostos)
{
    EXPECT_EQ(nfe::ImportacaoDeItens::ImportarItensPorNumero(db(), regras(), 50), 3);
    const auto &itens = regras().itens;
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[2].deitem, u"REFRIGERANTE"_s);
    EXPECT_EQ(itens[2].preco, preco("9"));
    // The source row holds CFOP 5102 and a discount of 1, so the empty values show that neither
    // was carried over.
    EXPECT_TRUE(itens[2].cfop.isEmpty());
    EXPECT_EQ(itens[2].vDesc, Currency());
    // The header sums them: 2 × 90,00 + 1 × 45,00 + 4 × 9,00.
    EXPECT_EQ(regras().cab.vlpro, money("261,00"));
    // This import adds the row weights without multiplying by quantity: 2,5 + 1 + 1.
    EXPECT_EQ(regras().cab.peso, money("4,50"));
    // The products keep their classification.
    EXPECT_EQ(db().scalar(u"SELECT CLASFIS FROM T_ITENS WHERE CDITEM = 1"_s).toString(), u"22222222"_s);
    EXPECT_EQ(nfe::ImportacaoDeItens::ImportarItensPorNumero(db(), regras(), 77), 0);
    EXPECT_EQ(regras().itens.size(), 3u) << "a number without rows changes nothing";
}

TEST_P(ImportacaoTest, PesoEVolumesDosItens)
{
    nfe::ImportacaoDeItens::PesoDosItens(regras());
    EXPECT_EQ(regras().cab.peso, Currency()) << "no items, no weight";
    nfe::ImportacaoDeItens::ImportarItensPorNumero(db(), regras(), 50);
    // Replaces the 4,50 left by the import with a weight that counts quantities.
    nfe::ImportacaoDeItens::PesoDosItens(regras());
    nfe::ImportacaoDeItens::VolumesDosItens(regras());
    EXPECT_EQ(regras().cab.peso, money("10,00")); // 2 × 2,5 + 1 × 1 + 4 × 1
    // Volumes are the sum of the quantities: 2 + 1 + 4.
    EXPECT_EQ(regras().cab.qtvol, money("7"));
}

// The copied texts lose their double blanks in three passes, as both imports
// clean them: a run of up to eight blanks becomes one, a longer run keeps
// two; the ends are trimmed.
TEST_P(ImportacaoTest, TextosCopiadosSemBrancosDobradosEmTresPassagens)
{
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO) VALUES (504, 1, 60, '1', '55')"_s);
    // Each pass turns a pair of blanks into one, so a run halves, rounded up: 8 goes 4, 2, 1,
    // while the 9 in INFOADIC2 go 5, 3, 2.
    db().command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, NUMNF, SEQ, CDITEM, DEITEM, UND, QTDE, PRECO, CODCST, PICMS, "
                 "INFOADIC, INFOADIC2) VALUES (504, 1, 60, 9, 1, 'PARAFUSO', 'UN', 1, 10, '000', 18, ?, ?)"_s,
                 {u"  A  B     C        D  "_s, u"E         F"_s});
    const auto importar = std::initializer_list<std::pair<const char *, int (*)(Session &, nfe::RegrasDaNota &, qint64)>>{
        {"model 55", &nfe::ImportacaoDeItens::ImportarDaNota}, {"++", &nfe::ImportacaoDeItens::ImportarItensPorNumero}};
    for (const auto &[nome, funcao] : importar) {
        SCOPED_TRACE(nome);
        // Without this, index 0 would still be the row of the previous import and the second
        // function would go unchecked.
        regras().itens.clear();
        ASSERT_EQ(funcao(db(), regras(), 60), 1);
        EXPECT_EQ(regras().itens[0].infoAdic, u"A B C D"_s);
        EXPECT_EQ(regras().itens[0].infoAdic2, u"E  F"_s);
    }
}

// TEST_P only defines the cases; they run once the suite is instantiated with its parameters.
VX_DB_TEST_SUITE(ImportacaoTest);

} // namespace
} // namespace vx::test
