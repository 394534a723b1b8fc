/*
 * Drives the company register screen through its own widgets and checks three results: the row in
 * T_EMP, the texts shown again on screen and the dialogs raised. SetUp stores a head office and a
 * branch and makes the head office the logged company. A test then prepares whatever else the
 * screen must find, opens it with abrir(), types or clicks, and saves with salvar(). The stored
 * side is read by SQL through guardada(), past the screen, so a value merely left in a box cannot
 * pass for a saved one. The screen opens on the head office; BitBtn2 moves to the branch and
 * BitBtn4 moves back.
 */
#include "app/forms/Tf_cademp.h"

#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/SecretBox.h"
#include "core/util/Setting.h"
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"
#include "fiscal/nfse/core/SistemaDaCidadeNFSe.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/app/forms/TelaComBanco.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Distinctive on purpose: the tests look for this text as a substring in widgets, in the stored
// column and in files, where a short or common word could turn up by chance.
const QString SenhaDoPfx = u"Pfx-segredo-7781"_s;

// The tests rely on what this fixture leaves: exactly two companies, the head office inserted
// first, a certificate password stored for the head office alone, and "OK" as the answer to
// dialogs a test does not script.
class CompanyRegisterGuiTest : public TelaComBancoTest
{
protected:
    void SetUp() override
    {
        TelaComBancoTest::SetUp();
        // A skip raised inside the base SetUp returns from that function only. Without this check
        // the inserts below would still run, on a database the base has not made ready.
        if (IsSkipped())
            return;
        // Two companies; the head office keeps its certificate password.
        TT_EMP matriz;
        matriz.SetDEEMP(u"LOJA MATRIZ LTDA"_s);
        matriz.SetAPELIDO(u"MATRIZ"_s);
        matriz.SetENDEMP(u"RUA A"_s);
        matriz.SetFONEMP(u"3232-1000"_s);
        matriz.SetCEPEMP(u"69005000"_s);
        matriz.SetMATRIZ(u"S"_s);
        // Brazilian notation, with the point for thousands and the comma for decimals, so this is
        // 1234.5. A later test expects the box to show it as "1.234,50" and a copied company to
        // hold 1234.5.
        matriz.SetJURDIA(*Currency::parse(u"1.234,5"_s));
        matriz.SetSENHADOCERTIFICADO(SenhaDoPfx);
        orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(db()));
        dao.Insert(matriz);
        // Copied after the insert, so the branch begins with the head office's fields, its code
        // included. Insert has to give it a code of its own, since the tests tell the two rows
        // apart by it.
        TT_EMP filial = matriz;
        filial.SetDEEMP(u"FILIAL LTDA"_s);
        filial.SetAPELIDO(u"FILIAL"_s);
        filial.SetMATRIZ(u"N"_s);
        // Clears the password that came with the copy, which gives the tests one company with a
        // stored password and one without.
        filial.SetSENHADOCERTIFICADO(QString());
        dao.Insert(filial);
        // The codes are read after the inserts because nothing here sets them: Insert writes the
        // assigned code back into the entity.
        m_matriz = matriz.CDEMP();
        m_filial = filial.CDEMP();
        // Just the code is given. A name or certificate path that a test later reads from
        // contexto.empresa therefore does not come from this setup.
        contexto.empresa.SetCDEMP(m_matriz);
        contexto.usuario.SetCDUSU(u"ADM"_s);
        dialogs.setDefaultAnswer(u"OK"_s);
    }
    void TearDown() override
    {
        // The screen was built on the base fixture's contexto, so it has to be gone before the
        // base takes its own things down.
        tela.reset();
        TelaComBancoTest::TearDown();
    }

    // Rows, settings and services the screen should find have to be in place before this call. To
    // open it a second time, reset tela first: the assignment builds the new screen before it
    // destroys the old one, and the two would exist together for a moment.
    app::forms::Tf_cademp &abrir()
    {
        tela = std::make_unique<app::forms::Tf_cademp>(contexto);
        tela->show();
        return *tela;
    }
    // Finds the box by its column name. The cast gives null when the field is not a line edit, and
    // the callers use the result directly, so the name must be that of a text column.
    QLineEdit *edit(const char *coluna) { return qobject_cast<QLineEdit *>(tela->Campo(QString::fromLatin1(coluna))); }
    QCheckBox *box(const char *coluna) { return qobject_cast<QCheckBox *>(tela->Campo(QString::fromLatin1(coluna))); }
    // Reads the value as stored: an encrypted column comes back encrypted, a NULL comes back as an
    // empty string and padding stays, which is why some callers trim. The column name goes in
    // through arg() because SQL placeholders stand for values, not for names; the code is bound.
    QString guardada(const char *coluna, int cdemp)
    {
        return db().scalar(u"SELECT %1 FROM T_EMP WHERE CDEMP = ?"_s.arg(QString::fromLatin1(coluna)), {cdemp})
            .toString();
    }
    // Every text a widget of the screen holds or shows.
    QStringList textosDaTela()
    {
        QStringList t;
        // text() gives what a box holds even when the echo mode masks it, so a password loaded
        // into a masked box would be found here although the user sees only mask characters.
        for (auto *e : tela->findChildren<QLineEdit *>())
            t << e->text() << e->placeholderText() << e->displayText();
        // The whole list of each combo is taken, not just the current item, because the other
        // items are one click away from being shown.
        for (auto *c : tela->findChildren<QComboBox *>())
            for (int i = 0; i < c->count(); ++i)
                t << c->itemText(i);
        for (auto *l : tela->findChildren<QLabel *>())
            t << l->text();
        return t;
    }
    // Saves through the button, as the user does, so validation, messages and the reload of the
    // screen all take part.
    void salvar() { QTest::mouseClick(tela->BitBtn3, Qt::LeftButton); }

    // Null until abrir() runs; edit(), box(), salvar() and textosDaTela() use it without a check.
    std::unique_ptr<app::forms::Tf_cademp> tela;
    int m_matriz = 0;
    int m_filial = 0;
};

