#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "registers/customers/ListasDeIndicacao.h"
#include "registers/forms/TF_CadFor.h"
#include "registers/forms/TF_CadObras.h"
#include "registers/forms/TF_Contato.h"
#include "registers/forms/TF_LisPres.h"
#include "registers/forms/TF_MailMarketing.h"
#include "registers/forms/TF_ProcAtendCli.h"
#include "registers/forms/Tf_agenda.h"
#include "registers/forms/Tf_CCCli.h"
#include "registers/forms/Tf_equipamento.h"
#include "core/util/TextFold.h"
#include "registers/forms/TfrmAgenda.h"
#include "sales/cash/comandas/ImpressoesDaComanda.h"
#include "sales/forms/ComandasDaAgenda.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// An environment variable set for one test.
struct VariavelDeAmbiente
{
    VariavelDeAmbiente(const char *nome, const QByteArray &valor) : m_nome(nome) { qputenv(nome, valor); }
    ~VariavelDeAmbiente() { qunsetenv(m_nome); }
    const char *m_nome;
};

class AtendimentoScreenTest : public TelaNoBancoTest
{
protected:
    void semear() override
    {
        db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES "
                     "(1, 'LOJA & FILHOS LTDA', 'MATRIZ', 'LOJA CENTRO', 'S')"_s);
    }
    void conectado() override
    {
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetDEEMP(u"LOJA & FILHOS LTDA"_s);
        contexto.empresa.setField(u"APELIDO", u"LOJA CENTRO"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.sessao.matriz = 1;
    }
};

// The station's printer as the tab printouts reach it.
struct ImpressoraGravada final : sales::IImpressoraDaEstacao
{
    void Imprimir(const QStringList &l, sales::FimDaImpressao) override { linhas << l; }
    QStringList linhas;
};

// The agenda over the system's order pads, printing to a recorded printer,
// owned by `dono` when one is given.
struct AgendaDeTeste
{
    AgendaDeTeste(ContextoDeTeste &contexto, const QString &dono)
        : comandas(contexto, std::make_shared<ImpressoraGravada>()), tela(contexto)
    {
        contexto.comandasDaAgenda = &comandas;
        if (!dono.isEmpty())
            tela.setProperty("Panel3", dono);
    }
    sales::ComandasDaAgenda comandas;
    TfrmAgenda tela;
};

// Opens the agenda's slot of `hora` by Enter in the slot list.
void abrirOHorario(TfrmAgenda &tela, const QString &hora)
{
    tela.ListView1->setCurrentItem(tela.ListView1->findItems(hora, Qt::MatchExactly, 0).value(0));
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Return);
}

// ANA's agenda (seller 3) opened by the keys on the slot of `hora`, with the
// opener's customer `codcli` when one is given.
std::unique_ptr<AgendaDeTeste> agendaNoHorario(Session &db, ContextoDeTeste &contexto, const QString &hora,
                                               int codcli = 0)
{
    db.command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N')"_s);
    auto agenda = std::make_unique<AgendaDeTeste>(contexto, u"ANA"_s);
    if (codcli > 0)
        agenda->tela.setProperty("codcli", codcli);
    AbrirTela(agenda->tela);
    abrirOHorario(agenda->tela, hora);
    return agenda;
}

// The attendant's day by keys: the slots, a free one booked with the default
// service (the appointment, the customer's tab and its item stored
// together, the tab printed after), a save without reason refused with its
// reason, a booked one changed in place.
TEST_P(AtendimentoScreenTest, AgendaBooksAServiceIntoTheCustomersTab)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_gritens (cdgru, degru, impressoradaseparacao) VALUES (10, 'OFICINA', 'oficina.txt')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, servicosn, cdgruit, ativosn) VALUES "
                 "(50, 1, 'LIMPEZA DE FILTRO', 80, 'S', 10, 'S')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N'), "
                 "(4, 1, 'BRUNO', 'S', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA', '092', '98765432')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st, dddcli, fonecli) "
                 "VALUES (7, 'ANA', '2026-05-04 00:00:00', '10:00', 'MARIA', 'ORCAMENTO', 'A', '092', '98765432'), "
                 "(7, 'ANA', '2026-05-04 00:00:00', '10:15', 'MARIA', 'FORA DA GRADE', 'A', NULL, NULL), "
                 "(7, 'ANA', '2026-05-04 00:00:00', '11:00', 'MARIA', 'CANCELADO', 'C', NULL, NULL)"_s);
    const int existente = contar(u"SELECT autocod FROM t_ligcli WHERE hragend = '10:00'"_s);
    contexto.config.setField(u"ITEMDOAG", 50);
    auto impressora = std::make_shared<ImpressoraGravada>();
    sales::ComandasDaAgenda comandas(contexto, impressora);
    contexto.comandasDaAgenda = &comandas;

    caixas.setDefaultAnswer(u"OK"_s);
    TfrmAgenda tela(contexto);
    tela.setProperty("Panel3", u"ANA"_s);
    tela.setProperty("cdven", u"003"_s);
    tela.setProperty("codcli", 7);
    abrir(tela);
    auto linha = [&](const QString &hora) {
        const QList<QTreeWidgetItem *> l = tela.ListView1->findItems(hora, Qt::MatchExactly, 0);
        return l.isEmpty() ? nullptr : l.first();
    };
    ASSERT_EQ(tela.ListView1->topLevelItemCount(), 49);
    EXPECT_EQ(tela.ListView1->topLevelItem(48)->text(0), u"24:00"_s);
    EXPECT_EQ(tela.ListView1->currentItem()->text(0), u"14:00"_s) << "today: the current time";
    ASSERT_TRUE(linha(u"10:00"_s));
    EXPECT_EQ(linha(u"10:00"_s)->checkState(0), Qt::Checked);
    EXPECT_EQ(linha(u"10:00"_s)->text(2), u"92 98765432"_s);
    EXPECT_EQ(linha(u"11:00"_s)->checkState(0), Qt::Unchecked) << "a cancelled appointment frees its slot";
    EXPECT_EQ(tela.lbServico->text(), u"LIMPEZA DE FILTRO"_s);

    // A free slot offers the opener's customer.
    tela.ListView1->setCurrentItem(linha(u"15:00"_s));
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Return);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.lbhorario->text(), u"15:00"_s);
    EXPECT_EQ(tela.lbatendente->text(), u"ANA"_s);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"9298765432"_s);
    tela.RichEdit1->setPlainText(u"limpar o filtro da cozinha"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o motivo da chamada!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_comanda"_s), 0);
    caixas.clear();
    tela.cbMotivo->setCurrentIndex(0);
    EXPECT_EQ(tela.cbMotivo->currentText(), u"002-VISITA TECNICA"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    const int novo = contar(u"SELECT autocod FROM t_ligcli WHERE hragend = '15:00'"_s);
    ASSERT_GT(novo, 0);
    EXPECT_EQ(texto(u"SELECT operador FROM t_ligcli WHERE autocod = ?"_s, {novo}), u"ANA"_s);
    EXPECT_EQ(contar(u"SELECT motivo FROM t_ligcli WHERE autocod = ?"_s, {novo}), 2);
    EXPECT_EQ(contar(u"SELECT cdven FROM t_ligcli WHERE autocod = ?"_s, {novo}), 3);
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE autocod = ?"_s, {novo}), 7);
    EXPECT_EQ(texto(u"SELECT nrcoman FROM t_comanda WHERE cdagenda = ? AND st = 'A'"_s, {novo}), u"MARIA"_s);
    EXPECT_EQ(contar(u"SELECT cditem FROM t_comandait WHERE cdagendait = ?"_s, {novo}), 50);
    EXPECT_EQ(texto(u"SELECT preco FROM t_comandait WHERE cdagendait = ?"_s, {novo}).toDouble(), 80.0);
    EXPECT_TRUE(impressora->linhas.join(u'\n').contains(u"LIMPEZA DE FILTRO"_s))
        << impressora->linhas.join(u'\n').toStdString();
    EXPECT_EQ(texto(u"SELECT imprimiu FROM t_comandait WHERE cdagendait = ?"_s, {novo}), u"S"_s);
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_EQ(linha(u"15:00"_s)->checkState(0), Qt::Checked);
    EXPECT_TRUE(tela.isVisible()) << "no equipment: the agenda stays open";

    // The booked slot is changed in place: no new appointment, no new tab.
    caixas.clear();
    tela.ListView1->setCurrentItem(linha(u"10:00"_s));
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Return);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"ORCAMENTO"_s);
    tela.RichEdit1->setPlainText(u"orcamento aprovado"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {existente}), u"ORCAMENTO APROVADO"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 4);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_comandait"_s), 1);
    QTest::mouseClick(tela.SpeedButton7, Qt::LeftButton);
    EXPECT_FALSE(tela.isVisible());
}

