/*
 * Issues notes through SilTecnologia's own SOAP call, on top of the national layout.
 * PrepararEmitir checks and signs the notes, ValidarSchema puts them on one line, and the
 * transport wraps them in CDATA and takes the content of "return" out of the envelope.
 * TratarRetornoEmitir then wraps that content again, finds the element that holds the fields and
 * has ProcessarMensagens sort its messages into errors and alerts. The errors alone decide whether
 * the issue succeeded.
 */
#include "fiscal/nfse/providers/SilTecnologia/ProvedorSilTecnologiaAPIPropria.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// Line breaks are deleted, not turned into blanks, so words parted only by a break are joined. The
// argument is a copy and the caller's text stays as it was.
QString semQuebras(QString t) { return t.remove(u'\r').remove(u'\n'); }

} // namespace

// Only ve100 selects definition 1.00; every other configured version gets 1.01, the same fallback
// CriarEscritor applies to the writer.
TVIVoNFSeProviderSilTecnologiaAPIPropria::TVIVoNFSeProviderSilTecnologiaAPIPropria(TConfiguracoesNFSe &c,
                                                                                   vx::dfe::TDFeSSL &ssl,
                                                                                   const vx::IniFile &d)
    : TVIVoNFSeProviderPadraoNacional(
          c, ssl,
          DefinicaoOuPadrao(d, DefinicaoPadrao(c.Geral().Versao == TVersaoNFSe::ve100 ? u"1.00"_s : u"1.01"_s)))
{
    ConfigGeral().QuebradeLinha = u"|"_s;
}

QString TVIVoNFSeProviderSilTecnologiaAPIPropria::DefinicaoPadrao(const QString &versao)
{
    // Issuing only: the other operations have no message and are refused
    // (X001) before anything is built.
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderSilTecnologiaAPIPropria")).arg(versao);
}

void TVIVoNFSeProviderSilTecnologiaAPIPropria::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSilTecnologiaAPIPropria>(u"TVIVoNFSeProviderSilTecnologiaAPIPropria"_s);
}

QString TVIVoNFSeProviderSilTecnologiaAPIPropria::NameSpaceDoServico() { return u"http://ws.nfse.siltecnologia.com.br/"_s; }

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSilTecnologiaAPIPropria::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_SilTecnologiaAPIPropria>(*this, nfse);
    ConfigurarEscritor(*w);
    // Runs after ConfigurarEscritor, so that a version set there is corrected too: anything other
    // than 1.00 or 1.01 is written as 1.01.
    if (w->VersaoNFSe != TVersaoNFSe::ve100 && w->VersaoNFSe != TVersaoNFSe::ve101)
        w->VersaoNFSe = TVersaoNFSe::ve101;
    return w;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSilTecnologiaAPIPropria::CriarTransporte()
{
    Ssl().UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteSoapDaCidade>(
        Ssl(),
        [](const ChamadaNFSe &c) {
            DadosDoFio d;
            // An XML declaration may stand only at the very start of a document, so it is removed
            // before the message goes inside the xml element.
            d.Mensagem = u"<nfse:NotaFiscalNacionalGerar><xml>"_s +
                         EmbalarMensagem(TPortador::CDATA, RemoverDeclaracaoXml(c.Mensagem)) +
                         u"</xml></nfse:NotaFiscalNacionalGerar>"_s;
            d.NameSpaces = {u"xmlns:nfse=\""_s + NameSpaceDoServico() + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            // The answer's markup inside "return", or its text when escaped.
            vx::dfe::TVIVoXmlDocument doc;
            // The extra root lets a body with several elements side by side be parsed as one
            // document.
            doc.LoadFromXml(u"<corpo>"_s + corpo + u"</corpo>"_s);
            // The search covers the whole tree and ignores namespaces, so neither the name nor the
            // prefix of the element around "return" matters.
            const TVIVoXmlNode *n = vx::dfe::FindInTreeAnyNs(doc.Root(), u"return"_s);
            if (!n)
                throw EVIVoNFSeException(u"Resposta sem o elemento return."_s);
            return n->Elements().empty() ? n->Content().trimmed() : n->InnerXml();
        });
}

void TVIVoNFSeProviderSilTecnologiaAPIPropria::ValidarSchema(TNFSeWebserviceResponse &r, const QString &)
{
    // The system publishes no schema for its call: the documents go on one line.
    r.ArquivoEnvio = semQuebras(r.ArquivoEnvio);
}

void TVIVoNFSeProviderSilTecnologiaAPIPropria::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // The NFS-e documents, signed on "infNFSe" (the XmlRps elements).
    if (QuantidadeAceita(r) && AssinarNotas(r))
        DefinirPedido({}, QByteArrayLiteral("POST"));
}

