#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"
#include "core/db/CodigoEDescricao.h"
#include "registers/rentals/CadastroDePropriedades.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vx::registers::rentals {

// The item a collection buys: its company, name and purchase prices (the
// usual one and the most that may be paid).
struct ItemDaColeta
{
    int cditem = 0, cdemp = 0;
    QString deitem;
    Currency valcmp, valcmpmax;
};

// The supplier a collection is bought from.
struct FornecedorDaColeta
{
    int cdfor = 0, cdemp = 0;
    QString defor;
};

// What the rental and collection screens read from the registers: items,
// suppliers, the cash opening's company and a customer's credit. Every value
// is bound and every text trimmed; a missing row is an empty record or none.
class ConsultasDaLocacao
{
public:
    explicit ConsultasDaLocacao(Session &session) : m_session(session) {}

    // In the lowest company that holds the code; empty (code 0) when none.
    ItemDaColeta Item(int cditem);
    FornecedorDaColeta Fornecedor(int cdfor);

    std::optional<QString> NomeDoItem(int cditem);
    std::optional<QString> NomeDoFornecedor(int cdfor);

    // The supplier a collector is paid as: the lowest code with exactly his
    // name, else a new supplier of `cdemp` with the purchases account
    // `codred`, made in one transaction with the look-up.
    int FornecedorDoColetor(const QString &nome, int cdemp, int codred);

    // The company of a cash opening; 0 when the opening does not exist or
    // names none.
    int EmpresaDoCaixa(int codabe);

    // The customer's credit: its credits less its debits.
    Currency CreditoDoCliente(int cdcli);

    // The choices of a property register's list: its fixed items, then the
    // descriptions its register's own query reads, trimmed.
    QStringList ItensDoCampo(const CampoDoCadastro &campo);

    // The equipment's address boxes, each text trimmed, in the order the
    // tables give them: every state, the cities of a state (its letters as
    // stored) and the districts of the cities of that name.
    QStringList Estados();
    QStringList CidadesDoEstado(const QString &uf);
    QStringList BairrosDaCidade(const QString &decid);

    // A kind of payment's name; none when no kind has the code.
    std::optional<QString> NomeDoTipoDePagamento(int cdtpg);
    // The bearer typed as a number: the bank whose number reads as that
    // number ("001" is 1), the last of them in the table's order when two
    // do; none when no bank does.
    std::optional<CodigoEDescricao> Portador(int numero);

private:
    std::optional<QString> texto(const QString &sql, int codigo);
    QStringList textos(const QString &sql, const QVariantList &valores = {});

    Session &m_session;
};

} // namespace vx::registers::rentals
