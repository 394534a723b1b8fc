/*
 * Creates blank product records and hands them out as iItens.
 */
#include "registers/customers/iItens.h"

namespace vx::registers {

std::shared_ptr<iItens> TItens::New()
{
    return std::make_shared<TItens>();
}

} // namespace vx::registers
