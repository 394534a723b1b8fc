// The payables screens driven by keys and clicks on the offscreen platform.

#include "tests/finance/ScreenFixture.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Renderer.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/BaixaEmLoteDeTitulos.h"
#include "finance/forms/ConfirmacaoDoLote.h"
#include "finance/forms/ConsultaDeBaixas.h"
#include "finance/forms/LancamentoDeTitulo.h"
#include "finance/forms/TF_ConsRazaoCta.h"
#include "finance/forms/TF_ConsRelPagar.h"
#include "finance/forms/TF_ConsRelRecPag.h"
#include "finance/forms/TF_RelBco.h"
#include "finance/forms/TF_Unificacoes.h"
#include "finance/forms/Tf_transferirCarteira.h"
#include "finance/forms/Tf_Recibo.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QImage>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class PayablesScreensTest : public FinanceScreenTest
{
protected:
    void SetUp() override
    {
        FinanceScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        cadastrosDePagar();
        db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
        db().command(u"UPDATE T_BCO SET CONTA = '12345'"_s);
    }

    static void sair(QWidget *w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Tab);
    }

    // The payables batch opened, the titles due from `ini` to `fin` (as
    // typed, ddMMyyyy) listed, `linhas` rows found and the first
    // `marcados` of them marked by Space in the grid.
    void listarLote(finance::forms::TF_BaixaLotePag *&f, std::unique_ptr<QWidget> &dono, const QString &ini,
                    const QString &fin, int linhas, int marcados)
    {
        f = abrir<finance::forms::TF_BaixaLotePag>(u"TF_BaixaLotePag"_s, dono);
        ASSERT_NE(f, nullptr);
        digitar(f->ini, ini);
        digitar(f->fin, fin);
        f->BitBtn1->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), linhas);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, 0);
        for (int i = 0; i < marcados; ++i)
            QTest::keyClick(f->DBGrid1, Qt::Key_Space);
    }

    int aPagar(const char *cdtit, const char *valor, QDate ventit, int cdfor = 50, const char *jurdia = "0.5",
               const char *mulven = "2")
    {
        return procedures::sql::insert(
                   db(), u"T_PAG"_s,
                   {{u"CDEMP"_s, 1}, {u"CDTIT"_s, QString::fromLatin1(cdtit)}, {u"SEQTIT"_s, u"1/1"_s},
                    {u"CDFOR"_s, cdfor}, {u"EMPFOR"_s, 1}, {u"VALTIT"_s, reais(valor).toVariant()},
                    {u"VENTIT"_s, procedures::sql::bind(QVariant(ventit.startOfDay()))},
                    {u"JURDIA"_s, reais(jurdia).toVariant()}, {u"MULVEN"_s, reais(mulven).toVariant()},
                    {u"PCTIT"_s, 0}, {u"STATIT"_s, u"A"_s}, {u"CODRED"_s, 300}, {u"CDPOR"_s, u"341"_s},
                    {u"DTREG"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 1).startOfDay()))}},
                   u"AUTOCOD"_s)
            .toInt();
    }
};

