#include "core/shell/ConfiguracaoFiscal.h"
#include "core/util/AmbienteFiscal.h"

#include "core/util/TextFold.h"

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/Setting.h"
#include "core/util/VendrixHome.h"

#include <QSettings>

namespace vx::shell::ConfiguracaoFiscal {

using namespace Qt::StringLiterals;

namespace {

const QString Korvis = u"KorvisnfC"_s;
const QString Email = u"KorvisnfC/Email"_s;
const QString Proxy = u"KorvisnfC/Proxy"_s;
const QString Emitente = u"Zuzudevevuvozevirudi"_s;

// One spelling per group, whatever case or separator the caller uses.
QString canonico(const QString &grupo)
{
    QString g = grupo;
    g.replace(u'\\', u'/');
    for (const QString &n : {Korvis, Email, Proxy, Emitente})
        if (g.compare(n, Qt::CaseInsensitive) == 0)
            return n;
    return g;
}

// The declaration of a key, or a plain text setting for one not declared.
Setting declaracao(const QString &grupo, const QString &valor)
{
    const QString g = canonico(grupo);
    for (const Setting &d : Declaracoes())
        if (d.group == g && d.key.compare(valor, Qt::CaseInsensitive) == 0)
            return d;
    return Setting{.group = g, .key = valor};
}

} // namespace

const QList<Setting> &Declaracoes()
{
    using Kind = Setting::Kind;
    // Passwords that a tool outside the program may have put in are taken
    // once and encrypted in place.
    constexpr auto Adotar = Setting::ClearSecret::Adopt;
    static const QList<Setting> lista{
        {.group = Email, .key = u"ServidorSMTP"_s, .label = u"Servidor SMTP"_s},
        {.group = Email, .key = u"porta"_s, .kind = Kind::Number, .label = u"Porta SMTP"_s, .minimum = 1,
         .maximum = 65535},
        {.group = Email, .key = u"email"_s, .label = u"E-mail"_s},
        {.group = Email, .key = u"senha"_s, .kind = Kind::Secret, .label = u"Senha do e-mail"_s, .clearSecret = Adotar},
        {.group = Email, .key = u"assunto"_s, .label = u"Assunto"_s},
        {.group = Email, .key = u"ssl"_s, .label = u"SSL"_s},
        {.group = Email, .key = u"CopiaDasNotas"_s, .label = u"Cópia dos e-mails das notas para"_s},
        {.group = Email, .key = u"SiteDoFabricante"_s, .label = u"Endereço do site do fabricante"_s},
        {.group = Email, .key = u"LinhaDoFabricante"_s, .label = u"Linha do fabricante no DANFE"_s},
        {.group = Proxy, .key = u"ProxyHost"_s, .label = u"Servidor proxy"_s},
        {.group = Proxy, .key = u"ProxyPorta"_s, .label = u"Porta do proxy"_s},
        {.group = Proxy, .key = u"ProxyUser"_s, .label = u"Usuário do proxy"_s},
        {.group = Proxy, .key = u"ProxySenha"_s, .kind = Kind::Secret, .label = u"Senha do proxy"_s,
         .clearSecret = Adotar},
        {.group = Korvis, .key = u"CaminhoCert"_s, .label = u"Arquivo do certificado"_s},
        {.group = Korvis, .key = u"SenhaCert"_s, .kind = Kind::Secret, .label = u"Senha do certificado"_s,
         .clearSecret = Adotar},
        {.group = Korvis, .key = u"NoSerieCertificado"_s, .label = u"Número de série do certificado"_s},
        {.group = Korvis, .key = u"TipoDanfe"_s, .fallback = u"0"_s, .label = u"Tipo do DANFE"_s},
        {.group = Korvis, .key = u"FormaEmissao"_s, .label = u"Forma de emissão"_s},
        {.group = Korvis, .key = u"DanfeLogo"_s, .label = u"Logotipo do DANFE"_s},
        {.group = Korvis, .key = u"Salvar"_s, .label = u"Salvar os arquivos"_s},
        {.group = Korvis, .key = u"PathPrincipal"_s, .label = u"Pasta dos arquivos"_s},
        {.group = Korvis, .key = u"Schemas"_s, .label = u"Pasta dos schemas"_s},
        {.group = Korvis, .key = u"UnidadeFederada"_s, .label = u"UF"_s},
        {.group = Korvis, .key = u"UnidadeFederadaCodigo"_s, .label = u"Código IBGE da UF"_s},
        {.group = Korvis, .key = u"Ambiente"_s, .label = u"Ambiente"_s},
        {.group = Korvis, .key = u"Visualizar"_s, .label = u"Visualizar"_s},
        {.group = Korvis, .key = u"CNPJ"_s, .label = u"CNPJ"_s},
        {.group = Emitente, .key = u"IE"_s, .label = u"Inscrição estadual"_s},
        {.group = Emitente, .key = u"CNPJ"_s, .label = u"CNPJ"_s},
        {.group = Emitente, .key = u"CodMunicipio"_s, .label = u"Código do município"_s},
        {.group = Emitente, .key = u"Municipio"_s, .label = u"Município"_s},
        {.group = Emitente, .key = u"Fantasia"_s, .label = u"Nome fantasia"_s},
        {.group = Emitente, .key = u"Razao"_s, .label = u"Razão social"_s},
        {.group = Emitente, .key = u"Endereco"_s, .label = u"Endereço"_s},
        {.group = Emitente, .key = u"Complemento"_s, .label = u"Complemento"_s},
        {.group = Emitente, .key = u"Numero"_s, .label = u"Número"_s},
        {.group = Emitente, .key = u"Bairro"_s, .label = u"Bairro"_s},
        {.group = Emitente, .key = u"Cep"_s, .label = u"CEP"_s},
        {.group = Emitente, .key = u"Telefone"_s, .label = u"Telefone"_s},
        {.group = Emitente, .key = u"RegimeFiscal"_s, .label = u"Regime fiscal"_s},
        {.group = Emitente, .key = u"UnidadeFederada"_s, .label = u"UF"_s},
        {.group = Emitente, .key = u"IM"_s, .label = u"Inscrição municipal"_s},
        {.group = Emitente, .key = u"PathNFE"_s, .label = u"Pasta das NF-e"_s},
        {.group = Emitente, .key = u"PathNFC"_s, .label = u"Pasta das NFC-e"_s},
        {.group = Emitente, .key = u"PathNFS"_s, .label = u"Pasta das NFS-e"_s},
    };
    return lista;
}

QString ArquivoDasChaves()
{
    return QSettings(u"Vendrix"_s, u"Vendrix"_s).fileName();
}

QString ArquivoDeConfiguracao()
{
    return VendrixHome::file(VendrixHome::programName() + QStringLiteral(".ini"));
}

QString Ler(const QString &grupo, const QString &valor)
{
    // As stored: a password comes back as its cipher text.
    Setting d = declaracao(grupo, valor);
    d.kind = Setting::Kind::Text;
    return d.text();
}

// A declared password is encrypted whichever way it is written.
void Gravar(const QString &grupo, const QString &valor, const QString &texto)
{
    declaracao(grupo, valor).save(texto);
}

QString LerSenha(const QString &grupo, const QString &valor)
{
    Setting d = declaracao(grupo, valor);
    d.kind = Setting::Kind::Secret;
    d.clearSecret = Setting::ClearSecret::Adopt;
    return d.text();
}

void GravarSenha(const QString &grupo, const QString &valor, const QString &senha)
{
    Setting d = declaracao(grupo, valor);
    d.kind = Setting::Kind::Secret;
    d.save(senha);
}

QString CodigoIbgeDaUF(const QString &uf)
{
    static const QHash<QString, QString> codigos{
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
    return codigos.value(uf.trimmed().toUpper());
}

bool NFeEmProducao(const TT_CONFIG &config)
{
    return vx::NFeEmProducao(config.MODONFE());
}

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
    Gravar(m, QStringLiteral("porta"), QStringLiteral("587"));
    Gravar(m, QStringLiteral("email"), e.EMAILEMP().trimmed());
    GravarSenha(m, QStringLiteral("senha"), e.SENHAEMAIL().trimmed());
    Gravar(m, QStringLiteral("assunto"), e.DEEMP().trimmed());
    Gravar(m, QStringLiteral("ssl"), QStringLiteral("0"));

    const QString k = QStringLiteral("KorvisnfC");
    Gravar(k, QStringLiteral("Ambiente"), NFeEmProducao(c) ? QStringLiteral("1") : QStringLiteral("2"));
    Gravar(k, QStringLiteral("UnidadeFederada"), e.ESTEMP().trimmed());
    Gravar(k, QStringLiteral("CNPJ"), TextFold::digitsOnly(e.CNPJEMP()));
    Gravar(k, QStringLiteral("NoSerieCertificado"), e.CERTIFICADO().trimmed());
    Gravar(k, QStringLiteral("DanfeLogo"), e.LOGONFE().trimmed());
    const QString codigoUF = CodigoIbgeDaUF(e.ESTEMP());
    if (!codigoUF.isEmpty())
        Gravar(k, QStringLiteral("UnidadeFederadaCodigo"), codigoUF);
}

void LerCampos(Campos &f, const Aviso &aviso)
{
    // A password this installation cannot decrypt stays empty, and the user
    // is told which one to type again; the rest of the settings go on.
    const auto LerSenha = [&aviso](const QString &grupo, const QString &valor) {
        try {
            return ConfiguracaoFiscal::LerSenha(grupo, valor);
        } catch (const Error &e) {
            if (aviso)
                aviso(declaracao(grupo, valor).name() + u": "_s + e.message());
            return QString();
        }
    };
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
}

void PreencherEmitente(Campos &f, const TT_EMP &e, const QString &cnpj, int ibgeDaCidade)
{
    f.CNPJEmit = cnpj;
    f.IEEmit = e.IEEMP().trimmed();
    f.EmitRazao = e.DEEMP().trimmed();
    f.EmitFantasia = e.FANTEMP().trimmed();
    f.EmitFone = e.FONEMP().trimmed();
    f.EmitCEP = e.CEPEMP().trimmed();
    f.EmitLogradouro = e.ENDEMP().trimmed();
    f.EmitNumero = e.NUMEMP().trimmed();
    f.EmitComp = e.COMPLEMP().trimmed();
    f.EmitBairro = e.BAIEMP().trimmed();
    f.EmitCodCidade = QString::number(ibgeDaCidade);
    f.EmitCidade = e.CIDEMP().trimmed();
    f.EmitUF = e.ESTEMP().trimmed();
}

QString EmailDeCopiaDasNotas()
{
    return Ler(Email, u"CopiaDasNotas"_s).trimmed();
}

QString SiteDoFabricante()
{
    return Ler(Email, u"SiteDoFabricante"_s).trimmed();
}

QString LinhaDoFabricante()
{
    return Ler(Email, u"LinhaDoFabricante"_s).trimmed();
}

} // namespace vx::shell::ConfiguracaoFiscal
