#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Numbers.h"
#include "fiscal/nfe/emissao/CarregamentoDoPedido.h"
#include "fiscal/nfe/emissao/ItensDaTroca.h"
#include "fiscal/nfe/emissao/OperacaoDaNota.h"
#include "fiscal/nfe/emissao/PedidosSeparados.h"

#include <QTimeZone>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// An order of company 1 for `cliente` with its items: (item, requested,
// already invoiced, price, discount of the line).
struct ItemDoPedido
{
    int cditem;
    const char *solicitada, *atendida, *preco, *desconto;
};

TT_VENDAS inserirPedido(Session &s, int nrven, int cliente, const std::vector<ItemDoPedido> &itens,
                        const char *acrescimo = "0", const char *desconto = "0")
{
    Currency total;
    for (const auto &i : itens)
        total += (*Currency::parse(QString::fromLatin1(i.solicitada)) - *Currency::parse(QString::fromLatin1(i.atendida)))
                 * *Currency::parse(QString::fromLatin1(i.preco));
    const Currency vdesc = *Currency::parse(QString::fromLatin1(desconto));
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
              "VLR_ACRESC, VLFRETE_V, OBSVEN_V, TROCREQ) VALUES (?, 1, ?, 1, ?, ?, 0, ?, ?, 0, ' ENTREGAR CEDO ', 'N')"_s,
              {nrven, cliente, total.toVariant(), vdesc.toVariant(), (total - vdesc).toVariant(),
               Currency::parse(QString::fromLatin1(acrescimo))->toVariant()});
    for (const auto &i : itens)
        s.command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                  "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, ?, ?, 'ITEM', 'UN', ?, ?, ?, ?, 1, 1, "
                  "'S', 1)"_s,
                  {nrven, i.cditem, QString::fromLatin1(i.solicitada).replace(u',', u'.'),
                   QString::fromLatin1(i.atendida).replace(u',', u'.'), QString::fromLatin1(i.preco).replace(u',', u'.'),
                   QString::fromLatin1(i.desconto).replace(u',', u'.')});
    orm::TSimpleDAO<TT_VENDAS> dao(orm::TSimpleQuery::New(s));
    orm::TEntityList<TT_VENDAS> lista;
    dao.SQL().Where(u"NRVEN_V = :n"_s).Param(u"n"_s, nrven);
    dao.Find(lista);
    return lista.empty() ? TT_VENDAS() : *lista.front();
}

// An exchange order of two lines, 2 x 100 at a line cost of 60 and 1 x 50
// without one, loaded as the invoice screen loads it, `operacao` current.
nfe::ResultadoDoPedido carregarTrocaDeDuasLinhas(Session &s, nfe::RegrasDaNota &r, int nrven, int cliente,
                                                 const TT_CFOP &operacao)
{
    inserirPedido(s, nrven, cliente, {{1, "2", "0", "100", "0"}, {2, "1", "0", "50", "0"}});
    s.command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = ?"_s, {nrven});
    s.command(u"UPDATE T_ITSVEN SET CUSTO_IV = CASE CDITEM_IV WHEN 1 THEN 60 ELSE 0 END WHERE NRVEN_IV = ?"_s, {nrven});
    r.itens.clear();
    r.cfop = operacao;
    r.estado.itensDeEntradaDaTroca = false;
    return nfe::CarregarPedido(s, r, QString::number(nrven), 1, false, false, u"ADMIN"_s);
}

// The order's own delivery address, in `uf`.
void entregarPeloPedido(Session &s, int nrven, const char *uf)
{
    s.command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, CIDA, UF) VALUES (1, ?, 'RUA B', 'SAO PAULO', ?)"_s,
              {nrven, QString::fromLatin1(uf)});
}

TEST_P(NotaTest, NotaDoPedidoPorDestino)
{
    struct Caso
    {
        const char *nome, *uf, *entrega;
        const char *cfopDoItem, *picms, *cfopDaNota;
    } casos[] = {
        {"mesmo estado", "SP", "", "5102", "18", "5102"},
        {"outro estado", "MG", "", "6102", "12", "6102"},
        {"outro estado entregue no estado da empresa", "MG", "SP", "5102", "18", "5102"},
    };
    int nrven = 500;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int cliente = inserirCliente(QString::fromLatin1(c.uf));
        const TT_VENDAS pedido = inserirPedido(db(), ++nrven, cliente, {{1, "5", "2", "100", "0"}, {4, "1", "0", "30", "0"}});
        if (QByteArray(c.entrega).size())
            entregarPeloPedido(db(), nrven, c.entrega);
        auto &r = regras();
        r.cfop = TT_CFOP();
        r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
        // The service item stays out; the goods come with what is left to invoice.
        ASSERT_EQ(r.itens.size(), 1u);
        const auto &it = r.itens[0];
        EXPECT_EQ(it.qtde, Currency::fromInt(3));
        EXPECT_EQ(it.cfop, QString::fromLatin1(c.cfopDoItem));
        EXPECT_EQ(it.picms, money(c.picms));
        EXPECT_EQ(it.cfop1, u"LINHA "_s + QString::fromLatin1(c.cfopDoItem));
        EXPECT_EQ(r.cab.cfop, QString::fromLatin1(c.cfopDaNota));
        EXPECT_EQ(r.cab.vlpro, money("300,00"));
        EXPECT_EQ(r.cab.icms, TruncaCentavos(money("300,00") * money(c.picms) / 100));
        EXPECT_EQ(r.cab.obsnota, u"ENTREGAR CEDO"_s);
        EXPECT_EQ(r.cab.nrven, nrven);
        EXPECT_EQ(r.cab.tpfre, u"CIF"_s);
        EXPECT_EQ(r.eventosSuspensos, 0);
        EXPECT_EQ(r.estado.tagItens, 0);
    }
}

// Two items of different situations, "000" (5102/6102, 18 % / 12 %) and
// "060" (5405/6404, no rate), in both orders, for every branch of the
// operation's choice: the invoice operation follows the last item in
// interstate form for a customer of another state, in in-state form when he
// is delivered in the company's state (by the order's address or his own
// delivery fields), and for a customer of the company's state the first
// code, replaced only by a later one ending in 102 or 101.
TEST_P(NotaTest, OperacaoDaNotaEmCadaRamoDoDestino)
{
    struct Caso
    {
        const char *nome, *uf, *entregaDoPedido, *entregaDoCliente;
        int itens[2];
        const char *cfopDosItens[2], *picms[2], *cfopDaNota;
    } casos[] = {
        {"mesmo estado, 5102 e depois 5405", "SP", "", "", {1, 3}, {"5102", "5405"}, {"18", "0"}, "5102"},
        {"mesmo estado, 5405 e depois 5102", "SP", "", "", {3, 1}, {"5405", "5102"}, {"0", "18"}, "5102"},
        {"outro estado, o ultimo 6404", "MG", "", "", {1, 3}, {"6102", "6404"}, {"12", "0"}, "6404"},
        {"outro estado, o ultimo 6102", "MG", "", "", {3, 1}, {"6404", "6102"}, {"0", "12"}, "6102"},
        {"outro estado entregue no estado pelo pedido", "MG", "SP", "", {1, 3}, {"5102", "5405"}, {"18", "0"},
         "5405"},
        {"outro estado entregue no estado pelo cadastro", "MG", "", "SP", {3, 1}, {"5405", "5102"}, {"0", "18"},
         "5102"},
        {"mesmo estado entregue fora", "SP", "MG", "", {3, 1}, {"5405", "5102"}, {"0", "12"}, "5102"},
    };
    int nrven = 520;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QVariantMap extras;
        if (QByteArray(c.entregaDoCliente).size())
            extras = {{u"ENDENT"_s, u"RUA DA ENTREGA"_s}, {u"CIDENT"_s, u"SAO PAULO"_s},
                      {u"ESTENT"_s, QString::fromLatin1(c.entregaDoCliente)}};
        const int cliente = inserirCliente(QString::fromLatin1(c.uf), extras);
        const TT_VENDAS pedido =
            inserirPedido(db(), ++nrven, cliente, {{c.itens[0], "2", "0", "100", "0"}, {c.itens[1], "1", "0", "30", "0"}});
        if (QByteArray(c.entregaDoPedido).size())
            entregarPeloPedido(db(), nrven, c.entregaDoPedido);
        auto &r = regras();
        r.cfop = TT_CFOP();
        r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
        ASSERT_EQ(r.itens.size(), 2u);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(r.itens[k].cfop, QString::fromLatin1(c.cfopDosItens[k])) << "item " << k;
            EXPECT_EQ(r.itens[k].picms, money(c.picms[k])) << "item " << k;
        }
        EXPECT_EQ(r.cab.cfop, QString::fromLatin1(c.cfopDaNota));
    }
}

