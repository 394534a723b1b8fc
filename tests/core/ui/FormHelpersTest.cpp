/*
 * Exercises the form helpers on small forms built in each test: column and grid sizing, scaling,
 * letter case, bulk closing, translated dialogs, scrolling and the unsaved-change guard. Most
 * tests build widgets, call one helper on the parent form, then read geometry or text back from
 * the children. Expected pixel widths are computed from the grid's own font metrics, so they hold
 * for whatever font is in use. Windows are shown, and events processed, where visibility or layout
 * must be real before it is measured.
 */
#include "core/ui/FormHelpers.h"
#include "core/ui/GuardaDeAlteracoes.h"
#include "core/ui/TStyles.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QToolButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace vx;
using namespace Qt::StringLiterals;
using namespace vx::test;

namespace {

// Builds three empty rows under the given titles. Sizes go to the columns from the left under
// FieldSizeRole, and a column without one has no field size at all. QTableView does not take
// ownership of its model, so the caller keeps the returned pointer for as long as the grid needs
// it.
std::unique_ptr<QStandardItemModel> model(const QStringList &titles, const QList<int> &sizes = {})
{
    auto m = std::make_unique<QStandardItemModel>(3, int(titles.size()));
    m->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < sizes.size(); ++c)
        m->setHeaderData(c, Qt::Horizontal, sizes[c], FieldSizeRole);
    return m;
}

// Ignoring the close event makes QWidget::close() return false and leaves the window visible.
class Refusing : public QWidget
{
protected:
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

} // namespace

class FormHelpers : public GuiTest
{
};

TEST_F(FormHelpers, ColumnsShareThePanelInProportion)
{
    QTableView grid;
    auto m = model({QStringLiteral("CÓDIGO"), QStringLiteral("Descrição"), QStringLiteral("PREÇO")});
    grid.setModel(m.get());
    // The present widths act as the weights: 50, 100 and 50 add up to 200, so the columns get a
    // quarter, a half and a quarter of the panel.
    grid.setColumnWidth(0, 50);
    grid.setColumnWidth(1, 100);
    grid.setColumnWidth(2, 50);
    QWidget panel;
    // 801 does not divide evenly, which shows the rounding: 801 * 100 / 200 = 400.5 becomes 401
    // before the 30 pixels come off, while 200.25 becomes 200.
    panel.resize(801, 100);
    AjustaColunasAoPainel(&grid, &panel);
    EXPECT_EQ(grid.columnWidth(0), 200); // 801 * 50 / 200 = 200.25
    EXPECT_EQ(grid.columnWidth(1), 401 - 30) << "the description column gives up 30 pixels";
    EXPECT_EQ(grid.columnWidth(2), 200);

    panel.resize(0, 100);
    AjustaColunasAoPainel(&grid, &panel);
    EXPECT_EQ(grid.columnWidth(0), 200) << "a panel without width changes nothing";
}

TEST_F(FormHelpers, GridFittedToContents)
{
    QWidget container;
    container.resize(1000, 400);
    QTableView grid(&container);
    grid.resize(600, 300);
    auto numeric = model({QStringLiteral("QTD"), QStringLiteral("VALOR"), QStringLiteral("TOTAL")});
    grid.setModel(numeric.get());
    container.show();
    const QFontMetrics fm = grid.fontMetrics();
    AjustaGradeAoConteudo(&grid, &container);
    // These columns carry no field size. The width of five letters is held back from the 600 and
    // the rest is split in three, with integer division dropping the remainder.
    const int equal = (600 - fm.horizontalAdvance(QStringLiteral("AAAAA"))) / 3;
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.columnWidth(c), equal) << "numeric fields share the width equally";
    EXPECT_EQ(grid.width(), 600 + fm.horizontalAdvance(QStringLiteral("AAAAAA")));
    // Centred in the container by the grid's new width, then shifted left by half the width of two
    // letters.
    EXPECT_EQ(grid.x(), (1000 - grid.width()) / 2 - fm.horizontalAdvance(QStringLiteral("AA")) / 2);

    // The call above widened the grid, so it is set back to 600 before the second case.
    grid.resize(600, 300);
    auto sized = model({QStringLiteral("A"), QStringLiteral("B")}, {10, 30});
    grid.setModel(sized.get());
    processEvents(10);
    // Measured before the call, because the call itself widens the grid and the shares are taken
    // from the old viewport.
    const int viewport = grid.viewport()->width();
    AjustaGradeAoConteudo(&grid, &container);
    // Each column starts at its title followed by five letters "A": "A" gives six of them, "B"
    // gives "BAAAAA".
    const int wa = fm.horizontalAdvance(QStringLiteral("AAAAAA"));
    const int wb = fm.horizontalAdvance(QStringLiteral("BAAAAA"));
    int used = wa + wb + 2; // column lines
    if (grid.verticalHeader()->isVisible())
        used += 11;
    // What remains is shared by field size, 10 and 30 out of 40: a spare of 400 would add 100 to
    // the first column and 300 to the second.
    const int spare = viewport - used;
    EXPECT_EQ(grid.columnWidth(0), wa + spare * 10 / 40);
    EXPECT_EQ(grid.columnWidth(1), wb + spare * 30 / 40);
}

