/*
 * Builds a small report window on PainelDoRelatorio and checks it from the outside, by walking its
 * layouts and by typing and clicking. Janela puts together filters, a body and a bar, and records
 * button clicks in a list that the tests compare. The filter tests find fields by object name and
 * look up the caption of their row. The last test needs no window of that kind: it checks the grid
 * made by ui::RotulosAcima.
 */
#include "core/ui/PainelDoRelatorio.h"
#include "tests/support/GuiFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <tuple>

using namespace vx;
using namespace Qt::StringLiterals;
using namespace vx::test;

namespace {

// A report window as the screens build one: filters, a body, a bar.
struct Janela
{
    // Owns the widgets through Qt's parent links, so the raw pointers below are never deleted by
    // hand and are valid as long as the Janela lives.
    QDialog dialogo;
    ui::PainelDoRelatorio *painel;
    QLineEdit *ini = nullptr, *fin = nullptr, *fornecedor = nullptr;
    QComboBox *empresa = nullptr;
    QLabel *total = nullptr;
    QPushButton *ok = nullptr, *imprimir = nullptr, *fechar = nullptr;
    // The clicks in the order they came. Fechar leaves no entry; its effect is that the dialog
    // closes.
    QStringList cliques;

    Janela()
    {
        auto *raiz = new QVBoxLayout(&dialogo);
        painel = new ui::PainelDoRelatorio(&dialogo);
        raiz->addWidget(painel);
        // One call creates both date boxes and returns them as a pair; they share a single row and
        // its caption.
        std::tie(ini, fin) = painel->periodo("edtIni", "edtFin", u"Período"_s, u"a"_s);
        empresa = painel->lista("cbEmpresa", u"Empresa"_s);
        fornecedor = painel->caixa("edtFornecedor", u"Fornecedor"_s);
        painel->corpo()->addWidget(new QLabel(u"grade"_s, &dialogo));
        painel->aEsquerda(u"Total:"_s);
        total = new QLabel(u"0,00"_s, &dialogo);
        painel->aEsquerda(total);
        // The actions capture this, so a Janela must stay where it was built; its QDialog member
        // already rules out copying.
        ok = painel->botao("btnOK", u"OK"_s, [this] { cliques << u"OK"_s; });
        imprimir = painel->botao("btnImprimir", u"&Imprimir"_s, [this] { cliques << u"Imprimir"_s; });
        fechar = painel->botao("btnFechar", u"&Fechar"_s, [this] { dialogo.close(); });
    }
};

// Finds the form row that holds the field and returns its caption, or an empty string when no row
// holds it.
QString rotuloDaLinha(QFormLayout *f, QWidget *campo)
{
    for (int l = 0; l < f->rowCount(); ++l) {
        QLayoutItem *item = f->itemAt(l, QFormLayout::FieldRole);
        // A field is either the row's own widget or sits in a layout nested in the row, as the two
        // period boxes do. The item is null when a row has no field part.
        const bool nela = item && (item->widget() == campo || (item->layout() && item->layout()->indexOf(campo) >= 0));
        if (nela)
            if (auto *r = qobject_cast<QLabel *>(f->itemAt(l, QFormLayout::LabelRole)->widget()))
                return r->text();
    }
    return {};
}

} // namespace

class PainelDoRelatorio : public GuiTest
{
};

TEST_F(PainelDoRelatorio, EachFilterSitsInItsCaptionedRowUnderTheNameTheScreenGave)
{
    Janela j;
    struct Caso
    {
        const char *nome;
        QString rotulo;
    };
    // edtIni and edtFin expect the same caption because they stand in the same row.
    for (const Caso &c : {Caso{"edtIni", u"Período"_s}, Caso{"edtFin", u"Período"_s}, Caso{"cbEmpresa", u"Empresa"_s},
                          Caso{"edtFornecedor", u"Fornecedor"_s}}) {
        auto *w = j.dialogo.findChild<QWidget *>(QString::fromLatin1(c.nome));
        ASSERT_NE(w, nullptr) << c.nome;
        EXPECT_EQ(rotuloDaLinha(j.painel->filtros(), w), c.rotulo) << c.nome;
    }
    // The period's two boxes take a day as "dd/mm/aaaa".
    for (QLineEdit *e : {j.ini, j.fin}) {
        // Only the digits are typed; the box supplies the slashes, so 05032024 reads 05/03/2024.
        QTest::keyClicks(e, u"05032024"_s);
        EXPECT_EQ(e->text(), u"05/03/2024"_s);
    }
}