TEST_P(NotaTest, OperacaoDeEntradaTomaAQuantidadeSolicitada)
{
    db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF) VALUES ('1202', 'DEVOLUCAO', 'E', 'N')"_s);
    const TT_VENDAS pedido = inserirPedido(db(), 700, inserirCliente(u"SP"_s), {{1, "5", "2", "100", "0"}});
    auto &r = regras();
    r.cfop = r.cadastros().BuscarCFOP(u"1202"_s);
    r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
    ASSERT_EQ(r.itens.size(), 1u);
    EXPECT_EQ(r.itens[0].qtde, Currency::fromInt(5));
    EXPECT_EQ(r.itens[0].cfop, u"1202"_s);
    EXPECT_EQ(r.cab.cfop, u"1202"_s);
}

TEST_P(NotaTest, AcrescimoDoPedidoViraFreteFOB)
{
    const TT_VENDAS pedido = inserirPedido(db(), 701, inserirCliente(u"SP"_s), {{1, "1", "0", "100", "0"}}, "10");
    auto &r = regras();
    r.cfop = TT_CFOP();
    r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
    EXPECT_EQ(r.cab.tpfre, u"FOB"_s);
    EXPECT_EQ(r.cab.vlfre, money("10,00"));
    EXPECT_EQ(r.cab.catotalNota, money("110,00"));
}

TEST_P(NotaTest, VendaAPessoaFisicaDeIndustriaRegistradaUmaVez)
{
    struct Caso
    {
        const char *uf, *cfop;
    } casos[] = {{"SP", "5108"}, {"MG", "6108"}};
    alterarEmpresa({{u"INDUSTRIA"_s, u"S"_s}});
    int nrven = 800;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cfop);
        const TT_VENDAS pedido =
            inserirPedido(db(), ++nrven, inserirCliente(QString::fromLatin1(c.uf), {{u"TIPOCLI"_s, u"F"_s}}),
                          {{1, "1", "0", "100", "5"}, {2, "2", "0", "50", "0"}});
        auto &r = regras();
        r.cfop = TT_CFOP();
        r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
        EXPECT_EQ(r.cab.cfop, QString::fromLatin1(c.cfop));
        ASSERT_EQ(r.itens.size(), 2u);
        for (const auto &it : r.itens)
            EXPECT_EQ(it.cfop, QString::fromLatin1(c.cfop));
        // The order's own line discount stays on the item.
        EXPECT_EQ(r.itens[0].vDesc, money("5"));
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = ?"_s, {QString::fromLatin1(c.cfop)}).toInt(), 1);
    }
    EXPECT_EQ(db().scalar(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = '6108'"_s).toString(),
              u"VENDA PARA PESSOA FISICA FORA DO ESTADO"_s);
}

// The ICMS-ST of an order's item (item 5: 200,00 at 18 %, MVA 40 %), for a
// company that collects it: the base and value rounded to cents, the
// SUFRAMA customer's base less the item's ICMS before the MVA, the
// substitute's own share and the invoice's sums only for an industry or a
// customer who asks; a customer without an internal rate of his own has
// the company's; none for a company that does not collect it or where
// neither has a rate.
TEST_P(NotaTest, ICMSSTDoItemDoPedido)
{
    const struct
    {
        const char *regra, *impsubs, *industria, *aliqInterna, *suframa, *calculaST;
        const char *bcST, *vST, *subtrib, *basesu, *icmssu;
        const char *aliqDaEmpresa = "18";
    } casos[] = {
        {"an industry", "S", "S", "18", "", "N", "280", "14,40", "14,40", "280", "14,40"},
        {"a SUFRAMA customer of an industry", "S", "S", "18", "998877", "N", "229,60", "5,33", "5,32", "229,60", "5,33"},
        {"a shop, customer who asks", "S", "N", "18", "", "S", "280", "14,40", "14,40", "280", "14,40"},
        {"a shop, customer who does not ask", "S", "N", "18", "", "N", "280", "14,40", "0", "0", "0"},
        {"a company that does not collect it", "N", "S", "18", "", "N", "0", "0", "0", "0", "0"},
        {"a customer without his internal rate takes the company's", "S", "S", "0", "", "N", "280", "14,40", "14,40",
         "280", "14,40"},
        {"neither the customer nor the company with an internal rate", "S", "S", "0", "", "N", "0", "0", "0", "0", "0",
         "0"},
    };
    int nrven = 950;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        alterarEmpresa({{u"INDUSTRIA"_s, QString::fromLatin1(c.industria)},
                        {u"IMPSUBS"_s, QString::fromLatin1(c.impsubs)},
                        {u"ALIQINTERNA"_s, QString::fromLatin1(c.aliqDaEmpresa)}});
        const int cliente = inserirCliente(u"SP"_s, {{u"ALIQINTERNA"_s, QString::fromLatin1(c.aliqInterna)},
                                                     {u"SUFRAMA"_s, QString::fromLatin1(c.suframa)},
                                                     {u"CalcularIcmsST"_s, QString::fromLatin1(c.calculaST)}});
        const TT_VENDAS pedido = inserirPedido(db(), ++nrven, cliente, {{5, "1", "0", "200", "0"}});
        auto &r = regras();
        r.cfop = TT_CFOP();
        r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
        ASSERT_EQ(r.itens.size(), 1u);
        EXPECT_EQ(r.itens[0].bcST, money(c.bcST));
        EXPECT_EQ(r.itens[0].vST, money(c.vST));
        EXPECT_EQ(r.itens[0].subtribP, money(c.subtrib));
        EXPECT_EQ(r.cab.basesu, money(c.basesu));
        EXPECT_EQ(r.cab.icmssu, money(c.icmssu));
    }
}

