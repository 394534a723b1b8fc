#include "core/entities/Tables.h"

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_VENDAS.h"
#include "core/entities/TT_ITSVEN.h"
#include "core/entities/TT_VendasTMP.h"
#include "core/entities/TT_ORC.h"
#include "core/entities/TT_ITORC.h"
#include "core/entities/TT_OBSAGUP.h"
#include "core/entities/TT_ITSREQ.h"
#include "core/entities/TT_SEPCON.h"
#include "core/entities/TT_ITSEP.h"
#include "core/entities/TT_ROMFRE.h"
#include "core/entities/TT_ENTIMED.h"
#include "core/entities/TT_ENTIMEDIT.h"
#include "core/entities/TT_ITENS.h"
#include "core/entities/TT_GRITENS.h"
#include "core/entities/TT_SUBGR.h"
#include "core/entities/TT_CUSTOCID.h"
#include "core/entities/TT_TRANSF.h"
#include "core/entities/TT_ITTRANSF.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_USERS.h"
#include "core/entities/TT_USERSN.h"
#include "core/entities/TT_USERE.h"
#include "core/entities/TT_VENDE.h"
#include "core/entities/TT_BLOQ.h"
#include "core/entities/TT_COMANDA.h"
#include "core/entities/TT_COMANDAIT.h"
#include "core/entities/TT_FORMULAS.h"
#include "core/entities/TT_FORMULA_PEDIDO.h"
#include "core/entities/TT_FORMULA_ORC.h"
#include "core/entities/TT_FORMULA_COMANDA.h"
#include "core/entities/TT_SALDOIT.h"
#include "core/entities/TT_MOVEST.h"
#include "core/entities/TT_LOTE.h"
#include "core/entities/TT_LOTEENV.h"
#include "core/entities/TT_INVENTARIO.h"
#include "core/entities/TT_TABPRECO.h"
#include "core/entities/TT_ALTPRCIT.h"
#include "core/entities/TT_PROMO.h"
#include "core/entities/TT_ITPROMO.h"
#include "core/entities/TT_COMISSAOPORMAKUP.h"
#include "core/entities/TT_PDC.h"
#include "core/entities/TT_ITPDC.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_ENDENT.h"
#include "core/entities/TT_REDESOCCLI.h"
#include "core/entities/TT_CADINDIC.h"
#include "core/entities/TT_REC.h"
#include "core/entities/TT_RECB.h"
#include "core/entities/TT_RECLOT.h"
#include "core/entities/TT_PAG.h"
#include "core/entities/TT_PAGB.h"
#include "core/entities/TV_ORDEMDEPAGAMENTO.h"
#include "core/entities/TT_DEBCRECLI.h"
#include "core/entities/TT_RECIBO.h"
#include "core/entities/TT_NFS.h"
#include "core/entities/TT_ITNFS.h"
#include "core/entities/TT_DI.h"
#include "core/entities/TT_EQUIP.h"
#include "core/entities/TT_MARCA.h"
#include "core/entities/TT_MODELO.h"
#include "core/entities/TT_TECNICO.h"
#include "core/entities/TT_ROTATEC.h"
#include "core/entities/TT_ROTATECIT.h"
#include "core/entities/TT_PESSOAL.h"
#include "core/entities/TSYS_ALERTAS.h"
#include "core/entities/TT_FOR.h"
#include "core/entities/TT_UF.h"
#include "core/entities/TT_CID.h"
#include "core/entities/TT_BAI.h"
#include "core/entities/TT_CEP.h"
#include "core/entities/TT_ZONA.h"
#include "core/entities/TT_ROTA.h"
#include "core/entities/TT_LIGCLI.h"
#include "core/entities/TT_MOTCHAM.h"
#include "core/entities/TT_TPGTO.h"
#include "core/entities/TT_FPGTO.h"
#include "core/entities/TT_FPGTO2.h"
#include "core/entities/TT_PGCAIXA.h"
#include "core/entities/TT_CXABE.h"
#include "core/entities/TT_CXDOC.h"
#include "core/entities/TT_FLUXOCX.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_PLACON.h"
#include "core/entities/TT_NFSV.h"
#include "core/entities/TT_ITNFSV.h"
#include "core/entities/TT_CST.h"
#include "core/entities/TT_CFOP.h"
#include "core/entities/TT_CLASFIS.h"
#include "core/entities/TRegras_Transicao_Reforma.h"
#include "core/entities/TT_EQUIPAMENTO.h"
#include "core/entities/TT_TIPOEQUIPAMENTO.h"
#include "core/entities/TT_AUTOMOVEL.h"
#include "core/entities/TT_MARCAAUTOMOVEL.h"
#include "core/entities/TT_MODELOAUTOMOVEL.h"
#include "core/entities/TT_IMOVEL.h"
#include "core/entities/TT_LOCACAO.h"
#include "core/entities/TT_CHLIST.h"
#include "core/entities/TT_LOCACAOCHK.h"
#include "core/entities/TT_DEPENDENTE.h"
#include "core/entities/TT_COTAASSOC.h"
#include "core/entities/TT_RECEITAS.h"
#include "core/entities/Entidade/TT_COLETA.h"
#include "core/entities/Entidades/TT_COLETA.h"
#include "core/entities/TT_COLETAITEM.h"
#include "core/entities/TT_VEICULOS.h"
#include "core/entities/compras/TT_PEDCMP.h"
#include "core/entities/recebimento/TT_PEDCMP.h"
#include "core/entities/compras/TT_ITPEDCMP.h"
#include "core/entities/recebimento/TT_ITPEDCMP.h"
#include "core/entities/TCabVenda.h"
#include "core/entities/TClassItemDaVenda.h"
#include "core/entities/TBaixaEstoqueDaVenda.h"
#include "core/entities/TMateriaPrimaDaVenda.h"
#include "core/entities/TFormulaDoVenda.h"
#include "core/entities/TInsereTituloDaVenda.h"
#include "core/entities/TCabTroca.h"
#include "core/entities/TAjustaSaldoEstoQue.h"
#include "core/entities/TAlteracaoDePrecos.h"
#include "core/entities/TItemDoAgrupamento.h"
#include "core/entities/TCabecalhoDaTransferencia.h"
#include "core/entities/TItemDaTransferecia.h"
#include "core/entities/TCadastroDePlanoDeContas.h"