// A slot freed by a cancelled appointment is opened with that appointment's
// subject, the attendant's own of that day only; saving books the slot
// again on a new appointment, the cancelled one kept as it was.
TEST_P(AtendimentoScreenTest, AFreedSlotOffersItsCancelledSubject)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(70, 'ANA', '2026-05-04 00:00:00', '11:00', 'MARIA', 'TROCAR O COMPRESSOR', 'C'), "
                 "(7, 'BRUNO', '2026-05-04 00:00:00', '11:00', 'MARIA', 'DE OUTRO ATENDENTE', 'A'), "
                 "(7, 'ANA', '2026-05-05 00:00:00', '11:00', 'MARIA', 'DE OUTRO DIA', 'A')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    AgendaDeTeste agenda(contexto, u"ANA"_s);
    TfrmAgenda &tela = agenda.tela;
    abrir(tela);
    const auto abrirHora = [&](const QString &hora) {
        tela.ListView1->setCurrentItem(tela.ListView1->findItems(hora, Qt::MatchExactly, 0).value(0));
        tela.ListView1->setFocus();
        QTest::keyClick(tela.ListView1, Qt::Key_Return);
        EXPECT_EQ(tela.paginas->currentIndex(), 1);
    };
    abrirHora(u"11:00"_s);
    EXPECT_EQ(tela.ListView1->currentItem()->checkState(0), Qt::Unchecked);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"TROCAR O COMPRESSOR"_s);
    QTest::keyClick(tela.RichEdit1, Qt::Key_Escape);
    abrirHora(u"11:30"_s);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), QString()) << "an hour with nothing of hers";
    QTest::keyClick(tela.RichEdit1, Qt::Key_Escape);
    abrirHora(u"11:00"_s);
    QTest::keyClicks(tela.edtCliente, u"maria"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE operador = 'ANA' AND hragend = '11:00' AND "
                     "COALESCE(st, 'A') <> 'C'"_s),
              2)
        << "booked again, and the other day's kept";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE assunto = 'TROCAR O COMPRESSOR'"_s), 2);
    // The cancelled appointment is kept as it was, its customer's and cancelled.
    EXPECT_EQ(texto(u"SELECT cdcli || '/' || nomecli || '/' || st FROM t_ligcli WHERE operador = 'ANA' AND "
                    "hragend = '11:00' AND st = 'C'"_s),
              u"70/MARIA/C"_s);
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE assunto = 'TROCAR O COMPRESSOR' AND st = 'A'"_s),
              contar(u"SELECT cdcli FROM t_cli WHERE decli = 'MARIA'"_s))
        << "the new one is the customer typed";
}

// A booked slot opens with its own appointment's subject, though a later
// appointment of the same hour was cancelled; saving leaves both rows as
// they were.
TEST_P(AtendimentoScreenTest, ABookedSlotKeepsItsOwnSubjectOverACancelledOne)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA', '092', '98765432')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'ANA', '2026-05-04 00:00:00', '09:00', 'MARIA', 'REVISAO DO MOTOR', 'A')"_s);
    const int marcado = contar(u"SELECT autocod FROM t_ligcli WHERE assunto = 'REVISAO DO MOTOR'"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'ANA', '2026-05-04 00:00:00', '09:00', 'MARIA', 'DESISTIU DA TROCA', 'C')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    AgendaDeTeste agenda(contexto, u"ANA"_s);
    TfrmAgenda &tela = agenda.tela;
    abrir(tela);
    abrirOHorario(tela, u"09:00"_s);
    ASSERT_EQ(tela.ListView1->currentItem()->checkState(0), Qt::Checked);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"REVISAO DO MOTOR"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {marcado}), u"REVISAO DO MOTOR"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE assunto = 'DESISTIU DA TROCA' AND st = 'C'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 2) << "the booked one changed in place";
}

// A booked slot whose customer was renamed since is still that customer's:
// the opener's customer is neither shown in it nor saved into it.
TEST_P(AtendimentoScreenTest, ABookedSlotOfARenamedCustomerStaysHis)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA', '92', '987654321'), "
                 "(11, 1, 'JOSE RENOMEADO', '92', '32321111')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(11, 'ANA', '2026-05-04 00:00:00', '09:00', 'JOSE ANTIGO', 'INSTALACAO', 'A')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"09:00"_s, 7);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"JOSE RENOMEADO"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"9232321111"_s);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"INSTALACAO"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '09:00'"_s), 11);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1);
}

// A booked slot of one of two namesakes is that one's: opening it shows
// his phone, and saving its subject leaves the appointment his, not the
// namesake's of the higher code.
TEST_P(AtendimentoScreenTest, ABookedSlotOfANamesakeStaysHis)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA SOUZA', '92', '987654321'), "
                 "(15, 1, 'MARIA SOUZA', '97', '33334444')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'ANA', '2026-05-04 00:00:00', '10:30', 'MARIA SOUZA', 'ENTREGA DO SOFA', 'A')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"10:30"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"92987654321"_s);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"ENTREGA DO SOFA"_s);
    tela.RichEdit1->setPlainText(u"ENTREGA DO SOFA E DA MESA"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '10:30'"_s), 7);
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE hragend = '10:30'"_s), u"ENTREGA DO SOFA E DA MESA"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1);
}

// A customer registered in mixed case, her name typed in a free slot: Enter
// shows her telephone, and the appointment is hers, with no second register
// of her name.
TEST_P(AtendimentoScreenTest, AFreeSlotBookedByTheNameOfACustomerInMixedCaseIsHers)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES "
                 "(8, 1, 'Carla Souza', '41', '987650000'), (9, 1, 'CARLA SOUZA LIMA', '42', '32321111')"_s);
    const int clientes = contar(u"SELECT COUNT(*) FROM t_cli"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"13:00"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    tela.edtCliente->setFocus();
    QTest::keyClicks(tela.edtCliente, u"carla souza"_s);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"41987650000"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '13:00'"_s), 8);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), clientes);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 9"_s), u"4232321111"_s);
}

// Two customers named MARIA SOUZA: 7 with a nine-digit number under DDD 92,
// 15 with an eight-digit one under DDD 97; ANA's free slot of 11:00 opened
// and `escolhido` chosen by F2 in the name.
class AgendaDeHomonimasTest : public AtendimentoScreenTest
{
protected:
    std::unique_ptr<AgendaDeTeste> agendaDeDuasHomonimas(int escolhido)
    {
        db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES "
                     "(7, 1, 'MARIA SOUZA', '92', '987654321'), (15, 1, 'MARIA SOUZA', '97', '33334444')"_s);
        caixas.setDefaultAnswer(u"OK"_s);
        auto agenda = agendaNoHorario(db(), contexto, u"11:00"_s);
        dialogos.resposta = QString::number(escolhido);
        agenda->tela.edtCliente->setFocus();
        QTest::keyClick(agenda->tela.edtCliente, Qt::Key_F2);
        return agenda;
    }
};

// Of two namesakes, the one chosen by F2 for a free slot is the one booked,
// and the other keeps his telephone.
TEST_P(AgendaDeHomonimasTest, AFreeSlotBookedForTheSecondOfTwoNamesakesIsHis)
{
    const auto agenda = agendaDeDuasHomonimas(15);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"9733334444"_s);
    tela.cbMotivo->setCurrentIndex(0);
    tela.RichEdit1->setPlainText(u"TROCA DO FILTRO"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '11:00'"_s), 15);
    EXPECT_EQ(texto(u"SELECT dddcli || '/' || fonecli FROM t_ligcli WHERE hragend = '11:00'"_s), u"97/33334444"_s);
    EXPECT_EQ(tela.ListView1->findItems(u"11:00"_s, Qt::MatchExactly, 0).value(0)->text(2), u"97 33334444"_s)
        << "an eight-digit number a blank after its area code";
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 7"_s), u"92987654321"_s);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 15"_s), u"9733334444"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 2);

    // The next free slot offers her again; another name typed over hers is
    // another customer, and hers keeps her telephone.
    abrirOHorario(tela, u"12:00"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA SOUZA"_s);
    tela.edtCliente->clear();
    tela.edtCliente->setFocus();
    QTest::keyClicks(tela.edtCliente, u"JOAO NOVO"_s);
    tela.mskFone->setFocus();
    tela.mskFone->selectAll();
    QTest::keyClicks(tela.mskFone, u"92911112222"_s);
    ASSERT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"92911112222"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(texto(u"SELECT nomecli FROM t_ligcli WHERE hragend = '12:00'"_s), u"JOAO NOVO"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli l JOIN t_cli c ON c.cdcli = l.cdcli AND c.decli = 'JOAO NOVO' "
                     "WHERE l.hragend = '12:00' AND l.cdcli NOT IN (7, 15)"_s),
              1);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 15"_s), u"9733334444"_s);
}

// The first of two namesakes chosen by F2 keeps his telephone when Enter
// leaves his name, and the appointment and the telephones stay as they were.
TEST_P(AgendaDeHomonimasTest, TheFirstOfTwoNamesakesKeepsHisPhoneWhenTheNameIsLeft)
{
    const auto agenda = agendaDeDuasHomonimas(7);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    ASSERT_EQ(QApplication::focusWidget(), tela.edtCliente);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.mskFone);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"92987654321"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '11:00'"_s), 7);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_ligcli WHERE hragend = '11:00'"_s), u"92987654321"_s);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 7"_s), u"92987654321"_s);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 15"_s), u"9733334444"_s);
}

