#include "sales/orders/conclusion/MontagemDoPedido.h"
#include "sales/orders/entry/RegrasDePrecoDoPedido.h"
#include "sales/orders/recording/RestauracaoDoPedido.h"

#include "tests/sales/orders/recording/PedidoParaGravarDeTeste.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::sales::pedidos;
using namespace Qt::StringLiterals;

namespace {

// Three rows of products 101, 102 and 103 (the fixture's "PRODUTO 0" to
// "PRODUTO 2", list price 2,00) charged at 2,50, the third composite with
// two raw materials, written to screen 1's work files.
class RestoreTest : public test::ProxiedSaleTest
{
protected:
    void SetUp() override
    {
        ProxiedSaleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QList<CamposDaLinha> itens =
            tresLinhas({{QStringLiteral("qtdeSol_iv"), test::dinheiro("2.5").toVariant()},
                        {QStringLiteral("precpra_iv"), test::dinheiro("2.5").toVariant()},
                        {QStringLiteral("precven_iv"), test::dinheiro("2").toVariant()},
                        {QStringLiteral("qtdemb"), test::dinheiro("6").toVariant()}});
        m_arquivos.gravaTxt(itens, {materiaPrima(118, "2", "2", 3), materiaPrima(119, "2", "2", 3)});
    }

    // Rows of products 101, 102 and 103, numbered 1 to 3, with `comum`.
    static QList<CamposDaLinha> tresLinhas(const CamposDaLinha &comum)
    {
        QList<CamposDaLinha> itens;
        for (int k = 0; k < 3; ++k) {
            CamposDaLinha l = comum;
            l.insert(QStringLiteral("cdemp_iv"), 1);
            l.insert(QStringLiteral("cditem_iv"), 101 + k);
            l.insert(QStringLiteral("deitem_iv"), QStringLiteral("PRODUTO %1").arg(k));
            l.insert(QStringLiteral("item"), k + 1);
            itens << l;
        }
        return itens;
    }
    // A row typed on the screen: product `cditem` of company 1 ("PRODUTO
    // n" of the fixture) sold from store `cdemp`, `qtde` units.
    static ItemDoPedido &novaLinha(PedidoEmDigitacao &pedido, int cdemp, int cditem, const char *qtde)
    {
        ItemDoPedido &i = pedido.novoItem();
        i.cdemp_iv = cdemp;
        i.cditem_iv = cditem;
        i.empitem = 1;
        i.deitem_iv = QStringLiteral("PRODUTO %1").arg(cditem - 101);
        i.qtdeSol_iv = DeMoeda(test::dinheiro(qtde));
        return i;
    }
    // A row of "PRODUTO 0", sold by the kilo at `preco` (when given), typed
    // in `unidade` by `fator`: its prices and stock then go by the factor.
    static ItemDoPedido &linhaNaUnidade(PedidoEmDigitacao &pedido, const char *unidade, const char *fator,
                                        const char *qtde, const char *preco = nullptr)
    {
        ItemDoPedido &i = novaLinha(pedido, 1, 101, qtde);
        i.unditem_iv = u"KG"_s;
        if (preco)
            i.precpra_iv = i.precpra_ivoriginal = DeMoeda(test::dinheiro(preco));
        if (QByteArray(unidade) != "KG")
            AplicarFatorDeUnidade(i, DeMoeda(test::dinheiro(fator)), QString::fromLatin1(unidade), u"KG"_s,
                                  QString::fromLatin1(fator));
        return i;
    }
    static std::string quatroCasas(Decimal d) { return ParaMoeda(d).toString(4).toStdString(); }
    static std::string quatroCasas(const char *d) { return test::dinheiro(d).toString(4).toStdString(); }
    // The order's rows written as the screen writes them and brought back.
    PedidoEmDigitacao gravadoEDeVolta(const PedidoEmDigitacao &pedido)
    {
        CachesDaTela caches;
        const LinhasDeTrabalhoDoPedido linhas =
            LinhasDosArquivosDeTrabalho(db(), caches, pedido, QDate::currentDate());
        m_arquivos.gravaTxt(linhas.itens, linhas.formulas);
        return restaurado();
    }
    // A raw material `mp` of row `item`, from company 1.
    static CamposDaLinha materiaPrima(int mp, const char *qtde, const char *preco, int item)
    {
        return {{QStringLiteral("cdemp"), 1},
                {QStringLiteral("cditem"), mp},
                {QStringLiteral("deitem"), QStringLiteral("PRODUTO %1").arg(mp - 101)},
                {QStringLiteral("qtde"), test::dinheiro(qtde).toVariant()},
                {QStringLiteral("preco"), test::dinheiro(preco).toVariant()},
                {QStringLiteral("item"), item}};
    }

