#include "core/db/ConnectionFile.h"
#include "core/db/ValoresSql.h"
#include "core/dm/ModeloPaginado.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/TStyles.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/RotaEConsultaDaOS.h"
#include "registers/forms/TF_CadMotCham.h"
#include "registers/forms/TF_LigaCli.h"
#include "registers/forms/TF_ProcAtendCli.h"
#include "registers/forms/TF_RankingAtd.h"
#include "registers/forms/Tf_ConsAgendamento.h"
#include "registers/forms/Tf_ConsClientInat.h"
#include "registers/forms/Tf_cadcli.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/registers/service/TelaDoServicoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// The follow-up screens typed into: the contact log, the agenda and its
// actions, and the active and inactive customers.
class SeguimentoScreenTest : public TelaDoServicoTest<ServiceTest>
{
protected:
    void aposConectar() override
    {
        contexto.usuario.SetCDUSU(u"ANA"_s);
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"Visualizartodasastarefasagendadas1"_s});
        Session &s = db();
        s.command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'INSTALACAO'), (2, 'MANUTENCAO')"_s);
        s.command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (1, 'JOAO', 'S')"_s);
        caixas.setDefaultAnswer(u"OK"_s);
    }
    int linha(const QString &retorno, const QString &st, const QString &assunto = u"LIGAR;VER FILTRO"_s,
              const QString &data = u"2026-05-04 08:00:00"_s)
    {
        return db()
            .scalar(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, data, retorno, dtst, st, operador, hragend, assunto, "
                    "usuario, sistema, motivo, tiporet, contato) VALUES (10, 1, 1, ?, ?, ?, ?, 'JOAO', '09:00', ?, 'ANA', "
                    "'SUPORTE', 2, 'N', 'MARIA') RETURNING autocod"_s,
                    {data, retorno, data, st, assunto})
            .toInt();
    }
    // Another window comes over `tela` and goes again: the box in which the
    // attendant was loses the focus to it and gets it back.
    static void janelaPorCima(QWidget &tela)
    {
        QWidget outra;
        outra.show();
        QApplication::setActiveWindow(&outra);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&tela);
        QCoreApplication::processEvents();
    }
    QString st(int autocod)
    {
        return db().scalar(u"SELECT st FROM t_ligcli WHERE autocod = ?"_s, {autocod}).toString();
    }
    // Customer 20 of company 2, while "Empresa Cad:" starts at company 1.
    void clienteDaFilial()
    {
        db().command(u"INSERT INTO t_emp (cdemp, fantemp, deemp, cnpjemp) VALUES (2, 'LOJA 2', 'FILIAL DOIS', '')"_s);
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, fonecli) VALUES (20, 2, 'ANTONIO DA FILIAL', '3000-0002')"_s);
    }
    // The agenda open and active, "Empresa Cad:" on company 1.
    void abrirNaEmpresaCad1(Tf_ConsAgendamento &a)
    {
        abrir(a);
        QApplication::setActiveWindow(&a);
        ASSERT_EQ(a.cbempcad->currentText(), u"1"_s);
    }
    // A case of a table starts with no contact stored and no message shown.
    void semContatos()
    {
        db().command(u"DELETE FROM t_ligcli"_s);
        caixas.clear();
    }
    // The log of customer 10 from the support agenda.
    void abrirDoSuporte(TF_LigaCli &log)
    {
        log.cdcli = u"10"_s;
        log.empcli = u"1"_s;
        log.sistema = u"SUPORTE"_s;
        abrir(log);
    }
    // The same, entered at its operator box.
    void abrirNoOperador(TF_LigaCli &log)
    {
        abrirDoSuporte(log);
        log.cbOperador->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // With the log active and a contact typed, the attendant in `caixa`
    // clicks `botao`: the press and the release come apart, as a user's do.
    static void clicarDeixando(TF_LigaCli &log, QWidget *caixa, QWidget *botao)
    {
        QApplication::setActiveWindow(&log);
        QTest::keyClicks(log.edContato, u"maria"_s);
        caixa->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::mousePress(botao, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QTest::mouseRelease(botao, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The return day's calendar, dropped down on leaving the operator, has
    // the focus and is closed by `tecla` on it (Esc keeps the day, Enter
    // takes the one chosen): the focus is back in the return day.
    static void noCalendario(TF_LigaCli &log, Qt::Key tecla)
    {
        QCalendarWidget *calendario = log.dtRetorno->calendarWidget();
        ASSERT_TRUE(calendario->isVisible()) << "the return day's calendar dropped down";
        ASSERT_EQ(QApplication::activePopupWidget(), calendario->window());
        QWidget *foco = calendario->focusWidget() ? calendario->focusWidget() : calendario;
        QTest::keyClick(foco, tecla);
        QCoreApplication::processEvents();
        EXPECT_FALSE(calendario->isVisible());
        EXPECT_EQ(log.focusWidget(), static_cast<QWidget *>(log.dtRetorno));
    }
    // What the customer-service procedures screen was opened with.
    struct Procedimentos
    {
        QString codatend, empatend, operador;
    };
    // The next window is the procedures screen: what it got is kept in `p`,
    // and it is closed.
    void esperarProcedimentos(Procedimentos &p)
    {
        modais.expect([&p](QWidget *w) {
            auto *procedimentos = qobject_cast<TF_ProcAtendCli *>(w);
            ASSERT_TRUE(procedimentos) << w->metaObject()->className();
            p = {procedimentos->codatend, procedimentos->empatend, procedimentos->cboperador->currentText()};
            procedimentos->reject();
        });
    }
    // The next contact log gets a contact typed and saved.
    void salvarNoLog(const QString &contato, std::function<void(TF_LigaCli *)> antes = {})
    {
        modais.expect([contato, antes](QWidget *w) {
            auto *log = qobject_cast<TF_LigaCli *>(w);
            ASSERT_TRUE(log) << w->metaObject()->className();
            if (antes)
                antes(log);
            QTest::keyClicks(log->edContato, contato);
            log->BitBtn2->click();
        });
    }

};

TEST_P(SeguimentoScreenTest, TheLogLoadsTheCustomerAndSavesOnlyWithAContact)
{
    linha(u"2026-05-01 00:00:00"_s, u"R"_s);
    TF_LigaCli log(contexto);
    log.cdcli = u"10"_s;
    log.empcli = u"1"_s;
    log.sistema = u"COBRANÇA"_s;
    abrir(log);
    EXPECT_EQ(log.windowTitle(), u"Contatos do Cliente"_s);
    EXPECT_EQ(log.edNome->text(), u"MARIA DA SILVA"_s);
    EXPECT_EQ(log.cbMotivo->itemText(0), u"001 - INSTALACAO"_s);
    EXPECT_EQ(log.cbOperador->itemText(1), u"JOAO"_s);
    ASSERT_EQ(log.grade->rowCount(), 1);
    EXPECT_EQ(log.grade->item(0, 0)->foreground().color(), QColor(Qt::blue)) << "a resolved line in blue";
    EXPECT_EQ(log.cbHorario->currentText(), u"08:00"_s);

    // Opening the reasons reads them again, as stored: one registered since
    // the log opened is there, and none is raised to capitals.
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (3, 'Troca de peça')"_s);
    log.cbMotivo->setCurrentIndex(1);
    log.cbMotivo->showPopup();
    log.cbMotivo->hidePopup();
    QStringList motivos;
    for (int i = 0; i < log.cbMotivo->count(); ++i)
        motivos << log.cbMotivo->itemText(i);
    EXPECT_EQ(motivos, (QStringList{u"001 - INSTALACAO"_s, u"002 - MANUTENCAO"_s, u"003 - Troca de peça"_s}));
    EXPECT_EQ(log.cbMotivo->currentIndex(), 0);

    // Enter in the reason copies it into the subject; typing raises a to z.
    log.cbMotivo->setFocus();
    QTest::keyClick(log.cbMotivo, Qt::Key_Return);
    EXPECT_EQ(log.edAssunto->text(), u"001 - INSTALACAO"_s);
    QTest::keyClicks(log.edAssunto, u" ar da sala"_s);
    EXPECT_EQ(log.edAssunto->text(), u"001 - INSTALACAO AR DA SALA"_s);
    log.edFone1->setText(u"3111-0000"_s);

    log.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informar com quem você tratou este assunto."_s});
    EXPECT_TRUE(log.isVisible());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1) << "no line without a contact";
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 10"_s).toString(), u"3111-0000"_s)
        << "the corrected phone is kept though the contact is refused";
    EXPECT_EQ(log.focusWidget(), log.edContato);
    log.edFone1->setText(u"3111-0001"_s);

    // Entered in the logged company 3, for the customer of company 1.
    contexto.empresa.SetCDEMP(3);
    QTest::keyClicks(log.edContato, u"maria 3222"_s);
    log.BitBtn2->click();
    EXPECT_EQ(log.result(), QDialog::Accepted);
    QSqlQuery q = db().exec(u"SELECT sistema, assunto, contato, tiporet, cdemp, empcli, usuario, motivo, hostname, ip "
                            "FROM t_ligcli WHERE st IS NULL OR st <> 'R'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"COBRANÇA"_s);
    EXPECT_EQ(q.value(1).toString(), u"001 - INSTALACAO AR DA SALA"_s);
    EXPECT_EQ(q.value(2).toString(), u"MARIA 3222"_s);
    EXPECT_EQ(q.value(3).toString(), u"N"_s);
    EXPECT_EQ(q.value(4).toInt(), 3) << "the logged company";
    EXPECT_EQ(q.value(5).toInt(), 1) << "the customer's company";
    EXPECT_EQ(q.value(6).toString(), u"ANA"_s);
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_EQ(q.value(8).toString(), NomeDoComputador());
    EXPECT_EQ(q.value(9).toString(), IpLocal());
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 10"_s).toString(), u"3111-0001"_s);
}

// Every caption of the log, in its order on the screen: the customer's
// boxes, the grid's columns, the contact's boxes, the return type, the
// buttons and the hints of the amount buttons.
TEST_P(SeguimentoScreenTest, TheLogsCaptionsInTheirOrder)
{
    TF_LigaCli log(contexto);
    abrirDoSuporte(log);
    QStringList rotulos;
    for (QLabel *l : log.findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_EQ(rotulos, (QStringList{u"Código"_s, u"Nome"_s, u"CNPJ / CPF"_s, u"I.E / R.G"_s, u"Endereço"_s, u"Bairro"_s,
                                    u"Cidade"_s, u"UF"_s, u"CEP"_s, u"DDD"_s, u"Fone 1"_s, u"Fone 2 (FAX)"_s, u"Fone 3"_s,
                                    u"Motivo da Chamada:"_s, u"Assunto:"_s, u"Operador:"_s, u"Horário:"_s,
                                    u"Contactado + Fone + Ramal...."_s}));
    QStringList colunas;
    for (int c = 0; c < log.grade->columnCount(); ++c)
        colunas << log.grade->horizontalHeaderItem(c)->text();
    EXPECT_EQ(colunas, (QStringList{u"Data"_s, u"Usuário"_s, u"Assunto"_s, u"Contato"_s, u"Retornar"_s, u"TP"_s}));
    EXPECT_EQ(log.grade->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(log.grade->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ((QStringList{log.ckRetorno->text(), log.ckResolvido->text(), log.rbPeloCliente->text(),
                           log.rbPorNos->text(), log.rbPorNos->parentWidget()->property("title").toString()}),
              (QStringList{u"Novo Contato"_s, u"Já Resolvido"_s, u"pelo cliente"_s, u"por nós"_s, u"Tipo Retorno"_s}));
    EXPECT_EQ((QStringList{log.BitBtn1->text(), log.BitBtn2->text(), log.BitBtn3->text()}),
              (QStringList{u"Novo"_s, u"Salvar"_s, u"Fechar"_s}));
    EXPECT_EQ((QStringList{log.SpeedButton1->toolTip(), log.SpeedButton2->toolTip(), log.SpeedButton3->toolTip(),
                           log.SpeedButton4->toolTip()}),
              (QStringList{u"Inserir Total de Vendas"_s, u"Inserir Total a Vencer"_s, u"Inserir Total Vencido"_s,
                           u"Inserir Total de Cheques em Aberto"_s}));
}

// The log's "..." opens the support calls' reasons register itself (no
// screen registry set up here), under the register's own right: withheld,
// the user is told why and nothing opens. Its procedures button opens the
// procedures dialog of the line chosen in the grid.
TEST_P(SeguimentoScreenTest, TheLogOpensTheReasonsRegisterUnderItsRightAndTheProceduresOfTheLine)
{
    linha(u"2026-05-01 00:00:00"_s, u"R"_s);
    const int aberta = linha(u"2026-05-06 00:00:00"_s, u"A"_s);
    db().command(u"UPDATE t_ligcli SET cdemp = 3 WHERE autocod = ?"_s, {aberta});
    TF_LigaCli log(contexto);
    log.cdcli = u"10"_s;
    log.empcli = u"1"_s;
    log.sistema = u"SUPORTE"_s;
    abrir(log);
    ASSERT_EQ(log.grade->rowCount(), 2);

    log.SpeedButton11->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Usuário sem permissão para abrir \"Motivos de Chamadas ao Suporte"_s))
        << caixas.texts().first().toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no register without its right";

    contexto.direitos = shell::DireitosDoUsuario(
        u"ANA"_s, false, {u"Visualizartodasastarefasagendadas1"_s, u"CadastrodosMotivosdeChamada1"_s});
    QString titulo;
    QStringList motivos;
    modais.expect([&](QWidget *w) {
        auto *registro = qobject_cast<TF_CadMotCham *>(w);
        ASSERT_TRUE(registro) << w->metaObject()->className();
        titulo = w->windowTitle();
        for (int i = 0; i < registro->DBGrid1->rowCount(); ++i)
            motivos << registro->DBGrid1->item(i, 1)->text();
        w->close();
    });
    log.SpeedButton11->click();
    EXPECT_EQ(titulo, u"Cadastro dos motivos de chamadas ao Suporte Técnico"_s);
    EXPECT_EQ(motivos, (QStringList{u"INSTALACAO"_s, u"MANUTENCAO"_s}));
    EXPECT_EQ(caixas.texts().size(), 1) << "nothing more said: " << caixas.texts().last().toStdString();

    int linhaDaAberta = -1;
    for (int i = 0; i < log.grade->rowCount(); ++i)
        if (log.grade->item(i, 0) && log.grade->item(i, 0)->foreground().color() != QColor(Qt::blue))
            linhaDaAberta = i;
    ASSERT_GE(linhaDaAberta, 0);
    log.grade->setCurrentCell(linhaDaAberta, 0);
    Procedimentos p;
    esperarProcedimentos(p);
    log.SpeedButton5->click();
    EXPECT_EQ(p.codatend, QString::number(aberta));
    EXPECT_EQ(p.empatend, u"3"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The log's boxes on leaving, driven by focus as the attendant moves: the
// operator refused blank, the return day's free times, a past time said
// unless the contact is already resolved, and "Já Resolvido" choosing "por
// nós" before the contact. The clock is 04/05/2026 10:30.
TEST_P(SeguimentoScreenTest, TheLogsBoxesOnLeaving)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (2, 'PEDRO', 'S'), (3, 'ZECA', 'N')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, data, retorno, dtst, st, operador, hragend) VALUES "
                 "(10, 1, 1, '2026-05-01 08:00:00', '2026-05-04 00:00:00', '2026-05-01 00:00:00', 'A', 'JOAO', '11:00'), "
                 "(11, 1, 1, '2026-05-01 08:00:00', '2026-05-04 00:00:00', '2026-05-01 00:00:00', 'A', 'PEDRO', '15:30')"_s);
    TF_LigaCli log(contexto);
    log.cdcli = u"10"_s;
    log.empcli = u"1"_s;
    log.sistema = u"SUPORTE"_s;
    abrir(log);
    const auto sair = [&log](QWidget *para) {
        para->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        log.cbHorario->hidePopup();
    };

    log.cbOperador->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QStringList operadores;
    for (int i = 0; i < log.cbOperador->count(); ++i)
        operadores << log.cbOperador->itemText(i);
    EXPECT_EQ(operadores, (QStringList{u""_s, u"JOAO"_s, u"PEDRO"_s})) << "active technicians only";
    sair(log.edContato);
    EXPECT_TRUE(log.focusWidget() == log.cbOperador || log.focusWidget() == log.cbOperador->lineEdit())
        << "a blank operator keeps the focus, not " << log.focusWidget()->objectName().toStdString();

    log.cbOperador->setEditText(u"JOAO"_s);
    sair(log.edContato);
    EXPECT_EQ(log.focusWidget(), static_cast<QWidget *>(log.dtRetorno)) << "the return day comes next";
    noCalendario(log, Qt::Key_Escape);

    sair(log.edContato);
    EXPECT_EQ(log.cbHorario->currentText(), u"11:30"_s) << "after JOAO's 11:00 of the day";
    QStringList livres;
    for (int i = 0; i < log.cbHorario->count(); ++i)
        livres << log.cbHorario->itemText(i);
    ASSERT_FALSE(livres.isEmpty());
    EXPECT_EQ(livres.first(), u"11:30"_s) << "10:30 is not after now, 11:00 is taken";
    EXPECT_TRUE(livres.contains(u"15:30"_s)) << "PEDRO's time is JOAO's to take";

    // A past time is said, then accepted once the contact is resolved.
    log.cbHorario->setEditText(u"09:00"_s);
    log.cbHorario->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    sair(log.edContato);
    EXPECT_EQ(caixas.texts(), QStringList{u"Você não pode escolher esta Data"_s});
    caixas.clear();

    log.ckResolvido->setChecked(true);
    log.cbHorario->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    log.ckResolvido->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a resolved contact may be of a past time";
    EXPECT_FALSE(log.rbPorNos->isChecked());
    sair(log.edAssunto);
    EXPECT_TRUE(log.rbPorNos->isChecked()) << "leaving \"Já Resolvido\" chooses \"por nós\"";
    EXPECT_EQ(log.focusWidget(), log.edContato);

    QTest::keyClicks(log.edContato, u"maria"_s);
    log.BitBtn2->click();
    QSqlQuery q = db().exec(u"SELECT st, hragend, tiporet, operador, retorno FROM t_ligcli WHERE cdcli = 10 AND "
                            "contato = 'MARIA'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"R"_s);
    EXPECT_EQ(q.value(1).toString(), u"09:00"_s);
    EXPECT_EQ(q.value(2).toString(), u"N"_s);
    EXPECT_EQ(q.value(3).toString(), u"JOAO"_s);
    EXPECT_TRUE(q.value(4).isNull()) << "the return day left unticked";
}

// The operator box writes in capitals, and the times an operator already
// has in the log are found by his name as the log stored it: typed in small
// letters, or longer than the 20 characters the log keeps, they are not
// offered again.
TEST_P(SeguimentoScreenTest, TheTakenTimesOfAnOperatorTypedInSmallLettersOrLong)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (2, 'JOAQUIM DA SILVA XAVIER', 'S')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, data, retorno, dtst, st, operador, hragend) VALUES "
                 "(10, 1, 1, '2026-05-01 08:00:00', '2026-05-04 00:00:00', '2026-05-01 00:00:00', 'A', 'JOAO', '11:00'), "
                 "(10, 1, 1, '2026-05-01 08:00:00', '2026-05-04 00:00:00', '2026-05-01 00:00:00', 'A', "
                 "'JOAQUIM DA SILVA XAV', '14:00')"_s);
    const struct
    {
        QString digitado, caixa, sugestao, tomado;
    } casos[]{
        {u"joao"_s, u"JOAO"_s, u"11:30"_s, u"11:00"_s},
        {u"joaquim da silva xavier"_s, u"JOAQUIM DA SILVA XAVIER"_s, u"14:30"_s, u"14:00"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        TF_LigaCli log(contexto);
        abrirNoOperador(log);
        QTest::keyClicks(log.cbOperador->lineEdit(), c.digitado);
        EXPECT_EQ(log.cbOperador->currentText(), c.caixa);
        log.edContato->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(log.focusWidget(), static_cast<QWidget *>(log.dtRetorno));
        noCalendario(log, Qt::Key_Escape);
        log.edContato->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        log.cbHorario->hidePopup();
        EXPECT_EQ(log.cbHorario->currentText(), c.sugestao);
        QStringList livres;
        for (int i = 0; i < log.cbHorario->count(); ++i)
            livres << log.cbHorario->itemText(i);
        EXPECT_FALSE(livres.isEmpty());
        EXPECT_FALSE(livres.contains(c.tomado));
    }
}

// The amount buttons append a blank and the customer's figure, summed over
// every company, with thousands and two decimals; once browsing the log
// has ended the contact, a figure starts a new one first.
TEST_P(SeguimentoScreenTest, TheAmountButtonsAppendTheCustomersFigures)
{
    db().command(u"INSERT INTO t_vendas (autocod_v, nrven_v, cdemp_v, cdcli_v, totven_v, status_v) VALUES "
                 "(1, 1, 1, 10, 1234.50, 'E'), (2, 2, 2, 10, 1000, 'E'), (3, 3, 1, 10, 40, 'C'), "
                 "(4, 4, 1, 11, 7, 'E')"_s);
    db().command(u"INSERT INTO t_rec (nrtit, codemp, codcli, empcli, valtit, statit, ventit) VALUES "
                 "(1, 1, 10, 1, 30.25, 'A', '2026-05-10 00:00:00'), (2, 1, 10, 1, 20, 'A', '2026-04-10 00:00:00')"_s);
    const int antiga = linha(u"2026-05-01 00:00:00"_s, u"A"_s);
    TF_LigaCli log(contexto);
    log.cdcli = u"10"_s;
    log.empcli = u"1"_s;
    log.sistema = u"SUPORTE"_s;
    abrir(log);
    QTest::keyClicks(log.edAssunto, u"ligar"_s);
    for (QPushButton *b : {log.SpeedButton1, log.SpeedButton2, log.SpeedButton3, log.SpeedButton4})
        b->click();
    EXPECT_EQ(log.edAssunto->text(), u"LIGAR 2.234,50 30,25 20,00 0,00"_s);

    log.grade->setCurrentCell(0, 0);
    log.SpeedButton3->click();
    EXPECT_EQ(log.edAssunto->text(), u" 20,00"_s) << "a new contact, its subject the figure";
    QTest::keyClicks(log.edContato, u"maria"_s);
    log.BitBtn2->click();
    EXPECT_EQ(log.result(), QDialog::Accepted);
    EXPECT_EQ(db().scalar(u"SELECT assunto FROM t_ligcli WHERE autocod <> ?"_s, {antiga}).toString(), u" 20,00"_s);
}

// Text the log puts in the subject itself never passes the 254 characters
// the column keeps unsaid: an amount that does not fit is refused with the
// subject as it was, one that just fits is stored whole, and a continued
// line's longer notes are said to stay on that line.
TEST_P(SeguimentoScreenTest, TextTheLogAddsToTheSubjectIsNotCutUnsaid)
{
    db().command(u"INSERT INTO t_vendas (autocod_v, nrven_v, cdemp_v, cdcli_v, totven_v, status_v) VALUES "
                 "(1, 1, 1, 10, 2234.50, 'E')"_s);
    const QString aviso = u"O valor não cabe no assunto, que comporta no máximo 254 caracteres."_s;
    struct Caso
    {
        int digitados;
        QPushButton *TF_LigaCli::*botao;
        QString acrescimo; // what the button adds; empty when refused
    };
    for (const Caso &caso : {Caso{250, &TF_LigaCli::SpeedButton1, u""_s}, Caso{250, &TF_LigaCli::SpeedButton4, u""_s},
                             Caso{249, &TF_LigaCli::SpeedButton4, u" 0,00"_s},
                             Caso{245, &TF_LigaCli::SpeedButton1, u" 2.234,50"_s}}) {
        SCOPED_TRACE(caso.digitados);
        semContatos();
        TF_LigaCli log(contexto);
        abrirDoSuporte(log);
        const QString digitado = QString(caso.digitados, u'A');
        QTest::keyClicks(log.edAssunto, digitado);
        (log.*caso.botao)->click();
        EXPECT_EQ(log.edAssunto->text(), digitado + caso.acrescimo);
        EXPECT_EQ(caixas.texts(), caso.acrescimo.isEmpty() ? QStringList{aviso} : QStringList{});
        QTest::keyClicks(log.edContato, u"maria"_s);
        log.BitBtn2->click();
        EXPECT_EQ(db().scalar(u"SELECT assunto FROM t_ligcli"_s).toString(), digitado + caso.acrescimo);
    }

    caixas.clear();
    TF_LigaCli log(contexto);
    log.Tag = 1;
    log.cdcli = u"10"_s;
    log.empcli = u"1"_s;
    log.sistema = u"SUPORTE"_s;
    log.cbMotivo->addItem(u"002 - MANUTENCAO"_s);
    log.cbOperador->addItem(u"JOAO"_s);
    const QString notas = QString(200, u'B') + u'\n' + QString(100, u'C');
    log.Memo1->setPlainText(notas);
    abrir(log);
    EXPECT_EQ(log.edAssunto->text(), notas.left(254));
    EXPECT_EQ(caixas.texts(), QStringList{u"O assunto comporta no máximo 254 caracteres: o restante das anotações fica "
                                          "somente no contato anterior."_s});

    // A reason longer than the subject, copied into it by Enter, goes in
    // in part and is said; one that fits goes in whole, unsaid.
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (3, ?)"_s, {QString(300, u'd')});
    const struct
    {
        int motivo;
        QString assunto;
        QStringList avisos;
    } casosDoMotivo[]{
        {2, u"002 - MANUTENCAO"_s, {}},
        {3, (u"003 - "_s + QString(300, u'D')).left(254),
         {u"O assunto comporta no máximo 254 caracteres: o motivo foi copiado nele somente em parte."_s}}};
    for (const auto &c : casosDoMotivo) {
        SCOPED_TRACE(c.motivo);
        semContatos();
        TF_LigaCli outro(contexto);
        abrirDoSuporte(outro);
        outro.cbMotivo->setCurrentIndex(c.motivo - 1);
        QTest::keyClick(outro.cbMotivo, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(outro.edAssunto->text(), c.assunto);
        EXPECT_EQ(caixas.texts(), c.avisos);
        EXPECT_EQ(outro.focusWidget(), static_cast<QWidget *>(outro.edAssunto));
        QTest::keyClicks(outro.edContato, u"maria"_s);
        outro.BitBtn2->click();
        EXPECT_EQ(db().scalar(u"SELECT assunto || '|' || motivo FROM t_ligcli"_s).toString(),
                  c.assunto + u'|' + QString::number(c.motivo));
    }
}

// A box's own list dropping down is not leaving the box: the time list
// the return day opens does not say the suggested time is past before the
// attendant chose one, nor does the operator's list send him to the return
// day. The clock is 04/05/2026 10:30, so JOAO's first time, "08:00", is past.
TEST_P(SeguimentoScreenTest, ABoxsOwnListDroppingDownIsNotLeavingIt)
{
    TF_LigaCli log(contexto);
    abrirNoOperador(log);
    log.cbOperador->setEditText(u"JOAO"_s);
    log.cbOperador->showPopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.cbOperador->view()->isVisible());
    log.cbOperador->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.focusWidget() == log.cbOperador || log.focusWidget() == log.cbOperador->lineEdit())
        << "not " << log.focusWidget()->objectName().toStdString();

    // Enter on the operator; the return day's calendar opened and closed
    // again; Enter on the return day.
    QTest::keyClick(log.focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(log.focusWidget(), static_cast<QWidget *>(log.dtRetorno));
    EXPECT_FALSE(log.cbHorario->view()->isVisible()) << "the return day is not left for the calendar it drops down";
    noCalendario(log, Qt::Key_Escape);
    QTest::mouseClick(log.dtRetorno, Qt::LeftButton, {}, QPoint(log.dtRetorno->width() - 4, log.dtRetorno->height() / 2));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.dtRetorno->calendarWidget()->isVisible());
    EXPECT_FALSE(log.cbHorario->view()->isVisible()) << "the return day is not left for its calendar";
    log.dtRetorno->calendarWidget()->window()->hide();
    QCoreApplication::processEvents();
    log.dtRetorno->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(log.dtRetorno, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.cbHorario->view()->isVisible()) << "the free times drop down";
    EXPECT_EQ(log.cbHorario->currentText(), u"08:00"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    log.cbHorario->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.focusWidget() == log.cbHorario || log.focusWidget() == log.cbHorario->lineEdit());

    // Leaving it with the past time is what is said.
    QTest::keyClick(log.focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts(), QStringList{u"Você não pode escolher esta Data"_s});
    log.cbHorario->hidePopup();
}

// A contact typed by its keys and saved is stored in every column the log
// writes, read back as the engine keeps it; the columns it does not write
// stay NULL. From the optical orders (an order given, a return day chosen
// in the calendar, the customer calls back) and from the customer list
// rescheduling a line (already resolved, no day chosen). The clock is
// 04/05/2026 10:30; the user ANA is logged in company 3.
TEST_P(SeguimentoScreenTest, EveryColumnOfASavedContactIsStoredAsTyped)
{
    const struct
    {
        const char *nome;
        int tag;
        QString sistema, nrped, empped;
        bool remarcar, diaDoCalendario, resolvido, peloCliente;
        QString esperado;
    } casos[]{
        {"from the optical orders", 2, u"Pós-Venda"_s, u"77"_s, u"2"_s, false, true, false, true,
         u"10|2026-05-04 10:30:00|Pós-Venda|002 - MANUTENCAO TROCA DE PECA|ANA|2026-05-05|C|MARIA RAMAL 22|3|1|JOAO||"
         "2026-05-04|2|08:00|%1|%2|77|2"_s},
        {"rescheduling from the customer list", 0, u"TELEMARKETING"_s, {}, {}, true, false, true, false,
         u"10|2026-05-04 10:30:00|TELEMARKET|002 - MANUTENCAO TROCA DE PECA|ANA||N|MARIA RAMAL 22|3|1|JOAO|R|"
         "2026-05-04|2|11:00|%1|%2||"_s}};
    const QString escritas = u"cdcli, data, sistema, assunto, usuario, retorno, tiporet, contato, cdemp, empcli, "
                             "operador, st, dtst, motivo, hragend, hostname, ip, nrped, empped"_s;
    const QString outras = u"assunto2, assunto3, nvhora, qt, execsn, email, autcodext, dtautcodext, nomecli, cdven, "
                           "fonecli, cdusu, cdequip, dddcli, nrrota"_s;
    const QSet<QString> momentos{u"data"_s, u"retorno"_s, u"dtst"_s};
    contexto.empresa.SetCDEMP(3);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        semContatos();
        const int antiga = linha(u"2026-05-06 00:00:00"_s, u"A"_s, u"LIGAR"_s, u"2026-05-01 08:00:00"_s);
        TF_LigaCli log(contexto);
        log.cdcli = u"10"_s;
        log.empcli = u"1"_s;
        log.sistema = c.sistema;
        log.Tag = c.tag;
        log.NrPed = c.nrped;
        log.EmpPed = c.empped;
        if (c.remarcar) {
            log.autocod = QString::number(antiga);
            log.cdemp = u"1"_s;
        }
        abrir(log);
        ASSERT_EQ(log.focusWidget(), log.cbMotivo);
        // The reason chosen in its list, copied into the subject by Enter.
        log.cbMotivo->showPopup();
        QTest::keyClick(log.cbMotivo->view(), Qt::Key_Down);
        QTest::keyClick(log.cbMotivo->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // The desktop gives the log back its activation as the list closes;
        // the offscreen platform does not.
        QApplication::setActiveWindow(&log);
        QCoreApplication::processEvents();
        QTest::keyClick(log.cbMotivo, Qt::Key_Return);
        ASSERT_EQ(log.focusWidget(), log.edAssunto);
        QTest::keyClicks(log.edAssunto, u" troca de peca"_s);
        QTest::keyClick(log.edAssunto, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(log.focusWidget(), log.cbOperador) << log.focusWidget()->objectName().toStdString();
        QTest::keyClicks(log.focusWidget(), u"joao"_s);
        QTest::keyClick(log.focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCalendarWidget *calendario = log.dtRetorno->calendarWidget();
        if (c.diaDoCalendario)
            QTest::keyClick(calendario->focusWidget(), Qt::Key_Right);
        noCalendario(log, c.diaDoCalendario ? Qt::Key_Return : Qt::Key_Escape);
        QTest::keyClick(log.focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(log.cbHorario->view()->isVisible()) << "the free times dropped down";
        // Today (no day chosen) 08:00 is past: the first free time is taken.
        if (!c.diaDoCalendario)
            QTest::keyClick(log.cbHorario->view(), Qt::Key_Down);
        QTest::keyClick(log.cbHorario->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QTest::keyClick(log.focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(log.focusWidget(), log.ckResolvido) << log.focusWidget()->objectName().toStdString();
        if (c.resolvido)
            QTest::keyClick(log.ckResolvido, Qt::Key_Space);
        QTest::keyClick(log.focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(log.focusWidget(), log.edContato);
        if (c.peloCliente)
            log.rbPeloCliente->click();
        QTest::keyClicks(log.edContato, u"maria ramal 22"_s);
        log.BitBtn2->click();
        ASSERT_EQ(log.result(), int(QDialog::Accepted)) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();

        QSqlQuery q = db().exec(u"SELECT %1, %2 FROM t_ligcli WHERE autocod <> ?"_s.arg(escritas, outras), {antiga});
        ASSERT_TRUE(q.next());
        const QStringList nomes = escritas.split(u", "_s);
        QStringList lidos;
        for (int i = 0; i < nomes.size(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                lidos << QString();
            else if (momentos.contains(nomes.at(i)))
                lidos << sql::lerMomento(v).toString(nomes.at(i) == u"data"_s ? u"yyyy-MM-dd HH:mm:ss"_s : u"yyyy-MM-dd"_s);
            else
                lidos << v.toString();
        }
        EXPECT_EQ(lidos.join(u"|"_s).toStdString(), c.esperado.arg(NomeDoComputador(), IpLocal()).toStdString());
        EXPECT_TRUE(q.isNull(u"retorno"_s) == !c.diaDoCalendario) << "no day chosen is stored as none";
        const QStringList nomesOutras = outras.split(u", "_s);
        for (int i = 0; i < nomesOutras.size(); ++i)
            EXPECT_TRUE(q.value(int(nomes.size()) + i).isNull()) << nomesOutras.at(i).toStdString();
        EXPECT_FALSE(q.next()) << "one line added";
        q = db().exec(u"SELECT st, dtst FROM t_ligcli WHERE autocod = ?"_s, {antiga});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), c.remarcar ? u"R"_s : u"A"_s) << "the rescheduled line resolved";
        EXPECT_EQ(sql::lerMomento(q.value(1)).date(), QDate(2026, 5, 1)) << "its status day left as it was";
    }
}

// Enter goes on from the operator, the return day, the time, "Já Resolvido"
// and the contact, each to the control that follows it, and saves nothing.
// JOAO has 11:00 today, so 11:30 is suggested, after the clock's 10:30.
TEST_P(SeguimentoScreenTest, EnterGoesOnFromEachBoxOfTheLog)
{
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, data, retorno, dtst, st, operador, hragend) VALUES "
                 "(11, 1, 1, '2026-05-01 08:00:00', '2026-05-04 00:00:00', '2026-05-01 00:00:00', 'A', 'JOAO', '11:00')"_s);
    TF_LigaCli log(contexto);
    abrirNoOperador(log);
    log.cbOperador->setEditText(u"JOAO"_s);
    const auto enter = [&log] {
        QTest::keyClick(log.focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        log.cbHorario->hidePopup();
        QCoreApplication::processEvents();
    };
    const auto em = [&log](QWidget *caixa) {
        QWidget *foco = log.focusWidget();
        return foco == caixa || (qobject_cast<QComboBox *>(caixa) && foco == qobject_cast<QComboBox *>(caixa)->lineEdit());
    };
    enter();
    EXPECT_TRUE(em(log.dtRetorno)) << log.focusWidget()->objectName().toStdString();
    noCalendario(log, Qt::Key_Return);
    enter();
    EXPECT_TRUE(em(log.cbHorario)) << log.focusWidget()->objectName().toStdString();
    EXPECT_EQ(log.cbHorario->currentText(), u"11:30"_s);
    enter();
    EXPECT_TRUE(em(log.ckResolvido)) << log.focusWidget()->objectName().toStdString();
    enter();
    EXPECT_TRUE(em(log.edContato)) << log.focusWidget()->objectName().toStdString();
    EXPECT_TRUE(log.rbPorNos->isChecked());
    QTest::keyClicks(log.edContato, u"maria"_s);
    enter();
    EXPECT_FALSE(em(log.edContato));
    EXPECT_TRUE(log.isVisible());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1) << "Enter saves nothing";
}

// Leaving the operator drops the return day's calendar down: it has the
// focus, Enter takes the day chosen in it and Esc keeps the day, the focus
// back in the return day either way, no free times dropped down yet. A
// blank operator keeps the focus and drops nothing down. The clock is
// 04/05/2026 10:30.
TEST_P(SeguimentoScreenTest, LeavingTheOperatorDropsTheReturnDaysCalendarDown)
{
    TF_LigaCli log(contexto);
    abrirNoOperador(log);
    QTest::keyClick(log.focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.focusWidget() == log.cbOperador || log.focusWidget() == log.cbOperador->lineEdit());
    EXPECT_FALSE(log.dtRetorno->calendarWidget()->isVisible()) << "a blank operator";

    QTest::keyClicks(log.cbOperador->lineEdit(), u"joao"_s);
    QTest::keyClick(log.focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCalendarWidget *calendario = log.dtRetorno->calendarWidget();
    ASSERT_TRUE(calendario->isVisible());
    EXPECT_EQ(calendario->selectedDate(), QDate(2026, 5, 4));
    QTest::keyClick(calendario->focusWidget(), Qt::Key_Right);
    noCalendario(log, Qt::Key_Return);
    EXPECT_EQ(log.dtRetorno->date(), QDate(2026, 5, 5)) << "the day chosen";
    EXPECT_FALSE(log.cbHorario->view()->isVisible());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();

    // Back in the operator (leaving the return day drops its free times
    // down, closed again) and out of it once more.
    for (int i = 0; i < 2; ++i) {
        log.cbOperador->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        log.cbHorario->hidePopup();
    }
    QTest::keyClick(log.focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(calendario->isVisible());
    EXPECT_EQ(calendario->selectedDate(), QDate(2026, 5, 5)) << "the calendar opens on the box's day";
    noCalendario(log, Qt::Key_Escape);
    EXPECT_EQ(log.dtRetorno->date(), QDate(2026, 5, 5)) << "Esc keeps the day";
    log.cbHorario->hidePopup();
}

// A day taken in the return day's calendar, or stepped to in the box by
// its keys, is the contact's return day: "Novo Contato" is ticked and the
// day stored. The calendar left with Esc takes no day, and the tick taken
// off by hand after a day was chosen stores none. The clock is 04/05/2026.
TEST_P(SeguimentoScreenTest, ADayChosenForTheReturnIsStored)
{
    enum class Escolha { Calendario, Hoje, Esc, Teclas, Desmarcado };
    const struct
    {
        const char *nome;
        Escolha escolha;
        QDate retorno; // null: none stored
    } casos[]{{"a day of the calendar", Escolha::Calendario, QDate(2026, 5, 5)},
              {"today taken in the calendar", Escolha::Hoje, QDate(2026, 5, 4)},
              {"the calendar left with Esc", Escolha::Esc, QDate()},
              {"the next day by Up in the box", Escolha::Teclas, QDate(2026, 5, 5)},
              {"a day chosen, then the tick taken off", Escolha::Desmarcado, QDate()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        semContatos();
        TF_LigaCli log(contexto);
        abrirNoOperador(log);
        QTest::keyClicks(log.cbOperador->lineEdit(), u"joao"_s);
        QTest::keyClick(log.focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCalendarWidget *calendario = log.dtRetorno->calendarWidget();
        ASSERT_TRUE(calendario->isVisible());
        if (c.escolha == Escolha::Calendario || c.escolha == Escolha::Desmarcado)
            QTest::keyClick(calendario->focusWidget(), Qt::Key_Right);
        noCalendario(log, c.escolha == Escolha::Esc || c.escolha == Escolha::Teclas ? Qt::Key_Escape : Qt::Key_Return);
        if (c.escolha == Escolha::Teclas)
            QTest::keyClick(log.dtRetorno, Qt::Key_Up);
        if (c.escolha == Escolha::Desmarcado) {
            EXPECT_TRUE(log.ckRetorno->isChecked());
            log.ckRetorno->click();
        }
        EXPECT_EQ(log.ckRetorno->isChecked(), c.retorno.isValid());
        log.ckResolvido->setChecked(true);
        QTest::keyClicks(log.edContato, u"maria"_s);
        log.BitBtn2->click();
        ASSERT_EQ(log.result(), int(QDialog::Accepted)) << caixas.texts().join(u"|"_s).toStdString();
        const QVariant retorno = db().scalar(u"SELECT retorno FROM t_ligcli"_s);
        EXPECT_EQ(retorno.isNull() ? QDate() : sql::lerMomento(retorno).date(), c.retorno);
    }
}

// A click on "Salvar" or on "Novo" that leaves the operator, the return
// day or "Já Resolvido" is carried out: the calendar and the free times drop
// down, and the focus goes on to the contact, only when the box is left by
// its keys; the suggested time is still put in the box and "por nós" still
// set. The press and the release come apart, as a user's do. The clock is
// 04/05/2026 10:30.
TEST_P(SeguimentoScreenTest, AClickThatLeavesABoxOfTheLogIsCarriedOut)
{
    const auto clicar = [](QPushButton *botao) {
        QTest::mousePress(botao, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QTest::mouseRelease(botao, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    enum class Caixa { Operador, Retorno, Resolvido };
    const struct
    {
        Caixa caixa;
        const char *nome;
        QString gravado;
    } casos[]{{Caixa::Operador, "the operator", u"JOAO MARIA 08:00 - N"_s},
              {Caixa::Retorno, "the return day", u"JOAO MARIA 08:00 - N"_s},
              {Caixa::Resolvido, "Ja Resolvido", u"JOAO MARIA 08:00 R N"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        semContatos();
        TF_LigaCli log(contexto);
        abrirDoSuporte(log);
        // The contact typed, the operator given, and the attendant in the
        // box the click leaves (the calendar left with Esc on the way; "Já
        // Resolvido" ticked by a click).
        const auto noCaixa = [&log, &c] {
            QTest::keyClicks(log.edContato, u"maria"_s);
            log.cbOperador->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            log.cbOperador->setEditText(u"JOAO"_s);
            if (c.caixa == Caixa::Retorno) {
                log.dtRetorno->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                noCalendario(log, Qt::Key_Escape);
            } else if (c.caixa == Caixa::Resolvido) {
                QTest::mouseClick(log.ckResolvido, Qt::LeftButton);
                QCoreApplication::processEvents();
                ASSERT_TRUE(log.ckResolvido->isChecked());
            }
        };

        // "Novo" starts the contact again: the contact typed is cleared.
        noCaixa();
        clicar(log.BitBtn1);
        EXPECT_FALSE(log.dtRetorno->calendarWidget()->isVisible());
        EXPECT_FALSE(log.cbHorario->view()->isVisible());
        EXPECT_EQ(log.edContato->text(), QString()) << "the click on Novo was carried out";

        noCaixa();
        clicar(log.BitBtn2);
        EXPECT_FALSE(log.dtRetorno->calendarWidget()->isVisible());
        EXPECT_FALSE(log.cbHorario->view()->isVisible());
        EXPECT_FALSE(log.isVisible()) << "the click on Salvar was carried out";
        EXPECT_EQ(log.result(), int(QDialog::Accepted));
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT operador || ' ' || contato || ' ' || hragend || ' ' || "
                              "CASE WHEN st = 'R' THEN 'R' ELSE '-' END || ' ' || tiporet FROM t_ligcli"_s)
                      .toString(),
                  c.gravado);
    }
}

// A blank operator keeps the focus when the box is left, a click on
// "Salvar" too, so nothing is stored; but "Fechar" and "Novo", which let the
// contact being typed go, are carried out.
TEST_P(SeguimentoScreenTest, ABlankOperatorDoesNotHoldFecharNorNovo)
{
    const struct
    {
        const char *nome;
        QPushButton *TF_LigaCli::*botao;
    } casos[]{{"Salvar", &TF_LigaCli::BitBtn2}, {"Fechar", &TF_LigaCli::BitBtn3}, {"Novo", &TF_LigaCli::BitBtn1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        semContatos();
        TF_LigaCli log(contexto);
        abrirDoSuporte(log);
        QPushButton *botao = log.*(c.botao);
        clicarDeixando(log, log.cbOperador, botao);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 0);
        if (botao == log.BitBtn2) {
            EXPECT_TRUE(log.isVisible());
            EXPECT_EQ(log.focusWidget(), static_cast<QWidget *>(log.cbOperador)) << "the operator keeps the focus";
            EXPECT_EQ(log.edContato->text(), u"MARIA"_s);
        } else if (botao == log.BitBtn3) {
            EXPECT_FALSE(log.isVisible()) << "the click on Fechar was carried out";
            EXPECT_EQ(log.result(), int(QDialog::Rejected));
        } else {
            EXPECT_TRUE(log.isVisible());
            EXPECT_EQ(log.edContato->text(), QString()) << "the click on Novo was carried out";
            EXPECT_EQ(log.focusWidget(), static_cast<QWidget *>(log.cbMotivo));
        }
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    }
}

// A click on a box of the contact from a blank operator, which takes the
// focus back, has not left that box: the return day drops no free times,
// the time box says nothing of a past time and "Já Resolvido" sets no
// return type.
TEST_P(SeguimentoScreenTest, ABoxClickedFromABlankOperatorIsNotLeft)
{
    const struct
    {
        const char *nome;
        QWidget *(*caixa)(TF_LigaCli &);
    } casos[]{{"Novo Contato's day", [](TF_LigaCli &l) -> QWidget * { return l.dtRetorno; }},
              {"Horário", [](TF_LigaCli &l) -> QWidget * { return l.cbHorario; }},
              {"Já Resolvido", [](TF_LigaCli &l) -> QWidget * { return l.ckResolvido; }},
              {"the contact", [](TF_LigaCli &l) -> QWidget * { return l.edContato; }}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TF_LigaCli log(contexto);
        abrirDoSuporte(log);
        clicarDeixando(log, log.cbOperador, c.caixa(log));
        QCoreApplication::processEvents();
        EXPECT_EQ(log.focusWidget(), static_cast<QWidget *>(log.cbOperador)) << "the operator keeps the focus";
        EXPECT_FALSE(log.cbHorario->view()->isVisible()) << "no free times dropped down";
        EXPECT_EQ(log.cbHorario->currentText(), u"08:00"_s);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_FALSE(log.rbPorNos->isChecked()) << "no return type chosen";
        EXPECT_FALSE(log.rbPeloCliente->isChecked());
        EXPECT_FALSE(log.ckResolvido->isChecked());
        log.cbHorario->hidePopup();
        caixas.clear();
    }
}

// A past time is said when the time box is left, by a click on "Salvar"
// too; "Fechar" and "Novo", which let the contact being typed go, are
// carried out without it. The clock is 04/05/2026 10:30, the box "08:00" of
// today.
TEST_P(SeguimentoScreenTest, APastTimeDoesNotHoldFecharNorNovo)
{
    const struct
    {
        const char *nome;
        QPushButton *TF_LigaCli::*botao;
        bool dito;
    } casos[]{{"Salvar", &TF_LigaCli::BitBtn2, true}, {"Fechar", &TF_LigaCli::BitBtn3, false},
              {"Novo", &TF_LigaCli::BitBtn1, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        semContatos();
        TF_LigaCli log(contexto);
        abrirDoSuporte(log);
        ASSERT_EQ(log.cbHorario->currentText(), u"08:00"_s);
        QPushButton *botao = log.*(c.botao);
        clicarDeixando(log, log.cbHorario, botao);
        log.cbHorario->hidePopup();
        EXPECT_EQ(caixas.texts(), c.dito ? QStringList{u"Você não pode escolher esta Data"_s} : QStringList{});
        if (botao == log.BitBtn3) {
            EXPECT_FALSE(log.isVisible()) << "the click on Fechar was carried out";
            EXPECT_EQ(log.result(), int(QDialog::Rejected));
        } else if (botao == log.BitBtn1) {
            EXPECT_TRUE(log.isVisible());
            EXPECT_EQ(log.edContato->text(), QString()) << "the click on Novo was carried out";
            EXPECT_EQ(log.cbHorario->currentText(), u"08:00"_s);
        }
    }
}

// The free times drop down on the time the box holds: Enter in the list
// (Enter pressed again after the one on the return day) keeps the time
// suggested, not the first one free; a suggestion that is not free (the
// operator's first time, "08:00", already past) is kept by Enter too. The
// clock is 04/05/2026 10:30; JOAO has 11:00 and 14:00 that day.
TEST_P(SeguimentoScreenTest, EnterInTheFreeTimesKeepsTheSuggestedTime)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (2, 'PEDRO', 'S')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, data, retorno, dtst, st, operador, hragend) VALUES "
                 "(11, 1, 1, '2026-05-01 08:00:00', '2026-05-04 00:00:00', '2026-05-01 00:00:00', 'A', 'JOAO', '11:00'), "
                 "(11, 1, 1, '2026-05-01 08:00:00', '2026-05-04 00:00:00', '2026-05-01 00:00:00', 'A', 'JOAO', '14:00')"_s);
    const struct
    {
        QString operador, primeiro, sugestao, destacado;
    } casos[]{{u"JOAO"_s, u"11:30"_s, u"14:30"_s, u"14:30"_s}, {u"PEDRO"_s, u"11:00"_s, u"08:00"_s, u""_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operador.toStdString());
        caixas.clear();
        TF_LigaCli log(contexto);
        abrirDoSuporte(log);
        log.cbOperador->setEditText(c.operador);
        log.dtRetorno->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(log.dtRetorno, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(log.cbHorario->view()->isVisible());
        EXPECT_EQ(log.cbHorario->itemText(0), c.primeiro);
        EXPECT_EQ(log.cbHorario->currentText(), c.sugestao);
        const QModelIndex destacado = log.cbHorario->view()->currentIndex();
        EXPECT_EQ(destacado.isValid() ? destacado.data().toString() : QString(), c.destacado);
        QTest::keyClick(log.cbHorario->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(log.cbHorario->currentText(), c.sugestao) << "Enter again keeps the suggested time";
        log.cbHorario->hidePopup();
        QCoreApplication::processEvents();
        log.ckResolvido->setChecked(true);
        QTest::keyClicks(log.edContato, u"maria"_s);
        log.BitBtn2->click();
        EXPECT_EQ(db().scalar(u"SELECT hragend FROM t_ligcli WHERE cdcli = 10 ORDER BY autocod DESC"_s).toString(),
                  c.sugestao);
    }
}

// The time is stored as "HH:MM", the form the agenda and the free times
// read, however the attendant typed it: with a point, a comma or an "h",
// with no mark or with a one-digit hour. Saved so, the time is taken: the
// operator's free times of the day no longer offer it. A text that is no
// time is refused, the corrected phone kept. The clock is 04/05/2026 10:30;
// the return day is the next one.
TEST_P(SeguimentoScreenTest, ATimeTypedWithAPointIsStoredAsTheLogsTime)
{
    const auto digitar = [](TF_LigaCli &log, const QString &horario) {
        log.cbOperador->setEditText(u"JOAO"_s);
        log.ckRetorno->setChecked(true);
        log.dtRetorno->setDate(QDate(2026, 5, 5));
        log.cbHorario->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        log.cbHorario->lineEdit()->clear();
        QTest::keyClicks(log.cbHorario->lineEdit(), horario);
    };
    const struct
    {
        QString digitado, gravado;
    } casos[]{{u"14.30"_s, u"14:30"_s}, {u"15,00"_s, u"15:00"_s}, {u"16h30"_s, u"16:30"_s},
              {u"1700"_s, u"17:00"_s},  {u"9:30"_s, u"09:30"_s},  {u"10:00"_s, u"10:00"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        caixas.clear();
        TF_LigaCli log(contexto);
        abrirDoSuporte(log);
        digitar(log, c.digitado);
        log.ckResolvido->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        log.cbHorario->hidePopup();
        EXPECT_EQ(log.cbHorario->currentText(), c.gravado) << "shown as it is stored";
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
        QTest::keyClicks(log.edContato, u"maria"_s);
        log.BitBtn2->click();
        EXPECT_EQ(log.result(), QDialog::Accepted);
        EXPECT_EQ(db().scalar(u"SELECT hragend FROM t_ligcli ORDER BY autocod DESC"_s).toString(), c.gravado);
    }
    const HorariosDoDia dia = LigacoesDoCliente::Horarios(db(), u"JOAO"_s, QDate(2026, 5, 5), contexto.Relogio().now());
    EXPECT_EQ(dia.sugestao, u"17:30"_s) << "after the latest, 17:00";
    for (const auto &c : casos)
        EXPECT_FALSE(dia.livres.contains(c.gravado)) << c.gravado.toStdString();

    const int linhas = contar(u"SELECT COUNT(*) FROM t_ligcli"_s);
    for (const QString &nenhum : {u"abc"_s, u"25:00"_s, u"14:3"_s, u"14-30"_s}) {
        SCOPED_TRACE(nenhum.toStdString());
        TF_LigaCli log(contexto);
        abrirDoSuporte(log);
        log.ckResolvido->setChecked(true);
        digitar(log, nenhum);
        log.edFone1->setText(u"3111-"_s + QString::number(nenhum.size()));
        QTest::keyClicks(log.edContato, u"maria"_s);
        caixas.clear();
        log.BitBtn2->click();
        EXPECT_EQ(caixas.texts(), QStringList{LigacoesDoCliente::HorarioInvalido()});
        EXPECT_TRUE(log.isVisible());
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), linhas) << "no line of no time";
        EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 10"_s).toString(),
                  u"3111-"_s + QString::number(nenhum.size()))
            << "the corrected phone is kept though the contact is refused";
        EXPECT_TRUE(log.focusWidget() == log.cbHorario || log.focusWidget() == log.cbHorario->lineEdit());
        log.cbHorario->hidePopup();
    }
    EXPECT_EQ(LigacoesDoCliente::HorarioInvalido(),
              u"Horário inválido: informe a hora no formato HH:MM (por exemplo 14:30)."_s);
}

// The customer's billing address and phones are shown whole, though the
// customer register keeps them longer than the log's boxes take typed, and
// every save, refused or not, writes them back whole; what is typed is
// still held to the box.
TEST_P(SeguimentoScreenTest, ACustomersLongerAddressIsShownAndSavedWhole)
{
    const QString endereco = u"AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 1500 - BLOCO B"_s;
    const QString bairro = u"JARDIM DAS ACACIAS AMARELAS DO SUL"_s;
    const QString cidade = u"SAO JOSE DOS CAMPOS DO NORTE NOVO"_s;
    const QString ddd = u"(0XX11)"_s;
    db().command(u"UPDATE t_cli SET endcob = ?, baicob = ?, cidcob = ?, dddcli = ? WHERE cdcli = 10 AND cdemp = 1"_s,
                 {endereco, bairro, cidade, ddd});
    const auto gravado = [this] {
        QSqlQuery q = db().exec(u"SELECT endcob, baicob, cidcob, dddcli FROM t_cli WHERE cdcli = 10 AND cdemp = 1"_s);
        return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                      q.value(3).toString()}
                        : QStringList{};
    };
    const QStringList inteiro{endereco, bairro, cidade, ddd};
    TF_LigaCli log(contexto);
    abrirDoSuporte(log);
    const auto mostrado = [&log] {
        return QStringList{log.edEndereco->text(), log.edBairro->text(), log.edCidade->text(), log.edDdd->text()};
    };
    EXPECT_EQ(mostrado(), inteiro);
    log.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informar com quem você tratou este assunto."_s});
    EXPECT_EQ(gravado(), inteiro) << "a refused contact";
    log.BitBtn1->click();
    EXPECT_EQ(mostrado(), inteiro) << "after Novo";
    QTest::keyClicks(log.edContato, u"maria"_s);
    log.BitBtn2->click();
    EXPECT_EQ(log.result(), QDialog::Accepted);
    EXPECT_EQ(gravado(), inteiro) << "a saved contact";

    TF_LigaCli outro(contexto);
    outro.cdcli = u"11"_s;
    outro.empcli = u"1"_s;
    outro.sistema = u"SUPORTE"_s;
    abrir(outro);
    QTest::keyClicks(outro.edEndereco, QString(45, u'R'));
    QTest::keyClicks(outro.edBairro, QString(35, u'B'));
    EXPECT_EQ(outro.edEndereco->text(), QString(40, u'R'));
    EXPECT_EQ(outro.edBairro->text(), QString(30, u'B'));
}

// A window opening over the log (a message, the reasons register) is not
// leaving the box the attendant is in: the box's exit does not run.
TEST_P(SeguimentoScreenTest, AWindowOverTheLogIsNotLeavingItsBoxes)
{
    TF_LigaCli log(contexto);
    log.cdcli = u"10"_s;
    log.empcli = u"1"_s;
    log.sistema = u"SUPORTE"_s;
    abrir(log);
    QApplication::setActiveWindow(&log);
    // The focus put in the box (the exits of the box left run first), then
    // `antes`, then a window over the log.
    const auto em = [&](QWidget *caixa, const std::function<void()> &antes = {}) {
        for (int i = 0; i < 2; ++i) {
            caixa->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            log.cbHorario->hidePopup();
        }
        if (antes)
            antes();
        caixas.clear();
        janelaPorCima(log);
        log.cbHorario->hidePopup();
    };

    em(log.ckResolvido);
    EXPECT_FALSE(log.rbPorNos->isChecked()) << "no return type chosen";
    EXPECT_EQ(log.focusWidget(), log.ckResolvido);

    em(log.cbHorario, [&log] { log.cbHorario->setEditText(u"09:00"_s); });
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    em(log.dtRetorno, [&log] {
        log.cbHorario->clear();
        log.cbHorario->setEditText(u"13:30"_s);
    });
    EXPECT_EQ(log.cbHorario->currentText(), u"13:30"_s) << "no time suggested";
    EXPECT_EQ(log.cbHorario->count(), 0) << "no free times listed";
    EXPECT_EQ(log.focusWidget(), static_cast<QWidget *>(log.dtRetorno));

    em(log.cbOperador, [&log] { log.cbOperador->setEditText(u"JOAO"_s); });
    EXPECT_TRUE(log.focusWidget() == log.cbOperador || log.focusWidget() == log.cbOperador->lineEdit())
        << "not sent on to the return day: " << log.focusWidget()->objectName().toStdString();
}

// Entering the operator box lists the technicians the logged user may hand
// the follow-up to: every active one with "Visualizar Todas as Tarefas
// Agendadas", those of the user's sector with "Gerenciar Agenda de Todos do
// Mesmo Setor", else the user's own (by user or by operator name).
TEST_P(SeguimentoScreenTest, TheOperatorsListFollowsTheUsersRights)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (2, 'PEDRO', 'S'), (3, 'ZECA', 'S'), "
                 "(4, 'LUIS', 'N')"_s);
    db().command(u"INSERT INTO t_users (cdusu, setor, codtec) VALUES ('ANA', 'SUPORTE', 2), ('BIA', 'SUPORTE', 3), "
                 "('CAIO', 'VENDAS', 1), ('DIDI', 'SUPORTE', 4)"_s);
    contexto.sessao.setor = u"SUPORTE"_s;
    contexto.sessao.operador = u"JOAO"_s;
    struct Caso
    {
        const char *nome;
        QStringList direitos, operadores;
    };
    const Caso casos[] = {
        {"every one", {u"Visualizartodasastarefasagendadas1"_s}, {u""_s, u"JOAO"_s, u"PEDRO"_s, u"ZECA"_s}},
        {"the sector's", {u"GerenciarAgendadeTodosdoMesmoSetor1"_s}, {u""_s, u"PEDRO"_s, u"ZECA"_s}},
        {"the user's own", {}, {u""_s, u"JOAO"_s, u"PEDRO"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, c.direitos);
        TF_LigaCli log(contexto);
        abrirNoOperador(log);
        QStringList operadores;
        for (int i = 0; i < log.cbOperador->count(); ++i)
            operadores << log.cbOperador->itemText(i);
        EXPECT_EQ(operadores, c.operadores);
        EXPECT_EQ(log.cbOperador->currentText(), QString());
    }
}

TEST_P(SeguimentoScreenTest, BrowsingTheLogEndsTheContactUnsaved)
{
    linha(u"2026-05-01 00:00:00"_s, u"A"_s);
    TF_LigaCli log(contexto);
    log.cdcli = u"10"_s;
    log.empcli = u"1"_s;
    log.sistema = u"SUPORTE"_s;
    abrir(log);
    log.grade->setCurrentCell(0, 0);
    QTest::keyClicks(log.edContato, u"maria"_s);
    log.edEndereco->setText(u"RUA DO NOVO ENDERECO"_s);
    log.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não é possível salvar contatos. Clique em novo para fazer outro contato!"_s});
    EXPECT_EQ(log.focusWidget(), log.BitBtn1) << "the focus on Novo";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT endcob FROM t_cli WHERE cdcli = 10"_s).toString(), u"RUA DO NOVO ENDERECO"_s)
        << "the corrected address is kept though the contact is refused";
    EXPECT_TRUE(log.isVisible());
    log.BitBtn1->click();
    QTest::keyClicks(log.edContato, u"maria"_s);
    log.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 2);
}

// A line chosen in the log shows its operator, from the first line chosen
// on (that choice ends the contact being typed), unless the agenda
// continues a line (Tag 1): then the operator it preset stays.
TEST_P(SeguimentoScreenTest, ALineChosenInTheLogShowsItsOperator)
{
    linha(u"2026-05-01 00:00:00"_s, u"A"_s, u"LIGAR"_s, u"2026-05-02 08:00:00"_s);
    const int pedro = linha(u"2026-05-01 00:00:00"_s, u"A"_s, u"LIGAR"_s, u"2026-05-03 08:00:00"_s);
    db().command(u"UPDATE t_ligcli SET operador = 'PEDRO' WHERE autocod = ?"_s, {pedro});
    const struct
    {
        int tag;
        QStringList mostrados; // after the second line is chosen, then the first
    } casos[]{{0, {u"PEDRO"_s, u"JOAO"_s}}, {1, {u"ZECA"_s, u"ZECA"_s}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tag);
        TF_LigaCli log(contexto);
        log.Tag = c.tag;
        if (c.tag == 1) {
            log.cbMotivo->addItem(u"002 - MANUTENCAO"_s);
            log.cbOperador->addItem(u"ZECA"_s);
        }
        abrirDoSuporte(log);
        ASSERT_EQ(log.grade->rowCount(), 2);
        QStringList mostrados;
        for (int r : {1, 0}) {
            log.grade->setCurrentCell(r, 0);
            mostrados << log.cbOperador->currentText();
            EXPECT_FALSE(log.novoContato());
        }
        EXPECT_EQ(mostrados, c.mostrados);
    }
}

// Tab and Shift+Tab pass through the log's grid as through any box, on
// to the next control, and the contact being typed goes on; only a line
// chosen in the grid (Down) ends it.
TEST_P(SeguimentoScreenTest, TabPassesThroughTheLogWithoutEndingTheContact)
{
    const int antiga = linha(u"2026-05-01 00:00:00"_s, u"A"_s);
    using Caixa = std::function<QWidget *(TF_LigaCli &)>;
    const struct
    {
        const char *nome;
        Caixa inicio;
        QList<Qt::Key> teclas;
        Caixa fim;
        bool terminado;
    } casos[]{
        {"Tab from Fone 3", [](TF_LigaCli &l) { return l.edFone3; }, {Qt::Key_Tab, Qt::Key_Tab},
         [](TF_LigaCli &l) { return l.cbMotivo; }, false},
        {"Shift+Tab from the reason", [](TF_LigaCli &l) { return l.cbMotivo; }, {Qt::Key_Backtab, Qt::Key_Backtab},
         [](TF_LigaCli &l) { return l.edFone3; }, false},
        {"Down in the grid", [](TF_LigaCli &l) { return l.cbMotivo; }, {Qt::Key_Backtab, Qt::Key_Down},
         [](TF_LigaCli &l) { return l.grade; }, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.clear();
        const int antes = contar(u"SELECT COUNT(*) FROM t_ligcli"_s);
        TF_LigaCli log(contexto);
        abrirDoSuporte(log);
        QApplication::setActiveWindow(&log);
        c.inicio(log)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        for (int i = 0; i < c.teclas.size(); ++i) {
            QTest::keyClick(log.focusWidget(), c.teclas.at(i));
            QCoreApplication::processEvents();
            if (i == 0) {
                EXPECT_EQ(log.focusWidget(), static_cast<QWidget *>(log.grade)) << "the grid is on the way";
            }
        }
        EXPECT_EQ(log.focusWidget(), c.fim(log)) << log.focusWidget()->objectName().toStdString();
        EXPECT_EQ(log.novoContato(), !c.terminado);
        QTest::keyClicks(log.edContato, u"maria"_s);
        log.BitBtn2->click();
        if (c.terminado) {
            EXPECT_EQ(caixas.texts(),
                      QStringList{u"Não é possível salvar contatos. Clique em novo para fazer outro contato!"_s});
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), antes);
        } else {
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
            EXPECT_EQ(log.result(), int(QDialog::Accepted));
            EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_ligcli WHERE contato = 'MARIA' AND autocod <> ?"_s, {antiga})
                          .toInt(),
                      1);
            db().command(u"DELETE FROM t_ligcli WHERE autocod <> ?"_s, {antiga});
        }
    }
}

TEST_P(SeguimentoScreenTest, TheAgendaListsMarksAndColours)
{
    const int hoje = linha(u"2026-05-04 00:00:00"_s, u""_s);
    const int atrasada = linha(u"2026-04-28 00:00:00"_s, u"A"_s, u"LIGAR"_s, u"2026-04-25 08:00:00"_s);
    linha(u"2026-05-04 00:00:00"_s, u"R"_s);
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    ASSERT_EQ(a.modelo().rowCount(), 1) << "open lines due today";
    EXPECT_EQ(a.modelo().Linha(0)->autocod, hoje);
    EXPECT_EQ(a.Memo1->toPlainText(), u"LIGAR\nVER FILTRO"_s);
    EXPECT_EQ(a.lbAtendimentos->text(), u"1"_s);

    a.ini->setText(u"01/04/2026"_s);
    a.cbst->setCurrentText(QString());
    a.BitBtn1->click();
    ASSERT_EQ(a.modelo().rowCount(), 3);
    EXPECT_EQ(a.lbResolvidos->text(), u"1"_s);
    EXPECT_EQ(a.lbPendentes->text(), u"2"_s);
    const LinhaDaAgenda *primeira = a.modelo().Linha(0);
    EXPECT_EQ(primeira->autocod, atrasada);
    EXPECT_EQ(a.modelo().CorDaLetra(0), QColor(Qt::red)) << "9 days late and open";
    // The grid's columns in their order, the late line read across them;
    // only the time is right-aligned.
    QStringList titulos, celulas;
    for (int c = 0; c < a.DBGrid1->model()->columnCount(); ++c) {
        titulos << a.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        celulas << a.DBGrid1->model()->index(0, c).data().toString();
        EXPECT_EQ(a.DBGrid1->model()->index(0, c).data(Qt::TextAlignmentRole).isValid(), c == 2) << c;
    }
    EXPECT_EQ(titulos, (QStringList{u"TP"_s, u"Data"_s, u"Hora"_s, u"Dias"_s, u"O.S."_s, u"ROTA"_s, u"Cliente"_s,
                                    u"Bairro"_s, u"Usuário"_s, u"Operador"_s, u"DDD"_s, u"Fone"_s, u"ST"_s,
                                    u"Contato"_s, u"FAX"_s, u"e-Mail"_s, u"Sistema"_s, u"Lançamento"_s}));
    EXPECT_EQ(celulas, (QStringList{u"N"_s, u"28/04/2026"_s, u"09:00"_s, u"9"_s, u""_s, u""_s, u"MARIA DA SILVA"_s,
                                    u"CENTRO"_s, u"ANA"_s, u"JOAO"_s, u""_s, u"3222-1111"_s, u"A"_s, u"MARIA"_s, u""_s,
                                    u""_s, u"SUPORTE"_s, u"25/04/2026"_s}));
    EXPECT_EQ(a.DBGrid1->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(a.modelo().Fundo(0), QColor(239, 239, 239)) << "the first line computed gets stripe 2";
    EXPECT_EQ(a.modelo().index(2, 0).data(Qt::FontRole).value<QFont>().bold(), true);

    a.DBGrid1->setFocus();
    a.DBGrid1->setCurrentIndex(a.modelo().index(0, 0));
    QTest::keyClick(a.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(a.lbEscolhidos->text(), u"1"_s);
    EXPECT_EQ(a.DBGrid1->currentIndex().row(), 1) << "the mark moves to the next line";
    EXPECT_EQ(a.modelo().CorDaLetra(0), QColor(Qt::blue));
    QTest::keyClick(a.DBGrid1, Qt::Key_F6);
    EXPECT_EQ(a.Label10->text(), u"F6 - Mudar para os chamados"_s);

    // The marked lines go to the route screen.
    modais.expect([](QWidget *w) {
        auto *rota = qobject_cast<TF_RotaTecnica *>(w);
        ASSERT_TRUE(rota);
        EXPECT_EQ(rota->Linhas().size(), 1);
        rota->reject();
    });
    a.SpeedButton1->click();
    // A double click marks as space does, and goes on too.
    const QModelIndex segunda = a.modelo().index(1, 0);
    QTest::mouseClick(a.DBGrid1->viewport(), Qt::LeftButton, {}, a.DBGrid1->visualRect(segunda).center());
    QTest::mouseDClick(a.DBGrid1->viewport(), Qt::LeftButton, {}, a.DBGrid1->visualRect(segunda).center());
    EXPECT_EQ(a.lbEscolhidos->text(), u"2"_s);
    EXPECT_EQ(a.DBGrid1->currentIndex().row(), 2) << "the double click moves to the next line";
    EXPECT_EQ(a.modelo().CorDaLetra(1), QColor(Qt::blue));
    a.BitBtn1->click();
    EXPECT_EQ(a.lbEscolhidos->text(), u"0"_s);
    EXPECT_EQ(a.modelo().Marcadas(), 0) << "a new query clears the marks";

    QStringList abertos;
    a.AbrirArquivo = [&abertos](const QString &arquivo) {
        abertos << arquivo;
        return true;
    };
    a.BitBtn3->click();
    ASSERT_EQ(abertos, QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    EXPECT_GT(QFileInfo(abertos.first()).size(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The agenda in the theme's colours: the form's background around the
// outer panel in the secondary colour, the grid's titles styled, and the
// selected line navy with white letters.
// The agenda lists what the logged user's rights reach: every line with
// "Visualizar Todas as Tarefas Agendadas", the sector's users' with the
// sector's right, otherwise the user's own lines and those of his operator
// name.
TEST_P(SeguimentoScreenTest, TheAgendaListsWhatTheUsersRightsReach)
{
    db().command(u"INSERT INTO t_users (cdusu, setor) VALUES ('ANA', 'SUPORTE'), ('ZE', 'SUPORTE'), ('LIA', 'VENDAS')"_s);
    const int daAna = linha(u"2026-05-04 00:00:00"_s, u"A"_s);
    const auto outra = [&](const QString &usuario, const QString &operador) {
        const int k = linha(u"2026-05-04 00:00:00"_s, u"A"_s);
        db().command(u"UPDATE t_ligcli SET usuario = ?, operador = ? WHERE autocod = ?"_s, {usuario, operador, k});
        return k;
    };
    const int doZe = outra(u"ZE"_s, u"PEDRO"_s);
    const int daLia = outra(u"LIA"_s, u"PEDRO"_s);
    const int paraAna = outra(u"LIA"_s, u"ANA MARIA"_s);
    contexto.sessao.setor = u"SUPORTE"_s;
    contexto.sessao.operador = u"ANA MARIA"_s;
    struct Caso
    {
        const char *regra;
        QStringList direitos;
        QList<int> linhas;
    };
    for (const Caso &c : {Caso{"every line", {u"Visualizartodasastarefasagendadas1"_s}, {daAna, doZe, daLia, paraAna}},
                          Caso{"the sector's users", {u"GerenciarAgendadeTodosdoMesmoSetor1"_s}, {daAna, doZe}},
                          Caso{"her own and her operator's", {}, {daAna, paraAna}}}) {
        SCOPED_TRACE(c.regra);
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, c.direitos);
        Tf_ConsAgendamento a(contexto);
        abrir(a);
        QList<int> vistas;
        for (int i = 0; i < a.modelo().rowCount(); ++i)
            vistas << a.modelo().Linha(i)->autocod;
        std::sort(vistas.begin(), vistas.end());
        EXPECT_EQ(vistas, c.linhas);
    }
}

TEST_P(SeguimentoScreenTest, TheAgendaIsInTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(0x10, 0x20, 0x30);
    contexto.estilo.SecondaryColor = QColor(0x40, 0x50, 0x60);
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    EXPECT_EQ(a.palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    auto *externo = a.findChild<QFrame *>(u"pnlExterno"_s);
    ASSERT_TRUE(externo);
    EXPECT_EQ(externo->palette().color(QPalette::Window), QColor(0x40, 0x50, 0x60));
    EXPECT_TRUE(externo->isAncestorOf(a.DBGrid1) && externo->isAncestorOf(a.cdcli) && externo->isAncestorOf(a.BitBtn2));
    EXPECT_EQ(a.DBGrid1->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(a.DBGrid1->palette().color(g, QPalette::Highlight), QColor(0x00, 0x00, 0x80));
        EXPECT_EQ(a.DBGrid1->palette().color(g, QPalette::HighlightedText), QColor(Qt::white));
    }
}

// "Imprimir" writes the list as "Relatorio.pdf" in the program's folder, in
// place of an older one, and opens it with the desktop's viewer; a viewer
// that cannot start leaves the file and says where it is.
TEST_P(SeguimentoScreenTest, ThePrintedAgendaIsRelatorioPdfInTheProgramsFolder)
{
    // Entered on the 1st, to be called back today: the two dates differ.
    linha(u"2026-05-04 00:00:00"_s, u"A"_s, u"LIGAR;;TROCAR FILTRO"_s, u"2026-05-01 08:00:00"_s);
    const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
    {
        QFile velho(arquivo);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo");
    }
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    ASSERT_EQ(a.modelo().rowCount(), 1);
    QStringList abertos;
    a.AbrirArquivo = [&abertos](const QString &f) {
        abertos << f;
        return true;
    };
    caixas.clear();
    a.BitBtn3->click();
    EXPECT_EQ(abertos, QStringList{arquivo});
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "written to the file, not previewed";
    const QString texto = TextoDoPdf(arquivo);
    const QString periodo = u"PERÍODO DE : "_s + a.ini->text() + u" - "_s + a.fin->text();
    for (const QString &esperado : {u"RELATÓRIO DE CHAMADAS"_s, periodo, u"04/05/2026"_s, u"MARIA"_s,
                                    u"TROCAR FILTRO"_s, u"Atendidos: 1"_s, u"Pendentes: 1"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // The column titles; the fifth, "OPERADOR", stands over the line's origin.
    for (const QString &titulo : {u"DATA"_s, u"RETORNO"_s, u"TP"_s, u"USUÁRIO"_s, u"OPERADOR"_s, u"CLIENTE"_s,
                                  u"CONTATO"_s, u"SUPORTE"_s})
        EXPECT_TRUE(texto.contains(titulo)) << titulo.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"SISTEMA"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"antigo"_s));
    // The line read whole: its fields in the titles' order, then the
    // operator and the notes under it, and all three counts in the footer.
    const QString corrido = texto.simplified();
    for (const QString &esperado : {u"DATA RETORNO TP USUÁRIO OPERADOR CLIENTE CONTATO"_s,
                                    u"01/05/2026 04/05/2026 N ANA SUPORTE MARIA DA SILVA MARIA"_s,
                                    u"Operador: JOAO"_s, u"Obs: LIGAR TROCAR FILTRO"_s, u"Resolvidos: 0"_s})
        EXPECT_TRUE(corrido.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();

    // The header's picture is the logged company's logo file, when it is
    // there: none for the file named in the theme, none for a company's
    // file that is missing.
    const auto imagens = [&arquivo] {
        return programOutput(u"pdfimages"_s, {u"-list"_s, arquivo}).trimmed().split(u'\n').size() - 2;
    };
    EXPECT_EQ(imagens(), 0);
    const QString logo = VendrixHome::file(u"logo-da-loja.png"_s);
    QImage figura(16, 16, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(logo));
    contexto.estilo.LogoImage = logo;
    a.BitBtn3->click();
    EXPECT_EQ(imagens(), 0) << "the theme's logo is not the company's";
    contexto.estilo.LogoImage.clear();
    for (const auto &[nome, esperadas] : {std::pair{logo, 1}, std::pair{logo + u".nao"_s, 0}}) {
        contexto.empresa.SetLOCALLOGO(nome);
        a.BitBtn3->click();
        EXPECT_EQ(imagens(), esperadas) << nome.toStdString();
    }

    a.AbrirArquivo = [](const QString &) { return false; };
    caixas.clear();
    a.BitBtn3->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(arquivo)) << caixas.texts().first().toStdString();
    EXPECT_TRUE(QFile::exists(arquivo));
}

// Rescheduling needs a customer: typed in the filter or the selected
// line's; with neither the agenda says so and waits in the customer box.
TEST_P(SeguimentoScreenTest, ReschedulingWithoutACustomerAsksForOne)
{
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    ASSERT_EQ(a.modelo().rowCount(), 0);
    caixas.clear();
    a.SpeedButton3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Por Favor informe um Cliente para o Agendamento!"_s});
    EXPECT_TRUE(a.cdcli->hasFocus());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no contact log opened";
}

// F4 in every filter box reschedules (here: asks for a customer, as the
// button does); F2 in every filter box and in the notes is the customer
// lookup. "Por Nome Fantasia" shows the trade name and runs the query.
TEST_P(SeguimentoScreenTest, F4ReschedulesAndF2LooksUpFromEveryFilterBox)
{
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    ASSERT_EQ(a.modelo().rowCount(), 0);
    const QList<QWidget *> caixasDoFiltro{a.ini,     a.fin,     a.cdcli,   a.CBUSU,     a.cboper,
                                          a.ComboBox1, a.cbst,  a.cbbairro, a.cbcidade, a.cbzona,
                                          a.cbrota,  a.cbTecnico, a.cbsistema, a.Edatendimento};
    for (QWidget *w : caixasDoFiltro) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->setFocus();
        QWidget *alvo = a.focusWidget();
        caixas.clear();
        QTest::keyClick(alvo, Qt::Key_F4);
        EXPECT_EQ(caixas.texts(), QStringList{u"Por Favor informe um Cliente para o Agendamento!"_s});
        dialogos.consultas.clear();
        dialogos.resposta.clear();
        w->setFocus();
        QTest::keyClick(a.focusWidget(), Qt::Key_F2);
        EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s});
    }
    dialogos.consultas.clear();
    a.Memo1->setFocus();
    QTest::keyClick(a.Memo1, Qt::Key_F2);
    EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s}) << "F2 in the notes";
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no contact log opened";

    db().command(u"UPDATE t_cli SET fantcli = 'LOJA DA MARIA' WHERE cdcli = 10"_s);
    linha(u"2026-05-04 00:00:00"_s, u"A"_s);
    a.BitBtn1->click();
    ASSERT_EQ(a.modelo().rowCount(), 1);
    EXPECT_EQ(a.modelo().index(0, 6).data().toString(), u"MARIA DA SILVA"_s);
    a.ckFantasia->setChecked(true);
    ASSERT_EQ(a.modelo().rowCount(), 1);
    EXPECT_EQ(a.modelo().index(0, 6).data().toString(), u"LOJA DA MARIA"_s) << "ticking runs the query again";
}

// A customer code that matches no customer, after the lookup found none
// to choose, is said and the box keeps the focus.
TEST_P(SeguimentoScreenTest, AnUnknownCustomerCodeIsSaid)
{
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    caixas.clear();
    a.cdcli->setFocus();
    QTest::keyClicks(a.cdcli, u"999"_s);
    QTest::keyClick(a.cdcli, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
    EXPECT_TRUE(a.cdcli->hasFocus());
    EXPECT_EQ(a.windowTitle(), u"Agendamentos de Clientes (Follow up)"_s);
}

// The customer box, and the attendance box, check the code when the
// attendant leaves them, not when a window (a lookup, the contact log, a
// message) opens over them.
TEST_P(SeguimentoScreenTest, AWindowOverTheCustomerBoxIsNotLeavingIt)
{
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    QApplication::setActiveWindow(&a);
    for (QLineEdit *caixa : {a.cdcli, a.Edatendimento}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        a.cdcli->clear();
        caixa->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        a.cdcli->setText(u"999"_s);
        QTest::keyClicks(caixa, u"1"_s);
        caixas.clear();
        dialogos.consultas.clear();
        janelaPorCima(a);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(dialogos.consultas.isEmpty()) << "no lookup while another window opens";
        EXPECT_EQ(a.focusWidget(), caixa);
        // Leaving it does check the code.
        QTest::keyClick(caixa, Qt::Key_Tab);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
        EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s});
    }
}

// Leaving the customer box finds the customer by code, or by phone when
// the company looks customers up by phone (the text without its first
// character and its dashes, part of the customer's phone without dashes):
// one found is put in the box and named in the caption; several open the
// lookup, whose choice stays in the box.
TEST_P(SeguimentoScreenTest, TheCustomerBoxFindsByCodeOrByPhone)
{
    struct Caso
    {
        const char *nome;
        QString fone, digitado, escolhido;
        QStringList consultas;
        QString caixa, titulo;
        bool ficaNaCaixa;
        Qt::Key tecla = Qt::Key_Tab; // how the box is left
    };
    const QString titulo = u"Agendamentos de Clientes (Follow up)"_s;
    const Caso casos[] = {
        {"by code", u"N"_s, u"10"_s, {}, {}, u"10"_s, titulo + u"  MARIA DA SILVA Fone: 3222-1111"_s, false},
        {"by code, left by Enter", u"N"_s, u"10"_s, {}, {}, u"10"_s, titulo + u"  MARIA DA SILVA Fone: 3222-1111"_s,
         false, Qt::Key_Return},
        {"a long code without phone lookup", u"N"_s, u"93222-2222"_s, {}, {u"t_cli"_s}, u"93222-2222"_s, titulo, true},
        {"by phone, one customer", u"S"_s, u"93222-2222"_s, {}, {}, u"11"_s, titulo + u"  JOSE PEREIRA Fone: 3222-2222"_s,
         false},
        {"by phone, two customers", u"S"_s, u"9-3222-"_s, u"11"_s, {u"t_cli"_s}, u"11"_s, titulo, true},
        {"a short text is a code", u"S"_s, u"11"_s, {}, {}, u"11"_s, titulo + u"  JOSE PEREIRA Fone: 3222-2222"_s, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.empresa.SetCONSULTARFONE(c.fone);
        Tf_ConsAgendamento a(contexto);
        abrir(a);
        QApplication::setActiveWindow(&a);
        a.cdcli->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(a.cdcli, c.digitado);
        dialogos.consultas.clear();
        dialogos.pedidos.clear();
        dialogos.resposta = c.escolhido;
        caixas.clear();
        QTest::keyClick(a.cdcli, c.tecla);
        EXPECT_EQ(dialogos.consultas, c.consultas);
        if (c.fone == u"S"_s && !c.consultas.isEmpty()) {
            const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
            EXPECT_EQ(p.textoInicial, c.digitado);
            ASSERT_EQ(p.filtros.size(), 1);
            EXPECT_EQ(p.filtros.first().coluna, u"fonecli"_s);
            EXPECT_EQ(p.filtros.first().valor.toStringList(), (QStringList{u"3222-1111"_s, u"3222-2222"_s}))
                << "the stored phones that hold the digits";
        }
        EXPECT_EQ(a.cdcli->text(), c.caixa);
        EXPECT_EQ(a.windowTitle(), c.titulo);
        EXPECT_EQ(a.focusWidget() == a.cdcli, c.ficaNaCaixa);
        if (!c.ficaNaCaixa) {
            EXPECT_TRUE(a.focusWidget() == a.CBUSU || a.CBUSU->isAncestorOf(a.focusWidget()))
                << "on to the user box, not " << a.focusWidget()->objectName().toStdString();
        }
        EXPECT_EQ(caixas.texts(), c.ficaNaCaixa && c.escolhido.isEmpty() ? QStringList{u"Cliente não encontrado!"_s}
                                                                          : QStringList{});
    }
}

// A customer chosen in the phone lookup, or with F2, is remembered with his
// own company: leaving the box afterwards finds him without the lookup
// opening again, for one of another company than "Empresa Cad:" and for
// one of Empresa Cad chosen after him.
TEST_P(SeguimentoScreenTest, ACustomerChosenInALookupKeepsHisCompany)
{
    clienteDaFilial();
    db().command(u"UPDATE t_cli SET fonecli = '3000-0003' WHERE cdcli = 11"_s);
    contexto.empresa.SetCONSULTARFONE(u"S"_s);
    Tf_ConsAgendamento a(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirNaEmpresaCad1(a));
    struct Caso
    {
        const char *nome;
        QString digitado;
        Qt::Key tecla; // how the lookup opens
        QString escolhido, cliente;
    };
    const Caso casos[] = {
        {"two customers by phone, one of another company chosen", u"93000-000"_s, Qt::Key_Tab, u"20"_s,
         u"ANTONIO DA FILIAL"_s},
        {"with F2, one of Empresa Cad chosen after him", QString(), Qt::Key_F2, u"10"_s, u"MARIA DA SILVA"_s},
    };
    caixas.clear();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        a.cdcli->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(a.cdcli, c.digitado);
        dialogos.consultas.clear();
        dialogos.resposta = c.escolhido;
        QTest::keyClick(a.cdcli, c.tecla);
        ASSERT_EQ(dialogos.consultas, QStringList{u"t_cli"_s});
        ASSERT_EQ(a.cdcli->text(), c.escolhido);
        ASSERT_EQ(a.focusWidget(), a.cdcli);
        dialogos.consultas.clear();
        dialogos.resposta.clear();
        QTest::keyClick(a.cdcli, Qt::Key_Tab);
        EXPECT_TRUE(dialogos.consultas.isEmpty()) << "the chosen customer's company was remembered";
        EXPECT_TRUE(a.windowTitle().contains(c.cliente)) << a.windowTitle().toStdString();
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A phone typed with or without its dash that several customers share opens
// the lookup over those customers: run through the program's own search,
// it lists each of them (their phones stored with a dash) and no other.
TEST_P(SeguimentoScreenTest, ThePhoneLookupListsTheCustomersOfThePhone)
{
    clienteDaFilial();
    db().command(u"UPDATE t_cli SET fonecli = '3000-0003' WHERE cdcli = 11"_s);
    contexto.empresa.SetCONSULTARFONE(u"S"_s);
    for (const QString &digitado : {u"93000000"_s, u"93000-000"_s}) {
        SCOPED_TRACE(digitado.toStdString());
        Tf_ConsAgendamento a(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirNaEmpresaCad1(a));
        a.cdcli->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(a.cdcli, digitado);
        dialogos.consultas.clear();
        dialogos.pedidos.clear();
        dialogos.resposta.clear();
        QTest::keyClick(a.cdcli, Qt::Key_Tab);
        ASSERT_FALSE(dialogos.pedidos.isEmpty());
        shell::PesquisaDaConsulta pesquisa(db(), dialogos.pedidos.first(), 1);
        pesquisa.Pesquisar(QString());
        QStringList listados;
        for (int i = 0; i < pesquisa.QuantidadeDeLinhas(); ++i)
            listados << pesquisa.Valor(i, u"cdcli"_s).toString().trimmed() + u'/'
                            + pesquisa.Valor(i, u"cdemp"_s).toString().trimmed();
        listados.sort();
        EXPECT_EQ(listados, (QStringList{u"11/1"_s, u"20/2"_s}));
    }
}

// The company found for a customer of another company than "Empresa Cad:"
// is that customer's only: a code typed after it is read, and rescheduled,
// under "Empresa Cad:" again.
TEST_P(SeguimentoScreenTest, ACodeTypedAfterAnotherCompanysCustomerIsOfEmpresaCad)
{
    clienteDaFilial();
    Tf_ConsAgendamento a(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirNaEmpresaCad1(a));
    a.cdcli->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(a.cdcli, u"20"_s);
    QTest::keyClick(a.cdcli, Qt::Key_Tab);
    EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s}) << "not of Empresa Cad: the lookup is offered";
    EXPECT_TRUE(a.windowTitle().contains(u"ANTONIO DA FILIAL"_s)) << a.windowTitle().toStdString();

    dialogos.consultas.clear();
    a.cdcli->setFocus(Qt::TabFocusReason);
    a.cdcli->selectAll();
    QTest::keyClicks(a.cdcli, u"11"_s);
    QTest::keyClick(a.cdcli, Qt::Key_Tab);
    EXPECT_TRUE(dialogos.consultas.isEmpty()) << "a customer of Empresa Cad needs no lookup";
    EXPECT_TRUE(a.windowTitle().contains(u"JOSE PEREIRA"_s)) << a.windowTitle().toStdString();
    a.cdcli->setFocus(Qt::TabFocusReason);
    a.cdcli->selectAll();
    QTest::keyClicks(a.cdcli, u"20"_s);
    QTest::keyClick(a.cdcli, Qt::Key_Tab);
    a.cdcli->setFocus(Qt::TabFocusReason);
    a.cdcli->selectAll();
    QTest::keyClicks(a.cdcli, u"10"_s);
    QString empcli, nome;
    modais.expect([&](QWidget *w) {
        auto *log = qobject_cast<TF_LigaCli *>(w);
        ASSERT_TRUE(log) << w->metaObject()->className();
        empcli = log->empcli;
        nome = log->edNome->text();
        log->reject();
    });
    QTest::keyClick(a.cdcli, Qt::Key_F4);
    EXPECT_EQ(empcli, u"1"_s) << "the code typed, not the company of the customer before";
    EXPECT_EQ(nome, u"MARIA DA SILVA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F4 right after typing a code, without leaving the box, reschedules for
// the customer of that code: one of another company than "Empresa Cad:" in
// his own record; a code that is no customer's (a "." typed in it, or
// none registered) is said, and no contact is opened for nobody.
TEST_P(SeguimentoScreenTest, F4AfterATypedCodeOpensTheLogOnlyForACustomer)
{
    clienteDaFilial();
    Tf_ConsAgendamento a(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirNaEmpresaCad1(a));
    for (const QString &codigo : {u"10."_s, u"99"_s}) {
        SCOPED_TRACE(codigo.toStdString());
        a.cdcli->setFocus(Qt::TabFocusReason);
        a.cdcli->selectAll();
        QTest::keyClicks(a.cdcli, codigo);
        caixas.clear();
        QTest::keyClick(a.cdcli, Qt::Key_F4);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
        EXPECT_EQ(a.focusWidget(), a.cdcli);
        EXPECT_EQ(modais.unexpectedCount(), 0) << "no contact log for no customer";
    }
    a.cdcli->selectAll();
    QTest::keyClicks(a.cdcli, u"20"_s);
    QString empcli, nome;
    salvarNoLog(u"antonio"_s, [&](TF_LigaCli *log) {
        empcli = log->empcli;
        nome = log->edNome->text();
    });
    caixas.clear();
    QTest::keyClick(a.cdcli, Qt::Key_F4);
    EXPECT_EQ(empcli, u"2"_s);
    EXPECT_EQ(nome, u"ANTONIO DA FILIAL"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE cdcli = 20 AND empcli = 2"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1) << "nothing stored for the codes refused";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter walks the filter boxes to "OK", and Enter on "OK" runs the query,
// as a click does.
TEST_P(SeguimentoScreenTest, EnterOnOkRunsTheQuery)
{
    const int atrasada = linha(u"2026-04-20 00:00:00"_s, u"A"_s);
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    QApplication::setActiveWindow(&a);
    ASSERT_EQ(a.modelo().rowCount(), 0);
    a.ini->setFocus(Qt::TabFocusReason);
    a.ini->selectAll();
    QTest::keyClicks(a.ini, u"01042026"_s);
    for (int i = 0; i < 20 && a.focusWidget() != a.BitBtn1; ++i)
        QTest::keyClick(a.focusWidget(), Qt::Key_Return);
    ASSERT_EQ(a.focusWidget(), a.BitBtn1);
    ASSERT_EQ(a.modelo().rowCount(), 0) << "walking the boxes runs no query";
    QTest::keyClick(a.BitBtn1, Qt::Key_Return);
    ASSERT_EQ(a.modelo().rowCount(), 1);
    EXPECT_EQ(a.modelo().Linha(0)->autocod, atrasada);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// "Emitir Ordem de Serviços" on an empty agenda still opens the order (the
// order screens' limit and the optical store's own screen decide what
// opens), tied to no follow-up.
TEST_P(SeguimentoScreenTest, AnOrderIsIssuedWithoutALineToo)
{
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    ASSERT_EQ(a.modelo().rowCount(), 0);
    a.SpeedButton6->click();
    EXPECT_EQ(contexto.pedidosDaAgenda, QStringList{u"0/0/0/0"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(SeguimentoScreenTest, RescheduleContinueCancelAndOrder)
{
    const int velha = linha(u"2026-05-04 00:00:00"_s, u"A"_s);
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    ASSERT_EQ(a.modelo().rowCount(), 1);

    // From the selected line: the new contact resolves it.
    salvarNoLog(u"maria"_s, [velha](TF_LigaCli *log) {
        EXPECT_EQ(log->autocod, QString::number(velha));
        EXPECT_EQ(log->sistema, u"SUPORTE"_s);
    });
    a.SpeedButton3->click();
    EXPECT_EQ(st(velha), u"R"_s);

    // With a customer typed in the filter no line is rescheduled.
    const int outra = linha(u"2026-05-04 00:00:00"_s, u"A"_s);
    a.BitBtn1->click();
    a.cdcli->setText(u"10"_s);
    salvarNoLog(u"maria"_s, [](TF_LigaCli *log) { EXPECT_TRUE(log->autocod.isEmpty()); });
    a.SpeedButton3->click();
    EXPECT_EQ(st(outra), u"A"_s);
    a.cdcli->clear();

    // Enter on a line continues it: its notes become the new subject.
    a.BitBtn1->click();
    a.SelecionarLinha(outra);
    salvarNoLog(u"jose"_s, [](TF_LigaCli *log) {
        EXPECT_EQ(log->Tag, 1);
        EXPECT_EQ(log->edAssunto->text(), u"LIGAR\nVER FILTRO"_s);
    });
    a.DBGrid1->setFocus();
    QTest::keyClick(a.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(st(outra), u"R"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE contato = 'JOSE'"_s), 1);

    // Cancel with a reason, then reactivate.
    const int terceira = linha(u"2026-05-04 00:00:00"_s, u"A"_s, u"LIGAR"_s);
    a.BitBtn1->click();
    a.SelecionarLinha(terceira);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Motivo do procedimento"_s);
        EXPECT_EQ(d->labelText(), u"Máximo 60 letras"_s);
        d->setTextValue(u"cliente viajou"_s);
        d->accept();
    });
    a.SpdBtCancelar->click();
    EXPECT_EQ(st(terceira), u"C"_s);
    EXPECT_TRUE(caixas.texts().contains(u"Procedimento realizado com sucesso!"_s));
    EXPECT_EQ(db().scalar(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {terceira}).toString(),
              u"LIGAR\r CANCELADO: CLIENTE VIAJOU;;"_s);

    // A resolved line cannot be cancelled.
    a.cbst->setCurrentText(u"R"_s);
    a.BitBtn1->click();
    a.SelecionarLinha(velha);
    caixas.clear();
    a.SpdBtCancelar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento com o status de \"Resolvido\" não pode ser alterado!!!"_s});

    // The order for the line goes to the main form.
    a.cbst->setCurrentText(u"C"_s);
    a.BitBtn1->click();
    a.SelecionarLinha(terceira);
    a.SpeedButton6->click();
    EXPECT_EQ(contexto.pedidosDaAgenda, QStringList{u"%1/1/10/1"_s.arg(terceira)});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter on a line of a customer of another company than "Empresa Cad:",
// with his code in the customer box, continues it in his own company: the
// log finds him, and the new line is stored where the agenda lists it.
TEST_P(SeguimentoScreenTest, ContinuingALineOfAnotherCompanysCustomerOpensHisOwnRecord)
{
    clienteDaFilial();
    const int linhaDele = db()
        .scalar(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, data, retorno, st, operador, hragend, assunto, usuario, "
                "sistema, motivo, tiporet, contato) VALUES (20, 2, 3, ?, ?, 'A', 'JOAO', '09:00', 'VER BOMBA', 'ANA', "
                "'SUPORTE', 2, 'N', 'ANTONIO') RETURNING autocod"_s,
                {u"2026-05-04 08:00:00"_s, u"2026-05-04 00:00:00"_s})
        .toInt();
    Tf_ConsAgendamento a(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirNaEmpresaCad1(a));
    a.cdcli->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(a.cdcli, u"20"_s);
    QTest::keyClick(a.cdcli, Qt::Key_Tab);
    a.BitBtn1->click();
    ASSERT_EQ(a.modelo().rowCount(), 1);
    a.SelecionarLinha(linhaDele);
    // The agenda opens again afterwards: dates back to today.
    a.ini->setText(u"01/05/2026"_s);
    QString empcli, nome;
    salvarNoLog(u"antonio"_s, [&](TF_LigaCli *log) {
        empcli = log->empcli;
        nome = log->edNome->text();
    });
    a.DBGrid1->setFocus();
    QTest::keyClick(a.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(empcli, u"2"_s) << "the company of the line's customer, not Empresa Cad";
    EXPECT_EQ(nome, u"ANTONIO DA FILIAL"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE cdcli = 20 AND empcli = 2 AND contato = 'ANTONIO' "
                     "AND motivo = 2 AND operador = 'JOAO' AND sistema = 'SUPORTE' AND assunto = 'VER BOMBA' "
                     "AND cdemp = ? AND autocod <> ?"_s,
                     {contexto.EmpresaAtual().CDEMP(), linhaDele}),
              1) << "the line's reason, operator and notes carried on";
    EXPECT_EQ(st(linhaDele), u"R"_s);
    EXPECT_EQ(a.ini->text(), u"04/05/2026"_s) << "the agenda's opening ran again";
    QStringList empresas;
    for (int i = 0; i < a.cbempcad->count(); ++i)
        empresas << a.cbempcad->itemText(i);
    EXPECT_EQ(empresas, (QStringList{u"1"_s, u"2"_s})) << "each company listed once after the opening ran again";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The other actions on a line: a resolved one is not attended, an open one
// opens its procedures with the line and its operator; "Não" to the
// question leaves a line as it was, a cancelled reason box still goes on,
// and a cancelled line is reactivated; the ranking takes the period as
// typed; a route without marked lines gets none of the agenda's.
TEST_P(SeguimentoScreenTest, AttendCancelAgainRankingAndAnEmptyRoute)
{
    const int resolvida = linha(u"2026-05-04 00:00:00"_s, u"R"_s, u"LIGAR"_s);
    const int aberta = linha(u"2026-05-04 00:00:00"_s, u"A"_s, u"LIGAR"_s);
    db().command(u"UPDATE t_ligcli SET operador = 'JOAO  ', cdemp = 3 WHERE autocod = ?"_s, {aberta});
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    a.cbst->setCurrentText(QString());
    a.BitBtn1->click();
    ASSERT_EQ(a.modelo().rowCount(), 2);

    a.SelecionarLinha(resolvida);
    caixas.clear();
    a.SpeedButton5->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Esta solicitação está resolvida!!!"_s});
    Procedimentos p;
    esperarProcedimentos(p);
    a.SelecionarLinha(aberta);
    a.SpeedButton5->click();
    EXPECT_EQ(p.codatend, QString::number(aberta));
    EXPECT_EQ(p.empatend, u"3"_s);
    EXPECT_EQ(p.operador, u"JOAO"_s);

    const auto assunto = [&] {
        return db().scalar(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {aberta}).toString();
    };
    caixas.clear();
    caixas.answer(u"Não"_s);
    a.SpdBtCancelar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma procedimento?"_s});
    EXPECT_EQ(st(aberta), u"A"_s);
    EXPECT_EQ(assunto(), u"LIGAR"_s);
    for (const auto &[resposta, st_, acrescimo] :
         {std::tuple{u"cancelado"_s, u"C"_s, u"\r CANCELADO: ;;"_s}, std::tuple{u"voltou"_s, u"A"_s, u"\r ATIVADO: VOLTOU;"_s}}) {
        const QString antes = assunto();
        a.SelecionarLinha(aberta);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        const QString r = resposta;
        modais.expect([r](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            if (r == u"cancelado"_s) {
                d->reject();
                return;
            }
            d->setTextValue(r);
            d->accept();
        });
        a.SpdBtCancelar->click();
        EXPECT_EQ(st(aberta), st_) << resposta.toStdString();
        EXPECT_EQ(assunto(), antes + acrescimo) << resposta.toStdString();
        EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma procedimento?"_s, u"Procedimento realizado com sucesso!"_s}));
    }

    a.ini->setText(u"01/05/2026"_s);
    a.fin->setText(u"31/05/2026"_s);
    QString ini, fin;
    modais.expect([&](QWidget *w) {
        auto *ranking = qobject_cast<TF_RankingAtd *>(w);
        ASSERT_TRUE(ranking) << w->metaObject()->className();
        ini = ranking->ini;
        fin = ranking->fin;
        ranking->reject();
    });
    a.grafico->click();
    EXPECT_EQ(ini, u"01/05/2026"_s);
    EXPECT_EQ(fin, u"31/05/2026"_s);

    int visitas = -1;
    modais.expect([&](QWidget *w) {
        auto *rota = qobject_cast<TF_RotaTecnica *>(w);
        ASSERT_TRUE(rota) << w->metaObject()->className();
        // The route screen offers a blank row of its own to type in; none
        // comes from the agenda.
        visitas = int(std::count_if(rota->Linhas().begin(), rota->Linhas().end(),
                                    [](const VisitaDaRota &v) { return v.Agenda != 0 || v.cdcli != 0; }));
        rota->reject();
    });
    a.SpeedButton1->click();
    EXPECT_EQ(visitas, 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Salvar assunto" on the screen: the notes become the line's subject after
// the question; a resolved line is refused; and an update the database
// refuses is said as an error, never as done, for both this and the cancel.
TEST_P(SeguimentoScreenTest, TheNotesSavedAndARefusedUpdateNotSaidAsDone)
{
    const int aberta = linha(u"2026-05-04 00:00:00"_s, u"A"_s, u"LIGAR"_s);
    const int resolvida = linha(u"2026-05-04 00:00:00"_s, u"R"_s, u"FEITO"_s);
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    a.SelecionarLinha(aberta);
    a.Memo1->setPlainText(u"TROCAR FILTRO\nLIGAR ANTES"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    a.SpeedButton4->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma a alteração?"_s, u"Alteração realizada com sucesso!"_s}));
    EXPECT_EQ(db().scalar(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {aberta}).toString(),
              u"TROCAR FILTRO\nLIGAR ANTES"_s);

    a.cbst->setCurrentText(u"R"_s);
    a.BitBtn1->click();
    a.SelecionarLinha(resolvida);
    caixas.clear();
    a.SpeedButton4->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento com o status de \"Resolvido\" não pode ser alterado!!!"_s});

    if (isPostgres()) {
        db().command(u"CREATE FUNCTION vx_recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusada'; END $$ "
                     "LANGUAGE plpgsql"_s);
        db().command(u"CREATE TRIGGER vx_recusa BEFORE UPDATE ON t_ligcli FOR EACH ROW EXECUTE FUNCTION vx_recusa()"_s);
    } else {
        db().command(u"CREATE TRIGGER vx_recusa BEFORE UPDATE ON t_ligcli BEGIN SELECT RAISE(ABORT, 'recusada'); END"_s);
    }
    a.cbst->setCurrentText(u"A"_s);
    a.BitBtn1->click();
    a.SelecionarLinha(aberta);
    a.Memo1->setPlainText(u"NAO FICA"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    a.SpeedButton4->click();
    EXPECT_FALSE(caixas.texts().contains(u"Alteração realizada com sucesso!"_s)) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(caixas.texts().size(), 2) << "the question and the error";

    caixas.clear();
    caixas.answer(u"Sim"_s);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"viajou"_s);
        d->accept();
    });
    a.SpdBtCancelar->click();
    EXPECT_FALSE(caixas.texts().contains(u"Procedimento realizado com sucesso!"_s))
        << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(caixas.texts().size(), 2) << "the question and the error";
    EXPECT_EQ(st(aberta), u"A"_s);
    EXPECT_EQ(db().scalar(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {aberta}).toString(),
              u"TROCAR FILTRO\nLIGAR ANTES"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(SeguimentoScreenTest, ACustomerNotAttendedIsRescheduled)
{
    linha(u"2026-05-04 00:00:00"_s, u"A"_s);
    db().command(u"INSERT INTO t_rec (nrtit, codemp, codcli, empcli, valtit, statit) VALUES (1, 1, 11, 1, 10, 'A')"_s);
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    modais.expect([](QWidget *w) {
        auto *lista = qobject_cast<TF_CliNaoAtendido *>(w);
        ASSERT_TRUE(lista) << w->metaObject()->className();
        EXPECT_EQ(lista->windowTitle(), u"Clientes Inativos no Período"_s);
        ASSERT_EQ(lista->qview->rowCount(), 1) << "customer 10 was attended; 11 owes a title";
        EXPECT_EQ(lista->qview->item(0, 1)->text(), u"JOSE PEREIRA"_s);
        lista->qview->setCurrentCell(0, 0);
        QTest::keyClick(lista->qview, Qt::Key_Return);
    });
    salvarNoLog(u"jose"_s, [](TF_LigaCli *log) {
        EXPECT_EQ(log->cdcli, u"11"_s);
        EXPECT_TRUE(log->autocod.isEmpty());
    });
    a.BitBtn4->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE cdcli = 11"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The customers not attended read the date column the agenda's choice
// names: "Data" the entry, "Lançamento" the return, "Efetivação" the
// status date; each on a month of its own, so a swap shows.
TEST_P(SeguimentoScreenTest, CustomersNotAttendedByTheChosenDateColumn)
{
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, data, retorno, dtst, st) VALUES "
                 "(10, 1, 1, '2026-05-04 08:00:00', '2026-06-10 00:00:00', '2026-07-15 00:00:00', 'R')"_s);
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    a.ckNoContas->setChecked(false);
    struct Caso
    {
        const char *regra;
        QRadioButton *coluna;
        QString ini, fin;
        bool listado; // customer 10 among those not attended
    };
    const QList<Caso> casos{
        {"entered in May: attended in May", a.rbData, u"01/05/2026"_s, u"31/05/2026"_s, false},
        {"entered in May: not attended in June", a.rbData, u"01/06/2026"_s, u"30/06/2026"_s, true},
        {"returned in June: not attended in May", a.rbLancamento, u"01/05/2026"_s, u"31/05/2026"_s, true},
        {"returned in June: attended in June", a.rbLancamento, u"01/06/2026"_s, u"30/06/2026"_s, false},
        {"settled in July: not attended in June", a.rbEfetivacao, u"01/06/2026"_s, u"30/06/2026"_s, true},
        {"settled in July: attended in July", a.rbEfetivacao, u"01/07/2026"_s, u"31/07/2026"_s, false},
    };
    for (const Caso &c : casos) {
        c.coluna->setChecked(true);
        a.ini->setText(c.ini);
        a.fin->setText(c.fin);
        QStringList nomes;
        modais.expect([&nomes](QWidget *w) {
            auto *lista = qobject_cast<TF_CliNaoAtendido *>(w);
            ASSERT_TRUE(lista) << w->metaObject()->className();
            for (int i = 0; i < lista->qview->rowCount(); ++i)
                nomes << lista->qview->item(i, 1)->text();
            lista->reject();
        });
        a.BitBtn4->click();
        EXPECT_EQ(nomes.contains(u"MARIA DA SILVA"_s), c.listado) << c.regra << ": " << nomes.join(u", "_s).toStdString();
        EXPECT_TRUE(nomes.contains(u"JOSE PEREIRA"_s)) << c.regra << ": customer 11 never had a line";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A double click on the customer picks him as Enter does.
TEST_P(SeguimentoScreenTest, ACustomerNotAttendedPickedByADoubleClick)
{
    linha(u"2026-05-04 00:00:00"_s, u"A"_s);
    db().command(u"INSERT INTO t_rec (nrtit, codemp, codcli, empcli, valtit, statit) VALUES (1, 1, 11, 1, 10, 'A')"_s);
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    modais.expect([](QWidget *w) {
        auto *lista = qobject_cast<TF_CliNaoAtendido *>(w);
        ASSERT_TRUE(lista) << w->metaObject()->className();
        int jose = -1;
        for (int i = 0; i < lista->qview->rowCount(); ++i)
            if (lista->qview->item(i, 1)->text() == u"JOSE PEREIRA"_s)
                jose = i;
        ASSERT_GE(jose, 0);
        const QRect celula = lista->qview->visualItemRect(lista->qview->item(jose, 1));
        QTest::mouseClick(lista->qview->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(lista->qview->viewport(), Qt::LeftButton, {}, celula.center());
    });
    salvarNoLog(u"jose"_s, [](TF_LigaCli *log) { EXPECT_EQ(log->cdcli, u"11"_s); });
    a.BitBtn4->click();
    EXPECT_EQ(a.cdcli->text(), u"11"_s) << "the agenda's customer field";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE cdcli = 11"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Customers of every company are listed: the one picked is attended in his
// own company, whatever company the register's box shows.
TEST_P(SeguimentoScreenTest, ACustomerNotAttendedOfAnotherCompanyIsAttendedInHisOwn)
{
    linha(u"2026-05-04 00:00:00"_s, u"A"_s);
    db().command(u"INSERT INTO t_emp (cdemp, fantemp, deemp, cnpjemp, matriz) VALUES "
                 "(2, 'FILIAL', 'REFRIGERACAO POLO FILIAL LTDA', '11222333000262', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, fonecli) VALUES (12, 2, 'CARLOS DA FILIAL', '3444-1010')"_s);
    db().command(u"INSERT INTO t_rec (nrtit, codemp, codcli, empcli, valtit, statit) VALUES "
                 "(1, 2, 12, 2, 10, 'A'), (2, 1, 11, 1, 10, 'A')"_s);
    Tf_ConsAgendamento a(contexto);
    abrir(a);
    ASSERT_EQ(a.cbempcad->currentText(), u"1"_s);
    modais.expect([](QWidget *w) {
        auto *lista = qobject_cast<TF_CliNaoAtendido *>(w);
        ASSERT_TRUE(lista) << w->metaObject()->className();
        int carlos = -1;
        for (int i = 0; i < lista->qview->rowCount(); ++i)
            if (lista->qview->item(i, 1)->text() == u"CARLOS DA FILIAL"_s)
                carlos = i;
        ASSERT_GE(carlos, 0) << "customer 12 of company 2 had no attendance";
        EXPECT_EQ(lista->qview->item(carlos, 0)->text(), u"12"_s);
        lista->qview->setCurrentCell(carlos, 1);
        QTest::keyClick(lista->qview, Qt::Key_Return);
    });
    salvarNoLog(u"carlos"_s, [](TF_LigaCli *log) {
        EXPECT_EQ(log->cdcli, u"12"_s);
        EXPECT_EQ(log->empcli, u"2"_s) << "his own company, not the one in the box";
    });
    a.BitBtn4->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE cdcli = 12 AND empcli = 2"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(SeguimentoScreenTest, ActiveAndInactiveCustomersWithMarks)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (12, 1, 'ANA LUIZA')"_s);
    db().command(u"INSERT INTO t_vendas (autocod_v, nrven_v, cdemp_v, cdcli_v, totven_v, status_v, restringe_v, "
                 "emisven_v) VALUES (1, 1, 1, 11, 80, 'E', 'N', '2026-05-02 10:00:00')"_s);
    {
        // "Alterar" follows the customer register's menu entry: withheld here.
        Tf_ConsClientInat semDireito(contexto);
        abrir(semDireito);
        EXPECT_FALSE(semDireito.BitBtn6->isEnabled());
    }
    contexto.visiveis.insert(u"Clientes1"_s);
    Tf_ConsClientInat f(contexto);
    abrir(f);
    EXPECT_TRUE(f.BitBtn6->isEnabled()) << "granted with the customer register's entry";
    EXPECT_EQ(f.ini->text(), u"04/05/2026"_s);
    f.ini->setText(u"01/05/2026"_s);
    f.BitBtn1->click();
    // The screen reads on a worker; the limits only guard a hang.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.modelo().primeiraPaginaLida() && f.lbClientes->text() == u"2"_s; }, 60000))
        << "the inactive customers were not read; the count shows " << f.lbClientes->text().toStdString();
    ASSERT_EQ(f.modelo().rowCount(), 2) << "ANA LUIZA and MARIA did not buy";
    EXPECT_EQ(f.modelo().valor(0, u"DECLI"_s).toString(), u"ANA LUIZA"_s);

    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Space);
    EXPECT_TRUE(f.marcado(0));
    EXPECT_EQ(f.modelo().index(0, 0).data().toString(), u"*"_s);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1) << "a mark moves to the next line";
    QTest::keyClick(f.DBGrid1, Qt::Key_A);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 0) << "the first name starting with A";
    QTest::keyClick(f.DBGrid1, Qt::Key_M);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1) << "the first name starting with M";
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));

    caixas.answer(u"Sim"_s);
    f.BitBtn4->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.modelo().primeiraPaginaLida() && f.modelo().rowCount() == 1; }, 60000))
        << "the marked customer was not taken off; rows: " << f.modelo().rowCount();
    EXPECT_EQ(f.modelo().valor(0, u"CDCLI"_s).toInt(), 10);
    EXPECT_EQ(f.lbClientes->text(), u"2"_s) << "the count stays the query's";
    // The list prints what the grid shows, the filter included.
    f.BitBtn2->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos.paginas.size() == 1; }, 60000)) << "the filtered list was not shown";
    {
        QString texto;
        for (const auto &pagina : dialogos.visualizado.pages)
            texto += pagina.texts().join(u'\n') + u'\n';
        EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
        for (const QString &parte : {u"LISTAGEM DE CLIENTES INATIVOS"_s, u"STATUS: *** INATIVOS ***"_s,
                                     u"PERÍODO: 01/05/2026 A 04/05/2026"_s, u"MARIA DA SILVA"_s})
            EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << " in: " << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"ANA LUIZA"_s)) << "taken off the list: " << texto.toStdString();
    }

    // A date that is none stops the query before it starts, said plainly.
    caixas.clear();
    f.fin->setText(u"31/02/2026"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"\"31/02/2026\" não é uma data válida."_s});
    EXPECT_EQ(f.modelo().rowCount(), 1) << "the list shown stays";
    f.fin->setText(u"04/05/2026"_s);

    f.rbAtivos->setChecked(true);
    f.BitBtn1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.modelo().primeiraPaginaLida() && f.lbClientes->text() == u"1"_s; }, 60000))
        << "the active customers were not read; the count shows " << f.lbClientes->text().toStdString();
    EXPECT_EQ(f.modelo().valor(0, u"CDCLI"_s).toInt(), 11);
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    f.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(f.grdMensal->rowCount(), 1);
    EXPECT_EQ(f.grdMensal->item(0, 1)->text(), u"Mai"_s);
    EXPECT_EQ(f.grdMensal->item(0, 2)->text(), u"80,00"_s);

    f.BitBtn2->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos.paginas.size() == 2; }, 60000)) << "the first listing was not shown";
    f.BitBtn8->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogos.paginas.size() == 3; }, 60000))
        << "the second listing was not shown; listings: " << dialogos.paginas.size();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "I" opens the general information of the selected customer, in his own
