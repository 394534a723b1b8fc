#pragma once

#include "core/util/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace vx {
class Session;
}

namespace vx::sales::impressos {

// One row as read, by upper-case column name; a missing row reads empty.
class Registro
{
public:
    Registro() = default;
    explicit Registro(QHash<QString, QVariant> valores) : m_valores(std::move(valores)) {}

    bool existe() const { return !m_valores.isEmpty(); }
    QVariant valor(const char *coluna) const { return m_valores.value(QString::fromLatin1(coluna).toUpper()); }
    // As stored, and trimmed.
    QString bruto(const char *coluna) const { return valor(coluna).toString(); }
    QString t(const char *coluna) const { return bruto(coluna).trimmed(); }
    bool sim(const char *coluna) const { return t(coluna).toUpper() == u"S"; }
    qint64 i(const char *coluna) const { return valor(coluna).toLongLong(); }
    Currency m(const char *coluna) const { return Currency::fromVariant(valor(coluna)); }
    QDateTime d(const char *coluna) const;
    void definir(const char *coluna, const QVariant &v) { m_valores.insert(QString::fromLatin1(coluna).toUpper(), v); }

private:
    QHash<QString, QVariant> m_valores;
};

// Every row of a statement.
QList<Registro> lerRegistros(Session &s, const QString &sql, const QVariantList &valores = {});
Registro lerRegistro(Session &s, const QString &sql, const QVariantList &valores = {});

// A recorded order and what its printouts show of it, read afresh by its
// number and company: the order row, its company, customer, salesperson,
// payment form and type, separator or driver, delivery address, item rows
// (status "S" or none, in entry order), payment rows with their type names,
// the instalments of its payment form and its first vehicle or pet row.
struct PedidoGravado
{
    Registro venda, empresa, cliente, vendedor, forma, tipo, separador, endereco, veiculo;
    QList<Registro> itens;
    QList<Registro> pagamentos; // each with DETPG of its type
    QList<Registro> parcelas;   // t_fpgto2 of the order's payment form

    qint64 numero() const { return venda.i("NRVEN_V"); }
    int empresaDaVenda() const { return int(venda.i("CDEMP_V")); }
};

// vx::Error "O pedido N não foi encontrado." when there is no such order.
PedidoGravado LerPedidoGravado(Session &s, qint64 nrven, int cdemp);

} // namespace vx::sales::impressos
