/*
 * Runs the sale item search and the payment condition loader against a seeded database and
 * compares what they return with hand-computed values. The fixture seeds one small shop, and its
 * search helper turns a few arguments into a request for company 1 at station CAIXA1. Some tests
 * go through that helper and get a finished item; others ask for the statement itself, run it and
 * convert the raw row, which also shows the difference between an empty row set and an item with
 * code 0. The expected numbers depend on the seeded rows, so a change to the seed has to be
 * followed through the tests that read it.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "registers/customers/ItemDeVenda.h"
#include "registers/customers/TFPgto.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Only whether the two city codes are equal matters to these tests: head office on both sides
// gives the item's own prices, while a different city for the logged company gives the rows of
// T_CUSTOCID.
constexpr int Matriz = 1302603;  // head office's city
constexpr int Filial = 3550308;  // a branch in another city

// A shop with two companies and products laid out for each search rule:
// 10 sells by its barcode; 11 and 12 carry the product part of a scale label
// in either layout; 13 (10 characters) and 14 ("21…") look like labels but
// are not; 20 and 21 share a barcode; so do 30 (no stock), 31 and 32; 40 may
// go negative without stock; 41 has no balance row in company 1.
class ItemDeVendaTest : public BancoAtualizadoTest
{
protected:
    // Seeds what the searches join: companies, group, tax data, price tables, station codes and
    // seller first, then the items, then the balances, promotions and city prices that hang on
    // them. The balance statements after the item loop are updates, so they need the rows the
    // product trigger creates and must stay below it.
    void semear() override
    {
        Session &s = db();
        Transaction tx(s);
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (1, 'MATRIZ'), (2, 'FILIAL')"_s);
        // The two commission values differ from each other and from the seller's 3 below, so a
        // result that swapped group, line and seller commission would show.
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA) VALUES (3, 'MERCEARIA', 1.5, 2)"_s);
        // The internal and external rates and CFOP codes are kept apart (18 and 12, 5102 and 6102)
        // so that reading one column for the other fails a test.
        s.command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, ICMS_F, CFOPINT, CFOPEXT) "
                  "VALUES ('000', 'TRIBUTADA', 'S', 18, 12, '5102', '6102')"_s);
        s.command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS) VALUES ('10063021', 'ARROZ', 7)"_s);
        // Table 2 has a rate of 4.5 where table 1 has 0, so the rate read back tells which price
        // table the search really used.
        s.command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB) VALUES (1, 'VAREJO', 0), (2, 'ATACADO', 4.5)"_s);
        // Both stations map the same tax situation, each to its own code. A join that left out the
        // station name would meet two rows for '000' and could return a product twice or with the
        // other station's code.
        s.command(u"INSERT INTO t_ecfCST (nomepc, codcst, codecf) VALUES ('CAIXA1', '000', 'T18'), "
                  "('CAIXA2', '000', 'T12')"_s);
        s.command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, TPCOMVEN, PCOMVEN) VALUES (5, 1, 'ANA', 'V', 3)"_s);
        // Wholesale price 9, minimum price 8 and cost 6 are the same for all items; only code,
        // name, barcode, price and the negative-stock flag are bound. PERCOM is null on purpose,
        // since a test expects it to read as 0.
        const QString item = u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, BARCODEIT, PRECO, PRECOATAC, PRECOMIN, CUSTO, "
                             "NEGATIVO, CDGRUIT, CODCST, CLASFIS, PERCOM, UNDVEN) VALUES (?, 1, ?, ?, ?, 9, 8, 6, ?, 3, "
                             "'000', '10063021', NULL, 'UN')"_s;
        struct Produto
        {
            int codigo;
            const char *nome;
            const char *barras;
            const char *preco;
            const char *negativo;
        };
        // Barcodes 0001 and 000123 are both cut from the label 2000123000456: characters 2 to 5
        // give 0001 (item 11) and characters 2 to 7 give 000123 (item 12). One label thus finds a
        // different item in each layout, which shows which cut was made.
        for (const Produto &p : {Produto{10, "ARROZ", "7891000100103", "10.5", "N"},
                                 Produto{11, "BANANA", "0001", "4", "S"}, Produto{12, "MAMAO", "000123", "6", "S"},
                                 Produto{13, "ROTULO DEZ", "2000123456", "1", "S"},
                                 Produto{14, "ROTULO 21", "2100012300045", "2", "S"},
                                 Produto{20, "CANETA AZUL", "DUP1", "3", "S"}, Produto{21, "CANETA PRETA", "DUP1", "3", "S"},
                                 Produto{30, "LAPIS SEM ESTOQUE", "DUP2", "1", "N"},
                                 Produto{31, "LAPIS HB", "DUP2", "1", "N"}, Produto{32, "LAPIS 2B", "DUP2", "1", "N"},
                                 Produto{40, "SACOLA", "SAC", "0.1", "S"}, Produto{41, "AVULSO", "AVU", "1", "N"}})
            s.command(item, {p.codigo, QString::fromLatin1(p.nome), QString::fromLatin1(p.barras),
                             QString::fromLatin1(p.preco), QString::fromLatin1(p.negativo)});
        // The product trigger gave every item a zero balance in each company.
        s.command(u"UPDATE T_SALDOIT SET SALDO = 5, ENDEST = 'A-01' WHERE CDITEM = 10 AND CDEMP = 1"_s);
        // With the 5 of company 1 this makes a general balance of 12, and a local balance of 7
        // when company 2 is the one asked for.
        s.command(u"UPDATE T_SALDOIT SET SALDO = 7 WHERE CDITEM = 10 AND CDEMP = 2"_s);
        // Item 30 shares the barcode DUP2 but keeps its zero balance and may not go negative. The
        // lowest available code is therefore 31, while the lowest code of all is 30.
        s.command(u"UPDATE T_SALDOIT SET SALDO = 2 WHERE CDITEM IN (31, 32) AND CDEMP = 1"_s);
        // Without a balance row the item must still be found by an unfiltered search, so the
        // search may not require that row. The availability filter does drop it, as its NEGATIVO
        // is 'N'.
        s.command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 41 AND CDEMP = 1"_s);
        // Stock of the same code owned by company 2: neither balance of the
        // item counts it.
        s.command(u"INSERT INTO T_SALDOIT (CDITEM, EMPITEM, CDEMP, SALDO, ENDEST) VALUES (10, 2, 1, 100, 'Z-99')"_s);
        // One promotion gone, the highest of all, and two running: the
        // highest running one counts. The same code owned by company 2 has a
        // higher one still, which is not this item's.
        s.command(u"INSERT INTO T_ITPROMO (CDITEM, EMPITEM, PRECOPROMO, DATA_PROMO) VALUES (10, 1, 12, ?), (10, 1, 9.25, ?), "
                  "(10, 1, 9.5, ?), (10, 2, 15, ?)"_s,
                  {u"2000-01-01 00:00:00"_s, QDateTime::currentDateTime().addDays(3).toString(u"yyyy-MM-dd HH:mm:ss"_s),
                   QDateTime::currentDateTime().addDays(1).toString(u"yyyy-MM-dd HH:mm:ss"_s),
                   QDateTime::currentDateTime().addDays(2).toString(u"yyyy-MM-dd HH:mm:ss"_s)});
        // The branch's city prices: 10 and the barcode pairs, not 11.
        s.command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, CODCST) "
                  "VALUES (?, 10, 1, 12.75, 11, 10, 7.5, '060'), (?, 20, 1, 4, 4, 4, 2, '000'), "
                  "(?, 21, 1, 4, 4, 4, 2, '000'), (?, 31, 1, 2, 2, 2, 1, '000'), (?, 32, 1, 2, 2, 2, 1, '000')"_s,
                  {Filial, Filial, Filial, Filial, Filial});
        tx.commit();
    }

    // Builds a request with everything but the search itself fixed: price table 1, seller 5,
    // balances of company 1 and station CAIXA1. That is why results obtained through it carry the
    // fiscal code T18 and a table rate of 0.
    std::shared_ptr<registers::iItens> pesquisar(registers::TipoDePesquisa tipo, const QString &texto, bool mod2 = false,
                                                 bool disponiveis = false, bool cidade = false)
    {
        registers::PesquisaDeItemVenda p;
        p.ibgematriz = Matriz;
        // The branch's city differs from head office's, and that difference alone moves the search
        // to the city price list.
        p.ibgeemplog = cidade ? Filial : Matriz;
        p.cdtab = 1;
        p.cdven = 5;
        p.TipoPesquisa = tipo;
        p.Pesquisa = texto;
        p.EmpresaSaldo = 1;
        p.NomePc = u"CAIXA1"_s;
        p.SomenteDisponiveis = disponiveis;
        p.LerBarrasMod2 = mod2;
        return registers::PesquisarItemVenda(db(), p);
    }
};

// One search and the code it must give. The three flags go to the helper as they are: second label
// layout, available items only, and city prices.
struct CasoDePesquisa
{
    const char *regra;
    registers::TipoDePesquisa tipo;
    const char *texto;
    bool mod2;
    bool disponiveis;
    bool cidade;
    int esperado; // 0: not found
};

using T = registers::TipoDePesquisa;
// Cases come in pairs that differ in one thing, so a failure points at one rule. " 2000123456 "
// has 12 characters with its blanks but 10 without them, and is expected to be searched whole,
// which shows that trimming comes before the length is judged. The same label that finds item 11
// as a barcode finds nothing as a code, because the cut is not made there.
const CasoDePesquisa Casos[] = {
    {"barcode found", T::PorCodigoDeBarras, "7891000100103", false, false, false, 10},
    {"blanks around a barcode do not count", T::PorCodigoDeBarras, "  7891000100103 ", false, false, false, 10},
    {"scale label of 13 cut to characters 2-5 in the second layout", T::PorCodigoDeBarras, "2000123000456", true, false,
     false, 11},
    {"scale label of 13 cut to characters 2-7 otherwise", T::PorCodigoDeBarras, "2000123000456", false, false, false,
     12},
    {"scale label of 11 characters is cut", T::PorCodigoDeBarras, "20001230004", true, false, false, 11},
    {"blanks do not make a label long enough", T::PorCodigoDeBarras, " 2000123456 ", true, false, false, 13},
    {"10 characters searched unchanged", T::PorCodigoDeBarras, "2000123456", false, false, false, 13},
    {"a label starting 21 is searched unchanged", T::PorCodigoDeBarras, "2100012300045", true, false, false, 14},
    {"the cut is for barcodes only", T::PorCodigo, "2000123000456", true, false, false, 0},
    {"code search trims the code", T::PorCodigo, "  10 ", false, false, false, 10},
    {"code with leading zeros is the same number", T::PorCodigo, "0040", false, false, false, 40},
    {"a code that is no number finds nothing", T::PorCodigo, "10; DROP TABLE T_ITENS", false, false, false, 0},
    {"unknown barcode", T::PorCodigoDeBarras, "999", false, false, false, 0},
    {"one barcode on two items gives the lowest code", T::PorCodigoDeBarras, "DUP1", false, false, false, 20},
    {"the lowest code also in city prices", T::PorCodigoDeBarras, "DUP1", false, false, true, 20},
    {"available only: lowest among the available", T::PorCodigoDeBarras, "DUP2", false, true, false, 31},
    {"available only in city prices too", T::PorCodigoDeBarras, "DUP2", false, true, true, 31},
    {"without the filter the lowest code even without stock", T::PorCodigoDeBarras, "DUP2", false, false, false, 30},
    {"available only: negative allowed without stock", T::PorCodigoDeBarras, "SAC", false, true, false, 40},
    {"available only: no balance row and no negative", T::PorCodigoDeBarras, "AVU", false, true, false, 0},
    {"without the filter the item without balance row", T::PorCodigoDeBarras, "AVU", false, false, false, 41},
    {"available only: item with stock", T::PorCodigo, "10", false, true, false, 10},
    {"city prices: item without a city row is not found", T::PorCodigo, "11", false, false, true, 0},
    {"code or barcode: the code", T::PorCodigoOuBarras, "12", false, false, false, 12},
    {"code or barcode: the barcode", T::PorCodigoOuBarras, "SAC", false, false, false, 40},
    {"code or barcode: a numeric barcode", T::PorCodigoOuBarras, "7891000100103", false, false, false, 10},
};

// All cases run on one database in a single test, since none of them writes. The trace names the
// rule, as the loop would otherwise not tell which case failed.
TEST_P(ItemDeVendaTest, SearchRules)
{
    for (const CasoDePesquisa &c : Casos) {
        SCOPED_TRACE(c.regra);
        const auto item = pesquisar(c.tipo, QString::fromLatin1(c.texto), c.mod2, c.disponiveis, c.cidade);
        // A search without a hit still returns an object, with code 0. A null pointer would be a
        // failure of its own and would crash the checks below, hence the assertion that stops
        // here.
        ASSERT_TRUE(item);
        EXPECT_EQ(item->cditem(), c.esperado);
        // An item that was not found must be blank as well: a name or price left in it could end
        // up on a sale line.
        if (c.esperado == 0) {
            EXPECT_EQ(item->deitem(), QString());
            EXPECT_EQ(item->preco(), 0.0);
        }
    }
    // The twelve seeded items are still there after the search text that carries a DROP TABLE, so
    // the text was not run as SQL.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITENS"_s).toInt(), 12);
}

// Reads item 10 at head office prices and checks each joined source once: group, tax situation,
// classification, station code, seller, price table, promotions and balances. Most seeded values
// differ from their neighbours, so a column read from the wrong position is noticed.
TEST_P(ItemDeVendaTest, ItemPricesFillEveryMember)
{
    const auto i = pesquisar(T::PorCodigoDeBarras, u"7891000100103"_s);
    EXPECT_EQ(i->cdemp(), 1);
    EXPECT_EQ(i->deitem(), u"ARROZ"_s);
    EXPECT_EQ(i->cdgru(), 3);
    EXPECT_EQ(i->cdgruit(), 3);
    EXPECT_DOUBLE_EQ(i->preco(), 10.5);
    EXPECT_DOUBLE_EQ(i->precoatac(), 9);
    EXPECT_DOUBLE_EQ(i->precomin(), 8);
    EXPECT_DOUBLE_EQ(i->custlq(), 6);
    EXPECT_DOUBLE_EQ(i->Precopromo(), 9.5) << "highest promotion still running";
    EXPECT_EQ(i->codcst(), u"000"_s);
    EXPECT_EQ(i->pagimp(), u"S"_s);
    EXPECT_EQ(i->cfopint(), u"5102"_s);
    EXPECT_EQ(i->cfopext(), u"6102"_s);
    // The rate that applies here equals ICMS_L, 18, and not the 12 of ICMS_F.
    EXPECT_DOUBLE_EQ(i->Aliquota(), 18);
    EXPECT_DOUBLE_EQ(i->icms_l(), 18);
    EXPECT_DOUBLE_EQ(i->icms_f(), 12);
    EXPECT_DOUBLE_EQ(i->rest_icms(), 7);
    EXPECT_EQ(i->ecfcst(), u"T18"_s) << "the station's own code";
    EXPECT_DOUBLE_EQ(i->percom(), 0) << "a null commission reads 0";
    EXPECT_DOUBLE_EQ(i->perccomgru(), 1.5);
    EXPECT_DOUBLE_EQ(i->comlinha(), 2);
    EXPECT_EQ(i->tpcomven(), u"V"_s);
    EXPECT_DOUBLE_EQ(i->pcomven(), 3);
    EXPECT_DOUBLE_EQ(i->txTab(), 0);
    EXPECT_DOUBLE_EQ(i->SaldoLocal(), 5);
    // 5 in company 1 plus 7 in company 2. The 100 units seeded under EMPITEM 2 would turn the
    // local balance into 105 and this one into 112 if the owner of the item were not compared.
    EXPECT_DOUBLE_EQ(i->Saldogeral(), 12);
    EXPECT_EQ(i->localest(), u"A-01"_s);
    EXPECT_EQ(i->Negativo(), u"N"_s);
    EXPECT_EQ(i->undven(), u"UN"_s);
    // The time depends on when the test runs, so only its form is checked: hh:mm:ss here, and the
    // same with a colon and one more digit for the second value.
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d$"_s).match(i->hora()).hasMatch()) << i->hora().toStdString();
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d:\\d$"_s).match(i->horait()).hasMatch())
        << i->horait().toStdString();
}

TEST_P(ItemDeVendaTest, CityPricesComeFromTheCityList)
{
    // Head office's city comes before the logged company's city, then price table 2, item 10,
    // seller 5, the station and balance company 2. Several of these are plain integers that can be
    // swapped unnoticed, so each is given a value whose effect is checked below.
    const auto i = registers::CarregarItemVenda(db(), Matriz, Filial, 2, 10, 5, u"CAIXA2"_s, 2);
    EXPECT_EQ(i->cditem(), 10);
    EXPECT_DOUBLE_EQ(i->preco(), 12.75);
    EXPECT_DOUBLE_EQ(i->precoatac(), 11);
    EXPECT_DOUBLE_EQ(i->precomin(), 10);
    EXPECT_DOUBLE_EQ(i->custlq(), 7.5);
    EXPECT_EQ(i->codcst(), u"060"_s);
    EXPECT_EQ(i->ecfcst(), u"T12"_s) << "the fiscal code follows the item's own tax situation";
    EXPECT_DOUBLE_EQ(i->txTab(), 4.5);
    EXPECT_DOUBLE_EQ(i->SaldoLocal(), 7) << "local stock of the company passed in";
    // There is no fallback to the item's own price: without a row in the city list item 11 is not
    // found at all. The next line loads the same item with equal cities and finds it, so the
    // missing city row is the only cause.
    EXPECT_EQ(registers::CarregarItemVenda(db(), Matriz, Filial, 1, 11, 5, u"CAIXA1"_s, 2)->cditem(), 0);
    EXPECT_EQ(registers::CarregarItemVenda(db(), Matriz, Matriz, 1, 11, 5, u"CAIXA1"_s, 1)->cditem(), 11);
}

// Takes the statement without running it, so that it can travel with others in a batch. Seller,
// price table and station are left at their defaults, and the item must still come out once.
TEST_P(ItemDeVendaTest, StatementRunsInABatch)
{
    registers::PesquisaDeItemVenda p;
    p.ibgematriz = p.ibgeemplog = Matriz;
    p.TipoPesquisa = T::PorCodigoDeBarras;
    p.Pesquisa = u"DUP1"_s;
    p.EmpresaSaldo = 1;
    const BatchResult r = db().runBatch({registers::ComandoDoItemVenda(db().dialect(), p)});
    // The outer list has one entry for each statement, the inner one an entry for each row. Both
    // sizes are asserted because first() on an empty list is not allowed.
    ASSERT_EQ(r.rows.size(), 1);
    ASSERT_EQ(r.rows.first().size(), 1);
    EXPECT_EQ(registers::ItemDaLinha(r.rows.first().first())->cditem(), 20);
    // An empty row converts to an item with code 0, so callers can pass on a missing row without
    // testing for it first.
    EXPECT_EQ(registers::ItemDaLinha({})->cditem(), 0);
}

// The counter's scan: ordered places in one statement, the first place
// that holds a product wins and, within it, the highest code.
TEST_P(ItemDeVendaTest, OrderedPlacesOfTheCountersScan)
{
    // The number 12 is now the code of item 12 and the former code of item 40, so only the order
    // of the places decides which of the two wins.
    db().command(u"UPDATE T_ITENS SET OLDCOD = 12 WHERE CDITEM = 40"_s);
    // Item 14 becomes the one product flagged as not coming from the scale, and 777 is a former
    // code that no item has as its code.
    db().command(u"UPDATE T_ITENS SET OLDCOD = 777, NAOVEMBALANCA = 'S' WHERE CDITEM = 14"_s);
    using C = registers::CampoDaAlternativa;
    // The places are tried in list order. DUP1 gives 21 here, where the plain barcode search gives
    // 20: this kind of search takes the highest code, the other the lowest.
    struct Caso
    {
        const char *regra;
        QList<registers::AlternativaDePesquisa> lugares;
        bool cidade;
        int esperado;
    } casos[] = {
        {"the code before the former code", {{C::Codigo, u"12"_s}, {C::CodigoAntigo, u"12"_s}}, false, 12},
        {"the former code when no code", {{C::Codigo, u"777"_s}, {C::CodigoAntigo, u"777"_s}}, false, 14},
        {"a barcode on two items: the highest code", {{C::CodigoDeBarras, u"DUP1"_s}}, false, 21},
        {"flagged as no label first",
         {{C::CodigoDeBarrasForaDaBalanca, u"2100012300045"_s}, {C::Codigo, u"10"_s}}, false, 14},
        {"not flagged: the next place",
         {{C::CodigoDeBarrasForaDaBalanca, u"7891000100103"_s}, {C::Codigo, u"11"_s}}, false, 11},
        {"text that is no number finds no code", {{C::Codigo, u"1 OR 1=1"_s}, {C::CodigoAntigo, u"x"_s}}, false, 0},
        {"no place at all", {}, false, 0},
        {"another city: its list", {{C::CodigoDeBarras, u"DUP2"_s}}, true, 32},
        {"another city without a row: not found", {{C::Codigo, u"11"_s}}, true, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        registers::PesquisaDeItemVenda p;
        p.ibgematriz = Matriz;
        p.ibgeemplog = k.cidade ? Filial : Matriz;
        p.cdtab = 2;
        p.NomePc = u"CAIXA1"_s;
        p.EmpresaSaldo = 1;
        p.TipoPesquisa = T::PorAlternativas;
        p.Alternativas = k.lugares;
        // Extra columns are written with the statement's own alias for the item table, i, so
        // renaming that alias breaks callers that use it.
        p.ColunasAdicionais = {u"i.oldcod"_s};
        const BatchStatement s = registers::ComandoDoItemVenda(db().dialect(), p);
        const BatchResult r = db().runBatch({s});
        ASSERT_EQ(r.rows.size(), 1);
        // At this level a miss is an empty row set. The item with code 0 only appears once a row,
        // or the lack of one, has been converted.
        if (k.esperado == 0) {
            EXPECT_TRUE(r.rows.first().isEmpty());
            continue;
        }
        ASSERT_EQ(r.rows.first().size(), 1);
        const QVariantList linha = r.rows.first().first();
        const auto i = registers::ItemDaLinha(linha);
        EXPECT_EQ(i->cditem(), k.esperado);
        EXPECT_DOUBLE_EQ(i->txTab(), 4.5);
        EXPECT_EQ(i->ecfcst(), u"T18"_s);
        // Only item 14 among the expected hits has a former code; for the others the column reads
        // as 0. The conversion above must ignore this extra last value.
        EXPECT_EQ(linha.last().toInt(), k.esperado == 14 ? 777 : 0)
            << "the caller's own column comes last";
    }
}

// A search's text depends on its shape alone: searches of one shape share
// it (kept prepared) and bind their own values; another shape has its own.
TEST_P(ItemDeVendaTest, SearchesOfOneShapeShareTheirText)
{
    using C = registers::CampoDaAlternativa;
    // Makes one search by code, then by former code. Code text, availability and city are the only
    // things that vary, so any difference in the SQL comes from one of them.
    const auto comando = [this](const QString &codigo, bool disponiveis, int ibge) {
        registers::PesquisaDeItemVenda p;
        p.ibgematriz = Matriz;
        p.ibgeemplog = ibge;
        p.NomePc = u"CAIXA1"_s;
        p.EmpresaSaldo = 1;
        p.TipoPesquisa = T::PorAlternativas;
        p.SomenteDisponiveis = disponiveis;
        p.Alternativas = {{C::Codigo, codigo}, {C::CodigoAntigo, codigo}};
        return registers::ComandoDoItemVenda(db().dialect(), p);
    };
    const BatchStatement dez = comando(u"10"_s, false, Matriz);
    const BatchStatement onze = comando(u"11"_s, false, Matriz);
    // Equal text with different values means the code is bound and not written into the SQL.
    // Otherwise each product scanned would need a statement of its own.
    EXPECT_EQ(dez.sql, onze.sql);
    EXPECT_NE(dez.values, onze.values);
    EXPECT_NE(comando(u"10"_s, true, Matriz).sql, dez.sql) << "only available items";
    EXPECT_NE(comando(u"10"_s, false, Filial).sql, dez.sql) << "another city's prices";
    // Runs the shared text with each set of values: 10 and 11 must each find their own item, so
    // sharing the text does not share the result.
    for (const auto &[s, esperado] : {std::pair{dez, 10}, std::pair{onze, 11}}) {
        const QVariantList linha = db().firstRow(s.sql, s.values);
        EXPECT_EQ(registers::ItemDaLinha(linha)->cditem(), esperado);
    }
}

// A tax situation registered twice: the row registered last gives the rates.
TEST_P(ItemDeVendaTest, TheLastTaxSituationRegisteredCounts)
{
    // A second '000' row is accepted by the table, so a plain join would yield item 10 twice. The
    // search must pick the later row: 7 replaces 18, and 'N' and 5405 come from that same row.
    db().command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, ICMS_F, CFOPINT, CFOPEXT) "
                 "VALUES ('000', 'TRIBUTADA 7', 'N', 7, 4, '5405', '6405')"_s);
    db().command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS) VALUES ('10063021', 'ARROZ NOVO', 3)"_s);
    const auto i = pesquisar(T::PorCodigo, u"10"_s);
    EXPECT_EQ(i->cditem(), 10);
    EXPECT_DOUBLE_EQ(i->icms_l(), 7);
    EXPECT_EQ(i->pagimp(), u"N"_s);
    EXPECT_EQ(i->cfopint(), u"5405"_s);
    EXPECT_DOUBLE_EQ(i->rest_icms(), 3);
    // The station's code is keyed by the tax situation's code, which did not change, so the second
    // registration must leave it alone.
    EXPECT_EQ(i->ecfcst(), u"T18"_s);
}

// Checks what is derived from a condition's description and due dates. '3X' gives a card with 3
// instalments; '2X BOLETO' is no card and has 2, matching its two due-date rows; in 'XX CARTAO' no
// number stands before the X, so the word for card alone does not make it one.
TEST_P(ItemDeVendaTest, PaymentConditionDerivations)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, '3X'), (2, '2X BOLETO'), (3, 'A VISTA'), "
                 "(4, 'XX CARTAO'), (5, '6x cartao')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC) VALUES (2, 30, 1), (2, 60, 2)"_s);
    struct Caso
    {
        int codigo;
        const char *cartao;
        int parcelasCartao;
        int parcelasBoleto;
    };
    for (const Caso &c : {Caso{1, "S", 3, 0}, Caso{2, "N", 0, 2}, Caso{3, "N", 0, 0}, Caso{4, "N", 0, 0},
                          // The "x" of the instalments, written in either case.
                          Caso{5, "S", 6, 0}}) {
        SCOPED_TRACE(c.codigo);
        const auto f = registers::CarregarFormaPagamento(db(), c.codigo);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->getcdfpg(), c.codigo);
        EXPECT_EQ(f->getCartao(), QString::fromLatin1(c.cartao));
        EXPECT_EQ(f->getParcelasCartao(), c.parcelasCartao);
        EXPECT_EQ(f->getParcelasBoleto(), c.parcelasBoleto);
    }
    // An unknown condition gives an empty result, unlike the item search, which returns an item
    // with code 0. Callers have to test it before use.
    EXPECT_FALSE(registers::CarregarFormaPagamento(db(), 99));
}

// What a condition stored with blanks and nulls loads as: the description
// trimmed and cut to 30, "S" for a null restriction, "N" for the null
// flags, 0 for null codes and the server's clock for a null change date;
// the flags and codes stored are read as they are.
TEST_P(ItemDeVendaTest, PaymentConditionReadWithItsNullReplacements)
{
    // The description shows that trimming comes before the cut to 30: cutting first would spend
    // two places on the leading blanks and lose the final "PA". In row 7 each flag has a different
    // letter, so two swapped columns cannot cancel out.
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, RESTRV, DISP_BLOQ, CODRED, IMPEXPSN, DISPVEN, ENVIAPALM, CODTAB, "
                 "ATIVOSN, DTALTFPG) VALUES (6, '  10X NO CARTAO DE CREDITO EM PARCELAS IGUAIS  ', NULL, NULL, NULL, "
                 "NULL, NULL, NULL, NULL, NULL, NULL), (7, 'A PRAZO', 'N', 'B', 4, 'E', 'V', 'P', 2, 'S', ?)"_s,
                 {u"2026-02-03 10:20:30"_s});
    // Restriction, then the five flags: blocked, export, sale, handheld, active.
    auto marcas = [](const registers::TFPgto &f) {
        return QStringList{f.getRestrv(), f.getdisp_bloq(), f.getimpExpsn(), f.getdispven(), f.getenviapalm(),
                           f.getativosn()}
            .join(u' ');
    };
    // Taken before the load and set back five seconds, to leave room for fractions of a second
    // dropped on the way and for a slight difference between the two clocks.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-5);
    const auto nulos = registers::CarregarFormaPagamento(db(), 6);
    ASSERT_TRUE(nulos);
    EXPECT_EQ(nulos->getdefpg(), u"10X NO CARTAO DE CREDITO EM PA"_s);
    EXPECT_EQ(marcas(*nulos), u"S N N N N N"_s);
    EXPECT_EQ(nulos->getcodred(), 0);
    EXPECT_EQ(nulos->getcodtab(), 0);
    EXPECT_GE(nulos->getDtAltFPG(), antes) << "the server's clock for a null date";
    EXPECT_EQ(nulos->getCartao(), u"S"_s);
    EXPECT_EQ(nulos->getParcelasCartao(), 10);

    const auto gravados = registers::CarregarFormaPagamento(db(), 7);
    ASSERT_TRUE(gravados);
    EXPECT_EQ(marcas(*gravados), u"N B E V P S"_s) << "each flag from its own column";
    EXPECT_EQ(gravados->getcodred(), 4);
    EXPECT_EQ(gravados->getcodtab(), 2);
    EXPECT_EQ(gravados->getDtAltFPG(), QDateTime(QDate(2026, 2, 3), QTime(10, 20, 30)));
    EXPECT_EQ(gravados->getCartao(), u"N"_s) << "no X in the description";
    EXPECT_EQ(gravados->getParcelasCartao(), 0);
}

VX_DB_TEST_SUITE(ItemDeVendaTest);

} // namespace
} // namespace vx::test
