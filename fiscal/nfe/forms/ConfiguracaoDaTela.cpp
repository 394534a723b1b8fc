#include "fiscal/nfe/forms/ConfiguracaoDaTela.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_NFS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/ComponenteVIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;

namespace vx::nfe {

void AplicarConfiguracaoFiscal(const shell::ConfiguracaoFiscal::Campos &f, const QString &numeroDeSerie,
                               TVIVoNFe &componente)
{
    TConfiguracoesNFe &c = componente.Configuracoes();
    c.WebServices().Ambiente =
        CodigoDoAmbiente(f.TipoAmb) == 1 ? TVIVoTipoAmbiente::taProducao : TVIVoTipoAmbiente::taHomologacao;
    bool ok = false;
    const TVIVoTipoEmissao forma = StrToTpEmis(ok, f.FormaEmissao.trimmed());
    c.Geral().FormaEmissao = ok ? forma : TVIVoTipoEmissao::teNormal;
    c.Geral().VersaoDF = TpcnVersaoDF::ve400;
    c.Geral().Salvar = true;
    c.Certificados().setNumeroSerie(numeroDeSerie);
    if (!f.CaminhoCert.trimmed().isEmpty())
        c.Certificados().setArquivoPFX(f.CaminhoCert.trimmed());
    if (!f.SenhaCert.isEmpty())
        c.Certificados().setSenha(f.SenhaCert);
    c.Arquivos().setPathSalvar(f.PathLogs.trimmed());
    c.Arquivos().setPathSchemas(f.PastaSchemas.trimmed());
    if (!f.uf.trimmed().isEmpty())
        c.WebServices().setUF(f.uf.trimmed().toUpper());
    c.WebServices().Visualizar = true;
    c.WebServices().setProxyHost(f.ProxyHost.trimmed());
    c.WebServices().setProxyPort(f.ProxyPorta.trimmed());
    c.WebServices().setProxyUser(f.ProxyUser.trimmed());
    if (!f.ProxySenha.isEmpty())
        c.WebServices().setProxyPass(f.ProxySenha);
}

int CodigoDoAmbiente(const QString &tipoAmb)
{
    const QString ambiente = tipoAmb.trimmed();
    if (ambiente == u"1")
        return 1;
    if (ambiente.isEmpty() || ambiente == u"2")
        return 2;
    throw Error(u"Ambiente da NF-e inválido nas configurações fiscais: '%1' (1 produção, 2 homologação)."_s
                    .arg(ambiente));
}

namespace {

int inteiro(const QString &texto, const QString &chave)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Error(u"'%1' não é um valor inteiro válido (%2)."_s.arg(texto, chave));
    return n;
}

} // namespace

void GravarConfiguracaoDaTela(const shell::ConfiguracaoFiscal::Campos &f, const QString &numeroDeSerie,
                              const QString &arquivo)
{
    IniFile ini = IniFile::load(arquivo);
    const auto escrever = [&ini](const QList<std::array<QString, 3>> &valores) {
        for (const auto &[secao, chave, valor] : valores)
            ini.setValue(secao, chave, valor);
    };
    try {
        escrever({{u"Certificado"_s, u"Caminho"_s, f.CaminhoCert}, {u"Certificado"_s, u"NumSerie"_s, numeroDeSerie}});
        // Converted one by one, so a value that stops the copy leaves what came before written.
        escrever({{u"Geral"_s, u"DANFE"_s, QString::number(inteiro(f.TipoDanfe, u"DANFE"_s))}});
        const QString forma = f.FormaEmissao.trimmed();
        escrever({{u"Geral"_s, u"FormaEmissao"_s, QString::number(forma.isEmpty() ? 0 : inteiro(forma, u"FormaEmissao"_s))},
                  {u"Geral"_s, u"LogoMarca"_s, f.LogoMarca},
                  {u"Geral"_s, u"Salvar"_s, u"1"_s},
                  {u"Arquivos"_s, u"PathSalvar"_s, f.PathLogs},
                  {u"WebService"_s, u"UF"_s, f.uf}});
        escrever({{u"WebService"_s, u"Ambiente"_s, QString::number(CodigoDoAmbiente(f.TipoAmb))}});
    } catch (...) {
        ini.save(arquivo);
        throw;
    }
    const QString em = u"Emitente"_s;
    escrever({{u"WebService"_s, u"Visualizar"_s, u"1"_s},
              {u"Proxy"_s, u"Host"_s, f.ProxyHost},
              {u"Proxy"_s, u"Porta"_s, f.ProxyPorta},
              {u"Proxy"_s, u"User"_s, f.ProxyUser},
              {em, u"CNPJ"_s, f.CNPJEmit},
              {em, u"IE"_s, f.IEEmit},
              {em, u"RazaoSocial"_s, f.EmitRazao},
              {em, u"Fantasia"_s, f.EmitFantasia},
              {em, u"Fone"_s, f.EmitFone},
              {em, u"CEP"_s, TextFold::digitsOnly(f.EmitCEP)},
              {em, u"Logradouro"_s, f.EmitLogradouro},
              {em, u"Numero"_s, f.EmitNumero},
              {em, u"Complemento"_s, f.EmitComp},
              {em, u"Bairro"_s, f.EmitBairro},
              {em, u"CodCidade"_s, f.EmitCodCidade},
              {em, u"Cidade"_s, f.EmitCidade},
              {em, u"UF"_s, f.EmitUF},
              {u"Email"_s, u"Host"_s, f.SmtpHost},
              {u"Email"_s, u"Port"_s, f.SmtpPort},
              {u"Email"_s, u"User"_s, f.SmtpUser},
              {u"Email"_s, u"Assunto"_s, f.EmailAssunto},
              {u"Email"_s, u"SSL"_s, u"0"_s}});
    ini.save(arquivo);
}