// The screen has to tell the user that a password exists without loading it. The placeholder does
// that, and the box stays empty, so an empty box on saving means "keep" and typed text means
// "replace".
TEST_P(CompanyRegisterGuiTest, StoredCertificatePasswordNeverReachesAWidgetOrAFileAndAnUntouchedBoxKeepsIt)
{
    abrir();
    ASSERT_EQ(tela->Quantidade(), 2);
    for (const QString &t : textosDaTela())
        EXPECT_FALSE(t.contains(SenhaDoPfx)) << t.toStdString();
    EXPECT_TRUE(edit("SENHADOCERTIFICADO")->text().isEmpty());
    EXPECT_FALSE(edit("SENHADOCERTIFICADO")->placeholderText().isEmpty());
    EXPECT_EQ(edit("SENHADOCERTIFICADO")->echoMode(), QLineEdit::Password);
    // The branch has none stored: no placeholder.
    QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(edit("SENHADOCERTIFICADO")->placeholderText().isEmpty());
    // Back to the head office, because the edits that follow are checked in its row.
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);

    // Saved with the box untouched: the stored password stays.
    edit("APELIDO")->clear();
    QTest::keyClicks(edit("APELIDO"), u"sede"_s);
    salvar();
    EXPECT_EQ(guardada("APELIDO", m_matriz), u"SEDE");
    // The two checks complete each other: decrypting shows that the password survived the save,
    // and the search after it shows that the column does not hold it in plain text.
    EXPECT_EQ(SecretBox::decrypt(guardada("SENHADOCERTIFICADO", m_matriz)), SenhaDoPfx);
    EXPECT_FALSE(guardada("SENHADOCERTIFICADO", m_matriz).contains(SenhaDoPfx));
    // Saving shows the company again, which is another chance for the password to reach a widget,
    // so the search is repeated.
    for (const QString &t : textosDaTela())
        EXPECT_FALSE(t.contains(SenhaDoPfx)) << t.toStdString();

    // Typed anew: replaced, and still never shown.
    QTest::keyClicks(edit("SENHADOCERTIFICADO"), u"Nova#Senha1"_s);
    salvar();
    EXPECT_EQ(SecretBox::decrypt(guardada("SENHADOCERTIFICADO", m_matriz)), u"Nova#Senha1");
    EXPECT_TRUE(edit("SENHADOCERTIFICADO")->text().isEmpty());

    // Nothing the program wrote in its home (logs included) holds either one.
    QDirIterator it(home.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        // Both passwords are plain ASCII, so their bytes are the same in Latin-1 and in UTF-8 and
        // one search serves for files in either encoding.
        EXPECT_FALSE(conteudo.contains(SenhaDoPfx.toUtf8())) << f.fileName().toStdString();
        EXPECT_FALSE(conteudo.contains("Nova#Senha1")) << f.fileName().toStdString();
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(CompanyRegisterGuiTest, TypingMasksTheCnpjFiltersKeysAndForcesCase)
{
    abrir();
    const struct
    {
        const char *teclas;
        const char *mostrado;
    } casos[] = {
        {"12345678000195", "12.345.678/0001-95"},
        {"12345678901", "123.456.789-01"},
        // Twelve digits are left as they stand: the CPF mask of the first eleven stays.
        {"123456789012", "123.456.789-012"},
        {"12a3b45", "123.45"},
    };
    // Keys are sent one by one because the mask is rebuilt as they arrive. Fourteen digits end in
    // the CNPJ shape and eleven in the CPF shape. In "12a3b45" the two letters are dropped,
    // leaving 12345, shown as "123.45".
    for (const auto &c : casos) {
        edit("CNPJEMP")->clear();
        QTest::keyClicks(edit("CNPJEMP"), QString::fromLatin1(c.teclas));
        EXPECT_EQ(edit("CNPJEMP")->text(), QString::fromLatin1(c.mostrado)) << c.teclas;
    }
    edit("IEEMP")->clear();
    // The point and the letter are both dropped, so "04.x123" leaves 04123: this box keeps digits
    // and adds no mask.
    QTest::keyClicks(edit("IEEMP"), u"04.x123"_s);
    EXPECT_EQ(edit("IEEMP")->text(), u"04123");
    edit("DEEMP")->clear();
    QTest::keyClicks(edit("DEEMP"), u"loja nova"_s);
    EXPECT_EQ(edit("DEEMP")->text(), u"LOJA NOVA");
    edit("EMAILEMP")->clear();
    // Typed e-mails go to lower case while names go to capitals. The registry lookup tested
    // further down fills the same box in capitals, so the two ways of filling it differ.
    QTest::keyClicks(edit("EMAILEMP"), u"Loja@Exemplo.COM"_s);
    EXPECT_EQ(edit("EMAILEMP")->text(), u"loja@exemplo.com");
    // Enter moves on to the next control.
    edit("FANTEMP")->setFocus();
    QTest::keyClick(edit("FANTEMP"), Qt::Key_Return);
    EXPECT_FALSE(edit("FANTEMP")->hasFocus());
    // So it does on the first three boxes of the settings, leaving them as they were.
    tela->PageControl1->setCurrentIndex(2);
    for (const char *coluna : {"RECNOTAPORXML", "SALTARPAGPED", "DESTIMED"}) {
        QCheckBox *b = box(coluna);
        ASSERT_TRUE(b) << coluna;
        // The state is kept before the key is sent, so the check holds whether the box started
        // marked or not: Enter must move on without toggling it.
        const bool antes = b->isChecked();
        b->setFocus();
        // Asked of the screen rather than through hasFocus(), since focusWidget() names the child
        // holding the focus even when the window is not the active one. Without this check, a box
        // that never took the focus would pass the test below.
        ASSERT_EQ(tela->focusWidget(), b) << coluna;
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_NE(tela->focusWidget(), b) << coluna;
        EXPECT_EQ(b->isChecked(), antes) << coluna;
    }
    // The certificate's and the city system's passwords show a "+" for each letter typed.
    tela->PageControl1->setCurrentIndex(1);
    for (const char *coluna : {"SENHADOCERTIFICADO", "SENHAWEB"}) {
        // Nothing is cleared first: the certificate box is empty although a password is stored,
        // and SetUp gives SENHAWEB no value. The text is therefore exactly the four characters
        // typed, shown as four plus signs.
        QTest::keyClicks(edit(coluna), u"abc1"_s);
        EXPECT_EQ(edit(coluna)->text(), u"abc1") << coluna;
        EXPECT_EQ(edit(coluna)->displayText(), u"++++") << coluna;
    }
}

TEST_P(CompanyRegisterGuiTest, PlaceholderAndSecondHeadOfficeAreRefusedOnSalvar)
{
    abrir();
    edit("FONEMP")->clear();
    QTest::keyClicks(edit("FONEMP"), u"1234-5678"_s);
    edit("CEPEMP")->clear();
    QTest::keyClicks(edit("CEPEMP"), u"12345678"_s);
    salvar();
    // One save reports both fields, so checking goes on after the first refusal. "1234-5678" and
    // "12345678" have the form of a phone and a postal code but count as not filled in.
    EXPECT_EQ(dialogs.texts(), (QStringList{u"Por favor entre com o telefone de sua empresa!!!"_s,
                                            u"Por favor entre com o CEP de sua empresa!!!"_s}));
    EXPECT_EQ(guardada("FONEMP", m_matriz), u"3232-1000");

    dialogs.clear();
    // The head office keeps its refused phone and postal code in memory from here on. The save
    // below speaks of the branch alone, so only the company on screen is checked.
    QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
    ASSERT_EQ(tela->edCodigo->text(), QString::number(m_filial));
    box("MATRIZ")->click();
    // Makes sure the click marked the box, so that finding it unmarked after the save is the work
    // of the refusal.
    ASSERT_TRUE(box("MATRIZ")->isChecked());
    salvar();
    EXPECT_EQ(dialogs.texts(), QStringList{u"Somente uma Empresa pode ser a matriz!!!"_s});
    EXPECT_FALSE(box("MATRIZ")->isChecked());
    EXPECT_EQ(guardada("MATRIZ", m_filial), u"N");
}

// "Salvar" says so once the company is written, as the other registers do;
// a save that writes nothing says only why.
TEST_P(CompanyRegisterGuiTest, ASaveThatWritesSaysSo)
{
    abrir();
    edit("APELIDO")->clear();
    QTest::keyClicks(edit("APELIDO"), u"CENTRO"_s);
    salvar();
    EXPECT_EQ(guardada("APELIDO", m_matriz), u"CENTRO");
    EXPECT_EQ(dialogs.texts(), QStringList{u"Registro salvo com sucesso!"_s});
    EXPECT_EQ(tela->lbNomeEmpresa->text(), u"CENTRO") << "the saved company shown again";

    // Cleared so that the list holds the second save alone. Comparing it with a list of one item
    // then proves that the success message did not follow the refusal.
    dialogs.clear();
    edit("FONEMP")->clear();
    QTest::keyClicks(edit("FONEMP"), u"1234-5678"_s);
    salvar();
    EXPECT_EQ(dialogs.texts(), QStringList{u"Por favor entre com o telefone de sua empresa!!!"_s});
}

TEST_P(CompanyRegisterGuiTest, EditsStayInMemoryWhileMovingAndAClearedCodeSavesANewCompany)
{
    abrir();
    // Stored as 1234.5 and shown with two decimals and a thousands point.
    EXPECT_EQ(edit("JURDIA")->text(), u"1.234,50");
    edit("APELIDO")->clear();
    QTest::keyClicks(edit("APELIDO"), u"CENTRO"_s);
    QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(tela->lbNomeEmpresa->text(), u"FILIAL");
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    EXPECT_EQ(edit("APELIDO")->text(), u"CENTRO");
    // The edit came back when the screen returned to the company, yet the row still has the old
    // name: moving between companies keeps changes but does not write them.
    EXPECT_EQ(guardada("APELIDO", m_matriz), u"MATRIZ");

    // A new company from the branch on screen.
    QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
    // The empty code is what makes the save an insert. The other boxes still hold the branch's
    // values, so the new company takes over those that are not retyped, such as JURDIA with its
    // 1234.5.
    tela->edCodigo->clear();
    edit("DEEMP")->clear();
    QTest::keyClicks(edit("DEEMP"), u"TERCEIRA LOJA"_s);
    salvar();
    // Three rows mean a company was added. Had the save updated the branch instead, the count
    // would still be two and the branch's name, checked below, would have changed.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_EMP"_s).toInt(), 3);
    const int nova = db().scalar(u"SELECT CDEMP FROM T_EMP WHERE DEEMP = 'TERCEIRA LOJA'"_s).toInt();
    EXPECT_GT(nova, m_filial);
    // The screen now stands on the new row, with its assigned code in the box that was cleared.
    EXPECT_EQ(tela->edCodigo->text(), QString::number(nova));
    EXPECT_EQ(guardada("DEEMP", m_filial), u"FILIAL LTDA");
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT JURDIA FROM T_EMP WHERE CDEMP = ?"_s, {nova}).toDouble(), 1234.5);
}

// The tax regime reads in Portuguese; the item stored is the one the
// documents are built from.
TEST_P(CompanyRegisterGuiTest, TheTaxRegimeReadsInPortugueseAndStoresItsItem)
{
    abrir();
    ASSERT_EQ(tela->cbCrt->count(), 3);
    // The stored values are names such as crtRegimeNormal, so a text that starts with "crt" would
    // mean the stored name had leaked into the list.
    for (int i = 0; i < tela->cbCrt->count(); ++i)
        EXPECT_FALSE(tela->cbCrt->itemText(i).startsWith(u"crt"_s)) << tela->cbCrt->itemText(i).toStdString();
    const struct
    {
        const char *texto, *guardado;
    } casos[] = {{"3 - Regime Normal", "crtRegimeNormal"}, {"1 - Simples Nacional", "crtSimplesNacional"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const int i = tela->cbCrt->findText(QString::fromUtf8(c.texto));
        // findText gives -1 for a text that is not in the list, and setting that index would empty
        // the combo and save no regime at all.
        ASSERT_GE(i, 0);
        tela->cbCrt->setCurrentIndex(i);
        salvar();
        EXPECT_EQ(guardada("CRT", m_matriz).trimmed(), QString::fromLatin1(c.guardado));
        // Going to the branch and back makes the screen fill the combo again from the company, so
        // the text checked next is not simply the one chosen above.
        QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
        QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
        EXPECT_EQ(tela->cbCrt->currentText(), QString::fromUtf8(c.texto)) << "loaded again as stored";
    }
}

// CRT and "Regime Fiscal" fill each other, so the regime the fiscal rules
// read always agrees with the CRT chosen; a stored pair that disagrees is
// shown as it is and refused on saving with the reason.
TEST_P(CompanyRegisterGuiTest, CrtAndTaxRegimeAreKeptInAgreement)
{
    abrir();
    auto *regime = qobject_cast<QComboBox *>(tela->Campo(u"REGFISC"_s));
    ASSERT_NE(regime, nullptr);
    const struct
    {
        // Names the rule in the failure message. In the two fields after it, null means that the
        // combo is left alone in that step.
        const char *regra;
        const char *crt;    // chosen, or null
        const char *regFisc; // chosen, or null
        const char *crtEsperado, *regimeEsperado;
    } casos[] = {
        {"the Simples CRT takes the regime SN", "1 - Simples Nacional", nullptr, "1 - Simples Nacional", "SN"},
        {"the normal CRT clears the regime SN", "3 - Regime Normal", nullptr, "3 - Regime Normal", ""},
        {"Lucro Real takes the normal CRT", nullptr, "LR", "3 - Regime Normal", "LR"},
        {"SN takes the Simples CRT", nullptr, "SN", "1 - Simples Nacional", "SN"},
        {"the excess CRT keeps the regime SN", "2 - Simples Nacional, excesso de sublimite de receita bruta", nullptr,
         "2 - Simples Nacional, excesso de sublimite de receita bruta", "SN"},
        {"SN again keeps the excess CRT", nullptr, "SN", "2 - Simples Nacional, excesso de sublimite de receita bruta",
         "SN"},
        {"Lucro Presumido takes the normal CRT", nullptr, "LP", "3 - Regime Normal", "LP"},
    };
    // The order of the rows matters, since each step starts from the pair the previous one left.
    // "The excess CRT keeps the regime SN" needs the SN chosen just before it, and "SN again"
    // needs that excess CRT still in place.
    for (const auto &c : casos) {
        if (c.crt)
            tela->cbCrt->setCurrentIndex(tela->cbCrt->findText(QString::fromUtf8(c.crt)));
        if (c.regFisc)
            regime->setCurrentIndex(regime->findText(QString::fromLatin1(c.regFisc)));
        EXPECT_EQ(tela->cbCrt->currentText(), QString::fromUtf8(c.crtEsperado)) << c.regra;
        EXPECT_EQ(regime->currentText(), QString::fromLatin1(c.regimeEsperado)) << c.regra;
    }
    salvar();
    // The pair left by the last step, normal CRT with LP, is in agreement and is therefore
    // written.
    EXPECT_EQ(guardada("CRT", m_matriz).trimmed(), u"crtRegimeNormal"_s);
    EXPECT_EQ(guardada("REGFISC", m_matriz).trimmed(), u"LP"_s);

    // A pair stored in disagreement (as an older version let it be).
    db().command(u"UPDATE T_EMP SET CRT = 'crtSimplesNacional', REGFISC = 'LR' WHERE CDEMP = ?"_s, {m_matriz});
    // The row was changed behind the open screen, which still holds the old pair, so a new screen
    // has to load it.
    tela.reset();
    abrir();
    EXPECT_EQ(tela->cbCrt->currentText(), u"1 - Simples Nacional"_s) << "shown as stored";
    EXPECT_EQ(qobject_cast<QComboBox *>(tela->Campo(u"REGFISC"_s))->currentText(), u"LR"_s);
    // The messages of the earlier save are still in the list. Their count is kept so that mid()
    // below returns only what this save said.
    const auto antes = dialogs.texts().size();
    salvar();
    const QStringList ditos = dialogs.texts().mid(antes);
    ASSERT_EQ(ditos.size(), 1) << ditos.join(u" | "_s).toStdString();
    EXPECT_TRUE(ditos[0].startsWith(u"O CRT \"1 - Simples Nacional\" é do Simples Nacional, mas o Regime Fiscal é \"LR\""_s))
        << ditos[0].toStdString();
    EXPECT_EQ(guardada("REGFISC", m_matriz).trimmed(), u"LR"_s) << "nothing written";
}

// The logged company saved takes effect at once in the main form's
// company (the counter's certificate among it); saving another company
// leaves the logged one as it was.
TEST_P(CompanyRegisterGuiTest, SavingTheLoggedCompanyReachesTheMainFormAtOnce)
{
    abrir();
    edit("CAMINHODOCERTIFICADO")->setText(u"/certificados/novo.pfx"_s);
    edit("APELIDO")->setText(u"MATRIZ NOVA"_s);
    const auto antes = dialogs.texts().size();
    salvar();
    // Asserted first, with the dialogs as the reason, because contexto can follow the save only if
    // the row was really written.
    ASSERT_EQ(guardada("CAMINHODOCERTIFICADO", m_matriz).trimmed(), u"/certificados/novo.pfx"_s)
        << dialogs.texts().mid(antes).join(u" | "_s).toStdString();
    EXPECT_EQ(contexto.empresa.CDEMP(), m_matriz);
    EXPECT_EQ(contexto.empresa.CAMINHODOCERTIFICADO().trimmed(), u"/certificados/novo.pfx"_s);
    EXPECT_EQ(contexto.empresa.APELIDO().trimmed(), u"MATRIZ NOVA"_s);

    QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
    edit("CAMINHODOCERTIFICADO")->setText(u"/certificados/filial.pfx"_s);
    salvar();
    // Shows that the branch's save did reach the table, so the unchanged company in contexto below
    // is not explained by a refused save.
    EXPECT_EQ(guardada("CAMINHODOCERTIFICADO", m_filial).trimmed(), u"/certificados/filial.pfx"_s);
    EXPECT_EQ(contexto.empresa.CAMINHODOCERTIFICADO().trimmed(), u"/certificados/novo.pfx"_s)
        << "another company's save is not the logged one's";
}

TEST_P(CompanyRegisterGuiTest, IndustryShowsTheCstComboAndBarcodeMode2DefaultsToFour)
{
    abrir();
    // isHidden() tells whether the control itself was hidden. isVisible() would also be false when
    // its tab is merely behind another one.
    EXPECT_TRUE(tela->cbCstReducao->isHidden());
    box("INDUSTRIA")->click();
    EXPECT_FALSE(tela->cbCstReducao->isHidden());
    box("INDUSTRIA")->click();
    EXPECT_TRUE(tela->cbCstReducao->isHidden());

    EXPECT_FALSE(tela->cbModo2->isEnabled());
    box("LERBARRASMOD2")->click();
    EXPECT_TRUE(tela->cbModo2->isEnabled());
    EXPECT_EQ(tela->cbModo2->currentText(), u"4");
    // Another value than the default is chosen, so the 6 read from the row must come from the
    // combo and not from the "4" filled in when the box was marked.
    tela->cbModo2->setCurrentIndex(tela->cbModo2->findText(u"6"_s));
    salvar();
    EXPECT_EQ(guardada("LERBARRASMOD2DIGITOS", m_matriz).trimmed(), u"6");
    EXPECT_EQ(guardada("LERBARRASMOD2", m_matriz), u"S");
}

// The sales costs and the accounting link stand in group boxes of their
// own, on their tabs, and their fields are typed and saved as any other.
TEST_P(CompanyRegisterGuiTest, TheSalesCostsAndTheAccountingLinkStandInTheirGroupBoxes)
{
    abrir();
    const struct
    {
        const char *grupo;
        // Index of the tab in PageControl1 where the group box must stand.
        int aba;
        QStringList colunas;
    } casos[] = {
        {"Custos de venda", 0, {u"CUSTOPER"_s, u"IMPSTVEN"_s, u"PISCOFINS"_s}},
        {"Integração Contábil", 2, {u"CONTABIL"_s}},
    };
    for (const auto &c : casos) {
        const QString titulo = QString::fromUtf8(c.grupo);
        // Stays null when no group box has the title, which the assertion after the loop reports
        // before the pointer is used.
        QGroupBox *grupo = nullptr;
        for (QGroupBox *g : tela->findChildren<QGroupBox *>())
            if (g->title() == titulo)
                grupo = g;
        ASSERT_TRUE(grupo) << c.grupo;
        EXPECT_TRUE(tela->PageControl1->widget(c.aba)->isAncestorOf(grupo)) << c.grupo;
        for (const QString &coluna : c.colunas)
            EXPECT_TRUE(grupo->isAncestorOf(tela->Campo(coluna))) << coluna.toStdString();
        // Nothing else stands in it.
        EXPECT_EQ(grupo->findChildren<QLineEdit *>().size(), c.colunas.size()) << c.grupo;
    }
    tela->PageControl1->setCurrentIndex(0);
    edit("CUSTOPER")->clear();
    QTest::keyClicks(edit("CUSTOPER"), u"12,5"_s);
    tela->PageControl1->setCurrentIndex(2);
    edit("CONTABIL")->setFocus();
    // Typing goes in at the cursor, so it is put at the start. The nine digits 112010001 are then
    // split as 1, 1, 2, 01 and 0001.
    edit("CONTABIL")->setCursorPosition(0);
    QTest::keyClicks(edit("CONTABIL"), u"112010001"_s);
    EXPECT_EQ(edit("CONTABIL")->text(), u"1.1.2.01.0001");
    salvar();
    // Compared as amounts rather than as texts, because the text form of a number, 12.5 or 12.50
    // for example, can differ from one database to another.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT CUSTOPER FROM T_EMP WHERE CDEMP = ?"_s, {m_matriz})),
              *Currency::parse(u"12,5"_s));
    EXPECT_EQ(guardada("CONTABIL", m_matriz).trimmed(), u"1.1.2.01.0001");
}

// "Comissão Por Markup": its "..." while the box is marked, the company's
// scale in the panel, rows typed, taken out and saved, and the panel closed.
TEST_P(CompanyRegisterGuiTest, TheCommissionPanelKeepsTheCompanysMarkupScale)
{
    db().command(u"INSERT INTO T_COMISSAOPORMAKUP (CDEMP, MAKUP, COMISSAO) VALUES (?, 30, 2)"_s, {m_matriz});
    abrir();
    tela->PageControl1->setCurrentIndex(2);
    EXPECT_TRUE(tela->btnComPorMkp->isHidden());
    box("COMISSAOPORMARKUP")->click();
    EXPECT_FALSE(tela->btnComPorMkp->isHidden());
    QTest::mouseClick(tela->btnComPorMkp, Qt::LeftButton);
    ASSERT_TRUE(tela->PanelComissao->isVisible());
    QTableWidget *grade = tela->gridComissao;
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 0)->text(), u"30,00");
    EXPECT_EQ(grade->item(0, 1)->text(), u"2,00");

    // Looks inside the panel only, since the captions are common ones that other parts of the
    // screen may use as well.
    const auto botao = [&](const QString &texto) {
        for (QPushButton *b : tela->PanelComissao->findChildren<QPushButton *>())
            if (b->text() == texto)
                return b;
        // The cast gives both returns the same type. A bare nullptr has a type of its own, and the
        // lambda's return type could not be deduced.
        return static_cast<QPushButton *>(nullptr);
    };
    // Edits a cell as the user would: F2 opens the editor, the selected text is replaced by what
    // is typed, and Enter hands it to the grid. The editor is found as a child of the viewport, so
    // one still waiting to be freed could be taken for the new one.
    const auto digitar = [&](int linha, int coluna, const QString &texto) {
        grade->setCurrentCell(linha, coluna);
        QTest::keyClick(grade, Qt::Key_F2);
        auto *editor = grade->viewport()->findChild<QLineEdit *>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The closed editor is freed before the next cell opens its own.
        QTest::qWait(1);
    };
    // Gives each stored row as "markup|commission" with two decimals, so 50 and 3.5 read
    // "50,00|3,50". The ORDER BY keeps the list comparable, whatever order the rows were written
    // in.
    const auto guardadas = [&] {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT MAKUP, COMISSAO FROM T_COMISSAOPORMAKUP WHERE CDEMP = ? ORDER BY MAKUP"_s,
                                {m_matriz});
        while (q.next())
            l << Currency::fromVariant(q.value(0)).toString(2) + u'|' + Currency::fromVariant(q.value(1)).toString(2);
        return l;
    };
    QTest::mouseClick(botao(u"Incluir"_s), Qt::LeftButton);
    ASSERT_EQ(grade->rowCount(), 2);
    digitar(1, 0, u"50"_s);
    digitar(1, 1, u"3,5"_s);
    dialogs.clear();
    QTest::mouseClick(botao(u"Salvar"_s), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{u"Registros Salvos com Sucesso!"_s});
    EXPECT_EQ(guardadas(), (QStringList{u"30,00|2,00"_s, u"50,00|3,50"_s}));

    // Row 0 is the scale stored before the screen opened, so this takes out an existing row rather
    // than the one just added.
    grade->setCurrentCell(0, 0);
    QTest::mouseClick(botao(u"Excluir"_s), Qt::LeftButton);
    ASSERT_EQ(grade->rowCount(), 1);
    // The deletion has to be saved too: the check after it reads the table, not the grid.
    QTest::mouseClick(botao(u"Salvar"_s), Qt::LeftButton);
    EXPECT_EQ(guardadas(), QStringList{u"50,00|3,50"_s});

    QTest::mouseClick(botao(u"Fechar"_s), Qt::LeftButton);
    EXPECT_FALSE(tela->PanelComissao->isVisible());
}

