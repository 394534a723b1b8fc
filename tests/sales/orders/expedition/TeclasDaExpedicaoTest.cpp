// The keys of the shipping screens, their registers and dialogs, and the
// consultations and reports beside them, typed into each control on the
// offscreen platform: Enter moves on to the next control that takes the
// keyboard (never to a label, a hidden or a disabled one), or to the place
// the screen names.

#include "sales/forms/ConsultasDePendentes.h"
#include "sales/forms/TF_AutRom.h"
#include "sales/forms/TF_BaixaEnt.h"
#include "sales/forms/TF_FatPedido.h"
#include "sales/forms/TF_ConsMapaEnt.h"
#include "sales/forms/TF_MontCarga.h"
#include "sales/forms/TF_Separacao.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/TelasDosRelatoriosDeVendas.h"
#include "sales/forms/Tf_ConsRom.h"
#include "sales/forms/Tfrmbaixaimed.h"
#include "tests/sales/orders/expedition/TelaDaExpedicaoFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;
using namespace vx::sales::expedicao;

// Each test builds one form, or two in the last one, and hands it to conferir with a table of
// rows; a row names the control that receives Enter and the control expected to hold the focus
// afterwards. The rows name controls by string, so renaming one in a form still compiles here and
// shows up only when the test runs.
class TeclasDaExpedicaoTest : public TelaDaExpedicaoTest
{
protected:
    // The user code goes into the shared context, not into a form, because each test passes that
    // same contexto to the constructors of the forms it builds. A form therefore needs no user set
    // up in its own test.
    void conectado() override { contexto.usuario.SetCDUSU(u"EXPEDICAO"_s); }

    // Rows use designated initializers, which must follow the declaration order of LinhaDeTeclas:
    // regra, controle, digitado, foco, texto, mensagens. Fields left out take their defaults, so
    // most rows give just the rule, the starting control and the expected focus. The list's
    // backing array lives until the call ends, so the rows must not be kept beyond it.
    void conferir(QWidget *tela, std::initializer_list<LinhaDeTeclas> linhas)
    {
        // Adds the fixture's caixas and modais to every table, so a test supplies nothing but its
        // form and rows. A row that expects a message, such as the unknown load number in
        // APortaria, lists it in mensagens.
        ConferirTabelaDeTeclas(tela, caixas, modais, linhas);
    }
};

// A single step is pinned here, from cbConferente to edSenha. The same checker-to-password step
// recurs in the immediate write-off, the load confirmation and the delivery write-off, where the
// password field is called senha.
TEST_P(TeclasDaExpedicaoTest, ASeparacao)
{
    // The form is a local of the test body, so it is destroyed before the fixture and the context
    // it was built with. The other tests rely on the same order.
    TF_Separacao tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the checker moves to the password", .controle = u"cbConferente"_s,
                         .foco = u"edSenha"_s},
                    });
}

// Two of these rows do more than follow the next field: edCliente jumps over its lookup button to
// edItem, and DBGrid1 sends the focus to cbConferente. From the grid the path then reads
// cbConferente, edSenha, btConfirmar.
TEST_P(TeclasDaExpedicaoTest, ABaixaImediata)
{
    Tfrmbaixaimed tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the customer passes its lookup button", .controle = u"edCliente"_s,
                         .foco = u"edItem"_s},
                        {.regra = "Enter in the checker moves to the password", .controle = u"cbConferente"_s,
                         .foco = u"edSenha"_s},
                        {.regra = "Enter in the password moves on", .controle = u"edSenha"_s,
                         .foco = u"btConfirmar"_s},
                        {.regra = "Enter in the order list goes to the checker", .controle = u"DBGrid1"_s,
                         .foco = u"cbConferente"_s},
                    });
}

