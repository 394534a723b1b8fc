// Betha's and ISSNet's own interfaces against a stand-in on 127.0.0.1: the
// signed national DPS in one SOAP request (valid against the national DPS
// schema with xmllint, signature checked by xmlsec1), the most DPS each
// request takes in every send mode (X003), the reply's "listaMensagens" with
// "L000" as alerts, and every other operation refused before the wire.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/layouts/nacional/EscritorDPS.h"
#include "fiscal/nfse/providers/Betha/ProvedorBethaAPIPropria.h"
#include "fiscal/nfse/providers/ISSNet/ProvedorISSNetAPIPropria.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/ComponenteComServico.h"
#include "tests/fiscal/nfse/providers/AssinaturaPorPosicao.h"
#include "tests/fiscal/nfse/providers/ServicoSoapDeTeste.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/DpsPorSoap/");
const QString kSchemaDps = QStringLiteral(VX_NFSE_SCHEMAS "/nacional/1.01/DPS_v1.01.xsd");

// The default reply of both systems in these tests. Its protocolo, status and dhRecebimento are
// what the component must give back as Protocolo "PR-55", Situacao "1" and Data 10:00 of 30
// December 2026.
const QString kRespostaRecebida =
    u"<ns2:RecepcionarDpsResposta xmlns:ns2=\"x\"><ns2:dhRecebimento>2026-12-30T10:00:00</ns2:dhRecebimento>"
    u"<ns2:protocolo>PR-55</ns2:protocolo><ns2:status>1</ns2:status></ns2:RecepcionarDpsResposta>"_s;

// Each instance is a component with its own service, set for one system and one ABRASF version.
// Tests make a new one for each case, so notes and request counts never carry over.
struct NaCidade : vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste>
{
    NaCidade(const QString &sistema, const QString &versao)
    {
        // Both classes are registered before the city is prepared, so that the provider can be
        // found whichever system the case asks for.
        TVIVoNFSeProviderBethaAPIPropria::Registrar();
        TVIVoNFSeProviderISSNetAPIPropria::Registrar();
        // The parameter "APIPropria:1" is what picks the system's own interface. The version
        // passed along does not change that, which is why the tests use several.
        vx::test::PrepararCidadeDoSistema(nfse, ssl, sistema, versao, u"APIPropria:1"_s, servico.server.url(u"/dps"_s));
        // The own interface's definition is the system's, not the test one.
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
        servico.escapar = false;
        servico.responder({}, kRespostaRecebida);
    }

    // A note the national layout takes, RPS `numero`.
    TNotaFiscal &nota(int numero)
    {
        // New() puts the note in the component's list, so each call makes the next Emitir one DPS
        // larger. The returned reference is to that note in the list.
        TNotaFiscal &n = nfse.NotasFiscais().New();
        TNFSe &f = n.NFSe();
        f.IdentificacaoRps.Numero = QString::number(numero);
        f.IdentificacaoRps.Serie = u"7"_s;
        f.DataEmissao = QDateTime(QDate(2026, 12, 29), QTime(14, 0));
        f.Competencia = QDateTime(QDate(2026, 12, 29), QTime(0, 0));
        f.verAplic = u"Vendrix"_s;
        // Taken from the configured issuer and not written out, so that the provider of the
        // service and the issuer of the DPS stay the same.
        f.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        f.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"778"_s;
        f.Prestador.Endereco.CodigoMunicipio = u"9990002"_s;
        f.Prestador.Endereco.UF = u"SP"_s;
        f.OptanteSN = TOptanteSN::osnNaoOptante;
        f.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
        f.Servico.CodigoMunicipio = u"9990002"_s;
        f.Servico.ItemListaServico = u"140101"_s;
        // The ampersand and the accented letter are there on purpose: both have to survive
        // escaping and UTF-8 through the signature, the envelope and the schema check.
        f.Servico.Discriminacao = u"Conserto de balança & impressora"_s;
        // The dereference has no check because the text is a fixed, valid number. Text that may
        // not parse needs one.
        f.Servico.Valores.ValorServicos = *Decimal::parse(u"320.00"_s);
        f.Servico.Valores.tribMun.tribISSQN = TtribISSQN::tiOperacaoTributavel;
        f.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trNaoRetido;
        return n;
    }
};

// Gives the description of the first X003, or an empty text when there is none. A missing error
// then shows up as a text mismatch in the caller.
QString erroX003(const TNFSeEmiteResponse &r)
{
    for (const auto &e : r.Erros)
        if (e.Codigo == u"X003"_s)
            return e.Descricao;
    return {};
}

} // namespace

