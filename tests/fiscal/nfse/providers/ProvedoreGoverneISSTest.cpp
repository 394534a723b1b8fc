// eGoverneISS: the RPS field table both ways, the phone and country rules,
// the batch code from the alert, the checks before anything is sent, the
// reply faults (a SOAP fault with HTTP 200 included), and the case folders
// of tests/fiscal/nfse/providers/data/egoverneiss/.
#include "fiscal/nfse/providers/eGoverneISS/ProvedoreGoverneISS.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/support/GoldenFolder.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::TextoDoElemento;

namespace {

// VX_NFSE_PROVIDERS_DATA has to expand to a string literal, because QStringLiteral takes nothing
// else. The case list and the case test both build on this path, so they look at the same folders.
const QString kRaizEGov = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/egoverneiss"_s;
// The tests search requests, response copies and saved files for this exact text, so it has to be
// distinctive enough not to turn up there by chance.
const QString kChaveEGov = u"0a1b2c3d-chave-egoverne-0001"_s;

// t must be a number that parse accepts, since the result is dereferenced at once. It takes a bare
// u"..." literal, without the _s suffix.
Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

struct CidadeEGov : vx::test::CidadeDoSistema
{
    CidadeEGov()
        : CidadeDoSistema(u"eGoverneISS"_s, 9990007,
                          {u"Recepcionar"_s, u"GerarNFSe"_s, u"ConsultarLote"_s, u"ConsultarNFSeRps"_s, u"CancelarNFSe"_s},
                          u"/NotaFiscalEletronicaServico.svc"_s)
    {
        // Tests of the missing key clear it again after construction, so every other check still
        // passes and the key is the only thing wrong.
        nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(kChaveEGov);
        nfse.Configuracoes().Geral().Emitente.DadosEmitente.Email = u"fiscal@loja.com.br"_s;
    }
    // Adds one more note to the component on each call and returns it in place, so a test changes
    // the stored note itself by editing the reference.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A"_s;
        n.DataEmissaoRps = n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
        n.Servico.ItemListaServico = u"1401"_s;
        n.Servico.Valores.Aliquota = dec(u"2.5");
        n.Servico.Valores.ValorServicos = dec(u"100");
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        // The & and < > here and the & in the street mean that even a plain note comes out as
        // well-formed XML only if the writer escapes its text.
        n.Tomador.RazaoSocial = u"Cliente & Filhos <Ltda>"_s;
        n.Tomador.Endereco.Endereco = u"Rua A & B"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.Bairro = u"Centro"_s;
        n.Tomador.Endereco.CEP = u"78000-100"_s;
        n.Tomador.Endereco.xMunicipio = u"Cuiabá"_s;
        n.Tomador.Endereco.UF = u"MT"_s;
        n.Tomador.Endereco.xPais = u"BRASIL"_s;
        // Ten digits once the punctuation is gone, which the writer splits into DDD 65 and
        // Telefone 33221100.
        n.Tomador.Contato.Telefone = u"(65) 3322-1100"_s;
        return n;
    }
    QString rps(const TNFSe &n)
    {
        QString xml, a;
        // A failed expectation does not stop the test, so the caller still gets whatever XML was
        // produced and can print it. The alerts in a are dropped.
        EXPECT_TRUE(nfse.Provider()->GerarXml(n, xml, a));
        return xml;
    }
};

