#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vx {

struct Setting;

// The desktop calculator the screens' "Calculadora" buttons start: the
// program of the setting Programas/Calculadora when one is set, else the
// first calculator of the platform found on the PATH. It is started
// directly, never through a command interpreter. Tests replace `procurar`
// and `iniciar`.
class Calculadora
{
public:
    static const Setting &Programa();
    // The calculators looked for, in order, when no program is set.
    static QStringList Conhecidas();

    // The full path of a program on the PATH; empty when it is not there.
    std::function<QString(const QString &programa)> procurar;
    // Starts the program detached; false when it could not be started.
    std::function<bool(const QString &caminho)> iniciar;

    Calculadora();

    // Starts the calculator; the message for the user when none could be
    // started, empty when it was.
    QString Abrir() const;
};

} // namespace vx
