/*
 * Sends a signed national DPS to Betha's own SOAP service, one per request. CriarEscritor makes
 * the writer use the prefix dps, CorpoDoPedido finds the element by that prefix and moves its
 * content into the request element, and NameSpacesDoEnvelope binds the prefix for the result.
 * These three must agree.
 */
#include "fiscal/nfse/providers/Betha/ProvedorBethaAPIPropria.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderBethaAPIPropria::TVIVoNFSeProviderBethaAPIPropria(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                   const vx::IniFile &d)
    : TVIVoNFSeProviderDpsPorSoap(c, ssl, d, u"id"_s)
{
}

void TVIVoNFSeProviderBethaAPIPropria::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderBethaAPIPropria>(u"TVIVoNFSeProviderBethaAPIPropria"_s);
}

const QString &TVIVoNFSeProviderBethaAPIPropria::NameSpaceDoServico()
{
    static const QString ns = u"http://www.betha.com.br/e-nota-dps-service"_s;
    return ns;
}

const QString &TVIVoNFSeProviderBethaAPIPropria::AcaoDeRecepcao()
{
    static const QString acao = NameSpaceDoServico() + u"/RecepcionarDps"_s;
    return acao;
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderBethaAPIPropria::CriarEscritor(TNFSe &nfse)
{
    auto w = TVIVoNFSeProviderDpsPorSoap::CriarEscritor(nfse);
    // Changing this prefix would make the search in CorpoDoPedido fail, as it looks for the
    // literal dps:DPS.
    w->PrefixoPadrao = u"dps"_s;
    return w;
}

QStringList TVIVoNFSeProviderBethaAPIPropria::NameSpacesDoEnvelope() const
{
    return {u"xmlns:dps=\""_s + NameSpaceDoServico() + u'"'};
}

QString TVIVoNFSeProviderBethaAPIPropria::CorpoDoPedido(const QString &dps, QString &erro) const
{
    // The DPS as the writer makes it, whatever its layout version: its root
    // "dps:DPS" with any attributes, up to its end.
    const QString texto = RemoverDeclaracaoXml(dps);
    static const QRegularExpression abre(u"<dps:DPS(?:\\s[^>]*)?>"_s);
    const QRegularExpressionMatch a = abre.match(texto);
    // The end tag is searched after the opening one; -1 stands for either tag missing and leads to
    // the error text and an empty body.
    const qsizetype fim = a.hasMatch() ? texto.indexOf(u"</dps:DPS>"_s, a.capturedEnd()) : -1;
    if (fim < 0) {
        erro = u"DPS não encontrada no pedido: o sistema Betha recebe o elemento dps:DPS assinado."_s;
        return {};
    }
    // Only the content is carried over, so attributes of the original root are replaced by versao
    // 1.0.
    return u"<dps:RecepcionarDpsEnvio><dps:DPS versao=\"1.0\">"_s + texto.mid(a.capturedEnd(), fim - a.capturedEnd()) +
           u"</dps:DPS></dps:RecepcionarDpsEnvio>"_s;
}

} // namespace vx::nfse
