/*
 * Converts Brazilian city codes between IBGE and the four-digit TOM form, and country codes
 * between Bacen, ISO numeric and ISO two-letter forms. Both lookups rest on function-local static
 * tables, built on first use and read-only afterwards. City lookups go through TabelaTom; country
 * lookups scan TabelaDePaises in row order through achar. Unknown input yields a sentinel that
 * differs by function: an empty string, "-1", "ZZ" or 0.
 */
#include "fiscal/nfse/codes/TabelaDePaises.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"

#include "core/util/LocalidadesIbge.h"

#include <algorithm>
#include <array>

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace detail {
extern const char *const kPaises;
}

namespace {

constexpr int kSlotsTom = 9998; // TOM codes run from 0000 to 9997

// The IBGE ↔ TOM pairs, built once from the compiled-in city table: the
// forward direction is a binary search over the codes (sorted), the reverse a
// direct index by the TOM number.
struct TabelaTom
{
    std::vector<std::pair<int, int>> porIbge; // (IBGE, TOM)
    std::array<int, kSlotsTom> porTom{};      // 0 = empty slot

    TabelaTom()
    {
        for (const auto &m : LocalidadesIbge::Municipios()) {
            bool ok = false;
            const int tom = m.tom.toInt(&ok);
            // A city whose TOM text is not a number or lies outside 0 to 9997 is left out of both
            // directions; the range test also guards the array index below.
            if (!ok || tom < 0 || tom >= kSlotsTom)
                continue;
            porIbge.emplace_back(m.codigo, tom);
            porTom[std::size_t(tom)] = m.codigo;
        }
        std::sort(porIbge.begin(), porIbge.end());
    }
};

const TabelaTom &tabelaTom()
{
    static const TabelaTom t;
    return t;
}

} // namespace

QString CodIBGEToCodMun4(int codigo)
{
    const auto &pares = tabelaTom().porIbge;
    // TOM values are never negative, so -1 sorts before every real pair of this city and the
    // search lands on its first one. A TOM of 7 then prints as "0007".
    auto it = std::lower_bound(pares.begin(), pares.end(), std::pair{codigo, -1});
    if (it != pares.end() && it->first == codigo)
        return u"%1"_s.arg(it->second, 4, 10, QChar(u'0'));
    // A caller holding a city's own four-digit code as a number gets it back.
    if (codigo >= 1 && codigo <= 9999)
        return QString::number(codigo);
    return {};
}

QString CodMun4ToCodIBGE(QStringView codigo)
{
    qsizetype i = 0;
    while (i < codigo.size() && codigo[i] == u' ')
        ++i;
    bool negativo = false;
    if (i < codigo.size() && (codigo[i] == u'+' || codigo[i] == u'-'))
        negativo = codigo[i++] == u'-';
    const QStringView digitos = codigo.mid(i);
    if (digitos.isEmpty() || !std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return u"-1"_s;
    // Any number past the table's end is simply unknown, however long.
    qint64 n = 0;
    for (QChar c : digitos) {
        n = n * 10 + (c.unicode() - u'0');
        // Checking after each digit keeps n below 99980, so a long digit string can't overflow,
        // while leading zeros pass: "0007" reaches slot 7.
        if (n >= kSlotsTom)
            return u"-1"_s;
    }
    if (negativo && n != 0)
        return u"-1"_s;
    const int ibge = tabelaTom().porTom[std::size_t(n)];
    return ibge ? QString::number(ibge) : u"-1"_s;
}

const std::vector<Pais> &TabelaDePaises()
{
    static const std::vector<Pais> tabela = [] {
        std::vector<Pais> out;
        const QString texto = QString::fromUtf8(detail::kPaises);
        for (QStringView linha : QStringView(texto).split(u'\n', Qt::SkipEmptyParts)) {
            const auto c = linha.split(u';');
            if (c.size() < 5)
                continue;
            // toString copies each field, since the views point into texto, which dies when the
            // lambda returns.
            out.push_back({c[0].toInt(), c[1].toString(), c[2].toInt(), c[3].toString(), c[4].toString()});
        }
        return out;
    }();
    return tabela;
}

namespace {
template <class Pred> const Pais *achar(Pred pred)
{
    const auto &t = TabelaDePaises();
    auto it = std::find_if(t.begin(), t.end(), pred);
    // The pointer stays valid because the static table never changes after it is built.
    return it == t.end() ? nullptr : &*it;
}
} // namespace

QString CodPaisBacenToSiglaISO2(int codigo)
{
    const Pais *p = achar([codigo](const Pais &p) { return p.bacen == codigo; });
    return p ? p->iso2 : u"ZZ"_s;
}

int SiglaISO2ToCodPaisBacen(QStringView sigla)
{
    const Pais *p = achar([sigla](const Pais &p) { return p.iso2 == sigla; });
    return p ? p->bacen : 0;
}

int CodPaisBacenToCodISO(int codigo)
{
    const Pais *p = achar([codigo](const Pais &p) { return p.bacen == codigo; });
    return p ? p->isoNumerico : 0;
}

int CodISOToCodPaisBacen(int codigo)
{
    const Pais *p = achar([codigo](const Pais &p) { return p.isoNumerico == codigo; });
    return p ? p->bacen : 0;
}

} // namespace vx::nfse
