// The queries of the ABRASF 2.0x layout (by range, of services rendered, of
// services taken, of a batch) on the city systems that list them, each
// against a stand-in on 127.0.0.1: the request element the system's
// documentation names, its SOAP action, the message's namespace, the message
// valid under the published 2.0x schema (xmllint) and the reply read into
// the notes; what the screen is told is offered is what goes out, and a
// query a system does not list is refused with nothing sent.
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"

#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/fiscal/nfse/providers/ComponenteComServico.h"
#include "tests/fiscal/nfse/providers/MembroABRASFv1DeTeste.h"
#include "tests/fiscal/nfse/providers/ServicoSoapDeTeste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kAbrasf2 = u"http://www.abrasf.org.br/nfse.xsd"_s;
const QString kServico = u"http://nfse.abrasf.org.br"_s;
QString schema(const QString &versao)
{
    const QString arquivo = versao == u"2.04"_s   ? u"nfse_v2-04.xsd"_s
                            : versao == u"2.03"_s ? u"nfse_v2-03.xsd"_s
                                                  : u"nfse_v2_0"_s + versao.right(1) + u".xsd"_s;
    return QStringLiteral(VX_NFSE_SCHEMAS "/abrasf-2/") + versao + u'/' + arquivo;
}

const QString kNota = u"<CompNfse><Nfse><InfNfse><Numero>3001</Numero><CodigoVerificacao>AB9</CodigoVerificacao>"
                      u"<DataEmissao>2026-12-30T10:00:00</DataEmissao><IdentificacaoRps><Numero>45</Numero>"
                      u"<Serie>UN</Serie><Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse></CompNfse>"_s;

enum Consulta { Faixa, Prestados, Tomados, Lote };

// Each query: how the component asks it, the layout's message root, the
// reply's root, and the flag the screen reads.
struct Pedido
{
    const char *nome;
    std::function<void(TVIVoNFSeX &)> consultar;
    QString raiz, resposta;
    bool TServicosDispobilizados::*oferecido;
};
const Pedido kPedidos[] = {
    {"por faixa", [](TVIVoNFSeX &n) { n.ConsultarNFSePorFaixa(u"3001"_s, u"3002"_s, 2); }, u"ConsultarNfseFaixaEnvio"_s,
     u"ConsultarNfseFaixaResposta"_s, &TServicosDispobilizados::ConsultarFaixaNfse},
    {"serviços prestados",
     [](TVIVoNFSeX &n) {
         n.ConsultarNFSeServicoPrestadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()),
                                                  QDateTime(QDate(2026, 12, 30), QTime()));
     },
     u"ConsultarNfseServicoPrestadoEnvio"_s, u"ConsultarNfseServicoPrestadoResposta"_s,
     &TServicosDispobilizados::ConsultarServicoPrestado},
    {"serviços tomados",
     [](TVIVoNFSeX &n) {
         n.ConsultarNFSeServicoTomadoPorPeriodo(QDateTime(QDate(2026, 12, 1), QTime()),
                                                QDateTime(QDate(2026, 12, 30), QTime()), 3);
     },
     u"ConsultarNfseServicoTomadoEnvio"_s, u"ConsultarNfseServicoTomadoResposta"_s,
     &TServicosDispobilizados::ConsultarServicoTomado},
    {"lote", [](TVIVoNFSeX &n) { n.ConsultarLoteRps(u"AB12"_s); }, u"ConsultarLoteRpsEnvio"_s,
     u"ConsultarLoteRpsResposta"_s, &TServicosDispobilizados::ConsultarLote},
};

// One query of a system as its documentation gives it; an empty element:
// the system does not list the query.
struct Operacao
{
    QString elemento, acao;
};

// The four queries as most systems name them: the message's element under
// the row's prefix, with the action of the same name under `acoes` (the
// ABRASF service's by default).
QList<Operacao> ConsultasAbrasf(const QString &prefixo, const QString &sufixo = {},
                                const QString &acoes = kServico + u'/')
{
    QList<Operacao> o;
    for (const QString &nome : {u"ConsultarNfsePorFaixa"_s, u"ConsultarNfseServicoPrestado"_s,
                                u"ConsultarNfseServicoTomado"_s, u"ConsultarLoteRps"_s})
        o.append({prefixo + nome + sufixo, acoes + nome});
    return o;
}

struct Sistema
{
    const char *nome;
    QString sistema, versao;
    // The reply's wrapper ("%1" the action's last part, "%2" the reply, "%3"
    // the request element's name without its prefix and "Request") and
    // whether the reply goes escaped in it.
    QString envoltorio;
    bool escapar;
    // Where the message goes: an element holding it, escaped or in CDATA;
    // empty: the message's root's content right in the request element.
    QString dados;
    // The message's root as it goes (with its prefix), and whether it
    // carries the layout's namespace.
    QString prefixoDaRaiz;
    bool comNameSpace;
    QList<Operacao> operacoes;
    bool validar = true;
    // Only the content of the message's root goes, inside the request element.
    bool soConteudo = false;
    // The namespace the message's root declares (empty: the layout's; "-":
    // none, the system takes its messages without it).
    QString nameSpace = {};
    // Lines the system reads from the city's entry (its actions, namespaces).
    QString cidade = {};
    // The message's root of each query where the system renames it.
    QString raizes[4] = {};
    // The reply's root of each query where the system renames it.
    QString respostas[4] = {};
    // The queries the system signs; the others go without a signature.
    bool assinadas[4] = {};
    // The namespace declaration the SOAP body gives the request element.
    QString declaracao = {};
};

// Actcon's city: its namespace, the message namespace and the action prefix.
const QString kAcaoActcon = u"http://nfse.actcon.test/ws/"_s;
const QString kCidadeActcon =
    u"HomNameSpace=http://nfse.actcon.test/ws\nHomXMLNameSpace=http://www.abrasf.org.br/nfse.xsd\n"
    u"HomSoapAction=http://nfse.actcon.test/ws/\nProNameSpace=http://nfse.actcon.test/ws\n"
    u"ProXMLNameSpace=http://www.abrasf.org.br/nfse.xsd\nProSoapAction=http://nfse.actcon.test/ws/\n"_s;

// The reply escaped in "outputXML" of the operation's response.
const QString kEmOutputXml =
    u"<%1Response xmlns=\"http://nfse.abrasf.org.br\"><outputXML>%2</outputXML></%1Response>"_s;

// The four queries in "nfse:<operation>" without an action (DSF, ISSCampinas).
const QList<Operacao> kConsultasDSF{{u"nfse:ConsultarNfseFaixa"_s, {}},
                                    {u"nfse:ConsultarNfseServicoPrestado"_s, {}},
                                    {u"nfse:ConsultarNfseServicoTomado"_s, {}},
                                    {u"nfse:ConsultarLoteRps"_s, {}}};

// Infisc's four queries, without an action.
const QList<Operacao> kConsultasInfisc{{u"ConsultarNfseFaixa"_s, {}},
                                       {u"ConsultarNfseServicoPrestado"_s, {}},
                                       {u"ConsultarNfseServicoTomado"_s, {}},
                                       {u"ConsultarLoteRps"_s, {}}};

