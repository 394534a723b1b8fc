#include "core/db/ConnectionFile.h"
#include "registers/forms/CadastrosDaFolha.h"
#include "registers/forms/TelasDaFolha.h"
#include "registers/forms/MarcasDaOS.h"
#include "registers/forms/TF_CadSocios.h"
#include "registers/forms/TF_EmissaoCarteirinhas.h"
#include "registers/forms/TF_LigaCli.h"
#include "registers/forms/Tf_ConsAgendamento.h"
#include "registers/forms/Tf_ConsClientInat.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/registers/service/FolhaFixture.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/registers/service/TelaDoServicoTest.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QPalette>
#include <QRadioButton>
#include <QCheckBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

const QString SomenteNumeros = u"\rInforme somente números!"_s;

// A refused key: the text stays as it was before it, with the message.
LinhaDeTeclas Recusada(const char *regra, const QString &controle, const QString &digitado, const QString &fica)
{
    return {.regra = regra, .controle = controle, .digitado = digitado, .teclas = {}, .texto = fica,
            .mensagens = {SomenteNumeros}};
}

// A screen of the shop of `Base`, shown as the active window before its
// keys are typed.
template <class Base>
class TeclasNoServico : public TelaDoServicoTest<Base>
{
protected:
    template <typename Tela>
    void mostrar(Tela &t)
    {
        this->abrir(t);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    }
};

class TeclasDosCadastrosDoServicoTest : public TeclasNoServico<ServiceTest>
{
protected:
    void aposConectar() override
    {
        contexto.usuario.SetCDUSU(u"ANA"_s);
        db().command(u"INSERT INTO t_placon (codred, decta) VALUES (300, 'MENSALIDADE')"_s);
        caixas.setDefaultAnswer(u"OK"_s);
    }
};

