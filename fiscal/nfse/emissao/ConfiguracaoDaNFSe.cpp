/*
 * Copies a company's register and the chosen environment into the NFS-e component, and returns the
 * settings the printed document needs. The order matters: the city code is set near the end
 * because it selects the provider, and only then can the integrator's key for that provider be
 * looked up. The component may still hold another configuration, so a missing city explicitly
 * clears the provider. The returned settings are read back from the component and therefore
 * reflect the provider finally selected.
 */
#include "fiscal/nfse/emissao/ConfiguracaoDaNFSe.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/emissao/RegrasDeEnvioNFSe.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace ChavesDeIntegrador {

// One key serves two providers: Para() returns it for both proAgili and proEloTech.
const Setting AgiliEloTech{.group = u"NFSe/Integrador"_s, .key = u"ChaveAgili"_s, .kind = Setting::Kind::Secret,
                           .label = u"Chave de acesso do integrador (Agili e EloTech)"_s,
                           .environment = "VENDRIX_NFSE_CHAVE_AGILI", .clearSecret = Setting::ClearSecret::Adopt};
const Setting ISSNet{.group = u"NFSe/Integrador"_s, .key = u"ChaveISSNet"_s, .kind = Setting::Kind::Secret,
                     .label = u"Chave de acesso do integrador (ISSNet)"_s, .environment = "VENDRIX_NFSE_CHAVE_ISSNET",
                     .clearSecret = Setting::ClearSecret::Adopt};
const Setting Sigep{.group = u"NFSe/Integrador"_s, .key = u"ChaveSigep"_s, .kind = Setting::Kind::Secret,
                    .label = u"Chave de acesso do integrador (Sigep)"_s, .environment = "VENDRIX_NFSE_CHAVE_SIGEP",
                    .clearSecret = Setting::ClearSecret::Adopt};
const Setting IIBrasil{.group = u"NFSe/Integrador"_s, .key = u"ChaveIIBrasil"_s, .kind = Setting::Kind::Secret,
                       .label = u"Chave de integridade do integrador (iiBrasil)"_s,
                       .environment = "VENDRIX_NFSE_CHAVE_IIBRASIL", .clearSecret = Setting::ClearSecret::Adopt};

// Each call reads the setting again through text(). ConfigurarNFSe takes an empty result as "keep
// the company's own key".
QString Para(TnfseProvedor provedor)
{
    switch (provedor) {
    case TnfseProvedor::proAgili:
    case TnfseProvedor::proEloTech:
        return AgiliEloTech.text();
    case TnfseProvedor::proISSNet:
        return ISSNet.text();
    case TnfseProvedor::proSigep:
        return Sigep.text();
    case TnfseProvedor::proiiBrasil:
        return IIBrasil.text();
    default:
        return {};
    }
}

} // namespace ChavesDeIntegrador