// A bar code another title carries is offered for editing: "Não" leaves
// the new entry as typed, "Sim" loads that title, locks its number and
// instalment and puts the focus on the issue date; saving changes it.
TEST_P(PayablesScreensTest, ABarCodeAlreadyOnATitleOffersThatTitleForEditing)
{
    const int existente = aPagar("000555", "80", QDate(2024, 4, 10));
    db().command(u"UPDATE T_PAG SET BARCODE = '23790000000000080001234567890123456789012345' WHERE AUTOCOD = ?"_s,
                 {existente});
    QWidget *tela = contexto.telas.criar(u"Tf_IncPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::Tf_IncPagar *>(tela);
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    caixas.answer(u"Não"_s);
    digitar(f->DBEdit14, u"23790000000000080001234567890123456789012345"_s);
    sair(f->DBEdit14);
    EXPECT_EQ(caixas.texts(), QStringList{u"Já existe um título com este código de barras, gostaria de editá-lo?"_s});
    EXPECT_TRUE(f->DBEdit2->text().isEmpty()) << "the new entry stays as typed";

    caixas.clear();
    caixas.answer(u"Sim"_s);
    digitar(f->DBEdit14, u"23790000000000080001234567890123456789012345"_s);
    sair(f->DBEdit14);
    ASSERT_EQ(caixas.texts(), QStringList{u"Já existe um título com este código de barras, gostaria de editá-lo?"_s});
    EXPECT_EQ(f->DBEdit2->text(), u"000555"_s);
    EXPECT_TRUE(f->DBEdit2->isReadOnly());
    EXPECT_EQ(f->DBEdit6->text(), u"80,00"_s);
    EXPECT_EQ(f->st_for->text(), u"ACME DISTRIBUIDORA"_s);
    EXPECT_EQ(f->focusWidget(), f->EdtDtReg);
}

TEST_P(PayablesScreensTest, AnEntryTypedByKeysAndARunOfInstalments)
{
    QWidget *tela = contexto.telas.criar(u"Tf_IncPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr) << "registered under its form name";
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::Tf_IncPagar *>(tela);
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->DBEdit1->text(), u"1"_s);

    // Without the supplier the save says so and points at the box.
    digitar(f->DBEdit2, u"nf123"_s);
    digitar(f->DBEdit3, u"1/1"_s);
    sair(f->DBEdit3);
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Você precisa informar o fornecedor do Título!"_s});
    EXPECT_TRUE(f->BitBtn1->isEnabled());

    digitar(f->DBEdit4, u"50"_s);
    sair(f->DBEdit4);
    EXPECT_EQ(f->st_for->text(), u"ACME DISTRIBUIDORA"_s);
    EXPECT_EQ(f->DBEdit13->text(), u"300"_s) << "the supplier's account";
    EXPECT_EQ(f->st_conta->text(), u"FORNECEDORES"_s);
    EXPECT_EQ(f->DBEdit8->text(), u"1,50"_s);
    EXPECT_EQ(f->DBEdit9->text(), u"10,00"_s);
    digitar(f->DBEdit6, u"1234.56"_s); // "." typed becomes ","
    EXPECT_EQ(f->DBEdit6->text(), u"1234,56"_s);
    digitar(f->DBEdit7, u"10042024"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Título Gravado com Sucesso!"_s}) << "the save is told";
    EXPECT_EQ(rows(u"SELECT CDTIT, SEQTIT, CDFOR, VALTIT, JURDIA, MULVEN, CODRED, STATIT, USUSTA, EMPFOR FROM T_PAG"_s),
              QStringList{u"NF123|1/1|50|1234.56|1.50|10.00|300|A|ANA|1"_s});
    EXPECT_TRUE(f->DBEdit2->text().isEmpty()) << "a new blank title";

    // The same number, instalment and supplier again: offered for editing.
    digitar(f->DBEdit4, u"50"_s);
    sair(f->DBEdit4);
    digitar(f->DBEdit2, u"NF123"_s);
    digitar(f->DBEdit3, u"1/1"_s);
    caixas.answer(u"Não"_s);
    sair(f->DBEdit3);
    EXPECT_EQ(caixas.texts().last(), u"Este Título já existe, deseja edita-lo?"_s);
    EXPECT_FALSE(f->editando());

    // Three instalments every 30 days, in one go.
    digitar(f->DBEdit2, u"BOL9"_s);
    digitar(f->DBEdit4, u"51"_s);
    sair(f->DBEdit4);
    digitar(f->DBEdit6, u"80"_s);
    digitar(f->DBEdit7, u"15012025"_s);
    QStringList perguntas;
    f->pergunta = [&perguntas](const QString &, const QString &rotulo, const QString &) -> std::optional<QString> {
        perguntas << rotulo;
        return rotulo == u"Quantidade de parcelas"_s ? u"03"_s : u"30"_s;
    };
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(perguntas, (QStringList{u"Quantidade de parcelas"_s, u"Quantidade de dias"_s}));
    EXPECT_EQ(caixas.texts(), QStringList{u"Títulos Gerados com Sucesso!"_s});
    EXPECT_EQ(rows(u"SELECT SEQTIT, VENTIT, CDFOR FROM T_PAG WHERE CDTIT = 'BOL9' ORDER BY AUTOCOD"_s),
              (QStringList{u"1/03|2025-01-15 00:00:00|51"_s, u"2/03|2025-02-14 00:00:00|51"_s,
                           u"3/03|2025-03-16 00:00:00|51"_s}));
}

// The two names open one entry screen, each side with its own caption,
// buttons and boxes, the payable one above the other windows.
TEST_P(PayablesScreensTest, EachNameOpensItsOwnSideOfTheEntry)
{
    struct Caso
    {
        QString classe, titulo, contas, rotuloDoBotaoDoLote;
        bool noTopo;
        QStringList tem, naoTem;
    };
    const Caso casos[] = {
        {u"Tf_IncPagar"_s, u"Lançamentos de Contas a Pagar"_s, u"Plano de Contas"_s, u"Inclusão em Lote"_s, true,
         {u"EdtDtReg"_s, u"st_for"_s, u"forn"_s, u"SpeedButton4"_s}, {u"st_cli"_s, u"DBEdit19"_s, u"RadioButton1"_s}},
        {u"TF_IncReceber"_s, u"Lançamento de Contas a Receber"_s, u"Contas"_s, u"Inclusão em Lote"_s, false,
         {u"st_cli"_s, u"DBEdit19"_s, u"edtDescNoBoleto"_s, u"RadioButton1"_s}, {u"EdtDtReg"_s, u"st_for"_s, u"forn"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe.toStdString());
        std::unique_ptr<QWidget> tela(contexto.telas.criar(c.classe, contexto, nullptr));
        auto *f = qobject_cast<finance::forms::LancamentoDeTitulo *>(tela.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), c.classe);
        EXPECT_TRUE(f->inherits(("vx::finance::forms::" + c.classe.toStdString()).c_str()))
            << "its class goes by the name it opens by";
        EXPECT_EQ(f->windowTitle(), c.titulo);
        EXPECT_EQ(f->BitBtn4->text(), c.contas);
        EXPECT_EQ(f->BitBtn3->toolTip(), c.rotuloDoBotaoDoLote);
        EXPECT_EQ(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.noTopo);
        for (const QString &nome : c.tem)
            EXPECT_NE(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        for (const QString &nome : c.naoTem)
            EXPECT_EQ(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        EXPECT_TRUE(f->setProperty("Tag", 1)) << "the edit mode is a declared property";
        EXPECT_EQ(f->Tag, 1);
    }
}

TEST_P(PayablesScreensTest, ABatchOnAFixedDayAsksOnlyTheCountAndACancelledQuestionWritesNothing)
{
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"Tf_IncPagar"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::Tf_IncPagar *>(tela.get());
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    digitar(f->DBEdit2, u"BOL7"_s);
    digitar(f->DBEdit4, u"51"_s);
    sair(f->DBEdit4);
    digitar(f->DBEdit6, u"80"_s);
    digitar(f->DBEdit7, u"10042024"_s);
    QStringList perguntas, respostas;
    f->pergunta = [&](const QString &, const QString &rotulo, const QString &) -> std::optional<QString> {
        perguntas << rotulo;
        return respostas.isEmpty() ? std::nullopt : std::optional<QString>(respostas.takeFirst());
    };
    struct Caso
    {
        const char *regra;
        bool diaFixo;
        QStringList respostas, perguntas;
    };
    for (const Caso &c : {Caso{"the count cancelled", false, {}, {u"Quantidade de parcelas"_s}},
                          Caso{"the interval cancelled", false, {u"3"_s},
                               {u"Quantidade de parcelas"_s, u"Quantidade de dias"_s}},
                          Caso{"on a fixed day the interval is not asked", true, {}, {u"Quantidade de parcelas"_s}}}) {
        f->CheckBox1->setChecked(c.diaFixo);
        perguntas.clear();
        respostas = c.respostas;
        caixas.clear();
        f->BitBtn3->click();
        EXPECT_EQ(perguntas, c.perguntas) << c.regra;
        EXPECT_TRUE(caixas.texts().isEmpty()) << c.regra;
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_PAG WHERE CDTIT = 'BOL7'"_s), QStringList{u"0"_s}) << c.regra;
    }
    respostas = {u"3"_s};
    perguntas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(perguntas, QStringList{u"Quantidade de parcelas"_s});
    EXPECT_EQ(caixas.texts().last(), u"Títulos Gerados com Sucesso!"_s);
    EXPECT_EQ(rows(u"SELECT SEQTIT, VENTIT FROM T_PAG WHERE CDTIT = 'BOL7' ORDER BY AUTOCOD"_s),
              (QStringList{u"1/3|2024-04-10 00:00:00"_s, u"2/3|2024-05-10 00:00:00"_s, u"3/3|2024-06-10 00:00:00"_s}));
}

TEST_P(PayablesScreensTest, TheSettlementDayIsTodayAndTypedOverOnlyWithTheRightToSettleEarlierOnBothSides)
{
    const int titulo = aPagar("000300", "100", QDate(2024, 3, 25));
    const QString hoje = contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    struct Caso
    {
        QString tela;
        const char *caixa;
        bool direito;
    };
    for (const Caso &c : {Caso{u"TF_BaixaPagar"_s, "EdtDataCalc", false}, Caso{u"TF_BaixaPagar"_s, "EdtDataCalc", true},
                          Caso{u"TF_BaixaRec"_s, "baixa", false}, Caso{u"TF_BaixaRec"_s, "baixa", true}}) {
        const std::string nome = c.tela.toStdString() + (c.direito ? " with the right" : " without the right");
        if (c.direito)
            contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
        else
            contexto.habilitados.remove(u"FinanceiroBaixarcomdataretroativa1"_s);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(c.tela, contexto, nullptr));
        ASSERT_NE(tela, nullptr) << nome;
        tela->setProperty("cod", titulo);
        tela->setProperty("cdemp", 1);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get())) << nome;
        auto *dia = tela->findChild<QLineEdit *>(QString::fromLatin1(c.caixa));
        ASSERT_NE(dia, nullptr) << nome;
        EXPECT_EQ(dia->isReadOnly(), !c.direito) << nome;
        EXPECT_EQ(dia->text(), hoje) << nome;
    }
}

// The two names open one settlement screen, each side with its own caption,
// buttons, labels and boxes, the payable one above the other windows.
TEST_P(PayablesScreensTest, EachNameOpensItsOwnSideOfTheSettlement)
{
    struct Caso
    {
        QString classe, titulo, baixar, fechar, rotulos;
        bool noTopo;
        QStringList tem, naoTem;
    };
    const Caso casos[] = {
        {u"TF_BaixaPagar"_s, u"Baixa Contas a Pagar"_s, u"&Baixar"_s, u"BitBtn4=&Fechar"_s, u"Valor Total|Valor a Pagar"_s,
         true, {u"EdtDataCalc"_s, u"codconta"_s, u"cbst"_s, u"port"_s}, {u"baixa"_s, u"DBEdit14"_s, u"DBGrid1"_s}},
        {u"TF_BaixaRec"_s, u"Baixar Título - Receber"_s, u"Baixar"_s, u"BitBtn2=Cancela"_s, u"PAGO:|TOTAL:"_s, false,
         {u"baixa"_s, u"DBEdit14"_s, u"DBGrid1"_s, u"ImpRec"_s}, {u"EdtDataCalc"_s, u"codconta"_s, u"cbst"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe.toStdString());
        std::unique_ptr<QWidget> tela(contexto.telas.criar(c.classe, contexto, nullptr));
        auto *f = qobject_cast<finance::forms::BaixaDeTitulo *>(tela.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), c.classe);
        EXPECT_TRUE(f->inherits(("vx::finance::forms::" + c.classe.toStdString()).c_str()))
            << "its class goes by the name it opens by";
        EXPECT_EQ(f->windowTitle(), c.titulo);
        EXPECT_EQ(f->btconf->text(), c.baixar);
        const auto *fechar = f->findChild<QPushButton *>(c.fechar.section(u'=', 0, 0));
        ASSERT_NE(fechar, nullptr);
        EXPECT_EQ(fechar->objectName() + u'=' + fechar->text(), c.fechar);
        QStringList rotulos;
        for (const QLabel *l : f->findChildren<QLabel *>())
            if (c.rotulos.split(u'|').contains(l->text()))
                rotulos << l->text();
        rotulos.sort();
        EXPECT_EQ(rotulos.join(u'|'), c.rotulos);
        EXPECT_EQ(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.noTopo);
        for (const QString &nome : c.tem)
            EXPECT_NE(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        for (const QString &nome : c.naoTem)
            EXPECT_EQ(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
    }
}

// "Cancelar" of the payables query (with its right) refuses a title
// cancelled or paid before, each with its own message, and "Itens NFE" says
// when the title's invoice number names no entry invoice; the settled and cancelled titles are listed only
// with their boxes ticked.
TEST_P(PayablesScreensTest, TheQueryRefusesToCancelAPaidOrCancelledTitleAndTellsAMissingInvoice)
{
    const int pago = aPagar("000130", "100", QDate(2024, 3, 15));
    const int cancelado = aPagar("000131", "40", QDate(2024, 3, 16), 51);
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = VALTIT WHERE AUTOCOD = ?"_s, {pago});
    db().command(u"UPDATE T_PAG SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {cancelado});
    db().command(u"UPDATE T_PAG SET NUMNF = '4711'"_s);
    contexto.habilitados << u"ContasaPagarCancelarConta1"_s;
    QWidget *tela = contexto.telas.criar(u"TF_ConsRelPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRelPagar *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "only open titles by default";
    f->CK_Quitados->setChecked(true);
    f->stCancel->setChecked(true);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    QStringList ditos;
    for (int r = 0; r < 2; ++r) {
        f->DBGrid1->setCurrentCell(r, 2);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn9->click();
        ditos << caixas.texts();
    }
    ditos.sort();
    EXPECT_EQ(ditos, (QStringList{u"Título já Cancelado!"_s, u"Título já Quitado não pode ser cancelado!"_s}))
        << "one message per row, no cancel dialog";
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_PAG ORDER BY AUTOCOD"_s), (QStringList{u"Q"_s, u"C"_s}));
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->itnfe->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não encontrei os itens desta Nota!"_s});
}

// A click on the "Fornecedor" or "Despesa" label runs the query of the
// active page, as "OK" does.
TEST_P(PayablesScreensTest, AClickOnTheSupplierOrAccountLabelRunsTheQuery)
{
    aPagar("000123", "100", QDate(2024, 3, 15));
    QWidget *tela = contexto.telas.criar(u"TF_ConsRelPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRelPagar *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 0) << "no query before one is asked for";
    QTest::mouseClick(f->rotuloFornecedor, Qt::LeftButton);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->princ->text(), u"100,00"_s);
    db().command(u"DELETE FROM T_PAG"_s);
    QTest::mouseClick(f->rotuloDespesa, Qt::LeftButton);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
}

TEST_P(PayablesScreensTest, TheQueryListsTotalsSettlesAndDeletes)
{
    const int atrasado = aPagar("000123", "100", QDate(2024, 3, 15));
    const int semJuros = aPagar("000124", "40", QDate(2024, 3, 28), 51, "0", "0");
    contexto.habilitados << u"BaixadeContasPagar1"_s << u"InclusodeContasaPagar1"_s;
    QWidget *tela = contexto.telas.criar(u"TF_ConsRelPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRelPagar *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(0, 19)->text(), u"107,00"_s) << "10 days × 0,50 + fine 2,00";
    EXPECT_EQ(f->princ->text(), u"140,00"_s);
    EXPECT_EQ(f->saldo->text(), u"147,00"_s);

    // The Delete key takes the row out of the list only.
    f->DBGrid1->setCurrentCell(1, 2);
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->saldo->text(), u"107,00"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), 2);

    // Enter settles the current title through its screen.
    int telas = 0;
    f->mostrarTela = [&](QDialog &d) {
        ++telas;
        auto *baixa = qobject_cast<finance::forms::TF_BaixaPagar *>(&d);
        ASSERT_NE(baixa, nullptr);
        baixa->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(baixa));
        baixa->activateWindow();
        EXPECT_EQ(baixa->windowTitle(), u"ACME DISTRIBUIDORA"_s);
        EXPECT_EQ(baixa->total->text(), u"107,00"_s);
        EXPECT_EQ(baixa->DBEdit5->text(), u"5,00"_s);
        digitar(baixa->valorBaixa, u"107,01"_s);
        caixas.answer(u"OK"_s);
        sair(baixa->valorBaixa);
        ASSERT_FALSE(caixas.texts().isEmpty());
        EXPECT_EQ(caixas.texts().last(), u"Valor informado maior o normal corrigido!"_s);
        digitar(baixa->valorBaixa, u"60"_s);
        sair(baixa->valorBaixa);
        EXPECT_EQ(baixa->cbst->currentText(), u"ABERTO"_s);
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        caixas.answer(u"Sim"_s); // Incluir no livro caixa?
        caixas.answer(u"Não"_s); // receipt
        baixa->btconf->click();
    };
    f->DBGrid1->setCurrentCell(0, 2);
    caixas.clear();
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(telas, 1);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {atrasado}), QStringList{u"A|60.00"_s});
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"300|53.00"_s, u"310|5.00"_s, u"311|2.00"_s}));
    ASSERT_EQ(f->DBGrid1->rowCount(), 2) << "the query ran again";
    EXPECT_EQ(f->DBGrid1->item(0, 19)->text(), u"47,00"_s);

    // "Excluir" needs the right and refuses a title with payments.
    f->DBGrid1->setCurrentCell(0, 2);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn4->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"Contas a Pagar - Cancelamento"_s));
    contexto.habilitados << u"ContasaPagarCancelarConta1"_s;
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Título com pagamentos não pode ser excluído!"_s);
    f->DBGrid1->setCurrentCell(1, 2);
    caixas.answer(u"Sim"_s);
    f->BitBtn4->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG WHERE AUTOCOD = ?"_s, {semJuros}), 0);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);

    // The account page needs both dates; the analytic list prints.
    f->BitBtn6->setEnabled(true);
    f->BitBtn6->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_TRUE(TextoDoPdf(caixas.opened().first()).contains(u"ACME DISTRIBUIDORA"_s));
    f->fin->clear();
    caixas.answer(u"OK"_s);
    f->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(caixas.texts().last(), u"É necessário informar a data inicial e data final para a pesquisa!"_s);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
}

