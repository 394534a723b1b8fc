/*
 * Speaks the ABRASF 2.02 layout to a SOAP service, changing the shared ABRASF v2 provider only
 * where this service differs. The transport from CriarTransporte puts header and message as text
 * inside an element named after the operation, and LerResposta takes the answer out of the
 * matching Return element as bare XML. LerErros turns the error entries of a reply into items of
 * the response's error list. CriarEscritor supplies the note writer with this service's rate
 * settings. The provider keeps a reference to the TDFeSSL object it is given, so that object has
 * to outlive it.
 */
#include "fiscal/nfse/providers/Sudoeste/ProvedorSudoeste.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

TVIVoNFSeProviderSudoeste202::TVIVoNFSeProviderSudoeste202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // These are set once the base constructor has finished, so they replace whatever values it
    // left there.
    ConfigGeral().CancPreencherMotivo = true;
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

const QString &TVIVoNFSeProviderSudoeste202::NameSpaceDoServico()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the transport's request function can use it without capturing the provider.
    static const QString ns = u"http://nfse.abrasf.org.br"_s;
    return ns;
}

QString TVIVoNFSeProviderSudoeste202::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.02"_s, u"abrasf-2/2.02"_s, u"nfse_v2_02.xsd"_s);
    // The system takes every message unsigned, the layout's own default.
    d.AssinarRps = d.AssinarLote = d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderSudoeste202::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSudoeste202>(u"TVIVoNFSeProviderSudoeste202"_s);
}

namespace {

// Takes the text of the first child, `a` before `b`, that has any, so an entry may use either set
// of names. A child that is present but blank does not end the search: an empty Codigo beside an
// ErroID of "E10" gives "E10".
QString textoDoFilho(const TVIVoXmlNode *n, const QString &a, const QString &b)
{
    for (const QString &nome : {a, b}) {
        const TVIVoXmlNode *f = n->Childrens().FindAnyNs(nome);
        const QString t = f ? f->Content().trimmed() : QString();
        if (!t.isEmpty())
            return t;
    }
    return {};
}

} // namespace

void TVIVoNFSeProviderSudoeste202::LerErros(const QString &retorno, TNFSeWebserviceResponse &r)
{
    if (retorno.trimmed().isEmpty())
        return;
    // The tree lives only for this call. What reaches the response is strings, so nothing there
    // points into it afterwards.
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(retorno, vx::dfe::XmlParseLimits::documentoFiscal());
    LerErros(doc.Root(), u"ListaMensagemRetorno"_s, r);
}

void TVIVoNFSeProviderSudoeste202::LerErros(const TVIVoXmlNode *raiz, const QString &nomeDaLista,
                                            TNFSeWebserviceResponse &r)
{
    if (!raiz)
        return;
    // A reply without the named list is read from its root, which also finds Erro elements placed
    // directly under it.
    const TVIVoXmlNode *lista = raiz->Childrens().FindAnyNs(nomeDaLista);
    if (!lista)
        lista = raiz;
    QList<const TVIVoXmlNode *> erros;
    for (int i = 0; i < lista->Childrens().Count(); ++i)
        if (lista->Childrens().Items(i)->LocalName() == u"Erro"_s)
            erros << lista->Childrens().Items(i);
    // Without Erro children the node itself is read as one entry, for codes and messages written
    // directly in it. If it holds none of those either, the check in the loop drops it and no
    // error is added.
    if (erros.isEmpty())
        erros << lista;
    for (const TVIVoXmlNode *e : erros) {
        const QString codigo = textoDoFilho(e, u"Codigo"_s, u"ErroID"_s),
                      mensagem = textoDoFilho(e, u"Mensagem"_s, u"ErroMensagem"_s),
                      correcao = textoDoFilho(e, u"Correcao"_s, u"ErroSolucao"_s);
        // One text is enough to keep an entry. Of two Erro elements, one blank and one with only
        // an ErroMensagem, just the second is appended, with empty code and correction.
        if (!codigo.isEmpty() || !mensagem.isEmpty() || !correcao.isEmpty())
            r.Erros.append({codigo, mensagem, correcao});
    }
}

