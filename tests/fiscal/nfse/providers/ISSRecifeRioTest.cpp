// ISSRecife and ISSRio against a stand-in on 127.0.0.1: each operation's
// ABRASF 1.0 message escaped in "inputXML" under the city's action, checked
// against the published 1.00 schema (xmllint) and its signature (xmlsec1);
// the unit send with the RPS straight in "GerarNfseEnvio" and the namespaces
// each city marks on it; the reply cut at "outputXML".
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/ISSRecife/ProvedorISSRecife.h"
#include "fiscal/nfse/providers/ISSRio/ProvedorISSRio.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

// The macro comes from the build. The trailing slash lets the tests append the system's name
// directly, giving "ISSRio/gerar/pedido.xml" under the data folder.
const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/");
const QString kSchema = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-1/1.00/nfse.xsd");
// Used in two ways: as the namespace of the replies the tests build, and as the prefix of the
// qualified element names handed to xmlsec1, such as this text followed by ":LoteRps".
const QString kAbrasf = u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s;

// The %1 takes the RPS identification. Filled with kRps the note can be matched to RPS 31; filled
// with an empty string it is a whole note that names no RPS, which the unit send must refuse.
const QString kNota = u"<CompNfse><Nfse><InfNfse Id=\"n1001\"><Numero>1001</Numero>"
                      u"<CodigoVerificacao>AB12</CodigoVerificacao><DataEmissao>2026-12-30T10:00:00</DataEmissao>"
                      u"%1<Competencia>2026-12-01T00:00:00</Competencia></InfNfse></Nfse></CompNfse>"_s;
const QString kRps = u"<IdentificacaoRps><Numero>31</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"_s;

// The city: SOAP 1.1, the action under its namespace root, the request
// element with the root as its default namespace and the message escaped in
// "inputXML"; the reply the test gives for each action, escaped in
// "outputXML". Only the operations in `assinadas` carry a signature, which
// must verify.
struct Cidade
{
    // Kept without a trailing slash: the handler adds it for the action prefix, the request
    // namespace and the reply namespace.
    QString raiz;
    QStringList assinadas;
    vx::test::StandInServer server{vx::test::StandInServer::Options{}};
    QMutex mutex;
    // Keyed by the action without its root. An action with no entry is answered with an empty
    // "outputXML".
    QHash<QString, QString> respostas;
    // The handler makes no assertions itself. It writes each mismatch to falhas, and the test body
    // expects that list to be empty.
    QStringList falhas, acoes, mensagens;

