// CTAConsult: the note field table both ways, the person and taker rules,
// the header and the escaped arguments, the checks before anything is
// written or sent, the reply faults, and the case folders of
// tests/fiscal/nfse/providers/data/ctaconsult/.
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/providers/CTAConsult/ProvedorCTAConsult.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/support/GoldenFolder.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::TextoDoElemento;

namespace {

// Root of the case folders. GetParam() holds only a folder's name, so RunsAgainstTheStandIn joins
// it to this path to find the files of its case.
const QString kRaizCTAConsult = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/ctaconsult"_s;
// A text that turns up nowhere else in a request or a saved file, so a plain search for it is
// proof enough. It is pure ASCII, so its UTF-8 bytes are the ones to look for in a body.
const QString kToken = u"token-secreto-da-prefeitura"_s;

// The parse result is dereferenced unchecked, so pass only literals that are valid numbers.
Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

struct CidadeCTAConsult : vx::test::CidadeDoSistema
{
    // The base class has to set the city up first, because the token and the moment are stored in
    // the objects it configures. A constructor cannot use ASSERT, so a wrong provider class is
    // passed over here and shows in the tests that check provedor() against null.
    CidadeCTAConsult()
        : CidadeDoSistema(u"CTAConsult"_s, 9990006, {u"Recepcionar"_s, u"GerarNFSe"_s, u"CancelarNFSe"_s}, u"/nfse/ws"_s)
    {
        nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(kToken);
        // With a running clock the request could differ from pedido.xml on every run; the fixed
        // moment keeps the two comparable.
        if (auto *p = provedor())
            p->Momento = QDateTime(QDate(2026, 12, 30), QTime(9, 5, 7));
    }
    // Gives null when the city row led to another provider class, so check the result before using
    // it.
    TVIVoNFSeProviderCTAConsult *provedor() { return dynamic_cast<TVIVoNFSeProviderCTAConsult *>(nfse.Provider()); }
    // Adds a complete note to the component's own list and returns a reference into it, so what a
    // test changes afterwards is what Emitir sends. The amounts belong together: 2% of 100 gives
    // the ISS of 2. The single item is 3 x 33.33 = 99.99, a cent below the service value. The
    // ampersands, the angle brackets and the bar are there to exercise escaping and the line-break
    // marker.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(8, 0));
        n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11222333000181"_s;
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
        n.Prestador.RazaoSocial = u"Loja Centro"_s;
        n.Prestador.Endereco.Endereco = u"Av. Paulista"_s;
        n.Prestador.Endereco.Numero = u"1000"_s;
        n.Prestador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Prestador.Endereco.UF = u"SP"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        n.Tomador.RazaoSocial = u"Cliente & Filhos <Ltda>"_s;
        n.Tomador.Endereco.Endereco = u"Rua A & B"_s;
        n.Tomador.Endereco.Numero = u"10"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        // Given with its dot; the round trip below reads it back as 1401.
        n.Servico.ItemListaServico = u"14.01"_s;
        n.Servico.Discriminacao = u"Conserto|com troca de peça"_s;
        n.Servico.CodigoMunicipio = u"3550308"_s;
        n.Servico.UFPrestacao = u"SP"_s;
        n.Servico.Tributacao = TTributacao::ttTributavel;
        n.Servico.Valores.Aliquota = dec(u"2");
        n.Servico.Valores.ValorServicos = n.Servico.Valores.ValorLiquidoNfse = dec(u"100");
        n.Servico.Valores.ValorIss = dec(u"2");
        auto &i = n.Servico.ItemServico.New();
        i.Descricao = u"Conserto"_s;
        i.Quantidade = Decimal::fromInt(3);
        i.ValorUnitario = dec(u"33.33");
        i.ValorTotal = dec(u"99.99");
        return n;
    }
    // Runs the generator alone, with nothing sent. A failed generation is recorded, but the text
    // is still returned, so the caller's own checks can show what was produced. The warnings are
    // copied out only when the caller passes a pointer.
    QString rps(const TNFSe &n, QString *alertas = nullptr)
    {
        QString xml, a;
        EXPECT_TRUE(nfse.Provider()->GerarXml(n, xml, a));
        if (alertas)
            *alertas = a;
        return xml;
    }
};

