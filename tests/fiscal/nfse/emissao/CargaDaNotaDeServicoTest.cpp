/*
 * Checks the way of a service invoice from a sale to the document for the city: cleaning texts,
 * reading the order, its lines and its customer, concluding, finding the stored invoice again and
 * assembling the TNFSe. The database tests share the rows that semear writes, and a test that
 * needs another state changes them with its own SQL. A test that concludes fills a header, loads
 * the lines, lets AtualizarTotaisNFSe compute over both and then calls ConcluirNotaDeServico, in
 * that order, since the totals need the lines and the conclusion stores the totals. Refusals
 * arrive as exceptions whose message is compared.
 */
#include "fiscal/nfse/emissao/CargaDaNotaDeServico.h"
#include "fiscal/nfse/emissao/ConclusaoDaNotaDeServico.h"
#include "fiscal/nfse/emissao/MontagemDaNFSe.h"

#include "core/db/Session.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/RelogiosDeTeste.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The parsed value is dereferenced at once, so pass only literals that parseInvariant accepts,
// such as "5" or "99".
Currency v(const char *texto) { return *Currency::parseInvariant(QString::fromLatin1(texto)); }

TEST(TextosDaNotaDeServico, LimpezaDescricaoECfop)
{
    // Blanks at both ends go and the inner run of four becomes one. The shrinking is not total, as
    // the next check pins: a rewrite that reduced every run to a single blank would fail there.
    EXPECT_EQ(nfse::LimparTexto(u"  A    B  "_s), u"A B"_s);
    EXPECT_EQ(nfse::LimparTexto(u"A         B"_s), u"A  B"_s) << "nine blanks become two";
    // The description is cut from the word "lote" on, in either letter case, and the second text
    // is joined with one blank. When that second text is empty no trailing blank is left: "REPARO
    // LOTE 9" gives "REPARO".
    EXPECT_EQ(nfse::DescricaoDoItemDaVenda(u"INSTALACAO lote 77"_s, u"SALA 2"_s), u"INSTALACAO SALA 2"_s);
    EXPECT_EQ(nfse::DescricaoDoItemDaVenda(u"REPARO LOTE 9"_s, QString()), u"REPARO"_s);
    const QString cinquenta = QString(50, u'X');
    const QString trinta = QString(30, u'Y');
    // The joined text stops at 60 characters: 50 of the description, one blank and the first 9 of
    // the 30 Y. The description keeps its room and the added text loses its tail.
    EXPECT_EQ(nfse::DescricaoDoItemDaVenda(cinquenta, trinta), cinquenta + u' ' + QString(9, u'Y'));
    // A CFOP passed in wins even between different states, as 5933 shows below. With an empty one
    // the two states decide: equal gives 5102, different gives 6102.
    EXPECT_EQ(nfse::CfopDoCliente(QString(), u"SP"_s, u"SP"_s), u"5102"_s);
    EXPECT_EQ(nfse::CfopDoCliente(QString(), u"RJ"_s, u"SP"_s), u"6102"_s);
    EXPECT_EQ(nfse::CfopDoCliente(u"5933"_s, u"RJ"_s, u"SP"_s), u"5933"_s);
    // The prefix, in either letter case and with or without a blank after it, is what marks an
    // invoice number. A bare 500 gives no value, so it is not mistaken for an invoice.
    EXPECT_EQ(nfse::NotaProcurada(u"nf57"_s), 57);
    EXPECT_EQ(nfse::NotaProcurada(u"NF 123"_s), 123);
    EXPECT_EQ(nfse::NotaProcurada(u"500"_s), std::nullopt);
}

