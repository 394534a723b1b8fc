#include "core/db/ConnectionFile.h"
#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/dm/Servicos.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/net/NetSettings.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/ModeloDaListaDeClientes.h"
#include "registers/forms/RegistersScreens.h"
#include "registers/forms/RegistroDasTelas.h"
#include "registers/forms/TFRMEquipamento.h"
#include "registers/forms/TF_CadAluno.h"
#include "registers/forms/TF_CadFor.h"
#include "registers/forms/TF_LigaCli.h"
#include "registers/forms/Tf_CadcliNv.h"
#include "registers/forms/Tf_cadbai.h"
#include "registers/forms/Tf_cadcli.h"
#include "registers/forms/Tf_consFone.h"
#include "tests/registers/forms/EscolhaNoModulo.h"
#include "registers/forms/Tf_equipamento.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"
#include "registers/customers/CadastroDeEquipamentos.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/CepStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QCompleter>
#include <QGuiApplication>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QProcess>
#include <QRadioButton>
#include <QStringListModel>
#include <QTableView>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class CadcliScreenTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        Session &s = db();
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP, BAIEMP, CEPEMP, DDDEMP) VALUES "
                  "(1, 'LOJA CENTRO', 'MANAUS', 'AM', 'CENTRO', '69005000', '92')"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, "
                  "CEPCLI, FONECLI, CNPJ_CPFCLI, INSC_RGCLI, UFEMISRG_IE, ATIVOCLI, LMTCREDCLI) VALUES "
                  "(7, 1, 'F', 'ANA PAULA', 'ANA', 'RUA B', '5', 'CENTRO', 'MANAUS', 'AM', '69005000', '32323232', "
                  "'52998224725', 'ISENTO', 'AM', 'S', 150), "
                  "(8, 1, 'F', 'CLIENTE APAGADO', 'X', 'RUA C', '1', 'CENTRO', 'MANAUS', 'AM', '69005000', '1', '', "
                  "'ISENTO', 'AM', 'N', 0)"_s);
        s.command(u"UPDATE T_CLI SET ISDELETED = ? WHERE CDCLI = 8"_s, {true});
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.setField(u"CIDEMP", u"MANAUS"_s);
        contexto.empresa.setField(u"ESTEMP", u"AM"_s);
        contexto.empresa.setField(u"BAIEMP", u"CENTRO"_s);
        contexto.empresa.setField(u"CEPEMP", u"69005000"_s);
        contexto.empresa.setField(u"DDDEMP", u"92"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.visiveis << u"CadastrarCrditodoCliente1"_s << u"Alterarendereocobranadocliente1"_s;
        contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s << u"CadastrodeClientesAlterarnomeecpfcnpj1"_s;
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }

    std::unique_ptr<registers::Tf_cadcli> abrir()
    {
        auto f = std::make_unique<registers::Tf_cadcli>(contexto);
        f->show();
        QApplication::setActiveWindow(f.get());
        f->DBEdit1->setFocus();
        return f;
    }
    // Focus, type and leave with Enter, as the cashier does.
    static void digitar(QWidget *campo, const QString &texto)
    {
        campo->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    int linhas(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }
    // F2 on the first row's cell of `coluna`, the text typed over what it
    // held, and Enter.
    static void editarNaGrade(registers::Tf_CadcliNv &f, const char *coluna, const QString &texto)
    {
        const int c = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(QString::fromLatin1(coluna)));
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(f.modelo().index(0, c));
        QTest::keyClick(f.DBGrid1, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << coluna << " "
                            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over through the event loop.
        QCoreApplication::processEvents();
    }
    // The customer list shown and loaded with no period, by registration date.
    // A supplier code typed into "Código" and confirmed with Enter.
    static void carregarFornecedor(registers::TF_CadFor &f, const QString &codigo)
    {
        f.DBEdit137->setFocus();
        f.DBEdit137->selectAll();
        QTest::keyClicks(f.DBEdit137, codigo);
        QTest::keyClick(f.DBEdit137, Qt::Key_Return);
    }

    // The list row of a customer, or -1.
    static int linhaDoCliente(registers::Tf_CadcliNv &f, int cdcli)
    {
        for (int i = 0; i < f.modelo().rowCount(); ++i)
            if (f.modelo().valor(i, u"cdcli"_s).toInt() == cdcli)
                return i;
        return -1;
    }

    static void consultarTudo(registers::Tf_CadcliNv &f)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        f.rbDTCadastro->click();
        f.ini->clear();
        f.fin->clear();
        f.BitBtn1->click();
    }

    // F3 on the list: the phone lookup finds the number and closes.
    void buscarPeloFone(registers::Tf_CadcliNv &f, const QString &fone)
    {
        modais.expect([&](QWidget *w) {
            auto *consulta = qobject_cast<registers::Tf_consFone *>(w);
            ASSERT_TRUE(consulta);
            consulta->edtFone->setFocus();
            QTest::keyClicks(consulta->edtFone, fone);
            QTest::keyClick(consulta->edtFone, Qt::Key_Return);
            consulta->btnSair->click();
        });
        f.EdtNome->setFocus();
        QTest::keyClick(f.EdtNome, Qt::Key_F3);
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{SystemClock::instance()};
};

// The rows the code fields' lookups of the customer register find.
void CadastrosDasConsultas(Session &s)
{
    s.command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (3, 1, 'JOAO VENDEDOR')"_s);
    s.command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB) VALUES (2, 'ATACADO')"_s);
    s.command(u"INSERT INTO T_BCO (CDBAN, DEBAN) VALUES (1, 'BANCO DA PRACA')"_s);
    s.command(u"INSERT INTO T_BLOQ (CDBLOQ, DEBLOQ) VALUES (4, 'LIBERADO')"_s);
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (5, 'A VISTA')"_s);
    s.command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI) VALUES ('5102', 'VENDA', 'S')"_s);
}

// A screen opening the card through the registry hands over the customer;
// a load that fails tells the user its own text and leaves the step's trace
// in the daily log.
TEST_P(CadcliScreenTest, OpenedWithACodeAndALoadFailureTracedInTheLog)
{
    registers::setupRegistersScreens(contexto.telas);
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"Tf_cadcli"_s, contexto, nullptr));
    ASSERT_NE(tela, nullptr);
    tela->setProperty("cdemp", 1);
    tela->setProperty("cod", 7);
    auto *f = qobject_cast<registers::Tf_cadcli *>(tela.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s);

    db().command(u"ALTER TABLE T_CLI RENAME TO T_CLI_FORA"_s);
    const auto devolver = qScopeGuard([this] { db().command(u"ALTER TABLE T_CLI_FORA RENAME TO T_CLI"_s); });
    caixas.setDefaultAnswer(u"OK"_s);
    f->show();
    QApplication::setActiveWindow(f);
    digitar(f->DBEdit1, u"8"_s);
    ASSERT_FALSE(caixas.texts().isEmpty()) << "the failure is told";
    EXPECT_FALSE(caixas.texts().last().contains(u"[CADCLI_TRACE]"_s)) << "the user reads the failure itself";
    QFile log(ArquivoDoLogDiario(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u"[CADCLI_TRACE][DBEDIT1EXIT] "_s));
}

TEST_P(CadcliScreenTest, CompanyTypedAndSaved)
{
    auto f = abrir();
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s) << "a new customer starts in the company's city";
    EXPECT_EQ(f->editDe(u"INSC_RGCLI"_s)->text(), u"ISENTO"_s);
    f->cbTipoCli->setFocus();
    QTest::keyClick(f->cbTipoCli, Qt::Key_Down);
    QTest::keyClick(f->cbTipoCli, Qt::Key_Return);
    EXPECT_EQ(f->cbTipoCli->currentText(), u"J"_s);
    EXPECT_EQ(f->lbDocumento->text(), u"CNPJ"_s);
    EXPECT_EQ(f->lbInscricao->text(), u"I.E"_s);
    digitar(f->DBEdit2, u"comercio silva ltda"_s);
    EXPECT_EQ(f->DBEdit2->text(), u"COMERCIO SILVA LTDA"_s) << "upper case as typed";
    EXPECT_EQ(f->DBEdit44->text(), u"COMERCIO SILVA LTDA"_s) << "the trade name follows a new name";
    digitar(f->edtCPF_CNPJ, u"11222333000181"_s);
    EXPECT_EQ(f->edtCPF_CNPJ->text(), u"11.222.333/0001-81"_s);
    digitar(f->edtRG_CCA, u"110042490114"_s);
    digitar(f->editDe(u"UFEMISRG_IE"_s), u"SP"_s);
    digitar(f->editDe(u"ENDCLI"_s), u"RUA DAS FLORES"_s);
    digitar(f->editDe(u"NUMCLI"_s), u"10"_s);
    digitar(f->DBEdit10, u"32345678"_s);
    caixas.answer(u"Sim"_s); // delivery address: the main one
    caixas.answer(u"Não"_s); // billing address: none
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja importar os dados do endereço padrão para o de entrega?"_s,
                                           u"Deseja importar os dados do endereço padrão para o de cobrança?"_s}));
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta);
    const int codigo = f->DBEdit1->text().toInt();
    ASSERT_GT(codigo, 0);
    EXPECT_TRUE(f->lbSituacao->text().startsWith(u"Cliente %1 gravado às "_s.arg(codigo)))
        << "the save says it was done: " << f->lbSituacao->text().toStdString();
    EXPECT_EQ(db().scalar(u"SELECT cnpj_cpfcli FROM t_cli WHERE cdcli = ?"_s, {codigo}).toString(), u"11222333000181"_s);
    EXPECT_EQ(db().scalar(u"SELECT endent FROM t_cli WHERE cdcli = ?"_s, {codigo}).toString(), u"RUA DAS FLORES 10"_s);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_ENDCLI WHERE CDCLI = ?"_s, {codigo}), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The numeric fields refuse letters only: a document is pasted, selected
// and left with Tab without a word.
TEST_P(CadcliScreenTest, NumericFieldsTakeShortcutsAndTab)
{
    auto f = abrir();
    f->cbTipoCli->setFocus();
    QTest::keyClick(f->cbTipoCli, Qt::Key_Down);
    QTest::keyClick(f->cbTipoCli, Qt::Key_Return);
    ASSERT_EQ(f->lbDocumento->text(), u"CNPJ"_s);
    const QString recusa = u"\rInforme somente números!"_s;
    QApplication::clipboard()->setText(u"11222333000181"_s);
    f->edtCPF_CNPJ->setFocus();
    QTest::keyClick(f->edtCPF_CNPJ, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->edtCPF_CNPJ, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->edtCPF_CNPJ->text(), u"11.222.333/0001-81"_s);
    QTest::keyClick(f->edtCPF_CNPJ, Qt::Key_Tab);
    EXPECT_FALSE(caixas.texts().contains(recusa)) << caixas.texts().join(u" | "_s).toStdString();
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit10, u"3234x"_s);
    EXPECT_EQ(f->DBEdit10->text(), u"3234"_s) << "the letter is not typed";
    EXPECT_TRUE(caixas.texts().contains(recusa)) << caixas.texts().join(u" | "_s).toStdString();
}

// On the 1366×768 screens of the shops the whole card is on screen, its
// buttons in reach; the pages scroll instead.
TEST_P(CadcliScreenTest, TheCardFitsTheScreenWithItsButtons)
{
    registers::Tf_cadcli f(contexto);
    ASSERT_TRUE(MostrarNaTelaPequena(f));
    EXPECT_TRUE(InteiraNaTela(&f));
    EXPECT_TRUE(f.BitBtn2->isVisible());
    EXPECT_TRUE(f.BitBtn5->isVisible());
}

