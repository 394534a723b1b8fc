/*
 * Runs the order's item lookup against a seeded test database and compares what it finds with
 * literal expected values. A typed code and a ContextoDaConsulta go into ConsultaDeItensDoPedido;
 * the ItemLocalizado that comes back carries the item, the code it was found by and a quantity as
 * text. A derived fixture adds one richly filled item to check the columns one by one. Further
 * tests cover the log written when a query fails, the number of server round trips, the query
 * plans and the pricing of composed items. Two tests rename a table to force a failure and give it
 * its name back themselves.
 */
#include "core/db/Session.h"
#include "core/migration/EsquemaBase.h"
#include "sales/orders/entry/ItensCompostos.h"
#include "sales/orders/entry/PesquisaDeItensDoPedido.h"
#include "tests/sales/orders/OrderFixture.h"
#include "tests/support/RoundTripProxy.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace sales::pedidos;

// The parsed result is dereferenced unchecked, so the literal has to be one the parser accepts.
// Decimals are written with a comma, as in "9,5".
Decimal d(const char *t) { return *LerNumeroDigitado(QString::fromLatin1(t)); }

// Each localizar call builds its own query object, so nothing that object may keep passes from one
// lookup to the next. Tests about reuse, logging or round trips hold a ConsultaDeItensDoPedido of
// their own instead.
class ItemLookupTest : public OrderDbTest
{
protected:
    ItemLocalizado localizar(const QString &texto, const ContextoDaConsulta &c)
    {
        ConsultaDeItensDoPedido consulta(db());
        return consulta.LocalizarItemPeloCodigo(texto, c);
    }
    // Uses the fixture's context as it stands. A test that needs other settings changes a copy of
    // contexto() and calls the overload above.
    ItemLocalizado localizar(const QString &texto) { return localizar(texto, contexto()); }
};

// One row of the table below: what is typed, the three context settings it is looked up with, and
// the three results expected.
struct CasoDeLocalizacao
{
    const char *nome;
    const char *digitado;
    // Goes into empresaPreferencial. It decides between items that share a barcode: 7890000000099
    // gives item 21 for company 2 and item 22 for company 1.
    int preferida;
    bool mod2;
    // Goes into digitosMod2, how many digits the second scale layout takes as the item code.
    int digitos;
    int esperado; // 0: not found
    // Checked for misses as well: the code typed, or cut out of a scale label, comes back even
    // when no item has it.
    const char *efetivo;
    // Compared as text, so the form counts: the first scale layout gives "01,250" with its leading
    // zero, the second "2,5". Without a scale quantity it is "0,00".
    const char *qtde;
};

TEST_P(ItemLookupTest, AchaOProdutoCertoEOCodigoEfetivo)
{
    // In the first scale layout 2000123012508 splits into 2, 000123, 01250 and 8: item 123,
    // quantity 01,250. When no item matches, as in 2099999012508, the code stays as cut, "099999"
    // with its zero, and the quantity falls back to "0,00". In the second layout 2004567004000 has
    // 0045 as its four digits; the item is found with six, 004567.
    const CasoDeLocalizacao casos[] = {
        {"zeros à esquerda", "0012", 1, false, 4, 12, "12", "0,00"},
        {"barras da empresa preferida", "7891000000012", 1, false, 4, 12, "12", "0,00"},
        {"referência de fábrica", "55512345", 1, false, 4, 12, "12", "0,00"},
        {"barras em duas empresas: a preferida vence", "7890000000099", 2, false, 4, 21, "21", "0,00"},
        {"barras em duas empresas: a preferida 1 vence", "7890000000099", 1, false, 4, 22, "22", "0,00"},
        {"barras só em outras empresas: a de menor código", "7890000000077", 1, false, 4, 32, "32", "0,00"},
        {"inativo não é achado", "13", 1, false, 4, 0, "13", "0,00"},
        {"ponto no código curto não é erro", "12.5", 1, false, 4, 0, "12.5", "0,00"},
        {"letras não procuram", "ARROZ", 1, false, 4, 0, "ARROZ", "0,00"},
        {"balança, primeiro leiaute", "2000123012508", 1, false, 4, 123, "123", "01,250"},
        {"balança, segundo leiaute", "2012300250000", 1, true, 4, 123, "123", "2,5"},
        {"balança, segundo leiaute achado com seis dígitos", "2004567004000", 1, true, 4, 4567, "4567", "1675,1"},
        {"balança sem produto fica com o código cortado", "2099999012508", 1, false, 4, 0, "099999", "0,00"},
    };
    for (const CasoDeLocalizacao &k : casos) {
        SCOPED_TRACE(k.nome);
        // A fresh copy for each case, so the company and scale settings of one row do not leak
        // into the next.
        ContextoDaConsulta c = contexto();
        c.empresaPreferencial = k.preferida;
        c.lerBarrasMod2 = k.mod2;
        c.digitosMod2 = k.digitos;
        const ItemLocalizado r = localizar(QString::fromLatin1(k.digitado), c);
        // A miss is seen as item code 0, which is why esperado uses 0 for it.
        EXPECT_EQ(r.item.cditem, k.esperado);
        EXPECT_EQ(r.codigoEfetivo, QString::fromLatin1(k.efetivo));
        EXPECT_EQ(r.qtde, QString::fromLatin1(k.qtde));
    }
}

