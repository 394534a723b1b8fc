// The city systems of the ABRASF 1.0 family that are rows of their table
// (and Horus, whose class only finds the city's host), each against a
// stand-in written from the system's own documentation: every operation's
// envelope byte for byte (signatures aside) as its case folder holds it, the
// action, where the message goes, the message valid under the published
// schema where the system uses it, the signatures verified, and the answers
// read back into the notes.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/fiscal/nfse/providers/DesviosDoABRASFv1.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"
#include "tests/support/nfse/SistemaDaCidadeStandIn.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;
using vx::test::OperacaoDaCidade;
using vx::test::SistemaDaCidadeStandIn;

namespace {

// The folder of golden files, built from a macro that must expand to a string literal because "/"
// is pasted onto it. Paths are joined by plain concatenation, so every piece brings its own
// closing slash: kPasta, then "CIGA" and a slash, then "envio/pedido.xml".
const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/");
// The namespace of the 1.00 messages. The factories join it with a colon to an element name to say
// which elements carry an identifier, and respostaComErro writes its error answer under it.
const QString kNs1 = u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s;

// One system as its documentation describes it.
struct Sistema
{
    // The factories fill the struct by position (nome, operacoes, opcoes, cidade and, for one
    // system, producao), so these five members must keep their order. The name is written as
    // "Provedor" in the city table, which makes it the key that selects the provider under test,
    // and it also names the artifacts.
    QString nome;
    QList<OperacaoDaCidade> operacoes;
    SistemaDaCidadeStandIn::Opcoes opcoes;
    // Appended as it stands after the fixed lines of section [9990001], so each line in it must
    // end in its own newline.
    QString cidade;  // more lines of the city's section
    bool producao = false;
    // Set on the issuer for every system, empty for those that have no key.
    QString chave;   // the issuer's access key
    bool cancela = true; // false: the system cancels nothing through its service
    // Written in the city table and also mapped to the component's version. The mapping knows
    // "1.02" and "1.01"; other text runs as 1.00.
    QString versao = u"1.00"_s;
    // The unit send ("GerarNfse") the system lists besides the six.
    bool unitario = false;
    // Its NFS-e query is the range query (BHISS, Publica).
    bool faixa = false;
    // The signed elements' identifier attribute as the city's definition names it.
    QString identificador = u"Id"_s;
    // The cancellation names the note's issue date and the reason (Publica).
    bool cancelaComDataEMotivo = false;
};

// The cancellation of note `numero` with code 1, as the system asks it.
TInfCancelamento pedidoDeCancelamento(const Sistema &s, const QString &numero)
{
    TInfCancelamento pedido;
    pedido.NumeroNFSe = numero;
    pedido.CodCancelamento = u"1"_s;
    // Filled in for the flagged system alone, so that the others are exercised with the two fields
    // left unset. The reason has accented letters, which makes it a check of the text encoding
    // too.
    if (s.cancelaComDataEMotivo) {
        pedido.DataEmissaoNFSe = QDateTime(QDate(2026, 12, 30), QTime(9, 0));
        pedido.MotCancelamento = u"Erro na emissão"_s;
    }
    return pedido;
}

// A key with the signs XML must escape: it has to reach the city as it is.
const QString kChaveKalana = u"K<a&l>9"_s;

// The six operations of a system whose elements, actions and reply wrappers
// follow one pattern per operation.
// The six operations of the layout, by their ABRASF names.
const QStringList kSeis = {u"RecepcionarLoteRps"_s, u"ConsultarSituacaoLoteRps"_s, u"ConsultarLoteRps"_s,
                           u"ConsultarNfsePorRps"_s, u"ConsultarNfse"_s, u"CancelarNfse"_s};

// Calls f once for each layout name, in the order of kSeis, and collects the descriptions. f runs
// to completion before the return, so the factories may capture their locals by reference.
QList<OperacaoDaCidade> seis(const std::function<OperacaoDaCidade(const QString &operacao)> &f)
{
    QList<OperacaoDaCidade> l;
    for (const QString &o : kSeis) {
        OperacaoDaCidade op = f(o);
        // Stamped after f returns, replacing whatever f left there. The tests find an entry by
        // this layout name even when the system calls the operation something else, and Assinadas
        // is matched against it.
        op.Operacao = o;
        l << op;
    }
    return l;
}

// The root element of an operation's answer. Two names break the rule of adding "Resposta":
// RecepcionarLoteRps is answered by EnviarLoteRpsResposta and ConsultarNfsePorRps by
// ConsultarNfseRpsResposta. ConsultarLoteRps, for instance, simply becomes
// ConsultarLoteRpsResposta.
QString respostaAbrasf(const QString &operacao)
{
    if (operacao == u"RecepcionarLoteRps")
        return u"EnviarLoteRpsResposta"_s;
    if (operacao == u"ConsultarNfsePorRps")
        return u"ConsultarNfseRpsResposta"_s;
    return operacao + u"Resposta"_s;
}

// Element, action and answer wrapper all derive from one name. ConsultarNfsePorRps becomes
// ConsultarNfseRps here, so its element is ConsultarNfseRpsRequest, its action ends in
// "#ConsultarNfseRps" and its answer comes in outputXML inside ConsultarNfseRpsResponse.
Sistema geNFe()
{
    Sistema s{u"geNFe"_s, {}, {}, {}};
    s.operacoes = seis([](const QString &o) {
        // The batch differs from the layout name just in the capitals of "RPS". Names are compared
        // with case, so the difference counts in element, action and answer alike.
        const QString nome = o == u"RecepcionarLoteRps" ? u"RecepcionarLoteRPS"_s
                             : o == u"ConsultarNfsePorRps" ? u"ConsultarNfseRps"_s
                                                            : o;
        return OperacaoDaCidade{nome + u"Request"_s, u"urn:NFSE"_s, u"urn:NFSE#"_s + nome, u"inputXML"_s, {}, {},
                                {nome + u"Response"_s, u"outputXML"_s}};
    });
    s.opcoes.Schema = u"abrasf-1/1.00/nfse.xsd"_s;
    s.opcoes.AtributoId = u"id"_s;
    s.opcoes.SoComSchema = {u"RecepcionarLoteRps"_s, u"CancelarNfse"_s};
    // The signed queries carry the identifier on their own root, which is why three query roots
    // stand beside the batch, the RPS and the cancellation.
    s.opcoes.ElementosComId = {kNs1 + u":LoteRps"_s, kNs1 + u":InfRps"_s, kNs1 + u":InfPedidoCancelamento"_s,
                               kNs1 + u":ConsultarSituacaoLoteRpsEnvio"_s, kNs1 + u":ConsultarLoteRpsEnvio"_s,
                               kNs1 + u":ConsultarNfseRpsEnvio"_s};
    // ConsultarNfse is the one operation of the six left out. The parameterised test checks both
    // sides of this list: a signature where the operation is named and none where it is not.
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"ConsultarSituacaoLoteRps"_s, u"ConsultarLoteRps"_s,
                          u"ConsultarNfsePorRps"_s, u"CancelarNfse"_s};
    return s;
}

Sistema govBr()
{
    // Element and answer keep the layout name; what varies is the interface inside the action.
    Sistema s{u"GovBR"_s, {}, {}, {}};
    s.operacoes = seis([](const QString &o) {
        // Operations that change something belong to one interface and queries to the other.
        // CancelarNfse thus gets an action ending in "INFSEGeracao/CancelarNfse", and
        // ConsultarNfse one ending in "INFSEConsultas/ConsultarNfse".
        const QString interface =
            o == u"RecepcionarLoteRps" || o == u"CancelarNfse" ? u"INFSEGeracao"_s : u"INFSEConsultas"_s;
        return OperacaoDaCidade{o, u"http://tempuri.org/"_s, u"http://tempuri.org/"_s + interface + u'/' + o,
                                u"xmlEnvio"_s, {}, {}, {o + u"Response"_s, u"outputXML"_s}};
    });
    s.opcoes.Schema = u"abrasf-1/1.00/nfse.xsd"_s;
    s.opcoes.AtributoId = u"id"_s;
    s.opcoes.ElementosComId = {kNs1 + u":InfRps"_s, kNs1 + u":InfPedidoCancelamento"_s};
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"CancelarNfse"_s};
    return s;
}

Sistema horus(bool producao)
{
    // The production host starts with the city's alias, "itu", which must be the one given in the
    // Params line below; the test host is the same whatever the alias.
    const QString host = producao ? u"https://itu.nfse.horusinformatica.com.br"_s
                                  : u"https://teste.nfse.horusinformatica.com.br"_s;
    Sistema s{u"Horus"_s, {}, {}, producao ? u"Params=AliasCidade:itu\n"_s : u"Params=AliasCidade:itu\n"_s, producao};
    s.operacoes = seis([&](const QString &o) {
        // The request root is the answer root with its ending changed. RecepcionarLoteRps gives
        // EnviarLoteRpsResposta, the eight letters of "Resposta" are cut, and "Envio" makes it
        // EnviarLoteRpsEnvio. The query by RPS is spelled out but follows the same form.
        const QString nome = (o == u"ConsultarNfsePorRps" ? u"ConsultarNfseRps"_s : respostaAbrasf(o).chopped(8)) +
                             u"Envio"_s;
        // The service address itself serves as namespace, and with "#" and the element name after
        // it as the action, so both change with the environment.
        return OperacaoDaCidade{nome, host + u"/service?wsdl"_s, host + u"/service?wsdl#"_s + nome, u"xml"_s, {}, {},
                                {nome + u"Response"_s, u"return"_s}};
    });
    // The messages of this system are under another namespace than kNs1, so the elements with an
    // identifier must be listed under that one to be found.
    const QString ns = u"http://www.abrasf.org.br/nfse.xsd"_s;
    s.opcoes.ElementosComId = {ns + u":LoteRps"_s, ns + u":InfRps"_s, ns + u":InfPedidoCancelamento"_s};
    // Horus signs nothing.
    return s;
}

// The message is the content of the operation element, with no parameter element around it. The
// namespace already ends in a slash, so adding the operation name gives the action.
Sistema issCuritiba()
{
    const QString ns = u"http://www.isscuritiba.curitiba.pr.gov.br/"_s;
    Sistema s{u"ISSCuritiba"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        return OperacaoDaCidade{o, ns, ns + o, {}, {}, {}, {o + u"Response"_s, o + u"Result"_s}};
    });
    s.opcoes.Soap12 = true;
    s.opcoes.AtributoId = u"id"_s;
    // The answer comes back as XML elements inside the result and not as escaped text;
    // respostaComErro follows the same switch when it builds a refusal.
    s.opcoes.RespostaDireta = true;
    s.opcoes.RespostaComoResultado = true;
    s.opcoes.CertificadoDoCliente = true;
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s};
    return s;
}

// The empty third value is the action: this system is told the operation by its element alone, the
// layout name with "Request". Header and message travel in two parameters, and the header's
// content is checked in a test of its own below.
Sistema issNatal()
{
    const QString ns = u"https://wsnfsev1homologacao.natal.rn.gov.br:8443"_s;
    Sistema s{u"ISSNatal"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        return OperacaoDaCidade{o + u"Request"_s, ns, {}, u"nfseDadosMsg"_s, u"nfseCabecMsg"_s, {},
                                {o + u"Response"_s, u"outputXML"_s}};
    });
    s.opcoes.CertificadoDoCliente = true;
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"CancelarNfse"_s};
    return s;
}

// The service has its own name for every operation, and that one name makes the element, the
// action after the namespace, the answer and its "Result".
Sistema lexsom()
{
    const QString ns = u"http://www.lexsom.com.br/nfse/"_s;
    Sistema s{u"Lexsom"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        // A plain lookup whose last branch stands for the cancellation. That holds because seis
        // passes the names of kSeis alone; a further operation added there would silently take the
        // cancellation's name. Example: ConsultarNfsePorRps becomes ConsultarNFSEPorRPS, while
        // ConsultarNfse becomes ConsultaNFSE without the "r".
        const QString nome = o == u"RecepcionarLoteRps"     ? u"RecebeLoteRPS"_s
                             : o == u"ConsultarLoteRps"      ? u"ConsultarLoteRPS"_s
                             : o == u"ConsultarSituacaoLoteRps" ? u"ConsultarSituacaoLoteRPS"_s
                             : o == u"ConsultarNfsePorRps"   ? u"ConsultarNFSEPorRPS"_s
                             : o == u"ConsultarNfse"         ? u"ConsultaNFSE"_s
                                                             : u"CancelamentoNFSE"_s;
        return OperacaoDaCidade{nome, ns, ns + nome, u"xml"_s, {}, {}, {nome + u"Response"_s, nome + u"Result"_s}};
    });
    s.opcoes.Schema = u"abrasf-1/1.00/nfse.xsd"_s;
    s.opcoes.AtributoId = u"id"_s;
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"CancelarNfse"_s};
    return s;
}