TEST_P(CadcliScreenTest, EscOnATypedCustomerAsksBeforeThrowingItAway)
{
    const struct
    {
        const char *regra;
        bool carregar, digitar;
        const char *resposta; // nullptr: nothing is asked
        bool fecha;
    } casos[] = {
        {"a new card left as it came", false, false, nullptr, true},
        {"a loaded customer left as it came", true, false, nullptr, true},
        {"a typed name kept on Não", false, true, "Não", false},
        {"a typed name thrown away on Sim", false, true, "Sim", true},
        {"a loaded customer changed, kept on Não", true, true, "Não", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        auto f = abrir();
        if (c.carregar)
            digitar(f->DBEdit1, u"7"_s);
        if (c.digitar)
            digitar(f->editDe(u"ENDCLI"_s), u"RUA NOVA"_s);
        if (c.resposta)
            caixas.answer(QString::fromUtf8(c.resposta));
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_EQ(caixas.texts(), c.resposta ? QStringList{u"Sair sem salvar?"_s} : QStringList{});
        EXPECT_EQ(f->isVisible(), !c.fecha);
        if (!c.fecha)
            EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"RUA NOVA"_s) << "what was typed is still there";
        // "Fechar" asks the same way.
        if (!c.fecha) {
            caixas.answer(u"Sim"_s);
            f->BitBtn5->click();
            EXPECT_FALSE(f->isVisible());
        }
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(CadcliScreenTest, RefusalFocusesTheFieldAndWritesNothing)
{
    auto f = abrir();
    digitar(f->edtCPF_CNPJ, u"52998224725"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o Nome do Cliente"_s});
    EXPECT_TRUE(f->DBEdit2->hasFocus());
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_CLI"_s), 2);
}

TEST_P(CadcliScreenTest, KeyFilters)
{
    auto f = abrir();
    caixas.answer(u"OK"_s);
    f->DBEdit10->setFocus();
    QTest::keyClicks(f->DBEdit10, u"32a4"_s);
    EXPECT_EQ(f->DBEdit10->text(), u"324"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
    f->DBEdit35->setFocus();
    f->DBEdit35->clear();
    QTest::keyClicks(f->DBEdit35, u"69-005"_s);
    QTest::keyClick(f->DBEdit35, Qt::Key_Backspace);
    EXPECT_EQ(f->DBEdit35->text(), u"6900"_s) << "the dash dropped without a word, Backspace erases";
    EXPECT_EQ(caixas.texts().size(), 1);
}

// The postal code is corrected by keys as any field is, and a code with its
// mask (the company's, or one pasted) is read as its digits: the customer is
// saved with "01310100", not refused with "01.310-10".
TEST_P(CadcliScreenTest, ThePostalCodeIsCorrectedByKeysAndReadAsItsDigits)
{
    contexto.empresa.setField(u"CEPEMP"_s, u"01.310-100"_s);
    auto f = abrir();
    EXPECT_EQ(f->DBEdit35->text(), u"01310100"_s) << "a new customer takes the company's code as digits";

    f->DBEdit35->setFocus();
    QTest::keyClick(f->DBEdit35, Qt::Key_End);
    QTest::keyClick(f->DBEdit35, Qt::Key_Backspace);
    EXPECT_EQ(f->DBEdit35->text(), u"0131010"_s) << "Backspace";
    QTest::keyClick(f->DBEdit35, Qt::Key_Home);
    QTest::keyClick(f->DBEdit35, Qt::Key_Delete);
    EXPECT_EQ(f->DBEdit35->text(), u"131010"_s) << "Delete";
    QTest::keyClick(f->DBEdit35, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->DBEdit35->selectedText(), u"131010"_s) << "Ctrl+A";
    QTest::keyClicks(f->DBEdit35, u"69 005x-000"_s);
    EXPECT_EQ(f->DBEdit35->text(), u"69005000"_s) << "typed over the selection, other characters dropped";

    QGuiApplication::clipboard()->setText(u"01.310-100"_s);
    QTest::keyClick(f->DBEdit35, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f->DBEdit35, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->DBEdit35->text(), u"01310100"_s) << "a pasted code with its mask";

    digitar(f->DBEdit2, u"jose cep"_s);
    digitar(f->edtCPF_CNPJ, u"52998224725"_s);
    digitar(f->editDe(u"ENDCLI"_s), u"AV PAULISTA"_s);
    digitar(f->DBEdit10, u"32345678"_s);
    caixas.setDefaultAnswer(u"Não"_s);
    f->BitBtn2->click();
    EXPECT_FALSE(caixas.texts().contains(u"CEP informado é inválido!"_s)) << caixas.texts().join(u" | ").toStdString();
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | ").toStdString();
    EXPECT_EQ(db().scalar(u"SELECT cepcli FROM t_cli WHERE cdcli = ?"_s, {f->DBEdit1->text().toInt()}).toString(),
              u"01310100"_s);
}

// Shows the page that holds `campo`, so that it can take the focus.
void naPagina(registers::Tf_cadcli &f, QWidget *campo)
{
    for (int i = 0; i < f.PageControl1->count(); ++i)
        if (f.PageControl1->widget(i)->isAncestorOf(campo))
            f.PageControl1->setCurrentIndex(i);
}

// The contact's area code and extension, the credit-bureau checks, the
// trade group, the SUFRAMA mark and the government-sale fields are typed,
// saved and shown again; the buyer's phone is one on two pages.
TEST_P(CadcliScreenTest, ContactCreditChecksGroupAndGovernmentFieldsAreSavedAndShown)
{
    auto f = abrir();
    EXPECT_EQ(f->edtPercRedGov->text(), u"0,00"_s) << "a new card";
    EXPECT_EQ(f->edtPercRedGov->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(f->cb_OrgaoGov->currentText(), QString());
    EXPECT_EQ(f->DBComboBox1->count(), 44) << "the trade groups, the nameless one first";
    EXPECT_EQ(f->DBComboBox1->itemText(0), u"\t"_s);
    EXPECT_EQ(f->DBComboBox1->itemText(43), u"VENDAS EM LICITAÇÃO\t"_s);
    digitar(f->DBEdit1, u"7"_s);
    ASSERT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s);
    auto campo = [&](const char *nome) { return f->findChild<QLineEdit *>(QString::fromLatin1(nome)); };
    digitar(campo("DBEdit58"), u"92"_s);
    digitar(campo("DBEdit59"), u"215"_s);
    f->chkSuframa_Ativa->setFocus();
    QTest::keyClick(f->chkSuframa_Ativa, Qt::Key_Space);
    EXPECT_TRUE(f->chkSuframa_Ativa->isChecked());
    f->cb_OrgaoGov->setFocus();
    QTest::keyClicks(f->cb_OrgaoGov, u"E"_s);
    EXPECT_EQ(f->cb_OrgaoGov->currentText(), u"Estado"_s);
    f->cbTipoOPGov->setFocus();
    QTest::keyClicks(f->cbTipoOPGov, u"F"_s);
    EXPECT_EQ(f->cbTipoOPGov->currentText(), u"FORNECIMENTO"_s);
    f->edtPercRedGov->setFocus();
    f->edtPercRedGov->selectAll();
    QTest::keyClicks(f->edtPercRedGov, u"12a.,5-"_s);
    EXPECT_EQ(f->edtPercRedGov->text(), u"12,5"_s) << "digits and the comma only, without a word";
    QTest::keyClick(f->edtPercRedGov, Qt::Key_Backspace);
    QTest::keyClicks(f->edtPercRedGov, u"7"_s);
    QTest::keyClick(f->edtPercRedGov, Qt::Key_Tab);
    EXPECT_EQ(f->edtPercRedGov->text(), u"12,70"_s) << "formatted on leaving";

    naPagina(*f, f->DBComboBox1);
    f->DBComboBox1->showPopup();
    QAbstractItemView *lista = f->DBComboBox1->view();
    const QModelIndex bar = lista->model()->index(6, 0);
    lista->scrollTo(bar);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(bar).center());
    EXPECT_EQ(f->DBComboBox1->currentText(), u"BAR\t"_s) << "chosen from the list with the mouse";

    naPagina(*f, campo("DBEdit28"));
    digitar(campo("DBEdit28"), u"99887766"_s);
    EXPECT_EQ(campo("DBEdit6")->text(), u"99887766"_s) << "the buyer's phone of the first page too";
    digitar(campo("DBEdit49"), u"01022024"_s);
    EXPECT_EQ(campo("DBEdit49")->text(), u"01/02/2024"_s);
    digitar(campo("DBEdit50"), u"15032024"_s);
    digitar(campo("DBEdit51"), u"joao"_s);
    EXPECT_EQ(campo("DBEdit51")->text(), u"JOAO"_s);

    caixas.setDefaultAnswer(u"Não"_s); // no delivery or billing address
    f->BitBtn2->click();
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT dddcont || '|' || ramal_empre || '|' || fonerespcli || '|' || dataspc || '|' || "
                          "dataser || '|' || usuchek || '|' || suframa_ativa || '|' || orgao_do_governo || '|' || "
                          "tipo_op_gov FROM t_cli WHERE cdcli = 7"_s)
                  .toString()
                  .toStdString(),
              "92|215|99887766|01022024|15032024|JOAO|S|Estado|FORNECIMENTO");
    EXPECT_EQ(db().scalar(u"SELECT grupocli FROM t_cli WHERE cdcli = 7"_s).toString(), u"BAR\t"_s)
        << "stored with its tab";
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT perc_red_gov FROM t_cli WHERE cdcli = 7"_s).toDouble(), 12.7);
    f.reset();

    auto g = abrir();
    digitar(g->DBEdit1, u"7"_s);
    auto outro = [&](const char *nome) { return g->findChild<QLineEdit *>(QString::fromLatin1(nome)); };
    EXPECT_EQ(outro("DBEdit58")->text(), u"92"_s);
    EXPECT_EQ(outro("DBEdit59")->text(), u"215"_s);
    EXPECT_EQ(outro("DBEdit28")->text(), u"99887766"_s);
    EXPECT_EQ(outro("DBEdit49")->text(), u"01/02/2024"_s);
    EXPECT_EQ(outro("DBEdit50")->text(), u"15/03/2024"_s);
    EXPECT_EQ(g->DBComboBox1->currentText(), u"BAR\t"_s);
    EXPECT_TRUE(g->chkSuframa_Ativa->isChecked());
    EXPECT_EQ(g->cb_OrgaoGov->currentText(), u"Estado"_s);
    EXPECT_EQ(g->cbTipoOPGov->currentText(), u"FORNECIMENTO"_s);
    EXPECT_EQ(g->edtPercRedGov->text(), u"12,70"_s);
    EXPECT_EQ(g->DBText1->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s)) << "\"Alt.\": the day it was saved";

    // A group that is not in the list is kept as typed; "Novo" clears the
    // government fields.
    naPagina(*g, g->DBComboBox1);
    digitar(g->DBComboBox1->lineEdit(), u"feira livre"_s);
    g->BitBtn2->click();
    EXPECT_EQ(db().scalar(u"SELECT grupocli FROM t_cli WHERE cdcli = 7"_s).toString(), u"FEIRA LIVRE"_s);
    g->BitBtn1->click();
    EXPECT_EQ(g->edtPercRedGov->text(), u"0,00"_s);
    EXPECT_EQ(g->cb_OrgaoGov->currentText(), QString());
    EXPECT_FALSE(g->chkSuframa_Ativa->isChecked());
    EXPECT_EQ(g->DBText1->text(), QString());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Each lookup button beside a code field asks what F2 in the field asks
// and puts the chosen code into it.
TEST_P(CadcliScreenTest, TheLookupButtonsBesideTheCodeFields)
{
    Session &s = db();
    CadastrosDasConsultas(s);
    DialogosDeTeste dialogos(contexto);
    const struct
    {
        QPushButton *registers::Tf_cadcli::*botao;
        const char *campo;
        const char *tabela;
        const char *resposta;
    } casos[] = {
        {&registers::Tf_cadcli::SpeedButton1, "DBEdit23", "t_cfop", "5102"},
        {&registers::Tf_cadcli::SpeedButton2, "DBEdit29", "t_tabpreco", "2"},
        {&registers::Tf_cadcli::SpeedButton3, "DBEdit30", "t_bco", "1"},
        {&registers::Tf_cadcli::SpeedButton4, "DBEdit32", "t_bloq", "4"},
        {&registers::Tf_cadcli::SpeedButton6, "DBEdit34", "t_vende", "3"},
        {&registers::Tf_cadcli::SpeedButton7, "DBEdit4", "t_cli", "7"},
        {&registers::Tf_cadcli::SpeedButton8, "edtFPGTO", "t_fpgto", "5"},
        {&registers::Tf_cadcli::SpeedButton5, "DBEdit1", "t_cli", "7"},
    };
    auto f = abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        QPushButton *botao = (*f).*(c.botao);
        ASSERT_NE(botao, nullptr);
        auto *campo = f->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        naPagina(*f, campo);
        EXPECT_TRUE(botao->isVisible());
        EXPECT_EQ(botao->focusPolicy(), Qt::NoFocus) << "Tab goes from field to field";
        dialogos.pedidos.clear();
        dialogos.resposta = QString::fromLatin1(c.resposta);
        QTest::mouseClick(botao, Qt::LeftButton);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos.first().tabela, QString::fromLatin1(c.tabela));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.resposta));
        EXPECT_TRUE(campo->hasFocus());
    }
    QTest::keyClick(f->DBEdit1, Qt::Key_Return);
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s) << "the customer chosen by the button loads on leaving";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The document is checked as it is left: a new customer already registered
// with this name and document starts the card again, and a wrong CPF or CNPJ
// is told at once while VALCADCLI is "S", except in a gym.
TEST_P(CadcliScreenTest, TheDocumentIsCheckedWhenLeft)
{
    const struct
    {
        const char *regra;
        bool empresa;
        const char *valcadcli;
        const char *tipoemp;
        const char *documento;
        const char *mensagem; // nullptr: nothing is said
    } casos[] = {
        {"a wrong CPF", false, "S", "01", "52998224724", "CPF inválido"},
        {"a wrong CNPJ", true, "S", "01", "11222333000180", "CNPJ inválido"},
        {"a right CPF", false, "S", "01", "52998224725", nullptr},
        {"a right CNPJ", true, "S", "01", "11222333000181", nullptr},
        {"a gym checks nothing", false, "S", "08 ACADEMIA", "52998224724", nullptr},
        {"VALCADCLI off", false, "N", "01", "52998224724", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        contexto.config.setField(u"VALCADCLI", QString::fromLatin1(c.valcadcli));
        contexto.empresa.setField(u"TIPOEMP", QString::fromLatin1(c.tipoemp));
        auto f = abrir();
        if (c.empresa) {
            f->cbTipoCli->setFocus();
            QTest::keyClick(f->cbTipoCli, Qt::Key_Down);
            QTest::keyClick(f->cbTipoCli, Qt::Key_Return);
            ASSERT_EQ(f->lbDocumento->text(), u"CNPJ"_s);
        }
        if (c.mensagem)
            caixas.answer(u"OK"_s);
        digitar(f->edtCPF_CNPJ, QString::fromLatin1(c.documento));
        EXPECT_EQ(caixas.texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        EXPECT_EQ(f->edtCPF_CNPJ->hasFocus(), c.mensagem != nullptr) << "a failure keeps the focus on the document";
    }

    contexto.config.setField(u"VALCADCLI", u"N"_s);
    contexto.empresa.setField(u"TIPOEMP", u"01"_s);
    caixas.clear();
    auto f = abrir();
    digitar(f->DBEdit2, u"ana paula"_s);
    caixas.answer(u"OK"_s);
    digitar(f->edtCPF_CNPJ, u"52998224725"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Aviso cliente já cadastrado!!!"_s});
    EXPECT_EQ(f->DBEdit2->text(), QString()) << "the card starts again";
    EXPECT_EQ(f->edtCPF_CNPJ->text(), u"..-"_s);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_CLI"_s), 2);
}

// Leaving the state registration (or identity document) of a new customer:
// the customer with both documents opens instead; a blank one is "ISENTO";
// the same pair elsewhere is told and the new card stays.
TEST_P(CadcliScreenTest, TheRegistrationIsCheckedWhenLeft)
{
    contexto.config.setField(u"VALCADCLI", u"N"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, CNPJ_CPFCLI, INSC_RGCLI, ATIVOCLI) VALUES "
                 "(9, 1, 'F', 'CLIENTE ZERADO', '00000000000', '12345', 'S')"_s);
    {
        auto f = abrir();
        digitar(f->DBEdit2, u"ana p"_s);
        digitar(f->edtCPF_CNPJ, u"52998224725"_s);
        caixas.answer(u"OK"_s);
        digitar(f->edtRG_CCA, u"isento"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente já Cadastrado!"_s});
        EXPECT_EQ(f->DBEdit1->text(), u"7"_s) << "the registered customer opens";
        EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s);
        EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Edicao);
        EXPECT_EQ(f->edtCPF_CNPJ->text(), u"529.982.247-25"_s);
        EXPECT_TRUE(f->DBEdit1->hasFocus());
    }
    {
        caixas.clear();
        auto f = abrir();
        f->edtRG_CCA->setFocus();
        f->edtRG_CCA->selectAll();
        QTest::keyClick(f->edtRG_CCA, Qt::Key_Backspace);
        QTest::keyClick(f->edtRG_CCA, Qt::Key_Tab);
        EXPECT_EQ(f->edtRG_CCA->text(), u"ISENTO"_s) << "a blank registration";
        EXPECT_TRUE(caixas.texts().isEmpty());
    }
    {
        caixas.clear();
        auto f = abrir();
        digitar(f->edtCPF_CNPJ, u"00000000000"_s);
        caixas.answer(u"OK"_s);
        digitar(f->edtRG_CCA, u"12345"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente já cadastrado com o Código/Nome 9 - CLIENTE ZERADO"_s});
        EXPECT_TRUE(f->edtCPF_CNPJ->hasFocus());
        EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao) << "the new card stays";
        EXPECT_EQ(f->edtRG_CCA->text(), u"12345"_s);
    }
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_CLI"_s), 3);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(CadcliScreenTest, CodeLoadsTheCustomer)
{
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Edicao);
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s);
    EXPECT_EQ(f->edtCPF_CNPJ->text(), u"529.982.247-25"_s);
    EXPECT_EQ(f->editDe(u"LMTCREDCLI"_s)->text(), u"150,00"_s);
    EXPECT_EQ(f->windowTitle(), u"ANA PAULA"_s);

    digitar(f->DBEdit1, u"8"_s);
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s) << "a deleted customer loads nothing, silently";
    EXPECT_TRUE(caixas.texts().isEmpty());

    caixas.answer(u"OK"_s);
    digitar(f->DBEdit1, u"99"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado pode ter sido cadastrado em outra empresa!!!"_s});

    digitar(f->DBEdit1, u"-1"_s);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao) << "-1 is a new customer";
    EXPECT_EQ(f->DBEdit1->text(), QString());
    EXPECT_EQ(f->DBCheckBox3->isChecked(), true);
}

TEST_P(CadcliScreenTest, RightsLockCreditAndPages)
{
    contexto.visiveis.clear();
    contexto.habilitados.remove(u"CadastrodeClientesAlterarnomeecpfcnpj1"_s);
    auto f = abrir();
    EXPECT_TRUE(f->DBEdit2->isEnabled()) << "a new customer's name is always typed";
    digitar(f->DBEdit1, u"7"_s);
    EXPECT_FALSE(f->editDe(u"LMTCREDCLI"_s)->isEnabled());
    EXPECT_FALSE(f->PageControl1->isTabVisible(2));
    EXPECT_FALSE(f->PageControl1->isTabVisible(3));
    EXPECT_FALSE(f->DBEdit2->isEnabled());
    EXPECT_FALSE(f->edtCPF_CNPJ->isEnabled());
}

TEST_P(CadcliScreenTest, CityWidePostalCodeOnANewCustomer)
{
    auto f = abrir();
    digitar(f->editDe(u"ENDCLI"_s), u"RUA X"_s);
    digitar(f->editDe(u"NUMCLI"_s), u"3"_s);
    digitar(f->DBEdit35, u"69000000"_s);
    for (const char *c : {"ENDCLI", "NUMCLI", "ESTCLI", "CIDCLI", "BAICLI"})
        EXPECT_EQ(f->editDe(QString::fromLatin1(c))->text(), QString()) << c;

    digitar(f->DBEdit1, u"7"_s);
    digitar(f->DBEdit35, u"69000000"_s);
    EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"RUA B"_s) << "an existing customer keeps the address";
}

TEST_P(CadcliScreenTest, DeleteRefusedWithSalesAndMarkedWithout)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI) VALUES (1, 1, 7, 1)"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja excluir este cliente?"_s, u"Erro!, Existe movimento para este cliente!"_s}));
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s) << "the same customer shown again";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND isdeleted = ?"_s, {true}), 0);

    db().command(u"DELETE FROM T_VENDAS"_s);
    caixas.answer(u"Sim"_s);
    f->BitBtn3->click();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND isdeleted = ? AND ativocli = 'N'"_s, {true}), 1);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
    EXPECT_EQ(f->DBEdit2->text(), QString());
}

TEST_P(CadcliScreenTest, SameAddressCopies)
{
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    caixas.answer(u"Não"_s);
    f->BitBtn4->click();
    EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), QString());
    caixas.answer(u"Sim"_s);
    f->BitBtn6->click();
    EXPECT_EQ(f->editDe(u"ENDCOB"_s)->text(), u"RUA B 5"_s);
    EXPECT_EQ(f->editDe(u"CEPCOB"_s)->text(), u"69005000"_s);
    f->Tag = true;
    f->BitBtn4->click();
    EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), u"RUA B 5"_s) << "a prepared card copies without asking";
    EXPECT_EQ(caixas.texts().size(), 2);
}

// F2 in each code field of the customer register: the lookup asked for runs
// on the real schema, and the chosen code lands in the field, whose exit
// shows its description.
TEST_P(CadcliScreenTest, CustomerLookupsAndDescriptions)
{
    Session &s = db();
    CadastrosDasConsultas(s);
    s.command(u"INSERT INTO T_CST (CODCST, DECST) VALUES ('060', 'SUBSTITUICAO')"_s);
    DialogosDeTeste dialogos(contexto);
    struct Caso
    {
        const char *campo;
        const char *tabela;
        const char *resposta;
        const char *rotulo;    // the label beside the field, if any
        const char *descricao; // what it shows once the field is left
    };
    auto f = abrir();
    for (const Caso &c : {Caso{"DBEdit23", "t_cfop", "5102", nullptr, nullptr},
                          Caso{"DBEdit34", "t_vende", "3", "StaticText5", "JOAO VENDEDOR"},
                          Caso{"DBEdit29", "t_tabpreco", "2", "StaticText2", "ATACADO"},
                          Caso{"DBEdit30", "t_bco", "1", "StaticText3", "BANCO DA PRACA"},
                          Caso{"DBEdit32", "t_bloq", "4", "StaticText4", "LIBERADO"},
                          Caso{"edtFPGTO", "t_fpgto", "5", "stDeFPGTO", "A VISTA"},
                          Caso{"edtcst", "t_cst", "060", nullptr, nullptr},
                          Caso{"DBEdit4", "t_cli", "7", nullptr, nullptr},
                          Caso{"DBEdit1", "t_cli", "7", nullptr, nullptr}}) {
        SCOPED_TRACE(c.campo);
        auto *e = f->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < f->PageControl1->count(); ++i)
            if (f->PageControl1->widget(i)->isAncestorOf(e))
                f->PageControl1->setCurrentIndex(i);
        e->setFocus();
        dialogos.pedidos.clear();
        dialogos.resposta = QString::fromLatin1(c.resposta);
        QTest::keyClick(e, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta p = dialogos.pedidos.first();
        EXPECT_EQ(p.tabela, QString::fromLatin1(c.tabela));
        EXPECT_EQ(p.campos.size(), p.titulos.size());
        // The request runs on this engine's schema: tables, columns and
        // conditions all exist, and the chosen code is among the rows.
        shell::PesquisaDaConsulta pesquisa(s, p, 1);
        pesquisa.Pesquisar(QString());
        bool achou = false;
        for (int i = 0; i < pesquisa.QuantidadeDeLinhas(); ++i)
            achou = achou || pesquisa.Resultado(i).valor.trimmed() == QString::fromLatin1(c.resposta);
        EXPECT_TRUE(achou) << "the lookup lists the code chosen";
        EXPECT_EQ(e->text(), QString::fromLatin1(c.resposta));
        EXPECT_TRUE(e->hasFocus());
        QTest::keyClick(e, Qt::Key_Return);
        if (c.rotulo)
            EXPECT_EQ(f->findChild<QLabel *>(QString::fromLatin1(c.rotulo))->text(), QString::fromLatin1(c.descricao));
    }
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s) << "the chosen customer code loads that customer";
    EXPECT_TRUE(caixas.texts().isEmpty());

    dialogos.pedidos.clear();
    f->SpeedButton9->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.first().tabela, u"t_cst"_s) << "the CST button";
    dialogos.pedidos.clear();
    dialogos.resposta.clear();
    f->edtcst->setText(u"111"_s);
    f->edtcst->setFocus();
    QTest::keyClick(f->edtcst, Qt::Key_F2);
    EXPECT_EQ(f->edtcst->text(), u"111"_s) << "nothing chosen changes nothing";

    f->PageControl1->setCurrentIndex(3);
    caixas.answer(u"OK"_s);
    digitar(f->editDe(u"CODVENCLI"_s), u"99"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido!"_s});
    EXPECT_EQ(f->StaticText5->text(), QString()) << "an unknown salesperson clears the description";
}

