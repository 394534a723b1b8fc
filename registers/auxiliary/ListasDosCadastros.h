#pragma once

#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::registers {

// The small readings the register screens fill their boxes and labels with:
// states, cities, districts and the names of accounts and customers by code, each value
// bound and each text trimmed. Nothing here writes.
class ListasDosCadastros
{
public:
    explicit ListasDosCadastros(Session &session);

    // Every state (t_uf), every city (t_cid) and every district (t_bai), in
    // order, as many times as the table holds them.
    QStringList Ufs();
    QStringList Cidades();
    QStringList Bairros();
    // The delivery zones (t_zona): code and description, trimmed, in
    // description order.
    QList<QPair<int, QString>> Zonas();

    // An account's description (t_placon); none when no account has the
    // code or its description is NULL.
    std::optional<QString> NomeDaConta(int codred);
    // A customer's name; none when no customer has the code.
    std::optional<QString> NomeDoCliente(qint64 cdcli);
    // A city's and a district's name by their keys, a customer group's by
    // its code; none when no row has it.
    std::optional<QString> NomeDaCidade(qint64 autocod);
    std::optional<QString> NomeDoBairro(qint64 autocod);
    std::optional<QString> NomeDoGrupoDeClientes(qint64 codigo);

    // A bank's name and its account (t_bco), by its number written as text;
    // none when no bank has it.
    std::optional<QString> NomeDoBanco(int cdban);
    std::optional<QString> ContaDoBanco(int cdban);
    std::optional<QString> AgenciaDoBanco(int cdban);
    // A company's name (t_emp) and a position's (t_cargo) by their keys;
    // none when no row has it.
    std::optional<QString> NomeDaEmpresa(int cdemp);
    std::optional<QString> NomeDoCargo(int autocod);
    // The name a code picked from a lookup shows: `coluna` of `tabela` where
    // `chave` is `codigo`. Only the lookups the registers offer are known;
    // any other throws.
    std::optional<QString> NomeNaTabela(const QString &tabela, const QString &coluna, const QString &chave,
                                        const QVariant &codigo);

    // The database server's clock, which decides what is due on every
    // terminal alike; invalid when the server gives none.
    QDateTime AgoraNoServidor();

private:
    QStringList textos(const QString &sql);
    std::optional<QString> texto(const QString &sql, qint64 chave);

    Session &m_session;
};

} // namespace vx::registers