// The operations stand in the layout's own namespace, with no action, and take the message in
// "parameters" and the header in "header".
Sistema speedGov()
{
    Sistema s{u"SpeedGov"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        return OperacaoDaCidade{o, kNs1, {}, u"parameters"_s, u"header"_s, {}, {o + u"Response"_s, u"return"_s}};
    });
    // SpeedGov signs nothing.
    return s;
}

// The key is a parameter so that the key test can build the same system with an empty or blank
// one. By default it is the key with signs to escape, so the case folders and the general tests
// run with it too.
Sistema kalana(const QString &chave = kChaveKalana)
{
    const QString ns = u"http://www.kalana.com.br/wsnfe"_s;
    Sistema s{u"Kalana"_s, {}, {}, {}};
    s.chave = chave;
    s.operacoes = seis([&](const QString &o) {
        // These two go through a request element with header and message parameters and are
        // answered in outputXML. The other four have no such wrapping in either direction.
        if (o == u"ConsultarNfse" || o == u"CancelarNfse")
            return OperacaoDaCidade{o + u"Request"_s, ns, {}, u"nfseDadosMsg"_s, u"nfseCabecMsg"_s, {},
                                    {o + u"Response"_s, u"outputXML"_s}};
        // RaizDoConteudo and the element are the same in three of the four calls. They part in the
        // query by RPS, where the element is ConsultarNfsePorRpsEnvio and the message root
        // ConsultarNfseRpsEnvio, so both have to be stated.
        const QString raiz = o == u"RecepcionarLoteRps" ? u"EnviarLoteRpsEnvio"_s
                             : o == u"ConsultarNfsePorRps" ? u"ConsultarNfseRpsEnvio"_s
                                                            : o + u"Envio"_s;
        const QString elemento = o == u"RecepcionarLoteRps" ? u"EnviarLoteRpsEnvio"_s : o + u"Envio"_s;
        // An empty list of answer wrappers means that the answer stands directly in the SOAP body,
        // which is the case respostaComErro handles apart.
        OperacaoDaCidade op{elemento, ns, {}, {}, {}, {}, {}};
        op.RaizDoConteudo = raiz;
        return op;
    });
    // Kalana signs nothing: its key stands for the certificate.
    return s;
}

// The extra lines of the city section are a parameter because the rate test needs this same system
// once with and once without "Params=NaoDividir100".
Sistema metropolisWeb(const QString &cidade = {})
{
    const QString ns = u"http://endpoint.metropolisweb.com.br/"_s;
    Sistema s{u"MetropolisWeb"_s, {}, {}, cidade};
    s.operacoes = seis([&](const QString &o) {
        return OperacaoDaCidade{o, ns, {}, u"nfseDadosMsg"_s, u"nfseCabecMsg"_s, {}, {o + u"Response"_s, u"outputXML"_s}};
    });
    s.opcoes.Schema = u"abrasf-1/1.00/nfse.xsd"_s;
    s.opcoes.AtributoId = u"id"_s;
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"CancelarNfse"_s};
    return s;
}

// The element has a prefix that the action lacks: CancelarNfse is sent in nfse_CancelarNfseV3
// under the action CancelarNfseV3, and answered in nfse_CancelarNfseV3Response.
Sistema issSJP()
{
    const QString ns = u"http://nfe.sjp.pr.gov.br"_s;
    Sistema s{u"ISSSJP"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        const QString nome = o + u"V3"_s;
        return OperacaoDaCidade{u"nfse_"_s + nome, ns, nome, u"arg1"_s, u"arg0"_s, {},
                                {u"nfse_"_s + nome + u"Response"_s, u"return"_s}};
    });
    // All the operations but the cancellation, the reverse of the systems that sign just the batch
    // and the cancellation.
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"ConsultarSituacaoLoteRps"_s, u"ConsultarLoteRps"_s,
                          u"ConsultarNfsePorRps"_s, u"ConsultarNfse"_s};
    return s;
}

// With no Assinadas set, the parameterised test demands that all six messages go out without a
// signature.
Sistema ciga()
{
    const QString ns = u"http://nfse.abrasf.org.br"_s;
    Sistema s{u"CIGA"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        // The shorter name applies to the request element alone. For ConsultarNfsePorRps the
        // element is ConsultarNfseRpsRequest, while the action and the answer keep the full layout
        // name.
        const QString pedido = (o == u"ConsultarNfsePorRps" ? u"ConsultarNfseRps"_s : o) + u"Request"_s;
        return OperacaoDaCidade{pedido, ns, ns + u'/' + o, u"nfseDadosMsg"_s, u"nfseCabecMsg"_s, {},
                                {o + u"Response"_s, u"outputXML"_s}};
    });
    // CIGA confirms a cancellation without the layout's "Confirmacao" level.
    s.opcoes.CancelamentoSemConfirmacao = true;
    return s;
}

// Namespace and action of this system come from the city's section of the table and not from its
// class, so the section has to carry them for both environments.
Sistema issIntel()
{
    const QString ns = u"urn:issintel:homologacao:nfse"_s;
    const QString acao = u"urn:issintel:homologacao:acao#"_s;
    // The test environment's values are the ones expected below, filled in by arg; the production
    // ones differ on purpose of use, so a request built from the wrong pair does not match the
    // expected namespace and action.
    Sistema s{u"ISSIntel"_s, {}, {},
              u"ProNameSpace=urn:issintel:producao:nfse\nHomNameSpace=%1\nProSoapAction=urn:issintel:producao:acao#\n"
              u"HomSoapAction=%2\n"_s.arg(ns, acao)};
    // Neither a parameter nor an answer wrapper: the message is inside the operation element, and
    // the answer stands directly in the SOAP body.
    s.operacoes = seis([&](const QString &o) { return OperacaoDaCidade{o, ns, acao + o, {}, {}, {}, {}}; });
    s.opcoes.CertificadoDoCliente = true;
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"CancelarNfse"_s};
    return s;
}

// Operation, interface and parameter each have their own naming rule here, so all three are looked
// up by the layout name.
Sistema issSalvador()
{
    const QString ns = u"http://tempuri.org/"_s;
    Sistema s{u"ISSSalvador"_s, {}, {}, {}};
    // Makes percorrer expect the refusal X001 and five requests instead of six. seis still
    // describes a cancellation, but no request comes to use it.
    s.cancela = false;
    s.operacoes = seis([&](const QString &o) {
        const QString nome = o == u"RecepcionarLoteRps"      ? u"EnviarLoteRPS"_s
                             : o == u"ConsultarLoteRps"       ? u"ConsultarLoteRPS"_s
                             : o == u"ConsultarSituacaoLoteRps" ? u"ConsultarSituacaoLoteRPS"_s
                             : o == u"ConsultarNfsePorRps"    ? u"ConsultarNfseRPS"_s
                                                              : o;
        // The action is the interface, a slash and the operation name: the batch query ends in
        // "IConsultaLoteRPS/ConsultarLoteRPS". The last branch serves ConsultarNfse.
        const QString interface = o == u"RecepcionarLoteRps"      ? u"IEnvioLoteRPS"_s
                                  : o == u"ConsultarLoteRps"       ? u"IConsultaLoteRPS"_s
                                  : o == u"ConsultarSituacaoLoteRps" ? u"IConsultaSituacaoLoteRPS"_s
                                  : o == u"ConsultarNfsePorRps"    ? u"IConsultaNfseRPS"_s
                                                                   : u"IConsultaNfse"_s;
        // The word "Lote" in the layout name decides. The send, the situation query and the batch
        // query get loteXML; ConsultarNfsePorRps and ConsultarNfse have no "Lote" and get
        // consultaxml.
        const QString parametro = o.contains(u"Lote"_s) ? u"loteXML"_s : u"consultaxml"_s;
        return OperacaoDaCidade{nome, ns, u"http://tempuri.org/"_s + interface + u'/' + nome, parametro, {}, {},
                                {nome + u"Response"_s, nome + u"Result"_s}};
    });
    s.opcoes.AtributoId = u"id"_s;
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s};
    // Receipts of this city are dated by day alone; the test of its receipt below holds the exact
    // form and what happens when a time is there.
    s.opcoes.RecebimentoSemHora = true;
    return s;
}

// Thema: its batch goes to the limited operation while it holds at most
// three notes; the case folders send two.
Sistema thema(bool limitado = true)
{
    // limitado changes the name of the batch operation and with it the element, the action after
    // "urn:" and the answer wrapper. The default suits percorrer, which sends two notes; a test
    // that sends four passes false.
    const QString ns = u"http://server.nfse.thema.inf.br"_s;
    Sistema s{u"Thema"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        const QString nome = o == u"RecepcionarLoteRps"       ? (limitado ? u"recepcionarLoteRpsLimitado"_s : u"recepcionarLoteRps"_s)
                             : o == u"ConsultarSituacaoLoteRps" ? u"consultarSituacaoLoteRps"_s
                             : o == u"ConsultarLoteRps"         ? u"consultarLoteRps"_s
                             : o == u"ConsultarNfsePorRps"      ? u"consultarNfsePorRps"_s
                             : o == u"ConsultarNfse"            ? u"consultarNfse"_s
                                                                : u"cancelarNfse"_s;
        return OperacaoDaCidade{nome, ns, u"urn:"_s + nome, u"xml"_s, {}, {}, {nome + u"Response"_s, u"return"_s}};
    });
    s.opcoes.Schema = u"abrasf-1/1.00/nfse.xsd"_s;
    s.opcoes.AtributoId = u"id"_s;
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"CancelarNfse"_s};
    return s;
}

struct CidadeDaLinha
{
    vx::test::ScopedHome home;
    SistemaDaCidadeStandIn cidade;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    explicit CidadeDaLinha(const Sistema &s) : cidade(s.operacoes, s.opcoes)
    {
        RegistrarProvedoresProprios();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        // Prepares the test issuer first; the access key is set after it, so the value from the
        // system under test is the one that stands.
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
        cfg.Geral().Emitente.setWSChaveAcesso(s.chave);
        cfg.setRegistro(RegistroDeProvedores::Padrao());
        // The schema folder a shop's install has: each system finds the
        // published set its messages follow there by itself.
        cfg.Arquivos().setPathSchemas(PastaSchemasNFSeDoPrograma());
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990001]\nNome=Cidade de Teste\nUF=SP\nProvedor=%2\nVersao=%3\nProRecepcionar=%1\nHomRecepcionar=%1\n"_s
                .arg(cidade.url(), s.nome, s.versao) +
            s.cidade));
        // The identifier is captured by value: tests pass temporaries such as issNatal(), which
        // are gone once the constructor ends, while the component may call this function later.
        // The definition it returns names the identifier attribute, "Id" or "id", and turns the
        // signature's URI on.
        nfse.DefinicaoDoProvedor = [id = s.identificador](const LinhaDoProvedor &) {
            return vx::IniFile::fromText(u"[Geral]\nIdentificador=%1\n[Assinar]\nIncluirURI=1\n"_s.arg(id));
        };
        // The address is the same either way, so what this choice changes is what the provider
        // derives from the environment, such as hosts in a namespace.
        cfg.WebServices().Ambiente =
            s.producao ? vx::dfe::TVIVoTipoAmbiente::taProducao : vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        // Kept in step with the "Versao" line of the table, since both come from the same member.
        cfg.Geral().Versao = s.versao == u"1.02"_s   ? TVersaoNFSe::ve102
                             : s.versao == u"1.01"_s ? TVersaoNFSe::ve101
                                                     : TVersaoNFSe::ve100;
        // Picks the section [9990001] written above, so the two numbers must agree. The registry,
        // the table and the environment are already in place at this point.
        cfg.Geral().setCodigoMunicipio(9990001);
        // Both automatic follow-up queries are turned off, because the tests count requests:
        // percorrer expects six, and a query sent by the component itself would upset that count
        // and the order of messages.
        cfg.Geral().ConsultaAposCancelar = false;
        cfg.Geral().ConsultaLoteAposEnvio = false;
    }

    // Adds a test note with this RPS number to the component and returns a reference into its
    // list, so a test can still change the note before sending. The reference ends with the list's
    // content.
    TNotaFiscal &nota(const QString &numero)
    {
        return vx::test::NotaABRASFv1DeTeste(nfse, numero);
    }
};