// "Pessoa:" shows the stored kind ("JURIDICA" for a blank one) and the
// lookup by CNPJ refuses a natural person; the PIX account is chosen among
// the active accounts with a PIX key and stored by its code.
TEST_P(CompanyRegisterGuiTest, ThePersonKindAndThePixAccount)
{
    db().command(u"UPDATE T_EMP SET TIPO = 'F' WHERE CDEMP = ?"_s, {m_filial});
    db().command(u"UPDATE T_EMP SET PORTPIX = 7 WHERE CDEMP = ?"_s, {m_matriz});
    // Of the four accounts, 8 has no key and 9 is inactive, so 7 and 11 are the two the list may
    // offer, after its blank first item.
    for (const char *conta : {"(7, 'BANCO PIX', 'S', 'chave@loja.com')", "(8, 'SEM CHAVE', 'S', NULL)",
                              "(9, 'INATIVO', 'N', 'outra@loja.com')", "(11, 'OUTRO PIX', 'S', '11222333000181')"})
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, CHAVEPIX) VALUES "_s + QString::fromLatin1(conta));
    abrir();
    EXPECT_EQ(tela->cbPessoa->currentText(), u"JURIDICA");
    QStringList contas;
    for (int i = 0; i < tela->cbxPSPAtual->count(); ++i)
        contas << tela->cbxPSPAtual->itemText(i);
    EXPECT_EQ(contas, (QStringList{QString(), u"7-BANCO PIX"_s, u"11-OUTRO PIX"_s}));
    EXPECT_EQ(tela->cbxPSPAtual->currentText(), u"7-BANCO PIX");
    // Item 2 is account 11. Position and code differ, so the 11 read back proves that the code is
    // stored and not the place in the list.
    tela->cbxPSPAtual->setCurrentIndex(2);
    salvar();
    EXPECT_EQ(guardada("PORTPIX", m_matriz).toInt(), 11);

    QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
    ASSERT_EQ(tela->edCodigo->text(), QString::number(m_filial));
    EXPECT_EQ(tela->cbPessoa->currentText(), u"FISICA");
    // The index is -1, nothing selected, and not 0, which is the blank item.
    EXPECT_EQ(tela->cbxPSPAtual->currentIndex(), -1) << "no account of its own";
    dialogs.clear();
    QTest::mouseClick(tela->BitBtn6, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{u"Não é possível buscar informações de pessoas físicas!"_s});
}

