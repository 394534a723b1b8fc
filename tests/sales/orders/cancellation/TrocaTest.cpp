#include "sales/orders/exchange/GravacaoDaTroca.h"
#include "sales/orders/exchange/ListaDaTroca.h"
#include "sales/orders/exchange/TiposDaTroca.h"
#include "sales/orders/printouts/SegundaViaTroca.h"

#include "tests/core/db/roundtrips/ProxiedSale.h"
#include "tests/support/GoldenFolder.h"

#include "core/util/Error.h"

#include <QSqlQuery>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <array>

using namespace vx;
using namespace vx::sales::trocas;

namespace {

// The shop of the whole-sale tests (products 101…120, 1000 of each, cost
// 1.00, list price 2.00); 103 is made of two 118 and one 119.
class TrocaTest : public test::ProxiedSaleTest
{
protected:
    void PrepararLoja(Session &s) override { ComporProduto103(s); }

    static LinhaDaTroca linha(const char *tipo, int cditem, const char *qtde, const char *preco)
    {
        LinhaDaTroca l;
        l.tipo = QString::fromLatin1(tipo);
        l.cdemp = 1;
        l.cditem = cditem;
        l.deitem = QStringLiteral("PRODUTO %1").arg(cditem);
        l.unditem = QStringLiteral("UN");
        l.codcst = QStringLiteral("000");
        l.qtde = money(qtde);
        l.preco = money(preco);
        l.precven = money(preco);
        l.custo = money("1");
        return l;
    }

    // 2 × 50.00 back and one 103 at 120.00 taken, 10.00 off each side.
    TrocaParaGravar troca()
    {
        TrocaParaGravar t;
        t.empresa = 1;
        t.cdcli = 5;
        t.empcli = 1;
        t.cdven = 3;
        t.cdfpg = 7;
        t.cdtpg = 1;
        t.tpent = QStringLiteral("E");
        t.obs = QStringLiteral("TROCA DE TAMANHO");
        t.pedidoOrigem = 800;
        t.nrpedcli = QStringLiteral("800");
        t.usuario = QStringLiteral("VENDAS1");
        t.nomeNoCaixa = QStringLiteral(" CLIENTE CINCO ");
        t.dataDeTrabalho = m_clock.now().date();
        t.tipoComissao = QStringLiteral("V");
        t.pcomven = money("5");
        t.custoper = money("10");
        t.tribfed = money("5");
        t.descontoSaida = money("10");
        t.descontoEntrada = money("10");
        t.linhas = {linha("E", 101, "2", "50"), linha("S", 103, "1", "120")};
        return t;
    }

    QString texto(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toString(); }

    // Order 800 of customer 5, effective, with lines of product 101 of the
    // quantity, unit price and discount percentage given.
    void pedidoDeOrigem800(std::initializer_list<std::array<const char *, 3>> linhas)
    {
        db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, STATUS_V, TROCREQ) VALUES (800, 1, "
                                    "5, 'E', 'N')"));
        for (const auto &[qtde, preco, perdes] : linhas)
            db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, "
                                        "QTDESOL_IV, PRECPRA_IV, PERDES_IV, ST, MP) VALUES (800, 1, 1, 101, 1, 'PRODUTO', "
                                        "?, ?, ?, 'S', 'N')"),
                         {QString::fromLatin1(qtde), QString::fromLatin1(preco), QString::fromLatin1(perdes)});
    }

    qint64 linhas()
    {
        qint64 n = 0;
        for (const char *t : {"T_VENDAS", "T_ITSVEN", "T_MOVEST"})
            n += countOf(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
        return n;
    }
};