const Sistema kSistemas[] = {
    {"GestaoISS", u"GestaoISS"_s, u"2.02"_s, u"<%1Response xmlns=\"http://nfse.abrasf.org.br\"><outputXML>%2</outputXML></%1Response>"_s,
     true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"Isaneto", u"Isaneto"_s, u"2.03"_s, u"%2"_s, false, {}, {}, true,
     {{u"nfse:ConsultarNfsePorFaixaRequest"_s, {}},
      {u"nfse:ConsultarNfseServicoPrestadoRequest"_s, {}},
      {u"nfse:ConsultarNfseServicoTomadoRequest"_s, {}},
      {u"nfse:ConsultarLoteRpsRequest"_s, {}}},
     false, true},
    {"ISSVitoria", u"ISSVitoria"_s, u"2.01"_s, u"<%1Response><%1Result>%2</%1Result></%1Response>"_s, true,
     u"mensagemXML"_s, {}, true,
     {{u"ConsultarNfseFaixa"_s, kAbrasf2 + u"/ConsultarNfseFaixa"_s},
      {u"ConsultarNfseServicoPrestado"_s, kAbrasf2 + u"/ConsultarNfseServicoPrestado"_s},
      {u"ConsultarNfseServicoTomado"_s, kAbrasf2 + u"/ConsultarNfseServicoTomado"_s},
      {u"ConsultarLoteRps"_s, kAbrasf2 + u"/ConsultarLoteRps"_s}}},
    {"Prodata", u"Prodata"_s, u"2.01"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     {{u"ser:ConsultarNfsePorFaixaRequest"_s, u"http://services.nfse.prodata.example/ConsultarNfsePorFaixa"_s},
      {u"ser:ConsultarNfseServicoPrestadoRequest"_s, u"http://services.nfse.prodata.example/ConsultarNfseServicoPrestado"_s},
      {u"ser:ConsultarNfseServicoTomadoRequest"_s, u"http://services.nfse.prodata.example/ConsultarNfseServicoTomado"_s},
      {u"ser:ConsultarLoteRpsRequest"_s, u"http://services.nfse.prodata.example/ConsultarLoteRps"_s}}},
    {"Sintese", u"Sintese"_s, u"2.04"_s, u"<%1Response xmlns=\"http://nfse.abrasf.org.br\"><outputXML>%2</outputXML></%1Response>"_s,
     true, u"nfseDadosMsg"_s, {}, true,
     {{u"nfse:ConsultarNfseFaixaEnvio"_s, kServico + u"/ConsultarNfseFaixa"_s},
      {u"nfse:ConsultarNfseServicoPrestadoEnvio"_s, kServico + u"/ConsultarNfseServicoPrestado"_s},
      {u"nfse:ConsultarNfseServicoTomadoEnvio"_s, kServico + u"/ConsultarNfseServicoTomado"_s},
      {u"nfse:ConsultarLoteRpsEnvio"_s, kServico + u"/ConsultarLoteRps"_s}}},
    // Citta's message is the body itself, its root renamed into the
    // service's vocabulary and without the layout's namespace.
    {"Citta", u"Citta"_s, u"2.03"_s, u"%2"_s, false, {}, u"nfse:"_s, false,
     ConsultasAbrasf(u"nfse:"_s, u"Envio"_s),
     false},
    {"WebISS 2.02", u"WebISS"_s, u"2.02"_s, u"<ns2:%1Response xmlns:ns2=\"http://nfse.abrasf.org.br\"><outputXML>%2</outputXML></ns2:%1Response>"_s,
     true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"ISSNet 2.04", u"ISSNet"_s, u"2.04"_s, u"<%1Response xmlns=\"http://nfse.abrasf.org.br\">%2</%1Response>"_s, false,
     u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s),
     // Its queries go inside "Pedido", its one departure from the schema.
     false, false, {}, {}, {}, {}, {true, true, true, false}},
    {"Abaco 2.04", u"Abaco"_s, u"2.04"_s, u"<e:%1Response xmlns:e=\"http://www.e-nfs.com.br\"><e:Outputxml>%2</e:Outputxml></e:%1Response>"_s,
     true, u"e:Nfsedadosmsg"_s, {}, true,
     {{u"e:A24_ConsultarNfsePorFaixa.Execute"_s, u"http://www.e-nfs.com.braction/AA24_CONSULTARNFSEPORFAIXA.Execute"_s},
      {u"e:A24_ConsultarNfseServicoPrestado.Execute"_s, u"http://www.e-nfs.com.braction/AA24_CONSULTARNFSESERVICOPRESTADO.Execute"_s},
      {u"e:A24_ConsultarNfseServicoTomado.Execute"_s, u"http://www.e-nfs.com.braction/AA24_CONSULTARNFSESERVICOTOMADO.Execute"_s},
      {u"e:A24_ConsultarLoteRps.Execute"_s, u"http://www.e-nfs.com.braction/AA24_CONSULTARLOTERPS.Execute"_s}}},
    {"Tiplan 2.03", u"Tiplan"_s, u"2.03"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"SmarAPD 2.03", u"SmarAPD"_s, u"2.03"_s, u"<%1Response><return>%2</return></%1Response>"_s, true, u"xml"_s, {},
     true,
     {{u"nfse:consultarNfsePorFaixa"_s, {}},
      {u"nfse:consultarNfseServicoPrestado"_s, {}},
      {u"nfse:consultarNfseServicoTomado"_s, {}},
      {u"nfse:consultarLoteRps"_s, {}}},
     true, false, {}, {}, {}, {}, {false, false, false, true}},
    {"ADPM", u"ADPM"_s, u"2.03"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true, u"nfseDadosMsg"_s,
     {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"EL 2.04", u"EL"_s, u"2.04"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true, u"nfseDadosMsg"_s,
     {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"Tinus 2.03", u"Tinus"_s, u"2.03"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"Giss", u"Giss"_s, u"2.04"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true, u"nfseDadosMsg"_s,
     u"ns3:"_s, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s),
     // Its schemas, one per message, do not come with the program.
     false, false, {}, {}, {}, {}, {true, true, true, true}},
    // Link3 carries the escaped message as the operation element's content.
    {"Link3", u"Link3"_s, u"2.00"_s, u"<%1Response><return><outputXML>%2</outputXML></return></%1Response>"_s, true,
     {}, {}, true,
     {{u"tns:consultarNfsePorFaixa"_s, u"consultarNfsePorFaixa"_s},
      {u"tns:consultarNfseServicoPrestado"_s, u"consultarNfseServicoPrestado"_s},
      {u"tns:consultarNfseServicoTomado"_s, u"consultarNfseServicoTomado"_s},
      {u"tns:consultarLoteRps"_s, u"consultarLoteRps"_s}},
     false},
    {"Asten", u"Asten"_s, u"2.02"_s, u"<%1Response><return><outputXML>%2</outputXML></return></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s)},
    // TcheInfo lists the unit send, the RPS query and the cancellation only.
    {"TcheInfo", u"TcheInfo"_s, u"2.04"_s, u"%2"_s, true, u"nfse:Nfsedadosmsg"_s, {}, true, {{}, {}, {}, {}}},
    // Betha names the action by the message and keeps its messages in its own namespace.
    {"Betha 2.02", u"Betha"_s, u"2.02"_s, u"<%1Response><return>%2</return></%1Response>"_s, true, u"nfseDadosMsg"_s,
     {}, true,
     {{u"tns:ConsultarNfseFaixa"_s, u"ConsultarNfseFaixaEnvio"_s},
      {u"tns:ConsultarNfseServicoPrestado"_s, u"ConsultarNfseServicoPrestadoEnvio"_s},
      {u"tns:ConsultarNfseServicoTomado"_s, u"ConsultarNfseServicoTomadoEnvio"_s},
      {u"tns:ConsultarLoteRps"_s, u"ConsultarLoteRpsEnvio"_s}},
     false, false, u"http://www.betha.com.br/e-nota-contribuinte-ws"_s, {}, {}, {}, {},
     u"xmlns:tns=\"http://www.betha.com.br/e-nota-contribuinte-ws\""_s},
    // DBSeller: no action, the escaped message in "xml", the 1.0 namespace;
    // its services-rendered query wraps the query in "ConsultarNfseEnvio".
    {"DBSeller 2.04", u"DBSeller"_s, u"2.04"_s, u"<%1Response><return>%2</return></%1Response>"_s, true, u"xml"_s, {},
     true,
     {{u"e:ConsultarNfsePorFaixa"_s, {}},
      {u"e:ConsultarNfseServicoPrestado"_s, {}},
      {u"e:ConsultarNfseServicoTomado"_s, {}},
      {u"e:ConsultarLoteRps"_s, {}}},
     false, false, u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s,
     u"ProNameSpace=http://nfse.dbseller.test/ws\nHomNameSpace=http://nfse.dbseller.test/ws\n"_s, {}, {}, {},
     u"xmlns:e=\"http://nfse.dbseller.test/ws\""_s},
    {"SmarAPD 2.04", u"SmarAPD"_s, u"2.04"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s),
     true, false, {}, {}, {}, {}, {false, false, false, true}, u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s},
    // Actcon: the city's namespace on each request element, its action prefix.
    {"Actcon 2.01", u"Actcon"_s, u"2.01"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s, kAcaoActcon),
     true, false, {}, kCidadeActcon, {}, {}, {}, u"xmlns:nfse=\"http://nfse.actcon.test/ws\""_s},
    {"Actcon 2.02", u"Actcon"_s, u"2.02"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s, kAcaoActcon),
     true, false, {}, kCidadeActcon, {}, {}, {}, u"xmlns:nfse=\"http://nfse.actcon.test/ws\""_s},
    // Adm: no action, the city's namespace on each request element, each
    // reply under the operation's result.
    {"Adm", u"Adm"_s, u"2.01"_s, u"<%3Response><%3Result>%2</%3Result></%3Response>"_s, true, u"nfseDadosMsg"_s, {},
     true,
     {{u"nfse:ConsultarNfsePorFaixaRequest"_s, {}},
      {u"nfse:ConsultarNfseServicoPrestadoRequest"_s, {}},
      {u"nfse:ConsultarNfseServicoTomadoRequest"_s, {}},
      {u"nfse:ConsultarLoteRpsRequest"_s, {}}},
     false, false, u"http://www.admnotafiscal.com.br/manual/nfse_v201.xsd"_s,
     u"ProNameSpace=http://nfse.adm.test/ws\nHomNameSpace=http://nfse.adm.test/ws\n"_s, {},
     {u"ConsultarNfsePorFaixaResposta"_s}, {}, u"xmlns:nfse=\"http://nfse.adm.test/ws\""_s},
    // AEG: the portal's operations, the escaped message in "nfseDadosMsg",
    // renamed and closed by the keys; the reply in "DocumentElement".
    {"AEG", u"AEG"_s, u"2.02"_s,
     u"<%3Response><return>&lt;DocumentElement&gt;%2&lt;/DocumentElement&gt;</return></%3Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     {{u"urn:ConsultarNfsePorFaixa"_s, u"urn:uWSPortalInteg-IWSPortalInteg#ConsultarNfsePorFaixa"_s},
      {u"urn:ConsultarNfseServicoPrestado"_s, u"urn:uWSPortalInteg-IWSPortalInteg#ConsultarNfseServicoPrestado"_s},
      {u"urn:ConsultarNfseServicoTomado"_s, u"urn:uWSPortalInteg-IWSPortalInteg#ConsultarNfseServicoTomado"_s},
      {u"urn:ConsultarLoteRps"_s, u"urn:uWSPortalInteg-IWSPortalInteg#ConsultarLoteRps"_s}},
     false, false, {}, {}, {u"ConsultarNfsePorFaixaEnvio"_s}, {}, {},
     u"xmlns:urn=\"urn:uWSPortalInteg-IWSPortalInteg\""_s},
    // Pronim: the message in CDATA in "tem:xmlEnvio", without the layout's
    // namespace declaration.
    {"Pronim 2.02", u"Pronim"_s, u"2.02"_s, u"<%1Response><%1Result>%2</%1Result></%1Response>"_s, true,
     u"tem:xmlEnvio"_s, {}, true,
     ConsultasAbrasf(u"tem:"_s, {}, u"http://tempuri.org/INFSEConsultas/"_s),
     false, false, u"-"_s, {}, {}, {}, {}, u"xmlns:tem=\"http://tempuri.org/\""_s},
    {"Pronim 2.03", u"Pronim"_s, u"2.03"_s, u"<%1Response><%1Result>%2</%1Result></%1Response>"_s, true,
     u"tem:xmlEnvio"_s, {}, true,
     ConsultasAbrasf(u"tem:"_s, {}, u"http://tempuri.org/INFSEConsultas/"_s),
     false, false, u"-"_s, {}, {}, {}, {}, u"xmlns:tem=\"http://tempuri.org/\""_s},
    // SilTecnologia: no action, the message in CDATA in "xml", every query signed.
    {"SilTecnologia 2.03", u"SilTecnologia"_s, u"2.03"_s, u"<%1Response><return>%2</return></%1Response>"_s, true,
     u"xml"_s, {}, true,
     {{u"nfse:consultarNfsePorFaixa"_s, {}},
      {u"nfse:consultarNfseServicoPrestado"_s, {}},
      {u"nfse:consultarNfseServicoTomado"_s, {}},
      {u"nfse:consultarLoteRps"_s, {}}},
     true, false, {}, {}, {}, {}, {true, true, true, true}, u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s},
    // SH3: the reply carries its result as elements, never escaped. The
    // published set has no 2.00 schema.
    {"SH3", u"SH3"_s, u"2.00"_s, u"%2"_s, false, u"nfseDadosMsg"_s, {}, true, ConsultasAbrasf(u"nfse:"_s, u"Request"_s),
     false, false, {}, {}, {}, {}, {}, u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s},
    {"PRODAUB", u"PRODAUB"_s, u"2.04"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true, ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"SiapNet", u"SiapNet"_s, u"2.00"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true, ConsultasAbrasf(u"nfse:"_s, u"Request"_s), false},
    // Saatri: its actions under the service's "Infse" interface.
    {"Saatri", u"Saatri"_s, u"2.01"_s, u"<%1Response><outputXML>%2</outputXML></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true, ConsultasAbrasf(u"nfse:"_s, u"Request"_s, kServico + u"/Infse/"_s)},
    // ModernizacaoPublica: no action, the message escaped in "Nfsedadosmsg",
    // each reply under the operation's "Return".
    {"ModernizacaoPublica", u"ModernizacaoPublica"_s, u"2.02"_s, u"<%3Response><%3Return>%2</%3Return></%3Response>"_s,
     true, u"Nfsedadosmsg"_s, {}, true,
     {{u"def:ConsultarNfsePorFaixa"_s, {}},
      {u"def:ConsultarNfseServicoPrestado"_s, {}},
      {u"def:ConsultarNfseServicoTomado"_s, {}},
      {u"def:ConsultarLoteRps"_s, {}}}},
    // Libre: no action, the message escaped in "xml" under the older
    // namespace of the layout.
    {"Libre", u"Libre"_s, u"2.04"_s, u"<%3Response><return>%2</return></%3Response>"_s, true, u"xml"_s, {}, true,
     {{u"nfse:ConsultarNfsePorFaixa"_s, {}},
      {u"nfse:ConsultarNfseServicoPrestado"_s, {}},
      {u"nfse:ConsultarNfseServicoTomado"_s, {}},
      {u"nfse:ConsultarLoteRps"_s, {}}},
     false, false, u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s,
     u"ProNameSpace=http://nfse.libre.test/ws\nHomNameSpace=http://nfse.libre.test/ws\n"_s, {}, {}, {},
     u"xmlns:nfse=\"http://nfse.libre.test/ws\""_s},
    // The systems on the layout's own request elements, the reply escaped in "outputXML".
    {"Futurize", u"Futurize"_s, u"2.02"_s, kEmOutputXml, true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"GovDigital", u"GovDigital"_s, u"2.00"_s, kEmOutputXml, true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s), false},
    // iiBrasil answers the range query under "ConsultarNfsePorFaixaResposta".
    {"iiBrasil", u"iiBrasil"_s, u"2.04"_s, kEmOutputXml, true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s), true, false, {}, {}, {}, {u"ConsultarNfsePorFaixaResposta"_s}},
    {"ISSCamacari", u"ISSCamacari"_s, u"2.01"_s, kEmOutputXml, true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"ISSLegal", u"ISSLegal"_s, u"2.03"_s, kEmOutputXml, true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    {"ISSPortoVelho", u"ISSPortoVelho"_s, u"2.00"_s, kEmOutputXml, true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s), false},
    // ISSDigital: no action, the message escaped in "xml" with the issuer's
    // password inside; the range query answered as "ConsultarNfsePorFaixaResposta",
    // the services-rendered one as "ConsultarNfseServicoPrestado".
    {"ISSDigital", u"ISSDigital"_s, u"2.00"_s, u"<%3Response><return>%2</return></%3Response>"_s, true, u"xml"_s, {},
     true,
     {{u"ws:ConsultarNfseFaixa"_s, {}},
      {u"ws:ConsultarNfseServicoPrestado"_s, {}},
      {u"ws:ConsultarNfseServicoTomado"_s, {}},
      {u"ws:ConsultarLoteRps"_s, {}}},
     false, false, {}, {}, {}, {u"ConsultarNfsePorFaixaResposta"_s, u"ConsultarNfseServicoPrestado"_s}},
    // ISSe: the city's action with "#" and the operation, the message escaped in "xml".
    {"ISSe", u"ISSe"_s, u"2.01"_s, u"<%3Response><return>%2</return></%3Response>"_s, true, u"xml"_s, {}, true,
     {{u"ws:ConsultarNfseFaixa"_s, u"http://nfse.isse.test/ws#ConsultarNfseFaixa"_s},
      {u"ws:ConsultarNfseServicoPrestado"_s, u"http://nfse.isse.test/ws#ConsultarNfseServicoPrestado"_s},
      {u"ws:ConsultarNfseServicoTomado"_s, u"http://nfse.isse.test/ws#ConsultarNfseServicoTomado"_s},
      {u"ws:ConsultarLoteRps"_s, u"http://nfse.isse.test/ws#ConsultarLoteRps"_s}},
     true, false, {}, u"ProSoapAction=http://nfse.isse.test/ws\nHomSoapAction=http://nfse.isse.test/ws\n"_s, {}, {}, {},
     u"xmlns:ws=\"http://nfse.isse.test/ws\""_s},
    // Fisco: the message in CDATA in "nfse:xml", without the layout's
    // namespace, each reply under the operation's result.
    {"Fisco", u"Fisco"_s, u"2.03"_s, u"<%3Response><%3Result>%2</%3Result></%3Response>"_s, true, u"nfse:xml"_s, {}, true,
     {{u"nfse:consultarNfsePorFaixa"_s, {}},
      {u"nfse:consultarNfseServicoPrestado"_s, {}},
      {u"nfse:consultarNfseServicoTomado"_s, {}},
      {u"nfse:consultarLoteRps"_s, {}}},
     false, false, u"-"_s},
    // Fiorilli: the message right in the operation element, the login after it.
    {"Fiorilli", u"Fiorilli"_s, u"2.00"_s, u"%2"_s, false, {}, {}, true,
     {{u"ws:consultarNfsePorFaixa"_s, u"consultarNfsePorFaixa"_s},
      {u"ws:consultarNfseServicoPrestado"_s, u"consultarNfseServicoPrestado"_s},
      {u"ws:consultarNfseServicoTomado"_s, u"consultarNfseServicoTomado"_s},
      {u"ws:consultarLoteRps"_s, u"consultarLoteRps"_s}},
     false},
    // Mitra: no action, header and message escaped, the messages in the
    // system's own namespace, the reply in "return/outputXML".
    {"Mitra", u"Mitra"_s, u"2.00"_s, u"<%3Response><return><outputXML>%2</outputXML></return></%3Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     {{u"ns2:ConsultarNfsePorFaixaRequest"_s, {}},
      {u"ns2:ConsultarNfseServicoPrestadoRequest"_s, {}},
      {u"ns2:ConsultarNfseServicoTomadoRequest"_s, {}},
      {u"ns2:ConsultarLoteRpsRequest"_s, {}}},
     false, false, u"http://nfse.mitra.example/cruzeiro/nfse/xsd/rps_importacao_manual.xsd"_s},
    {"Digifred", u"Digifred"_s, u"2.00"_s, kEmOutputXml, true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"ns2:"_s, u"Request"_s), false},
    {"RLZ 2.03", u"RLZ"_s, u"2.03"_s, kEmOutputXml, true, u"nfseDadosMsg"_s, {}, true,
     ConsultasAbrasf(u"nfse:"_s, u"Request"_s)},
    // SystemPro lists the range query alone.
    {"SystemPro", u"SystemPro"_s, u"2.01"_s, u"<%3Response><return>%2</return></%3Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true, {{u"ns2:ConsultarNfseFaixa"_s, {}}, {}, {}, {}}},
    // Desenvolve lists the batch query alone, signed, in its own element.
    {"Desenvolve", u"Desenvolve"_s, u"2.03"_s, u"<%3Response><return>%2</return></%3Response>"_s, true, u"xml"_s, {},
     true, {{}, {}, {}, {u"tns:consultarLoteRpsEnvio"_s, {}}}, true, false, {}, {}, {}, {}, {false, false, false, true}},
    // ISSJoinville lists the batch query alone: its message is the body,
    // in the service's namespace, the reply the body's root.
    {"ISSJoinville", u"ISSJoinville"_s, u"2.04"_s, u"%2"_s, false, {}, {}, true,
     {{}, {}, {}, {u"ConsultarLoteRpsEnvio"_s,
                   u"https://nfemwshomologacao.joinville.sc.gov.br/NotaFiscal/Servicos.asmx/ConsultarLoteRpsEnvio"_s}},
     false, true},
    // Siam lists the batch query alone, escaped in "tem:param" under its own namespace.
    {"Siam", u"Siam"_s, u"2.00"_s, u"<%3Response><return><outputXML>%2</outputXML></return></%3Response>"_s, true,
     u"tem:param"_s, {}, true,
     {{}, {}, {}, {u"tem:ConsultarLoteRpsEnvio"_s, u"http://tempuri.org/INfse/ConsultarLoteRpsEnvio"_s}}, false, false,
     u"https://nfse.siam.example/siam/nfse.xsd"_s},
    // SigCorp 2.03: the operations of tempuri, each reply escaped in its result.
    {"SigCorp 2.03", u"SigCorp"_s, u"2.03"_s, u"<%1Response><%1Result>%2</%1Result></%1Response>"_s, true,
     u"tem:nfseDadosMsg"_s, {}, true, ConsultasAbrasf(u"tem:"_s, {}, u"http://tempuri.org/"_s), true, false, {}, {}, {}, {},
     {}, u"xmlns:tem=\"http://tempuri.org/\""_s},
    // SigCorp 2.04: the city's namespace and action with "#", the message in
    // CDATA in "xml", the range query without "Por".
    {"SigCorp 2.04", u"SigCorp"_s, u"2.04"_s, u"<%3Response><%3Result>%2</%3Result></%3Response>"_s, true, u"xml"_s, {},
     true,
     {{u"ws:ConsultarNfseFaixa"_s, u"http://nfse.sigcorp.test/ws#ConsultarNfseFaixa"_s},
      {u"ws:ConsultarNfseServicoPrestado"_s, u"http://nfse.sigcorp.test/ws#ConsultarNfseServicoPrestado"_s},
      {u"ws:ConsultarNfseServicoTomado"_s, u"http://nfse.sigcorp.test/ws#ConsultarNfseServicoTomado"_s},
      {u"ws:ConsultarLoteRps"_s, u"http://nfse.sigcorp.test/ws#ConsultarLoteRps"_s}},
     true, false, {}, u"ProNameSpace=http://nfse.sigcorp.test/ws\nHomNameSpace=http://nfse.sigcorp.test/ws\n"_s, {}, {},
     {}, u"xmlns:ws=\"http://nfse.sigcorp.test/ws\""_s},
    // NotaInteligente lists the batch query alone, escaped in "Body"; the
    // reply is the body itself.
    {"NotaInteligente", u"NotaInteligente"_s, u"2.00"_s, u"%2"_s, false, u"Body"_s, {}, true,
     {{}, {}, {}, {u"ConsultarLoteRps"_s, u"ConsultarLoteRps"_s}}, false},
    // DataSmart lists the range query alone: the operation points to the
    // element that carries the escaped message, unsigned.
    {"DataSmart", u"DataSmart"_s, u"2.02"_s, u"<%3Response><return><outputXML>%2</outputXML></return></%3Response>"_s,
     true, u"nfseDadosMsg"_s, {}, true,
     {{u"dat:ConsultarNfseFaixa"_s, u"http://datasmart.com.br/nfse/ConsultarNfseFaixa"_s}, {}, {}, {}}, true, false, {},
     {}, {}, {}, {}, u"xmlns:dat=\"http://datasmart.com.br/nfse/\""_s},
    // Tecnos: each query escaped in "remessa" of its own operation, unsigned,
    // the two service queries answered under the system's own roots; its
    // batch query carries the company name the schema does not know.
    {"Tecnos", u"Tecnos"_s, u"2.01"_s, u"<%1Response><%1Result>%2</%1Result></%1Response>"_s, true, u"remessa"_s, {},
     true,
     {{u"mConsultaNFSePorFaixa"_s, u"http://tempuri.org/mConsultaNFSePorFaixa"_s},
      {u"mConsultaNFSeServicosPrestados"_s, u"http://tempuri.org/mConsultaNFSeServicosPrestados"_s},
      {u"mConsultaNFSeServicosTomadosIntermediados"_s, u"http://tempuri.org/mConsultaNFSeServicosTomadosIntermediados"_s},
      {u"mConsultaLoteRPS"_s, u"http://tempuri.org/mConsultaLoteRPS"_s}},
     false, false, {}, {}, {},
     {{}, u"ConsultarNfseServicoPrestadosResposta"_s, u"ConsultaNFSeServicosTomadosIntermediadosResposta"_s, {}}, {},
     u"xmlns=\"http://tempuri.org/\""_s},
    // VersaTecnologia 2.02: each query at the city's address, escaped in
    // "nfseDadosMsg", unsigned, its root in the city's service namespace.
    {"VersaTecnologia 2.02", u"VersaTecnologia"_s, u"2.02"_s, u"<%3Response><outputXML>%2</outputXML></%3Response>"_s,
     true, u"nfseDadosMsg"_s, {}, true,
     {{u"ns1:ConsultarNfsePorFaixaRequest"_s, u"http://hom.versa.example/webservices/2.02/servicos#ConsultarNfsePorFaixa"_s},
      {u"ns1:ConsultarNfseServicoPrestadoRequest"_s,
       u"http://hom.versa.example/webservices/2.02/servicos#ConsultarNfseServicoPrestado"_s},
      {u"ns1:ConsultarNfseServicoTomadoRequest"_s,
       u"http://hom.versa.example/webservices/2.02/servicos#ConsultarNfseServicoTomado"_s},
      {u"ns1:ConsultarLoteRpsRequest"_s, u"http://hom.versa.example/webservices/2.02/servicos#ConsultarLoteRps"_s}},
     false, false, u"http://hom.versa.example/servico_nfse.xsd"_s,
     u"Params=URLProducao:cidade.versa.example|URLHomologacao:hom.versa.example\n"
     u"ProNameSpace=http://cidade.versa.example/servico_nfse.xsd\nHomNameSpace=http://hom.versa.example/servico_nfse.xsd\n"
     u"ProXMLNameSpace=http://cidade.versa.example/nfse.xsd\nHomXMLNameSpace=http://cidade.versa.example/nfse.xsd\n"_s,
     {}, {}, {}, u"xmlns:ns1=\"http://hom.versa.example/webservices/2.02/nfse.wsdl\""_s},
    // Sigep lists the batch query: escaped in the unprefixed element of its
    // name inside "ws:consultarLoteRps", no action, unsigned, the
    // credentials first in the message (which the schema does not know).
    {"Sigep", u"Sigep"_s, u"2.00"_s, u"<%3Response><return>%2</return></%3Response>"_s, true,
     u"ConsultarLoteRpsEnvio"_s, {}, true, {{}, {}, {}, {u"ws:consultarLoteRps"_s, {}}}, false, false, {}, {}, {}, {},
     {}, u"xmlns:ws=\"http://ws.integration.sigep.com.br/\""_s},
    // SiapSistemas lists the batch query: header and message side by side,
    // not escaped, the message under the city's own root, unsigned.
    {"SiapSistemas", u"SiapSistemas"_s, u"2.03"_s, u"<%3Response>%2</%3Response>"_s, false,
     u"nfse:Consultarloterpsenvio"_s, {}, true,
     {{}, {}, {}, {u"nfse:ConsultarLoteRps.Execute"_s, u"SantaremRPSaction/ACONSULTARLOTERPS.Execute"_s}}, false, true,
     {}, u"Params=AliasCidade:Santarem\n"_s, {}, {{}, {}, {}, u"Consultarloterpsresposta"_s}, {},
     u"xmlns:nfse=\"SantaremRPS\""_s},
    // Elmar: a POST of the request element with header and message escaped,
    // no SOAP envelope and no action, at the company's path; unsigned.
    {"Elmar", u"Elmar"_s, u"2.02"_s, u"<%3Response><outputXML>%2</outputXML></%3Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     {{u"nfse:ConsultarNfsePorFaixaRequest"_s, {}},
      {u"nfse:ConsultarNfseServicoPrestadoRequest"_s, {}},
      {u"nfse:ConsultarNfseServicoTomadoRequest"_s, {}},
      {u"nfse:ConsultarLoteRpsRequest"_s, {}}},
     true, false, {}, {}, {}, {}, {},
     u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s},
    // Etherium 2.04: the message alone escaped in "xml", under "ws" of the
    // city's namespace, the action that namespace, "#" and the operation;
    // unsigned.
    {"Etherium 2.04", u"Etherium"_s, u"2.04"_s, u"<%3Response><%3Result>%2</%3Result></%3Response>"_s, true, u"xml"_s,
     {}, true,
     {{u"ws:ConsultarNfseFaixa"_s, u"http://nfse.etherium.test/ws#ConsultarNfseFaixa"_s},
      {u"ws:ConsultarNfseServicoPrestado"_s, u"http://nfse.etherium.test/ws#ConsultarNfseServicoPrestado"_s},
      {u"ws:ConsultarNfseServicoTomado"_s, u"http://nfse.etherium.test/ws#ConsultarNfseServicoTomado"_s},
      {u"ws:ConsultarLoteRps"_s, u"http://nfse.etherium.test/ws#ConsultarLoteRps"_s}},
     true, false, {}, u"ProNameSpace=http://nfse.etherium.test/ws\nHomNameSpace=http://nfse.etherium.test/ws\n"_s, {},
     {}, {}, u"xmlns:ws=\"http://nfse.etherium.test/ws\""_s},
    // Etherium 2.03 lists the range and batch queries: header and message
    // escaped in the unprefixed operation of its fixed service namespace,
    // the range answered under the operation's own name; unsigned.
    {"Etherium 2.03", u"Etherium"_s, u"2.03"_s, u"<%1Response><%1Result>%2</%1Result></%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true,
     {{u"ConsultarNfsePorFaixa"_s, u"http://tempuri.org/ConsultarNfsePorFaixa"_s}, {}, {},
      {u"ConsultarLoteRps"_s, u"http://tempuri.org/ConsultarLoteRps"_s}},
     true, false, {}, {}, {}, {u"ConsultarNfsePorFaixa"_s}, {}, u"xmlns=\"http://tempuri.org/\""_s},
    // Sistemas4R lists the batch query: escaped in "Entrada" of the
    // homologation's "h" operation under its own namespace token, the action
    // without "/" after "action", the reply escaped in "Resposta"; unsigned.
    {"Sistemas4R", u"Sistemas4R"_s, u"2.00"_s, u"<%3Response><Resposta>%2</Resposta></%3Response>"_s, true,
     u"Entrada"_s, {}, true,
     {{}, {}, {}, {u"hConsultarLoteRps.Execute"_s, u"AbrasfNFSeactionAHCONSULTARLOTERPS.Execute"_s}}, false, false, {},
     {}, {}, {}, {}, u"xmlns=\"AbrasfNFSe\""_s},
    // DSF: the message itself in "nfse:<operation>", no action, without the
    // layout's namespace, the reply the body's element; 2.03 signs every
    // query over the whole request, 2.00 none.
    {"DSF 2.00", u"DSF"_s, u"2.00"_s, u"%2"_s, false, {}, {}, true, kConsultasDSF, false, false, u"-"_s, {}, {}, {}, {},
     u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s},
    {"DSF 2.03", u"DSF"_s, u"2.03"_s, u"%2"_s, false, {}, {}, true, kConsultasDSF, false, false, u"-"_s, {}, {}, {},
     {true, true, true, true}, u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s},
    // SafeWeb lists the range and batch queries: its header and the message
    // escaped, each in the data element named after the message, inside the
    // operation of its service namespace; unsigned.
    {"SafeWeb", u"SafeWeb"_s, u"2.00"_s, u"<%1Response><%1Result>%2</%1Result></%1Response>"_s, true, u"%r"_s, {},
     true,
     {{u"ConsultarNfseFaixa"_s, u"http://tempuri.org/ConsultarNfseFaixa"_s}, {}, {},
      {u"ConsultarLoteRps"_s, u"http://tempuri.org/ConsultarLoteRps"_s}},
     false, false, {}, {}, {}, {}, {}, u"xmlns=\"http://tempuri.org/\""_s},
    // Infisc: header and message as XML in the operation element, no action,
    // every query signed; 2.01 writes its messages without namespace.
    {"Infisc 2.01", u"Infisc"_s, u"2.01"_s, u"%2"_s, false, u"nfseDadosMsg"_s, {}, true, kConsultasInfisc, false, false,
     u"-"_s, {}, {}, {}, {true, true, true, true}, u"xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s},
    {"Infisc 2.03", u"Infisc"_s, u"2.03"_s, u"%2"_s, false, u"nfseDadosMsg"_s, {}, true, kConsultasInfisc, true, false,
     {}, {}, {}, {}, {true, true, true, true}, u"xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s},
    // ISSCampinas 2.03: the message itself in "nfse:<operation>", without
    // namespace, every query signed.
    {"ISSCampinas 2.03", u"ISSCampinas"_s, u"2.03"_s, u"%2"_s, false, {}, {}, true, kConsultasDSF, false, false, u"-"_s,
     {}, {}, {}, {true, true, true, true}, u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s},
};

struct NaCidade : vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste>
{
    explicit NaCidade(const Sistema &s)
    {
        RegistrarProvedoresProprios();
        vx::test::PrepararCidadeDoSistema(nfse, ssl, s.sistema, s.versao, {}, servico.server.url(u"/ws"_s), u"PR"_s);
        if (!s.cidade.isEmpty())
            nfse.Configuracoes().setCidades(TabelaDeCidadesNFSe::DoTexto(
                u"[9990001]\nNome=Cidade de Teste\nUF=PR\nProvedor=%1\nVersao=%2\nProRecepcionar=%3\n"
                u"HomRecepcionar=%3\n"_s.arg(s.sistema, s.versao, servico.server.url(u"/ws"_s)) +
                s.cidade));
        // Each system with the definition the program gives it.
        nfse.DefinicaoDoProvedor = nullptr;
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
        // The cities' schema folders do not come with the program: each
        // message is checked below against the published set instead.
        if (nfse.Provider())
            nfse.Provider()->ConfigSchemas.Validar = false;
        servico.envoltorio = s.envoltorio;
        servico.escapar = s.escapar;
        // The keys some systems ask of every call.
        nfse.Configuracoes().Geral().Emitente.WSUser = u"usuario"_s;
        nfse.Configuracoes().Geral().Emitente.setWSSenha(u"senha"_s);
        nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(u"CHAVE-1"_s);
        nfse.Configuracoes().Geral().Emitente.setWSChaveAutoriz(u"AUT-1"_s);
    }
};

// The message as the city reads it from the body ("%r": a data element
// named after the message's root, lower-case first).
QString mensagemNoCorpo(const QString &corpo, const Sistema &s, const QString &elemento, const QString &raiz)
{
    if (s.dados == u"%r"_s)
        return vx::test::TextoNoCorpo(corpo, raiz.left(1).toLower() + raiz.mid(1));
    return s.dados.isEmpty() ? vx::test::TextoNoCorpo(corpo, elemento) : vx::test::TextoNoCorpo(corpo, s.dados);
}

// The note as the system's city writes it: its issue date in the form its
// row gives (day first for Fisco), year first otherwise.
QString notaDaCidade(const Sistema &s)
{
    const MembroABRASF *m = TabelaDeMembrosABRASF::Padrao().Procurar(s.sistema, s.versao);
    using T = vx::dfe::TVIVoTipoCampo;
    const T forma = m ? m->FormatoData : T::tcDatHor;
    const QString data = forma == T::tcDatVcto  ? u"30/12/2026 10:00:00"_s
                         : forma == T::tcDatUSA ? u"12/30/2026 10:00:00"_s
                                                : u"2026-12-30T10:00:00"_s;
    return QString(kNota).replace(u"2026-12-30T10:00:00"_s, data);
}

} // namespace

