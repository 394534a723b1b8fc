/*
 * Checks the product search and the product filter against a real database, on SQLite and on
 * PostgreSQL. Small catalogues are written with plain SQL, so whatever keeps the search current
 * has to react to the statements themselves, and the pages read back are compared with expected
 * codes in order. The largest test works out its expected pages from the stored rows with a
 * regular expression. On SQLite the tests also look at the places table behind the trigram search,
 * whose positions below a limit must follow description order. Most expectations count on the
 * products that SetUp adds to those of the base fixture.
 */
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/BuscaPorTrigramas.h"
#include "core/shell/VisaoRapidaDeProdutos.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "stock/products/BuscaDeProdutos.h"
#include "stock/products/CriteriosDoFiltro.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::BuscaDeProdutos;
using stock::PedidoDeBusca;

// Shared ground for the tests: a small catalogue with known texts, plus helpers that reduce
// results to product codes so that a failure prints short lists.
class ProductSearchTest : public ProductDbTest
{
protected:
    // The base SetUp has to come first because it may skip or fail the test. Returning then avoids
    // running the INSERT without a database ready for it.
    void SetUp() override
    {
        ProductDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rows differ on purpose: 31 and 34 begin with CAF while 32 has it only inside, 32
        // alone is inactive and has CST 060, and 33 alone has a barcode beginning with 7896.
        // Changing a text here shifts the expected lists in several tests.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, COD_DO_FAB, BARCODEIT, ATIVOSN, CDFOR, "
                     "CLASFIS, CODCST, EMPIT, DATACADIT, PRECO) VALUES "
                     "(31, 1, 'CAFE TORRADO 500G', 'SANTA CLARA', 'ST-500', '7891000100103', 'S', 5, '09012100', "
                     "'000', 0, '2026-03-01 08:00:00', 15), "
                     "(32, 1, 'PO DE CAFE EXTRA FORTE', 'MELITTA', 'MF-250', '7891000200200', 'N', 6, '09012100', "
                     "'060', 2, '2026-04-10 09:00:00', 12), "
                     "(33, 1, 'ACUCAR CRISTAL 1KG', 'UNIAO', 'UC1000', '7896000300300', 'S', 5, '17019900', '000', 3, "
                     "'2026-04-20 10:00:00', 5), "
                     "(34, 1, 'CAFEZINHO DOCE', 'SANTA CLARA', 'ST-CAF', '7891000400400', 'S', 5, '21011100', "
                     "'000', 0, '2026-05-01 11:00:00', 3)"_s);
    }
    // Keeps the order of the list, so comparing the result also checks the sort order of the page.
    QList<int> codigos(const QList<stock::ProdutoEncontrado> &lista)
    {
        QList<int> r;
        for (const auto &p : lista)
            r << p.cditem;
        return r;
    }
    // On SQLite the trigram table filled again, in the present description
    // order.
    void reordenarABusca()
    {
        // PostgreSQL has no ordered places to refill, so callers may call this on either database.
        if (isPostgres())
            return;
        // The undo statements must run before the create statements, so that the table is built
        // from the rows as they are now and not kept with its old places.
        for (const QString &sql : DesfazerTrigramasDosProdutos() + CriarBuscaDeProdutos(dialect()))
            db().command(sql);
    }
    // On SQLite, the products of the ordered places in place order, and
    // the same products in description order: equal while the places keep
    // their rule.
    std::pair<QList<int>, QList<int>> lugaresEOrdem()
    {
        // Positions from PrimeiraPosicaoForaDeOrdem upwards hold products that found no room in
        // the order, so both queries leave them out; only the places below that limit promise an
        // order.
        QList<int> lugares, ordem;
        const QString pos = QLatin1String(PosicoesDosProdutos);
        for (QSqlQuery q = db().exec(u"SELECT cditem FROM %1 WHERE pos < ? ORDER BY pos"_s.arg(pos),
                                     {PrimeiraPosicaoForaDeOrdem});
             q.next();)
            lugares << q.value(0).toInt();
        // The code breaks ties between equal descriptions. Without it the expected order of
        // products sharing a description would be undefined and the comparison could fail at
        // random.
        for (QSqlQuery q = db().exec(u"SELECT i.CDITEM FROM T_ITENS i JOIN %1 p ON p.cditem = i.CDITEM WHERE p.pos < ? "
                                     "ORDER BY i.DEITEM, i.CDITEM"_s.arg(pos),
                                     {PrimeiraPosicaoForaDeOrdem});
             q.next();)
            ordem << q.value(0).toInt();
        return {lugares, ordem};
    }
    // Reads the first page only, active and inactive products alike, with the default page size.
    // Texts with more matches than one page are cut there.
    QList<int> buscar(const QString &texto, PedidoDeBusca::Modo modo)
    {
        PedidoDeBusca p;
        p.texto = texto;
        p.modo = modo;
        return codigos(BuscaDeProdutos(db()).Pagina(p));
    }
};