// Turns the [Caso] section into one call on the component and returns the response object of that
// operation. The reference points into c: it must not outlive c, and a later call of the same
// operation works on the same object.
const TNFSeWebserviceResponse &executar(CidadeEGov &c, const vx::IniFile &caso)
{
    // A key that is absent reads as empty. The bad-input rows use this to call an operation
    // without its number.
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    const QString op = v(u"Operacao");
    auto &ws = c.nfse.WebService();
    if (op == u"emitir"_s || op == u"emitir-unitario"_s) {
        // Without Notas one note is sent; Notas=3 gives notes numbered 1, 2 and 3.
        const int notas = v(u"Notas").isEmpty() ? 1 : v(u"Notas").toInt();
        for (int i = 0; i < notas; ++i)
            c.nota(QString::number(i + 1));
        // Only the first note gets the other phone, so a case with Telefone needs at least one
        // note.
        if (!v(u"Telefone").isEmpty())
            c.nfse.NotasFiscais().Items(0).NFSe().Tomador.Contato.Telefone = v(u"Telefone");
        // 5 is the batch number of the caller. When the reply's alert carries a code, NumeroLote
        // shows that code instead.
        c.nfse.Emitir(u"5"_s, op == u"emitir"_s ? TmodoEnvio::meLoteAssincrono : TmodoEnvio::meUnitario, false);
        return ws.Emite;
    }
    if (op == u"consultar-lote"_s) {
        c.nfse.ConsultarLoteRps(v(u"Protocolo"), v(u"Lote"));
        return ws.ConsultaLoteRps;
    }
    if (op == u"consultar-rps"_s) {
        c.nfse.ConsultarNFSeporRps(v(u"NumeroRps"), v(u"SerieRps"), {});
        return ws.ConsultaNFSeporRps;
    }
    if (op == u"cancelar"_s) {
        TInfCancelamento p;
        p.NumeroNFSe = v(u"Numero");
        c.nfse.CancelarNFSe(p);
        return ws.CancelaNFSe;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a reference still
    // has to be returned; Emite merely fills that place.
    ADD_FAILURE() << "operação desconhecida: " << op.toStdString();
    return ws.Emite;
}

// The parameter is the name of a case folder below kRaizEGov.
class CasosEGov : public ::testing::TestWithParam<QString>
{};

} // namespace

TEST(ProvedoreGoverneISS, PhoneCountryAndBatchCodeRules)
{
    // Each row holds the phone as typed, the expected area part and the expected number. The
    // number is the last eight digits; what stands before them is kept as the area part only with
    // 10 or 11 digits in all. So 065998765432, with 12, leaves it empty, and 998765432, with 9,
    // loses its leading 9.
    const std::tuple<QString, QString, QString> telefones[] = {
        {u"(065) 3322-1100"_s, u"065"_s, u"33221100"_s}, // 11 digits
        {u"65998765432"_s, u"659"_s, u"98765432"_s},    // 11 digits too: the rule counts, it does not guess
        {u"(065) 99876-5432"_s, u""_s, u"98765432"_s},  // 12 digits
        {u"(65) 3322-1100"_s, u"65"_s, u"33221100"_s},    // 10 digits
        {u"99876-5432"_s, u""_s, u"98765432"_s},          // 9 digits
        {u""_s, u""_s, u""_s},
    };
    for (const auto &[t, ddd, numero] : telefones) {
        const auto [d, n] = TVIVoNFSeProvidereGoverneISS::DividirTelefone(t);
        EXPECT_EQ(d, ddd) << t.toStdString();
        EXPECT_EQ(n, numero) << t.toStdString();
    }
    // The name is compared as a whole, without regard to case or outer blanks: Brasilia is foreign
    // although it begins with Brasil. A blank country counts as home.
    const std::pair<QString, bool> paises[] = {
        {u""_s, false}, {u"  "_s, false}, {u"BRASIL"_s, false}, {u"Brasil"_s, false}, {u" brasil "_s, false},
        {u"ARGENTINA"_s, true}, {u"Brasilia"_s, true},
    };
    for (const auto &[p, e] : paises)
        EXPECT_EQ(TVIVoNFSeProvidereGoverneISS::Estrangeiro(p), e) << p.toStdString();
    // Digits from separate places in the text come out joined: 12 and 345 give 12345. In the last
    // text the digits are 992025777 and the expected code is 2025777, so the 99 is gone while the
    // year stays.
    EXPECT_EQ(TVIVoNFSeProvidereGoverneISS::CodigoDoLote(u"Lote recebido com sucesso. Código do lote: 98765"_s), u"98765"_s);
    EXPECT_EQ(TVIVoNFSeProvidereGoverneISS::CodigoDoLote(u"Lote 12, código 345"_s), u"12345"_s);
    EXPECT_EQ(TVIVoNFSeProvidereGoverneISS::CodigoDoLote(u"Lote 99 de 2025 recebido: 777"_s), u"2025777"_s);
}