ImpressaoDaNFSe ConfigurarNFSe(TVIVoNFSeX &nfse, const EmpresaParaNFSe &empresa, const AmbienteDaNFSe &ambiente)
{
    TConfiguracoesNFSe &c = nfse.Configuracoes();
    // Zero means the city's own layout; any other value is the national layout's version. The same
    // number decides the schema folder here and becomes LayoutNFSe below.
    const int versao = VersaoPadraoNacional(empresa.layoutNfsv, empresa.pathDoProvedor, empresa.versaoNfsv);
    const bool nacional = versao != 0;
    QString schemas =
        nacional ? PastaSchemasNFSe(empresa.pathDoProvedor, ambiente.pastasDeSchemasReserva) : empresa.pathDoProvedor;
    // A new shop has no folder of its own: the schemas the program ships,
    // not the NF-e's, which hold no service invoice layout.
    if (schemas.trimmed().isEmpty())
        schemas = PastaSchemasNFSeDoPrograma();

    // One signing and transport stack serves every name the register keeps:
    // OpenSSL for certificates and TLS, libxml2 for the signatures.
    c.Geral().setSSLLib(vx::dfe::TSSLLib::libOpenSSL);
    c.Geral().setSSLCryptLib(vx::dfe::TSSLCryptLib::cryOpenSSL);
    c.Geral().setSSLHttpLib(vx::dfe::TSSLHttpLib::httpOpenSSL);
    c.Geral().setSSLXmlSignLib(vx::dfe::TSSLXmlSignLib::xsLibXml2);

    // A new file or password drops the certificate loaded before, so the
    // next signature opens the configured one.
    c.Certificados().setArquivoPFX(empresa.caminhoDoCertificado);
    c.Certificados().setSenha(empresa.senhaDoCertificado);
    c.Certificados().setNumeroSerie(empresa.numeroDeSerie);

    TGeralConfNFSe &g = c.Geral();
    g.Salvar = true;
    g.ExibirErroSchema = true;
    g.RetirarAcentos = true;
    g.setFormatoAlerta(u"TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."_s);
    // The range is checked before the cast, so the enum never receives a stray value: 3 is cast as
    // it is, while -1 (none chosen) or 7 falls back to normal emission.
    g.FormaEmissao = ambiente.tipoDeEmissao >= 0 && ambiente.tipoDeEmissao <= 4
                         ? vx::dfe::TVIVoTipoEmissao(ambiente.tipoDeEmissao)
                         : vx::dfe::TVIVoTipoEmissao::teNormal;
    g.ConsultaLoteAposEnvio = true;
    g.ConsultaAposCancelar = true;
    g.CNPJPrefeitura = empresa.cnpjPrefeitura.trimmed();
    g.LayoutNFSe = TLayoutNFSe(versao);

    // Keeps the digits alone: "12.345.678/0001-90" becomes "12345678000190".
    g.Emitente.CNPJ = TextFold::digitsOnly(empresa.cnpj);
    g.Emitente.InscMun = empresa.inscMun;
    g.Emitente.RazSocial = empresa.razao;
    g.Emitente.WSUser = empresa.userWeb;
    g.Emitente.setWSSenha(empresa.senhaWeb);
    g.Emitente.setWSFraseSecr(empresa.fraseSecWeb);
    // The company's own key goes in first; the integrator's key, when there is one, replaces it at
    // the end.
    g.Emitente.setWSChaveAcesso(empresa.chaveAcessoWeb);
    g.Emitente.setWSChaveAutoriz(empresa.chaveAutorizWeb);

    vx::dfe::TWebServicesConf &w = c.WebServices();
    // Only a mode that ModoNFSe resolves to P reaches production; every other result goes to the
    // test environment.
    w.Ambiente = ModoNFSe(ambiente.modo, {}) == u"P" ? vx::dfe::TVIVoTipoAmbiente::taProducao
                                                      : vx::dfe::TVIVoTipoAmbiente::taHomologacao;
    w.Visualizar = true;
    w.Salvar = true;
    w.setUF(empresa.estado.trimmed());
    w.AjustaAguardaConsultaRet = true;
    w.AguardarConsultaRet = 2000;
    w.setTentativas(3);
    w.setIntervaloTentativas(1000);
    // The proxy fields are passed even when blank, so a proxy from an earlier configuration is not
    // kept by omission.
    w.setProxyHost(ambiente.proxy.host);
    w.setProxyPort(ambiente.proxy.porta);
    w.setProxyUser(ambiente.proxy.usuario);
    w.setProxyPass(ambiente.proxy.senha);

    TArquivosConfNFSe &a = c.Arquivos();
    a.NomeLongoNFSe = true;
    a.Salvar = true;
    a.setSepararPorMes(false);
    a.AdicionarLiteral = true;
    a.EmissaoPathNFSe = true;
    a.SepararPorCNPJ = true;
    a.setPathSchemas(schemas);
    // Generated, saved and cancellation files share the company's invoice folder, which is also
    // handed back as the PDF folder.
    a.PathGer = empresa.caminhoNfs;
    a.setPathSalvar(empresa.caminhoNfs);
    a.PathCan = empresa.caminhoNfs;

    // The city table is read again before the code selects the system, so a
    // city that moved system in the override file sends through its new one.
    c.LerCidades();
    bool ok = false;
    // " 3550308 " is read as 3550308. Blank or non-numeric text leaves ok false, and the code
    // passed on is then 0.
    const int municipio = ambiente.emitIbge.trimmed().toInt(&ok);
    g.setCodigoMunicipio(ok ? municipio : 0);
    if (!ok || municipio == 0) {
        // No city, no provider: the one a previous configuration selected
        // must not stay behind.
        g.Provedor = TnfseProvedor::proNenhum;
        g.Versao = TVersaoNFSe::ve100;
        // Must run after the provider is set to none, since it works from the configuration as it
        // stands at the call.
        g.SelecionarProvedor();
    }

    // Looked up only now because g.Provedor is settled by the city code above; any earlier, it
    // could give the key of the previously configured provider.
    const QString chave = ChavesDeIntegrador::Para(g.Provedor);
    if (!chave.isEmpty())
        g.Emitente.setWSChaveAcesso(chave);

    ImpressaoDaNFSe i;
    i.padraoNacional = nacional;
    i.logoPrefeitura = empresa.logoPrefeitura;
    i.prefeitura = empresa.prefeitura;
    i.pathPdf = empresa.caminhoNfs;
    i.logoPrestador = empresa.logoNfs;
    // Taken from the component after the selection, so it is proNenhum when no city was given.
    i.provedor = g.Provedor;
    // Follows the environment actually set above, not the raw mode letter, so the printed document
    // and the transmission agree.
    i.producao = w.Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao;
    return i;
}

} // namespace vx::nfse
