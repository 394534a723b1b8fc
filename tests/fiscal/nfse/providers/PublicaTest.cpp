// Publica against a stand-in on 127.0.0.1: every message in CDATA inside
// "XML" under the system's operation element with no action, its signatures
// checked by xmlsec1; the unit send, the range query in 15 digits and the
// cancellation number with the year of issue in front; the checks that stop
// before anything is sent.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/Publica/ProvedorPublica.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"
#include "tests/fiscal/nfse/providers/RpsIdaEVolta.h"

#include "tests/fiscal/nfse/providers/ServicoQueConfere.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

// VX_NFSE_PROVIDERS_DATA has to expand to a string literal, since it is joined to "/Publica/" at
// compile time. The closing slash lets the tests append relative names such as gerar/pedido.xml.
const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/Publica/");
// Namespace of the fiscal messages themselves. It also qualifies the element names handed to
// xmlsec1, so it must not be confused with kServico, which belongs only to the SOAP operation
// element around them.
const QString kNs = u"http://www.publica.inf.br"_s;
const QString kServico = u"http://service.nfse.integracao.ws.publica/"_s;

// The %1 slot sits after Nfse and inside CompNfse, where a cancellation block goes; plain notes
// fill it with an empty string. The ampersand in the link is already escaped once here, because
// this text is XML in its own right before the SOAP reply escapes it again.
const QString kNota = u"<CompNfse><Nfse><InfNfse id=\"n1001\"><Numero>202600000001001</Numero>"
                      u"<CodigoVerificacao>PB12</CodigoVerificacao><DataEmissao>2026-12-30T10:00:00</DataEmissao>"
                      u"<IdentificacaoRps><Numero>31</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                      u"<LinkVisualizacaoNfse>https://nfse.publica.inf.br/v?a=1&amp;b=2</LinkVisualizacaoNfse>"
                      u"</InfNfse></Nfse>%1</CompNfse>"_s;

struct Servico : vx::test::ServicoQueConfere
{
    // The handler records problems in falhas instead of asserting, so one bad request does not
    // hide the next; a test that cares has to check falhas itself after its calls. It captures
    // this, so the object must stay at the same address while it can still receive requests.
    Servico()
        : ServicoQueConfere([this](const vx::test::StandInRequest &r) {
            const QString corpo = QString::fromUtf8(r.body);
            // Quotes are removed first because a SOAP 1.1 client may send an empty action as a
            // pair of quotes. That form and an absent header both pass; any other content is
            // recorded.
            if (!r.header("SOAPAction").replace('"', "").isEmpty())
                falhas << u"ação não vazia: "_s + QString::fromUtf8(r.header("SOAPAction"));
            // The back reference makes the closing tag repeat the operation name of the opening
            // one, and the dot has to match line breaks because the message may span several
            // lines. XML must be the direct and only child of the operation element.
            static const QRegularExpression op(
                u"<ns2:(\\w+)><XML><!\\[CDATA\\[(.*)\\]\\]></XML></ns2:\\1>"_s,
                QRegularExpression::DotMatchesEverythingOption);
            // Without a match both captures are empty, so the request ends up recorded as unsigned
            // under an empty name rather than passing unnoticed.
            const QRegularExpressionMatch m = lerOperacao(op, corpo);
            const QString nome = m.captured(1), mensagem = m.captured(2);
            if (!corpo.contains(u"xmlns:ns2=\""_s + kServico))
                falhas << u"namespace do serviço: "_s + corpo;
            if (!mensagem.contains(u"SignatureValue"_s))
                falhas << nome + u": sem assinatura"_s;
            else {
                // xmlsec1 resolves a signature's "#id" reference only for elements whose id
                // attribute it was told about, so the list names them by operation: InfRps for
                // GerarNfse, InfRps and LoteRps for a batch.
                QStringList ids{kNs + u":InfRps"_s};
                if (nome == u"RecepcionarLoteRps"_s)
                    ids << kNs + u":LoteRps"_s;
                // Assigned, not appended: a cancellation carries no RPS, so its own element
                // replaces InfRps.
                if (nome == u"CancelarNfse"_s)
                    ids = {kNs + u":InfPedidoCancelamento"_s};
                // Queries are still required to be signed, but no element is declared as holding
                // an id for them.
                if (nome.startsWith(u"Consultar"_s))
                    ids.clear();
                // An empty result means the signature was accepted; otherwise the text returned is
                // kept with the operation name in front. The attribute is lower-case id, and XML
                // names are case sensitive.
                if (const QString e = vx::test::VerificarComXmlsec1(mensagem.toUtf8(), ids, u"id"_s); !e.isEmpty())
                    falhas << nome + u": assinatura: "_s + e;
            }
            // The prepared message travels as escaped text inside return, so the link's &amp; goes
            // out doubly escaped and needs both layers undone to come back as a plain ampersand.
            // An operation with no prepared reply gets an empty return.
            return (u"<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:"_s + nome +
                      u"Response xmlns:ns2=\""_s + kServico + u"\"><return>"_s + respostas.value(nome).toHtmlEscaped() +
                      u"</return></ns2:"_s + nome + u"Response></S:Body></S:Envelope>"_s)
                         .toUtf8();
        })
    {
    }
};