TEST_P(PayablesScreensTest, ColumnsTypedOverInTheQueryStayInTheListAndItsPrintout)
{
    const int titulo = aPagar("000123", "100", QDate(2024, 3, 15));
    aPagar("000124", "40", QDate(2024, 3, 28), 51, "0", "0");
    contexto.habilitados << u"BaixadeContasPagar1"_s;
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_ConsRelPagar"_s, contexto, nullptr));
    ASSERT_NE(tela, nullptr);
    auto *f = qobject_cast<finance::forms::TF_ConsRelPagar *>(tela.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    int baixas = 0;
    f->mostrarTela = [&](QDialog &) { ++baixas; };
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    ASSERT_EQ(f->DBGrid1->item(0, 19)->text(), u"107,00"_s);

    auto digitarNaCelula = [&](int coluna, const QString &texto) {
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, coluna);
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        const QList<QLineEdit *> editores = f->DBGrid1->viewport()->findChildren<QLineEdit *>();
        ASSERT_FALSE(editores.isEmpty()) << "column " << coluna << " is typed over";
        QLineEdit *editor = editores.last();
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    // The paid amount typed over: balance and totals follow, the title keeps its own.
    digitarNaCelula(17, u"30"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 17)->text(), u"30,00"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 19)->text(), u"77,00"_s) << "70,00 still owed, 5,00 interest and 2,00 fine";
    EXPECT_EQ(f->pago->text(), u"30,00"_s);
    EXPECT_EQ(f->saldo->text(), u"117,00"_s);
    EXPECT_EQ(baixas, 0) << "the Enter ending the typing settles nothing";
    EXPECT_FALSE(f->DBGrid1->item(0, 12)->flags() & Qt::ItemIsEditable) << "the days are the charge rule's own";
    digitarNaCelula(10, u"999"_s);
    digitarNaCelula(20, u"conferido"_s);
    EXPECT_EQ(f->lbobs->text(), u"conferido"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    digitarNaCelula(11, u"abc"_s);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(caixas.texts().last().contains(u"não é um valor válido"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(f->DBGrid1->item(0, 11)->text(), u"0,50"_s) << "the list's value shown again";
    EXPECT_EQ(f->linhas().first().pctit, reais("30"));

    // Taken out of the list, the row takes its typed-over figures along.
    f->DBGrid1->setCurrentCell(1, 2);
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->pago->text(), u"30,00"_s);
    EXPECT_EQ(f->saldo->text(), u"77,00"_s);

    f->cbimpobs->setChecked(true);
    f->BitBtn6->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    const QString pdf = TextoDoPdf(caixas.opened().first());
    for (const QString &t : {u"999"_s, u"conferido"_s, u"77,00"_s})
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
    EXPECT_EQ(rows(u"SELECT PCTIT, CDPOR, JURDIA FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
              QStringList{u"0.00|341|0.50"_s});
}

// "Portador" of the single settlement starts on the carrier the title was
// entered on, as the batch does; one the list lacks leaves its first.
TEST_P(PayablesScreensTest, TheSettlementProposesTheCarrierTheTitleWasEnteredOn)
{
    const struct
    {
        const char *cdpor, *proposto;
    } casos[] = {{"900", "0900 - CARTEIRA"}, {"carteira", "0900 - CARTEIRA"}, {"341", "0341 - ITAU"},
                 {"", "0237 - BRADESCO"}, {"777", "0237 - BRADESCO"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cdpor);
        const int titulo = aPagar("000300", "100", QDate(2024, 3, 25));
        db().command(u"UPDATE T_PAG SET CDPOR = ? WHERE AUTOCOD = ?"_s, {QString::fromLatin1(c.cdpor), titulo});
        std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_BaixaPagar"_s, contexto, nullptr));
        auto *baixa = qobject_cast<finance::forms::TF_BaixaPagar *>(tela.get());
        ASSERT_NE(baixa, nullptr);
        baixa->setProperty("cod", titulo);
        baixa->setProperty("cdemp", 1);
        baixa->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(baixa));
        EXPECT_EQ(baixa->port->currentText(), QString::fromLatin1(c.proposto));
    }
}

// "Multa", "Oficio" and "Outras Desp." of the payable settlement entered
// empty show "0,00" at once; a charge typed there is kept.
TEST_P(PayablesScreensTest, AnEmptyChargeBoxOfThePayableSettlementShowsZeroWhenEntered)
{
    const int titulo = aPagar("000310", "100", QDate(2024, 3, 25));
    for (const char *nome : {"DBEdit4", "DBEdit6", "DBEdit2"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_BaixaPagar"_s, contexto, nullptr));
        auto *baixa = qobject_cast<finance::forms::TF_BaixaPagar *>(tela.get());
        ASSERT_NE(baixa, nullptr);
        baixa->setProperty("cod", titulo);
        baixa->setProperty("cdemp", 1);
        baixa->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(baixa));
        baixa->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(baixa));
        auto *caixa = baixa->findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_NE(caixa, nullptr);
        // Settled on the remark first (leaving "Valor a Pagar" moves the
        // focus to the type list), so that entering the box is all it sees.
        baixa->Edit1->setFocus();
        baixa->Edit1->setFocus();
        ASSERT_EQ(baixa->focusWidget(), baixa->Edit1);
        caixa->clear();
        caixa->setFocus();
        ASSERT_EQ(baixa->focusWidget(), caixa);
        EXPECT_EQ(caixa->text(), u"0,00"_s);
        // A charge typed there stays when the box is entered again.
        caixa->setText(u"3,50"_s);
        baixa->Edit1->setFocus();
        caixa->setFocus();
        EXPECT_EQ(caixa->text(), u"3,50"_s);
    }
}