// The envelope with its signatures taken out (plain, escaped or in CDATA),
// which change with the test certificate of each run.
QByteArray semAssinatura(const QString &xml)
{
    // The match is lazy so that each signature goes by itself: a batch can hold several, and a
    // greedy match would run from the first to the last and take the notes between them. The dot
    // has to match line breaks because a signature may span lines. The space or closing sign asked
    // for after the name keeps SignatureValue from being taken as a start.
    QString t = xml;
    t.remove(QRegularExpression(u"<(\\w+:)?Signature[ >].*?</(\\w+:)?Signature>"_s,
                                QRegularExpression::DotMatchesEverythingOption));
    // The same for a message sent as escaped text, where the signs around the names are entities.
    // The first pattern already covers a message in CDATA, whose signs are plain.
    t.remove(QRegularExpression(u"&lt;(\\w+:)?Signature[ &].*?&lt;/(\\w+:)?Signature&gt;"_s,
                                QRegularExpression::DotMatchesEverythingOption));
    return t.toUtf8();
}

// Sends, queries and cancels through a system, each request against its
// case folder when it has one.
void percorrer(const Sistema &s, const QString &pasta = {})
{
    // Does nothing without a folder, which lets the parameterised test walk systems that have no
    // golden files through the same steps.
    const auto conferir = [&](const QString &arquivo, const QString &envelope) {
        if (!pasta.isEmpty())
            vx::test::compareWithGolden(pasta + arquivo, semAssinatura(envelope));
    };
    // The steps depend on one another: batch 5 gives the protocol PROT-5, the queries use that
    // protocol, and the batch query brings the numbers 1001 and 1002 that the later steps ask for.
    // The function returns void because the ASSERT macros need it, and a failed one leaves this
    // function but not the test that called it.
    CidadeDaLinha c(s);
    c.nota(u"31"_s);
    c.nota(u"32"_s);
    c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"PROT-5"_s);
    conferir(u"envio/pedido.xml"_s, e.EnvelopeEnvio);
    // The messages of the systems on the published 1.00 set go to the
    // artifacts checker (tests/fiscal/nfse/check_abrasf1.sh) with the test CA.
    const bool artefatos = !pasta.isEmpty();
    // The prefix tells the checker which files to validate by the published set. A system with
    // that schema writes "abrasf1-100-GovBR-lote.xml", another one "abrasf1-CIGA-lote.xml".
    const QString artefato = (s.opcoes.Schema.startsWith(u"abrasf-1/1.00"_s) ? u"abrasf1-100-"_s : u"abrasf1-"_s) + s.nome;
    if (artefatos) {
        vx::test::writeArtifact(u"nfse"_s, u"ca-teste.pem"_s, vx::test::readFile(vx::test::TestPki::instance().caFile()));
        vx::test::writeArtifact(u"nfse"_s, artefato + u"-lote.xml"_s, e.ArquivoEnvio.toUtf8());
    }

    c.nfse.ConsultarSituacao(u"PROT-5"_s);
    const TNFSeConsultaSituacaoResponse &si = c.nfse.WebService().ConsultaSituacao;
    EXPECT_TRUE(si.Erros.isEmpty()) << erros(si).toStdString();
    EXPECT_EQ(si.Situacao, u"4"_s);
    conferir(u"consulta-situacao/pedido.xml"_s, si.EnvelopeEnvio);

    c.nfse.ConsultarLoteRps(u"PROT-5"_s, u"5"_s);
    const TNFSeConsultaLoteRpsResponse &l = c.nfse.WebService().ConsultaLoteRps;
    EXPECT_TRUE(l.Erros.isEmpty()) << erros(l).toStdString();
    // Stops here if the note is not found, since the next line follows the pointer. RPS 32 is the
    // second note and takes the second number, 1002, which shows that the numbers were matched to
    // the notes by RPS.
    ASSERT_NE(c.nfse.NotasFiscais().FindByRps(u"32"_s), nullptr);
    EXPECT_EQ(c.nfse.NotasFiscais().FindByRps(u"32"_s)->NFSe().Numero, u"1002"_s);
    conferir(u"consulta-lote/pedido.xml"_s, l.EnvelopeEnvio);

    // Asks for RPS 31, series A, type 1, the first note of the batch, and expects its number 1001.
    c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(r.NumeroNota, u"1001"_s);
    conferir(u"consulta-rps/pedido.xml"_s, r.EnvelopeEnvio);

    c.nfse.ConsultarNFSePorNumero(u"1002"_s);
    const TNFSeConsultaNFSeResponse &n = c.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(n.Erros.isEmpty()) << erros(n).toStdString();
    conferir(u"consulta-nfse/pedido.xml"_s, n.EnvelopeEnvio);

    // Called for every system, even one that cancels nothing, because the refusal is part of what
    // is checked.
    c.nfse.CancelarNFSe(pedidoDeCancelamento(s, u"1002"_s));
    const TNFSeCancelaNFSeResponse &k = c.nfse.WebService().CancelaNFSe;
    // The screen is offered the cancellation exactly where it goes out.
    EXPECT_EQ(c.nfse.Configuracoes().Geral().ServicosDisponibilizados.CancelarNfse, s.cancela);
    if (!s.cancela) {
        ASSERT_FALSE(k.Erros.isEmpty());
        EXPECT_EQ(k.Erros.first().Codigo, u"X001"_s);
        EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
        EXPECT_EQ(c.cidade.Operacoes().size(), 5) << c.cidade.Operacoes().join(u' ').toStdString();
        return;
    }
    EXPECT_TRUE(k.Erros.isEmpty()) << erros(k).toStdString();
    EXPECT_TRUE(k.Sucesso);
    EXPECT_EQ(k.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    // This form has no confirmation level, so the fields that normally come from it are checked
    // one by one, together with the request the city repeats.
    if (s.opcoes.CancelamentoSemConfirmacao) {
        // The city's own form: the request it cancelled and its confirmation.
        EXPECT_EQ(k.RetCancelamento.Sucesso, u"true"_s);
        EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, u"1002"_s);
        EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Cnpj, u"11222333000181"_s);
        EXPECT_EQ(k.RetCancelamento.Pedido.CodigoCancelamento, u"1"_s);
    }
    conferir(u"cancelamento/pedido.xml"_s, k.EnvelopeEnvio);
    if (artefatos)
        vx::test::writeArtifact(u"nfse"_s, artefato + u"-cancelamento.xml"_s, k.ArquivoEnvio.toUtf8());

    EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(c.cidade.Operacoes().size(), 6) << c.cidade.Operacoes().join(u' ').toStdString();
}

} // namespace

// Each row is a folder under the golden files and the system it belongs to. One system appears
// twice because its host, and so its namespaces and actions, changes with the environment.
TEST(CidadesABRASF1, EachSystemSendsQueriesAndCancelsAsItsCaseFoldersHoldIt)
{
    const struct
    {
        const char *pasta;
        Sistema sistema;
    } casos[] = {
        {"geNFe", geNFe()},
        {"GovBR", govBr()},
        {"Horus/homologacao", horus(false)},
        {"Horus/producao", horus(true)},
        {"ISSCuritiba", issCuritiba()},
        {"ISSNatal", issNatal()},
        {"Lexsom", lexsom()},
        {"SpeedGov", speedGov()},
        {"Kalana", kalana()},
        {"MetropolisWeb", metropolisWeb()},
        {"ISSSJP", issSJP()},
        {"CIGA", ciga()},
        {"ISSIntel", issIntel()},
        {"ISSSalvador", issSalvador()},
        {"Thema", thema()},
    };
    for (const auto &k : casos) {
        // Names the folder in the failure message, since all the rows share the same assertions.
        SCOPED_TRACE(k.pasta);
        percorrer(k.sistema, kPasta + QString::fromLatin1(k.pasta) + u'/');
    }
}

// The six messages of each system as the city read them, under the 1.00 set
// once only the departures its documentation prescribes are undone.
TEST(CidadesABRASF1, EveryMessageValidatesUnderThePublishedSetButForWhatItsSystemPrescribes)
{
    using Desfazer = QString (*)(QString);
    // Each row gives the steps that undo a system's departures. A departure with no step here
    // makes the validation fail, so the list is also a record of what the system is allowed to
    // change.
    const struct
    {
        Sistema sistema;
        QList<Desfazer> desfazer;
    } casos[] = {
        // The 2.0x namespace on every message and the batch's "versao".
        {ciga(), {vx::test::SemNamespaceDoV2, vx::test::SemVersaoNoLote, vx::test::ComIdMinusculo}},
        {horus(false), {vx::test::SemNamespaceDoV2, vx::test::SemVersaoNoLote, vx::test::ComIdMinusculo}},
        {issIntel(), {vx::test::SemNamespaceDoV2, vx::test::SemVersaoNoLote, vx::test::ComIdMinusculo}},
        // The system's own schema namespace.
        {issCuritiba(), {vx::test::SemNamespaceDoISSCuritiba}},
        // The layout's own identifier attribute.
        {issNatal(), {vx::test::ComIdMinusculo}},
        {kalana(), {vx::test::ComIdMinusculo}},
    };
    const QString schema = QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-1/1.00/nfse.xsd");
    for (const auto &k : casos) {
        SCOPED_TRACE(k.sistema.nome.toStdString());
        // A new city for each row, so the messages counted below belong to this system alone.
        CidadeDaLinha c(k.sistema);
        c.nota(u"31"_s);
        c.nota(u"32"_s);
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        c.nfse.ConsultarSituacao(u"PROT-5"_s);
        c.nfse.ConsultarLoteRps(u"PROT-5"_s, u"5"_s);
        c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
        c.nfse.ConsultarNFSePorNumero(u"1002"_s);
        c.nfse.CancelarNFSe(pedidoDeCancelamento(k.sistema, u"1002"_s));
        const QStringList mensagens = c.cidade.Mensagens();
        // Every system in this table cancels, so the count is six. It is asserted before the loop
        // because a request that did not arrive would otherwise leave one message unchecked
        // without notice.
        ASSERT_EQ(mensagens.size(), 6) << c.cidade.Falhas().join(u'\n').toStdString();
        // Taken by value: the steps rewrite the copy, in the order they are listed, and the next
        // message starts from the text as the city read it.
        for (QString m : mensagens) {
            for (Desfazer d : k.desfazer)
                m = d(m);
            // An empty text from the validator means a valid message. Comparing the text itself
            // puts the validator's complaint in the failure, followed by the message after the
            // undoing steps.
            EXPECT_EQ(vx::test::ValidarComXmllint(m.toUtf8(), schema).toStdString(), "") << m.toStdString();
        }
    }
}

