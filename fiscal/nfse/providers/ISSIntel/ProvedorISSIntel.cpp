/*
 * Adapts the ABRASF 1.0 provider and writer to ISSIntel. The class's registered row drives a
 * request: its deltas shape the writer, and a copy of it, filled with the namespace and action
 * prefix of the current environment, builds the transport. Replies go through the base's error
 * reading and then a second pass over lower-case children. Without a row, the writer gets no
 * deltas and the transport is the base's.
 */
#include "fiscal/nfse/providers/ISSIntel/ProvedorISSIntel.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

QString textoDoFilho(const TVIVoXmlNode *n, const QString &nome)
{
    // A null node ends the loop at once and gives an empty text; otherwise the first child of that
    // name wins.
    for (int i = 0; n && i < n->Childrens().Count(); ++i)
        if (n->Childrens().Items(i)->LocalName() == nome)
            return n->Childrens().Items(i)->Content().trimmed();
    return {};
}

} // namespace

void TVIVoNFSeProviderISSIntel::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderISSIntel>(u"TVIVoNFSeProviderISSIntel"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderISSIntel::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_ISSIntel>(*this, nfse);
    ConfigurarEscritor(*w);
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    return w;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderISSIntel::CriarTransporte()
{
    if (!Membro())
        return TVIVoNFSeProviderABRASFv1::CriarTransporte();
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const TWebserviceInfo &info = producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao;
    // "{servico}" is the city's namespace, "{raiz}" its action prefix.
    m_linhaDaCidade = *Membro();
    // The environment is already chosen here, so both fields get the same value and the row gives
    // the right one whichever environment is read from it.
    m_linhaDaCidade.NamespaceServicoProducao = m_linhaDaCidade.NamespaceServicoHomologacao = info.NameSpace;
    m_linhaDaCidade.RaizNamespaceProducao = m_linhaDaCidade.RaizNamespaceHomologacao = info.SoapAction;
    return TransporteDaLinha(m_linhaDaCidade);
}

void TVIVoNFSeProviderISSIntel::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                       const QString &lista, const QString &mensagem)
{
    TVIVoNFSeProviderABRASFv1::ProcessarMensagemErros(raiz, r, lista, mensagem);
    for (int i = 0; raiz && i < raiz->Childrens().Count(); ++i) {
        const TVIVoXmlNode *l = raiz->Childrens().Items(i);
        if (l->LocalName() != lista)
            continue;
        for (int j = 0; j < l->Childrens().Count(); ++j) {
            const TVIVoXmlNode *m = l->Childrens().Items(j);
            if (m->LocalName() != mensagem)
                continue;
            const QString texto = textoDoFilho(m, u"mensagem"_s);
            // An item without a lower-case text is not added, so a reply in another spelling adds
            // no empty errors.
            if (!texto.isEmpty())
                r.Erros.append({textoDoFilho(m, u"codigo"_s), texto, textoDoFilho(m, u"correcao"_s)});
        }
    }
}

bool TNFSeW_ISSIntel::GerarXml()
{
    if (NFSe.OptanteSimplesNacional == TnfseSimNao::snSim || NFSe.NaturezaOperacao == TnfseNaturezaOperacao::no4)
        NrOcorrAliquota = 1;
    return TNFSeW_ABRASFv1::GerarXml();
}

} // namespace vx::nfse
