/*
 * Adapts the ABRASF 2.04 provider to Libre, which takes unsigned messages and sends back replies
 * that need reshaping. Issuing, the query by RPS and the cancellation first require the city's
 * namespace for the current environment. The transport then carries the message as text inside an
 * "xml" element and unpacks the reply, renaming the service's error element to the batch reply.
 * The issuing step rebuilds that error as an ordinary message list before the base reads it. A
 * reader and a writer of its own cover the provider's data and the layout settings.
 */
#include "fiscal/nfse/providers/Libre/ProvedorLibre.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/DefinicaoDaCidadeABRASFv2.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/NameSpaceDoAmbiente.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

// The content of the first element `nome` (any prefix, any letter case).
QString conteudo(const QString &texto, const QString &nome)
{
    // An attribute part must begin with a blank, so a longer name that merely starts with `nome`
    // doesn't match. The lazy capture ends at the first closing tag, and may span lines:
    // "<a:CodigoErro>E5</a:CodigoErro>" gives "E5". No match gives an empty string.
    const QRegularExpression re(u"<(?:[\\w.-]+:)?"_s + QRegularExpression::escape(nome) + u"(?:\\s[^>]*)?>(.*?)</(?:[\\w.-]+:)?"_s
                                    + QRegularExpression::escape(nome) + u"\\s*>"_s,
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

TVIVoNFSeProviderLibre204::TVIVoNFSeProviderLibre204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                     const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl,
                                DefinicaoOuPadrao(definicao, DefinicaoPadrao())),
      m_ssl(ssl)
{
    // Assigned after the base constructor, so these values stand over whatever the definition
    // loaded.
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = true;
    // No ids anywhere, and no message signed.
    ConfigGeral().Identificador.clear();
    // Drops the version attribute's name for the batch; GerarMsgDadosEmitir also takes the
    // attribute out of the finished text.
    ConfigWebServices.AtribVerLote.clear();
}

QString TVIVoNFSeProviderLibre204::DefinicaoPadrao()
{
    DefinicaoDaCidadeABRASFv2 d;
    d.Versao = u"2.04"_s;
    // This is the namespace of the messages. The one of the call is another, taken from the city
    // table in CriarTransporte.
    d.NameSpace = u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s;
    d.Cabecalho = u"<cabecalho xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\" versao=\"2.04\">"
                  u"<versaoDados>2.04</versaoDados></cabecalho>"_s;
    d.Servicos = u"EnviarLoteAssincrono,ConsultarLote,ConsultarRps,ConsultarFaixaNfse,ConsultarServicoPrestado,"
                 u"ConsultarServicoTomado,CancelarNfse,SubstituirNfse"_s;
    d.GeralExtra = u"GerarPrestadorLoteRps=1\n"_s;
    d.AssinarRps = d.AssinarLote = d.AssinarRpsUnitario = d.AssinarRpsSubstituicao = d.AssinarCancelamento = false;
    d.Secoes = {u"Recepcionar"_s,           u"ConsultarLote"_s,        u"ConsultarNFSeRps"_s,
                u"ConsultarNFSePorFaixa"_s, u"ConsultarNFSeServicoPrestado"_s, u"ConsultarNFSeServicoTomado"_s,
                u"CancelarNFSe"_s,          u"SubstituirNFSe"_s};
    return d.Texto();
}

void TVIVoNFSeProviderLibre204::Registrar() { RegistrarMembroABRASFv2<TVIVoNFSeProviderLibre204>(u"TVIVoNFSeProviderLibre204"_s); }

QString TVIVoNFSeProviderLibre204::ReconstruirErroDeEnvio(const QString &retorno)
{
    // Both signs are needed: an error code and a message list that is empty, with nothing between
    // its tags. Any other reply returns untouched, and so does a rebuilt one, since its list is no
    // longer empty.
    if (!retorno.contains(u"CodigoErro"_s) || !retorno.contains(u"<ListaMensagemRetorno></ListaMensagemRetorno>"_s))
        return retorno;
    // The element may have arrived as "ErroWebServiceResposta", which the transport has renamed by
    // now. A CodigoErro of "E5" becomes the Codigo of a single MensagemRetorno; both texts are
    // moved as they stand, without escaping them again.
    const QString resposta = conteudo(retorno, u"EnviarLoteRpsResposta"_s);
    return u"<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>"_s
           + conteudo(resposta, u"CodigoErro"_s) + u"</Codigo><Mensagem>"_s + conteudo(resposta, u"MensagemErro"_s)
           + u"</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>"_s;
}

void TVIVoNFSeProviderLibre204::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    TVIVoNFSeProviderABRASFv2::GerarMsgDadosEmitir(r, params);
    // Works on the text the base has just generated, so it must follow that call. With VersaoDados
    // at "2.04" it turns <LoteRps versao="2.04"> into <LoteRps>; a tag with any further attribute
    // would not match.
    r.ArquivoEnvio.replace(u"<LoteRps versao=\""_s + ConfigWebServices.VersaoDados + u"\">"_s, u"<LoteRps>"_s);
}