// The model register moves from the description to the brand, past the
// lookup button; the check list walks its type, model and item on to the
// add button.
TEST_P(TeclasDosCadastrosDoServicoTest, ModelsAndCheckListsMoveOnEnter)
{
    {
        registers::Tf_modelo tela(contexto);
        mostrar(tela);
        ConferirLinhas(&tela, caixas,
                       {{.regra = "description goes to the brand past F2", .controle = u"edtDescricao"_s,
                         .foco = u"cbMarcas"_s},
                        {.regra = "brand goes on past its register's button", .controle = u"cbMarcas"_s,
                         .foco = u"btnNovo"_s}});
    }
    registers::Tf_CheckListAcessorio tela(contexto);
    mostrar(tela);
    ConferirLinhas(&tela, caixas, EnterEmOrdem({u"cbTipo"_s, u"cbModelo"_s, u"edtDescricao"_s, u"btnAdicionar"_s}));
    EXPECT_EQ(tela.gdItens->rowCount(), 0) << "Enter added an item";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The member's page: Enter moves from each control to the next; the
// document takes digits only. The dependant's row walks to its add button,
// its code takes digits only; the quota's code, value, interest and fine
// take digits only, the value's Enter goes back to the account.
TEST_P(TeclasDosCadastrosDoServicoTest, TheMemberRegisterMovesOnAndItsNumbersTakeDigitsOnly)
{
    registers::TF_CadSocios f(contexto);
    mostrar(f);
    std::vector<LinhaDeTeclas> socio =
        EnterEmOrdem({u"edCodigo"_s,       u"ckAtivo"_s,         u"cbTipo"_s,        u"edNome"_s,
                      u"edDocumento"_s,    u"edRg"_s,            u"edOrgao"_s,       u"edUfEmissao"_s,
                      u"edEndereco"_s,     u"edNumero"_s,        u"edCep"_s,         u"cbUf"_s,
                      u"cbCidade"_s,       u"cbBairro"_s,        u"edComplemento"_s, u"edDdd"_s,
                      u"edFone"_s,         u"edCelular"_s,       u"cbEstadoCivil"_s, u"edEmail"_s,
                      u"edNascimento"_s,   u"edNacionalidade"_s, u"edNaturalidade"_s, u"edFiliacao"_s,
                      u"edCnh"_s,          u"edClassificacao"_s, u"edAdmissao"_s,    u"edPlacaNac"_s,
                      u"edPlacaMun"_s,     u"cbFatorRh"_s});
    socio.push_back(Recusada("a letter in the document is refused", u"edDocumento"_s, u"52x"_s, u"52"_s));
    socio.push_back(Recusada("a point in the document is refused", u"edDocumento"_s, u"5.2"_s, u"52"_s));
    ConferirLinhas(&f, caixas, socio);

    f.paginas->setCurrentIndex(1);
    std::vector<LinhaDeTeclas> dependente =
        EnterEmOrdem({u"edDepCodigo"_s, u"edDepNome"_s, u"cbDepRh"_s, u"edDepNascimento"_s, u"cbDepTipo"_s,
                      u"cbDepSexo"_s, u"btAdicionarDependente"_s});
    dependente.push_back(Recusada("a letter in the dependant's code is refused", u"edDepCodigo"_s, u"7a"_s, u"7"_s));
    // The sheet's ticks beside the buttons move on as every control does.
    for (LinhaDeTeclas &l : EnterEmOrdem({u"ckRetrato"_s, u"ckSemFundo"_s, u"btNovo"_s}))
        dependente.push_back(l);
    ConferirLinhas(&f, caixas, dependente);

    f.paginas->setCurrentIndex(2);
    ConferirLinhas(&f, caixas,
                   {
                       Recusada("a letter in the account is refused", u"edConta"_s, u"3x"_s, u"3"_s),
                       {.regra = "account goes to the description", .controle = u"edConta"_s,
                        .digitado = u"300"_s, .foco = u"edDescricao"_s},
                       {.regra = "description goes to the value", .controle = u"edDescricao"_s,
                        .foco = u"edValor"_s},
                       Recusada("a comma in the value is refused", u"edValor"_s, u"12,5"_s, u"125"_s),
                       {.regra = "value goes back to the account", .controle = u"edValor"_s,
                        .foco = u"edConta"_s},
                       Recusada("a point in the interest is refused", u"edJuros"_s, u"2.5"_s, u"25"_s),
                       {.regra = "interest goes to the fine", .controle = u"edJuros"_s, .foco = u"edMulta"_s},
                       Recusada("a letter in the fine is refused", u"edMulta"_s, u"1m"_s, u"1"_s),
                       {.regra = "fine goes to the plan", .controle = u"edMulta"_s, .foco = u"cbPlano"_s},
                       {.regra = "plan goes to the first tick", .controle = u"cbPlano"_s,
                        .foco = u"ckJurosNasParcelas"_s},
                       {.regra = "interest in the instalments goes on", .controle = u"ckJurosNasParcelas"_s,
                        .foco = u"ckJurosPorPeriodo"_s},
                       {.regra = "interest per period goes on", .controle = u"ckJurosPorPeriodo"_s,
                        .foco = u"ckMultaPorPeriodo"_s},
                       {.regra = "contract tick goes on to Fechar", .controle = u"ckContrato"_s,
                        .foco = u"btFechar"_s},
                   });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The quota's description with no account searches the chart of accounts
// in the grid: by the beginning of the name, or anywhere in it after a
// blank; Enter there takes the account and goes to the value, Esc ends the
// search, back in the account.
TEST_P(TeclasDosCadastrosDoServicoTest, TheQuotasDescriptionSearchesTheAccounts)
{
    db().command(u"INSERT INTO t_placon (codred, decta) VALUES (301, 'MENSALIDADE EXTRA'), (310, 'TAXA MENSAL'), "
                 "(320, 'MULTA 10% AO MES')"_s);
    registers::TF_CadSocios f(contexto);
    mostrar(f);
    f.paginas->setCurrentIndex(2);
    const auto achadas = [&] {
        QStringList r;
        for (int i = 0; i < f.grdContas->rowCount(); ++i)
            r << f.grdContas->item(i, 0)->text() + u" "_s + f.grdContas->item(i, 1)->text();
        return r.join(u", "_s);
    };
    struct Caso
    {
        QString digitado;
        QString achadas;
    };
    for (const Caso &c : {Caso{u"mens"_s, u"300 MENSALIDADE, 301 MENSALIDADE EXTRA"_s},
                          Caso{u" mensal"_s, u"300 MENSALIDADE, 301 MENSALIDADE EXTRA, 310 TAXA MENSAL"_s},
                          Caso{u" 10%"_s, u"320 MULTA 10% AO MES"_s}, Caso{u"_"_s, QString()}}) {
        f.edConta->clear();
        EXPECT_TRUE(ConferirTeclas(&f, caixas,
                                   {.regra = "a description with no account searches", .controle = u"edDescricao"_s,
                                    .digitado = c.digitado, .foco = u"grdContas"_s}));
        EXPECT_EQ(achadas(), c.achadas) << c.digitado.toStdString();
        EXPECT_EQ(f.grdContas->palette().color(QPalette::Base), QColor(200, 219, 230));
        EXPECT_TRUE(ConferirTeclas(&f, caixas,
                                   {.regra = "Esc in the search goes back to the account", .controle = u"grdContas"_s,
                                    .teclas = {QKeyCombination(Qt::Key_Escape)}, .foco = u"edConta"_s}));
        EXPECT_EQ(f.grdContas->rowCount(), 0) << "the quota list, empty, is back";
        EXPECT_EQ(f.grdContas->horizontalHeaderItem(2)->text(), u"Total"_s);
    }
    f.edConta->clear();
    ConferirLinhas(&f, caixas,
                   {{.regra = "a description with no account searches", .controle = u"edDescricao"_s,
                     .digitado = u" mensal"_s, .foco = u"grdContas"_s},
                    {.regra = "Enter in the search takes the account", .controle = u"grdContas"_s,
                     .teclas = {QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_Return)},
                     .foco = u"edValor"_s}});
    EXPECT_EQ(f.edConta->text(), u"301"_s);
    EXPECT_EQ(f.edDescricao->text(), u"MENSALIDADE EXTRA"_s);
    EXPECT_NE(f.grdContas->palette().color(QPalette::Base), QColor(200, 219, 230));
    // Esc in the description ends the search and keeps the register open.
    f.edConta->clear();
    ConferirLinhas(&f, caixas,
                   {{.regra = "a description with no account searches", .controle = u"edDescricao"_s,
                     .digitado = u"taxa"_s, .foco = u"grdContas"_s},
                    {.regra = "Esc in the description ends the search", .controle = u"edDescricao"_s,
                     .teclas = {QKeyCombination(Qt::Key_Escape)}, .foco = u"edDescricao"_s}});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.grdContas->horizontalHeaderItem(2)->text(), u"Total"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F2 in the code box, the button beside it and F2 in the quota grid look
// the member up: the registration (or the code, without one) comes into
// the code box under its caption, and leaving the box loads the member.
TEST_P(TeclasDosCadastrosDoServicoTest, F2LooksTheMemberUpFromTheCodeTheButtonAndTheQuotas)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, matricula) VALUES (50, 1, 'CARLA', '50'), "
                 "(51, 1, 'DIEGO', NULL)"_s);
    registers::TF_CadSocios f(contexto);
    mostrar(f);
    struct Caso
    {
        const char *onde;
        std::function<void()> pedir;
        QString escolhido, codigo, rotulo, nome;
    };
    for (const Caso &c :
         {Caso{"F2 in the code box", [&] { QTest::keyClick(f.edCodigo, Qt::Key_F2); }, u"50"_s, u"50"_s,
               u"Matrícula"_s, u"CARLA"_s},
          Caso{"the F2 button", [&] { f.btPesquisar->click(); }, u"51"_s, u"51"_s, u"Código"_s, u"DIEGO"_s},
          Caso{"F2 in the quota grid",
               [&] {
                   f.paginas->setCurrentIndex(2);
                   f.grdContas->setFocus();
                   QTest::keyClick(f.grdContas, Qt::Key_F2);
               },
               u"50"_s, u"50"_s, u"Matrícula"_s, u"CARLA"_s}}) {
        f.LimparTela();
        dialogos.consultas.clear();
        dialogos.resposta = c.escolhido;
        c.pedir();
        EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s}) << c.onde;
        EXPECT_EQ(f.edCodigo->text(), c.codigo) << c.onde;
        EXPECT_EQ(f.lbCodigo->text(), c.rotulo) << c.onde;
        EXPECT_TRUE(f.edCodigo->hasFocus()) << c.onde << ": " << teclas_detalhe::nomeDoFoco().toStdString();
        QTest::keyClick(f.edCodigo, Qt::Key_Return);
        EXPECT_EQ(f.edNome->text(), c.nome) << c.onde << ": leaving the box did not load the member";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Leaving the member's code erased clears the screen and lets the focus go
