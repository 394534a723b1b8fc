/*
 * Collects corrections to products and stored invoice rows in two maps and writes them later in
 * batches. Registering a product correction also puts it in the register's cache at once, so the
 * rules work with it before the database has it. The Persistir methods write one map each, and
 * empty it once its transaction is committed.
 */
#include "fiscal/nfe/emissao/PendenciasDaNota.h"

#include "core/db/Session.h"
#include "core/entities/TT_ITNFS.h"
#include "fiscal/nfe/emissao/LinhaDaNota.h"
#include "core/orm/SimpleDAO.h"
#include "fiscal/nfe/emissao/CadastrosDaNota.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

void PendenciasDaNota::RegistrarPendenciaDoItem(const ItemDaNota &linha, bool alterarCst)
{
    const QString chave = CadastrosDaNota::ChaveDoItem(linha.cditem, linha.empitem);
    // The lookup creates the entry when the key is new, which CdItem 0 shows. For a known product
    // the later values replace the earlier ones.
    TItemPendente &p = m_itens[chave];
    if (p.CdItem == 0) {
        p.CdItem = linha.cditem;
        p.CdEmp = linha.empitem;
    }
    p.CodCla = linha.codcla;
    p.Und = linha.und;
    p.Cest = linha.cest;
    p.AlterarCodCst = p.AlterarCodCst || alterarCst;
    // The tax situation is taken only from a row that asks for it, so a later row without the flag
    // does not overwrite the code to be written.
    if (alterarCst)
        p.CodCst = linha.codcst;
    AplicarPendenciaNoCacheDoItem(p);
}

void PendenciasDaNota::AplicarPendenciaNoCacheDoItem(const TItemPendente &p)
{
    // The rules read the item again right after the post: the cache holds
    // the corrected item from now on, whether or not it was read before.
    TT_ITENS item = m_cadastros.BuscarItem(p.CdItem);
    // A product the register does not have is not put in the cache; its correction stays in the
    // batch.
    if (item.CDITEM() == 0)
        return;
    item.SetCODNCM(p.CodCla);
    item.SetCLASFIS(p.CodCla);
    item.SetUNDVEN(p.Und);
    item.SetCEST(p.Cest);
    if (p.AlterarCodCst)
        item.SetCODCST(p.CodCst);
    m_cadastros.AtualizarItemEmCache(item);
}

void PendenciasDaNota::ReaplicarNoCache(int cditem)
{
    // The batch is keyed by product and company, so one product can have several entries here.
    for (const TItemPendente &p : std::as_const(m_itens))
        if (p.CdItem == cditem)
            AplicarPendenciaNoCacheDoItem(p);
}

void PendenciasDaNota::RegistrarPendenciaDoItNfs(const ItemDaNota &linha, int autocodDaNota)
{
    // An invoice not yet stored has no rows to correct: its items carry the values themselves.
    if (autocodDaNota <= 0)
        return;
    TItNfsPendente &p = m_itNfs[linha.seq];
    p.Seq = linha.seq;
    p.Und = linha.und;
    p.CodCst = linha.codcst;
    p.CodCla = linha.codcla;
    p.InfoAdic = linha.infoAdic;
    p.InfoAdic2 = linha.infoAdic2;
    p.NrPedCmp = linha.nrPedCmp;
    p.SeqPed = linha.seqPed;
    p.veiculo = linha.veiculo;
}

void PendenciasDaNota::PersistirPendenciasDosItens(Session &principal)
{
    if (m_itens.isEmpty())
        return;
    // This is the database's own expression for the current time, so it is joined into the
    // statement and not bound as a value.
    const QString agora = principal.dialect().now();
    const QString comCst = u"UPDATE T_ITENS SET updatedAt = "_s + agora + u", DTALTERACAO = "_s + agora
                           + u", CLASFIS = ?, UNDVEN = ?, CODCST = ?, CEST = ? WHERE CDITEM = ? AND CDEMP = ?"_s;
    const QString semCst = u"UPDATE T_ITENS SET updatedAt = "_s + agora + u", DTALTERACAO = "_s + agora
                           + u", CLASFIS = ?, UNDVEN = ?, CEST = ? WHERE CDITEM = ? AND CDEMP = ?"_s;
    Transaction tx(principal);
    for (const TItemPendente &p : std::as_const(m_itens)) {
        // The tax situation is left out of the statement unless a row asked to change it, so the
        // registered one is not overwritten with a blank.
        if (p.AlterarCodCst)
            principal.command(comCst, {p.CodCla, p.Und, p.CodCst, p.Cest, p.CdItem, p.CdEmp});
        else
            principal.command(semCst, {p.CodCla, p.Und, p.Cest, p.CdItem, p.CdEmp});
    }
    tx.commit();
    m_itens.clear();
}

void PendenciasDaNota::PersistirPendenciasDoItNfs(Session &principal)
{
    if (m_itNfs.isEmpty())
        return;
    orm::TSimpleDAO<TT_ITNFS> dao(orm::TSimpleQuery::New(principal));
    Transaction tx(principal);
    for (const TItNfsPendente &p : std::as_const(m_itNfs)) {
        auto row = dao.Find(p.Seq);
        // A row no longer in the table is passed over, and its correction is dropped with the
        // batch when the others are committed.
        if (row->SEQ() == 0)
            continue;
        row->SetUND(p.Und);
        row->SetCODCST(p.CodCst);
        row->SetCODCLA(p.CodCla);
        row->SetINFOADIC(p.InfoAdic);
        row->SetINFOADIC2(p.InfoAdic2);
        row->SetNRPEDCMP(p.NrPedCmp);
        row->SetSEQPED(p.SeqPed);
        GravarVeiculo(*row, p.veiculo);
        dao.Update(*row);
    }
    tx.commit();
    m_itNfs.clear();
}

} // namespace vx::nfe
