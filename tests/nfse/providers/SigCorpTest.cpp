// SigCorp 2.04 against a stand-in of its city on 127.0.0.1: the city's
// namespace and action, the two envelopes the city's "SubVersao" picks,
// the signed batch (xmlsec1), the messages against the published 2.04
// schema (xmllint) and the replies read back.
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/SigCorp/ProvedorSigCorp.h"
#include "tests/nfse/providers/CidadeDoSistema.h"
#include "tests/nfse/providers/CidadePropriaDeTeste.h"
#include "tests/nfse/providers/NotaABRASFv2DeTeste.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;
// Production and homologation have different namespaces, so a request shows which of the two was
// used.
const QString kNsPro = u"http://pro.sigcorp.example/ws/"_s;
const QString kNsHom = u"http://hom.sigcorp.example/ws/"_s;
const QString kSchema = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/2.04/nfse_v2-04.xsd");

struct Cidade : teste::CidadePropria
{
    // The extra lines go at the end of the city's section, so they must be whole key=value lines.
    // They are added after arg has filled in the address, and a percent sign in them is left
    // alone. The lambda holds them by reference and may be called only while the argument is
    // alive.
    explicit Cidade(const QString &extras)
        : CidadePropria(
              [&](const QString &base) {
                  return u"[9990015]\nNome=Cidade SigCorp\nUF=MG\nProvedor=SigCorp\nVersao=2.04\n"
                         u"ProRecepcionar=%1\nHomRecepcionar=%1\n"_s.arg(base)
                         + extras;
              },
              9990015, true)
    {
        nfse.Configuracoes().Geral().ConsultaLoteAposEnvio = false;
        nfse.Configuracoes().Geral().ConsultaAposCancelar = false;
    }
    TNFSe &nota(const QString &numero)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        // The ampersand, quotes and angle brackets have to survive two layers: the XML of the
        // message and its wrapping inside the envelope.
        vx::test::nfse::PreencherNotaABRASFv2(n, numero, nfse.Configuracoes().Geral().Emitente.CNPJ,
                                              u"Manutenção & \"suporte\" <mensal>"_s);
        // Set after the common filling, so this service code is the one that stays.
        n.Servico.ItemListaServico = u"01.05"_s;
        return n;
    }
};

QString escapado(const QByteArray &xml) { return QString::fromUtf8(xml).toHtmlEscaped(); }

// The system's reply to `acao`: the ABRASF answer escaped under outputXML
// (sub-version 1) or under the operation's Result.
QByteArray resposta(bool subversao1, const QString &acao, const QByteArray &interno)
{
    // The two-argument arg replaces all markers in one pass, so a percent sign inside the reply is
    // not taken for a marker. With two chained calls it could be.
    const QString corpo = subversao1
                              ? u"<ws:%1Response xmlns:ws=\"urn:x\"><outputXML>%2</outputXML></ws:%1Response>"_s.arg(
                                    acao, escapado(interno))
                              : u"<%1Response xmlns=\"urn:x\"><%1Result>%2</%1Result></%1Response>"_s.arg(acao, escapado(interno));
    return (u"<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"_s + corpo
            + u"</soap:Body></soap:Envelope>"_s)
        .toUtf8();
}

} // namespace

TEST(ProvedorSigCorp, SubVersaoIsAWholeNumberOrZero)
{
    // Spaces around the number are accepted, but digits followed by a letter are not read in part:
    // "1a" gives 0, not 1.
    for (auto [texto, valor] : {std::pair{u"1"_s, 1}, {u" 2 "_s, 2}, {u""_s, 0}, {u"um"_s, 0}, {u"1a"_s, 0}})
        EXPECT_EQ(TVIVoNFSeProviderSigCorp204::SubVersao(texto), valor) << texto.toStdString();
}