// The invoice header an order gives, read field by field, each from a value
// of its own: the customer of another state and of another company, his
// state's rates, the shop's clock, the company's series and model, and the
// PIS/COFINS relief asked for on a sale out of the state, on the order's
// products less its discount.
TEST_P(NotaTest, CabecalhoDaNotaDoPedido)
{
    db().command(u"UPDATE T_UF SET ICMS = 17, FCP = 2 WHERE UF = 'MG'"_s);
    alterarEmpresa({{u"SERIENFE"_s, u"3"_s}});
    const int cliente =
        inserirCliente(u"MG"_s, {{u"CDEMP"_s, 2}, {u"EMAILCLI"_s, u"compras@cliente.com.br"_s}});
    TT_VENDAS pedido = inserirPedido(db(), 990, cliente, {{1, "2", "0", "100", "0"}, {2, "1", "0", "50", "0"}}, "0", "25");
    db().command(u"UPDATE T_VENDAS SET NRPEDCLI_V = 'OC-77', CDFPG_V = 3 WHERE NRVEN_V = 990"_s);
    pedido = *orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(db())).Find(pedido.AUTOCOD_V());
    const RelogioFixo relogio(QDateTime(QDate(2026, 3, 2), QTime(1, 30), QTimeZone::utc()));
    auto &r = regras();
    r.relogio = &relogio;
    r.icmsPartConfig = money("40");
    r.estado.pisCofins = true;
    r.cfop = TT_CFOP();
    r.GerarNotaDoPedido(db(), pedido, u"MARIA"_s);
    const auto &c = r.cab;
    EXPECT_EQ(c.cdemp, 1);
    EXPECT_EQ(c.numnf, 0);
    EXPECT_EQ(c.serie, u"3"_s);
    EXPECT_EQ(c.nrven, 990);
    EXPECT_EQ(c.cdcli, cliente);
    EXPECT_EQ(c.cdtrs, 0);
    EXPECT_EQ(c.emis, QDateTime(QDate(2026, 3, 1), QTime()));
    EXPECT_EQ(c.dtsai, c.emis);
    EXPECT_EQ(c.hrsai, u"22:30"_s);
    EXPECT_EQ(c.cdusu, u"MARIA"_s);
    EXPECT_EQ(c.cdfpg, 3);
    EXPECT_EQ(c.numof, u"OC-77"_s);
    EXPECT_EQ(c.modelo, u"55"_s);
    EXPECT_EQ(c.empcli, 2);
    EXPECT_EQ(c.empven, 1);
    EXPECT_EQ(c.finalidadenfe, 1);
    EXPECT_EQ(c.tiponfe, 1);
    EXPECT_EQ(c.emailcli, u"compras@cliente.com.br"_s);
    EXPECT_EQ(c.decli, u"CLIENTE "_s + QString::number(cliente));
    EXPECT_EQ(c.especie, u"NF"_s);
    EXPECT_EQ(c.aliqIntEst, money("17"));
    EXPECT_EQ(c.fcp, money("2"));
    EXPECT_EQ(c.icmsPart, money("40"));
    EXPECT_EQ(c.estcli, u"MG"_s);
    EXPECT_EQ(c.tpfre, u"CIF"_s);
    EXPECT_EQ(c.vlpro, money("250,00"));
    EXPECT_EQ(c.vldes, money("25,00"));
    EXPECT_EQ(c.vlDescPIS, money("6,75"));
    EXPECT_EQ(c.vlDescCOFINS, money("1,4625"));
    EXPECT_EQ(r.suframa, QString());
}

// The delivery address of an order's invoice, each source with values of
// its own: the order's stored address; else the customer's delivery fields
// when both their city and state are filled, digits only in the postal
// code and every value trimmed; else his main address; none for a customer
// abroad. The delivery city is looked up for its IBGE code.
TEST_P(NotaTest, EnderecoDeEntregaDoPedido)
{
    db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('CIDADE', 'SP', 3500001), ('CAMPINAS', 'SP', 3509502), "
                 "('UBERABA', 'MG', 3170107), ('SAO PAULO', 'SP', 3550308)"_s);
    const QVariantMap entrega{{u"ENDENT"_s, u" RUA DA ENTREGA "_s}, {u"COMENT"_s, u" GALPAO 2 "_s},
                              {u"BAIENT"_s, u" DISTRITO "_s}, {u"CEPENT"_s, u" 13010-111 "_s},
                              {u"CIDENT"_s, u" CAMPINAS "_s}, {u"PREFCLI"_s, u" PROXIMO AO POSTO "_s},
                              {u"CEPCLI"_s, u"01001-000"_s}, {u"COMPCLI"_s, u" SALA 1 "_s}};
    const struct
    {
        const char *regra;
        bool doPedido;
        const char *estent;
        const char *ende, *complem, *bair, *cep, *cida, *uf;
        int ibge;
    } casos[] = {
        {"the order's own address", true, "SP", "RUA B", "", "", "", "SAO PAULO", "SP", 3550308},
        {"the customer's delivery fields", false, "MG", "RUA DA ENTREGA", "GALPAO 2", "DISTRITO", "13010111",
         "CAMPINAS", "MG", 0},
        {"the customer's delivery fields in his state", false, "SP", "RUA DA ENTREGA", "GALPAO 2", "DISTRITO",
         "13010111", "CAMPINAS", "SP", 3509502},
        {"a delivery city without its state: the main address", false, "", "RUA A", "SALA 1", "CENTRO", "01001000",
         "CIDADE", "SP", 3500001},
        {"a customer abroad: none", false, "EX", "", "", "", "", "", "", 0},
    };
    int nrven = 1100;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        QVariantMap extras = entrega;
        extras.insert(u"ESTENT"_s, QString::fromLatin1(c.estent));
        if (QByteArray(c.estent).trimmed().isEmpty())
            extras.insert(u"CIDENT"_s, u"CAMPINAS"_s);
        const TT_VENDAS pedido = inserirPedido(db(), ++nrven, inserirCliente(u"SP"_s, extras), {{1, "1", "0", "10", "0"}});
        if (c.doPedido)
            entregarPeloPedido(db(), nrven, "SP");
        auto &r = regras();
        r.cfop = TT_CFOP();
        r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
        EXPECT_EQ(r.entrega.ENDE(), QString::fromLatin1(c.ende));
        EXPECT_EQ(r.entrega.COMPLEM(), QString::fromLatin1(c.complem));
        EXPECT_EQ(r.entrega.BAIR(), QString::fromLatin1(c.bair));
        EXPECT_EQ(r.entrega.CEP(), QString::fromLatin1(c.cep));
        EXPECT_EQ(r.entrega.CIDA(), QString::fromLatin1(c.cida));
        EXPECT_EQ(r.entrega.UF(), QString::fromLatin1(c.uf));
        if (!c.doPedido && QByteArray(c.estent) != "EX")
            EXPECT_EQ(r.entrega.PREF(), u"PROXIMO AO POSTO"_s);
        EXPECT_EQ(r.ibgeCidEnt, c.ibge);
    }
}

// The invoice rows an order gives, read column by column, each from a
// value of its own: an item with a line discount, part already invoiced,
// texts and weight of its own; an item with IPI and no line discount. Once
// the rows are recomputed, each carries the invoice's discount percentage
// (10,00 of 400,00).
TEST_P(NotaTest, LinhasDaNotaDoPedidoColunaAColuna)
{
    const int cliente = inserirCliente(u"SP"_s);
    const TT_VENDAS semPercentual =
        inserirPedido(db(), 1200, cliente, {{1, "3", "1", "100", "5"}, {5, "1", "0", "200", "0"}}, "0", "10");
    db().command(u"UPDATE T_VENDAS SET PDESC_V = 2 WHERE NRVEN_V = 1200"_s);
    db().command(u"UPDATE T_ITSVEN SET OBS = ' LOTE 1 ', OBS2 = ' VAL 2027 ', ENTIMED_SN = 'S', PESOBR_IV = 2.5, "
                 "CUSTO_IV = 60 WHERE NRVEN_IV = 1200 AND CDITEM_IV = 1"_s);
    db().command(u"UPDATE T_ITSVEN SET PESOBR_IV = 10, CUSTO_IV = 150 WHERE NRVEN_IV = 1200 AND CDITEM_IV = 5"_s);
    db().command(u"UPDATE T_ITENS SET BARCODEIT = '7890000000017', CEST = '0100100' WHERE CDITEM = 1"_s);
    const TT_VENDAS pedido = *orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(db())).Find(semPercentual.AUTOCOD_V());
    auto &r = regras();
    r.cfop = TT_CFOP();
    r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
    ASSERT_EQ(r.itens.size(), 2u);
    const auto registro = [&](int cditem) {
        return db().scalar(u"SELECT REGISTRO FROM T_ITSVEN WHERE NRVEN_IV = 1200 AND CDITEM_IV = ?"_s, {cditem}).toInt();
    };
    const auto &a = r.itens[0];
    EXPECT_EQ(a.cditem, 1);
    EXPECT_EQ(a.deitem, u"ITEM"_s);
    EXPECT_EQ(a.und, u"UN"_s);
    EXPECT_EQ(a.qtde, money("2"));
    EXPECT_EQ(a.preco, preco("100"));
    EXPECT_EQ(a.oldPreco, preco("100"));
    EXPECT_EQ(a.vDesc, money("5"));
    EXPECT_EQ(a.desc, money("2,5"));
    EXPECT_EQ(a.perdesc, money("2"));
    EXPECT_EQ(a.totpro, money("200"));
    EXPECT_EQ(a.picms, money("18"));
    EXPECT_EQ(a.base, money("195"));
    EXPECT_EQ(a.vICMS, money("35,10"));
    EXPECT_EQ(a.peso, money("7,5")) << "the weight of the quantity ordered";
    EXPECT_EQ(a.custo, money("60"));
    EXPECT_EQ(a.obs, u" LOTE 1 "_s);
    EXPECT_EQ(a.infoAdic, u"LOTE 1"_s);
    EXPECT_EQ(a.infoAdic2, u"VAL 2027"_s);
    EXPECT_EQ(a.imedSN, u"S"_s);
    EXPECT_EQ(a.st, u"S"_s);
    EXPECT_EQ(a.seq, registro(1));
    EXPECT_EQ(a.regitsven, registro(1));
    EXPECT_EQ(a.registro, QString::number(registro(1)));
    EXPECT_EQ(a.nrven, 1200);
    EXPECT_EQ(a.cdcli, cliente);
    EXPECT_EQ(a.empitem, 1);
    EXPECT_EQ(a.empven, 1);
    EXPECT_EQ(a.cdemp, 1);
    EXPECT_EQ(a.modelo, 55);
    EXPECT_EQ(a.serie, u"1"_s);
    EXPECT_EQ(a.clasfis, u"22222222"_s);
    EXPECT_EQ(a.codcla, u"22222222"_s);
    EXPECT_EQ(a.barcodeit, u"7890000000017"_s);
    EXPECT_EQ(a.cest, u"0100100"_s);
    EXPECT_EQ(a.codcst, u"000"_s);
    EXPECT_EQ(a.aliqIPI, Currency());
    EXPECT_EQ(a.ipi, Currency());
    EXPECT_TRUE(a.nrPedCmp.isEmpty());

    const auto &b = r.itens[1];
    EXPECT_EQ(b.cditem, 5);
    EXPECT_EQ(b.vDesc, Currency());
    EXPECT_EQ(b.desc, money("2,5"));
    EXPECT_EQ(b.aliqIPI, money("10"));
    EXPECT_EQ(b.ipi, money("20"));
    EXPECT_EQ(b.peso, money("10"));
    EXPECT_EQ(b.custo, money("150"));
    EXPECT_EQ(b.seq, registro(5));
}