// Item 12 is read twice, for the company of the default context and then for company 2 with its
// city code. The difference between the two shows which prices the city row replaces and which
// fall back.
TEST_P(ItemLookupTest, ColunasDoItemNaMatrizENaCidade)
{
    const ItemLocalizado m = localizar(u"12"_s);
    ASSERT_TRUE(m.item.encontrado());
    EXPECT_EQ(m.item.deitem, u"ARROZ"_s);
    EXPECT_EQ(m.item.preco, d("10"));
    EXPECT_EQ(m.item.preco_iv, d("10"));
    EXPECT_EQ(m.item.precomin, d("8"));
    EXPECT_EQ(m.item.precoatac, d("9"));
    EXPECT_EQ(m.item.codcst, u"000"_s);
    EXPECT_EQ(m.item.icms_l, d("18"));
    EXPECT_EQ(m.item.endest, u"A-01"_s);
    EXPECT_EQ(m.item.comlinha, d("2"));
    // Compared by date alone; the time of day of the last price change does not matter here.
    EXPECT_EQ(m.item.datalt.date(), agora().date().addDays(-3));
    // The highest promotion of today or later; the lowest kept for posting.
    EXPECT_EQ(m.item.Precopromo, d("9,5"));
    EXPECT_EQ(m.item.menorPromocao, d("9"));

    // Company 2 lies in another city: the city's prices, the item's where
    // the city has none.
    ContextoDaConsulta c = contexto();
    // The three fields go together: the logged and the preferred company say who is asking, and
    // ibgeemplog picks the city whose T_CUSTOCID row supplies the prices.
    c.empresaLogada = 2;
    c.empresaPreferencial = 2;
    c.ibgeemplog = Filial;
    const ItemLocalizado f = localizar(u"12"_s, c);
    EXPECT_EQ(f.item.preco, d("11"));
    EXPECT_EQ(f.item.precomin, d("9,5"));
    // No wholesale price in the city row: its minimum.
    EXPECT_EQ(f.item.precoatac, d("9,5"));
    // A promotion of another company does not count.
    EXPECT_EQ(f.item.Precopromo, Decimal());
    const ItemLocalizado semLinha = localizar(u"14"_s, c);
    ASSERT_TRUE(semLinha.item.encontrado());
    EXPECT_EQ(semLinha.item.preco, d("7"));
    // No wholesale price at all: the list price.
    EXPECT_EQ(localizar(u"14"_s).item.precoatac, d("7"));
}

// TALHADEIRA (60): every column the order row takes has a value of its
// own, in the register, its group, CST, classification and unit, its
// balance rows and its city row, so that a column read from the wrong
// source or form shows.
class ColunasDaConsultaTest : public ItemLookupTest
{
protected:
    void semear() override
    {
        // The base rows come first, because the inherited context and the tables this fixture adds
        // to rely on them; the inserts below only add to that seed.
        ItemLookupTest::semear();
        Session &s = db();
        // Group 4, CST 020, classification 82054000 and unit PC are written before item 60, which
        // refers to them by code. Their values differ from those of the item, so a column taken
        // from the wrong table shows.
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA, GERACTAPAG) "
                  "VALUES (4, 'FERRAMENTAS', 3.5, 1.25, 'S')"_s);
        s.command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, ICMS_F, PERSUBSTRIB) "
                  "VALUES ('020', 'REDUZIDA', 'N', 12, 7, 33)"_s);
        s.command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS) VALUES ('82054000', 'FERRAMENTAS', 7)"_s);
        s.command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED, COMPSN) VALUES ('PC', 'PECA', 'S')"_s);
        // The observation and the factory code are stored in small letters and expected in
        // capitals further down, which pins the conversion. The two bound dates are, in order, the
        // expected arrival in ten days and the last entry thirty days ago.
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, DEFAT, UNDVEN, MRCITEM, QTEMBITEM, CDGRUIT, PRECO, "
                  "PRECOATAC, PRECOMIN, CUSTO, VALCMP, PESOBR, PERCOM, CODCST, CLASFIS, NEGATIVO, SERVICOSN, ATIVOSN, "
                  "PRVCHEG, QTDEPRVCHE, DATAULTENT, SALDOULTENT, EMINITEM, EMAXITEM, DIFESTMAX, LOCFOTITEM, ACEITADESC, "
                  "PEDCOMPLSN, OBSITEM, COD_DO_FAB, BARCODEIT, LIBERADOCOMSENHA, ITPRODSN, FIXAFORM, NOTIFICA_P, CUSTLQ, "
                  "PCOMPRCMIN, RECPRCFORM, VENDMULTEMB, ABRELOTE) VALUES (60, 1, 'TALHADEIRA', 'TALHADEIRA 1/2 POL', "
                  "'PC', 'GEDORE', 12, 4, 40, 35, 30, 20, 18, 0.75, 4, '020', '82054000', 'N', 'N', 'S', ?, 24, ?, 48, "
                  "6, 90, 'S', 'fotos/60.jpg', 'S', 'N', 'lamina temperada', 'gd-60', '7890000000600', 'S', 'N', 'N', "
                  "2.5, 19, 1.5, 'N', 'S', 'S')"_s,
                  {quando(agora().addDays(10)), quando(agora().addDays(-30))});
        // The balance rows of item 60 already exist at this point, so they are updated. Company 2
        // gets ESTMIN 0 on purpose: a zero there makes the lookup take the item's own minimum, 6,
        // where company 1 has 8.
        s.command(u"UPDATE T_SALDOIT SET SALDO = 9, ESTMIN = 8, ENDEST = 'B-07' WHERE CDITEM = 60 AND CDEMP = 1"_s);
        s.command(u"UPDATE T_SALDOIT SET SALDO = 4, ESTMIN = 0, ENDEST = 'C-02' WHERE CDITEM = 60 AND CDEMP = 2"_s);
        // One unit is held by company 1 and half a unit by company 2. The available quantity is
        // therefore 9 - 1 = 8 for the first and 4 - 0.5 = 3.5 for the second; mixing up the
        // companies' reservations would change both.
        s.command(u"INSERT INTO t_itreserv (cditem, empitem, empsolic, qtde, st) VALUES (60, 1, 1, 1, 'A'), "
                  "(60, 1, 2, 0.5, 'A')"_s);
        // The wholesale price of 0 makes the lookup fall back to the city's minimum, 28. The CST
        // '999' must not come through: the city lookup is expected to give '000', while the rates
        // 12 and 33 still come from the item's CST 020.
        s.command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRVCHEG, QTDEPRVCHE, CODCST, PRECO, PRECOATAC, "
                  "PRECOMIN, CUSTO, VALCMP, DATAULTENT, SALDOULTENT, NOTIFICA_P, CUSTLQ) "
                  "VALUES (?, 60, 1, ?, 30, '999', 42, 0, 28, 21, 17, ?, 36, 3.5, 22)"_s,
                  {Filial, quando(agora().addDays(5)), quando(agora().addDays(-20))});
    }
    // The context of company 2 in its own city, the counterpart of contexto() for the tests that
    // compare both forms of the query.
    ContextoDaConsulta naCidade() const
    {
        ContextoDaConsulta c = contexto();
        c.empresaLogada = c.empresaPreferencial = 2;
        c.ibgeemplog = Filial;
        return c;
    }
};

