/*
 * Turns the "codigo;nome;UF[;TOM]" text compiled into the program into vectors sorted by code;
 * each table is parsed by Ler on the first call to its accessor and handed out by reference from
 * then on.
 */
#include "core/util/LocalidadesIbge.h"

#include <algorithm>

namespace vx {

namespace detail {
extern const char *const kEstadosIBGE;
extern const char *const kMunicipiosIBGE;
} // namespace detail

namespace LocalidadesIbge {

std::vector<Localidade> Ler(const QString &texto)
{
    std::vector<Localidade> out;
    for (QStringView line : QStringView(texto).split(u'\n', Qt::SkipEmptyParts)) {
        const auto parts = line.trimmed().split(u';');
        if (parts.size() < 3)
            continue;
        bool ok = false;
        const int code = parts[0].trimmed().toInt(&ok);
        // A code that does not read as an integer drops the whole line, while a missing fourth
        // field only leaves tom empty.
        if (ok)
            out.push_back({code, parts[1].trimmed().toString(), parts[2].trimmed().toString().toUpper(),
                           parts.size() > 3 ? parts[3].trimmed().toString() : QString()});
    }
    // Stable, so lines that repeat a code keep their order in the text.
    std::stable_sort(out.begin(), out.end(), [](const Localidade &a, const Localidade &b) { return a.codigo < b.codigo; });
    return out;
}

const std::vector<Localidade> &Estados()
{
    static const std::vector<Localidade> tabela = Ler(QString::fromUtf8(detail::kEstadosIBGE));
    return tabela;
}

const std::vector<Localidade> &Municipios()
{
    static const std::vector<Localidade> tabela = Ler(QString::fromUtf8(detail::kMunicipiosIBGE));
    return tabela;
}

const char *TextoDosMunicipios() { return detail::kMunicipiosIBGE; }

} // namespace LocalidadesIbge
} // namespace vx
