/*
 * Sends keystrokes to the customer, supplier, contact and agenda forms and checks where the focus
 * lands, what text stays in the box and which messages come up. The tests describe this as rows of
 * LinhaDeTeclas, written by hand or built from a list of names by EnterEmOrdem, and hand them to
 * conferir together with a live form. Rows of one form share its state: what one row types or
 * ticks is still there for the next, and several expectations depend on that. The fixture seeds a
 * small database and fills the session in contexto to match it. Tests that need more rows or
 * settings add them before they build the form.
 */
#include "registers/forms/TF_CadAluno.h"
#include "registers/forms/TF_CadFor.h"
#include "registers/forms/TF_CadObras.h"
#include "registers/forms/TF_Contato.h"
#include "registers/forms/TF_LisPres.h"
#include "registers/forms/TF_ListasDeClientes.h"
#include "registers/forms/TF_ProcAtendCli.h"
#include "registers/forms/Tf_CCCli.h"
#include "registers/forms/Tf_CadcliNv.h"
#include "registers/forms/Tf_ListaContatos.h"
#include "registers/forms/Tf_agenda.h"
#include "registers/forms/Tf_cadbai.h"
#include "registers/forms/Tf_cadcli.h"
#include "registers/forms/Tf_equipamento.h"
#include "registers/forms/TfrmAgenda.h"
#include "sales/forms/ComandasDaAgenda.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// The rows of `mais` after those of `linhas`.
void acrescentar(std::vector<LinhaDeTeclas> &linhas, const std::vector<LinhaDeTeclas> &mais)
{
    // Appends in order, so the new rows meet the form in the state left by those already in
    // linhas. The two arguments must be different vectors, because insert may not be given
    // iterators into the vector it is growing.
    linhas.insert(linhas.end(), mais.begin(), mais.end());
}

// The leading carriage return is part of the expected message and has to stay. The social networks
// test has a different wording of its own and does not use this constant.
const QString kSomenteNumeros = u"\rInforme somente números!"_s;

// Common ground for the tests below: company 1, customer 4, the city MANAUS and the state AM, with
// a session that points at that company. The codes and names come back as typed input in the
// tests, so a change here has to be followed there. Extra data, such as the district CENTRO or
// student 5, is inserted by the one test that uses it.
class TeclasDosCadastrosDeClientesTest : public TelaNoBancoTest
{
protected:
    void semear() override
    {
        // Code 1 and the company name are repeated in conectado(), and customer 4 below belongs to
        // the same company. The three places have to agree.
        db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES "
                     "(1, 'LOJA & FILHOS LTDA', 'MATRIZ', 'LOJA CENTRO', 'S')"_s);
        // Code 4 is what several rows leave in a customer box: typing "4x" loses the x and keeps
        // 4, so the following Enter leaves the box with a registered code.
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
        // Seeded exactly once, as the phone attendance test asserts a count of 1 for MANAUS/AM.
        // The city's key is not given here, so a test that needs it reads autocod back from the
        // table.
        db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM')"_s);
        db().command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS')"_s);
    }
    void conectado() override
    {
        // The session in memory has to name the company seeded in semear(), because the forms are
        // built from contexto as well as from the database.
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetDEEMP(u"LOJA & FILHOS LTDA"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.sessao.matriz = 1;
    }
    // Runs a batch of rows on a form, then requires that no dialog came up beyond those expected.
    // It can be called repeatedly on one form, which lets a test change the page or mode between
    // batches. The check is an EXPECT, so a failed batch does not end the test; a state that later
    // rows depend on needs an ASSERT of its own in the test.
    void conferir(QWidget &tela, const std::vector<LinhaDeTeclas> &linhas)
    {
        ConferirLinhas(&tela, caixas, linhas);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
};

// The district's name and postal code move on with Enter.
TEST_P(TeclasDosCadastrosDeClientesTest, DistrictNameAndPostalCodeMoveOn)
{
    Tf_cadbai f(contexto);
    // The first row also covers the change to capitals: "aleixo" goes in and ALEIXO is expected.
    // The second types nothing and gives no texto, so it is about the focus alone.
    conferir(f, {
                    {.regra = "name moves on to the postal code", .controle = u"edtBairro"_s,
                     .digitado = u"aleixo"_s, .foco = u"edtCep"_s, .texto = u"ALEIXO"_s},
                    {.regra = "postal code moves on to the zone", .controle = u"edtCep"_s, .foco = u"cbZona"_s},
                });
}

// Enter goes from box to box of the work, past the "F2" buttons; the
// customer code takes digits only and says so.
TEST_P(TeclasDosCadastrosDeClientesTest, WorkBoxesMoveOnPastTheirLookupButtons)
{
    TF_CadObras f(contexto);
    // An explicit empty teclas means the row only types and presses nothing afterwards, while
    // leaving the member out keeps its default, the Enter. That is why the refused letter and the
    // move to the address are two rows: "4x" leaves 4 in edCliente, and the next row presses Enter
    // on that 4.
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "code moves on to the description, past its F2", .controle = u"edCodigo"_s,
         .foco = u"edDescricao"_s},
        {.regra = "description moves on to the customer", .controle = u"edDescricao"_s, .digitado = u"galpao"_s,
         .foco = u"edCliente"_s, .texto = u"GALPAO"_s},
        {.regra = "a letter in the customer code is refused with its reason", .controle = u"edCliente"_s,
         .digitado = u"4x"_s, .teclas = {}, .texto = u"4"_s, .mensagens = {kSomenteNumeros}},
        {.regra = "customer moves on to the address, past its F2", .controle = u"edCliente"_s,
         .foco = u"edEndereco"_s},
    };
    acrescentar(linhas, EnterEmOrdem({u"edEndereco"_s, u"edPref"_s, u"cbUF"_s}));
    // EnterEmOrdem takes names only, so a box that needs text typed into it gets a row of its own.
    // The chain before ends at cbUF and the one after starts at cbCidade, which keeps the path
    // unbroken.
    linhas.push_back({.regra = "state moves on to the city", .controle = u"cbUF"_s, .digitado = u"AM"_s,
                      .foco = u"cbCidade"_s});
    acrescentar(linhas,
                EnterEmOrdem({u"cbCidade"_s, u"cbBairro"_s, u"edCep"_s, u"edOrcamento"_s, u"edEngResp"_s, u"edFone"_s,
                              u"edCelular"_s, u"edInicio"_s, u"edPrevisao"_s, u"edFinalizacao"_s, u"edEmail"_s}));
    conferir(f, linhas);
}

