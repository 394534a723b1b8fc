// NFEletronica against a stand-in on 127.0.0.1: every call carries the
// access-key pair escaped as XML text under the system's action; plain-text
// answers are a number, a status or a link only where the operation takes
// one, any other text is an error; no saved file or envelope holds a key.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/NFEletronica/ProvedorNFEletronica.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/nfse/MensagensDeTeste.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

// Runs one provider operation per case against a local SOAP service that answers with a plain text
// chosen by the test. The service checks the action, the key pair and the operation element of
// each request and collects what is wrong as text, while the test compares the error state and one
// field of the response with the case. The same run then searches the request, the envelope and
// the files under the home folder for the keys. The answer has to be stored before the operation
// runs, and the collected lists are read after it.
const QString kRaiz = u"http://www.nfeletronica.com.br"_s;
// The ampersand, angle brackets and double quote are there on purpose: a key sent raw or escaped
// twice no longer matches the text the service looks for.
const QString kChave = u"nick&<1>"_s, kAutorizacao = u"senha\"secreta"_s;

// The system's service: the action by SOAPAction, the key pair in the body,
// and the plain text the test gives for each action, as the system sends it
// (escaped inside the result element).
struct Servico
{
    vx::test::StandInServer server{vx::test::StandInServer::Options{}};
    QMutex mutex;
    QHash<QByteArray, QString> respostas;
    QStringList falhas, acoes;

    Servico()
    {
        // Problems are put in a list instead of asserted here, so the test reports them under the
        // trace of its case. The lock keeps two requests from changing the lists at the same time.
        server.setHandler([this](const vx::test::StandInRequest &r) {
            QMutexLocker l(&mutex);
            const QByteArray acao = r.header("SOAPAction");
            const QByteArray prefixo = (kRaiz + u"/ws_nf/WS_NF_Serv.asmx/"_s).toUtf8();
            QByteArray nome = acao;
            // A SOAPAction value may come inside double quotes, so these are dropped before the
            // prefix is compared.
            nome.replace('"', "");
            if (!nome.startsWith(prefixo))
                falhas << u"ação: "_s + QString::fromLatin1(acao);
            // The cut is made even when the prefix was wrong. The name is then meaningless, but
            // the failure is already in the list.
            nome = nome.mid(prefixo.size());
            acoes << QString::fromLatin1(nome);
            // One string for both elements, so the test also fixes their order and that nothing
            // stands between them.
            const QByteArray token = "<ws:token_nick>nick&amp;&lt;1&gt;</ws:token_nick><ws:token_pass>senha&quot;secreta"
                                     "</ws:token_pass>";
            if (!r.body.contains(token))
                falhas << u"token ausente ou sem escape: "_s + QString::fromUtf8(r.body);
            // The operation element in the body has to agree with the action in the header: for
            // UploadArquivo the body must open an element of that name under the ws prefix.
            if (!r.body.contains("<ws:" + nome + ">"))
                falhas << u"operação ausente: "_s + QString::fromUtf8(r.body);
            vx::test::StandInResponse s;
            s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
            // The answer is escaped once, as the text of the Result element. An action for which
            // the test stored no answer gets an empty Result, not a SOAP fault.
            s.body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" + nome +
                     "Response xmlns=\"" + prefixo + "\"><" + nome + "Result>" +
                     respostas.value(nome).toHtmlEscaped().toUtf8() + "</" + nome + "Result></" + nome +
                     "Response></soap:Body></soap:Envelope>";
            return s;
        });
    }
};

struct CidadeNFEletronica
{
    vx::test::ScopedHome home;
    Servico servico;
    vx::dfe::TDFeSSL ssl;
    // Built from ssl, so it is declared after it and destroyed before it.
    TVIVoNFSeX nfse{ssl};