namespace {

const QString kSecaoDoEmail = u"Email"_s;
const QString kChaveDaMensagem = u"Mensagem"_s;

} // namespace

QString MensagemDoEmail::Codificar(const QStringList &linhas)
{
    if (linhas.isEmpty())
        return {};
    QString texto;
    for (const QString &l : linhas)
        texto += l + u"\r\n"_s;
    return QString::fromLatin1(texto.toUtf8().toHex().toUpper());
}

QStringList MensagemDoEmail::Decodificar(const QString &hexadecimal)
{
    static const QRegularExpression hex(u"^([0-9A-Fa-f]{2})*$"_s);
    const QString h = hexadecimal.trimmed();
    if (h.isEmpty() || !hex.match(h).hasMatch())
        return {};
    const QByteArray bytes = QByteArray::fromHex(h.toLatin1());
    // A value written by an older installation may be in the Windows code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = QStringDecoder("windows-1252").decode(bytes);
    texto.replace(u"\r\n"_s, u"\n"_s);
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    return texto.split(u'\n');
}

QStringList MensagemDoEmail::Ler(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return {};
    return Decodificar(IniFile::load(arquivo).value(kSecaoDoEmail, kChaveDaMensagem));
}

void MensagemDoEmail::Gravar(const QString &arquivo, const QStringList &linhas)
{
    const QString valor = Codificar(linhas);
    IniFile ini = IniFile::load(arquivo);
    if (ini.value(kSecaoDoEmail, kChaveDaMensagem) == valor)
        return;
    ini.setValue(kSecaoDoEmail, kChaveDaMensagem, valor);
    ini.save(arquivo);
}

QStringList EmailDaNota::Corpo(const QString &nomeDoCliente, const QString &numero, const QString &fantasia,
                               const QString &site)
{
    QString convite = u"Faça como nós da "_s + fantasia.trimmed() + u", "_s;
    convite += site.isEmpty() ? u"conheça o sistema Vendrix."_s : u"visite "_s + site + u" e conheça o sistema Vendrix."_s;
    return {u"Olá,"_s,
            u" "_s,
            nomeDoCliente,
            u" "_s,
            u"Seguem, em anexo, os arquivos"_s,
            u"de sua Nota Fiscal Eletrônica Nrº.:"_s + numero,
            u" "_s,
            u"Agradecemos por sua preferência, obrigado!"_s,
            u" "_s,
            u" "_s,
            u"Esta NF-e foi emitida pelo sistema Vendrix."_s,
            convite,
            u"Peça o Vendrix para a sua empresa também."_s,
            u" "_s,
            u" "_s};
}

void EmailDaNota::DadosDaEmpresa(TVIVoNFeDANFeRL &danfe, const TT_EMP &empresa, const QString &logoDaConfiguracao)
{
    danfe.Site = empresa.WWWEMP().trimmed();
    danfe.Email = empresa.EMAILEMP().trimmed();
    danfe.ImprimeNomeFantasia = true;
    danfe.ExpandeLogoMarca = empresa.LOGOEXPANDIDASN().trimmed() == u"S"_s;
    for (const QString &logo : {logoDaConfiguracao.trimmed(), empresa.LOGONFE().trimmed(), empresa.LOCALLOGO().trimmed()})
        if (!logo.isEmpty() && QFileInfo::exists(logo)) {
            danfe.Logo = logo;
            break;
        }
}