// Reads both lists from the direct children of raiz only, so the caller must pass the element that
// holds them, not one above it.
void TVIVoNFSeProviderSilTecnologiaAPIPropria::ProcessarMensagens(const TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r)
{
    // The name "mensagem" serves both as an entry and as the text field within an entry. Only one
    // with child elements counts as an entry; when a list holds codigo, mensagem and correcao
    // directly, none qualifies and the list itself is read as the single entry.
    const auto itens = [](const TVIVoXmlNode *lista) {
        std::vector<const TVIVoXmlNode *> l;
        for (const TVIVoXmlNode *m : lista->Childrens().FindAllAnyNs(u"mensagem"_s))
            if (!m->Elements().empty())
                l.push_back(m);
        if (l.empty())
            l.push_back(lista);
        return l;
    };
    if (const TVIVoXmlNode *lista = raiz.Childrens().FindAnyNs(u"listaMensagens"_s))
        for (const TVIVoXmlNode *m : itens(lista)) {
            // "L000" may stand anywhere in the code: "AL0001" becomes an alert, while "E12" or an
            // empty code becomes an error.
            const QString codigo = TextoDoFilho(m, u"codigo"_s), texto = TextoDoFilho(m, u"mensagem"_s),
                          correcao = TextoDoFilho(m, u"correcao"_s);
            // A code with neither text nor correction says nothing.
            if (texto.isEmpty() && correcao.isEmpty())
                continue;
            (codigo.contains(u"L000"_s) ? r.Alertas : r.Erros).append({codigo, texto, correcao});
        }
    // This list feeds only the alerts, whatever the code, and an entry needs a text here: a
    // correction alone is not enough, unlike above.
    if (const TVIVoXmlNode *lista = raiz.Childrens().FindAnyNs(u"ListaMensagemAlertaRetorno"_s))
        for (const TVIVoXmlNode *m : itens(lista))
            if (const QString texto = TextoDoFilho(m, u"mensagem"_s); !texto.isEmpty())
                r.Alertas.append({TextoDoFilho(m, u"codigo"_s), texto, TextoDoFilho(m, u"correcao"_s)});
}

void TVIVoNFSeProviderSilTecnologiaAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    try {
        // "return" holds the answer's elements, or one root around them.
        vx::dfe::TVIVoXmlDocument doc;
        // The transport returns the inside of "return", which may be several elements in a row;
        // wrapping it again gives the parser the single root it needs.
        const TVIVoXmlNode *raiz =
            &RaizDoDocumento(doc, u"<return>"_s + RemoverDeclaracaoXml(r.ArquivoRetorno).trimmed() + u"</return>"_s);
        // These names tell a field from a wrapper. A single child is entered only when it is none
        // of them and has children of its own; without the list, a reply holding just
        // listaMensagens would be entered too far and its messages missed.
        static const QStringList campos{u"dhRecebimento"_s, u"protocolo"_s, u"status"_s, u"listaMensagens"_s,
                                        u"ListaMensagemAlertaRetorno"_s};
        if (const auto filhos = raiz->Elements();
            filhos.size() == 1 && !campos.contains(filhos.front()->LocalName()) && !filhos.front()->Elements().empty())
            raiz = filhos.front();
        ProcessarMensagens(*raiz, r);
        // The date in the response is left untouched when the reply brings none.
        if (const QString data = TextoDoFilho(raiz, u"dhRecebimento"_s); !data.isEmpty())
            r.Data = vx::dfe::StringToDateTimeFiscal(data);
        r.Protocolo = TextoDoFilho(raiz, u"protocolo"_s);
        r.Situacao = TextoDoFilho(raiz, u"status"_s);
    } catch (const std::exception &e) {
        // A reply that cannot be parsed ends here as an error in the response instead of an
        // exception for the caller.
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
    // Alerts do not count against success, but any error already in the response does.
    r.Sucesso = r.Erros.isEmpty();
}

} // namespace vx::nfse