// The invoicing: Enter moves on from the order, the condition, the carrier,
// the value, the invoice, "O.F", the instalments, the interval, the first
// due date and "Ok".
TEST_P(TeclasDaExpedicaoTest, OFaturamento)
{
    // Order 880 must exist before the table runs, because the first row types 880 into edit1 and
    // expects Enter to load it and land on btOk. Change the number here and in that row together.
    pedido(880, 1, "E", {{10, "10", "10"}});
    TF_FatPedido tela(contexto);
    // The rows form three separate runs: edit1 to btOk to btF2, then cbCondicao through to btF4,
    // then spParcelas through to gradeParcelas. No row presses Enter on btF2 or btF4, so the link
    // from one run to the next is not pinned. The order field is edit1 with a small e here, unlike
    // Edit1 in TF_AutRom.
    conferir(&tela, {
                        {.regra = "Enter in the order loads it and moves on", .controle = u"edit1"_s,
                         .digitado = u"880"_s, .foco = u"btOk"_s},
                        {.regra = "Enter on Ok moves on", .controle = u"btOk"_s, .foco = u"btF2"_s},
                        {.regra = "Enter in the condition moves on", .controle = u"cbCondicao"_s,
                         .foco = u"cbPortador"_s},
                        {.regra = "Enter in the carrier moves on", .controle = u"cbPortador"_s,
                         .foco = u"edFaturar"_s},
                        {.regra = "Enter in the value moves on", .controle = u"edFaturar"_s, .foco = u"edNota"_s},
                        {.regra = "Enter in the invoice moves on", .controle = u"edNota"_s, .foco = u"edOF"_s},
                        {.regra = "Enter in O.F moves on", .controle = u"edOF"_s, .foco = u"btF4"_s},
                        {.regra = "Enter in the instalments moves on", .controle = u"spParcelas"_s,
                         .foco = u"spIntervalo"_s},
                        {.regra = "Enter in the interval moves on", .controle = u"spIntervalo"_s,
                         .foco = u"edPrimeiroVenc"_s},
                        {.regra = "Enter in the first due date moves on", .controle = u"edPrimeiroVenc"_s,
                         .foco = u"btPlano"_s},
                        {.regra = "Enter on the plan's OK moves on to the instalments", .controle = u"btPlano"_s,
                         .foco = u"gradeParcelas"_s},
                    });
}

// The vehicle and driver rows chain up to edQtde, while edObs is checked on its own and leads to
// cbEmpresa. What Enter does in edQtde is left out of the table.
TEST_P(TeclasDaExpedicaoTest, AMontagemDaCarga)
{
    TF_MontCarga tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the vehicle moves on", .controle = u"cbVeiculo"_s,
                         .foco = u"cbMotorista"_s},
                        {.regra = "Enter in the driver moves on", .controle = u"cbMotorista"_s, .foco = u"edQtde"_s},
                        {.regra = "Enter in the notes moves on", .controle = u"edObs"_s, .foco = u"cbEmpresa"_s},
                    });
}

// The six rows make one unbroken path over seven controls, from edKm to BitBtn2, so a control
// inserted anywhere between them breaks the row just before it.
TEST_P(TeclasDaExpedicaoTest, AConfirmacaoDaCarga)
{
    // The load is filled before the form is built, since the constructor receives it, with an exit
    // date and the exit time 14:30. Being declared first, it also outlives the form.
    CargaParaGravar carga;
    carga.cabecalho.dtsaida = agora;
    carga.cabecalho.hrsai = u"14:30"_s;
    TF_FinalCarga tela(contexto, carga);
    conferir(&tela, {
                        {.regra = "Enter in the km moves on", .controle = u"edKm"_s, .foco = u"edAjudantes"_s},
                        {.regra = "Enter in the helpers moves on", .controle = u"edAjudantes"_s, .foco = u"edData"_s},
                        {.regra = "Enter in the date moves on", .controle = u"edData"_s, .foco = u"edHora"_s},
                        {.regra = "Enter in the time moves on", .controle = u"edHora"_s, .foco = u"cbConferente"_s},
                        {.regra = "Enter in the checker moves on", .controle = u"cbConferente"_s,
                         .foco = u"edSenha"_s},
                        {.regra = "Enter in the password moves to Confirmar", .controle = u"edSenha"_s,
                         .foco = u"BitBtn2"_s},
                    });
}

