#include "core/db/ConnectionFile.h"
#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/dm/Servicos.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/DadosIniciais.h"
#include "core/net/NetSettings.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "registers/customers/CadastroDeCliente.h"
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
#include "sales/orders/conclusion/ConfirmacaoDaVenda.h"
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
#include <tuple>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QCompleter>
#include <QGuiApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTableView>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTabWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QBrush>
#include <QColor>
#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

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
    // A gym's student, a girl born on 06/05/2011 whose responsible is
    // customer 7.
    void gravarAluna(int cdcli, const QString &nome)
    {
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, SEXO, CONV, NASCTOCLI) VALUES "
                     "(?, 1, ?, 'F', 7, '2011-05-06 00:00:00')"_s,
                     {cdcli, nome});
    }
    // The button pressed with the focus on it and its message answered "OK":
    // the one message shown, empty when none or more.
    QString mensagemDoBotao(QPushButton *botao)
    {
        botao->setFocus();
        const int antes = caixas.texts().size();
        caixas.answer(u"OK"_s);
        botao->click();
        return caixas.texts().size() == antes + 1 ? caixas.texts().last() : QString();
    }
    // The window shown and made the active one, as the user finds it.
    static void mostrar(QWidget &janela)
    {
        janela.show();
        QApplication::setActiveWindow(&janela);
    }
    // The supplier card shown, with a CPF, an exempt registration and the name.
    static void fornecedorDigitado(registers::TF_CadFor &f, const QString &nome)
    {
        f.show();
        QApplication::setActiveWindow(&f);
        digitar(f.DBEdit139, u"52998224725"_s);
        digitar(f.DBEdit149, u"ISENTO"_s);
        digitar(f.DBEdit140, nome);
    }
    // "Salvar" on a card without delivery and billing addresses: "Não" to
    // both copies of the main address.
    void salvarSemCopiar(registers::Tf_cadcli &f)
    {
        caixas.answer(u"Não"_s);
        caixas.answer(u"Não"_s);
        f.BitBtn2->click();
    }
    // The phone lookup, once it opens, finds the customer of `fone` and closes.
    void escolherPeloFoneAoAbrir(const QString &fone)
    {
        modais.expect([fone](QWidget *w) {
            auto *consulta = qobject_cast<registers::Tf_consFone *>(w);
            ASSERT_TRUE(consulta);
            consulta->edtFone->setFocus();
            QTest::keyClicks(consulta->edtFone, fone);
            QTest::keyClick(consulta->edtFone, Qt::Key_Return);
            consulta->btnSair->click();
        });
    }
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
    // The card opened as the customer list opens it (execute with the
    // customer's code, handed over under another name), driven by naFicha
    // while it is shown; returns what execute hands back.
    TT_CLI abrirPelaLista(int codigo, const std::function<void(registers::Tf_cadcli &)> &naFicha)
    {
        registers::Tf_cadcli f(contexto);
        bool visto = false;
        modais.expect([&](QWidget *w) {
            visto = true;
            auto *form = qobject_cast<registers::Tf_cadcli *>(w);
            ASSERT_TRUE(form);
            naFicha(*form);
        });
        TT_CLI entregue;
        entregue.setField(u"CDCLI", codigo);
        entregue.setField(u"DECLI", u"ENTREGUE"_s);
        const TT_CLI devolvido = f.execute(entregue);
        EXPECT_TRUE(visto);
        return devolvido;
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

    // What the main form's grid export gets, kept in `planilha`: the titles
    // and then each row, in the grid's order, money with its cents.
    static void guardarPlanilha(DialogosDeTeste &dialogos, QList<QStringList> &planilha)
    {
        dialogos.aoExportar = [&planilha](const QTableView &grade) {
            planilha.clear();
            const QAbstractItemModel *m = grade.model();
            QStringList titulos;
            for (int c = 0; c < m->columnCount(); ++c)
                titulos << m->headerData(grade.horizontalHeader()->logicalIndex(c), Qt::Horizontal).toString();
            planilha << titulos;
            for (int l = 0; l < m->rowCount(); ++l) {
                QStringList linha;
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QVariant v = m->index(l, grade.horizontalHeader()->logicalIndex(c)).data(Qt::EditRole);
                    linha << (v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toString(2)
                                                                               : v.toString());
                }
                planilha << linha;
            }
        };
    }

    // ANA PAULA with salesperson `daAna`, BRUNO with 5 and CARLA with 2.
    void tresClientesComVendedores(int daAna)
    {
        db().command(u"UPDATE T_CLI SET CODVENCLI = ? WHERE CDCLI = 7"_s, {daAna});
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FONECLI, ATIVOCLI, CODVENCLI) VALUES "
                     "(9, 1, 'F', 'BRUNO', '44445555', 'S', 5), (10, 1, 'F', 'CARLA', '66667777', 'S', 2)"_s);
    }
    // The salesperson of each customer of `codigos`, as "code=salesperson".
    QString vendedoresDe(const QString &codigos)
    {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT cdcli, codvencli FROM t_cli WHERE cdcli IN (%1) ORDER BY cdcli"_s.arg(codigos));
        while (q.next())
            l << q.value(0).toString() + u"="_s + q.value(1).toString();
        return l.join(u" "_s);
    }
    // 230 active customers past ANA PAULA in the order of names, BETO 001
    // (1001) to BETO 230 (1230), each complete enough to be saved in the grid.
    void registrarBetos()
    {
        QList<BatchStatement> clientes;
        for (int i = 1; i <= 230; ++i)
            clientes << BatchStatement{
                u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, CEPCLI, DDDCLI, "
                "FONECLI, CNPJ_CPFCLI, ATIVOCLI) VALUES (?, 1, 'F', ?, 'RUA D', 'CENTRO', 'MANAUS', 'AM', '69005000', "
                "'92', ?, '52998224725', 'S')"_s,
                {1000 + i, u"BETO %1"_s.arg(i, 3, 10, QChar(u'0')), QString::number(30000000 + i)}};
        db().runBatch(clientes);
    }
    // The files "Listagem" would open, kept in `abertos` instead.
    static void guardarAbertos(registers::Tf_CadcliNv &f, QStringList &abertos)
    {
        f.AbrirArquivo = [&abertos](const QString &arquivo) {
            abertos << arquivo;
            return true;
        };
    }
    // A printout's text as pdftotext lays it out; the reason when it cannot.
    static QString textoDoPdf(const QString &arquivo)
    {
        QProcess texto;
        texto.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        if (!texto.waitForFinished(30000))
            return u"pdftotext did not end: "_s + QString::fromUtf8(texto.readAllStandardError());
        return QString::fromUtf8(texto.readAllStandardOutput());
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
        escolherPeloFoneAoAbrir(fone);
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
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u"[CADCLI_TRACE][DBEDIT1EXIT.DAOT_CLI.FIND] "_s))
        << "the customer's read names the step";
}

// A customer whose payment condition cannot be read: the failure is told
// and traced under the condition's read.
TEST_P(CadcliScreenTest, APaymentConditionThatCannotBeReadIsTracedUnderItsStep)
{
    db().command(u"UPDATE T_CLI SET CNDPGTOCLI = 5 WHERE CDCLI = 7"_s);
    db().command(u"ALTER TABLE T_FPGTO RENAME TO T_FPGTO_FORA"_s);
    const auto devolver = qScopeGuard([this] { db().command(u"ALTER TABLE T_FPGTO_FORA RENAME TO T_FPGTO"_s); });
    caixas.setDefaultAnswer(u"OK"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    ASSERT_EQ(caixas.texts().size(), 1) << "the failure is told";
    EXPECT_FALSE(caixas.texts().last().contains(u"[CADCLI_TRACE]"_s));
    QFile log(ArquivoDoLogDiario(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u"[CADCLI_TRACE][DBEDIT1EXIT.DAOT_FPGTO.FIND] "_s));
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao) << "the card keeps what it showed";
    EXPECT_EQ(f->DBEdit2->text(), QString());
    digitar(f->DBEdit2, u"BRUNO COSTA"_s);
    digitar(f->editDe(u"ENDCLI"_s), u"RUA DAS PALMEIRAS"_s);
    digitar(f->editDe(u"NUMCLI"_s), u"44"_s);
    digitar(f->DBEdit10, u"36360000"_s);
    salvarSemCopiar(*f);
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 7"_s).toString(), u"ANA PAULA"_s)
        << "the customer whose load failed is not written over";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'BRUNO COSTA'"_s), 1) << "the card saved as new";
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

// Every lookup of the customer register asks for its own table, columns
// and titles in order, filter and returned column, by its button and by F2
// in its field alike.
TEST_P(CadcliScreenTest, EachLookupAsksForItsColumnsTitlesAndFilter)
{
    DialogosDeTeste dialogos(contexto);
    const QStringList cliente{u"decli"_s,      u"fantcli"_s,    u"endcli"_s,     u"baicli"_s,
                              u"cidcli"_s,     u"estcli"_s,     u"cnpj_cpfcli"_s, u"insc_rgcli"_s};
    const QStringList titulosDoCliente{u"Nome"_s,   u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s,
                                       u"Cidade"_s, u"UF"_s,       u"CNPJ/CPF"_s, u"I.E/RG"_s};
    const struct
    {
        QPushButton *registers::Tf_cadcli::*botao;
        const char *campo; // nullptr: the button alone
        const char *tabela;
        QStringList campos, titulos;
        const char *retorno;
        const char *filtro; // "column=value", or nullptr
    } casos[] = {
        {&registers::Tf_cadcli::SpeedButton5, "DBEdit1", "t_cli",
         cliente + QStringList{u"dddcli"_s, u"fonecli"_s, u"cdcli"_s, u"cdemp"_s},
         titulosDoCliente + QStringList{u"DDD"_s, u"Telefone"_s, u"Código"_s, u"Emp"_s}, "cdcli", "isdeleted=false"},
        {&registers::Tf_cadcli::SpeedButton1, "DBEdit23", "t_cfop", {u"decfop"_s, u"icmscfop"_s, u"cdcfop"_s},
         {u"Descrição"_s, u"ICMS"_s, u"Código"_s}, "cdcfop", "entsai=S"},
        {&registers::Tf_cadcli::SpeedButton6, "DBEdit34", "t_vende", {u"deven"_s, u"cdven"_s},
         {u"nome"_s, u"Código"_s}, "cdven", nullptr},
        {&registers::Tf_cadcli::SpeedButton2, "DBEdit29", "t_tabpreco",
         {u"detab"_s, u"txtab"_s, u"tptaxa"_s, u"codtab"_s}, {u"Descrição"_s, u"Taxa"_s, u"Tipo"_s, u"Código"_s},
         "codtab", nullptr},
        {&registers::Tf_cadcli::SpeedButton3, "DBEdit30", "t_bco", {u"deban"_s, u"cdban"_s},
         {u"Descrição"_s, u"Código"_s}, "cdban", nullptr},
        {&registers::Tf_cadcli::SpeedButton4, "DBEdit32", "t_bloq", {u"debloq"_s, u"lib_opr"_s, u"cdbloq"_s},
         {u"Descrição"_s, u"Liberado"_s, u"Código"_s}, "cdbloq", nullptr},
        {&registers::Tf_cadcli::SpeedButton7, nullptr, "t_cli", cliente + QStringList{u"cdcli"_s},
         titulosDoCliente + QStringList{u"Código"_s}, "cdcli", nullptr},
        {&registers::Tf_cadcli::SpeedButton8, "edtFPGTO", "t_fpgto", {u"defpg"_s, u"cdfpg"_s},
         {u"Descrição"_s, u"Código"_s}, "cdfpg", nullptr},
        {&registers::Tf_cadcli::SpeedButton9, nullptr, "t_cst", {u"decst"_s, u"codcst"_s}, {u"Nome"_s, u"Código"_s},
         "codcst", nullptr},
    };
    auto f = abrir();
    for (const auto &c : casos) {
        QPushButton *botao = (*f).*(c.botao);
        ASSERT_NE(botao, nullptr);
        for (const bool porTecla : {false, true}) {
            if (porTecla && !c.campo)
                continue;
            SCOPED_TRACE(std::string(c.tabela) + (porTecla ? " by F2 in " + std::string(c.campo) : " by its button"));
            dialogos.pedidos.clear();
            dialogos.resposta.clear();
            if (porTecla) {
                auto *campo = f->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
                ASSERT_NE(campo, nullptr);
                naPagina(*f, campo);
                campo->setFocus();
                QTest::keyClick(campo, Qt::Key_F2);
            } else {
                naPagina(*f, botao);
                botao->click();
            }
            ASSERT_EQ(dialogos.pedidos.size(), 1);
            const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
            EXPECT_EQ(p.tabela, QString::fromLatin1(c.tabela));
            EXPECT_EQ(p.campos, c.campos);
            EXPECT_EQ(p.titulos, c.titulos);
            EXPECT_EQ(p.campoRetorno, QString::fromLatin1(c.retorno));
            QStringList filtros;
            for (const shell::FiltroDaConsulta &x : p.filtros) {
                EXPECT_EQ(x.operador, shell::FiltroDaConsulta::Operador::Igual);
                filtros << x.coluna + u'=' + x.valor.toString();
            }
            EXPECT_EQ(filtros, c.filtro ? QStringList{QString::fromLatin1(c.filtro)} : QStringList{});
        }
    }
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

// A deleted customer is no customer of the card: typing a new one with his
// name and documents is neither started again, nor answered with his code
// over what was typed, nor refused on save; the new customer is written.
TEST_P(CadcliScreenTest, ADeletedCustomerDoesNotStopANewOneWithHisDocuments)
{
    contexto.config.setField(u"VALCADCLI", u"N"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, CNPJ_CPFCLI, INSC_RGCLI, ATIVOCLI) VALUES "
                 "(10, 1, 'J', 'FIRMA AMAZONAS', '11222333000181', '0123456', 'N')"_s);
    db().command(u"UPDATE T_CLI SET ISDELETED = ? WHERE CDCLI = 10"_s, {true});
    auto f = abrir();
    f->cbTipoCli->setFocus();
    QTest::keyClick(f->cbTipoCli, Qt::Key_Down);
    QTest::keyClick(f->cbTipoCli, Qt::Key_Return);
    ASSERT_EQ(f->lbDocumento->text(), u"CNPJ"_s);
    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit2, u"FIRMA AMAZONAS"_s);
    digitar(f->edtCPF_CNPJ, u"11222333000181"_s);
    digitar(f->edtRG_CCA, u"0123456"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f->DBEdit1->text(), QString());
    EXPECT_EQ(f->DBEdit2->text(), u"FIRMA AMAZONAS"_s);
    EXPECT_EQ(f->edtCPF_CNPJ->text(), u"11.222.333/0001-81"_s);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);

    digitar(f->editDe(u"ENDCLI"_s), u"RUA DO PORTO"_s);
    digitar(f->editDe(u"NUMCLI"_s), u"40"_s);
    digitar(f->DBEdit10, u"36360000"_s);
    caixas.clear();
    salvarSemCopiar(*f);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cnpj_cpfcli = '11222333000181' AND decli = 'FIRMA AMAZONAS' "
                     "AND endcli = 'RUA DO PORTO' AND isdeleted = ?"_s,
                     {false}),
              1);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 10 AND isdeleted = ?"_s, {true}), 1)
        << "the deleted one stays as he was";
}

// A customer another screen stored in small letters ("Bruno Lima",
// "Isento") is the one typed here in capitals: leaving the document with his
// name and CPF starts the card again, and leaving the registration with his
// CPF and exemption opens him.
TEST_P(CadcliScreenTest, ACustomerStoredInOtherCaseIsFoundWhileTyping)
{
    contexto.config.setField(u"VALCADCLI", u"N"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, CNPJ_CPFCLI, INSC_RGCLI, ATIVOCLI) VALUES "
                 "(11, 1, 'F', 'Bruno Lima', '11144477735', 'Isento', 'S')"_s);
    {
        auto f = abrir();
        digitar(f->DBEdit2, u"bruno lima"_s);
        ASSERT_EQ(f->DBEdit2->text(), u"BRUNO LIMA"_s);
        caixas.answer(u"OK"_s);
        digitar(f->edtCPF_CNPJ, u"11144477735"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Aviso cliente já cadastrado!!!"_s});
        EXPECT_EQ(f->DBEdit2->text(), QString()) << "the card starts again";
        EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
    }
    {
        caixas.clear();
        auto f = abrir();
        digitar(f->DBEdit2, u"bruno"_s);
        digitar(f->edtCPF_CNPJ, u"11144477735"_s);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        caixas.answer(u"OK"_s);
        digitar(f->edtRG_CCA, u"isento"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente já Cadastrado!"_s});
        EXPECT_EQ(f->DBEdit1->text(), u"11"_s) << "the registered customer opens";
        EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Edicao);
    }
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_CLI"_s), 3);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The government columns as the invoice and the counter read them, in any
// case and with blanks around: the boxes show their entry, and a save that
// changes only the trade name keeps them; a value no entry holds is kept as
// stored, and the blank entry chosen clears it.
TEST_P(CadcliScreenTest, TheGovernmentBoxesShowAndKeepWhatIsStored)
{
    const struct
    {
        const char *orgao, *tipo;
        const char *mostrado, *mostradoTipo;
        const char *gravado; // orgao|tipo after saving the trade name
    } casos[] = {
        {"UNIAO", "fornecimento", "Uniao", "FORNECIMENTO", "Uniao|FORNECIMENTO"},
        {"municipio ", "RECEBIMENTO", "Municipio", "RECEBIMENTO", "Municipio|RECEBIMENTO"},
        {"Autarquia", "ALUGUEL", "", "", "Autarquia|ALUGUEL"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.orgao);
        db().command(u"UPDATE T_CLI SET ORGAO_DO_GOVERNO = ?, TIPO_OP_GOV = ? WHERE CDCLI = 7"_s,
                     {QString::fromLatin1(c.orgao), QString::fromLatin1(c.tipo)});
        auto f = abrir();
        digitar(f->DBEdit1, u"7"_s);
        EXPECT_EQ(f->cb_OrgaoGov->currentText(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(f->cbTipoOPGov->currentText(), QString::fromLatin1(c.mostradoTipo));
        digitar(f->DBEdit44, u"ANA LOJA"_s);
        caixas.setDefaultAnswer(u"Não"_s);
        f->BitBtn2->click();
        ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT orgao_do_governo || '|' || tipo_op_gov FROM t_cli WHERE cdcli = 7"_s).toString(),
                  QString::fromLatin1(c.gravado));
    }
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    ASSERT_EQ(f->cb_OrgaoGov->currentIndex(), -1);
    f->cb_OrgaoGov->setCurrentIndex(0);
    digitar(f->DBEdit44, u"ANA"_s);
    f->BitBtn2->click();
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT orgao_do_governo FROM t_cli WHERE cdcli = 7"_s).toString(), QString());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Compra Atacado" is offered only where the logged company sells
// wholesale; there it is saved as ticked.
TEST_P(CadcliScreenTest, WholesaleBuyingOnlyWhereTheCompanySellsWholesale)
{
    for (const bool atacado : {false, true}) {
        SCOPED_TRACE(atacado ? "wholesale" : "retail");
        contexto.sessao.Empatacad = atacado;
        auto f = abrir();
        digitar(f->DBEdit1, u"7"_s);
        f->PageControl1->setCurrentIndex(3);
        EXPECT_EQ(f->DBCheckBox5->isVisibleTo(f.get()), atacado);
        if (!atacado)
            continue;
        f->DBCheckBox5->click();
        salvarSemCopiar(*f);
        ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT cliatac FROM t_cli WHERE cdcli = 7"_s).toString(), u"S"_s);
    }
}

// A new card takes the logged company's state, city, district, postal code
// and area code, trimmed, never those of the customer shown before; it is
// active, of a person, registered by the user on the working date.
TEST_P(CadcliScreenTest, ANewCardTakesTheLoggedCompanysPlace)
{
    contexto.empresa.setField(u"CIDEMP", u" SANTAREM "_s);
    contexto.empresa.setField(u"ESTEMP", u"PA "_s);
    contexto.empresa.setField(u"BAIEMP", u" ALDEIA"_s);
    contexto.empresa.setField(u"CEPEMP", u"68040000 "_s);
    contexto.empresa.setField(u"DDDEMP", u" 93"_s);
    contexto.sessao.dataDeTrabalho = QDate(2026, 2, 27);
    auto f = abrir();
    auto confere = [&](const char *quando) {
        SCOPED_TRACE(quando);
        EXPECT_EQ(f->editDe(u"ESTCLI"_s)->text(), u"PA"_s);
        EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"SANTAREM"_s);
        EXPECT_EQ(f->editDe(u"BAICLI"_s)->text(), u"ALDEIA"_s);
        EXPECT_EQ(f->editDe(u"CEPCLI"_s)->text(), u"68040000"_s);
        EXPECT_EQ(f->editDe(u"DDDCLI"_s)->text(), u"93"_s);
        EXPECT_EQ(f->editDe(u"UFEMISRG_IE"_s)->text(), u"PA"_s);
        EXPECT_TRUE(f->DBCheckBox3->isChecked());
        EXPECT_EQ(f->cbTipoCli->currentText(), u"F"_s);
        EXPECT_EQ(f->editDe(u"DATACADCLI"_s)->text(), u"27/02/2026"_s);
        EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
    };
    confere("opened empty");
    digitar(f->DBEdit1, u"7"_s);
    ASSERT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s);
    f->BitBtn1->click();
    confere("after Novo");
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

// The credit terms need their right on a new card as well: withheld, a new
// customer cannot be given a limit or a release, before or after his first
// save; granted, they are typed and saved.
TEST_P(CadcliScreenTest, TheCreditRightHoldsOnANewCustomer)
{
    const char *const credito[] = {"DBCheckBox1", "DBEdit33", "DBEdit31", "DBEdit32", "DBEdit29"};
    for (const bool concedido : {false, true}) {
        SCOPED_TRACE(concedido ? "granted" : "withheld");
        if (concedido)
            contexto.visiveis << u"CadastrarCrditodoCliente1"_s;
        else
            contexto.visiveis.remove(u"CadastrarCrditodoCliente1"_s);
        caixas.clear();
        db().command(u"DELETE FROM t_cli WHERE decli = 'BRUNO COSTA'"_s);
        auto f = abrir();
        for (const char *nome : credito)
            EXPECT_EQ(f->findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled(), concedido) << nome;
        digitar(f->DBEdit2, u"BRUNO COSTA"_s);
        digitar(f->editDe(u"ENDCLI"_s), u"RUA DAS PALMEIRAS"_s);
        digitar(f->editDe(u"NUMCLI"_s), u"44"_s);
        digitar(f->DBEdit10, u"36360000"_s);
        if (concedido) {
            f->PageControl1->setCurrentIndex(2);
            digitar(f->editDe(u"LMTCREDCLI"_s), u"900"_s);
        }
        salvarSemCopiar(*f);
        ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
        for (const char *nome : credito)
            EXPECT_EQ(f->findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled(), concedido)
                << nome << " after the first save";
        EXPECT_DOUBLE_EQ(
            db().scalar(u"SELECT lmtcredcli FROM t_cli WHERE decli = 'BRUNO COSTA'"_s).toDouble(), concedido ? 900 : 0);
        f->BitBtn1->click();
        for (const char *nome : credito)
            EXPECT_EQ(f->findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled(), concedido) << nome << " on \"Novo\"";
    }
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

// Each right granted and withheld on an existing customer: the credit
// fields, the billing and other pages, the main data and the name with its
// documents. The name is a main datum too: it opens only with both rights,
// also after another field was typed into.
TEST_P(CadcliScreenTest, EachRightGrantedAndWithheldOnAnExistingCustomer)
{
    struct Caso
    {
        const char *regra;
        bool credito, cobranca, principais, nome;
        bool nomeAberto, fantasiaEDocumentoAbertos;
    };
    const Caso casos[] = {
        {"every right granted", true, true, true, true, true, true},
        {"main data withheld", true, true, false, true, false, true},
        {"name and documents withheld", true, true, true, false, false, false},
        {"credit and billing withheld", false, false, true, true, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        contexto.visiveis.clear();
        contexto.habilitados.clear();
        if (c.credito)
            contexto.visiveis << u"CadastrarCrditodoCliente1"_s;
        if (c.cobranca)
            contexto.visiveis << u"Alterarendereocobranadocliente1"_s;
        if (c.principais)
            contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s;
        if (c.nome)
            contexto.habilitados << u"CadastrodeClientesAlterarnomeecpfcnpj1"_s;
        auto f = abrir();
        digitar(f->DBEdit1, u"7"_s);
        ASSERT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s);
        for (const char *nome : {"DBCheckBox1", "DBEdit33", "DBEdit31", "DBEdit32", "DBEdit29"}) {
            auto *w = f->findChild<QWidget *>(QString::fromLatin1(nome));
            ASSERT_NE(w, nullptr) << nome;
            EXPECT_EQ(w->isEnabled(), c.credito) << nome;
        }
        EXPECT_EQ(f->PageControl1->isTabVisible(2), c.cobranca);
        EXPECT_EQ(f->PageControl1->isTabVisible(3), c.cobranca);
        for (const char *nome : {"DBEdit3", "DBEdit16"})
            EXPECT_EQ(f->findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled(), c.principais) << nome;
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez == 0 ? "as loaded" : "after the phone was typed");
            EXPECT_EQ(f->DBEdit2->isEnabled(), c.nomeAberto);
            EXPECT_EQ(f->DBEdit44->isEnabled(), c.fantasiaEDocumentoAbertos);
            EXPECT_EQ(f->edtCPF_CNPJ->isEnabled(), c.fantasiaEDocumentoAbertos);
            digitar(f->DBEdit10, u"33334444"_s);
        }
    }
}

// A customer saved by a user who may not change names and documents is
// stored from then on: its name and document lock at once, before any other
// field is typed into.
TEST_P(CadcliScreenTest, ASavedNewCustomerLocksItsNameWithoutTheRight)
{
    contexto.habilitados.remove(u"CadastrodeClientesAlterarnomeecpfcnpj1"_s);
    auto f = abrir();
    digitar(f->DBEdit2, u"BRUNO COSTA"_s);
    EXPECT_TRUE(f->DBEdit2->isEnabled()) << "a new customer's name is typed";
    digitar(f->edtCPF_CNPJ, u"39053344705"_s);
    digitar(f->editDe(u"ENDCLI"_s), u"RUA DAS PALMEIRAS"_s);
    digitar(f->editDe(u"NUMCLI"_s), u"44"_s);
    digitar(f->DBEdit10, u"36360000"_s);
    salvarSemCopiar(*f);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_GT(f->DBEdit1->text().toInt(), 0);
    EXPECT_FALSE(f->DBEdit2->isEnabled());
    EXPECT_FALSE(f->DBEdit44->isEnabled());
    EXPECT_FALSE(f->edtCPF_CNPJ->isEnabled());
}

// An address that cannot be written leaves nothing of the save behind,
// tells the user the failure itself and traces it in the daily log under
// the address's step.
TEST_P(CadcliScreenTest, AnAddressThatCannotBeWrittenIsTracedUnderItsStep)
{
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    digitar(f->DBEdit10, u"99998888"_s);
    db().command(u"ALTER TABLE T_ENDCLI RENAME TO T_ENDCLI_FORA"_s);
    const auto devolver = qScopeGuard([this] { db().command(u"ALTER TABLE T_ENDCLI_FORA RENAME TO T_ENDCLI"_s); });
    caixas.answer(u"Não"_s); // delivery address: none
    caixas.answer(u"Não"_s); // billing address: none
    caixas.setDefaultAnswer(u"OK"_s);
    f->BitBtn2->click();
    ASSERT_EQ(caixas.texts().size(), 3) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_FALSE(caixas.texts().last().contains(u"[CADCLI_TRACE]"_s)) << "the user reads the failure itself";
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 7"_s).toString(), u"32323232"_s)
        << "the customer row goes back with the address";
    EXPECT_NE(f->estado(), registers::EstadoDaFicha::Consulta) << "the card stays as typed for another try";
    QFile log(ArquivoDoLogDiario(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u"[CADCLI_TRACE][PERSISTIR_ENDERECO_CLIENTE.COM] "_s));
}

// A customer loaded by code shows his payment condition with its
// description; the next one, without a condition, shows neither.
TEST_P(CadcliScreenTest, TheLoadedPaymentConditionShowsItsDescription)
{
    CadastrosDasConsultas(db());
    db().command(u"UPDATE T_CLI SET CNDPGTOCLI = 5 WHERE CDCLI = 7"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, "
                 "CEPCLI, FONECLI, CNPJ_CPFCLI, INSC_RGCLI, UFEMISRG_IE, ATIVOCLI, CNDPGTOCLI) VALUES "
                 "(9, 1, 'F', 'CARLOS SEM CONDICAO', 'CARLOS', 'RUA D', '2', 'CENTRO', 'MANAUS', 'AM', '69005000', "
                 "'3030', '39053344705', 'ISENTO', 'AM', 'S', 0)"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    EXPECT_EQ(f->edtFPGTO->text(), u"5"_s);
    EXPECT_EQ(f->stDeFPGTO->text(), u"A VISTA"_s);
    digitar(f->DBEdit1, u"9"_s);
    ASSERT_EQ(f->DBEdit2->text(), u"CARLOS SEM CONDICAO"_s);
    EXPECT_EQ(f->edtFPGTO->text(), QString());
    EXPECT_EQ(f->stDeFPGTO->text(), QString());
}

// Right after a save nothing is being edited; a box that is no column,
// ticked or chosen then, is still saved by the next "Salvar".
TEST_P(CadcliScreenTest, AnUnboundBoxChangedAfterASaveIsSaved)
{
    struct Caso
    {
        const char *regra;
        std::function<void(registers::Tf_cadcli &)> mudar;
        const char *coluna;
        const char *esperado;
    };
    const Caso casos[] = {
        {"Credita ICMS", [](registers::Tf_cadcli &f) { f.chkBoxCredICMS->click(); }, "CREDITAICMS", "S"},
        {"Tem direito ao desconto", [](registers::Tf_cadcli &f) { f.chkTemDireitoAoDesconto->click(); },
         "RECEBEDESCONTONOBOLETO", "S"},
        {"Antecipado", [](registers::Tf_cadcli &f) { f.rbAntecipado->click(); }, "DESCONTOAUTORIZADONO", "A"},
        {"Vender a preço de custo", [](registers::Tf_cadcli &f) { f.chkVenderPrecoCusto->click(); },
         "VENDERPRECOCUSTO", "S"},
        {"Dia do Vencimento",
         [](registers::Tf_cadcli &f) {
             f.PageControl1->setCurrentIndex(2);
             f.cbdia->setFocus();
             QTest::keyClick(f.cbdia, Qt::Key_Down);
             QTest::keyClick(f.cbdia, Qt::Key_Down);
         },
         "DIAVENCTO", "2"},
        {"Suframa Ativa", [](registers::Tf_cadcli &f) { f.chkSuframa_Ativa->click(); }, "SUFRAMA_ATIVA", "S"},
        {"Orgão Gov.",
         [](registers::Tf_cadcli &f) {
             f.cb_OrgaoGov->setFocus();
             QTest::keyClicks(f.cb_OrgaoGov, u"M"_s);
         },
         "ORGAO_DO_GOVERNO", "Municipio"},
        {"Tipo de Operação Gov.",
         [](registers::Tf_cadcli &f) {
             f.cbTipoOPGov->setFocus();
             QTest::keyClicks(f.cbTipoOPGov, u"R"_s);
         },
         "TIPO_OP_GOV", "RECEBIMENTO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"UPDATE T_CLI SET CREDITAICMS = 'N', RECEBEDESCONTONOBOLETO = 'N', DESCONTOAUTORIZADONO = 'V', "
                     "VENDERPRECOCUSTO = 'N', DIAVENCTO = 0, SUFRAMA_ATIVA = 'N', ORGAO_DO_GOVERNO = 'Estado', "
                     "TIPO_OP_GOV = 'FORNECIMENTO' WHERE CDCLI = 7"_s);
        auto f = abrir();
        digitar(f->DBEdit1, u"7"_s);
        salvarSemCopiar(*f);
        ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
        c.mudar(*f);
        salvarSemCopiar(*f);
        EXPECT_EQ(db().scalar(u"SELECT %1 FROM t_cli WHERE cdcli = 7"_s.arg(QString::fromLatin1(c.coluna))).toString(),
                  QString::fromLatin1(c.esperado));
    }
}

// The numeric fields of the card take numbers as typed in Brazil: "2.5"
// (which would read as 25) and letters (which would read as 0) are told
// and focused before anything is written; "2,5" is two and a half.
TEST_P(CadcliScreenTest, ANumberTheColumnCannotHoldIsRefusedOnSave)
{
    struct Caso
    {
        const char *campo;
        const char *coluna;
        const char *digitado;
        const char *recusa; // null: saved
        double gravado;     // the column afterwards
    };
    const Caso casos[] = {
        {"DBEdit31", "PERCOMRESP", "2.5", "'2.5' não é um número válido.", 0},
        {"DBEdit54", "ALIQINTERNA", "abc", "'ABC' não é um número válido.", 0},
        {"DBEdit4", "CONV", "12A", "'12A' não é um número válido.", 0},
        {"DBEdit31", "PERCOMRESP", "2,5", nullptr, 2.5},
        {"DBEdit54", "ALIQINTERNA", "1.017,25", nullptr, 1017.25},
        {"DBEdit4", "CONV", "12", nullptr, 12},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        db().command(u"UPDATE T_CLI SET PERCOMRESP = 0, ALIQINTERNA = 0, CONV = 0 WHERE CDCLI = 7"_s);
        caixas.clear();
        auto f = abrir();
        digitar(f->DBEdit1, u"7"_s);
        auto *campo = f->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        for (int i = 0; i < f->PageControl1->count(); ++i)
            if (f->PageControl1->widget(i)->isAncestorOf(campo))
                f->PageControl1->setCurrentIndex(i);
        digitar(campo, QString::fromLatin1(c.digitado));
        if (c.recusa) {
            caixas.answer(u"OK"_s);
        } else {
            caixas.answer(u"Não"_s);
            caixas.answer(u"Não"_s);
        }
        f->BitBtn2->click();
        if (c.recusa) {
            EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.recusa)});
            EXPECT_TRUE(campo->hasFocus());
            EXPECT_EQ(campo->text(), QString::fromLatin1(c.digitado).toUpper()) << "what was typed stays";
        } else {
            EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
        }
        EXPECT_DOUBLE_EQ(
            db().scalar(u"SELECT %1 FROM t_cli WHERE cdcli = 7"_s.arg(QString::fromLatin1(c.coluna))).toDouble(),
            c.gravado);
    }
}

