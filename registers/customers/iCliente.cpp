#include "registers/customers/iCliente.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

std::shared_ptr<iCliente> TCliente::New(RegrasDoCliente regras)
{
    return std::make_shared<TCliente>(std::move(regras));
}

bool TCliente::validando() const
{
    return m_regras.validar && m_regras.validar();
}

namespace {

Session &sessaoDe(const RegrasDoCliente &regras)
{
    // A programmer's omission, not the user's: the rules that read the
    // database were asked for without a connection.
    if (!regras.session)
        throw Error(u"Conexão com o banco de dados não informada para as regras do cliente."_s);
    return *regras.session;
}

// The person type and the states as other screens store them: the order's
// customer-information window and imports keep what was typed, so "j", "sp"
// or "SP " reach these rules next to the register's "J" and "SP".
bool mesmoCodigo(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

iCliente &TCliente::cidcli(const QString &valor)
{
    if (validando()) {
        if (valor.isEmpty())
            throw Error(u"Cidade Não informada"_s);
        // The city's name compares regardless of case and of the blanks
        // around it, as the registers and the other screens that type it do;
        // a name of blanks only still reaches the search and is refused.
        Session &session = sessaoDe(m_regras);
        const QVariant achou = session.scalar(
            u"SELECT 1 FROM t_cid WHERE %1 AND ibge IS NOT NULL AND ibge <> 0"_s.arg(
                session.dialect().ciEquals(u"TRIM(decid)"_s, u"TRIM(?)"_s)),
            {valor});
        if (!achou.isValid())
            throw Error(u"Código do Município Inválido"_s);
    }
    m_cidcli = valor;
    return *this;
}

iCliente &TCliente::cnpj_cpfcli(const QString &valor)
{
    const bool academia = m_regras.tipoEmpresa && m_regras.tipoEmpresa().left(2) == u"08"_s;
    if (academia || !validando()) {
        m_cnpj_cpfcli = valor;
        return *this;
    }
    const bool empresa = mesmoCodigo(m_tipocli, u"J"_s);
    QString documento = valor;
    if (documento.isEmpty())
        documento = QString(empresa ? 14 : 11, u'1');
    if (empresa) {
        if (!Validador::ValidarCNPJ(documento).isEmpty())
            throw Error(u"CNPJ inválido"_s);
    } else if (m_cdcli != m_ClientePadrao && !Validador::ValidarCPF(documento).isEmpty()) {
        throw Error(u"CPF inválido"_s);
    }
    m_cnpj_cpfcli = documento;
    return *this;
}

iCliente &TCliente::fonecli(const QString &valor)
{
    if (m_cdcli != m_ClientePadrao && validando() && valor.isEmpty())
        throw Error(u"Telefone Não Informado"_s);
    m_fonecli = valor;
    return *this;
}

iCliente &TCliente::UfEmisRG_IE(const QString &valor)
{
    if (validando() && valor.isEmpty())
        throw Error(u"UF de Emissão da Inscrição Estadual não informado"_s);
    m_UfEmisRG_IE = valor;
    return *this;
}

iCliente &TCliente::insc_rgcli(const QString &valor)
{
    m_insc_rgcli = valor;
    if (mesmoCodigo(m_tipocli, u"F"_s)) {
        m_insc_rgcli = u"Isento"_s;
    } else if (mesmoCodigo(m_tipocli, u"J"_s) && validando()) {
        // The refused registration stays stored, so the screen that opens to
        // correct it shows what was there.
        if (!Validador::Validar(Validador::TipoDocto::InscEstadual, m_insc_rgcli.trimmed(), m_estcli.trimmed())
                 .isEmpty())
            throw Error(u"Inscrição Estadual inválida"_s);
    }
    return *this;
}

iCliente &TCliente::cfopcli(const QString &)
{
    // Two empty states count as the same state.
    m_cfopcli = mesmoCodigo(m_estcli, m_UfEmitente) ? u"5102"_s : u"6102"_s;
    return *this;
}

iCliente &TCliente::lib_opr(const QString &valor)
{
    if (m_codbloq == 0) {
        m_lib_opr = valor;
        return *this;
    }
    m_lib_opr = sessaoDe(m_regras).scalar(u"SELECT lib_opr FROM t_bloq WHERE cdbloq = ?"_s, {m_codbloq}).toString();
    return *this;
}

} // namespace vx::registers
