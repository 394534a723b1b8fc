/*
 * Builds table definitions at compile time and hands out pointers to them as one list. Each
 * three-line block sets VX_DEF_FILE to the path of a definition file, includes the shared
 * TabelaDoEsquema.inc, which takes the path through that macro, and clears the macro again. A
 * block yields an object named vx_def_TM_ plus the file's stem, and SemEntidade() gathers the
 * addresses of these objects. The blocks and the list are kept in step by hand: a table needs an
 * entry in both, and the list alone decides which tables a caller sees and in what order.
 */
#include "core/migration/TabelasDoEsquema.h"

#include "core/orm/DefMacros.h"

// Each definition file becomes one TableDef here; the lists at the end name them all.

#define VX_DEF_FILE "core/migration/defs/T_COMANDAPG.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_SOCIO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
// The stem's upper and lower case carries into the object's name: t_GrafFluxo.def gives
// vx_def_TM_t_GrafFluxo, while T_GrafDiaADia.def gives vx_def_TM_T_GrafDiaADia. C++ names are
// case-sensitive, so the list entry must repeat the spelling exactly, and on a case-sensitive file
// system the path must match as well.
#define VX_DEF_FILE "core/migration/defs/t_GrafFluxo.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_GrafDiaADia.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_GrafPagDia.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_GrafRecDia.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_GrafMesAMes.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_auditoriaEstoque.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_lventref.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_CCLASSTRIB.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_AdesaoProgressiva.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_FaseTeste.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_CST_IBS_CBS.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_TipoEnteGov.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_TipoOperGov.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
// This is a separate table from T_CCLASSTRIB above, despite the similar name. Each has its own
// definition file and its own list entry, so a change to one does not reach the other through this
// file.
#define VX_DEF_FILE "core/migration/defs/T_CodClassTrib.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_GrupoTributacao.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
// A T_ or t_ prefix is not part of the naming rule. The whole stem is used as it stands, so this
// block gives vx_def_TM_production_orders.
#define VX_DEF_FILE "core/migration/defs/production_orders.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/production_order_status.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/order_finished_goods.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/order_raw_materials.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/bom_headers.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/bom_items.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_imgitens.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_ItensCombo.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_ENDCLI.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_PedidosOnLine.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_PedidosOnLineItens.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
// Long stems follow the same rule, here vx_def_TM_T_PedidosOnLineComboEscolhas. Renaming a
// definition therefore touches the path here and the entry in the list together.
#define VX_DEF_FILE "core/migration/defs/T_PedidosOnLineComboEscolhas.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/StoreHours.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_itreserv.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_itsrqv.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_LVSAI.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_LVENT.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
// T_LVSAI and T_LVENT precede T_LVSAIITEM and T_LVENTITEM both here and in the list, so code that
// walks the list forward meets them in that order.
#define VX_DEF_FILE "core/migration/defs/T_LVSAIITEM.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_LVENTITEM.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_itfor.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_FORMACAO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_COMVEN.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_COMCOMP.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_DESB.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
// The service orders, their technicians and the complaints they are opened for.
#define VX_DEF_FILE "core/migration/defs/t_os.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_serv_os.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_osItens.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
// t_tempItemOs has its own definition next to t_osItens, and nothing in this file ties the two
// together. The same holds for t_tempTecnicoItemOs and t_tecnicoItemOs below.
#define VX_DEF_FILE "core/migration/defs/t_tempItemOs.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_serv.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_servItens.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_tecnicoItemOs.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_tempTecnicoItemOs.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_espTecnico.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_equipCli.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_reclaCli.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_procReclaCli.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_obras.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_printers.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_ecfCST.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_ecftpg.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_pdv.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_menusys.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_DISTDFE.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_TENTATIVAS.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_DUPENT.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
// The list does not follow the blocks here. The blocks run T_DISTDFE, T_TENTATIVAS, T_DUPENT,
// T_MANIFDEST, but the list has T_MANIFDEST straight after T_DISTDFE. Block order has no effect on
// the result, so only a move within the list changes what callers iterate over.
#define VX_DEF_FILE "core/migration/defs/T_MANIFDEST.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_pedimport.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_acessorio.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_acessEquip.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_agenda.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_templates.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_lispres.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/t_proc.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
// This is the last block, yet in the list t_especialidade comes before t_proc. To add a table,
// write one more block like this one and add its vx_def_TM_ address to the list. With the block
// alone the table is compiled but never returned by SemEntidade(); with the entry alone the name
// has no definition from this file.
#define VX_DEF_FILE "core/migration/defs/t_especialidade.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE

