// City systems on the ABRASF 2.0x base from Sintese on: each against a
// stand-in of its city on 127.0.0.1 (TLS verified against the test CA)
// that records method, headers and body; the messages are checked by
// xmllint under the published schemas and their signatures by xmlsec1.
#include "fiscal/nfse/providers/Sintese/ProvedorSintese.h"
#include "tests/nfse/providers/CidadeDoSistema.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;
const QByteArray kEnvelope = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
const QByteArray kFimEnvelope = "</soap:Body></soap:Envelope>";

// Each name becomes a pair of address keys in the city entry, such as ProGerarNFSe and
// HomGerarNFSe, and the same list goes to the base class.
const QStringList kServicos{u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"GerarNFSe"_s,  u"ConsultarLote"_s,
                            u"ConsultarNFSeRps"_s, u"ConsultarNFSe"_s, u"CancelarNFSe"_s, u"SubstituirNFSe"_s};

// A city of one system on the stand-in, with the city entry's extra lines.
struct CidadeABRASF : vx::test::CidadeDoSistema
{
    // Describes the city as the text of a cities table: one section with the code 9990004, the
    // name, the provider and its version, then the addresses. The extra lines are appended last,
    // so they land in that same section and must end with a line break of their own.
    CidadeABRASF(const QString &sistema, const QString &versao, const QString &extras = {})
        : CidadeDoSistema(sistema, 9990004, kServicos, u"/ws"_s)
    {
        QString cidade = u"[9990004]\nNome=Cidade %1\nUF=MT\nProvedor=%1\nVersao=%2\n"_s.arg(sistema, versao);
        for (const QString &s : kServicos)
            cidade += u"Pro%1=%2\nHom%1=%2\n"_s.arg(s, servidor.url(u"/ws"_s));
        nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(cidade + extras));
        // Homologation is the default for the tests; one that needs production changes it after
        // construction and before SetProvider.
        nfse.Configuracoes().WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        // The cancellation test asserts exactly one request, so no query may follow the
        // cancellation.
        nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    }
    // Returns a copy taken under the mutex, so the caller can read the requests without holding
    // the lock.
    QList<vx::test::StandInRequest> recebidos()
    {
        QMutexLocker l(&mutex);
        return pedidos;
    }
    // Adds a complete note to the component's own list and returns a reference to it, so a test
    // can still alter fields before Emitir sends it. The RPS number comes from the caller; the
    // series is A1, as in the reply that compNfse builds.
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A1"_s;
        n.DataEmissao = n.DataEmissaoRps = QDateTime(QDate(2026, 12, 29), QTime(10, 0));
        n.Competencia = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        n.OptanteSimplesNacional = TnfseSimNao::snNao;
        auto &v = n.Servico.Valores;
        // The amounts agree with each other: 5 % of 1500.00 is 75.00. The parse results are
        // dereferenced unchecked, which is fine only because the literals are valid numbers.
        v.ValorServicos = *Decimal::parse(u"1500.00"_s);
        v.ValorIss = *Decimal::parse(u"75.00"_s);
        v.Aliquota = *Decimal::parse(u"5"_s);
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
        n.Servico.ItemListaServico = u"01.07"_s;
        n.Servico.CodigoTributacaoMunicipio = u"0107"_s;
        // The ampersand, the angle brackets and the accents have to survive two layers: the
        // message's own XML and then its escaping as text inside the SOAP envelope.
        n.Servico.Discriminacao = u"Suporte & instalação <caixa>"_s;
        n.Servico.CodigoMunicipio = u"9990004"_s;
        n.Servico.MunicipioIncidencia = 9990004;
        // Taken from the configured issuer instead of a literal, so the provider in the note and
        // the issuer of the configuration can't drift apart.
        n.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
        n.Tomador.RazaoSocial = u"Mercado Bom Preco & Filhos"_s;
        n.Tomador.Endereco.Endereco = u"Rua das Flores"_s;
        n.Tomador.Endereco.Numero = u"100"_s;
        n.Tomador.Endereco.Bairro = u"Centro"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.CEP = u"01001000"_s;
        return n;
    }
};

