/*
 * Runs the operations of a city's invoice system: it configures itself from the settings, the
 * provider's definition and the city table, then prepares, signs, validates, sends, saves and
 * reads each message. The public operations describe themselves in a small record and hand their
 * preparation and reply steps to one shared runner, which stops at the first step that leaves an
 * error in the answer. The answer object carries the state from step to step: the request text,
 * the reply, the envelopes, the errors and the alerts. The base steps report that an operation is
 * unavailable or read the standard message lists, and the factory at the end picks the class that
 * replaces them. The code conversions at the bottom go through default tables.
 */
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"

#include <QRegularExpression>

#include "core/util/Files.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/ValidadorSchema.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/QuebraPorReferencia.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <exception>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

// The project's own exceptions carry a QString, taken as it is; for the others what() is bytes,
// decoded here in the local 8-bit encoding.
QString mensagemDe(const std::exception &e)
{
    if (const auto *vxe = dynamic_cast<const vx::Error *>(&e))
        return vxe->message();
    return QString::fromLocal8Bit(e.what());
}

// An operation's answer starts empty: no success, errors, alerts or summaries.
void comecarResposta(TNFSeWebserviceResponse &r)
{
    // Only the outcome is reset. The request data the caller placed in the same object, such as
    // the batch number or the protocol, must survive, because the preparation reads it next.
    r.Sucesso = false;
    r.Erros.clear();
    r.Alertas.clear();
    r.Resumos.clear();
}

// One step of an operation: an exception becomes the error X999 instead of
// leaving the run; true while the answer holds no error.
bool passoSemErros(TNFSeWebserviceResponse &r, const std::function<void()> &f)
{
    // A step can fail in two ways, by throwing or by recording an error itself, and the result is
    // false for both. That is how a preparation that merely adds X002 stops the run without an
    // exception.
    try {
        f();
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, mensagemDe(e));
    }
    return r.Erros.isEmpty();
}

// Runs its action when the scope ends, however it ends.
template <class Acao> struct AoSair
{
    Acao acao;
    // The action also runs while an exception is unwinding the stack. It must not throw: a
    // destructor is noexcept by default, so an exception leaving it would end the program.
    ~AoSair() { acao(); }
};

} // namespace

