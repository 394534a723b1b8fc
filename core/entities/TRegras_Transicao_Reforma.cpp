/*
 * Defines TRegras_Transicao_Reforma; its def file carries the table's name, without the leading T.
 */
#include "core/entities/TRegras_Transicao_Reforma.h"

namespace vx {

#define VX_DEF_FILE "core/entities/defs/Regras_Transicao_Reforma.def"
#include "core/orm/RecordDefinition.inc"

} // namespace vx