// The payment types of the finalisation follow the chosen condition:
// instalments, card conditions, the customer-balance type left out, and a
// chosen type that already fits kept.
TEST_P(TrocaTest, TiposDePagamentoDaCondicao)
{
    db().command(QStringLiteral("UPDATE T_TPGTO SET DUP_POR_PARCCND = 'N', QUITPG = 'N', CODIMPFISCAL = 'DINHEIRO'"));
    db().command(QStringLiteral("UPDATE T_TPGTO SET CODIMPFISCAL = 'CARTAO' WHERE CDTPG = 2"));
    db().command(QStringLiteral(
        "INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, DUP_POR_PARCCND, QUITPG, CODIMPFISCAL) VALUES "
        "(4, 'BOLETO', 'S', 'P', 'S', ''), (5, 'CREDIARIO', 'S', 'P', 'S', ''), (6, 'SALDO CLIENTE', 'S', 'N', 'N', ''), "
        "(7, 'CARTAO PARCELADO', 'S', 'N', 'N', 'CARTAO'), (8, 'DUPLICATA INATIVA', 'N', 'P', 'S', '')"));
    db().command(QStringLiteral(
        "INSERT INTO T_FPGTO (CDFPG, DEFPG, RESTRV, DISPVEN) VALUES (7, '30/60/90', 'N', 'S'), (20, 'A VISTA', 'N', 'S'), "
        "(21, '3X CARTAO', 'S', 'N'), (22, '3X SEM RESTRICAO', 'N', 'N')"));
    const auto codigos = [this](qint64 cdfpg, qint64 atual) -> std::optional<QList<qint64>> {
        const auto tipos = TiposDaCondicao(db(), cdfpg, atual, 6);
        if (!tipos)
            return std::nullopt;
        QList<qint64> r;
        for (const TipoDePagamento &t : *tipos)
            r << t.cdtpg;
        return r;
    };
    const struct
    {
        qint64 cdfpg, atual;
        std::optional<QList<qint64>> esperado;
        const char *caso;
    } casos[] = {
        {7, 1, QList<qint64>{4, 5}, "instalments: the types that split and settle, by description"},
        {7, 5, std::nullopt, "instalments with a fitting type chosen: kept"},
        {20, 4, QList<qint64>{1}, "cash: neither split types, cards, inactive nor the balance type"},
        {21, 1, QList<qint64>{2, 7}, "a restricted card condition: the card types"},
        {22, 1, QList<qint64>{1}, "a card-like name not restricted: no cards"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(codigos(c.cdfpg, c.atual), c.esperado) << c.caso;
}

// The warehouses a row may name: same-address companies for a return,
// distribution centres for a taken row with "vercd", replicas never.
TEST_P(TrocaTest, DepositosDaLinhaPorTipo)
{
    db().command(QStringLiteral("UPDATE T_EMP SET CEPEMP = '80000-000', NUMEMP = '10', REPLICASN = 'N', CD = 'N' WHERE CDEMP = 1"));
    db().command(QStringLiteral("UPDATE T_EMP SET CEPEMP = '81000-000', NUMEMP = '10', REPLICASN = 'N', CD = 'N' WHERE CDEMP = 2"));
    db().command(QStringLiteral(
        "INSERT INTO T_EMP (CDEMP, CEPEMP, NUMEMP, REPLICASN, CD) VALUES (3, '80000-000', ' 10', 'N', 'N'), "
        "(4, '80000-000', '10', 'S', 'N'), (5, '82000-000', '1', 'N', 'S'), (6, '83000-000', '2', 'S', 'S')"));
    const ListaDaTroca lista(db(), {1, false, false});
    const struct
    {
        const char *tipo;
        bool vercd, aberta;
        QList<qint64> esperado;
        const char *caso;
    } casos[] = {
        {"Entrada", false, false, {1, 3}, "a return: the companies at the same address that are no replicas"},
        {"Entrada", true, true, {1, 3}, "a return ignores the distribution centres"},
        {"Saída", true, false, {1, 5}, "taken with vercd: the distribution centres that are no replicas"},
        {"Saída", false, false, {1}, "taken without vercd: the logged company"},
        {"Saída", false, true, {1, 2, 3, 4, 5, 6}, "taken without vercd, list dropped down: every company"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(lista.Depositos(QString::fromUtf8(c.tipo), true, c.vercd, c.aberta), c.esperado) << c.caso;
}

TEST_P(TrocaTest, DuasDeCinquentaDeVoltaPorCentoEVinteLevados)
{
    const TrocaGravada g = GravarTroca(db(), troca(), m_clock);
    ASSERT_GT(g.nrven, 0);
    const QVariantList nr{g.nrven};
    EXPECT_EQ(g.total, money("20"));
    const QString cab = QStringLiteral("SELECT %1 FROM T_VENDAS WHERE NRVEN_V = ?");
    EXPECT_EQ(moneyOf(cab.arg("TOTVEN_V"), nr), money("20")) << "120 − (10 + (100 − 10))";
    EXPECT_EQ(moneyOf(cab.arg("TOTPRO_V"), nr), money("120"));
    EXPECT_EQ(moneyOf(cab.arg("VDESC_V"), nr), money("100"));
    EXPECT_EQ(moneyOf(cab.arg("COMVEN_V"), nr), money("1")) << "5 % of 120 less 5 % of 100";
    EXPECT_EQ(texto(cab.arg("TROCREQ"), nr), QStringLiteral("S"));
    EXPECT_EQ(texto(cab.arg("STATUS_V"), nr), QStringLiteral("A"));
    EXPECT_EQ(texto(cab.arg("TPVEN_V"), nr), QStringLiteral("BOL"));
    EXPECT_EQ(countOf(cab.arg("PEDORGTR"), nr), 800);
    EXPECT_EQ(texto(cab.arg("NOMEIDCX"), nr), QStringLiteral("CLIENTE CINCO"));
    // Returned: 90.00 net, 74.50 of result, negated; taken: 110.004 net,
    // 92.50 of result; the header holds their sum.
    EXPECT_EQ(moneyOf(cab.arg("LR"), nr), money("18"));
    const QString item = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?");
    EXPECT_EQ(texto(item.arg("ST"), {g.nrven, 101}), QStringLiteral("E"));
    EXPECT_EQ(texto(item.arg("ST"), {g.nrven, 103}), QStringLiteral("S"));
    EXPECT_EQ(moneyOf(item.arg("LR"), {g.nrven, 101}), money("-74.5"));
    EXPECT_EQ(moneyOf(item.arg("LR"), {g.nrven, 103}), money("92.5"));
    EXPECT_EQ(moneyOf(item.arg("PERDES_IV"), {g.nrven, 101}), money("10"));
    EXPECT_EQ(moneyOf(item.arg("COMGRU_IV"), {g.nrven, 101}), Currency()) << "a returned row earns no group share";
    EXPECT_EQ(moneyOf(item.arg("COMGRU_IV"), {g.nrven, 103}), money("5"));
    // One "T" movement per row, the raw materials of the taken composite;
    // the ledger keeps prices to cents (120 × (1 − 10/120), 2 × (1 − 10/120)).
    QSqlQuery m = db().exec(QStringLiteral("SELECT CDITEM, ST, QTDE, VALOR FROM T_MOVEST WHERE ESPECIE = 'T' ORDER BY "
                                           "NRLAN"));
    const QList<std::tuple<int, const char *, const char *, const char *>> esperado{
        {101, "E", "2", "45"}, {103, "S", "1", "110"}, {118, "S", "2", "1.83"}, {119, "S", "1", "1.83"}};
    for (const auto &[cditem, st, qtde, valor] : esperado) {
        ASSERT_TRUE(m.next());
        EXPECT_EQ(m.value(0).toInt(), cditem);
        EXPECT_EQ(m.value(1).toString(), QString::fromLatin1(st));
        EXPECT_EQ(Currency::fromVariant(m.value(2)), money(qtde));
        EXPECT_EQ(Currency::fromVariant(m.value(3)), money(valor)) << cditem;
    }
    EXPECT_FALSE(m.next());
    m.finish();
    EXPECT_EQ(balance(1, 101), money("1002"));
    EXPECT_EQ(balance(1, 103), money("999"));
    EXPECT_EQ(balance(1, 118), money("998"));
    EXPECT_EQ(balance(1, 119), money("999"));
}

// Each row's operating cost, federal taxes and PIS/COFINS come from the main
// form's three percentages, each its own, and all three leave the result.
TEST_P(TrocaTest, TresPercentuaisNoResultadoDeCadaLinha)
{
    TrocaParaGravar t = troca();
    t.piscofins = money("2");
    const TrocaGravada g = GravarTroca(db(), t, m_clock);
    const QString item = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?");
    const struct
    {
        int cditem;
        const char *custop, *tribfed, *piscofins, *lr, *caso;
    } casos[] = {
        // 2 × 50.00 less a tenth: 90.00; 90 − 2 − 9 − 4.50 − 1.80, negated.
        {101, "9", "4.5", "1.8", "-72.7", "returned"},
        // 120.00 less 10.00 share: 110.004; 110.004 − 1 − 11.0004 − 5.5002 − 2.2001.
        {103, "11", "5.5", "2.2", "90.3", "taken"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(moneyOf(item.arg("CUSTOP"), {g.nrven, c.cditem}), money(c.custop));
        EXPECT_EQ(moneyOf(item.arg("TRIBFED"), {g.nrven, c.cditem}), money(c.tribfed));
        EXPECT_EQ(moneyOf(item.arg("PISCOFINS"), {g.nrven, c.cditem}), money(c.piscofins));
        EXPECT_EQ(moneyOf(item.arg("LR"), {g.nrven, c.cditem}), money(c.lr));
    }
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT LR FROM T_VENDAS WHERE NRVEN_V = ?"), {g.nrven}), money("17.6"));
}

// The header, the rows and the stock movements read column by column, each
// value the recording takes of its own (the customer's company, the payment
// type and the shop's company differ; an observation past 40 characters; a
// host name past 20; a taken price above the list price).
TEST_P(TrocaTest, CabecalhoItensEMovimentosCampoACampo)
{
    TrocaParaGravar t = troca();
    t.empcli = 2;
    t.cdtpg = 2;
    t.obs = QStringLiteral("TROCA DE TAMANHO PEDIDA PELO CLIENTE NA LOJA DO CENTRO");
    t.hostname = QStringLiteral("CAIXA-DA-LOJA-CENTRAL-01");
    t.ip = QStringLiteral("127.0.0.9");
    t.linhas[1].precven = money("110");
    const TrocaGravada g = GravarTroca(db(), t, m_clock);
    const auto valor = [this](const QString &sql, const QVariantList &v) { return db().scalar(sql, v); };
    const QString cab = QStringLiteral("SELECT %1 FROM T_VENDAS WHERE NRVEN_V = ? AND CDEMP_V = 1");
    const struct
    {
        const char *coluna;
        QVariant esperado;
    } cabecalho[] = {
        {"CDCLI_V", 5}, {"EMPCLI", 2}, {"CDFPG_V", 7}, {"CDTPG_V", 2}, {"CDVEN_V", 3},
        {"NRPEDCLI_V", QStringLiteral("800")}, {"TPENT", QStringLiteral("E")}, {"CDMID", 1},
        {"RESTRINGE_V", QStringLiteral("S")}, {"CODUSU_V", QStringLiteral("VENDAS1")},
        {"HOSTNAME", QStringLiteral("CAIXA-DA-LOJA-CENTRA")}, {"IP", QStringLiteral("127.0.0.9")},
        {"OBSVEN_V", QStringLiteral("TROCA DE TAMANHO PEDIDA PELO CLIENTE NA LOJA DO CENTRO")},
    };
    for (const auto &c : cabecalho)
        EXPECT_EQ(valor(cab.arg(QLatin1String(c.coluna)), {g.nrven}).toString().trimmed(), c.esperado.toString())
            << c.coluna;
    EXPECT_EQ(moneyOf(cab.arg("PDESC_V"), {g.nrven}).roundedHalfAwayFromZero(2), money("83.33")) << "100 of 120";

    const QString item = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = 1 AND CDITEM_IV = ?");
    const struct
    {
        int cditem;
        const char *coluna;
        QVariant esperado;
    } itens[] = {
        {103, "PRECOPIG", QStringLiteral("10")}, {101, "PRECOPIG", QStringLiteral("0")},
        {103, "STATUS_IV", QStringLiteral("A")}, {101, "STATUS_IV", QStringLiteral("A")},
        {103, "CDVEN_IV", 3}, {103, "MP", QStringLiteral("N")}, {103, "TEMFORM", QStringLiteral("N")},
        {103, "TPCOM", QStringLiteral("V")}, {103, "COMISSAO", QStringLiteral("5")}, {101, "COMISSAO", QStringLiteral("5")},
        {103, "ENTREGUE", QStringLiteral("N")}, {103, "ENTREGAR", QStringLiteral("S")},
        {101, "ENTREGAR", QStringLiteral("N")},
    };
    for (const auto &c : itens) {
        const QVariant v = valor(item.arg(QLatin1String(c.coluna)), {g.nrven, c.cditem});
        if (const std::optional<Currency> numero = Currency::parse(c.esperado.toString()))
            EXPECT_EQ(Currency::fromVariant(v), *numero) << c.cditem << " " << c.coluna;
        else
            EXPECT_EQ(v.toString().trimmed(), c.esperado.toString()) << c.cditem << " " << c.coluna;
    }
    EXPECT_EQ(valor(item.arg("EMISVEN_IV"), {g.nrven, 103}).toDateTime(), QDateTime(m_clock.now().date(), QTime(0, 0)));

    // The row's movement under the exchange's number, the raw material's
    // under the source order's.
    const QString mov = QStringLiteral("SELECT %1 FROM T_MOVEST WHERE ESPECIE = 'T' AND CDITEM = ?");
    const struct
    {
        int cditem;
        qint64 numdoc;
    } movimentos[] = {{101, g.nrven}, {103, g.nrven}, {118, 800}};
    for (const auto &m : movimentos) {
        SCOPED_TRACE(m.cditem);
        EXPECT_EQ(countOf(mov.arg("NUMDOC"), {m.cditem}), m.numdoc);
        EXPECT_EQ(valor(mov.arg("CODUSU"), {m.cditem}).toString().trimmed(), QStringLiteral("VENDAS1"));
        EXPECT_EQ(countOf(mov.arg("CLIFOR"), {m.cditem}), 5);
        EXPECT_EQ(countOf(mov.arg("EMPFOR"), {m.cditem}), 2);
        EXPECT_EQ(countOf(mov.arg("EMPVEN"), {m.cditem}), 1);
        EXPECT_EQ(valor(mov.arg("OBS"), {m.cditem}).toString().trimmed(),
                  QStringLiteral("TROCA DE TAMANHO PEDIDA PELO CLIENTE NA"));
        EXPECT_EQ(valor(mov.arg("IP"), {m.cditem}).toString().trimmed(), QStringLiteral("127.0.0.9"));
    }
}

TEST_P(TrocaTest, DevolucaoPuraSemSaida)
{
    TrocaParaGravar t = troca();
    t.linhas = {linha("E", 101, "2", "50")};
    t.pedidoOrigem = 0;
    t.descontoSaida = Currency();
    const TrocaGravada g = GravarTroca(db(), t, m_clock);
    const QVariantList nr{g.nrven};
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT TOTPRO_V FROM T_VENDAS WHERE NRVEN_V = ?"), nr), Currency());
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT PDESC_V FROM T_VENDAS WHERE NRVEN_V = ?"), nr), Currency());
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), nr), money("-90")) << "0 − (0 + (100 − 10))";
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT PEDORGTR FROM T_VENDAS WHERE NRVEN_V = ?"), nr).isNull());
    EXPECT_EQ(balance(1, 101), money("1002"));
}

// The voucher printed after the recording, read from the exchange's rows,
// as the bytes the printer gets.
TEST_P(TrocaTest, ComprovanteDaTrocaGravada)
{
    db().command(QStringLiteral("UPDATE T_CLI SET DECLI = 'CLIENTE CINCO' WHERE CDCLI = 5"));
    db().command(QStringLiteral("UPDATE T_VENDE SET DEVEN = 'JOAO' WHERE CDVEN = 3"));
    db().command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (7, '30/60/90')"));
    const TrocaParaGravar t = troca();
    const TrocaGravada g = GravarTroca(db(), t, m_clock);
    sales::impressos::ComprovanteDaTroca c{g.nrven, 1, QStringLiteral("Entregar"), t.nrpedcli, t.descontoEntrada,
                                           t.descontoSaida, m_clock.now().date()};
    const QStringList linhas = sales::impressos::LinhasDaTrocaGravada(db(), c);
    QStringEncoder cp1252("windows-1252");
    QByteArray bytes;
    for (const QString &l : linhas)
        bytes += cp1252.encode(l + QStringLiteral("\r\n"));
    test::compareWithGolden(QStringLiteral(VX_CANCELLATION_DB_DATA "/comprovante_troca.prn"), bytes,
                            {{"@NR@", QString::number(g.nrven).rightJustified(6, u'0').toLatin1()}});

    // Without a source order the taken goods carry the manager's warning.
    TrocaParaGravar semOrigem = t;
    semOrigem.pedidoOrigem = 0;
    semOrigem.nrpedcli.clear();
    c.nrven = GravarTroca(db(), semOrigem, m_clock).nrven;
    c.origem.clear();
    const QStringList aviso = sales::impressos::LinhasDaTrocaGravada(db(), c);
    const qsizetype saida = aviso.indexOf(QStringLiteral("\x0eSAIDA:\x0f"));
    ASSERT_GT(saida, 0);
    EXPECT_EQ(aviso.at(saida + 3),
              QStringLiteral("ATENÇÃO TROCA SEM PEDIDO ORIGINAL - EFETIVAR APENAS COM A AUTORIZAÇÃO DA GERÊNCIA!!!"));
}

// The voucher of a pure return read whole: names and the observation cut
// to their widths, a description past its column printed whole, a
// fractional quantity, amounts in the thousands, the delivery kind chosen,
// an empty "SAIDA:" block with a taken total of 0,00 and a negative
// difference.
TEST_P(TrocaTest, ComprovanteDeUmaDevolucaoLidoInteiro)
{
    db().command(QStringLiteral("UPDATE T_CLI SET DECLI = 'COMERCIAL DE MATERIAIS DE CONSTRUCAO SAO JORGE LTDA' WHERE "
                                "CDCLI = 5"));
    db().command(QStringLiteral("UPDATE T_VENDE SET DEVEN = 'JOAO BATISTA DOS SANTOS' WHERE CDVEN = 3"));
    db().command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (7, '30/60/90')"));
    TrocaParaGravar t = troca();
    LinhaDaTroca l = linha("E", 101, "1.5", "1234.56");
    l.deitem = QStringLiteral("PARAFUSADEIRA DE IMPACTO SEM FIO 18V COM DUAS BATERIAS KIT");
    l.marca = QStringLiteral("FABRICANTE");
    t.linhas = {l};
    t.tpent = QStringLiteral("I");
    t.obs = QStringLiteral("DEVOLUCAO POR DEFEITO DE FABRICA NO MOTOR ELETRICO");
    t.descontoEntrada = money("51.84");
    t.descontoSaida = Currency();
    const TrocaGravada g = GravarTroca(db(), t, m_clock);
    const QDate hoje = m_clock.now().date();
    const sales::impressos::ComprovanteDaTroca c{g.nrven, 1, QStringLiteral("Imediata"), t.nrpedcli, t.descontoEntrada,
                                                 t.descontoSaida, hoje};
    const QString SO(QChar(14)), SI(QChar(15)), DC2(QChar(18)), ESC(QChar(27)), tracos(80, u'-');
    QStringList esperado{
        SI + SO + QStringLiteral("TROCA NR: ") + QString::number(g.nrven).rightJustified(6, u'0')
            + QStringLiteral(" Imediata     ") + hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("    Empresa 1"),
        DC2,
        QStringLiteral("CLIENTE  : COMERCIAL DE MATERIAIS DE CONSTRUCAO SAO PEDIDO NR: 800"),
        QStringLiteral("OBS      : DEVOLUCAO POR DEFEITO DE FABRICA NO MOTO VEND: JOAO BATISTA "),
        ESC + DC2,
        SI + QStringLiteral("CODIGO DESCRICAO                                                UND   MARCA                 "
                            "      QTDE            PRECO        TOTAL  EMP")
            + DC2,
        tracos,
        SO + QStringLiteral("ENTRADA:") + SI,
        QStringLiteral("00101  PARAFUSADEIRA DE IMPACTO SEM FIO 18V COM DUAS BATERIAS KITUN    FABRICANTE              "
                       "     1,5         1.234,56      1.851,84  1"),
        ESC + DC2,
        tracos,
        SO + QStringLiteral("SAIDA:") + SI,
        ESC + DC2,
        tracos,
        QStringLiteral("           TOTAL ITENS    DESCONTO         TOTAL"),
        QStringLiteral("ENTRADA:      1.851,84       51,84      1.800,00"),
        QStringLiteral("SAIDA  :          0,00        0,00          0,00"),
        QStringLiteral("------------------------------------------------      ________________________ "),
        QStringLiteral("DIFERENCA                              -1.800,00             ASSINATURA                   "
                       "007-30/60/90 - 001-DINHEIRO"),
    };
    for (int i = 0; i < 12; ++i)
        esperado << QString();
    const QStringList linhas = sales::impressos::LinhasDaTrocaGravada(db(), c);
    ASSERT_EQ(linhas.size(), esperado.size());
    for (qsizetype i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(linhas.at(i), esperado.at(i)) << "line " << i + 1;
}

TEST_P(TrocaTest, UmaFalhaNoItemKNaoDeixaNada)
{
    const qint64 antes = linhas();
    struct Falha
    {
        const char *passo, *tabela, *condicao;
    };
    for (const Falha &f : {Falha{"cabeçalho", "T_VENDAS", ""}, Falha{"item 2", "T_ITSVEN", "NEW.CDITEM_IV = 103"},
                           Falha{"movimento do item 2", "T_MOVEST", "NEW.CDITEM = 103"},
                           Falha{"matéria-prima", "T_MOVEST", "NEW.CDITEM = 119"}}) {
        SCOPED_TRACE(f.passo);
        test::injectFailure(db(), QString::fromLatin1(f.tabela), QStringLiteral("INSERT"), QString::fromLatin1(f.condicao));
        EXPECT_THROW(GravarTroca(db(), troca(), m_clock), Error);
        test::removeInjectedFailure(db(), QString::fromLatin1(f.tabela));
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(balance(1, 101), money("1000"));
        EXPECT_EQ(balance(1, 118), money("1000"));
    }
    TrocaParaGravar semCliente = troca();
    semCliente.cdcli = 0;
    EXPECT_THROW(GravarTroca(db(), semCliente, m_clock), Error);
}

// The exchange list against order 800 (three of 101 at 50.00, 10 % off),
// of which one unit came back in an open exchange and one in a cancelled one.
TEST_P(TrocaTest, ListaComAsRegrasDoPedidoDeOrigemEDoSaldo)
{
    const auto cabecalho = [this](int nr, const char *status, const char *troca, QVariant origem) {
        db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, STATUS_V, TROCREQ, PEDORGTR) "
                                    "VALUES (?, 1, 5, ?, ?, ?)"),
                     {nr, status, troca, origem});
    };
    const auto item = [this](int nr, int cditem, const char *st, const char *qtde) {
        db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, "
                                    "QTDESOL_IV, PRECPRA_IV, PERDES_IV, ST, MP) VALUES (?, 1, 1, ?, 1, 'PRODUTO', ?, 50, "
                                    "10, ?, 'N')"),
                     {nr, cditem, QString::fromLatin1(qtde), st});
    };
    cabecalho(800, "E", "N", QVariant(QMetaType(QMetaType::Int)));
    item(800, 101, "S", "3");
    cabecalho(801, "A", "S", 800);
    item(801, 101, "E", "1");
    cabecalho(802, "C", "S", 800);
    item(802, 101, "E", "1");
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECOMIN = 3 WHERE CDITEM = 106"));

    ListaDaTroca exigente(db(), {1, true, false});
    EXPECT_THROW(exigente.AbrirPedido(QString()), Error) << "a source order is required";
    ListaDaTroca lista(db(), {1, false, false});
    EXPECT_NO_THROW(lista.AbrirPedido(QString()));
    EXPECT_THROW(lista.AbrirPedido(QStringLiteral("999")), Error);
    lista.AbrirPedido(QStringLiteral("800"));
    EXPECT_EQ(lista.clienteDoPedido(), 5);
    ASSERT_EQ(lista.itensDoPedido().size(), 1);
    EXPECT_EQ(lista.itensDoPedido().first().restante, money("2")) << "the cancelled exchange gives nothing back";
    EXPECT_EQ(lista.PrecoSugerido(QStringLiteral("Entrada"), 101), money("45"));
    EXPECT_EQ(lista.PrecoSugerido(QStringLiteral("Saída"), 101), money("2"));

    struct Recusa
    {
        const char *tipo;
        int cditem;
        const char *qtde, *preco, *mensagem;
    };
    for (const Recusa &r :
         {Recusa{"Entrada", 101, "3", "45", "A quantidade devolvida não pode ser maior do que o quantidade disponível "
                                            "para a devolução!"},
          Recusa{"Entrada", 101, "2", "60", "O preço de devolução não pode ser maior do que o preço vendido no pedido "
                                            "anterior!"},
          Recusa{"Entrada", 102, "1", "2", "o item precisa estar no pedido original informado!"},
          Recusa{"Saída", 105, "1001", "2", "Saldo insuficiente!"},
          Recusa{"Saída", 105, "1", "0", "Informe o Preço do item!"},
          Recusa{"Saída", 9999, "1", "2", "Item inválido!!!"}}) {
        SCOPED_TRACE(r.mensagem);
        try {
            lista.Adicionar(QString::fromUtf8(r.tipo), 1, r.cditem, money(r.qtde), money(r.preco));
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.mensagem));
        }
        EXPECT_TRUE(lista.linhas().isEmpty());
    }
    lista.Adicionar(QStringLiteral("Entrada"), 1, 101, money("2"), money("45"));
    lista.Adicionar(QStringLiteral("Saída"), 1, 101, money("1"), money("2")) ;
    EXPECT_EQ(lista.linhas().size(), 2) << "one product returned and taken";
    lista.Adicionar(QStringLiteral("Saída"), 1, 106, money("4"), money("1"));
    EXPECT_EQ(lista.linhas().last().preco, money("3")) << "raised to the minimum price";
    lista.Adicionar(QStringLiteral("Saída"), 1, 106, money("2"), money("3"));
    EXPECT_EQ(lista.linhas().size(), 3);
    EXPECT_EQ(lista.linhas().last().qtde, money("2")) << "the same product and type replaces the quantity";
    EXPECT_EQ(lista.lados().totent, money("90"));
    EXPECT_EQ(lista.lados().totsai, money("8"));

    // Stock of the row's warehouse less its open reservations.
    db().command(QStringLiteral("INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, QTDE, ST) VALUES (105, 1, 1, 995, 'A'), "
                                "(105, 1, 1, 500, 'C')"));
    EXPECT_THROW(lista.Adicionar(QStringLiteral("Saída"), 1, 105, money("6"), money("2")), Error);
    lista.Adicionar(QStringLiteral("Saída"), 1, 105, money("5"), money("2"));
    db().command(QStringLiteral("UPDATE T_ITRESERV SET QTDE = 998 WHERE ST = 'A'"));
    const QStringList cortes = lista.ConferirSaldos();
    ASSERT_EQ(cortes.size(), 1);
    EXPECT_TRUE(cortes.first().startsWith(QStringLiteral("3-Não Existe Saldo Disponível Para Este Item!")));
    EXPECT_EQ(lista.linhas().last().qtde, money("2"));

    lista.DevolverTodos();
    ASSERT_EQ(lista.linhas().size(), 1);
    EXPECT_EQ(lista.linhas().first().qtde, money("2"));
    EXPECT_TRUE(lista.linhas().first().devolvida());
}