// Fills the configuration in layers: the general settings, then the definition's Geral and Assinar
// sections, then one message per remaining section, and the addresses last. The order matters,
// since later reads use earlier values as defaults, and CarregarURL needs the city code and the
// parameters already set here.
TVIVoNFSeXProvider::TVIVoNFSeXProvider(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                       vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : m_linha(linha), m_configuracoes(configuracoes), m_ssl(ssl)
{
    TGeralConfNFSe &geral = configuracoes.Geral();
    // The defaults every member starts from.
    m_configGeral.ImprimirOptanteSN = true;
    m_configGeral.Provedor = geral.Provedor;
    m_configGeral.Versao = geral.Versao;
    m_configGeral.xMunicipio = geral.xMunicipio();
    // The code is kept as text because it is also the name of the city's section in the city
    // table, which CarregarURL reads.
    m_configGeral.CodIBGE = QString::number(geral.CodigoMunicipio());
    m_configGeral.Layout = linha.Familia == TFamiliaDoLeiaute::faProprio ? TLayout::loProprio : TLayout::loABRASF;
    m_configGeral.TabServicosExt = configuracoes.Arquivos().TabServicosExt();
    m_configGeral.IniTabServicos = configuracoes.Arquivos().IniTabServicos();
    // These are the city's own parameters; when they are empty, CarregarURL puts the system's in
    // their place.
    m_configGeral.Params.setAsString(geral.ParamsDoMunicipio());

    const QString g = u"Geral"_s;
    m_configGeral.Identificador = definicao.value(g, u"Identificador"_s, m_configGeral.Identificador);
    m_configGeral.UseCertificateHTTP = LerFlagDoIni(definicao, g, u"UseCertificateHTTP"_s, true);
    // Read before the header and VersaoAtrib, which both build on it. Without the key, the version
    // chosen in the settings gives the text.
    ConfigWebServices.VersaoDados = definicao.value(g, u"VersaoDados"_s, VersaoNFSeToStr(geral.Versao));
    ConfigMsgDados.Prefixo = definicao.value(g, u"Prefixo"_s);
    ConfigMsgDados.PrefixoTS = definicao.value(g, u"PrefixoTS"_s);
    // The header is a template: if VersaoDados is "2.02", each %VersaoDados% in it becomes "2.02".
    // A header without the marker is used as written.
    ConfigMsgDados.DadosCabecalho = definicao.value(g, u"Cabecalho"_s).replace(u"%VersaoDados%"_s,
                                                                                 ConfigWebServices.VersaoDados);
    ConfigSchemas.Pasta = definicao.value(g, u"PastaSchemas"_s);
    {
        // The position in this table is cast to TFormaDoFio below, so both must keep the same
        // order: "rest" stands at index 3 and becomes TFormaDoFio(3). A new form needs its name at
        // the matching position.
        static const char16_t *const formas[] = {u"soap11", u"soap12", u"nosoap", u"rest", u"rest2", u"multi1", u"multi2"};
        const QString forma = definicao.value(g, u"Transporte"_s, u"soap11"_s).trimmed();
        // "nacional" is not in the table and sets no wire form. It only raises the flag that
        // CriarTransporte tests before it looks at the form.
        ConfigTransporte.Nacional = forma.compare(u"nacional"_s, Qt::CaseInsensitive) == 0;
        bool achou = ConfigTransporte.Nacional;
        for (int i = 0; i < int(std::size(formas)); ++i)
            if (forma.compare(QStringView(formas[i]), Qt::CaseInsensitive) == 0) {
                ConfigTransporte.Forma = TFormaDoFio(i);
                achou = true;
            }
        // An unknown name stops the construction, so a misspelt transport is told at once instead
        // of falling back to soap11, which is the default only when the key is missing.
        if (!achou)
            throw EVIVoNFSeException(u"Forma de transporte desconhecida na definição do provedor %1: %2."_s.arg(
                linha.Classe, forma));
        ConfigTransporte.MimeType = definicao.value(g, u"MimeType"_s);
    }
    ConfigSchemas.Validar = LerFlagDoIni(definicao, g, u"Validar"_s, true);
    LerCapacidades(definicao);
    ConfigWebServices.VersaoAtrib = definicao.value(g, u"VersaoAtrib"_s, ConfigWebServices.VersaoDados);
    ConfigWebServices.AtribVerLote = definicao.value(g, u"AtribVerLote"_s);
    // How a send is followed up: the situation and batch queries, the note
    // query after a cancellation.
    m_configGeral.ConsultaSitLote = LerFlagDoIni(definicao, g, u"ConsultaSitLote"_s, m_configGeral.ConsultaSitLote);
    m_configGeral.ConsultaLote = LerFlagDoIni(definicao, g, u"ConsultaLote"_s, m_configGeral.ConsultaLote);
    m_configGeral.ConsultaNFSe = LerFlagDoIni(definicao, g, u"ConsultaNFSe"_s, m_configGeral.ConsultaNFSe);
    m_configGeral.ConsultaPorFaixa = LerFlagDoIni(definicao, g, u"ConsultaPorFaixa"_s, m_configGeral.ConsultaPorFaixa);
    ConfigMsgDados.UsarNumLoteConsLote = LerFlagDoIni(definicao, g, u"UsarNumLoteConsLote"_s, false);
    ConfigMsgDados.GerarNSLoteRps = LerFlagDoIni(definicao, g, u"GerarNSLoteRps"_s, false);
    ConfigMsgDados.GerarPrestadorLoteRps = LerFlagDoIni(definicao, g, u"GerarPrestadorLoteRps"_s, false);
    for (auto [campo, chave] : {std::pair{&ConfigAssinar.Rps, u"Rps"_s}, std::pair{&ConfigAssinar.RpsGerarNFSe, u"RpsGerarNFSe"_s},
                                std::pair{&ConfigAssinar.RpsSubstituirNFSe, u"RpsSubstituirNFSe"_s},
                                std::pair{&ConfigAssinar.ConsultarNFSePorChave, u"ConsultarNFSePorChave"_s}})
        *campo = LerFlagDoIni(definicao, u"Assinar"_s, chave, false);
    ConfigAssinar.IncluirURI = LerFlagDoIni(definicao, u"Assinar"_s, u"IncluirURI"_s, true);
    ConfigAssinar.IdSignatureValue = definicao.value(u"Assinar"_s, u"IdSignatureValue"_s);
    ConfigAssinar.Assinaturas = geral.Assinaturas;
    // Every section other than Geral and Assinar describes one message and is stored under its own
    // name. The operations look messages up by that name, and one without a section is answered as
    // not implemented.
    for (const QString &secao : definicao.sections()) {
        if (secao.compare(g, Qt::CaseInsensitive) == 0 || secao.compare(u"Assinar"_s, Qt::CaseInsensitive) == 0)
            continue;
        TDocElement d;
        d.xmlns = definicao.value(secao, u"xmlns"_s);
        d.InfElemento = definicao.value(secao, u"InfElemento"_s);
        d.DocElemento = definicao.value(secao, u"DocElemento"_s);
        d.Assinar = LerFlagDoIni(definicao, secao, u"Assinar"_s, false);
        // The three asterisks mark a message without a schema. ValidarSchema refuses such a
        // message while validation is on.
        d.Schema = definicao.value(secao, u"Schema"_s, u"***"_s);
        // The operation name defaults to the section name, so the key is needed only where the two
        // differ.
        d.Operacao = definicao.value(secao, u"Operacao"_s, secao);
        d.SoapAction = definicao.value(secao, u"SoapAction"_s);
        d.Recurso = definicao.value(secao, u"Recurso"_s);
        d.CampoJson = definicao.value(secao, u"CampoJson"_s);
        ConfigMsgDados.Mensagens.insert(secao, d);
    }

    // Comes last because it uses the city code as a section name and fills the parameters only if
    // they are still empty.
    CarregarURL();
}

// The city's section first, key by key; what it leaves empty comes from its
// system's section. A city on its own API takes its missing addresses from
// the system it came from; a city of the national standard always takes the
// national addresses. Namespaces and SOAP actions come from the system each
// on its own, so that a city giving only its action keeps the system's
// namespaces.
void TVIVoNFSeXProvider::CarregarURL()
{
    const TabelaDeCidadesNFSe &cidades = m_configuracoes.Cidades();
    const vx::IniFile &ini = cidades.Ini();
    const TGeralConfNFSe &geral = m_configuracoes.Geral();
    const QString cidade = m_configGeral.CodIBGE;
    const QString sistema = geral.xProvedor();
    // A city counts as having its own API by the setting or by its entry in the table. The table's
    // raw text is searched together with the colon, so a bare APIPropria without one does not
    // count.
    const bool apiPropria = geral.APIPropria() || ini.value(cidade, u"Params"_s).contains(u"APIPropria:"_s);
    const bool nacional = geral.Provedor == TnfseProvedor::proPadraoNacional;
    // The section that supplies missing addresses: the system the city came from when it runs its
    // own API, otherwise its current system.
    const QString origem = apiPropria ? geral.xProvedorOrigem() : sistema;
    for (auto [info, prefixo] : {std::pair{&ConfigWebServices.Producao, u"Pro"_s},
                                 std::pair{&ConfigWebServices.Homologacao, u"Hom"_s}}) {
        // Both environments are loaded whatever the current one is, because URLDoServico and the
        // runner choose between them at the time of the call.
        info->CarregarURLs(ini, cidade, prefixo);
        info->CarregarTextos(ini, cidade, prefixo);
        // The national addresses replace the city's only where the table
        // gives them: the national transport knows its own otherwise.
        const bool porSistema = nacional && !ini.value(origem, prefixo + u"Recepcionar"_s).isEmpty();
        // The second load replaces all the endpoints together, not just the empty ones. The test
        // on Recepcionar is therefore what decides whose addresses are used: a city that gives
        // Recepcionar keeps its set, unless the national addresses take precedence.
        if (info->Recepcionar.isEmpty() || (porSistema && !apiPropria))
            info->CarregarURLs(ini, origem, prefixo);
        const QString link = ini.value(origem, prefixo + u"LinkURL"_s);
        // The link follows its own test, apart from the addresses: the city's is kept when
        // present, but under the national standard a link given by the origin section replaces it.
        if (info->LinkURL.isEmpty() || (nacional && !link.isEmpty()))
            info->LinkURL = link;
        // These three fall back to the current system's section, even for a city on its own API
        // whose addresses came from the origin section. Each is tested alone, so one given by the
        // city does not block the other two.
        for (auto [campo, chave] : {std::pair{&info->XMLNameSpace, u"XMLNameSpace"_s},
                                    std::pair{&info->NameSpace, u"NameSpace"_s},
                                    std::pair{&info->SoapAction, u"SoapAction"_s}})
            if (campo->isEmpty())
                *campo = ini.value(sistema, prefixo + chave);
    }
    // The fallback is all or nothing: a city with parameters of its own inherits none from the
    // system, and the two lists are not merged.
    if (m_configGeral.Params.AsString().isEmpty())
        m_configGeral.Params.setAsString(ini.value(sistema, u"Params"_s));
}

TVIVoNFSeXProvider::~TVIVoNFSeXProvider() = default;

// What the system asks of the shop and offers it, as [Geral] keys of the
// definition: one flag per credential and particularity, and "Servicos" with
// the offered operations by name. A name that is no operation stops the
// construction: a misspelt one would silently hide the operation.
void TVIVoNFSeXProvider::LerCapacidades(const vx::IniFile &definicao)
{
    const QString g = u"Geral"_s;
    TVIVoNFSeXAutenticacao &a = m_configGeral.Autenticacao;
    // A city system asks for the certificate unless its definition says not.
    a.RequerCertificado = LerFlagDoIni(definicao, g, u"RequerCertificado"_s, true);
    for (auto [campo, chave] : {std::pair{&a.RequerLogin, u"RequerLogin"_s},
                                std::pair{&a.RequerChaveAcesso, u"RequerChaveAcesso"_s},
                                std::pair{&a.RequerChaveAutorizacao, u"RequerChaveAutorizacao"_s},
                                std::pair{&a.RequerFraseSecreta, u"RequerFraseSecreta"_s}})
        *campo = LerFlagDoIni(definicao, g, chave, false);
    TVIVoNFSeXParticularidades &p = m_configGeral.Particularidades;
    for (auto [campo, chave] : {std::pair{&p.PermiteMaisDeUmServico, u"PermiteMaisDeUmServico"_s},
                                std::pair{&p.PermiteTagOutrasInformacoes, u"PermiteTagOutrasInformacoes"_s},
                                std::pair{&p.AtendeReformaTributaria, u"AtendeReformaTributaria"_s}})
        *campo = LerFlagDoIni(definicao, g, chave, false);

    TVIVoNFSeXServicosDispobilizados &sd = m_configGeral.ServicosDisponibilizados;
    // Starts from no service at all, so that only the operations named in the definition are
    // offered.
    sd = {};
    const QStringList servicos = definicao.value(g, u"Servicos"_s).split(u',', Qt::SkipEmptyParts);
    for (const QString &bruto : servicos) {
        // Spaces around a name are dropped and case is ignored below: "consultarlote, GerarToken"
        // switches on ConsultarLote and GerarToken. An entry made only of spaces survives the
        // split but is empty after trimming, and is passed over without an error.
        const QString nome = bruto.trimmed();
        bool achou = false;
// Expands to one comparison per operation, using the field's own name as the accepted text. An
// operation added to the service list is thus recognised here without further code; ObterDANFSE,
// which is outside that list, is tested separately.
#define VX_NFSE_MARCAR(campo)                                                                                     \
        if (nome.compare(QLatin1StringView(#campo), Qt::CaseInsensitive) == 0) {                                  \
            sd.campo = true;                                                                                      \
            achou = true;                                                                                         \
        }
        VX_NFSE_SERVICOS(VX_NFSE_MARCAR)
        VX_NFSE_MARCAR(ObterDANFSE)
#undef VX_NFSE_MARCAR
        if (!achou && !nome.isEmpty())
            throw EVIVoNFSeException(u"Serviço desconhecido na definição do provedor %1: %2."_s.arg(m_linha.Classe, nome));
    }
}

// Repeating the current status does nothing, so the callback hears only real changes. The new
// value is stored before the callback runs, and a listener may be unset.
void TVIVoNFSeXProvider::status(TStatusVIVoNFSe s)
{
    if (m_status == s)
        return;
    m_status = s;
    if (AoMudarStatus)
        AoMudarStatus(s);
}

// The result ends with a slash, which ValidarSchema relies on when it appends the schema's file
// name directly. The environment subfolder is added only for systems that keep separate sets for
// production and testing.
QString TVIVoNFSeXProvider::GetSchemaPath() const
{
    const QString pasta = pastaDosSchemas();
    if (!ConfigSchemas.PastaPorAmbiente)
        return pasta;
    const bool producao = m_configuracoes.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    return pasta + (producao ? u"Producao/"_s : u"Homologacao/"_s);
}

// Each return ends with a slash. With the path building switched off, the configured root is used
// as it is; otherwise the folder of system and version is tried first, then the one the definition
// names, then the root.
QString TVIVoNFSeXProvider::pastaDosSchemas() const
{
    QString raiz = m_configuracoes.Arquivos().PathSchemas();
    if (!raiz.endsWith(u'/'))
        raiz += u'/';
    if (!m_configuracoes.Geral().MontarPathSchema)
        return raiz;
    // The system's own set, under its name and version (the national one
    // for a city on its own API), where the shop installed one; else the
    // published set the system's definition names.
    const TGeralConfNFSe &geral = m_configuracoes.Geral();
    const QString sistema = (geral.APIPropria() ? u"PadraoNacional"_s : geral.xProvedor()).trimmed();
    if (!sistema.isEmpty()) {
        const QString porSistema = raiz + sistema + u'/' + VersaoNFSeToStr(geral.Versao) + u'/';
        // Only an existing folder is taken. Its contents are not looked at, so once the folder is
        // there a file absent from it is not searched for in the definition's set.
        if (QFileInfo(porSistema).isDir())
            return porSistema;
    }
    return ConfigSchemas.Pasta.isEmpty() ? raiz : raiz + ConfigSchemas.Pasta + u'/';
}

// Gives the address of a service in the current environment or throws. The runner calls it inside
// the sending step, so a missing or refused address reaches the caller as an X999 connection error
// and nothing is sent.
QString TVIVoNFSeXProvider::URLDoServico(const QString &servico) const
{
    const bool producao = m_configuracoes.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    // Endpoint answers an unknown service name and an unfilled address alike, with an empty text,
    // so both lead to the message below.
    const QString url = (producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao).Endpoint(servico);
    if (url.isEmpty())
        throw EVIVoNFSeException(producao ? u"Não informado a URL de Produção, favor entrar em contato com a "
                                            u"Prefeitura ou Provedor."_s
                                          : u"Não informado a URL de Homologação, favor entrar em contato com a "
                                            u"Prefeitura ou Provedor."_s);
    // The credentials and the signed documents never go over plain HTTP.
    if (!url.startsWith(u"https://"_s, Qt::CaseInsensitive))
        throw EVIVoNFSeException(u"O endereço do serviço %1 não é https: %2."_s.arg(servico, url));
    return url;
}

// The signature gets an id only if the definition gives a prefix for it; the signed element's
// identifier is then appended. An empty result means that no id was asked for.
QString TVIVoNFSeXProvider::GerarIdAssinatura(const QString &xml, const QString &elemento,
                                              const QString &atributo) const
{
    if (ConfigAssinar.IdSignatureValue.isEmpty())
        return {};
    return ConfigAssinar.IdSignatureValue + vx::dfe::ExtrairURI(xml, elemento, atributo);
}

// Signs the request in place. The setting overrides the definition: taAssinar signs each message
// that has a section, taNaoAssinar leaves the message unsigned, and with another value the
// section's own flag decides.
void TVIVoNFSeXProvider::Assinar(TNFSeWebserviceResponse &resposta, const QString &mensagem)
{
    const TDocElement *d = ConfigMsgDados.Mensagem(mensagem);
    bool assinar = d && d->Assinar;
    if (ConfigAssinar.Assinaturas == TAssinaturas::taAssinar)
        assinar = d != nullptr;
    else if (ConfigAssinar.Assinaturas == TAssinaturas::taNaoAssinar)
        assinar = false;
    static const QStringList comRps{u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"TesteEnvio"_s, u"GerarNFSe"_s,
                                    u"SubstituirNFSe"_s};
    // The RPS are signed before the message, whose signature covers them; signing them afterwards
    // would change content already signed. This step stands above the test of the message's own
    // flag, so it runs even if the message itself is not to be signed.
    if (comRps.contains(mensagem) && RpsAssinadoNoLugar()) {
        try {
            resposta.ArquivoEnvio = AssinarRpsNoLugar(resposta.ArquivoEnvio);
        } catch (const std::exception &e) {
            resposta.Erro(u"X801"_s, u"Erro ao Assinar: "_s + mensagemDe(e));
            return;
        }
    }
    if (!assinar)
        return;
    try {
        // The section pointer cannot be null here, since each way of setting the flag to true
        // requires it. The request is replaced only after signing succeeds, so a failure leaves
        // the unsigned text together with the X801 error.
        resposta.ArquivoEnvio = AssinarXml(resposta.ArquivoEnvio, d->DocElemento, d->InfElemento);
    } catch (const std::exception &e) {
        resposta.Erro(u"X801"_s, u"Erro ao Assinar: "_s + mensagemDe(e));
    }
}

// Decides what the signature will reference and under which id. AssinarXml uses it for a whole
// message, AssinarRpsNoLugar for an RPS already inside its batch, which is what the last argument
// tells apart.
vx::dfe::AssinadorXml::Opcoes TVIVoNFSeXProvider::OpcoesDeAssinatura(const QString &xml, const QString &infElemento,
                                                                    bool entraEmOutro) const
{
    // The configured identifier attribute is used only when the reference is to carry a URI;
    // otherwise "ID" is looked for. Both signing paths must choose it by this same rule, or the
    // element found and the reference made would not agree.
    const QString atributo = ConfigAssinar.IncluirURI ? m_configGeral.Identificador : u"ID"_s;
    vx::dfe::AssinadorXml::Opcoes opcoes;
    opcoes.atributoId = atributo;
    opcoes.semIdAssinaODocumento = !ConfigAssinar.IncluirURI;
    opcoes.idDaAssinatura = GerarIdAssinatura(xml, infElemento, atributo);
    // A message signed whole names no element of its own: the signature goes
    // into the element and references the document.
    if (infElemento.isEmpty())
        opcoes.semIdAssinaODocumento = true;
    // An RPS whose element has no id is signed as its own document, narrowed
    // to itself: a bare URI "" would take in the batch it then enters.
    opcoes.semIdAssinaOProprioElemento = entraEmOutro;
    return opcoes;
}

namespace {
// The first element of that name under `pai` (at any depth) that carries
// the identifier attribute.
vx::dfe::TVIVoXmlNode *descendenteComId(vx::dfe::TVIVoXmlNode *pai, const QString &nome, const QString &atributo)
{
    // Searches depth first, testing a child before going into it, so the outermost match on a
    // branch comes first. The starting node itself is never tested: the caller has already found
    // that it lacks the attribute.
    for (int i = 0; i < pai->Childrens().Count(); ++i) {
        vx::dfe::TVIVoXmlNode *filho = pai->Childrens().Items(i);
        if (filho->NodeType() != vx::dfe::TVIVoXmlNodeType::ntElement)
            continue;
        if (filho->LocalName() == nome && filho->HasAttribute(atributo))
            return filho;
        if (vx::dfe::TVIVoXmlNode *achado = descendenteComId(filho, nome, atributo))
            return achado;
    }
    return nullptr;
}

// The element of `destino` a signature covers: its child of that name, or
// the element itself when a layout signs the document element. A layout
// that names the RPS both the document and the signed element puts the
// identifier on the "Rps" inside the declaration: that one is signed, the
// signature going into the document element.
vx::dfe::TVIVoXmlNode *elementoAssinado(vx::dfe::TVIVoXmlNode *destino, const QString &infElemento,
                                        const QString &atributo)
{
    // Passing null through lets the callers test one result for both a missing document element
    // and a missing signed element.
    if (!destino)
        return nullptr;
    if (infElemento.isEmpty())
        return destino;
    vx::dfe::TVIVoXmlNode *inf = destino->Childrens().FindAnyNs(infElemento);
    if (!inf && destino->LocalName() == infElemento) {
        inf = destino;
        // Take a layout that names "Rps" for both roles: an outer Rps without the attribute holds
        // an inner Rps that has it, and the inner one is signed. If no inner one carries it
        // either, the outer element stays the choice.
        if (!destino->HasAttribute(atributo))
            if (vx::dfe::TVIVoXmlNode *interno = descendenteComId(destino, infElemento, atributo))
                inf = interno;
    }
    return inf;
}

QString textoAssinado(vx::dfe::TVIVoXmlDocument &doc, const QString &original, const QString &quebra)
{
    // The declaration is written back only if the text came with one. The RPS and messages that go
    // inside other documents have none, and one in the middle of a document would make it
    // malformed.
    const bool declaracao = original.trimmed().startsWith(u"<?xml"_s);
    doc.SaveOptions = vx::dfe::TSaveOption::AsXML | (declaracao ? 0 : vx::dfe::TSaveOption::NoDeclaration);
    const QString assinado = QString::fromUtf8(doc.XmlBytes()).trimmed();
    // The city's line breaks stay the references it takes, and survive the
    // removal of the message's own line breaks that follows.
    return MarcadorPorReferencia(quebra) ? QuebrasComoReferencias(assinado) : assinado;
}
} // namespace

// Returns the signed text and leaves the argument untouched. Two nodes matter: the element the
// signature covers, and the document element that receives the signature; they are the same one
// when a layout signs the document element.
QString TVIVoNFSeXProvider::AssinarXml(const QString &xml, const QString &docElemento, const QString &infElemento,
                                       bool entraEmOutro) const
{
    const vx::dfe::AssinadorXml::Opcoes opcoes = OpcoesDeAssinatura(xml, infElemento, entraEmOutro);
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    vx::dfe::TVIVoXmlNode *destino = raiz;
    // The document element may be the root or lie directly under it, inside an envelope. If
    // neither holds, the null goes through elementoAssinado and ends in the exception below.
    if (raiz && raiz->LocalName() != docElemento)
        destino = raiz->Childrens().FindAnyNs(docElemento);
    vx::dfe::TVIVoXmlNode *inf = elementoAssinado(destino, infElemento, opcoes.atributoId);
    if (!destino || !inf)
        throw EVIVoNFSeException(u"Elemento %1 não encontrado em %2."_s.arg(infElemento, docElemento));
    vx::dfe::AssinadorXml::assinar(doc, inf, destino, *m_ssl.Certificado(), opcoes);
    return textoAssinado(doc, xml, m_configGeral.QuebradeLinha);
}

// Replaces the signature of each RPS that was signed alone before it entered the batch. The text
// comes back unchanged when there is nothing to replace: no RPS section, no signature, a message
// that is not XML or one that does not parse.
QString TVIVoNFSeXProvider::AssinarRpsNoLugar(const QString &xml) const
{
    const TDocElement *rps = ConfigMsgDados.Mensagem(u"XmlRps"_s);
    static const QString ds = u"http://www.w3.org/2000/09/xmldsig#"_s;
    // Only an XML message holds signed RPS (some systems send JSON).
    if (!rps || rps->DocElemento.isEmpty() || !xml.contains(u"Signature"_s) || !xml.trimmed().startsWith(u'<'))
        return xml;
    vx::dfe::TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(xml);
    } catch (const std::exception &) {
        return xml;
    }
    if (!doc.Root())
        return xml;
    // Each RPS that was signed alone, before the message gave it its
    // namespaces: its signature covered another text than the one sent.
    std::vector<vx::dfe::TVIVoXmlNode *> assinados;
    // An explicit stack walks the tree. The nodes to sign are only collected here and changed in
    // the next loop, so the walk never runs over children that are being removed or added.
    std::vector<vx::dfe::TVIVoXmlNode *> pilha{doc.Root()};
    while (!pilha.empty()) {
        vx::dfe::TVIVoXmlNode *n = pilha.back();
        pilha.pop_back();
        // The root is left out because this step concerns RPS inside a message. Requiring a
        // signature as a direct child picks those signed on their own, and it also guarantees that
        // the removal below has something to remove.
        if (n->LocalName() == rps->DocElemento && n != doc.Root() && n->Childrens().FindNs(u"Signature"_s, ds)) {
            assinados.push_back(n);
            // Nothing below a collected RPS is visited, so an inner element of the same name is
            // not taken as a second RPS.
            continue;
        }
        // Children are pushed in reverse so that they are popped in document order, and the RPS
        // are signed in the order they appear.
        for (int i = n->Childrens().Count() - 1; i >= 0; --i)
            if (n->Childrens().Items(i)->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement)
                pilha.push_back(n->Childrens().Items(i));
    }
    if (assinados.empty())
        return xml;
    for (vx::dfe::TVIVoXmlNode *destino : assinados) {
        // The old signature must go before the new one is made, or the element would end up with
        // two.
        destino->Childrens().Remove(destino->Childrens().FindNs(u"Signature"_s, ds));
        vx::dfe::TVIVoXmlNode *inf = elementoAssinado(
            destino, rps->InfElemento, ConfigAssinar.IncluirURI ? m_configGeral.Identificador : u"ID"_s);
        if (!inf)
            throw EVIVoNFSeException(u"Elemento %1 não encontrado em %2."_s.arg(rps->InfElemento, rps->DocElemento));
        // The options get the text of this element alone, so that the signature's id is built from
        // its own identifier rather than from another RPS of the batch. The last argument narrows
        // the reference for an element without an id.
        vx::dfe::AssinadorXml::assinar(doc, inf, destino, *m_ssl.Certificado(),
                                       OpcoesDeAssinatura(inf->OuterXml(), rps->InfElemento, true));
    }
    // The document is turned into text once, after all the RPS are signed, since they share one
    // tree.
    return textoAssinado(doc, xml, m_configGeral.QuebradeLinha);
}

// For a message whose text was changed after signing: the stale signatures are stripped and
// Assinar runs again from the start. Answers that already hold errors, or requests without a
// signature, are left alone.
void TVIVoNFSeXProvider::AssinarDeNovo(TNFSeWebserviceResponse &resposta, const QString &mensagem)
{
    if (!resposta.Erros.isEmpty() || !resposta.ArquivoEnvio.contains(u"Signature"_s))
        return;
    // The message's own signatures go; the RPS keep theirs, to be signed
    // again where they now stand, and the message is signed over them.
    static const QString ds = u"http://www.w3.org/2000/09/xmldsig#"_s;
    const TDocElement *rps = ConfigMsgDados.Mensagem(u"XmlRps"_s);
    try {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(resposta.ArquivoEnvio);
        if (!doc.Root())
            return;
        std::vector<vx::dfe::TVIVoXmlNode *> pilha{doc.Root()};
        while (!pilha.empty()) {
            vx::dfe::TVIVoXmlNode *n = pilha.back();
            pilha.pop_back();
            const bool doRps = rps && n->LocalName() == rps->DocElemento;
            // Goes backwards because a removal shifts the children after it: with children 0 to 3,
            // removing 2 leaves 0 and 1 where they were, still to be visited.
            for (int i = n->Childrens().Count() - 1; i >= 0; --i) {
                vx::dfe::TVIVoXmlNode *filho = n->Childrens().Items(i);
                if (filho->LocalName() == u"Signature"_s && filho->NamespaceUri() == ds) {
                    // A signature directly under an RPS stays because it marks that RPS for
                    // AssinarRpsNoLugar, which replaces it. With no RPS section in the definition,
                    // the signatures met on the walk are all removed.
                    if (!doRps)
                        n->Childrens().Remove(filho);
                } else if (filho->NodeType() == vx::dfe::TVIVoXmlNodeType::ntElement) {
                    pilha.push_back(filho);
                }
            }
        }
        resposta.ArquivoEnvio = textoAssinado(doc, resposta.ArquivoEnvio, m_configGeral.QuebradeLinha);
    } catch (const std::exception &e) {
        resposta.Erro(u"X801"_s, u"Erro ao Assinar: "_s + mensagemDe(e));
        return;
    }
    Assinar(resposta, mensagem);
}

// Checks the request as it stands, which is why the runner calls it after signing: the schema sees
// the signatures too. Problems are recorded in the answer, and the runner then stops before
// sending.
void TVIVoNFSeXProvider::ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem)
{
    if (!ConfigSchemas.Validar)
        return;
    const TDocElement *d = ConfigMsgDados.Mensagem(mensagem);
    if (!d || d->Schema == u"***") {
        resposta.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
        return;
    }
    // The validation uses the namespace held by the shared SSL object, so it is set for this
    // message before each check and not left from the previous one.
    m_ssl.setNameSpaceURI(d->xmlns);
    const QString arquivo = GetSchemaPath() + d->Schema;
    // Systems marked this way may go on without the schema file: its absence is only an alert, and
    // the run continues. For the others the same absence is an error.
    if (!QFileInfo::exists(arquivo) && ConfigSchemas.SeInstalado) {
        resposta.Alertas.append(
            {u"X800"_s, u"Schema %1 não instalado: a mensagem foi conferida pelas regras do leiaute."_s.arg(arquivo),
             QString()});
        return;
    }
    // A missing schema is told like any other validation failure, so that
    // nothing unchecked is sent and the run ends cleanly.
    if (!QFileInfo::exists(arquivo)) {
        resposta.Erro(u"X800"_s, u"Erro de Validação: arquivo de schema %1 não encontrado."_s.arg(arquivo));
        return;
    }
    // The text left here decides the outcome; the call's own result is not used.
    QString erro;
    vx::dfe::ValidadorSchema::validarTexto(resposta.ArquivoEnvio.toUtf8(), arquivo, erro);
    if (!erro.isEmpty())
        resposta.Erro(u"X800"_s, u"Erro de Validação: "_s + erro);
}

// Builds a new transport for each call, owned by the caller. The runner needs it to last beyond
// the sending, because it also reads the envelopes from it.
std::unique_ptr<ITransporteNFSe> TVIVoNFSeXProvider::CriarTransporte()
{
    m_ssl.UseCertificateHTTP = m_configGeral.UseCertificateHTTP;
    // The national transport gets only the SSL object; the wire form, MIME type and credentials
    // below concern the other systems.
    if (ConfigTransporte.Nacional)
        return std::make_unique<TransporteNacionalNFSe>(m_ssl);
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    DadosDoFio modelo;
    modelo.MimeType = ConfigTransporte.MimeType;
    modelo.Usuario = e.WSUser;
    modelo.Senha = e.WSSenha();
    modelo.xProvedor = m_configuracoes.Geral().xProvedor();
    return std::make_unique<TransporteNFSe>(ConfigTransporte.Forma, m_ssl, std::move(modelo));
}

namespace {
// The prefix of the saved files of a call comes from the caller's data or the
// city's reply (a key, a protocol, a batch number): its separators and the
// like are dropped as they always were; without one, the moment of the call
// names them, the same for every file of that call.
QString prefixoDosArquivos(const QString &bruto)
{
    // Drops spaces, parentheses, commas, hyphens, dots, slashes, backslashes and colons:
    // "12.345/2024" becomes "123452024". If nothing is left, the current time gives fourteen
    // digits, so the result is never empty.
    static const QRegularExpression separadores(u"[\\s(),\\-./\\\\:]"_s);
    QString limpo = bruto;
    limpo.remove(separadores);
    if (limpo.isEmpty())
        limpo = QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
    return limpo;
}
// What is left names a file of the folder or nothing.
QString nomeSalvo(const QString &pasta, const QString &bruto, const QString &sufixo)
{
    // Cleaning an already clean prefix changes nothing, so the runner's prefix passes through as
    // it is and its files stay together. GeraLote passes the batch number raw and relies on the
    // cleaning done here.
    return vx::ArquivoNaPasta(pasta, prefixoDosArquivos(bruto), sufixo);
}

// The name parts of the request and of the reply files, by the message.
struct PartesDosArquivos
{
    // The message name must match the definition's section name exactly, including case. The other
    // two are the parts of the file names for what is sent and what comes back.
    const char16_t *mensagem, *envio, *retorno;
};
// ConsultarNFSePorChave and ObterDANFSE share both parts, so within a folder only the prefix keeps
// their files apart.
constexpr PartesDosArquivos kPartesDosArquivos[] = {
    {u"Recepcionar", u"env-lot", u"rec"},
    {u"ConsultarSituacao", u"con-sit", u"sit"},
    {u"ConsultarLote", u"con-lot", u"lista-nfse-con-lot"},
    {u"ConsultarNFSeRps", u"con-nfse-rps", u"comp-nfse"},
    {u"ConsultarNFSe", u"con-nfse", u"lista-nfse-con"},
    {u"ConsultarNFSePorFaixa", u"con-nfse-fai", u"lista-nfse-fai"},
    {u"ConsultarNFSeServicoPrestado", u"con-nfse-ser-pres", u"lista-nfse-ser-pres"},
    {u"ConsultarNFSeServicoTomado", u"con-nfse-ser-tom", u"lista-nfse-ser-tom"},
    {u"CancelarNFSe", u"ped-can", u"can"},
    {u"GerarNFSe", u"ger-nfse", u"lista-nfse-ger"},
    {u"RecepcionarSincrono", u"env-lot-sinc", u"lista-nfse-sinc"},
    {u"SubstituirNFSe", u"ped-sub", u"sub"},
    {u"AbrirSessao", u"abr-ses", u"ret-abr"},
    {u"FecharSessao", u"fec-ses", u"ret-fec"},
    {u"TesteEnvio", u"env-lot-teste", u"rec-teste"},
    {u"GerarToken", u"ped-token", u"ret-token"},
    {u"EnviarEvento", u"env-eve", u"eve"},
    {u"ConsultarEvento", u"con-eve", u"eve"},
    {u"ConsultarDFe", u"con-dfe", u"dfe"},
    {u"ConsultarParam", u"con-param", u"param"},
    {u"ConsultarSeqRps", u"con-seqrps", u"seqrps"},
    {u"ConsultarLinkNFSe", u"con-link", u"link"},
    {u"ConsultarNFSePorChave", u"con-nfse-chv", u"lista-nfse-chv"},
    {u"ObterDANFSE", u"con-nfse-chv", u"lista-nfse-chv"},
};
} // namespace

// Reached when the definition has no section for the message; the preparation has not run yet and
// nothing is sent.
void TVIVoNFSeXProvider::ServicoSemMensagem(TNFSeWebserviceResponse &r, const QString &)
{
    r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
}

// The common path of the operations: prepare, sign, validate, send, save, read the reply. The
// first three must leave no error or nothing is sent or saved. The operation record is held by
// reference, so a preparation may still complete its prefix and key, and these are read only after
// it has run.
void TVIVoNFSeXProvider::executar(TNFSeWebserviceResponse &r, const Operacao &op,
                                  const std::function<void()> &preparar, const std::function<void()> &tratar)
{
    comecarResposta(r);
    // Every way out, an exception of any step included, ends idle; an
    // exception becomes an error item instead of leaving the run.
    const AoSair aoSair{[this] { status(TStatusVIVoNFSe::stNFSeIdle); }};
    // Set after the guard above exists, so that the idle status is restored whatever happens from
    // here on.
    status(op.status);
    auto passo = [&r](const std::function<void()> &f) { return passoSemErros(r, f); };
    // Tested before the preparation, and the later steps depend on it: the sending step
    // dereferences the same lookup without testing it again.
    if (!ConfigMsgDados.Mensagem(op.mensagem)) {
        ServicoSemMensagem(r, op.mensagem);
        return;
    }
    // The order is fixed: the preparation writes the request, signing replaces it, and validation
    // checks the signed text. The short circuit keeps a later step from working on the result of a
    // failed one.
    if (!passo(preparar) || !passo([&] { Assinar(r, op.mensagem); }) ||
        !passo([&] { ValidarSchema(r, op.mensagem); }))
        return;

    // Every file of the call shares one prefix.
    const QString prefixo = prefixoDosArquivos(op.prefixo);
    // Declared outside the try block so that the handler can still take the envelopes from a
    // transport whose sending failed. It remains null when the failure came before its creation,
    // such as a missing address.
    std::unique_ptr<ITransporteNFSe> ws;
    try {
        status(op.envio);
        const TDocElement &d = *ConfigMsgDados.Mensagem(op.mensagem);
        ChamadaNFSe c;
        c.URL = URLDoServico(op.mensagem);
        const bool producao = m_configuracoes.WebServices().Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
        const TWebserviceInfo &info = producao ? ConfigWebServices.Producao : ConfigWebServices.Homologacao;
        // The namespace from the city table wins over the one in the message's section.
        c.NameSpace = info.NameSpace.isEmpty() ? d.xmlns : info.NameSpace;
        c.SoapAction = d.SoapAction;
        c.Operacao = d.Operacao;
        c.Cabecalho = ConfigMsgDados.DadosCabecalho;
        c.Mensagem = r.ArquivoEnvio;
        // The transport receives the prefix as the caller gave it, while the file name uses the
        // cleaned one: prefix "1/5" of a Recepcionar call is passed as "1/5" and names
        // "15-env-lot.xml".
        c.Prefixo = op.prefixo;
        c.NomeArquivo = prefixo + u'-' + PartesDosArquivos(op.mensagem).first + u".xml"_s;
        // The key goes into a path: encoded, so that it can only name a
        // resource below the endpoint.
        c.Recurso = QString(d.Recurso).replace(u"{chave}"_s, QString::fromLatin1(QUrl::toPercentEncoding(op.chave)));
        c.CampoJson = d.CampoJson;
        ws = CriarTransporte();
        r.ArquivoRetorno = ws->Enviar(c);
        if (op.html)
            r.HtmlRetorno = ExtrairHtmlRetorno(ws->Retorno());
        // Provisional: it says that the exchange worked, and lets the reply be read. The errors
        // found in the reply decide the final value at the end.
        r.Sucesso = true;
        r.EnvelopeEnvio = ws->Envio();
        r.EnvelopeRetorno = ws->Retorno();
    } catch (const std::exception &e) {
        if (ws) {
            r.EnvelopeEnvio = ws->Envio();
            r.EnvelopeRetorno = ws->Retorno();
        }
        r.Sucesso = false;
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + mensagemDe(e));
    }
    try {
        // Runs after a failed sending too, so the files show what was tried. A failure to write is
        // only an alert, because the city may already have accepted the request and the reply must
        // still be read.
        salvar(r, op, prefixo);
    } catch (const std::exception &e) {
        r.Alertas.append({u"X998"_s, u"Não foi possível salvar os arquivos do envio: "_s + mensagemDe(e), {}});
    }
    if (!r.Sucesso)
        return;
    status(TStatusVIVoNFSe::stNFSeAguardaProcesso);
    // An exception while reading the reply becomes an error like any other, so the line after it
    // then turns the success back to false.
    passo(tratar);
    r.Sucesso = r.Erros.isEmpty();
}

