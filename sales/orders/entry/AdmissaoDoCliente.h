#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace vx::sales::pedidos {

// Whether the customer loaded into an order may buy, and on what terms:
// a registration the rules reject, a customer inactive since the last
// re-registration, a deactivated one, and the wholesale prices.
class AdmissaoDoCliente
{
public:
    struct Regras
    {
        int consumidor = 0;           // the configured consumer's code
        bool validarCadastro = false; // VALCADCLI "S"
        int tipoEmp = 0;              // the session's company kind; 8 never validates
        int diasDeRecadastro = 0;     // RECADASTROEM; 0: no re-registration asked
    };

    explicit AdmissaoDoCliente(Regras regras) : m_regras(regras) {}

    bool ehConsumidor(int cdcli) const { return cdcli == m_regras.consumidor; }
    // The message of a registration the rules reject ("\rCPF inválido", ...),
    // empty when it passes or is not checked: the consumer is never checked.
    QString erroDoCadastro(int cdcli, const QString &tipo, const QString &documento, const QString &inscricao,
                           const QString &uf) const;
    // Whether the last re-registration date is to be read at all: never for
    // the consumer or an evaluated customer.
    bool pedeRecadastro(int cdcli, bool avaliado) const;
    // Blocked for inactivity: re-registered longer ago than the days allowed.
    bool inativo(const std::optional<QDate> &ultimoRecadastro, const QDate &hoje) const;
    static bool desativado(const QString &ativocli);
    // Wholesale prices: a wholesale customer, in a wholesale company, sold by
    // a user with the right.
    static bool vendeNoAtacado(const QString &cliAtac, const QString &empresaAtacadista, bool direito);

private:
    Regras m_regras;
};

} // namespace vx::sales::pedidos
