#include "fiscal/nfse/providers/VersaTecnologia/ProvedorVersaTecnologia.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

bool producao(const TConfiguracoesNFSe &c)
{
    return const_cast<TConfiguracoesNFSe &>(c).WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
}

// The request roots whose namespace the system takes as its service's.
const QStringList &raizesDoEnvio()
{
    static const QStringList r{u"EnviarLoteRpsEnvio"_s,        u"EnviarLoteRpsSincronoEnvio"_s,
                               u"GerarNfseEnvio"_s,            u"ConsultarLoteRpsEnvio"_s,
                               u"ConsultarNfseRpsEnvio"_s,     u"ConsultarNfseFaixaEnvio"_s,
                               u"ConsultarNfseServicoPrestadoEnvio"_s, u"ConsultarNfseServicoTomadoEnvio"_s,
                               u"CancelarNfseEnvio"_s,         u"SubstituirNfseEnvio"_s};
    return r;
}

} // namespace

TVIVoNFSeProviderVersaTecnologia200::TVIVoNFSeProviderVersaTecnologia200(TConfiguracoesNFSe &configuracoes,
                                                                         vx::dfe::TDFeSSL &ssl,
                                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(
          *configuracoes.Geral().Linha(), configuracoes, ssl,
          DefinicaoOuPadrao(definicao, DefinicaoPadrao(VersaoNFSeToStr(configuracoes.Geral().Versao)))),
      m_ssl(ssl)
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderVersaTecnologia200::DefinicaoPadrao(const QString &versao)
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = versao;
    // Each city publishes its own schemas: the messages are checked against
    // the published ones in the tests, not here.
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,"
                 u"ConsultarFaixaNfse,ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,SubstituirNfse"_s;
    d.ConsultaDeLote = true;
    d.AssinarRpsSubstituicao = false;
    return d.Texto();
}

void TVIVoNFSeProviderVersaTecnologia200::Registrar()
{
    RegistrarMembroABRASFv2<TVIVoNFSeProviderVersaTecnologia200>(u"TVIVoNFSeProviderVersaTecnologia200"_s);
}

void TVIVoNFSeProviderVersaTecnologia200::AjustarVersao(const QString &versao, const QString &atributo)
{
    ConfigWebServices.VersaoDados = versao;
    ConfigWebServices.VersaoAtrib = atributo;
    m_versaoDoCabecalho = atributo;
}

void TVIVoNFSeProviderVersaTecnologia200::ajustarNameSpaces()
{
    if (m_versaoDoCabecalho.isEmpty())
        return;
    // Taken at each call, from the city's entry and environment of that
    // moment. The messages are written, and so signed, in the namespace
    // their root goes with: a root moved into another namespace after
    // signing would carry signatures that no longer verify. Without the
    // city's service namespace they stay in its production XML namespace.
    QString xmlns = NameSpaceDeEnvio();
    if (xmlns.isEmpty())
        xmlns = ConfigWebServices.Producao.XMLNameSpace.trimmed();
    if (!xmlns.isEmpty())
        for (auto it = ConfigMsgDados.Mensagens.begin(); it != ConfigMsgDados.Mensagens.end(); ++it)
            if (!it->xmlns.isEmpty())
                it->xmlns = xmlns;
    // The header names the service namespace of the environment.
    const TWebserviceInfo &ambiente = producao(Configuracoes()) ? ConfigWebServices.Producao : ConfigWebServices.Homologacao;
    ConfigMsgDados.DadosCabecalho = GetDadosCabecalho(ambiente.NameSpace.trimmed());
}

bool TVIVoNFSeProviderVersaTecnologia200::ChecarLogin(TNFSeWebserviceResponse &r)
{
    if (!TVIVoNFSeProviderABRASFv2::ChecarLogin(r))
        return false;
    // Checked before anything is written or stored: without the city's
    // address the system's namespace and action cannot be made.
    const QString chave = producao(Configuracoes()) ? u"URLProducao"_s : u"URLHomologacao"_s;
    if (ConfigGeral().Params.ValorParametro(chave).trimmed().isEmpty()) {
        r.Erro(u"X146"_s, u"A cidade não informa o parâmetro %1 na tabela de cidades: o namespace e a ação do serviço "
                          u"VersaTecnologia são feitos desse endereço."_s.arg(chave));
        return false;
    }
    ajustarNameSpaces();
    return true;
}