namespace vx::TabelasDoEsquema {

// Returns the same list on every call, by const reference, so callers can iterate without copying
// and cannot alter it. The elements are plain addresses of the objects defined above: the list
// does not own them, and callers must not delete them.
const QList<const orm::TableDef *> &SemEntidade()
{
    // Being a function-local static, the list is built once, on the first call, and C++ makes that
    // initialisation thread-safe. Nothing here checks for repeats, so an address entered twice
    // would be handed out twice. Each block above currently has exactly one entry.
    static const QList<const orm::TableDef *> tabelas = {
        &vx_def_TM_T_COMANDAPG,
        &vx_def_TM_T_SOCIO,
        &vx_def_TM_t_GrafFluxo,
        &vx_def_TM_T_GrafDiaADia,
        &vx_def_TM_t_GrafPagDia,
        &vx_def_TM_t_GrafRecDia,
        &vx_def_TM_t_GrafMesAMes,
        &vx_def_TM_t_auditoriaEstoque,
        &vx_def_TM_t_lventref,
        &vx_def_TM_T_CCLASSTRIB,
        &vx_def_TM_T_AdesaoProgressiva,
        &vx_def_TM_T_FaseTeste,
        &vx_def_TM_T_CST_IBS_CBS,
        &vx_def_TM_T_TipoEnteGov,
        &vx_def_TM_T_TipoOperGov,
        &vx_def_TM_T_CodClassTrib,
        &vx_def_TM_T_GrupoTributacao,
        &vx_def_TM_production_orders,
        &vx_def_TM_production_order_status,
        &vx_def_TM_order_finished_goods,
        &vx_def_TM_order_raw_materials,
        &vx_def_TM_bom_headers,
        &vx_def_TM_bom_items,
        &vx_def_TM_t_imgitens,
        &vx_def_TM_T_ItensCombo,
        &vx_def_TM_T_ENDCLI,
        &vx_def_TM_T_PedidosOnLine,
        &vx_def_TM_T_PedidosOnLineItens,
        &vx_def_TM_T_PedidosOnLineComboEscolhas,
        &vx_def_TM_StoreHours,
        &vx_def_TM_t_itreserv,
        &vx_def_TM_t_itsrqv,
        &vx_def_TM_T_LVSAI,
        &vx_def_TM_T_LVENT,
        &vx_def_TM_T_LVSAIITEM,
        &vx_def_TM_T_LVENTITEM,
        &vx_def_TM_t_itfor,
        &vx_def_TM_T_FORMACAO,
        &vx_def_TM_T_COMVEN,
        &vx_def_TM_T_COMCOMP,
        &vx_def_TM_T_DESB,
        &vx_def_TM_t_os,
        &vx_def_TM_t_serv_os,
        &vx_def_TM_t_osItens,
        &vx_def_TM_t_tempItemOs,
        &vx_def_TM_t_serv,
        &vx_def_TM_t_servItens,
        &vx_def_TM_t_tecnicoItemOs,
        &vx_def_TM_t_tempTecnicoItemOs,
        &vx_def_TM_t_espTecnico,
        &vx_def_TM_t_equipCli,
        &vx_def_TM_t_reclaCli,
        &vx_def_TM_t_procReclaCli,
        &vx_def_TM_t_obras,
        &vx_def_TM_t_printers,
        &vx_def_TM_t_ecfCST,
        &vx_def_TM_t_ecftpg,
        &vx_def_TM_t_pdv,
        &vx_def_TM_t_menusys,
        &vx_def_TM_T_DISTDFE,
        &vx_def_TM_T_MANIFDEST,
        &vx_def_TM_T_TENTATIVAS,
        &vx_def_TM_T_DUPENT,
        &vx_def_TM_t_pedimport,
        &vx_def_TM_t_acessorio,
        &vx_def_TM_t_acessEquip,
        &vx_def_TM_t_agenda,
        &vx_def_TM_t_templates,
        &vx_def_TM_t_lispres,
        &vx_def_TM_t_especialidade,
        &vx_def_TM_t_proc,
    };
    // Returning a reference is valid because the list is static and outlives the call; it stays
    // usable until static objects are destroyed at program exit, so code running in later
    // destructors should not rely on it.
    return tabelas;
}

} // namespace vx::TabelasDoEsquema
