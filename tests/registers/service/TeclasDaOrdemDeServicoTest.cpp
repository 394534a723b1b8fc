#include "registers/forms/CadastrosDaOS.h"
#include "registers/forms/DistribuicaoDaOS.h"
#include "registers/forms/ReclamacaoDaOS.h"
#include "registers/forms/RotaEConsultaDaOS.h"
#include "registers/forms/TFRMEquipamento.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"
#include "registers/forms/Tf_ordemServico.h"
#include "registers/service/ConsultaDoModuloOS.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/registers/service/TelaDoServicoTest.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

const QString kSomenteNumeros = u"\rInforme somente números!"_s;

class TeclasDaOrdemDeServicoTest : public TelaDoServicoTest<ServiceTest>
{
protected:
    void aposConectar() override { comAOficinaConfigurada(); }
    // The screen shown as the active window.
    void mostrar(QWidget &tela)
    {
        abrir(tela);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    }
    // A code box: a letter is refused with its message, the digits kept.
    static LinhaDeTeclas SoDigitos(const QString &controle, const QString &digitado = u"1a2"_s,
                                   const QString &fica = u"12"_s)
    {
        return {.regra = "a letter is refused with its message", .controle = controle, .digitado = digitado,
                .teclas = {}, .texto = fica, .mensagens = {kSomenteNumeros}};
    }
};

// The lookup's search box searches on Enter and hands the keyboard to the
// rows found.
TEST_P(TeclasDaOrdemDeServicoTest, TheLookupSearchesOnEnterAndMovesToTheRows)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome) VALUES (5, 'JOAO'), (6, 'JOANA'), (7, 'PEDRO')"_s);
    Tf_consultaModuloOrdemServico lookup(db());
    modais.allow("vx::registers::Tf_consultaModuloOrdemServico");
    const ConsultaDoModulo &c = ConsultasDoModulo::Tecnicos();
    QTimer::singleShot(0, &lookup, [&] {
        ConferirLinhas(&lookup, caixas,
                       {{.regra = "Enter searches and moves to the grid", .controle = u"edPesquisa"_s,
                         .digitado = u"jo"_s, .foco = u"gResult"_s, .texto = u"jo"_s}});
        EXPECT_EQ(lookup.gResult->rowCount(), 2);
        lookup.reject();
    });
    EXPECT_EQ(lookup.setConsulta(c.campos, c.titulos, c.tabela, c.campoRetorno, c.filtro), 6)
        << "JOANA, the first row found";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The release of the Enter that searched reaches the grid, which has just
// taken the focus: it chooses nothing; an Enter pressed in the grid does.
TEST_P(TeclasDaOrdemDeServicoTest, OnlyAnEnterPressedInTheGridChoosesItsRow)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome) VALUES (5, 'JOAO'), (6, 'JOANA'), (7, 'PEDRO')"_s);
    Tf_consultaModuloOrdemServico lookup(db());
    modais.allow("vx::registers::Tf_consultaModuloOrdemServico");
    const ConsultaDoModulo &c = ConsultasDoModulo::Tecnicos();
    bool aberto = false;
    QTimer::singleShot(0, &lookup, [&] {
        QApplication::setActiveWindow(&lookup);
        QTest::keyClicks(lookup.edPesquisa, u"jo"_s);
        QTest::keyPress(lookup.edPesquisa, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), lookup.gResult);
        QTest::keyRelease(lookup.gResult, Qt::Key_Return);
        aberto = lookup.isVisible();
        lookup.gResult->setCurrentCell(1, 0);
        QTest::keyClick(lookup.gResult, Qt::Key_Return);
        if (lookup.isVisible())
            lookup.reject();
    });
    EXPECT_EQ(lookup.setConsulta(c.campos, c.titulos, c.tabela, c.campoRetorno, c.filtro), 5) << "JOAO, the second row";
    EXPECT_TRUE(aberto) << "the search's own Enter closed the lookup";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The order: the number loads on Enter (and takes digits only), the other
