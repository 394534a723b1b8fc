#include "fiscal/nfse/providers/ISSFortaleza/ProvedorISSFortaleza.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderISSFortaleza::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderISSFortaleza>(u"TVIVoNFSeProviderISSFortaleza"_s);
}

void TVIVoNFSeProviderISSFortaleza::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const QString numero = r.InfCancelamento.NumeroNFSe.trimmed();
    if (numero.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    const TDocElement *canc = ConfigMsgDados.Mensagem(u"CancelarNFSe"_s);
    const TDocElement *rps = ConfigMsgDados.Mensagem(u"XmlRps"_s);
    const QString nsCanc = canc ? canc->xmlns : QString();
    const QString nsRps = rps ? rps->xmlns : QString();
    const QString &pre = ConfigMsgDados.Prefixo, &preTS = ConfigMsgDados.PrefixoTS;
    QString p, t, declaracoes;
    if (!nsCanc.isEmpty()) {
        p = pre.isEmpty() ? QString() : pre + u':';
        declaracoes = (pre.isEmpty() ? u" xmlns=\""_s : u" xmlns:"_s + pre + u"=\""_s) + nsCanc + u'"';
    }
    if (!nsRps.isEmpty() && nsRps != nsCanc) {
        t = preTS.isEmpty() ? QString() : preTS + u':';
        declaracoes += (preTS.isEmpty() ? u" xmlns=\""_s : u" xmlns:"_s + preTS + u"=\""_s) + nsRps + u'"';
    } else if (!preTS.isEmpty()) {
        t = preTS + u':';
    }
    // The cancellation is of the version-2 schema: its namespaces without the
    // version-3 suffix.
    declaracoes.remove(u"_v03.xsd"_s);
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    const QString im = vx::TextFold::digitsOnly(e.InscMun);
    r.ArquivoEnvio = u"<"_s + p + u"CancelarNfseEnvio"_s + declaracoes + u"><"_s + p + u"Prestador><"_s + t + u"Cnpj>"_s +
                     vx::TextFold::digitsOnly(e.CNPJ) + u"</"_s + t + u"Cnpj>"_s +
                     (im.isEmpty() ? QString()
                                   : u"<"_s + t + u"InscricaoMunicipal>"_s + im + u"</"_s + t + u"InscricaoMunicipal>"_s) +
                     u"</"_s + p + u"Prestador><"_s + p + u"NumeroNfse>"_s + numero.toHtmlEscaped() + u"</"_s + p +
                     u"NumeroNfse></"_s + p + u"CancelarNfseEnvio>"_s;
}

void TVIVoNFSeProviderISSFortaleza::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    if (!raiz)
        return;
    r.Sucesso = r.Erros.isEmpty();
    const TVIVoXmlNode *sucesso = raiz->Childrens().FindAnyNs(u"Sucesso"_s);
    const bool cancelada = sucesso && sucesso->Content().trimmed().compare(u"true"_s, Qt::CaseInsensitive) == 0;
    r.RetCancelamento.Sucesso = cancelada ? u"True"_s : u"False"_s;
    if (const TVIVoXmlNode *quando = raiz->Childrens().FindAnyNs(u"DataHora"_s))
        r.RetCancelamento.DataHora = vx::dfe::StringToDateTimeFiscal(quando->Content().trimmed());
    // A reply that does not say it cancelled is no cancellation.
    if (!cancelada && r.Erros.isEmpty())
        r.Erro(u"X209"_s, u"O ISSFortaleza não confirmou o cancelamento da NFS-e (Sucesso diferente de true)."_s);
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
