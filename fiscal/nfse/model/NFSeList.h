#pragma once

#include "fiscal/dfe/Colecao.h"

namespace vx::nfse {

// The owning, ordered list of every repeated group of the service-invoice
// model: New() appends an item with its start values, Items() raises
// std::out_of_range outside the list, copies are deep and == compares the
// items, so a document is a plain value.
template <class T> using TNFSeList = dfe::TColecao<T>;

} // namespace vx::nfse