// ISSCuritiba checks its messages by its own copy of the layout's schema:
// every message declares that namespace, and the ABRASF one nowhere.
TEST(CidadesABRASF1, ISSCuritibaWritesEveryMessageInItsOwnSchemaNamespace)
{
    CidadeDaLinha c(issCuritiba());
    c.nota(u"31"_s);
    c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
    c.nfse.ConsultarSituacao(u"PROT-5"_s);
    c.nfse.ConsultarLoteRps(u"PROT-5"_s, u"5"_s);
    c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
    c.nfse.ConsultarNFSePorNumero(u"1002"_s);
    c.nfse.CancelarNFSe(pedidoDeCancelamento(issCuritiba(), u"1002"_s));
    const QStringList mensagens = c.cidade.Mensagens();
    ASSERT_EQ(mensagens.size(), 6) << c.cidade.Falhas().join(u'\n').toStdString();
    // Skips an XML declaration if there is one and takes the root's name and namespace. It asks
    // for the namespace as the first attribute after the name, so a root that declares something
    // before it does not match and the assertion stops the test.
    static const QRegularExpression raiz(u"^(?:<\\?xml[^>]*>)?<(\\w+) xmlns=\"([^\"]*)\""_s);
    for (const QString &m : mensagens) {
        const QRegularExpressionMatch r = raiz.match(m);
        ASSERT_TRUE(r.hasMatch()) << m.toStdString();
        EXPECT_EQ(r.captured(2), u"http://isscuritiba.curitiba.pr.gov.br/iss/nfse.xsd"_s) << r.captured(1).toStdString();
        // Looks through the whole message, so a namespace declared again on an inner element is
        // caught, which the check of the root cannot see.
        EXPECT_FALSE(m.contains(u"abrasf.org.br"_s)) << m.toStdString();
    }
    // Each answer read from its "...Result", which is the answer itself.
    EXPECT_EQ(c.nfse.WebService().Emite.Protocolo.isEmpty(), false) << erros(c.nfse.WebService().Emite).toStdString();
    EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
}

TEST(CidadesABRASF1, ISSNatalSendsTheVersion1HeaderInEveryRequest)
{
    CidadeDaLinha c(issNatal());
    c.nfse.ConsultarSituacao(u"PROT-5"_s);
    c.nfse.ConsultarNFSePorNumero(u"1002"_s);
    ASSERT_EQ(c.cidade.Cabecalhos().size(), 2) << c.cidade.Falhas().join(u'\n').toStdString();
    for (const QString &h : c.cidade.Cabecalhos()) {
        // Version "1" must be in both places, the header's attribute and its data version element;
        // text such as "1.00" in either would fail.
        EXPECT_TRUE(h.contains(u"versao=\"1\""_s)) << h.toStdString();
        EXPECT_TRUE(h.contains(u"<versaoDados>1</versaoDados>"_s)) << h.toStdString();
    }
}

TEST(CidadesABRASF1, SpeedGovSendsItsOwnHeaderAndNamespaces)
{
    // The situation query alone is sent, so the header and the message looked at below are its
    // own.
    CidadeDaLinha c(speedGov());
    c.nfse.ConsultarSituacao(u"PROT-5"_s);
    ASSERT_EQ(c.cidade.Cabecalhos().size(), 1) << c.cidade.Falhas().join(u'\n').toStdString();
    // Compared as a whole, so prefix, attribute order and content all count. The message after it
    // is checked just for its schema namespace, which is named after the operation.
    EXPECT_EQ(c.cidade.Cabecalhos().first(), u"<p:cabecalho versao=\"1\" xmlns:p=\"http://ws.speedgov.com.br/cabecalho_v1.xsd\">"
                                             u"<versaoDados>1</versaoDados></p:cabecalho>"_s);
    EXPECT_TRUE(c.cidade.Mensagens().first().contains(
        u"xmlns:p=\"http://ws.speedgov.com.br/consultar_situacao_lote_rps_envio_v1.xsd\""_s))
        << c.cidade.Mensagens().first().toStdString();
}

TEST(CidadesABRASF1, AHorusProductionCityWithoutItsAliasStopsBeforeSending)
{
    Sistema s = horus(true);
    // Removes the Params line and with it the alias that the production host starts with. The test
    // host would not need it, which is why the case uses production.
    s.cidade.clear();
    CidadeDaLinha c(s);
    c.nota(u"31"_s);
    c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    ASSERT_FALSE(e.Erros.isEmpty());
    EXPECT_EQ(e.Erros.first().Codigo, u"X140"_s);
    EXPECT_TRUE(e.Erros.first().Descricao.contains(u"AliasCidade"_s)) << e.Erros.first().Descricao.toStdString();
    // A query is tried as well as the send, because the missing alias has to stop both. No request
    // may have reached the city by the end.
    c.nfse.ConsultarNFSePorNumero(u"1002"_s);
    ASSERT_FALSE(c.nfse.WebService().ConsultaNFSe.Erros.isEmpty());
    EXPECT_EQ(c.nfse.WebService().ConsultaNFSe.Erros.first().Codigo, u"X140"_s);
    EXPECT_EQ(c.cidade.Pedidos(), 0);
}

