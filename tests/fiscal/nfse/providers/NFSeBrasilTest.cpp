// NFSeBrasil against a stand-in on 127.0.0.1: the RPC operations of
// "urn:loterpswsdl" with the user-data block (the hash escaped and never
// saved), the batch with the city code on LoteRps and its signature checked
// by xmlsec1, the system's "RespostaLoteRps" replies (a bare text in
// "return" is an error), and its NFS-e read with Brazilian numbers and dates.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/providers/NFSeBrasil/ProvedorNFSeBrasil.h"
#include "tests/fiscal/nfse/providers/ConferenciaDoCaso.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

// The macro must expand to a string literal, since it is joined to the folder name at compile
// time. The golden files compared below sit under this folder.
const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/NFSeBrasil/");
// The access key; the system's hash is it in lower case.
const QString kChave = u"ABC&<Hash>"_s;

// The system's RPC service: the action by SOAPAction, the user-data block in
// the body, the batch's signature, and the reply the test gives for each
// element, escaped in "return" as the system sends it.
struct Servico
{
    vx::test::StandInServer server{vx::test::StandInServer::Options{}};
    // The handler holds it for a whole request. The tests touch the fields below without it,
    // filling the replies before a call and reading the rest after the call has returned.
    QMutex mutex;
    // Keyed by the operation name without the service prefix, such as "consultarRPS". An operation
    // with no entry is answered with an empty "return".
    QHash<QString, QString> respostas;
    // The handler notes what is wrong with a request in falhas instead of asserting there, so a
    // test has to check that the list is empty. The operations are kept in order of arrival,
    // repeats included.
    QStringList falhas, operacoes;
    // What the last request carried: the batch for the two batch operations, otherwise the text of
    // the protocol or number element exactly as it stood in the body, still escaped.
    QString valor;

    Servico()
    {
        // The handler captures this object's address, so a Servico must stay where it was built
        // for as long as its server runs.
        server.setHandler([this](const vx::test::StandInRequest &r) {
            QMutexLocker l(&mutex);
            // SOAP 1.1 clients may send the action in quotes; they are dropped so that the prefix
            // comparison works either way.
            QString acao = QString::fromUtf8(r.header("SOAPAction"));
            acao.remove(u'"');
            const QString prefixo = u"urn:loterpswsdl#tm_lote_rps_service."_s;
            if (!acao.startsWith(prefixo))
                falhas << u"ação: "_s + acao;
            // For "urn:loterpswsdl#tm_lote_rps_service.consultarRPS" this leaves "consultarRPS",
            // the key used for the reply and for the rest of the checks.
            const QString op = acao.mid(prefixo.size());
            operacoes << op;
            const QString corpo = QString::fromUtf8(r.body);
            // The three elements must stand together in this order. The expected hash is kChave in
            // lower case, "abc&<hash>", and then escaped, so a key sent as typed or without
            // escaping does not match.
            const QString dados = u"<codMunicipio xsi:type=\"xsd:string\">9990001</codMunicipio><cnpjPrestador "
                                  u"xsi:type=\"xsd:string\">%1</cnpjPrestador><hashValidador xsi:type=\"xsd:string\">"
                                  u"abc&amp;&lt;hash&gt;</hashValidador>"_s;
            // The 14 digits are taken from the body and put into the expected block, so the check
            // holds for whichever provider the fixture configures.
            const QRegularExpression cnpj(u"<cnpjPrestador xsi:type=\"xsd:string\">(\\d{14})<"_s);
            if (!corpo.contains(dados.arg(cnpj.match(corpo).captured(1))))
                falhas << u"dados do usuário ausentes ou sem escape: "_s + corpo;
            // The test send's element is named apart from its action.
            const QString elemento = op == u"testarLoteRPS"_s ? u"testarLoteRPSRequest"_s : op;
            // The opening tag is compared as text, so the "urn" prefix and the encodingStyle
            // attribute are part of what the request must carry.
            if (!corpo.contains(u"<urn:tm_lote_rps_service."_s + elemento +
                                u" soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"_s))
                falhas << u"operação ausente: "_s + corpo;
            // The dot has to match line breaks too, or a batch that spans several lines would not
            // be captured.
            const QRegularExpression cdata(u"<!\\[CDATA\\[(.*)\\]\\]>"_s, QRegularExpression::DotMatchesEverythingOption);
            if (op == u"importarLoteRPS"_s) {
                // The real send carries the batch raw inside CDATA, so the captured text is
                // already the XML and needs no unescaping.
                valor = cdata.match(corpo).captured(1);
                // The system signs nothing: its key stands for the certificate.
                if (valor.contains(u"Signature"_s))
                    falhas << u"lote assinado: "_s + valor;
            } else if (op == u"testarLoteRPS"_s) {
                // Read by an XML parser: the batch is the element's text.
                QXmlStreamReader x(r.body);
                // Cleared first, so that a request without an "xml" element cannot pass with the
                // batch of an earlier one.
                valor.clear();
                // Stops at the first element named "xml". Reading its text resolves the entities,
                // so valor becomes the batch as XML again. A batch sent unescaped would appear as
                // child elements, which readElementText does not accept, and valor would then lack
                // the root checked below.
                while (!x.atEnd())
                    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"xml"_s) {
                        valor = x.readElementText();
                        break;
                    }
                if (!valor.startsWith(u"<xs:EnviarLoteRpsEnvio"_s) && !valor.startsWith(u"<EnviarLoteRpsEnvio"_s))
                    falhas << u"lote de teste ausente ou sem escape: "_s + corpo;
            } else {
                // Group 1 is the element's name and group 2 its text. The text is not unescaped: a
                // number "20<03" that was sent properly is seen here as "20&lt;03". An empty
                // element gives an empty valor.
                static const QRegularExpression v(u"<(protocolo|numeroRPS|numeroNFSE)>([^<]*)</"_s);
                valor = v.match(corpo).captured(2);
            }
            vx::test::StandInResponse s;
            s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
            // The system's answer is XML carried as text, so it is escaped once for "return". The
            // provider has to undo that level before it can parse "RespostaLoteRps", and a reply
            // without markup arrives there as a bare text.
            s.body = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body><ns1:" +
                      op + "Response xmlns:ns1=\"urn:loterpswsdl\"><return xsi:type=\"xsd:string\">" +
                      respostas.value(op).toHtmlEscaped() + "</return></ns1:" + op +
                      "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>")
                         .toUtf8();
            return s;
        });
    }
};

