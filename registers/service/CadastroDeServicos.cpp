/*
 * Keeps the services with the products each one uses, and the statuses that order items carry.
 * Salvar writes a service and adds its product links, RemoverProduto takes a single link out, and
 * Excluir drops the links along with the service. Before a delete, the tables that may name the
 * record are asked, and a hit is refused with one shared message. Both Salvar methods put a new
 * key into the object passed in, so saving that object again updates the same row.
 */
#include "registers/service/CadastroDeServicos.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

// One text for the refusals here and in CadastroDeAcessorios::Excluir.
QString MensagemDeRegistroEmUso()
{
    return u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s;
}

std::optional<Servico> CadastroDeServicos::Carregar(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, descServ FROM t_serv WHERE autocod = ?"_s, {autocod});
    if (!q.next())
        return std::nullopt;
    Servico s;
    s.autocod = q.value(0).toInt();
    s.descServ = q.value(1).toString().trimmed();
    // The first result is released before the second query runs on the same session.
    q.finish();
    // An item is found by code and company together. The inner join leaves out a link whose item
    // no longer exists.
    QSqlQuery p = m_session.exec(u"SELECT si.cdItem, si.cdEmp, i.deitem FROM t_servItens si JOIN t_itens i ON "
                                 "i.cditem = si.cdItem AND i.cdemp = si.cdEmp WHERE si.cdServ = ? ORDER BY i.deitem"_s,
                                 {autocod});
    while (p.next())
        s.produtos.append({p.value(0).toInt(), p.value(1).toInt(), p.value(2).toString().trimmed()});
    return s;
}

// Finds only items with servicoSN 'S'. The same code may exist in several companies and the lowest
// cdemp wins: code 7 in companies 2 and 5 gives the item of company 2.
std::optional<ProdutoDeServico> CadastroDeServicos::Produto(int cdItem)
{
    QSqlQuery q = m_session.exec(
        u"SELECT cditem, cdemp, deitem FROM t_itens WHERE cditem = ? AND servicoSN = 'S' ORDER BY cdemp"_s, {cdItem});
    if (!q.next())
        return std::nullopt;
    return ProdutoDeServico{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed()};
}

int CadastroDeServicos::Salvar(Servico &servico)
{
    if (servico.descServ.trimmed().isEmpty())
        throw Error(u"Campo Descrição Obrigatório"_s);
    if (servico.produtos.isEmpty())
        throw Error(u"Selecionar Itens"_s);
    Transaction tx(m_session);
    const QString descricao = servico.descServ.trimmed().toUpper();
    int chave = servico.autocod;
    if (chave > 0)
        m_session.command(u"UPDATE t_serv SET descServ = ? WHERE autocod = ?"_s, {descricao, chave});
    else
        chave = m_session.scalar(u"INSERT INTO t_serv (descServ) VALUES (?) RETURNING autocod"_s, {descricao}).toInt();
    const QStringList colunas{u"cdServ"_s, u"cdItem"_s, u"cdEmp"_s};
    // The three columns also serve as the key of the upsert, so saving a service again matches the
    // links already stored and does not repeat them.
    const QString link = m_session.dialect().upsert(u"t_servItens"_s, colunas, colunas);
    for (const ProdutoDeServico &p : servico.produtos)
        m_session.command(link, {chave, p.cdItem, p.cdEmp});
    tx.commit();
    // Set only after the commit: when a statement fails on a new service, autocod stays as it was
    // and the next try inserts again.
    servico.autocod = chave;
    return chave;
}

// The item must belong to an order present in t_os. The service it was used under plays no part,
// so use under another service counts too.
bool CadastroDeServicos::ProdutoEmUso(int cdItem, int cdEmp)
{
    return m_session
        .scalar(u"SELECT 1 FROM t_osItens i JOIN t_os o ON o.autocod = i.cdOs WHERE i.cdItem = ? AND i.cdemp = ?"_s,
                {cdItem, cdEmp})
        .isValid();
}