// A message that is not in the table gets the neutral names "request" and "response" instead of
// failing.
std::pair<QString, QString> TVIVoNFSeXProvider::PartesDosArquivos(const QString &mensagem)
{
    for (const auto &p : kPartesDosArquivos)
        if (mensagem == QStringView(p.mensagem))
            return {QString::fromUtf16(p.envio), QString::fromUtf16(p.retorno)};
    return {u"request"_s, u"response"_s};
}

QStringList TVIVoNFSeXProvider::segredosMascarados() const
{
    // A secret some systems carry inside the message is written there as XML
    // text: its escaped form is masked too.
    QStringList segredos;
    // A secret that is not set is left out, as there is nothing to mask. Each of the others enters
    // twice, as typed and escaped: one with an ampersand looks different inside the XML, and the
    // plain form alone would miss it there.
    for (const QString &s : m_configuracoes.Geral().Emitente.Segredos())
        if (!s.isEmpty())
            segredos << s << EmbalarMensagem(TPortador::Escapado, s);
    return segredos;
}

// Writes up to four files: the request, its envelope, the reply's envelope and the reply. The
// first that cannot be written throws, which skips the remaining ones; the runner turns the
// exception into an alert.
void TVIVoNFSeXProvider::salvar(const TNFSeWebserviceResponse &r, const Operacao &op, const QString &prefixo)
{
    // The messages go by the general setting, the bodies as they went over
    // the wire by the web services' one.
    const bool mensagens = m_configuracoes.Geral().Salvar;
    const bool envelopes = m_configuracoes.WebServices().Salvar;
    if (!mensagens && !envelopes)
        return;
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    const QStringList segredos = segredosMascarados();
    // Events go to the issuer's event folder, chosen by its CNPJ and state registration; the other
    // operations use the general saving folder.
    QString pasta = op.pastaDeEventos ? m_configuracoes.Arquivos().GetPathEvento(
                                            {}, e.CNPJ, e.DadosEmitente.InscricaoEstadual)
                                      : m_configuracoes.Arquivos().PathSalvar();
    if (!pasta.isEmpty() && !pasta.endsWith(u'/'))
        pasta += u'/';
    QDir().mkpath(pasta);
    const auto [envio, retorno] = PartesDosArquivos(op.mensagem);
    // An empty text writes no file, so a call that got no reply leaves only the request's files.
    // An existing file of the same name is replaced.
    auto gravar = [&](bool quando, const QString &parte, TFormatoArq formato, const QString &texto) {
        if (!quando || texto.isEmpty())
            return;
        // A file of another format keeps no XML declaration; a document
        // the city sent as a PDF stays as it came.
        const QString conteudo = formato == TFormatoArq::tfaXml || texto.contains(u"%PDF-"_s)
                                     ? texto
                                     : RemoverDeclaracaoXml(texto);
        QFile f(nomeSalvo(pasta, prefixo, u'-' + parte + ExtensaoDoFormato(formato)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EVIVoNFSeException(u"Não foi possível gravar %1: %2"_s.arg(f.fileName(), f.errorString()));
        // Masking is the last step before the disk and works on a copy: the answer keeps the full
        // texts, which the reading of the reply still needs.
        f.write(Mascarar(conteudo.toUtf8(), segredos));
    };
    const TConfigGeral &cg = m_configGeral;
    // Both request files take the request's format.
    gravar(mensagens, envio, cg.FormatoArqEnvio, r.ArquivoEnvio);
    gravar(envelopes, envio + u"-soap"_s, cg.FormatoArqEnvio, r.EnvelopeEnvio);
    gravar(envelopes, retorno + u"-soap"_s, cg.FormatoArqRetornoSoap, r.EnvelopeRetorno);
    gravar(mensagens, retorno, cg.FormatoArqRetorno, r.ArquivoRetorno);
}

// The number and series together name the files: number "12" and series "A" give the prefix "12A".
// The steps capture the answer by reference, which holds because the runner calls them before it
// returns.
void TVIVoNFSeXProvider::ConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    executar(r, {TStatusVIVoNFSe::stNFSeConsulta, u"ConsultarNFSeRps"_s, r.NumeroRps + r.SerieRps},
             [&] { PrepararConsultaNFSeporRps(r); }, [&] { TratarRetornoConsultaNFSeporRps(r); });
}

void TVIVoNFSeXProvider::CancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The note's number names the files; a cancellation that gives no number uses the access key
    // instead.
    const QString prefixo =
        r.InfCancelamento.NumeroNFSe.isEmpty() ? r.InfCancelamento.ChaveNFSe : r.InfCancelamento.NumeroNFSe;
    executar(r, {TStatusVIVoNFSe::stNFSeCancelamento, u"CancelarNFSe"_s, prefixo},
             [&] { PrepararCancelaNFSe(r); }, [&] { TratarRetornoCancelaNFSe(r); });
}