// Enter moves from the equipment's description to its brand and model,
// past the search button, and on through the accessories' grid.
TEST_P(TeclasDosCadastrosDeClientesTest, EquipmentMovesOnPastTheSearchButton)
{
    Tf_equipamento f(contexto);
    // Brand and model are passed without typing, so this also requires that Enter moves on from
    // lists in which nothing was entered.
    conferir(f, {
                    {.regra = "description moves on to the brand, past its F2", .controle = u"dbDescricao"_s,
                     .digitado = u"split"_s, .foco = u"cbMarca"_s, .texto = u"SPLIT"_s},
                    {.regra = "brand moves on to the model", .controle = u"cbMarca"_s, .foco = u"cbModelo"_s},
                    {.regra = "model moves on to the accessories", .controle = u"cbModelo"_s, .foco = u"sgAcessEquip"_s},
                    {.regra = "accessories move on to their +", .controle = u"sgAcessEquip"_s, .foco = u"btMais"_s},
                });
}

// The phone book's entry: Enter from field to field down to the privacy box.
TEST_P(TeclasDosCadastrosDeClientesTest, PhoneBookEntryMovesFromFieldToField)
{
    // The entry is value-initialised, so the form opens on a blank one and the chain runs without
    // any field having been filled.
    TF_IncAgenda f(contexto, EntradaDaAgenda{});
    conferir(f, EnterEmOrdem({u"edNome"_s, u"edFone"_s, u"edFone2"_s, u"edFone3"_s, u"edEmail"_s, u"edObs1"_s,
                              u"edObs2"_s, u"edObs3"_s, u"edObs4"_s, u"chkPrivado"_s}));
}