// The main address's city and district give the customer's codes; a
// missing main district is registered, a missing delivery one opens the
// district register, and the delivery lookups leave the customer's codes.
TEST_P(CadcliScreenTest, AddressBoxesSetTheMainCodes)
{
    Session &s = db();
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS'), (15, 'PA', 'PARA')"_s);
    s.command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
              "(41, 'BELEM', 'PA', 1501402)"_s);
    s.command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (70, 40, 'CENTRO'), (71, 41, 'NAZARE')"_s);
    auto f = abrir();
    struct Caso
    {
        const char *regra;
        const char *uf, *cidade, *bairro;
        const char *mensagem; // nullptr: accepted
        int cidadeEsperada;
        bool bairroNovo;
    };
    for (const Caso &c : {Caso{"an unknown state", "XX", "MANAUS", "CENTRO", "UF não Cadastrada!", 0, false},
                          Caso{"a city of another state", "PA", "MANAUS", "CENTRO", "Cidade ou Estado incorretos!!!",
                               0, false},
                          Caso{"known city and district", "AM", "MANAUS", "CENTRO", nullptr, 40, false},
                          Caso{"a district the city lacks is registered", "AM", "MANAUS", "PONTA NEGRA", nullptr,
                               40, true}}) {
        SCOPED_TRACE(c.regra);
        f->BitBtn1Click();
        const int antes = caixas.texts().size();
        if (c.mensagem)
            caixas.answer(u"OK"_s);
        digitar(f->editDe(u"ESTCLI"_s), QString::fromLatin1(c.uf));
        if (!f->editDe(u"ESTCLI"_s)->hasFocus()) {
            digitar(f->editDe(u"CIDCLI"_s), QString::fromLatin1(c.cidade));
            if (!f->editDe(u"CIDCLI"_s)->hasFocus())
                digitar(f->editDe(u"BAICLI"_s), QString::fromLatin1(c.bairro));
        }
        if (c.mensagem) {
            ASSERT_EQ(caixas.texts().size(), antes + 1);
            EXPECT_EQ(caixas.texts().last(), QString::fromUtf8(c.mensagem));
            continue;
        }
        EXPECT_EQ(caixas.texts().size(), antes);
        EXPECT_EQ(f->codcidcli(), c.cidadeEsperada);
        const int bairro = s.scalar(u"SELECT autocod FROM t_bai WHERE codcid = ? AND debai = ?"_s,
                                    {c.cidadeEsperada, QString::fromLatin1(c.bairro)})
                               .toInt();
        EXPECT_GT(bairro, 0);
        EXPECT_EQ(f->codbaicli(), bairro);
        EXPECT_EQ(bairro != 70, c.bairroNovo);
        EXPECT_TRUE(f->editDe(u"DDDCLI"_s)->hasFocus()) << "the district moves on to the area code";
    }
    EXPECT_EQ(s.scalar(u"SELECT cep FROM t_bai WHERE debai = 'PONTA NEGRA'"_s).toString(), u"69005000"_s)
        << "with the customer's postal code";

    f->PageControl1->setCurrentIndex(1);
    digitar(f->editDe(u"ESTENT"_s), u"PA"_s);
    digitar(f->editDe(u"CIDENT"_s), u"BELEM"_s);
    digitar(f->editDe(u"BAIENT"_s), u"NAZARE"_s);
    EXPECT_EQ(f->codcidcli(), 40) << "the delivery city is not the customer's";
    EXPECT_EQ(f->codbaicli(), s.scalar(u"SELECT autocod FROM t_bai WHERE debai = 'PONTA NEGRA'"_s).toInt());
    bool abriu = false;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<registers::Tf_cadbai *>(w);
        abriu = d && d->codcid == u"41"_s && d->edtBairro->text() == u"UMARIZAL"_s;
        w->close();
    });
    caixas.answer(u"OK"_s);
    digitar(f->editDe(u"BAIENT"_s), u"UMARIZAL"_s);
    EXPECT_EQ(caixas.texts().last(), u"Bairro não Cadastrado!!!"_s);
    EXPECT_TRUE(abriu) << "the district register opens for the delivery city";
}

// Entering the main state, city or district offers what its table holds
// for what was typed before it.
TEST_P(CadcliScreenTest, TheAddressBoxesOfferTheirTables)
{
    Session &s = db();
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS'), (15, 'PA', 'PARA')"_s);
    s.command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
              "(42, 'PARINTINS', 'AM', 1303403), (41, 'BELEM', 'PA', 1501402)"_s);
    s.command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (70, 40, 'CENTRO'), (72, 40, 'ALEIXO'), "
              "(71, 41, 'NAZARE')"_s);
    auto f = abrir();
    f->BitBtn1Click();
    auto lista = [](QLineEdit *e) {
        auto *m = e->completer() ? qobject_cast<QStringListModel *>(e->completer()->model()) : nullptr;
        return m ? m->stringList() : QStringList();
    };
    f->editDe(u"ESTCLI"_s)->setFocus();
    EXPECT_EQ(lista(f->editDe(u"ESTCLI"_s)), (QStringList{u"AM"_s, u"PA"_s}));
    digitar(f->editDe(u"ESTCLI"_s), u"AM"_s);
    f->editDe(u"CIDCLI"_s)->setFocus();
    EXPECT_EQ(lista(f->editDe(u"CIDCLI"_s)), (QStringList{u"MANAUS"_s, u"PARINTINS"_s}));
    digitar(f->editDe(u"CIDCLI"_s), u"MANAUS"_s);
    f->editDe(u"BAICLI"_s)->setFocus();
    EXPECT_EQ(lista(f->editDe(u"BAICLI"_s)), (QStringList{u"ALEIXO"_s, u"CENTRO"_s}));
}

// The city and district boxes find a name typed without its accents, and
// the customer keeps the register's spelling: "SAO" completes to the
// register's "SÃO PAULO", "SÃO" to a "SAO GABRIEL" stored without them.
TEST_P(CadcliScreenTest, TheCityIsFoundWithOrWithoutItsAccents)
{
    Session &s = db();
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (35, 'SP', 'SAO PAULO')"_s);
    s.command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (50, 'SÃO PAULO', 'SP', 3550308), "
              "(51, 'SAO JOSE DOS CAMPOS', 'SP', 3549904)"_s);
    s.command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (80, 50, 'CONSOLAÇÃO')"_s);
    auto f = abrir();
    f->BitBtn1Click();
    digitar(f->editDe(u"ESTCLI"_s), u"SP"_s);
    QLineEdit *cidade = f->editDe(u"CIDCLI"_s);
    cidade->setFocus();
    cidade->selectAll();
    QTest::keyClick(cidade, Qt::Key_Delete);
    QTest::keyClicks(cidade, u"SAO P"_s);
    EXPECT_EQ(cidade->completer()->currentCompletion(), u"SÃO PAULO"_s);
    QTest::keyClick(cidade, Qt::Key_End);
    caixas.answer(u"OK"_s);
    QTest::keyClick(cidade, Qt::Key_Return);
    EXPECT_EQ(cidade->text(), u"SÃO PAULO"_s) << "the register's spelling";
    EXPECT_FALSE(caixas.texts().contains(u"Cidade ou Estado incorretos!!!"_s)) << caixas.texts().join(u" | ").toStdString();

    QLineEdit *bairro = f->editDe(u"BAICLI"_s);
    bairro->setFocus();
    bairro->selectAll();
    QTest::keyClick(bairro, Qt::Key_Delete);
    QTest::keyClicks(bairro, u"consolacao"_s);
    QTest::keyClick(bairro, Qt::Key_Return);
    EXPECT_EQ(bairro->text(), u"CONSOLAÇÃO"_s);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_BAI WHERE CODCID = 50"_s), 1) << "no second district of another spelling";

    // The other way: typed with the tilde, found without it.
    cidade->setFocus();
    cidade->selectAll();
    QTest::keyClick(cidade, Qt::Key_Delete);
    QTest::keyClicks(cidade, u"SÃO J"_s);
    EXPECT_EQ(cidade->completer()->currentCompletion(), u"SAO JOSE DOS CAMPOS"_s);
    QTest::keyClick(cidade, Qt::Key_End);
    QTest::keyClick(cidade, Qt::Key_Return);
    EXPECT_EQ(cidade->text(), u"SAO JOSE DOS CAMPOS"_s);
    EXPECT_FALSE(caixas.texts().contains(u"Cidade ou Estado incorretos!!!"_s)) << caixas.texts().join(u" | ").toStdString();
}

// "Financeiro" opens the customer's financial record for the code on screen.
TEST_P(CadcliScreenTest, FinancialRecordOfTheCustomerOnScreen)
{
    QString cliente;
    contexto.telas.registrar(u"TF_FichaFinanc"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new QDialog(dono);
    });
    modais.expect([&](QWidget *w) {
        cliente = w->property("cliente").toString();
        w->close();
    });
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    QTest::mouseClick(f->BitBtn7, Qt::LeftButton);
    EXPECT_EQ(cliente, u"7"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// The CFOP proposed by the delivery state, by the company's regime, and by
// the CST after the customer's stored state (a new customer has none).
TEST_P(CadcliScreenTest, CfopProposedByTheDeliveryStateAndTheCst)
{
    Session &s = db();
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS'), (15, 'PA', 'PARA')"_s);
    s.command(u"INSERT INTO T_CST (CODCST, DECST, CFOPINT, CFOPEXT) VALUES ('060', 'ST', '5405', '6404')"_s);
    auto f = abrir();
    QLineEdit *cfop = f->editDe(u"CFOPCLI"_s);
    struct Caso
    {
        const char *regime, *uf, *esperado;
    };
    f->PageControl1->setCurrentIndex(1);
    for (const Caso &c : {Caso{"SN", "AM", "5102"}, Caso{"SN", "PA", "6102"}, Caso{"LP", "AM", "5405"},
                          Caso{"LR", "PA", "6403"}, Caso{"", "AM", "5405"}}) {
        SCOPED_TRACE(std::string(c.regime) + " " + c.uf);
        contexto.empresa.setField(u"REGFISC", QString::fromLatin1(c.regime));
        cfop->clear();
        digitar(f->editDe(u"ESTENT"_s), QString::fromLatin1(c.uf));
        EXPECT_EQ(cfop->text(), QString::fromLatin1(c.esperado));
    }
    cfop->setText(u"5102"_s);
    caixas.answer(u"OK"_s);
    digitar(f->editDe(u"ESTENT"_s), u"XX"_s);
    EXPECT_EQ(caixas.texts().last(), u"UF não Cadastrada!"_s);
    EXPECT_EQ(cfop->text(), u"5102"_s) << "an unknown state proposes nothing";
    f->editDe(u"ESTENT"_s)->clear();

    // A new customer gets the CST's external CFOP; customer 7, stored in
    // the company's state, its internal one.
    auto paginaDoCst = [&] {
        for (int i = 0; i < f->PageControl1->count(); ++i)
            if (f->PageControl1->widget(i)->isAncestorOf(f->edtcst))
                f->PageControl1->setCurrentIndex(i);
    };
    digitar(f->DBEdit1, u"-1"_s);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
    paginaDoCst();
    digitar(f->edtcst, u"060"_s);
    EXPECT_EQ(cfop->text(), u"6404"_s);
    digitar(f->DBEdit1, u"7"_s);
    ASSERT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s);
    paginaDoCst();
    digitar(f->edtcst, u"060"_s);
    EXPECT_EQ(cfop->text(), u"5405"_s);
}

VX_DB_TEST_SUITE(CadcliScreenTest);

// The list's date kinds and legend by company type, and where its period
// starts: today for technical assistance, 366 days back for the others.
TEST_P(CadcliScreenTest, TheListsDateKindsAndLegendFollowTheCompanyType)
{
    const QDate hoje = QDate::currentDate();
    struct Caso
    {
        const char *tipo;
        const char *opcoes[3];
        bool legenda;
        QDate inicio;
    };
    for (const Caso &c : {Caso{"04", {"Troca de Filtro", "Higienização", "Troca"}, false, hoje},
                          Caso{"0801", {"Renovação", "Avaliação", "Uniforme"}, true, hoje.addDays(-366)},
                          Caso{"01", {"Pedidos", "Orçamentos", "Notas"}, false, hoje.addDays(-366)}}) {
        SCOPED_TRACE(c.tipo);
        contexto.empresa.setField(u"TIPOEMP", QString::fromLatin1(c.tipo));
        registers::Tf_CadcliNv f(contexto);
        f.show();
        EXPECT_EQ(f.rbOpcao1->text(), QString::fromUtf8(c.opcoes[0]));
        EXPECT_EQ(f.rbOpcao2->text(), QString::fromUtf8(c.opcoes[1]));
        EXPECT_EQ(f.rbOpcao3->text(), QString::fromUtf8(c.opcoes[2]));
        EXPECT_TRUE(f.rbOpcao1->isChecked());
        EXPECT_EQ(f.pnlContratos->isVisible(), c.legenda);
        EXPECT_EQ(f.ini->text(), c.inicio.toString(u"dd/MM/yyyy"_s));
        EXPECT_EQ(f.fin->text(), hoje.toString(u"dd/MM/yyyy"_s));
    }
}

TEST_P(CadcliScreenTest, ListFiltersPagesAndSorts)
{
    Transaction tx(db());
    for (int i = 0; i < 450; ++i)
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI, LMTCREDCLI) VALUES (?, 1, ?, 'S', 2)"_s,
                     {1000 + i, u"CLIENTE %1"_s.arg(i, 4, 10, QChar(u'0'))});
    tx.commit();
    registers::Tf_CadcliNv f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.modelo().rowCount(), 0) << "the first load: customers with a sale in the last 366 days";
    EXPECT_EQ(f.rbOpcao1->text(), u"Pedidos"_s);

    f.rbDTCadastro->click();
    f.ini->clear();
    f.fin->clear();
    f.EdtNome->setFocus();
    QTest::keyClicks(f.EdtNome, u" paula"_s);
    EXPECT_EQ(f.EdtNome->text(), u" PAULA"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().rowCount(), 1);
    EXPECT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 7);
    EXPECT_EQ(f.lbAtivos->text(), u"Ativos: 1"_s);

    f.EdtNome->clear();
    f.BitBtn1->click();
    EXPECT_EQ(f.modelo().rowCount(), registers::Tf_CadcliNv::TamanhoDaPagina) << "one page at a time";
    EXPECT_EQ(f.lbClientes->text(), u"Clientes: 451"_s) << "totals over the whole filter";
    EXPECT_EQ(f.lbLimite->text(), u"1.050,00"_s);
    while (f.modelo().canFetchMore({}))
        f.modelo().fetchMore({});
    EXPECT_EQ(f.modelo().rowCount(), 451);

    const int codigo = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"cdcli"_s));
    f.DBGrid1->horizontalHeader()->sectionClicked(codigo);
    EXPECT_EQ(f.colunaDeOrdem(), u"cdcli"_s);
    EXPECT_TRUE(f.modelo().headerData(codigo, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 7);
    EXPECT_EQ(f.modelo().valor(1, u"cdcli"_s).toInt(), 1000);

    f.CheckBox2->setChecked(true);
    f.BitBtn1->click();
    EXPECT_FALSE(f.CheckBox1->isChecked()) << "both status boxes end unticked";
    EXPECT_FALSE(f.CheckBox2->isChecked());
    EXPECT_EQ(f.lbInativos->text(), u"Inativos: 1"_s);
}

// "Listagem" prints and "Planilha" exports the whole filter, not only the
// page read so far.
TEST_P(CadcliScreenTest, ListPrintedAndExportedOverTheWholeFilter)
{
    for (int i = 1; i <= 230; ++i)
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, ATIVOCLI) "
                     "VALUES (?, 1, 'F', ?, 'RUA Z', 'CENTRO', 'MANAUS', 'AM', 'S')"_s,
                     {1000 + i, u"ZULEICA %1"_s.arg(i, 3, 10, QChar(u'0'))});
    db().command(u"UPDATE T_CLI SET FAXCLI = '35556666' WHERE CDCLI = 7"_s);
    contexto.habilitados << u"ClientesImprimir1"_s << u"ClientesExportarparaoExcel1"_s;
    DialogosDeTeste dialogos(contexto);
    registers::Tf_CadcliNv f(contexto);
    QStringList abertos;
    f.AbrirArquivo = [&](const QString &arquivo) {
        abertos << arquivo;
        return true;
    };
    consultarTudo(f);
    ASSERT_LT(f.modelo().rowCount(), 231) << "the grid holds the first page";
    ASSERT_TRUE(f.btListagem->isEnabled());
    QTest::mouseClick(f.btListagem, Qt::LeftButton);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.first().endsWith(u"/Relatorio.pdf"_s));
    QProcess texto;
    texto.start(u"pdftotext"_s, {u"-layout"_s, abertos.first(), u"-"_s});
    ASSERT_TRUE(texto.waitForFinished(30000))
        << texto.program().toStdString() << " did not end: " << texto.readAllStandardError().toStdString();
    const QString pdf = QString::fromUtf8(texto.readAllStandardOutput());
    for (const QString &esperado : {u"RELAÇÃO DE CLIENTES"_s, u"ANA PAULA"_s, u"ZULEICA 001"_s, u"ZULEICA 230"_s,
                                    u"RUA Z CENTRO MANAUS AM"_s, u"Sistema Vendrix"_s, u"PÁGINA: 2"_s})
        EXPECT_TRUE(pdf.contains(esperado)) << esperado.toStdString();
    // Each line read whole: the captions in their order, a row's own phone and fax.
    QStringList linhas;
    for (const QString &l : pdf.split(u'\n'))
        linhas << l.simplified();
    EXPECT_TRUE(linhas.contains(u"CÓDIGO NOME DDD FONE FAX Endereço"_s)) << pdf.left(800).toStdString();
    EXPECT_TRUE(linhas.contains(u"7 ANA PAULA 92 32323232 35556666 RUA B CENTRO MANAUS AM"_s))
        << pdf.left(800).toStdString();
    EXPECT_TRUE(linhas.contains(u"RELAÇÃO DE CLIENTES PÁGINA: 1"_s)) << pdf.left(800).toStdString();
    EXPECT_TRUE(linhas.contains(u"--------------- EMISSÃO: "_s + contexto.Relogio().now().toString(u"dd/MM/yyyy"_s) + u' '
                                + linhas.value(linhas.indexOf(u"RELAÇÃO DE CLIENTES PÁGINA: 1"_s) + 1).right(8)))
        << pdf.left(800).toStdString();
    EXPECT_FALSE(pdf.contains(u"CLIENTE APAGADO"_s)) << "the filter holds";

    QTest::mouseClick(f.btPlanilha, Qt::LeftButton);
    ASSERT_EQ(dialogos.exportado.size(), 232) << "the titles and every customer of the filter";
    EXPECT_TRUE(dialogos.exportado.first().contains(u"decli"_s));
    int zuleica = 0;
    for (const QStringList &linha : dialogos.exportado)
        zuleica += linha.contains(u"ZULEICA 230"_s) ? 1 : 0;
    EXPECT_EQ(zuleica, 1);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
}