// "Emite boletos na NF?" and "Empresa atacadista" are each a pair of
// buttons, "Sim" stored "S" and "Não" stored "N"; a row that holds neither
// shows neither and keeps what it held.
TEST_P(CompanyRegisterGuiTest, BoletosOnTheInvoiceAndWholesaleAreSimOrNaoButtons)
{
    db().command(u"UPDATE T_EMP SET IMPBOLSN = 'S', ATACADISTA = 'N' WHERE CDEMP = ?"_s, {m_matriz});
    db().command(u"UPDATE T_EMP SET IMPBOLSN = NULL, ATACADISTA = NULL WHERE CDEMP = ?"_s, {m_filial});
    abrir();
    // Uses EXPECT because an ASSERT can leave only a function that returns void, and this lambda
    // returns the list. With a number of buttons other than two it returns two nulls, so b[0] and
    // b[1] can be read and the caller's own assertion stops the test.
    const auto botoes = [this](const char *coluna) {
        QWidget *caixa = tela->Campo(QString::fromLatin1(coluna));
        EXPECT_TRUE(caixa);
        QList<QRadioButton *> b = caixa ? caixa->findChildren<QRadioButton *>() : QList<QRadioButton *>{};
        EXPECT_EQ(b.size(), 2) << coluna;
        if (b.size() != 2)
            b = {nullptr, nullptr};
        return b;
    };
    // Fixes which button is which: index 0 is "Sim" and index 1 is "Não", and the checks below
    // depend on that order.
    for (const char *coluna : {"IMPBOLSN", "ATACADISTA"}) {
        const auto b = botoes(coluna);
        ASSERT_TRUE(b[0] && b[1]);
        EXPECT_EQ(b[0]->text(), u"Sim");
        EXPECT_EQ(b[1]->text(), u"Não");
    }
    auto boletos = botoes("IMPBOLSN");
    auto atacado = botoes("ATACADISTA");
    EXPECT_TRUE(boletos[0]->isChecked());
    EXPECT_FALSE(boletos[1]->isChecked());
    EXPECT_FALSE(atacado[0]->isChecked());
    EXPECT_TRUE(atacado[1]->isChecked());

    tela->PageControl1->setCurrentIndex(2);
    QTest::mouseClick(boletos[1], Qt::LeftButton);
    QTest::mouseClick(atacado[0], Qt::LeftButton);
    EXPECT_FALSE(boletos[0]->isChecked()) << "one of the two at most";
    EXPECT_FALSE(atacado[1]->isChecked());
    salvar();
    EXPECT_EQ(guardada("IMPBOLSN", m_matriz), u"N");
    EXPECT_EQ(guardada("ATACADISTA", m_matriz), u"S");

    QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
    ASSERT_EQ(tela->edCodigo->text(), QString::number(m_filial));
    for (QRadioButton *b : botoes("IMPBOLSN") + botoes("ATACADISTA"))
        EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
    salvar();
    // A save with neither button marked must not turn the empty value into "N", which would record
    // an answer nobody gave.
    EXPECT_TRUE(guardada("IMPBOLSN", m_filial).trimmed().isEmpty());
    EXPECT_TRUE(guardada("ATACADISTA", m_filial).trimmed().isEmpty());
}

