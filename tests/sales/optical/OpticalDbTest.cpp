/*
 * Exercises the optical shop's sales code end to end: item and customer search, credit state,
 * recording, printing, importing and cancelling an order, with results checked against the
 * database rows and the printed text. The fixture seeds one small shop, and its helpers build an
 * order the way the tests need it, from item lookup through lines and totals to the header fields.
 * A typical test records that order, alters rows directly with SQL to reach the state it wants,
 * then calls the function under test and counts what is left. The seeded codes, prices and
 * balances are shared by nearly all the expected values, so a change to the seed shifts results in
 * many tests at once. Time comes from a fixed clock, which makes due dates and periods exact.
 */
#include "sales/optical/CancelamentoOtico.h"
#include "sales/optical/ClienteOtico.h"
#include "sales/optical/ConsultasOticas.h"
#include "sales/optical/FolhasDaLoja.h"
#include "sales/optical/GravacaoOtica.h"
#include "sales/optical/ImportacaoOtica.h"
#include "sales/optical/ImpressaoOtica.h"
#include "sales/optical/PesquisaOtica.h"
#include "sales/optical/RelatorioOtico.h"

#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/procedures/StockProcedures.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <QSqlQuery>
#include <QStringEncoder>

#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::otica;

// The result of the parse is dereferenced unchecked, so the text has to be a valid amount written
// with a decimal point, such as "2.5". The comma form belongs to printed text and is not accepted
// as input by the tests here.
Currency c(const char *v)
{
    return *Currency::parseInvariant(QString::fromLatin1(v));
}

// Every call gives the same instant, so a date written as now plus or minus some days lands on the
// same side of a due date or period limit on each run.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 5, 10), QTime(9, 30)); }
};

// An optical shop: stores 1 (the seller), 3 and 5; frames and lenses with
// brands, factory codes and old codes; customer 50 with prescription 7,
// customer 60 with prescription 8.
class OpticalDbTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // The whole seed goes in under one transaction and counts only from the commit at the end.
        // The stores come first, since items, customers and prescriptions refer to them by number.
        Session &s = db();
        Transaction tx(s);
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, DEEMP, APELIDO, ENDEMP, BAIEMP, FONEMP, ESTEMP) VALUES "
                  "(1, 'OTICA', 'OTICA CENTRAL', 'CENTRAL', 'RUA A', 'CENTRO', '1133334444', 'SP'), "
                  "(3, 'LOJA 3', 'OTICA LOJA 3', 'LOJA3', 'RUA B', 'BAIRRO B', '1155556666', 'SP'), "
                  "(5, 'LOJA 5', 'OTICA LOJA 5', 'LOJA5', 'RUA C', 'BAIRRO C', '1177778888', 'SP')"_s);
        s.command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA) VALUES (1, 'LENTES', 2, 3)"_s);
        s.command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, ICMS_F) VALUES ('000', 'TRIBUTADA', 'S', 18, 12)"_s);
        // Eight values are bound, in the order code, name, brand, factory code, old code, EMPIT,
        // price and active flag. The rest are constants, so a new column with a placeholder must
        // also be given its place in the list passed below.
        const QString item = u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, COD_DO_FAB, OLDCOD, EMPIT, PRECO, "
                             "PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM) "
                             "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 0, 40, 'S', ?, 1, '000', 'UN', 1, 4)"_s;
        struct Produto
        {
            int codigo;
            const char *nome, *marca, *fabrica, *antigo;
            int empit;
            const char *preco, *ativo;
        };
        // The items are chosen to tell search rules apart. 4711 and 47110 separate an exact old
        // code from a prefix, AZUL stands at the start of one brand and at the end of another, and
        // 123 sits inside two factory codes. Item 104 is inactive and 105 has EMPIT 3, so a search
        // from store 1 must show neither. An empty old code is stored as NULL.
        for (const Produto &p : {Produto{101, "LENTE MULTIFOCAL", "ZEISS", "ZX-123-A", "4711", 0, "100", "S"},
                                 Produto{102, "LENTE MONOFOCAL", "AZULADA OPTICS", "MF-900", "47110", 0, "60", "S"},
                                 Produto{103, "ARMACAO METAL", "RAYBAN AZUL", "R123", "9", 1, "250", "S"},
                                 Produto{104, "LENTE INATIVA", "ZEISS", "IN-1", "", 0, "50", "N"},
                                 Produto{105, "LENTE DE OUTRA LOJA", "ZEISS", "OL-1", "", 3, "50", "S"},
                                 Produto{106, "LENTE SOLAR", "HOYA", "SO-2", "", 0, "80", "S"}})
            s.command(item, {p.codigo, QString::fromLatin1(p.nome), QString::fromLatin1(p.marca),
                             QString::fromLatin1(p.fabrica),
                             *p.antigo ? QVariant(QString::fromLatin1(p.antigo).toInt()) : QVariant(), p.empit,
                             QString::fromLatin1(p.preco), QString::fromLatin1(p.ativo)});
        // These updates only change rows that already exist in T_SALDOIT; no statement here
        // inserts them, so they have to come after the items. Their order matters too: everything
        // in store 1 is set to 2 first, and then item 106 alone is raised to 9.
        s.command(u"UPDATE T_SALDOIT SET SALDO = 2 WHERE CDEMP = 1"_s);
        s.command(u"UPDATE T_SALDOIT SET SALDO = 9, ENDEST = 'PRAT-01' WHERE CDEMP = 1 AND CDITEM = 106"_s);
        s.command(u"UPDATE T_SALDOIT SET SALDO = 5 WHERE CDEMP IN (3, 5)"_s);
        // Customer 50 gets a delivery address of its own and customer 60 has none. The register
        // address (ENDCLI and its companions) is left unset for both, and a test that needs it
        // fills it in.
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ESTCLI, ENDENT, BAIENT, CIDENT, ESTENT, FONECLI, CELCLI, ATIVOCLI) "
                  "VALUES (1, 1, 'CONSUMIDOR', 'SP', '', '', '', '', '', '', 'S'), "
                  "(50, 1, 'MARIA DA SILVA', 'SP', 'RUA DAS FLORES 10', 'JARDIM', 'SAO PAULO', 'SP', '1122223333', "
                  "'11999990000', 'S'), (60, 1, 'JOAO', 'RJ', '', '', '', '', '', '', 'S')"_s);
        s.command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR, ESFE_LOD, CILI_LOD) VALUES "
                  "(7, 50, 1, 'DR. OLHO', 1.25, -0.5), (8, 60, 1, 'DR. VISTA', 2, 0)"_s);
        // The password is stored as a hash, because the check compares a typed password with the
        // hash and a plain text here would not match.
        s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN, SENHA, RAMAL) VALUES "
                  "(9, 'ANA VENDEDORA', 'S', 'V', 5, ?, '2020')"_s,
                  {PasswordHash::hash(u"segredo9"_s)});
        s.command(u"INSERT INTO T_USERS (CDUSU, SENHA, ATIVO) VALUES ('GERENTE', ?, 'S')"_s,
                  {PasswordHash::hash(u"gerente1"_s)});
        tx.commit();
    }

    // The lookup must give exactly one item. With none, value(0) returns a default item instead of
    // reading past the end, so the test fails on the expectation and goes on. It is EXPECT and not
    // ASSERT because ASSERT cannot be used in a function that returns a value.
    ItemDaPesquisa achar(qint64 codigo)
    {
        const QList<ItemDaPesquisa> r = ItemPeloCodigo(db(), QString::number(codigo), 1, QString(), m_clock.now().date());
        EXPECT_EQ(r.size(), 1) << codigo;
        return r.value(0);
    }

    // Builds an order of customer 50 in store 1 from pairs of item code and quantity, ready to be
    // recorded. Each call takes a new terminal id, so two calls are two different orders, while
    // recording the same returned object twice stands for a repeated send.
    PedidoOticoParaGravar pedido(const QList<std::pair<qint64, const char *>> &itens, int receita = 0)
    {
        PedidoOticoParaGravar p;
        p.idTerminal = NovoIdDeVenda();
        p.cdemp = 1;
        p.cdcli = 50;
        p.empcli = 1;
        p.cdfpg = 1;
        p.cdtpg = 1;
        p.cdven = 9;
        p.entrega = u"ENTREGAR"_s;
        p.przent = m_clock.now().addDays(3);
        p.dataDeTrabalho = m_clock.now().date();
        p.usuario = u"GERENTE"_s;
        p.nrreceita = receita;
        p.estadoDoCliente = p.estadoDaEmpresa = u"SP"_s;
        p.tipocomissao = u"V"_s;
        p.comissaoVendedor = c("5");
        PedidoOtico o;
        RegrasDaInclusao r;
        r.verTodosOsSaldos = true;
        // The item is included first and its quantity set afterwards on the last line, which
        // relies on each inclusion adding its line at the end of the list.
        for (const auto &[codigo, quantidade] : itens) {
            o.incluirPeloCodigo(achar(codigo), r);
            o.definirQuantidade(int(o.linhas().size()) - 1, c(quantidade));
        }
        // The surcharge of 5 and the down payment of 30 must be set before the totals are copied
        // below, since p receives copies and later changes to o would not reach it.
        o.definirAcrescimo(c("5"));
        o.definirEntrada(c("30"));
        p.linhas = o.linhas();
        p.totais = o.totais();
        // The item data is read for the lines as they are at this moment. A test that adds lines
        // to the order afterwards has to call LerItensDoPedido again before recording.
        p.itens = LerItensDoPedido(db(), p.linhas);
        return p;
    }

    // A NULL result converts to 0, so a missing value and a zero cannot be told apart here.
    qint64 count(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toLongLong(); }

    FixedClock m_clock;
};

