// Giap and Intertec: the "notaFiscal" field table, the reply's messages as
// attributes or children, and every operation by plain POST against a
// stand-in city on 127.0.0.1 from tests/fiscal/nfse/providers/data/giap/<case>/.
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/Giap/ProvedorGiap.h"
#include "tests/fiscal/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/fiscal/nfse/providers/OperacoesDoCaso.h"
#include "tests/support/GoldenFolder.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Expected in two request headers, and searched for in the saved files at the end of the folder
// cases.
const QString kChave = u"chave-giap-9f3"_s;

struct Cidade : teste::CidadePropria
{
    explicit Cidade(const QString &provedor = u"Giap"_s, const QString &params = {}, TVersaoNFSe versao = TVersaoNFSe::ve100)
        : CidadePropria(
              [&](const QString &base) {
                  QString c = u"[9990011]\nNome=Cidade Giap\nUF=SP\nProvedor=%1\n"_s.arg(provedor);
                  // Version 1.00 is left out of the section, so the default city also covers a row
                  // without a Versao line.
                  if (versao != TVersaoNFSe::ve100)
                      c += u"Versao="_s + VersaoNFSeToStr(versao) + u"\n"_s;
                  if (!params.isEmpty())
                      c += u"Params="_s + params + u"\n"_s;
                  // Pro and Hom get the same address for each service: CancelarNFSe with base B
                  // gives ProCancelarNFSe=B/cancela and HomCancelarNFSe=B/cancela.
                  for (auto [s, p] : {std::pair{u"Recepcionar"_s, u"nfe"_s}, {u"ConsultarNFSeRps"_s, u"consulta"_s},
                                      {u"CancelarNFSe"_s, u"cancela"_s}})
                      c += u"Pro%1=%2/%3\nHom%1=%2/%3\n"_s.arg(s, base, p);
                  return c;
              },
              9990011, false)
    {
        nfse.Configuracoes().Geral().Versao = versao;
        nfse.Configuracoes().Geral().Emitente.InscMun = u"12.345-6"_s;
        nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(kChave);
    }
    // Adds a note to the city's collection and returns it for further changes. Competencia,
    // ValorIss and the customer's city code are left unset, and the round trip checks what the
    // reader gives for them.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"1"_s;
        n.DataEmissaoRps = n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"123456"_s;
        // The cedilha is there to be lost: the round trip expects Rua do Servico.
        n.Servico.Endereco.Endereco = u"Rua do Serviço"_s;
        n.Servico.Endereco.Numero = u"5"_s;
        n.Servico.Endereco.Bairro = u"Centro"_s;
        n.Servico.Endereco.xMunicipio = u"Sorocaba"_s;
        n.Servico.Endereco.UF = u"SP"_s;
        n.Servico.Endereco.CEP = u"18000000"_s;
        n.Servico.Endereco.xPais = u"Brasil"_s;
        n.Tomador.RazaoSocial = u"Cliente & Filhos"_s;
        // Eleven digits behind the punctuation. The writer must strip the dots and hyphen and
        // class the document as F.
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"111.222.333-44"_s;
        n.Tomador.Endereco.Endereco = u"Rua B"_s;
        n.Tomador.Endereco.Numero = u"9"_s;
        n.Tomador.Endereco.Bairro = u"Vila"_s;
        n.Tomador.Endereco.xMunicipio = u"Sorocaba"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.CEP = u"18000001"_s;
        n.Tomador.Endereco.xPais = u"Brasil"_s;
        n.Tomador.Contato.Email = u"a@b.com"_s;
        n.Servico.ItemListaServico = u"07.02"_s;
        n.Servico.Discriminacao = u"Obra civil"_s;
        n.Servico.Valores.Aliquota = *Decimal::parse(u"5");
        n.Servico.Valores.ValorServicos = *Decimal::parse(u"300");
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
        n.OutrasInformacoes = u"Obs"_s;
        return n;
    }
};