// The button beside "CNPJ" asks the registry for the CNPJ as typed, without
// its points, slash and hyphen, and fills the company on screen in capitals
// (the e-mail too), the postal code in digits; a wrong check digit asks
// nothing.
TEST_P(CompanyRegisterGuiTest, TheCnpjButtonFillsTheCompanyFromTheRegistry)
{
    StandInServer servidor;
    contexto.rotinas = shell::TDMRotinas(servidor.url(u"/v1/cnpj/"_s), TestPki::instance().caFile());
    // A single answer is queued, enough for the first lookup; the second one must be refused
    // before it sends a request.
    servidor.enqueue(StandInResponse::json(
        200, "{\"nome\":\"Loja Exemplo Ltda\",\"fantasia\":\"Exemplo\",\"logradouro\":\"Rua Xv de Novembro\","
             "\"numero\":\"1000\",\"bairro\":\"Centro\",\"municipio\":\"Curitiba\",\"uf\":\"pr\","
             "\"cep\":\"80.010-000\",\"complemento\":\"Sala 2\",\"email\":\"Contato@Exemplo.com.br\",\"telefone\":\"(41) 3333-4444\"}"));
    abrir();
    edit("CNPJEMP")->clear();
    QTest::keyClicks(edit("CNPJEMP"), u"12345678000195"_s);
    ASSERT_EQ(edit("CNPJEMP")->text(), u"12.345.678/0001-95");
    QTest::mouseClick(tela->BitBtn6, Qt::LeftButton);
    // The box shows "12.345.678/0001-95", yet the request carries the fourteen digits alone.
    EXPECT_EQ(servidor.lastRequest().path, "/v1/cnpj/12345678000195");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u" | "_s).toStdString();
    const struct
    {
        const char *coluna, *valor;
    } esperados[] = {
        {"DEEMP", "LOJA EXEMPLO LTDA"}, {"FANTEMP", "EXEMPLO"}, {"ENDEMP", "RUA XV DE NOVEMBRO"},
        {"NUMEMP", "1000"},             {"BAIEMP", "CENTRO"},   {"CIDEMP", "CURITIBA"},
        {"ESTEMP", "PR"},               {"CEPEMP", "80010000"}, {"EMAILEMP", "CONTATO@EXEMPLO.COM.BR"},
        {"DDDEMP", "41"},               {"FONEMP", "33334444"},
    };
    // The phone is split on the way: "(41) 3333-4444" puts 41 in DDDEMP and 33334444 in FONEMP.
    // The postal code "80.010-000" becomes 80010000.
    for (const auto &e : esperados)
        EXPECT_EQ(edit(e.coluna)->text(), QString::fromUtf8(e.valor)) << e.coluna;

    // A CNPJ whose check digits are wrong: the validator's refusal, no request.
    edit("CNPJEMP")->clear();
    // The same number as before with its last two digits changed from 95 to 00, so the check
    // digits are the sole difference.
    QTest::keyClicks(edit("CNPJEMP"), u"12345678000100"_s);
    dialogs.clear();
    QTest::mouseClick(tela->BitBtn6, Qt::LeftButton);
    // Still the one request of the first lookup. The company's name below is unchanged too, so the
    // refusal leaves the boxes as that lookup filled them.
    EXPECT_EQ(servidor.requestCount(), 1);
    EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(edit("DEEMP")->text(), u"LOJA EXEMPLO LTDA");
}