TEST_P(OpticalDbTest, PesquisaComoTabela)
{
    struct Caso
    {
        const char *texto;
        QList<qint64> esperados;
    };
    // A text with leading spaces is looked for inside the name, brand or factory code, so "  AZUL"
    // finds 102 and 103 by brand and " 123" finds ZX-123-A and R123. Without the space it must
    // start the name, in either letter case: "lente m" gives 101 and 102. A leading # or / asks
    // for the old code exactly, which keeps 47110 out of the answer to 4711. The last two texts
    // name the inactive item and the one of store 3.
    for (const Caso &k : {Caso{"  AZUL", {102, 103}}, Caso{" 123", {101, 103}}, Caso{"#4711", {101}},
                          Caso{"/4711", {101}}, Caso{"LENTE", {106, 102, 101}}, Caso{"lente m", {102, 101}},
                          Caso{"LENTE INATIVA", {}}, Caso{"LENTE DE OUTRA", {}}}) {
        PedidoDePesquisa p;
        p.texto = QString::fromLatin1(k.texto);
        p.empresa = 1;
        p.hoje = m_clock.now().date();
        // Ordering by balance puts the largest first: 106 with 9 comes before 102 and 101, which
        // hold 2 each and must still come out in a fixed order.
        p.ordem = OrdemDaPesquisa::Saldo;
        QList<qint64> achados;
        for (const ItemDaPesquisa &i : PesquisarItens(db(), p))
            achados << i.cditem;
        // Only the plain "LENTE" case checks the order of the result. For the other texts both
        // lists are sorted the same way, so just the set of items is compared.
        if (QString::fromLatin1(k.texto) != u"LENTE")
            std::sort(achados.begin(), achados.end(), std::greater<>());
        QList<qint64> esperados = k.esperados;
        if (QString::fromLatin1(k.texto) != u"LENTE")
            std::sort(esperados.begin(), esperados.end(), std::greater<>());
        EXPECT_EQ(achados, esperados) << k.texto;
    }
}

TEST_P(OpticalDbTest, PesquisaMostraEstoqueEReservadoEPagina)
{
    // An open order of company 1 holds 3 of item 106; a quote does not count.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, STATUS_V, TPVEN_V, RESTRINGE_V) VALUES "
                 "(900, 1, 50, 'A', 'BOL', 'N'), (901, 1, 50, 'A', 'ORC', 'N')"_s);
    // Both sales are open and ask for the same item, 3 in the order and 4 in the quote. A reserved
    // amount of 7 would mean the quote had been counted.
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV) VALUES "
                 "(900, 1, 1, 106, 1, 3), (901, 1, 1, 106, 1, 4)"_s);
    PedidoDePesquisa p;
    p.texto = u"LENTE SOLAR"_s;
    p.empresa = 1;
    p.hoje = m_clock.now().date();
    const QList<ItemDaPesquisa> r = PesquisarItens(db(), p);
    ASSERT_EQ(r.size(), 1);
    // The local balance is the 9 of store 1, and the general one adds the 5 of store 3 and the 5
    // of store 5, making 19. What can be sold locally is 9 less the 3 reserved, that is 6.
    EXPECT_EQ(r.at(0).saldoLocal, c("9"));
    EXPECT_EQ(r.at(0).saldoGeral, c("19"));
    EXPECT_EQ(r.at(0).reservado, c("3"));
    EXPECT_EQ(r.at(0).disponivelLocal(), c("6"));
    EXPECT_EQ(r.at(0).endest, u"PRAT-01"_s);
    p.texto = u"LENTE"_s;
    // Pages are counted from zero. Three items match "LENTE", so with two to a page, page 0 holds
    // two of them and page 1 the one that remains.
    p.porPagina = 2;
    p.pagina = 1;
    EXPECT_EQ(PesquisarItens(db(), p).size(), 1);
}

// An item typed by its code: up to 6 characters its code or barcode, longer
// only its barcode; active items of any store, inactive ones never.
TEST_P(OpticalDbTest, ItemPeloCodigoOuCodigoDeBarras)
{
    // The barcodes lie on both sides of the six-character limit. "000102" has six, so it is read
    // as code 102 and also as the barcode of 106, and both come back. "0000102" has seven, so it
    // is tried only as a barcode and finds nothing, though its number is 102 as well. "ABC" shows
    // that a short text that is no number still works as a barcode.
    db().command(u"UPDATE T_ITENS SET BARCODEIT = '7891234' WHERE CDITEM = 101"_s);
    db().command(u"UPDATE T_ITENS SET BARCODEIT = '000102' WHERE CDITEM = 106"_s);
    db().command(u"UPDATE T_ITENS SET BARCODEIT = 'ABC' WHERE CDITEM = 103"_s);
    struct Caso
    {
        const char *texto;
        QList<qint64> esperados;
    } casos[] = {
        {"101", {101}},           {"7891234", {101}}, {"000102", {102, 106}}, {"0000102", {}},
        {"105", {105}},           {"104", {}},        {"ABC", {103}},         {"", {}},
    };
    // The lists are compared unsorted, so for "000102" the item found by its code has to come
    // before the one found by its barcode.
    for (const Caso &k : casos) {
        QList<qint64> achados;
        for (const ItemDaPesquisa &i : ItemPeloCodigo(db(), QString::fromLatin1(k.texto), 1, QString(), m_clock.now().date()))
            achados << i.cditem;
        EXPECT_EQ(achados, k.esperados) << k.texto;
    }
}