// Runs the operation named in the case and returns its response. The table ties each name to a
// callable; emitir numbers its notes from 61 and sends them as batch 3. The response is read by
// reference, so callers keep c alive while they use it.
const TNFSeWebserviceResponse &executar(Cidade &c, const vx::IniFile &caso)
{
    using vx::test::ValoresDoCaso;
    return vx::test::ExecutarOperacaoDoCaso<Cidade>(
        c, caso,
        {vx::test::EmitirNotasDoCaso<Cidade>(u"emitir", 61, u"3"_s, TmodoEnvio::meLoteAssincrono),
         {u"consultar-rps", vx::test::ConsultarRpsComCodigoDoCaso<Cidade>},
         {u"cancelar", [](Cidade &c, const ValoresDoCaso &v) -> const TNFSeWebserviceResponse & {
              // Number and code are copied from the case without a check here, so that the cases
              // lacking one of them reach the library's own validation.
              TInfCancelamento p;
              p.NumeroNFSe = v(u"Numero");
              p.CodCancelamento = v(u"Codigo");
              return vx::test::CancelarComPedido(c, p);
          }}});
}

const QString kRaiz = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/giap"_s;

class CasosGiap : public ::testing::TestWithParam<QString>
{};

} // namespace

TEST(ProvedorGiap, TheRowsPickGiapAndIntertec)
{
    {
        // The default city has no Versao line and must still get the 1.00 provider, by exact type.
        Cidade c;
        auto *p = c.nfse.Provider();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(typeid(*p), typeid(TVIVoNFSeProviderGiap));
        EXPECT_EQ(p->SituacaoTributariaDescricao(TnfseSituacaoTributaria::stRetencao), u"1 - Sim"_s);
        EXPECT_EQ(p->SituacaoTributariaDescricao(TnfseSituacaoTributaria::stNormal), u"0 - Não"_s);
        // Starts as true so that the false expected below can only come from the call. An unknown
        // code gives stNormal along with that false, so the value alone does not tell a caller
        // that the text was bad.
        bool ok = true;
        EXPECT_EQ(p->StrToSituacaoTributaria(ok, u"x"), TnfseSituacaoTributaria::stNormal);
        EXPECT_FALSE(ok);
    }
    Cidade intertec(u"Intertec"_s);
    EXPECT_NE(dynamic_cast<TVIVoNFSeProviderIntertec *>(intertec.nfse.Provider()), nullptr);
    // Giap has the 1.00 and 1.01 layouts only: another version has no provider.
    try {
        // Construction sits inside the try as well, so the refusal is caught whether it comes from
        // loading the city or from asking for its provider. ADD_FAILURE is reached only when
        // nothing was thrown.
        Cidade outra(u"Giap"_s, {}, TVersaoNFSe::ve203);
        outra.nfse.Provider();
        ADD_FAILURE() << "a Giap city of version 2.03 got a provider";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"não tem provedor para a versão 2.03"_s)) << e.what();
    }
    // Version 1.01 is accepted, unlike 2.03 above, but must lead to a class that is not derived
    // from this one.
    Cidade v101(u"Giap"_s, {}, TVersaoNFSe::ve101);
    EXPECT_EQ(dynamic_cast<TVIVoNFSeProviderGiap *>(v101.nfse.Provider()), nullptr) << "1.01 is not this layout";
}