// The main form's grid sizing starts each column at its title and one
// letter "A", then shares the spare width by field length and centres the
// grid as the other sizing does.
TEST_F(FormHelpers, DimensionarGridStartsEachColumnAtItsTitleAndOneLetter)
{
    QWidget container;
    container.resize(1000, 400);
    QTableView grid(&container);
    grid.resize(600, 300);
    auto sized = model({QStringLiteral("A"), QStringLiteral("B")}, {10, 30});
    grid.setModel(sized.get());
    container.show();
    processEvents(10);
    const QFontMetrics fm = grid.fontMetrics();
    const int viewport = grid.viewport()->width();
    DimensionarGrid(&grid, &container);
    // Title plus a single letter here, so the columns start narrower and more of the viewport is
    // left to share than with AjustaGradeAoConteudo.
    const int wa = fm.horizontalAdvance(QStringLiteral("AA"));
    const int wb = fm.horizontalAdvance(QStringLiteral("BA"));
    int used = wa + wb + 2; // column lines
    if (grid.verticalHeader()->isVisible())
        used += 11;
    const int spare = viewport - used;
    EXPECT_EQ(grid.columnWidth(0), wa + spare * 10 / 40);
    EXPECT_EQ(grid.columnWidth(1), wb + spare * 30 / 40);
    EXPECT_EQ(grid.width(), 600 + fm.horizontalAdvance(QStringLiteral("AAAAAA")));
    EXPECT_EQ(grid.x(), (1000 - grid.width()) / 2 - fm.horizontalAdvance(QStringLiteral("AA")) / 2);
}

TEST_F(FormHelpers, FormScaledFromItsDesignWidth)
{
    QWidget form;
    form.resize(1000, 600);
    auto *button = new QPushButton(QStringLiteral("Gravar"), &form);
    button->setGeometry(100, 50, 200, 40);
    QFont f = button->font();
    f.setPointSizeF(10);
    button->setFont(f);

    EscalaFormulario1366(&form, 1366);
    EXPECT_EQ(form.size(), QSize(1000, 600)) << "same width: unchanged";
    EXPECT_EQ(button->geometry(), QRect(100, 50, 200, 40));

    // The form and its children round differently. The form uses the exact factor: 1000 * 1.40556
    // gives 1406 and 600 gives 843. The button uses the whole percentage 141: 50 * 1.41 = 70.5
    // becomes 71 and 200 becomes 282, where the exact factor would give 70 and 281.
    EscalaFormulario1366(&form, 1920); // f = 554/1366 = 0.40556, p = 141
    EXPECT_EQ(form.property("vxEscala").toInt(), 141);
    EXPECT_EQ(form.size(), QSize(1406, 843));
    EXPECT_EQ(button->geometry(), QRect(141, 71, 282, 56));
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 14.1);
}