struct CidadeNFSeBrasil
{
    // Members are built in this order and destroyed in reverse: the home exists before anything
    // that might write to it, and ssl outlives nfse, which is built on a reference to it.
    vx::test::ScopedHome home;
    Servico servico;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    CidadeNFSeBrasil()
    {
        // Static, so the row is parsed once and outlives each fixture that uses it.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"NFSeBrasil;*;*;TVIVoNFSeProviderNFSeBrasil;abrasf1;\n"_s);
        // The class is registered before the city is prepared, because the row above names it only
        // by text. The destructor takes the same name out again.
        TVIVoNFSeProviderNFSeBrasil::Registrar();
        vx::test::PrepararCidadeABRASFv1(nfse, ssl, registro, u"NFSeBrasil"_s, u"SP"_s,
                                         servico.server.url(u"/webservice/index.php"_s),
                                         u"[Geral]\nIdentificador=Id\n"_s);
        // The key mixes upper and lower case and has "&", "<" and ">", so a missing lower-casing
        // or escaping shows in the request. The test of a missing key clears it again after this.
        nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(kChave);
    }
    ~CidadeNFSeBrasil() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderNFSeBrasil"_s); }

    // With thousands in the value and a CNAE code, which the system writes.
    TNotaFiscal &nota(const QString &numero)
    {
        // The reference is to the note held by nfse, so a test can go on changing it until it
        // calls Emitir.
        TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(nfse, numero);
        n.NFSe().Servico.Valores.ValorServicos = *Decimal::parse(u"1234.56"_s);
        n.NFSe().Servico.CodigoCnae = u"6201-5/01"_s;
        return n;
    }
};

// Golden files are compared without signatures, so their text does not depend on the certificate
// in use.
QByteArray semAssinatura(const QString &xml) { return vx::test::SemAssinaturas(xml).toUtf8(); }

// A "RespostaLoteRps" with the notes of the system: CompNfse inside "xml",
// dates DD/MM/YYYY, values with thousands dots and decimal commas.
QString respostaComNota(const QString &numero, const QString &valor, const QString &aliquota)
{
    // The number fills both the Id and "Numero": "2002" gives Id "N2002". The ISS stays at "24,69"
    // whatever rate is passed, so a test that reads 24.69 knows it came from the reply and not
    // from a calculation with the rate.
    return u"<RespostaLoteRps><status>4</status><protocolo>778</protocolo><notas><nota><xml><CompNfse><Nfse>"
           u"<InfNfse Id=\"N%1\"><Numero>%1</Numero><CodigoVerificacao>AB-1</CodigoVerificacao>"
           u"<DataEmissao>30/12/2026</DataEmissao><NumeroRps>31</NumeroRps><DataEmissaoRps>29/12/2026</DataEmissaoRps>"
           u"<Competencia>202612</Competencia><Servico><Valores><ValorServicos>%2</ValorServicos>"
           u"<AliquotaServicos>%3</AliquotaServicos><ValorISS>24,69</ValorISS></Valores>"
           u"<ItemListaServico>01.07</ItemListaServico><Discriminacao>Caixa &amp; balança</Discriminacao>"
           u"</Servico><PrestadorServico><IdentificacaoPrestador><CNPJ>11222333000181</CNPJ></IdentificacaoPrestador>"
           u"<RazaoSocial>Loja</RazaoSocial></PrestadorServico><TomadorServico><IdentificacaoTomador>"
           u"<CpfCnpj>12345678909</CpfCnpj></IdentificacaoTomador><RazaoSocial>A &amp; B</RazaoSocial>"
           u"</TomadorServico></InfNfse></Nfse></CompNfse></xml></nota></notas></RespostaLoteRps>"_s.arg(numero, valor,
                                                                                                       aliquota);
}