TEST_P(NotaTest, SimplesNacionalNaoDestacaICMSNoPedido)
{
    alterarEmpresa({{u"REGFISC"_s, u"SN"_s}});
    const TT_VENDAS pedido = inserirPedido(db(), 900, inserirCliente(u"SP"_s), {{1, "1", "0", "100", "0"}});
    auto &r = regras();
    r.cfop = TT_CFOP();
    r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
    ASSERT_EQ(r.itens.size(), 1u);
    EXPECT_TRUE(r.itens[0].picms.isZero());
    EXPECT_TRUE(r.cab.icms.isZero());
}

TEST_P(NotaTest, PedidoComItensDeServicoApenasFicaSemItens)
{
    const TT_VENDAS pedido = inserirPedido(db(), 901, inserirCliente(u"SP"_s), {{4, "1", "0", "30", "0"}});
    auto &r = regras();
    r.cfop = TT_CFOP();
    r.GerarNotaDoPedido(db(), pedido, u"ADMIN"_s);
    EXPECT_TRUE(r.itens.empty());
    EXPECT_EQ(r.cab.nrven, 901);
}

// The order typed into the invoice: what refuses it, what is offered instead,
// and what its invoices that still stand delivered.
TEST_P(NotaTest, PedidoDigitadoRecusasNotasEAtendidas)
{
    const int cliente = inserirCliente(u"SP"_s);
    const struct
    {
        const char *regra;
        const char *coluna, *valor;
        bool somenteFechados, exigeSeparacao;
        const char *mensagem;
    } recusas[] = {
        {"cancelled", "STATUS_V", "C", false, false, "*** Pedido Inválido, não Efetivado ou Cancelado ***"},
        {"not closed at the register", "STATUS_V", "A", true, false, "*** Pedido Inválido, não Efetivado ou Cancelado ***"},
        {"not authorised", "PEDAUTSN", "N", false, false, "Este pedido precisa ser autorizado pela gerência!!! "},
        {"not separated", "STATUS_V", "E", false, true, "Pedido não separado!"},
    };
    int nrven = 700;
    for (const auto &c : recusas) {
        SCOPED_TRACE(c.regra);
        inserirPedido(db(), ++nrven, cliente, {{1, "1", "0", "100", "0"}});
        db().command(u"UPDATE T_VENDAS SET "_s + QString::fromLatin1(c.coluna) + u" = ? WHERE NRVEN_V = ?"_s,
                     {QString::fromLatin1(c.valor), nrven});
        regras().itens.clear();
        const auto r = nfe::CarregarPedido(db(), regras(), QString::number(nrven), 1, c.somenteFechados,
                                           c.exigeSeparacao, u"ADMIN"_s);
        EXPECT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Recusado);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(regras().itens.empty());
    }
    // Another company's order of that number is not this company's.
    db().command(u"UPDATE T_VENDAS SET CDEMP_V = 2 WHERE NRVEN_V = ?"_s, {nrven});
    EXPECT_EQ(nfe::CarregarPedido(db(), regras(), QString::number(nrven), 1, false, false, u"ADMIN"_s).mensagem,
              u"Pedido não encontrado!"_s);
    EXPECT_EQ(nfe::CarregarPedido(db(), regras(), u"abc"_s, 1, false, false, u"ADMIN"_s).mensagem,
              u"Pedido não encontrado!"_s);

    // A recorded invoice not yet sent is offered; nothing is built.
    inserirPedido(db(), 800, cliente, {{1, "5", "5", "100", "0"}});
    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, NRVEN, EMPVEN, ST, ENV) VALUES "
                 "(1, 45, '1', '55', 800, 1, 'A', 'N')"_s);
    auto r = nfe::CarregarPedido(db(), regras(), u"800"_s, 1, false, false, u"ADMIN"_s);
    EXPECT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::NotasExistentes);
    EXPECT_EQ(r.notas, QStringList{u"45"_s});
    EXPECT_EQ(r.mensagem, u"Existe nota(s) para este pedido: \rNº 45  "_s);

    // Once it is authorised, the line says what its standing invoices delivered:
    // the authorised 2, not the cancelled 3 (nor a stale 5), so 3 are left.
    const int linha = db().scalar(u"SELECT REGISTRO FROM T_ITSVEN WHERE NRVEN_IV = 800 AND EMPVEN = 1"_s).toInt();
    const int autorizada = db().scalar(u"SELECT AUTOCOD FROM T_NFS WHERE NUMNF = 45"_s).toInt();
    db().command(u"UPDATE T_NFS SET ENV = 'S' WHERE AUTOCOD = ?"_s, {autorizada});
    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, NRVEN, EMPVEN, ST, ENV) VALUES "
                 "(1, 46, '1', '55', 800, 1, 'C', 'S')"_s);
    const int cancelada = db().scalar(u"SELECT AUTOCOD FROM T_NFS WHERE NUMNF = 46"_s).toInt();
    db().command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, CDITEM, QTDE, REGITSVEN) VALUES (?, 1, 1, 2, ?), (?, 1, 1, 3, ?)"_s,
                 {autorizada, linha, cancelada, linha});
    // The same number in another company keeps its own lines.
    db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, QTDESOL_IV, QTDEATE_IV, ST) VALUES (2, 800, 1, 9, 9, 'S')"_s);
    regras().cfop = TT_CFOP();
    r = nfe::CarregarPedido(db(), regras(), u"800"_s, 1, false, false, u"ADMIN"_s);
    EXPECT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = ?"_s, {linha})),
              money("2"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE EMPVEN = 2"_s)), money("9"));
    ASSERT_EQ(regras().itens.size(), 1u);
    EXPECT_EQ(regras().itens[0].qtde, money("3"));
}

