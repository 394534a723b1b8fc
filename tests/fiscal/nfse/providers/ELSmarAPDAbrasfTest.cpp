// EL 2.04 and SmarAPD 2.03/2.04 on the ABRASF 2.0x base: the body of each
// wire form on a SOAP 1.1 stand-in, the batch valid against the published
// schema (xmllint), what is signed by "SubVersao" (xmlsec1) and the replies
// read from their paths.
#include "fiscal/nfse/providers/SmarAPD/ProvedorSmarAPD204.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/fiscal/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::StandInResponse;

namespace {

// The reply as the service means it, before it is wrapped. The cases escape it into outputXML or
// return, so P-204 can only be read after the component has unwrapped both layers.
const QString kResposta = u"<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><NumeroLote>1</NumeroLote>"
                          u"<DataRecebimento>2026-12-30T10:00:00</DataRecebimento><Protocolo>P-204</Protocolo></EnviarLoteRpsResposta>"_s;

// Puts the body in as it is, with status 200. Inner XML that should travel as text must be escaped
// by the caller first.
StandInResponse envelope(const QString &corpo)
{
    return StandInResponse::text(200, (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"_s +
                                       corpo + u"</soap:Body></soap:Envelope>"_s)
                                          .toUtf8());
}

// A city whose text is written anew by the constructor, so that version and parameters can vary by
// case. Set resposta before calling enviar, and read acao and corpo after it.
struct CidadeAbrasf : vx::test::CidadeDoSistema
{
    CidadeAbrasf(const QString &sistema, const QString &versao, const QString &params)
        : CidadeDoSistema(sistema, 9990151, {u"Recepcionar"_s}, u"/abrasf/ws"_s)
    {
        // Both arguments go in one call, so %1 is replaced by the system in the name and in
        // Provedor alike, and %2 by the version.
        QString cidade = u"[9990151]\nNome=Cidade %1\nUF=SP\nProvedor=%1\nVersao=%2\n"_s.arg(sistema, versao);
        // Without parameters the line is left out altogether, which is a different city text from
        // "Params=SubVersao:" with nothing after the colon. Both are tested below.
        if (!params.isEmpty())
            cidade += u"Params="_s + params + u'\n';
        for (const QString &s : {u"Recepcionar"_s, u"ConsultarLote"_s, u"ConsultarNFSeRps"_s, u"CancelarNFSe"_s})
            cidade += u"Pro%1=%2\nHom%1=%2\n"_s.arg(s, servidor.url(u"/abrasf/ws"_s));
        auto &c = nfse.Configuracoes();
        // The table goes in before the code, since the section for 9990151 with this version and
        // these parameters is in the new table.
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade));
        c.Geral().setCodigoMunicipio(9990151);
    }
    // Adds one note and sends it, so a second call on the same city would send a batch of two. The
    // result is a reference into the component and is good only while the city lives.
    const TNFSeEmiteResponse &enviar()
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        vx::test::nfse::PreencherNotaABRASFv2(n, u"7"_s, nfse.Configuracoes().Geral().Emitente.CNPJ, u"Suporte técnico"_s);
        nfse.Emitir(u"1"_s, TmodoEnvio::meLoteAssincrono, false);
        return nfse.WebService().Emite;
    }
    QByteArray acao()
    {
        QMutexLocker l(&mutex);
        return pedidos.isEmpty() ? QByteArray() : pedidos.first().header("SOAPAction");
    }
    QString corpo()
    {
        QMutexLocker l(&mutex);
        return pedidos.isEmpty() ? QString() : QString::fromUtf8(pedidos.first().body);
    }
};

QString schema(const QString &versao)
{
    return QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/") + versao + (versao == u"2.03"_s ? u"/nfse_v2-03.xsd"_s : u"/nfse_v2-04.xsd"_s);
}

} // namespace