// Numbers are shown with two decimals; a save that changed something else
// keeps the decimals stored, and a number typed is saved as typed.
TEST_P(CadcliScreenTest, ANumberLeftAsShownKeepsItsStoredDecimals)
{
    db().command(u"UPDATE T_CLI SET PERCOMRESP = 2.125, LMTCREDCLI = 1500.1275, ALIQINTERNA = 17.4567, "
                 "ENDENT = 'RUA B 5', ENDCOB = 'RUA B 5' WHERE CDCLI = 7"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    EXPECT_EQ(f->editDe(u"PERCOMRESP"_s)->text(), u"2,13"_s);
    EXPECT_EQ(f->editDe(u"LMTCREDCLI"_s)->text(), u"1.500,13"_s);
    EXPECT_EQ(f->editDe(u"ALIQINTERNA"_s)->text(), u"17,46"_s);
    digitar(f->editDe(u"FANTCLI"_s), u"ANINHA"_s);
    f->BitBtn2->click();
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    auto valor = [this](const char *coluna) {
        return Currency::fromVariant(
                   db().scalar(u"SELECT %1 FROM t_cli WHERE cdcli = 7"_s.arg(QString::fromLatin1(coluna))))
            .toString(4, false);
    };
    EXPECT_EQ(db().scalar(u"SELECT fantcli FROM t_cli WHERE cdcli = 7"_s).toString(), u"ANINHA"_s);
    EXPECT_EQ(valor("percomresp"), u"2,1250"_s);
    EXPECT_EQ(valor("lmtcredcli"), u"1500,1275"_s);
    EXPECT_EQ(valor("aliqinterna"), u"17,4567"_s);

    f->PageControl1->setCurrentIndex(2);
    digitar(f->editDe(u"PERCOMRESP"_s), u"3,5"_s);
    f->BitBtn2->click();
    EXPECT_EQ(valor("percomresp"), u"3,5000"_s) << "typed: saved as typed";
    EXPECT_EQ(valor("lmtcredcli"), u"1500,1275"_s);
}

// The boleto discount, the Funrural and the government reduction are shown
// with two decimals: left as shown, a save keeps the percents stored and
// does not touch the open titles; a percent typed is saved and recomputes
// them.
TEST_P(CadcliScreenTest, PercentsLeftAsShownKeepTheirDecimalsAndTheTitles)
{
    db().command(u"UPDATE T_CLI SET PERCENTUALDESCONTONOBOLETO = 2.5555, DESCFUNRURAL = 1.2345, PERC_RED_GOV = 3.3333, "
                 "RECEBEDESCONTONOBOLETO = 'S', ENDENT = 'RUA B 5', ENDCOB = 'RUA B 5' WHERE CDCLI = 7"_s);
    db().command(u"INSERT INTO T_REC (CODCLI, EMPCLI, VALTIT, STATIT, DESCONTONOBOLETO) VALUES (7, 1, 100, 'A', 2.5555)"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    EXPECT_EQ(f->edtPercentualDescBoleto->text(), u"2,56"_s);
    EXPECT_EQ(f->edtFunrural->text(), u"1,23"_s);
    EXPECT_EQ(f->edtPercRedGov->text(), u"3,33"_s);
    digitar(f->editDe(u"FANTCLI"_s), u"ANINHA"_s);
    f->BitBtn2->click();
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    auto valor = [this](const QString &sql) { return Currency::fromVariant(db().scalar(sql)).toString(4, false); };
    EXPECT_EQ(valor(u"SELECT percentualdescontonoboleto FROM t_cli WHERE cdcli = 7"_s), u"2,5555"_s);
    EXPECT_EQ(valor(u"SELECT descfunrural FROM t_cli WHERE cdcli = 7"_s), u"1,2345"_s);
    EXPECT_EQ(valor(u"SELECT perc_red_gov FROM t_cli WHERE cdcli = 7"_s), u"3,3333"_s);
    EXPECT_EQ(valor(u"SELECT descontonoboleto FROM t_rec WHERE codcli = 7"_s), u"2,5555"_s)
        << "the percent did not change: the title is left alone";

    f->PageControl1->setCurrentIndex(2);
    digitar(f->edtPercentualDescBoleto, u"4"_s);
    f->BitBtn2->click();
    EXPECT_EQ(valor(u"SELECT percentualdescontonoboleto FROM t_cli WHERE cdcli = 7"_s), u"4,0000"_s);
    EXPECT_EQ(valor(u"SELECT descontonoboleto FROM t_rec WHERE codcli = 7"_s), u"4,0000"_s) << "4 % of 100,00";
    EXPECT_EQ(valor(u"SELECT descfunrural FROM t_cli WHERE cdcli = 7"_s), u"1,2345"_s);
}

// The mail and site are typed into lower case and saved so; the other
// text fields go in upper case.
TEST_P(CadcliScreenTest, MailAndSiteAreTypedInLowerCase)
{
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    digitar(f->editDe(u"EMAILCLI"_s), u"Ana.Paula@Exemplo.COM.br"_s);
    digitar(f->editDe(u"SITECLI"_s), u"WWW.Ana-Loja.com.BR"_s);
    digitar(f->editDe(u"CONTATO"_s), u"Maria"_s);
    EXPECT_EQ(f->editDe(u"EMAILCLI"_s)->text(), u"ana.paula@exemplo.com.br"_s);
    EXPECT_EQ(f->editDe(u"SITECLI"_s)->text(), u"www.ana-loja.com.br"_s);
    EXPECT_EQ(f->editDe(u"CONTATO"_s)->text(), u"MARIA"_s);
    salvarSemCopiar(*f);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT emailcli FROM t_cli WHERE cdcli = 7"_s).toString(), u"ana.paula@exemplo.com.br"_s);
    EXPECT_EQ(db().scalar(u"SELECT sitecli FROM t_cli WHERE cdcli = 7"_s).toString(), u"www.ana-loja.com.br"_s);
}

// "Novo" after a customer was shown: the card as a freshly opened one,
// nothing of that customer left in the boxes that are no column.
TEST_P(CadcliScreenTest, NewAfterALoadedCustomerStartsAFreshCard)
{
    CadastrosDasConsultas(db());
    db().command(u"UPDATE T_CLI SET CNDPGTOCLI = 5, CSTCLI = '060', CREDITAICMS = 'S', RECEBEDESCONTONOBOLETO = 'S', "
                 "PERCENTUALDESCONTONOBOLETO = 5, DESCONTOAUTORIZADONO = 'A', VENDERPRECOCUSTO = 'S', "
                 "SUFRAMA_ATIVA = 'S', ORGAO_DO_GOVERNO = 'Estado', TIPO_OP_GOV = 'FORNECIMENTO', PERC_RED_GOV = 3, "
                 "DESCFUNRURAL = 1.5, DIAVENCTO = 10, CODVENCLI = 3, NASCTOCLI = ? WHERE CDCLI = 7"_s,
                 {u"1990-05-04 00:00:00"_s});
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    f->PageControl1->setCurrentIndex(3);
    digitar(f->editDe(u"CODVENCLI"_s), u"3"_s);
    ASSERT_EQ(f->StaticText5->text(), u"JOAO VENDEDOR"_s);
    ASSERT_EQ(f->stDeFPGTO->text(), u"A VISTA"_s);
    ASSERT_TRUE(f->chkBoxCredICMS->isChecked());
    f->BitBtn1->click();
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
    EXPECT_EQ(f->DBEdit1->text(), QString());
    EXPECT_EQ(f->DBEdit2->text(), QString());
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    for (QLabel *l : {f->stDeFPGTO, f->StaticText2, f->StaticText3, f->StaticText4, f->StaticText5})
        EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
    for (QLineEdit *e : {f->edtFPGTO, f->edtcst, f->edtCPF_CNPJ})
        EXPECT_TRUE(QString(e->text()).remove(QRegularExpression(u"[.\\-/ ]"_s)).isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(f->Edtnasctocli->text().remove(u'/').trimmed().isEmpty());
    for (QLineEdit *e : {f->edtPercentualDescBoleto, f->edtFunrural, f->edtPercRedGov})
        EXPECT_EQ(e->text(), u"0,00"_s) << e->objectName().toStdString();
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             f->chkBoxCredICMS, f->chkTemDireitoAoDesconto, f->rbAntecipado, f->rbAteovencimento,
             f->chkVenderPrecoCusto, f->chkSuframa_Ativa, f->ChkCepEnt, f->ChkCepCob})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(f->cb_OrgaoGov->currentText(), QString());
    EXPECT_EQ(f->cbTipoOPGov->currentText(), QString());
    EXPECT_EQ(f->cbdia->currentText(), u"0"_s);
    EXPECT_TRUE(f->DBCheckBox3->isChecked()) << "a new customer is active";
    EXPECT_EQ(f->cbTipoCli->currentText(), u"F"_s);
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s);
}

// The boleto discount's "Antecipado"/"Até o vencimento" follows each
// customer loaded: one without the mark shows neither and is saved "V",
// never with the mark of the customer shown before.
TEST_P(CadcliScreenTest, TheDiscountMarkFollowsEachCustomerLoaded)
{
    db().command(u"UPDATE T_CLI SET DESCONTOAUTORIZADONO = 'A' WHERE CDCLI = 7"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, "
                 "CEPCLI, FONECLI, CNPJ_CPFCLI, INSC_RGCLI, UFEMISRG_IE, ATIVOCLI, DESCONTOAUTORIZADONO) VALUES "
                 "(9, 1, 'F', 'CARLOS SEM MARCA', 'CARLOS', 'RUA D', '2', 'CENTRO', 'MANAUS', 'AM', '69005000', "
                 "'3030', '39053344705', 'ISENTO', 'AM', 'S', NULL), "
                 "(10, 1, 'F', 'DORA NO VENCIMENTO', 'DORA', 'RUA E', '3', 'CENTRO', 'MANAUS', 'AM', '69005000', "
                 "'3131', '11144477735', 'ISENTO', 'AM', 'S', 'V')"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    EXPECT_TRUE(f->rbAntecipado->isChecked());
    EXPECT_FALSE(f->rbAteovencimento->isChecked());
    digitar(f->DBEdit1, u"10"_s);
    EXPECT_FALSE(f->rbAntecipado->isChecked());
    EXPECT_TRUE(f->rbAteovencimento->isChecked());
    digitar(f->DBEdit1, u"7"_s);
    digitar(f->DBEdit1, u"9"_s);
    ASSERT_EQ(f->DBEdit2->text(), u"CARLOS SEM MARCA"_s);
    EXPECT_FALSE(f->rbAntecipado->isChecked());
    EXPECT_FALSE(f->rbAteovencimento->isChecked());
    salvarSemCopiar(*f);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT descontoautorizadono FROM t_cli WHERE cdcli = 9"_s).toString(), u"V"_s);
    f->rbAntecipado->click();
    EXPECT_FALSE(f->rbAteovencimento->isChecked()) << "the two still exclude each other";
    f->rbAteovencimento->click();
    EXPECT_FALSE(f->rbAntecipado->isChecked());
}

// Leaving a money edit formats that edit only: the Funrural never lands in
// the boleto discount; both are saved as shown.
TEST_P(CadcliScreenTest, EachMoneyEditFormatsItselfWhenLeft)
{
    db().command(u"INSERT INTO T_REC (CODCLI, EMPCLI, VALTIT, STATIT, DESCONTONOBOLETO) VALUES (7, 1, 200, 'A', 0)"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    f->PageControl1->setCurrentIndex(2);
    digitar(f->edtPercentualDescBoleto, u"5"_s);
    EXPECT_EQ(f->edtPercentualDescBoleto->text(), u"5,00"_s);
    digitar(f->edtFunrural, u"1,5"_s);
    EXPECT_EQ(f->edtFunrural->text(), u"1,50"_s);
    EXPECT_EQ(f->edtPercentualDescBoleto->text(), u"5,00"_s) << "the discount keeps its own value";
    f->PageControl1->setCurrentIndex(0);
    digitar(f->edtPercRedGov, u"2,25"_s);
    EXPECT_EQ(f->edtPercRedGov->text(), u"2,25"_s);
    salvarSemCopiar(*f);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT percentualdescontonoboleto FROM t_cli WHERE cdcli = 7"_s).toDouble(), 5);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT descfunrural FROM t_cli WHERE cdcli = 7"_s).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT descontonoboleto FROM t_rec WHERE codcli = 7"_s).toDouble(), 10)
        << "5 % of the open title of 200,00";
}

// The birth date: an impossible one is told and keeps the focus; a right
// one is saved; an empty one on a later save keeps the stored date.
TEST_P(CadcliScreenTest, TheBirthDateIsCheckedWhenLeftAndKeptWhenEmpty)
{
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    caixas.answer(u"OK"_s);
    digitar(f->Edtnasctocli, u"31021990"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida"_s});
    EXPECT_TRUE(f->Edtnasctocli->hasFocus());
    digitar(f->Edtnasctocli, u"04051990"_s);
    EXPECT_EQ(caixas.texts().size(), 1);
    salvarSemCopiar(*f);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    auto nascimento = [this] {
        return registers::CadastroDeCliente(db()).Carregar(7)->field(u"NASCTOCLI").toDateTime().date();
    };
    EXPECT_EQ(nascimento(), QDate(1990, 5, 4));

    f->Edtnasctocli->setFocus();
    f->Edtnasctocli->clear();
    digitar(f->DBEdit10, u"30304040"_s);
    salvarSemCopiar(*f);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 7"_s).toString(), u"30304040"_s);
    EXPECT_EQ(nascimento(), QDate(1990, 5, 4)) << "an empty date keeps the stored one";
}

// The birth date typed on the register is the one the list's "Aniversário"
// date kind finds: born in the start date's month, on a day up to today's.
TEST_P(CadcliScreenTest, ABirthDateTypedOnTheRegisterIsFoundByTheListsBirthdayKind)
{
    const QDate hoje = contexto.Relogio().now().date();
    {
        auto f = abrir();
        digitar(f->DBEdit1, u"7"_s);
        digitar(f->Edtnasctocli, u"01%1%2"_s.arg(hoje.month(), 2, 10, QChar(u'0')).arg(1990));
        salvarSemCopiar(*f);
        ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    }
    caixas.clear(); // the save's questions about the delivery and billing addresses
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    const auto listados = [&](const QDate &inicio) {
        f.rbaniversario->click();
        f.ini->setText(inicio.toString(u"dd/MM/yyyy"_s));
        f.fin->clear();
        f.BitBtn1->click();
        QStringList n;
        for (int i = 0; i < f.modelo().rowCount(); ++i)
            n << f.modelo().valor(i, u"decli"_s).toString().trimmed();
        return n.join(u" | "_s).toStdString();
    };
    EXPECT_EQ(listados(QDate(hoje.year(), hoje.month(), 1)), "ANA PAULA") << "born in this month, on the 1st";
    EXPECT_EQ(listados(QDate(hoje.year(), hoje.month(), 1).addMonths(1)), "") << "not in the next month";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// Leaving the name of a new customer whose document was typed first: a
// customer of that name and document is told and the card starts again;
// another name with the same document is let through, its trade name
// following the name.
TEST_P(CadcliScreenTest, LeavingTheNameOfAKnownCustomerStartsAgain)
{
    contexto.config.setField(u"VALCADCLI", u"N"_s);
    auto f = abrir();
    digitar(f->edtCPF_CNPJ, u"52998224725"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "no name yet, nothing to compare";
    digitar(f->DBEdit2, u"outra pessoa"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(f->DBEdit44->text(), u"OUTRA PESSOA"_s);
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit2, u"  ana paula "_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Aviso cliente já cadastrado!!!"_s});
    EXPECT_EQ(f->DBEdit2->text(), QString()) << "the card starts again";
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_CLI"_s), 2);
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

// The movement that stops a deletion is the customer's own in the chosen
// company: a sale of his in another company, or another customer's sale in
// this one, lets it go, and the mark carries who deleted and from where.
TEST_P(CadcliScreenTest, DeleteCountsOnlyTheCustomersSalesInTheChosenCompany)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP) VALUES (2, 'LOJA BAIRRO', 'PARINTINS', 'AM')"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, CNPJ_CPFCLI, INSC_RGCLI, ATIVOCLI) VALUES "
                 "(12, 1, 'F', 'OUTRO CLIENTE', '11144477735', 'ISENTO', 'S')"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI) VALUES (1, 2, 7, 2), (2, 1, 12, 1)"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    ASSERT_EQ(f->cbempcad->currentText(), u"1"_s);
    caixas.answer(u"Sim"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este cliente?"_s});
    EXPECT_EQ(db().scalar(u"SELECT ativocli || '|' || usucadcli || '|' || hostname FROM t_cli WHERE cdcli = 7"_s)
                  .toString(),
              u"N|CAIXA1|"_s + NomeDoComputador());
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND isdeleted = ? AND updatedat IS NOT NULL"_s,
                     {true}),
              1);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 12 AND isdeleted = ?"_s, {false}), 1);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
}

// "Novo" and a deletion show the form again: the companies are read again
// and the first is chosen, whatever was chosen for the customer before;
// after the movement error the same customer comes back, with the first
// company too.
TEST_P(CadcliScreenTest, NewAndDeleteChooseTheFirstCompanyAgain)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP) VALUES (2, 'LOJA BAIRRO', 'PARINTINS', 'AM')"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, "
                 "CEPCLI, FONECLI, CNPJ_CPFCLI, INSC_RGCLI, UFEMISRG_IE, ATIVOCLI) VALUES "
                 "(9, 2, 'F', 'CARLOS NUNES', 'CARLOS', 'RUA D', '9', 'CENTRO', 'PARINTINS', 'AM', '69151000', "
                 "'35330000', '11144477735', 'ISENTO', 'AM', 'S')"_s);
    auto f = abrir();
    ASSERT_EQ(f->cbempcad->count(), 2);
    EXPECT_EQ(f->cbempcad->currentText(), u"1"_s) << "opened on the first company";

    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP) VALUES (3, 'LOJA RIO', 'TEFE', 'AM')"_s);
    f->cbempcad->setCurrentIndex(1);
    f->BitBtn1->click();
    EXPECT_EQ(f->cbempcad->count(), 3) << "the companies read again";
    EXPECT_EQ(f->cbempcad->currentText(), u"1"_s) << "\"Novo\" chooses the first company again";

    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI) VALUES (1, 2, 9, 2)"_s);
    digitar(f->DBEdit1, u"9"_s);
    f->cbempcad->setCurrentIndex(f->cbempcad->findText(u"2"_s));
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja excluir este cliente?"_s, u"Erro!, Existe movimento para este cliente!"_s}));
    EXPECT_EQ(f->DBEdit2->text(), u"CARLOS NUNES"_s) << "the same customer shown again";
    EXPECT_EQ(f->cbempcad->currentText(), u"1"_s);
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit1);

    db().command(u"DELETE FROM T_VENDAS"_s);
    f->cbempcad->setCurrentIndex(f->cbempcad->findText(u"2"_s));
    caixas.answer(u"Sim"_s);
    f->BitBtn3->click();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 9 AND cdemp = 2 AND isdeleted = ?"_s, {true}), 1)
        << "deleted in the company chosen";
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
    EXPECT_EQ(f->cbempcad->currentText(), u"1"_s) << "the new card after the deletion on the first company";
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit1) << "the code field focused, as on opening";
}

// The companies that cannot be read again when the card is shown anew:
// the failure is told, traced under its step, and the list kept as it was.
TEST_P(CadcliScreenTest, CompaniesThatCannotBeReadAgainAreTracedAndKept)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP) VALUES (2, 'LOJA BAIRRO', 'PARINTINS', 'AM')"_s);
    auto f = abrir();
    f->cbempcad->setCurrentIndex(1);
    db().command(u"ALTER TABLE T_EMP RENAME TO T_EMP_FORA"_s);
    const auto devolver = qScopeGuard([this] { db().command(u"ALTER TABLE T_EMP_FORA RENAME TO T_EMP"_s); });
    caixas.setDefaultAnswer(u"OK"_s);
    f->BitBtn1->click();
    ASSERT_EQ(caixas.texts().size(), 1) << "the failure is told";
    EXPECT_FALSE(caixas.texts().last().contains(u"[CADCLI_TRACE]"_s));
    EXPECT_EQ(f->cbempcad->count(), 2) << "the companies read before are kept";
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao) << "the new card is shown all the same";
    QFile log(ArquivoDoLogDiario(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u"[CADCLI_TRACE][FORM_SHOW.QEMPRESAS.OPEN] "_s));
}

// The customer list hands over a customer: one with a row is shown, one
// without (not saved yet) opens a new card without a word, and the entity
// handed over comes back when nothing is saved.
TEST_P(CadcliScreenTest, ExecuteShowsTheCustomerOrANewCardUnsaid)
{
    struct Caso
    {
        const char *nome;
        int codigo;
        QString nomeMostrado;
        registers::EstadoDaFicha estado;
    };
    for (const Caso &caso : {Caso{"a stored customer", 7, u"ANA PAULA"_s, registers::EstadoDaFicha::Edicao},
                             Caso{"a code without a row", 99, QString(), registers::EstadoDaFicha::Insercao},
                             Caso{"code 0", 0, QString(), registers::EstadoDaFicha::Insercao}}) {
        SCOPED_TRACE(caso.nome);
        caixas.clear();
        const TT_CLI devolvido = abrirPelaLista(caso.codigo, [&](registers::Tf_cadcli &form) {
            EXPECT_EQ(form.DBEdit2->text(), caso.nomeMostrado);
            EXPECT_EQ(form.estado(), caso.estado);
            EXPECT_EQ(form.DBEdit1->text(), caso.codigo == 7 ? u"7"_s : QString());
            EXPECT_EQ(form.editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s);
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
            form.done(QDialog::Rejected);
        });
        EXPECT_EQ(devolvido.field(u"DECLI").toString(), u"ENTREGUE"_s) << "nothing saved: the entity handed over";
    }
}

// A customer opened from the list (through execute) has been loaded by his
// code, so his empty delivery and billing addresses are offered, not copied
// unasked; the card handed back is the row as saved.
TEST_P(CadcliScreenTest, ACustomerOpenedFromTheListIsAskedBeforeHisAddressesAreCopied)
{
    const TT_CLI devolvido = abrirPelaLista(7, [&](registers::Tf_cadcli &form) {
        ASSERT_EQ(form.DBEdit2->text(), u"ANA PAULA"_s);
        digitar(form.editDe(u"FONECLI"_s), u"33334444"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s); // delivery: the main address
        caixas.answer(u"Não"_s); // billing: none
        form.BitBtn2->click();
        EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja importar os dados do endereço padrão para o de entrega?"_s,
                                               u"Deseja importar os dados do endereço padrão para o de cobrança?"_s}));
        EXPECT_EQ(form.estado(), registers::EstadoDaFicha::Consulta);
        form.done(QDialog::Accepted);
    });
    EXPECT_EQ(devolvido.field(u"CDCLI").toInt(), 7);
    EXPECT_EQ(devolvido.field(u"DECLI").toString().trimmed(), u"ANA PAULA"_s) << "the row read back, not the one handed over";
    EXPECT_EQ(devolvido.field(u"FONECLI").toString().trimmed(), u"33334444"_s);
    EXPECT_EQ(db().scalar(u"SELECT endent FROM t_cli WHERE cdcli = 7"_s).toString().trimmed(), u"RUA B 5"_s);
    EXPECT_TRUE(db().scalar(u"SELECT endcob FROM t_cli WHERE cdcli = 7"_s).toString().trimmed().isEmpty());
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_ENDCLI WHERE CDCLI = 7 AND TIPO_ENDERECO = 'ENT'"_s), 1);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_ENDCLI WHERE CDCLI = 7 AND TIPO_ENDERECO = 'COB'"_s), 0);
}

// "Cliente Ativo" unchecked and saved makes the customer inactive, not
// deleted: he opens again by his code and through execute (as the list of
// inactive customers opens him), and checked again he is active, one row.
TEST_P(CadcliScreenTest, AnInactiveCustomerOpensAgainAndIsMadeActive)
{
    {
        auto f = abrir();
        digitar(f->DBEdit1, u"7"_s);
        ASSERT_TRUE(f->DBCheckBox3->isChecked());
        f->DBCheckBox3->click();
        salvarSemCopiar(*f);
        ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    }
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND ativocli = 'N' AND isdeleted = ?"_s, {false}), 1);

    abrirPelaLista(7, [](registers::Tf_cadcli &form) {
        EXPECT_EQ(form.DBEdit1->text(), u"7"_s);
        EXPECT_EQ(form.DBEdit2->text(), u"ANA PAULA"_s);
        EXPECT_EQ(form.estado(), registers::EstadoDaFicha::Edicao);
        EXPECT_FALSE(form.DBCheckBox3->isChecked());
        form.done(QDialog::Rejected);
    });

    caixas.clear();
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_FALSE(f->DBCheckBox3->isChecked());
    f->DBCheckBox3->click();
    salvarSemCopiar(*f);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND ativocli = 'S' AND isdeleted = ?"_s, {false}), 1);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'ANA PAULA'"_s), 1) << "no second customer";
}

