#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx::test {

// A list of a register's rows (a code held as a QVariant and a text) as
// "code=text", codes trimmed: the form the list tests compare with.
template<typename Item>
QStringList TextosDaLista(const QList<Item> &itens)
{
    QStringList out;
    for (const Item &i : itens)
        out << i.codigo.toString().trimmed() + QStringLiteral("=") + i.texto;
    return out;
}

} // namespace vx::test