// The link goes from the table at once, without waiting for Salvar. A service not saved yet has no
// key and so no stored links.
void CadastroDeServicos::RemoverProduto(int cdServ, const ProdutoDeServico &produto)
{
    if (cdServ <= 0)
        return;
    if (ProdutoEmUso(produto.cdItem, produto.cdEmp))
        throw Error(MensagemDeRegistroEmUso());
    m_session.command(u"DELETE FROM t_servItens WHERE cdItem = ? AND cdEmp = ? AND cdServ = ?"_s,
                      {produto.cdItem, produto.cdEmp, cdServ});
}

void CadastroDeServicos::Excluir(int autocod, const std::optional<ProdutoDeServico> &selecionado)
{
    if (autocod <= 0)
        return;
    if (selecionado && ProdutoEmUso(selecionado->cdItem, selecionado->cdEmp))
        throw Error(MensagemDeRegistroEmUso());
    // An order that holds the service keeps its link: the service stays.
    if (m_session.scalar(u"SELECT 1 FROM t_serv_os WHERE cdServ = ?"_s, {autocod}).isValid())
        throw Error(MensagemDeRegistroEmUso());
    // Links and service go in one transaction, so a failure does not leave a service stripped of
    // its products.
    Transaction tx(m_session);
    m_session.command(u"DELETE FROM t_servItens WHERE cdServ = ?"_s, {autocod});
    m_session.command(u"DELETE FROM t_serv WHERE autocod = ?"_s, {autocod});
    tx.commit();
}

std::optional<StatusDaOS> CadastroDeStatus::Carregar(int autocod)
{
    QSqlQuery q = m_session.exec(
        u"SELECT autocod, descStatus, calcularEmOS, excluirOS, permitirTrocaTecnico FROM t_status WHERE autocod = ?"_s,
        {autocod});
    if (!q.next())
        return std::nullopt;
    // Only S counts as yes; a null, an empty text or another letter reads as false.
    auto s = [&](int i) { return q.value(i).toString().trimmed() == u"S"_s; };
    return StatusDaOS{q.value(0).toInt(), q.value(1).toString().trimmed(), s(2), s(3), s(4)};
}

int CadastroDeStatus::Salvar(StatusDaOS &status)
{
    if (status.descStatus.trimmed().isEmpty())
        throw Error(u"Campo Descrição Obrigatório"_s);
    // Same order as the columns in both statements. The UPDATE appends the key last, for its
    // WHERE.
    const QVariantList valores{status.descStatus.trimmed().toUpper(), MarcaSN(status.calcularEmOS), MarcaSN(status.excluirOS),
                               MarcaSN(status.permitirTrocaTecnico)};
    if (status.autocod > 0) {
        m_session.command(u"UPDATE t_status SET descStatus = ?, calcularEmOS = ?, excluirOS = ?, "
                          "permitirTrocaTecnico = ? WHERE autocod = ?"_s,
                          valores + QVariantList{status.autocod});
    } else {
        status.autocod = m_session
                             .scalar(u"INSERT INTO t_status (descStatus, calcularEmOS, excluirOS, permitirTrocaTecnico) "
                                     "VALUES (?, ?, ?, ?) RETURNING autocod"_s,
                                     valores)
                             .toInt();
    }
    return status.autocod;
}

void CadastroDeStatus::Excluir(int autocod)
{
    // A status not saved yet has no row to delete.
    if (autocod <= 0)
        return;
    // Items of orders and of orders being edited, and the three settings,
    // name the status by its code; the schema keeps no foreign keys, so the
    // refusal is asked here.
    const bool usado =
        m_session.scalar(u"SELECT 1 FROM t_osItens WHERE cdstatus = ?"_s, {autocod}).isValid() ||
        m_session.scalar(u"SELECT 1 FROM t_tempItemOs WHERE cdstatus = ?"_s, {autocod}).isValid() ||
        m_session
            .scalar(u"SELECT 1 FROM t_config WHERE cdstatus = ? OR cdstatusmanutencao = ? OR cdstatusfinalizado = ?"_s,
                    {autocod, autocod, autocod})
            .isValid();
    // One use is enough to refuse: the searches above stop at the first table that names the
    // status.
    if (usado)
        throw Error(MensagemDeRegistroEmUso());
    m_session.command(u"DELETE FROM t_status WHERE autocod = ?"_s, {autocod});
}

} // namespace vx::registers