// Company 1 in SP (ISS 5 %), customers 7 (SP), 8 (RJ, incentivised) and 9
// (company 1 only); sale 500 with two service lines, a product and a
// cancelled service line; sale 501 cancelled, 502 still open, 503 whose
// customer is of another company.
class CargaTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // IMPINCENTIV differs between the two companies: company 1 must refuse an incentivised
        // customer and company 2 must let one through.
        db().command(u"INSERT INTO T_EMP (CDEMP, ESTEMP, ALIQISS, IMPINCENTIV) VALUES (1, 'SP', 5, 'N'), "
                     "(2, 'SP', 5, 'S')"_s);
        // RETISS of customer 7 is a lower-case s, which the customer reading must not take as set.
        // The same row has a registration number, 123, although a customer of type F is shown as
        // ISENTO.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ESTCLI, CIDCLI, TIPOCLI, RETISS, INSC_RGCLI, INCENTIV) "
                     "VALUES (7, 1, 'MARIA', 'SP', 'SAO PAULO', 'F', 's', '123', 'N'), "
                     "(8, 1, 'OFICINA LTDA', 'RJ', 'NITEROI', 'J', 'N', '99', 'S'), "
                     "(9, 1, 'JOAO', 'SP', 'SANTOS', 'F', 'N', '', 'N')"_s);
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, SERVICOSN, CNAE, CEST) VALUES "
                     "(100, 1, 'INSTALACAO', 'S', '7.02', ''), (101, 1, 'MANUTENCAO', 'S', '14.01', ''), "
                     "(102, 1, 'CABO', 'N', '', '')"_s);
        // Sale 500 carries both a percentage, 5, and an amount, 10. They lead to different
        // discounts, as 5 % of its 180 in services would be 9, so the discount check can tell
        // which one was used.
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDFPG_V, STATUS_V, PDESC_V, VDESC_V, "
                     "OBSVEN_V, NRPEDCLI_V) VALUES (500, 1, 7, 1, 3, 'E', 5, 10, 'ENTREGAR CEDO', 'OC-1'), "
                     "(501, 1, 7, 1, 3, 'C', 0, 0, '', ''), (502, 1, 7, 1, 3, 'A', 0, 10, '', ''), "
                     "(503, 1, 7, 2, 3, 'E', 0, 0, '', '')"_s);
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, EMPVEN, NRVEN_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
                     "DEITEM_IV, OBS, ST) VALUES "
                     "(14, 1, 500, 101, 1, 1, 80, 'MANUTENCAO LOTE 9', '', NULL), "
                     "(11, 1, 500, 100, 1, 2, 50, 'INSTALACAO lote 123', 'SALA   2', 'S'), "
                     "(12, 1, 500, 102, 1, 3, 10, 'CABO', '', 'S'), "
                     "(13, 1, 500, 101, 1, 1, 99, 'MANUTENCAO', '', 'C'), "
                     "(15, 1, 502, 101, 1, 1, 99, 'MANUTENCAO', '', 'S')"_s);
        // The rows above bring their own REGISTRO values, and on PostgreSQL explicit values do not
        // advance an identity sequence; a later insert without one could otherwise collide with 11
        // to 15.
        AlinharIdentidade(db(), u"T_ITSVEN"_s, u"REGISTRO"_s);
    }
    // The first rate is the ISS, 5 %, the one the line checks below depend on; the rates given as
    // numbers after it are zero and add nothing.
    nfse::AliquotasDaNotaDeServico aliquotas{{v("5"), v("0"), u"SN"_s, v("0")}};

    // Sale 500's header and lines as the screen computes them, for customer 7
    // at the payment condition 3.
    std::vector<nfse::ItemDaNotaDeServico> notaDoPedido500(nfse::CabecalhoDaNotaDeServico &cab)
    {
        // The header is filled through the reference while the lines are the return value, so the
        // caller ends up with a matching pair to hand to the conclusion.
        cab.cdcli = 7;
        cab.cdfpg = 3;
        cab.serie = u"1"_s;
        auto itens = nfse::CarregarItensDoPedido(db(), u"500"_s, 1, aliquotas, false);
        nfse::AtualizarTotaisNFSe(cab, itens, aliquotas, false);
        return itens;
    }
};

