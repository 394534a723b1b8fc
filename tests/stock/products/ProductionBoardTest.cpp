/*
 * Checks the production board on a database: which orders the filters return and in what sequence,
 * how rights shape the period, where a delivery address comes from, and what the representative's
 * printout holds. SetUp creates the same orders before each database test, dated by the fixture
 * clock, and the test then adds the rows its own rule needs. Filter tests build a table of cases
 * through deHoje and hand it to conferir, which compares order numbers. Printout tests read an
 * order into a structure, check its fields, print it to PDF and search the extracted text. The
 * reprint test uses no database.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/ControleDeProducao.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/stock/products/ProductionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <tuple>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The orders of CriarOrdensDeProducao.
class ProductionBoardTest : public InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so both are
        // tested here; otherwise the inserts would run without a prepared database.
        if (IsSkipped() || HasFatalFailure())
            return;
        CriarOrdensDeProducao(db(), relogio.now());
    }
    // Keeps the numbers in the sequence the query gave them, so comparing with a list checks the
    // sorting as well as the selection.
    QList<qint64> pedidos(const stock::FiltroDaProducao &f)
    {
        QList<qint64> r;
        for (const auto &o : stock::ConsultarProducao(db(), f).ordens)
            r << o.nrven;
        return r;
    }
    // Store 1, today, with what `mudar` changes.
    stock::FiltroDaProducao deHoje(const std::function<void(stock::FiltroDaProducao &)> &mudar)
    {
        stock::FiltroDaProducao x;
        x.empresa = u"1"_s;
        // The same clock dated the orders, so this period finds them whatever the real date is.
        // `mudar` runs last and can therefore also clear the store or reset the dates.
        x.inicio = x.fim = relogio.today();
        mudar(x);
        return x;
    }
    struct Caso
    {
        const char *nome;
        stock::FiltroDaProducao f;
        QList<qint64> pedidos;
    };
    void conferir(std::span<const Caso> casos)
    {
        // Expects rather than asserts, so one wrong case does not hide the ones after it.
        for (const Caso &k : casos)
            EXPECT_EQ(pedidos(k.f), k.pedidos) << k.nome;
    }
    // The representative's printout of `p` under a logo written at `logo`,
    // as pdftotext reads it from `pdf`.
    static void imprimirComLogo(const stock::PedidoDoRepresentante &p, const QString &logo, const QString &pdf,
                                QString &texto)
    {
        QImage imagem(40, 20, QImage::Format_RGB32);
        imagem.fill(Qt::darkBlue);
        // Fatal assertions need a function returning void, hence the text handed back through
        // `texto`. A failure leaves just this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(imagem.save(logo, "BMP"));
        stock::ImprimirPedidoDoRepresentante(p, logo, pdf);
        QProcess t;
        // The final "-" sends the text to standard output. waitForFinished also returns false when
        // pdftotext cannot be started, so the tool has to be installed where the tests run.
        t.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        ASSERT_TRUE(t.waitForFinished(30000))
            << t.program().toStdString() << " did not end: " << t.readAllStandardError().toStdString();
        texto = QString::fromUtf8(t.readAllStandardOutput());
    }
};

TEST_P(ProductionBoardTest, FiltersAsATable)
{
    const QDate hoje = relogio.today();
    const auto f = [&](auto mudar) { return deHoje(mudar); };
    // The starting filter already drops 103, 104, 105 and 106; clearing the store and both dates
    // brings back 106 alone. 102 answers to both PRODUCAO and NA ENTREGA. The register case finds
    // 102 through its T_PGCAIXA row of type 2, although the order itself has type 1. By
    // salesperson, ALICE's 101 comes before ZECA's 100 and 102.
    const Caso casos[] = {
        {"default: neither cancelled, delivered nor without formula", f([](auto &) {}), {100, 101, 102}},
        {"delivered too", f([](auto &x) { x.mostrarEntregues = true; }), {100, 101, 102, 103}},
        {"every company and period", f([](auto &x) { x.empresa.clear(); x.inicio.reset(); x.fim.reset(); }),
         {100, 101, 102, 106}},
        {"a city with \"-\"", f([](auto &x) { x.cidade = u"BOA VISTA-DO SUL - RR"_s; }), {100}},
        {"reference with separators", f([](auto &x) { x.referencia = u"12-34/5"_s; }), {101, 102}},
        {"reference without them", f([](auto &x) { x.referencia = u"12345"_s; }), {101, 102}},
        {"Situação separation", f([](auto &x) { x.situacao = u"SEPARAÇAO"_s; }), {101}},
        {"Situação production", f([](auto &x) { x.situacao = u"PRODUCAO"_s; }), {100, 102}},
        {"Situação on delivery", f([](auto &x) { x.situacao = u"NA ENTREGA"_s; }), {102}},
        {"Situação delivered", f([](auto &x) { x.situacao = u"ENTREGUE"_s; }), {103}},
        {"salesperson", f([](auto &x) { x.vendedor = u"002 - ALICE"_s; }), {101}},
        {"payment type at the register", f([](auto &x) { x.tipo = u"002 - CARTAO"_s; }), {102}},
        {"customer", f([](auto &x) { x.cliente = u"503"_s; }), {102}},
        {"item text", f([](auto &x) { x.item = u"FUBA"_s; }), {100}},
        {"by customer", f([](auto &x) { x.ordem = u"Cliente"_s; }), {100, 101, 102}},
        {"by salesperson", f([](auto &x) { x.ordem = u"Vendedor"_s; }), {101, 100, 102}},
    };
    // In the two reference cases 101 stores 12-34/5 and 102 stores 12345. Either text must find
    // both orders, so separators have to be disregarded in the filter and in the stored value.
    conferir(casos);
    const auto quadro = stock::ConsultarProducao(db(), f([](auto &x) { x.mostrarEntregues = true; }));
    // The counters add up to 3 while four orders are listed, so a listed order can fall outside
    // all of them. The PRODUCAO filter finds two orders, yet the production counter shows one.
    EXPECT_EQ(quadro.separacao, 1);
    EXPECT_EQ(quadro.producao, 1);
    EXPECT_EQ(quadro.entrega, 1);
    EXPECT_EQ(quadro.ordens.size(), 4);
    // Position 2 is order 102, and the value is the type paid at the register.
    EXPECT_EQ(quadro.ordens.at(2).pgcaixa, u"2"_s);
    // The item grid leaves the raw materials out.
    const auto itens = stock::ItensDaOrdem(db(), 101, 1);
    // Order 101 has two lines, the cake and the flour marked MP = 'S'. The size is asserted
    // because first() needs a list that is not empty.
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens.first().deitem, u"BOLO DE MILHO"_s);
    // mid(1) leaves out the first entry, which is not compared here. City and state are joined by
    // " - ", and BOA VISTA-DO SUL has a hyphen of its own, so cutting such a text at the first
    // hyphen would leave BOA VISTA. MANAUS appears once although several customers live there.
    EXPECT_EQ(stock::CidadesDaProducao(db(), hoje, hoje).mid(1),
              (QStringList{u"BOA VISTA-DO SUL - RR"_s, u"MANAUS - AM"_s}));
}

TEST_P(ProductionBoardTest, FinishedByProductionEntriesTheConditionTheEffectedDateAndAnotherStore)
{
    // Also the issue date that the fixture gives 106, on which the store 2 cases rely.
    const QDateTime antes = relogio.now().addDays(-2);
    // 100's two cakes entered by production in two movements; 101's by
    // production but in store 2; 102's by purchase, and a production exit.
    const QString mov = u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, QTDE, ST, ESPECIE, NUMDOC, DATADOC, DATA, "
                        "SLDANTEMP) VALUES (?, 20, 1, ?, ?, ?, ?, ?, ?, 0)"_s;
    // Entries are added up per order: 100 asks for two cakes and 1 + 1 completes it. The fives
    // entered for 101 and 102 exceed their 3 and 1 cakes, yet do not finish them, because of the
    // store, the kind or the direction.
    for (const auto &[emp, qtde, st, especie, doc] :
         {std::tuple{1, 1, "E", "P", 100}, std::tuple{1, 1, "E", "P", 100}, std::tuple{2, 5, "E", "P", 101},
          std::tuple{1, 5, "E", "C", 102}, std::tuple{1, 5, "S", "P", 102}})
        db().command(mov, {emp, qtde, QString::fromLatin1(st), QString::fromLatin1(especie), doc, relogio.now(),
                           relogio.now()});
    db().command(u"UPDATE T_VENDAS SET DTEFETIV = ? WHERE NRVEN_V = 102"_s, {relogio.now()});
    db().command(u"UPDATE T_VENDAS SET DTEFETIV = ? WHERE NRVEN_V = 100"_s, {antes});
    const auto f = [&](auto mudar) { return deHoje(mudar); };
    // With porEfetivacao the period applies to DTEFETIV instead of the issue date: 100, issued
    // today, is found two days ago and not today, and 101, which gets no such date, is not found.
    // The store 2 cases go by issue date again.
    const Caso casos[] = {
        {"Situação finished", f([](auto &x) { x.situacao = u"FINALIZADO"_s; }), {100}},
        {"payment condition", f([](auto &x) { x.condicao = u"002 - 11 VEZES"_s; }), {101}},
        {"effected today", f([](auto &x) { x.porEfetivacao = true; }), {102}},
        {"effected two days ago", f([&](auto &x) { x.porEfetivacao = true; x.inicio = x.fim = antes.date(); }), {100}},
        {"store 2 over both days", f([&](auto &x) { x.empresa = u"2"_s; x.inicio = antes.date(); }), {106}},
        {"store 2 today", f([](auto &x) { x.empresa = u"2"_s; }), {}},
    };
    conferir(casos);
}

TEST_P(ProductionBoardTest, TheDayAndMonthRightsShapeThePeriod)
{
    // Handed in as today, so the expected first of the month is 1 May whatever the clocks say.
    const QDate hoje(2026, 5, 20);
    struct Caso
    {
        const char *nome;
        // The flags are written in the order administrator, day, month.
        stock::DireitosDoQuadro d;
        const char *pedido;
        std::optional<QDate> inicio, fim;
    };
    const Caso casos[] = {
        {"day right: today only", {false, true, false}, "", hoje, hoje},
        {"month right with an order", {false, false, true}, "100", QDate(2026, 5, 1), hoje},
        {"month right without an order", {false, false, true}, "", QDate(2026, 5, 19), hoje},
        {"administrator with an order: any period", {true, true, true}, "100", std::nullopt, std::nullopt},
        {"administrator without an order", {true, true, true}, "", QDate(2026, 5, 19), hoje},
    };
    for (const Caso &k : casos) {
        stock::FiltroDaProducao f;
        // Each case starts from 19 to 20 May. The day right moves the start to the 20th. The month
        // right goes back to the 1st when an order number is typed and otherwise keeps the period.
        // An administrator with an order number loses both bounds; without one the 19th stays
        // although the day flag is set, so the administrator flag outranks it.
        f.inicio = QDate(2026, 5, 19);
        f.fim = hoje;
        f.pedido = QString::fromLatin1(k.pedido);
        stock::AplicarDireitosAoPeriodo(f, k.d, hoje);
        EXPECT_EQ(f.inicio, k.inicio) << k.nome;
        EXPECT_EQ(f.fim, k.fim) << k.nome;
    }
}

TEST_P(ProductionBoardTest, TheDeliveryAddressIsTheOrdersOwnElseTheCustomers)
{
    // The second row has 101's number but belongs to store 2. Number and store identify an order
    // together, so it must not serve store 1's 101.
    db().command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, COMPLEM, BAIR, CEP, CIDA, UF, PREF) VALUES "
                 "(1, 100, ' RUA DA ENTREGA, 10 ', 'CASA 2', 'CENTRO', '69000-000', 'MANAUS', 'AM', 'PERTO DA PRACA'), "
                 "(2, 101, 'RUA DE OUTRA LOJA', NULL, NULL, NULL, NULL, NULL, NULL)"_s);
    db().command(u"UPDATE T_CLI SET ENDENT = 'AV DO CLIENTE, 5', COMENT = NULL, BAIENT = ' FLORES ', CEPENT = '69058-000', "
                 "CIDENT = 'MANAUS', ESTENT = 'AM', PREFCLI = 'FUNDOS' WHERE CDCLI = 502"_s);
    // The lookup takes the customer from these keys and not from T_VENDAS: in the last case 999
    // stands where 102 was stored with 503, and no address results.
    const auto ordem = [](qint64 nrven, qint64 cdemp, qint64 cdcli, qint64 empcli) {
        stock::OrdemDeProducao o;
        o.nrven = nrven;
        o.cdemp = cdemp;
        o.cdcli = cdcli;
        o.empcli = empcli;
        return o;
    };
    struct Caso
    {
        const char *regra;
        stock::OrdemDeProducao ordem;
        // No value means that no customer matched; a customer without an address gives a value
        // with blank fields.
        std::optional<stock::EnderecoDaEntrega> esperado;
    };
    for (const Caso &k : {
             Caso{"the order's own, trimmed", ordem(100, 1, 501, 1),
                  stock::EnderecoDaEntrega{u"RUA DA ENTREGA, 10"_s, u"CASA 2"_s, u"CENTRO"_s, u"69000-000"_s,
                                           u"MANAUS"_s, u"AM"_s, u"PERTO DA PRACA"_s}},
             Caso{"none of its own: the customer's delivery address", ordem(101, 1, 502, 1),
                  stock::EnderecoDaEntrega{u"AV DO CLIENTE, 5"_s, QString(), u"FLORES"_s, u"69058-000"_s, u"MANAUS"_s,
                                           u"AM"_s, u"FUNDOS"_s}},
             Caso{"a customer of another register company", ordem(101, 1, 502, 2), std::nullopt},
             Caso{"a customer without a delivery address: blanks", ordem(102, 1, 503, 1), stock::EnderecoDaEntrega{}},
             Caso{"no customer", ordem(102, 1, 999, 1), std::nullopt},
         })
        EXPECT_EQ(stock::EnderecoDeEntregaDaOrdem(db(), k.ordem), k.esperado) << k.regra;
}

TEST_P(ProductionBoardTest, TheRepresentativePrintoutPrintsTenOfElevenInstalments)
{
    db().command(u"UPDATE T_EMP SET REPRESN = 'S' WHERE CDEMP = 1"_s);
    EXPECT_TRUE(stock::EmpresaRepresentante(db(), 1));
    EXPECT_FALSE(stock::EmpresaRepresentante(db(), 2));
    // Condition 2 is the one 101 was sold on. Ten shares of 9 % and a last one of 10 % make 100 %,
    // 30 days apart.
    for (int n = 1; n <= 11; ++n)
        db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC) VALUES (2, ?, ?)"_s,
                     {n * 30, n == 11 ? 10 : 9});
    db().command(u"UPDATE T_ITENS SET QTEMBITEM = 2, QTDEPALLET = 0, PESOBR = 1.5 WHERE CDITEM = 20"_s);
    const auto p = stock::LerPedidoDoRepresentante(db(), 101, 1, false, 1);
    EXPECT_EQ(p.documentoDoCliente, u"123.456.789-01"_s);
    // Both lines come, the flour included, unlike in the board's item grid.
    ASSERT_EQ(p.itens.size(), 2);
    EXPECT_EQ(p.itens.first().caixas, 2);  // 3 cakes, 2 a box
    EXPECT_EQ(p.itens.first().pallets, 3); // no pallet size: one unit each
    // The weight follows the boxes: 2 of 1.5 make 3, where 3 cakes of 1.5 would make 4.5.
    EXPECT_EQ(p.itens.first().peso, c("3"));
    ASSERT_EQ(p.parcelas.size(), 11);
    // 30 days after the issue on 4 May 2026. The value is 9 % of the order's stored total of 1100,
    // not of its 3 cakes at 100 each.
    EXPECT_EQ(p.parcelas.first().vencimento, QDate(2026, 6, 3));
    EXPECT_EQ(p.parcelas.first().valor, c("99"));
    QTemporaryDir pasta;
    const QString logo = pasta.filePath(u"logorep.bmp"_s);
    const QString pdf = pasta.filePath(u"representante.pdf"_s);
    // The logo does not exist yet, and printing without it is refused. This call has to stay
    // before imprimirComLogo, which writes the file to the same path.
    EXPECT_THROW(stock::ImprimirPedidoDoRepresentante(p, logo, pdf), Error);
    QString texto;
    ASSERT_NO_FATAL_FAILURE(imprimirComLogo(p, logo, pdf, texto));
    EXPECT_TRUE(texto.contains(u"PRÉ-VENDA Nº 101"_s)) << texto.toStdString();
    // 300 days after 4 May 2026. The eleventh instalment is in p.parcelas but is left out of the
    // print.
    EXPECT_TRUE(texto.contains(u"Parcela 10: 28/02/2027"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Parcela 11"_s));
    EXPECT_TRUE(texto.contains(u"123.456.789-01"_s));
    // Without instalments: a cash sale.
    const auto vista = stock::LerPedidoDoRepresentante(db(), 100, 1, false, 1);
    EXPECT_TRUE(vista.parcelas.isEmpty());
    // The number of digits picks the mask: 14 here, 11 for the customer above, while 3 digits give
    // an empty text.
    EXPECT_EQ(stock::DocumentoFormatado(u"12345678000190"_s), u"12.345.678/0001-90"_s);
    EXPECT_EQ(stock::DocumentoFormatado(u"123"_s), QString());
}

TEST_P(ProductionBoardTest, TheRepresentativePrintoutNamesTheOrdersCarrierSiteConsigneeAndTaxDiscounts)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR) VALUES (801, 1, 'TRANSPORTES RAPIDO', "
                 "'11222333000144'), (802, 1, 'DEPOSITO NORTE', '98765432100')"_s);
    db().command(u"INSERT INTO T_OBRAS (CDOBRA, CDEMP, DEOBRA, ENDOBRA, BAIOBRA, CIDOBRA, ESTOBRA) VALUES "
                 "(7, 1, 'EDIFICIO SOL', 'RUA A 10', 'CENTRO', 'MANAUS', 'AM')"_s);
    // Carrier and consignee both point into T_FOR, the site into T_OBRAS.
    db().command(u"UPDATE T_VENDAS SET CDTRSP_V = '801', FRETETRANSP = 'CIF', TIPOTRANSPORTE = 'RODOVIARIO', "
                 "LOCALENTREGATRANSP = 'PORTO', CODCONSIG = 802, CDOBRA = '7', PDESCIPI_V = 5, DESCIPI_V = 55, "
                 "PDESCPIS_V = 1.65, DESCPIS_V = 18.15 WHERE NRVEN_V = 101"_s);
    const auto p = stock::LerPedidoDoRepresentante(db(), 101, 1, false, 1);
    EXPECT_EQ(p.transportadora.nome, u"TRANSPORTES RAPIDO"_s);
    EXPECT_EQ(p.transportadora.documento, u"11.222.333/0001-44"_s);
    EXPECT_EQ(p.transportadora.frete, u"CIF"_s);
    EXPECT_EQ(p.consignatario.nome, u"DEPOSITO NORTE"_s);
    EXPECT_EQ(p.consignatario.documento, u"987.654.321-00"_s);
    EXPECT_EQ(p.obra, u"EDIFICIO SOL - RUA A 10, CENTRO - MANAUS/AM"_s);
    // The site is read in the logged company's register.
    EXPECT_TRUE(stock::LerPedidoDoRepresentante(db(), 101, 1, false, 2).obra.isEmpty());
    // Just the taxes with a discount on the order are listed. The totals are plain sums: 5 + 1.65
    // = 6.65 and 55 + 18.15 = 73.15.
    ASSERT_EQ(p.descontosFiscais.size(), 2);
    EXPECT_EQ(p.descontosFiscais.at(0).imposto, u"IPI"_s);
    EXPECT_EQ(p.descontosFiscais.at(1).imposto, u"PIS"_s);
    EXPECT_EQ(p.percentualDosDescontos, c("6.65"));
    EXPECT_EQ(p.valorDosDescontos, c("73.15"));
    // An order without them names none.
    const auto nada = stock::LerPedidoDoRepresentante(db(), 100, 1, false, 1);
    EXPECT_FALSE(nada.transportadora.existe());
    EXPECT_FALSE(nada.consignatario.existe());
    EXPECT_TRUE(nada.obra.isEmpty());
    EXPECT_TRUE(nada.descontosFiscais.isEmpty());

    QTemporaryDir pasta;
    const QString logo = pasta.filePath(u"logorep.bmp"_s);
    const QString pdf = pasta.filePath(u"representante.pdf"_s);
    QString lido;
    ASSERT_NO_FATAL_FAILURE(imprimirComLogo(p, logo, pdf, lido));
    // The -layout output pads columns with spaces; simplified() reduces each run of blanks to one,
    // so the labels can be searched as written.
    const QString texto = lido.simplified();
    for (const QString &esperado :
         {u"Transportadora: TRANSPORTES RAPIDO"_s, u"Obra: EDIFICIO SOL"_s, u"Consignatário: DEPOSITO NORTE"_s,
          u"Desconto de IPI: 5,00 % R$ 55,00"_s, u"Descontos de impostos: 6,65 % R$ 73,15"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

TEST(ProductionBoardReprint, TheFormFollowsThePrintModeAndTheExchangeFlag)
{
    using F = stock::SegundaViaDoQuadro;
    // Both graphic layouts are chosen whatever the flag says. In the text modes the flag decides,
    // in upper or lower case, and the column width does not.
    const struct
    {
        const char *modo, *troca;
        F forma;
    } casos[] = {
        {"MODO GRÁFICO", "S", F::Grafica},
        {"MODO GRÁFICO 2 COLUNAS", "N", F::Grafica},
        {"MODO GRÁFICO 3", "", F::Nenhuma}, // graphic, but no layout of that name
        {"MODO TEXTO 80 cols", "S", F::Troca},
        {"MODO TEXTO 40 cols", "N", F::Pedido},
        {"", "s", F::Troca}, // no cfl.sys: a text printout
        {"", "", F::Pedido},
    };
    for (const auto &k : casos)
        EXPECT_EQ(stock::FormaDaSegundaVia(QString::fromUtf8(k.modo), QString::fromLatin1(k.troca)), k.forma)
            << k.modo << " / " << k.troca;
}

// Googletest runs TEST_P bodies once their suite is instantiated with parameters; the plain TEST
// above does not depend on that.
VX_DB_TEST_SUITE(ProductionBoardTest);

} // namespace
} // namespace vx::test