TEST_P(CompanyRegisterGuiTest, DeleteIsRefusedWithMovementsAndTheCertificatePickerTakesAPfx)
{
    // One movement is enough to block the deletion. It belongs to the branch, the company on
    // screen when the button is pressed.
    db().command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM) VALUES (?, 1)"_s, {m_filial});
    abrir();
    QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
    // The answers are queued in the order the dialogs come: "Sim" confirms the deletion and "OK"
    // closes the refusal that follows.
    dialogs.answer(u"Sim"_s);
    dialogs.answer(u"OK"_s);
    QTest::mouseClick(tela->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(),
              (QStringList{u"Deseja excluir esta empresa?"_s, u"Existem movimentos para esta empresa!!!"_s}));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_EMP"_s).toInt(), 2);

    QString filtroPedido;
    // Stands in for the file dialog. It keeps the filter the screen asked for and returns a path
    // at once; the file need not exist, because the test checks only that the path reaches the
    // box.
    tela->EscolherArquivo = [&filtroPedido](const QString &filtro) {
        filtroPedido = filtro;
        return u"/certificados/loja.pfx"_s;
    };
    QTest::mouseClick(tela->spCertificado, Qt::LeftButton);
    EXPECT_TRUE(filtroPedido.contains(u"*.pfx")) << filtroPedido.toStdString();
    EXPECT_EQ(edit("CAMINHODOCERTIFICADO")->text(), u"/certificados/loja.pfx");
}