// The progress window over each long step of the list, hidden again also
// when the step fails.
TEST_P(CadcliScreenTest, TheListsLongStepsRunUnderTheProgressWindow)
{
    struct Janela final : IStatusProcessamento
    {
        void IniciarEtapa(const QString &etapa, const QString &mensagem) override
        {
            passos << etapa + u" | "_s + mensagem;
            aberta = true;
        }
        void FinalizarEtapa() override
        {
            passos << u"fechada"_s;
            aberta = false;
        }
        QStringList passos;
        bool aberta = false;
    } janela;
    contexto.dm.DefinirStatusProcessamento(&janela);
    const auto desligar = qScopeGuard([this] { contexto.dm.DefinirStatusProcessamento(nullptr); });
    contexto.habilitados << u"ClientesImprimir1"_s << u"ClientesExportarparaoExcel1"_s;
    DialogosDeTeste dialogos(contexto);
    registers::Tf_CadcliNv f(contexto);
    f.AbrirArquivo = [](const QString &) { return true; };
    consultarTudo(f);
    ASSERT_GT(f.modelo().rowCount(), 0);
    EXPECT_EQ(janela.passos.mid(janela.passos.size() - 3),
              (QStringList{u"Consulta de clientes | Carregando os dados da consulta... aguarde"_s,
                           u"Consulta de clientes | Calculando os totalizadores da tela..."_s, u"fechada"_s}));

    const struct
    {
        QPushButton *botao;
        QString passo;
    } acoes[] = {{f.btListagem, u"Listagem de clientes | Gerando a listagem... aguarde"_s},
                 {f.btPlanilha, u"Exportação de clientes | Carregando os dados da consulta... aguarde"_s}};
    for (const auto &a : acoes) {
        janela.passos.clear();
        QTest::mouseClick(a.botao, Qt::LeftButton);
        EXPECT_EQ(janela.passos, (QStringList{a.passo, u"fechada"_s}));
    }
    EXPECT_FALSE(dialogos.exportado.isEmpty());

    // A load that fails says so and leaves the window hidden.
    db().command(u"ALTER TABLE T_CLI RENAME TO T_CLI_FORA"_s);
    const auto devolver = qScopeGuard([this] { db().command(u"ALTER TABLE T_CLI_FORA RENAME TO T_CLI"_s); });
    caixas.clear();
    caixas.setDefaultAnswer(u"OK"_s);
    f.BitBtn1->click();
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Error :"_s)) << caixas.texts().last().toStdString();
    EXPECT_FALSE(janela.aberta);
    EXPECT_EQ(janela.passos.last(), u"fechada"_s);
}

// "Listagem" and "Planilha" read the whole filter on a worker over a
// connection of its own: with the customer table locked by another terminal,
// the read that waits is not the main connection's, and it goes on once the
// lock is released.
TEST_P(CadcliScreenTest, TheListingAndExportReadOnAWorkerConnection)
{
    if (!isPostgres())
        GTEST_SKIP() << "which connection waits on a lock is seen on PostgreSQL";
    contexto.habilitados << u"ClientesImprimir1"_s << u"ClientesExportarparaoExcel1"_s;
    DialogosDeTeste dialogos(contexto);
    registers::Tf_CadcliNv f(contexto);
    f.AbrirArquivo = [](const QString &) { return true; };
    consultarTudo(f);
    ASSERT_GT(f.modelo().rowCount(), 0);
    const qint64 principal = contexto.dm.Conexao().scalar(u"SELECT pg_backend_pid()"_s).toLongLong();

    for (QPushButton *botao : {f.btListagem, f.btPlanilha}) {
        SCOPED_TRACE(botao->text().toStdString());
        std::promise<void> travada;
        qint64 esperou = 0;
        std::thread outroTerminal([&] {
            auto s = openSession();
            Transaction t(*s);
            s->command(u"LOCK TABLE T_CLI IN ACCESS EXCLUSIVE MODE"_s);
            travada.set_value();
            for (int i = 0; i < 3000 && esperou == 0; ++i) {
                esperou = s->scalar(u"SELECT MIN(pid) FROM pg_locks WHERE NOT granted AND relation = to_regclass('t_cli')"_s)
                              .toLongLong();
                if (esperou == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            t.commit();
        });
        travada.get_future().wait();
        dialogos.exportado.clear();
        QTest::mouseClick(botao, Qt::LeftButton);
        outroTerminal.join();
        EXPECT_NE(esperou, 0) << "nothing read the customers";
        EXPECT_NE(esperou, principal) << "the screen's own connection read them";
    }
    EXPECT_FALSE(dialogos.exportado.isEmpty()) << "the export got the rows read";
    EXPECT_TRUE(QFile::exists(VendrixHome::file(u"Relatorio.pdf"_s)));
}

// F3 anywhere on the list: the phone lookup, and the customer it finds is
// shown alone.
TEST_P(CadcliScreenTest, F3FindsACustomerByPhoneAndShowsHimAlone)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FONECLI, ATIVOCLI) VALUES (30, 1, 'F', 'OUTRO', "
                 "'44445555', 'S')"_s);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 2);
    buscarPeloFone(f, u"32323232"_s);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    EXPECT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 7);
}

// A cell changed in the grid is saved at once, that column alone: the area
// code the list shows from the company never lands in the customer's row;
// a required field left blank is refused and nothing is written.
TEST_P(CadcliScreenTest, AGridCellIsSavedAloneAndARequiredBlankRefused)
{
    contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s;
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    const auto editar = [&](const char *coluna, const QString &texto) { editarNaGrade(f, coluna, texto); };
    EXPECT_EQ(f.modelo().valor(0, u"dddcli"_s).toString().trimmed(), u"92"_s) << "the company's area code shown";
    editar("obscli1", u"cliente antigo"_s);
    EXPECT_EQ(db().scalar(u"SELECT obscli1 FROM t_cli WHERE cdcli = 7"_s).toString(), u"CLIENTE ANTIGO"_s);
    EXPECT_TRUE(db().scalar(u"SELECT dddcli FROM t_cli WHERE cdcli = 7"_s).isNull());
    EXPECT_EQ(f.modelo().valor(0, u"obscli1"_s).toString(), u"CLIENTE ANTIGO"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());

    caixas.answer(u"OK"_s);
    editar("fonecli", QString());
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, CPF/CNPJ, DDD E TELEFONE são obrigatórios"_s});
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 7"_s).toString(), u"32323232"_s);

    // Without the right to change the main data, those columns stay shut.
    contexto.habilitados.remove(u"ClientesAlterarDadosPrincipais1"_s);
    registers::Tf_CadcliNv g(contexto);
    consultarTudo(g);
    const int fone = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"fonecli"_s));
    const int obs = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"obscli1"_s));
    EXPECT_FALSE(g.modelo().flags(g.modelo().index(0, fone)) & Qt::ItemIsEditable);
    EXPECT_TRUE(g.modelo().flags(g.modelo().index(0, obs)) & Qt::ItemIsEditable);
    const int codigo = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"cdcli"_s));
    EXPECT_FALSE(g.modelo().flags(g.modelo().index(0, codigo)) & Qt::ItemIsEditable);
}

// "Alterar" on a row whose customer left the table since the list was read
// (merged into another) says so and reads the list again, rather than
// opening an empty register that would be saved as a new customer.
TEST_P(CadcliScreenTest, EditOfACustomerGoneSinceTheListWasReadOpensNothing)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ATIVOCLI) VALUES (9, 1, 'F', 'BRUNO', 'S')"_s);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 2);
    const int bruno = linhaDoCliente(f, 9);
    ASSERT_GE(bruno, 0);
    db().command(u"DELETE FROM T_CLI WHERE CDCLI = 9"_s);
    f.DBGrid1->setCurrentIndex(f.modelo().index(bruno, 0));
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.btAlterar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado."_s});
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no register opened";
    EXPECT_EQ(f.modelo().rowCount(), 1) << "the list read again";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli"_s), 2) << "nothing written";
}

// A double click on the grid, and Enter where no equipment register opens,
// edit the row's customer only for a user who holds one of the rights that
// enable "Alterar".
TEST_P(CadcliScreenTest, ADoubleClickOrEnterEditsTheCustomerOnlyWithTheRightOfAlterar)
{
    const auto duploClique = [](registers::Tf_CadcliNv &f) {
        const QRect celula = f.DBGrid1->visualRect(f.modelo().index(0, 0));
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
    };
    // Enter with the keyboard back in the grid, as after a closed register.
    const auto enter = [](registers::Tf_CadcliNv &f) {
        QApplication::setActiveWindow(&f);
        f.DBGrid1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f.DBGrid1);
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    };
    int abertos = 0;
    const auto abreOCadastro = [this, &abertos] {
        modais.expect([&abertos](QWidget *w) {
            ++abertos;
            auto *cadastro = qobject_cast<registers::Tf_cadcli *>(w);
            ASSERT_TRUE(cadastro) << w->metaObject()->className();
            EXPECT_EQ(cadastro->DBEdit2->text(), u"ANA PAULA"_s);
            cadastro->done(QDialog::Rejected);
        });
    };
    caixas.setDefaultAnswer(u"OK"_s);
    // No right of "Alterar", then either of them.
    for (const QString &direito : {QString(), u"ClientesAlterarDadosSimples1"_s, u"ClientesAlterarDadosPrincipais1"_s}) {
        SCOPED_TRACE(direito.isEmpty() ? "no right" : direito.toStdString());
        const bool concedido = !direito.isEmpty();
        contexto.habilitados.remove(u"ClientesAlterarDadosSimples1"_s);
        contexto.habilitados.remove(u"ClientesAlterarDadosPrincipais1"_s);
        if (concedido)
            contexto.habilitados << direito;
        registers::Tf_CadcliNv f(contexto);
        consultarTudo(f);
        ASSERT_EQ(f.modelo().rowCount(), 1);
        ASSERT_EQ(f.btAlterar->isEnabled(), concedido);
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
        abertos = 0;
        if (concedido)
            abreOCadastro();
        duploClique(f);
        EXPECT_EQ(abertos, concedido ? 1 : 0) << "the double click";
        if (concedido)
            abreOCadastro();
        enter(f);
        EXPECT_EQ(abertos, concedido ? 2 : 0) << "Enter";
        EXPECT_EQ(modais.unexpectedCount(), 0) << "a register opened without the right";
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    }
}

TEST_P(CadcliScreenTest, ListActionsLogAndInactivate)
{
    contexto.habilitados << u"ClientesExcluir1"_s;
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);

    // "L" in the grid: the contacts log, where a contact is typed and kept
    // under the origin cut to ten characters.
    modais.expect([](QWidget *w) {
        auto *log = qobject_cast<registers::TF_LigaCli *>(w);
        ASSERT_TRUE(log);
        EXPECT_EQ(log->cdcli, u"7"_s);
        EXPECT_EQ(log->sistema, u"TELEMARKETING"_s);
        QTest::keyClicks(log->edAssunto, u"retornar amanha"_s);
        QTest::keyClicks(log->edContato, u"o proprio"_s);
        log->BitBtn2->click();
        EXPECT_EQ(log->result(), QDialog::Accepted);
    });
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_L);
    EXPECT_EQ(db().scalar(u"SELECT assunto FROM t_ligcli WHERE cdcli = 7 AND sistema = 'TELEMARKET'"_s).toString(),
              u"RETORNAR AMANHA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // F7 on a name column is refused.
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(
                                                          u"decli"_s))));
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F7);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este campo não é válido!"_s});

    caixas.answer(u"Não"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Deseja Excluir Cliente?"_s);
    EXPECT_EQ(f.modelo().rowCount(), 1) << "No changes nothing";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND ativocli = 'S'"_s), 1);

    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    EXPECT_EQ(f.modelo().rowCount(), 0) << "the inactive customer leaves the active list";
    // Inactive, not deleted: listed among the inactive ones and opened there
    // by "Alterar", where he can be made active again.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND ativocli = 'N' AND isdeleted = ?"_s, {false}), 1);
    f.CheckBox1->setChecked(false);
    f.CheckBox2->setChecked(true);
    f.edtCodigo->setText(u"7"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().rowCount(), 1) << "listed among the inactive";
    ASSERT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 7);
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    modais.expect([](QWidget *w) {
        auto *cadastro = qobject_cast<registers::Tf_cadcli *>(w);
        ASSERT_TRUE(cadastro) << w->metaObject()->className();
        EXPECT_EQ(cadastro->DBEdit2->text(), u"ANA PAULA"_s) << "the register opens on him";
        cadastro->done(QDialog::Rejected);
    });
    caixas.setDefaultAnswer(u"OK"_s);
    f.btAlterar->click();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter in the grid opens the customer's equipment register filled from the
// row, without its confirm button (no order waits for a piece); where it
// cannot open for that customer, the customer's register opens instead.
TEST_P(CadcliScreenTest, EnterInTheListOpensTheEquipmentOfTheRowsCustomer)
{
    db().command(u"UPDATE T_CLI SET DDDCLI = '92', EMAILCLI = 'ana@exemplo.com.br' WHERE CDCLI = 7"_s);
    registers::registrar<registers::TFRMEquipamento>(contexto.telas, "TFRMEquipamento");
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    modais.expect([](QWidget *w) {
        auto *e = qobject_cast<registers::TFRMEquipamento *>(w);
        ASSERT_TRUE(e) << w->metaObject()->className();
        EXPECT_EQ(e->CDCLI, u"7"_s);
        EXPECT_EQ(e->empcli, u"1"_s);
        EXPECT_EQ(e->cidcli, u"MANAUS"_s);
        EXPECT_EQ(e->estcli, u"AM"_s);
        EXPECT_EQ(e->dddcli, u"92"_s);
        EXPECT_EQ(e->fonecli, u"32323232"_s);
        EXPECT_EQ(e->emailcli, u"ana@exemplo.com.br"_s);
        EXPECT_EQ(e->pnFone->text(), u"(92) 32323232"_s);
        EXPECT_TRUE(e->lbcliente->text().startsWith(u"000007"_s)) << e->lbcliente->text().toStdString();
        EXPECT_TRUE(e->lbcliente->text().endsWith(u"ANA PAULA"_s)) << e->lbcliente->text().toStdString();
        EXPECT_FALSE(e->btnConfirmar->isEnabled());
        e->reject();
    });
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// In a gym "Incluir" and "Alterar" open the student registration, a new one
// or the current row's with its extra data hidden; the list keeps its rows
// until the next load.
TEST_P(CadcliScreenTest, AGymsListOpensTheStudentRegistration)
{
    contexto.empresa.setField(u"TIPOEMP", u"08 - ACADEMIA"_s);
    contexto.habilitados << u"ClientesIncluir1"_s;
    registers::registrar<registers::TF_CadAluno>(contexto.telas, "TF_CadAluno");
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    QStringList abertos;
    const auto aluno = [&](QWidget *w) {
        auto *a = qobject_cast<registers::TF_CadAluno *>(w);
        ASSERT_TRUE(a) << w->metaObject()->className();
        abertos << a->codcli;
        EXPECT_FALSE(a->pnlDados->isVisible()) << "the extra data hidden";
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ATIVOCLI) VALUES (%1, 1, 'F', 'NOVO ALUNO', 'S')"_s
                         .arg(20 + abertos.size()));
        a->reject();
    };
    modais.expect(aluno);
    f.btAlterar->click();
    EXPECT_EQ(f.modelo().rowCount(), 1) << "not reloaded";
    modais.expect(aluno);
    f.btNovo->click();
    EXPECT_EQ(abertos, (QStringList{u"7"_s, QString()}));
    EXPECT_EQ(f.modelo().rowCount(), 1) << "not reloaded";
    EXPECT_EQ(modais.unexpectedCount(), 0);
    f.BitBtn1->click();
    EXPECT_EQ(f.modelo().rowCount(), 3) << "the next load shows them";
}

// A limit typed in the grid takes "." as its comma, and the trade name is
// kept in upper case like the name.
TEST_P(CadcliScreenTest, AGridLimitTakesThePointAsItsCommaAndTheTradeNameIsUpperCase)
{
    contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s;
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    const auto editar = [&](const char *coluna, const QString &texto) { editarNaGrade(f, coluna, texto); };
    editar("lmtcredcli", u"2.5"_s);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT lmtcredcli FROM t_cli WHERE cdcli = 7"_s)).toString(2),
              u"2,50"_s);
    editar("lmtcredcli", u"1234,75"_s);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT lmtcredcli FROM t_cli WHERE cdcli = 7"_s)).toString(2),
              u"1.234,75"_s);
    editar("fantcli", u"ana da feira"_s);
    EXPECT_EQ(db().scalar(u"SELECT fantcli FROM t_cli WHERE cdcli = 7"_s).toString().trimmed(), u"ANA DA FEIRA"_s);
    EXPECT_EQ(f.modelo().valor(0, u"fantcli"_s).toString().trimmed(), u"ANA DA FEIRA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The contacts log: a lower-case "l" opens it as the capital does, and the
// button too; on an empty list both say a customer is needed.
TEST_P(CadcliScreenTest, TheContactsLogWantsACustomerAndOpensOnEitherL)
{
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    QStringList abertos;
    const auto log = [&](QWidget *w) {
        auto *l = qobject_cast<registers::TF_LigaCli *>(w);
        ASSERT_TRUE(l) << w->metaObject()->className();
        abertos << l->cdcli + u"/"_s + l->empcli + u"/"_s + l->sistema;
        l->reject();
    };
    modais.expect(log);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    QTest::keyClick(f.DBGrid1, 'l');
    modais.expect(log);
    f.SpeedButton4->click();
    EXPECT_EQ(abertos, (QStringList{u"7/1/TELEMARKETING"_s, u"7/1/TELEMARKETING"_s}));

    f.edtCodigo->setText(u"999"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().rowCount(), 0);
    caixas.clear();
    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, 'L');
    f.SpeedButton4->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Para fazer o agendamento, você precisa definir um cliente!"_s,
                                           u"Para fazer o agendamento, você precisa definir um cliente!"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Vendedor" under "Trocar em Lote": one row is refused; two rows take the
// salesperson chosen in the lookup after the question, and the list shows it.
TEST_P(CadcliScreenTest, BatchSalespersonChangeAsksAndChangesTheSelectedRows)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ATIVOCLI, CODVENCLI) VALUES "
                 "(9, 1, 'F', 'BRUNO', 'S', 1)"_s);
    DialogosDeTeste dialogos(contexto);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 2);
    ASSERT_TRUE(f.btVendedor->isEnabled());
    EXPECT_EQ(f.gbTrocarEmLote->title(), u"Trocar em Lote"_s);
    for (QPushButton *b : {f.btVendedor, f.btPortador, f.btGrupo})
        EXPECT_EQ(b->parentWidget(), f.gbTrocarEmLote) << b->text().toStdString();
    f.DBGrid1->selectRow(0);
    caixas.answer(u"OK"_s);
    f.btVendedor->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione mais de 01 registro..."_s});
    EXPECT_TRUE(dialogos.pedidos.isEmpty()) << "no lookup for one row";

    f.DBGrid1->selectAll();
    dialogos.resposta = u"3"_s;
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btVendedor->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_vende"_s);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja alterar todos clientes selecionados para um determinado Vendedor?"_s,
                                           u"Concluído!"_s}));
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli IN (7, 9) AND codvencli = 3"_s), 2);
}