// Both forms are read once, before anything is changed, and compared column by column from tables.
// The parts after the tables change item 60 or its group and look it up again, so they have to
// stay behind them.
TEST_P(ColunasDaConsultaTest, CadaColunaDaLinhaNaMatrizENaCidade)
{
    const ItemDaConsulta m = localizar(u"60"_s).item;
    const ItemDaConsulta c = localizar(u"60"_s, naCidade()).item;
    ASSERT_TRUE(m.encontrado());
    ASSERT_TRUE(c.encontrado());
    struct Texto
    {
        // Used only to name the column in a failure's trace; the comparison itself works on the
        // values beside it.
        const char *coluna;
        QString matriz, cidade, esperadoNaMatriz, esperadoNaCidade;
    };
    // The column total has two meanings: the group's name in the first form and the package
    // quantity in the city form, hence FERRAMENTAS against 12. The CST and the shelf address are
    // the other texts that differ between the two.
    const Texto textos[] = {
        {"deitem_iv", m.deitem, c.deitem, u"TALHADEIRA"_s, u"TALHADEIRA"_s},
        {"unditem_iv", m.unditem, c.unditem, u"PC"_s, u"PC"_s},
        {"Marca_iv", m.marca, c.marca, u"GEDORE"_s, u"GEDORE"_s},
        {"codcst", m.codcst, c.codcst, u"020"_s, u"000"_s},
        {"negativo", m.negativo, c.negativo, u"N"_s, u"N"_s},
        {"locfotitem", m.locfotitem, c.locfotitem, u"fotos/60.jpg"_s, u"fotos/60.jpg"_s},
        {"aceitadesc", m.aceitadesc, c.aceitadesc, u"S"_s, u"S"_s},
        {"total", m.total, c.total, u"FERRAMENTAS"_s, u"12"_s},
        {"PedComplSN", m.pedcomplSN, c.pedcomplSN, u"N"_s, u"N"_s},
        {"endest", m.endest, c.endest, u"B-07"_s, u"C-02"_s},
        {"obsitem", m.obsitem, c.obsitem, u"LAMINA TEMPERADA"_s, u"LAMINA TEMPERADA"_s},
        {"cod_do_fab", m.cod_do_fab, c.cod_do_fab, u"GD-60"_s, u"GD-60"_s},
        {"clasfis", m.clasfis, c.clasfis, u"82054000"_s, u"82054000"_s},
        {"defat", m.defat, c.defat, u"TALHADEIRA 1/2 POL"_s, u"TALHADEIRA 1/2 POL"_s},
        {"barcodeit", m.barcodeit, c.barcodeit, u"7890000000600"_s, u"7890000000600"_s},
        {"liberadoComSenha", m.liberadoComSenha, c.liberadoComSenha, u"S"_s, u"S"_s},
        {"ItProdSN", m.ItProdSN, c.ItProdSN, u"N"_s, u"N"_s},
        {"MatPrima", m.MatPrima, c.MatPrima, u"N"_s, u"N"_s},
        {"pagimp", m.pagimp, c.pagimp, u"N"_s, u"N"_s},
        {"CompSN", m.CompSN, c.CompSN, u"S"_s, u"S"_s},
        {"DifEstMax", m.DifEstMax, c.DifEstMax, u"S"_s, u"S"_s},
        {"GeraCtaPag", m.GeraCtaPag, c.GeraCtaPag, u"S"_s, u"S"_s},
        {"AdItForm", m.AdItForm, c.AdItForm, u"N"_s, u"N"_s},
        {"VendMultEmb", m.VendMultEmb, c.VendMultEmb, u"S"_s, u"S"_s},
        {"NaobaixarMp", m.NaobaixarMp, c.NaobaixarMp, u"N"_s, u"N"_s},
        {"AbreLote", m.AbreLote, c.AbreLote, u"S"_s, u"S"_s},
    };
    for (const Texto &t : textos) {
        SCOPED_TRACE(t.coluna);
        // Blanks at either end do not count, so padding cannot fail the comparison; the content
        // must match exactly.
        EXPECT_EQ(t.matriz.trimmed(), t.esperadoNaMatriz);
        EXPECT_EQ(t.cidade.trimmed(), t.esperadoNaCidade);
    }
    struct Numero
    {
        const char *coluna;
        Decimal matriz, cidade;
        const char *esperadoNaMatriz, *esperadoNaCidade;
    };
    // Two names are easy to confuse. eminitem carries the minimum of the company's balance row, 8,
    // or the item's 6 where that row has 0, while estmin carries the item's own 6 in both forms.
    // SaldoLocal is filled in the city form only: 3,5 there, 0 in the other.
    const Numero numeros[] = {
        {"QtdePrvChe", m.QtdePrvChe, c.QtdePrvChe, "24", "30"},
        {"precoatac", m.precoatac, c.precoatac, "35", "28"},
        {"comlinha", m.comlinha, c.comlinha, "1,25", "1,25"},
        {"custo", m.custo, c.custo, "20", "21"},
        {"embitem_iv", m.embitem, c.embitem, "12", "12"},
        {"qtdeSol_iv", m.qtdeSol, c.qtdeSol, "8", "3,5"},
        {"preco_iv", m.preco_iv, c.preco_iv, "40", "42"},
        {"precomin", m.precomin, c.precomin, "30", "28"},
        {"perccomgru", m.perccomgru, c.perccomgru, "3,5", "3,5"},
        {"valcmp", m.valcmp, c.valcmp, "18", "17"},
        {"QtdeAte_iv", m.pesobr, c.pesobr, "0,75", "0,75"},
        {"SaldoLocal", m.SaldoLocal, c.SaldoLocal, "0", "3,5"},
        {"percom", m.percom, c.percom, "4", "4"},
        {"SaldoUltEnt", m.SaldoUltEnt, c.SaldoUltEnt, "48", "36"},
        {"Aliq", m.Aliq, c.Aliq, "12", "12"},
        {"eminitem", m.eminitem, c.eminitem, "8", "6"},
        {"qtdepend", m.qtdepend, c.qtdepend, "1", "1"},
        {"Precopromo", m.Precopromo, c.Precopromo, "0", "0"},
        {"estmin", m.estmin, c.estmin, "6", "6"},
        {"icms_l", m.icms_l, c.icms_l, "12", "12"},
        {"rest_icms", m.rest_icms, c.rest_icms, "7", "7"},
        {"notifica_p", m.notifica_p, c.notifica_p, "2,5", "3,5"},
        {"custlq", m.custlq, c.custlq, "19", "22"},
        {"emaxitem", m.emaxitem, c.emaxitem, "90", "90"},
        {"PComPrcMin", m.PComPrcMin, c.PComPrcMin, "1,5", "1,5"},
        {"preco", m.preco, c.preco, "40", "42"},
        {"persubstrib", m.persubstrib, c.persubstrib, "33", "33"},
    };
    for (const Numero &n : numeros) {
        SCOPED_TRACE(n.coluna);
        EXPECT_EQ(n.matriz, d(n.esperadoNaMatriz));
        EXPECT_EQ(n.cidade, d(n.esperadoNaCidade));
    }
    EXPECT_EQ(m.cdgru, 4);
    EXPECT_EQ(m.empitem, 1);
    // Still 1 when company 2 asks: this is the company the item is registered under, not the one
    // logged in.
    EXPECT_EQ(c.empitem, 1);
    EXPECT_GT(m.LocEst, 0) << "the classification's row";
    EXPECT_EQ(m.prvCheg, agora().addDays(10));
    EXPECT_EQ(c.prvCheg, agora().addDays(5));
    EXPECT_EQ(m.DataUltEnt, agora().addDays(-30));
    EXPECT_EQ(c.DataUltEnt, agora().addDays(-20));
    EXPECT_FALSE(m.datalt.isValid()) << "no price change recorded";

    // The package quantity as the screen writes a quantity, on either engine.
    for (const auto &[embalagem, texto] : {std::pair{"2.5", u"2,5"_s}, std::pair{"1234", u"1.234"_s}}) {
        db().command(u"UPDATE T_ITENS SET QTEMBITEM = ? WHERE CDITEM = 60"_s, {QString::fromLatin1(embalagem)});
        EXPECT_EQ(localizar(u"60"_s, naCidade()).item.total, texto);
        // Looked up again after each change because here total is the group's name, which must not
        // follow the package quantity.
        EXPECT_EQ(localizar(u"60"_s).item.total, u"FERRAMENTAS"_s);
    }
    // A group's name is shown as it is, digits and points too.
    db().command(u"UPDATE T_GRITENS SET DEGRU = '2024.10' WHERE CDGRU = 4"_s);
    // This name reads as a number, so formatting chosen by content instead of by column would
    // alter it.
    EXPECT_EQ(localizar(u"60"_s).item.total, u"2024.10"_s);

    // Descriptions from the invoice description where the setting says so.
    ContextoDaConsulta fat = contexto();
    fat.itemcompleIv = true;
    EXPECT_EQ(localizar(u"60"_s, fat).item.deitem, u"TALHADEIRA 1/2 POL"_s);
    // An arrival expected until two days ago is still shown; before that it is none.
    db().command(u"UPDATE T_ITENS SET PRVCHEG = ? WHERE CDITEM = 60"_s, {quando(agora().addDays(-1))});
    // One day back and, below, three days back lie on either side of the limit. Past it the date
    // comes back invalid, not as an old date.
    EXPECT_EQ(localizar(u"60"_s).item.prvCheg, agora().addDays(-1));
    db().command(u"UPDATE T_ITENS SET PRVCHEG = ? WHERE CDITEM = 60"_s, {quando(agora().addDays(-3))});
    EXPECT_FALSE(localizar(u"60"_s).item.prvCheg.isValid());
}