void semSegredos(const CidadeNFSeBrasil &c, const TNFSeWebserviceResponse &r)
{
    // Four spellings are searched for, since the key could show up as typed, in lower case as the
    // hash, or either of these escaped as in the envelope.
    vx::test::EsperarSemSegredos(r, c.home.path(),
                                 {kChave, kChave.toLower(), kChave.toHtmlEscaped(), kChave.toLower().toHtmlEscaped()});
}

} // namespace

TEST(NFSeBrasil, ValuesAndDatesOfTheSystemReadInTheLayoutsForm)
{
    // A comma marks the Brazilian form, in which the dots are thousands: "1.234,56" becomes
    // "1234.56". Without a comma the dot is already the decimal point, so "12.50" stays. The
    // currency sign is dropped and an empty text stays empty.
    const struct
    {
        QString dado, esperado;
    } valores[] = {
        {u"12.50"_s, u"12.50"_s},       {u"1.234,56"_s, u"1234.56"_s}, {u"1.234.567,8"_s, u"1234567.8"_s},
        {u"0,00004"_s, u"0.00004"_s},   {u"R$ 10,00"_s, u"10.00"_s},   {u"250"_s, u"250"_s},
        {QString(), QString()},
    };
    for (const auto &v : valores)
        EXPECT_EQ(TNFSeR_NFSeBrasil::ValorNoPadrao(v.dado).toStdString(), v.esperado.toStdString()) << v.dado.toStdString();
    // Only the full DD/MM/YYYY form is turned round, with the time joined by "T" and seconds
    // added: "01/02/2025 08:15" becomes "2025-02-01T08:15:00". A date already in ISO form, or one
    // with a single-digit day such as "3/12/2026", comes back unchanged.
    const struct
    {
        QString dado, esperado;
    } datas[] = {
        {u"30/12/2026"_s, u"2026-12-30"_s},
        {u"01/02/2025 08:15"_s, u"2025-02-01T08:15:00"_s},
        {u"2026-12-30T10:00:00"_s, u"2026-12-30T10:00:00"_s},
        {u"3/12/2026"_s, u"3/12/2026"_s},
    };
    for (const auto &d : datas)
        EXPECT_EQ(TNFSeR_NFSeBrasil::DataNoPadrao(d.dado).toStdString(), d.esperado.toStdString());
}

