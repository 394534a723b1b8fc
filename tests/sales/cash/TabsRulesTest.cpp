/*
 * Checks the rules of a tab that need no database: taking payments, limiting quantities and
 * prices, numbering entries, telling search texts apart and wrapping printed text. In the payment
 * tests a panel starts from the total and what was already received, and each call of Entrar
 * returns the next step for the screen. The panel remembers its lines between calls, so the order
 * of calls within a test matters. Questions to the user go to a fake dialog whose answers the test
 * sets beforehand. The remaining tests call plain functions or the entry list, often from a table
 * of cases.
 */
#include "sales/cash/comandas/EntradaDaComanda.h"
#include "sales/cash/comandas/ImpressoesDaComanda.h"
#include "sales/cash/comandas/PagamentoDaComanda.h"
#include "sales/cash/comandas/TDMComanda.h"
#include "core/util/Error.h"
#include "tests/support/DinheiroDeTeste.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// Answers the panel's questions from its fields, which a test may change between two calls of
// Entrar.
class Dialogos final : public DialogosDoPagamento
{
public:
    bool liberar = true;
    // An empty value stands for a user who leaves the question about instalments unanswered.
    std::optional<int> parcelas = 1;
    int pix = 0;
    bool LiberarTipoDePagamento(const TipoDePagamento &) override { return liberar; }
    std::optional<int> QuantidadeDeParcelas(const TipoDePagamento &, Currency) override { return parcelas; }
    Currency ReceberPix(const TipoDePagamento &, Currency valor) override
    {
        // A counter rather than a flag lets a test tell no charge from one charge and from a
        // charge made twice. Returning the full value means that the whole amount was received.
        ++pix;
        return valor;
    }
};

TipoDePagamento dinheiro()
{
    TipoDePagamento t;
    t.cdtpg = 1;
    t.detpg = u"DINHEIRO"_s;
    return t;
}

// The panel asks for the number of instalments with this type and stores the answer on the payment
// line.
TipoDePagamento credito()
{
    TipoDePagamento t;
    t.cdtpg = 4;
    t.detpg = u"CREDITO"_s;
    t.TIPO = u"Crédito"_s;
    t.QUITPG = u"S"_s;
    t.DUP_POR_PARCCND = u"C"_s;
    return t;
}

// Differs from dinheiro() in code and name alone, yet it may not exceed what is due, while cash
// may.
TipoDePagamento vale()
{
    TipoDePagamento t;
    t.cdtpg = 3;
    t.detpg = u"VALE"_s;
    return t;
}

TipoDePagamento pix()
{
    TipoDePagamento t;
    t.cdtpg = 5;
    t.detpg = u"PIX"_s;
    t.TEF = u"S"_s;
    t.PIX = u"S"_s;
    return t;
}

using P = PagamentoDaComanda::Proximo;

// One call both records the line and finishes; no second confirmation with an empty amount is
// needed.
TEST(TabPayment, TheAmountDueInOneEnterFinishes)
{
    Dialogos d;
    PagamentoDaComanda p(Dinheiro("47"), {}, 1, d);
    const auto passo = p.Entrar(dinheiro(), Dinheiro("47"));
    EXPECT_EQ(passo.proximo, P::Finalizar);
    ASSERT_EQ(p.linhas().size(), 1);
    EXPECT_EQ(p.linhas().first().valor, Dinheiro("47"));
}

TEST(TabPayment, CashAboveWhatIsDueIsChange)
{
    // The line holds what the sale keeps and the change is the rest, so pago is linha plus troco:
    // 50 given for 47 makes a line of 47 and change of 3. PagoEmDinheiro() still reports the 50
    // handed over.
    const struct
    {
        const char *total, *pago, *linha, *troco;
    } casos[] = {{"50", "100", "50", "50"}, {"47", "50", "47", "3"}, {"0,10", "0,20", "0,10", "0,10"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.total);
        Dialogos d;
        PagamentoDaComanda p(Dinheiro(c.total), {}, 1, d);
        EXPECT_EQ(p.Entrar(dinheiro(), Dinheiro(c.pago)).proximo, P::Finalizar);
        EXPECT_EQ(p.linhas().first().valor, Dinheiro(c.linha));
        EXPECT_EQ(p.troco(), Dinheiro(c.troco));
        EXPECT_EQ(p.PagoEmDinheiro(), Dinheiro(c.pago));
    }
}

TEST(TabPayment, OtherTypesStopAtWhatIsDue)
{
    Dialogos d;
    // Of 30 in total 10 were received before, so 20 are due. The 25 are refused without a line,
    // and the amount box is offered the 20 that would be accepted.
    PagamentoDaComanda p(Dinheiro("30"), Dinheiro("10"), 1, d);
    const auto passo = p.Entrar(vale(), Dinheiro("25"));
    EXPECT_EQ(passo.proximo, P::Valor);
    EXPECT_EQ(passo.mensagem, u"Valor máximo para este tipo de pagamento: R$ 20,00"_s);
    EXPECT_EQ(passo.valorNaCaixa, Dinheiro("20"));
    EXPECT_TRUE(p.linhas().isEmpty());
    EXPECT_EQ(p.Entrar(vale(), Dinheiro("20")).proximo, P::Finalizar);
}