void TVIVoNFSeProviderLibre204::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    // The rebuilt reply must be in place before the base reads it, or the base would find the
    // empty list and miss the code and message.
    r.ArquivoRetorno = ReconstruirErroDeEnvio(r.ArquivoRetorno);
    TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(r);
}

namespace {

// The city table's namespace of the environment; without it no operation
// of the city is reached, so nothing goes out.
bool exigirNameSpace(const TConfigWebServices &ws, bool producao, TNFSeWebserviceResponse &r)
{
    // Only the current environment is looked at: in production a blank ProNameSpace gives X999
    // naming that key, even if HomNameSpace is filled in.
    if (!(producao ? ws.Producao : ws.Homologacao).NameSpace.trimmed().isEmpty())
        return true;
    r.Erro(u"X999"_s, u"Não informado o namespace do serviço da cidade (%1) na tabela de cidades da NFS-e."_s.arg(
                          producao ? u"ProNameSpace"_s : u"HomNameSpace"_s));
    return false;
}

} // namespace

// When the namespace is missing the base preparation never runs, and the response keeps just the
// error as its outcome.
void TVIVoNFSeProviderLibre204::PrepararEmitir(TNFSeEmiteResponse &r)
{
    if (exigirNameSpace(ConfigWebServices, Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao, r))
        TVIVoNFSeProviderABRASFv2::PrepararEmitir(r);
}

void TVIVoNFSeProviderLibre204::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (exigirNameSpace(ConfigWebServices, Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao, r))
        TVIVoNFSeProviderABRASFv2::PrepararConsultaNFSeporRps(r);
}