TEST_P(PayablesScreensTest, TheSupplierReceiptIsSignedByWhomThePayerNamesElseByTheSupplier)
{
    const struct
    {
        std::optional<QString> resposta;
        QString assinante;
    } casos[] = {{u"  Paulo Reis "_s, u"Paulo Reis"_s}, {std::nullopt, u"ACME DISTRIBUIDORA"_s},
                 {u" "_s, u"ACME DISTRIBUIDORA"_s}};
    for (const auto &c : casos) {
        const int titulo = aPagar("000200", "100", QDate(2024, 3, 25));
        std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_BaixaPagar"_s, contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        auto *baixa = qobject_cast<finance::forms::TF_BaixaPagar *>(tela.get());
        baixa->setProperty("cod", titulo);
        baixa->setProperty("cdemp", 1);
        baixa->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(baixa));
        QStringList perguntas;
        baixa->perguntar = [&](const QString &titulo, const QString &rotulo, const QString &) {
            perguntas << titulo + u" / "_s + rotulo;
            return c.resposta;
        };
        digitar(baixa->valorBaixa, u"10"_s);
        sair(baixa->valorBaixa);
        caixas.clear();
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        caixas.answer(u"Não"_s); // Incluir no livro caixa?
        caixas.answer(u"Sim"_s); // receipt
        int recibos = 0;
        modais.expect([&](QWidget *w) {
            auto *r = qobject_cast<finance::forms::Tf_Recibo *>(w);
            ASSERT_NE(r, nullptr);
            ++recibos;
            EXPECT_EQ(r->assinante, c.assinante);
            r->BitBtn1->click();
            r->reject();
        });
        baixa->btconf->click();
        EXPECT_EQ(recibos, 1);
        EXPECT_EQ(caixas.texts().value(2), u"Deseja emitir um recibo para o fornecedor assinar?"_s);
        EXPECT_EQ(perguntas, QStringList{u"Quem irá assinar o recibo / Informe aqui:"_s});
        EXPECT_EQ(rows(u"SELECT RAZAOFOR, ASSINANTE, VALOR FROM T_RECIBO ORDER BY RECNO DESC"_s).value(0),
                  u"ACME DISTRIBUIDORA|%1|10.00"_s.arg(c.assinante));
    }
}

TEST_P(PayablesScreensTest, ABatchMarkedWithSpaceIsPaidTogether)
{
    const int a = aPagar("000123", "100", QDate(2024, 3, 20));
    const int b = aPagar("000124", "50", QDate(2024, 3, 21), 51);
    aPagar("000125", "70", QDate(2024, 3, 22));
    db().command(u"UPDATE T_PAG SET PCTIT = 30 WHERE AUTOCOD = ?"_s, {a});
    std::unique_ptr<QWidget> dono;
    finance::forms::TF_BaixaLotePag *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"21032024"_s, 2, 2));
    EXPECT_EQ(f->marcados->text(), u"2"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_B);
    EXPECT_EQ(f->DBGrid1->currentRow(), 1) << "a letter jumps to the supplier";
    int confirmacoes = 0;
    f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
        ++confirmacoes;
        EXPECT_EQ(d.qtde->text(), u" 2"_s);
        EXPECT_EQ(d.total->text(), u" 120,00"_s) << "each open balance";
        digitar(d.Edit1, u"lote"_s);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"Sim"_s);
        d.BitBtn1->click();
        return d.result() == QDialog::Accepted;
    };
    f->BitBtn4->click();
    EXPECT_EQ(confirmacoes, 1);
    EXPECT_EQ(rows(u"SELECT CODPAG, VALOR, OBS FROM T_PAGB ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|70.00|LOTE"_s.arg(a), u"%1|50.00|LOTE"_s.arg(b)}));
    EXPECT_EQ(rows(u"SELECT NUMDOC, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"P-000123/1/1|70.00"_s, u"P-000124/1/1|50.00"_s}));
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "the list empties";
}

// "Portador" of the batch starts on the carrier the marked titles were
// entered on, typed as its code, its name or both; titles of different
// carriers, or of none the list holds, leave the list's first.
TEST_P(PayablesScreensTest, TheBatchProposesTheCarrierTheTitlesWereEnteredOn)
{
    const struct
    {
        const char *primeiro, *segundo, *proposto;
    } casos[] = {{"900", "900", "CARTEIRA"},       {"CARTEIRA", "900 - CARTEIRA", "CARTEIRA"},
                 {"carteira", "CARTEIRA", "CARTEIRA"}, {"341", "341", "ITAU"},
                 {"900", "341", "BRADESCO"},      {"", "", "BRADESCO"},
                 {"777", "777", "BRADESCO"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.primeiro) + " / " + caso.segundo);
        db().command(u"DELETE FROM T_PAG"_s);
        const int a = aPagar("000123", "100", QDate(2024, 3, 20));
        const int b = aPagar("000124", "50", QDate(2024, 3, 20), 51);
        db().command(u"UPDATE T_PAG SET CDPOR = ? WHERE AUTOCOD = ?"_s, {QString::fromLatin1(caso.primeiro), a});
        db().command(u"UPDATE T_PAG SET CDPOR = ? WHERE AUTOCOD = ?"_s, {QString::fromLatin1(caso.segundo), b});
        std::unique_ptr<QWidget> dono;
        finance::forms::TF_BaixaLotePag *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 2, 2));
        QString proposto;
        f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
            proposto = d.cbpor->currentText();
            return false;
        };
        f->BitBtn4->click();
        EXPECT_EQ(proposto, QString::fromLatin1(caso.proposto));
    }
}

