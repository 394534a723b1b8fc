/*
 * Adapts the ABRASF 2 layout to the DSF service in versions 2.00 and 2.03, the second built on the
 * first. A prepared message is validated with its namespace declared, then loses the first
 * declaration and is signed again, and at last is wrapped in the operation element by the
 * transport. The order matters: the check needs the namespace, and the signatures have to cover
 * the text without it. The two versions differ in their definition, line break and validation
 * step, and share the transport and the writer.
 */
#include "fiscal/nfse/providers/DSF/ProvedorDSF.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/AssinaturaDoPedido.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

const QString kNsAbrasf = u"http://www.abrasf.org.br/nfse.xsd"_s;

// Both versions get their definition here. The last argument sets five signature flags at once:
// false for 2.00, true for 2.03.
QString definicao(const QString &versao, const QString &pasta, const QString &schema, bool assinarTudo)
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = versao;
    d.PastaSchemas = pasta;
    d.Schema = schema;
    d.Servicos = u"EnviarLoteAssincrono,EnviarLoteSincrono,EnviarUnitario,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,"
                 u"ConsultarServicoPrestado,ConsultarServicoTomado,CancelarNfse,SubstituirNfse"_s;
    d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = d.AssinarConsultaRps =
        d.AssinarConsultas = assinarTudo;
    // The system names its range query without "Por".
    d.Operacoes = {{u"ConsultarNFSePorFaixa"_s, u"ConsultarNfseFaixa"_s}};
    return d.Texto();
}

} // namespace

// The row is dereferenced at once, so the configuration must already have one. The SSL object is
// held by reference and has to outlive the provider.
TVIVoNFSeProviderDSF200::TVIVoNFSeProviderDSF200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                 const vx::IniFile &d)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, DefinicaoOuPadrao(d, DefinicaoPadrao())), m_ssl(ssl)
{
    ConfigGeral().QuebradeLinha = u"&#xD;&#xA;"_s;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteSincrono;
}

// No schema of the 2.00 layout is published with the program.
QString TVIVoNFSeProviderDSF200::DefinicaoPadrao() { return definicao(u"2.00"_s, {}, {}, false); }

void TVIVoNFSeProviderDSF200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderDSF200>(u"TVIVoNFSeProviderDSF200"_s);
}

// The match is on exact text, with the leading space and double quotes, so a prefixed declaration
// is not touched. If an outer and an inner element both declare the namespace, only the outer one
// loses it; a message without it comes back unchanged.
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
            // For the operation "GerarNfse" the wrapper is "nfse:GerarNfse". Its prefix is
            // declared by the NameSpaces entry below, so the two must keep the same prefix.
            const QString e = u"nfse:"_s + c.Operacao;
            d.Mensagem = u"<"_s + e + u'>' + SemNameSpacePadrao(RemoverDeclaracaoXml(c.Mensagem)) + u"</"_s + e + u'>';
            d.NameSpaces = {u"xmlns:nfse=\"http://nfse.abrasf.org.br\""_s};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) { return RemoverDeclaracaoXml(corpo.trimmed()).trimmed(); });
}

void TVIVoNFSeProviderDSF200::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem);
    ComoVaiNoFio(r, mensagem);
}

void TVIVoNFSeProviderDSF200::ComoVaiNoFio(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // A message that failed validation, or an empty one, is neither rewritten nor signed again.
    if (!r.Erros.isEmpty() || r.ArquivoEnvio.isEmpty())
        return;
    const QString semDeclaracao = SemNameSpacePadrao(r.ArquivoEnvio);
    // Nothing was removed, so the signatures already made still match the text and are kept.
    if (semDeclaracao == r.ArquivoEnvio)
        return;
    // The response takes the new text before signing. Dropping the default namespace changes the
    // canonical form of the signed elements, so digests made over the earlier text would no longer
    // match.
    r.ArquivoEnvio = semDeclaracao;
    AssinarDeNovo(r, mensagem);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderDSF200::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_DSF200>(*this, nfse);
}

// The base constructor receives the 2.03 definition and runs first, setting the 2.00 line break,
// which is replaced here. The synchronous batch mode it sets is kept.
TVIVoNFSeProviderDSF203::TVIVoNFSeProviderDSF203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                 const vx::IniFile &d)
    : TVIVoNFSeProviderDSF200(configuracoes, ssl, DefinicaoOuPadrao(d, DefinicaoPadrao()))
{
    ConfigGeral().QuebradeLinha = u"\\s\\n"_s;
}

QString TVIVoNFSeProviderDSF203::DefinicaoPadrao()
{
    return definicao(u"2.03"_s, u"abrasf-2/2.03"_s, u"nfse_v2-03.xsd"_s, true);
}

void TVIVoNFSeProviderDSF203::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderDSF203>(u"TVIVoNFSeProviderDSF203"_s);
}

// The ABRASF check is called directly instead of the 2.00 override, which would remove the
// namespace and sign again inside the step that runs without the signature.
void TVIVoNFSeProviderDSF203::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    // Checked without the signature the schema has no room for, then signed
    // again in the form that goes out.
    ValidarConsultaSemAssinatura(r, mensagem, [&] { TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem); });
    ComoVaiNoFio(r, mensagem);
}

TNFSeW_DSF200::TNFSeW_DSF200(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // While the base constructor runs, a virtual call cannot reach this override, so the settings
    // are applied here.
    TNFSeW_DSF200::Configuracao();
}

void TNFSeW_DSF200::Configuracao()
{
    // The layout's settings come first; called later, they could overwrite the two values below.
    TNFSeW_ABRASFv2::Configuracao();
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    GerarNSRps = false;
}

} // namespace vx::nfse