// Each row's total is rounded to cents before it joins its side: two taken
// rows of 1,50 × 1,55 (2,325 each) make 4,66, not 4,65, on the screen and in
// the header alike.
TEST_P(TrocaTest, TotalDeCadaLinhaEmCentavosAntesDaSoma)
{
    const QList<LinhaDaTroca> linhas{linha("S", 104, "1.5", "1.55"), linha("S", 105, "1.5", "1.55"),
                                     linha("E", 106, "0.5", "0.25"), linha("E", 107, "0.5", "0.25")};
    const Lados l = LadosDaTroca(linhas);
    EXPECT_EQ(l.totsai, money("4.66"));
    EXPECT_EQ(l.totent, money("0.26")) << "0,125 twice";
    TrocaParaGravar t = troca();
    t.pedidoOrigem = 0;
    t.nrpedcli.clear();
    t.descontoSaida = Currency();
    t.descontoEntrada = Currency();
    t.linhas = linhas;
    const TrocaGravada g = GravarTroca(db(), t, m_clock);
    const QString cab = QStringLiteral("SELECT %1 FROM T_VENDAS WHERE NRVEN_V = ?");
    EXPECT_EQ(moneyOf(cab.arg("TOTPRO_V"), {g.nrven}), money("4.66"));
    EXPECT_EQ(moneyOf(cab.arg("TOTVEN_V"), {g.nrven}), money("4.4")) << "4,66 − 0,26";
    EXPECT_EQ(moneyOf(cab.arg("VDESC_V"), {g.nrven}), money("0.26"));
}

