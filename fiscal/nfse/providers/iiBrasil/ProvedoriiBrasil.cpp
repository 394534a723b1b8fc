/*
 * Adapts the ABRASF 2.04 provider to a city that wants a digest inside certain requests and
 * answers with the issued note itself. On the way out, ValidarSchema puts the digest into the
 * request and then lets the base check the result. On the way back, the single send and the query
 * by RPS both pass through lerInformacoes, which sorts the messages, decides success and fills in
 * the note's data. The writer extends the common RPS with the rooms of a lodging note.
 */
#include "fiscal/nfse/providers/iiBrasil/ProvedoriiBrasil.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

// The city's row is dereferenced to build the base, so the configuration must already point to one
// when the provider is created.
TVIVoNFSeProvideriiBrasil204::TVIVoNFSeProvideriiBrasil204(TConfiguracoesNFSe &configuracoes,
                                                           vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicao)
{
    // The cancellation names the note's series (X112 without it).
    ConfigGeral().CancPreencherSerieNfse = true;
}

void TVIVoNFSeProvideriiBrasil204::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProvideriiBrasil204>(u"TVIVoNFSeProvideriiBrasil204"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProvideriiBrasil204::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_iiBrasil204>(*this, nfse);
}

QString TVIVoNFSeProvideriiBrasil204::RaizDaIntegridade(const QString &mensagem)
{
    // Message names are compared exactly, letter case included. An empty result tells
    // ValidarSchema to leave the request without a digest.
    if (mensagem == u"ConsultarNFSeRps"_s)
        return u"ConsultarNfseRpsEnvio"_s;
    if (mensagem == u"CancelarNFSe"_s)
        return u"CancelarNfseEnvio"_s;
    if (mensagem == u"GerarNFSe"_s)
        return u"GerarNfseEnvio"_s;
    if (mensagem == u"SubstituirNFSe"_s)
        return u"SubstituirNfseEnvio"_s;
    return {};
}

QString TVIVoNFSeProvideriiBrasil204::ComIntegridade(const QString &xml, const QString &raiz,
                                                     const std::function<QString(const QString &)> &integridade)
{
    // The opening tag, bare or under a prefix, in any letter case.
    const QRegularExpression abertura(u"<([A-Za-z_][\\w.-]*:)?"_s + QRegularExpression::escape(raiz) + u"[\\s>/]"_s,
                                      QRegularExpression::CaseInsensitiveOption);
    // The character required after the name keeps a longer element name with the same beginning
    // from matching. Capture 1 holds the prefix with its colon, or nothing, and is reused for the
    // closing tag.
    const QRegularExpressionMatch m = abertura.match(xml);
    if (!m.hasMatch())
        return xml;
    const qsizetype fimAbertura = xml.indexOf(u'>', m.capturedStart());
    const QString fechamento = u"</"_s + m.captured(1) + raiz + u'>';
    const qsizetype inicioFechamento = xml.indexOf(fechamento, fimAbertura);
    if (fimAbertura < 0 || inicioFechamento < 0)
        return xml;
    // Only the text between the two tags is digested. With inner text "abc" and a digest "D", the
    // result holds "abc", then the "Integridade" element with "D", then the closing tag.
    const QString interno = xml.mid(fimAbertura + 1, inicioFechamento - fimAbertura - 1);
    return xml.left(inicioFechamento) + u"<Integridade>"_s + integridade(interno) + u"</Integridade>"_s + fechamento;
}

void TVIVoNFSeProvideriiBrasil204::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // After the signature, so that the digest covers it.
    const QString raiz = RaizDaIntegridade(mensagem);
    if (!raiz.isEmpty()) {
        // The digest comes from the component that owns the notes, so the provider must be
        // attached to a list of notes by this point.
        const TVIVoNFSeX &componente = NotasOuFalha().VIVoNFSe();
        r.ArquivoEnvio = ComIntegridade(r.ArquivoEnvio, raiz,
                                        [&](const QString &t) { return componente.GerarIntegridade(t); });
    }
    // The base runs last so that it checks the text that will be sent, with the digest already in
    // it.
    TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem);
}

