#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

namespace vx::nfse {

// The owning, ordered list of every repeated group of the service-invoice
// model. An item keeps its address from New() until it is removed or the list
// is cleared, so a reader may keep the reference while it fills the item.
// Copies are deep (a printer or a test keeps its own copy of a document) and
// equality compares the items, not their addresses.
template <class T>
class TNFSeList
{
public:
    TNFSeList() = default;
    TNFSeList(TNFSeList &&) noexcept = default;
    TNFSeList &operator=(TNFSeList &&) noexcept = default;
    TNFSeList(const TNFSeList &o) { *this = o; }
    TNFSeList &operator=(const TNFSeList &o)
    {
        if (this != &o) {
            std::vector<std::unique_ptr<T>> copia;
            copia.reserve(o.m_items.size());
            for (const auto &i : o.m_items)
                copia.push_back(std::make_unique<T>(*i));
            m_items = std::move(copia);
        }
        return *this;
    }

    // Creates an item with its start values, appends it and returns it.
    T &New()
    {
        m_items.push_back(std::make_unique<T>());
        return *m_items.back();
    }
    T &Add() { return New(); }

    // 0-based; an index out of range raises std::out_of_range.
    T &Items(int index) { return *m_items.at(pos(index)); }
    const T &Items(int index) const { return *m_items.at(pos(index)); }
    T &operator[](int index) { return Items(index); }
    const T &operator[](int index) const { return Items(index); }
    // Puts `item` at `index`, freeing the item that was there.
    void SetItem(int index, T item) { *m_items.at(pos(index)) = std::move(item); }

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    void Clear() { m_items.clear(); }

    bool operator==(const TNFSeList &o) const
    {
        if (m_items.size() != o.m_items.size())
            return false;
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (!(*m_items[i] == *o.m_items[i]))
                return false;
        return true;
    }

private:
    static std::size_t pos(int index)
    {
        if (index < 0)
            throw std::out_of_range("índice fora da lista");
        return std::size_t(index);
    }
    std::vector<std::unique_ptr<T>> m_items;
};

} // namespace vx::nfse