// The text of an argument of the escaped request, read as a parser would.
QString argumento(const QByteArray &envelope, const QString &nome)
{
    // The argument is a whole XML document held as escaped text, and readElementText undoes that
    // one level, so the result can be parsed again. The name is matched without its prefix.
    // Malformed XML ends the loop just as the end of the document does, and the result is then
    // empty.
    QXmlStreamReader x(envelope);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == nome)
            return x.readElementText();
    return {};
}

// Turns the [Caso] section into one call of the component. The response returned belongs to the
// web service object inside c, so c must outlive the reference. Keys left out give empty text: for
// an issue the value set by nota() then stays, for a cancellation the field goes empty, which is
// how the refusal cases are made.
const TNFSeWebserviceResponse &executar(CidadeCTAConsult &c, const vx::IniFile &caso)
{
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    const QString op = v(u"Operacao");
    auto &ws = c.nfse.WebService();
    if (op == u"emitir"_s) {
        TNFSe &n = c.nota(u"1"_s);
        // Emptying the document is what makes the taker unidentified; its name and address stay in
        // the note. Documento is applied later, so it wins if a case gives both.
        if (v(u"TomadorNaoIdentificado") == u"1"_s)
            n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
        if (!v(u"Quantidade").isEmpty())
            n.Servico.ItemServico.Items(0).Quantidade = *Decimal::parse(v(u"Quantidade"));
        if (!v(u"Documento").isEmpty())
            n.Tomador.IdentificacaoTomador.CpfCnpj = v(u"Documento");
        // Sends what is in the note list by now, so the changes to the note have to come before
        // it.
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        return ws.Emite;
    }
    if (op == u"cancelar"_s) {
        TInfCancelamento p;
        p.NumeroNFSe = v(u"Numero");
        p.ChaveNFSe = v(u"Chave");
        // An absent or unreadable date becomes an invalid QDateTime, and the case without a date
        // relies on that to reach X122.
        p.DataEmissaoNFSe = QDateTime::fromString(v(u"Data"), Qt::ISODate);
        c.nfse.CancelarNFSe(p);
        return ws.CancelaNFSe;
    }
    // A misspelt operation in a caso.ini has to fail the test, yet a reference must still be
    // returned, so the untouched issue response serves.
    ADD_FAILURE() << "operação desconhecida: " << op.toStdString();
    return ws.Emite;
}

// A cancellation with its number, key and date all present. When the token is then taken away, the
// token is the only thing that can cause the refusal.
const QString kCancelarOk = u"Operacao=cancelar\nNumero=77\nChave=AB-12\nData=2026-12-30T10:11:12\n"_s;

// Carries nothing but the folder name that TEST_P reads through GetParam().
class CasosCTAConsult : public ::testing::TestWithParam<QString>
{};

} // namespace

