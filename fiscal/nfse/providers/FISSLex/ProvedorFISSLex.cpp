/*
 * Adapts an ABRASF 1.00 layout to a service that takes queries without their root element and
 * wraps its answers in one more element. On the way out, the base class validates the complete
 * message and the root is cut off afterwards. On the way back, the wrapper is removed from a
 * temporary copy of the reply, which the base class then reads.
 */
#include "fiscal/nfse/providers/FISSLex/ProvedorFISSLex.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderFISSLex::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderFISSLex>(u"TVIVoNFSeProviderFISSLex"_s);
}

QString TVIVoNFSeProviderFISSLex::ConteudoDaRaiz(const QString &mensagem, const QString &raiz)
{
    const QString abertura = u"<"_s + raiz + u" xmlns=\""_s + kNameSpaceABRASFv1 + u"\">"_s;
    const QString fechamento = u"</"_s + raiz + u'>';
    // The search is for the exact text, so "<A xmlns=...>x</A>" gives "x". A missing closing tag
    // makes fim -1, which the second test catches before mid() gets a negative length.
    const qsizetype inicio = mensagem.indexOf(abertura);
    const qsizetype fim = mensagem.lastIndexOf(fechamento);
    if (inicio < 0 || fim < inicio + abertura.size())
        return {};
    return mensagem.mid(inicio + abertura.size(), fim - inicio - abertura.size());
}

QString TVIVoNFSeProviderFISSLex::SemEnvoltorio(const QString &retorno, const QString &envoltorio)
{
    vx::dfe::TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(retorno, vx::dfe::XmlParseLimits::documentoFiscal());
    } catch (const std::exception &) {
        return retorno;
    }
    const TVIVoXmlNode *raiz = doc.Root();
    const TVIVoXmlNode *dentro = raiz ? raiz->Childrens().FindAnyNs(envoltorio) : nullptr;
    if (!dentro)
        return retorno;
    // The root's other elements come first and the wrapper's children after them, all under one
    // new root named after the wrapper. Text and attributes of the old root are not carried over.
    QString corpo;
    for (const TVIVoXmlNode *f : raiz->Elements())
        if (f != dentro)
            corpo += f->OuterXml();
    for (const TVIVoXmlNode *f : dentro->Elements())
        corpo += f->OuterXml();
    return u"<"_s + envoltorio + u'>' + corpo + u"</"_s + envoltorio + u'>';
}

void TVIVoNFSeProviderFISSLex::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // The base class must see the message with its root still on, because what remains afterwards
    // may have no single root. Messages outside the table keep theirs.
    TVIVoNFSeProviderABRASFv1::ValidarSchema(r, mensagem);
    static const QHash<QString, QString> raizes = {{u"ConsultarSituacao"_s, u"ConsultarSituacaoLoteRpsEnvio"_s},
                                                   {u"ConsultarLote"_s, u"ConsultarLoteRpsEnvio"_s},
                                                   {u"ConsultarNFSeRps"_s, u"ConsultarNfseRpsEnvio"_s},
                                                   {u"ConsultarNFSe"_s, u"ConsultarNfseEnvio"_s}};
    if (!r.Erros.isEmpty() || !raizes.contains(mensagem))
        return;
    const QString conteudo = ConteudoDaRaiz(r.ArquivoEnvio, raizes.value(mensagem));
    if (conteudo.isEmpty()) {
        // An empty query would be answered as if the shop had asked nothing.
        r.Erro(u"X999"_s, u"A consulta não está no formato ABRASF 1.00 esperado pelo FISSLex (%1)."_s.arg(
                              raizes.value(mensagem)));
        return;
    }
    r.ArquivoEnvio = conteudo;
}

template <typename R, typename F> void TVIVoNFSeProviderFISSLex::lerSemEnvoltorio(R &r, const QString &envoltorio, F ler)
{
    // The layout reads r.ArquivoRetorno, so the unwrapped text stands there while ler runs and the
    // received text is put back when it returns.
    const QString recebido = r.ArquivoRetorno;
    r.ArquivoRetorno = SemEnvoltorio(recebido, envoltorio);
    ler(r);
    r.ArquivoRetorno = recebido;
}

void TVIVoNFSeProviderFISSLex::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    lerSemEnvoltorio(r, u"Consultarloterpsresposta"_s,
                     [this](TNFSeConsultaLoteRpsResponse &x) { TVIVoNFSeProviderABRASFv1::TratarRetornoConsultaLoteRps(x); });
}

void TVIVoNFSeProviderFISSLex::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    lerSemEnvoltorio(r, u"Consultarnfserpsresposta"_s, [this](TNFSeConsultaNFSeporRpsResponse &x) {
        TVIVoNFSeProviderABRASFv1::TratarRetornoConsultaNFSeporRps(x);
    });
}

void TVIVoNFSeProviderFISSLex::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    lerSemEnvoltorio(r, u"Consultarnfseresposta"_s,
                     [this](TNFSeConsultaNFSeResponse &x) { TVIVoNFSeProviderABRASFv1::TratarRetornoConsultaNFSe(x); });
}

} // namespace vx::nfse
