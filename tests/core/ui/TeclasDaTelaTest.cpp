// The keys the screens declare through TeclasDaTela, typed into a window of
// each kind of control: Enter and Up move between them, a "." typed in a
// number is its comma, a refused key says why and leaves the text.

#include "core/ui/TeclasDaTela.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QDialog>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using vx::ui::TeclasDaTela;

namespace {

const QString SoNumeros = u"\rInforme somente números!"_s;
const QString NumerosOuVirgula = u"\rInforme somente números ou a vírgula!"_s;

// A window laid out as a screen's: boxes with a label, a disabled and a
// hidden one between them, a list, a number box and a button.
struct Janela
{
    QWidget janela;
    QLineEdit *codigo = campo("codigo");
    QLabel *rotulo = new QLabel(u"Valor:"_s, &janela);
    QLineEdit *desligado = campo("desligado");
    QLineEdit *oculto = campo("oculto");
    QLineEdit *valor = campo("valor");
    QComboBox *lista = new QComboBox(&janela);
    QDoubleSpinBox *quantidade = new QDoubleSpinBox(&janela);
    QComboBox *cidade = new QComboBox(&janela);
    QPushButton *salvar = new QPushButton(u"Salvar"_s, &janela);

    Janela()
    {
        auto *lay = new QVBoxLayout(&janela);
        lista->setObjectName(u"lista"_s);
        lista->addItems({u"A"_s, u"B"_s, u"C"_s});
        quantidade->setObjectName(u"quantidade"_s);
        quantidade->setDecimals(3);
        quantidade->setRange(0, 1000);
        cidade->setObjectName(u"cidade"_s);
        cidade->setEditable(true);
        salvar->setObjectName(u"salvar"_s);
        for (QWidget *w : std::initializer_list<QWidget *>{codigo, rotulo, desligado, oculto, valor, lista, quantidade,
                                                            cidade, salvar})
            lay->addWidget(w);
        desligado->setEnabled(false);
        janela.show();
        oculto->hide();
        janela.activateWindow();
        QApplication::setActiveWindow(&janela);
    }

    QLineEdit *campo(const char *nome)
    {
        auto *e = new QLineEdit(&janela);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    }

    TeclasDaTela &teclas() { return TeclasDaTela::de(&janela); }
};

// The ways a text reaches a box without its keys being typed one by one:
// Ctrl+V, Shift+Insert, the box's menu's "Colar", and a drop.
enum class Meio { CtrlV, ShiftInsert, Menu, Soltura };

void colar(QLineEdit *edicao, Meio meio, const QString &colado)
{
    QGuiApplication::clipboard()->setText(colado);
    switch (meio) {
    case Meio::CtrlV:
        QTest::keyClick(edicao, Qt::Key_V, Qt::ControlModifier);
        break;
    case Meio::ShiftInsert:
        QTest::keyClick(edicao, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Meio::Menu:
        EXPECT_TRUE(vx::test::ColarPeloMenu(edicao));
        break;
    case Meio::Soltura: {
        QMimeData dados;
        dados.setText(colado);
        const QPointF ponto(edicao->width() - 2, edicao->height() / 2);
        QDragEnterEvent entrada(ponto.toPoint(), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edicao, &entrada);
        QDropEvent soltura(ponto, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edicao, &soltura);
        break;
    }
    }
}

// A text put into a box over what it held (all of it selected, or the
// cursor at its end), and the box's text and messages after it.
struct Colagem
{
    const char *regra;
    QWidget *campo;
    Meio meio;
    QString antes;
    bool tudoSelecionado;
    QString colado;
    QString texto;
    QStringList mensagens;
};

class TeclasDaTelaTest : public vx::test::GuiTest
{
protected:
    // The cell's editor opened with F2, the clipboard pasted over its text
    // with Ctrl+V and the editor closed with Enter.
    static void colarNaCelula(QTableWidget &grade, int linha, const QString &colado)
    {
        grade.setFocus();
        grade.setCurrentCell(linha, 0);
        QTest::keyClick(grade.viewport(), Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << "no editor opened in the cell";
        editor->selectAll();
        QGuiApplication::clipboard()->setText(colado);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grade; }, 30000))
            << "the editor of the cell never closed";
    }
    // Each text put into its box, the box's text and the messages shown read.
    void conferirColagens(const std::vector<Colagem> &casos)
    {
        for (const Colagem &c : casos) {
            SCOPED_TRACE(c.regra);
            QLineEdit *edicao = qobject_cast<QLineEdit *>(c.campo);
            if (auto *cb = qobject_cast<QComboBox *>(c.campo))
                edicao = cb->lineEdit();
            focar(c.campo);
            edicao->setText(c.antes);
            if (c.tudoSelecionado)
                edicao->selectAll();
            else
                edicao->end(false);
            dialogs().clear();
            colar(edicao, c.meio, c.colado);
            EXPECT_EQ(edicao->text(), c.texto);
            EXPECT_EQ(dialogs().texts(), c.mensagens);
        }
    }
    static QString foco()
    {
        QWidget *f = QApplication::focusWidget();
        // The inner edit of a compound control stands for it.
        while (f && f->objectName().isEmpty())
            f = f->parentWidget();
        return f ? f->objectName() : u"(nenhum)"_s;
    }
    static void focar(QWidget *w)
    {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()); }))
            << "the window never gave the focus to " << w->objectName().toStdString();
    }
    static QWidget *alvo(QWidget *w)
    {
        QWidget *f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f)) ? f : w;
    }
};