TEST(ProvedorSigCorp, EachSubVersionWrapsTheSignedBatchItsOwnWay)
{
    struct Caso
    {
        const char *nome;
        // Added to the city's entry. Without HomSoapAction the action is built from the namespace
        // of the environment, a hash and the operation; with it, the city's own text takes the
        // place of the namespace.
        QString extras;
        bool producao;
        // The opening bytes show the wrapping: sub-version 1 has a header message and escapes its
        // content, the other form has one xml element with CDATA.
        QByteArray acao, abertura;
        QString dados; // the element holding the message
        // Chooses the shape of the reply and says whether a header message must be in the request.
        // "SubVersao:um" is no number, so it counts as 0 and expects the same envelope as a city
        // without the parameter.
        bool subversao1;
    } casos[] = {
        {"SubVersao 1, ação da cidade", u"Params=SubVersao:1\nProNameSpace=%1\nHomNameSpace=%2\nHomSoapAction=urn:sigcorp:acao\n"_s.arg(kNsPro, kNsHom),
         false, "urn:sigcorp:acao#RecepcionarLoteRps", "<ws:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho",
         u"nfseDadosMsg"_s, true},
        {"sem SubVersao, produção", u"ProNameSpace=%1\nHomNameSpace=%2\n"_s.arg(kNsPro, kNsHom), true,
         (kNsPro + u"#RecepcionarLoteRps"_s).toUtf8(), "<ws:RecepcionarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio", u"xml"_s,
         false},
        {"SubVersao em texto", u"Params=SubVersao:um\nProNameSpace=%1\nHomNameSpace=%2\n"_s.arg(kNsPro, kNsHom), false,
         (kNsHom + u"#RecepcionarLoteRps"_s).toUtf8(), "<ws:RecepcionarLoteRps><xml><![CDATA[", u"xml"_s, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(k.extras);
        // Decides whether the Pro or the Hom keys of the entry apply; it has to be set before the
        // send.
        c.nfse.Configuracoes().WebServices().Ambiente =
            k.producao ? vx::dfe::TVIVoTipoAmbiente::taProducao : vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        c.resposta = vx::test::StandInResponse::text(
            200, resposta(k.subversao1, u"RecepcionarLoteRps"_s,
                          "<EnviarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
                              + "\"><NumeroLote>40</NumeroLote><DataRecebimento>2026-12-30T09:00:00</DataRecebimento>"
                                "<Protocolo>PROT-40</Protocolo></EnviarLoteRpsResposta>"));
        c.nota(u"15"_s);
        c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        EXPECT_TRUE(r.Erros.isEmpty()) << teste::CodigosDe(r).join(u',').toStdString() << " "
                                       << r.Erros.value(0).Descricao.toStdString();
        EXPECT_EQ(r.Protocolo, u"PROT-40"_s);
        // Fatal, since the next line takes the first request from the list.
        ASSERT_EQ(c.quantos(), 1);
        const vx::test::StandInRequest p = c.pedidos.first();
        vx::test::writeArtifact(u"nfse/sigcorp"_s, QString::fromLatin1(k.nome).replace(u' ', u'-') + u"-lote.xml"_s, p.body);
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), k.acao);
        EXPECT_TRUE(p.body.contains("xmlns:ws=\"" + (k.producao ? kNsPro : kNsHom).toUtf8() + '"')) << p.body.toStdString();
        EXPECT_TRUE(p.body.contains(k.abertura)) << p.body.toStdString();
        // Comparing the two booleans checks both directions: the header message is present in
        // sub-version 1 and absent in the other form.
        EXPECT_EQ(k.subversao1, p.body.contains("nfseCabecMsg"));
        EXPECT_EQ(teste::Xmllint(p.body), QString());
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), k.dados);
        // The text taken from the envelope, with its escaping or CDATA undone, must equal the
        // saved request, so the message was wrapped exactly once.
        EXPECT_EQ(dados, r.ArquivoEnvio);
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), kSchema), QString());
        // xmlsec1 resolves a signature's reference by Id only on elements it has been told about,
        // hence the two names: the declaration of the RPS and the batch.
        EXPECT_EQ(vx::test::VerificarComXmlsec1(dados.toUtf8(), {kNsAbrasf + u":InfDeclaracaoPrestacaoServico"_s,
                                                                  kNsAbrasf + u":LoteRps"_s}),
                  QString());
        // The writer's switches of the system.
        for (const QString &t : {u"<TomadorServico>"_s, u"<Prestador><CpfCnpj>"_s, u"<Aliquota>5.00</Aliquota>"_s})
            EXPECT_TRUE(dados.contains(t)) << t.toStdString() << "\n" << dados.toStdString();
        EXPECT_FALSE(dados.contains(u"<CodigoPais>"_s));
    }
}