TEST_F(PainelDoRelatorio, TheBarHoldsTotalsLeftAndButtonsRightInTheOrderGiven)
{
    Janela j;
    QHBoxLayout *barra = j.painel->barra();
    QStringList ordem;
    // Stays -1 if the bar has no stretch, which fails the check below.
    int mola = -1;
    for (int i = 0; i < barra->count(); ++i) {
        QLayoutItem *item = barra->itemAt(i);
        if (item->spacerItem())
            mola = i;
        else if (auto *b = qobject_cast<QPushButton *>(item->widget()))
            ordem << b->objectName();
        else if (auto *l = qobject_cast<QLabel *>(item->widget()))
            ordem << l->text();
    }
    EXPECT_EQ(ordem, (QStringList{u"Total:"_s, u"0,00"_s, u"btnOK"_s, u"btnImprimir"_s, u"btnFechar"_s}));
    // Total: is item 0 and 0,00 is item 1, so the stretch is item 2 and the buttons follow it.
    EXPECT_EQ(mola, 2) << "the totals stand before the stretch, the buttons after it";
}

TEST_F(PainelDoRelatorio, EnterInAFilterPressesNoButtonAndAClickRunsItsAction)
{
    Janela j;
    j.dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j.dialogo));
    // Inside a QDialog push buttons are autoDefault unless told otherwise, and Enter in a line
    // edit would then press one of them.
    for (QPushButton *b : {j.ok, j.imprimir, j.fechar})
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
    j.fornecedor->setFocus();
    QTest::keyClick(j.fornecedor, Qt::Key_Return);
    EXPECT_TRUE(j.cliques.isEmpty());
    EXPECT_TRUE(j.dialogo.isVisible());
    // Clicked in the reverse of their order in the bar, so the list proves the order of the clicks
    // and not that of the layout.
    QTest::mouseClick(j.imprimir, Qt::LeftButton);
    QTest::mouseClick(j.ok, Qt::LeftButton);
    EXPECT_EQ(j.cliques, (QStringList{u"Imprimir"_s, u"OK"_s}));
    // Comes last because it hides the dialog that the other clicks need.
    QTest::mouseClick(j.fechar, Qt::LeftButton);
    EXPECT_FALSE(j.dialogo.isVisible());
}

TEST_F(PainelDoRelatorio, CaptionsStandAboveTheirFieldsAndABlankOneLeavesTheFieldAlone)
{
    QWidget dono;
    auto *a = new QLineEdit(&dono), *b = new QLineEdit(&dono), *c = new QLineEdit(&dono);
    auto *nome = new QLabel(&dono);
    // With three columns, entry i has its caption in grid row 2 * (i / 3), its field one row
    // below, and column i % 3. The fourth entry (i = 3) therefore wraps to column 0 with its
    // caption in row 2 and its field in row 3.
    QGridLayout *g = ui::RotulosAcima({{u"De"_s, a}, {QString(), nome}, {u"até"_s, b}, {u"Cód.:"_s, c}}, 3);
    dono.setLayout(g);
    struct Caso
    {
        QWidget *campo;
        int linha, coluna;
        QString rotulo; // above it; empty: nothing above
    };
    for (const Caso &k : {Caso{a, 1, 0, u"De"_s}, Caso{nome, 1, 1, QString()}, Caso{b, 1, 2, u"até"_s},
                          Caso{c, 3, 0, u"Cód.:"_s}}) {
        QLayoutItem *item = g->itemAtPosition(k.linha, k.coluna);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->widget(), k.campo);
        QLayoutItem *acima = g->itemAtPosition(k.linha - 1, k.coluna);
        if (k.rotulo.isEmpty()) {
            // A blank caption adds no item at all, not even an empty label.
            EXPECT_EQ(acima, nullptr);
        } else {
            ASSERT_NE(acima, nullptr);
            EXPECT_EQ(qobject_cast<QLabel *>(acima->widget())->text(), k.rotulo);
        }
    }
}
