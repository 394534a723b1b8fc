#pragma once

#include "fiscal/dfe/Colecao.h"

namespace vx::nfe {

// The owning, ordered list of every repeated group of the document model. An
// item lives at a stable address from New()/Add() until it is removed, the
// list is cleared or the list is destroyed, so a caller may keep the reference
// while it fills the item. The model sets no upper bound: the layout's limits
// are the writer's business. Unlike the kit's list a document's list is never
// copied: a document is moved or built again.
template <class T>
class TNFeList : public vx::dfe::TColecao<T>
{
public:
    TNFeList() = default;
    TNFeList(TNFeList &&) noexcept = default;
    TNFeList &operator=(TNFeList &&) noexcept = default;
    TNFeList(const TNFeList &) = delete;
    TNFeList &operator=(const TNFeList &) = delete;

    bool IsEmpty() const { return this->isEmpty(); }
};

} // namespace vx::nfe