TEST(ProvedoreGoverneISS, TheRpsRoundTripsThroughItsFieldTable)
{
    CidadeEGov c;
    TNFSe &n = c.nota(u"31"_s);
    // Holds all five characters that XML reserves. It goes into three fields, so a field written
    // without escaping, or escaped twice, shows up when it is read back.
    const QString marcado = u"A & B <c> \"d\" 'e'"_s;
    n.Tomador.RazaoSocial = marcado;
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Endereco.Complemento = u"Sala 2"_s;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = u"4455"_s;
    n.OutrasInformacoes = marcado;
    n.NfseSubstituida = u"88"_s;
    n.ConstrucaoCivil.CodigoObra = u"OB-1"_s;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.Valores.ValorPis = dec(u"0.65");
    n.Servico.Valores.ValorIr = dec(u"1.5");
    n.Servico.Valores.ValorDeducoes = dec(u"3");
    const QString xml = c.rps(n);
    // Written before the checks, so the XML is there to look at when one of them fails.
    vx::test::writeArtifact(u"nfse/egoverneiss"_s, u"rps-marcado.xml"_s, xml.toUtf8());
    EXPECT_EQ(vx::test::XmllintNoout(xml.toUtf8()), QString()) << xml.toStdString();
    // Matching the tags as one run also pins their order and prefixes: CPF comes first in Tomador,
    // with DDD right after it.
    EXPECT_TRUE(xml.contains(u"<eis1:Tomador><eis2:CPF>12345678909</eis2:CPF><eis2:DDD>65</eis2:DDD>"_s)) << xml.toStdString();
    // The access key is part of each RPS, not only of the envelope around it, which is why masking
    // has to cover the whole request body.
    EXPECT_TRUE(xml.contains(u"<eis1:ChaveAutenticacao>"_s + kChaveEGov + u"</eis1:ChaveAutenticacao>"_s));

    TNFSe lido;
    // Stops here if the XML cannot be read, since the comparisons below would then only describe
    // an unfilled note.
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
    EXPECT_EQ(lido.DataEmissaoRps.date(), n.DataEmissaoRps.date());
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.InscricaoMunicipal, n.Tomador.IdentificacaoTomador.InscricaoMunicipal);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Complemento, n.Tomador.Endereco.Complemento);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    EXPECT_EQ(lido.Tomador.Endereco.xMunicipio, n.Tomador.Endereco.xMunicipio);
    EXPECT_EQ(lido.Tomador.Endereco.xPais, u"BRASIL"_s);
    // CEP and phone are compared with literals because punctuation does not survive the trip:
    // 78000-100 returns as 78000100, and DDD 65 and Telefone 33221100 are put together as
    // 6533221100.
    EXPECT_EQ(lido.Tomador.Endereco.CEP, u"78000100"_s);
    EXPECT_EQ(lido.Tomador.Contato.Telefone, u"6533221100"_s);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.OutrasInformacoes, marcado);
    EXPECT_EQ(lido.NfseSubstituida, n.NfseSubstituida);
    EXPECT_EQ(lido.ConstrucaoCivil.CodigoObra, n.ConstrucaoCivil.CodigoObra);
    EXPECT_EQ(lido.OptanteSimplesNacional, n.OptanteSimplesNacional);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, n.Servico.Valores.IssRetido);
    EXPECT_EQ(lido.Servico.ItemListaServico, n.Servico.ItemListaServico);
    for (auto campo : {&TValores::Aliquota, &TValores::ValorServicos, &TValores::ValorPis, &TValores::ValorIr, &TValores::ValorDeducoes})
        EXPECT_EQ(lido.Servico.Valores.*campo, n.Servico.Valores.*campo);
    // n never sets this field. The expected value is the sum of ValorPis and ValorIr, 0.65 + 1.5 =
    // 2.15; the 3 in ValorDeducoes stays out of it.
    EXPECT_EQ(lido.Servico.Valores.RetencoesFederais, dec(u"2.15"));
}