namespace {
TtpConsulta TipoDaConsultaNFSe(TMetodo m)
{
    // Methods without a case of their own count as a query by number. MensagemDaConsultaNFSe
    // distinguishes the same methods, so a new kind of query has to be added to both.
    switch (m) {
    case TMetodo::tmConsultarNFSePorFaixa: return TtpConsulta::tcPorFaixa;
    case TMetodo::tmConsultarNFSeServicoPrestado: return TtpConsulta::tcServicoPrestado;
    case TMetodo::tmConsultarNFSeServicoTomado: return TtpConsulta::tcServicoTomado;
    case TMetodo::tmConsultarNFSePorChave: return TtpConsulta::tcPorChave;
    default: return TtpConsulta::tcPorNumero;
    }
}
} // namespace

// The operations whose steps a member writes alone: the base's preparation
// says the member has none, the base's reply step reads the ABRASF messages.
#define VX_NFSE_OPERACOES(X) \
    X(ConsultaSituacao, TNFSeConsultaSituacaoResponse, stNFSeConsultaSituacao, u"ConsultarSituacao"_s, r.Protocolo, "A consulta da situação do lote") \
    X(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, stNFSeConsulta, u"ConsultarLote"_s, r.Protocolo, "A consulta do lote") \
    X(GerarToken, TNFSeGerarTokenResponse, stNFSeGerarToken, u"GerarToken"_s, QString(), "A geração do token") \
    X(ConsultarEvento, TNFSeConsultarEventoResponse, stNFSeConsultarEvento, u"ConsultarEvento"_s, r.ChaveNFSe, "A consulta de eventos") \
    X(ConsultarDFe, TNFSeConsultarDFeResponse, stNFSeConsultarDFe, u"ConsultarDFe"_s, r.ChaveNFSe, "A consulta de documentos") \
    X(ConsultarParam, TNFSeConsultarParamResponse, stNFSeConsultarParam, u"ConsultarParam"_s, PrefixoDaConsultaParam(r), "A consulta dos parâmetros do município") \
    X(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse, stNFSeConsultarSeqRps, u"ConsultarSeqRps"_s, QString(), "A consulta da sequência de RPS") \
    X(ObterDANFSE, TNFSeObterDANFSEResponse, stNFSEObterDANFSE, u"ObterDANFSE"_s, QString(), "A obtenção do DANFSe")