// Follows one note from the component to the wire and back: the reply's fields, the action and
// body of the request, then the DPS kept in the note, which is checked apart from the envelope.
TEST(DpsPorSoap, BethaTakesOneSignedDpsInItsOwnRequest)
{
    NaCidade c(u"Betha"_s, u"2.02"_s);
    // The own interface whatever the city's ABRASF version.
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderBethaAPIPropria *>(c.nfse.Provider()), nullptr);
    c.nota(15);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    ASSERT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(r.Protocolo, u"PR-55"_s);
    EXPECT_EQ(r.Situacao, u"1"_s);
    EXPECT_EQ(r.Data, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    // An assertion that stops the test, since the lines below take the first call and would have
    // nothing to read without it.
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    EXPECT_EQ(c.servico.chamadas.first().acao, TVIVoNFSeProviderBethaAPIPropria::AcaoDeRecepcao());
    const QString &envelope = c.servico.chamadas.first().corpo;
    EXPECT_TRUE(envelope.contains(u"xmlns:dps=\""_s + TVIVoNFSeProviderBethaAPIPropria::NameSpaceDoServico() + u'"'));
    // The signature has to be a sibling right after infDPS, inside DPS and before its end. The id
    // is "DPS" and 42 digits, which in the national layout are 7 for the municipality, 1 for the
    // kind of registration, 14 for the CNPJ, 5 for the series and 15 for the number.
    static const QRegularExpression corpo(
        u"<dps:RecepcionarDpsEnvio><dps:DPS versao=\"1.0\"><dps:infDPS id=\"DPS[0-9]{42}\">.*</dps:infDPS>"
        u"<Signature .*</Signature></dps:DPS></dps:RecepcionarDpsEnvio>"_s,
        QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(corpo.match(envelope).hasMatch()) << envelope.toStdString();

    // The DPS as signed: the national schema takes it, and its signature holds.
    const QString dps = c.nfse.NotasFiscais().Items(0).XmlRps;
    // XmlRps holds the signed DPS of the note. With Betha its elements carry the dps prefix.
    EXPECT_TRUE(dps.contains(u"<dps:DPS "_s)) << dps.left(200).toStdString();
    // Betha names the id attribute "id"; the rest is the national DPS.
    EXPECT_EQ(vx::test::ValidarComXmllint(QString(dps).replace(u"<dps:infDPS id="_s, u"<dps:infDPS Id="_s).toUtf8(),
                                          kSchemaDps)
                  .toStdString(),
              "");
    // The last argument tells which attribute carries the identifier. Betha needs "id" here, while
    // the ISSNet test leaves the argument out because its DPS has "Id".
    EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(dps.toUtf8(), 1, {u"infDPS"_s}, u"id"_s).toStdString(), "");
    vx::test::writeArtifact(u"nfse"_s, u"betha-api-dps.xml"_s, dps.toUtf8());
}

TEST(DpsPorSoap, MoreDpsThanARequestTakesStopBeforeTheWire)
{
    // Each case goes exactly one over the limit: 2 notes where Betha takes 1, in three send modes,
    // and 51 where ISSNet takes 50. The accepted side of the ISSNet limit is in the test with
    // fifty notes.
    const struct
    {
        const char *nome;
        QString sistema;
        TmodoEnvio modo;
        int notas, maximo;
    } casos[] = {
        {"Betha unitário", u"Betha"_s, TmodoEnvio::meUnitario, 2, 1},
        {"Betha automático", u"Betha"_s, TmodoEnvio::meAutomatico, 2, 1},
        {"Betha lote síncrono", u"Betha"_s, TmodoEnvio::meLoteSincrono, 2, 1},
        {"ISSNet lote", u"ISSNet"_s, TmodoEnvio::meLoteSincrono, 51, 50},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(k.sistema, u"1.00"_s);
        for (int i = 0; i < k.notas; ++i)
            c.nota(100 + i);
        c.nfse.Emitir(u"1"_s, k.modo, false);
        // The first arg fills %1 with the limit and the second fills %2 with the number of notes.
        // The ISSNet case reads "máximo de 50 DPS" and "Quantidade atual: 51".
        EXPECT_EQ(erroX003(c.nfse.WebService().Emite),
                  u"Conjunto de DPS transmitidos (máximo de %1 DPS) excedido. Quantidade atual: %2"_s.arg(k.maximo).arg(
                      k.notas));
        EXPECT_EQ(c.servico.server.requestCount(), 0);
    }
    // No notes at all is another error, X002, and also stops before the wire. Reading with
    // value(0) gives a default item if the list is empty, so a missing error fails the comparison
    // and does not crash.
    NaCidade vazio(u"ISSNet"_s, u"1.00"_s);
    vazio.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(vazio.nfse.WebService().Emite.Erros.value(0).Codigo, u"X002"_s);
    EXPECT_EQ(vazio.servico.server.requestCount(), 0);
}

