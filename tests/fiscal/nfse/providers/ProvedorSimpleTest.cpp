// Simple: the Nota document (observation lines, items), the login in the
// SOAP body, and each operation against a stand-in of the city.
#include "fiscal/nfse/providers/Simple/ProvedorSimple.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "tests/fiscal/nfse/providers/CidadeComToken.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace vx::test::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kLinha = u"Nome=Cidade Simple\nUF=SC\nProvedor=Simple\nProRecepcionar=%1/simple.asmx\nHomRecepcionar=%1/simple.asmx\n"_s;
const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/simple"_s;

// Wraps a reply the way the service does: envelope("ConsultaNota", x) puts x inside
// ConsultaNotaResult, itself inside ConsultaNotaResponse. The content goes in as it is, so callers
// must pass markup whose text is already escaped, such as &amp; in a name.
QByteArray envelope(const QByteArray &operacao, const QByteArray &conteudo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           operacao + "Response xmlns=\"http://tempuri.org/\"><" + operacao + "Result>" + conteudo + "</" + operacao + "Result></" +
           operacao + "Response></soap:Body></soap:Envelope>";
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After a
// failure the caller still gets whatever text was produced.
QString xmlDe(CidadeComToken &c, const TNFSe &n)
{
    QString xml, alertas;
    EXPECT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    return xml;
}

} // namespace

TEST(ProvedorSimple, TheObservationIsCutIntoLinesOf100)
{
    struct Caso
    {
        // tamanho is the length of the remark and linhas the elements it must produce. 250
        // characters give 100 + 100 + 50, so 3 lines, while an empty remark still writes one. 1000
        // is the longest text that fits the ten lines.
        int tamanho, linhas;
    } casos[] = {{0, 1}, {100, 1}, {250, 3}, {1000, 10}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.tamanho);
        CidadeComToken c(kLinha);
        TNFSe &n = c.nota(u"1"_s);
        QString texto;
        // The alphabet repeats every 26 characters, which is out of step with lines of 100: the
        // first line starts at 'a' and the second at 'w' (100 % 26 = 22). Swapped or lost lines
        // therefore change the text read back, which a run of one letter could hide.
        for (int i = 0; i < k.tamanho; ++i)
            texto += QChar(u'a' + i % 26);
        n.OutrasInformacoes = texto;
        const QString xml = xmlDe(c, n);
        // The pattern leaves out the closing bracket, so it matches any opening tag that starts
        // with this name. Closing tags start with "</" and are not counted.
        EXPECT_EQ(int(xml.count(u"<sObservacao"_s)), k.linhas) << xml.toStdString();
        TNFSe lido;
        TtpXML tipo;
        QString tratado;
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, lido, tipo, tratado));
        EXPECT_EQ(lido.OutrasInformacoes, texto);
    }
}

TEST(ProvedorSimple, TextBeyondTenLinesIsRefusedBeforeSending)
{
    CidadeComToken c(kLinha);
    // 1050 characters would need eleven lines, one more than fits. The message must quote the
    // length, so the user knows how much to cut.
    c.nota(u"1"_s).OutrasInformacoes = QString(1050, u'x');
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteSincrono, false);
    const auto &r = c.nfse.WebService().Emite;
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(CodigosDe(r).join(u','), u"X145"_s);
    EXPECT_TRUE(r.Erros.first().Descricao.contains(u"1050"_s)) << r.Erros.first().Descricao.toStdString();
    EXPECT_EQ(c.quantos(), 0);
}