TEST(NFSeBrasil, EachOperationCarriesTheUserDataAndReadsTheSystemsReplies)
{
    CidadeNFSeBrasil c;
    // Proves that the registry row led to this provider class; with another one the rest of the
    // test would say nothing about it.
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderNFSeBrasil *>(c.nfse.Provider()), nullptr);
    c.nota(u"31"_s);
    // The reply has to be in place before the call, because the handler looks it up while the
    // request is being answered.
    c.servico.respostas.insert(u"importarLoteRPS"_s,
                               u"<RespostaLoteRps><status>1</status><protocolo>778</protocolo></RespostaLoteRps>"_s);
    c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"778"_s);
    // The reply's "status" is handed on as the situation, here "1" for the send and later "4" for
    // the batch query.
    EXPECT_EQ(e.Situacao, u"1"_s);
    vx::test::compareWithGolden(kPasta + u"envio/pedido.xml"_s, semAssinatura(e.ArquivoEnvio));
    vx::test::compareWithGolden(kPasta + u"envio/envelope.xml"_s, semAssinatura(e.EnvelopeEnvio));
    // Written out in full, without semAssinatura, so that tools outside this test can examine the
    // batch as it was built.
    vx::test::writeArtifact(u"nfse"_s, u"nfsebrasil-lote.xml"_s, e.ArquivoEnvio.toUtf8());
    semSegredos(c, e);

    // The batch query's note, with the system's values: "12.50" is 12.5.
    c.servico.respostas.insert(u"consultarLoteRPS"_s, respostaComNota(u"2002"_s, u"1.234,56"_s, u"12.50"_s));
    c.nfse.ConsultarLoteRps(u"778"_s);
    const TNFSeConsultaLoteRpsResponse &l = c.nfse.WebService().ConsultaLoteRps;
    EXPECT_TRUE(l.Erros.isEmpty()) << erros(l).toStdString();
    // The protocol given to the query is what reached the system, not the one in the reply,
    // although both are 778 here.
    EXPECT_EQ(c.servico.valor, u"778"_s);
    EXPECT_EQ(l.Situacao, u"4"_s);
    TNotaFiscal *n = c.nfse.NotasFiscais().FindByNFSe(u"2002"_s);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->NFSe().Servico.Valores.ValorServicos, *Decimal::parse(u"1234.56"_s));
    // This reply mixes both number forms: the value comes as "1.234,56" and the rate as "12.50".
    // Taking each dot for a thousands mark would turn the rate into 1250.
    EXPECT_EQ(n->NFSe().Servico.Valores.Aliquota, *Decimal::parse(u"12.5"_s));
    EXPECT_EQ(n->NFSe().Servico.Valores.ValorIss, *Decimal::parse(u"24.69"_s));
    EXPECT_EQ(n->NFSe().DataEmissao.date(), QDate(2026, 12, 30));
    EXPECT_EQ(n->NFSe().IdentificacaoRps.Numero, u"31"_s);
    // The reply has only year and month, "202612", and the date read from it is the first day of
    // that month.
    EXPECT_EQ(n->NFSe().Competencia.date(), QDate(2026, 12, 1));
    EXPECT_EQ(n->NFSe().Tomador.IdentificacaoTomador.CpfCnpj, u"12345678909"_s);
    // The name passes through two levels of escaping: "A &amp; B" inside the answer, and the whole
    // answer escaped again in "return". Undoing one level too few or too many would not give this
    // text.
    EXPECT_EQ(n->NFSe().Tomador.RazaoSocial, u"A & B"_s);
    vx::test::compareWithGolden(kPasta + u"consulta-lote/envelope.xml"_s, l.EnvelopeEnvio.toUtf8());

    c.servico.respostas.insert(u"consultarRPS"_s, respostaComNota(u"2003"_s, u"10,00"_s, u"2,00"_s));
    c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(c.servico.valor, u"31"_s);
    EXPECT_EQ(r.NumeroNota, u"2003"_s);
    // The id comes from the Id attribute of "InfNfse", so it keeps the "N" that the number does
    // not have.
    EXPECT_EQ(r.idNota, u"N2003"_s);
    EXPECT_EQ(r.CodigoVerificacao, u"AB-1"_s);
    // The query was made by RPS number, so this protocol can only come from the reply.
    EXPECT_EQ(r.Protocolo, u"778"_s);
    EXPECT_EQ(r.Data.date(), QDate(2026, 12, 30));

    // This answer has another root, "ConsultarNfseResposta", with the ABRASF message list instead
    // of "erros". Its messages must be read as errors too.
    c.servico.respostas.insert(u"cancelarNFSE"_s,
                               u"<ConsultarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo>"
                               u"<Mensagem>Nota já cancelada</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                               u"</ConsultarNfseResposta>"_s);
    TInfCancelamento pedido;
    // The "<" is there to show that the number is escaped on its way into the request.
    pedido.NumeroNFSe = u"20<03"_s;
    pedido.CodCancelamento = u"1"_s;
    c.nfse.CancelarNFSe(pedido);
    const TNFSeCancelaNFSeResponse &k = c.nfse.WebService().CancelaNFSe;
    ASSERT_EQ(k.Erros.size(), 1U) << erros(k).toStdString();
    EXPECT_EQ(k.Erros.first().Codigo, u"E79"_s);
    EXPECT_EQ(c.servico.valor, u"20&lt;03"_s);
    semSegredos(c, k);

    // An exact comparison, so an extra or repeated request fails as well as a missing one.
    EXPECT_EQ(c.servico.operacoes,
              (QStringList{u"importarLoteRPS"_s, u"consultarLoteRPS"_s, u"consultarRPS"_s, u"cancelarNFSE"_s}));
    // The faults noted by the handler surface only here, for all four requests together.
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
}

