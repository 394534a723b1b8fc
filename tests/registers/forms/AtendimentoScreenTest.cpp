#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/DireitosDoUsuario.h"
#include "registers/customers/ListasDeIndicacao.h"
#include "registers/forms/TF_CadObras.h"
#include "registers/forms/TF_Contato.h"
#include "registers/forms/TF_LisPres.h"
#include "registers/forms/TF_MailMarketing.h"
#include "registers/forms/RegistersScreens.h"
#include "registers/forms/TF_ProcAtendCli.h"
#include "registers/forms/TF_RankingAtd.h"
#include "registers/forms/Tf_ListaContatos.h"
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

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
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
    // The shop's city, state and area code, that the attendance starts from.
    void lojaEmManaus()
    {
        contexto.empresa.setField(u"CIDEMP", u"MANAUS"_s);
        contexto.empresa.setField(u"ESTEMP", u"AM"_s);
        contexto.empresa.setField(u"DDDEMP", u"92"_s);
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

// The movement tab by its keys and buttons: each refusal with its message
// and back on the code, F2 and Enter on the code, and each right of the
// dialog withheld and then granted.
TEST_P(AtendimentoScreenTest, BalanceWindowRefusalsKeysAndEachRightWithheldAndGranted)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, baicli, cidcli, estcli) VALUES "
                 "(7, 1, 'MARIA', 'RUA A', 'CENTRO', 'MANAUS', 'AM'), (8, 1, 'JOSE', 'RUA B', 'SUL', 'BELEM', 'PA')"_s);
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-02 10:00:00', 'COMPRA', 30, 'D', 'ANA', 'N'), "
                 "(1, 7, 1, '2026-05-03 10:00:00', 'RESERVA', 50, 'B', 'ANA', 'S')"_s);
    const int compra = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'COMPRA'"_s);
    const auto direito = [](const char16_t *d) { return QStringView(d).toString(); };
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {});
    Tf_CCCli f(contexto);
    abrir(f);
    EXPECT_FALSE(f.btIncluir->isEnabled()) << "without the right to add";

    // Without a customer or a movement: the message, and back on the code.
    const struct
    {
        QPushButton *botao;
        QString mensagem;
    } recusas[] = {{f.btAlterar, u"Selecione o Cliente para alteração!"_s},
                   {f.btExcluir, u"Nenhum registro encontrado!"_s}};
    for (const auto &r : recusas) {
        caixas.clear();
        caixas.answer(u"OK"_s);
        r.botao->setFocus();
        QTest::mouseClick(r.botao, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{r.mensagem});
        EXPECT_EQ(QApplication::focusWidget(), f.edCliente) << r.mensagem.toStdString();
    }

    // F2 on the code: the customers' lookup with its eleven columns.
    dialogos.resposta = u"7"_s;
    f.edCliente->setFocus();
    QTest::keyClick(f.edCliente, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos,
              (QStringList{u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
                           u"insc_rgcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos,
              (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                           u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s}));
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    EXPECT_EQ(f.edCliente->text(), u"7"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA"_s);
    const auto totais = [&] {
        return QStringList{f.lbCredito->text(), f.lbDebito->text(), f.lbBloqueado->text(), f.lbSaldo->text(),
                           f.lbComComissao->text(), f.lbSemComissao->text()};
    };
    EXPECT_EQ(totais(), (QStringList{u"100,00"_s, u"30,00"_s, u"50,00"_s, u"70,00"_s, u"50,00"_s, u"-30,00"_s}))
        << "with commission: 100 less the blocked 50; without: the debit taken away";
    // The window taking the focus back from the lookup's window is no new visit of the code.
    QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(f.edCliente, &volta);
    EXPECT_EQ(f.grdMovimento->rowCount(), 3);
    EXPECT_EQ(f.lbSaldo->text(), u"70,00"_s);

    // Entering the code clears the list and its four totals; Enter moves on and loads again.
    f.grdMovimento->setFocus();
    f.edCliente->setFocus();
    EXPECT_EQ(f.grdMovimento->rowCount(), 0);
    EXPECT_EQ(totais().mid(0, 4), (QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s}));
    QTest::keyClick(f.edCliente, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f.edCliente);
    EXPECT_NE(QApplication::focusWidget(), f.btF2);
    ASSERT_EQ(f.grdMovimento->rowCount(), 3);
    EXPECT_EQ(f.lbSaldo->text(), u"70,00"_s);

    // The debit turned into a credit without "Controle de Saldos - Alterar":
    // refused, the dialog stays, nothing saved or printed.
    caixas.clear();
    f.grdMovimento->selectRow(1);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->numdoccre, compra);
        EXPECT_TRUE(d->edData->isReadOnly());
        EXPECT_EQ(d->edData->text(), u"04/05/2026"_s) << "a change is dated today";
        EXPECT_TRUE(d->rbDebito->isChecked());
        EXPECT_TRUE(d->rbNao->isChecked());
        d->rbCredito->setChecked(true);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Você não tem permissão para alterar este status para crédito!!!"_s});
    EXPECT_EQ(texto(u"SELECT status FROM t_debcrecli WHERE nrlan = ?"_s, {compra}), u"D"_s);
    EXPECT_TRUE(dialogos.impressoes.isEmpty());

    // Granted: the date is editable, the credit saved and its document printed.
    contexto.direitos = shell::DireitosDoUsuario(
        u"CAIXA1"_s, false, {direito(DireitosDaConta::Alterar), direito(DireitosDaConta::AlterarData)});
    caixas.clear();
    f.grdMovimento->selectRow(1);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->edData->isReadOnly());
        d->rbCredito->setChecked(true);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Lançamento?"_s});
    EXPECT_EQ(texto(u"SELECT status FROM t_debcrecli WHERE nrlan = ?"_s, {compra}), u"C"_s);
    EXPECT_EQ(texto(u"SELECT codusu FROM t_debcrecli WHERE nrlan = ?"_s, {compra}), u"CAIXA1"_s);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    EXPECT_EQ(dialogos.titulos.last(), u"Documento de Crédito: %1"_s.arg(compra));
    EXPECT_EQ(f.lbSaldo->text(), u"130,00"_s);

    // A credit turned into a debit is saved and prints no document.
    const int devolucao = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'DEVOLUCAO'"_s);
    ASSERT_EQ(f.grdMovimento->item(0, 2)->text(), u"DEVOLUCAO"_s);
    f.grdMovimento->selectRow(0);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        d->rbDebito->setChecked(true);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(texto(u"SELECT status FROM t_debcrecli WHERE nrlan = ?"_s, {devolucao}), u"D"_s);
    EXPECT_EQ(dialogos.impressoes.size(), 1) << "no document for a debit";
    EXPECT_EQ(f.lbSaldo->text(), u"-70,00"_s);

    // "Excluir": "Não" keeps the movement, "Sim" deletes it and the totals follow.
    int reserva = -1;
    for (int i = 0; i < f.grdMovimento->rowCount(); ++i)
        if (f.grdMovimento->item(i, 2)->text() == u"RESERVA")
            reserva = i;
    ASSERT_GE(reserva, 0);
    for (const QString &resposta : {u"Não"_s, u"Sim"_s}) {
        caixas.clear();
        f.grdMovimento->selectRow(reserva);
        caixas.answer(resposta);
        QTest::mouseClick(f.btExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão"_s});
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_debcrecli WHERE histo = 'RESERVA'"_s), 0);
    EXPECT_EQ(f.grdMovimento->rowCount(), 2);
    EXPECT_EQ(f.lbBloqueado->text(), u"0,00"_s);

    // A customer without movements has no statement.
    QApplication::setActiveWindow(&f); // back from the dialogs
    digitar(f.edCliente, u"8"_s);
    EXPECT_EQ(f.lbNome->text(), u"JOSE"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btExtrato, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nenhum registro encontrado!"_s});
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nenhum registro para alteração!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
}

// "Créditos Gerados": today's period to start with, the active users, each
// filter as it is filled, the grid in its columns, its export and printout.
TEST_P(AtendimentoScreenTest, TheCreditsOfAPeriodByEachFilterExportedAndPrinted)
{
    db().command(u"INSERT INTO t_users (cdusu, deusu, ativo) VALUES ('ZECA', 'ZECA', 'S'), ('BIA', 'BIA', 'S'), "
                 "('VELHO', 'VELHO', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (7, 1, 'MARIA'), (8, 1, 'JOSE')"_s);
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 8, 1, '2026-05-04 10:00:00', 'COMPRA', 30, 'D', 'ZECA', 'S'), "
                 "(1, 7, 1, '2026-05-04 09:00:00', 'VALE', 12.5, 'C', 'BIA', 'S'), "
                 "(1, 7, 1, '2026-04-20 09:00:00', 'ANTIGA', 99, 'C', 'BIA', 'N')"_s);
    Tf_CCCli f(contexto);
    abrir(f);
    f.pgc->setCurrentIndex(2);
    EXPECT_EQ(f.edInicio->text(), u"04/05/2026"_s);
    EXPECT_EQ(f.edFim->text(), u"04/05/2026"_s);
    QStringList usuarios;
    for (int i = 0; i < f.cbUsuario->count(); ++i)
        usuarios << f.cbUsuario->itemText(i);
    EXPECT_EQ(usuarios.value(0), QString());
    EXPECT_TRUE(usuarios.contains(u"BIA"_s) && usuarios.contains(u"ZECA"_s));
    EXPECT_FALSE(usuarios.contains(u"VELHO"_s)) << "only active users";
    EXPECT_TRUE(std::is_sorted(usuarios.begin(), usuarios.end()));
    QStringList dc;
    for (int i = 0; i < f.cbDC->count(); ++i)
        dc << f.cbDC->itemText(i);
    EXPECT_EQ(dc, (QStringList{QString(), u"D"_s, u"C"_s}));

    const auto grade = [&] {
        QStringList linhas;
        for (int r = 0; r < f.grdCreditos->rowCount(); ++r) {
            QStringList l;
            for (int c = 0; c < f.grdCreditos->columnCount(); ++c)
                l << f.grdCreditos->item(r, c)->text();
            linhas << l.join(u'|');
        }
        return linhas;
    };
    QStringList titulos;
    for (int c = 0; c < f.grdCreditos->columnCount(); ++c)
        titulos << f.grdCreditos->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Razão Social"_s, u"Data"_s, u"Valor"_s, u"ST"_s, u"Usuário"_s,
                                    u"Histórico"_s}));
    QTest::mouseClick(f.btOkCreditos, Qt::LeftButton);
    EXPECT_EQ(grade(), (QStringList{u"7|MARIA|04/05/2026|12,50|C|BIA|VALE"_s, u"8|JOSE|04/05/2026|30,00|D|ZECA|COMPRA"_s}))
        << "today's, by time";
    f.cbDC->setCurrentIndex(1);
    QTest::mouseClick(f.btOkCreditos, Qt::LeftButton);
    EXPECT_EQ(grade(), QStringList{u"8|JOSE|04/05/2026|30,00|D|ZECA|COMPRA"_s});
    f.cbUsuario->setCurrentIndex(f.cbUsuario->findText(u"BIA"_s));
    QTest::mouseClick(f.btOkCreditos, Qt::LeftButton);
    EXPECT_TRUE(grade().isEmpty());
    f.cbDC->setCurrentIndex(0);
    f.edInicio->clear();
    QTest::mouseClick(f.btOkCreditos, Qt::LeftButton);
    EXPECT_EQ(grade(), (QStringList{u"7|MARIA|20/04/2026|99,00|C|BIA|ANTIGA"_s, u"7|MARIA|04/05/2026|12,50|C|BIA|VALE"_s}))
        << "a blank start: every earlier day";

    QTest::mouseClick(f.btExcel, Qt::LeftButton);
    EXPECT_EQ(dialogos.exportado,
              (QList<QStringList>{titulos, {u"7"_s, u"MARIA"_s, u"20/04/2026"_s, u"99,00"_s, u"C"_s, u"BIA"_s, u"ANTIGA"_s},
                                  {u"7"_s, u"MARIA"_s, u"04/05/2026"_s, u"12,50"_s, u"C"_s, u"BIA"_s, u"VALE"_s}}));
    QTest::mouseClick(f.btImprimirCreditos, Qt::LeftButton);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório Geral de Pedidos"_s);
    ASSERT_EQ(dialogos.visualizado.pages.size(), 1);
    const QStringList impresso = dialogos.visualizado.pages[0].texts();
    for (const QString &esperado : {u"Relatório de Saldos de Clientes"_s, u"ANTIGA"_s, u"99,00"_s, u"VALE"_s,
                                    u"12,50"_s, u"Impresso em: 04/05/2026 14:00:00"_s})
        EXPECT_TRUE(impresso.contains(esperado)) << esperado.toStdString() << "\n" << impresso.join(u'|').toStdString();
    EXPECT_FALSE(impresso.contains(u"COMPRA"_s));
}