// Makes three members per operation: the entry point, a preparation that records X002 and a reply
// step that reads the message lists. The prefix is an expression over the answer r, evaluated
// before the preparation runs, so the protocol or key must come from the caller. Texto must be a
// string literal, because it is joined to the next literal at compile time.
#define VX_NFSE_OPERACAO(Nome, Resposta, Inicio, Mensagem, Prefixo, Texto)                                     \
    void TVIVoNFSeXProvider::Nome(Resposta &r)                                                                 \
    {                                                                                                          \
        executar(r, {TStatusVIVoNFSe::Inicio, Mensagem, Prefixo}, [&] { Preparar##Nome(r); },                  \
                 [&] { TratarRetorno##Nome(r); });                                                             \
    }                                                                                                          \
    void TVIVoNFSeXProvider::Preparar##Nome(Resposta &r)                                                       \
    {                                                                                                          \
        r.Erro(u"X002"_s, QStringLiteral(Texto " não está disponível para o provedor %1.").arg(m_linha.Classe)); \
    }                                                                                                          \
    void TVIVoNFSeXProvider::TratarRetorno##Nome(Resposta &r) { LerMensagensDeRetorno(r.ArquivoRetorno, r); }
VX_NFSE_OPERACOES(VX_NFSE_OPERACAO)
#undef VX_NFSE_OPERACAO
#undef VX_NFSE_OPERACOES

void TVIVoNFSeXProvider::EnviarEvento(TNFSeEnviarEventoResponse &r)
{
    // Not const and built with an empty prefix, because the preparation step below fills it in.
    // This works only since the runner keeps a reference to this very object and reads it
    // afterwards.
    Operacao op{TStatusVIVoNFSe::stNFSeGerarToken, u"EnviarEvento"_s, {}};
    op.pastaDeEventos = true;
    // The request's ID and key are the preparation's: the files and the
    // resource take them once it has run.
    executar(r, op,
             [&] {
                 PrepararEnviarEvento(r);
                 op.prefixo = r.InfEvento.pedRegEvento.ID;
                 op.chave = r.InfEvento.pedRegEvento.chNFSe;
             },
             [&] { TratarRetornoEnviarEvento(r); });
}
// Recording the error is enough: the runner sees it when the preparation returns and does not sign
// or send. The other base preparations work the same way.
void TVIVoNFSeXProvider::PrepararEnviarEvento(TNFSeEnviarEventoResponse &r)
{
    r.Erro(u"X002"_s, u"O envio de eventos não está disponível para o provedor %1."_s.arg(m_linha.Classe));
}
void TVIVoNFSeXProvider::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse &r)
{
    LerMensagensDeRetorno(r.ArquivoRetorno, r);
}

void TVIVoNFSeXProvider::ConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    // Both statuses are the same here, so moving on to the sending raises no second notification.
    executar(r, {TStatusVIVoNFSe::stNFSeConsulta, u"ConsultarLinkNFSe"_s, r.Protocolo, TStatusVIVoNFSe::stNFSeConsulta},
             [&] { PrepararConsultaLinkNFSe(r); }, [&] { TratarRetornoConsultaLinkNFSe(r); });
}
void TVIVoNFSeXProvider::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    r.Erro(u"X002"_s, u"A consulta do link da NFS-e não está disponível para o provedor %1."_s.arg(m_linha.Classe));
}
void TVIVoNFSeXProvider::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    LerMensagensDeRetorno(r.ArquivoRetorno, r);
}

