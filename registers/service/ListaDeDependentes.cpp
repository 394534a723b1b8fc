/*
 * Keeps a user's editable copy of an employee's dependants in t_auxDependenteFuncionario, apart
 * from the stored ones in t_dependenteFuncionario. CopiarDoFuncionario fills the copy, ParaNovo or
 * ParaAlterar prepares the object that Gravar takes, and ParaGravar hands the rows over for the
 * employee's save. Excluir is the exception, as it also deletes the stored dependant. Positions
 * must run 1..n without gaps, because ParaNovo derives the next one from the number of rows.
 * CidadeDoBairro is a separate lookup that uses none of this.
 */
#include "registers/service/ListaDeDependentes.h"

#include "core/db/Session.h"
#include "core/db/ValoresSql.h"
#include "registers/service/CadastroDeFuncionarios.h"
#include "registers/service/FolhaDePagamento.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// An invalid date is bound as a NULL of text type, so a missing birth date is stored as no date.
QVariant Dia(const QDate &d)
{
    return d.isValid() ? sql::momento(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType::fromType<QString>());
}

// LerLinha reads these columns by position, so the order here and the indexes there must change
// together.
const QString Colunas = u"ordernar, autocod, cdcli, nome, dataNascimento, dataCadastro, deficiente, idade"_s;

// Expects the query to stand on a row already; the callers advance it.
LinhaDeDependente LerLinha(const QSqlQuery &q)
{
    LinhaDeDependente l;
    l.ordernar = q.value(0).toInt();
    // A NULL would read as 0 through toInt, so it is turned into -1, the mark for a row with no
    // stored dependant or no employee.
    l.autocod = q.value(1).isNull() ? -1 : q.value(1).toInt();
    l.cdcli = q.value(2).isNull() ? -1 : q.value(2).toInt();
    l.nome = q.value(3).toString().trimmed();
    l.nascimento = sql::lerMomento(q.value(4)).date();
    l.cadastro = sql::lerMomento(q.value(5)).date();
    l.deficiente = q.value(6).toString().trimmed() == u"S"_s;
    l.idade = q.value(7).toInt();
    return l;
}

} // namespace

QList<LinhaDeDependente> ListaDeDependentes::Linhas(int cdemp)
{
    QSqlQuery q = m_session.exec(u"SELECT "_s + Colunas
                                     + u" FROM t_auxDependenteFuncionario WHERE cdemp = ? AND cdUsu = ? ORDER BY ordernar"_s,
                                 {cdemp, m_usuario});
    QList<LinhaDeDependente> r;
    while (q.next())
        r << LerLinha(q);
    return r;
}

std::optional<LinhaDeDependente> ListaDeDependentes::Linha(int cdemp, int ordernar)
{
    QSqlQuery q = m_session.exec(u"SELECT "_s + Colunas
                                     + u" FROM t_auxDependenteFuncionario WHERE cdemp = ? AND cdUsu = ? AND ordernar = ?"_s,
                                 {cdemp, m_usuario, ordernar});
    if (!q.next())
        return std::nullopt;
    return LerLinha(q);
}

// An `ordenar` of -1 makes Gravar insert rather than update. The next position is the row count
// plus one: with three rows it is 4, which is free only while the positions have no gaps.
TAuxDependenteFuncionario ListaDeDependentes::ParaNovo(int cdemp)
{
    TAuxDependenteFuncionario d;
    d.setCdEmp(cdemp);
    d.setCdCli(-1);
    d.setCdUsu(m_usuario);
    d.setOrdenar(-1);
    d.setAutoCod(-1);
    d.setMaxOrder(int(Linhas(cdemp).size()) + 1);
    return d;
}

TAuxDependenteFuncionario ListaDeDependentes::ParaAlterar(int cdemp, const LinhaDeDependente &linha)
{
    // Starting from ParaNovo also fills in the next free position, which Gravar needs if the
    // edited row turns out to be gone.
    TAuxDependenteFuncionario d = ParaNovo(cdemp);
    d.setCdCli(linha.cdcli);
    d.setOrdenar(linha.ordernar);
    d.setAutoCod(linha.autocod);
    return d;
}

void ListaDeDependentes::Esvaziar(int cdemp)
{
    m_session.command(u"DELETE FROM t_auxDependenteFuncionario WHERE cdemp = ? AND cdUsu = ?"_s, {cdemp, m_usuario});
}

void ListaDeDependentes::CopiarDoFuncionario(int cdemp, int cdcli, const QDate &hoje)
{
    // Emptying and refilling share one transaction, so the old list is not given up without the
    // new one.
    Transaction t(m_session);
    Esvaziar(cdemp);
    QSqlQuery q = m_session.exec(u"SELECT autocod, nome, dataNascimento, dataCadastro, deficiente "
                                 "FROM t_dependenteFuncionario WHERE cdemp = ? AND cdcli = ? ORDER BY autocod"_s,
                                 {cdemp, cdcli});
    // Incremented before use, so the first dependant gets position 1. The stored keys go along as
    // `autocod`, which later tells these rows from newly added ones.
    int ordernar = 0;
    while (q.next()) {
        const QDate nascimento = sql::lerMomento(q.value(2)).date();
        // The registration date is carried over from the stored dependant, but the age is worked
        // out anew for `hoje`.
        m_session.command(u"INSERT INTO t_auxDependenteFuncionario (cdemp, cdUsu, ordernar, autocod, cdcli, nome, "
                          "dataNascimento, dataCadastro, deficiente, idade) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                          {cdemp, m_usuario, ++ordernar, q.value(0).toInt(), cdcli, q.value(1).toString().trimmed(),
                           Dia(nascimento), Dia(sql::lerMomento(q.value(3)).date()), q.value(4).toString().trimmed(),
                           FolhaDePagamento::Idade(nascimento, hoje)});
    }
    t.commit();
}

