#include "fiscal/nfse/core/DefinicoesDosProvedores.h"

#include "core/util/VendrixHome.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"

#include <QDir>
#include <QFileInfo>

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
    nomes.removeDuplicates();
    return nomes;
}

vx::IniFile Ler(const LinhaDoProvedor &linha, const QString &pasta)
{
    const QDir dir(pasta);
    const QStringList nomes = Arquivos(linha);
    for (const QString &nome : nomes) {
        const QString caminho = dir.filePath(nome);
        if (QFileInfo(caminho).isFile())
            return vx::IniFile::load(caminho, "UTF-8");
    }
    throw EVIVoNFSeException(u"Não há definição do provedor %1 da NFS-e: nenhum dos arquivos %2 está em %3."_s.arg(
        linha.Classe, nomes.join(u", "_s), QDir::toNativeSeparators(pasta)));
}

void Instalar()
{
    TVIVoNFSeX::DefinirOrigemDasDefinicoes([](const LinhaDoProvedor &linha) { return Ler(linha, Pasta()); });
}

} // namespace vx::nfse::DefinicoesDosProvedores
