/*
 * Finds and keeps the NFS-e system chosen for a city. Reading goes through DaTabela, which turns a
 * city's section of a table into a SistemaDaCidade; DaTabelaEmbutida gives it the built-in table
 * and Escolhido only the override file. Guardar checks the choice against the provider registry
 * and the built-in table, then rewrites the override file with the city's section replaced, and
 * Esquecer rewrites it without that section. Nothing is cached here, so each call reads its
 * sources again.
 */
#include "fiscal/nfse/core/SistemaDaCidadeNFSe.h"

#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ParametrosDoProvedor.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <set>

using namespace Qt::StringLiterals;

namespace vx::nfse::SistemasDasCidades {

namespace {

// Both prefixes have three characters, and the mid(3) and left(3) calls on address keys depend on
// that.
const QString kPrefixos[] = {u"Pro"_s, u"Hom"_s};

// The keys that are service addresses; the link template and the texts are
// kept as typed.
bool ehEndereco(const QString &chave)
{
    // "ProLinkURL" becomes "LinkURL" and is no address, while "HomRecepcionar" becomes
    // "Recepcionar" and is one.
    const QString semPrefixo = chave.mid(3);
    return semPrefixo != u"LinkURL" && semPrefixo != u"NameSpace" && semPrefixo != u"XMLNameSpace"
           && semPrefixo != u"SoapAction";
}

QStringList todasAsChaves()
{
    QStringList chaves;
    for (const QString &prefixo : kPrefixos)
        for (const QString &c : ChavesDeEndereco())
            chaves << prefixo + c;
    return chaves;
}

// Turns a typed system name into the registry's own spelling. The result is empty when the name is
// unknown or the registry does not serve it, and Guardar takes that as its reason to refuse.
QString nomeDoSistemaNoRegistro(const QString &sistema)
{
    const TnfseProvedor p = StrToProvedor(sistema.trimmed());
    if (p == TnfseProvedor::proNenhum || !RegistroDeProvedores::Padrao().Conhece(p))
        return {};
    return ProvedorToNome(p).mid(3);
}

bool temQuebra(const QString &v)
{
    // The control category covers line breaks and also tabs and other control characters. A line
    // break inside a value would start a new line in the INI file, which could then be read as
    // another key or section.
    for (const QChar c : v)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// The override file as it is, without the city's own section.
IniFile semACidade(const QString &ibge)
{
    const IniFile atual = IniFile::load(TabelaDeCidadesNFSe::ArquivoDeAcrescimos(), "UTF-8");
    IniFile resto;
    // The file is rebuilt by copying key by key, so the other cities and any provider sections
    // survive. A section without keys is not carried over.
    for (const QString &secao : atual.sections()) {
        if (secao.compare(ibge, Qt::CaseInsensitive) == 0)
            continue;
        for (const QString &chave : atual.keys(secao))
            resto.setValue(secao, chave, atual.value(secao, chave));
    }
    return resto;
}

void gravar(const IniFile &ini)
{
    const QString arquivo = TabelaDeCidadesNFSe::ArquivoDeAcrescimos();
    // The folder may not exist before the first choice is kept; mkpath also succeeds when it is
    // already there.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    ini.save(arquivo, "UTF-8");
}

} // namespace

QStringList Sistemas()
{
    // The set keeps a name once even when several registry lines share a provider.
    std::set<QString> nomes;
    for (const LinhaDoProvedor &l : RegistroDeProvedores::Padrao().Linhas())
        nomes.insert(ProvedorToNome(l.Provedor).mid(3));
    QStringList lista(nomes.begin(), nomes.end());
    // The set orders by character code, which puts capitals before small letters, so the list is
    // sorted again without regard to case.
    std::sort(lista.begin(), lista.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return lista;
}

QStringList Versoes(const QString &sistema)
{
    const TnfseProvedor p = StrToProvedor(sistema.trimmed());
    QStringList versoes;
    if (p == TnfseProvedor::proNenhum)
        return versoes;
    const RegistroDeProvedores &r = RegistroDeProvedores::Padrao();
    // The loop walks the numeric enum values, so the versions have to be declared in ascending
    // order between ve100 and ve204 for the list to be complete and sorted.
    for (int v = int(TVersaoNFSe::ve100); v <= int(TVersaoNFSe::ve204); ++v)
        if (r.Procurar(p, TVersaoNFSe(v), false))
            versoes << VersaoNFSeToStr(TVersaoNFSe(v));
    return versoes;
}

QStringList ChavesDeEndereco()
{
    QStringList chaves;
// The macro runs once for each service in VX_NFSE_ENDPOINTS, so a service added there reaches the
// table reading and the checks of Guardar with no change here.
#define VX_NFSE_CHAVE(nome) chaves << QStringLiteral(#nome);
    VX_NFSE_ENDPOINTS(VX_NFSE_CHAVE)
#undef VX_NFSE_CHAVE
    chaves << u"LinkURL"_s << u"NameSpace"_s << u"XMLNameSpace"_s << u"SoapAction"_s;
    return chaves;
}

std::optional<SistemaDaCidade> DaTabela(const TabelaDeCidadesNFSe &tabela, const QString &ibge)
{
    const QString secao = ibge.trimmed();
    const QString provedor = tabela.Valor(secao, u"Provedor"_s).trimmed();
    // A section that names no Provedor counts as no choice at all.
    if (secao.isEmpty() || provedor.isEmpty())
        return std::nullopt;
    SistemaDaCidade s;
    s.ibge = secao;
    s.nome = tabela.Valor(secao, u"Nome"_s);
    s.uf = tabela.Valor(secao, u"UF"_s);
    s.provedor = provedor;
    // The version in the provider's section wins over the city's, and "1.00" is used when neither
    // is given.
    s.versao = tabela.Valor(provedor, u"Versao"_s);
    if (s.versao.isEmpty())
        s.versao = tabela.Valor(secao, u"Versao"_s, u"1.00"_s);
    // Blank values are left out, so an address that Guardar blanked reads back as absent.
    for (const QString &chave : todasAsChaves())
        if (const QString v = tabela.Valor(secao, chave).trimmed(); !v.isEmpty())
            s.enderecos.insert(chave, v);
    return s;
}

std::optional<SistemaDaCidade> DaTabelaEmbutida(const QString &ibge)
{
    return DaTabela(TabelaDeCidadesNFSe::DoTexto(TabelaDeCidadesNFSe::TextoEmbutido()), ibge);
}

std::optional<SistemaDaCidade> Escolhido(const QString &ibge)
{
    // Only the override file goes into this table, so a city known just to the built-in table
    // gives nullopt here.
    const IniFile arquivo = IniFile::load(TabelaDeCidadesNFSe::ArquivoDeAcrescimos(), "UTF-8");
    TabelaDeCidadesNFSe t = TabelaDeCidadesNFSe::DoTexto(QString());
    t.Acrescentar(arquivo);
    return DaTabela(t, ibge);
}

QMap<QString, QString> EnderecosDoSistema(const QString &sistema)
{
    const TabelaDeCidadesNFSe t = TabelaDeCidadesNFSe::DoTexto(TabelaDeCidadesNFSe::TextoEmbutido());
    QMap<QString, QString> enderecos;
    for (const QString &chave : todasAsChaves())
        if (const QString v = t.Valor(sistema.trimmed(), chave).trimmed(); !v.isEmpty())
            enderecos.insert(chave, v);
    return enderecos;
}

void Guardar(const SistemaDaCidade &escolha)
{
    const QString ibge = escolha.ibge.trimmed();
    // The code becomes the section name, so the seven digits also keep brackets and line breaks
    // out of it.
    if (!QRegularExpression(u"^[0-9]{7}$"_s).match(ibge).hasMatch())
        throw Error(u"O código IBGE da cidade da empresa (%1) não é válido: cadastre a cidade com o seu código de "
                    "7 dígitos."_s.arg(ibge));
    const QString sistema = nomeDoSistemaNoRegistro(escolha.provedor);
    if (sistema.isEmpty())
        throw Error(u"O sistema de NFS-e \"%1\" não é um dos sistemas que o programa atende."_s.arg(escolha.provedor));
    const QString versao = escolha.versao.trimmed();
    // The comparison is exact: "1.00" can pass, "1.0" cannot.
    if (!Versoes(sistema).contains(versao))
        throw Error(u"O sistema %1 não é atendido na versão \"%2\" do leiaute. Versões: %3."_s.arg(
            sistema, versao, Versoes(sistema).join(u", "_s)));
    for (const QString &v : {escolha.nome, escolha.uf})
        if (temQuebra(v))
            throw Error(u"O nome ou a UF da cidade tem uma quebra de linha."_s);

    QMap<QString, QString> enderecos;
    const QStringList chaves = todasAsChaves();
    for (auto it = escolha.enderecos.cbegin(); it != escolha.enderecos.cend(); ++it) {
        const QString v = it.value().trimmed();
        // Empty values are skipped before the key is checked, so an unknown key is refused only
        // when it carries a value.
        if (v.isEmpty())
            continue;
        if (!chaves.contains(it.key()))
            throw Error(u"\"%1\" não é um endereço de serviço da NFS-e."_s.arg(it.key()));
        if (temQuebra(v))
            throw Error(u"O endereço de %1 tem uma quebra de linha."_s.arg(it.key()));
        // StrictMode refuses a malformed address instead of repairing it. The host test catches
        // texts such as "https:abc", which have a scheme but no server.
        if (ehEndereco(it.key())) {
            const QUrl url(v, QUrl::StrictMode);
            const QString esquema = url.scheme().toLower();
            if (!url.isValid() || url.host().isEmpty() || (esquema != u"https" && esquema != u"http"))
                throw Error(u"O endereço de %1 não é um endereço http(s) válido: %2"_s.arg(it.key(), v));
        }
        enderecos.insert(it.key(), v);
    }
    // One sending address is enough, in either environment, and it may come from the choice or
    // from the system's own section.
    const QMap<QString, QString> doSistema = EnderecosDoSistema(sistema);
    if (!enderecos.contains(u"ProRecepcionar"_s) && !enderecos.contains(u"HomRecepcionar"_s)
        && !doSistema.contains(u"ProRecepcionar"_s) && !doSistema.contains(u"HomRecepcionar"_s))
        throw Error(u"Informe o endereço de envio (Recepcionar) de Produção ou de Homologação do sistema %1."_s.arg(
            sistema));

    IniFile ini = semACidade(ibge);
    ini.setValue(ibge, u"Nome"_s, escolha.nome.trimmed());
    ini.setValue(ibge, u"UF"_s, escolha.uf.trimmed().toUpper());
    ini.setValue(ibge, u"Provedor"_s, sistema);
    ini.setValue(ibge, u"Versao"_s, versao);
    // What the built-in table holds for the city must not show through the
    // choice where it would send elsewhere: an address the user left empty
    // takes the sending one of its environment, as an address the table does
    // not give does; another system's parameters and texts are blanked,
    // the same system's (its link template, namespaces) kept.
    const TabelaDeCidadesNFSe embutida = TabelaDeCidadesNFSe::DoTexto(TabelaDeCidadesNFSe::TextoEmbutido());
    // The result is nullopt when the built-in table lacks the city; outroSistema is then false and
    // nothing is blanked as another system's.
    const std::optional<SistemaDaCidade> antes = DaTabela(embutida, ibge);
    const bool outroSistema = antes && antes->provedor.compare(sistema, Qt::CaseInsensitive) != 0;
    if (outroSistema)
        ini.setValue(ibge, u"Params"_s, QString());
    for (const QString &chave : chaves) {
        // The order of the cases matters: a typed value wins, and a key the built-in table leaves
        // empty for the city needs no entry. With "HomGerarNFSe" left empty but present in the
        // table, the typed "HomRecepcionar" is written for it, or an empty text when that was not
        // typed either.
        if (enderecos.contains(chave))
            ini.setValue(ibge, chave, enderecos.value(chave));
        else if (embutida.Valor(ibge, chave).isEmpty())
            continue;
        else if (ehEndereco(chave))
            ini.setValue(ibge, chave, enderecos.value(chave.left(3) + u"Recepcionar"_s));
        else if (outroSistema)
            ini.setValue(ibge, chave, QString());
    }
    gravar(ini);
}

void Esquecer(const QString &ibge)
{
    // With no override file there is nothing to forget, and saving would only create one.
    if (!QFileInfo::exists(TabelaDeCidadesNFSe::ArquivoDeAcrescimos()))
        return;
    gravar(semACidade(ibge.trimmed()));
}

} // namespace vx::nfse::SistemasDasCidades
