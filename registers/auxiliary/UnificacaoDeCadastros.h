#pragma once

#include "core/orm/TableDef.h"
#include "core/orm/Unificacao.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::registers {

// Salespeople by name ("deven"); cities by name, each "name - UF".
QList<orm::RegistroUnificavel> VendedoresUnificaveis(Session &session);
QList<orm::RegistroUnificavel> CidadesUnificaveis(Session &session);

// What names the customer elsewhere: each column marked with the customer's
// key (and stock exits by T_MOVEST.CLIFOR) with its rows, in the marks'
// order; columns holding nothing are left out. The customer's own
// addresses are not counted: they belong to it.
struct UsoDoCadastro
{
    orm::ColumnRef coluna;
    qint64 registros = 0;
};
QList<UsoDoCadastro> MovimentoDoCliente(Session &session, int cliente);

// The five rows of the customer merge's last page, from those uses.
struct ResumoDoMovimento
{
    qint64 vendas = 0, cheques = 0, ofs = 0, titulos = 0, outros = 0;
};
ResumoDoMovimento ResumirMovimento(const QList<UsoDoCadastro> &usos);

// Each merges the origin into the destination in one transaction: every
// column whose reference mark names the key is rewritten, then the origin
// goes and no column may still name it. A missing or equal destination, or
// a missing origin, is refused and changes nothing; so is any failure on the
// way. Rows that move get their change stamp (`agora`).
//
// Customers: stock exits (T_MOVEST with ST "S") move too; with
// `excluirOrigem` the origin's addresses and row are deleted, otherwise the
// origin stays with its addresses and nothing else.
void UnificarClientes(Session &session, int origem, int destino, bool excluirOrigem, const QDateTime &agora);
// Salespeople are compared by code: two of one name merge.
void UnificarVendedores(Session &session, int origem, int destino, const QDateTime &agora);
// Cities by code; customers' city names (address, billing, delivery) equal
// to the origin's become the destination's.
void UnificarCidades(Session &session, int origem, int destino, const QDateTime &agora);

} // namespace vx::registers
