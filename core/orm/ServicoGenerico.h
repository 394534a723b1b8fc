#pragma once

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"

#include <QSet>
#include <QStringList>

#include <memory>

namespace vx::orm {

// The generic table service over one entity class: lists, finds, inserts,
// updates and deletes rows of the entity's table through the generic DAO,
// keeping the last result set. Column names given by a caller are checked
// against the entity's definition and values always go in as parameters.
template<typename T>
class TService
{
public:
    // `parent` is the record the writes use; the service does not own it.
    TService(Session &session, T &parent) : m_session(session), m_parent(parent), m_dao(TSimpleQuery::New(session)) {}

    const TEntityList<T> &Listar()
    {
        m_dao.Find(m_resultado);
        return m_resultado;
    }
    const TEntityList<T> &ListarPorId(int id)
    {
        m_resultado.clear();
        std::unique_ptr<T> e = std::make_unique<T>();
        if (m_dao.findByKey(id, *e))
            m_resultado.push_back(std::move(e));
        return m_resultado;
    }
    // The rows whose column `chave` equals `valor`; a name that is no column
    // of the entity is refused (vx::Error) before any statement.
    const TEntityList<T> &ListarPorFiltro(const QString &chave, const QVariant &valor)
    {
        const ColumnDef &c = coluna(chave);
        m_dao.SQL().Where(c.columnName() + QStringLiteral(" = :valor")).Param(QStringLiteral("valor"), valor).End().Find(
            m_resultado);
        return m_resultado;
    }
    const TEntityList<T> &resultado() const { return m_resultado; }

    TService &Inserir()
    {
        m_dao.Insert(m_parent);
        return *this;
    }
    // Updates the parent's row by its key: only the columns in `colunas`
    // when given (what a DTO's setters touched), every column otherwise.
    TService &Atualizar(const QSet<int> *colunas = nullptr)
    {
        if (!colunas) {
            m_dao.Update(m_parent);
            return *this;
        }
        const TableDef &def = T::definition();
        QStringList sets, chaves;
        QVariantList valores, valoresDasChaves;
        for (int i = 0; i < def.columnCount(); ++i) {
            const ColumnDef &c = def.columns[std::size_t(i)];
            if (c.isKey()) {
                chaves << c.columnName() + QStringLiteral(" = ?");
                valoresDasChaves << DaoCore::toParameter(c, m_parent.field(i));
            } else if (colunas->contains(i) && c.isWritten()) {
                sets << c.columnName() + QStringLiteral(" = ?");
                valores << DaoCore::toWrittenParameter(c, def.tableName(), m_parent.field(i));
            }
        }
        if (chaves.isEmpty())
            throw Error(QStringLiteral("A tabela %1 não tem chave: o registro não pode ser atualizado.").arg(def.tableName()));
        if (sets.isEmpty())
            return *this;
        m_session.command(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                              .arg(def.tableName(), sets.join(QStringLiteral(", ")),
                                   chaves.join(QStringLiteral(" AND "))),
                          valores + valoresDasChaves);
        return *this;
    }
    TService &Excluir()
    {
        m_dao.Delete(m_parent);
        return *this;
    }
    TService &Excluir(const QString &campo, const QVariant &valor)
    {
        const ColumnDef &c = coluna(campo);
        m_session.command(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(T::definition().tableName(), c.columnName()),
                          {DaoCore::toParameter(c, valor)});
        return *this;
    }
    T &Entity() { return m_parent; }

    static const ColumnDef &coluna(const QString &nome)
    {
        const TableDef &def = T::definition();
        const int i = def.indexOf(nome);
        if (i < 0)
            throw Error(QStringLiteral("A tabela %1 não tem a coluna \"%2\".").arg(def.tableName(), nome));
        return def.columns[std::size_t(i)];
    }

private:
    Session &m_session;
    T &m_parent;
    TSimpleDAO<T> m_dao;
    TEntityList<T> m_resultado;
};

// A data-transfer object over one entity record: setters that chain and
// remember which columns they set, getters, and the record's service.
// Setters never touch the database; Build()'s Inserir and Atualizar do,
// and Atualizar writes only the columns set.
template<typename T>
class TDto
{
public:
    explicit TDto(Session &session) : m_servico(session, m_registro) {}

    TDto &Set(const QString &coluna, const QVariant &valor)
    {
        const int i = T::definition().indexOf(coluna);
        if (i < 0)
            throw Error(QStringLiteral("A tabela %1 não tem a coluna \"%2\".").arg(T::definition().tableName(), coluna));
        m_registro.setField(i, valor);
        m_alteradas.insert(i);
        return *this;
    }
    QVariant Get(const QString &coluna) const { return m_registro.field(coluna); }

    // The record's service: the same one on every call.
    TService<T> &Build() { return m_servico; }
    // Atualizar with only the columns the setters touched.
    TDto &Atualizar()
    {
        m_servico.Atualizar(&m_alteradas);
        return *this;
    }
    T &registro() { return m_registro; }
    const QSet<int> &alteradas() const { return m_alteradas; }

private:
    T m_registro;
    TService<T> m_servico;
    QSet<int> m_alteradas;
};

} // namespace vx::orm
