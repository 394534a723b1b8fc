/*
 * Checks how CadastroDeObras saves, loads and deletes works directly on a database, without a
 * screen. The fixture brings the schema up to date and adds one customer, and nova() gives a work
 * valid enough to save, which each test then bends in one respect. Salvar takes the work, the
 * logged company and the moment of saving, returns the code and also leaves it in the object,
 * which the deletion test relies on. Results are read both through Carregar and by plain SQL, so
 * that an error made equally in writing and reading would still show.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "registers/customers/CadastroDeObras.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::Obra;

// Passing the moment in keeps the stamps independent of the machine's clock.
const QDateTime Agora(QDate(2026, 5, 4), QTime(10, 30));

class ObrasTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // An ASSERT or a skip inside the base SetUp returns from that function alone, so this one
        // has to look for itself; going on would use a connection that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tables must be current before the customer is inserted, since later checks read
        // columns such as DataUltAlt.
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (3, 1, 'CONSTRUTORA')"_s);
    }
    // Description in small letters, customer 3 of company 1, a budget and a start day, with the
    // other dates left invalid. Tests change one field at a time, so a refusal can be traced to
    // that field.
    Obra nova()
    {
        Obra o;
        o.deobra = u"edificio azul"_s;
        o.cdcli = 3;
        o.empcli = 1;
        // parse gives an optional; the literal is known to be well formed, so it is dereferenced
        // at once. The point groups thousands and the comma marks the cents.
        o.orcamento = *Currency::parse(u"1.234,56");
        o.DTini = QDate(2026, 5, 1);
        return o;
    }
};

TEST_P(ObrasTest, SavedWholeWithItsEmptyDatesAndTheCustomerStamped)
{
    registers::CadastroDeObras obras(db());
    Obra o = nova();
    // Company 2 saves a work whose customer belongs to company 1, which keeps the two company
    // columns apart in the checks below.
    const int codigo = obras.Salvar(o, 2, Agora);
    const auto lida = obras.Carregar(codigo);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->deobra, u"EDIFICIO AZUL"_s);
    EXPECT_EQ(lida->orcamento.toString(), u"1.234,56"_s);
    EXPECT_EQ(lida->DTini, QDate(2026, 5, 1));
    EXPECT_FALSE(lida->Prvfin.isValid()) << "an empty date stays empty, not 30/12/1899";
    // Reading the column itself shows a real NULL. Carregar alone could hide a stored placeholder
    // day by turning it into an invalid date.
    EXPECT_TRUE(db().scalar(u"SELECT Dtfin FROM t_obras WHERE cdobra = ?"_s, {codigo}).isNull());
    EXPECT_EQ(lida->cdemp, 2) << "the logged company";
    EXPECT_FALSE(db().scalar(u"SELECT DataUltAlt FROM t_cli WHERE cdcli = 3"_s).isNull());
}

// A work needs its description and its customer; either missing is told by
// its own message and nothing is written.
TEST_P(ObrasTest, AWorkWithoutDescriptionOrCustomerIsRefused)
{
    registers::CadastroDeObras obras(db());
    struct Caso
    {
        const char *descricao;
        int cdcli;
        const char *mensagem;
    };
    // Each case breaks one requirement and keeps the other: two blanks count as no description,
    // and code 0 as no customer. SCOPED_TRACE names the failing case by its message.
    for (const Caso &c : {Caso{"  ", 3, "Você precisa informar a descrição da obra!!"},
                          Caso{"galpao", 0, "Você precisa informar o cliente!!"}}) {
        SCOPED_TRACE(c.mensagem);
        Obra o = nova();
        o.deobra = QString::fromLatin1(c.descricao);
        o.cdcli = c.cdcli;
        // Starting from an empty text makes a save that does not throw fail the comparison, so no
        // separate check for the missing exception is needed.
        QString erro;
        try {
            obras.Salvar(o, 1, Agora);
        } catch (const Error &e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_obras"_s).toInt(), 0);
    }
}

// The code is the only key: a work saved by another company is found and,
// saved again, moves to the logged company; "Obra ativa" and "Gerar Contas a
// Receber" each change their own column only; an empty budget is 0,00.
TEST_P(ObrasTest, AWorkOfAnotherCompanyIsFoundAndItsFlagsChangeAlone)
{
    registers::CadastroDeObras obras(db());
    Obra o = nova();
    o.orcamento = Currency();
    o.endobra = u"RUA DAS FLORES, 10"_s;
    const int codigo = obras.Salvar(o, 2, Agora);
    EXPECT_EQ(db().scalar(u"SELECT orcamento FROM t_obras WHERE cdobra = ?"_s, {codigo}).toDouble(), 0.0);
    // Reads the nine columns as text in a fixed order, where 0 is the company, 7 ativosn and 8
    // GerarCR. No row gives an empty list, which the size assertion catches before any index is
    // used.
    const auto linha = [&] {
        QSqlQuery q = db().exec(u"SELECT cdemp, deobra, cdcli, empcli, endobra, orcamento, DTini, ativosn, GerarCR "
                                "FROM t_obras WHERE cdobra = ?"_s,
                                {codigo});
        QStringList v;
        if (q.next())
            for (int i = 0; i < 9; ++i)
                v << q.value(i).toString();
        return v;
    };
    const QStringList antes = linha();
    ASSERT_EQ(antes.size(), 9);
    EXPECT_EQ(antes.value(0), u"2"_s);
    EXPECT_EQ(antes.value(7), u"S"_s);
    EXPECT_EQ(antes.value(8), u"N"_s);

    auto lida = obras.Carregar(codigo);
    ASSERT_TRUE(lida) << "found from any company";
    // The object was loaded and only its flag changed, and it is saved under company 1. Comparing
    // the full row with a copy differing at positions 0 and 7 would reveal any other column the
    // save touched.
    lida->ativa = false;
    obras.Salvar(*lida, 1, Agora);
    QStringList esperado = antes;
    esperado[0] = u"1"_s;
    esperado[7] = u"N"_s;
    EXPECT_EQ(linha(), esperado) << "moved to the logged company, only ativosn changed besides";

    // Loaded again so that this save starts from the stored state; the expected row accumulates,
    // keeping company 1 and the inactive flag from the step before.
    lida = obras.Carregar(codigo);
    ASSERT_TRUE(lida);
    lida->GerarCR = u"S"_s;
    obras.Salvar(*lida, 1, Agora);
    esperado[8] = u"S"_s;
    EXPECT_EQ(linha(), esperado) << "only GerarCR changed";
}

TEST_P(ObrasTest, TheNoteSplitsAt255AndALongerOneIsRefused)
{
    registers::CadastroDeObras obras(db());
    struct Caso
    {
        const char *nome;
        int tamanho;
        int obs, obs2;
    } casos[] = {{"255 go whole into the first", 255, 255, 0}, {"256 put the last into the second", 256, 255, 1},
                 {"510 fill both", 510, 255, 255}};
    // The last character differs from all the others, so its place can be followed. At 256
    // characters the first column holds 255 x and the second the single y; at 510 each holds 255.
    for (const Caso &c : casos) {
        Obra o = nova();
        o.observacao = QString(c.tamanho - 1, u'x') + u'y';
        const int codigo = obras.Salvar(o, 1, Agora);
        EXPECT_EQ(db().scalar(u"SELECT obs FROM t_obras WHERE cdobra = ?"_s, {codigo}).toString().size(), c.obs) << c.nome;
        // COALESCE lets an unused second column be either NULL or empty, since both have size 0.
        EXPECT_EQ(db().scalar(u"SELECT COALESCE(Obs2, '') FROM t_obras WHERE cdobra = ?"_s, {codigo}).toString().size(), c.obs2)
            << c.nome;
        EXPECT_EQ(obras.Carregar(codigo)->observacao, o.observacao) << c.nome;
    }
    Obra longa = nova();
    // 511 is the first length that does not fit into 2 x 255, and it must be refused whole instead
    // of being cut.
    longa.observacao = QString(511, u'x');
    EXPECT_THROW(obras.Salvar(longa, 1, Agora), Error);
}

TEST_P(ObrasTest, DeleteRefusedWhileASalesOrderNamesIt)
{
    registers::CadastroDeObras obras(db());
    Obra usada = nova(), livre = nova();
    obras.Salvar(usada, 1, Agora);
    obras.Salvar(livre, 1, Agora);
    // The order refers to the work by text, so the code that Salvar put into usada is converted
    // before it is bound.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdobra) VALUES (1, 1, ?)"_s, {QString::number(usada.cdobra)});
    try {
        obras.Excluir(usada.cdobra);
        // Reached when no exception came; without it a deletion that went through would pass this
        // block silently.
        ADD_FAILURE() << "deleted while an order names it";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Esta obra não pode ser excluída!"_s);
    }
    EXPECT_TRUE(obras.Carregar(usada.cdobra));
    obras.Excluir(livre.cdobra);
    EXPECT_FALSE(obras.Carregar(livre.cdobra));
}

// Instantiates the parameterised tests; without it the TEST_P bodies would compile and not run.
VX_DB_TEST_SUITE(ObrasTest);

} // namespace
} // namespace vx::test