// A note as the city returns it inside its reply.
QByteArray compNfse(const QString &numero, const QString &rps)
{
    // The RPS number and the series A1 repeat those of the note sent, which lets the reply be
    // matched to it. For 981 and 15 it gives the Id N981, the code CV981 and RPS 15. The namespace
    // is declared on CompNfse itself, so the fragment means the same wherever it is inserted.
    return ("<CompNfse xmlns=\"" + kNsAbrasf + "\"><Nfse versao=\"2.04\"><InfNfse Id=\"N" + numero + "\"><Numero>" + numero
            + "</Numero><CodigoVerificacao>CV" + numero + "</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00</DataEmissao>"
            + "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>" + rps
            + "</Numero><Serie>A1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
              "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>")
        .toUtf8();
}

// The content of the SOAP body of a request.
QString corpoSoap(const QByteArray &envelope)
{
    // The prefix is optional, so soap:Body and a plain Body both match. The dot also matches line
    // breaks, and the greedy group runs to the last closing Body tag.
    static const QRegularExpression re(u"<(?:\\w+:)?Body[^>]*>(.*)</(?:\\w+:)?Body>"_s,
                                       QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(QString::fromUtf8(envelope));
    // A request without a body gives an empty string, so the startsWith checks on it fail instead
    // of passing unnoticed.
    return m.hasMatch() ? m.captured(1) : QString();
}

// The text an element of the body holds, unescaped as a parser reads it.
QString textoDe(const QByteArray &envelope, const QString &elemento)
{
    return vx::test::TextoDoElemento(QString::fromUtf8(envelope), elemento);
}

// One error per line as code and description, used as the message of a failed expectation to show
// what the provider reported.
QString erros(const TNFSeWebserviceResponse &r)
{
    QStringList l;
    for (const auto &e : r.Erros)
        l << e.Codigo + u": "_s + e.Descricao;
    return l.join(u'\n');
}

} // namespace

