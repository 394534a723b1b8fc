/*
 * Runs database tests of gift-list handling: searching items, numbering and saving a list, reading
 * it back with filters, finding its beneficiary and writing a suggestion file. The fixture brings
 * the schema up to date and seeds one customer, two groups, four items and one balance, and a test
 * then adds just the rows its rule needs. Items usually flow from a search into a save, and the
 * number the save returns is the key for reading the list back. Most expected values depend on the
 * seeded rows, so changing a seed can alter the results of several tests.
 */
#include "core/db/Session.h"
#include "tests/support/GoldenFolder.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "registers/customers/ListasDeIndicacao.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::ItemDaLista;
using registers::ListasDeIndicacao;

// A fixed date handed to the saves, so results do not depend on the day the tests run.
const QDate Hoje(2026, 5, 4);

class ListasDeIndicacaoTest : public DbTest
{
protected:
    void SetUp() override
    {
        // A skip or fatal assertion in the base setup only leaves that function, so both states
        // are checked before the database is touched.
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The schema must be current before the inserts below, which name its tables and columns.
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
        db().command(u"INSERT INTO t_gritens (cdgru, degru) VALUES (1, 'COZINHA'), (2, 'MESA')"_s);
        // Item 104 shares the word PANELA with 101 but is inactive, so a search that ignored the
        // active flag would return two items instead of one. INOX appears only inside
        // descriptions, never at the start, which the leading-blank tests rely on.
        db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, mrcitem, undven, cod_do_fab, ativosn, cdgruit) VALUES "
                     "(101, 1, 'PANELA INOX', 'TRAMONTINA', 'UN', 'P-1', 'S', 1), "
                     "(102, 1, 'JOGO DE PRATOS', 'OXFORD', 'CX', 'J-2', 'S', 2), "
                     "(103, 1, 'TALHERES INOX', 'TRAMONTINA', 'CX', 'T-3', 'S', 2), "
                     "(104, 1, 'PANELA ANTIGA', 'X', 'UN', 'P-4', 'N', 1)"_s);
        // Only item 101 gets a balance; items with no row here are expected to read as zero.
        db().command(u"INSERT INTO t_saldoit (cdemp, cditem, empitem, saldo) VALUES (1, 101, 1, 7)"_s);
    }
    // Company, head office's city, logged company's city. With the two cities equal, searches do
    // not require a price for the city.
    registers::EmpresaDaLista loja{1, 1302603, 1302603};
    ScopedHome home;
};

TEST_P(ListasDeIndicacaoTest, NumbersFromTheCounterAndOnlyNewItemsAdded)
{
    ListasDeIndicacao listas(db());
    // The existing list 41 belongs to company 2 and customer 9. A counter kept per company would
    // not see it when saving for company 1, so the next number proves the maximum is taken across
    // companies: 41 + 1 = 42.
    db().command(u"INSERT INTO t_lispres (nrlista, cdemp, cdcli, cditem, empitem, referencia, ano) VALUES "
                 "(41, 2, 9, 102, 1, 'OUTRA', '2025')"_s);
    const auto itens = listas.BuscarPorDescricao(u"PANELA"_s, loja);
    ASSERT_EQ(itens.size(), 1) << "inactive items are not found";
    EXPECT_EQ(itens[0].saldo, 7);
    QList<ItemDaLista> lista{itens[0]};
    EXPECT_FALSE(ListasDeIndicacao::PodeAdicionar(lista, itens[0])) << "an item already listed is refused";
    // Number 0 asks for a new list; the number assigned is returned and reused below.
    const int nr = listas.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, lista, 1, u"ANA"_s, Hoje);
    EXPECT_EQ(nr, 42) << "after the highest number of any company";

    // The second save passes item 101 again along with the new 102. Because the number is not 0,
    // it must keep 42 and add only 102, leaving two rows rather than three.
    auto mais = lista;
    mais << listas.BuscarPorCodigo(u"102"_s, loja);
    ASSERT_EQ(mais.size(), 2);
    EXPECT_EQ(listas.Salvar(nr, 5, 1, u"CASAMENTO"_s, u"2026"_s, mais, 1, u"ANA"_s, Hoje), nr);
    const auto lidos = listas.Itens(nr, 1, loja);
    ASSERT_EQ(lidos.size(), 2) << "the item already in the list was not written twice";
    // The final flag chooses what the text filters: true for the group, false for the brand. MESA
    // leaves item 102 and TRAMONTINA leaves item 101.
    EXPECT_EQ(listas.Itens(nr, 1, loja, u"MESA"_s, true).size(), 1);
    EXPECT_EQ(listas.Itens(nr, 1, loja, u"TRAMONTINA"_s, false).size(), 1);
    EXPECT_EQ(listas.GruposOuMarcas(nr, 1, true), (QStringList{u"COZINHA"_s, u"MESA"_s}));
    // The list has two item rows but must come back as one entry. List 41 is left out because its
    // customer is 9.
    const auto achadas = listas.Listas({.cdcli = 5});
    ASSERT_EQ(achadas.size(), 1);
    EXPECT_EQ(achadas[0].decli, u"NOIVA"_s);
    EXPECT_EQ(achadas[0].referencia, u"CASAMENTO"_s);
    EXPECT_EQ(listas.Listas({.referencia = u"SAME"_s}).size(), 1) << "the reference contains the text";
    // Typed in another case than stored, on either engine.
    EXPECT_EQ(listas.Listas({.referencia = u"samen"_s}).size(), 1);
    EXPECT_EQ(listas.Itens(nr, 1, loja, u"mesa"_s, true).size(), 1);
    EXPECT_EQ(listas.Itens(nr, 1, loja, u"Tramontina"_s, false).size(), 1);
}

