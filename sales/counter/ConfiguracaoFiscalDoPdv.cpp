/*
 * Gathers the fiscal settings of the counter from four sources: the company's record, the general
 * configuration, the menu's fiscal fields and the terminal's .ini. Each .ini key brings its own
 * section and default through ChaveDoTerminal, so a terminal without the file still gets a
 * complete configuration. The last step settles which DANFE layout file is used.
 */
#include "sales/counter/ConfiguracaoFiscalDoPdv.h"
#include "core/util/AmbienteFiscal.h"

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFileInfo>

namespace vx::sales {

namespace {

QString ler(const IniFile &ini, const ChaveDoTerminal &c)
{
    return ini.value(QString::fromLatin1(c.secao), QString::fromLatin1(c.chave), QString::fromLatin1(c.padrao));
}

// A key that is present but blank counts as its default too, not as off; ler alone covers only
// what the .ini lookup itself replaces.
bool ligado(const IniFile &ini, const ChaveDoTerminal &c)
{
    QString v = ler(ini, c).trimmed();
    if (v.isEmpty())
        v = QString::fromLatin1(c.padrao);
    return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0 || v.compare(u"S", Qt::CaseInsensitive) == 0;
}

} // namespace

ConfiguracaoFiscalDoPdv LerConfiguracaoFiscalDoPdv(const TT_EMP &empresa, const TT_CONFIG &config,
                                                  const shell::CamposFiscaisDoMenu &menu, const QString &arquivoIni,
                                                  const QString &pastaDoPrograma)
{
    namespace K = ChavesFiscaisDoTerminal;
    // Without the file an empty IniFile takes its place, and the reads below yield their defaults.
    const IniFile ini = QFileInfo::exists(arquivoIni) ? IniFile::load(arquivoIni) : IniFile();
    ConfiguracaoFiscalDoPdv c;
    c.numeroDeSerie = empresa.CERTIFICADO().trimmed();
    c.arquivoPFX = empresa.CAMINHODOCERTIFICADO().trimmed();
    // One NF-e tpEmis digit; anything else is the normal emission.
    const QString forma = menu.FormaEmissao.trimmed();
    // "9" gives 9, while an empty text, "0", "12" or "A" gives 1.
    c.tpEmis = forma.size() == 1 && forma.at(0) >= u'1' && forma.at(0) <= u'9' ? forma.toInt() : 1;
    c.salvar = ligado(ini, K::Salvar);
    c.pathSalvar = VendrixHome::folder(empresa.CAMINHONFC(), QStringLiteral("NFC"));
    c.pathSchemas = menu.PastaSchemas.trimmed();
    c.uf = empresa.ESTEMP().trimmed();
    c.producao = NFeEmProducao(config.MODONFE());
    c.visualizar = true;
    c.proxyHost = menu.ProxyHost;
    c.proxyPorta = menu.ProxyPorta;
    c.proxyUser = menu.ProxyUser;
    c.proxySenha = menu.ProxySenha;

    c.tpImp = 0;
    c.logo = ler(ini, K::Logo).trimmed();
    c.imprimeEmUmaLinha = ligado(ini, K::ItemEmUmaLinha);
    c.imprimeDescAcrescItem = ligado(ini, K::DescAcrescPorItem);
    c.imprimeLogoLateral = false;
    bool ok = false;
    c.DanfePor = ler(ini, K::DanfePor).trimmed().toInt(&ok);
    // A value that isn't a number selects 0, the mode for which the layout file is checked below.
    if (!ok)
        c.DanfePor = 0;
    c.DanfeMargEsq = ler(ini, K::MargemEsq);
    c.DanfeMargDir = ler(ini, K::MargemDir);
    const QDir pasta(pastaDoPrograma);
    const QString padrao = pasta.filePath(QStringLiteral("DANFeNFCe5_00.fr3"));
    c.ArquivoDanfe = ini.value(QString::fromLatin1(K::ArquivoDanfe.secao), QString::fromLatin1(K::ArquivoDanfe.chave),
                               padrao);
    const QString escolhido = c.ArquivoDanfe.trimmed();
    // Only mode 0 needs a layout that exists. An empty choice, "0" or a path not found is replaced
    // by DANFeNFCe5_00.fr3 in the program's folder, or by DANFeNFCe.fr3 when that one is absent;
    // the last name is not checked. In the other modes the configured text stays as it is.
    if (c.DanfePor == 0
        && (escolhido.isEmpty() || escolhido.compare(u"0", Qt::CaseInsensitive) == 0 || !QFileInfo::exists(escolhido))) {
        c.ArquivoDanfe = padrao;
        if (!QFileInfo::exists(c.ArquivoDanfe))
            c.ArquivoDanfe = pasta.filePath(QStringLiteral("DANFeNFCe.fr3"));
    }
    return c;
}

} // namespace vx::sales