// The boleto discount is laid out in its group "Desconto no boleto?", with
// when it is given in the group inside it; Enter in the percent or the
// Funrural goes to that inner group, on its checked button.
TEST_P(CadcliScreenTest, TheBoletoDiscountSitsInItsGroups)
{
    auto f = abrir();
    QGroupBox *desconto = nullptr;
    QGroupBox *quando = nullptr;
    for (QGroupBox *g : f->findChildren<QGroupBox *>()) {
        if (g->title() == u"Desconto no boleto?"_s)
            desconto = g;
        else if (g->title() == u"Tem desconto quando pagar o boleto"_s)
            quando = g;
    }
    ASSERT_NE(desconto, nullptr);
    ASSERT_NE(quando, nullptr);
    EXPECT_TRUE(f->PageControl1->widget(2)->isAncestorOf(desconto)) << "on the page \"Cobrança\"";
    for (QWidget *w : std::initializer_list<QWidget *>{f->chkTemDireitoAoDesconto, f->edtPercentualDescBoleto,
                                                       f->edtFunrural, quando})
        EXPECT_TRUE(desconto->isAncestorOf(w)) << w->objectName().toStdString();
    EXPECT_TRUE(quando->isAncestorOf(f->rbAntecipado));
    EXPECT_TRUE(quando->isAncestorOf(f->rbAteovencimento));
    EXPECT_FALSE(quando->isAncestorOf(f->edtFunrural));

    f->PageControl1->setCurrentIndex(2);
    f->rbAteovencimento->click();
    EXPECT_FALSE(f->rbAntecipado->isChecked()) << "one of the two";
    f->edtFunrural->setFocus();
    QTest::keyClick(f->edtFunrural, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->rbAteovencimento);
    f->edtPercentualDescBoleto->setFocus();
    QTest::keyClick(f->edtPercentualDescBoleto, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->rbAteovencimento);
}

// Entering the name of a stored customer whose registration (identity
// document) is blank makes it "ISENTO", as on a new one; one that holds a
// registration keeps it.
TEST_P(CadcliScreenTest, EnteringTheNameOfAStoredCustomerWithABlankRegistration)
{
    db().command(u"UPDATE T_CLI SET INSC_RGCLI = '', ENDENT = 'RUA B 5', ENDCOB = 'RUA B 5' WHERE CDCLI = 7"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Edicao);
    EXPECT_EQ(f->edtRG_CCA->text(), QString());
    f->DBEdit2->setFocus();
    EXPECT_EQ(f->edtRG_CCA->text(), u"ISENTO"_s);
    f->BitBtn2->click();
    EXPECT_EQ(db().scalar(u"SELECT insc_rgcli FROM t_cli WHERE cdcli = 7"_s).toString(), u"ISENTO"_s);

    db().command(u"UPDATE T_CLI SET INSC_RGCLI = '1234567' WHERE CDCLI = 7"_s);
    f->BitBtn1->click();
    digitar(f->DBEdit1, u"7"_s);
    f->DBEdit2->setFocus();
    EXPECT_EQ(f->edtRG_CCA->text(), u"1234567"_s);
}

// A card its caller prepared (Tag 1) copies the main address into the empty
// delivery and billing pages on saving without asking; both are saved, on
// the row and as addresses of their own.
TEST_P(CadcliScreenTest, APreparedCardCopiesTheEmptyAddressesOnSavingUnasked)
{
    auto f = abrir();
    f->Tag = 1;
    digitar(f->DBEdit2, u"bruno lima"_s);
    digitar(f->edtCPF_CNPJ, u"11144477735"_s);
    digitar(f->editDe(u"ENDCLI"_s), u"RUA DO SOL"_s);
    digitar(f->editDe(u"NUMCLI"_s), u"42"_s);
    digitar(f->DBEdit10, u"32345678"_s);
    caixas.clear();
    f->BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta);
    const int codigo = f->DBEdit1->text().toInt();
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(db().scalar(u"SELECT endent FROM t_cli WHERE cdcli = ?"_s, {codigo}).toString(), u"RUA DO SOL 42"_s);
    EXPECT_EQ(db().scalar(u"SELECT endcob FROM t_cli WHERE cdcli = ?"_s, {codigo}).toString(), u"RUA DO SOL 42"_s);
    QSqlQuery q = db().exec(u"SELECT TIPO_ENDERECO, LOGRADOURO FROM T_ENDCLI WHERE CDCLI = ? ORDER BY TIPO_ENDERECO"_s,
                            {codigo});
    QStringList enderecos;
    while (q.next())
        enderecos << q.value(0).toString() + u'|' + q.value(1).toString();
    q.finish();
    EXPECT_EQ(enderecos, (QStringList{u"COB|RUA DO SOL 42"_s, u"COM|RUA DO SOL"_s, u"ENT|RUA DO SOL 42"_s}));
}

// The card of a customer someone deletes on another terminal: "Salvar"
// tells why it cannot save, the card keeps what was typed, and the customer
// stays deleted.
TEST_P(CadcliScreenTest, SavingACustomerDeletedElsewhereSaysSoAndKeepsHimDeleted)
{
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    digitar(f->DBEdit2, u"ana paula lima"_s);
    db().command(u"UPDATE T_CLI SET ISDELETED = ?, ATIVOCLI = 'N' WHERE CDCLI = 7"_s, {true});
    caixas.clear();
    caixas.answer(u"Não"_s);
    caixas.answer(u"Não"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts().value(2),
              u"O cliente 7 não foi encontrado para a alteração; pode ter sido excluído em outro terminal."_s)
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Edicao);
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA LIMA"_s);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND isdeleted = ? AND decli = 'ANA PAULA'"_s, {true}),
              1);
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

// Each code typed and left shows its own description (a code of each
// register that differs from the others'), and changing the page clears
// the four labels, the payment condition's left as it is.
TEST_P(CadcliScreenTest, DescriptionsShownByTheirCodesAndClearedByAPageChange)
{
    CadastrosDasConsultas(db());
    auto f = abrir();
    const struct
    {
        const char *coluna, *codigo;
        QLabel *registers::Tf_cadcli::*rotulo;
        const char *descricao;
    } casos[] = {{"CODBLOQ", "4", &registers::Tf_cadcli::StaticText4, "LIBERADO"},
                 {"CODVENCLI", "3", &registers::Tf_cadcli::StaticText5, "JOAO VENDEDOR"},
                 {"PRECPRA", "2", &registers::Tf_cadcli::StaticText2, "ATACADO"},
                 {"PORTCLI", "1", &registers::Tf_cadcli::StaticText3, "BANCO DA PRACA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        QLineEdit *campo = f->editDe(QString::fromLatin1(c.coluna));
        naPagina(*f, campo);
        digitar(campo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(((*f).*(c.rotulo))->text(), QString::fromLatin1(c.descricao));
    }
    // The block's page was left for the others': its label went then.
    EXPECT_EQ(f->StaticText4->text(), QString());
    naPagina(*f, f->edtFPGTO);
    digitar(f->edtFPGTO, u"5"_s);
    EXPECT_EQ(f->stDeFPGTO->text(), u"A VISTA"_s);
    for (QLabel *l : {f->StaticText2, f->StaticText3, f->StaticText5})
        EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
    f->PageControl1->setCurrentIndex(0);
    for (const auto &c : casos)
        EXPECT_EQ(((*f).*(c.rotulo))->text(), QString()) << c.coluna;
    EXPECT_EQ(f->stDeFPGTO->text(), u"A VISTA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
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
    guardarAbertos(f, abertos);
    consultarTudo(f);
    ASSERT_LT(f.modelo().rowCount(), 231) << "the grid holds the first page";
    ASSERT_TRUE(f.btListagem->isEnabled());
    QTest::mouseClick(f.btListagem, Qt::LeftButton);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos.first().endsWith(u"/Relatorio.pdf"_s));
    const QString pdf = textoDoPdf(abertos.first());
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
    // On A4 pages turned on their side.
    QProcess info;
    info.start(u"pdfinfo"_s, {abertos.first()});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString paginas = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(paginas.contains(QRegularExpression(u"Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"_s)))
        << paginas.toStdString();

    QList<QStringList> planilha;
    guardarPlanilha(dialogos, planilha);
    QTest::mouseClick(f.btPlanilha, Qt::LeftButton);
    EXPECT_EQ(dialogos.exportacoes, 1) << "the main form's grid export";
    ASSERT_EQ(planilha.size(), 232) << "the titles and every customer of the filter";
    // The grid's columns in its order, under its titles.
    EXPECT_EQ(planilha.first().join(u" | "_s).toStdString(),
              "AT | Código | Nome Fantasia | CPF/CNPJ | DDD | Telefone | Celular | Contato | Dias | Bairro | CEP | "
              "Cidade | UF | Endereço | Observação | eMail | Pendente | Razão Social | Vendedor | Portador | Limite | "
              "Insc Estadual | Insc Municipal | Suframa | Cadastro | País | Nº | FAX | Usuário | Segmento | Grupo");
    const qsizetype razao = planilha.first().indexOf(u"Razão Social"_s);
    int zuleica = 0;
    for (const QStringList &linha : planilha)
        zuleica += linha.value(razao) == u"ZULEICA 230"_s ? 1 : 0;
    EXPECT_EQ(zuleica, 1);
    const auto ana = std::find_if(planilha.cbegin(), planilha.cend(),
                                  [&](const QStringList &l) { return l.value(razao) == u"ANA PAULA"_s; });
    ASSERT_NE(ana, planilha.cend());
    EXPECT_EQ(ana->value(planilha.first().indexOf(u"Código"_s)), u"7"_s);
    EXPECT_EQ(ana->value(planilha.first().indexOf(u"Limite"_s)), u"150,00"_s);
    EXPECT_EQ(ana->value(planilha.first().indexOf(u"FAX"_s)), u"35556666"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
}

// Where the main form's grid export fails, "Planilha" goes to the Calc one,
// which writes the grid's customers to the file chosen.
TEST_P(CadcliScreenTest, APlanilhaTheMainFormCannotMakeGoesToCalc)
{
    contexto.habilitados << u"ClientesExportarparaoExcel1"_s;
    DialogosDeTeste dialogos(contexto);
    dialogos.aoExportar = [](const QTableView &) { throw Error(u"Excel não encontrado"_s); };
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    const QString arquivo = VendrixHome::file(u"clientes.xlsx"_s);
    caixas.chooseFile(arquivo);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.btPlanilha, Qt::LeftButton);
    EXPECT_EQ(dialogos.exportacoes, 1);
    EXPECT_EQ(caixas.saveDialogs().size(), 1);
    // The file is written in the background; its end is told by the question.
    QTest::qWaitFor([&] { return !caixas.texts().isEmpty(); }, 30000);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
    EXPECT_EQ(caixas.texts(), QStringList{u"Planilha gerada com sucesso!\nDeseja abrir a planilha agora?"_s});
}

// "Listagem" and "Planilha" take the customers the grid shows, as they were
// read: a name typed in the panel and cleared since, or a customer the phone
// lookup shows alone, brings in no customer the grid does not show.
TEST_P(CadcliScreenTest, ListingAndExportHoldTheCustomersTheGridShows)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FONECLI, ATIVOCLI) VALUES "
                 "(9, 1, 'F', 'BRUNO', '44445555', 'S'), (10, 1, 'F', 'CARLA', '66667777', 'S')"_s);
    contexto.habilitados << u"ClientesImprimir1"_s << u"ClientesExportarparaoExcel1"_s;
    DialogosDeTeste dialogos(contexto);
    registers::Tf_CadcliNv f(contexto);
    QStringList abertos;
    guardarAbertos(f, abertos);
    // The printout's customer lines (those opening with a code), read whole,
    // joined by " | ".
    const auto impressos = [&] {
        abertos.clear();
        QTest::mouseClick(f.btListagem, Qt::LeftButton);
        QStringList clientes;
        if (abertos.size() != 1)
            return u"no listing opened"_s;
        for (const QString &l : textoDoPdf(abertos.first()).split(u'\n')) {
            const QString linha = l.simplified();
            if (!linha.isEmpty() && linha.at(0).isDigit())
                clientes << linha;
        }
        return clientes.join(u" | "_s);
    };
    // The exported customers' names, joined by " | ".
    const int decli = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"decli"_s));
    QList<QStringList> planilha;
    guardarPlanilha(dialogos, planilha);
    const auto exportados = [&] {
        planilha.clear();
        QTest::mouseClick(f.btPlanilha, Qt::LeftButton);
        QStringList nomes;
        for (qsizetype i = 1; i < planilha.size(); ++i)
            nomes << planilha.at(i).value(decli);
        return nomes.join(u" | "_s);
    };
    f.EdtNome->setText(u"BRUNO"_s);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    f.EdtNome->clear(); // not searched again
    EXPECT_EQ(impressos(), u"9 BRUNO 92 44445555"_s);
    EXPECT_EQ(exportados(), u"BRUNO"_s);

    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().rowCount(), 3);
    EXPECT_EQ(exportados(), u"ANA PAULA | BRUNO | CARLA"_s) << "the whole list, in its order";
    buscarPeloFone(f, u"66667777"_s);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    ASSERT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 10);
    EXPECT_EQ(impressos(), u"10 CARLA 92 66667777"_s) << "CARLA shown alone by her phone";
    EXPECT_EQ(exportados(), u"CARLA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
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
    QList<QStringList> planilha;
    guardarPlanilha(dialogos, planilha);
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
    EXPECT_GT(planilha.size(), 1);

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
    QList<QStringList> planilha;
    guardarPlanilha(dialogos, planilha);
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
        planilha.clear();
        QTest::mouseClick(botao, Qt::LeftButton);
        outroTerminal.join();
        EXPECT_NE(esperou, 0) << "nothing read the customers";
        EXPECT_NE(esperou, principal) << "the screen's own connection read them";
    }
    EXPECT_GT(planilha.size(), 1) << "the export got the rows read";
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

// The salesperson, group, bearer and responsible boxes of the list look
// their codes up by the button beside each and by F2 in it: the code chosen
// goes into the box, which takes the focus back; nothing chosen, nothing
// changes. The bearers are those with an account.
TEST_P(CadcliScreenTest, TheListsCodeBoxesLookTheirCodesUp)
{
    DialogosDeTeste dialogos(contexto);
    registers::Tf_CadcliNv f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const struct
    {
        QLineEdit *caixa;
        QPushButton *botao;
        const char *tabela, *descricao, *codigo, *resposta;
        bool comConta;
    } casos[] = {{f.edtVende, f.btConsultaVende, "t_vende", "deven", "cdven", "3", false},
                 {f.edtGrupo, f.btConsultaGrupo, "t_gruc", "grc_nom", "grc_cod", "12", false},
                 {f.edtPortador, f.btConsultaPortador, "t_bco", "deban", "cdban", "41", true},
                 {f.edtResp, f.btConsultaResp, "t_cli", "decli", "cdcli", "7", false}};
    for (const auto &c : casos) {
        for (const bool pelaTecla : {false, true}) {
            for (const bool escolhido : {true, false}) {
                SCOPED_TRACE(std::string(c.tabela) + (pelaTecla ? " F2" : " button") + (escolhido ? "" : " closed"));
                ASSERT_NE(c.botao, nullptr);
                c.caixa->setText(u"9"_s);
                f.edtCodigo->setFocus();
                dialogos.pedidos.clear();
                dialogos.resposta = escolhido ? QString::fromLatin1(c.resposta) : QString();
                if (pelaTecla) {
                    c.caixa->setFocus();
                    QTest::keyClick(c.caixa, Qt::Key_F2);
                } else {
                    c.botao->click();
                }
                ASSERT_EQ(dialogos.pedidos.size(), 1);
                const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
                EXPECT_EQ(p.tabela, QString::fromLatin1(c.tabela));
                EXPECT_EQ(p.campos, (QStringList{QString::fromLatin1(c.descricao), QString::fromLatin1(c.codigo)}));
                EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
                EXPECT_EQ(p.campoRetorno, QString::fromLatin1(c.codigo));
                ASSERT_EQ(p.filtros.size(), c.comConta ? 1 : 0);
                if (c.comConta) {
                    EXPECT_EQ(p.filtros.first().coluna, u"conta"_s);
                    EXPECT_EQ(p.filtros.first().operador, shell::FiltroDaConsulta::Operador::Diferente);
                    EXPECT_EQ(p.filtros.first().valor.toString(), QString());
                }
                EXPECT_EQ(c.caixa->text(), escolhido ? QString::fromLatin1(c.resposta) : u"9"_s);
                EXPECT_TRUE(c.caixa->hasFocus()) << "the focus returns to the box";
            }
        }
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The list's buttons follow the rights of the main menu's items, each
// withheld and granted ("Grupo" always enabled); without the main data's
// right, a user who is no administrator cannot change the e-mail, mobile,
// corporate name, area code, document and phone in the grid.
TEST_P(CadcliScreenTest, TheListsButtonsAndColumnsFollowTheRights)
{
    const QString incluir = u"ClientesIncluir1"_s, principais = u"ClientesAlterarDadosPrincipais1"_s,
                  simples = u"ClientesAlterarDadosSimples1"_s, excluir = u"ClientesExcluir1"_s,
                  imprimir = u"ClientesImprimir1"_s, exportar = u"ClientesExportarparaoExcel1"_s;
    const struct
    {
        const char *regra;
        QStringList direitos;
        bool administrador;
        bool btNovo, btAlterar, emLote, BitBtn2, btListagem, btPlanilha, colunasLivres;
    } casos[] = {
        {"no right", {}, false, false, false, false, false, false, false, false},
        {"an administrator without rights", {}, true, false, false, false, false, false, false, true},
        {"include", {incluir}, false, true, false, false, false, false, false, false},
        {"the main data", {principais}, false, false, true, true, false, false, false, true},
        {"the simple data", {simples}, false, false, true, false, false, false, false, false},
        {"delete", {excluir}, false, false, false, false, true, false, false, false},
        {"print", {imprimir}, false, false, false, false, false, true, false, false},
        {"export", {exportar}, false, false, false, false, false, false, true, false},
        {"every right", {incluir, principais, simples, excluir, imprimir, exportar}, false, true, true, true, true,
         true, true, true},
    };
    const QStringList protegidas{u"emailcli"_s, u"celcli"_s, u"decli"_s, u"dddcli"_s, u"cnpj_cpfcli"_s, u"fonecli"_s};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        contexto.habilitados.clear();
        for (const QString &d : c.direitos)
            contexto.habilitados.insert(d);
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, c.administrador, {});
        registers::Tf_CadcliNv f(contexto);
        consultarTudo(f);
        ASSERT_EQ(f.modelo().rowCount(), 1);
        EXPECT_EQ(f.btNovo->isEnabled(), c.btNovo);
        EXPECT_EQ(f.btAlterar->isEnabled(), c.btAlterar);
        EXPECT_EQ(f.btVendedor->isEnabled(), c.emLote);
        EXPECT_EQ(f.btPortador->isEnabled(), c.emLote);
        EXPECT_TRUE(f.btGrupo->isEnabled());
        EXPECT_EQ(f.BitBtn2->isEnabled(), c.BitBtn2);
        EXPECT_EQ(f.btListagem->isEnabled(), c.btListagem);
        EXPECT_EQ(f.btPlanilha->isEnabled(), c.btPlanilha);
        const QStringList &grade = registers::ModeloDaListaDeClientes::ColunasDaGrade();
        auto editavel = [&](const QString &coluna) {
            return bool(f.modelo().flags(f.modelo().index(0, int(grade.indexOf(coluna)))) & Qt::ItemIsEditable);
        };
        for (const QString &coluna : protegidas)
            EXPECT_EQ(editavel(coluna), c.colunasLivres) << coluna.toStdString();
        EXPECT_TRUE(editavel(u"endcli"_s)) << "the address is no main datum";
        EXPECT_FALSE(editavel(u"cdcli"_s)) << "the code is never changed";
    }
}

// A gym's list counts its students by the days to their renewal in the
// legend (0 to 5, -30 to -1, below -60, 6 to 19, 20 and more; -60 to -31 in
// none) and draws each row in its group's colour, -45 in black; by the
// registration date the inactive ones are red and the others black.
TEST_P(CadcliScreenTest, TheGymsLegendCountsAndColoursTheRowsByTheirDays)
{
    contexto.empresa.setField(u"TIPOEMP", u"08"_s);
    const QDate hoje = contexto.Relogio().now().date();
    const struct
    {
        int dias;
        Qt::GlobalColor cor;
    } alunos[] = {{0, Qt::darkGreen}, {3, Qt::darkGreen}, {5, Qt::darkGreen}, {-1, Qt::red}, {-10, Qt::red},
                  {-30, Qt::red},     {-31, Qt::black},   {-45, Qt::black},   {-60, Qt::black}, {-61, Qt::gray},
                  {-70, Qt::gray},    {6, Qt::black},     {10, Qt::black},    {19, Qt::black}, {20, Qt::blue},
                  {25, Qt::blue}};
    int codigo = 100;
    for (const auto &a : alunos) {
        // Every other student inactive: the legend counts them alike.
        const int c = codigo++;
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI, DTPOSVENDA01) VALUES (?, 1, ?, ?, ?)"_s,
                     {c, u"ALUNO %1"_s.arg(a.dias), c % 2 ? u"N"_s : u"S"_s,
                      QDateTime(hoje.addDays(a.dias), QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)});
    }
    registers::Tf_CadcliNv f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_FALSE(f.pnlContratos->isHidden()) << "the legend shows for a gym";
    EXPECT_EQ(f.rbOpcao1->text(), u"Renovação"_s);
    f.ini->clear();
    f.fin->clear();
    f.CheckBox1->setChecked(true);
    f.CheckBox2->setChecked(true);
    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().rowCount(), 18) << "the sixteen students, ANA PAULA and the inactive customer";
    EXPECT_EQ(f.chkVerde->text(), u"3 A vencer"_s);
    EXPECT_EQ(f.chkVermelho->text(), u"3 Vencido(s)"_s);
    EXPECT_EQ(f.chkCinza->text(), u"2 Desistente(s)"_s);
    EXPECT_EQ(f.chkPreto->text(), u"3 Em dias"_s);
    EXPECT_EQ(f.chkAzul->text(), u"2 Renovado(s)"_s);
    auto corDa = [&](int linha) {
        return f.modelo().data(f.modelo().index(linha, 0), Qt::ForegroundRole).value<QBrush>().color();
    };
    QMap<int, int> linhaDoCodigo;
    for (int i = 0; i < f.modelo().rowCount(); ++i)
        linhaDoCodigo[f.modelo().valor(i, u"cdcli"_s).toInt()] = i;
    codigo = 100;
    for (const auto &a : alunos) {
        SCOPED_TRACE(a.dias);
        const int linha = linhaDoCodigo.value(codigo++, -1);
        ASSERT_GE(linha, 0);
        EXPECT_EQ(f.modelo().valor(linha, u"Dias"_s).toInt(), a.dias);
        EXPECT_EQ(corDa(linha), QColor(a.cor));
    }
    EXPECT_EQ(corDa(linhaDoCodigo.value(7)), QColor(Qt::black)) << "no renewal date";

    f.rbDTCadastro->click();
    f.CheckBox1->setChecked(true);
    f.CheckBox2->setChecked(true);
    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().rowCount(), 18);
    for (int i = 0; i < f.modelo().rowCount(); ++i) {
        const bool inativo = f.modelo().valor(i, u"ativocli"_s).toString().trimmed() == u"N"_s;
        EXPECT_EQ(corDa(i), QColor(inativo ? Qt::red : Qt::black)) << f.modelo().valor(i, u"cdcli"_s).toInt();
    }
}

// The zone list: "<Todas>" first, chosen at start, then each zone by its
// description, its code in three digits; a zone lists the customers of its
// districts.
TEST_P(CadcliScreenTest, TheListsZonesAndTheirCustomers)
{
    db().command(u"INSERT INTO T_ZONA (CODZONA, DESCZONA) VALUES (7, 'ZONA SUL'), (12, 'CENTRO-OESTE'), (3, 'NORTE')"_s);
    db().command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI, CODZONA) VALUES (70, 40, 'CENTRO', 12), "
                 "(71, 40, 'ALEIXO', 3)"_s);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    QStringList itens;
    for (int i = 0; i < f.cbZona->count(); ++i)
        itens << f.cbZona->itemText(i);
    EXPECT_EQ(itens, (QStringList{u"<Todas>"_s, u"012 - CENTRO-OESTE"_s, u"003 - NORTE"_s, u"007 - ZONA SUL"_s}));
    EXPECT_EQ(f.cbZona->currentIndex(), 0);
    EXPECT_EQ(f.modelo().rowCount(), 1);
    for (const auto &[zona, clientes] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 0}, std::pair{0, 1}}) {
        SCOPED_TRACE(f.cbZona->itemText(zona).toStdString());
        f.cbZona->setCurrentIndex(zona);
        f.BitBtn1->click();
        EXPECT_EQ(f.modelo().rowCount(), clientes);
    }
}

// Leaving the code, document, salesperson, group or bearer box with a value
// empties the period (the other boxes, or an empty one, leave it); a key on
// a date kind goes to the start date; "PF" and "PJ" untick each other
// without loading the list, as "CEP Inválido" and "A Receber" load nothing.
TEST_P(CadcliScreenTest, TheListsFilterBoxesAndTicks)
{
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    const struct
    {
        QLineEdit *caixa;
        const char *texto;
        bool esvazia;
    } casos[] = {{f.edtCodigo, "7", true},   {f.edtcnpj, "5", true},   {f.edtVende, "3", true},
                 {f.edtGrupo, "2", true},    {f.edtPortador, "1", true}, {f.edtCodigo, "", false},
                 {f.EdtNome, "ANA", false},  {f.edtCidade, "MAN", false}, {f.edtBairro, "CEN", false},
                 {f.edtEndereco, "RUA", false}, {f.edtResp, "4", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caixa->objectName().toStdString() + " '" + c.texto + "'");
        f.ini->setText(u"01/01/2026"_s);
        f.fin->setText(u"31/01/2026"_s);
        c.caixa->setText(QString::fromLatin1(c.texto));
        c.caixa->setFocus();
        (c.caixa == f.edtBairro ? f.edtCidade : f.edtBairro)->setFocus();
        EXPECT_EQ(f.ini->text(), c.esvazia ? u"//"_s : u"01/01/2026"_s);
        EXPECT_EQ(f.fin->text(), c.esvazia ? u"//"_s : u"31/01/2026"_s);
        c.caixa->clear();
    }

    for (QRadioButton *r : {f.rbOpcao1, f.rbOpcao2, f.rbOpcao3, f.rbDTCadastro, f.rbDTAlteracao, f.rbaniversario}) {
        SCOPED_TRACE(r->objectName().toStdString());
        r->setFocus();
        QTest::keyClick(r, Qt::Key_Space);
        EXPECT_TRUE(f.ini->hasFocus());
    }

    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI) VALUES (40, 1, 'NOVO', 'S')"_s);
    f.PF->click();
    EXPECT_TRUE(f.PF->isChecked());
    f.pj->click();
    EXPECT_TRUE(f.pj->isChecked());
    EXPECT_FALSE(f.PF->isChecked()) << "PJ unticks PF";
    f.PF->click();
    EXPECT_FALSE(f.pj->isChecked()) << "PF unticks PJ";
    f.cep->click();
    f.rbContas->click();
    EXPECT_EQ(f.modelo().rowCount(), 1) << "none of these loads the list";
    f.ChckLimite->click();
    EXPECT_EQ(f.modelo().rowCount(), 0) << "\"Com Limite\" loads it: no customer of the new filter";
}

// "Sair" closes the list; opened as a window that frees itself on close, as
// the sales-order screen opens it, the list is then gone.
// The list on the 1366 x 768 screen, for each company type (the gym's with
// its legend): whole on the screen with every button in reach, "Sair"
// included, and its totals under "Totais".
TEST_P(CadcliScreenTest, TheListFitsTheSmallScreenForEachCompanyType)
{
    for (const char *tipo : {"01", "04", "0801", "10"}) {
        SCOPED_TRACE(tipo);
        contexto.empresa.setField(u"TIPOEMP", QString::fromLatin1(tipo));
        registers::Tf_CadcliNv f(contexto);
        ASSERT_TRUE(MostrarNaTelaPequena(f));
        EXPECT_TRUE(CabeNaTelaPequena(&f));
        EXPECT_TRUE(InteiraNaTela(&f));
        for (QWidget *w : std::initializer_list<QWidget *>{f.btSair, f.btPlanilha, f.btF3, f.edtBairro, f.edtResp,
                                                           f.chkAniversario, f.rbaniversario, f.DBGrid1}) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size())));
        }
        auto *totais = f.findChild<QGroupBox *>(u"gbTotais"_s);
        ASSERT_NE(totais, nullptr);
        EXPECT_EQ(totais->title(), u"Totais"_s);
        for (QLabel *l : {f.lbAtivos, f.lbInativos, f.lbClientes, f.lbLimite})
            EXPECT_TRUE(totais->isAncestorOf(l)) << l->objectName().toStdString();
    }
}

// The list, drawn for a screen 600 pixels high, takes the scale of the
// screen it opens on: the screen's height over 600, then the layout drawn
// for 1420 pixels on a 1280 x 800 screen, the one for 1024 on a 1024 x 768
// and the one for 1600 on any 1440-wide screen. Scaled for 1366 x 768 it
// still fits that screen with every action in reach.
TEST_P(CadcliScreenTest, TheListTakesTheScaleOfItsScreen)
{
    const struct
    {
        QSize tela;
        double escala;
    } casos[] = {{{800, 600}, 1.0},         {{1366, 768}, 1.28},        {{1280, 800}, 1.33 * 0.90},
                 {{1024, 768}, 1.28},       {{1440, 900}, 1.50 * 0.90}, {{1920, 1080}, 1.80}};
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.tela.width()).arg(c.tela.height()).toStdString());
        registers::Tf_CadcliNv f(contexto);
        const double antes = f.font().pointSizeF();
        ASSERT_GT(antes, 0);
        f.AjustaFormATela(c.tela);
        EXPECT_NEAR(f.font().pointSizeF(), antes * c.escala, 0.01);
        EXPECT_NEAR(f.btSair->font().pointSizeF(), antes * c.escala, 0.01) << "the controls follow the form";
        if (c.tela != QSize(1366, 768))
            continue;
        ASSERT_TRUE(MostrarNaTelaPequena(f));
        f.showMaximized();
        QApplication::processEvents();
        EXPECT_TRUE(CabeNaTelaPequena(&f));
        EXPECT_TRUE(InteiraNaTela(&f));
        for (QWidget *w : f.findChildren<QWidget *>()) {
            if (!w->isVisible() || !(w->inherits("QAbstractButton") || w->inherits("QLineEdit")
                                     || w->inherits("QComboBox") || w->inherits("QLabel")))
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size())));
        }
        EXPECT_GE(f.DBGrid1->height(), 200) << "room for the rows";
    }
    // Opened in a window of the 1366 x 768 screen, as in a tab of the main
    // window there, the list scales itself.
    QScreen *pequena = testScreen(1366, 768);
    ASSERT_NE(pequena, nullptr);
    QWidget janela;
    janela.setScreen(pequena);
    const double padrao = janela.font().pointSizeF();
    registers::Tf_CadcliNv naAba(contexto, &janela);
    EXPECT_NEAR(naAba.font().pointSizeF(), padrao * 1.28, 0.01);
}