// Member order matters: nfse is built from ssl, so ssl has to be declared before it, and
// destruction in reverse order takes nfse down first.
struct CidadePublica
{
    vx::test::ScopedHome home;
    Servico servico;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    CidadePublica()
    {
        // Built once and shared by each fixture in the process. The class name in this line must
        // be the one the factory knows, which is also the one the destructor removes.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"Publica;*;*;TVIVoNFSeProviderPublica;abrasf1;\n"_s);
        TVIVoNFSeProviderPublica::Registrar();
        vx::test::PrepararCidadeABRASFv1(nfse, ssl, registro, u"Publica"_s, u"SC"_s,
                                         servico.server.url(u"/nfse/NfseWSService"_s),
                                         u"[Geral]\n"_s);
    }
    // The body of a destructor runs before the members are destroyed, so the name leaves the
    // factory while nfse still exists. Each new fixture registers it again.
    ~CidadePublica() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderPublica"_s); }

    // Returned by reference so that a test can fill the note in place before it is written or
    // sent.
    TNotaFiscal &nota(const QString &numero) { return vx::test::NotaABRASFv1DeTeste(nfse, numero); }
};

QByteArray semAssinatura(const QString &xml) { return vx::test::SemAssinaturas(xml).toUtf8(); }

QString em(const QString &raiz, const QString &corpo) { return vx::test::MensagemEm(raiz, kNs, corpo); }

// Builds a cancellation request that is complete when number and date are good, so that a test
// spoils one field at a time. The reason holds <, > and & on purpose: the message is well formed
// only if they are escaped.
TInfCancelamento pedido(const QString &numero, QDate emissao)
{
    TInfCancelamento p;
    p.NumeroNFSe = numero;
    // An invalid date becomes an empty QDateTime, which is how the tests express a missing date of
    // issue.
    p.DataEmissaoNFSe = emissao.isValid() ? QDateTime(emissao, QTime(9, 0)) : QDateTime();
    p.CodCancelamento = u"2"_s;
    p.MotCancelamento = u"Valor <errado> & refeito"_s;
    p.CodVerificacao = u"PB12"_s;
    return p;
}

} // namespace