// An order that exists only cancelled is not found; a product returned in
// full by earlier exchanges has nothing left, and "Devolver todos" still
// lists it, with 0.
TEST_P(TrocaTest, PedidoSoCanceladoEItemJaDevolvidoPorInteiro)
{
    const auto cabecalho = [this](int nr, const char *status, const char *troca, QVariant origem) {
        db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, STATUS_V, TROCREQ, PEDORGTR) "
                                    "VALUES (?, 1, 5, ?, ?, ?)"),
                     {nr, status, troca, origem});
    };
    const auto item = [this](int nr, int cditem, const char *st, const char *qtde, const char *preco) {
        db().command(QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, "
                                    "QTDESOL_IV, PRECPRA_IV, PERDES_IV, ST, MP) VALUES (?, 1, 1, ?, 1, 'PRODUTO', ?, ?, "
                                    "0, ?, 'N')"),
                     {nr, cditem, QString::fromLatin1(qtde), QString::fromLatin1(preco), st});
    };
    cabecalho(790, "C", "N", QVariant(QMetaType(QMetaType::Int)));
    item(790, 101, "S", "1", "50");
    cabecalho(800, "E", "N", QVariant(QMetaType(QMetaType::Int)));
    item(800, 101, "S", "3", "50");
    item(800, 102, "S", "4", "7.5");
    cabecalho(801, "A", "S", 800);
    item(801, 101, "E", "1", "50");
    cabecalho(803, "E", "S", 800);
    item(803, 101, "E", "2", "50");
    item(803, 102, "E", "1", "7.5");

    ListaDaTroca lista(db(), {1, false, false});
    try {
        lista.AbrirPedido(QStringLiteral("790"));
        ADD_FAILURE() << "a cancelled order opened";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Pedido não encontrado ou cancelado, tente mudar o campo Empresa Cad antes "
                                              "de digitar o número do pedido!!!"));
    }
    EXPECT_EQ(lista.pedido(), 0);
    EXPECT_TRUE(lista.itensDoPedido().isEmpty());

    lista.AbrirPedido(QStringLiteral("800"));
    ASSERT_EQ(lista.itensDoPedido().size(), 2);
    EXPECT_EQ(lista.itensDoPedido().at(0).restante, Currency()) << "3 sold, 1 + 2 back";
    EXPECT_EQ(lista.itensDoPedido().at(1).restante, money("3")) << "4 sold, 1 back";
    EXPECT_THROW(lista.Adicionar(QStringLiteral("Entrada"), 1, 101, money("1"), money("50")), RecusaDaLinha);
    lista.DevolverTodos();
    ASSERT_EQ(lista.linhas().size(), 2);
    EXPECT_EQ(lista.linhas().at(0).cditem, 101);
    EXPECT_EQ(lista.linhas().at(0).qtde, Currency());
    EXPECT_EQ(lista.linhas().at(1).qtde, money("3"));
    EXPECT_EQ(lista.lados().totent, money("22.5"));
}