// Runs the two modes over each searched column: description, maker, supplier's code and barcode.
TEST_P(ProductSearchTest, BeginsWithAndContains)
{
    using M = PedidoDeBusca::Modo;
    // The text "af" lies inside CAFE yet finds nothing, because below three characters the
    // contains mode falls back to the beginning; "ac" still finds 33 through ACUCAR.
    const struct
    {
        const char *nome;
        QString texto;
        M modo;
        QList<int> esperado;
    } casos[] = {
        {"begins with, by description", u"caf"_s, M::ComecaCom, {31, 34}},
        {"contains, anywhere in the description", u"caf"_s, M::Contem, {31, 34, 32}},
        {"typed accents fold as stored", u"Café"_s, M::Contem, {31, 34, 32}},
        {"the maker", u"santa"_s, M::ComecaCom, {31, 34}},
        {"the supplier's invoice code", u"mf-2"_s, M::ComecaCom, {32}},
        {"the barcode inside", u"0400"_s, M::Contem, {34}},
        {"under three characters only the beginning", u"af"_s, M::Contem, {}},
        {"two characters at the beginning", u"ac"_s, M::Contem, {33}},
        {"nothing matches", u"xyz"_s, M::Contem, {}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        QList<int> r = buscar(k.texto, k.modo);
        QList<int> e = k.esperado;
        // Both sides are sorted, so the table checks only which products are found. The order is
        // checked once, after the loop.
        std::sort(r.begin(), r.end());
        std::sort(e.begin(), e.end());
        EXPECT_EQ(r, e);
    }
    // Pages come in description order.
    EXPECT_EQ(buscar(u"caf"_s, M::Contem), (QList<int>{31, 34, 32}));
}

// Without a text the search lists the whole catalogue, which in description order is 33, 20, 31,
// 34, 10, 32. Two pages of two must therefore give 33, 20 and then 31, 34.
TEST_P(ProductSearchTest, PagesByKeysetAndFollowsChanges)
{
    PedidoDeBusca p;
    p.quantidade = 2;
    BuscaDeProdutos busca(db());
    QList<stock::ProdutoEncontrado> pagina = busca.Pagina(p);
    ASSERT_EQ(codigos(pagina), (QList<int>{33, 20}));
    // The next page starts after a key, not after a row count. The key needs the code as well as
    // the description, since several products may share a description and would otherwise be
    // skipped or repeated.
    p.depoisDe = QPair<QString, int>(pagina.last().deitem, pagina.last().cditem);
    pagina = busca.Pagina(p);
    EXPECT_EQ(codigos(pagina), (QList<int>{31, 34}));

    // A renamed product is found by its new name at once.
    db().command(u"UPDATE T_ITENS SET DEITEM = 'CHA MATE LIMAO' WHERE CDITEM = 33"_s);
    // No rebuild is called between the UPDATE and the search. The old word must stop matching too,
    // which shows that the former text was taken out and not just the new one added.
    EXPECT_EQ(buscar(u"mate"_s, PedidoDeBusca::Modo::Contem), QList<int>{33});
    EXPECT_TRUE(buscar(u"cristal"_s, PedidoDeBusca::Modo::Contem).isEmpty());
    db().command(u"DELETE FROM T_ITENS WHERE CDITEM = 33"_s);
    EXPECT_TRUE(buscar(u"mate"_s, PedidoDeBusca::Modo::Contem).isEmpty());

    const auto porCodigo = busca.PorCodigo(31);
    ASSERT_TRUE(porCodigo.has_value());
    EXPECT_EQ(porCodigo->deitem, u"CAFE TORRADO 500G"_s);
    // An unknown code gives an empty optional, not an error.
    EXPECT_FALSE(busca.PorCodigo(999).has_value());
}

// Every page, read through the description index's window, the ordered
// trigram candidates or all of them, is the page of the plain rule: the
// folded text matched without regard to case on the four columns ("%" and
// "_" as the user's wildcards), in description then code order, checked
// here against the rows themselves.
TEST_P(ProductSearchTest, EveryPageIsThePageOfThePlainRule)
{
    // The type word opens the description and so decides where a product sorts; the maker is
    // spread over the types. A search can thus have its matches bunched together at either end or
    // scattered through the whole order.
    const char *const tipos[] = {"ARROZ", "CAFE", "FEIJAO", "MACARRAO", "SABAO", "VINAGRE"};
    const char *const marcas[] = {"SANTA CLARA", "TIO JOAO", "CAMIL", "PIRAQUE", "YPE"};
    {
        Transaction tx(db());
        // The two letters come from k % 26 and k / 26, so each product has its own ending. For k =
        // 36 they are K and B, which makes 1036 "ARROZ TIO JOAO KBQ", the product that the rare
        // text KBQ looks for.
        for (int k = 0; k < 300; ++k) {
            // Some makers carry letters beyond ASCII, in either case.
            const QString marca = k % 50 == 3 ? u"Nestlé Brasil"_s : k % 50 == 4 ? u"NESTLÉ"_s
                                                                 : QString::fromLatin1(marcas[(k / 6) % 5]);
            // A type word (the first: its products sort together), the
            // maker (spread over every type) and three letters of its own.
            QString descricao = u"%1 %2 %3%4Q"_s.arg(QLatin1String(tipos[k % 6]), marca, QChar(u'A' + k % 26),
                                                     QChar(u'A' + (k / 26) % 26));
            // Lower-case descriptions match like the others but sort after the upper-case ones, so
            // the test covers matching that ignores case together with an order that does not.
            if (k % 7 == 0)
                descricao = descricao.toLower();
            // Every eleventh product has a null barcode, and every fourth is inactive. Barcodes
            // begin with 7891 for the first 150 products and with 7896 for the rest, and the
            // supplier's code is F- with k padded to four digits.
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, COD_DO_FAB, BARCODEIT, ATIVOSN, PRECO) "
                         "VALUES (?, 1, ?, ?, ?, ?, ?, 1)"_s,
                         {1000 + k, descricao, marca, u"F-%1"_s.arg(k, 4, 10, QChar(u'0')),
                          k % 11 == 0 ? QVariant(QMetaType::fromType<QString>())
                                      : QVariant((k < 150 ? u"7891%1"_s : u"7896%1"_s).arg(k, 9, 10, QChar(u'0'))),
                          k % 4 == 0 ? u"N"_s : u"S"_s});
        }
        tx.commit();
    }
    // SQLite's trigram table filled again from this catalogue, as a login
    // fills it: most products then lie in description order. Some are then
    // renamed, given a new maker, or added, and the pages merge those with
    // the ordered ones.
    reordenarABusca();
    {
        Transaction tx(db());
        // Codes ending in 2 or 7 get the suffix. Those ending in 7 are then lower-cased by the
        // next statement, so they are renamed twice and move far in the order.
        db().command(u"UPDATE T_ITENS SET DEITEM = DEITEM || ' NOVO' WHERE CDITEM >= 1000 AND CDITEM % 5 = 2"_s);
        db().command(u"UPDATE T_ITENS SET DEITEM = lower(DEITEM) WHERE CDITEM >= 1000 AND CDITEM % 10 = 7"_s);
        // Only the maker column changes; the description still carries the old maker's name, so
        // these products match both names.
        db().command(u"UPDATE T_ITENS SET MRCITEM = 'CAMIL' WHERE CDITEM >= 1000 AND CDITEM % 10 = 3"_s);
        // Thirty share one description, in code order: they use up its gap
        // and the last ones take places past the ordered ones.
        for (int k = 0; k < 30; ++k)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, ATIVOSN, PRECO) SELECT ?, 1, DEITEM, "
                         "MRCITEM, ?, 1 FROM T_ITENS WHERE CDITEM = 1001"_s,
                         {2200 + k, k % 3 ? u"S"_s : u"N"_s});
        // Some share a description with an ordered product, with a code
        // before or after its own.
        for (int k = 0; k < 40; k += 4)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, ATIVOSN, PRECO) SELECT ?, 1, DEITEM, "
                         "MRCITEM, 'S', 1 FROM T_ITENS WHERE CDITEM = ?"_s,
                         {k % 8 == 0 ? 900 + k : 2100 + k, 1001 + 6 * k});
        // New products that sort among the existing CAFE ones. The last letter runs backwards from
        // Z, so codes and descriptions do not rise together.
        for (int k = 0; k < 40; ++k)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, ATIVOSN, PRECO) VALUES (?, 1, ?, 'CAMIL', "
                         "?, 1)"_s,
                         {2000 + k, u"CAFE CAMIL %1%2Q"_s.arg(QChar(u'A' + k % 26), QChar(u'Z' - k % 7)),
                          k % 3 == 0 ? u"N"_s : u"S"_s});
        tx.commit();
    }
    if (!isPostgres()) {
        // The ordered places are the description order of their products,
        // and some products lie past them.
        const QString pos = QLatin1String(PosicoesDosProdutos);
        const auto [lugares, ordem] = lugaresEOrdem();
        EXPECT_EQ(lugares, ordem);
        // If no product lay past the ordered places, the merge of the two groups would go untested
        // and the page checks below would prove less.
        EXPECT_TRUE(db().exec(u"SELECT 1 FROM %1 WHERE pos >= ?"_s.arg(pos), {PrimeiraPosicaoForaDeOrdem}).next());
    }
    struct Produto
    {
        int cditem;
        QString deitem;
        QStringList campos;
        bool ativo;
    };
    // Read after all the changes, so the expected pages come from what is stored and not from a
    // second calculation of the loops above.
    QList<Produto> catalogo;
    for (QSqlQuery q = db().exec(u"SELECT CDITEM, DEITEM, MRCITEM, COD_DO_FAB, BARCODEIT, ATIVOSN FROM T_ITENS"_s);
         q.next();)
        catalogo.append({q.value(0).toInt(), q.value(1).toString(),
                         {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()},
                         q.value(5).toString() == u"S"_s});
    // QString compares code units, which puts upper case before lower case. The database has to
    // sort DEITEM the same way for the pages to agree.
    std::sort(catalogo.begin(), catalogo.end(), [](const Produto &a, const Produto &b) {
        return a.deitem != b.deitem ? a.deitem < b.deitem : a.cditem < b.cditem;
    });
    // The plain rule as a regular expression: the text is folded and trimmed, anchored at the
    // beginning, and matched against the four columns of each product. Since catalogo is already
    // sorted, the codes come out in page order.
    auto esperados = [&](const QString &texto, PedidoDeBusca::Modo modo, bool ativos) {
        const QString t = RemoveAcentos(texto).trimmed();
        QString re = u"^"_s;
        // The leading ".*" is what turns "begins with" into "contains". Texts shorter than the
        // minimum stay anchored even in contains mode, so "vi" finds only columns that begin with
        // it.
        if (modo == PedidoDeBusca::Modo::Contem && t.size() >= BuscaDeProdutos::MinimoParaConter)
            re += u".*"_s;
        // The user's wildcards are translated and everything else is escaped: "ARR%Z" becomes
        // ^ARR.*Z.*$ and the hyphen of "f-0137" stays a plain character.
        for (const QChar ch : t)
            re += ch == u'%' ? u".*"_s : ch == u'_' ? u"."_s : QRegularExpression::escape(QString(ch));
        const QRegularExpression padrao(re + u".*$"_s, QRegularExpression::CaseInsensitiveOption);
        QList<int> r;
        for (const Produto &p : catalogo) {
            if (ativos && !p.ativo)
                continue;
            // A null column reads as an empty string and is skipped. The break keeps a product
            // that matches in several columns from being listed twice.
            for (const QString &campo : p.campos)
                if (!campo.isEmpty() && padrao.match(campo).hasMatch()) {
                    r << p.cditem;
                    break;
                }
        }
        return r;
    };

    using M = PedidoDeBusca::Modo;
    // The barcode piece "60000002" joins the 6 of the prefix 7896 to the padded number, so it
    // meets products k = 200 to 299 where they have a barcode.
    const struct
    {
        const char *nome;
        QString texto;
        M modo;
    } casos[] = {
        {"common, sorting first", u"ARROZ"_s, M::ComecaCom},
        {"common inside, sorting first", u"rroz"_s, M::Contem},
        {"common, sorting last", u"VINAGRE"_s, M::ComecaCom},
        {"common inside, sorting last", u"nagr"_s, M::Contem},
        {"spread over every type", u"CAMIL"_s, M::Contem},
        {"the maker's beginning", u"tio"_s, M::ComecaCom},
        {"common inside, never at the beginning", u"CLARA"_s, M::ComecaCom},
        {"rare", u"KBQ"_s, M::Contem},
        {"beside letters beyond ASCII", u"nestl"_s, M::Contem},
        {"at the beginning of a maker beyond ASCII", u"NESTL"_s, M::ComecaCom},
        {"one product's code", u"f-0137"_s, M::ComecaCom},
        {"absent", u"XYZW"_s, M::Contem},
        {"typed accents", u"Sabão"_s, M::Contem},
        {"typed accents at the beginning", u"Feijão"_s, M::ComecaCom},
        {"the user's %", u"ARR%Z"_s, M::ComecaCom},
        {"the user's _", u"CAF_"_s, M::ComecaCom},
        {"the user's % inside", u"%MIL"_s, M::Contem},
        {"a barcode prefix of half the catalogue", u"7891"_s, M::ComecaCom},
        {"a barcode prefix of all", u"789"_s, M::ComecaCom},
        {"a piece of barcodes", u"60000002"_s, M::Contem},
        {"two characters: the beginning only", u"vi"_s, M::Contem},
    };
    // Window sizes 0, 1 and 13, then the defaults. The sizes may change how the rows are read but
    // never which rows a page holds, so every entry is held to the same expected list.
    const stock::LeiturasDaBusca leituras[] = {{0}, {1}, {13}, {}};
    for (const auto &k : casos) {
        for (const bool ativos : {false, true}) {
            const QList<int> todos = esperados(k.texto, k.modo, ativos);
            for (const stock::LeiturasDaBusca &l : leituras) {
                for (const int quantidade : {1, 7, 50}) {
                    SCOPED_TRACE(testing::Message() << k.nome << ", active only " << ativos << ", window " << l.janela
                                                    << ", page " << quantidade);
                    BuscaDeProdutos busca(db(), l);
                    PedidoDeBusca p;
                    p.texto = k.texto;
                    p.modo = k.modo;
                    p.quantidade = quantidade;
                    p.apenasAtivos = ativos;
                    QList<int> lidos;
                    // Six pages are enough to cross from one way of reading to another without
                    // walking the whole catalogue one row at a time.
                    for (int pagina = 0; pagina < 6; ++pagina) {
                        const QList<stock::ProdutoEncontrado> r = busca.Pagina(p);
                        // mid gives an empty list once the offset reaches the end. With 50 matches
                        // and pages of 50, the first page is full, a second is asked for, and it
                        // must be empty. ASSERT stops here because later pages start from this
                        // one's last row.
                        ASSERT_EQ(codigos(r), todos.mid(lidos.size(), quantidade)) << "page " << pagina;
                        lidos << codigos(r);
                        // A short page is the last one. Leaving here also protects the next line,
                        // since last() must not be called on an empty list.
                        if (r.size() < quantidade)
                            break;
                        p.depoisDe = QPair<QString, int>(r.last().deitem, r.last().cditem);
                    }
                }
            }
        }
    }
    // The rule itself is not empty-handed: the common texts find what they
    // should.
    EXPECT_EQ(esperados(u"VINAGRE"_s, M::ComecaCom, false).size(), 50);
    // 300 products over six type words give 50 of each. The products added later are all CAFE
    // ones, so the counts for ARROZ and VINAGRE stay at 50.
    EXPECT_EQ(esperados(u"ARR%Z"_s, M::ComecaCom, false).size(), 50);
    // Of the first 150 products, k = 0, 11, ... 143 have no barcode, which is 14; the fixture adds
    // 31, 32 and 34, giving 139.
    EXPECT_EQ(esperados(u"7891"_s, M::ComecaCom, false).size(), 150 - 14 + 3) << "three of them are the fixture's";
    // k % 50 equal to 3 or 4 gives six products each. Those with 3 later got CAMIL as their maker
    // but still match through the description.
    EXPECT_EQ(esperados(u"nestl"_s, M::Contem, false).size(), 12);
    EXPECT_TRUE(esperados(u"CLARA"_s, M::ComecaCom, false).isEmpty());
}