// The general list by keys: a letter finds the first name with it, Enter
// opens that row's account, the customer under its own company, on the
// first tab.
TEST_P(AtendimentoScreenTest, BalanceListEnterOpensTheRowsOwnAccount)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, apelido) VALUES (2, 'LOJA NORTE LTDA', 'LOJA NORTE')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, cidcli) VALUES (7, 1, 'MARIA', 'MANAUS'), "
                 "(10, 2, 'MARIA NORTE', 'MANAUS'), (8, 1, 'ANA', 'MANAUS')"_s);
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(2, 10, 2, '2026-05-02 10:00:00', 'TROCA', 25, 'C', 'ANA', 'S'), "
                 "(1, 8, 1, '2026-05-03 10:00:00', 'VALE', 5, 'C', 'ANA', 'N')"_s);
    Tf_CCCli f(contexto);
    abrir(f);
    f.pgc->setCurrentIndex(1);
    QTest::mouseClick(f.btOkGeral, Qt::LeftButton);
    ASSERT_EQ(f.grdGeral->rowCount(), 3);
    EXPECT_EQ(f.lbClientes->text(), u"Clientes: 3"_s);
    EXPECT_EQ(f.lbSaldoGeral->text(), u"Saldo -> 130,00"_s);
    f.grdGeral->setFocus();
    f.grdGeral->selectRow(2);
    QTest::keyClick(f.grdGeral, Qt::Key_M);
    EXPECT_EQ(f.grdGeral->currentRow(), 1) << "the first MARIA";
    f.grdGeral->selectRow(2);
    ASSERT_EQ(f.grdGeral->item(2, 4)->text(), u"25,00"_s);
    QTest::keyClick(f.grdGeral, Qt::Key_Return);
    EXPECT_EQ(f.pgc->currentIndex(), 0);
    EXPECT_EQ(f.cbEmpresa->currentText(), u"2"_s);
    EXPECT_EQ(f.edCliente->text(), u"10"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA NORTE"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"25,00"_s) << "the customer under the row's company, not the one first listed";
    EXPECT_EQ(f.grdMovimento->rowCount(), 1);
}