// The customer's credit state and register values, and the conditions and
// payment types each state is offered.
TEST_P(OpticalDbTest, ClienteCreditoCondicoesETipos)
{
    Session &s = db();
    const QDateTime agora = m_clock.now();
    // Each customer differs in the one thing its case is about. 70 has no limit and an overdue
    // title but is marked as evaluated, 71 only lacks a limit, and 72 to 74 share a limit of 500
    // so that cheques and titles alone decide. NULL is used on purpose in some flags and notes,
    // which must read as not set.
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI, LMTCREDCLI, AVAL_CLI, PRECOUSA, OCSN, USOEXCLU, "
              "CODVENCLI, PERCOMRESP, MSNVEND) VALUES "
              "(70, 1, 'AVALIADA', 'S', 0, 'S', '3', 'S', 'S', 9, 2.5, 'LIGAR ANTES'), "
              "(71, 1, 'SEM LIMITE', 'S', 0, 'N', '2', 'N', 'N', 9, 0, ''), "
              "(72, 1, 'CHEQUE DEVOLVIDO', 'S', 500, NULL, '', 'N', 'N', 0, 0, NULL), "
              "(73, 1, 'TITULO VENCIDO', 'S', 500, 'N', '1', 'N', 'N', 0, 0, NULL), "
              "(74, 3, 'EM DIA', 'S', 500, 'N', '1', 'N', 'N', 0, 0, NULL), "
              "(77, 1, '   ', 'S', 500, 'N', '1', 'N', 'N', 0, 0, NULL)"_s);
    // Overdue and open: blocks. Paid, or open but not yet due: does not.
    s.command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, VENTIT, STATIT) VALUES "
              "(1, 1, 1, 70, 1, 90, ?, 'A'), (1, 2, 1, 73, 1, 40, ?, 'A'), (1, 3, 1, 74, 3, 40, ?, 'P'), "
              "(1, 4, 1, 74, 3, 60, ?, 'A')"_s,
              {agora.addDays(-5), agora.addDays(-1), agora.addDays(-30), agora.addDays(2)});
    // Only the cheque with status D blocks its customer. The one of customer 74 has status C and
    // serves as the counterexample.
    s.command(u"INSERT INTO T_CHEQUES (CDCLI, EMPCLI, STATUS, VALOR) VALUES (72, 1, 'D', 70), (74, 3, 'C', 70)"_s);
    // Store credit: 200 and 50 in, 100 out, in two companies.
    s.command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, STATUS, VALOR) VALUES (1, 74, 3, 'C', 200), "
              "(1, 74, 1, 'C', 50), (1, 74, 3, 'D', 100), (1, 73, 1, 'C', 80), (1, 73, 1, 'D', 80)"_s);
    struct Caso
    {
        const char *nome;
        qint64 cdcli;
        bool encontrado, avaliado, bloqueado;
        const char *titulo, *tabcli;
        bool exigeOC;
        int vendedorPadrao;
        const char *comcli, *aviso;
    } casos[] = {
        {"marked as evaluated: never blocked, with overdue titles and no limit", 70, true, false, false, "AVALIADA", "3",
         true, 9, "2.5", "\nAVISO AO VENDEDOR\n\nLIGAR ANTES"},
        {"no limit blocks without debts; the seller only of an exclusive customer", 71, true, true, true, "SEM LIMITE",
         "2", false, 0, "0", ""},
        {"a returned cheque blocks", 72, true, true, true, "CHEQUE DEVOLVIDO", "", false, 0, "0", ""},
        {"an overdue open title blocks; credit spent to nothing is no balance", 73, true, true, true, "TITULO VENCIDO",
         "1", false, 0, "0", ""},
        {"a paid title, one not due and a cheque not returned; the balance of every company", 74, true, true, false,
         "EM DIA                .::   Possui um Saldo de R$ 150,00   ::.", "1", false, 0, "0", ""},
        {"a blank name counts as not found", 77, false, false, false, "", "", false, 0, "0", ""},
        {"an unknown code", 999, false, false, false, "", "", false, 0, "0", ""},
    };
    // The customer is loaded by code alone and the date is passed in, so an overdue title is
    // judged by the fixed clock. The case name goes with each expectation, as the same checks run
    // for all the customers.
    for (const Caso &k : casos) {
        const ClienteOtico cl = CarregarClienteOtico(s, k.cdcli, agora);
        EXPECT_EQ(cl.encontrado, k.encontrado) << k.nome;
        EXPECT_EQ(cl.avaliado, k.avaliado) << k.nome;
        EXPECT_EQ(cl.bloqueado, k.bloqueado) << k.nome;
        EXPECT_EQ(cl.titulo(), QString::fromUtf8(k.titulo)) << k.nome;
        EXPECT_EQ(cl.tabcli, QString::fromLatin1(k.tabcli)) << k.nome;
        EXPECT_EQ(cl.exigeOC, k.exigeOC) << k.nome;
        EXPECT_EQ(cl.vendedorPadrao, k.vendedorPadrao) << k.nome;
        EXPECT_EQ(cl.comcli, c(k.comcli)) << k.nome;
        EXPECT_EQ(cl.aviso(), QString::fromLatin1(k.aviso)) << k.nome;
    }
    // The customer's company is taken from its own row, not from the selling store, and it is the
    // value the balance by company has to be asked with.
    EXPECT_EQ(CarregarClienteOtico(s, 74, agora).empcli, 3);
    // The balance that offers the store-credit type is the one of the
    // customer's company: 100 in company 3, 50 in company 1, none elsewhere.
    EXPECT_EQ(SaldoNaEmpresa(s, 74, 3), c("100"));
    EXPECT_EQ(SaldoNaEmpresa(s, 74, 1), c("50"));
    EXPECT_EQ(SaldoNaEmpresa(s, 74, 5), Currency());
    EXPECT_EQ(SaldoNaEmpresa(s, 73, 1), Currency());

    // Conditions 4 and 5 are hidden by DISPVEN, and NULL there counts as not hidden. Conditions 2
    // and 6 become instalment plans through the T_FPGTO2 rows inserted next; the others have no
    // rows there.
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (1, 'A VISTA', 'S', 'N'), "
              "(2, 'BOLETO 30', 'N', NULL), (3, 'CHEQUE', 'N', 'N'), (4, 'OCULTA', 'N', 'S'), "
              "(5, 'OCULTA LIBERADA', 'S', 'S'), (6, 'CARNE 3X', NULL, 'N')"_s);
    s.command(u"INSERT INTO T_FPGTO2 (CDFPGTO, SEQPARC, DIASVENCTO) VALUES (2, 1, 30), (6, 1, 30), (6, 2, 60)"_s);
    // Reduces the options to their texts and keeps their order, so the comparisons below also
    // check the sorting, which is by description and not by code: CARNE 3X, number 6, comes before
    // CHEQUE, number 3.
    const auto textos = [](const QList<OpcaoDePagamento> &l) {
        QStringList t;
        for (const OpcaoDePagamento &o : l)
            t << o.texto;
        return t;
    };
    EXPECT_EQ(textos(CondicoesDePagamento(s, false, false)),
              (QStringList{u"001 - A VISTA"_s, u"002 - BOLETO 30"_s, u"006 - CARNE 3X"_s, u"003 - CHEQUE"_s}));
    // For a blocked customer without the right, both plans disappear. Condition 3 stays although
    // its DISP_BLOQ is N, as it has no instalments, and condition 5 appears although hidden,
    // because its DISP_BLOQ is S. Condition 4 is hidden and has no such flag, so it is left out.
    EXPECT_EQ(textos(CondicoesDePagamento(s, true, false)),
              (QStringList{u"001 - A VISTA"_s, u"003 - CHEQUE"_s, u"005 - OCULTA LIBERADA"_s}));
    EXPECT_EQ(textos(CondicoesDePagamento(s, true, true)), textos(CondicoesDePagamento(s, false, false)))
        << "with the right every condition not hidden";

    // Types 2 and 5 have both P and QUITPG S, and those are the ones offered with a plan. Type 3
    // has the P but not the S and so goes with the conditions without a plan, as does type 4 with
    // its NULLs. Type 0 meets the flags of a plain type but must never be offered.
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, DUP_POR_PARCCND, QUITPG, TPG_INAD, NAOCOMIS) VALUES "
              "(0, 'NENHUM', 'N', 'S', 'S', 'N'), (1, 'DINHEIRO', 'N', 'S', 'S', 'N'), "
              "(2, 'DUPLICATA', 'P', 'S', 'N', 'N'), (3, 'CARTAO PARC', 'P', 'N', 'N', 'S'), "
              "(4, 'CREDITO LOJA', NULL, NULL, 'S', 'N'), (5, 'CARNE', 'P', 'S', 'S', 'N')"_s);
    // This setting is what makes type 4 the store-credit type, so it has to be in place before the
    // lists are read. Without it the case of no credit would have nothing to hide.
    s.command(u"UPDATE T_CONFIG SET CODPGSALDO = 4"_s);
    struct Tipos
    {
        const char *nome;
        int cdfpg;
        const char *saldo;
        bool soInadimplentes;
        QStringList esperados;
    } tipos[] = {
        {"a plan: only the types that go with plans", 2, "100", false, {u"05-CARNE"_s, u"02-DUPLICATA"_s}},
        {"no plan, with credit", 1, "100", false, {u"03-CARTAO PARC"_s, u"04-CREDITO LOJA"_s, u"01-DINHEIRO"_s}},
        {"no plan, no credit: no store-credit type", 1, "0", false, {u"03-CARTAO PARC"_s, u"01-DINHEIRO"_s}},
        {"a blocked customer: the types of defaulters", 1, "100", true, {u"04-CREDITO LOJA"_s, u"01-DINHEIRO"_s}},
    };
    // With condition 1 and a balance of 0, type 4 drops out. With a blocked customer the TPG_INAD
    // flag filters further: type 3 has N there and goes, while types 4 and 1 remain.
    for (const Tipos &t : tipos)
        EXPECT_EQ(textos(TiposDePagamento(s, t.cdfpg, c(t.saldo), t.soInadimplentes)), t.esperados) << t.nome;
    EXPECT_EQ(TipoSemComissao(s, 3), u"S"_s);
    EXPECT_EQ(TipoSemComissao(s, 2), u"N"_s);
}

