/*
 * Talks ABRASF 2.04 to a service that wants the user and the token inside the header of each
 * request. ExigirCredencial reports missing credentials, CabecalhoDaChamada builds the header from
 * the current settings, and the transport wraps header and message as escaped text. One operation
 * table gives both the name to call and the element expected in the reply. The transport calls
 * back into the provider for the header, so the provider must outlive it.
 */
#include "fiscal/nfse/providers/TcheInfo/ProvedorTcheInfo.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// Used as the header's default namespace, as the namespace of the "nfse" prefix and as the start
// of the SOAP action; a change here moves all three.
const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;

// The capital name goes into both the request element and the action; the other is the element
// looked for in the reply.
struct OperacaoTcheInfo
{
    QString nome, resposta;
};

OperacaoTcheInfo operacaoTcheInfo(const QString &operacao)
{
    static const QHash<QString, OperacaoTcheInfo> tabela{
        {u"GerarNfse"_s, {u"GERARNFSE"_s, u"GerarNfseResposta"_s}},
        {u"ConsultarNfsePorRps"_s, {u"CONSULTARNFSERPS"_s, u"ConsultarNfseRpsResposta"_s}},
        {u"CancelarNfse"_s, {u"CANCELARNFSE"_s, u"CancelarNfseResposta"_s}},
    };
    const auto it = tabela.constFind(operacao);
    // An operation without a row is refused here, before its request is built.
    if (it == tabela.cend())
        throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(operacao));
    return *it;
}

} // namespace

TVIVoNFSeProviderTcheInfo204::TVIVoNFSeProviderTcheInfo204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TProvedorABRASFv2ComCredencial(configuracoes, ssl, definicao)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    ConfigGeral().UseCertificateHTTP = false;
    ConfigAssinar.IncluirURI = false;
}

QString TVIVoNFSeProviderTcheInfo204::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.04"_s;
    d.PastaSchemas = u"abrasf-2/2.04"_s;
    d.Schema = u"nfse_v2-04.xsd"_s;
    d.Servicos = u"EnviarUnitario,ConsultarRps,CancelarNfse"_s;
    d.GeralExtra = u"GerarPrestadorLoteRps=1\nRequerLogin=1\n"_s;
    d.AssinarRps = d.AssinarLote = d.AssinarRpsSubstituicao = false;
    d.Secoes = {u"GerarNFSe"_s, u"ConsultarNFSeRps"_s, u"CancelarNFSe"_s};
    // No identifier attributes on the signed elements and messages.
    return d.Texto().replace(u"Identificador=Id\n"_s, u"Identificador=\n"_s);
}

void TVIVoNFSeProviderTcheInfo204::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderTcheInfo204>(u"TVIVoNFSeProviderTcheInfo204"_s);
}

QString TVIVoNFSeProviderTcheInfo204::CabecalhoDaChamada() const
{
    // The cast is there because Configuracoes() is called from a const method; the settings are
    // only read.
    TConfiguracoesNFSe &c = const_cast<TVIVoNFSeProviderTcheInfo204 *>(this)->Configuracoes();
    const bool producao = c.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const TEmitenteConfNFSe &e = c.Geral().Emitente;
    using T = TransporteSoapDaCidade;
    // User and token are escaped here, and the whole header once more in CriarTransporte. An "&"
    // in the token is thus "&amp;" in the header and "&amp;amp;" on the wire. The user is trimmed,
    // the token is sent as configured.
    return u"<cabecalho versao=\"1.00\" xmlns=\""_s + kNsAbrasf + u"\"><versaoDados>2.04</versaoDados><CodigoIBGE>"_s
           + (producao ? QString::number(c.Geral().CodigoMunicipio()) : u"9999999"_s) + u"</CodigoIBGE><CpfCnpj>"_s
           + T::ComoTexto(e.WSUser.trimmed()) + u"</CpfCnpj><Token>"_s + T::ComoTexto(e.WSSenha()) + u"</Token></cabecalho>"_s;
}

bool TVIVoNFSeProviderTcheInfo204::ExigirCredencial(TNFSeWebserviceResponse &r) const
{
    TConfiguracoesNFSe &c = const_cast<TVIVoNFSeProviderTcheInfo204 *>(this)->Configuracoes();
    const TEmitenteConfNFSe &e = c.Geral().Emitente;
    // Both checks run, so a user and a token missing together are reported in one go.
    if (e.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Usuário (CNPJ ou CPF) do TcheInfo não informado nas configurações do emitente (WSUser)."_s);
    if (e.WSSenha().isEmpty())
        r.Erro(u"X120"_s, u"Token do TcheInfo não informado nas configurações do emitente (WSSenha)."_s);
    // Looks at the whole error list, so an error already in the response also gives false.
    return r.Erros.isEmpty();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderTcheInfo204::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    const QString token = Configuracoes().Geral().Emitente.WSSenha();
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [this](const ChamadaNFSe &c) {
            // For GerarNfse the element is "nfse:NfseWebService.GERARNFSE", and the action ends in
            // "ANFSEWEBSERVICE.GERARNFSE".
            const OperacaoTcheInfo o = operacaoTcheInfo(c.Operacao);
            const QString op = u"nfse:NfseWebService."_s + o.nome;
            DadosDoFio d;
            d.Mensagem = u"<"_s + op + u"><nfse:Nfsecabecmsg>"_s + T::ComoTexto(CabecalhoDaChamada())
                         + u"</nfse:Nfsecabecmsg><nfse:Nfsedadosmsg>"_s + T::ComoTexto(c.Mensagem)
                         + u"</nfse:Nfsedadosmsg></"_s + op + u'>';
            d.Acao = kNsAbrasf + u"action/ANFSEWEBSERVICE."_s + o.nome;
            d.NameSpaces = {u"xmlns:nfse=\""_s + kNsAbrasf + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            return LerRespostaEscapada(corpo, {u"Outputxml"_s}, operacaoTcheInfo(c.Operacao).resposta);
        },
        QStringList{token});
}

TNFSeW_TcheInfo204::TNFSeW_TcheInfo204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_TcheInfo204::Configuracao();
}

void TNFSeW_TcheInfo204::Configuracao()
{
    // The base defaults come first, so that the values below are the ones that remain.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrInformacoesComplemetares = 0;
    NrOcorrCodigoPaisServico = -1;
    NrOcorrCodigoPaisTomador = -1;
    TagTomador = u"TomadorServico"_s;
}

} // namespace vx::nfse