// The service and the representatives' company sell without a balance; a
// service's rate is the company's ISS.
TEST_P(ColunasDaConsultaTest, NegativoEAliquotaDoServico)
{
    // The service is given CST 020, whose rate is 12, so the 5 expected below can only come from
    // the company's ISS.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, NEGATIVO, SERVICOSN, ATIVOSN) "
                 "VALUES (61, 1, 'AFIACAO', 'UN', '020', 15, 'N', 'S', 'S')"_s);
    const ItemDaConsulta servico = localizar(u"61"_s).item;
    EXPECT_EQ(servico.negativo, u"S"_s);
    EXPECT_EQ(servico.negativoDoItem, u"N"_s) << "the register's own mark";
    EXPECT_EQ(servico.servicoDoItem, u"S"_s);
    EXPECT_EQ(servico.Aliq, d("5"));
    EXPECT_EQ(servico.icms_l, d("5"));
    ContextoDaConsulta r = contexto();
    // For a representative the sale without balance is granted through negativo alone. The item is
    // still a product, so its rate stays the 12 of its CST, and negativoDoItem keeps the N of the
    // register.
    r.representante = true;
    const ItemDaConsulta produto = localizar(u"60"_s, r).item;
    EXPECT_EQ(produto.negativo, u"S"_s);
    EXPECT_EQ(produto.negativoDoItem, u"N"_s);
    EXPECT_EQ(produto.servicoDoItem, u"N"_s);
    EXPECT_EQ(produto.Aliq, d("12"));
}