// The list in the theme's colours, read off the screen: the form on the
// background colour framed by the outer panel in the secondary colour, the
// grid's titles in the secondary colour, the selected row on the list's
// own blue-grey.
TEST_P(CadcliScreenTest, TheListWearsTheThemesColours)
{
    const QColor fundo(240, 230, 200), secundaria(10, 20, 200), titulos(150, 30, 60);
    contexto.estilo.BackgroundColor = fundo;
    contexto.estilo.SecondaryColor = secundaria;
    TStyles &global = TStyles::Styles();
    const QColor antes = global.SecondaryColor;
    const auto devolver = qScopeGuard([&] { global.SecondaryColor = antes; });
    global.SecondaryColor = titulos;
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_GT(f.modelo().rowCount(), 0);
    f.resize(1200, 700);
    QCoreApplication::processEvents();
    const QImage tela = f.grab().toImage();
    EXPECT_EQ(QColor(tela.pixel(1, 1)), secundaria) << "the outer panel's frame";
    EXPECT_EQ(QColor(tela.pixel(f.width() - 2, f.height() - 2)), secundaria);
    const QPoint vazio = f.rbContas->mapTo(&f, QPoint(f.rbContas->width() + 40, f.rbContas->height() / 2));
    EXPECT_EQ(QColor(tela.pixel(vazio)), fundo) << "the form's background";
    QHeaderView *cabecalho = f.DBGrid1->horizontalHeader();
    const QPoint titulo = cabecalho->mapTo(&f, QPoint(cabecalho->sectionPosition(1) + 2, 2));
    EXPECT_EQ(QColor(tela.pixel(titulo)), titulos) << "the grid's titles";
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 1));
    f.DBGrid1->selectRow(0);
    QCoreApplication::processEvents();
    const QImage grade = f.DBGrid1->viewport()->grab().toImage();
    const QRect celula = f.DBGrid1->visualRect(f.modelo().index(0, 3));
    EXPECT_EQ(QColor(grade.pixel(celula.right() - 2, celula.center().y())), QColor(201, 215, 242))
        << "the selected row";
}

// The list opens sorted by "Razão Social", the one bold title; a title
// clicked becomes the only bold one and sorts the list ascending, a second
// click on it keeping that order; "Pendente" sorts by the days to the
// oldest open title (none counting 0).
TEST_P(CadcliScreenTest, TheListSortsByItsOneBoldTitle)
{
    const QDate hoje = QDate::currentDate();
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FANTCLI, ATIVOCLI) VALUES (21, 1, 'BRUNO', 'B', 'S'), "
                 "(22, 1, 'ALICE', 'A', 'S'), (23, 1, 'CARLA', 'C', 'S')"_s);
    const QString titulo = u"INSERT INTO T_REC (CODCLI, EMPCLI, VALTIT, STATIT, VENTIT) VALUES (?, 1, 10, ?, ?)"_s;
    for (const auto &[cliente, situacao, dias] : {std::tuple{21, "A", 10}, std::tuple{21, "A", 30},
                                                  std::tuple{22, "A", -5}, std::tuple{23, "Q", -40}})
        db().command(titulo, {cliente, QString::fromLatin1(situacao),
                              QDateTime(hoje.addDays(dias), QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)});
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    const QStringList &colunas = registers::ModeloDaListaDeClientes::ColunasDaGrade();
    auto negritos = [&] {
        QStringList n;
        for (int i = 0; i < colunas.size(); ++i)
            if (f.modelo().headerData(i, Qt::Horizontal, Qt::FontRole).value<QFont>().bold())
                n << f.modelo().headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return n;
    };
    auto ordem = [&] {
        QList<int> c;
        for (int i = 0; i < f.modelo().rowCount(); ++i)
            c << f.modelo().valor(i, u"cdcli"_s).toInt();
        return c;
    };
    EXPECT_EQ(negritos(), QStringList{u"Razão Social"_s});
    EXPECT_EQ(ordem(), (QList<int>{22, 7, 21, 23}));
    const int pendente = int(colunas.indexOf(u"Pendente"_s));
    for (int clique = 1; clique <= 2; ++clique) {
        SCOPED_TRACE(clique);
        f.DBGrid1->horizontalHeader()->sectionClicked(pendente);
        EXPECT_EQ(negritos(), QStringList{u"Pendente"_s});
        EXPECT_EQ(ordem(), (QList<int>{22, 7, 23, 21})) << "-5, 0, 0 (a settled title is none), 10";
        EXPECT_EQ(f.modelo().valor(0, u"Pendente"_s).toInt(), -5);
        EXPECT_EQ(f.modelo().valor(3, u"Pendente"_s).toInt(), 10);
    }
}

// The gym's legend: each group's box beside a swatch, drawn in the colour
// the group's rows take, the box's text in it too.
TEST_P(CadcliScreenTest, TheGymsLegendShowsEachGroupsSwatch)
{
    contexto.empresa.setField(u"TIPOEMP", u"0801"_s);
    registers::Tf_CadcliNv f(contexto);
    ASSERT_TRUE(MostrarNaTelaPequena(f));
    const QImage tela = f.grab().toImage();
    const struct
    {
        QCheckBox *caixa;
        const char *amostra;
        int grupo;
        Qt::GlobalColor cor;
    } casos[] = {{f.chkVerde, "shpVerde", 0, Qt::darkGreen}, {f.chkVermelho, "shpVermelho", 1, Qt::red},
                 {f.chkCinza, "shpCinza", 2, Qt::gray},      {f.chkPreto, "shpPreto", 3, Qt::black},
                 {f.chkAzul, "shpAzul", 4, Qt::blue}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.amostra);
        EXPECT_EQ(registers::ModeloDaListaDeClientes::CorDoGrupo(c.grupo), QColor(c.cor));
        auto *amostra = f.findChild<QFrame *>(QString::fromLatin1(c.amostra));
        ASSERT_NE(amostra, nullptr);
        EXPECT_TRUE(amostra->isVisible());
        const QRect onde(amostra->mapTo(&f, QPoint(0, 0)), amostra->size());
        const QRect caixa(c.caixa->mapTo(&f, QPoint(0, 0)), c.caixa->size());
        EXPECT_LE(onde.right(), caixa.left()) << "the swatch before its box";
        EXPECT_LT(qAbs(onde.center().y() - caixa.center().y()), caixa.height());
        EXPECT_EQ(QColor(tela.pixel(onde.center())), QColor(c.cor));
        EXPECT_TRUE(c.caixa->styleSheet().contains(QColor(c.cor).name())) << c.caixa->styleSheet().toStdString();
    }
}

TEST_P(CadcliScreenTest, SairClosesTheList)
{
    QPointer<registers::Tf_CadcliNv> f = new registers::Tf_CadcliNv(contexto);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_EQ(f->btSair->text(), u"Sair"_s);
    f->btSair->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}

// A load whose statement fails says "Error :" with the reason and leaves
// the list closed: an empty grid with nothing more to read, the totals as
// they were.
TEST_P(CadcliScreenTest, TheListStaysClosedWhenItsStatementFails)
{
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    const QString clientes = f.lbClientes->text(), limite = f.lbLimite->text();
    ASSERT_EQ(clientes, u"Clientes: 1"_s);
    db().command(db().dialect().isSQLite() ? u"DROP TABLE t_rec"_s : u"DROP TABLE t_rec CASCADE"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Error :"_s)) << caixas.texts().first().toStdString();
    EXPECT_GT(caixas.texts().first().size(), 8) << "the reason follows";
    EXPECT_EQ(f.modelo().rowCount(), 0);
    EXPECT_FALSE(f.modelo().canFetchMore({}));
    EXPECT_EQ(f.lbClientes->text(), clientes);
    EXPECT_EQ(f.lbLimite->text(), limite);
}

// The list's columns in their order with their titles (a column without
// one shows its field's name); the code cannot be edited in the grid, the
// name and the address can.
TEST_P(CadcliScreenTest, TheListsColumnsInOrderWithTheirTitles)
{
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    const QStringList esperados{
        u"AT"_s,          u"Código"_s,        u"Nome Fantasia"_s, u"CPF/CNPJ"_s,   u"DDD"_s,        u"Telefone"_s,
        u"Celular"_s,     u"Contato"_s,       u"Dias"_s,          u"Bairro"_s,     u"CEP"_s,        u"Cidade"_s,
        u"UF"_s,          u"Endereço"_s,      u"Observação"_s,    u"eMail"_s,      u"Pendente"_s,   u"Razão Social"_s,
        u"Vendedor"_s,    u"Portador"_s,      u"Limite"_s,        u"Insc Estadual"_s, u"Insc Municipal"_s,
        u"Suframa"_s,     u"Cadastro"_s,      u"País"_s,          u"Nº"_s,         u"FAX"_s,        u"Usuário"_s,
        u"Segmento"_s,    u"Grupo"_s};
    QStringList titulos;
    const QAbstractItemModel *m = f.DBGrid1->model();
    for (int i = 0; i < m->columnCount(); ++i)
        if (!f.DBGrid1->isColumnHidden(i))
            titulos << m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, esperados);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable) << "the code";
    EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable) << "the trade name";
    EXPECT_TRUE(m->flags(m->index(0, 13)) & Qt::ItemIsEditable) << "the address";
}

// A period box holding what is no date (a day the month has not, a year
// half typed) is refused with the reason and the list stays closed, rather
// than read as an open period that lists every customer.
TEST_P(CadcliScreenTest, APeriodBoxThatHoldsNoDateIsRefused)
{
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    struct Caso
    {
        const char *regra;
        QLineEdit *caixa;
        const char *digitado;
        const char *mensagem;
    };
    for (const Caso &c : {Caso{"a day February has not", f.ini, "31022026",
                               "Error :'31/02/2026' não é uma data válida (data inicial)."},
                          Caso{"a year half typed", f.fin, "12032", "Error :'12/03/2' não é uma data válida (data final)."}}) {
        SCOPED_TRACE(c.regra);
        f.ini->clear();
        f.fin->clear();
        Redigitar(c.caixa, QString::fromLatin1(c.digitado));
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(f.modelo().rowCount(), 0) << "no list of an open period";
    }
    f.ini->clear();
    f.fin->clear();
    caixas.clear();
    f.BitBtn1->click();
    EXPECT_EQ(f.modelo().rowCount(), 1);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A page that cannot be read as the grid scrolls ends the list at the rows
// read, with "Error :" and the reason, instead of leaving the view's event.
TEST_P(CadcliScreenTest, APageThatCannotBeReadEndsTheList)
{
    Transaction tx(db());
    for (int i = 0; i < 250; ++i)
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI) VALUES (?, 1, ?, 'S')"_s,
                     {1000 + i, u"CLIENTE %1"_s.arg(i, 4, 10, QChar(u'0'))});
    tx.commit();
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), registers::Tf_CadcliNv::TamanhoDaPagina);
    ASSERT_TRUE(f.modelo().canFetchMore({}));
    db().command(db().dialect().isSQLite() ? u"DROP TABLE t_rec"_s : u"DROP TABLE t_rec CASCADE"_s);
    caixas.answer(u"OK"_s);
    EXPECT_NO_THROW(f.modelo().fetchMore({}));
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Error :"_s)) << caixas.texts().first().toStdString();
    EXPECT_GT(caixas.texts().first().size(), 8) << "the reason follows";
    EXPECT_EQ(f.modelo().rowCount(), registers::Tf_CadcliNv::TamanhoDaPagina);
    EXPECT_FALSE(f.modelo().canFetchMore({}));
}

// The last-call strip moves along the list (first, prior, next, last, the
// last one reading every page) and its "F3" button opens the phone lookup,
// whose customer is then shown alone.
TEST_P(CadcliScreenTest, TheLastCallStripMovesAlongTheListAndLooksUpByPhone)
{
    Transaction tx(db());
    for (int i = 0; i < 250; ++i)
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI) VALUES (?, 1, ?, 'S')"_s,
                     {1000 + i, u"CLIENTE %1"_s.arg(i, 4, 10, QChar(u'0'))});
    db().command(u"INSERT INTO T_LIGCLI (CDCLI, EMPCLI, DATA, OPERADOR, RETORNO) VALUES "
                 "(1249, 1, '2026-03-02 00:00:00', 'MARTA', '2026-03-09 00:00:00')"_s);
    db().command(u"INSERT INTO T_CONTATO (DECONT) VALUES ('LIGAR PARA CLIENTE 0249 AMANHA'), ('cliente 0249'), "
                 "('CLIENTE 0248')"_s);
    tx.commit();
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), registers::Tf_CadcliNv::TamanhoDaPagina);
    auto atual = [&] { return f.modelo().valor(f.DBGrid1->currentIndex().row(), u"cdcli"_s).toInt(); };
    EXPECT_EQ(atual(), 7) << "ANA PAULA comes first by name";
    f.btProximo->click();
    EXPECT_EQ(atual(), 1000);
    f.btProximo->click();
    EXPECT_EQ(atual(), 1001);
    f.btAnterior->click();
    EXPECT_EQ(atual(), 1000);
    f.btUltimo->click();
    EXPECT_EQ(f.modelo().rowCount(), 251) << "the last row of the whole list";
    EXPECT_EQ(atual(), 1249);
    EXPECT_EQ(f.lbUltimaLigacao->text(), u"Última Ligação: 02/03/2026 operador: MARTA Agendado Para: 09/03/2026"_s);
    EXPECT_EQ(f.lbLigacoes->text(), u"Ligações: 2"_s);
    f.btProximo->click();
    EXPECT_EQ(atual(), 1249) << "nothing past the last";
    f.btPrimeiro->click();
    EXPECT_EQ(atual(), 7);
    EXPECT_EQ(f.lbLigacoes->text(), u"Ligações: 0"_s);
    f.btAnterior->click();
    EXPECT_EQ(atual(), 7) << "nothing before the first";

    escolherPeloFoneAoAbrir(u"32323232"_s);
    EXPECT_EQ(f.btF3->text(), u"F3"_s);
    f.btF3->click();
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

// A cell of a customer gone since the list was read (merged into another
// by another terminal) is refused with its reason: nothing written, no new
// customer made of the row.
TEST_P(CadcliScreenTest, AGridCellOfACustomerGoneSinceIsRefused)
{
    contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s;
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    db().command(u"DELETE FROM t_cli WHERE cdcli = 7"_s);
    const int antes = linhas(u"SELECT COUNT(*) FROM t_cli"_s);
    caixas.answer(u"OK"_s);
    editarNaGrade(f, "obscli1", u"cliente antigo"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado."_s});
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli"_s), antes);
    EXPECT_TRUE(f.modelo().valor(0, u"obscli1"_s).toString().trimmed().isEmpty()) << "the cell keeps what was read";
}

// A list longer than one page read by the grid as it scrolls: a name changed
// in a cell moves its customer along the order, and an inactivation takes one
// out of a list of active ones; every other customer still shows, once.
TEST_P(CadcliScreenTest, AListLongerThanAPageShowsEveryCustomerOnceAfterAGridSaveAndAnInactivation)
{
    registrarBetos();
    contexto.habilitados << u"ClientesExcluir1"_s;
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    const auto listados = [&] {
        f.btUltimo->click();
        QList<int> c;
        for (int i = 0; i < f.modelo().rowCount(); ++i)
            c << f.modelo().valor(i, u"cdcli"_s).toInt();
        return c;
    };
    const auto esperados = [&](const QList<int> &fora) {
        QList<int> c;
        for (int i = 1; i <= 230; ++i)
            if (!fora.contains(1000 + i))
                c << 1000 + i;
        return c;
    };
    ASSERT_EQ(f.modelo().rowCount(), registers::Tf_CadcliNv::TamanhoDaPagina);
    ASSERT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 7);
    // ANA PAULA becomes ZULEICA, last in the order of names.
    editarNaGrade(f, "decli", u"ZULEICA"_s);
    ASSERT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 7"_s).toString(), u"ZULEICA"_s);
    QList<int> todos = listados();
    QList<int> semAna = todos;
    semAna.removeAll(7);
    EXPECT_EQ(semAna, esperados({})) << "every other customer shows, in the order of names";
    EXPECT_EQ(todos.count(7), 1);

    // BETO 010 inactivated on the first page of a list of active customers.
    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 1001);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(9, 0));
    ASSERT_EQ(f.modelo().valor(9, u"cdcli"_s).toInt(), 1010);
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    ASSERT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 1010 AND ativocli = 'N'"_s), 1);
    todos = listados();
    semAna = todos;
    semAna.removeAll(7);
    EXPECT_EQ(semAna, esperados({1010})) << "the customer inactivated leaves, no other";

    // In a list of active and inactive customers, one inactivated past the
    // first page leaves it too, the grid standing where his row was; the
    // next load lists him again.
    f.CheckBox2->setChecked(true);
    f.BitBtn1->click();
    f.btUltimo->click();
    ASSERT_EQ(f.modelo().valor(210, u"cdcli"_s).toInt(), 1211);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(210, 0));
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    ASSERT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 1211 AND ativocli = 'N'"_s), 1);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 210);
    EXPECT_EQ(f.modelo().valor(f.DBGrid1->currentIndex().row(), u"cdcli"_s).toInt(), 1212);
    todos = listados();
    EXPECT_FALSE(todos.contains(1211)) << "not listed again as the grid scrolls";
    EXPECT_TRUE(todos.contains(1010)) << "the one inactivated before is listed among the inactive";
    EXPECT_EQ(todos.size(), linhas(u"SELECT COUNT(*) FROM t_cli"_s) - 1);
    f.BitBtn1->click();
    EXPECT_TRUE(listados().contains(1211)) << "listed again on the next load";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}
// In a list of active and inactive customers longer than a page, one
// inactivated past the first page leaves the grid until the next load:
// "Listagem" and "Planilha" leave him out as well, every other customer
// printed and exported once, in the list's order.
TEST_P(CadcliScreenTest, ListingAndExportLeaveOutACustomerInactivatedPastTheFirstPage)
{
    registrarBetos();
    contexto.habilitados << u"ClientesExcluir1"_s << u"ClientesImprimir1"_s << u"ClientesExportarparaoExcel1"_s;
    DialogosDeTeste dialogos(contexto);
    registers::Tf_CadcliNv f(contexto);
    QStringList abertos;
    guardarAbertos(f, abertos);
    consultarTudo(f);
    f.CheckBox2->setChecked(true);
    f.BitBtn1->click();
    f.btUltimo->click();
    int linha = 0;
    while (linha < f.modelo().rowCount() && f.modelo().valor(linha, u"cdcli"_s).toInt() != 1211)
        ++linha;
    ASSERT_GE(linha, registers::Tf_CadcliNv::TamanhoDaPagina) << "past the first page";
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(linha, 0));
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    ASSERT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 1211 AND ativocli = 'N'"_s), 1);
    QList<int> naGrade;
    f.btUltimo->click();
    for (int i = 0; i < f.modelo().rowCount(); ++i)
        naGrade << f.modelo().valor(i, u"cdcli"_s).toInt();
    ASSERT_FALSE(naGrade.contains(1211));
    ASSERT_EQ(naGrade.size(), linhas(u"SELECT COUNT(*) FROM t_cli"_s) - 1);

    // The printout's customer lines, read whole: their codes, in order.
    QTest::mouseClick(f.btListagem, Qt::LeftButton);
    ASSERT_EQ(abertos.size(), 1);
    QList<int> impressos;
    QStringList linhasDosBetos;
    for (const QString &l : textoDoPdf(abertos.first()).split(u'\n')) {
        const QString linha = l.simplified();
        if (linha.isEmpty() || !linha.at(0).isDigit())
            continue;
        impressos << linha.section(u' ', 0, 0).toInt();
        if (linha.contains(u"BETO 21"_s))
            linhasDosBetos << linha;
    }
    EXPECT_EQ(impressos, naGrade) << "the customers the grid shows, in its order";
    EXPECT_FALSE(linhasDosBetos.join(u'\n').contains(u"BETO 211"_s)) << linhasDosBetos.join(u'\n').toStdString();
    EXPECT_TRUE(linhasDosBetos.contains(u"1212 BETO 212 92 30000212 RUA D CENTRO MANAUS AM"_s))
        << linhasDosBetos.join(u'\n').toStdString();

    QList<QStringList> planilha;
    guardarPlanilha(dialogos, planilha);
    QTest::mouseClick(f.btPlanilha, Qt::LeftButton);
    const qsizetype codigo = planilha.value(0).indexOf(u"Código"_s);
    QList<int> exportados;
    for (qsizetype i = 1; i < planilha.size(); ++i)
        exportados << planilha.at(i).value(codigo).toInt();
    EXPECT_EQ(exportados, naGrade);
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja Excluir Cliente?"_s}) << "no other message";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Alterar" opens the current row's customer in his register; closed, the
// list is read again (a customer registered meanwhile shows) and the grid
// stands on the customer edited, not on the first row.
TEST_P(CadcliScreenTest, AlterarReadsTheListAgainAndStandsOnTheCustomerEdited)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ATIVOCLI) VALUES (9, 1, 'F', 'BRUNO', 'S'), "
                 "(10, 1, 'F', 'CARLA', 'S')"_s);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 3);
    const int bruno = linhaDoCliente(f, 9);
    ASSERT_EQ(bruno, 1) << "sorted by name";
    f.DBGrid1->setCurrentIndex(f.modelo().index(bruno, 0));
    QStringList abertos;
    modais.expect([&](QWidget *w) {
        auto *cadastro = qobject_cast<registers::Tf_cadcli *>(w);
        ASSERT_TRUE(cadastro) << w->metaObject()->className();
        abertos << cadastro->DBEdit2->text();
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ATIVOCLI) VALUES (11, 1, 'F', 'AARAO', 'S')"_s);
        cadastro->done(QDialog::Rejected);
    });
    caixas.setDefaultAnswer(u"OK"_s);
    f.btAlterar->click();
    EXPECT_EQ(abertos, QStringList{u"BRUNO"_s});
    EXPECT_EQ(f.modelo().rowCount(), 4) << "the list read again";
    EXPECT_EQ(f.modelo().valor(f.DBGrid1->currentIndex().row(), u"cdcli"_s).toInt(), 9);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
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

// Inactivated in a list that shows the inactive customers as well, the
// customer leaves the grid, the totals count him among the inactive, and
// the next load lists him again, in red.
TEST_P(CadcliScreenTest, AnInactivatedCustomerLeavesAListOfActiveAndInactiveUntilTheNextLoad)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FONECLI, ATIVOCLI) VALUES "
                 "(9, 1, 'F', 'BRUNO', '44445555', 'S'), (10, 1, 'F', 'CARLA', '66667777', 'S'), "
                 "(11, 1, 'F', 'DIEGO', '88889999', 'N')"_s);
    contexto.habilitados << u"ClientesExcluir1"_s;
    registers::Tf_CadcliNv f(contexto);
    f.CheckBox2->setChecked(true);
    consultarTudo(f);
    const auto nomes = [&] {
        QStringList n;
        for (int i = 0; i < f.modelo().rowCount(); ++i)
            n << f.modelo().valor(i, u"decli"_s).toString().trimmed();
        return n.join(u" | "_s).toStdString();
    };
    ASSERT_EQ(nomes(), std::string("ANA PAULA | BRUNO | CARLA | CLIENTE APAGADO | DIEGO"));
    EXPECT_EQ(f.lbInativos->text(), u"Inativos: 2"_s);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(1, 0));
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja Excluir Cliente?"_s});
    EXPECT_EQ(nomes(), std::string("ANA PAULA | CARLA | CLIENTE APAGADO | DIEGO")) << "BRUNO leaves the grid";
    EXPECT_EQ(f.lbInativos->text(), u"Inativos: 3"_s);
    EXPECT_EQ(f.lbAtivos->text(), u"Ativos: 2"_s);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 9 AND ativocli = 'N' AND isdeleted = ?"_s, {false}), 1);
    f.BitBtn1->click();
    EXPECT_EQ(nomes(), std::string("ANA PAULA | BRUNO | CARLA | CLIENTE APAGADO | DIEGO")) << "listed again on the next load";
    EXPECT_EQ(f.modelo().data(f.modelo().index(1, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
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

// The equipment register's phone panel shows the row's phone as its list
// writes it, with or without an area code, so that the list leaves out the
// number the panel shows.
TEST_P(CadcliScreenTest, TheEquipmentsPhoneListLeavesOutThePanelsNumberWithOrWithoutAnAreaCode)
{
    db().command(u"UPDATE T_CLI SET CELCLI = '99887766' WHERE CDCLI = 7"_s);
    registers::registrar<registers::TFRMEquipamento>(contexto.telas, "TFRMEquipamento");
    const struct
    {
        const char *ddd;
        QString painel, lista;
    } casos[] = {{"92", u"(92) 32323232"_s, u"(92) 99887766"_s}, {"", u"32323232"_s, u"99887766"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ddd);
        db().command(u"UPDATE T_CLI SET DDDCLI = ? WHERE CDCLI = 7"_s, {QString::fromLatin1(c.ddd)});
        registers::Tf_CadcliNv f(contexto);
        consultarTudo(f);
        ASSERT_EQ(f.modelo().rowCount(), 1);
        modais.expect([&](QWidget *w) {
            auto *e = qobject_cast<registers::TFRMEquipamento *>(w);
            ASSERT_TRUE(e) << w->metaObject()->className();
            EXPECT_EQ(e->pnFone->text(), c.painel);
            QTest::mouseClick(e->pnFone, Qt::LeftButton);
            QStringList entradas;
            for (int i = 0; i < e->lstTelefones->count(); ++i)
                entradas << e->lstTelefones->item(i)->text();
            EXPECT_EQ(entradas, QStringList{c.lista});
            e->reject();
        });
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    }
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

// A text typed into a cell of the current row as the grid user does: the
// first key on the grid opens the cell, the rest go into its editor; the
// editor's text as typed is returned, then Enter puts it down.
static QString digitarNaGrade(registers::Tf_CadcliNv &f, int linha, const char *coluna, const QString &texto)
{
    const int c = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(QString::fromLatin1(coluna)));
    // Back from a modal window, the list is the active one again.
    QApplication::setActiveWindow(f.window());
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(linha, c));
    QTest::keyClicks(f.DBGrid1, texto.left(1));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor) {
        ADD_FAILURE() << coluna << ": no cell editor opened by a typed key";
        return {};
    }
    QTest::keyClicks(editor, texto.mid(1));
    const QString digitado = editor->text();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    return digitado;
}

// A second company with a customer of its own, listed after ANA PAULA.
static void ClienteDaOutraEmpresa(Session &s)
{
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP, BAIEMP, CEPEMP, DDDEMP) VALUES "
              "(2, 'LOJA BAIRRO', 'PARINTINS', 'AM', 'CENTRO', '69151000', '97')"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, "
              "CEPCLI, DDDCLI, FONECLI, CNPJ_CPFCLI, ATIVOCLI) VALUES (9, 2, 'F', 'BRUNO', 'BRUNO', 'RUA D', '2', "
              "'CENTRO', 'PARINTINS', 'AM', '69151000', '97', '35331111', '11144477735', 'S')"_s);
}