TEST_F(FormHelpers, LetterCaseOfTypedText)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *name = new QLineEdit(&form);
    auto *masked = new QLineEdit(&form);
    masked->setInputMask(QStringLiteral(">AAA-0000;_"));
    auto *combo = new QComboBox(&form);
    combo->setEditable(true);
    layout->addWidget(name);
    layout->addWidget(masked);
    layout->addWidget(combo);
    form.show();
    // Called once on the form, it reaches the line edit and the editable combo's inner editor
    // alike.
    DefineCaixaDosCampos(&form, CaixaDeTexto::Maiusculas);
    QTest::keyClicks(name, QStringLiteral("jo"));
    // Letters outside ASCII arrive as text with no key code of their own.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("ã"), Qt::NoModifier);
    QTest::keyClicks(name, QStringLiteral("o da silva"));
    EXPECT_EQ(name->text(), QStringLiteral("JOÃO DA SILVA"));
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("rua a"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("RUA A"));
    // Position 4 is right after "JOÃO". Replacing the text with setText alone would send the
    // cursor to the end, position 14, so the next letter would land in the wrong place.
    name->setCursorPosition(4);
    QTest::keyClicks(name, QStringLiteral("x"));
    EXPECT_EQ(name->text(), QStringLiteral("JOÃOX DA SILVA"));
    EXPECT_EQ(name->cursorPosition(), 5) << "the cursor stays where the user typed";

    // Setting a new case on the same form must replace the earlier one; were the upper-case rule
    // still active, this text would not come out in lower case.
    DefineCaixaDosCampos(&form, CaixaDeTexto::Minusculas);
    name->clear();
    QTest::keyClicks(name, QStringLiteral("E-MAIL@LOJA"));
    EXPECT_EQ(name->text(), QStringLiteral("e-mail@loja"));
    DefineCaixaDosCampos(&form, CaixaDeTexto::Normal);
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Misto"));
    EXPECT_EQ(name->text(), QStringLiteral("Misto"));
}

TEST_F(FormHelpers, ButtonCursorsAndGridStyle)
{
    QWidget form;
    auto *button = new QPushButton(&form);
    auto *grid = new QTableView(&form);
    DefineCursorDosBotoes(&form, Qt::PointingHandCursor);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    AplicaEstiloNasGrades(&form);
    EXPECT_TRUE(grid->horizontalHeader()->styleSheet().contains(TStyles::Styles().SecondaryColor.name()));
    EXPECT_TRUE(grid->horizontalHeader()->styleSheet().contains(QStringLiteral("color: white")));
}

TEST_F(FormHelpers, OpenWindowsCloseExceptTheMainForm)
{
    QWidget menu;
    // Only this object name sets the window apart from the plain widgets that have to close.
    menu.setObjectName(QStringLiteral("F_Menu"));
    QWidget first;
    Refusing stubborn;
    QWidget last;
    // The refusing window stands between two that agree, so a loop that stopped at the first
    // refusal would leave one of them open.
    for (QWidget *w : {&menu, &first, static_cast<QWidget *>(&stubborn), &last})
        w->show();
    FechaFormulariosAbertos();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(stubborn.isVisible()) << "a window that refuses stays";
    EXPECT_FALSE(first.isVisible()) << "and the others still close";
    EXPECT_FALSE(last.isVisible());
}

TEST_F(FormHelpers, FormExistsUntilDestroyed)
{
    auto *w = new QWidget;
    EXPECT_TRUE(FormularioExiste(w));
    // After the delete this pointer dangles, so the answer has to come from the address alone;
    // reading through it would be undefined behaviour.
    const QObject *stale = w;
    delete w;
    EXPECT_FALSE(FormularioExiste(stale));
    EXPECT_FALSE(FormularioExiste(nullptr));
}

TEST_F(FormHelpers, ShowFieldsTogglesTextsLabelsAndColumns)
{
    QWidget form;
    auto *value = new QLabel(&form);
    auto *caption = new QLabel(&form);
    auto *grid = new QTableView(&form);
    auto m = model({QStringLiteral("A"), QStringLiteral("CUSTO")});
    grid->setModel(m.get());
    // A child of a hidden parent reports isVisible() as false, so the form must be shown for the
    // later true checks to mean anything.
    form.show();
    MostraCampos({value}, {caption}, grid, {1}, false);
    EXPECT_FALSE(value->isVisible());
    EXPECT_FALSE(caption->isVisible());
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_FALSE(grid->isColumnHidden(0));
    MostraCampos({value}, {caption}, grid, {1}, true);
    EXPECT_TRUE(value->isVisible() && caption->isVisible());
    EXPECT_FALSE(grid->isColumnHidden(1));
}