// Fifty is the largest batch ISSNet takes, so this is the accepted edge of the limit. The notes
// are 200 to 249, and the last one stands at index 49.
TEST(DpsPorSoap, ISSNetSendsFiftySignedDpsInOneWellFormedRequest)
{
    NaCidade c(u"ISSNet"_s, u"2.04"_s);
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderISSNetAPIPropria *>(c.nfse.Provider()), nullptr);
    for (int i = 0; i < 50; ++i)
        c.nota(200 + i);
    c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteSincrono, false);
    const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    ASSERT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    EXPECT_TRUE(c.servico.chamadas.first().acao.isEmpty());
    const QString &envelope = c.servico.chamadas.first().corpo;
    // The prefix of Body is free, but the operation element must have none and be the only content
    // of the body. Without a match the captured text is empty and the count below is 0.
    static const QRegularExpression lote(u"<(?:\\w+:)?Body><EnviarLoteDpsEnvio>(.*)</EnviarLoteDpsEnvio></(?:\\w+:)?Body>"_s,
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString dentro = lote.match(envelope).captured(1);
    // The space after the name limits the count to opening tags that have attributes, so closing
    // tags are left out.
    EXPECT_EQ(dentro.count(u"<DPS "_s), 50);
    // No XML declaration inside the body: the request is one XML document.
    EXPECT_FALSE(dentro.contains(u"<?xml"_s));
    vx::dfe::TVIVoXmlDocument doc;
    // Parsing the whole envelope catches what the text checks cannot, such as an unclosed element
    // in one of the fifty DPS.
    EXPECT_NO_THROW(doc.LoadFromXml(envelope));
    // Each DPS signed with "Id", the last one checked by xmlsec1.
    const QString ultimo = c.nfse.NotasFiscais().Items(49).XmlRps;
    EXPECT_EQ(vx::test::ValidarComXmllint(ultimo.toUtf8(), kSchemaDps).toStdString(), "");
    EXPECT_EQ(vx::test::VerificarAssinaturaPorPosicao(ultimo.toUtf8(), 1, {u"infDPS"_s}).toStdString(), "");
}

