/*
 * Checks what the keyboard does on the rental, collection and register screens: where Enter moves
 * the focus, which characters a box accepts and which message a refusal gives. The small builders
 * below turn one such rule into a LinhaDeTeclas, and conferir passes a table of them to the shared
 * checker together with the screen. Each test builds a screen from contexto, opens it and then
 * runs its tables, since the boxes need a visible window to take focus. Where a key also searches
 * or saves, the test looks at the screen or the database afterwards.
 */
#include "registers/forms/RegistersScreens.h"
#include "registers/forms/TF_AltSenha.h"
#include "registers/forms/TF_CadUf.h"
#include "registers/forms/TF_CadVende.h"
#include "registers/forms/TF_CadastroDePropriedade.h"
#include "registers/forms/TF_Coleta.h"
#include "registers/forms/TF_ConsRelFor.h"
#include "registers/forms/TF_ConsultaLocacao.h"
#include "registers/forms/TF_ConsultaRelColeta.h"
#include "registers/forms/TF_ListasDeClientes.h"
#include "registers/forms/TF_Locacao.h"
#include "registers/forms/TFr_Incli.h"
#include "registers/forms/TelasDeUnificacao.h"
#include "registers/forms/Tf_CadIndic.h"
#include "registers/forms/Tf_bck.h"
#include "core/shell/DireitosDoUsuario.h"
#include "sales/forms/ImpressaoDaOrdemDaColeta.h"
#include "tests/registers/rentals/TelaDeLocacaoTest.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// The message begins with a carriage return, which belongs to the expected text.
const QString SoNumeros = u"\rInforme somente números!"_s;

// A letter typed in an empty code box: the box stays empty and says why.
// (A digit left in a code would be looked up as the box is left.)
LinhaDeTeclas Recusa(const char16_t *controle)
{
    // An empty teclas means that no key follows the typed text, so the box is checked before
    // anything makes the focus leave it. The Enter rows leave the field out and use its default.
    return {.regra = "a letter refused, saying why", .controle = QString::fromUtf16(controle), .digitado = u"a"_s,
            .teclas = {}, .texto = QString(), .mensagens = {SoNumeros}};
}

// A letter typed after a digit in an amount: the digit stays and the box
// says why the letter went.
LinhaDeTeclas RecusaNoValor(const char16_t *controle)
{
    // The digit before the letter tells a dropped letter from a cleared box: 1a must leave 1, not
    // an empty text.
    return {.regra = "a letter refused in an amount, saying why", .controle = QString::fromUtf16(controle),
            .digitado = u"1a"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumeros}};
}

// The same letter dropped without a word.
LinhaDeTeclas Descarte(const char16_t *controle)
{
    // Same input and same remaining text as RecusaNoValor, but without mensagens. Which of the two
    // a box gets therefore depends on whether it explains the refusal.
    return {.regra = "a letter dropped without a word", .controle = QString::fromUtf16(controle), .digitado = u"1a"_s,
            .teclas = {}, .texto = u"1"_s};
}

// A point typed in an amount is its decimal comma.
LinhaDeTeclas Virgula(const char16_t *controle)
{
    // The point is changed while typing, without leaving the box: 2.5 already reads 2,5.
    return {.regra = "a point typed is the decimal comma", .controle = QString::fromUtf16(controle),
            .digitado = u"2.5"_s, .teclas = {}, .texto = u"2,5"_s};
}

// A register's amount takes the thousands point as typed; leaving it strips
// the point.
LinhaDeTeclas Milhar(const char16_t *controle)
{
    // The opposite of Virgula: 1.234,5 must read the same after the last key. With no key sent
    // afterwards, the text is seen before leaving the box can strip the point.
    return {.regra = "a thousands point is kept as typed", .controle = QString::fromUtf16(controle),
            .digitado = u"1.234,5"_s, .teclas = {}, .texto = u"1.234,5"_s};
}