// The owner changes only with the right to see every agenda (the seller
// stored stays the one of the opening); the customer and service lookups
// with their columns and filter; Enter from the phone to the service and
// on to the subject; Enter in an empty subject saves quietly; Esc in the
// name goes back to the slots.
TEST_P(AtendimentoScreenTest, AgendaOwnerLookupsAndKeys)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N'), "
                 "(4, 1, 'BRUNO', 'S', 'N')"_s);
    // Only a mobile and no DDD: the lookup shows the mobile under DDD 92.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, celcli) VALUES (7, 1, 'MARIA', '987654321')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, servicosn, ativosn) VALUES "
                 "(50, 1, 'LIMPEZA DE FILTRO', 80, 'S', 'S')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'BRUNO', '2026-05-04 00:00:00', '10:00', 'MARIA', 'DO BRUNO', 'A')"_s);
    AgendaDeTeste agenda(contexto, QString());
    TfrmAgenda &tela = agenda.tela;
    abrir(tela);
    ASSERT_EQ(tela.Panel3->text(), u"ANA"_s);
    const auto linha = [&](const QString &hora) { return tela.ListView1->findItems(hora, Qt::MatchExactly, 0).value(0); };
    EXPECT_EQ(linha(u"10:00"_s)->checkState(0), Qt::Unchecked);
    QTest::mouseClick(tela.Panel3, Qt::LeftButton);
    EXPECT_TRUE(tela.cbvende->isHidden()) << "without the right to see every agenda";
    contexto.HabilitarItem(u"Visualizartodasastarefasagendadas1"_s, true);
    QTest::mouseClick(tela.Panel3, Qt::LeftButton);
    ASSERT_FALSE(tela.cbvende->isHidden());
    const int bruno = tela.cbvende->findText(u"BRUNO"_s);
    ASSERT_GE(bruno, 0);
    tela.cbvende->hidePopup();
    tela.cbvende->setCurrentIndex(bruno);
    emit tela.cbvende->activated(bruno);
    EXPECT_EQ(tela.Panel3->text(), u"BRUNO"_s);
    EXPECT_TRUE(tela.cbvende->isHidden());
    EXPECT_EQ(linha(u"10:00"_s)->checkState(0), Qt::Checked);
    EXPECT_EQ(linha(u"10:00"_s)->text(3), u"DO BRUNO"_s);
    EXPECT_EQ(tela.cdven, u"003"_s) << "the seller fixed when the screen opened";

    abrirOHorario(tela, u"15:00"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    dialogos.resposta = u"7"_s;
    tela.edtCliente->setFocus();
    QTest::keyClick(tela.edtCliente, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.at(0).tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos.at(0).titulos,
              (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                           u"I.E/RG"_s, u"Código"_s, u"Emp"_s}));
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"92987654321"_s) << "the mobile, nine digits after DDD 92";
    dialogos.resposta = u"50"_s;
    tela.edtcditem->setFocus();
    QTest::keyClick(tela.edtcditem, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    const shell::PedidoDeConsulta servico = dialogos.pedidos.at(1);
    EXPECT_EQ(servico.tabela, u"t_itens"_s);
    EXPECT_EQ(servico.campos, (QStringList{u"deitem"_s, u"cditem"_s, u"ativosn"_s}));
    EXPECT_EQ(servico.titulos, (QStringList{u"Descrição"_s, u"Código"_s, u"Ativo"_s}));
    ASSERT_EQ(servico.filtros.size(), 1);
    EXPECT_EQ(servico.filtros.at(0).coluna, u"servicosn"_s);
    EXPECT_EQ(servico.filtros.at(0).valor.toString(), u"S"_s);
    EXPECT_EQ(tela.lbServico->text(), u"LIMPEZA DE FILTRO"_s);
    EXPECT_EQ(QApplication::focusWidget(), tela.edtCliente) << "the lookup ends on the name";
    tela.mskFone->setFocus();
    QTest::keyClick(tela.mskFone, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.edtcditem) << "a name given: on to the service";
    QTest::keyClick(tela.edtcditem, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.RichEdit1);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::keyClick(tela.RichEdit1, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "the quiet save tells nothing: " << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE hragend = '15:00' AND operador = 'BRUNO' AND cdven = 3"_s), 1);
    EXPECT_EQ(linha(u"15:00"_s)->checkState(0), Qt::Checked);
    EXPECT_TRUE(tela.isVisible());

    abrirOHorario(tela, u"16:00"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    QTest::keyClick(tela.edtCliente, Qt::Key_Escape);
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 2);
}

// Another day starts on "08:00"; by the hour the day has 25 slots; opened
// for a piece of equipment, the save closes the agenda.
TEST_P(AtendimentoScreenTest, AgendaByTheHourForAPieceOfEquipment)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'RETORNO')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N')"_s);
    contexto.empresa.setField(u"AGENDAPORHORA", u"S"_s);
    sales::ComandasDaAgenda comandas(contexto, std::make_shared<ImpressoraGravada>());
    contexto.comandasDaAgenda = &comandas;
    caixas.setDefaultAnswer(u"OK"_s);
    TfrmAgenda tela(contexto);
    tela.setProperty("equipamento", 9);
    abrir(tela);
    EXPECT_EQ(tela.Panel3->text(), u"ANA"_s) << "without a confirmed person: the first seller";
    EXPECT_EQ(tela.cdven, u"003"_s);
    ASSERT_EQ(tela.ListView1->topLevelItemCount(), 25);
    EXPECT_EQ(tela.ListView1->topLevelItem(24)->text(0), u"24:00"_s);
    QTest::mouseClick(tela.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(tela.DatePicker1->date(), QDate(2026, 5, 5));
    EXPECT_EQ(tela.ListView1->currentItem()->text(0), u"08:00"_s);
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Return);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    QTest::keyClicks(tela.edtCliente, u"jose novo"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdequip FROM t_ligcli WHERE hragend = '08:00'"_s), 9);
    EXPECT_EQ(texto(u"SELECT nomecli FROM t_ligcli WHERE hragend = '08:00'"_s), u"JOSE NOVO"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_comanda"_s), 0) << "no service, no tab";
    EXPECT_FALSE(tela.isVisible()) << "opened for equipment: closed after the save";
}

TEST_P(AtendimentoScreenTest, BalanceWindowTotalsRightsAndTheCreditDocument)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, baicli, cidcli, estcli) VALUES "
                 "(7, 1, 'MARIA', 'RUA A', 'CENTRO', 'MANAUS', 'AM')"_s);
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-02 10:00:00', 'COMPRA', 30, 'D', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-03 10:00:00', 'RESERVA', 50, 'B', 'ANA', 'S')"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {QStringView(DireitosDaConta::Incluir).toString()});
    Tf_CCCli f(contexto);
    abrir(f);
    EXPECT_TRUE(f.btIncluir->isEnabled());
    digitar(f.edCliente, u"7"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"70,00"_s);
    EXPECT_EQ(f.lbBloqueado->text(), u"50,00"_s);
    EXPECT_EQ(f.lbComComissao->text(), u"20,00"_s);
    ASSERT_EQ(f.grdMovimento->rowCount(), 3);
    EXPECT_EQ(f.grdMovimento->item(1, 0)->foreground().color(), QColor(Qt::red)) << "a debit in red";
    EXPECT_EQ(f.grdMovimento->item(2, 0)->foreground().color(), QColor(0x80, 0x80, 0x80)) << "a blocked one in grey";

    // A new credit typed by keys, confirmed, saved, and its document printed.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->edData->isReadOnly()) << "no right to change the date";
        digitar(d->edHistorico, u"vale troca"_s);
        d->edValor->setFocus();
        QTest::keyClicks(d->edValor, u"12.5"_s);
        EXPECT_EQ(d->edValor->text(), u"12,5"_s);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btIncluir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Confirma Lançamento?"_s);
    const int nr = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'VALE TROCA'"_s);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(dialogos.titulos.value(0), u"Documento de Crédito: %1"_s.arg(nr));
    EXPECT_EQ(dialogos.linhas.value(2), QString(QChar(18)) + QChar(14) + u"LOJA CENTRO"_s);
    EXPECT_TRUE(dialogos.linhas.value(11).contains(u"VALOR : 12,50"_s));
    EXPECT_EQ(f.lbSaldo->text(), u"82,50"_s) << "loaded again";

    // Releasing the blocked credit needs its right: the dialog stays, nothing saved.
    f.grdMovimento->selectRow(2);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        d->rbCredito->setChecked(true);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Você não tem permissão para desbloquear este crédito!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_debcrecli WHERE status = 'B'"_s), 1);

    f.pgc->setCurrentIndex(1);
    QTest::mouseClick(f.btOkGeral, Qt::LeftButton);
    ASSERT_EQ(f.grdGeral->rowCount(), 1);
    EXPECT_EQ(f.grdGeral->item(0, 4)->text(), u"82,50"_s);
    EXPECT_EQ(f.lbSaldoGeral->text(), u"Saldo -> 82,50"_s);
    QTest::mouseClick(f.btImprimirGeral, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
}