TEST(SistemasSiapAVirtual, SinteseTakesTheActionFromTheCitysSettingWithOneSlash)
{
    struct Caso
    {
        const char *nome;
        vx::dfe::TVIVoTipoAmbiente ambiente;
        QString extras;
        QByteArray acao;
    } casos[] = {
        {"sem ação: a base do sistema", vx::dfe::TVIVoTipoAmbiente::taHomologacao, {},
         "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"},
        {"sem ação em produção", vx::dfe::TVIVoTipoAmbiente::taProducao, {},
         "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"},
        {"ação sem barra", vx::dfe::TVIVoTipoAmbiente::taHomologacao, u"HomSoapAction=http://h.exemplo/acao\n"_s,
         "http://h.exemplo/acao/RecepcionarLoteRpsSincrono"},
        {"ação com barra", vx::dfe::TVIVoTipoAmbiente::taProducao, u"ProSoapAction=http://p.exemplo/acao/\n"_s,
         "http://p.exemplo/acao/RecepcionarLoteRpsSincrono"},
        {"homologação não usa a de produção", vx::dfe::TVIVoTipoAmbiente::taHomologacao,
         u"ProSoapAction=http://p.exemplo/acao/\n"_s, "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // A new city for each row starts with no requests and no notes, which the counts of one
        // below rely on.
        CidadeABRASF c(u"Sintese"_s, u"2.04"_s, k.extras);
        c.nfse.Configuracoes().WebServices().Ambiente = k.ambiente;
        c.nfse.SetProvider();
        // Checks that the name Sintese with version 2.04 selects this class.
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSintese204 *>(c.nfse.Provider()), nullptr);
        // The inner reply travels as escaped text inside outputXML, so the provider has to
        // unescape it before it can find ListaNfse. The reply must be in place before Emitir,
        // which makes the request.
        c.resposta = vx::test::StandInResponse::text(
            200, kEnvelope + "<RecepcionarLoteRpsSincronoResponse xmlns=\"http://nfse.abrasf.org.br\"><outputXML>"
                     + QString::fromUtf8("<EnviarLoteRpsSincronoResposta xmlns=\"" + kNsAbrasf.toUtf8() + "\"><ListaNfse>"
                                         + compNfse(u"981"_s, u"15"_s) + "</ListaNfse></EnviarLoteRpsSincronoResposta>")
                           .toHtmlEscaped()
                           .toUtf8()
                     + "</outputXML></RecepcionarLoteRpsSincronoResponse>" + kFimEnvelope);
        TNFSe &n = c.nota(u"15"_s);
        n.Tomador.Endereco.CodigoMunicipio = u"9999999"_s; // a foreign taker still gets no country
        n.Tomador.Endereco.CodigoPais = 249;
        // The synchronous batch mode is what leads to the operation RecepcionarLoteRpsSincrono in
        // the expected action.
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        const auto pedidos = c.recebidos();
        // An assertion, not an expectation, because first() on an empty list is undefined.
        ASSERT_EQ(pedidos.size(), 1);
        const vx::test::StandInRequest &p = pedidos.first();
        // SOAP 1.1 puts the action in quotes, so they are removed before the comparison.
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        // The loop variable is a reference into the array, so the pointer difference is the row's
        // index: the files are sintese-lote-0.xml to sintese-lote-4.xml.
        vx::test::writeArtifact(u"nfse"_s, u"sintese-lote-"_s + QString::number(int(&k - casos)) + u".xml"_s, p.body);
        EXPECT_EQ(vx::test::XmllintNoout(p.body).toStdString(), "");
        const QString corpo = corpoSoap(p.body);
        // The header is also sent as escaped text, hence the entity in front of cabecalho and not
        // a nested element.
        EXPECT_TRUE(corpo.startsWith(u"<nfse:EnviarLoteRpsSincronoEnvio><nfseCabecMsg>&lt;cabecalho"_s)) << corpo.toStdString();
        EXPECT_TRUE(corpo.endsWith(u"</nfseDadosMsg></nfse:EnviarLoteRpsSincronoEnvio>"_s)) << corpo.toStdString();
        // The namespace is the same in every row, even where the city's setting replaces the base
        // of the action.
        EXPECT_TRUE(p.body.contains("xmlns:nfse=\"http://nfse.abrasf.org.br\""));
        // The escaped message is the validated and signed one, as the city reads it back.
        EXPECT_EQ(textoDe(p.body, u"nfseDadosMsg"_s), r.ArquivoEnvio);
        EXPECT_TRUE(textoDe(p.body, u"nfseCabecMsg"_s).contains(u"<versaoDados>2.04</versaoDados>"_s));
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(),
                                              QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd"))
                      .toStdString(),
                  "");
        // Two signatures are expected in a batch: one over the declaration and one over the batch.
        // The names, given as namespace, colon and element, tell xmlsec1 which elements carry the
        // Id that the references point to.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                                          kNsAbrasf + u":LoteRps"_s}),
                  QString());
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<Prestador><CpfCnpj>"_s)) << r.ArquivoEnvio.toStdString();
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<TomadorServico>"_s));
        // The rate 5 goes out as a percentage with two decimals, not as the fraction 0.05.
        EXPECT_TRUE(r.ArquivoEnvio.contains(u"<Aliquota>5.00</Aliquota>"_s)) << r.ArquivoEnvio.toStdString();
        EXPECT_FALSE(r.ArquivoEnvio.contains(u"<CodigoPais>"_s)) << r.ArquivoEnvio.toStdString();
        // The note in the reply carries RPS 15, so it updates the one that was sent: the list
        // still has one entry, now with the number 981.
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"981"_s);
    }
    // Blanks around the setting are dropped before the closing slash is added.
    EXPECT_EQ(TVIVoNFSeProviderSintese204::BaseDaAcao(u"  http://a/b  "_s), u"http://a/b/"_s);
}