    Cidade(QString raiz_, QStringList assinadas_) : raiz(std::move(raiz_)), assinadas(std::move(assinadas_))
    {
        // The handler captures this, so the object must stay where it was built. The lock covers
        // the whole request, which keeps acoes and mensagens in step.
        server.setHandler([this](const vx::test::StandInRequest &r) {
            QMutexLocker l(&mutex);
            QString acao = QString::fromUtf8(r.header("SOAPAction"));
            // SOAP 1.1 clients send the action in quotes, which would spoil the prefix comparison
            // below.
            acao.remove(u'"');
            if (!acao.startsWith(raiz + u'/'))
                falhas << u"ação: "_s + acao;
            acao = acao.mid(raiz.size() + 1);
            acoes << acao;
            QXmlStreamReader x(r.body);
            QString elemento, ns, mensagem;
            // The request element encloses "inputXML", so its name and namespace are already
            // stored when the loop breaks. Reading the element's text undoes the escaping, so
            // mensagem holds the message as markup again.
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"inputXML"_s) {
                    mensagem = x.readElementText();
                    break;
                }
                if (x.isStartElement() && x.name().endsWith(u"Request"_s)) {
                    elemento = x.name().toString();
                    ns = x.namespaceUri().toString();
                }
            }
            if (elemento != acao + u"Request"_s || ns != raiz + u'/')
                falhas << u"elemento: {"_s + ns + u'}' + elemento;
            mensagens << mensagem;
            // The unit send is left out of the schema check; its own test compares the message
            // with a golden file instead.
            if (acao != u"GerarNfse"_s) {
                // Recife's schema is the published one with the amount received
                // added to the values.
                QString publicado = mensagem;
                // Only this copy loses the element. The stored message and the signature check
                // keep the text as it arrived.
                if (raiz.contains(u"recife"_s))
                    publicado.remove(QRegularExpression(u"<ValorTotalRecebido>[^<]*</ValorTotalRecebido>"_s));
                if (const QString e = vx::test::ValidarComXmllint(publicado.toUtf8(), kSchema); !e.isEmpty())
                    falhas << acao + u": "_s + e;
            }
            const bool assinada = mensagem.contains(u"SignatureValue"_s);
            // Fails both ways: a signature on an operation not listed, and a listed operation that
            // goes without one.
            if (assinada != assinadas.contains(acao))
                falhas << acao + (assinada ? u": assinada"_s : u": sem assinatura"_s);
            if (assinada) {
                // Without a DTD xmlsec1 has to be told which element carries the ID attribute that
                // the signature refers to. The attribute is "id", as set by Identificador in the
                // city's configuration below.
                const QStringList ids = acao == u"CancelarNfse"_s ? QStringList{kAbrasf + u":InfPedidoCancelamento"_s}
                                                                   : QStringList{kAbrasf + u":LoteRps"_s};
                if (const QString e = vx::test::VerificarComXmlsec1(mensagem.toUtf8(), ids, u"id"_s); !e.isEmpty())
                    falhas << acao + u": assinatura: "_s + e;
            }
            vx::test::StandInResponse s;
            s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
            // The reply is escaped, so the client receives "outputXML" as text and has to parse it
            // a second time.
            s.body = (u"<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                      u"xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><"_s +
                      acao + u"Response xmlns=\""_s + raiz + u"/\"><outputXML>"_s +
                      respostas.value(acao).toHtmlEscaped() + u"</outputXML></"_s + acao +
                      u"Response></soap:Body></soap:Envelope>"_s)
                         .toUtf8();
            return s;
        });
    }
};

struct Sistema
{
    const char *nome;
    QString raiz, classe;
    std::function<void()> registrar;
    // The operations the system signs: Recife none, Rio its cancellation.
    QStringList assinadas;
};

// The order matters: the unit send cases pick Recife as index 0 and Rio as index 1.
const Sistema kSistemas[] = {
    {"ISSRecife", u"http://nfse.recife.pe.gov.br"_s, u"TVIVoNFSeProviderISSRecife"_s,
     [] { TVIVoNFSeProviderISSRecife::Registrar(); }, {}},
    {"ISSRio", u"http://notacarioca.rio.gov.br"_s, u"TVIVoNFSeProviderISSRio"_s,
     [] { TVIVoNFSeProviderISSRio::Registrar(); }, {u"CancelarNfse"_s}},
};

// Everything one test pass needs for one city. Members are built in declaration order, so sistema
// must come before cidade, which reads it, and ssl before nfse, which takes it in its constructor.
struct NaCidade
{
    const Sistema &sistema;
    vx::test::ScopedHome home;
    Cidade cidade{sistema.raiz, sistema.assinadas};
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    RegistroDeProvedores registro;

    // Builds a registry of one line, for example "ISSRio;*;*;TVIVoNFSeProviderISSRio;abrasf1;", so
    // the city resolves to the class under test.
    explicit NaCidade(const Sistema &s)
        : sistema(s),
          registro(RegistroDeProvedores::DoTexto(QString::fromLatin1(s.nome) + u";*;*;"_s + s.classe + u";abrasf1;\n"_s))
    {
        // The class goes into the factory before the component is prepared with a registry line
        // that names it.
        s.registrar();
        vx::test::PrepararCidadeABRASFv1(nfse, ssl, registro, QString::fromLatin1(s.nome), u"SP"_s, cidade.server.url(u"/WSNacional/nfse.asmx"_s),
                                         u"[Geral]\nIdentificador=id\n[Assinar]\nIncluirURI=1\n"_s);
    }
    // Undoes the registration made in the constructor, since the factory outlives this object and
    // the next pass registers again.
    ~NaCidade() { FabricaDeProvedores::Remover(sistema.classe); }

