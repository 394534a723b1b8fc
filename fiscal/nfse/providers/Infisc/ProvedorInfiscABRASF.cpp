/*
 * Adapts the ABRASF v2 provider to Infisc, with 2.01 and 2.03 sharing one class and parting on a
 * version flag. The constructor settles the default definition, the inherited flow produces the
 * messages, and the transport made here wraps header and message in the operation element, then
 * repairs the reply and cuts out the answer element. One table of operation names serves both ends
 * of that call. The writer at the end differs by version in its IDs and a few format settings.
 */
#include "fiscal/nfse/providers/Infisc/ProvedorInfiscABRASF.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/AssinaturaDoPedido.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// Goes on the call itself in both versions, even in 2.01, whose definition clears the namespace of
// the messages.
const QString kAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;

// The operation element and the reply element of each operation.
QPair<QString, QString> operacao(const QString &nome)
{
    // The reply name can't be built from the operation name: "RecepcionarLoteRps" is answered by
    // "EnviarLoteRpsResposta". A name that is no key here yields two empty strings, which the
    // request builder turns into an exception, so an operation renamed in the definition must
    // match a key.
    static const QHash<QString, QPair<QString, QString>> t{
        {u"RecepcionarLoteRps"_s, {u"RecepcionarLoteRps"_s, u"EnviarLoteRpsResposta"_s}},
        {u"RecepcionarLoteRpsSincrono"_s, {u"RecepcionarLoteRpsSincrono"_s, u"EnviarLoteRpsSincronoResposta"_s}},
        {u"GerarNfse"_s, {u"GerarNfse"_s, u"GerarNfseResposta"_s}},
        {u"ConsultarNfsePorRps"_s, {u"ConsultarNfsePorRps"_s, u"ConsultarNfseRpsResposta"_s}},
        {u"ConsultarLoteRps"_s, {u"ConsultarLoteRps"_s, u"ConsultarLoteRpsResposta"_s}},
        {u"ConsultarNfseFaixa"_s, {u"ConsultarNfseFaixa"_s, u"ConsultarNfseFaixaResposta"_s}},
        {u"ConsultarNfseServicoPrestado"_s, {u"ConsultarNfseServicoPrestado"_s, u"ConsultarNfseServicoPrestadoResposta"_s}},
        {u"ConsultarNfseServicoTomado"_s, {u"ConsultarNfseServicoTomado"_s, u"ConsultarNfseServicoTomadoResposta"_s}},
        {u"CancelarNfse"_s, {u"CancelarNfse"_s, u"CancelarNfseResposta"_s}},
        {u"SubstituirNfse"_s, {u"SubstituirNfse"_s, u"SubstituirNfseResposta"_s}},
    };
    return t.value(nome);
}

} // namespace

