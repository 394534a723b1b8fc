// Siappa: the RPS of the system, the login in every request, "T"/"D" by
// environment, and each operation against a stand-in of the city.
#include "fiscal/nfse/providers/Siappa/ProvedorSiappa.h"
#include "tests/fiscal/nfse/providers/CidadeComToken.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace vx::test::nfse;
using namespace Qt::StringLiterals;

namespace {

// Exercises the Siappa provider through the component, with replies prepared in memory and no real
// city. Each test builds its own CidadeSiappa, which supplies the city's configuration and the
// login. Tests that reach the network first queue replies in respostas, then call one operation,
// then read both the component's result object and the request kept in pedidos. Reply bodies come
// from envelope, so a test writes only the operation's own fields. Both environments share one
// path here, so the environment can only be told apart in the request body.
const QString kLinha = u"Nome=Cidade Siappa\nUF=MS\nProvedor=Siappa\nProRecepcionar=%1/siappa\nHomRecepcionar=%1/siappa\n"_s;
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/siappa"_s;

// Wraps the content in a SOAP 1.1 reply whose element name is built from the operation, so
// "ws_gera_token" gives "ws_gera_token.ExecuteResponse". The content goes in as it stands: it must
// already be escaped XML, which is why a link is written with &amp;. Empty content still gives a
// well-formed reply, just one without a result.
QByteArray envelope(const QByteArray &operacao, const QByteArray &conteudo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><" + operacao + ".ExecuteResponse xmlns=\"issqnwebev3v2\">" + conteudo + "</" + operacao +
           ".ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// A fresh instance per case keeps replies, recorded requests and login changes from leaking into
// the next one. The password is not set here; the tests expect kSenha in its place.
struct CidadeSiappa : CidadeComToken
{
    CidadeSiappa() : CidadeComToken(kLinha)
    {
        // Kept as text with leading zeros, because the requests must carry all eight characters; a
        // conversion to a number would send 12345.
        nfse.Configuracoes().Geral().Emitente.WSUser = u"00012345"_s;
        nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(u"chave-secreta"_s);
    }
    void homologacao(bool sim)
    {
        nfse.Configuracoes().WebServices().Ambiente = sim ? vx::dfe::TVIVoTipoAmbiente::taHomologacao : vx::dfe::TVIVoTipoAmbiente::taProducao;
    }
};

} // namespace

TEST(ProvedorSiappa, TheRpsOfTheSystemAndItsRoundTrip)
{
    CidadeSiappa c;
    // A reference to the note held by the component, so the assignments below change the same note
    // that GerarXml receives.
    TNFSe &n = c.nota(u"12"_s);
    n.Tomador.Endereco.TipoLogradouro = u"R"_s;
    n.Tomador.Endereco.CEP = u"79000000"_s;
    n.Servico.ItemListaServico = u"1401"_s;
    // Covers two things at once: ";" stands for a line break in this layout, and "&" and "<" must
    // be escaped for the XML to stay well formed.
    n.Servico.Discriminacao = u"linha 1;linha 2 & <3>"_s;
    n.Servico.Valores.ValorDeducoes = *Decimal::parse(u"5");
    QString xml, alertas;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
    EXPECT_FALSE(xml.contains(kSenha)) << "the kept RPS never holds the password";
    EXPECT_FALSE(xml.contains(u"chave-secreta"_s));
    // The summary is a fixed phrase pointing to the detailed description, so the note's own text
    // is not repeated in it.
    EXPECT_TRUE(xml.contains(u"<ws_001_in_nfse_desc_resumida>VIDE DESCRICAO DETALHADA</ws_001_in_nfse_desc_resumida>"_s));
    EXPECT_TRUE(xml.contains(u"<ws_001_in_tom_nat>F</ws_001_in_tom_nat>"_s));
    // Starts empty, so every value compared below can only have come from the XML.
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.Endereco.TipoLogradouro, u"R"_s);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    EXPECT_EQ(lido.Tomador.Endereco.CEP, n.Tomador.Endereco.CEP);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Servico.ItemListaServico, u"1401"_s);
    // The one text that does not come back as it was set: the ";" written in the RPS is read as CR
    // LF, while "&" and "<3>" return unchanged.
    EXPECT_EQ(lido.Servico.Discriminacao, u"linha 1\r\nlinha 2 & <3>"_s);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    EXPECT_EQ(lido.Servico.Valores.ValorDeducoes, n.Servico.Valores.ValorDeducoes);
    EXPECT_EQ(lido.OutrasInformacoes, QString());
}