TEST(ProvedorSigCorp, QueriesAndCancellationGoThroughTheCitysOperations)
{
    // No HomSoapAction here, so the expected action starts with the homologation namespace.
    const QString extras = u"Params=SubVersao:1\nProNameSpace=%1\nHomNameSpace=%2\n"_s.arg(kNsPro, kNsHom);
    struct Caso
    {
        const char *nome;
        QString acao;
        QByteArray interno;
        // Makes the call and returns that operation's response through the common base. The
        // explicit reference return type keeps the lambda from returning a copy that would be gone
        // before the checks.
        std::function<const TNFSeWebserviceResponse &(Cidade &)> operar;
        // The root of the message does not always follow the operation's name: ConsultarNfsePorRps
        // carries ConsultarNfseRpsEnvio.
        QString raizDaMensagem;
    } casos[] = {
        {"consulta do lote", u"ConsultarLoteRps"_s,
         "<ConsultarLoteRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"><Situacao>2</Situacao><ListaMensagemRetorno><MensagemRetorno><Codigo>E92</Codigo><Mensagem>Lote em "
               "processamento</Mensagem></MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarLoteRps(u"PROT-40"_s, u"40"_s);
             return c.nfse.WebService().ConsultaLoteRps;
         },
         u"ConsultarLoteRpsEnvio"_s},
        {"consulta por RPS", u"ConsultarNfsePorRps"_s,
         "<ConsultarNfseRpsResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E92</Codigo><Mensagem>RPS não encontrado</Mensagem>"
               "</MensagemRetorno></ListaMensagemRetorno></ConsultarNfseRpsResposta>",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeporRps(u"15"_s, u"A"_s, u"1"_s);
             return c.nfse.WebService().ConsultaNFSeporRps;
         },
         u"ConsultarNfseRpsEnvio"_s},
        {"cancelamento", u"CancelarNfse"_s,
         "<CancelarNfseResposta xmlns=\"" + kNsAbrasf.toUtf8()
             + "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E92</Codigo><Mensagem>Nota já cancelada</Mensagem>"
               "</MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>",
         [](Cidade &c) -> const TNFSeWebserviceResponse & {
             TInfCancelamento p;
             p.NumeroNFSe = u"123"_s;
             p.CodCancelamento = u"2"_s;
             c.nfse.CancelarNFSe(p);
             return c.nfse.WebService().CancelaNFSe;
         },
         u"CancelarNfseEnvio"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c(extras);
        // The first argument has to agree with SubVersao:1 in the city's entry, because the
        // reply's wrapping differs between the forms.
        c.resposta = vx::test::StandInResponse::text(200, resposta(true, k.acao, k.interno));
        const TNFSeWebserviceResponse &r = k.operar(c);
        // The server's own message comes back as the error of the call.
        EXPECT_EQ(teste::CodigosDe(r), QStringList{u"E92"_s}) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_FALSE(r.Sucesso);
        ASSERT_EQ(c.quantos(), 1);
        const vx::test::StandInRequest p = c.pedidos.first();
        EXPECT_EQ(p.header("SOAPAction").replace('"', ""), (kNsHom + u'#' + k.acao).toUtf8());
        EXPECT_TRUE(p.body.contains("<ws:" + k.acao.toUtf8() + "Request>")) << p.body.toStdString();
        const QString dados = vx::test::TextoDoElemento(QString::fromUtf8(p.body), u"nfseDadosMsg"_s);
        // No closing bracket in the comparison, as the root may have attributes. It also requires
        // that nothing, such as an XML declaration, stands before the root.
        EXPECT_TRUE(dados.startsWith(u'<' + k.raizDaMensagem)) << dados.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(dados.toUtf8(), kSchema), QString());
    }
}

TEST(ProvedorSigCorp, WithoutTheCitysNamespaceNothingIsSent)
{
    // Only the production namespace is given while the call runs in homologation, so the key the
    // error must name is HomNameSpace.
    Cidade c(u"ProNameSpace=%1\n"_s.arg(kNsPro));
    c.nota(u"15"_s);
    c.nfse.Emitir(u"40"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_FALSE(r.Sucesso);
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_TRUE(r.Erros.value(0).Descricao.contains(u"HomNameSpace"_s)) << r.Erros.value(0).Descricao.toStdString();
    // The error has to come from the check before the send and not from a refused request.
    EXPECT_EQ(c.quantos(), 0);
}