// The version comes from the configuration, not from Versao203(): while this constructor runs, a
// virtual call would still give the 2.01 answer, even for an object of the 2.03 class.
TVIVoNFSeProviderInfisc201::TVIVoNFSeProviderInfisc201(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderABRASFv2(*c.Geral().Linha(), c, ssl,
                                DefinicaoOuPadrao(d, DefinicaoPadrao(c.Geral().Versao == TVersaoNFSe::ve203))),
      m_ssl(ssl)
{
    if (c.Geral().Versao == TVersaoNFSe::ve203) {
        ConfigGeral().CancPreencherSerieNfse = true;
        ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    }
}

// The base constructor goes by the configured version and the later methods by Versao203(), so
// this class has to be paired with ve203. With another version it would join the 2.01 definition
// to the 2.03 writer.
TVIVoNFSeProviderInfisc203::TVIVoNFSeProviderInfisc203(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderInfisc201(c, ssl, d)
{
}

QString TVIVoNFSeProviderInfisc201::DefinicaoPadrao(bool v203)
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = v203 ? u"2.03"_s : u"2.01"_s;
    d.PastaSchemas = v203 ? u"abrasf-2/2.03"_s : u"abrasf-2/2.01"_s;
    d.Schema = v203 ? u"nfse_v2-03.xsd"_s : u"nfse_v2_01.xsd"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,"
                 u"ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,SubstituirNfse"_s;
    d.ConsultaDeLote = true;
    // Every query signed over the whole request.
    d.AssinarConsultaRps = d.AssinarConsultas = true;
    // The system names its range query without "Por".
    d.Operacoes = {{u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixa"_s}};
    if (!v203) {
        // 2.01 writes its messages and header without namespace; nothing
        // published validates them so.
        d.NameSpace.clear();
        d.PastaSchemas.clear();
        // Written out in full without an xmlns, in line with the namespace cleared above.
        d.Cabecalho = u"<cabecalho versao=\"2.01\"><versaoDados>2.01</versaoDados></cabecalho>"_s;
    }
    return d.Texto();
}

void TVIVoNFSeProviderInfisc201::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderInfisc201>(u"TVIVoNFSeProviderInfisc201"_s);
}

void TVIVoNFSeProviderInfisc203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderInfisc203>(u"TVIVoNFSeProviderInfisc203"_s);
}

QString TVIVoNFSeProviderInfisc201::AjustarRetorno(const QString &corpo)
{
    QString t = RemoverDeclaracaoXml(DecodificarAcentosNomeados(corpo));
    // The pair CR LF goes first; the other way round each pair would become two line breaks.
    t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    // This is message text that looks like a tag. Left alone, the parser would take it for an
    // element that is never closed.
    t.replace(u"<Signature>)"_s, u"[Signature])"_s);
    // Matches only when the two tags touch, with nothing between them and no attributes; a
    // well-formed reply passes unchanged.
    t.replace(u"<ConsultarNfseFaixaResposta></ConsultarNfseFaixaResponse>"_s,
              u"</ConsultarNfseFaixaResposta></ConsultarNfseFaixaResponse>"_s);
    t.replace(u"<ConsultarNfseServicoTomadoResposta></ConsultarNfseServicoTomadoResponse>"_s,
              u"</ConsultarNfseServicoTomadoResposta></ConsultarNfseServicoTomadoResponse>"_s);
    return t.trimmed();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderInfisc201::CriarTransporte()
{
    // m_ssl is a reference to an object owned elsewhere, so the setting is renewed with each
    // transport created.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            const auto [elemento, resposta] = operacao(c.Operacao);
            if (elemento.isEmpty())
                throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(c.Operacao));
            DadosDoFio d;
            // Header and message go as XML, neither escaped nor in CDATA.
            d.Mensagem = u"<"_s + elemento + u"><nfseCabecMsg>"_s + RemoverDeclaracaoXml(c.Cabecalho) +
                         u"</nfseCabecMsg><nfseDadosMsg>"_s + RemoverDeclaracaoXml(c.Mensagem) + u"</nfseDadosMsg></"_s +
                         elemento + u'>';
            d.NameSpaces = {u"xmlns=\""_s + kAbrasf + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            const QString resposta = operacao(c.Operacao).second;
            const QString t = AjustarRetorno(corpo);
            vx::dfe::TVIVoXmlDocument doc;
            // The added root lets the text parse whatever number of elements the repair leaves at
            // the top.
            doc.LoadFromXml(u"<corpo>"_s + t + u"</corpo>"_s);
            // Found at any depth and under any namespace; only this element is returned, and
            // whatever surrounds it is dropped.
            const vx::dfe::TVIVoXmlNode *r = vx::dfe::FindInTreeAnyNs(doc.Root(), resposta);
            if (!r)
                throw EVIVoNFSeException(u"Resposta sem o elemento %1."_s.arg(resposta));
            return r->OuterXml();
        });
}

QString TVIVoNFSeProviderInfisc201::NameSpaceDaMensagem(const TDocElement *elemento) const
{
    if (Versao203())
        return TVIVoNFSeProviderABRASFv2::NameSpaceDaMensagem(elemento);
    // In 2.01 only an xmlns set on the operation's own element counts; with no element the result
    // is empty.
    return elemento ? elemento->xmlns : QString();
}

void TVIVoNFSeProviderInfisc201::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // The base check is passed as a callback and named with its class; an unqualified call would
    // come back to this override and never end.
    ValidarConsultaSemAssinatura(r, mensagem, [&] { TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem); });
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderInfisc201::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_Infisc201>(*this, nfse, Versao203());
}

TNFSeW_Infisc201::TNFSeW_Infisc201(TVIVoNFSeXProvider &provedor, TNFSe &nfse, bool versao203)
    : TNFSeW_ABRASFv2(provedor, nfse), m_203(versao203)
{
    // Virtual calls made while the base is being constructed don't reach this class, and m_203 has
    // no value until the base is done. The settings are therefore applied here.
    TNFSeW_Infisc201::Configuracao();
}

void TNFSeW_Infisc201::Configuracao()
{
    // The base goes first, so that the values below replace its own.
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrCodigoPaisTomador = 1;
    GerarNSRps = m_203;
    if (m_203)
        FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
}

void TNFSeW_Infisc201::DefinirIDRps()
{
    if (m_203) {
        TNFSeW_ABRASFv2::DefinirIDRps();
        return;
    }
    // Number 12 with series "A1" gives "rps12A1".
    NFSe.InfID.ID = u"rps"_s + NFSe.IdentificacaoRps.Numero + NFSe.IdentificacaoRps.Serie;
}

void TNFSeW_Infisc201::DefinirIDDeclaracao()
{
    // 2.01 names the declaration, the element its RPS is signed over, the
    // same way.
    if (m_203)
        TNFSeW_ABRASFv2::DefinirIDDeclaracao();
    else
        DefinirIDRps();
}

} // namespace vx::nfse
