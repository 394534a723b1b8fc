#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>

namespace vx::nfe {

// A set of the members of a small enumeration (the option sets of the prints).
template <class E, std::size_t N>
class TConjunto
{
public:
    TConjunto() = default;
    TConjunto(std::initializer_list<E> membros)
    {
        for (E m : membros)
            incluir(m);
    }
    static TConjunto todos()
    {
        TConjunto c;
        c.m_bits.set();
        return c;
    }
    bool contem(E m) const { return m_bits.test(std::size_t(m)); }
    bool vazio() const { return m_bits.none(); }
    TConjunto &incluir(E m)
    {
        m_bits.set(std::size_t(m));
        return *this;
    }
    TConjunto &excluir(E m)
    {
        m_bits.reset(std::size_t(m));
        return *this;
    }
    bool operator==(const TConjunto &) const = default;

private:
    std::bitset<N> m_bits;
};

} // namespace vx::nfe
