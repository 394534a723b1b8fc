#include "fiscal/nfse/providers/Citta/ProvedorCitta.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {
const QString kNsServico = u"http://nfse.abrasf.org.br"_s;
}

TVIVoNFSeProviderCitta203::TVIVoNFSeProviderCitta203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                     const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                definicao.sections().isEmpty() ? vx::IniFile::fromText(DefinicaoPadrao()) : definicao),
      m_ssl(ssl)
{
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderCitta203::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.03"_s;
    d.PastaSchemas = u"abrasf-2/2.03"_s;
    d.Schema = u"nfse_v2-03.xsd"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,"
                 u"ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,SubstituirNfse"_s;
    // Nothing is signed with the system's default settings.
    d.AssinarRps = d.AssinarLote = d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    return d.Texto();
}

void TVIVoNFSeProviderCitta203::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderCitta203"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderCitta203>(c, s, d);
                                   });
}

QString TVIVoNFSeProviderCitta203::Reescrever(const QString &mensagem, const QString &operacao)
{
    QString t = RemoverDeclaracaoXml(mensagem).trimmed();
    t.remove(u" xmlns=\"http://www.abrasf.org.br/nfse.xsd\""_s);
    static const QHash<QString, std::pair<QString, QString>> raizes{
        {u"RecepcionarLoteRps"_s, {u"EnviarLoteRpsEnvio"_s, u"nfse:RecepcionarLoteRpsEnvio"_s}},
        {u"RecepcionarLoteRpsSincrono"_s, {u"EnviarLoteRpsSincronoEnvio"_s, u"nfse:RecepcionarLoteRpsSincronoEnvio"_s}},
        {u"GerarNfse"_s, {u"GerarNfseEnvio"_s, u"nfse:GerarNfseEnvio"_s}},
        {u"ConsultarLoteRps"_s, {u"ConsultarLoteRpsEnvio"_s, u"nfse:ConsultarLoteRpsEnvio"_s}},
        {u"ConsultarNfsePorRps"_s, {u"ConsultarNfseRpsEnvio"_s, u"nfse:ConsultarNfseRpsEnvio"_s}},
        {u"ConsultarNfsePorFaixa"_s, {u"ConsultarNfseFaixaEnvio"_s, u"nfse:ConsultarNfsePorFaixaEnvio"_s}},
        {u"CancelarNfse"_s, {u"CancelarNfseEnvio"_s, u"nfse:CancelarNfseEnvio"_s}},
        {u"SubstituirNfse"_s, {u"SubstituirNfseEnvio"_s, u"nfse:SubstituirNfseEnvio"_s}},
    };
    const auto it = raizes.constFind(operacao);
    if (it != raizes.cend())
        t.replace(QRegularExpression(u"(</?)"_s + it->first + u"([\\s>])"_s), u"\\1"_s + it->second + u"\\2"_s);
    if (operacao.startsWith(u"RecepcionarLoteRps"_s)) {
        // The batch's RPS in lower case, both tags, signed or not.
        t.replace(u"<Rps><InfDecla"_s, u"<rps><InfDecla"_s);
        t.replace(u"Servico></Rps>"_s, u"Servico></rps>"_s);
        t.replace(u"</Signature></Rps>"_s, u"</Signature></rps>"_s);
    }
    return t;
}

TnfseSituacaoTributaria TVIVoNFSeProviderCitta203::StrToSituacaoTributaria(bool &ok, QStringView s) const
{
    const QStringView t = s.trimmed();
    ok = t == u"0" || t == u"1";
    return t == u"0" ? TnfseSituacaoTributaria::stNormal : TnfseSituacaoTributaria::stRetencao;
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderCitta203::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [](const ChamadaNFSe &c) {
            DadosDoFio d;
            d.Mensagem = Reescrever(c.Mensagem, c.Operacao);
            d.Acao = kNsServico + u'/' + c.Operacao;
            d.NameSpaces = {u"xmlns:nfse=\""_s + kNsServico + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) { return RemoverDeclaracaoXml(corpo.trimmed()).trimmed(); });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderCitta203::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_Citta203>(*this, nfse);
    ConfigurarEscritor(*w);
    return w;
}

TNFSeW_Citta203::TNFSeW_Citta203(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_Citta203::Configuracao();
}

void TNFSeW_Citta203::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    GerarIDRps = true;
}

} // namespace vx::nfse
