// Tecnos 2.01 against a stand-in of its city on 127.0.0.1: the "remessa"
// operations and their actions, the replies escaped inside the result
// element, the batch and cancellation ids, the company name of the two
// queries, the system's message lists and code tables, and the swapped
// simple-national flag of a returned note.
#include "core/util/TextFold.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/Tecnos/ProvedorTecnos.h"
#include "tests/fiscal/nfse/providers/AssinaturasDaMensagem.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;

// Each test builds its own Cidade, so settings, notes, the prepared reply and the recorded
// requests never pass from one test to another. A test sets `resposta` first, calls an operation
// on `nfse`, then looks at the response object and at `pedidos`.
struct Cidade : teste::CidadePropria
{
    explicit Cidade(const QString &extras = {}, const QString &versao = u"2.01"_s)
        : CidadePropria(
              [&](const QString &base) -> QString {
                  return u"[9990017]\nNome=Cidade Tecnos\nUF=PB\nProvedor=Tecnos\nVersao="_s + versao + u"\n"_s
                         + u"ProRecepcionar=*\nProRecepcionarSincrono=%1\nProConsultarLote=%1\n"
                         u"ProConsultarNFSeRps=%1\nProCancelarNFSe=%1\n"_s.arg(base)
                         + extras;
              },
              9990017, false)
    {
        // With both follow-up queries off, one operation makes one request. The tests count on
        // this when they expect quantos() to be 1 and read only the first request.
        nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
        nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
        // The accents are there on purpose: the batch query test expects this name to leave as
        // "Servicos Tecnicos Sao Joao".
        nfse.Configuracoes().Geral().Emitente.RazSocial = u"Serviços Técnicos São João"_s;
    }
    // Returns a reference, so a test can go on changing the note before it is written or sent.
    TNFSe &nota(const QString &numero)
    {
        // The ampersand, quotes and angle brackets make the text break the XML if any step forgets
        // to escape it.
        TNFSe &n = vx::test::nfse::NovaNotaABRASFv2(nfse, numero, u"Suporte & \"instalação\" <anual>"_s);
        // The leading zero matters: the XML is expected to carry this item as "1.05".
        n.Servico.ItemListaServico = u"01.05"_s;
        return n;
    }
    // SetProvider() must run before Provider() is read, so that the provider follows the settings
    // above. The cast gives nullptr when the provider is missing or of another class, which is why
    // callers assert on the result before using it. The tests use the pointer only while the
    // Cidade lives and never delete it.
    TVIVoNFSeProviderTecnos201 *provedor()
    {
        nfse.SetProvider();
        return dynamic_cast<TVIVoNFSeProviderTecnos201 *>(nfse.Provider());
    }
};

// The system's answer: `interno` escaped inside "<elemento>Result".
QByteArray resposta(const QString &elemento, const QString &interno)
{
    // Passing both values to one arg() call fills the places in a single pass, so a "%1" inside
    // `interno` would stay as text. The inner document becomes plain text of the result element:
    // "<Codigo>" travels as "&lt;Codigo&gt;", and the provider has to undo that before it can
    // parse the reply.
    return (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><%1Response "
            u"xmlns=\"http://tempuri.org/\"><%1Result>%2</%1Result></%1Response></soap:Body></soap:Envelope>"_s)
        .arg(elemento, interno.toHtmlEscaped())
        .toUtf8();
}

// Gives the message with its escaping undone, ready to be parsed as a document of its own or
// compared with the file the component says it sent.
QString remessa(const vx::test::StandInRequest &p) { return vx::test::TextoDoElemento(QString::fromUtf8(p.body), u"remessa"_s); }

} // namespace

TEST(ProvedorTecnos, TheFactoryGivesTheSystemItsClassWhateverTheVersion)
{
    for (const QString &versao : {u"2.01"_s, u"2.04"_s, u"1.00"_s}) {
        SCOPED_TRACE(versao.toStdString());
        Cidade c({}, versao);
        EXPECT_NE(c.provedor(), nullptr);
    }
}

TEST(ProvedorTecnos, BatchAndCancellationIds)
{
    Cidade c;
    TVIVoNFSeProviderTecnos201 *p = c.provedor();
    ASSERT_NE(p, nullptr);
    // The settings may hold the CNPJ with punctuation, but the ids carry digits only.
    const QString cnpj = vx::TextFold::digitsOnly(c.nfse.Configuracoes().Geral().Emitente.CNPJ);
    // The batch id contains the current year, so the expectation takes it from the clock too.
    const QString ano = QString::number(QDate::currentDate().year());
    // The number is reduced to its digits, filled with zeros on the left to 16 places and cut
    // after the sixteenth: "L-7" keeps only the 7 and becomes "0000000000000007".
    struct Caso
    {
        QString lote, esperado;
    } lotes[] = {
        {u"40"_s, u"0000000000000040"_s},
        {u"1234567890123456"_s, u"1234567890123456"_s},
        // 17 digits: the first 16.
        {u"12345678901234567"_s, u"1234567890123456"_s},
        {u"L-7"_s, u"0000000000000007"_s},
    };
    // The expected text starts with a space because the method returns a whole attribute, ready to
    // be put straight after an element's name. Its value is "1", the year, the CNPJ and the 16
    // digits.
    for (const Caso &k : lotes)
        EXPECT_EQ(p->GetIdLote(k.lote), u" Id=\"1"_s + ano + cnpj + k.esperado + u'"') << k.lote.toStdString();
    // The cancellation id follows the same fill-and-cut rule with 9 places: "123" becomes
    // "000000123", and the ten digits of "1234567890" lose the last one.
    struct Canc
    {
        QString numero, esperado;
    } notas[] = {{u"123"_s, u"000000123"_s}, {u"1234567890"_s, u"123456789"_s}};
    // Unlike the batch id, this one has neither the leading "1" nor the year. The second argument
    // does not show up in the result.
    for (const Canc &k : notas)
        EXPECT_EQ(p->GetIdCancelamento(cnpj, u"12345"_s, k.numero), u" Id=\""_s + cnpj + k.esperado + u'"');
    // The attribute is built even without an identifier name.
    p->ConfigGeral().Identificador.clear();
    // This comes last because the checks above need the identifier name still in place.
    EXPECT_EQ(p->GetIdCancelamento(cnpj, {}, u"5"_s), u" =\""_s + cnpj + u"000000005\""_s);
}