TEST_P(OpticalDbTest, PedidoGravadoInteiro)
{
    const FixedClock relogio;
    // Prescription 7 belongs to customer 50, the customer of the order, which is what allows it to
    // be linked.
    PedidoOticoParaGravar p = pedido({{101, "1"}, {106, "2"}}, 7);
    const PedidoOticoGravado g = GravarPedidoOtico(db(), p, relogio);
    ASSERT_GT(g.nrven, 0);
    EXPECT_FALSE(g.jaGravado);
    // The amounts follow from the seed: 1 x 100 plus 2 x 80 gives 260 for products and total. The
    // seller's 5 percent of 260 is the commission of 13. The down payment of 30 and the surcharge
    // of 5 are stored in columns of their own.
    QSqlQuery v = db().exec(u"SELECT TPVEN_V, RESTRINGE_V, TOTPRO_V, TOTVEN_V, VLR_ACRESC, VLR_ENTRADA, NRRECEITA, "
                            "COMVEN_V, ID_VENDA_TERMINAL FROM T_VENDAS WHERE NRVEN_V = ?"_s,
                            {g.nrven});
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toString(), u"BOL"_s);
    EXPECT_EQ(v.value(1).toString(), u"N"_s);
    EXPECT_EQ(Currency::fromVariant(v.value(2)), c("260"));
    EXPECT_EQ(Currency::fromVariant(v.value(3)), c("260")) << "the surcharge stays out of the total";
    EXPECT_EQ(Currency::fromVariant(v.value(4)), c("5"));
    EXPECT_EQ(Currency::fromVariant(v.value(5)), c("30"));
    EXPECT_EQ(v.value(6).toInt(), 7);
    EXPECT_EQ(Currency::fromVariant(v.value(7)), c("13"));
    EXPECT_EQ(v.value(8).toString(), p.idTerminal);
    // Ends the SELECT that is still active before more statements run on the same session.
    v.finish();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND ENTREGAR = 'S' AND ENTIMED_SN = 'N'"_s,
                    {g.nrven}),
              2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ?"_s, {g.nrven}), 2);
    // The link is kept on the prescription's side too: its row receives the number of the sale.
    EXPECT_EQ(count(u"SELECT NRVEN FROM T_RECEITAS WHERE AUTOCOD = 7"_s), g.nrven);
    // The same recording sent again after a lost acknowledgement.
    const PedidoOticoGravado de_novo = GravarPedidoOtico(db(), p, relogio);
    // The repeated send must answer with the first number and write nothing. The object is passed
    // unchanged, terminal id included; a fresh one from pedido() would be recorded as another
    // sale. The counts cover the whole tables, which works because this is the only sale in them.
    EXPECT_TRUE(de_novo.jaGravado);
    EXPECT_EQ(de_novo.nrven, g.nrven);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN"_s), 2);
}

TEST_P(OpticalDbTest, ReceitaDeOutroClienteNaoLiga)
{
    // Prescription 8 is of customer 60 while the order is of customer 50. The mismatch does not
    // refuse the sale: the order is recorded and the prescription simply stays free. COALESCE
    // turns its NULL number into 0.
    const PedidoOticoGravado g = GravarPedidoOtico(db(), pedido({{101, "1"}}, 8), m_clock);
    EXPECT_EQ(count(u"SELECT COALESCE(NRVEN, 0) FROM T_RECEITAS WHERE AUTOCOD = 8"_s), 0);
    EXPECT_GT(g.nrven, 0);
}

// A failure at any step gives everything back, and the message names the
// step that failed (the prescription is linked with the header).
TEST_P(OpticalDbTest, FalhaEmCadaPassoNaoDeixaNada)
{
    struct Passo
    {
        const char *tabela, *evento, *mensagem;
    };
    for (const Passo &k : {Passo{"T_VENDAS", "INSERT", "Erro ao Gravar Cabeçalho Venda! Nada foi gravado."},
                           Passo{"T_ITSVEN", "INSERT", "Erro ao Gravar Itens da Venda! Nada foi gravado."},
                           Passo{"T_ITSRQV", "INSERT", "Erro ao Gravar Movimentação de Estoque da Venda! Nada foi gravado."},
                           Passo{"T_RECEITAS", "UPDATE", "Erro ao Gravar Cabeçalho Venda! Nada foi gravado."}}) {
        const QString tabela = QString::fromLatin1(k.tabela);
        // The failure is set on one table and one kind of statement, so the steps before it really
        // write their rows and there is something to be undone.
        injectFailure(db(), tabela, QString::fromLatin1(k.evento));
        try {
            // The order carries prescription 7 so that the linking update has a row to change;
            // without it the T_RECEITAS case would have nothing to fail on. Reaching the next line
            // means the recording went through in spite of the failure.
            GravarPedidoOtico(db(), pedido({{101, "1"}, {106, "1"}}, 7), m_clock);
            ADD_FAILURE() << k.tabela;
        } catch (const Error &e) {
            // Only the start of the message is compared, which leaves room for the detail of the
            // database error after it. The texts have accented letters, hence fromUtf8 here and
            // fromLatin1 for the table names.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.mensagem))) << k.tabela << ": "
                                                                               << e.message().toStdString();
        }
        // The failure is removed before the next turn, or the following case would stop at the
        // wrong step. The zero counts also depend on each turn leaving nothing behind, as the
        // tables are not cleared in between.
        removeInjectedFailure(db(), tabela);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0) << k.tabela;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN"_s), 0) << k.tabela;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSRQV"_s), 0) << k.tabela;
        EXPECT_EQ(count(u"SELECT COALESCE(NRVEN, 0) FROM T_RECEITAS WHERE AUTOCOD = 7"_s), 0) << k.tabela;
    }
}

TEST_P(OpticalDbTest, OitoTerminaisAoMesmoTempo)
{
    if (!isPostgres())
        GTEST_SKIP() << "several terminals at once share the PostgreSQL server";
    constexpr int Terminais = 8;
    std::vector<PedidoOticoParaGravar> pedidos;
    // The orders are prepared one after another on the fixture's session, before a thread exists.
    // Inside the threads only the recording itself runs.
    for (int t = 0; t < Terminais; ++t)
        pedidos.push_back(pedido({{101, "1"}, {106, "2"}}));
    std::vector<qint64> numeros(Terminais, 0);
    std::vector<std::thread> threads;
    // Each thread opens a session of its own, since one connection must not be used by several
    // threads. The index is captured by value because the loop goes on changing it, and each
    // thread writes just its own place in numeros, so no lock is needed. The vector already has
    // its full size and does not move.
    for (int t = 0; t < Terminais; ++t)
        threads.emplace_back([&, t] {
            std::unique_ptr<Session> s = openSession();
            numeros[t] = GravarPedidoOtico(*s, pedidos[t], m_clock).nrven;
        });
    // All the threads have to be joined before numeros is read, and a std::thread destroyed while
    // still joinable would end the program.
    for (std::thread &t : threads)
        t.join();
    // std::unique removes only neighbouring duplicates, so the numbers must be sorted first.
    // Getting end() back means that none was repeated, and after sorting the front is the
    // smallest, so one check shows that all are positive.
    std::sort(numeros.begin(), numeros.end());
    EXPECT_EQ(std::unique(numeros.begin(), numeros.end()), numeros.end());
    EXPECT_GT(numeros.front(), 0);
    // Two pieces in each of the eight orders make 16. A smaller sum would mean that a terminal's
    // stock movement was lost.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SUM(QTDE) FROM T_ITSRQV WHERE CDITEM = 106"_s)),
              Currency::fromInt(2 * Terminais));
}