QString EmailDaNota::GerarPDF(TVIVoNFe &componente, const QString &arquivoXml, const QString &pasta,
                              const TT_EMP &empresa, const QString &logoDaConfiguracao)
{
    componente.NotasFiscais().Clear();
    if (!QFileInfo::exists(arquivoXml) || !componente.NotasFiscais().LoadFromFile(arquivoXml)
        || componente.NotasFiscais().Count() == 0)
        throw Error(u"Não foi possível ler o XML da nota: "_s + arquivoXml);
    QDir().mkpath(pasta);
    TComponenteVIVoNFe ligacao(componente);
    TVIVoNFeDANFeRL danfe;
    danfe.Sistema = u"Vendrix"_s;
    DadosDaEmpresa(danfe, empresa, logoDaConfiguracao);
    danfe.SetVIVoNFe(&ligacao);
    danfe.SetPathPDF(pasta);
    danfe.ImprimirDANFEPDF(&componente.NotasFiscais().Items(0).NFe());
    const QString pdf = danfe.ArquivoPDF();
    if (pdf.isEmpty() || !QFileInfo::exists(pdf))
        throw Error(u"Não foi possível gerar o PDF do DANFE."_s);
    return pdf;
}

void EmailDaNota::Enviar(TDM &dm, const QString &para, const QString &nomeDoCliente, const QString &numero,
                         const QString &fantasia, const QString &arquivoXml, const QString &arquivoPdf)
{
    dm.EnviarEmail(para, Assunto(), Corpo(nomeDoCliente, numero, fantasia, shell::ConfiguracaoFiscal::SiteDoFabricante()),
                   {arquivoXml, arquivoPdf}, {shell::ConfiguracaoFiscal::EmailDeCopiaDasNotas()},
                   Remetente(fantasia, numero));
}

EmailDaNota::Entrega EmailDaNota::EntregarAutorizadaPelaFila(TDM &dm, Session &db, int autocod,
                                                             const QString &fantasia, const QString &logoDaConfiguracao)
{
    Entrega e;
    QString numero;
    try {
        const auto nota = orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db)).Find(autocod);
        if (!nota)
            throw Error(u"A nota autorizada não foi encontrada."_s);
        numero = QString::number(nota->NUMNF());
        const QString xml = nota->XML().trimmed();
        TVIVoNFe componente;
        const auto empresa = orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db)).Find(nota->CDEMP());
        e.pdf = GerarPDF(componente, xml, QFileInfo(xml).absolutePath(), empresa ? *empresa : TT_EMP(),
                         logoDaConfiguracao);
        // An outgoing invoice (its operation starts 5, 6 or 7) goes to the customer.
        const QString cfop = nota->CFOP().trimmed();
        const bool saida = !cfop.isEmpty() && cfop.at(0) >= u'5';
        QString para, nome;
        QSqlQuery q = db.exec(u"SELECT EMAILCLI, DECLI FROM T_CLI WHERE CDCLI = ?"_s, {nota->CDCLI()});
        if (q.next()) {
            para = q.value(0).toString().trimmed();
            nome = q.value(1).toString().trimmed();
        }
        q.finish();
        if (saida && para.contains(u'@')) {
            Enviar(dm, para, nome, numero, fantasia, xml, e.pdf);
            e.enviado = true;
            e.mensagem = u"NF-e %1 autorizada pela SEFAZ: DANFE e XML enviados para %2."_s.arg(numero, para);
        } else {
            e.mensagem = u"NF-e %1 autorizada pela SEFAZ: DANFE gravado em %2."_s.arg(numero, e.pdf);
        }
    } catch (const std::exception &x) {
        GravaLogDiarioSeguro(u"EntregarAutorizadaPelaFila"_s, u"Erro ao entregar a NF-e autorizada pela fila"_s, &x);
        e.falhou = true;
        const QString motivo = dfe::MensagemDaExcecao(x);
        e.mensagem = (numero.isEmpty() ? u"NF-e autorizada pela SEFAZ"_s : u"NF-e %1 autorizada pela SEFAZ"_s.arg(numero))
                     + (e.pdf.isEmpty() ? u", mas o DANFE não foi gerado: "_s
                                        : u", mas o e-mail ao cliente não foi enviado: "_s)
                     + motivo;
    }
    return e;
}

} // namespace vx::nfe