// The query sets the kind of query its method names once the message is
// written, for the transport's benefit.
void TVIVoNFSeXProvider::DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &) {}

void TVIVoNFSeXProvider::ConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    // Must come first: the method it may set decides the message, and with it the section, the
    // address and the file names.
    DefinirMetodoDaConsultaNFSe(r);
    Operacao op{TStatusVIVoNFSe::stNFSeConsulta, MensagemDaConsultaNFSe(r.Metodo), PrefixoDaConsultaNFSe(r.InfConsultaNFSe)};
    // Asks the runner to extract the HTML part of the reply as well, next to the reply text.
    op.html = true;
    executar(r, op,
             [&] {
                 PrepararConsultaNFSe(r);
                 r.InfConsultaNFSe.tpConsulta = TipoDaConsultaNFSe(r.Metodo);
             },
             [&] { TratarRetornoConsultaNFSe(r); });
}
void TVIVoNFSeXProvider::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    r.Erro(u"X002"_s, u"A consulta de NFS-e não está disponível para o provedor %1."_s.arg(m_linha.Classe));
}
void TVIVoNFSeXProvider::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    LerMensagensDeRetorno(r.ArquivoRetorno, r);
}

// The names returned are section names of the definition, endpoint keys and entries of the file
// name table at once, so they must be spelled the same in all of them.
QString TVIVoNFSeXProvider::MensagemDaConsultaNFSe(TMetodo m)
{
    switch (m) {
    case TMetodo::tmConsultarNFSePorFaixa: return u"ConsultarNFSePorFaixa"_s;
    case TMetodo::tmConsultarNFSeServicoPrestado: return u"ConsultarNFSeServicoPrestado"_s;
    case TMetodo::tmConsultarNFSeServicoTomado: return u"ConsultarNFSeServicoTomado"_s;
    case TMetodo::tmConsultarNFSePorChave: return u"ConsultarNFSePorChave"_s;
    default: return u"ConsultarNFSe"_s;
    }
}

// Builds a name from the query's own limits, so different queries do not overwrite each other's
// files. A period needs both dates and gives sixteen digits; with one missing or invalid, the
// numbers are used.
QString TVIVoNFSeXProvider::PrefixoDaConsultaNFSe(const TInfConsultaNFSe &inf)
{
    if (inf.DataInicial.isValid() && inf.DataFinal.isValid())
        return inf.DataInicial.toString(u"yyyyMMdd"_s) + inf.DataFinal.toString(u"yyyyMMdd"_s);
    // Pads to fifteen digits: "123" becomes "000000000000123". An empty, negative or non-numeric
    // text counts as zero, which keeps the length fixed.
    auto numero = [](const QString &t) {
        bool ok = false;
        const qlonglong n = t.trimmed().toLongLong(&ok);
        return u"%1"_s.arg(ok && n >= 0 ? n : 0, 15, 10, QLatin1Char('0'));
    };
    // Two numbers of fifteen digits and a page of six always give 36 characters, so the parts can
    // be told apart without a separator.
    return numero(inf.NumeroIniNFSe) + numero(inf.NumeroFinNFSe) + u"%1"_s.arg(inf.Pagina, 6, 10, QLatin1Char('0'));
}