TEST_P(CargaTest, PedidoEItensDeServicoNaOrdemDaVenda)
{
    // The order number is text and may have blanks around it. The sale has status E, so it passes
    // although the flag for effective sales is on, and customer and company are both in SP, hence
    // 5102.
    const auto p = nfse::LerPedidoDaNota(db(), u" 500 "_s, 1, true, u"SP"_s);
    EXPECT_EQ(p.cdcli, 7);
    EXPECT_EQ(p.cdfpg, 3);
    EXPECT_EQ(p.cfop, u"5102"_s);
    EXPECT_EQ(p.obsven, u"ENTREGAR CEDO"_s);
    EXPECT_EQ(nfse::DescontoDoPedido(p), v("10"));
    const auto itens = nfse::CarregarItensDoPedido(db(), u"500"_s, 1, aliquotas, false);
    // Two of the four lines of sale 500 remain: register 12 is a product and 13 is cancelled.
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].regitsven, 11);
    // Both text rules meet here: "lote 123" is cut from the description and the three blanks of
    // the note "SALA   2" shrink to one.
    EXPECT_EQ(itens[0].deitem, u"INSTALACAO SALA 2"_s);
    EXPECT_EQ(itens[0].codserv, u"7.02"_s);
    // Quantity 2 at 50 makes 100, and 5 % of it is 5. The amount and the rate happen to be equal,
    // so a change of the seeded price would separate them.
    EXPECT_EQ(itens[0].vlrIss, v("5"));
    EXPECT_EQ(itens[0].aliqIss, v("5"));
    EXPECT_EQ(itens[1].regitsven, 14) << "a line without status is a sale line";
    EXPECT_EQ(itens[1].deitem, u"MANUTENCAO"_s) << "the lot cut ignores letter case";
}

