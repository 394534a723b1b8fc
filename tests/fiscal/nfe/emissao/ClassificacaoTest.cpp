#include "tests/fiscal/nfe/emissao/NotaFixture.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/MomentoNaLoja.h"
#include "tests/support/PedidoDeClassificacaoConferido.h"
#include "tests/support/StandIn.h"

#include "core/db/Session.h"
#include "fiscal/nfe/emissao/ClassificacaoIBSCBS.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using nfe::ClassificacaoIBSCBS;

// Two items for a SUFRAMA customer of Manaus, billed from São Paulo.
class ClassificacaoTest : public NotaTest
{
protected:
    void SetUp() override
    {
        NotaTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it is checked
        // here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // These two IBGE codes are the ones the city test later looks for in the request.
        db().command(u"INSERT INTO T_CID (DECID, UF, IBGE, ZONAFRANCA) VALUES ('SAO PAULO', 'SP', 3550308, 'N'), "
                     "('MANAUS', 'AM', 1302603, 'S')"_s);
        alterarEmpresa({{u"CIDEMP"_s, u"SAO PAULO"_s}});
        usarCliente(inserirCliente(u"AM"_s, {{u"CIDCLI"_s, u"MANAUS"_s}, {u"SUFRAMA"_s, u"123456789"_s},
                                             {u"suframa_ativa"_s, u"S"_s}}));
        // The rules read the time through this pointer, so moving relogio changes the year the
        // next Montar writes.
        regras().relogio = &relogio;
        incluirItem(1);
        incluirItem(2);
    }
    QString classificar(const QString &endereco)
    {
        const auto pedido = ClassificacaoIBSCBS::Montar(regras(), true);
        if (!pedido.erro.isEmpty())
            return pedido.erro;
        return ClassificacaoIBSCBS::Enviar(pedido.corpo, endereco, TestPki::instance().caFile(), 5000);
    }
    // The request carries the year of emission, so a fixed date keeps it equal to the golden file
    // whatever day the suite runs.
    RelogioParado relogio{QDateTime(QDate(2026, 5, 4), QTime(8, 0))};
};

TEST_P(ClassificacaoTest, PedidoIgualAoArquivoEsperadoERespostaAplicada)
{
    StandInServer servidor;
    // The two items differ on purpose: the first carries the optional fields, with one flag as the
    // text "TRUE" and the other as a JSON boolean, while the second leaves them out.
    const QByteArray resposta = R"({"itens":[
        {"item":1,"cditem":1,"resultado":{"cst_ibs_cbs":"000","cclass_trib":"000001","ibs":{"aliquota":0.1},
         "cbs":{"aliquota":0.9},"fundamentos_gerais":[{"regra":"CATEGORIA NCM","motivo":"CATEGORIA= FERRAGENS"}],
         "xml":{"imposto":{"ibscbs":{"gIBSCBS":{"vIBS":0.37,"gCBS":{"vCBS":0.9}}}}},
         "beneficio_zfm_ibs_zero":"TRUE","produzido_emitente":false}},
        {"item":2,"cditem":2,"resultado":{"cst_ibs_cbs":"200","cclass_trib":"200001","ibs":{"aliquota":0},
         "cbs":{"aliquota":0.45},"xml":{"imposto":{"ibscbs":{"gIBSCBS":{"vIBS":0.02,"gCBS":{"vCBS":0.23}}}}}}}
    ]})";
    servidor.route("POST", "/classificar-lote", StandInResponse::json(200, resposta));
    const QString texto = classificar(servidor.url());
    ASSERT_EQ(servidor.requestCount(), 1);
    vx::test::compareWithGolden(QStringLiteral(VX_NFEEMISSAO_DATA "/classificacao/pedido.json"), servidor.lastRequest().body);
    EXPECT_EQ(servidor.lastRequest().header("Content-Type"), "application/json");
    ASSERT_TRUE(ClassificacaoIBSCBS::Aplicar(regras(), texto));
    const auto &a = regras().itens[0];
    EXPECT_EQ(a.cstIbsCbs, u"000"_s);
    EXPECT_EQ(a.cclassTrib, u"000001"_s);
    EXPECT_EQ(a.aliqIbs, money("0,1"));
    EXPECT_EQ(a.aliqCbs, money("0,9"));
    EXPECT_EQ(a.vIBS, money("0,37")) << "the group's own vIBS, beside its gCBS";
    EXPECT_EQ(a.vCBS, money("0,9"));
    EXPECT_EQ(regras().itens[1].vIBS, money("0,02"));
    // What follows "CATEGORIA=" is taken as it comes, its leading blank included.
    EXPECT_EQ(a.categoriaNcm, u" FERRAGENS"_s);
    EXPECT_TRUE(a.beneficioZfmIbsZero);
    EXPECT_FALSE(a.produzidoEmitente);
    EXPECT_EQ(a.baseIbsCbs, money("100"));
    EXPECT_TRUE(a.base.isZero()); // the ICMS base of the interstate row is left alone
    // The totals add the rows' values: 0,37 + 0,02 = 0,39 of IBS, and 0,90 + 0,23 = 1,13 of CBS.
    EXPECT_EQ(regras().totaisIBSCBS.ibs, money("0,39"));
    EXPECT_EQ(regras().totaisIBSCBS.cbs, money("1,13"));
    EXPECT_EQ(regras().totaisIBSCBS.base, money("100"));
    EXPECT_FALSE(regras().ItensSemClassificacaoIBSCBS());
}