namespace {

// One system of the table above, by its row; each a test of its own, named
// after the row.
class ConsultasDeCadaSistemaABRASFv2 : public ::testing::TestWithParam<std::size_t>
{
};

} // namespace

TEST_P(ConsultasDeCadaSistemaABRASFv2, SendsTheQueriesItListsAndRefusesTheOthers)
{
    const Sistema &s = kSistemas[GetParam()];
    ASSERT_EQ(s.operacoes.size(), 4) << s.nome << ": one operation for each query";
    for (int i = 0; i < 4; ++i) {
        const Pedido &p = kPedidos[i];
        const Operacao &op = s.operacoes[i];
        SCOPED_TRACE(std::string(s.nome) + " / " + p.nome);
        NaCidade c(s);
        const bool listada = !op.elemento.isEmpty();
        // The screen is told exactly what goes out.
        EXPECT_EQ(c.nfse.Configuracoes().Geral().ServicosDisponibilizados.*p.oferecido, listada);
        const QString corpoDaResposta =
            (i == Lote ? u"<Situacao>4</Situacao>"_s : QString()) + u"<ListaNfse>"_s + notaDaCidade(s) + u"</ListaNfse>"_s;
        // "%3": the operation's name, for the systems that send no action.
        c.servico.envoltorio.replace(u"%3"_s, op.elemento.section(u':', -1).remove(u"Request"_s));
        c.servico.responder(op.elemento.section(u':', -1),
                            vx::test::MensagemEm(s.respostas[i].isEmpty() ? p.resposta : s.respostas[i],
                                                 kAbrasf2, corpoDaResposta));
        p.consultar(c.nfse);
        const TNFSeWebserviceResponse &r = i == Lote ? static_cast<const TNFSeWebserviceResponse &>(
                                                           c.nfse.WebService().ConsultaLoteRps)
                                                     : c.nfse.WebService().ConsultaNFSe;
        if (!listada) {
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, u"X001"_s) << erros(r).toStdString();
            EXPECT_FALSE(r.Sucesso);
            EXPECT_TRUE(c.servico.chamadas.isEmpty());
            continue;
        }
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_TRUE(r.Sucesso);
        ASSERT_EQ(c.servico.chamadas.size(), 1);
        const vx::test::ChamadaSoap &chamada = c.servico.chamadas.first();
        EXPECT_EQ(chamada.acao, op.acao);
        EXPECT_TRUE(chamada.corpo.contains(u'<' + op.elemento)) << chamada.corpo.toStdString();
        EXPECT_TRUE(chamada.corpo.contains(s.declaracao)) << chamada.corpo.toStdString();
        const QString raiz = s.raizes[i].isEmpty() ? p.raiz : s.raizes[i];
        const QString m = mensagemNoCorpo(chamada.corpo, s, op.elemento, raiz);
        if (s.dados.isEmpty() && !s.prefixoDaRaiz.isEmpty()) {
            // The message is the body: its root is the request element.
            EXPECT_TRUE(chamada.corpo.contains(u'<' + op.elemento + u'>')) << chamada.corpo.toStdString();
            EXPECT_FALSE(chamada.corpo.contains(kAbrasf2)) << chamada.corpo.toStdString();
        } else if (!s.prefixoDaRaiz.isEmpty()) {
            // The message's elements under one prefix, the types' under another.
            EXPECT_TRUE(m.startsWith(u'<' + s.prefixoDaRaiz + p.raiz + u" xmlns:ns3=\""_s)) << m.toStdString();
            EXPECT_TRUE(m.contains(u"tipos-v2_04.xsd\""_s)) << m.toStdString();
            EXPECT_TRUE(m.contains(u"<ns4:CpfCnpj><ns4:Cnpj>11222333000181</ns4:Cnpj></ns4:CpfCnpj>"_s))
                << m.toStdString();
            EXPECT_FALSE(m.contains(u"<Prestador>"_s) || m.contains(u"<Pagina>"_s)) << m.toStdString();
            // Giss signs every query.
            EXPECT_TRUE(m.contains(u"<Signature"_s)) << m.toStdString();
        } else if (s.soConteudo) {
            // Only the root's content goes: the provider first.
            EXPECT_TRUE(m.startsWith(i == Tomados ? u"<Consulente>"_s : u"<Prestador>"_s)) << m.toStdString();
        } else if (s.nameSpace == u"-"_s) {
            EXPECT_TRUE(m.startsWith(u'<' + raiz + u'>')) << m.toStdString();
            EXPECT_FALSE(m.contains(u"xmlns=\""_s + kAbrasf2)) << m.toStdString();
        } else {
            const QString ns = s.nameSpace.isEmpty() ? kAbrasf2 : s.nameSpace;
            EXPECT_TRUE(m.startsWith(u'<' + raiz + u" xmlns=\""_s + ns + u'"')) << m.toStdString();
        }
        // Whatever the root's name, the query itself goes.
        if (s.prefixoDaRaiz.isEmpty())
            EXPECT_TRUE(m.contains(i == Tomados ? u"<Consulente>"_s : u"<Prestador>"_s)) << m.toStdString();
        // A system that signs the query: the signature verifies in the
        // message as it went, the rest is the layout's.
        EXPECT_EQ(m.contains(u"<Signature"_s), s.assinadas[i]) << m.toStdString();
        if (m.contains(u"<Signature"_s))
            EXPECT_EQ(vx::test::VerificarAssinaturaNumero(m.toUtf8(), 1).toStdString(), "") << m.toStdString();
        if (s.validar)
            EXPECT_EQ(vx::test::ValidarComXmllint(vx::test::SemAssinaturas(m).toUtf8(), schema(s.versao)).toStdString(),
                      "")
                << m.toStdString();
        // The reply's note is the list.
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_EQ(c.nfse.NotasFiscais().Items(0).NFSe().Numero, u"3001"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(ServicosDoLeiauteABRASFv2, ConsultasDeCadaSistemaABRASFv2,
                         ::testing::Range<std::size_t>(0, std::size(kSistemas)), [](const auto &info) {
                             return vx::test::goldenTestName(QString::fromUtf8(kSistemas[info.param].nome));
                         });

TEST(ServicosDoLeiauteABRASFv2, TheRangeQueryWritesTheEndOnlyWhenItDiffers)
{
    const Sistema &s = kSistemas[0];
    const struct
    {
        const char *nome;
        QString inicial, final_;
        QString faixa;
    } casos[] = {
        {"números diferentes", u"000123"_s, u"123"_s,
         u"<Faixa><NumeroNfseInicial>000123</NumeroNfseInicial><NumeroNfseFinal>123</NumeroNfseFinal></Faixa>"_s},
        {"a mesma nota", u"12"_s, u"12"_s, u"<Faixa><NumeroNfseInicial>12</NumeroNfseInicial></Faixa>"_s},
        {"só os dígitos", u"A-12"_s, u"12"_s, u"<Faixa><NumeroNfseInicial>12</NumeroNfseInicial></Faixa>"_s},
        {"sem o fim", u"40"_s, QString(), u"<Faixa><NumeroNfseInicial>40</NumeroNfseInicial></Faixa>"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(s);
        c.servico.responder(u"ConsultarNfsePorFaixaRequest"_s,
                            vx::test::MensagemEm(u"ConsultarNfseFaixaResposta"_s, kAbrasf2,
                                                 u"<ListaNfse>"_s + notaDaCidade(s) + u"</ListaNfse>"_s));
        c.nfse.ConsultarNFSePorFaixa(k.inicial, k.final_);
        ASSERT_EQ(c.servico.chamadas.size(), 1);
        const QString m = vx::test::TextoNoCorpo(c.servico.chamadas.first().corpo, s.dados);
        EXPECT_TRUE(m.contains(k.faixa + u"<Pagina>1</Pagina>"_s)) << m.toStdString();
        EXPECT_EQ(vx::test::ValidarComXmllint(m.toUtf8(), schema(s.versao)).toStdString(), "");
    }
}

TEST(ServicosDoLeiauteABRASFv2, QueryRepliesWithoutNotesAreNeverASuccess)
{
    const Sistema &s = kSistemas[0];
    const struct
    {
        const char *nome;
        int pedido;
        QString resposta;
        QString codigo;
    } casos[] = {
        {"faixa sem ListaNfse", Faixa,
         u"<ConsultarNfseFaixaResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Pagina>1</Pagina>"
         u"</ConsultarNfseFaixaResposta>"_s,
         u"X202"_s},
        {"resposta vazia", Faixa, u"<ConsultarNfseFaixaResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/>"_s,
         u"X201"_s},
        {"prestados sem nota", Prestados,
         u"<ConsultarNfseServicoPrestadoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse/>"
         u"</ConsultarNfseServicoPrestadoResposta>"_s,
         u"X203"_s},
        {"tomados com erro", Tomados,
         u"<ConsultarNfseServicoTomadoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno>"
         u"<MensagemRetorno><Codigo>E160</Codigo><Mensagem>Consulente não autorizado.</Mensagem></MensagemRetorno>"
         u"</ListaMensagemRetorno></ConsultarNfseServicoTomadoResposta>"_s,
         u"E160"_s},
        {"resposta truncada", Faixa, u"<ConsultarNfseFaixaResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse>"_s,
         u"X999"_s},
        // A "CompNfse" with no note the reader can take returned nothing.
        {"nota sem Nfse", Faixa,
         u"<ConsultarNfseFaixaResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse><CompNfse>"
         u"<NfseCancelamento/></CompNfse></ListaNfse></ConsultarNfseFaixaResposta>"_s,
         u"X203"_s},
        {"Nfse sem InfNfse", Prestados,
         u"<ConsultarNfseServicoPrestadoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse><CompNfse>"
         u"<Nfse versao=\"2.02\"><Numero>3001</Numero></Nfse></CompNfse></ListaNfse></ConsultarNfseServicoPrestadoResposta>"_s,
         u"X203"_s},
        // The notes are the list's children: one inside another element is
        // no note of the list, and a range reply's note without its list is
        // no list.
        {"nota fora da lista", Prestados,
         u"<ConsultarNfseServicoPrestadoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse><Outro>"_s
             + kNota + u"</Outro></ListaNfse></ConsultarNfseServicoPrestadoResposta>"_s,
         u"X203"_s},
        {"faixa com a nota sem a lista", Faixa,
         u"<ConsultarNfseFaixaResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"_s + kNota
             + u"</ConsultarNfseFaixaResposta>"_s,
         u"X202"_s},
        {"tomados com a nota dentro de outra", Tomados,
         u"<ConsultarNfseServicoTomadoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Outro>"_s
             + kNota + u"</Outro></ConsultarNfseServicoTomadoResposta>"_s,
         u"X203"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(s);
        // A note already in the list does not survive the query.
        c.nfse.NotasFiscais().New();
        c.servico.responder(s.operacoes[k.pedido].elemento.section(u':', -1), k.resposta);
        kPedidos[k.pedido].consultar(c.nfse);
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_FALSE(r.Sucesso);
        // Each row is read whatever an earlier one gave.
        if (r.Erros.isEmpty()) {
            ADD_FAILURE() << "a resposta foi lida sem erro";
            continue;
        }
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << erros(r).toStdString();
        EXPECT_EQ(c.nfse.NotasFiscais().Count(), 0);
    }
}

namespace {

// The systems whose empty answers were once taken for a success, with the
// wrapper their reply comes in.
const Sistema kEnvios[] = {
    {"ISSVitoria", u"ISSVitoria"_s, u"2.01"_s, u"<%1Response><%1Result>%2</%1Result></%1Response>"_s, true,
     u"mensagemXML"_s, {}, true, {}},
    {"Isaneto", u"Isaneto"_s, u"2.03"_s, u"%2"_s, false, {}, {}, true, {}},
    {"ISSNet 2.04", u"ISSNet"_s, u"2.04"_s, u"<%1Response xmlns=\"http://nfse.abrasf.org.br\">%2</%1Response>"_s, true,
     u"nfseDadosMsg"_s, {}, true, {}},
};

// The layout's reply root of each send.
QString respostaDoEnvio(TmodoEnvio modo)
{
    return modo == TmodoEnvio::meLoteAssincrono ? u"EnviarLoteRpsResposta"_s
           : modo == TmodoEnvio::meUnitario     ? u"GerarNfseResposta"_s
                                                : u"EnviarLoteRpsSincronoResposta"_s;
}

} // namespace

// The notes a query returns are the children of its list, or of the reply
// itself for a services-taken reply without a list; afterwards the list
// holds exactly those, whatever it held before.
TEST(ServicosDoLeiauteABRASFv2, TheNotesOfAQueryAreThoseItsReplyLists)
{
    const Sistema &s = kSistemas[0];
    const auto nota = [](int i) {
        return QString(kNota)
            .replace(u"<Numero>3001</Numero>"_s, u"<Numero>%1</Numero>"_s.arg(3000 + i))
            .replace(u"<Numero>45</Numero>"_s, u"<Numero>%1</Numero>"_s.arg(40 + i));
    };
    const struct
    {
        const char *nome;
        int pedido;
        QString resposta;
        QStringList numeros;
    } casos[] = {
        {"faixa com três notas", Faixa,
         u"<ConsultarNfseFaixaResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse>"_s + nota(1) + nota(2)
             + nota(3) + u"</ListaNfse></ConsultarNfseFaixaResposta>"_s,
         {u"3001"_s, u"3002"_s, u"3003"_s}},
        {"tomados sem a lista", Tomados,
         u"<ConsultarNfseServicoTomadoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"_s + nota(4) + nota(5)
             + u"</ConsultarNfseServicoTomadoResposta>"_s,
         {u"3004"_s, u"3005"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(s);
        c.nfse.NotasFiscais().New();
        c.nfse.NotasFiscais().New();
        c.servico.responder(s.operacoes[k.pedido].elemento.section(u':', -1), k.resposta);
        kPedidos[k.pedido].consultar(c.nfse);
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        EXPECT_TRUE(r.Sucesso);
        QStringList numeros;
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            numeros << c.nfse.NotasFiscais().Items(i).NFSe().Numero;
        EXPECT_EQ(numeros, k.numeros);
    }
}

TEST(ServicosDoLeiauteABRASFv2, TheDefaultSendIsTheSynchronousBatch)
{
    for (const Sistema &s : kEnvios) {
        SCOPED_TRACE(s.nome);
        NaCidade c(s);
        EXPECT_EQ(c.nfse.Provider()->ConfigGeral().ModoEnvio, TmodoEnvio::meLoteSincrono);
        c.servico.responder(QString(), vx::test::MensagemEm(u"EnviarLoteRpsSincronoResposta"_s, kAbrasf2,
                                                            u"<ListaNfse>"_s + notaDaCidade(s) + u"</ListaNfse>"_s));
        TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(c.nfse, u"45"_s);
        n.NFSe().Competencia = n.NFSe().DataEmissao;
        c.nfse.Emitir(u"12"_s, TmodoEnvio::meAutomatico, false);
        const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
        EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
        EXPECT_TRUE(e.Sucesso);
        ASSERT_EQ(c.servico.chamadas.size(), 1);
        EXPECT_TRUE(c.servico.chamadas.first().corpo.contains(u"LoteRpsSincrono"_s))
            << c.servico.chamadas.first().corpo.toStdString();
        EXPECT_NE(c.nfse.NotasFiscais().FindByNFSe(u"3001"_s), nullptr);
    }
}

TEST(ServicosDoLeiauteABRASFv2, EmptyTruncatedAndErrorRepliesToASendAreNeverASuccess)
{
    const TmodoEnvio modos[] = {TmodoEnvio::meAutomatico, TmodoEnvio::meLoteAssincrono, TmodoEnvio::meLoteSincrono,
                                TmodoEnvio::meUnitario};
    const struct
    {
        const char *nome;
        std::function<QString(const QString &raiz)> resposta;
        QStringList codigos; // any of them first
    } respostas[] = {
        // An empty answer: nothing to read, or only the envelope's element.
        {"vazia", [](const QString &) { return QString(); }, {u"X201"_s, u"X999"_s, u"X202"_s, u"X216"_s}},
        {"só espaços", [](const QString &) { return u"   "_s; }, {u"X201"_s, u"X999"_s, u"X202"_s, u"X216"_s}},
        {"truncada",
         [](const QString &raiz) { return u'<' + raiz + u" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaNfse><CompNfse>"_s; },
         {u"X999"_s}},
        {"erro da prefeitura",
         [](const QString &raiz) {
             return vx::test::MensagemEm(raiz, kAbrasf2,
                                         u"<ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo>"
                                         u"<Mensagem>Lote recusado.</Mensagem></MensagemRetorno></ListaMensagemRetorno>"_s);
         },
         {u"E160"_s}},
        {"sem resposta do envio",
         [](const QString &raiz) { return vx::test::MensagemEm(raiz, kAbrasf2, u"<NumeroLote>12</NumeroLote>"_s); },
         {u"X202"_s, u"X216"_s}},
    };
    for (const Sistema &s : kEnvios) {
        for (const TmodoEnvio modo : modos) {
            for (const auto &k : respostas) {
                SCOPED_TRACE(std::string(s.nome) + " / modo " + std::to_string(int(modo)) + " / " + k.nome);
                NaCidade c(s);
                const TmodoEnvio efetivo = modo == TmodoEnvio::meAutomatico ? TmodoEnvio::meLoteSincrono : modo;
                c.servico.responder(QString(), k.resposta(respostaDoEnvio(efetivo)));
                TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(c.nfse, u"45"_s);
                n.NFSe().Competencia = n.NFSe().DataEmissao;
                c.nfse.Emitir(u"12"_s, modo, false);
                const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
                EXPECT_EQ(c.servico.chamadas.size(), 1) << erros(e).toStdString();
                EXPECT_FALSE(e.Sucesso);
                ASSERT_FALSE(e.Erros.isEmpty());
                EXPECT_TRUE(k.codigos.contains(e.Erros.first().Codigo)) << erros(e).toStdString();
            }
        }
    }
}

namespace {

// Every system of the 2.0x family, by name and version.
const std::pair<QString, QString> kFamiliaABRASFv2[] = {
    {u"Adm"_s, u"2.01"_s},         {u"AEG"_s, u"2.02"_s},           {u"DeISS"_s, u"2.03"_s},
    {u"eReceita"_s, u"2.02"_s},    {u"GestaoISS"_s, u"2.02"_s},     {u"Giss"_s, u"2.04"_s},
    {u"Link3"_s, u"2.00"_s},       {u"Prodata"_s, u"2.01"_s},       {u"SisPMJP"_s, u"2.02"_s},
    {u"SSInformatica"_s, u"2.03"_s}, {u"Sudoeste"_s, u"2.02"_s},    {u"SysISS"_s, u"2.02"_s},
    {u"SystemPro"_s, u"2.01"_s},   {u"Tributus"_s, u"2.04"_s},      {u"Virtual"_s, u"2.02"_s},
    {u"Actcon"_s, u"2.01"_s},      {u"Actcon"_s, u"2.02"_s},        {u"Betha"_s, u"2.02"_s},
    {u"Coplan"_s, u"2.01"_s},      {u"DBSeller"_s, u"2.04"_s},      {u"DSF"_s, u"2.00"_s},
    {u"DSF"_s, u"2.03"_s},         {u"fintelISS"_s, u"2.00"_s},     {u"fintelISS"_s, u"2.04"_s},
    {u"Pronim"_s, u"2.02"_s},      {u"Pronim"_s, u"2.03"_s},        {u"SilTecnologia"_s, u"2.03"_s},
    {u"SimplISS"_s, u"2.03"_s},    {u"SmarAPD"_s, u"2.03"_s},       {u"SmarAPD"_s, u"2.04"_s},
    {u"Tinus"_s, u"2.03"_s},       {u"WebISS"_s, u"2.02"_s},        {u"Sintese"_s, u"2.04"_s},
    {u"Citta"_s, u"2.03"_s},       {u"ISSNet"_s, u"2.04"_s},        {u"Abaco"_s, u"2.04"_s},
    {u"Asten"_s, u"2.02"_s},       {u"Tiplan"_s, u"2.03"_s},        {u"EL"_s, u"2.04"_s},
    {u"ADPM"_s, u"2.01"_s},        {u"Isaneto"_s, u"2.03"_s},       {u"ISSVitoria"_s, u"2.00"_s},
    {u"TcheInfo"_s, u"2.04"_s},    {u"ABase"_s, u"2.01"_s},         {u"SH3"_s, u"2.00"_s},
    {u"PRODAUB"_s, u"2.04"_s},     {u"SiapNet"_s, u"2.00"_s},       {u"Saatri"_s, u"2.01"_s},
    {u"ModernizacaoPublica"_s, u"2.02"_s}, {u"Libre"_s, u"2.04"_s}, {u"Futurize"_s, u"2.02"_s},
    {u"GovDigital"_s, u"2.00"_s},  {u"iiBrasil"_s, u"2.04"_s},      {u"ISSCamacari"_s, u"2.01"_s},
    {u"ISSLegal"_s, u"2.03"_s},    {u"ISSPortoVelho"_s, u"2.00"_s}, {u"ISSDigital"_s, u"2.00"_s},
    {u"ISSe"_s, u"2.01"_s},        {u"Fisco"_s, u"2.03"_s},         {u"Fiorilli"_s, u"2.00"_s},
    {u"Mitra"_s, u"2.00"_s},       {u"NEAInformatica"_s, u"2.00"_s},  {u"SafeWeb"_s, u"2.00"_s},
    {u"Digifred"_s, u"2.00"_s},    {u"RLZ"_s, u"2.03"_s},           {u"Desenvolve"_s, u"2.03"_s},
    {u"ISSJoinville"_s, u"2.04"_s}, {u"Siam"_s, u"2.00"_s},       {u"SigCorp"_s, u"2.03"_s},
    {u"NotaInteligente"_s, u"2.00"_s}, {u"DataSmart"_s, u"2.02"_s}, {u"Tecnos"_s, u"2.01"_s},
    {u"Sigep"_s, u"2.00"_s},       {u"Elmar"_s, u"2.02"_s},
    {u"Etherium"_s, u"2.03"_s},    {u"Etherium"_s, u"2.04"_s},    {u"Sistemas4R"_s, u"2.00"_s},
    {u"Infisc"_s, u"2.01"_s},      {u"Infisc"_s, u"2.03"_s},      {u"ISSCampinas"_s, u"2.03"_s},
};

// One system of the family, by its row; each a test of its own, named after
// the system and its version.
class OfertaDeCadaSistemaABRASFv2 : public ::testing::TestWithParam<std::size_t>
{
};

} // namespace

// A query the screen is told the system offers reaches the city (one
// request, whatever the answer), one it is not told of is refused with
// nothing sent.
TEST_P(OfertaDeCadaSistemaABRASFv2, WhatItOffersIsWhatItSends)
{
    const auto &[sistema, versao] = kFamiliaABRASFv2[GetParam()];
    for (const Pedido &p : kPedidos) {
        SCOPED_TRACE((sistema + u' ' + versao).toStdString() + " / " + p.nome);
        vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste> c;
        RegistrarProvedoresProprios();
        vx::test::PrepararCidadeDoSistema(c.nfse, c.ssl, sistema, versao, {}, c.servico.server.url(u"/ws"_s), u"PR"_s);
        TConfiguracoesNFSe &cfg = c.nfse.Configuracoes();
        // A city that gives every key a system may ask for.
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990001]\nNome=Cidade de Teste\nUF=PR\nProvedor=%1\nVersao=%2\nProRecepcionar=%3\nHomRecepcionar=%3\n"
            u"ProSoapAction=http://acao.teste/\nHomSoapAction=http://acao.teste/\n"
            u"ProNameSpace=http://ns.teste/\nHomNameSpace=http://ns.teste/\n"_s.arg(
                sistema, versao, c.servico.server.url(u"/ws"_s))));
        c.nfse.DefinicaoDoProvedor = nullptr;
        cfg.Geral().Emitente.WSUser = u"usuario"_s;
        cfg.Geral().Emitente.setWSSenha(u"senha"_s);
        cfg.Geral().Emitente.setWSChaveAcesso(u"CHAVE-1"_s);
        cfg.Geral().Emitente.setWSChaveAutoriz(u"AUT-1"_s);
        cfg.Geral().setCodigoMunicipio(9990001);
        ASSERT_NE(c.nfse.Provider(), nullptr);
        // The cities' own schemas do not come with the program.
        c.nfse.Provider()->ConfigSchemas.Validar = false;
        const bool oferecido = cfg.Geral().ServicosDisponibilizados.*p.oferecido;
        p.consultar(c.nfse);
        const TNFSeWebserviceResponse &r = &p == &kPedidos[Lote] ? static_cast<const TNFSeWebserviceResponse &>(
                                                                       c.nfse.WebService().ConsultaLoteRps)
                                                                 : c.nfse.WebService().ConsultaNFSe;
        if (oferecido) {
            EXPECT_EQ(c.servico.chamadas.size(), 1) << erros(r).toStdString();
        } else {
            EXPECT_TRUE(c.servico.chamadas.isEmpty());
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros.first().Codigo, u"X001"_s) << erros(r).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ServicosDoLeiauteABRASFv2, OfertaDeCadaSistemaABRASFv2,
                         ::testing::Range<std::size_t>(0, std::size(kFamiliaABRASFv2)), [](const auto &info) {
                             const auto &linha = kFamiliaABRASFv2[info.param];
                             return vx::test::goldenTestName(linha.first + u' ' + linha.second);
                         });

TEST(ServicosDoLeiauteABRASFv2, EachSystemReadsTheDatesOfItsNotesInItsOwnForm)
{
    // The systems whose cities write the dates of the notes they return in
    // another order than the layout's: each row the date as that city writes
    // it, through the system's whole wire (the range query).
    struct Caso
    {
        const char *sistema; // the row of the sweep
        QString params, data;
        // Empty: read as 30 December 2026 at 10:00; else the error it gives.
        QString erro = {};
    };
    const Caso casos[] = {
        {"Fisco", {}, u"30/12/2026 10:00:00"_s},
        {"Fisco", {}, u"30/12/2026"_s},
        // A year-first date is not Fisco's form: refused, never read as another day.
        {"Fisco", {}, u"2026-12-30T10:00:00"_s, u"X999: '2026-12-30T10:00:00' não é um valor de data válido"_s},
        {"Etherium 2.03", {}, u"12/30/2026 10:00:00"_s},
        // 2.04 writes them as the layout does.
        {"Etherium 2.04", {}, u"2026-12-30T10:00:00"_s},
        {"SigCorp 2.03", u"FormatoData:NFSeDDMMAAAA"_s, u"30/12/2026 10:00:00"_s},
        {"SigCorp 2.03", u"FormatoData:NFSeMMDDAAAA"_s, u"12/30/2026 10:00:00"_s},
        // Without the parameter the city writes year first.
        {"SigCorp 2.03", {}, u"2026-12-30T10:00:00"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.sistema) + " " + k.params.toStdString() + " " + k.data.toStdString());
        const Sistema *linha = nullptr;
        for (const Sistema &s : kSistemas)
            if (std::string(s.nome) == k.sistema)
                linha = &s;
        ASSERT_NE(linha, nullptr);
        Sistema s = *linha;
        if (!k.params.isEmpty())
            s.cidade += u"Params="_s + k.params + u'\n';
        NaCidade c(s);
        const Operacao &op = s.operacoes[Faixa];
        c.servico.envoltorio.replace(u"%3"_s, op.elemento.section(u':', -1).remove(u"Request"_s));
        const QString nota = QString(kNota).replace(u"2026-12-30T10:00:00"_s, k.data);
        c.servico.responder(op.elemento.section(u':', -1),
                            vx::test::MensagemEm(s.respostas[Faixa].isEmpty() ? kPedidos[Faixa].resposta : s.respostas[Faixa],
                                                 kAbrasf2, u"<ListaNfse>"_s + nota + u"</ListaNfse>"_s));
        kPedidos[Faixa].consultar(c.nfse);
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        ASSERT_EQ(c.servico.chamadas.size(), 1);
        if (!k.erro.isEmpty()) {
            EXPECT_EQ(erros(r), k.erro);
            EXPECT_FALSE(r.Sucesso);
            for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
                EXPECT_FALSE(c.nfse.NotasFiscais().Items(i).NFSe().DataEmissao.isValid());
            continue;
        }
        EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
        ASSERT_EQ(c.nfse.NotasFiscais().Count(), 1);
        const TNFSe &n = c.nfse.NotasFiscais().Items(0).NFSe();
        EXPECT_EQ(n.Numero, u"3001"_s);
        const QTime hora = k.data.size() > 10 ? QTime(10, 0) : QTime(0, 0);
        EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2026, 12, 30), hora));
    }
}