// The search's own structures (SQLite's trigram table, PostgreSQL's search
// table) follow every change of the searched columns, the active mark and the
// code, by whatever statement; a catalogue written before they existed is
// searched in full once they are built, and so is one written while they
// were not kept.
TEST_P(ProductSearchTest, TheSearchFollowsEveryChangeAndAnEarlierCatalogue)
{
    using M = PedidoDeBusca::Modo;
    // Puts the database in the state it had before the search was kept in its present form. On
    // PostgreSQL the search table remains but no longer follows T_ITENS, so it goes stale.
    const auto comoAntes = [&] {
        if (isPostgres()) {
            db().command(u"DROP TRIGGER tg_itens_busca ON t_itens"_s);
            db().command(u"DROP TRIGGER tg_itens_busca_trunc ON t_itens"_s);
        } else {
            // The earlier form, whose rowid was the code, kept by its own
            // triggers until the search is built again.
            for (const QString &sql : DesfazerTrigramasDosProdutos())
                db().command(sql);
            for (const QString &sql : CriarBuscaPorTrigramas(dialect(), {"t_itens", "cditem", "t_itens_busca",
                                                                         "tg_itens_busca",
                                                                         {u"deitem"_s, u"mrcitem"_s, u"cod_do_fab"_s,
                                                                          u"barcodeit"_s}}))
                db().command(sql);
        }
    };
    // Runs on a catalogue that already has rows, so the statements must also fill the search from
    // them and not only set up the triggers.
    const auto construir = [&] {
        for (const QString &sql : CriarBuscaDeProdutos(dialect()))
            db().command(sql);
    };
    // The steps build on one another and cannot be reordered: 31 gets a new maker, then becomes
    // 41, then is deleted. Expected codes are in description order.
    const struct
    {
        const char *nome;
        QStringList antes;
        QString texto;
        M modo;
        bool ativos;
        QList<int> esperado;
    } passos[] = {
        {"a new maker", {u"UPDATE T_ITENS SET MRCITEM = 'TRES CORACOES' WHERE CDITEM = 31"_s}, u"corações"_s,
         M::Contem, false, {31}},
        {"the old maker is gone", {}, u"santa"_s, M::ComecaCom, false, {34}},
        {"a new supplier's code", {u"UPDATE T_ITENS SET COD_DO_FAB = 'XK-900' WHERE CDITEM = 33"_s}, u"xk-9"_s,
         M::ComecaCom, false, {33}},
        {"a new barcode", {u"UPDATE T_ITENS SET BARCODEIT = '7899990000011' WHERE CDITEM = 34"_s}, u"99900"_s,
         M::Contem, false, {34}},
        {"active again", {u"UPDATE T_ITENS SET ATIVOSN = 'S' WHERE CDITEM = 32"_s}, u"cafe"_s, M::Contem, true,
         {31, 34, 32}},
        {"a price alone changes nothing", {u"UPDATE T_ITENS SET PRECO = 99 WHERE CDITEM = 34"_s}, u"cafe"_s,
         M::Contem, false, {31, 34, 32}},
        {"a new code", {u"UPDATE T_ITENS SET CDITEM = 41 WHERE CDITEM = 31"_s}, u"TORRADO"_s, M::Contem, false, {41}},
        {"removed", {u"DELETE FROM T_ITENS WHERE CDITEM = 41"_s}, u"TORRADO"_s, M::Contem, false, {}},
        {"written before the search existed, and after",
         {u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, ATIVOSN) VALUES (50, 1, 'CAFE COADO', 'S')"_s},
         u"cafe"_s, M::Contem, false, {50, 34, 32}},
        {"written while the search was not kept",
         {u"DELETE FROM T_ITENS WHERE CDITEM = 34"_s, u"UPDATE T_ITENS SET DEITEM = 'CHA PRETO' WHERE CDITEM = 50"_s},
         u"cafe"_s, M::Contem, false, {32}},
    };
    // The fixture's products in SQLite's ordered places, which the changes
    // below leave.
    reordenarABusca();
    for (const auto &k : passos) {
        SCOPED_TRACE(k.nome);
        // The step's name selects this path, so a renamed step must keep or avoid the beginning
        // "written" accordingly.
        const bool anterior = QByteArray(k.nome).startsWith("written");
        if (anterior)
            comoAntes();
        // For the "written" steps these statements run while the present search is not being kept,
        // so only the rebuild that follows can make them visible.
        for (const QString &sql : k.antes)
            db().command(sql);
        if (anterior) {
            construir();
            if (!isPostgres()) {
                // Building the search must also remove the earlier table and its triggers.
                EXPECT_FALSE(db().exec(u"SELECT name FROM sqlite_master WHERE name LIKE 'tg_itens_busca%' OR name = "
                                       "'t_itens_busca'"_s)
                                 .next())
                    << "the earlier form is gone";
            }
            // The number of statements makes code and text differ between the two "written" steps:
            // 61 with CHA MATE 1, then 62 with CHA MATE 2. Neither contains "cafe", so the
            // expected lists are not disturbed.
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, ATIVOSN) VALUES (?, 1, ?, 'S')"_s,
                         {60 + int(k.antes.size()), u"CHA MATE %1"_s.arg(k.antes.size())});
            EXPECT_EQ(buscar(u"cha mate %1"_s.arg(k.antes.size()), M::ComecaCom), QList<int>{60 + int(k.antes.size())})
                << "kept again afterwards";
        }
        // A page of one too: a row left behind for a code no product has
        // would take the page's place.
        for (const int quantidade : {50, 1}) {
            PedidoDeBusca p;
            p.texto = k.texto;
            p.modo = k.modo;
            p.apenasAtivos = k.ativos;
            p.quantidade = quantidade;
            EXPECT_EQ(codigos(BuscaDeProdutos(db()).Pagina(p)), k.esperado.mid(0, quantidade)) << "page " << quantidade;
        }
    }
    if (isPostgres()) {
        // A catalogue emptied at once.
        db().command(u"TRUNCATE T_ITENS CASCADE"_s);
        // The emptied search must hold nothing of the old products and still take in new ones, so
        // 70 is the only answer.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, ATIVOSN) VALUES (70, 1, 'PO DE CAFE', 'S')"_s);
        EXPECT_EQ(buscar(u"cafe"_s, M::Contem), QList<int>{70});
    }
}

