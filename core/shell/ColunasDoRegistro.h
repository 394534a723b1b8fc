#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vx::orm {
struct TableDef;
}

namespace vx::shell {

// The columns of an insert or update that a rule writes, named from the
// table's definition and bound as the entity layer binds them (secrets
// encrypted, amounts at their scale), for rules that write some columns of
// a row and leave the others as stored.
class ColunasDoRegistro
{
public:
    explicit ColunasDoRegistro(const orm::TableDef &def) : m_def(def) {}

    // vx::Error for a column the table does not have.
    void add(const QString &coluna, const QVariant &valor);
    // Replaces the value of a column already added.
    void trocar(const QString &coluna, const QVariant &valor);

    const QStringList &nomes() const { return m_nomes; }
    const QVariantList &valores() const { return m_valores; }
    // "A = ?, B = ?"
    QString atribuicoes() const;
    // "?, ?"
    QString marcadores() const;

private:
    const orm::TableDef &m_def;
    QStringList m_nomes;
    QVariantList m_valores;
};

} // namespace vx::shell