TEST(ServicosDoLeiauteABRASFv2, AQueryByNumberIsARangeOfOneNote)
{
    const Sistema &s = kSistemas[0];
    NaCidade c(s);
    c.servico.responder(u"ConsultarNfsePorFaixaRequest"_s,
                        vx::test::MensagemEm(u"ConsultarNfseFaixaResposta"_s, kAbrasf2,
                                             u"<ListaNfse>"_s + notaDaCidade(s) + u"</ListaNfse>"_s));
    c.nfse.ConsultarNFSePorNumero(u"3001"_s);
    const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    EXPECT_EQ(c.servico.chamadas.first().acao, kServico + u"/ConsultarNfsePorFaixa"_s);
    const QString m = vx::test::TextoNoCorpo(c.servico.chamadas.first().corpo, s.dados);
    EXPECT_TRUE(m.contains(u"<Faixa><NumeroNfseInicial>3001</NumeroNfseInicial></Faixa>"_s)) << m.toStdString();
    EXPECT_EQ(vx::test::ValidarComXmllint(m.toUtf8(), schema(s.versao)).toStdString(), "");
    EXPECT_NE(c.nfse.NotasFiscais().FindByNFSe(u"3001"_s), nullptr);
}

// Sintese lists the whole layout: the screen is offered all ten services.
TEST(ServicosDoLeiauteABRASFv2, SinteseOffersTheWholeLayout)
{
    const Sistema &sintese = kSistemas[4];
    ASSERT_EQ(sintese.sistema, u"Sintese"_s);
    NaCidade c(sintese);
    const TServicosDispobilizados &s = c.nfse.Configuracoes().Geral().ServicosDisponibilizados;
    for (const bool oferecido : {s.EnviarLoteAssincrono, s.EnviarLoteSincrono, s.EnviarUnitario, s.ConsultarLote,
                                 s.ConsultarRps, s.ConsultarFaixaNfse, s.ConsultarServicoPrestado,
                                 s.ConsultarServicoTomado, s.CancelarNfse, s.SubstituirNfse})
        EXPECT_TRUE(oferecido);
    EXPECT_FALSE(s.ConsultarSituacao);
    EXPECT_FALSE(s.ConsultarLinkNfse);
}