TEST_P(CargaTest, RecusasDoPedido)
{
    struct Caso
    {
        const char *pedido;
        // Passed on as the flag that asks for effective sales. With it off, an open sale such as
        // 502 is accepted, but the cancelled 501 is still refused.
        bool somenteEfetivados;
        const char *mensagem;
    };
    // Two messages cover five causes: a wrong status or a text that is no number gives the first,
    // a sale that does not exist or whose customer cannot be matched gives the second.
    const Caso casos[] = {{"501", false, "*** Pedido Inválido, não Efetivado ou Cancelado ***"},
                          {"502", true, "*** Pedido Inválido, não Efetivado ou Cancelado ***"},
                          {"503", false, "Pedido Inválido ou de outra empresa!"},
                          {"999", false, "Pedido Inválido ou de outra empresa!"},
                          {"abc", false, "*** Pedido Inválido, não Efetivado ou Cancelado ***"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedido);
        try {
            nfse::LerPedidoDaNota(db(), QString::fromLatin1(c.pedido), 1, c.somenteEfetivados, u"SP"_s);
            // Reached when nothing was thrown; without it an accepted order would pass the case
            // silently.
            ADD_FAILURE() << "read";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
    EXPECT_NO_THROW(nfse::LerPedidoDaNota(db(), u"502"_s, 1, false, u"SP"_s)) << "without the cash-desk right";
    // Loading the lines makes its own check and does not rely on the order having been read first;
    // its message is shorter than the one of LerPedidoDaNota.
    try {
        nfse::CarregarItensDoPedido(db(), u"501"_s, 1, aliquotas, false);
        ADD_FAILURE() << "loaded";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Pedido Inválido!"_s);
    }
}

TEST_P(CargaTest, ClienteDaEmpresaOuDaPrimeiraEIncentivado)
{
    const auto maria = nfse::LerClienteDaNota(db(), 7, 1);
    EXPECT_FALSE(maria.retIss) << "the customer field compares its flag exactly";
    EXPECT_EQ(maria.InscricaoMostrada(), u"ISENTO"_s);
    // Customer 9 is asked for under company 2, where it has no row. The reading falls back to
    // company 1 and cdemp reports where the row was found, not the company asked for.
    const auto joao = nfse::LerClienteDaNota(db(), 9, 2);
    EXPECT_EQ(joao.cdemp, 1) << "found under company 1";
    try {
        nfse::LerClienteDaNota(db(), 77, 2);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Cliente não encontrado!"_s);
    }
    const auto oficina = nfse::LerClienteDaNota(db(), 8, 1);
    EXPECT_EQ(oficina.InscricaoMostrada(), u"99"_s);
    try {
        // The refusal needs both sides: an incentivised customer and a company whose IMPINCENTIV
        // is not S. Each of the two calls after it changes one side and passes.
        nfse::VerificarClienteIncentivado(db(), oficina, 1);
        ADD_FAILURE();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Empresa não estar configurada para imprimir Nota Fiscal para cliente incentivado!"_s);
    }
    EXPECT_NO_THROW(nfse::VerificarClienteIncentivado(db(), oficina, 2));
    EXPECT_NO_THROW(nfse::VerificarClienteIncentivado(db(), joao, 1));
}

TEST_P(CargaTest, NotaConcluidaEncontradaPelaBuscaNFENaoEnviadaListada)
{
    nfse::CabecalhoDaNotaDeServico cab;
    cab.cdcli = 7;
    cab.cdfpg = 3;
    cab.serie = u"1"_s;
    cab.tiponfe = 1;
    auto itens = nfse::CarregarItensDoPedido(db(), u"500"_s, 1, aliquotas, false);
    // The four blanks are there to be cleaned: the invoice read back must show a single one.
    itens[0].infoAdic = u"A    B"_s;
    nfse::AtualizarTotaisNFSe(cab, itens, aliquotas, false);
    nfse::PedidoDeConclusao pedido;
    pedido.pedido = u"500"_s;
    pedido.cdemp = pedido.empven = pedido.empcli = 1;
    // A fixed clock keeps the conclusion independent of the day the test runs.
    RelogioFixo relogio(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
    const auto concluida = nfse::ConcluirNotaDeServico(db(), cab, itens, pedido, relogio);
    EXPECT_EQ(nfse::NotasDoPedido(db(), 500, 1), (QList<nfse::NotaDoPedido>{{concluida.numero, false}}));
    const auto achada = nfse::ProcurarNota(db(), concluida.numero, 1);
    ASSERT_TRUE(achada) << "the stored emission type code does not hide it";
    EXPECT_EQ(achada->autocod, concluida.autocod);
    EXPECT_FALSE(achada->enviada);
    // The total and the ISS of a line are compared with the values in memory, so storing and
    // reading back must not round them.
    EXPECT_EQ(achada->cab.vlnf, cab.vlnf);
    ASSERT_EQ(achada->itens.size(), 2u);
    EXPECT_EQ(achada->itens[0].infoAdic, u"A B"_s);
    EXPECT_EQ(achada->itens[1].vlrIss, itens[1].vlrIss);
    // The number alone does not identify an invoice: the same number under company 2 finds
    // nothing.
    EXPECT_FALSE(nfse::ProcurarNota(db(), concluida.numero, 2));
    db().command(u"UPDATE T_NFSV SET ENV = 'S' WHERE AUTOCOD = ?"_s, {concluida.autocod});
    EXPECT_EQ(nfse::NotasDoPedido(db(), 500, 1), (QList<nfse::NotaDoPedido>{{concluida.numero, true}}))
        << "a sent invoice is still an invoice of the sale";
}

// Which invoices of a sale the order field lists and which of them stop a
// second conclusion: every one not cancelled is listed; only one the city
// holds asks the user, and without the answer the conclusion writes nothing.
TEST_P(CargaTest, NotasDoPedidoEPedidoJaFaturado)
{
    struct Caso
    {
        const char *nome;
        const char *env; // null: the column left empty
        // As with env, null stores an empty column, which must count as not cancelled.
        const char *st;
        bool listada;
        bool enviada;
    };
    // Status decides whether a row is listed and ENV whether it counts as sent. A cancelled
    // invoice drops out even when it was sent, so it neither warns nor asks.
    const Caso casos[] = {{"not sent", "N", "A", true, false},
                          {"no send mark", nullptr, "A", true, false},
                          {"no status", "N", nullptr, true, false},
                          {"sent", "S", "A", true, true},
                          {"sent, no status", "S", nullptr, true, true},
                          {"cancelled", "S", "C", false, false},
                          {"cancelled, not sent", "N", "C", false, false}};
    nfse::PedidoDeConclusao pedido;
    pedido.pedido = u"500"_s;
    pedido.cdemp = pedido.empven = pedido.empcli = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The table is emptied in each round because the same number 70 is inserted again.
        db().command(u"DELETE FROM T_NFSV"_s);
        // Rows 71 and 72 are sent and active but belong to sale 501 and to sale 500 of company 2.
        // They must never appear, which shows that both the sale number and its company filter the
        // list.
        db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF, NRVEN, EMPVEN, ENV, ST) VALUES (1, 70, 500, 1, ?, ?), "
                     "(1, 71, 501, 1, 'S', 'A'), (1, 72, 500, 2, 'S', 'A')"_s,
                     {c.env ? QVariant(QString::fromLatin1(c.env)) : QVariant(QMetaType(QMetaType::QString)),
                      c.st ? QVariant(QString::fromLatin1(c.st)) : QVariant(QMetaType(QMetaType::QString))});
        const QList<nfse::NotaDoPedido> notas = nfse::NotasDoPedido(db(), 500, 1);
        EXPECT_EQ(notas, (c.listada ? QList<nfse::NotaDoPedido>{{70, c.enviada}} : QList<nfse::NotaDoPedido>{}));
        // The warning is compared to the last character, including the carriage return before the
        // first number and the two blanks after it; an empty list gives an empty text.
        EXPECT_EQ(nfse::AvisoDeNotasDoPedido(notas),
                  c.listada ? u"Existe nota(s) de Serviço para este pedido: \rNº 70  "_s : QString());
        const QString pergunta = nfse::PerguntaDePedidoJaFaturado(db(), pedido);
        EXPECT_EQ(pergunta.isEmpty(), !c.enviada) << pergunta.toStdString();
        if (c.enviada) {
            EXPECT_TRUE(pergunta.contains(u"(Nº 70)"_s)) << pergunta.toStdString();
        }
    }
    // A sent invoice of the sale: the conclusion refuses it unconfirmed and
    // leaves everything as it was; confirmed, it stores the second one.
    db().command(u"UPDATE T_NFSV SET ENV = 'S', ST = 'A' WHERE NUMNF = 70"_s);
    nfse::CabecalhoDaNotaDeServico cab;
    const auto itens = notaDoPedido500(cab);
    RelogioFixo relogio(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
    try {
        nfse::ConcluirNotaDeServico(db(), cab, itens, pedido, relogio);
        ADD_FAILURE() << "concluded";
    } catch (const nfse::ConclusaoRecusada &e) {
        EXPECT_EQ(e.message(), u"O pedido 500 já foi faturado pela nota de serviço Nº 70, enviada à prefeitura."_s);
    }
    // The three rows of the last round are still the only ones, so the refused conclusion inserted
    // no invoice.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFSV"_s).toInt(), 3);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITNFSV"_s).toInt(), 0);
    EXPECT_TRUE(db().scalar(u"SELECT NRNFVEN_V FROM T_VENDAS WHERE NRVEN_V = 500"_s).toString().trimmed().isEmpty());
    // This flag carries the user's answer; with it set, the same header and lines that were just
    // refused are accepted.
    pedido.outraNotaConfirmada = true;
    const auto segunda = nfse::ConcluirNotaDeServico(db(), cab, itens, pedido, relogio);
    EXPECT_EQ(segunda.linhas, 2);
    const QList<nfse::NotaDoPedido> depois = nfse::NotasDoPedido(db(), 500, 1);
    EXPECT_EQ(depois, (QList<nfse::NotaDoPedido>{{70, true}, {segunda.numero, false}}));
}

TEST_P(CargaTest, NotaGuardadaViraDocumentoDaPrefeitura)
{
    // The document shows the description of the payment condition, so code 3 needs a row here.
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (3, '30 DIAS')"_s);
    // Product 101 is on the last line of the sale, and its DEFAT is the text expected in
    // Discriminacao further down.
    db().command(u"UPDATE T_ITENS SET DEFAT = 'SERVICOS DE REDE' WHERE CDITEM = 101"_s);
    nfse::CabecalhoDaNotaDeServico cab;
    const auto itens = notaDoPedido500(cab);
    nfse::PedidoDeConclusao pedido;
    pedido.pedido = u"500"_s;
    pedido.cdemp = pedido.empven = pedido.empcli = 1;
    RelogioFixo relogio(QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
    const int numero = nfse::ConcluirNotaDeServico(db(), cab, itens, pedido, relogio).numero;
    nfse::EmpresaDaNFSe empresa;
    empresa.cnpj = u"11.222.333/0001-81"_s;
    empresa.estado = u"SP"_s;
    empresa.ibge = u"3550308"_s;
    nfse::DadosDaMontagem d = nfse::LerDadosDaMontagem(db(), 1, numero, empresa);
    // Time and random draw are fields of the data, so a test can fix both and get the same
    // document each time.
    d.agora = relogio.now();
    d.sorteio = [] { return 55555555; };
    ASSERT_EQ(d.linhas.size(), 2u);
    EXPECT_EQ(d.condicaoDePagamento, u"30 DIAS"_s);
    EXPECT_EQ(d.tomador.decli, u"MARIA"_s);
    // The lines have codes 7.02 and 14.01, and one document takes a single service code. The
    // refusal must name both, so that the user knows which lines to split.
    try {
        nfse::MontarNFSe(d);
        ADD_FAILURE() << "two service codes on one RPS";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"7.02 e 14.01"_s)) << e.message().toStdString();
    }
    db().command(u"UPDATE T_ITNFSV SET CODSERV = '7.02' WHERE NUMNF = ?"_s, {numero});
    // The data is read again because MontarNFSe gets no session: d still holds the line with 14.01
    // from before the update.
    const nfse::TNFSe n = nfse::MontarNFSe(nfse::LerDadosDaMontagem(db(), 1, numero, empresa));
    EXPECT_EQ(n.Numero, QString::number(numero));
    EXPECT_EQ(n.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(n.Servico.Discriminacao, u"SERVICOS DE REDE"_s) << "the last line's product text";
    EXPECT_EQ(n.Servico.Valores.ValorServicos, dfe::Decimal::fromCurrency(cab.vlServ));
    EXPECT_EQ(n.Tomador.RazaoSocial, u"MARIA"_s);
    EXPECT_EQ(n.OutrasInformacoes, u"30 DIAS"_s);
    // A stored line whose product is gone makes the reading fail as a whole instead of yielding a
    // document with one line less. An invoice number that does not exist fails too.
    db().command(u"DELETE FROM T_ITENS WHERE CDITEM = 100"_s);
    EXPECT_THROW(nfse::LerDadosDaMontagem(db(), 1, numero, empresa), Error);
    EXPECT_THROW(nfse::LerDadosDaMontagem(db(), 1, numero + 1, empresa), Error);
}

// TEST_P bodies need a parameter instantiation to run, and the fixture must be visible to it, so
// this stays after the class in the same namespace.
VX_DB_TEST_SUITE(CargaTest);

} // namespace
} // namespace vx::test
