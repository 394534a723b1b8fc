// The quote list: every filter, the status of each quote, the salesperson's
// password, and the deletion of a quote with its lines.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/PasswordHash.h"
#include "sales/orders/consultation/ConsultaDePropostas.h"
#include "tests/support/DbFixture.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using namespace vx::sales::consulta;

namespace vx::test {
namespace {

// Quotes 1 to 6 of companies 1 and 2: 1 never became an order, 2 has
// NRVEN 0, 3 became order 900 with a line half served, 4 became order 901
// with every line served, 5 is company 2's (salesperson 2), 6 is due by
// delivery only in April.
class PropostasTest : public DbTest
{
protected:
    // Brings the schema up to date, then writes the quotes, their lines and the vehicle references
    // the filters are tried on.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Session &s = db();
        // Comes before the rows, which are written against the updated structure.
        AtualizarEstruturaDoBanco(s);
        Transaction tx(s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (55, 1, 'JOSE DA SILVA')"_s);
        // Passwords are stored as hashes, so the password test goes through the real comparison
        // and not through equal plain texts.
        s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, SENHA) VALUES (1, 'CARLA', ?), (2, 'BRUNO', ?)"_s,
                  {PasswordHash::hash(u"carla123"_s), PasswordHash::hash(u"bruno123"_s)});
        s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA')"_s);
        s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO')"_s);
        const QString orc = u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, DATA, ENTREGA, CDVEN, FPG, TPG, "
                            "NRVEN, TOTAL) VALUES (?, ?, 55, 1, ?, ?, ?, ?, 1, 1, ?, ?)"_s;
        // Quotes are stamped at 15:00. A period that ended at midnight at the start of its last
        // day would lose quote 4, issued on 31 March.
        const auto dia = [](int m, int d) { return QDateTime(QDate(2026, m, d), QTime(15, 0)); };
        s.command(orc, {1, 1, u"JOSE DA SILVA"_s, dia(3, 2), dia(3, 10), 1, QVariant(), u"10.50"_s});
        // No delivery date, and an NRVEN of 0 where quote 1 has null: the two are told apart in
        // both the filter and the status.
        s.command(orc, {2, 1, u"MARIA SOUZA"_s, dia(3, 5), QVariant(), 1, 0, u"20"_s});
        s.command(orc, {3, 1, u"JOSE DA SILVA"_s, dia(3, 10), dia(3, 20), 1, 900, u"30"_s});
        s.command(orc, {4, 1, u"OBRAS RAPIDAS"_s, dia(3, 31), dia(4, 2), 1, 901, u"40"_s});
        s.command(orc, {5, 2, u"JOSE DA SILVA"_s, dia(3, 12), dia(3, 15), 2, QVariant(), u"50"_s});
        s.command(orc, {6, 1, u"ANTONIO"_s, dia(2, 20), dia(4, 9), 2, QVariant(), u"60"_s});
        const QString it = u"INSERT INTO T_ITORC (SEQ, CDEMP, CDORC, EMPORC, CDITEM, DEITEM, QTDE, QTDEATE, PRECO) "
                           "VALUES (?, ?, ?, ?, 1, ?, ?, ?, 1)"_s;
        // Two of four served: this line alone makes quote 3 partly served, as its other line is
        // complete.
        s.command(it, {1, 1, 3, 1, u"CIMENTO CP II"_s, 4, 2});
        s.command(it, {2, 1, 3, 1, u"AREIA MEDIA"_s, 1, 1});
        s.command(it, {3, 1, 4, 1, u"TIJOLO BAIANO"_s, 3, 3});
        s.command(it, {4, 1, 4, 1, u"CIMENTO CP II"_s, 2, QVariant()}); // null served counts as 0
        s.command(it, {5, 2, 5, 2, u"CIMENTO CP II"_s, 1, 0});
        // One plate on two documents: TD 'O' refers to quote 3, TD 'V' to order 4. A search that
        // ignored TD would also list quote 4, which happens to share that number.
        s.command(u"INSERT INTO T_VEICULOS (NUMDOC, EMPDOC, TD, PLACA) VALUES (3, 1, 'O', 'ABC1D23'), "
                  "(4, 1, 'V', 'ABC1D23')"_s);
        tx.commit();
        // Quote 4: its second line served too, so every line is.
        s.command(u"UPDATE T_ITORC SET QTDEATE = 2 WHERE CDORC = 4 AND SEQ = 4"_s);
    }

