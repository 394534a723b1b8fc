// The keys of the order consultation, the quote picker and the order's
// vehicle reference, typed into each control on the offscreen platform:
// Enter moves on where the screen says so, the number fields refuse any
// other key aloud.

#include "core/db/ConnectionFile.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/Clock.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_ConsProposta.h"
#include "sales/forms/Tf_CadOCVeic.h"
#include "sales/forms/Tf_ConsFaturamento.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/orders/consultation/ConsultaFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TestEnv.h"


#include <memory>

using namespace Qt::StringLiterals;
using namespace vx::sales;

namespace vx::test {
namespace {

// A frozen clock: whatever a screen derives from the current time through the context is the same
// on every run.
class RelogioDaConsulta final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 10), QTime(9, 0)); }
};

// Gives each test a seeded database, a context logged in to it and the sales screens registered.
// The tests only choose rights or session flags, build a screen and hand its table of keys to
// conferir.
class TeclasDaConsultaTest : public ConsultaDbTest
{
protected:
    void SetUp() override
    {
        ConsultaDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it is
        // tested again here before anything uses the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        // The login dialog is not shown, so the company, user and administrator mark are filled in
        // by hand before a screen reads them.
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"ADMIN"_s);
        contexto.sessao.administrador = true;
        // The first test creates its screen by name from this registry, which has to be filled
        // beforehand.
        setupSalesScreens(contexto.telas);
    }
    // GoogleTest runs this even when SetUp returned early, so it must cope with a context that was
    // never connected. The connection settings are dropped first, then the base cleans up its
    // database.
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        ConsultaDbTest::TearDown();
    }

    // Passes the dialog sink and the modal guard along with the rows, since some rows expect
    // messages as well as a focus change.
    void conferir(QWidget *tela, std::initializer_list<LinhaDeTeclas> linhas)
    {
        ConferirTabelaDeTeclas(tela, caixas, modais, linhas);
    }

    // Members are built in this order and destroyed in reverse. The clock must stay above the
    // context, which is constructed from it, and the temporary home stays in place until the
    // others are gone.
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    RelogioDaConsulta relogio;
    ContextoDeTeste contexto{relogio};
};

// The leading line break is part of the expected message.
const QString SoNumeros = u"\nInforme somente números!"_s;

TEST_P(TeclasDaConsultaTest, AsTeclasDosFiltrosDaConsultaGeral)
{
    // Created by name through the registry rather than by its constructor, so the registration is
    // exercised too; the cast below confirms which class came back.
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"Tf_ConsFaturamento"_s, contexto, nullptr));
    ASSERT_NE(qobject_cast<Tf_ConsFaturamento *>(tela.get()), nullptr);
    // The unique_ptr owns the screen. If closing it also deleted it, the pointer would delete it a
    // second time.
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    // All rows act on one screen, so their order matters. While the order number is empty, Enter
    // in ordcomp goes to Edit1; once a later row has typed 1040 into ped, the same key in ordcomp
    // or cdobra goes to BitBtn1. Rows with empty teclas press nothing after typing, which leaves
    // the filtered text to compare: 1a2 becomes 12 with one message for the refused letter.
    conferir(tela.get(),
             {
                 {.regra = "Enter in the company moves on", .controle = u"cbemp"_s, .foco = u"ini"_s},
                 {.regra = "Enter in the start date moves on", .controle = u"ini"_s, .foco = u"fin"_s},
                 {.regra = "Enter in the end date moves on", .controle = u"fin"_s, .foco = u"tipoData"_s},
                 {.regra = "Enter in the date kind moves on", .controle = u"tipoData"_s, .foco = u"ped"_s},
                 {.regra = "Enter in an empty order number moves on", .controle = u"ped"_s, .foco = u"CheckBox4"_s},
                 {.regra = "Enter in the status moves on", .controle = u"st"_s, .foco = u"cbindic"_s},
                 {.regra = "Enter in the referrer moves on", .controle = u"cbindic"_s, .foco = u"ordcomp"_s},
                 {.regra = "Enter in the reference moves on", .controle = u"ordcomp"_s, .foco = u"Edit1"_s},
                 {.regra = "Enter in an empty customer moves on", .controle = u"Edit1"_s, .foco = u"SpeedButton1"_s},
                 {.regra = "Enter in the works site moves on", .controle = u"cdobra"_s, .foco = u"cond"_s},
                 {.regra = "Enter in the payment condition moves on", .controle = u"cond"_s, .foco = u"cbcidade"_s},
                 {.regra = "Enter in the city moves on", .controle = u"cbcidade"_s, .foco = u"cbent"_s},
                 {.regra = "Enter in the item moves on", .controle = u"item"_s, .foco = u"cbven"_s},
                 {.regra = "Enter in the salesperson moves on", .controle = u"cbven"_s, .foco = u"tipo"_s},
                 {.regra = "Enter in the payment type moves on", .controle = u"tipo"_s, .foco = u"cbatend"_s},
                 {.regra = "Enter in the attendance moves on", .controle = u"cbatend"_s, .foco = u"edtMotorista"_s},
                 {.regra = "Enter in the driver goes to Consultar", .controle = u"edtMotorista"_s,
                  .foco = u"BitBtn1"_s},
                 {.regra = "a letter in the order number is refused aloud", .controle = u"ped"_s,
                  .digitado = u"1a2"_s, .teclas = {}, .foco = u"ped"_s, .texto = u"12"_s, .mensagens = {SoNumeros}},
                 {.regra = "a point in the order number is refused aloud", .controle = u"ped"_s,
                  .digitado = u"1.5"_s, .teclas = {}, .texto = u"15"_s, .mensagens = {SoNumeros}},
                 {.regra = "an order number typed leaves for Consultar", .controle = u"ped"_s, .digitado = u"1040"_s,
                  .foco = u"BitBtn1"_s, .texto = u"1040"_s},
                 {.regra = "Enter in the reference with an order number goes to Consultar", .controle = u"ordcomp"_s,
                  .foco = u"BitBtn1"_s},
                 {.regra = "Enter in the works site with an order number goes to Consultar", .controle = u"cdobra"_s,
                  .foco = u"BitBtn1"_s},
                 {.regra = "a letter in the customer is refused aloud", .controle = u"Edit1"_s, .digitado = u"7x"_s,
                  .teclas = {}, .texto = u"7"_s, .mensagens = {SoNumeros}},
                 {.regra = "a letter in the driver is refused aloud", .controle = u"edtMotorista"_s,
                  .digitado = u"x3"_s, .teclas = {}, .texto = u"3"_s, .mensagens = {SoNumeros}},
             });
}