// An item kept for one company (empit) is found there only; none or 0: everywhere.
TEST_P(ColunasDaConsultaTest, ItemRestritoAUmaEmpresa)
{
    // The pairs cover a restriction seen from another company and from the company itself, then
    // the two ways of having none, 0 and null.
    const struct
    {
        const char *empit;
        int logada;
        bool achado;
    } casos[] = {{"2", 1, false}, {"2", 2, true}, {"0", 1, true}, {nullptr, 2, true}};
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.empit ? k.empit : "null") + " logged " + std::to_string(k.logada));
        // The null is bound with the type int, so the driver still knows what kind of value the
        // column gets; an empty QVariant would carry no type.
        db().command(u"UPDATE T_ITENS SET EMPIT = ? WHERE CDITEM = 60"_s,
                     {k.empit ? QVariant(QString::fromLatin1(k.empit).toInt()) : QVariant(QMetaType::fromType<int>())});
        ContextoDaConsulta c = contexto();
        c.empresaLogada = c.empresaPreferencial = k.logada;
        EXPECT_EQ(localizar(u"60"_s, c).item.encontrado(), k.achado);
        // The restriction has to hold on each way to the item, so the same case is tried by its
        // barcode as well as by its code.
        EXPECT_EQ(localizar(u"7890000000600"_s, c).item.encontrado(), k.achado) << "by barcode";
    }
}

TEST_P(ItemLookupTest, SaldoDisponivelMenosAsReservas)
{
    // Item 12 has 5 in company 1, of which 2 are reserved: 3. With all balances shown the total of
    // 12 less the same 2 gives 10. Once company 1's row is deleted, the total drops to 12 - 5 = 7
    // and the reservations are no longer taken off.
    EXPECT_EQ(localizar(u"12"_s).item.qtdeSol, d("3"));
    ContextoDaConsulta c = contexto();
    c.verTodosSaldos = true;
    EXPECT_EQ(localizar(u"12"_s, c).item.qtdeSol, d("10"));
    // No balance row of the logged company: nothing is taken off.
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 12 AND CDEMP = 1"_s);
    EXPECT_EQ(localizar(u"12"_s, c).item.qtdeSol, d("7"));
}

// An earlier sale to the customer, made so many days ago at preco, and the price the lookup should
// then offer.
struct CasoDoUltimoPreco
{
    const char *nome;
    int dias;
    const char *preco;
    const char *oferecido;
};

TEST_P(ItemLookupTest, UltimoPrecoDoCliente)
{
    // The list price is 10. The sale of 10 days ago is offered even below it, 8. The one of 25
    // days ago is offered only when it is higher: 12 stays 12, but 8 gives way to 10.
    const CasoDoUltimoPreco casos[] = {
        {"25 dias, acima da lista", 25, "12", "12"},
        {"25 dias, abaixo da lista", 25, "8", "10"},
        {"10 dias, abaixo da lista", 10, "8", "8"},
    };
    // Raised before each order, so the valid and the cancelled one of a pass, and those of the
    // passes after it, have numbers of their own.
    int nrven = 1000;
    for (const CasoDoUltimoPreco &k : casos) {
        SCOPED_TRACE(k.nome);
        // The order rows go before the orders they belong to. Without this clearing, the sales of
        // an earlier case would still count as the customer's last price.
        db().command(u"DELETE FROM T_ITSVEN"_s);
        db().command(u"DELETE FROM T_VENDAS"_s);
        pedidoDoCliente(++nrven, k.dias, k.preco);
        // A cancelled order does not count, however recent.
        pedidoDoCliente(++nrven, 1, "99", "C");
        ContextoDaConsulta c = contexto();
        c.ultimoPreco = true;
        c.cdcli = 50;
        EXPECT_EQ(localizar(u"12"_s, c).item.preco_iv, d(k.oferecido));
        // The customer stays set: the switch alone must bring the list price back.
        c.ultimoPreco = false;
        EXPECT_EQ(localizar(u"12"_s, c).item.preco_iv, d("10"));
    }
}

TEST_P(ItemLookupTest, ProdutoCadastradoDepoisDeUmaFalhaEAchado)
{
    // One query object on purpose, for the misses and for the lookups after the insert. An object
    // that remembered a miss would fail here, while the localizar helper, with its new object per
    // call, would hide it.
    ConsultaDeItensDoPedido consulta(db());
    EXPECT_FALSE(consulta.LocalizarItemPeloCodigo(u"77"_s, contexto()).item.encontrado());
    EXPECT_FALSE(consulta.PrecosDoItem(77, 1, agora()));
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOMIN, ATIVOSN, UNDVEN) "
                 "VALUES (77, 1, 'NOVO', 4, 3, 'S', 'UN')"_s);
    EXPECT_TRUE(consulta.LocalizarItemPeloCodigo(u"77"_s, contexto()).item.encontrado());
    const auto precos = consulta.PrecosDoItem(77, 1, agora());
    ASSERT_TRUE(precos);
    EXPECT_EQ(precos->preco, d("4"));
}

// A promotion ended yesterday is none, however high; one of another
// company neither.
TEST_P(ItemLookupTest, PromocaoDeOntemOuDeOutraEmpresaNaoConta)
{
    // Yesterday at 23:59 is less than a day ago, so a limit of 24 hours instead of the calendar
    // date would let it in. Both added prices, 20 and 30, are above 9,5 and would win as the
    // highest if they counted.
    db().command(u"INSERT INTO T_ITPROMO (CDITEM, EMPITEM, EMPROMO, PRECOPROMO, DATA_PROMO) VALUES (12, 1, 1, 20, ?), "
                 "(12, 1, 2, 30, ?)"_s,
                 {quando(QDateTime(agora().date().addDays(-1), QTime(23, 59))), quando(agora().addDays(3))});
    EXPECT_EQ(localizar(u"12"_s).item.Precopromo, d("9,5"));
}

TEST_P(ItemLookupTest, PromocaoVigenteEPrecosDoItem)
{
    // This function gives the lowest price running on the day, 9, where the lookup's Precopromo
    // shows 9,5. No promotion on the day asked is a zero, not an error.
    EXPECT_EQ(PrecoPromocionalVigente(db(), 12, 1, agora().date()), d("9"));
    EXPECT_EQ(PrecoPromocionalVigente(db(), 12, 1, agora().date().addDays(2)), Decimal());
    EXPECT_EQ(SaldoGeralDoItem(db(), 12), d("12"));
    ConsultaDeItensDoPedido consulta(db());
    const auto p = consulta.PrecosDoItem(12, 1, agora());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->precomin, d("8"));
    EXPECT_EQ(p->menorPromocao, d("9"));
}