// Down on the last row adds one: active and not guaranteed, of the company
// of the row it follows (not the one logged in); the letters typed into its
// cells come out in capitals, the e-mail as typed; left, it is inserted
// with every column typed (the bearer and the segment too) and shows its
// new code.
TEST_P(CadcliScreenTest, ARowAddedInTheGridIsInsertedWhenLeftInCapitals)
{
    ClienteDaOutraEmpresa(db());
    CadastrosDasConsultas(db());
    contexto.habilitados << u"ClientesIncluir1"_s;
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 2);
    ASSERT_EQ(f.modelo().valor(1, u"cdcli"_s).toInt(), 9);
    const int antes = linhas(u"SELECT COUNT(*) FROM t_cli"_s);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(1, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    ASSERT_EQ(f.modelo().rowCount(), 3);
    EXPECT_EQ(f.modelo().LinhaNova(), 2);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 2);
    EXPECT_EQ(f.modelo().valor(2, u"ativocli"_s).toString(), u"S"_s);
    EXPECT_EQ(f.modelo().valor(2, u"aval_cli"_s).toString(), u"N"_s);
    EXPECT_EQ(f.modelo().valor(2, u"cdemp"_s).toInt(), 2);
    EXPECT_TRUE(f.modelo().valor(2, u"cdcli"_s).isNull());

    const std::pair<const char *, QString> digitados[] = {
        {"decli", u"maria da silva"_s},   {"fantcli", u"maria modas"_s},  {"endcli", u"rua das flores"_s},
        {"numcli", u"12b"_s},             {"baicli", u"aleixo"_s},        {"cidcli", u"manaus"_s},
        {"estcli", u"am"_s},              {"cepcli", u"69060000"_s},      {"cnpj_cpfcli", u"52998224725"_s},
        {"insc_rgcli", u"isento"_s},      {"dddcli", u"92"_s},            {"fonecli", u"36361234"_s},
        {"emailcli", u"Maria.Silva@Exemplo.com"_s}, {"contato", u"joana"_s}, {"codvencli", u"3"_s},
        {"portcli", u"1"_s},              {"grupocli", u"varejo"_s},      {"lmtcredcli", u"250.5"_s},
        {"obscli1", u"nova cliente"_s},   {"datacadcli", u"03/05/2024"_s},
    };
    QStringList comoDigitados;
    for (const auto &[coluna, texto] : digitados)
        comoDigitados << QString::fromLatin1(coluna) + u"="_s + digitarNaGrade(f, 2, coluna, texto);
    EXPECT_EQ(comoDigitados.join(u" | "_s).toStdString(),
              (QStringList{u"decli=MARIA DA SILVA"_s, u"fantcli=MARIA MODAS"_s, u"endcli=RUA DAS FLORES"_s,
                           u"numcli=12B"_s, u"baicli=ALEIXO"_s, u"cidcli=MANAUS"_s, u"estcli=AM"_s,
                           u"cepcli=69060000"_s, u"cnpj_cpfcli=52998224725"_s, u"insc_rgcli=ISENTO"_s,
                           u"dddcli=92"_s, u"fonecli=36361234"_s, u"emailcli=Maria.Silva@Exemplo.com"_s,
                           u"contato=JOANA"_s, u"codvencli=3"_s, u"portcli=1"_s, u"grupocli=VAREJO"_s,
                           u"lmtcredcli=250,5"_s, u"obscli1=NOVA CLIENTE"_s, u"datacadcli=03/05/2024"_s})
                  .join(u" | "_s)
                  .toStdString());
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli"_s), antes) << "nothing written before the row is left";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    QTest::keyClick(f.DBGrid1, Qt::Key_Up);
    EXPECT_EQ(f.modelo().LinhaNova(), -1);
    ASSERT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli"_s), antes + 1);
    QSqlQuery q = db().exec(u"SELECT * FROM t_cli WHERE decli = 'MARIA DA SILVA'"_s);
    ASSERT_TRUE(q.next());
    const QSqlRecord r = q.record();
    const auto campo = [&](const char *c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); };
    EXPECT_EQ(r.value(u"cdemp"_s).toInt(), 2);
    EXPECT_EQ(campo("ativocli"), u"S"_s);
    EXPECT_EQ(campo("aval_cli"), u"N"_s);
    EXPECT_EQ(campo("fantcli"), u"MARIA MODAS"_s);
    EXPECT_EQ(campo("endcli"), u"RUA DAS FLORES"_s);
    EXPECT_EQ(campo("numcli"), u"12B"_s);
    EXPECT_EQ(campo("baicli"), u"ALEIXO"_s);
    EXPECT_EQ(campo("cidcli"), u"MANAUS"_s);
    EXPECT_EQ(campo("estcli"), u"AM"_s);
    EXPECT_EQ(campo("cepcli"), u"69060000"_s);
    EXPECT_EQ(campo("cnpj_cpfcli"), u"52998224725"_s);
    EXPECT_EQ(campo("insc_rgcli"), u"ISENTO"_s);
    EXPECT_EQ(campo("dddcli"), u"92"_s);
    EXPECT_EQ(campo("fonecli"), u"36361234"_s);
    EXPECT_EQ(campo("emailcli"), u"Maria.Silva@Exemplo.com"_s);
    EXPECT_EQ(campo("contato"), u"JOANA"_s);
    EXPECT_EQ(r.value(u"codvencli"_s).toInt(), 3);
    EXPECT_EQ(r.value(u"portcli"_s).toInt(), 1);
    EXPECT_EQ(campo("grupocli"), u"VAREJO"_s);
    EXPECT_EQ(Currency::fromVariant(r.value(u"lmtcredcli"_s)).toString(2), u"250,50"_s);
    EXPECT_EQ(campo("obscli1"), u"NOVA CLIENTE"_s);
    EXPECT_EQ(r.value(u"datacadcli"_s).toDateTime().date(), QDate(2024, 5, 3));
    EXPECT_TRUE(r.value(u"inscmun"_s).isNull()) << "a cell left blank is written as NULL";
    EXPECT_FALSE(r.value(u"dataultalt"_s).isNull());
    EXPECT_FALSE(r.value(u"updatedat"_s).isNull());
    const int codigo = r.value(u"cdcli"_s).toInt();
    EXPECT_FALSE(codigo == 7 || codigo == 8 || codigo == 9 || codigo <= 0) << codigo;
    EXPECT_EQ(f.modelo().valor(2, u"cdcli"_s).toInt(), codigo) << "the row shows the code the table gave";
    EXPECT_EQ(f.modelo().valor(2, u"decli"_s).toString().trimmed(), u"MARIA DA SILVA"_s);
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 1);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// Insert adds a row over the current one; left with a required field blank
// it is refused with the register's message and stays, nothing written,
// until Esc drops it. One left as added goes without a word. Without the
// right of "Incluir" no row is added.
TEST_P(CadcliScreenTest, ARowAddedIncompleteIsRefusedAndWritesNothing)
{
    ClienteDaOutraEmpresa(db());
    contexto.habilitados << u"ClientesIncluir1"_s;
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 2);
    const int antes = linhas(u"SELECT COUNT(*) FROM t_cli"_s);
    const int nome = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"decli"_s));

    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, nome));
    QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
    ASSERT_EQ(f.modelo().rowCount(), 3);
    EXPECT_EQ(f.modelo().LinhaNova(), 0);
    EXPECT_EQ(f.modelo().valor(0, u"cdemp"_s).toInt(), 1);
    EXPECT_EQ(f.modelo().valor(1, u"cdcli"_s).toInt(), 7);
    for (const auto &[coluna, texto] : {std::pair{"decli", u"carla"_s}, std::pair{"endcli", u"rua e"_s},
                                        std::pair{"baicli", u"centro"_s}, std::pair{"cidcli", u"manaus"_s},
                                        std::pair{"estcli", u"am"_s}, std::pair{"cepcli", u"69005000"_s},
                                        std::pair{"cnpj_cpfcli", u"11144477735"_s}, std::pair{"dddcli", u"92"_s}})
        digitarNaGrade(f, 0, coluna, texto);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, CPF/CNPJ, DDD E TELEFONE são obrigatórios"_s});
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 0) << "the refused row stays current";
    EXPECT_EQ(f.modelo().LinhaNova(), 0);
    EXPECT_EQ(f.modelo().valor(0, u"decli"_s).toString(), u"CARLA"_s) << "what was typed is kept";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli"_s), antes);
    QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(f.modelo().rowCount(), 2);
    EXPECT_EQ(f.modelo().LinhaNova(), -1);
    EXPECT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 7);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli"_s), antes);

    // Added and left untouched: dropped, no message.
    caixas.clear();
    f.DBGrid1->setCurrentIndex(f.modelo().index(1, nome));
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    ASSERT_EQ(f.modelo().rowCount(), 3);
    QTest::keyClick(f.DBGrid1, Qt::Key_Up);
    EXPECT_EQ(f.modelo().rowCount(), 2);
    EXPECT_EQ(f.modelo().LinhaNova(), -1);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli"_s), antes);

    contexto.habilitados.remove(u"ClientesIncluir1"_s);
    registers::Tf_CadcliNv g(contexto);
    consultarTudo(g);
    ASSERT_EQ(g.modelo().rowCount(), 2);
    g.DBGrid1->setFocus();
    g.DBGrid1->setCurrentIndex(g.modelo().index(1, nome));
    QTest::keyClick(g.DBGrid1, Qt::Key_Insert);
    QTest::keyClick(g.DBGrid1, Qt::Key_Down);
    EXPECT_EQ(g.modelo().rowCount(), 2);
    EXPECT_EQ(g.modelo().LinhaNova(), -1);
}

// Whatever acts on the list writes a row added in the grid first: the
// contacts log opens on the customer just inserted; a row the register
// would refuse stops "Excluir" and "Consultar" with its reason, before any
// question, and stays until Esc.
TEST_P(CadcliScreenTest, WhatActsOnTheListWritesTheRowAddedFirst)
{
    ClienteDaOutraEmpresa(db());
    contexto.habilitados << u"ClientesIncluir1"_s << u"ClientesExcluir1"_s;
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 2);
    const auto adicionar = [&] {
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(f.modelo().index(f.modelo().rowCount() - 1, 0));
        QTest::keyClick(f.DBGrid1, Qt::Key_Down);
        return f.modelo().LinhaNova();
    };
    int nova = adicionar();
    ASSERT_EQ(nova, 2);
    for (const auto &[coluna, texto] : {std::pair{"decli", u"davi"_s}, std::pair{"endcli", u"rua f"_s},
                                        std::pair{"baicli", u"centro"_s}, std::pair{"cidcli", u"parintins"_s},
                                        std::pair{"estcli", u"am"_s}, std::pair{"cepcli", u"69151000"_s},
                                        std::pair{"cnpj_cpfcli", u"11144477735"_s}, std::pair{"dddcli", u"97"_s},
                                        std::pair{"fonecli", u"35332222"_s}})
        digitarNaGrade(f, nova, coluna, texto);
    QString aberto;
    modais.expect([&](QWidget *w) {
        auto *l = qobject_cast<registers::TF_LigaCli *>(w);
        ASSERT_TRUE(l) << w->metaObject()->className();
        aberto = l->cdcli + u"/"_s + l->empcli;
        l->reject();
    });
    f.SpeedButton4->click();
    const QVariant davi = db().scalar(u"SELECT cdcli FROM t_cli WHERE decli = 'DAVI'"_s);
    ASSERT_TRUE(davi.isValid()) << "written before the log opened";
    EXPECT_EQ(aberto, davi.toString() + u"/2"_s);
    EXPECT_EQ(f.modelo().LinhaNova(), -1);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    nova = adicionar();
    ASSERT_EQ(nova, 3);
    digitarNaGrade(f, nova, "decli", u"eva"_s);
    const QString recusa = u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, CPF/CNPJ, DDD E TELEFONE são obrigatórios"_s;
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), (QStringList{recusa, recusa})) << "no question to exclude";
    EXPECT_EQ(f.modelo().LinhaNova(), 3);
    EXPECT_EQ(f.modelo().rowCount(), 4) << "not read again over the row typed";
    EXPECT_FALSE(db().scalar(u"SELECT cdcli FROM t_cli WHERE decli = 'EVA'"_s).isValid());
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(3, 0));
    QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(f.modelo().LinhaNova(), -1);
    caixas.clear();
    f.BitBtn1->click();
    EXPECT_EQ(f.modelo().rowCount(), 3) << "DAVI listed with the others";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Letters typed into a customer's cell become capitals, an e-mail keeps its
// case, and a lower-case "l" on the grid is the contacts log, not a letter.
TEST_P(CadcliScreenTest, LettersTypedInTheGridBecomeCapitalsButTheEmail)
{
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 1);
    EXPECT_EQ(digitarNaGrade(f, 0, "insc_rgcli", u"isento"_s), u"ISENTO"_s);
    EXPECT_EQ(db().scalar(u"SELECT insc_rgcli FROM t_cli WHERE cdcli = 7"_s).toString().trimmed(), u"ISENTO"_s);
    EXPECT_EQ(digitarNaGrade(f, 0, "emailcli", u"Ana.Paula@Loja.com"_s), u"Ana.Paula@Loja.com"_s);
    EXPECT_EQ(db().scalar(u"SELECT emailcli FROM t_cli WHERE cdcli = 7"_s).toString().trimmed(),
              u"Ana.Paula@Loja.com"_s);
    EXPECT_EQ(digitarNaGrade(f, 0, "celcli", u"9a9b"_s), u"9A9B"_s);
    bool log = false;
    modais.expect([&](QWidget *w) {
        log = qobject_cast<registers::TF_LigaCli *>(w) != nullptr;
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(
                                                     u"obscli1"_s))));
    QTest::keyClick(f.DBGrid1, 'l');
    EXPECT_TRUE(log);
    EXPECT_FALSE(qobject_cast<QLineEdit *>(QApplication::focusWidget())) << "no cell opened by the L";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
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

// F7 on the bearer, the group and the credit limit: each fills its own
// column with the current row's value, a limit with its cents.
TEST_P(CadcliScreenTest, F7FillsTheBearerTheGroupAndTheLimitEachInItsOwnColumn)
{
    db().command(u"UPDATE T_CLI SET PORTCLI = 1, SEGCLI = 11, LMTCREDCLI = 100 WHERE CDCLI = 7"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, ATIVOCLI, PORTCLI, SEGCLI, LMTCREDCLI) VALUES "
                 "(9, 1, 'F', 'BRUNO', 'S', 2, 12, 1234.56), (10, 1, 'F', 'CARLA', 'S', 3, 13, 300), "
                 "(11, 1, 'F', 'INATIVO', 'N', 4, 14, 400)"_s);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 3);
    const QStringList &colunas = registers::ModeloDaListaDeClientes::ColunasDaGrade();
    const auto porCliente = [&] {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT cdcli, portcli, segcli, lmtcredcli FROM t_cli WHERE cdcli IN (7, 9, 10, 11) "
                                "ORDER BY cdcli"_s);
        while (q.next())
            l << u"%1=%2/%3/%4"_s.arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                      Currency::fromVariant(q.value(3)).toString(2));
        return l.join(u" "_s);
    };
    ASSERT_EQ(porCliente(), u"7=1/11/100,00 9=2/12/1.234,56 10=3/13/300,00 11=4/14/400,00"_s);
    struct Caso
    {
        const char *coluna;
        const char *pergunta;
        const char *depois;
    };
    for (const Caso &c : {Caso{"portcli", "Alterar 3 clientes da consulta para 2?",
                               "7=2/11/100,00 9=2/12/1.234,56 10=2/13/300,00 11=4/14/400,00"},
                          Caso{"segcli", "Alterar 3 clientes da consulta para 12?",
                               "7=2/12/100,00 9=2/12/1.234,56 10=2/12/300,00 11=4/14/400,00"},
                          Caso{"lmtcredcli", "Alterar 3 clientes da consulta para 1.234,56?",
                               "7=2/12/1.234,56 9=2/12/1.234,56 10=2/12/1.234,56 11=4/14/400,00"}}) {
        SCOPED_TRACE(c.coluna);
        f.DBGrid1->setFocus();
        f.DBGrid1->setCurrentIndex(
            f.modelo().index(linhaDoCliente(f, 9), int(colunas.indexOf(QString::fromLatin1(c.coluna)))));
        caixas.clear();
        caixas.answer(u"Sim"_s);
        QTest::keyClick(f.DBGrid1, Qt::Key_F7);
        EXPECT_EQ(caixas.texts().join(u" | "_s), QString::fromUtf8(c.pergunta))
            << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(porCliente(), QString::fromUtf8(c.depois));
    }
}

// F7 fills the customers the grid shows, as they were read: a name typed in
// the panel and cleared since, or a customer the phone lookup shows alone,
// leaves every other customer's salesperson as it was.
TEST_P(CadcliScreenTest, F7FillsOnlyTheCustomersTheGridShows)
{
    tresClientesComVendedores(1);
    const auto vendedores = [&] { return vendedoresDe(u"7, 9, 10"_s); };
    const int coluna = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"codvencli"_s));
    registers::Tf_CadcliNv f(contexto);
    f.EdtNome->setText(u"BRUNO"_s);
    consultarTudo(f);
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

// F7 fills the customers the grid holds, as it was read: one inactivated by
// another terminal since still shows in the grid and takes the value; one
// registered since does not show and keeps his own.
TEST_P(CadcliScreenTest, F7FillsTheCustomersTheGridHoldsAsItWasRead)
{
    tresClientesComVendedores(4);
    const auto vendedores = [&] { return vendedoresDe(u"7, 9, 10, 11"_s); };
    const int coluna = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"codvencli"_s));
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 3) << "the active ones";
    db().command(u"UPDATE T_CLI SET ATIVOCLI = 'N' WHERE CDCLI = 10"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FONECLI, ATIVOCLI, CODVENCLI) VALUES "
                 "(11, 1, 'F', 'DIEGO', '88889999', 'S', 3)"_s);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, coluna));
    ASSERT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 7);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F7);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().first(), u"Alterar 3 clientes da consulta para 4?"_s);
    EXPECT_EQ(vendedores().toStdString(), "7=4 9=4 10=4 11=3");
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// After F7, a batch change or an inactivation the grid shows the customers
// it listed, read again as they were read: a name and a period that is no
// date typed in the panel since neither swap the list nor empty it with an
// error after the change was made. A customer shown alone by his phone
// leaves the grid when inactivated.
TEST_P(CadcliScreenTest, AChangeToTheListedCustomersShowsTheSameListAgain)
{
    db().command(u"UPDATE T_CLI SET CODVENCLI = 1 WHERE CDCLI = 7"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FONECLI, ATIVOCLI, CODVENCLI) VALUES "
                 "(9, 1, 'F', 'BRUNO', '44445555', 'S', 5), (10, 1, 'F', 'CARLA', '66667777', 'S', 2)"_s);
    contexto.habilitados << u"ClientesExcluir1"_s;
    DialogosDeTeste dialogos(contexto);
    registers::Tf_CadcliNv f(contexto);
    consultarTudo(f);
    ASSERT_EQ(f.modelo().rowCount(), 3);
    const auto listados = [&] {
        QStringList l;
        for (int i = 0; i < f.modelo().rowCount(); ++i)
            l << f.modelo().valor(i, u"cdcli"_s).toString() + u"="_s + f.modelo().valor(i, u"codvencli"_s).toString();
        return l.join(u" "_s);
    };
    // Typed, not searched.
    f.EdtNome->setText(u"ZZZ"_s);
    f.ini->setFocus();
    f.ini->selectAll();
    QTest::keyClicks(f.ini, u"31022024"_s);
    ASSERT_FALSE(f.filtro().erroDoPeriodo.isEmpty()) << f.ini->text().toStdString();

    const int coluna = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"codvencli"_s));
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(linhaDoCliente(f, 9), coluna));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_F7);
    EXPECT_EQ(caixas.texts(), QStringList{u"Alterar 3 clientes da consulta para 5?"_s});
    EXPECT_EQ(listados(), u"7=5 9=5 10=5"_s) << "F7";
    EXPECT_EQ(f.modelo().valor(f.DBGrid1->currentIndex().row(), u"cdcli"_s).toInt(), 9);

    f.DBGrid1->selectAll();
    dialogos.resposta = u"3"_s;
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btVendedor->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja alterar todos clientes selecionados para um determinado Vendedor?"_s,
                                           u"Concluído!"_s}));
    EXPECT_EQ(listados(), u"7=3 9=3 10=3"_s) << "batch";

    f.DBGrid1->setCurrentIndex(f.modelo().index(linhaDoCliente(f, 9), 0));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja Excluir Cliente?"_s});
    EXPECT_EQ(listados(), u"7=3 10=3"_s) << "BRUNO leaves the active list, the others stay";
    EXPECT_EQ(f.lbAtivos->text(), u"Ativos: 2"_s);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 9 AND ativocli = 'N'"_s), 1);

    buscarPeloFone(f, u"66667777"_s);
    ASSERT_EQ(listados(), u"10=3"_s);
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentIndex(f.modelo().index(0, 0));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja Excluir Cliente?"_s});
    EXPECT_EQ(f.modelo().rowCount(), 0) << "CARLA, shown alone, leaves the grid";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli IN (7, 10) AND ativocli = 'N'"_s), 1) << "CARLA alone";
    EXPECT_EQ(modais.unexpectedCount(), 0);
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
            QTest::keyClicks(a->dbDescricao, u"filtro"_s);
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

// Opened from the menu no city is listed; entering the city box lists every
// city by its name and state, and the one chosen there is the district's.
TEST_P(CadcliScreenTest, DistrictCityBoxListsEveryCityWhenEntered)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
                 "(41, 'BELEM', 'PA', 1501402), (42, 'ANANINDEUA', 'PA', 1500800)"_s);
    registers::Tf_cadbai f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.cbCidade->count(), 0) << "no city handed over";
    EXPECT_TRUE(f.edtBairro->hasFocus());
    f.cbCidade->setFocus();
    QStringList cidades;
    for (int i = 0; i < f.cbCidade->count(); ++i)
        cidades << f.cbCidade->itemText(i);
    EXPECT_EQ(cidades, (QStringList{u"ANANINDEUA - PA"_s, u"BELEM - PA"_s, u"MANAUS - AM"_s}));
    f.cbCidade->setCurrentIndex(f.cbCidade->findData(41));
    digitar(f.edtBairro, u"marco"_s);
    f.cbCidade->setFocus();
    EXPECT_EQ(f.cbCidade->currentData().toInt(), 41) << "entering again keeps the city chosen";
    f.BitBtn2->click();
    EXPECT_EQ(linhas(u"SELECT codcid FROM t_bai WHERE debai = 'MARCO'"_s), 41);
    EXPECT_EQ(linhas(u"SELECT codzona FROM t_bai WHERE debai = 'MARCO'"_s), 1);
}

// The district register opens on the theme: its background, and the panel
// of its four buttons on the secondary colour.
TEST_P(CadcliScreenTest, TheDistrictRegisterTakesTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0xAB, 0xCD, 0xEF);
    registers::Tf_cadbai f(contexto);
    EXPECT_TRUE(f.autoFillBackground());
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    auto *painel = f.findChild<QFrame *>(u"Panel1"_s);
    ASSERT_NE(painel, nullptr);
    EXPECT_TRUE(painel->autoFillBackground());
    EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(0xAB, 0xCD, 0xEF));
    for (QWidget *b : std::initializer_list<QWidget *>{f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4})
        EXPECT_TRUE(painel->isAncestorOf(b)) << b->objectName().toStdString();
    EXPECT_FALSE(painel->isAncestorOf(f.edtBairro)) << "the fields stay on the form's own background";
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
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{}) << "no message confirms the save";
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
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{}) << "no message confirms the save";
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
    f.BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{}) << "no message confirms the save";
    QSqlQuery q = db().exec(u"SELECT estfor, cidfor, baifor FROM t_for WHERE defor = 'FERRAGENS DO NORTE'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), u"AM"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"MANAUS"_s);
    EXPECT_EQ(q.value(2).toString().trimmed(), u"ALEIXO"_s);
    EXPECT_EQ(db().scalar(u"SELECT emailfor FROM t_for WHERE defor = 'FERRAGENS DO NORTE'"_s).toString().trimmed(),
              u"vendas@norte.example"_s);
}

// The state, city and district boxes, whose texts the save writes, take
// no more than their columns hold: a state typed in full is its two
// letters, a city or district longer than its column is cut to it, and the
// save goes through on both engines.
TEST_P(CadcliScreenTest, SupplierStateCityAndDistrictBoxesTakeWhatTheirColumnsHold)
{
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const QString cidade = QString(u"SAO GABRIEL DA CACHOEIRA "_s).repeated(5);   // 125 characters
    const QString bairro = QString(u"CONJUNTO HABITACIONAL NOVO "_s).repeated(4); // 108 characters
    digitar(f.DBEdit139, u"52998224725"_s);
    digitar(f.DBEdit149, u"ISENTO"_s);
    digitar(f.DBEdit140, u"FERRAGENS DO ALTO RIO NEGRO"_s);
    f.cbUF->setFocus();
    QTest::keyClicks(f.cbUF, u"AMAZONAS"_s);
    f.cbCidade->setFocus();
    QTest::keyClicks(f.cbCidade, cidade);
    f.cbBairro->setFocus();
    QTest::keyClicks(f.cbBairro, bairro);
    EXPECT_EQ(f.cbUF->currentText(), u"AM"_s);
    EXPECT_EQ(f.cbCidade->currentText(), cidade.left(100));
    EXPECT_EQ(f.cbBairro->currentText(), bairro.left(100));
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT estfor, cidfor, baifor FROM t_for WHERE defor = 'FERRAGENS DO ALTO RIO NEGRO'"_s);
    ASSERT_TRUE(q.next()) << "the supplier is saved";
    EXPECT_EQ(q.value(0).toString(), u"AM"_s);
    EXPECT_EQ(q.value(1).toString(), cidade.left(100).trimmed());
    EXPECT_EQ(q.value(2).toString(), bairro.left(100).trimmed());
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
    f.BitBtn2->click();
    ASSERT_EQ(caixas.texts(), QStringList{}) << "no message confirms the save";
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

// A percentage keeps one comma: a second one typed is refused with the
// box's reason. One that is still no number (a comma alone) is refused by
// the save, which tells which box and writes nothing, the box keeping what
// was typed; put right, it saves.
TEST_P(CadcliScreenTest, SupplierPercentageThatIsNoNumberIsRefusedNotSavedAsZero)
{
    registers::TF_CadFor f(contexto);
    fornecedorDigitado(f, u"DISTRIBUIDORA DAS VIRGULAS"_s);
    digitar(f.editDe(u"JURFOR"_s), u"0.25"_s);
    caixas.clear();
    caixas.setDefaultAnswer(u"OK"_s);
    digitar(f.editDe(u"MULFOR"_s), u"1,2,3"_s);
    EXPECT_EQ(f.editDe(u"MULFOR"_s)->text(), u"1,23"_s) << "the second comma refused";
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
    digitar(f.editDe(u"MULFOR"_s), u","_s);
    EXPECT_EQ(f.editDe(u"MULFOR"_s)->text(), u","_s) << "the keys let it through";
    caixas.clear();
    f.BitBtn2->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"\",\" não é um valor válido em \"%Multa\"."_s))
        << caixas.texts().first().toStdString();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for"_s), 0) << "nothing is written";
    EXPECT_EQ(f.editDe(u"MULFOR"_s)->text(), u","_s);
    EXPECT_EQ(f.DBEdit140->text(), u"DISTRIBUIDORA DAS VIRGULAS"_s) << "the record stays as typed";

    f.editDe(u"MULFOR"_s)->clear();
    digitar(f.editDe(u"MULFOR"_s), u"2,5"_s);
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for WHERE defor = 'DISTRIBUIDORA DAS VIRGULAS' AND mulfor = 2.5 "
                     "AND jurfor = 0.25"_s),
              1);
}

// A whole number typed into the card that is no such number (more digits
// than the days hold, a comma in the account) is refused by its label, the
// record kept as typed; it was saved as zero with no word.
TEST_P(CadcliScreenTest, SupplierWholeNumberThatIsNoNumberIsRefusedNotSavedAsZero)
{
    struct Caso
    {
        const char *coluna, *digitado, *mensagem;
    };
    const Caso casos[] = {
        {"DIASENT", "12345678901", "\"12345678901\" não é um valor válido em \"Dias P/ Ent.:\"."},
        {"CODRED", "12,5", "\"12,5\" não é um valor válido em \"Conta Despesa\"."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        registers::TF_CadFor f(contexto);
        fornecedorDigitado(f, u"DISTRIBUIDORA DOS PRAZOS"_s);
        QLineEdit *caixa = QString::fromLatin1(c.coluna) == u"CODRED"_s ? f.edtCodred : f.editDe(u"DIASENT"_s);
        digitar(caixa, QString::fromLatin1(c.digitado));
        EXPECT_EQ(caixa->text(), QString::fromLatin1(c.digitado)) << "the keys let it through";
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        f.BitBtn2->click();
        ASSERT_EQ(caixas.texts().size(), 1);
        EXPECT_TRUE(caixas.texts().first().contains(QString::fromUtf8(c.mensagem)))
            << caixas.texts().first().toStdString();
        EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for"_s), 0) << "nothing is written";
        EXPECT_EQ(caixa->text(), QString::fromLatin1(c.digitado));
        EXPECT_EQ(f.DBEdit140->text(), u"DISTRIBUIDORA DOS PRAZOS"_s) << "the record stays as typed";
    }

    registers::TF_CadFor f(contexto);
    fornecedorDigitado(f, u"DISTRIBUIDORA DOS PRAZOS"_s);
    digitar(f.editDe(u"DIASENT"_s), u"15"_s);
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for WHERE defor = 'DISTRIBUIDORA DOS PRAZOS' AND diasent = 15"_s), 1);
}

// A stored percentage with more than two decimals is shown with them and
// saved back whole when the supplier is changed and saved; one with two or
// fewer shows two.
TEST_P(CadcliScreenTest, SupplierPercentagesKeepTheirDecimalsWhenLoadedAndSaved)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ATIVOFOR, JURFOR, MULFOR, PERCIPI, "
                 "COMISSAO) VALUES (60, 1, 'JUROS MIUDOS', '11222333000181', 'ISENTO', 'S', 0.0333, 2.5, 1.125, 3)"_s);
    contexto.habilitados << u"CadastrodeFornecedoresAlterarnomeecpfcnpj1"_s;
    registers::TF_CadFor f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    carregarFornecedor(f, u"60"_s);
    ASSERT_EQ(f.DBEdit140->text(), u"JUROS MIUDOS"_s);
    EXPECT_EQ(f.editDe(u"JURFOR"_s)->text(), u"0,0333"_s);
    EXPECT_EQ(f.editDe(u"MULFOR"_s)->text(), u"2,50"_s);
    EXPECT_EQ(f.editDe(u"PERCIPI"_s)->text(), u"1,125"_s);
    EXPECT_EQ(f.editDe(u"COMISSAO"_s)->text(), u"3,00"_s);
    digitar(f.editDe(u"FANT"_s), u"MIUDOS"_s);
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_for WHERE cdfor = 60 AND fant = 'MIUDOS' AND jurfor = 0.0333 "
                     "AND mulfor = 2.5 AND percipi = 1.125 AND comissao = 3"_s),
              1);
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
                 "(41, 1, 'ZERADO', '00000000091', '777'), (42, 1, 'ISENTA', '52998224725', 'ISENTO'), "
                 "(43, 1, 'GUARDADA COM BRANCOS', '04252011000110  ', 'isento  ')"_s);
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
             Caso{"kept with trailing blanks and in small letters", "04252011000110", "ISENTO",
                  u"Fornecedor já cadastrado com o Código/Nome 43 - GUARDADA COM BRANCOS"_s},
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

