#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// "Lista de Contratos Ativos": a contract runs 30 days from the customer's
// last activation (t_cli.dtultativ).
struct FiltroDosContratos
{
    QString cliente;              // a customer code, or empty for all
    std::optional<QDate> inicio;  // an empty date box: no bound
    std::optional<QDate> fim;
    bool peloVencimento = false;  // the period applies to the expiry date
    bool naoLiberados = false;    // activations outside the period
};

struct ContratoAtivo
{
    int cdcli = 0;
    QString decli;
    QDate ativacao, vencimento; // invalid when never activated
};

inline constexpr int DiasDoContrato = 30;

// In activation order, customers never activated first. With "Não
// Liberados" and no end date the period has no upper bound: the
// activations before the start are listed.
QList<ContratoAtivo> ListarContratosAtivos(Session &session, const FiltroDosContratos &filtro);

// "Consulta de Cadastros de Redes Sociais".
struct FiltroDasRedesSociais
{
    std::optional<QDate> de, ate;
    QString texto; // the name or a contact begins with it
};

// The grid's columns, in order, with their headings.
struct ColunaDaListaDeRedes
{
    QString campo, titulo;
};
const QList<ColunaDaListaDeRedes> &ColunasDaListaDeRedes();

// The registrations with the customer's name (empty without a customer),
// ordered by name; one row per registration in the columns above.
QList<QVariantList> ListarRedesSociais(Session &session, const FiltroDasRedesSociais &filtro);
void ExcluirRedeSocial(Session &session, int autocod);

} // namespace vx::registers