// Edit1 is tried twice: left empty, Enter passes on to bt_pesq; with 999 typed, a number this test
// creates no load for, it shows the message and keeps the focus. The unknown number comes last, so
// what it leaves in Edit1 is what the check after the table sees.
TEST_P(TeclasDaExpedicaoTest, APortaria)
{
    TF_AutRom tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the empty load number moves on", .controle = u"Edit1"_s,
                         .foco = u"bt_pesq"_s},
                        {.regra = "Enter in the exit date moves on", .controle = u"edSaida"_s, .foco = u"edHora"_s},
                        {.regra = "Enter in the exit time moves on", .controle = u"edHora"_s, .foco = u"edPlaca"_s},
                        {.regra = "Enter in the km moves on", .controle = u"edKm"_s, .foco = u"edAjudantes"_s},
                        {.regra = "Enter in the helpers moves on", .controle = u"edAjudantes"_s,
                         .foco = u"cbMotorista"_s},
                        {.regra = "Enter in the driver moves on", .controle = u"cbMotorista"_s, .foco = u"edPeso"_s},
                        {.regra = "Enter in the notes moves on", .controle = u"edObs"_s, .foco = u"chkRomaneio"_s},
                        {.regra = "Enter on an unknown load number clears it and stays", .controle = u"Edit1"_s,
                         .digitado = u"999"_s, .foco = u"Edit1"_s, .texto = u"999"_s,
                         .mensagens = {u"Número de Romaneio não existe ou é de outra empresa!"_s}},
                    });
    // Reads the control directly once the whole table has run. Edit1 started out empty, so this
    // check proves something only because the last row typed 999 into it; a row added after that
    // one must not touch Edit1.
    EXPECT_TRUE(tela.Edit1->text().isEmpty()) << "an unknown load number is cleared";
}

// With no load number typed, Enter in Edit2 simply goes on to edChegada. The closing steps are
// pinned apart from it: cbConferente to senha, then senha to BitBtn1.
TEST_P(TeclasDaExpedicaoTest, ABaixaDaEntrega)
{
    TF_BaixaEnt tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the empty load number moves on", .controle = u"Edit2"_s,
                         .foco = u"edChegada"_s},
                        {.regra = "Enter in the checker moves to the password", .controle = u"cbConferente"_s,
                         .foco = u"senha"_s},
                        {.regra = "Enter in the password moves to Confirmar", .controle = u"senha"_s,
                         .foco = u"BitBtn1"_s},
                    });
}

// The four filters are covered end to end: cbemp, edDe, edAte, edNumero and then BitBtn2, so a
// user can reach Ok from the company with four presses of Enter.
TEST_P(TeclasDaExpedicaoTest, AConsultaDasCargas)
{
    Tf_ConsRom tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the company moves on", .controle = u"cbemp"_s, .foco = u"edDe"_s},
                        {.regra = "Enter in the start date moves on", .controle = u"edDe"_s, .foco = u"edAte"_s},
                        {.regra = "Enter in the end date moves on", .controle = u"edAte"_s, .foco = u"edNumero"_s},
                        {.regra = "Enter in the number moves to Ok", .controle = u"edNumero"_s,
                         .foco = u"BitBtn2"_s},
                    });
}

// Nine rows cover ten controls in one chain, from DBEdit1 to chkAtivo. The code and company rows
// type nothing, so what they pin is that an empty key field lets the focus through.
TEST_P(TeclasDaExpedicaoTest, OCadastroDosConferentes)
{
    TF_CadConferente tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the empty code moves on", .controle = u"DBEdit1"_s, .foco = u"DBEdit2"_s},
                        {.regra = "Enter in the empty company moves on", .controle = u"DBEdit2"_s,
                         .foco = u"edNome"_s},
                        {.regra = "Enter in the name moves on", .controle = u"edNome"_s, .foco = u"edHabilitacao"_s},
                        {.regra = "Enter in the licence moves on", .controle = u"edHabilitacao"_s,
                         .foco = u"edCategoria"_s},
                        {.regra = "Enter in the category moves on", .controle = u"edCategoria"_s,
                         .foco = u"edVencto"_s},
                        {.regra = "Enter in the licence's expiry moves on", .controle = u"edVencto"_s,
                         .foco = u"edCelular"_s},
                        {.regra = "Enter in the phone moves on", .controle = u"edCelular"_s, .foco = u"edTipo"_s},
                        {.regra = "Enter in the kind moves on", .controle = u"edTipo"_s, .foco = u"edSenha"_s},
                        {.regra = "Enter in the password moves on", .controle = u"edSenha"_s, .foco = u"chkAtivo"_s},
                    });
}