    TNotaFiscal &nota(const QString &numero) { return vx::test::NotaABRASFv1DeTeste(nfse, numero); }
};

QByteArray semAssinatura(const QString &xml) { return vx::test::SemAssinaturas(xml).toUtf8(); }

QString em(const QString &raiz, const QString &corpo) { return vx::test::MensagemEm(raiz, kAbrasf, corpo); }

} // namespace

TEST(ISSRecifeRio, EveryBatchOperationGoesEscapedInInputXmlAndValidates)
{
    // Each system gets a fresh city, and all the operations run on the same component, so later
    // queries find the note sent first.
    for (const Sistema &s : kSistemas) {
        SCOPED_TRACE(s.nome);
        NaCidade c(s);
        auto &r = c.cidade.respostas;
        r.insert(vx::test::RespostasDaRodadaABRASFv1(
            kAbrasf, u"P9"_s, kNota.arg(kRps),
            u"<Cancelamento><Confirmacao Id=\"c1\"><Pedido><InfPedidoCancelamento>"
                                               u"<IdentificacaoNfse><Numero>1001</Numero><Cnpj>11222333000181</Cnpj>"
                                               u"<CodigoMunicipio>9990001</CodigoMunicipio></IdentificacaoNfse>"
                                               u"<CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento>"
                                               u"</Pedido><DataHoraCancelamento>2026-12-30T11:00:00"
                                               u"</DataHoraCancelamento></Confirmacao></Cancelamento>"_s));
        // The number is the one in kRps; that is how the returned note finds this one.
        c.nota(u"31"_s);
        c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
        EXPECT_EQ(e.Protocolo, u"P9"_s);
        vx::test::compareWithGolden(kPasta + QString::fromLatin1(s.nome) + u"/envio/envelope.xml"_s,
                                    semAssinatura(e.EnvelopeEnvio));

        c.nfse.ConsultarSituacao(u"P9"_s);
        EXPECT_EQ(c.nfse.WebService().ConsultaSituacao.Situacao, u"4"_s) << erros(c.nfse.WebService().ConsultaSituacao).toStdString();
        c.nfse.ConsultarLoteRps(u"P9"_s);
        EXPECT_TRUE(c.nfse.WebService().ConsultaLoteRps.Erros.isEmpty());
        // Stops the test here if the note is missing, because the next line dereferences the
        // pointer. The batch query must have put number 1001 on the note of RPS 31.
        ASSERT_NE(c.nfse.NotasFiscais().FindByRps(u"31"_s), nullptr);
        EXPECT_EQ(c.nfse.NotasFiscais().FindByRps(u"31"_s)->NFSe().Numero, u"1001"_s);
        c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
        EXPECT_EQ(c.nfse.WebService().ConsultaNFSeporRps.NumeroNota, u"1001"_s);
        c.nfse.ConsultarNFSePorNumero(u"1001"_s);
        EXPECT_TRUE(c.nfse.WebService().ConsultaNFSe.Erros.isEmpty()) << erros(c.nfse.WebService().ConsultaNFSe).toStdString();
        const TNFSeCancelaNFSeResponse &k = vx::test::CancelarNota1001ABRASFv1(c.nfse);
        vx::test::writeArtifact(u"nfse"_s, QString::fromLatin1(s.nome).toLower() + u"-cancelamento.xml"_s,
                                k.ArquivoEnvio.toUtf8());

        // Compares the whole list, so an extra request, a missing one or a changed order fails.
        EXPECT_EQ(c.cidade.acoes, (QStringList{u"RecepcionarLoteRps"_s, u"ConsultarSituacaoLoteRps"_s,
                                               u"ConsultarLoteRps"_s, u"ConsultarNfsePorRps"_s, u"ConsultarNfse"_s,
                                               u"CancelarNfse"_s}));
        EXPECT_TRUE(c.cidade.falhas.isEmpty()) << c.cidade.falhas.join(u'\n').toStdString();
    }
}