// The declaration sits in its "tcDeclaracaoPrestacaoServico" wrapper with
// the system's own identifier: "1", the provider's CNPJ and the RPS
// number in 16 digits.
TEST(EscritorTecnos, TheDeclarationIsWrappedAndCarriesTheSystemsId)
{
    struct Caso
    {
        QString numero, esperado;
    } casos[] = {
        {u"15"_s, u"0000000000000015"_s},
        {u"1234567890123456"_s, u"1234567890123456"_s},
        // 17 digits: the first 16.
        {u"12345678901234567"_s, u"1234567890123456"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.numero.toStdString());
        // A fresh city for each case keeps the notes of earlier cases out of this one.
        Cidade c;
        TVIVoNFSeProviderTecnos201 *p = c.provedor();
        ASSERT_NE(p, nullptr);
        TNFSe &n = c.nota(k.numero);
        const QString cnpj = vx::TextFold::digitsOnly(n.Prestador.IdentificacaoPrestador.CpfCnpj);
        // Fixes the length first, so that the id compared below cannot match by way of an empty or
        // shortened CNPJ.
        ASSERT_EQ(cnpj.size(), 14);
        QString xml, alertas;
        ASSERT_TRUE(p->GerarXml(n, xml, alertas));
        // For RPS 15 the id is "1", the 14 digits of the CNPJ and "0000000000000015". The fragment
        // runs on into the opening Rps tag, so it also shows that the id is the last attribute and
        // that the RPS comes first inside the declaration.
        EXPECT_TRUE(xml.contains(u"<tcDeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico xmlns=\""_s + kNsAbrasf
                                 + u"\" Id=\"1"_s + cnpj + k.esperado + u"\"><Rps>"_s))
            << xml.left(400).toStdString();
        // The closing tags prove the nesting: the wrapper ends after the declaration and before
        // the outer Rps.
        EXPECT_TRUE(xml.contains(u"</InfDeclaracaoPrestacaoServico></tcDeclaracaoPrestacaoServico></Rps>"_s))
            << xml.right(300).toStdString();
    }
}

TEST(ProvedorTecnos, CompanyNameBeforeTheMunicipalRegistration)
{
    // The element goes in right before the <InscricaoMunicipal> tag. A message without that tag
    // gets it at the very front, as the second case shows. The name loses its accents and is then
    // escaped, so "Pão & Cia" turns into "Pao &amp; Cia".
    struct Caso
    {
        QString mensagem, razao, esperado;
    } casos[] = {
        {u"<A><Prestador><CpfCnpj/><InscricaoMunicipal>1</InscricaoMunicipal></Prestador></A>"_s,
         u"Serviços São João"_s,
         u"<A><Prestador><CpfCnpj/><RazaoSocial>Servicos Sao Joao</RazaoSocial><InscricaoMunicipal>1</InscricaoMunicipal></Prestador></A>"_s},
        {u"<A><Prestador/></A>"_s, u"Loja"_s, u"<RazaoSocial>Loja</RazaoSocial><A><Prestador/></A>"_s},
        // A name holding "&" stays well formed.
        {u"<A><InscricaoMunicipal>1</InscricaoMunicipal></A>"_s, u"Pão & Cia"_s,
         u"<A><RazaoSocial>Pao &amp; Cia</RazaoSocial><InscricaoMunicipal>1</InscricaoMunicipal></A>"_s},
    };
    // The method is static and works on text alone, so no city or provider is needed here.
    for (const Caso &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderTecnos201::ComRazaoSocial(k.mensagem, k.razao), k.esperado);
}