// Nothing is typed, so the row checks that Enter leads from controle to proximo with whatever the
// box already holds.
LinhaDeTeclas Enter(const char16_t *controle, const char16_t *proximo)
{
    return {.regra = "Enter moves on", .controle = QString::fromUtf16(controle), .foco = QString::fromUtf16(proximo)};
}

// The rentals, the collection of material and the smaller registers, each
// screen built as its menu entry builds it, on both engines.
class TeclasDasLocacoesEDosCadastrosTest : public TelaDeLocacaoTest
{
protected:
    // A return inside the base SetUp ends only that function, so a skip or a fatal failure there
    // must be checked here before the database is used.
    void SetUp() override
    {
        TelaDeLocacaoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, ESTEMP, CIDEMP) VALUES (1, 'LOCADORA', 'AM', 'MANAUS')"_s);
        Conectar();
        contexto.empresa.SetESTEMP(u"AM"_s);
        contexto.empresa.SetCIDEMP(u"MANAUS"_s);
        // Many rows provoke the same message box, so a standing answer takes the place of one
        // queued for each refusal.
        caixas.setDefaultAnswer(u"OK"_s);
    }

    // Hands over the fixture's message and modal guards with the rows, so the checker can compare
    // the messages a row names.
    void conferir(QWidget *tela, const std::vector<LinhaDeTeclas> &linhas)
    {
        ConferirTabelaDeTeclas(tela, caixas, modais, linhas);
    }
};

// The Enter rows follow the contract from the kind of property to the payment type. The letter
// check of a code box comes before the Enter that leaves it; as the refusal leaves the box empty,
// Enter then moves on without a code to look up.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheContractMovesOnItsCodesTakeDigitsAndItsAmountsThePoint)
{
    TF_Locacao f(contexto);
    abrir(f);
    conferir(&f, {
                     Enter(u"cbTipoPropriedade", u"edtPropriedade"),
                     Recusa(u"edtPropriedade"),
                     Enter(u"edtPropriedade", u"edtLocador"),
                     Recusa(u"edtLocador"),
                     Enter(u"edtLocador", u"edtFiador"),
                     Recusa(u"edtFiador"),
                     Enter(u"edtFiador", u"dtInicio"),
                     Enter(u"dtInicio", u"cbTipoLocacao"),
                     Enter(u"cbTipoLocacao", u"cbTempo"),
                     Enter(u"cbTempo", u"dtFinal"),
                     Enter(u"dtFinal", u"edtValorUnitario"),
                     Virgula(u"edtValorUnitario"),
                     Descarte(u"edtValorUnitario"),
                     Enter(u"edtValorUnitario", u"edtCaucao"),
                     Virgula(u"edtCaucao"),
                     Descarte(u"edtCaucao"),
                     Enter(u"edtCaucao", u"edtAtendente"),
                     Recusa(u"edtAtendente"),
                     Enter(u"edtAtendente", u"edtSenha"),
                     Enter(u"edtSenha", u"edtConta"),
                     Recusa(u"edtConta"),
                     Enter(u"edtConta", u"edtPortador"),
                     Recusa(u"edtPortador"),
                     Enter(u"edtPortador", u"edtTipoPagamento"),
                     Recusa(u"edtTipoPagamento"),
                 });
    // The equipment's address, on its own tab once the kind is chosen.
    f.cbTipoPropriedade->setCurrentIndex(2);
    // Setting the index from code emits currentIndexChanged but not activated, which Qt keeps for
    // a choice made by the user. It is emitted by hand so that the screen reacts as to a real
    // choice.
    emit f.cbTipoPropriedade->activated(2);
    // Boxes on a hidden tab cannot take the focus, so the equipment tab has to be in front before
    // its rows run.
    f.pgcLocacao->setCurrentWidget(f.tabEquipamento);
    conferir(&f, {
                     {.regra = "the postal code drops a letter without a word", .controle = u"edtCep"_s,
                      .digitado = u"6a9"_s, .teclas = {}, .texto = u"69"_s},
                     Enter(u"edtCep", u"edtLogradouro"),
                     Enter(u"edtLogradouro", u"edtNumero"),
                     Enter(u"edtNumero", u"edtComplemento"),
                     Enter(u"edtComplemento", u"cbPais"),
                     Enter(u"cbPais", u"cbEstado"),
                     Enter(u"cbEstado", u"cbCidade"),
                     Enter(u"cbCidade", u"cbBairro"),
                 });
}

