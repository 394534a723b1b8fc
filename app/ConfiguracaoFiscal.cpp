/*
 * Keeps the fiscal and e-mail settings in the user's QSettings store and passes them on to the
 * terminal's .ini file and the NF-e component. GravarChavesDaEmpresa copies the company's records
 * into the store, GravarConfiguracao reads the store into Campos and writes the file, and
 * LerConfiguracao turns Campos and the file into the component's settings, so a change to the
 * company gets through only when they run in that order. Ler and Gravar match key names without
 * regard to case; LerSenha and GravarSenha add encryption on top of them.
 */
#include "app/ConfiguracaoFiscal.h"

#include "core/util/TextFold.h"

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SecretBox.h"
#include "core/ui/DialogService.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"

#include <QFileInfo>
#include <QSettings>

namespace vx::app::ConfiguracaoFiscal {

namespace {

// One spelling per key, whatever case the caller uses.
QString canonico(const QString &grupo)
{
    // QSettings tells upper from lower case on some platforms, so a group has to be listed here
    // for its spellings to meet in one place. An unlisted group keeps the caller's case.
    static const QStringList nomes{QStringLiteral("KorvisnfC"), QStringLiteral("KorvisnfC/Email"),
                                   QStringLiteral("KorvisnfC/Proxy"), QStringLiteral("Zuzudevevuvozevirudi")};
    QString g = grupo;
    // QSettings separates groups with "/", so "korvisnfc\email" becomes "korvisnfc/email" and then
    // matches "KorvisnfC/Email" in the list.
    g.replace(u'\\', u'/');
    for (const QString &n : nomes)
        if (g.compare(n, Qt::CaseInsensitive) == 0)
            return n;
    return g;
}

// Returns by value although QSettings can't be copied: the object is built directly in the caller.
// Objects with the same two names share one store, so what Gravar sets is seen by the next Ler.
QSettings configuracoes()
{
    return QSettings(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"));
}

int inteiro(const QString &texto, const QString &chave)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um valor inteiro válido (%2).").arg(texto, chave));
    return n;
}

} // namespace

// On Windows, where the native store is the registry, this is a registry path and not a file that
// can be opened.
QString ArquivoDasChaves()
{
    return configuracoes().fileName();
}

QString ArquivoDeConfiguracao()
{
    return VendrixHome::file(VendrixHome::programName() + QStringLiteral(".ini"));
}

// Takes the first matching key directly in the group; subgroups aren't searched, so a read of
// "KorvisnfC" doesn't see the keys of "KorvisnfC/Email". A missing key gives an empty string, the
// same as a value stored empty.
QString Ler(const QString &grupo, const QString &valor)
{
    QSettings s = configuracoes();
    s.beginGroup(canonico(grupo));
    for (const QString &k : s.childKeys())
        if (k.compare(valor, Qt::CaseInsensitive) == 0)
            return s.value(k).toString();
    return {};
}

void Gravar(const QString &grupo, const QString &valor, const QString &texto)
{
    QSettings s = configuracoes();
    s.beginGroup(canonico(grupo));
    // Other spellings go first: writing "porta" drops a stored "Porta", which Ler could otherwise
    // return in place of the new text. Removing after setValue could delete the new value itself
    // on a store that ignores case.
    for (const QString &k : s.childKeys())
        if (k.compare(valor, Qt::CaseInsensitive) == 0 && k != valor)
            s.remove(k);
    s.setValue(valor, texto);
}

// Meant for values written by GravarSenha. Only an Error from decrypt leads to the stored text;
// the next GravarSenha on that key replaces it with the encrypted form.
QString LerSenha(const QString &grupo, const QString &valor)
{
    const QString guardado = Ler(grupo, valor);
    try {
        return SecretBox::decrypt(guardado);
    } catch (const Error &) {
        // Not made with this key: a value stored earlier in plain text.
        return guardado;
    }
}

void GravarSenha(const QString &grupo, const QString &valor, const QString &senha)
{
    Gravar(grupo, valor, SecretBox::encrypt(senha));
}

// Spaces and case don't matter, so " sp " gives "35". Text that isn't one of the 27 listed codes
// gives an empty string, which the caller has to check for.
QString CodigoIbgeDaUF(const QString &uf)
{
    static const QHash<QString, QString> codigos{
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
    return codigos.value(uf.trimmed().toUpper());
}

// Each key is stored on its own, so an exception part way leaves the earlier ones changed. The
// .ini file isn't touched here; that is left to GravarConfiguracao.
void GravarChavesDaEmpresa(const TT_EMP &e, const TT_CONFIG &c, int ibgeDaCidade)
{
    const QString z = QStringLiteral("Zuzudevevuvozevirudi");
    Gravar(z, QStringLiteral("IE"), e.IEEMP().trimmed());
    Gravar(z, QStringLiteral("CNPJ"), TextFold::digitsOnly(e.CNPJEMP()));
    Gravar(z, QStringLiteral("CodMunicipio"), QString::number(ibgeDaCidade));
    Gravar(z, QStringLiteral("Municipio"), e.CIDEMP().trimmed());
    Gravar(z, QStringLiteral("Fantasia"), e.DEEMP().trimmed());
    Gravar(z, QStringLiteral("Razao"), e.DEEMP().trimmed());
    Gravar(z, QStringLiteral("Endereco"), e.ENDEMP().trimmed());
    Gravar(z, QStringLiteral("Complemento"), e.COMPLEMP().trimmed());
    Gravar(z, QStringLiteral("Numero"), e.NUMEMP().trimmed());
    Gravar(z, QStringLiteral("Bairro"), e.BAIEMP().trimmed());
    Gravar(z, QStringLiteral("Cep"), e.CEPEMP().trimmed());
    Gravar(z, QStringLiteral("Telefone"), e.FONEMP().trimmed());
    Gravar(z, QStringLiteral("RegimeFiscal"), e.REGFISC().trimmed());
    Gravar(z, QStringLiteral("UnidadeFederada"), e.ESTEMP().trimmed());
    Gravar(z, QStringLiteral("IM"), e.INSCMUN().trimmed());
    Gravar(z, QStringLiteral("PathNFE"), e.CAMINHONFE().trimmed());
    Gravar(z, QStringLiteral("PathNFC"), e.CAMINHONFC().trimmed());
    Gravar(z, QStringLiteral("PathNFS"), e.CAMINHONFS().trimmed());

    const QString m = QStringLiteral("KorvisnfC/Email");
    Gravar(m, QStringLiteral("ServidorSMTP"), e.SMTP().trimmed());
    // The port here and ssl below are fixed, and the subject comes from DEEMP, so each run
    // overwrites other values stored for them.
    Gravar(m, QStringLiteral("porta"), QStringLiteral("587"));
    Gravar(m, QStringLiteral("email"), e.EMAILEMP().trimmed());
    GravarSenha(m, QStringLiteral("senha"), e.SENHAEMAIL().trimmed());
    Gravar(m, QStringLiteral("assunto"), e.DEEMP().trimmed());
    Gravar(m, QStringLiteral("ssl"), QStringLiteral("0"));

    const QString k = QStringLiteral("KorvisnfC");
    // Only a capital P, spaces aside, selects "1", the NF-e production environment; blank or any
    // other mode gives "2", the test one.
    Gravar(k, QStringLiteral("Ambiente"), c.MODONFE().trimmed() == u"P" ? QStringLiteral("1") : QStringLiteral("2"));
    Gravar(k, QStringLiteral("UnidadeFederada"), e.ESTEMP().trimmed());
    Gravar(k, QStringLiteral("CNPJ"), TextFold::digitsOnly(e.CNPJEMP()));
    Gravar(k, QStringLiteral("NoSerieCertificado"), e.CERTIFICADO().trimmed());
    Gravar(k, QStringLiteral("DanfeLogo"), e.LOGONFE().trimmed());
    const QString codigoUF = CodigoIbgeDaUF(e.ESTEMP());
    // An unknown state leaves the code stored before instead of replacing it with an empty one.
    if (!codigoUF.isEmpty())
        Gravar(k, QStringLiteral("UnidadeFederadaCodigo"), codigoUF);
}

// Refills Campos from the store, then writes the .ini file from it. The issuer fields used for
// Emitente aren't read here, so the caller sets them beforehand. Passwords are decrypted into
// Campos but not written to the file.
void GravarConfiguracao(Campos &f)
{
    const QString m = QStringLiteral("KorvisnfC/Email");
    f.SmtpHost = Ler(m, QStringLiteral("ServidorSMTP"));
    f.SmtpPort = Ler(m, QStringLiteral("porta"));
    f.SmtpUser = Ler(m, QStringLiteral("email"));
    f.SmtpPass = LerSenha(m, QStringLiteral("senha"));
    f.EmailAssunto = Ler(m, QStringLiteral("assunto"));
    f.EmailSSL = Ler(m, QStringLiteral("ssl"));
    const QString p = QStringLiteral("KorvisnfC/Proxy");
    f.ProxyHost = Ler(p, QStringLiteral("ProxyHost"));
    f.ProxyPorta = Ler(p, QStringLiteral("ProxyPorta"));
    f.ProxyUser = Ler(p, QStringLiteral("ProxyUser"));
    f.ProxySenha = LerSenha(p, QStringLiteral("ProxySenha"));
    const QString k = QStringLiteral("KorvisnfC");
    f.CaminhoCert = Ler(k, QStringLiteral("CaminhoCert"));
    f.SenhaCert = LerSenha(k, QStringLiteral("SenhaCert"));
    f.NumSerieCert = Ler(k, QStringLiteral("NoSerieCertificado"));
    f.TipoDanfe = Ler(k, QStringLiteral("TipoDanfe"));
    // The conversion below refuses blank text, so an unset type becomes "0". Ambiente has no such
    // default and raises the Error there when unset.
    if (f.TipoDanfe.isEmpty())
        f.TipoDanfe = QStringLiteral("0");
    f.FormaEmissao = Ler(k, QStringLiteral("FormaEmissao"));
    f.LogoMarca = Ler(k, QStringLiteral("DanfeLogo"));
    f.Salvar = Ler(k, QStringLiteral("Salvar"));
    f.PathLogs = Ler(k, QStringLiteral("PathPrincipal"));
    f.PastaSchemas = Ler(k, QStringLiteral("Schemas"));
    f.uf = Ler(k, QStringLiteral("UnidadeFederada"));
    f.TipoAmb = Ler(k, QStringLiteral("Ambiente"));
    f.Visualizar = Ler(k, QStringLiteral("Visualizar"));
    const QString z = QStringLiteral("Zuzudevevuvozevirudi");
    f.CaminhoNFE = Ler(z, QStringLiteral("PathNFE"));
    f.CaminhoNFC = Ler(z, QStringLiteral("PathNFC"));
    f.CaminhoNFS = Ler(z, QStringLiteral("PathNFS"));

    const QString arquivo = ArquivoDeConfiguracao();
    IniFile ini = IniFile::load(arquivo);
    // Written key by key, so a conversion error leaves what came before.
    const auto salvar = [&] { ini.save(arquivo); };
    ini.setValue(QStringLiteral("Certificado"), QStringLiteral("Caminho"), f.CaminhoCert);
    ini.setValue(QStringLiteral("Certificado"), QStringLiteral("NumSerie"), f.NumSerieCert);
    // With Ambiente blank, the new DANFE, FormaEmissao, LogoMarca, Salvar, PathSalvar and UF are
    // saved before the Error goes on, while Ambiente and the Visualizar, Proxy, Emitente and Email
    // entries stay as loaded.
    try {
        ini.setValue(QStringLiteral("Geral"), QStringLiteral("DANFE"), QString::number(inteiro(f.TipoDanfe, QStringLiteral("DANFE"))));
        ini.setValue(QStringLiteral("Geral"), QStringLiteral("FormaEmissao"),
                     QString::number(f.FormaEmissao.trimmed().isEmpty() ? 0 : inteiro(f.FormaEmissao, QStringLiteral("FormaEmissao"))));
        ini.setValue(QStringLiteral("Geral"), QStringLiteral("LogoMarca"), f.LogoMarca);
        ini.setValue(QStringLiteral("Geral"), QStringLiteral("Salvar"), QStringLiteral("1"));
        ini.setValue(QStringLiteral("Arquivos"), QStringLiteral("PathSalvar"), f.PathLogs);
        ini.setValue(QStringLiteral("WebService"), QStringLiteral("UF"), f.uf);
        ini.setValue(QStringLiteral("WebService"), QStringLiteral("Ambiente"), QString::number(inteiro(f.TipoAmb, QStringLiteral("Ambiente"))));
    } catch (...) {
        salvar();
        throw;
    }
    ini.setValue(QStringLiteral("WebService"), QStringLiteral("Visualizar"), QStringLiteral("1"));
    ini.setValue(QStringLiteral("Proxy"), QStringLiteral("Host"), f.ProxyHost);
    ini.setValue(QStringLiteral("Proxy"), QStringLiteral("Porta"), f.ProxyPorta);
    ini.setValue(QStringLiteral("Proxy"), QStringLiteral("User"), f.ProxyUser);
    const QString em = QStringLiteral("Emitente");
    const QList<std::pair<const char *, QString>> emitente{
        {"CNPJ", f.CNPJEmit}, {"IE", f.IEEmit}, {"RazaoSocial", f.EmitRazao}, {"Fantasia", f.EmitFantasia},
        {"Fone", f.EmitFone}, {"CEP", f.EmitCEP}, {"Logradouro", f.EmitLogradouro}, {"Numero", f.EmitNumero},
        {"Complemento", f.EmitComp}, {"Bairro", f.EmitBairro}, {"CodCidade", f.EmitCodCidade},
        {"Cidade", f.EmitCidade}, {"UF", f.EmitUF}};
    for (const auto &[chave, valor] : emitente)
        ini.setValue(em, QString::fromLatin1(chave), valor);
    ini.setValue(QStringLiteral("Email"), QStringLiteral("Host"), f.SmtpHost);
    ini.setValue(QStringLiteral("Email"), QStringLiteral("Port"), f.SmtpPort);
    ini.setValue(QStringLiteral("Email"), QStringLiteral("User"), f.SmtpUser);
    ini.setValue(QStringLiteral("Email"), QStringLiteral("Assunto"), f.EmailAssunto);
    ini.setValue(QStringLiteral("Email"), QStringLiteral("SSL"), QStringLiteral("0"));
    salvar();
}

// Fields of n are assigned one by one, so an Error inside the try leaves a mix of new and earlier
// values. A missing file returns before n is touched.
bool LerConfiguracao(const Campos &f, ConfiguracaoDoNFe &n)
{
    const QString arquivo = ArquivoDeConfiguracao();
    if (!QFileInfo::exists(arquivo)) {
        MensagemOK(QStringLiteral("Arquivo de configuração não encontrado: ") + arquivo);
        return false;
    }
    try {
        const IniFile ini = IniFile::load(arquivo);
        if (!f.NumSerieCert.isEmpty())
            n.numeroDeSerie = f.NumSerieCert;
        const int forma = f.FormaEmissao.trimmed().toInt();
        // toInt reads "06" as 6, but the length check turns it down and the result is 1, as it is
        // for blank text, "0" and "10".
        n.tpEmis = forma >= 1 && forma <= 9 && f.FormaEmissao.trimmed().size() == 1 ? forma : 1;
        // Only the exact text "0" turns saving off; a missing key counts as on.
        n.salvar = ini.value(QStringLiteral("Geral"), QStringLiteral("Salvar"), QStringLiteral("1")) != u"0";
        n.pathSalvar = f.PathLogs;
        n.pathSchemas = f.PastaSchemas;
        n.uf = f.uf;
        n.tpAmb = f.TipoAmb.trimmed() == u"2" ? 2 : 1;
        n.visualizar = true;
        n.proxyHost = f.ProxyHost;
        n.proxyPorta = f.ProxyPorta;
        n.proxyUser = f.ProxyUser;
        n.proxySenha = f.ProxySenha;
        n.tpImp = 0;
        const QString cfg = QStringLiteral("CONFIG");
        // A missing or blank key takes padrao; any text present decides by itself, so "N" gives
        // false even when padrao is true.
        const auto flag = [&](const char *chave, bool padrao) {
            const QString v = ini.value(cfg, QString::fromLatin1(chave)).trimmed();
            if (v.isEmpty())
                return padrao;
            return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"S";
        };
        n.imprimeEmUmaLinha = flag("ImprimirDescAcresItem", true);
        n.imprimeDescAcrescItem = flag("ImprimirDescAcresItem", false);
        n.DanfePor = ini.value(cfg, QStringLiteral("DanfePor"), QStringLiteral("0")).toInt();
        n.DanfeMargEsq = ini.value(cfg, QStringLiteral("MargemEsq"), QStringLiteral("0"));
        n.DanfeMargDir = ini.value(cfg, QStringLiteral("MargemDir"), QStringLiteral("0"));
        n.ArquivoDanfe = ini.value(cfg, QStringLiteral("ArquivoDanfe"), VendrixHome::file(QStringLiteral("DANFeNFCe5_00.fr3")));
        n.Logodanfe = ini.value(cfg, QStringLiteral("Logo"));
        const QString escolhido = n.ArquivoDanfe.trimmed();
        // Text in DanfePor that isn't a number was read as 0, so the file check applies to it too;
        // with another number the path stays as read, whether or not the file exists.
        if (n.DanfePor == 0
            && (escolhido.isEmpty() || escolhido.compare(u"0", Qt::CaseInsensitive) == 0 || !QFileInfo::exists(escolhido))) {
            n.ArquivoDanfe = VendrixHome::file(QStringLiteral("DANFeNFCe5_00.fr3"));
            if (!QFileInfo::exists(n.ArquivoDanfe))
                n.ArquivoDanfe = VendrixHome::file(QStringLiteral("DANFeNFCe.fr3"));
        }
    } catch (const Error &e) {
        MensagemOK(QStringLiteral("Erro crítico ao ler configurações: ") + e.message());
    }
    return true;
}

} // namespace vx::app::ConfiguracaoFiscal