TEST(ProvedoreGoverneISS, TheWriterFollowsItsRules)
{
    struct Caso
    {
        const char *nome;
        // Changes one thing in an otherwise complete note, so a difference in the output comes
        // from that change alone.
        std::function<void(TNFSe &)> ajustar;
        // Pairs of element name and text, where (ausente) is what TextoDoElemento gives for an
        // element that is not there. Some inputs take more with them than their own element:
        // without an RPS number DataRecibo goes as well, and without the taker's document the
        // whole Tomador block is left out, name and address included.
        QList<std::pair<QString, QString>> esperados;
    } casos[] = {
        {"celular de 11 dígitos", [](TNFSe &n) { n.Tomador.Contato.Telefone = u"065998765432"_s.mid(1); },
         {{u"DDD"_s, u"659"_s}, {u"Telefone"_s, u"98765432"_s}}},
        {"telefone de 9 dígitos", [](TNFSe &n) { n.Tomador.Contato.Telefone = u"998765432"_s; },
         {{u"DDD"_s, u"(ausente)"_s}, {u"Telefone"_s, u"98765432"_s}}},
        {"país em minúsculas", [](TNFSe &n) { n.Tomador.Endereco.xPais = u" brasil "_s; },
         {{u"SemIncidenciaISS"_s, u"false"_s}, {u"TomadorEstrangeiro"_s, u"false"_s}}},
        {"exterior", [](TNFSe &n) { n.Tomador.Endereco.xPais = u"ARGENTINA"_s; },
         {{u"SemIncidenciaISS"_s, u"true"_s}, {u"TomadorEstrangeiro"_s, u"true"_s}}},
        {"sem número do RPS", [](TNFSe &n) { n.IdentificacaoRps.Numero.clear(); },
         {{u"DataRecibo"_s, u"(ausente)"_s}, {u"NumeroRecibo"_s, u"(ausente)"_s}}},
        {"sem documento do tomador", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
         {{u"Tomador"_s, u"(ausente)"_s}}},
        {"CNPJ", [](TNFSe &n) { n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678000195"_s; },
         {{u"CNPJ"_s, u"12345678000195"_s}, {u"CPF"_s, u"(ausente)"_s}}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeEGov c;
        TNFSe &n = c.nota(u"3"_s);
        // The change has to come before rps, which writes the note as it stands at that moment.
        k.ajustar(n);
        const QString xml = c.rps(n);
        EXPECT_EQ(vx::test::XmllintNoout(xml.toUtf8()), QString());
        for (const auto &[e, t] : k.esperados)
            EXPECT_EQ(TextoDoElemento(xml, e), t) << e.toStdString() << " em " << xml.toStdString();
    }
}

TEST(ProvedoreGoverneISS, BadInputStopsBeforeAnythingIsSent)
{
    struct Caso
    {
        const char *nome;
        // ini is appended below a [Caso] header, and codigo is the refusal code that is expected.
        QString ini, codigo;
        // The default lets the rows that keep the key leave this value out.
        bool semChave = false;
    } casos[] = {
        {"lote sem chave", u"Operacao=emitir\n"_s, u"X124"_s, true},
        {"consulta de lote sem número", u"Operacao=consultar-lote\n"_s, u"X111"_s},
        {"consulta sem RPS", u"Operacao=consultar-rps\n"_s, u"X102"_s},
        {"cancelamento sem número", u"Operacao=cancelar\n"_s, u"X108"_s},
        {"cancelamento sem chave", u"Operacao=cancelar\nNumero=5\n"_s, u"X124"_s, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The city is new for each row and has sent nothing, so the batch query without a number
        // has no pending code to use in its place.
        CidadeEGov c;
        if (k.semChave)
            c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso({});
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + k.ini));
        vx::test::EsperarRecusaComCodigos(r, k.codigo, c.quantos());
    }
}

TEST(ProvedoreGoverneISS, ReplyFaultsNeverReadAsSuccess)
{
    const vx::test::FalhaDaResposta casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, "")},
        {"não é XML", vx::test::StandInResponse::text(200, "erro")},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error")},
        {"falha SOAP com 200",
         vx::test::StandInResponse::bytes(
             "text/xml", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                         "<faultcode>s:Client</faultcode><faultstring>Chave inválida</faultstring></s:Fault></s:Body></s:Envelope>")},
        {"envelope sem resultado",
         vx::test::StandInResponse::bytes("text/xml", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                                      "<OutraCoisa/></s:Body></s:Envelope>")},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}},
        {"sem resposta a tempo", vx::test::StandInResponse{.body = "<x/>", .delayMs = 30000}},
    };
    // Each operation gets the number it needs, so it passes the checks made before sending and the
    // failure can only come from the reply. The last list holds the codes that such a failure may
    // carry.
    vx::test::ConferirFalhasDaResposta<CidadeEGov>({u"Operacao=emitir\n"_s, u"Operacao=consultar-lote\nLote=5\n"_s,
                                                    u"Operacao=consultar-rps\nNumeroRps=1\n"_s, u"Operacao=cancelar\nNumero=5\n"_s},
                                                   casos, executar, {u"X999"_s, u"X201"_s});
}