TEST(ProvedorSiappa, ThePlaceOfTheTax)
{
    // The city of the service decides when it is filled in: 5002704 equals the provider's and
    // gives "S" even with taker "1", and 5003207 gives "N" even though the taker is in the
    // provider's city. Only with a blank service city does the taker's city take its place, as the
    // last two cases show.
    struct Caso
    {
        QString servico, tomador, prestador, esperado;
    } casos[] = {{u"5002704"_s, u"1"_s, u"5002704"_s, u"S"_s},
                 {u"5003207"_s, u"5002704"_s, u"5002704"_s, u"N"_s},
                 {u""_s, u"5002704"_s, u"5002704"_s, u"S"_s},
                 {u""_s, u"5003207"_s, u"5002704"_s, u"N"_s}};
    for (const Caso &k : casos) {
        TNFSe n;
        n.Servico.CodigoMunicipio = k.servico;
        n.Tomador.Endereco.CodigoMunicipio = k.tomador;
        n.Prestador.Endereco.CodigoMunicipio = k.prestador;
        // Called on the class with a bare note, so no configuration or reply is needed.
        EXPECT_EQ(TVIVoNFSeProviderSiappa::LocalDaRetencao(n), k.esperado);
    }
}

TEST(ProvedorSiappa, EveryRequestCarriesTheLoginAndTheEnvironment)
{
    for (const bool homologacao : {true, false}) {
        SCOPED_TRACE(homologacao);
        CidadeSiappa c;
        c.homologacao(homologacao);
        // Queued before Emitir, since the reply has to be ready when the request arrives.
        c.respostas = {vx::test::StandInResponse::bytes(
            "text/xml", envelope("ws_gera_nfse_token", "<Sdt_ws_001_out_gera_nfse_token><ws_001_out_status_retorno>S</ws_001_out_status_retorno>"
                                                       "<ws_001_out_nfse_numero>310</ws_001_out_nfse_numero><ws_001_out_nfse_data_hora>30/12/2026 10:11:12</ws_001_out_nfse_data_hora>"
                                                       "<ws_001_out_nfse_cod_validacao>V-9</ws_001_out_nfse_cod_validacao><ws_001_out_nfse_url_emissao>https://c/n?a=1&amp;b=2</ws_001_out_nfse_url_emissao>"
                                                       "</Sdt_ws_001_out_gera_nfse_token>"))};
        // Uses a real line break this time; the request must carry it as ";", the form the RPS
        // test reads back.
        c.nota(u"12"_s).Servico.Discriminacao = u"linha 1\nlinha 2"_s;
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteSincrono, false);
        const auto &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
        EXPECT_EQ(r.NumeroNota, u"310"_s);
        EXPECT_EQ(r.CodigoVerificacao, u"V-9"_s);
        // The reply holds "&amp;" and the result must hold a plain "&", or the link would not open
        // with both parameters.
        EXPECT_EQ(r.Link, u"https://c/n?a=1&b=2"_s);
        // The city writes the day first: 30/12/2026 10:11:12 is 30 December.
        EXPECT_EQ(r.Data, QDateTime(QDate(2026, 12, 30), QTime(10, 11, 12)));
        // Stops the test here when nothing was sent, because first() on an empty list is not
        // allowed.
        ASSERT_EQ(c.quantos(), 1);
        const QByteArray corpo = c.pedidos.first().body;
        EXPECT_EQ(XmllintNoout(corpo), QString());
        // Accepts a missing header as well as one holding just a pair of quotes; any action name
        // fails.
        EXPECT_TRUE(QString::fromUtf8(c.pedidos.first().header("SOAPAction")).remove(u'"').isEmpty());
        EXPECT_TRUE(corpo.contains("<ws_gera_nfse_token.Execute xmlns=\"issqnwebev3v2\"><Sdt_ws_001_in_gera_nfse_token>"));
        EXPECT_TRUE(corpo.contains("<ws_001_in_prest_insc_seq>00012345</ws_001_in_prest_insc_seq>"));
        EXPECT_TRUE(corpo.contains("<ws_001_in_prest_ws_senha>" + kSenha.toUtf8() + "</ws_001_in_prest_ws_senha>"));
        EXPECT_TRUE(corpo.contains("<ws_001_in_prest_ws_token>chave-secreta</ws_001_in_prest_ws_token>"));
        // The closing "<" is part of the match, so the value must be exactly one letter.
        EXPECT_TRUE(corpo.contains(homologacao ? "<ws_001_in_opcao_execucao>T<" : "<ws_001_in_opcao_execucao>D<"));
        EXPECT_TRUE(corpo.contains("linha 1;linha 2")) << corpo.toStdString();
        // The request needs the password and the key, but what the component saves must hold
        // neither.
        const QByteArray salvos = c.salvosJuntos();
        EXPECT_FALSE(salvos.contains(kSenha.toUtf8()));
        EXPECT_FALSE(salvos.contains("chave-secreta"));
        // The expected file holds the "T" of this environment, so the production request would
        // never match it.
        if (homologacao) {
            // A copy, because replace changes the array in place and the body is still used as it
            // was sent.
            QByteArray mascarado = corpo;
            mascarado.replace(kSenha.toUtf8(), "********").replace("chave-secreta", "********");
            vx::test::writeArtifact(u"nfse/siappa"_s, u"emitir.xml"_s, corpo);
            vx::test::compareWithGolden(kRaiz + u"/emitir-pedido.xml"_s, mascarado + "\n");
        }
    }
}