// Rows name their own starting box, so they need not follow the order on screen: COMPLEMENTO is
// checked before CEP and ENDERECO, which lead to it. AREA and the prices go straight to btnSalvar,
// each ending its own run, while SALAS and QUARTOS start new ones. The amounts change the point to
// a comma and drop letters silently.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheRealEstateRegisterDropsKeysSilentlyAndItsAmountsGoToSalvar)
{
    TF_CadastroDePropriedade f(contexto, rentals::TipoDePropriedade::Imovel);
    abrir(f);
    conferir(&f, {
                     Recusa(u"edtCodigo"),
                     Enter(u"edtCodigo", u"DESCRICAO"),
                     Enter(u"DESCRICAO", u"PROPRIETARIO"),
                     Recusa(u"PROPRIETARIO"),
                     Enter(u"PROPRIETARIO", u"TIPO"),
                     Enter(u"TIPO", u"MODELO"),
                     Enter(u"MODELO", u"CEP"),
                     Enter(u"COMPLEMENTO", u"PAIS"),
                     Enter(u"PAIS", u"ESTADO"),
                     Enter(u"ESTADO", u"CIDADE"),
                     Enter(u"CIDADE", u"BAIRRO"),
                     Enter(u"BAIRRO", u"PROXVISTORIA"),
                     {.regra = "the postal code drops a letter without a word", .controle = u"CEP"_s,
                      .digitado = u"6a9"_s, .teclas = {}, .texto = u"69"_s},
                     Enter(u"CEP", u"ENDERECO"),
                     Enter(u"ENDERECO", u"COMPLEMENTO"),
                     Enter(u"PROXVISTORIA", u"PROXIPTU"),
                     Enter(u"PROXIPTU", u"AREA"),
                     Virgula(u"AREA"),
                     Descarte(u"AREA"),
                     Enter(u"AREA", u"btnSalvar"),
                     Enter(u"SALAS", u"DATACOMPRA"),
                     Enter(u"DATACOMPRA", u"PRCCOMPRA"),
                     Virgula(u"PRCCOMPRA"),
                     Enter(u"PRCCOMPRA", u"btnSalvar"),
                     Enter(u"QUARTOS", u"VAGAS"),
                     Enter(u"VAGAS", u"PRCMES"),
                     Virgula(u"PRCMES"),
                     Descarte(u"PRCMES"),
                     Enter(u"PRCMES", u"btnSalvar"),
                     Virgula(u"PRCDIA"),
                     Enter(u"PRCDIA", u"btnSalvar"),
                     Virgula(u"PRCCAUCAO"),
                     Descarte(u"PRCCAUCAO"),
                     Enter(u"PRCCAUCAO", u"btnSalvar"),
                     Virgula(u"PRCVENDA"),
                     Enter(u"PRCVENDA", u"btnSalvar"),
                 });
}