// Every reply reader of the layout reads its messages through here, before
// it looks for the notes: a reply that holds only the city's "Erro" list is
// that error, whatever the operation. The layout's own "MensagemRetorno"
// items are still read by the base: a refusal in either form is a refusal.
void TVIVoNFSeProviderSudoeste202::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                          const QString &lista, const QString &)
{
    LerErros(raiz, lista, r);
}

// The city asks for the reason of every cancellation ("MotivoCancelamento",
// in the request of a cancellation and inside a substitution), which the
// published 2.02 schema has no place for: those two messages go as the city
// takes them, every other one is checked against the schema.
void TVIVoNFSeProviderSudoeste202::ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem)
{
    // The comparison is case-sensitive and uses the message names, written "NFSe", not the
    // service's operation names, written "Nfse".
    if (mensagem == u"CancelarNFSe"_s || mensagem == u"SubstituirNFSe"_s)
        return;
    TVIVoNFSeProviderABRASFv2::ValidarSchema(resposta, mensagem);
}

QString TVIVoNFSeProviderSudoeste202::LerResposta(const QString &corpo, const QString &operacao)
{
    RespostaAbrasfDaOperacao(operacao);
    vx::dfe::TVIVoXmlDocument doc;
    // The wrapper gives the parser the single root element XML requires, whatever number of
    // elements the body has at its top level.
    doc.LoadFromXml(u"<corpo>"_s + corpo + u"</corpo>"_s);
    const TVIVoXmlNode *n = vx::dfe::FindInTreeAnyNs(doc.Root(), operacao + u"Return"_s);
    if (!n)
        throw EVIVoNFSeException(u"Resposta sem o elemento %1Return."_s.arg(operacao));
    // The markers go first, wherever they stand, and the trim then leaves an XML declaration, if
    // there is one, at the very start for the next step. "@@RETORNO<a/>@@RETORNO" becomes "<a/>".
    QString t = DecodificarAcentosNomeados(n->Content()).remove(u"@@RETORNO"_s).trimmed();
    t = RemoverDeclaracaoXml(t).trimmed();
    return AplicarLimpeza({u"RemoverEspacosEntreTags"_s, u"RemoverPrefixosNFSe"_s}, t);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSudoeste202::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            RespostaAbrasfDaOperacao(c.Operacao);
            // For GerarNfse the request element is "def:GerarNfse", and the reply function looks
            // for "GerarNfseReturn". Both names come from the same c.Operacao, so they cannot
            // drift apart.
            const QString el = u"def:"_s + c.Operacao;
            DadosDoFio d;
            d.Mensagem = u"<"_s + el + u"><Nfsecabecmsg>"_s + T::ComoTexto(c.Cabecalho) + u"</Nfsecabecmsg><Nfsedadosmsg>"_s
                         + T::ComoTexto(c.Mensagem) + u"</Nfsedadosmsg></"_s + el + u'>';
            d.NameSpaces = {u"xmlns:def=\""_s + NameSpaceDoServico() + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) { return LerResposta(corpo, c.Operacao); });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSudoeste202::CriarEscritor(TNFSe &nfse)
{
    // The rate setting is on by default; the NaoDividir100 parameter turns it off.
    auto w = std::make_unique<TNFSeW_Sudoeste202>(*this, nfse, !ConfigGeral().Params.TemParametro(u"NaoDividir100"_s));
    ConfigurarEscritor(*w);
    return w;
}

TNFSeW_Sudoeste202::TNFSeW_Sudoeste202(TVIVoNFSeXProvider &provedor, TNFSe &nfse, bool dividir100)
    : TNFSeW_ABRASFv2(provedor, nfse), m_dividir100(dividir100)
{
    // The qualified call states that this class's own version runs: during construction a virtual
    // call does not reach a further derived class. By now m_dividir100 is initialised, which
    // Configuracao reads.
    TNFSeW_Sudoeste202::Configuracao();
}

void TNFSeW_Sudoeste202::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    // Set after the base configuration, which would otherwise be free to overwrite these values.
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    DivAliq100 = m_dividir100;
    GerarIDRps = true;
}

} // namespace vx::nfse