// With no active bearer the batch says so before asking to go on, and
// nothing is paid.
TEST_P(PayablesScreensTest, ABatchWithNoBearerIsRefusedBeforeTheQuestion)
{
    const int a = aPagar("000123", "100", QDate(2024, 3, 20));
    db().command(u"UPDATE T_BCO SET ATIVO = 'N'"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::TF_BaixaLotePag *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 1, 1));
    QStringList ditos;
    f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
        EXPECT_EQ(d.cbpor->count(), 0);
        caixas.clear();
        caixas.answer(u"OK"_s);
        d.BitBtn1->click();
        ditos = caixas.texts();
        return d.result() == QDialog::Accepted;
    };
    f->BitBtn4->click();
    EXPECT_EQ(ditos, QStringList{u"Escolha o portador (cadastre um portador ativo se a lista estiver vazia)."_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB WHERE CODPAG = ?"_s, {a}), 0);
}

// The two names open one batch screen, each side with its caption, columns
// and "Baixar" button; on both the same steps list the titles of two
// companies, mark one, refuse the batch while another company's title is
// listed (NEGABXTITUTRAEMP "S"), and otherwise hand the marked title to the
// side's confirmation, whose cancel keeps the list and its mark.
TEST_P(PayablesScreensTest, EachNameOpensItsOwnSideOfTheBatchAndBothRefuseAnotherCompanysTitle)
{
    const int pagarDaOutra = aPagar("000200", "60", QDate(2024, 3, 20));
    db().command(u"UPDATE T_PAG SET CDEMP = 2 WHERE AUTOCOD = ?"_s, {pagarDaOutra});
    aPagar("000201", "40", QDate(2024, 3, 21));
    titulo(900, 1, "60", QDate(2024, 3, 20), "0", "0", 10, 2);
    titulo(901, 1, "40", QDate(2024, 3, 21));
    struct Caso
    {
        QString classe, titulo, baixar, dica;
        int colunas;
        bool noTopo;
        QStringList tem, naoTem;
        // F2 in a filter box: the register looked up, the code chosen, the
        // label and the name it shows.
        QString cadastro, codigo, rotulo, nome;
    };
    const Caso casos[] = {
        {u"TF_BaixaLotePag"_s, u"Baixa de Contas a Pagar (em lote)"_s, u"BitBtn4"_s,
         u"pressine 2 clicks ou SPACE para marcar/desmarcar..."_s, 6, true, {u"SpeedButton1"_s, u"stfor"_s, u"marcados"_s},
         {u"stcli"_s, u"TotRec"_s, u"btnagrupar"_s, u"dtjuros"_s, u"SpeedButton2"_s}, u"t_for"_s, u"50"_s, u"stfor"_s,
         u"ACME DISTRIBUIDORA"_s},
        {u"TF_BaixaLoteRec"_s, u"Baixa de Contas a Receber (em lote)"_s, u"BitBtn2"_s,
         u"pressine 2 clicks ou ESPAÇO para marcar/desmarcar..."_s, 19, false,
         {u"SpeedButton1"_s, u"SpeedButton2"_s, u"stcli"_s, u"TotRec"_s, u"btnagrupar"_s, u"dtjuros"_s},
         {u"stfor"_s, u"marcados"_s}, u"t_cli"_s, u"10"_s, u"stcli"_s, u"MARIA SOUZA"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe.toStdString());
        std::unique_ptr<QWidget> dono;
        auto *f = abrir<finance::forms::BaixaEmLoteDeTitulos>(c.classe, dono);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), c.classe);
        EXPECT_TRUE(f->inherits(("vx::finance::forms::" + c.classe.toStdString()).c_str()))
            << "its class goes by the name it opens by";
        EXPECT_EQ(f->windowTitle(), c.titulo);
        EXPECT_EQ(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.noTopo);
        EXPECT_EQ(f->DBGrid1->columnCount(), c.colunas);
        EXPECT_EQ(f->DBGrid1->toolTip(), c.dica);
        for (const QString &nome : c.tem)
            EXPECT_NE(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        for (const QString &nome : c.naoTem)
            EXPECT_EQ(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        auto *baixar = f->findChild<QPushButton *>(c.baixar);
        ASSERT_NE(baixar, nullptr);
        EXPECT_EQ(baixar->text(), u"Baixar"_s);

        dialogos.resposta = c.codigo;
        f->ini->setFocus();
        QTest::keyClick(f->ini, Qt::Key_F2);
        EXPECT_EQ(dialogos.consultas.value(dialogos.consultas.size() - 1), c.cadastro);
        EXPECT_EQ(f->Edit1->text(), c.codigo) << "F2 in a filter box types the code chosen";
        EXPECT_EQ(f->findChild<QLabel *>(c.rotulo)->text(), c.nome);
        f->Edit1->clear();

        f->cbemp->setCurrentIndex(0);
        f->ini->clear();
        f->fin->clear();
        f->BitBtn1->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 2) << "both companies' titles";
        int emp = -1;
        for (int col = 0; col < f->DBGrid1->columnCount(); ++col)
            if (f->DBGrid1->horizontalHeaderItem(col)->text() == u"Emp"_s)
                emp = col;
        ASSERT_GE(emp, 0);
        const int daLogada = f->DBGrid1->item(0, emp)->text() == u"1"_s ? 0 : 1;
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(daLogada, 0);
        QTest::keyClick(f->DBGrid1, Qt::Key_Space);
        EXPECT_EQ(f->DBGrid1->item(daLogada, 0)->foreground().color(), QColor(Qt::blue));

        int aberturas = 0;
        QString qtde;
        f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
            ++aberturas;
            qtde = d.qtde->text();
            return false;
        };
        f->executarConfirmacao = [&](finance::forms::Tf_FinalBxLote &d) {
            ++aberturas;
            qtde = d.StaticText1->text();
            return int(QDialog::Rejected);
        };
        db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'S'"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        baixar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Nesta consulta existem títulos de outra empresa que poderão ser "
                                              "baixados somente pelas mesmas!"_s})
            << "the unmarked title of company 2 stops it";
        EXPECT_EQ(aberturas, 0);

        db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'N'"_s);
        caixas.clear();
        baixar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
        EXPECT_EQ(aberturas, 1);
        EXPECT_EQ(qtde, u" 1"_s) << "the marked title only";
        EXPECT_EQ(f->DBGrid1->rowCount(), 2) << "a cancelled confirmation keeps the list";
        EXPECT_EQ(f->DBGrid1->item(daLogada, 0)->foreground().color(), QColor(Qt::blue)) << "and its mark";
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s) + count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
}

TEST_P(PayablesScreensTest, UnifyingAccountsAsksFirstAndRefusesTheSameEntry)
{
    QWidget *tela = contexto.telas.criar(u"TF_UnifContas"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_UnifContas *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"O destino não pode ser o mesmo de origem!"_s});
    aPagar("000123", "100", QDate(2024, 3, 20));
    f->orig->setCurrentIndex(f->orig->findData(311));
    f->dest->setCurrentIndex(f->dest->findData(300));
    caixas.answer(u"Não"_s);
    f->BitBtn1->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE CODRED = 311"_s), 1);
    f->orig->setCurrentIndex(f->orig->findData(300));
    f->dest->setCurrentIndex(f->dest->findData(311));
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo Concluído!"_s);
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_PAG"_s), QStringList{u"311"_s});
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_FOR ORDER BY CDFOR"_s), (QStringList{u"311"_s, u"311"_s}));
    EXPECT_EQ(f->orig->findData(300), -1) << "the origin left the lists";
}

TEST_P(PayablesScreensTest, PaidBillsAreReversedAndTheirAccountChangedByEnter)
{
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET PCTIT = 100, STATIT = 'Q' WHERE AUTOCOD = ?"_s, {k});
    procedures::sql::insert(db(), u"T_PAGB"_s,
                            {{u"CODPAG"_s, k}, {u"EMPPAG"_s, 1}, {u"CDEMP"_s, 1}, {u"CODRED"_s, 300}, {u"CDTPG"_s, 1},
                             {u"CODPOR"_s, u"341"_s}, {u"VALOR"_s, 100}, {u"CODUSU"_s, u"ANA"_s},
                             {u"DTBAI"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 25).startOfDay()))},
                             {u"DTREGISTRO"_s, procedures::sql::bind(QVariant(QDateTime(QDate(2024, 3, 25), QTime(9, 0))))}});
    QWidget *tela = contexto.telas.criar(u"Tf_ConsRelPagas"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::Tf_ConsRelPagas *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->total->text(), u"100,00"_s);
    EXPECT_FALSE(f->BitBtn5->isEnabled()) << "no right to reverse";

    contexto.habilitados << u"ContasPagasExtornar1"_s;
    f->BitBtn3->click();
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, 6);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este campo não é um campo alteravel válido!"_s});
    f->DBGrid1->setCurrentCell(0, 8);
    dialogos.resposta = u"310"_s;
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(dialogos.consultas.last(), u"t_placon"_s);
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_PAGB"_s), QStringList{u"310"_s});
    EXPECT_EQ(f->DBGrid1->item(0, 8)->text(), u"JUROS PAGOS"_s) << "listed again";
    f->Button1->click();
    ASSERT_FALSE(dialogos.exportado.isEmpty()) << "the data export";
    EXPECT_EQ(dialogos.exportado[0].mid(0, 3), (QStringList{u"Baixa"_s, u"Título"_s, u"Seq"_s}));
    EXPECT_EQ(dialogos.exportado.value(1).value(8), u"JUROS PAGOS"_s);

    // Typed over in the list only: the printout shows it, the database keeps its own.
    auto digitarNaCelula = [&](int coluna, const QString &texto) {
        f->DBGrid1->setCurrentCell(0, coluna);
        f->DBGrid1->editItem(f->DBGrid1->item(0, coluna));
        // The newest editor: the last one may still wait for its deletion.
        const QList<QLineEdit *> editores = f->DBGrid1->viewport()->findChildren<QLineEdit *>();
        ASSERT_FALSE(editores.isEmpty());
        QLineEdit *editor = editores.last();
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    digitarNaCelula(7, u"OUTRO NOME"_s);
    EXPECT_EQ(f->pagamentos().first().defor, u"OUTRO NOME"_s);
    caixas.answer(u"OK"_s);
    digitarNaCelula(4, u"abc"_s);
    EXPECT_TRUE(caixas.texts().last().contains(u"não é um valor válido"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(f->DBGrid1->item(0, 4)->text(), u"100,00"_s) << "the list's value shown again";
    f->BitBtn1->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_TRUE(TextoDoPdf(caixas.opened().first()).contains(u"OUTRO NOME"_s));
    EXPECT_EQ(rows(u"SELECT DEFOR FROM T_FOR WHERE CDFOR = 50"_s), QStringList{u"ACME DISTRIBUIDORA"_s});

    f->DBGrid1->setCurrentCell(0, 1);
    caixas.answer(u"Sim"_s);
    f->BitBtn5->click();
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"A|0.00"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    caixas.answer(u"OK"_s);
    f->BitBtn1->setEnabled(true);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Não há registros a serem impressos!"_s);
}

TEST_P(PayablesScreensTest, TheLedgerListsTransfersWithoutTotallingThemAndKeepsTheLastDayWhole)
{
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas);
    auto lancar = [&](const char *status, const char *valor, QDateTime quando, const char *transf) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODUSU"_s, u"ANA"_s}, {u"NUMDOC"_s, u"D1"_s}, {u"CODRED"_s, aluguel},
                                 {u"CDTPG"_s, 1}, {u"HISTO"_s, u"ALUGUEL %1"_s.arg(QString::fromLatin1(valor))},
                                 {u"VALOR"_s, reais(valor).toVariant()}, {u"STATUS"_s, QString::fromLatin1(status)},
                                 {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, QString::fromLatin1(transf)},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(quando))}});
    };
    lancar("C", "1500", QDateTime(QDate(2024, 3, 10), QTime(0, 0)), "N");
    lancar("D", "300", QDateTime(QDate(2024, 3, 11), QTime(0, 0)), "S");
    lancar("D", "2000", QDateTime(QDate(2024, 3, 12), QTime(0, 0)), "N");
    lancar("C", "100", QDateTime(QDate(2024, 3, 25), QTime(15, 30)), "N");
    QWidget *tela = contexto.telas.criar(u"TF_ConsRazaoCta"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRazaoCta *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->ini->text(), u"24/02/2024"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar a Conta"_s});
    digitar(f->edtConta, QString::number(despesas));
    QTest::keyClick(f->edtConta, Qt::Key_Tab);
    EXPECT_EQ(f->lbConta->text(), u"DESPESAS"_s);
    f->BitBtn4->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 4) << "the summing account takes the one below; the transfer is listed";
    EXPECT_EQ(f->lbLan->text(), u"4"_s);
    EXPECT_EQ(f->lbCred->text(), u"1.600,00"_s) << "the last day whole";
    EXPECT_EQ(f->lbDeb->text(), u"2.000,00"_s) << "the transfer is not totalled";
    EXPECT_EQ(f->lbSaldo->text(), u"-400,00"_s);
    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    QTemporaryDir dir;
    const QString planilha = dir.filePath(u"razao.xlsx"_s);
    caixas.chooseFile(planilha);
    f->BitBtn3->click();
    EXPECT_TRUE(QFile::exists(planilha));
}