namespace vx::entities {

const QList<const orm::TableDef *> &allTables()
{
    static const QList<const orm::TableDef *> list{
        &vx::TT_EMP::definition(),
        &vx::TT_VENDAS::definition(),
        &vx::TT_ITSVEN::definition(),
        &vx::TT_ORC::definition(),
        &vx::TT_ITORC::definition(),
        &vx::TT_OBSAGUP::definition(),
        &vx::TT_ITSREQ::definition(),
        &vx::TT_SEPCON::definition(),
        &vx::TT_ITSEP::definition(),
        &vx::TT_ROMFRE::definition(),
        &vx::TT_ENTIMED::definition(),
        &vx::TT_ENTIMEDIT::definition(),
        &vx::TT_ITENS::definition(),
        &vx::TT_GRITENS::definition(),
        &vx::TT_SUBGR::definition(),
        &vx::TT_CUSTOCID::definition(),
        &vx::TT_TRANSF::definition(),
        &vx::TT_ITTRANSF::definition(),
        &vx::TT_CONFIG::definition(),
        &vx::TT_USERS::definition(),
        &vx::TT_USERSN::definition(),
        &vx::TT_USERE::definition(),
        &vx::TT_VENDE::definition(),
        &vx::TT_BLOQ::definition(),
        &vx::TT_COMANDA::definition(),
        &vx::TT_COMANDAIT::definition(),
        &vx::TT_FORMULAS::definition(),
        &vx::TT_FORMULA_PEDIDO::definition(),
        &vx::TT_FORMULA_ORC::definition(),
        &vx::TT_FORMULA_COMANDA::definition(),
        &vx::TT_SALDOIT::definition(),
        &vx::TT_MOVEST::definition(),
        &vx::TT_LOTE::definition(),
        &vx::TT_LOTEENV::definition(),
        &vx::TT_INVENTARIO::definition(),
        &vx::TT_TABPRECO::definition(),
        &vx::TT_ALTPRCIT::definition(),
        &vx::TT_PROMO::definition(),
        &vx::TT_ITPROMO::definition(),
        &vx::TT_COMISSAOPORMAKUP::definition(),
        &vx::TT_PDC::definition(),
        &vx::TT_ITPDC::definition(),
        &vx::TT_CLI::definition(),
        &vx::TT_ENDENT::definition(),
        &vx::TT_REDESOCCLI::definition(),
        &vx::TT_CADINDIC::definition(),
        &vx::TT_REC::definition(),
        &vx::TT_RECB::definition(),
        &vx::TT_RECLOT::definition(),
        &vx::TT_PAG::definition(),
        &vx::TT_PAGB::definition(),
        &vx::TT_DEBCRECLI::definition(),
        &vx::TT_RECIBO::definition(),
        &vx::TT_NFS::definition(),
        &vx::TT_ITNFS::definition(),
        &vx::TT_DI::definition(),
        &vx::TT_EQUIP::definition(),
        &vx::TT_MARCA::definition(),
        &vx::TT_MODELO::definition(),
        &vx::TT_TECNICO::definition(),
        &vx::TT_ROTATEC::definition(),
        &vx::TT_ROTATECIT::definition(),
        &vx::TT_PESSOAL::definition(),
        &vx::TT_FOR::definition(),
        &vx::TT_UF::definition(),
        &vx::TT_CID::definition(),
        &vx::TT_BAI::definition(),
        &vx::TT_CEP::definition(),
        &vx::TT_ZONA::definition(),
        &vx::TT_ROTA::definition(),
        &vx::TT_LIGCLI::definition(),
        &vx::TT_MOTCHAM::definition(),
        &vx::TT_TPGTO::definition(),
        &vx::TT_FPGTO::definition(),
        &vx::TT_FPGTO2::definition(),
        &vx::TT_PGCAIXA::definition(),
        &vx::TT_CXABE::definition(),
        &vx::TT_CXDOC::definition(),
        &vx::TT_FLUXOCX::definition(),
        &vx::TT_BCO::definition(),
        &vx::TT_PLACON::definition(),
        &vx::TT_NFSV::definition(),
        &vx::TT_ITNFSV::definition(),
        &vx::TT_CST::definition(),
        &vx::TT_CFOP::definition(),
        &vx::TT_CLASFIS::definition(),
        &vx::TRegras_Transicao_Reforma::definition(),
        &vx::TT_EQUIPAMENTO::definition(),
        &vx::TT_TIPOEQUIPAMENTO::definition(),
        &vx::TT_AUTOMOVEL::definition(),
        &vx::TT_MARCAAUTOMOVEL::definition(),
        &vx::TT_MODELOAUTOMOVEL::definition(),
        &vx::TT_IMOVEL::definition(),
        &vx::TT_LOCACAO::definition(),
        &vx::TT_CHLIST::definition(),
        &vx::TT_LOCACAOCHK::definition(),
        &vx::TT_DEPENDENTE::definition(),
        &vx::TT_COTAASSOC::definition(),
        &vx::TT_RECEITAS::definition(),
        &vx::Entidade::TT_COLETA::definition(),
        &vx::TT_COLETAITEM::definition(),
        &vx::TT_VEICULOS::definition(),
        &vx::compras::TT_PEDCMP::definition(),
        &vx::compras::TT_ITPEDCMP::definition()};
    return list;
}

const QList<const orm::TableDef *> &allViews()
{
    static const QList<const orm::TableDef *> list{
        &vx::TV_ORDEMDEPAGAMENTO::definition()};
    return list;
}

// Every class: one per table, the view's, and the second classes that map a
// table another class already owns (a narrower goods-receipt view of the
// purchase order, the collection as the cash screens see it).
const QList<const orm::TableDef *> &allEntityClasses()
{
    static const QList<const orm::TableDef *> list = [] {
        QList<const orm::TableDef *> all = allTables();
        all += allViews();
        all += {&vx::Entidades::TT_COLETA::definition(), &vx::recebimento::TT_PEDCMP::definition(),
                &vx::recebimento::TT_ITPEDCMP::definition()};
        return all;
    }();
    return list;
}

const QList<const orm::TableDef *> &allRecords()
{
    static const QList<const orm::TableDef *> list{
        &vx::TT_VendasTMP::definition(),
        &vx::TSYS_ALERTAS::definition(),
        &vx::TCabVenda::definition(),
        &vx::TClassItemDaVenda::definition(),
        &vx::TBaixaEstoqueDaVenda::definition(),
        &vx::TMateriaPrimaDaVenda::definition(),
        &vx::TFormulaDoVenda::definition(),
        &vx::TInsereTituloDaVenda::definition(),
        &vx::TCabTroca::definition(),
        &vx::TAjustaSaldoEstoQue::definition(),
        &vx::TAlteracaoDePrecos::definition(),
        &vx::TItemDoAgrupamento::definition(),
        &vx::TCabecalhoDaTransferencia::definition(),
        &vx::TItemDaTransferecia::definition(),
        &vx::TCadastroDePlanoDeContas::definition()};
    return list;
}

const orm::TableDef *findTable(QStringView name)
{
    for (const orm::TableDef *t : allTables())
        if (name.compare(t->tableName(), Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

} // namespace vx::entities