// The student's name, address, observation and the district, city and
// state lists show what is typed in capitals, as it is saved.
TEST_P(CadcliScreenTest, StudentBoxesTypeInCapitals)
{
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.btMais->click();
    ASSERT_TRUE(f.pnlDados->isVisible());
    const struct
    {
        QLineEdit *caixa;
        const char *digitado, *mostrado;
    } casos[] = {{f.edtDecli, "joana d'arc", "JOANA D'ARC"},
                 {f.edtEndereco, "rua das flores, 12", "RUA DAS FLORES, 12"},
                 {f.edtObs, "alergia a dipirona", "ALERGIA A DIPIRONA"},
                 {f.cbBairro->lineEdit(), "vila sondada", "VILA SONDADA"},
                 {f.cbCidade->lineEdit(), "xique-xique", "XIQUE-XIQUE"},
                 {f.cbUF->lineEdit(), "zz", "ZZ"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        c.caixa->setFocus();
        c.caixa->selectAll();
        QTest::keyClick(c.caixa, Qt::Key_Backspace);
        QTest::keyClicks(c.caixa, QString::fromUtf8(c.digitado));
        EXPECT_EQ(c.caixa->text(), QString::fromUtf8(c.mostrado));
    }
}

// A date that does not read, typed in the student's form, stops the save
// with "Data inválida" on its box (the extra data shown again when it sits
// among them) and writes nothing; a code that names no customer is refused
// on the code box. The form keeps what was typed in both.
TEST_P(CadcliScreenTest, StudentWithAnUnreadableDateOrAnUnknownCodeIsNotSaved)
{
    contexto.sessao.matriz = 1;
    db().command(u"UPDATE t_cli SET nasctocli = '2010-05-06 00:00:00', datacadcli = '2024-02-03 00:00:00' "
                 "WHERE cdcli = 7"_s);
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.edtCodigo, u"7"_s);
    ASSERT_EQ(f.edtDecli->text(), u"ANA PAULA"_s);
    f.btMais->click();
    f.edtDecli->setText(u"ANA MARIA"_s);
    const struct
    {
        const char *regra;
        QLineEdit *caixa;
        bool painelFechado;
    } casos[] = {{"the birth date", f.edtNascimento, false},
                 {"an after-sale date, the extra data shown", f.edtAvaliacao, false},
                 {"an after-sale date, the extra data hidden", f.edtTroca, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        c.caixa->setText(u"31/02/2026"_s);
        if (c.painelFechado && f.mostrar)
            f.btMais->click();
        ASSERT_EQ(f.pnlDados->isVisible(), !c.painelFechado);
        const int antes = caixas.texts().size();
        caixas.answer(u"OK"_s);
        f.btSalvar->click();
        ASSERT_EQ(caixas.texts().size(), antes + 1);
        EXPECT_EQ(caixas.texts().last(), u"Data inválida"_s);
        EXPECT_TRUE(f.pnlDados->isVisible() || c.caixa == f.edtNascimento);
        EXPECT_TRUE(c.caixa->hasFocus()) << "the box that does not read takes the focus";
        EXPECT_EQ(f.edtDecli->text(), u"ANA MARIA"_s) << "nothing typed is lost";
        EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 7"_s).toString(), u"ANA PAULA"_s);
        EXPECT_TRUE(db().scalar(u"SELECT dtposvenda02 FROM t_cli WHERE cdcli = 7"_s).isNull());
        c.caixa->setText(c.caixa == f.edtNascimento ? u"06/05/2010"_s : QString());
    }
    EXPECT_TRUE(db().scalar(u"SELECT dtposvenda03 FROM t_cli WHERE cdcli = 7"_s).isNull());

    f.LimparTela();
    f.edtCodigo->setText(u"99"_s);
    f.edtDecli->setText(u"FULANO"_s);
    f.edtNascimento->setText(u"08/07/2011"_s);
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts().last(), u"Cliente não encontrado!"_s);
    EXPECT_FALSE(caixas.texts().contains(u"Dados Salvos com Sucesso"_s));
    EXPECT_TRUE(f.edtCodigo->hasFocus());
    EXPECT_EQ(f.edtDecli->text(), u"FULANO"_s);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'FULANO'"_s), 0);
}

// The student's form lists the cities with a state, the named districts
// and the states with a name, the company's chosen; a student loads into
// every box (an unset date empty) and saved untouched keeps every column,
// the registration date and the empty evaluation date included.
TEST_P(CadcliScreenTest, StudentFormListsLoadsAndKeepsEveryField)
{
    contexto.sessao.matriz = 1;
    Session &s = db();
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS'), (15, 'PA', 'PARA'), (99, 'XX', ' ')"_s);
    s.command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (40, 'MANAUS', 'AM'), (41, ' BELEM ', 'PA'), "
              "(42, 'SEM ESTADO', ' ')"_s);
    s.command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (70, 40, 'CENTRO'), (71, 41, ' ALEIXO '), "
              "(72, 40, ' ')"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, SEXO, CONV, NASCTOCLI, CNPJ_CPFCLI, INSC_RGCLI, FONECLI, "
              "CEPCLI, ENDCLI, OBSCLI1, BAICLI, CIDCLI, ESTCLI, UNIFORME, DATACADCLI, DTPOSVENDA01, DTPOSVENDA03) "
              "VALUES (5, 1, 'PEDRO ALUNO', 'F', 7, '2012-03-04 00:00:00', '52998224725', '123456789', '9299123456', "
              "'69060000', 'RUA X, 10', 'ALERGICO', 'ALEIXO', 'BELEM', 'PA', 'G', '2024-02-03 00:00:00', "
              "'2025-02-03 00:00:00', '2025-08-09 00:00:00')"_s);
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto itens = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(itens(f.cbCidade), (QStringList{u"BELEM"_s, u"MANAUS"_s}));
    EXPECT_EQ(itens(f.cbBairro), (QStringList{u"ALEIXO"_s, u"CENTRO"_s}));
    EXPECT_EQ(itens(f.cbUF), (QStringList{u"AM"_s, u"PA"_s}));
    EXPECT_EQ(itens(f.cbUniforme), (QStringList{u"PP"_s, u"P"_s, u"M"_s, u"G"_s, u"GG"_s}));
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s) << "the company's";
    EXPECT_EQ(f.cbBairro->currentText(), u"CENTRO"_s);
    EXPECT_EQ(f.cbUF->currentText(), u"AM"_s);
    EXPECT_EQ(f.cbUniforme->currentText(), u"PP"_s);
    EXPECT_TRUE(f.rbM->isChecked());

    digitar(f.edtCodigo, u"5"_s);
    for (const auto &[caixa, texto] :
         {std::pair{f.edtConvenio, "7"}, std::pair{f.edtDecli, "PEDRO ALUNO"}, std::pair{f.edtNascimento, "04/03/2012"},
          std::pair{f.edtCPF, "529.982.247-25"}, std::pair{f.edtRG, "12.34.567-89"}, std::pair{f.edtFone, "9299123456"},
          std::pair{f.edtCEP, "69.060-000"}, std::pair{f.edtEndereco, "RUA X, 10"}, std::pair{f.edtObs, "ALERGICO"},
          std::pair{f.edtCadastro, "03/02/2024"}, std::pair{f.edtRenovacao, "03/02/2025"},
          std::pair{f.edtAvaliacao, "//"}, std::pair{f.edtTroca, "09/08/2025"}}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        EXPECT_EQ(caixa->text(), QString::fromLatin1(texto));
    }
    EXPECT_EQ(f.lbResponsavel->text(), u"ANA PAULA"_s);
    EXPECT_TRUE(f.rbF->isChecked());
    EXPECT_EQ(f.cbBairro->currentText(), u"ALEIXO"_s);
    EXPECT_EQ(f.cbCidade->currentText(), u"BELEM"_s);
    EXPECT_EQ(f.cbUF->currentText(), u"PA"_s);
    EXPECT_EQ(f.cbUniforme->currentText(), u"G"_s);

    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Dados Salvos com Sucesso"_s});
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 5 AND decli = 'PEDRO ALUNO' AND sexo = 'F' AND conv = 7 "
                     "AND cnpj_cpfcli = '52998224725' AND insc_rgcli = '123456789' AND fonecli = '9299123456' "
                     "AND cepcli = '69060000' AND endcli = 'RUA X, 10' AND obscli1 = 'ALERGICO' AND baicli = 'ALEIXO' "
                     "AND cidcli = 'BELEM' AND estcli = 'PA' AND uniforme = 'G' AND cdemp = 1 AND ativocli = 'S' "
                     "AND ufemisrg_ie = 'AM' AND orgaoemisrg = 'SSP' AND dtposvenda02 IS NULL"_s),
              1);
    for (const auto &[coluna, data] : {std::pair{"nasctocli", QDate(2012, 3, 4)}, std::pair{"datacadcli", QDate(2024, 2, 3)},
                                       std::pair{"dtposvenda01", QDate(2025, 2, 3)},
                                       std::pair{"dtposvenda03", QDate(2025, 8, 9)}}) {
        SCOPED_TRACE(coluna);
        EXPECT_EQ(s.scalar(u"SELECT %1 FROM t_cli WHERE cdcli = 5"_s.arg(QLatin1String(coluna))).toDateTime().date(), data);
    }
    EXPECT_EQ(f.edtCodigo->text(), QString()) << "the form is cleared after the save";
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s);
}

// A student loaded with every box filled: its code left blank clears the
// student and keeps the responsible and the extra data shown; "Novo" clears
// the whole form, the responsible too, hides the extra data and starts on
// the responsible. A student saved then is a new one with the register's
// defaults and the company's district, city and state, nothing of the
// student shown before, which stays as it was.
TEST_P(CadcliScreenTest, StudentClearedByABlankCodeOrNovo)
{
    contexto.sessao.matriz = 1;
    Session &s = db();
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS'), (15, 'PA', 'PARA')"_s);
    s.command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (40, 'MANAUS', 'AM'), (41, 'BELEM', 'PA')"_s);
    s.command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (70, 40, 'CENTRO'), (71, 41, 'ALEIXO')"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, SEXO, CONV, NASCTOCLI, CNPJ_CPFCLI, INSC_RGCLI, FONECLI, "
              "CEPCLI, ENDCLI, OBSCLI1, BAICLI, CIDCLI, ESTCLI, UNIFORME, DATACADCLI, DTPOSVENDA01, DTPOSVENDA02, "
              "DTPOSVENDA03) VALUES (5, 1, 'PEDRO ALUNO', 'F', 7, '2012-03-04 00:00:00', '52998224725', '123456789', "
              "'9299123456', '69060000', 'RUA X, 10', 'ALERGICO', 'ALEIXO', 'BELEM', 'PA', 'G', "
              "'2024-02-03 00:00:00', '2025-02-03 00:00:00', '2025-05-06 00:00:00', '2025-08-09 00:00:00')"_s);
    registers::TF_CadAluno f(contexto);
    mostrar(f);
    f.btMais->click();
    const QList<QLineEdit *> doAluno{f.edtDecli, f.edtNascimento, f.edtCPF,    f.edtRG,        f.edtFone,
                                     f.edtCEP,   f.edtEndereco,   f.edtObs,    f.edtCadastro,  f.edtRenovacao,
                                     f.edtAvaliacao, f.edtTroca, f.edtCodigo};
    const auto vazio = [](QLineEdit *e) {
        QString t = e->text();
        t.remove(u'/').remove(u'.').remove(u'-');
        return t.trimmed().isEmpty();
    };
    const auto conferirAlunoLimpo = [&] {
        for (QLineEdit *e : doAluno)
            EXPECT_TRUE(vazio(e)) << e->objectName().toStdString() << ": " << e->text().toStdString();
        EXPECT_TRUE(f.rbM->isChecked());
        EXPECT_FALSE(f.rbF->isChecked());
        EXPECT_EQ(f.cbUniforme->currentText(), u"PP"_s);
        EXPECT_EQ(f.cbBairro->currentText(), u"CENTRO"_s) << "the company's";
        EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s);
        EXPECT_EQ(f.cbUF->currentText(), u"AM"_s);
    };

    digitar(f.edtCodigo, u"5"_s);
    ASSERT_EQ(f.edtDecli->text(), u"PEDRO ALUNO"_s);
    ASSERT_EQ(f.edtRenovacao->text(), u"03/02/2025"_s);
    f.edtCodigo->setFocus();
    f.edtCodigo->selectAll();
    QTest::keyClick(f.edtCodigo, Qt::Key_Backspace);
    QTest::keyClick(f.edtCodigo, Qt::Key_Return);
    {
        SCOPED_TRACE("the code left blank");
        conferirAlunoLimpo();
        EXPECT_EQ(f.edtConvenio->text(), u"7"_s) << "the responsible stays";
        EXPECT_EQ(f.lbResponsavel->text(), u"ANA PAULA"_s);
        EXPECT_TRUE(f.mostrar);
        EXPECT_TRUE(f.pnlDados->isVisible()) << "the extra data stay shown";
        EXPECT_EQ(f.height(), 480);
    }

    digitar(f.edtCodigo, u"5"_s);
    ASSERT_EQ(f.edtDecli->text(), u"PEDRO ALUNO"_s);
    f.btNovo->click();
    {
        SCOPED_TRACE("Novo");
        conferirAlunoLimpo();
        EXPECT_EQ(f.edtConvenio->text(), QString());
        EXPECT_EQ(f.lbResponsavel->text(), QString());
        EXPECT_FALSE(f.mostrar);
        EXPECT_FALSE(f.pnlDados->isVisible());
        EXPECT_EQ(f.height(), 346);
        EXPECT_TRUE(f.edtConvenio->hasFocus());
    }

    digitar(f.edtDecli, u"nova aluna"_s);
    f.edtNascimento->setFocus();
    f.edtNascimento->setCursorPosition(0);
    QTest::keyClicks(f.edtNascimento, u"09102013"_s);
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Dados Salvos com Sucesso"_s});
    QSqlQuery q = s.exec(u"SELECT cdcli, conv, sexo, cnpj_cpfcli, insc_rgcli, fonecli, cepcli, endcli, baicli, cidcli, "
                         "estcli, uniforme, obscli1, nasctocli, datacadcli, dtposvenda01, dtposvenda02, dtposvenda03 "
                         "FROM t_cli WHERE decli = 'NOVA ALUNA'"_s);
    ASSERT_TRUE(q.next()) << "the new student is registered";
    EXPECT_NE(q.value(0).toInt(), 5);
    EXPECT_EQ(q.value(1).toInt(), 0);
    const QStringList esperados{u"M"_s, u"00000000000"_s, u"ISENTO"_s, u"999999999"_s, u"69000000"_s, u"."_s,
                                u"CENTRO"_s, u"MANAUS"_s, u"AM"_s, u"PP"_s, QString()};
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(q.value(2 + i).toString().trimmed(), esperados[i]) << q.record().fieldName(2 + i).toStdString();
    EXPECT_EQ(q.value(13).toDateTime().date(), QDate(2013, 10, 9));
    EXPECT_EQ(q.value(14).toDateTime().date(), contexto.Relogio().now().date()) << "registered today";
    for (int i = 15; i < 18; ++i)
        EXPECT_TRUE(q.value(i).isNull()) << q.record().fieldName(i).toStdString() << " of the student before";
    EXPECT_FALSE(q.next());
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 5 AND decli = 'PEDRO ALUNO' AND conv = 7 "
                     "AND cnpj_cpfcli = '52998224725' AND uniforme = 'G' AND dtposvenda02 IS NOT NULL"_s),
              1)
        << "the student shown before is untouched";
}

// A new student typed with the keys alone, as at the counter: the
// responsible, Enter past the blank code to the sex, F chosen with the space
// bar, the name, the birth date, the observation, a size chosen with the
// arrows, and Enter on "Salvar": the student is registered under the
// responsible with what was typed.
TEST_P(CadcliScreenTest, StudentTypedWithTheKeysAlone)
{
    contexto.sessao.matriz = 1;
    registers::TF_CadAluno f(contexto);
    mostrar(f);
    ASSERT_TRUE(f.edtConvenio->hasFocus());
    const auto teclar = [&](const QString &texto, Qt::Key tecla = Qt::Key_Return) {
        QWidget *w = QApplication::focusWidget();
        if (!texto.isEmpty())
            QTest::keyClicks(w, texto);
        QTest::keyClick(w, tecla);
    };
    teclar(u"7"_s);
    EXPECT_EQ(f.lbResponsavel->text(), u"ANA PAULA"_s);
    ASSERT_TRUE(f.edtCodigo->hasFocus());
    teclar({});
    ASSERT_TRUE(f.rbM->hasFocus());
    QTest::keyClick(f.rbM, Qt::Key_Right);
    ASSERT_TRUE(f.rbF->hasFocus());
    EXPECT_TRUE(f.rbF->isChecked());
    teclar({});
    ASSERT_TRUE(f.edtDecli->hasFocus());
    teclar(u"maria  clara"_s);
    ASSERT_TRUE(f.edtNascimento->hasFocus());
    f.edtNascimento->setCursorPosition(0);
    teclar(u"21092014"_s);
    ASSERT_TRUE(f.edtObs->hasFocus());
    teclar(u"asma"_s);
    ASSERT_TRUE(f.cbUniforme->hasFocus());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(f.cbUniforme, Qt::Key_Down);
    EXPECT_EQ(f.cbUniforme->currentText(), u"G"_s);
    teclar({});
    ASSERT_TRUE(f.btSalvar->hasFocus());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    caixas.answer(u"OK"_s);
    teclar({});
    EXPECT_EQ(caixas.texts(), QStringList{u"Dados Salvos com Sucesso"_s});
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'MARIA  CLARA' AND conv = 7 AND sexo = 'F' "
                     "AND obscli1 = 'ASMA' AND uniforme = 'G' AND cdemp = 1"_s),
              1);
    EXPECT_EQ(db().scalar(u"SELECT nasctocli FROM t_cli WHERE decli = 'MARIA  CLARA'"_s).toDateTime().date(),
              QDate(2014, 9, 21));
    EXPECT_EQ(f.edtConvenio->text(), QString()) << "the form is cleared";
    EXPECT_TRUE(f.edtConvenio->hasFocus());
}

// Each student shows the sex recorded: the letter's radio chosen, neither
// for a student without one (whatever the student before showed); the
// letter chosen then is the one saved.
TEST_P(CadcliScreenTest, StudentShowsTheSexRecordedOrNone)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, SEXO, CONV, NASCTOCLI) VALUES "
                 "(31, 1, 'ALUNA', 'F', 0, '2012-03-04 00:00:00'), (32, 1, 'SEM SEXO', NULL, 0, '2012-03-04 00:00:00'), "
                 "(33, 1, 'ALUNO', 'M', 0, '2012-03-04 00:00:00')"_s);
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const struct
    {
        const char *codigo;
        bool m, f;
    } casos[] = {{"31", false, true}, {"32", false, false}, {"33", true, false}, {"32", false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        digitar(f.edtCodigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(f.rbM->isChecked(), c.m);
        EXPECT_EQ(f.rbF->isChecked(), c.f);
    }
    f.rbF->click();
    EXPECT_TRUE(f.rbF->isChecked());
    EXPECT_FALSE(f.rbM->isChecked());
    f.rbM->click();
    EXPECT_FALSE(f.rbF->isChecked()) << "the two letters still exclude each other";
    f.rbF->click();
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts().last(), u"Dados Salvos com Sucesso"_s);
    EXPECT_EQ(db().scalar(u"SELECT sexo FROM t_cli WHERE cdcli = 32"_s).toString(), u"F"_s);
    EXPECT_TRUE(f.rbM->isChecked()) << "the cleared form starts on M";
}

// A student whose district, city or state the lists do not hold shows them
// as recorded, and saved untouched keeps them rather than the company's.
TEST_P(CadcliScreenTest, StudentKeepsAnAddressTheListsDoNotHold)
{
    contexto.sessao.matriz = 1;
    Session &s = db();
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS')"_s);
    s.command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (40, 'MANAUS', 'AM')"_s);
    s.command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (70, 40, 'CENTRO')"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, SEXO, CONV, NASCTOCLI, BAICLI, CIDCLI, ESTCLI, UNIFORME) VALUES "
              "(34, 1, 'ALUNO DE FORA', 'M', 0, '2012-03-04 00:00:00', 'SAO JORGE', 'PARINTINS', 'PA', 'M')"_s);
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.cbCidade->currentText(), u"MANAUS"_s) << "the company's, from the list";
    digitar(f.edtCodigo, u"34"_s);
    EXPECT_EQ(f.cbBairro->currentText(), u"SAO JORGE"_s);
    EXPECT_EQ(f.cbCidade->currentText(), u"PARINTINS"_s);
    EXPECT_EQ(f.cbUF->currentText(), u"PA"_s);
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Dados Salvos com Sucesso"_s});
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 34 AND baicli = 'SAO JORGE' AND cidcli = 'PARINTINS' "
                     "AND estcli = 'PA'"_s),
              1);
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s) << "the cleared form shows the company's again";
}

// A uniform size the list does not hold (an older record's) shows no size
// chosen, and a save with the size untouched keeps the recorded one instead
// of writing it empty; a size chosen then is the one saved.
TEST_P(CadcliScreenTest, StudentKeepsAUniformTheListDoesNotHold)
{
    contexto.sessao.matriz = 1;
    Session &s = db();
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, SEXO, CONV, NASCTOCLI, UNIFORME) VALUES "
              "(35, 1, 'ALUNO XG', 'F', 0, '2011-05-06 00:00:00', 'XG'), "
              "(36, 1, 'ALUNO ESCOLHE', 'M', 0, '2010-07-08 00:00:00', 'XG')"_s);
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    digitar(f.edtCodigo, u"35"_s);
    EXPECT_EQ(f.cbUniforme->currentIndex(), -1);
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Dados Salvos com Sucesso"_s});
    EXPECT_EQ(s.scalar(u"SELECT uniforme FROM t_cli WHERE cdcli = 35"_s).toString().trimmed(), u"XG"_s);
    EXPECT_EQ(f.cbUniforme->currentText(), u"PP"_s) << "the cleared form";
    digitar(f.edtCodigo, u"36"_s);
    f.cbUniforme->setCurrentIndex(f.cbUniforme->findText(u"GG"_s));
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(s.scalar(u"SELECT uniforme FROM t_cli WHERE cdcli = 36"_s).toString().trimmed(), u"GG"_s);
}

// The student's form opens on the student whose code the opener gives,
// loaded with the focus on the name, and empty on the responsible without
// one.
TEST_P(CadcliScreenTest, StudentFormOpensOnTheCodeGivenOrEmpty)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, SEXO, CONV, NASCTOCLI) VALUES "
                 "(38, 1, 'ALUNA ABERTA', 'F', 7, '2011-05-06 00:00:00')"_s);
    for (const char *codigo : {"38", ""}) {
        SCOPED_TRACE(codigo);
        registers::TF_CadAluno f(contexto);
        f.codcli = QString::fromLatin1(codigo);
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.edtCodigo->text(), f.codcli);
        EXPECT_EQ(f.edtDecli->text(), *codigo ? u"ALUNA ABERTA"_s : QString());
        EXPECT_EQ(f.edtConvenio->text(), *codigo ? u"7"_s : QString());
        EXPECT_EQ(f.lbResponsavel->text(), *codigo ? u"ANA PAULA"_s : QString());
        EXPECT_EQ(f.rbF->isChecked(), *codigo != 0);
        EXPECT_TRUE((*codigo ? f.edtDecli : f.edtConvenio)->hasFocus());
    }
}

// Codes of more digits than a code holds, typed in the student's form: in
// the code box, over a student loaded, "Salvar" and "Excluir" say the
// customer is not found and the student is neither registered again as a
// new one nor removed; in the responsible box "Salvar" refuses the code on
// its box instead of saving the student without a responsible. The form
// keeps what was typed.
TEST_P(CadcliScreenTest, StudentCodesTooLongAreRefused)
{
    contexto.sessao.matriz = 1;
    Session &s = db();
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, SEXO, CONV, NASCTOCLI) VALUES "
              "(37, 1, 'ALUNA COM PAI', 'F', 7, '2011-05-06 00:00:00')"_s);
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const struct
    {
        const char *regra;
        QLineEdit *caixa;
        QPushButton *botao;
        const char *mensagem;
    } casos[] = {{"the code, saved", f.edtCodigo, f.btSalvar, "Cliente não encontrado!"},
                 {"the code, deleted", f.edtCodigo, f.btExcluir, "Cliente não encontrado!"},
                 {"the responsible, saved", f.edtConvenio, f.btSalvar, "Responsável não encontrado!"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        f.LimparTela();
        digitar(f.edtCodigo, u"37"_s);
        ASSERT_EQ(f.edtDecli->text(), u"ALUNA COM PAI"_s);
        c.caixa->setFocus();
        c.caixa->selectAll();
        QTest::keyClicks(c.caixa, u"99999999999"_s);
        c.botao->setFocus();
        const int antes = caixas.texts().size();
        caixas.answer(u"OK"_s);
        c.botao->click();
        ASSERT_EQ(caixas.texts().size(), antes + 1);
        EXPECT_EQ(caixas.texts().last(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(c.caixa->text(), u"99999999999"_s) << "the form is kept";
        EXPECT_EQ(f.edtDecli->text(), u"ALUNA COM PAI"_s);
        if (c.botao == f.btSalvar) {
            EXPECT_TRUE(c.caixa->hasFocus()) << "the box refused takes the focus";
        }
        EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'ALUNA COM PAI'"_s), 1) << "no copy, none removed";
        EXPECT_EQ(linhas(u"SELECT conv FROM t_cli WHERE cdcli = 37"_s), 7);
    }
    EXPECT_FALSE(caixas.texts().contains(u"Dados Salvos com Sucesso"_s));
}

// A code of 0 typed over a student loaded names nobody: "Salvar" says the
// customer is not found instead of registering the student again as a new
// one, "Excluir" says so too, and the form keeps what was typed; a blank
// code still registers a new student.
TEST_P(CadcliScreenTest, StudentCodeOfZeroNamesNobody)
{
    contexto.sessao.matriz = 1;
    gravarAluna(37, u"ALUNA COM PAI"_s);
    registers::TF_CadAluno f(contexto);
    mostrar(f);
    const struct
    {
        const char *codigo;
        QPushButton *botao;
        const char *mensagem;
        int copias; // rows of the student's name afterwards
    } casos[] = {{"0", f.btSalvar, "Cliente não encontrado!", 1},
                 {"00", f.btSalvar, "Cliente não encontrado!", 1},
                 {"0", f.btExcluir, "Cliente não encontrado!", 1},
                 {"", f.btSalvar, "Dados Salvos com Sucesso", 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.botao == f.btSalvar ? " saved" : " deleted"));
        f.LimparTela();
        digitar(f.edtCodigo, u"37"_s);
        ASSERT_EQ(f.edtDecli->text(), u"ALUNA COM PAI"_s);
        f.edtCodigo->setFocus();
        f.edtCodigo->selectAll();
        QTest::keyClick(f.edtCodigo, Qt::Key_Backspace);
        QTest::keyClicks(f.edtCodigo, QString::fromLatin1(c.codigo));
        if (!*c.codigo) {
            // Left blank, the student is cleared: a new one is typed.
            QTest::keyClick(f.edtCodigo, Qt::Key_Return);
            f.edtDecli->setText(u"ALUNA COM PAI"_s);
            f.edtNascimento->setText(u"06/05/2011"_s);
        }
        EXPECT_EQ(mensagemDoBotao(c.botao), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'ALUNA COM PAI'"_s), c.copias);
        EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 37"_s), 1) << "the student stays";
        if (c.copias == 1) {
            EXPECT_EQ(f.edtCodigo->text(), QString::fromLatin1(c.codigo)) << "the form is kept";
            EXPECT_EQ(f.edtDecli->text(), u"ALUNA COM PAI"_s);
        }
        if (c.botao == f.btSalvar && c.copias == 1)
            EXPECT_TRUE(f.edtCodigo->hasFocus());
    }
}

// A student recorded by the customer register with a phone or an
// observation longer than the student's boxes take, an RG with letters or a
// longer document than the masks hold, saved untouched keeps them whole
// (the phone and the observation shown whole); what is typed in those boxes
// is what is saved, the documents as digits, and a cleared form takes
// again only 10 characters of phone and 120 of observation.
TEST_P(CadcliScreenTest, StudentKeepsWhatItsBoxesCannotHold)
{
    contexto.sessao.matriz = 1;
    const QString obs = u"ALERGIA A DIPIRONA E A PENICILINA; "_s.repeated(5).trimmed();
    ASSERT_GT(obs.size(), 120);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, SEXO, CONV, NASCTOCLI, CNPJ_CPFCLI, INSC_RGCLI, FONECLI, "
                 "CEPCLI, OBSCLI1) VALUES (39, 1, 'ALUNO ANTIGO', 'M', 0, '2011-05-06 00:00:00', '12345678000195', "
                 "'MG-12.345.678', '(92)99123-4567', '69060-000', ?)"_s,
                 {obs});
    registers::TF_CadAluno f(contexto);
    mostrar(f);
    digitar(f.edtCodigo, u"39"_s);
    ASSERT_EQ(f.edtDecli->text(), u"ALUNO ANTIGO"_s);
    EXPECT_EQ(f.edtFone->text(), u"(92)99123-4567"_s);
    EXPECT_EQ(f.edtObs->text(), obs);
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Dados Salvos com Sucesso"_s});
    const auto coluna = [this](const char *nome) {
        return db().scalar(u"SELECT %1 FROM t_cli WHERE cdcli = 39"_s.arg(QLatin1String(nome))).toString().trimmed();
    };
    EXPECT_EQ(coluna("cnpj_cpfcli"), u"12345678000195"_s);
    EXPECT_EQ(coluna("insc_rgcli"), u"MG-12.345.678"_s);
    EXPECT_EQ(coluna("fonecli"), u"(92)99123-4567"_s);
    EXPECT_EQ(coluna("cepcli"), u"69060-000"_s);
    EXPECT_EQ(coluna("obscli1"), obs);

    digitar(f.edtCodigo, u"39"_s);
    f.btMais->click();
    const struct
    {
        QLineEdit *caixa;
        const char *digitado;
    } digitados[] = {{f.edtCPF, "52998224725"}, {f.edtRG, "987654321"}, {f.edtFone, "3232-1010"},
                     {f.edtCEP, "69005000"}, {f.edtObs, "SEM ALERGIAS"}};
    for (const auto &d : digitados) {
        d.caixa->setFocus();
        d.caixa->selectAll();
        QTest::keyClick(d.caixa, Qt::Key_Backspace);
        d.caixa->setCursorPosition(0);
        QTest::keyClicks(d.caixa, QString::fromLatin1(d.digitado));
    }
    caixas.answer(u"OK"_s);
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts().last(), u"Dados Salvos com Sucesso"_s);
    EXPECT_EQ(coluna("cnpj_cpfcli"), u"52998224725"_s);
    EXPECT_EQ(coluna("insc_rgcli"), u"987654321"_s);
    EXPECT_EQ(coluna("fonecli"), u"3232-1010"_s);
    EXPECT_EQ(coluna("cepcli"), u"69005000"_s);
    EXPECT_EQ(coluna("obscli1"), u"SEM ALERGIAS"_s);

    f.btMais->click();
    f.edtFone->setFocus();
    QTest::keyClicks(f.edtFone, u"92991234567"_s);
    EXPECT_EQ(f.edtFone->text(), u"9299123456"_s) << "a new student's phone takes 10 characters";
    f.edtObs->setFocus();
    QTest::keyClicks(f.edtObs, QString(130, u'x'));
    EXPECT_EQ(f.edtObs->text(), QString(120, u'X')) << "and its observation 120";
}