// The customer of Manaus, billed from São Paulo: the customer's city is the
// place of the taxable event, the company's goes as "cod_municipio_destinatario",
// and only the flag "S" makes a purchase by the government.
TEST_P(ClassificacaoTest, CadaCidadeEmSeuCampoEOrgaoDoGovernoSoComS)
{
    for (const auto &c : MarcasDeOrgaoDoGoverno) {
        SCOPED_TRACE(c.marca);
        regras().cliente.Setorgao_do_governo(QString::fromLatin1(c.marca));
        const auto pedido = ClassificacaoIBSCBS::Montar(regras(), true);
        ASSERT_TRUE(pedido.erro.isEmpty()) << pedido.erro.toStdString();
        ConferirCidadesECompraGoverno(pedido.corpo, 1302603, 3550308, c.compraGoverno);
    }
}

// On a machine running in UTC, the last evening of the year in São Paulo is
// already the next year on the machine's clock: the request names the
// shop's year, that of the invoice.
TEST_P(ClassificacaoTest, OAnoDaEmissaoEODaLoja)
{
    const FusoDoProcesso utc("UTC");
    for (const QTime &hora : {QTime(10, 0), QTime(22, 30)}) {
        SCOPED_TRACE(hora.toString().toStdString());
        // The clock is moved by the distance from its present moment. At UTC−3, 10:00 is 13:00 UTC
        // on the same day, but 22:30 is 01:30 UTC on 1 January 2027.
        relogio.avancar(relogio.now().msecsTo(HoraDeSaoPaulo(QDate(2026, 12, 31), hora)));
        const auto pedido = ClassificacaoIBSCBS::Montar(regras(), true);
        ASSERT_TRUE(pedido.erro.isEmpty()) << pedido.erro.toStdString();
        EXPECT_TRUE(pedido.corpo.startsWith(R"({"ano_emissao":2026,)")) << pedido.corpo.toStdString();
    }
    // The clock still stands at the last case, which proves that the loop did cross the machine's
    // year.
    EXPECT_EQ(relogio.now().date().year(), 2027) << "the machine's year is the next";
}

TEST_P(ClassificacaoTest, RespostasEErrosDoServico)
{
    struct Caso
    {
        const char *nome;
        StandInResponse resposta;
        const char *esperado;
    } casos[] = {
        {"erro 500 e mostrado com o corpo", StandInResponse::json(500, R"({"erro":"falhou"})"),
         R"(ERRO_API: {"erro":"falhou"})"},
        {"sem resposta", StandInResponse{.status = 200, .headers = {}, .body = {}, .delayMs = 0, .dropConnection = true},
         "ERRO_CONEXAO: Servidor de simulação não respondeu."},
    };
    // Both cases share the same rows. The second starts unclassified only because the first error
    // left them untouched.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        StandInServer servidor;
        servidor.enqueue(c.resposta);
        const QString texto = classificar(servidor.url());
        EXPECT_EQ(texto, QString::fromUtf8(c.esperado));
        // An error text changes no row.
        EXPECT_FALSE(ClassificacaoIBSCBS::Aplicar(regras(), texto));
        EXPECT_TRUE(regras().ItensSemClassificacaoIBSCBS());
    }
}

TEST_P(ClassificacaoTest, ServidorComCertificadoNaoConfiavelRecusado)
{
    StandInServer servidor({.certificate = StandInServer::SelfSigned});
    servidor.route("POST", "/classificar-lote", StandInResponse::json(200, "{}"));
    // The self-signed certificate does not chain to the authority given, so the TLS handshake
    // fails before any HTTP request. The text is the same as for a dropped connection.
    EXPECT_EQ(classificar(servidor.url()), u"ERRO_CONEXAO: Servidor de simulação não respondeu."_s);
    EXPECT_EQ(servidor.requestCount(), 0);
}

TEST_P(ClassificacaoTest, NCMDeSeteDigitosNaoEnviaNada)
{
    StandInServer servidor;
    servidor.route("POST", "/classificar-lote", StandInResponse::json(200, "{}"));
    // Without its dot this is 1111111, seven digits. The message counts items from 1, so index 1
    // is "item 2".
    regras().itens[1].clasfis = u"1111.111"_s;
    EXPECT_EQ(classificar(servidor.url()), u"ERRO_VALIDACAO: NCM inválido no item 2 (1111111)."_s);
    EXPECT_EQ(servidor.requestCount(), 0);
    // The bad NCM is still in the row, so this also shows that the missing connection is reported
    // first.
    EXPECT_EQ(ClassificacaoIBSCBS::Montar(regras(), false).erro, u"ERRO_VALIDACAO: Sem conexão com a internet."_s);
}

TEST_P(ClassificacaoTest, RespostaForaDeOrdemDeixaAsLinhasComoEstavam)
{
    const QString resposta = uR"({"itens":[{"item":2,"cditem":2,"resultado":{"cst_ibs_cbs":"200"}},
                                           {"item":1,"cditem":1,"resultado":{"cst_ibs_cbs":"000"}}]})"_s;
    // True means that the text was taken as an answer, not that a row was filled: both rows stay
    // empty here.
    ASSERT_TRUE(ClassificacaoIBSCBS::Aplicar(regras(), resposta));
    EXPECT_TRUE(regras().itens[0].cstIbsCbs.isEmpty());
    EXPECT_TRUE(regras().itens[1].cstIbsCbs.isEmpty());
}

TEST(TextoDaClassificacao, EscapaForaDoASCII)
{
    EXPECT_EQ(ClassificacaoIBSCBS::Texto(u"Aç\"\\\n"_s), QByteArray(R"("A\u00e7\"\\\u000a")"));
}

VX_DB_TEST_SUITE(ClassificacaoTest);

} // namespace
} // namespace vx::test