TEST_P(AtendimentoScreenTest, EquipmentTypedSavedAndItsAccessoriesKept)
{
    db().command(u"INSERT INTO t_marca (autocod, descmarca) VALUES (1, 'SAMSUNG')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdmarca, descmodelo) VALUES (10, 1, 'WINDFREE')"_s);
    Tf_equipamento f(contexto);
    abrir(f);
    digitar(f.dbDescricao, u"split 9000"_s);
    f.cbMarca->setCurrentIndex(0);
    ASSERT_EQ(f.cbModelo->count(), 1) << "the brand's models";
    f.cbModelo->setCurrentIndex(0);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Selecionar Acessório(s)"_s);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_acessorioEquipamento *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Cadastro de Acessório para Equipamento"_s);
        digitar(d->edDescricao, u"controle"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btNovoAcessorio, Qt::LeftButton);
    ASSERT_EQ(f.sgAcessEquip->rowCount(), 1);
    EXPECT_EQ(f.sgAcessEquip->item(0, 1)->text(), u"CONTROLE"_s);
    dialogos.resposta = f.sgAcessEquip->item(0, 0)->text();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Este acessório já está na lista."_s);
    EXPECT_EQ(f.sgAcessEquip->rowCount(), 1);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE descequip = 'SPLIT 9000' AND cdmodelo = 10"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessEquip"_s), 1);
    EXPECT_TRUE(f.dbDescricao->text().isEmpty()) << "a new record after the save";
}

TEST_P(AtendimentoScreenTest, MailMarketingPreviewsAndSendsOnAWorker)
{
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    const QString imagem = home.path() + u"/fundo.jpg"_s;
    {
        QFile f(imagem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xD8\xFF\xE0 picture \xFF\xD9");
    }
    db().command(u"INSERT INTO t_templates (detemp, imagemtemp, identificador, largura, altura) VALUES ('maio', ?, 'fundo01', 600, 400)"_s,
                 {imagem});
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli, recebernewssn) VALUES "
                 "(1, 1, 'ANA <A>', 'ana@x.example', 'S'), (2, 1, 'BIA', 'bia@x.example', NULL), "
                 "(3, 1, 'SEM NEWS', 'n@x.example', 'N')"_s);
    VariavelDeAmbiente porta("VENDRIX_MAILMKT_PORTA", smtp.porta().toUtf8());
    VariavelDeAmbiente ca("VENDRIX_MAILMKT_CA", smtp.ca().toUtf8());
    VariavelDeAmbiente ritmo("VENDRIX_MAILMKT_RITMO", "600");
    contexto.sessao.smtp = u"127.0.0.1"_s;

    TF_MailMarketing f(contexto);
    abrir(f);
    ASSERT_EQ(f.cmbTemplate->count(), 1);
    f.cmbTemplate->setCurrentIndex(0);
    EXPECT_EQ(f.Identificador, u"fundo01"_s);
    QTest::keyClicks(f.EdtAssunto, u"Ofertas"_s);
    f.memoTextoComp->setPlainText(u"Olá [Nome]\nAté breve"_s);
    QTest::mouseClick(f.chkClientes, Qt::LeftButton);
    EXPECT_EQ(f.lbTotal->text(), u"Total de Clientes: 2"_s) << "the opted-out customer is left out";

    modais.expect([&](QWidget *w) {
        auto *p = qobject_cast<TF_EmailPreview *>(w);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->wbPainel->toPlainText().contains(u"Olá ANA <A>"_s)) << p->wbPainel->toPlainText().toStdString();
        p->close();
    });
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QFile preview(TF_MailMarketing::ArquivoDoPreview());
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(preview.readAll()).contains(u"Olá ANA &lt;A&gt;"_s));

    dialogos.contaDeEnvio = qMakePair(u"loja@vendrix.example"_s, u"segredo-smtp"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dialogos.tagsDeAutenticacao, QList<int>{3});
    EXPECT_EQ(f.EnderecoSmtp, u"127.0.0.1"_s) << "the company's server first";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Enviando() && caixas.pendingAnswers() == 0; }, 30000));
    EXPECT_EQ(caixas.last().text, u"Email enviado com sucesso."_s);
    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_EQ(msgs[0]["auth"].toArray().at(1).toString(), u"segredo-smtp"_s);
    EXPECT_EQ(msgs[0]["parsed"].toObject()["from_name"].toString(), u"LOJA & FILHOS LTDA"_s);
}

TEST_P(AtendimentoScreenTest, PhoneBookByKeysAndItsDotMatrixPages)
{
    Tf_agenda f(contexto);
    abrir(f);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_IncAgenda *>(w);
        ASSERT_TRUE(d);
        digitar(d->edNome, u"oficina do ze"_s);
        digitar(d->edFone, u"3233-1000"_s);
        d->chkPrivado->setChecked(true);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"OFICINA DO ZE"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda WHERE pubsn = 'N' AND usuario = 'CAIXA1'"_s), 1);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->labelText(), u"Nome ou Telefone"_s);
        d->setTextValue(u"32331000"_s);
        d->accept();
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    EXPECT_TRUE(f.ClickedOK);
    EXPECT_EQ(f.DBGrid1->rowCount(), 1) << "found by the phone without its hyphen";
    f.chkMatricial->setChecked(true);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogos.titulos.value(0), u"Selecione a Impressora"_s);
    EXPECT_EQ(dialogos.linhas.value(0), QString(QChar(15)) + u"LISTA DE TELEFONES"_s);
    EXPECT_TRUE(dialogos.linhas.value(5).startsWith(u"OFICINA DO ZE"_s));
}

TEST_P(AtendimentoScreenTest, PhoneAttendanceFindsTheNameAndReschedulesInOneSave)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM')"_s);
    db().command(u"INSERT INTO t_contato (cdcont, decont, dddcont, fonecont, emailcont, st) VALUES "
                 "(3, 'JOANA', '92', '32321010', 'joana@x.example', 'A')"_s);
    AlinharIdentidade(db(), u"t_contato"_s, u"cdcont"_s);
    contexto.empresa.setField(u"CIDEMP", u"MANAUS"_s);
    contexto.empresa.setField(u"ESTEMP", u"AM"_s);
    contexto.empresa.setField(u"DDDEMP", u"92"_s);
    contexto.sessao.operador = u"CAIXA UM"_s;
    TF_Contato f(contexto);
    f.Tag = 1;
    f.remarcar = 3;
    abrir(f);
    EXPECT_EQ(f.DBEdit3->text(), u"92"_s);
    digitar(f.DBEdit1, u"3232-1010"_s);
    EXPECT_EQ(f.DBEdit2->text(), u"JOANA"_s) << "from the earlier contact";
    EXPECT_EQ(f.DBEdit4->text(), u"joana@x.example"_s);
    f.cbcidade->setEditText(u"MANAUS-AM"_s);
    f.DateTimePicker1->setDate(QDate(2026, 5, 5));
    EXPECT_EQ(f.ComboBox2->currentText(), u"08:00"_s) << "nobody booked that day";
    f.BitBtn1Click();
    EXPECT_FALSE(f.isVisible()) << "a rescheduling closes";
    EXPECT_EQ(texto(u"SELECT st FROM t_contato WHERE cdcont = 3"_s), u"R"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato WHERE st = 'A' AND cidade = 'MANAUS' AND uf = 'AM' AND hragend = '08:00'"_s), 1);
}

// The phone attendance's refusals, each with its message and nothing
// written; a contact taken by a user with no operator name is saved all the
// same (the return call is then nobody's yet).
TEST_P(AtendimentoScreenTest, PhoneAttendanceRefusalsAndAContactWithoutOperator)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM')"_s);
    contexto.empresa.setField(u"CIDEMP", u"MANAUS"_s);
    contexto.empresa.setField(u"ESTEMP", u"AM"_s);
    contexto.empresa.setField(u"DDDEMP", u"92"_s);
    contexto.sessao.operador.clear();
    {
        TF_Contato f(contexto);
        abrir(f);
        ASSERT_TRUE(f.cboper->currentText().isEmpty()) << "no technician and no operator name";
        caixas.answer(u"OK"_s);
        f.BitBtn1Click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Por favor informe o contato!"_s});
        caixas.clear();
        caixas.answer(u"OK"_s);
        digitar(f.DBEdit4, u"joana@"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Email inválido"_s});
        f.DBEdit4->setText(u"joana@x.example"_s);
        f.DBEdit2->setText(u"JOANA"_s);
        f.cbcidade->setEditText(u"RECIFE-PE"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn1Click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Cidade não cadastrada!"_s});
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato"_s), 0);
        f.cbcidade->setEditText(u"MANAUS-AM"_s);
        caixas.clear();
        f.BitBtn1Click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato WHERE decont = 'JOANA' AND cidade = 'MANAUS'"_s), 1)
            << "saved without an operator";
    }
    contexto.sessao.operador = u"ANA"_s;
    TF_Contato f(contexto);
    abrir(f);
    EXPECT_EQ(f.cboper->currentText(), u"ANA"_s);
    f.DBEdit2->setText(u"PEDRO"_s);
    f.DateTimePicker1->setDate(QDate(2026, 5, 4));
    f.ComboBox2->setEditText(u"08:00"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Você não pode escolher esta Data"_s}) << "08:00 of today is past at 14:00";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato WHERE decont = 'PEDRO'"_s), 0);
}