// F7 fills the current row's value down the whole filter (not only the rows
// read so far, never a customer outside it); a name, the code or the city
// is refused.
TEST_P(CadcliScreenTest, F7FillsTheSalespersonDownTheListAndRefusesTextColumns)
{
    db().command(u"UPDATE T_CLI SET CODVENCLI = 1 WHERE CDCLI = 7"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ATIVOCLI, CODVENCLI) VALUES "
                 "(9, 1, 'F', 'BRUNO', 'S', 5), (10, 1, 'F', 'CARLA', 'S', 2), (11, 1, 'F', 'INATIVO', 'N', 8)"_s);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 3) << "the active ones";
    const QStringList &colunas = registers::ModeloDaListaDeClientes::ColunasDaGrade();
    const auto vendedores = [&] {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT cdcli, codvencli FROM t_cli WHERE cdcli IN (7, 9, 10, 11) ORDER BY cdcli"_s);
        while (q.next())
            l << q.value(0).toString() + u"="_s + q.value(1).toString();
        return l.join(u" "_s);
    };
    const int bruno = linhaDoCliente(f, 9);
    ASSERT_GE(bruno, 0);
    for (const char *recusada : {"decli", "cdcli", "cidcli"}) {
        SCOPED_TRACE(recusada);
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(f.modelo().index(bruno, int(colunas.indexOf(QString::fromLatin1(recusada)))));
        caixas.clear();
        caixas.answer(u"OK"_s);
        QTest::keyClick(f.DBGrid1, Qt::Key_F7);
        EXPECT_EQ(caixas.texts(), QStringList{u"Este campo não é válido!"_s});
    }
    EXPECT_EQ(vendedores(), u"7=1 9=5 10=2 11=8"_s);

    f.DBGrid1->setCurrentIndex(f.modelo().index(bruno, int(colunas.indexOf(u"codvencli"_s))));
    caixas.clear();
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F7);
    EXPECT_EQ(vendedores(), u"7=1 9=5 10=2 11=8"_s) << "No changes nothing";
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F7);
    EXPECT_EQ(vendedores(), u"7=5 9=5 10=5 11=8"_s) << "every listed customer, the inactive one outside the list kept";
    EXPECT_EQ(f.modelo().valor(f.DBGrid1->currentIndex().row(), u"cdcli"_s).toInt(), 9) << "back on the same customer";
    for (int i = 0; i < f.modelo().rowCount(); ++i)
        EXPECT_EQ(f.modelo().valor(i, u"codvencli"_s).toInt(), 5) << "the list shows it";
}

// F7 on the registration date, a column holding no text, fills that date
// down the list; a blank salesperson blanks the others' instead of giving
// them a salesperson numbered zero.
TEST_P(CadcliScreenTest, F7FillsTheRegistrationDateAndABlankValueDownTheList)
{
    db().command(u"UPDATE T_CLI SET CODVENCLI = 1, DATACADCLI = '2023-01-10' WHERE CDCLI = 7"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ATIVOCLI, CODVENCLI, DATACADCLI) VALUES "
                 "(9, 1, 'F', 'BRUNO', 'S', NULL, '2024-03-05'), (10, 1, 'F', 'CARLA', 'S', 2, '2022-07-21'), "
                 "(11, 1, 'F', 'INATIVO', 'N', 8, '2021-11-30')"_s);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 3);
    const QStringList &colunas = registers::ModeloDaListaDeClientes::ColunasDaGrade();
    const int bruno = linhaDoCliente(f, 9);
    ASSERT_GE(bruno, 0);
    // Each listed customer's date, or his salesperson ("-" for none).
    const auto porCliente = [&](const char *coluna) {
        QStringList l;
        QSqlQuery q = db().exec(
            u"SELECT cdcli, %1 FROM t_cli WHERE cdcli IN (7, 9, 10, 11) ORDER BY cdcli"_s.arg(QLatin1String(coluna)));
        while (q.next()) {
            const QVariant v = q.value(1);
            l << q.value(0).toString() + u"="_s
                     + (v.isNull() ? u"-"_s
                        : qstrcmp(coluna, "datacadcli") == 0 ? v.toDateTime().date().toString(u"dd/MM/yyyy"_s)
                                                              : v.toString());
        }
        return l.join(u" "_s);
    };
    const auto soADataDe = [&] { return porCliente("datacadcli"); };
    ASSERT_EQ(soADataDe(), u"7=10/01/2023 9=05/03/2024 10=21/07/2022 11=30/11/2021"_s);

    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(bruno, int(colunas.indexOf(u"datacadcli"_s))));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F7);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().endsWith(u"para 05/03/2024?"_s)) << caixas.texts().first().toStdString();
    EXPECT_EQ(soADataDe(), u"7=05/03/2024 9=05/03/2024 10=05/03/2024 11=30/11/2021"_s)
        << "the listed customers take the date, the one outside the list keeps his";

    f.DBGrid1->setCurrentIndex(f.modelo().index(bruno, int(colunas.indexOf(u"codvencli"_s))));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F7);
    EXPECT_EQ(porCliente("codvencli"), u"7=- 9=- 10=- 11=8"_s);
}

// F7 fills the customers the grid shows, as they were read: a name typed in
// the panel and cleared since, or a customer the phone lookup shows alone,
// leaves every other customer's salesperson as it was.
TEST_P(CadcliScreenTest, F7FillsOnlyTheCustomersTheGridShows)
{
    db().command(u"UPDATE T_CLI SET CODVENCLI = 1 WHERE CDCLI = 7"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FONECLI, ATIVOCLI, CODVENCLI) VALUES "
                 "(9, 1, 'F', 'BRUNO', '44445555', 'S', 5), (10, 1, 'F', 'CARLA', '66667777', 'S', 2)"_s);
    const auto vendedores = [&] {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT cdcli, codvencli FROM t_cli WHERE cdcli IN (7, 9, 10) ORDER BY cdcli"_s);
        while (q.next())
            l << q.value(0).toString() + u"="_s + q.value(1).toString();
        return l.join(u" "_s);
    };
    const int coluna = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"codvencli"_s));
    registers::Tf_CadcliNv f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.rbDTCadastro->click();
    f.ini->clear();
    f.fin->clear();
    f.EdtNome->setText(u"BRUNO"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().rowCount(), 1);
    ASSERT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 9);
    f.EdtNome->clear(); // not searched again
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, coluna));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F7);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().first(), u"Alterar 1 clientes da consulta para 5?"_s);
    EXPECT_EQ(vendedores(), u"7=1 9=5 10=2"_s) << "the list held BRUNO alone";

    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().rowCount(), 3);
    buscarPeloFone(f, u"66667777"_s);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    ASSERT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 10);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, coluna));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F7);
    EXPECT_EQ(vendedores(), u"7=1 9=5 10=2"_s) << "CARLA shown alone by her phone";
}

// The three batch buttons, each with its own lookup, question and column; a
// cancelled lookup or a No changes nothing.
TEST_P(CadcliScreenTest, EachBatchButtonLooksUpAsksAndWritesItsOwnColumn)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ATIVOCLI, CODVENCLI, PORTCLI, SEGCLI, GRUPOCLI) "
                 "VALUES (9, 1, 'F', 'BRUNO', 'S', 1, 2, 3, 4), (10, 1, 'F', 'CARLA', 'S', 1, 2, 3, 4)"_s);
    db().command(u"UPDATE T_CLI SET CODVENCLI = 1, PORTCLI = 2, SEGCLI = 3, GRUPOCLI = 4 WHERE CDCLI = 7"_s);
    contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s;
    DialogosDeTeste dialogos(contexto);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 3);
    const auto valores = [&](const char *coluna) {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT %1 FROM t_cli WHERE cdcli IN (7, 9, 10) ORDER BY cdcli"_s.arg(
            QString::fromLatin1(coluna)));
        while (q.next())
            l << q.value(0).toString();
        return l.join(u","_s);
    };
    struct Caso
    {
        const char *regra;
        QPushButton *botao;
        const char *tabela, *retorno, *coluna;
        QStringList campos;
        bool filtraConta;
        QString pergunta;
        const char *codigo;
    };
    for (const Caso &c : {
             Caso{"Vendedor", f.btVendedor, "t_vende", "cdven", "codvencli", {u"deven"_s, u"cdven"_s}, false,
                  u"Deseja alterar todos clientes selecionados para um determinado Vendedor?"_s, "61"},
             Caso{"Portador", f.btPortador, "t_bco", "cdban", "portcli", {u"deban"_s, u"cdban"_s}, true,
                  u"Deseja alterar todos clientes selecionados para um determinado portador?"_s, "62"},
             Caso{"Grupo", f.btGrupo, "t_gruc", "grc_cod", "segcli", {u"grc_nom"_s, u"grc_cod"_s}, false,
                  u"Deseja alterar todos clientes selecionados para um determinado grupo?"_s, "63"},
         }) {
        SCOPED_TRACE(c.regra);
        const QString antes = u"%1,%1,%1"_s.arg(valores(c.coluna).section(u',', 0, 0));
        ASSERT_EQ(valores(c.coluna), antes);
        f.DBGrid1->clearSelection();
        f.DBGrid1->selectionModel()->select(f.modelo().index(0, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f.DBGrid1->selectionModel()->select(f.modelo().index(2, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const int fora = f.modelo().valor(1, u"cdcli"_s).toInt();

        dialogos.pedidos.clear();
        dialogos.resposta.clear();
        caixas.clear();
        c.botao->click();
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
        EXPECT_EQ(p.tabela, QString::fromLatin1(c.tabela));
        EXPECT_EQ(p.campos, c.campos);
        EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
        EXPECT_EQ(p.campoRetorno, QString::fromLatin1(c.retorno));
        ASSERT_EQ(p.filtros.size(), c.filtraConta ? 1 : 0);
        if (c.filtraConta) {
            EXPECT_EQ(p.filtros[0].coluna, u"conta"_s);
            EXPECT_EQ(p.filtros[0].operador, shell::FiltroDaConsulta::Operador::Diferente);
            EXPECT_EQ(p.filtros[0].valor.toString(), QString());
        }
        EXPECT_TRUE(caixas.texts().isEmpty()) << "a cancelled lookup asks nothing";
        EXPECT_EQ(valores(c.coluna), antes);

        dialogos.resposta = QString::fromLatin1(c.codigo);
        caixas.answer(u"Não"_s);
        c.botao->click();
        EXPECT_EQ(caixas.texts(), QStringList{c.pergunta});
        EXPECT_EQ(valores(c.coluna), antes) << "No changes nothing";

        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        c.botao->click();
        EXPECT_EQ(caixas.texts(), (QStringList{c.pergunta, u"Concluído!"_s}));
        QStringList esperado;
        for (int cdcli : {7, 9, 10})
            esperado << (cdcli == fora ? antes.section(u',', 0, 0) : QString::fromLatin1(c.codigo));
        EXPECT_EQ(valores(c.coluna), esperado.join(u","_s)) << "the selected rows alone";
        EXPECT_EQ(valores("grupocli"), u"4,4,4"_s) << "the segment is not the group";
    }
}

// "-" on a stored equipment removes its link at once, so closing without a
// save keeps it removed; on a new one it only leaves the grid.
TEST_P(CadcliScreenTest, EquipmentAccessoryRemovedFromAStoredOneGoesAtOnce)
{
    db().command(u"INSERT INTO t_marca (autocod, descmarca) VALUES (1, 'SAMSUNG'), (2, 'LG')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdmarca, descmodelo) VALUES (10, 1, 'WINDFREE'), (20, 2, 'DUAL')"_s);
    db().command(u"INSERT INTO t_acessorio (autocod, descacess) VALUES (1, 'CONTROLE REMOTO'), (2, 'SUPORTE'), "
                 "(3, 'MANGUEIRA')"_s);
    registers::CadastroDeEquipamentos cadastro(db());
    registers::Equipamento sala{0, u"SPLIT SALA"_s, 2, 20, {}};
    for (int c : {1, 2, 3})
        sala.AdicionarAcessorio(*cadastro.Acessorio(c));
    registers::Equipamento quarto{0, u"SPLIT QUARTO"_s, 1, 10, {*cadastro.Acessorio(2)}};
    cadastro.Salvar(sala);
    cadastro.Salvar(quarto);
    const auto acessorios = [this](int cdequip) {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT cdacess FROM t_acessEquip WHERE cdequip = ? ORDER BY cdacess"_s, {cdequip});
        while (q.next())
            l << q.value(0).toString();
        return l.join(u","_s);
    };

    DialogosDeTeste dialogos(contexto);
    {
        registers::Tf_equipamento f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        dialogos.resposta = QString::number(sala.autocod);
        f.dbDescricao->setFocus();
        QTest::keyClick(f.dbDescricao, Qt::Key_F2);
        EXPECT_EQ(f.dbDescricao->text(), u"SPLIT SALA"_s);
        EXPECT_EQ(f.cbMarca->currentText(), u"LG"_s);
        EXPECT_EQ(f.cbModelo->currentText(), u"DUAL"_s);
        ASSERT_EQ(f.sgAcessEquip->rowCount(), 3);
        f.sgAcessEquip->setCurrentCell(1, 0);
        caixas.answer(u"Não"_s);
        f.btMenos->click();
        EXPECT_EQ(f.sgAcessEquip->rowCount(), 3) << "No keeps the accessory";
        EXPECT_EQ(acessorios(sala.autocod), u"1,2,3"_s);
        caixas.answer(u"Sim"_s);
        f.btMenos->click();
        EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Exclusão deste Acessório?"_s,
                                               u"Confirma Exclusão deste Acessório?"_s}));
        ASSERT_EQ(f.sgAcessEquip->rowCount(), 2);
        EXPECT_EQ(f.sgAcessEquip->item(0, 1)->text(), u"CONTROLE REMOTO"_s);
        EXPECT_EQ(f.sgAcessEquip->item(1, 1)->text(), u"MANGUEIRA"_s);
        EXPECT_EQ(acessorios(sala.autocod), u"1,3"_s) << "the link goes before any save";

        // A new equipment: "-" takes the accessory off the grid alone. "+"
        // chooses it in the service orders' lookup.
        f.btNovo->click();
        modais.expect(EscolherNoModulo(u"SUP"_s, u"SUPORTE"_s));
        f.btMais->click();
        ASSERT_EQ(f.sgAcessEquip->rowCount(), 1);
        EXPECT_EQ(f.sgAcessEquip->item(0, 0)->text(), u"2"_s);
        ASSERT_EQ(f.sgAcessEquip->rowCount(), 1);
        f.sgAcessEquip->setCurrentCell(0, 0);
        caixas.answer(u"Sim"_s);
        f.btMenos->click();
        EXPECT_EQ(f.sgAcessEquip->rowCount(), 0);
        f.close();
    }
    EXPECT_EQ(acessorios(sala.autocod), u"1,3"_s) << "closed without a save, the link stays removed";
    EXPECT_EQ(acessorios(quarto.autocod), u"2"_s) << "the other equipment keeps the accessory";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "+" opens the service orders' lookup over the accessories; its "Novo"
// registers one, which is then chosen and listed.
TEST_P(CadcliScreenTest, EquipmentAccessoryRegisteredFromTheLookupsNovo)
{
    db().command(u"INSERT INTO t_acessorio (autocod, descacess) VALUES (1, 'CONTROLE REMOTO')"_s);
    AlinharIdentidade(db(), u"t_acessorio"_s, u"autocod"_s);
    registers::registrar<registers::Tf_acessorioEquipamento>(contexto.telas, "Tf_acessorioEquipamento");
    registers::Tf_equipamento f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    bool registrou = false;
    modais.expect([&](QWidget *w) {
        auto *lookup = qobject_cast<registers::Tf_consultaModuloOrdemServico *>(w);
        ASSERT_TRUE(lookup) << w->metaObject()->className();
        QTest::keyClick(lookup->edPesquisa, Qt::Key_Return);
        EXPECT_EQ(lookup->gResult->rowCount(), 1);
        modais.expect([&](QWidget *w) {
            auto *a = qobject_cast<registers::Tf_acessorioEquipamento *>(w);
            ASSERT_TRUE(a) << w->metaObject()->className();
            QTest::keyClicks(a->edDescricao, u"filtro"_s);
            a->btSalvar->click();
            registrou = linhas(u"SELECT COUNT(*) FROM t_acessorio WHERE descacess = 'FILTRO'"_s) == 1;
        });
        // The register opens modally from the lookup: its steps run once
        // this handler has returned, so that the guard sees it.
        QTimer::singleShot(0, lookup, [lookup] {
            QTest::mouseClick(lookup->btNovo, Qt::LeftButton);
            ASSERT_EQ(lookup->gResult->rowCount(), 2) << "the search again, with the new accessory";
            lookup->gResult->setCurrentCell(1, 0);
            EXPECT_EQ(lookup->gResult->item(1, 0)->text(), u"FILTRO"_s);
            lookup->accept();
        });
    });
    f.btMais->click();
    EXPECT_TRUE(registrou);
    ASSERT_EQ(f.sgAcessEquip->rowCount(), 1);
    EXPECT_EQ(f.sgAcessEquip->item(0, 1)->text(), u"FILTRO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(CadcliScreenTest, DistrictMissingFromTheCustomerIsAddedAndCloses)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
                 "(41, 'BELEM', 'PA', 1501402)"_s);
    db().command(u"INSERT INTO T_ZONA (CODZONA, DESCZONA) VALUES (3, 'ZONA SUL')"_s);
    registers::Tf_cadbai f(contexto);
    f.Tag = 1;
    f.debai = u"ponta negra"_s;
    f.codcid = u"40"_s;
    f.show();
    EXPECT_EQ(f.edtBairro->text(), u"PONTA NEGRA"_s);
    EXPECT_EQ(f.cbCidade->count(), 1) << "only the customer's city";
    f.edtCep->setFocus();
    f.edtCep->setCursorPosition(0);
    QTest::keyClicks(f.edtCep, u"69037000"_s);
    EXPECT_EQ(f.edtCep->text(), u"69.037-000"_s);
    f.BitBtn2->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << "one save adds it and closes";
    EXPECT_EQ(db().scalar(u"SELECT cep FROM t_bai WHERE debai = 'PONTA NEGRA' AND codcid = 40 AND codzona = 1"_s)
                  .toString(),
              u"69037000"_s);

    registers::Tf_cadbai g(contexto);
    g.Tag = 1;
    g.codcid = u"40"_s;
    g.show();
    g.BitBtn1->click();
    EXPECT_EQ(g.Tag, 0);
    caixas.answer(u"OK"_s);
    g.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o nome do Bairro!"_s});
    digitar(g.edtBairro, u"aleixo"_s);
    g.cbZona->setCurrentIndex(0);
    g.BitBtn2->click();
    EXPECT_TRUE(g.isVisible()) << "after Novo a save no longer closes";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai WHERE debai = 'ALEIXO' AND codzona = 3"_s), 1);
}

// F2 in the name, in the postal code, or the "F2" button: the districts with
// their cities, each once; the chosen one is loaded whole and saved in place.
TEST_P(CadcliScreenTest, DistrictLookupFromEitherBoxOrItsButtonLoadsTheChosenOne)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
                 "(41, 'BELEM', 'PA', 1501402)"_s);
    db().command(u"INSERT INTO T_ZONA (CODZONA, DESCZONA) VALUES (3, 'ZONA SUL'), (4, 'ZONA NORTE')"_s);
    db().command(u"INSERT INTO t_bai (codcid, debai, cep, codzona) VALUES (40, 'ALEIXO', '69060000', 4), "
                 "(41, 'BATISTA CAMPOS', '66025000', 3)"_s);
    const int belem = linhas(u"SELECT autocod FROM t_bai WHERE debai = 'BATISTA CAMPOS'"_s);
    DialogosDeTeste dialogos(contexto);
    registers::Tf_cadbai f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    dialogos.resposta = QString::number(belem);
    f.edtBairro->setFocus();
    QTest::keyClick(f.edtBairro, Qt::Key_F2);
    f.edtCep->setFocus();
    QTest::keyClick(f.edtCep, Qt::Key_F2);
    EXPECT_EQ(f.btF2->text(), u"F2"_s);
    f.btF2->click();
    ASSERT_EQ(dialogos.pedidos.size(), 3) << "both boxes and the button look up";
    for (const shell::PedidoDeConsulta &p : dialogos.pedidos) {
        EXPECT_EQ(p.tabela, u"t_bai,t_cid"_s);
        EXPECT_EQ(p.campos, (QStringList{u"debai"_s, u"t_cid.autocod"_s, u"decid"_s}));
        EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"Código"_s, u"Cidade"_s}));
        EXPECT_EQ(p.campoRetorno, u"autocod"_s);
    }
    // The request as sent, run by the lookup: each district once, with its own city.
    shell::PesquisaDaConsulta pesquisa(db(), dialogos.pedidos.first(), 1);
    pesquisa.Pesquisar(QString());
    ASSERT_EQ(pesquisa.QuantidadeDeLinhas(), 2);
    EXPECT_EQ(pesquisa.Valor(0, u"debai"_s).toString().trimmed(), u"ALEIXO"_s);
    EXPECT_EQ(pesquisa.Valor(0, u"decid"_s).toString().trimmed(), u"MANAUS"_s);
    EXPECT_EQ(pesquisa.Valor(1, u"decid"_s).toString().trimmed(), u"BELEM"_s);
    EXPECT_EQ(pesquisa.Resultado(1).valor, QString::number(belem));

    EXPECT_EQ(f.edtBairro->text(), u"BATISTA CAMPOS"_s);
    EXPECT_EQ(f.cbCidade->currentData().toInt(), 41);
    EXPECT_EQ(f.edtCep->text(), u"66.025-000"_s);
    EXPECT_EQ(f.cbZona->currentText(), u"ZONA SUL"_s);
    EXPECT_TRUE(f.edtBairro->hasFocus());
    f.edtCep->setFocus();
    f.edtCep->selectAll();
    QTest::keyClicks(f.edtCep, u"66025100"_s);
    f.BitBtn2->click();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai"_s), 2) << "the loaded district is changed, not added";
    EXPECT_EQ(db().scalar(u"SELECT cep FROM t_bai WHERE autocod = ?"_s, {belem}).toString().trimmed(), u"66025100"_s);
    EXPECT_EQ(linhas(u"SELECT codzona FROM t_bai WHERE autocod = ?"_s, {belem}), 3);
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // The property register hands its city over: the box stands on it, and
    // a district saved there without a zone is in zone 1.
    registers::Tf_cadbai g(contexto);
    g.codcid = u"41"_s;
    g.TextoCidade = u"41"_s;
    g.show();
    EXPECT_EQ(g.cbCidade->currentData().toInt(), 41);
    EXPECT_EQ(g.cbCidade->currentText(), u"BELEM - PA"_s);
    digitar(g.edtBairro, u"umarizal"_s);
    g.BitBtn2->click();
    EXPECT_TRUE(g.isVisible()) << "free editing stays open";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai WHERE debai = 'UMARIZAL' AND codcid = 41 AND codzona = 1"_s), 1);
}