// The fiscal tab chooses the installation's file of the ICP-Brasil
// authorities: a file that holds no certificate is refused, naming it, and
// nothing is saved; a readable one is the setting supplier imports trust.
TEST_P(CompanyRegisterGuiTest, TheFiscalTabChoosesTheTrustedAuthoritiesFile)
{
    // The environment's file takes precedence over the setting, as the end of the test shows, so
    // one left in the environment would hide what is tested here.
    qunsetenv("VENDRIX_ICPBRASIL_CA");
    const Setting &raizes = dfe::SettingRaizesICPBrasil();
    raizes.save(QString());
    QTemporaryDir pasta;
    const QString ruim = pasta.filePath(u"nada.pem"_s);
    {
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um certificado\n");
    }
    const QString boa = TestIcpBrasil::instance().caFile();
    abrir();
    ASSERT_TRUE(tela->edRaizesICPBrasil);
    EXPECT_TRUE(tela->edRaizesICPBrasil->text().isEmpty());
    // The name as stored before the saves, for comparison when a refused file must keep the whole
    // company from being written.
    const QString deeAntes = guardada("DEEMP", m_matriz);

    const struct
    {
        const char *caso;
        QString arquivo;
        QString mensagem; // empty: saved without a word about the file
        // What the setting must hold after the save; empty in the refused cases, since it was
        // empty at the start.
        QString guardado;
    } casos[] = {
        {"no certificate in it", ruim,
         u"Autoridades ICP-Brasil: o arquivo das autoridades da ICP-Brasil não contém certificados legíveis: "_s + ruim +
             u". "_s + dfe::CadeiaICPBrasil::OndeConfigurar,
         QString()},
        {"missing", pasta.filePath(u"sumiu.pem"_s),
         u"Autoridades ICP-Brasil: o arquivo das autoridades da ICP-Brasil não foi encontrado: "_s +
             pasta.filePath(u"sumiu.pem"_s) + u". "_s + dfe::CadeiaICPBrasil::OndeConfigurar,
         QString()},
        {"the authorities' file", boa, QString(), boa},
    };
    // The refused files come first, while the setting is still empty, and the good one last,
    // because the reopened screen below must find it.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        tela->EscolherArquivo = [&c](const QString &filtro) {
            EXPECT_TRUE(filtro.contains(u"*.pem"_s)) << filtro.toStdString();
            return c.arquivo;
        };
        QTest::mouseClick(tela->btRaizesICPBrasil, Qt::LeftButton);
        // Even a bad file appears in the box when chosen; the refusal comes on saving.
        EXPECT_EQ(tela->edRaizesICPBrasil->text(), c.arquivo);
        // The name changes together with the file, so each save has something of the company to
        // write or to hold back.
        edit("DEEMP")->setText(u"LOJA MATRIZ NOVA LTDA"_s);
        dialogs.clear();
        salvar();
        EXPECT_EQ(raizes.text(), c.guardado);
        if (!c.mensagem.isEmpty()) {
            ASSERT_FALSE(dialogs.texts().isEmpty());
            EXPECT_EQ(dialogs.texts().first(), c.mensagem);
            EXPECT_EQ(guardada("DEEMP", m_matriz), deeAntes) << "nothing of the company was written either";
        } else {
            // Other messages, such as the one for a successful save, are allowed; only a word
            // about the authorities would be wrong here.
            for (const QString &t : dialogs.texts())
                EXPECT_FALSE(t.contains(u"ICP-Brasil"_s)) << t.toStdString();
            EXPECT_EQ(guardada("DEEMP", m_matriz), u"LOJA MATRIZ NOVA LTDA"_s);
        }
    }
    tela.reset();
    abrir();
    EXPECT_EQ(tela->edRaizesICPBrasil->text(), boa) << "read back when the screen opens again";

    // The environment's file wins and the box only shows it.
    qputenv("VENDRIX_ICPBRASIL_CA", ruim.toLocal8Bit());
    tela.reset();
    abrir();
    EXPECT_EQ(tela->edRaizesICPBrasil->text(), ruim);
    EXPECT_TRUE(tela->edRaizesICPBrasil->isReadOnly());
    EXPECT_FALSE(tela->btRaizesICPBrasil->isEnabled());
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // follow, and the setting is emptied with it.
    qunsetenv("VENDRIX_ICPBRASIL_CA");
    raizes.save(QString());
}