// Three keys go through four operations: without a usable key each must stop with X124, and with
// the awkward key each must succeed, deliver it intact and leave it out of the saved envelope.
TEST(CidadesABRASF1, KalanaCarriesItsKeyEscapedInEveryCallAndNothingGoesWithoutIt)
{
    const struct
    {
        // A key of spaces is in the list because it is not empty, yet must be refused just like a
        // missing one. An empty erro marks the row that succeeds.
        const char *nome;
        QString chave;
        QString erro;
    } casos[] = {
        {"sem chave", QString(), u"X124"_s},
        {"só espaços", u"   "_s, u"X124"_s},
        {"com sinais", kChaveKalana, QString()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(kalana(k.chave));
        c.nota(u"31"_s);
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        c.nfse.ConsultarSituacao(u"PROT-5"_s);
        c.nfse.ConsultarLoteRps(u"PROT-5"_s);
        c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
        // The four results have different types, so they are held by their common base, which has
        // the errors and the saved envelope. The pointers refer into the component and are good
        // while c lives.
        const TNFSeWebserviceResponse *respostas[] = {
            &c.nfse.WebService().Emite, &c.nfse.WebService().ConsultaSituacao, &c.nfse.WebService().ConsultaLoteRps,
            &c.nfse.WebService().ConsultaNFSeporRps};
        for (const TNFSeWebserviceResponse *r : respostas) {
            if (k.erro.isEmpty()) {
                EXPECT_TRUE(r->Erros.isEmpty()) << erros(*r).toStdString();
                // The saved copy of the envelope keeps the key out.
                EXPECT_FALSE(r->EnvelopeEnvio.contains(u"K&lt;a&amp;l&gt;9"_s)) << r->EnvelopeEnvio.toStdString();
                // Both spellings are looked for, the escaped one as it travels and the plain one,
                // so that neither form of the key stays in the saved text.
                EXPECT_FALSE(r->EnvelopeEnvio.contains(kChaveKalana)) << r->EnvelopeEnvio.toStdString();
            } else {
                ASSERT_FALSE(r->Erros.isEmpty());
                EXPECT_EQ(r->Erros.first().Codigo, k.erro);
            }
        }
        if (k.erro.isEmpty()) {
            EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
            // First in every call but the situation query, where it goes last.
            EXPECT_EQ(c.cidade.Chaves(), (QStringList{u"antes:"_s + kChaveKalana, u"depois:"_s + kChaveKalana,
                                                      u"antes:"_s + kChaveKalana, u"antes:"_s + kChaveKalana}));
        } else
            EXPECT_EQ(c.cidade.Pedidos(), 0);
    }
}

// The note's rate is two per cent. By default it is written divided by one hundred, 0.0200; with
// the city parameter NaoDividir100 it stays 2.0000. Both forms have four decimals.
TEST(CidadesABRASF1, MetropolisWebWritesTheRateAsAFractionUnlessTheCitySaysNot)
{
    const struct
    {
        const char *nome;
        QString cidade, aliquota;
    } casos[] = {
        {"fração", QString(), u"<Aliquota>0.0200</Aliquota>"_s},
        {"NaoDividir100", u"Params=NaoDividir100\n"_s, u"<Aliquota>2.0000</Aliquota>"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(metropolisWeb(k.cidade));
        TNotaFiscal &n = c.nota(u"31"_s);
        // Written even for a provider of the Simples Nacional.
        n.NFSe().OptanteSimplesNacional = TnfseSimNao::snSim;
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        EXPECT_TRUE(c.nfse.WebService().Emite.Erros.isEmpty()) << erros(c.nfse.WebService().Emite).toStdString();
        ASSERT_EQ(c.cidade.Mensagens().size(), 1) << c.cidade.Falhas().join(u'\n').toStdString();
        // One note is sent, so the expected element must be there exactly once; a missing rate or
        // the other form gives zero.
        EXPECT_EQ(c.cidade.Mensagens().first().count(k.aliquota), 1) << c.cidade.Mensagens().first().toStdString();
    }
}

TEST(CidadesABRASF1, ISSSJPNamesItsQueriesByIdAndMixesCdataWithEscapedText)
{
    // The order of these three calls matters below: message 0 is the batch query and message 1 the
    // NFS-e query.
    CidadeDaLinha c(issSJP());
    c.nfse.ConsultarLoteRps(u"PROT-5"_s, u"5"_s);
    c.nfse.ConsultarNFSePorNumero(u"1002"_s);
    c.nfse.ConsultarSituacao(u"PROT-5"_s);
    ASSERT_EQ(c.cidade.Mensagens().size(), 3) << c.cidade.Falhas().join(u'\n').toStdString();
    // The root carries the Id its signature points at (the city verified it).
    const QRegularExpression lote(u"^<ConsultarLoteRpsEnvio [^>]*Id=\"5\"[^>]*>.*<Reference URI=\"#5\">"_s);
    EXPECT_TRUE(lote.match(c.cidade.Mensagens()[0]).hasMatch()) << c.cidade.Mensagens()[0].toStdString();
    // The query by number has no batch to name, so its identifier is the issuer's CNPJ, read from
    // the configuration and not written out here.
    const QRegularExpression nfse(u"^<ConsultarNfseEnvio [^>]*Id=\"%1\"[^>]*>"_s.arg(
        c.nfse.Configuracoes().Geral().Emitente.CNPJ));
    EXPECT_TRUE(nfse.match(c.cidade.Mensagens()[1]).hasMatch()) << c.cidade.Mensagens()[1].toStdString();
    // The same parameter is filled in two ways: escaped text for the batch query and CDATA for the
    // NFS-e query. The header goes escaped in arg0 and declares version 3.
    EXPECT_TRUE(c.nfse.WebService().ConsultaLoteRps.EnvelopeEnvio.contains(u"<arg1>&lt;ConsultarLoteRpsEnvio"_s));
    EXPECT_TRUE(c.nfse.WebService().ConsultaNFSe.EnvelopeEnvio.contains(u"<arg1><![CDATA[<ConsultarNfseEnvio"_s));
    EXPECT_TRUE(c.nfse.WebService().ConsultaSituacao.EnvelopeEnvio.contains(u"<arg0>&lt;ns2:cabecalho versao=\"3\""_s));

    // Without the batch number the query has no Id to carry.
    c.nfse.ConsultarLoteRps(u"PROT-5"_s);
    // The error is X111, and the count stays at the three requests made before: the query stops
    // inside the component.
    ASSERT_FALSE(c.nfse.WebService().ConsultaLoteRps.Erros.isEmpty());
    EXPECT_EQ(c.nfse.WebService().ConsultaLoteRps.Erros.first().Codigo, u"X111"_s);
    EXPECT_EQ(c.cidade.Pedidos(), 3);
}

TEST(CidadesABRASF1, CigaReadsAnHtmlErrorPageAsOneErrorAndAFaultAsAFailure)
{
    const QByteArray html = "text/html; charset=utf-8";
    // The rows differ in where the text is found. The first page has an error division, which is
    // preferred to the title "Erro"; the second has none and gives its title, even with status
    // 200; the third is a SOAP fault and gets the code X999. Entities must come out decoded, so
    // the first text reads "O lote <5> já foi recebido & processado".
    const struct
    {
        const char *nome;
        int status;
        QByteArray tipo, corpo;
        QString codigo, descricao;
    } casos[] = {
        {"página com divisão de erro", 500, html,
         "<!DOCTYPE html><html><head><title>Erro</title></head><body><div class=\"error\">O lote &lt;5&gt; j&aacute; "
         "foi recebido &amp; processado</div></body></html>",
         QString(), u"O lote <5> já foi recebido & processado"_s},
        {"página sem a divisão", 200, html,
         "<!DOCTYPE html><html><head><title>Servi&ccedil;o em manuten&ccedil;&atilde;o</title></head><body>"
         "<p>Volte mais tarde</p></body></html>",
         QString(), u"Serviço em manutenção"_s},
        {"falha SOAP com 500", 500, "text/xml; charset=utf-8",
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
         "<faultcode>soap:Server</faultcode><faultstring>Falha interna do servidor</faultstring></soap:Fault>"
         "</soap:Body></soap:Envelope>",
         u"X999"_s, u"Falha interna do servidor"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(ciga());
        c.cidade.setRespostaCrua(k.status, k.tipo, k.corpo);
        c.nfse.ConsultarSituacao(u"PROT-5"_s);
        const TNFSeConsultaSituacaoResponse &r = c.nfse.WebService().ConsultaSituacao;
        // An answer that cannot be read as a result must not pass for a success without errors.
        EXPECT_FALSE(r.Sucesso && r.Erros.isEmpty());
        ASSERT_EQ(r.Erros.size(), 1) << erros(r).toStdString();
        // For the pages the expected code is a null QString. Qt treats a null and an empty string
        // as equal, so any code without text satisfies it.
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo);
        // Just the presence of the text is asked for, which leaves room for words around it in the
        // description.
        EXPECT_TRUE(r.Erros.first().Descricao.contains(k.descricao)) << r.Erros.first().Descricao.toStdString();
        // The raw reply is kept as it came.
        EXPECT_EQ(r.EnvelopeRetorno.toUtf8(), k.corpo);
    }
}

TEST(CidadesABRASF1, ISSIntelTakesAPageOnlyByItsMarkupAndReadsBothErrorLists)
{
    const QByteArray xml = "text/xml; charset=utf-8";
    // The opening of a SOAP answer, closed by fim; the XML rows put their own content between the
    // two.
    const QByteArray envelope = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
    const QByteArray fim = "</soap:Body></soap:Envelope>";
    // The pages give their heading, or their text when there is no heading, or a fixed sentence
    // when they are empty. The XML rows guard the other side: a company name containing "center"
    // must not make an answer pass for a page, and an entry with lower-case element names must be
    // read beside an ordinary one.
    const struct
    {
        const char *nome;
        QByteArray tipo, corpo;
        QStringList esperados; // code|text
    } casos[] = {
        {"página com h1", "text/html",
         "<!DOCTYPE html><html><body><center><h1>Servi&ccedil;o &lt;indispon&iacute;vel&gt;</h1></center></body></html>",
         {u"|Serviço <indisponível>"_s}},
        {"página sem h1", "text/html", "<html><body><center>Erro 503</center></body></html>", {u"|Erro 503"_s}},
        {"página vazia", "text/html", "<html><body></body></html>",
         {u"|O webservice da prefeitura respondeu com uma página HTML sem mensagem."_s}},
        {"\"center\" no nome de uma empresa", xml,
         envelope + "<ConsultarSituacaoLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno>"
                    "<MensagemRetorno><Codigo>E10</Codigo><Mensagem>Prestador Supercenter Ltda sem permissão</Mensagem>"
                    "</MensagemRetorno></ListaMensagemRetorno></ConsultarSituacaoLoteRpsResposta>" + fim,
         {u"E10|Prestador Supercenter Ltda sem permissão"_s}},
        {"lista em minúsculas também", xml,
         envelope + "<ConsultarSituacaoLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno>"
                    "<MensagemRetorno><Codigo>E1</Codigo><Mensagem>Lote a &lt; b</Mensagem></MensagemRetorno>"
                    "<MensagemRetorno><codigo>e2</codigo><mensagem>Protocolo inexistente</mensagem>"
                    "<correcao>Confira</correcao></MensagemRetorno></ListaMensagemRetorno>"
                    "</ConsultarSituacaoLoteRpsResposta>" + fim,
         {u"E1|Lote a < b"_s, u"e2|Protocolo inexistente"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(issIntel());
        c.cidade.setRespostaCrua(200, k.tipo, k.corpo);
        c.nfse.ConsultarSituacao(u"PROT-5"_s);
        // Joins each error as code, bar, text and compares the whole list, so a missing, doubled
        // or reordered error fails. A page has no code and begins with the bar.
        QStringList lidos;
        for (const auto &e : c.nfse.WebService().ConsultaSituacao.Erros)
            lidos << e.Codigo + u'|' + e.Descricao;
        EXPECT_EQ(lidos, k.esperados);
    }
}

TEST(CidadesABRASF1, ISSIntelWritesTheRateForSimplesNacionalAndNature4EvenAtZero)
{
    // The rate is zero in every row. It is left out of the message for an ordinary provider, but
    // must be written for one in the Simples Nacional or for nature of operation 4, so the rows
    // expect 0, 1 and 1 elements.
    const struct
    {
        const char *nome;
        TnfseSimNao simples;
        TnfseNaturezaOperacao natureza;
        int aliquotas;
    } casos[] = {
        {"normal", TnfseSimNao::snNao, TnfseNaturezaOperacao::no1, 0},
        {"Simples Nacional", TnfseSimNao::snSim, TnfseNaturezaOperacao::no1, 1},
        {"natureza 4", TnfseSimNao::snNao, TnfseNaturezaOperacao::no4, 1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(issIntel());
        TNotaFiscal &n = c.nota(u"31"_s);
        n.NFSe().OptanteSimplesNacional = k.simples;
        n.NFSe().NaturezaOperacao = k.natureza;
        // Cleared on purpose: with a rate above zero the three rows could not tell "written
        // because it has a value" from "written because it is required".
        n.NFSe().Servico.Valores.Aliquota = Decimal();
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        ASSERT_EQ(c.cidade.Mensagens().size(), 1) << c.cidade.Falhas().join(u'\n').toStdString();
        EXPECT_EQ(c.cidade.Mensagens().first().count(u"<Aliquota>"_s), k.aliquotas)
            << c.cidade.Mensagens().first().toStdString();
    }
}

TEST(CidadesABRASF1, ISSSalvadorClosesTheServiceWithTheTaxReformCodesAndNamesTheRpsByItsNumber)
{
    // The first number has leading zeros, and they must survive in the identifier: "00123" gives
    // "rps00123". The second row leaves the three codes empty and expects no empty elements for
    // them.
    const struct
    {
        const char *nome;
        QString numero, nbs, classe, indop;
        QString id, fimDoServico;
    } casos[] = {
        {"com os três códigos", u"00123"_s, u"1.1502.10.00"_s, u"000001"_s, u"020101"_s, u"rps00123"_s,
         u"</CodigoMunicipio><NBS>1.1502.10.00</NBS><cClassTrib>000001</cClassTrib><INDOP>020101</INDOP></Servico>"_s},
        {"sem códigos", u"124"_s, QString(), QString(), QString(), u"rps124"_s, u"</CodigoMunicipio></Servico>"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(issSalvador());
        TNotaFiscal &n = c.nota(k.numero);
        // A series other than the usual one is set, so that a series slipping into the identifier
        // would show.
        n.NFSe().IdentificacaoRps.Serie = u"B"_s;
        n.NFSe().Servico.CodigoNBS = k.nbs;
        n.NFSe().Servico.cClassTrib = k.classe;
        n.NFSe().Servico.INDOP = k.indop;
        QString xml, alertas;
        ASSERT_TRUE(c.nfse.Provider()->GerarXml(n.NFSe(), xml, alertas)) << alertas.toStdString();
        EXPECT_TRUE(xml.contains(u"<InfRps id=\""_s + k.id + u'"')) << xml.toStdString();
        // The expected text runs from the end of the municipality code to the end of the service,
        // which fixes the place of the codes, their order and that nothing stands between them.
        EXPECT_TRUE(xml.contains(k.fimDoServico)) << xml.toStdString();
        TNFSe lida;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        // Reads the same XML back into a new note. The codes must return as written, and the
        // absent ones as empty.
        ASSERT_TRUE(c.nfse.Provider()->LerXML(xml, lida, tipo, tratado));
        EXPECT_EQ(lida.Servico.CodigoNBS, k.nbs);
        EXPECT_EQ(lida.Servico.cClassTrib, k.classe);
        EXPECT_EQ(lida.Servico.INDOP, k.indop);
    }
}

TEST(CidadesABRASF1, ISSSalvadorDatesItsReceiptWithoutTime)
{
    // The answer sits as escaped text in the operation's result, so the rows below are written
    // already escaped and are placed between these two pieces.
    const QByteArray envelope = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                "<EnviarLoteRPSResponse xmlns=\"http://tempuri.org/\"><EnviarLoteRPSResult>";
    const QByteArray fim = "</EnviarLoteRPSResult></EnviarLoteRPSResponse></soap:Body></soap:Envelope>";
    // "05/03/2024" is day first, 5 March 2024, and is read as midnight of that day. A date with a
    // time is not in this city's form and gives an error and no date. The third row is a refusal,
    // which has no date either.
    const struct
    {
        const char *nome;
        QByteArray resposta;
        QDateTime data;
        bool sucesso;
    } casos[] = {
        {"data sem hora", "&lt;EnviarLoteRpsResposta&gt;&lt;NumeroLote&gt;5&lt;/NumeroLote&gt;&lt;DataRecebimento&gt;"
                          "05/03/2024&lt;/DataRecebimento&gt;&lt;Protocolo&gt;P9&lt;/Protocolo&gt;&lt;/EnviarLoteRpsResposta&gt;",
         QDateTime(QDate(2024, 3, 5), QTime(0, 0)), true},
        {"data com hora", "&lt;EnviarLoteRpsResposta&gt;&lt;DataRecebimento&gt;2024-03-05T10:00:00&lt;/DataRecebimento&gt;"
                          "&lt;Protocolo&gt;P9&lt;/Protocolo&gt;&lt;/EnviarLoteRpsResposta&gt;",
         QDateTime(), false},
        {"com erro", "&lt;EnviarLoteRpsResposta&gt;&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;E4"
                     "&lt;/Codigo&gt;&lt;Mensagem&gt;Lote recusado&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;"
                     "&lt;/ListaMensagemRetorno&gt;&lt;/EnviarLoteRpsResposta&gt;",
         QDateTime(), false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(issSalvador());
        c.cidade.setRespostaCrua(200, "text/xml; charset=utf-8", envelope + k.resposta + fim);
        c.nota(u"31"_s);
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        EXPECT_EQ(e.Erros.isEmpty(), k.sucesso) << erros(e).toStdString();
        // Two invalid QDateTime values compare equal, so the rows without a date check that none
        // was set.
        EXPECT_EQ(e.Data, k.data);
    }
}

TEST(CidadesABRASF1, ThemaSendsTheSynchronousBatchToTheLimitedOperationUpToThreeNotes)
{
    // The rows lie on both sides of the limit: three notes still go to the limited operation, and
    // four go to the ordinary one.
    const struct
    {
        int notas;
        bool limitado;
    } casos[] = {{1, true}, {3, true}, {4, false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.notas);
        CidadeDaLinha c(thema(k.limitado));
        for (int i = 0; i < k.notas; ++i)
            c.nota(QString::number(31 + i));
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        EXPECT_TRUE(c.cidade.Falhas().isEmpty()) << c.cidade.Falhas().join(u'\n').toStdString();
        const QString esperado = k.limitado ? u"recepcionarLoteRpsLimitado"_s : u"recepcionarLoteRps"_s;
        // Asserted before the first action is read, since a batch stopped in the component would
        // leave the list empty.
        ASSERT_EQ(c.cidade.Acoes().size(), 1) << erros(e).toStdString();
        EXPECT_EQ(c.cidade.Acoes().first(), u"urn:"_s + esperado);
        EXPECT_EQ(c.cidade.Operacoes(), QStringList{esperado});
        // The ordinary batch, signed, with its number and count.
        const QString m = c.cidade.Mensagens().first();
        // Both operations receive the same kind of message: the batch element's identifier comes
        // from the batch number, 5, and the count that follows must equal the notes added.
        EXPECT_TRUE(m.startsWith(u"<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">"
                                 u"<LoteRps id=\"Lote_5\"><NumeroLote>5</NumeroLote>"_s))
            << m.toStdString();
        EXPECT_TRUE(m.contains(u"<QuantidadeRps>%1</QuantidadeRps>"_s.arg(k.notas))) << m.toStdString();
        vx::test::writeArtifact(u"nfse"_s, u"abrasf1-100-Thema-sincrono-%1.xml"_s.arg(k.notas), e.ArquivoEnvio.toUtf8());
    }
}

TEST(CidadesABRASF1, ThemaStopsASynchronousBatchWithoutItsNumberOrNotesBeforeSending)
{
    // Each row lacks one thing. Without a batch number the send stops with X111, in the
    // synchronous mode and in the test mode alike; with a number but no notes it stops with X002.
    const struct
    {
        const char *nome;
        QString lote;
        int notas;
        TmodoEnvio modo;
        QString codigo;
    } casos[] = {
        {"síncrono sem número de lote", QString(), 2, TmodoEnvio::meLoteSincrono, u"X111"_s},
        {"teste sem número de lote", QString(), 1, TmodoEnvio::meTeste, u"X111"_s},
        {"síncrono sem RPS", u"5"_s, 0, TmodoEnvio::meLoteSincrono, u"X002"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(thema());
        // Adds no note at all for the row with zero, which is the case that expects X002.
        for (int i = 0; i < k.notas; ++i)
            c.nota(QString::number(31 + i));
        c.nfse.Emitir(k.lote, k.modo, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        ASSERT_FALSE(e.Erros.isEmpty());
        EXPECT_EQ(e.Erros.first().Codigo, k.codigo) << erros(e).toStdString();
        EXPECT_FALSE(e.Sucesso);
        EXPECT_EQ(c.cidade.Pedidos(), 0);
    }
}

// The service has no operation for sending a single note, so the refusal must name the service,
// GerarNFSe, and come before any request.
TEST(CidadesABRASF1, ThemaRefusesTheUnitSendByNameAtItsService)
{
    CidadeDaLinha c(thema());
    c.nota(u"31"_s);
    c.nfse.Emitir(u"5"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    ASSERT_FALSE(e.Erros.isEmpty());
    EXPECT_TRUE(e.Erros.first().Descricao.contains(u"Serviço GerarNFSe não implementado para este provedor."_s))
        << erros(e).toStdString();
    EXPECT_EQ(c.cidade.Pedidos(), 0);
}

namespace {

// A Thema reply: the answer escaped in "return" of the operation's response.
QByteArray respostaThema(const QString &operacao, const QString &resposta)
{
    // The operation name must be that of the call being answered, with "Limitado" where the batch
    // is small. Escaping the answer here lets the tests write it as plain XML, and the reader has
    // to undo that escaping once.
    return (u"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns:"_s +
            operacao + u"Response xmlns:ns=\"http://server.nfse.thema.inf.br\"><return>"_s + resposta.toHtmlEscaped() +
            u"</return></ns:"_s + operacao + u"Response></soapenv:Body></soapenv:Envelope>"_s)
        .toUtf8();
}

// A minimal note as a city returns it. compNfse("1001", "31") gives note 1001 with identifier
// N1001 and verification code CV1001 for RPS 31, series A. A cancellation, when given, goes after
// the note and inside the same group; by default there is none.
QString compNfse(const QString &numero, const QString &rps, const QString &cancelamento = {})
{
    return u"<CompNfse><Nfse><InfNfse id=\"N"_s + numero + u"\"><Numero>"_s + numero +
           u"</Numero><CodigoVerificacao>CV"_s + numero + u"</CodigoVerificacao><DataEmissao>2026-12-30T09:00:00"
           u"</DataEmissao><IdentificacaoRps><Numero>"_s + rps +
           u"</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse>"_s + cancelamento +
           u"</CompNfse>"_s;
}

} // namespace

TEST(CidadesABRASF1, ThemaReadsTheNotesOfASynchronousReply)
{
    const QString ns = u" xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\""_s;
    // A synchronous answer should bring the notes themselves, so a protocol alone is not enough:
    // an empty list gives X203 and no list at all gives X202. In the last row a refusal wins even
    // though a note comes with it.
    const struct
    {
        const char *nome;
        QString resposta;
        QString codigo; // empty: success
        int erros;
    } casos[] = {
        {"duas notas", u"<EnviarLoteRpsResposta"_s + ns + u"><NumeroLote>5</NumeroLote><DataRecebimento>2026-12-30T09:00:00"
                       u"</DataRecebimento><Protocolo>P9</Protocolo><ListaNfse>"_s + compNfse(u"1001"_s, u"31"_s) +
                           compNfse(u"1002"_s, u"32"_s) + u"</ListaNfse></EnviarLoteRpsResposta>"_s,
         QString(), 0},
        {"lista vazia", u"<EnviarLoteRpsResposta"_s + ns + u"><Protocolo>P9</Protocolo><ListaNfse/></EnviarLoteRpsResposta>"_s,
         u"X203"_s, 1},
        {"sem lista", u"<EnviarLoteRpsResposta"_s + ns + u"><Protocolo>P9</Protocolo></EnviarLoteRpsResposta>"_s,
         u"X202"_s, 1},
        // A message only in the batch list is reported once.
        {"erro só na lista do lote",
         u"<EnviarLoteRpsResposta"_s + ns + u"><ListaMensagemRetornoLote><MensagemRetorno><Codigo>E10</Codigo>"
                                           u"<Mensagem>RPS já informado</Mensagem></MensagemRetorno>"
                                           u"</ListaMensagemRetornoLote><ListaNfse>"_s +
             compNfse(u"1001"_s, u"31"_s) + u"</ListaNfse></EnviarLoteRpsResposta>"_s,
         u"E10"_s, 1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(thema());
        c.nota(u"31"_s);
        c.nota(u"32"_s);
        // Two notes are sent, so the answer has to be wrapped as that of the limited operation.
        c.cidade.setRespostaCrua(200, "text/xml; charset=utf-8", respostaThema(u"recepcionarLoteRpsLimitado"_s, k.resposta));
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteSincrono, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        if (k.codigo.isEmpty()) {
            EXPECT_TRUE(e.Sucesso) << erros(e).toStdString();
            EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
            EXPECT_EQ(e.Protocolo, u"P9"_s);
            EXPECT_EQ(e.Data, QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
            // Still two: the notes that came back were joined to the two sent and not added after
            // them. Each is then found by its RPS and must have the number given for that RPS.
            ASSERT_EQ(c.nfse.NotasFiscais().Count(), 2);
            EXPECT_EQ(c.nfse.NotasFiscais().FindByRps(u"31"_s)->NFSe().Numero, u"1001"_s);
            EXPECT_EQ(c.nfse.NotasFiscais().FindByRps(u"32"_s)->NFSe().Numero, u"1002"_s);
            // The rest of the loop body is for the rows that expect an error.
            continue;
        }
        EXPECT_FALSE(e.Sucesso);
        // The number of errors is part of the check, because one message reported twice would
        // still have the right first code.
        ASSERT_EQ(e.Erros.size(), k.erros) << erros(e).toStdString();
        EXPECT_EQ(e.Erros.first().Codigo, k.codigo);
    }
}

TEST(CidadesABRASF1, ThemaReadsItsFlatterCancellationConfirmation)
{
    const QString ns = u" xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\""_s;
    // This service puts the date straight inside the confirmation, and that is what marks a note
    // as cancelled. The layout's own deeper form is not taken as a cancellation here, so the
    // second row expects an empty description.
    const struct
    {
        const char *nome;
        QString cancelamento;
        QString situacao;
    } casos[] = {
        {"confirmação com data", u"<NfseCancelamento><Confirmacao><DataHoraCancelamento>2026-12-30T10:00:00"
                                 u"</DataHoraCancelamento></Confirmacao></NfseCancelamento>"_s,
         u"Nota Cancelada"_s},
        {"só a forma do leiaute", u"<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
                                  u"<DataHora>2026-12-30T10:00:00</DataHora></InfConfirmacaoCancelamento></Confirmacao>"
                                  u"</NfseCancelamento>"_s,
         QString()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeDaLinha c(thema());
        // The cancellation reaches the component through the query by RPS, whose answer holds the
        // note and the confirmation together.
        c.cidade.setRespostaCrua(200, "text/xml; charset=utf-8",
                                 respostaThema(u"consultarNfsePorRps"_s, u"<ConsultarNfseRpsResposta"_s + ns + u'>' +
                                                                            compNfse(u"1001"_s, u"31"_s, k.cancelamento) +
                                                                            u"</ConsultarNfseRpsResposta>"_s));
        c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
        const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_EQ(r.DescSituacao, k.situacao);
    }
}

// The group for construction work is checked in three states: absent when it has no data, written
// under the service's own spelling when it has, and read back from that spelling.
TEST(CidadesABRASF1, ThemaNamesTheNatureOfTheOperationAndSpellsItsWorkGroupAsItsService)
{
    CidadeDaLinha c(thema());
    TNotaFiscal &n = c.nota(u"31"_s);
    c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
    // The note has no construction data yet, so the group must be missing under both spellings.
    EXPECT_FALSE(c.nfse.WebService().Emite.ArquivoEnvio.contains(u"ContrucaoCivil"_s));
    EXPECT_FALSE(c.nfse.WebService().Emite.ArquivoEnvio.contains(u"ConstrucaoCivil"_s));

    ASSERT_NE(c.nfse.Provider(), nullptr);
    const IProvedorNFSe &p = *c.nfse.Provider();
    // The description is the code with a dot, a dash and a text. Where there is no text, as for
    // 5.9, 7.8 and 7.9, the dash stays with nothing after it. no1 keeps the single digit without a
    // dot.
    const struct
    {
        TnfseNaturezaOperacao v;
        QString texto;
    } naturezas[] = {
        {TnfseNaturezaOperacao::no50, u"5.0 - Prestação de Serviços no Município"_s},
        {TnfseNaturezaOperacao::no59, u"5.9 - "_s},
        {TnfseNaturezaOperacao::no66, u"6.6 - Imune"_s},
        {TnfseNaturezaOperacao::no78, u"7.8 - "_s},
        {TnfseNaturezaOperacao::no79, u"7.9 - "_s},
        {TnfseNaturezaOperacao::no1, u"1 - Tributação no município"_s},
    };
    for (const auto &k : naturezas)
        EXPECT_EQ(p.NaturezaOperacaoDescricao(k.v), k.texto);

    // The same note is filled in and sent again as batch 6, so the difference from the first send
    // comes from these two fields.
    n.NFSe().ConstrucaoCivil.CodigoObra = u"OB-7"_s;
    n.NFSe().ConstrucaoCivil.Art = u"ART-9"_s;
    c.nfse.Emitir(u"6"_s, TmodoEnvio::meLoteAssincrono, false);
    const QString lote = c.nfse.WebService().Emite.ArquivoEnvio;
    EXPECT_TRUE(lote.contains(u"<ContrucaoCivil><CodigoObra>OB-7</CodigoObra><Art>ART-9</Art></ContrucaoCivil>"_s))
        << lote.toStdString();
    EXPECT_FALSE(lote.contains(u"ConstrucaoCivil"_s));
    // Read back from the RPS as the service spells it.
    const QString rps = n.XmlRps;
    // n refers into the list that is emptied here. Its XML was copied out first, and n must not be
    // used from this point on.
    c.nfse.NotasFiscais().Clear();
    ASSERT_TRUE(c.nfse.NotasFiscais().LoadFromString(rps, false));
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().ConstrucaoCivil.CodigoObra, u"OB-7"_s);
    EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().ConstrucaoCivil.Art, u"ART-9"_s);
}

namespace {

// Pronim 1.00: the message escaped in "xmlEnvio" of the tempuri operations,
// the version's header as the SOAP header; it reaches the city without the
// ABRASF namespace, so it is no longer under the published schema.
Sistema pronim()
{
    // The calls resemble those of govBr, with the same split between two interfaces, but the
    // answer has a single wrapper, the operation name with "Result", and no parameter inside it.
    Sistema s{u"Pronim"_s, {}, {}, {}};
    s.operacoes = seis([](const QString &o) {
        const QString interface =
            o == u"RecepcionarLoteRps" || o == u"CancelarNfse" ? u"INFSEGeracao"_s : u"INFSEConsultas"_s;
        return OperacaoDaCidade{o, u"http://tempuri.org/"_s, u"http://tempuri.org/"_s + interface + u'/' + o,
                                u"xmlEnvio"_s, {}, {}, {o + u"Result"_s}};
    });
    s.opcoes.AtributoId = u"id"_s;
    // Listed without a namespace, since the messages arrive without one; with the prefix of kNs1
    // they would not be found.
    s.opcoes.ElementosComId = {u"LoteRps"_s, u"InfRps"_s, u"InfPedidoCancelamento"_s};
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s};
    return s;
}

// SilTecnologia 1.00: empty action and header, the message in CDATA in
// "xml" of the ns2 operations, every answer in "return".
Sistema silTecnologia()
{
    // The identifier keeps the layout's capital "Id", so AtributoId is not set as it is for
    // several other systems on this schema.
    Sistema s{u"SilTecnologia"_s, {}, {}, {}};
    s.operacoes = seis([](const QString &o) {
        // The usual rule lowers the first letter alone: RecepcionarLoteRps becomes
        // recepcionarLoteRps. Two queries also write their capitals differently and are spelled
        // out.
        const QString nome = o == u"ConsultarSituacaoLoteRps" ? u"consultarSituacaoLoteRPS"_s
                             : o == u"ConsultarNfsePorRps"    ? u"consultarNFSePorRPS"_s
                                                              : o.left(1).toLower() + o.mid(1);
        return OperacaoDaCidade{nome, u"http://nfse.abrasf.org.br"_s, QString(), u"xml"_s, {}, {},
                                {nome + u"Response"_s, u"return"_s}};
    });
    s.opcoes.Schema = u"abrasf-1/1.00/nfse.xsd"_s;
    s.opcoes.ElementosComId = {kNs1 + u":LoteRps"_s, kNs1 + u":InfRps"_s, kNs1 + u":InfPedidoCancelamento"_s};
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s};
    return s;
}

// Tiplan 1.00: each operation element declares Tiplan's namespace as its
// default and carries the message escaped in "inputXML"; the envelope
// declares nothing more.
Sistema tiplan()
{
    // The namespace ends in a slash, so the action is the namespace with the layout name added,
    // while the element has "Request" after it.
    const QString ns = u"http://www.tiplan.com.br/nfse/"_s;
    Sistema s{u"Tiplan"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        return OperacaoDaCidade{o + u"Request"_s, ns, ns + o, u"inputXML"_s, {}, {},
                                {o + u"Response"_s, u"outputXML"_s}};
    });
    s.opcoes.Schema = u"abrasf-1/1.00/nfse.xsd"_s;
    s.opcoes.ElementosComId = {kNs1 + u":LoteRps"_s, kNs1 + u":InfRps"_s, kNs1 + u":InfPedidoCancelamento"_s};
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s};
    return s;
}

} // namespace

// These rows have a version in their folder name, so another version of the same system can have
// its own case folder beside it.
TEST(CidadesABRASF1, PronimSilTecnologiaAndTiplanSendQueryAndCancelAsTheirCaseFoldersHoldIt)
{
    const struct
    {
        const char *pasta;
        Sistema sistema;
    } casos[] = {
        {"Pronim/1.00", pronim()},
        {"SilTecnologia/1.00", silTecnologia()},
        {"Tiplan/1.00", tiplan()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.pasta);
        percorrer(k.sistema, kPasta + QString::fromLatin1(k.pasta) + u'/');
    }
}

namespace {

// The request elements of the .NET-style systems: "<operação>Request",
// the query by RPS under its ABRASF name.
QString pedidoNet(const QString &o) { return o + u"Request"_s; }

// Just the element of the NFS-e query departs from the pattern. Its action, built from the layout
// name, and its answer wrapper stay regular.
Sistema bhiss()
{
    const QString ns = u"http://ws.bhiss.pbh.gov.br"_s;
    Sistema s{u"BHISS"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        // Its NFS-e query is the range query, under the action "ConsultarNfse".
        const QString pedido = o == u"ConsultarNfse" ? u"ConsultarNfsePorFaixaRequest"_s : pedidoNet(o);
        OperacaoDaCidade op{pedido, ns, ns + u'/' + o, u"nfseDadosMsg"_s, u"nfseCabecMsg"_s, {},
                            {o + u"Response"_s, u"outputXML"_s}};
        // The answer's root follows the range query too, so it is stated here in place of the
        // layout's usual one.
        if (o == u"ConsultarNfse")
            op.RaizDaResposta = u"ConsultarNfseFaixaResposta"_s;
        return op;
    });
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"CancelarNfse"_s};
    // Tells the parameterised test that the unit send and the range query are offered and go out,
    // where other systems must refuse them.
    s.unitario = s.faixa = true;
    return s;
}

// ISSRecife and ISSRio: the message escaped in "inputXML" of the request
// element, which declares the system's address as its default namespace.
Sistema issRecifeRio(const QString &nome, const QString &raiz, const QStringList &assinadas)
{
    // Name, root address and signed operations are the parameters; everything else is shared. The
    // address is given without its final slash, which is added both for the namespace and before
    // the operation in the action.
    Sistema s{nome, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        return OperacaoDaCidade{pedidoNet(o), raiz + u'/', raiz + u'/' + o, u"inputXML"_s, {}, {},
                                {o + u"Response"_s, u"outputXML"_s}};
    });
    // Their messages are checked against the published set, with the
    // cities' additions, where their own tests send them.
    s.opcoes.Assinadas = assinadas;
    s.opcoes.AtributoId = s.identificador = u"id"_s;
    s.unitario = true;
    return s;
}

// DBSeller and Contass: the message in CDATA in "xml", no action, the
// namespace made of the operation's address and the environment.
Sistema dbSeller(const QString &nome)
{
    Sistema s{nome, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        return OperacaoDaCidade{o, u"{raizdaurl}/webservice/index/homologacao"_s, {}, u"xml"_s, {}, {},
                                {o + u"Response"_s, u"return"_s}};
    });
    s.opcoes.Schema = u"abrasf-1/1.00/nfse.xsd"_s;
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s};
    return s;
}

// Tinus 1.0x: the message inline in the operation element, the action
// under the production root whatever the environment.
Sistema tinus(const QString &versao)
{
    // Version 1.02 changes the namespace, the root of the action and the identifier's case; 1.00
    // and 1.01 are alike. In all of them the action names the operation twice, as in
    // "WSNFSE.CancelarNfse.CancelarNfse".
    const bool v102 = versao == u"1.02"_s;
    const QString ns = v102 ? u"http://www.abrasf.org.br/nfse.xsd"_s : u"http://www2.tinus.com.br"_s;
    const QString acao = (v102 ? u"http://www.abrasf.org.br/nfse.xsd"_s : u"http://www.tinus.com.br"_s) + u"/WSNFSE."_s;
    Sistema s{u"Tinus"_s, {}, {}, {}};
    // Has to be set for 1.01 and 1.02, because the constructor of CidadeDaLinha chooses the
    // component's version by it.
    s.versao = versao;
    s.operacoes = seis([&](const QString &o) {
        return OperacaoDaCidade{o, ns, acao + o + u'.' + o, {}, {}, {}, {o + u"Response"_s, o + u"Result"_s}};
    });
    s.opcoes.RespostaDireta = true;
    s.opcoes.AtributoId = v102 ? u"Id"_s : u"id"_s;
    s.opcoes.Assinadas = {u"RecepcionarLoteRps"_s, u"CancelarNfse"_s};
    return s;
}

// Publica: the message in CDATA in "XML", no action; its NFS-e query is the
// range query and its RPS query is answered as an NFS-e query.
Sistema publica()
{
    // The element of the NFS-e query is ConsultarNfseFaixa, yet its wrapper is still
    // ConsultarNfseResponse, so the names for request and answer are set apart from each other.
    const QString ns = u"http://service.nfse.integracao.ws.publica/"_s;
    Sistema s{u"Publica"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        OperacaoDaCidade op{o == u"ConsultarNfse" ? u"ConsultarNfseFaixa"_s : o, ns, {}, u"XML"_s, {}, {},
                            {o + u"Response"_s, u"return"_s}};
        if (o == u"ConsultarNfse")
            op.RaizDaResposta = u"ConsultarNfseFaixaResposta"_s;
        // The query by RPS keeps its element but is answered under the root of the NFS-e query,
        // and the reader must accept that.
        if (o == u"ConsultarNfsePorRps")
            op.RaizDaResposta = u"ConsultarNfseResposta"_s;
        return op;
    });
    s.opcoes.AtributoId = s.identificador = u"id"_s;
    s.opcoes.Assinadas = kSeis;
    s.unitario = s.faixa = true;
    // Makes pedidoDeCancelamento add the issue date and the reason to the cancellation.
    s.cancelaComDataEMotivo = true;
    return s;
}

// Ginfes: the header in "arg0" and the message in "arg1", both escaped, in
// the "V3" operations of the environment's namespace.
Sistema ginfes()
{
    // The address is the test environment's, which fits because producao stays false. The "V3" is
    // in the answer's wrapper as well as in the element.
    const QString ns = u"http://homologacao.ginfes.com.br"_s;
    Sistema s{u"Ginfes"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        return OperacaoDaCidade{o + u"V3"_s, ns, {}, u"arg1"_s, u"arg0"_s, {}, {o + u"V3Response"_s, u"return"_s}};
    });
    s.opcoes.Assinadas = kSeis;
    return s;
}

// ISSFortaleza: the Ginfes messages in the "V3" operations of the
// environment's namespace, the header in "Cabecalho" and the message in the
// element of its root's name, both escaped; its cancellation goes without
// the header in "CancelarNfse".
Sistema issFortaleza()
{
    // The parameter that carries the message changes with the operation, because it has the name
    // of the message's root.
    const QString ns = u"http://homologacao.issfortaleza.com.br"_s;
    Sistema s{u"ISSFortaleza"_s, {}, {}, {}};
    s.operacoes = seis([&](const QString &o) {
        // For the send this is EnviarLoteRpsEnvio inside the element RecepcionarLoteRpsV3, and the
        // answer comes in EnviarLoteRpsResposta. The query by RPS shortens its name in the same
        // irregular way as respostaAbrasf does.
        const QString raiz = o == u"RecepcionarLoteRps"  ? u"EnviarLoteRpsEnvio"_s
                             : o == u"ConsultarNfsePorRps" ? u"ConsultarNfseRpsEnvio"_s
                                                           : o + u"Envio"_s;
        const bool cancelar = o == u"CancelarNfse";
        // The cancellation loses the "V3" and has an empty header parameter. The single answer
        // wrapper takes the name of the answer's root.
        return OperacaoDaCidade{cancelar ? o : o + u"V3"_s, ns, {}, raiz, cancelar ? QString() : u"Cabecalho"_s, {},
                                {respostaAbrasf(o)}};
    });
    s.opcoes.Assinadas = kSeis;
    // Its cancellation is confirmed by "Sucesso" alone.
    s.opcoes.CancelamentoComSucesso = true;
    return s;
}

// Every ABRASF 1.0 system of the table, by its own name.
QList<std::pair<const char *, Sistema>> sistemasABRASF1()
{
    return {
        {"geNFe", geNFe()},
        {"GovBR", govBr()},
        {"Horus", horus(false)},
        {"ISSCuritiba", issCuritiba()},
        {"ISSNatal", issNatal()},
        {"Lexsom", lexsom()},
        {"SpeedGov", speedGov()},
        {"Kalana", kalana()},
        {"MetropolisWeb", metropolisWeb()},
        {"ISSSJP", issSJP()},
        {"CIGA", ciga()},
        {"ISSIntel", issIntel()},
        {"ISSSalvador", issSalvador()},
        {"Thema", thema()},
        {"BHISS", bhiss()},
        {"ISSRecife", issRecifeRio(u"ISSRecife"_s, u"http://nfse.recife.pe.gov.br"_s, {})},
        {"ISSRio", issRecifeRio(u"ISSRio"_s, u"http://notacarioca.rio.gov.br"_s, {u"CancelarNfse"_s})},
        {"DBSeller", dbSeller(u"DBSeller"_s)},
        {"Contass", dbSeller(u"Contass"_s)},
        {"Tinus 1.00", tinus(u"1.00"_s)},
        {"Tinus 1.01", tinus(u"1.01"_s)},
        {"Tinus 1.02", tinus(u"1.02"_s)},
        {"Publica", publica()},
        {"Ginfes", ginfes()},
        {"ISSFortaleza", issFortaleza()},
    };
}

// The answer of the city that refuses a request, in the operation's wrapper.
QByteArray respostaComErro(const OperacaoDaCidade &op, const QString &raiz, bool direta)
{
    // Builds a refusal in the wrappers the operation describes, from the inside out. With the
    // wrappers ConsultarLoteRpsResponse and outputXML, the error list is escaped, put in
    // outputXML, and that in the response element.
    const QByteArray erro = vx::test::MensagemEm(raiz, kNs1,
                                       u"<ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo>"
                                       u"<Mensagem>Lote não encontrado.</Mensagem><Correcao>Consulte o protocolo.</Correcao>"
                                       u"</MensagemRetorno></ListaMensagemRetorno>"_s)
                                .toUtf8();
    // Systems that answer directly get the list as XML elements; for the others it becomes text,
    // which the reader has to unescape.
    QByteArray dentro = direta ? erro : QString::fromUtf8(erro).toHtmlEscaped().toUtf8();
    // Goes from the last wrapper down to index 1. The first is left for the next step, since it
    // alone takes a prefix and the operation's namespace. With one wrapper the loop does not run.
    for (qsizetype i = op.Resposta.size() - 1; i >= 1; --i)
        dentro = '<' + op.Resposta[i].toUtf8() + '>' + dentro + "</" + op.Resposta[i].toUtf8() + '>';
    // Without wrappers the list goes straight into the SOAP body, unescaped, whatever direta says.
    const QByteArray corpo = op.Resposta.isEmpty()
                                 ? erro
                                 : "<r:" + op.Resposta.first().toUtf8() + " xmlns:r=\"" + op.NameSpace.toUtf8() + "\">" +
                                       dentro + "</r:" + op.Resposta.first().toUtf8() + '>';
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + corpo +
           "</soap:Body></soap:Envelope>";
}

// The systems' names, one case each.
std::vector<std::string> nomesABRASF1()
{
    // The parameter of the tests is the name and not the whole Sistema, so a failure shows
    // something readable and the system is built again when its test runs.
    std::vector<std::string> nomes;
    for (const auto &[nome, s] : sistemasABRASF1())
        nomes.emplace_back(nome);
    return nomes;
}

// One ABRASF 1.0 system, by its name.
class CadaSistemaABRASF1 : public ::testing::TestWithParam<std::string>
{
protected:
    // Returns a copy, because the list it searches is a temporary that ends with the loop.
    Sistema sistema() const
    {
        for (const auto &[nome, s] : sistemasABRASF1())
            if (GetParam() == nome)
                return s;
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and an empty system is returned.
        ADD_FAILURE() << "no system " << GetParam();
        return {};
    }
};

} // namespace

