#include "fiscal/nfse/providers/DSF/ProvedorDSF.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;

QString definicao(const QString &versao, const QString &pasta, const QString &schema, bool assinarTudo)
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = versao;
    d.PastaSchemas = pasta;
    d.Schema = schema;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,"
                 u"CancelarNfse,SubstituirNfse"_s;
    d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = assinarTudo;
    return d.Texto();
}

vx::IniFile ou(const vx::IniFile &d, const QString &padrao)
{
    return d.sections().isEmpty() ? vx::IniFile::fromText(padrao) : d;
}

} // namespace

TVIVoNFSeProviderDSF200::TVIVoNFSeProviderDSF200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                 const vx::IniFile &d)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, ou(d, DefinicaoPadrao())), m_ssl(ssl)
{
    ConfigGeral().QuebradeLinha = u"&#xD;&#xA;"_s;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
}

// No schema of the 2.00 layout is published with the program.
QString TVIVoNFSeProviderDSF200::DefinicaoPadrao() { return definicao(u"2.00"_s, {}, {}, false); }

void TVIVoNFSeProviderDSF200::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderDSF200"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderDSF200>(c, s, d);
                                   });
}

QString TVIVoNFSeProviderDSF200::SemNameSpacePadrao(const QString &mensagem)
{
    QString t = mensagem;
    const QString declaracao = u" xmlns=\""_s + kNsAbrasf + u'"';
    const qsizetype i = t.indexOf(declaracao);
    return i < 0 ? t : t.remove(i, declaracao.size());
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderDSF200::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteSoapDaCidade>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            DadosDoFio d;
            const QString e = u"nfse:"_s + c.Operacao;
            d.Mensagem = u"<"_s + e + u'>' + SemNameSpacePadrao(RemoverDeclaracaoXml(c.Mensagem)) + u"</"_s + e + u'>';
            d.NameSpaces = {u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) { return RemoverDeclaracaoXml(corpo.trimmed()).trimmed(); });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderDSF200::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_DSF200>(*this, nfse);
    ConfigurarEscritor(*w);
    return w;
}

TVIVoNFSeProviderDSF203::TVIVoNFSeProviderDSF203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                 const vx::IniFile &d)
    : TVIVoNFSeProviderDSF200(configuracoes, ssl, ou(d, DefinicaoPadrao()))
{
    ConfigGeral().QuebradeLinha = u"\\s\\n"_s;
}

QString TVIVoNFSeProviderDSF203::DefinicaoPadrao()
{
    return definicao(u"2.03"_s, u"abrasf-2/2.03"_s, u"nfse_v2-03.xsd"_s, true);
}

void TVIVoNFSeProviderDSF203::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderDSF203"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderDSF203>(c, s, d);
                                   });
}

TNFSeW_DSF200::TNFSeW_DSF200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_DSF200::Configuracao();
}

void TNFSeW_DSF200::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    GerarNSRps = false;
}

} // namespace vx::nfse
