/*
 * Starts an external calculator and reports the outcome as text, where empty means success. A
 * configured program goes straight to `iniciar`; otherwise `procurar` tries the known names in
 * order. Both are function members filled by the constructor, so replacing them on an object
 * changes what Abrir() does.
 */
#include "core/util/Calculadora.h"

#include "core/util/Setting.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace vx {

const Setting &Calculadora::Programa()
{
    static const Setting s{.group = u"Programas"_s, .key = u"Calculadora"_s, .label = u"Programa da calculadora"_s,
                           .environment = "VENDRIX_CALCULADORA"};
    return s;
}

QStringList Calculadora::Conhecidas()
{
#ifdef Q_OS_WIN
    return {u"calc.exe"_s};
#else
    return {u"gnome-calculator"_s, u"kcalc"_s, u"mate-calc"_s, u"galculator"_s, u"qalculate-gtk"_s,
            u"qalculate-qt"_s, u"xcalc"_s};
#endif
}

Calculadora::Calculadora()
    : procurar([](const QString &programa) { return QStandardPaths::findExecutable(programa); }),
      iniciar([](const QString &caminho) { return QProcess::startDetached(caminho, {}); })
{
}

QString Calculadora::Abrir() const
{
    const QString configurada = Programa().text().trimmed();
    if (!configurada.isEmpty()) {
        // The whole setting is taken as the program, with no arguments split off, so a path
        // containing spaces works unquoted.
        if (iniciar(configurada))
            return {};
        return u"Não foi possível abrir a calculadora (%1)."_s.arg(configurada);
    }
    for (const QString &programa : Conhecidas()) {
        const QString caminho = procurar(programa);
        if (caminho.isEmpty())
            continue;
        if (iniciar(caminho))
            return {};
        // The first calculator found decides: if it is there but does not start, the later names
        // are not tried.
        return u"Não foi possível abrir a calculadora (%1)."_s.arg(caminho);
    }
    return u"Nenhuma calculadora está instalada neste computador."_s;
}

} // namespace vx
