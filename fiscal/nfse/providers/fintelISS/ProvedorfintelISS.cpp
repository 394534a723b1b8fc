#include "fiscal/nfse/providers/fintelISS/ProvedorfintelISS.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

const QString kServicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,"
                          u"ConsultarFaixaNfse,ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,SubstituirNfse"_s;

vx::IniFile ou(const vx::IniFile &d, const QString &padrao)
{
    return d.sections().isEmpty() ? vx::IniFile::fromText(padrao) : d;
}

// The city's production XML namespace in every message of 2.02 (also in
// homologation); none when the city has none.
vx::IniFile definicao202(TConfiguracoesNFSe &cfg, const vx::IniFile &d)
{
    if (!d.sections().isEmpty())
        return d;
    DefinicaoDaCidadeABRASFv2 def;
    def.Versao = u"2.02"_s;
    def.Servicos = kServicos;
    def.GeralExtra = u"NameSpaceServico=http://ws.fintelcloud.example/WebService\n"_s;
    def.NameSpace = cfg.Cidades().Valor(QString::number(cfg.Geral().CodigoMunicipio()), u"ProXMLNameSpace"_s);
    return vx::IniFile::fromText(def.Texto());
}

} // namespace

TVIVoNFSeProviderfintelISS200::TVIVoNFSeProviderfintelISS200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                             const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, ou(definicao, DefinicaoPadrao())),
      m_ssl(ssl), m_nsServico(ou(definicao, DefinicaoPadrao()).value(u"Geral"_s, u"NameSpaceServico"_s))
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

// The published schemas of the program do not hold the system's own
// ("nfseV202.xsd", per city): the messages are checked by the field rules.
QString TVIVoNFSeProviderfintelISS200::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.02"_s;
    d.Servicos = kServicos;
    d.GeralExtra = u"NameSpaceServico=http://ws.fintelcloud.example/WebService\n"_s;
    return d.Texto();
}

void TVIVoNFSeProviderfintelISS200::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderfintelISS200"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderfintelISS200>(c, s, d);
                                   });
}

QString TVIVoNFSeProviderfintelISS200::SemXsiNil(const QString &retorno)
{
    return QString(retorno).remove(u" xsi:nil=\"true\""_s);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderfintelISS200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    const QString ns = m_nsServico;
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            DadosDoFio d;
            const QString e = u"web:"_s + c.Operacao;
            d.Mensagem = u"<"_s + e + u"><web:cabecalho>"_s + T::ComoTexto(c.Cabecalho) + u"</web:cabecalho><web:xml>"_s
                         + T::ComoTexto(c.Mensagem) + u"</web:xml></"_s + e + u'>';
            d.Acao = ns + u'/' + c.Operacao;
            d.NameSpaces = {u"xmlns:web=\""_s + T::ComoAtributo(ns) + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &c) {
            return SemXsiNil(T::ConteudoPeloCaminho(corpo, {c.Operacao + u"Result"_s}));
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderfintelISS200::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_fintelISS200>(*this, nfse);
    ConfigurarEscritor(*w);
    return w;
}

TVIVoNFSeProviderfintelISS202::TVIVoNFSeProviderfintelISS202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                             const vx::IniFile &definicao)
    : TVIVoNFSeProviderfintelISS200(configuracoes, ssl, definicao202(configuracoes, definicao))
{
    // The RPS goes unsigned into a signed batch without a version attribute.
    ConfigAssinar.Rps = false;
    ConfigWebServices.AtribVerLote.clear();
    ConfigGeral().DetalharServico = true;
    ConfigGeral().Particularidades.PermiteMaisDeUmServico = true;
    ConfigGeral().Particularidades.PermiteTagOutrasInformacoes = true;
}

void TVIVoNFSeProviderfintelISS202::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderfintelISS202"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderfintelISS202>(c, s, d);
                                   });
}

TVIVoNFSeProviderfintelISS204::TVIVoNFSeProviderfintelISS204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                             const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, ou(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigGeral().DetalharServico = true;
    ConfigGeral().Particularidades.PermiteMaisDeUmServico = true;
    ConfigGeral().Particularidades.PermiteTagOutrasInformacoes = true;
    ConfigAssinar.Rps = false;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderfintelISS204::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.04"_s;
    d.Servicos = kServicos;
    d.GeralExtra = u"GerarPrestadorLoteRps=1\n"_s;
    return d.Texto();
}

void TVIVoNFSeProviderfintelISS204::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderfintelISS204"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderfintelISS204>(c, s, d);
                                   });
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderfintelISS204::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    const QString ns = u"http://nfse.abrasf.org.br"_s;
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            return T::OperacaoAbrasf(c, u"nfse:"_s + c.Operacao, {}, ns + u'/' + c.Operacao,
                                     {u"xmlns:nfse=\""_s + ns + u'"'});
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            return TVIVoNFSeProviderfintelISS200::SemXsiNil(T::ConteudoPeloCaminho(corpo, {u"outputXML"_s}));
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderfintelISS204::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_fintelISS204>(*this, nfse);
    ConfigurarEscritor(*w);
    return w;
}

TNFSeW_fintelISS200::TNFSeW_fintelISS200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_fintelISS200::Configuracao();
}

void TNFSeW_fintelISS200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    NrOcorrAliquota = 1;
    NrOcorrCodigoPaisServico = 1;
}

TNFSeW_fintelISS204::TNFSeW_fintelISS204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_fintelISS204::Configuracao();
}

void TNFSeW_fintelISS204::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    TagTomador = u"TomadorServico"_s;
}

} // namespace vx::nfse