TEST_P(AtendimentoScreenTest, AttendanceProceduresAddedAndRecorded)
{
    db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (5, 'TROCA DE PECA')"_s);
    db().command(u"INSERT INTO t_ligcli (autocod, cdemp, cdcli, assunto, st) VALUES (8, 1, 1, 'NAO LIGA', 'A')"_s);
    TF_ProcAtendCli f(contexto);
    f.codatend = u"8"_s;
    f.empatend = u"1"_s;
    abrir(f);
    QTest::mouseClick(f.BtFechar, Qt::LeftButton);
    EXPECT_TRUE(caixas.shown().isEmpty()) << "an empty list closes without asking";
    abrir(f);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BtSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o(s) procedimento(s) realizado(s) no atendimento!"_s})
        << "a save with no procedure says why nothing is recorded";
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = 8"_s), u"NAO LIGA"_s);
    digitar(f.Edit1, u"5"_s);
    EXPECT_EQ(f.lbDescricao->text(), u"TROCA DE PECA"_s);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    ASSERT_EQ(f.grdProcedimentos->rowCount(), 1);
    f.cboperador->setEditText(u"tecnico"_s);
    f.Memo1->setPlainText(u"ok"_s);
    QTest::mouseClick(f.BtSalvar, Qt::LeftButton);
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = 8"_s), u"NAO LIGA;PROCEDIMENTOS: TECNICO;5 - TROCA DE PECA;OK"_s);
    EXPECT_EQ(texto(u"SELECT st FROM t_ligcli WHERE autocod = 8"_s), u"R"_s);
}

TEST_P(AtendimentoScreenTest, WorkTypedAndSavedWithItsCustomer)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
    TF_CadObras f(contexto);
    abrir(f);
    digitar(f.edDescricao, u"galpao"_s);
    digitar(f.edCliente, u"4"_s);
    EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA NORTE"_s);
    f.edOrcamento->setText(u"1.234,56"_s);
    f.edInicio->setText(u"01/05/2026"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Dados cadastrados com Sucesso!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras WHERE deobra = 'GALPAO' AND cdcli = 4 AND empcli = 1 AND Prvfin IS NULL"_s), 1);
    EXPECT_EQ(texto(u"SELECT orcamento FROM t_obras"_s).toDouble(), 1234.56);
}

// "&Salvar" of the supplier register by its boxes: an empty document is
// asked about ("Não" keeps the focus there and writes nothing), a
// registration never left is asked for, and a new supplier of a shop that
// links suppliers to customers is copied, when the user says so, into the
// customer register and linked to it.
TEST_P(AtendimentoScreenTest, SupplierSavedByItsButtonWithItsCustomerCopy)
{
    contexto.sessao.RepreSN = true;
    contexto.sessao.replicaSN = u"N"_s;
    TF_CadFor f(contexto);
    abrir(f);
    f.DBEdit140->setFocus();
    QTest::keyClicks(f.DBEdit140, u"atacado norte"_s);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"CNPJ não foi informado, deseja continuar sem o CNPJ ?"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit139);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for"_s), 0);

    caixas.clear();
    QTest::keyClicks(f.DBEdit139, u"04252011000110"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe a Inscrição Estadual"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit149);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for"_s), 0);

    caixas.clear();
    QTest::keyClicks(f.DBEdit149, u"110042490114"_s);
    caixas.answer(u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja inserir Fornecedor no Cadastro de Clientes?"_s})
        << "asked, and the save itself told by no message: " << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for WHERE cnpj_cpffor = '04252011000110' AND insc_rgfor = '110042490114' "
                     "AND cdemp = 1"_s),
              1);
    const int cdcli = contar(u"SELECT cadcli FROM t_for WHERE cnpj_cpffor = '04252011000110'"_s);
    ASSERT_GT(cdcli, 0);
    EXPECT_EQ(texto(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {cdcli}), u"atacado norte"_s) << "the name as typed";
    EXPECT_EQ(texto(u"SELECT cnpj_cpfcli FROM t_cli WHERE cdcli = ?"_s, {cdcli}), u"04252011000110"_s);
    EXPECT_EQ(f.DBEdit140->text(), QString()) << "a new record follows the save";
}

// F2 in the code box looks the works up with their customers' names (the
// customer of the work's customer company), and loads the one chosen.
TEST_P(AtendimentoScreenTest, WorkLookupNamesEachWorksCustomer)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES (2, 'LOJA FILIAL LTDA', 'FILIAL', "
                 "'LOJA SUL', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'CONSTRUTORA NORTE'), (4, 2, 'CONSTRUTORA SUL')"_s);
    db().command(u"INSERT INTO t_obras (cdobra, cdemp, deobra, cdcli, empcli, baiobra, cidobra, estobra) VALUES "
                 "(10, 1, 'GALPAO', 4, 2, 'CENTRO', 'MANAUS', 'AM'), (11, 2, 'CASA', 5, 1, 'ALEIXO', 'PARINTINS', 'PA'), "
                 "(12, 1, 'LOJA', 4, 1, 'FLORES', 'MANAUS', 'AM')"_s);
    TF_CadObras f(contexto);
    abrir(f);
    dialogos.resposta = u"10"_s;
    f.edCodigo->setFocus();
    QTest::keyClick(f.edCodigo, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const shell::PedidoDeConsulta p = dialogos.pedidos.first();
    EXPECT_EQ(p.campos, (QStringList{u"deobra"_s, u"decli"_s, u"cdobra"_s, u"bairro"_s, u"Cidade"_s, u"UF"_s}));
    EXPECT_EQ(p.titulos, (QStringList{u"Nome"_s, u"Cliente"_s, u"codigo"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s}));
    EXPECT_EQ(p.campoRetorno, u"cdobra"_s);
    shell::PesquisaDaConsulta pesquisa(db(), p, 1);
    pesquisa.Pesquisar(QString());
    QStringList linhas;
    for (const QVariantList &l : pesquisa.Linhas()) {
        QStringList valores;
        // The columns as the engine names them: PostgreSQL folds them to lower case.
        for (const QString &campo : p.campos) {
            const QStringList &colunas = pesquisa.Colunas();
            const auto achada = std::find_if(colunas.cbegin(), colunas.cend(), [&](const QString &c) {
                return c.compare(campo, Qt::CaseInsensitive) == 0;
            });
            valores << l.value(int(achada - colunas.cbegin())).toString().trimmed();
        }
        linhas << valores.join(u'|');
    }
    EXPECT_EQ(linhas, (QStringList{u"CASA|CONSTRUTORA NORTE|11|ALEIXO|PARINTINS|PA"_s,
                                   u"GALPAO|CONSTRUTORA SUL|10|CENTRO|MANAUS|AM"_s,
                                   u"LOJA||12|FLORES|MANAUS|AM"_s}))
        << "a customer of another company than the work's is not its customer";
    EXPECT_EQ(f.edCodigo->text(), u"10"_s);
    EXPECT_EQ(f.edDescricao->text(), u"GALPAO"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edCodigo);
}