// Each date of the student's form left with what is not a date (an
// impossible day, a date half typed) says "Data inválida" and keeps the
// focus; a right date or an empty box moves on without a word. With the
// extra data shown the birth date is not checked when left: it moves on to
// the CPF.
TEST_P(CadcliScreenTest, StudentDatesAreCheckedWhenLeft)
{
    registers::TF_CadAluno f(contexto);
    mostrar(f);
    const struct
    {
        const char *regra;
        QLineEdit *caixa;
        bool comDados;
        const char *digitado;
        bool recusado;
    } casos[] = {{"the birth date, impossible", f.edtNascimento, false, "31022012", true},
                 {"the birth date, half typed", f.edtNascimento, false, "0403", true},
                 {"the birth date, right", f.edtNascimento, false, "04032012", false},
                 {"the birth date, empty", f.edtNascimento, false, "", false},
                 {"the birth date with the extra data, impossible", f.edtNascimento, true, "31022012", false},
                 {"the registration date", f.edtCadastro, true, "30022026", true},
                 {"the registration date, right", f.edtCadastro, true, "28022026", false},
                 {"the renewal date", f.edtRenovacao, true, "32012026", true},
                 {"the evaluation date", f.edtAvaliacao, true, "15132026", true},
                 {"the exchange date", f.edtTroca, true, "29022025", true},
                 {"the exchange date, empty", f.edtTroca, true, "", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        f.LimparTela();
        if (c.comDados)
            f.btMais->click();
        ASSERT_EQ(f.pnlDados->isVisible(), c.comDados);
        c.caixa->setFocus();
        c.caixa->setCursorPosition(0);
        QTest::keyClicks(c.caixa, QString::fromLatin1(c.digitado));
        const int antes = caixas.texts().size();
        if (c.recusado)
            caixas.answer(u"OK"_s);
        QTest::keyClick(c.caixa, Qt::Key_Return);
        ASSERT_EQ(caixas.texts().size(), antes + (c.recusado ? 1 : 0));
        if (c.recusado) {
            EXPECT_EQ(caixas.texts().last(), u"Data inválida"_s);
            EXPECT_TRUE(c.caixa->hasFocus()) << "the focus returns to the date";
        } else {
            EXPECT_FALSE(c.caixa->hasFocus()) << "moved on";
            if (c.caixa == f.edtNascimento)
                EXPECT_TRUE((c.comDados ? f.edtCPF : f.edtObs)->hasFocus());
        }
    }
}

// Another window taking the focus (a lookup, a message) is no leaving of
// the student's boxes: what was typed stays, a student's changes are not
// read over again and a date half typed is not told of; leaving the box
// for another control of the form then does all that.
TEST_P(CadcliScreenTest, StudentBoxesAreNotLeftWhenAnotherWindowTakesTheFocus)
{
    gravarAluna(38, u"ALUNA ABERTA"_s);
    registers::TF_CadAluno f(contexto);
    mostrar(f);
    const struct
    {
        const char *regra;
        const char *codigo; // loaded first when not empty
        QLineEdit *caixa;
        const char *digitado;
    } casos[] = {{"a new student in the blank code", "", f.edtCodigo, ""},
                 {"a student's changes in its code", "38", f.edtCodigo, ""},
                 {"a date half typed", "", f.edtNascimento, "0605"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        f.LimparTela();
        if (*c.codigo)
            digitar(f.edtCodigo, QString::fromLatin1(c.codigo));
        f.edtDecli->setText(u"NOME DIGITADO"_s);
        c.caixa->setFocus();
        c.caixa->setCursorPosition(0);
        QTest::keyClicks(c.caixa, QString::fromLatin1(c.digitado));
        OutraJanelaPorCima(f);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(f.edtDecli->text(), u"NOME DIGITADO"_s) << "what was typed stays";
        EXPECT_TRUE(c.caixa->hasFocus());
        if (*c.digitado)
            caixas.answer(u"OK"_s);
        f.edtObs->setFocus();
        EXPECT_EQ(caixas.texts(), *c.digitado ? QStringList{u"Data inválida"_s} : QStringList{}) << "left for a box";
        EXPECT_EQ(f.edtDecli->text(), *c.codigo ? u"ALUNA ABERTA"_s : *c.digitado ? u"NOME DIGITADO"_s : QString())
            << "the code left is read";
        caixas.clear();
    }
}

// Enter walks the student's form down to "Salvar", and Enter there saves,
// as a click does: the student changed is saved and the form cleared.
TEST_P(CadcliScreenTest, StudentEnterOnSalvarSaves)
{
    contexto.sessao.matriz = 1;
    gravarAluna(38, u"ALUNA ABERTA"_s);
    registers::TF_CadAluno f(contexto);
    mostrar(f);
    digitar(f.edtCodigo, u"38"_s);
    ASSERT_TRUE(f.edtDecli->hasFocus());
    digitar(f.edtDecli, u"aluna mudada"_s);
    for (QWidget *w : {static_cast<QWidget *>(f.edtNascimento), static_cast<QWidget *>(f.edtObs),
                       static_cast<QWidget *>(f.cbUniforme)})
        QTest::keyClick(w, Qt::Key_Return);
    ASSERT_TRUE(f.btSalvar->hasFocus());
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.btSalvar, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Dados Salvos com Sucesso"_s});
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 38"_s).toString().trimmed(), u"ALUNA MUDADA"_s);
    EXPECT_EQ(f.edtCodigo->text(), QString()) << "the form is cleared";
    EXPECT_TRUE(f.edtConvenio->hasFocus());
}

// The student's form shows its title, heading, the captions of its boxes
// ("Sexo:" beside the letters, on the code's line) and its buttons.
TEST_P(CadcliScreenTest, StudentFormShowsItsCaptions)
{
    registers::TF_CadAluno f(contexto);
    mostrar(f);
    f.btMais->click();
    EXPECT_EQ(f.windowTitle(), u"Cadastro de Alunos"_s);
    QStringList legendas;
    QLabel *sexo = nullptr;
    for (QLabel *l : f.findChildren<QLabel *>()) {
        if (!l->text().isEmpty())
            legendas << l->text();
        if (l->text() == u"Sexo:"_s)
            sexo = l;
    }
    legendas.sort();
    QStringList esperadas{u"CADASTRO DE ALUNOS E RESPONSÁVEIS"_s, u"Responsável"_s, u"Código:"_s, u"Sexo:"_s,
                          u"Nome:"_s, u"Nascimento:"_s, u"CPF:"_s, u"RG:"_s, u"Telefone:"_s, u" CEP:"_s,
                          u"Endereço:"_s, u"Bairro:"_s, u"Cidade:"_s, u"UF:"_s, u"Cadastro:"_s, u"Renovação:"_s,
                          u"Avaliação:"_s, u"Troca:"_s, u"Obs:"_s, u"Uniforme:"_s};
    esperadas.sort();
    EXPECT_EQ(legendas, esperadas);
    ASSERT_NE(sexo, nullptr);
    EXPECT_TRUE(sexo->isVisible());
    const QRect r = sexo->geometry(), m = f.rbM->geometry();
    EXPECT_TRUE(r.top() < m.bottom() && m.top() < r.bottom()) << "on the line of the letters";
    EXPECT_LT(r.right(), m.left()) << "before them";
    EXPECT_LT(f.edtCodigo->geometry().right(), r.left()) << "after the code";
    for (const auto &[botao, texto] : {std::pair{f.btNovo, "Novo"}, std::pair{f.btExcluir, "Excluir"},
                                       std::pair{f.btSalvar, "Salvar"}, std::pair{f.btFechar, "Fechar"},
                                       std::pair{f.btMais, "..."}})
        EXPECT_EQ(botao->text(), QString::fromLatin1(texto));
}

// "Excluir" on the student's form: refused while a sale, a quote or a title
// names the student (the form kept as it was), done without them (the row
// gone, the form cleared, the focus on the responsible); a blank code does
// nothing and a code of nobody says so.
TEST_P(CadcliScreenTest, StudentDeletedOrRefusedOnTheForm)
{
    Session &s = db();
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CONV) VALUES (21, 1, 'COM VENDA', 0), (22, 1, 'COM ORCAMENTO', 0), "
              "(23, 1, 'COM TITULO', 0), (24, 1, 'SEM NADA', 0)"_s);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI) VALUES (1, 1, 21, 1)"_s);
    s.command(u"INSERT INTO T_ORC (CDCLI, EMPCLI, DATA) VALUES (22, 1, '2026-02-01 00:00:00')"_s);
    s.command(u"INSERT INTO T_REC (CODCLI, EMPCLI, VALTIT, STATIT, VENTIT) VALUES (23, 1, 10, 'A', '2026-04-25 00:00:00')"_s);
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    const struct
    {
        const char *codigo;
        const char *mensagem; // nullptr: none
        bool apagado;
    } casos[] = {{"21", "Você não pode excluir este cliente!", false},
                 {"22", "Você não pode excluir este cliente!", false},
                 {"23", "Você não pode excluir este cliente!", false},
                 {"", nullptr, false},
                 {"99", "Cliente não encontrado!", false},
                 {"24", "Cliente Excluído com Sucesso!", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        f.LimparTela();
        f.edtCodigo->setText(QString::fromLatin1(c.codigo));
        if (*c.codigo && QByteArray(c.codigo) != "99")
            f.edtCodigoExit();
        const QString nome = f.edtDecli->text();
        f.btExcluir->setFocus();
        const int antes = caixas.texts().size();
        if (c.mensagem)
            caixas.answer(u"OK"_s);
        f.btExcluir->click();
        ASSERT_EQ(caixas.texts().size(), antes + (c.mensagem ? 1 : 0));
        if (c.mensagem)
            EXPECT_EQ(caixas.texts().last(), QString::fromUtf8(c.mensagem));
        if (*c.codigo)
            EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = ?"_s, {QString::fromLatin1(c.codigo).toInt()}),
                      c.apagado || QByteArray(c.codigo) == "99" ? 0 : 1);
        if (c.apagado) {
            EXPECT_EQ(f.edtCodigo->text(), QString()) << "the form is cleared";
            EXPECT_EQ(f.edtDecli->text(), QString());
            EXPECT_TRUE(f.edtConvenio->hasFocus());
        } else {
            EXPECT_EQ(f.edtCodigo->text(), QString::fromLatin1(c.codigo)) << "the form is kept";
            EXPECT_EQ(f.edtDecli->text(), nome);
            EXPECT_TRUE(f.btExcluir->hasFocus()) << "the focus stays";
        }
    }
}

// The student's form is 346 pixels high without its extra data and 480
// with them; "..." shows and hides them.
TEST_P(CadcliScreenTest, StudentFormHeightFollowsTheExtraData)
{
    registers::TF_CadAluno f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_FALSE(f.pnlDados->isVisible());
    EXPECT_EQ(f.height(), 346);
    f.btMais->click();
    EXPECT_TRUE(f.pnlDados->isVisible());
    EXPECT_TRUE(f.mostrar);
    EXPECT_EQ(f.height(), 480);
    f.btMais->click();
    EXPECT_FALSE(f.pnlDados->isVisible());
    EXPECT_EQ(f.height(), 346);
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
    // The register with the main address in Parintins's Centro (city 41,
    // district 81), the codes taken as the boxes are left.
    std::unique_ptr<registers::Tf_cadcli> abrirNoCentroDeParintins()
    {
        auto f = abrir();
        f->editDe(u"ESTCLI"_s)->setText(u"AM"_s);
        f->editDe(u"CIDCLI"_s)->setText(u"PARINTINS"_s);
        f->editDe(u"BAICLI"_s)->setText(u"CENTRO"_s);
        EXPECT_TRUE(f->dbbaiExit());
        EXPECT_EQ(f->codcidcli(), 41);
        EXPECT_EQ(f->codbaicli(), 81);
        return f;
    }
    // A page of the card and its postal code, street, district and city.
    struct Pagina
    {
        int indice;
        const char *cep, *endereco, *bairro, *cidade;
    };
    // The register open on the page, its address "RUA ANTIGA", "BAIRRO
    // ANTIGO", "BELEM": what a lookup that finds nothing leaves.
    std::unique_ptr<registers::Tf_cadcli> abrirComEnderecoAntigo(const Pagina &p)
    {
        auto f = abrir();
        f->PageControl1->setCurrentIndex(p.indice);
        f->editDe(QString::fromLatin1(p.endereco))->setText(u"RUA ANTIGA"_s);
        f->editDe(QString::fromLatin1(p.bairro))->setText(u"BAIRRO ANTIGO"_s);
        f->editDe(QString::fromLatin1(p.cidade))->setText(u"BELEM"_s);
        return f;
    }
    // The registry's answer for Loja Exemplo, of Curitiba.
    static QByteArray lojaExemplo(const char *email = "contato@exemplo.com.br", const char *complemento = "")
    {
        return "{\"nome\":\"Loja Exemplo Ltda\",\"fantasia\":\"Exemplo\",\"logradouro\":\"Rua XV\",\"numero\":\"1000\","
               "\"bairro\":\"Centro\",\"municipio\":\"Curitiba\",\"uf\":\"PR\",\"cep\":\"80.010-000\",\"email\":\""
               + QByteArray(email) + "\",\"complemento\":\"" + QByteArray(complemento)
               + "\",\"telefone\":\"(41) 3333-4444\"}";
    }
    // The stored customer 7 made a company and its CNPJ looked up.
    static void consultarCnpjDoCliente(registers::Tf_cadcli &f)
    {
        digitar(f.DBEdit1, u"7"_s);
        f.cbTipoCli->setCurrentIndex(1);
        f.cbTipoCliExit();
        digitar(f.edtCPF_CNPJ, u"11222333000181"_s);
        f.btnConsultarCNPJ->click();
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
                          Caso{"the local table lacks it, another customer has it: nothing changes", "69060000",
                               "RUA ANTIGA", "BAIRRO ANTIGO", "CIDADE", "PA"},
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
        if (QByteArray(c.cep) == "69010060")
            EXPECT_EQ(f->codcidcli(), linhas(u"SELECT autocod FROM t_cid WHERE ibge = 1302603"_s))
                << "the service's city gives the customer's city code";
    }
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'Manaus' AND ibge = 1302603"_s), 1)
        << "the service's city is registered";
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a failed lookup says nothing";
}

// A city taken from the local table or from another customer brings its own
// city code, the one t_cid holds for it, in place of the code of the city
// the form had, and the district the code of that city's district; a city
// or district t_cid and t_bai do not hold leaves no code, never the old one.
TEST_P(CadcliLookupTest, TheDatabasesCityBringsItsOwnCode)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (41, 'PARINTINS', 'AM'), (42, 'MANAUS', 'AM'), "
                 "(43, 'MANAUS', 'PA')"_s);
    db().command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (80, 42, 'PRACA 14'), (81, 41, 'CENTRO'), "
                 "(82, 43, 'ALEIXO')"_s);
    db().command(u"INSERT INTO T_CEP (CEP, ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, UF) VALUES "
                 "('69100000', 'RUA DA ORLA', '', 'CENTRO', 'ITACOATIARA', 'AM', 'AM'), "
                 "('69060001', 'RUA DO ALEIXO', '', 'ALEIXO', 'MANAUS', 'AM', 'AM')"_s);
    struct Caso
    {
        const char *regra;
        const char *cep;
        const char *cidade, *bairro;
        int cidadeEsperada, bairroEsperado;
        bool semTabela = false; // T_CEP cannot be read: another customer answers
    };
    for (const Caso &c : {Caso{"the local table's city and district", "69020000", "MANAUS", "PRACA 14", 42, 80},
                          Caso{"the local table's city, a district of another state's city", "69060001", "MANAUS",
                               "ALEIXO", 42, 0},
                          Caso{"a city t_cid does not hold", "69100000", "ITACOATIARA", "CENTRO", 0, 0},
                          Caso{"another customer's city, a district of another state's city", "69060000", "MANAUS",
                               "ALEIXO", 42, 0, true}}) {
        SCOPED_TRACE(c.regra);
        if (c.semTabela)
            db().command(u"DROP TABLE T_CEP"_s);
        auto f = abrirNoCentroDeParintins();
        digitar(f->DBEdit35, QString::fromLatin1(c.cep));
        f->sbConsultaCEP->click();
        EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), QString::fromLatin1(c.cidade));
        EXPECT_EQ(f->editDe(u"BAICLI"_s)->text(), QString::fromLatin1(c.bairro));
        EXPECT_EQ(f->codcidcli(), c.cidadeEsperada);
        EXPECT_EQ(f->codbaicli(), c.bairroEsperado);
    }
    EXPECT_EQ(cep.requestCount(), 4) << "the service was asked first each time";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The service's address brings the code of the district it registered,
// not the district code the form had.
TEST_P(CadcliLookupTest, TheServicesDistrictBringsItsOwnCode)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (41, 'PARINTINS', 'AM')"_s);
    db().command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (81, 41, 'CENTRO')"_s);
    auto f = abrirNoCentroDeParintins();
    digitar(f->DBEdit35, u"69010060"_s);
    f->sbConsultaCEP->click();
    EXPECT_EQ(f->editDe(u"BAICLI"_s)->text(), u"CENTRO"_s);
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s);
    EXPECT_EQ(f->codbaicli(), linhas(u"SELECT b.autocod FROM t_bai b JOIN t_cid c ON c.autocod = b.codcid "
                                     "WHERE c.ibge = 1302603 AND UPPER(b.debai) = 'CENTRO'"_s))
        << "Manaus's Centro, not Parintins's";
    EXPECT_NE(f->codbaicli(), 81);
    EXPECT_GT(f->codbaicli(), 0) << "the district registered for the code";
}

// A local postal-code table that cannot be read (an older database without
// it) sends the lookups on to the customers that have the code: the main
// and the delivery address take the street before the comma, the district,
// city and state of that customer; a code no customer has changes nothing.
TEST_P(CadcliLookupTest, AnUnreadablePostalCodeTableFallsBackOnTheCustomers)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, CEPCLI) VALUES "
                 "(21, 1, 'OUTRO', 'TRAVESSA DA SEDE, 9', 'CENTRO', 'PARINTINS', 'AM', '69020000')"_s);
    db().command(u"DROP TABLE T_CEP"_s);
    auto f = abrir();
    digitar(f->DBEdit35, u"69060000"_s);
    f->sbConsultaCEP->click();
    EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"RUA DO VIZINHO"_s);
    EXPECT_EQ(f->editDe(u"BAICLI"_s)->text(), u"ALEIXO"_s);
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s);
    EXPECT_EQ(f->editDe(u"ESTCLI"_s)->text(), u"AM"_s);

    f->PageControl1->setCurrentIndex(1);
    digitar(f->editDe(u"CEPENT"_s), u"69020000"_s);
    EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), u"TRAVESSA DA SEDE"_s);
    EXPECT_EQ(f->editDe(u"BAIENT"_s)->text(), u"CENTRO"_s);
    EXPECT_EQ(f->editDe(u"CIDENT"_s)->text(), u"PARINTINS"_s);
    EXPECT_EQ(f->editDe(u"ESTENT"_s)->text(), u"AM"_s);
    digitar(f->editDe(u"CEPENT"_s), u"69999999"_s);
    EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), u"TRAVESSA DA SEDE"_s) << "a code nobody has changes nothing";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The state, city and district that the main lookup registers for a code go
// in together: when the district cannot be written, the city and state
// written before it are undone, the error reaches the user and the address
// typed stays.
TEST_P(CadcliLookupTest, ARegistrationThatFailsHalfWayLeavesNoCityBehind)
{
    auto f = abrir();
    f->editDe(u"ENDCLI"_s)->setText(u"RUA ANTIGA"_s);
    f->editDe(u"CIDCLI"_s)->setText(u"CIDADE"_s);
    const int estados = linhas(u"SELECT COUNT(*) FROM t_uf"_s);
    ASSERT_EQ(linhas(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'Manaus'"_s), 0);
    db().command(u"DROP TABLE T_BAI"_s);
    digitar(f->DBEdit35, u"69010060"_s);
    EXPECT_THROW(f->sbConsultaCEP->click(), DbError);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'Manaus'"_s), 0)
        << "the city of a registration that failed is undone";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_uf"_s), estados);
    EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"RUA ANTIGA"_s);
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"CIDADE"_s);
    EXPECT_EQ(cep.requestCount(), 1);
}

TEST_P(CadcliLookupTest, DeliveryCodeLookedUpOnlyWhenAsked)
{
    auto f = abrir();
    EXPECT_EQ(f->ChkCepEnt->text(), u"Checa CEP"_s);
    EXPECT_EQ(f->ChkCepCob->text(), u"Checa CEP"_s);
    f->PageControl1->setCurrentIndex(1);
    const int cidade = f->codcidcli();
    digitar(f->editDe(u"CEPENT"_s), u"69000000"_s);
    EXPECT_EQ(cep.requestCount(), 0) << "the city-wide code is never looked up";
    digitar(f->editDe(u"CEPENT"_s), u"69010060"_s);
    EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), u"RUA HENRIQUE MARTINS"_s) << "a new customer's code is looked up";
    EXPECT_EQ(f->editDe(u"CIDENT"_s)->text(), u"MANAUS"_s);
    EXPECT_EQ(f->codcidcli(), cidade) << "the delivery city is registered, not kept as the customer's";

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

// Leaving the delivery or the billing postal code, every branch on both
// pages: a new card's code or a checked "Checa CEP" is looked up; the
// city-wide code, an existing customer's code left unchecked and a code
// only another customer has change nothing.
TEST_P(CadcliLookupTest, EachPagesCodeIsLookedUpOnlyWhenItsRulesSay)
{
    struct Pagina
    {
        int indice;
        const char *cep, *endereco, *cidade;
        QCheckBox *registers::Tf_cadcli::*checa;
    };
    struct Caso
    {
        const char *regra;
        bool clienteGravado, checado;
        const char *cep;
        bool consultado;
        const char *endereco, *cidade;
    };
    for (const Pagina &p : {Pagina{1, "CEPENT", "ENDENT", "CIDENT", &registers::Tf_cadcli::ChkCepEnt},
                            Pagina{2, "CEPCOB", "ENDCOB", "CIDCOB", &registers::Tf_cadcli::ChkCepCob}}) {
        for (const Caso &c :
             {Caso{"a new card's code", false, false, "69010060", true, "RUA HENRIQUE MARTINS", "MANAUS"},
              Caso{"the city-wide code, though checked", false, true, "69000000", false, "RUA ANTIGA", "BELEM"},
              Caso{"a registered customer's code unchecked", true, false, "69010060", false, "RUA ANTIGA", "BELEM"},
              Caso{"a registered customer's code checked", true, true, "69020000", true, "AVENIDA SETE LADO PAR",
                   "MANAUS"},
              Caso{"a code only another customer has", false, false, "69060000", true, "RUA ANTIGA", "BELEM"}}) {
            SCOPED_TRACE(std::string(p.cep) + ": " + c.regra);
            auto f = abrir();
            if (c.clienteGravado)
                digitar(f->DBEdit1, u"7"_s);
            f->PageControl1->setCurrentIndex(p.indice);
            ((*f).*(p.checa))->setChecked(c.checado);
            f->editDe(QString::fromLatin1(p.endereco))->setText(u"RUA ANTIGA"_s);
            f->editDe(QString::fromLatin1(p.cidade))->setText(u"BELEM"_s);
            const int antes = cep.requestCount();
            digitar(f->editDe(QString::fromLatin1(p.cep)), QString::fromLatin1(c.cep));
            EXPECT_EQ(cep.requestCount() - antes, c.consultado ? 1 : 0);
            EXPECT_EQ(f->editDe(QString::fromLatin1(p.endereco))->text(), QString::fromLatin1(c.endereco));
            EXPECT_EQ(f->editDe(QString::fromLatin1(p.cidade))->text(), QString::fromLatin1(c.cidade));
        }
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

TEST_P(CadcliLookupTest, CompanyByItsCnpj)
{
    cnpj.enqueue(StandInResponse::json(200, lojaExemplo("contato@exemplo.com.br", "SALA 2")));
    auto f = abrir();
    digitar(f->edtCPF_CNPJ, u"52998224725"_s);
    caixas.answer(u"OK"_s);
    f->btnConsultarCNPJ->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não é possível buscar informações de pessoas físicas!"_s});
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
    // Every field the registry fills: the texts in upper case, the area code
    // and phone as they come, the complement left out.
    for (const auto &[campo, valor] : {std::pair{"DECLI", "LOJA EXEMPLO LTDA"}, std::pair{"FANTCLI", "EXEMPLO"},
                                      std::pair{"ENDCLI", "RUA XV"}, std::pair{"NUMCLI", "1000"},
                                      std::pair{"BAICLI", "CENTRO"}, std::pair{"CIDCLI", "CURITIBA"},
                                      std::pair{"ESTCLI", "PR"}, std::pair{"CEPCLI", "80010000"},
                                      std::pair{"EMAILCLI", "contato@exemplo.com.br"}, std::pair{"DDDCLI", "41"},
                                      std::pair{"FONECLI", "33334444"}}) {
        SCOPED_TRACE(campo);
        EXPECT_EQ(f->editDe(QString::fromLatin1(campo))->text(), QString::fromLatin1(valor));
    }
    for (QLineEdit *e : f->findChildren<QLineEdit *>())
        EXPECT_NE(e->text(), u"SALA 2"_s) << e->objectName().toStdString();
}

// A looked-up address of a registered customer is saved whole: the texts
// and the codes of the city and district the lookup brought, each lookup's
// own (Manaus's Praca 14, then Parintins's Centro), not the codes the card
// had when it was loaded.
TEST_P(CadcliLookupTest, ALookedUpAddressIsSavedWithItsCodes)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (41, 'PARINTINS', 'AM'), (42, 'MANAUS', 'AM')"_s);
    db().command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (80, 42, 'PRACA 14'), (81, 41, 'CENTRO'), "
                 "(85, 42, 'CENTRO')"_s);
    db().command(u"INSERT INTO T_CEP (CEP, ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, UF) VALUES "
                 "('69151000', 'RUA DA SEDE', 'FUNDOS', 'CENTRO', 'PARINTINS', 'AM', 'AM')"_s);
    struct Caso
    {
        const char *cep;
        const char *endereco, *bairro, *cidade;
        int cidadeEsperada, bairroEsperado;
    };
    for (const Caso &c : {Caso{"69020000", "AVENIDA SETE LADO PAR", "PRACA 14", "MANAUS", 42, 80},
                          Caso{"69151000", "RUA DA SEDE FUNDOS", "CENTRO", "PARINTINS", 41, 81}}) {
        SCOPED_TRACE(c.cep);
        db().command(u"UPDATE T_CLI SET CIDCLI = 'MANAUS', BAICLI = 'CENTRO', CODCIDCLI = 42, CODBAICLI = 85 "
                     "WHERE CDCLI = 7"_s);
        auto f = abrir();
        digitar(f->DBEdit1, u"7"_s);
        ASSERT_EQ(f->codcidcli(), 42);
        ASSERT_EQ(f->codbaicli(), 85);
        digitar(f->DBEdit35, QString::fromLatin1(c.cep));
        f->sbConsultaCEP->click();
        EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Edicao);
        salvarSemCopiar(*f);
        ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
        QSqlQuery q = db().exec(u"SELECT endcli, baicli, cidcli, estcli, cepcli, codcidcli, codbaicli FROM t_cli "
                                "WHERE cdcli = 7"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.endereco));
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(c.bairro));
        EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(c.cidade));
        EXPECT_EQ(q.value(3).toString(), u"AM"_s);
        EXPECT_EQ(q.value(4).toString(), QString::fromLatin1(c.cep));
        EXPECT_EQ(q.value(5).toInt(), c.cidadeEsperada);
        EXPECT_EQ(q.value(6).toInt(), c.bairroEsperado);
    }
}

// The registry's mail goes into the card in upper case; its edit shows it in
// lower case, as every mail, and the save keeps the registry's text until
// the user types another one, which is saved as typed.
TEST_P(CadcliLookupTest, TheRegistrysMailIsSavedInUpperCaseThoughShownInLowerCase)
{
    cnpj.enqueue(StandInResponse::json(200, lojaExemplo("Contato@Exemplo.com.br", "")));
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (44, 'CURITIBA', 'PR')"_s);
    db().command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (84, 44, 'CENTRO')"_s);
    auto f = abrir();
    consultarCnpjDoCliente(*f);
    ASSERT_EQ(cnpj.requestCount(), 1);
    EXPECT_EQ(f->editDe(u"EMAILCLI"_s)->text(), u"contato@exemplo.com.br"_s);
    EXPECT_EQ(f->cliente().field(u"EMAILCLI").toString(), u"CONTATO@EXEMPLO.COM.BR"_s);
    salvarSemCopiar(*f);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT emailcli FROM t_cli WHERE cdcli = 7"_s).toString(), u"CONTATO@EXEMPLO.COM.BR"_s);
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 7"_s).toString(), u"LOJA EXEMPLO LTDA"_s);

    digitar(f->DBEdit1, u"7"_s);
    EXPECT_EQ(f->editDe(u"EMAILCLI"_s)->text(), u"contato@exemplo.com.br"_s) << "the stored mail, shown in lower case";
    digitar(f->editDe(u"EMAILCLI"_s), u"Vendas@Exemplo.com.br"_s);
    salvarSemCopiar(*f);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT emailcli FROM t_cli WHERE cdcli = 7"_s).toString(), u"vendas@exemplo.com.br"_s);
}

