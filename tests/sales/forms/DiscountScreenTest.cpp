/*
 * Drives the counter's discount screen with key events and checks what it hands back. For each row
 * of a table the first test sets the cashier's limit and rights in the shared contexto, loads a
 * sale with preparar, types a discount and confirms it. The checks then follow that discount
 * onwards: the release request, the message, the result fields and whether the window stays open.
 * The second test covers the amount shown for a percentage, a base given through preparar, and
 * Esc.
 */
#include "sales/forms/TF_DescontoPDV.h"
#include "tests/sales/CashFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Reads amounts written with a decimal point, such as 9.99, while text typed into the screen uses
// a comma. The result is dereferenced at once, so the text must be a parsable number.
Currency reais(const char *texto)
{
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

// Rows fill this by position, so a new field shifts the values after it in the whole table. pdesc,
// vdesc and totven may be null where aplica is false, because they are parsed only for an applied
// discount.
struct CasoDeDesconto
{
    const char *nome;
    const char *subtotal, *minimo, *taxa, *descmaxDoCaixa;
    bool direito;   // the cashier holds Venderabaixodopreomnimo1
    bool percentual;
    QString digitado;
    bool pedeLiberacao;
    bool liberado;
    // Percentage that comes back with a granted release: 15 on a minimum of 40 lowers the floor to
    // 34, so 5,00 off passes (35 left) and 8,00 off does not (32 left).
    double descmaxDoAutorizador;
    QString mensagem; // the box shown, empty: none
    bool aplica;
    const char *pdesc, *vdesc, *totven;
    bool ficaAberto;
};

class DiscountScreenTest : public GuiTest
{
protected:
    // Must stay above contexto, which is built from it; members are constructed in the order of
    // declaration.
    RelogioFixo relogio{QDateTime(QDate(2024, 3, 25), QTime(10, 0))};
    ContextoDeTeste contexto{relogio};
};

TEST_F(DiscountScreenTest, TypedDiscounts)
{
    const QString limite = u"O Desconto máximo permitido foi ultrapassado!!!"_s;
    const QString acima = u"O desconto não pode ser maior que o valor da venda!"_s;
    const QString numero = u"Informe o desconto como um número, por exemplo 5,00."_s;
    // The expected total is subtotal minus discount plus taxa: 40 - 2 + 3 = 41 in the first row. A
    // limit of 5 percent on a minimum of 40 puts the cashier's floor at 38, so 2,00 passes alone
    // while 5,00 needs a release.
    const CasoDeDesconto casos[] = {
        {"within the cashier's floor", "40", "40", "3", "5", false, false, u"2,00"_s, false, false, 0, {}, true, "5",
         "2", "41", false},
        {"with DESCMAX 0 the floor is the whole minimum total", "40", "30", "0", "0", false, false, u"10"_s, false,
         false, 0, {}, true, "25", "10", "30", false},
        {"the right passes without a limit", "40", "40", "3", "5", true, false, u"30,00"_s, false, false, 0, {}, true,
         "75", "30", "13", false},
        {"within the authoriser's floor: 5,00 on 40,00", "40", "40", "3", "5", false, false, u"5,00"_s, true, true, 15,
         {}, true, "12.5", "5", "38", false},
        {"beyond the authoriser's floor", "40", "40", "3", "5", false, false, u"8,00"_s, true, true, 15, limite, false,
         nullptr, nullptr, nullptr, true},
        {"administrator: down to zero", "40", "40", "3", "5", false, false, u"40,00"_s, true, true, 100, {}, true,
         "100", "40", "3", false},
        {"release refused: closes with nothing", "40", "40", "3", "5", false, false, u"5,00"_s, true, false, 0, {},
         false, nullptr, nullptr, nullptr, false},
        {"above the subtotal, whatever the rights", "40", "40", "3", "5", true, false, u"40,01"_s, false, false, 0,
         acima, false, nullptr, nullptr, nullptr, true},
        {"above 100 percent", "40", "40", "3", "5", true, true, u"100,5"_s, false, false, 0, acima, false, nullptr,
         nullptr, nullptr, true},
        {"10 percent of 99,99 is truncated to 9,99", "99.99", "0", "0", "0", false, true, u"10"_s, false, false, 0, {},
         true, "10", "9.99", "90", false},
        {"a thousands point", "2000", "0", "0", "0", false, false, u"1.000,00"_s, false, false, 0, {}, true, "50",
         "1000", "1000", false},
        {"not a number", "40", "40", "3", "5", true, false, u"abc"_s, false, false, 0, numero, false, nullptr, nullptr,
         nullptr, true},
        {"a minus sign is not dropped", "40", "40", "3", "5", false, false, u"-5"_s, false, false, 0, numero, false,
         nullptr, nullptr, nullptr, true},
    };
    for (const CasoDeDesconto &k : casos) {
        SCOPED_TRACE(k.nome);
        // Made anew for each row, so the list of release requests starts empty and its size can be
        // compared with 0 or 1.
        DialogosDeTeste dialogos(contexto);
        dialogos.liberacao = {k.liberado, k.descmaxDoAutorizador, k.liberado ? u"GERENTE"_s : QString()};
        contexto.sessao.descmaximo = reais(k.descmaxDoCaixa);
        // contexto outlives the row, so a right granted to the previous one has to be removed
        // here.
        contexto.habilitados.clear();
        if (k.direito)
            contexto.habilitados << u"Venderabaixodopreomnimo1"_s;
        // Queued before the keys are sent, because the box comes up while the confirming Enter is
        // still being handled.
        if (!k.mensagem.isEmpty())
            dialogs().answer(u"OK"_s);
        sales::TF_DescontoPDV d(contexto);
        d.ValordaVenda = reais(k.subtotal);
        d.preparar({reais(k.subtotal), reais(k.minimo), reais(k.taxa), {}});
        d.show();
        (k.percentual ? d.rbPercentual : d.rbValor)->setChecked(true);
        QTest::keyClicks(d.EdtDesconto, k.digitado);
        // Enter in the value leads to "Confirmar", Enter there confirms.
        QTest::keyClick(d.EdtDesconto, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), d.BitBtn1);
        EXPECT_EQ(dialogos.liberacoes.size(), 0) << "the first Enter grants nothing";
        QTest::keyClick(d.BitBtn1, Qt::Key_Return);

        EXPECT_EQ(dialogos.liberacoes.size(), k.pedeLiberacao ? 1 : 0);
        if (k.pedeLiberacao && !dialogos.liberacoes.isEmpty()) {
            const auto &p = dialogos.liberacoes.first();
            EXPECT_EQ(p.modo, 6);
            EXPECT_EQ(p.titulo, u"Liberar Desconto no PDV"_s);
            EXPECT_EQ(p.grupoInformado, u"Desconto Solicitado"_s);
            // Comparing with the raw typed text works because the rows that ask for a release are
            // in value mode and typed with two decimals.
            EXPECT_EQ(p.textoInformado, u"R$ "_s + k.digitado);
        }
        EXPECT_EQ(dialogs().texts(), k.mensagem.isEmpty() ? QStringList() : QStringList{k.mensagem});
        // Drops the texts of this row; otherwise the next comparison would also see them.
        dialogs().clear();
        EXPECT_EQ(d.resultado().has_value(), k.aplica);
        EXPECT_EQ(d.AutDesconto, k.aplica);
        // The second condition keeps a failed expectation above from turning into a read of an
        // empty optional.
        if (k.aplica && d.resultado()) {
            EXPECT_EQ(d.resultado()->PDESC_V, reais(k.pdesc));
            EXPECT_EQ(d.resultado()->VDESC_V, reais(k.vdesc));
            EXPECT_EQ(d.resultado()->DESCONTOCX, reais(k.vdesc));
            EXPECT_EQ(d.resultado()->TOTVEN_V, reais(k.totven));
            EXPECT_EQ(d.autorizador(), k.pedeLiberacao ? u"GERENTE"_s : QString());
        }
        EXPECT_EQ(d.isVisible(), k.ficaAberto);
    }
}