TEST(Publica, CancelledNumberCarriesTheYearOfIssue)
{
    // The result is the four-digit year followed by the number padded to 11 digits: 123 issued in
    // 2024 gives 2024 + 00000000123. A number that already has the 15 digits with its year stays
    // as it is, and one of exactly 11 digits takes no padding. An empty number, a letter in it or
    // a missing date gives an empty result.
    const struct
    {
        QString numero;
        QDate emissao;
        QString esperado;
    } casos[] = {
        {u"123"_s, QDate(2024, 3, 1), u"202400000000123"_s},
        {u"202400000000123"_s, QDate(2024, 3, 1), u"202400000000123"_s},
        {u"98765432101"_s, QDate(2026, 12, 30), u"202698765432101"_s},
        {QString(), QDate(2024, 3, 1), QString()},
        {u"12a"_s, QDate(2024, 3, 1), QString()},
        {u"123"_s, QDate(), QString()},
    };
    for (const auto &k : casos)
        EXPECT_EQ(TVIVoNFSeProviderPublica::NumeroParaCancelar(
                      k.numero, k.emissao.isValid() ? QDateTime(k.emissao, QTime(9, 0)) : QDateTime())
                      .toStdString(),
                  k.esperado.toStdString())
            << k.numero.toStdString();
}

TEST(Publica, EachOperationGoesInCdataSignedAndReadsTheReply)
{
    CidadePublica c;
    // Proves that the registry line led to the Publica class; with another provider the checks
    // below would say nothing about it, so the test stops here.
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderPublica *>(c.nfse.Provider()), nullptr);
    auto &r = c.servico.respostas;
    r.insert(u"GerarNfse"_s, em(u"GerarNfseResposta"_s, u"<ListaNfse>"_s + kNota.arg(QString()) + u"</ListaNfse>"_s));
    r.insert(u"ConsultarNfseFaixa"_s,
             em(u"ConsultarNfseFaixaResposta"_s, u"<ListaNfse>"_s + kNota.arg(QString()) + u"</ListaNfse>"_s));
    // The root here is ConsultarNfseResposta, not the operation name plus Resposta. This note also
    // carries a cancellation block, from which the "Nota Cancelada" status expected below comes.
    r.insert(u"ConsultarNfsePorRps"_s,
             em(u"ConsultarNfseResposta"_s,
                u"<ListaNfse>"_s + kNota.arg(u"<NfseCancelamento><Confirmacao><DataHora>2026-12-30T12:00:00</DataHora>"
                                             u"</Confirmacao></NfseCancelamento>"_s) +
                    u"</ListaNfse>"_s));
    r.insert(u"CancelarNfse"_s,
             em(u"CancelarNfseResposta"_s, u"<Cancelamento><Confirmacao><DataHoraCancelamento>2026-12-30T11:00:00"
                                           u"</DataHoraCancelamento></Confirmacao></Cancelamento>"_s));

    c.nota(u"31"_s);
    // Unit mode is what leads to GerarNfse rather than the batch operation, as the list of
    // operations at the end confirms. The number in the reply must also reach the note held by the
    // component.
    c.nfse.Emitir(u"9"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_TRUE(e.Sucesso);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"202600000001001"_s);
    vx::test::compareWithGolden(kPasta + u"gerar/pedido.xml"_s, semAssinatura(e.ArquivoEnvio));

    c.nfse.ConsultarNFSePorFaixa(u"10"_s, u"20"_s);
    const TNFSeConsultaNFSeResponse &f = c.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(f.Erros.isEmpty()) << erros(f).toStdString();
    // Both ends are padded with zeros to 15 digits, so 10 becomes thirteen zeros and 10. No year
    // is put in front, unlike in the cancellation.
    EXPECT_EQ(f.InfConsultaNFSe.NumeroIniNFSe, u"000000000000010"_s);
    EXPECT_EQ(f.InfConsultaNFSe.NumeroFinNFSe, u"000000000000020"_s);
    vx::test::compareWithGolden(kPasta + u"consulta-faixa/pedido.xml"_s, semAssinatura(f.ArquivoEnvio));

    // A query by one number goes out as a range whose two ends are equal, which is why
    // ConsultarNfseFaixa appears twice in the final list.
    c.nfse.ConsultarNFSePorNumero(u"1001"_s);
    EXPECT_TRUE(c.nfse.WebService().ConsultaNFSe.ArquivoEnvio.contains(
        u"<NumeroNfseInicial>000000000001001</NumeroNfseInicial><NumeroNfseFinal>000000000001001</NumeroNfseFinal>"_s))
        << c.nfse.WebService().ConsultaNFSe.ArquivoEnvio.toStdString();

    c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &p = c.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(p.Erros.isEmpty()) << erros(p).toStdString();
    EXPECT_EQ(p.NumeroNota, u"202600000001001"_s);
    EXPECT_EQ(p.idNota, u"n1001"_s);
    EXPECT_EQ(p.DescSituacao, u"Nota Cancelada"_s);
    EXPECT_EQ(p.Data, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    // A single plain ampersand shows that both the SOAP layer and the message inside it were
    // unescaped, each once.
    EXPECT_EQ(p.Link, u"https://nfse.publica.inf.br/v?a=1&b=2"_s);

    c.nfse.CancelarNFSe(pedido(u"123"_s, QDate(2024, 5, 2)));
    const TNFSeCancelaNFSeResponse &k = c.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(k.Erros.isEmpty()) << erros(k).toStdString();
    // Read from DataHoraCancelamento, the element name used in the cancellation reply; the
    // cancelled note in the query above uses DataHora with a different hour, so the two cannot be
    // mixed up.
    EXPECT_EQ(k.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(11, 0)));
    vx::test::compareWithGolden(kPasta + u"cancelamento/pedido.xml"_s, semAssinatura(k.ArquivoEnvio));
    // Keeps the message with its signature, which the golden comparison leaves out.
    vx::test::writeArtifact(u"nfse"_s, u"publica-cancelamento.xml"_s, k.ArquivoEnvio.toUtf8());

    // Checks order as well as content: an extra, missing or repeated request would fail here even
    // if each response looked right.
    EXPECT_EQ(c.servico.operacoes, (QStringList{u"GerarNfse"_s, u"ConsultarNfseFaixa"_s, u"ConsultarNfseFaixa"_s,
                                                u"ConsultarNfsePorRps"_s, u"CancelarNfse"_s}));
    // Read last, once all requests have been handled, so that it covers the signature, action and
    // namespace checks of the five calls.
    EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
}