    // Bytes written over a line of a work file, its positions counted from 1.
    static void estragar(const QString &caminho, int linha, int posicao, const QByteArray &bytes)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> linhas = f.readAll().split('\n');
        f.close();
        ASSERT_LT(linha, linhas.size());
        linhas[linha].replace(posicao - 1, bytes.size(), bytes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join('\n'));
    }
    // The three rows, one unit each at 2,50, the middle one composite with
    // raw materials 118 and 119.
    void gravarComALinhaDoMeioComposta()
    {
        m_arquivos.gravaTxt(tresLinhas({{QStringLiteral("qtdeSol_iv"), money("1").toVariant()},
                                        {QStringLiteral("precpra_iv"), money("2.5").toVariant()}}),
                            {materiaPrima(118, "2", "2", 2), materiaPrima(119, "2", "2", 2)});
    }
    // The restore runs through, the products of the rows that come back are
    // `restantes`, with no raw material, and `mensagens` are told.
    void conferirRestantes(const QList<int> &restantes, const QStringList &mensagens)
    {
        const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
        EXPECT_FALSE(r.interrompido);
        EXPECT_TRUE(r.erro.isEmpty());
        EXPECT_EQ(r.mensagens.join(u" | "_s).toStdString(), mensagens.join(u" | "_s).toStdString());
        PedidoEmDigitacao pedido;
        RestaurarNoPedido(r, pedido);
        QList<int> voltaram;
        for (const ItemDoPedido &i : pedido.itens())
            voltaram << i.cditem_iv;
        EXPECT_EQ(voltaram, restantes);
        EXPECT_TRUE(pedido.materiasPrimas().isEmpty());
    }

    // The work files brought back whole into an order on the screen.
    PedidoEmDigitacao restaurado()
    {
        const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
        EXPECT_FALSE(r.interrompido);
        EXPECT_TRUE(r.erro.isEmpty());
        EXPECT_TRUE(r.mensagens.isEmpty());
        PedidoEmDigitacao pedido;
        RestaurarNoPedido(r, pedido);
        return pedido;
    }

    QTemporaryDir m_pasta;
    ArquivosDoPedido m_arquivos{1, m_pasta.path()};
};

TEST_P(RestoreTest, TodaysPricesAndBalancesComeBackWithThePriceCharged)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3, PRECOMIN = 2.2, PRECOATAC = 2.8 WHERE CDITEM = 101"));
    const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
    EXPECT_FALSE(r.interrompido);
    EXPECT_TRUE(r.erro.isEmpty());
    ASSERT_EQ(r.itens.size(), 3);
    const CamposDaLinha &a = r.itens.at(0);
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precven_iv"))), money("3"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precmin_iv"))), money("2.2"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precoatac"))), money("2.2")) << "never above the minimum";
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("precpra_iv"))), money("2.5"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("qtdeSol_iv"))), money("2.5"));
    EXPECT_EQ(Currency::fromVariant(a.value(QStringLiteral("saldolocal"))), money("1000"));
    EXPECT_EQ(r.itens.at(2).value(QStringLiteral("registro")).toInt(), 3);
    ASSERT_EQ(r.formulas.size(), 2);
    EXPECT_EQ(r.formulas.at(1).value(QStringLiteral("cditem")).toInt(), 119);
}

TEST_P(RestoreTest, AProductWhoseDescriptionChangedStopsTheRestoreAtItsLine)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET DEITEM = 'OUTRO NOME' WHERE CDITEM = 102"));
    const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
    EXPECT_TRUE(r.interrompido);
    ASSERT_EQ(r.itens.size(), 1);
    EXPECT_EQ(r.itens.at(0).value(QStringLiteral("cditem_iv")).toInt(), 101);
    EXPECT_TRUE(r.formulas.isEmpty());
}

// The restore that stops at a product whose description changed reads no
// further line: a product code that is not a number on a later line is not
// told of, while one before the stop still is.
TEST_P(RestoreTest, ALaterUnreadableProductCodeIsNotToldOfWhenTheRestoreStoppedBefore)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET DEITEM = 'OUTRO NOME' WHERE CDITEM = 102"));
    const struct
    {
        int linha; // the line whose product code holds letters, from 0
        bool interrompido;
        int restaurados;
        bool erro;
    } casos[] = {{2, true, 1, false}, {1, false, 1, true}, {0, false, 0, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.linha);
        m_arquivos.gravaTxt(tresLinhas({{QStringLiteral("qtdeSol_iv"), money("1").toVariant()},
                                        {QStringLiteral("precpra_iv"), money("2.5").toVariant()}}),
                            {materiaPrima(118, "2", "2", 3)});
        estragar(m_arquivos.caminhoDosItens(), caso.linha, 67, "ABCDEF");
        if (HasFatalFailure())
            return;
        const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
        EXPECT_EQ(r.interrompido, caso.interrompido);
        EXPECT_EQ(r.itens.size(), caso.restaurados);
        EXPECT_EQ(!r.erro.isEmpty(), caso.erro) << r.erro.toStdString();
        EXPECT_TRUE(r.formulas.isEmpty());
    }
}

// A product whose register description holds what the file cannot keep as
// it is (a character outside the code page, a line break, a tab) is still
// the product of its line: the row and the rows after it come back, with
// the register's description, and so do the raw materials.
TEST_P(RestoreTest, AProductWhoseDescriptionTheFileCannotHoldComesBack)
{
    const QString descricoes[] = {
        u"RESISTOR 10\u03a9"_s,
        u"CAIXA "_s + QString::fromUcs4(U"\U0001F4E6") + u" GRANDE"_s,
        u"CABO 2,5MM\u00b2\nAZUL"_s,
        u"TINTA\tBRANCA"_s,
    };
    for (const QString &descricao : descricoes) {
        SCOPED_TRACE(descricao.toStdString());
        db().exec(QStringLiteral("UPDATE T_ITENS SET DEITEM = ? WHERE CDITEM = 102"), {descricao});
        QList<CamposDaLinha> itens = tresLinhas({{QStringLiteral("qtdeSol_iv"), money("1").toVariant()},
                                                 {QStringLiteral("precpra_iv"), money("2.5").toVariant()}});
        itens[1].insert(QStringLiteral("deitem_iv"), descricao);
        m_arquivos.gravaTxt(itens, {materiaPrima(118, "2", "2", 3), materiaPrima(119, "2", "2", 3)});

        const PedidoEmDigitacao pedido = restaurado();
        ASSERT_EQ(pedido.quantidade(), 3);
        EXPECT_EQ(pedido.item(1).cditem_iv, 102);
        EXPECT_EQ(pedido.item(1).deitem_iv, descricao);
        EXPECT_EQ(pedido.item(2).cditem_iv, 103);
        EXPECT_EQ(pedido.materiasPrimasDoItem(pedido.item(2).item).size(), 2);
    }
}