// The code under the chosen company: its account there, never the same
// code's movements under another company; an empty code names none and
// loads nothing; "Incluir"
// without a code refuses; a new movement is the chosen company's account,
// recorded by the company logged in, and only "Sim" to the confirmation
// saves it; a new debit still prints its credit document.
TEST_P(AtendimentoScreenTest, BalanceWindowTheChosenCompanysAccountAnEmptyCodeAndANewDebit)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, apelido) VALUES (2, 'LOJA NORTE LTDA', 'LOJA NORTE')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, baicli, cidcli, estcli) VALUES "
                 "(7, 1, 'MARIA', 'RUA A', 'CENTRO', 'MANAUS', 'AM'), "
                 "(10, 2, 'MARIA NORTE', 'RUA B', 'SUL', 'BELEM', 'PA')"_s);
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(1, 10, 1, '2026-05-01 11:00:00', 'OUTRA CONTA', 40, 'C', 'ANA', 'S'), "
                 "(2, 10, 2, '2026-05-02 10:00:00', 'TROCA', 25, 'C', 'BIA', 'N')"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {QStringView(DireitosDaConta::Incluir).toString()});
    Tf_CCCli f(contexto);
    abrir(f);
    ASSERT_EQ(f.cbEmpresa->count(), 2);
    EXPECT_EQ(f.cbEmpresa->itemText(0), u"1"_s);
    EXPECT_EQ(f.cbEmpresa->itemText(1), u"2"_s);
    EXPECT_EQ(f.cbEmpresa->currentIndex(), 0) << "the first company chosen";

    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btIncluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione o Cliente para inserção!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_debcrecli"_s), 3);

    digitar(f.edCliente, u"7"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"100,00"_s);
    digitar(f.edCliente, u"10"_s);
    EXPECT_EQ(f.lbNome->text(), QString()) << "no customer 10 in company 1";
    ASSERT_EQ(f.grdMovimento->rowCount(), 1);
    EXPECT_EQ(f.grdMovimento->item(0, 2)->text(), u"OUTRA CONTA"_s);
    f.cbEmpresa->setCurrentIndex(1);
    digitar(f.edCliente, u"10"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA NORTE"_s);
    ASSERT_EQ(f.grdMovimento->rowCount(), 1);
    EXPECT_EQ(f.grdMovimento->item(0, 2)->text(), u"TROCA"_s);
    EXPECT_EQ(f.grdMovimento->item(0, 1)->text(), u"BIA"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"25,00"_s);
    EXPECT_EQ(f.lbSemComissao->text(), u"25,00"_s);
    EXPECT_EQ(f.lbComComissao->text(), u"0,00"_s);

    // A new debit of company 2's account: "Não" keeps the dialog with nothing
    // saved, "Sim" saves it and prints its document.
    caixas.clear();
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->numdoccre, 0);
        EXPECT_EQ(d->edData->text(), u"04/05/2026"_s);
        EXPECT_TRUE(d->rbCredito->isChecked()) << "a new movement starts as a credit";
        EXPECT_TRUE(d->rbSim->isChecked()) << "that generates commission";
        digitar(d->edHistorico, u"uso do vale"_s);
        EXPECT_EQ(QApplication::focusWidget(), d->edValor) << "Enter moves on";
        QTest::keyClicks(d->edValor, u"7.25"_s);
        d->rbDebito->setChecked(true);
        d->rbNao->setChecked(true);
        caixas.answer(u"Não"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()) << "\"Não\" leaves the dialog open";
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_debcrecli"_s), 3);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btIncluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Lançamento?"_s, u"Confirma Lançamento?"_s}));
    const int nr = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'USO DO VALE'"_s);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(texto(u"SELECT cdemp || '|' || empcli || '|' || cdcli || '|' || status || '|' || geracom || '|' || codusu "
                    "FROM t_debcrecli WHERE nrlan = ?"_s,
                    {nr}),
              u"1|2|10|D|N|CAIXA1"_s)
        << "recorded by the company logged in, in company 2's account";
    EXPECT_EQ(texto(u"SELECT valor FROM t_debcrecli WHERE nrlan = ?"_s, {nr}).toDouble(), 7.25);
    EXPECT_FALSE(texto(u"SELECT dataalteracao FROM t_debcrecli WHERE nrlan = ?"_s, {nr}).isEmpty());
    ASSERT_EQ(dialogos.impressoes.size(), 1) << "a new debit prints its document too";
    EXPECT_EQ(dialogos.titulos.last(), u"Documento de Crédito: %1"_s.arg(nr));
    EXPECT_EQ(dialogos.linhas.value(6), u"CLIENTE  : 10 MARIA NORTE"_s) << "the account's own customer";
    EXPECT_EQ(dialogos.linhas.value(7), u"ENDERECO : RUA B - BAIRRO : SUL"_s);
    EXPECT_EQ(dialogos.linhas.value(8), u"CIDADE   : BELEM - PA"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"17,75"_s) << "loaded again";
    EXPECT_EQ(f.lbDebito->text(), u"7,25"_s);
    EXPECT_EQ(f.lbSemComissao->text(), u"17,75"_s);

    // An empty code: no customer named, nothing loaded.
    QApplication::setActiveWindow(&f); // back from the dialog
    f.edCliente->setFocus();
    f.edCliente->clear();
    QTest::keyClick(f.edCliente, Qt::Key_Return);
    EXPECT_EQ(f.lbNome->text(), u"<Nenhum Cliente selecionado!>"_s);
    EXPECT_EQ(f.grdMovimento->rowCount(), 0);
    EXPECT_EQ(f.lbSaldo->text(), u"0,00"_s);
}