// The balance beside each item, in the list and in the searches, is the
// item's stock in every company together, and only of the item's own
// catalogue company.
TEST_P(ListasDeIndicacaoTest, TheBalanceIsTheItemsStockInEveryCompanyTogether)
{
    // Item 101 of catalogue company 1 has 7 from the fixture and 5 in company 2, giving 12. The
    // 100 belongs to item 101 of catalogue company 2, a different item with the same code, and
    // would make 112 if the catalogue company were ignored.
    db().command(u"INSERT INTO t_saldoit (cdemp, cditem, empitem, saldo) VALUES (2, 101, 1, 5), (1, 101, 2, 100), "
                 "(2, 102, 1, 3)"_s);
    ListasDeIndicacao listas(db());
    const auto achados = listas.BuscarPorDescricao(u"PANELA"_s, loja);
    ASSERT_EQ(achados.size(), 1);
    EXPECT_EQ(achados[0].saldo, 12) << "7 here and 5 in the branch";
    const auto peloCodigo = listas.BuscarPorCodigo(u"102"_s, loja);
    ASSERT_EQ(peloCodigo.size(), 1);
    EXPECT_EQ(peloCodigo[0].saldo, 3) << "all of it in the branch";
    // On an empty result value(0) yields a default item instead of reading out of bounds, so a
    // failed search for 103 shows up in the assertions below.
    const int nr = listas.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s,
                                 {achados[0], peloCodigo[0], listas.BuscarPorCodigo(u"103"_s, loja).value(0)}, 1,
                                 u"ANA"_s, Hoje);
    const auto itens = listas.Itens(nr, 1, loja);
    ASSERT_EQ(itens.size(), 3);
    // Keyed by item code so the comparison does not depend on the order in which the list returns
    // its items.
    QMap<int, double> saldos;
    for (const ItemDaLista &i : itens)
        saldos[i.cditem] = i.saldo;
    EXPECT_EQ(saldos, (QMap<int, double>{{101, 12}, {102, 3}, {103, 0}}));
    const registers::EmpresaDaLista filial{2, 1302603, 1302603};
    EXPECT_EQ(listas.Itens(nr, 1, filial).value(0).saldo, 12) << "whichever company is in the box";
}