// Fills a note with optional groups, writes it, checks some elements of the text, then reads the
// text into an empty note and compares the two field by field. A field written under one name and
// read under another shows up here.
TEST(ProvedorCTAConsult, TheNoteRoundTripsThroughItsFieldTable)
{
    CidadeCTAConsult c;
    ASSERT_NE(c.provedor(), nullptr);
    TNFSe &n = c.nota(u"5"_s);
    // Holds the five characters that XML has predefined entities for, so the round trip fails if
    // escaping is missed on writing or not undone on reading.
    const QString marcado = u"A & B <c> \"d\" 'e'"_s;
    n.Tomador.RazaoSocial = marcado;
    n.Tomador.NomeFantasia = u"Apelido"_s;
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.Tomador.Contato.DDD = u"11"_s;
    n.Tomador.Contato.Telefone = u"33221100"_s;
    n.Intermediario.Identificacao.CpfCnpj = u"99888777000166"_s;
    n.Intermediario.RazaoSocial = u"Intermediária"_s;
    n.Servico.CodigoCnae = u"9511800"_s;
    n.Servico.Descricao = u"Reparação"_s;
    n.Servico.MunicipioPrestacaoServico = u"São Paulo"_s;
    n.Servico.Valores.TipoDeducao = TTipoDeducao::tdMateriais;
    n.Servico.Valores.ValorDeducoes = dec(u"5");
    n.TipoRecolhimento = u"A"_s;
    // A tax line is needed for the imposto group to be written; PersonAndTakerRules shows that a
    // note without one has no such group.
    auto &imp = n.Servico.Imposto.New();
    imp.Codigo = 3;
    imp.Descricao = u"PIS"_s;
    imp.Aliquota = dec(u"0.65");
    imp.Valor = dec(u"0.65");
    QString alertas;
    const QString xml = c.rps(n, &alertas);
    vx::test::writeArtifact(u"nfse/ctaconsult"_s, u"nota-marcada.xml"_s, xml.toUtf8());
    // The result is empty when xmllint has no complaint; otherwise it holds the complaint, which
    // the failure then prints.
    EXPECT_EQ(vx::test::XmllintNoout(xml.toUtf8()), QString()) << xml.toStdString();
    // The nItem attributes count from 1, not from 0.
    EXPECT_TRUE(xml.contains(u"<item nItem=\"1\"><tributavel>1</tributavel>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<imposto nItem=\"1\"><codigoImposto>3</codigoImposto>"_s));
    // The screen's line-break marker becomes the system's.
    EXPECT_EQ(TextoDoElemento(xml, u"descricaoServico"_s), u"Conserto;com troca de peça"_s);
    // The deduction of 5 goes out in two elements, and they must agree.
    EXPECT_EQ(TextoDoElemento(xml, u"valorReducaoBC"_s), TextoDoElemento(xml, u"valorTotalDeducao"_s));
    // The element takes the code in the form CodIBGEToCodMun4 gives, not the seven digits held in
    // the note. The comparison of CodigoMunicipio further down shows that reading turns it back
    // into the seven-digit code.
    EXPECT_EQ(TextoDoElemento(xml, u"codigoMunipio"_s), CodIBGEToCodMun4(3550308));

    // Starts empty, so the values set above can only have come from the text.
    TNFSe lido;
    // Stops the test when reading fails, since the comparisons below would then only list empty
    // fields.
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.Prestador.IdentificacaoPrestador, n.Prestador.IdentificacaoPrestador);
    EXPECT_EQ(lido.Prestador.RazaoSocial, n.Prestador.RazaoSocial);
    EXPECT_EQ(lido.Prestador.Endereco.Endereco, n.Prestador.Endereco.Endereco);
    EXPECT_EQ(lido.Prestador.Endereco.Numero, n.Prestador.Endereco.Numero);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.NomeFantasia, n.Tomador.NomeFantasia);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, n.Tomador.Endereco.CodigoMunicipio);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    EXPECT_EQ(lido.Tomador.Contato.DDD, n.Tomador.Contato.DDD);
    EXPECT_EQ(lido.Intermediario.Identificacao.CpfCnpj, n.Intermediario.Identificacao.CpfCnpj);
    EXPECT_EQ(lido.Intermediario.RazaoSocial, n.Intermediario.RazaoSocial);
    // The dot of 14.01 does not survive the trip, so the comparison is with the digits and not
    // with the original note.
    EXPECT_EQ(lido.Servico.ItemListaServico, u"1401"_s);
    EXPECT_EQ(lido.Servico.CodigoCnae, n.Servico.CodigoCnae);
    EXPECT_EQ(lido.Servico.Descricao, n.Servico.Descricao);
    EXPECT_EQ(lido.Servico.UFPrestacao, n.Servico.UFPrestacao);
    EXPECT_EQ(lido.Servico.CodigoMunicipio, n.Servico.CodigoMunicipio);
    EXPECT_EQ(lido.Servico.MunicipioPrestacaoServico, n.Servico.MunicipioPrestacaoServico);
    EXPECT_EQ(lido.Servico.Tributacao, n.Servico.Tributacao);
    EXPECT_EQ(lido.Servico.Valores.TipoDeducao, n.Servico.Valores.TipoDeducao);
    EXPECT_EQ(lido.TipoRecolhimento, n.TipoRecolhimento);
    // Pointers to members let one loop compare the same amounts in both notes. When an amount is
    // added to the field table, add its member to this list.
    for (auto campo : {&TValores::Aliquota, &TValores::ValorLiquidoNfse, &TValores::ValorServicos, &TValores::ValorDeducoes,
                       &TValores::ValorIss})
        EXPECT_EQ(lido.Servico.Valores.*campo, n.Servico.Valores.*campo);
    // Both lists are compared whole, so a lost entry fails as surely as a changed quantity, price
    // or tax rate.
    EXPECT_EQ(lido.Servico.ItemServico, n.Servico.ItemServico);
    EXPECT_EQ(lido.Servico.Imposto, n.Servico.Imposto);
}

