/*
 * Checks what the user account form stores from what is picked or typed, and how a saved login is
 * passed on to the platform. The first four tests call static functions of ContasDeUsuario on
 * literal input and compare results, most of them through tables whose regra text labels a failing
 * row. The last one runs RegistrarAcessoDoUsuario against RegistroRoteirizado, a registry that
 * gives scripted answers and logs its calls. That test compares both the returned step and the
 * exact log, so an extra, missing or reordered call fails it.
 */
#include "core/shell/AcessoDoUsuarioNaPlataforma.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

// What the account's list lines and typed fields store.
TEST(UserAccountFields, ListLinesGiveTheCodesAndNamesStored)
{
    // The code is the number before the separator, with leading zeros and blanks ignored: "002 "
    // gives 2.
    EXPECT_EQ(ContasDeUsuario::VendedorDaEntrada(u"002 - BETO"_s), 2);
    EXPECT_EQ(ContasDeUsuario::VendedorDaEntrada(u"120 - ANA-MARIA"_s), 120) << "the text before the first \"-\"";
    EXPECT_EQ(ContasDeUsuario::VendedorDaEntrada(QString()), 0) << "the empty line: no salesperson";
    EXPECT_THROW(ContasDeUsuario::VendedorDaEntrada(u"BETO"_s), Error) << "a line without a code saves nothing";
    // Technician and sector lines part code and name with two blanks, not with the hyphen of the
    // salesperson lines.
    EXPECT_EQ(ContasDeUsuario::TecnicoDaEntrada(u"005  CARLOS"_s), 5);
    // A line of blanks counts as an empty one and gives 0, while text without a code throws.
    EXPECT_EQ(ContasDeUsuario::TecnicoDaEntrada(u"   "_s), 0);
    EXPECT_THROW(ContasDeUsuario::TecnicoDaEntrada(u"CARLOS"_s), Error);
    EXPECT_EQ(ContasDeUsuario::SetorDaEntrada(u"007  EXPEDICAO"_s), u"EXPEDICAO"_s) << "the name alone";
    EXPECT_EQ(ContasDeUsuario::SetorDaEntrada(QString()), QString());
}

TEST(UserAccountFields, PercentagesAreReadInTheBrazilianForm)
{
    // Typed text uses the comma for decimals and the point for thousands. For "1.234,5" the point
    // goes first, leaving 1234,5, which is stored as 1234.5000.
    const struct
    {
        const char *regra;
        const char *digitado;
        std::optional<const char *> guardado; // none: refused
    } casos[] = {
        {"twelve and a half with a decimal comma", "12,5", "12.5000"},
        {"the thousands point is dropped", "1.234,5", "1234.5000"},
        {"blank is zero", "  ", "0.0000"},
        {"a minus sign is dropped", "-3", "3.0000"},
        {"four decimals kept", "0,1234", "0.1234"},
        {"letters are refused", "12a", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        if (!c.guardado) {
            EXPECT_THROW(ContasDeUsuario::PercentualDigitado(QString::fromUtf8(c.digitado), u"Campo"_s), Error);
            // A refused row has no stored value, so it must not reach the dereference of guardado
            // below.
            continue;
        }
        // The invariant form has a decimal point and four decimals whatever the locale, so the
        // expected texts hold on any machine.
        EXPECT_EQ(ContasDeUsuario::PercentualDigitado(QString::fromUtf8(c.digitado), u"Campo"_s).toInvariantString(),
                  QString::fromUtf8(*c.guardado));
    }
    // The raw value counts ten-thousandths: 12345000 is 1234.5, shown with a comma, two decimals
    // and no thousands point.
    EXPECT_EQ(ContasDeUsuario::PercentualMostrado(Currency::fromRaw(12345000)), u"1234,50"_s);
    try {
        ContasDeUsuario::PercentualDigitado(u"x"_s, u"Acréscimo Máximo na Coleta %"_s);
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"Acréscimo Máximo na Coleta %"_s)) << "the message names the field";
    }
}