TEST(TabPayment, APixAboveWhatIsDueIsRefusedBeforeTheCharge)
{
    Dialogos d;
    PagamentoDaComanda p(Dinheiro("30"), {}, 1, d);
    EXPECT_EQ(p.Entrar(pix(), Dinheiro("31")).proximo, P::Valor);
    EXPECT_EQ(d.pix, 0) << "money was collected for a payment that is not recorded";
    EXPECT_EQ(p.TotalRecebido(), Currency());
    // The refusal leaves the panel usable: the same object takes the exact amount and charges
    // once.
    EXPECT_EQ(p.Entrar(pix(), Dinheiro("30")).proximo, P::Finalizar);
    EXPECT_EQ(d.pix, 1);
}

TEST(TabPayment, RefusalsRecordNothing)
{
    Dialogos d;
    // Three refusals follow on one panel: no answer about instalments, a password not accepted,
    // and a zero amount while 30 are still due.
    d.parcelas = std::nullopt;
    PagamentoDaComanda p(Dinheiro("30"), {}, 1, d);
    EXPECT_EQ(p.Entrar(credito(), Dinheiro("10")).proximo, P::Tipo);
    TipoDePagamento comSenha = vale();
    comSenha.PEDESENHA = u"S"_s;
    d.liberar = false;
    // The whole text is compared, including the carriage return at its start.
    EXPECT_EQ(p.Entrar(comSenha, Dinheiro("10")).mensagem,
              u"\rÉ provável que o seu usuário ou senha estejão incorretos!"_s);
    EXPECT_EQ(p.Entrar(dinheiro(), Currency()).proximo, P::Nada);
    EXPECT_TRUE(p.linhas().isEmpty());
    EXPECT_EQ(p.TotalRecebido(), Currency());
}

TEST(TabPayment, CardInInstalmentsAndAPaidTab)
{
    Dialogos d;
    d.parcelas = 3;
    // 63 less the 20 already received leaves 43; the card takes 30 of it, so the box proposes 13,
    // and 13 in cash finishes.
    PagamentoDaComanda p(Dinheiro("63"), Dinheiro("20"), 1, d);
    EXPECT_EQ(p.Entrar(credito(), Dinheiro("30")).valorNaCaixa, Dinheiro("13"));
    EXPECT_EQ(p.linhas().first().parcelas, 3);
    EXPECT_EQ(p.Entrar(dinheiro(), Dinheiro("13")).proximo, P::Finalizar);
    // Paid: a further amount changes nothing, an empty one finishes.
    EXPECT_EQ(p.Entrar(dinheiro(), Dinheiro("5")).proximo, P::Nada);
    EXPECT_EQ(p.Entrar(dinheiro(), Currency()).proximo, P::Finalizar);
    EXPECT_EQ(p.linhas().size(), 2);
    // The calls on the paid tab added no line, so the last type is still that of the 13 in cash.
    EXPECT_EQ(p.ultimoTipo(), 1);
}

TEST(TabRules, ElapsedTimesKeepTheirHours)
{
    // A fixed moment keeps the results independent of the real clock. 3661 seconds are one hour,
    // one minute and one second; 25 hours stay 25 instead of starting again after a day, and an
    // invalid start counts as no time at all.
    const QDateTime agora(QDate(2024, 3, 25), QTime(12, 0));
    EXPECT_EQ(TempoDecorrido(agora.addSecs(-3661), agora), u"01:01:01"_s);
    EXPECT_EQ(TempoDecorrido(agora.addSecs(-25 * 3600), agora), u"25:00:00"_s);
    EXPECT_EQ(TempoDecorrido(QDateTime(), agora), u"00:00:00"_s);
}

