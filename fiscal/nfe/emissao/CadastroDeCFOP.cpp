/*
 * Loads, saves and deletes fiscal operation codes, allowing for the same code being stored in
 * several rows. Loading and saving find the rows through one query by trimmed code, in AUTOCOD
 * order. Saving validates and normalises the record before it opens a transaction, and a deletion
 * checks the invoices first.
 */
#include "fiscal/nfe/emissao/CadastroDeCFOP.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::nfe {

namespace {

orm::TEntityList<TT_CFOP> pelaChave(Session &s, const QString &codigo)
{
    orm::TSimpleDAO<TT_CFOP> dao(orm::TSimpleQuery::New(s));
    orm::TEntityList<TT_CFOP> lista;
    dao.SQL().Where(u"CDCFOP = :c"_s).Param(u"c"_s, codigo.trimmed()).OrderBy(u"AUTOCOD"_s);
    dao.Find(lista);
    return lista;
}

} // namespace

TT_CFOP CadastroDeCFOP::Carregar(const QString &codigo) const
{
    // With duplicates the row with the highest AUTOCOD is the one shown.
    auto lista = pelaChave(m_s, codigo);
    if (!lista.empty())
        return *lista.back();
    TT_CFOP novo;
    novo.SetCDCFOP(codigo.trimmed());
    return novo;
}

bool CadastroDeCFOP::Existe(const QString &codigo) const { return !pelaChave(m_s, codigo).empty(); }

void CadastroDeCFOP::Salvar(TT_CFOP &cfop, const QDateTime &agora)
{
    const QString codigo = cfop.CDCFOP().trimmed().toUpper();
    if (codigo.isEmpty())
        throw Error(u"Informe o código do CFOP!"_s);
    const QString direcao = cfop.ENTSAI().trimmed().toUpper();
    if (!direcao.isEmpty() && direcao != u"E"_s && direcao != u"S"_s)
        throw Error(u"Status inválido: informe (E) entrada ou (S) saída."_s);
    cfop.SetCDCFOP(codigo);
    cfop.SetENTSAI(direcao);
    cfop.SetDECFOP(cfop.DECFOP().toUpper());
    cfop.SetCFOP1(cfop.CFOP1().toUpper());
    cfop.SetCFOP2(cfop.CFOP2().toUpper());
    cfop.SetCFOP3(cfop.CFOP3().toUpper());
    cfop.SetDTALTCFO(agora);
    orm::TSimpleDAO<TT_CFOP> dao(orm::TSimpleQuery::New(m_s));
    // Opened before the rows are read, so that the choice between insert and update and the writes
    // themselves belong to one transaction.
    Transaction tx(m_s);
    auto existentes = pelaChave(m_s, codigo);
    if (existentes.empty()) {
        dao.Insert(cfop);
    } else {
        // Every row of the code gets the edited columns (a register kept
        // by hand may hold the same code twice).
        for (const auto &e : existentes) {
            // Starts from the stored row, so its key and the columns not listed below keep their
            // values. A new editable column must be added to the list or it will be saved only on
            // insert.
            TT_CFOP linha = *e;
            for (int c : {int(TT_CFOP::c_DECFOP), int(TT_CFOP::c_ICMSCFOP), int(TT_CFOP::c_ENTSAI),
                          int(TT_CFOP::c_TRANSF), int(TT_CFOP::c_INDUSTRIA), int(TT_CFOP::c_MOVSN),
                          int(TT_CFOP::c_CALCPISCOFSN), int(TT_CFOP::c_SEMPAGTO), int(TT_CFOP::c_CFOP1),
                          int(TT_CFOP::c_CFOP2), int(TT_CFOP::c_CFOP3), int(TT_CFOP::c_DTALTCFO)})
                linha.setField(c, cfop.field(c));
            dao.Update(linha);
            // After the loop the record holds the key of the last row, the same one Carregar
            // picks.
            cfop.SetAUTOCOD(linha.AUTOCOD());
        }
    }
    tx.commit();
}

bool CadastroDeCFOP::Excluir(const QString &codigo)
{
    // The count and the delete share one transaction; when the code is in use the function leaves
    // without a commit.
    Transaction tx(m_s);
    if (m_s.scalar(u"SELECT COUNT(*) FROM T_NFS WHERE CFOP = ?"_s, {codigo.trimmed()}).toLongLong() > 0)
        return false;
    m_s.command(u"DELETE FROM T_CFOP WHERE CDCFOP = ?"_s, {codigo.trimmed()});
    tx.commit();
    return true;
}

} // namespace vx::nfe
