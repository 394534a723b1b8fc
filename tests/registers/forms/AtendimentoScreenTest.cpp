#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "registers/customers/ListasDeIndicacao.h"
#include "registers/forms/TF_CadObras.h"
#include "registers/forms/TF_Contato.h"
#include "registers/forms/TF_LisPres.h"
#include "registers/forms/TF_MailMarketing.h"
#include "registers/forms/TF_ProcAtendCli.h"
#include "registers/forms/Tf_agenda.h"
#include "registers/forms/Tf_CCCli.h"
#include "registers/forms/Tf_equipamento.h"
#include "tests/registers/forms/EscolhaNoModulo.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"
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

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QFile>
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
    // "+" chooses in the service orders' lookup over the accessories.
    modais.expect(EscolherNoModulo(u"contr"_s, u"CONTROLE"_s));
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Este acessório já está na lista."_s);
    EXPECT_EQ(f.sgAcessEquip->rowCount(), 1);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE descequip = 'SPLIT 9000' AND cdmodelo = 10"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessEquip"_s), 1);
    EXPECT_TRUE(f.dbDescricao->text().isEmpty()) << "a new record after the save";
}

// "&Excluir" asks first; an equipment a service order or a customer's
// equipment names is refused with its message and stays loaded; one named
// nowhere goes with its accessory links alone, and a new record follows.
TEST_P(AtendimentoScreenTest, EquipmentDeletedAfterItsQuestionUnlessAnotherRegisterNamesIt)
{
    db().command(u"INSERT INTO t_marca (autocod, descmarca) VALUES (1, 'SAMSUNG')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdmarca, descmodelo) VALUES (10, 1, 'WINDFREE')"_s);
    db().command(u"INSERT INTO t_acessorio (autocod, descacess) VALUES (5, 'CONTROLE'), (6, 'SUPORTE')"_s);
    db().command(u"INSERT INTO t_equip (autocod, cdmarca, cdmodelo, descequip) VALUES "
                 "(21, 1, 10, 'NA ORDEM'), (22, 1, 10, 'DO CLIENTE'), (23, 1, 10, 'LIVRE'), (24, 1, 10, 'OUTRO')"_s);
    db().command(u"INSERT INTO t_acessEquip (cdacess, cdequip) VALUES (5, 23), (6, 23), (5, 24)"_s);
    db().command(u"INSERT INTO t_os (autocod, cdequip) VALUES (1, 21)"_s);
    db().command(u"INSERT INTO t_equipCli (cdequip) VALUES (22)"_s);
    Tf_equipamento f(contexto);
    abrir(f);
    DialogosDeTeste dialogos(contexto);
    const auto carregar = [&](int autocod) {
        dialogos.resposta = QString::number(autocod);
        QTest::mouseClick(f.btF2, Qt::LeftButton);
    };
    caixas.clear();
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{}) << "a new record has nothing to delete";

    for (const auto &[autocod, nome] : {std::pair{21, "NA ORDEM"}, std::pair{22, "DO CLIENTE"}}) {
        SCOPED_TRACE(nome);
        carregar(autocod);
        ASSERT_EQ(f.dbDescricao->text(), QString::fromLatin1(nome));
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f.btExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Exclusão?"_s,
                                               u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s}));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE autocod = ?"_s, {autocod}), 1);
        EXPECT_EQ(f.dbDescricao->text(), QString::fromLatin1(nome)) << "the refused record stays on screen";
    }

    // F2 in the description runs the same lookup as its button.
    dialogos.pedidos.clear();
    dialogos.resposta = u"23"_s;
    f.dbDescricao->setFocus();
    QTest::keyClick(f.dbDescricao, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_equip"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos, QStringList{u"descEquip"_s});
    EXPECT_EQ(dialogos.pedidos[0].titulos, QStringList{u"Descrição"_s});
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"autocod"_s);
    ASSERT_EQ(f.dbDescricao->text(), u"LIVRE"_s);
    ASSERT_EQ(f.sgAcessEquip->rowCount(), 2);
    EXPECT_EQ(f.sgAcessEquip->item(1, 1)->text(), u"SUPORTE"_s);
    caixas.clear();
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE autocod = 23"_s), 1) << "No keeps it";
    EXPECT_EQ(f.dbDescricao->text(), u"LIVRE"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE autocod = 23"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessEquip WHERE cdequip = 23"_s), 0) << "its links go with it";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessEquip WHERE cdequip = 24"_s), 1) << "another's link stays";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip"_s), 3);
    EXPECT_TRUE(f.dbDescricao->text().isEmpty()) << "a new record after the delete";
    EXPECT_EQ(f.sgAcessEquip->rowCount(), 0);
}