// "Extrato" previews the customer's statement as "Relatorio.pdf" of the
// home in the desktop's viewer: the movements with the running balance,
// the blocked credits apart.
TEST_P(AtendimentoScreenTest, BalanceStatementGoesToTheReportFileOfTheHome)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (7, 1, 'MARIA')"_s);
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-02 10:00:00', 'COMPRA', 30, 'D', 'BIA', 'S'), "
                 "(1, 7, 1, '2026-05-03 10:00:00', 'RESERVA', 50, 'B', 'ANA', 'N')"_s);
    Tf_CCCli f(contexto);
    abrir(f);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btExtrato, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar o Cliente!"_s});
    digitar(f.edCliente, u"7"_s);
    QTest::mouseClick(f.btExtrato, Qt::LeftButton);
    const QString arquivo = QDir(home.path()).filePath(u"Relatorio.pdf"_s);
    ASSERT_EQ(caixas.opened(), QStringList{arquivo});
    const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    QStringList linhas;
    for (const QString &l : texto.split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    EXPECT_EQ(linhas, (QStringList{u"CONTA CORRENTE DE CLIENTES PÁGINA 1"_s, u"CLIENTE MARIA"_s,
                                   u"EMISSÃO 04/05/2026 14:00:00"_s, u"DATA USUARIO HISTORICO CREDITO DEBITO SALDO"_s,
                                   u"01/05/2026 ANA DEVOLUCAO 100,00 0,00 100,00"_s,
                                   u"02/05/2026 BIA COMPRA 0,00 30,00 70,00"_s,
                                   u"03/05/2026 ANA RESERVA 50,00 0,00 120,00"_s, u"CREDITOS 150,00"_s,
                                   u"DEBITOS 30,00"_s, u"DIFERENÇA 120,00"_s, u"CREDITOS BLOQUEADOS 50,00"_s,
                                   u"SALDO LIBERADO 70,00"_s, u"Sistema Vendrix"_s}))
        << "the running balance counts the blocked credit; the released balance leaves it out";
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "not the preview window";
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
        EXPECT_EQ(d->windowTitle(), u"Dados do Contato"_s);
        EXPECT_EQ(d->btSalvar->text(), u"Salvar"_s);
        EXPECT_EQ(d->btCancela->text(), u"Cancela"_s);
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
    lojaEmManaus();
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
    lojaEmManaus();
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

// Enter on a contact of the list opens the attendance filled from it: the
// new contact keeps the listed contact's operator (another than the user's
// own, who may not pick him), city and state, and the listed one is marked
// rescheduled by the same save.
TEST_P(AtendimentoScreenTest, ContactListEnterReschedulesKeepingOperatorCityAndState)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM'), ('BELEM', 'PA')"_s);
    db().command(u"INSERT INTO t_tecnico (nome, ativo) VALUES ('ANA', 'S'), ('MARCOS', 'S')"_s);
    db().command(u"INSERT INTO t_contato (cdcont, decont, dddcont, fonecont, emailcont, cidade, uf, st, dtretorno, "
                 "codusu, operador, loja, obscont, nrorc, emporc) VALUES (7, 'JOANA', '91', '32321010', "
                 "'joana@x.example', 'BELEM', 'PA', 'A', ?, 'CAIXA1', 'MARCOS', 'LOJA NORTE', 'LIGAR DEPOIS', 0, 0)"_s,
                 {QDateTime(QDate(2026, 4, 20), QTime(10, 0))});
    AlinharIdentidade(db(), u"t_contato"_s, u"cdcont"_s);
    lojaEmManaus();
    contexto.sessao.operador = u"ANA"_s;
    Tf_ListaContatos l(contexto);
    abrir(l);
    ASSERT_EQ(l.DBGrid1->rowCount(), 1) << "open and overdue: listed with today's dates";
    QStringList visto;
    modais.expect([&](QWidget *w) {
        auto *c = qobject_cast<TF_Contato *>(w);
        ASSERT_NE(c, nullptr) << w->metaObject()->className();
        visto << QString::number(c->Tag) << c->cboper->currentText() << c->cbcidade->currentText()
              << c->DBEdit2->text() << c->DBEdit6->text() << c->DBEdit3->text();
        c->DateTimePicker1->setDate(QDate(2026, 5, 5));
        c->ComboBox2->setEditText(u"09:30"_s);
        QTest::mouseClick(c->BitBtn1, Qt::LeftButton);
    });
    l.DBGrid1->setCurrentCell(0, 0);
    l.DBGrid1->setFocus();
    QTest::keyClick(l.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(visto, (QStringList{u"1"_s, u"MARCOS"_s, u"BELEM-PA"_s, u"JOANA"_s, u"LOJA NORTE"_s, u"92"_s}));
    EXPECT_EQ(texto(u"SELECT st FROM t_contato WHERE cdcont = 7"_s), u"R"_s);
    QSqlQuery q = db().exec(u"SELECT operador, cidade, uf, hragend, decont, loja, obscont, st FROM t_contato "
                            "WHERE cdcont <> 7"_s);
    ASSERT_TRUE(q.next()) << "the new contact";
    QStringList novo;
    for (int i = 0; i < 8; ++i)
        novo << q.value(i).toString().trimmed();
    EXPECT_EQ(novo, (QStringList{u"MARCOS"_s, u"BELEM"_s, u"PA"_s, u"09:30"_s, u"JOANA"_s, u"LOJA NORTE"_s,
                                 u"LIGAR DEPOIS"_s, u"A"_s}));
    EXPECT_FALSE(q.next()) << "one new contact";
}

// The contact list with today's dates: open contacts however overdue, the
// user's own only until the right to see everyone's is granted; red past
// two days, blue when rescheduled; the note of the current row, the name of
// a typed phone, F2's new attendance and the report of what is listed.
TEST_P(AtendimentoScreenTest, ContactListColoursRightsNoteAndReport)
{
    db().command(u"INSERT INTO t_contato (cdcont, decont, codusu, operador, st, dtretorno, dtcontato, fonecont, obscont) "
                 "VALUES (1, 'ATRASADO', 'CAIXA1', 'ANA', 'A', ?, ?, '3232-0001', 'LIGAR CEDO'), "
                 "(2, 'ANTEONTEM', 'CAIXA1', 'ANA', 'A', ?, ?, '32320002', 'SEM PRESSA'), "
                 "(3, 'REMARCADO', 'BETO', 'ANA', 'R', ?, ?, NULL, NULL), "
                 "(4, 'HOJE', 'CAIXA1', 'CAIO', 'A', ?, ?, NULL, NULL), "
                 "(5, 'DO BETO', 'BETO', 'BETO', 'A', ?, ?, NULL, NULL)"_s,
                 {QDateTime(QDate(2026, 4, 20), QTime(0, 0)), QDateTime(QDate(2026, 4, 18), QTime(9, 0)),
                  QDateTime(QDate(2026, 5, 2), QTime(0, 0)), QDateTime(QDate(2026, 4, 30), QTime(9, 0)),
                  QDateTime(QDate(2026, 5, 4), QTime(0, 0)), QDateTime(QDate(2026, 5, 1), QTime(9, 0)),
                  QDateTime(QDate(2026, 5, 4), QTime(0, 0)), QDateTime(QDate(2026, 5, 3), QTime(9, 0)),
                  QDateTime(QDate(2026, 5, 4), QTime(0, 0)), QDateTime(QDate(2026, 5, 3), QTime(9, 0))});
    contexto.sessao.operador = u"ANA"_s;
    Tf_ListaContatos l(contexto);
    abrir(l);
    EXPECT_EQ(l.ini->text(), u"04/05/2026"_s);
    EXPECT_EQ(l.fin->text(), u"04/05/2026"_s);
    const auto linhas = [&] {
        QStringList r;
        for (int i = 0; i < l.DBGrid1->rowCount(); ++i) {
            const QColor cor = l.DBGrid1->item(i, 0)->foreground().color();
            const QString nome = cor == QColor(Qt::red) ? u"vermelho"_s : cor == QColor(Qt::blue) ? u"azul"_s : u"normal"_s;
            r << l.DBGrid1->item(i, 0)->text() + u":"_s + nome;
        }
        return r;
    };
    EXPECT_EQ(linhas(), (QStringList{u"ATRASADO:vermelho"_s, u"ANTEONTEM:normal"_s, u"REMARCADO:azul"_s, u"HOJE:normal"_s}))
        << "the user's own, as user or operator; two days overdue is not yet red";
    EXPECT_EQ(l.lbcont->text(), u"4"_s);
    l.DBGrid1->setCurrentCell(0, 0);
    EXPECT_EQ(l.DBMemo1->toPlainText(), u"LIGAR CEDO"_s);
    l.DBGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(l.DBMemo1->toPlainText(), u"SEM PRESSA"_s);
    digitar(l.Edit1, u"32320001"_s);
    EXPECT_EQ(l.lb_cli->text(), u"ATRASADO"_s) << "found without its hyphen";
    l.Edit1->clear();

    QTest::mouseClick(l.BitBtn3, Qt::LeftButton);
    const QStringList impresso = dialogos.visualizado.pages.value(0).texts();
    for (const QString &t : {u"RELATÓRIO DO TELEMARKETING"_s, u"PERÍODO DE : 04/05/2026 - 04/05/2026"_s,
                             u"Ligações: 4"_s, u"Reagendados: 1"_s, u"LIGAR CEDO"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << " | " << impresso.join(u'|').toStdString();

    contexto.habilitados << u"Visualizartodasastarefasagendadas1"_s;
    QTest::mouseClick(l.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(l.lbcont->text(), u"5"_s) << "granted: everyone's";

    l.DBGrid1->setFocus();
    QTest::keyClick(l.DBGrid1, Qt::Key_F2);
    TF_Contato *novo = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<TF_Contato *>(w); c && c->isVisible())
            novo = c;
    ASSERT_NE(novo, nullptr) << "F2 opens a new attendance";
    EXPECT_EQ(novo->Tag, 0);
    EXPECT_FALSE(novo->isModal()) << "shown without blocking";
    novo->close();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A caller that knows the city by its name alone (a quote's customer) gets
// it completed with the state of the one registered city of that name; a
// name registered in two states, or not at all, is refused at the save with
// nothing written.
TEST_P(AtendimentoScreenTest, PhoneAttendanceCompletesACityGivenByItsNameAlone)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM'), ('BELEM', 'PA'), ('SANTA RITA', 'PB'), "
                 "('SANTA RITA', 'MA')"_s);
    lojaEmManaus();
    contexto.sessao.operador.clear();
    const struct
    {
        const char *regra;
        QString dada, mostrada, recusa;
    } casos[] = {
        {"one city of that name: its state added", u"BELEM"_s, u"BELEM-PA"_s, {}},
        {"a name in two states: left for the user", u"SANTA RITA"_s, u"SANTA RITA"_s, u"Cidade não cadastrada!"_s},
        {"a name not registered: refused", u"CURITIBA"_s, u"CURITIBA"_s, u"Cidade não cadastrada!"_s},
        {"a city with its state: as given", u"SANTA RITA-MA"_s, u"SANTA RITA-MA"_s, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"DELETE FROM t_contato"_s);
        caixas.clear();
        TF_Contato f(contexto);
        f.Tag = 1;
        f.DBEdit2->setText(u"JOANA"_s);
        f.cbcidade->setCurrentText(c.dada);
        abrir(f);
        EXPECT_EQ(f.cbcidade->currentText(), c.mostrada);
        caixas.answer(u"OK"_s);
        f.BitBtn1Click();
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(caixas.texts(), QStringList{});
            const QString uf = c.mostrada.right(2);
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato WHERE cidade = ? AND uf = ?"_s,
                             {c.mostrada.left(c.mostrada.size() - 3), uf}),
                      1);
        } else {
            EXPECT_EQ(caixas.texts(), QStringList{c.recusa});
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato"_s), 0);
            EXPECT_TRUE(f.isVisible());
        }
    }
}