    // Keeps the order in which the list came, so comparisons check the sorting, highest number
    // first, as well as the selection.
    QList<qint64> numeros(const FiltroDasPropostas &f)
    {
        QList<qint64> r;
        for (const PropostaListada &p : ListarPropostas(db(), f).propostas)
            r << p.cdorc;
        return r;
    }
};

TEST_P(PropostasTest, CadaFiltroSelecionaAsSuasPropostas)
{
    // Each case starts from a filter with both rights, so neither the password nor the access rule
    // interferes, and `ajuste` sets just the fields under test.
    const auto filtro = [](auto ajuste) {
        FiltroDasPropostas f;
        f.podeVerTodas = true;
        f.administrador = true;
        ajuste(f);
        return f;
    };
    const struct
    {
        const char *regra;
        FiltroDasPropostas filtro;
        QList<qint64> esperadas;
    } casos[] = {
        {"empty mask: no dates", filtro([](FiltroDasPropostas &f) { f.ini = u"  /  /    "_s; f.fin = u"  /  /    "_s; }),
         {6, 5, 4, 3, 2, 1}},
        {"issue date through the whole last day", filtro([](FiltroDasPropostas &f) {
             // Both ends are included: quote 2 is of the 5th and quote 4 of the 31st. Quotes 1 (2
             // March) and 6 (20 February) fall before.
             f.ini = u"05/03/2026"_s;
             f.fin = u"31/03/2026"_s;
         }),
         {5, 4, 3, 2}},
        {"delivery date: a quote without one never listed", filtro([](FiltroDasPropostas &f) {
             // Quote 4 is due on 2 April and quote 6 on the 9th. Quote 2 has no delivery date and
             // can't match.
             f.ini = u"01/04/2026"_s;
             f.fin = u"30/04/2026"_s;
             f.pelaEntrega = true;
         }),
         {6, 4}},
        {"addressee's name, trimmed", filtro([](FiltroDasPropostas &f) { f.cliente = u" SILVA "_s; }), {5, 3, 1}},
        {"a line's description in the quote's company", filtro([](FiltroDasPropostas &f) { f.item = u"CIMENTO"_s; }),
         {5, 4, 3}},
        {"salesperson", filtro([](FiltroDasPropostas &f) { f.vendedor = 2; }), {6, 5}},
        {"status N: NRVEN 0 only", filtro([](FiltroDasPropostas &f) { f.situacao = u"N"_s; }), {2}},
        {"status A: became an order", filtro([](FiltroDasPropostas &f) { f.situacao = u"A"_s; }), {4, 3}},
        {"company", filtro([](FiltroDasPropostas &f) { f.empresa = 2; }), {5}},
        {"plate of a quote reference, not an order's", filtro([](FiltroDasPropostas &f) { f.placa = u"ABC1D23"_s; }),
         {3}},
        {"hostile text is only text", filtro([](FiltroDasPropostas &f) { f.cliente = u"' OR 1=1 --"_s; }), {}},
    };
    // The rule's text goes into the message, so a failure names its case.
    for (const auto &c : casos)
        EXPECT_EQ(numeros(c.filtro), c.esperadas) << c.regra;

    const ListaDePropostas todas = ListarPropostas(db(), filtro([](FiltroDasPropostas &) {}));
    // 10,50 + 20 + 30 + 40 + 50 + 60, summed over the listed quotes.
    EXPECT_EQ(todas.total, *Currency::parseInvariant(u"210.50"));
    // The letter shown is not the filter's letter: filter A gives quotes 4 and 3, whose statuses
    // are E and P, while a quote that never became an order shows A.
    QStringList status;
    for (const PropostaListada &p : todas.propostas)
        status << p.status;
    // 6 and 5 no order, 4 every line served, 3 a line half served, 2 NRVEN 0, 1 no order.
    EXPECT_EQ(status, (QStringList{u"A"_s, u"A"_s, u"E"_s, u"P"_s, QString(), u"A"_s}));
}