// SQLite's trigram table is filled again at login once a quarter of the
// catalogue (and at least the minimum) has left its ordered places, and its
// places are then the description order again.
TEST_P(ProductSearchTest, ALoadIntoAlmostEmptyTablesReadsThemByKey)
{
    // The session's triggers first ran (in SetUp) on tables of four
    // products: a plan made then and kept would read every row of the
    // search and balance tables for each product loaded afterwards.
    struct Carga
    {
        // descricao is an SQL expression over n, pasted into the INSERT, not a finished text.
        const char *nome;
        QString descricao; // of product n
        int primeiro, passo;
    };
    const Carga cargas[] = {
        {"in description order", u"'PRODUTO ' || (10000 + n)"_s, 100000, 1},
        {"in reverse description order", u"'PRODUTO ' || (10000 + n)"_s, 200000, -1},
        {"one description, codes rising", u"'MESMO PRODUTO'"_s, 300000, 1},
    };
    constexpr int Produtos = 2000;
    for (const Carga &c : cargas) {
        SCOPED_TRACE(c.nome);
        // Each load is rolled back at the end, so the next one again starts from the almost empty
        // tables.
        Transaction tx(db());
        // The code is a base plus the step times n. A step of 1 from 100000 gives 100001 to
        // 102000; a step of -1 raises the base to 202001 and gives 202000 down to 200001.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, ATIVOSN, PRECO) WITH RECURSIVE g(n) AS (SELECT 1 "
                     "UNION ALL SELECT n + 1 FROM g WHERE n < %1) SELECT %2 + %3 * n, 1, %4, 'S', 1 FROM g ORDER BY n"_s
                         .arg(Produtos)
                         .arg(c.primeiro + (c.passo < 0 ? Produtos + 1 : 0))
                         .arg(c.passo)
                         .arg(c.descricao));
        if (isPostgres()) {
            for (const char *tabela : {"t_itens_busca", "t_saldoit"}) {
                // This view counts the scans of the current transaction only, so it has to be read
                // before the rollback. coalesce turns a missing row into 0.
                const int varreduras = db().scalar(u"SELECT coalesce(sum(seq_scan), 0) FROM pg_stat_xact_user_tables "
                                                   "WHERE relid = to_regclass(?)"_s,
                                                   {QString::fromLatin1(tabela)})
                                           .toInt();
                // One full read per product would give about 2000 scans; the small allowance
                // leaves room for a few that do not grow with the load.
                EXPECT_LT(varreduras, 10) << tabela << " read whole for each product";
            }
        } else {
            // Each product took its place; the ordered ones stay in
            // description order.
            const QString pos = QLatin1String(PosicoesDosProdutos);
            const auto [lugares, ordem] = lugaresEOrdem();
            EXPECT_EQ(lugares, ordem);
            // Equal counts show that the load left no product without a place, whether ordered or
            // past the limit.
            EXPECT_EQ(db().scalar(u"SELECT count(*) FROM T_ITENS i JOIN %1 p ON p.cditem = i.CDITEM"_s.arg(pos)).toInt(),
                      db().scalar(u"SELECT count(*) FROM T_ITENS"_s).toInt());
        }
        // A full first page of them.
        EXPECT_EQ(buscar(u"PRODUTO"_s, PedidoDeBusca::Modo::Contem).size(), 50);
        tx.rollback();
    }
}