void TVIVoNFSeProviderLibre204::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    if (exigirNameSpace(ConfigWebServices, Configuracoes().WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao, r))
        TVIVoNFSeProviderABRASFv2::PrepararCancelaNFSe(r);
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderLibre204::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    using T = TransporteSoapDaCidade;
    // Read once when the transport is created and copied into the lambda, which outlives this
    // function.
    const QString ns = NameSpaceDoAmbiente(ConfigWebServices, Configuracoes());
    return std::make_unique<T>(
        m_ssl,
        [ns](const ChamadaNFSe &c) {
            DadosDoFio d;
            const QString e = u"nfse:"_s + c.Operacao;
            // The message travels as the text of "xml", not as child elements, and the header in
            // the call is not used.
            d.Mensagem = u"<"_s + e + u"><xml>"_s + T::ComoTexto(c.Mensagem) + u"</xml></"_s + e + u'>';
            d.NameSpaces = {u"xmlns:nfse=\""_s + T::ComoAtributo(ns) + u'"'};
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) {
            // Entities are listed first because a declaration inside the returned text can't be
            // recognised while its brackets are still escaped.
            QString t = AplicarLimpeza({u"DecodificarEntidadesXml"_s, u"RemoverDeclaracaoXml"_s},
                                       T::ConteudoPeloCaminho(corpo, {u"return"_s}));
            // Plain text replacement, so opening and closing tags change together; it applies to
            // the reply of every operation.
            return t.replace(u"ErroWebServiceResposta"_s, u"EnviarLoteRpsResposta"_s);
        });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderLibre204::CriarEscritor(TNFSe &nfse)
{
    return CriarEscritorDoMembro<TNFSeW_Libre204>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderLibre204::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_Libre204>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

// Runs the ABRASF reading, then replaces the provider's data with what this city's elements hold.
// If the base fails, nothing here is touched.
bool TNFSeR_Libre204::LerXml()
{
    if (!TNFSeR_ABRASFv2::LerXml())
        return false;
    using vx::dfe::TVIVoXmlNode;
    const TVIVoXmlNode *raiz = Document().Root();
    TDadosPrestador &p = NFSe.Prestador;
    // The name is the one of "PrestadorServico" alone.
    p.RazaoSocial.clear();
    if (const TVIVoXmlNode *ps = ProcurarElemento(raiz, u"PrestadorServico"_s)) {
        // Turns an "&amp;" still present in the text into "&": "A &amp; B" is stored as "A & B".
        p.RazaoSocial = TextoDoFilho(ps, u"RazaoSocial"_s).replace(u"&amp;"_s, u"&"_s);
        p.NomeFantasia = TextoDoFilho(ps, u"NomeFantasia"_s);
        // Without this child the address the base read stays; the contact below follows the same
        // rule.
        if (const TVIVoXmlNode *e = ps->Childrens().FindAnyNs(u"Endereco"_s)) {
            p.Endereco.Endereco = TextoDoFilho(e, u"Endereco"_s);
            p.Endereco.Numero = TextoDoFilho(e, u"Numero"_s);
            p.Endereco.Complemento = TextoDoFilho(e, u"Complemento"_s);
            p.Endereco.Bairro = TextoDoFilho(e, u"Bairro"_s);
            p.Endereco.CodigoMunicipio = TextoDoFilho(e, u"CodigoMunicipio"_s);
            p.Endereco.UF = TextoDoFilho(e, u"Uf"_s);
            p.Endereco.CEP = TextoDoFilho(e, u"Cep"_s);
        }
        if (const TVIVoXmlNode *c = ps->Childrens().FindAnyNs(u"Contato"_s)) {
            p.Contato.Telefone = TextoDoFilho(c, u"Telefone"_s);
            p.Contato.Email = TextoDoFilho(c, u"Email"_s);
        }
    }
    if (const TVIVoXmlNode *id = ProcurarElemento(raiz, u"Prestador"_s)) {
        const TVIVoXmlNode *doc = id->Childrens().FindAnyNs(u"CpfCnpj"_s);
        const QString cnpj = TextoDoFilho(doc, u"Cnpj"_s);
        // The CNPJ wins; the CPF is read only when the CNPJ is empty.
        p.IdentificacaoPrestador.CpfCnpj = cnpj.isEmpty() ? TextoDoFilho(doc, u"Cpf"_s) : cnpj;
        p.IdentificacaoPrestador.InscricaoMunicipal = TextoDoFilho(id, u"InscricaoMunicipal"_s);
    }
    return true;
}

TNFSeW_Libre204::TNFSeW_Libre204(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeW_ABRASFv2(provedor, nfse)
{
    // Called with its class name because the base constructor can't dispatch to this override.
    TNFSeW_Libre204::Configuracao();
}

void TNFSeW_Libre204::Configuracao()
{
    // Must come before the assignments, which would otherwise be overwritten by the base's
    // settings.
    TNFSeW_ABRASFv2::Configuracao();
    TagTomador = u"TomadorServico"_s;
    FormatoAliq = vx::dfe::TVIVoTipoCampo::tcDe2;
    NrOcorrCodigoPaisTomador = -1;
}

} // namespace vx::nfse
