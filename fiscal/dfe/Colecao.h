#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace vx::dfe {

// A list that owns its items: New appends a fresh item and returns it, the
// items keep their address until they are removed, and a copy of the list
// copies every item.
template <class T> class TColecao
{
public:
    TColecao() = default;
    TColecao(std::initializer_list<T> itens)
    {
        for (const T &i : itens)
            m_items.push_back(std::make_unique<T>(i));
    }
    TColecao(const TColecao &o) { *this = o; }
    TColecao &operator=(const TColecao &o)
    {
        if (this != &o) {
            m_items.clear();
            for (const auto &i : o.m_items)
                m_items.push_back(std::make_unique<T>(*i));
        }
        return *this;
    }
    TColecao(TColecao &&) noexcept = default;
    TColecao &operator=(TColecao &&) noexcept = default;

    T &New()
    {
        m_items.push_back(std::make_unique<T>());
        return *m_items.back();
    }
    T &Add() { return New(); }
    T &Items(int index) { return *m_items.at(std::size_t(index)); }
    const T &Items(int index) const { return *m_items.at(std::size_t(index)); }
    T &GetItem(int index) { return Items(index); }
    const T &GetItem(int index) const { return Items(index); }
    // Replaces the item at the index with a copy of `item`.
    void SetItem(int index, const T &item) { m_items.at(std::size_t(index)) = std::make_unique<T>(item); }
    T &operator[](int index) { return Items(index); }
    const T &operator[](int index) const { return Items(index); }
    int Count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    void Clear() { m_items.clear(); }
    // 0-based; the items after it move up by one.
    void Delete(int index) { m_items.erase(m_items.begin() + index); }

    // Item by item, not by address.
    bool operator==(const TColecao &o) const
    {
        if (m_items.size() != o.m_items.size())
            return false;
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (!(*m_items[i] == *o.m_items[i]))
                return false;
        return true;
    }

    // Iterates the items themselves (not their owners).
    template <class P, class R> class Iterador
    {
    public:
        explicit Iterador(P p) : m_p(p) {}
        R operator*() const { return **m_p; }
        Iterador &operator++()
        {
            ++m_p;
            return *this;
        }
        bool operator!=(const Iterador &o) const { return m_p != o.m_p; }
        bool operator==(const Iterador &o) const { return m_p == o.m_p; }

    private:
        P m_p;
    };
    auto begin() { return Iterador<typename Lista::iterator, T &>(m_items.begin()); }
    auto end() { return Iterador<typename Lista::iterator, T &>(m_items.end()); }
    auto begin() const { return Iterador<typename Lista::const_iterator, const T &>(m_items.begin()); }
    auto end() const { return Iterador<typename Lista::const_iterator, const T &>(m_items.end()); }

private:
    using Lista = std::vector<std::unique_ptr<T>>;
    Lista m_items;
};

} // namespace vx::dfe
