#pragma once

#include "finance/receivables/ResumoDeCobranca.h"

#include "core/report/DisplayList.h"

#include <QDateTime>
#include <QImage>
#include <QString>

namespace vx {
class Session;
}

// The printouts of the collection desk: a customer's statement, the letter
// that asks him to pay, and the list of the customers in collection. Every
// figure comes from the titles as the desk computed them, so what the
// customer reads is what the settlement charges.
namespace vx::finance {

struct EmpresaDaCobranca
{
    QString nome, endereco, bairro, cidade, uf, fone;
    QImage logo;  // the company's logo file when it names a picture that exists
};
// The logged company's heading and logo (`LOCALLOGO`).
EmpresaDaCobranca EmpresaDaCobrancaDe(Session &session, int cdemp);

// "Extrato de Cobrança" (landscape).
report::Document ExtratoDeCobranca(const EmpresaDaCobranca &empresa, const ClienteEmCobranca &cliente,
                                   const QList<TituloEmCobranca> &titulos, const QDateTime &emissao,
                                   const QString &produto);

// The collection letter (portrait) of these titles of the customer.
report::Document CartaDeCobranca(const EmpresaDaCobranca &empresa, const ClienteEmCobranca &cliente,
                                 const QList<TituloEmCobranca> &titulos, const QDate &dia);

// "RELAÇÃO DE CLIENTES - EM COBRANÇA" (landscape), with the period as typed;
// rows white and silver in turn, the first silver when asked.
report::Document ClientesEmCobranca(const QList<ClienteEmCobranca> &clientes, const QString &ini, const QString &fin,
                                    const QDateTime &emissao, bool primeiraPrateada = false);

} // namespace vx::finance