TEST_P(PayablesScreensTest, TheBalanceShowsTheCostWithoutShareAtNoRevenueAndTheRestrictedByRight)
{
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas, true, true);
    procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                            {{u"CDEMP"_s, 1}, {u"CODRED"_s, aluguel}, {u"HISTO"_s, u"ALUGUEL"_s}, {u"VALOR"_s, 300},
                             {u"STATUS"_s, u"D"_s}, {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, u"N"_s},
                             {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 25).startOfDay()))}});
    QWidget *tela = contexto.telas.criar(u"TF_ConsRelRecPag"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRelRecPag *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->BitBtn4->click();
    ASSERT_GE(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->LbTotalCO->text(), u"300,00"_s) << "no revenue: the cost without a share";
    EXPECT_TRUE(f->LbTotalRest->text().isEmpty()) << "restricted totals need the right";
    contexto.habilitados << u"VizualizaContasRestritasNoFluxo1"_s;
    f->BitBtn4->click();
    EXPECT_EQ(f->LbTotalRest->text(), u"300,00"_s);
    f->btImprimir->click();
    EXPECT_EQ(dialogos.paginas.size(), 1);

    // A date that cannot be read says so, and the grid is left empty: no
    // figures of the period asked before stay to be read or printed.
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->fin->setText(u"31/02/2024"_s);
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts(),
              QStringList{u"\"31/02/2024\" não é uma data válida em até. Informe a data como dd/mm/aaaa."_s});
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_TRUE(f->balancete().linhas.isEmpty());
    EXPECT_EQ(f->focusWidget(), f->ini);

    // The printed lists of carriers and accounts preview and close.
    for (const char *classe : {"TF_RelBco", "TFrmRelPlanoContas"}) {
        std::unique_ptr<QWidget> lista(contexto.telas.criar(QString::fromLatin1(classe), contexto, nullptr));
        ASSERT_NE(lista, nullptr) << classe;
        lista->show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(lista->isVisible()) << classe;
    }
    EXPECT_EQ(dialogos.paginas.size(), 3);
}

// The company and account chosen in the lists are the ones the balance
// reads: the company's code (its short name shown beside it) and the
// account's own code; both left blank, every company and every account.
TEST_P(PayablesScreensTest, TheBalanceReadsTheChosenCompanyAndAccount)
{
    const int receitas = conta("RECEITAS", "C", "S");
    const int vendas = conta("VENDAS BALCAO", "C", "A", receitas);
    const int servicos = conta("SERVICOS", "C", "A", receitas);
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas);
    const QDateTime dia = QDate(2024, 3, 20).startOfDay();
    for (auto [cdemp, codred, status, valor] : {std::tuple{1, vendas, "C", 1000}, {2, vendas, "C", 250},
                                                {2, servicos, "C", 40}, {2, aluguel, "D", 80}})
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, cdemp}, {u"CODRED"_s, codred}, {u"HISTO"_s, u"LANC"_s}, {u"VALOR"_s, valor},
                                 {u"STATUS"_s, QString::fromLatin1(status)}, {u"CODPOR"_s, 341},
                                 {u"TRANSFSN"_s, u"N"_s}, {u"DATALAN"_s, procedures::sql::bind(QVariant(dia))}});
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_ConsRelRecPag"_s, contexto, nullptr));
    ASSERT_NE(tela, nullptr);
    auto *f = qobject_cast<finance::forms::TF_ConsRelRecPag *>(tela.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->cbemp->itemText(0), QString()) << "a blank entry first, chosen";
    EXPECT_EQ(f->cbemp->currentIndex(), 0);
    EXPECT_EQ(f->cbcta->itemText(0), QString());
    EXPECT_LT(f->cbcta->findText(u"ALUGUEL"_s), f->cbcta->findText(u"VENDAS BALCAO"_s)) << "the accounts by name";
    f->ini->setText(u"01/03/2024"_s);
    f->fin->setText(u"31/03/2024"_s);
    const auto linhas = [f] {
        QStringList l;
        for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
            l << f->DBGrid1->item(r, 2)->text().trimmed() + u'=' + f->DBGrid1->item(r, 3)->text();
        return l;
    };
    f->cbemp->setCurrentIndex(f->cbemp->findText(u"2"_s));
    EXPECT_EQ(f->lbEmp1->text(), u"NORTE"_s);
    f->cbcta->setCurrentIndex(f->cbcta->findText(u"VENDAS BALCAO"_s));
    f->BitBtn4->click();
    EXPECT_EQ(linhas(), QStringList{u"VENDAS BALCAO=250,00"_s}) << "company 2 and the one account";
    f->cbcta->setCurrentIndex(f->cbcta->findText(u"RECEITAS"_s));
    f->BitBtn4->click();
    EXPECT_EQ(linhas(), (QStringList{u"RECEITAS=290,00"_s, u"VENDAS BALCAO=250,00"_s, u"SERVICOS=40,00"_s}));
    f->cbemp->setCurrentIndex(0);
    EXPECT_TRUE(f->lbEmp1->text().isEmpty());
    f->cbcta->setCurrentIndex(0);
    f->BitBtn4->click();
    const QStringList todas = linhas();
    for (const QString &l : {u"RECEITAS=1.290,00"_s, u"VENDAS BALCAO=1.250,00"_s, u"SERVICOS=40,00"_s, u"ALUGUEL=-80,00"_s})
        EXPECT_TRUE(todas.contains(l)) << l.toStdString() << "\n" << todas.join(u' ').toStdString();
    // "Imprimir" puts the company's logo on the page when its file is there,
    // and none when the file named is missing.
    QTemporaryDir dir;
    const QString logo = dir.filePath(u"logo.png"_s);
    QImage figura(13, 9, QImage::Format_RGB32);
    figura.fill(Qt::darkRed);
    ASSERT_TRUE(figura.save(logo, "PNG"));
    const auto imagens = [&](const QString &arquivo) {
        contexto.empresa.SetLOCALLOGO(arquivo);
        dialogos.paginas.clear();
        f->btImprimir->click();
        EXPECT_EQ(dialogos.paginas.size(), 1);
        const QString pdf = dir.filePath(u"balancete.pdf"_s);
        report::writePdf(dialogos.visualizado, pdf);
        QStringList tamanhos;
        const QStringList linhas = programOutput(u"pdfimages"_s, {u"-list"_s, pdf}).split(u'\n');
        for (const QString &l : linhas.mid(2)) {
            const QStringList c = l.simplified().split(u' ');
            if (c.size() > 4)
                tamanhos << c[3] + u'x' + c[4];
        }
        return tamanhos;
    };
    EXPECT_EQ(imagens(logo), QStringList{u"13x9"_s});
    EXPECT_EQ(imagens(dir.filePath(u"nao-existe.png"_s)), QStringList());

    // Escape in the grid closes the screen.
    f->DBGrid1->setFocus();
    QTest::keyClick(f->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

// The balance printed from the screen runs over two pages; each page, read
// whole, carries its heading, its number and the footer with the moment of
// printing and the product's name, and the last one the summary.
TEST_P(PayablesScreensTest, EveryPageOfTheBalanceEndsWithTheMomentOfPrintingAndTheProduct)
{
    const int receitas = conta("RECEITAS", "C", "S");
    const int despesas = conta("DESPESAS", "D", "S");
    for (int i = 1; i <= 36; ++i) {
        const int venda = conta(QStringLiteral("VENDA %1").arg(i, 2, 10, QChar(u'0')).toUtf8().constData(), "C", "A",
                                receitas);
        const int gasto = conta(QStringLiteral("GASTO %1").arg(i, 2, 10, QChar(u'0')).toUtf8().constData(), "D", "A",
                                despesas);
        for (auto [codred, status, valor] : {std::tuple{venda, "C", 100 + i}, {gasto, "D", 10 + i}})
            procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                    {{u"CDEMP"_s, 1}, {u"CODRED"_s, codred}, {u"HISTO"_s, u"LANC"_s},
                                     {u"VALOR"_s, valor}, {u"STATUS"_s, QString::fromLatin1(status)},
                                     {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, u"N"_s},
                                     {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 20).startOfDay()))}});
    }
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_ConsRelRecPag"_s, contexto, nullptr));
    ASSERT_NE(tela, nullptr);
    auto *f = qobject_cast<finance::forms::TF_ConsRelRecPag *>(tela.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->ini->setText(u"01/03/2024"_s);
    f->fin->setText(u"31/03/2024"_s);
    f->BitBtn4->click();
    ASSERT_GE(f->DBGrid1->rowCount(), 74);
    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    ASSERT_GE(dialogos.paginas.first(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"balancete.pdf"_s);
    report::writePdf(dialogos.visualizado, pdf);
    static const QRegularExpression espacos(u"\\s+"_s);
    const int paginas = dialogos.paginas.first();
    for (int p = 1; p <= paginas; ++p) {
        const QString n = QString::number(p);
        const QString texto =
            programOutput(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, n, u"-l"_s, n, pdf, u"-"_s}).replace(espacos, u" "_s);
        QStringList esperados{u"Balancete - Receitas e Despesas"_s, u"Período 01/03/2024 à 31/03/2024"_s,
                              u"Página: "_s + n, u"Código Conta Descrição Totalizadores..."_s,
                              u"Sistema Vendrix Impresso em: 25/03/2024 10:00"_s};
        if (p == paginas)
            // 36 sales of 101..136 less 36 costs of 11..46.
            esperados << u"Saldo 3.240,00"_s;
        for (const QString &e : esperados)
            EXPECT_TRUE(texto.contains(e)) << "page " << p << ": " << e.toStdString() << "\n" << texto.toStdString();
        // The footer closes the page: nothing of the accounts after it.
        EXPECT_TRUE(texto.trimmed().endsWith(u"Impresso em: 25/03/2024 10:00"_s)) << "page " << p << "\n"
                                                                                   << texto.toStdString();
    }
}