// A registry that cannot answer (refused, an error status) reaches the user
// with its reason; the card keeps what it had.
TEST_P(CadcliLookupTest, ARegistryFailureKeepsTheCard)
{
    struct Caso
    {
        const char *regra;
        int status;
        const char *trecho;
    };
    for (const Caso &c : {Caso{"an error status", 503, "503"}, Caso{"a service that is away", 0, ""}}) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        if (c.status)
            cnpj.enqueue(StandInResponse::json(c.status, "{\"erro\":\"fora do ar\"}"));
        else
            contexto.rotinas = shell::TDMRotinas(u"https://127.0.0.1:1/v1/cnpj/"_s, TestPki::instance().caFile());
        auto f = abrir();
        f->cbTipoCli->setCurrentIndex(1);
        f->cbTipoCliExit();
        digitar(f->DBEdit2, u"NOME DIGITADO"_s);
        f->editDe(u"CIDCLI"_s)->setText(u"PARINTINS"_s);
        f->editDe(u"EMAILCLI"_s)->setText(u"loja@parintins.com.br"_s);
        digitar(f->edtCPF_CNPJ, u"11222333000181"_s);
        const QString fantasia = f->editDe(u"FANTCLI"_s)->text();
        caixas.answer(u"OK"_s);
        f->btnConsultarCNPJ->click();
        ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(caixas.texts().constFirst().contains(QString::fromLatin1(c.trecho)))
            << caixas.texts().constFirst().toStdString();
        EXPECT_FALSE(caixas.texts().constFirst().trimmed().isEmpty()) << "the reason is told";
        EXPECT_EQ(f->DBEdit2->text(), u"NOME DIGITADO"_s);
        EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"PARINTINS"_s);
        EXPECT_EQ(f->editDe(u"EMAILCLI"_s)->text(), u"loja@parintins.com.br"_s);
        EXPECT_EQ(f->editDe(u"FANTCLI"_s)->text(), fantasia);
        EXPECT_TRUE(f->editDe(u"ENDCLI"_s)->text().isEmpty());
    }
}

// The service's answer whose municipality code does not read as a number is
// a failed lookup: the local table answers, and neither the city nor the
// district of that answer is registered.
TEST_P(CadcliLookupTest, AnAnswerWithoutAMunicipalityCodeFallsBackOnTheDatabase)
{
    const char *resposta = R"({"cep":"69020-000","logradouro":"Rua Errada","complemento":"","bairro":"Flores",
        "localidade":"Presidente Figueiredo","uf":"AM","ibge":"%1"})";
    for (const char *ibge : {"", "13O3536"}) {
        SCOPED_TRACE(ibge);
        auto f = abrir();
        cep.enqueue(StandInResponse::json(200, QString::fromLatin1(resposta).arg(QString::fromLatin1(ibge)).toUtf8()));
        digitar(f->DBEdit35, u"69020000"_s);
        f->sbConsultaCEP->click();
        EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"AVENIDA SETE LADO PAR"_s);
        EXPECT_EQ(f->editDe(u"BAICLI"_s)->text(), u"PRACA 14"_s);
        EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s);

        f->PageControl1->setCurrentIndex(1);
        cep.enqueue(StandInResponse::json(200, QString::fromLatin1(resposta).arg(QString::fromLatin1(ibge)).toUtf8()));
        digitar(f->editDe(u"CEPENT"_s), u"69020000"_s);
        EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), u"AVENIDA SETE LADO PAR"_s);
        EXPECT_EQ(f->editDe(u"CIDENT"_s)->text(), u"MANAUS"_s);
    }
    EXPECT_EQ(cep.requestCount(), 4);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cid WHERE UPPER(decid) = 'PRESIDENTE FIGUEIREDO'"_s), 0);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai WHERE UPPER(debai) = 'FLORES'"_s), 0);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The registry's city and district bring their own codes, those t_cid and
// t_bai hold for them (0 where they hold none), not the codes of the city
// the form had before.
TEST_P(CadcliLookupTest, TheRegistrysCityBringsItsOwnCode)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (41, 'PARINTINS', 'AM'), (44, 'CURITIBA', 'PR')"_s);
    db().command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (81, 41, 'CENTRO'), (84, 44, 'CENTRO')"_s);
    const char *resposta =
        "{\"nome\":\"Loja Exemplo Ltda\",\"fantasia\":\"Exemplo\",\"logradouro\":\"Rua XV\",\"numero\":\"1000\","
        "\"bairro\":\"%1\",\"municipio\":\"%2\",\"uf\":\"%3\",\"cep\":\"80.010-000\","
        "\"email\":\"contato@exemplo.com.br\",\"complemento\":\"\",\"telefone\":\"(41) 3333-4444\"}";
    struct Caso
    {
        const char *regra;
        const char *bairro, *cidade, *uf;
        int cidadeEsperada, bairroEsperado;
    };
    for (const Caso &c : {Caso{"a city and district the tables hold", "Centro", "Curitiba", "PR", 44, 84},
                          Caso{"a district the city lacks", "Batel", "Curitiba", "PR", 44, 0},
                          Caso{"a city the tables lack", "Centro", "Londrina", "PR", 0, 0}}) {
        SCOPED_TRACE(c.regra);
        cnpj.enqueue(StandInResponse::json(
            200, QString::fromLatin1(resposta).arg(QString::fromLatin1(c.bairro), QString::fromLatin1(c.cidade),
                                                  QString::fromLatin1(c.uf)).toUtf8()));
        auto f = abrirNoCentroDeParintins();
        f->cbTipoCli->setCurrentIndex(1);
        f->cbTipoCliExit();
        digitar(f->edtCPF_CNPJ, u"11222333000181"_s);
        f->btnConsultarCNPJ->click();
        EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), QString::fromLatin1(c.cidade).toUpper());
        EXPECT_EQ(f->codcidcli(), c.cidadeEsperada);
        EXPECT_EQ(f->codbaicli(), c.bairroEsperado);
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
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

// The company-registry button on a stored supplier replaces no field the
// user's rights lock: without the right to change the name and document the
// name stays (and is saved) as it was, the other fields take the registry's;
// with the right the name is the registry's too.
TEST_P(CadcliLookupTest, SupplierRegistryLookupKeepsWhatItsRightLocks)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, FANT, CNPJ_CPFFOR, INSC_RGFOR, ATIVOFOR) VALUES "
                 "(31, 1, 'ATACADO NORTE', 'NORTE', '11222333000181', '0412345678', 'S')"_s);
    const QString cadastrado = u"ATACADO NORTE"_s, doRegistro = u"Loja Exemplo Ltda"_s;
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "right granted" : "right withheld");
        if (direito)
            contexto.habilitados << u"CadastrodeFornecedoresAlterarnomeecpfcnpj1"_s;
        else
            contexto.habilitados.remove(u"CadastrodeFornecedoresAlterarnomeecpfcnpj1"_s);
        db().command(u"UPDATE t_for SET defor = 'ATACADO NORTE', fant = 'NORTE' WHERE cdfor = 31"_s);
        registers::TF_CadFor f(contexto);
        f.show();
        QApplication::setActiveWindow(&f);
        carregarFornecedor(f, u"31"_s);
        ASSERT_FALSE(f.novo());
        ASSERT_EQ(f.DBEdit140->text(), cadastrado);
        ASSERT_EQ(f.DBEdit140->isEnabled(), direito);
        cnpj.enqueue(StandInResponse::json(
            200, "{\"nome\":\"Loja Exemplo Ltda\",\"fantasia\":\"Exemplo\",\"logradouro\":\"Rua XV\","
                 "\"numero\":\"1000\",\"bairro\":\"Centro\",\"municipio\":\"Curitiba\",\"uf\":\"PR\","
                 "\"cep\":\"80.010-000\",\"email\":\"contato@exemplo.com.br\",\"complemento\":\"\","
                 "\"telefone\":\"(41) 3333-4444\"}"));
        caixas.clear();
        f.btnConsultarCNPJ->click();
        ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(f.DBEdit140->text(), direito ? doRegistro : cadastrado);
        EXPECT_EQ(f.DBEdit139->text(), u"11.222.333/0001-81"_s);
        EXPECT_EQ(f.DBEdit149->text(), u"0412345678"_s);
        EXPECT_EQ(f.editDe(u"FANT"_s)->text(), u"Exemplo"_s) << "an open field takes the registry's";
        EXPECT_EQ(f.cbCidade->currentText(), u"CURITIBA"_s);
        f.BitBtn2->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT defor FROM t_for WHERE cdfor = 31"_s).toString().trimmed(),
                  direito ? doRegistro : cadastrado);
        EXPECT_EQ(db().scalar(u"SELECT fant FROM t_for WHERE cdfor = 31"_s).toString().trimmed(), u"Exemplo"_s);
    }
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
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"CNPJ não foi informado, deseja continuar sem o CNPJ ?"_s})
        << "only the missing document is asked; no message confirms the save";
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

// A delivery or billing postal code typed with its hyphen is the same code:
// the city-wide one is never looked up, and the local table, or the
// customers when that table cannot be read, know it as they know its
// digits.
TEST_P(CadcliLookupTest, APagesCodeTypedWithItsHyphenIsTheSameCode)
{
    struct Caso
    {
        const char *regra;
        const char *cep;
        bool consultado, semTabela;
        const char *endereco, *bairro, *cidade;
    };
    const Caso casos[] = {
        {"the city-wide code", "69000-000", false, false, "RUA ANTIGA", "BAIRRO ANTIGO", "BELEM"},
        {"a code of the local table", "69020-000", true, false, "AVENIDA SETE LADO PAR", "PRACA 14", "MANAUS"},
        {"a code no one knows", "69999-999", true, false, "RUA ANTIGA", "BAIRRO ANTIGO", "BELEM"},
        {"another customer's code, the table unreadable", "69060-000", true, true, "RUA DO VIZINHO", "ALEIXO",
         "MANAUS"},
    };
    for (const Caso &c : casos) {
        if (c.semTabela)
            db().command(u"DROP TABLE T_CEP"_s);
        for (const Pagina &p : {Pagina{1, "CEPENT", "ENDENT", "BAIENT", "CIDENT"},
                                Pagina{2, "CEPCOB", "ENDCOB", "BAICOB", "CIDCOB"}}) {
            SCOPED_TRACE(std::string(p.cep) + ": " + c.regra);
            auto f = abrirComEnderecoAntigo(p);
            const int antes = cep.requestCount();
            digitar(f->editDe(QString::fromLatin1(p.cep)), QString::fromLatin1(c.cep));
            EXPECT_EQ(cep.requestCount() - antes, c.consultado ? 1 : 0);
            if (c.consultado)
                EXPECT_EQ(cep.lastRequest().path, "/ws/" + QByteArray(c.cep).replace("-", "") + "/json/");
            EXPECT_EQ(f->editDe(QString::fromLatin1(p.endereco))->text(), QString::fromLatin1(c.endereco));
            EXPECT_EQ(f->editDe(QString::fromLatin1(p.bairro))->text(), QString::fromLatin1(c.bairro));
            EXPECT_EQ(f->editDe(QString::fromLatin1(p.cidade))->text(), QString::fromLatin1(c.cidade));
            EXPECT_EQ(f->editDe(QString::fromLatin1(p.cep))->text(), QString::fromLatin1(c.cep))
                << "the code stays as typed";
        }
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The delivery district left after a lookup that moved the delivery city is
// checked in the new city: Manaus's Praca 14 is known there, and a district
// Manaus lacks opens the district register for Manaus, not for the city the
// page had before.
TEST_P(CadcliLookupTest, TheDeliveryDistrictIsCheckedInTheLookedUpCity)
{
    db().command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (13, 'AM', 'AMAZONAS')"_s);
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (41, 'PARINTINS', 'AM'), (42, 'MANAUS', 'AM')"_s);
    db().command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (80, 42, 'PRACA 14'), (81, 41, 'CENTRO'), "
                 "(83, 41, 'PALMARES')"_s);
    struct Caso
    {
        const char *regra;
        const char *bairro; // typed over the looked-up one; empty: left as it came
        const char *cadastro; // the city the district register opens for; empty: it does not open
    };
    for (const Caso &c : {Caso{"the looked-up district", "", ""},
                          Caso{"a district of the city the page had", "PALMARES", "42"}}) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        auto f = abrir();
        f->PageControl1->setCurrentIndex(1);
        digitar(f->editDe(u"ESTENT"_s), u"AM"_s);
        digitar(f->editDe(u"CIDENT"_s), u"PARINTINS"_s);
        digitar(f->editDe(u"BAIENT"_s), u"CENTRO"_s);
        ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        digitar(f->editDe(u"CEPENT"_s), u"69020000"_s);
        ASSERT_EQ(f->editDe(u"CIDENT"_s)->text(), u"MANAUS"_s);
        ASSERT_EQ(f->editDe(u"BAIENT"_s)->text(), u"PRACA 14"_s);
        QString aberto;
        if (*c.cadastro) {
            modais.expect([&](QWidget *w) {
                if (auto *d = qobject_cast<registers::Tf_cadbai *>(w))
                    aberto = d->codcid + u' ' + d->edtBairro->text();
                w->close();
            });
            caixas.answer(u"OK"_s);
        }
        if (*c.bairro) {
            digitar(f->editDe(u"BAIENT"_s), QString::fromLatin1(c.bairro));
        } else {
            f->editDe(u"BAIENT"_s)->setFocus();
            QTest::keyClick(f->editDe(u"BAIENT"_s), Qt::Key_Return);
        }
        if (*c.cadastro) {
            EXPECT_EQ(caixas.texts(), QStringList{u"Bairro não Cadastrado!!!"_s});
            EXPECT_EQ(aberto, QString::fromLatin1(c.cadastro) + u' ' + QString::fromLatin1(c.bairro));
        } else {
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        }
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Nothing to look up looks nothing up: an empty postal code under the main
// button, an empty document (the mask alone) under the CNPJ button, for a
// person and for a company. A person's document is refused in the plain
// box, a company's invalid CNPJ with the validator's own words; neither
// asks the registry nor changes the card.
TEST_P(CadcliLookupTest, NothingToLookUpLooksNothingUp)
{
    auto f = abrir();
    for (const auto &[campo, valor] : {std::pair{"ENDCLI", "RUA ANTIGA"}, std::pair{"BAICLI", "BAIRRO ANTIGO"},
                                      std::pair{"CIDCLI", "CIDADE"}, std::pair{"ESTCLI", "PA"}})
        f->editDe(QString::fromLatin1(campo))->setText(QString::fromLatin1(valor));
    f->DBEdit35->clear();
    f->sbConsultaCEP->click();
    EXPECT_EQ(cep.requestCount(), 0);
    EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"RUA ANTIGA"_s);
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"CIDADE"_s);
    EXPECT_EQ(f->editDe(u"ESTCLI"_s)->text(), u"PA"_s);

    struct Caso
    {
        const char *regra;
        int tipo; // index of cbTipoCli: 0 "F", 1 "J"
        const char *documento;
        QString mensagem; // empty: no box
        DialogRequest::Kind caixa;
    };
    const Caso casos[] = {
        {"a person's empty document", 0, "", {}, DialogRequest::Kind::Mensagem},
        {"a company's empty document", 1, "", {}, DialogRequest::Kind::Mensagem},
        {"a person's document", 0, "52998224725", u"Não é possível buscar informações de pessoas físicas!"_s,
         DialogRequest::Kind::Informacao},
        {"a company's invalid CNPJ", 1, "11222333000182", Validador::ValidarCNPJ(u"11222333000182"_s),
         DialogRequest::Kind::Mensagem},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        f->cbTipoCli->setCurrentIndex(c.tipo);
        f->cbTipoCliExit();
        f->edtCPF_CNPJ->clear();
        if (*c.documento)
            digitar(f->edtCPF_CNPJ, QString::fromLatin1(c.documento));
        digitar(f->DBEdit2, u"NOME DIGITADO"_s);
        if (!c.mensagem.isEmpty())
            caixas.answer(u"OK"_s);
        f->btnConsultarCNPJ->click();
        EXPECT_EQ(cnpj.requestCount(), 0);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        } else {
            ASSERT_FALSE(c.mensagem.trimmed().isEmpty());
            EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
            ASSERT_FALSE(caixas.shown().isEmpty());
            EXPECT_EQ(caixas.last().kind, c.caixa);
        }
        EXPECT_EQ(f->DBEdit2->text(), u"NOME DIGITADO"_s);
        EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"RUA ANTIGA"_s);
    }
}

// The registry's accented texts reach the card and the table whole, in upper
// case: the legal and trade names, street, district and city keep their
// accents on both engines.
TEST_P(CadcliLookupTest, TheRegistrysAccentsAreKeptWhole)
{
    cnpj.enqueue(StandInResponse::json(
        200, QString::fromUtf8(
                 "{\"nome\":\"Açaí do Pará Comércio Ltda\",\"fantasia\":\"Açaí Já\",\"logradouro\":\"Avenida São João\","
                 "\"numero\":\"12-A\",\"bairro\":\"Nossa Senhora Aparecida\",\"municipio\":\"São Gabriel da Cachoeira\","
                 "\"uf\":\"am\",\"cep\":\"69750-000\",\"email\":\"Vendas@AcaiJa.com.br\",\"complemento\":\"Térreo\","
                 "\"telefone\":\"(97) 3471-1234\"}")
                 .toUtf8()));
    auto f = abrir();
    consultarCnpjDoCliente(*f);
    ASSERT_EQ(cnpj.requestCount(), 1);
    EXPECT_TRUE(cnpj.lastRequest().path.endsWith("/11222333000181"));
    salvarSemCopiar(*f);
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT decli, fantcli, endcli, numcli, baicli, cidcli, estcli, cepcli, emailcli, dddcli, "
                            "fonecli, compcli FROM t_cli WHERE cdcli = 7"_s);
    ASSERT_TRUE(q.next());
    const QStringList esperado{u"AÇAÍ DO PARÁ COMÉRCIO LTDA"_s, u"AÇAÍ JÁ"_s, u"AVENIDA SÃO JOÃO"_s, u"12-A"_s,
                               u"NOSSA SENHORA APARECIDA"_s, u"SÃO GABRIEL DA CACHOEIRA"_s, u"AM"_s, u"69750000"_s,
                               u"VENDAS@ACAIJA.COM.BR"_s, u"97"_s, u"34711234"_s};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(q.value(i).toString().trimmed(), esperado.at(i)) << i;
    EXPECT_NE(q.value(11).toString().trimmed().toUpper(), u"TÉRREO"_s) << "the complement is not used";
}

// On the cities the program ships, in capitals, the service's "Manaus" is
// the shipped MANAUS: the lookups of the main and the delivery address
// register no second Manaus, nor a second Centro, and the customer takes the
// shipped city's code and its district's.
TEST_P(CadcliLookupTest, TheServicesCityIsTheShippedOne)
{
    DadosIniciais::CadastrosDaLoja::EstadosECidades(db());
    const int manaus = linhas(u"SELECT autocod FROM t_cid WHERE decid = 'MANAUS' AND uf = 'AM'"_s);
    ASSERT_GT(manaus, 0);
    db().command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (80, ?, 'CENTRO')"_s, {manaus});
    const int cidades = linhas(u"SELECT COUNT(*) FROM t_cid"_s), estados = linhas(u"SELECT COUNT(*) FROM t_uf"_s);
    auto f = abrir();
    digitar(f->DBEdit35, u"69010060"_s);
    f->sbConsultaCEP->click();
    EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"RUA HENRIQUE MARTINS"_s);
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s);
    EXPECT_EQ(f->editDe(u"BAICLI"_s)->text(), u"CENTRO"_s);
    EXPECT_EQ(f->codcidcli(), manaus);
    EXPECT_EQ(f->codbaicli(), 80);

    f->PageControl1->setCurrentIndex(1);
    digitar(f->editDe(u"CEPENT"_s), u"69010060"_s);
    EXPECT_EQ(f->editDe(u"CIDENT"_s)->text(), u"MANAUS"_s);
    EXPECT_EQ(cep.requestCount(), 2);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cid"_s), cidades) << "no city added";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_uf"_s), estados);
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_bai"_s), 1) << "no district added";
    EXPECT_EQ(linhas(u"SELECT ibge FROM t_cid WHERE autocod = ?"_s, {manaus}), 1302603);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The lookups change nothing the rights lock on a stored company: without
// the right to names and documents the registry leaves the name and the
// trade name, without the main data the name; the rest of its record comes
// in, and the save keeps what was locked. A billing street the main data
// lock keeps its address whole on leaving the billing postal code.
TEST_P(CadcliLookupTest, TheLookupsChangeNothingTheRightsLock)
{
    db().command(u"UPDATE T_CLI SET TIPOCLI = 'J', CNPJ_CPFCLI = '11222333000181', ENDCOB = 'RUA DA COBRANCA', "
                 "CIDCOB = 'BELEM' WHERE CDCLI = 7"_s);
    struct Caso
    {
        const char *regra;
        bool principais, nome;
        const char *decli, *fantcli;
        bool cobrancaAberta;
    };
    const Caso casos[] = {
        {"every right granted", true, true, "LOJA EXEMPLO LTDA", "EXEMPLO", true},
        {"name and documents withheld", true, false, "ANA PAULA", "ANA", true},
        {"main data withheld", false, true, "ANA PAULA", "EXEMPLO", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"UPDATE T_CLI SET DECLI = 'ANA PAULA', FANTCLI = 'ANA', ENDCLI = 'RUA B' WHERE CDCLI = 7"_s);
        contexto.habilitados.clear();
        if (c.principais)
            contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s;
        if (c.nome)
            contexto.habilitados << u"CadastrodeClientesAlterarnomeecpfcnpj1"_s;
        cnpj.enqueue(StandInResponse::json(200, lojaExemplo()));
        {
            auto f = abrir();
            digitar(f->DBEdit1, u"7"_s);
            ASSERT_EQ(f->edtCPF_CNPJ->text(), u"11.222.333/0001-81"_s);
            const int antes = cnpj.requestCount();
            f->btnConsultarCNPJ->click();
            ASSERT_EQ(cnpj.requestCount(), antes + 1);
            EXPECT_EQ(f->DBEdit2->text(), QString::fromLatin1(c.decli));
            EXPECT_EQ(f->DBEdit44->text(), QString::fromLatin1(c.fantcli));
            EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"RUA XV"_s);
            EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"CURITIBA"_s);
            salvarSemCopiar(*f);
            ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
            caixas.clear();
            QSqlQuery q = db().exec(u"SELECT decli, fantcli, endcli FROM t_cli WHERE cdcli = 7"_s);
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.decli));
            EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(c.fantcli));
            EXPECT_EQ(q.value(2).toString(), u"RUA XV"_s);
        }
        {
            auto f = abrir();
            digitar(f->DBEdit1, u"7"_s);
            f->PageControl1->setCurrentIndex(2);
            f->ChkCepCob->setChecked(true);
            const int antes = cep.requestCount();
            digitar(f->editDe(u"CEPCOB"_s), u"69020000"_s);
            EXPECT_EQ(cep.requestCount() - antes, c.cobrancaAberta ? 1 : 0);
            EXPECT_EQ(f->editDe(u"ENDCOB"_s)->text(),
                      c.cobrancaAberta ? u"AVENIDA SETE LADO PAR"_s : u"RUA DA COBRANCA"_s);
            EXPECT_EQ(f->editDe(u"CIDCOB"_s)->text(), c.cobrancaAberta ? u"MANAUS"_s : u"BELEM"_s);
        }
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A second lookup starts from an empty record: an answer whose fields are
// empty but the legal name writes the other ten fields empty, none of them
// left from the company looked up before.
TEST_P(CadcliLookupTest, EachRegistryAnswerIsCopiedAloneAndWhole)
{
    cnpj.enqueue(StandInResponse::json(200, lojaExemplo()));
    cnpj.enqueue(StandInResponse::json(
        200, "{\"nome\":\"Outra Loja\",\"fantasia\":\"\",\"logradouro\":\"\",\"numero\":\"\",\"bairro\":\"\","
             "\"municipio\":\"\",\"uf\":\"\",\"cep\":\"\",\"email\":\"\",\"complemento\":\"\",\"telefone\":\"\"}"));
    auto f = abrir();
    consultarCnpjDoCliente(*f);
    ASSERT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"CURITIBA"_s);
    f->btnConsultarCNPJ->click();
    ASSERT_EQ(cnpj.requestCount(), 2);
    EXPECT_EQ(f->DBEdit2->text(), u"OUTRA LOJA"_s);
    for (const char *campo : {"FANTCLI", "ENDCLI", "NUMCLI", "BAICLI", "CIDCLI", "ESTCLI", "CEPCLI", "EMAILCLI", "DDDCLI",
                              "FONECLI"}) {
        SCOPED_TRACE(campo);
        EXPECT_EQ(f->editDe(QString::fromLatin1(campo))->text(), QString());
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A code the local table keeps with its hyphen, as an order's delivery
// address writes it, is the code typed without it: the main, delivery and
// billing lookups find its address, and so do they among the customers
// when the table cannot be read and a customer keeps the code hyphenated.
TEST_P(CadcliLookupTest, ACodeKeptWithItsHyphenIsFoundByItsDigits)
{
    sales::pedidos::RegistrarCepDaEntrega(
        db(), sales::pedidos::EnderecoDoPedido{u"COMPRADOR"_s, u"RUA DO PORTO"_s, {}, u"EDUCANDOS"_s, u"69070-000"_s,
                                               u"MANAUS"_s, u"AM"_s, u"PERTO DO RIO"_s});
    ASSERT_EQ(linhas(u"SELECT COUNT(*) FROM t_cep WHERE cep = '69070-000'"_s), 1);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, CEPCLI) VALUES "
                 "(22, 1, 'ANTIGO', 'TRAVESSA DO LAGO, 3', 'CENTRO', 'PARINTINS', 'AM', '69151-000')"_s);
    struct Caso
    {
        const char *regra;
        const char *cep;
        bool semTabela;
        const char *endereco, *bairro, *cidade;
    };
    const Caso casos[] = {
        {"the local table's hyphenated code", "69070000", false, "RUA DO PORTO PERTO DO RIO", "EDUCANDOS", "MANAUS"},
        {"a customer's hyphenated code, the table unreadable", "69151000", true, "TRAVESSA DO LAGO", "CENTRO",
         "PARINTINS"},
    };
    for (const Caso &c : casos) {
        if (c.semTabela)
            db().command(u"DROP TABLE T_CEP"_s);
        for (const Pagina &p : {Pagina{0, "CEPCLI", "ENDCLI", "BAICLI", "CIDCLI"},
                                Pagina{1, "CEPENT", "ENDENT", "BAIENT", "CIDENT"},
                                Pagina{2, "CEPCOB", "ENDCOB", "BAICOB", "CIDCOB"}}) {
            SCOPED_TRACE(std::string(p.cep) + ": " + c.regra);
            auto f = abrirComEnderecoAntigo(p);
            const int antes = cep.requestCount();
            if (p.indice == 0) {
                digitar(f->DBEdit35, QString::fromLatin1(c.cep));
                f->sbConsultaCEP->click();
            } else {
                digitar(f->editDe(QString::fromLatin1(p.cep)), QString::fromLatin1(c.cep));
            }
            EXPECT_EQ(cep.requestCount() - antes, 1) << "the service is asked first";
            EXPECT_EQ(f->editDe(QString::fromLatin1(p.endereco))->text(), QString::fromLatin1(c.endereco));
            EXPECT_EQ(f->editDe(QString::fromLatin1(p.bairro))->text(), QString::fromLatin1(c.bairro));
            EXPECT_EQ(f->editDe(QString::fromLatin1(p.cidade))->text(), QString::fromLatin1(c.cidade));
        }
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A lookup on a card just saved puts it back in edit: the address of the
// main code, of the delivery code left with "Checa CEP" ticked, and the
// registry's company, none of them typed over, are kept by the next save.
TEST_P(CadcliLookupTest, ALookupOnASavedCardIsKeptByTheNextSave)
{
    db().command(u"UPDATE T_CLI SET CEPCLI = '69020000', ENDENT = 'RUA DA ENTREGA', BAIENT = 'ALEIXO', "
                 "CIDENT = 'PARINTINS', ESTENT = 'AM', CEPENT = '69020000', ENDCOB = 'RUA DA COBRANCA', "
                 "BAICOB = 'FLORES', CIDCOB = 'PARINTINS', ESTCOB = 'AM', CEPCOB = '69060000' WHERE CDCLI = 7"_s);
    struct Caso
    {
        const char *regra;
        const char *coluna, *esperado;
    };
    for (const Caso &c : {Caso{"the main code's button", "ENDCLI", "AVENIDA SETE LADO PAR"},
                          Caso{"the delivery code left with \"Checa CEP\"", "ENDENT", "AVENIDA SETE LADO PAR"},
                          Caso{"the registry's company", "DECLI", "LOJA EXEMPLO LTDA"}}) {
        SCOPED_TRACE(c.regra);
        const bool registro = QByteArray(c.coluna) == "DECLI";
        if (registro) {
            db().command(u"UPDATE T_CLI SET TIPOCLI = 'J', CNPJ_CPFCLI = '11222333000181' WHERE CDCLI = 7"_s);
            cnpj.enqueue(StandInResponse::json(200, lojaExemplo()));
        }
        caixas.clear();
        auto f = abrir();
        digitar(f->DBEdit1, u"7"_s);
        f->BitBtn2->click();
        ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
        if (registro) {
            f->btnConsultarCNPJ->click();
        } else if (QByteArray(c.coluna) == "ENDENT") {
            f->PageControl1->setCurrentIndex(1);
            f->ChkCepEnt->setFocus();
            QTest::keyClick(f->ChkCepEnt, Qt::Key_Space);
            ASSERT_TRUE(f->ChkCepEnt->isChecked());
            f->editDe(u"CEPENT"_s)->setFocus();
            f->editDe(u"ENDENT"_s)->setFocus();
        } else {
            f->sbConsultaCEP->click();
        }
        EXPECT_EQ(f->editDe(QString::fromLatin1(c.coluna))->text(), QString::fromLatin1(c.esperado));
        EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Edicao);
        f->BitBtn2->click();
        EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Consulta) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT %1 FROM t_cli WHERE cdcli = 7"_s.arg(QString::fromLatin1(c.coluna))).toString(),
                  QString::fromLatin1(c.esperado));
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    }
}

VX_DB_TEST_SUITE(CadcliLookupTest);

} // namespace
} // namespace vx::test