// A list without its favoured customer, occasion, year or items is refused
// with its own message and nothing is written.
// The beneficiary is sought in the company box's company, then in the head
// office, whose company comes back with it; the item searches take the
// active items of the company box's company only and, outside the head
// office's city, only those priced for the logged company's city.
TEST_P(ListasDeIndicacaoTest, TheBeneficiaryFromTheHeadOfficeAndItemsPricedForTheCity)
{
    ListasDeIndicacao listas(db());
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (6, 3, 'PADRINHO DA FILIAL')"_s);
    // The arguments are customer, box company and head office. Customer 5 is missing from company
    // 2, so the search falls back to company 1, and the returned company shows where it was found.
    const auto daMatriz = listas.Favorecido(5, 2, 1);
    ASSERT_TRUE(daMatriz);
    EXPECT_EQ(daMatriz->decli, u"NOIVA"_s);
    EXPECT_EQ(daMatriz->cdemp, 1);
    const auto daFilial = listas.Favorecido(6, 3, 1);
    ASSERT_TRUE(daFilial);
    EXPECT_EQ(daFilial->cdemp, 3);
    EXPECT_FALSE(listas.Favorecido(6, 2, 1)) << "neither in the box's company nor in the head office";

    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, ativosn) VALUES (201, 2, 'PANELA DA FILIAL', 'S')"_s);
    // Each item is priced in one city only: 101 in 1303403 and 103 in 1302603. Item 101 therefore
    // has no price in the head office's city, yet must still be found from there.
    db().command(u"INSERT INTO t_custocid (codibge, cditem, empitem, preco) VALUES (1303403, 101, 1, 10), "
                 "(1302603, 103, 1, 12)"_s);
    // Puts the catalogue company before the description, so an item from the wrong company fails
    // the comparison even if its name matches.
    const auto nomes = [](const QList<ItemDaLista> &l) {
        QStringList n;
        for (const ItemDaLista &i : l)
            n << QString::number(i.empitem) + u"/"_s + i.deitem;
        return n;
    };
    EXPECT_EQ(nomes(listas.BuscarPorDescricao(u" INOX"_s, loja)), (QStringList{u"1/PANELA INOX"_s, u"1/TALHERES INOX"_s}))
        << "the head office's city: every active item of the company";
    EXPECT_EQ(nomes(listas.BuscarPorDescricao(u"PANELA"_s, {2, 1302603, 1302603})), QStringList{u"2/PANELA DA FILIAL"_s});
    // Same company as the fixture's, but the logged city differs from the head office's, which
    // turns the price condition on. Item 103 then drops out of both the description and the code
    // search.
    const registers::EmpresaDaLista parintins{1, 1302603, 1303403};
    EXPECT_EQ(nomes(listas.BuscarPorDescricao(u" INOX"_s, parintins)), QStringList{u"1/PANELA INOX"_s})
        << "another city: only the items priced there";
    EXPECT_EQ(nomes(listas.BuscarPorCodigo(u"103"_s, parintins)), QStringList{});
    EXPECT_EQ(nomes(listas.BuscarPorCodigo(u"101"_s, parintins)), QStringList{u"1/PANELA INOX"_s});
}

TEST_P(ListasDeIndicacaoTest, AnIncompleteListIsRefusedAndWritesNothing)
{
    ListasDeIndicacao listas(db());
    const auto itens = listas.BuscarPorDescricao(u"PANELA"_s, loja);
    ASSERT_EQ(itens.size(), 1);
    struct Caso
    {
        int cdcli;
        const char *referencia, *ano;
        bool comItens;
        const char *mensagem;
    };
    // Each case spoils one field and keeps the others valid, so the message can only come from
    // that field. The reference is a single blank rather than empty: blanks count as missing.
    for (const Caso &c : {Caso{0, "CASAMENTO", "2026", true, "Você não pode salvar uma lista de indicações sem o favorecido!!!"},
                          Caso{5, " ", "2026", true, "Você não pode salvar uma lista de indicações sem a referência!!!"},
                          Caso{5, "CASAMENTO", "", true, "Defina o ano de sua lista de indicações para facilitar a consulta!!!"},
                          Caso{5, "CASAMENTO", "2026", false, "Sua lista não contém itens!!!"}}) {
        SCOPED_TRACE(c.mensagem);
        // Stays empty if the save does not throw, so a list wrongly accepted fails the message
        // comparison too.
        QString erro;
        try {
            listas.Salvar(0, c.cdcli, 1, QString::fromLatin1(c.referencia), QString::fromLatin1(c.ano),
                          c.comItens ? itens : QList<ItemDaLista>{}, 1, u"ANA"_s, Hoje);
        } catch (const Error &e) {
            erro = e.message();
        }
        // The expected messages contain accented letters and are decoded as UTF-8; the inputs
        // above are plain ASCII, for which Latin-1 gives the same text.
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem));
        // The table starts empty in this test, so a count of zero after each case shows that no
        // partial rows were left behind.
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_lispres"_s).toInt(), 0);
    }
}

TEST_P(ListasDeIndicacaoTest, ADescriptionWithALeadingBlankFindsAWordInside)
{
    ListasDeIndicacao listas(db());
    struct Caso
    {
        const char *nome;
        QString texto;
        QList<int> codigos;
    } casos[] = {
        {"begins with", u"PANELA"_s, {101}},
        {"a leading blank: contains", u" INOX"_s, {101, 103}},
        {"no leading blank: only the beginning", u"INOX"_s, {}},
        {"blanks alone name nothing", u"   "_s, {}},
        {"the manufacturer's code", u"J-2"_s, {102}},
    };
    for (const Caso &c : casos) {
        QList<int> achados;
        for (const auto &i : listas.BuscarPorDescricao(c.texto, loja))
            achados << i.cditem;
        // Sorted because these cases check which items are found, not their order.
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.codigos) << c.nome;
    }
}

