/*
 * Checks the small queries that surround an order or a quote: a user's saved filters, customers by
 * phone, the invoice e-mail with its counter, the seller's password, and a quote's lines, contacts
 * and vehicles. One seed serves these tests, and it holds near misses on purpose, such as the same
 * quote number in another company or a row of another kind, so that a dropped condition changes a
 * result. The tests call the query functions directly on the fixture's session, with no screen
 * involved, and read the tables back where something was written.
 */
#include "sales/orders/conclusion/ConfirmacaoDaVenda.h"
#include "sales/orders/consultation/ConsultaDePropostas.h"
#include "sales/orders/entry/ConsultasDaTelaDePedido.h"

#include "core/db/Session.h"
#include "core/util/PasswordHash.h"
#include "tests/support/BancoAtualizadoTest.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::sales;
using namespace Qt::StringLiterals;

namespace {

// What the order screens read and record beside the order: customers 10
// (company 1, phone 33334444), 11 and 12 (both with phone 55556666), the
// saved filters of ANA and BIA, sellers 5 (active, password "1234") and 6
// (inactive, same password), quote 3 of company 1 with two lines, two
// contacts and a vehicle reference.
class ConsultasDasTelasTest : public test::BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // Customers 11 and 12 share a phone across two companies, so a phone search must return
        // code and company together. The NULL and the 2 in confmail are the two starting points of
        // the e-mail counter.
        Session &s = db();
        s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, fonecli, confmail) VALUES (10, 1, 'JOAO', '33334444', NULL), "
                  "(11, 1, 'MARIA', '55556666', 2), (12, 2, 'PEDRO', '55556666', NULL)"_s);
        s.command(u"INSERT INTO t_filven (cdusu, filtro) VALUES ('ANA', 'ARROZ'), ('BIA', 'SABAO'), ('ANA', 'FEIJAO')"_s);
        s.command(u"INSERT INTO t_vende (cdven, deven, senha, ativosn) VALUES (5, 'ANA', ?, 'S'), (6, 'BIA', ?, 'N')"_s,
                  {PasswordHash::hash(u"1234"_s), PasswordHash::hash(u"1234"_s)});
        // SEQ 2 is inserted before SEQ 1 so that insertion order cannot pass for sorting; the
        // third row is quote 3 of company 2 and must stay out.
        s.command(u"INSERT INTO T_ITORC (SEQ, CDEMP, CDORC, EMPORC, CDITEM, QTDE, PRECO) VALUES (2, 1, 3, 1, 41, 1, 5), "
                  "(1, 1, 3, 1, 40, 2, 10), (3, 2, 3, 2, 40, 9, 9)"_s);
        s.command(u"INSERT INTO T_CONTATO (NRORC, EMPORC, DECONT, DTRETORNO) VALUES (3, 1, 'VOLTAR', '2026-05-10'), "
                  "(3, 1, 'LIGAR', '2026-05-02'), (4, 1, 'OUTRA', '2026-05-01')"_s);
        s.command(u"INSERT INTO t_veiculos (numdoc, empdoc, td) VALUES (3, 1, 'O'), (4, 1, 'P')"_s);
    }
};

TEST_P(ConsultasDasTelasTest, TheOrderScreensReadsBesideTheOrder)
{
    const pedidos::ConsultasDaTelaDePedido c(db());
    EXPECT_EQ(c.FiltrosDoUsuario(u"ANA"_s), (QStringList{u"ARROZ"_s, u"FEIJAO"_s}));
    // The apostrophes must remain part of the user name. Pasted into the SQL text, they would make
    // the condition true for other users' rows and the list would not be empty.
    EXPECT_TRUE(c.FiltrosDoUsuario(u"ANA' OR '1'='1"_s).isEmpty());
    EXPECT_EQ(c.ClientesPeloFone(u"55556666"_s), (QList<std::pair<int, int>>{{11, 1}, {12, 2}}));
    EXPECT_TRUE(c.ClientesPeloFone(u"5555"_s).isEmpty()) << "the whole number only";
    EXPECT_FALSE(c.UltimoRecadastro(10, 1)) << "never re-registered";
    // Two records for the same customer: the later DTREG, 15 April, must win, and its time of day
    // is dropped.
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, DTREG, STATIT, VALTIT) VALUES "
                 "(1, 1, 1, 10, 1, '2026-03-01 10:00:00', 'A', 1), (1, 2, 1, 10, 1, '2026-04-15 09:00:00', 'A', 1)"_s);
    EXPECT_EQ(c.UltimoRecadastro(10, 1), QDate(2026, 4, 15));
}

