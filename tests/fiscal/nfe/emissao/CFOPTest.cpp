/*
 * Tests the registration of CFOP codes and their lookup from the invoice side, against the
 * fixture's database. Records go in through Carregar, the setters and Salvar, and the results are
 * checked either through the same objects or by SQL on T_CFOP. Each step builds on the rows left
 * by the earlier ones, so the order inside a test matters.
 */
#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "fiscal/nfe/emissao/CadastroDeCFOP.h"
#include "fiscal/nfe/emissao/CadastrosDaNota.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// A CFOP registered while the invoice screen is open is found at the next
// typing, with no window closed in between; a found one is read once.
TEST_P(NotaTest, CFOPAusenteNaoFicaGuardado)
{
    nfe::CadastrosDaNota cadastros(db());
    EXPECT_TRUE(cadastros.BuscarCFOP(u"5949"_s).CDCFOP().trimmed().isEmpty());
    nfe::CadastroDeCFOP cadastro(db());
    TT_CFOP novo = cadastro.Carregar(u"5949"_s);
    novo.SetDECFOP(u"PRESTACAO DE SERVICO"_s);
    novo.SetENTSAI(u"S"_s);
    novo.SetTRANSF(u"N"_s);
    cadastro.Salvar(novo, QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
    EXPECT_EQ(cadastros.BuscarCFOP(u"5949"_s).DECFOP(), u"PRESTACAO DE SERVICO"_s);
    // Changes the row behind both objects, so the old text in the next lookup can only come from
    // what cadastros kept.
    db().command(u"UPDATE T_CFOP SET DECFOP = 'OUTRO TEXTO' WHERE CDCFOP = '5949'"_s);
    EXPECT_EQ(cadastros.BuscarCFOP(u"5949"_s).DECFOP(), u"PRESTACAO DE SERVICO"_s) << "a found one is kept";
}

TEST_P(NotaTest, CadastroDeCFOPInsereAtualizaEProtegeOUsado)
{
    nfe::CadastroDeCFOP cadastro(db());
    const QDateTime agora(QDate(2026, 1, 5), QTime(10, 0));
    // The padded code must come back trimmed, and AUTOCOD 0 marks a record with no row yet; once
    // saved, it loads with a value above 0.
    TT_CFOP novo = cadastro.Carregar(u" 5949 "_s);
    EXPECT_EQ(novo.AUTOCOD(), 0);
    EXPECT_EQ(novo.CDCFOP(), u"5949"_s);
    novo.SetDECFOP(u"outra saida"_s);
    novo.SetENTSAI(u"s"_s);
    novo.SetTRANSF(u"N"_s);
    cadastro.Salvar(novo, agora);
    EXPECT_EQ(db().scalar(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = '5949'"_s).toString(), u"OUTRA SAIDA"_s);
    EXPECT_EQ(db().scalar(u"SELECT ENTSAI FROM T_CFOP WHERE CDCFOP = '5949'"_s).toString(), u"S"_s);

    TT_CFOP existente = cadastro.Carregar(u"5949"_s);
    EXPECT_GT(existente.AUTOCOD(), 0);
    existente.SetSEMPAGTO(u"S"_s);
    cadastro.Salvar(existente, agora);
    // A count of 1 shows that the second Salvar updated the row instead of inserting another.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '5949'"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT SEMPAGTO FROM T_CFOP WHERE CDCFOP = '5949'"_s).toString(), u"S"_s);

    struct Caso
    {
        const char *nome, *codigo, *entsai;
    } recusados[] = {{"codigo em branco", "  ", "S"}, {"direcao invalida", "5950", "X"}};
    for (const Caso &c : recusados) {
        SCOPED_TRACE(c.nome);
        TT_CFOP r = cadastro.Carregar(QString::fromLatin1(c.codigo));
        r.SetENTSAI(QString::fromLatin1(c.entsai));
        EXPECT_THROW(cadastro.Salvar(r, agora), Error);
    }
    // The refused save must leave no row behind.
    EXPECT_FALSE(cadastro.Existe(u"5950"_s));

    // Deletion depends on use: 5102 now appears on an invoice, so Excluir returns false and the
    // row stays, while 5949 is on none inserted here and goes. 5102 is not created in this test,
    // so it must already be in the database.
    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, CFOP, TIPONF) VALUES (1, 1, '1', '5102', 'NFE')"_s);
    EXPECT_FALSE(cadastro.Excluir(u"5102"_s));
    EXPECT_TRUE(cadastro.Existe(u"5102"_s));
    EXPECT_TRUE(cadastro.Excluir(u"5949"_s));
    EXPECT_FALSE(cadastro.Existe(u"5949"_s));
}

} // namespace
} // namespace vx::test