QString TVIVoNFSeProviderVersaTecnologia200::EnderecoDoServico() const
{
    const bool pro = producao(const_cast<TVIVoNFSeProviderVersaTecnologia200 *>(this)->Configuracoes());
    const QString chave = pro ? u"URLProducao"_s : u"URLHomologacao"_s;
    const QString url = ConfigGeral().Params.ValorParametro(chave).trimmed();
    if (url.isEmpty())
        throw EVIVoNFSeException(
            u"A cidade não informa o parâmetro %1 na tabela de cidades: o namespace e a ação do serviço VersaTecnologia "
            u"são feitos desse endereço."_s.arg(chave));
    const bool v201 = const_cast<TVIVoNFSeProviderVersaTecnologia200 *>(this)->Configuracoes().Geral().Versao
                      == TVersaoNFSe::ve201;
    return url + (v201 ? u"/webservice"_s : u"/webservices/2.02"_s);
}

QString TVIVoNFSeProviderVersaTecnologia200::NameSpaceDeEnvio() const
{
    TConfiguracoesNFSe &c = const_cast<TVIVoNFSeProviderVersaTecnologia200 *>(this)->Configuracoes();
    QString ns = (producao(c) ? ConfigWebServices.Producao : ConfigWebServices.Homologacao).NameSpace.trimmed();
    if (c.Geral().Versao == TVersaoNFSe::ve201) {
        const qsizetype i = ns.indexOf(u"/webservice"_s);
        if (i >= 0)
            ns.remove(i, QStringLiteral("/webservice").size());
    }
    return ns;
}

QString TVIVoNFSeProviderVersaTecnologia200::NameSpaceDoEnvio(const QString &mensagem) const
{
    const QString de = ConfigWebServices.Producao.XMLNameSpace.trimmed();
    const QString para = NameSpaceDeEnvio();
    if (para.isEmpty() || de == para)
        return mensagem;
    for (const QString &raiz : raizesDoEnvio()) {
        const QString abertura = u"<"_s + raiz + u" xmlns=\""_s + de + u"\">"_s;
        if (!mensagem.startsWith(abertura))
            continue;
        const QString fecho = u"</"_s + raiz + u'>';
        const qsizetype fim = mensagem.indexOf(fecho, abertura.size());
        if (fim < 0)
            return mensagem;
        return u"<"_s + raiz + u" xmlns=\""_s + para + u"\">"_s + mensagem.mid(abertura.size(), fim - abertura.size())
               + fecho;
    }
    return mensagem;
}

void TVIVoNFSeProviderVersaTecnologia200::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem);
    r.ArquivoEnvio = NameSpaceDoEnvio(r.ArquivoEnvio);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderVersaTecnologia200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = false;
    const QString endereco = u"http://"_s + EnderecoDoServico();
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [endereco](const ChamadaNFSe &c) {
            // The header and the message escaped whole ("&" too), so a value
            // holding "&amp;" reaches the city as written.
            return T::OperacaoAbrasf(c, u"ns1:"_s + c.Operacao + u"Request"_s, {},
                                     endereco + u"/servicos#"_s + c.Operacao,
                                     {u"xmlns:ns1=\""_s + endereco + u"/nfse.wsdl\""_s});
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            return LerRespostaEscapada(corpo, {u"outputXML"_s}, RespostaAbrasfDaOperacao(c.Operacao));
        });
}

QString TVIVoNFSeProviderVersaTecnologia200::ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const
{
    switch (t) {
    case TnfseResponsavelRetencao::rtTomador: return u"1"_s;
    case TnfseResponsavelRetencao::rtPrestador: return u"2"_s;
    default: return {};
    }
}

TnfseResponsavelRetencao TVIVoNFSeProviderVersaTecnologia200::StrToResponsavelRetencao(bool &ok, QStringView s) const
{
    ok = true;
    const QStringView t = s.trimmed();
    if (t == u"1")
        return TnfseResponsavelRetencao::rtTomador;
    if (t == u"2")
        return TnfseResponsavelRetencao::rtPrestador;
    if (t.isEmpty())
        return TnfseResponsavelRetencao::rtNenhum;
    ok = false;
    return TnfseResponsavelRetencao::rtTomador;
}

