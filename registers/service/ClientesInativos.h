#pragma once

#include "core/dm/ModeloPaginado.h"
#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariantMap>

namespace vx::report {
struct Document;
}

namespace vx::registers {

enum class OrdemDosClientes { Cliente, Total, Qtde, Atualizado };

// A customer record by its company and code.
using ChaveDoCliente = QPair<int, int>; // cdemp, cdcli

// Who bought, or did not buy, in a period: a customer is active when one
// of its sales of the period is not cancelled and is effective or
// restricted. The sales are matched by customer code alone.
struct FiltroDosClientes
{
    QDate ini, fin;
    bool ativos = false;
    OrdemDosClientes ordem = OrdemDosClientes::Cliente;
    // After "Excluir da lista": only the unmarked (`soMarcados` false) or
    // only the marked customers of `marcados`.
    bool filtrarMarcas = false;
    bool soMarcados = false;
    QSet<ChaveDoCliente> marcados;
};

// One month or one salesperson of a customer's purchases.
struct DesempenhoDoCliente
{
    QString rotulo; // "Mar" of the month, or the salesperson's name
    int ano = 0, mes = 0;
    Currency total;
    int qtde = 0;
};

// The active and inactive customers: the paged list, the customer's
// purchases by month and by salesperson, the list and the labels.
class ClientesInativos
{
public:
    // The list with its total purchases (every sale, any date and status),
    // number of orders and last order; the totals statement counts it.
    static ConsultaPaginada Consulta(const Dialect &dialect, const FiltroDosClientes &filtro);
    static QList<ColunaDaGrade> Colunas();

    // From 1 January of the previous year to `agora`.
    static QDate InicioDaAvaliacao(const QDate &hoje) { return QDate(hoje.year() - 1, 1, 1); }
    static QList<DesempenhoDoCliente> Mensal(Session &session, int cdcli, const QDateTime &agora);
    static QList<DesempenhoDoCliente> PorVendedor(Session &session, int cdcli, const QDateTime &agora);

    // "LISTAGEM DE CLIENTES INATIVOS" of the rows (keyed by the list's
    // upper-case column names).
    static report::Document Listagem(const QList<QVariantMap> &linhas, bool ativos, const QDate &ini,
                                     const QDate &fin, const QDate &hoje);
    // Three labels across on the Pimaco 6080 sheet.
    static report::Document Etiquetas(const QList<QVariantMap> &linhas);
};

} // namespace vx::registers
