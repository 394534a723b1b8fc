#include "fiscal/nfse/providers/NotaInteligente/ProvedorNotaInteligente.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/NameSpaceDoAmbiente.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderNotaInteligente200::TVIVoNFSeProviderNotaInteligente200(TConfiguracoesNFSe &configuracoes,
                                                                         vx::dfe::TDFeSSL &ssl,
                                                                         const vx::IniFile &definicao)
    : TProvedorABRASFv2DoMembro(configuracoes, ssl, definicao)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().ConsultaNFSe = false;
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = ConfigAssinar.RpsSubstituirNFSe = true;
}

QString TVIVoNFSeProviderNotaInteligente200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarUnitario,ConsultarLote,CancelarNfse,SubstituirNfse"_s;
    d.Secoes = {u"Recepcionar"_s, u"GerarNFSe"_s, u"ConsultarLote"_s, u"CancelarNFSe"_s, u"SubstituirNFSe"_s};
    return d.Texto();
}

void TVIVoNFSeProviderNotaInteligente200::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderNotaInteligente200>(u"TVIVoNFSeProviderNotaInteligente200"_s); }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderNotaInteligente200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    // The environment's namespace of the city table, read at every call; an
    // empty one is still declared, as the system expects.
    const QString ns = NameSpaceDoAmbiente(ConfigWebServices, Configuracoes());
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            DadosDoFio d;
            d.Mensagem = u"<"_s + c.Operacao + u"><Body>"_s + T::ComoTexto(c.Mensagem) + u"</Body></"_s + c.Operacao
                         + u'>';
            d.Acao = c.Operacao;
            d.NameSpaces = {u"xmlns=\""_s + T::ComoAtributo(ns) + u'"'};
            return d;
        },
        // The whole body is the result; entities are not decoded.
        [](const QString &corpo, const ChamadaNFSe &) {
            return AplicarLimpeza({u"RemoverEspacosEntreTags"_s, u"NormalizarQuebrasDeLinha"_s}, corpo).trimmed();
        });
}

TNFSeW_NotaInteligente200::TNFSeW_NotaInteligente200(TVIVoNFSeXProvider &provedor, TNFSe &nfse)
    : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_NotaInteligente200::Configuracao();
}

void TNFSeW_NotaInteligente200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    TagTomador = u"TomadorServico"_s;
}

} // namespace vx::nfse