// A system without the synchronous batch sends by the batch it has.
TEST(ServicosDoLeiauteABRASFv2, ASystemWithoutTheSynchronousBatchDefaultsToTheOneItHas)
{
    const Sistema abase{"ABase", u"ABase"_s, u"2.01"_s, u"%2"_s, true, {}, {}, true, {}};
    NaCidade c(abase);
    const TServicosDispobilizados &s = c.nfse.Configuracoes().Geral().ServicosDisponibilizados;
    EXPECT_FALSE(s.EnviarLoteSincrono);
    EXPECT_TRUE(s.EnviarLoteAssincrono);
    EXPECT_EQ(c.nfse.Provider()->ConfigGeral().ModoEnvio, TmodoEnvio::meLoteAssincrono);
    // Asked for in so many words, the synchronous batch is refused before anything is built.
    vx::test::NotaABRASFv1DeTeste(c.nfse, u"45"_s);
    c.nfse.Emitir(u"12"_s, TmodoEnvio::meLoteSincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    ASSERT_FALSE(e.Erros.isEmpty());
    EXPECT_EQ(e.Erros.first().Codigo, u"X001"_s);
    EXPECT_TRUE(c.servico.chamadas.isEmpty());
}

// AEG's RPS query: the layout's root, its query and the system's keys.
TEST(ServicosDoLeiauteABRASFv2, AEGSendsItsRpsQueryUnderItsOwnRoot)
{
    const Sistema *aeg = nullptr;
    for (const Sistema &s : kSistemas)
        if (s.sistema == u"AEG"_s)
            aeg = &s;
    ASSERT_NE(aeg, nullptr);
    NaCidade c(*aeg);
    c.servico.envoltorio.replace(u"%3"_s, u"ConsultarNfsePorRps"_s);
    c.servico.responder(u"ConsultarNfsePorRps"_s,
                        vx::test::MensagemEm(u"ConsultarNfseRpsResposta"_s, kAbrasf2, kNota));
    c.nfse.ConsultarNFSeporRps(u"45"_s, u"UN"_s, u"1"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 1);
    const vx::test::ChamadaSoap &chamada = c.servico.chamadas.first();
    EXPECT_EQ(chamada.acao, u"urn:uWSPortalInteg-IWSPortalInteg#ConsultarNfsePorRps"_s);
    const QString m = vx::test::TextoNoCorpo(chamada.corpo, aeg->dados);
    EXPECT_TRUE(m.startsWith(u"<ConsultarNfseRpsEnvio xmlns=\""_s + kAbrasf2 + u"\"><IdentificacaoRps><Numero>45</Numero>"_s))
        << m.toStdString();
    EXPECT_TRUE(m.contains(u"<Prestador>"_s)) << m.toStdString();
    EXPECT_TRUE(m.endsWith(u"<VersaoMetodo>ConsultarNfseRpsEnvio</VersaoMetodo></Versao></MetodoInfo>"
                           u"</ConsultarNfseRpsEnvio>"_s))
        << m.toStdString();
}

// A query of services names a note or a whole period: with one date alone
// or neither, the city would answer a period the user never gave.
TEST(ServicosDoLeiauteABRASFv2, AServicesQueryWithoutAWholePeriodOrANumberStopsBeforeSending)
{
    const Sistema &s = kSistemas[0];
    const QDateTime dia(QDate(2026, 12, 1), QTime());
    const struct
    {
        const char *nome;
        bool tomados;
        QDateTime inicial, final_;
        QString codigo;
    } casos[] = {
        {"prestados sem a data final", false, dia, {}, u"X116"_s},
        {"prestados sem a data inicial", false, {}, dia, u"X115"_s},
        {"tomados sem período nem número", true, {}, {}, u"X115"_s},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        NaCidade c(s);
        if (k.tomados)
            c.nfse.ConsultarNFSeServicoTomadoPorPeriodo(k.inicial, k.final_);
        else
            c.nfse.ConsultarNFSeServicoPrestadoPorPeriodo(k.inicial, k.final_);
        const TNFSeConsultaNFSeResponse &r = c.nfse.WebService().ConsultaNFSe;
        EXPECT_FALSE(r.Sucesso);
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo, k.codigo) << erros(r).toStdString();
        EXPECT_TRUE(c.servico.chamadas.isEmpty());
    }
}