TEST_P(RestoreTest, AnUnreadableFormulaLineRemovesItsItemRow)
{
    QFile f(m_arquivos.caminhoDaFormula());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    bytes.replace(209, 9, "XXXXXXXXX"); // the first line's quantity
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    const PedidoRestaurado r = RestaurarPedido(db(), m_arquivos);
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_EQ(r.mensagens.first(), QStringLiteral("Houve um problema ao importar a fórmula do item: \r103-PRODUTO 2"));
    ASSERT_EQ(r.itens.size(), 2);
    EXPECT_EQ(r.formulas.size(), 1);
}

// An unreadable raw material whose item number names a row that did not
// come back (its own line could not be read, or its link could not) takes
// no other row out: the sound rows stay and nothing is told of a row that
// is not there. One whose row came back takes that row out, once.
TEST_P(RestoreTest, AnUnreadableRawMaterialOfARowNotRestoredTakesNoOtherRowOut)
{
    const struct
    {
        const char *caso;
        int posicaoNoItem; // what is spoilt in the composite row's line; 0: nothing
        int materiasPrimasIlegiveis;
        QList<int> restantes;
        QStringList mensagens;
    } casos[] = {
        {"its row restored, one unreadable", 0, 1, {101, 103}, {u"Houve um problema ao importar a fórmula do item: \r102-PRODUTO 1"_s}},
        {"its row restored, both unreadable", 0, 2, {101, 103}, {u"Houve um problema ao importar a fórmula do item: \r102-PRODUTO 1"_s}},
        {"its row's quantity unreadable, one", 210, 1, {101, 103}, {}},
        {"its row's quantity unreadable, both", 210, 2, {101, 103}, {}},
        {"its row's link unreadable", 494, 2, {101, 102, 103}, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        gravarComALinhaDoMeioComposta();
        if (caso.posicaoNoItem > 0)
            estragar(m_arquivos.caminhoDosItens(), 1, caso.posicaoNoItem, "XXXXX");
        for (int k = 0; k < caso.materiasPrimasIlegiveis; ++k)
            estragar(m_arquivos.caminhoDaFormula(), k, 210, "XXXXXXXXX");
        if (HasFatalFailure())
            return;

        conferirRestantes(caso.restantes, caso.mensagens);
    }
}

// Every way an unreadable raw material can meet its row: the composite
// row's own line read, left out for a bad figure or read without its link,
// against the raw material's item number naming that row, naming another
// restored row, naming none or unreadable itself. A number read names the
// row that carries it; an unreadable one stands for the row that was last
// when the rows came back, and only for it: once that row is out, no other
// row goes in its place.
TEST_P(RestoreTest, EachWayAnUnreadableRawMaterialMeetsItsRow)
{
    const QString problema = u"Houve um problema ao importar a fórmula do item: \r"_s;
    const QString p1 = problema + u"102-PRODUTO 1"_s;
    const QString p2 = problema + u"103-PRODUTO 2"_s;
    const struct
    {
        const char *caso;
        int posicaoNoItem; // what is spoilt in the composite row's line; 0: nothing
        const char *numero; // what the raw materials' item number reads
        QList<int> restantes;
        QStringList mensagens;
        const char *segundo = nullptr; // what the second one reads, when not the same
    } casos[] = {
        {"row read, its own number", 0, "00002", {101, 103}, {p1}},
        {"row read, another row's number", 0, "00003", {101, 102}, {p2}},
        {"row read, a number of none", 0, "00009", {101, 102, 103}, {}},
        {"row read, number unreadable", 0, "XXXXX", {101, 102}, {p2}},
        {"row left out, its own number", 210, "00002", {101, 103}, {}},
        {"row left out, another row's number", 210, "00003", {101}, {p2}},
        {"row left out, a number of none", 210, "00009", {101, 103}, {}},
        {"row left out, number unreadable", 210, "XXXXX", {101}, {p2}},
        {"row without its link, its own number", 494, "00002", {101, 102, 103}, {}},
        {"row without its link, another row's number", 494, "00003", {101, 102}, {p2}},
        {"row without its link, a number of none", 494, "00009", {101, 102, 103}, {}},
        {"row without its link, number unreadable", 494, "XXXXX", {101, 102}, {p2}},
        {"row read, unreadable then the last row's", 0, "XXXXX", {101, 102}, {p2}, "00003"},
        {"row read, the last row's then unreadable", 0, "00003", {101, 102}, {p2}, "XXXXX"},
        {"row read, its own then unreadable", 0, "00002", {101}, {p1, p2}, "XXXXX"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        gravarComALinhaDoMeioComposta();
        if (caso.posicaoNoItem > 0)
            estragar(m_arquivos.caminhoDosItens(), 1, caso.posicaoNoItem, "XXXXX");
        // Both raw materials of the composite row unreadable.
        for (int k = 0; k < 2; ++k) {
            estragar(m_arquivos.caminhoDaFormula(), k, 210, "XXXXXXXXX");
            estragar(m_arquivos.caminhoDaFormula(), k, 447, k == 1 && caso.segundo ? caso.segundo : caso.numero);
        }
        if (HasFatalFailure())
            return;

        conferirRestantes(caso.restantes, caso.mensagens);
    }
}

// A restored row of a service knows it is one, from today's register: the
// rows beside it do not.
TEST_P(RestoreTest, ARestoredServiceRowKnowsItIsAService)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET SERVICOSN = 'N' WHERE CDITEM IN (101, 103)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET SERVICOSN = 'S' WHERE CDITEM = 102"));
    const PedidoEmDigitacao pedido = restaurado();
    ASSERT_EQ(pedido.quantidade(), 3);
    EXPECT_FALSE(pedido.item(0).servico);
    EXPECT_TRUE(pedido.item(1).servico);
    EXPECT_FALSE(pedido.item(2).servico);
}

// A composite row whose price follows its formula was charged the sums
// over its raw materials: those come back, where a row whose price is the
// register's (or a composite one without raw materials) takes today's.
TEST_P(RestoreTest, ARowPricedByItsFormulaKeepsTheFormulasPrices)
{
    const QList<CamposDaLinha> itens = tresLinhas({{QStringLiteral("qtdeSol_iv"), test::dinheiro("1").toVariant()},
                                                   {QStringLiteral("precpra_iv"), test::dinheiro("8.4").toVariant()},
                                                   {QStringLiteral("precven_iv"), test::dinheiro("8").toVariant()},
                                                   {QStringLiteral("precmin_iv"), test::dinheiro("7.6").toVariant()},
                                                   {QStringLiteral("precoatac"), test::dinheiro("7.2").toVariant()},
                                                   {QStringLiteral("itprodSN"), QStringLiteral("S")}});
    m_arquivos.gravaTxt(itens, {materiaPrima(118, "2", "4.2", 2), materiaPrima(119, "2", "4.2", 2),
                                materiaPrima(118, "1", "8.4", 3)});
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3, PRECOMIN = 2.2, PRECOATAC = 2.8, ITPRODSN = 'S', "
                                "RECPRCFORM = 'S' WHERE CDITEM IN (101, 102)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3, PRECOMIN = 2.2, PRECOATAC = 2.8, ITPRODSN = 'S', "
                                "RECPRCFORM = 'N' WHERE CDITEM = 103"));
    const PedidoEmDigitacao pedido = restaurado();
    ASSERT_EQ(pedido.quantidade(), 3);
    struct Caso
    {
        const char *nome;
        const char *lista, *minimo, *atacado;
    };
    const Caso casos[] = {
        {"composite, priced by the formula, without raw materials: today's register", "3", "2.2", "2.2"},
        {"priced by its two raw materials: the formula's", "8", "7.6", "7.2"},
        {"composite, priced by the register: today's register", "3", "2.2", "2.2"},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(casos[k].nome);
        const ItemDoPedido &i = pedido.item(k);
        EXPECT_EQ(i.precven_iv, DeMoeda(money(casos[k].lista)));
        EXPECT_EQ(i.precmin_iv, DeMoeda(money(casos[k].minimo)));
        EXPECT_EQ(i.precoatac, DeMoeda(money(casos[k].atacado)));
        EXPECT_EQ(i.Precomin, DeMoeda(money("2.2"))) << "the registered minimum is today's";
        EXPECT_EQ(i.precpra_iv, DeMoeda(money("8.4"))) << "the price charged stays";
    }
    ASSERT_EQ(pedido.materiasPrimas().size(), 3);
    EXPECT_EQ(pedido.materiasPrimas().at(0).item, pedido.item(1).item);
}