TEST(ProvedoreGoverneISS, TheBatchQueryUsesTheCodeOfTheSendsAlert)
{
    CidadeEGov c;
    // resposta answers the first request, here the send; replies in seguintes answer the ones that
    // follow, in order.
    c.resposta = vx::test::StandInResponse::bytes(
        "text/xml", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><EmitirEmLoteResponse xmlns=\"http://tempuri.org/\">"
                    "<EmitirEmLoteResult><Erro>false</Erro><Mensagem>Lote recebido. Código do lote: 4471</Mensagem>"
                    "</EmitirEmLoteResult></EmitirEmLoteResponse></s:Body></s:Envelope>");
    // The link is escaped twice. Reading the XML turns &amp;amp; into &amp;, and a second pass is
    // needed to reach the plain & expected below.
    c.seguintes.append(vx::test::StandInResponse::bytes(
        "text/xml", "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ConsultarLoteResponse xmlns=\"http://tempuri.org/\">"
                    "<ConsultarLoteResult><Erro>false</Erro><NotasGeradas><NotaFiscalLoteGeradaDTO><Numero>900</Numero>"
                    "<Autenticador>AUT9</Autenticador><Link>https://x/n?a=1&amp;amp;b=2</Link></NotaFiscalLoteGeradaDTO>"
                    "</NotasGeradas></ConsultarLoteResult></ConsultarLoteResponse></s:Body></s:Envelope>"));
    executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\n"_s));
    ASSERT_TRUE(c.nfse.WebService().Emite.Sucesso) << vx::test::CodigosDe(c.nfse.WebService().Emite).join(u',').toStdString();
    // The code comes from the alert text, and not from the 5 that executar passes to Emitir.
    EXPECT_EQ(c.nfse.WebService().Emite.NumeroLote, u"4471"_s);
    // A batch number given by the caller gives way to the pending code.
    const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=consultar-lote\nLote=1\n"_s));
    // One send and one query. The assertion also protects the access to request 1 below.
    ASSERT_EQ(c.quantos(), 2);
    EXPECT_TRUE(c.pedidos.at(1).body.contains("<eis:CodigoLote>4471</eis:CodigoLote>")) << c.pedidos.at(1).body.toStdString();
    // r refers to the response object inside c, so it is read here, before the next batch query
    // works on the same object.
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.NumeroNota, u"900"_s);
    EXPECT_EQ(r.Link, u"https://x/n?a=1&b=2"_s);
    // The code was used once: the next query takes the caller's number.
    executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=consultar-lote\nLote=1\n"_s));
    ASSERT_EQ(c.quantos(), 3);
    EXPECT_TRUE(c.pedidos.at(2).body.contains("<eis:CodigoLote>1</eis:CodigoLote>"));
}