// The NFS-e box follows the city as it is typed, and a system chosen there
// starts at the version the city's row of the program's table gives it.
TEST_P(CompanyRegisterGuiTest, TheNfseBoxFollowsTheTypedCityAndTakesItsTablesVersion)
{
    // A city is added only when its IBGE code is absent, so the test works whether or not the
    // table already has it and makes no duplicates.
    for (const auto &[nome, uf, ibge] : {std::tuple{"SAO PAULO", "SP", 3550308}, std::tuple{"MANAUS", "AM", 1302603}})
        if (db().scalar(u"SELECT COUNT(*) FROM T_CID WHERE IBGE = ?"_s, {ibge}).toInt() == 0)
            db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES (?, ?, ?)"_s,
                         {QString::fromLatin1(nome), QString::fromLatin1(uf), ibge});
    const auto tabela = nfse::SistemasDasCidades::DaTabelaEmbutida(u"3550308"_s);
    ASSERT_TRUE(tabela);
    ASSERT_EQ(tabela->provedor, u"ISSSaoPaulo"_s);
    ASSERT_NE(nfse::SistemasDasCidades::Versoes(tabela->provedor).last(), tabela->versao)
        << "the newest version would pass without reading the table";
    // No system has been chosen for the city yet, so the label checked below can take its answer
    // from the program's table.
    ASSERT_FALSE(nfse::SistemasDasCidades::Escolhido(u"3550308"_s));

    abrir();
    // Replaces the text by keystrokes, since the box must follow typing; setText() does not emit
    // the signal QLineEdit reserves for the user's edits.
    const auto digitar = [this](const char *coluna, const QString &texto) {
        QLineEdit *e = edit(coluna);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    };
    digitar("ESTEMP", u"AM"_s);
    digitar("CIDEMP", u"MANAUS"_s);
    EXPECT_TRUE(tela->lbSistemaNFSe->text().startsWith(u"MANAUS (1302603)"_s)) << tela->lbSistemaNFSe->text().toStdString();

    // Another city typed, not yet saved: the box names it, not the last one.
    digitar("ESTEMP", u"SP"_s);
    digitar("CIDEMP", u"SAO PAULO"_s);
    EXPECT_EQ(tela->lbSistemaNFSe->text(),
              u"SAO PAULO (3550308): ISSSaoPaulo %1, pela tabela do programa."_s.arg(tabela->versao));

    // The system is found by the item's data. An unknown one gives -1, which would leave the combo
    // empty, and the assertion after it catches that.
    tela->cbSistemaNFSe->setCurrentIndex(tela->cbSistemaNFSe->findData(tabela->provedor));
    ASSERT_EQ(tela->cbSistemaNFSe->currentText(), tabela->provedor);
    EXPECT_EQ(tela->cbVersaoNFSe->currentText(), tabela->versao);
    // A system the city's row does not name starts at its newest version.
    const QString outro = u"Elmar"_s;
    tela->cbSistemaNFSe->setCurrentIndex(tela->cbSistemaNFSe->findData(outro));
    ASSERT_EQ(tela->cbSistemaNFSe->currentText(), outro);
    EXPECT_EQ(tela->cbVersaoNFSe->currentText(), nfse::SistemasDasCidades::Versoes(outro).last());
}

// The city list finds a city typed without its accents, and the other way
// round; the city taken is the register's own spelling.
TEST_P(CompanyRegisterGuiTest, TheCityListFindsACityWithOrWithoutItsAccents)
{
    // The state's other cities are removed so that each text typed below matches exactly one row.
    // The three put in all start with S, so the list has to compare more than the first letter.
    db().command(u"DELETE FROM T_CID WHERE UF = 'SP'"_s);
    db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('SÃO PAULO', 'SP', 3550308), "
                 "('SAO JOSE DOS CAMPOS', 'SP', 3549904), ('SANTOS', 'SP', 3548500)"_s);
    abrir();
    // The list opens only for a box that really has the focus, and a box receives it only in the
    // active window.
    QApplication::setActiveWindow(tela.get());
    QLineEdit *estado = edit("ESTEMP");
    estado->setFocus();
    estado->selectAll();
    QTest::keyClicks(estado, u"SP"_s);
    // Types the text, requires a list with a single city and takes it with the mouse.
    const auto escolher = [this](const QString &digitado, const QString &esperado) {
        QLineEdit *cidade = edit("CIDEMP");
        cidade->setFocus();
        cidade->selectAll();
        QTest::keyClick(cidade, Qt::Key_Delete);
        QTest::keyClicks(cidade, digitado);
        QAbstractItemView *lista = cidade->completer()->popup();
        ASSERT_TRUE(lista->isVisible()) << "nothing offered for " << digitado.toStdString();
        ASSERT_EQ(cidade->completer()->completionCount(), 1) << digitado.toStdString();
        // Down makes the first row current, which gives the index whose rectangle is clicked
        // below.
        QTest::keyClick(lista, Qt::Key_Down);
        const QModelIndex primeira = lista->currentIndex();
        EXPECT_EQ(primeira.data().toString(), esperado);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(primeira).center());
        // The box ends with the register's text and not with the letters typed: "sao p" becomes
        // "SÃO PAULO".
        EXPECT_EQ(cidade->text(), esperado);
    };
    escolher(u"SAO PAULO"_s, u"SÃO PAULO"_s);
    escolher(u"sao p"_s, u"SÃO PAULO"_s);
    escolher(u"SÃO JOSÉ"_s, u"SAO JOSE DOS CAMPOS"_s);
}

// GoogleTest runs TEST_P bodies only for a suite that is instantiated with parameters, so the
// tests above depend on this line.
VX_DB_TEST_SUITE(CompanyRegisterGuiTest);

} // namespace
} // namespace vx::test
