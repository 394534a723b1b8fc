#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace vx::nfe {

// The owning, ordered list of every repeated group of the document model. An
// item lives at a stable address from New()/Add() until it is removed, the
// list is cleared or the list is destroyed, so a caller may keep the reference
// while it fills the item. The model sets no upper bound: the layout's limits
// are the writer's business.
template <class T>
class TNFeList
{
public:
    TNFeList() = default;
    TNFeList(TNFeList &&) noexcept = default;
    TNFeList &operator=(TNFeList &&) noexcept = default;
    TNFeList(const TNFeList &) = delete;
    TNFeList &operator=(const TNFeList &) = delete;

    // Creates an item with its starting values, appends it and returns it.
    T &New()
    {
        m_items.push_back(std::make_unique<T>());
        return *m_items.back();
    }
    T &Add() { return New(); }

    // 0-based; an index out of range raises std::out_of_range.
    T &Items(int index) { return *m_items.at(std::size_t(index)); }
    const T &Items(int index) const { return *m_items.at(std::size_t(index)); }
    T &operator[](int index) { return Items(index); }
    const T &operator[](int index) const { return Items(index); }

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    void Clear() { m_items.clear(); }
    void Delete(int index) { m_items.erase(m_items.begin() + index); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

} // namespace vx::nfe