// The balance movement: Enter moves on, a point typed in the value is its
// comma; the customer code of the account moves on past its "F2".
TEST_P(TeclasDosCadastrosDeClientesTest, BalanceMovementValueTakesThePointAsItsComma)
{
    MovimentoDaConta m;
    // A valid date with a null QTime gives midnight, so the movement is dated 4 May 2026 at 00:00
    // and does not depend on the day the test runs.
    m.datapg = QDateTime(QDate(2026, 5, 4), QTime());
    m.status = u"C"_s;
    Tf_CCCMnt d(contexto, m, true);
    // Typing in a row replaces what the box held: "12.5" becomes "12,5", and the next row expects
    // just "3" from "3x", not "12,53". The path ends with the focus on btSalvar, which is not
    // pressed.
    conferir(d, {
                    {.regra = "date moves on to the history", .controle = u"edData"_s, .foco = u"edHistorico"_s},
                    {.regra = "history moves on to the value", .controle = u"edHistorico"_s,
                     .digitado = u"vale"_s, .foco = u"edValor"_s, .texto = u"VALE"_s},
                    {.regra = "a point in the value is its comma", .controle = u"edValor"_s,
                     .digitado = u"12.5"_s, .teclas = {}, .texto = u"12,5"_s},
                    {.regra = "a letter in the value is refused with its reason", .controle = u"edValor"_s,
                     .digitado = u"3x"_s, .teclas = {}, .texto = u"3"_s, .mensagens = {kSomenteNumeros}},
                    {.regra = "value moves on to the situation", .controle = u"edValor"_s, .foco = u"rbCredito"_s},
                    {.regra = "situation moves on to the commission", .controle = u"rbCredito"_s,
                     .foco = u"rbSim"_s},
                    {.regra = "commission moves on to Salvar", .controle = u"rbSim"_s, .foco = u"btSalvar"_s},
                });
    // d lives until the end of the test, so it is dismissed here; otherwise its window would still
    // be up while the account form below is given its keys.
    d.reject();
    Tf_CCCli f(contexto);
    // 4 is the seeded customer, so leaving the box finds a registered code and the focus can go on
    // to the grid.
    conferir(f, {
                    {.regra = "customer code moves on past its F2", .controle = u"edCliente"_s,
                     .digitado = u"4"_s, .foco = u"grdMovimento"_s},
                });
}

// The procedures of an attendance: the code takes digits only and Enter
// moves on to "+", past the search button.
TEST_P(TeclasDosCadastrosDeClientesTest, AttendanceProcedureCodeTakesDigitsAndMovesOn)
{
    TF_ProcAtendCli f(contexto);
    // The second row types nothing and presses Enter on the 5 left by the first, so their order
    // matters. The fixture seeds no procedure for that code.
    conferir(f, {
                    {.regra = "a letter in the code is refused with its reason", .controle = u"Edit1"_s,
                     .digitado = u"5a"_s, .teclas = {}, .texto = u"5"_s, .mensagens = {kSomenteNumeros}},
                    {.regra = "code moves on to +, past its F2", .controle = u"Edit1"_s, .foco = u"Button1"_s},
                });
}

// The gift list's beneficiary takes digits only and moves on past its F2.
TEST_P(TeclasDosCadastrosDeClientesTest, GiftListBeneficiaryTakesDigitsAndMovesOn)
{
    TF_LisPres f(contexto);
    // The last row holds only while the form is searching, so this batch has to come before the
    // click on SpeedButton2. The beneficiary is left at 4, the seeded customer, when Enter is
    // pressed on it.
    conferir(f, {
                    {.regra = "a letter in the beneficiary is refused with its reason", .controle = u"Edit1"_s,
                     .digitado = u"4b"_s, .teclas = {}, .texto = u"4"_s, .mensagens = {kSomenteNumeros}},
                    {.regra = "beneficiary moves on past its F2", .controle = u"Edit1"_s, .foco = u"edReferente"_s},
                    {.regra = "reference moves on to the year", .controle = u"edReferente"_s,
                     .digitado = u"casamento"_s, .foco = u"cbAno"_s},
                    {.regra = "year moves on to the company", .controle = u"cbAno"_s, .foco = u"cbEmpresa"_s},
                    {.regra = "company moves on", .controle = u"cbEmpresa"_s, .foco = u"rbGrupo"_s},
                    {.regra = "the group moves on while searching", .controle = u"cbGrupoMarca"_s,
                     .foco = u"SpeedButton6"_s},
                });
    // Switches the form from searching to entering items. The same box, cbGrupoMarca, then has
    // another destination: SpeedButton6 before the click, edDescricao after it.
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    // An ASSERT, because without entry mode the next row would fail on the focus and hide the real
    // cause.
    ASSERT_TRUE(f.EmEntrada()) << "a new list takes items";
    conferir(f, {
                    {.regra = "the group goes to the description while entering items",
                     .controle = u"cbGrupoMarca"_s, .foco = u"edDescricao"_s},
                });
}