TEST(ELSmarAPDAbrasf, EachVariantSendsItsFormAndReadsItsReply)
{
    // There are two wire forms. One has nfseCabecMsg and nfseDadosMsg, an action and a reply in
    // outputXML; the other has a single xml element, no action and a reply in return. SmarAPD 2.04
    // goes from the first to the second with "SubVersao:1", and EL differs from SmarAPD's first
    // form by using CDATA where the other escapes.
    struct Caso
    {
        const char *nome;
        QString sistema, versao, params;
        QString abertura; // the body's operation element as it opens
        QString portador; // how the message travels inside it
        QByteArray acao;
        StandInResponse resposta;
    } casos[] = {
        {"EL 2.04", u"EL"_s, u"2.04"_s, {}, u"<nfse:RecepcionarLoteRps><nfse:RecepcionarLoteRpsRequest><nfseCabecMsg><![CDATA["_s,
         u"<nfseDadosMsg><![CDATA[<EnviarLoteRpsEnvio"_s, "http://nfse.abrasf.org.br/RecepcionarLoteRps",
         envelope(u"<ns:RecepcionarLoteRpsResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><outputXML>"_s + kResposta.toHtmlEscaped() +
                  u"</outputXML></ns:RecepcionarLoteRpsResponse>"_s)},
        {"SmarAPD 2.03", u"SmarAPD"_s, u"2.03"_s, {}, u"<nfse:recepcionarLoteRps><xml><![CDATA["_s, u"<![CDATA[<EnviarLoteRpsEnvio"_s, "",
         envelope(u"<ns:recepcionarLoteRpsResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><return>"_s + kResposta.toHtmlEscaped() +
                  u"</return></ns:recepcionarLoteRpsResponse>"_s)},
        {"SmarAPD 2.04 pedido", u"SmarAPD"_s, u"2.04"_s, {}, u"<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho"_s,
         u"<nfseDadosMsg>&lt;EnviarLoteRpsEnvio"_s, "http://nfse.abrasf.org.br/RecepcionarLoteRps",
         envelope(u"<ns:RecepcionarLoteRpsResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><outputXML>"_s + kResposta.toHtmlEscaped() +
                  u"</outputXML></ns:RecepcionarLoteRpsResponse>"_s)},
        {"SmarAPD 2.04 simples", u"SmarAPD"_s, u"2.04"_s, u"SubVersao:1"_s, u"<nfse:recepcionarLoteRps><xml><![CDATA["_s,
         u"<![CDATA[<EnviarLoteRpsEnvio"_s, "",
         envelope(u"<ns:recepcionarLoteRpsResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><return>"_s + kResposta.toHtmlEscaped() +
                  u"</return></ns:recepcionarLoteRpsResponse>"_s)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CidadeAbrasf cidade(c.sistema, c.versao, c.params);
        cidade.resposta = c.resposta;
        const TNFSeEmiteResponse &r = cidade.enviar();
        // Stops the case unless exactly one request came, since acao and corpo read the first one.
        ASSERT_EQ(cidade.quantos(), 1);
        const QString corpo = cidade.corpo();
        // Saved before the checks on the body, so a failing case leaves its request to look at.
        // "EL 2.04" becomes the file EL-2.04.xml.
        vx::test::writeArtifact(u"nfse/el-smarapd"_s, QString::fromUtf8(c.nome).replace(u' ', u'-') + u".xml"_s, corpo.toUtf8());
        EXPECT_TRUE(corpo.contains(c.abertura)) << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(c.portador)) << corpo.toStdString();
        // Quotes around the action are dropped, so a quoted and a bare action compare alike, and a
        // pair of quotes alone counts as empty.
        EXPECT_EQ(cidade.acao().replace("\"", ""), c.acao);
        EXPECT_TRUE(r.Sucesso) << (r.Erros.isEmpty() ? std::string() : r.Erros.first().Descricao.toStdString());
        EXPECT_EQ(r.Protocolo, u"P-204"_s);
        // ArquivoEnvio is the batch by itself, without envelope or escaping, which is why the
        // schema can take it directly.
        EXPECT_EQ(vx::test::ValidarComXmllint(r.ArquivoEnvio.toUtf8(), schema(c.versao)), QString()) << r.ArquivoEnvio.toStdString();
        // These element names are asked of the 2.04 layout only, so the 2.03 case skips them.
        if (c.versao == u"2.04"_s) {
            EXPECT_TRUE(r.ArquivoEnvio.contains(u"TomadorServico"_s));
            EXPECT_FALSE(r.ArquivoEnvio.contains(u"CodigoPais"_s));
        }
    }
}