TEST(ProvedorTecnos, CodeTables)
{
    Cidade c;
    TVIVoNFSeProviderTecnos201 *p = c.provedor();
    ASSERT_NE(p, nullptr);
    using RE = TnfseRegimeEspecialTributacao;
    using RR = TnfseResponsavelRetencao;
    // What the provider gives, beside what the system's table says.
    const std::pair<QString, QString> textos[] = {
        {p->RegimeEspecialTributacaoToStr(RE::retNenhum), u"0"_s},
        {p->RegimeEspecialTributacaoDescricao(RE::retNenhum), u"0 - Nenhum"_s},
        {p->RegimeEspecialTributacaoToStr(RE::retMicroempresaMunicipal), u"1"_s},
        {p->RegimeEspecialTributacaoDescricao(RE::retMicroempresaMunicipal), u"1 - Microempresa municipal"_s},
        {p->RegimeEspecialTributacaoToStr(RE::retCooperativa), u"4"_s},
        {p->RegimeEspecialTributacaoDescricao(RE::retMicroempresarioEmpresaPP),
         u"6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"_s},
        {p->RegimeEspecialTributacaoToStr(RE::retLucroReal), {}},
        {p->RegimeEspecialTributacaoDescricao(RE::retLucroReal), {}},
        {p->ResponsavelRetencaoToStr(RR::rtNenhum), u"1"_s},
        {p->ResponsavelRetencaoDescricao(RR::rtNenhum), u"1 - Nenhum"_s},
        {p->ResponsavelRetencaoToStr(RR::rtTomador), u"2"_s},
        {p->ResponsavelRetencaoDescricao(RR::rtIntermediario), u"3 - Intermediário"_s},
        {p->ResponsavelRetencaoToStr(RR::rtPrestador), {}},
        {p->ResponsavelRetencaoDescricao(RR::rtPrestador), {}},
    };
    // A description is the code, " - " and the text. Values outside the system's table,
    // retLucroReal and rtPrestador, give an empty string for both code and description. "Nenhum"
    // is code 0 among the regimes but code 1 for who withholds the tax.
    for (const auto &[obtido, esperado] : textos)
        EXPECT_EQ(obtido, esperado);
    // Starts as false, so the first EXPECT_TRUE shows that the conversion itself set it.
    bool ok = false;
    EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, u"5"), RE::retMicroempresarioIndividual);
    EXPECT_TRUE(ok);
    // An unknown code still returns a usable value, the "none" of its type, so only `ok` tells it
    // from a real one. `ok` was true before this call, which shows that a failure clears it and
    // does not merely leave it alone.
    EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, u"9"), RE::retNenhum);
    EXPECT_FALSE(ok);
    EXPECT_EQ(p->StrToResponsavelRetencao(ok, u"3"), RR::rtIntermediario);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p->StrToResponsavelRetencao(ok, u"7"), RR::rtNenhum);
    EXPECT_FALSE(ok);
}

TEST(ProvedorTecnos, TheSynchronousSendIsReadUnderEitherAnswerName)
{
    // `nome` becomes the root element of the reply. Everything below must hold equally for both
    // names.
    for (const QString &nome : {u"EnviarLoteRpsSincronoComDadosResposta"_s, u"EnviarLoteRpsSincronoResposta"_s}) {
        SCOPED_TRACE(nome.toStdString());
        Cidade c;
        // The A0000 message has a text, so it is expected among the alerts and must not turn the
        // send into a failure. In the batch query test the same code without a text is dropped.
        c.resposta = vx::test::StandInResponse::text(
            200, resposta(u"mEnvioLoteRPSSincronoComRetornoLista"_s,
                          u"<?xml version=\"1.0\" encoding=\"utf-8\"?><%1 xmlns=\"%2\"><NumeroLote>40</NumeroLote>"
                          u"<DataRecebimento>2026-12-30T09:00:00</DataRecebimento><Protocolo>PROT-40</Protocolo>"
                          u"<ListaMensagemRetorno><MensagemRetorno><Codigo>A0000</Codigo><Mensagem>Lote recebido "
                          u"com aviso</Mensagem></MensagemRetorno></ListaMensagemRetorno></%1>"_s.arg(nome, kNsAbrasf)));
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << teste::CodigosDe(r).join(u',').toStdString() << " "
                                       << r.Erros.value(0).Descricao.toStdString();
        EXPECT_EQ(r.Protocolo, u"PROT-40"_s);
        ASSERT_EQ(r.Alertas.size(), 1);
        EXPECT_EQ(r.Alertas.value(0).Codigo, u"A0000"_s);
        // Must stop the test when it fails, because first() needs a list that is not empty.
        ASSERT_EQ(c.quantos(), 1);
        const vx::test::StandInRequest p = c.pedidos.first();
        vx::test::writeArtifact(u"nfse/tecnos"_s, u"lote-sincrono.xml"_s, p.body);
        // The header value may travel inside quotes, so they are removed before the comparison.
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), QByteArray("http://tempuri.org/mEnvioLoteRPSSincronoComRetornoLista"));
        // The "&lt;" straight after the opening tag shows that the message travels as escaped text
        // and not as child elements.
        EXPECT_TRUE(p.body.contains("<mEnvioLoteRPSSincronoComRetornoLista xmlns=\"http://tempuri.org/\"><remessa>&lt;"))
            << p.body.toStdString();
        // An empty result means xmllint had no complaint. The envelope is checked here and the
        // message inside it further down, since to the envelope that message is only text and its
        // own errors would not show.
        EXPECT_EQ(teste::Xmllint(p.body), QString());
        const QString dados = remessa(p);
        // What the component reports as sent has to be exactly what reached the server.
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_EQ(teste::Xmllint(dados.toUtf8()), QString());
        // The settings say 2.01, yet the message carries 20.01: this attribute is not a copy of
        // the Versao key.
        EXPECT_TRUE(dados.contains(u"versao=\"20.01\""_s)) << dados.left(300).toStdString();
        // The expected text stops at "instala" because accents are folded on writing. In element
        // content the ampersand has to be escaped, while the quotes may stay as they are.
        EXPECT_TRUE(dados.contains(u"<Discriminacao>Suporte &amp; \"instala"_s)) << dados.toStdString();
        EXPECT_TRUE(dados.contains(u"<ItemListaServico>1.05</ItemListaServico>"_s)) << dados.toStdString();
        const QString ano = QString::number(QDate::currentDate().year());
        // The year after the "1" marks the batch id. The declaration's id has the CNPJ in that
        // place.
        EXPECT_TRUE(dados.contains(u"Id=\"1"_s + ano)) << dados.left(300).toStdString();
        // An empty string means the signature verified. Without a DTD xmlsec1 does not know which
        // attribute is an id, so the element has to be named, as namespace, colon and local name,
        // for the signature's reference to be resolved.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s})
                      .toStdString(),
                  "");
        // The declaration is signed inside its wrapper, with its own id.
        const QString cnpj = vx::TextFold::digitsOnly(c.nfse.Configuracoes().Geral().Emitente.CNPJ);
        EXPECT_TRUE(dados.contains(u"<Rps><tcDeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico xmlns=\""_s
                                   + kNsAbrasf + u"\" Id=\"1"_s + cnpj + u"0000000000000015\">"_s))
            << dados.left(600).toStdString();
        // The signature follows the declaration as a sibling inside the wrapper.
        EXPECT_TRUE(dados.contains(u"</Signature></tcDeclaracaoPrestacaoServico></Rps>"_s)) << dados.toStdString();
        // Only the RPS is signed: the batch around it is not.
        EXPECT_EQ(vx::test::AssinaturasDaMensagem(dados.toUtf8()).toStdString(), "InfDeclaracaoPrestacaoServico: confere\n");
    }
}