// The chain runs from DBEdit1 to BitBtn1 without a gap. The step to watch is DBEdit8: the
// account's name sits beside it and must be passed over, so Enter there lands on edKmLitro.
TEST_P(TeclasDaExpedicaoTest, OCadastroDaFrota)
{
    TF_CadFrotas tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the empty plate moves on", .controle = u"DBEdit1"_s,
                         .foco = u"edDescricao"_s},
                        {.regra = "Enter in the description moves on", .controle = u"edDescricao"_s,
                         .foco = u"edAno"_s},
                        {.regra = "Enter in the year moves on", .controle = u"edAno"_s, .foco = u"edValor"_s},
                        {.regra = "Enter in the value moves on", .controle = u"edValor"_s, .foco = u"edCapacidade"_s},
                        {.regra = "Enter in the capacity moves on", .controle = u"edCapacidade"_s,
                         .foco = u"edKm"_s},
                        {.regra = "Enter in the km moves on", .controle = u"edKm"_s, .foco = u"edCor"_s},
                        {.regra = "Enter in the colour moves on", .controle = u"edCor"_s, .foco = u"DBEdit8"_s},
                        {.regra = "Enter in the empty account passes its name", .controle = u"DBEdit8"_s,
                         .foco = u"edKmLitro"_s},
                        {.regra = "Enter in the km per litre moves on", .controle = u"edKmLitro"_s,
                         .foco = u"edCategoria"_s},
                        {.regra = "Enter in the category moves on", .controle = u"edCategoria"_s,
                         .foco = u"BitBtn1"_s},
                    });
}

// One form is checked in two passes, one for each page used. The pages share a form, so the
// company and date controls of the second carry the suffix Todas, as in edDeTodas beside edDe.
TEST_P(TeclasDaExpedicaoTest, OMapaDeEntregas)
{
    TF_ConsMapaEnt tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the company moves on", .controle = u"cbemp"_s, .foco = u"edRomaneio"_s},
                        {.regra = "Enter in the load moves on", .controle = u"edRomaneio"_s, .foco = u"ComboBox1"_s},
                        {.regra = "Enter in the reference moves on", .controle = u"edReferencia"_s,
                         .foco = u"edDe"_s},
                        {.regra = "Enter in the start date moves on", .controle = u"edDe"_s, .foco = u"edAte"_s},
                        {.regra = "Enter in the end date moves on", .controle = u"edAte"_s, .foco = u"cbPeriodo"_s},
                        {.regra = "Enter in the period kind moves on", .controle = u"cbPeriodo"_s, .foco = u"cbSep"_s},
                        {.regra = "Enter in the ordering moves on", .controle = u"cbOrdem"_s, .foco = u"BitBtn3"_s},
                    });
    // The page has to change before the second table, because Qt does not give the focus to a
    // widget on a tab page that is not showing. TF_ConsMapaEnt::Todas serves directly as the tab
    // index, so its value must keep matching the position of that page.
    tela.abas->setCurrentIndex(TF_ConsMapaEnt::Todas);
    // These rows form a single chain from edDeTodas to BitBtn7, passing the lookup button between
    // cdcli and cbempTodas.
    conferir(&tela, {
                        {.regra = "Enter in the start date moves on", .controle = u"edDeTodas"_s,
                         .foco = u"edAteTodas"_s},
                        {.regra = "Enter in the end date moves on", .controle = u"edAteTodas"_s,
                         .foco = u"edPedidoTodas"_s},
                        {.regra = "Enter in the order moves on", .controle = u"edPedidoTodas"_s, .foco = u"cdcli"_s},
                        {.regra = "Enter in the customer passes its lookup button", .controle = u"cdcli"_s,
                         .foco = u"cbempTodas"_s},
                        {.regra = "Enter in the company moves on", .controle = u"cbempTodas"_s, .foco = u"cbTipo"_s},
                        {.regra = "Enter in the kind moves to OK", .controle = u"cbTipo"_s, .foco = u"BitBtn7"_s},
                    });
}

TEST_P(TeclasDaExpedicaoTest, OEnderecoDeEntrega)
{
    // The second argument is null, so the address form is exercised here without the object it can
    // be given. The seven rows then go from ed_ende through the address fields to Button2.
    TFtrocaendent tela(contexto, nullptr);
    conferir(&tela, {
                        {.regra = "Enter in the street moves on", .controle = u"ed_ende"_s,
                         .foco = u"ed_complemento"_s},
                        {.regra = "Enter in the complement moves on", .controle = u"ed_complemento"_s,
                         .foco = u"ed_bairro"_s},
                        {.regra = "Enter in the district moves on", .controle = u"ed_bairro"_s, .foco = u"ed_cep"_s},
                        {.regra = "Enter in the postal code moves on", .controle = u"ed_cep"_s,
                         .foco = u"ed_cidade"_s},
                        {.regra = "Enter in the city moves on", .controle = u"ed_cidade"_s, .foco = u"ed_uf"_s},
                        {.regra = "Enter in the state moves on", .controle = u"ed_uf"_s, .foco = u"ed_ref"_s},
                        {.regra = "Enter in the reference moves to Salvar", .controle = u"ed_ref"_s,
                         .foco = u"Button2"_s},
                    });
}