// company and without "Importar"; "Alterar" edits him in the customer
// register and the list comes back on him.
TEST_P(SeguimentoScreenTest, TheInformationAndTheRegisterOfTheSelectedCustomer)
{
    clienteDaFilial();
    QVariantMap info;
    contexto.telas.registrar(u"TF_Info_cli"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(u"InformacoesDoCliente"_s);
        return d;
    });
    // The customer register's menu entry, seen and granted.
    contexto.visiveis.insert(u"Clientes1"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"Clientes1"_s});
    Tf_ConsClientInat f(contexto);
    abrir(f);
    f.BitBtn1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.modelo().primeiraPaginaLida() && f.modelo().rowCount() > 1; }, 60000))
        << "the inactive customers were not read";
    int antonio = -1;
    for (int i = 0; i < f.modelo().rowCount(); ++i)
        if (f.modelo().valor(i, u"CDCLI"_s).toInt() == 20)
            antonio = i;
    ASSERT_GT(antonio, -1);
    f.DBGrid1->setCurrentIndex(f.modelo().index(antonio, 1));

    modais.expect([&](QWidget *w) {
        ASSERT_EQ(w->objectName(), u"InformacoesDoCliente"_s) << w->metaObject()->className();
        info = {{u"cdcli"_s, w->property("cdcli")}, {u"cdemp"_s, w->property("cdemp")},
                {u"importar"_s, w->property("importar")}};
        qobject_cast<QDialog *>(w)->reject();
    });
    f.BitBtn5->click();
    EXPECT_EQ(info.value(u"cdcli"_s).toInt(), 20);
    EXPECT_EQ(info.value(u"cdemp"_s).toInt(), 2);
    EXPECT_FALSE(info.value(u"importar"_s).toBool()) << "\"Importar\" hidden";

    int editado = 0;
    modais.expect([&](QWidget *w) {
        auto *cadastro = qobject_cast<Tf_cadcli *>(w);
        ASSERT_TRUE(cadastro) << w->metaObject()->className();
        editado = cadastro->property("cod").toInt();
        cadastro->close();
    });
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 1));
    if (antonio == 0)
        f.DBGrid1->setCurrentIndex(f.modelo().index(1, 1));
    const int escolhido = f.modelo().valor(f.DBGrid1->currentIndex().row(), u"CDCLI"_s).toInt();
    f.BitBtn6->click();
    EXPECT_EQ(editado, escolhido);
    EXPECT_EQ(f.modelo().valor(f.DBGrid1->currentIndex().row(), u"CDCLI"_s).toInt(), escolhido);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(SeguimentoScreenTest);

} // namespace
} // namespace vx::test
