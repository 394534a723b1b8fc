#pragma once

#include <QFont>

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace vx::report {

// Values kept per font for the report engine's painters and measures.
// A control's items share its font object, so a font is first looked for
// by its data (a pointer comparison), the one found last first; an equal
// font of another control is compared by family once and from then on
// found by its own data. Hashing or comparing fonts on every text costs
// more than measuring most of them.
template <typename T>
class FontCache
{
public:
    explicit FontCache(std::size_t maxFonts) : m_maxFonts(maxFonts) {}

    // The value of `font`, made by `make(font)` the first time; when the
    // cache holds `maxFonts` fonts already, it starts again.
    template <typename Make>
    T &find(const QFont &font, Make &&make)
    {
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            if (m_keys[i].first.isCopyOf(font)) {
                if (i > 0)
                    std::swap(m_keys[i], m_keys[0]);
                return *m_keys[0].second;
            }
        T *found = nullptr;
        for (auto &[known, value] : m_values)
            if (known == font) {
                found = &value;
                break;
            }
        if (!found) {
            if (m_values.size() >= m_maxFonts)
                clear();
            m_values.emplace_back(font, make(font));
            found = &m_values.back().second;
        }
        if (m_keys.size() >= MaxKeys)
            m_keys.pop_back();
        m_keys.insert(m_keys.begin(), {font, found});
        return *found;
    }

    template <typename Visit>
    void forEach(Visit &&visit)
    {
        for (auto &[font, value] : m_values)
            visit(value);
    }

    void clear()
    {
        m_keys.clear();
        m_values.clear();
    }

private:
    static constexpr std::size_t MaxKeys = 128;
    std::size_t m_maxFonts;
    std::deque<std::pair<QFont, T>> m_values;
    std::vector<std::pair<QFont, T *>> m_keys;
};

} // namespace vx::report