// The phone attendance: Enter from box to box, the phone on to the name.
TEST_P(TeclasDosCadastrosDeClientesTest, PhoneAttendanceMovesFromBoxToBox)
{
    // The shop's city, registered, as the city field starts, and the user's
    // own operator name: leaving the city checks it, leaving the hour with no
    // operator goes to the operator.
    ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'MANAUS' AND uf = 'AM'"_s).toInt(), 1);
    // Has to be in place before f is built. The pair MANAUS/AM is the one just counted in t_cid,
    // so the check made on leaving the city finds it.
    contexto.empresa.setField(u"CIDEMP", u"MANAUS"_s);
    contexto.empresa.setField(u"ESTEMP", u"AM"_s);
    contexto.sessao.operador = u"ANA"_s;
    TF_Contato f(contexto);
    // The chain stops at cbcidade and the next one starts at ComboBox1, so the step between these
    // two is not stated as a rule.
    conferir(f, EnterEmOrdem({u"DBEdit3"_s, u"DBEdit1"_s, u"DBEdit2"_s, u"DBEdit4"_s, u"DBEdit5"_s, u"DBEdit6"_s,
                              u"cbcidade"_s}));
    conferir(f, EnterEmOrdem({u"ComboBox1"_s, u"cboper"_s}));
    // From the operator to the return day and its hour, on to who calls back
    // and the note; the day left drops its free hours down, where Enter
    // chooses the hour.
    conferir(f, EnterEmOrdem({u"cboper"_s, u"DateTimePicker1"_s, u"ComboBox2"_s}));
    // The Return below is meant for the open list. If the list were not up, the key would prove
    // nothing about choosing an hour, so the test stops here.
    ASSERT_TRUE(f.ComboBox2->view()->isVisible());
    // Sent to the view and not to ComboBox2, as an open popup is what receives the keys. Return
    // there picks the current line and closes the list.
    QTest::keyClick(f.ComboBox2->view(), Qt::Key_Return);
    EXPECT_FALSE(f.ComboBox2->view()->isVisible());
    // Counts on 14:30 being free. An appointment seeded at that time would push the first free
    // hour further on.
    EXPECT_EQ(f.ComboBox2->currentText(), u"14:30"_s) << "the first free hour of today after 14:00";
    // Only now does Enter in ComboBox2 lead forward: the list is closed and the operator is
    // filled. With no operator the focus would go back to cboper.
    conferir(f, EnterEmOrdem({u"ComboBox2"_s, u"rbPorNos"_s, u"Memo1"_s}));
}

// The contact list's filters: Enter from one to the next.
TEST_P(TeclasDosCadastrosDeClientesTest, ContactListFiltersMoveOn)
{
    Tf_ListaContatos f(contexto);
    // The names are in the order Enter visits them, not grouped by kind. A filter added to the
    // form between two of them, say between st and cbven, changes where st leads and has to be
    // added at the same place here.
    conferir(f, EnterEmOrdem({u"ini"_s, u"fin"_s, u"tipoData"_s, u"st"_s, u"cbven"_s, u"cbcidade"_s, u"cbemp"_s,
                              u"ComboBox1"_s, u"Edit1"_s, u"Edit2"_s, u"Edit3"_s, u"Edit4"_s, u"cbmidia"_s}));
}

// The social networks: Enter from box to box and on from the consent box;
// the birthday and the WhatsApp number refuse a letter, saying why.
TEST_P(TeclasDosCadastrosDeClientesTest, SocialNetworksMoveOnAndRefuseLettersWithTheirReason)
{
    TF_CadRedesSoc f(contexto);
    const QString apenasNumeros = u"Digite apenas números."_s;
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "name moves on to the e-mail", .controle = u"edNome"_s, .digitado = u"maria"_s,
         .foco = u"edEmail"_s, .texto = u"MARIA"_s},
    };
    // The chain runs before the refusal rows, so the WhatsApp and birthday boxes are passed while
    // still empty.
    acrescentar(linhas,
                EnterEmOrdem({u"edEmail"_s, u"edInstagram"_s, u"edFacebook"_s, u"edTwitter"_s, u"edWhatsapp"_s,
                              u"chkAutoriza"_s, u"edAniversario"_s}));
    linhas.push_back({.regra = "a letter in the WhatsApp number is refused with its reason",
                      .controle = u"edWhatsapp"_s, .digitado = u"a"_s, .teclas = {}, .mensagens = {apenasNumeros}});
    // Two keys but a single message: the 0 is accepted and only the a is refused.
    linhas.push_back({.regra = "a letter in the birthday is refused with its reason", .controle = u"edAniversario"_s,
                      .digitado = u"0a"_s, .teclas = {}, .mensagens = {apenasNumeros}});
    // No message is listed, so a refusal of the slash would show as an unexpected dialog as well
    // as a wrong text. The expected "05/12" also shows that the 0 of the row before is gone.
    linhas.push_back({.regra = "digits and the slash are the birthday's", .controle = u"edAniversario"_s,
                      .digitado = u"05/12"_s, .teclas = {}, .texto = u"05/12"_s});
    conferir(f, linhas);
}