TEST_P(OpticalDbTest, OrcamentoEImpressaoEmTexto)
{
    PedidoOticoParaGravar p = pedido({{101, "1.5"}});
    // A quote uses the same recording and differs by this flag, which changes the stored kind from
    // BOL to ORC.
    p.orcamento = true;
    const PedidoOticoGravado g = GravarPedidoOtico(db(), p, m_clock);
    EXPECT_EQ(db().scalar(u"SELECT TPVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {g.nrven}).toString(), u"ORC"_s);
    const auto lido = LerPedidoParaImprimir(db(), g.nrven);
    ASSERT_TRUE(lido);
    TelaDaImpressao t;
    t.orcamento = true;
    t.totalGeral = p.totais.total;
    const QStringList l = Linhas80(*lido, t, m_clock.now());
    // The heading is the fourth line and begins with control character 14. The number is padded
    // with zeros to six places, so order 12 would print as 000012.
    EXPECT_EQ(l.at(3), QString(QChar(14)) + u"O R C A M E N T O: %1"_s.arg(g.nrven, 6, 10, QChar(u'0')));
    // The quantity entered as 1.5 prints with a decimal comma and in a column of fixed width, so
    // the spaces in the expected text are part of the check.
    EXPECT_TRUE(l.join(u"\n"_s).contains(u"     1,5   UN  LENTE MULTIFOCAL"_s)) << l.join(u"\n"_s).toStdString();
}

// Stands in for the printers and keeps, in order, the port and the bytes of each sheet. The port
// name "desligada" acts as a printer that is off: it throws before anything is stored, so the list
// holds only the sheets that went through.
class PortaGravada : public shell::IPortaDeImpressao
{
public:
    bool GravarDestinoEmArquivo(const QString &, const QString &, bool) override { return false; }
    void Enviar(const QString &porta, const QByteArray &bytes) override
    {
        if (porta == u"desligada")
            throw Error(u"porta fechada"_s);
        enviados << qMakePair(porta, bytes);
    }
    QList<QPair<QString, QByteArray>> enviados;
};

TEST_P(OpticalDbTest, FolhasPorLoja)
{
    // 1 of item 106 taken at once at the selling store, 1 of 101 to deliver,
    // 2 of 101 asked of store 3 and 1 of store 5.
    PedidoOticoParaGravar p = pedido({{106, "1"}, {101, "1"}});
    p.linhas[0].entimed = u"S"_s;
    PedidoOtico extra;
    RegrasDaInclusao r;
    ItemDaPesquisa lente = achar(102);
    // The requisition is of item 102, asking 2 from store 3 and 1 from store 5, each with a
    // balance of 5. It gives one line for each store asked, so the order ends with four lines.
    extra.incluirRequisicao(lente, {{3, c("5"), c("2"), c("0")}, {5, c("5"), c("1"), c("0")}}, r, false);
    p.linhas << extra.linhas();
    // The order's totals take the lines added, as the screen's do.
    p.totais.totpro += extra.totais().totpro;
    p.totais.total += extra.totais().totpro;
    // The items were read when the order had just 106 and 101; reading them again brings in 102,
    // which came with the added lines.
    p.itens = LerItensDoPedido(db(), p.linhas);
    const PedidoOticoGravado g = GravarPedidoOtico(db(), p, m_clock);
    // The reading is by order, company and customer. The delivery kind, seller, customer title and
    // terminal are filled in by the caller before printing.
    DadosDasFolhas d = LerFolhas(db(), g.nrven, 1, 50, m_clock.now());
    d.entrega = u"ENTREGAR"_s;
    d.vendedor = u"ANA VENDEDORA"_s;
    d.titulo = u"MARIA DA SILVA"_s;
    d.terminal = u"CAIXA1"_s;
    ASSERT_EQ(d.linhas.size(), 4);
    PortaGravada porta;
    QStringList avisos;
    ImprimirFolhas(d, {u"expedicao"_s, u"imediata"_s, u"TODAS"_s, true}, porta,
                   [&](const QString &m) { avisos << m; });
    EXPECT_TRUE(avisos.isEmpty());
    // Four lines give three sends: the immediate sheet first, then both requisitions together in
    // one send, then the separation. The position in the list matters as much as the port.
    ASSERT_EQ(porta.enviados.size(), 3);
    EXPECT_EQ(porta.enviados.at(0).first, u"imediata"_s);
    EXPECT_TRUE(porta.enviados.at(0).second.contains("ENTREGA IMEDIATA / VENDAS: "));
    EXPECT_TRUE(porta.enviados.at(0).second.contains("LENTE SOLAR"));
    EXPECT_FALSE(porta.enviados.at(0).second.contains("LENTE MULTIFOCAL"));
    EXPECT_EQ(porta.enviados.at(1).first, u"expedicao"_s);
    EXPECT_EQ(porta.enviados.at(1).second.count("REQUISICAO P/LOJA: "), 2);
    EXPECT_EQ(porta.enviados.at(2).first, u"expedicao"_s);
    EXPECT_TRUE(porta.enviados.at(2).second.contains("SEPARACAO / VENDAS: "));
    EXPECT_TRUE(porta.enviados.at(2).second.contains("\x0f\x0eSEPARACAO"));
    // A printer that is off is told, and the next sheet still goes.
    PortaGravada desligada;
    // Both expedition sheets fail and each gives its own warning, so the same text is expected
    // twice, while the immediate sheet is the single one stored. The list of warnings was still
    // empty up to here, which the exact comparison depends on.
    ImprimirFolhas(d, {u"desligada"_s, u"imediata"_s, u"TODAS"_s, true}, desligada,
                   [&](const QString &m) { avisos << m; });
    EXPECT_EQ(avisos, QStringList({u"Impressora Expedicao Desligada!"_s, u"Impressora Expedicao Desligada!"_s}));
    EXPECT_EQ(desligada.enviados.size(), 1);
    // The immediate-delivery printer off is told by its own name; the
    // expedition's sheets still go.
    avisos.clear();
    // A failure on the first send must not stop the ones that follow, so the requisitions and the
    // separation are still expected.
    PortaGravada imediataDesligada;
    ImprimirFolhas(d, {u"expedicao"_s, u"desligada"_s, u"TODAS"_s, true}, imediataDesligada,
                   [&](const QString &m) { avisos << m; });
    EXPECT_EQ(avisos, QStringList{u"Impressora Imediata Desligada!"_s});
    ASSERT_EQ(imediataDesligada.enviados.size(), 2);
    EXPECT_EQ(imediataDesligada.enviados.at(0).first, u"expedicao"_s);
    EXPECT_EQ(imediataDesligada.enviados.at(1).first, u"expedicao"_s);
}

TEST_P(OpticalDbTest, CancelamentoDevolveEAnula)
{
    const PedidoOticoGravado g = GravarPedidoOtico(db(), pedido({{101, "1"}}), m_clock);
    // The order is made effected because it is an unrestricted one, and in that case the
    // requisitions are cancelled only with status E.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'E' WHERE NRVEN_V = ?"_s, {g.nrven});
    // A receivable belongs to the order through its number: NRTIT holds the number of the sale,
    // and CODCLI its customer.
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, STATIT, VALTIT) VALUES (1, ?, 1, 50, 'A', 100)"_s,
                 {g.nrven});
    db().command(u"INSERT INTO T_COMCOMP (CDEMP, CDCLI, NRVEN) VALUES (1, 50, ?)"_s, {g.nrven});
    ControleDeTentativas tentativas(m_clock);
    // A single wrong password is refused but does not lock the user out: the right one is accepted
    // straight after, with the same attempt counter.
    EXPECT_FALSE(SenhaDoUsuarioConfere(db(), tentativas, u"GERENTE"_s, u"errada"_s));
    EXPECT_TRUE(SenhaDoUsuarioConfere(db(), tentativas, u"GERENTE"_s, u"gerente1"_s));
    // Cancelling works on the object that opening returns, and opening is where an order that
    // cannot be cancelled is refused, so the two calls go in this order.
    const PedidoOticoACancelar p = AbrirPedidoOtico(db(), g.nrven, 1);
    CancelarPedidoOtico(db(), p, u"CLIENTE DESISTIU"_s, u"GERENTE"_s, m_clock);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {g.nrven}).toString(), u"C"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRTIT = ? AND STATIT = 'C'"_s, {g.nrven}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMCOMP WHERE NRVEN = ?"_s, {g.nrven}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND STATUS_V <> 'C'"_s, {g.nrven}), 0);
    EXPECT_THROW(AbrirPedidoOtico(db(), g.nrven, 1), Error) << "an order cancelled is not found again";
}

TEST_P(OpticalDbTest, CancelamentoQueFalhaNaoMudaNada)
{
    const PedidoOticoGravado g = GravarPedidoOtico(db(), pedido({{101, "1"}}), m_clock);
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, STATIT, VALTIT) VALUES (1, ?, 1, 50, 'A', 100)"_s,
                 {g.nrven});
    db().command(u"INSERT INTO T_COMCOMP (CDEMP, CDCLI, NRVEN) VALUES (1, 50, ?)"_s, {g.nrven});
    const PedidoOticoACancelar p = AbrirPedidoOtico(db(), g.nrven, 1);
    // Set only after the order is recorded and opened, so that it is the cancellation that meets
    // the failure. The receivable and the T_COMCOMP row must then be as before, and the order
    // still has the status A it was recorded with.
    injectFailure(db(), u"T_VENDAS"_s, u"UPDATE"_s);
    EXPECT_THROW(CancelarPedidoOtico(db(), p, u"TESTE"_s, u"GERENTE"_s, m_clock), Error);
    removeInjectedFailure(db(), u"T_VENDAS"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRTIT = ? AND STATIT = 'A'"_s, {g.nrven}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMCOMP WHERE NRVEN = ?"_s, {g.nrven}), 1);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {g.nrven}).toString(), u"A"_s);
}