TEST(ProvedorTecnos, TheBatchQueryCarriesTheCompanyNameAndTheReplysErrors)
{
    Cidade c;
    // The reply mixes three shapes: an error with a text, an item with a code but no text, and an
    // alert list whose code and text sit directly in it without an item element around them.
    c.resposta = vx::test::StandInResponse::text(
        200, resposta(u"mConsultaLoteRPS"_s,
                      u"<ConsultarLoteRpsResposta xmlns=\"%1\"><Situacao>3</Situacao><ListaMensagemRetorno>"
                      u"<MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS já informado</Mensagem></MensagemRetorno>"
                      u"<MensagemRetorno><Codigo>A0000</Codigo><Mensagem></Mensagem></MensagemRetorno>"
                      u"</ListaMensagemRetorno><ListaMensagemAlertaRetorno><Codigo>X5</Codigo><Mensagem>Atenção"
                      u"</Mensagem></ListaMensagemAlertaRetorno></ConsultarLoteRpsResposta>"_s.arg(kNsAbrasf)));
    c.nfse.ConsultarLoteRps(u"PROT-40"_s, u"40"_s);
    const TNFSeConsultaLoteRpsResponse &r = c.nfse.WebService().ConsultaLoteRps;
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest p = c.pedidos.first();
    EXPECT_EQ(p.header("SOAPAction").replace('"', ""), QByteArray("http://tempuri.org/mConsultaLoteRPS"));
    const QString dados = remessa(p);
    // The name comes from the Emitente settings, without its accents, and stands right before the
    // registration. The fragment leaves off the closing tag, so only the start of the number is
    // compared.
    EXPECT_TRUE(dados.contains(u"<RazaoSocial>Servicos Tecnicos Sao Joao</RazaoSocial><InscricaoMunicipal>12345"_s))
        << dados.toStdString();
    ASSERT_EQ(r.Erros.size(), 1) << teste::CodigosDe(r).join(u',').toStdString();
    EXPECT_EQ(r.Erros.value(0).Codigo, u"E10"_s);
    // Accents are folded only on the way out; texts from a reply keep theirs.
    EXPECT_EQ(r.Erros.value(0).Descricao, u"RPS já informado"_s);
    // The "A0000" item without a text lands nowhere; the list without items is one alert.
    ASSERT_EQ(r.Alertas.size(), 1);
    EXPECT_EQ(r.Alertas.value(0).Codigo, u"X5"_s);
    EXPECT_EQ(r.Alertas.value(0).Descricao, u"Atenção"_s);
}

