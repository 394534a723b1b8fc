// The terminal register and the fiscal printer's codes, typed into on the
// offscreen platform over both engines.

#include "tests/devices/forms/TelasFixture.h"

#include "core/util/CflSys.h"
#include "devices/forms/Tf_TestaECF.h"
#include "devices/forms/Tf_confpdv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices::forms;

// Seeds two payment types, two CST codes and one salesperson on top of the migrated database. The
// counts of 2 and the names DINHEIRO and MARIA in the tests come from these rows, so a row added
// here changes what several tests expect.
class TelasDosRegistrosTest : public TelasTest
{
protected:
    void SetUp() override
    {
        TelasTest::SetUp();
        // GoogleTest's skip and fatal-failure macros only leave the function they stand in, so the
        // base SetUp returns normally even when it gave up. Without this check the inserts would
        // run on a database that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO'), (2, 'CARTAO')"_s);
        db().command(u"INSERT INTO T_CST (CODCST) VALUES ('000'), ('060')"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (7, 'MARIA')"_s);
    }
    qint64 contar(const QString &sql) { return db().scalar(sql).toLongLong(); }
    void gravarCflSys(const QString &impressora)
    {
        TCflSys cfl;
        cfl.setLinhas({u"1"_s, impressora, u"COM1"_s});
        cfl.gravar();
    }
};

TEST_P(TelasDosRegistrosTest, WithoutTheLineFileTheScreenClosesAndTheProgramGoesOn)
{
    Tf_TestaECF f(contexto);
    // The reply is queued before the screen is shown, because the warning box opens while the
    // screen is coming up and needs its answer waiting.
    caixas.answer(u"OK"_s);
    f.show();
    EXPECT_TRUE(esperar([&] { return !f.isVisible(); }));
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Falta definir a impressora fiscal ativa, solicite instruções do suporte do sistema! Arquivo: cfl.sys"_s});
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecftpg"_s), 0);
}

TEST_P(TelasDosRegistrosTest, OpeningTwiceMapsEachCodeOnceAndTypedCodesArePosted)
{
    // The name ends in a blank here, while the screen's field and the table rows are checked for
    // ECF01 without it, so the name has to be trimmed before use.
    gravarCflSys(u"ECF01 "_s);
    // The first opening creates the mappings and the second has to find them. With two types
    // seeded, a screen that inserted blindly would leave 4 rows where 2 are expected below.
    for (int vez = 0; vez < 2; ++vez) {
        Tf_TestaECF f(contexto);
        f.show();
        ASSERT_TRUE(esperar([&] { return f.pgPagamentos.grade->rowCount() == 2; }));
        EXPECT_EQ(f.impressora, u"ECF01"_s);
        f.close();
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecftpg WHERE nomepc = 'ECF01'"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecfCST WHERE nomepc = 'ECF01'"_s), 2);

    Tf_TestaECF f(contexto);
    f.show();
    ASSERT_TRUE(esperar([&] { return f.pgPagamentos.grade->rowCount() == 2; }));
    QTableWidget *g = f.pgPagamentos.grade;
    EXPECT_EQ(g->item(0, 2)->text(), u"DINHEIRO"_s);
    f.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, and the key
    // presses below go to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    g->setFocus();
    g->setCurrentCell(0, 3);
    QTest::keyClick(g, Qt::Key_F2);
    ASSERT_NE(QApplication::focusWidget(), g);
    QTest::keyClicks(QApplication::focusWidget(), u"01"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    processar(); // the editor's text is committed after the key
    EXPECT_TRUE(f.pgPagamentos.btGravar->isEnabled());
    // A second row for a type already mapped is refused with what was typed kept.
    QTest::mouseClick(f.pgPagamentos.btIncluir, Qt::LeftButton);
    // Setting the type's cell is enough for the screen to fill in the description: type 1 in
    // column 1 brings DINHEIRO into column 2.
    g->item(2, 1)->setText(u"1"_s);
    EXPECT_EQ(g->item(2, 2)->text(), u"DINHEIRO"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.pgPagamentos.btGravar, Qt::LeftButton);
    // value(0) gives an empty string when no box was shown, so a missing refusal fails the
    // comparison instead of stopping on a bad index.
    EXPECT_EQ(caixas.texts().value(0), u"A impressora ECF01 já tem um código para o tipo de pagamento 1."_s);
    EXPECT_EQ(g->rowCount(), 3);
    // The refusal holds back the whole save: code 01, typed correctly in the first row, is not in
    // the table either while the duplicate stands.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecftpg WHERE codecf = '01'"_s), 0);
    // Removing the duplicate row lets the same save go through. The code typed earlier is then
    // posted, and the table still holds two rows because the existing one was updated, not
    // inserted again.
    g->setCurrentCell(2, 1);
    QTest::mouseClick(f.pgPagamentos.btExcluir, Qt::LeftButton);
    QTest::mouseClick(f.pgPagamentos.btGravar, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT codecf FROM t_ecftpg WHERE cdtpg = 1"_s).toString(), u"01"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ecftpg"_s), 2);
    EXPECT_FALSE(f.pgPagamentos.btGravar->isEnabled());
}