TEST_F(TeclasDaTelaTest, EnterMovesToTheNextControlThatTakesTheFocusAndUpBack)
{
    Janela j;
    j.teclas().enterAvanca({j.codigo, j.valor, j.lista, j.quantidade, j.cidade}).acimaVolta({j.valor, j.lista});
    const struct
    {
        const char *regra;
        QWidget *de;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        QString vai;
    } casos[] = {
        {"past a label, a disabled and a hidden box", j.codigo, Qt::Key_Return, Qt::NoModifier, u"valor"_s},
        {"the keypad's Enter as well", j.codigo, Qt::Key_Enter, Qt::KeypadModifier, u"valor"_s},
        {"from a box to a list", j.valor, Qt::Key_Return, Qt::NoModifier, u"lista"_s},
        {"from a closed list", j.lista, Qt::Key_Return, Qt::NoModifier, u"quantidade"_s},
        {"from a number box", j.quantidade, Qt::Key_Return, Qt::NoModifier, u"cidade"_s},
        {"from an editable list", j.cidade, Qt::Key_Return, Qt::NoModifier, u"salvar"_s},
        {"Up goes back past the hidden, the disabled and the label", j.valor, Qt::Key_Up, Qt::NoModifier,
         u"codigo"_s},
        {"Up from a list goes back instead of choosing", j.lista, Qt::Key_Up, Qt::NoModifier, u"valor"_s},
        {"Up where it is not declared does what the box does", j.quantidade, Qt::Key_Up, Qt::NoModifier,
         u"quantidade"_s},
        {"Shift+Enter is not Enter", j.codigo, Qt::Key_Return, Qt::ShiftModifier, u"codigo"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        focar(c.de);
        QTest::keyClick(alvo(c.de), c.tecla, c.modificadores);
        EXPECT_EQ(foco(), c.vai);
    }
    EXPECT_EQ(j.lista->currentIndex(), 0) << "Up on the list moved on without choosing another entry";
}

TEST_F(TeclasDaTelaTest, EnterAndUpGoPastALookupButtonThatTabStopsAt)
{
    Janela j;
    auto *consulta = new QPushButton(u"F2"_s, &j.janela);
    consulta->setObjectName(u"consulta"_s);
    j.janela.layout()->addWidget(consulta);
    consulta->show();
    QWidget::setTabOrder(j.codigo, consulta);
    QWidget::setTabOrder(consulta, j.valor);
    j.teclas().enterAvanca({j.codigo}).acimaVolta({j.valor}).enterPassa({consulta, j.salvar});
    const struct
    {
        const char *regra;
        QWidget *de;
        Qt::Key tecla;
        QString vai;
    } casos[] = {
        {"Enter goes past the button beside the box", j.codigo, Qt::Key_Return, u"valor"_s},
        {"Up goes back past it", j.valor, Qt::Key_Up, u"codigo"_s},
        {"Tab stops at it", j.codigo, Qt::Key_Tab, u"consulta"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        focar(c.de);
        QTest::keyClick(alvo(c.de), c.tecla);
        EXPECT_EQ(foco(), c.vai);
    }
    // Only buttons passed after the last box: Enter goes round to the first.
    j.teclas().enterAvanca({j.cidade});
    focar(j.cidade);
    QTest::keyClick(alvo(j.cidade), Qt::Key_Return);
    EXPECT_EQ(foco(), u"codigo"_s);
}

TEST_F(TeclasDaTelaTest, EnterOnAnUndeclaredControlOrInAnOpenListStaysThere)
{
    Janela j;
    j.teclas().enterAvanca({j.lista, j.valor});
    focar(j.codigo);
    QTest::keyClick(j.codigo, Qt::Key_Return);
    EXPECT_EQ(foco(), u"codigo"_s);

    // A completer's list open under the box: Enter takes the entry.
    auto *completador = new QCompleter(QStringList{u"CURITIBA"_s, u"CUIABA"_s}, j.valor);
    completador->setCompletionMode(QCompleter::PopupCompletion);
    j.valor->setCompleter(completador);
    focar(j.valor);
    QTest::keyClicks(j.valor, u"CUR"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return completador->popup()->isVisible(); }));
    QTest::keyClick(completador->popup(), Qt::Key_Down);
    QTest::keyClick(completador->popup(), Qt::Key_Return);
    EXPECT_EQ(j.valor->text(), u"CURITIBA"_s);
    EXPECT_EQ(foco(), u"valor"_s) << "the Enter that chose the entry moved on as well";
    QTest::keyClick(j.valor, Qt::Key_Return);
    EXPECT_EQ(foco(), u"lista"_s);
}