TEST(ProvedorTecnos, TheCancellationNamesTheCityOfTheSettingsAndItsOwnId)
{
    Cidade c;
    c.resposta = vx::test::StandInResponse::text(
        200, resposta(u"mCancelamentoNFSe"_s,
                      u"<CancelarNfseResposta xmlns=\"%1\"><RetCancelamento><NfseCancelamento><Confirmacao><DataHora>"
                      u"2026-12-30T10:15:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
                      u"</CancelarNfseResposta>"_s.arg(kNsAbrasf)));
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"123"_s;
    pedido.CodCancelamento = u"2"_s;
    pedido.MotCancelamento = u"Erro de digitação"_s;
    // Deliberately another city than the 9990017 of the settings, so the check on the sent message
    // can tell which of the two was used.
    pedido.CodMunicipio = 3550308;
    c.nfse.CancelarNFSe(pedido);
    const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(r.Erros.isEmpty()) << teste::CodigosDe(r).join(u',').toStdString() << " "
                                   << r.Erros.value(0).Descricao.toStdString();
    // The reply's time has no offset, and it is compared as local time.
    EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 15)));
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest p = c.pedidos.first();
    vx::test::writeArtifact(u"nfse/tecnos"_s, u"cancelamento.xml"_s, p.body);
    EXPECT_EQ(p.header("SOAPAction").replace('"', ""), QByteArray("http://tempuri.org/mCancelamentoNFSe"));
    const QString dados = remessa(p);
    EXPECT_EQ(vx::test::TextoDoElemento(dados, u"CodigoMunicipio"_s), u"9990017"_s) << dados.toStdString();
    const QString cnpj = vx::TextFold::digitsOnly(c.nfse.Configuracoes().Geral().Emitente.CNPJ);
    // Note 123 gives the CNPJ followed by "000000123", the same form GetIdCancelamento() is tested
    // for above.
    EXPECT_TRUE(dados.contains(u"<InfPedidoCancelamento xmlns=\"http://www.abrasf.org.br/nfse.xsd\" Id=\""_s + cnpj + u"000000123\">"_s)) << dados.toStdString();
    EXPECT_TRUE(dados.contains(u"<MotivoCancelamento>Erro de digita"_s)) << dados.toStdString();
}

TEST(ProvedorTecnos, ServicesTheSystemLacksStopBeforeSending)
{
    Cidade c;
    // A note is loaded so that the refusal cannot come from an empty list.
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_FALSE(r.Sucesso);
    EXPECT_FALSE(r.Erros.isEmpty());
    // Zero requests shows that the error arises before anything goes out and is not an answer from
    // the server.
    EXPECT_EQ(c.quantos(), 0);
}

TEST(ProvedorTecnos, TheSimpleNationalFlagOfAReturnedNoteIsSwapped)
{
    Cidade c;
    TVIVoNFSeProviderTecnos201 *p = c.provedor();
    ASSERT_NE(p, nullptr);
    // `antes` is put into the note before reading and `depois` is expected afterwards. In a
    // returned note "1" stands for snNao and "2" for snSim, the reverse of ReformaCivil, where the
    // writer puts 2 for snNao. When the reply has no flag, the note's value has to stay as it was,
    // so the swap must not be applied blindly.
    struct Caso
    {
        QString optante; // empty: the reply has no flag
        TnfseSimNao antes, depois;
    } casos[] = {
        {u"1"_s, TnfseSimNao::snNao, TnfseSimNao::snNao},
        {u"2"_s, TnfseSimNao::snSim, TnfseSimNao::snSim},
        {{}, TnfseSimNao::snSim, TnfseSimNao::snSim},
        {{}, TnfseSimNao::snNao, TnfseSimNao::snNao},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.optante.toStdString());
        const QString flag =
            k.optante.isEmpty() ? QString() : u"<OptanteSimplesNacional>"_s + k.optante + u"</OptanteSimplesNacional>"_s;
        // The note sits one level deeper than CompNfse, inside tcCompNfse, and the reader has to
        // find it there. An empty `flag` leaves no trace in the text.
        const QString xml = u"<CompNfse xmlns=\"%1\"><tcCompNfse><Nfse><InfNfse><Numero>77</Numero><CodigoVerificacao>AB"
                            u"</CodigoVerificacao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
                            u"<Competencia>2026-12-30</Competencia>%2</InfDeclaracaoPrestacaoServico>"
                            u"</DeclaracaoPrestacaoServico></InfNfse></Nfse></tcCompNfse></CompNfse>"_s.arg(kNsAbrasf, flag);
        TNFSe n;
        n.OptanteSimplesNacional = k.antes;
        // The reader fills the note it is given, so that note must outlive it. `Arquivo` has to be
        // set before LerXml() is called.
        auto leitor = p->CriarLeitor(n);
        leitor->Arquivo = xml;
        ASSERT_TRUE(leitor->LerXml());
        // Shows that the note was really read, without which the cases with no flag would pass on
        // an untouched note.
        EXPECT_EQ(n.Numero, u"77"_s);
        EXPECT_EQ(n.OptanteSimplesNacional, k.depois);
    }
}

namespace {

// Meant for literals that are sure to parse: the result is dereferenced without a check.
Decimal dec(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }

// A work site with every field filled, its number without digits.
void obraCompleta(TNFSe &n)
{
    TDadosConstrucaoCivil &o = n.ConstrucaoCivil;
    o.LocalConstrucao = u"Lote 4"_s;
    o.CodigoObra = u"OB-9"_s;
    o.Art = u"ART77"_s;
    o.Cib = 321;
    o.ReformaCivil = TnfseSimNao::snNao;
    o.Endereco.UF = u"PB"_s;
    o.Endereco.CodigoMunicipio = u"2507507"_s;
    o.Endereco.Endereco = u"Rua da Obra"_s;
    // The two forms treat this differently: the XML is expected to carry 0 as the number, while
    // the INI form gives "S/N" back unchanged.
    o.Endereco.Numero = u"S/N"_s;
    o.Endereco.Bairro = u"Centro"_s;
    o.Endereco.CEP = u"58000000"_s;
    o.Endereco.Complemento = u"Galpão"_s;
}

} // namespace