QString TVIVoNFSeXProvider::PrefixoDaConsultaParam(const TNFSeConsultarParamResponse &r)
{
    // The hyphen reaches the transport with the prefix, but the cleaning of file names drops it,
    // so the saved files show code and parameter kind run together.
    return QString::number(r.CodigoMunicipio) + u'-' + ParamMunicToStr(r.tpParamMunic);
}

QString TVIVoNFSeXProvider::MensagemDoEnvio(TmodoEnvio modo)
{
    // Anything other than the two batch modes and the test, an automatic mode left unresolved
    // included, is sent as GerarNFSe.
    switch (modo) {
    case TmodoEnvio::meLoteAssincrono: return u"Recepcionar"_s;
    case TmodoEnvio::meLoteSincrono: return u"RecepcionarSincrono"_s;
    case TmodoEnvio::meTeste: return u"TesteEnvio"_s;
    default: return u"GerarNFSe"_s;
    }
}

// Settles the mode and the limits before the message is chosen, so both callers run it ahead of
// MensagemDoEnvio.
void TVIVoNFSeXProvider::AjustarModoEnvio(TNFSeEmiteResponse &r, bool comMinimo) const
{
    // Automatic means the system's preferred mode; a mode the caller chose is respected.
    if (r.ModoEnvio == TmodoEnvio::meAutomatico)
        r.ModoEnvio = m_configGeral.ModoEnvio;
    if (comMinimo)
        r.MinRps = m_configGeral.NumMinRpsEnviar;
    // With the default configuration a unitary send takes 1 RPS and the other modes up to 50.
    r.MaxRps = r.ModoEnvio == TmodoEnvio::meUnitario ? m_configGeral.NumMaxRpsGerar : m_configGeral.NumMaxRpsEnviar;
}

void TVIVoNFSeXProvider::Emite(TNFSeEmiteResponse &r)
{
    // Runs before the operation record is built, as the record's message depends on the resolved
    // mode.
    AjustarModoEnvio(r, true);
    Operacao op{TStatusVIVoNFSe::stNFSeRecepcao, MensagemDoEnvio(r.ModoEnvio), r.NumeroLote};
    // Only the direct generation asks for the reply's HTML; the batch modes do not.
    op.html = op.mensagem == u"GerarNFSe"_s;
    executar(r, op,
             [&] { PrepararEmitir(r); }, [&] { TratarRetornoEmitir(r); });
}

// Prepares, signs and validates a batch like a real send, but writes it to a file instead of
// sending it. It has its own sequence because the runner would go on to the transport.
void TVIVoNFSeXProvider::GeraLote(TNFSeEmiteResponse &r)
{
    comecarResposta(r);
    const AoSair aoSair{[this] { status(TStatusVIVoNFSe::stNFSeIdle); }};
    status(TStatusVIVoNFSe::stNFSeRecepcao);
    // The minimum is not set here, unlike in Emite; only the mode and the maximum are.
    AjustarModoEnvio(r, false);
    const QString mensagem = MensagemDoEnvio(r.ModoEnvio);
    auto passo = [&r](const std::function<void()> &f) { return passoSemErros(r, f); };
    if (!ConfigMsgDados.Mensagem(mensagem)) {
        r.Erro(u"X001"_s, u"Serviço não implementado pelo Provedor."_s);
        return;
    }
    if (!passo([&] { PrepararEmitir(r); }) || !passo([&] { Assinar(r, mensagem); }) ||
        !passo([&] { ValidarSchema(r, mensagem); }))
        return;
    // The batch is the document the shop keeps: written whatever the
    // Salvar setting says.
    // The batch number is the caller's text: it names a file of the folder
    // as every saved request's prefix does, and the credentials some systems
    // carry in the batch are masked like theirs.
    passo([&] {
        const QString pasta = ComBarra(m_configuracoes.Arquivos().PathSalvar());
        // The name is stored in the answer before the writing, so after a failure it tells which
        // file was meant. Batch "15" gives "15-env-lot.xml" in each mode.
        r.NomeArq = nomeSalvo(pasta, r.NumeroLote, u"-env-lot.xml"_s);
        GravarArquivoNFSe(r.NomeArq, Mascarar(r.ArquivoEnvio.toUtf8(), segredosMascarados()));
    });
    // False if the writing failed: its exception was turned into an error by the step above.
    r.Sucesso = r.Erros.isEmpty();
}

// A class that sends batches replaces this. Until then both Emite and GeraLote end here, the first
// without sending and the second without writing a file.
void TVIVoNFSeXProvider::PrepararEmitir(TNFSeEmiteResponse &r)
{
    r.Erro(u"X002"_s, u"O envio de lotes não está disponível para o provedor %1."_s.arg(m_linha.Classe));
}
void TVIVoNFSeXProvider::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    LerMensagensDeRetorno(r.ArquivoRetorno, r);
}

void TVIVoNFSeXProvider::SubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    // A substitution carries a cancellation request inside it. That request is prepared and signed
    // on its own first, and its content is then handed to the substitution's preparation, so the
    // order of these calls cannot change.
    auto preparar = [&] {
        // A separate answer keeps the cancellation's request text from mixing with the
        // substitution's. It lives only during the preparation; its errors and its content are
        // copied out.
        TNFSeCancelaNFSeResponse cancelamento;
        cancelamento.InfCancelamento = r.InfCancelamento;
        auto copiarErros = [&] {
            // The code and description are passed on; finding one makes the function return true,
            // and the preparation ends. The runner then sees the copied errors and stops.
            for (const TNFSeEventoCollectionItem &e : std::as_const(cancelamento.Erros))
                r.Erro(e.Codigo, e.Descricao);
            return !cancelamento.Erros.isEmpty();
        };
        PrepararCancelaNFSe(cancelamento);
        if (copiarErros())
            return;
        // Signed under the rules of the cancellation's own section, not those of the substitution.
        Assinar(cancelamento, u"CancelarNFSe"_s);
        if (copiarErros())
            return;
        // Must come before the next call, which builds the substitution around this content.
        r.PedCanc = ConteudoDoPedidoDeCancelamento(cancelamento.ArquivoEnvio);
        PrepararSubstituiNFSe(r);
    };
    executar(r, {TStatusVIVoNFSe::stNFSeSubstituicao, u"SubstituirNFSe"_s, r.InfCancelamento.NumeroNFSe}, preparar,
             [&] { TratarRetornoSubstituiNFSe(r); });
}

QString TVIVoNFSeXProvider::ConteudoDoPedidoDeCancelamento(const QString &xml)
{
    // The prefix of the opening tag is captured and demanded again in the closing one, so both
    // must match. The content is taken up to the last such closing tag, line breaks included.
    // Without a match the result is empty, not an error.
    static const QRegularExpression re(
        u"<((?:[A-Za-z_][\\w.-]*:)?)CancelarNfseEnvio(?:\\s[^>]*)?>(.*)</\\1CancelarNfseEnvio\\s*>"_s,
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(xml);
    return m.hasMatch() ? m.captured(2) : QString();
}

void TVIVoNFSeXProvider::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    r.Erro(u"X002"_s, u"A substituição não está disponível para o provedor %1."_s.arg(m_linha.Classe));
}
void TVIVoNFSeXProvider::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r)
{
    LerMensagensDeRetorno(r.ArquivoRetorno, r);
}

void TVIVoNFSeXProvider::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    r.Erro(u"X002"_s, u"A consulta por RPS não está disponível para o provedor %1."_s.arg(m_linha.Classe));
}
void TVIVoNFSeXProvider::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    LerMensagensDeRetorno(r.ArquivoRetorno, r);
}
void TVIVoNFSeXProvider::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    r.Erro(u"X002"_s, u"O cancelamento não está disponível para o provedor %1."_s.arg(m_linha.Classe));
}
void TVIVoNFSeXProvider::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    LerMensagensDeRetorno(r.ArquivoRetorno, r);
}

// The default reading of a reply: it collects the standard message lists wherever they stand in
// the document. Errors added here make the runner report the operation as failed, while alerts do
// not.
void TVIVoNFSeXProvider::LerMensagensDeRetorno(const QString &xml, TNFSeWebserviceResponse &r)
{
    // A blank reply is an error of its own; otherwise it would leave no message and look like a
    // success.
    if (xml.trimmed().isEmpty()) {
        r.Erro(u"201"_s, u"Lista de Mensagens Retorno vazia ou não informada."_s);
        return;
    }
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    if (!raiz)
        return;
    // Walks the whole tree once per list name, comparing local names only, so namespace prefixes
    // do not matter. The destination is passed in because the same walk fills both errors and
    // alerts.
    auto ler = [&](const QString &lista, TNFSeEventoCollection &destino) {
        std::vector<vx::dfe::TVIVoXmlNode *> pilha{raiz};
        while (!pilha.empty()) {
            vx::dfe::TVIVoXmlNode *n = pilha.back();
            pilha.pop_back();
            if (n->LocalName() == lista) {
                for (int i = 0; i < n->Childrens().Count(); ++i) {
                    vx::dfe::TVIVoXmlNode *m = n->Childrens().Items(i);
                    auto texto = [&](const QString &nome) {
                        vx::dfe::TVIVoXmlNode *t = m->Childrens().FindAnyNs(nome);
                        return t ? t->Content().trimmed() : QString();
                    };
                    // Other children of the list are ignored. A code, message or correction that
                    // is absent becomes an empty text, so the item is still added.
                    if (m->LocalName() == u"MensagemRetorno")
                        destino.append({texto(u"Codigo"_s), texto(u"Mensagem"_s), texto(u"Correcao"_s)});
                }
                // A list that was found is not searched again below itself, so its messages are
                // taken once.
                continue;
            }
            for (int i = n->Childrens().Count() - 1; i >= 0; --i)
                pilha.push_back(n->Childrens().Items(i));
        }
    };
    // The names are compared whole, so this does not pick up the batch list, which needs the
    // separate call below. Errors of the general list therefore come before those of the batch.
    ler(u"ListaMensagemRetorno"_s, r.Erros);
    ler(u"ListaMensagemRetornoLote"_s, r.Erros);
    ler(u"ListaMensagemAlertaRetorno"_s, r.Alertas);
}