// What an order line has been invoiced is what its standing invoices say,
// whatever the line held before: partial invoices add up, a cancelled one
// gives its quantity back, and an authorised one is never forgotten (a
// line reset to 0 would be invoiced twice).
TEST_P(NotaTest, QuantidadeAtendidaRefeitaDasNotasQueValem)
{
    const int cliente = inserirCliente(u"SP"_s);
    struct Nota
    {
        const char *qtde, *situacao;
    };
    const struct
    {
        const char *regra;
        const char *guardada;  // QTDEATE_IV before the order is typed
        std::vector<Nota> notas;
        const char *atendida, *aFaturar;
    } casos[] = {
        {"two partial invoices", "0", {{"2", "A"}, {"1", "A"}}, "3", "2"},
        {"a cancelled invoice gives its quantity back", "5", {{"2", "A"}, {"3", "C"}}, "2", "3"},
        {"an authorised invoice is never reset", "0", {{"5", "A"}}, "5", "0"},
        {"no invoice left standing", "4", {{"4", "C"}}, "0", "5"},
    };
    int nrven = 900, numnf = 500;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        inserirPedido(db(), ++nrven, cliente, {{1, "5", c.guardada, "10", "0"}});
        const int linha =
            db().scalar(u"SELECT REGISTRO FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = 1"_s, {nrven}).toInt();
        for (const Nota &n : c.notas) {
            db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, NRVEN, EMPVEN, ST, ENV) VALUES "
                         "(1, ?, '1', '55', ?, 1, ?, 'S')"_s,
                         {++numnf, nrven, QString::fromLatin1(n.situacao)});
            const int autocod = db().scalar(u"SELECT AUTOCOD FROM T_NFS WHERE NUMNF = ?"_s, {numnf}).toInt();
            db().command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, CDITEM, QTDE, REGITSVEN) VALUES (?, 1, 1, ?, ?)"_s,
                         {autocod, QString::fromLatin1(n.qtde), linha});
        }
        regras().itens.clear();
        regras().cfop = TT_CFOP();
        const auto r = nfe::CarregarPedido(db(), regras(), QString::number(nrven), 1, false, false, u"ADMIN"_s);
        EXPECT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = ?"_s, {linha})),
                  money(c.atendida));
        Currency aFaturar;
        for (const auto &i : regras().itens)
            aFaturar += i.qtde;
        EXPECT_EQ(aFaturar, money(c.aFaturar));
    }
}

// An exchange's goods on a transfer are priced at the order line's cost
// (the product's when the line has none); a sale keeps the order's price.
TEST_P(NotaTest, TrocaAoCustoNaTransferencia)
{
    db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF) VALUES ('5152', 'TRANSFERENCIA', 'S', 'S')"_s);
    const struct
    {
        const char *regra;
        bool transferencia;
        const char *primeiro, *segundo;
    } casos[] = {
        {"a sale", false, "100", "50"},
        {"a transfer", true, "60", "40"},
    };
    int nrven = 1300;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        inserirPedido(db(), ++nrven, inserirCliente(u"SP"_s), {{1, "1", "0", "100", "0"}, {2, "1", "0", "50", "0"}});
        db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = ?"_s, {nrven});
        db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = CASE CDITEM_IV WHEN 1 THEN 60 ELSE 0 END WHERE NRVEN_IV = ?"_s,
                     {nrven});
        regras().itens.clear();
        regras().cfop = c.transferencia ? regras().cadastros().BuscarCFOP(u"5152"_s) : TT_CFOP();
        regras().estado.itensDeEntradaDaTroca = false;
        const auto r = nfe::CarregarPedido(db(), regras(), QString::number(nrven), 1, false, false, u"ADMIN"_s);
        ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
        ASSERT_EQ(regras().itens.size(), 2u);
        EXPECT_EQ(regras().itens[0].preco.toCurrency(), money(c.primeiro));
        EXPECT_EQ(regras().itens[1].preco.toCurrency(), money(c.segundo));
    }
}

// A customer sold to at cost: an exchange's goods are priced at the order
// line's cost (60, where the product now costs 80), the product's only where
// the line has none (40), with no operation picked (the customer's refresh
// re-rates the rows) and with a sale's picked; the totals follow the prices.
TEST_P(NotaTest, TrocaDoClienteAoCustoPeloCustoDaLinha)
{
    const int cliente = inserirCliente(u"SP"_s, {{u"VenderPrecoCusto"_s, u"S"_s}});
    const struct
    {
        const char *regra;
        const char *operacao;
    } casos[] = {
        {"no operation picked", ""},
        {"a sale picked", "5102"},
    };
    int nrven = 1320;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        const auto r = carregarTrocaDeDuasLinhas(
            db(), regras(), ++nrven, cliente,
            *c.operacao ? regras().cadastros().BuscarCFOP(QString::fromLatin1(c.operacao)) : TT_CFOP());
        ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
        ASSERT_EQ(regras().itens.size(), 2u);
        EXPECT_EQ(regras().itens[0].preco.toCurrency(), money("60"));
        EXPECT_EQ(regras().itens[1].preco.toCurrency(), money("40"));
        EXPECT_EQ(regras().itens[0].custo, money("60"));
        EXPECT_EQ(regras().itens[1].custo, money("40"));
        EXPECT_EQ(regras().itens[0].totpro, money("120"));
        EXPECT_EQ(regras().cab.vlpro, money("160"));
    }
}

// An exchange of a customer sold to at cost, loaded at the order line's
// cost (60; the product costs 80 now, the second line has none and takes
// the product's 40): a discount shared over the items and a transfer picked
// afterwards reprice at the row's cost, which is that line's cost again.
TEST_P(NotaTest, TrocaDoClienteAoCustoNoRateioENaTransferencia)
{
    db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF, ICMSCFOP) VALUES "
                 "('5152', 'TRANSFERENCIA', 'S', 'S', 18)"_s);
    const int cliente = inserirCliente(u"SP"_s, {{u"VenderPrecoCusto"_s, u"S"_s}});
    const struct
    {
        const char *regra;
        std::function<void()> depois;
        const char *produtos;
    } casos[] = {
        {"a discount of 16,00 shared",
         [&] {
             regras().cab.vldes = money("16");
             regras().RatearDescontoNosItens();
         },
         "160"},
        {"a transfer picked",
         [&] {
             const auto s = nfe::SairDaOperacao(db(), regras(), u"5152"_s, QString(), u"ADMIN"_s, 0);
             EXPECT_EQ(s.resultado, nfe::SaidaDaOperacao::Resultado::Aplicada);
             EXPECT_TRUE(s.precosAoCusto);
         },
         "160"},
    };
    int nrven = 1350;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        regras().estado.transf = false;
        const auto r = carregarTrocaDeDuasLinhas(db(), regras(), ++nrven, cliente, TT_CFOP());
        ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
        ASSERT_EQ(regras().itens.size(), 2u);
        ASSERT_EQ(regras().itens[0].preco.toCurrency(), money("60"));
        c.depois();
        EXPECT_EQ(regras().itens[0].preco.toCurrency(), money("60"));
        EXPECT_EQ(regras().itens[1].preco.toCurrency(), money("40"));
        EXPECT_EQ(regras().itens[0].totpro, money("120"));
        EXPECT_EQ(regras().cab.vlpro, money(c.produtos));
    }
    regras().cfop = TT_CFOP();
    regras().estado.transf = false;
}

