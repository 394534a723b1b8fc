/*
 * Speaks the ABRASF 2.02 layout to a SOAP service that has its own names for the operations. One
 * table maps each ABRASF operation to the service's name and to the root expected in the answer,
 * and the request and reply functions of the transport both build their element names from it. The
 * rest of the work stays with the shared ABRASF v2 provider, apart from a few settings here and
 * the service item format in the writer. A new operation therefore starts with a row in that
 * table.
 */
#include "fiscal/nfse/providers/SysISS/ProvedorSysISS.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// The operation's name in the service ("ENVIARLOTERPS") and its answer.
struct OperacaoSysISS
{
    QString nome, resposta;
};

// Finds the service's names for an ABRASF operation. The match is exact and case-sensitive, and an
// operation outside the table raises an exception while the request is being built, instead of
// producing an element with an empty name.
OperacaoSysISS operacaoSysISS(const QString &operacao)
{
    static const QHash<QString, OperacaoSysISS> tabela{
        {u"RecepcionarLoteRps"_s, {u"ENVIARLOTERPS"_s, u"EnviarLoteRpsResposta"_s}},
        {u"RecepcionarLoteRpsSincrono"_s, {u"ENVIARLOTERPSSINCRONO"_s, u"EnviarLoteRpsSincronoResposta"_s}},
        {u"GerarNfse"_s, {u"GERARNFSE"_s, u"GerarNfseResposta"_s}},
        {u"ConsultarLoteRps"_s, {u"CONSULTARLOTERPS"_s, u"ConsultarLoteRpsResposta"_s}},
        {u"ConsultarNfsePorFaixa"_s, {u"CONSULTARNFSEFAIXA"_s, u"ConsultarNfseFaixaResposta"_s}},
        {u"ConsultarNfsePorRps"_s, {u"CONSULTARNFSERPS"_s, u"ConsultarNfseRpsResposta"_s}},
        {u"ConsultarNfseServicoPrestado"_s, {u"CONSULTARNFSESERVICOPRESTADO"_s, u"ConsultarNfseServicoPrestadoResposta"_s}},
        {u"ConsultarNfseServicoTomado"_s, {u"CONSULTARNFSESERVICOTOMADO"_s, u"ConsultarNfseServicoTomadoResposta"_s}},
        {u"CancelarNfse"_s, {u"CANCELARNFSE"_s, u"CancelarNfseResposta"_s}},
        {u"SubstituirNfse"_s, {u"SUBSTITUIRNFSE"_s, u"SubstituirNfseResposta"_s}},
    };
    const auto it = tabela.constFind(operacao);
    if (it == tabela.cend())
        throw EVIVoNFSeException(u"O sistema SysISS não oferece a operação %1."_s.arg(operacao));
    return *it;
}

// "Enviarloterps": the generated services' element names.
QString capitalizado(const QString &nome) { return nome.left(1) + nome.mid(1).toLower(); }

} // namespace

TVIVoNFSeProviderSysISS202::TVIVoNFSeProviderSysISS202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                       const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // Assigned after the base constructor has run, so these values stand over its own.
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderSysISS202::DefinicaoPadrao()
{
    // AssinarLote is left out of the assignments below and so keeps the value
    // DefinicaoComTodosOsServicos gave it.
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.02"_s, u"abrasf-2/2.02"_s, u"nfse_v2_02.xsd"_s);
    // Only the batch is signed.
    d.AssinarRps = d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderSysISS202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSysISS202>(u"TVIVoNFSeProviderSysISS202"_s);
}

QString TVIVoNFSeProviderSysISS202::LerResposta(const QString &corpo, const QString &saida, const QString &resposta)
{
    // `saida` is the element that carries the escaped answer and `resposta` the root expected
    // inside it; the helper takes a list of carriers, and here there is one.
    return LerRespostaEscapada(corpo, {saida}, resposta);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSysISS202::CriarTransporte()
{
    // Copied from the configuration each time a transport is created, so a later change to the
    // setting takes effect with the next transport.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            const OperacaoSysISS o = operacaoSysISS(c.Operacao);
            // ConsultarNfsePorFaixa, for example, becomes "ws:ws.CONSULTARNFSEFAIXA" around
            // "ws:Consultarnfsefaixain". The operation keeps its capitals while the inner element
            // does not. Only the message is placed inside; the call's header is not sent.
            const QString op = u"ws:ws."_s + o.nome, entrada = u"ws:"_s + capitalizado(o.nome) + u"in"_s;
            DadosDoFio d;
            d.Mensagem = u"<"_s + op + u"><"_s + entrada + u'>' + T::ComoTexto(c.Mensagem) + u"</"_s + entrada
                         + u"></"_s + op + u'>';
            // The action uses the all-capitals name as well: "wsaction/AWS.GERARNFSE" for
            // GerarNfse.
            d.Acao = u"wsaction/AWS."_s + o.nome;
            d.NameSpaces = {u"xmlns:ws=\"ws\""_s};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            // Looked up again from the call, so no state passes from request to reply. GerarNfse
            // is read from "Gerarnfseout", with GerarNfseResposta as the expected root.
            const OperacaoSysISS o = operacaoSysISS(c.Operacao);
            return LerResposta(corpo, capitalizado(o.nome) + u"out"_s, o.resposta);
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSysISS202::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_SysISS202>(*this, nfse);
}

TNFSeW_SysISS202::TNFSeW_SysISS202(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // The base constructor cannot reach this class's override, so the configuration is run here,
    // once the base part exists.
    TNFSeW_SysISS202::Configuracao();
}

void TNFSeW_SysISS202::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    // Has to follow the base call, which sets up the writer's defaults and could replace this
    // format.
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
}

} // namespace vx::nfse