TEST_P(AtendimentoScreenTest, EquipmentSaveOfAnUntouchedNewRecordDoesNothing)
{
    db().command(u"INSERT INTO t_marca (autocod, descmarca) VALUES (1, 'SAMSUNG'), (2, 'LG')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdmarca, descmodelo) VALUES (10, 1, 'WINDFREE'), (20, 2, 'DUAL')"_s);
    db().command(u"INSERT INTO t_acessorio (autocod, descacess) VALUES (5, 'CONTROLE')"_s);
    Tf_equipamento f(contexto);
    abrir(f);
    caixas.clear();
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{}) << "a form just opened saves nothing, silently";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip"_s), 0);

    // Each thing the user does makes the record one to save (and check).
    struct Caso
    {
        const char *regra;
        std::function<void()> fazer;
        QString mensagem;
    };
    for (const Caso &c : {
             Caso{"a description typed", [&] { digitar(f.dbDescricao, u"split"_s); }, u"Campo Marca Obrigatório"_s},
             Caso{"a brand chosen", [&] {
                      f.cbMarca->setFocus();
                      QTest::keyClick(f.cbMarca, Qt::Key_Down);
                  }, u"Campo Descrição Obrigatório"_s},
             Caso{"an accessory listed", [&] {
                      modais.expect(EscolherNoModulo(u"contr"_s, u"CONTROLE"_s));
                      QTest::mouseClick(f.btMais, Qt::LeftButton);
                  }, u"Campo Descrição Obrigatório"_s},
         }) {
        SCOPED_TRACE(c.regra);
        QTest::mouseClick(f.btNovo, Qt::LeftButton);
        c.fazer();
        caixas.clear();
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f.btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
    }

    QTest::mouseClick(f.btNovo, Qt::LeftButton);
    digitar(f.dbDescricao, u"split 9000"_s);
    f.cbMarca->setCurrentIndex(f.cbMarca->findData(1));
    f.cbModelo->setCurrentIndex(0);
    modais.expect(EscolherNoModulo(u"contr"_s, u"CONTROLE"_s));
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    caixas.clear();
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{});
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE descequip = 'SPLIT 9000' AND cdmodelo = 10"_s), 1);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{}) << "the new record after a save is untouched too";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip"_s), 1);

    // A record loaded is in edit mode: saved again as it is.
    DialogosDeTeste dialogos(contexto);
    dialogos.resposta = contar(u"SELECT MAX(autocod) FROM t_equip"_s) > 0
                            ? QString::number(contar(u"SELECT MAX(autocod) FROM t_equip"_s))
                            : QString();
    QTest::mouseClick(f.btF2, Qt::LeftButton);
    ASSERT_EQ(f.dbDescricao->text(), u"SPLIT 9000"_s);
    db().command(u"UPDATE t_equip SET descequip = 'OUTRA'"_s);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE descequip = 'SPLIT 9000'"_s), 1) << "a loaded record is saved";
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

TEST_P(AtendimentoScreenTest, GiftListMarkedItemsGoToTheSalesOrderFile)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, ativosn) VALUES (101, 1, 'PANELA', 'UN', 'S'), "
                 "(102, 1, 'PRATO', 'UN', 'S')"_s);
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
    ASSERT_EQ(f.grdItens->rowCount(), 2);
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

} // namespace
} // namespace vx::test