// A row priced by its formula takes its list, minimum and wholesale prices
// back from its line: one beyond the place's five digits comes back whole,
// not as 99.999,99, and one the line holds no number for is today's
// register's (a wholesale price no higher than the minimum), not nothing. A
// row priced by the register takes today's whatever its line holds.
TEST_P(RestoreTest, ARowPricedByItsFormulaKeepsPricesTooWideForTheirPlaces)
{
    const struct
    {
        const char *caso;
        const char *lista, *minimo, *atacado;
        int estragado; // a place of the composite row's line made unreadable; 0: none
        const char *listaLida, *minimoLido, *atacadoLido;
    } casos[] = {
        {"all three too wide", "123456.78", "111111.11", "100000.01", 0, "123456.78", "111111.11", "100000.01"},
        {"the list price far too wide", "12345678.9", "8", "7.2", 0, "12345678.9", "8", "7.2"},
        {"the list price unreadable", "8", "7.6", "7.2", 40, "3", "7.6", "7.2"},
        {"the minimum unreadable", "8", "7.6", "7.2", 49, "8", "2.2", "7.2"},
        {"the wholesale price unreadable", "8", "7.6", "7.2", 58, "8", "7.6", "2.2"},
    };
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3, PRECOMIN = 2.2, PRECOATAC = 2.8, ITPRODSN = 'S', "
                                "RECPRCFORM = 'S' WHERE CDITEM IN (101, 102)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 3, PRECOMIN = 2.2, PRECOATAC = 2.8, ITPRODSN = 'S', "
                                "RECPRCFORM = 'N' WHERE CDITEM = 103"));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QList<CamposDaLinha> itens =
            tresLinhas({{QStringLiteral("qtdeSol_iv"), test::dinheiro("1").toVariant()},
                        {QStringLiteral("precpra_iv"), test::dinheiro(caso.lista).toVariant()},
                        {QStringLiteral("precven_iv"), test::dinheiro(caso.lista).toVariant()},
                        {QStringLiteral("precmin_iv"), test::dinheiro(caso.minimo).toVariant()},
                        {QStringLiteral("precoatac"), test::dinheiro(caso.atacado).toVariant()},
                        {QStringLiteral("itprodSN"), QStringLiteral("S")}});
        // Rows 2 (priced by its formula) and 3 (priced by the register) composite.
        m_arquivos.gravaTxt(itens, {materiaPrima(118, "2", "4.2", 2), materiaPrima(119, "2", "4.2", 2),
                                    materiaPrima(118, "1", "8.4", 3)});
        if (caso.estragado > 0)
            estragar(m_arquivos.caminhoDosItens(), 1, caso.estragado, "ABCDEFGH");
        if (HasFatalFailure())
            return;
        const PedidoEmDigitacao pedido = restaurado();
        ASSERT_EQ(pedido.quantidade(), 3);
        const ItemDoPedido &formula = pedido.item(1);
        EXPECT_EQ(formula.precven_iv, DeMoeda(money(caso.listaLida)));
        EXPECT_EQ(formula.precmin_iv, DeMoeda(money(caso.minimoLido)));
        EXPECT_EQ(formula.precoatac, DeMoeda(money(caso.atacadoLido)));
        EXPECT_EQ(formula.precpra_iv, DeMoeda(money(caso.lista))) << "the price charged stays";
        EXPECT_EQ(pedido.materiasPrimasDoItem(formula.item).size(), 2);
        const ItemDoPedido &registro = pedido.item(2);
        EXPECT_EQ(registro.precven_iv, DeMoeda(money("3")));
        EXPECT_EQ(registro.precmin_iv, DeMoeda(money("2.2")));
        EXPECT_EQ(registro.precoatac, DeMoeda(money("2.2")));
    }
}