// The customer register, page by page: Enter moves on, from the tax boxes
// back to the type and from the boleto's discount to its radio buttons; the
// document, the phones and the payment codes refuse a letter saying why,
// the postal code and the reduction's percent silently.
TEST_P(TeclasDosCadastrosDeClientesTest, CustomerRegisterKeysPageByPage)
{
    // Both names are enabled before the form exists, so they already count when it is built and
    // shown.
    contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s << u"CadastrodeClientesAlterarnomeecpfcnpj1"_s;
    // The district takes its city's generated key from the SELECT. If MANAUS were not seeded, this
    // would insert no row and raise no error, and the trouble would only surface later at the
    // CENTRO row.
    db().command(u"INSERT INTO t_bai (codcid, debai) SELECT autocod, 'CENTRO' FROM t_cid WHERE decid = 'MANAUS'"_s);
    Tf_cadcli f(contexto);
    f.show();
    // Qt gives the keyboard focus to a widget only in the active window, and the rows below are
    // judged by where the focus is.
    QApplication::setActiveWindow(&f);
    // A control on a hidden page cannot take the focus, so each batch for this form first brings
    // its own page to the front.
    f.PageControl1->setCurrentIndex(0);
    // The state, city and district rows must stay in this order: AM, then MANAUS, then CENTRO,
    // which is registered under that city. In the postal code "6a9" the letter sits in the middle
    // on purpose, since 69 shows that digits after a dropped letter still go in. The CPF/CNPJ row
    // gives no texto, so it is about the message alone.
    conferir(f, {
                    {.regra = "a letter in the CPF/CNPJ is refused with its reason", .controle = u"edtCPF_CNPJ"_s,
                     .digitado = u"5x"_s, .teclas = {}, .mensagens = {kSomenteNumeros}},
                    {.regra = "a letter in the phone is refused with its reason", .controle = u"DBEdit10"_s,
                     .digitado = u"3x"_s, .teclas = {}, .texto = u"3"_s, .mensagens = {kSomenteNumeros}},
                    {.regra = "the postal code drops a letter silently", .controle = u"DBEdit35"_s,
                     .digitado = u"6a9"_s, .teclas = {}, .texto = u"69"_s},
                    {.regra = "the reduction takes digits and the comma, a letter silently dropped",
                     .controle = u"edtPercRedGov"_s, .digitado = u"1,5a"_s, .teclas = {}, .texto = u"1,5"_s},
                    {.regra = "issuing body moves on", .controle = u"edtOrgaoEmis"_s, .foco = u"edtUFEmis"_s},
                    {.regra = "birth date moves on past the registration date", .controle = u"Edtnasctocli"_s,
                     .foco = u"DBEdit46"_s},
                    {.regra = "state moves on to the city", .controle = u"DBuf"_s, .digitado = u"AM"_s,
                     .foco = u"dbcid"_s},
                    {.regra = "city moves on to the district", .controle = u"dbcid"_s, .digitado = u"MANAUS"_s,
                     .foco = u"dbbai"_s},
                    {.regra = "district moves on to the area code", .controle = u"dbbai"_s,
                     .digitado = u"CENTRO"_s, .foco = u"DBEdit9"_s},
                    {.regra = "incentive box goes back to the type", .controle = u"DBCheckBox6"_s,
                     .foco = u"cbTipoCli"_s},
                    {.regra = "ICMS credit box goes back to the type", .controle = u"chkBoxCredICMS"_s,
                     .foco = u"cbTipoCli"_s},
                    {.regra = "ICMS ST box goes back to the type", .controle = u"DBCheckBox10"_s,
                     .foco = u"cbTipoCli"_s},
                    {.regra = "internal rate left goes to Salvar", .controle = u"DBEdit54"_s,
                     .digitado = u"18"_s, .foco = u"BitBtn2"_s},
                    {.regra = "Suframa box moves on to the internal rate", .controle = u"chkSuframa_Ativa"_s,
                     .foco = u"DBEdit54"_s},
                });
    f.PageControl1->setCurrentIndex(1);
    conferir(f, {
                    {.regra = "delivery postal code check moves on", .controle = u"ChkCepEnt"_s,
                     .foco = u"DBEdit22"_s},
                    {.regra = "trade group moves on to the buttons", .controle = u"DBComboBox1"_s,
                     .foco = u"BitBtn1"_s},
                });
    f.PageControl1->setCurrentIndex(2);
    // Not a straight line: rbAntecipado leads to edtFunrural and edtFunrural back to rbAntecipado,
    // so Enter alone goes round between the two. The rows need not follow the form's order, as
    // each names the control it starts from.
    conferir(f, {
                    {.regra = "discount box moves to its percent", .controle = u"chkTemDireitoAoDesconto"_s,
                     .foco = u"edtPercentualDescBoleto"_s},
                    {.regra = "discount percent moves to the radio buttons", .controle = u"edtPercentualDescBoleto"_s,
                     .foco = u"rbAntecipado"_s},
                    {.regra = "first radio button moves on past the group", .controle = u"rbAntecipado"_s,
                     .foco = u"edtFunrural"_s},
                    {.regra = "second radio button moves on", .controle = u"rbAteovencimento"_s,
                     .foco = u"edtFunrural"_s},
                    {.regra = "Funrural moves to the radio buttons", .controle = u"edtFunrural"_s,
                     .foco = u"rbAntecipado"_s},
                    {.regra = "billing postal code check moves on", .controle = u"ChkCepCob"_s,
                     .foco = u"DBEdit42"_s},
                    {.regra = "due day moves on to the discount box", .controle = u"cbdia"_s,
                     .foco = u"chkTemDireitoAoDesconto"_s},
                });
    f.PageControl1->setCurrentIndex(3);
    // BitBtn1 is the same button the trade group on page 1 leads to, so the last field of either
    // page ends on it.
    conferir(f, {
                    {.regra = "a letter in the payment condition is refused with its reason",
                     .controle = u"edtFPGTO"_s, .digitado = u"1x"_s, .teclas = {}, .texto = u"1"_s,
                     .mensagens = {kSomenteNumeros}},
                    {.regra = "a letter in the CST is refused with its reason", .controle = u"edtcst"_s,
                     .digitado = u"2x"_s, .teclas = {}, .texto = u"2"_s, .mensagens = {kSomenteNumeros}},
                    {.regra = "cost price box moves on to the buttons", .controle = u"chkVenderPrecoCusto"_s,
                     .foco = u"BitBtn1"_s},
                });
}