TEST(Publica, BadInputStopsBeforeAnythingIsSent)
{
    // Each action returns the response object by reference, with the return type spelled out
    // because a lambda would otherwise deduce a copy. The reference points into the fixture, so
    // the fixture has to outlive its use.
    const struct
    {
        const char *nome;
        std::function<const TNFSeWebserviceResponse &(CidadePublica &)> executar;
        QString codigo;
    } casos[] = {
        {"número vazio no cancelamento",
         [](CidadePublica &c) -> const TNFSeWebserviceResponse & {
             c.nfse.CancelarNFSe(pedido(QString(), QDate(2024, 5, 2)));
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X108"_s},
        {"número com letras no cancelamento",
         [](CidadePublica &c) -> const TNFSeWebserviceResponse & {
             // Same code as the empty number: in both cases no 15-digit number can be formed.
             c.nfse.CancelarNFSe(pedido(u"12a"_s, QDate(2024, 5, 2)));
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X108"_s},
        {"sem data de emissão",
         [](CidadePublica &c) -> const TNFSeWebserviceResponse & {
             // The number is good here, so the missing date is reported under its own code instead
             // of the one for a bad number.
             c.nfse.CancelarNFSe(pedido(u"123"_s, QDate()));
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X128"_s},
        {"sem motivo",
         [](CidadePublica &c) -> const TNFSeWebserviceResponse & {
             // Starts from a valid request and clears only the reason, so that no other check can
             // be the one that fires.
             TInfCancelamento p = pedido(u"123"_s, QDate(2024, 5, 2));
             p.MotCancelamento.clear();
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"X110"_s},
        {"consulta de tomados",
         [](CidadePublica &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeServicoTomadoPorNumero(u"1"_s);
             return c.nfse.WebService().ConsultaNFSe;
         },
         u"X001"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new fixture per case keeps errors and recorded operations of one case out of the next.
        CidadePublica c;
        const TNFSeWebserviceResponse &r = k.executar(c);
        // Must stop the test when the list is empty, because first() below requires at least one
        // element.
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << erros(r).toStdString();
        EXPECT_TRUE(c.servico.operacoes.isEmpty());
    }
}

// The system's own RPS groups, each case written as its file holds it and
// read back into the same fields.
TEST(Publica, TheRpsGroupsOfTheSystemAreWrittenAsTheirCaseFolderHoldsAndReadBack)
{
    // Fills the item inside the note's own list through the reference from New(). The parsed value
    // is dereferenced without a check, so valor has to be a valid decimal text.
    const auto parcela = [](TNFSe &n, const QString &numero, const char *valor, QDate vencimento) {
        TParcelasCollectionItem &p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = numero;
        p.Valor = *Decimal::parse(QString::fromLatin1(valor));
        p.DataVencimento = QDateTime(vencimento, QTime(0, 0));
        p.Condicao = TnfseCondicaoPagamento::cpAPrazo;
    };
    // com lists fragments the written XML must hold and sem those it must not; nome also selects
    // the case file and the artifact name. alertas is only tested as zero or not zero, never as an
    // exact count.
    const struct
    {
        const char *nome;
        std::function<void(TNFSe &)> preencher;
        QStringList com, sem;
        int alertas;
    } casos[] = {
        {"servico-e-valores",
         [](TNFSe &n) {
             // The fragment expects the element as CodigoMunicipioLocalPestacao, letter for letter
             // as it is written to the XML; changing the spelling on this side alone would break
             // the match.
             n.Servico.CodigoMunicipioLocalPrestacao = 4205407;
             n.Servico.CodigoNBS = u"115021000"_s;
             n.Servico.Valores.UnidadeServico = u"UN"_s;
             n.Servico.Valores.tribFed.CST = TCST::cst04;
             n.Servico.Valores.tribMun.tribISSQN = TtribISSQN::tiImunidade;
             n.Servico.Valores.tribMun.tpImunidade = TtpImunidade::timTemplos;
         },
         {u"<CodigoMunicipioLocalPestacao>4205407</CodigoMunicipioLocalPestacao><cNBS>115021000</cNBS></Servico>"_s,
          u"<TributosFederais><PisCofins><CST>04</CST><PercentualAliquotaPis>"_s,
          u"<tribMun><tpImunidade>"_s},
         {u"ValorBaseCalculoPisCofins"_s, u"<Destinatario>"_s, u"<CondicaoPagamento>"_s, u"ConstrucaoCivil"_s},
         0},
        {"destinatario-imovel-e-obra",
         [](TNFSe &n) {
             // A recipient identified by CNPJ is written as type 2. The ampersand in the name also
             // exercises escaping on the way out and back.
             TDadosdaPessoa &d = n.IBSCBS.dest;
             d.CNPJCPF = u"11444777000161"_s;
             d.xNome = u"Condomínio Sol & Mar"_s;
             d.email = u"adm@solmar.example"_s;
             d.ender.endNac.CEP = u"88010-000"_s;
             d.ender.endNac.cMun = 4205407;
             d.ender.xLgr = u"Rua Felipe Schmidt"_s;
             d.ender.nro = u"10"_s;
             d.ender.xBairro = u"Centro"_s;
             d.ender.UF = u"SC"_s;
             n.IBSCBS.imovel.cCIB = u"12345678"_s;
             n.IBSCBS.imovel.inscImobFisc = u"IM-77"_s;
             // The work is identified by its ART alone, so CodigoObra must stay out. The case sets
             // no country, yet the address is expected to end with CodigoPais 1055.
             n.ConstrucaoCivil.Tipo = 1;
             n.ConstrucaoCivil.Art = u"ART-5"_s;
             n.ConstrucaoCivil.Endereco.CEP = u"88010000"_s;
             n.ConstrucaoCivil.Endereco.Endereco = u"Av. Beira-Mar"_s;
             n.ConstrucaoCivil.Endereco.Numero = u"300"_s;
             n.ConstrucaoCivil.Endereco.Bairro = u"Centro"_s;
             n.ConstrucaoCivil.Endereco.CodigoMunicipio = u"4205407"_s;
             n.ConstrucaoCivil.Endereco.UF = u"SC"_s;
         },
         {u"<Destinatario><TipoDestinatario>2</TipoDestinatario><Identificacao>11444777000161</Identificacao>"_s,
          u"<Imovel><TipoImovel>1</TipoImovel><InscImob>IM-77</InscImob><CIB>12345678</CIB></Imovel>"_s,
          u"<ConstrucaoCivil><TipoIdentificacaoObra>1</TipoIdentificacaoObra><EnderecoCompleto><Cep>88010000</Cep>"_s,
          u"<CodigoPais>1055</CodigoPais></EnderecoCompleto><Art>ART-5</Art></ConstrucaoCivil></InfRps>"_s},
         {u"CodigoObra"_s, u"<TributosFederais>"_s},
         0},
        {"destinatario-estrangeiro",
         [](TNFSe &n) {
             // With a NIF and no CNPJ the recipient becomes type 3. The expected Endereco holds
             // only street and country, so the foreign postal code set here does not appear in it.
             n.IBSCBS.dest.NIF = u"US-998877"_s;
             n.IBSCBS.dest.xNome = u"Harbor LLC"_s;
             n.IBSCBS.dest.ender.endExt.cEndPost = u"02110"_s;
             n.IBSCBS.dest.ender.endExt.cPais = 2496;
             n.IBSCBS.dest.ender.xLgr = u"200 Pier Road"_s;
         },
         {u"<Destinatario><TipoDestinatario>3</TipoDestinatario><Identificacao>US-998877</Identificacao>"_s,
          u"<Endereco><Logradouro>200 Pier Road</Logradouro><CodigoPais>2496</CodigoPais></Endereco>"_s},
         {u"<Imovel>"_s},
         0},
        {"onze-parcelas",
         [parcela](TNFSe &n) {
             // Eleven is one more than the maximum of 10 named in the alert. The due dates run
             // from 1 January to 1 November 2027, and the eleventh instalment is still written:
             // the limit warns, it does not cut.
             for (int i = 1; i <= 11; ++i)
                 parcela(n, QString::number(i), "100.50", QDate(2027, 1, 1).addMonths(i - 1));
         },
         {u"<CondicaoPagamento><Parcelas><Condicao>"_s, u"<Parcela>11</Parcela><Valor>100.50</Valor>"_s},
         {u"ConstrucaoCivil"_s},
         1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadePublica c;
        TNFSe &nota = c.nota(u"31"_s).NFSe();
        k.preencher(nota);
        // Writes the RPS, compares it with the case file and the fragment lists, and reads it
        // back; the result carries the alerts, whether the reading worked and the note that was
        // read.
        const vx::test::RpsIdaEVolta rps = vx::test::IdaEVoltaDoRps(
            *c.nfse.Provider(), nota, kPasta + u"grupos/"_s + QString::fromLatin1(k.nome) + u".xml"_s,
            u"publica-grupos-%1.xml"_s.arg(QString::fromLatin1(k.nome)), k.com, k.sem);
        // Works both ways: a case without expected alerts fails on any alert, and the eleven
        // instalments fail if none is raised.
        EXPECT_EQ(rps.alertas.isEmpty(), k.alertas == 0) << rps.alertas.toStdString();
        if (k.alertas)
            EXPECT_TRUE(rps.alertas.contains(u"Máximo 10"_s)) << rps.alertas.toStdString();
        ASSERT_TRUE(rps.lido);
        const TNFSe &lida = rps.lida;
        // All cases compare the same fields, including those they did not set, so a group that
        // leaks a value into another on reading is caught too.
        EXPECT_EQ(lida.Servico.CodigoMunicipioLocalPrestacao, nota.Servico.CodigoMunicipioLocalPrestacao);
        EXPECT_EQ(lida.Servico.CodigoNBS, nota.Servico.CodigoNBS);
        EXPECT_EQ(lida.Servico.Valores.UnidadeServico, nota.Servico.Valores.UnidadeServico);
        EXPECT_EQ(lida.Servico.Valores.tribFed.CST, nota.Servico.Valores.tribFed.CST);
        EXPECT_EQ(lida.Servico.Valores.tribMun.tpImunidade, nota.Servico.Valores.tribMun.tpImunidade);
        EXPECT_EQ(lida.IBSCBS.dest.CNPJCPF, nota.IBSCBS.dest.CNPJCPF);
        EXPECT_EQ(lida.IBSCBS.dest.NIF, nota.IBSCBS.dest.NIF);
        EXPECT_EQ(lida.IBSCBS.dest.ender.endExt.cPais, nota.IBSCBS.dest.ender.endExt.cPais);
        EXPECT_EQ(lida.IBSCBS.dest.ender.endNac.cMun, nota.IBSCBS.dest.ender.endNac.cMun);
        EXPECT_EQ(lida.IBSCBS.imovel.cCIB, nota.IBSCBS.imovel.cCIB);
        EXPECT_EQ(lida.ConstrucaoCivil.Tipo, nota.ConstrucaoCivil.Tipo);
        EXPECT_EQ(lida.ConstrucaoCivil.Endereco.Endereco, nota.ConstrucaoCivil.Endereco.Endereco);
        // Compares the whole list, so all eleven instalments have to come back, not just the first
        // ten.
        EXPECT_EQ(lida.CondicaoPagamento.Parcelas, nota.CondicaoPagamento.Parcelas);
    }
}

// The INI form keeps the instalments and the issuing body also when the
// count of instalments was left at 0.
TEST(Publica, TheIniFormKeepsTheInstalmentsWhateverTheirCount)
{
    // Two instalments are added in both rounds; only the declared count changes, so 0 contradicts
    // the list on purpose.
    for (const int quantidade : {0, 2}) {
        SCOPED_TRACE(quantidade);
        CidadePublica c;
        TNFSe &nota = c.nota(u"31"_s).NFSe();
        nota.CondicaoPagamento.QtdParcela = quantidade;
        nota.OrgaoGerador.CodigoMunicipio = u"4205407"_s;
        nota.OrgaoGerador.Uf = u"SC"_s;
        for (int i = 1; i <= 2; ++i) {
            TParcelasCollectionItem &p = nota.CondicaoPagamento.Parcelas.New();
            p.Parcela = QString::number(i);
            p.Valor = *Decimal::parse(u"125.00"_s);
            p.DataVencimento = QDateTime(QDate(2027, i, 10), QTime(0, 0));
            p.Condicao = TnfseCondicaoPagamento::cpAPrazo;
        }
        const QString ini = c.nfse.Provider()->GerarIni(nota);
        EXPECT_TRUE(ini.contains(u"[Parcelas02]"_s)) << ini.toStdString();
        // The [CondicaoPagamento] section appears only with a count above zero, while the numbered
        // instalment sections are written either way.
        EXPECT_EQ(ini.contains(u"[CondicaoPagamento]"_s), quantidade > 0) << ini.toStdString();
        TNFSe lida;
        ASSERT_TRUE(c.nfse.Provider()->LerIni(ini, lida));
        // With the count at 0 the reader has to find the instalments from their own sections,
        // without [CondicaoPagamento] to announce them.
        EXPECT_EQ(lida.CondicaoPagamento.Parcelas, nota.CondicaoPagamento.Parcelas);
        EXPECT_EQ(lida.OrgaoGerador.Uf, u"SC"_s);
        EXPECT_EQ(lida.OrgaoGerador.CodigoMunicipio, u"4205407"_s);
    }
}