// The goods that came back ("Itens de Entrada da Troca") for a customer
// sold to at cost are priced at the product's cost (6 and 80), not at the
// value the movement recorded (7,50 and 95), whether the customer's refresh
// re-rates the rows (no operation picked) or not; for another customer the
// movement's value stands. The order line's cost (60) plays no part here.
TEST_P(NotaTest, EntradaDaTrocaDoClienteAoCustoPeloCustoDoProduto)
{
    const struct
    {
        const char *regra;
        bool aoCusto;
        const char *operacao;
        const char *primeiro, *segundo, *produtos;
    } casos[] = {
        {"at cost, no operation picked", true, "", "6", "80", "92"},
        {"at cost, a sale picked", true, "5102", "6", "80", "92"},
        {"at the movement's value", false, "", "7,50", "95", "110"},
    };
    int nrven = 1340;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        const int cliente = c.aoCusto ? inserirCliente(u"SP"_s, {{u"VenderPrecoCusto"_s, u"S"_s}}) : inserirCliente(u"SP"_s);
        inserirPedido(db(), ++nrven, cliente, {{1, "2", "0", "100", "0"}});
        db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = ?"_s, {nrven});
        db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = 60 WHERE NRVEN_IV = ?"_s, {nrven});
        db().command(u"INSERT INTO T_MOVEST (CDEMP, NUMDOC, ESPECIE, CDITEM, EMPITEM, QTDE, VALOR, ST, EMPVEN) VALUES "
                     "(1, ?, 'T', 3, 1, 2, 7.5, 'E', 1), (1, ?, 'T', 1, 1, 1, 95, 'E', 1)"_s,
                     {nrven, nrven});
        regras().itens.clear();
        regras().cfop = *c.operacao ? regras().cadastros().BuscarCFOP(QString::fromLatin1(c.operacao)) : TT_CFOP();
        regras().estado.itensDeEntradaDaTroca = true;
        const auto r = nfe::CarregarPedido(db(), regras(), QString::number(nrven), 1, false, false, u"ADMIN"_s);
        ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
        ASSERT_EQ(regras().itens.size(), 2u);
        EXPECT_EQ(regras().itens[0].cditem, 3);
        EXPECT_EQ(regras().itens[0].preco.toCurrency(), money(c.primeiro));
        EXPECT_EQ(regras().itens[1].preco.toCurrency(), money(c.segundo));
        EXPECT_EQ(regras().itens[0].custo, money("6"));
        EXPECT_EQ(regras().itens[1].custo, money("80"));
        EXPECT_EQ(regras().cab.vlpro, money(c.produtos));
    }
    regras().estado.itensDeEntradaDaTroca = false;
}

// An exchange order: the goods sold in it, or with "Itens de Entrada da
// Troca" those that came back (its entry movements), never the order's
// discount; its unsent invoices are listed and it is loaded all the same.
TEST_P(NotaTest, PedidoDeTrocaComItensVendidosOuDevolvidos)
{
    const int cliente = inserirCliente(u"SP"_s);
    inserirPedido(db(), 950, cliente, {{1, "2", "0", "100", "0"}, {2, "3", "0", "50", "0"}}, "0", "10");
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S', NRPEDCLI_V = 'OC-7' WHERE NRVEN_V = 950"_s);
    const int segundo = db().scalar(u"SELECT REGISTRO FROM T_ITSVEN WHERE NRVEN_IV = 950 AND CDITEM_IV = 2"_s).toInt();
    // One unit of the second item separated and not invoiced; a cancelled separation does not count.
    db().command(u"INSERT INTO T_ITSEP (NRVEN, EMPVEN, CDITEM, EMPITEM, SEQITSVEN, QTDESEP, STSEP) VALUES "
                 "(950, 1, 2, 1, ?, 1, 'A'), (950, 1, 2, 1, ?, 2, 'C')"_s,
                 {segundo, segundo});
    // What came back: two refrigerants at 7,50; an exit and another company's entry are not taken.
    db().command(u"INSERT INTO T_MOVEST (CDEMP, NUMDOC, ESPECIE, CDITEM, EMPITEM, QTDE, VALOR, ST, EMPVEN, OBSIT) VALUES "
                 "(1, 950, 'T', 3, 1, 2, 7.5, 'E', 1, ' LOTE 9 '), (1, 950, 'T', 1, 1, 2, 100, 'S', 1, NULL), "
                 "(2, 950, 'T', 5, 1, 1, 200, 'E', 2, NULL)"_s);
    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, NRVEN, EMPVEN, ST, ENV) VALUES "
                 "(1, 61, '1', '55', 950, 1, 'A', 'N')"_s);

    const struct
    {
        bool devolvidos;
        std::vector<std::tuple<int, const char *, const char *>> itens;  // item, quantity, unit price
        const char *produtos;
    } casos[] = {
        {false, {{1, "2", "100"}, {2, "1", "50"}}, "250"},
        {true, {{3, "2", "7,50"}}, "15"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.devolvidos ? "returned goods" : "goods sold");
        regras().itens.clear();
        regras().cfop = TT_CFOP();
        regras().estado.itensDeEntradaDaTroca = c.devolvidos;
        const auto r = nfe::CarregarPedido(db(), regras(), u"950"_s, 1, false, false, u"ADMIN"_s);
        ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
        EXPECT_EQ(r.mensagem, u"Existe nota(s) para este pedido: \rNº 61  "_s);
        EXPECT_TRUE(r.aviso.isEmpty()) << r.aviso.toStdString();
        ASSERT_EQ(regras().itens.size(), c.itens.size());
        for (std::size_t i = 0; i < c.itens.size(); ++i) {
            const auto &[cditem, qtde, unitario] = c.itens[i];
            const nfe::ItemDaNota &it = regras().itens[i];
            EXPECT_EQ(it.cditem, cditem);
            EXPECT_EQ(it.qtde, money(qtde));
            EXPECT_EQ(it.preco.toCurrency(), money(unitario));
            EXPECT_EQ(it.perdesc, Currency());
            EXPECT_EQ(it.cfop1, u"LINHA "_s + it.cfop) << "the operation's regulation lines go with the row";
            if (c.devolvidos)
                EXPECT_EQ(it.regitsven, 0) << "a movement is no order item";
            else
                EXPECT_GT(it.regitsven, 0);
        }
        EXPECT_EQ(regras().cab.vlpro, money(c.produtos));
        EXPECT_EQ(regras().cab.vldes, Currency()) << "an exchange carries no discount";
        EXPECT_EQ(regras().cab.cdcli, cliente);
        EXPECT_EQ(regras().cab.cfop, u"5102"_s) << "the greatest operation of the order items' CSTs";
        EXPECT_TRUE(regras().cab.obsnota.contains(u"ORDEM COMP: OC-7"_s)) << regras().cab.obsnota.toStdString();
    }
    // The returned good is described by its product and keeps the movement's note.
    EXPECT_EQ(regras().itens[0].obs, u"LOTE 9"_s);
    EXPECT_EQ(regras().itens[0].deitem, u"REFRIGERANTE"_s);

    // An exchange order whose customer is not registered: told, the items
    // loaded all the same.
    {
        const TT_VENDAS semCliente = inserirPedido(db(), 951, 98765, {{1, "2", "0", "100", "0"}}, "0", "0");
        regras().itens.clear();
        regras().cfop = TT_CFOP();
        regras().estado.itensDeEntradaDaTroca = false;
        nfe::ResultadoDoPedido r;
        nfe::CarregarItensDaTroca(db(), regras(), semCliente, u"ADMIN"_s, r);
        EXPECT_EQ(r.avisoDoCliente, u"Cliente não encontrado!"_s);
        EXPECT_EQ(regras().cab.cdcli, 0);
        EXPECT_EQ(regras().itens.size(), 1u);
    }

    // An NFC-e issued for the exchange closes it to this screen.
    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, NRVEN, EMPVEN, ST, ENV) VALUES "
                 "(1, 7, '1', '65', 950, 1, 'A', 'S')"_s);
    regras().itens.clear();
    const auto r = nfe::CarregarPedido(db(), regras(), u"950"_s, 1, false, false, u"ADMIN"_s);
    EXPECT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Recusado);
    EXPECT_EQ(r.mensagem, u"Existe um NFC emitido para este Pedido!!!"_s);
    EXPECT_TRUE(regras().itens.empty());
}

// The invoices of an exchange that stand, sent or not, are named when it
// is typed, and it is loaded all the same; those not sent yet are offered,
// a cancelled one is neither.
TEST_P(NotaTest, PedidoDeTrocaNomeiaSuasNotasEnviadasOuNao)
{
    const int cliente = inserirCliente(u"SP"_s);
    inserirPedido(db(), 990, cliente, {{1, "2", "0", "100", "0"}});
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = 990"_s);
    const struct
    {
        const char *nome;
        std::vector<std::tuple<int, const char *, const char *>> notas; // number, ST, ENV
        const char *mensagem;
        QStringList oferecidas;
    } casos[] = {
        {"nenhuma", {}, "", {}},
        {"enviada e nao enviada", {{62, "A", "S"}, {61, "A", "N"}, {63, "C", "N"}},
         "Existe nota(s) para este pedido: \rNº 61  62  ", {u"61"_s}},
        {"so enviada", {{62, "A", "S"}}, "Existe nota(s) para este pedido: \rNº 62  ", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_NFS"_s);
        for (const auto &[numnf, st, env] : c.notas)
            db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, NRVEN, EMPVEN, ST, ENV) VALUES "
                         "(1, ?, '1', '55', 990, 1, ?, ?)"_s,
                         {numnf, QString::fromLatin1(st), QString::fromLatin1(env)});
        regras().itens.clear();
        regras().cfop = TT_CFOP();
        const auto r = nfe::CarregarPedido(db(), regras(), u"990"_s, 1, false, false, u"ADMIN"_s);
        ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.notas, c.oferecidas);
        EXPECT_EQ(regras().itens.size(), 1u);
    }
}

