/*
 * Adapts the ABRASF 1 provider to SimplISS: a login check before sending, its own codes for the
 * special tax regime and an item list inside the service. The regime methods hand over to the
 * simpliss functions, which keep the codes in one place. The writer lets the base build the whole
 * RPS and then adds the items to the finished tree.
 */
#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISS.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/providers/SimplISS/RegimesSimplISS.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderSimplISS::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderSimplISS>(u"TVIVoNFSeProviderSimplISS"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSimplISS::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_SimplISS>(*this, nfse);
    ConfigurarEscritor(*w);
    // The deltas of the city's member are applied last, so they prevail over the general writer
    // settings; a provider without a member keeps those.
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    return w;
}

void TVIVoNFSeProviderSimplISS::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // The base validation runs first, and its errors end the check. After that, user and password
    // are both tested, so a shop missing the two sees both errors at once.
    TVIVoNFSeProviderABRASFv1::ValidarSchema(r, mensagem);
    if (!r.Erros.isEmpty())
        return;
    // Every call carries the login; an empty one would reach the city as
    // empty elements and be refused there, after the note was sent.
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    if (e.WSUser.trimmed().isEmpty())
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
    if (e.WSSenha().isEmpty())
        r.Erro(u"X120"_s, u"Emitente.WSSenha não informada."_s);
}

QString TVIVoNFSeProviderSimplISS::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const
{
    return simpliss::RegimeParaCodigo(t);
}

TnfseRegimeEspecialTributacao TVIVoNFSeProviderSimplISS::StrToRegimeEspecialTributacao(bool &ok, QStringView s) const
{
    return simpliss::CodigoParaRegime(ok, s);
}

QString TVIVoNFSeProviderSimplISS::RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const
{
    return simpliss::DescricaoDoRegime(t);
}

bool TNFSeW_SimplISS::GerarXml()
{
    TNFSeW_ABRASFv1::GerarXml();
    // The base has to run before this, since the items hang on the Servico element it creates.
    // When that element is not found, the document stays as the base made it.
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfRps"_s) : nullptr;
    TVIVoXmlNode *servico = inf ? inf->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    if (!servico)
        return true;
    const auto &itens = NFSe.Servico.ItemServico;
    // The limit only raises an alert: with 1000 items, all 1000 are still written.
    if (itens.Count() > 999)
        AdicionarAlerta(u"#54"_s, u"ItensServico"_s, QString(),
                        u"Número de ocorrências maior que o máximo permitido - Máximo 999"_s);
    for (int i = 0; i < itens.Count(); ++i) {
        const auto &item = itens.Items(i);
        auto no = CriarElemento(u"ItensServico"_s);
        no->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#55"_s, u"Descricao"_s, 1, 100, 1, item.Descricao));
        no->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#56"_s, u"Quantidade"_s, 1, 15, 1,
                                   QVariant::fromValue(item.Quantidade)));
        no->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#57"_s, u"ValorUnitario"_s, 1, 15, 1,
                                   QVariant::fromValue(item.ValorUnitario)));
        // The move hands the item node over to Servico, so no must not be used after it.
        servico->AppendChild(std::move(no));
    }
    return true;
}

} // namespace vx::nfse