TEST(UserAccountFields, WhatsAppTakesItsDigitsIntoAreaCodeAndNumber)
{
    // At most eleven digits count: two for the area code and nine for the number. From
    // "9299123456789" the first two give 92, the next nine give 991234567, and the final 89 is
    // dropped.
    const struct
    {
        const char *regra;
        const char *digitado;
        const char *mostrado;
        const char *ddd;
        const char *fone;
    } casos[] = {
        {"two characters stay as typed", "92", "92", "92", ""},
        {"the third digit starts the mask", "929", "(92) 9", "92", "9"},
        {"a whole number", "92991234567", "(92) 9 9123-4567", "92", "991234567"},
        {"the mask typed again gives the same", "(92) 9 9123-4567", "(92) 9 9123-4567", "92", "991234567"},
        {"further digits are dropped", "9299123456789", "(92) 9 9123-4567", "92", "991234567"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(ContasDeUsuario::MascaraDoWhatsApp(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.mostrado));
        // The split takes the text as typed, masked or not, so it has to skip the mask's brackets,
        // blanks and hyphen by itself.
        const auto [ddd, fone] = ContasDeUsuario::DddEFoneDoWhatsApp(QString::fromUtf8(c.digitado));
        EXPECT_EQ(ddd, QString::fromUtf8(c.ddd));
        EXPECT_EQ(fone, QString::fromUtf8(c.fone));
    }
}

// "Detalhes" lists the items whose hint is the right's name exactly.
TEST(UserAccountFields, SubRightsAreTheItemsHintedWithTheRightsName)
{
    // The first item is the right itself; its own hint is another text, so it is not listed among
    // its sub-rights. The last one differs from "Vendas1" only in the case of its hint.
    const QList<ItemDoMenu> catalogo{
        {.pai = u"Faturamento1"_s, .nome = u"Vendas1"_s, .caption = u"Vendas"_s, .tag = 2, .hint = u"B.B"_s},
        {.pai = u"Faturamento1"_s, .nome = u"VendasPreco1"_s, .caption = u"Vendas | Alterar preço "_s, .tag = 2,
         .hint = u"Vendas1"_s},
        {.pai = u"Faturamento1"_s, .nome = u"VendasSemBarra1"_s, .caption = u"Sem barra"_s, .tag = 2, .hint = u"Vendas1"_s},
        {.pai = u"Faturamento1"_s, .nome = u"OutraCaixa1"_s, .caption = u"Outra|x"_s, .tag = 2, .hint = u"vendas1"_s},
    };
    const QList<SubDireito> l = ContasDeUsuario::SubDireitos(u"Vendas1"_s, catalogo);
    ASSERT_EQ(l.size(), 2) << "letter case counts";
    // The text shown is what follows the "|", trimmed: "Vendas | Alterar preço " gives "Alterar
    // preço". The right stored is the item's nome, not its caption.
    EXPECT_EQ(l.at(0).texto, u"Alterar preço"_s);
    EXPECT_EQ(l.at(0).direito, u"VendasPreco1"_s);
    EXPECT_EQ(l.at(1).texto, QString()) << "no \"|\": an empty text";
    // In the program's own menu catalogue no item has "Itens1" as its hint, so the list is empty.
    EXPECT_TRUE(ContasDeUsuario::SubDireitos(u"Itens1"_s, CatalogoDoMenu()).isEmpty());
}

// A registry that answers as scripted and records what it was asked.
class RegistroRoteirizado final : public IRegistroDeAcessosDoUsuario
{
public:
    QString endereco = u"https://plataforma.exemplo/api"_s;
    bool responde = true;
    QString resposta;
    bool falhaNaGravacao = false;
    // Calls in the order they came, as a verb and its argument; the argument is logged untouched,
    // so blanks in it show.
    QStringList pedidos;

    QString Endereco() const override { return endereco; }
    bool Pingar(const QString &host) override
    {
        pedidos << u"ping "_s + host;
        return responde;
    }
    QString Checar(const TRegistroUsuario &u) override
    {
        pedidos << u"checar "_s + u.EMAIL;
        return resposta;
    }
    void Inserir(const TRegistroUsuario &u) override { gravar(u"inserir "_s + u.EMAIL); }
    void Atualizar(const TRegistroUsuario &u) override { gravar(u"atualizar "_s + u.EMAIL); }

private:
    // Logs before throwing, so a write that fails still appears in pedidos and the test can tell
    // it was tried.
    void gravar(const QString &pedido)
    {
        pedidos << pedido;
        if (falhaNaGravacao)
            throw Error(u"Erro ao inserir acesso: falha interna"_s);
    }
};

TEST(UserAccountFields, ThePlatformLearnsTheLoginOnlyWhenItCanAndNeverStopsTheSave)
{
    // The blanks around the address are deliberate: the expected calls have two blanks after the
    // verb, one from the log's prefix and one from the address, which shows that it is passed on
    // untrimmed.
    const TRegistroUsuario comArroba{u"JOAO"_s, u" joao@loja.com.br "_s, u"92"_s, u"991234567"_s};
    const TRegistroUsuario semArroba{u"JOAO"_s, u"joao"_s, u"92"_s, u"991234567"_s};
    // The host pinged is the address without scheme, port and path: "plataforma.exemplo:8443/api"
    // gives "plataforma.exemplo". The answer to the lookup then chooses between insert, update and
    // stopping.
    const struct
    {
        const char *regra;
        TRegistroUsuario usuario;
        QString endereco;
        bool responde;
        QString resposta;
        bool falhaNaGravacao;
        PassoDoAcessoDoUsuario esperado;
        QStringList pedidos;
    } casos[] = {
        {"validated: a new login is inserted", comArroba, u"https://plataforma.exemplo/api"_s, true,
         u"Login, validado com sucesso!"_s, false, PassoDoAcessoDoUsuario::Inserido,
         {u"ping plataforma.exemplo"_s, u"checar  joao@loja.com.br "_s, u"inserir  joao@loja.com.br "_s}},
        {"the answer's double quotes do not count", comArroba, u"plataforma.exemplo:8443/api"_s, true,
         u"\"Login, validado com sucesso!\""_s, false, PassoDoAcessoDoUsuario::Inserido,
         {u"ping plataforma.exemplo"_s, u"checar  joao@loja.com.br "_s, u"inserir  joao@loja.com.br "_s}},
        {"any other answer: updated", comArroba, u"https://plataforma.exemplo"_s, true, u"Login ja cadastrado"_s,
         false, PassoDoAcessoDoUsuario::Atualizado,
         {u"ping plataforma.exemplo"_s, u"checar  joao@loja.com.br "_s, u"atualizar  joao@loja.com.br "_s}},
        {"a failed lookup sends nothing more", comArroba, u"https://plataforma.exemplo"_s, true,
         u"Erro: Erro ao acessar o serviço: 401"_s, false, PassoDoAcessoDoUsuario::Falhou,
         {u"ping plataforma.exemplo"_s, u"checar  joao@loja.com.br "_s}},
        {"a failing write is taken, not raised", comArroba, u"https://plataforma.exemplo"_s, true,
         u"Login, validado com sucesso!"_s, true, PassoDoAcessoDoUsuario::Falhou,
         {u"ping plataforma.exemplo"_s, u"checar  joao@loja.com.br "_s, u"inserir  joao@loja.com.br "_s}},
        {"no at sign: nothing asked", semArroba, u"https://plataforma.exemplo"_s, true, QString(), false,
         PassoDoAcessoDoUsuario::Ignorado, {}},
        {"no platform address: nothing asked", comArroba, QString(), true, QString(), false,
         PassoDoAcessoDoUsuario::Ignorado, {}},
        {"no answer to the ping: nothing asked", comArroba, u"https://plataforma.exemplo"_s, false, QString(), false,
         PassoDoAcessoDoUsuario::Ignorado, {u"ping plataforma.exemplo"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // A new registry for each row, so that pedidos starts empty and holds the calls of this
        // row alone.
        RegistroRoteirizado r;
        r.endereco = c.endereco;
        r.responde = c.responde;
        r.resposta = c.resposta;
        r.falhaNaGravacao = c.falhaNaGravacao;
        // An Error escaping from here would fail the test, so the row with the failing write also
        // proves that the exception is turned into Falhou.
        EXPECT_EQ(RegistrarAcessoDoUsuario(r, c.usuario), c.esperado);
        EXPECT_EQ(r.pedidos, c.pedidos);
    }
}

} // namespace