void TVIVoNFSeProvideriiBrasil204::lerInformacoes(TNFSeWebserviceResponse &r, QString &codigo)
{
    try {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
        // Fills the error list that the loop below sorts. The loop runs backwards so that takeAt
        // does not shift entries still to be looked at, and prepending gives the moved notices
        // their original order.
        LerMensagensDeRetorno(r.ArquivoRetorno, r);
        // "L000" is the city's notice, not an error.
        for (qsizetype i = r.Erros.size() - 1; i >= 0; --i)
            if (r.Erros.at(i).Codigo == u"L000"_s)
                r.Alertas.prepend(r.Erros.takeAt(i));
        // Decided after the notices have left the list, so a reply with "L000" alone still counts
        // as a success.
        r.Sucesso = r.Erros.isEmpty();
        const TVIVoXmlNode *info = nullptr;
        // Only direct children of the root are looked at, and the last match is kept.
        for (const TVIVoXmlNode *n : doc.Root()->Elements())
            if (n->LocalName() == u"InformacoesNfse"_s)
                info = n;
        if (!info) {
            r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
            r.Sucesso = false;
            return;
        }
        auto filho = [&](const QString &nome) {
            // Searches the whole subtree in any namespace; a missing element gives an empty
            // string, so the field in the response is emptied.
            const TVIVoXmlNode *n = vx::dfe::FindInTreeAnyNs(info, nome);
            return n ? n->Content().trimmed() : QString();
        };
        r.NumeroNota = filho(u"NumeroNfse"_s);
        r.SerieNota = filho(u"SerieNfse"_s);
        codigo = filho(u"CodigoVerificacao"_s);
        // The link arrives in Base64 and is stored decoded; a missing one decodes to an empty
        // text.
        r.Link = QString::fromUtf8(QByteArray::fromBase64(filho(u"LinkNfse"_s).toLatin1()));
    } catch (const std::exception &e) {
        // Reached when the reply cannot be parsed as well, since loading it is the first step of
        // the block.
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + QString::fromUtf8(e.what()));
        r.Sucesso = false;
    }
}

void TVIVoNFSeProvideriiBrasil204::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    // Only a single send is answered with "InformacoesNfse"; the other modes keep the layout's own
    // reading.
    if (r.ModoEnvio != TmodoEnvio::meUnitario) {
        TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(r);
        return;
    }
    lerInformacoes(r, r.CodigoVerificacao);
}

void TVIVoNFSeProvideriiBrasil204::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    lerInformacoes(r, r.CodigoVerificacao);
}

void TNFSeW_iiBrasil204::DefinirIDRps()
{
    // Number "12-3" with series "A" gives "Rps123A": only the number is filtered, the series stays
    // as typed.
    NFSe.InfID.ID = u"Rps"_s + vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

bool TNFSeW_iiBrasil204::GerarXml()
{
    TNFSeW_ABRASFv2::GerarXml();
    if (NFSe.Quartos.isEmpty())
        return true;
    TVIVoXmlNode *inf = nullptr;
    for (TVIVoXmlNode *n : Document().Root()->Elements())
        if (n->LocalName() == u"InfDeclaracaoPrestacaoServico"_s)
            inf = n;
    if (!inf)
        return true;
    // AppendChild hands back the node now held by the tree, so each room is filled in after it has
    // been attached.
    TVIVoXmlNode *quartos = inf->AppendChild(CriarElemento(u"Quartos"_s));
    for (int i = 0; i < NFSe.Quartos.Count(); ++i) {
        const TQuartoCollectionItem &q = NFSe.Quartos.Items(i);
        TVIVoXmlNode *quarto = quartos->AppendChild(CriarElemento(u"Quarto"_s));
        quarto->AppendChild(GerarCampo(TVIVoTipoCampo::tcInt, QString(), u"CodigoInternoQuarto"_s, 1, 9, 1,
                                       q.CodigoInternoQuarto, u"Codigo Interno do Quarto"_s));
        quarto->AppendChild(GerarCampo(TVIVoTipoCampo::tcInt, QString(), u"QtdHospedes"_s, 1, 9, 1, q.QtdHospedes,
                                       u"Quantidade de Hospedes"_s));
        quarto->AppendChild(
            GerarCampo(TVIVoTipoCampo::tcDat, QString(), u"CheckIn"_s, 10, 10, 1, q.CheckIn, u"Chechin"_s));
        quarto->AppendChild(GerarCampo(TVIVoTipoCampo::tcInt, QString(), u"QtdDiaria"_s, 1, 9, 1, q.QtdDiarias,
                                       u"Quantidade de Diarias"_s));
        quarto->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, QString(), u"ValorDiaria"_s, 1, 15, 1,
                                       QVariant::fromValue(q.ValorDiaria), u"Valor da Diaria"_s));
    }
    if (NFSe.Quartos.Count() > 999)
        AdicionarAlerta(QString(), u"Quarto"_s, QString(), u"Número de ocorrências maior que o máximo permitido - Máximo 999"_s);
    return true;
}

} // namespace vx::nfse