// Pushes products out of the ordered places step by step and checks, on each side of the
// threshold, whether the login's update refills them.
TEST_P(ProductSearchTest, TheOrderedPlacesAreFilledAgainAtLoginOnceAQuarterLeftThem)
{
    if (isPostgres())
        GTEST_SKIP() << "SQLite's trigram table only";
    {
        Transaction tx(db());
        // Descriptions fall as codes rise: 3000 is SUCO 399 and 3399 is SUCO 000. The renaming
        // below relies on this to put each product before the last one renamed.
        for (int k = 0; k < 400; ++k)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, ATIVOSN, PRECO) VALUES (?, 1, ?, 'S', 1)"_s,
                         {3000 + k, u"SUCO %1"_s.arg(399 - k, 3, 10, QChar(u'0'))});
        tx.commit();
    }
    reordenarABusca();
    const QString pos = QLatin1String(PosicoesDosProdutos);
    // Stricter than lugaresEOrdem: the whole table must follow description order and no product
    // may lie past the limit.
    const auto emOrdem = [&] {
        QList<int> lugares, ordem;
        for (QSqlQuery q = db().exec(u"SELECT cditem FROM %1 ORDER BY pos"_s.arg(pos)); q.next();)
            lugares << q.value(0).toInt();
        for (QSqlQuery q = db().exec(u"SELECT CDITEM FROM T_ITENS ORDER BY DEITEM, CDITEM"_s); q.next();)
            ordem << q.value(0).toInt();
        return lugares == ordem && !db().exec(u"SELECT 1 FROM %1 WHERE pos >= ?"_s.arg(pos), {PrimeiraPosicaoForaDeOrdem}).next();
    };
    EXPECT_TRUE(emOrdem());
    const auto foraDeOrdem = [&] {
        return db().scalar(u"SELECT count(*) FROM %1 WHERE pos >= ?"_s.arg(pos), {PrimeiraPosicaoForaDeOrdem}).toInt();
    };
    // With the six fixture products there are 406, so a quarter is 101 by integer division and
    // must not cause a refill, while 102 must.
    const int todos = db().scalar(u"SELECT count(*) FROM T_ITENS"_s).toInt();
    const struct
    {
        const char *nome;
        int fora;
        bool deNovo;
    } passos[] = {
        {"fewer than the minimum", int(MinimoForaDeOrdem) - 1, false},
        {"a quarter", todos / 4, false},
        {"over a quarter", todos / 4 + 1, true},
    };
    // Kept across the steps, because products displaced in a step without a refill still count
    // towards the next one.
    int renomeados = 0;
    for (const auto &k : passos) {
        SCOPED_TRACE(k.nome);
        // Renamed one by one so that they sort first, each before the one
        // before: once their gap is used up, each takes a place past the
        // ordered ones.
        while (foraDeOrdem() < k.fora && renomeados < 400) {
            db().command(u"UPDATE T_ITENS SET DEITEM = 'A' || DEITEM WHERE CDITEM = ?"_s, {3000 + renomeados});
            ++renomeados;
        }
        ASSERT_EQ(foraDeOrdem(), k.fora);
        // Asked before the update below, which resets the places when it refills them.
        EXPECT_EQ(OrdemDaBuscaDeProdutosGasta(db()), k.deNovo);
        EXPECT_FALSE(emOrdem());
        AtualizarEstruturaDoBanco(db());
        EXPECT_EQ(emOrdem(), k.deNovo) << "filled again at login";
        // Either way the page is the plain rule's.
        PedidoDeBusca p;
        p.texto = u"suco"_s;
        p.modo = PedidoDeBusca::Modo::Contem;
        p.quantidade = 3;
        // The last renamed product sorts first: 3000 becomes ASUCO 399 and 3001 becomes ASUCO 398,
        // which comes before it. The page is thus the three latest renames, newest first.
        EXPECT_EQ(codigos(BuscaDeProdutos(db()).Pagina(p)),
                  (QList<int>{3000 + renomeados - 1, 3000 + renomeados - 2, 3000 + renomeados - 3}));
    }
}