// The operation of an exchange: the greatest the order items' situations
// give for the customer's state; a situation without an operation gives
// none and is passed over, and only an order whose situations give none at
// all asks for them to be configured, the invoice left without operation.
TEST_P(NotaTest, OperacaoDaTrocaAMaiorDasSituacoes)
{
    db().command(u"INSERT INTO T_CST (CODCST, DECST, ICMS_L, ICMS_F) VALUES ('090', 'OUTRAS', 0, 0)"_s);
    db().command(u"UPDATE T_ITENS SET CODCST = '090' WHERE CDITEM = 2"_s);
    struct Caso
    {
        const char *nome, *uf;
        std::vector<ItemDoPedido> itens;
        const char *cfop, *aviso;
    } casos[] = {
        {"5102 e 5405 no estado", "SP", {{1, "1", "0", "100", "0"}, {3, "2", "0", "10", "0"}}, "5405", ""},
        {"5405 e 5102 no estado", "SP", {{3, "2", "0", "10", "0"}, {1, "1", "0", "100", "0"}}, "5405", ""},
        {"6102 e 6404 fora", "MG", {{1, "1", "0", "100", "0"}, {3, "2", "0", "10", "0"}}, "6404", ""},
        {"uma situacao sem operacao", "SP", {{1, "1", "0", "100", "0"}, {2, "1", "0", "50", "0"}}, "5102", ""},
        {"nenhuma operacao", "SP", {{2, "1", "0", "50", "0"}}, "",
         "Configure a Situação Tributária no cadastro do Item!"},
    };
    int nrven = 960;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int cliente = inserirCliente(QString::fromLatin1(c.uf));
        const TT_VENDAS pedido = inserirPedido(db(), ++nrven, cliente, c.itens);
        db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = ?"_s, {nrven});
        regras().itens.clear();
        regras().cfop = TT_CFOP();
        regras().estado.itensDeEntradaDaTroca = false;
        const auto r = nfe::CarregarPedido(db(), regras(), QString::number(nrven), 1, false, false, u"ADMIN"_s);
        ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
        EXPECT_EQ(regras().itens.size(), c.itens.size()) << "the items are loaded in every case";
        EXPECT_EQ(regras().cab.cfop, QString::fromLatin1(c.cfop));
        EXPECT_EQ(r.aviso, QString::fromUtf8(c.aviso));
        if (QByteArray(c.cfop).size()) {
            EXPECT_EQ(regras().cfop.CDCFOP().trimmed(), QString::fromLatin1(c.cfop)) << "the operation registered";
        }
    }
}

// The rows of an exchange are described by the order's text cut before the
// word "lote", a blank and the row's observation (single blanks, 60
// characters at most), unless the observation starts like the product's
// fiscal description; a row without an observation of its own takes the
// text of the first invoice (lowest number) that carried it.
TEST_P(NotaTest, DescricaoDasLinhasDaTroca)
{
    const int cliente = inserirCliente(u"SP"_s);
    inserirPedido(db(), 980, cliente,
                  {{1, "1", "0", "100", "0"}, {2, "1", "0", "50", "0"}, {5, "1", "0", "200", "0"}, {3, "1", "0", "10", "0"}});
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = 980"_s);
    db().command(u"UPDATE T_ITENS SET DEFAT = 'MOTOR ELETRICO TRIFASICO DE 5 CV PARA BOMBAS' WHERE CDITEM = 5"_s);
    const struct
    {
        int cditem;
        const char *deitem, *obs;
    } linhas[] = {
        {1, "PARAFUSO Lote 123", nullptr},
        {2, "ARRUELA", "COR  AZUL   E   PRETA DE ACO INOXIDAVEL COM ACABAMENTO FOSCO"},
        {5, "MOTOR", "MOTOR ELETRICO TRIFASICO DE 5 CV 220V"},
        {3, "REFRIGERANTE", nullptr},
    };
    for (const auto &l : linhas)
        db().command(u"UPDATE T_ITSVEN SET DEITEM_IV = ?, OBS = ? WHERE NRVEN_IV = 980 AND CDITEM_IV = ?"_s,
                     {QString::fromLatin1(l.deitem), l.obs ? QVariant(QString::fromLatin1(l.obs)) : QVariant(),
                      l.cditem});
    const int refrigerante =
        db().scalar(u"SELECT REGISTRO FROM T_ITSVEN WHERE NRVEN_IV = 980 AND CDITEM_IV = 3"_s).toInt();
    for (const auto &[autocod, numnf, texto] : {std::tuple{801, 30, "DEPOIS"}, std::tuple{802, 20, " GELADO "}}) {
        db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, NRVEN, EMPVEN, ST, ENV) "
                     "VALUES (?, 1, ?, '1', '55', 980, 1, 'A', 'S')"_s,
                     {autocod, numnf});
        db().command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, NUMNF, CDITEM, QTDE, REGITSVEN, INFOADIC) "
                     "VALUES (?, 1, ?, 3, 0, ?, ?)"_s,
                     {autocod, numnf, refrigerante, QString::fromLatin1(texto)});
    }
    regras().cfop = TT_CFOP();
    regras().estado.itensDeEntradaDaTroca = false;
    const auto r = nfe::CarregarPedido(db(), regras(), u"980"_s, 1, false, false, u"ADMIN"_s);
    ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
    ASSERT_EQ(regras().itens.size(), 4u);
    EXPECT_EQ(regras().itens[0].deitem, u"PARAFUSO"_s);
    EXPECT_EQ(regras().itens[1].deitem, u"ARRUELA COR AZUL E PRETA DE ACO INOXIDAVEL COM ACABAMEN"_s)
        << "cut to 60 with its runs of blanks, then the runs made single";
    EXPECT_EQ(regras().itens[2].deitem, u"MOTOR"_s) << "the observation only repeats the fiscal description";
    EXPECT_EQ(regras().itens[3].deitem, u"REFRIGERANTE GELADO"_s);
    EXPECT_EQ(regras().itens[3].infoAdic, u"GELADO"_s) << "of invoice 20, the first that carried it";
}