// Company and user come from `dado`, not from this object, so `dado` should be one built by
// ParaNovo or ParaAlterar.
void ListaDeDependentes::Gravar(const TAuxDependenteFuncionario &dado, const QString &nome, const QDate &nascimento,
                                bool deficiente, int idade, const QDate &hoje)
{
    const QString sn = deficiente ? u"S"_s : u"N"_s;
    // Returns only when exactly one row was updated. If the row has vanished since the dialog
    // opened, the count is 0 and the data goes on to the INSERT, so what was typed is not lost.
    // Both ways set the registration date to `hoje`.
    if (dado.getOrdenar() > 0
        && m_session.command(u"UPDATE t_auxDependenteFuncionario SET nome = ?, dataNascimento = ?, dataCadastro = ?, "
                             "deficiente = ?, idade = ? WHERE cdemp = ? AND cdUsu = ? AND ordernar = ?"_s,
                             {nome, Dia(nascimento), Dia(hoje), sn, idade, dado.getCdEmp(), dado.getCdUsu(),
                              dado.getOrdenar()})
               == 1)
        return;
    // The employee is left NULL, which LerLinha reads back as -1. A new dependant carries the
    // `autocod` of -1 set by ParaNovo.
    m_session.command(u"INSERT INTO t_auxDependenteFuncionario (cdemp, cdUsu, ordernar, autocod, cdcli, nome, "
                      "dataNascimento, dataCadastro, deficiente, idade) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                      {dado.getCdEmp(), dado.getCdUsu(), dado.getMaxOrder(), dado.getAutoCod(),
                       QVariant(QMetaType::fromType<int>()), nome, Dia(nascimento), Dia(hoje), sn, idade});
}

void ListaDeDependentes::Excluir(int cdemp, int ordernar)
{
    // Read before the delete, because the key of the stored dependant is known only from this row.
    // A position that does not exist changes nothing.
    const std::optional<LinhaDeDependente> linha = Linha(cdemp, ordernar);
    if (!linha)
        return;
    Transaction t(m_session);
    m_session.command(u"DELETE FROM t_auxDependenteFuncionario WHERE cdemp = ? AND cdUsu = ? AND ordernar = ?"_s,
                      {cdemp, m_usuario, ordernar});
    // A row added on the screen has -1 here and exists only in the work list, so there is no
    // stored dependant to delete.
    if (linha->autocod > 0)
        m_session.command(u"DELETE FROM t_dependenteFuncionario WHERE autocod = ?"_s, {linha->autocod});
    // One row at a time, from the lowest, so no two rows share a position
    // on the way.
    QSqlQuery q = m_session.exec(u"SELECT ordernar FROM t_auxDependenteFuncionario WHERE cdemp = ? AND cdUsu = ? "
                                 "AND ordernar > ? ORDER BY ordernar"_s,
                                 {cdemp, m_usuario, ordernar});
    // The positions are collected before the first update, so the query is not being read while
    // its rows change. With rows 1 to 4 and 2 removed, the list holds 3 and 4, which become 2 and
    // 3.
    QList<int> depois;
    while (q.next())
        depois << q.value(0).toInt();
    for (int o : depois)
        m_session.command(u"UPDATE t_auxDependenteFuncionario SET ordernar = ordernar - 1 "
                          "WHERE cdemp = ? AND cdUsu = ? AND ordernar = ?"_s,
                          {cdemp, m_usuario, o});
    t.commit();
}

void ListaDeDependentes::Levar(int de, int para)
{
    // Moving a list onto its own company would add its last position to each row: 1 and 2 would
    // become 3 and 4, and the list would no longer start at 1.
    if (de == para || de <= 0 || para <= 0)
        return;
    Transaction t(m_session);
    // COALESCE gives 0 for an empty target, so the moved rows then keep their positions. With
    // three rows already there, the moved 1 and 2 become 4 and 5.
    const int ultima = m_session
                           .scalar(u"SELECT COALESCE(MAX(ordernar), 0) FROM t_auxDependenteFuncionario "
                                   "WHERE cdemp = ? AND cdUsu = ?"_s,
                                   {para, m_usuario})
                           .toInt();
    m_session.command(u"UPDATE t_auxDependenteFuncionario SET cdemp = ?, ordernar = ordernar + ? "
                      "WHERE cdemp = ? AND cdUsu = ?"_s,
                      {para, ultima, de, m_usuario});
    t.commit();
}

QList<DependenteDoFuncionario> ListaDeDependentes::ParaGravar(int cdemp)
{
    QList<DependenteDoFuncionario> r;
    // Keeps the order of the list. A dependant not yet stored goes out with `autocod` -1; the
    // registration date and the age are not passed on.
    for (const LinhaDeDependente &l : Linhas(cdemp))
        r << DependenteDoFuncionario{l.autocod, l.nome, l.nascimento, l.deficiente};
    return r;
}

TCidade CidadeDoBairro(Session &session, int cdBairro)
{
    // The inner join gives no row for an unknown district or one whose city does not exist, and
    // the result then keeps both texts empty.
    QSqlQuery q = session.exec(u"SELECT c.decid, c.uf FROM t_cid c JOIN t_bai b ON c.autocod = b.codcid "
                               "WHERE b.autocod = ?"_s,
                               {cdBairro});
    TCidade c;
    if (q.next()) {
        c.setDescricao(q.value(0).toString().trimmed());
        c.setUf(q.value(1).toString().trimmed());
    }
    return c;
}

} // namespace vx::registers
