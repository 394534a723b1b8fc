/*
 * Talks to the Campinas web service in the ABRASF 2.03 layout, mostly by adjusting what the
 * ABRASFv2 base does. For some requests the base writes the message and the override takes the
 * default namespace out of it; the three note queries handled here build their whole message
 * themselves. The transport wraps a message in an element named after the operation, sends it as
 * SOAP 1.1 and returns the reply's element without prefixes. That element's name comes from a
 * fixed table, so a new operation needs its entry there too.
 */
#include "fiscal/nfse/providers/ISSCampinas/ProvedorISSCampinas203.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/providers/comum/EnvioDosProprios.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

const QString kNsOperacoes = u"http://nfse.abrasf.org.br"_s;

// The message as it is inside the operation element; the reply's element
// cut out of the body with its prefixes removed.
class TransporteISSCampinas203 : public ITransporteNFSe
{
public:
    explicit TransporteISSCampinas203(vx::dfe::TDFeSSL &ssl) : m_ssl(ssl) {}
    QString Enviar(const ChamadaNFSe &c) override
    {
        DadosDoFio d;
        // The message is markup of its own: it goes in as elements. The
        // configured header is not part of this system's requests.
        d.Mensagem = u"<nfse:"_s + c.Operacao + u'>' + RemoverDeclaracaoXml(c.Mensagem) + u"</nfse:"_s + c.Operacao + u'>';
        // The prefix declared here has to be the one written around the message above, or the
        // envelope would use an undeclared prefix.
        d.NameSpaces = {u"xmlns:nfse=\""_s + kNsOperacoes + u'"'};
        d.MimeType = u"text/xml"_s;
        const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
        // Kept before the send, so the request can still be looked at when the call raises.
        m_envio = QString::fromUtf8(p.CopiaParaSalvar);
        // Emptied first: if the send raises, the reply of an earlier call does not pass for the
        // reply of this one.
        m_retorno.clear();
        m_retorno = EnviarPedidoProprio(m_ssl, p, c.URL);
        // Prefixes go before the search because the table below holds plain element names,
        // whatever prefix the server chose.
        const QString corpo = vx::dfe::RemoverPrefixosNFSe(ExtrairConteudoBody(TFormaDoFio::Soap11, m_retorno));
        const QString resposta = TVIVoNFSeProviderISSCampinas203::ElementoDaResposta(c.Operacao);
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(corpo);
        if (const vx::dfe::TVIVoXmlNode *n = ElementoEmQualquerNivel(doc.Root(), resposta))
            return n->OuterXml();
        // Without the expected element, as with a fault, the whole body goes back so that the
        // caller still has the server's words to read.
        return corpo;
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
};

// The namespace the base gives a request when its section names none.
QString semNamespace(QString xml)
{
    // Matches this exact spelling, leading space included, and removes each occurrence. A
    // namespace written with other quotes or spacing stays. On an empty text it does nothing.
    return xml.remove(u" xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s);
}

} // namespace

TVIVoNFSeProviderISSCampinas203::TVIVoNFSeProviderISSCampinas203(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                                 const vx::IniFile &d)
    : TVIVoNFSeProviderABRASFv2(*c.Geral().Linha(), c, ssl,
                                DefinicaoOuPadrao(d, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // Four characters, backslash, s, backslash, n, and not a line feed: the doubled backslashes
    // keep them as text in the message.
    ConfigGeral().QuebradeLinha = u"\\s\\n"_s;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigWebServices.VersaoDados = ConfigWebServices.VersaoAtrib = u"2.03"_s;
}

QString TVIVoNFSeProviderISSCampinas203::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderISSCampinas203"));
}

void TVIVoNFSeProviderISSCampinas203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSCampinas203>(u"TVIVoNFSeProviderISSCampinas203"_s);
}

// Maps an operation to the element its reply arrives in. The names have to be listed because they
// don't follow from the operation: RecepcionarLoteRps answers with EnviarLoteRpsResposta, and
// ConsultarNfsePorRps with ConsultarNfseRpsResposta. An operation outside the table gives an empty
// text.
QString TVIVoNFSeProviderISSCampinas203::ElementoDaResposta(const QString &operacao)
{
    static const QHash<QString, QString> respostas{
        {u"RecepcionarLoteRps"_s, u"EnviarLoteRpsResposta"_s},
        {u"RecepcionarLoteRpsSincrono"_s, u"EnviarLoteRpsSincronoResposta"_s},
        {u"GerarNfse"_s, u"GerarNfseResposta"_s},
        {u"ConsultarLoteRps"_s, u"ConsultarLoteRpsResposta"_s},
        {u"ConsultarNfsePorRps"_s, u"ConsultarNfseRpsResposta"_s},
        {u"ConsultarNfseFaixa"_s, u"ConsultarNfseFaixaResposta"_s},
        {u"ConsultarNfseServicoPrestado"_s, u"ConsultarNfseServicoPrestadoResposta"_s},
        {u"ConsultarNfseServicoTomado"_s, u"ConsultarNfseServicoTomadoResposta"_s},
        {u"CancelarNfse"_s, u"CancelarNfseResposta"_s},
        {u"SubstituirNfse"_s, u"SubstituirNfseResposta"_s}};
    return respostas.value(operacao);
}