// The document alone decides the form of the taker group. With none, the group is just the marker
// 2, and the expected text includes the closing tag, so the name and address that nota() set must
// not be there. With 11 digits it is person type 1 with cpf, with 14 type 2 with cnpj, and in both
// the punctuation is dropped.
TEST(ProvedorCTAConsult, PersonAndTakerRules)
{
    struct Caso
    {
        const char *nome;
        QString documento;
        QString tomador; // the taker group as written
    } casos[] = {
        {"sem identificação", u""_s, u"<tomador><tomadorIdentificado>2</tomadorIdentificado></tomador>"_s},
        {"CPF", u"123.456.789-09"_s, u"<tomador><tomadorIdentificado>1</tomadorIdentificado><tipoPessoa>1</tipoPessoa><cpf>12345678909</cpf>"_s},
        {"CNPJ pontuado", u"12.345.678/0001-95"_s,
         u"<tomador><tomadorIdentificado>1</tomadorIdentificado><tipoPessoa>2</tipoPessoa><cnpj>12345678000195</cnpj>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeCTAConsult c;
        TNFSe &n = c.nota(u"1"_s);
        n.Tomador.IdentificacaoTomador.CpfCnpj = k.documento;
        QString alertas;
        const QString xml = c.rps(n, &alertas);
        EXPECT_TRUE(xml.contains(k.tomador)) << xml.toStdString();
        // The search is case-sensitive, so it looks for warnings that name the cnpj element in
        // lower case. A document typed with punctuation must not cause one.
        EXPECT_FALSE(alertas.contains(u"cnpj"_s)) << alertas.toStdString();
        // TextoDoElemento answers (ausente) for an element that is not there. As nota() sets
        // neither an intermediary nor taxes, both groups must be left out, not written empty.
        EXPECT_EQ(TextoDoElemento(xml, u"intermediador"_s), u"(ausente)"_s);
        EXPECT_EQ(TextoDoElemento(xml, u"impostosFederais"_s), u"(ausente)"_s);
    }
}

// Checks three treatments in both directions, and the description shown for each, which starts
// with the same code.
TEST(ProvedorCTAConsult, TaxTreatmentCodes)
{
    CidadeCTAConsult c;
    auto *p = c.provedor();
    ASSERT_NE(p, nullptr);
    const std::tuple<TTributacao, QString, QString> casos[] = {
        {TTributacao::ttIsentaISS, u"1"_s, u"1 - Isenta de ISS"_s},
        {TTributacao::ttTributavel, u"4"_s, u"4 - Tributável"_s},
        {TTributacao::ttMEI, u"9"_s, u"9 - Micro Empreendedor Individual(MEI)"_s},
    };
    for (const auto &[t, s, d] : casos) {
        EXPECT_EQ(p->TributacaoToStr(t), s);
        EXPECT_EQ(TVIVoNFSeProviderCTAConsult::DescricaoDaTributacao(t), d);
        // Starts as false so that a true can only come from the call.
        bool ok = false;
        EXPECT_EQ(p->StrToTributacao(ok, s), t);
        EXPECT_TRUE(ok);
    }
    // Starts as true for the opposite reason: the code 0 is unknown, and the call itself has to
    // report that.
    bool ok = true;
    p->StrToTributacao(ok, u"0");
    EXPECT_FALSE(ok);
}

TEST(ProvedorCTAConsult, BadInputStopsBeforeAnythingIsWrittenOrSent)
{
    // Each row gives a name, the [Caso] text and the error code expected. The rows ending in true
    // are the ones that run without the token; their input is otherwise complete, so nothing else
    // can cause the refusal. A missing key gives X118 whether or not a date came with it.
    const vx::test::RecusaDoCaso casos[] = {
        {"quantidade 2,5", u"Operacao=emitir\nQuantidade=2.5\n"_s, u"X140"_s},
        {"emissão sem token", u"Operacao=emitir\n"_s, u"X125"_s, true},
        {"cancelamento sem número", u"Operacao=cancelar\nChave=K\nData=2026-12-30T10:00:00\n"_s, u"X108"_s},
        {"cancelamento sem chave, com data", u"Operacao=cancelar\nNumero=7\nData=2026-12-30T10:00:00\n"_s, u"X118"_s},
        {"cancelamento sem chave nem data", u"Operacao=cancelar\nNumero=7\n"_s, u"X118"_s},
        {"cancelamento sem data", u"Operacao=cancelar\nNumero=7\nChave=K\n"_s, u"X122"_s},
        {"cancelamento sem token", kCancelarOk, u"X125"_s, true},
    };
    // The helper takes the fixture as a type and builds the cities itself, so the step that blanks
    // the token is handed over as a function.
    vx::test::ConferirRecusasSemNadaGravado<CidadeCTAConsult>(casos, executar, [](CidadeCTAConsult &c) {
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz({});
    });
}

TEST(ProvedorCTAConsult, ReplyFaultsNeverReadAsSuccess)
{
    // The SOAP fault arrives with status 200, so only the body tells it from success. In the last
    // row the delay must stay longer than the client's wait, or the row would merely test the
    // reply it carries.
    const vx::test::FalhaDaResposta casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, "")},
        {"não é XML", vx::test::StandInResponse::text(200, "erro interno")},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error")},
        {"falha SOAP com 200",
         vx::test::StandInResponse::bytes(
             "text/xml", "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                         "<faultcode>soap:Server</faultcode><faultstring>Falha</faultstring></soap:Fault></soap:Body></soap:Envelope>")},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}},
        {"sem resposta a tempo", vx::test::StandInResponse{.body = "<x/>", .delayMs = 30000}},
    };
    // Both an issue and a cancellation go through the faults, since each reads its reply into a
    // response object of its own.
    vx::test::ConferirFalhasDaResposta<CidadeCTAConsult>({u"Operacao=emitir\n"_s, kCancelarOk}, casos, executar, {u"X999"_s, u"X201"_s});
}