// The work files as the order screen writes them from its typed order:
// each row's line takes its product's factory code and its stock company's
// postal code and number from the registers, blank flags as "S" (negative
// stock) and "N", the serial cut to 50 characters and the increment as the
// price charged less the list price; each raw material's line takes its
// product row, group, CST, fiscal classification, balances and promotion,
// and a raw material gone from the register has no line.
TEST_P(RestoreTest, TheScreensLinesCarryTheRegistersFigures)
{
    db().command(QStringLiteral("DELETE FROM T_EMP WHERE CDEMP IN (1, 2)"));
    db().command(QStringLiteral("INSERT INTO T_EMP (CDEMP, FANTEMP, CEPEMP, NUMEMP) VALUES (1, 'MATRIZ', '01001000', '123'), "
                                "(2, 'FILIAL', '20040002', '45')"));
    db().command(QStringLiteral("INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA) VALUES (7, 'FIXACAO', 2.5, 1.25)"));
    db().command(QStringLiteral("INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L) VALUES ('000', 'TRIBUTADA', 'N', 18), "
                                "('020', 'REDUZIDA', 'S', 7)"));
    db().command(QStringLiteral("INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS) VALUES ('NCM1', 'PORCAS', 33.33)"));
    db().command(QStringLiteral("UPDATE T_ITENS SET COD_DO_FAB = 'PX-14' WHERE CDITEM = 101"));
    db().command(QStringLiteral("UPDATE T_ITENS SET QTEMBITEM = 6, CDGRUIT = 7, PRECOMIN = 1.5, PRECOATAC = 1.8, "
                                "COD_DO_FAB = 'PC-14', MRCITEM = 'GERAL', UNDVEN = 'CX', CODCST = '020', ITPRODSN = 'N', "
                                "VALCMP = 1.1, CUSTO = 1.2, OBSITEM = '', CLASFIS = 'NCM1' WHERE CDITEM = 118"));
    db().command(QStringLiteral("UPDATE T_ITENS SET CODCST = '', ITPRODSN = 'S', OBSITEM = 'X', CLASFIS = '', "
                                "CDGRUIT = 0 WHERE CDITEM = 119"));
    db().command(QStringLiteral("DELETE FROM T_SALDOIT WHERE CDITEM IN (118, 119)"));
    db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO) VALUES (118, 1, 1, 1000), "
                                "(118, 2, 1, 40), (119, 1, 1, -3)"));
    db().command(QStringLiteral("INSERT INTO T_ITPROMO (CDITEM, EMPITEM, EMPROMO, PRECO, PRECOPROMO, DATA_PROMO) "
                                "VALUES (118, 1, 1, 1.7, 1.7, ?)"),
                 {QDateTime(QDate::currentDate().addDays(3), QTime(0, 0))});

    PedidoEmDigitacao pedido;
    ItemDoPedido &a = novaLinha(pedido, 1, 101, "3");
    a.precven_iv = DeMoeda(money("2"));
    a.precpra_iv = DeMoeda(money("2.5"));
    a.precopig = DeMoeda(money("0.3"));
    a.NumSerie = QStringLiteral("  ") + QString(48, u'A') + QStringLiteral("BCDEFGHIJK  ");
    ItemDoPedido &b = novaLinha(pedido, 2, 103, "1");
    b.precven_iv = b.precpra_iv = DeMoeda(money("6"));
    b.Status_iv = QStringLiteral("N");
    b.itprodSN = b.MatPrima = b.pagimp = b.FixaForm = QStringLiteral("S");
    pedido.materiasPrimas() << MateriaPrimaDaLinha{2, 118, QStringLiteral("PORCA"), DeMoeda(money("2")), DeMoeda(money("2.4")), b.item}
                            << MateriaPrimaDaLinha{2, 999, QStringLiteral("SUMIU"), DeMoeda(money("1")), DeMoeda(money("1")), b.item}
                            << MateriaPrimaDaLinha{1, 119, QStringLiteral("ARRUELA"), DeMoeda(money("1")), DeMoeda(money("0.75")), b.item};
    CachesDaTela caches;
    const LinhasDeTrabalhoDoPedido linhas = LinhasDosArquivosDeTrabalho(db(), caches, pedido, QDate::currentDate());
    m_arquivos.gravaTxt(linhas.itens, linhas.formulas);
    const ArquivosDoPedido::Lidos lidos = m_arquivos.lertxt();
    ASSERT_EQ(lidos.itens.size(), 2);
    ASSERT_EQ(lidos.formulas.size(), 2) << "the raw material gone from the register is left out";

    using Campos = QList<QPair<const char *, QString>>;
    const auto conferir = [](const CamposDaLinha &lido, const Campos &esperados) {
        for (const auto &[nome, valor] : esperados) {
            SCOPED_TRACE(nome);
            const QVariant v = lido.value(QString::fromLatin1(nome));
            bool numero = false;
            for (const QList<CampoFixo> *campos : {&ArquivosDoPedido::CamposDoItem(), &ArquivosDoPedido::CamposDaFormula()})
                for (const CampoFixo &c : *campos)
                    if (qstrcmp(c.nome, nome) == 0)
                        numero = c.tipo == CampoFixo::Tipo::Numero;
            EXPECT_EQ(numero ? Currency::fromVariant(v).toString(4) : v.toString(),
                      numero ? money(valor.toLatin1().constData()).toString(4) : valor);
        }
    };
    {
        SCOPED_TRACE("row 1");
        conferir(lidos.itens.at(0), {{"cod_do_fab", u"PX-14"_s}, {"_cepemp", u"01001000"_s}, {"_numemp", u"123"_s},
                                     {"Status_iv", u"S"_s}, {"itprodSN", u"N"_s}, {"MatPrima", u"N"_s},
                                     {"pagimp", u"N"_s}, {"FixaForm", u"N"_s},
                                     {"NumSerie", QString(48, u'A') + u"BC"_s}, {"precopig", u"0.5"_s}});
    }
    {
        SCOPED_TRACE("row 2");
        conferir(lidos.itens.at(1), {{"cod_do_fab", QString()}, {"_cepemp", u"20040002"_s}, {"_numemp", u"45"_s},
                                     {"Status_iv", u"N"_s}, {"itprodSN", u"S"_s}, {"MatPrima", u"S"_s},
                                     {"pagimp", u"S"_s}, {"FixaForm", u"S"_s}, {"precopig", u"0"_s}});
    }
    {
        SCOPED_TRACE("raw material 118");
        conferir(lidos.formulas.at(0),
                 {{"cdemp", u"2"_s}, {"QTEMBITEM", u"6"_s}, {"PERCCOMGRU", u"2.5"_s}, {"COMLINHA", u"1.25"_s},
                  {"CDGRUIT", u"7"_s}, {"preco", u"2.4"_s}, {"PRECOMIN", u"1.5"_s}, {"PRECOATAC", u"1.8"_s},
                  {"cditem", u"118"_s}, {"deitem", u"PRODUTO 17"_s}, {"COD_DO_FAB", u"PC-14"_s},
                  {"MRCITEM", u"GERAL"_s}, {"UNDVEN", u"CX"_s}, {"saldoTotal", u"1040"_s}, {"saldoLocal", u"40"_s},
                  {"qtde", u"2"_s}, {"codigoDoFabricante", u"PC-14"_s}, {"composto", u"S"_s},
                  {"precoDaLinha", u"2.4"_s}, {"qtdeDaLinha", u"2"_s}, {"CODCST", u"020"_s}, {"CDEMPMP", u"1"_s},
                  {"diferencaDePreco", u"0.4"_s}, {"precoPromocional", u"1.7"_s}, {"ICMS_L", u"7"_s},
                  {"REST_ICMS", u"33.33"_s}, {"ITPRODSN", u"N"_s}, {"materiaPrima", u"N"_s}, {"PAGIMP", u"S"_s},
                  {"VALCMP", u"1.1"_s}, {"CUSTO", u"1.2"_s}, {"descricao", u"PRODUTO 17"_s}, {"OBSITEM", u"N"_s},
                  {"item", u"2"_s}});
    }
    {
        SCOPED_TRACE("raw material 119");
        conferir(lidos.formulas.at(1),
                 {{"cdemp", u"1"_s}, {"PERCCOMGRU", u"0"_s}, {"COMLINHA", u"0"_s}, {"CDGRUIT", u"0"_s},
                  {"preco", u"0.75"_s}, {"cditem", u"119"_s}, {"deitem", u"PRODUTO 18"_s}, {"saldoTotal", u"0"_s},
                  {"saldoLocal", u"0"_s}, {"CODCST", QString()}, {"diferencaDePreco", u"-1.25"_s},
                  {"precoPromocional", u"0"_s}, {"ICMS_L", u"0"_s}, {"REST_ICMS", u"0"_s}, {"ITPRODSN", u"S"_s},
                  {"PAGIMP", u"N"_s}, {"OBSITEM", u"X"_s}, {"item", u"2"_s}});
    }

    // The order comes back from them: both rows, and the raw materials the
    // register still has, linked to the composite row.
    const PedidoEmDigitacao de_volta = restaurado();
    ASSERT_EQ(de_volta.quantidade(), 2);
    const QList<MateriaPrimaDaLinha> mps = de_volta.materiasPrimasDoItem(de_volta.item(1).item);
    ASSERT_EQ(mps.size(), 2);
    EXPECT_EQ(mps.at(0).cditem, 118);
    EXPECT_EQ(ParaMoeda(mps.at(0).preco), money("2.4"));
    EXPECT_EQ(mps.at(1).cditem, 119);
}

