#include "fiscal/nfse/providers/NFEletronica/ProvedorNFEletronica.h"

#include "fiscal/nfse/core/NosXml.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

bool ehXml(const QString &t) { return t.contains(u'<') && t.contains(u'>'); }

} // namespace

void TVIVoNFSeProviderNFEletronica::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderNFEletronica"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderNFEletronica>(*c.Geral().Linha(), c, s, d);
                                   });
}

QString TVIVoNFSeProviderNFEletronica::GetIdLote(const QString &lote) const
{
    return u" "_s + ConfigGeral().Identificador + u"=\""_s + lote.toHtmlEscaped() + u'"';
}

bool TVIVoNFSeProviderNFEletronica::lerResultado(TNFSeWebserviceResponse &r, const QString &elemento,
                                                 const std::function<bool(const QString &)> &aceito, QString &conteudo)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return false;
    }
    vx::dfe::TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(u"<vx-retorno>"_s + r.ArquivoRetorno + u"</vx-retorno>"_s,
                        vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &e) {
        // A bare text is the answer itself.
        conteudo = r.ArquivoRetorno.trimmed();
        if (!ehXml(conteudo) && aceito && aceito(conteudo))
            return true;
        r.Erro(QString(), conteudo);
        return false;
    }
    const TVIVoXmlNode *resultado = ProcurarPorNomeLocal(doc.Root(), elemento);
    if (resultado && !TemElementos(resultado)) {
        conteudo = resultado->Content().trimmed();
        if (!ehXml(conteudo)) {
            if (aceito && aceito(conteudo))
                return true;
            r.Erro(QString(), conteudo.isEmpty() ? u"Resposta vazia do serviço %1."_s.arg(elemento) : conteudo);
            return false;
        }
        vx::dfe::TVIVoXmlDocument interno;
        try {
            interno.LoadFromXml(conteudo, vx::dfe::XmlParseLimits::documentoFiscal());
            ProcessarMensagemErros(interno.Root(), r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
        } catch (const std::exception &) {
            r.Erro(QString(), conteudo);
        }
        return false;
    }
    // The decoded reply is the system's document itself.
    const TVIVoXmlNode *raiz = resultado ? resultado : doc.Root()->Childrens().Count() ? doc.Root()->Childrens().Items(0)
                                                                                       : doc.Root();
    ProcessarMensagemErros(raiz, r, u"ListaMensagemRetorno"_s, u"MensagemRetorno"_s);
    conteudo = raiz->OuterXml();
    return false;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    QString c;
    const bool numero = lerResultado(r, u"UploadArquivoResult"_s, [](const QString &t) { return t.toLongLong() > 0; }, c);
    r.NumeroNota = numero ? QString::number(c.toLongLong()) : u"0"_s;
    r.Sucesso = numero && r.Erros.isEmpty();
}

void TVIVoNFSeProviderNFEletronica::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.NumeroRps.trimmed().isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<ws:referencia>"_s + r.NumeroRps.trimmed().toHtmlEscaped() + u"</ws:referencia>"_s;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    QString c;
    if (lerResultado(r, u"Consulta_Ref_DetalheResult"_s, [](const QString &t) { return t.contains(u"EMITIDA"_s); }, c)) {
        r.NumeroNota = vx::TextFold::digitsOnly(c);
        r.Situacao = c;
    }
}

void TVIVoNFSeProviderNFEletronica::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    if (r.InfConsultaNFSe.tpConsulta != TtpConsulta::tcPorNumero) {
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
        return;
    }
    r.ArquivoEnvio = u"<ws:numNota>"_s + vx::TextFold::digitsOnly(r.InfConsultaNFSe.NumeroIniNFSe) + u"</ws:numNota>"_s;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    QString c;
    lerResultado(r, u"ConsultaXmlNotaResult"_s, {}, c);
    if (!r.Erros.isEmpty() || !ehXml(c))
        return;
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(u"<vx-retorno>"_s + c + u"</vx-retorno>"_s, vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *xml = ProcurarPorNomeLocal(doc.Root(), u"XML"_s);
    QList<const TVIVoXmlNode *> notas;
    for (int i = 0; xml && i < xml->Childrens().Count(); ++i)
        if (xml->Childrens().Items(i)->LocalName() == u"NFSE"_s)
            notas << xml->Childrens().Items(i);
    if (notas.isEmpty()) {
        r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        return;
    }
    for (const TVIVoXmlNode *n : notas) {
        const TVIVoXmlNode *nf = n->Childrens().FindAnyNs(u"NF"_s);
        const TVIVoXmlNode *numero = nf ? nf->Childrens().FindAnyNs(u"Numero"_s) : nullptr;
        TNotasFiscais *lista = NotasFiscais();
        TNotaFiscal *nota = lista && numero ? lista->FindByNFSe(numero->Content().trimmed()) : nullptr;
        SalvarXmlNfse(CarregarXmlNfse(nota, n->OuterXml()));
    }
}

void TVIVoNFSeProviderNFEletronica::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    const TInfConsultaLinkNFSe &c = r.InfConsultaLinkNFSe;
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    if (c.NumeroRps <= 0) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<ws:referencia>"_s + QString::number(c.NumeroRps) + u"</ws:referencia><ws:num_NF>"_s +
                     c.NumeroNFSe.trimmed().toHtmlEscaped() + u"</ws:num_NF>"_s;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    // The link's query would break the reply's markup.
    r.ArquivoRetorno.replace(u"&b="_s, u"&amp;b="_s);
    const QString host = Membro() ? Membro()->Extras.value(u"HostLinkNFSe"_s) : QString();
    QString c;
    // A link names the system's host; digits alone are a note number, but
    // "0" is the system saying it has none, which is no link.
    lerResultado(r, u"Consulta_LinkResult"_s,
                 [&](const QString &t) {
                     if (!host.isEmpty() && t.contains(host))
                         return true;
                     const QString d = vx::TextFold::digitsOnly(t);
                     return !t.isEmpty() && d == t && t.toLongLong() > 0;
                 },
                 c);
    r.Link = c;
}

void TVIVoNFSeProviderNFEletronica::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    if (c.CodCancelamento.trimmed().isEmpty()) {
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<ws:nNF>"_s + c.NumeroNFSe.trimmed().toHtmlEscaped() + u"</ws:nNF><ws:motivo>"_s +
                     c.MotCancelamento.trimmed().toHtmlEscaped() + u"</ws:motivo>"_s;
}

void TVIVoNFSeProviderNFEletronica::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    QString c;
    lerResultado(r, u"Cancela_NFeResult"_s, {}, c);
}

} // namespace vx::nfse