TEST_P(TelasDosRegistrosTest, TerminalTypedSavedReloadedAndEdited)
{
    Tf_confpdv f(contexto);
    f.show();
    processar();
    QTest::keyClicks(f.edPdv, u"CAIXA 01"_s);
    // Home puts the cursor at the start of the date box, so that the eight digits fill it from the
    // day on; 24122026 reads back as 24/12/2026 after the reload.
    QTest::keyClick(f.edDataAtualizar, Qt::Key_Home);
    QTest::keyClicks(f.edDataAtualizar, u"24122026"_s);
    QTest::keyClicks(f.edVendedor, u"7"_s);
    QTest::keyClick(f.edVendedor, Qt::Key_Return);
    EXPECT_EQ(f.lbVendedor->text(), u"MARIA"_s);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja salvar as alterações?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pdv WHERE cdemp = 1 AND nomepdv = 'CAIXA 01' AND cdven = 7"_s), 1);
    EXPECT_TRUE(f.edPdv->text().isEmpty());

    // Saving the fresh empty row asks nothing and writes nothing.
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.shown().size(), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pdv"_s), 1);

    const QString chave = db().scalar(u"SELECT autocod FROM t_pdv"_s).toString();
    QTest::keyClicks(f.edCodigo, chave);
    QTest::keyClick(f.edCodigo, Qt::Key_Return);
    EXPECT_EQ(f.edPdv->text(), u"CAIXA 01"_s);
    EXPECT_EQ(f.edDataAtualizar->text(), u"24/12/2026"_s);
    EXPECT_EQ(f.lbVendedor->text(), u"MARIA"_s);
    QTest::keyClicks(f.edObs, u"balcao"_s);
    // An unknown salesperson is said and the row is not saved with it.
    f.edVendedor->clear();
    QTest::keyClicks(f.edVendedor, u"8"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.edVendedor, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Código Inválido!"_s);
    // With the box emptied the salesperson is stored as NULL, not as the 7 from the earlier save
    // nor as the refused 8.
    f.edVendedor->clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pdv WHERE obs = 'balcao' AND cdven IS NULL"_s), 1);
    // One row in all shows that saving a loaded terminal updated it in place.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pdv"_s), 1);

    // The lookup fills the code and loads the terminal; deleting asks first.
    dialogos.resposta = chave;
    QTest::keyClick(f.edCodigo, Qt::Key_F2);
    ASSERT_EQ(dialogos.consultas.size(), 1);
    EXPECT_EQ(dialogos.consultas[0], u"t_pdv"_s);
    EXPECT_EQ(dialogos.pedidos[0].titulos, (QStringList{u"PDV"_s, u"Dt atualizar"_s, u"Dt atualizado"_s, u"Ven"_s,
                                                         u"Ult.Carga"_s, u"Usuário"_s, u"Obs"_s}));
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"autocod"_s);
    EXPECT_EQ(f.edPdv->text(), u"CAIXA 01"_s);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Confirma exclusão?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pdv"_s), 0);
}