// A product sold beyond its stock has a negative balance: the screen's line
// carries it as 0, as the positions of the balances in the item line say,
// and one in stock as it stands.
TEST_P(RestoreTest, ANegativeBalanceIsWrittenAsZero)
{
    struct Caso
    {
        const char *geral, *local, *escritoGeral, *escritoLocal;
    };
    const Caso casos[] = {
        {"-5", "-2.5", "000000,00", "000000,00"},
        {"-0.01", "12.5", "000000,00", "000012,50"},
        {"1040", "-40", "001040,00", "000000,00"},
        {"0", "0", "000000,00", "000000,00"},
    };
    PedidoEmDigitacao pedido;
    for (const Caso &c : casos) {
        ItemDoPedido &i = novaLinha(pedido, 1, 101, "1");
        i.saldogeral = DeMoeda(money(c.geral));
        i.saldolocal = DeMoeda(money(c.local));
    }
    CachesDaTela caches;
    const LinhasDeTrabalhoDoPedido linhas = LinhasDosArquivosDeTrabalho(db(), caches, pedido, QDate::currentDate());
    m_arquivos.gravaTxt(linhas.itens, linhas.formulas);
    QFile f(m_arquivos.caminhoDosItens());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> escritas = f.readAll().split('\n');
    ASSERT_EQ(escritas.size(), std::size(casos) + 1);
    for (size_t k = 0; k < std::size(casos); ++k) {
        SCOPED_TRACE(k);
        const QByteArray &l = escritas.at(qsizetype(k));
        EXPECT_EQ(l.size(), ArquivosDoPedido::LarguraDoItem + 1);
        EXPECT_EQ(l.mid(189, 9).toStdString(), casos[k].escritoGeral);
        EXPECT_EQ(l.mid(199, 9).toStdString(), casos[k].escritoLocal);
        EXPECT_EQ(l.mid(209, 9).toStdString(), "00001,000") << "the field after them in its place";
    }
}

