/*
 * Checks the people, vehicles, routes and zones of the expedition: who may confirm a step with a
 * password, how repeated failures make a person wait, and how the registers are saved and deleted.
 * The password tests go through ConferenciaDaEquipe, which takes a session and a counter of
 * attempts driven by the fixture's fixed clock, so waiting is done by moving the clock. The
 * register tests save, read back and delete, and compare the stored columns, since texts are cut
 * or put in capitals on the way. Codes 1 to 4 are the team the fixture seeds.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"
#include "sales/orders/expedition/RotasEZonas.h"
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::expedicao;

class EquipeTest : public ExpedicaoTest
{
};

TEST_P(EquipeTest, OnlyTheChosenActivePersonOfTheStepsKindConfirmsWithTheirOwnPassword)
{
    // Each refusal has one reason. Person 3, for instance, types the right password and is the
    // right kind, and is refused only for being inactive; person 4 fails as a checker and passes
    // as a driver with the same password.
    const struct
    {
        const char *caso;
        int cdsep;
        TipoDaEquipe tipo;
        const char *senha;
        bool aceita;
    } casos[] = {
        {"right password", 1, TipoDaEquipe::Conferente, "1234", true},
        {"wrong password", 1, TipoDaEquipe::Conferente, "1235", false},
        {"another person's password", 1, TipoDaEquipe::Conferente, "9999", false},
        {"inactive checker with his own password", 3, TipoDaEquipe::Conferente, "1234", false},
        {"a driver on a checker's step", 4, TipoDaEquipe::Conferente, "5555", false},
        {"the driver on a driver's step", 4, TipoDaEquipe::Motorista, "5555", true},
        {"blank password", 2, TipoDaEquipe::Conferente, "", false},
        {"code of nobody", 99, TipoDaEquipe::Conferente, "1234", false},
    };
    for (const auto &c : casos) {
        // A new counter for each case: person 1 fails twice in this table, and with a shared
        // counter those failures would weigh on the cases after them.
        ControleDeTentativas proprio(relogio);
        ConferenciaDaEquipe conferencia(db(), proprio);
        const auto quem = conferencia.Conferir(c.cdsep, c.tipo, QString::fromLatin1(c.senha));
        EXPECT_EQ(quem.has_value(), c.aceita) << c.caso;
        // A refusal is an empty result and not an exception, so the person is looked at only when
        // there is one.
        if (quem)
            EXPECT_EQ(quem->cdsep, c.cdsep) << c.caso;
    }
}

TEST_P(EquipeTest, RepeatedFailuresMakeThePersonWaitWhateverIsTyped)
{
    // This one uses the fixture's shared counter, because the failures have to add up from call to
    // call.
    ConferenciaDaEquipe conferencia(db(), tentativas);
    for (int i = 0; i < tentativas.politica().falhasLivres; ++i)
        EXPECT_FALSE(conferencia.Conferir(1, TipoDaEquipe::Conferente, u"0000"_s));
    // The right password is typed on purpose. A wrong one would give just an empty result, so the
    // Error shows that the wait comes before the password.
    EXPECT_THROW(conferencia.Conferir(1, TipoDaEquipe::Conferente, u"1234"_s), Error);
    // Another person is not held back by CARLOS's failures.
    EXPECT_TRUE(conferencia.Conferir(2, TipoDaEquipe::Conferente, u"9999"_s));
    // 120 seconds on the fixed clock outlast the wait, with no real time spent.
    relogio.set(agora.addSecs(120));
    EXPECT_TRUE(conferencia.Conferir(1, TipoDaEquipe::Conferente, u"1234"_s));
}

TEST_P(EquipeTest, TheListsOfferOnlyActivePeopleOfTheKindByName)
{
    QStringList nomes;
    for (const PessoaDaEquipe &p : EquipeAtiva(db(), TipoDaEquipe::Conferente))
        nomes << TextoDaPessoa(p);
    // Person 3 is inactive and person 4 a driver, so both are missing. Codes are filled with zeros
    // to three digits, and a longer one such as 1234 is not cut.
    EXPECT_EQ(nomes, (QStringList{u"001 - CARLOS"_s, u"002 - PEDRO"_s}));
    EXPECT_EQ(TextoDaPessoa({1234, u"LONGO"_s}), u"1234 - LONGO"_s);
}

TEST_P(EquipeTest, ThePasswordIsStoredAsAHashAndAnUntouchedBoxKeepsIt)
{
    MembroDaEquipe m;
    m.cdemp = 1;
    m.desep = u"NOVO CONFERENTE"_s;
    m.tpsep = u"C"_s;
    m.ativosn = u"S"_s;
    m.novaSenha = u"4321"_s;
    m.vencart = QDate(2027, 1, 31);
    // The member is saved without a code having been set; the one returned is used for everything
    // that follows.
    const int codigo = GravarMembro(db(), m);
    const QString hash = texto(u"SELECT senha FROM t_sepcon WHERE cdsep = ?"_s, {codigo});
    EXPECT_NE(hash, u"4321"_s);
    ConferenciaDaEquipe conferencia(db(), tentativas);
    EXPECT_TRUE(conferencia.Conferir(codigo, TipoDaEquipe::Conferente, u"4321"_s));

    auto lido = LerMembro(db(), codigo);
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->temSenha);
    EXPECT_EQ(lido->vencart, QDate(2027, 1, 31));
    lido->fonecel = u"41999990000"_s; // cut to the column's ten characters
    // Only the phone was changed and no new password typed, so the stored hash must stay the same,
    // character for character.
    GravarMembro(db(), *lido);
    EXPECT_EQ(texto(u"SELECT senha FROM t_sepcon WHERE cdsep = ?"_s, {codigo}), hash);
    EXPECT_EQ(texto(u"SELECT fonecel FROM t_sepcon WHERE cdsep = ?"_s, {codigo}), u"4199999000"_s);
}

TEST_P(EquipeTest, PeopleAndVehiclesOfALoadCannotBeDeleted)
{
    // One load names the vehicle, checker 1 and driver 4, so this single row holds back all three
    // deletions.
    db().command(u"INSERT INTO t_romfre (cdemp, placa, confer, motoris) VALUES (1, 'ABC1D23', 1, 4)"_s);
    for (int cdsep : {1, 4}) {
        try {
            ExcluirMembro(db(), cdsep);
            // Reached only if the deletion went through. ADD_FAILURE does not throw, so it does
            // not end up in the catch below.
            ADD_FAILURE() << cdsep << " deleted";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Erro!, Existe movimento para este fornecedor!"_s);
        }
    }
    EXPECT_THROW(ExcluirVeiculo(db(), u"ABC1D23"_s), Error);
    // Person 2 is on no load and can go, which leaves two of the three codes counted below.
    ExcluirMembro(db(), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_sepcon WHERE cdsep IN (1, 2, 4)"_s), 2);

    Veiculo v{u"XYZ9A87"_s, u"VAN"_s, 2020, money("90000"), money("800"), 1200, u"PRATA"_s, 0, money("9.5"), u"B"_s};
    GravarVeiculo(db(), v);
    v.km = 1500;
    GravarVeiculo(db(), v); // the same plate updates the vehicle
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_frota WHERE placa = 'XYZ9A87'"_s), 1);
    EXPECT_EQ(LerVeiculo(db(), u"XYZ9A87"_s)->km, 1500);
    ExcluirVeiculo(db(), u"XYZ9A87"_s);
    EXPECT_FALSE(LerVeiculo(db(), u"XYZ9A87"_s));
}

TEST_P(EquipeTest, RoutesAndZonesAreSavedAsTypedAndARouteWithZonesStays)
{
    // A description left empty is stored empty, as typed.
    const int semNome = GravarRota(db(), {0, u"   "_s});
    EXPECT_EQ(LerRota(db(), semNome)->descRota, QString());
    EXPECT_EQ(LerZona(db(), GravarZona(db(), {0, semNome, QString()}))->descZona, QString());
    const int rota = GravarRota(db(), {0, u"litoral sul e norte longo"_s});
    // The description is cut to 20 characters, here just after "NORTE", and the blank left at the
    // end is not kept. The zone's below is cut to 10.
    EXPECT_EQ(LerRota(db(), rota)->descRota, u"LITORAL SUL E NORTE "_s.trimmed());
    const int zona = GravarZona(db(), {0, rota, u"praia central"_s});
    EXPECT_EQ(LerZona(db(), zona)->descZona, u"PRAIA CENT"_s);
    // A zone may be saved without a route.
    EXPECT_EQ(GravarZona(db(), {0, 0, u"SEM ROTA"_s}) > 0, true);
    try {
        ExcluirRota(db(), rota);
        ADD_FAILURE() << "a route with zones was deleted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Existem zonas nesta rota!"_s);
    }
    // The zone has to go first; with it gone, the same deletion of the route is accepted.
    ExcluirZona(db(), zona);
    ExcluirRota(db(), rota);
    EXPECT_FALSE(LerRota(db(), rota));
    // With a code other than 0 the existing row is updated and the same code returned; route 1
    // comes from the seed.
    EXPECT_EQ(GravarRota(db(), {1, u"NORTE NOVO"_s}), 1);
    EXPECT_EQ(texto(u"SELECT descrota FROM t_rota WHERE codrota = 1"_s), u"NORTE NOVO"_s);
}

VX_DB_TEST_SUITE(EquipeTest);

} // namespace
} // namespace vx::test