// The same window class follows other rules for these two kinds of property. Amounts keep 1.234,5
// as typed where the real estate form turns a point into a comma, and a letter is refused with a
// message. Enter in a price goes on to the next price instead of to btnSalvar.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheEquipmentAndVehicleAmountsKeepTheThousandsPointAndRefuseLettersSayingWhy)
{
    {
        // The inner block destroys the equipment screen before the vehicle screen is opened. The
        // path restarts at DATACOMPRA, so where Enter leads from OBS is not checked.
        TF_CadastroDePropriedade f(contexto, rentals::TipoDePropriedade::Equipamento);
        abrir(f);
        conferir(&f, {
                         Recusa(u"edtCodigo"),
                         Enter(u"edtCodigo", u"DESCRICAO"),
                         Enter(u"DESCRICAO", u"CDFOR"),
                         Recusa(u"CDFOR"),
                         Enter(u"CDFOR", u"TIPO"),
                         Enter(u"TIPO", u"MARCA"),
                         Enter(u"MARCA", u"MODELO"),
                         Enter(u"MODELO", u"NUMSERIE"),
                         Enter(u"NUMSERIE", u"OBS"),
                         Enter(u"DATACOMPRA", u"PRCCOMPRA"),
                         Milhar(u"PRCCOMPRA"),
                         RecusaNoValor(u"PRCCOMPRA"),
                         Enter(u"PRCCOMPRA", u"ESTADOCOMPRA"),
                         Enter(u"ESTADOCOMPRA", u"ANOFAB"),
                         Enter(u"ANOFAB", u"PROXREVISAO"),
                         Enter(u"PROXREVISAO", u"DATAPROXMANUTENCAO"),
                         Enter(u"DATAPROXMANUTENCAO", u"PRCMES"),
                         Enter(u"PRCMES", u"PRCDIA"),
                         Enter(u"PRCDIA", u"PRCCAUCAO"),
                         Enter(u"PRCCAUCAO", u"PRCVENDA"),
                         Milhar(u"PRCVENDA"),
                         RecusaNoValor(u"PRCVENDA"),
                     });
    }
    // The vehicle's boxes are checked as three separate runs: identification, purchase and upkeep,
    // then prices. Within a run the order of the names is the order Enter must follow, so moving a
    // box on the screen means moving its name here. The step from the end of one run to the start
    // of the next is not covered.
    TF_CadastroDePropriedade f(contexto, rentals::TipoDePropriedade::Automovel);
    abrir(f);
    conferir(&f, EnterEmOrdem({u"edtCodigo"_s, u"DESCRICAO"_s, u"CDFOR"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s,
                               u"PLACA"_s, u"RENAVAM"_s, u"CHASSI"_s, u"COR"_s, u"NOMEDOC"_s, u"COMBUSTIVEL"_s,
                               u"OBS"_s}));
    conferir(&f, EnterEmOrdem({u"ANOFAB"_s, u"ANOMOD"_s, u"ARCONDICIONADO"_s, u"VIDROELETRICO"_s, u"TETOSOLAR"_s,
                               u"BANCODECOURO"_s, u"DATACOMPRA"_s, u"PRCCOMPRA"_s, u"CAPACIDADE"_s,
                               u"ESTADOCOMPRA"_s, u"MESIPVA"_s, u"PROXIPVA"_s, u"DATAPROXREVISAO"_s,
                               u"PROXTROCADEOLEO"_s, u"PRECOLAVAGEM"_s}));
    conferir(&f, EnterEmOrdem({u"PRCMES"_s, u"PRCDIA"_s, u"PRCCAUCAO"_s, u"PRCVENDA"_s}));
    // The order of the last rows matters. The description must be typed before the sale price,
    // because Enter in PRCVENDA saves the vehicle with what the boxes hold by then. A row placed
    // after it would work on a screen that has already saved.
    conferir(&f, {
                     Recusa(u"edtCodigo"),
                     Enter(u"DESCRICAO", u"CDFOR"),
                     Recusa(u"CDFOR"),
                     Enter(u"PLACA", u"RENAVAM"),
                     Enter(u"DATACOMPRA", u"PRCCOMPRA"),
                     Milhar(u"PRCCOMPRA"),
                     RecusaNoValor(u"PRCCOMPRA"),
                     Enter(u"PRCCOMPRA", u"CAPACIDADE"),
                     Milhar(u"CAPACIDADE"),
                     RecusaNoValor(u"CAPACIDADE"),
                     Enter(u"PROXIPVA", u"DATAPROXREVISAO"),
                     Milhar(u"PRECOLAVAGEM"),
                     RecusaNoValor(u"PRECOLAVAGEM"),
                     Milhar(u"PRCVENDA"),
                     {.regra = "the description moves on", .controle = u"DESCRICAO"_s, .digitado = u"moto"_s,
                      .foco = u"CDFOR"_s},
                     {.regra = "Enter in the sale price saves the vehicle", .controle = u"PRCVENDA"_s,
                      .digitado = u"100"_s, .mensagens = {u"Automóvel Cadastrado com Sucesso!!!"_s}},
                 });
    // Typed as moto and looked up as MOTO. The count of one shows that the save reached the table
    // and did not add the vehicle twice.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_AUTOMOVEL WHERE DESCRICAO = 'MOTO'"_s).toInt(), 1);
}

