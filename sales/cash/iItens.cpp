/*
 * Hands out each new TItens through an iItens shared pointer.
 */
#include "sales/cash/iItens.h"

namespace vx::sales {

std::shared_ptr<iItens> TItens::New()
{
    return std::make_shared<TItens>();
}

} // namespace vx::sales