TEST_P(ConsultasDasTelasTest, TheInvoiceEmailCountsEachConfirmation)
{
    const pedidos::ConsultasDaTelaDePedido c(db());
    const QDateTime agora(QDate(2026, 5, 4), QTime(10, 30));
    c.GravarEmailDaNota(10, 1, u"joao@loja.com.br"_s, agora);
    c.GravarEmailDaNota(11, 1, u"maria@loja.com.br"_s, agora);
    EXPECT_EQ(db().scalar(u"SELECT confmail FROM t_cli WHERE cdcli = 10"_s).toInt(), 1) << "an empty count starts at 0";
    EXPECT_EQ(db().scalar(u"SELECT confmail FROM t_cli WHERE cdcli = 11"_s).toInt(), 3);
    EXPECT_EQ(db().scalar(u"SELECT emailcli FROM t_cli WHERE cdcli = 10"_s).toString(), u"joao@loja.com.br"_s);
    EXPECT_EQ(db().scalar(u"SELECT confmail FROM t_cli WHERE cdcli = 12"_s).toInt(), 0) << "only that customer";
    EXPECT_NO_THROW(pedidos::LimitarTempoDasConsultas(db(), 30));
    EXPECT_NO_THROW(pedidos::LimitarTempoDasConsultas(db(), 0));
}

TEST_P(ConsultasDasTelasTest, TheSellersPasswordOfAnActiveSellerOnly)
{
    // Seller 5 matches with blanks around the password too. Seller 6 has the right password but is
    // inactive, and seller 9 does not exist; both must simply give false.
    struct Caso
    {
        int cdven;
        const char *digitada;
        bool confere;
    } casos[] = {{5, "1234", true}, {5, " 1234 ", true}, {5, "4321", false}, {5, "", false},
                 {6, "1234", false}, {9, "1234", false}};
    for (const Caso &c : casos)
        EXPECT_EQ(pedidos::SenhaDoVendedorConfere(db(), c.cdven, QString::fromLatin1(c.digitada)), c.confere)
            << c.cdven << " " << c.digitada;
}

TEST_P(ConsultasDasTelasTest, TheQuotesLinesContactsAndVehicles)
{
    const consulta::TabelaLida linhas = consulta::LinhasDaProposta(db(), 3, 1);
    ASSERT_EQ(linhas.linhas.size(), 2);
    // The column is found by name regardless of case, since databases differ in the case they
    // report. The assertion after the loop keeps -1 from being used as an index.
    int seq = -1;
    for (int c = 0; c < linhas.colunas.size(); ++c)
        if (linhas.colunas[c].compare(u"seq"_s, Qt::CaseInsensitive) == 0)
            seq = c;
    ASSERT_GE(seq, 0);
    EXPECT_EQ(linhas.linhas[0][seq].toInt(), 1);
    EXPECT_EQ(linhas.linhas[1][seq].toInt(), 2);
    const consulta::TabelaLida contatos = consulta::ContatosDaProposta(db(), 3, 1);
    EXPECT_EQ(contatos.colunas.size(), 5);
    ASSERT_EQ(contatos.linhas.size(), 2);
    EXPECT_EQ(contatos.linhas[0][2].toString().trimmed(), u"LIGAR"_s) << "by return date";
    EXPECT_TRUE(consulta::PropostaTemVeiculos(db(), 3, 1));
    EXPECT_FALSE(consulta::PropostaTemVeiculos(db(), 4, 1)) << "a reference of an order is not the quote's";
    // Quote 3 of company 2 does have a line, but no vehicle row, so the company must be part of
    // the search.
    EXPECT_FALSE(consulta::PropostaTemVeiculos(db(), 3, 2));
}

VX_DB_TEST_SUITE(ConsultasDasTelasTest);

} // namespace
