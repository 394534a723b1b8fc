#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

#include <memory>

namespace vx::registers {

// The customer register of optical stores, without its widgets: the save's
// checks in the form's order, the write of the customer with its postal
// code, and the customer's eyeglass prescriptions.

// The customer's columns as the form holds them (upper-case names): the row
// loaded, with what was typed over it.
using DadosDoCliente = QHash<QString, QVariant>;

// A check that failed: its message and the column whose box takes the
// focus; `primeiraAba` when the form goes back to its first tab.
struct FalhaDoCadastro
{
    QString mensagem;
    QString campo;
    bool primeiraAba = false;
};

struct AmbienteDoCadastroOtica
{
    bool validarDocumentos = false; // T_CONFIG.VALCADCLI is "S"
    int empresa = 0;                // the logged company
    bool replicacao = false;        // the main form's replication flag is not "N"
    QString usuario;                // the name the status bar shows
    QDateTime agora;
};

class CadastroDeClienteDaOtica
{
public:
    CadastroDeClienteDaOtica(Session &session, AmbienteDoCadastroOtica ambiente);

    // The checks of "Gravar" in order; none when the customer may be saved.
    std::optional<FalhaDoCadastro> Conferir(const DadosDoCliente &dados, bool novo);

    // Checks, then writes the customer (a new one gets the key the table
    // gives) and, when T_CEP lacks its postal code, that code, in one
    // transaction; returns the customer's code. A failed check is thrown
    // away as none: `falha` holds it and nothing is written.
    int Gravar(const DadosDoCliente &dados, bool novo, std::optional<FalhaDoCadastro> &falha);

private:
    Session &m_session;
    AmbienteDoCadastroOtica m_ambiente;
};

// Near sphere = far sphere + addition; a blank value counts as zero.
// Refraction values are typed with the decimal comma ("-1,25").
Currency EsferaDePerto(const QString &esferaDeLonge, const QString &adicao);

// One prescription of T_RECEITAS: the twenty refraction values by column
// (ESFE_LOD ... ACO_POE), the additions, doctor and observation.
struct Receita
{
    int autocod = 0; // 0: a new one, numbered by the table
    int codcli = 0;
    int numloja = 0;
    QHash<QString, Currency> valores;
    Currency adic, adicesq;
    QString doutor, obs;
    // As read back: the last save and the delivery the sales order set.
    QDateTime datamov, horamov, dataent, horaent;
    int nrven = 0;
    QString ususta;
};

// The twenty refraction columns in the table's order.
const QStringList &ColunasDaRefracao();

// Writes the prescription (a store is required: "Informe qual a número da
// loja antes de salvar o registro!"): the date, time, user and status date
// are refreshed on every save, and an existing one keeps its sales order and
// delivery. Returns its number.
int GravarReceita(Session &session, const Receita &receita, const QString &usuario, const QDateTime &agora);

// The customer's prescriptions, newest number first; with `numero`, only
// that one when it is the customer's.
QList<Receita> ReceitasDoCliente(Session &session, int codcli, int numero = 0);

// The store printed on a prescription.
struct LojaDaReceita
{
    QString nome, endereco, fone;
};
LojaDaReceita LojaDaReceitaDe(Session &session, int numloja);

// A line of the sales order a prescription belongs to, as its print lists it.
struct ItemDaReceita
{
    int cditem = 0;
    QString deitem, und, grupo;
    Currency qtde, preco;
};
// The lines with a quantity of the prescription's sales order (the sale whose
// number is its NRVEN); none when it has no order.
QList<ItemDaReceita> ItensDaReceita(Session &session, const Receita &receita);

// "FICHA DE CADASTRO": the customer's registration card with the history
// of prescriptions; the prescription print with far and near values of both
// eyes, followed by the lines of its sales order when it has one. Laid out by
// the report engine; the screen previews them.
std::unique_ptr<report::Report> FichaDeCadastro(const DadosDoCliente &cliente, const QList<Receita> &receitas);
std::unique_ptr<report::Report> ImpressaoDaReceita(const DadosDoCliente &cliente, const Receita &receita,
                                                   const LojaDaReceita &loja, const QList<ItemDaReceita> &itens = {});

} // namespace vx::registers