TEST_P(ItemLookupTest, FalhaDaConsultaVaiAoLogEAoChamador)
{
    QTemporaryDir pasta;
    ConsultaDeItensDoPedido consulta(db());
    consulta.definirPastaDoLog(pasta.path());
    CamposDoLogDaConsulta campos;
    campos.empresa = 1;
    campos.usuario = u"VENDEDOR"_s;
    // The blanks are deliberate: the log is expected to show the field trimmed, as DBEdit1=12.
    campos.codigo = u" 12 "_s;
    consulta.definirCamposDoLog(campos);
    // Taking the reservations table away makes the lookup's statement fail in the engine while the
    // connection stays usable.
    db().command(u"ALTER TABLE t_itreserv RENAME TO t_itreserv_fora"_s);
    EXPECT_THROW(consulta.LocalizarItemPeloCodigo(u"12"_s, contexto()), DbError);
    // The file is named after the test clock's day, the same moment as the stamp that opens the
    // entry.
    QFile log(QDir(pasta.path()).filePath(u"Log/Consit_20240325.log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.startsWith(u"[25/03/2024 10:00:00] AbrirConsultaItensPorCodigo(12)\n"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"\nEmpresa=1\nUsuario=VENDEDOR\nDBEdit1=12\n"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"\nSQL=SELECT "_s));
    EXPECT_TRUE(texto.contains(u"\nParam[1]="_s));
    // The class of the failure by its name, and the engine's own text of it.
    EXPECT_TRUE(texto.contains(u"\nClasseExcecao=vx::DbError\n"_s)) << texto.toStdString();
    // Anchored to the end of the text: the engine's message must be the last line of the entry,
    // followed by one blank line. It has to name the missing table, in either case, since the rest
    // of the wording depends on the engine.
    static const QRegularExpression doBanco(u"\nFireDAC\\[0\\]=[^\n]*t_itreserv[^\n]*\n\n$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    EXPECT_TRUE(texto.contains(doBanco)) << texto.toStdString();
    db().command(u"ALTER TABLE t_itreserv_fora RENAME TO t_itreserv"_s);
}

// A search that fails is logged under its own stage, with the screen's
// fields the lookup carries, before it goes on to the caller.
TEST_P(ItemLookupTest, FalhaDaPesquisaVaiAoLogComSuaEtapa)
{
    QTemporaryDir pasta;
    ContextoDaConsulta c = contexto();
    // The search takes its log folder and fields from the context, whereas the code lookup above
    // is given them through its setters.
    c.pastaDoLog = pasta.path();
    c.camposDoLog.empresa = 1;
    c.camposDoLog.usuario = u"VENDEDOR"_s;
    c.camposDoLog.descricao = u" ARR "_s;
    c.camposDoLog.descricaoAnterior = u" FEIJ "_s;
    c.camposDoLog.cliente = u" 00050 "_s;
    c.camposDoLog.controleAtivo = u"DBEdit187"_s;
    PedidoDePesquisa pedido;
    pedido.regras = pedido.texto = u"ARR"_s;
    db().command(u"ALTER TABLE t_itreserv RENAME TO t_itreserv_fora"_s);
    EXPECT_THROW(PesquisaDeItensDoPedido(db()).Pagina(pedido, c), DbError);
    // The name is restored at once because the last part of the test renames the same table again.
    db().command(u"ALTER TABLE t_itreserv_fora RENAME TO t_itreserv"_s);
    QFile log(QDir(pasta.path()).filePath(u"Log/Consit_20240325.log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.startsWith(u"[25/03/2024 10:00:00] AbrirConsultaItensPorDescricao\nClasseExcecao=vx::DbError\n"_s))
        << texto.toStdString();
    // One block, so the order of the lines is checked too. DBEdit1 is empty because no code was
    // set, and the customer loses its blanks but keeps its zeros: 00050.
    EXPECT_TRUE(texto.contains(u"\nEmpresa=1\nUsuario=VENDEDOR\nDBEdit1=\nDBEdit187=ARR\nDescricaoAnterior=FEIJ\n"
                               "Cliente=00050\nControleAtivo=DBEdit187\nSQL=SELECT "_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"\nParam[1]="_s));
    EXPECT_TRUE(texto.contains(u"\nFireDAC[0]="_s));
    // Without a log folder nothing is written, and the failure still goes on.
    c.pastaDoLog.clear();
    db().command(u"ALTER TABLE t_itreserv RENAME TO t_itreserv_fora"_s);
    EXPECT_THROW(PesquisaDeItensDoPedido(db()).Pagina(pedido, c), DbError);
    db().command(u"ALTER TABLE t_itreserv_fora RENAME TO t_itreserv"_s);
}

TEST_P(ItemLookupTest, UmaIdaEVoltaPeloProxy)
{
    if (!isPostgres())
        GTEST_SKIP() << "the round trips are counted on the server's protocol";
    auto proxy = RoundTripProxy::forTestCluster();
    // The lookups run on a session opened through the proxy; the fixture's own session does not
    // pass through it and adds nothing to the count.
    auto sessao = proxy->openSession(info());
    ConsultaDeItensDoPedido consulta(*sessao);
    ContextoDaConsulta c = contexto();
    // Asking for the customer's last price widens the query, and that price too has to arrive in
    // the same single trip.
    c.ultimoPreco = true;
    c.cdcli = 50;
    // A short code, a barcode and a scale label: the ways of reading a code must not cost extra
    // queries.
    for (const char *codigo : {"12", "7891000000012", "2000123012508"}) {
        SCOPED_TRACE(codigo);
        // The counter starts over before each lookup, so opening the session and the lookup before
        // it are left out.
        proxy->reset();
        EXPECT_TRUE(consulta.LocalizarItemPeloCodigo(QString::fromLatin1(codigo), c).item.encontrado());
        EXPECT_EQ(proxy->roundTrips(), 1);
        // Again, on the statement the connection keeps prepared.
        proxy->reset();
        EXPECT_TRUE(consulta.LocalizarItemPeloCodigo(QString::fromLatin1(codigo), c).item.encontrado());
        EXPECT_EQ(proxy->roundTrips(), 1);
    }
}

// The table a plan line reads whole, or empty.
QString tabelaVarrida(const QString &linha, bool postgres)
{
    static const QRegularExpression pg(u"Seq Scan on (\\w+)"_s);
    // A SCAN that goes on to say USING walks an index and is not reported. The lookahead covers
    // the rest of the line, so a shorter match of the name cannot slip past it.
    static const QRegularExpression lite(u"^(?:SCAN) (\\w+)(?!.*USING)"_s);
    const auto m = (postgres ? pg : lite).match(linha.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST_P(ItemLookupTest, ConsultaSoPorIndices)
{
    // A catalogue large enough for the planner to prefer its indexes.
    Session &s = db();
    {
        Transaction tx(s);
        // Numbers 1 to 20000, made by the database itself in syntax both engines take. It goes
        // between the column list and the SELECT of the inserts below.
        const QString serie = u"WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 20000) "_s;
        // The codes looked up later come from n = 500: item 100500, barcode 7800000000500 and
        // factory code 9900000500.
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, BARCODEIT, COD_DO_FAB, PRECO, PRECOMIN, ATIVOSN, "
                  "CODCST) "_s +
                  serie +
                  u"SELECT 100000 + n, 1, 'PRODUTO', 'UN', CAST(7800000000000 + n AS VARCHAR(20)), "
                  "CAST(9900000000 + n AS VARCHAR(12)), 10, 8, 'S', '000' FROM g"_s);
        s.command(u"INSERT INTO T_ITPROMO (CDITEM, EMPITEM, EMPROMO, PRECOPROMO, DATA_PROMO) "_s + serie +
                  u"SELECT 100000 + n, 1, 1, 9, '2024-01-01 00:00:00' FROM g"_s);
        // The 20000 orders are spread over 500 customers, 40 each, so finding one customer's
        // orders is selective enough for an index to pay off.
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, TOTVEN_V) "_s + serie +
                  u"SELECT n, 1, n % 500, 1, 'E', '2024-03-01 00:00:00', 10 FROM g"_s);
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, ST) "_s +
                  serie + u"SELECT n, 1, 1, 100000 + n, 1, 1, 10, 'S' FROM g"_s);
        s.command(u"INSERT INTO t_itreserv (cditem, empitem, empsolic, qtde, st) "_s + serie +
                  u"SELECT 100000 + n, 1, 1, 1, 'A' FROM g"_s);
        s.command(u"INSERT INTO T_ALTPRCIT (CDITEM, EMPITEM, DATALT) "_s + serie +
                  u"SELECT 100000 + n, 1, '2024-01-01 00:00:00' FROM g"_s);
        s.command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO) "_s + serie +
                  u"SELECT 3550308, 100000 + n, 1, 11 FROM g"_s);
        tx.commit();
    }
    // Has to follow the load: with the old statistics the planner would take the tables for nearly
    // empty and could choose to scan them.
    EsquemaBase::atualizarEstatisticas(s);
    // The four codes lead to the same item by different routes: its number, its barcode, its
    // factory code and a scale label.
    for (const char *codigo : {"100500", "7800000000500", "9900000500", "2100500012508"}) {
        for (bool cidade : {false, true}) {
            SCOPED_TRACE(std::string(codigo) + (cidade ? " cidade" : " matriz"));
            ContextoDaConsulta c = contexto();
            c.ultimoPreco = true;
            c.cdcli = 7;
            if (cidade)
                c.ibgeemplog = Filial;
            // The statement is built but not run here, so that EXPLAIN can be put in front of it.
            const BatchStatement cmd =
                ComandoDaConsultaDeItens(s.dialect(), c, InterpretarCodigo(QString::fromLatin1(codigo), false, 4));
            QStringList linhas;
            if (isPostgres()) {
                // The values as literals, so the plan is the one they get.
                QString sql;
                int n = 0;
                for (const QChar ch : cmd.sql) {
                    // Each question mark takes the next value in order, so the statement must hold
                    // none inside a literal and as many values as marks.
                    if (ch != u'?') {
                        sql += ch;
                        continue;
                    }
                    const QVariant v = cmd.values.at(n++);
                    // Currency is a type of the program's own, so it is written through its
                    // invariant text, which does not depend on the locale.
                    const QString texto = v.typeId() == qMetaTypeId<Currency>() ? v.value<Currency>().toInvariantString()
                                                                                : v.toString();
                    sql += v.typeId() == QMetaType::Int ? texto : u'\'' + texto + u'\'';
                }
                QSqlQuery q = s.exec(u"EXPLAIN "_s + sql);
                while (q.next())
                    linhas << q.value(0).toString();
            } else {
                QSqlQuery q = s.exec(u"EXPLAIN QUERY PLAN "_s + cmd.sql, cmd.values);
                while (q.next())
                    linhas << q.value(3).toString();
            }
            // Without a plan the loop below would check nothing and the test would pass.
            ASSERT_FALSE(linhas.isEmpty());
            for (const QString &l : linhas) {
                const QString t = tabelaVarrida(l, isPostgres());
                // Only the big tables count: the tax tables hold a few rows.
                static const QStringList grandes{u"t_itens"_s,   u"t_saldoit"_s,  u"t_itreserv"_s, u"t_itpromo"_s,
                                                 u"t_altprcit"_s, u"t_custocid"_s, u"t_vendas"_s,   u"t_itsven"_s,
                                                 u"i"_s,          u"s"_s,          u"r"_s,          u"p"_s,
                                                 u"a"_s,          u"x"_s,          u"v"_s,          u"iv"_s};
                // The list holds aliases beside the table names because a plan may name a table
                // either way. The failure does not stop the loop, so one run reports all the scans
                // of a plan.
                if (grandes.contains(t, Qt::CaseInsensitive))
                    ADD_FAILURE() << "varre " << t.toStdString() << ":\n" << linhas.join(u'\n').toStdString();
            }
        }
    }
}

