/*
 * Binds the ABRASF v2 base provider to a service that takes the ABRASF request element itself as
 * the SOAP operation and answers inside outputXML. CriarTransporte settles the action base from
 * the settings and hands the transport two functions, one that wraps each outgoing message and one
 * that unwraps and checks each reply. Both read the same operation table, so a request and the
 * reply expected for it cannot drift apart. The writer class only adjusts a few settings of the
 * ABRASF v2 writer after the base has set its own.
 */
#include "fiscal/nfse/providers/Sintese/ProvedorSintese.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoComTodosOsServicos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

// The line of the configuration is dereferenced for the base constructor, so it must be set before
// a provider is built. The connection object is kept by reference and has to outlive the provider.
TVIVoNFSeProviderSintese204::TVIVoNFSeProviderSintese204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // Assigned after the base constructor has run, so it stands over whatever value the base left
    // there.
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

const QString &TVIVoNFSeProviderSintese204::NameSpaceDoServico()
{
    // Built on the first call and kept for the whole run, which is what makes returning a
    // reference valid.
    static const QString ns = u"http://nfse.abrasf.org.br"_s;
    return ns;
}

QString TVIVoNFSeProviderSintese204::BaseDaAcao(const QString &configurada)
{
    // Trimmed first, so a setting made only of blanks counts as none. Both "urn:a" and " urn:a/ "
    // come out as "urn:a/", and the caller can append the action name directly.
    const QString a = configurada.trimmed();
    if (a.isEmpty())
        return NameSpaceDoServico() + u'/';
    return a.endsWith(u'/') ? a : a + u'/';
}

QString TVIVoNFSeProviderSintese204::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d = DefinicaoComTodosOsServicos(u"2.04"_s, u"abrasf-2/2.04"_s, u"nfse_v2-04.xsd"_s);
    // The batch's CpfCnpj and InscricaoMunicipal inside "Prestador".
    d.GeralExtra = u"GerarPrestadorLoteRps=1\n"_s;
    // Signed: each RPS, the batch, the unit send's RPS and the cancellation;
    // the substitution's RPS goes unsigned.
    d.AssinarRpsSubstituicao = false;
    return d.Texto();
}

void TVIVoNFSeProviderSintese204::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSintese204>(u"TVIVoNFSeProviderSintese204"_s);
}