// A name typed takes twenty characters; a longer one already kept (the
// postal-code lookups register districts of up to thirty) is loaded and
// saved whole.
TEST_P(CadcliScreenTest, ADistrictKeptWithALongerNameIsSavedWhole)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603)"_s);
    db().command(u"INSERT INTO t_bai (codcid, debai, cep, codzona) VALUES "
                 "(40, 'CONJUNTO HABITACIONAL ALEIXO', '69060000', 1)"_s);
    const int longo = linhas(u"SELECT autocod FROM t_bai"_s);
    DialogosDeTeste dialogos(contexto);
    registers::Tf_cadbai f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edtBairro->setFocus();
    QTest::keyClicks(f.edtBairro, u"jardim das americas do sul"_s);
    EXPECT_EQ(f.edtBairro->text(), u"JARDIM DAS AMERICAS "_s) << "twenty characters typed";
    dialogos.resposta = QString::number(longo);
    QTest::keyClick(f.edtBairro, Qt::Key_F2);
    EXPECT_EQ(f.edtBairro->text(), u"CONJUNTO HABITACIONAL ALEIXO"_s);
    f.edtCep->setFocus();
    f.edtCep->selectAll();
    QTest::keyClicks(f.edtCep, u"69060100"_s);
    f.BitBtn2->click();
    EXPECT_EQ(db().scalar(u"SELECT debai FROM t_bai WHERE autocod = ?"_s, {longo}).toString().trimmed(),
              u"CONJUNTO HABITACIONAL ALEIXO"_s)
        << "the kept name is not cut";
    EXPECT_EQ(db().scalar(u"SELECT cep FROM t_bai WHERE autocod = ?"_s, {longo}).toString().trimmed(), u"69060100"_s);
    f.edtBairro->setFocus();
    QTest::keyClicks(f.edtBairro, u"jardim das americas do sul"_s);
    EXPECT_EQ(f.edtBairro->text(), u"JARDIM DAS AMERICAS "_s) << "a new record takes twenty again";

    // The customer's district handed over whole is added whole.
    registers::Tf_cadbai g(contexto);
    g.Tag = 1;
    g.debai = u"residencial parque das flores"_s;
    g.codcid = u"40"_s;
    g.show();
    g.BitBtn2->click();
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai WHERE debai = 'RESIDENCIAL PARQUE DAS FLORES' AND codcid = 40"_s), 1);
}

// "Excluir" asks first and deletes the loaded district alone; it and
// "Fechar" end the mode that adds a missing district and closes.
TEST_P(CadcliScreenTest, DistrictDeletedAfterItsQuestionAndTheButtonsEndTheAddingMode)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
                 "(41, 'BELEM', 'PA', 1501402)"_s);
    db().command(u"INSERT INTO t_bai (codcid, debai, cep, codzona) VALUES (40, 'ALEIXO', '69060000', 1), "
                 "(41, 'BATISTA CAMPOS', '66025000', 1)"_s);
    const int aleixo = linhas(u"SELECT autocod FROM t_bai WHERE debai = 'ALEIXO'"_s);
    DialogosDeTeste dialogos(contexto);
    registers::Tf_cadbai f(contexto);
    f.Tag = 1;
    f.debai = u"nova"_s;
    f.codcid = u"40"_s;
    f.show();
    QApplication::setActiveWindow(&f);
    dialogos.resposta = QString::number(aleixo);
    f.edtBairro->setFocus();
    QTest::keyClick(f.edtBairro, Qt::Key_F2);
    ASSERT_EQ(f.edtBairro->text(), u"ALEIXO"_s);
    caixas.answer(u"Não"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão?"_s});
    EXPECT_EQ(f.Tag, 0) << "the adding mode ends even on No";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai"_s), 2) << "No keeps it";
    EXPECT_EQ(f.edtBairro->text(), u"ALEIXO"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão?"_s});
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai WHERE autocod = ?"_s, {aleixo}), 0);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai WHERE debai = 'BATISTA CAMPOS'"_s), 1) << "the other one stays";
    EXPECT_TRUE(f.edtBairro->text().isEmpty()) << "a new record after the delete";
    EXPECT_TRUE(f.isVisible());

    registers::Tf_cadbai g(contexto);
    g.Tag = 1;
    g.debai = u"nova"_s;
    g.codcid = u"40"_s;
    g.show();
    g.BitBtn4->click();
    EXPECT_EQ(g.Tag, 0);
    EXPECT_FALSE(g.isVisible()) << "\"Fechar\" closes";
    EXPECT_EQ(g.result(), QDialog::Rejected);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai WHERE debai = 'NOVA'"_s), 0) << "closing adds nothing";
}

// "Integrar na Venda" shows where the company integrates suppliers into the
// sale, and shows or hides the receivables' customer; Enter in "Código"
// goes on to whichever of them shows, else straight to the document.
TEST_P(CadcliScreenTest, SupplierIntegrationBoxAndWhereEnterGoesFromTheCode)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ATIVOFOR, CADCLI) VALUES "
                 "(33, 1, 'SEM CLIENTE', '04252011000110', 'ISENTO', 'S', 0), "
                 "(31, 1, 'COM CLIENTE', '11222333000181', 'ISENTO', 'S', 7)"_s);
    // The document of a loaded supplier is open to this user.
    contexto.habilitados << u"CadastrodeFornecedoresAlterarnomeecpfcnpj1"_s;
    struct Caso
    {
        const char *regra;
        bool repre;
        const char *revinsrec;
        const char *depoisDoCodigo;
    };
    for (const Caso &c : {Caso{"neither", false, "N", "DBEdit139"}, Caso{"integrated into the sale", false, "S", "CheckBox1"},
                          Caso{"with representatives", true, "N", "edtCadcli"}}) {
        SCOPED_TRACE(c.regra);
        contexto.sessao.RepreSN = c.repre;
        contexto.empresa.setField(u"REVINSREC", QString::fromLatin1(c.revinsrec));
        registers::TF_CadFor f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        const bool integra = QByteArray(c.revinsrec) == "S";
        EXPECT_EQ(f.CheckBox1->isVisible(), integra);
        EXPECT_EQ(f.edtCadcli->isVisible(), c.repre);
        EXPECT_EQ(f.SpeedButtonCliente->isVisible(), c.repre);
        if (integra) {
            f.CheckBox1->click();
            EXPECT_TRUE(f.edtCadcli->isVisible() && f.SpeedButtonCliente->isVisible()) << "ticked shows the customer";
            f.CheckBox1->click();
            EXPECT_FALSE(f.edtCadcli->isVisible()) << "unticked hides it";
        }
        ASSERT_TRUE(f.DBEdit137->hasFocus());
        QTest::keyClicks(f.DBEdit137, u"33"_s);
        QTest::keyClick(f.DBEdit137, Qt::Key_Return);
        ASSERT_EQ(f.DBEdit140->text(), u"SEM CLIENTE"_s);
        QWidget *foco = QApplication::focusWidget();
        EXPECT_EQ(foco ? foco->objectName() : QString(), QString::fromLatin1(c.depoisDoCodigo));
        EXPECT_FALSE(f.CheckBox1->isChecked());

        f.DBEdit137->setFocus();
        f.DBEdit137->selectAll();
        QTest::keyClicks(f.DBEdit137, u"31"_s);
        QTest::keyClick(f.DBEdit137, Qt::Key_Return);
        ASSERT_EQ(f.DBEdit140->text(), u"COM CLIENTE"_s);
        EXPECT_TRUE(f.CheckBox1->isChecked()) << "a receivables' customer ticks the integration";
        EXPECT_TRUE(f.edtCadcli->isVisible());
        EXPECT_EQ(f.edtCadcli->text(), u"7"_s);
    }
}

// "I.E/RG" takes fourteen characters typed; a registration kept with more
// (written with its dots) is shown and saved whole.
TEST_P(CadcliScreenTest, ASupplierRegistrationKeptLongerIsSavedWhole)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ATIVOFOR, ESTFOR, CIDFOR) VALUES "
                 "(50, 1, 'PAULISTA LTDA', '11222333000181', '110.042.490.114', 'S', 'SP', 'SAO PAULO')"_s);
    contexto.habilitados << u"CadastrodeFornecedoresAlterarnomeecpfcnpj1"_s;
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::keyClick(f.DBEdit137, Qt::Key_Return);
    QTest::keyClick(f.DBEdit139, Qt::Key_Return);
    ASSERT_TRUE(f.DBEdit149->hasFocus());
    QTest::keyClicks(f.DBEdit149, u"1234567890123456"_s);
    EXPECT_EQ(f.DBEdit149->text(), u"12345678901234"_s) << "fourteen typed";
    f.DBEdit149->clear();
    f.DBEdit137->setFocus();
    QTest::keyClicks(f.DBEdit137, u"50"_s);
    QTest::keyClick(f.DBEdit137, Qt::Key_Return);
    ASSERT_EQ(f.DBEdit140->text(), u"PAULISTA LTDA"_s);
    EXPECT_EQ(f.DBEdit149->text(), u"110.042.490.114"_s);
    digitar(f.editDe(u"FANT"_s), u"PAULISTA"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().value(0), u"Registro salvo com sucesso!"_s) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT insc_rgfor FROM t_for WHERE cdfor = 50"_s).toString().trimmed(), u"110.042.490.114"_s)
        << "the kept registration is not cut";
    EXPECT_EQ(db().scalar(u"SELECT fant FROM t_for WHERE cdfor = 50"_s).toString().trimmed(), u"PAULISTA"_s);
    ASSERT_TRUE(f.novo());
    f.DBEdit149->clear();
    QTest::keyClicks(f.DBEdit149, u"1234567890123456"_s);
    EXPECT_EQ(f.DBEdit149->text(), u"12345678901234"_s) << "the new record takes fourteen again";
}

TEST_P(CadcliScreenTest, SupplierTypedAndSaved)
{
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.DBEdit139->setFocus();
    QStringList vistos;
    for (QChar d : u"52998224725"_s) {
        QTest::keyClick(f.DBEdit139, d.toLatin1());
        vistos << f.DBEdit139->text();
    }
    QTest::keyClick(f.DBEdit139, 'x');
    EXPECT_EQ(vistos.at(8), u"529.982.247"_s);
    EXPECT_EQ(vistos.at(10), u"529.982.24725"_s) << "typed digit by digit, no dash";
    EXPECT_EQ(f.DBEdit139->text(), u"529.982.24725"_s) << "a letter is dropped";
    QTest::keyClick(f.DBEdit139, Qt::Key_Return);
    EXPECT_TRUE(f.DBEdit149->hasFocus());
    QTest::keyClick(f.DBEdit149, Qt::Key_Return);
    EXPECT_EQ(f.DBEdit149->text(), u"ISENTO"_s) << "an empty registration is exempt";
    digitar(f.DBEdit140, u"SERRALHERIA DO ZE"_s);
    f.DBEdit145->setFocus();
    QTest::keyClicks(f.DBEdit145, u"69005000"_s);
    EXPECT_EQ(f.DBEdit145->text(), u"69.005-000"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Registro salvo com sucesso!"_s}) << "the save is told";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for WHERE cnpj_cpffor = '52998224725' AND cepfor = '69005000' AND "
                     "insc_rgfor = 'ISENTO'"_s),
              1);
    EXPECT_TRUE(f.novo()) << "a new record after the save";
}

