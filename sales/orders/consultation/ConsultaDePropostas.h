#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales::consulta {

// What the quote list is filtered by, as the screen holds it.
struct FiltroDasPropostas
{
    QString ini, fin;          // date boxes; blank (or only the mask) = no bound
    bool pelaEntrega = false;  // the dates bound the delivery date, not the issue date
    QString cliente;           // part of the addressee's name (the quote keeps no counter name apart)
    QString item;              // part of a line's description
    std::optional<int> vendedor;
    QString senha;             // the salesperson's password, for users who are not administrators
    std::optional<int> empresa;
    QString situacao;          // "", "N" (no order yet: NRVEN 0) or "A" (became an order)
    QString placa;             // a vehicle reference of the quote
    bool podeVerTodas = false; // the right to see every salesperson's quotes
    bool administrador = false;
};

// A listed quote. `status`: "P" became an order with lines still to serve,
// "E" became an order and every line was served, "A" no order number at
// all, empty otherwise.
struct PropostaListada
{
    qint64 cdorc = 0;
    int cdemp = 0;
    qint64 cdcli = 0;
    QDateTime data, entrega;
    QString nomcli, deven, defpg, detpg, status, obslongorc, fonecli, cidcli, emailcli;
    std::optional<qint64> nrven;
    Currency total;
};

struct ListaDePropostas
{
    QList<PropostaListada> propostas; // highest number first
    Currency total;
};

// Why the list was not read: the message and the box to go back to.
struct RecusaDasPropostas
{
    enum class Campo { Vendedor, Inicio, Fim } campo;
    QString mensagem;
};

std::optional<RecusaDasPropostas> ValidarFiltroDasPropostas(const FiltroDasPropostas &f);

// The quotes the filter selects (every value bound). A user who is not an
// administrator and chose a salesperson sees that salesperson's quotes only
// with the salesperson's password; a wrong one gives an empty list. Throws
// vx::Error for a filter ValidarFiltroDasPropostas refuses.
ListaDePropostas ListarPropostas(Session &s, const FiltroDasPropostas &f);

// Deletes the quote and its lines in one transaction; its formulas, vehicle
// references and contacts stay.
void ExcluirProposta(Session &s, qint64 cdorc, int cdemp);

} // namespace vx::sales::consulta
