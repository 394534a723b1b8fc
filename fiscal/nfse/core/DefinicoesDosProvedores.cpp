/*
 * Finds the INI definition of a provider row in a folder, by default the one in the Vendrix home.
 * Ler insists on a file and raises without one, while DaInstalacao answers with an empty INI;
 * Instalar hands the latter to the component as its source of definitions.
 */
#include "fiscal/nfse/core/DefinicoesDosProvedores.h"

#include "core/util/VendrixHome.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::nfse::DefinicoesDosProvedores {

QString Pasta() { return VendrixHome::file(u"NFSe/provedores"_s); }

QStringList Arquivos(const LinhaDoProvedor &linha)
{
    QStringList nomes;
    for (const QString &classe : {linha.Classe.trimmed(), linha.ClasseBase.trimmed()})
        if (!classe.isEmpty())
            nomes << classe + u".ini"_s;
    nomes << FamiliaDoLeiauteToStr(linha.Familia) + u".ini"_s;
    // From the most specific name to the most general; a base equal to the class is dropped and
    // the first place kept, so A, A and family F give A.ini, F.ini.
    nomes.removeDuplicates();
    return nomes;
}

namespace {
std::optional<vx::IniFile> DaPasta(const LinhaDoProvedor &linha, const QString &pasta)
{
    const QDir dir(pasta);
    for (const QString &nome : Arquivos(linha)) {
        const QString caminho = dir.filePath(nome);
        // The first file present is used whole; later names are not merged into it.
        if (QFileInfo(caminho).isFile())
            return DefinicoesEmbutidas::Ler(QDir::toNativeSeparators(caminho), vx::IniFile::readText(caminho, "UTF-8"));
    }
    return std::nullopt;
}
} // namespace

vx::IniFile Ler(const LinhaDoProvedor &linha, const QString &pasta)
{
    if (auto lida = DaPasta(linha, pasta))
        return *lida;
    throw EVIVoNFSeException(u"Não há definição do provedor %1 da NFS-e: nenhum dos arquivos %2 está em %3."_s.arg(
        linha.Classe, Arquivos(linha).join(u", "_s), QDir::toNativeSeparators(pasta)));
}

vx::IniFile DaInstalacao(const LinhaDoProvedor &linha, const QString &pasta)
{
    // Nothing in the home: the definition the program ships, which each
    // provider holds for its class (an empty file tells it to take it).
    return DaPasta(linha, pasta).value_or(vx::IniFile());
}

void Instalar()
{
    // Pasta() is evaluated at each request, not at installation.
    TVIVoNFSeX::DefinirOrigemDasDefinicoes([](const LinhaDoProvedor &linha) { return DaInstalacao(linha, Pasta()); });
}

} // namespace vx::nfse::DefinicoesDosProvedores