// Opened by the sales confirmation (Tag 1) the work starts from the order's
// customer with the focus in the description; a work of another company
// typed by its code shows whole (its budget grouped by thousands, its note
// over both columns, its dates and ticks); a state with no cities is
// refused where it is; the save moves the work to the logged company.
TEST_P(AtendimentoScreenTest, WorkFromTheSalesConfirmationAndOneOfAnotherCompany)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES (2, 'LOJA FILIAL LTDA', 'FILIAL', "
                 "'LOJA SUL', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE'), (6, 2, 'CONSTRUTORA SUL')"_s);
    {
        TF_CadObras f(contexto);
        f.Tag = 1;
        f.cdcli = u"4"_s;
        abrir(f);
        EXPECT_EQ(f.edCliente->text(), u"4"_s);
        EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA NORTE"_s);
        EXPECT_EQ(QApplication::focusWidget(), f.edDescricao);
    }
    const QString obs = QString(255, u'A'), obs2 = u"BC"_s;
    db().command(u"INSERT INTO t_obras (cdobra, cdemp, deobra, cdcli, empcli, orcamento, DTini, ativosn, GerarCR, obs, "
                 "Obs2) VALUES (20, 2, 'PONTE', 6, 2, 1234567.5, '2026-05-01 00:00:00', 'N', 'S', ?, ?)"_s,
                 {obs, obs2});
    TF_CadObras f(contexto);
    abrir(f);
    caixas.answer(u"OK"_s);
    digitar(f.edCodigo, u"99"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Obra não encontrado pode ter sido cadastrado em outra empresa!!!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edCodigo);
    caixas.clear();
    f.edCodigo->clear();
    digitar(f.edCodigo, u"20"_s);
    EXPECT_EQ(f.edDescricao->text(), u"PONTE"_s);
    EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA SUL"_s) << "the customer of the work's customer company";
    EXPECT_EQ(f.edOrcamento->text(), u"1.234.567,50"_s);
    EXPECT_EQ(f.edInicio->text(), u"01/05/2026"_s);
    EXPECT_FALSE(f.chkAtiva->isChecked());
    EXPECT_TRUE(f.chkGerarCR->isChecked());
    EXPECT_EQ(f.memoObs->toPlainText(), obs + obs2) << "the two halves of the note joined again";
    // F2 in the description looks the customer up, and puts the one chosen
    // in the customer box.
    dialogos.resposta = u"4"_s;
    f.edDescricao->setFocus();
    QTest::keyClick(f.edDescricao, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.first().tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos.first().titulos,
              (QStringList{u"Cliente"_s, u"CNPJ"_s, u"I.E./R.G."_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                           u"Código"_s}));
    EXPECT_EQ(f.edCliente->text(), u"4"_s);
    EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA NORTE"_s) << "typed in: the company box's customer";
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
    f.edCliente->setText(u"6"_s);
    f.cbEmpresa->setCurrentIndex(f.cbEmpresa->findText(u"2"_s));
    f.edCliente->setFocus();
    QTest::keyClick(f.edCliente, Qt::Key_Return);
    EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA SUL"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    f.cbUF->setFocus();
    QTest::keyClicks(f.cbUF, u"XX"_s);
    QTest::keyClick(f.cbUF, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"UF incorreto ou cidades não cadastradas para este estado, favor verificar!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.cbUF);
    caixas.clear();
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Dados cadastrados com Sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdemp FROM t_obras WHERE cdobra = 20"_s), 1) << "moved to the logged company";
    EXPECT_EQ(contar(u"SELECT empcli FROM t_obras WHERE cdobra = 20"_s), 2) << "its customer's company kept";
    EXPECT_FALSE(db().scalar(u"SELECT DataUltAlt FROM t_cli WHERE cdcli = 6"_s).isNull()) << "its customer stamped";
    EXPECT_EQ(texto(u"SELECT obs FROM t_obras WHERE cdobra = 20"_s), obs);
    EXPECT_EQ(texto(u"SELECT Obs2 FROM t_obras WHERE cdobra = 20"_s), obs2);
    EXPECT_EQ(texto(u"SELECT orcamento FROM t_obras WHERE cdobra = 20"_s).toDouble(), 1234567.5);
    EXPECT_EQ(texto(u"SELECT ativosn FROM t_obras WHERE cdobra = 20"_s), u"N"_s);
    EXPECT_EQ(texto(u"SELECT GerarCR FROM t_obras WHERE cdobra = 20"_s), u"S"_s);
    EXPECT_FALSE(f.isVisible()) << "a save closes the form";
}

// The works and the gift lists take the theme's background; the gift
// lists' grids its title colour.
TEST_P(AtendimentoScreenTest, WorksAndGiftListsTakeTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    TF_CadObras obras(contexto);
    EXPECT_EQ(obras.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    TF_LisPres listas(contexto);
    EXPECT_EQ(listas.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    for (QTableWidget *g : {listas.grdListas, listas.grdItens})
        EXPECT_TRUE(g->property("vxTitleColor").value<QColor>().isValid()) << g->objectName().toStdString();
}

// The agenda on the theme: its background, and the bar of the owner and the
// day on the secondary colour, the owner and the day's buttons in it.
TEST_P(AtendimentoScreenTest, TheAgendaTakesTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0xAB, 0xCD, 0xEF);
    TfrmAgenda agenda(contexto);
    EXPECT_EQ(agenda.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    auto *barra = agenda.findChild<QFrame *>(u"Panel7"_s);
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->autoFillBackground());
    EXPECT_EQ(barra->palette().color(QPalette::Window), QColor(0xAB, 0xCD, 0xEF));
    for (QWidget *w : std::initializer_list<QWidget *>{agenda.Panel3, agenda.DatePicker1, agenda.SpeedButton1,
                                                       agenda.SpeedButton2})
        EXPECT_TRUE(barra->isAncestorOf(w)) << w->objectName().toStdString();
}

// The work's boxes as they are left: an empty description of a new work
// and an empty customer are refused where they are, the district list
// follows the state and city, "+" opens the city and district registers
// only with their menu rights, and "Gerar Contas a Receber" shows only in a
// shop that bills its works.
TEST_P(AtendimentoScreenTest, WorkBoxesCheckedAsTheyAreLeft)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
                 "(41, 'MANAUS', 'SP', 3500000), (42, 'PARINTINS', 'AM', 1303403)"_s);
    db().command(u"INSERT INTO t_bai (codcid, debai) VALUES (40, 'ADRIANOPOLIS'), (40, 'ALEIXO'), (41, 'MOOCA'), "
                 "(42, 'CENTRO')"_s);
    for (const bool revende : {false, true}) {
        SCOPED_TRACE(revende ? "a shop that bills its works" : "a shop that does not");
        contexto.empresa.setField(u"REVINSREC", revende ? u"S"_s : u"N"_s);
        TF_CadObras f(contexto);
        abrir(f);
        EXPECT_EQ(f.chkGerarCR->isHidden(), !revende);
    }
    contexto.empresa.setField(u"REVINSREC", u"N"_s);
    TF_CadObras f(contexto);
    abrir(f);
    QStringList cidades;
    for (int i = 0; i < f.cbCidade->count(); ++i)
        cidades << f.cbCidade->itemText(i);
    EXPECT_EQ(cidades, (QStringList{u"MANAUS"_s, u"PARINTINS"_s})) << "Amazonas' cities before a state is chosen";
    caixas.setDefaultAnswer(u"OK"_s);
    f.edDescricao->setFocus();
    QTest::keyClick(f.edDescricao, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Você precisa informar a descrição da obra!!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edDescricao);
    digitar(f.edDescricao, u"galpao"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
    QTest::keyClick(f.edCliente, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Você precisa informar a descrição da obra!!"_s,
                                           u"Você precisa informar o cliente!!"_s}));
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
    // A code of no customer goes on, its name left blank.
    digitar(f.edCliente, u"9"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edEndereco);
    EXPECT_EQ(f.lbCliente->text(), QString());
    f.cbUF->setFocus();
    QTest::keyClicks(f.cbUF, u"AM"_s);
    QTest::keyClick(f.cbUF, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u'|').toStdString();
    f.cbCidade->setEditText(u"MANAUS"_s);
    f.cbBairro->setFocus();
    QStringList bairros;
    for (int i = 0; i < f.cbBairro->count(); ++i)
        bairros << f.cbBairro->itemText(i);
    EXPECT_EQ(bairros, (QStringList{u"ADRIANOPOLIS"_s, u"ALEIXO"_s})) << "Manaus of Amazonas, on entering the box";

    QTest::mouseClick(f.btMaisCidade, Qt::LeftButton);
    QTest::mouseClick(f.btMaisBairro, Qt::LeftButton);
    EXPECT_TRUE(contexto.itensExecutados.isEmpty()) << "without the menu rights";
    contexto.HabilitarItem(u"Cidades1"_s, true);
    QTest::mouseClick(f.btMaisCidade, Qt::LeftButton);
    EXPECT_EQ(contexto.itensExecutados, QStringList{u"Cidades1"_s});
    contexto.HabilitarItem(u"Bairros1"_s, true);
    QTest::mouseClick(f.btMaisBairro, Qt::LeftButton);
    EXPECT_EQ(contexto.itensExecutados, (QStringList{u"Cidades1"_s, u"Bairros1"_s}));
    // "+" typed in the boxes does the same, and is not typed in.
    f.cbCidade->setFocus();
    QTest::keyClick(f.cbCidade, '+');
    f.cbBairro->setFocus();
    QTest::keyClick(f.cbBairro, '+');
    EXPECT_EQ(contexto.itensExecutados, (QStringList{u"Cidades1"_s, u"Bairros1"_s, u"Cidades1"_s, u"Bairros1"_s}));
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s);
    EXPECT_FALSE(f.cbBairro->currentText().contains(u'+'));
    contexto.HabilitarItem(u"Cidades1"_s, false);
    f.cbCidade->setFocus();
    QTest::keyClick(f.cbCidade, '+');
    EXPECT_EQ(contexto.itensExecutados.size(), 4) << "without the right \"+\" opens nothing";
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras"_s), 0) << "nothing is written until Salvar";
}

