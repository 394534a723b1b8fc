/*
 * Adapts the ABRASF 2.04 provider and its writer to one city system. The definition goes to the
 * base constructor, the constructor body then adjusts what that left, and the writer changes the
 * taker's element name and the declaration id. GerarIdAssinatura reads an element's id back from
 * the XML and cuts it at "_", so the "ID_" form set by the writer and that cut must change
 * together.
 */
#include "fiscal/nfse/providers/PRODAUB/ProvedorPRODAUB.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderPRODAUB204::TVIVoNFSeProviderPRODAUB204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    ConfigWebServices.AtribVerLote = u"versao"_s;
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = true;
    // Agrees with AssinarRpsSubstituicao = false in DefinicaoPadrao; change both together.
    ConfigAssinar.RpsSubstituirNFSe = false;
    // A fallback only: a prefix already set by the base constructor is kept.
    if (ConfigAssinar.IdSignatureValue.isEmpty())
        ConfigAssinar.IdSignatureValue = u"ID_ASSINATURA_"_s;
}

QString TVIVoNFSeProviderPRODAUB204::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.04"_s;
    d.PastaSchemas = u"abrasf-2/2.04"_s;
    d.Schema = u"nfse_v2-04.xsd"_s;
    // Every operation of the layout, the four queries among them.
    d.Servicos = TodosOsServicosABRASFv2();
    d.GeralExtra = u"GerarPrestadorLoteRps=1\n"_s;
    d.AssinarRpsSubstituicao = false;
    return d.Texto();
}

void TVIVoNFSeProviderPRODAUB204::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderPRODAUB204>(u"TVIVoNFSeProviderPRODAUB204"_s); }

QString TVIVoNFSeProviderPRODAUB204::GerarIdAssinatura(const QString &xml, const QString &elemento,
                                                      const QString &atributo) const
{
    if (ConfigAssinar.IdSignatureValue.isEmpty())
        return {};
    const QString uri = vx::dfe::ExtrairURI(xml, elemento, atributo);
    // For "ID_15A1" the separator is at 2, so "15A1" is appended to the prefix; an id without "_"
    // is appended whole.
    const qsizetype sep = uri.indexOf(u'_');
    return ConfigAssinar.IdSignatureValue + (sep < 0 ? uri : uri.mid(sep + 1));
}

QString TVIVoNFSeProviderPRODAUB204::GetIdCancelamento(const QString &, const QString &, const QString &numero) const
{
    const QString &id = ConfigGeral().Identificador;
    // The leading blank lets the result follow the element name directly. With no Identificador
    // configured, no attribute is produced.
    return id.isEmpty() ? QString() : u" "_s + id + u"=\"ID_PEDIDO_CANCELAMENTO_"_s + numero + u'"';
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderPRODAUB204::CriarTransporte()
{
    // m_ssl is borrowed, not owned, so its flag is set again for each transport created.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return TransporteSoapDaCidade::RequestAbrasf(
        m_ssl, {u"DecodificarEntidadesXml"_s, u"RemoverDeclaracaoXml"_s, u"RemoverPrefixosNFSe"_s});
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderPRODAUB204::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_PRODAUB204>(*this, nfse);
}

TNFSeW_PRODAUB204::TNFSeW_PRODAUB204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // Virtual calls do not reach a derived class during construction, so the qualified name states
    // which settings apply here.
    TNFSeW_PRODAUB204::Configuracao();
}

void TNFSeW_PRODAUB204::Configuracao()
{
    // Runs first, or the base's settings could replace the two below.
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrInformacoesComplemetares = 0;
    TagTomador = u"TomadorServico"_s;
}

void TNFSeW_PRODAUB204::DefinirIDDeclaracao()
{
    NFSe.InfID.ID = u"ID_"_s + vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie
                    + Provider().TipoRPSToStr(NFSe.IdentificacaoRps.Tipo);
}

} // namespace vx::nfse