TEST_P(PropostasTest, DireitoSenhaEDatasInvalidas)
{
    FiltroDasPropostas f;
    // A default filter has no right and no salesperson, so it is refused; an empty result from the
    // validation means the filter is accepted.
    auto recusa = ValidarFiltroDasPropostas(f);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->campo, RecusaDasPropostas::Campo::Vendedor);
    EXPECT_EQ(recusa->mensagem, u"Você não tem acesso a ver todas as propostas, escolha um vendedor e informe a senha!"_s);
    // Listing applies the same rule itself: a caller that skips the validation gets an exception
    // and not everyone's quotes.
    EXPECT_THROW(ListarPropostas(db(), f), Error);

    // Without the right: the salesperson's own password shows their quotes;
    // a wrong, empty or other salesperson's password an empty list.
    f.vendedor = 1;
    // Quotes 5 and 6 belong to salesperson 2 and appear in no case. The last password differs in
    // capitals alone, which is enough to fail.
    const struct
    {
        const char *senha;
        QList<qint64> esperadas;
    } senhas[] = {{"carla123", {4, 3, 2, 1}}, {"bruno123", {}}, {"", {}}, {"CARLA123", {}}};
    for (const auto &c : senhas) {
        f.senha = QString::fromLatin1(c.senha);
        // A wrong password is no error here: nothing is thrown and the list is empty.
        EXPECT_EQ(numeros(f), c.esperadas) << c.senha;
    }
    // An administrator needs no password.
    f.senha.clear();
    f.administrador = true;
    // The salesperson is still 1, so being an administrator lifts the password but not the filter.
    EXPECT_EQ(numeros(f), (QList<qint64>{4, 3, 2, 1}));

    // The rest of the filter is acceptable by now, so the date is what gets refused.
    f.ini = u"31/02/2026"_s;
    recusa = ValidarFiltroDasPropostas(f);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->campo, RecusaDasPropostas::Campo::Inicio);
    EXPECT_EQ(recusa->mensagem, u"Data inicial inválida!"_s);
    // The start is checked before the end; it is emptied so that the refusal can point to the end
    // date.
    f.ini.clear();
    f.fin = u"99/99/9999"_s;
    recusa = ValidarFiltroDasPropostas(f);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->campo, RecusaDasPropostas::Campo::Fim);
    EXPECT_EQ(recusa->mensagem, u"Data final inválida!"_s);
}

TEST_P(PropostasTest, ExcluirLevaAPropostaESuasLinhasSo)
{
    // Takes the quote's number and its company, and both have to match for anything to be deleted.
    ExcluirProposta(db(), 3, 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ORC WHERE CDORC = 3"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITORC WHERE CDORC = 3 AND EMPORC = 1"_s).toInt(), 0);
    // Other quotes, the other company's lines and the vehicle references stay.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ORC"_s).toInt(), 5);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITORC WHERE CDORC = 5 AND EMPORC = 2"_s).toInt(), 1);
    // The vehicle row still names quote 3 after the quote is gone.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = 3 AND TD = 'O'"_s).toInt(), 1);
    // Quote 5 belongs to company 2: asking for it in company 1 deletes nothing.
    ExcluirProposta(db(), 5, 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ORC WHERE CDORC = 5"_s).toInt(), 1);
}

// Instantiates the parameterised tests above, which would not run otherwise.
VX_DB_TEST_SUITE(PropostasTest);

} // namespace
} // namespace vx::test