// The "..." beside the reason opens the reasons' register under its own
// right; a reason added there is offered at once. Withheld, the register
// does not open and the user is told why.
TEST_P(AtendimentoScreenTest, PhoneAttendanceOpensTheReasonsRegisterUnderItsRight)
{
    registers::setupRegistersScreens(contexto.telas);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (4, 'SEM SINAL')"_s);
    contexto.sessao.operador = u"ANA"_s;
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {u"Contatos1"_s});
    TF_Contato f(contexto);
    abrir(f);
    ASSERT_NE(f.SpeedButton11, nullptr);
    EXPECT_EQ(f.ComboBox1->findText(u"004 - SEM SINAL"_s), 0);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Usuário sem permissão para abrir \"Motivos de Chamadas ao Suporte"_s))
        << caixas.texts().first().toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no register without its right";
    contexto.direitos =
        shell::DireitosDoUsuario(u"GERENTE"_s, false, {u"Contatos1"_s, u"CadastrodosMotivosdeChamada1"_s});
    QString aberta;
    modais.expect([&](QWidget *w) {
        aberta = w->windowTitle();
        db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (9, 'GARANTIA')"_s);
        w->close();
    });
    f.ComboBox1->setCurrentIndex(0);
    QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
    EXPECT_EQ(aberta, u"Cadastro dos motivos de chamadas ao Suporte Técnico"_s);
    QStringList motivos;
    for (int i = 0; i < f.ComboBox1->count(); ++i)
        motivos << f.ComboBox1->itemText(i);
    EXPECT_EQ(motivos, (QStringList{u"004 - SEM SINAL"_s, u"009 - GARANTIA"_s}));
    EXPECT_EQ(f.ComboBox1->currentText(), u"004 - SEM SINAL"_s) << "the chosen reason stays chosen";
}