namespace {
QHash<QString, FabricaDeProvedores::Criador> &criadores()
{
    // A local static is built on first use, so classes may register from static initialisers in
    // other source files whatever order those run in.
    static QHash<QString, FabricaDeProvedores::Criador> c;
    return c;
}
} // namespace

// Registering a class again replaces its creator. The name must equal the one in the provider's
// table line, because the lookup is exact.
void FabricaDeProvedores::Registrar(const QString &classe, Criador criador) { criadores().insert(classe, std::move(criador)); }
void FabricaDeProvedores::Remover(const QString &classe) { criadores().remove(classe); }

namespace {
QHash<int, FabricaDeProvedores::Criador> &criadoresDeFamilia()
{
    static QHash<int, FabricaDeProvedores::Criador> c;
    return c;
}
} // namespace

// A family creator serves the providers of a layout family that have no creator under their class
// or base class.
void FabricaDeProvedores::RegistrarFamilia(TFamiliaDoLeiaute familia, Criador criador)
{
    criadoresDeFamilia().insert(int(familia), std::move(criador));
}
void FabricaDeProvedores::RemoverFamilia(TFamiliaDoLeiaute familia) { criadoresDeFamilia().remove(int(familia)); }

// Chooses by falling back: the provider's own class, its base class, its layout family and finally
// the plain provider, which has only the base steps. The caller owns the result; without a
// selected provider it throws.
std::unique_ptr<TVIVoNFSeXProvider> FabricaDeProvedores::Criar(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                               const vx::IniFile &definicao)
{
    const LinhaDoProvedor *linha = configuracoes.Geral().Linha();
    if (!linha)
        throw EVIVoNFSeException(u"Nenhum provedor selecionado"_s);
    auto it = criadores().constFind(linha->Classe);
    // The base class is tried only if the exact class is missing, so a specific creator always
    // wins over the shared one.
    if (it == criadores().cend() && !linha->ClasseBase.isEmpty())
        it = criadores().constFind(linha->ClasseBase);
    std::unique_ptr<TVIVoNFSeXProvider> p;
    auto familia = criadoresDeFamilia().constFind(int(linha->Familia));
    if (it != criadores().cend())
        p = (*it)(configuracoes, ssl, definicao);
    else if (familia != criadoresDeFamilia().cend())
        p = (*familia)(configuracoes, ssl, definicao);
    else
        p = std::make_unique<TVIVoNFSeXProvider>(*linha, configuracoes, ssl, definicao);
    // Called here and not in the constructor because it needs the finished object: while a base
    // constructor runs, the derived parts do not exist yet. Each of the creation paths above
    // passes through it.
    p->ConcluirConfiguracao();
    return p;
}


// ---- The code hooks: the default tables ------------------------------------------------------

QString TVIVoNFSeXProvider::SituacaoLoteRpsToStr(TSituacaoLoteRps t) const
{
    // Writing and reading of a code use the same table, here directly and in the next method
    // through Leitura. A class whose city uses other codes has to change both directions, or it
    // could not read back what it writes.
    return CodigoParaTexto(codigos::SituacaoLoteRps(), t);
}
TSituacaoLoteRps TVIVoNFSeXProvider::StrToSituacaoLoteRps(bool &ok, QStringView s) const
{
    // The result alone does not show whether the text was a known code; the caller has to look at
    // ok.
    return TextoParaCodigo(codigos::Leitura(codigos::SituacaoLoteRps()), ok, s);
}
QString TVIVoNFSeXProvider::SimNaoToStr(TnfseSimNao t) const { return CodigoParaTexto(codigos::SimNao(), t); }
TnfseSimNao TVIVoNFSeXProvider::StrToSimNao(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::SimNao()), ok, s);
}
// Kept apart from SimNao: it is another enumeration with its own table, so changing the codes of
// one leaves the other as it was.
QString TVIVoNFSeXProvider::SimNaoOpcToStr(TnfseSimNaoOpc t) const { return CodigoParaTexto(codigos::SimNaoOpc(), t); }
TnfseSimNaoOpc TVIVoNFSeXProvider::StrToSimNaoOpc(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::SimNaoOpc()), ok, s);
}
QString TVIVoNFSeXProvider::RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const
{
    return CodigoParaTexto(codigos::RegimeEspecialTributacao(), t);
}
TnfseRegimeEspecialTributacao TVIVoNFSeXProvider::StrToRegimeEspecialTributacao(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::RegimeEspecialTributacao()), ok, s);
}
QString TVIVoNFSeXProvider::SituacaoTributariaToStr(TnfseSituacaoTributaria t) const
{
    return CodigoParaTexto(codigos::SituacaoTributaria(), t);
}
TnfseSituacaoTributaria TVIVoNFSeXProvider::StrToSituacaoTributaria(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::SituacaoTributaria()), ok, s);
}
QString TVIVoNFSeXProvider::ResponsavelRetencaoToStr(TnfseResponsavelRetencao t) const
{
    return CodigoParaTexto(codigos::ResponsavelRetencao(), t);
}
TnfseResponsavelRetencao TVIVoNFSeXProvider::StrToResponsavelRetencao(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::ResponsavelRetencao()), ok, s);
}
QString TVIVoNFSeXProvider::TipoPessoaToStr(TTipoPessoa t) const { return CodigoParaTexto(codigos::TipoPessoa(), t); }
TTipoPessoa TVIVoNFSeXProvider::StrToTipoPessoa(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::TipoPessoa()), ok, s);
}
QString TVIVoNFSeXProvider::ExigibilidadeISSToStr(TnfseExigibilidadeISS t) const
{
    return CodigoParaTexto(codigos::ExigibilidadeISS(), t);
}
TnfseExigibilidadeISS TVIVoNFSeXProvider::StrToExigibilidadeISS(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::ExigibilidadeISS()), ok, s);
}
QString TVIVoNFSeXProvider::TipoRPSToStr(TTipoRPS t) const { return CodigoParaTexto(codigos::TipoRPS(), t); }
TTipoRPS TVIVoNFSeXProvider::StrToTipoRPS(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::TipoRPS()), ok, s);
}
// Not the SituacaoTributaria of the methods above: the type and the table differ, and a class that
// replaces one pair still gets the default codes from the other.
QString TVIVoNFSeXProvider::SituacaoTribToStr(TSituacaoTrib t) const
{
    return CodigoParaTexto(codigos::SituacaoTrib(), t);
}
TSituacaoTrib TVIVoNFSeXProvider::StrToSituacaoTrib(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::SituacaoTrib()), ok, s);
}
QString TVIVoNFSeXProvider::TributacaoToStr(TTributacao t) const { return CodigoParaTexto(codigos::Tributacao(), t); }
TTributacao TVIVoNFSeXProvider::StrToTributacao(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::Tributacao()), ok, s);
}
QString TVIVoNFSeXProvider::TipoDeducaoToStr(TTipoDeducao t) const
{
    return CodigoParaTexto(codigos::TipoDeducao(), t);
}
TTipoDeducao TVIVoNFSeXProvider::StrToTipoDeducao(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::TipoDeducao()), ok, s);
}
QString TVIVoNFSeXProvider::DeducaoPorToStr(TDeducaoPor t) const { return CodigoParaTexto(codigos::DeducaoPor(), t); }
TDeducaoPor TVIVoNFSeXProvider::StrToDeducaoPor(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::DeducaoPor()), ok, s);
}
// A third table about taxation, beside Tributacao and SituacaoTributaria. The enumeration in the
// signature tells which one a field needs.
QString TVIVoNFSeXProvider::TipoTributacaoRPSToStr(TTipoTributacaoRPS t) const
{
    return CodigoParaTexto(codigos::TipoTributacaoRPS(), t);
}
TTipoTributacaoRPS TVIVoNFSeXProvider::StrToTipoTributacaoRPS(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::TipoTributacaoRPS()), ok, s);
}
QString TVIVoNFSeXProvider::CondicaoPagToStr(TnfseCondicaoPagamento t) const
{
    return CodigoParaTexto(codigos::CondicaoPag(), t);
}
TnfseCondicaoPagamento TVIVoNFSeXProvider::StrToCondicaoPag(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::CondicaoPag()), ok, s);
}
QString TVIVoNFSeXProvider::StatusRPSToStr(TStatusRPS t) const { return CodigoParaTexto(codigos::StatusRPS(), t); }
TStatusRPS TVIVoNFSeXProvider::StrToStatusRPS(bool &ok, QStringView s) const
{
    return TextoParaCodigo(codigos::Leitura(codigos::StatusRPS()), ok, s);
}

// Gives readable text instead of a code, and has no reading counterpart here, so its result is not
// meant to be parsed back.
QString TVIVoNFSeXProvider::NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const
{
    return CodigoParaTexto(codigos::DescricoesDaNaturezaOperacao(), t);
}
// Works on the same enumeration as TributacaoToStr but with the table of descriptions: one value
// thus has a code for the message and a text for people.
QString TVIVoNFSeXProvider::TributacaoDescricao(TTributacao t) const
{
    return CodigoParaTexto(codigos::DescricoesDaTributacao(), t);
}

} // namespace vx::nfse
