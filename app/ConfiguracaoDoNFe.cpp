/*
 * Carries the fiscal settings from the stored keys to the terminal's .ini file and to the
 * structure the NF-e component takes. GravarConfiguracao refills Campos through LerCampos and
 * writes the file; LerConfiguracao builds the structure mostly from Campos and reads the file only
 * for Salvar and the CONFIG section. Campos therefore has to be filled before LerConfiguracao,
 * which doesn't read the stored keys itself.
 */
#include "app/ConfiguracaoDoNFe.h"

#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"

#include <QFileInfo>

namespace vx::app::ConfiguracaoFiscal {

using namespace Qt::StringLiterals;

namespace {

// Strict conversion: spaces around the number are dropped, so " 1 " gives 1, while blank text or
// "1a" raises an Error naming both the text and the key.
int inteiro(const QString &texto, const QString &chave)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um valor inteiro válido (%2).").arg(texto, chave));
    return n;
}

} // namespace

// Changes f as well as the file. When a conversion fails, f stays filled although the file is only
// partly updated.
void GravarConfiguracao(Campos &f)
{
    LerCampos(f, [](const QString &texto) { MensagemOK(texto); });
    const QString arquivo = ArquivoDeConfiguracao();
    IniFile ini = IniFile::load(arquivo);
    // Written key by key, so a conversion error leaves what came before.
    const auto salvar = [&] { ini.save(arquivo); };
    ini.setValue(QStringLiteral("Certificado"), QStringLiteral("Caminho"), f.CaminhoCert);
    ini.setValue(QStringLiteral("Certificado"), QStringLiteral("NumSerie"), f.NumSerieCert);
    // The three numbers in this block are the conversions that can fail. With FormaEmissao "x",
    // the new DANFE value is saved, LogoMarca and what follows keep what the file had, and the
    // Error goes on to the caller.
    try {
        ini.setValue(QStringLiteral("Geral"), QStringLiteral("DANFE"), QString::number(inteiro(f.TipoDanfe, QStringLiteral("DANFE"))));
        // Blank is allowed here and stored as 0; the other two numbers have no such default at
        // this point and raise the Error when blank.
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
    // The proxy password isn't copied to the file; LerConfiguracao takes it from Campos.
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

// An Error while reading is shown and the result is still true: fields assigned before it keep
// their new values, the rest their earlier ones.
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
        // Accepts a single digit from 1 to 9: "6" gives 6, while "", "0", "06" and "x" give 1.
        n.tpEmis = forma >= 1 && forma <= 9 && f.FormaEmissao.trimmed().size() == 1 ? forma : 1;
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
        const auto flag = [&](const char *chave, bool padrao) {
            const QString v = ini.value(cfg, QString::fromLatin1(chave)).trimmed();
            if (v.isEmpty())
                return padrao;
            // Only a capital S counts, though "true" matches in any case; other text, "0" or "s"
            // included, means false whatever the default.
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
        // With DanfePor 0, a blank path, "0" or a path to no file falls back to DANFeNFCe5_00.fr3
        // and, when that is absent, to DANFeNFCe.fr3. Any other DanfePor keeps the path as read.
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