// The filters form one long run from the company to the neighbourhood, and the code boxes among
// them are then tested with a letter. The settlement panel is checked apart, because it is not
// part of that run.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheConsultationFiltersMoveOnAndTheSettlementGoesToItsValue)
{
    TF_ConsultaLocacao f(contexto);
    abrir(f);
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem({u"cbempresa"_s, u"cbtipoconsulta"_s, u"edtini"_s, u"edtfin"_s,
                                                      u"edtLocatario"_s, u"edtLocador"_s, u"cbTipo"_s, u"cbModelo"_s,
                                                      u"cbST"_s, u"edtAtendente"_s, u"edtFiador"_s,
                                                      u"edtPropriedade"_s, u"edtContrato"_s, u"cbcidade"_s,
                                                      u"cbBairro"_s});
    for (const char16_t *c : {u"edtLocatario", u"edtLocador", u"edtAtendente", u"edtFiador", u"edtPropriedade",
                              u"edtContrato"})
        linhas.push_back(Recusa(c));
    // The letter rule must not take the slash with it: edtContrato refuses a letter like the other
    // code boxes, yet keeps 1/2 whole.
    linhas.push_back({.regra = "a number takes the slash", .controle = u"edtContrato"_s, .digitado = u"1/2"_s,
                      .teclas = {}, .texto = u"1/2"_s});
    conferir(&f, linhas);
    // No contract has been chosen here, so the panel is shown by hand; its boxes could not take
    // the focus while hidden. The next test opens it with Enter on a contract.
    f.pnlPagto->show();
    conferir(&f, {
                     Enter(u"cmbModalidade", u"edtValor"),
                     Virgula(u"edtValor"),
                 });
}

// Enter on a contract opens its settlement; Enter in the payment type goes
// to the amount, and Enter there enters the payment.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, EnterOnAContractSettlesItThroughItsTypeAndAmount)
{
    // The contract, the operator and the cash settings are in place before the screen is built,
    // since the test goes all the way to a payment written to the database.
    SemearContratoEmAberto();
    contexto.usuario.SetCDUSU(u"OPER"_s);
    contexto.usuario.SetEMPCX(1);
    contexto.config.SetCODDIN(1);
    sales::setupOrdemDaColetaScreens(contexto.telas);
    TF_ConsultaLocacao f(contexto);
    abrir(f);
    // Both dates are emptied so that the seeded contract is found whatever period the screen
    // starts with.
    f.edtini->clear();
    f.edtfin->clear();
    f.btnConsultar->click();
    // An assertion, because Enter on an empty grid would have no contract to settle and the later
    // steps would fail for the wrong reason.
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    conferir(&f, {{.regra = "Enter on a contract opens its settlement", .controle = u"DBGrid1"_s,
                   .foco = u"cmbModalidade"_s}});
    ASSERT_TRUE(f.pnlPagto->isVisible());
    // An open list is a popup that takes the keyboard, so it is closed before the payment type is
    // set and the next keys are sent.
    f.cmbModalidade->hidePopup();
    // findText gives -1 when no entry has this exact text, which would leave the box without a
    // choice.
    f.cmbModalidade->setCurrentIndex(f.cmbModalidade->findText(u"001-DINHEIRO"_s));
    // Enter first carries the chosen type to the amount, and Enter after 100 then enters the
    // payment. The second row names no focus to expect, as its effect is read from the contract's
    // row below.
    conferir(&f, {
                     Enter(u"cmbModalidade", u"edtValor"),
                     {.regra = "Enter in the amount enters the payment", .controle = u"edtValor"_s,
                      .digitado = u"100"_s},
                 });
    EXPECT_EQ(db().scalar(u"SELECT STATUSLOC FROM T_LOCACAO WHERE AUTOCOD = 1"_s).toString(), u"Q"_s);
}

