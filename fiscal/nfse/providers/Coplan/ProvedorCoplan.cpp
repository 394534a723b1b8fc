/*
 * Fits the shared ABRASF v2 provider to one SOAP service through three pieces: a definition that
 * names the operation words, a transport that builds the envelope, and a writer with its own field
 * options. The constructor hands the definition to the base class. The word of each call then
 * reaches the transport, which derives the wrapper, the request element and the action from it and
 * unwraps the reply. The writer settles one field's presence per note, just before it generates
 * the XML.
 */
#include "fiscal/nfse/providers/Coplan/ProvedorCoplan.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderCoplan201::TVIVoNFSeProviderCoplan201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                       const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // These two run after the base constructor, so they stand over whatever value it left there.
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
}

QString TVIVoNFSeProviderCoplan201::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.01"_s, u"abrasf-2/2.01"_s, u"nfse_v2_01.xsd"_s);
    // Each pair ties a service name to the word the transport later receives as c.Operacao. The
    // word becomes part of element names and of the action, so its spelling is part of the
    // protocol.
    d.Operacoes = {{u"RecepcionarSincrono"_s, u"RECEPCIONARLOTERPSSINCRONO"_s},
                   {u"Recepcionar"_s, u"RECEPCIONARLOTERPS"_s},
                   {u"GerarNFSe"_s, u"GERARNFSE"_s},
                   {u"ConsultarLote"_s, u"CONSULTARLOTERPS"_s},
                   {u"ConsultarNFSeRps"_s, u"CONSULTARNFSEPORRPS"_s},
                   {u"ConsultarNFSePorFaixa"_s, u"CONSULTARNFSEFAIXA"_s},
                   {u"ConsultarNFSeServicoPrestado"_s, u"CONSULTARNFSESERVICOPRESTADO"_s},
                   {u"ConsultarNFSeServicoTomado"_s, u"CONSULTARNFSESERVICOTOMADO"_s},
                   {u"CancelarNFSe"_s, u"CANCELARNFSE"_s},
                   {u"SubstituirNFSe"_s, u"SUBSTITUIRNFSE"_s}};
    // The substitution is signed as a whole message too, over the signed RPS.
    d.AssinarSubstituicao = true;
    return d.Texto();
}

void TVIVoNFSeProviderCoplan201::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderCoplan201>(u"TVIVoNFSeProviderCoplan201"_s);
}

QString TVIVoNFSeProviderCoplan201::NomeDoPedido(const QString &palavra)
{
    // The swap touches the request element alone; the wrapper and the action keep the word as it
    // is. "GERARNFSE" becomes "G" + "erarnfse", and the transport then appends "request".
    const QString p = palavra == u"CONSULTARNFSEFAIXA"_s ? u"CONSULTARNFSEPORFAIXA"_s : palavra;
    return p.left(1).toUpper() + p.mid(1).toLower();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderCoplan201::CriarTransporte()
{
    // m_ssl is a reference to the caller's object, so the setting is written there and the object
    // must outlive this provider.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    // Captured by value below: a transport keeps the environment it was created with, even if the
    // setting changes later.
    const QString servico = producao ? u"Tributario_PRODUCAO_FULL"_s : u"TributarioGx16New"_s;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [servico](const ChamadaNFSe &c) {
            // For GERARNFSE, w is "trib:nfse_web_service.GERARNFSE" and r is
            // "trib:Gerarnfserequest". Both are reused for the closing tags, inner one first.
            const QString w = u"trib:nfse_web_service."_s + c.Operacao, r = u"trib:"_s + NomeDoPedido(c.Operacao) + u"request"_s;
            DadosDoFio d;
            d.Mensagem = u"<"_s + w + u"><"_s + r + u"><trib1:nfseCabecMsg>"_s
                         + EmbalarMensagem(TPortador::CDATA, c.Cabecalho) + u"</trib1:nfseCabecMsg><trib1:nfseDadosMsg>"_s
                         + EmbalarMensagem(TPortador::CDATA, c.Mensagem) + u"</trib1:nfseDadosMsg></"_s + r + u"></"_s + w
                         + u'>';
            d.Acao = u"Tributarioaction/ANFSE_WEB_SERVICE."_s + c.Operacao;
            d.NameSpaces = {u"xmlns:trib=\"Tributario\""_s, u"xmlns:trib1=\""_s + servico + u'"'};
            return d;
        },
        // The response element holds outputXML, whose CDATA is the reply.
        [](const QString &corpo, const ChamadaNFSe &) { return T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}); });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderCoplan201::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Coplan201>(*this, nfse);
}

TNFSeW_Coplan201::TNFSeW_Coplan201(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // While the base constructor runs, a virtual call cannot reach this class, so the options
    // below need this call of their own.
    TNFSeW_Coplan201::Configuracao();
}

void TNFSeW_Coplan201::Configuracao()
{
    // The base options come first because the lines below replace some of them.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss = 1;
    NrOcorrDescCond = NrOcorrDescIncond = 1;
    NrOcorrInscEstTomador_1 = 0;
}

bool TNFSeW_Coplan201::GerarXml()
{
    // -1 leaves the field out and 0 lets it appear. It is decided here and not in Configuracao,
    // which runs during construction, so it follows the note's IssRetido at the moment of writing.
    NrOcorrRespRetencao = NFSe.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stNormal ? -1 : 0;
    return TNFSeW_ABRASFv2::GerarXml();
}

} // namespace vx::nfse