TEST(ProvedoreGoverneISS, SavedFilesKeepTheAccessKeyOut)
{
    CidadeEGov c;
    c.nfse.Configuracoes().Geral().Salvar = true;
    c.resposta = vx::test::StandInResponse::bytes("text/xml", "<x/>");
    const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=cancelar\nNumero=5\n"_s));
    ASSERT_EQ(c.quantos(), 1);
    // The key must be on the wire for this test to mean anything: if it were never sent, its
    // absence from the copies would prove nothing.
    EXPECT_TRUE(c.pedidos.first().body.contains(kChaveEGov.toUtf8()));
    EXPECT_FALSE(r.EnvelopeEnvio.contains(kChaveEGov));
    // The result must be above 0, so a run that saved no file at all does not pass as one that
    // kept the key out.
    EXPECT_GT(c.conferirSalvosSem({kChaveEGov.toUtf8()}), 0);
}

// Each case folder: caso.ini, resposta.xml (the city's envelope) and
// pedido.xml (the envelope on the wire, the key masked).
TEST_P(CasosEGov, RunsAgainstTheStandIn)
{
    const QString pasta = kRaizEGov + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    CidadeEGov c;
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8", vx::test::readFile(pasta + u"/resposta.xml"_s));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    const QString esperado = u"Esperado"_s;
    // Only the text 1 stands for success; any other value, or no value, expects a failure.
    EXPECT_EQ(r.Sucesso, caso.value(esperado, u"Sucesso"_s) == u"1"_s)
        << vx::test::CodigosDe(r).join(u',').toStdString() << (r.Erros.isEmpty() ? std::string() : r.Erros.first().Descricao.toStdString());
    // A case without Erros expects none, since an empty text converts to 0.
    EXPECT_EQ(r.Erros.size(), caso.value(esperado, u"Erros"_s).toInt());
    // The description is optional in a case. When the error list is empty it is skipped, and the
    // count above reports the difference.
    if (caso.contains(esperado, u"Descricao"_s) && !r.Erros.isEmpty())
        EXPECT_EQ(r.Erros.first().Descricao, caso.value(esperado, u"Descricao"_s));
    vx::test::ConferirValoresDoCaso(caso, {{u"NumeroLote"_s, r.NumeroLote}, {u"NumeroNota"_s, r.NumeroNota}, {u"Link"_s, r.Link},
                                           {u"CodigoVerificacao"_s, r.CodigoVerificacao}});
    // A case folder covers exactly one request, and first() below needs that one to exist.
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(pedido.path, "/NotaFiscalEletronicaServico.svc");
    // The quotes around the header value are removed before comparing. Operacao in [Esperado] is
    // the service's own method name, unlike Operacao in [Caso], which selects the branch of
    // executar.
    EXPECT_EQ(QString::fromUtf8(pedido.header("SOAPAction")).remove(u'"'),
              TVIVoNFSeProvidereGoverneISS::NameSpaceServico + u"INotaFiscalEletronicaServico/"_s + caso.value(esperado, u"Operacao"_s));
    EXPECT_EQ(vx::test::XmllintNoout(pedido.body), QString()) << pedido.body.toStdString();
    vx::test::writeArtifact(u"nfse/egoverneiss"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    // The body is copied so that the checks and the artifact above work on the real request, and
    // only the golden comparison sees the mask.
    QByteArray mascarado = pedido.body;
    mascarado.replace(kChaveEGov.toUtf8(), "********");
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, mascarado + "\n");
}

// Each folder becomes a test of its own, so a new case needs only a new folder and no change here.
INSTANTIATE_TEST_SUITE_P(EGoverneISS, CasosEGov, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaizEGov)),
                         vx::test::NomeDoTesteDoCaso());
