/*
 * Turns the company's register, the configuration row and the proxy settings into a component
 * ready to talk to the city. ConfigurarNFSeDaEmpresa copies the register into a plain structure,
 * adds mode, city code, emission type and proxy, and lets ConfigurarNFSe apply both to the
 * component. The signing stack is then filled separately with certificate and proxy, so the two
 * objects passed in must be the pair that will send together.
 */
#include "fiscal/nfse/forms/NFSeDaEmpresa.h"

#include "core/db/Session.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/util/SecretBox.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/emissao/RegrasDeEnvioNFSe.h"

using namespace Qt::StringLiterals;

namespace vx::nfse {

// MIN yields a single row even when several T_CID rows share the name and state, and NULL when
// none does, which ends as an empty string. Only outer spaces are ignored: the name must otherwise
// match as the database compares it.
QString IbgeDaEmpresa(Session &session, const TT_EMP &e)
{
    return session
        .scalar(u"SELECT MIN(IBGE) FROM T_CID WHERE TRIM(DECID) = ? AND TRIM(UF) = ?"_s,
                {e.CIDEMP().trimmed(), e.ESTEMP().trimmed()})
        .toString()
        .trimmed();
}

ProxyDaNFSe ProxyDosCamposFiscais(const shell::CamposFiscaisDoMenu &fiscais)
{
    // The password keeps its spaces, since they may be part of it, while the other three are
    // trimmed.
    return {fiscais.ProxyHost.trimmed(), fiscais.ProxyPorta.trimmed(), fiscais.ProxyUser.trimmed(), fiscais.ProxySenha};
}

ImpressaoDaNFSe ConfigurarNFSeDaEmpresa(TVIVoNFSeX &nfse, dfe::TDFeSSL &ssl, Session &session, const TT_EMP &e,
                                        const TT_CONFIG &config, const ProxyDaNFSe &proxy, int tipoDeEmissao)
{
    EmpresaParaNFSe cadastro;
    cadastro.pathDoProvedor = e.PATHDOPROVEDOR();
    cadastro.layoutNfsv = e.LAYOUTNFSV();
    cadastro.versaoNfsv = e.VERSAONFSV();
    cadastro.caminhoDoCertificado = e.CAMINHODOCERTIFICADO();
    cadastro.senhaDoCertificado = e.SENHADOCERTIFICADO();
    cadastro.numeroDeSerie = e.CERTIFICADO();
    cadastro.cnpjPrefeitura = e.CNPJPREFEITURA();
    cadastro.cnpj = e.CNPJEMP();
    cadastro.inscMun = e.INSCMUN();
    cadastro.razao = e.DEEMP();
    cadastro.userWeb = e.USERWEB();
    cadastro.senhaWeb = e.SENHAWEB();
    cadastro.fraseSecWeb = e.FRASESECWEB();
    cadastro.chaveAcessoWeb = e.CHAVEACESSOWEB();
    cadastro.chaveAutorizWeb = e.CHAVEAUTORIZWEB();
    cadastro.estado = e.ESTEMP();
    cadastro.caminhoNfs = e.CAMINHONFS();
    cadastro.logoPrefeitura = e.LOGOPREFEITURA();
    cadastro.prefeitura = e.PREFEITURA();
    cadastro.logoNfs = e.LOGONFS();
    AmbienteDaNFSe ambiente;
    ambiente.modo = ModoNFSe(config.MODONFSV(), config.MODONFE());
    ambiente.emitIbge = IbgeDaEmpresa(session, e);
    ambiente.tipoDeEmissao = tipoDeEmissao;
    ambiente.proxy = proxy;
    const ImpressaoDaNFSe impressao = ConfigurarNFSe(nfse, cadastro, ambiente);
    // The component's settings reach no signing stack of their own: the
    // company's certificate goes to the one the component signs and sends
    // with, as the NF-e's does, or the city gets nothing signed.
    if (!cadastro.caminhoDoCertificado.trimmed().isEmpty()) {
        // Serial number and path are trimmed but the password is taken whole, and it is encrypted
        // before it reaches the stack. With a blank path these three settings of ssl stay as they
        // were.
        ssl.setNumeroSerie(cadastro.numeroDeSerie.trimmed());
        ssl.setArquivoPFX(cadastro.caminhoDoCertificado.trimmed());
        ssl.setSenhaCifrada(SecretBox::encrypt(cadastro.senhaDoCertificado));
    }
    // So does the proxy: without it a shop behind one never reaches the city.
    ssl.setProxy(proxy.host, proxy.porta, proxy.usuario, proxy.senha.isEmpty() ? QString() : SecretBox::encrypt(proxy.senha));
    return impressao;
}

} // namespace vx::nfse