TEST(ELSmarAPDAbrasf, SubVersaoDecidesWhatIsSignedForEachCityOnItsOwn)
{
    // An absent, empty or zero value means 0: the RPS and the batch are signed, with a reference
    // to an id. With 1 or 2 only the batch is signed, and its reference does not begin with "#".
    struct Caso
    {
        const char *nome;
        QString params;
        int subVersao;
        bool rpsAssinado, uriDoId;
    } casos[] = {
        {"sem parâmetro", {}, 0, true, true},
        {"vazio", u"SubVersao:"_s, 0, true, true},
        {"zero", u"SubVersao:0"_s, 0, true, true},
        {"um", u"SubVersao:1"_s, 1, false, false},
        {"dois", u"SubVersao:2"_s, 2, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        CidadeAbrasf cidade(u"SmarAPD"_s, u"2.04"_s, c.params);
        auto *p = dynamic_cast<TVIVoNFSeProviderSmarAPD204 *>(cidade.nfse.Provider());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->SubVersao(), c.subVersao);
        // The reply does not matter here. Even after a 500 the component keeps the batch it sent,
        // and that text is all this test reads.
        cidade.resposta = StandInResponse::text(500, "fora");
        const TNFSeEmiteResponse &r = cidade.enviar();
        const QString lote = r.ArquivoEnvio;
        ASSERT_FALSE(lote.isEmpty()) << (r.Erros.isEmpty() ? std::string() : r.Erros.first().Descricao.toStdString());
        // The class after the name keeps SignatureValue, SignatureMethod and the like out of the
        // count.
        static const QRegularExpression assinatura(u"<Signature[ >]"_s);
        const int assinaturas = int(lote.count(assinatura));
        EXPECT_EQ(assinaturas, c.rpsAssinado ? 2 : 1) << lote.toStdString();
        static const QRegularExpression uri(u"<Reference URI=\"([^\"]*)\""_s);
        // Takes the first reference in the text. In XML Signature a reference to an element by its
        // id starts with "#".
        const QString primeira = uri.match(lote).captured(1);
        EXPECT_EQ(primeira.startsWith(u'#'), c.uriDoId) << primeira.toStdString();
        // The trailing colon joins the namespace to the element name, the form in which xmlsec1
        // takes an element whose attribute is an id.
        const QString ns = u"http://www.abrasf.org.br/nfse.xsd:"_s;
        EXPECT_EQ(vx::test::VerificarComXmlsec1(lote.toUtf8(), {ns + u"InfDeclaracaoPrestacaoServico"_s, ns + u"LoteRps"_s}).toStdString(),
                  std::string());
    }
    // Two cities, two objects: each keeps its own value (the second is made
    // after the first has sent: each fixture has a home of its own).
    CidadeAbrasf simples(u"SmarAPD"_s, u"2.04"_s, u"SubVersao:1"_s);
    auto *a = dynamic_cast<TVIVoNFSeProviderSmarAPD204 *>(simples.nfse.Provider());
    ASSERT_NE(a, nullptr);
    // Unlike in the loop, the reply must be a good one, because success is checked for this city.
    simples.resposta = envelope(u"<ns:recepcionarLoteRpsResponse xmlns:ns=\"http://nfse.abrasf.org.br\"><return>"_s + kResposta.toHtmlEscaped() +
                                u"</return></ns:recepcionarLoteRpsResponse>"_s);
    const TNFSeEmiteResponse &r = simples.enviar();
    EXPECT_TRUE(r.Sucesso);
    EXPECT_TRUE(simples.corpo().contains(u"<nfse:recepcionarLoteRps><xml>"_s)) << simples.corpo().toStdString();
    CidadeAbrasf pedido(u"SmarAPD"_s, u"2.04"_s, u"SubVersao:0"_s);
    auto *b = dynamic_cast<TVIVoNFSeProviderSmarAPD204 *>(pedido.nfse.Provider());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->SubVersao(), 0);
    // Read again only now that the second provider exists with 0. A value shared between objects
    // would have changed from 1.
    EXPECT_EQ(a->SubVersao(), 1);
}