TEST(ProvedorSimple, TheNoteRoundTripsThroughItsFieldTable)
{
    CidadeComToken c(kLinha);
    // Holds the characters XML must escape. Used in the name and in an item description, it fails
    // the well-formedness check if written raw and the comparison if it is not unescaped on
    // reading.
    const QString marcado = u"A & B <c> \"d\""_s;
    TNFSe &n = c.nota(u"15"_s);
    n.Tomador.RazaoSocial = marcado;
    n.Tomador.TomadorExterior = TnfseSimNao::snSim;
    n.TipoTributacaoRPS = TTipoTributacaoRPS::ttRetidonoMun;
    n.Servico.Valores.ValorIr = *Decimal::parse(u"1.5");
    // nota() already supplies the first item, so it is edited in place. The total of 100 over a
    // unit value of 50 agrees with the quantity of 2 expected after reading.
    auto &i = n.Servico.ItemServico.Items(0);
    i.ItemListaServico = u"01.07"_s;
    i.CodigoCnae = u"6201501"_s;
    i.Descricao = marcado;
    i.ValorUnitario = *Decimal::parse(u"50");
    i.ValorTotal = *Decimal::parse(u"100");
    // The unit value is left unset on purpose of the case: total over unit value has no usable
    // divisor here, and the quantity must come back as 1.
    auto &zero = n.Servico.ItemServico.New();
    zero.ItemListaServico = u"14.01"_s;
    zero.ValorTotal = *Decimal::parse(u"10");
    const QString xml = xmlDe(c, n);
    vx::test::writeArtifact(u"nfse/simple"_s, u"nota.xml"_s, xml.toUtf8());
    EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString());
    // Two items give a line count padded to two digits. The taker marked as foreign gives type E,
    // and iNota stays 0 because the note has no number yet, although its RPS is number 15.
    EXPECT_TRUE(xml.contains(u"<iLinhas>02</iLinhas>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<sTipoTomador>E</sTipoTomador>"_s));
    EXPECT_TRUE(xml.contains(u"<iNota>0</iNota>"_s));
    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"15"_s);
    EXPECT_EQ(lido.DataEmissao.date(), n.DataEmissao.date());
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.TomadorExterior, TnfseSimNao::snSim);
    EXPECT_EQ(lido.TipoTributacaoRPS, TTipoTributacaoRPS::ttRetidonoMun);
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    EXPECT_EQ(lido.Servico.Valores.ValorIr, n.Servico.Valores.ValorIr);
    // Fatal, because the checks below index both items and would reach past a shorter list.
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 2) << "each item fills its own entry";
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).ItemListaServico, u"01.07"_s);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).CodigoCnae, u"6201501"_s);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Descricao, marcado);
    EXPECT_EQ(lido.Servico.ItemServico.Items(0).Quantidade, *Decimal::parse(u"2"));
    EXPECT_EQ(lido.Servico.ItemServico.Items(1).ItemListaServico, u"14.01"_s);
    EXPECT_EQ(lido.Servico.ItemServico.Items(1).Quantidade, *Decimal::parse(u"1")) << "a zero unit value is one unit";
}

TEST(ProvedorSimple, TheSendCarriesTheLoginAndOnlyTheSystemsWordsAreSuccesses)
{
    struct Caso
    {
        const char *nome;
        QByteArray retorno;
        // The reply text must match "Atualizado OK" exactly, including case. Every reply in this
        // table also carries iNota 55, so a note number in the answer is not enough to count as a
        // success.
        bool sucesso;
    } casos[] = {{"atualizado", "Atualizado OK", true}, {"outra caixa", "atualizado ok", false}, {"vazio", "", false},
                 {"recusado", "CNPJ do tomador inválido", false}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeComToken c(kLinha);
        c.respostas = {vx::test::StandInResponse::bytes(
            "text/xml; charset=utf-8", envelope("LeRPSeGravaNota", "<Nota><sRetorno>" + k.retorno + "</sRetorno><iNota>55</iNota></Nota>"))};
        c.nota(u"15"_s);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteSincrono, false);
        const auto &r = c.nfse.WebService().Emite;
        EXPECT_EQ(r.Sucesso, k.sucesso) << CodigosDe(r).join(u',').toStdString();
        // Fatal, since first() below needs a recorded request. A refusal in the reply still counts
        // one request: nothing is sent again.
        ASSERT_EQ(c.quantos(), 1);
        const QByteArray corpo = c.pedidos.first().body;
        EXPECT_EQ(XmllintNoout(corpo), QString());
        EXPECT_TRUE(corpo.contains("<tem:LeRPSeGravaNota xmlns:tem=\"http://tempuri.org/\"><tNota><Nota>"));
        EXPECT_TRUE(corpo.contains("</tNota><tem:iCMC>12345</tem:iCMC><tem:sLogin>loja.centro</tem:sLogin><tem:sSenha>" +
                                   kSenha.toUtf8() + "</tem:sSenha></tem:LeRPSeGravaNota>"));
        // The password has to travel in the body checked above, but must not appear in what the
        // component saves.
        EXPECT_FALSE(c.salvosJuntos().contains(kSenha.toUtf8()));
        if (k.sucesso) {
            // The password is masked before the comparison, so the golden file has to hold the
            // asterisks in its place. One case is enough, because the reply cannot alter a request
            // already sent.
            QByteArray mascarado = corpo;
            mascarado.replace(kSenha.toUtf8(), "********");
            vx::test::compareWithGolden(kRaiz + u"/emitir-pedido.xml"_s, mascarado + "\n");
        }
    }
}