TEST(ProvedorCTAConsult, TheTokenGoesOnTheWireOnly)
{
    // The request needs the token, but the envelope kept in the response and the files on disk
    // must not show it.
    for (const QString &operacao : {u"Operacao=emitir\n"_s, kCancelarOk}) {
        CidadeCTAConsult c;
        // Saving has to be on before the call, or there would be no file to search.
        c.nfse.Configuracoes().Geral().Salvar = true;
        c.resposta = vx::test::StandInResponse::bytes("text/xml", "<x/>");
        const TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + operacao));
        // Reading the first request from an empty list is not allowed, so the test stops here if
        // nothing arrived.
        ASSERT_EQ(c.quantos(), 1);
        EXPECT_TRUE(argumento(c.pedidos.first().body, u"arg1"_s).contains(kToken));
        EXPECT_FALSE(r.EnvelopeEnvio.contains(kToken));
        // The count must be above zero, or the check would pass just because no file was saved.
        EXPECT_GT(c.conferirSalvosSem({kToken.toUtf8()}), 0);
    }
}

// Each case folder: caso.ini, resposta.xml (the city's envelope) and
// pedido.xml (the envelope on the wire, the token masked); arg0 and arg1
// are also read as a parser would and checked as documents.
TEST_P(CasosCTAConsult, RunsAgainstTheStandIn)
{
    // The order matters below: the reply is loaded before the operation runs, and the request is
    // inspected only after it.
    const QString pasta = kRaizCTAConsult + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    CidadeCTAConsult c;
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8", vx::test::readFile(pasta + u"/resposta.xml"_s));
    // Refers to an object inside c, which lives until the end of the test.
    const TNFSeWebserviceResponse &r = executar(c, caso);
    const QString esperado = u"Esperado"_s;
    vx::test::ConferirSucessoEErros(r, caso);
    // Compared in every case, also when caso.ini does not name a protocol.
    EXPECT_EQ(r.Protocolo, caso.value(esperado, u"Protocolo"_s));
    vx::test::ConferirValoresDoCaso(caso, {{u"Situacao"_s, r.Situacao}, {u"NumeroNota"_s, r.NumeroNota}, {u"Link"_s, r.Link}});
    // Read from the issue response itself and not through r, so the key has a use only in cases
    // that issue a note.
    if (caso.contains(esperado, u"CodigoVerificacao"_s))
        EXPECT_EQ(c.nfse.WebService().Emite.CodigoVerificacao, caso.value(esperado, u"CodigoVerificacao"_s));
    // The first error may be read only when there is one; ConferirSucessoEErris is the check that
    // compares the outcome itself with the case.
    if (caso.contains(esperado, u"Descricao"_s) && !r.Erros.isEmpty())
        EXPECT_EQ(r.Erros.first().Descricao, caso.value(esperado, u"Descricao"_s));
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(pedido.path, "/nfse/ws");
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("text/xml"));
    EXPECT_EQ(vx::test::XmllintNoout(pedido.body), QString());
    // Three documents have to be well formed: the envelope, and each argument once its escaping is
    // undone. An argument escaped twice or not at all fails here although the envelope parses.
    const QString arg0 = argumento(pedido.body, u"arg0"_s), arg1 = argumento(pedido.body, u"arg1"_s);
    EXPECT_EQ(vx::test::XmllintNoout(arg0.toUtf8()), QString()) << arg0.toStdString();
    EXPECT_EQ(vx::test::XmllintNoout(arg1.toUtf8()), QString()) << arg1.toStdString();
    // The blank after the name means the root element must carry something more, such as a
    // namespace, and the name cannot be just the start of a longer one. The next check rules out
    // text after the closing tag.
    EXPECT_TRUE(arg0.startsWith(u"<"_s + caso.value(esperado, u"Cabecalho"_s) + u" "_s)) << arg0.toStdString();
    EXPECT_TRUE(arg0.endsWith(u"</"_s + caso.value(esperado, u"Cabecalho"_s) + u">"_s)) << arg0.toStdString();
    EXPECT_FALSE(arg1.contains(u"<nfse>"_s));
    vx::test::writeArtifact(u"nfse/ctaconsult"_s, GetParam() + u"-pedido.xml"_s, pedido.body);
    // The golden file holds eight asterisks where the token was, so the token is not stored with
    // the test data. The replacement must come before the comparison.
    QByteArray mascarado = pedido.body;
    mascarado.replace(kToken.toUtf8(), "********");
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, mascarado + "\n");
}

// Each folder found becomes one test, so a case is added by adding a folder, with no change to the
// code.
INSTANTIATE_TEST_SUITE_P(CTAConsult, CasosCTAConsult, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaizCTAConsult)),
                         vx::test::NomeDoTesteDoCaso());