// Kept open between calls, the attendance reads its lists again as they
// drop down: a reason registered meanwhile is offered, the chosen one stays
// chosen, and an hour booked meanwhile by any operator is no longer free.
TEST_P(AtendimentoScreenTest, PhoneAttendanceListsReadAgainAsTheyDropDown)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (4, 'SEM SINAL')"_s);
    contexto.sessao.operador = u"ANA"_s;
    TF_Contato f(contexto);
    abrir(f);
    f.DateTimePicker1->setDate(QDate(2026, 5, 5));
    ASSERT_TRUE(f.ComboBox2->findText(u"10:00"_s) >= 0);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'GARANTIA')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, operador, retorno, hragend, st) VALUES (1, 1, 'BIA', ?, '10:00', 'A')"_s,
                 {QDateTime(QDate(2026, 5, 5), QTime(0, 0))});
    f.ComboBox1->showPopup();
    f.ComboBox1->hidePopup();
    QStringList motivos;
    for (int i = 0; i < f.ComboBox1->count(); ++i)
        motivos << f.ComboBox1->itemText(i);
    EXPECT_EQ(motivos, (QStringList{u"002 - GARANTIA"_s, u"004 - SEM SINAL"_s}));
    EXPECT_EQ(f.ComboBox1->currentText(), u"004 - SEM SINAL"_s);
    f.ComboBox2->showPopup();
    f.ComboBox2->hidePopup();
    EXPECT_EQ(f.ComboBox2->findText(u"10:00"_s), -1) << "taken by BIA in the meantime";
    EXPECT_GE(f.ComboBox2->findText(u"10:30"_s), 0);
}