// Every ABRASF 1.0 system: the six operations its documentation lists go out
// in their own elements, actions and namespaces, each signed message
// verified by xmlsec1 as it went and the others unsigned, the answers read
// back; an error list is an error; what the layout has and the system does
// not list is refused with nothing sent, and the screen is told exactly that.
TEST_P(CadaSistemaABRASF1, SendsWhatItListsAndRefusesTheRest)
{
    const Sistema s = sistema();
    // Runs without a folder, so no golden file and no artifact is involved. An assertion that
    // stops percorrer does not stop this test, and the blocks below still run.
    percorrer(s);
    {
        // Only the operations the system signs carry a signature.
        CidadeDaLinha c(s);
        c.nota(u"31"_s);
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        c.nfse.ConsultarSituacao(u"PROT-5"_s);
        c.nfse.ConsultarLoteRps(u"PROT-5"_s, u"5"_s);
        c.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
        c.nfse.ConsultarNFSePorNumero(u"1001"_s);
        c.nfse.CancelarNFSe(pedidoDeCancelamento(s, u"1001"_s));
        // The two lists run side by side: the message at a position belongs to the operation at
        // the same position.
        const QStringList passaram = c.cidade.Operacoes(), mensagens = c.cidade.Mensagens();
        ASSERT_EQ(passaram.size(), s.cancela ? 6 : 5) << c.cidade.Falhas().join(u'\n').toStdString();
        for (int i = 0; i < passaram.size(); ++i) {
            const auto op = std::find_if(s.operacoes.begin(), s.operacoes.end(),
                                         [&](const OperacaoDaCidade &o) { return o.Elemento == passaram[i]; });
            ASSERT_NE(op, s.operacoes.end());
            // An equality of two conditions, so it fails both for a missing signature and for one
            // on an operation that should have none.
            EXPECT_EQ(mensagens[i].contains(u"Signature"_s), s.opcoes.Assinadas.contains(op->Operacao))
                << op->Operacao.toStdString() << ": " << mensagens[i].toStdString();
        }
    }
    {
        // An error list in the answer is an error, never a success.
        CidadeDaLinha c(s);
        // The search is followed without a check because seis gives every system this operation.
        // The reference stays good as long as s does.
        const OperacaoDaCidade &op = *std::find_if(s.operacoes.begin(), s.operacoes.end(), [](const OperacaoDaCidade &o) {
            return o.Operacao == u"ConsultarLoteRps";
        });
        c.cidade.setRespostaCrua(200, "text/xml; charset=utf-8",
                                 respostaComErro(op, u"ConsultarLoteRpsResposta"_s, s.opcoes.RespostaDireta));
        c.nfse.ConsultarLoteRps(u"PROT-5"_s, u"5"_s);
        const TNFSeConsultaLoteRpsResponse &l = c.nfse.WebService().ConsultaLoteRps;
        // The request must have gone out once, which shows that the error came from the answer and
        // not from a check before sending.
        EXPECT_EQ(c.cidade.Pedidos(), 1);
        EXPECT_FALSE(l.Sucesso);
        // Looks for the city's code anywhere in the list, so errors added by the component itself
        // do not matter.
        EXPECT_TRUE(std::any_of(l.Erros.begin(), l.Erros.end(), [](const auto &e) { return e.Codigo == u"E160"; }))
            << erros(l).toStdString();
    }
    // What the layout has beyond the system's list: offered to no one,
    // refused before anything goes out.
    const struct
    {
        const char *nome;
        // Points to the flag by which the screen is told of the service, so one loop can read a
        // different flag for each row.
        bool TServicosDispobilizados::*oferecido;
        // Makes the request and returns the result it fills. Results of different types come back
        // by their common base, as a reference into the given city, which must stay alive while it
        // is read.
        std::function<const TNFSeWebserviceResponse &(CidadeDaLinha &)> pedir;
        bool listado;
    } outros[] = {
        {"envio unitário", &TServicosDispobilizados::EnviarUnitario,
         [](CidadeDaLinha &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"31"_s);
             c.nfse.Emitir(u"5"_s, TmodoEnvio::meUnitario, false);
             return c.nfse.WebService().Emite;
         },
         s.unitario},
        {"lote síncrono", &TServicosDispobilizados::EnviarLoteSincrono,
         [](CidadeDaLinha &c) -> const TNFSeWebserviceResponse & {
             c.nota(u"31"_s);
             c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteSincrono, false);
             return c.nfse.WebService().Emite;
         },
         s.nome == u"Thema"_s},
        {"consulta por faixa", &TServicosDispobilizados::ConsultarFaixaNfse,
         [](CidadeDaLinha &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSePorFaixa(u"1001"_s, u"1002"_s);
             return c.nfse.WebService().ConsultaNFSe;
         },
         s.faixa},
        {"serviços prestados", &TServicosDispobilizados::ConsultarServicoPrestado,
         [](CidadeDaLinha &c) -> const TNFSeWebserviceResponse & {
             // QDateTime takes midnight when the date is valid and the time is not, so the period
             // begins and ends at the start of its days.
             c.nfse.ConsultarNFSeServicoPrestadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()),
                                                          QDateTime(QDate(2026, 12, 30), QTime()));
             return c.nfse.WebService().ConsultaNFSe;
         },
         false},
        {"serviços tomados", &TServicosDispobilizados::ConsultarServicoTomado,
         [](CidadeDaLinha &c) -> const TNFSeWebserviceResponse & {
             c.nfse.ConsultarNFSeServicoTomadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()),
                                                        QDateTime(QDate(2026, 12, 30), QTime()));
             return c.nfse.WebService().ConsultaNFSe;
         },
         false},
        {"substituição", &TServicosDispobilizados::SubstituirNfse,
         [](CidadeDaLinha &c) -> const TNFSeWebserviceResponse & {
             // A substitution needs a note to put in the old one's place, so one is added; without
             // it a refusal could be due to the empty list.
             c.nota(u"33"_s);
             c.nfse.SubstituirNFSe(u"1001"_s, u"A"_s, u"1"_s);
             return c.nfse.WebService().SubstituiNFSe;
         },
         false},
    };
    for (const auto &o : outros) {
        SCOPED_TRACE(o.nome);
        CidadeDaLinha c(s);
        // Offered and listed must agree in both directions: a service that is announced but
        // refused fails as much as one that works but is hidden.
        EXPECT_EQ(c.nfse.Configuracoes().Geral().ServicosDisponibilizados.*o.oferecido, o.listado);
        const TNFSeWebserviceResponse &r = o.pedir(c);
        if (o.listado) {
            EXPECT_EQ(c.cidade.Pedidos(), 1) << erros(r).toStdString();
            continue;
        }
        EXPECT_EQ(c.cidade.Pedidos(), 0);
        EXPECT_FALSE(r.Sucesso);
        // Asserted before the first error is read. Either X001 or the text that the service is not
        // implemented is accepted as the refusal.
        ASSERT_FALSE(r.Erros.isEmpty());
        // Thema builds its batch for the unit send and finds no operation to send it by.
        if (r.Erros.first().Codigo != u"X001"_s)
            EXPECT_TRUE(r.Erros.first().Descricao.contains(u"não implementado para este provedor"_s))
                << erros(r).toStdString();
    }
}

