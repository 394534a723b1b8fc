#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace vx::dfe::test {

// One way the user closes a screen: "Fechar", the title bar ...
struct ModoDeFechar
{
    const char *como;
    std::function<void()> fechar;
};

// Tries each way in turn while the screen is still open; returns those the
// screen refused (it stayed open and alive after it).
inline QStringList FechamentosRecusados(QWidget *tela, std::initializer_list<ModoDeFechar> modos)
{
    const QPointer<QWidget> viva(tela);
    QStringList recusados;
    for (const ModoDeFechar &m : modos) {
        if (!viva || !tela->isVisible())
            break;
        m.fechar();
        if (viva && tela->isVisible())
            recusados << QString::fromLatin1(m.como);
    }
    return recusados;
}

} // namespace vx::dfe::test
