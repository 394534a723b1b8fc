/*
 * Checks the lookups used at the counter: the amount due on a title, the reading of date boxes and
 * search text, the search for open titles, and the price lookup with its promotions. The first
 * three are pure functions driven by case tables, with "today" passed in so that results do not
 * depend on the clock. The title and price searches run against a database whose rows come mostly
 * from the fixtures, so expected names and amounts must change together with that data. A price
 * lookup keeps its position between calls: Pesquisar starts a search and Proximos then hands out
 * its pages.
 */
#include "tests/sales/CounterLookupsFixture.h"
#include "tests/support/DinheiroDeTeste.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "finance/receivables/ValorDevido.h"
#include "sales/counter/ConsultaDePrecos.h"
#include "sales/counter/TitulosParaBaixar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Amounts are kept as text and converted inside the loop, so the table holds exact decimals and no
// binary fractions.
struct CasoDoDevido
{
    const char *nome;
    const char *valtit, *jurdia, *mulven, *vldesc, *pctit;
    QDate ventit;
    const char *devido;
};

TEST(AmountDueToday, InterestFineDiscountAndPayments)
{
    // The daily interest is a percentage of the full title value: 100 x 0.1% x 10 days = 1, plus
    // the fine of 2, gives 103. Payments do not shrink that base, so the partly paid case is 103 -
    // 5 - 40 = 58. Rounding comes after the days are multiplied: 33.33 x 0.033% x 7 = 0.077, so
    // 33.41, whereas rounding each day to 0.01 would give 33.40.
    const QDate hoje(2024, 3, 25);
    const CasoDoDevido casos[] = {
        {"ten days late at 0,1 a day and a fine of 2", "100", "0.1", "2", "0", "0", QDate(2024, 3, 15), "103"},
        {"not yet due: discount and payments come off", "100", "0.1", "2", "5", "40", QDate(2024, 3, 26), "55"},
        {"due today: no interest, no fine", "100", "0.1", "2", "0", "0", hoje, "100"},
        {"one day late", "100", "0.1", "2", "0", "0", QDate(2024, 3, 24), "102.1"},
        {"late and partly paid", "100", "0.1", "2", "5", "40", QDate(2024, 3, 15), "58"},
        {"interest rounded half away from zero to cents", "33.33", "0.033", "0", "0", "0", QDate(2024, 3, 18), "33.41"},
        {"no due date: nothing added", "100", "0.1", "2", "0", "0", QDate(), "100"},
    };
    for (const CasoDoDevido &k : casos) {
        SCOPED_TRACE(k.nome);
        finance::TituloDevido t;
        t.valtit = DinheiroInvariante(k.valtit);
        t.jurdia = DinheiroInvariante(k.jurdia);
        t.mulven = DinheiroInvariante(k.mulven);
        t.vldesc = DinheiroInvariante(k.vldesc);
        t.pctit = DinheiroInvariante(k.pctit);
        t.ventit = k.ventit;
        EXPECT_EQ(finance::CalcularValorDevido(t, hoje).total, DinheiroInvariante(k.devido));
    }
}

TEST(DateBoxes, EmptyValidAndRefused)
{
    // An untouched input mask counts as empty, whether its blanks are spaces or underscores, and
    // gives no date instead of an error.
    EXPECT_FALSE(sales::DataDaCaixa(u""_s, u"Vencimento"_s));
    EXPECT_FALSE(sales::DataDaCaixa(u"  /  /    "_s, u"Vencimento"_s));
    EXPECT_FALSE(sales::DataDaCaixa(u"__/__/____"_s, u"Vencimento"_s));
    EXPECT_EQ(sales::DataDaCaixa(u"25/03/2024"_s, u"Vencimento"_s), QDate(2024, 3, 25));
    for (const QString &ruim : {u"31/02/2024"_s, u"25/13/2024"_s, u"25/03/"_s}) {
        SCOPED_TRACE(ruim.toStdString());
        try {
            sales::DataDaCaixa(ruim, u"até"_s);
            // Reached only if the call did not throw. The box name passed in has to appear in the
            // message, so the user knows which date to correct.
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(u"não é uma data válida em até"_s)) << e.message().toStdString();
        }
    }
}

TEST(SearchForms, ChosenByTheTypedText)
{
    using sales::FormaDaBusca;
    // Leading spaces choose the form: none searches the start of the description, one searches
    // anywhere in it, two search the brand. Digits win over that, as " 42 " shows, so callers must
    // pass the text untrimmed.
    const std::pair<QString, FormaDaBusca> casos[] = {
        {u"7891000100103"_s, FormaDaBusca::CodigoOuBarras},
        {u" 42 "_s, FormaDaBusca::CodigoOuBarras},
        {u"ARROZ"_s, FormaDaBusca::InicioDaDescricao},
        {u" PRETO"_s, FormaDaBusca::ContemNaDescricao},
        {u"  CAMIL"_s, FormaDaBusca::InicioDaMarca},
    };
    for (const auto &[texto, forma] : casos)
        EXPECT_EQ(sales::FormaDe(texto), forma) << texto.toStdString();
}

