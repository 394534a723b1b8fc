/*
 * Each source is asked only when the one before it gave no address, and every answer is trimmed
 * into the same struct, with the last flag true only on the service path. An Error thrown by the
 * service step is swallowed so that the search goes on, while an exception from the two database
 * lookups reaches the caller.
 */
#include "registers/customers/EnderecoPeloCep.h"

#include "registers/customers/Controller.h"

#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/util/Error.h"

#include <QSqlQuery>

namespace vx::registers {

std::optional<EnderecoPeloCepAchado> EnderecoPeloCep(Session &s, IConsultaCep *servico, const QString &cep)
{
    const QString texto = cep.trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    // A null service is allowed and starts the search at the table. The service gets the digits
    // alone, "69020-000" going out as "69020000", while the table is asked with the trimmed text.
    if (servico) {
        QString digitos;
        for (const QChar c : texto)
            if (c.isDigit())
                digitos += c;
        try {
            const TEnderecoDoCep e = TEnderecos(s).RegistrarEnderecoDoCep(*servico, digitos);
            return EnderecoPeloCepAchado{e.logradouro.trimmed(), e.complemento.trimmed(), e.bairro.trimmed(),
                                         e.cidade.trimmed(), e.uf.trimmed(), true};
        } catch (const Error &) {
            // Unreachable or unknown: the table and the customers may know it.
        }
    }
    TController controller(s);
    const auto &ceps = controller.T_CEP().Build().ListarPorFiltro(QStringLiteral("cep"), texto);
    if (!ceps.empty()) {
        const TT_CEP &c = *ceps.front();
        return EnderecoPeloCepAchado{c.ENDERECO().trimmed(), {}, c.BAIRRO().trimmed(), c.CIDADE().trimmed(),
                                     c.UF().trimmed(), false};
    }
    QSqlQuery c = s.exec(QStringLiteral("SELECT ENDCLI, BAICLI, CIDCLI, ESTCLI FROM T_CLI WHERE CEPCLI = ? "
                                        "ORDER BY CDCLI LIMIT 1"),
                         {cep});
    if (!c.next())
        return std::nullopt;
    QString endereco = c.value(0).toString();
    // "Rua A, 10" becomes "Rua A"; a street without a comma stays whole.
    if (endereco.contains(u','))
        endereco = endereco.left(endereco.indexOf(u','));
    return EnderecoPeloCepAchado{endereco.trimmed(), {}, c.value(1).toString().trimmed(),
                                 c.value(2).toString().trimmed(), c.value(3).toString().trimmed(), false};
}

} // namespace vx::registers