// A code box whose screen looks the code up on F2 (its own filter, put on
// before the declarations): F2 still reaches it while Enter moves on.
TEST_F(TeclasDaTelaTest, AScreensOwnF2StillReachesADeclaredBox)
{
    Janela j;
    struct F2DaTela : QObject
    {
        int consultas = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
                ++consultas;
                return true;
            }
            return false;
        }
    } f2;
    j.codigo->installEventFilter(&f2);
    j.teclas().enterAvanca({j.codigo}).somenteDigitos(j.codigo, SoNumeros);
    focar(j.codigo);
    QTest::keyClick(j.codigo, Qt::Key_F2);
    EXPECT_EQ(f2.consultas, 1);
    EXPECT_EQ(foco(), u"codigo"_s);
    QTest::keyClick(j.codigo, Qt::Key_Return);
    EXPECT_EQ(f2.consultas, 1);
    EXPECT_EQ(foco(), u"valor"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(TeclasDaTelaTest, EnterDoesTheControlsWorkAndMovesOnOnlyWhenItSaysSo)
{
    Janela j;
    int buscas = 0;
    bool achou = false;
    j.teclas()
        .enterAvanca({j.codigo})
        .enterFaz(j.codigo, [&] {
            ++buscas;
            return achou;
        })
        .enterFaz(j.salvar, [&] {
            j.salvar->click();
            return false;
        });
    int salvos = 0;
    QObject::connect(j.salvar, &QPushButton::clicked, [&] { ++salvos; });
    focar(j.codigo);
    QTest::keyClick(j.codigo, Qt::Key_Return);
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(foco(), u"codigo"_s) << "a search that found nothing keeps the box";
    achou = true;
    QTest::keyClick(j.codigo, Qt::Key_Return);
    EXPECT_EQ(buscas, 2);
    EXPECT_EQ(foco(), u"valor"_s);
    focar(j.salvar);
    QTest::keyClick(j.salvar, Qt::Key_Return);
    EXPECT_EQ(salvos, 1);
}

// A code box: what is typed is looked up where it is, the lookup moving
// the focus when it finds; an empty or blank box moves on.
TEST_F(TeclasDaTelaTest, EnterOnACodeLooksItUpInPlaceAndOnAnEmptyOneMovesOn)
{
    Janela j;
    QStringList buscados;
    j.teclas().enterBusca(j.codigo, [&] { buscados << j.codigo->text(); });
    struct Caso
    {
        const char *regra;
        QString digitado;
        QString foco;
        QStringList buscados;
    };
    const Caso casos[] = {
        {"an empty code moves on", QString(), u"valor"_s, {}},
        {"a blank code moves on", u"  "_s, u"valor"_s, {}},
        {"a code typed is looked up and keeps the box", u"12"_s, u"codigo"_s, {u"12"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        buscados.clear();
        j.codigo->clear();
        focar(j.codigo);
        QTest::keyClicks(j.codigo, c.digitado);
        QTest::keyClick(j.codigo, Qt::Key_Return);
        EXPECT_EQ(foco(), c.foco);
        EXPECT_EQ(buscados, c.buscados);
    }

    // A completer's list open under the code: Enter puts the entry down and
    // nothing is looked up nor left until the next Enter.
    auto *completador = new QCompleter(QStringList{u"1234"_s, u"1299"_s}, j.codigo);
    completador->setCompletionMode(QCompleter::PopupCompletion);
    j.codigo->setCompleter(completador);
    buscados.clear();
    j.codigo->clear();
    focar(j.codigo);
    QTest::keyClicks(j.codigo, u"12"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return completador->popup()->isVisible(); }, 30000))
        << "the completer's list never opened";
    QTest::keyClick(completador->popup(), Qt::Key_Down);
    QTest::keyClick(completador->popup(), Qt::Key_Return);
    EXPECT_EQ(j.codigo->text(), u"1234"_s);
    EXPECT_EQ(foco(), u"codigo"_s);
    EXPECT_TRUE(buscados.isEmpty()) << "looked up before the entry was put down: " << buscados.join(u' ').toStdString();
    QTest::keyClick(j.codigo, Qt::Key_Return);
    EXPECT_EQ(buscados, QStringList{u"1234"_s});
}

TEST_F(TeclasDaTelaTest, APointTypedInANumberIsItsCommaAndARefusedKeySaysWhy)
{
    Janela j;
    dialogs().setDefaultAnswer(u"OK"_s);
    j.teclas()
        .decimal(j.valor, NumerosOuVirgula)
        .somenteDigitos(j.codigo, SoNumeros)
        .decimal(j.quantidade)
        .decimal(j.cidade, {}, u"-"_s);
    j.quantidade->setValue(0);
    const struct
    {
        const char *regra;
        QWidget *campo;
        QString digitado;
        QString texto;
        QStringList mensagens;
    } casos[] = {
        {"a point in a box", j.valor, u"2.5"_s, u"2,5"_s, {}},
        {"the comma itself", j.valor, u"1234,56"_s, u"1234,56"_s, {}},
        {"a letter refused with the box's message, once", j.valor, u"7x"_s, u"7"_s, {NumerosOuVirgula}},
        {"a blank refused as well", j.valor, u"1 2"_s, u"12"_s, {NumerosOuVirgula}},
        {"digits only: the point refused", j.codigo, u"12.3"_s, u"123"_s, {SoNumeros}},
        {"digits only: a letter refused", j.codigo, u"A1"_s, u"1"_s, {SoNumeros}},
        {"digits only: the comma refused too", j.codigo, u"4,2"_s, u"42"_s, {SoNumeros}},
        {"an editable list keeps what `tambem` lets in", j.cidade, u"-3.25"_s, u"-3,25"_s, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        dialogs().clear();
        if (auto *e = qobject_cast<QLineEdit *>(c.campo))
            e->clear();
        else if (auto *cb = qobject_cast<QComboBox *>(c.campo))
            cb->setEditText({});
        focar(c.campo);
        for (const QChar ch : c.digitado)
            QTest::keyClick(alvo(c.campo), ch.toLatin1());
        const QString texto = qobject_cast<QComboBox *>(c.campo) ? j.cidade->currentText()
                                                                 : qobject_cast<QLineEdit *>(c.campo)->text();
        EXPECT_EQ(texto, c.texto);
        EXPECT_EQ(dialogs().texts(), c.mensagens);
    }

    // A refusal with a caption of its own comes in the platform's box under
    // it, with its OK; the key is still dropped and the point still a comma.
    j.teclas().decimal(j.valor, NumerosOuVirgula, {}, u"Aviso"_s);
    j.valor->clear();
    dialogs().clear();
    focar(j.valor);
    QTest::keyClicks(j.valor, u"4.x5"_s);
    EXPECT_EQ(j.valor->text(), u"4,5"_s);
    ASSERT_EQ(dialogs().shown().size(), 1);
    EXPECT_EQ(dialogs().last().text, NumerosOuVirgula);
    EXPECT_EQ(dialogs().last().caption, u"Aviso"_s);
    EXPECT_EQ(dialogs().last().kind, vx::DialogRequest::Kind::Informacao);
    EXPECT_EQ(dialogs().last().buttons, QStringList{u"OK"_s});

    // A number box of the Brazilian locale: "2.5" by keys is two and a half,
    // not twenty-five.
    focar(j.quantidade);
    QTest::keyClick(alvo(j.quantidade), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(alvo(j.quantidade), u"2.5"_s);
    QTest::keyClick(alvo(j.quantidade), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(j.quantidade->value(), 2.5);
}

// A decimal field holds one comma: a second "," or "." typed is refused
// (with the field's message, when it has one), unless the selection it
// replaces holds the first one; the first still goes in, a point as its
// comma, and a minus where the field lets it.
TEST_F(TeclasDaTelaTest, ADecimalFieldTakesOneCommaTypedOverWhatItHoldsOutsideTheSelection)
{
    Janela j;
    dialogs().setDefaultAnswer(u"OK"_s);
    j.teclas().decimal(j.valor, NumerosOuVirgula).decimal(j.cidade, {}, u"-"_s).decimal(j.quantidade);
    j.quantidade->setValue(0);
    const struct
    {
        const char *regra;
        QWidget *campo;
        QString antes;
        int inicio; // the selection typed over: from, and how long
        int tamanho;
        QString digitado;
        QString texto;
        QStringList mensagens;
    } casos[] = {
        {"a point after the comma refused, said", j.valor, {}, 0, 0, u"10,5."_s, u"10,5"_s, {NumerosOuVirgula}},
        {"a comma after a point's comma refused", j.valor, {}, 0, 0, u"10.5,2"_s, u"10,52"_s, {NumerosOuVirgula}},
        {"a comma typed where the text has one", j.valor, u"1,25"_s, 4, 0, u",7"_s, u"1,257"_s, {NumerosOuVirgula}},
        {"a comma before the one there refused too", j.valor, u"1,25"_s, 0, 0, u"."_s, u"1,25"_s, {NumerosOuVirgula}},
        {"the whole text selected: typed over", j.valor, u"1,25"_s, 0, 4, u"3.4"_s, u"3,4"_s, {}},
        {"the selection holds the comma: its point goes in", j.valor, u"1,25"_s, 1, 2, u".9"_s, u"1,95"_s, {}},
        {"the selection leaves the comma: refused", j.valor, u"1,25"_s, 3, 1, u"."_s, u"1,25"_s, {NumerosOuVirgula}},
        {"without a message refused unsaid, the minus kept", j.cidade, {}, 0, 0, u"-3.25.1"_s, u"-3,251"_s, {}},
        {"a number box keeps one comma", j.quantidade, {}, 0, 0, u"2.5.1"_s, u"2,51"_s, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        QLineEdit *edicao = qobject_cast<QLineEdit *>(c.campo);
        if (auto *cb = qobject_cast<QComboBox *>(c.campo))
            edicao = cb->lineEdit();
        else if (c.campo == j.quantidade)
            edicao = j.quantidade->findChild<QLineEdit *>();
        ASSERT_TRUE(edicao);
        focar(c.campo);
        edicao->setText(c.antes);
        if (c.campo == j.quantidade)
            edicao->selectAll();
        else
            edicao->setSelection(c.inicio, c.tamanho);
        if (c.tamanho == 0 && c.campo != j.quantidade)
            edicao->setCursorPosition(c.inicio);
        dialogs().clear();
        for (const QChar ch : c.digitado)
            QTest::keyClick(edicao, ch.toLatin1());
        EXPECT_EQ(edicao->text(), c.texto);
        EXPECT_EQ(dialogs().texts(), c.mensagens);
    }
    QTest::keyClick(j.quantidade->findChild<QLineEdit *>(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(j.quantidade->value(), 2.51);
}

// What reaches a decimal field by the clipboard or a drag goes in whole,
// trimmed, or not at all: refused when it would leave two commas or a
// point after the comma, or (in a field that refuses other keys) holds a
// letter, the field keeping its text; a copied "1.234,56" or "1.234.567"
// goes in as it is, a single point without a comma as the comma typed; a
// field without a message refuses unsaid.
TEST_F(TeclasDaTelaTest, APasteOrADropIntoADecimalFieldKeepsOneCommaOrIsRefusedWhole)
{
    Janela j;
    dialogs().setDefaultAnswer(u"OK"_s);
    j.teclas().decimal(j.valor, NumerosOuVirgula).decimal(j.cidade, {}, u"-"_s);
    conferirColagens({
        {"a copied cell: trimmed, its thousands point kept", j.valor, Meio::CtrlV, u"7"_s, true, u" 1.234,56\n"_s,
         u"1.234,56"_s, {}},
        {"a single point without a comma is the comma, as typed", j.valor, Meio::CtrlV, {}, false, u"1.250"_s,
         u"1,250"_s, {}},
        {"a pasted point and decimal, one and a half", j.valor, Meio::CtrlV, {}, false, u"1.5"_s, u"1,5"_s, {}},
        {"several points without a comma stay thousands", j.valor, Meio::CtrlV, {}, false, u"1.234.567"_s,
         u"1.234.567"_s, {}},
        {"a lone point pasted after the comma refused whole", j.valor, Meio::CtrlV, u"2,5"_s, false, u".5"_s,
         u"2,5"_s, {NumerosOuVirgula}},
        {"the menu's paste reads a point as typed", j.valor, Meio::Menu, {}, false, u"2.5"_s, u"2,5"_s, {}},
        {"a dragged point lands as the comma", j.valor, Meio::Soltura, u"1"_s, false, u".5"_s, u"1,5"_s, {}},
        {"without a message a point is the comma too", j.cidade, Meio::CtrlV, {}, false, u"-0.75"_s, u"-0,75"_s,
         {}},
        {"a second comma refused whole", j.valor, Meio::CtrlV, u"1,2"_s, false, u"3,4"_s, u"1,2"_s,
         {NumerosOuVirgula}},
        {"a point after the comma refused whole", j.valor, Meio::CtrlV, u"1,2"_s, false, u"3.4"_s, u"1,2"_s,
         {NumerosOuVirgula}},
        {"over the selection that holds the comma", j.valor, Meio::CtrlV, u"1,2"_s, true, u"3,4"_s, u"3,4"_s, {}},
        {"two commas in the text pasted", j.valor, Meio::CtrlV, {}, false, u"10,5,"_s, {}, {NumerosOuVirgula}},
        {"a letter in a field that refuses it", j.valor, Meio::CtrlV, u"1"_s, false, u"2x"_s, u"1"_s,
         {NumerosOuVirgula}},
        {"digits after the comma", j.valor, Meio::CtrlV, u"1,"_s, false, u"25"_s, u"1,25"_s, {}},
        {"Shift+Insert as Ctrl+V", j.valor, Meio::ShiftInsert, u"1,2"_s, false, u",4"_s, u"1,2"_s,
         {NumerosOuVirgula}},
        {"the menu's paste as Ctrl+V", j.valor, Meio::Menu, u"1,2"_s, false, u"3,4"_s, u"1,2"_s, {NumerosOuVirgula}},
        {"the menu's paste takes a number", j.valor, Meio::Menu, {}, false, u" 2,5 "_s, u"2,5"_s, {}},
        {"a dragged second comma does not land", j.valor, Meio::Soltura, u"1,2"_s, false, u"3,4"_s, u"1,2"_s, {}},
        {"a dragged number lands as pasted", j.valor, Meio::Soltura, u"1"_s, false, u",5 "_s, u"1,5"_s, {}},
        {"without a message refused unsaid", j.cidade, Meio::CtrlV, u"-1,2"_s, false, u",5"_s, u"-1,2"_s, {}},
        {"without a message the minus pasted", j.cidade, Meio::CtrlV, {}, false, u"-0,75"_s, u"-0,75"_s, {}},
        {"the menu of a list's box as Ctrl+V", j.cidade, Meio::Menu, u"-1,2"_s, false, u",5"_s, u"-1,2"_s, {}},
    });

    // A box its screen gives no menu gets none from the rule.
    j.valor->setContextMenuPolicy(Qt::NoContextMenu);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), j.valor->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(j.valor, &menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A digits-only box that says why it refuses a key takes a pasted or dropped
// text as it takes keys: all digits (or its other keys) go in whole,
// anything else, a blank included, is refused whole with the typing's
// message and the box keeps its text; what passes the box's length is cut as
// Qt cuts a paste; an empty clipboard changes nothing. A box without a
// message leaves a paste to its screen.
TEST_F(TeclasDaTelaTest, APasteOrADropIntoADigitsOnlyBoxIsAllDigitsOrRefusedWhole)
{
    Janela j;
    dialogs().setDefaultAnswer(u"OK"_s);
    j.codigo->setMaxLength(6);
    j.teclas()
        .somenteDigitos(j.codigo, SoNumeros)
        .somenteDigitos(j.cidade, SoNumeros, u"/"_s)
        .somenteDigitos(j.valor);
    conferirColagens({
        {"digits pasted", j.codigo, Meio::CtrlV, u"1"_s, false, u"23"_s, u"123"_s, {}},
        {"digits over the selection", j.codigo, Meio::CtrlV, u"99"_s, true, u"45"_s, u"45"_s, {}},
        {"a letter after digits refused whole", j.codigo, Meio::CtrlV, u"7"_s, false, u"12a"_s, u"7"_s,
         {SoNumeros}},
        {"a leading blank refused whole", j.codigo, Meio::CtrlV, u"7"_s, false, u" 12"_s, u"7"_s, {SoNumeros}},
        {"a point refused whole", j.codigo, Meio::CtrlV, u"7"_s, false, u"1.2"_s, u"7"_s, {SoNumeros}},
        {"a copied cell's line end refused whole", j.codigo, Meio::CtrlV, u"7"_s, false, u"12\n"_s, u"7"_s,
         {SoNumeros}},
        {"an empty clipboard changes nothing", j.codigo, Meio::CtrlV, u"7"_s, false, u""_s, u"7"_s, {}},
        {"past the box's length cut as Qt cuts", j.codigo, Meio::CtrlV, u"12"_s, false, u"345678"_s,
         u"123456"_s, {}},
        {"Shift+Insert of digits", j.codigo, Meio::ShiftInsert, u"1"_s, false, u"2"_s, u"12"_s, {}},
        {"Shift+Insert of a letter refused", j.codigo, Meio::ShiftInsert, u"1"_s, false, u"2b"_s, u"1"_s,
         {SoNumeros}},
        {"the menu's paste of digits", j.codigo, Meio::Menu, u"1"_s, false, u"34"_s, u"134"_s, {}},
        {"the menu's paste of a letter refused", j.codigo, Meio::Menu, u"1"_s, false, u"3x"_s, u"1"_s,
         {SoNumeros}},
        {"dropped digits land", j.codigo, Meio::Soltura, u"1"_s, false, u"56"_s, u"156"_s, {}},
        {"a dropped letter does not land", j.codigo, Meio::Soltura, u"1"_s, false, u"5x"_s, u"1"_s, {}},
        {"the box's other keys pasted", j.cidade, Meio::CtrlV, {}, false, u"31/08"_s, u"31/08"_s, {}},
        {"the menu of a list's box", j.cidade, Meio::Menu, u"3"_s, false, u"-1"_s, u"3"_s, {SoNumeros}},
        {"without a message a paste is left to the screen", j.valor, Meio::CtrlV, u"3"_s, false, u"a"_s, u"3a"_s,
         {}},
    });

    // Typed, the same box still takes the digits and refuses the rest.
    focar(j.codigo);
    j.codigo->clear();
    dialogs().clear();
    QTest::keyClicks(j.codigo, u"1a2"_s);
    EXPECT_EQ(j.codigo->text(), u"12"_s);
    EXPECT_EQ(dialogs().texts(), QStringList{SoNumeros});
}

// The editor of a whole-number cell refuses a paste with anything but digits
// and takes one of digits.
TEST_F(TeclasDaTelaTest, APasteIntoAWholeNumberCellTakesDigitsOnly)
{
    dialogs().setDefaultAnswer(u"OK"_s);
    QTableWidget grade(2, 1);
    for (int linha = 0; linha < 2; ++linha)
        grade.setItem(linha, 0, new QTableWidgetItem(u"5"_s));
    TeclasDaTela::de(&grade).colunasDeDigitos(&grade, {0}, SoNumeros);
    grade.show();
    QApplication::setActiveWindow(&grade);
    const struct
    {
        int linha;
        QString colado, celula;
        QStringList mensagens;
    } casos[] = {{0, u"12a"_s, u"5"_s, {SoNumeros}}, {1, u"42"_s, u"42"_s, {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.colado.toStdString());
        dialogs().clear();
        colarNaCelula(grade, c.linha, c.colado);
        EXPECT_EQ(dialogs().texts(), c.mensagens);
        EXPECT_EQ(grade.item(c.linha, 0)->text(), c.celula);
    }
}

// The rows the screens' tables are made of, run by the shared runner.
TEST_F(TeclasDaTelaTest, TheRowsOfAScreensTableAreTypedAndRead)
{
    Janela j;
    dialogs().setDefaultAnswer(u"OK"_s);
    j.teclas().enterAvanca({j.codigo, j.valor}).decimal(j.valor, NumerosOuVirgula).somenteDigitos(j.codigo, SoNumeros);
    const vx::test::LinhaDeTeclas linhas[] = {
        {.regra = "digits, then Enter", .controle = u"codigo"_s, .digitado = u"12"_s, .foco = u"valor"_s,
         .texto = u"12"_s},
        {.regra = "a point is the comma", .controle = u"valor"_s, .digitado = u"2.5"_s, .foco = u"lista"_s,
         .texto = u"2,5"_s},
        {.regra = "a letter refused, once", .controle = u"codigo"_s, .digitado = u"1a"_s, .teclas = {},
         .foco = u"codigo"_s, .texto = u"1"_s, .mensagens = {SoNumeros}},
    };
    for (const auto &l : linhas)
        EXPECT_TRUE(vx::test::ConferirTeclas(&j.janela, dialogs(), l));
    // A row that does not hold says so.
    EXPECT_FALSE(vx::test::ConferirTeclas(
        &j.janela, dialogs(), {.regra = "wrong on purpose", .controle = u"codigo"_s, .digitado = u"9"_s, .foco = u"cidade"_s}));
}

// The table run with the test's ModalGuard: a modal window that no row
// expected fails the table, naming the window, even where every row holds.
TEST_F(TeclasDaTelaTest, AGuardedTableFailsNamingTheModalWindowsNoRowExpected)
{
    Janela j;
    j.teclas().enterAvanca({j.codigo, j.valor});
    QObject::connect(j.codigo, &QLineEdit::textEdited, &j.janela, [&j](const QString &texto) {
        if (texto != u"7"_s)
            return;
        QDialog conferencia(&j.janela);
        conferencia.setWindowTitle(u"Conferência do caixa"_s);
        conferencia.exec();
    });
    const std::vector<vx::test::LinhaDeTeclas> semJanela{
        {.regra = "digits, then Enter", .controle = u"codigo"_s, .digitado = u"12"_s, .foco = u"valor"_s}};
    const std::vector<vx::test::LinhaDeTeclas> comJanela{
        {.regra = "a seven opens a window of its own", .controle = u"codigo"_s, .digitado = u"7"_s, .foco = u"valor"_s}};
    const struct
    {
        const char *regra;
        const std::vector<vx::test::LinhaDeTeclas> &linhas;
        bool falha;
    } casos[] = {
        {"no window: the table holds", semJanela, false},
        {"a window no row expected: the table fails naming it", comJanela, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        ::testing::TestPartResultArray falhas;
        {
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &falhas);
            vx::test::ConferirTabelaDeTeclas(&j.janela, dialogs(), modals(), c.linhas);
        }
        QStringList mensagens;
        for (int k = 0; k < falhas.size(); ++k)
            mensagens << QString::fromStdString(falhas.GetTestPartResult(k).message());
        const bool nomeada = mensagens.join(u'\n').contains(u"modal windows no row expected: "_s)
                             && mensagens.join(u'\n').contains(u"Conferência do caixa"_s);
        EXPECT_EQ(nomeada, c.falha) << mensagens.join(u'\n').toStdString();
        if (!c.falha) {
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the guard closed the window";
    }
}

// A whole-number column: its editors take the digits typed and nothing
// else; a column not declared takes everything.
TEST_F(TeclasDaTelaTest, AWholeNumberColumnOfAGridTakesDigitsOnly)
{
    QTableWidget grade(1, 2);
    for (int coluna = 0; coluna < 2; ++coluna)
        grade.setItem(0, coluna, new QTableWidgetItem);
    TeclasDaTela::de(&grade).colunasDeDigitos(&grade, {0});
    grade.show();
    QApplication::setActiveWindow(&grade);
    const auto digitar = [&](int coluna, const QString &texto) {
        grade.setFocus();
        grade.setCurrentCell(0, coluna);
        QTest::keyClick(grade.viewport(), Qt::Key_F2);
        EXPECT_NE(QApplication::focusWidget(), &grade) << "no editor opened in the cell";
        for (const QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grade; }, 30000))
            << "the editor of the cell never closed";
    };
    digitar(0, u"1a2-3.4,5 6"_s);
    EXPECT_EQ(grade.item(0, 0)->text(), u"123456"_s);
    digitar(1, u"1a2"_s);
    EXPECT_EQ(grade.item(0, 1)->text(), u"1a2"_s);
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(TeclasDaTelaTest, AGridCellTakesThePointAsTheCommaAndTheGridsDelegateStillCommits)
{
    QTableWidget grade(2, 3);
    for (int linha = 0; linha < 2; ++linha)
        for (int coluna = 0; coluna < 3; ++coluna) {
            auto *item = new QTableWidgetItem;
            item->setData(Qt::EditRole, coluna == 2 ? QVariant(u"x"_s) : QVariant(0.0));
            grade.setItem(linha, coluna, item);
        }
    // A delegate of the screen's own for column 1: it writes what it read
    // with a mark, so its work is seen to go on under the rule.
    struct Marcado : QStyledItemDelegate
    {
        using QStyledItemDelegate::QStyledItemDelegate;
        void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
        {
            QStyledItemDelegate::setModelData(editor, modelo, indice);
            modelo->setData(indice, true, Qt::UserRole);
        }
    };
    grade.setItemDelegateForColumn(1, new Marcado(&grade));
    TeclasDaTela::de(&grade).colunasDecimais(&grade, {0, 1}, NumerosOuVirgula);
    grade.show();
    QApplication::setActiveWindow(&grade);

    const auto digitar = [&](int linha, int coluna, const QString &texto) {
        grade.setFocus();
        grade.setCurrentCell(linha, coluna);
        QTest::keyClick(grade.viewport(), Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        EXPECT_NE(editor, &grade) << "no editor opened in the cell";
        for (const QChar ch : texto)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The grid's delegate commits and closes the editor once the key is done.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grade; }, 30000))
            << "the editor of the cell never closed";
    };
    digitar(0, 0, u"2.5"_s);
    EXPECT_DOUBLE_EQ(grade.item(0, 0)->data(Qt::EditRole).toDouble(), 2.5);
    digitar(1, 1, u"1.25"_s);
    EXPECT_DOUBLE_EQ(grade.item(1, 1)->data(Qt::EditRole).toDouble(), 1.25);
    EXPECT_TRUE(grade.item(1, 1)->data(Qt::UserRole).toBool()) << "the grid's own delegate did not write";
    EXPECT_TRUE(dialogs().texts().isEmpty());
    digitar(0, 2, u"a.b"_s);
    EXPECT_EQ(grade.item(0, 2)->text(), u"a.b"_s) << "an undeclared column keeps its point";
}

// A warning that lets the key through: the box says why, under its caption
// when one is given, and the key still reaches the box, or the cell of a
// grid, as it was typed; the key that opens a cell's editor warns once.
TEST_F(TeclasDaTelaTest, AWarnedKeySaysWhyUnderItsCaptionAndStillReachesTheControl)
{
    const QString incorreto = u"Caracter informado incorreto!"_s;
    dialogs().setDefaultAnswer(u"OK"_s);
    Janela j;
    j.teclas().avisa(j.codigo, incorreto, u"Aviso"_s, u","_s).avisa(j.valor, incorreto);
    j.teclas().decimal(j.desligado).avisa(j.desligado, incorreto, u"Aviso"_s);
    j.desligado->setEnabled(true);
    const struct
    {
        const char *regra;
        QLineEdit *caixa;
        QString digitado;
        QStringList legendas; // the caption of each box shown
        std::optional<QString> fica = {}; // the text left; unset: what was typed
    } casos[] = {
        {"digits and the comma pass unsaid", j.codigo, u"7,5"_s, {}},
        {"a letter is said under the caption and stays", j.codigo, u"7a"_s, {u"Aviso"_s}},
        {"a point is said and stays a point", j.codigo, u"2.5"_s, {u"Aviso"_s}},
        {"without a caption the program's box says it", j.valor, u"a1"_s, {vx::TituloDaMensagem()}},
        {"in a decimal field a point is its comma, unsaid", j.desligado, u"2.5"_s, {}, u"2,5"_s},
        {"in a decimal field a letter is still said and stays", j.desligado, u"2a"_s, {u"Aviso"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        c.caixa->clear();
        focar(c.caixa);
        dialogs().clear();
        QTest::keyClicks(c.caixa, c.digitado);
        EXPECT_EQ(c.caixa->text(), c.fica.value_or(c.digitado));
        QStringList legendas;
        for (const vx::DialogRequest &pedido : dialogs().shown()) {
            EXPECT_EQ(pedido.text, incorreto);
            legendas << pedido.caption;
        }
        EXPECT_EQ(legendas, c.legendas);
        if (!c.legendas.isEmpty()) {
            EXPECT_EQ(dialogs().shown().first().kind, c.caixa == j.valor ? vx::DialogRequest::Kind::Mensagem
                                                                         : vx::DialogRequest::Kind::Informacao);
        }
    }

    QTableWidget grade(1, 2);
    for (int coluna = 0; coluna < 2; ++coluna)
        grade.setItem(0, coluna, new QTableWidgetItem(u"0"_s));
    TeclasDaTela::de(&grade).avisa(&grade, incorreto, u"Aviso"_s, u","_s);
    grade.show();
    QApplication::setActiveWindow(&grade);
    focar(&grade);
    grade.setCurrentCell(0, 1);
    dialogs().clear();
    QTest::keyClick(&grade, Qt::Key_A);
    EXPECT_EQ(dialogs().texts(), QStringList{incorreto}) << "the key that opened the editor";
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grade) << "the letter opened no editor in the cell";
    QTest::keyClick(editor, Qt::Key_1);
    QTest::keyClick(editor, Qt::Key_B);
    EXPECT_EQ(dialogs().texts(), (QStringList{incorreto, incorreto})) << "the letter typed in the editor";
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grade; }, 30000))
        << "the editor of the cell never closed";
    EXPECT_EQ(grade.item(0, 1)->text(), u"a1b"_s);
}

// A box that takes the focus while it is up and gives it back, as the
// program's modal box does.
class CaixaQueTomaOFoco final : public vx::DialogService
{
public:
    QStringList textos;

    int ask(const vx::DialogRequest &pedido) override
    {
        textos << pedido.text;
        QWidget *antes = QApplication::activeWindow();
        QLineEdit caixa;
        caixa.show();
        caixa.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&caixa, 30000)) << "the box never became the active window";
        caixa.setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return caixa.hasFocus(); }, 30000)) << "the box never took the focus";
        caixa.hide();
        if (antes) {
            antes->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(antes, 30000)) << "the screen never became active again";
        }
        return 0;
    }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    bool openExternally(const QString &) override { return false; }
};

// The box of a key warned of in a cell being edited takes the focus while
// it is up: the editor stays open, takes the key afterwards and its value
// is put down by the grid's own Enter.
TEST_F(TeclasDaTelaTest, ACellBeingEditedOutlivesTheWarningsBoxAndTakesTheKey)
{
    CaixaQueTomaOFoco caixa;
    vx::DialogService *antes = vx::DialogService::setCurrent(&caixa);
    QTableWidget grade(1, 1);
    grade.setItem(0, 0, new QTableWidgetItem(u"0"_s));
    TeclasDaTela::de(&grade).avisa(&grade, u"Caracter informado incorreto!"_s, u"Aviso"_s, u","_s);
    grade.show();
    QApplication::setActiveWindow(&grade);
    focar(&grade);
    grade.setCurrentCell(0, 0);
    QTest::keyClick(&grade, Qt::Key_1);
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "the digit opened no editor in the cell";
    // Pressed and released apart: an editor the box closed is gone before
    // the key's release.
    QTest::keyPress(editor, Qt::Key_B);
    EXPECT_EQ(caixa.textos, QStringList{u"Caracter informado incorreto!"_s});
    ASSERT_TRUE(editor) << "the box closed the editor; the cell holds " << grade.item(0, 0)->text().toStdString();
    QTest::keyRelease(editor, Qt::Key_B);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; }, 30000))
        << "the editor did not get the focus back";
    EXPECT_EQ(editor->text(), u"1b"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grade; }, 30000))
        << "the editor of the cell never closed";
    EXPECT_EQ(grade.item(0, 0)->text(), u"1b"_s);
    // A letter on the grid itself: the box, then the editor it opens.
    caixa.textos.clear();
    QTest::keyClick(&grade, Qt::Key_C);
    EXPECT_EQ(caixa.textos, QStringList{u"Caracter informado incorreto!"_s});
    auto *aberto = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(aberto) << "the letter opened no editor after the box; the focus is on "
                        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing")
                        << ", the cell holds " << grade.item(0, 0)->text().toStdString();
    EXPECT_EQ(aberto->text(), u"c"_s);
    QTest::keyClick(aberto, Qt::Key_Escape);
    vx::DialogService::setCurrent(antes);
}

} // namespace

// A number pasted into a decimal cell of a grid is read as the same text
// typed: "1.5" is one and a half in the cell, "1.234,5" keeps its thousands.
TEST_F(TeclasDaTelaTest, APasteIntoADecimalCellIsReadAsTyped)
{
    dialogs().setDefaultAnswer(u"OK"_s);
    QTableWidget grade(3, 1);
    for (int linha = 0; linha < 3; ++linha)
        grade.setItem(linha, 0, new QTableWidgetItem(u"0"_s));
    TeclasDaTela::de(&grade).colunasDecimais(&grade, {0}, NumerosOuVirgula);
    grade.show();
    QApplication::setActiveWindow(&grade);
    const struct
    {
        int linha;
        QString colado, celula;
    } casos[] = {{0, u"1.5"_s, u"1,5"_s}, {1, u"1.234,5"_s, u"1.234,5"_s}, {2, u"1.234.567"_s, u"1.234.567"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.colado.toStdString());
        colarNaCelula(grade, c.linha, c.colado);
        EXPECT_EQ(grade.item(c.linha, 0)->text(), c.celula);
    }
    EXPECT_TRUE(dialogs().texts().isEmpty());
}