namespace {

// The ABRASF request element of each operation and the reply element
// "outputXML" holds.
struct OperacaoSintese
{
    QString elemento, resposta;
};

// Gives the request and reply element names of an operation, and throws for one the table lacks.
// Both transport functions call it, so an unknown operation stops while the request is still being
// built.
OperacaoSintese operacaoSintese(const QString &operacao)
{
    // The range query and the RPS query each appear under two spellings that lead to the same pair
    // of elements. A new operation needs a row here before it can be sent.
    static const QHash<QString, OperacaoSintese> tabela{
        {u"RecepcionarLoteRps"_s, {u"EnviarLoteRpsEnvio"_s, u"EnviarLoteRpsResposta"_s}},
        {u"RecepcionarLoteRpsSincrono"_s, {u"EnviarLoteRpsSincronoEnvio"_s, u"EnviarLoteRpsSincronoResposta"_s}},
        {u"GerarNfse"_s, {u"GerarNfseEnvio"_s, u"GerarNfseResposta"_s}},
        {u"ConsultarLoteRps"_s, {u"ConsultarLoteRpsEnvio"_s, u"ConsultarLoteRpsResposta"_s}},
        {u"ConsultarNfseFaixa"_s, {u"ConsultarNfseFaixaEnvio"_s, u"ConsultarNfseFaixaResposta"_s}},
        {u"ConsultarNfsePorFaixa"_s, {u"ConsultarNfseFaixaEnvio"_s, u"ConsultarNfseFaixaResposta"_s}},
        {u"ConsultarNfsePorRps"_s, {u"ConsultarNfseRpsEnvio"_s, u"ConsultarNfseRpsResposta"_s}},
        {u"ConsultarNfseRps"_s, {u"ConsultarNfseRpsEnvio"_s, u"ConsultarNfseRpsResposta"_s}},
        {u"ConsultarNfseServicoPrestado"_s,
         {u"ConsultarNfseServicoPrestadoEnvio"_s, u"ConsultarNfseServicoPrestadoResposta"_s}},
        {u"ConsultarNfseServicoTomado"_s, {u"ConsultarNfseServicoTomadoEnvio"_s, u"ConsultarNfseServicoTomadoResposta"_s}},
        {u"CancelarNfse"_s, {u"CancelarNfseEnvio"_s, u"CancelarNfseResposta"_s}},
        {u"SubstituirNfse"_s, {u"SubstituirNfseEnvio"_s, u"SubstituirNfseResposta"_s}},
    };
    const auto it = tabela.constFind(operacao);
    if (it == tabela.cend())
        throw EVIVoNFSeException(u"O sistema Sintese não oferece a operação %1."_s.arg(operacao));
    return *it;
}

// The action names differ from the operation names only in the RPS query.
QString nomeDaAcao(const QString &operacao)
{
    // ConsultarNfsePorRps is announced as ConsultarNfseRps, and the range query below loses its
    // "Por" in the same way. Other names pass through unchanged.
    if (operacao == u"ConsultarNfsePorRps"_s)
        return u"ConsultarNfseRps"_s;
    if (operacao == u"ConsultarNfsePorFaixa"_s)
        return u"ConsultarNfseFaixa"_s;
    return operacao;
}

} // namespace

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSintese204::CriarTransporte()
{
    // Copies the configured choice into the connection object, which the provider shares by
    // reference, so it has to be set again whenever a transport is created.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // Read at each call: the environment and the city's settings of that moment.
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    // The city's own key, else what the system's section gives.
    const QString chave = producao ? u"ProSoapAction"_s : u"HomSoapAction"_s;
    // Three sources are tried in order: the city's key under its IBGE code, the SoapAction of the
    // section for the current environment, and the default base that BaseDaAcao supplies when both
    // are blank.
    QString configurada = Configuracoes().Cidades().Valor(ConfigGeral().CodIBGE, chave);
    if (configurada.trimmed().isEmpty())
        configurada = producao ? ConfigWebServices.Producao.SoapAction : ConfigWebServices.Homologacao.SoapAction;
    const QString base = BaseDaAcao(configurada);
    using T = TransporteSoapDaCidade;
    // The functions capture no pointer to the provider: the action base goes in by value, so a
    // later change of settings reaches only a transport created afterwards.
    return std::make_unique<T>(
        m_ssl,
        [base](const ChamadaNFSe &c) {
            const OperacaoSintese o = operacaoSintese(c.Operacao);
            // ConsultarNfsePorRps, for example, goes out as "nfse:ConsultarNfseRpsEnvio" with the
            // action base followed by "ConsultarNfseRps". The prefix is bound by the declaration
            // passed last.
            return T::OperacaoAbrasf(c, u"nfse:"_s + o.elemento, {}, base + nomeDaAcao(c.Operacao),
                                     {u"xmlns:nfse=\""_s + NameSpaceDoServico() + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            // The accented letters some replies write as HTML entities, then outputXML's message.
            const QString saida = DecodificarAcentosNomeados(T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}));
            // The reply's own element must be there: anything else is no answer of the operation.
            const QString esperado = operacaoSintese(c.Operacao).resposta;
            // Looks for the name right after "<" or ":", so it is found with or without a
            // namespace prefix, while the same word in running text does not count.
            if (!saida.contains(u'<' + esperado) && !saida.contains(u':' + esperado))
                throw EVIVoNFSeException(u"Resposta sem o elemento %1 (outputXML/%1)."_s.arg(esperado));
            return saida;
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSintese204::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Sintese204>(*this, nfse);
}

TNFSeW_Sintese204::TNFSeW_Sintese204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // The base constructor cannot reach this override, because virtual calls made there stop at
    // the base class. The settings are therefore applied here, once this class is in place.
    TNFSeW_Sintese204::Configuracao();
}

void TNFSeW_Sintese204::Configuracao()
{
    // The base goes first; called last, it could overwrite the values set below.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    TagTomador = u"TomadorServico"_s;
    // Not even a foreign taker's address carries its country.
    NrOcorrCodigoPaisTomador = -1;
}

} // namespace vx::nfse