// A grouped order and an order inside a grouping are refused at opening;
// an exchange's cancellation moves each of its stock movements back through
// the stock procedure with the whole reason, the procedure getting the
// reason cut to 60, and leaves the exchange's requisitions alone.
TEST_P(OpticalDbTest, CancelamentoDeAgrupadosEDeTroca)
{
    const PedidoOticoGravado agrupado = GravarPedidoOtico(db(), pedido({{101, "1"}}), m_clock);
    // TPENT A marks the order that groups others, and status B, set below, one that is inside a
    // group. Each has its own message, compared whole.
    db().command(u"UPDATE T_VENDAS SET TPENT = 'A' WHERE NRVEN_V = ?"_s, {agrupado.nrven});
    const PedidoOticoGravado noGrupo = GravarPedidoOtico(db(), pedido({{101, "1"}}), m_clock);
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'B' WHERE NRVEN_V = ?"_s, {noGrupo.nrven});
    const struct
    {
        qint64 nrven;
        QString mensagem;
    } recusas[] = {{agrupado.nrven, u"Pedido Agrupado, não é possível cancelar nesta tela!"_s},
                   {noGrupo.nrven, u"Pedido faz parte de um agrupamento, não é possível cancelar!"_s}};
    for (const auto &r : recusas) {
        try {
            AbrirPedidoOtico(db(), r.nrven, 1);
            ADD_FAILURE() << r.mensagem.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), r.mensagem);
        }
    }

    const PedidoOticoGravado troca = GravarPedidoOtico(db(), pedido({{101, "1"}}), m_clock);
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = ?"_s, {troca.nrven});
    // The exchange gets one movement in and one out of the same item, so that undoing has to work
    // in both directions. Each call to the procedure runs in a transaction of its own.
    for (const char *tipo : {"E", "S"}) {
        Transaction tx(db());
        procedures::stpAjustaSaldoEst(db(),
                                      {{"emp", 1}, {"cditem", 101}, {"qtde", "1"}, {"tipo", tipo}, {"especie", "T"},
                                       {"numdoc", troca.nrven}, {"empitem", 1}, {"obs", "TROCA"}},
                                      m_clock);
        tx.commit();
    }
    // The number of open requisitions is taken beforehand and compared after the cancellation,
    // because the test asks that they stay as they were and not that there be a fixed number.
    const int requisicoes = count(u"SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND STATUS_V <> 'C'"_s, {troca.nrven});
    // Seventy characters pass the limit of 60 in the procedure. With the 15 of "Cancelada por: "
    // the note stored in the movement has 85, so a cut reason would not match the OBS in the query
    // below.
    const QString motivo = QString(70, u'M');
    CancelarPedidoOtico(db(), AbrirPedidoOtico(db(), troca.nrven, 1), motivo, u"GERENTE"_s, m_clock);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {troca.nrven}).toString(), u"C"_s);
    // Undoing an entry gives an exit and the reverse, so one movement of each kind must bear the
    // cancellation note. The two created above have the note TROCA and are not counted.
    for (const char *st : {"E", "S"})
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = ? AND ESPECIE = 'T' AND ST = ? AND OBS = ?"_s,
                        {troca.nrven, QString::fromLatin1(st), u"Cancelada por: "_s + motivo}),
                  1)
            << st;
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND STATUS_V <> 'C'"_s, {troca.nrven}), requisicoes)
        << "an exchange's requisitions are left as they are";
}

TEST_P(OpticalDbTest, ReservasEItensEntrePedidos)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN) VALUES (10, 'BETO', 'S'), (11, 'INATIVO', 'N')"_s);
    // Each sale brings one condition: 900 and 901 are orders of the same customer with different
    // sellers, 902 is a quote, 903 has an inactive seller and 904 is effected. Their quantities, 2
    // to 6, are all different, so a wrong total shows which one came in.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, EMISVEN_V) VALUES "
                 "(900, 1, 50, 9, 'A', 'BOL', ?), (901, 1, 50, 10, 'A', 'BOL', ?), (902, 1, 60, 9, 'A', 'ORC', ?), "
                 "(903, 1, 60, 11, 'A', 'BOL', ?), (904, 1, 60, 10, 'E', 'BOL', ?)"_s,
                 {m_clock.now(), m_clock.now(), m_clock.now(), m_clock.now(), m_clock.now()});
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, STATUS_IV) VALUES "
                 "(900, 1, 1, 106, 1, 2, 'A'), (901, 1, 1, 106, 1, 3, 'A'), (902, 1, 1, 106, 1, 4, 'A'), "
                 "(903, 1, 1, 106, 1, 5, 'A'), (904, 1, 1, 106, 1, 6, 'E')"_s);
    // Customer 50 adds up to 2 + 3 = 5 and customer 60 has the 5 of order 903, making 10. Quote
    // 902 and the effected 904 do not count, but the inactive seller of 903 makes no difference to
    // a reservation.
    const QList<Reserva> r = ReservasDoItem(db(), 106);
    // Two orders of customer 50 in one row; the quote does not reserve; 903 is
    // an open order of customer 60.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.at(0).cdcli, 60);
    EXPECT_EQ(r.at(0).qtde, c("5"));
    EXPECT_EQ(r.at(1).cdcli, 50);
    EXPECT_EQ(r.at(1).qtde, c("5"));
    EXPECT_EQ(TotalReservado(r), c("10"));
    EXPECT_TRUE(ReservasDoItem(db(), 101).isEmpty());

    // Status "A" of line and order, quotes included; the inactive seller's order is left out.
    const ItensEntrePedidos e = ItensEntreOsPedidos(db(), 106, u"A"_s, {}, {});
    ASSERT_EQ(e.pedidos.size(), 3);
    // Here it is 2 + 3 + 4 = 9, with the quote in and 903 out. By seller that is 2 + 4 = 6 for
    // number 9 and 3 for number 10. An empty date leaves that end of the period open.
    EXPECT_EQ(e.total, c("9"));
    ASSERT_EQ(e.vendedores.size(), 2);
    EXPECT_EQ(e.vendedores.at(0).deven, u"ANA VENDEDORA"_s);
    EXPECT_EQ(e.vendedores.at(0).qtde, c("6"));
    EXPECT_EQ(e.vendedores.at(1).qtde, c("3"));
    EXPECT_EQ(ItensEntreOsPedidos(db(), 106, u"E"_s, {}, {}).total, c("6"));
    EXPECT_TRUE(ItensEntreOsPedidos(db(), 101, u"A"_s, {}, {}).pedidos.isEmpty());
    EXPECT_TRUE(ItensEntreOsPedidos(db(), 106, u"A"_s, m_clock.now().date().addDays(1), {}).pedidos.isEmpty());

    // The start date reads the line's date, the end date the order's: 901's
    // line is older than its order, 900's order older than its line.
    const QDate hoje = m_clock.now().date();
    db().command(u"UPDATE T_ITSVEN SET EMISVEN_IV = ? WHERE NRVEN_IV IN (900, 902)"_s, {m_clock.now()});
    db().command(u"UPDATE T_ITSVEN SET EMISVEN_IV = ? WHERE NRVEN_IV = 901"_s, {m_clock.now().addDays(-10)});
    db().command(u"UPDATE T_VENDAS SET EMISVEN_V = ? WHERE NRVEN_V = 900"_s, {m_clock.now().addDays(-10)});
    const auto pedidos = [](const ItensEntrePedidos &x) {
        QList<qint64> n;
        for (const ItemNoPedido &p : x.pedidos)
            n << p.nrven;
        return n;
    };
    struct Caso
    {
        QDate inicio, fim;
        QList<qint64> esperados;
        const char *qtde;
    } const casos[] = {
        {hoje.addDays(-5), {}, {900, 902}, "6"},
        {{}, hoje.addDays(-5), {900}, "2"},
        {hoje.addDays(-5), hoje, {902}, "4"},
        {hoje.addDays(-20), hoje, {900, 901, 902}, "9"},
    };
    for (const Caso &k : casos) {
        const ItensEntrePedidos x = ItensEntreOsPedidos(db(), 106, u"A"_s, k.inicio, k.fim);
        const std::string periodo = (k.inicio.toString(u"dd/MM/yyyy"_s) + u" á "_s + k.fim.toString(u"dd/MM/yyyy"_s))
                                        .toStdString();
        EXPECT_EQ(pedidos(x), k.esperados) << periodo;
        EXPECT_EQ(x.total, c(k.qtde)) << periodo;
    }
}

TEST_P(OpticalDbTest, PesquisaDeClientes)
{
    db().command(u"UPDATE T_CLI SET CNPJ_CPFCLI = '12345678901', FANTCLI = 'LOJA DA MARIA', CIDCLI = 'SAO PAULO' "
                 "WHERE CDCLI = 50"_s);
    // Customer 70 contains MARIA in the name but is inactive. It is there for the " MARIA" case,
    // which looks anywhere in the name and would otherwise bring it.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI) VALUES (70, 1, 'ANA MARIA INATIVA', 'N')"_s);
    struct Caso
    {
        FiltroDeClientes filtro;
        QList<qint64> esperados;
    };
    // The filter's fields are name, trade name, CPF and city. As with items, a leading space looks
    // inside the text, so " SILVA" finds the customer and "SILVA" does not. A CPF takes precedence
    // over the name, as JOAO with the CPF of customer 50 gives customer 50, and it must be whole:
    // ten of its eleven digits find nothing.
    for (const Caso &k : {Caso{{u"MARIA"_s, {}, {}, {}}, {50}}, Caso{{u"maria"_s, {}, {}, {}}, {50}},
                          Caso{{u" SILVA"_s, {}, {}, {}}, {50}}, Caso{{u"SILVA"_s, {}, {}, {}}, {}},
                          Caso{{u"JOAO"_s, {}, u"12345678901"_s, {}}, {50}}, Caso{{{}, {}, u"1234567890"_s, {}}, {}},
                          Caso{{{}, u" DA MARIA"_s, {}, {}}, {50}}, Caso{{{}, {}, {}, u"SAO"_s}, {50}},
                          Caso{{u" MARIA"_s, {}, {}, {}}, {50}}}) {
        QList<qint64> achados;
        for (const ClienteEncontrado &e : PesquisarClientes(db(), k.filtro))
            achados << e.cdcli;
        EXPECT_EQ(achados, k.esperados) << k.filtro.nome.toStdString() << "|" << k.filtro.cpf.toStdString();
    }
}