TEST(DpsPorSoap, ReplyMessagesAreErrorsOrAlerts)
{
    // Only the list inside the reply changes from case to case. A message with a code but no text
    // is dropped, as E1 shows, and a list that holds codigo and mensagem directly, without items,
    // still counts as one message, as E9 shows.
    const struct
    {
        const char *nome;
        QString lista;
        QStringList erros, alertas;
    } casos[] = {
        {"L000 é alerta", u"<listaMensagens><mensagem><codigo>L000</codigo><mensagem>Processado com aviso</mensagem>"
                          u"</mensagem></listaMensagens>"_s,
         {}, {u"L000"_s}},
        {"outro código é erro", u"<listaMensagens><mensagem><codigo>E160</codigo><mensagem>DPS já recebida</mensagem>"
                                u"<correcao>Consulte a DPS</correcao></mensagem></listaMensagens>"_s,
         {u"E160"_s}, {}},
        {"vazia e sem texto nem correção", u"<listaMensagens><mensagem><codigo/><mensagem/></mensagem><mensagem>"
                                           u"<codigo>E1</codigo><mensagem/></mensagem></listaMensagens>"_s,
         {}, {}},
        {"lista sem itens", u"<listaMensagens><codigo>E9</codigo><mensagem>Falha geral</mensagem></listaMensagens>"_s,
         {u"E9"_s}, {}},
        {"alertas do retorno", u"<ListaMensagemAlertaRetorno><mensagem><codigo>A1</codigo><mensagem>Atenção</mensagem>"
                               u"</mensagem></ListaMensagemAlertaRetorno>"_s,
         {}, {u"A1"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(u"ISSNet"_s, u"1.00"_s);
        // The constructor has already set the default reply. It is removed first so that the one
        // of this case is what the component reads.
        c.servico.respostas.clear();
        // The protocol stands outside the list and is the same in each case, so the test can ask
        // for P1 even when the reply carries an error.
        c.servico.responder({}, u"<p1:EnviarLoteDpsResposta xmlns:p1=\"x\"><protocolo>P1</protocolo>"_s + k.lista +
                             u"</p1:EnviarLoteDpsResposta>"_s);
        c.nota(1);
        c.nfse.Emitir(u"1"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
        QStringList e, a;
        for (const auto &m : r.Erros)
            e << m.Codigo;
        // Codes that begin with X, such as X002 and X003, are given by the component itself. They
        // are left out here so that the comparison sees only what the reply brought.
        for (const auto &m : r.Alertas)
            if (!m.Codigo.startsWith(u"X"_s))
                a << m.Codigo;
        EXPECT_EQ(e, k.erros);
        EXPECT_EQ(a, k.alertas);
        // Success depends on errors alone: L000 and A1 leave it true, E160 and E9 make it false,
        // and the dropped E1 leaves it true.
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        EXPECT_EQ(r.Protocolo, u"P1"_s);
    }
}

// Each refusal must appear in the response of its own operation, ConsultaNFSe or CancelaNFSe. The
// request count is read once at the end and covers both calls.
TEST(DpsPorSoap, OtherOperationsAreNotOfferedAndNothingIsSent)
{
    NaCidade c(u"Betha"_s, u"1.00"_s);
    c.nfse.ConsultarNFSePorChave(u"3550308211222333000181000000000000012345678901"_s);
    EXPECT_FALSE(c.nfse.WebService().ConsultaNFSe.Erros.isEmpty());
    TInfCancelamento p;
    p.NumeroNFSe = u"1"_s;
    p.CodCancelamento = u"1"_s;
    c.nfse.CancelarNFSe(p);
    EXPECT_FALSE(c.nfse.WebService().CancelaNFSe.Erros.isEmpty());
    EXPECT_EQ(c.servico.server.requestCount(), 0);
}

// Both own interfaces speak the national special-regime codes; a regime the
// national list has not (the individual micro-entrepreneur) goes as no code.
TEST(DpsPorSoap, SpecialRegimeCodesAreTheNationalOnes)
{
    using R = TnfseRegimeEspecialTributacao;
    // Each row is checked in both directions, except the last: its code is empty, so there is no
    // text to turn back into a value.
    const struct
    {
        R valor;
        const char16_t *codigo, *descricao;
    } linhas[] = {
        {R::retNenhum, u"0", u"0 - Nenhum"},
        {R::retCooperativa, u"1", u"1 - Cooperativa"},
        {R::retEstimativa, u"2", u"2 - Estimativa"},
        {R::retMicroempresaMunicipal, u"3", u"3 - Microempresa Municipal"},
        {R::retNotarioRegistrador, u"4", u"4 - Notário ou Registrador"},
        {R::retISSQNAutonomos, u"5", u"5 - Profissional Autônomo"},
        {R::retSociedadeProfissionais, u"6", u"6 - Sociedade de Profissionais"},
        {R::retMicroempresarioIndividual, u"", u""},
    };
    // The same table serves both systems, so a code changed in only one of them fails under the
    // name traced here.
    for (const char16_t *sistema : {u"Betha", u"ISSNet"}) {
        SCOPED_TRACE(QString::fromUtf16(sistema).toStdString());
        NaCidade c(QString::fromUtf16(sistema), u"2.04"_s);
        const TVIVoNFSeXProvider *p = c.nfse.Provider();
        ASSERT_NE(p, nullptr);
        for (const auto &l : linhas) {
            EXPECT_EQ(p->RegimeEspecialTributacaoToStr(l.valor), QString::fromUtf16(l.codigo));
            EXPECT_EQ(p->RegimeEspecialTributacaoDescricao(l.valor), QString::fromUtf16(l.descricao));
            // An empty text starts with its terminator, so this is false for the row without a
            // code and the way back is skipped.
            if (*l.codigo) {
                // Starts false so that the check below proves the conversion set it.
                bool ok = false;
                EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, QString::fromUtf16(l.codigo)), l.valor);
                EXPECT_TRUE(ok);
            }
        }
        // A code that is not in the table, such as "9", gives retNenhum, the same value as code
        // "0". The caller cannot tell the two apart by the value alone.
        bool ok = true;
        EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, u"9"_s), R::retNenhum);
    }
}