// The "..." beside the procedure's code opens the procedures' register under
// its right; the description changed there is the one shown for the code.
TEST_P(AtendimentoScreenTest, AttendanceProceduresOpenTheProceduresRegisterUnderItsRight)
{
    registers::setupRegistersScreens(contexto.telas);
    db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (5, 'TROCA DE PECA')"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {});
    TF_ProcAtendCli f(contexto);
    abrir(f);
    digitar(f.Edit1, u"5"_s);
    ASSERT_EQ(f.lbDescricao->text(), u"TROCA DE PECA"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Usuário sem permissão para abrir \"Procedimento"_s))
        << caixas.texts().first().toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no register without its right";
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {u"Procedimento1"_s});
    QString aberta;
    modais.expect([&](QWidget *w) {
        aberta = w->windowTitle();
        db().command(u"UPDATE t_proc SET descProc = 'TROCA DE TELA' WHERE autocod = 5"_s);
        w->close();
    });
    QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
    EXPECT_EQ(aberta, u"Cadastro de procedimentos do Serviço de Atendimento ao Cliente (SAC)"_s);
    EXPECT_EQ(f.lbDescricao->text(), u"TROCA DE TELA"_s);
}

// The attendances' ranking of a period: one row per operator, the larger
// total first, its three counts right-aligned; lines outside the period and
// of another status count where they belong. "Gráfico" charts the totals
// under the period's title.
TEST_P(AtendimentoScreenTest, AttendanceRankingOfAPeriodAndItsChart)
{
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, operador, data, st) VALUES "
                 "(1, 1, 1, 'BIA', '2026-05-01 00:00:00', 'R'), (1, 1, 1, 'BIA', '2026-05-10 23:59:59', 'A'), "
                 "(1, 1, 1, 'BIA', '2026-05-05 12:00:00', 'R'), (1, 1, 1, 'ANA', '2026-05-02 10:00:00', 'C'), "
                 "(1, 1, 1, 'ANA', '2026-05-03 10:00:00', NULL), (1, 1, 1, 'ANA', '2026-05-04 10:00:00', 'A'), "
                 "(1, 1, 1, 'ANA', '2026-05-04 11:00:00', 'A'), (1, 1, 1, 'ANA', '2026-04-30 23:59:59', 'R'), "
                 "(1, 1, 1, 'CAIO', '2026-05-11 00:00:00', 'R')"_s);
    TF_RankingAtd f(contexto);
    f.ini = u"01/05/2026"_s;
    f.fin = u"10/05/2026"_s;
    abrir(f);
    EXPECT_EQ(f.windowTitle(), u"Ranking de Atendimentos"_s);
    QStringList linhas;
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < f.DBGrid1->columnCount(); ++c) {
            l << f.DBGrid1->item(r, c)->text();
            if (c > 0) {
                EXPECT_TRUE(f.DBGrid1->item(r, c)->textAlignment() & Qt::AlignRight) << r << "," << c;
            }
        }
        linhas << l.join(u'|');
    }
    EXPECT_EQ(linhas, (QStringList{u"ANA|4|0|2"_s, u"BIA|3|2|1"_s}))
        << "ANA's cancelled and unmarked lines only in the total; April and the 11th outside";
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 1);
    const auto &g = dialogos.graficos.first();
    EXPECT_EQ(g.titulos, (QStringList{u"Atendimentos por Técnico"_s, u"Período de 01/05/2026 a 10/05/2026"_s}));
    EXPECT_EQ(g.tamanhoDaFonte, 14);
    ASSERT_EQ(g.pontos.size(), 2);
    EXPECT_EQ(g.pontos[0].rotulo, u"ANA"_s);
    EXPECT_EQ(g.pontos[0].valor, 4.0);
    EXPECT_EQ(g.pontos[1].rotulo, u"BIA"_s);
    EXPECT_EQ(g.pontos[1].valor, 3.0);

    TF_RankingAtd todos(contexto);
    todos.ini = u"  /  /    "_s;
    todos.fin = u"  /  /    "_s;
    abrir(todos);
    EXPECT_EQ(todos.DBGrid1->rowCount(), 3) << "empty bounds: every line of every operator";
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
