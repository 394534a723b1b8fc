/*
 * Carries four ABRASF 2.00 operations over a service that names its element, namespace and action
 * differently for each one and for each environment. OperacaoDoAmbiente turns an operation and the
 * environment into those names, and both functions of the transport depend on it. The constructor
 * fixes the sending mode and the line break mark, which the transport later applies to replies.
 * The writer moves the identifier to the element that the definition names for signing.
 */
#include "fiscal/nfse/providers/Sistemas4R/ProvedorSistemas4R.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

// The settings below are written after the base constructor, so they override what it loaded. The
// configuration must already have its line, which is dereferenced for the base.
TVIVoNFSeProvider4R200::TVIVoNFSeProvider4R200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                               const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // The synchronous batch is the one way of sending that the operation table knows, so another
    // mode would end in the exception of OperacaoDoAmbiente.
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().ConsultaNFSe = false;
    // The city's mark for a line break in the free texts of the RPS.
    ConfigGeral().QuebradeLinha = u"&lt;br&gt;"_s;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProvider4R200::DefinicaoPadrao()
{
    // Built field by field, since just four services exist. Servicos and Secoes describe the same
    // four and have to change together, along with the table in OperacaoDoAmbiente.
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    // The synchronous batch, the batch query (unsigned), the RPS query and
    // the cancellation; no unit send.
    d.Servicos = u"EnviarLoteSincrono,ConsultarLote,ConsultarRps,CancelarNfse"_s;
    d.ConsultaDeLote = true;
    d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = false;
    // Each RPS is signed on its "Rps", which carries the identifier; the
    // declaration carries none.
    d.InfElementoRps = u"Rps"_s;
    d.Secoes = {u"RecepcionarSincrono"_s, u"ConsultarLote"_s, u"ConsultarNFSeRps"_s, u"CancelarNFSe"_s};
    return d.Texto();
}

void TVIVoNFSeProvider4R200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProvider4R200>(u"TVIVoNFSeProvider4R200"_s);
}

// Composes the names from one table row. ConsultarLoteRps in homologation gives the element
// "hConsultarLoteRps.Execute" and the action "AbrasfNFSeactionAHCONSULTARLOTERPS.Execute"; in
// production the "h" goes and "AH" becomes "A".
TVIVoNFSeProvider4R200::Operacao4R TVIVoNFSeProvider4R200::OperacaoDoAmbiente(const QString &operacao, bool producao)
{
    struct Linha
    {
        QString elemento, nameSpace, acaoBase, palavra, resposta;
    };
    // The batch query is the odd row: it has its own namespace, and its action base ends without
    // the "/" that the other three carry.
    static const QHash<QString, Linha> tabela{
        {u"RecepcionarLoteRpsSincrono"_s,
         {u"RecepcionarLoteRpsSincrono.Execute"_s, u"Abrasf2"_s, u"Abrasf2action/"_s, u"RECEPCIONARLOTERPSSINCRONO.Execute"_s,
          u"EnviarLoteRpsSincronoResposta"_s}},
        {u"ConsultarLoteRps"_s,
         {u"ConsultarLoteRps.Execute"_s, u"AbrasfNFSe"_s, u"AbrasfNFSeaction"_s, u"CONSULTARLOTERPS.Execute"_s,
          u"ConsultarLoteRpsResposta"_s}},
        {u"ConsultarNfsePorRps"_s,
         {u"ConsultarNfsePorRps.Execute"_s, u"Abrasf2"_s, u"Abrasf2action/"_s, u"CONSULTARNFSEPORRPS.Execute"_s,
          u"ConsultarNfseRpsResposta"_s}},
        {u"CancelarNfse"_s,
         {u"CancelarNfse.Execute"_s, u"Abrasf2"_s, u"Abrasf2action/"_s, u"CANCELARNFSE.Execute"_s,
          u"CancelarNfseResposta"_s}},
    };
    const auto it = tabela.constFind(operacao);
    // An operation outside the four throws here, before a message is built for it.
    if (it == tabela.cend())
        throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(operacao));
    // Homologation: a leading "h" on the element, "AH" in the action.
    return {producao ? it->elemento : u'h' + it->elemento, it->nameSpace,
            it->acaoBase + (producao ? u"A"_s : u"AH"_s) + it->palavra, it->resposta};
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProvider4R200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // Read once and captured by both functions, so a request and its reply are judged by the same
    // environment even if the setting changes in between.
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [producao](const ChamadaNFSe &c) {
            const Operacao4R o = OperacaoDoAmbiente(c.Operacao, producao);
            DadosDoFio d;
            // The message goes in as text, not as child elements, so the service receives it as a
            // single value of Entrada. The opening and closing tags use the same
            // environment-dependent name.
            d.Mensagem = u"<"_s + o.elemento + u" xmlns=\""_s + o.nameSpace + u"\"><Entrada>"_s + T::ComoTexto(c.Mensagem)
                         + u"</Entrada></"_s + o.elemento + u'>';
            d.Acao = o.acao;
            return d;
        },
        [producao, quebra = ConfigGeral().QuebradeLinha](const QString &corpo, const ChamadaNFSe &c) {
            // The texts of the answer carry the system's mark for a line break.
            return LerRespostaEscapada(corpo, {u"Resposta"_s}, OperacaoDoAmbiente(c.Operacao, producao).resposta, quebra);
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProvider4R200::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Sistemas4R200>(*this, nfse);
}

TNFSeW_Sistemas4R200::TNFSeW_Sistemas4R200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // Called again at this level because the base constructor runs before this override can take
    // effect.
    TNFSeW_Sistemas4R200::Configuracao();
}

void TNFSeW_Sistemas4R200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    FormatoCompetencia = vx::dfe::TVIVoTipoCampo::tcDatHor;
    // This pair has to agree with InfElementoRps in DefinicaoPadrao: the signature is made on
    // "Rps", so that is the element that needs the identifier.
    GerarIDDeclaracao = false;
    GerarIDRps = true;
}

} // namespace vx::nfse