// Names such as "Tinus 1.00" have a space and a dot, which GoogleTest does not allow in a test
// name, so each goes through goldenTestName first.
INSTANTIATE_TEST_SUITE_P(CidadesABRASF1, CadaSistemaABRASF1, ::testing::ValuesIn(nomesABRASF1()),
                         [](const auto &info) { return vx::test::goldenTestName(QString::fromStdString(info.param)); });

// The systems on the published 1.00 set check every message by it before it
// goes out: with the schema folder a shop's install has, and nothing pointed
// by hand, each finds the set, checks the batch and sends it.
TEST(CidadesABRASF1, TheSystemsThatCheckTheirMessagesFindTheShippedSchemaByThemselves)
{
    const std::pair<const char *, Sistema> casos[] = {
        {"GovBR", govBr()},
        {"DBSeller", dbSeller(u"DBSeller"_s)},
        {"ISSRio", issRecifeRio(u"ISSRio"_s, u"http://notacarioca.rio.gov.br"_s, {u"CancelarNfse"_s})},
        {"Lexsom", lexsom()},
        {"MetropolisWeb", metropolisWeb()},
        {"Thema", thema()},
        {"SilTecnologia", silTecnologia()},
        {"Tiplan", tiplan()},
    };
    for (const auto &[nome, s] : casos) {
        SCOPED_TRACE(nome);
        CidadeDaLinha c(s);
        // Confirms that the schema folder is the program's own before anything is sent, so the
        // paths checked below start from a known place.
        ASSERT_EQ(c.nfse.Configuracoes().Arquivos().PathSchemas(), PastaSchemasNFSeDoPrograma());
        c.nota(u"31"_s);
        c.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
        // The request has to leave as well: an empty error list alone would not show that the
        // batch was sent after the check.
        EXPECT_EQ(c.cidade.Pedidos(), 1);
        const TVIVoNFSeXProvider *p = c.nfse.Provider();
        ASSERT_NE(p, nullptr);
        // Without this flag the batch could go out unchecked and the test would still see no
        // error.
        EXPECT_TRUE(p->ConfigSchemas.Validar);
        // The provider adds the set's own folder, "abrasf-1/1.00/", to the general one. The last
        // check makes sure that the schema file is really there.
        EXPECT_EQ(p->GetSchemaPath(), PastaSchemasNFSeDoPrograma() + u"abrasf-1/1.00/"_s);
        EXPECT_TRUE(QFileInfo::exists(p->GetSchemaPath() + u"nfse.xsd"_s));
    }
}