// where it went: by a click on the name, by Enter, or to another page.
TEST_P(TeclasDosCadastrosDoServicoTest, LeavingAnErasedMemberCodeKeepsTheFocusWhereItWent)
{
    registers::TF_CadSocios f(contexto);
    mostrar(f);
    struct Caso
    {
        const char *como;
        std::function<void()> sair;
        QWidget *foco;
        int pagina;
    };
    for (const Caso &c : {Caso{"a click on the name", [&] { QTest::mouseClick(f.edNome, Qt::LeftButton); }, f.edNome, 0},
                          Caso{"Enter", [&] { QTest::keyClick(f.edCodigo, Qt::Key_Return); }, f.ckAtivo, 0},
                          Caso{"the quotas' page", [&] { f.paginas->setCurrentIndex(2); }, f.edConta, 2}}) {
        f.paginas->setCurrentIndex(0);
        f.edCodigo->setFocus();
        f.edNome->setText(u"CARLA"_s);
        QTest::keyClicks(f.edCodigo, u"5"_s);
        QTest::keyClick(f.edCodigo, Qt::Key_Backspace);
        c.sair();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.foco) << c.como << ": the focus is on "
                                                       << teclas_detalhe::nomeDoFoco().toStdString();
        EXPECT_EQ(f.paginas->currentIndex(), c.pagina) << c.como;
        EXPECT_TRUE(f.edNome->text().isEmpty()) << c.como << ": the screen was not cleared";
    }
}