TEST_P(AtendimentoScreenTest, GiftListMarkedItemsGoToTheSalesOrderFile)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, ativosn) VALUES (101, 1, 'PANELA', 'UN', 'S'), "
                 "(102, 1, 'PRATO', 'UN', 'S')"_s);
    db().command(u"DELETE FROM t_saldoit WHERE cditem = 101"_s);
    db().command(u"INSERT INTO t_saldoit (cdemp, cditem, empitem, saldo) VALUES (1, 101, 1, 2), (2, 101, 1, 3)"_s);
    registers::ListasDeIndicacao l(db());
    const int nr = l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"P"_s, {1, 0, 0}), 1, u"ANA"_s,
                            QDate(2026, 5, 4));
    TF_LisPres f(contexto);
    f.Tag = 2;
    f.tela = 3;
    abrir(f);
    digitar(f.Edit1, u"5"_s);
    EXPECT_EQ(f.lbNome->text(), u"NOIVA"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdListas->rowCount(), 1);
    QStringList titulos, linha0;
    for (int c = 0; c < f.grdListas->columnCount(); ++c) {
        titulos << f.grdListas->horizontalHeaderItem(c)->text();
        linha0 << f.grdListas->item(0, c)->text();
    }
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Cliente"_s, u"Referência"_s, u"Ano"_s}));
    EXPECT_EQ(linha0, (QStringList{QString::number(nr), u"NOIVA"_s, u"CASAMENTO"_s, u"2026"_s}));
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    EXPECT_EQ(f.grdItens->horizontalHeaderItem(5)->text(), u"Vendido"_s);
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), u"PANELA"_s);
    EXPECT_EQ(f.grdItens->item(0, 5)->text(), u"5,00"_s) << "the stock of both companies";
    EXPECT_EQ(f.grdItens->item(1, 5)->text(), u"0,00"_s);
    f.grdItens->setFocus();
    f.grdItens->setCurrentCell(1, 0);
    QTest::keyClick(f.grdItens, Qt::Key_Space);
    EXPECT_EQ(f.grdItens->item(1, 6)->text(), u"*"_s);
    QTest::keyClick(f.grdItens, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    QFile arquivo(registers::ListasDeIndicacao::ArquivoDeSugestoes(3));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray linha = "%1 001 0001,0000 %2 001\r\n";
    EXPECT_EQ(QString::fromLatin1(arquivo.readAll()),
              QString::fromLatin1(linha).arg(f.Itens().value(1).cditem, 8, 10, QLatin1Char('0')).arg(nr, 6, 10, QLatin1Char('0')));
}

// From the sales order, Esc on an empty items grid does nothing; on a list
// with no item marked it closes and writes the file with what it held.
TEST_P(AtendimentoScreenTest, GiftListEscWithNothingToSendFromTheSalesOrder)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, ativosn) VALUES (101, 1, 'PANELA', 'UN', 'S')"_s);
    registers::ListasDeIndicacao l(db());
    l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"PANELA"_s, {1, 0, 0}), 1, u"ANA"_s,
             QDate(2026, 5, 4));
    const QString caminho = registers::ListasDeIndicacao::ArquivoDeSugestoes(4);
    QFile::remove(caminho);
    TF_LisPres f(contexto);
    f.Tag = 2;
    f.tela = 4;
    abrir(f);
    ASSERT_EQ(f.grdItens->rowCount(), 0);
    f.grdItens->setFocus();
    QTest::keyClick(f.grdItens, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "an empty grid: Esc does nothing";
    EXPECT_FALSE(QFile::exists(caminho));

    const QByteArray anterior = "00000099 001 0002,0000 000007 001\r\n";
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(anterior);
    }
    digitar(f.Edit1, u"5"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdItens->rowCount(), 1);
    f.grdItens->setFocus();
    QTest::keyClick(f.grdItens, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), anterior) << "no item marked: the file holds what it held";
}

// Entry state: the items' title gives way to the entry boxes, F4 only takes
// the user to the save button (which asks before saving), and each refusal
// of the save sends the focus back where the missing value goes; entering
// the company box lists the companies again from the first; the sales
// order's mark column is 20 pixels wide.
TEST_P(AtendimentoScreenTest, GiftListEntryStateF4AndTheSavesRefusals)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES (2, 'LOJA FILIAL LTDA', 'FILIAL', "
                 "'LOJA SUL', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    contexto.empresa.SetCDEMP(2);
    {
        TF_LisPres venda(contexto);
        venda.Tag = 2;
        abrir(venda);
        EXPECT_FALSE(venda.grdItens->isColumnHidden(6));
        EXPECT_EQ(venda.grdItens->columnWidth(6), 20);
    }
    TF_LisPres f(contexto);
    abrir(f);
    EXPECT_EQ(f.cbEmpresa->currentText(), u"2"_s) << "the logged company on opening";
    EXPECT_TRUE(f.pnItens->isVisible());
    EXPECT_FALSE(f.pnEntrada->isVisible());
    f.cbAno->setFocus();
    QTest::keyClick(f.cbAno, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.cbEmpresa);
    EXPECT_EQ(f.cbEmpresa->currentText(), u"1"_s) << "entering the box starts again from the first company";

    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    EXPECT_FALSE(f.pnItens->isVisible());
    EXPECT_TRUE(f.pnEntrada->isVisible());
    QStringList titulos;
    for (int c = 1; c <= 4; ++c)
        if (auto *t = f.pnEntrada->findChild<QLabel *>(u"lbTituloDaEntrada%1"_s.arg(c)))
            titulos << t->text();
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Descrição"_s, u"Marca"_s, u"Un"_s})) << "the boxes' title bar";
    f.edDescricao->setFocus();
    QTest::keyClick(f.edDescricao, Qt::Key_F4);
    EXPECT_EQ(QApplication::focusWidget(), f.SpeedButton6);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "F4 asks nothing: " << caixas.texts().join(u'|').toStdString();

    struct Caso
    {
        const char *mensagem;
        QWidget *foco;
        std::function<void()> depois;
    };
    const Caso casos[] = {
        {"Você não pode salvar uma lista de indicações sem o favorecido!!!", f.Edit1, [&] { f.Edit1->setText(u"5"_s); }},
        {"Você não pode salvar uma lista de indicações sem a referência!!!", f.edReferente,
         [&] { f.edReferente->setText(u"CASAMENTO"_s); }},
        {"Defina o ano de sua lista de indicações para facilitar a consulta!!!", nullptr,
         [&] { f.cbAno->setEditText(u"2026"_s); }},
        {"Sua lista não contém itens!!!", f.edDescricao, [] {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        // The button F4 leads to is pressed by Enter, as by Space.
        f.SpeedButton6->setFocus();
        QTest::keyClick(f.SpeedButton6, c.foco == f.Edit1 ? Qt::Key_Return : Qt::Key_Space);
        EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja salvar a lista de indicações?"_s, QString::fromUtf8(c.mensagem)}));
        if (c.foco)
            EXPECT_EQ(QApplication::focusWidget(), c.foco);
        c.depois();
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_lispres"_s), 0);
}

// After a save the form is reset with the lists of the last search read
// again, the new list among them, its boxes left clear.
TEST_P(AtendimentoScreenTest, GiftListSavedThenTheLastSearchIsReadAgain)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, mrcitem, undven, ativosn) VALUES "
                 "(101, 1, 'PANELA', 'TRAMONTINA', 'UN', 'S'), (102, 1, 'PRATO', 'OXFORD', 'CX', 'S')"_s);
    registers::ListasDeIndicacao l(db());
    const int primeira = l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"PANELA"_s, {1, 0, 0}), 1,
                                  u"ANA"_s, QDate(2026, 5, 4));
    TF_LisPres f(contexto);
    abrir(f);
    digitar(f.Edit1, u"5"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdListas->rowCount(), 1);

    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    digitar(f.Edit1, u"5"_s);
    digitar(f.edReferente, u"aniversario"_s);
    f.cbAno->setEditText(u"2027"_s);
    digitar(f.edCodigo, u"102"_s);
    EXPECT_EQ(f.edMarca->text(), u"OXFORD"_s);
    f.edUnidade->setFocus();
    QTest::keyClick(f.edUnidade, Qt::Key_Return);
    ASSERT_EQ(f.Itens().size(), 1);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"Deseja salvar a lista de indicações?"_s, u"Lista de indicações salva com sucesso!"_s}));
    EXPECT_FALSE(f.EmEntrada());
    QStringList listas;
    for (int r = 0; r < f.grdListas->rowCount(); ++r)
        listas << f.grdListas->item(r, 0)->text() + u'|' + f.grdListas->item(r, 2)->text() + u'|'
                      + f.grdListas->item(r, 3)->text();
    EXPECT_EQ(listas.size(), 2) << listas.join(u' ').toStdString();
    EXPECT_EQ(listas.value(0), u"%1|CASAMENTO|2026"_s.arg(primeira));
    EXPECT_TRUE(listas.value(1).endsWith(u"|ANIVERSARIO|2027"_s)) << listas.join(u' ').toStdString();
    ASSERT_EQ(f.grdItens->rowCount(), 1) << "the first list's items";
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), u"PANELA"_s);
    EXPECT_EQ(f.Edit1->text(), QString()) << "the boxes are cleared as on opening";
    EXPECT_EQ(f.edReferente->text(), QString());
    EXPECT_EQ(f.lbNome->text(), QString());
}