// Covers the filter form's criteria, which follow other rules than the search: here a leading
// blank asks for a match inside the text.
TEST_P(ProductSearchTest, FilterCriteria)
{
    shell::VisaoRapidaDeProdutos visao(db(), relogio);
    // Passes each set of criteria through MontarFiltro and reads up to 100 rows from the start,
    // enough for the whole fixture catalogue.
    auto listar = [&](const stock::CriteriosDoFiltro &c) {
        QList<int> r;
        for (const auto &l : visao.Pagina(stock::MontarFiltro(db(), c), 0, 100))
            r << l.cditem;
        return r;
    };
    stock::CriteriosDoFiltro c;
    EXPECT_EQ(listar(c), (QList<int>{33, 20, 31, 34, 10, 32})) << "every box empty: all, by description";
    c.ordemPorDescricao = false;
    EXPECT_EQ(listar(c), (QList<int>{10, 20, 31, 32, 33, 34})) << "by code";
    // Resetting c clears the earlier criteria and brings back description order. Between resets
    // the fields add up, so the order of the assignments matters.
    c = {};
    c.descricao = u"CAFE"_s;
    EXPECT_EQ(listar(c), (QList<int>{31, 34})) << "begins with";
    c.descricao = u" CAFE"_s;
    EXPECT_EQ(listar(c), (QList<int>{32})) << "after a blank inside, not at the beginning";
    c.descricao = u"  CAFE"_s;
    EXPECT_EQ(listar(c), QList<int>{}) << "two blanks typed are two blanks of the description";
    c.descricao = u"DE CAFE"_s;
    EXPECT_EQ(listar(c), QList<int>{}) << "without the leading blank only the beginning counts";
    c = {};
    c.fabricante = u" CLARA"_s;
    EXPECT_EQ(listar(c), (QList<int>{31, 34})) << "the manufacturer by the description's rule";
    c.fabricante = u"SANTA"_s;
    EXPECT_EQ(listar(c), (QList<int>{31, 34}));
    c.fabricante = u"CLARA"_s;
    EXPECT_EQ(listar(c), QList<int>{});
    c = {};
    c.cst = u"060"_s;
    EXPECT_EQ(listar(c), (QList<int>{32}));
    // Inverts the CST kept from the lines above, so the result is every product except 32.
    c.cstDiferente = true;
    EXPECT_EQ(listar(c), (QList<int>{33, 20, 31, 34, 10}));
    c = {};
    c.empresa = u"CENTRO"_s;
    EXPECT_EQ(listar(c), (QList<int>{32})) << "CENTRO and CENTRO SUL both begin with it; only 32 is exclusive to one";
    c.empresa = u"INTERIOR"_s;
    EXPECT_EQ(listar(c), (QList<int>{33}));
    c = {};
    c.inicio = u"01/04/2026"_s;
    // An end date with only the mask's separators counts as not filled in, so the period has no
    // upper limit; 31, from March, falls before the start.
    c.fim = u"  /  /    "_s;
    EXPECT_EQ(listar(c), (QList<int>{33, 34, 32})) << "an open end";
    c.fim = u"20/04/2026"_s;
    EXPECT_EQ(listar(c), (QList<int>{33, 32})) << "the end day counts until 23:59:59";
    c.inicio = u"10/04/2026"_s;
    c.fim = u"10/04/2026"_s;
    EXPECT_EQ(listar(c), (QList<int>{32})) << "one day, from 00:00:00";
    c = {};
    // The criteria must all hold. Of the products SetUp adds, supplier 5 leaves 31, 33 and 34, the
    // barcode drops 33, and the classification drops 34, whose code begins with 2111.
    c.fornecedor = u"5"_s;
    c.barras = u"7891"_s;
    c.codigoNoFab = u"ST-"_s;
    c.classificacao = u"0901"_s;
    EXPECT_EQ(listar(c), (QList<int>{31}));
    c = {};
    c.inicio = u"31/02/2026"_s;
    EXPECT_THROW(stock::MontarFiltro(db(), c), Error) << "an impossible date";
    c.inicio = u"01/04/20"_s;
    EXPECT_THROW(stock::MontarFiltro(db(), c), Error) << "an incomplete date";
    c = {};
    // A code that is not a whole number is refused with an error, not read as 3.
    c.codigo = u"3X"_s;
    EXPECT_THROW(stock::MontarFiltro(db(), c), Error);
}

VX_DB_TEST_SUITE(ProductSearchTest);

} // namespace
} // namespace vx::test