TEST(EscritorTecnos, TheDeclarationInTheSystemsNestingReadBackToTheSameNote)
{
    // `preparar` changes the standard note, the fragments in `ha` must appear in the XML and those
    // in `naoHa` must not. The first case fills only the street of the work site, which is not
    // enough to bring out the ConstrucaoCivil group.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> preparar;
        QStringList ha, naoHa;
    } casos[] = {
        {"sem obra",
         [](TNFSe &n) { n.ConstrucaoCivil.Endereco.Endereco = u"Rua da Obra"_s; },
         {u"<Servico><tcDadosServico><Valores><ValorServicos>"_s, u"</Valores><IssRetido>"_s,
          u"<ItemListaServico>1.05</ItemListaServico>"_s, u"<RegimeEspecialTributacao>"_s,
          u"<NaturezaOperacao>"_s, u"<IdCidade>"_s, u"<NumeroParcelas>0</NumeroParcelas>"_s},
         {u"<ConstrucaoCivil>"_s, u"<xPed>"_s, u"<nItemPed>"_s, u"<IbsMunicipal>"_s, u"<ValorCbs>"_s, u"<InformacoesComplementares>"_s}},
        {"obra completa",
         [](TNFSe &n) {
             obraCompleta(n);
             // An item without a leading zero is written as it stands, in contrast to "01.05".
             n.Servico.ItemListaServico = u"14.01"_s;
         },
         {u"<ConstrucaoCivil><LocalConstrucao>Lote 4</LocalConstrucao><CodigoObra>OB-9</CodigoObra><Art>ART77</Art>"
          u"<ReformaCivil>2</ReformaCivil><Cib>321</Cib><EstadoObra>PB</EstadoObra><CidadeObra>2507507</CidadeObra>"
          u"<EnderecoObra>Rua da Obra</EnderecoObra><NumeroObra>0</NumeroObra><BairroObra>Centro</BairroObra>"
          u"<CepObra>58000000</CepObra><ComplementoObra>"_s,
          u"<ItemListaServico>14.01</ItemListaServico>"_s},
         {}},
        {"valores IBS/CBS",
         [](TNFSe &n) {
             // The six values are written with two decimals, 0.5 as 0.50, at the very end of
             // Valores. The first case leaves them unset and expects their tags to be absent.
             Tvalorestrib &v = n.IBSCBS.valores;
             v.IbsMunicipal = dec("0.5");
             v.ValorIbsMunicipal = dec("5");
             v.IbsEstadual = dec("0.1");
             v.ValorIbsEstadual = dec("1");
             v.Cbs = dec("0.9");
             v.ValorCbs = dec("9");
         },
         {u"<IbsMunicipal>0.50</IbsMunicipal><ValorIbsMunicipal>5.00</ValorIbsMunicipal><IbsEstadual>0.10</IbsEstadual>"
          u"<ValorIbsEstadual>1.00</ValorIbsEstadual><Cbs>0.90</Cbs><ValorCbs>9.00</ValorCbs></Valores>"_s},
         {}},
        {"pedido de compra",
         [](TNFSe &n) {
             n.Servico.NumeroProcesso = u"PR-12"_s;
             n.Servico.xPed = u"PC-2026/77"_s;
             n.Servico.nItemPed = u"3"_s;
         },
         {u"<NumeroProcesso>PR-12</NumeroProcesso><xPed>PC-2026/77</xPed><nItemPed>3</nItemPed>"_s},
         {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        TVIVoNFSeProviderTecnos201 *p = c.provedor();
        ASSERT_NE(p, nullptr);
        TNFSe &n = c.nota(u"15"_s);
        n.Servico.Discriminacao = u"Suporte & instalação"_s;
        // Runs after the standard values are in place, so a case can override them, as the work
        // site case does with the service item.
        k.preparar(n);
        QString xml, alertas;
        ASSERT_TRUE(p->GerarXml(n, xml, alertas));
        vx::test::writeArtifact(u"nfse/tecnos"_s, QString::fromLatin1(k.nome).replace(u' ', u'-') + u".xml"_s, xml.toUtf8());
        EXPECT_EQ(teste::Xmllint(xml.toUtf8()), QString());
        // Many fragments span neighbouring elements, so they fix the order of the tags as well as
        // their contents.
        for (const QString &t : k.ha)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString &t : k.naoHa)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString();
        // Competence and issue dated with their time.
        EXPECT_TRUE(xml.contains(u"<Competencia>"_s + n.Competencia.toString(u"yyyy-MM-ddTHH:mm:ss"_s))) << xml.toStdString();
        TNFSe lida;
        auto leitor = p->CriarLeitor(lida);
        leitor->Arquivo = xml;
        ASSERT_TRUE(leitor->LerXml());
        EXPECT_EQ(lida.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
        // The writer's settings take the accents out of the texts.
        EXPECT_EQ(lida.Servico.Discriminacao, vx::TextFold::foldAccents(n.Servico.Discriminacao));
        EXPECT_EQ(lida.Servico.CodigoMunicipio, n.Servico.CodigoMunicipio);
        // Compares the whole group at once. In the cases without these values it also shows that
        // reading does not invent any.
        EXPECT_EQ(lida.IBSCBS.valores, n.IBSCBS.valores);
        EXPECT_EQ(lida.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
        EXPECT_EQ(lida.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
        EXPECT_EQ(lida.Servico.xPed, n.Servico.xPed);
        EXPECT_EQ(lida.Servico.nItemPed, n.Servico.nItemPed);
        if (!n.ConstrucaoCivil.CodigoObra.isEmpty()) {
            EXPECT_EQ(lida.ConstrucaoCivil.CodigoObra, n.ConstrucaoCivil.CodigoObra);
            EXPECT_EQ(lida.ConstrucaoCivil.Cib, n.ConstrucaoCivil.Cib);
            EXPECT_EQ(lida.ConstrucaoCivil.ReformaCivil, n.ConstrucaoCivil.ReformaCivil);
            EXPECT_EQ(lida.ConstrucaoCivil.Endereco.CEP, n.ConstrucaoCivil.Endereco.CEP);
            // Compared with "0" and not with the written note, because "S/N" does not survive the
            // XML form.
            EXPECT_EQ(lida.ConstrucaoCivil.Endereco.Numero, u"0"_s);
        }
    }
}

TEST(EscritorTecnos, ATakerWithoutAddressHasNoAddressGroup)
{
    Cidade c;
    TVIVoNFSeProviderTecnos201 *p = c.provedor();
    ASSERT_NE(p, nullptr);
    TNFSe &n = c.nota(u"15"_s);
    n.Tomador.Endereco = TEndereco{};
    QString xml, alertas;
    ASSERT_TRUE(p->GerarXml(n, xml, alertas));
    // The search covers the whole document, so no other group may write a plain <Endereco> tag
    // either. The taker itself has to remain.
    EXPECT_FALSE(xml.contains(u"<Endereco>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<Tomador>"_s)) << xml.toStdString();
}

TEST(EscritorTecnos, TheIniFormCarriesTheIbsCbsValuesOnlyWhenThereAreAny)
{
    Cidade c;
    TVIVoNFSeProviderTecnos201 *p = c.provedor();
    ASSERT_NE(p, nullptr);
    for (const bool comValores : {false, true}) {
        SCOPED_TRACE(comValores);
        TNFSe &n = c.nota(u"15"_s);
        if (comValores) {
            // Two of the group's fields are enough to bring out the section; the others stay unset
            // and must read back that way.
            n.IBSCBS.valores.IbsMunicipal = dec("0.5");
            n.IBSCBS.valores.ValorCbs = dec("9.25");
        }
        auto w = p->CriarEscritor(n);
        const QString ini = w->GerarIni();
        vx::test::writeArtifact(u"nfse/tecnos"_s, comValores ? u"com-ibscbs.ini"_s : u"sem-ibscbs.ini"_s, ini.toUtf8());
        EXPECT_EQ(ini.contains(u"[IBSCBSValores]"_s), comValores) << ini.toStdString();
        // No blank line may stand between the sections.
        EXPECT_FALSE(ini.contains(u"\r\n\r\n"_s));
        TNFSe lida;
        auto r = p->CriarLeitor(lida);
        r->Arquivo = ini;
        ASSERT_TRUE(r->LerIni());
        EXPECT_EQ(lida.IBSCBS.valores, n.IBSCBS.valores);
        EXPECT_EQ(lida.Servico.Valores.ValorServicos, n.Servico.Valores.ValorServicos);
    }
}

TEST(EscritorTecnos, TheWorkSiteAndServiceSectionsReadBackThroughTheIniForm)
{
    // `comObra` says whether the ConstrucaoCivil section is expected. A street alone does not
    // bring it out, whereas the place of the work alone does.
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> preparar;
        bool comObra;
    } casos[] = {
        {"sem obra, só o endereço dela", [](TNFSe &n) { n.ConstrucaoCivil.Endereco.Endereco = u"Rua da Obra"_s; }, false},
        {"obra e serviço completos",
         [](TNFSe &n) {
             obraCompleta(n);
             TDadosServico &s = n.Servico;
             s.ResponsavelRetencao = TnfseResponsavelRetencao::rtIntermediario;
             s.ItemListaServico = u"14.01"_s;
             s.xItemListaServico = u"Manutenção"_s;
             s.CodigoCnae = u"4321500"_s;
             s.CodigoTributacaoMunicipio = u"140101"_s;
             s.xCodigoTributacaoMunicipio = u"Conserto"_s;
             // A line break would normally end an INI value, so this text checks that the writer
             // and the reader agree on how to carry one.
             s.Discriminacao = u"Linha 1\r\nLinha 2"_s;
             s.CodigoPais = 1058;
             s.ExigibilidadeISS = TnfseExigibilidadeISS::exiNaoIncidencia;
             s.MunicipioIncidencia = 2507507;
             s.xMunicipioIncidencia = u"João Pessoa"_s;
             s.NumeroProcesso = u"PR-12"_s;
             s.xPed = u"PED-7"_s;
             s.nItemPed = u"3"_s;
             s.CodigoNBS = u"115022000"_s;
             s.CodigoServicoNacional = u"140101"_s;
         },
         true},
        {"só o local da obra", [](TNFSe &n) { n.ConstrucaoCivil.LocalConstrucao = u"Lote 9"_s; }, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        TVIVoNFSeProviderTecnos201 *p = c.provedor();
        ASSERT_NE(p, nullptr);
        TNFSe &n = c.nota(u"15"_s);
        k.preparar(n);
        auto w = p->CriarEscritor(n);
        const QString ini = w->GerarIni();
        // The case names hold accents here, hence fromUtf8.
        vx::test::writeArtifact(u"nfse/tecnos"_s, QString::fromUtf8(k.nome).replace(u' ', u'-') + u".ini"_s, ini.toUtf8());
        EXPECT_EQ(ini.contains(u"[ConstrucaoCivil]"_s), k.comObra) << ini.toStdString();
        EXPECT_FALSE(ini.contains(u"\r\n\r\n"_s));
        // The system's own order: the work site right before the service.
        const vx::IniFile forma = vx::IniFile::fromText(ini);
        const QStringList secoes = forma.sections();
        ASSERT_TRUE(secoes.contains(u"Servico"_s));
        if (k.comObra) {
            // indexOf() gives -1 for a missing section, and -1 + 1 would match a service section
            // in first place. The presence checks above rule that out.
            EXPECT_EQ(secoes.indexOf(u"ConstrucaoCivil"_s) + 1, secoes.indexOf(u"Servico"_s));
        }
        // Compares names and order together. The same 17 keys are expected in all three cases,
        // even where `preparar` sets none of them, while the XML form leaves xPed and nItemPed out
        // when they are empty.
        EXPECT_EQ(forma.keys(u"Servico"_s),
                  (QStringList{u"ResponsavelRetencao"_s, u"ItemListaServico"_s, u"xItemListaServico"_s, u"CodigoCnae"_s,
                               u"CodigoTributacaoMunicipio"_s, u"xCodigoTributacaoMunicipio"_s, u"Discriminacao"_s,
                               u"CodigoMunicipio"_s, u"CodigoPais"_s, u"ExigibilidadeISS"_s, u"MunicipioIncidencia"_s,
                               u"xMunicipioIncidencia"_s, u"NumeroProcesso"_s, u"xPed"_s, u"nItemPed"_s, u"CodigoNBS"_s,
                               u"CodigoServicoNacional"_s}));

        TNFSe lida;
        auto r = p->CriarLeitor(lida);
        r->Arquivo = ini;
        ASSERT_TRUE(r->LerIni());
        const TDadosConstrucaoCivil &a = n.ConstrucaoCivil, &b = lida.ConstrucaoCivil;
        if (k.comObra) {
            EXPECT_EQ(b.LocalConstrucao, a.LocalConstrucao);
            EXPECT_EQ(b.CodigoObra, a.CodigoObra);
            EXPECT_EQ(b.Art, a.Art);
            EXPECT_EQ(b.ReformaCivil, a.ReformaCivil);
            EXPECT_EQ(b.Cib, a.Cib);
            EXPECT_EQ(b.Endereco.UF, a.Endereco.UF);
            EXPECT_EQ(b.Endereco.CodigoMunicipio, a.Endereco.CodigoMunicipio);
            EXPECT_EQ(b.Endereco.Endereco, a.Endereco.Endereco);
            EXPECT_EQ(b.Endereco.Numero, a.Endereco.Numero);
            EXPECT_EQ(b.Endereco.Bairro, a.Endereco.Bairro);
            EXPECT_EQ(b.Endereco.CEP, a.Endereco.CEP);
            EXPECT_EQ(b.Endereco.Complemento, a.Endereco.Complemento);
        } else {
            // The street was set in the note but is lost on the way, since without the section
            // there is nowhere to write it.
            EXPECT_EQ(b.Endereco.Endereco, QString());
        }
        const TDadosServico &s = n.Servico, &l = lida.Servico;
        EXPECT_EQ(l.ResponsavelRetencao, s.ResponsavelRetencao);
        // The leading zero dropped in the XML survives here: "01.05" has to come back as "01.05".
        EXPECT_EQ(l.ItemListaServico, s.ItemListaServico);
        EXPECT_EQ(l.xItemListaServico, s.xItemListaServico);
        EXPECT_EQ(l.CodigoCnae, s.CodigoCnae);
        EXPECT_EQ(l.CodigoTributacaoMunicipio, s.CodigoTributacaoMunicipio);
        EXPECT_EQ(l.xCodigoTributacaoMunicipio, s.xCodigoTributacaoMunicipio);
        EXPECT_EQ(l.Discriminacao, s.Discriminacao);
        EXPECT_EQ(l.CodigoMunicipio, s.CodigoMunicipio);
        EXPECT_EQ(l.CodigoPais, s.CodigoPais);
        EXPECT_EQ(l.ExigibilidadeISS, s.ExigibilidadeISS);
        EXPECT_EQ(l.MunicipioIncidencia, s.MunicipioIncidencia);
        EXPECT_EQ(l.xMunicipioIncidencia, s.xMunicipioIncidencia);
        EXPECT_EQ(l.NumeroProcesso, s.NumeroProcesso);
        EXPECT_EQ(l.xPed, s.xPed);
        EXPECT_EQ(l.nItemPed, s.nItemPed);
        EXPECT_EQ(l.CodigoNBS, s.CodigoNBS);
        EXPECT_EQ(l.CodigoServicoNacional, s.CodigoServicoNacional);
    }
}
