#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>

#include <memory>
#include <optional>

namespace vx::shell {
class DireitosDoUsuario;
}

namespace vx::sales::consulta {

// What the quote list is filtered by, as the screen holds it.
struct FiltroDasPropostas
{
    QString ini, fin;          // date boxes; blank (or only the mask) = no bound
    bool pelaEntrega = false;  // the dates bound the delivery date, not the issue date
    QString cliente;           // part of the name the quote is for (its counter name, else its customer's), any case
    QString item;              // part of a line's description, any case
    std::optional<int> vendedor;
    QString senha;             // the salesperson's password, for users who are not administrators
    std::optional<int> empresa;
    QString situacao;          // "", "N" (no order yet: NRVEN 0 or none) or "A" (became an order)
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

// The right "Propostas Emitidas - Visualizar todas".
inline constexpr QStringView DireitoDeVerTodasAsPropostas = u"PropostasEmitidasVisualizartodas1";
// The right of the users' register ("Usuários"): who holds it lists a
// salesperson's quotes without the salesperson's password.
inline constexpr QStringView DireitoDosUsuarios = u"CadastrodeUsurios1";

// The filter's two rights from the logged user's. An administrator holds
// every right, the first one made at installation included, with no rows
// of rights of his own.
void AplicarDireitosDasPropostas(FiltroDasPropostas &f, const shell::DireitosDoUsuario &direitos);

// The quotes the filter selects (every value bound). A user who is not an
// administrator and chose a salesperson sees that salesperson's quotes only
// with the salesperson's password; a wrong one gives an empty list. Throws
// vx::Error for a filter ValidarFiltroDasPropostas refuses.
ListaDePropostas ListarPropostas(Session &s, const FiltroDasPropostas &f);

// Deletes the quote, its lines, their formula lines and its vehicle
// references in one transaction; its contacts stay.
void ExcluirProposta(Session &s, qint64 cdorc, int cdemp);

// A line of a quote as its item view shows it.
struct ItemDaProposta
{
    qint64 seq = 0; // the line's key
    qint64 cditem = 0;
    int cdemp = 0, empitem = 0;
    QString und, deitem, marca;
    Currency qtde, qtdeAte, pesobr, preco;
    bool produzido = false; // ITPRODSN "S": made of raw materials (bold, F6 shows the formula)

    // qtde × preco to cents (",0.00").
    Currency total() const;
    // Green: partly served; blue: served; black: nothing served yet.
    enum class Cor { Preta, Verde, Azul };
    Cor cor() const;
};

// The lines of quote `cdorc` of company `cdemp` without raw materials, in
// their order.
QList<ItemDaProposta> ItensDaProposta(Session &s, qint64 cdorc, int cdemp);

// Rows as read, with the names of their columns, for an export or a plain list.
struct TabelaLida
{
    QStringList colunas;
    QList<QVariantList> linhas;
};

// Every column of every line of the quote, raw materials and lines served
// from another store included, in their order: what its spreadsheet export
// holds.
TabelaLida LinhasDaProposta(Session &s, qint64 cdorc, int cdemp);
// The contacts about the quote (date, return, contact, status, note), by return date.
TabelaLida ContatosDaProposta(Session &s, qint64 cdorc, int cdemp);
// The quote carries vehicle references.
bool PropostaTemVeiculos(Session &s, qint64 cdorc, int cdemp);

// The columns of a quote line that its item view edits in place.
enum class CampoDoItemDaProposta { Qtde, Und, Descricao, Fabricante, Peso, Preco };

// Writes one edited cell of line `seq`. A number column takes a number as
// typed here ("1.234,5", or "2.5" with the point as the comma); vx::Error
// "Valor inválido: …" for anything else or a negative one, and an empty
// description is refused.
void AlterarItemDaProposta(Session &s, qint64 seq, CampoDoItemDaProposta campo, const QString &valor);
void ExcluirItemDaProposta(Session &s, qint64 seq);

// The list report "PROPOSTAS EMITIDAS" (Letter portrait): one line per
// quote, the period caption and the sum of the totals.
std::unique_ptr<report::Report> RelatorioDasPropostas(const ListaDePropostas &lista, const QString &periodo,
                                                      const QDateTime &emissao);

} // namespace vx::sales::consulta