    CidadeNFEletronica()
    {
        // Shared by the fixtures of all cases and kept until the program ends. The class name is
        // the one the destructor takes out of the factory.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"NFEletronica;*;*;TVIVoNFSeProviderNFEletronica;abrasf1;\n"_s);
        TVIVoNFSeProviderNFEletronica::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
        // Set after the issuer has been prepared, so that these two values are the ones that
        // remain.
        cfg.Geral().Emitente.setWSChaveAcesso(kChave);
        cfg.Geral().Emitente.setWSChaveAutoriz(kAutorizacao);
        cfg.setRegistro(registro);
        const QString url = servico.server.url(u"/ws_nf/WS_NF_Serv.asmx"_s);
        // The one address fills both markers, so production and homologation lead to the same
        // local service.
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990001]\nNome=Cidade de Teste\nUF=SP\nProvedor=NFEletronica\nVersao=1.00\nProRecepcionar=%1\nHomRecepcionar=%1\n"_s
                .arg(url)));
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
            return vx::IniFile::fromText(u"[Geral]\nIdentificador=Id\n"_s);
        };
        cfg.Geral().Versao = TVersaoNFSe::ve100;
        cfg.Geral().setCodigoMunicipio(9990001);
        cfg.Geral().ConsultaAposCancelar = false;
    }
    ~CidadeNFEletronica() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderNFEletronica"_s); }
};

} // namespace