// Every system of the sweep whose reply wrapper does not depend on the
// operation's element: a cancellation answered without the city's
// confirmation, or a query by RPS answered without the RPS's note, is no
// success, however quiet the answer.
TEST(ServicosDoLeiauteABRASFv2, ACancellationOrAnRpsQueryAnsweredWithoutItsResultIsNeverASuccess)
{
    const QString semConfirmacao = u"<CancelarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><RetCancelamento>"
                                   u"<NfseCancelamento versao=\"2.04\"></NfseCancelamento></RetCancelamento>"
                                   u"</CancelarNfseResposta>"_s;
    const QString semNota = u"<ConsultarNfseRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"></ConsultarNfseRpsResposta>"_s;
    // A note element the reader cannot take is no note either.
    const QString notaIlegivel = u"<ConsultarNfseRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><CompNfse>"
                                 u"<Nfse versao=\"2.04\"><Numero>1001</Numero></Nfse></CompNfse></ConsultarNfseRpsResposta>"_s;
    int lidos = 0;
    for (const Sistema &s : kSistemas) {
        if (s.envoltorio.contains(u"%3"_s))
            continue;
        SCOPED_TRACE(s.nome);
        {
            NaCidade c(s);
            if (c.nfse.Configuracoes().Geral().ServicosDisponibilizados.CancelarNfse) {
                c.servico.responder(QString(), semConfirmacao);
                TInfCancelamento p;
                p.NumeroNFSe = u"1001"_s;
                p.CodCancelamento = u"2"_s;
                p.MotCancelamento = u"Valor digitado errado"_s;
                p.CodVerificacao = u"CV1001"_s;
                c.nfse.CancelarNFSe(p);
                const TNFSeCancelaNFSeResponse &r = c.nfse.WebService().CancelaNFSe;
                EXPECT_FALSE(r.Sucesso) << "cancelamento";
                EXPECT_FALSE(r.Erros.isEmpty()) << "cancelamento";
                EXPECT_TRUE(r.RetCancelamento.Sucesso.isEmpty());
                lidos += int(c.servico.chamadas.size());
            }
        }
        {
            NaCidade c(s);
            if (c.nfse.Configuracoes().Geral().ServicosDisponibilizados.ConsultarRps) {
                c.servico.responder(QString(), semNota);
                c.nfse.ConsultarNFSeporRps(u"45"_s, u"A1"_s, u"1"_s);
                const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
                EXPECT_FALSE(r.Sucesso) << "consulta por RPS: " << erros(r).toStdString();
                EXPECT_FALSE(r.Erros.isEmpty()) << "consulta por RPS";
                lidos += int(c.servico.chamadas.size());
            }
        }
        {
            NaCidade c(s);
            if (c.nfse.Configuracoes().Geral().ServicosDisponibilizados.ConsultarRps) {
                c.servico.responder(QString(), notaIlegivel);
                c.nfse.ConsultarNFSeporRps(u"45"_s, u"A1"_s, u"1"_s);
                const TNFSeConsultaNFSeporRpsResponse &r = c.nfse.WebService().ConsultaNFSeporRps;
                EXPECT_FALSE(r.Sucesso) << "nota ilegível: " << erros(r).toStdString();
                // X203 by the layout; a system that reads its reply its own way
                // names its own reason.
                EXPECT_FALSE(r.Erros.isEmpty()) << "nota ilegível";
                EXPECT_EQ(c.nfse.NotasFiscais().Count(), 0) << "nota ilegível";
                lidos += int(c.servico.chamadas.size());
            }
        }
    }
    // The table reaches the cities, not only the checks before sending.
    EXPECT_GT(lidos, 40);
}