// The supplier: Enter from field to field, the code straight on to the
// document, past the postal code's button; the document takes digits only,
// silently; the percentages and the expense account take "." as the comma,
// the days digits only, a refused key told.
TEST_P(TeclasDosCadastrosDeClientesTest, SupplierFieldsMoveOnAndItsNumbersTakeThePointAsTheComma)
{
    TF_CadFor f(contexto);
    // Two kinds of refusal are told apart here. The document drops the x with no mensagens listed,
    // so a message there would be an error, while the fine and the days must announce theirs. A
    // point is not refused but turned into a comma: "1.5" gives "1,5" and "2.5" gives "2,5".
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "code moves straight on to the document", .controle = u"DBEdit137"_s, .foco = u"DBEdit139"_s},
        {.regra = "the document drops a letter silently", .controle = u"DBEdit139"_s, .digitado = u"5x"_s,
         .teclas = {}, .texto = u"5"_s},
        {.regra = "document moves on to the registration", .controle = u"DBEdit139"_s, .foco = u"DBEdit149"_s},
        {.regra = "name moves on", .controle = u"DBEdit140"_s, .digitado = u"serralheria"_s, .foco = u"DBEdit141"_s},
        {.regra = "postal code moves on to the state, past its button", .controle = u"DBEdit145"_s,
         .foco = u"cbUF"_s},
        {.regra = "a point in the interest is its comma", .controle = u"DBEdit158"_s, .digitado = u"1.5"_s,
         .teclas = {}, .texto = u"1,5"_s},
        {.regra = "a letter in the fine is refused with its reason", .controle = u"DBEdit159"_s,
         .digitado = u"2x"_s, .teclas = {}, .texto = u"2"_s, .mensagens = {kSomenteNumeros}},
        {.regra = "a letter in the days is refused with its reason", .controle = u"DBEdit160"_s,
         .digitado = u"3x"_s, .teclas = {}, .texto = u"3"_s, .mensagens = {kSomenteNumeros}},
        {.regra = "a point in the direct resale is its comma", .controle = u"DBEdit161"_s, .digitado = u"2.5"_s,
         .teclas = {}, .texto = u"2,5"_s},
        {.regra = "a point in the expense account is a comma", .controle = u"edtCodred"_s, .digitado = u"1.5"_s,
         .teclas = {}, .texto = u"1,5"_s},
    };
    acrescentar(linhas, EnterEmOrdem({u"cbUF"_s, u"cbCidade"_s, u"cbBairro"_s, u"DBEdit146"_s}));
    // Taken together the chains join up, though they are added out of order: this one ends at
    // chkPedCompra, the last one leads from there through edtCodred, chkAtivo and cbempcad to
    // DBEdit158, and the middle one goes on from DBEdit158 to DBEdit162.
    acrescentar(linhas,
                EnterEmOrdem({u"DBEdit153"_s, u"DBEdit154"_s, u"DBEdit155"_s, u"DBEdit156"_s, u"DBEdit157"_s,
                              u"chkPedCompra"_s}));
    // These boxes still hold the values typed by the rows above, such as 1,5 in DBEdit158 and 2 in
    // DBEdit159, so Enter is tried on filled boxes.
    acrescentar(linhas, EnterEmOrdem({u"DBEdit158"_s, u"DBEdit159"_s, u"DBEdit160"_s, u"DBEdit161"_s, u"DBEdit162"_s}));
    // The ticks and the register company are fields as the boxes are.
    acrescentar(linhas, EnterEmOrdem({u"chkPedCompra"_s, u"edtCodred"_s, u"chkAtivo"_s, u"cbempcad"_s,
                                      u"DBEdit158"_s}));
    conferir(f, linhas);
}

