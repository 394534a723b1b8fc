/*
 * Adapts the ABRASF v2 flow to a service that takes a token inside its messages. The base class
 * builds each request first, and the overrides then edit the finished text, placing the token by
 * the tags around it; the note writer instead appends a Token node to the XML tree. A test send
 * borrows the unit message and differs in the operation set for it.
 */
#include "fiscal/nfse/providers/Asten/ProvedorAsten.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/InserirAntes.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

TVIVoNFSeProviderAsten202::TVIVoNFSeProviderAsten202(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                                     vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(linha, configuracoes, ssl, definicao)
{
    // The test send is the unit message, at the row's own test operation.
    TDocElement teste = ConfigMsgDados.Mensagens.value(u"GerarNFSe"_s);
    // value() returns a copy, so changing Operacao leaves the GerarNFSe entry as it was.
    teste.Operacao = u"TesteEnvio"_s;
    ConfigMsgDados.Mensagens.insert(u"TesteEnvio"_s, teste);
}

void TVIVoNFSeProviderAsten202::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderAsten202>(u"TVIVoNFSeProviderAsten202"_s);
}

QString TVIVoNFSeProviderAsten202::token()
{
    return u"<Token>"_s + Configuracoes().Geral().Emitente.WSChaveAutoriz().toHtmlEscaped() + u"</Token>"_s;
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderAsten202::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_Asten202>(*this, nfse);
}

void TVIVoNFSeProviderAsten202::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    if (r.ModoEnvio == TmodoEnvio::meTeste) {
        // The test send is the plain message of the notes.
        TNFSeParamsResponse p = params;
        // An empty tag or a batch one, such as EnviarLoteRpsSincronoEnvio, becomes GerarNfseEnvio;
        // another tag is kept.
        if (p.TagEnvio.isEmpty() || p.TagEnvio.startsWith(u"EnviarLoteRps"_s))
            p.TagEnvio = u"GerarNfseEnvio"_s;
        // The base must see a unit send while it builds the message; meTeste is put back
        // afterwards so the caller still finds a test send.
        r.ModoEnvio = TmodoEnvio::meUnitario;
        TVIVoNFSeProviderABRASFv2::GerarMsgDadosEmitir(r, p);
        r.ModoEnvio = TmodoEnvio::meTeste;
        return;
    }
    TVIVoNFSeProviderABRASFv2::GerarMsgDadosEmitir(r, params);
    if (r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono)
        // After the provider's identification, before the count.
        r.ArquivoEnvio = InserirAntes(r.ArquivoEnvio, u"<"_s + params.Prefixo + u"QuantidadeRps>"_s, token());
}

void TVIVoNFSeProviderAsten202::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
    if (r.Erros.isEmpty())
        r.ArquivoEnvio = InserirAntes(r.ArquivoEnvio, u"</Prestador>"_s, token(), true);
}

void TVIVoNFSeProviderAsten202::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
    if (!r.Erros.isEmpty())
        return;
    // The lookahead keeps the closing IdentificacaoNfse tag out of the match, so the replacement
    // leaves it in place and a CodigoMunicipio in another position is not matched.
    static const QRegularExpression municipio(u"<CodigoMunicipio>[^<]*</CodigoMunicipio>(?=</IdentificacaoNfse>)"_s);
    const QString codigo = QString::number(Configuracoes().Geral().CodigoMunicipio());
    QString t = r.ArquivoEnvio;
    const QRegularExpressionMatch m = municipio.match(t);
    // Both branches write the token followed by the configured city code; a code already there,
    // even an empty one, is replaced rather than doubled.
    if (m.hasMatch())
        t.replace(m.capturedStart(), m.capturedLength(), token() + u"<CodigoMunicipio>"_s + codigo + u"</CodigoMunicipio>"_s);
    else
        t = InserirAntes(t, u"</IdentificacaoNfse>"_s, token() + u"<CodigoMunicipio>"_s + codigo + u"</CodigoMunicipio>"_s);
    r.ArquivoEnvio = t;
}

bool TNFSeW_Asten202::GerarXml()
{
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    TVIVoXmlNode *prestador = inf ? inf->Childrens().FindAnyNs(u"Prestador"_s) : nullptr;
    // Prestador exists only once the base has built the tree; if it or a parent is missing, no
    // token is added, and the base's result is returned either way.
    if (prestador)
        if (auto token = GerarCampo(vx::dfe::TVIVoTipoCampo::tcStr, u"#1"_s, u"Token"_s, 0, 255, 1, ChaveAutoriz, QString()))
            prestador->AppendChild(std::move(token));
    return ok;
}

} // namespace vx::nfse