namespace {
// The component on one system in the test city, with the definition the
// program gives the system and every key a system may ask for.
void emSuaCidade(vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste> &c, const QString &sistema,
                 const QString &versao)
{
    RegistrarProvedoresProprios();
    vx::test::PrepararCidadeDoSistema(c.nfse, c.ssl, sistema, versao, {}, c.servico.server.url(u"/ws"_s), u"PR"_s);
    TConfiguracoesNFSe &cfg = c.nfse.Configuracoes();
    c.nfse.DefinicaoDoProvedor = nullptr;
    cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
        u"[9990001]\nNome=Cidade de Teste\nUF=PR\nProvedor=%1\nVersao=%2\nProRecepcionar=%3\nHomRecepcionar=%3\n"
        u"ProSoapAction=http://acao.teste/\nHomSoapAction=http://acao.teste/\n"
        u"ProNameSpace=http://ns.teste/\nHomNameSpace=http://ns.teste/\n"_s.arg(sistema, versao,
                                                                              c.servico.server.url(u"/ws"_s))));
    cfg.Geral().Emitente.WSUser = u"usuario"_s;
    cfg.Geral().Emitente.setWSSenha(u"senha"_s);
    cfg.Geral().Emitente.setWSChaveAcesso(u"CHAVE-1"_s);
    cfg.Geral().Emitente.setWSChaveAutoriz(u"AUT-1"_s);
    cfg.Geral().setCodigoMunicipio(9990001);
    ASSERT_NE(c.nfse.Provider(), nullptr);
    // The cities' own schemas do not come with the program.
    c.nfse.Provider()->ConfigSchemas.Validar = false;
}
} // namespace