// Weights and prices keep the point exactly as typed, unlike the contract's amounts: 1.2a,5 loses
// its letter and stays 1.2,5, and 2.a5 becomes 2.5 rather than 2,5.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheCollectionMovesOnAndItsWeightsTakeThePointAsTheirOwn)
{
    // The item has to exist before its code is typed, because Enter in EdtCodigo must find item 10
    // to move on to the weight.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, VALCMP, VALCMPMAX) VALUES (10, 1, 'COBRE', 30, 35)"_s);
    TF_Coleta f(contexto);
    abrir(f);
    conferir(&f, {
                     {.regra = "Enter in the code moves on to the weight", .controle = u"EdtCodigo"_s,
                      .digitado = u"10"_s, .foco = u"edtPeso"_s},
                     {.regra = "a weight keeps a point and drops a letter", .controle = u"edtPeso"_s,
                      .digitado = u"1.2a,5"_s, .teclas = {}, .texto = u"1.2,5"_s},
                     Enter(u"edtPeso", u"edtPreco"),
                     // Leaving the price enters the line, so it is typed last.
                     {.regra = "a price keeps a point and drops a letter", .controle = u"edtPreco"_s,
                      .digitado = u"2.a5"_s, .teclas = {}, .texto = u"2.5"_s},
                 });
    // Declared after f and so destroyed before it, which matters because the dialog holds on to
    // the address of that screen. Its single box follows the weight's rule: 9a.5 becomes 9.5.
    TF_ArredondarValorDaColeta arredondar(Currency::fromInt(100), Currency::fromInt(10), Currency::fromInt(10), &f);
    abrir(arredondar);
    conferir(&arredondar, {
                              {.regra = "the rounding keeps a point and drops a letter", .controle = u"Edit1"_s,
                               .digitado = u"9a.5"_s, .teclas = {}, .texto = u"9.5"_s},
                              Enter(u"Edit1", u"btnConfirmar"),
                          });
}

// Both dialogs are built on a collection screen that is itself never opened. It is declared first
// so that it outlives them. In each dialog Enter goes from the user box to the password and then
// to btnConfirmar.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheCollectorAndReleaseDialogsMoveOnToConfirmar)
{
    TF_Coleta coleta(contexto);
    TF_ConsultaFornecedorPorTelefone f(contexto, coleta, 0);
    abrir(f);
    conferir(&f, {
                     Enter(u"DBEdit1", u"edtsenha"),
                     Enter(u"edtsenha", u"btnConfirmar"),
                 });
    // The two amounts are passed as text that already has the decimal comma, not as numbers.
    TF_AutorizaCompraMax autorizacao(contexto, coleta, u"35,00"_s, u"30,00"_s);
    abrir(autorizacao);
    conferir(&autorizacao, {
                               Enter(u"edtusuario", u"edtsenha"),
                               Enter(u"edtsenha", u"btnConfirmar"),
                           });
}

// The two dates lead to Button3. The item box Edit1 stands outside that path, so it has a letter
// check but no Enter row.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheCollectionReportMovesOnAndItsItemTakesDigitsOnly)
{
    TF_ConsultaRelColeta f(contexto);
    abrir(f);
    conferir(&f, {
                     Enter(u"ini", u"fim"),
                     Enter(u"fim", u"Button3"),
                     Recusa(u"Edit1"),
                 });
}

