#include "fiscal/nfse/providers/SigCorp/ProvedorSigCorp.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RespostaEscapada.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QHash>

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderSigCorp204::TVIVoNFSeProviderSigCorp204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                         const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    ConfigGeral().QuebradeLinha = u"|"_s;
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    ConfigWebServices.AtribVerLote = u"versao"_s;
}

QString TVIVoNFSeProviderSigCorp204::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.04"_s;
    d.PastaSchemas = u"abrasf-2/2.04"_s;
    d.Schema = u"nfse_v2-04.xsd"_s;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,CancelarNfse,"
                 u"SubstituirNfse"_s;
    d.ConsultaDeLote = true;
    // The batch's CpfCnpj and InscricaoMunicipal inside "Prestador".
    d.GeralExtra = u"GerarPrestadorLoteRps=1\n"_s;
    return d.Texto();
}

void TVIVoNFSeProviderSigCorp204::Registrar()
{
    RegistrarMembroABRASFv2<TVIVoNFSeProviderSigCorp204>(u"TVIVoNFSeProviderSigCorp204"_s);
}

int TVIVoNFSeProviderSigCorp204::SubVersao(const QString &valor)
{
    bool ok = false;
    const int v = valor.trimmed().toInt(&ok);
    return ok ? v : 0;
}

namespace {

// The action of each operation where it is not the operation's own name.
QString acaoSigCorp(const QString &operacao)
{
    if (operacao == u"ConsultarNfsePorFaixa"_s)
        return u"ConsultarNfseFaixa"_s;
    return operacao;
}

} // namespace

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSigCorp204::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    // Read at each call: the environment and the city's entry of that moment.
    const bool producao = Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    const TWebserviceInfo &info = producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao;
    const QString ns = info.NameSpace.trimmed();
    // Without the city's namespace no operation of the system can be named.
    if (ns.isEmpty())
        throw EVIVoNFSeException(u"Não informado o namespace do serviço da cidade (%1) na tabela de cidades da NFS-e."_s.arg(
            producao ? u"ProNameSpace"_s : u"HomNameSpace"_s));
    const QString base = info.SoapAction.trimmed().isEmpty() ? ns : info.SoapAction.trimmed();
    const bool comCabecalho = SubVersao(ConfigGeral().Params.ValorParametro(u"SubVersao"_s)) == 1;
    using T = TransporteSoapDaCidade;
    return std::make_unique<T>(
        m_ssl,
        [ns, base, comCabecalho](const ChamadaNFSe &c) {
            const QString a = acaoSigCorp(c.Operacao);
            const QStringList declaracao{u"xmlns:ws=\""_s + ns + u'"'};
            if (comCabecalho)
                return T::OperacaoAbrasf(c, u"ws:"_s + a + u"Request"_s, {}, base + u'#' + a, declaracao);
            DadosDoFio d;
            d.Mensagem = u"<ws:"_s + a + u"><xml>"_s + vx::dfe::EnvolverEmCDATA(c.Mensagem) + u"</xml></ws:"_s + a + u'>';
            d.Acao = base + u'#' + a;
            d.NameSpaces = declaracao;
            return d;
        },
        [comCabecalho](const QString &corpo, const ChamadaNFSe &c) {
            const QString a = acaoSigCorp(c.Operacao);
            const QString resposta = RespostaAbrasfDaOperacao(c.Operacao);
            return LerRespostaEscapada(corpo, comCabecalho ? QStringList{u"outputXML"_s} : QStringList{a + u"Result"_s},
                                       resposta);
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderSigCorp204::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_SigCorp204>(*this, nfse);
}

TNFSeW_SigCorp204::TNFSeW_SigCorp204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    TNFSeW_SigCorp204::Configuracao();
}

void TNFSeW_SigCorp204::Configuracao()
{
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrInformacoesComplemetares = 0;
    NrOcorrCepTomador = 1;
    NrOcorrAliquota = 1;
    NrOcorrCodigoPaisTomador = -1;
    TagTomador = u"TomadorServico"_s;
}

} // namespace vx::nfse
