/*
 * Builds and reads the messages of a city system that follows ABRASF v1 except in its unit send
 * and its NFS-e queries. A unit send gets an envelope written here around the RPS already
 * generated, and its answer is searched once more after the base has handled it; other send modes
 * go straight to the base. Queries by number or range first choose their method and then get a
 * range message, while other kinds end in an error.
 */
#include "fiscal/nfse/providers/BHISS/ProvedorBHISS.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderBHISS::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderBHISS>(u"TVIVoNFSeProviderBHISS"_s);
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderBHISS::CriarLeitor(TNFSe &nfse)
{
    // Configured by the base like the layout's own reader, from which it differs only in
    // NormatizarXml.
    auto r = std::make_unique<TNFSeR_BHISS>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

QString TNFSeR_BHISS::NormatizarXml(const QString &xml) const
{
    // Before the layout's normalisation, which would keep the stray "&" as text.
    return TNFSeR_ABRASFv1::NormatizarXml(QString(xml).replace(u"&>"_s, u" "_s));
}

void TVIVoNFSeProviderBHISS::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    if (r.ModoEnvio != TmodoEnvio::meUnitario) {
        TVIVoNFSeProviderABRASFv1::GerarMsgDadosEmitir(r, params);
        return;
    }
    // The unit send carries a batch of its own, signed as "LoteRps".
    const TDocElement *d = ConfigMsgDados.Mensagem(u"GerarNFSe"_s);
    // The leading blank belongs to the attribute, so the pieces join without separators and an
    // absent namespace leaves no gap.
    const QString ns = d && !d->xmlns.isEmpty() ? u" xmlns=\""_s + d->xmlns + u'"' : QString();
    const QString &id = ConfigGeral().Identificador;
    // With Identificador "Id" and batch 15 this gives Id="Lote_15".
    const QString idLote = ConfigAssinar.IncluirURI && !id.isEmpty()
                               ? u" "_s + id + u"=\"Lote_"_s + r.NumeroLote.toHtmlEscaped() + u'"'
                               : QString();
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    QString im;
    // Letters stay, unlike in the query below: "12.345-A" becomes "12345A".
    for (const QChar ch : e.InscMun)
        if (ch.isLetterOrNumber())
            im += ch;
    // Versao and Xml go in unescaped because they are already markup. QuantidadeRps counts the
    // loaded notes, not the RPS inside params.Xml, so the two must agree.
    r.ArquivoEnvio = u"<GerarNfseEnvio"_s + ns + u"><LoteRps"_s + (ConfigMsgDados.GerarNSLoteRps ? ns : QString()) +
                     idLote + params.Versao + u"><NumeroLote>"_s + r.NumeroLote.toHtmlEscaped() +
                     u"</NumeroLote><Cnpj>"_s + vx::TextFold::digitsOnly(e.CNPJ) + u"</Cnpj><InscricaoMunicipal>"_s +
                     im.toHtmlEscaped() + u"</InscricaoMunicipal><QuantidadeRps>"_s +
                     QString::number(NotasOuFalha().Count()) + u"</QuantidadeRps><ListaRps>"_s + params.Xml +
                     u"</ListaRps></LoteRps></GerarNfseEnvio>"_s;
}

void TVIVoNFSeProviderBHISS::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    // The base goes first; what follows only adds the verification code.
    TVIVoNFSeProviderABRASFv1::TratarRetornoEmitir(r);
    if (r.ModoEnvio != TmodoEnvio::meUnitario || r.ArquivoRetorno.trimmed().isEmpty())
        return;
    vx::dfe::TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &) {
        return; // already told by the base
    }
    // Looks among the root's children under any namespace; without the element the code stays as
    // the base left it.
    if (const TVIVoXmlNode *c = doc.Root() ? doc.Root()->Childrens().FindAnyNs(u"CodigoVerificacao"_s) : nullptr)
        r.CodigoVerificacao = c->Content().trimmed();
}

void TVIVoNFSeProviderBHISS::DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    // The same two kinds that PrepararConsultaNFSe accepts; change both together.
    const TtpConsulta t = r.InfConsultaNFSe.tpConsulta;
    if (t == TtpConsulta::tcPorNumero || t == TtpConsulta::tcPorFaixa)
        r.Metodo = TMetodo::tmConsultarNFSe;
    else
        TVIVoNFSeProviderABRASFv1::DefinirMetodoDaConsultaNFSe(r);
}

void TVIVoNFSeProviderBHISS::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &c = r.InfConsultaNFSe;
    if (c.tpConsulta != TtpConsulta::tcPorNumero && c.tpConsulta != TtpConsulta::tcPorFaixa) {
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
        return;
    }
    // Text without digits counts as not informed.
    const QString inicial = vx::TextFold::digitsOnly(c.NumeroIniNFSe);
    if (inicial.isEmpty()) {
        r.Erro(u"X105"_s, u"Número Inicial da NFSe não informado."_s);
        return;
    }
    r.Metodo = TMetodo::tmConsultarNFSe;
    // The final number is optional: 10 alone sends only NumeroNfseInicial.
    const QString final_ = vx::TextFold::digitsOnly(c.NumeroFinNFSe);
    const QString faixa = u"<Faixa><NumeroNfseInicial>"_s + inicial + u"</NumeroNfseInicial>"_s +
                          (final_.isEmpty() ? QString() : u"<NumeroNfseFinal>"_s + final_ + u"</NumeroNfseFinal>"_s) +
                          u"</Faixa>"_s;
    const TDocElement *d = ConfigMsgDados.Mensagem(u"ConsultarNFSe"_s);
    const QString xmlns = d ? d->xmlns : QString();
    const QString &prefixo = ConfigMsgDados.Prefixo;
    // Only the envelope takes the prefix; the elements inside go without it.
    const QString p = prefixo.isEmpty() ? QString() : prefixo + u':';
    const QString ns = xmlns.isEmpty()      ? QString()
                       : prefixo.isEmpty() ? u" xmlns=\""_s + xmlns + u'"'
                                           : u" xmlns:"_s + prefixo + u"=\""_s + xmlns + u'"';
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    // Pages start at 1, so a page of 0 or less asks for the first.
    r.ArquivoEnvio = u"<"_s + p + u"ConsultarNfseFaixaEnvio"_s + ns + u"><Prestador><Cnpj>"_s +
                     vx::TextFold::digitsOnly(e.CNPJ) + u"</Cnpj><InscricaoMunicipal>"_s +
                     vx::TextFold::digitsOnly(e.InscMun) + u"</InscricaoMunicipal></Prestador>"_s + faixa +
                     u"<Pagina>"_s + QString::number(qMax(1, c.Pagina)) + u"</Pagina></"_s + p +
                     u"ConsultarNfseFaixaEnvio>"_s;
}

} // namespace vx::nfse