TEST(ProvedorSiappa, TheTokenAndItsMissingValue)
{
    // The list of errors also gives the expected success: an empty one means the call must
    // succeed. The first reply has no status and succeeds by its token; the last has status "S"
    // but no token and must fail with X213. When the city sends its own code, such as 17, that
    // code is reported.
    struct Caso
    {
        const char *nome;
        QByteArray conteudo;
        QString token, erros;
    } casos[] = {
        {"token", "<Ws_000_out_token>T0K3N</Ws_000_out_token><Ws_000_out_data_expiracao>31/12/2026 23:59</Ws_000_out_data_expiracao>",
         u"T0K3N"_s, u""_s},
        {"sem token, com mensagem", "<Ws_000_out_codigo_retorno>17</Ws_000_out_codigo_retorno><Ws_000_out_msg_retorno>Senha inválida</Ws_000_out_msg_retorno>",
         u""_s, u"17"_s},
        {"status S sem token", "<Ws_000_out_status_retorno>S</Ws_000_out_status_retorno>", u""_s, u"X213"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeSiappa c;
        c.respostas = {vx::test::StandInResponse::bytes("text/xml", envelope("ws_gera_token", k.conteudo))};
        c.nfse.GerarToken();
        const auto &r = c.nfse.WebService().GerarToken;
        EXPECT_EQ(r.Token, k.token);
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        EXPECT_EQ(CodigosDe(r).join(u','), k.erros);
        ASSERT_EQ(c.quantos(), 1);
        EXPECT_TRUE(c.pedidos.first().body.contains("<ws_gera_token.Execute xmlns=\"issqnwebev3v2\"><Ws_000_in_prest_insc_seq>00012345<"));
        EXPECT_TRUE(c.pedidos.first().body.contains("<Ws_000_in_opc_execucao>"));
    }
}

TEST(ProvedorSiappa, AQueryReplyUpdatesEachNote)
{
    CidadeSiappa c;
    c.respostas = {vx::test::StandInResponse::bytes(
        "text/xml",
        envelope("ws_consulta_nfse_token",
                 "<Sdt_ws_003_out_cons_nfse_token><ws_003_out_status_retorno>S</ws_003_out_status_retorno><ws_003_out_nfse_numero>310</ws_003_out_nfse_numero>"
                 "<ws_003_out_nfse_cod_validacao>V-9</ws_003_out_nfse_cod_validacao><ws_003_out_msg_retorno>ok</ws_003_out_msg_retorno></Sdt_ws_003_out_cons_nfse_token>"
                 "<Sdt_ws_003_out_cons_nfse_token><ws_003_out_status_retorno>S</ws_003_out_status_retorno><ws_003_out_nfse_numero>311</ws_003_out_nfse_numero>"
                 "<ws_003_out_msg_retorno>A nfs-e de teste está cancelada</ws_003_out_msg_retorno></Sdt_ws_003_out_cons_nfse_token>"))};
    // A reference into the component, so filling it fills the query that ConsultarNFSe sends.
    auto &i = c.nfse.WebService().ConsultaNFSe.InfConsultaNFSe;
    c.nfse.WebService().ConsultaNFSe.Clear();
    i = TInfConsultaNFSe();
    i.tpConsulta = TtpConsulta::tcPorNumero;
    // Only its year and month are checked in the request: 1 December 2026 becomes 2026 and 12.
    i.DataInicial = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    i.NumeroIniNFSe = u"310"_s;
    i.CodServ = u"1401"_s;
    i.CodVerificacao = u"V-9"_s;
    c.nfse.ConsultarNFSe();
    const auto &r = c.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
    // The component starts without notes, so both come from the reply; the check also guards the
    // index access below.
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 2);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"310"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().CodigoVerificacao, u"V-9"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    // Both results have status "S". The cancellation shows only in the message text, "está
    // cancelada", so the provider has to read it there.
    EXPECT_EQ(c.nfse.NotasFiscais().Items(1).NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
    const QByteArray corpo = c.pedidos.first().body;
    EXPECT_TRUE(corpo.contains("<ws_003_in_nfse_ano>2026</ws_003_in_nfse_ano><ws_003_in_nfse_mes>12</ws_003_in_nfse_mes><ws_003_in_nfse_numero>310<"));
    EXPECT_EQ(XmllintNoout(corpo), QString());
}

TEST(ProvedorSiappa, BadInputAndReplyFaults)
{
    // Each case leaves out one required value and names the code it must raise. The cancellation
    // cases add one field at a time, which also fixes the order of the checks: number only gives
    // X122, with the date X123, with the service too X117.
    struct Caso
    {
        const char *nome;
        std::function<void(CidadeSiappa &)> executar;
        QString codigo;
    } casos[] = {
        {"consulta sem data",
         [](CidadeSiappa &c) {
             c.nfse.WebService().ConsultaNFSe.InfConsultaNFSe = {};
             c.nfse.ConsultarNFSe();
         },
         u"X115"_s},
        {"cancelamento sem data",
         [](CidadeSiappa &c) {
             TInfCancelamento p;
             p.NumeroNFSe = u"1"_s;
             c.nfse.CancelarNFSe(p);
         },
         u"X122"_s},
        {"cancelamento sem serviço",
         [](CidadeSiappa &c) {
             TInfCancelamento p;
             p.DataEmissaoNFSe = QDateTime::currentDateTime();
             p.NumeroNFSe = u"1"_s;
             c.nfse.CancelarNFSe(p);
         },
         u"X123"_s},
        {"cancelamento sem código",
         [](CidadeSiappa &c) {
             TInfCancelamento p;
             p.DataEmissaoNFSe = QDateTime::currentDateTime();
             p.NumeroNFSe = u"1"_s;
             p.CodServ = u"1401"_s;
             c.nfse.CancelarNFSe(p);
         },
         u"X117"_s},
        {"token sem usuário",
         [](CidadeSiappa &c) {
             c.nfse.Configuracoes().Geral().Emitente.WSUser.clear();
             c.nfse.GerarToken();
         },
         u"X119"_s},
        {"token sem senha",
         [](CidadeSiappa &c) {
             c.nfse.Configuracoes().Geral().Emitente.setWSSenha({});
             c.nfse.GerarToken();
         },
         u"X120"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeSiappa c;
        k.executar(c);
        const auto &ws = c.nfse.WebService();
        EXPECT_EQ(vx::test::PrimeirosCodigosDe({&ws.ConsultaNFSe, &ws.CancelaNFSe, &ws.GerarToken}), k.codigo);
        // No reply is queued, since these inputs must be refused before a request leaves.
        EXPECT_EQ(c.quantos(), 0);
    }
    // Here the input is good and the reply is at fault. An empty body has its own code, X201; text
    // that is not XML, HTTP 500 and an envelope without a result share X999; a refusal with status
    // "N" passes on the city's code, 44.
    const vx::test::FalhaComCodigo falhas[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X201"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "ok"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "erro"), u"X999"_s},
        {"sem o resultado", vx::test::StandInResponse::bytes("text/xml", envelope("ws_cancela_nfse_token", "")), u"X999"_s},
        {"status N", vx::test::StandInResponse::bytes("text/xml", envelope("ws_cancela_nfse_token",
             "<Sdt_ws_002_out_canc_nfse_token><ws_002_out_status_retorno>N</ws_002_out_status_retorno><ws_002_out_codigo_retorno>44</ws_002_out_codigo_retorno>"
             "<ws_002_out_msg_retorno>Nota já cancelada</ws_002_out_msg_retorno></Sdt_ws_002_out_canc_nfse_token>")), u"44"_s},
    };
    for (const vx::test::FalhaComCodigo &k : falhas) {
        SCOPED_TRACE(k.nome);
        CidadeSiappa c;
        c.respostas = {k.resposta};
        // Filled in completely, so the input checks pass and the request really goes out.
        TInfCancelamento p;
        p.DataEmissaoNFSe = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
        p.NumeroNFSe = u"310"_s;
        p.CodServ = u"1401"_s;
        p.CodVerificacao = u"V-9"_s;
        c.nfse.CancelarNFSe(p);
        const auto &r = c.nfse.WebService().CancelaNFSe;
        // Exactly one request even after HTTP 500: a failed cancellation is not sent again.
        EXPECT_EQ(c.quantos(), 1);
        EXPECT_FALSE(r.Sucesso);
        // Looks for the code among those reported, so further messages beside it do not fail the
        // case.
        EXPECT_TRUE(CodigosDe(r).contains(k.codigo)) << CodigosDe(r).join(u',').toStdString();
    }
}
