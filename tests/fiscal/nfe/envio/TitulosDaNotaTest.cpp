/*
 * Runs nfe::GerarTitulosDaNota against a seeded database and checks the receivable rows it leaves
 * in T_REC. The fixture stores payment conditions, earlier titles and one note's data in d; a test
 * adjusts d, generates through gerar() and reads the rows back by the note's code, 900. The
 * expected numbers, dates and amounts all derive from that seed, so changing a seeded value shifts
 * the assertions. The failure case opens its own transaction instead of using gerar(), because it
 * must end without a commit.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "fiscal/nfe/envio/TitulosDaNota.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Holds the time still on the note's emission day, so no result depends on when the tests run.
class RelogioParado final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 2), QTime(10, 15)); }
};

class TitulosDaNotaTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // Condition 7 splits 33.33 + 33.33 + 33.34 = 100 percent over 30, 60 and 90 days; the
        // uneven last share is what the rounding checks rely on.
        db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (7, 30, 33.33, 1), "
                     "(7, 60, 33.33, 2), (7, 90, 33.34, 3), (8, 0, 100, 1)"_s);
        // Earlier titles, so the counter goes on from them.
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, NRVEN, EMPVEN, STATIT, NUMNF, VALTIT) VALUES "
                     "(1, 40, 1, 55, 1, 'A', NULL, 100), (2, 41, 1, 55, 2, 'A', NULL, 100), "
                     "(1, 42, 1, 55, 1, 'A', '17', 100)"_s);
        // Must equal the CODNF that titulosDaNota() filters by, or the generated rows would not be
        // found.
        d.nota.SetAUTOCOD(900);
        d.nota.SetCDEMP(1);
        d.nota.SetNUMNF(123);
        d.nota.SetSERIE(u"1"_s);
        d.nota.SetMODELO(u"55"_s);
        d.nota.SetVLNF(Currency::fromInt(100));
        d.nota.SetEMIS(QDateTime(QDate(2026, 3, 2), QTime()));
        d.cliente.SetCDCLI(31);
        d.cliente.SetCDEMP(1);
        // Order 55 of company 1 matches seeded title 40. Title 41 has the same order number under
        // company 2, and title 42 already carries a note number.
        d.venda.SetNRVEN_V(55);
        d.venda.SetCDEMP_V(1);
        d.venda.SetCDVEN_V(4);
        d.forma.SetCDFPG(7);
        d.forma.SetCODRED(12);
        d.empresa.SetCDEMP(1);
        d.usuario = u"ADMIN"_s;
        d.carteira = 9;
    }
    // The generator refuses to run outside a transaction, so one is opened here. An exception
    // skips the commit.
    int gerar()
    {
        Transaction tx(db());
        const int n = nfe::GerarTitulosDaNota(db(), d, relogio);
        tx.commit();
        return n;
    }
    struct Titulo
    {
        qint64 nrtit;
        int seq;
        Currency valor;
        QDate vencimento;
        QString obs;
        int codpor;
    };
    QList<Titulo> titulosDaNota()
    {
        QList<Titulo> out;
        // Sorting by SEQTIT lets the tests index the list directly: element i is instalment i + 1.
        auto q = db().exec(u"SELECT NRTIT, SEQTIT, VALTIT, VENTIT, OBSTIT, CODPOR FROM T_REC WHERE CODNF = 900 "
                           "ORDER BY SEQTIT"_s);
        while (q.next())
            out << Titulo{q.value(0).toLongLong(), q.value(1).toInt(), Currency::fromVariant(q.value(2)),
                          q.value(3).toDateTime().date(), q.value(4).toString(), q.value(5).toInt()};
        return out;
    }
    // Looks up by number alone, which is enough while the seeded numbers stay distinct across
    // companies.
    QString statusDoTitulo(int nrtit)
    {
        return db().scalar(u"SELECT STATIT FROM T_REC WHERE NRTIT = ?"_s, {nrtit}).toString();
    }
    RelogioParado relogio;
    nfe::DadosDosTitulosDaNota d;
};

TEST_P(TitulosDaNotaTest, TresParcelasDeUmTercoDeCem)
{
    EXPECT_EQ(gerar(), 3);
    const auto t = titulosDaNota();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].valor, Currency::parse(u"33,33"_s).value());
    EXPECT_EQ(t[1].valor, Currency::parse(u"33,33"_s).value());
    EXPECT_EQ(t[2].valor, Currency::parse(u"33,34"_s).value()) << "the last takes the rest";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].seq, i + 1);
        EXPECT_EQ(t[i].nrtit, 43 + i) << "each instalment its own number, after the stored ones";
        // From 2 March the due dates are 1 April, 1 May and 31 May 2026.
        EXPECT_EQ(t[i].vencimento, QDate(2026, 3, 2).addDays(30 * (i + 1)));
        EXPECT_EQ(t[i].codpor, 9) << "no bank chosen: the configuration's portfolio";
    }
    // The order's open titles of its own company are cancelled; another
    // company's order of the same number and an invoiced title are not.
    EXPECT_EQ(statusDoTitulo(40), u"C"_s);
    EXPECT_EQ(db().scalar(u"SELECT OBSTIT FROM T_REC WHERE NRTIT = 40"_s).toString(),
              u"Cancelado na emissão da Nota Fiscal: 123"_s);
    EXPECT_EQ(statusDoTitulo(41), u"A"_s);
    EXPECT_EQ(statusDoTitulo(42), u"A"_s);
}

TEST_P(TitulosDaNotaTest, DescontoDoFunrural)
{
    d.cliente.SetRECEBEDESCONTONOBOLETO(u"S"_s);
    d.cliente.SetDescFunRural(Currency::parse(u"2,3"_s).value());
    // A chosen bank takes precedence over the portfolio 9 set in semear().
    d.codigoDoBanco = 237;
    EXPECT_EQ(gerar(), 3);
    const auto t = titulosDaNota();
    ASSERT_EQ(t.size(), 3);
    // The discount applies to each instalment: 33,33 x 0,977 = 32,563, kept as 32,56, and 33,34 x
    // 0,977 = 32,573, kept as 32,57.
    EXPECT_EQ(t[0].valor, Currency::parse(u"32,56"_s).value()) << "33,33 less 2,3 %";
    EXPECT_EQ(t[2].valor, Currency::parse(u"32,57"_s).value()) << "33,34 less 2,3 %";
    Currency soma;
    for (const auto &x : t) {
        soma += x.valor;
        EXPECT_EQ(x.obs, u"Desconto de 2,30%  no valor da Nota Fiscal, referente ao FUNRURAL"_s);
        EXPECT_EQ(x.codpor, 237);
    }
    EXPECT_LT(soma, Currency::fromInt(100));
}

// A condition without instalment rows is the cash one: the order's open
// title is replaced by one title of the whole note, due on its emission, and
// never cancelled without it.
TEST_P(TitulosDaNotaTest, CondicaoSemParcelasFazUmTituloAVistaEUmaFalhaDesfazTudo)
{
    // No T_FPGTO2 row is seeded for 99.
    d.forma.SetCDFPG(99);
    d.nota.SetVLNF(Currency());
    EXPECT_EQ(gerar(), 0) << "a note without value makes no title";
    EXPECT_TRUE(titulosDaNota().isEmpty());
    EXPECT_EQ(statusDoTitulo(40), u"A"_s) << "and takes none of the order's";

    d.nota.SetVLNF(Currency::parse(u"159,40"_s).value());
    EXPECT_EQ(gerar(), 1);
    const auto t = titulosDaNota();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].valor, Currency::parse(u"159,40"_s).value());
    EXPECT_EQ(t[0].vencimento, QDate(2026, 3, 2)) << "due on the emission date";
    EXPECT_EQ(t[0].seq, 1);
    EXPECT_EQ(statusDoTitulo(40), u"C"_s);
    // Clears the cash title so that the later emptiness check reflects only the failing run.
    db().command(u"DELETE FROM T_REC WHERE CODNF = 900"_s);
    d.nota.SetVLNF(Currency::fromInt(100));

    // The second title cannot be written (its number and sequence are taken):
    // the failure raises and the caller's rollback keeps everything.
    db().command(u"UPDATE T_REC SET STATIT = 'A' WHERE NRTIT = 40"_s);
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, STATIT) VALUES (3, 44, 2, 'A')"_s);
    // The next numbers are then 43 and 44: the first instalment fits, and the second meets the row
    // just inserted as 44, sequence 2.
    db().command(u"UPDATE T_CONTADOR SET VALOR = 42 WHERE NOME = 'T_REC.NRTIT'"_s);
    d.forma.SetCDFPG(7);
    {
        // Nothing commits this transaction, so leaving the block undoes title 43 and the
        // cancellation of title 40.
        Transaction tx(db());
        try {
            nfe::GerarTitulosDaNota(db(), d, relogio);
            ADD_FAILURE() << "not refused";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(u"Erro ao inserir o contas a receber da Nota Fiscal: "_s))
                << e.message().toStdString();
        }
    }
    EXPECT_TRUE(titulosDaNota().isEmpty());
    EXPECT_EQ(statusDoTitulo(40), u"A"_s);
    EXPECT_THROW(nfe::GerarTitulosDaNota(db(), d, relogio), Error) << "outside a transaction";
}

VX_DB_TEST_SUITE(TitulosDaNotaTest);

} // namespace
} // namespace vx::test