// The customer list's filters: Enter from box to box, the zone included,
// from the responsible on to "Consultar"; the code, the document and the
// responsible drop a letter.
TEST_P(TeclasDosCadastrosDeClientesTest, CustomerListFiltersMoveOnToConsultar)
{
    Tf_CadcliNv f(contexto);
    // None of the refusals lists a message, so here a letter has to vanish without a dialog. The
    // step from edtResp to BitBtn1 has a row of its own, and the chain below ends at edtResp.
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "the code drops a letter", .controle = u"edtCodigo"_s, .digitado = u"7x"_s, .teclas = {},
         .texto = u"7"_s},
        {.regra = "the document drops a letter", .controle = u"edtcnpj"_s, .digitado = u"1a"_s, .teclas = {},
         .texto = u"1"_s},
        {.regra = "the responsible drops a letter", .controle = u"edtResp"_s, .digitado = u"3b"_s, .teclas = {},
         .texto = u"3"_s},
        {.regra = "the responsible moves on to Consultar", .controle = u"edtResp"_s, .foco = u"BitBtn1"_s},
    };
    acrescentar(linhas,
                EnterEmOrdem({u"edtCodigo"_s, u"EdtNome"_s, u"edtcnpj"_s, u"edtVende"_s, u"edtGrupo"_s,
                              u"edtPortador"_s, u"edtCidade"_s, u"cbZona"_s, u"edtBairro"_s, u"edtEndereco"_s, u"ini"_s,
                              u"fin"_s, u"edtResp"_s}));
    conferir(f, linhas);
}

// The appointment of a free slot: Enter from the name to the phone, past
// its lookup button; the phone on to the service, or back to the name while
// that is empty; the service on to the subject.
TEST_P(TeclasDosCadastrosDeClientesTest, AppointmentMovesFromNameToPhoneToServiceToSubject)
{
    sales::ComandasDaAgenda comandas(contexto);
    // contexto keeps only the address, so comandas must outlive the form that uses it. Declaring
    // it before tela ensures that, as locals are destroyed in reverse order.
    contexto.comandasDaAgenda = &comandas;
    TfrmAgenda tela(contexto);
    // Set by name, before the form is opened. setProperty does not fail on a name the class does
    // not declare but simply adds a dynamic property, so a misspelling here would go unnoticed.
    tela.setProperty("Panel3", u"ANA"_s);
    tela.setProperty("cdven", u"003"_s);
    AbrirTela(tela);
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Return);
    // The edit boxes used below belong to the appointment page, so the test stops if Return on the
    // list did not open it.
    ASSERT_EQ(tela.paginas->currentIndex(), 1) << "a free slot opens the appointment";
    // The first row below needs an empty name, whatever the appointment page starts with.
    tela.edtCliente->clear();
    // The order of the rows is the point: mskFone is tried first with the name empty and goes back
    // to edtCliente, then MARIA is typed, and the same key in mskFone now leads on to edtcditem.
    conferir(tela, {
                       {.regra = "the phone goes back to the empty name", .controle = u"mskFone"_s,
                        .foco = u"edtCliente"_s},
                       {.regra = "name moves on to the phone, past its lookup", .controle = u"edtCliente"_s,
                        .digitado = u"maria"_s, .foco = u"mskFone"_s, .texto = u"MARIA"_s},
                       {.regra = "the phone moves on to the service", .controle = u"mskFone"_s,
                        .foco = u"edtcditem"_s},
                       {.regra = "the service moves on to the subject", .controle = u"edtcditem"_s,
                        .foco = u"RichEdit1"_s},
                   });
}