// Items added to a list chosen below, its beneficiary never typed: the new
// rows carry the beneficiary's company, so the list stays one list with its
// customer's name.
TEST_P(AtendimentoScreenTest, GiftListItemsAddedToAChosenListKeepItsBeneficiarysCompany)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES (2, 'LOJA FILIAL LTDA', 'FILIAL', "
                 "'LOJA SUL', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 2, 'NOIVA DA FILIAL')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, mrcitem, undven, ativosn) VALUES "
                 "(101, 2, 'PANELA', 'TRAMONTINA', 'UN', 'S'), (102, 2, 'PRATO', 'OXFORD', 'CX', 'S')"_s);
    registers::ListasDeIndicacao l(db());
    const int nr = l.Salvar(0, 5, 2, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"PANELA"_s, {2, 0, 0}), 2,
                            u"ANA"_s, QDate(2026, 5, 4));
    contexto.empresa.SetCDEMP(2);
    TF_LisPres f(contexto);
    abrir(f);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdListas->rowCount(), 1);
    EXPECT_EQ(f.lbNome->text(), u"NOIVA DA FILIAL"_s);
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    digitar(f.edCodigo, u"102"_s);
    f.edUnidade->setFocus();
    QTest::keyClick(f.edUnidade, Qt::Key_Return);
    ASSERT_EQ(f.Itens().size(), 2);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().value(1), u"Lista de indicações salva com sucesso!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_lispres WHERE nrlista = ? AND empcli = 2"_s, {nr}), 2)
        << "the beneficiary's company on the added row";
    const auto achadas = l.Listas({});
    ASSERT_EQ(achadas.size(), 1);
    EXPECT_EQ(achadas.first().decli, u"NOIVA DA FILIAL"_s);
}

// F2 in the entry boxes and in the items grid checks the beneficiary again:
// one of no company is refused and cleared, a known one shows its name.
TEST_P(AtendimentoScreenTest, GiftListF2ChecksTheBeneficiaryAgain)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    TF_LisPres f(contexto);
    abrir(f);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    caixas.setDefaultAnswer(u"OK"_s);
    for (QLineEdit *caixa : {f.edCodigo, f.edDescricao, f.edMarca, f.edUnidade}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        caixa->setFocus();
        caixas.clear();
        f.Edit1->setText(u"99"_s);
        QTest::keyClick(caixa, Qt::Key_F2);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!!!"_s});
        EXPECT_EQ(f.Edit1->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    }
    f.grdItens->setFocus();
    caixas.clear();
    f.Edit1->setText(u"5"_s);
    QTest::keyClick(f.grdItens, Qt::Key_F2);
    EXPECT_EQ(f.lbNome->text(), u"NOIVA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// Entering an item by its description: the results in the sky-blue grid, Esc
// drops them with what they had put in the boxes, Enter takes one into the
// boxes and on to the brand; once an item is chosen, a key in the
// description goes on to the brand and leaves the description as it is.
TEST_P(AtendimentoScreenTest, GiftListItemSearchByDescriptionKeys)
{
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, mrcitem, ativosn) VALUES "
                 "(101, 1, 'PANELA', 'UN', 'TRAMONTINA', 'S'), (102, 1, 'PRATO', 'CX', 'OXFORD', 'S')"_s);
    TF_LisPres f(contexto);
    abrir(f);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    const auto buscar = [&] {
        f.edDescricao->setFocus();
        QTest::keyClicks(f.edDescricao, u"pan"_s);
        QTest::keyClick(f.edDescricao, Qt::Key_Return);
        ASSERT_EQ(f.grdItens->rowCount(), 1);
        EXPECT_EQ(f.grdItens->item(0, 2)->text(), u"PANELA"_s);
        EXPECT_TRUE(f.grdItens->styleSheet().contains(u"rgb(166, 202, 240)"_s));
        EXPECT_EQ(QApplication::focusWidget(), f.grdItens);
    };
    buscar();
    QTest::keyClick(f.grdItens, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "Esc on the results does not close";
    EXPECT_EQ(f.grdItens->rowCount(), 0) << "the list again, still empty";
    EXPECT_TRUE(f.grdItens->styleSheet().isEmpty());
    for (QLineEdit *e : {f.edCodigo, f.edDescricao, f.edMarca, f.edUnidade})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f.edDescricao);

    buscar();
    f.grdItens->setCurrentCell(0, 0);
    QTest::keyClick(f.grdItens, Qt::Key_Return);
    EXPECT_EQ(f.edCodigo->text(), u"101"_s);
    EXPECT_EQ(f.edDescricao->text(), u"PANELA"_s);
    EXPECT_EQ(f.edMarca->text(), u"TRAMONTINA"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edMarca);
    f.edDescricao->setFocus();
    QTest::keyClick(f.edDescricao, Qt::Key_X);
    EXPECT_EQ(f.edDescricao->text(), u"PANELA"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edMarca);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// Entering the group/brand box fills it with the groups, or the brands, of
// the current list's items, the first one chosen; the list's items are then
// read for that group.
TEST_P(AtendimentoScreenTest, GiftListGroupOrBrandBoxFollowsTheList)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_gritens (cdgru, degru) VALUES (1, 'MESA'), (2, 'COZINHA'), (3, 'BANHO')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, mrcitem, cdgruit, ativosn) VALUES "
                 "(101, 1, 'PANELA', 'UN', 'TRAMONTINA', 2, 'S'), (102, 1, 'PRATO', 'CX', 'OXFORD', 1, 'S'), "
                 "(103, 1, 'TOALHA', 'UN', 'SANTISTA', 3, 'S')"_s);
    registers::ListasDeIndicacao l(db());
    l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"P"_s, {1, 0, 0}), 1, u"ANA"_s, QDate(2026, 5, 4));
    TF_LisPres f(contexto);
    abrir(f);
    digitar(f.Edit1, u"5"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    const auto nomes = [&] {
        QStringList n;
        for (int i = 0; i < f.cbGrupoMarca->count(); ++i)
            n << f.cbGrupoMarca->itemText(i);
        return n;
    };
    f.cbGrupoMarca->setFocus();
    EXPECT_EQ(nomes(), (QStringList{u"COZINHA"_s, u"MESA"_s})) << "the list's groups only, in order";
    EXPECT_EQ(f.cbGrupoMarca->currentText(), u"COZINHA"_s);
    f.SelecionarLista(0);
    ASSERT_EQ(f.grdItens->rowCount(), 1);
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), u"PANELA"_s);
    f.rbMarca->setChecked(true);
    f.rbMarca->setFocus();
    f.cbGrupoMarca->setFocus();
    EXPECT_EQ(nomes(), (QStringList{u"OXFORD"_s, u"TRAMONTINA"_s})) << "the brands of the list's items";
    EXPECT_EQ(f.cbGrupoMarca->currentText(), u"OXFORD"_s);
}

// "Imprimir Lista" prints the list chosen in the lower grid with its items;
// with no list chosen it says so and prints nothing.
TEST_P(AtendimentoScreenTest, GiftListPrintsTheChosenListWithItsItems)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, mrcitem, ativosn) VALUES "
                 "(101, 1, 'PANELA', 'UN', 'TRAMONTINA', 'S'), (102, 1, 'PRATO', 'CX', 'OXFORD', 'S')"_s);
    registers::ListasDeIndicacao l(db());
    const int nr = l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"P"_s, {1, 0, 0}), 1, u"ANA"_s,
                            QDate(2026, 5, 4));
    TF_LisPres f(contexto);
    abrir(f);
    ASSERT_TRUE(f.btImprimir->isEnabled());
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btImprimir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione a lista de indicação a imprimir!"_s});
    EXPECT_TRUE(dialogos.paginas.isEmpty());

    digitar(f.Edit1, u"5"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdListas->rowCount(), 1);
    QTest::mouseClick(f.btImprimir, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    const QStringList t = dialogos.visualizado.pages[0].texts();
    for (const QString &esperado : {u"LISTA DE INDICAÇÃO"_s, u"Lista Nº: %1"_s.arg(nr), u"Favorecido: 5 - NOIVA"_s,
                                    u"Referente ao: CASAMENTO"_s, u"Ano: 2026"_s, u"PANELA"_s, u"TRAMONTINA"_s,
                                    u"PRATO"_s, u"CX"_s, u"Itens: 2"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.join(u'|').toStdString();
}

VX_DB_TEST_SUITE(AtendimentoScreenTest);
VX_DB_TEST_SUITE(AgendaDeHomonimasTest);

} // namespace
} // namespace vx::test
