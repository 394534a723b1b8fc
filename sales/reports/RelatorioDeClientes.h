#pragma once

// "Relatório de Clientes / Associados": customers chosen by their register
// and their effective orders, printed as a list or as cards, exported to a
// spreadsheet; and the correction of a city's name in every address.

#include "core/report/DisplayList.h"
#include "core/dm/ModeloPaginado.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::relatorios {

struct FiltroDeClientes
{
    std::optional<qint64> convenio;        // "CONVÊNIO"
    bool somenteComLimite = false;
    QString cidade, bairro;                // blank: no condition
    std::optional<qint64> vendedor;        // read from the entry's leading digits
    QString nomeInicial, nomeFinal;
    std::optional<qint64> codigoInicial, codigoFinal;
    QDate de, ate;                         // invalid: no bound
    bool porValidade = false;              // the bounds apply to dtvalidade
    std::optional<int> mesNascimento, diaNascimento;
    bool mostrarInativos = false;          // ticked: inactive customers too
    enum class Tipo { Todos, Normal, Atacadista } tipo = Tipo::Todos;
    enum class Pessoa { Todas, Fisica, Juridica } pessoa = Pessoa::Todas;
    enum class Ordem { Codigo, Nome, Bairro, DiaMes } ordem = Ordem::Nome;
};

// The report's rows: the register's columns the printouts use, `dia`,
// `mes`, and over the customer's effective orders `total`, `qtdped` and
// `ultped` (the validity date when there is none).
ConsultaPaginada ConsultaDeClientes(const Session &s, const FiltroDeClientes &f);
// The export's rows: the columns of ColunasDaExportacao; the dates always
// bound the registration date, `ultped` stays empty without orders.
ConsultaPaginada ExportacaoDeClientes(const Session &s, const FiltroDeClientes &f);
// The export's columns under their labels, in order.
const QList<ColunaDaGrade> &ColunasDaExportacao();
// The fields the printouts read from a report row.
const QStringList &CamposDoRelatorioDeClientes();

// Renames the city in the customers' address, delivery and billing city,
// stamping the change, in one transaction. Refused (vx::Error) with no
// city chosen or a blank new name. Returns the customers changed.
int RenomearCidade(Session &s, const QString &atual, const QString &nova);

struct CabecalhoDeClientes
{
    QString convenio;       // the association's name; blank: the plain title
    QString de, ate;        // as typed; blank shows "__/__/____"
    bool cpf = true;        // CPF/CNPJ in the last phone column
    bool zebrado = true;
    QDateTime emissao;
};
// Rows as ParaImpressao gives them (money `total`, `lmtcredcli`).
report::Document ImprimirClientesResumido(const QList<QVariantMap> &linhas, const CabecalhoDeClientes &c);
report::Document ImprimirFichasDeClientes(const QList<QVariantMap> &linhas, const QDateTime &emissao);

} // namespace vx::sales::relatorios
