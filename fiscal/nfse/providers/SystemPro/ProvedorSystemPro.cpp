/*
 * Sends ABRASF 2.01 operations to a SOAP service that takes a header and a message and answers
 * inside "return". CriarTransporte builds a transport that looks every call up in one operation
 * table, first to shape the request and then to check the reply. CriarEscritor makes a writer for
 * each note and hands it the city's choice about the Rps group. An operation outside the table
 * raises an exception before its request is built.
 */
#include "fiscal/nfse/providers/SystemPro/ProvedorSystemPro.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// What one operation needs on the wire: the request element with its "ns2:" prefix, the name the
// reply must contain, and the way header and message are packed.
struct OperacaoSystemPro
{
    QString elemento, resposta;
    TPortador portador;
};

// Throws for an operation outside the table, so the caller never works with an empty row.
OperacaoSystemPro operacaoSystemPro(const QString &operacao)
{
    static const QHash<QString, OperacaoSystemPro> tabela{
        {u"RecepcionarLoteRpsSincrono"_s,
         {u"ns2:EnviarLoteRpsSincrono"_s, u"EnviarLoteRpsSincronoResposta"_s, TPortador::CabecalhoEDados}},
        {u"GerarNfse"_s, {u"ns2:GerarNfse"_s, u"GerarNfseResposta"_s, TPortador::CabecalhoEDados}},
        {u"ConsultarNfsePorFaixa"_s,
         {u"ns2:ConsultarNfseFaixa"_s, u"ConsultarNfseFaixaResposta"_s, TPortador::CabecalhoEDadosEscapados}},
        {u"CancelarNfse"_s, {u"ns2:CancelarNfse"_s, u"CancelarNfseResposta"_s, TPortador::CabecalhoEDadosEscapados}},
        {u"SubstituirNfse"_s, {u"ns2:SubstituirNfse"_s, u"SubstituirNfseResposta"_s, TPortador::CabecalhoEDados}},
    };
    const auto it = tabela.constFind(operacao);
    if (it == tabela.cend())
        throw EVIVoNFSeException(u"Serviço %1 não implementado para este provedor."_s.arg(operacao));
    return *it;
}

} // namespace

TVIVoNFSeProviderSystemPro201::TVIVoNFSeProviderSystemPro201(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                             const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // Set after the base constructor has run, so these values replace whatever it put in the same
    // settings.
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

const QString &TVIVoNFSeProviderSystemPro201::NameSpaceDoServico()
{
    static const QString ns = u"http://nfse.systempro.com.br/"_s;
    return ns;
}

QString TVIVoNFSeProviderSystemPro201::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.01"_s;
    d.PastaSchemas = u"abrasf-2/2.01"_s;
    d.Schema = u"nfse_v2_01.xsd"_s;
    d.Servicos = u"EnviarLoteSincrono,EnviarUnitario,ConsultarFaixaNfse,CancelarNfse,SubstituirNfse"_s;
    // The batch is signed, not each of its RPS; the unit and substitution RPS are.
    d.AssinarRps = false;
    // One section for each service named in Servicos; a service added to one list needs its
    // counterpart in the other.
    d.Secoes = {u"RecepcionarSincrono"_s, u"GerarNFSe"_s, u"ConsultarNFSePorFaixa"_s, u"CancelarNFSe"_s,
                u"SubstituirNFSe"_s};
    return d.Texto();
}

void TVIVoNFSeProviderSystemPro201::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSystemPro201>(u"TVIVoNFSeProviderSystemPro201"_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSystemPro201::CriarTransporte()
{
    // Copied when the transport is created; a later change of the setting has no effect here until
    // another transport is made.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            // ConsultarNfsePorFaixa, for example, is sent as "ns2:ConsultarNfseFaixa": the
            // system's name can differ from the layout's.
            const OperacaoSystemPro o = operacaoSystemPro(c.Operacao);
            DadosDoFio d;
            d.Mensagem = u"<"_s + o.elemento + u'>' + EmbalarMensagem(o.portador, c.Mensagem, c.Cabecalho) + u"</"_s
                         + o.elemento + u'>';
            d.NameSpaces = {u"xmlns:ns2=\""_s + NameSpaceDoServico() + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            const QString resposta = operacaoSystemPro(c.Operacao).resposta;
            const QString t = DecodificarAcentosNomeados(T::ConteudoPeloCaminho(corpo, {u"return"_s}));
            // A plain text search, not a parse: the name may occur anywhere in the content. An
            // answer without it stops here and is not handed on.
            if (!t.contains(resposta))
                throw EVIVoNFSeException(u"Resposta sem o elemento %1 (return/%1)."_s.arg(resposta));
            return AplicarLimpeza({u"NormalizarQuebrasDeLinha"_s}, t);
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSystemPro201::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_SystemPro201>(*this, nfse,
                                                   ConfigGeral().Params.TemParametro(u"GerarGrupoRps"_s));
    ConfigurarEscritor(*w);
    return w;
}

TNFSeW_SystemPro201::TNFSeW_SystemPro201(TVIVoNFSeXProvider &provedor, TNFSe &nfse, bool grupoRps)
    : TNFSeW_ABRASFv2(provedor, nfse), m_grupoRps(grupoRps)
{
    // m_grupoRps is initialised before this call, which matters because Configuracao reads it.
    TNFSeW_SystemPro201::Configuracao();
}

void TNFSeW_SystemPro201::Configuracao()
{
    // The base goes first; run last, it could overwrite the values set below.
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss = 1;
    NrOcorrAliquota = 1;
    // The tourism tax and the number of nights, when the note has them.
    NrOcorrValorTTS = NrOcorrQuantDiarias = 0;
    GerarTagRps = m_grupoRps;
}

} // namespace vx::nfse