QString TVIVoNFSeProviderVersaTecnologia200::ResponsavelRetencaoDescricao(TnfseResponsavelRetencao t) const
{
    switch (t) {
    case TnfseResponsavelRetencao::rtTomador: return u"1 - Tomador"_s;
    case TnfseResponsavelRetencao::rtPrestador: return u"2 - Prestador"_s;
    default: return {};
    }
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderVersaTecnologia200::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_VersaTecnologia200>(*this, nfse);
}

TVIVoNFSeProviderVersaTecnologia201::TVIVoNFSeProviderVersaTecnologia201(TConfiguracoesNFSe &configuracoes,
                                                                         vx::dfe::TDFeSSL &ssl,
                                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderVersaTecnologia200(configuracoes, ssl, definicao)
{
    AjustarVersao(u"2.01"_s, u"201"_s);
}

void TVIVoNFSeProviderVersaTecnologia201::Registrar()
{
    RegistrarMembroABRASFv2<TVIVoNFSeProviderVersaTecnologia201>(u"TVIVoNFSeProviderVersaTecnologia201"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderVersaTecnologia201::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_VersaTecnologia201>(*this, nfse);
}

void TVIVoNFSeProviderVersaTecnologia201::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    r.InfCancelamento.CodMunicipio = 0;
    TVIVoNFSeProviderVersaTecnologia200::PrepararCancelaNFSe(r);
}

TVIVoNFSeProviderVersaTecnologia202::TVIVoNFSeProviderVersaTecnologia202(TConfiguracoesNFSe &configuracoes,
                                                                         vx::dfe::TDFeSSL &ssl,
                                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderVersaTecnologia200(configuracoes, ssl, definicao)
{
    AjustarVersao(u"2.02"_s, u"202"_s);
}

void TVIVoNFSeProviderVersaTecnologia202::Registrar()
{
    RegistrarMembroABRASFv2<TVIVoNFSeProviderVersaTecnologia202>(u"TVIVoNFSeProviderVersaTecnologia202"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderVersaTecnologia202::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_VersaTecnologia202>(*this, nfse);
}

TNFSeW_VersaTecnologia200::TNFSeW_VersaTecnologia200(TVIVoNFSeXProvider &provedor, TNFSe &nfse)
    : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_VersaTecnologia200::Configuracao();
}

void TNFSeW_VersaTecnologia200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    DivAliq100 = !Provider().ConfigGeral().Params.TemParametro(u"NaoDividir100"_s);
    NrOcorrValorPis = NrOcorrValorCofins = NrOcorrValorInss = NrOcorrValorIr = NrOcorrValorCsll = NrOcorrValorIss =
        NrOcorrOutrasRet = NrOcorrDescIncond = NrOcorrDescCond = NrOcorrRespRetencao = NrOcorrCodigoPaisServico =
            NrOcorrRazaoSocialInterm = 1;
}

TNFSeW_VersaTecnologia201::TNFSeW_VersaTecnologia201(TVIVoNFSeXProvider &provedor, TNFSe &nfse)
    : TNFSeW_VersaTecnologia200(provedor, nfse)
{
    TNFSeW_VersaTecnologia201::Configuracao();
}

void TNFSeW_VersaTecnologia201::Configuracao()
{
    TNFSeW_VersaTecnologia200::Configuracao();
    TagTomador = u"TomadorServico"_s;
    NrOcorrRespRetencao = 0;
    NrOcorrValorDeducoes = 1;
}

bool TNFSeW_VersaTecnologia201::GerarXml()
{
    TValores &v = NFSe.Servico.Valores;
    const Decimal iss = v.ValorIss;
    if (v.ValorIss == Decimal() && v.ValorIssRetido > Decimal())
        v.ValorIss = v.ValorIssRetido;
    const bool feito = TNFSeW_VersaTecnologia200::GerarXml();
    v.ValorIss = iss;
    return feito;
}

TNFSeW_VersaTecnologia202::TNFSeW_VersaTecnologia202(TVIVoNFSeXProvider &provedor, TNFSe &nfse)
    : TNFSeW_VersaTecnologia200(provedor, nfse)
{
    TNFSeW_VersaTecnologia202::Configuracao();
}

void TNFSeW_VersaTecnologia202::Configuracao()
{
    TNFSeW_VersaTecnologia200::Configuracao();
    TagTomador = u"Tomador"_s;
}

} // namespace vx::nfse