// Starts from the base's writer and changes two settings before anything is written, so the rest
// of the layout stays as the base sets it.
std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderISSCampinas203::CriarEscritor(TNFSe &nfse)
{
    std::unique_ptr<TNFSeWClass> w = TVIVoNFSeProviderABRASFv2::CriarEscritor(nfse);
    w->FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    w->GerarNSRps = false;
    return w;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderISSCampinas203::CriarTransporte()
{
    return std::make_unique<TransporteISSCampinas203>(m_ssl);
}

// Returns just what the message's own section declares, and an empty text when there is no
// section, so no default is put in its place.
QString TVIVoNFSeProviderISSCampinas203::NameSpaceDaMensagem(const TDocElement *elemento) const
{
    return elemento ? elemento->xmlns : QString();
}

// The base has to run first, since the namespace is taken out of the text it leaves in
// ArquivoEnvio. If it stopped on an error and wrote nothing, the removal has nothing to act on.
void TVIVoNFSeProviderISSCampinas203::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
    r.ArquivoEnvio = semNamespace(r.ArquivoEnvio);
}

void TVIVoNFSeProviderISSCampinas203::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
    r.ArquivoEnvio = semNamespace(r.ArquivoEnvio);
}

namespace {

// The value is escaped, the name is not, so names must be plain literals.
QString el(const QString &nome, const QString &valor) { return u'<' + nome + u'>' + EscaparValor(valor) + u"</"_s + nome + u'>'; }

} // namespace

// Both ends of the range are checked before returning, so a caller who gave neither gets X105 and
// X106 together. ArquivoEnvio is filled only once the range and the issuer's identification are
// there. Pages start at 1: a Pagina of 0 or below is sent as 1.
void TVIVoNFSeProviderISSCampinas203::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    if (i.NumeroIniNFSe.trimmed().isEmpty())
        r.Erro(u"X105"_s, u"Número Inicial da NFSe não informado."_s);
    if (i.NumeroFinNFSe.trimmed().isEmpty())
        r.Erro(u"X106"_s, u"Número Final da NFSe não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    const QString prestador = IdentificacaoDoEmitente(r);
    if (prestador.isEmpty())
        return;
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    r.ArquivoEnvio = u"<ConsultarNfseFaixaEnvio><Prestador>"_s + prestador + u"</Prestador><Faixa>"_s +
                     el(u"NumeroNfseInicial"_s, i.NumeroIniNFSe.trimmed()) + el(u"NumeroNfseFinal"_s, i.NumeroFinNFSe.trimmed()) +
                     u"</Faixa>"_s + el(u"Pagina"_s, QString::number(std::max(1, i.Pagina))) + u"</ConsultarNfseFaixaEnvio>"_s;
}

// The period is checked before anything is built, and the message is written only if the issuer
// can be identified. Here the issuer is the Prestador, and the taker and intermediary serve as
// filters.
void TVIVoNFSeProviderISSCampinas203::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    QString faixa;
    if (!PeriodoDaConsulta(r))
        return;
    faixa = NumeroEPeriodo(r.InfConsultaNFSe);
    const QString prestador = IdentificacaoDoEmitente(r);
    if (prestador.isEmpty())
        return;
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
    r.ArquivoEnvio = u"<ConsultarNfseServicoPrestadoEnvio><Prestador>"_s + prestador + u"</Prestador>"_s + faixa +
                     ParteDaConsulta(u"Tomador"_s, i.CNPJTomador, i.IMTomador) + ParteDaConsulta(u"Intermediario"_s, i.CNPJInter, i.IMInter) +
                     el(u"Pagina"_s, QString::number(std::max(1, i.Pagina))) + u"</ConsultarNfseServicoPrestadoEnvio>"_s;
}

// Same steps as the query of issued notes with the roles turned round: the issuer asks as
// Consulente, and the provider of the service becomes one of the filters. The order of the parts
// is the order in which they are written to the message.
void TVIVoNFSeProviderISSCampinas203::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    QString faixa;
    if (!PeriodoDaConsulta(r))
        return;
    faixa = NumeroEPeriodo(r.InfConsultaNFSe);
    const QString consulente = IdentificacaoDoEmitente(r);
    if (consulente.isEmpty())
        return;
    const TInfConsultaNFSe &i = r.InfConsultaNFSe;
    r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
    r.ArquivoEnvio = u"<ConsultarNfseServicoTomadoEnvio><Consulente>"_s + consulente + u"</Consulente>"_s + faixa +
                     ParteDaConsulta(u"Prestador"_s, i.CNPJPrestador, i.IMPrestador) + ParteDaConsulta(u"Tomador"_s, i.CNPJTomador, i.IMTomador) +
                     ParteDaConsulta(u"Intermediario"_s, i.CNPJInter, i.IMInter) + el(u"Pagina"_s, QString::number(std::max(1, i.Pagina))) +
                     u"</ConsultarNfseServicoTomadoEnvio>"_s;
}

// The three note queries differ in what they ask, not in how the reply is read, so a change to the
// shared reader reaches all of them.
void TVIVoNFSeProviderISSCampinas203::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) { LerNotasDaResposta(r); }
void TVIVoNFSeProviderISSCampinas203::TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r)
{
    LerNotasDaResposta(r);
}
void TVIVoNFSeProviderISSCampinas203::TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r)
{
    LerNotasDaResposta(r);
}

// Here too the namespace can go only after the base has composed the substitution text.
void TVIVoNFSeProviderISSCampinas203::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r, const TNFSeParamsResponse &params)
{
    TVIVoNFSeProviderABRASFv2::GerarMsgDadosSubstituiNFSe(r, params);
    r.ArquivoEnvio = semNamespace(r.ArquivoEnvio);
}

} // namespace vx::nfse