// A big sale comes back whole: a product coded 1234567 charged R$ 123.456,78
// for 100.000,125 units, beside a composite row with a raw material coded
// 123456, each figure too wide for its place in the line.
TEST_P(RestoreTest, FiguresTooWideForTheirPlacesComeBackWhole)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET CDITEM = 1234567 WHERE CDITEM = 101"));
    db().command(QStringLiteral("UPDATE T_SALDOIT SET CDITEM = 1234567 WHERE CDITEM = 101"));
    QList<CamposDaLinha> itens = tresLinhas({{QStringLiteral("qtdeSol_iv"), money("1").toVariant()},
                                             {QStringLiteral("precpra_iv"), money("2.5").toVariant()}});
    itens[0].insert(QStringLiteral("cditem_iv"), 1234567);
    itens[0].insert(QStringLiteral("qtdeSol_iv"), money("100000.125").toVariant());
    itens[0].insert(QStringLiteral("precpra_iv"), money("123456.78").toVariant());
    m_arquivos.gravaTxt(itens, {materiaPrima(123456, "2", "100000.01", 3), materiaPrima(119, "1", "0.75", 3)});

    const PedidoEmDigitacao pedido = restaurado();
    ASSERT_EQ(pedido.quantidade(), 3);
    EXPECT_EQ(pedido.item(0).cditem_iv, 1234567);
    EXPECT_EQ(ParaMoeda(pedido.item(0).precpra_iv), money("123456.78"));
    EXPECT_EQ(ParaMoeda(pedido.item(0).qtdeSol_iv), money("100000.125"));
    EXPECT_EQ(pedido.item(1).cditem_iv, 102);
    const QList<MateriaPrimaDaLinha> mps = pedido.materiasPrimasDoItem(pedido.item(2).item);
    ASSERT_EQ(mps.size(), 2);
    EXPECT_EQ(mps.at(0).cditem, 123456);
    EXPECT_EQ(ParaMoeda(mps.at(0).preco), money("100000.01"));
    EXPECT_EQ(mps.at(1).cditem, 119);
}

