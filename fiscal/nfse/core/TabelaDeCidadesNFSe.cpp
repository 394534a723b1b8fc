#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"

#include "core/util/VendrixHome.h"

#include <QFileInfo>

namespace vx::nfse {

namespace detail {
extern const char *const kCidadesNFSe;
}

QString TabelaDeCidadesNFSe::TextoEmbutido() { return QString::fromUtf8(detail::kCidadesNFSe); }

QString TabelaDeCidadesNFSe::ArquivoDeAcrescimos() { return vx::VendrixHome::file(QStringLiteral("cidades-nfse.ini")); }

TabelaDeCidadesNFSe TabelaDeCidadesNFSe::DoTexto(const QString &texto)
{
    TabelaDeCidadesNFSe t;
    t.m_ini = vx::IniFile::fromText(texto);
    return t;
}

TabelaDeCidadesNFSe TabelaDeCidadesNFSe::Carregar()
{
    TabelaDeCidadesNFSe t = DoTexto(TextoEmbutido());
    const QString arquivo = ArquivoDeAcrescimos();
    if (QFileInfo::exists(arquivo))
        t.Acrescentar(vx::IniFile::load(arquivo, "UTF-8"));
    return t;
}

void TabelaDeCidadesNFSe::Acrescentar(const vx::IniFile &acrescimos)
{
    for (const QString &secao : acrescimos.sections())
        for (const QString &chave : acrescimos.keys(secao))
            m_ini.setValue(secao, chave, acrescimos.value(secao, chave));
}

bool TabelaDeCidadesNFSe::ExisteSecao(const QString &secao) const
{
    return m_ini.sections().contains(secao, Qt::CaseInsensitive);
}

QString NomeDoMunicipioNaTabela(const vx::IniFile *tabela, int codigo, QString &uf)
{
    using namespace Qt::StringLiterals;
    uf.clear();
    if (!tabela)
        return {};
    const QString secao = QString::number(codigo);
    uf = tabela->value(secao, u"UF"_s);
    return tabela->value(secao, u"Nome"_s);
}

} // namespace vx::nfse