// The student's register: Enter goes from the responsible to the code, to
// the sex chosen, to the name and on, the uniform to "Salvar"; the codes
// take digits only; with the extra data shown the birth date goes on to
// the CPF and the state to the first date.
TEST_P(TeclasDosCadastrosDeClientesTest, StudentRegisterMovesOnInItsOwnOrder)
{
    // Student 5 has sexo 'F' and conv 4, the seeded customer. F differs from the M the form starts
    // with.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, sexo, conv) VALUES (5, 1, 'PEDRO ALUNO', 'F', 4)"_s);
    TF_CadAluno f(contexto);
    // The code's destination follows the form's state. Emptied, it goes to rbM at first, and to
    // rbF once the Space row has ticked F; with 5 typed it loads the student and goes to the name
    // instead. One Backspace is enough, as "1x" leaves a single digit. Rows that list their own
    // teclas must include the Return, since the list replaces the default key.
    conferir(f, {
                    {.regra = "a letter in the responsible is dropped", .controle = u"edtConvenio"_s,
                     .digitado = u"4x"_s, .teclas = {}, .texto = u"4"_s},
                    {.regra = "the responsible moves on to the code", .controle = u"edtConvenio"_s,
                     .foco = u"edtCodigo"_s},
                    {.regra = "a letter in the code is dropped", .controle = u"edtCodigo"_s, .digitado = u"1x"_s,
                     .teclas = {}, .texto = u"1"_s},
                    {.regra = "an empty code moves on to the sex chosen, M at first", .controle = u"edtCodigo"_s,
                     .teclas = {QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Return)},
                     .foco = u"rbM"_s},
                    {.regra = "M moves on to the name, past F", .controle = u"rbM"_s, .foco = u"edtDecli"_s},
                    {.regra = "F chosen moves on to the name", .controle = u"rbF"_s,
                     .teclas = {QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Return)},
                     .foco = u"edtDecli"_s},
                    {.regra = "with F chosen, the code moves on to F", .controle = u"edtCodigo"_s,
                     .teclas = {QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Return)},
                     .foco = u"rbF"_s},
                    {.regra = "a student's code loads it and goes to the name", .controle = u"edtCodigo"_s,
                     .digitado = u"5"_s, .foco = u"edtDecli"_s},
                    {.regra = "the name moves on to the birth date", .controle = u"edtDecli"_s,
                     .foco = u"edtNascimento"_s},
                    {.regra = "the birth date moves on to the observation, the extra data hidden",
                     .controle = u"edtNascimento"_s, .foco = u"edtObs"_s},
                    {.regra = "the observation moves on to the uniform", .controle = u"edtObs"_s,
                     .foco = u"cbUniforme"_s},
                    {.regra = "the uniform moves on to Salvar, past Novo and Excluir", .controle = u"cbUniforme"_s,
                     .foco = u"btSalvar"_s},
                });
    EXPECT_EQ(f.edtDecli->text(), u"PEDRO ALUNO"_s);
    // Loading a student with sexo 'F' must leave F chosen, as the Space row had already set it.
    EXPECT_TRUE(f.rbF->isChecked());
    // Opens the extra data, which changes where the birth date leads: edtObs while hidden, edtCPF
    // once shown. The rows for the hidden state therefore had to run first.
    f.btMais->click();
    ASSERT_TRUE(f.pnlDados->isVisible());
    std::vector<LinhaDeTeclas> linhas{{.regra = "the birth date moves on to the CPF, the extra data shown",
                                       .controle = u"edtNascimento"_s, .foco = u"edtCPF"_s}};
    // The long way round rejoins the short one at edtObs, whose own next step was already covered
    // in the batch above.
    acrescentar(linhas, EnterEmOrdem({u"edtCPF"_s, u"edtRG"_s, u"edtFone"_s, u"edtCEP"_s, u"edtEndereco"_s,
                                      u"cbBairro"_s, u"cbCidade"_s, u"cbUF"_s, u"edtCadastro"_s, u"edtRenovacao"_s,
                                      u"edtAvaliacao"_s, u"edtTroca"_s, u"edtObs"_s}));
    conferir(f, linhas);
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 5"_s).toString(), u"PEDRO ALUNO"_s)
        << "Enter saved nothing";
}

// TEST_P only defines the tests; they run once the suite is instantiated. A new TEST_P on this
// class needs no further line here.
VX_DB_TEST_SUITE(TeclasDosCadastrosDeClientesTest);

} // namespace
} // namespace vx::test
