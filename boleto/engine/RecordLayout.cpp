#include "boleto/engine/RecordLayout.h"

#include "core/util/Error.h"

#include <QMap>

namespace vx::boleto {

namespace Layouts {

namespace {
QMap<QString, RecordLayout> &tabela()
{
    static QMap<QString, RecordLayout> t;
    return t;
}
} // namespace

void registrar(const QString &nome, const QString &texto, int comprimento)
{
    // "<bank>-240-<record>" or "<bank>-400-<record>": the layout gives the length.
    const QString layout = nome.section(u'-', 1, 1);
    const int doLeiaute = layout.toInt();
    if (doLeiaute != 240 && doLeiaute != 400)
        throw Error(QStringLiteral("Nome de tabela de registro sem leiaute 240 ou 400: %1.").arg(nome));
    if (comprimento <= 0)
        comprimento = doLeiaute;
    tabela().insert(nome, RecordLayout::parse(nome, texto, comprimento));
}

bool existe(const QString &nome)
{
    return tabela().contains(nome);
}

QStringList nomes()
{
    return tabela().keys();
}

const RecordLayout &obter(const QString &nome)
{
    const auto it = tabela().constFind(nome);
    if (it == tabela().constEnd())
        throw Error(QStringLiteral("Tabela de registro não encontrada: %1.").arg(nome));
    return it.value();
}

} // namespace Layouts

} // namespace vx::boleto