// The expected order leaves out the lookup buttons between the boxes. One button does take the
// focus: from edImgPerf Enter goes to btProcurar, which is why that step is added as a row of its
// own.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheSalespersonRegisterMovesFromBoxToBoxPastItsLookupButtons)
{
    TF_CadVende f(contexto);
    abrir(f);
    // Two runs are joined into one table. Where Enter leads from edRecebimento is not stated,
    // since chkAtivo begins the second run.
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"edCodigo"_s, u"edNome"_s, u"edSenha"_s, u"edMeta"_s, u"edSetor"_s, u"edDDD"_s, u"edRamal"_s,
                      u"edEmail"_s, u"edIntegral"_s, u"edRecebimento"_s});
    for (const LinhaDeTeclas &l : EnterEmOrdem({u"chkAtivo"_s, u"chkNaoSoma"_s, u"chkExterno"_s, u"edUserVpn"_s,
                                                u"edSenhaVpn"_s, u"edImgPerf"_s}))
        linhas.push_back(l);
    linhas.push_back(Enter(u"edImgPerf", u"btProcurar"));
    linhas.push_back(Enter(u"edEmpresa", u"btNovo"));
    // The letter checks come after the moves. They expect an empty text, so they suit boxes that
    // hold nothing at that point.
    for (const char16_t *c : {u"edCodigo", u"edRamal", u"edDDD", u"edRecebimento", u"edEmpresa"})
        linhas.push_back(Recusa(c));
    conferir(&f, linhas);
}

TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheIndicatorRegisterMovesOnAndItsCodeAndCommissionKeepThePoint)
{
    // The user's rights are put into contexto before the screen is built from it, so they are
    // there from the constructor on.
    contexto.direitos = shell::DireitosDoUsuario(u"OPER"_s, true, {});
    Tf_CadIndic f(contexto);
    abrir(f);
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem(
        {u"edCodigo"_s, u"edNome"_s, u"edApelido"_s, u"edComissao"_s, u"edEndereco"_s, u"edBairro"_s, u"edCep"_s,
         u"edBanco"_s, u"edAgencia"_s, u"edConta"_s, u"edOp"_s, u"edCelular"_s, u"edCaubr"_s, u"edDocumento"_s,
         u"cbProfissao"_s, u"cbVendedor"_s, u"btNovo"_s});
    // Code and commission refuse a letter with the same message but need different rows: the code
    // is tested empty, the commission with a digit that must stay. The commission also keeps 1.2,5
    // as typed, with neither sign converted nor removed.
    linhas.push_back(Recusa(u"edCodigo"));
    linhas.push_back(RecusaNoValor(u"edComissao"));
    linhas.push_back({.regra = "the commission keeps its point and comma", .controle = u"edComissao"_s,
                      .digitado = u"1.2,5"_s, .teclas = {}, .texto = u"1.2,5"_s});
    conferir(&f, linhas);
}

// The lists name boxes and leave out the lookup buttons, so a button that began to take the focus
// would break the step across it. The state window is closed by its block before the city window
// opens.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheStateAndCityWindowsMovePastTheirLookupButtons)
{
    {
        TF_CadUf f(contexto);
        abrir(f);
        conferir(&f, EnterEmOrdem({u"edCodigo"_s, u"edUf"_s, u"edDescricao"_s, u"edIcms"_s, u"edAgr"_s, u"edFcp"_s}));
    }
    TF_Cadcid f(contexto);
    abrir(f);
    conferir(&f, EnterEmOrdem({u"edCidade"_s, u"cbUf"_s, u"edIbge"_s, u"edDdd"_s, u"chkZonaFranca"_s}));
}

