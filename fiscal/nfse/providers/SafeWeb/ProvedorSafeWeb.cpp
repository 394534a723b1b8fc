#include "fiscal/nfse/providers/SafeWeb/ProvedorSafeWeb.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// The data element of each operation, named after its message.
QString elementoDosDados(const QString &operacao)
{
    static const QHash<QString, QString> nomes = {{u"RecepcionarLoteRps"_s, u"enviarLoteRpsEnvio"_s},
                                                  {u"ConsultarLoteRps"_s, u"consultarLoteRpsEnvio"_s},
                                                  {u"ConsultarNfseFaixa"_s, u"consultarNfseFaixaEnvio"_s},
                                                  {u"ConsultarNfsePorRps"_s, u"consultarNfseRpsEnvio"_s},
                                                  {u"CancelarNfse"_s, u"cancelarNfseEnvio"_s},
                                                  {u"SubstituirNfse"_s, u"substituirNfseEnvio"_s}};
    return nomes.value(operacao, operacao);
}

} // namespace

TVIVoNFSeProviderSafeWeb200::TVIVoNFSeProviderSafeWeb200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TProvedorABRASFv2ComConferencia(configuracoes, ssl, definicao)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().Autenticacao.RequerLogin = true;
    ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = ConfigAssinar.RpsSubstituirNFSe = true;
}

QString TVIVoNFSeProviderSafeWeb200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.00"_s;
    d.Servicos = u"EnviarLoteAssincrono,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,CancelarNfse,SubstituirNfse"_s;
    // The declaration has no id; the RPS inside it has: each RPS signature
    // references that "Rps", the batch and the cancellation their own ids.
    d.InfElementoRps = u"Rps"_s;
    d.GeralExtra = u"NameSpaceServico=http://tempuri.org/\n"_s;
    d.Secoes = {u"Recepcionar"_s,  u"ConsultarLote"_s,  u"ConsultarNFSeRps"_s,
                u"ConsultarNFSePorFaixa"_s, u"CancelarNFSe"_s, u"SubstituirNFSe"_s};
    // The system names its range query without "Por".
    d.Operacoes = {{u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixa"_s}};
    return d.Texto();
}

void TVIVoNFSeProviderSafeWeb200::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderSafeWeb200>(u"TVIVoNFSeProviderSafeWeb200"_s); }

// The user goes in the header: without it nothing goes out.
bool TVIVoNFSeProviderSafeWeb200::ConferirAntesDePreparar(TNFSeWebserviceResponse &r)
{
    if (Configuracoes().Geral().Emitente.WSUser.trimmed().isEmpty()) {
        r.Erro(u"X119"_s, u"Emitente.WSUser não informado."_s);
        return false;
    }
    return true;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSafeWeb200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    const QString ns = DefinicaoOuPadrao({}, DefinicaoPadrao()).value(u"Geral"_s, u"NameSpaceServico"_s);
    // Built at every call from the settings of that moment: a change of
    // environment, user or city reaches the next request.
    TConfiguracoesNFSe &c = Configuracoes();
    const bool producao = c.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const QString cabecalho = u"<CabecalhoEnvio versao=\"2\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><versaoDados>2"
                              u"</versaoDados><TpAmb>"_s
                              + (producao ? u"1"_s : u"2"_s) + u"</TpAmb><Cnpj>"_s
                              + T::ComoTexto(c.Geral().Emitente.WSUser) + u"</Cnpj><CodigoIbge>"_s
                              + QString::number(c.Geral().CodigoMunicipio()) + u"</CodigoIbge></CabecalhoEnvio>"_s;
    return std::make_unique<T>(
        m_ssl,
        [ns, cabecalho](const ChamadaNFSe &ch) {
            DadosDoFio d;
            const QString dados = elementoDosDados(ch.Operacao);
            d.Mensagem = u"<"_s + ch.Operacao + u" xmlns=\""_s + T::ComoAtributo(ns) + u"\"><cabecalho>"_s
                         + T::ComoTexto(cabecalho) + u"</cabecalho><"_s + dados + u'>' + T::ComoTexto(ch.Mensagem)
                         + u"</"_s + dados + u"></"_s + ch.Operacao + u'>';
            d.Acao = ns + ch.Operacao;
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &ch) {
            return AplicarLimpeza({u"DecodificarEntidadesXml"_s, u"RemoverDeclaracaoXml"_s},
                                  T::ConteudoPeloCaminho(corpo, {ch.Operacao + u"Result"_s}));
        });
}

TNFSeW_SafeWeb200::TNFSeW_SafeWeb200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_SafeWeb200::Configuracao();
}

void TNFSeW_SafeWeb200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    FormatoCompetencia = vx::dfe::TVIVoTipoCampo::tcDatHor;
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrAliquota = 1;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
}

// "rps", the digits of the number and the series as typed: 0042 of series B
// is "rps0042B".
void TNFSeW_SafeWeb200::DefinirIDRps()
{
    NFSe.InfID.ID = u"rps"_s + vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

void TNFSeW_SafeWeb200::DefinirIDDeclaracao() { NFSe.InfID.ID.clear(); }

} // namespace vx::nfse