class SettleTitlesTest : public TitulosEmAberto
{
};

struct CasoDeFiltro
{
    const char *nome;
    // The cases fill this by position: customer, nosso número, title, instalment, from date, to
    // date, barcode. Adding or moving a field means revising each of them.
    sales::FiltroDeTitulos filtro;
    QStringList esperados; // "title/instalment=amount due"
};

TEST_P(SettleTitlesTest, FiltersAndAmounts)
{
    const QDate hoje(2024, 3, 25);
    const CasoDeFiltro casos[] = {
        {"every open title, never the walk-in customer's, a card's or a settled one", {},
         {u"501/1=103,00"_s, u"600/1=40,00"_s, u"501/2=55,00"_s}},
        {"due today, a time on the due date included", {{}, {}, {}, {}, hoje, hoje, {}}, {u"600/1=40,00"_s}},
        {"from a date on", {{}, {}, {}, {}, QDate(2024, 3, 26), std::nullopt, {}}, {u"501/2=55,00"_s}},
        {"up to a date", {{}, {}, {}, {}, std::nullopt, QDate(2024, 3, 24), {}}, {u"501/1=103,00"_s}},
        {"a customer", {u"10"_s, {}, {}, {}, {}, {}, {}}, {u"501/1=103,00"_s, u"501/2=55,00"_s}},
        {"the walk-in customer asked for by code", {u"20"_s, {}, {}, {}, {}, {}, {}}, {}},
        {"nosso número", {{}, u" 0002 "_s, {}, {}, {}, {}, {}}, {u"501/2=55,00"_s}},
        {"title and instalment", {{}, {}, u"501"_s, u"1"_s, {}, {}, {}}, {u"501/1=103,00"_s}},
        {"barcode", {{}, {}, {}, {}, {}, {}, u"23790002"_s}, {u"501/2=55,00"_s}},
        {"a typed wildcard is no wildcard", {{}, {}, {}, {}, {}, {}, u"2379%"_s}, {}},
        {"a typed backslash escapes nothing", {{}, {}, {}, {}, {}, {}, u"\\23790002"_s}, {}},
        {"quotes are data", {{}, u"0' OR '1'='1"_s, {}, {}, {}, {}, {}}, {}},
    };
    for (const CasoDeFiltro &k : casos) {
        SCOPED_TRACE(k.nome);
        QStringList achados;
        // The 20 is the walk-in customer's code, whose titles stay out even when a filter asks for
        // that customer.
        for (const sales::TituloParaBaixar &t : sales::TitulosParaBaixar(db(), k.filtro, 20, hoje))
            achados << u"%1/%2=%3"_s.arg(t.nrtit).arg(t.seqtit).arg(t.devido.toString(2));
        // The comparison includes order: the unfiltered case expects the titles by due date,
        // earliest first.
        EXPECT_EQ(achados, k.esperados);
    }
    // Interest and fine are worked out while reading, so the title that showed 103 must still hold
    // 100 in its row.
    EXPECT_EQ(money(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = 1"_s), DinheiroInvariante("100")) << "the stored value stays";
}

TEST_P(SettleTitlesTest, NamesAndStoredValuesBesideTheAmountDue)
{
    const auto titulos = sales::TitulosParaBaixar(db(), {u"10"_s, {}, {}, {}, {}, {}, {}}, 20, QDate(2024, 3, 25));
    ASSERT_EQ(titulos.size(), 2);
    EXPECT_EQ(titulos[0].decli, u"MARIA SOUZA"_s);
    EXPECT_EQ(titulos[0].autocod, 1);
    EXPECT_EQ(titulos[0].nossonumero, u"0001"_s);
    EXPECT_EQ(titulos[0].ventit, QDate(2024, 3, 15));
    EXPECT_EQ(titulos[0].valtit, DinheiroInvariante("100"));
    EXPECT_EQ(titulos[0].devido, DinheiroInvariante("103"));
    EXPECT_EQ(sales::NomeDoCliente(db(), 30), u"JOAO LIMA"_s);
    // An unknown customer gives an empty name and no error.
    EXPECT_EQ(sales::NomeDoCliente(db(), 99), QString());
}

TEST_P(SettleTitlesTest, LettersInANumberBoxAreRefused)
{
    // A mistyped number must raise an error naming its box. An empty result would look as if the
    // title did not exist.
    try {
        sales::TitulosParaBaixar(db(), {{}, {}, u"50a"_s, {}, {}, {}, {}}, 20, QDate(2024, 3, 25));
        ADD_FAILURE() << "searched";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Informe somente números em Título."_s);
    }
}

VX_DB_TEST_SUITE(SettleTitlesTest);

class PriceLookupTest : public ProdutosEmPromocao
{
protected:
    QStringList buscar(const QString &texto)
    {
        // Each search gets a fresh lookup, so no position carries over from the case before. Only
        // the first page of up to 50 is read, which is enough for the few products here.
        sales::ConsultaDePrecos c(db(), 1, QDate(2024, 3, 25));
        c.Pesquisar(texto);
        QStringList out;
        for (const sales::PrecoConsultado &p : c.Proximos(50))
            out << p.descricao;
        return out;
    }
};

TEST_P(PriceLookupTest, TheFourSearchForms)
{
    // Typed % and _ must match literally: as a wildcard, " O_F" would find "50% OFF SABAO" and
    // "_RROZ" would find the rice. Matches are expected in alphabetical order.
    const std::pair<QString, QStringList> casos[] = {
        {u"7891000100103"_s, {u"ARROZ TIPO 1"_s}},
        {u"3"_s, {u"FEIJAO PRETO"_s}},
        {u"999"_s, {}},
        {u"ARROZ"_s, {u"ARROZ INTEGRAL"_s, u"ARROZ TIPO 1"_s}},
        {u"arroz"_s, {u"ARROZ INTEGRAL"_s, u"ARROZ TIPO 1"_s}},
        {u" PRETO"_s, {u"FEIJAO PRETO"_s}},
        {u"PRETO"_s, {}},
        {u"  CAMIL"_s, {u"ARROZ TIPO 1"_s, u"FEIJAO PRETO"_s}},
        {u" 50% OFF"_s, {u"50% OFF SABAO"_s}},
        {u" O_F"_s, {}},
        {u"  Y%"_s, {}},
        {u" 50%"_s, {}}, // no letter: a code or a barcode
        {u"_RROZ"_s, {}},
        {u"\\ARROZ"_s, {}},
        {u"   "_s, {}},
        {u"A' OR '1'='1"_s, {}},
    };
    for (const auto &[texto, esperados] : casos)
        EXPECT_EQ(buscar(texto), esperados) << '"' << texto.toStdString() << '"';
}

TEST_P(PriceLookupTest, PromotionPrice)
{
    sales::ConsultaDePrecos c(db(), 1, QDate(2024, 3, 25));
    const std::tuple<const char *, int, const char *, const char *> casos[] = {
        {"the latest promotion, active and valid", 1, "20", "17.5"},
        {"validity date in the past", 3, "8.45", "8.45"},
        {"a promotion that is not active", 2, "25", "25"},
        {"valid through today; the promotion price above the price", 4, "3", "3"},
        {"no promotion", 5, "4", "4"},
    };
    // The caller supplies the normal price and gets it back when no promotion applies. A promotion
    // does not raise it: item 4 stays at 3.
    for (const auto &[nome, item, preco, esperado] : casos)
        EXPECT_EQ(c.PrecoComPromocao(item, DinheiroInvariante(preco)), DinheiroInvariante(esperado)) << nome;
}

TEST_P(PriceLookupTest, MatchesComeAPageAtATime)
{
    {
        Transaction tx(db());
        // Codes start at 1000, clear of the low ones used by the other tests. Padding the number
        // to three digits makes alphabetical order equal numeric order, so the first and last
        // names can be predicted.
        for (int i = 0; i < 120; ++i)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO) VALUES (?, 1, ?, 1)"_s,
                         {1000 + i, u"PRODUTO %1"_s.arg(i, 3, 10, QLatin1Char('0'))});
        tx.commit();
    }
    sales::ConsultaDePrecos c(db(), 1, QDate(2024, 3, 25));
    c.Pesquisar(u"PRODUTO"_s);
    QStringList todos;
    QList<int> paginas;
    while (c.TemMais()) {
        const auto p = c.Proximos(50);
        paginas << int(p.size());
        for (const auto &x : p)
            todos << x.descricao;
    }
    EXPECT_EQ(paginas, (QList<int>{50, 50, 20}));
    ASSERT_EQ(todos.size(), 120);
    EXPECT_EQ(todos.first(), u"PRODUTO 000"_s);
    EXPECT_EQ(todos.last(), u"PRODUTO 119"_s);
    // removeDuplicates() returns how many entries it removed. Zero, together with the size of 120,
    // shows that no product was repeated or skipped where one page meets the next.
    EXPECT_EQ(todos.removeDuplicates(), 0);
}

VX_DB_TEST_SUITE(PriceLookupTest);

} // namespace
} // namespace vx::test