// The settlement items of a customer: the closed orders the settings name,
// each line at a quarter of its price; other orders are not taken.
// The exchange way's header: the customer's exclusive salesperson on the
// observation line, the salesperson warning, the plan named on the screen
// and the first bank payment type when the order has none, and the payment
// type's bank when the customer has none of its own.
TEST_P(NotaTest, PedidoDeTrocaVendedorPagamentoEBanco)
{
    const int cliente = inserirCliente(
        u"SP"_s, {{u"MSNVEND"_s, u" COBRAR O FRETE "_s}, {u"CODVENCLI"_s, 8}, {u"USOEXCLU"_s, u"S"_s}});
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (7, 1, 'JOAO'), (8, 1, 'MARIA')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, FORTAXA) VALUES (2, 'DINHEIRO', 0), "
                 "(5, 'Boleto Bancario', 237), (6, 'deposito bancario', 341)"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN) VALUES ('237', 'BRADESCO'), ('341', 'ITAU')"_s);
    inserirPedido(db(), 960, cliente, {{1, "1", "0", "100", "0"}});
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S', CDVEN_V = 7, CDFPG_V = 0, CDTPG_V = 0 WHERE NRVEN_V = 960"_s);
    const int aVista = db().scalar(u"SELECT MIN(CDFPG) FROM T_FPGTO WHERE DEFPG = ' A VISTA'"_s).toInt();
    ASSERT_GT(aVista, 0);

    const auto carregar = [&] {
        regras().itens.clear();
        regras().cfop = TT_CFOP();
        regras().entradaDoBanco.clear();
        regras().estado.parcelamento = u"A VISTA"_s;
        regras().estado.edit1 = u"960"_s; // as the screen leaves it
        return nfe::CarregarPedido(db(), regras(), u"960"_s, 1, false, false, u"ADMIN"_s);
    };
    auto r = carregar();
    ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
    EXPECT_TRUE(r.troca);
    EXPECT_EQ(r.observacao, u"PV: 960 Vendedor: JOAO"_s) << "the order's salesperson made the sale";
    EXPECT_EQ(regras().vendedor, 8) << "the invoice goes to the customer's exclusive salesperson";
    EXPECT_EQ(r.avisoAoVendedor, u"\rAVISO AO VENDEDOR\r\rCOBRAR O FRETE"_s);
    EXPECT_EQ(regras().cab.cdfpg, aVista) << "the plan shown on the screen";
    EXPECT_EQ(regras().venda.CDTPG_V(), 5) << "the first type whose description has \"banc\", in any case";
    EXPECT_TRUE(r.semBancoDoCliente);
    EXPECT_EQ(regras().entradaDoBanco, u"237-BRADESCO"_s) << "the bank of the payment type";

    // An order's own condition and type, and a customer's own bank, stand;
    // a salesperson not exclusive leaves the order's.
    db().command(u"UPDATE T_CLI SET PORTCLI = 341, USOEXCLU = 'N', MSNVEND = NULL WHERE CDCLI = ?"_s, {cliente});
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 1, CDTPG_V = 2 WHERE NRVEN_V = 960"_s);
    r = carregar();
    ASSERT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Carregado) << r.mensagem.toStdString();
    EXPECT_EQ(r.observacao, u"PV: 960 Vendedor: JOAO"_s);
    EXPECT_TRUE(r.avisoAoVendedor.isEmpty());
    EXPECT_EQ(regras().cab.cdfpg, 1);
    EXPECT_EQ(regras().venda.CDTPG_V(), 2);
    EXPECT_FALSE(r.semBancoDoCliente);
    EXPECT_EQ(regras().entradaDoBanco, u"341-ITAU"_s);

    // An exchange whose customer is gone is refused.
    db().command(u"UPDATE T_VENDAS SET CDCLI_V = 9999 WHERE NRVEN_V = 960"_s);
    r = carregar();
    EXPECT_EQ(r.tipo, nfe::ResultadoDoPedido::Tipo::Recusado);
    EXPECT_EQ(r.mensagem, u"Pedido Inválido ou de outra empresa!"_s);
    EXPECT_TRUE(regras().itens.empty());
}

TEST_P(NotaTest, ItensDeAcertoAUmQuartoDoPreco)
{
    const int cliente = inserirCliente(u"SP"_s);
    const nfe::FiltroDoAcerto filtro = nfe::FiltroDoAcertoConfigurado();
    ASSERT_EQ(filtro.desde, QDateTime(QDate(2016, 11, 1), QTime(0, 0)));
    ASSERT_EQ(filtro.observacao, u"Por Odem de Acerto 16032017"_s);
    const struct
    {
        int nrven;
        int cliente;
        const char *status, *obs;
        QDateTime emissao;
    } pedidos[] = {
        {960, cliente, "C", "Por Odem de Acerto 16032017", QDateTime(QDate(2017, 3, 16), QTime(10, 0))},
        {961, cliente, "C", "OUTRA COISA", QDateTime(QDate(2017, 3, 16), QTime(10, 0))},
        {962, cliente, "E", "Por Odem de Acerto 16032017", QDateTime(QDate(2017, 3, 16), QTime(10, 0))},
        {963, cliente, "C", "Por Odem de Acerto 16032017", QDateTime(QDate(2016, 10, 31), QTime(23, 0))},
        {964, cliente + 1000, "C", "Por Odem de Acerto 16032017", QDateTime(QDate(2017, 3, 16), QTime(10, 0))},
    };
    for (const auto &p : pedidos) {
        inserirPedido(db(), p.nrven, p.cliente, {{1, "2", "0", "100", "0"}});
        db().command(u"UPDATE T_VENDAS SET STATUS_V = ?, OBSVEN_V = ?, EMISVEN_V = ? WHERE NRVEN_V = ?"_s,
                     {QString::fromLatin1(p.status), QString::fromLatin1(p.obs), p.emissao, p.nrven});
    }
    usarCliente(cliente);
    regras().itens.clear();
    EXPECT_EQ(nfe::AcrescentarItensDeAcerto(db(), regras(), cliente, filtro, QDateTime(QDate(2026, 1, 1), QTime())), 1);
    ASSERT_EQ(regras().itens.size(), 1u);
    EXPECT_EQ(regras().itens[0].qtde, money("2"));
    EXPECT_EQ(regras().itens[0].preco.toCurrency(), money("25"));
    EXPECT_EQ(regras().itens[0].regitsven, 0);
    EXPECT_EQ(regras().cab.vlpro, money("50"));
}

TEST_P(NotaTest, PedidosSeparadosAguardandoNota)
{
    const int cliente = inserirCliente(u"SP"_s);
    const int semDocumento = inserirCliente(u"SP"_s, {{u"CNPJ_CPFCLI"_s, u"00000000000"_s}});
    const QDateTime hoje(QDate(2026, 3, 10), QTime(0, 0));
    const struct
    {
        int nrven;
        int diasAtras;
        const char *status, *tpven, *tpent;
        bool separado, semDoc;
        const char *separacaoNf; // "": a separation row not yet invoiced; "S": invoiced; nullptr: none
        bool listado;
    } pedidos[] = {
        {601, 4, "E", "BOL", "I", true, false, nullptr, false}, // four days ago
        {602, 3, "E", "BOL", "I", true, false, nullptr, true},  // three days ago at midnight
        {603, 0, "C", "BOL", "I", true, false, nullptr, false}, // cancelled
        {604, 0, "E", "CUP", "I", true, false, nullptr, false}, // counter coupon
        {605, 0, "E", "BOL", "I", true, true, nullptr, false},  // placeholder customer
        {606, 0, "E", "BOL", "I", false, false, nullptr, false}, // not separated
        {607, 0, "E", "BOL", "E", true, false, "", true},        // later delivery, separation to invoice
        {608, 0, "E", "BOL", "E", true, false, "S", false},      // later delivery, all invoiced
    };
    for (const auto &p : pedidos) {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMISVEN_V, STATUS_V, TPVEN_V, TPENT, CONF_SEPA, "
                     "TOTVEN_V) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 50)"_s,
                     {p.nrven, p.semDoc ? semDocumento : cliente, hoje.addDays(-p.diasAtras),
                      QString::fromLatin1(p.status), QString::fromLatin1(p.tpven), QString::fromLatin1(p.tpent),
                      p.separado ? QVariant(7) : QVariant(QMetaType(QMetaType::Int))});
        db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, QTDESOL_IV, ST) VALUES (1, ?, 1, 2, 'S')"_s,
                     {p.nrven});
        if (p.separacaoNf) {
            const int linha =
                db().scalar(u"SELECT REGISTRO FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {p.nrven}).toInt();
            db().command(u"INSERT INTO T_ITSEP (NRVEN, EMPVEN, CDITEM, EMPITEM, SEQITSVEN, QTDESEP, NF) "
                         "VALUES (?, 1, 1, 1, ?, 2, ?)"_s,
                         {p.nrven, linha,
                          *p.separacaoNf ? QVariant(QString::fromLatin1(p.separacaoNf)) : QVariant(QMetaType(QMetaType::QString))});
        }
    }
    QList<qint64> listados;
    for (const auto &p : nfe::PedidosSeparados(db(), 1, hoje.addDays(-3)))
        listados << p.nrven;
    EXPECT_EQ(listados, (QList<qint64>{607, 602})) << "newest first";
}

} // namespace
} // namespace vx::test