// A produced row formulated without the dialog: 2 × ARROZ (price 10,
// minimum 8, cost 6, wholesale 9, promotion 9 running today) and 3 × FEIJAO
// (price 7, minimum 6, cost 6, wholesale 0, no promotion). Minimum 16 + 18 =
// 34; price and list price 20 + 21 = 41; promotion 18 + 0 = 18 (not the
// register prices); cost 12 + 18 = 30; wholesale 18 + 0 = 18 (FEIJAO's 0 is
// not replaced by its minimum), under the row's minimum of 20; with a row
// minimum of 10 the wholesale price is 10.
TEST_P(ItemLookupTest, AStandardFormulaSumsTheRunningPromotionsAndTheWholesalePricesAsRegistered)
{
    // The register prices, 50 and 20, differ from the sums expected below, so a price left
    // unchanged would show.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, FIXAFORM) "
                 "VALUES (15, 1, 'CESTA', 50, 0, 20, 6, 'N', 'S', 3, '000', 'UN', 1, 2, 'N')"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, "
                 "CDEMP) VALUES (15, 1, 'UN', 12, 2, 'UN', 1, 'CESTA', 2), (15, 1, 'UN', 14, 3, 'UN', 1, 'CESTA', 2)"_s);
    // The row's minimum works as a ceiling on the wholesale sum of 18: the lower of 18 and 20 is
    // 18, the lower of 18 and 10 is 10.
    for (const auto &[minimoDaLinha, atacado] : {std::pair{"20", "18"}, std::pair{"10", "10"}}) {
        SCOPED_TRACE(minimoDaLinha);
        // A new order for each pass; the raw materials are added to it, and two are expected each
        // time.
        PedidoEmDigitacao pedido;
        ItemDoPedido linha;
        linha.item = 1;
        linha.cditem_iv = 15;
        linha.deitem_iv = u"CESTA"_s;
        linha.RecPrcForm = u"S"_s;
        linha.Precomin = d(minimoDaLinha);
        // The row is passed by reference and priced in place; the raw materials go into the order.
        salvarItemComposto(db(), pedido, linha, 1, agora().date());
        EXPECT_EQ(linha.itprodSN, u"S"_s);
        EXPECT_EQ(pedido.materiasPrimas().size(), 2);
        for (const MateriaPrimaDaLinha &m : pedido.materiasPrimas())
            EXPECT_EQ(m.cdemp, 1) << "the company passed, not the one the formula was entered in";
        EXPECT_EQ(linha.precmin_iv, d("34"));
        EXPECT_EQ(linha.precpra_iv, d("41"));
        EXPECT_EQ(linha.precven_iv, d("41"));
        EXPECT_EQ(linha.precopromo, d("18"));
        EXPECT_EQ(linha.custo_iv, d("30"));
        EXPECT_EQ(linha.precoatac, d(atacado));
    }
}