TEST_F(FormHelpers, MemoScrollsToTheEnd)
{
    QPlainTextEdit memo;
    memo.resize(200, 80);
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    memo.setPlainText(lines.join(u'\n'));
    memo.show();
    processEvents(10);
    // Starts from the top so that reaching the maximum is the helper's doing.
    memo.verticalScrollBar()->setValue(0);
    const int value = RolaMemo(&memo, QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(value, memo.verticalScrollBar()->maximum());
    // With no overflow the maximum would be 0 and the equality above would hold without any
    // scrolling.
    EXPECT_GT(value, 0);
}

namespace {

// Sorted, because the order of dialog buttons varies with the platform's style. The texts keep
// their "&" mnemonics, which sort ahead of the letters.
QStringList textosDosBotoes(const QWidget &w)
{
    QStringList t;
    for (const QPushButton *b : w.findChildren<QPushButton *>())
        t << b->text();
    t.sort();
    return t;
}

} // namespace

// The toolkit's standard buttons read in Portuguese wherever a dialog shows
// them: the CPF question at the counter, a yes-or-no box.
TEST_F(FormHelpers, StandardButtonsReadInPortuguese)
{
    QInputDialog entrada;
    // The input dialog creates its buttons when it is shown, whereas the button box below has them
    // from its constructor.
    entrada.show();
    EXPECT_EQ(textosDosBotoes(entrada), (QStringList{u"Cancelar"_s, u"OK"_s}));
    QDialogButtonBox caixa(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Close);
    EXPECT_EQ(textosDosBotoes(caixa), (QStringList{u"&Não"_s, u"&Sim"_s, u"Fechar"_s}));
    entrada.hide();
}

// A form taller than its screen: the fields scroll inside the area and the
// window opens whole on the screen, moved into it.
// The print dialog's and other screens' logo is the theme's picture, a
// file of the home's "imagens"; without the file the image stays empty.
TEST_F(FormHelpers, TheLogoIsTheThemesPictureFile)
{
    ScopedHome casa;
    TStyles estilo;
    QLabel imagem;
    carregaicone(&imagem, estilo);
    EXPECT_TRUE(imagem.pixmap().isNull()) << "no file: nothing shown, nothing raised";
    // QImage::save does not create folders, so the picture's folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(estilo.LogoImage).path()));
    // An unusual size, 7 by 5, shows that the label receives this very picture, unscaled.
    QImage figura(7, 5, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    ASSERT_TRUE(figura.save(estilo.LogoImage, "PNG"));
    carregaicone(&imagem, estilo);
    EXPECT_EQ(imagem.pixmap().size(), QSize(7, 5));
}

// Qt's own file dialog, used where the desktop offers none, reads in
// Portuguese too.
TEST_F(FormHelpers, TheFileDialogReadsInPortuguese)
{
    for (const auto modo : {QFileDialog::AcceptSave, QFileDialog::AcceptOpen}) {
        QFileDialog d;
        // A native dialog has no child widgets to search, so Qt's own is forced.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(modo);
        d.show();
        QStringList textos{d.windowTitle()};
        for (const QLabel *l : d.findChildren<QLabel *>())
            textos << l->text();
        for (const QPushButton *b : d.findChildren<QPushButton *>())
            textos << b->text();
        // These buttons are read by their tooltips, where texts such as "Voltar" and "Pasta acima"
        // are looked for.
        for (const QToolButton *b : d.findChildren<QToolButton *>())
            textos << b->toolTip();
        const bool salvar = modo == QFileDialog::AcceptSave;
        // The list is searched for whole strings, so the title "Salvar como" cannot stand in for
        // the button "&Salvar".
        for (const QString &esperado : {salvar ? u"Salvar como"_s : u"Abrir"_s, u"Examinar:"_s, u"&Nome do arquivo:"_s,
                                        u"Arquivos do tipo:"_s, salvar ? u"&Salvar"_s : u"&Abrir"_s, u"Cancelar"_s,
                                        u"Voltar"_s, u"Pasta acima"_s, u"Criar nova pasta"_s})
            EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << " in " << textos.join(u" | "_s).toStdString();
        for (const char *ingles : {"Look in:", "File &name:", "Files of type:", "Cancel", "Back"})
            EXPECT_FALSE(textos.contains(QString::fromLatin1(ingles))) << ingles;
    }
}

TEST_F(FormHelpers, ATallFormOpensWholeOnItsScreen)
{
    QScreen *tela = vx::test::testScreen(1366, 768);
    ASSERT_TRUE(tela);
    QDialog janela;
    auto *raiz = new QVBoxLayout(&janela);
    auto *campos = new QWidget;
    auto *coluna = new QVBoxLayout(campos);
    for (int i = 0; i < 60; ++i)
        coluna->addWidget(new QLineEdit(campos));
    ASSERT_GT(campos->sizeHint().height(), tela->availableGeometry().height()) << "the case needs a tall form";
    // Only the fields go into the scroll area. The button is added to the outer layout, so it
    // stays in view however long the form is.
    raiz->addWidget(vx::ComRolagem(campos), 1);
    auto *botao = new QPushButton(u"Salvar"_s, &janela);
    raiz->addWidget(botao);
    vx::CabeNaTela(&janela);
    janela.setScreen(tela);
    // Placed 300 pixels below the top, a window nearly as tall as the screen would hang over the
    // bottom edge unless it is moved up on showing.
    janela.move(tela->availableGeometry().topLeft() + QPoint(0, 300));
    janela.show();
    processEvents();
    EXPECT_TRUE(vx::test::InteiraNaTela(&janela));
    EXPECT_TRUE(botao->isVisible());
}

// Only what the user did counts as a change: a record shown by the screen
// does not, a search field does not, and a change asks before it is thrown
// away.
TEST_F(FormHelpers, TheChangeGuardCountsOnlyTheUsersOwnChanges)
{
    QDialog janela;
    auto *raiz = new QVBoxLayout(&janela);
    auto *nome = new QLineEdit(&janela);
    auto *busca = new QLineEdit(&janela);
    auto *lista = new QComboBox(&janela);
    lista->addItems({u"A"_s, u"B"_s});
    auto *marca = new QCheckBox(u"Ativo"_s, &janela);
    auto *memo = new QPlainTextEdit(&janela);
    for (QWidget *w : std::initializer_list<QWidget *>{nome, busca, lista, marca, memo})
        raiz->addWidget(w);
    auto *guarda = new GuardaDeAlteracoes(&janela);
    // Without this the search typed further down would count as a change to the record.
    guarda->ignorar(busca);
    janela.show();

    // These setters emit the same change signals as user input does, so the guard cannot rely on
    // those signals alone.
    nome->setText(u"CARREGADO"_s);
    // Index 1 also leaves room for the Up key used later: it moves the list to index 0, whereas
    // from index 0 it would change nothing.
    lista->setCurrentIndex(1);
    marca->setChecked(true);
    memo->setPlainText(u"observação"_s);
    EXPECT_FALSE(guarda->alterado()) << "the screen's own filling";
    EXPECT_TRUE(guarda->podeDescartar());
    EXPECT_TRUE(dialogs().texts().isEmpty()) << "nothing to ask";

    QTest::keyClicks(busca, u"ARROZ"_s);
    EXPECT_FALSE(guarda->alterado()) << "a search changes no record";

    // Each action goes through real key or mouse events. The tick box is clicked 4 pixels from its
    // left edge because the layout may stretch it, and a click in the empty part to the right does
    // not toggle it.
    const struct
    {
        const char *regra;
        std::function<void()> acao;
    } casos[] = {
        {"typed in a field", [&] { QTest::keyClicks(nome, u"X"_s); }},
        {"ticked a box", [&] { QTest::mouseClick(marca, Qt::LeftButton, {}, QPoint(4, marca->height() / 2)); }},
        {"typed in a memo", [&] { QTest::keyClicks(memo, u"Y"_s); }},
        {"picked in a list", [&] { lista->setFocus(); QTest::keyClick(lista, Qt::Key_Up); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // Clears the mark left by the previous action, so each one has to set it by itself.
        guarda->limpar();
        EXPECT_FALSE(guarda->alterado());
        c.acao();
        EXPECT_TRUE(guarda->alterado());
        // Empties the recorded questions so that exactly one is expected below. The answer is
        // queued before podeDescartar() because the question is asked inside that call.
        dialogs().clear();
        dialogs().answer(u"Não"_s);
        EXPECT_FALSE(guarda->podeDescartar());
        EXPECT_EQ(dialogs().texts(), QStringList{u"Sair sem salvar?"_s});
    }
    // The last action's change is still pending here, since refusing to discard does not clear it;
    // this time the answer lets it go.
    dialogs().answer(u"Sim"_s);
    EXPECT_TRUE(guarda->podeDescartar());
}