// Writes a note, reads it back into an empty one and compares them. Several fields do not return
// as they went in: accents and punctuation are dropped, and some values are worked out from
// others.
TEST(ProvedorGiap, TheNoteRoundTripsThroughItsFieldTable)
{
    Cidade c;
    TNFSe &n = c.nota(u"A-12"_s);
    // Replaces the number passed to nota, so the note is written and read back as RPS 12.
    n.IdentificacaoRps.Numero = u"12"_s;
    // Having a number is what makes the reader take the document for an issued note rather than an
    // RPS.
    n.Numero = u"7788"_s;
    n.CodigoVerificacao = u"XYZ"_s;
    n.NumeroLote = u"3"_s;
    n.Servico.CodigoCnae = u"4120-4/00"_s;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.Valores.ValorPis = *Decimal::parse(u"1.95");
    // The deduction feeds the net value below: 300 less 10 is 290. The 1.95 of PIS is set too, yet
    // it is not taken off that figure.
    n.Servico.Valores.ValorDeducoes = *Decimal::parse(u"10");
    n.Tomador.IdentificacaoTomador.InscricaoEstadual = u"123.456"_s;
    QString xml, alertas, tratado;
    ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
    vx::test::writeArtifact(u"nfse/giap"_s, u"nota-ida-e-volta.xml"_s, xml.toUtf8());
    EXPECT_EQ(teste::Xmllint(xml.toUtf8()), QString()) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<codigo>702</codigo>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<aliquota>5.00</aliquota>"_s));
    EXPECT_TRUE(xml.contains(u"<tipoDoc>F</tipoDoc>"_s));
    // The hyphen and slash of 4120-4/00 go, leaving seven digits.
    EXPECT_TRUE(xml.contains(u"<cnae>4120400</cnae>"_s)) << xml.toStdString();
    TNFSe lido;
    // Starts as the wrong type, so the check below proves that LerXML changed it.
    TtpXML tipo = TtpXML::txmlRPS;
    ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, lido, tipo, tratado));
    EXPECT_EQ(tipo, TtpXML::txmlNFSe) << "numbered by the system";
    EXPECT_EQ(lido.IdentificacaoRps.Numero, u"12"_s);
    EXPECT_EQ(lido.Numero, u"7788"_s);
    // The reader uses the note's number as the identifier too.
    EXPECT_EQ(lido.InfID.ID, u"7788"_s);
    EXPECT_EQ(lido.CodigoVerificacao, u"XYZ"_s);
    EXPECT_EQ(lido.NumeroLote, u"3"_s);
    EXPECT_EQ(lido.DataEmissao.date(), QDate(2026, 12, 30));
    // nota never sets Competencia; the reader is expected to fill it with the issue date.
    EXPECT_EQ(lido.Competencia.date(), QDate(2026, 12, 30));
    EXPECT_EQ(lido.Prestador.IdentificacaoPrestador.InscricaoMunicipal, u"123456"_s);
    EXPECT_EQ(lido.Servico.Endereco.Endereco, u"Rua do Servico"_s);
    EXPECT_EQ(lido.Servico.Endereco.xPais, u"Brasil"_s);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, u"11122233344"_s);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoEstadual, u"123456"_s);
    // No city code was given to the customer, and it comes back as the text 0, not as an empty
    // string.
    EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, u"0"_s);
    EXPECT_EQ(lido.Tomador.RazaoSocial, n.Tomador.RazaoSocial);
    EXPECT_EQ(lido.Servico.ItemListaServico, u"702"_s);
    EXPECT_EQ(lido.Servico.Discriminacao, n.Servico.Discriminacao);
    EXPECT_EQ(lido.OutrasInformacoes, n.OutrasInformacoes);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_EQ(lido.Servico.Valores.Aliquota, *Decimal::parse(u"5"));
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, *Decimal::parse(u"300"));
    // The note was written without a ValorIss: 5 percent of 300 gives the 15 expected here.
    EXPECT_EQ(lido.Servico.Valores.ValorIss, *Decimal::parse(u"15"));
    EXPECT_EQ(lido.Servico.Valores.ValorLiquidoNfse, *Decimal::parse(u"290"));
    // PIS is the one federal amount on this note, so the total equals its 1.95.
    EXPECT_EQ(lido.Servico.Valores.RetencoesFederais, *Decimal::parse(u"1.95"));
}