// A reply can be well delivered and still answer nothing. The first two cases must hand on the
// system's own words, and the others must give the provider's own code.
TEST(NFSeBrasil, RepliesThatAreNoAnswerOfTheBatchAreErrors)
{
    const struct
    {
        const char *nome;
        QString resposta;
        // An empty codigo is compared too: an error in the system's plain words carries no code.
        // An empty descricao means that the text is not checked. X202 stands for a reply without
        // "notas", X203 for a "notas" in which no NFS-e is found.
        QString codigo, descricao;
    } casos[] = {
        {"texto simples em return", u"Protocolo inexistente"_s, QString(), u"Protocolo inexistente"_s},
        {"erros do sistema", u"<RespostaLoteRps><status>3</status><erros><erro>Lote não encontrado</erro></erros>"
                             u"</RespostaLoteRps>"_s,
         QString(), u"Lote não encontrado"_s},
        {"sem notas", u"<RespostaLoteRps><status>2</status></RespostaLoteRps>"_s, u"X202"_s, QString()},
        {"notas vazias", u"<RespostaLoteRps><status>4</status><notas/></RespostaLoteRps>"_s, u"X203"_s, QString()},
        {"nota sem NFS-e", u"<RespostaLoteRps><status>4</status><notas><nota><xml/></nota></notas></RespostaLoteRps>"_s,
         u"X203"_s, QString()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new city for each case, so that neither errors nor notes of one reply can be taken for
        // those of the next.
        CidadeNFSeBrasil c;
        c.servico.respostas.insert(u"consultarLoteRPS"_s, k.resposta);
        c.nfse.ConsultarLoteRps(u"778"_s);
        const TNFSeConsultaLoteRpsResponse &l = c.nfse.WebService().ConsultaLoteRps;
        ASSERT_FALSE(l.Erros.isEmpty());
        EXPECT_FALSE(l.Sucesso && l.Erros.isEmpty());
        EXPECT_EQ(l.Erros.first().Codigo, k.codigo);
        if (!k.descricao.isEmpty()) {
            EXPECT_EQ(l.Erros.first().Descricao, k.descricao);
        }
        // A refused or empty reply must not leave a half-read note in the list.
        EXPECT_EQ(c.nfse.NotasFiscais().Count(), 0);
    }
    // A protocol without a digit is no protocol.
    CidadeNFSeBrasil c;
    c.nota(u"31"_s);
    c.servico.respostas.insert(u"importarLoteRPS"_s,
                               u"<RespostaLoteRps><status>1</status><protocolo>ABC</protocolo><avisos><aviso>Lote em "
                               u"fila</aviso></avisos></RespostaLoteRps>"_s);
    c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    // "ABC" has no digit, so it is dropped and the protocol stays empty, even though the status is
    // the same "1" as in an accepted send.
    EXPECT_TRUE(e.Protocolo.isEmpty());
    // An "aviso" is reported as an alert and not as an error.
    ASSERT_EQ(e.Alertas.size(), 1U);
    EXPECT_EQ(e.Alertas.first().Descricao, u"Lote em fila"_s);
}

// The single-note and synchronous modes both end in X001. The other tests send only by
// asynchronous batch or as a test send.
TEST(NFSeBrasil, BadInputStopsBeforeAnythingIsSent)
{
    const struct
    {
        const char *nome;
        // The result is a reference into the city passed in, so that city must outlive it. The
        // lambdas spell out their return type because they would otherwise return a copy, and the
        // reference would refer to a destroyed temporary.
        std::function<const TNFSeWebserviceResponse &(CidadeNFSeBrasil &)> executar;
        QString codigo;
    } casos[] = {
        {"envio unitário",
         [](CidadeNFSeBrasil &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"31"_s);
             c.nfse.Emitir(u"9"_s, TmodoEnvio::meUnitario, false);
             return c.nfse.WebService().Emite;
         },
         u"X001"_s},
        {"lote síncrono",
         [](CidadeNFSeBrasil &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"31"_s);
             c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteSincrono, false);
             return c.nfse.WebService().Emite;
         },
         u"X001"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeNFSeBrasil c;
        const TNFSeWebserviceResponse &r = k.executar(c);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << erros(r).toStdString();
        EXPECT_TRUE(c.servico.operacoes.isEmpty());
    }
}

// The system checks the values itself: a query or cancellation goes with
// the value as given, an empty one as an empty element, and the system's
// own answer is what the shop reads.
TEST(NFSeBrasil, EmptyValuesGoToTheSystemWhichAnswersThem)
{
    // The same refusal serves all four operations, so what differs between the cases is only the
    // request.
    const QString recusa = u"<RespostaLoteRps><status>3</status><erros><erro>Valor não informado</erro></erros>"
                           u"</RespostaLoteRps>"_s;
    const struct
    {
        const char *nome;
        QString operacao, elemento;
        std::function<const TNFSeWebserviceResponse &(CidadeNFSeBrasil &)> executar;
    } casos[] = {
        {"protocolo vazio", u"consultarLoteRPS"_s, u"<protocolo></protocolo>"_s,
         [](CidadeNFSeBrasil &c) -> const TNFSeWebserviceResponse & {
             // A blank rather than an empty protocol: valor must still be empty below, so the
             // space has to be trimmed before the request is built.
             c.nfse.ConsultarLoteRps(u" "_s);
             return c.nfse.WebService().ConsultaLoteRps;
         }},
        {"RPS vazio", u"consultarRPS"_s, u"<numeroRPS></numeroRPS>"_s,
         [](CidadeNFSeBrasil &c) -> const TNFSeWebserviceResponse & {
             // Series and type are given, so only the number is missing.
             c.nfse.ConsultarNFSeporRps(QString(), u"A"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         }},
        {"número da NFS-e vazio na consulta", u"consultarNFSE"_s, u"<numeroNFSE></numeroNFSE>"_s,
         [](CidadeNFSeBrasil &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSePorNumero(QString());
             return c.nfse.WebService().ConsultaNFSe;
         }},
        {"número da NFS-e vazio no cancelamento", u"cancelarNFSE"_s, u"<numeroNFSE></numeroNFSE>"_s,
         [](CidadeNFSeBrasil &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             // A code is given and NumeroNFSe is left unset, so the number is the only thing the
             // cancellation lacks.
             p.CodCancelamento = u"1"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         }},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeNFSeBrasil c;
        c.servico.respostas.insert(k.operacao, recusa);
        const TNFSeWebserviceResponse &r = k.executar(c);
        // Exactly one request went out: an empty value is not stopped locally, unlike the
        // unsupported modes tested above.
        EXPECT_EQ(c.servico.operacoes, QStringList{k.operacao}) << erros(r).toStdString();
        EXPECT_TRUE(c.servico.valor.isEmpty());
        // The system's own message first (a query then also misses its notes).
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Descricao, u"Valor não informado"_s) << erros(r).toStdString();
        EXPECT_FALSE(r.Sucesso);
        EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
    }
}

