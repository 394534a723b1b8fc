/*
 * Adapts the shared ABRASF 2.00 provider to a system with its own line break marker and its own
 * reply shape. The definition and the constructor settle services and signatures, and the
 * transport wraps each call and cleans and unwraps the reply. The writer only makes two fields of
 * the note obligatory in number. The transport is where the city's parameter acts, so a change
 * there affects every operation.
 */
#include "fiscal/nfse/providers/SH3/ProvedorSH3.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderSH3200::TVIVoNFSeProviderSH3200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                 const vx::IniFile &definicao)
    : TProvedorABRASFv2DoMembro(configuracoes, ssl, definicao)
{
    // Nine characters, without the closing ";": the system's own marker.
    ConfigGeral().QuebradeLinha = u"&lt;br&gt"_s;
    // Only the batch is signed.
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = ConfigAssinar.RpsSubstituirNFSe = false;
}

QString TVIVoNFSeProviderSH3200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    // Every operation of the layout, the four queries among them.
    d.Servicos = TodosOsServicosABRASFv2();
    d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderSH3200::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderSH3200>(u"TVIVoNFSeProviderSH3200"_s); }

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSH3200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    const QString ns = u"http://nfse.abrasf.org.br"_s;
    // Read at every call: the city's parameter names the reply's first step.
    const QString etiqueta = ConfigGeral().Params.ValorParametro(u"ResponseTag"_s).trimmed();
    // Both lambdas capture their texts by value because they are called after this function has
    // returned.
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            return T::OperacaoAbrasf(c, u"nfse:"_s + c.Operacao + u"Request"_s, {}, ns + u'/' + c.Operacao,
                                     {u"xmlns:nfse=\""_s + ns + u'"'});
        },
        [etiqueta](const QString &corpo, const ChamadaNFSe &) {
            // The reply comes as elements (a CDATA section at most), never escaped.
            QString limpo = vx::dfe::RemoverCDATA(AplicarLimpeza({u"RemoverEspacosEntreTags"_s}, corpo));
            // Cuts from the opening mark through the closing one: a 38-character declaration at
            // position 0 has its end mark at 36, and 36 + 2 - 0 = 38. With either mark missing,
            // `f` is -1 and nothing is cut. The removal is by text, so an identical declaration
            // further on goes too.
            const qsizetype i = limpo.indexOf(u"<?"_s);
            const qsizetype f = i < 0 ? -1 : limpo.indexOf(u"?>"_s, i);
            if (f > i)
                limpo.remove(limpo.mid(i, f + 2 - i));
            limpo = AplicarLimpeza({u"NormalizarQuebrasDeLinha"_s}, limpo);
            // Without the parameter no step matches: the reply's root goes whole.
            if (etiqueta.isEmpty())
                return limpo.trimmed();
            vx::dfe::TVIVoXmlDocument doc;
            doc.LoadFromXml(u"<corpo>"_s + limpo + u"</corpo>"_s);
            const vx::dfe::TVIVoXmlNode *n = doc.Root();
            // The first child of "corpo" is the reply's root, and the named element is sought
            // directly below it. An empty reply leaves a null here and ends in the same exception
            // as a missing element.
            n = n && n->Childrens().Count() > 0 ? n->Childrens().Items(0) : nullptr;
            n = n ? n->Childrens().FindAnyNs(etiqueta) : nullptr;
            if (!n)
                throw EVIVoNFSeException(u"Resposta sem o elemento %1."_s.arg(etiqueta));
            return n->InnerXml().trimmed();
        });
}

TNFSeW_SH3200::TNFSeW_SH3200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // The base constructor cannot reach this override, so the settings are applied once the base
    // is built.
    TNFSeW_SH3200::Configuracao();
}

void TNFSeW_SH3200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    // Set after the base configuration, which would otherwise have the last word on both.
    NrOcorrValorIss = 1;
    NrOcorrAliquota = 1;
}

} // namespace vx::nfse
