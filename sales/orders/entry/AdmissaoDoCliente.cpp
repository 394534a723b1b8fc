/*
 * Judges a customer from the rules given at construction and the values passed in, reading nothing
 * itself, so the caller supplies the stored fields and today's date.
 */
#include "sales/orders/entry/AdmissaoDoCliente.h"

#include "core/util/DocumentValidator.h"

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {

QString AdmissaoDoCliente::erroDoCadastro(int cdcli, const QString &tipo, const QString &documento,
                                          const QString &inscricao, const QString &uf) const
{
    // The first failed check decides, so a bad CNPJ hides a bad state registration, and a type
    // other than F or J passes unchecked.
    if (ehConsumidor(cdcli) || m_regras.tipoEmp == 8 || !m_regras.validarCadastro)
        return {};
    const QString t = tipo.trimmed();
    const QString doc = documento.trimmed();
    if (t == u"F" && !Validador::ValidarCPF(doc).isEmpty())
        return u"\rCPF inválido"_s;
    if (t == u"J" && !Validador::ValidarCNPJ(doc).isEmpty())
        return u"\rCNPJ inválido"_s;
    if (t == u"J" && !Validador::ValidarIE(inscricao.trimmed(), uf.trimmed()).isEmpty())
        return u"\rInscrição Estadual inválida"_s;
    return {};
}

bool AdmissaoDoCliente::pedeRecadastro(int cdcli, bool avaliado) const
{
    return !ehConsumidor(cdcli) && m_regras.diasDeRecadastro > 0 && !avaliado;
}

bool AdmissaoDoCliente::inativo(const std::optional<QDate> &ultimoRecadastro, const QDate &hoje) const
{
    // With 30 days allowed, a re-registration exactly 30 days old still passes and one 31 days old
    // blocks; a customer with no date is not blocked.
    return ultimoRecadastro && *ultimoRecadastro < hoje.addDays(-m_regras.diasDeRecadastro);
}

bool AdmissaoDoCliente::desativado(const QString &ativocli) { return ativocli.trimmed() == u"N"; }

bool AdmissaoDoCliente::vendeNoAtacado(const QString &cliAtac, const QString &empresaAtacadista, bool direito)
{
    return cliAtac.trimmed() == u"S" && empresaAtacadista.trimmed() == u"S" && direito;
}

} // namespace vx::sales::pedidos