TEST(TabRules, QuantityAgainstTheBalance)
{
    // The accepted quantity is the smaller of request and balance, unless the item may be sold
    // without stock. A message appears just when the quantity was cut: 5 asked with 2 in stock
    // gives 2 and a message.
    const struct
    {
        const char *nome, *pedida, *saldo;
        bool negativo;
        const char *esperada;
        bool mensagem;
    } casos[] = {{"balance equals the request", "5", "5", false, "5", false},
                 {"short balance reduces it", "5", "2", false, "2", true},
                 {"no balance", "5", "0", false, "0", true},
                 {"may be sold without stock", "5", "0", true, "5", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Declared inside the loop so that a message from one case cannot pass for the message of
        // the next.
        QString m;
        EXPECT_EQ(QuantidadeDisponivel(Dinheiro(c.pedida), Dinheiro(c.saldo), c.negativo, 102, u"LATA"_s, &m), Dinheiro(c.esperada));
        EXPECT_EQ(!m.isEmpty(), c.mensagem);
    }
    QString m;
    QuantidadeDisponivel(Dinheiro("5"), Dinheiro("2"), false, 102, u"LATA"_s, &m);
    EXPECT_EQ(m, u"3-Não Existe Saldo Disponível Para Este Item!\rCod.: 102 Desc.: LATA\r\rQtde Solicitada: 5,00"
                 "\r\rQtde Disponível: 2,00"_s);
}

TEST(TabRules, PriceRights)
{
    // A typed price under the minimum becomes the list price if that lies above the minimum,
    // otherwise the minimum: 5 against 8 gives 10 with a list price of 10, and 8 with one of 8.
    // The third right keeps the 5.
    const struct
    {
        const char *nome, *digitado, *minimo, *lista;
        DireitosDePreco direitos;
        const char *esperado;
    } casos[] = {{"below the minimum becomes the list price", "5", "8", "10", {true, false, false}, "10"},
                 {"list price not above the minimum: the minimum", "5", "8", "8", {true, false, false}, "8"},
                 {"the right keeps the typed price", "5", "8", "10", {true, false, true}, "5"},
                 {"above the minimum stays", "9", "8", "10", {false, true, false}, "9"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PrecoAceito(Dinheiro(c.digitado), Dinheiro(c.minimo), Dinheiro(c.lista), c.direitos), Dinheiro(c.esperado));
    }
    EXPECT_FALSE(DireitosDePreco{}.precoEditavel());
    // The outer parentheses keep the commas of the braces from being read as separate macro
    // arguments.
    EXPECT_TRUE((DireitosDePreco{false, true, false}.precoEditavel()));
}

TEST(TabRules, SearchKinds)
{
    // Three digits are a code and thirteen a bar code. One letter, or a space in front, turns the
    // text into a description search.
    EXPECT_EQ(TipoDaPesquisa(u"123"_s), TipoDePesquisa::Codigo);
    EXPECT_EQ(TipoDaPesquisa(u"7891234567895"_s), TipoDePesquisa::Barras);
    EXPECT_EQ(TipoDaPesquisa(u"12A"_s), TipoDePesquisa::Descricao);
    EXPECT_EQ(TipoDaPesquisa(u" COCA"_s), TipoDePesquisa::Descricao);
}

TEST(TabRules, EntryNumbersNeverRepeat)
{
    EntradaDaComanda e;
    LinhaDaEntrada l;
    l.cditem = 102;
    l.deitem = u"LATA"_s;
    l.qtde = Dinheiro("1");
    l.cdven = 3;
    EXPECT_EQ(e.Completar(l), 1);
    EXPECT_EQ(e.Completar(l), 2);
    // The complement is tied to entry 2, which is then removed. If the number were given out
    // again, the next line could inherit the bacon.
    e.AdicionarComplementos(2, {{301, u"BACON"_s}});
    e.Remover(2);
    EXPECT_EQ(e.Completar(l), 3);
    EXPECT_TRUE(e.linhas().last().complementos.isEmpty());
    l.cdven = 0;
    try {
        e.Completar(l);
        ADD_FAILURE();
    } catch (const Error &err) {
        EXPECT_EQ(err.message(), u"Não esqueça de definir o atendente"_s);
    }
    l.cdven = 3;
    l.qtde = {};
    // A line without a quantity gets 0 instead of a number and is not kept, so entries 1 and 3
    // remain.
    EXPECT_EQ(e.Completar(l), 0);
    EXPECT_EQ(e.quantidade(), 2);
}

TEST(TabRules, WrappingAndContinuations)
{
    // The code stands before the first line and the others are indented by its five characters,
    // each with its own tags. HAMBURGUER fills the ten columns alone; DE and COSTELA stay apart
    // although together they would come to exactly ten.
    EXPECT_EQ(QuebrarTexto(u"HAMBURGUER DE COSTELA COM CHEDDAR"_s, 10, u"12345"_s, u"<n>"_s, u"</n>"_s),
              (QStringList{u"<n>12345HAMBURGUER</n>"_s, u"<n>     DE</n>"_s, u"<n>     COSTELA</n>"_s,
                           u"<n>     COM</n>"_s, u"<n>     CHEDDAR</n>"_s}));
    // A word longer than the width is cut hard, here into 5, 5 and 2 letters. Text made only of
    // blanks and line breaks gives no line, not an empty one.
    EXPECT_EQ(QuebrarTexto(u"ABCDEFGHIJKL"_s, 5, {}, {}, {}), (QStringList{u"ABCDE"_s, u"FGHIJ"_s, u"KL"_s}));
    EXPECT_TRUE(QuebrarTexto(u"  \n "_s, 5, {}, {}, {}).isEmpty());
    // Exactly 32 characters leave nothing to continue; the 33rd starts the continuation, which
    // keeps a leading space as it is.
    const QString d32 = QString(32, u'A');
    EXPECT_EQ(Continuacao(d32, 32, 39, 40), QString());
    EXPECT_EQ(Continuacao(d32 + u'B', 32, 39, 40), u"B"_s);
    EXPECT_EQ(Continuacao(d32 + u" COM QUEIJO"_s, 32, 39, 40), u" COM QUEIJO"_s);
}

} // namespace
} // namespace vx::test
