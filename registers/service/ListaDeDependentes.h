#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

struct DependenteDoFuncionario;

// Which row of the dependant work list the dependant dialog shows.
class TAuxDependenteFuncionario
{
public:
    int getAutoCod() const { return m_autocod; }
    void setAutoCod(int v) { m_autocod = v; }
    int getCdEmp() const { return m_cdEmp; }
    void setCdEmp(int v) { m_cdEmp = v; }
    int getCdCli() const { return m_cdCli; }
    void setCdCli(int v) { m_cdCli = v; }
    QString getCdUsu() const { return m_cdUsu; }
    void setCdUsu(const QString &v) { m_cdUsu = v; }
    int getOrdenar() const { return m_ordenar; }
    void setOrdenar(int v) { m_ordenar = v; }
    int getMaxOrder() const { return m_maxOrder; }
    void setMaxOrder(int v) { m_maxOrder = v; }

private:
    int m_autocod = -1; // the stored dependant; -1 for a new one
    int m_cdEmp = 0;
    int m_cdCli = -1;
    QString m_cdUsu;
    int m_ordenar = -1; // the row edited; -1 for a new one
    int m_maxOrder = 1; // the next free position in the list
};

// The city and state of the chosen district's city.
class TCidade
{
public:
    QString getDescricao() const { return m_descricao; }
    void setDescricao(const QString &v) { m_descricao = v; }
    QString getUf() const { return m_uf; }
    void setUf(const QString &v) { m_uf = v; }

private:
    QString m_descricao, m_uf;
};

// A row of the work list.
struct LinhaDeDependente
{
    int ordernar = 0;
    int autocod = -1;
    int cdcli = -1; // -1 for a dependant added on the screen
    QString nome;
    QDate nascimento, cadastro;
    bool deficiente = false;
    int idade = 0;
};

// The dependant tab's work list of one company and user in the shared
// table t_auxDependenteFuncionario: rows 1..n, told apart from other
// users' by the user code. What the dialog saves lands here; the
// employee's save writes it to t_dependenteFuncionario.
class ListaDeDependentes
{
public:
    ListaDeDependentes(Session &session, QString usuario) : m_session(session), m_usuario(std::move(usuario)) {}

    QList<LinhaDeDependente> Linhas(int cdemp);
    std::optional<LinhaDeDependente> Linha(int cdemp, int ordernar);
    // The data object for a new row ("Novo") or for the row at `ordernar`.
    TAuxDependenteFuncionario ParaNovo(int cdemp);
    TAuxDependenteFuncionario ParaAlterar(int cdemp, const LinhaDeDependente &linha);

    void Esvaziar(int cdemp);
    // The list replaced by the employee's stored dependants, in their order.
    void CopiarDoFuncionario(int cdemp, int cdcli, const QDate &hoje);
    // A new row at `dado`'s next free position, or the row at its position
    // updated in place, keeping its code and employee.
    void Gravar(const TAuxDependenteFuncionario &dado, const QString &nome, const QDate &nascimento, bool deficiente,
                int idade, const QDate &hoje);
    // The row removed, its stored dependant deleted at once and the rows
    // after it moved up, so the positions stay 1..n.
    void Excluir(int cdemp, int ordernar);
    // The rows of company `de` moved after those of company `para`: a
    // company typed over another takes the dependants already listed.
    void Levar(int de, int para);
    // The rows as the employee's save writes them.
    QList<DependenteDoFuncionario> ParaGravar(int cdemp);

private:
    Session &m_session;
    QString m_usuario;
};

// The city and state of a district's city; empty when it has none.
TCidade CidadeDoBairro(Session &session, int cdBairro);

} // namespace vx::registers
