#include "core/migration/TabelasDoEsquema.h"

#include "core/orm/DefMacros.h"

// Each definition file becomes one TableDef here; the lists at the end name them all.

#define VX_DEF_FILE "core/migration/defs/T_COMANDAPG.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_SOCIO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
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
#define VX_DEF_FILE "core/migration/defs/T_CodClassTrib.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_GrupoTributacao.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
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
#define VX_DEF_FILE "core/migration/defs/T_LVSAIITEM.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_LVENTITEM.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_FORMACAO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/T_COMVEN.def"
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
#define VX_DEF_FILE "core/migration/defs/t_menusys.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_CLI.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_ITSVEN.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_REC.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_EMP.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_LIGCLI.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_COTAASSOC.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_COMANDA.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_ENDENT.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_CONFIG.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_PEDCMP.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_BCO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_VENDAS.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_AUTOMOVEL.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_IMOVEL.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_EQUIPAMENTO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_PAG.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_LOCACAO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_ITSEP.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_ITENS.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_PGCAIXA.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_CHLIST.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_USERS.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_USERE.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_USERSN.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_GRITENS.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_FOR.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_PLACON.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_MOVEST.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_VENDE.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_SALDOIT.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_PDC.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_ITPDC.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_NFS.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_ITNFS.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_EQUIP.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_CUSTOCID.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_ORC.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_CXDOC.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_CST.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_TPGTO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_FPGTO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_CFOP.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_COMANDAIT.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_FORMULA_COMANDA.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_FORMULA_PEDIDO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_FORMULA_ORC.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_INVENTARIO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_FORMULAS.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_ITPROMO.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_SEPCON.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_DEPENDENTE.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_ROTATECIT.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_LOTE.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_LOTEENV.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE
#define VX_DEF_FILE "core/migration/defs/extras/T_REDESOCCLI.def"
#include "core/migration/TabelaDoEsquema.inc"
#undef VX_DEF_FILE

namespace vx::TabelasDoEsquema {

const QList<const orm::TableDef *> &SemEntidade()
{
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
        &vx_def_TM_T_FORMACAO,
        &vx_def_TM_T_COMVEN,
        &vx_def_TM_t_obras,
        &vx_def_TM_t_printers,
        &vx_def_TM_t_ecfCST,
        &vx_def_TM_t_menusys,
    };
    return tabelas;
}

const QList<const orm::TableDef *> &ColunasAcrescentadas()
{
    static const QList<const orm::TableDef *> tabelas = {
        &vx_def_TX_T_CLI,
        &vx_def_TX_T_ITSVEN,
        &vx_def_TX_T_REC,
        &vx_def_TX_T_EMP,
        &vx_def_TX_T_LIGCLI,
        &vx_def_TX_T_COTAASSOC,
        &vx_def_TX_T_COMANDA,
        &vx_def_TX_T_ENDENT,
        &vx_def_TX_T_CONFIG,
        &vx_def_TX_T_PEDCMP,
        &vx_def_TX_T_BCO,
        &vx_def_TX_T_VENDAS,
        &vx_def_TX_T_AUTOMOVEL,
        &vx_def_TX_T_IMOVEL,
        &vx_def_TX_T_EQUIPAMENTO,
        &vx_def_TX_T_PAG,
        &vx_def_TX_T_LOCACAO,
        &vx_def_TX_T_ITSEP,
        &vx_def_TX_T_ITENS,
        &vx_def_TX_T_PGCAIXA,
        &vx_def_TX_T_CHLIST,
        &vx_def_TX_T_USERS,
        &vx_def_TX_T_USERE,
        &vx_def_TX_T_USERSN,
        &vx_def_TX_T_GRITENS,
        &vx_def_TX_T_FOR,
        &vx_def_TX_T_PLACON,
        &vx_def_TX_T_MOVEST,
        &vx_def_TX_T_VENDE,
        &vx_def_TX_T_SALDOIT,
        &vx_def_TX_T_PDC,
        &vx_def_TX_T_ITPDC,
        &vx_def_TX_T_NFS,
        &vx_def_TX_T_ITNFS,
        &vx_def_TX_T_EQUIP,
        &vx_def_TX_T_CUSTOCID,
        &vx_def_TX_T_ORC,
        &vx_def_TX_T_CXDOC,
        &vx_def_TX_T_CST,
        &vx_def_TX_T_TPGTO,
        &vx_def_TX_T_FPGTO,
        &vx_def_TX_T_CFOP,
        &vx_def_TX_T_COMANDAIT,
        &vx_def_TX_T_FORMULA_COMANDA,
        &vx_def_TX_T_FORMULA_PEDIDO,
        &vx_def_TX_T_FORMULA_ORC,
        &vx_def_TX_T_INVENTARIO,
        &vx_def_TX_T_FORMULAS,
        &vx_def_TX_T_ITPROMO,
        &vx_def_TX_T_SEPCON,
        &vx_def_TX_T_DEPENDENTE,
        &vx_def_TX_T_ROTATECIT,
        &vx_def_TX_T_LOTE,
        &vx_def_TX_T_LOTEENV,
        &vx_def_TX_T_REDESOCCLI,
    };
    return tabelas;
}

} // namespace vx::TabelasDoEsquema