// fields move on, the lookup buttons passed.
TEST_P(TeclasDaOrdemDeServicoTest, TheOrderMovesFromFieldToField)
{
    Tf_ordemServico tela(contexto);
    mostrar(tela);
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "an empty number is said and kept", .controle = u"dbCodOs"_s, .foco = u"dbCodOs"_s,
         .mensagens = {u"Informe um número de OS..."_s}},
        {.regra = "a number of no order is said and kept", .controle = u"dbCodOs"_s, .digitado = u"987"_s,
         .foco = u"dbCodOs"_s, .mensagens = {u"Número de OS não está cadastrado no sistema..."_s}},
        SoDigitos(u"dbCodOs"_s),
        {.regra = "the customer typed moves on past its button", .controle = u"dbCdCliente"_s, .digitado = u"10"_s,
         .foco = u"dbcdRecl"_s},
    };
    for (LinhaDeTeclas &l : EnterEmOrdem({u"dbcdRecl"_s, u"dbCdMarca"_s, u"dbCdModelo"_s, u"dblEquip"_s,
                                          u"dblServico"_s, u"btCarregarServico"_s}))
        linhas.push_back(l);
    linhas.push_back(SoDigitos(u"dbCdCliente"_s, u"1a0"_s, u"10"_s));
    ConferirLinhas(&tela, caixas, linhas);
    EXPECT_EQ(tela.lbCliente->text(), u"MARIA DA SILVA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The order's item search searches on Enter and hands the keyboard to the
// products found.
TEST_P(TeclasDaOrdemDeServicoTest, TheItemSearchSearchesOnEnterAndMovesToTheProducts)
{
    OrdemDeServico ordem(db(), SessaoDoTerminal(contexto));
    Tf_PesquisaItemOS pesquisa(ordem);
    mostrar(pesquisa);
    ConferirLinhas(&pesquisa, caixas,
                   {{.regra = "Enter searches and moves to the grid", .controle = u"edPesquisa"_s,
                     .digitado = u"paraf"_s, .foco = u"gResult"_s, .texto = u"PARAF"_s}});
    ASSERT_EQ(pesquisa.gResult->rowCount(), 1);
    EXPECT_EQ(pesquisa.gResult->item(0, 0)->text(), u"PARAFUSO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The technician: Enter walks every field, the box "Ativo" too.
TEST_P(TeclasDaOrdemDeServicoTest, TheTechnicianMovesFromFieldToField)
{
    Tf_tecnico tela(contexto);
    mostrar(tela);
    ConferirLinhas(&tela, caixas,
                   EnterEmOrdem({u"edNome"_s, u"edEndereco"_s, u"edCelular"_s, u"edConvencional"_s, u"edComissao"_s,
                                 u"edSenha"_s, u"edEmail"_s, u"cbAtivo"_s, u"sgEspecialidade"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The distribution's order number and the closing's number and technician
// take digits only.
TEST_P(TeclasDaOrdemDeServicoTest, TheDistributionAndTheClosingTakeDigitsOnly)
{
    {
        Tf_distribuicaoServico tela(contexto);
        mostrar(tela);
        ConferirLinhas(&tela, caixas, {SoDigitos(u"edNumOs"_s), SoDigitos(u"edNumOs"_s, u"1.2"_s, u"12"_s)});
    }
    {
        Tf_finalizarOrdemServico tela(contexto);
        mostrar(tela);
        ConferirLinhas(&tela, caixas,
                       {SoDigitos(u"edNumOs"_s), SoDigitos(u"edTecnico"_s),
                        {.regra = "the order number moves on", .controle = u"edNumOs"_s, .foco = u"edTecnico"_s}});
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The distribution's order number takes a pasted text only when it is all
// digits: Ctrl+V, Shift+Insert or the box's right-click "Colar" of anything
// else is refused with the message a key gets, and no way of pasting, not
// even a paste made by the program itself, puts it in the box.
TEST_P(TeclasDaOrdemDeServicoTest, TheDistributionsOrderNumberTakesNoPastedLetters)
{
    Tf_distribuicaoServico tela(contexto);
    mostrar(tela);
    const struct
    {
        QString colado, fica;
    } casos[] = {
        {u"5x"_s, u"3"_s}, {u"1.2"_s, u"3"_s}, {u"1,2"_s, u"3"_s}, {u" 1 "_s, u"3"_s}, {u"+1"_s, u"3"_s},
        {u"12"_s, u"312"_s},
    };
    enum class Meio { CtrlV, ShiftInsert, Menu, PeloPrograma };
    const std::pair<Meio, const char *> meios[] = {
        {Meio::CtrlV, " by Ctrl+V"}, {Meio::ShiftInsert, " by Shift+Insert"}, {Meio::Menu, " by the menu's Colar"},
        {Meio::PeloPrograma, " by paste()"}};
    for (const auto &k : casos)
        for (const auto &[meio, nome] : meios) {
            SCOPED_TRACE(k.colado.toStdString() + nome);
            caixas.clear();
            Redigitar(tela.edNumOs, u"3"_s);
            QApplication::clipboard()->setText(k.colado);
            const QStringList ditos =
                meio != Meio::PeloPrograma && k.fica == u"3"_s ? QStringList{kSomenteNumeros} : QStringList{};
            if (!ditos.isEmpty())
                caixas.answer(u"OK"_s);
            if (meio == Meio::CtrlV)
                QTest::keyClick(tela.edNumOs, Qt::Key_V, Qt::ControlModifier);
            else if (meio == Meio::ShiftInsert)
                QTest::keyClick(tela.edNumOs, Qt::Key_Insert, Qt::ShiftModifier);
            else if (meio == Meio::Menu)
                EXPECT_TRUE(ColarPeloMenu(tela.edNumOs));
            else
                tela.edNumOs->paste();
            EXPECT_EQ(tela.edNumOs->text(), k.fica);
            EXPECT_EQ(caixas.texts(), ditos);
        }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The closing's order number and technician refuse a pasted text with
// anything but digits, by Ctrl+V, Shift+Insert or the box's menu, with the
// typing's message, and take one of digits.
TEST_P(TeclasDaOrdemDeServicoTest, TheClosingsNumberAndTechnicianTakeNoPastedLetters)
{
    Tf_finalizarOrdemServico tela(contexto);
    mostrar(tela);
    enum class Meio { CtrlV, ShiftInsert, Menu };
    const struct
    {
        QLineEdit *caixa;
        Meio meio;
        QString colado, fica;
    } casos[] = {
        {tela.edNumOs, Meio::CtrlV, u"5x"_s, u"3"_s},      {tela.edNumOs, Meio::Menu, u"1.2"_s, u"3"_s},
        {tela.edNumOs, Meio::ShiftInsert, u" 1"_s, u"3"_s}, {tela.edNumOs, Meio::Menu, u"12"_s, u"312"_s},
        {tela.edTecnico, Meio::CtrlV, u"a7"_s, u"3"_s},    {tela.edTecnico, Meio::Menu, u"7-"_s, u"3"_s},
        {tela.edTecnico, Meio::CtrlV, u"45"_s, u"345"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caixa->objectName().toStdString() + " " + k.colado.toStdString());
        caixas.clear();
        k.caixa->setFocus();
        {
            const QSignalBlocker quieta(k.caixa);
            k.caixa->setText(u"3"_s);
        }
        k.caixa->end(false);
        QApplication::clipboard()->setText(k.colado);
        const QStringList ditos = k.fica == u"3"_s ? QStringList{kSomenteNumeros} : QStringList{};
        if (!ditos.isEmpty())
            caixas.answer(u"OK"_s);
        if (k.meio == Meio::CtrlV)
            QTest::keyClick(k.caixa, Qt::Key_V, Qt::ControlModifier);
        else if (k.meio == Meio::ShiftInsert)
            QTest::keyClick(k.caixa, Qt::Key_Insert, Qt::ShiftModifier);
        else
            EXPECT_TRUE(ColarPeloMenu(k.caixa));
        EXPECT_EQ(k.caixa->text(), k.fica);
        EXPECT_EQ(caixas.texts(), ditos);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The consultation: Enter walks every filter, the lists too, past the
// customer's lookup button; the order and customer take digits only.
TEST_P(TeclasDaOrdemDeServicoTest, TheConsultationWalksEveryFilter)
{
    TF_ConsOrdemServ tela(contexto);
    mostrar(tela);
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem({u"cbEmpresa"_s, u"edOrdem"_s, u"edCliente"_s,
                                                      u"cbEmpresaCadastro"_s, u"edServico"_s, u"edInicio"_s,
                                                      u"edFim"_s});
    linhas.push_back(SoDigitos(u"edOrdem"_s));
    linhas.push_back(SoDigitos(u"edCliente"_s));
    ConferirLinhas(&tela, caixas, linhas);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A consultation closed while its customer box holds the keyboard runs
// nothing of the screen being destroyed (the box's leaving looked the
// customer up on it).
TEST_P(TeclasDaOrdemDeServicoTest, TheConsultationClosedInItsCustomerBoxRunsNothingOfIt)
{
    auto tela = std::make_unique<TF_ConsOrdemServ>(contexto);
    mostrar(*tela);
    tela->edCliente->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tela->edCliente->hasFocus(); }, 30000));
    QTest::keyClicks(tela->edCliente, u"99"_s);
    tela.reset();
    EXPECT_EQ(caixas.texts(), QStringList{});
}

// The equipment: the number, the dates and the periods take digits and "/".
TEST_P(TeclasDaOrdemDeServicoTest, TheEquipmentsNumbersDatesAndPeriodsTakeDigitsAndTheSlash)
{
    TFRMEquipamento tela(contexto);
    mostrar(tela);
    // The number last: "1/2" names no piece, so leaving it says so and keeps
    // the keyboard there.
    ConferirLinhas(&tela, caixas,
                   {SoDigitos(u"edtTempoRefil"_s, u"6/a1"_s, u"6/1"_s),
                    SoDigitos(u"edtTempoHigiene"_s, u"3/a1"_s, u"3/1"_s),
                    {.regra = "a letter in a date is refused with its message", .controle = u"edtDataInst"_s,
                     .digitado = u"a"_s, .teclas = {}, .mensagens = {kSomenteNumeros}},
                    {.regra = "the description takes any text", .controle = u"edtDescricao"_s,
                     .digitado = u"a/1"_s, .teclas = {}, .texto = u"A/1"_s},
                    SoDigitos(u"edtCodigo"_s, u"1/a2"_s, u"1/2"_s)});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The opening of an order: Enter moves on anywhere, past the lookup button.
TEST_P(TeclasDaOrdemDeServicoTest, TheOpeningMovesOnAnywhere)
{
    Tf_reclamacaoCliente tela(contexto);
    mostrar(tela);
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem(
        {u"dbCdCliente"_s, u"dblMarca"_s, u"dblModelo"_s, u"dblEquipamento"_s, u"dbReclamacao"_s,
         u"sgProcedimento"_s});
    linhas.push_back(SoDigitos(u"dbCdCliente"_s));
    ConferirLinhas(&tela, caixas, linhas);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A point typed in a number of these screens is refused like a letter: the
// decimal separator is no part of a code, a number or a period.
TEST_P(TeclasDaOrdemDeServicoTest, APointTypedInANumberIsRefused)
{
    const auto ponto = [](const QString &controle, const QString &digitado = u"1.2"_s,
                          const QString &fica = u"12"_s) {
        return LinhaDeTeclas{.regra = "a point is refused with its message", .controle = controle,
                             .digitado = digitado, .teclas = {}, .texto = fica, .mensagens = {kSomenteNumeros}};
    };
    {
        TF_ConsOrdemServ tela(contexto);
        mostrar(tela);
        ConferirLinhas(&tela, caixas, {ponto(u"edOrdem"_s), ponto(u"edCliente"_s)});
    }
    {
        Tf_reclamacaoCliente tela(contexto);
        mostrar(tela);
        ConferirLinhas(&tela, caixas, {ponto(u"dbCdCliente"_s)});
    }
    {
        TFRMEquipamento tela(contexto);
        mostrar(tela);
        // The number last, and one of a stored piece: leaving it looks the piece up.
        ConferirLinhas(&tela, caixas,
                       {ponto(u"edtTempoRefil"_s), ponto(u"edtTempoHigiene"_s), ponto(u"edtCodigo"_s, u".7"_s, u"7"_s)});
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaOrdemDeServicoTest);

} // namespace
} // namespace vx::test