// The batch goes without a number of the shop's and whatever the system's
// minimum: only the count of RPS is checked.
TEST(NFSeBrasil, TheBatchGoesWithoutItsNumberAndBelowTheMinimum)
{
    CidadeNFSeBrasil c;
    auto *provedor = dynamic_cast<TVIVoNFSeProviderNFSeBrasil *>(c.nfse.Provider());
    ASSERT_NE(provedor, nullptr);
    // Raises the minimum to two while the batch has one note, so a check of the minimum would stop
    // this send. It must be set before Emitir.
    provedor->ConfigGeral().NumMinRpsEnviar = 2;
    c.nota(u"31"_s);
    c.servico.respostas.insert(u"importarLoteRPS"_s,
                               u"<RespostaLoteRps><status>1</status><protocolo>779</protocolo></RespostaLoteRps>"_s);
    c.nfse.Emitir(QString(), TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"779"_s);
    EXPECT_EQ(c.servico.operacoes, QStringList{u"importarLoteRPS"_s});
    // The missing number leaves an empty element in the batch; the element itself is not left out.
    EXPECT_TRUE(e.ArquivoEnvio.contains(u"<NumeroLote></NumeroLote>"_s)) << e.ArquivoEnvio.toStdString();
    EXPECT_TRUE(e.ArquivoEnvio.contains(u"<QuantidadeRps>1</QuantidadeRps>"_s)) << e.ArquivoEnvio.toStdString();
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();

    // No RPS at all is still refused before anything is sent.
    CidadeNFSeBrasil v;
    v.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &s = v.nfse.WebService().Emite;
    ASSERT_FALSE(s.Erros.isEmpty());
    EXPECT_EQ(s.Erros.first().Codigo, u"X002"_s);
    EXPECT_TRUE(v.servico.operacoes.isEmpty());
}