// Every figure of an item line the restore takes back, wider than its
// place on the first row and as wide as its place with all its decimals on
// the second, comes back into the order as written: none cut, rounded
// further or replaced by the register's.
TEST_P(RestoreTest, EveryFigureOfAnItemLineComesBackIntoTheOrderAsWritten)
{
    const QStringList restaurados = {
        u"embitem_iv"_s,         u"comgru_iv"_s,          u"comgru2_iv"_s,        u"qtdeSol_iv"_s,
        u"precpra_iv"_s,         u"QtdeAte_iv"_s,         u"precopromo"_s,        u"ICMS_L"_s,
        u"rest_icms"_s,          u"compra_iv"_s,          u"custo_iv"_s,          u"Fator"_s,
        u"precven_ivoriginal"_s, u"precmin_ivOriginal"_s, u"precoatacoriginal"_s, u"precopromooriginal"_s,
        u"custo_ivoriginal"_s,   u"precpra_ivoriginal"_s, u"custo_l"_s,           u"IcmsNtf"_s,
        u"qtdemb"_s,             u"cdgru_iv"_s,           u"empitem"_s};
    QList<CamposDaLinha> itens = tresLinhas({{u"precven_iv"_s, money("2").toVariant()}});
    CamposDaLinha escritos[2];
    int k = 0;
    for (const CampoFixo &c : ArquivosDoPedido::CamposDoItem()) {
        const QString nome = QString::fromLatin1(c.nome);
        if (!restaurados.contains(nome))
            continue;
        ++k;
        // Distinct digits for each place: k, then the place's other digits.
        const QString inteiros = QString::number(k) + QStringLiteral("8765432109").left(c.inteiros + 1);
        const QString decimais = QStringLiteral("1357").left(c.decimais);
        for (int linha = 0; linha < 2; ++linha) {
            QString figura = linha == 0 ? inteiros : inteiros.right(c.inteiros);
            if (!decimais.isEmpty())
                figura += u'.' + decimais;
            const QVariant valor = c.decimais > 0 ? money(figura.toLatin1().constData()).toVariant()
                                                  : QVariant(figura.toLongLong());
            itens[linha].insert(nome, valor);
            escritos[linha].insert(nome, valor);
        }
    }
    ASSERT_EQ(k, restaurados.size());
    m_arquivos.gravaTxt(itens, {});
    const PedidoEmDigitacao pedido = restaurado();
    ASSERT_EQ(pedido.quantidade(), 3);
    const QList<CamposDaLinha> lidos = LinhasDeTrabalho(pedido);
    for (int linha = 0; linha < 2; ++linha)
        for (auto it = escritos[linha].cbegin(); it != escritos[linha].cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString() + (linha == 0 ? " too wide" : " as wide as its place"));
            const QVariant lido = lidos.at(linha).value(it.key());
            if (it.value().typeId() == QMetaType::LongLong)
                EXPECT_EQ(lido.toLongLong(), it.value().toLongLong());
            else
                EXPECT_EQ(Currency::fromVariant(lido).toString(4).toStdString(),
                          Currency::fromVariant(it.value()).toString(4).toStdString());
        }
}

// A row typed in another unit comes back with the factor typed for it, the
// one its stock is written off by: 500 g of a product sold by the kilo are
// half a kilo, not 500 kilos; an eighth is not 0,13.
TEST_P(RestoreTest, ARowInAnotherUnitComesBackWithTheFactorTyped)
{
    const struct
    {
        const char *unidade;
        const char *fator;
        const char *qtde;
        const char *baixa; // quantity × factor, in the product's own unit
    } casos[] = {
        {"G", "0.001", "500", "0.5"},
        {"FT", "0.125", "8", "1"},
        {"PC", "2.0005", "2", "4.001"},
        {"DZ", "12", "3", "36"},
    };
    PedidoEmDigitacao pedido;
    for (const auto &c : casos)
        linhaNaUnidade(pedido, c.unidade, c.fator, c.qtde);
    const PedidoEmDigitacao de_volta = gravadoEDeVolta(pedido);
    ASSERT_EQ(de_volta.quantidade(), int(std::size(casos)));
    for (int k = 0; k < de_volta.quantidade(); ++k) {
        SCOPED_TRACE(casos[k].unidade);
        const ItemDoPedido &i = de_volta.item(k);
        EXPECT_EQ(i.unditem_iv.toStdString(), casos[k].unidade);
        EXPECT_EQ(quatroCasas(i.Fator), quatroCasas(casos[k].fator));
        EXPECT_EQ(quatroCasas(i.qtdeSol_iv * i.Fator), quatroCasas(casos[k].baixa));
    }
}

// The price charged keeps the two decimals of its place: one with three
// comes back rounded to two, a price per gram of a product sold by the kilo
// too, while the row's factor and the stock it writes off come back as typed.
TEST_P(RestoreTest, APriceWithThreeDecimalsComesBackRoundedToTwo)
{
    const struct
    {
        const char *unidade; // "KG" is the product's own unit
        const char *fator;
        const char *qtde;
        const char *preco; // the kilo's price, times the factor on the row
        const char *cobrado; // the price charged that comes back
        const char *baixa; // quantity × factor, in kilos
    } casos[] = {
        {"KG", "1", "2", "2.345", "2.35", "2"},
        {"KG", "1", "1", "9.995", "10", "1"},
        {"KG", "1", "3", "0.004", "0", "3"},
        {"G", "0.001", "500", "2", "0", "0.5"},
        {"G", "0.001", "250", "35", "0.04", "0.25"},
    };
    PedidoEmDigitacao pedido;
    for (const auto &c : casos)
        linhaNaUnidade(pedido, c.unidade, c.fator, c.qtde, c.preco);
    const PedidoEmDigitacao de_volta = gravadoEDeVolta(pedido);
    ASSERT_EQ(de_volta.quantidade(), int(std::size(casos)));
    for (int k = 0; k < de_volta.quantidade(); ++k) {
        SCOPED_TRACE(std::string(casos[k].unidade) + " " + casos[k].preco);
        const ItemDoPedido &i = de_volta.item(k);
        EXPECT_EQ(quatroCasas(i.precpra_iv), quatroCasas(casos[k].cobrado));
        EXPECT_EQ(quatroCasas(i.Fator), quatroCasas(casos[k].fator));
        EXPECT_EQ(quatroCasas(i.qtdeSol_iv * i.Fator), quatroCasas(casos[k].baixa));
    }
}

VX_DB_TEST_SUITE(RestoreTest);

} // namespace