// Covers the quote picker's filters, where Enter follows a plain chain that does not depend on
// what was typed.
TEST_P(TeclasDaConsultaTest, AsTeclasDosFiltrosDasPropostas)
{
    // A manager who sees every quote: the list opens without asking for a
    // salesperson.
    contexto.direitos = shell::DireitosDoUsuario(
        u"GERENTE"_s, false,
        {u"PropostasEmitidas1"_s, u"CadastrodeUsurios1"_s, u"PropostasEmitidasVisualizartodas1"_s});
    // Built only after the rights are replaced, so that its constructor already sees them.
    TF_ConsProposta tela(contexto);
    // The chain is checked in two stretches: from the company to CheckBox1, then from the
    // salesperson to BitBtn4. No row presses Enter in CheckBox1 itself.
    conferir(&tela, {
                        {.regra = "Enter in the company moves on", .controle = u"cbemp"_s, .foco = u"ini"_s},
                        {.regra = "Enter in the start date moves on", .controle = u"ini"_s, .foco = u"fin"_s},
                        {.regra = "Enter in the end date moves on", .controle = u"fin"_s, .foco = u"CheckBox1"_s},
                        {.regra = "Enter in the salesperson moves on", .controle = u"cbven"_s, .foco = u"Edit2"_s},
                        {.regra = "Enter in the password moves on", .controle = u"Edit2"_s, .foco = u"Edit3"_s},
                        {.regra = "Enter in the item moves on", .controle = u"Edit3"_s, .foco = u"Edit1"_s},
                        {.regra = "Enter in the customer moves on", .controle = u"Edit1"_s, .foco = u"ordcomp"_s},
                        {.regra = "Enter in the reference moves on", .controle = u"ordcomp"_s, .foco = u"cbst"_s},
                        {.regra = "Enter in the status moves on", .controle = u"cbst"_s, .foco = u"BitBtn4"_s},
                    });
}

// The form with the default session flags: the vehicle's years take part, while the birthday stays
// hidden and is passed over between EdChassi and CheckBox1.
TEST_P(TeclasDaConsultaTest, AsTeclasDaReferenciaDoPedido)
{
    Tf_CadOCVeic tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the plate moves on", .controle = u"edPlaca"_s, .foco = u"edModelo"_s},
                        {.regra = "Enter in the model moves on", .controle = u"edModelo"_s, .foco = u"edMarca"_s},
                        {.regra = "Enter in the brand moves on", .controle = u"edMarca"_s, .foco = u"EdAnoFab"_s},
                        {.regra = "Enter in the year made moves on", .controle = u"EdAnoFab"_s, .foco = u"edAnoMod"_s},
                        {.regra = "Enter in the model year moves on", .controle = u"edAnoMod"_s,
                         .foco = u"EdChassi"_s},
                        {.regra = "Enter in the chassis passes the hidden birthday", .controle = u"EdChassi"_s,
                         .foco = u"CheckBox1"_s},
                        {.regra = "Enter in the check box moves on", .controle = u"CheckBox1"_s, .foco = u"Button1"_s},
                    });
}

TEST_P(TeclasDaConsultaTest, AsTeclasDaReferenciaDoPetshopComCidades)
{
    // Both flags must be set before the form is constructed on the lines below, because they
    // decide which of its fields are shown.
    contexto.sessao.petshop = true;
    contexto.sessao.replicaSN = u"S"_s;
    Tf_CadOCVeic tela(contexto);
    // Only the steps that differ from the plain form, and those leading on from them, are listed.
    // The brand now jumps over both years to EdChassi, the birthday is a stop of its own, and the
    // check box leads through the origin and destination cities before Button1.
    conferir(&tela, {
                        {.regra = "Enter in the brand passes the hidden years", .controle = u"edMarca"_s,
                         .foco = u"EdChassi"_s},
                        {.regra = "Enter in the notes goes to the birthday", .controle = u"EdChassi"_s,
                         .foco = u"dtAniversario"_s},
                        {.regra = "Enter in the birthday moves on", .controle = u"dtAniversario"_s,
                         .foco = u"CheckBox1"_s},
                        {.regra = "Enter in the check box goes to the origin", .controle = u"CheckBox1"_s,
                         .foco = u"cbcidorig"_s},
                        {.regra = "Enter in the origin moves on", .controle = u"cbcidorig"_s, .foco = u"cbciddest"_s},
                        {.regra = "Enter in the destination moves on", .controle = u"cbciddest"_s,
                         .foco = u"Button1"_s},
                    });
}

VX_DB_TEST_SUITE(TeclasDaConsultaTest);

} // namespace
} // namespace vx::test