// Each row changes one thing in the standard note or the city's Params and checks fragments of the
// XML. The document type is F for the 11 digits of a CPF and J for the 14 of a CNPJ, and also J
// when there is no document. Aliquota4Casas widens the rate from 5.00 to 5.0000.
TEST(ProvedorGiap, TheWriterFollowsTheLayoutsRules)
{
    struct Caso
    {
        const char *nome;
        QString params;
        std::function<void(TNFSe &)> mudar;
        // The unwanted tags are given without their closing bracket, as in <cnae, so an empty or
        // self-closed element is caught as well as a filled one.
        QStringList contem, naoContem;
        QString id;
    } casos[] = {
        {"CPF com pontuação", {}, [](TNFSe &) {}, {u"<tipoDoc>F</tipoDoc>"_s, u"<documento>11122233344</documento>"_s},
         {u"<cnae"_s, u"<ie"_s, u"<loteRps"_s, u"<numeroNota"_s, u"<codigoVerificacao"_s, u"<link"_s, u"<complemento"_s}, u"611"_s},
        {"CNPJ", {}, [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj = u"11222333000181"_s; }, {u"<tipoDoc>J</tipoDoc>"_s}, {}, {}},
        {"sem documento", {}, [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, {u"<tipoDoc>J</tipoDoc>"_s}, {}, {}},
        {"alíquota com quatro casas", u"Aliquota4Casas"_s, [](TNFSe &) {}, {u"<aliquota>5.0000</aliquota>"_s}, {}, {}},
        {"RPS com letras e série", {}, [](TNFSe &n) { n.IdentificacaoRps.Numero = u"12"_s; }, {}, {}, u"121"_s},
        {"retenção sem código", {}, [](TNFSe &n) { n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal; },
         {u"<issRetido>0</issRetido>"_s}, {}, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new city for each row, so that neither Params nor notes carry over from the one
        // before.
        Cidade c(u"Giap"_s, k.params);
        TNFSe &n = c.nota(u"61"_s);
        k.mudar(n);
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n, xml, alertas));
        vx::test::ConferirTrechosDaMensagem(xml, k.contem, k.naoContem);
    }
}

// The same message must read alike in both forms: E1 with its text, the numeric entity decoded to
// an accented letter. A reply without a status counts as a failure, whereas status 200 succeeds
// and its messages are not reported as errors. A body that is not XML becomes an error with an
// empty code and the body as its text.
TEST(ProvedorGiap, ReplyMessagesReadTheSameAsAttributesOrChildren)
{
    struct Caso
    {
        const char *nome;
        QByteArray resposta;
        QString erros; // "code:message;..."
        bool sucesso;
    } casos[] = {
        {"atributos", "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E1\" message=\"Chave inv&#225;lida\"/>"
                      "</notaFiscal></nfeResposta>",
         u"E1:Chave inválida"_s, false},
        {"filhos", "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages><code>E1</code><message>Chave inv&#225;lida"
                   "</message></messages></notaFiscal></nfeResposta>",
         u"E1:Chave inválida"_s, false},
        {"sem status", "<nfeResposta><notaFiscal><messages><code>E2</code><message>Falhou</message></messages></notaFiscal></nfeResposta>",
         u"E2:Falhou"_s, false},
        {"status 200 com mensagens",
         "<nfeResposta><notaFiscal><statusEmissao>200</statusEmissao><messages><code>I1</code><message>Aviso</message></messages>"
         "</notaFiscal><NumeroLote>9</NumeroLote></nfeResposta>",
         {}, true},
        {"texto puro", "Unauthorized", u":Unauthorized"_s, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        c.resposta = vx::test::StandInResponse::bytes("application/xml", k.resposta);
        // A number and a code are both given, since without either the operation stops before
        // sending and the reply under test would not be read.
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=9\nCodigo=2\n"_s));
        ASSERT_EQ(c.quantos(), 1);
        QStringList erros;
        for (const auto &e : r.Erros)
            erros << e.Codigo + u":"_s + e.Descricao;
        EXPECT_EQ(erros.join(u';'), k.erros);
        EXPECT_EQ(r.Sucesso, k.sucesso);
    }
}

// Input is checked before the wire is touched. A cancellation with neither number nor code gives
// the single X109, not one error for each missing value; with a code but no number it gives X108.
TEST(ProvedorGiap, BadInputStopsBeforeAnythingIsSent)
{
    struct Caso
    {
        const char *nome;
        QString ini;
        QStringList codigos;
    } casos[] = {
        {"consulta sem código", u"Operacao=consultar-rps\nNumeroRps=61\n"_s, {u"X117"_s}},
        {"cancelamento sem nada", u"Operacao=cancelar\n"_s, {u"X109"_s}},
        {"cancelamento sem número", u"Operacao=cancelar\nCodigo=2\n"_s, {u"X108"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + k.ini));
        EXPECT_EQ(teste::CodigosDe(r), k.codigos);
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(c.quantos(), 0);
    }
}

// Issuing is tried against replies that carry no usable note. An empty 200 gives X201 and a
// well-formed reply without notaFiscal gives X203, even though its status is 200; HTTP errors, a
// dropped connection and broken XML share X999.
TEST(ProvedorGiap, ReplyFaultsNeverReadAsSuccess)
{
    const vx::test::FalhaComCodigo casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, ""), u"X201"_s},
        {"HTTP 401", vx::test::StandInResponse::text(401, "Unauthorized"), u"X999"_s},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error"), u"X999"_s},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}, u"X999"_s},
        {"sem nota", vx::test::StandInResponse::bytes("application/xml", "<nfeResposta><statusEmissao>200</statusEmissao></nfeResposta>"), u"X203"_s},
        {"XML quebrado", vx::test::StandInResponse::bytes("application/xml", "<nfeResposta><notaFiscal>"), u"X999"_s},
    };
    for (const vx::test::FalhaComCodigo &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        c.resposta = k.resposta;
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\n"_s));
        teste::EsperarFalhaDaResposta(r, k.codigo, c.quantos());
    }
}

