#pragma once

#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::sales::consulta {

// The selected order of the consultation as it goes to another store.
struct PedidoParaExportar
{
    qint64 nrven = 0, empresa = 0;     // nrven_v, cdemp_v
    qint64 cliente = 0, empresaDoCliente = 0; // cdcli_v, empcli
    qint64 vendedor = 0;               // cdven_v
};

// The order file of one order: its customer, then the suppliers, groups,
// sub-groups, families, tax situations and NCM classes of the products on
// its active lines (st null or "S"), each once, then one line per active
// order line; the five price fields only `comPrecos`.
class ExportacaoDoPedido
{
public:
    explicit ExportacaoDoPedido(Session &session);

    QStringList Linhas(const PedidoParaExportar &pedido, bool comPrecos);

    // Writes the file in the Vendrix home under the name the reader expects
    // and returns its path. Every line is built before anything is written:
    // a refused field leaves any earlier file as it was.
    QString Gerar(const PedidoParaExportar &pedido, bool comPrecos, const QString &cnpjDaEmpresa);

private:
    Session &m_session;
};

} // namespace vx::sales::consulta