TEST_P(OpticalDbTest, ImportacaoDeUmPedidoGravado)
{
    // Three pieces of item 101 are ordered with 2 in stock at store 1, to show later that the
    // import does not cut the quantity to the balance.
    PedidoOticoParaGravar p = pedido({{101, "3"}, {106, "1"}}, 7);
    p.orcamento = true;
    p.entrega = u"VEM BUSCAR"_s;
    const PedidoOticoGravado g = GravarPedidoOtico(db(), p, m_clock);
    // The list price changed since: the import takes today's.
    db().command(u"UPDATE T_ITENS SET PRECO = 120 WHERE CDITEM = 101"_s);
    const PedidoImportado i = LerPedidoParaImportar(db(), g.nrven, u"GERENTE"_s);
    EXPECT_TRUE(i.orcamento);
    EXPECT_EQ(i.cdcli, 50);
    EXPECT_EQ(i.nrreceita, 7);
    EXPECT_EQ(i.entrega(), QString()) << "a kind V leaves the delivery kind empty";
    const QList<LinhaOtica> linhas = ItensDoPedidoGravado(db(), g.nrven, false);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).cditem, 101);
    EXPECT_EQ(linhas.at(0).quantidade, c("3")) << "quantities stay as imported, beyond the stock of 2";
    EXPECT_EQ(linhas.at(0).precpra, c("120"));
    // The refusal depends on the status, checked when the order is read. The message includes the
    // user's name passed in the call, which is why the expected text ends in GERENTE.
    db().command(u"UPDATE T_VENDAS SET STATUS_V = 'E' WHERE NRVEN_V = ?"_s, {g.nrven});
    try {
        LerPedidoParaImportar(db(), g.nrven, u"GERENTE"_s);
        ADD_FAILURE() << "an effected order is not imported";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Pedido Efetivado GERENTE!"_s);
    }
    EXPECT_THROW(LerPedidoParaImportar(db(), 99999, u"GERENTE"_s), Error);
}

// The graphic sheet reads the order of its own company with the company's
// and customer's addresses and each line's own discount; lines of no
// quantity and those filed under another company are left out.
TEST_P(OpticalDbTest, PedidoDoRelatorioGrafico)
{
    Session &s = db();
    s.command(u"UPDATE T_EMP SET CIDEMP = 'CAMPINAS' WHERE CDEMP = 1"_s);
    // The register address is made different from the delivery address in the seed, RUA DAS FLORES
    // 10, so the test shows which of the two the sheet takes.
    s.command(u"UPDATE T_CLI SET ENDCLI = 'RUA DO CADASTRO', NUMCLI = '10', BAICLI = 'VILA', CIDCLI = 'SANTOS', "
              "ESTCLI = 'MG', PREFCLI = 'PERTO DA PRACA', CNPJ_CPFCLI = '12345678901' WHERE CDCLI = 50"_s);
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (2, '30/60 DIAS')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (4, 'CARTAO')"_s);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
              "EMISVEN_V, PDESC_V, TOTPRO_V, VDESC_V, TOTVEN_V, VLR_ACRESC, VLR_ENTRADA, OBSVEN_V) VALUES "
              "(950, 1, 50, 9, 2, 4, 'A', 'BOL', ?, 10, 120, 20, 100, 10, 30, 'ENTREGAR A TARDE')"_s,
              {m_clock.now()});
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
              "PRECPRA_IV, PERDES_IV, CDGRU_IV, OBS) VALUES "
              "(950, 1, 1, 101, 1, 'LENTE MULTIFOCAL', 1.5, 100, 5, 1, 'OD +1,25'), "
              "(950, 1, 3, 106, 1, 'LENTE SOLAR', 0, 80, 0, 1, ''), "
              "(950, 1, 3, 103, 1, 'ARMACAO METAL', 1, 25, 0, 1, ''), "
              "(950, 3, 3, 102, 1, 'DA OUTRA LOJA', 1, 5, 0, 1, '')"_s);
    const std::optional<PedidoDoRelatorio> p = LerPedidoDoRelatorio(s, 950, 1);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->decli, u"MARIA DA SILVA"_s);
    EXPECT_EQ(p->obsven, u"ENTREGAR A TARDE"_s);
    EXPECT_EQ(QStringList({p->deemp, p->endemp, p->baiemp, p->cidemp, p->estemp, p->fonemp}),
              QStringList({u"OTICA CENTRAL"_s, u"RUA A"_s, u"CENTRO"_s, u"CAMPINAS"_s, u"SP"_s, u"1133334444"_s}));
    EXPECT_EQ(QStringList({p->endcli, p->numcli, p->baicli, p->cidcli, p->estcli, p->prefcli, p->cnpj}),
              QStringList({u"RUA DO CADASTRO"_s, u"10"_s, u"VILA"_s, u"SANTOS"_s, u"MG"_s, u"PERTO DA PRACA"_s,
                           u"12345678901"_s}));
    EXPECT_EQ(QStringList({p->deven, p->defpg, p->detpg}),
              QStringList({u"ANA VENDEDORA"_s, u"30/60 DIAS"_s, u"CARTAO"_s}));
    EXPECT_EQ(p->emissao.date(), m_clock.now().date());
    // These amounts are read from the header as stored, not worked out from the lines: the two
    // lines kept would give 150 + 25 = 175, while the header says 120.
    EXPECT_EQ(QList<Currency>({p->pdesc, p->totpro, p->vdesc, p->totven, p->acresc, p->entrada}),
              QList<Currency>({c("10"), c("120"), c("20"), c("100"), c("10"), c("30")}));
    ASSERT_EQ(p->itens.size(), 2) << "the line of no quantity or the other store's order came in";
    EXPECT_EQ(p->itens.at(0).cditem, 101);
    EXPECT_EQ(p->itens.at(0).perdes, c("5"));
    EXPECT_EQ(p->itens.at(0).degru, u"LENTES"_s);
    EXPECT_EQ(p->itens.at(0).obs, u"OD +1,25"_s);
    // The total is 1.5 x 100 = 150. The line's discount of 5 is carried beside it and not taken
    // off here.
    EXPECT_EQ(p->itens.at(0).total(), c("150"));
    EXPECT_EQ(p->itens.at(1).cditem, 103);
    EXPECT_EQ(p->itens.at(1).cdemp, 3);
    // The order is of company 1, so it is not found under company 3 even though a line with EMPVEN
    // 3 exists. Not found is an empty optional here, where opening or importing an order throws.
    EXPECT_FALSE(LerPedidoDoRelatorio(s, 950, 3).has_value());
    EXPECT_FALSE(LerPedidoDoRelatorio(s, 951, 1).has_value());
}