// Runs one folder from start to finish: the response fields, the notes, the headers and body sent,
// and last the files left on disk.
TEST_P(CasosGiap, RunsAgainstTheStandIn)
{
    const QString pasta = kRaiz + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    const QString esperado = u"Esperado"_s;
    Cidade c;
    // Saving has to be on before the operation runs, or the search for the key at the end would
    // have no files to look through.
    c.nfse.Configuracoes().Geral().Salvar = true;
    c.resposta = vx::test::StandInResponse::bytes("application/xml", vx::test::readFile(pasta + u"/resposta.xml"_s).trimmed());
    const TNFSeWebserviceResponse &r = executar(c, caso);
    vx::test::ConferirSucessoEErros(r, caso);
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroRps"_s, r.NumeroRps}, {u"NumeroNota"_s, r.NumeroNota},
                                           {u"CodigoVerificacao"_s, r.CodigoVerificacao}, {u"Situacao"_s, r.Situacao},
                                           {u"DescSituacao"_s, r.DescSituacao}, {u"Link"_s, r.Link}, {u"NumeroLote"_s, r.NumeroLote}});
    // Compared only when the case lists them, as RPS:note pairs joined by commas; RPS 61 with note
    // 7001 reads 61:7001.
    if (caso.contains(esperado, u"Resumos"_s)) {
        QStringList l;
        for (const auto &s : r.Resumos)
            l << s.NumeroRps + u":"_s + s.NumeroNota;
        EXPECT_EQ(l.join(u','), caso.value(esperado, u"Resumos"_s));
    }
    vx::test::ConferirNotasDoCaso(caso, c.nfse, vx::test::RpsNotaETomador);
    // An assertion and not an expectation, because first() on the next line needs a request to be
    // there.
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(QString::fromUtf8(pedido.path), caso.value(esperado, u"Caminho"_s));
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("application/xml"));
    // The key travels twice: here after the registration as typed and a hyphen, and alone in
    // postman-token below.
    EXPECT_EQ(pedido.header("Authorization"), QByteArray("12.345-6-") + kChave.toUtf8());
    EXPECT_EQ(pedido.header("postman-token"), kChave.toUtf8());
    EXPECT_EQ(teste::Xmllint(pedido.body), QString());
    vx::test::writeArtifact(u"nfse/giap"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    // The body is compared exactly as sent, with nothing blanked out; the added newline matches
    // the end of the golden file.
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, pedido.body + "\n");
    // The key opens the account: no saved file holds it.
    QDirIterator it(c.salvos.path(), QDir::Files, QDirIterator::Subdirectories);
    // Subfolders are searched too. next() moves on and yields the path to read, and filePath()
    // then names that same file in the failure message.
    while (it.hasNext())
        EXPECT_FALSE(vx::test::readFile(it.next()).contains(kChave.toUtf8())) << it.filePath().toStdString();
}

// The cases come from the folders found under kRaiz, so a new folder adds a test without a change
// here.
INSTANTIATE_TEST_SUITE_P(Giap, CasosGiap, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaiz)), vx::test::NomeDoTesteDoCaso());