// Covers the single-note send, where the declaration alone is signed, and then three answers to a
// cancellation.
TEST(SistemasSiapAVirtual, SinteseSignsTheUnitSendAndReadsTheCancellation)
{
    CidadeABRASF c(u"Sintese"_s, u"2.04"_s);
    c.nfse.SetProvider();
    // This reply comes in a CDATA section with an XML declaration of its own, unlike the escaped
    // text of the batch test; both forms must lead to the same inner document.
    c.resposta = vx::test::StandInResponse::text(
        200, kEnvelope + "<GerarNfseResponse><outputXML><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><GerarNfseResposta xmlns=\""
                 + kNsAbrasf.toUtf8() + "\"><ListaNfse>" + compNfse(u"982"_s, u"16"_s)
                 + "</ListaNfse></GerarNfseResposta>]]></outputXML></GerarNfseResponse>" + kFimEnvelope);
    c.nota(u"16"_s);
    c.nfse.Emitir(u"41"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1);
    vx::test::writeArtifact(u"nfse"_s, u"sintese-unitario.xml"_s, pedidos.first().body);
    EXPECT_EQ(pedidos.first().header("SOAPAction").replace('"', ""), "http://nfse.abrasf.org.br/GerarNfse");
    EXPECT_TRUE(corpoSoap(pedidos.first().body).startsWith(u"<nfse:GerarNfseEnvio><nfseCabecMsg>"_s));
    EXPECT_EQ(textoDe(pedidos.first().body, u"nfseDadosMsg"_s), r.ArquivoEnvio);
    EXPECT_EQ(vx::test::VerificarComXmlsec1(r.ArquivoEnvio.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s}),
              QString());
    EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(),
                                          QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd"))
                  .toStdString(),
              "");
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"982"_s);

    // Each row pairs a reply with the exact list of error codes it must give: none for a
    // confirmation, the city's own code for a refusal, and X999 when the content is not a
    // cancellation reply at all.
    struct Caso
    {
        const char *nome;
        QByteArray resposta;
        QStringList codigos;
    } casos[] = {
        {"confirmada",
         "<CancelarNfseResponse><outputXML>&lt;CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"&gt;&lt;RetCancelamento&gt;&lt;NfseCancelamento&gt;&lt;Confirmacao&gt;&lt;Pedido&gt;&lt;InfPedidoCancelamento/&gt;"
               "&lt;/Pedido&gt;&lt;DataHora&gt;2026-12-30T10:00:00&lt;/DataHora&gt;&lt;/Confirmacao&gt;&lt;/NfseCancelamento&gt;"
               "&lt;/RetCancelamento&gt;&lt;/CancelarNfseResposta&gt;</outputXML></CancelarNfseResponse>",
         {}},
        {"recusada",
         "<CancelarNfseResponse><outputXML>&lt;CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"&gt;&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;E79&lt;/Codigo&gt;&lt;Mensagem&gt;Nota j&amp;aacute; "
               "cancelada &amp;amp; paga&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;&lt;/ListaMensagemRetorno&gt;&lt;/CancelarNfseResposta&gt;"
               "</outputXML></CancelarNfseResponse>",
         {u"E79"_s}},
        {"resposta de outra operação", "<CancelarNfseResponse><outputXML>&lt;Outra/&gt;</outputXML></CancelarNfseResponse>",
         {u"X999"_s}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeABRASF cc(u"Sintese"_s, u"2.04"_s);
        cc.resposta = vx::test::StandInResponse::text(200, kEnvelope + k.resposta + kFimEnvelope);
        TInfCancelamento pedido;
        pedido.NumeroNFSe = u"982"_s;
        pedido.CodCancelamento = u"2"_s;
        cc.nfse.CancelarNFSe(pedido);
        const TNFSeCancelaNFSeResponse &rc = cc.nfse.WebService().CancelaNFSe;
        QStringList codigos;
        // The whole list is compared, so an extra error fails the row just as a missing one does.
        for (const auto &e : rc.Erros)
            codigos << e.Codigo;
        EXPECT_EQ(codigos, k.codigos) << erros(rc).toStdString();
        const auto p = cc.recebidos();
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p.first().header("SOAPAction").replace('"', ""), "http://nfse.abrasf.org.br/CancelarNfse");
        const QString dados = textoDe(p.first().body, u"nfseDadosMsg"_s);
        EXPECT_TRUE(dados.startsWith(u"<CancelarNfseEnvio"_s)) << dados.toStdString();
        // The cancellation is signed over its InfPedidoCancelamento, and the check runs on the
        // text as unescaped from the envelope.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfPedidoCancelamento"_s}), QString());
        // The refusal is escaped in layers. Reading outputXML turns j&amp;aacute; into j&aacute;,
        // an entity that HTML defines and XML does not, and &amp;amp; into &amp;. The provider
        // must resolve both for the description to read "já cancelada & paga".
        if (k.codigos == QStringList{u"E79"_s})
            EXPECT_EQ(rc.Erros.first().Descricao, u"Nota já cancelada & paga"_s);
    }
}