// Each block destroys its screen before the next one opens, so the active window and the focus
// belong to the screen under test.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheSmallerWindowsMoveOnWithEnter)
{
    {
        TF_ConsRelFor f(contexto);
        abrir(f);
        conferir(&f, EnterEmOrdem({u"cbCidade"_s, u"btCorrigir"_s}));
        // The ordering is one stop: Enter on its chosen button leaves it.
        conferir(&f, EnterEmOrdem({u"rbNome"_s, u"edInicial"_s, u"edFinal"_s, u"chkInativos"_s, u"btVisualizar"_s}));
    }
    {
        TF_AltSenha f(contexto);
        abrir(f);
        conferir(&f, EnterEmOrdem({u"edAtual"_s, u"edNova"_s, u"edConfirmacao"_s, u"btSalvar"_s}));
    }
    {
        TF_ContrAtiv f(contexto);
        abrir(f);
        conferir(&f, {
                         Recusa(u"edCliente"),
                         Enter(u"edCliente", u"edInicio"),
                         Enter(u"edInicio", u"edFim"),
                         Enter(u"edFim", u"chkVencimento"),
                     });
    }
    {
        // The record is stored before the window opens, so that the search started by Enter in
        // edPesquisa has one row to count. An empty search text is enough: the focus goes to the
        // grid and the label reads one record.
        db().command(u"INSERT INTO t_redesoccli (autocod, cdemp, nome, whatsapp, data) VALUES "
                     "(1, 1, 'HOJE', '11', '2026-05-04 09:00:00')"_s);
        TF_ListaCadRedSoc f(contexto);
        abrir(f);
        conferir(&f, {
                         Enter(u"edDe", u"edAte"),
                         Enter(u"edAte", u"edPesquisa"),
                         {.regra = "Enter in the text searches, the list taking the focus",
                          .controle = u"edPesquisa"_s, .foco = u"DBGrid1"_s},
                     });
        EXPECT_EQ(f.lbRegistros->text(), u"Registros: 1"_s) << "Enter in the text ran the search";
    }
    // The two boxes lie on different pages. The page is changed between the tables, because Edit3
    // cannot take the focus while the first page is in front.
    Tf_bck f(contexto);
    abrir(f);
    conferir(&f, {Enter(u"Edit1", u"SpeedButton1")});
    f.paginas->setCurrentIndex(1);
    conferir(&f, {Enter(u"Edit3", u"SpeedButton2")});
}

// The unification window repeats one pattern on two pages: the code refuses a letter and Enter
// goes to the page's button. The optical customer form is checked by pairs instead of a full run,
// so the steps between SEGCLI, FONECLI and CELCLI are left open.
TEST_P(TeclasDasLocacoesEDosCadastrosTest, TheUnificationAndOpticalCustomerCodesTakeDigitsOnly)
{
    {
        TF_unifCli f(contexto);
        abrir(f);
        conferir(&f, {
                         Recusa(u"Edit1"),
                         Enter(u"Edit1", u"BitBtn2"),
                     });
        // Edit2 is on the second page and can receive keys only once that page is the current one.
        f.paginas->setCurrentIndex(1);
        conferir(&f, {
                         Recusa(u"Edit2"),
                         Enter(u"Edit2", u"BitBtn3"),
                     });
    }
    TFr_Incli f(contexto);
    abrir(f);
    // CNPJ_CPFCLI follows the rule of the code boxes: a letter in the empty box is refused with
    // the message, and Enter then moves on although the box is still empty.
    conferir(&f, {
                     Recusa(u"Edit1"),
                     Enter(u"Edit1", u"DECLI"),
                     Enter(u"DECLI", u"SEGCLI"),
                     Enter(u"FONECLI", u"FONE2"),
                     Enter(u"CELCLI", u"CNPJ_CPFCLI"),
                     Recusa(u"CNPJ_CPFCLI"),
                     Enter(u"CNPJ_CPFCLI", u"INSC_RGCLI"),
                 });
}

VX_DB_TEST_SUITE(TeclasDasLocacoesEDosCadastrosTest);

} // namespace
} // namespace vx::test