// The test mode uses its own operation, and its answer is read like that of a real send: a status
// on success, the system's message on refusal.
TEST(NFSeBrasil, TheTestSendCarriesTheBatchEscapedAndReadsTheSystemsAnswer)
{
    const struct
    {
        const char *nome;
        // An empty erro marks the accepted case and chooses the branch at the end of the loop.
        QString resposta, erro;
    } casos[] = {
        {"lote aceito no teste", u"<RespostaLoteRps><status>1</status></RespostaLoteRps>"_s, QString()},
        {"lote recusado no teste",
         u"<RespostaLoteRps><status>3</status><erros><erro>CNPJ do prestador inválido</erro></erros></RespostaLoteRps>"_s,
         u"CNPJ do prestador inválido"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeNFSeBrasil c;
        c.nota(u"31"_s);
        c.servico.respostas.insert(u"testarLoteRPS"_s, k.resposta);
        c.nfse.Emitir(u"9"_s, TmodoEnvio::meTeste, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        EXPECT_EQ(c.servico.operacoes, QStringList{u"testarLoteRPS"_s});
        EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
        // The city got the very batch the send built, escaped as XML text.
        EXPECT_EQ(c.servico.valor, e.ArquivoEnvio);
        // The "&lt;" right after the opening tag shows that the batch goes as escaped text here,
        // whereas the real send puts it in CDATA.
        EXPECT_TRUE(e.EnvelopeEnvio.contains(u"<xml xsi:type=\"xsd:string\">&lt;"_s)) << e.EnvelopeEnvio.toStdString();
        // One golden file serves both cases, since the system's reply comes after the batch is
        // built and cannot change it.
        vx::test::compareWithGolden(kPasta + u"teste/pedido.xml"_s, semAssinatura(e.ArquivoEnvio));
        vx::test::writeArtifact(u"nfse"_s, u"nfsebrasil-teste.xml"_s, e.ArquivoEnvio.toUtf8());
        semSegredos(c, e);
        if (k.erro.isEmpty()) {
            EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
            EXPECT_EQ(e.Situacao, u"1"_s);
        } else {
            ASSERT_EQ(e.Erros.size(), 1) << erros(e).toStdString();
            EXPECT_EQ(e.Erros.first().Descricao, k.erro);
        }
        // Neither reply has a protocol, and the send must not make one up, even when the batch is
        // accepted.
        EXPECT_TRUE(e.Protocolo.isEmpty());
    }
}

namespace {

// The batch as the stand-in received it, read back by the XML parser.
const vx::dfe::TVIVoXmlNode *infRpsRecebido(vx::dfe::TVIVoXmlDocument &doc, const QString &lote)
{
    // The node returned belongs to doc. That is why the caller passes the document in and must
    // keep it alive while it uses the node.
    doc.LoadFromXml(lote, vx::dfe::XmlParseLimits::documentoFiscal());
    const vx::dfe::TVIVoXmlNode *n = doc.Root();
    // Goes down one level per name from the root. The first level not found gives null, which the
    // remaining turns pass on, so the caller has a single null to check.
    for (const QString &nome : {u"LoteRps"_s, u"ListaRps"_s, u"Rps"_s, u"InfRps"_s})
        n = n ? n->Childrens().FindAnyNs(nome) : nullptr;
    return n;
}

// Gives the child elements in document order, so comparing the list checks order as well as
// presence. Text nodes are skipped, and a null node gives an empty list.
QStringList nomesDosFilhos(const vx::dfe::TVIVoXmlNode *n)
{
    QStringList l;
    for (int i = 0; n && i < n->Childrens().Count(); ++i)
        if (n->Childrens().Items(i)->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement)
            l << n->Childrens().Items(i)->LocalName();
    return l;
}

} // namespace

// The system's RPS: identified by its number, the note's other information
// in "Servico", the taker's e-mail and telephone straight in "Tomador", and
// a taker abroad without identification.
TEST(NFSeBrasil, TheRpsGoesInTheSystemsOwnForm)
{
    const struct
    {
        const char *nome;
        QString uf;
        // Whether "IdentificacaoTomador" is expected. Both cases set the same CPF, so the state
        // "EX" alone makes the identification disappear.
        bool identificado;
    } casos[] = {{"tomador no país", u"SP"_s, true}, {"tomador no exterior", u"EX"_s, false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeNFSeBrasil c;
        TNotaFiscal &n = c.nota(u"31"_s);
        // The "&" has to survive escaping in the batch and come back whole when the batch is
        // parsed below.
        n.NFSe().OutrasInformacoes = u"Entrega & montagem"_s;
        n.NFSe().Servico.CodigoTributacaoMunicipio = u"0107"_s;
        TDadosTomador &t = n.NFSe().Tomador;
        t.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        t.RazaoSocial = u"Cliente"_s;
        t.Endereco.Endereco = u"Rua A"_s;
        t.Endereco.UF = k.uf;
        // Filled in on purpose: the check that "CodigoPais" is absent from the address would prove
        // nothing if the note had no country.
        t.Endereco.CodigoPais = 1058;
        t.Contato.Email = u"cliente@example.com"_s;
        t.Contato.Telefone = u"(11) 5555-0101"_s;
        c.servico.respostas.insert(u"importarLoteRPS"_s,
                                   u"<RespostaLoteRps><status>1</status><protocolo>778</protocolo></RespostaLoteRps>"_s);
        c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
        EXPECT_TRUE(c.nfse.WebService().Emite.Erros.isEmpty()) << erros(c.nfse.WebService().Emite).toStdString();
        // Fatal if it fails, because valor holds the batch only when this one operation has
        // arrived.
        ASSERT_EQ(c.servico.operacoes, QStringList{u"importarLoteRPS"_s});

        vx::dfe::TVIVoXmlDocument doc;
        const vx::dfe::TVIVoXmlNode *inf = infRpsRecebido(doc, c.servico.valor);
        ASSERT_NE(inf, nullptr) << c.servico.valor.toStdString();
        // The Id is the bare RPS number, without a prefix.
        EXPECT_EQ(inf->Attribute(u"Id"_s), u"31"_s);
        const vx::dfe::TVIVoXmlNode *servico = inf->Childrens().FindAnyNs(u"Servico"_s);
        // The whole list in order. "CodigoCnae" is there because nota() sets it, and "Observacoes"
        // carries the note's OutrasInformacoes.
        EXPECT_EQ(nomesDosFilhos(servico),
                  (QStringList{u"Valores"_s, u"ItemListaServico"_s, u"CodigoTributacaoMunicipio"_s, u"CodigoCnae"_s,
                               u"Discriminacao"_s, u"Observacoes"_s, u"CodigoMunicipio"_s}));
        EXPECT_EQ(TextoDoFilho(servico, u"Observacoes"_s), u"Entrega & montagem"_s);
        const vx::dfe::TVIVoXmlNode *tomador = inf->Childrens().FindAnyNs(u"Tomador"_s);
        // The two cases differ only in the first element, which is put in front for the taker
        // inside the country.
        QStringList esperado{u"RazaoSocial"_s, u"Endereco"_s, u"Email"_s, u"Telefone"_s};
        if (k.identificado)
            esperado.prepend(u"IdentificacaoTomador"_s);
        EXPECT_EQ(nomesDosFilhos(tomador), esperado);
        EXPECT_EQ(TextoDoFilho(tomador, u"Email"_s), u"cliente@example.com"_s);
        // Sent as digits only: "(11) 5555-0101" becomes "1155550101".
        EXPECT_EQ(TextoDoFilho(tomador, u"Telefone"_s), u"1155550101"_s);
        EXPECT_FALSE(nomesDosFilhos(tomador->Childrens().FindAnyNs(u"Endereco"_s)).contains(u"CodigoPais"_s));
        EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
    }
}

// The system identifies the shop by its access key: without it the send
// stops naming it, and nothing goes out.
TEST(NFSeBrasil, ASendWithoutTheAccessKeyStopsBeforeSending)
{
    CidadeNFSeBrasil c;
    EXPECT_TRUE(c.nfse.Provider()->ConfigGeral().Autenticacao.RequerChaveAcesso);
    // Undoes the key set by the fixture; the rest of the city stays valid, so the missing key is
    // the only cause for the send to stop.
    c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(QString());
    c.nota(u"31"_s);
    c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    ASSERT_EQ(e.Erros.size(), 1U) << erros(e).toStdString();
    EXPECT_EQ(e.Erros.first().Codigo, u"X124"_s);
    // The message has to name the setting, so that the user knows which field to fill in.
    EXPECT_TRUE(e.Erros.first().Descricao.contains(u"WSChaveAcesso"_s)) << e.Erros.first().Descricao.toStdString();
    EXPECT_TRUE(c.servico.operacoes.isEmpty());
}

// The net value read to four places; one that rounds to zero leaves the
// note's value as it was computed from the others.
TEST(NFSeBrasil, TheNetValueIsReadToFourPlaces)
{
    const struct
    {
        QString dado;
        // Without a value the net amount read is not compared at once but kept for the comparison
        // after the loop.
        std::optional<QString> esperado;
    } casos[] = {{u"0,0001"_s, u"0.0001"_s}, {u"1.200,123456"_s, u"1200.1235"_s}, {u"0,00004"_s, std::nullopt}};
    std::optional<Decimal> semValor;
    for (const auto &k : casos) {
        SCOPED_TRACE(k.dado.toStdString());
        CidadeNFSeBrasil c;
        QString resposta = respostaComNota(u"2002"_s, u"1.234,56"_s, u"2,00"_s);
        // Puts the net value into "Valores" just before the ISS, leaving the rest of the reply as
        // in the other tests.
        resposta.replace(u"<ValorISS>"_s, u"<ValorLiquidoNFSe>"_s + k.dado + u"</ValorLiquidoNFSe><ValorISS>"_s);
        c.servico.respostas.insert(u"consultarLoteRPS"_s, resposta);
        c.nfse.ConsultarLoteRps(u"778"_s);
        EXPECT_TRUE(c.nfse.WebService().ConsultaLoteRps.Erros.isEmpty())
            << erros(c.nfse.WebService().ConsultaLoteRps).toStdString();
        TNotaFiscal *n = c.nfse.NotasFiscais().FindByNFSe(u"2002"_s);
        ASSERT_NE(n, nullptr);
        const Decimal lido = n->NFSe().Servico.Valores.ValorLiquidoNfse;
        if (k.esperado)
            EXPECT_EQ(lido, *Decimal::parse(*k.esperado)) << lido.toString(6).toStdString();
        else
            semValor = lido;
    }
    // The value that rounds to zero reads as no value at all.
    ASSERT_TRUE(semValor.has_value());
    {
        // The same reply without a net value at all. Comparing the two results proves that they
        // are read alike, without writing down here how the amount is computed.
        CidadeNFSeBrasil c;
        QString resposta = respostaComNota(u"2002"_s, u"1.234,56"_s, u"2,00"_s);
        c.servico.respostas.insert(u"consultarLoteRPS"_s, resposta);
        c.nfse.ConsultarLoteRps(u"778"_s);
        TNotaFiscal *n = c.nfse.NotasFiscais().FindByNFSe(u"2002"_s);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->NFSe().Servico.Valores.ValorLiquidoNfse, *semValor) << semValor->toString(6).toStdString();
    }
}