// The two lookups by F2 and by their "..." buttons, with their tables,
// fields, titles and return fields; "&Novo" clears the salesperson's name
// and goes back to "Código".
TEST_P(TelasDosRegistrosTest, LookupsOfTheTerminalAndTheSalesperson)
{
    // No salesperson is given, so cdven stays NULL and the first case below expects <Nenhum> as
    // the name.
    db().command(u"INSERT INTO t_pdv (cdemp, nomepdv) VALUES (1, 'CAIXA 09')"_s);
    const QString chave = db().scalar(u"SELECT autocod FROM t_pdv"_s).toString();
    Tf_confpdv f(contexto);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    processar();
    // One way to open a lookup, with what the recorded request must hold, the value the scripted
    // dialog gives back and the check of the screen afterwards.
    struct Caso
    {
        const char *nome;
        std::function<void()> abrir;
        QString tabela;
        QStringList campos, titulos;
        QString retorno, resposta;
        std::function<void()> ver;
    };
    const QList<Caso> casos{
        {"F2 in Código", [&] { f.edCodigo->setFocus(); QTest::keyClick(f.edCodigo, Qt::Key_F2); }, u"t_pdv"_s,
         {u"nomepdv"_s, u"data_atualizar"_s, u"data_atualizado"_s, u"cdven"_s, u"ultcarga"_s, u"usucarga"_s, u"obs"_s},
         {u"PDV"_s, u"Dt atualizar"_s, u"Dt atualizado"_s, u"Ven"_s, u"Ult.Carga"_s, u"Usuário"_s, u"Obs"_s},
         u"autocod"_s, chave, [&] { EXPECT_EQ(f.edPdv->text(), u"CAIXA 09"_s); EXPECT_EQ(f.lbVendedor->text(), u"<Nenhum>"_s); }},
        {"... beside Código", [&] { QTest::mouseClick(f.btConsultaPdv, Qt::LeftButton); }, u"t_pdv"_s,
         {u"nomepdv"_s, u"data_atualizar"_s, u"data_atualizado"_s, u"cdven"_s, u"ultcarga"_s, u"usucarga"_s, u"obs"_s},
         {u"PDV"_s, u"Dt atualizar"_s, u"Dt atualizado"_s, u"Ven"_s, u"Ult.Carga"_s, u"Usuário"_s, u"Obs"_s},
         u"autocod"_s, chave, [&] { EXPECT_EQ(f.edPdv->text(), u"CAIXA 09"_s); }},
        {"F2 in Vendedor", [&] { f.edVendedor->setFocus(); QTest::keyClick(f.edVendedor, Qt::Key_F2); }, u"t_vende"_s,
         {u"cdven"_s, u"deven"_s}, {u"Código"_s, u"Vendedor"_s}, u"cdven"_s, u"7"_s,
         [&] { EXPECT_EQ(f.edVendedor->text(), u"7"_s); EXPECT_EQ(f.lbVendedor->text(), u"MARIA"_s); }},
        {"... beside Vendedor", [&] { QTest::mouseClick(f.btConsultaVendedor, Qt::LeftButton); }, u"t_vende"_s,
         {u"cdven"_s, u"deven"_s}, {u"Código"_s, u"Vendedor"_s}, u"cdven"_s, u"7"_s,
         [&] { EXPECT_EQ(f.lbVendedor->text(), u"MARIA"_s); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Empties the form before each case, so that a name or code found by the check can only
        // come from this case's lookup.
        f.btNovoClick();
        // conferirConsulta demands exactly one recorded request; without this the second case
        // would find two.
        dialogos.pedidos.clear();
        dialogos.resposta = c.resposta;
        c.abrir();
        conferirConsulta(c.tabela, c.campos, c.titulos, c.retorno);
        c.ver();
    }
    QTest::mouseClick(f.btNovo, Qt::LeftButton);
    EXPECT_TRUE(f.lbVendedor->text().isEmpty());
    EXPECT_TRUE(f.edPdv->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.edCodigo);
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u'\n').toStdString();
}

// Enter and Tab walk the boxes in the order the screen lays them out, so a
// terminal typed box after box lands each text where the user sees it.
TEST_P(TelasDosRegistrosTest, EnterAndTabWalkTheBoxesAsTheyAreLaidOut)
{
    Tf_confpdv f(contexto);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    processar();
    // The boxes in the order the focus must visit them. The texts in digitados are matched to this
    // list by index, so the two must change together.
    const QList<QLineEdit *> campos{f.edCodigo, f.edPdv, f.edDataAtualizar, f.edDataAtualizado, f.edVendedor,
                                    f.edObs, f.edUltCarga, f.edUsuCarga, f.edDiretorio};
    // Laid out one under the other in this order.
    for (qsizetype i = 1; i < campos.size(); ++i)
        EXPECT_GT(campos[i]->mapTo(&f, QPoint()).y(), campos[i - 1]->mapTo(&f, QPoint()).y())
            << campos[i]->objectName().toStdString();

    struct Caso
    {
        const char *nome;
        Qt::Key tecla;
    };
    for (const Caso c : {Caso{"Enter", Qt::Key_Return}, Caso{"Tab", Qt::Key_Tab}}) {
        SCOPED_TRACE(c.nome);
        f.btNovoClick();
        ASSERT_EQ(QApplication::focusWidget(), f.edCodigo);
        // Tab also stops at the lookup buttons beside a box; Enter does not.
        QList<QLineEdit *> visitados;
        // Presses the key once and goes on pressing while the focus rests on a push button. It
        // stops on any other widget, or on none, and the assertion in the loop then names what was
        // reached.
        const auto proximo = [&] {
            do
                QTest::keyClick(QApplication::focusWidget(), c.tecla);
            while (!qobject_cast<QLineEdit *>(QApplication::focusWidget())
                   && qobject_cast<QPushButton *>(QApplication::focusWidget()));
        };
        // The first entry is empty because the code box takes the key of a stored terminal, and
        // Enter on a typed code would load that terminal instead of starting a new one.
        const QStringList digitados{QString(), u"CAIXA 02"_s, u"24122026"_s, u"25122026"_s, u"7"_s, u"balcao"_s,
                                    u"26122026"_s, u"ANA"_s, u"C:/PDV2"_s};
        for (qsizetype i = 0; i < campos.size(); ++i) {
            auto *foco = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_EQ(foco, campos[i]) << (foco ? foco->objectName().toStdString() : std::string("(nenhum)"));
            visitados << foco;
            QTest::keyClicks(foco, digitados[i]);
            if (i + 1 < campos.size())
                proximo();
        }
        EXPECT_EQ(f.edPdv->text(), u"CAIXA 02"_s);
        EXPECT_EQ(f.edDataAtualizar->text(), u"24/12/2026"_s);
        EXPECT_EQ(f.edDataAtualizado->text(), u"25/12/2026"_s);
        EXPECT_EQ(f.edVendedor->text(), u"7"_s);
        EXPECT_EQ(f.edObs->text(), u"balcao"_s);
        EXPECT_EQ(f.edUltCarga->text(), u"26/12/2026"_s);
        EXPECT_EQ(f.edUsuCarga->text(), u"ANA"_s);
        EXPECT_EQ(f.edDiretorio->text(), u"C:/PDV2"_s);
    }
    // What was typed is what is saved.
    caixas.answer(u"Sim"_s);
    // Only the Tab round is saved. The Enter round is discarded by btNovoClick at the start of the
    // next one, so one row is expected, not two.
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_pdv WHERE nomepdv = 'CAIXA 02' AND caminhodir = 'C:/PDV2' "
                     "AND usucarga = 'ANA' AND cdven = 7"_s),
              1);
}

VX_DB_TEST_SUITE(TelasDosRegistrosTest);

} // namespace
} // namespace vx::test