// Each refusal of a row names the entry field the typing goes back to, and
// whether the entry fields are emptied; a posted row takes out every row
// past the first of the other side with its description.
TEST_P(TrocaTest, RecusasDaLinhaERepetidosDoOutroLado)
{
    pedidoDeOrigem800({{"3", "50", "0"}});
    using Campo = RecusaDaLinha::Campo;
    const struct
    {
        bool porPedido;
        const char *pedido, *tipo;
        int cditem;
        const char *qtde, *preco, *mensagem;
        Campo campo;
        bool limpar;
    } casos[] = {
        {false, "800", "Entrada", 9999, "1", "2", "Item inválido!!!", Campo::Codigo, false},
        {false, "800", "Saída", 105, "1", "0", "Informe o Preço do item!", Campo::Preco, false},
        {false, "800", "Entrada", 102, "1", "2", "o item precisa estar no pedido original informado!", Campo::Tipo, true},
        {false, "800", "Entrada", 101, "4", "50", "A quantidade devolvida não pode ser maior do que o quantidade "
                                                  "disponível para a devolução!", Campo::Quantidade, false},
        {false, "800", "Entrada", 101, "1", "51", "O preço de devolução não pode ser maior do que o preço vendido no "
                                                  "pedido anterior!", Campo::Preco, false},
        {false, "800", "Saída", 105, "1001", "2", "Saldo insuficiente!", Campo::Quantidade, false},
        {true, "", "Saída", 105, "1", "2", "Você precisa informar o numero do pedido que originou esta troca!",
         Campo::Pedido, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        ListaDaTroca lista(db(), {1, false, false});
        lista.AbrirPedido(QString::fromLatin1(c.pedido));
        ListaDaTroca exigente(db(), {1, true, false});
        ListaDaTroca &l = c.porPedido ? exigente : lista;
        try {
            l.Adicionar(QString::fromUtf8(c.tipo), 1, c.cditem, money(c.qtde), money(c.preco));
            ADD_FAILURE() << "accepted";
        } catch (const RecusaDaLinha &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(int(e.campo()), int(c.campo));
            EXPECT_EQ(e.limpar(), c.limpar);
        }
        EXPECT_TRUE(l.linhas().isEmpty());
    }

    db().command(QStringLiteral("UPDATE T_ITENS SET DEITEM = 'CAMISETA' WHERE CDITEM IN (106, 107, 108)"));
    ListaDaTroca lista(db(), {1, false, false});
    EXPECT_TRUE(lista.Adicionar(QStringLiteral("Entrada"), 1, 106, money("1"), money("2")).isEmpty());
    EXPECT_TRUE(lista.Adicionar(QStringLiteral("Entrada"), 1, 107, money("1"), money("2")).isEmpty());
    EXPECT_TRUE(lista.Adicionar(QStringLiteral("Entrada"), 1, 108, money("1"), money("2")).isEmpty())
        << "rows of one side are not compared";
    EXPECT_EQ(lista.Adicionar(QStringLiteral("Saída"), 1, 106, money("1"), money("2")),
              (QStringList{QStringLiteral("Este código já encontra-se na lista!"),
                           QStringLiteral("Este código já encontra-se na lista!")}));
    QList<std::pair<QString, qint64>> ficaram;
    for (const LinhaDaTroca &r : lista.linhas())
        ficaram << std::pair{r.tipo, r.cditem};
    EXPECT_EQ(ficaram, (QList<std::pair<QString, qint64>>{{QStringLiteral("E"), 106}, {QStringLiteral("S"), 106}}));
}

// A source order with two lines of one product at different prices: the
// line picked is the reference of the price offered and of its limit; a
// product typed without picking takes its first line.
TEST_P(TrocaTest, LinhaEscolhidaDoPedidoDeOrigemDaOPreco)
{
    pedidoDeOrigem800({{"1", "10", "0"}, {"1", "12", "5"}});
    ListaDaTroca lista(db(), {1, false, false});
    lista.AbrirPedido(QStringLiteral("800"));
    ASSERT_EQ(lista.itensDoPedido().size(), 2);
    EXPECT_EQ(lista.PrecoSugerido(QStringLiteral("Entrada"), 101), money("10")) << "typed: the first line";
    EXPECT_THROW(lista.Adicionar(QStringLiteral("Entrada"), 1, 101, money("1"), money("11.4")), RecusaDaLinha);

    lista.EscolherLinhaDoPedido(lista.itensDoPedido().at(1).registro);
    EXPECT_EQ(lista.PrecoSugerido(QStringLiteral("Entrada"), 101), money("11.4")) << "12.00 less its 5 %";
    lista.Adicionar(QStringLiteral("Entrada"), 1, 101, money("1"), money("11.4"));
    ASSERT_EQ(lista.linhas().size(), 1);
    EXPECT_EQ(lista.linhas().first().preco, money("11.4"));
    EXPECT_THROW(lista.Adicionar(QStringLiteral("Entrada"), 1, 101, money("1"), money("12.01")), RecusaDaLinha)
        << "the picked line's unit price is the limit";
}

} // namespace

VX_DB_TEST_SUITE(TrocaTest);