// A "%" or "_" typed in a search is sought as itself: of two items (or
// lists) alike but where the wildcard would match, only the one holding it.
TEST_P(ListasDeIndicacaoTest, APercentOrUnderscoreTypedIsSoughtAsItself)
{
    // The pairs differ only where a wildcard would match: 50% against 500, and K_1 against KX1.
    // Treated as a pattern, either search text would return both 105 and 106.
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, mrcitem, undven, cod_do_fab, ativosn, cdgruit) VALUES "
                 "(105, 1, 'PRATO 50% RASO', 'Z', 'UN', 'K_1', 'S', 1), "
                 "(106, 1, 'PRATO 500 RASO', 'Z', 'UN', 'KX1', 'S', 1)"_s);
    db().command(u"INSERT INTO t_lispres (nrlista, cdemp, cdcli, cditem, empitem, referencia, ano) VALUES "
                 "(51, 1, 5, 101, 1, 'DESC 50% X', '2026'), (52, 1, 5, 103, 1, 'DESC 500 X', '2026')"_s);
    ListasDeIndicacao listas(db());
    const auto codigos = [](const QList<ItemDaLista> &itens) {
        QList<int> achados;
        for (const auto &i : itens)
            achados << i.cditem;
        std::sort(achados.begin(), achados.end());
        return achados;
    };
    const auto numeros = [&](const QString &referencia) {
        QList<int> achados;
        for (const auto &l : listas.Listas({.referencia = referencia}))
            achados << l.nrlista;
        return achados;
    };
    // The searches run while this table is being built, so the rows above must already exist; the
    // loop only compares results.
    struct Caso
    {
        const char *regra;
        QList<int> achados, esperados;
    } casos[] = {
        {"a percent in the description's start", codigos(listas.BuscarPorDescricao(u"PRATO 50%"_s, loja)), {105}},
        {"a leading blank: a percent anywhere", codigos(listas.BuscarPorDescricao(u" 50% R"_s, loja)), {105}},
        {"an underscore in the manufacturer's code", codigos(listas.BuscarPorDescricao(u"K_1"_s, loja)), {105}},
        {"an underscore in the code search", codigos(listas.BuscarPorCodigo(u"K_1"_s, loja)), {105}},
        {"no wildcard: both", codigos(listas.BuscarPorDescricao(u"PRATO 50"_s, loja)), {105, 106}},
        {"a percent in the reference", numeros(u"50%"_s), {51}},
        {"an underscore in a brand asked by name", codigos(listas.Itens(51, 1, loja, u"TRAMONTIN_"_s, false)), {}},
        {"the brand by its whole name", codigos(listas.Itens(51, 1, loja, u"TRAMONTINA"_s, false)), {101}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.achados, c.esperados) << c.regra;
}

TEST_P(ListasDeIndicacaoTest, TheSuggestionFileMatchesTheGoldenOne)
{
    ListasDeIndicacao listas(db());
    // The leading blank makes this a contains search, which yields items 101 and 103, the two
    // lines' worth of items checked below.
    const int nr = listas.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, listas.BuscarPorDescricao(u" "_s + u"INOX"_s, loja),
                                 1, u"ANA"_s, Hoje);
    auto itens = listas.Itens(nr, 1, loja);
    ASSERT_EQ(itens.size(), 2);
    itens[0].marcado = itens[1].marcado = true;
    {
        // The file already holds a line before the suggestions are written, so the golden
        // comparison also pins down what becomes of earlier content. The inner scope closes the
        // file, flushing the line to disk before the next call opens it.
        QFile antes(ListasDeIndicacao::ArquivoDeSugestoes(2));
        ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
        antes.write("00000099 001 0002,0000 000000 001\r\n");
    }
    // The first argument shows up in the file name padded to three digits: 2 gives VendSug002.sys.
    const QString caminho = ListasDeIndicacao::GravarSugestoes(2, itens);
    EXPECT_TRUE(caminho.endsWith(u"/VendSug002.sys"_s)) << caminho.toStdString();
    QByteArray texto = readGoldenFile(caminho);
    // The list number comes from the counter, so it is normalised before comparing. Padding to six
    // digits, as in 42 becoming 000042, keeps the replacement the same width and leaves the
    // columns in place.
    texto.replace(QByteArray::number(nr).rightJustified(6, '0'), "000001");
    compareWithGolden(QStringLiteral(VX_REGISTERS_DATA "/sugestao-da-lista/VendSug002.sys"), texto);
}

// The tests above are parameterised and need the suite instantiated with parameters before they
// can run.
VX_DB_TEST_SUITE(ListasDeIndicacaoTest);

} // namespace
} // namespace vx::test
