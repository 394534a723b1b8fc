#pragma once

#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// The customer register's reads and writes other than the save: a customer
// by code, the defaults of a new one, the address copies and the deletion.
class CadastroDeCliente
{
public:
    explicit CadastroDeCliente(Session &session) : m_session(session) {}

    // The customer with that code that is not deleted; none otherwise.
    std::optional<TT_CLI> Carregar(int cdcli);

    // A customer of that code exists but is marked deleted.
    bool Apagado(int cdcli);
    // Another customer, not deleted, has this name (blanks around it aside)
    // and document.
    bool MesmoNomeEDocumento(const QString &nome, const QString &documento);
    // The code of a customer of any company, not deleted, with this document
    // and this state registration (or identity document); none otherwise.
    std::optional<int> MesmosDocumentos(const QString &documento, const QString &inscricao);

    // The document typed on the card checked as it is left: a company's
    // CNPJ, anyone else's CPF. "CNPJ inválido" or "CPF inválido" when it
    // fails, empty when it passes or is blank.
    static QString DocumentoRecusado(const QString &tipo, const QString &documento);

    // A new customer: active, a person, registered by `usuario` on the
    // working date, with the company's city, state, district, postal code
    // and area code, and its state as the document's issuing state.
    // The trade groups offered for "Grupo de Clientes:", the nameless one
    // first; each ends with a tab, which is stored with it.
    static QStringList GruposDeClientes();

    static TT_CLI Novo(const TT_EMP &empresa, const QString &usuario, const QDate &dataDeTrabalho);

    // "O mesmo": the main address ("street number") into the delivery or
    // the billing address.
    static void OMesmoEntrega(TT_CLI &c);
    static void OMesmoCobranca(TT_CLI &c);

    // The city-wide postal code "69000000" typed on a new customer says
    // nothing of the street: the address line goes, and for anyone but the
    // final consumer the number, state, city and district too.
    static void CepGenerico(TT_CLI &c, bool consumidorFinal);

    // Marks the customer deleted and inactive in one update, refused with
    // "Erro!, Existe movimento para este cliente!" while the company holds a
    // sale of it. The sales check and the mark are one statement, so a sale
    // written meanwhile cannot slip between them.
    void Excluir(int cdcli, int cdemp, const QString &usuario, const QString &hostname);

private:
    Session &m_session;
};

} // namespace vx::registers