TEST(ProvedorSimple, QueriesAndCancellationAgainstTheStandIn)
{
    // The name is escaped here because envelope() does not do it; the reader must turn &amp; back
    // into a plain ampersand.
    const QByteArray nota = "<Nota><sRetorno>Atualizado OK</sRetorno><sContribuinte>11222333000181</sContribuinte><iRecibo>15</iRecibo>"
                            "<iNota>55</iNota><sCodigoVerificador>ABC</sCodigoVerificador><sSituacao>N</sSituacao><nValorTotal>100.00</nValorTotal>"
                            "<tTomador><sNomeTomador>Conceição &amp; Irmãos</sNomeTomador></tTomador></Nota>";
    {
        CidadeComToken c(kLinha);
        c.respostas = {vx::test::StandInResponse::bytes("text/xml; charset=utf-8", envelope("ConsultaNota", nota))};
        c.nfse.ConsultarNFSePorNumero(u"55"_s);
        const auto &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_TRUE(r.Sucesso) << CodigosDe(r).join(u',').toStdString();
        // This block never calls nota(), so the one note in the list was added from the reply.
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"55"_s);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Tomador.RazaoSocial, u"Conceição & Irmãos"_s);
        EXPECT_TRUE(c.pedidos.first().body.contains("<tem:ConsultaNota xmlns:tem=\"http://tempuri.org/\"><tem:iCMC>12345</tem:iCMC>"));
        EXPECT_TRUE(c.pedidos.first().body.contains("<iNota>55</iNota><sCPFCNPJ>11222333000181</sCPFCNPJ></tem:ConsultaNota>"));
    }
    {
        CidadeComToken c(kLinha);
        // Two notes sit side by side inside the result element, with no list element around them,
        // and the query must still succeed.
        c.respostas = {vx::test::StandInResponse::bytes("text/xml", envelope("ListarNotas", nota + nota))};
        c.nfse.ConsultarNFSePorPeriodo(QDateTime(QDate(2026, 12, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
        EXPECT_TRUE(c.nfse.WebService().ConsultaNFSe.Sucesso) << CodigosDe(c.nfse.WebService().ConsultaNFSe).join(u',').toStdString();
        EXPECT_TRUE(c.pedidos.first().body.contains("<dDataInicial>2026-12-01</dDataInicial><dDataFinal>2026-12-31</dDataFinal>"));
    }
    for (const auto &[retorno, sucesso] : {std::pair{QByteArray("Nota Cancelada"), true}, {QByteArray(""), false},
                                           {QByteArray("Nota inexistente"), false}}) {
        CidadeComToken c(kLinha);
        c.respostas = {vx::test::StandInResponse::bytes(
            "text/xml", envelope("CancelarNota", "<CancelamentoNota><sRetornoCanc>" + retorno + "</sRetornoCanc></CancelamentoNota>"))};
        TInfCancelamento p;
        p.NumeroNFSe = u"55"_s;
        p.SerieNFSe = u"1"_s;
        p.MotCancelamento = u"Valor & serviço"_s;
        p.CodCancelamento = u"1"_s;
        // The day of the cancellation is the shop's, on a machine whose
        // zone is at another day.
        const QDate dia = vx::test::NumDiaQueNaoEODaLoja([&] { c.nfse.CancelarNFSe(p); });
        // An invalid day means no single date can be expected in the request. GTEST_SKIP leaves
        // the whole test, so the remaining replies are not tried either.
        if (!dia.isValid())
            GTEST_SKIP() << "the shop's day changed during the cancellation";
        EXPECT_EQ(c.nfse.WebService().CancelaNFSe.Sucesso, sucesso) << retorno.toStdString();
        // The reason "Valor & serviço" contains an ampersand, so this also catches a reason
        // written without escaping.
        EXPECT_EQ(XmllintNoout(c.pedidos.first().body), QString());
        EXPECT_TRUE(c.pedidos.first().body.contains("<iNotaCanc>55</iNotaCanc><sSerieCanc>1</sSerieCanc>"));
        EXPECT_TRUE(c.pedidos.first().body.contains("<dDataCancelamento>" + dia.toString(u"yyyy-MM-dd"_s).toLatin1()
                                                    + "</dDataCancelamento>"))
            << c.pedidos.first().body.toStdString();
    }
}

TEST(ProvedorSimple, BadInputAndReplyFaults)
{
    struct Caso
    {
        const char *nome;
        // Runs one operation with a required value missing. Each must be refused with its own code
        // before any request goes out.
        std::function<void(CidadeComToken &)> executar;
        QString codigo;
    } casos[] = {
        {"consulta por RPS sem número", [](CidadeComToken &c) { c.nfse.ConsultarNFSeporRps({}, u"1"_s, u"1"_s); }, u"X102"_s},
        {"consulta por RPS sem data", [](CidadeComToken &c) { c.nfse.ConsultarNFSeporRps(u"9"_s, u"1"_s, u"1"_s); }, u"X136"_s},
        {"consulta sem número", [](CidadeComToken &c) { c.nfse.ConsultarNFSePorNumero({}); }, u"X108"_s},
        {"período sem fim", [](CidadeComToken &c) { c.nfse.ConsultarNFSePorPeriodo(QDateTime::currentDateTime(), {}); }, u"X116"_s},
        {"cancelamento sem série",
         CancelarCom<CidadeComToken>(u"1"_s, {}, u"m"_s),
         u"X112"_s},
        {"cancelamento sem motivo",
         CancelarCom<CidadeComToken>(u"1"_s, u"1"_s, {}),
         u"X110"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeComToken c(kLinha);
        k.executar(c);
        const auto &ws = c.nfse.WebService();
        // The three responses are passed together so that one check serves every case, whichever
        // operation it ran.
        EXPECT_EQ(vx::test::PrimeirosCodigosDe({&ws.ConsultaNFSe, &ws.ConsultaNFSeporRps, &ws.CancelaNFSe}), k.codigo);
        EXPECT_EQ(c.quantos(), 0);
    }
    // Here the input is good and the reply is at fault. An empty body has its own code, text that
    // is not XML shares one with HTTP 500, and a well-formed envelope without a note is reported
    // as no note found.
    const vx::test::FalhaComCodigo falhas[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X201"_s},
        {"não é XML", vx::test::StandInResponse::text(200, "ok"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "erro"), u"X999"_s},
        {"sem nota", vx::test::StandInResponse::bytes("text/xml", envelope("ConsultaNota", "")), u"X203"_s},
    };
    for (const vx::test::FalhaComCodigo &k : falhas) {
        SCOPED_TRACE(k.nome);
        CidadeComToken c(kLinha);
        c.respostas = {k.resposta};
        c.nfse.ConsultarNFSePorNumero(u"55"_s);
        const auto &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_EQ(c.quantos(), 1);
        EXPECT_FALSE(r.Sucesso);
        // Looks for the code among those reported, so further errors beside it do not fail the
        // case.
        EXPECT_TRUE(CodigosDe(r).contains(k.codigo)) << CodigosDe(r).join(u',').toStdString();
    }
}