TEST(ISSRecifeRio, UnitSendMarksEachCitysSchemaAndAttachesTheNote)
{
    // Recife expects the note inside "ListaNfse": no list gives X202, an empty one X203. Rio
    // expects "CompNfse" directly under the root, so the very list Recife accepts gives X203
    // there, as does a note without its RPS identification.
    const struct
    {
        const Sistema &sistema;
        const char *caso;
        QString resposta;
        QString erro; // the code expected, empty: the note attached
    } casos[] = {
        {kSistemas[0], "lista com a nota", u"<ListaNfse>"_s + kNota.arg(kRps) + u"</ListaNfse>"_s, QString()},
        {kSistemas[0], "lista vazia", u"<ListaNfse/>"_s, u"X203"_s},
        {kSistemas[0], "sem lista", u"<Protocolo>1</Protocolo>"_s, u"X202"_s},
        {kSistemas[1], "nota na raiz", kNota.arg(kRps), QString()},
        {kSistemas[1], "lista em vez da nota", u"<ListaNfse>"_s + kNota.arg(kRps) + u"</ListaNfse>"_s, u"X203"_s},
        {kSistemas[1], "nota sem IdentificacaoRps", kNota.arg(QString()), u"X203"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.sistema.nome) + ": " + k.caso);
        NaCidade c(k.sistema);
        c.cidade.respostas.insert(u"GerarNfse"_s, em(u"GerarNfseResposta"_s, k.resposta));
        c.nota(u"31"_s);
        c.nfse.Emitir(u"9"_s, TmodoEnvio::meUnitario, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        EXPECT_EQ(c.cidade.acoes, QStringList{u"GerarNfse"_s});
        EXPECT_TRUE(c.cidade.falhas.isEmpty()) << c.cidade.falhas.join(u'\n').toStdString();
        // Guards the call to first() below, which needs a non-empty list.
        ASSERT_EQ(c.cidade.mensagens.size(), 1);
        const QString &m = c.cidade.mensagens.first();
        // A plain substring test, so it also catches names that merely contain it, such as a batch
        // envelope element.
        EXPECT_FALSE(m.contains(u"LoteRps"_s));
        // The cases of one system share this golden file, since the request does not depend on the
        // reply that follows.
        vx::test::compareWithGolden(kPasta + QString::fromLatin1(k.sistema.nome) + u"/gerar/pedido.xml"_s,
                                    semAssinatura(m));
        if (k.erro.isEmpty()) {
            EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
            EXPECT_TRUE(e.Sucesso);
            // The returned data must land on the note that was sent, not on a second one added to
            // the list.
            EXPECT_EQ(c.nfse.NotasFiscais().Count(), 1);
            EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"1001"_s);
            EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().CodigoVerificacao, u"AB12"_s);
        } else {
            ASSERT_FALSE(e.Erros.isEmpty());
            EXPECT_EQ(e.Erros.first().Codigo, k.erro) << erros(e).toStdString();
            EXPECT_FALSE(e.Sucesso);
            // A refused reply must leave the sent note without a number.
            EXPECT_TRUE(c.nfse.NotasFiscais().Items(0).NFSe().Numero.isEmpty());
        }
    }
}

TEST(ISSRecifeRio, UnitSendAboveTheCitysMaximumStopsBeforeSending)
{
    for (const Sistema &s : kSistemas) {
        SCOPED_TRACE(s.nome);
        NaCidade c(s);
        // One note passes in the test above; two are over the limit of the unit send, so X003
        // comes back and the city sees no request.
        c.nota(u"31"_s);
        c.nota(u"32"_s);
        c.nfse.Emitir(u"9"_s, TmodoEnvio::meUnitario, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        ASSERT_FALSE(e.Erros.isEmpty());
        EXPECT_EQ(e.Erros.first().Codigo, u"X003"_s);
        EXPECT_TRUE(c.cidade.acoes.isEmpty());
    }
}
