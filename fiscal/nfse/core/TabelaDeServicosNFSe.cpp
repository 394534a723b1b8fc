#include "fiscal/nfse/core/TabelaDeServicosNFSe.h"

#include "core/util/IniFile.h"
#include "core/util/TextFold.h"

namespace vx::nfse {

namespace detail {
extern const char *const kTabServicos;
extern const char *const kTabNBS;
} // namespace detail

const QString &TabServicosEmbutida()
{
    static const QString texto = QString::fromUtf8(detail::kTabServicos);
    return texto;
}

QString ObterDescricaoNBS(const QString &codigo)
{
    static const vx::IniFile tabela = vx::IniFile::fromText(QString::fromUtf8(detail::kTabNBS));
    const QString digitos = TextFold::digitsOnly(codigo);
    if (digitos.isEmpty())
        return {};
    return tabela.value(digitos, QStringLiteral("Descricao"));
}

} // namespace vx::nfse
