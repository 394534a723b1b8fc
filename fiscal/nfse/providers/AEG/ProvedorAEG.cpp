/*
 * Re-wraps a finished ABRASF 2.02 request for AEG's service. ValidarSchema lets the base class
 * check the message first, then looks up the operation's request element and tests the issuer's
 * two keys. Embrulhar cuts the content out of the old root and sets it, followed by the MetodoInfo
 * trailer, inside a new one that replaces r.ArquivoEnvio. On the way back ProcessarMensagemErros
 * turns the Resultado children of the answer's root into errors.
 */
#include "fiscal/nfse/providers/AEG/ProvedorAEG.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// The request element of each operation.
QString elementoDe(const QString &operacao)
{
    // Keyed by the operation name that ValidarSchema receives. An operation missing here gives an
    // empty string, and ValidarSchema then leaves its message unwrapped.
    static const QHash<QString, QString> elementos = {
        {u"Recepcionar"_s, u"EnviarLoteRpsEnvio"_s},
        {u"ConsultarLote"_s, u"ConsultarLoteRpsEnvio"_s},
        {u"ConsultarNFSeRps"_s, u"ConsultarNfseRpsEnvio"_s},
        {u"ConsultarNFSePorFaixa"_s, u"ConsultarNfsePorFaixaEnvio"_s},
        {u"ConsultarNFSeServicoPrestado"_s, u"ConsultarNfseServicoPrestadoEnvio"_s},
        {u"ConsultarNFSeServicoTomado"_s, u"ConsultarNfseServicoTomadoEnvio"_s},
        {u"CancelarNFSe"_s, u"CancelarNfseEnvio"_s},
        {u"GerarNFSe"_s, u"GerarNfseEnvio"_s},
        {u"RecepcionarSincrono"_s, u"EnviarLoteRpsSincronoEnvio"_s},
        {u"SubstituirNFSe"_s, u"SubstituirNfseEnvio"_s},
    };
    return elementos.value(operacao);
}

} // namespace

void TVIVoNFSeProviderAEG202::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderAEG202>(u"TVIVoNFSeProviderAEG202"_s);
}

// The text in seguranca goes in as it stands, so the caller has to escape the keys beforehand.
QString TVIVoNFSeProviderAEG202::Embrulhar(const QString &mensagem, const QString &elemento, const QString &seguranca)
{
    // The content of the first element of that name (with or without a
    // prefix, in any letter case), its own tags left out.
    const QRegularExpression abre(u"<(?:[\\w.-]+:)?"_s + QRegularExpression::escape(elemento) + u"(?:\\s[^>]*)?>"_s,
                                  QRegularExpression::CaseInsensitiveOption);
    // Stays empty when no matching closing tag is found; the new element then holds nothing but
    // the trailer.
    QString conteudo;
    const QRegularExpressionMatch a = abre.match(mensagem);
    if (a.hasMatch()) {
        // Searched from the end of the opening tag, so an earlier closing tag cannot match.
        const QRegularExpression fecha(u"</(?:[\\w.-]+:)?"_s + QRegularExpression::escape(elemento) + u"\\s*>"_s,
                                       QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch f = fecha.match(mensagem, a.capturedEnd());
        if (f.hasMatch())
            conteudo = mensagem.mid(a.capturedEnd(), f.capturedStart() - a.capturedEnd());
    } else {
        // The layout names the range query otherwise than the system
        // ("ConsultarNfseFaixaEnvio"): the query is the content of the
        // message's root, never left out.
        static const QRegularExpression raiz(u"^\\s*(?:<\\?xml[^>]*\\?>\\s*)?<([\\w.:-]+)(?:\\s[^>]*)?>"_s);
        const QRegularExpressionMatch r = raiz.match(mensagem);
        if (r.hasMatch()) {
            // The last closing tag is taken, so a nested element with the root's name does not cut
            // the content short. With none found the index is -1 and fails the test below.
            const int fim = mensagem.lastIndexOf(u"</"_s + r.captured(1));
            if (fim >= r.capturedEnd())
                conteudo = mensagem.mid(r.capturedEnd(), fim - r.capturedEnd());
        }
    }
    // The old root's namespace went away with its tag, so the new element declares it again.
    return u"<"_s + elemento + u" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"_s + conteudo + u"<MetodoInfo>"_s +
           seguranca + u"<Versao><VersaoNumero>2.02</VersaoNumero><VersaoMetodo>"_s + elemento +
           u"</VersaoMetodo></Versao></MetodoInfo></"_s + elemento + u'>';
}

void TVIVoNFSeProviderAEG202::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem);
    if (!r.Erros.isEmpty())
        return;
    // Despite its name, mensagem holds the operation's name here, not the XML.
    const QString elemento = elementoDe(mensagem);
    if (elemento.isEmpty())
        return;
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    // Empty keys would reach the city as empty elements: the request stops here.
    if (e.WSChaveAcesso().trimmed().isEmpty()) {
        r.Erro(u"X124"_s, u"Emitente.WSChaveAcesso não informada."_s);
        return;
    }
    if (e.WSChaveAutoriz().trimmed().isEmpty()) {
        r.Erro(u"X125"_s, u"Emitente.WSChaveAutoriz não informada."_s);
        return;
    }
    // Escaped because Embrulhar inserts the block unchanged: an ampersand in a key would otherwise
    // make the XML malformed.
    const QString seguranca = u"<Seguranca><ChaveAcesso>"_s + e.WSChaveAcesso().toHtmlEscaped() +
                              u"</ChaveAcesso><ChaveAutorizacao>"_s + e.WSChaveAutoriz().toHtmlEscaped() +
                              u"</ChaveAutorizacao></Seguranca>"_s;
    r.ArquivoEnvio = Embrulhar(r.ArquivoEnvio, elemento, seguranca);
}

// The list and message names passed by the caller are ignored, as the item name is fixed here.
// Only direct children of the root are looked at, and a null root adds nothing.
void TVIVoNFSeProviderAEG202::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                     const QString &, const QString &)
{
    for (int i = 0; raiz && i < raiz->Childrens().Count(); ++i) {
        const TVIVoXmlNode *n = raiz->Childrens().Items(i);
        if (n->LocalName() == u"Resultado"_s)
            r.Erros.append({TextoDoFilho(n, u"ResultadoCodigo"_s), TextoDoFilho(n, u"ResultadoErro"_s), QString()});
    }
}

} // namespace vx::nfse