// The card's registration box moves on past its lookup button and F2 in
// it is the member lookup; the customers' period moves from date to date.
TEST_P(TeclasDosCadastrosDoServicoTest, TheCardAndTheCustomersPeriodMoveOnEnter)
{
    {
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, matricula) VALUES (50, 1, 'CARLA', '000050')"_s);
        registers::TF_EmissaoCarteirinhas f(contexto);
        mostrar(f);
        dialogos.resposta = u"50"_s;
        ConferirLinhas(&f, caixas,
                       {{.regra = "registration goes to the validity past the lookup", .controle = u"edMatricula"_s,
                         .foco = u"edValidade"_s},
                        {.regra = "F2 in the registration looks the member up", .controle = u"edMatricula"_s,
                         .teclas = {QKeyCombination(Qt::Key_F2)}, .foco = u"edMatricula"_s}});
        EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s});
        EXPECT_EQ(f.edMatricula->text(), u"000050"_s);
    }
    registers::Tf_ConsClientInat f(contexto);
    mostrar(f);
    ConferirLinhas(&f, caixas, EnterEmOrdem({u"ini"_s, u"fin"_s, u"rbAtivos"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The contact log: Enter walks the operator, the return day, the time, "Já
// Resolvido" and on to the contact; the untouched 08:00 of a day already at
// 10:30 is said on leaving the time, whose list drops down again; a blank
// operator keeps the box.
TEST_P(TeclasDosCadastrosDoServicoTest, TheContactLogMovesOnEnter)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (7, 'JOAO', 'S')"_s);
    registers::TF_LigaCli log(contexto);
    log.cdcli = u"10"_s;
    log.empcli = u"1"_s;
    log.sistema = u"SUPORTE"_s;
    mostrar(log);
    ConferirLinhas(&log, caixas,
                   {{.regra = "a blank operator keeps the box", .controle = u"cbOperador"_s, .foco = u"cbOperador"_s},
                    {.regra = "the operator goes to the return day", .controle = u"cbOperador"_s,
                     .digitado = u"JOAO"_s, .foco = u"dtRetorno"_s},
                    {.regra = "the return day's calendar, dropped down, is closed by Esc",
                     .controle = u"qt_datetimedit_calendar"_s, .teclas = {QKeyCombination(Qt::Key_Escape)},
                     .foco = u"dtRetorno"_s},
                    {.regra = "a past time is said, its list dropped again", .controle = u"cbHorario"_s, .foco = u"cbHorario"_s,
                     .mensagens = {u"Você não pode escolher esta Data"_s}},
                    {.regra = "\"Já Resolvido\" goes to the contact", .controle = u"ckResolvido"_s,
                     .foco = u"edContato"_s},
                    {.regra = "the contact goes on", .controle = u"edContato"_s, .digitado = u"MARIA"_s,
                     .foco = u"SpeedButton1"_s},
                    {.regra = "the return day's tick goes to its day", .controle = u"ckRetorno"_s,
                     .foco = u"dtRetorno"_s},
                    {.regra = "the return day goes to the time", .controle = u"dtRetorno"_s, .foco = u"cbHorario"_s}});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The agenda's filter boxes: Enter walks them in their order to "OK", from
// whichever date column is chosen as well; a customer found moves on once,
// to the box after the one left; one unknown is said and keeps the box.
TEST_P(TeclasDosCadastrosDoServicoTest, TheAgendaFiltersMoveOnEnterInTheirOrder)
{
    registers::Tf_ConsAgendamento tela(contexto);
    mostrar(tela);
    const auto escolhida = [](const char *regra, const QString &radio) {
        return LinhaDeTeclas{.regra = regra, .controle = radio,
                             .teclas = {QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Return)},
                             .foco = u"ComboBox1"_s};
    };
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem(
        {u"ini"_s, u"fin"_s, u"cdcli"_s, u"CBUSU"_s, u"cboper"_s, u"rbData"_s, u"ComboBox1"_s, u"cbst"_s,
         u"cbbairro"_s, u"cbcidade"_s, u"cbzona"_s, u"cbrota"_s, u"cbsistema"_s, u"cbTecnico"_s, u"Edatendimento"_s,
         u"BitBtn1"_s});
    linhas.insert(linhas.end(),
                  {
                      escolhida("Lancamento chosen moves on to the reason", u"rbLancamento"_s),
                      escolhida("Efetivacao chosen moves on to the reason", u"rbEfetivacao"_s),
                      {.regra = "a customer found moves on once, to the user", .controle = u"cdcli"_s,
                       .digitado = u"10"_s, .foco = u"CBUSU"_s},
                      {.regra = "the attendance moves on to OK once, the customer found again",
                       .controle = u"Edatendimento"_s, .digitado = u"1"_s, .foco = u"BitBtn1"_s},
                      {.regra = "an unknown customer is said and keeps the box", .controle = u"cdcli"_s,
                       .digitado = u"999"_s, .foco = u"cdcli"_s, .mensagens = {u"Cliente não encontrado!"_s}},
                  });
    ConferirLinhas(&tela, caixas, linhas);
    EXPECT_TRUE(tela.rbEfetivacao->isChecked());
}

VX_DB_TEST_SUITE(TeclasDosCadastrosDoServicoTest);

class TeclasDaFolhaTest : public TeclasNoServico<FolhaTest>
{
protected:
    void aposConectar() override
    {
        contexto.usuario.SetCDUSU(u"ana"_s);
        contexto.config.setField(u"CAMINHOIMAGEFOTO", home.path());
        caixas.setDefaultAnswer(u"OK"_s);
    }
};

// The employee, the change of position or salary and the payroll charge:
// Enter moves from field to field past the F2 buttons, the code boxes take
// digits only.
TEST_P(TeclasDaFolhaTest, ThePayrollRegistersMoveOnEnterAndTheirCodesTakeDigitsOnly)
{
    {
        registers::Tf_funcionario f(contexto);
        mostrar(f);
        std::vector<LinhaDeTeclas> linhas = EnterEmOrdem(
            {u"dbcdemp"_s, u"edMatricula"_s, u"edNome"_s, u"edCpf"_s, u"edRg"_s, u"edCtps"_s, u"edPis"_s,
             u"edNascimento"_s, u"edAdmissao"_s, u"edDemissao"_s, u"dbcdBairro"_s, u"edEndereco"_s, u"edCep"_s,
             u"edDdd"_s, u"edFone"_s, u"edCelular"_s, u"edEmail"_s, u"dbcdBanco"_s, u"edConta"_s, u"edObs"_s,
             u"edHora"_s});
        for (const LinhaDeTeclas &l : EnterEmOrdem({u"dbCdCargo"_s, u"edInicio"_s, u"cbFaixa"_s}))
            linhas.push_back(l);
        linhas.push_back(Recusada("a letter in the company is refused", u"dbcdemp"_s, u"1x"_s, u"1"_s));
        ConferirLinhas(&f, caixas, linhas);
    }
    {
        registers::Tf_trocaSalarioFuncionario f(contexto);
        mostrar(f);
        std::vector<LinhaDeTeclas> linhas = EnterEmOrdem({u"dbCdCargo"_s, u"edInicio"_s, u"cbFaixa"_s, u"btSalvar"_s});
        linhas.push_back(Recusada("a letter in the position is refused", u"dbCdCargo"_s, u"2y"_s, u"2"_s));
        ConferirLinhas(&f, caixas, linhas);
    }
    registers::Tf_CadEncargoCalculo f(contexto);
    mostrar(f);
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"dbEncargo"_s, u"edDe"_s, u"edAte"_s, u"chValor"_s, u"edCota"_s, u"chIncidir"_s, u"btNovo"_s});
    linhas.push_back(Recusada("a letter in the charge is refused", u"dbEncargo"_s, u"9k"_s, u"9"_s));
    ConferirLinhas(&f, caixas, linhas);
    // F2 in a code box is still its lookup.
    db().command(u"INSERT INTO t_placon (codred, ctasoma, decta) VALUES (200, NULL, 'IMPOSTOS'), (202, 200, 'COFINS')"_s);
    contexto.config.setField(u"CDCONTAIMPOSTO", 200);
    dialogos.resposta = u"202"_s;
    caixas.answerAlways(u"Selecionar Encargo Para Calculo?"_s, u"Não"_s);
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "F2 in the charge looks it up", .controle = u"dbEncargo"_s,
                                .teclas = {QKeyCombination(Qt::Key_F2)}, .foco = u"dbEncargo"_s}));
    EXPECT_EQ(f.encargo.codigo->text(), u"202"_s);
    EXPECT_EQ(dialogos.consultas.value(0), u"t_placon"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The payroll run and the write-off: Enter moves on past the F2 buttons,
// F2 in each code box runs its own lookup.
TEST_P(TeclasDaFolhaTest, ThePayrollRunAndWriteOffMoveOnEnterAndLookUpOnF2)
{
    {
        registers::Tf_lancamentoContaPagarFuncionario f(contexto);
        mostrar(f);
        std::vector<LinhaDeTeclas> linhas = EnterEmOrdem({u"dbcdemp"_s, u"dbEmpPg"_s, u"dbCdBanco"_s});
        linhas.push_back(Recusada("a letter in the paying company is refused", u"dbEmpPg"_s, u"2z"_s, u"2"_s));
        ConferirLinhas(&f, caixas, linhas);
        dialogos.resposta = QString();
        for (const QString &caixa : {u"dbcdemp"_s, u"dbEmpPg"_s, u"dbCdBanco"_s})
            EXPECT_TRUE(ConferirTeclas(&f, caixas,
                                       {.regra = "F2 looks the code up", .controle = caixa,
                                        .teclas = {QKeyCombination(Qt::Key_F2)}, .foco = caixa}));
        EXPECT_EQ(dialogos.consultas, (QStringList{u"t_emp"_s, u"t_emp"_s, u"t_bco"_s}));
    }
    dialogos.consultas.clear();
    registers::Tf_baixaPagarFuncionario f(contexto);
    mostrar(f);
    ConferirLinhas(&f, caixas, EnterEmOrdem({u"edBanco"_s, u"ini"_s, u"fin"_s, u"edConta"_s, u"edEmpresa"_s,
                                             u"edFuncionario"_s}));
    for (const QString &caixa : {u"edBanco"_s, u"edConta"_s, u"edEmpresa"_s, u"edFuncionario"_s})
        EXPECT_TRUE(ConferirTeclas(&f, caixas,
                                   {.regra = "F2 looks the code up", .controle = caixa,
                                    .teclas = {QKeyCombination(Qt::Key_F2)}, .foco = caixa}));
    EXPECT_EQ(dialogos.consultas, (QStringList{u"t_bco"_s, u"t_placon"_s, u"t_emp"_s, u"t_cli"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaFolhaTest);

} // namespace
} // namespace vx::test