TEST(NFEletronica, PlainTextAnswersAreTakenOnlyWhereTheOperationTakesThem)
{
    // A case pairs the server's text (resposta) with the call to make (executar), the response to
    // inspect (resposta_) and the one field to compare (campo, esperado).
    struct Caso
    {
        const char *nome;
        QByteArray acao;
        QString resposta;
        std::function<void(CidadeNFEletronica &)> executar;
        // Gives the common base of the operation's own response. The lambdas spell out the
        // reference as return type; without it they would return a copy, and the reference would
        // outlive it.
        std::function<const TNFSeWebserviceResponse &(CidadeNFEletronica &)> resposta_;
        bool erro;
        // Reads what was taken from the text: "NOTA 456 EMITIDA" has to give 456, while "123" is
        // the number as it stands.
        std::function<QString(CidadeNFEletronica &)> campo;
        // A refused answer must not leak into the field: after a failed send the number reads 0,
        // after a failed RPS query it is empty.
        QString esperado;
    } casos[] = {
        {"número da nota no envio", "UploadArquivo", u"123"_s,
         [](CidadeNFEletronica &c) {
             TNotaFiscal &n = c.nfse.NotasFiscais().New();
             n.NFSe().IdentificacaoRps.Numero = u"7"_s;
             n.NFSe().Servico.Valores.ValorServicos = *Decimal::parse(u"10.00"_s);
             c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
         },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().Emite; }, false,
         [](CidadeNFEletronica &c) { return c.nfse.WebService().Emite.NumeroNota; }, u"123"_s},
        {"texto de erro no envio", "UploadArquivo", u"Arquivo inválido"_s,
         [](CidadeNFEletronica &c) {
             c.nfse.NotasFiscais().New().NFSe().IdentificacaoRps.Numero = u"7"_s;
             c.nfse.Emitir(u"9"_s, TmodoEnvio::meLoteAssincrono, false);
         },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().Emite; }, true,
         [](CidadeNFEletronica &c) { return c.nfse.WebService().Emite.NumeroNota; }, u"0"_s},
        {"situação emitida", "Consulta_Ref_Detalhe", u"NOTA 456 EMITIDA"_s,
         [](CidadeNFEletronica &c) { c.nfse.ConsultarNFSeporRps(u"7"_s, u"A"_s, u"1"_s); },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaNFSeporRps; },
         false, [](CidadeNFEletronica &c) { return c.nfse.WebService().ConsultaNFSeporRps.NumeroNota; }, u"456"_s},
        {"situação não encontrada", "Consulta_Ref_Detalhe", u"Referência não encontrada"_s,
         [](CidadeNFEletronica &c) { c.nfse.ConsultarNFSeporRps(u"7"_s, u"A"_s, u"1"_s); },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaNFSeporRps; },
         true, [](CidadeNFEletronica &c) { return c.nfse.WebService().ConsultaNFSeporRps.NumeroNota; }, QString()},
        {"link", "Consulta_Link", u"https://www.nfeletronica.com.br/nf?a=1"_s,
         [](CidadeNFEletronica &c) {
             // The response object also carries the input, so the note and RPS numbers are filled
             // in before the provider is called on it directly.
             TNFSeConsultaLinkNFSeResponse &r = c.nfse.WebService().ConsultaLinkNFSe;
             r.InfConsultaLinkNFSe.NumeroNFSe = u"456"_s;
             r.InfConsultaLinkNFSe.NumeroRps = 7;
             c.nfse.Provider()->ConsultaLinkNFSe(r);
         },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaLinkNFSe; },
         false, [](CidadeNFEletronica &c) { return c.nfse.WebService().ConsultaLinkNFSe.Link; },
         u"https://www.nfeletronica.com.br/nf?a=1"_s},
        {"link 0 é erro", "Consulta_Link", u"0"_s,
         [](CidadeNFEletronica &c) {
             // Same call as the case above, but the answer 0 counts as an error instead of a link.
             // The field function returns an empty text, so only the error is checked here.
             TNFSeConsultaLinkNFSeResponse &r = c.nfse.WebService().ConsultaLinkNFSe;
             r.InfConsultaLinkNFSe.NumeroNFSe = u"456"_s;
             r.InfConsultaLinkNFSe.NumeroRps = 7;
             c.nfse.Provider()->ConsultaLinkNFSe(r);
         },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().ConsultaLinkNFSe; },
         true, [](CidadeNFEletronica &) { return QString(); }, QString()},
        {"cancelamento com texto", "Cancela_NFe", u"Nota já cancelada"_s,
         [](CidadeNFEletronica &c) {
             TInfCancelamento p;
             p.NumeroNFSe = u"456"_s;
             p.CodCancelamento = u"1"_s;
             // Covers two changes in one text: the accents are dropped, then the markup characters
             // are escaped. The field compared is the whole saved request, which holds the note
             // number and the reason but neither the cancellation code nor the key pair.
             p.MotCancelamento = u"Erro <de> digitação & valor"_s;
             c.nfse.CancelarNFSe(p);
         },
         [](CidadeNFEletronica &c) -> const TNFSeWebserviceResponse & { return c.nfse.WebService().CancelaNFSe; }, true,
         [](CidadeNFEletronica &c) { return c.nfse.WebService().CancelaNFSe.ArquivoEnvio; },
         u"<ws:nNF>456</ws:nNF><ws:motivo>Erro &lt;de&gt; digitacao &amp; valor</ws:motivo>"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeNFEletronica c;
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderNFEletronica *>(c.nfse.Provider()), nullptr);
        c.servico.respostas.insert(k.acao, k.resposta);
        k.executar(c);
        const TNFSeWebserviceResponse &r = k.resposta_(c);
        // Proves that the keys did go out, without which the search for them further down would
        // prove nothing.
        EXPECT_TRUE(c.servico.falhas.isEmpty()) << c.servico.falhas.join(u'\n').toStdString();
        // A list of exactly one action, so an extra follow-up query would fail the case as well.
        EXPECT_EQ(c.servico.acoes, QStringList{QString::fromLatin1(k.acao)}) << erros(r).toStdString();
        if (k.erro) {
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
        } else {
            EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        }
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(k.campo(c).toStdString(), k.esperado.toStdString()) << r.ArquivoRetorno.toStdString();
        // No key in what may be shown or saved.
        for (const QString &segredo : {kChave, kAutorizacao, kChave.toHtmlEscaped(), kAutorizacao.toHtmlEscaped()}) {
            EXPECT_FALSE(r.EnvelopeEnvio.contains(segredo));
            EXPECT_FALSE(r.ArquivoEnvio.contains(segredo));
            QDirIterator it(c.home.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                // Fatal, so that a file that cannot be read does not pass as one without keys.
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(segredo)) << f.fileName().toStdString();
            }
        }
    }
}