// The chain starts at edCliente and ends on rbEmissao rather than on a button, so Enter in the end
// date must stop there.
TEST_P(TeclasDaExpedicaoTest, OsRecibosEmitidos)
{
    Tf_ConsRecibos tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the customer moves on", .controle = u"edCliente"_s, .foco = u"edRecibo"_s},
                        {.regra = "Enter in the receipt moves on", .controle = u"edRecibo"_s, .foco = u"edDe"_s},
                        {.regra = "Enter in the start date moves on", .controle = u"edDe"_s, .foco = u"edAte"_s},
                        {.regra = "Enter in the end date moves to the order", .controle = u"edAte"_s,
                         .foco = u"rbEmissao"_s},
                    });
}

// Seven rows run from edConvenio to edCodFim, the first of them passing the agreement's name. The
// last row stands alone, from edMes to edDia; the way from edCodFim to the birth month is not
// pinned.
TEST_P(TeclasDaExpedicaoTest, ORelatorioDeClientes)
{
    TF_ConsRelCli tela(contexto);
    conferir(&tela, {
                        {.regra = "Enter in the agreement passes its name", .controle = u"edConvenio"_s,
                         .foco = u"cbCidade"_s},
                        {.regra = "Enter in the city moves on", .controle = u"cbCidade"_s, .foco = u"cbVendedor"_s},
                        {.regra = "Enter in the salesperson moves on", .controle = u"cbVendedor"_s,
                         .foco = u"cbBairro"_s},
                        {.regra = "Enter in the district moves on", .controle = u"cbBairro"_s,
                         .foco = u"edNomeIni"_s},
                        {.regra = "Enter in the first name moves on", .controle = u"edNomeIni"_s,
                         .foco = u"edNomeFim"_s},
                        {.regra = "Enter in the last name moves on", .controle = u"edNomeFim"_s,
                         .foco = u"edCodIni"_s},
                        {.regra = "Enter in the first code moves on", .controle = u"edCodIni"_s,
                         .foco = u"edCodFim"_s},
                        {.regra = "Enter in the birth month moves on", .controle = u"edMes"_s, .foco = u"edDia"_s},
                    });
}

TEST_P(TeclasDaExpedicaoTest, OPagamentoDaComissaoDoComprador)
{
    // The payment data is complete before the form is built from it. Its day comes from agora, the
    // same value the load confirmation uses for its exit date, instead of from a separate reading
    // of the clock.
    relatorios::PagamentoDaComissao p;
    p.hoje = agora;
    p.st = u"C"_s;
    Tf_pgcomcomp tela(contexto, p);
    conferir(&tela, {
                        {.regra = "Enter in the text moves on", .controle = u"edHistorico"_s, .foco = u"edValor"_s},
                        {.regra = "Enter in the value moves on", .controle = u"edValor"_s, .foco = u"edStatus"_s},
                        {.regra = "Enter in the status moves to Confirma", .controle = u"edStatus"_s,
                         .foco = u"btConfirma"_s},
                    });
}

// Both forms name their dates edDe and edAte, but the end date leads to different places: cbLoja
// in the ranking and btOk in the supplier report. That is why each form has its own table.
TEST_P(TeclasDaExpedicaoTest, ORankingEOFaturamentoPorFornecedor)
{
    TF_Ranking ranking(contexto);
    conferir(&ranking, {
                           {.regra = "Enter in the start date moves on", .controle = u"edDe"_s, .foco = u"edAte"_s},
                           {.regra = "Enter in the end date moves on", .controle = u"edAte"_s, .foco = u"cbLoja"_s},
                       });
    // The ranking lives until the test ends, so it is hidden before the second form is used;
    // otherwise two open windows could compete for the keyboard focus that the next table checks.
    ranking.hide();
    TF_RelFatFor fornecedor(contexto);
    conferir(&fornecedor, {
                              {.regra = "Enter in the start date moves on", .controle = u"edDe"_s,
                               .foco = u"edAte"_s},
                              {.regra = "Enter in the end date moves on", .controle = u"edAte"_s, .foco = u"btOk"_s},
                          });
}

// A TEST_P body is only a pattern that GoogleTest runs once per parameter of an instantiated
// suite. The suite is handed over here once, by name, so a new TEST_P in the same suite needs no
// line of its own.
VX_DB_TEST_SUITE(TeclasDaExpedicaoTest);

} // namespace
} // namespace vx::test