// Leaving the state fills the city box with that state's cities, the first
// one chosen unless the city shown is one of them; the district box drops
// down with the districts of every city of the name shown.
TEST_P(CadcliScreenTest, SupplierStateListsItsCitiesAndTheDistrictsFollowTheCity)
{
    db().command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS'), (15, 'PA', 'PARA')"_s);
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
                 "(42, 'ITACOATIARA', 'AM', 1301902), (41, 'BELEM', 'PA', 1501402), (43, 'MANAUS', 'PA', 1500000)"_s);
    db().command(u"INSERT INTO t_bai (codcid, debai) VALUES (40, 'ALEIXO'), (40, 'ADRIANOPOLIS'), "
                 "(43, 'CENTRO NOVO'), (41, 'BATISTA CAMPOS'), (42, 'JAUARY')"_s);
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto itens = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    f.cbUF->showPopup();
    f.cbUF->hidePopup();
    EXPECT_TRUE(itens(f.cbUF).contains(u"AM"_s) && itens(f.cbUF).contains(u"PA"_s)) << itens(f.cbUF).join(u","_s).toStdString();

    f.cbCidade->setEditText(u"BELEM"_s);
    f.cbUF->setFocus();
    f.cbUF->setEditText(u"AM"_s);
    QTest::keyClick(f.cbUF, Qt::Key_Return);
    EXPECT_EQ(itens(f.cbCidade), (QStringList{u"ITACOATIARA"_s, u"MANAUS"_s}));
    EXPECT_EQ(f.cbCidade->currentText(), u"ITACOATIARA"_s) << "a city of another state gives way to the first";
    f.cbCidade->setCurrentIndex(1);
    f.cbUF->setFocus();
    QTest::keyClick(f.cbUF, Qt::Key_Return);
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s) << "a city of the state stays";

    f.cbBairro->showPopup();
    f.cbBairro->hidePopup();
    EXPECT_EQ(itens(f.cbBairro), (QStringList{u"ADRIANOPOLIS"_s, u"ALEIXO"_s, u"CENTRO NOVO"_s}))
        << "every city named MANAUS, whatever its state; no other city's";
    EXPECT_TRUE(f.cbBairro->currentText().isEmpty()) << "dropping down chooses nothing";
    f.cbBairro->setCurrentIndex(1);

    digitar(f.DBEdit139, u"52998224725"_s);
    digitar(f.DBEdit149, QString());
    digitar(f.DBEdit140, u"FERRAGENS DO NORTE"_s);
    // The e-mail and the site are typed in lower case.
    digitar(f.editDe(u"EMAILFOR"_s), u"Vendas@Norte.EXAMPLE"_s);
    EXPECT_EQ(f.editDe(u"EMAILFOR"_s)->text(), u"vendas@norte.example"_s);
    digitar(f.editDe(u"SITEFOR"_s), u"WWW.Norte.example"_s);
    EXPECT_EQ(f.editDe(u"SITEFOR"_s)->text(), u"www.norte.example"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Registro salvo com sucesso!"_s});
    QSqlQuery q = db().exec(u"SELECT estfor, cidfor, baifor FROM t_for WHERE defor = 'FERRAGENS DO NORTE'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), u"AM"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"MANAUS"_s);
    EXPECT_EQ(q.value(2).toString().trimmed(), u"ALEIXO"_s);
    EXPECT_EQ(db().scalar(u"SELECT emailfor FROM t_for WHERE defor = 'FERRAGENS DO NORTE'"_s).toString().trimmed(),
              u"vendas@norte.example"_s);
}

// A code is loaded in the company of the company box only; on a loaded
// supplier the document, registration and name wait for their right; the
// delete is refused by a purchase order of that company and otherwise
// starts a new record.
TEST_P(CadcliScreenTest, SupplierLoadedByCodeGuardedByItsRightAndDeleted)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (2, 'FILIAL')"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ATIVOFOR, CADCLI) VALUES "
                 "(31, 1, 'ATACADO NORTE', '11222333000181', 'ISENTO', 'S', 7), "
                 "(32, 2, 'FILIAL SUL', '11444777000161', 'ISENTO', 'S', 0), "
                 "(33, 1, 'SEM MOVIMENTO', '04252011000110', 'ISENTO', 'S', 0)"_s);
    db().command(u"INSERT INTO T_PDC (CodFor, empfor) VALUES (31, 1), (33, 2)"_s);
    const auto carregar = carregarFornecedor;
    const auto protegidos = [](registers::TF_CadFor &f) {
        return QList<QWidget *>{f.DBEdit139, f.DBEdit149, f.DBEdit140};
    };
    contexto.habilitados.remove(u"CadastrodeFornecedoresAlterarnomeecpfcnpj1"_s);
    {
        registers::TF_CadFor f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        for (QWidget *w : protegidos(f))
            EXPECT_TRUE(w->isEnabled()) << "a new supplier is typed whole: " << w->objectName().toStdString();
        caixas.answer(u"OK"_s);
        carregar(f, u"32"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Fornecedor não encontrado pode ter sido cadastrado em outra empresa!!!"_s});
        EXPECT_TRUE(f.DBEdit137->hasFocus());
        carregar(f, u"31"_s);
        EXPECT_EQ(f.DBEdit140->text(), u"ATACADO NORTE"_s);
        EXPECT_EQ(f.windowTitle(), u"ATACADO NORTE"_s);
        EXPECT_EQ(f.edtCadcli->text(), u"7"_s);
        EXPECT_TRUE(f.CheckBox1->isChecked()) << "a receivables' customer ticks the integration";
        for (QWidget *w : protegidos(f))
            EXPECT_FALSE(w->isEnabled()) << "without the right: " << w->objectName().toStdString();

        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        f.BitBtn3->click();
        EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja excluir este fornecedor?"_s,
                                               u"Erro!, Existe movimento para este fornecedor!"_s}));
        EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for WHERE cdfor = 31"_s), 1);
        EXPECT_TRUE(f.DBEdit137->hasFocus());

        carregar(f, u"33"_s);
        EXPECT_EQ(f.DBEdit140->text(), u"SEM MOVIMENTO"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f.BitBtn3->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este fornecedor?"_s})
            << "an order of another company does not hold it";
        EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for WHERE cdfor = 33"_s), 0);
        EXPECT_TRUE(f.DBEdit137->text().isEmpty()) << "a new record after the delete";
        EXPECT_EQ(f.windowTitle(), u"Cadastro de Fornecedores"_s);
        EXPECT_TRUE(f.DBEdit137->hasFocus());
    }
    contexto.habilitados << u"CadastrodeFornecedoresAlterarnomeecpfcnpj1"_s;
    registers::TF_CadFor g(contexto);
    g.show();
    QApplication::setActiveWindow(&g);
    carregar(g, u"31"_s);
    EXPECT_EQ(g.DBEdit140->text(), u"ATACADO NORTE"_s);
    for (QWidget *w : protegidos(g))
        EXPECT_TRUE(w->isEnabled()) << "with the right: " << w->objectName().toStdString();
}

// The company box picks where a code is loaded and deleted; "Novo", and
// the new record after a delete, start again on the first company, listing
// the companies as they are then.
TEST_P(CadcliScreenTest, SupplierCompanyBoxChosenForALoadAndBackOnTheFirstForANewRecord)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (2, 'FILIAL')"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ATIVOFOR) VALUES "
                 "(41, 2, 'PAGO NA FILIAL', '11222333000181', 'ISENTO', 'S'), "
                 "(42, 2, 'LIVRE NA FILIAL', '11444777000161', 'ISENTO', 'S')"_s);
    db().command(u"INSERT INTO T_PAG (CDFOR, EMPFOR) VALUES (41, 2), (42, 1)"_s);
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.cbempcad->count(), 2);
    EXPECT_EQ(f.cbempcad->currentText(), u"1"_s) << "the first company on opening";
    const auto carregar = [&](const QString &codigo) { carregarFornecedor(f, codigo); };
    f.cbempcad->setCurrentIndex(f.cbempcad->findData(2));
    carregar(u"41"_s);
    ASSERT_EQ(f.DBEdit140->text(), u"PAGO NA FILIAL"_s) << "loaded in the company chosen";
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja excluir este fornecedor?"_s,
                                           u"Erro!, Existe movimento para este fornecedor!"_s}))
        << "a payable of that company holds it";
    EXPECT_EQ(f.cbempcad->currentText(), u"2"_s) << "a refused delete keeps the company";

    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (3, 'NOVA FILIAL')"_s);
    f.BitBtn1->click();
    EXPECT_EQ(f.cbempcad->count(), 3) << "a company registered since is listed";
    EXPECT_EQ(f.cbempcad->currentText(), u"1"_s) << "a new record starts on the first company";
    EXPECT_TRUE(f.DBEdit140->text().isEmpty());

    f.cbempcad->setCurrentIndex(f.cbempcad->findData(2));
    carregar(u"42"_s);
    ASSERT_EQ(f.DBEdit140->text(), u"LIVRE NA FILIAL"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este fornecedor?"_s}) << "its payable is another company's";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for WHERE cdfor = 42"_s), 0);
    EXPECT_EQ(f.cbempcad->currentText(), u"1"_s) << "the new record after the delete";
    EXPECT_EQ(f.cbempcad->count(), 3);
}