// The release is refused throughout, so the first screen shows only which amount was asked for: 10
// percent of 99,99 is 9,999, cut to 9,99 and not rounded to 10,00.
TEST_F(DiscountScreenTest, PercentReleaseShowsTheTruncatedAmountAndEscWritesNothing)
{
    DialogosDeTeste dialogos(contexto);
    dialogos.liberacao = {false, 0, {}};
    sales::TF_DescontoPDV d(contexto);
    d.ValordaVenda = reais("99.99");
    d.preparar({reais("99.99"), reais("99.99"), {}, {}});
    d.show();
    d.rbPercentual->setChecked(true);
    QTest::keyClicks(d.EdtDesconto, u"10"_s);
    d.BitBtn1->click();
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    EXPECT_EQ(dialogos.liberacoes.first().textoInformado, u"R$ 9,99"_s);

    // The base may come with the sale instead of the field.
    sales::TF_DescontoPDV p(contexto);
    // ValordaVenda is left unset here and the last value, 40, serves as the base: 10 percent is 4,
    // and 40 - 4 + 3 gives 39. With a minimum of 0 the discount goes through although a release
    // would be refused.
    p.preparar({reais("40"), reais("0"), reais("3"), reais("40")});
    p.show();
    p.rbPercentual->setChecked(true);
    QTest::keyClicks(p.EdtDesconto, u"10"_s);
    p.BitBtn1->click();
    ASSERT_TRUE(p.resultado().has_value());
    EXPECT_EQ(p.resultado()->VDESC_V, reais("4"));
    EXPECT_EQ(p.resultado()->TOTVEN_V, reais("39"));

    sales::TF_DescontoPDV e(contexto);
    e.preparar({reais("40"), reais("0"), {}, {}});
    e.show();
    // A valid discount is in the box when Esc is pressed, so the empty result shows that it was
    // discarded.
    QTest::keyClicks(e.EdtDesconto, u"5"_s);
    QTest::keyClick(e.EdtDesconto, Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.resultado().has_value());
}

} // namespace
} // namespace vx::test