// The systems that share the layout's definition keep the layout's rule:
// after an asynchronous send the batch is queried, wherever the system
// offers that query (and only there: elsewhere it would be refused after a
// send that went well).
TEST(ServicosDoLeiauteABRASFv2, TheBatchIsQueriedAfterAnAsynchronousSendWhereverTheSystemOffersIt)
{
    const std::pair<QString, QString> sistemas[] = {
        {u"Coplan"_s, u"2.01"_s},     {u"eReceita"_s, u"2.02"_s},   {u"Desenvolve"_s, u"2.03"_s},
        {u"Elmar"_s, u"2.02"_s},      {u"DSF"_s, u"2.00"_s},        {u"DSF"_s, u"2.03"_s},
        {u"TcheInfo"_s, u"2.04"_s},   {u"Libre"_s, u"2.04"_s},      {u"SystemPro"_s, u"2.01"_s},
        {u"Sigep"_s, u"2.00"_s},      {u"fintelISS"_s, u"2.00"_s},  {u"fintelISS"_s, u"2.04"_s},
        {u"SiapSistemas"_s, u"2.03"_s}, {u"RLZ"_s, u"2.03"_s},      {u"Digifred"_s, u"2.00"_s},
        {u"IPM"_s, u"2.04"_s},        {u"Virtual"_s, u"2.02"_s},    {u"SH3"_s, u"2.00"_s},
        {u"Infisc"_s, u"2.01"_s},     {u"Infisc"_s, u"2.03"_s},     {u"VersaTecnologia"_s, u"2.00"_s},
        {u"MegaSoft"_s, u"2.00"_s},   {u"SysISS"_s, u"2.02"_s},     {u"DeISS"_s, u"2.03"_s},
        {u"SafeWeb"_s, u"2.00"_s},    {u"Citta"_s, u"2.03"_s},      {u"PRODAUB"_s, u"2.04"_s},
        {u"Sintese"_s, u"2.04"_s},    {u"PublicSoft"_s, u"2.03"_s}, {u"SisPMJP"_s, u"2.02"_s},
        {u"ModernizacaoPublica"_s, u"2.02"_s}, {u"Tecnos"_s, u"2.01"_s}, {u"Etherium"_s, u"2.03"_s},
        {u"Etherium"_s, u"2.04"_s},   {u"Sudoeste"_s, u"2.02"_s},   {u"Tributus"_s, u"2.04"_s},
        {u"Sistemas4R"_s, u"2.00"_s}, {u"SigCorp"_s, u"2.03"_s},    {u"NotaInteligente"_s, u"2.00"_s},
        {u"SiapNet"_s, u"2.00"_s},    {u"SSInformatica"_s, u"2.03"_s}, {u"Saatri"_s, u"2.01"_s},
    };
    // These offer the asynchronous batch and its query.
    const QStringList comLote{u"Coplan 2.01"_s, u"eReceita 2.02"_s, u"Desenvolve 2.03"_s, u"Elmar 2.02"_s};
    for (const auto &[sistema, versao] : sistemas) {
        SCOPED_TRACE((sistema + u' ' + versao).toStdString());
        vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste> c;
        RegistrarProvedoresProprios();
        emSuaCidade(c, sistema, versao);
        const TConfigGeral &g = c.nfse.Provider()->ConfigGeral();
        EXPECT_EQ(g.ConsultaLote, g.ServicosDisponibilizados.ConsultarLote);
        if (comLote.contains(sistema + u' ' + versao)) {
            EXPECT_TRUE(g.ServicosDisponibilizados.EnviarLoteAssincrono);
            EXPECT_TRUE(g.ConsultaLote);
        }
    }

    // Desenvolve, as a shop runs it: the send, then its batch query, whose
    // note lands on the RPS it was sent for.
    const Sistema &s = *std::find_if(std::begin(kSistemas), std::end(kSistemas),
                                     [](const Sistema &k) { return k.sistema == u"Desenvolve"_s; });
    vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste> c;
    emSuaCidade(c, s.sistema, s.versao);
    c.servico.envoltorio = u"<RespostaResponse><return>%2</return></RespostaResponse>"_s;
    c.servico.responder(u"PROT-12"_s,
                        vx::test::MensagemEm(u"ConsultarLoteRpsResposta"_s, kAbrasf2,
                                             u"<Situacao>4</Situacao><ListaNfse>"_s + notaDaCidade(s) + u"</ListaNfse>"_s));
    c.servico.responder(u"InfDeclaracaoPrestacaoServico"_s, vx::test::MensagemEm(u"EnviarLoteRpsResposta"_s, kAbrasf2,
                                                        u"<NumeroLote>12</NumeroLote><DataRecebimento>2026-12-30T10:00:00"
                                                        u"</DataRecebimento><Protocolo>PROT-12</Protocolo>"_s));
    TConfiguracoesNFSe &cfg = c.nfse.Configuracoes();
    cfg.Geral().ConsultaLoteAposEnvio = true;
    cfg.WebServices().AguardarConsultaRet = 0;
    TNotaFiscal &n = vx::test::NotaABRASFv1DeTeste(c.nfse, u"45"_s);
    n.NFSe().Competencia = n.NFSe().DataEmissao;
    n.NFSe().Servico.CodigoCnae = u"6201501"_s;
    c.nfse.Emitir(u"12"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = c.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_EQ(e.Protocolo, u"PROT-12"_s);
    ASSERT_EQ(c.servico.chamadas.size(), 2);
    EXPECT_TRUE(c.servico.chamadas[1].corpo.contains(u"PROT-12"_s)) << c.servico.chamadas[1].corpo.toStdString();
    const TNFSeConsultaLoteRpsResponse &l = c.nfse.WebService().ConsultaLoteRps;
    EXPECT_TRUE(l.Erros.isEmpty()) << erros(l).toStdString();
    ASSERT_NE(c.nfse.NotasFiscais().FindByRps(u"45"_s), nullptr);
    EXPECT_EQ(c.nfse.NotasFiscais().FindByRps(u"45"_s)->NFSe().Numero, u"3001"_s);
}

// What the layout has no message for (the batch situation, the token, the
// DANFSe) is refused by raising, with the component left idle and nothing
// sent.
TEST(ServicosDoLeiauteABRASFv2, AServiceOutsideTheLayoutRaisesAndLeavesTheComponentIdle)
{
    const struct
    {
        const char *nome;
        std::function<void(TVIVoNFSeX &)> pedir;
        QString texto;
    } casos[] = {
        {"situação do lote", [](TVIVoNFSeX &n) { n.ConsultarSituacao(u"PROT-1"_s); },
         u"Serviço Consultar Situação não implementado para este provedor."_s},
        {"token", [](TVIVoNFSeX &n) { n.GerarToken(); }, u"Serviço Gerar Token não implementado para este provedor."_s},
        {"DANFSe", [](TVIVoNFSeX &n) { n.ObterDANFSE(u"3001"_s); },
         u"Serviço Obter DANFSE não implementado para este provedor."_s},
    };
    for (const QString &sistema : {u"Coplan"_s, u"eReceita"_s}) {
        for (const auto &k : casos) {
            SCOPED_TRACE((sistema + u" / "_s).toStdString() + k.nome);
            vx::test::ComponenteComServico<vx::test::ServicoSoapDeTeste> c;
            emSuaCidade(c, sistema, sistema == u"Coplan"_s ? u"2.01"_s : u"2.02"_s);
            QString mensagem;
            try {
                k.pedir(c.nfse);
            } catch (const vx::dfe::EVIVoDFeException &e) {
                mensagem = e.message();
            }
            EXPECT_EQ(mensagem, k.texto);
            EXPECT_EQ(c.nfse.Status(), TStatusVIVoNFSe::stNFSeIdle);
            EXPECT_TRUE(c.servico.chamadas.isEmpty());
        }
    }
}