// The requisitions of an order that is not an exchange are cancelled when
// it is restricted, whatever its status, or else only when it is effected;
// the receivables cancelled are the order's customer's alone.
TEST_P(OpticalDbTest, CancelamentoDasRequisicoesPelaRestricaoEPelaSituacao)
{
    const struct
    {
        const char *regra, *restringe, *status;
        bool canceladas;
    } casos[] = {
        {"restricted and open", "S", "A", true},
        {"unrestricted and open", "N", "A", false},
        {"unrestricted and effected", "N", "E", true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.regra);
        const PedidoOticoGravado g = GravarPedidoOtico(db(), pedido({{101, "1"}}), m_clock);
        // The flags are changed on the header after recording, since the recording makes an open
        // and unrestricted order. The requisition inserted next has the same two values, so header
        // and requisition agree in each case.
        db().command(u"UPDATE T_VENDAS SET RESTRINGE_V = ?, STATUS_V = ? WHERE NRVEN_V = ?"_s,
                     {QString::fromLatin1(k.restringe), QString::fromLatin1(k.status), g.nrven});
        db().command(u"INSERT INTO T_ITSRQV (NRVEN_V, EMPVEN, CDEMP, CDITEM, EMPITEM, STATUS_V, RESTRINGE_V, QTDE) "
                     "VALUES (?, 1, 1, 101, 1, ?, ?, 1)"_s,
                     {g.nrven, QString::fromLatin1(k.status), QString::fromLatin1(k.restringe)});
        // The two titles share number and company and differ in sequence and customer. Only the
        // one of customer 50 belongs to the order.
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, STATIT, VALTIT) VALUES (1, ?, 1, 50, 'A', 100), "
                     "(1, ?, 2, 60, 'A', 40)"_s,
                     {g.nrven, g.nrven});
        CancelarPedidoOtico(db(), AbrirPedidoOtico(db(), g.nrven, 1), u"DESISTIU"_s, u"GERENTE"_s, m_clock);
        // Orders of earlier turns stay in the tables, so the counts always go by the number of
        // this turn's order.
        const int abertas = count(u"SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ? AND STATUS_V <> 'C'"_s, {g.nrven});
        if (k.canceladas)
            EXPECT_EQ(abertas, 0);
        else
            EXPECT_GT(abertas, 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRTIT = ? AND CODCLI = 60 AND STATIT = 'A'"_s, {g.nrven}), 1)
            << "another customer's title of the same number";
    }
}

// The same lens twice, each row with its own complement and to be picked
// later: the separation sheet lists each row once.
TEST_P(OpticalDbTest, OMesmoItemEmDuasLinhasSaiUmaVezPorLinhaNaSeparacao)
{
    PedidoOticoParaGravar p = pedido({{101, "1"}});
    // The line is duplicated and then only the descriptions are changed, so both have the same
    // item, store and quantity. Nothing but the text tells them apart.
    p.linhas << p.linhas.first();
    p.linhas[0].deitem = u"LENTE MULTIFOCAL OD"_s;
    p.linhas[1].deitem = u"LENTE MULTIFOCAL OE"_s;
    // The totals were copied for one line, so the second has to be added by hand for header and
    // lines to agree.
    p.totais.totpro += p.linhas[1].total();
    p.totais.total += p.linhas[1].total();
    p.itens = LerItensDoPedido(db(), p.linhas);
    const PedidoOticoGravado g = GravarPedidoOtico(db(), p, m_clock);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {g.nrven}), 2);
    DadosDasFolhas d = LerFolhas(db(), g.nrven, 1, 50, m_clock.now());
    d.entrega = u"ENTREGAR"_s;
    const QString folha = TextoDaSeparacao(d, true);
    // Pairing sale lines and stock movements by item code alone would give 2 x 2 = 4 rows and each
    // description twice. A count of exactly one excludes that.
    EXPECT_EQ(folha.count(u"LENTE MULTIFOCAL OD"_s), 1) << folha.toStdString();
    EXPECT_EQ(folha.count(u"LENTE MULTIFOCAL OE"_s), 1) << folha.toStdString();
    // The space after the 2 is part of the search, so that a count such as 20 does not pass.
    EXPECT_TRUE(folha.contains(u"ITENS: 2 "_s)) << folha.toStdString();
}

// Each sheet goes whole to its printer: the immediate-delivery sheet as it
// ends, after the signature and its own empty lines; the requisitions and
// the separation with 14 empty lines more.
TEST_P(OpticalDbTest, CadaFolhaVaiInteiraASuaImpressora)
{
    // The data is filled in by hand instead of being read from an order, with one line for each
    // sheet: 106 taken at once, 101 to be picked later in store 1, and 102 to be asked of store 3.
    DadosDasFolhas d;
    d.nrven = 7;
    d.empresa = 1;
    d.entrega = u"ENTREGAR"_s;
    d.data = m_clock.now();
    DadosDasFolhas::Linha agora;
    agora.cdemp = 1;
    agora.cditem = 106;
    agora.descricao = u"LENTE SOLAR"_s;
    agora.entimed = u"S"_s;
    agora.quantidade = agora.quantidadeDoItem = c("1");
    DadosDasFolhas::Linha depois = agora;
    depois.cditem = 101;
    depois.descricao = u"LENTE MULTIFOCAL"_s;
    depois.entimed = u"N"_s;
    DadosDasFolhas::Linha outraLoja = depois;
    outraLoja.cdemp = 3;
    outraLoja.cditem = 102;
    outraLoja.apelido = u"LOJA3"_s;
    d.linhas = {agora, depois, outraLoja};
    PortaGravada porta;
    // The delivery kind configured here is the order's own, while the test by store uses TODAS;
    // both let the sheets print. No warning callback is given, as none of the ports used fails.
    ImprimirFolhas(d, {u"expedicao"_s, u"imediata"_s, u"ENTREGAR"_s, true}, porta, {});
    QStringEncoder cp1252("windows-1252");
    const QString avanco = QString(u"\r\n"_s).repeated(14);
    ASSERT_EQ(porta.enviados.size(), 3);
    // The bytes are compared whole, after encoding in windows-1252. encode() returns a lazy
    // result, so it is turned into a QByteArray for the comparison.
    EXPECT_EQ(porta.enviados.at(0), qMakePair(u"imediata"_s, QByteArray(cp1252.encode(TextoDaEntregaImediata(d)))));
    EXPECT_EQ(porta.enviados.at(1), qMakePair(u"expedicao"_s, QByteArray(cp1252.encode(TextoDasRequisicoes(d) + avanco))));
    EXPECT_EQ(porta.enviados.at(2),
              qMakePair(u"expedicao"_s, QByteArray(cp1252.encode(TextoDaSeparacao(d, true) + avanco))));
}

// An order keeps every line when it is imported, also that of an item with
// no stock row in the line's company: such a line comes in with no local
// balance instead of being left behind.
TEST_P(OpticalDbTest, ImportacaoGuardaALinhaSemSaldoNaEmpresa)
{
    const PedidoOticoGravado g = GravarPedidoOtico(db(), pedido({{101, "1"}, {106, "2"}, {102, "1"}}), m_clock);
    // The row is deleted after the recording, so the order is valid when made and only the import
    // meets the missing balance.
    db().command(u"DELETE FROM T_SALDOIT WHERE CDEMP = 1 AND CDITEM = 106"_s);
    QStringList linhas;
    for (const LinhaOtica &l : ItensDoPedidoGravado(db(), g.nrven, false))
        linhas << QString::number(l.cditem) + u" "_s + l.quantidade.toString() + u" "_s + l.saldoLocal.toString();
    // Each entry is item, quantity and local balance. The lines come in the order they were typed,
    // not by code. Item 106 shows 0,00 for its deleted row, and the balance of 101 is still 2,00,
    // so recording the order did not lower it.
    EXPECT_EQ(linhas.join(u" | "_s).toStdString(), "101 1,00 2,00 | 106 2,00 0,00 | 102 1,00 2,00");
}

// A prescription is read by its number whoever's it is, with its values,
// doctor and store; one whose customer or store row is missing is not found.
TEST_P(OpticalDbTest, AReceitaELidaPeloNumero)
{
    // Store 4 has no row in T_EMP and customer 70 none in T_CLI in this test, so each prescription
    // lacks exactly one of the two rows it needs.
    db().command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR) VALUES "
                 "(9, 50, 4, 'SEM LOJA'), (10, 70, 1, 'SEM CLIENTE')"_s);
    struct Caso
    {
        qint64 numero;
        bool achada;
        qint64 codcli;
        const char *doutor, *esfera;
    };
    // Within this loop c is the current case and hides the helper of the same name, so amounts are
    // compared as text. The first lens value is formatted with two places and a comma: 1.25
    // becomes 1,25 and 2 becomes 2,00.
    for (const Caso &c : {Caso{7, true, 50, "DR. OLHO", "1,25"}, Caso{8, true, 60, "DR. VISTA", "2,00"},
                          Caso{9, false, 0, "", ""}, Caso{10, false, 0, "", ""}, Caso{99, false, 0, "", ""}}) {
        const std::optional<ReceitaOtica> r = LerReceita(db(), c.numero);
        ASSERT_EQ(r.has_value(), c.achada) << c.numero;
        if (!r)
            continue;
        EXPECT_EQ(r->autocod, c.numero);
        EXPECT_EQ(r->codcli, c.codcli) << c.numero;
        EXPECT_EQ(r->doutor, QString::fromLatin1(c.doutor)) << c.numero;
        EXPECT_EQ(r->loja, 1) << c.numero;
        EXPECT_EQ(ValorDaLente(r->valores[0][0]), QString::fromLatin1(c.esfera)) << c.numero;
    }
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so this line has to
// stay for the tests above to run.
VX_DB_TEST_SUITE(OpticalDbTest);

} // namespace
} // namespace vx::test