// Every column of the supplier row has its field on the register: the
// commercial, bank and incoming-invoice data are typed, saved and shown
// again when the supplier is loaded; the percentages take "." as ",".
TEST_P(CadcliScreenTest, SupplierCommercialBankAndIncomingInvoiceFieldsAreKept)
{
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    for (const char *c : {"FAXFOR", "SITEFOR", "REPRES", "FONEREP", "BANCO", "AGENCIA", "CONTA", "JURFOR", "MULFOR",
                          "DIASENT", "COMISSAO", "COMDIST", "DESCICMS", "DESCPISCOF", "PERCNOTIF", "PERCSUBTRIB",
                          "PERCIPI", "SUFRAM"})
        ASSERT_NE(f.editDe(QString::fromLatin1(c)), nullptr) << c;
    ASSERT_NE(f.chkPedCompra, nullptr);
    EXPECT_EQ(f.chkPedCompra->text(), u"Pedido Compras Obrigatório"_s);

    digitar(f.DBEdit139, u"52998224725"_s);
    digitar(f.DBEdit140, u"DISTRIBUIDORA NORTE"_s);
    digitar(f.editDe(u"FAXFOR"_s), u"32221111"_s);
    digitar(f.editDe(u"SITEFOR"_s), u"www.norte.example"_s);
    digitar(f.editDe(u"REPRES"_s), u"CARLOS"_s);
    digitar(f.editDe(u"FONEREP"_s), u"99887766"_s);
    digitar(f.editDe(u"BANCO"_s), u"001"_s);
    digitar(f.editDe(u"AGENCIA"_s), u"1234"_s);
    digitar(f.editDe(u"CONTA"_s), u"56789"_s);
    digitar(f.editDe(u"JURFOR"_s), u"0.33"_s);
    EXPECT_EQ(f.editDe(u"JURFOR"_s)->text(), u"0,33"_s) << "a dot is typed as a comma";
    digitar(f.editDe(u"MULFOR"_s), u"2"_s);
    caixas.answer(u"OK"_s);
    digitar(f.editDe(u"DIASENT"_s), u"1x5"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
    EXPECT_EQ(f.editDe(u"DIASENT"_s)->text(), u"15"_s) << "the letter is dropped";
    digitar(f.editDe(u"COMISSAO"_s), u"3,5"_s);
    digitar(f.editDe(u"COMDIST"_s), u"1"_s);
    digitar(f.editDe(u"DESCICMS"_s), u"12"_s);
    digitar(f.editDe(u"PERCIPI"_s), u"5"_s);
    digitar(f.editDe(u"SUFRAM"_s), u"7"_s);
    f.chkPedCompra->setChecked(true);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Registro salvo com sucesso!"_s});
    const int cdfor = linhas(u"SELECT cdfor FROM t_for WHERE defor = 'DISTRIBUIDORA NORTE'"_s);
    ASSERT_GT(cdfor, 0);
    EXPECT_EQ(db().scalar(u"SELECT faxfor FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString().trimmed(), u"32221111"_s);
    EXPECT_EQ(db().scalar(u"SELECT sitefor FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString().trimmed(),
              u"www.norte.example"_s);
    EXPECT_EQ(db().scalar(u"SELECT repres FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString().trimmed(), u"CARLOS"_s);
    EXPECT_EQ(db().scalar(u"SELECT conta FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString().trimmed(), u"56789"_s);
    EXPECT_EQ(db().scalar(u"SELECT pedcompsn FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString().trimmed(), u"S"_s);
    EXPECT_EQ(linhas(u"SELECT diasent FROM t_for WHERE cdfor = ?"_s, {cdfor}), 15);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for WHERE cdfor = ? AND jurfor = 0.33 AND mulfor = 2 AND comissao = 3.5 "
                     "AND comdist = 1 AND descicms = 12 AND percipi = 5 AND sufram = 7"_s,
                     {cdfor}),
              1);

    digitar(f.DBEdit137, QString::number(cdfor));
    EXPECT_EQ(f.editDe(u"JURFOR"_s)->text(), u"0,33"_s);
    EXPECT_EQ(f.editDe(u"COMISSAO"_s)->text(), u"3,50"_s);
    EXPECT_EQ(f.editDe(u"DIASENT"_s)->text(), u"15"_s);
    EXPECT_EQ(f.editDe(u"FONEREP"_s)->text(), u"99887766"_s);
    EXPECT_TRUE(f.chkPedCompra->isChecked());
    EXPECT_EQ(f.lbDataCadastro->text(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    EXPECT_EQ(f.lbUsuario->text(), u"CAIXA1"_s);
}

TEST_P(CadcliScreenTest, TheSupplierCardFitsTheScreenWithItsButtons)
{
    registers::TF_CadFor f(contexto);
    ASSERT_TRUE(MostrarNaTelaPequena(f));
    EXPECT_TRUE(InteiraNaTela(&f)) << f.height();
    EXPECT_TRUE(f.BitBtn2->isVisible());
    EXPECT_TRUE(f.BitBtn5->isVisible());
}

// Leaving the document and the name of a new supplier: a document that is
// neither a CNPJ nor a CPF is refused while registrations are checked, and a
// name already registered starts a new record.
TEST_P(CadcliScreenTest, SupplierDocumentAndNameAreCheckedWhenLeft)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (40, 1, 'SERRALHERIA DO ZE')"_s);
    contexto.config.setField(u"VALCADCLI", u"S"_s);
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    caixas.answer(u"OK"_s);
    digitar(f.DBEdit139, u"12345678901"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rCNPJ / CPF Incorreto!"_s});
    EXPECT_TRUE(f.DBEdit139->hasFocus()) << "the focus returns to the document";
    caixas.clear();
    digitar(f.DBEdit139, u"52998224725"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a valid CPF passes";

    caixas.answer(u"OK"_s);
    digitar(f.DBEdit140, u" serralheria do ze "_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Aviso fornecedor já cadastrado!!!"_s});
    EXPECT_TRUE(f.DBEdit140->text().isEmpty()) << "a new record is started";
    EXPECT_TRUE(f.DBEdit139->text().isEmpty());
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for"_s), 1);

    caixas.clear();
    digitar(f.DBEdit137, u"40"_s);
    digitar(f.DBEdit140, u"SERRALHERIA DO ZE"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a loaded supplier keeps its own name";
}

// Leaving "I.E/RG" of a new supplier: a document and registration already
// kept are told and the focus comes back; a document of nine zeros never
// is; an empty registration is exempt, and checked as such. The document
// check waits for its setting.
TEST_P(CadcliScreenTest, SupplierRegistrationLeftIsCheckedAgainstTheKeptOnes)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES "
                 "(40, 1, 'SERRALHERIA DO ZE', '11222333000181', '0412345678'), "
                 "(41, 1, 'ZERADO', '00000000091', '777'), (42, 1, 'ISENTA', '52998224725', 'ISENTO')"_s);
    contexto.config.setField(u"VALCADCLI", u"N"_s);
    struct Caso
    {
        const char *regra;
        const char *documento, *inscricao;
        QString mensagem;
    };
    for (const Caso &c : {
             Caso{"the same document and registration", "11222333000181", "0412345678",
                  u"Fornecedor já cadastrado com o Código/Nome 40 - SERRALHERIA DO ZE"_s},
             Caso{"the same document, another registration", "11222333000181", "999", QString()},
             Caso{"nine zeros first", "00000000091", "777", QString()},
             Caso{"an empty registration is exempt", "52998224725", "",
                  u"Fornecedor já cadastrado com o Código/Nome 42 - ISENTA"_s},
         }) {
        SCOPED_TRACE(c.regra);
        registers::TF_CadFor f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.DBEdit139->setFocus();
        QTest::keyClicks(f.DBEdit139, QString::fromLatin1(c.documento));
        QTest::keyClick(f.DBEdit139, Qt::Key_Return);
        ASSERT_TRUE(f.DBEdit149->hasFocus());
        QTest::keyClicks(f.DBEdit149, QString::fromLatin1(c.inscricao));
        QTest::keyClick(f.DBEdit149, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
        EXPECT_EQ(f.DBEdit149->hasFocus(), !c.mensagem.isEmpty()) << "the focus comes back on a duplicate";
        if (!*c.inscricao)
            EXPECT_EQ(f.DBEdit149->text(), u"ISENTO"_s);
    }
    {
        registers::TF_CadFor f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        caixas.clear();
        digitar(f.DBEdit139, u"12345678901"_s);
        EXPECT_TRUE(caixas.texts().isEmpty()) << "no document check without its setting";
    }
}

// Esc on the supplier register: a form with something typed asks before it
// closes; one as the form left it closes at once.
TEST_P(CadcliScreenTest, EscOnATypedSupplierAsksFirst)
{
    const struct
    {
        const char *caso;
        const char *digitado;
        const char *resposta; // nullptr: no question
        bool fecha;
    } casos[] = {
        {"nothing typed", "", nullptr, true},
        {"a name typed, stay", "SERRALHERIA DO ZE", "Não", false},
        {"a name typed, leave", "SERRALHERIA DO ZE", "Sim", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        registers::TF_CadFor f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        caixas.clear();
        f.DBEdit140->setFocus();
        QTest::keyClicks(f.DBEdit140, QString::fromLatin1(c.digitado));
        if (c.resposta)
            caixas.answer(QString::fromUtf8(c.resposta));
        QTest::keyClick(f.DBEdit140, Qt::Key_Escape);
        EXPECT_EQ(caixas.texts(), c.resposta ? QStringList{u"Sair sem salvar?"_s} : QStringList{});
        EXPECT_EQ(f.isVisible(), !c.fecha);
        EXPECT_EQ(f.DBEdit140->text(), QString::fromLatin1(c.digitado)) << "nothing typed is lost by staying";
    }
}

// F2 in a code field of the supplier register, or the button beside it:
// the lookup's table, columns and titles, and what the chosen code does.
TEST_P(CadcliScreenTest, SupplierLookupsFillTheirCodes)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ATIVOFOR, CODRED) VALUES "
                 "(31, 1, 'ATACADO NORTE', '11222333000181', 'ISENTO', 'S', 0)"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA) VALUES (410, 'ENERGIA ELETRICA')"_s);
    contexto.sessao.RepreSN = true;
    DialogosDeTeste dialogos(contexto);
    struct Caso
    {
        const char *regra;
        const char *campo; // where F2 is pressed, or the button clicked
        bool botao;
        const char *resposta;
        const char *tabela, *retorno;
        QStringList campos, titulos;
    };
    const QStringList colunasFor{u"defor"_s, u"fant"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s, u"cdemp"_s};
    const QStringList colunasCli{u"decli"_s, u"fantcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s, u"cdemp"_s};
    const QStringList titulosDoCadastro{u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s,
                                        u"Cdemp"_s};
    for (const Caso &c : {
             Caso{"F2 in the code", "DBEdit137", false, "31", "t_for", "cdfor", colunasFor, titulosDoCadastro},
             Caso{"the code's button", "SpeedButtonCodigo", true, "31", "t_for", "cdfor", colunasFor,
                  titulosDoCadastro},
             Caso{"F2 in the expense account", "edtCodred", false, "410", "t_placon", "codred",
                  {u"decta"_s, u"codred"_s}, {u"Nome"_s, u"Código"_s}},
             Caso{"the account's button", "SpeedButtonConta", true, "410", "t_placon", "codred",
                  {u"decta"_s, u"codred"_s}, {u"Nome"_s, u"Código"_s}},
             Caso{"F2 in the receivables' customer", "edtCadcli", false, "7", "t_cli", "cdcli", colunasCli,
                  titulosDoCadastro},
             Caso{"nothing chosen", "edtCodred", false, "", "t_placon", "codred", {u"decta"_s, u"codred"_s},
                  {u"Nome"_s, u"Código"_s}},
         }) {
        SCOPED_TRACE(c.regra);
        registers::TF_CadFor f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.DBEdit137->hasFocus()) << "the card opens on the code";
        if (QByteArray(c.regra) == "nothing chosen") {
            // "Novo" starts on the document, as the empty code's exit does.
            f.BitBtn1->click();
            EXPECT_TRUE(f.DBEdit139->hasFocus()) << "\"Novo\" starts on the document";
            f.DBEdit137->setFocus();
        }
        if (QByteArray(c.tabela) != "t_for") {
            // Leaving the empty code, as a user does before the other lookups.
            QTest::keyClick(f.DBEdit137, Qt::Key_Return);
            ASSERT_TRUE(f.DBEdit139->hasFocus()) << "an empty code sends the focus to the document";
        }
        dialogos.pedidos.clear();
        dialogos.resposta = QString::fromLatin1(c.resposta);
        if (c.botao) {
            f.findChild<QPushButton *>(QString::fromLatin1(c.campo))->click();
        } else {
            auto *e = f.findChild<QLineEdit *>(QString::fromLatin1(c.campo));
            e->setFocus();
            QTest::keyClick(e, Qt::Key_F2);
        }
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
        EXPECT_EQ(p.tabela, QString::fromLatin1(c.tabela));
        EXPECT_EQ(p.campoRetorno, QString::fromLatin1(c.retorno));
        EXPECT_EQ(p.campos, c.campos);
        EXPECT_EQ(p.titulos, c.titulos);
        const QString tabela = QString::fromLatin1(c.tabela);
        QLineEdit *alvo = tabela == u"t_for"_s ? f.DBEdit137 : tabela == u"t_placon"_s ? f.edtCodred : f.edtCadcli;
        EXPECT_EQ(alvo->text(), QString::fromLatin1(c.resposta));
        if (!*c.resposta)
            continue;
        EXPECT_TRUE(alvo->hasFocus()) << "the chosen code's field takes the focus";
        if (tabela == u"t_placon"_s)
            EXPECT_EQ(f.lbConta->text(), u"ENERGIA ELETRICA"_s);
        if (tabela == u"t_for"_s) {
            QTest::keyClick(alvo, Qt::Key_Return);
            EXPECT_FALSE(f.novo()) << "leaving the code loads the supplier";
            EXPECT_EQ(f.DBEdit140->text(), u"ATACADO NORTE"_s);
        }
    }
    EXPECT_TRUE(caixas.texts().isEmpty());
}

TEST_P(CadcliScreenTest, StudentTypedAndSaved)
{
    contexto.sessao.matriz = 1;
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_FALSE(f.pnlDados->isVisible()) << "the extra data start hidden";
    digitar(f.edtConvenio, u"7"_s);
    EXPECT_EQ(f.lbResponsavel->text(), u"ANA PAULA"_s);
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o Nome e a Data de Nascimento do Aluno!"_s});
    digitar(f.edtDecli, u"pedro"_s);
    f.edtNascimento->setFocus();
    f.edtNascimento->setCursorPosition(0);
    QTest::keyClicks(f.edtNascimento, u"04032012"_s);
    f.btMais->click();
    EXPECT_TRUE(f.pnlDados->isVisible());
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts().last(), u"Dados Salvos com Sucesso"_s);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'PEDRO' AND conv = 7 AND cnpj_cpfcli = '00000000000'"_s),
              1);
    EXPECT_EQ(f.edtDecli->text(), QString()) << "the form is cleared";
}

// The responsible's and the student's lookups over the customers, by their
// "F2" buttons and by F2 in their boxes: the code chosen goes back into the
// box, which keeps the focus; leaving it then shows the responsible or loads
// the student. A lookup closed without a choice changes nothing.
TEST_P(CadcliScreenTest, StudentLooksUpResponsibleAndStudent)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, sexo, conv) VALUES (5, 1, 'PEDRO ALUNO', 'F', 7)"_s);
    DialogosDeTeste dialogos(contexto);
    const struct
    {
        const char *regra;
        const char *caixa;
        const char *botao; // empty: F2 in the box
        const char *antes;
        const char *resposta;
    } casos[] = {
        {"the responsible's button", "edtConvenio", "btF2Responsavel", "", "7"},
        {"F2 in the responsible", "edtConvenio", "", "3", "7"},
        {"the responsible's lookup closed", "edtConvenio", "btF2Responsavel", "3", ""},
        {"F2 in the responsible closed", "edtConvenio", "", "3", ""},
        {"the student's button", "edtCodigo", "btF2Codigo", "", "5"},
        {"F2 in the student", "edtCodigo", "", "9", "5"},
        {"the student's lookup closed", "edtCodigo", "btF2Codigo", "9", ""},
        {"F2 in the student closed", "edtCodigo", "", "9", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        registers::TF_CadAluno f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        auto *caixa = f.findChild<QLineEdit *>(QString::fromLatin1(c.caixa));
        ASSERT_NE(caixa, nullptr);
        caixa->setText(QString::fromLatin1(c.antes));
        dialogos.pedidos.clear();
        dialogos.resposta = QString::fromLatin1(c.resposta);
        if (*c.botao) {
            auto *b = f.findChild<QPushButton *>(QString::fromLatin1(c.botao));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text(), u"F2"_s);
            b->click();
        } else {
            caixa->setFocus();
            QTest::keyClick(caixa, Qt::Key_F2);
        }
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
        EXPECT_EQ(p.tabela, u"t_cli"_s);
        EXPECT_EQ(p.campos, (QStringList{u"decli"_s, u"cdcli"_s}));
        EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
        EXPECT_EQ(p.campoRetorno, u"cdcli"_s);
        EXPECT_TRUE(p.filtros.isEmpty()) << "every customer can be chosen";
        const bool escolhido = *c.resposta != 0;
        EXPECT_EQ(caixa->text(), QString::fromLatin1(escolhido ? c.resposta : c.antes));
        EXPECT_TRUE(caixa->hasFocus()) << "the focus returns to the box";
        EXPECT_EQ(f.edtDecli->text(), QString()) << "nothing loads before the box is left";
        if (!escolhido) {
            EXPECT_EQ(f.lbResponsavel->text(), QString());
            continue;
        }
        QTest::keyClick(caixa, Qt::Key_Return);
        EXPECT_EQ(f.lbResponsavel->text(), u"ANA PAULA"_s);
        if (caixa == f.edtCodigo) {
            EXPECT_EQ(f.edtDecli->text(), u"PEDRO ALUNO"_s) << "leaving the code loads the student";
            EXPECT_TRUE(f.rbF->isChecked());
            EXPECT_EQ(f.edtConvenio->text(), u"7"_s);
            EXPECT_TRUE(f.edtDecli->hasFocus());
        } else {
            EXPECT_TRUE(f.edtCodigo->hasFocus());
        }
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The postal-code service and the company registry on 127.0.0.1, behind
// verified TLS with the test CA.
class CadcliLookupTest : public CadcliScreenTest
{
protected:
    void SetUp() override
    {
        CadcliScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        contexto.dm.DefinirConsultaCep(NovaConsultaCepDaPlataforma());
        contexto.rotinas = shell::TDMRotinas(cnpj.url(u"/v1/cnpj/"_s), TestPki::instance().caFile());
        db().command(u"INSERT INTO T_CEP (CEP, ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, UF) VALUES "
                     "('69020000', 'AVENIDA SETE', 'LADO PAR', 'PRACA 14', 'MANAUS', 'AM', 'AM')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, CEPCLI) VALUES "
                     "(20, 1, 'VIZINHO', 'RUA DO VIZINHO, 45', 'ALEIXO', 'MANAUS', 'AM', '69060000')"_s);
    }
    CepStandIn servicoDeCep;
    StandInServer &cep = servicoDeCep.servidor;
    StandInServer cnpj;
};

TEST_P(CadcliLookupTest, MainAddressFromTheServiceThenTheDatabase)
{
    struct Caso
    {
        const char *regra;
        const char *cep;
        const char *endereco, *bairro, *cidade, *uf;
    };
    for (const Caso &c : {Caso{"the service knows it", "69010060", "RUA HENRIQUE MARTINS", "CENTRO", "MANAUS", "AM"},
                          Caso{"the local table knows it", "69020000", "AVENIDA SETE LADO PAR", "PRACA 14", "MANAUS", "AM"},
                          Caso{"another customer has it: the street only", "69060000", "RUA DO VIZINHO", "ALEIXO",
                               "MANAUS", "AM"},
                          Caso{"nobody knows it: nothing changes", "69999999", "RUA ANTIGA", "BAIRRO ANTIGO", "CIDADE",
                               "PA"}}) {
        SCOPED_TRACE(c.regra);
        auto f = abrir();
        for (const auto &[campo, valor] : {std::pair{"ENDCLI", "RUA ANTIGA"}, std::pair{"BAICLI", "BAIRRO ANTIGO"},
                                          std::pair{"CIDCLI", "CIDADE"}, std::pair{"ESTCLI", "PA"}})
            f->editDe(QString::fromLatin1(campo))->setText(QString::fromLatin1(valor));
        digitar(f->DBEdit35, QString::fromLatin1(c.cep));
        f->sbConsultaCEP->click();
        EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), QString::fromLatin1(c.endereco));
        EXPECT_EQ(f->editDe(u"BAICLI"_s)->text(), QString::fromLatin1(c.bairro));
        EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), QString::fromLatin1(c.cidade));
        EXPECT_EQ(f->editDe(u"ESTCLI"_s)->text(), QString::fromLatin1(c.uf));
    }
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'Manaus' AND ibge = 1302603"_s), 1)
        << "the service's city is registered";
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a failed lookup says nothing";
}

TEST_P(CadcliLookupTest, DeliveryCodeLookedUpOnlyWhenAsked)
{
    auto f = abrir();
    f->PageControl1->setCurrentIndex(1);
    digitar(f->editDe(u"CEPENT"_s), u"69000000"_s);
    EXPECT_EQ(cep.requestCount(), 0) << "the city-wide code is never looked up";
    digitar(f->editDe(u"CEPENT"_s), u"69010060"_s);
    EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), u"RUA HENRIQUE MARTINS"_s) << "a new customer's code is looked up";

    digitar(f->DBEdit1, u"7"_s);
    f->PageControl1->setCurrentIndex(2);
    const int antes = cep.requestCount();
    digitar(f->editDe(u"CEPCOB"_s), u"69010060"_s);
    EXPECT_EQ(cep.requestCount(), antes) << "an existing customer without \"Checa CEP\"";
    EXPECT_EQ(f->editDe(u"ENDCOB"_s)->text(), QString());
    f->ChkCepCob->setChecked(true);
    digitar(f->editDe(u"CEPCOB"_s), u"69020000"_s);
    EXPECT_EQ(f->editDe(u"ENDCOB"_s)->text(), u"AVENIDA SETE LADO PAR"_s);
}

TEST_P(CadcliLookupTest, CompanyByItsCnpj)
{
    cnpj.enqueue(StandInResponse::json(
        200, "{\"nome\":\"Loja Exemplo Ltda\",\"fantasia\":\"Exemplo\",\"logradouro\":\"Rua XV\",\"numero\":\"1000\","
             "\"bairro\":\"Centro\",\"municipio\":\"Curitiba\",\"uf\":\"PR\",\"cep\":\"80.010-000\","
             "\"email\":\"contato@exemplo.com.br\",\"complemento\":\"SALA 2\",\"telefone\":\"(41) 3333-4444\"}"));
    auto f = abrir();
    digitar(f->edtCPF_CNPJ, u"52998224725"_s);
    caixas.answer(u"OK"_s);
    f->btnConsultarCNPJ->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não é possivel buscar informações de pessoas físicas!"_s});
    EXPECT_EQ(cnpj.requestCount(), 0);

    f->cbTipoCli->setCurrentIndex(1);
    f->cbTipoCliExit();
    digitar(f->edtCPF_CNPJ, u"11222333000182"_s);
    caixas.answer(u"OK"_s);
    f->btnConsultarCNPJ->click();
    EXPECT_EQ(caixas.texts().size(), 2) << "an invalid CNPJ is not looked up";
    EXPECT_EQ(cnpj.requestCount(), 0);

    digitar(f->edtCPF_CNPJ, u"11222333000181"_s);
    f->btnConsultarCNPJ->click();
    ASSERT_EQ(cnpj.requestCount(), 1);
    EXPECT_TRUE(cnpj.lastRequest().path.endsWith("11222333000181"));
    EXPECT_EQ(f->DBEdit2->text(), u"LOJA EXEMPLO LTDA"_s);
    EXPECT_EQ(f->editDe(u"CEPCLI"_s)->text(), u"80010000"_s);
    EXPECT_EQ(f->editDe(u"EMAILCLI"_s)->text(), u"CONTATO@EXEMPLO.COM.BR"_s);
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"CURITIBA"_s);
}

TEST_P(CadcliLookupTest, SupplierByItsCnpj)
{
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto campo = [&](const char *coluna) { return f.editDe(QString::fromLatin1(coluna))->text(); };
    digitar(f.DBEdit140, u"NOME DIGITADO"_s);

    digitar(f.DBEdit139, u"11222333000182"_s);
    caixas.answer(u"OK"_s);
    f.btnConsultarCNPJ->click();
    ASSERT_EQ(caixas.texts().size(), 1) << "an invalid CNPJ gets the validator's text";
    EXPECT_EQ(cnpj.requestCount(), 0);

    cnpj.enqueue(StandInResponse::json(200, "{}"));
    digitar(f.DBEdit139, u"11222333000181"_s);
    caixas.answer(u"OK"_s);
    f.btnConsultarCNPJ->click();
    EXPECT_EQ(cnpj.requestCount(), 1);
    EXPECT_EQ(caixas.texts().last(), u"Nenhum dado encontrado para o CNPJ informado."_s);
    EXPECT_EQ(campo("DEFOR"), u"NOME DIGITADO"_s) << "an unknown CNPJ keeps what was typed";

    cnpj.enqueue(StandInResponse::json(
        200, "{\"nome\":\" Loja Exemplo Ltda \",\"fantasia\":\"Exemplo\",\"logradouro\":\"Rua XV \","
             "\"numero\":\"1000\",\"bairro\":\"Centro\",\"municipio\":\"Curitiba\",\"uf\":\"PR\","
             "\"cep\":\"80.010-000\",\"email\":\"contato@exemplo.com.br\",\"complemento\":\"SALA 2\","
             "\"telefone\":\"(41) 3333-4444\"}"));
    f.btnConsultarCNPJ->click();
    ASSERT_EQ(cnpj.requestCount(), 2);
    EXPECT_TRUE(cnpj.lastRequest().path.endsWith("11222333000181"));
    EXPECT_EQ(campo("DEFOR"), u"Loja Exemplo Ltda"_s);
    EXPECT_EQ(campo("FANT"), u"Exemplo"_s);
    EXPECT_EQ(campo("ENDFOR"), u"Rua XV, 1000, SALA 2"_s);
    EXPECT_EQ(campo("CEPFOR"), u"80010000"_s);
    EXPECT_EQ(campo("EMAILFOR"), u"contato@exemplo.com.br"_s);
    EXPECT_EQ(campo("FONEFOR"), u"33334444"_s);
    EXPECT_EQ(campo("DDDFOR"), u"41"_s);
    EXPECT_EQ(f.cbCidade->currentText(), u"CURITIBA"_s);
    EXPECT_EQ(f.cbUF->currentText(), u"PR"_s);
    EXPECT_EQ(f.cbBairro->currentText(), u"CENTRO"_s);
    EXPECT_TRUE(f.DBEdit149->hasFocus());
    EXPECT_TRUE(f.novo()) << "the looked-up supplier is still a new one";
}

// The supplier's postal-code button: the service's address (its city
// registered), the local table's, or nothing changed when none knows it;
// the save writes the boxes.
TEST_P(CadcliLookupTest, SupplierAddressByItsPostalCode)
{
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto campo = [&](const char *coluna) { return f.editDe(QString::fromLatin1(coluna)); };
    struct Caso
    {
        const char *regra;
        const char *cep;
        const char *endereco, *bairro, *cidade, *uf;
    };
    for (const Caso &c : {Caso{"nobody knows it: nothing changes", "69999999", "RUA ANTIGA", "BAIRRO ANTIGO", "BELEM",
                               "PA"},
                          Caso{"the local table knows it", "69020000", "AVENIDA SETE LADO PAR", "PRACA 14", "MANAUS", "AM"},
                          Caso{"the service knows it", "69010060", "RUA HENRIQUE MARTINS", "CENTRO", "MANAUS", "AM"}}) {
        SCOPED_TRACE(c.regra);
        campo("ENDFOR")->setText(u"RUA ANTIGA"_s);
        f.cbBairro->setEditText(u"BAIRRO ANTIGO"_s);
        f.cbCidade->setEditText(u"BELEM"_s);
        f.cbUF->setEditText(u"PA"_s);
        campo("CEPFOR")->clear();
        digitar(campo("CEPFOR"), QString::fromLatin1(c.cep));
        f.sbConsultaCEP->click();
        EXPECT_EQ(campo("ENDFOR")->text(), QString::fromLatin1(c.endereco));
        EXPECT_EQ(f.cbBairro->currentText(), QString::fromLatin1(c.bairro));
        EXPECT_EQ(f.cbCidade->currentText(), QString::fromLatin1(c.cidade));
        EXPECT_EQ(f.cbUF->currentText(), QString::fromLatin1(c.uf));
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'Manaus' AND ibge = 1302603"_s), 1)
        << "the service's city is registered";
    digitar(f.DBEdit140, u"DISTRIBUIDORA CEP"_s);
    f.DBEdit149->setText(u"ISENTO"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"Registro salvo com sucesso!"_s) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for WHERE defor = 'DISTRIBUIDORA CEP' AND cepfor = '69010060' AND "
                     "endfor = 'RUA HENRIQUE MARTINS' AND baifor = 'CENTRO' AND UPPER(cidfor) = 'MANAUS' AND estfor = 'AM'"_s),
              1);
}

TEST_P(CadcliLookupTest, UnknownCnpjKeepsTheCustomer)
{
    cnpj.enqueue(StandInResponse::json(200, "{}"));
    auto f = abrir();
    f->cbTipoCli->setCurrentIndex(1);
    f->cbTipoCliExit();
    digitar(f->DBEdit2, u"NOME DIGITADO"_s);
    digitar(f->edtCPF_CNPJ, u"11222333000181"_s);
    caixas.answer(u"OK"_s);
    f->btnConsultarCNPJ->click();
    EXPECT_EQ(cnpj.requestCount(), 1);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nenhum dado encontrado para o CNPJ informado."_s});
    EXPECT_EQ(f->DBEdit2->text(), u"NOME DIGITADO"_s);
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s);
}

VX_DB_TEST_SUITE(CadcliLookupTest);

} // namespace
} // namespace vx::test