// A produced row whose standard formula has no row for its description
// ends with itprodSN "N", no raw materials and its prices as they were,
// even when its prices follow the formula; a formula row whose raw material
// left the register is skipped and the others still add up (2 × ARROZ: 20).
TEST_P(ItemLookupTest, AStandardFormulaWithoutRowsKeepsThePricesAndSkipsARemovedRawMaterial)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, FIXAFORM) "
                 "VALUES (16, 1, 'KIT', 50, 0, 20, 6, 'N', 'S', 3, '000', 'UN', 1, 2, 'N')"_s);
    // Raw material 12 is in the register, 999 is not.
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, "
                 "CDEMP) VALUES (16, 1, 'UN', 12, 2, 'UN', 1, 'KIT', 1), (16, 1, 'UN', 999, 3, 'UN', 1, 'KIT', 1)"_s);
    const auto linhaDoKit = [](const QString &descricao) {
        ItemDoPedido l;
        l.item = 1;
        l.cditem_iv = 16;
        l.deitem_iv = descricao;
        l.RecPrcForm = u"S"_s;
        // High enough not to matter: the sums of this test stay far below it.
        l.Precomin = d("100");
        l.precpra_iv = l.precven_iv = d("50");
        l.precmin_iv = d("20");
        return l;
    };
    {
        PedidoEmDigitacao pedido;
        // The formula rows are stored under KIT, so this description matches none of them although
        // the item code is the same.
        ItemDoPedido linha = linhaDoKit(u"KIT GRANDE"_s);
        salvarItemComposto(db(), pedido, linha, 1, agora().date());
        EXPECT_EQ(linha.itprodSN, u"N"_s);
        EXPECT_TRUE(pedido.materiasPrimas().isEmpty());
        EXPECT_EQ(linha.precpra_iv, d("50"));
        EXPECT_EQ(linha.precven_iv, d("50"));
        EXPECT_EQ(linha.precmin_iv, d("20"));
    }
    PedidoEmDigitacao pedido;
    ItemDoPedido linha = linhaDoKit(u"KIT"_s);
    salvarItemComposto(db(), pedido, linha, 1, agora().date());
    EXPECT_EQ(linha.itprodSN, u"S"_s);
    ASSERT_EQ(pedido.materiasPrimas().size(), 1) << "the removed raw material is skipped";
    EXPECT_EQ(pedido.materiasPrimas().first().cditem, 12);
    // ARROZ alone is left: 2 × 10 = 20, and its minimum below 2 × 8 = 16. Nothing of the 50 and 20
    // the row started with remains.
    EXPECT_EQ(linha.precpra_iv, d("20"));
    EXPECT_EQ(linha.precmin_iv, d("16"));
}

VX_DB_TEST_SUITE(ItemLookupTest);
// The derived fixture needs a line of its own: parameterized tests run only for the fixture they
// are instantiated for, not through its base class.
VX_DB_TEST_SUITE(ColunasDaConsultaTest);

} // namespace
} // namespace vx::test