// The printed list of banks and carriers: its heading and columns, one line
// per carrier in the order of the names, whatever the codes.
TEST_P(PayablesScreensTest, TheCarriersListPrintsEveryCarrierByName)
{
    db().command(u"UPDATE T_BCO SET CARTEIRA = '109', CEDENTE = '123456', DIGCEDENTE = '7', AGENCIA = '0001', "
                 "DIGAGENCIA = '9', CONTA = '45678', DIGCONTA = '0' WHERE CDBAN = '341'"_s);
    std::unique_ptr<QWidget> lista(contexto.telas.criar(u"TF_RelBco"_s, contexto, nullptr));
    ASSERT_NE(lista, nullptr);
    lista->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const QStringList textos = dialogos.visualizado.pages.first().texts();
    for (const QString &t : {u"RELAÇÃO DE BANCO E PORTADORES"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"CARTEIRA"_s,
                             u"CENDENTE"_s, u"AGENCIA"_s, u"CONTA"_s, u"DIG"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " | " << textos.join(u" | "_s).toStdString();
    for (const QString &t : {u"109"_s, u"123456"_s, u"0001"_s, u"45678"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString();
    QList<qsizetype> posicoes;
    for (const QString &nome : {u"BRADESCO"_s, u"CARTEIRA"_s, u"ITAU"_s})
        posicoes << textos.lastIndexOf(nome);
    EXPECT_TRUE(posicoes[0] >= 0 && posicoes[0] < posicoes[1] && posicoes[1] < posicoes[2])
        << "by name: " << textos.join(u" | "_s).toStdString();
    EXPECT_LT(textos.indexOf(u"900"_s), textos.indexOf(u"341"_s)) << "CARTEIRA (900) before ITAU (341)";
}

// Enter in a filter box or pick list moves the focus on, as in every other
// box of these screens.
TEST_P(PayablesScreensTest, EnterInTheFilterBoxesAndPickListsMovesOn)
{
    const int titulo = aPagar("000320", "100", QDate(2024, 3, 25));
    struct Caixa
    {
        const char *classe, *caixa;
    };
    const QList<Caixa> caixasDasTelas{
        {"TF_ConsRelPagar", "cbemp"},   {"TF_ConsRelPagar", "ini"},      {"TF_ConsRelPagar", "cbfor"},
        {"TF_ConsRelPagar", "nota"},    {"TF_ConsRelPagar", "tit"},      {"TF_ConsRelPagar", "cbcta"},
        {"TF_ConsRelPagar", "obs"},     {"TF_ConsRelPagar", "CheckBox1"}, {"TF_BaixaPagar", "tipo"},
        {"TF_BaixaPagar", "port"},      {"TF_BaixaRec", "cbempcad"},     {"TF_BaixaRec", "tipo"},
        {"TF_BaixaRec", "DBLookupComboBox2"}, {"TF_BaixaRec", "DBLookupComboBox3"}, {"TF_BaixaLotePag", "cbemp"},    {"Tf_ConsRelPagas", "cbemp"},
        {"Tf_ConsRelPagas", "cbcta"},   {"Tf_ConsRelPagas", "cbpg"},     {"Tf_ConsRelPagas", "cbban"},
        {"Tf_ConsRelPagas", "cbusu"},   {"Tf_ConsRelCtaRecebidas", "cbemp"}, {"Tf_ConsRelCtaRecebidas", "cbven"},
        {"Tf_ConsRelCtaRecebidas", "cbusu"}, {"TF_ConsRazaoCta", "edtEmp"}, {"Tf_ConsRelFluxoCx", "cbemp"},
        {"Tf_ConsRelFluxoCx", "cbpor"}, {"Tf_ConsRelFluxoCx", "cbconta"}, {"Tf_ConsRelFluxoCx", "cbusu"},
        {"Tf_transferirCarteira", "cbemp"}, {"Tf_transferirCarteira", "stDescProtador"},
        {"Tf_transferirCarteira", "cbban"}, {"TF_DepCheques", "cbemp"},
    };
    for (const Caixa &c : caixasDasTelas) {
        SCOPED_TRACE(std::string(c.classe) + "." + c.caixa);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(c.classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        if (auto *t = qobject_cast<finance::forms::Tf_transferirCarteira *>(tela.get()))
            t->perguntaDaCarteira = [] { return false; };
        tela->setProperty("cod", titulo);
        tela->setProperty("cdemp", 1);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        auto *caixa = tela->findChild<QWidget *>(QString::fromLatin1(c.caixa));
        ASSERT_NE(caixa, nullptr);
        // Twice: leaving the first box of a screen may move the focus on
        // its own (the payment amount sends it to the type list).
        caixa->setFocus();
        caixa->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), caixa);
        caixas.answerAlways(u"Código Inválido, pesquisar o correto?"_s, u"Não"_s);
        QTest::keyClick(caixa, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), caixa) << "the focus stays";
        EXPECT_TRUE(tela->isVisible()) << "Enter closed the screen";
        caixas.clear();
    }
}

// F2 in the filter boxes of the settled-titles and batch screens opens the
// counterpart's lookup, in the boxes of dates, codes and picks alike.
TEST_P(PayablesScreensTest, F2InTheFilterBoxesOpensTheCounterpartsLookup)
{
    struct Caixa
    {
        const char *classe, *caixa, *tabela;
    };
    for (const Caixa &c : {Caixa{"Tf_ConsRelPagas", "Edit1", "t_for"}, Caixa{"Tf_ConsRelCtaRecebidas", "Edit1", "t_cli"},
                           Caixa{"Tf_ConsRelCtaRecebidas", "cbemp", "t_cli"}, Caixa{"Tf_ConsRelCtaRecebidas", "cbven", "t_cli"},
                           Caixa{"Tf_ConsRelCtaRecebidas", "cbusu", "t_cli"}, Caixa{"TF_BaixaLotePag", "cbemp", "t_for"},
                           Caixa{"TF_BaixaLotePag", "ini", "t_for"}}) {
        SCOPED_TRACE(std::string(c.classe) + "." + c.caixa);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(c.classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        auto *caixa = tela->findChild<QWidget *>(QString::fromLatin1(c.caixa));
        ASSERT_NE(caixa, nullptr);
        dialogos.consultas.clear();
        dialogos.resposta.clear();
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_F2);
        EXPECT_EQ(dialogos.consultas, QStringList{QString::fromLatin1(c.tabela)});
    }
}

// Every screen of the finance back office opens under its own caption.
TEST_P(PayablesScreensTest, EveryScreenOpensUnderItsCaption)
{
    const QList<std::pair<const char *, QString>> telas{
        {"TF_BaixaRec", u"Baixar Título - Receber"_s},
        {"TF_ImpBxDupCx", u"Importar Baixas de Duplicatas"_s},
        {"Tf_transferirCarteira", u"Transferência Entre Portadores"_s},
        {"Tf_ConsResuCobranca", u"Consulta Resumida de Cobrança"_s},
        {"Tf_alterarCustasPorTitulo", u"Alterar Custas"_s},
        {"Tfrmanalisefinanceiro", u"Análise Financeiro"_s},
        {"Tf_IncPagar", u"Lançamentos de Contas a Pagar"_s},
        {"TF_BaixaPagar", u"Baixa Contas a Pagar"_s},
        {"TF_BaixaLotePag", u"Baixa de Contas a Pagar (em lote)"_s},
        {"TF_UnifContas", u"Unificação de Receitas e Despesas"_s},
        {"TF_ConsRelPagar", u"Consulta de Contas a Pagar"_s},
        {"Tf_ConsRelPagas", u"Consulta de Contas Pagas"_s},
        {"TF_ConsRazaoCta", u"Consultar Razão de Contas"_s},
        {"Tf_ConsRelCtaRecebidas", u".:: Contas Recebidas"_s},
        {"TF_ImpConRecExcel", u"Gerar Contas a Receber por uma planilha do excel"_s},
        {"TFormFaturarCartoes", u"Faturar para Contas a Receber"_s},
        {"Tf_confTitulos", u"Conferência de Titulos do Contas a Receber "_s},
        {"TF_NovoCaixa", u"Livro Caixa"_s},
        {"TF_ResumoFluxoCx", u"Resumo do Caixa"_s},
        {"Tf_ConsRelFluxoCx", u"Relatório de Fluxo de Caixa"_s},
        {"TF_DepCheques", u"Depositar Cheques"_s},
    };
    for (const auto &[classe, titulo] : telas) {
        SCOPED_TRACE(classe);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->windowTitle().toStdString(), titulo.toStdString());
    }
}

// Every list of the finance back office shows its columns under their own
// heads, in their order.
TEST_P(PayablesScreensTest, EveryListShowsItsColumnsInOrder)
{
    struct Lista
    {
        const char *classe, *grade;
        QStringList cabecalhos;
    };
    const QList<Lista> listas{
        {"TF_BaixaRec", "DBGrid1", {u"Titulo"_s, u"Parc"_s, u"Valor"_s, u"Bco"_s, u"Nosso Num"_s}},
        {"Tf_ConsResuCobranca", "DBGrid1",
         {u"Código"_s, u"Nome"_s, u"Fone"_s, u"Celular"_s, u"Qtde Doc"_s, u"Total"_s, u"Bloqueio"_s}},
        {"Tf_ConsResuCobranca", "DBGrid2",
         {u"Emp"_s, u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Valor"_s, u"Nota"_s, u"Vencto"_s, u"Data Base"_s, u"Dias"_s,
          u"Jur%"_s, u"Juros"_s, u"Mul%"_s, u"Multa"_s, u"Custas"_s, u"Valor Pago"_s, u"Desconto"_s, u"Total"_s,
          u"BCO"_s, u"Vendedor"_s}},
        {"Tf_ConsResuCobranca", "DBGrid3",
         {u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Vencimento"_s, u"Valor Tit"_s, u"Baixa"_s, u"Dias"_s,
          u"Valor Baixa"_s, u"Pagamento"_s, u"Conta"_s, u"Usuário"_s, u"Vendedor"_s}},
        {"TF_BaixaLotePag", "DBGrid1",
         {u"Fornecedor"_s, u"Duplicata"_s, u"Parcela"_s, u"Vencimento"_s, u"Valor "_s, u"Emp"_s}},
        {"TF_ConsRelPagar", "DBGrid1",
         {u"Emp"_s, u"Emissão"_s, u"Título"_s, u"Parcela"_s, u"Valor"_s, u"Vencto"_s, u"Fornecedor"_s, u"Conta"_s,
          u"DDD"_s, u"Fone"_s, u"Banco"_s, u"Juros dia"_s, u"Dias"_s, u"Tot. Juros"_s, u"mulven"_s, u"Oficio"_s,
          u"Outras Desp"_s, u"Valor Pago"_s, u"Desconto"_s, u"Saldo Pagar"_s, u"Observações"_s, u"Nota Fiscal"_s,
          u"Chegada"_s, u"Usuário"_s, u"Lançamento"_s}},
        {"TF_ConsRelPagar", "DBGrid2",
         {u"Código"_s, u"Fornecedor"_s, u"DDD"_s, u"Fone"_s, u"Principal "_s, u"Qtde"_s}},
        {"TF_ConsRelPagar", "DBGrid3", {u"Vencimento"_s, u"Dia"_s, u"Principal "_s, u"Qtde "_s}},
        // The kind letter of each line shows beside them.
        {"TF_ConsRelPagar", "DBGrid4", {u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Total"_s, u"Tipo"_s}},
        {"Tf_ConsRelPagas", "DBGrid1",
         {u"Baixa"_s, u"Título"_s, u"Seq"_s, u"Vl. Titulo"_s, u"Vl. Recebido"_s, u"Nota Fiscal"_s, u"Vencto"_s,
          u"Fornecedor"_s, u"Conta"_s, u"Chegada"_s, u"Pagamento"_s, u"Banco ou Portador"_s, u"Obs"_s, u"Obs 2"_s,
          u"Usuário"_s}},
        {"Tf_ConsRelPagas", "DBGrid2", {u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Valor"_s, u"Tipo"_s}},
        {"Tf_ConsRelCtaRecebidas", "DBGrid1",
         {u"Emp"_s, u"Baixa"_s, u"Cliente"_s, u"Título"_s, u"Seq"_s, u"Valor Baixa"_s, u"Vencto"_s, u"Dias"_s,
          u"Valor Tít."_s, u"Portador"_s, u"Nota"_s, u"Pagto"_s, u"Obs"_s, u"Usuário"_s, u"Vendedor"_s}},
        {"Tf_ConsRelCtaRecebidas", "GDTpg", {u"Código"_s, u"Tipo de pagamento"_s, u"Total"_s}},
        {"TF_ConsRazaoCta", "DBGrid1",
         {u"Data"_s, u"Documento"_s, u"Histórico"_s, u"Valor"_s, u"Portador"_s, u"Pagamento"_s, u"Usuário"_s}},
        {"Tf_confTitulos", "DBGrid1",
         {u"Pedido"_s, u"Código"_s, u"Cliente"_s, u"Valor"_s, u"Receber"_s, u"Emissao"_s, u"Condicao"_s, u"Tipo"_s,
          u"Parc"_s, u"Titulos"_s, u"ST"_s}},
        {"TF_NovoCaixa", "DBGrid1",
         {u"Emp"_s, u"Documento"_s, u"Historico"_s, u"Valor"_s, u"Tipo"_s, u"DC"_s, u"Portador"_s, u"Conta"_s,
          u"Usuário"_s}},
        {"TF_ResumoFluxoCx", "DBGrid1", {u"Código"_s, u"Banco - Portador"_s, u"Total "_s, u"ST"_s}},
        {"TF_ResumoFluxoCx", "DBGrid2", {u"Código"_s, u"Pagamento"_s, u"Total "_s, u"ST"_s}},
        {"TF_ResumoFluxoCx", "DBGrid3", {u"Código"_s, u"Conta"_s, u"Total "_s, u"ST"_s}},
    };
    for (const Lista &l : listas) {
        SCOPED_TRACE(std::string(l.classe) + "." + l.grade);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(l.classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        const auto *g = tela->findChild<QTableWidget *>(QString::fromLatin1(l.grade));
        ASSERT_NE(g, nullptr);
        QStringList cabecalhos;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                cabecalhos << (g->horizontalHeaderItem(c) ? g->horizontalHeaderItem(c)->text() : QString());
        EXPECT_EQ(cabecalhos.join(u" | "_s).toStdString(), l.cabecalhos.join(u" | "_s).toStdString());
    }
}

VX_DB_TEST_SUITE(PayablesScreensTest);

} // namespace
} // namespace vx::test
